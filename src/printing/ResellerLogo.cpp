#include "ResellerLogo.h"

#include "SornError.h"

namespace {
ResellerLogo *current = nullptr;
}

void ResellerLogo::install(ResellerLogo *provider) { current = provider; }

ResellerLogo &ResellerLogo::installed()
{
    if (!current)
        raiseError(ErrNo::ObjectNotSet, QStringLiteral("No reseller logo is installed."));
    return *current;
}
