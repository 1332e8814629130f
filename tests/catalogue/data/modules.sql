-- A module catalogue: language 1.
INSERT INTO module_groups (id, parent_id, name, type_id, image_preview, guid) VALUES
    (10, NULL, 'Modules', 1, NULL, 'MG10'),
    (11, 10, 'Shelves', 1, 'shelves.jpg', 'MG11'),
    (13, NULL, 'Favourites', 2, 'fav.jpg', 'MG13');

-- Group 10 has two texts (the last read wins), 11 only one in another language, 13 a NULL one.
INSERT INTO mg_desc (mg_id, lang_id, description) VALUES
    (10, 1, 'My modules'), (10, 1, 'Modules of the shop'), (11, 2, 'Hylder'), (13, 1, NULL);

INSERT INTO modules (id, name, description, article_id, mg_id, type_id, image_preview, guid_name, guid_desc) VALUES
    (1, 'Corner', 'A corner', 'M-1', 10, 1, NULL, 'MN1', NULL),
    (2, 'Bare', NULL, NULL, 11, 1, 'bare.jpg', NULL, NULL),
    (3, 'Orphan', '', '', 99, 1, '', NULL, NULL);
INSERT INTO translations (lang_id, guid, text) VALUES (1, 'MN1', 'Corner unit');

INSERT INTO mp_values (mp_id, module_id, fval) VALUES
    (1, 1, 900), (2, 1, 40), (3, 1, 2), (4, 1, 2400), (5, 1, 4), (6, 1, 2), (7, 1, 300.5), (1, 1, 700);

-- A tree under module 1, an item of a missing module and one that names itself as its parent.
INSERT INTO module_items (id, module_id, parent_id, item_id, mat_id, drawing_id, mesh_id, mod_type,
                          name, description, x, y, z, sx, sy, sz) VALUES
    (1, 1, NULL, 695, NULL, NULL, NULL, NULL, 'root', NULL, 0, 0, 0, 1200, 2000, 500),
    (2, 1, 1, 10, 1, 3, -1, 0, 'shelf', 'a shelf', 10.5, 300, 0, 600, 25, 500),
    (3, 1, 2, 12, 1, 4, -1, 0, 'feet', '', 0, 0, 0, 20, 20, 20),
    (4, 99, NULL, 10, 1, 3, -1, 0, 'lost', '', 0, 0, 0, 600, 25, 500),
    (5, 1, 5, 10, 1, 3, -1, 0, 'own parent', '', 0, 0, 0, 600, 25, 500);
