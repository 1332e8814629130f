#pragma once

#include <QString>

#include <cstdint>
#include <optional>

// What the user typed when the open project's current view is saved as a module or favourite.
// Texts are taken as typed; a field the question does not ask stays empty (0 for the shrink).
struct ModuleSaveValues
{
    QString group;       // database saves: the group's name, chosen or typed
    QString name;        // the module's name, or the file's name without its extension
    QString description; // database saves of a module
    QString article;     // database saves: the article number
    QString picture;     // database saves of a favourite: a file of the solutions folder
    float shrink = 0.0f; // favourites: how much narrower the wall may be (mm)
};

// The questions a module or favourite save asks the user. The program's save windows answer them
// (installed at start-up); tests install a scripted fake. No answer (std::nullopt) means the user
// cancelled: nothing is written. `type` is CModule::ModuleType or CModule::FavouriteType.
class ModuleSaveQuestions
{
public:
    virtual ~ModuleSaveQuestions() = default;

    // The group, name, description, article, picture and shrink of a save into the catalogue
    // database.
    virtual std::optional<ModuleSaveValues> AskDatabaseSave(int32_t type) = 0;
    // The file name (and, for a favourite, the shrink) of a save into a module or favourite file.
    virtual std::optional<ModuleSaveValues> AskFileSave(int32_t type) = 0;

    // Installs the questions (not owned); nullptr removes them.
    static void install(ModuleSaveQuestions *questions);
    // The installed questions; error 91 when none are installed.
    static ModuleSaveQuestions &installed();
};
