-- The order archive: one order the order system has confirmed (order_confirmed 1), so the list of
-- archived orders has a row and reopening it builds a project. No open order: the order timer would
-- wait for its answer. Property 28 records that the order had nothing the archive does not keep
-- (no side panels, lighting, position stops or accessories).

INSERT INTO projects (id, guid, Name, interior_model, wall_type, color_theme, Height, ceiling_height,
                      total_width, door_profile, door_wall, door_floor, num_doors, num_fillings,
                      door_style, door_type, num_views, order_confirmed) VALUES
  (1, '6B29FC40-CA47-4D2B-9C5A-1B8E0D7A4F21', 'Bedroom closet', 0, 6, 2, 2400, 2500, 2400,
   3300, 1, 1, 2, 2, 3252, 12, 1, 1);

INSERT INTO pp_values (project_id, pp_id, sval, ival) VALUES
  (1, 1, 'C-1042', NULL), (1, 2, 'Closets & More', NULL), (1, 3, '+46 8 555 0100', NULL),
  (1, 4, '+46 8 555 0101', NULL), (1, 5, 'Anna Berg', NULL), (1, 6, '2024-03-04', NULL),
  (1, 7, '2024-03-25', NULL), (1, 8, 'Erik Lund', NULL), (1, 9, 'Storgatan 12, Uppsala', NULL),
  (1, 10, '+46 18 555 0120', NULL), (1, 11, '+46 70 555 0121', NULL), (1, 12, 'Storgatan 12', NULL),
  (1, 13, 'Lund, 2nd floor', NULL), (1, 14, 'Call before delivery', NULL), (1, 20, 'Mounting included', NULL),
  (1, 21, '450', NULL), (1, 22, '1', NULL), (1, 23, '1', NULL), (1, 24, '5', NULL), (1, 25, '0', NULL),
  (1, 26, '0', NULL), (1, 27, '0', NULL), (1, 15, '30 days net', NULL), (1, 16, 'A-10042', NULL),
  (1, 17, 'B-7781', NULL), (1, 18, NULL, 1), (1, 19, '753 20 Uppsala', NULL),
  (1, 28, NULL, 0);

INSERT INTO project_views (id, project_id, Width, Depth, view_index, spacing_left, spacing_right) VALUES
  (1, 1, 2400, 600, 1, 0, 0);

-- Two standards with a shelf between them, and the drawer unit module: its frame, on its feet.
INSERT INTO project_items (id, view_id, parent_id, item_id, mat_id, X, Y, z, sx, sy, sz, linked,
                           drawing_id, mesh_id, mod_type, mod_id, Name, Description, show_object_id,
                           true_object_id, unique_id) VALUES
  (1, 1, -1, 101, 2, 0, 200, 0, 25, 2000, 30, 0, 1, -1, 0, 0, '', '', 1, 1, 1),
  (2, 1, -1, 101, 2, 1187, 200, 0, 25, 2000, 30, 0, 1, -1, 0, 0, '', '', 2, 2, 2),
  (3, 1, -1, 102, 2, 25, 1500, 0, 1162, 20, 400, 0, 3, -1, 0, 0, '', '', 3, 3, 3),
  (4, 1, -1, 695, 2, 1212, 0, 0, 1000, 630, 400, 0, -1, -1, 1, 2, 'Drawer unit',
   'Frame on feet with drawers and a basket', 4, 4, 4),
  (5, 1, 4, 104, 2, 1212, 30, 0, 1000, 600, 400, 0, 8, -1, 0, 0, '', '', 4, 4, 5),
  (6, 1, 5, 93, 2, 1212, 0, 0, 30, 30, 30, 0, 7, -1, 0, 0, '', '', 4, 4, 6),
  (7, 1, 5, 93, 2, 2182, 0, 0, 30, 30, 30, 0, 7, -1, 0, 0, '', '', 4, 4, 7);

INSERT INTO project_doors (id, door_index, project_id) VALUES (1, 0, 1), (2, 1, 1);

-- Doors the catalogue makes: mirror over oak veneer, and oak veneer over mirror.
INSERT INTO project_fillings (id, door_id, filling_index, filling_id) VALUES
  (1, 1, 0, 3310), (2, 1, 1, 3313), (3, 2, 0, 3313), (4, 2, 1, 3310);
