/*
 * Draws a catalogue mesh on the wall view. DrawModelMesh looks the mesh up in gDBMeshes and passes
 * each of its placements, in stored order, to DrawModelMeshChild. That method reduces the
 * placement's transforms to the last move, scale and step of each kind, plus the summed limit
 * extensions. It then draws every primitive of the placed mesh at the item's position, repeating
 * it by the step until a coordinate passes the limit. Relative transforms are multiplied by the
 * item's width or height; absolute ones are in millimetres.
 */
#include "SornProjectDraw.h"

#include "CatalogueLists.h"
#include "DrawSurface.h"

#include <array>

namespace {

// More copies of one primitive than a wall can show: a repeat stops here whatever its steps.
constexpr int MaxCopies = 10000;

// Box primitives always use these two colours, not the item's colour.
const int32_t BoxFill = rgbColor(192, 180, 160);
const int32_t BoxOutline = rgbColor(96, 64, 84);

// Type 1 is a line. Type 2 is a circle centred on the first vertex, with the horizontal distance
// to the second as its radius. Type 3 is a filled box. Any other type draws nothing.
void drawPrimitive(DrawSurface &s, int32_t type, const std::array<float, 4> &c, int32_t color)
{
    switch (type) {
    case 1:
        s.Line(c[0], c[1], c[2], c[3], color);
        break;
    case 2:
        s.Circle(c[0], c[1], std::abs(c[2] - c[0]), color);
        break;
    case 3:
        s.setDrawWidth(1);
        s.setFillStyle(DrawSurface::FillStyle::Solid);
        s.setFillColor(BoxFill);
        s.Box(c[0], c[1], c[2], c[3], BoxOutline);
        // The fill is reset to transparent afterwards so that later boxes on the surface stay
        // unfilled.
        s.setFillStyle(DrawSurface::FillStyle::Transparent);
        break;
    default:
        break;
    }
}

} // namespace

bool SornProjectDraw::DrawModelMesh(DrawSurface &surface, const AxisVector &pos, const AxisVector &size, int32_t meshId,
                                    int32_t color) const
{
    const auto mesh = gDBMeshes().items(meshId);
    if (!mesh)
        return false;
    // A placement whose mesh is not loaded draws nothing, yet the result stays true.
    for (const auto &placement : mesh->gMeshes)
        DrawModelMeshChild(surface, pos, size, *placement, color);
    return true;
}

void SornProjectDraw::DrawModelMeshChild(DrawSurface &surface, const AxisVector &pos, const AxisVector &size,
                                         const CDBMeshMeshes &placement, int32_t color) const
{
    const float P[2] = {pos[1], pos[2]};
    const float S[2] = {size[1], size[2]};
    // The limit starts at the item's right and top edges; a repeat stops at the first coordinate
    // beyond it.
    float limit[2] = {P[0] + S[0], P[1] + S[1]};

    // The last transform of each type 1 to 6 counts; the limit extensions add up.
    std::array<const CDBMTrans *, 7> last{};
    for (const auto &transform : placement.gTransforms) {
        const int32_t type = transform->gTypeId;
        if (type >= 1 && type <= 6) {
            last[size_t(type)] = transform.get();
        } else if (type == 7) {
            limit[0] += transform->gV[1];
            limit[1] += transform->gV[2];
        } else if (type == 8) {
            // Type 8 extends the limit by a fraction of the size: 0.5 on a 600 mm width adds 300.
            limit[0] += transform->gV[1] * S[0];
            limit[1] += transform->gV[2] * S[1];
        }
    }
    const CDBMTrans *absMove = last[1];
    const CDBMTrans *relMove = last[2];
    const CDBMTrans *absScale = last[3];
    const CDBMTrans *relScale = last[4];
    const CDBMTrans *absStep = last[5];
    const CDBMTrans *relStep = last[6];

    const auto placed = gDBMeshes().items(placement.gMeshId);
    if (!placed)
        return;

    // A repeat only ends once a coordinate passes its limit: steps that move no coordinate
    // upwards would repeat for ever, so such a primitive is drawn once.
    float step[2] = {0.0f, 0.0f};
    for (int j = 0; j < 2; ++j) {
        if (relStep)
            step[j] += relStep->gV[j + 1] * S[j];
        if (absStep)
            step[j] += absStep->gV[j + 1];
    }
    // A step of (0, −50) never reaches a limit, so its primitive is drawn only once.
    const bool repeats = (relStep || absStep) && (step[0] > 0.0f || step[1] > 0.0f);

    for (const auto &primitive : placed->gPrimitives) {
        if (primitive->gVertices.size() < 2)
            continue;
        // x1, y1, x2, y2
        std::array<float, 4> c{};
        for (int v = 0; v < 2; ++v) {
            const CDBPV &vertex = *primitive->gVertices[size_t(v)];
            for (int j = 0; j < 2; ++j) {
                const int axis = j + 1;
                // The order of steps is: scale the relative vertex by relScale times the size,
                // then by absScale, then add the absolute offset, the moves and the item position.
                // For example, gVR 0.5, relScale 1 and width 600 give 300; adding gVA 10 gives
                // 310.
                float value = vertex.gVR[axis];
                if (relScale)
                    value = relScale->gV[axis] * value * S[j];
                if (absScale)
                    value = absScale->gV[axis] * value;
                value += vertex.gVA[axis];
                if (relMove)
                    value += relMove->gV[axis] * S[j];
                if (absMove)
                    value += absMove->gV[axis];
                c[size_t(v * 2 + j)] = value + P[j];
            }
        }
        drawPrimitive(surface, primitive->gTypeId, c, color);
        if (!repeats)
            continue;
        // Each copy shifts both vertices by the step and is dropped as soon as any coordinate
        // exceeds its limit. There are at most MaxCopies − 1 copies after the first.
        for (int copies = 1; copies < MaxCopies; ++copies) {
            bool beyond = false;
            for (int v = 0; v < 2; ++v) {
                for (int j = 0; j < 2; ++j) {
                    float &value = c[size_t(v * 2 + j)];
                    if (relStep)
                        value += relStep->gV[j + 1] * S[j];
                    if (absStep)
                        value += absStep->gV[j + 1];
                    if (value > limit[j])
                        beyond = true;
                }
            }
            if (beyond)
                break;
            drawPrimitive(surface, primitive->gTypeId, c, color);
        }
    }
}
