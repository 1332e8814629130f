#pragma once

// What the archived-orders window asks of the main window. The main window installs its host
// when it starts; tests install a fake that records the calls.
class OrderListHost
{
public:
    virtual ~OrderListHost() = default;

    // Shows the first view tab (its view becomes the current view and is drawn).
    virtual void SelectFirstViewTab() = 0;
    // Refreshes the main window's panels from the open project (nothing when none is open).
    virtual void UpdateMainGUI() = 0;
    // Offers to save the open project's changes before it is replaced. True: go on; false when a
    // save the user asked for was cancelled or failed, and the open project must stay.
    virtual bool SaveChanges() = 0;

    // Installs the host (not owned); nullptr removes it.
    static void install(OrderListHost *host);
    // The installed host; error 91 when none is installed.
    static OrderListHost &installed();
};
