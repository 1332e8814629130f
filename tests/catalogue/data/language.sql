-- A small language for the translation service (the schema gives settings, regions 1, languages 1 and 2).
INSERT INTO controls (id, name) VALUES
    (1, 'TITLE1'), (2, 'TWO_LINES'), (3, 'DLG_OPEN'), (4, 'Mixed_Case'), (5, 'NULL_TEXT'), (6, 'SHOW_DOORS');
INSERT INTO control_texts (control_id, language_id, text) VALUES
    (1, 1, 'Planner'), (2, 1, 'first%nsecond'), (3, 1, 'Open'), (4, 1, 'Mixed'), (5, 1, NULL), (6, 1, '1'),
    (1, 2, 'Planer'), (3, 2, 'Öffnen');
INSERT INTO translations (lang_id, guid, text) VALUES
    (1, '{ABC-1}', 'Oak'), (1, '{ABC-2}', NULL), (1, '{ABC-3}', 'a%nb'), (2, '{ABC-1}', 'Eiche');
INSERT INTO article_translations (region_id, article_id, text) VALUES
    (1, 1001, 'ab-1001x'), (2, 1002, 'other region');
INSERT INTO item_groups (id, name, parent_id, type_id, guid, sort_order) VALUES
    (5, 'shelves (internal)', NULL, 1, '{IG-5}', 1), (6, 'baskets (internal)', NULL, 1, '{IG-6}', 2),
    (7, NULL, NULL, 1, '{IG-7}', 3);
INSERT INTO translations (lang_id, guid, text) VALUES (1, '{IG-5}', 'Shelves');
