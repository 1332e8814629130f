/*
 * Builds enlarged catalogue databases by copying the demo catalogue's rows several times into a
 * fresh schema. idColumns maps each id column to an id domain, and build first computes one offset
 * per domain from the demo data. Inside one transaction, it then empties each listed table and
 * inserts `copies` passes of the demo rows. The first pass is verbatim; later passes shift ids by
 * offset times copy number and suffix GUIDs, so links resolve inside their own copy. Db is a thin
 * sqlite3 wrapper that keeps the last error text for the caller to return.
 */
#include "SyntheticCatalogue.h"

#include "SqliteScript.h"

#include <sqlite3.h>

#include <map>
#include <string>
#include <vector>

namespace SyntheticCatalogue {

namespace {

// The id domain of each column that holds an id; ids of one domain are shifted alike, so a
// column that names a row of another table still names the copy of that row.
const std::map<std::string, std::map<std::string, std::string>> idColumns{
    {"dimensions", {{"id", "dim"}}},
    {"prices", {{"article_id", "art"}}},
    {"articles", {{"id", "art"}, {"item_id", "item"}, {"dim_id", "dim"}, {"guid", "guid"}}},
    {"pc_rows", {{"guid", "guid"}}},
    {"ap_values", {{"article_id", "art"}}},
    {"art_desc", {{"article_id", "art"}}},
    {"art_hier", {{"art_id", "art"}, {"parent_art_id", "art"}}},
    {"art_mat", {{"article_id", "art"}, {"material_id", "mat"}}},
    {"spc_relations", {{"id", "spcr"}, {"cat_parent_id", "cat"}, {"cat_child_id", "cat"}}},
    {"color_themes", {{"id", "ct"}, {"guid", "guid"}}},
    {"ct_colors", {{"id", "ctc"}, {"ct_id", "ct"}, {"mat_id", "mat"}}},
    {"items", {{"id", "item"}}},
    {"il_groups", {{"id", "ilg"}, {"item_id", "item"}}},
    {"item_links", {{"id", "il"}, {"ilg_id", "ilg"}, {"item_id", "item"}}},
    {"il_insert_actions", {{"il_id", "il"}}},
    {"sp_groups", {{"id", "spg"}, {"item_id", "item"}, {"dim_id", "dim"}, {"cat_id", "cat"}}},
    {"snap_points", {{"id", "sp"}, {"spg_id", "spg"}}},
    {"item_ia_groups", {{"id", "iiag"}, {"item_id", "item"}}},
    {"item_insert_actions", {{"id", "iia"}, {"iiag_id", "iiag"}}},
    {"materials", {{"id", "mat"}, {"group_id", "mg"}, {"color_id", "color"}, {"mat_type_id", "mtype"}}},
    {"material_groups", {{"id", "mg"}, {"guid", "guid"}}},
    {"colors", {{"id", "color"}}},
    {"color_desc", {{"color_id", "color"}}},
    {"mat_types", {{"id", "mtype"}}},
    {"mat_type_desc", {{"mat_type_id", "mtype"}}},
    {"rs_values", {{"setting", "rs"}}},
    {"uc_groups", {{"id", "ucg"}, {"guid", "guid"}}},
    {"user_choices", {{"id", "uc"}, {"ucg_id", "ucg"}, {"guid", "guid"}}},
    {"uc_values", {{"uc_id", "uc"}}},
    {"uc_rows", {{"id", "ucr"}, {"uc_id", "uc"}, {"guid", "guid"}}},
    {"translations", {{"guid", "guid"}}},
    {"walls", {{"id", "wall"}, {"guid", "guid"}}},
    {"floors", {{"id", "floor"}, {"guid", "guid"}}},
    {"module_groups", {{"id", "modg"}, {"parent_id", "modg"}, {"guid", "guid"}}},
    {"mg_desc", {{"mg_id", "modg"}}},
    {"modules", {{"id", "mod"}, {"mg_id", "modg"}, {"guid_name", "guid"}, {"guid_desc", "guid"}}},
    {"mp_values", {{"module_id", "mod"}}},
    {"module_items",
     {{"id", "mi"}, {"parent_id", "mi"}, {"module_id", "mod"}, {"item_id", "item"}, {"mat_id", "mat"},
      {"mesh_id", "mesh"}}},
    {"meshes", {{"id", "mesh"}}},
    {"mesh_meshes", {{"id", "mm"}, {"parent_mesh_id", "mesh"}, {"mesh_id", "mesh"}}},
    {"mesh_transforms", {{"id", "mtr"}, {"mm_id", "mm"}}},
    {"primitives", {{"id", "prim"}, {"mesh_id", "mesh"}}},
    {"prim_vertices", {{"id", "pv"}, {"prim_id", "prim"}}},
    {"item_meshes", {{"id", "im"}, {"item_id", "item"}, {"mesh_id", "mesh"}}},
};

// The door and side-panel items keep their ids in the articles of every copy: the load asks
// for them by number.
const char *const FixedArticleItems = "814, 815";

// Owns one sqlite3 connection, closed when the Db goes out of scope, so every early return in
// build also closes the database.
struct Db
{
    sqlite3 *handle = nullptr;
    std::string error;

