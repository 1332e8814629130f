#include "SornProjectDraw.h"

#include "CatalogueLists.h"
#include "DrawSurface.h"
#include "SornProject.h"
#include "modSettings.h"

#include <algorithm>
#include <cmath>

namespace {

const int32_t PreviewGrey = rgbColor(200, 200, 200);

// A number as the print-out shows it: a blank in place of a plus sign, then the digits.
QString numberText(int32_t number)
{
    return number < 0 ? QString::number(number) : QStringLiteral(" ") + QString::number(number);
}

} // namespace

void SornProjectDraw::DrawObjects(DrawSurface &surface, bool ShowNo, bool HideSelection) const
{
    Q_UNUSED(ShowNo);
    Q_UNUSED(HideSelection);
    const bool showNumbers =
        modSettings::ReadIniSetting(QStringLiteral("View"), QStringLiteral("DrawObjNo"), QStringLiteral("Yes")) == QStringLiteral("Yes");
    // Selected items are drawn where a drag would put them only while one is under way;
    // otherwise every item is drawn where it stands.
    AxisVector allowed;
    if (project_.gEditMode == 1)
        project_.HandleItemMovements(allowed);
    for (const auto &root : project_.currentView().gItems)
        DrawObjectsNode(surface, *root, allowed, showNumbers);
    for (const auto &root : project_.gModelPreview)
        DrawModelPreviewNode(surface, *root);
}

void SornProjectDraw::DrawObjectsNode(DrawSurface &surface, const cItem &item, const AxisVector &allowed, bool showNumbers) const
{
    if (item.gModuleType == 1) {
        // The caption stays at the tree's stored place while the module is dragged. The
        // description stands above the module's top, the name above the description: 40 and 90
        // above the top, or as far up as their text heights in this surface's scale need (a
        // coarse scale, the printed sketch's, makes the texts many millimetres high), so that
        // neither runs into the other or into the module's top line.
        const float left = item.GetLeft();
        const float top = item.GetTop();
        surface.setFontName(QStringLiteral("Small Fonts"));
        surface.setFontSize(6);
        surface.setFontBold(false);
        const double descriptionHeight = std::abs(surface.TextHeight(item.gDescription));
        surface.setFontName(QStringLiteral("Verdana"));
        surface.setFontSize(10);
        surface.setFontBold(true);
        const double nameHeight = std::abs(surface.TextHeight(item.gName));
        const double descriptionTop = double(top) + std::max(40.0, 1.25 * descriptionHeight);
        const double nameTop = descriptionTop + std::max(50.0, 1.1 * nameHeight);
        surface.setCurrentX(left);
        surface.setCurrentY(nameTop);
        surface.Print(item.gName);
        surface.setCurrentX(left);
        surface.setCurrentY(descriptionTop);
        surface.setFontName(QStringLiteral("Small Fonts"));
        surface.setFontSize(6);
        surface.setFontBold(false);
        surface.Print(item.gDescription);
    }
    surface.setFontName(QStringLiteral("Verdana"));

    if (item.IsVisible() && !item.gDisabledByModSideOpt) {
        AxisVector pos;
        pos[1] = item.gV[1];
        pos[2] = item.gV[2];
        if (item.gSelected) {
            pos[1] += allowed[1];
            pos[2] += allowed[2];
        }
        DrawModel(surface, pos, item.gCV, item.gMeshId, item.gDrawingId, item.gColor);
        if (item.gShowObjectId >= 0 && (item.gMeshId > 0 || (item.gDrawingId >= 0 && showNumbers))) {
            surface.setCurrentX(pos[1]);
            surface.setCurrentY(double(pos[2]) - 12.0);
            surface.Print(numberText(item.gShowObjectId));
        }
    }

    for (const auto &child : item.gChilds)
        DrawObjectsNode(surface, *child, allowed, showNumbers);
}

void SornProjectDraw::DrawModelPreviewNode(DrawSurface &surface, const cItem &item) const
{
    DrawModel(surface, item.gV, item.gCV, item.gMeshId, item.gDrawingId, PreviewGrey);
    for (const auto &child : item.gChilds)
        DrawModelPreviewNode(surface, *child);
}

void SornProjectDraw::DrawModel(DrawSurface &surface, const AxisVector &pos, const AxisVector &size, int32_t meshId,
                                int32_t drawingId, int32_t color) const
{
    if (!DrawModelMesh(surface, pos, size, meshId, color))
        DrawModelDefault(surface, pos, size, drawingId, color);
}
