// Customer, reseller and order data; sending orders and following their answers.
// Its procedures are empty for now; each records that it ran.
#include "frmMain.h"

void frmMain::ActivateOrderControls() { logPanelCall("ActivateOrderControls"); }

void frmMain::RefreshTab6() { logPanelCall("RefreshTab6"); }

void frmMain::optAddress_Click(int16_t) { logPanelCall("optAddress_Click"); }

void frmMain::timerSendOrder_Timer() { logPanelCall("timerSendOrder_Timer"); }

