-- A catalogue that lacks one table the loader reads.
DROP TABLE snap_points;
