-- Furnishing items of the catalogue browser with their articles, sizes, prices, snap points, insert
-- actions, links and meshes. Article ids 1000-1999; every article's dimension rule has the article's
-- own id. Every article belongs to product concepts 1 and 4 and to the door kinds 12, 14, 15 and the
-- interior models 1-5 (without those user-choice rows the browser lists nothing).

-- Items ---------------------------------------------------------------------------------------------
-- Columns: id, name, text (item_desc; NULL: none), drawing, insert, preview, cursor_add_axis,
-- variable_z_depth, gravity, allow_fill, lock_materials, allow_auto_space, allow_free_length,
-- ignore_filter, save_with_module, mod_opt_side, need_wall, allow_join, select_on_insert.

CREATE TEMP TABLE demo_items (
  id INTEGER PRIMARY KEY, name TEXT, text TEXT, drawing INTEGER, ins INTEGER, preview INTEGER,
  axis INTEGER, vzd INTEGER, gravity INTEGER, fill INTEGER, lock INTEGER, autospace INTEGER,
  freelength INTEGER, ignorefilter INTEGER, swm INTEGER, optside INTEGER, wall INTEGER,
  joins INTEGER, sel INTEGER
);

INSERT INTO demo_items VALUES
  (669, 'track',          'Wall track',               0, 1, 1,  0, 0, 0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0),
  (715, 'top_shelf',      'Top shelf',                9, 1, 1,  2, 0, 0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0),
  (101, 'standard',       'Hang standard',            1, 1, 1,  1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0),
  (102, 'shelf',          'Shelf',                    3, 1, 1,  2, 1, 0, 1, 0, 0, 1, 0, 0, 0, 0, 1, 0),
  (103, 'drawer',         'Drawer',                   6, 1, 1, -2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0),
  (104, 'frame',          'Drawer frame',             8, 1, 1,  1, 0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 1, 1),
  (105, 'wire_shelf',     'Wire shelf',               9, 1, 1,  2, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 1, 0),
  (106, 'shoe_stand',     'Shoe stand',              10, 1, 1,  1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0),
  (107, 'hooks',          'Hooks',                   14, 1, 1,  1, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 1, 0),
  (108, 'tie_rack',       'Tie rack',                16, 1, 1,  0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 1, 0),
  (109, 'magazine_rack',  'Magazine rack',           18, 1, 1,  0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 1, 0),
  (110, 'basket',         'Basket',                  20, 1, 1, -1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0),
  (111, 'shoe_rack',      'Shoe rack on shelf',      22, 1, 1,  2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0),
  (112, 'clothes_rail',   'Clothes rail',             7, 1, 1,  0, 0, 0, 1, 0, 0, 1, 0, 0, 0, 0, 1, 0),
  (113, 'shoe_stand_s',   'Shoe stand S',            21, 1, 1,  1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0),
  (114, 'divider',        'Shelf divider',            2, 1, 1,  0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 1, 1, 0),
  (115, 'trouser_rack',   'Trouser rack',             4, 1, 1,  0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0),
  (116, 'clothes',        'Hanging clothes',         13, 1, 1,  0, 0, 0, 0, 1, 0, 0, 1, 0, 0, 0, 0, 0),
  (117, 'divider_left',   'Shelf divider, left',     11, 1, 1,  0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 1, 0),
  (118, 'ironing_board',  'Ironing board',           -1, 1, 1,  0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0),
  (119, 'valet_stand',    'Valet stand',             -1, 1, 1,  0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0),
  -- laid out over a free length from either wall end, joined piece by piece
  (128, 'hat_shelf',      'Hat shelf with hooks',     3, 1, 1,  0, 0, 0, 0, 0, 0, 1, 1, 0, 0, 0, 1, 0),
  (160, 'trouser_rack_l', 'Trouser rack, left',       5, 1, 1,  0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0),
  (161, 'box',            'Storage box',             12, 1, 1,  0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0),
  (162, 'hooks_l',        'Hooks, left',             15, 1, 1,  0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0),
  (163, 'tie_rack_l',     'Tie rack, left',          17, 1, 1,  0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0),
  (164, 'magazine_rack_l','Magazine rack, left',     19, 1, 1,  0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0),
  (165, 'shoe_rack_l',    NULL,                      23, 1, 1,  0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0),
  (846, 'jewellery',      'Jewellery drawer',         6, 1, 1, -2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0),
  -- side walls of modules: side options, so neighbouring modules share one wall; stored with their
  -- module, which is not whole without them
  (126, 'side_wall',      'Module side wall',         2, 0, 0,  0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 0, 0, 0),
  (127, 'side_wall_low',  'Module side wall, low',    2, 0, 0,  0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 0, 0, 0),
  -- a shelf of modules only (in no item group), to measure from 450 mm on
  (129, 'wide_shelf',     'Wide shelf',               3, 1, 1,  2, 1, 0, 1, 0, 0, 1, 0, 0, 0, 0, 1, 0),
  -- linked and invisible items, not placed from the browser
  (93,  'feet',           'Feet',                     7, 0, 0,  0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0),
  (91,  'wheels',         'Wheels',                   7, 0, 0,  0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0),
  (843, 'insert_1x8',     'Jewellery insert 1x8',    -1, 0, 0,  0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0),
  (844, 'insert_1x24',    'Jewellery insert 1x24',   -1, 0, 0,  0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0),
  (845, 'lid',            'Glass lid',               -1, 0, 0,  0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0),
  (170, 'runners',        'Basket runners',          -1, 0, 0,  0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0),
  (171, 'track_bracket',  'Track bracket',           -1, 0, 0,  0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0),
  (172, 'shelf_bracket',  'Shelf bracket',           -1, 0, 0,  0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0),
  (173, 'rail_holder',    'Rail holder',              7, 0, 0,  0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0),
  (174, 'plugs_concrete', 'Wall plugs, concrete',    -1, 0, 0,  0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0),
  (175, 'plugs_board',    'Wall plugs, plasterboard',-1, 0, 0,  0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0),
  -- the module and favourite root: no article, no drawing
  (695, 'module',         'Module',                  -1, 0, 0,  0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);

