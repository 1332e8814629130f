/*
 * Implements the resets declared in ProgramState.h. Each hook installer is called with nullptr,
 * the open project and its undo history are dropped, modMain's objects and catalogue are released,
 * and every plain setting goes back to its zero or empty value.
 */
#include "ProgramState.h"

#include "CatalogueLoader.h"
#include "ListPicker.h"
#include "ModelHost.h"
#include "ModuleSaveQuestions.h"
#include "OpenProject.h"
#include "TestSupport.h"
#include "TextTranslator.h"
#include "modExtra.h"
#include "modLanguage.h"
#include "modMain.h"
#include "modUndo.h"

namespace ProgramState {

void reset()
{
    removeHooks();
    closeProject();
    releaseProgramObjects();
    releaseCatalogue();
    resetSettings();
    clearMessages();
}

void removeHooks()
{
    TextTranslator::install(nullptr);
    ListPicker::installDrawing(nullptr);
    ListPicker::installLink(nullptr);
    ModuleSaveQuestions::install(nullptr);
    ModelHost::install(nullptr);
}

void closeProject()
{
    // The project is dropped before the undo history is cleared.
    gProject().reset();
    modUndo::ClearUndo();
}

void releaseProgramObjects() { modMain::ReleaseGlobals(); }

void releaseCatalogue() { modMain::ReleaseCatalogue(); }

void resetSettings()
{
    gProductConcept() = 0;
    gRegionId() = 0;
    gOrderMode() = 0;
    gPriceListDate() = QDateTime();
    gHideDoors() = 0;
    gDoorKindText() = QString();
    gShowIds() = false;
    gNewProjectCancelled() = 0;
    gCheckOrderError() = false;
    gDateFormat() = QString();
    // The message boxes' default title is reset along with the globals.
    Msg::setDefaultTitle(QString());
}

void clearMessages() { TestSupport::messages().clear(); }

} // namespace ProgramState
