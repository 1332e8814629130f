#pragma once

#include "ModuleSaveQuestions.h"

// The program's answer to a module or favourite save: the save dialog of the kind (frmSaveModule,
// frmSaveFav, frmSaveModuleDisk, frmSaveFavDisk) is loaded, its caption translated once more and
// shown modally; after OK its controls are read, any other result is a cancel.
class ModuleSaveWindows : public ModuleSaveQuestions
{
public:
    std::optional<ModuleSaveValues> AskDatabaseSave(int32_t type) override;
    std::optional<ModuleSaveValues> AskFileSave(int32_t type) override;
};
