/*
 * Holds one process-wide, unowned print command; installed hands it out, or raises an error when
 * none is set.
 */
#include "PrintHook.h"

#include "SornError.h"

namespace {
PrintHook *installedHook = nullptr;
}

void PrintHook::install(PrintHook *hook) { installedHook = hook; }

PrintHook &PrintHook::installed()
{
    if (!installedHook)
        raiseError(ErrNo::ObjectNotSet, QStringLiteral("No print command is installed."));
    return *installedHook;
}
