#pragma once

namespace modMain {

// Reads the six mesh tables whole (any product concept) into gDBMeshes, gDBMeshMeshes,
// gDBMeshTransforms, gDBPrimitives, gDBPrimVertices and gDBItemMeshes, each list cleared before
// its table is read, and links them: placements and primitives to their meshes, transforms to
// their placements, vertices (in draw order) to their primitives, and meshes to the items of
// gDBItems. A row whose target is missing stays in its own list only. Raises to the caller.
void LoadMeshes();

} // namespace modMain
