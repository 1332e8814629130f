-- The catalogue database: every table the program reads or writes, with the column names spelt
-- the way the program's queries spell them (names match without regard to letter case).
--
-- mkcatalogue runs this file first, then the other data/catalogue/*.sql files in name order, all in
-- one transaction. Test fixtures are built the same way: this file, then a fixture of the test's own.
--
-- Types: ids, flags, counts and kinds INTEGER; lengths, sizes, prices and factors REAL; names,
-- article numbers, GUIDs and picture names TEXT; dates TEXT as YYYY-MM-DD. Every GUID column
-- compares without letter case. No foreign key is enforced: the loaders skip rows whose owner is
-- missing. Only the module and archive tables have ids the database assigns (INTEGER PRIMARY KEY);
-- elsewhere ids are plain data, and a NULL id is data too.

-- Start-up settings --------------------------------------------------------------------------------

CREATE TABLE settings (
    setting TEXT,          -- PRODUCT_CONCEPT, REGION, LANGUAGE
    value   TEXT           -- decimal text
);

CREATE TABLE regions (
    id             INTEGER,
    pricelist_date TEXT
);

CREATE TABLE languages (
    id   INTEGER,
    code TEXT,
    name TEXT
);

-- Translations -------------------------------------------------------------------------------------

CREATE TABLE controls (
    id   INTEGER,
    name TEXT
);

CREATE TABLE control_texts (
    control_id  INTEGER,
    language_id INTEGER,
    text        TEXT
);

CREATE TABLE translations (
    lang_id INTEGER,
    guid    TEXT COLLATE NOCASE,
    text    TEXT
);

CREATE TABLE article_translations (
    region_id  INTEGER,
    article_id INTEGER,
    text       TEXT
);

-- Items and item groups ----------------------------------------------------------------------------

CREATE TABLE item_groups (
    id         INTEGER,
    name       TEXT,
    parent_id  INTEGER,    -- NULL: a top group
    type_id    INTEGER,
    guid       TEXT COLLATE NOCASE,
    sort_order INTEGER
);

CREATE TABLE ig_items (
    ig_id   INTEGER,
    item_id INTEGER
);

CREATE TABLE item_desc (
    item_id     INTEGER,
    lang_id     INTEGER,
    description TEXT
);

CREATE TABLE items (
    id                INTEGER,
    name              TEXT,
    drawing_id        INTEGER,
    [insert]          INTEGER,
    preview_id        INTEGER,
    preview_image     TEXT,
    cursor_add_axis   INTEGER,
    variable_z_depth  INTEGER,
    gravity           INTEGER,
    allow_fill        INTEGER,
    lock_materials    INTEGER,
    allow_auto_space  INTEGER,
    allow_free_length INTEGER,
    ignore_filter     INTEGER,
    save_with_module  INTEGER,
    mod_opt_side      INTEGER,
    need_wall         INTEGER,
    allow_join        INTEGER,
    select_on_insert  INTEGER
);

-- Item rules: links, insert actions, snap points ---------------------------------------------------

CREATE TABLE il_groups (
    id        INTEGER,
    item_id   INTEGER,
    prop_from INTEGER
);

CREATE TABLE item_links (
    id      INTEGER,
    ilg_id  INTEGER,
    item_id INTEGER,
    bc_id   INTEGER,
    bind_id INTEGER
);

CREATE TABLE il_insert_actions (
    il_id INTEGER,
    ia_id INTEGER,
    fval1 REAL,
    fval2 REAL,
    fval3 REAL,
    fval4 REAL
);

CREATE TABLE item_ia_groups (
    id      INTEGER,
    item_id INTEGER
);

CREATE TABLE item_insert_actions (
    id      INTEGER,
    iiag_id INTEGER,
    ia_id   INTEGER,
    fval1   REAL,
    fval2   REAL,
    fval3   REAL,
    flag1   INTEGER
);

CREATE TABLE sp_groups (
    id      INTEGER,
    item_id INTEGER,
    type    INTEGER,
    dim_id  INTEGER,
    is_back INTEGER,
    cat_id  INTEGER
);

CREATE TABLE snap_points (
    id          INTEGER,
    x           REAL,
    y           REAL,
    z           REAL,
    type        INTEGER,
    spg_id      INTEGER,
    ignore_axis INTEGER,
    y_origin    INTEGER
);

CREATE TABLE spc_relations (
    id            INTEGER,
    cat_parent_id INTEGER,
    cat_child_id  INTEGER
);

-- Articles, prices, dimensions, concept membership -------------------------------------------------

CREATE TABLE articles (
    id         INTEGER,
    article_id TEXT,       -- the article number as shown and ordered
    item_id    INTEGER,
    dim_id     INTEGER,
    guid       TEXT COLLATE NOCASE
);

CREATE TABLE art_desc (
    article_id  INTEGER,
    language_id INTEGER,
    description TEXT
);

CREATE TABLE ap_values (
    article_id INTEGER,
    ap_id      INTEGER,
    sval       TEXT,
    fval       REAL
);

CREATE TABLE art_mat (
    article_id  INTEGER,
    material_id INTEGER
);

CREATE TABLE art_hier (
    art_id        INTEGER,
    parent_art_id INTEGER,
    package_id    INTEGER,
    quantity      INTEGER,
    package_order INTEGER
);

CREATE TABLE prices (
    region_id  INTEGER,    -- also written Region_id
    article_id INTEGER,
    price      REAL,
    type_id    INTEGER
);

CREATE TABLE dimensions (
    id    INTEGER,
    x_min REAL,
    y_min REAL,
    z_min REAL,
    x_max REAL,
    y_max REAL,
    z_max REAL
);

CREATE TABLE pc_rows (
    pc_id INTEGER,
    guid  TEXT COLLATE NOCASE
);

CREATE TABLE price_door_filling (
    Filling_ID INTEGER,
    Region_id  INTEGER,
    Count      INTEGER,
    Price      REAL
);

CREATE TABLE Price_Door_Width (
    Door_ID   INTEGER,
    Region_id INTEGER,
    MinWidth  REAL,
    MaxWidth  REAL,
    Price     REAL
);

CREATE TABLE Price_profile (
    Profile_ID INTEGER,
    Region_id  INTEGER,
    Price      REAL
);

-- Materials and colour themes ----------------------------------------------------------------------

CREATE TABLE materials (
    id          INTEGER,
    group_id    INTEGER,
    color_id    INTEGER,
    mat_type_id INTEGER
);

CREATE TABLE material_groups (
    id   INTEGER,
    guid TEXT COLLATE NOCASE
);

CREATE TABLE colors (
    id INTEGER
);

CREATE TABLE color_desc (
    color_id    INTEGER,
    lang_id     INTEGER,
    description TEXT
);

CREATE TABLE mat_types (
    id INTEGER
);

CREATE TABLE mat_type_desc (
    mat_type_id INTEGER,
    lang_id     INTEGER,
    description TEXT
);

CREATE TABLE color_themes (
    id         INTEGER,
    name       TEXT,
    guid       TEXT COLLATE NOCASE,
    sort_order INTEGER
);

CREATE TABLE ct_colors (
    id     INTEGER,
    ct_id  INTEGER,
    mat_id INTEGER
);

-- User choices, region settings, walls, floors -----------------------------------------------------

CREATE TABLE uc_groups (
    id   INTEGER,
    name TEXT,
    guid TEXT COLLATE NOCASE
);

CREATE TABLE user_choices (
    id     INTEGER,
    name   TEXT,
    ucg_id INTEGER,
    guid   TEXT COLLATE NOCASE
);

CREATE TABLE uc_values (
    uc_id          INTEGER,
    uc_property_id INTEGER,
    fval           REAL
);

CREATE TABLE uc_rows (
    id    INTEGER,
    uc_id INTEGER,
    guid  TEXT COLLATE NOCASE
);

CREATE TABLE rs_values (
    region  INTEGER,
    setting INTEGER,
    ivalue  INTEGER,
    svalue  TEXT
);

CREATE TABLE walls (
    id    INTEGER,
    image TEXT,
    guid  TEXT COLLATE NOCASE
);

CREATE TABLE floors (
    id            INTEGER,
    image         TEXT,
    image_preview TEXT,
    guid          TEXT COLLATE NOCASE
);

-- Meshes -------------------------------------------------------------------------------------------

CREATE TABLE meshes (
    id   INTEGER,
    name TEXT
);

CREATE TABLE mesh_meshes (
    id             INTEGER,
    parent_mesh_id INTEGER,
    mesh_id        INTEGER,
    name           TEXT
);

CREATE TABLE mesh_transforms (
    id          INTEGER,
    mm_id       INTEGER,
    trans_order INTEGER,
    type_id     INTEGER,
    x           REAL,
    y           REAL,
    z           REAL
);

CREATE TABLE primitives (
    id      INTEGER,
    name    TEXT,
    type_id INTEGER,
    mesh_id INTEGER
);

CREATE TABLE prim_vertices (
    id         INTEGER,
    prim_id    INTEGER,
    vertex_id  INTEGER,
    ax         REAL,
    ay         REAL,
    az         REAL,
    rx         REAL,
    ry         REAL,
    rz         REAL,
    draw_order INTEGER
);

CREATE TABLE item_meshes (
    id      INTEGER,
    item_id INTEGER,
    mesh_id INTEGER
);

-- Modules and favourites ---------------------------------------------------------------------------
-- The program adds groups, modules and their items and reads back the ids the database gives them.
-- A new group gets its GUID from the column default (the same expression as projects.guid).

CREATE TABLE module_groups (
    id            INTEGER PRIMARY KEY,
    parent_id     INTEGER,  -- NULL: a top group
    name          TEXT,
    type_id       INTEGER,
    image_preview TEXT,
    guid          TEXT COLLATE NOCASE DEFAULT (
        upper(hex(randomblob(4))) || '-' || upper(hex(randomblob(2))) || '-4' ||
        substr(upper(hex(randomblob(2))), 2) || '-' || substr('89AB', 1 + (abs(random()) % 4), 1) ||
        substr(upper(hex(randomblob(2))), 2) || '-' || upper(hex(randomblob(6))))
);

CREATE TABLE mg_desc (
    mg_id       INTEGER,
    lang_id     INTEGER,
    description TEXT
);

CREATE TABLE modules (
    id            INTEGER PRIMARY KEY,
    name          TEXT,
    description   TEXT,
    article_id    TEXT,
    mg_id         INTEGER,
    type_id       INTEGER,
    image_preview TEXT,
    guid_name     TEXT COLLATE NOCASE,
    guid_desc     TEXT COLLATE NOCASE
);

CREATE TABLE mp_values (
    mp_id     INTEGER,
    module_id INTEGER,
    fval      REAL
);

CREATE TABLE module_items (
    id          INTEGER PRIMARY KEY,
    module_id   INTEGER,
    parent_id   INTEGER,    -- NULL: top level
    item_id     INTEGER,
    mat_id      INTEGER,
    drawing_id  INTEGER,
    mesh_id     INTEGER,
    mod_type    INTEGER,
    name        TEXT,
    description TEXT,
    x           REAL,
    y           REAL,
    z           REAL,
    sx          REAL,
    sy          REAL,
    sz          REAL
);

-- Order archive ------------------------------------------------------------------------------------
-- Every column holds a value (a NULL would stop an archived order from loading or the order list
-- from filling), except sval and ival of pp_values. The database gives each order its id and GUID,
-- and order_confirmed starts at 0 (an open order).

CREATE TABLE projects (
    id              INTEGER PRIMARY KEY,
    guid            TEXT NOT NULL COLLATE NOCASE DEFAULT (
        upper(hex(randomblob(4))) || '-' || upper(hex(randomblob(2))) || '-4' ||
        substr(upper(hex(randomblob(2))), 2) || '-' || substr('89AB', 1 + (abs(random()) % 4), 1) ||
        substr(upper(hex(randomblob(2))), 2) || '-' || upper(hex(randomblob(6)))),
    Name            TEXT NOT NULL DEFAULT '',
    interior_model  INTEGER NOT NULL,
    wall_type       INTEGER NOT NULL,
    color_theme     INTEGER NOT NULL,
    Height          INTEGER NOT NULL,
    ceiling_height  INTEGER NOT NULL,
    total_width     INTEGER NOT NULL,
    door_profile    INTEGER NOT NULL,
    door_wall       INTEGER NOT NULL,
    door_floor      INTEGER NOT NULL,
    num_doors       INTEGER NOT NULL,
    num_fillings    INTEGER NOT NULL,
    door_style      INTEGER NOT NULL,
    door_type       INTEGER NOT NULL,
    num_views       INTEGER NOT NULL,
    order_confirmed INTEGER NOT NULL DEFAULT 0
);

CREATE TABLE pp_values (
    project_id INTEGER NOT NULL,
    pp_id      INTEGER NOT NULL,
    sval       TEXT,
    ival       INTEGER
);

CREATE TABLE project_views (
    id            INTEGER PRIMARY KEY,
    project_id    INTEGER NOT NULL,
    Width         INTEGER NOT NULL,
    Depth         INTEGER NOT NULL,
    view_index    INTEGER NOT NULL,
    spacing_left  REAL NOT NULL,
    spacing_right REAL NOT NULL
);

CREATE TABLE project_items (
    id             INTEGER PRIMARY KEY,
    view_id        INTEGER NOT NULL,
    parent_id      INTEGER NOT NULL,  -- -1 at the top level of a view
    item_id        INTEGER NOT NULL,
    mat_id         INTEGER NOT NULL,
    X              REAL NOT NULL,
    Y              REAL NOT NULL,
    z              REAL NOT NULL,
    sx             REAL NOT NULL,
    sy             REAL NOT NULL,
    sz             REAL NOT NULL,
    linked         INTEGER NOT NULL,
    drawing_id     INTEGER NOT NULL,
    mesh_id        INTEGER NOT NULL,
    mod_type       INTEGER NOT NULL,
    mod_id         INTEGER NOT NULL,
    Name           TEXT NOT NULL DEFAULT '',
    Description    TEXT NOT NULL DEFAULT '',
    show_object_id INTEGER NOT NULL,
    true_object_id INTEGER NOT NULL,
    unique_id      INTEGER NOT NULL
);

CREATE TABLE project_doors (
    id         INTEGER PRIMARY KEY,
    door_index INTEGER NOT NULL,
    project_id INTEGER NOT NULL
);

CREATE TABLE project_fillings (
    id            INTEGER PRIMARY KEY,
    door_id       INTEGER NOT NULL,
    filling_index INTEGER NOT NULL,
    filling_id    INTEGER NOT NULL
);

-- Door-style options of our own: which lighting, rail and position-stop articles a door style offers,
-- and the transformer of each spotlight article. Kept out of art_hier, whose parents would otherwise
-- join the package graph.

CREATE TABLE style_options (
    style_id   INTEGER,    -- the style's article id
    kind       INTEGER,    -- 1 lighting, 2 rail, 3 position stop
    article_id INTEGER,
    sort_order INTEGER
);

CREATE TABLE light_transformers (
    light_art_id       INTEGER,
    transformer_art_id INTEGER
);

-- Indexes for the joins the program makes ----------------------------------------------------------

CREATE INDEX ix_pc_rows_guid ON pc_rows (guid, pc_id);
CREATE INDEX ix_prices_region_article ON prices (region_id, article_id);
CREATE INDEX ix_art_hier_art ON art_hier (art_id);
CREATE INDEX ix_art_hier_parent ON art_hier (parent_art_id);
CREATE INDEX ix_ap_values_article ON ap_values (article_id, ap_id);
CREATE INDEX ix_art_desc_article ON art_desc (article_id, language_id);
CREATE INDEX ix_art_mat_article ON art_mat (article_id);
CREATE INDEX ix_translations_lang ON translations (lang_id, guid);
CREATE INDEX ix_uc_rows_guid ON uc_rows (guid);
CREATE INDEX ix_item_desc_item ON item_desc (item_id, lang_id);
CREATE INDEX ix_il_insert_actions_link ON il_insert_actions (il_id, ia_id);
CREATE INDEX ix_module_items_module ON module_items (module_id);
CREATE INDEX ix_mp_values_module ON mp_values (module_id, mp_id);
CREATE INDEX ix_pp_values_project ON pp_values (project_id, pp_id);
CREATE INDEX ix_project_items_view ON project_items (view_id, parent_id);
CREATE INDEX ix_project_items_parent ON project_items (parent_id);
CREATE INDEX ix_project_fillings_door ON project_fillings (door_id);

-- Start-up rows ------------------------------------------------------------------------------------

INSERT INTO settings (setting, value) VALUES ('PRODUCT_CONCEPT', '1'), ('REGION', '1'), ('LANGUAGE', '1');
INSERT INTO regions (id, pricelist_date) VALUES (1, '2024-03-01');
INSERT INTO languages (id, code, name) VALUES (1, 'en', 'English'), (2, 'de', 'Deutsch');
