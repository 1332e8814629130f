-- Sliding and folding doors: door styles (item 699, folding 813), profiles (701), fillings (700) and
-- the door articles (814) that combine them. A door article is a package: one style, at most one
-- profile and its fillings in package order 1..n.
--
-- Styles: 3252 free widths only, 3253 free and fixed widths (700 and 900), 3254 fixed widths only
-- (800 and 1000); 3253 and 3254 have separate fillings (property 100). Door articles 500-1600 x
-- 1800-2700 mm (fixed ones of one width), 1, 2 or 4 fillings for 3252, 1, 3 or 4 for 3253, 1, 2 or 3
-- for 3254, each with uniform and alternating filling sequences in both filling types, so the door
-- chooser finds a style for every choice it offers.

INSERT INTO items (id, name, drawing_id, [insert], preview_id, preview_image, cursor_add_axis,
                   variable_z_depth, gravity, allow_fill, lock_materials, allow_auto_space,
                   allow_free_length, ignore_filter, save_with_module, mod_opt_side, need_wall,
                   allow_join, select_on_insert) VALUES
  (699, 'door_style',    -1, 0, -1, '', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0),
  (700, 'filling',       -1, 0, -1, '', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0),
  (701, 'profile',       -1, 0, -1, '', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0),
  (813, 'folding_style', -1, 0, -1, '', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0),
  (814, 'door',          -1, 0, -1, '', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);

INSERT INTO item_desc (item_id, lang_id, description)
SELECT i.id, l.id, i.text
FROM (SELECT 699 AS id, 'Door style' AS text UNION ALL SELECT 700, 'Filling' UNION ALL SELECT 701, 'Profile'
      UNION ALL SELECT 813, 'Folding door style' UNION ALL SELECT 814, 'Door') i
CROSS JOIN languages l;

-- Styles, profiles, fillings ------------------------------------------------------------------------

CREATE TEMP TABLE demo_parts (
  id INTEGER PRIMARY KEY, item_id INTEGER, text TEXT, material INTEGER, picture TEXT, preview TEXT,
  horiz TEXT, price REAL
);

INSERT INTO demo_parts VALUES
  (3252, 699, 'Vestra',           NULL, 'style_vestra.jpg', NULL, NULL, 0),
  (3253, 699, 'Lomira',           NULL, 'style_lomira.jpg', NULL, NULL, 0),
  (3254, 699, 'Solva',            NULL, 'style_solva.jpg',  NULL, NULL, 0),
  (3260, 813, 'Folding door Fjord', NULL, 'style_fjord.jpg', NULL, NULL, 0),
  (3300, 701, 'Profile silver',   21, 'profile_silver.jpg', 'profile_silver_preview.jpg', 'profile_silver_horiz.jpg', 0),
  (3301, 701, 'Profile white',    22, 'profile_white.jpg',  'profile_white_preview.jpg',  'profile_white_horiz.jpg',  10),
  (3302, 701, 'Profile black',    23, 'profile_black.jpg',  'profile_black_preview.jpg',  'profile_black_horiz.jpg',  25),
  (3310, 700, 'Mirror',           11, 'fill_mirror.jpg',      'fill_mirror_preview.jpg',      NULL, 30),
  (3311, 700, 'Grey mirror',      12, 'fill_grey_mirror.jpg', 'fill_grey_mirror_preview.jpg', NULL, 35),
  (3312, 700, 'Frosted glass',    13, 'fill_frosted.jpg',     'fill_frosted_preview.jpg',     NULL, 40),
  (3313, 700, 'Oak veneer',       14, 'fill_oak.jpg',         'fill_oak_preview.jpg',         NULL, 45),
  (3314, 700, 'White lacquer',    15, 'fill_white.jpg',       'fill_white_preview.jpg',       NULL, 35);

-- Profiles have a size rule whose width is the vertical profile's width.
INSERT INTO dimensions (id, x_min, y_min, z_min, x_max, y_max, z_max)
SELECT id, 0, 0, 0, 35, 2700, 20 FROM demo_parts WHERE item_id = 701;

