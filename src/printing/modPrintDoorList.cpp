#include "modPrint.h"

#include "SornProject.h"

namespace modPrint {

void PrintDoorList(SornProject &project)
{
    SetupColumns();
    NewPage(project, Translated(BrandKey(QStringLiteral("PRINT_TITLE_5"))));
    if (State().stop)
        return;
    PrintPageFooter(project);
}

} // namespace modPrint
