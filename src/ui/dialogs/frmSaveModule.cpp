/*
 * Builds the module database save dialog with name, description, group and article controls laid
 * out in twips, plus OK and Cancel. It is moved to a fixed screen position. Form_Load fills the
 * group box with the group names of the current product concept. It then leaves the box blank, so
 * the user picks or types a group.
 */
#include "frmSaveModule.h"

#include "ErrorFrame.h"
#include "LoadedForm.h"
#include "modMain.h"
#include "ModuleCatalogue.h"
#include "ModuleSaveComboBox.h"
#include "Twips.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

frmSaveModule &frmSaveModule::instance() { return LoadedForm<frmSaveModule>::instance(); }

bool frmSaveModule::IsLoaded() { return LoadedForm<frmSaveModule>::isLoaded(); }

void frmSaveModule::Unload() { LoadedForm<frmSaveModule>::unload(); }

frmSaveModule::frmSaveModule()
    : ModuleSaveDialog(QStringLiteral("frmSaveModule"), QStringLiteral("MNU_MODULE_SAVE_DB"), 4710, 2880, [] { Unload(); })
{
    txtName = addTextBox(QStringLiteral("txtName"), QStringLiteral("lblName"), QStringLiteral("GENERIC_NAME"), 1830, 165, 2715, 315);
    txtDesc = addTextBox(QStringLiteral("txtDesc"), QStringLiteral("lblDesc"), QStringLiteral("GENERIC_DESC"), 1830, 630, 2715, 315);
    cGroups = addSaveComboBox(this, QStringLiteral("cGroups"), QStringLiteral("lblGroup"), QStringLiteral("GENERIC_GROUP"),
                              1815, 1095, 2745, 315, true);
    txtArticle = addTextBox(QStringLiteral("txtArticle"), QStringLiteral("lblArticle"), QStringLiteral("GENERIC_ARTICLE_NO"),
                            1815, 1545, 2715, 315);
    cmdOk = addButton(QStringLiteral("cmdOk"), QStringLiteral("GENERIC_OK"), 1920, 2325, 1260, 390);
    cmdCancel = addButton(QStringLiteral("cmdCancel"), QStringLiteral("GENERIC_CANCEL"), 3300, 2310, 1260, 405);
    connect(cmdOk, &QPushButton::clicked, this, [this] { cmdOk_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    // txtDesc sits second on the form but comes last in the tab order; txtName has the focus when
    // the dialog opens.
    setTabOrderList({txtName, cGroups, txtArticle, cmdOk, cmdCancel, txtDesc});
    // setGeometry places the client area, not the frame.
    setGeometry(Twips::toPixels(ScreenLeft), Twips::toPixels(ScreenTop), width(), height());
}

void frmSaveModule::Form_Load()
{
    loadCommon("frmSaveModule");
    ErrorFrame frame("frmSaveModule", "Form_Load");
    frame.run([&] {
        frame.step(300);
        // Only the groups of the current product concept are offered.
        const QStringList groups = modMain::ModuleGroupNames(gProductConcept());
        frame.step(400);
        // Clearing first keeps a repeated load from adding the groups twice.
        cGroups->clear();
        cGroups->addItems(groups);
        // No group is chosen: the field starts empty.
        cGroups->setCurrentIndex(-1);
        // Clearing the edit text as well removes any text left in the box's editor.
        cGroups->setEditText(QString());
    });
}
