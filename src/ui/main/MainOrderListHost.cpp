#include "MainOrderListHost.h"

void MainOrderListHost::SelectFirstViewTab() {}

void MainOrderListHost::UpdateMainGUI() {}

bool MainOrderListHost::SaveChanges() { return true; }

MainOrderListHost &MainOrderListHost::instance()
{
    static MainOrderListHost host;
    return host;
}
