/*
 * Loads the six mesh tables into their program-wide lists and links the nodes, one function per
 * table. Each function clears its list and reads its step through CatalogueRows. It drops and logs
 * a row whose id is negative, stores the rest under their ids and appends each to its owner, found
 * in a list filled earlier. LoadMeshes therefore runs them in dependency order, and item links
 * attach only to items that gDBItems already holds.
 */
#include "MeshCatalogue.h"

#include "CatalogueLists.h"
#include "CatalogueRows.h"

namespace {

using namespace CatalogueQueries;

constexpr const char *MeshProcedure = "LoadMeshes";

// Files every skipped mesh row under the procedure LoadMeshes; the step numbers 100 to 600 tell
// the tables apart.
bool meshKeyUsable(int32_t key, const char *what, int32_t step)
{
    return CatalogueLog::keyUsable(key, what, MeshProcedure, step);
}

void loadMeshes(const CatalogueSelection &selection)
{
    // Enumerator order must match the step's column list, since rows are read by that position.
    enum { Id, Name };
    auto &list = gDBMeshes();
    list.Clear();
    for (CatalogueRows rows(Meshes, selection); !rows.atEnd(); rows.next()) {
        auto mesh = std::make_shared<CDBMesh>();
        mesh->gId = rows.toLong(Id);
        mesh->gName = rows.toText(Name);
        if (meshKeyUsable(mesh->gId, "meshes", 100))
            list.setItems(mesh->gId, mesh);
    }
}

void loadPlacements(const CatalogueSelection &selection)
{
    enum { Id, ParentMeshId, MeshId, Name };
    auto &list = gDBMeshMeshes();
    list.Clear();
    const auto &meshes = gDBMeshes();
    for (CatalogueRows rows(MeshPlacements, selection); !rows.atEnd(); rows.next()) {
        auto placement = std::make_shared<CDBMeshMeshes>();
        placement->gId = rows.toLong(Id);
        placement->gParentMeshId = rows.toLong(ParentMeshId);
        placement->gMeshId = rows.toLong(MeshId);
        placement->gName = rows.toText(Name);
        // The key check comes before storing and linking, so a skipped row appears in no list and
        // under no owner.
        if (!meshKeyUsable(placement->gId, "mesh_meshes", 200))
            continue;
        list.setItems(placement->gId, placement);
        // A placement whose parent mesh is not in gDBMeshes stays in gDBMeshMeshes only.
        if (const auto parent = meshes[placement->gParentMeshId])
            parent->gMeshes.push_back(std::move(placement));
    }
}

void loadTransforms(const CatalogueSelection &selection)
{
    enum { Id, PlacementId, TransOrder, TypeId, X, Y, Z };
    auto &list = gDBMeshTransforms();
    list.Clear();
    const auto &placements = gDBMeshMeshes();
    for (CatalogueRows rows(MeshTransforms, selection); !rows.atEnd(); rows.next()) {
        auto transform = std::make_shared<CDBMTrans>();
        transform->gId = rows.toLong(Id);
        transform->gMMId = rows.toLong(PlacementId);
        transform->gTransOrder = rows.toLong(TransOrder);
        transform->gTypeId = rows.toLong(TypeId);
        // The x, y and z components are stored at indexes 1 to 3.
        transform->gV[1] = rows.toSingle(X);
        transform->gV[2] = rows.toSingle(Y);
        transform->gV[3] = rows.toSingle(Z);
        if (!meshKeyUsable(transform->gId, "mesh_transforms", 300))
            continue;
        list.setItems(transform->gId, transform);
        // Transforms are appended in row order; gTransOrder is kept but not used to sort here.
        if (const auto placement = placements[transform->gMMId])
            placement->gTransforms.push_back(std::move(transform));
    }
}

void loadPrimitives(const CatalogueSelection &selection)
{
    enum { Id, Name, TypeId, MeshId };
    auto &list = gDBPrimitives();
    list.Clear();
    const auto &meshes = gDBMeshes();
    for (CatalogueRows rows(Primitives, selection); !rows.atEnd(); rows.next()) {
        auto primitive = std::make_shared<CDBPrim>();
        primitive->gId = rows.toLong(Id);
        primitive->gName = rows.toText(Name);
        primitive->gTypeId = rows.toLong(TypeId);
        primitive->gMeshId = rows.toLong(MeshId);
        if (!meshKeyUsable(primitive->gId, "primitives", 400))
            continue;
        list.setItems(primitive->gId, primitive);
        // Needs gDBMeshes filled by loadMeshes; a primitive of an unknown mesh is only listed.
        if (const auto mesh = meshes[primitive->gMeshId])
            mesh->gPrimitives.push_back(std::move(primitive));
    }
}

void loadVertices(const CatalogueSelection &selection)
{
    enum { Id, PrimitiveId, VertexId, AX, AY, AZ, RX, RY, RZ };
    auto &list = gDBPrimVertices();
    list.Clear();
    const auto &primitives = gDBPrimitives();
    for (CatalogueRows rows(Vertices, selection); !rows.atEnd(); rows.next()) {
        auto vertex = std::make_shared<CDBPV>();
        vertex->gId = rows.toLong(Id);
        vertex->gPrimId = rows.toLong(PrimitiveId);
        vertex->gVertexId = rows.toLong(VertexId);
        vertex->gVA[1] = rows.toSingle(AX);
        vertex->gVA[2] = rows.toSingle(AY);
        vertex->gVA[3] = rows.toSingle(AZ);
        vertex->gVR[1] = rows.toSingle(RX);
        vertex->gVR[2] = rows.toSingle(RY);
        vertex->gVR[3] = rows.toSingle(RZ);
        if (!meshKeyUsable(vertex->gId, "prim_vertices", 500))
            continue;
        list.setItems(vertex->gId, vertex);
        // Vertices join their primitive in the order the query returns them.
        if (const auto primitive = primitives[vertex->gPrimId])
            primitive->gVertices.push_back(std::move(vertex));
    }
}

void loadItemMeshes(const CatalogueSelection &selection)
{
    enum { Id, ItemId, MeshId };
    auto &list = gDBItemMeshes();
    list.Clear();
    const auto &meshes = gDBMeshes();
    const auto &items = gDBItems();
    for (CatalogueRows rows(ItemMeshes, selection); !rows.atEnd(); rows.next()) {
        auto link = std::make_shared<CDBIMesh>();
        link->gId = rows.toLong(Id);
        link->gItemId = rows.toLong(ItemId);
        link->gMeshId = rows.toLong(MeshId);
        if (!meshKeyUsable(link->gId, "item_meshes", 600))
            continue;
        list.setItems(link->gId, link);
        // The link is listed whatever the lookups give, but the item gets the mesh node itself,
        // and only when both lookups succeed.
        const auto item = items[link->gItemId];
        const auto mesh = meshes[link->gMeshId];
        if (item && mesh)
            item->gMeshes.push_back(mesh);
    }
}

} // namespace

namespace modMain {

void LoadMeshes()
{
    const CatalogueSelection selection; // the mesh catalogue is not filtered
    // The order is required, because each step looks up owners in lists the earlier steps filled.
    loadMeshes(selection);
    loadPlacements(selection);
    loadTransforms(selection);
    loadPrimitives(selection);
    loadVertices(selection);
    loadItemMeshes(selection);
}

} // namespace modMain
