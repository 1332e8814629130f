#pragma once

#include <QString>
#include <QVariantList>

#include <cstdint>
#include <memory>

class SornProject;
class ValueLineReader;
class ValueLineWriter;
class cItem;

// The older project file: one value per line (ValueLines.h) in Windows-1252. A header of 46 lines
// (project, customer and door data), one section per wall view with its item trees, one section
// per loose accessory, and "END".
//
// Some header values belong to the open project rather than to the project saved or loaded
// (the tax and rebate switches, the door and frame colours as last opened, the combination
// variant, the order number; the view setbacks too): they are read from the open project, or from
// the project itself when none is open, and loading gives them only to an open project.
namespace SornProjectTextFile {

// Writes the project to the file, replacing it as a whole; then the project is no longer
// changed. A failure raises to the caller (error 75 when the file cannot be written), leaving
// any old file and `Changed` as they were. The open project's door and frame colours as opened
// become its current ones.
void Save(SornProject &project, const QString &fileName);

// Reads the file into the project: its header, new views (appended) with their item trees, the
// loose accessories; then rebuilds the bill of materials. True when the file was read to "END" or
// to its end. A file that cannot be read or that ends inside its header shows the load message
// once and gives False; a file of another product concept (0 loads under any) is refused with the
// message and False. Another failure shows the message: OK goes on with the next value (the
// failed one keeps its earlier value), Cancel ends with False.
bool Load(SornProject &project, const QString &fileName);

// One item section with its children's sections nested in it.
void SaveItem(ValueLineWriter &file, const cItem &item);
// The item of the section whose "ITEM" line has just been read, with its children; `level` is
// its depth in the tree (1 for a root). An item deeper than the tree depth limit fails.
std::shared_ptr<cItem> LoadItem(ValueLineReader &file, int32_t level = 1);

// The header values in the order the older file's header had them: 43 values, then the door
// type of each door of the door set. The extra cost is a double.
QVariantList GetHeaderValues(SornProject &project);

} // namespace SornProjectTextFile
