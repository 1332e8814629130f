#include "ProjectPrinter.h"

#include "SornError.h"

namespace {
ProjectPrinter::Function &current()
{
    static ProjectPrinter::Function print;
    return print;
}
} // namespace

void ProjectPrinter::install(Function print) { current() = std::move(print); }

const ProjectPrinter::Function &ProjectPrinter::installed()
{
    if (!current())
        raiseError(ErrNo::ObjectNotSet, QStringLiteral("No print run for projects is installed."));
    return current();
}
