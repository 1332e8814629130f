/*
 * Gives zero for the door count and door width; both loaders leave the item unchanged.
 */
#include "ModuleLinks.h"

#include "SornProject.h"

namespace ModuleLinks {
int32_t doorCount(SornProject &) { return 0; }
int32_t doorWidth(SornProject &) { return 0; }
void loadSnapPoints(cItem &) {}
void loadLinkedChilds(cItem &, SornProject &) {}
} // namespace ModuleLinks
