// The accessories tab: the accessory catalogue, its search and the chosen accessories.
// Its procedures are empty for now; each records that it ran.
#include "frmMain.h"

void frmMain::LoadAllArticles() { logPanelCall("LoadAllArticles"); }

void frmMain::optArticleFilter_Click(int16_t) { logPanelCall("optArticleFilter_Click"); }

void frmMain::RefreshTab4() { logPanelCall("RefreshTab4"); }


void frmMain::connectAccessories() {}