-- What the user places (and a module inside a favourite) is stored with modules and favourites;
-- fittings that the catalogue links to an item are made again when a module is loaded.
UPDATE demo_items SET swm = 1 WHERE ins = 1 OR id = 695;

INSERT INTO items (id, name, drawing_id, [insert], preview_id, preview_image, cursor_add_axis,
                   variable_z_depth, gravity, allow_fill, lock_materials, allow_auto_space,
                   allow_free_length, ignore_filter, save_with_module, mod_opt_side, need_wall,
                   allow_join, select_on_insert)
SELECT id, name, drawing, ins, CASE WHEN preview = 1 THEN id ELSE -1 END,
       CASE WHEN preview = 1 THEN 'item_' || name || '.jpg' ELSE '' END,
       axis, vzd, gravity, fill, lock, autospace, freelength, ignorefilter, swm, optside, wall, joins, sel
FROM demo_items ORDER BY id;

INSERT INTO item_desc (item_id, lang_id, description)
SELECT i.id, l.id, i.text FROM demo_items i CROSS JOIN languages l WHERE i.text IS NOT NULL;

-- Item groups of the catalogue browser ---------------------------------------------------------------
-- Two top groups, each with subgroups in both concepts; 22 only in concept 1; 13 has no text of its
-- own (its name is shown).

WITH g(id, name, parent_id, sort_order, text) AS (VALUES
  (1,  'interior',    NULL, 1, 'Interior'),
  (2,  'accessories', NULL, 2, 'Hanging and accessories'),
  (11, 'tracks',      1,    1, 'Tracks and standards'),
  (12, 'shelves',     1,    2, 'Shelves'),
  (13, 'Drawers and baskets', 1, 3, NULL),
  (21, 'hanging',     2,    1, 'Rails and hooks'),
  (22, 'shoes',       2,    2, 'Shoes and ties'),
  (14, 'other',       1,    4, 'Other'))
INSERT INTO item_groups (id, name, parent_id, type_id, guid, sort_order)
SELECT id, name, parent_id, 1, printf('00000016-0000-4000-8000-%012d', id), sort_order FROM g;

