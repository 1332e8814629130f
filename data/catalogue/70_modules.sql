-- Modules, favourites and the wizard's environments and ready-made solutions.
--
-- Module groups: type 1 (modules) 10, 11 and 12 (a child of 10), 14 (only in product concept 1; its
-- text differs from its name) and 15 (no text: its name is shown); type 2 (favourites) 13 (also lists
-- the favourite files; no environment, not in the solution tree), 3 (in the solution tree, no
-- environment) and the environments 20-25, whose pictures are the stem of image_preview, the product
-- concept and ".jpg" in img/Environments/. Every other group belongs to both product concepts.
-- Modules 1-10 and 19 are panel modules: of product concept 0 (listed under every concept, never
-- offered by the wizard) but 9 (concept 1) and 10 (concept 4), and of interior model 0 but 19
-- (model 2); 7 stretches from 450 to 1200 mm, 8 can change its width without a stretchable item
-- and has no description, 1 cannot change its width. 11-18 and 20 are solutions of concept 1 or 4
-- with the seven values of their door layout: 1 door width, 2 overlap, 3 doors, 4 design width, 5
-- product concept, 6 interior model, 7 shrink; 20 fits the wizard's preselected interior model 4.
-- 21 is a favourite of product concept 0 that fits a concept-1 hall in every other value: the
-- favourites panel lists it under every concept, the wizard never offers it.

WITH g(id, parent_id, name, type_id, image_preview, text) AS (VALUES
  (10, NULL, 'Modules', 1, '', 'Modules'),
  (11, NULL, 'Wardrobe modules', 1, '', 'Wardrobe modules'),
  (12, 10, 'Shoe modules', 1, '', 'Shoe modules'),
  (14, NULL, 'shelf_units', 1, '', 'Shelf units'),
  (15, NULL, 'Corner modules', 1, '', NULL),
  (13, NULL, 'My favourites', 2, '', 'My favourites'),
  (3, NULL, 'Solutions', 2, '', 'Basic solutions'),
  (20, NULL, 'Bedroom', 2, 'bedroom.jpg', 'Bedroom'),
  (21, NULL, 'Hall', 2, 'hall.jpg', 'Hall'),
  (22, NULL, 'Children''s room', 2, 'kidsroom.jpg', 'Children''s room'),
  (23, NULL, 'Walk-in closet', 2, 'walkin.jpg', 'Walk-in closet'),
  (24, NULL, 'Attic', 2, 'attic.jpg', 'Attic'),
  (25, NULL, 'Office', 2, 'office.jpg', 'Office'))
INSERT INTO module_groups (id, parent_id, name, type_id, image_preview, guid)
SELECT id, parent_id, name, type_id, image_preview, printf('000000E1-0000-4000-8000-%012d', id)
FROM g ORDER BY id;

WITH g(id, text) AS (VALUES
  (10, 'Modules'), (11, 'Wardrobe modules'), (12, 'Shoe modules'), (14, 'Shelf units'), (13, 'My favourites'),
  (3, 'Basic solutions'), (20, 'Bedroom'), (21, 'Hall'), (22, 'Children''s room'),
  (23, 'Walk-in closet'), (24, 'Attic'), (25, 'Office'))
INSERT INTO mg_desc (mg_id, lang_id, description)
SELECT g.id, l.id, g.text FROM g CROSS JOIN languages l;

INSERT INTO pc_rows (pc_id, guid)
SELECT pc.pc_id, g.guid FROM module_groups g CROSS JOIN (SELECT 1 AS pc_id UNION ALL SELECT 4) pc
WHERE NOT (g.id = 14 AND pc.pc_id = 4);

-- Modules -----------------------------------------------------------------------------------------------

