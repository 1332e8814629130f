-- Door limits of three styles: 10 with its default overlap only, 11 with all three overlaps, 12
-- with none. Door articles: 100 (10) 500-1200 x 1800-2700, 101 (10) fixed 900 x 2000-2400,
-- 102 (11) 600-1000 x 1900-2500, 103 (12) 500-900 x 1800-2400. Style 14 has fixed widths only:
-- 104 fixed 800 and 105 fixed 1000, both 1800-2700.
INSERT INTO articles (id, article_id, item_id, dim_id, guid) VALUES
  (10, 'S10', 699, NULL, 'G10'), (11, 'S11', 699, NULL, 'G11'), (12, 'S12', 699, NULL, 'G12'),
  (14, 'S14', 699, NULL, 'G14'),
  (100, 'D100', 814, 1, 'G100'), (101, 'D101', 814, 2, 'G101'), (102, 'D102', 814, 3, 'G102'),
  (103, 'D103', 814, 4, 'G103'), (104, 'D104', 814, 5, 'G104'), (105, 'D105', 814, 6, 'G105');

INSERT INTO dimensions (id, x_min, y_min, z_min, x_max, y_max, z_max) VALUES
  (1, 500, 1800, 0, 1200, 2700, 40), (2, 900, 2000, 0, 900, 2400, 40), (3, 600, 1900, 0, 1000, 2500, 40),
  (4, 500, 1800, 0, 900, 2400, 40), (5, 800, 1800, 0, 800, 2700, 40), (6, 1000, 1800, 0, 1000, 2700, 40);

INSERT INTO art_hier (art_id, parent_art_id, package_id, quantity, package_order) VALUES
  (10, 100, 1, 1, 0), (10, 101, 1, 1, 0), (11, 102, 1, 1, 0), (12, 103, 1, 1, 0), (14, 104, 1, 1, 0),
  (14, 105, 1, 1, 0);

INSERT INTO ap_values (article_id, ap_id, sval, fval) VALUES
  (10, 2, NULL, 50), (11, 2, NULL, 40), (11, 3, NULL, 20), (11, 4, NULL, 60);
