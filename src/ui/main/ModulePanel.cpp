/*
 * Holds the module panel's rules as plain functions with no shared state. They filter which
 * modules a list shows, read and clamp the width box, and map each placing command to a width
 * source and a placement. A caller reads the width with wantedWidth or clampedWidth, then asks
 * widthSource and placement about the chosen command.
 */
#include "ModulePanel.h"

#include "modConv.h"

#include <cmath>

namespace ModulePanel {

bool isListed(int32_t moduleConcept, int32_t moduleModel, int32_t productConcept, std::optional<int32_t> projectModel)
{
    // A concept or model of 0 or less binds nothing. For example, a module with model 3 is listed
    // when projectModel is 3 and not when projectModel is empty.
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
    // The lower bound is checked first. With least 450 and largest 1200, "300" gives 450, "1500"
    // gives 1200 and "800" stays 800.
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
        // Puts the module's left edge one width before the right insert point, so rightInsert 2000
        // and width 600 move it to 1400. The marker stays where it was.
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

} // namespace ModulePanel
