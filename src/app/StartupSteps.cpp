#include "StartupSteps.h"

#include "SornError.h"

namespace {
StartupSteps *current = nullptr;
}

void StartupSteps::install(StartupSteps *steps) { current = steps; }

StartupSteps &StartupSteps::installed()
{
    if (!current)
        raiseError(ErrNo::ObjectNotSet);
    return *current;
}
