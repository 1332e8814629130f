#pragma once

// The calls the model makes up to the main window. The main window installs its implementation
// at start-up; tests install a fake. With none installed the calls do nothing.
class ModelHost
{
public:
    virtual ~ModelHost() = default;

    // Shows the open project's free floor spans in the main window's floor-width label.
    virtual void refreshFloorWidthLabel() = 0;
    // The main window's snap switch: true makes dragged items snap to other items. A host that
    // does not override it reads as off, as does no host at all.
    virtual bool Opt_SnapArt() const { return false; }

    // Installs the host (not owned); nullptr removes it.
    static void install(ModelHost *host);
    // The installed host, or nullptr.
    static ModelHost *installed();
};