INSERT INTO articles (id, article_id, item_id, dim_id, guid)
SELECT id, 'SD' || id, item_id, CASE WHEN item_id = 701 THEN id ELSE NULL END,
       printf('0000000A-0000-4000-8000-%012d', id)
FROM demo_parts ORDER BY id;

INSERT INTO art_desc (article_id, language_id, description)
SELECT p.id, l.id, p.text FROM demo_parts p CROSS JOIN languages l;

INSERT INTO art_mat (article_id, material_id)
SELECT id, material FROM demo_parts WHERE material IS NOT NULL ORDER BY id;

INSERT INTO ap_values (article_id, ap_id, sval, fval)
SELECT id, 1, picture, NULL FROM demo_parts
UNION ALL SELECT id, 5, preview, NULL FROM demo_parts WHERE preview IS NOT NULL
UNION ALL SELECT id, 11, horiz, NULL FROM demo_parts WHERE horiz IS NOT NULL;

-- Profile heights: divider 20, top 40, bottom 60, roof 30 mm.
INSERT INTO ap_values (article_id, ap_id, sval, fval)
SELECT p.id, h.ap_id, NULL, h.fval
FROM demo_parts p
CROSS JOIN (SELECT 6 AS ap_id, 20 AS fval UNION ALL SELECT 7, 40 UNION ALL SELECT 8, 60 UNION ALL SELECT 9, 30) h
WHERE p.item_id = 701;

-- Door overlap of the styles (2 default, 3 smallest, 4 largest), and separate fillings (100).
INSERT INTO ap_values (article_id, ap_id, sval, fval) VALUES
  (3252, 2, NULL, 50), (3252, 3, NULL, 30), (3252, 4, NULL, 80),
  (3253, 2, NULL, 50), (3253, 3, NULL, 20), (3253, 4, NULL, 100),
  (3254, 2, NULL, 40), (3254, 3, NULL, 20), (3254, 4, NULL, 60),
  (3260, 2, NULL, 0),  (3260, 3, NULL, 0),  (3260, 4, NULL, 0),
  (3253, 100, NULL, 1), (3254, 100, NULL, 1);

INSERT INTO pc_rows (pc_id, guid)
SELECT pc.pc_id, a.guid FROM articles a CROSS JOIN (SELECT 1 AS pc_id UNION ALL SELECT 4) pc
WHERE a.id IN (SELECT id FROM demo_parts);

-- Sliding door articles --------------------------------------------------------------------------------
-- The door kinds of a style: profile, width rule (free: 0, else the fixed width) and filling counts.

CREATE TEMP TABLE demo_door_kinds (style INTEGER, profile INTEGER, width INTEGER, fillings INTEGER);
INSERT INTO demo_door_kinds
SELECT s.style, s.profile, s.width, s.fillings FROM (
            SELECT 3252 AS style, 3300 AS profile, 0 AS width, 1 AS fillings
  UNION ALL SELECT 3252, 3300, 0, 2 UNION ALL SELECT 3252, 3300, 0, 4
  UNION ALL SELECT 3252, 3301, 0, 1 UNION ALL SELECT 3252, 3301, 0, 2 UNION ALL SELECT 3252, 3301, 0, 4
  UNION ALL SELECT 3253, 3300, 0, 1 UNION ALL SELECT 3253, 3300, 0, 3 UNION ALL SELECT 3253, 3300, 0, 4
  UNION ALL SELECT 3253, 3302, 0, 1 UNION ALL SELECT 3253, 3302, 0, 3 UNION ALL SELECT 3253, 3302, 0, 4) s
UNION ALL
SELECT 3253, k.profile, w.width, k.fillings
FROM (SELECT 3300 AS profile, 1 AS fillings UNION ALL SELECT 3300, 3 UNION ALL SELECT 3300, 4
      UNION ALL SELECT 3302, 1 UNION ALL SELECT 3302, 3 UNION ALL SELECT 3302, 4) k
CROSS JOIN (SELECT 700 AS width UNION ALL SELECT 900) w
UNION ALL
SELECT 3254, k.profile, w.width, k.fillings
FROM (SELECT 3301 AS profile, 1 AS fillings UNION ALL SELECT 3301, 2 UNION ALL SELECT 3301, 3
      UNION ALL SELECT 3302, 1 UNION ALL SELECT 3302, 2 UNION ALL SELECT 3302, 3) k
