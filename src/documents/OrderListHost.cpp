/*
 * Keeps the single installed host in a file-level pointer; install replaces or clears it, and
 * installed raises error 91 while it is null.
 */
#include "OrderListHost.h"

#include "SornError.h"

namespace {
// Not owned, so a host must be uninstalled before it is destroyed.
OrderListHost *installedListHost = nullptr;
}

void OrderListHost::install(OrderListHost *host) { installedListHost = host; }

OrderListHost &OrderListHost::installed()
{
    if (!installedListHost)
        raiseError(ErrNo::ObjectNotSet, QStringLiteral("No host of the archived-orders window is installed."));
    return *installedListHost;
}
