#pragma once

#include <string>
#include <vector>

// Builds an SQLite database file from SQL script files. Written over the SQLite library and the
// standard library only, so that the build tool that makes the catalogue compiles it on its own.
namespace SqliteScript {

// The catalogue's scripts in a folder: "schema.sql" first, then every other "*.sql" in name order.
std::vector<std::string> catalogueFiles(const std::string &folder);

// Creates `databasePath` afresh from the scripts, run in the given order in one transaction. The
// file is written under a temporary name and renamed into place, so a failure leaves no database
// behind (and an older one untouched). Returns an empty text on success, else
// "<file>:<line>: <message>" naming the statement that failed.
std::string build(const std::string &databasePath, const std::vector<std::string> &scripts);

} // namespace SqliteScript
