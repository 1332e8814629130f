/*
 * Keeps the installed steps in a file-level pointer, never deleted here; asking before install
 * raises ObjectNotSet.
 */
#include "StartupSteps.h"

#include "SornError.h"

namespace {
StartupSteps *installedSteps = nullptr;
}

void StartupSteps::install(StartupSteps *steps) { installedSteps = steps; }

StartupSteps &StartupSteps::installed()
{
    if (!installedSteps)
        raiseError(ErrNo::ObjectNotSet);
    return *installedSteps;
}
