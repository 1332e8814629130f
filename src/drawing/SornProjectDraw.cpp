#include "SornProjectDraw.h"

#include "CatalogueLists.h"
#include "DrawSurface.h"
#include "SornProject.h"
#include "modSettings.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <tuple>

namespace {

const int32_t PreviewGrey = rgbColor(200, 200, 200);

// A number as the print-out shows it: a blank in place of a plus sign, then the digits.
QString numberText(int32_t number)
{
    return number < 0 ? QString::number(number) : QStringLiteral(" ") + QString::number(number);
}

// The fonts of a module's caption: its name in bold, its description small below it.
void useNameFont(DrawSurface &surface)
{
    surface.setFontName(QStringLiteral("Verdana"));
    surface.setFontSize(10);
    surface.setFontBold(true);
}

void useDescriptionFont(DrawSurface &surface)
{
    surface.setFontName(QStringLiteral("Small Fonts"));
    surface.setFontSize(6);
    surface.setFontBold(false);
}

void useFontOf(DrawSurface &surface, const DrawSurface::State &state)
{
    surface.setFontName(state.fontName);
    surface.setFontSize(state.fontSize);
    surface.setFontBold(state.fontBold);
}

} // namespace

void SornProjectDraw::DrawObjects(DrawSurface &surface, bool ShowNo, bool HideSelection, CaptionPlace captions) const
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
    std::vector<Caption> *later = nullptr;
    std::vector<Caption> deferred;
    if (captions == CaptionPlace::OnTop)
        later = &deferred;
    for (const auto &root : project_.currentView().gItems)
        DrawObjectsNode(surface, *root, allowed, showNumbers, later);
    for (const auto &root : project_.gModelPreview)
        DrawModelPreviewNode(surface, *root);
    if (later)
        DrawCaptionsOnTop(surface, deferred);
}

std::vector<SornProjectDraw::Caption> SornProjectDraw::Captions(DrawSurface &surface) const
{
    const DrawSurface::State before = surface.state();
    std::vector<Caption> found;
    const std::function<void(const cItem &)> visit = [&](const cItem &item) {
        if (item.gModuleType == 1)
            found.push_back(CaptionOf(surface, item));
        for (const auto &child : item.gChilds)
            visit(*child);
    };
    for (const auto &root : project_.currentView().gItems)
        visit(*root);
    useFontOf(surface, before);
    return StackCaptions(std::move(found));
}

SornProjectDraw::Caption SornProjectDraw::CaptionOf(DrawSurface &surface, const cItem &module)
{
    // The description stands above the module's top, the name above the description: 40 and 90
    // above the top, or as far up as their text heights in this surface's scale need (a coarse
    // scale, the printed sketch's, makes the texts many millimetres high), so that neither runs
    // into the other or into the module's top line. The caption stays at the tree's stored place
    // while the module is dragged. The surface is left in the description's font.
    Caption caption;
    caption.name = module.gName;
    caption.description = module.gDescription;
    caption.left = module.GetLeft();
    const double top = module.GetTop();
    useNameFont(surface);
    caption.nameWidth = std::abs(surface.TextWidth(caption.name));
    caption.nameHeight = std::abs(surface.TextHeight(caption.name));
    useDescriptionFont(surface);
    caption.descriptionWidth = std::abs(surface.TextWidth(caption.description));
    caption.descriptionHeight = std::abs(surface.TextHeight(caption.description));
    caption.descriptionTop = top + std::max(40.0, 1.25 * caption.descriptionHeight);
    caption.nameTop = caption.descriptionTop + std::max(50.0, 1.1 * caption.nameHeight);
    return caption;
}

std::vector<SornProjectDraw::Caption> SornProjectDraw::StackCaptions(std::vector<Caption> captions)
{
    const auto overlap = [](const Caption &a, const Caption &b) {
        return a.left < b.right() && b.left < a.right() && a.bottom() < b.top() && b.bottom() < a.top();
    };
    for (size_t i = 0; i < captions.size(); ++i) {
        Caption &caption = captions[i];
        // Each lift clears one earlier caption; every one of them is passed at most once a lift.
        for (size_t tries = 0; tries <= i; ++tries) {
            const auto hit = std::find_if(captions.begin(), captions.begin() + std::ptrdiff_t(i),
                                          [&](const Caption &earlier) { return overlap(caption, earlier); });
            if (hit == captions.begin() + std::ptrdiff_t(i))
                break;
            const double lift = hit->top() - caption.bottom() + 0.25 * caption.descriptionHeight;
            caption.nameTop += lift;
            caption.descriptionTop += lift;
        }
    }
    return captions;
}

void SornProjectDraw::PrintCaption(DrawSurface &surface, const Caption &caption)
{
    useNameFont(surface);
    surface.setCurrentX(caption.left);
    surface.setCurrentY(caption.nameTop);
    surface.Print(caption.name);
    useDescriptionFont(surface);
    surface.setCurrentX(caption.left);
    surface.setCurrentY(caption.descriptionTop);
    surface.Print(caption.description);
}

void SornProjectDraw::DrawCaptionsOnTop(DrawSurface &surface, std::vector<Caption> captions) const
{
    // The font the items left stays in force for whatever the caller draws next.
    const DrawSurface::State before = surface.state();
    const double padX = surface.pixelWidth(), padY = surface.pixelHeight();
    for (const Caption &caption : StackCaptions(std::move(captions))) {
        for (const auto &[top, width, height] : {std::tuple{caption.nameTop, caption.nameWidth, caption.nameHeight},
                                                 std::tuple{caption.descriptionTop, caption.descriptionWidth,
                                                            caption.descriptionHeight}})
            if (width > 0)
                surface.FilledBox(caption.left - padX, top + padY, caption.left + width + padX, top - height - padY,
                                  surface.BackColor());
        PrintCaption(surface, caption);
    }
    useFontOf(surface, before);
    surface.setCurrentX(before.currentX);
    surface.setCurrentY(before.currentY);
}

void SornProjectDraw::DrawObjectsNode(DrawSurface &surface, const cItem &item, const AxisVector &allowed, bool showNumbers,
                                      std::vector<Caption> *later) const
{
    if (item.gModuleType == 1) {
        const Caption caption = CaptionOf(surface, item);
        if (later)
            later->push_back(caption);
        else
            PrintCaption(surface, caption);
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
        DrawObjectsNode(surface, *child, allowed, showNumbers, later);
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
