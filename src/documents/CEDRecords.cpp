/*
 * Looks up a placed item's catalogue entry; unknown items count as saved.
 */
#include "CEDRecords.h"

#include "CatalogueLists.h"

bool CEDItem::ShouldSaveWithModule() const
{
    const auto definition = gDBItems().items(gId);
    return definition ? definition->gSaveWithModule > 0 : true;
}
