/*
 * Keeps the installed host in one file-level pointer, not owned; it is null until installed.
 */
#include "ModelHost.h"

namespace {
ModelHost *installedHost = nullptr;
}

void ModelHost::install(ModelHost *host)
{
    installedHost = host;
}

ModelHost *ModelHost::installed()
{
    return installedHost;
}
