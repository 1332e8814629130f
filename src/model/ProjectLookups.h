#pragma once

#include "CatalogueLookups.h"

#include <cstdint>

// The catalogue look-ups that depend on the open project, reading its door type, interior model
// and selection. Without an open project they answer False.
namespace modMain {

bool IsItemInDoorTypeChoice(int32_t itemId, int32_t matId);
bool IsItemInInteriorModel(int32_t itemId, int32_t matId);
bool IsItemAllowedForSelection(int32_t itemId);

} // namespace modMain
