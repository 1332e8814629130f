-- The texts the start-up windows show, in language 1 (the schema gives the settings, region 1 and
-- languages 1 and 2).
INSERT INTO controls (id, name) VALUES
    (1, 'TITLE1'), (2, 'TITLE4'), (3, 'TITLE_STARTUP1'), (4, 'TITLE_STARTUP4'), (5, 'MAIN_NO_PROJECT'),
    (6, 'ST_PROJ_NEW'), (7, 'ST_PROJ_OPEN'), (8, 'ST_PROJ_BLANK'), (9, 'CHK_AUTO_NEW_PROJECT'),
    (10, 'MNU_FILE'), (11, 'MNU_FILE_NEW'), (12, 'MNU_FILE_OPEN'), (13, 'MNU_FILE_EXIT'), (14, 'SHOW_DOORS');
INSERT INTO control_texts (control_id, language_id, text) VALUES
    (1, 1, 'Planner 1'), (2, 1, 'Planner 4'), (3, 1, 'Welcome 1'), (4, 1, 'Welcome 4'), (5, 1, 'No project'),
    (6, 1, 'New project'), (7, 1, 'Open project'), (8, 1, 'Blank'), (9, 1, 'Always ask'),
    (10, 1, '&File'), (11, 1, '&New'), (12, 1, '&Open'), (13, 1, 'E&xit'), (14, 1, '1');
-- The texts of the start, about and preferences windows.
INSERT INTO controls (id, name) VALUES
    (30, 'STARTUP_VERSION1'), (31, 'STARTUP_VERSION4'), (32, 'PRICELIST'), (33, 'GENERIC_DATE_FORMAT'),
    (34, 'ERROR_LOADING'), (35, 'VERSION1'), (36, 'SET_CURRENT_LANGUAGE'), (37, 'NOTIFY_LANG_CHANGED'),
    (38, 'ERROR_SET_LANG'), (39, 'SET_VIEW'), (40, 'SET_GENERAL'), (41, 'CMB_SALESMAN');
INSERT INTO control_texts (control_id, language_id, text) VALUES
    (30, 1, 'Edition 1'), (31, 1, 'Edition 4'), (32, 1, 'Prices'), (33, 1, 'dd.mm.yyyy'),
    (34, 1, 'Cannot load'), (35, 1, 'Version one'), (36, 1, 'Now: %S%'), (37, 1, '%S% from the next start'),
    (38, 1, 'Choose a language'), (39, 1, 'View'), (40, 1, 'General'), (41, 1, 'Seller');
