#pragma once

#include <QString>

#include <functional>

class QLineEdit;
class QPlainTextEdit;
class QWidget;

namespace WidgetTexts {

// Replaces a window's caption and the texts of its push buttons, labels, radio buttons and menus
// (titles and entries), in child order, by what `translate` gives for each. Check boxes, group
// boxes, lists, tabs and pictures are left alone, as is a label that shows a picture; separators
// and submenu entries keep their texts. Labels show the new texts as plain text. A failure of
// `translate` travels to the caller.
void Translate(QWidget *window, const std::function<QString(const QString &)> &translate);

// A text box lays out what it holds, in time and memory many times the text's size: a text of
// megabytes would take a minute and gigabytes to show. A box shows at most MostShownCharacters
// of a text; a longer one is shown cut (never inside a character) and the box is read-only, so
// that what it shows is never taken for the whole text. A shorter text is shown whole in an
// editable box. The box's change signal fires as for any new text.
constexpr qsizetype MostShownCharacters = 32767;
void ShowText(QLineEdit &box, const QString &text);
void ShowText(QPlainTextEdit &box, const QString &text);
// True when the box shows the whole of its text (it is not cut).
bool ShowsWholeText(const QLineEdit &box);
bool ShowsWholeText(const QPlainTextEdit &box);
// The length of the whole text ShowText last gave the box (0 before any). Both marks are dynamic
// properties of the box, named here, so that a watcher of its property changes sees each new text.
qsizetype WholeTextLength(const QWidget &box);
constexpr const char *CutProperty = "sornTextCut";
constexpr const char *LengthProperty = "sornTextLength";

} // namespace WidgetTexts
