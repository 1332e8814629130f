-- A small catalogue for the totals, the tender list and the accessory tab: concept 1, region 1,
-- language 1 (the schema gives the settings, region 1 and languages 1 and 2).
--
-- Price groups: door 4001 (item 814), side panel 5000 (815), shelf 1000 (item 10, furnishing).
-- Accessories (item 20): 6101 at 95.00, 6102 at 1 250.00, 6103 at 200 000.00, 6104 at
-- 1 000 000.00, 6105 with two price rows in region 1 (50 and 60), 6106 linked to door kind 14 only,
-- 6107 at 0.01, 6108 without a description, 6109 linked to door kind 12 and interior model 31
-- only. Every accessory but 6106 and 6109 is linked to door kinds 12 and 14 and interior models 30
-- and 31. Themes 1 "Light" (models 30 and 31), 2 "Dark" (model 30), 3 "Grey" (none), sort order
-- 3, 1, 2; "Dark" has a translation.

CREATE TEMP TABLE fx (id INTEGER PRIMARY KEY, item_id INTEGER, price REAL, text TEXT);

INSERT INTO fx VALUES
  (1000, 10, 5000, 'Shelf'),
  (4001, 814, 10000, 'Door one'),
  (5000, 815, 2000, 'Side panel'),
  (6101, 20, 95, 'Hook small'),
  (6102, 20, 1250, 'Hook large'),
  (6103, 20, 200000, 'Tie rack gold'),
  (6104, 20, 1000000, 'Safe platinum'),
  (6105, 20, 50, 'Belt rail'),
  (6106, 20, 70, 'Folding hook'),
  (6107, 20, 0.01, 'Sample hook'),
  (6108, 20, 30, NULL),
  (6109, 20, 80, 'Model hook');

INSERT INTO items (id, name, drawing_id, [insert], preview_id, preview_image, cursor_add_axis,
                   variable_z_depth, gravity, allow_fill, lock_materials, allow_auto_space,
                   allow_free_length, ignore_filter, save_with_module, mod_opt_side, need_wall,
                   allow_join, select_on_insert)
SELECT DISTINCT item_id, 'item' || item_id, 1, 0, -1, '', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0
FROM fx ORDER BY item_id;

INSERT INTO dimensions (id, x_min, y_min, z_min, x_max, y_max, z_max)
SELECT id, 0, 0, 0, 3000, 3000, 600 FROM fx ORDER BY id;

INSERT INTO articles (id, article_id, item_id, dim_id, guid)
SELECT id, 'N-' || id, item_id, id, 'G' || id FROM fx ORDER BY id;

INSERT INTO art_desc (article_id, language_id, description) SELECT id, 1, text FROM fx;

INSERT INTO prices (region_id, article_id, price, type_id) SELECT 1, id, price, 0 FROM fx;
INSERT INTO prices (region_id, article_id, price, type_id) VALUES (1, 6105, 60, 0);

INSERT INTO pc_rows (pc_id, guid) SELECT 1, 'G' || id FROM fx;

-- Regional article numbers of the shelf and of two accessories.
INSERT INTO article_translations (region_id, article_id, text) VALUES
  (1, 1000, 'r-1000'), (1, 6101, 'r-6101'), (1, 6102, 'r-6102');

INSERT INTO uc_rows (id, uc_id, guid)
SELECT NULL, k.uc, 'G' || f.id FROM fx f CROSS JOIN (SELECT 12 AS uc UNION ALL SELECT 14 UNION ALL SELECT 30
                                                     UNION ALL SELECT 31) k
  WHERE f.item_id = 20 AND f.id NOT IN (6106, 6109);
INSERT INTO uc_rows (id, uc_id, guid) VALUES (NULL, 14, 'G6106'), (NULL, 12, 'G6109'), (NULL, 31, 'G6109');

INSERT INTO color_themes (id, name, guid, sort_order) VALUES
  (1, 'Light', 'CT-LIGHT', 3), (2, 'Dark', 'CT-DARK', 1), (3, 'Grey', 'CT-GREY', 2);
INSERT INTO pc_rows (pc_id, guid) VALUES (1, 'CT-LIGHT'), (1, 'CT-DARK'), (1, 'CT-GREY');
INSERT INTO uc_rows (id, uc_id, guid) VALUES
  (NULL, 30, 'CT-LIGHT'), (NULL, 31, 'CT-LIGHT'), (NULL, 30, 'CT-DARK');
INSERT INTO translations (lang_id, guid, text) VALUES (1, 'CT-DARK', 'Dark oak');

DROP TABLE fx;
