-- A small catalogue for the loader: concept 1, region 1, language 1.

INSERT INTO pc_rows (pc_id, guid) VALUES
    (1, 'A100'), (1, 'A101'), (1, 'A102'), (1, 'A103'), (1, 'A104'), (1, 'A105'), (1, 'A106'),
    (1, 'A300'), (1, 'A301'), (1, 'A302'), (1, 'A400'), (1, 'A500'), (1, 'A501'), (1, 'ANULL'),
    (1, 'UCG3'), (1, 'UC12'), (1, 'UC15'),
    (2, 'A900'), (2, 'UCG9');

-- Items: 10 shelf, 11 basket, 12 feet, 20 package, 814 door, 815 side panel; one item without id.
INSERT INTO items (id, name, drawing_id, [insert], preview_id, preview_image, cursor_add_axis,
                   variable_z_depth, gravity, allow_fill, lock_materials, allow_auto_space,
                   allow_free_length, ignore_filter, save_with_module, mod_opt_side, need_wall,
                   allow_join, select_on_insert) VALUES
    (10, 'shelf', 3, 1, 7, 'shelf.jpg', -2, 1, 1, 1, 0, 1, 1, 1, 1, 1, 2, 1, 1),
    (11, 'basket', 20, 1, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
    (12, 'feet', 4, 0, -1, '', 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0),
    (20, 'package', -1, 0, -1, '', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0),
    (814, 'door', -1, 0, -1, '', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0),
    (815, 'side panel', -1, 0, -1, '', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0),
    (NULL, 'no id', -1, 0, -1, '', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);

INSERT INTO dimensions (id, x_min, y_min, z_min, x_max, y_max, z_max) VALUES
    (1, 300, 20, 400, 1200, 25, 600),
    (2, NULL, NULL, NULL, 900, NULL, NULL);

-- Articles, listed out of id order. 101 and 104 have no price of their own; 102 is priced only 0
-- or NULL and its parent 301 at 0; 105 is a child only of the door article 400.
INSERT INTO articles (id, article_id, item_id, dim_id, guid) VALUES
    (103, 'S-103', 10, 2, 'A103'),
    (101, 'S-101', 10, 99, 'A101'),
    (100, 'S-100', 10, 1, 'A100'),
    (102, 'S-102', 10, 1, 'A102'),
    (104, NULL, 10, NULL, 'A104'),
    (105, 'F-105', 11, NULL, 'A105'),
    (106, 'N-106', 11, NULL, 'A106'),
    (302, 'P-302', 20, NULL, 'A302'),
    (300, 'P-300', 20, NULL, 'A300'),
    (301, 'P-301', 20, NULL, 'A301'),
    (400, 'D-400', 814, NULL, 'A400'),
    (500, 'SP-500', 815, NULL, 'A500'),
    (501, 'SP-501', 815, NULL, 'A501'),
    (900, 'X-900', 10, NULL, 'A900');

INSERT INTO prices (region_id, article_id, price, type_id) VALUES
    (1, 100, 12.5, 1),
    (1, 102, 0, 0),
    (1, 102, NULL, 0),
    (1, 103, 30, 0),
    (1, 103, 35, 2),
    (1, 106, -5, 0),
    (1, 300, 80, 0),
    (1, 301, 0, 0),
    (1, 302, 0, 0),
    (1, 400, 500, 0),
    (1, 500, 60, 0),
    (1, 501, 70, 0),
    (1, NULL, 9, 0),
    (2, 900, 10, 0),
    (2, 101, 10, 0);

INSERT INTO ap_values (article_id, ap_id, sval, fval) VALUES
    (100, 1, 'a100.jpg', NULL), (100, 1, 'b100.jpg', NULL), (100, 5, 'p100.jpg', NULL),
    (100, 11, 'h100.jpg', NULL), (100, 6, NULL, 12), (100, 7, NULL, 13), (100, 8, NULL, 14),
    (100, 9, NULL, 15), (100, 9, NULL, 11),
    (500, 1, 'panel500.jpg', NULL);

INSERT INTO art_desc (article_id, language_id, description) VALUES
    (100, 1, 'Shelf 600'), (100, 2, 'Hylde 600'), (103, 1, NULL);

-- Packages: 300 holds 101 twice and 104; 302 (priced 0) holds 104 too, and comes first (the join
-- reads the parents in the order of the articles above); the door 400 holds 105.
INSERT INTO art_hier (art_id, parent_art_id, package_id, quantity, package_order) VALUES
    (104, 302, 2, 1, NULL),
    (101, 300, 1, 2, NULL),
    (104, 300, 1, 1, NULL),
    (102, 301, 3, 1, NULL),
    (105, 400, 1, 1, 1);

INSERT INTO colors (id) VALUES (1), (2);
INSERT INTO color_desc (color_id, lang_id, description) VALUES (1, 1, 'White'), (2, 2, 'Hvid');
INSERT INTO mat_types (id) VALUES (1), (2);
INSERT INTO mat_type_desc (mat_type_id, lang_id, description) VALUES (1, 1, 'Wood'), (2, 2, 'Glas');

-- Material 3 has both texts, 4 no colour text, 5 no type text, 6 no group.
INSERT INTO materials (id, group_id, color_id, mat_type_id) VALUES
    (1, 7, 1, 1), (2, 7, 1, 1), (3, 5, 1, 1), (4, 5, 2, 1), (5, 5, 1, 2), (6, NULL, 1, 1);
INSERT INTO material_groups (id, guid) VALUES (7, 'MG7'), (5, 'MG5');

INSERT INTO art_mat (article_id, material_id) VALUES
    (100, 2), (100, 1), (100, 99), (999, 1),
    (500, 3), (500, 4), (501, 5);

INSERT INTO color_themes (id, name, guid, sort_order) VALUES (1, 'White', 'CT1', 1);
INSERT INTO ct_colors (id, ct_id, mat_id) VALUES (1, 1, 1), (2, 9, 2), (3, 1, 2);

INSERT INTO spc_relations (id, cat_parent_id, cat_child_id) VALUES (1, 2, 5), (2, 3, 5);

-- Snap groups: only 1 survives (categories 0, -1 and NULL, and an item that is not loaded).
INSERT INTO sp_groups (id, item_id, type, dim_id, is_back, cat_id) VALUES
    (1, 10, 1, NULL, 1, 5), (2, 10, 1, 1, 0, 0), (3, 10, 1, 1, 0, -1), (4, 10, 1, 1, 0, NULL),
    (5, 999, 1, 1, 0, 5);
INSERT INTO snap_points (id, x, y, z, type, spg_id, ignore_axis, y_origin) VALUES
    (1, 0, 10, 0, 1, 1, 2, 1), (2, 32, 0, 0, 2, 1, NULL, NULL),
    (3, 0, 0, 0, 1, 2, 0, 0), (4, 0, 0, 0, 1, 4, 0, 0), (5, 0, 0, 0, 1, 5, 0, 0);

INSERT INTO item_ia_groups (id, item_id) VALUES (1, 10);
INSERT INTO item_insert_actions (id, iiag_id, ia_id, fval1, fval2, fval3, flag1) VALUES
    (1, 1, 1, 0.5, 2, 3, 1), (2, 7, 5, 1, 1, 1, 0);

-- Links of the shelf: feet (two action-1 rows, no action 4) and a basket (actions 3 and 4).
INSERT INTO il_groups (id, item_id, prop_from) VALUES (1, 10, NULL), (2, 999, 1);
INSERT INTO item_links (id, ilg_id, item_id, bc_id, bind_id) VALUES
    (5, 1, 12, NULL, NULL), (6, 1, 11, 3, 6), (7, 2, 12, NULL, NULL);
INSERT INTO il_insert_actions (il_id, ia_id, fval1, fval2, fval3, fval4) VALUES
    (5, 1, 10, 1, NULL, 3), (5, 1, 5, 2, NULL, 4),
    (6, 3, 3, NULL, NULL, NULL), (6, 4, 7, 2, 1.5, NULL), (6, 2, 32, 0, NULL, NULL);

INSERT INTO rs_values (region, setting, ivalue, svalue) VALUES (1, 1, 1, NULL), (2, 1, 5, 'other');

INSERT INTO uc_groups (id, name, guid) VALUES (3, 'door kinds', 'UCG3'), (9, 'other concept', 'UCG9');
INSERT INTO user_choices (id, name, ucg_id, guid) VALUES
    (12, 'sliding', 3, 'UC12'), (15, 'none', 3, 'UC15');
INSERT INTO translations (lang_id, guid, text) VALUES (1, 'UC12', 'Sliding door'), (1, 'UC15', '');
INSERT INTO uc_values (uc_id, uc_property_id, fval) VALUES (12, 1, 600), (12, 2, 9);
INSERT INTO articles (id, article_id, item_id, dim_id, guid) VALUES (NULL, 'no id', 10, NULL, 'ANULL');
INSERT INTO uc_rows (id, uc_id, guid) VALUES (1, 12, 'A100'), (2, 12, 'A104'), (3, 12, 'ANULL'), (4, 77, 'A100');

INSERT INTO walls (id, image, guid) VALUES (1, 'wall1.jpg', 'W1'), (2, NULL, NULL);
INSERT INTO floors (id, image, image_preview, guid) VALUES (1, 'floor1.jpg', 'floor1p.jpg', NULL);
