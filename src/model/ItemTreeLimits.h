/*
 * A single constant, 32, named as the item-tree depth limit.
 */
#pragma once

constexpr int MaxItemTreeDepth = 32;
