#pragma once

#include <cstdint>

class SornProject;
class cItem;

// What modules read of the door set and of item construction. (Interim: filled in when those
// parts arrive.)
namespace ModuleLinks {
int32_t doorCount(SornProject &project);
int32_t doorWidth(SornProject &project);
void loadSnapPoints(cItem &item);
void loadLinkedChilds(cItem &item, SornProject &project);
} // namespace ModuleLinks
