#pragma once

#include <QString>

// The user's preferences ("General", "View" and "Window" sections).
namespace modSettings {

// The value, or the default when the section or key is missing; at most 63 characters.
QString ReadIniSetting(const QString &section, const QString &key, const QString &defaultValue);

// Writes the value. A refused write reaches the error log, not the caller; the file keeps its old
// content.
void WriteIniSetting(const QString &section, const QString &key, const QString &value);

} // namespace modSettings
