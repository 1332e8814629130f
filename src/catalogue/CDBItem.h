#pragma once

#include "Conversions.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

struct CDBArticle;
struct CDBILG;
struct CDBIIAG;
struct CDBMesh;
struct CDBSPGroups;

// An item that placing its owner creates with it as a child, with the summed values of the
// link's insert actions.
struct CDBLinkedItem
{
    int32_t gItemId = 0;        // item to create
    int32_t gILId = 0;          // the link, 0 when none
    int32_t gDrawingId = 0;     // the linked item's drawing
    int32_t gBindContextId = 0; // binding context, -1 when none
    int32_t gBindId = 0;        // made only when -1 or equal to the wall type
    int32_t gSaveWithModule = 0;
    double gXOffset = 0.0;      // action 1
    double gYOffset = 0.0;
    double gStartOffset = 0.0;
    double gXStep = 0.0;        // action 2
    double gYStep = 0.0;
    double gXRScale = 0.0;      // action 7
    double gYRScale = 0.0;
    double gXAScaleAdd = 0.0;   // action 8
    double gYAScaleAdd = 0.0;
    double gXRMove = 0.0;       // action 9
    double gYRMove = 0.0;
    double gXAMove = 0.0;       // action 10
    double gYAMove = 0.0;
    int32_t gQuantity = 0;      // action 3
    int32_t gOptIntersect = 0;  // action 4, -1 without one
    int32_t gOptIntersect_Type = 0;
    float gOptIntersect_YOffset = 0.0f;
    int32_t gOnceForMerged = 0; // action 6
};

// A catalogue item: the kind of thing the user places; its articles are the sellable variants.
struct CDBItem
{
    std::vector<std::shared_ptr<CDBArticle>> gArticles;       // loaded articles, ascending id
    std::vector<std::shared_ptr<CDBILG>> gILGroups;           // link groups
    std::vector<std::shared_ptr<CDBIIAG>> gIIAGroups;         // insert-action groups
    std::vector<std::shared_ptr<CDBMesh>> gMeshes;            // meshes that draw the item
    std::vector<std::shared_ptr<CDBLinkedItem>> gLinkedItems; // items placed with this one
    std::vector<std::shared_ptr<CDBSPGroups>> gSPGroups;      // snap-point groups
    int32_t gId = 0;
    QString gName;
    int32_t gDrawingId = 0;  // built-in drawing, -1 when none
    int32_t gInsert = 0;
    int32_t gPreviewId = 0;  // -1 when none
    int32_t gCursorAddAxis = 0;
    int32_t gGravity = 0;
    int32_t gVariableZDepth = 0;
    QString gPreviewImage;   // file under img/ItemPreviews/, empty for none
    int32_t gAllowFill = 0;
    int32_t gLockMaterials = 0;
    int32_t gAllowAutoSpace = 0;
    int32_t gAllowFreeLength = 0;
    int32_t gIgnoreFilter = 0;
    int32_t gSaveWithModule = 0;
    int32_t gModOptSide = 0;
    int32_t gNeedWall = 0;
    int32_t gSelectOnInsert = 0;
    int32_t gAllowJoin = 0;

    // The rules of the item's articles and insert actions; they change nothing but the two
    // movement vectors. Axes are 1 to 3; another index fails with error 9.

    // Adds the item's marker movements before (action 1) and after (action 5) placing to the
    // two vectors, in millimetres or as fractions of the size `pSX`.
    void GetMarkerMovement(const AxisVector &pSX, AxisVector &pMPre, AxisVector &pMPost) const;
    // True when some article allows the size on the axis (both limits inclusive), or the item
    // has no articles.
    bool IsValidDim(int32_t pAxis, float pDim) const;
    // The largest size on the axis of the first article offered in the material, else 0.
    float GetDefaultDim(int32_t pMatId, int32_t pAxis) const;
    // True when some article is offered in the material.
    bool IsValidMaterial(int32_t pMatId) const;
};
