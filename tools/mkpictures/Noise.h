#pragma once

// Seeded value noise for the generated pictures: the same seed gives the same values on every
// machine and run. Every field can repeat with a period in lattice cells, so textures that the
// program tiles have matching opposite edges.

#include <QString>

#include <cmath>
#include <cstdint>

namespace Noise {

// FNV-1a over the UTF-8 bytes: a seed from a name.
inline uint32_t seedOf(const QString &text)
{
    uint32_t hash = 2166136261u;
    for (const char c : text.toUtf8()) {
        hash ^= uint8_t(c);
        hash *= 16777619u;
    }
    return hash;
}

// A well-mixed 32-bit hash of a lattice point.
inline uint32_t hash(int32_t x, int32_t y, uint32_t seed)
{
    uint32_t h = seed ^ 0x9e3779b9u;
    h ^= uint32_t(x) * 0x85ebca6bu;
    h = (h << 13) | (h >> 19);
    h ^= uint32_t(y) * 0xc2b2ae35u;
    h ^= h >> 16;
    h *= 0x7feb352du;
    h ^= h >> 15;
    h *= 0x846ca68bu;
    h ^= h >> 16;
    return h;
}

// A value in [0, 1) for a lattice point.
inline double random(int32_t x, int32_t y, uint32_t seed)
{
    return double(hash(x, y, seed) >> 8) / double(1u << 24);
}

inline int32_t wrap(int32_t v, int32_t period)
{
    if (period <= 0)
        return v;
    const int32_t m = v % period;
    return m < 0 ? m + period : m;
}

// Smooth value noise in [0, 1) at (x, y) in lattice cells, repeating every periodX by periodY
// cells (0: no repeat on that axis).
inline double value(double x, double y, uint32_t seed, int32_t periodX = 0, int32_t periodY = 0)
{
    const double fx = std::floor(x);
    const double fy = std::floor(y);
    const int32_t x0 = int32_t(fx);
    const int32_t y0 = int32_t(fy);
    double tx = x - fx;
    double ty = y - fy;
    tx = tx * tx * tx * (tx * (tx * 6 - 15) + 10);
    ty = ty * ty * ty * (ty * (ty * 6 - 15) + 10);
    const int32_t xa = wrap(x0, periodX), xb = wrap(x0 + 1, periodX);
    const int32_t ya = wrap(y0, periodY), yb = wrap(y0 + 1, periodY);
    const double a = random(xa, ya, seed), b = random(xb, ya, seed);
    const double c = random(xa, yb, seed), d = random(xb, yb, seed);
    const double top = a + (b - a) * tx;
    const double bottom = c + (d - c) * tx;
    return top + (bottom - top) * ty;
}

// Fractal noise in [0, 1): `octaves` layers, each with twice the cells and half the weight of
// the one before. (u, v) run over [0, 1) of the picture; the first layer has cellsX by cellsY
// cells, and with `tile` every layer repeats over the picture.
inline double fractal(double u, double v, uint32_t seed, int cellsX, int cellsY, int octaves, bool tile = true)
{
    double sum = 0.0;
    double weight = 0.5;
    double total = 0.0;
    for (int o = 0; o < octaves; ++o) {
        const int cx = cellsX << o;
        const int cy = cellsY << o;
        sum += weight * value(u * cx, v * cy, seed + uint32_t(o) * 1013904223u, tile ? cx : 0, tile ? cy : 0);
        total += weight;
        weight *= 0.5;
    }
    return sum / total;
}

} // namespace Noise
