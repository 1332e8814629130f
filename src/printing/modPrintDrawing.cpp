#include "modPrint.h"

#include "SornProject.h"

namespace modPrint {

void PrintDrawing(SornProject &project, DrawSurface *target)
{
    PrintState &state = State();
    if (target)
        state.output = target;
    SetupColumns();
    NewPage(project, Translated(BrandKey(QStringLiteral("PRINT_TITLE_4"))));
    if (state.stop)
        return;
    PrintPageFooter(project);
}

} // namespace modPrint
