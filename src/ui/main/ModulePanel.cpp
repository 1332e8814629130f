#include "ModulePanel.h"

#include "modConv.h"

#include <cmath>

namespace ModulePanel {

bool isListed(int32_t moduleConcept, int32_t moduleModel, int32_t productConcept, std::optional<int32_t> projectModel)
{
    if (moduleConcept > 0 && moduleConcept != productConcept)
        return false;
    if (moduleModel > 0 && (!projectModel || moduleModel != *projectModel))
        return false;
    return true;
}

std::optional<float> wantedWidth(const QString &text)
{
    if (text.isEmpty() || !modConv::IsNumber(text))
        return std::nullopt;
    // A number beyond what a width can hold ("1e60", "inf") is no width either.
    const auto width = float(modConv::ToNumber(text));
    if (!std::isfinite(width))
        return std::nullopt;
    return width;
}

std::optional<float> clampedWidth(const QString &text, float least, float largest)
{
    std::optional<float> width = wantedWidth(text);
    if (!width)
        return std::nullopt;
    if (*width < least)
        width = least;
    else if (*width > largest)
        width = largest;
    return width;
}

QString widthText(float width) { return Conv::number(double(width)); }

QString rangeText(float least, float largest)
{
    return QStringLiteral("(") + widthText(least) + u'-' + widthText(largest) + u')';
}

WidthSource widthSource(Command command)
{
    switch (command) {
    case Command::Fill:
        return WidthSource::Gap;
    case Command::Favourite:
        return WidthSource::PlanWidth;
    default:
        return WidthSource::Wanted;
    }
}

Placement placement(Command command, const Situation &at)
{
    Placement p;
    switch (command) {
    case Command::AtMarker:
        p.moves = true;
        p.move = AxisVector(at.markerX, at.markerY, 0.0f);
        p.gravity = true;
        p.markerX = at.markerX + at.width;
        break;
    case Command::Left:
        p.moves = true;
        p.move = AxisVector(at.leftInsert, 0.0f, 0.0f);
        p.markerX = at.leftInsert + at.width;
        p.sideOption = 1;
        break;
    case Command::Right:
        p.moves = true;
        p.move = AxisVector(at.rightInsert - at.width, 0.0f, 0.0f);
        p.markerX = at.markerX;
        p.sideOption = 2;
        break;
    case Command::Fill:
        p.moves = true;
        p.move = AxisVector(at.gapLeft, at.markerY, 0.0f);
        p.gravity = true;
        p.markerX = at.gapLeft + at.width;
        break;
    case Command::Favourite:
        p.markerX = at.markerX;
        break;
    }
    return p;
}

namespace {

// Boxes closer than this only touch: the sums of stored millimetres may differ in their last bits.
constexpr float Touching = 0.5f;

bool overlaps(const Box &a, const Box &b)
{
    return a.left < b.right - Touching && b.left < a.right - Touching && a.bottom < b.top - Touching
           && b.bottom < a.top - Touching;
}

} // namespace

std::optional<float> besideStanding(Command command, float insert, const Box &module, const std::vector<Box> &standing,
                                    float wallLeft, float wallRight)
{
    const bool fromLeft = command == Command::Left;
    const float width = module.right - module.left;
    float edge = insert;
    // Every move goes one way only and ends on a unit's edge, so the walk ends after at most one
    // move per unit.
    for (size_t moves = 0; moves <= standing.size(); ++moves) {
        Box at = module;
        at.left = fromLeft ? edge : edge - width;
        at.right = at.left + width;
        const Box *blocking = nullptr;
        for (const Box &unit : standing)
            if (overlaps(at, unit) && (!blocking || (fromLeft ? unit.right > blocking->right : unit.left < blocking->left)))
                blocking = &unit;
        if (!blocking)
            break;
        edge = fromLeft ? blocking->right : blocking->left;
    }
    if (fromLeft ? edge + width > wallRight + Touching : edge - width < wallLeft - Touching)
        return std::nullopt;
    return edge;
}

} // namespace ModulePanel
