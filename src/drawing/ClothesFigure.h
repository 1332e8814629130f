#pragma once

#include "DrawSurface.h"

#include <array>
#include <cstdint>

// The garment on its hanger that the clothes-rail drawings hang under a rail: 52 segments on a
// grid of 51 × 51 points, a = 0 to 50 across and b = 0 to 50 up, in drawing order. The last
// segment has no length and is drawn as a point.
namespace ClothesFigure {

struct Segment
{
    int a1, b1, a2, b2;
};

constexpr std::array<Segment, 52> Segments{{
    {47, 0, 48, 1},   {49, 1, 50, 2},   {50, 2, 50, 39},  {47, 44, 50, 39}, {38, 46, 47, 44}, {29, 47, 38, 46},
    {5, 0, 47, 0},    {4, 1, 5, 0},     {4, 1, 4, 36},    {2, 1, 4, 1},     {0, 2, 2, 1},     {0, 2, 0, 39},
    {0, 39, 3, 44},   {3, 44, 12, 46},  {12, 46, 22, 47}, {11, 39, 12, 46}, {11, 39, 20, 31}, {20, 31, 32, 39},
    {30, 47, 32, 39}, {22, 47, 24, 47}, {24, 47, 24, 48}, {26, 47, 26, 48}, {26, 47, 29, 47}, {24, 48, 26, 49},
    {26, 49, 26, 50}, {26, 50, 28, 50}, {28, 50, 28, 49}, {26, 48, 28, 49}, {12, 45, 24, 46}, {24, 46, 30, 46},
    {7, 40, 12, 46},  {7, 40, 9, 40},   {8, 38, 9, 40},   {8, 38, 20, 31},  {20, 31, 36, 38}, {34, 40, 36, 38},
    {34, 40, 37, 40}, {30, 47, 37, 40}, {20, 31, 20, 0},  {41, 1, 49, 1},   {40, 2, 41, 1},   {40, 2, 40, 38},
    {40, 38, 42, 40}, {42, 40, 46, 41}, {46, 41, 50, 39}, {48, 2, 48, 3},   {48, 4, 48, 5},   {48, 6, 48, 7},
    {22, 14, 22, 15}, {22, 16, 22, 17}, {22, 18, 22, 19}, {10, 46, 10, 46},
}};

// The colours of the first, second and third garment on a rail, whatever the rail's colour.
constexpr std::array<int32_t, 3> Colors{rgbColor(0, 128, 128), rgbColor(128, 0, 0), rgbColor(128, 0, 128)};

} // namespace ClothesFigure