CROSS JOIN (SELECT 800 AS width UNION ALL SELECT 1000) w;

-- Filling sequences: 1-5 one filling throughout; 6 mirror and oak alternating, 7 oak and mirror
-- alternating (doors of more than one filling only). Sequences sharing their first fillings make
-- the branches of the fillings picker.
CREATE TEMP TABLE demo_seqs (seq INTEGER, fillings INTEGER, pos INTEGER, filling INTEGER);
WITH RECURSIVE n(fillings) AS (SELECT 1 UNION ALL SELECT fillings + 1 FROM n WHERE fillings < 4),
     p(pos) AS (SELECT 1 UNION ALL SELECT pos + 1 FROM p WHERE pos < 4),
     f(seq, filling) AS (VALUES (1, 3310), (2, 3311), (3, 3312), (4, 3313), (5, 3314))
INSERT INTO demo_seqs
SELECT f.seq, n.fillings, p.pos, f.filling FROM f, n, p WHERE p.pos <= n.fillings
UNION ALL
SELECT 6, n.fillings, p.pos, CASE WHEN p.pos % 2 = 1 THEN 3310 ELSE 3313 END FROM n, p
  WHERE n.fillings > 1 AND p.pos <= n.fillings
UNION ALL
SELECT 7, n.fillings, p.pos, CASE WHEN p.pos % 2 = 1 THEN 3313 ELSE 3310 END FROM n, p
  WHERE n.fillings > 1 AND p.pos <= n.fillings;

CREATE TEMP TABLE demo_doors (
  id INTEGER PRIMARY KEY, style INTEGER, profile INTEGER, width INTEGER, fillings INTEGER, seq INTEGER
);
INSERT INTO demo_doors (id, style, profile, width, fillings, seq)
SELECT 3999 + row_number() OVER (ORDER BY k.style, k.width, k.profile, k.fillings, s.seq),
       k.style, k.profile, k.width, k.fillings, s.seq
FROM demo_door_kinds k
JOIN (SELECT DISTINCT seq, fillings FROM demo_seqs) s ON s.fillings = k.fillings;

-- One door of 3252 without a profile (two white fillings); it is not the style's first door.
INSERT INTO demo_doors (id, style, profile, width, fillings, seq)
SELECT max(id) + 1, 3252, NULL, 0, 2, 5 FROM demo_doors;

INSERT INTO dimensions (id, x_min, y_min, z_min, x_max, y_max, z_max)
SELECT id, CASE WHEN width = 0 THEN 500 ELSE width END, 1800, 0,
       CASE WHEN width = 0 THEN 1600 ELSE width END, 2700, 40
FROM demo_doors ORDER BY id;

INSERT INTO articles (id, article_id, item_id, dim_id, guid)
SELECT id, 'SD' || id, 814, id, printf('0000000A-0000-4000-8000-%012d', id) FROM demo_doors ORDER BY id;

INSERT INTO art_hier (art_id, parent_art_id, package_id, quantity, package_order)
SELECT style, id, 1, 1, 0 FROM demo_doors
UNION ALL SELECT profile, id, 1, 1, 0 FROM demo_doors WHERE profile IS NOT NULL
UNION ALL SELECT s.filling, d.id, 1, 1, s.pos FROM demo_doors d
  JOIN demo_seqs s ON s.seq = d.seq AND s.fillings = d.fillings;

INSERT INTO art_desc (article_id, language_id, description)
SELECT d.id, l.id,
       st.text || ', ' || coalesce(pr.text, 'no profile') || ', ' || d.fillings ||
       CASE WHEN d.fillings = 1 THEN ' filling' ELSE ' fillings' END ||
       CASE WHEN d.width > 0 THEN ', ' || d.width || ' mm' ELSE '' END
FROM demo_doors d JOIN demo_parts st ON st.id = d.style LEFT JOIN demo_parts pr ON pr.id = d.profile
CROSS JOIN languages l;

