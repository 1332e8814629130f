/*
 * Keeps one process-wide print run in a function-local static. `install` replaces it, and
 * `installed` raises an error while it is empty instead of returning it.
 */
#include "ProjectPrinter.h"

#include "SornError.h"

namespace {
ProjectPrinter::Function &installedPrint()
{
    static ProjectPrinter::Function print;
    return print;
}
} // namespace

void ProjectPrinter::install(Function print) { installedPrint() = std::move(print); }

const ProjectPrinter::Function &ProjectPrinter::installed()
{
    if (!installedPrint())
        raiseError(ErrNo::ObjectNotSet, QStringLiteral("No print run for projects is installed."));
    return installedPrint();
}
