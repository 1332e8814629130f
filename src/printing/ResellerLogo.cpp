/*
 * Holds one process-wide, unowned logo provider; installed hands it out, or raises an error when
 * none is set.
 */
#include "ResellerLogo.h"

#include "SornError.h"

namespace {
ResellerLogo *installedLogo = nullptr;
}

void ResellerLogo::install(ResellerLogo *provider) { installedLogo = provider; }

ResellerLogo &ResellerLogo::installed()
{
    if (!installedLogo)
        raiseError(ErrNo::ObjectNotSet, QStringLiteral("No reseller logo is installed."));
    return *installedLogo;
}
