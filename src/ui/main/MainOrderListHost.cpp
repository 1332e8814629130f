#include "MainOrderListHost.h"

#include "Twips.h"
#include "frmMain.h"

#include <QTabWidget>

void MainOrderListHost::SelectFirstViewTab()
{
    if (window_.tabViews->currentIndex() == 0)
        window_.tabViews_Click();
    else
        window_.tabViews->setCurrentIndex(0);
}

void MainOrderListHost::UpdateMainGUI() { window_.UpdateMainGUI(); }

bool MainOrderListHost::SaveChanges() { return window_.SaveChanges(); }

void MainPrintHook::MenuPrint() { window_.MenuPrint(); }

std::optional<ResellerLogo::Picture> MainResellerLogo::logo()
{
    const QImage &picture = window_.companyLogo;
    if (picture.isNull())
        return std::nullopt;
    return Picture{picture, QSizeF(Twips::fromPixels(picture.width()), Twips::fromPixels(picture.height()))};
}
