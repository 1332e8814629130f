#include "modError.h"

#include "MessageService.h"
#include "ProgramFolder.h"
#include "TextFile.h"

#include "TextTranslator.h"
#include "modLanguage.h"

#include <QDateTime>
#include <QSet>

namespace {

// The log files the user has been told cannot be written.
QSet<QString> &toldUnwritable()
{
    static QSet<QString> paths;
    return paths;
}

// Tells the user once that the log file cannot be written, when the language can say so.
void tellUnwritable(const QString &path)
{
    if (toldUnwritable().contains(path))
        return;
    const QString key = QStringLiteral("ERROR_LOG_NOT_WRITTEN");
    const QString text = TextTranslator::installed().TranslateControl(key);
    if (text == key)
        return; // the language's texts are not loaded yet
    toldUnwritable().insert(path);
    Msg::box(modLanguage::ReplaceAll(text, QStringLiteral("%S%"), path), Msg::OkOnly + Msg::Exclamation);
}

} // namespace

namespace modError {

void LogError(int32_t number, const QString &description, const QString &source, int32_t line,
              const QString &moduleName, const QString &procedureName)
{
    try {
        const QString crlf = QStringLiteral("\r\n");
        QString record;
        record += QStringLiteral("<ERROR>") + crlf;
        record += QStringLiteral("  <DATE>") + QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))
                  + QStringLiteral("</DATE>") + crlf;
        record += QStringLiteral("  <SOURCE>") + crlf;
        record += QStringLiteral("    <ERR_SOURCE>") + source + QStringLiteral("</ERR_SOURCE>") + crlf;
        record += QStringLiteral("    <MODULE>") + moduleName + QStringLiteral("</MODULE>") + crlf;
        record += QStringLiteral("    <FUNCTION>") + procedureName + QStringLiteral("</FUNCTION>") + crlf;
        record += QStringLiteral("    <LINE>") + QString::number(line) + QStringLiteral("</LINE>") + crlf;
        record += QStringLiteral("  </SOURCE>") + crlf;
        record += QStringLiteral("  <NUMBER>") + QString::number(number) + QStringLiteral("</NUMBER>") + crlf;
        record += QStringLiteral("  <DESCRIPTION>") + description + QStringLiteral("</DESCRIPTION>") + crlf;
        record += QStringLiteral("</ERROR>") + crlf;
        const QString path = ProgramFolder::file(QStringLiteral("error.xml"));
        if (!TextFile::append(path, record))
            tellUnwritable(path);
    } catch (...) {
        // A log that cannot be written loses the record; the caller never hears of it.
    }
}

void ShowErrorBox(const QString &module, const QString &errorText, const QString &info)
{
    const QString crlf = QStringLiteral("\r\n");
    const QString text = QStringLiteral("Module: ") + crlf + module + crlf + crlf + QStringLiteral("Error: ") + errorText
                         + crlf + crlf + QStringLiteral("Info: ") + info;
    Msg::box(text, Msg::OkOnly, QStringLiteral("Error"));
}

} // namespace modError
