-- A small catalogue for the door-set rules and the costs: concepts 1 and 4, region 1,
-- language 0 (the language id of a translation service that was never created).
--
-- Styles 3253 "Lomira door style" and 3252 "Vestra door style" (item 699), folding style 3260
-- (813); door articles 4001-4003 (814); folding door 4400 in material 41; side panels 5000 in
-- material 31 (815); light bars 5120 (400-1800) and 5122 (1000-2400) of kind 132, 5130 (400-1800)
-- of kind 740, 5100 of kind 738; spotlights 5140 (kind 138, transformer 5200) and 5150 (kind 445,
-- no transformer); other light 5170 (kind 160); single lights of item 448: 5159 without material,
-- 5160 in 22, 5161 in 21; rails (150) 5250 1000-2400 and 5251 500-1900 in silver (21), 5252
-- 1000-2400 in white (22); position stop 5300 (137); shelf 1000 (item 10); profiles 3300 silver
-- and 3301 white (701).

CREATE TEMP TABLE fx (
  id INTEGER PRIMARY KEY, item_id INTEGER, material INTEGER, x_min REAL, x_max REAL, y_min REAL,
  y_max REAL, price REAL, text TEXT
);

INSERT INTO fx VALUES
  (3252, 699, NULL, 0, 0, 0, 0, 1, 'Vestra door style'),
  (3253, 699, NULL, 0, 0, 0, 0, 1, 'Lomira door style'),
  (3260, 813, NULL, 0, 0, 0, 0, 1, 'Folding style'),
  (3300, 701, 21, 0, 35, 0, 2700, 1, 'Profile silver'),
  (3301, 701, 22, 0, 35, 0, 2700, 1, 'Profile white'),
  (4001, 814, NULL, 500, 1600, 1800, 2700, 1000, 'Door one'),
  (4002, 814, NULL, 500, 1600, 1800, 2700, 500, 'Door two'),
  (4003, 814, NULL, 500, 1600, 1800, 2700, 750, 'Door three'),
  (4400, 814, 41, 300, 1600, 1800, 2700, 189, 'Folding door'),
  (5000, 815, 31, 19, 19, 1800, 2700, 200, 'Side panel white'),
  (5100, 738, 21, 400, 1800, 20, 20, 89, 'Bar 738'),
  (5120, 132, 21, 400, 1800, 20, 20, 99, 'Bar 132 short'),
  (5122, 132, 21, 1000, 2400, 20, 20, 139, 'Bar 132 long'),
  (5130, 740, 21, 400, 1800, 20, 20, 79, 'Bar 740'),
  (5140, 138, 21, 0, 0, 0, 0, 29, 'Spot round'),
  (5150, 445, 21, 0, 0, 0, 0, 34, 'Spot square'),
  (5159, 448, NULL, 0, 0, 0, 0, 19, 'Single light, no colour'),
  (5160, 448, 22, 0, 0, 0, 0, 19, 'Single light white'),
  (5161, 448, 21, 0, 0, 0, 0, 19, 'Single light silver'),
  (5170, 160, 21, 0, 0, 0, 0, 15, 'Other light'),
  (5200, 151, NULL, 0, 0, 0, 0, 39, 'Transformer'),
  (5250, 150, 21, 1000, 2400, 40, 40, 79, 'Rail silver long'),
  (5251, 150, 21, 500, 1900, 40, 40, 59, 'Rail silver short'),
  (5252, 150, 22, 1000, 2400, 40, 40, 79, 'Rail white long'),
  (5300, 137, NULL, 0, 0, 0, 0, 12, 'Position stop'),
  (1000, 10, 1, 0, 1000, 0, 1000, 10, 'Shelf');

INSERT INTO items (id, name, drawing_id, [insert], preview_id, preview_image, cursor_add_axis,
                   variable_z_depth, gravity, allow_fill, lock_materials, allow_auto_space,
                   allow_free_length, ignore_filter, save_with_module, mod_opt_side, need_wall,
                   allow_join, select_on_insert)
SELECT DISTINCT item_id, 'item' || item_id, 1, 0, -1, '', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0
FROM fx ORDER BY item_id;

INSERT INTO dimensions (id, x_min, y_min, z_min, x_max, y_max, z_max)
SELECT id, x_min, y_min, 0, x_max, y_max, 600 FROM fx ORDER BY id;

INSERT INTO articles (id, article_id, item_id, dim_id, guid)
SELECT id, 'N-' || id, item_id, id, 'G' || id FROM fx ORDER BY id;

INSERT INTO art_desc (article_id, language_id, description) SELECT id, 0, text FROM fx;
INSERT INTO art_desc (article_id, language_id, description) SELECT id, 1, text FROM fx;

INSERT INTO prices (region_id, article_id, price, type_id) SELECT 1, id, price, 0 FROM fx;

INSERT INTO pc_rows (pc_id, guid) SELECT 1, 'G' || id FROM fx;
INSERT INTO pc_rows (pc_id, guid) SELECT 4, 'G' || id FROM fx;

INSERT INTO art_mat (article_id, material_id) SELECT id, material FROM fx WHERE material IS NOT NULL ORDER BY id;
INSERT INTO art_mat (article_id, material_id) VALUES (5161, 22);

INSERT INTO materials (id, group_id, color_id, mat_type_id) VALUES
  (1, 1, 1, 1), (21, 4, 4, 6), (22, 4, 1, 6), (31, 5, 1, 1), (41, 6, 1, 7);

-- The folding door holds its style.
INSERT INTO art_hier (art_id, parent_art_id, package_id, quantity, package_order) VALUES (3260, 4400, 1, 1, 0);

INSERT INTO style_options (style_id, kind, article_id, sort_order)
SELECT s.style, 1, f.id, f.id FROM fx f CROSS JOIN (SELECT 3252 AS style UNION ALL SELECT 3253) s
  WHERE f.item_id IN (738, 132, 740, 138, 445, 160)
UNION ALL SELECT s.style, 2, f.id, f.id FROM fx f CROSS JOIN (SELECT 3252 AS style UNION ALL SELECT 3253) s
  WHERE f.item_id = 150
UNION ALL SELECT 3252, 3, 5300, 1
UNION ALL SELECT 3253, 3, 5300, 1;

INSERT INTO light_transformers (light_art_id, transformer_art_id) VALUES (5140, 5200);

INSERT INTO price_door_filling (Filling_ID, Region_id, Count, Price) VALUES
  (3310, 1, 2, 55), (3310, 2, 2, 99), (3310, 1, 4, 100);
INSERT INTO Price_Door_Width (Door_ID, Region_id, MinWidth, MaxWidth, Price) VALUES
  (4001, 1, 500, 1000, 320), (4001, 1, 1001, 1600, 380);
INSERT INTO Price_profile (Profile_ID, Region_id, Price) VALUES (3300, 1, 40);

DROP TABLE fx;
