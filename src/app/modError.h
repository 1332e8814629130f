#pragma once

#include <QString>

#include <cstdint>

namespace modError {

// Appends one record to "error.xml" in the program folder. Never fails to the caller: a record
// that cannot be written is lost silently.
void LogError(int32_t number, const QString &description, const QString &source, int32_t line,
              const QString &moduleName, const QString &procedureName);

// The message box titled "Error" with only OK that the database connection, the translation
// service and the file writers show.
void ShowErrorBox(const QString &module, const QString &errorText, const QString &info);

} // namespace modError
