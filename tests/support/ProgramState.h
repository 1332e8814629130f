#pragma once

// One reset of the program-wide state that tests change, for tests of the model and the layers
// above: catalogue lists and connection, the open project with its undo history, the installed
// hooks and translator, the plain settings and the message script. Each piece can be called on
// its own, e.g. to close the project after every test and release the catalogue once at the end.
namespace ProgramState {

// Every piece below, hooks first so that nothing calls up while the rest goes.
void reset();

// The translator, both list pickers, the module-save questions and the model's host: none installed.
void removeHooks();

// No open project, and an empty undo history.
void closeProject();

// The objects registered for the end of the run (modMain::ReleaseGlobals: language, door tree,
// configuration, catalogue lists, windows the program keeps).
void releaseProgramObjects();

// Every catalogue list and the connection (modMain::ReleaseCatalogue).
void releaseCatalogue();

// Product concept, region, order mode, price-list date, doors switch, door-kind text, id switch,
// wizard-cancelled flag, order-error check, date
// format and the message boxes' default title as the program starts with them.
void resetSettings();

// No scripted answers and no boxes shown.
void clearMessages();

} // namespace ProgramState
