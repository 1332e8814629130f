// The project total of the right panel and the calculation frame of the customer tab.
// Its procedures are empty for now; each records that it ran.
#include "frmMain.h"

void frmMain::RecalcTotal() { logPanelCall("RecalcTotal"); }

void frmMain::chkCalcNoMoms_Click() { logPanelCall("chkCalcNoMoms_Click"); }

void frmMain::chkRebates_Click() { logPanelCall("chkRebates_Click"); }

