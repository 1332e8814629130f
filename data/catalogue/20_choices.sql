-- Materials, colour themes, user choices (interior models, wall types, door kinds), region settings,
-- walls and floors.
--
-- Demo GUIDs are made from a kind code (first block) and the row's id (last block, decimal digits),
-- all in upper case: 0000000A articles, 00000016 item groups, 0000000F material groups, 000000C1
-- user-choice groups, 000000C2 user choices, 000000C7 colour themes, 000000E1 module groups,
-- 000000E2 and 000000E3 module names and descriptions.

-- Colours and material types, with their texts in every language ----------------------------------

-- Colour 8 has an empty text: its material is named by its material type alone.
WITH c(id, text) AS (VALUES
  (1, 'White'), (2, 'Oak'), (3, 'Anthracite'), (4, 'Silver'), (5, 'Grey'), (6, 'Frosted'), (7, 'Black'),
  (8, ''))
INSERT INTO colors (id) SELECT id FROM c;

WITH c(id, text) AS (VALUES
  (1, 'White'), (2, 'Oak'), (3, 'Anthracite'), (4, 'Silver'), (5, 'Grey'), (6, 'Frosted'), (7, 'Black'),
  (8, ''))
INSERT INTO color_desc (color_id, lang_id, description)
SELECT c.id, l.id, c.text FROM c CROSS JOIN languages l;

WITH t(id, text) AS (VALUES
  (1, 'melamine'), (2, 'mirror'), (3, 'glass'), (4, 'veneer'), (5, 'lacquer'), (6, 'aluminium'),
  (7, 'laminate'))
INSERT INTO mat_types (id) SELECT id FROM t;

WITH t(id, text) AS (VALUES
  (1, 'melamine'), (2, 'mirror'), (3, 'glass'), (4, 'veneer'), (5, 'lacquer'), (6, 'aluminium'),
  (7, 'laminate'))
INSERT INTO mat_type_desc (mat_type_id, lang_id, description)
SELECT t.id, l.id, t.text FROM t CROSS JOIN languages l;

-- Material groups: 1 interior, 2 mirror and glass, 3 wood and lacquer (the two filling types of the
-- door chooser), 4 aluminium and 7 black (profile groups; 4 is also the light colours), 5 side
-- panels, 6 folding doors, 8 wood side panels (the oak panel, so that the side panels of one group
-- are not all adjacent). The caption of a group is the translation of its GUID.

WITH g(id, text) AS (VALUES
  (1, 'Interior'), (2, 'Mirror and glass'), (3, 'Wood and lacquer'), (4, 'Aluminium'),
  (5, 'Side panels'), (6, 'Folding doors'), (7, 'Black'), (8, 'Wood side panels'))
INSERT INTO material_groups (id, guid)
SELECT id, printf('0000000F-0000-4000-8000-%012d', id) FROM g;

WITH g(id, text) AS (VALUES
  (1, 'Interior'), (2, 'Mirror and glass'), (3, 'Wood and lacquer'), (4, 'Aluminium'),
  (5, 'Side panels'), (6, 'Folding doors'), (7, 'Black'), (8, 'Wood side panels'))
INSERT INTO translations (lang_id, guid, text)
SELECT l.id, printf('0000000F-0000-4000-8000-%012d', g.id), g.text FROM g CROSS JOIN languages l;

-- materials (id, group, colour, type)
INSERT INTO materials (id, group_id, color_id, mat_type_id) VALUES
  (1, 1, 1, 1), (2, 1, 2, 1), (3, 1, 3, 1),                      -- interior white, oak, anthracite
  (11, 2, 4, 2), (12, 2, 5, 2), (13, 2, 6, 3),                   -- mirror, grey mirror, frosted glass
  (14, 3, 2, 4), (15, 3, 1, 5),                                  -- oak veneer, white lacquer
  (21, 4, 4, 6), (22, 4, 1, 6), (23, 7, 7, 6),                   -- profile and light colours
  (31, 5, 1, 1), (32, 8, 2, 1), (33, 5, 3, 1),                   -- side panels
  (41, 6, 1, 7), (42, 6, 2, 4),                                 -- folding doors
  (34, 5, 8, 5);                                                 -- side panel of uncoloured lacquer

