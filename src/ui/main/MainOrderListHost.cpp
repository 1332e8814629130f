/*
 * Forwards each host call from the lower layers to the main window the host was built with. The
 * calls cover opening a document through the window's own routine, saving, printing, the logo
 * picture and the wizard's hand-over steps. Each host holds only a reference, so the window must
 * outlive it.
 */
#include "MainOrderListHost.h"

#include "CDoorContainer.h"
#include "CSornDocument.h"
#include "ControlHost.h"
#include "Twips.h"
#include "frmMain.h"

#include <QLabel>
#include <QTabWidget>

bool MainOrderListHost::OpenDocument(CSornDocument &document, const SornProject *base)
{
    return window_.OpenDocument(document, base, QString(), document.gName, "mnuOpenOrder_Click");
}

bool MainOrderListHost::SaveChanges() { return window_.SaveChanges(); }

void MainPrintHook::MenuPrint() { window_.MenuPrint(); }

std::optional<ResellerLogo::Picture> MainResellerLogo::logo()
{
    const QImage &picture = window_.companyLogo;
    if (picture.isNull())
        return std::nullopt;
    // The size is the picture's pixel size converted to twips. A null picture means no logo, so
    // callers get an empty optional rather than a zero-sized picture.
    return Picture{picture, QSizeF(Twips::fromPixels(picture.width()), Twips::fromPixels(picture.height()))};
}

void MainWizardHost::SetMarker(float x, float y)
{
    window_.MarkerX = x;
    window_.MarkerY = y;
}

void MainWizardHost::ShowDoorsInPreview(const CDoorContainer &doors)
{
    doors.PopulateVantor(*window_.Vantor);
    // The new project is the open one by now.
    window_.ShowDoorSize();
}

void MainWizardHost::SetFloorWidthText(const QString &text) { window_.lblFloorWidth->setText(text); }

void MainWizardHost::RedrawDesign() { window_.RedrawDesign(); }

void MainWizardHost::ClearModulePreview() { window_.ClearModulePreview(); }

void MainWizardHost::PopulatePlaceCats() { window_.PopulatePlaceCats(); }
