#pragma once

#include <QRect>

// Window measures given in twips: 15 twips are one logical pixel at 96 dpi.
namespace Twips {

constexpr int PerPixel = 15;

constexpr int toPixels(int twips) { return (twips >= 0 ? twips + PerPixel / 2 : twips - PerPixel / 2) / PerPixel; }
constexpr int fromPixels(int pixels) { return pixels * PerPixel; }

// A window rectangle given in twips, in logical pixels.
inline QRect rect(int left, int top, int width, int height)
{
    return QRect(toPixels(left), toPixels(top), toPixels(width), toPixels(height));
}

} // namespace Twips
