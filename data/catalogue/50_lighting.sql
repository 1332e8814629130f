-- Door-set extras: side panels (item 815), lighting (light bars 738, 741, 132, 740; spotlights 138,
-- 445 with transformers of item 151; the single light 448 of product concept 4), rails (150) and
-- position stops (137). Which lights, rails and position stops a style offers is kept in
-- style_options (kind 1 light, 2 rail, 3 position stop), apart from the package graph.

CREATE TEMP TABLE demo_items (id INTEGER PRIMARY KEY, name TEXT, text TEXT);
INSERT INTO demo_items VALUES
  (815, 'side_panel',  'Side panel'),
  (738, 'light_linea', 'Light bar Linea'),
  (741, 'light_linea_plus', 'Light bar Linea Plus'),
  (132, 'light_classic', 'Light bar Classic'),
  (740, 'light_slim', 'Light bar Slim'),
  (138, 'spot_round', 'Spotlight Round'),
  (445, 'spot_square', 'Spotlight Square'),
  (448, 'single_light', 'Single light'),
  (151, 'transformer', 'Transformer'),
  (150, 'rail', 'Door rail'),
  (137, 'position_stop', 'Position stop');

INSERT INTO items (id, name, drawing_id, [insert], preview_id, preview_image, cursor_add_axis,
                   variable_z_depth, gravity, allow_fill, lock_materials, allow_auto_space,
                   allow_free_length, ignore_filter, save_with_module, mod_opt_side, need_wall,
                   allow_join, select_on_insert)
SELECT id, name, -1, 0, -1, '', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 FROM demo_items ORDER BY id;

INSERT INTO item_desc (item_id, lang_id, description)
SELECT i.id, l.id, i.text FROM demo_items i CROSS JOIN languages l;

-- Articles: id, item, material, x range, y range, price, text, picture (side panels), concepts.
CREATE TEMP TABLE demo_arts (
  id INTEGER PRIMARY KEY, item_id INTEGER, material INTEGER, x_min REAL, x_max REAL, y_min REAL,
  y_max REAL, z REAL, price REAL, text TEXT, picture TEXT, concepts INTEGER
);

INSERT INTO demo_arts VALUES
  -- side panels: three colours, two height ranges
  (5000, 815, 31, 19, 19, 1800, 2400, 650, 189, 'Side panel white, to 2400 mm',      'panel_white.jpg', 3),
  (5001, 815, 31, 19, 19, 2401, 2700, 650, 219, 'Side panel white, to 2700 mm',      'panel_white.jpg', 3),
  (5002, 815, 32, 19, 19, 1800, 2400, 650, 239, 'Side panel oak, to 2400 mm',        'panel_oak.jpg', 3),
  (5003, 815, 32, 19, 19, 2401, 2700, 650, 269, 'Side panel oak, to 2700 mm',        'panel_oak.jpg', 3),
  (5004, 815, 33, 19, 19, 1800, 2400, 650, 209, 'Side panel anthracite, to 2400 mm', 'panel_anthracite.jpg', 3),
  (5005, 815, 33, 19, 19, 2401, 2700, 650, 239, 'Side panel anthracite, to 2700 mm', 'panel_anthracite.jpg', 3),
  -- light bars (the longer Linea bar has the lower id; rows come ordered by length)
  (5100, 738, 21, 1000, 1800, 20, 20, 20, 129, 'Light bar Linea silver, 1000-1800 mm', NULL, 3),
  (5101, 738, 21, 400, 1000, 20, 20, 20, 89,   'Light bar Linea silver, 400-1000 mm',  NULL, 3),
  (5102, 738, 22, 1000, 1800, 20, 20, 20, 129, 'Light bar Linea white, 1000-1800 mm',  NULL, 3),
  (5103, 738, 22, 400, 1000, 20, 20, 20, 89,   'Light bar Linea white, 400-1000 mm',   NULL, 3),
  (5110, 741, 21, 400, 1800, 20, 20, 20, 149,  'Light bar Linea Plus silver',  NULL, 3),
  (5111, 741, 22, 400, 1800, 20, 20, 20, 149,  'Light bar Linea Plus white',   NULL, 3),
  (5120, 132, 21, 400, 1800, 20, 20, 20, 99,   'Light bar Classic silver',     NULL, 3),
  (5121, 132, 22, 400, 1800, 20, 20, 20, 99,   'Light bar Classic white',      NULL, 3),
  (5122, 132, 21, 1000, 2400, 20, 20, 20, 139, 'Light bar Classic silver, long', NULL, 3),
  (5123, 132, 22, 1000, 2400, 20, 20, 20, 139, 'Light bar Classic white, long',  NULL, 3),
  (5130, 740, 21, 400, 1800, 20, 20, 20, 79,   'Light bar Slim silver',        NULL, 3),
  (5131, 740, 22, 400, 1800, 20, 20, 20, 79,   'Light bar Slim white',         NULL, 3),
  -- spotlights, their transformers and the single light of concept 4
  (5140, 138, 21, 0, 0, 0, 0, 0, 29,  'Spotlight Round silver',  NULL, 3),
  (5141, 138, 22, 0, 0, 0, 0, 0, 29,  'Spotlight Round white',   NULL, 3),
  (5150, 445, 21, 0, 0, 0, 0, 0, 34,  'Spotlight Square silver', NULL, 3),
  (5151, 445, 22, 0, 0, 0, 0, 0, 34,  'Spotlight Square white',  NULL, 3),
  (5160, 448, 21, 0, 0, 0, 0, 0, 19,  'Single light silver',     NULL, 4),
  (5161, 448, 22, 0, 0, 0, 0, 0, 19,  'Single light white',      NULL, 4),
  (5200, 151, NULL, 0, 0, 0, 0, 0, 39, 'Transformer 60 W',       NULL, 3),
  (5201, 151, NULL, 0, 0, 0, 0, 0, 49, 'Transformer 105 W',      NULL, 3),
  -- rails in the profile colours (the longer silver and white rails have the lower id)
  (5250, 150, 21, 1000, 2400, 40, 40, 80, 79, 'Door rail silver, 1000-2400 mm', NULL, 3),
  (5251, 150, 21, 500, 1900, 40, 40, 80, 59,  'Door rail silver, 500-1900 mm',  NULL, 3),
  (5252, 150, 22, 1000, 2400, 40, 40, 80, 79, 'Door rail white, 1000-2400 mm',  NULL, 3),
  (5253, 150, 22, 500, 1900, 40, 40, 80, 59,  'Door rail white, 500-1900 mm',   NULL, 3),
  (5254, 150, 23, 1000, 2400, 40, 40, 80, 89, 'Door rail black, 1000-2400 mm',  NULL, 3),
  -- position stop
  (5300, 137, NULL, 0, 0, 0, 0, 0, 12, 'Position stop', NULL, 3);