WITH m(id, name, description, article_id, mg_id, type_id, image_preview, translated) AS (VALUES
  (1,  'Shelf tower',         'Track, two standards and four shelves', 'SM-1', 11, 1, '', 0),
  (2,  'Drawer unit',         'Frame on feet with drawers and a basket', 'SM-2', 11, 1, '', 0),
  (3,  'Shoe corner',         'Shoe stands and a shoe rack', 'SM-3', 12, 1, '', 0),
  (4,  'Hanging 800',         'Top shelf and clothes rail', 'SM-4', 10, 1, '', 0),
  (5,  'Shelf unit 738',      'Side walls and shelves to measure', 'SM-5', 11, 1, '', 0),
  (6,  'Low shelf unit 638',  'Low side walls and shelves', 'SM-6', 11, 1, '', 0),
  (7,  'Wide shelf unit',     'Side walls and two wide shelves', 'SM-7', 14, 1, '', 0),
  (8,  'Side walls',          '', 'SM-8', 15, 1, '', 0),
  (9,  'Hanging 600',         'Top shelf and rail', 'SM-9', 10, 1, '', 0),
  (10, 'Hanging 600, second brand', 'Top shelf and rail', 'SM-10', 10, 1, '', 0),
  (19, 'Hanging 600, walk-in', 'Top shelf and rail', 'SM-19', 10, 1, '', 0),
  (11, 'Bedroom 2400',        'Shelves, hanging and drawers', '', 20, 2, 'solution_bedroom_2400.jpg', 1),
  (12, 'Bedroom 3000',        'Three sections for a wide wall', '', 20, 2, 'solution_bedroom_3000.jpg', 0),
  (13, 'Hall 2400',           'Shoes, coats and hats', '', 21, 2, 'solution_hall_2400.jpg', 0),
  (14, 'Basic 2400',          'A shelf module and a rail', '', 3, 2, 'solution_basic_2400.jpg', 0),
  (15, 'Office 3000',         'Shelves for files and boxes', '', 25, 2, 'solution_office_3000.jpg', 0),
  (16, 'Bedroom 2400, own design', 'Shelves, hanging and drawers', '', 20, 2, 'solution_bedroom_2400_4.jpg', 0),
  (17, 'Bedroom 3000, compact', 'Three sections for a wide wall', '', 20, 2, 'solution_bedroom_3000_4.jpg', 0),
  (18, 'Children''s room 2400', 'Low rails and baskets', '', 22, 2, 'solution_kids_2400_4.jpg', 0),
  (20, 'Bedroom 2400, comfort', 'Deep shelves, hanging and drawers', '', 20, 2, 'solution_bedroom_2400_comfort_4.jpg', 0),
  (21, 'Hall 2400, any brand', 'Shoes and coats', '', 21, 2, 'solution_hall_2400_0.jpg', 0))
INSERT INTO modules (id, name, description, article_id, mg_id, type_id, image_preview, guid_name, guid_desc)
SELECT id, name, description, article_id, mg_id, type_id, image_preview,
       CASE WHEN translated = 1 THEN printf('000000E2-0000-4000-8000-%012d', id) END, NULL
FROM m ORDER BY id;

INSERT INTO translations (lang_id, guid, text)
SELECT l.id, m.guid_name, 'Classic bedroom' FROM modules m CROSS JOIN languages l
WHERE m.guid_name IS NOT NULL;

-- (module, door width, overlap, doors, design width, concept, interior model, shrink)
WITH v(module_id, v1, v2, v3, v4, v5, v6, v7) AS (VALUES
  (1,  0, 0, 0, 650, 0, 0, 0),
  (2,  0, 0, 0, 1050, 0, 0, 0),
  (3,  0, 0, 0, 800, 0, 0, 0),
  (4,  0, 0, 0, 800, 0, 0, 0),
  (5,  0, 0, 0, 738, 0, 0, 0),
  (6,  0, 0, 0, 638, 0, 0, 0),
  (7,  0, 0, 0, 738, 0, 0, 0),
  (8,  0, 0, 0, 600, 0, 0, 0),
  (9,  0, 0, 0, 600, 1, 0, 0),
  (10, 0, 0, 0, 600, 4, 0, 0),
  (19, 0, 0, 0, 600, 0, 2, 0),
  (11, 1225, 50, 2, 2400, 1, 0, 300),
  (12, 1033, 50, 3, 3000, 1, 0, 300),
  (13, 1225, 50, 2, 2400, 1, 0, 300),
  (14, 1225, 50, 2, 2400, 1, 0, 300),
  (15, 1033, 50, 3, 3000, 1, 0, 300),
  (16, 1225, 50, 2, 2400, 4, 1, 300),
  (17, 1033, 50, 3, 3000, 4, 2, 300),
  (18, 1225, 50, 2, 2400, 4, 1, 300),
  (20, 1225, 50, 2, 2400, 4, 4, 300),
  (21, 1225, 50, 2, 2400, 0, 0, 300))
INSERT INTO mp_values (mp_id, module_id, fval)
SELECT 1, module_id, v1 FROM v UNION ALL SELECT 2, module_id, v2 FROM v
UNION ALL SELECT 3, module_id, v3 FROM v UNION ALL SELECT 4, module_id, v4 FROM v
UNION ALL SELECT 5, module_id, v5 FROM v UNION ALL SELECT 6, module_id, v6 FROM v
UNION ALL SELECT 7, module_id, v7 FROM v;

