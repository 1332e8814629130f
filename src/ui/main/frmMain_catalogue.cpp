// The catalogue browser of the placement panel: item-group tree and item list.
// Its procedures are empty for now; each records that it ran.
#include "frmMain.h"

void frmMain::PopulatePlaceCats() { logPanelCall("PopulatePlaceCats"); }

void frmMain::PopulateIGTreeView(QTreeWidgetItem *, const QVariant &) { logPanelCall("PopulateIGTreeView"); }

void frmMain::FilterIGTreeView() { logPanelCall("FilterIGTreeView"); }

void frmMain::tvIG_NodeClick(QTreeWidgetItem *) { logPanelCall("tvIG_NodeClick"); }

