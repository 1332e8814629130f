-- A small catalogue for the print-out: concept 1, region 1, languages 1 and 2 (from the schema).
-- Language 1 has no texts for the print keys, so each key prints itself, except the currency and the
-- date pattern.
--
-- Articles: door style 3253 "Lomira door style" (item 699; 3254 has no price, so it is not loaded),
-- door 4001 (814), side panel 5000 (815) in material 31, shelf 1000 (item 10), accessory 6000 (item 20).
-- Materials: 31 White melamine; 34 an empty colour text and lacquer; 35 a colour with a text in
-- language 2 only; 36 a material type with a text in language 2 only.

INSERT INTO controls (id, name) VALUES (1, 'GENERIC_CURRENCY_ACR'), (2, 'GENERIC_DATE_FORMAT');
INSERT INTO control_texts (control_id, language_id, text) VALUES (1, 1, 'CUR'), (2, 1, 'yyyy-mm-dd');

CREATE TEMP TABLE fx (
  id INTEGER PRIMARY KEY, item_id INTEGER, material INTEGER, price REAL, text TEXT
);

INSERT INTO fx VALUES
  (3253, 699, NULL, 1, 'Lomira door style'),
  (3254, 699, NULL, 0, 'Unpriced style'),
  (4001, 814, NULL, 1000, 'Door one'),
  (5000, 815, 31, 200, 'Side panel white'),
  (1000, 10, 1, 10, 'Shelf'),
  (6000, 20, NULL, 5, 'Hook');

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

INSERT INTO art_desc (article_id, language_id, description) SELECT id, l, text FROM fx, (SELECT 1 AS l UNION ALL SELECT 2);
INSERT INTO prices (region_id, article_id, price, type_id) SELECT 1, id, price, 0 FROM fx;
INSERT INTO pc_rows (pc_id, guid) SELECT 1, 'G' || id FROM fx;
INSERT INTO art_mat (article_id, material_id) SELECT id, material FROM fx WHERE material IS NOT NULL ORDER BY id;

DROP TABLE fx;

INSERT INTO colors (id) VALUES (1), (8), (9);
INSERT INTO color_desc (color_id, lang_id, description) VALUES
  (1, 1, 'White'), (8, 1, ''), (9, 2, 'Weinrot'), (1, 2, 'Weiss');
INSERT INTO mat_types (id) VALUES (1), (5), (6);
INSERT INTO mat_type_desc (mat_type_id, lang_id, description) VALUES
  (1, 1, 'melamine'), (5, 1, 'lacquer'), (6, 2, 'Aluminium'), (1, 2, 'Melamin');
INSERT INTO materials (id, group_id, color_id, mat_type_id) VALUES
  (1, 1, 1, 1), (31, 5, 1, 1), (34, 5, 8, 5), (35, 5, 9, 1), (36, 5, 1, 6);

-- Language 2 has rebate labels, each naming the percent twice.
INSERT INTO controls (id, name) VALUES (3, 'PRINT_DT_REB'), (4, 'PRINT_SIDEBARS_REB'), (5, 'PRINT_FURNISHING_REB');
INSERT INTO control_texts (control_id, language_id, text) VALUES
  (1, 2, 'CUR'), (2, 2, 'yyyy-mm-dd'), (3, 2, 'Rebate %RE% % (%RE%)'), (4, 2, 'Panels -%RE%%'),
  (5, 2, 'Interior -%RE%%');
