#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace WidgetTexts {

// Replaces a window's caption and the texts of its push buttons, labels, radio buttons and menus
// (titles and entries), in child order, by what `translate` gives for each. Check boxes, group
// boxes, lists, tabs and pictures are left alone, as is a label that shows a picture; separators
// and submenu entries keep their texts. Labels show the new texts as plain text. A failure of
// `translate` travels to the caller.
void Translate(QWidget *window, const std::function<QString(const QString &)> &translate);

} // namespace WidgetTexts
