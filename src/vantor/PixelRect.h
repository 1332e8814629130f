#pragma once

#include <cstdint>

// A rectangle of client pixels. Left and top lie inside it, right and bottom just outside, so
// the width is right - left. (QRect's right() and bottom() are the last pixels inside, which is
// why the control keeps its own record.)
struct PixelRect
{
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;

    int64_t width() const { return int64_t(right) - left; }
    int64_t height() const { return int64_t(bottom) - top; }
    bool isEmpty() const { return right <= left || bottom <= top; }
    bool contains(int32_t x, int32_t y) const { return x >= left && x < right && y >= top && y < bottom; }

    friend bool operator==(const PixelRect &, const PixelRect &) = default;
};
