-- A mesh catalogue with orphans of every kind: concept 1, region 1, language 1.
INSERT INTO items (id, name) VALUES (10, 'shelf'), (11, 'rail');

INSERT INTO meshes (id, name) VALUES (1, 'frame'), (2, 'bar'), (3, NULL);

INSERT INTO mesh_meshes (id, parent_mesh_id, mesh_id, name) VALUES
    (1, 1, 2, 'left bar'), (2, 99, 2, 'orphan'), (3, 1, 2, NULL), (4, NULL, 2, 'no parent');

INSERT INTO mesh_transforms (id, mm_id, trans_order, type_id, x, y, z) VALUES
    (1, 1, 1, 1, NULL, 5, 0), (2, 1, NULL, 4, 1, 0.5, 1), (3, 99, 1, 1, 0, 0, 0);

INSERT INTO primitives (id, name, type_id, mesh_id) VALUES
    (1, 'line', 1, 2), (2, 'orphan', 3, 99), (3, 'box', 3, 2);

-- Vertices written out of draw order.
INSERT INTO prim_vertices (id, prim_id, vertex_id, ax, ay, az, rx, ry, rz, draw_order) VALUES
    (10, 1, 2, 5, 6, 0, 1, 1, 0, 2),
    (11, 1, 1, 0, 0, 0, 0, 0, 0, 1),
    (12, 99, 1, 0, 0, 0, 0, 0, 0, 1),
    (13, 3, 1, NULL, 2, 0, 0, 0.5, 0, 1);

INSERT INTO item_meshes (id, item_id, mesh_id) VALUES
    (1, 10, 1), (2, 10, 2), (3, 999, 1), (4, 11, 77);