WITH g(id, text) AS (VALUES
  (1, 'Interior'), (2, 'Hanging and accessories'), (11, 'Tracks and standards'), (12, 'Shelves'),
  (21, 'Rails and hooks'), (22, 'Shoes and ties'), (14, 'Other'))
INSERT INTO translations (lang_id, guid, text)
SELECT l.id, printf('00000016-0000-4000-8000-%012d', g.id), g.text FROM g CROSS JOIN languages l;

INSERT INTO pc_rows (pc_id, guid)
SELECT p.pc_id, g.guid FROM item_groups g CROSS JOIN (SELECT 1 AS pc_id UNION ALL SELECT 4) p
WHERE g.parent_id IS NOT NULL AND (g.id <> 22 OR p.pc_id = 1);

-- The shelf stands in two groups (the list shows it once).
INSERT INTO ig_items (ig_id, item_id) VALUES
  (11, 669), (11, 101), (11, 715),
  (12, 102), (12, 105), (12, 114), (12, 117), (12, 111),
  (13, 103), (13, 104), (13, 110), (13, 846), (13, 161), (13, 102),
  (21, 112), (21, 107), (21, 162), (21, 115), (21, 160), (21, 116), (21, 128),
  (22, 106), (22, 113), (22, 165), (22, 108), (22, 163),
  (14, 109), (14, 164), (14, 118), (14, 119);

-- Articles --------------------------------------------------------------------------------------------
-- Sizes in mm: a fixed size has min = max; a range is stretchable (its lower bound excluded on fit).

CREATE TEMP TABLE demo_arts (
  id INTEGER PRIMARY KEY, item_id INTEGER, x_min REAL, x_max REAL, y_min REAL, y_max REAL,
  z_min REAL, z_max REAL, price REAL, type_id INTEGER
);

