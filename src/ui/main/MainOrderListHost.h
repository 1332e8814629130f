#pragma once

#include "OrderListHost.h"

// The main window's answers to the archived-orders window, installed with the program's other
// hosts. Each call does what the main window offers so far.
class MainOrderListHost : public OrderListHost
{
public:
    // The main window has no view tabs yet: nothing to select.
    void SelectFirstViewTab() override;
    // The main window has no project panels yet: nothing to refresh.
    void UpdateMainGUI() override;
    // The main window has no project save yet: there is nothing to offer, and the order opens.
    bool SaveChanges() override;

    // The one host of the running program.
    static MainOrderListHost &instance();
};
