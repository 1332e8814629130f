/*
 * Builds the favourite file save dialog with a name box and a shrink box laid out in twips. It
 * keeps pointers to their labels and wires OK and Cancel. Form_Load runs the common load and then
 * sets the shrink box to 0.
 */
#include "frmSaveFavDisk.h"

#include "ErrorFrame.h"
#include "LoadedForm.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

frmSaveFavDisk &frmSaveFavDisk::instance() { return LoadedForm<frmSaveFavDisk>::instance(); }

bool frmSaveFavDisk::IsLoaded() { return LoadedForm<frmSaveFavDisk>::isLoaded(); }

void frmSaveFavDisk::Unload() { LoadedForm<frmSaveFavDisk>::unload(); }

frmSaveFavDisk::frmSaveFavDisk()
    : ModuleSaveDialog(QStringLiteral("frmSaveFavDisk"), QStringLiteral("Spara favorit"), 4680, 1560, [] { Unload(); })
{
    txtName = addTextBox(QStringLiteral("txtName"), QStringLiteral("lblName"), QStringLiteral("GENERIC_NAME"), 1815, 135, 2715, 315);
    txtShrinkMax = addTextBox(QStringLiteral("txtShrinkMax"), QStringLiteral("lblShrinkMax"), QStringLiteral("SHRINK_MAX"),
                              1815, 570, 2715, 315);
    // The labels are created inside addTextBox under the names passed there, so they are found
    // again by those names; findChild yields null if no child has the name.
    lblName = findChild<QLabel *>(QStringLiteral("lblName"));
    lblShrinkMax = findChild<QLabel *>(QStringLiteral("lblShrinkMax"));
    cmdOk = addButton(QStringLiteral("cmdOk"), QStringLiteral("GENERIC_OK"), 1905, 1050, 1260, 390);
    cmdCancel = addButton(QStringLiteral("cmdCancel"), QStringLiteral("GENERIC_CANCEL"), 3285, 1035, 1260, 405);
    connect(cmdOk, &QPushButton::clicked, this, [this] { cmdOk_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    setShrinkBox(txtShrinkMax);
    // txtName heads the list, so it has the focus when the dialog opens.
    setTabOrderList({txtName, cmdOk, cmdCancel, txtShrinkMax});
}

void frmSaveFavDisk::Form_Load()
{
    loadCommon("frmSaveFavDisk");
    ErrorFrame frame("frmSaveFavDisk", "Form_Load");
    // "0" is a number, so the shrink box does not hold the focus at first.
    frame.attempt(300, [&] { txtShrinkMax->setText(QStringLiteral("0")); });
}
