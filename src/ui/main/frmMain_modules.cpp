// Modules and favourites of the placement panel.
// Its procedures are empty for now; each records that it ran.
#include "frmMain.h"

void frmMain::PopulateMGTreeView(int32_t type) { logPanelCall(type == 1 ? "PopulateMGTreeView(1)" : "PopulateMGTreeView(2)"); }

void frmMain::tvMG_NodeClick(QTreeWidgetItem *) { logPanelCall("tvMG_NodeClick"); }

void frmMain::tvFG_NodeClick(QTreeWidgetItem *) { logPanelCall("tvFG_NodeClick"); }

void frmMain::ClearModulePreview() { logPanelCall("ClearModulePreview"); }

