/*
 * Builds the module file save dialog: one name box with its label, plus OK and Cancel, laid out in
 * twips. Form_Load only runs the common steps. No shrink box is set, so nothing holds the focus.
 */
#include "frmSaveModuleDisk.h"

#include "LoadedForm.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

frmSaveModuleDisk &frmSaveModuleDisk::instance() { return LoadedForm<frmSaveModuleDisk>::instance(); }

bool frmSaveModuleDisk::IsLoaded() { return LoadedForm<frmSaveModuleDisk>::isLoaded(); }

void frmSaveModuleDisk::Unload() { LoadedForm<frmSaveModuleDisk>::unload(); }

frmSaveModuleDisk::frmSaveModuleDisk()
    : ModuleSaveDialog(QStringLiteral("frmSaveModuleDisk"), QStringLiteral("MNU_MODULE_SAVE_DISK"), 4680, 1110, [] { Unload(); })
{
    txtName = addTextBox(QStringLiteral("txtName"), QStringLiteral("lblName"), QStringLiteral("GENERIC_NAME"), 1785, 120, 2715, 315);
    lblName = findChild<QLabel *>(QStringLiteral("lblName"));
    cmdOk = addButton(QStringLiteral("cmdOk"), QStringLiteral("GENERIC_OK"), 1875, 585, 1260, 390);
    cmdCancel = addButton(QStringLiteral("cmdCancel"), QStringLiteral("GENERIC_CANCEL"), 3255, 570, 1260, 405);
    connect(cmdOk, &QPushButton::clicked, this, [this] { cmdOk_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    // cmdCancel heads the list, so it has the focus when the dialog opens; txtName is reached
    // last.
    setTabOrderList({cmdCancel, cmdOk, txtName});
}

void frmSaveModuleDisk::Form_Load()
{
    // Only the shared steps run here: translated captions and the window icon.
    loadCommon("frmSaveModuleDisk");
}
