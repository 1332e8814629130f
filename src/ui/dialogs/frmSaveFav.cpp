/*
 * Builds the favourite database save dialog. The constructor lays out name, group, article,
 * picture and shrink controls in twips and wires OK and Cancel. Form_Load fills the groups from
 * the favourite group names and the pictures from the files in the program's img\Solutions folder,
 * then sets the shrink box to 0. LoadedForm keeps the one instance. Unload is passed to the base
 * as the discard hook, so the close box destroys it.
 */
#include "frmSaveFav.h"

#include "ErrorFrame.h"
#include "LoadedForm.h"
#include "MessageService.h"
#include "ModuleCatalogue.h"
#include "ModuleSaveComboBox.h"
#include "ProgramFolder.h"
#include "TextTranslator.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>

frmSaveFav &frmSaveFav::instance() { return LoadedForm<frmSaveFav>::instance(); }

bool frmSaveFav::IsLoaded() { return LoadedForm<frmSaveFav>::isLoaded(); }

void frmSaveFav::Unload() { LoadedForm<frmSaveFav>::unload(); }

frmSaveFav::frmSaveFav()
    : ModuleSaveDialog(QStringLiteral("frmSaveFav"), QStringLiteral("SAVE_FAVORITE"), 4680, 2865, [] { Unload(); })
{
    txtName = addTextBox(QStringLiteral("txtName"), QStringLiteral("lblName"), QStringLiteral("GENERIC_NAME"), 1785, 120, 2715, 315);
    cGroups = addSaveComboBox(this, QStringLiteral("cGroups"), QStringLiteral("lblGroup"), QStringLiteral("GENERIC_GROUP"),
                              1770, 585, 2745, 315, false);
    txtArticle = addTextBox(QStringLiteral("txtArticle"), QStringLiteral("lblArticle"), QStringLiteral("GENERIC_ARTICLE_NO"),
                            1770, 1035, 2715, 315);
    cImages = addSaveComboBox(this, QStringLiteral("cImages"), QStringLiteral("lblImage"), QStringLiteral("GENERIC_IMAGE"),
                              1770, 1455, 2745, 315, false);
    txtShrinkMax = addTextBox(QStringLiteral("txtShrinkMax"), QStringLiteral("lblShrinkMax"), QStringLiteral("SHRINK_MAX"),
                              1770, 1875, 2715, 315);
    cmdOk = addButton(QStringLiteral("cmdOk"), QStringLiteral("GENERIC_OK"), 1875, 2340, 1260, 390);
    cmdCancel = addButton(QStringLiteral("cmdCancel"), QStringLiteral("GENERIC_CANCEL"), 3255, 2325, 1260, 405);
    connect(cmdOk, &QPushButton::clicked, this, [this] { cmdOk_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    // From here on the focus stays in txtShrinkMax while its text does not read as a number.
    setShrinkBox(txtShrinkMax);
    // cmdCancel heads the list, so it has the focus when the dialog opens, not txtName.
    setTabOrderList({cmdCancel, cmdOk, txtArticle, cGroups, txtName, cImages, txtShrinkMax});
}

void frmSaveFav::Form_Load()
{
    loadCommon("frmSaveFav");
    // The step numbers passed to the frame (300 to 600) mark the stages of the load.
    ErrorFrame frame("frmSaveFav", "Form_Load");
    frame.run([&] {
        frame.step(300);
        const QStringList groups = modMain::FavouriteGroupNames();
        // Clearing first keeps a repeated load from adding the groups twice.
        cGroups->clear();
        cGroups->addItems(groups);
        // With no favourite groups nothing is selected and the box stays empty.
        if (cGroups->count() > 0)
            cGroups->setCurrentIndex(0);

        frame.step(400);
        const QString folder = ProgramFolder::file(QStringLiteral("\\img\\Solutions"));
        if (QDir(folder).exists()) {
            // Only files become picture choices, sorted by name; subfolders are not listed.
            const QStringList files = QDir(folder).entryList(QDir::Files, QDir::Name);
            cImages->addItems(files);
        } else {
            // A missing folder is reported with the translated ERROR_NO_FOLDER text and the path
            // in native separators; the load continues without pictures.
            Msg::box(TextTranslator::installed().TranslateControl(QStringLiteral("ERROR_NO_FOLDER")) + QStringLiteral(" : ")
                         + QDir::toNativeSeparators(folder),
                     Msg::OkOnly);
        }

        frame.step(500);
        if (cImages->count() > 0)
            cImages->setCurrentIndex(0);

        frame.step(600);
        // Starting at "0" gives the shrink box a number, so the focus can leave it until the user
        // types something else.
        txtShrinkMax->setText(QStringLiteral("0"));
    });
}
