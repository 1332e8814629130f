#pragma once

#include "CDBAHParent.h"
#include "CDBArticle.h"
#include "CDBDimension.h"
#include "CDBIIAG.h"
#include "CDBILG.h"
#include "CDBItem.h"
#include "CDBMaterial.h"
#include "CDBMesh.h"
#include "CDBModule.h"
#include "CDBSPGroups.h"
#include "CDBUC.h"
#include "CDSCollection.h"
#include "CDSList.h"

// The program-wide catalogue lists. Each list comes into being, empty, the first time it is
// touched and lives until it is released; the lists own the records, and the owners'
// collections hold the same records. modMain::ReleaseGlobals clears and releases every list
// except gDBPrices and gDBSPGroups, which are left to the end of the process.

CDSList<CDBDimension> &gDBDimensions();
CDSList<CdbPrice> &gDBPrices();
CDSList<CDBArticle> &gDBArticles();
CDSList<CDBItem> &gDBItems();
CDSCollection<CDBSPGroups> &gDBSPGroups();
CDSList<CDBIIAG> &gDBIIAGroups();
CDSList<CDBILG> &gDBILGroups();
CDSList<CDBIL> &gDBItemLinks();
CDSList<CDBSPCRChild> &gDBSPCRChilds();
CDSList<CDBCT> &gDBColorThemes();
CDSList<CDBMaterial> &gDBMaterials();
CDSCollection<CDBMatGroup> &gDBMatGroups();
CDSList<CDBAHChild> &gDBAHChilds();
CDSList<CDBAHParent> &gDBAHParents();
CDSList<CDBRS> &gDBRegionSettings();
CDSList<CDBUCG> &gDBUCGroups();
CDSList<CDBUC> &gDBUserChoices();
CDSList<CDBWall> &gDBWalls();
CDSList<CDBFloor> &gDBFloors();
CDSList<CDBSidePanel> &gDBSidePanels();

CDSList<CDBMG> &gDBModuleGroups();
CDSList<CDBModule> &gDBModules();
CDSList<CDBMItem> &gDBModuleItems();

CDSList<CDBMesh> &gDBMeshes();
CDSList<CDBIMesh> &gDBItemMeshes();
CDSList<CDBMeshMeshes> &gDBMeshMeshes();
CDSList<CDBMTrans> &gDBMeshTransforms();
CDSList<CDBPrim> &gDBPrimitives();
CDSList<CDBPV> &gDBPrimVertices();

namespace CatalogueLists {

// Every list released, gDBPrices and gDBSPGroups included: an empty catalogue (tests, the
// benchmark). A later touch creates a list anew, empty.
void reset();

} // namespace CatalogueLists
