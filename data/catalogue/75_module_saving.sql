-- What a saved module or favourite keeps: every item placed from the catalogue browser and the
-- module root (a favourite may hold modules) is stored with its tree, as are the feet of a frame;
-- fittings such as brackets, holders and wall plugs are made again from the catalogue on loading.

UPDATE items SET save_with_module = 1 WHERE [insert] = 1 OR id = 695;