INSERT INTO demo_arts VALUES
  -- wall track: priced per metre, and two cut lengths
  (1000, 669, 300, 2400, 30, 30, 30, 30, 18.0, 1),
  (1001, 669, 1200, 1200, 30, 30, 30, 30, 24.0, 0),
  (1002, 669, 1800, 1800, 30, 30, 30, 30, 33.0, 0),
  -- top shelf
  (1005, 715, 301, 2400, 20, 20, 400, 400, 64.0, 0),
  (1006, 715, 1200, 1200, 20, 20, 400, 400, 42.0, 0),
  (1007, 715, 1800, 1800, 20, 20, 400, 400, 55.0, 0),
  -- hang standards
  (1010, 101, 25, 25, 1000, 1000, 30, 30, 12.0, 0),
  (1011, 101, 25, 25, 1500, 1500, 30, 30, 16.0, 0),
  (1012, 101, 25, 25, 2000, 2000, 30, 30, 20.0, 0),
  (1013, 101, 25, 25, 2500, 2500, 30, 30, 24.0, 0),
  -- shelves
  (1020, 102, 400, 400, 20, 20, 400, 400, 19.0, 0),
  (1021, 102, 600, 600, 20, 20, 400, 400, 24.0, 0),
  (1022, 102, 800, 800, 20, 20, 400, 400, 29.0, 0),
  (1023, 102, 301, 1200, 20, 20, 400, 400, 39.0, 0),
  -- drawers
  (1030, 103, 400, 400, 200, 200, 400, 400, 59.0, 0),
  (1031, 103, 600, 600, 200, 200, 400, 400, 69.0, 0),
  (1032, 103, 800, 800, 200, 200, 400, 400, 79.0, 0),
  (1033, 103, 301, 1000, 200, 200, 400, 400, 99.0, 0),
  -- drawer frames
  (1040, 104, 400, 400, 600, 600, 400, 400, 45.0, 0),
  (1041, 104, 600, 600, 600, 600, 400, 400, 52.0, 0),
  (1042, 104, 800, 800, 600, 600, 400, 400, 59.0, 0),
  (1043, 104, 1000, 1000, 600, 600, 400, 400, 66.0, 0),
  -- wire shelves
  (1050, 105, 400, 400, 20, 20, 300, 300, 15.0, 0),
  (1051, 105, 600, 600, 20, 20, 300, 300, 19.0, 0),
  (1052, 105, 301, 1200, 20, 20, 300, 300, 29.0, 0),
  -- shoe stands
  (1060, 106, 600, 600, 150, 150, 300, 300, 35.0, 0),
  (1061, 106, 800, 800, 150, 150, 300, 300, 42.0, 0),
  -- hooks
  (1070, 107, 200, 200, 100, 100, 50, 50, 9.0, 0),
  (1071, 107, 400, 400, 100, 100, 50, 50, 14.0, 0),
  -- tie racks
  (1080, 108, 300, 300, 100, 100, 80, 80, 17.0, 0),
  (1081, 108, 450, 450, 100, 100, 80, 80, 21.0, 0),
  -- magazine racks
  (1090, 109, 400, 400, 150, 150, 100, 100, 22.0, 0),
  (1091, 109, 600, 600, 150, 150, 100, 100, 26.0, 0),
  -- baskets: 1104 is a package (basket and runners) priced as a whole; the runners 1105 have no price
  (1100, 110, 400, 400, 200, 200, 400, 400, 27.0, 0),
  (1101, 110, 600, 600, 200, 200, 400, 400, 31.0, 0),
  (1102, 110, 800, 800, 200, 200, 400, 400, 35.0, 0),
  (1104, 110, 301, 1000, 200, 200, 400, 400, 49.0, 0),
  (1105, 170, 400, 400, 10, 10, 400, 400, 0, 0),
  -- shoe racks
  (1110, 111, 600, 600, 120, 120, 300, 300, 33.0, 0),
  (1111, 111, 800, 800, 120, 120, 300, 300, 39.0, 0),
  -- clothes rails
  (1120, 112, 400, 400, 30, 30, 30, 30, 12.0, 0),
  (1121, 112, 600, 600, 30, 30, 30, 30, 15.0, 0),
  (1122, 112, 800, 800, 30, 30, 30, 30, 18.0, 0),
  (1123, 112, 301, 1200, 30, 30, 30, 30, 22.0, 0),
  -- shoe stands S
  (1130, 113, 600, 600, 200, 200, 300, 300, 38.0, 0),
  (1131, 113, 800, 800, 200, 200, 300, 300, 45.0, 0),
  -- shelf dividers
  (1140, 114, 400, 400, 300, 300, 400, 400, 23.0, 0),
  (1141, 114, 600, 600, 300, 300, 400, 400, 27.0, 0),
  -- trouser racks
  (1150, 115, 400, 400, 800, 800, 400, 400, 54.0, 0),
  (1151, 115, 600, 600, 800, 800, 400, 400, 62.0, 0),
  -- hanging clothes (a display figure)
  (1160, 116, 500, 500, 1000, 1000, 500, 500, 0.01, 0),
  -- shelf dividers, left
  (1170, 117, 400, 400, 300, 300, 400, 400, 23.0, 0),
  (1171, 117, 600, 600, 300, 300, 400, 400, 27.0, 0),
  -- ironing board, valet stand
  (1180, 118, 400, 400, 900, 900, 500, 500, 89.0, 0),
  (1190, 119, 450, 450, 1100, 1100, 400, 400, 75.0, 0),
  -- hat shelf with hooks: one width, and a range for the rest of a free length
  (1280, 128, 400, 400, 20, 20, 300, 300, 29.0, 0),
  (1281, 128, 301, 1800, 20, 20, 300, 300, 45.0, 0),
  -- left-hand variants, storage box
  (1600, 160, 400, 400, 800, 800, 400, 400, 54.0, 0),
  (1601, 160, 600, 600, 800, 800, 400, 400, 62.0, 0),
  (1610, 161, 400, 400, 300, 300, 400, 400, 19.0, 0),
  (1611, 161, 301, 800, 300, 300, 400, 400, 25.0, 0),
  (1620, 162, 200, 200, 100, 100, 50, 50, 9.0, 0),
  (1621, 162, 400, 400, 100, 100, 50, 50, 14.0, 0),
  (1630, 163, 300, 300, 100, 100, 80, 80, 17.0, 0),
  (1631, 163, 450, 450, 100, 100, 80, 80, 21.0, 0),
  (1640, 164, 400, 400, 150, 150, 100, 100, 22.0, 0),
  (1641, 164, 600, 600, 150, 150, 100, 100, 26.0, 0),
  (1650, 165, 600, 600, 120, 120, 300, 300, 33.0, 0),
  (1651, 165, 800, 800, 120, 120, 300, 300, 39.0, 0),
  -- module side walls
  (1260, 126, 19, 19, 2000, 2000, 400, 400, 49.0, 0),
  (1270, 127, 19, 19, 1800, 1800, 400, 400, 45.0, 0),
  -- wide shelf
  (1290, 129, 450, 1200, 20, 20, 400, 400, 45.0, 0),
  -- jewellery drawer and what it asks for
  (1846, 846, 600, 600, 150, 150, 400, 400, 119.0, 0),
  (1847, 846, 800, 800, 150, 150, 400, 400, 139.0, 0),
  (1843, 843, 0, 0, 0, 0, 0, 0, 25.0, 0),
  (1844, 844, 0, 0, 0, 0, 0, 0, 29.0, 0),
  (1845, 845, 0, 0, 0, 0, 0, 0, 35.0, 0),
  -- feet and wheels
  (1930, 93, 30, 30, 30, 30, 30, 30, 4.0, 0),
  (1931, 91, 30, 30, 40, 40, 30, 30, 9.0, 0),
  -- fittings
  (1971, 171, 0, 0, 0, 0, 0, 0, 2.5, 0),
  (1972, 172, 0, 0, 0, 0, 0, 0, 1.5, 0),
  (1973, 173, 20, 20, 30, 30, 30, 30, 3.0, 0),
  (1974, 174, 0, 0, 0, 0, 0, 0, 1.0, 0),
  (1975, 175, 0, 0, 0, 0, 0, 0, 1.2, 0);

