/*
 * Answers save questions through the four save dialogs. The type picks the module or the favourite
 * dialog, and the question picks the database or the disk dialog. The dialog is fetched through
 * its instance(), its caption is translated, and it is shown modally. Only after OK are its
 * controls read into a ModuleSaveValues. Every other RunModal result becomes an empty optional,
 * which the caller treats as a cancel.
 */
#include "ModuleSaveWindows.h"

#include "CModule.h"
#include "TextTranslator.h"
#include "frmSaveFav.h"
#include "frmSaveFavDisk.h"
#include "frmSaveModule.h"
#include "frmSaveModuleDisk.h"
#include "modConv.h"

#include <QComboBox>
#include <QLineEdit>

namespace {

// Shows the dialog with its caption translated; true after OK.
bool confirmed(ModuleSaveDialog &dialog, TextTranslator &language)
{
    // The caption is translated at each showing, from whatever title the window carries at that
    // moment.
    dialog.setWindowTitle(language.TranslateControl(dialog.windowTitle()));
    // RunModal gives 2 for Cancel or the close box and 0 when showing failed, and both count as a
    // cancel here. After the close box the dialog is already discarded, so nothing may be read
    // from it past this call.
    return dialog.RunModal() == 1;
}

// The shrink text goes through modConv::ToNumber and is narrowed to float.
float shrinkOf(const QLineEdit &box) { return float(modConv::ToNumber(box.text())); }

} // namespace

std::optional<ModuleSaveValues> ModuleSaveWindows::AskDatabaseSave(int32_t type)
{
    // Without a translation nothing is loaded or shown.
    TextTranslator &language = TextTranslator::installed();
    ModuleSaveValues values;
    // Any type other than CModule::ModuleType is handled as a favourite.
    if (type == CModule::ModuleType) {
        frmSaveModule &dialog = frmSaveModule::instance();
        if (!confirmed(dialog, language))
            return std::nullopt;
        // A database module save fills group, name, article and description; picture and shrink
        // stay as ModuleSaveValues starts them.
        values.group = dialog.cGroups->currentText();
        values.name = dialog.txtName->text();
        values.article = dialog.txtArticle->text();
        values.description = dialog.txtDesc->text();
        return values;
    }
    frmSaveFav &dialog = frmSaveFav::instance();
    if (!confirmed(dialog, language))
        return std::nullopt;
    values.group = dialog.cGroups->currentText();
    values.name = dialog.txtName->text();
    values.article = dialog.txtArticle->text();
    values.picture = dialog.cImages->currentText();
    values.shrink = shrinkOf(*dialog.txtShrinkMax);
    return values;
}

std::optional<ModuleSaveValues> ModuleSaveWindows::AskFileSave(int32_t type)
{
    // Without a translation nothing is loaded or shown.
    TextTranslator &language = TextTranslator::installed();
    ModuleSaveValues values;
    // The disk module dialog carries only a name, so only that field is filled.
    if (type == CModule::ModuleType) {
        frmSaveModuleDisk &dialog = frmSaveModuleDisk::instance();
        if (!confirmed(dialog, language))
            return std::nullopt;
        values.name = dialog.txtName->text();
        return values;
    }
    frmSaveFavDisk &dialog = frmSaveFavDisk::instance();
    if (!confirmed(dialog, language))
        return std::nullopt;
    values.shrink = shrinkOf(*dialog.txtShrinkMax);
    values.name = dialog.txtName->text();
    return values;
}
