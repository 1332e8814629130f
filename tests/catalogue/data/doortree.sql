-- Door articles of style 10 (profile 20, fillings 30, 31, 32) for the door-tree query.
--   100: fillings 30, 31; 500-1200 x 1800-2700 mm        -> any width 500-1200
--   101: fillings 30, 32; fixed 900 x 1800-2700 mm        -> width 900, fixed or not
--   102: fillings 31, 31; 600-1200 x 1800-2700 mm        -> a range, so never with fixed widths
--   103: fillings 31; priced 0 in the region              -> never
--   104: fillings 32; only in product concept 4           -> never for concept 1
--   105: fillings 30; style 11                            -> never for style 10
--   106: fillings 32 and 30 without profile, 500-1200     -> profile node 0
INSERT INTO articles (id, article_id, item_id, dim_id, guid) VALUES
  (10, 'S10', 699, NULL, 'G10'), (11, 'S11', 699, NULL, 'G11'), (20, 'P20', 701, NULL, 'G20'),
  (30, 'F30', 700, NULL, 'G30'), (31, 'F31', 700, NULL, 'G31'), (32, 'F32', 700, NULL, 'G32'),
  (100, 'D100', 814, 1, 'G100'), (101, 'D101', 814, 2, 'G101'), (102, 'D102', 814, 3, 'G102'),
  (103, 'D103', 814, 1, 'G103'), (104, 'D104', 814, 1, 'G104'), (105, 'D105', 814, 1, 'G105'),
  (106, 'D106', 814, 1, 'G106');

INSERT INTO dimensions (id, x_min, y_min, z_min, x_max, y_max, z_max) VALUES
  (1, 500, 1800, 0, 1200, 2700, 40), (2, 900, 1800, 0, 900, 2700, 40), (3, 600, 1800, 0, 1200, 2700, 40);

INSERT INTO art_hier (art_id, parent_art_id, package_id, quantity, package_order) VALUES
  (10, 100, 1, 1, 0), (20, 100, 1, 1, 0), (30, 100, 1, 1, 1), (31, 100, 1, 1, 2),
  (10, 101, 1, 1, 0), (20, 101, 1, 1, 0), (30, 101, 1, 1, 1), (32, 101, 1, 1, 2),
  (10, 102, 1, 1, 0), (20, 102, 1, 1, 0), (31, 102, 1, 1, 1), (31, 102, 1, 1, 2),
  (10, 103, 1, 1, 0), (20, 103, 1, 1, 0), (31, 103, 1, 1, 1),
  (10, 104, 1, 1, 0), (20, 104, 1, 1, 0), (32, 104, 1, 1, 1),
  (11, 105, 1, 1, 0), (20, 105, 1, 1, 0), (30, 105, 1, 1, 1),
  (10, 106, 1, 1, 0), (32, 106, 1, 1, 1), (30, 106, 1, 1, 2);

INSERT INTO prices (region_id, article_id, price, type_id) VALUES
  (1, 100, 300, 0), (1, 101, 310, 0), (1, 102, 320, 0), (1, 103, 0, 0), (1, 104, 330, 0),
  (1, 105, 340, 0), (1, 106, 350, 0), (2, 103, 99, 0);

INSERT INTO pc_rows (pc_id, guid) VALUES
  (1, 'G100'), (1, 'G101'), (1, 'G102'), (1, 'G103'), (4, 'G104'), (1, 'G105'), (1, 'G106');
