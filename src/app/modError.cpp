#include "modError.h"

#include "MessageService.h"
#include "ProgramFolder.h"
#include "TextFile.h"

#include "TextTranslator.h"
#include "modLanguage.h"
#include "modMain.h"

#include <QDateTime>
#include <QSet>

#include <cerrno>
#include <cstring>

#include <memory>

namespace {

// The log files the user has been told cannot be written in this run.
QSet<QString> &toldUnwritable()
{
    static std::unique_ptr<QSet<QString>> paths;
    if (!paths) {
        paths = std::make_unique<QSet<QString>>();
        modMain::AddReleaseHook([] { paths.reset(); });
    }
    return *paths;
}

// The words that tell the user the log file cannot be written and why (`systemError`, the
// system's error number), the first time for that file in this run: the user may not write it,
// there is no room for it, or another reason, which the system's own text names. Empty when it has
// been told already, or when the language's texts are not loaded yet (the next record lost tells
// it then).
QString unwritableNotice(const QString &path, int systemError)
{
    if (toldUnwritable().contains(path))
        return QString();
    const bool notAllowed = systemError == EACCES || systemError == EPERM || systemError == EROFS;
    const bool noRoom = systemError == ENOSPC || systemError == EDQUOT || systemError == EFBIG;
    const QString key = notAllowed ? QStringLiteral("ERROR_LOG_NOT_WRITTEN")
                        : noRoom   ? QStringLiteral("ERROR_LOG_DISK_FULL")
                                   : QStringLiteral("ERROR_LOG_NOT_WRITTEN_WHY");
    const QString text = TextTranslator::installed().TranslateControl(key);
    if (text == key)
        return QString();
    toldUnwritable().insert(path);
    return modLanguage::ReplaceAll(modLanguage::ReplaceAll(text, QStringLiteral("%R%"),
                                                           QString::fromLocal8Bit(std::strerror(systemError))),
                                   QStringLiteral("%S%"), path);
}

// Appends the record; the log's path when it could not be written (and the system's error number
// in `systemError`), else empty.
QString appendRecord(int &systemError, int32_t number, const QString &description, const QString &source, int32_t line,
                     const QString &moduleName, const QString &procedureName)
{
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
    return TextFile::append(path, record, &systemError) ? QString() : path;
}

} // namespace

namespace modError {

void LogError(int32_t number, const QString &description, const QString &source, int32_t line,
              const QString &moduleName, const QString &procedureName)
{
    try {
        const QString notice =
            LogErrorBeforeBox(number, description, source, line, moduleName, procedureName);
        if (!notice.isEmpty())
            Msg::box(notice, Msg::OkOnly + Msg::Exclamation);
    } catch (...) {
        // A box that cannot be shown: the caller never hears of it.
    }
}

QString LogErrorBeforeBox(int32_t number, const QString &description, const QString &source, int32_t line,
                          const QString &moduleName, const QString &procedureName)
{
    try {
        int systemError = 0;
        const QString unwritten = appendRecord(systemError, number, description, source, line, moduleName, procedureName);
        return unwritten.isEmpty() ? QString() : unwritableNotice(unwritten, systemError);
    } catch (...) {
        // A log that cannot be written loses the record; the caller never hears of it.
        return QString();
    }
}

void ShowErrorBox(const QString &module, const QString &errorText, const QString &info, const QString &note)
{
    const QString crlf = QStringLiteral("\r\n");
    QString text = QStringLiteral("Module: ") + crlf + module + crlf + crlf + QStringLiteral("Error: ") + errorText
                   + crlf + crlf + QStringLiteral("Info: ") + info;
    if (!note.isEmpty())
        text += crlf + crlf + note;
    Msg::box(text, Msg::OkOnly, QStringLiteral("Error"));
}

} // namespace modError
