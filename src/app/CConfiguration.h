#pragma once

#include "CConfigKey.h"

#include <QString>

#include <vector>

// The installation's configuration file "sorn.ini" in the program folder: lines of a name, "="
// and a value, in file order. Duplicate names are kept; the first one wins on look-up.
class CConfiguration
{
public:
    // Appends the pairs of the file. A missing file (53) or a value that is a lone double quote
    // (5) raises to the caller; the pairs read before the failure stay.
    void LoadConfiguration(const QString &fileName);

    // The value of the first pair with exactly this name (letter case counts), else "".
    QString GetKeyValue(const QString &name) const;

private:
    std::vector<CConfigKey> keys_;
};
