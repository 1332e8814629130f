#pragma once

#include <QString>

#include <utility>
#include <vector>

class QWidget;

// The user's date format and the translation helpers every window uses.

// "YYMMDD" (the default), "DDMMYY" or "MMDDYY": read from the preference General/DateFormat by the
// main window and set by the preferences dialog. Empty until first set.
QString &gDateFormat();

namespace modLanguage {

// Translates a window's caption and the texts of its push buttons, labels, radio buttons and
// menus (titles and entries), in child order, through the installed TextTranslator (which
// controls are translated: WidgetTexts::Translate). A failure travels to the caller.
void TranslateForm(QWidget *window);

// The text with every occurrence of `searched` replaced, in one pass from left to right: a
// replacement is never searched again. An empty searched text leaves the text unchanged.
QString ReplaceAll(const QString &text, const QString &searched, const QString &replacement);

// Placeholders of a text and their values: each placeholder a name between two % signs ("%S%"),
// holding no % itself, so that no two of them start at one place.
using Placeholders = std::vector<std::pair<const char *, QString>>;

// The text with each placeholder replaced by its value, in one pass from left to right: a value is
// never searched again, so a name that holds a placeholder's letters stays as it is, and a % that
// begins no placeholder stays as text.
QString FillPlaceholders(const QString &text, const Placeholders &values);

} // namespace modLanguage