-- The door picture (in img/Fillings/) shows the style and the filling sequence.
INSERT INTO ap_values (article_id, ap_id, sval, fval)
SELECT id, 1, printf('door_%d_%d_%d.jpg', style, fillings, seq), NULL FROM demo_doors;

-- Price: a base by the number of fillings, the fillings, the profile; fixed widths cost less.
INSERT INTO prices (region_id, article_id, price, type_id)
SELECT 1, d.id,
       250 + 40 * d.fillings + coalesce(pr.price, 0)
       + (SELECT sum(f.price) FROM demo_seqs s JOIN demo_parts f ON f.id = s.filling
          WHERE s.seq = d.seq AND s.fillings = d.fillings)
       - CASE WHEN d.width > 0 THEN 20 ELSE 0 END,
       0
FROM demo_doors d LEFT JOIN demo_parts pr ON pr.id = d.profile
ORDER BY d.id;

INSERT INTO pc_rows (pc_id, guid)
SELECT pc.pc_id, a.guid FROM articles a CROSS JOIN (SELECT 1 AS pc_id UNION ALL SELECT 4) pc
WHERE a.id IN (SELECT id FROM demo_doors);

-- Folding doors -------------------------------------------------------------------------------------------
-- Door articles (item 814) of style 3260 in two materials, 300-600 x 1800-2600 mm.

INSERT INTO dimensions (id, x_min, y_min, z_min, x_max, y_max, z_max) VALUES
  (4400, 300, 1800, 0, 600, 2600, 40), (4401, 300, 1800, 0, 600, 2600, 40);

INSERT INTO articles (id, article_id, item_id, dim_id, guid) VALUES
  (4400, 'SF4400', 814, 4400, '0000000A-0000-4000-8000-000000004400'),
  (4401, 'SF4401', 814, 4401, '0000000A-0000-4000-8000-000000004401');

INSERT INTO art_hier (art_id, parent_art_id, package_id, quantity, package_order) VALUES
  (3260, 4400, 1, 1, 0), (3260, 4401, 1, 1, 0);

INSERT INTO art_mat (article_id, material_id) VALUES (4400, 41), (4401, 42);

INSERT INTO ap_values (article_id, ap_id, sval, fval) VALUES
  (4400, 1, 'folding_white.jpg', NULL), (4401, 1, 'folding_oak.jpg', NULL);

INSERT INTO art_desc (article_id, language_id, description)
SELECT a.id, l.id, a.text
FROM (SELECT 4400 AS id, 'Folding door Fjord, white' AS text UNION ALL SELECT 4401, 'Folding door Fjord, oak') a
CROSS JOIN languages l;

INSERT INTO prices (region_id, article_id, price, type_id) VALUES (1, 4400, 189, 0), (1, 4401, 229, 0);

INSERT INTO pc_rows (pc_id, guid)
SELECT pc.pc_id, a.guid FROM articles a CROSS JOIN (SELECT 1 AS pc_id UNION ALL SELECT 4) pc
WHERE a.id IN (4400, 4401);

-- Price tables of the door parts in region 1: fillings by count, the first free-width door of
-- styles 3252 and 3253 by width band, the profiles.
INSERT INTO price_door_filling (Filling_ID, Region_id, Count, Price) VALUES
  (3310, 1, 1, 30), (3310, 1, 2, 55), (3310, 1, 4, 100),
  (3313, 1, 1, 45), (3313, 1, 3, 120);

INSERT INTO Price_Door_Width (Door_ID, Region_id, MinWidth, MaxWidth, Price)
SELECT d.id, 1, b.min_width, b.max_width, b.price
FROM (SELECT min(id) AS id FROM demo_doors WHERE width = 0 AND style IN (3252, 3253) GROUP BY style) d
CROSS JOIN (SELECT 500 AS min_width, 1000 AS max_width, 320 AS price
            UNION ALL SELECT 1001, 1600, 380) b
ORDER BY d.id, b.min_width;

INSERT INTO Price_profile (Profile_ID, Region_id, Price) VALUES (3300, 1, 40), (3301, 1, 45), (3302, 1, 55);

DROP TABLE demo_doors;
DROP TABLE demo_seqs;
DROP TABLE demo_door_kinds;
DROP TABLE demo_parts;
