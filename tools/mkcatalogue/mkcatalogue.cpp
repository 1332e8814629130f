// Builds the catalogue database from its SQL scripts:
//
//   mkcatalogue <output.db> <folder>
//
// runs <folder>/schema.sql first, then every other <folder>/*.sql in name order, all in one
// transaction. On an SQL error it names the file and line, leaves no output file and exits with 1.
#include "SqliteScript.h"

#include <cstdio>
#include <string>

int main(int argc, char *argv[])
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: mkcatalogue <output.db> <folder of .sql files>\n");
        return 2;
    }
    const std::vector<std::string> scripts = SqliteScript::catalogueFiles(argv[2]);
    if (scripts.empty()) {
        std::fprintf(stderr, "mkcatalogue: no .sql files in %s\n", argv[2]);
        return 1;
    }
    const std::string error = SqliteScript::build(argv[1], scripts);
    if (!error.empty()) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    return 0;
}
