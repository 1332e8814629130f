#include "modSettings.h"

#include "PrivateProfile.h"

namespace modSettings {

QString ReadIniSetting(const QString &section, const QString &key, const QString &defaultValue)
{
    return PrivateProfile::read(section, key, defaultValue);
}

void WriteIniSetting(const QString &section, const QString &key, const QString &value)
{
    PrivateProfile::write(section, key, value);
}

} // namespace modSettings
