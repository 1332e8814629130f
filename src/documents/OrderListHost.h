#pragma once

class CSornDocument;
class SornProject;

// What the archived-orders window asks of the main window. The main window installs its host
// when it starts; tests install a fake that records the calls.
class OrderListHost
{
public:
    virtual ~OrderListHost() = default;

    // Makes the document the open project as File › Open makes a file's: built from `base`'s
    // values when one is given, checked, its door set and bill of materials made ready, the main
    // window rebuilt for it. The project belongs to no file. False when it was refused (a box has
    // said why); the open project then stays as it was.
    virtual bool OpenDocument(CSornDocument &document, const SornProject *base) = 0;
    // Offers to save the open project's changes before it is replaced. True: go on; false when a
    // save the user asked for was cancelled or failed, and the open project must stay.
    virtual bool SaveChanges() = 0;

    // Installs the host (not owned); nullptr removes it.
    static void install(OrderListHost *host);
    // The installed host; error 91 when none is installed.
    static OrderListHost &installed();
};
