#include "ModelHost.h"

namespace {
ModelHost *current = nullptr;
}

void ModelHost::install(ModelHost *host)
{
    current = host;
}

ModelHost *ModelHost::installed()
{
    return current;
}
