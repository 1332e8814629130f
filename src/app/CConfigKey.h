#pragma once

#include <QString>

// One "name = value" pair of the configuration file.
class CConfigKey
{
public:
    QString gName;
    QString gValue;
};
