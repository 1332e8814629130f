#pragma once

#include "Conversions.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

// The mesh catalogue: small vector drawings scaled to an item's size. An item points to meshes,
// a mesh places sub-meshes with transforms, and each placed mesh consists of primitives with
// vertices. Coordinates are millimetres.

struct CDBMTrans;
struct CDBPrim;
struct CDBPV;

// A placement of a mesh inside another mesh.
struct CDBMeshMeshes
{
    int32_t gId = 0;
    int32_t gParentMeshId = 0; // the mesh that contains the placement
    int32_t gMeshId = 0;       // the mesh that is placed
    QString gName;
    std::vector<std::shared_ptr<CDBMTrans>> gTransforms; // in read order
};

// A mesh.
struct CDBMesh
{
    int32_t gId = 0;
    QString gName; // shown when an item offers several meshes
    std::vector<std::shared_ptr<CDBPrim>> gPrimitives;     // in read order
    std::vector<std::shared_ptr<CDBMeshMeshes>> gMeshes;   // placements of sub-meshes
};

// A transform of a placement: 1 absolute move, 2 relative move, 3 absolute scale, 4 relative
// scale, 5 absolute repeat step, 6 relative repeat step, 7 absolute and 8 relative extension of
// the repeat limit.
struct CDBMTrans
{
    int32_t gId = 0;
    int32_t gMMId = 0;       // the placement
    int32_t gTransOrder = 0; // kept; nothing is ordered by it
    int32_t gTypeId = 0;
    AxisVector gV;           // x, y, z
};

// A primitive of a mesh: 1 line, 2 circle, 3 filled box.
struct CDBPrim
{
    int32_t gId = 0;
    QString gName;
    int32_t gTypeId = 0;
    int32_t gMeshId = 0;
    std::vector<std::shared_ptr<CDBPV>> gVertices; // in draw order
};

// A vertex of a primitive: an absolute part and a part relative to the placement's scale.
struct CDBPV
{
    int32_t gId = 0;
    int32_t gPrimId = 0;
    int32_t gVertexId = 0;
    AxisVector gVA; // absolute part
    AxisVector gVR; // relative part
};

// The link of a catalogue item to a mesh.
struct CDBIMesh
{
    int32_t gId = 0;
    int32_t gItemId = 0;
    int32_t gMeshId = 0;
};
