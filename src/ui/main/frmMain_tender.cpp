// The tender tab: the list of the bill of materials and the colour themes.
// Its procedures are empty for now; each records that it ran.
#include "frmMain.h"

void frmMain::RefreshTenderList() { logPanelCall("RefreshTenderList"); }

void frmMain::PopulateCT() { logPanelCall("PopulateCT"); }

