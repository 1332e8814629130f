/*
 * Builds a database by running SQL script files one statement at a time against a fresh SQLite
 * file. catalogueFiles picks and orders the scripts. build opens a temporary file beside the
 * target and runs every script in one transaction through runScript. On success it commits and
 * renames the temporary over the target. runScript walks each text with sqlite3_prepare_v2, using
 * its tail pointer to find the next statement and skipToStatement to pass blanks and comments, so
 * a failure names the file and line of its statement.
 */
#include "SqliteScript.h"

#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

namespace fs = std::filesystem;

namespace SqliteScript {

namespace {

// Skips blanks and comments; returns the position of the next statement's first character.
size_t skipToStatement(const std::string &text, size_t at)
{
    while (at < text.size()) {
        const char c = text[at];
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v') {
            ++at;
        } else if (c == '-' && at + 1 < text.size() && text[at + 1] == '-') {
            const size_t end = text.find('\n', at);
            at = end == std::string::npos ? text.size() : end + 1;
        } else if (c == '/' && at + 1 < text.size() && text[at + 1] == '*') {
            const size_t end = text.find("*/", at + 2);
            at = end == std::string::npos ? text.size() : end + 2;
        } else {
            break;
        }
    }
    return at;
}

int lineAt(const std::string &text, size_t at)
{
    // Counts the newlines before `at`, so the first line is 1; an offset past the end counts the
    // whole text.
    return 1 + int(std::count(text.begin(), text.begin() + long(std::min(at, text.size())), '\n'));
}

std::string where(const std::string &file, int line)
{
    return file + ":" + std::to_string(line) + ": ";
}

// Runs every statement of one script; an empty text on success.
std::string runScript(sqlite3 *db, const std::string &file)
{
    // Read in binary, so the text handed to SQLite is the file's bytes unchanged.
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return where(file, 0) + "cannot read the file";
    std::stringstream buffer;
    buffer << in.rdbuf();
    const std::string text = buffer.str();
    size_t at = 0;
    // Each pass starts at the next statement; the loop ends when only blanks or comments remain.
    while ((at = skipToStatement(text, at)) < text.size()) {
        sqlite3_stmt *statement = nullptr;
        const char *start = text.c_str() + at;
        const char *tail = nullptr;
        // SQLite compiles only the first statement of the rest of the text and sets tail just past
        // it.
        if (sqlite3_prepare_v2(db, start, int(text.size() - at), &statement, &tail) != SQLITE_OK)
            return where(file, lineAt(text, at)) + sqlite3_errmsg(db);
        // Finalizes the statement on every return below, error returns included.
        std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt *)> guard(statement, sqlite3_finalize);
        const size_t next = size_t(tail - text.c_str());
        // Text holding only a comment or a lone semicolon prepares to no statement; it is skipped,
        // not run.
        if (statement) {
            int step;
            // Rows a script statement returns are read and dropped; only SQLITE_DONE counts as
            // success.
            while ((step = sqlite3_step(statement)) == SQLITE_ROW) {
            }
            if (step != SQLITE_DONE)
                return where(file, lineAt(text, at)) + sqlite3_errmsg(db);
        }
        // A tail that does not move forward would repeat the same text for ever, so the script
        // stops there.
        if (next <= at)
            break;
        at = next;
    }
    return std::string();
}

} // namespace

std::vector<std::string> catalogueFiles(const std::string &folder)
{
    std::vector<std::string> others;
    std::string schema;
    std::error_code ec;
    // A missing or unreadable folder sets ec and gives no entries, so the result is empty.
    for (const fs::directory_entry &entry : fs::directory_iterator(folder, ec)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".sql")
            continue;
        if (entry.path().filename() == "schema.sql")
            schema = entry.path().string();
        else
            others.push_back(entry.path().string());
    }
    // Sorted by file name alone in character order, so "10-x.sql" runs before "2-y.sql".
    std::sort(others.begin(), others.end(), [](const std::string &a, const std::string &b) {
        return fs::path(a).filename() < fs::path(b).filename();
    });
    if (!schema.empty())
        others.insert(others.begin(), schema);
    return others;
}

std::string build(const std::string &databasePath, const std::vector<std::string> &scripts)
{
    // A ".part" file left from an earlier run is removed first, so the scripts start on an empty
    // database.
    const std::string temporary = databasePath + ".part";
    std::error_code ec;
    fs::remove(temporary, ec);
    sqlite3 *raw = nullptr;
    if (sqlite3_open_v2(temporary.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        // A failed open may still return a handle, which must be closed; a null handle means none
        // could be allocated.
        const std::string message = raw ? sqlite3_errmsg(raw) : "out of memory";
        sqlite3_close(raw);
        return databasePath + ": " + message;
    }
    std::unique_ptr<sqlite3, int (*)(sqlite3 *)> db(raw, sqlite3_close);
    std::string error;
    // One transaction covers every script, so nothing is committed unless every statement
    // succeeds.
    if (sqlite3_exec(db.get(), "begin", nullptr, nullptr, nullptr) != SQLITE_OK)
        error = databasePath + ": " + sqlite3_errmsg(db.get());
    for (const std::string &script : scripts) {
        if (!error.empty())
            break;
        error = runScript(db.get(), script);
    }
    if (error.empty() && sqlite3_exec(db.get(), "commit", nullptr, nullptr, nullptr) != SQLITE_OK)
        error = databasePath + ": " + sqlite3_errmsg(db.get());
    // The connection is closed before the file is removed or renamed, so the file is no longer
    // held open.
    db.reset();
    if (!error.empty()) {
        fs::remove(temporary, ec);
        return error;
    }
    // The rename puts the finished file in place of any existing database. If the rename fails,
    // the temporary is removed and the old file is left as it was.
    fs::rename(temporary, databasePath, ec);
    if (ec) {
        fs::remove(temporary, ec);
        return databasePath + ": " + ec.message();
    }
    return std::string();
}

} // namespace SqliteScript
