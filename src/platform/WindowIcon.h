#pragma once

#include <QString>

class QWidget;

// The program's window icon: img\Icons\sorn<product concept>.ico in the program folder.
namespace WindowIcon {

QString file(int productConcept);
// Gives the window the icon when the file exists; false when it does not (the window keeps its
// icon).
bool apply(QWidget &window, int productConcept);
// Gives the window the icon; a missing file raises error 53 naming it (the window keeps its icon).
void require(QWidget &window, int productConcept);

} // namespace WindowIcon
