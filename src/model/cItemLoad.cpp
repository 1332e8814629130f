// Building an item tree from the catalogue: cItem::Load and what it calls.

#include "cItem.h"

#include "CDBCon.h"
#include "COptIntersect.h"
#include "CSnapPoint.h"
#include "CatalogueFacts.h"
#include "CatalogueLists.h"
#include "CatalogueLookups.h"
#include "ListPicker.h"
#include "SornError.h"
#include "SornProject.h"
#include "TextTranslator.h"

namespace {

using CatalogueFacts::AskingDrawerItem;
using CatalogueFacts::FeetItem;
using CatalogueFacts::LidItem;
using CatalogueFacts::SectionEightItem;
using CatalogueFacts::SectionTwentyFourItem;
using CatalogueFacts::WheelsItem;

// Snap-point group kinds and the kinds of points in a row group.
constexpr int32_t RowGroup = 1;
constexpr int32_t PointListGroup = 2;
constexpr int32_t RowStartPoint = 1;
constexpr int32_t RowStepPoint = 2;
constexpr int32_t FractionPoint = 4;

// The material a linked child takes: what the colour theme of the parent's material gives it.
int32_t childMaterial(int32_t childItemId, int32_t parentMatId)
{
    bool found = false;
    return modMain::GetColorThemeMaterial(childItemId, modMain::GetColorThemeOfMaterial(parentMatId), -1, found);
}

// Clears the picker, fills it with the rows, shows it and returns the row chosen (-1 for none).
// The picker is looked up for every step: the link picker's window may be a new one after the
// user closed it.
int32_t ask(ListPicker &(*picker)(), std::initializer_list<QString> rows)
{
    picker().Clear();
    for (const QString &row : rows)
        picker().AddItem(row);
    picker().ShowModal();
    return picker().ListIndex();
}

// A catalogue snap point as an offset from the item's corner (fractions of the size when asked).
AxisVector pointOffset(const CDBSnapPoint &point, const AxisVector &size, bool scaled)
{
    AxisVector offset(point.gX, point.gY, point.gZ);
    if (scaled)
        offset = AxisVector(point.gX * size.x(), point.gY * size.y(), point.gZ * size.z());
    if (point.gYOrigin == 1)
        offset[2] += size.y();
    return offset;
}

std::shared_ptr<CSnapPoint> snapPoint(const AxisVector &offset, int32_t ignoreAxis, const CDBSPGroups &group)
{
    auto point = std::make_shared<CSnapPoint>();
    point->gV = offset;
    point->gIgnoreAxis = ignoreAxis;
    point->gCategory = group.gCatId;
    point->gIsBack = group.gIsBack == 1;
    return point;
}

} // namespace

void cItem::Load(int32_t pId, float pX, float pY, int32_t pMatId, int32_t pColorTheme, float pWidth, float pHeight,
                 float pDepth, AxisVector &pExtent, int32_t &pMoveAxis, int32_t pWallType, int32_t pPlaceCount,
                 bool pModuleLoad)
{
    const auto definition = gDBItems().items(pId);
    if (!definition)
        raiseError(ErrNo::ObjectNotSet);
    gId = definition->gId;
    AssignDrawing(*this, *definition);

    pMoveAxis = definition->gCursorAddAxis;
    gVariableZDepth = definition->gVariableZDepth;
    gLinked = false;
    gMatId = pMatId;
    gV[1] = pX;
    gV[2] = pY;

    gCV[1] = IsValidDim(1, pWidth) ? pWidth : GetDefaultDim(1).value_or(0.0f);
    gCV[2] = pHeight;
    gCV[3] = pDepth;
    // The extent starts with the width asked for, even when the item took its default instead.
    pExtent[1] = pWidth;
    pExtent[2] = pHeight;

    LoadSnapPoints();
    LoadChilds(pExtent, pColorTheme, pWallType, pPlaceCount, pModuleLoad);

    // The y given is the top of the tree: hang the item and its children from it.
    const float drop = pExtent[2];
    gV[2] -= drop;
    for (const auto &child : gChilds)
        child->gV[2] -= drop;

    if (definition->gGravity == 1)
        Move(AxisVector(0.0f, -gV[2], 0.0f));
}

void cItem::AssignDrawing(cItem &item, const CDBItem &definition)
{
    item.gDrawingId = definition.gDrawingId;
    const auto &meshes = definition.gMeshes;
    if (meshes.empty()) {
        item.gMeshId = -1;
        if (item.gDrawingId == CatalogueFacts::PickedClothesDrawing) {
            const QString person = translated("ITEM_PERSON");
            const int32_t row = ask(&ListPicker::drawing, {person + QStringLiteral(" > 175 cm"),
                                                           person + QStringLiteral(" < 175 cm"), translated("ITEM_CHILD")});
            // The rows follow the order of the three clothes drawings; no choice takes the first.
            item.gDrawingId = CatalogueFacts::TallClothesDrawing + (row >= 0 ? row : 0);
        }
        return;
    }
    for (const auto &mesh : meshes)
        if (!mesh)
            raiseError(ErrNo::ObjectNotSet);
    if (meshes.size() == 1) {
        item.gMeshId = meshes.front()->gId;
        return;
    }
    ListPicker::drawing().Clear();
    for (const auto &mesh : meshes)
        ListPicker::drawing().AddItem(mesh->gName, mesh->gId);
    ListPicker::drawing().ShowModal();
    const int32_t row = ListPicker::drawing().ListIndex();
    item.gMeshId = ListPicker::drawing().ItemData(row >= 0 ? row : 0);
}

