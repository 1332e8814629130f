#pragma once

#include <QString>

// The program folder: the folder named by SORN_HOME when set, else the executable's folder.
namespace ProgramFolder {

QString path();

// A path given the way the program names its files, "\img\Icons\sorn4.ico", inside the program
// folder.
QString file(const QString &backslashPath);

// `name` (a file name or a relative path, from the database or a file) inside `folder`. A name
// that is empty, absolute or climbs out with ".." raises error 52 instead of giving a path.
QString inside(const QString &folder, const QString &name);

} // namespace ProgramFolder