INSERT INTO dimensions (id, x_min, y_min, z_min, x_max, y_max, z_max)
SELECT id, x_min, y_min, z, x_max, y_max, z FROM demo_arts ORDER BY id;

INSERT INTO articles (id, article_id, item_id, dim_id, guid)
SELECT id, 'SL' || id, item_id, id, printf('0000000A-0000-4000-8000-%012d', id) FROM demo_arts ORDER BY id;

INSERT INTO art_desc (article_id, language_id, description)
SELECT a.id, l.id, a.text FROM demo_arts a CROSS JOIN languages l;

INSERT INTO art_mat (article_id, material_id)
SELECT id, material FROM demo_arts WHERE material IS NOT NULL ORDER BY id;

INSERT INTO ap_values (article_id, ap_id, sval, fval)
SELECT id, 1, picture, NULL FROM demo_arts WHERE picture IS NOT NULL;

INSERT INTO prices (region_id, article_id, price, type_id)
SELECT 1, id, price, 0 FROM demo_arts ORDER BY id;

-- concepts: 1 concept 1, 4 concept 4, 3 both
INSERT INTO pc_rows (pc_id, guid)
SELECT pc.pc_id, printf('0000000A-0000-4000-8000-%012d', a.id)
FROM demo_arts a CROSS JOIN (SELECT 1 AS pc_id UNION ALL SELECT 4) pc
WHERE a.concepts = 3 OR a.concepts = pc.pc_id;

-- What each style offers. 3252 offers the Linea bar (738: no rails then) and round spotlights;
-- 3253 Linea Plus, Classic (two lengths), round and square spotlights; 3254 Slim, Linea and round
-- spotlights. Every style takes the rails and the position stop.
INSERT INTO style_options (style_id, kind, article_id, sort_order)
SELECT 3252, 1, id, id FROM demo_arts WHERE item_id IN (738, 138)
UNION ALL SELECT 3253, 1, id, id FROM demo_arts WHERE item_id IN (741, 132, 138, 445)
UNION ALL SELECT 3254, 1, id, id FROM demo_arts WHERE item_id IN (740, 738, 138)
UNION ALL SELECT s.style, 2, a.id, a.id FROM demo_arts a
  CROSS JOIN (SELECT 3252 AS style UNION ALL SELECT 3253 UNION ALL SELECT 3254) s WHERE a.item_id = 150
UNION ALL SELECT s.style, 3, 5300, 1 FROM (SELECT 3252 AS style UNION ALL SELECT 3253 UNION ALL SELECT 3254) s;

INSERT INTO light_transformers (light_art_id, transformer_art_id) VALUES
  (5140, 5200), (5141, 5200), (5150, 5201), (5151, 5201);

DROP TABLE demo_arts;
DROP TABLE demo_items;
