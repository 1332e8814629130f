-- Loose accessories (items 120-125, articles 6000-6019), listed and searched on the accessories tab:
-- one priced per metre of length, one priced 0.01 (found by the search, not listed), one whose text
-- holds "%" and "_". Like the furnishing articles they belong to both concepts, every door kind and
-- every interior model.

CREATE TEMP TABLE demo_items (id INTEGER PRIMARY KEY, name TEXT, text TEXT);
INSERT INTO demo_items VALUES
  (120, 'hangers', 'Hangers'), (121, 'trouser_hangers', 'Trouser hangers'),
  (122, 'boxes', 'Boxes and bags'), (123, 'care', 'Care products'), (124, 'led_strip', 'LED strip'),
  (125, 'samples', 'Samples');

INSERT INTO items (id, name, drawing_id, [insert], preview_id, preview_image, cursor_add_axis,
                   variable_z_depth, gravity, allow_fill, lock_materials, allow_auto_space,
                   allow_free_length, ignore_filter, save_with_module, mod_opt_side, need_wall,
                   allow_join, select_on_insert)
SELECT id, name, -1, 0, -1, '', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 FROM demo_items ORDER BY id;

INSERT INTO item_desc (item_id, lang_id, description)
SELECT i.id, l.id, i.text FROM demo_items i CROSS JOIN languages l;

CREATE TEMP TABLE demo_arts (id INTEGER PRIMARY KEY, item_id INTEGER, text TEXT, price REAL,
                             type_id INTEGER, x_max REAL);
INSERT INTO demo_arts VALUES
  (6000, 120, 'Wooden hanger, 5 pieces', 14.9, 0, 0),
  (6001, 120, 'Velvet hanger, 10 pieces', 19.9, 0, 0),
  (6002, 120, 'Children''s hanger, 5 pieces', 9.9, 0, 0),
  (6003, 120, 'Skirt hanger with clips', 6.5, 0, 0),
  (6004, 121, 'Trouser hanger, 4 pieces', 12.9, 0, 0),
  (6005, 121, 'Trouser hanger, sliding', 24.9, 0, 0),
  (6006, 122, 'Shoe box, 6 pieces', 17.5, 0, 0),
  (6007, 122, 'Storage box with lid', 11.9, 0, 0),
  (6008, 122, 'Garment bag, 2 pieces', 15.9, 0, 0),
  (6009, 122, 'Vacuum bag, 3 pieces', 13.5, 0, 0),
  (6010, 123, 'Cedar blocks 100% natural, set_of_4', 8.9, 0, 0),
  (6011, 123, 'Lavender sachets, 3 pieces', 6.9, 0, 0),
  (6012, 123, 'Shoe horn', 4.5, 0, 0),
  (6013, 123, 'Clothes brush', 9.5, 0, 0),
  (6014, 124, 'LED strip, per metre', 24.0, 1, 3000),
  (6015, 124, 'LED strip power supply', 29.0, 0, 0),
  (6016, 124, 'Motion sensor', 19.0, 0, 0),
  (6017, 125, 'Colour sample, oak', 0.01, 0, 0),
  (6018, 125, 'Colour sample set', 5.0, 0, 0),
  (6019, 122, 'Drawer dividers, 2 pieces', 16.9, 0, 0);

INSERT INTO dimensions (id, x_min, y_min, z_min, x_max, y_max, z_max)
SELECT id, 0, 0, 0, x_max, 0, 0 FROM demo_arts WHERE x_max > 0;

INSERT INTO articles (id, article_id, item_id, dim_id, guid)
SELECT id, 'SA' || id, item_id, CASE WHEN x_max > 0 THEN id ELSE NULL END,
       printf('0000000A-0000-4000-8000-%012d', id)
FROM demo_arts ORDER BY id;

INSERT INTO art_desc (article_id, language_id, description)
SELECT a.id, l.id, a.text FROM demo_arts a CROSS JOIN languages l;

INSERT INTO prices (region_id, article_id, price, type_id)
SELECT 1, id, price, type_id FROM demo_arts ORDER BY id;

INSERT INTO pc_rows (pc_id, guid)
SELECT pc.pc_id, a.guid FROM articles a CROSS JOIN (SELECT 1 AS pc_id UNION ALL SELECT 4) pc
WHERE a.id BETWEEN 6000 AND 6099;

INSERT INTO uc_rows (id, uc_id, guid)
SELECT 5000 + row_number() OVER (ORDER BY a.id, c.id), c.id, a.guid
FROM articles a CROSS JOIN user_choices c
WHERE a.id BETWEEN 6000 AND 6099 AND c.ucg_id IN (1, 3);

INSERT INTO article_translations (region_id, article_id, text) VALUES (1, 6010, 'sa-cedar-4');

DROP TABLE demo_arts;
DROP TABLE demo_items;
