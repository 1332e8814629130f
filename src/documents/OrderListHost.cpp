#include "OrderListHost.h"

#include "SornError.h"

namespace {
OrderListHost *current = nullptr;
}

void OrderListHost::install(OrderListHost *host) { current = host; }

OrderListHost &OrderListHost::installed()
{
    if (!current)
        raiseError(ErrNo::ObjectNotSet, QStringLiteral("No host of the archived-orders window is installed."));
    return *current;
}
