#include "modSettings.h"

#include "ErrorFrame.h"
#include "PrivateProfile.h"

namespace modSettings {

QString ReadIniSetting(const QString &section, const QString &key, const QString &defaultValue)
{
    return PrivateProfile::read(section, key, defaultValue);
}

void WriteIniSetting(const QString &section, const QString &key, const QString &value)
{
    // The callers go on whatever happens: a refused write is logged, never shown, and the old file
    // stays as it was.
    ErrorFrame frame("modSettings", "WriteIniSetting");
    frame.attempt(100, [&] { PrivateProfile::write(section, key, value); });
}

} // namespace modSettings