void cItem::LoadSnapPoints()
{
    const auto definition = GetDefinition();
    if (!definition)
        raiseError(ErrNo::ObjectNotSet);
    for (const auto &group : definition->gSPGroups) {
        if (!group)
            raiseError(ErrNo::ObjectNotSet);
        if (group->gDimID > 0) {
            const auto rule = gDBDimensions().items(group->gDimID);
            if (!rule)
                raiseError(ErrNo::ObjectNotSet);
            if (!fitsRange(gCV[1], rule->gCVMin[1], rule->gCVMax[1]))
                continue;
        }

        if (group->gType == PointListGroup) {
            for (const auto &point : group->gSnapPoints) {
                if (!point)
                    raiseError(ErrNo::ObjectNotSet);
                const AxisVector offset = pointOffset(*point, gCV, point->gType == FractionPoint);
                gSnapPoints.push_back(snapPoint(offset, point->gIgnoreAxis, *group));
            }
        } else if (group->gType == RowGroup) {
            std::shared_ptr<CDBSnapPoint> start;
            std::shared_ptr<CDBSnapPoint> step;
            for (const auto &point : group->gSnapPoints) {
                if (point && point->gType == RowStartPoint)
                    start = point;
                else if (point && point->gType == RowStepPoint)
                    step = point;
            }
            // A row needs a start and a step that moves it in the plane; anything else would
            // repeat nothing or repeat without end, so such a group adds no points.
            if (!start || !step)
                continue;
            const AxisVector by = pointOffset(*step, gCV, false);
            if (by.x() == 0.0f && by.y() == 0.0f)
                continue;
            AxisVector at = pointOffset(*start, gCV, false);
            while (at.x() >= 0.0f && at.x() <= gCV[1] && at.y() >= 0.0f && at.y() <= gCV[2]) {
                gSnapPoints.push_back(snapPoint(at, start->gIgnoreAxis, *group));
                const AxisVector next(at.x() + by.x(), at.y() + by.y(), at.z() + by.z());
                // A step too small to change the position in single precision ends the row.
                if (next.x() == at.x() && next.y() == at.y())
                    break;
                at = next;
            }
        }
    }
}

void cItem::LoadDim()
{
    const QString command = QStringLiteral("select isnull(max(d.x_max),0) cx, isnull(max(d.y_max),0) cy, "
                                           "isnull(max(d.z_max),0) cz from dimensions d, articles a "
                                           "where D.id = a.dim_id and a.item_id = ")
        + QString::number(gId);
    ResultSet sizes = gCon().GetRecordset(command);
    if (!sizes)
        sizes.raiseNone(standardErrorText(ErrNo::ObjectNotSet));
    if (sizes.atEnd()) {
        gCV[1] = gCV[2] = gCV[3] = 0.0f;
        return;
    }
    gCV[1] = sizes.value(QStringLiteral("cx")).toFloat();
    gCV[2] = sizes.value(QStringLiteral("cy")).toFloat();
    gCV[3] = sizes.value(QStringLiteral("cz")).toFloat();
}

void cItem::AddLinkedChild(int32_t itemId)
{
    auto child = std::make_shared<cItem>();
    child->gId = itemId;
    child->gLinked = true;
    child->gMatId = childMaterial(itemId, gMatId);
    child->gUniqueId = openProject().GetNextUniqueId();
    gChilds.push_back(child);
}

