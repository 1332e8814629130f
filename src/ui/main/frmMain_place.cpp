// Placing the chosen catalogue item into the current wall view.
#include "frmMain.h"

void frmMain::PlaceItem(int32_t, bool) {}

void frmMain::cmdPlace_Click() { PlaceItem(0, false); }

void frmMain::cmdArtPlaceLeft_Click() {}

void frmMain::cmdArtPlaceRight_Click() {}

void frmMain::cmdPlaceFill_Click() {}
