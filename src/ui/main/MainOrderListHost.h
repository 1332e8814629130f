#pragma once

#include "OrderListHost.h"
#include "PrintHook.h"
#include "ResellerLogo.h"
#include "WizardHost.h"

class frmMain;

// The main window's answers to the archived-orders window: its open routine and the save question.
// Owned by the window, installed while it exists.
class MainOrderListHost : public OrderListHost
{
public:
    explicit MainOrderListHost(frmMain &window) : window_(window) {}

    // The window's own open routine, as File › Open runs it, named after the order.
    bool OpenDocument(CSornDocument &document, const SornProject *base) override;
    bool SaveChanges() override;

private:
    frmMain &window_;
};

// The main window's print command, as the print options window starts it.
class MainPrintHook : public PrintHook
{
public:
    explicit MainPrintHook(frmMain &window) : window_(window) {}
    void MenuPrint() override;

private:
    frmMain &window_;
};

// The reseller's logo of the main window's hidden logo picture, with its own size in twips.
class MainResellerLogo : public ResellerLogo
{
public:
    explicit MainResellerLogo(frmMain &window) : window_(window) {}
    std::optional<Picture> logo() override;

private:
    frmMain &window_;
};

// What the new-project wizard does to the main window when it hands over a finished project.
class MainWizardHost : public WizardHost
{
public:
    explicit MainWizardHost(frmMain &window) : window_(window) {}
    void SetMarker(float x, float y) override;
    void ShowDoorsInPreview(const CDoorContainer &doors) override;
    void SetFloorWidthText(const QString &text) override;
    void RedrawDesign() override;
    void ClearModulePreview() override;
    void PopulatePlaceCats() override;

private:
    frmMain &window_;
};
