-- Rows that let every path of the catalogue load run on the demo catalogue.

-- The hang rail's shelf offset in two action-1 rows: the load adds them up to the same -20.
UPDATE il_insert_actions SET fval2 = -10 WHERE il_id = 8 AND ia_id = 1;
INSERT INTO il_insert_actions (il_id, ia_id, fval1, fval2, fval3, fval4) VALUES (8, 1, 0, -10, 0, 0);
