#include "frmSaveFavDisk.h"

#include "ErrorFrame.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <memory>

namespace {
std::unique_ptr<frmSaveFavDisk> &loadedSaveFavDisk()
{
    static std::unique_ptr<frmSaveFavDisk> dialog;
    return dialog;
}
} // namespace

frmSaveFavDisk &frmSaveFavDisk::instance()
{
    if (!loadedSaveFavDisk()) {
        loadedSaveFavDisk().reset(new frmSaveFavDisk);
        loadedSaveFavDisk()->Form_Load();
    }
    return *loadedSaveFavDisk();
}

bool frmSaveFavDisk::IsLoaded() { return loadedSaveFavDisk() != nullptr; }

void frmSaveFavDisk::Unload() { loadedSaveFavDisk().reset(); }

frmSaveFavDisk::frmSaveFavDisk()
    : ModuleSaveDialog(QStringLiteral("frmSaveFavDisk"), QStringLiteral("Spara favorit"), 4680, 1560, [] { Unload(); })
{
    txtName = addTextBox(QStringLiteral("txtName"), QStringLiteral("lblName"), QStringLiteral("GENERIC_NAME"), 1815, 135, 2715, 315);
    txtShrinkMax = addTextBox(QStringLiteral("txtShrinkMax"), QStringLiteral("lblShrinkMax"), QStringLiteral("SHRINK_MAX"),
                              1815, 570, 2715, 315);
    lblName = findChild<QLabel *>(QStringLiteral("lblName"));
    lblShrinkMax = findChild<QLabel *>(QStringLiteral("lblShrinkMax"));
    cmdOk = addButton(QStringLiteral("cmdOk"), QStringLiteral("GENERIC_OK"), 1905, 1050, 1260, 390);
    cmdCancel = addButton(QStringLiteral("cmdCancel"), QStringLiteral("GENERIC_CANCEL"), 3285, 1035, 1260, 405);
    connect(cmdOk, &QPushButton::clicked, this, [this] { cmdOk_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    setShrinkBox(txtShrinkMax);
    setTabOrderList({txtName, cmdOk, cmdCancel, txtShrinkMax});
}

void frmSaveFavDisk::Form_Load()
{
    loadCommon("frmSaveFavDisk");
    ErrorFrame frame("frmSaveFavDisk", "Form_Load");
    frame.attempt(300, [&] { txtShrinkMax->setText(QStringLiteral("0")); });
}
