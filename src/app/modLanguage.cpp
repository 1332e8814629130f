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
        const qsizetype found = text.indexOf(searched, from, Qt::CaseSensitive);
        if (found < 0)
            break;
        result += QStringView(text).mid(from, found - from);
        result += replacement;
        from = found + searched.size();
    }
    result += QStringView(text).mid(from);
    return result;
}

QString FillPlaceholders(const QString &text, std::initializer_list<std::pair<const char *, QString>> values)
{
    QString result;
    result.reserve(text.size());
    qsizetype from = 0;
    qsizetype at = 0;
    while (at < text.size()) {
        const std::pair<const char *, QString> *match = nullptr;
        qsizetype length = 0;
        for (const auto &value : values) {
            const QLatin1StringView placeholder(value.first);
            if (placeholder.size() > length && QStringView(text).mid(at).startsWith(placeholder)) {
                match = &value;
                length = placeholder.size();
            }
        }
        if (!match) {
            ++at;
            continue;
        }
        result += QStringView(text).mid(from, at - from);
        result += match->second;
        at += length;
        from = at;
    }
    result += QStringView(text).mid(from);
    return result;
}

} // namespace modLanguage
