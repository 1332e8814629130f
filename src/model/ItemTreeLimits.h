#pragma once

// The deepest item tree any reader of stored projects, orders or modules accepts (a root is level 1).
constexpr int MaxItemTreeDepth = 32;
