/*
 * Holds the date-format preference and the text helpers. TranslateForm hands a window to
 * WidgetTexts with a callback into the installed translator. ReplaceAll and FillPlaceholders each
 * build a new string from slices of the source plus inserted values. Inserted values are never
 * scanned again.
 */
#include "modLanguage.h"

#include "TextTranslator.h"
#include "WidgetTexts.h"

QString &gDateFormat()
{
    static QString value;
    return value;
}

namespace modLanguage {

void TranslateForm(QWidget *window)
{
    TextTranslator &language = TextTranslator::installed();
    // The translator is looked up once, before any widget is visited, so with none installed the
    // error comes before any text has changed.
    WidgetTexts::Translate(window, [&language](const QString &key) { return language.TranslateControl(key); });
}

QString ReplaceAll(const QString &text, const QString &searched, const QString &replacement)
{
    if (searched.isEmpty())
        return text;
    QString result;
    result.reserve(text.size());
    qsizetype from = 0;
    for (;;) {
        // Matches are found in the original text and never in the result, so a replacement that
        // contains `searched` produces no new match.
        const qsizetype found = text.indexOf(searched, from, Qt::CaseSensitive);
        if (found < 0)
            break;
        result += QStringView(text).mid(from, found - from);
        result += replacement;
        // The search resumes after the whole match: replacing "aa" with "b" in "aaa" gives "ba".
        from = found + searched.size();
    }
    result += QStringView(text).mid(from);
    return result;
}

QString FillPlaceholders(const QString &text, const Placeholders &values)
{
    QString result;
    result.reserve(text.size());
    qsizetype from = 0;
    for (qsizetype at = 0; at < text.size(); ++at) {
        if (text[at] != u'%')
            continue;
        // Placeholders are tried in list order, and the first name that starts at this % wins.
        for (const auto &[placeholder, value] : values) {
            const QLatin1StringView name(placeholder);
            if (QStringView(text).mid(at).startsWith(name)) {
                result += QStringView(text).mid(from, at - from);
                result += value;
                // Jumps to the name's last character so that the loop's increment lands just after
                // it. In "%S%x", `at` becomes 2 and `from` becomes 3.
                at += name.size() - 1;
                from = at + 1;
                break;
            }
        }
    }
    result += QStringView(text).mid(from);
    return result;
}

} // namespace modLanguage
