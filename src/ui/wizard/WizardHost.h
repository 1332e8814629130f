#pragma once

#include <QString>

class CDoorContainer;

// What the new-project wizard asks of the main window when it hands over a finished project. The
// main window implements it; tests give the wizard a recording one, so that the steps run without
// a main window. Nothing of it is called before the wizard finishes.
class WizardHost
{
public:
    virtual ~WizardHost() = default;

    // The insertion marker, in millimetres of the current view.
    virtual void SetMarker(float x, float y) = 0;
    // The door set into the main window's door preview, with the new project's door height and
    // width (the new project is the open one when it is called).
    virtual void ShowDoorsInPreview(const CDoorContainer &doors) = 0;
    // The text of the floor-width label.
    virtual void SetFloorWidthText(const QString &text) = 0;
    // The full redraw of the design canvas.
    virtual void RedrawDesign() = 0;
    // Removes the module preview from the canvas.
    virtual void ClearModulePreview() = 0;
    // Refills the placing categories of the catalogue panel.
    virtual void PopulatePlaceCats() = 0;
};