-- Stored items: (module, n, parent n, item, x, y, z, width, height, depth, module type). A row's id
-- is module * 100 + n, so parents come before their children. Feet are stored with their frame
-- (save_with_module); shelf brackets and other fittings are made again from the catalogue.

CREATE TEMP TABLE demo_mitems (module_id INTEGER, n INTEGER, parent INTEGER, item_id INTEGER,
  x REAL, y REAL, z REAL, sx REAL, sy REAL, sz REAL, mod_type INTEGER);

INSERT INTO demo_mitems VALUES
  -- 1 shelf tower
  (1, 1, NULL, 669, 0, 2000, 0, 650, 30, 30, 0),
  (1, 2, NULL, 101, 0, 0, 0, 25, 2000, 30, 0),
  (1, 3, NULL, 101, 625, 0, 0, 25, 2000, 30, 0),
  (1, 4, NULL, 102, 25, 400, 0, 600, 20, 400, 0),
  (1, 5, NULL, 102, 25, 800, 0, 600, 20, 400, 0),
  (1, 6, NULL, 102, 25, 1200, 0, 600, 20, 400, 0),
  (1, 7, NULL, 102, 25, 1600, 0, 600, 20, 400, 0),
  -- 2 drawer unit
  (2, 1, NULL, 104, 0, 30, 0, 1000, 600, 400, 0),
  (2, 2, 1, 93, 0, 0, 0, 30, 30, 30, 0),
  (2, 3, 1, 93, 970, 0, 0, 30, 30, 30, 0),
  (2, 4, NULL, 103, 0, 230, 0, 1000, 200, 400, 0),
  (2, 5, NULL, 103, 0, 430, 0, 1000, 200, 400, 0),
  (2, 6, NULL, 110, 200, 30, 0, 600, 200, 400, 0),
  -- 3 shoe corner
  (3, 1, NULL, 106, 0, 0, 0, 800, 150, 300, 0),
  (3, 2, NULL, 106, 0, 200, 0, 800, 150, 300, 0),
  (3, 3, NULL, 111, 0, 400, 0, 800, 120, 300, 0),
  -- 4 hanging 800
  (4, 1, NULL, 715, 0, 1900, 0, 800, 20, 400, 0),
  (4, 2, NULL, 112, 0, 1800, 0, 800, 30, 30, 0),
  -- 5 shelf unit: side walls (side options) around shelves 700 wide, whose article has a width range
  (5, 1, NULL, 126, 0, 0, 0, 19, 2000, 400, 0),
  (5, 2, NULL, 102, 19, 800, 0, 700, 20, 400, 0),
  (5, 3, NULL, 102, 19, 1400, 0, 700, 20, 400, 0),
  (5, 4, NULL, 126, 719, 0, 0, 19, 2000, 400, 0),
  -- 6 low shelf unit: the lower side walls
  (6, 1, NULL, 127, 0, 0, 0, 19, 1800, 400, 0),
  (6, 2, NULL, 102, 19, 900, 0, 600, 20, 400, 0),
  (6, 3, NULL, 127, 619, 0, 0, 19, 1800, 400, 0),
  -- 7 wide shelf unit: side walls around wide shelves, which come from 450 to 1200 mm
  (7, 1, NULL, 126, 0, 0, 0, 19, 2000, 400, 0),
  (7, 2, NULL, 129, 19, 800, 0, 700, 20, 400, 0),
  (7, 3, NULL, 129, 19, 1400, 0, 700, 20, 400, 0),
  (7, 4, NULL, 126, 719, 0, 0, 19, 2000, 400, 0),
  -- 8 side walls: both at an edge, so the width can change with nothing between them
  (8, 1, NULL, 126, 0, 0, 0, 19, 2000, 400, 0),
  (8, 2, NULL, 126, 581, 0, 0, 19, 2000, 400, 0),
  -- 9, 10, 19 hanging 600 of one product concept or interior model
  (9, 1, NULL, 715, 0, 100, 0, 600, 20, 400, 0),
  (9, 2, NULL, 112, 0, 0, 0, 600, 30, 30, 0),
  (10, 1, NULL, 715, 0, 100, 0, 600, 20, 400, 0),
  (10, 2, NULL, 112, 0, 0, 0, 600, 30, 30, 0),
  (19, 1, NULL, 715, 0, 100, 0, 600, 20, 400, 0),
  (19, 2, NULL, 112, 0, 0, 0, 600, 30, 30, 0),
  -- 11 bedroom 2400 (concept 1)
  (11, 1, NULL, 669, 0, 2200, 0, 2400, 30, 30, 0),
  (11, 2, NULL, 101, 0, 200, 0, 25, 2000, 30, 0),
  (11, 3, NULL, 101, 1187, 200, 0, 25, 2000, 30, 0),
  (11, 4, NULL, 101, 2375, 200, 0, 25, 2000, 30, 0),
  (11, 5, NULL, 102, 25, 1900, 0, 1162, 20, 400, 0),
  (11, 6, NULL, 102, 25, 1500, 0, 1162, 20, 400, 0),
  (11, 7, NULL, 102, 1212, 1900, 0, 1162, 20, 400, 0),
  (11, 8, NULL, 112, 1212, 1750, 0, 1162, 30, 30, 0),
  (11, 9, NULL, 104, 25, 30, 0, 1000, 600, 400, 0),
  (11, 10, 9, 93, 25, 0, 0, 30, 30, 30, 0),
  (11, 11, 9, 93, 995, 0, 0, 30, 30, 30, 0),
  (11, 12, NULL, 103, 25, 430, 0, 1000, 200, 400, 0),
  -- 12 bedroom 3000 (concept 1)
  (12, 1, NULL, 669, 0, 2200, 0, 3000, 30, 30, 0),
  (12, 2, NULL, 101, 0, 200, 0, 25, 2000, 30, 0),
  (12, 3, NULL, 101, 1000, 200, 0, 25, 2000, 30, 0),
  (12, 4, NULL, 101, 2000, 200, 0, 25, 2000, 30, 0),
  (12, 5, NULL, 101, 2975, 200, 0, 25, 2000, 30, 0),
  (12, 6, NULL, 102, 25, 1900, 0, 975, 20, 400, 0),
  (12, 7, NULL, 102, 1025, 1900, 0, 975, 20, 400, 0),
  (12, 8, NULL, 102, 2025, 1900, 0, 950, 20, 400, 0),
  (12, 9, NULL, 112, 1025, 1750, 0, 975, 30, 30, 0),
  (12, 10, NULL, 110, 2025, 800, 0, 800, 200, 400, 0),
  (12, 11, NULL, 110, 2025, 1100, 0, 800, 200, 400, 0),
  -- 13 hall 2400 (concept 1)
  (13, 1, NULL, 669, 0, 2200, 0, 2400, 30, 30, 0),
  (13, 2, NULL, 101, 0, 200, 0, 25, 2000, 30, 0),
  (13, 3, NULL, 101, 2375, 200, 0, 25, 2000, 30, 0),
  (13, 4, NULL, 107, 100, 1600, 0, 400, 100, 50, 0),
  (13, 5, NULL, 106, 25, 0, 0, 800, 150, 300, 0),
  (13, 6, NULL, 113, 900, 0, 0, 800, 200, 300, 0),
  (13, 7, NULL, 715, 0, 1900, 0, 2400, 20, 400, 0),
  -- 14 basic 2400 (concept 1), holding a module
  (14, 1, NULL, 695, 0, 0, 0, 650, 2030, 400, 1),
  (14, 2, 1, 101, 0, 0, 0, 25, 2000, 30, 0),
  (14, 3, 1, 101, 625, 0, 0, 25, 2000, 30, 0),
  (14, 4, 1, 102, 25, 800, 0, 600, 20, 400, 0),
  (14, 5, 1, 102, 25, 1400, 0, 600, 20, 400, 0),
  (14, 6, NULL, 112, 700, 1750, 0, 1200, 30, 30, 0),
  (14, 7, NULL, 669, 0, 2000, 0, 2400, 30, 30, 0),
  -- 15 office 3000 (concept 1)
  (15, 1, NULL, 669, 0, 2200, 0, 3000, 30, 30, 0),
  (15, 2, NULL, 101, 0, 200, 0, 25, 2000, 30, 0),
  (15, 3, NULL, 101, 1487, 200, 0, 25, 2000, 30, 0),
  (15, 4, NULL, 101, 2975, 200, 0, 25, 2000, 30, 0),
  (15, 5, NULL, 105, 25, 600, 0, 1200, 20, 300, 0),
  (15, 6, NULL, 105, 25, 1000, 0, 1200, 20, 300, 0),
  (15, 7, NULL, 105, 1512, 600, 0, 1200, 20, 300, 0),
  (15, 8, NULL, 109, 1512, 1200, 0, 600, 150, 100, 0),
  -- 16 bedroom 2400 (concept 4, interior model 1)
  (16, 1, NULL, 669, 0, 2200, 0, 2400, 30, 30, 0),
  (16, 2, NULL, 101, 0, 200, 0, 25, 2000, 30, 0),
  (16, 3, NULL, 101, 1187, 200, 0, 25, 2000, 30, 0),
  (16, 4, NULL, 101, 2375, 200, 0, 25, 2000, 30, 0),
  (16, 5, NULL, 102, 25, 1900, 0, 1162, 20, 400, 0),
  (16, 6, NULL, 112, 1212, 1750, 0, 1162, 30, 30, 0),
  (16, 7, NULL, 110, 25, 600, 0, 800, 200, 400, 0),
  -- 17 bedroom 3000 (concept 4, interior model 2)
  (17, 1, NULL, 669, 0, 2200, 0, 3000, 30, 30, 0),
  (17, 2, NULL, 101, 0, 200, 0, 25, 2000, 30, 0),
  (17, 3, NULL, 101, 1000, 200, 0, 25, 2000, 30, 0),
  (17, 4, NULL, 101, 2000, 200, 0, 25, 2000, 30, 0),
  (17, 5, NULL, 101, 2975, 200, 0, 25, 2000, 30, 0),
  (17, 6, NULL, 102, 25, 1900, 0, 975, 20, 400, 0),
  (17, 7, NULL, 112, 1025, 1750, 0, 975, 30, 30, 0),
  (17, 8, NULL, 103, 2025, 600, 0, 950, 200, 400, 0),
  -- 18 children's room 2400 (concept 4, interior model 1)
  (18, 1, NULL, 669, 0, 1600, 0, 2400, 30, 30, 0),
  (18, 2, NULL, 101, 0, 100, 0, 25, 1500, 30, 0),
  (18, 3, NULL, 101, 1187, 100, 0, 25, 1500, 30, 0),
  (18, 4, NULL, 101, 2375, 100, 0, 25, 1500, 30, 0),
  (18, 5, NULL, 112, 25, 1100, 0, 1162, 30, 30, 0),
  (18, 6, NULL, 110, 1212, 400, 0, 800, 200, 400, 0),
  (18, 7, NULL, 110, 1212, 700, 0, 800, 200, 400, 0),
  -- 20 bedroom 2400 (concept 4, interior model 4)
  (20, 1, NULL, 669, 0, 2200, 0, 2400, 30, 30, 0),
  (20, 2, NULL, 101, 0, 200, 0, 25, 2000, 30, 0),
  (20, 3, NULL, 101, 1187, 200, 0, 25, 2000, 30, 0),
  (20, 4, NULL, 101, 2375, 200, 0, 25, 2000, 30, 0),
  (20, 5, NULL, 102, 25, 1900, 0, 1162, 20, 400, 0),
  (20, 6, NULL, 102, 25, 1500, 0, 1162, 20, 400, 0),
  (20, 7, NULL, 112, 1212, 1750, 0, 1162, 30, 30, 0),
  (20, 8, NULL, 103, 25, 600, 0, 1000, 200, 400, 0),
  -- 21 hall 2400 (concept 0: never a solution)
  (21, 1, NULL, 669, 0, 2200, 0, 2400, 30, 30, 0),
  (21, 2, NULL, 101, 0, 200, 0, 25, 2000, 30, 0),
  (21, 3, NULL, 101, 2375, 200, 0, 25, 2000, 30, 0),
  (21, 4, NULL, 106, 25, 0, 0, 800, 150, 300, 0),
  (21, 5, NULL, 715, 0, 1900, 0, 2400, 20, 400, 0);

INSERT INTO module_items (id, module_id, parent_id, item_id, mat_id, drawing_id, mesh_id, mod_type,
                          name, description, x, y, z, sx, sy, sz)
SELECT m.module_id * 100 + m.n, m.module_id,
       CASE WHEN m.parent IS NULL THEN NULL ELSE m.module_id * 100 + m.parent END,
       m.item_id, 2, coalesce(i.drawing_id, -1), -1, m.mod_type,
       CASE WHEN m.mod_type = 1 THEN mo.name ELSE coalesce(d.description, i.name) END,
       CASE WHEN m.mod_type = 1 THEN mo.description ELSE '' END,
       m.x, m.y, m.z, m.sx, m.sy, m.sz
FROM demo_mitems m
JOIN items i ON i.id = m.item_id
LEFT JOIN item_desc d ON d.item_id = m.item_id AND d.lang_id = 1
LEFT JOIN modules mo ON mo.id = 1
ORDER BY m.module_id, m.n;

DROP TABLE demo_mitems;
