/*
 * Keeps each program-wide catalogue list in its own function-local Holder, created empty on first
 * access through its g accessor. Most holders register a release hook with modMain when their list
 * is created, so ReleaseGlobals clears and frees them; the price and snap-group holders are built
 * with releasedAtEnd false and are freed only by CatalogueLists::reset, which releases every
 * holder. After a release the next access starts a fresh empty list.
 */
#include "CatalogueLists.h"

#include "modMain.h"

namespace {

// One list behind its accessor: created on first use, released on demand. A list that the end
// of the run releases registers with ReleaseGlobals when it is created.
template <typename List>
struct Holder
{
    // Null until the first get, and null again after release.
    std::unique_ptr<List> list;
    // True for every holder made by SORN_CATALOGUE_LIST; pricesHolder and spGroupsHolder set it to
    // false.
    bool releasedAtEnd = true;

    List &get()
    {
        if (!list) {
            list = std::make_unique<List>();
            // The hook captures this, which stays valid because every holder is a function-local
            // static. A list made again after a release registers a further hook; that is harmless
            // because release does nothing on a null list.
            if (releasedAtEnd)
                modMain::AddReleaseHook([this] { release(); });
        }
        return *list;
    }

    void release()
    {
        // Clear runs on the list before the list object is destroyed; a second release, from a
        // hook or from reset, finds list null and does nothing.
        if (list)
            list->Clear();
        list.reset();
    }
};

// Defines nameHolder(), returning a holder in a function-local static whose list is released at
// the end of the run; the token pasting turns dimensions into dimensionsHolder.
#define SORN_CATALOGUE_LIST(Kind, Record, name) \
    Holder<Kind<Record>> &name##Holder()        \
    {                                           \
        static Holder<Kind<Record>> holder;     \
        return holder;                          \
    }

SORN_CATALOGUE_LIST(CDSList, CDBDimension, dimensions)
// gDBPrices and gDBSPGroups are left to the end of the process.
Holder<CDSList<CdbPrice>> &pricesHolder()
{
    // A null list and releasedAtEnd false: the first get registers no release hook, so only
    // CatalogueLists::reset frees the prices.
    static Holder<CDSList<CdbPrice>> holder{nullptr, false};
    return holder;
}
SORN_CATALOGUE_LIST(CDSList, CDBArticle, articles)
SORN_CATALOGUE_LIST(CDSList, CDBItem, items)
Holder<CDSCollection<CDBSPGroups>> &spGroupsHolder()
{
    // Built like the price holder: no release hook, so only CatalogueLists::reset frees the snap
    // groups.
    static Holder<CDSCollection<CDBSPGroups>> holder{nullptr, false};
    return holder;
}
SORN_CATALOGUE_LIST(CDSList, CDBIIAG, iiaGroups)
SORN_CATALOGUE_LIST(CDSList, CDBILG, ilGroups)
SORN_CATALOGUE_LIST(CDSList, CDBIL, itemLinks)
SORN_CATALOGUE_LIST(CDSList, CDBSPCRChild, spcrChilds)
SORN_CATALOGUE_LIST(CDSList, CDBCT, colorThemes)
SORN_CATALOGUE_LIST(CDSList, CDBMaterial, materials)
SORN_CATALOGUE_LIST(CDSCollection, CDBMatGroup, matGroups)
SORN_CATALOGUE_LIST(CDSList, CDBAHChild, ahChilds)
SORN_CATALOGUE_LIST(CDSList, CDBAHParent, ahParents)
SORN_CATALOGUE_LIST(CDSList, CDBRS, regionSettings)
SORN_CATALOGUE_LIST(CDSList, CDBUCG, ucGroups)
SORN_CATALOGUE_LIST(CDSList, CDBUC, userChoices)
SORN_CATALOGUE_LIST(CDSList, CDBWall, walls)
SORN_CATALOGUE_LIST(CDSList, CDBFloor, floors)
SORN_CATALOGUE_LIST(CDSList, CDBSidePanel, sidePanels)
SORN_CATALOGUE_LIST(CDSList, CDBMG, moduleGroups)
SORN_CATALOGUE_LIST(CDSList, CDBModule, modules)
SORN_CATALOGUE_LIST(CDSList, CDBMItem, moduleItems)
SORN_CATALOGUE_LIST(CDSList, CDBMesh, meshes)
SORN_CATALOGUE_LIST(CDSList, CDBIMesh, itemMeshes)
SORN_CATALOGUE_LIST(CDSList, CDBMeshMeshes, meshMeshes)
SORN_CATALOGUE_LIST(CDSList, CDBMTrans, meshTransforms)
SORN_CATALOGUE_LIST(CDSList, CDBPrim, primitives)
SORN_CATALOGUE_LIST(CDSList, CDBPV, primVertices)

#undef SORN_CATALOGUE_LIST

// Every list but gDBPrices and gDBSPGroups, which the end of the run leaves alone.
void releaseReleasable()
{
    // Each call is independent of the others; a holder whose list was never touched has a null
    // list and is passed over.
    dimensionsHolder().release();
    articlesHolder().release();
    itemsHolder().release();
    iiaGroupsHolder().release();
    ilGroupsHolder().release();
    itemLinksHolder().release();
    spcrChildsHolder().release();
    colorThemesHolder().release();
    materialsHolder().release();
    matGroupsHolder().release();
    ahChildsHolder().release();
    ahParentsHolder().release();
    regionSettingsHolder().release();
    ucGroupsHolder().release();
    userChoicesHolder().release();
    wallsHolder().release();
    floorsHolder().release();
    sidePanelsHolder().release();
    moduleGroupsHolder().release();
    modulesHolder().release();
    moduleItemsHolder().release();
    meshesHolder().release();
    itemMeshesHolder().release();
    meshMeshesHolder().release();
    meshTransformsHolder().release();
    primitivesHolder().release();
    primVerticesHolder().release();
}

} // namespace

