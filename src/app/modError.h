#pragma once

#include <QString>

#include <cstdint>

namespace modError {

// Appends one record to "error.xml" in the program folder. Never fails to the caller. The first
// record of a log file that cannot be written tells the user so in a box, once a run, in the
// language's words naming the file and why: ERROR_LOG_NOT_WRITTEN when the user may not write it,
// ERROR_LOG_DISK_FULL when there is no room for it, else ERROR_LOG_NOT_WRITTEN_WHY with the
// system's text. Until the language's texts are loaded a lost record is not told, and the next
// lost record tells it.
void LogError(int32_t number, const QString &description, const QString &source, int32_t line,
              const QString &moduleName, const QString &procedureName);

// As LogError, for a caller that shows the failure in a box right after: a log file that cannot
// be written is not told in a box of its own. The words that tell it are returned instead, when
// LogError would have shown them (else empty), for the caller's box: one box says both.
QString LogErrorBeforeBox(int32_t number, const QString &description, const QString &source, int32_t line,
                          const QString &moduleName, const QString &procedureName);

// The message box titled "Error" with only OK that the database connection, the translation
// service and the file writers show. A `note` (the log that cannot be written) follows the info
// after an empty line.
void ShowErrorBox(const QString &module, const QString &errorText, const QString &info, const QString &note = QString());

} // namespace modError