-- Colour themes: 2 (oak) is the theme every new project starts with and colours every placeable
-- item; 3 (anthracite) cannot colour one item, and is not offered with the interior models.

WITH t(id, name, sort_order) AS (VALUES (1, 'White', 1), (2, 'Oak', 2), (3, 'Anthracite', 3))
INSERT INTO color_themes (id, name, guid, sort_order)
SELECT id, name, printf('000000C7-0000-4000-8000-%012d', id), sort_order FROM t;

INSERT INTO translations (lang_id, guid, text)
SELECT l.id, t.guid, t.name || ' interior' FROM color_themes t CROSS JOIN languages l;

INSERT INTO ct_colors (id, ct_id, mat_id) VALUES (1, 1, 1), (2, 2, 2), (3, 3, 3);

INSERT INTO pc_rows (pc_id, guid)
SELECT p.pc_id, t.guid FROM color_themes t CROSS JOIN (SELECT 1 AS pc_id UNION ALL SELECT 4) p;

-- User choices ----------------------------------------------------------------------------------------
-- Group 1 interior models (product concept 4 only), group 2 wall types, group 3 door kinds.

WITH g(id, name) AS (VALUES (1, 'Interior models'), (2, 'Wall types'), (3, 'Door kinds'))
INSERT INTO uc_groups (id, name, guid)
SELECT id, name, printf('000000C1-0000-4000-8000-%012d', id) FROM g;

WITH c(id, ucg_id, name) AS (VALUES
  (1, 1, 'Own design'), (2, 1, 'Compact 450'), (3, 1, 'Compact 500'), (4, 1, 'Comfort 550'),
  (5, 1, 'Comfort 600'),
  (6, 2, 'Plasterboard wall'), (7, 2, 'Concrete wall'),
  (12, 3, 'Sliding doors'), (14, 3, 'Folding doors'), (15, 3, 'No doors'))
INSERT INTO user_choices (id, name, ucg_id, guid)
SELECT id, name, ucg_id, printf('000000C2-0000-4000-8000-%012d', id) FROM c;

-- Depth of the interior models (property 1, mm); model 1 has none and is always offered.
INSERT INTO uc_values (uc_id, uc_property_id, fval) VALUES
  (1, 1, 0), (2, 1, 450), (3, 1, 500), (4, 1, 550), (5, 1, 600);

-- Texts: the wall types and the door kinds are translated; the interior models show their names.
INSERT INTO translations (lang_id, guid, text)
SELECT l.id, c.guid, c.name FROM user_choices c CROSS JOIN languages l WHERE c.ucg_id IN (2, 3);

INSERT INTO pc_rows (pc_id, guid)
SELECT 4, guid FROM uc_groups WHERE id = 1
UNION ALL SELECT p.pc_id, g.guid FROM uc_groups g CROSS JOIN (SELECT 1 AS pc_id UNION ALL SELECT 4) p
  WHERE g.id IN (2, 3)
UNION ALL SELECT 4, guid FROM user_choices WHERE ucg_id = 1
UNION ALL SELECT p.pc_id, c.guid FROM user_choices c CROSS JOIN (SELECT 1 AS pc_id UNION ALL SELECT 4) p
  WHERE c.ucg_id IN (2, 3);

-- The white and oak themes go with every interior model; anthracite with none.
INSERT INTO uc_rows (id, uc_id, guid)
SELECT 100 + 10 * t.id + c.id, c.id, t.guid
FROM color_themes t CROSS JOIN user_choices c
WHERE t.id IN (1, 2) AND c.ucg_id = 1;

-- Region settings: setting 1 = 1 offers the delivery-address choice on the order data.
INSERT INTO rs_values (region, setting, ivalue, svalue) VALUES (1, 1, 1, '');

-- Walls and floors of the door preview (pictures in img/Textures/).
INSERT INTO walls (id, image) VALUES
  (1, 'wall_white.jpg'), (2, 'wall_brick.jpg'), (3, 'wall_stripes.jpg');

INSERT INTO floors (id, image, image_preview) VALUES
  (1, 'floor_oak.jpg', 'floor_oak_preview.jpg'),
  (2, 'floor_tiles.jpg', 'floor_tiles_preview.jpg'),
  (3, 'floor_carpet.jpg', 'floor_carpet_preview.jpg');