    ~Db() { sqlite3_close(handle); }

    // Runs one or more statements; on failure keeps the sqlite message plus the first 200
    // characters of the SQL in error and returns false.
    bool exec(const std::string &sql)
    {
        char *message = nullptr;
        if (sqlite3_exec(handle, sql.c_str(), nullptr, nullptr, &message) == SQLITE_OK)
            return true;
        error = (message ? message : "sqlite error") + std::string(" in: ") + sql.substr(0, 200);
        sqlite3_free(message);
        return false;
    }

    // Returns the first column of every result row as text, with a NULL value read as an empty
    // string; a statement that fails to prepare returns no values and leaves its message in error.
    std::vector<std::string> column(const std::string &sql)
    {
        std::vector<std::string> values;
        sqlite3_stmt *statement = nullptr;
        if (sqlite3_prepare_v2(handle, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
            error = sqlite3_errmsg(handle);
            return values;
        }
        while (sqlite3_step(statement) == SQLITE_ROW) {
            const auto *text = sqlite3_column_text(statement, 0);
            values.emplace_back(text ? reinterpret_cast<const char *>(text) : "");
        }
        sqlite3_finalize(statement);
        return values;
    }
};

} // namespace

std::string buildDemo(const std::string &sourceDir, const std::string &demoPath)
{
    // The demo database is made by running the catalogue scripts found under data/catalogue into
    // demoPath.
    return SqliteScript::build(demoPath, SqliteScript::catalogueFiles(sourceDir + "/data/catalogue"));
}

std::string build(const std::string &sourceDir, const std::string &demoPath, const std::string &path, int copies)
{
    // Only the schema is run here, so the tables exist but hold nothing before the copies are
    // inserted.
    if (std::string error = SqliteScript::build(path, {sourceDir + "/data/catalogue/schema.sql"}); !error.empty())
        return error;

    Db db;
    if (sqlite3_open(path.c_str(), &db.handle) != SQLITE_OK)
        return "cannot open " + path;
    // The demo database is attached under the name demo, so each later statement reads demo tables
    // and writes main tables through the same connection.
    if (!db.exec("attach database '" + demoPath + "' as demo"))
        return db.error;

    // One offset per id domain: above the largest id of the domain in the demo catalogue.
    std::map<std::string, long long> offsets;
    for (const auto &[table, columns] : idColumns) {
        for (const auto &[column, domain] : columns) {
            // GUID columns are suffixed instead of shifted, so they need no offset.
            if (domain == "guid")
                continue;
            // ifnull makes an empty table give 0, so the query always yields one row unless it
            // fails; an empty result therefore means an error.
            const auto max = db.column("select ifnull(max(" + column + "), 0) from demo." + table);
            if (max.empty())
                return db.error;
            // A domain used by several columns takes the largest max + 1 across all of them. For
            // example, articles.id up to 950 and prices.article_id up to 960 give art an offset of
            // 961, so copy 2 turns id 5 into 1927.
            offsets[domain] = std::max(offsets[domain], std::stoll(max.front()) + 1);
        }
    }

    if (!db.exec("begin"))
        return db.error;
    for (const auto &[table, ids] : idColumns) {
        // Any rows the schema script inserted are removed first, so main holds only the copies.
        if (!db.exec("delete from main." + table))
            return db.error;
        // The column list comes from the demo table; an empty list means the demo has no such
        // table.
        const auto columns = db.column("select name from pragma_table_info('" + table + "', 'demo')");
        if (columns.empty())
            return "no table " + table + ": " + db.error;
        for (int copy = 0; copy < copies; ++copy) {
            std::string names, values;
            for (const auto &column : columns) {
                const std::string quoted = "\"" + column + "\"";
                std::string value = quoted;
                // Copy 0 keeps every value unchanged, so the first copy is the demo itself.
                if (const auto it = ids.find(column); it != ids.end() && copy > 0) {
                    const std::string &domain = it->second;
                    if (domain == "guid") {
                        // For copy 3, a GUID "g" becomes "g-3"; the same suffix on every GUID
                        // column keeps references between tables matching.
                        value = quoted + " || '-" + std::to_string(copy) + "'";
                    } else {
                        // Only ids above zero are shifted; zero and negative values are kept as
                        // they are.
                        std::string keep = quoted + " > 0";
                        // Articles of the door and side-panel items keep item ids 814 and 815 in
                        // every copy, so they still point at the original items.
                        if (table == "articles" && column == "item_id")
                            keep += " and " + quoted + " not in (" + FixedArticleItems + ")";
                        value = "case when " + keep + " then " + quoted + " + "
                                + std::to_string(offsets[domain] * copy) + " else " + quoted + " end";
                    }
                }
                names += (names.empty() ? "" : ", ") + quoted;
                values += (values.empty() ? "" : ", ") + value;
            }
            // One insert-select per table and copy, with each shifted value computed by SQLite in
            // the select.
            if (!db.exec("insert into main." + table + " (" + names + ") select " + values + " from demo." + table))
                return db.error;
        }
    }
    // Nothing is committed until every table is filled; on an earlier failure build returns the
    // error without committing.
    if (!db.exec("commit"))
        return db.error;
    return {};
}

} // namespace SyntheticCatalogue
