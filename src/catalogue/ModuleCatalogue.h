#pragma once

#include <QStringList>

#include <cstdint>

namespace modMain {

// Clears and refills gDBModuleGroups, gDBModules and gDBModuleItems from the module tables (all
// rows, any product concept), with group texts and module names in the given language. Records
// that other code still holds from an earlier load stay alive but leave the lists. Raises to the
// caller when a query fails or a value cannot be read; the lists then hold what was read.
void LoadModules(int32_t languageId);

// The same in the program's language (gLanguage): at start-up and after each save of a module or
// favourite to the database.
void LoadModules();

// The group names the database save dialogs offer, in the order the database returns them: the
// module groups (type 1) valid for the product concept (dbo.pcvalid), and every favourite group
// (type 2) whatever the product concept. A failed query raises error 91 after the connection's box.
QStringList ModuleGroupNames(int16_t productConcept);
QStringList FavouriteGroupNames();

} // namespace modMain
