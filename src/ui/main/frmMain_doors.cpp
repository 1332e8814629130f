// The door tab: pickers, divider, lighting and position stop.
// Its procedures are empty for now; each records that it ran.
#include "frmMain.h"

void frmMain::SelectSettings() { logPanelCall("SelectSettings"); }

void frmMain::SetSelectedLightingColor(int32_t) { logPanelCall("SetSelectedLightingColor"); }