void cItem::LoadChilds(AxisVector &pExtent, int32_t pColorTheme, int32_t pWallType, int32_t pPlaceCount, bool pModuleLoad)
{
    (void)pColorTheme; // children take their material from the item's own material
    const auto definition = GetDefinition();
    if (!definition)
        raiseError(ErrNo::ObjectNotSet);

    if (!pModuleLoad && gId == AskingDrawerItem) {
        const int32_t sections = ask(&ListPicker::link, {translated("ACC_SEC_NONE"), translated("ACC_SEC_1X8"),
                                                         translated("ACC_SEC_2X8"), translated("ACC_SEC_1X8_AND_1X24"),
                                                         translated("ACC_SEC_1X24"), translated("ACC_SEC_2X24")});
        switch (sections) {
        case 1: AddLinkedChild(SectionEightItem); break;
        case 2: AddLinkedChild(SectionEightItem); AddLinkedChild(SectionEightItem); break;
        case 3: AddLinkedChild(SectionEightItem); AddLinkedChild(SectionTwentyFourItem); break;
        case 4: AddLinkedChild(SectionTwentyFourItem); break;
        case 5: AddLinkedChild(SectionTwentyFourItem); AddLinkedChild(SectionTwentyFourItem); break;
        default: break;
        }
        const int32_t lids = ask(&ListPicker::link, {translated("ACC_LID_NONE"), translated("ACC_LID_X1"),
                                                     translated("ACC_LID_X2")});
        switch (lids) {
        case 1: AddLinkedChild(LidItem); break;
        case 2: AddLinkedChild(LidItem); AddLinkedChild(LidItem); break;
        default: break;
        }
    }

    for (const auto &link : definition->gLinkedItems) {
        if (!link)
            raiseError(ErrNo::ObjectNotSet);
        if (pModuleLoad && link->gSaveWithModule == 1)
            continue; // the stored tree holds the child already
        if (pPlaceCount > 0 && link->gOnceForMerged == 1)
            continue; // only the first of several items placed together gets it
        if (link->gBindId != pWallType && link->gBindId != -1)
            continue;

        auto child = std::make_shared<cItem>();
        child->gId = link->gItemId;
        const auto childDefinition = gDBItems().items(child->gId);
        if (!childDefinition)
            raiseError(ErrNo::ObjectNotSet);
        if (child->gId == FeetItem) {
            if (ask(&ListPicker::link, {translated("ITEM_FEET"), translated("ITEM_WHEEL")}) == 1)
                child->gId = WheelsItem; // drawn as the feet's definition says
        }
        AssignDrawing(*child, *childDefinition);
        child->gLinked = true;
        child->gVariableZDepth = gVariableZDepth;
        child->gMatId = childMaterial(child->gId, gMatId);

        float offsetX = float(link->gXOffset);
        float offsetY = float(link->gYOffset);
        if (link->gXRMove > 0.0)
            offsetX = float(double(offsetX) + double(gCV[1]) * link->gXRMove);
        if (link->gYRMove > 0.0)
            offsetY = float(double(offsetY) + double(gCV[2]) * link->gYRMove);
        offsetX += float(link->gXAMove);
        offsetY += float(link->gYAMove);

        child->LoadDim();
        if (link->gStartOffset > 0.0 && pExtent[1] < offsetX)
            continue; // starts beyond the tree: dropped

        if (link->gXRScale > 0.0)
            child->gCV[1] = float(double(gCV[1]) * link->gXRScale);
        if (link->gYRScale > 0.0)
            child->gCV[2] = float(double(gCV[2]) * link->gYRScale);
        child->gCV[1] += float(link->gXAScaleAdd);
        child->gCV[2] += float(link->gYAScaleAdd);
        child->LoadSnapPoints();

        child->gV[1] = gV[1] + offsetX;
        child->gV[2] = gV[2] + offsetY;
        if (child->gCV[1] + offsetX > pExtent[1])
            pExtent[1] = child->gCV[1] + offsetX;
        if (child->gCV[2] + offsetY > pExtent[2])
            pExtent[2] = child->gCV[2] + offsetY;

        if (link->gOptIntersect >= 0) {
            // The child is the template of a post-generation rule, not part of the tree.
            child->gIsVariableQuantity = true;
            child->gTrueObjectId = -1;
            auto rule = std::make_shared<COptIntersect>();
            rule->gItemId = link->gItemId;
            rule->gIntersectItemId = link->gOptIntersect;
            rule->gType = link->gOptIntersect_Type;
            rule->gYOffset = link->gOptIntersect_YOffset;
            rule->gItemDef = child;
            gOptIntersect.push_back(rule);
            continue;
        }

        SornProject &project = openProject();
        child->gUniqueId = project.GetNextUniqueId();
        gChilds.push_back(child);
        const float stepX = float(link->gXStep);
        const float stepY = float(link->gYStep);
        if (stepX > 0.0f || stepY > 0.0f) {
            // The step decides how many copies there are; they all stand where the child stands.
            child->gIsVariableQuantity = true;
            offsetX += stepX;
            offsetY += stepY;
            while (offsetX < gCV[1] && offsetY < gCV[2]) {
                auto copy = child->Copy();
                copy->gUniqueId = project.GetNextUniqueId();
                gChilds.push_back(copy);
                const float nextX = offsetX + stepX;
                const float nextY = offsetY + stepY;
                // A step too small to move the offset in single precision would never end.
                const bool moved = (stepX > 0.0f && nextX > offsetX) || (stepY > 0.0f && nextY > offsetY);
                if (!moved)
                    break;
                offsetX = nextX;
                offsetY = nextY;
            }
        } else if (link->gQuantity > 0) {
            child->gVariableZDepth = gVariableZDepth;
            child->gIsVariableQuantity = true;
            for (int32_t copies = 1; copies < link->gQuantity; ++copies) {
                auto copy = child->Copy();
                copy->gUniqueId = project.GetNextUniqueId();
                gChilds.push_back(copy);
            }
        }
    }
}
