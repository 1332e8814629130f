#include "PrintHook.h"

#include "SornError.h"

namespace {
PrintHook *current = nullptr;
}

void PrintHook::install(PrintHook *hook) { current = hook; }

PrintHook &PrintHook::installed()
{
    if (!current)
        raiseError(ErrNo::ObjectNotSet, QStringLiteral("No print command is installed."));
    return *current;
}
