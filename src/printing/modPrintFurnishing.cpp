#include "modPrint.h"

#include "SornProject.h"

namespace modPrint {

void PrintFurnishingList(SornProject &project, DrawSurface *target)
{
    PrintState &state = State();
    if (target)
        state.output = target;
    SetupColumns();
    NewPage(project, Translated(BrandKey(project.t_Detailed ? QStringLiteral("PRINT_TITLE_3") : QStringLiteral("PRINT_TITLE_2"))));
    if (state.stop)
        return;
    PrintPageFooter(project);
}

} // namespace modPrint