// Each accessor makes its list on first call, so it never hands out a dangling reference; the
// reference stays valid until that list is released.
CDSList<CDBDimension> &gDBDimensions() { return dimensionsHolder().get(); }
CDSList<CdbPrice> &gDBPrices() { return pricesHolder().get(); }
CDSList<CDBArticle> &gDBArticles() { return articlesHolder().get(); }
CDSList<CDBItem> &gDBItems() { return itemsHolder().get(); }
CDSCollection<CDBSPGroups> &gDBSPGroups() { return spGroupsHolder().get(); }
CDSList<CDBIIAG> &gDBIIAGroups() { return iiaGroupsHolder().get(); }
CDSList<CDBILG> &gDBILGroups() { return ilGroupsHolder().get(); }
CDSList<CDBIL> &gDBItemLinks() { return itemLinksHolder().get(); }
CDSList<CDBSPCRChild> &gDBSPCRChilds() { return spcrChildsHolder().get(); }
CDSList<CDBCT> &gDBColorThemes() { return colorThemesHolder().get(); }
CDSList<CDBMaterial> &gDBMaterials() { return materialsHolder().get(); }
CDSCollection<CDBMatGroup> &gDBMatGroups() { return matGroupsHolder().get(); }
CDSList<CDBAHChild> &gDBAHChilds() { return ahChildsHolder().get(); }
CDSList<CDBAHParent> &gDBAHParents() { return ahParentsHolder().get(); }
CDSList<CDBRS> &gDBRegionSettings() { return regionSettingsHolder().get(); }
CDSList<CDBUCG> &gDBUCGroups() { return ucGroupsHolder().get(); }
CDSList<CDBUC> &gDBUserChoices() { return userChoicesHolder().get(); }
CDSList<CDBWall> &gDBWalls() { return wallsHolder().get(); }
CDSList<CDBFloor> &gDBFloors() { return floorsHolder().get(); }
CDSList<CDBSidePanel> &gDBSidePanels() { return sidePanelsHolder().get(); }
CDSList<CDBMG> &gDBModuleGroups() { return moduleGroupsHolder().get(); }
CDSList<CDBModule> &gDBModules() { return modulesHolder().get(); }
CDSList<CDBMItem> &gDBModuleItems() { return moduleItemsHolder().get(); }
CDSList<CDBMesh> &gDBMeshes() { return meshesHolder().get(); }
CDSList<CDBIMesh> &gDBItemMeshes() { return itemMeshesHolder().get(); }
CDSList<CDBMeshMeshes> &gDBMeshMeshes() { return meshMeshesHolder().get(); }
CDSList<CDBMTrans> &gDBMeshTransforms() { return meshTransformsHolder().get(); }
CDSList<CDBPrim> &gDBPrimitives() { return primitivesHolder().get(); }
CDSList<CDBPV> &gDBPrimVertices() { return primVerticesHolder().get(); }

namespace CatalogueLists {

void reset()
{
    // The ordinary lists first, then the two kept to the end of the process, so after reset no
    // list holds anything from an earlier load.
    releaseReleasable();
    pricesHolder().release();
    spGroupsHolder().release();
}

} // namespace CatalogueLists