INSERT INTO dimensions (id, x_min, y_min, z_min, x_max, y_max, z_max)
SELECT id, x_min, y_min, z_min, x_max, y_max, z_max FROM demo_arts ORDER BY id;

INSERT INTO articles (id, article_id, item_id, dim_id, guid)
SELECT id, 'SR' || id, item_id, id, printf('0000000A-0000-4000-8000-%012d', id) FROM demo_arts ORDER BY id;

-- Description: the item's text and the width (a range shows its largest width); the hang standards,
-- which come in one width, by their height.
INSERT INTO art_desc (article_id, language_id, description)
SELECT a.id, l.id,
       coalesce(i.text, i.name) ||
       CASE WHEN a.item_id = 101 THEN ', height ' || CAST(a.y_max AS INTEGER)
            WHEN a.x_max > 0 THEN ' ' || CAST(a.x_max AS INTEGER) ||
            CASE WHEN a.x_min < a.x_max THEN ' (to measure)' ELSE '' END ELSE '' END
FROM demo_arts a JOIN demo_items i ON i.id = a.item_id CROSS JOIN languages l;

-- Two long names as the grouped list meets them: one with a blank within its first 45 characters
-- (split there), one without (printed whole on the row's second line).
UPDATE art_desc SET description = 'Ironing board 400, pull-out and folding, with heat-resistant cover'
WHERE article_id = 1180;
UPDATE art_desc SET description = 'Valet-stand/trouser-bar/tie-hooks/shoe-shelf/450 oak' WHERE article_id = 1190;

INSERT INTO prices (region_id, article_id, price, type_id)
SELECT 1, id, price, type_id FROM demo_arts WHERE price > 0 ORDER BY id;

-- Materials: white, oak and anthracite; the basket does not come in anthracite.
INSERT INTO art_mat (article_id, material_id)
SELECT a.id, m.id FROM demo_arts a CROSS JOIN (SELECT 1 AS id UNION ALL SELECT 2 UNION ALL SELECT 3) m
WHERE NOT (a.item_id = 110 AND m.id = 3)
ORDER BY a.id, m.id;

INSERT INTO art_hier (art_id, parent_art_id, package_id, quantity, package_order) VALUES
  (1105, 1104, 1, 2, 1);

INSERT INTO pc_rows (pc_id, guid)
SELECT p.pc_id, a.guid FROM articles a CROSS JOIN (SELECT 1 AS pc_id UNION ALL SELECT 4) p
WHERE a.id BETWEEN 1000 AND 1999;

INSERT INTO uc_rows (id, uc_id, guid)
SELECT 1000 + row_number() OVER (ORDER BY a.id, c.id), c.id, a.guid
FROM articles a CROSS JOIN user_choices c
WHERE a.id BETWEEN 1000 AND 1999 AND c.ucg_id IN (1, 3);

-- A few regional article numbers, stored in lower case (shown in upper case).
INSERT INTO article_translations (region_id, article_id, text) VALUES
  (1, 1021, 'sr-s600'), (1, 1031, 'sr-d600'), (1, 1101, 'sr-b600');

-- Snap points -------------------------------------------------------------------------------------------
-- Categories: 1 track slots, 2 standard top, 3 standard holes, 4 shelf ends. A standard hangs in the
-- track; shelves, baskets and drawers hang on the standards.

INSERT INTO sp_groups (id, item_id, type, dim_id, is_back, cat_id) VALUES
  (1, 669, 1, 0, 0, 1),       -- a slot every 25 mm along the track
  (2, 101, 2, 0, 0, 2),       -- the standard's top, measured from its top
  (3, 101, 1, 0, 0, 3),       -- a hole every 32 mm down the standard
  (4, 102, 2, 0, 0, 4),       -- both ends of a shelf, as fractions of its size
  (5, 102, 2, 1022, 0, 4),    -- the middle of a shelf, only for widths fitting the 800 rule
  (6, 110, 2, 0, 0, 4),
  (7, 103, 2, 0, 0, 4),
  (8, 105, 2, 0, 1, 4),       -- a back group
  (9, 715, 2, 0, 0, -1);      -- no category: dropped by the loader

INSERT INTO snap_points (id, x, y, z, type, spg_id, ignore_axis, y_origin) VALUES
  (1, 0, 0, 0, 1, 1, 0, 0), (2, 25, 0, 0, 2, 1, 0, 0),
  (3, 12.5, 0, 0, 3, 2, 2, 1),
  (4, 12.5, 32, 0, 1, 3, 0, 0), (5, 0, 32, 0, 2, 3, 0, 0),
  (6, 0, 0.5, 0, 4, 4, 0, 0), (7, 1, 0.5, 0, 4, 4, 0, 0),
  (8, 0.5, 0.5, 0, 4, 5, 0, 0),
  (9, 0, 0.5, 0, 4, 6, 0, 0), (10, 1, 0.5, 0, 4, 6, 0, 0),
  (11, 0, 0.5, 0, 4, 7, 0, 0), (12, 1, 0.5, 0, 4, 7, 0, 0),
  (13, 0, 0, 0, 3, 8, 0, 1), (14, 0, 0, 0, 3, 9, 0, 0);

INSERT INTO spc_relations (id, cat_parent_id, cat_child_id) VALUES (1, 1, 2), (2, 3, 4);

-- Marker moves before (1) and after (5) placing; the move after a shelf is a fraction of its size.
INSERT INTO item_ia_groups (id, item_id) VALUES (1, 102), (2, 103);
INSERT INTO item_insert_actions (id, iiag_id, ia_id, fval1, fval2, fval3, flag1) VALUES
  (1, 1, 1, 0, 20, 0, 0),
  (2, 1, 5, 0, 1, 0, 1),
  (3, 2, 5, 0, -220, 0, 0);

-- Links ---------------------------------------------------------------------------------------------------
-- Actions: 1 offset, 2 step, 3 quantity, 4 post-generation rule, 6 once for merged, 9 relative move,
-- 10 absolute move.

INSERT INTO il_groups (id, item_id, prop_from) VALUES
  (1, 104, 0),   -- frame: feet (or wheels) at both ends
  (2, 669, 0),   -- track: a bracket every 600 mm, wall plugs by wall type
  (3, 102, 0),   -- shelf: two brackets
  (4, 112, 0),   -- clothes rail: a holder where it meets a hang standard
  (5, 111, 1),   -- shoe rack: sizes and materials of the shelf it stands on
  (6, 110, 0);   -- basket: runners, stored with modules

INSERT INTO item_links (id, ilg_id, item_id, bc_id, bind_id) VALUES
  (1, 1, 93, -1, -1),
  (2, 1, 93, -1, -1),
  (3, 2, 171, -1, -1),
  (4, 2, 174, -1, 7),
  (5, 2, 175, -1, 6),
  (6, 3, 172, -1, -1),
  (7, 4, 173, -1, -1),
  (8, 5, 102, -1, -1),
  (9, 6, 170, -1, -1);

INSERT INTO il_insert_actions (il_id, ia_id, fval1, fval2, fval3, fval4) VALUES
  (1, 1, 0, -30, 0, 0),
  (2, 1, 0, -30, 0, 0), (2, 9, 1, 0, 0, 0), (2, 10, -30, 0, 0, 0),
  (3, 2, 600, 0, 0, 0),
  (4, 6, 1, 0, 0, 0),
  (5, 6, 1, 0, 0, 0),
  (6, 3, 2, 0, 0, 0),
  (7, 4, 101, 1, 15, 0),
  (8, 1, 0, -20, 0, 0);

-- Meshes -------------------------------------------------------------------------------------------------
-- Meshes 1-3 are what items show (1 the ironing board; 2 and 3 the two forms of the valet stand);
-- 4-6 are parts placed in them, drawn from relative vertices scaled to the item's size.

INSERT INTO meshes (id, name) VALUES
  (1, 'Ironing board'), (2, 'Valet stand'), (3, 'Valet stand with shelf'),
  (4, 'board'), (5, 'frame'), (6, 'hook');

INSERT INTO mesh_meshes (id, parent_mesh_id, mesh_id, name) VALUES
  (1, 1, 4, 'board'), (2, 1, 5, 'legs'),
  (3, 2, 5, 'frame'), (4, 2, 6, 'hook'),
  (5, 3, 5, 'frame'), (6, 3, 6, 'hook'), (7, 3, 4, 'shelf');

INSERT INTO mesh_transforms (id, mm_id, trans_order, type_id, x, y, z) VALUES
  (1, 1, 1, 4, 1, 1, 1), (2, 1, 2, 2, 0, 0.9, 0),
  (3, 2, 1, 4, 1, 0.9, 1),
  (4, 3, 1, 4, 1, 1, 1),
  (5, 4, 1, 4, 1, 1, 1), (6, 4, 2, 1, 0, -50, 0),
  (7, 5, 1, 4, 1, 1, 1),
  (8, 6, 1, 4, 1, 1, 1), (9, 6, 2, 1, 0, -50, 0),
  (10, 7, 1, 4, 1, 1, 1), (11, 7, 2, 2, 0, 0.3, 0), (12, 7, 3, 5, 0, 200, 0), (13, 7, 4, 8, 0, -0.5, 0);

INSERT INTO primitives (id, name, type_id, mesh_id) VALUES
  (1, 'board', 3, 4),
  (2, 'left leg', 1, 5), (3, 'right leg', 1, 5), (4, 'bar', 1, 5),
  (5, 'hook', 2, 6), (6, 'stem', 1, 6);

INSERT INTO prim_vertices (id, prim_id, vertex_id, ax, ay, az, rx, ry, rz, draw_order) VALUES
  (1, 1, 1, 0, 0, 0, 0, 0, 0, 1), (2, 1, 2, 0, 20, 0, 1, 0, 0, 2),
  (3, 2, 1, 0, 0, 0, 0.1, 0, 0, 1), (4, 2, 2, 0, 0, 0, 0.9, 1, 0, 2),
  (5, 3, 1, 0, 0, 0, 0.9, 0, 0, 1), (6, 3, 2, 0, 0, 0, 0.1, 1, 0, 2),
  (7, 4, 2, 0, 0, 0, 0.9, 1, 0, 2), (8, 4, 1, 0, 0, 0, 0.1, 1, 0, 1),
  (9, 5, 1, 0, 0, 0, 0.5, 1, 0, 1), (10, 5, 2, 25, 0, 0, 0.5, 1, 0, 2),
  (11, 6, 1, 0, 0, 0, 0.5, 0.5, 0, 1), (12, 6, 2, 0, 0, 0, 0.5, 1, 0, 2);

INSERT INTO item_meshes (id, item_id, mesh_id) VALUES (1, 118, 1), (2, 119, 2), (3, 119, 3);

DROP TABLE demo_arts;
DROP TABLE demo_items;
