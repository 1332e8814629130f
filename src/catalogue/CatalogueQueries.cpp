/*
 * Keeps one fixed SQL query per catalogue loading step and turns a step plus the user's selection
 * into SQL text ready to run. Each entry pairs a caption and its SQL with a list of column names.
 * The table is found by the step's numeric value, so its entries must keep the same order as the
 * Step values. query() hands out the raw entry, and text() replaces the {PC}, {R} and {L} markers
 * with the product concept, region and language numbers. The queries use isnull, bracketed names
 * such as [insert] and dbo.get_translation, so they need a database that accepts those forms.
 */
#include "CatalogueQueries.h"

#include <array>

namespace CatalogueQueries {

namespace {

// The eighteen sums of a link's insert actions, each over the rows of one action number; the
// defaults stand for a link without such a row.
#define SORN_ACTION_SUM(action, value, fallback, alias) \
    "isnull(sum(case when ia.ia_id = " #action " then ia." #value " end), " #fallback ") " #alias

// Entry n belongs to the Step whose value is n, so inserting or reordering entries here without
// changing Step the same way gives every later step the wrong SQL. Most selects turn NULLs into
// fixed defaults (-1 for ids, 0 for numbers, 'missing.jpg' for images), so those columns never
// reach the reader as NULL. The articles step keeps an article of the concept only when it, or a
// parent in art_hier, has a price above 0 in the region. In linked items the left outer join keeps
// links that have no insert actions. Their sums are NULL and fall back, so opt_intersect is -1,
// while one action-4 row with fval1 = 3 gives 3.
const std::array<CatalogueQuery, StepCount> queries{{
    {"dimensions",
     "select isnull(id,-1) id, isnull(x_min,0) x_min, isnull(y_min,0) y_min, isnull(z_min,0) z_min, "
     "isnull(x_max,0) x_max, isnull(y_max,0) y_max, isnull(z_max,0) z_max from dimensions",
     {"id", "x_min", "y_min", "z_min", "x_max", "y_max", "z_max"}},

    {"prices of the region",
     "select price, article_id from prices where Region_id = {R}",
     {"price", "article_id"}},

    {"articles",
     "select isnull(a.id,-1) id, a.article_id, isnull(a.item_id,-1) item_id, isnull(a.dim_id,-1) dim_id, "
     "isnull((select max(v.sval) from ap_values v where v.article_id = a.id and v.ap_id = 1),'missing.jpg') image_file, "
     "isnull((select max(v.sval) from ap_values v where v.article_id = a.id and v.ap_id = 5),'missing.jpg') image_preview, "
     "isnull((select max(v.sval) from ap_values v where v.article_id = a.id and v.ap_id = 11),'missing.jpg') image_horiz, "
     "isnull((select max(v.fval) from ap_values v where v.article_id = a.id and v.ap_id = 6),0) divider_profile_height, "
     "isnull((select max(v.fval) from ap_values v where v.article_id = a.id and v.ap_id = 7),0) top_profile_height, "
     "isnull((select max(v.fval) from ap_values v where v.article_id = a.id and v.ap_id = 8),0) bottom_profile_height, "
     "isnull((select max(v.fval) from ap_values v where v.article_id = a.id and v.ap_id = 9),0) roof_profile_height "
     "from articles a, pc_rows p where a.guid = p.guid and p.pc_id = {PC} and ("
     "exists (select 1 from prices pr where pr.region_id = {R} and pr.article_id = a.id and isnull(pr.price,0) > 0) or "
     "exists (select 1 from prices pr, art_hier ah where pr.region_id = {R} and ah.art_id = a.id "
     "and pr.article_id = ah.parent_art_id and isnull(pr.price,0) > 0))",
     {"id", "article_id", "item_id", "dim_id", "image_file", "image_preview", "image_horiz",
      "divider_profile_height", "top_profile_height", "bottom_profile_height", "roof_profile_height"}},

    {"article prices",
     "select isnull(price,0) price, isnull(article_id,0) article_id, type_id from prices p where region_id = {R}",
     {"price", "article_id", "type_id"}},

    {"article texts",
     "select isnull(article_id,-1) article_id, description from art_desc ad where language_id = {L}",
     {"article_id", "description"}},

    {"snap-category relations",
     "select id, cat_parent_id, cat_child_id from spc_relations",
     {"cat_parent_id", "cat_child_id"}},

    {"colour themes",
     "select id, [name] name, guid from color_themes",
     {"id", "name", "guid"}},

    {"theme colours",
     "select id, ct_id, mat_id from ct_colors",
     {"id", "ct_id", "mat_id"}},

    {"items",
     "select isnull(name,'') name, isnull(id,-1) id, isnull(drawing_id,-1) drawing_id, isnull([insert],0) do_insert, "
     "isnull(preview_id,-1) preview_id, isnull(preview_image,'') preview_image, "
     "isnull(cursor_add_axis,0) cursor_add_axis, isnull(variable_z_depth,0) vzd, isnull(gravity,0) gravity, "
     "isnull(allow_fill,0) allow_fill, isnull(lock_materials,0) lock_materials, "
     "isnull(allow_auto_space,0) allow_auto_space, isnull(allow_free_length,0) allow_free_length, "
     "isnull(ignore_filter,0) ignore_filter, isnull(save_with_module,0) save_with_module, "
     "isnull(mod_opt_side,0) mod_opt_side, isnull(need_wall,0) need_wall, isnull(allow_join,0) allow_join, "
     "isnull(select_on_insert,0) select_on_insert from items",
     {"name", "id", "drawing_id", "do_insert", "preview_id", "preview_image", "cursor_add_axis", "vzd",
      "gravity", "allow_fill", "lock_materials", "allow_auto_space", "allow_free_length", "ignore_filter",
      "save_with_module", "mod_opt_side", "need_wall", "allow_join", "select_on_insert"}},

    {"linked items",
     "select i.id item_id, i2.id linked_item_id, isnull(il.id,0) item_link_id, isnull(i2.drawing_id,0) drawing_id, "
     "isnull(il.bc_id,-1) bc_id, isnull(il.bind_id,-1) bind_id, isnull(i2.save_with_module,0) save_with_module, "
     SORN_ACTION_SUM(1, fval1, 0, x_offset) ", "
     SORN_ACTION_SUM(1, fval2, 0, y_offset) ", "
     SORN_ACTION_SUM(1, fval4, 0, start_offset) ", "
     SORN_ACTION_SUM(2, fval1, 0, x_step) ", "
     SORN_ACTION_SUM(2, fval2, 0, y_step) ", "
     SORN_ACTION_SUM(7, fval1, 0, x_rscale) ", "
     SORN_ACTION_SUM(7, fval2, 0, y_rscale) ", "
     SORN_ACTION_SUM(8, fval1, 0, x_ascale_add) ", "
     SORN_ACTION_SUM(8, fval2, 0, y_ascale_add) ", "
     SORN_ACTION_SUM(9, fval1, 0, x_rmove) ", "
     SORN_ACTION_SUM(9, fval2, 0, y_rmove) ", "
     SORN_ACTION_SUM(10, fval1, 0, x_amove) ", "
     SORN_ACTION_SUM(10, fval2, 0, y_amove) ", "
     SORN_ACTION_SUM(3, fval1, 0, quantity) ", "
     SORN_ACTION_SUM(4, fval1, -1, opt_intersect) ", "
     SORN_ACTION_SUM(4, fval2, -1, opt_intersect_type) ", "
     SORN_ACTION_SUM(4, fval3, 0, opt_intersect_yoffset) ", "
     SORN_ACTION_SUM(6, fval1, 0, once_for_merged) " "
     "from items i join il_groups ilg on i.id = ilg.item_id "
     "join item_links il on il.ilg_id = ilg.id "
     "join items i2 on il.item_id = i2.id "
     "left outer join il_insert_actions ia on ia.il_id = il.id "
     "group by i.id, i2.id, il.id, i2.drawing_id, il.bc_id, il.bind_id, i2.save_with_module",
     {"item_id", "linked_item_id", "item_link_id", "drawing_id", "bc_id", "bind_id", "save_with_module",
      "x_offset", "y_offset", "start_offset", "x_step", "y_step", "x_rscale", "y_rscale", "x_ascale_add",
      "y_ascale_add", "x_rmove", "y_rmove", "x_amove", "y_amove", "quantity", "opt_intersect",
      "opt_intersect_type", "opt_intersect_yoffset", "once_for_merged"}},

    {"snap-point groups",
     "select id, item_id, type, isnull(dim_id,0) dim_id, isnull(is_back,0) is_back, isnull(cat_id,-1) cat_id "
     "from sp_groups",
     {"id", "item_id", "type", "dim_id", "is_back", "cat_id"}},

    {"snap points",
     "select id, x, y, z, type, isnull(spg_id,0) spg_id, isnull(ignore_axis,0) ignore_axis, "
     "isnull(y_origin,0) y_origin from snap_points",
     {"id", "x", "y", "z", "type", "spg_id", "ignore_axis", "y_origin"}},

    {"insert-action groups",
     "select * from item_ia_groups",
     {"id", "item_id"}},

    {"insert actions",
     "select isnull(id,-1) id, isnull(iiag_id,-1) iiag_id, isnull(ia_id,-1) ia_id, fval1, fval2, fval3, "
     "isnull(flag1,0) flag1 from item_insert_actions i",
     {"id", "iiag_id", "ia_id", "fval1", "fval2", "fval3", "flag1"}},

    {"item link groups",
     "select isnull(id,-1) id, isnull(item_id,-1) item_id, isnull(prop_from,0) prop_from from il_groups i",
     {"id", "item_id", "prop_from"}},

    {"item links",
     "select * from item_links",
     {"id", "ilg_id", "item_id"}},

    {"materials",
     "select m.id, isnull(m.group_id,0) group_id, "
     "isnull((select max(cd.description) from colors c, color_desc cd where c.id = m.color_id "
     "and cd.color_id = c.id and cd.lang_id = {L}),'color_desc missing') c_desc, "
     "isnull((select max(mtd.description) from mat_types mt, mat_type_desc mtd where mt.id = m.mat_type_id "
     "and mtd.mat_type_id = mt.id and mtd.lang_id = {L}),'mat_type_desc missing') m_desc from materials m",
     {"id", "group_id", "c_desc", "m_desc"}},

    {"material groups",
     "select * from material_groups",
     {"id", "guid"}},

    {"article materials",
     "select isnull(article_id,0) article_id, isnull(material_id,0) material_id from art_mat am",
     {"article_id", "material_id"}},

    {"package hierarchy",
     "select ah.* from art_hier ah, articles a where a.id = ah.parent_art_id and a.item_id <> 814",
     {"art_id", "parent_art_id", "package_id", "quantity"}},

    {"region settings",
     "select setting, isnull(ivalue,0) ivalue, isnull(svalue,'') svalue from rs_values where region = {R}",
     {"setting", "ivalue", "svalue"}},

    {"user-choice groups",
     "select isnull(c.id,-1) id, isnull(c.name,'') name from uc_groups c, pc_rows p "
     "where p.guid = c.guid and p.pc_id = {PC}",
     {"id", "name"}},

    {"user choices",
     "select isnull(c.id,-1) id, isnull(c.name,'') name, isnull(c.ucg_id,-1) ucg_id, "
     "isnull((select max(fval) from uc_values where uc_id = c.id and uc_property_id = 1),0) depth, "
     "isnull((select max(t.text) from translations t where t.lang_id = {L} and t.guid = c.guid),'') trans "
     "from user_choices c, pc_rows p where p.guid = c.guid and p.pc_id = {PC}",
     {"id", "name", "ucg_id", "depth", "trans"}},

    {"user-choice articles",
     "select isnull(u.id,-1) id, isnull(u.uc_id,-1) uc_id, isnull(a.id,-1) art_id from uc_rows u, articles a "
     "where u.guid = a.guid",
     {"id", "uc_id", "art_id"}},

    {"walls",
     "select isnull(id,-1) id, isnull(image,'') image_file from walls w",
     {"id", "image_file"}},

    {"floors",
     "select isnull(id,-1) id, isnull(image,'') image_file, isnull(image_preview,'') image_preview from floors f",
     {"id", "image_file", "image_preview"}},

    {"side panels",
     "select distinct am.material_id, "
     "isnull((select max(v.sval) from ap_values v where v.article_id = a.id and v.ap_id = 1),'missing.jpg') image_file, "
     "isnull((select max(mtd.description) from mat_type_desc mtd where mtd.mat_type_id = m.mat_type_id "
     "and mtd.lang_id = {L}),'') + ' ' + "
     "isnull((select max(cd.description) from color_desc cd where cd.color_id = m.color_id "
     "and cd.lang_id = {L}),'') description "
     "from articles a, pc_rows pc, art_mat am, materials m where a.item_id = 815 and a.guid = pc.guid "
     "and pc.pc_id = {PC} and am.article_id = a.id and am.material_id = m.id",
     {"material_id", "image_file", "description"}},

    {"module groups",
     "select isnull(parent_id,-1) parent_id, isnull(id,-1) id, isnull(type_id,-1) type_id, isnull(name,'') name, "
     "isnull(image_preview,'') image_preview from module_groups",
     {"parent_id", "id", "type_id", "name", "image_preview"}},

    {"module group texts",
     "select isnull(mg_id,-1) mg_id, description from mg_desc where lang_id = {L}",
     {"mg_id", "description"}},

    {"modules",
     "select m.id, isnull(m.mg_id,-1) mg_id, isnull(m.article_id,'') article_id, "
     "isnull(m.image_preview,'-1') image_preview, dbo.get_translation({L}, m.guid_name, m.name) name, "
     "dbo.get_translation({L}, m.guid_desc, isnull(m.description,'')) description, "
     "isnull((select max(fval) from mp_values where module_id = m.id and mp_id = 1),0) mp1, "
     "isnull((select max(fval) from mp_values where module_id = m.id and mp_id = 2),0) mp2, "
     "isnull((select max(fval) from mp_values where module_id = m.id and mp_id = 3),0) mp3, "
     "isnull((select max(fval) from mp_values where module_id = m.id and mp_id = 4),0) mp4, "
     "isnull((select max(fval) from mp_values where module_id = m.id and mp_id = 5),0) mp5, "
     "isnull((select max(fval) from mp_values where module_id = m.id and mp_id = 6),0) mp6, "
     "isnull((select max(fval) from mp_values where module_id = m.id and mp_id = 7),0) mp7 "
     "from modules m",
     {"id", "mg_id", "article_id", "image_preview", "name", "description", "mp1", "mp2", "mp3", "mp4", "mp5",
      "mp6", "mp7"}},

    {"module items",
     "select isnull(id,-1) id, isnull(parent_id,-1) parent_id, isnull(module_id,-1) module_id, "
     "isnull(item_id,-1) item_id, isnull(mat_id,-1) mat_id, isnull(drawing_id,-1) drawing_id, "
     "isnull(mesh_id,-1) mesh_id, isnull(mod_type,0) mod_type, isnull(name,'') name, "
     "isnull(description,'') description, isnull(x,0) x, isnull(y,0) y, isnull(z,0) z, "
     "isnull(sx,0) sx, isnull(sy,0) sy, isnull(sz,0) sz from module_items order by id",
     {"id", "parent_id", "module_id", "item_id", "mat_id", "drawing_id", "mesh_id", "mod_type", "name",
      "description", "x", "y", "z", "sx", "sy", "sz"}},

    {"meshes",
     "select isnull(id,-1) id, isnull(name,'') name from meshes",
     {"id", "name"}},

    {"mesh placements",
     "select isnull(id,-1) id, isnull(parent_mesh_id,-1) parent_mesh_id, isnull(mesh_id,-1) mesh_id, "
     "isnull(name,'') name from mesh_meshes",
     {"id", "parent_mesh_id", "mesh_id", "name"}},

    {"mesh transforms",
     "select isnull(id,-1) id, isnull(mm_id,-1) mm_id, isnull(trans_order,-1) trans_order, "
     "isnull(type_id,-1) type_id, isnull(x,0) x, isnull(y,0) y, isnull(z,0) z from mesh_transforms",
     {"id", "mm_id", "trans_order", "type_id", "x", "y", "z"}},

    {"primitives",
     "select isnull(id,-1) id, isnull(name,'') name, isnull(type_id,-1) type_id, isnull(mesh_id,-1) mesh_id "
     "from primitives",
     {"id", "name", "type_id", "mesh_id"}},

    {"vertices",
     "select isnull(id,-1) id, isnull(prim_id,-1) prim_id, isnull(vertex_id,-1) vertex_id, isnull(ax,0) ax, "
     "isnull(ay,0) ay, isnull(az,0) az, isnull(rx,0) rx, isnull(ry,0) ry, isnull(rz,0) rz "
     "from prim_vertices order by draw_order",
     {"id", "prim_id", "vertex_id", "ax", "ay", "az", "rx", "ry", "rz"}},

    {"item meshes",
     "select isnull(id,-1) id, isnull(item_id,-1) item_id, isnull(mesh_id,-1) mesh_id from item_meshes",
     {"id", "item_id", "mesh_id"}},
}};

#undef SORN_ACTION_SUM

} // namespace

// Converts the step to its integer value and indexes the table with at(), so a value outside 0 to
// StepCount-1 throws std::out_of_range instead of reading past the array. The reference points
// into a namespace-scope constant, so it stays valid for the whole run and callers may keep it.
const CatalogueQuery &query(Step step) { return queries.at(size_t(step)); }

// Builds the SQL for one step by copying its Latin-1 text and writing the selection's numbers over
// the markers as decimal text. The numbers become part of the SQL string itself rather than bound
// parameters. Example: with productConcept 12, regionId 3 and languageId 1, the user-choice groups
// query ends in "p.pc_id = 12" and the region settings query ends in "region = 3". A step whose
// text has no marker, such as dimensions or meshes, comes back unchanged.
QString text(Step step, const CatalogueSelection &selection)
{
    // QString::number writes plain C-locale digits whatever the user's locale.
    QString sql = QString::fromLatin1(query(step).sql);
    // QString::replace swaps every occurrence, so a step that names the concept more than once is
    // filled everywhere. The concept appears in the articles, user-choice groups, user choices and
    // side panels steps, and each of them joins pc_rows on it. The three markers share no text, so
    // the order of these three calls does not change the result.
    sql.replace(QStringLiteral("{PC}"), QString::number(selection.productConcept));
    // The articles step uses {R} in both of its price checks, and both get the same region. A
    // negative region id is written with a leading minus sign, which the SQL reads as a negative
    // number literal.
    sql.replace(QStringLiteral("{R}"), QString::number(selection.regionId));
    // In the modules step {L} becomes the first argument of both dbo.get_translation calls. For
    // example, language 2 gives dbo.get_translation(2, m.guid_name, m.name). In the text steps it
    // becomes the language filter: article texts, materials, user choices, side panels and module
    // group texts.
    sql.replace(QStringLiteral("{L}"), QString::number(selection.languageId));
    return sql;
}

} // namespace CatalogueQueries
