/*
 * Paints material pictures pixel by pixel. lookOf matches a lowercased name against the Words
 * table in order and yields a Look: a kind, a base colour and a seed from Noise::seedOf of that
 * name. texture sends the Look to one painter per kind, and swatch reuses those painters, or a
 * flat fill, under the falloff light with a bevel. Every painter goes through paint, which hands
 * each pixel its coordinates and its place u, v in [0, 1); colours change only through scaled and
 * blend, which round and clamp each channel. profileCorner and foldingDoor compose the other
 * pictures with QPainter.
 */
#include "Materials.h"

#include "Noise.h"

#include <QLinearGradient>
#include <QPainter>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>

namespace Materials {

namespace {

constexpr double Pi = std::numbers::pi;

// One table row: the substring looked for in a name, the kind it selects and that kind's base
// colour.
struct Word
{
    const char *word;
    Kind kind;
    QColor colour;
};

// Known words, most specific first ("grey_mirror" before "grey", "mirror").
const Word Words[] = {
    {"grey_mirror", Kind::Mirror, QColor(112, 118, 124)}, {"bronze_mirror", Kind::Mirror, QColor(150, 120, 92)},
    {"mirror", Kind::Mirror, QColor(178, 192, 202)},      {"frosted", Kind::Frosted, QColor(212, 225, 226)},
    {"glass", Kind::Glass, QColor(196, 218, 222)},        {"oak", Kind::Wood, QColor(196, 152, 98)},
    {"birch", Kind::Wood, QColor(226, 200, 156)},         {"walnut", Kind::Wood, QColor(112, 74, 46)},
    {"beech", Kind::Wood, QColor(214, 162, 112)},         {"cherry", Kind::Wood, QColor(168, 96, 62)},
    {"ash", Kind::Wood, QColor(214, 194, 160)},           {"maple", Kind::Wood, QColor(228, 204, 164)},
    {"pine", Kind::Wood, QColor(222, 182, 120)},          {"wood", Kind::Wood, QColor(190, 146, 96)},
    {"brick", Kind::Brick, QColor(160, 78, 52)},          {"tile", Kind::Tiles, QColor(222, 216, 204)},
    {"stripe", Kind::Stripes, QColor(226, 216, 196)},     {"carpet", Kind::Carpet, QColor(122, 124, 132)},
    {"silver", Kind::Metal, QColor(190, 194, 198)},       {"aluminium", Kind::Metal, QColor(190, 194, 198)},
    {"anthracite", Kind::Lacquer, QColor(62, 65, 70)},    {"black", Kind::Lacquer, QColor(34, 35, 38)},
    {"white", Kind::Lacquer, QColor(240, 239, 234)},      {"grey", Kind::Lacquer, QColor(160, 162, 164)},
    {"gray", Kind::Lacquer, QColor(160, 162, 164)},       {"beige", Kind::Lacquer, QColor(222, 208, 180)},
    {"sand", Kind::Lacquer, QColor(214, 196, 160)},       {"red", Kind::Lacquer, QColor(168, 40, 38)},
    {"blue", Kind::Lacquer, QColor(52, 84, 140)},         {"green", Kind::Lacquer, QColor(86, 120, 84)},
    {"yellow", Kind::Lacquer, QColor(226, 190, 72)},
};

double clamp01(double v)
{
    return std::clamp(v, 0.0, 1.0);
}

// Hermite ease from 0 at a to 1 at b, clamped outside; e.g. smoothstep(0.70, 0.88, 0.79) gives t =
// 0.5 and returns 0.5.
double smoothstep(double a, double b, double x)
{
    const double t = clamp01((x - a) / (b - a));
    return t * t * (3 - 2 * t);
}

// The fractional part, kept in [0, 1) for negative values too: fract(-0.25) = 0.75. This is what
// lets a shifted coordinate such as v - end stay inside the picture.
double fract(double v)
{
    return v - std::floor(v);
}

// Multiplies each channel, rounds and clamps, so a factor above 1 saturates: 200 × 1.4 = 280
// becomes 255. qRgb makes the result opaque.
QRgb scaled(const QColor &c, double factor)
{
    const auto channel = [factor](int v) { return std::clamp(int(std::lround(v * factor)), 0, 255); };
    return qRgb(channel(c.red()), channel(c.green()), channel(c.blue()));
}

// Per-channel linear mix: t = 0 gives a and t = 1 gives b. t itself is not clamped, but every
// channel of the result is.
QRgb blend(QRgb a, QRgb b, double t)
{
    const auto ch = [t](int x, int y) { return std::clamp(int(std::lround(x + (y - x) * t)), 0, 255); };
    return qRgb(ch(qRed(a), qRed(b)), ch(qGreen(a), qGreen(b)), ch(qBlue(a), qBlue(b)));
}

// Fills every pixel from (x, y, u, v), u and v the pixel's place in [0, 1).
QImage paint(const QSize &size, const std::function<QRgb(int, int, double, double)> &pixel)
{
    // RGB32, so every painted picture is opaque.
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        // v is worked out once per row. Both u and v stop at (n − 1)/n and never reach 1.
        const double v = double(y) / size.height();
        for (int x = 0; x < size.width(); ++x)
            line[x] = pixel(x, y, double(x) / size.width(), v);
    }
    return image;
}

// Whole cells that fit about `pixels` each into `length`, at least 1.
int cells(int length, double pixels)
{
    // Example: a length of 256 with cells of 24 pixels gives 10.67, rounded to 11. A length of 10
    // would round to 0 and is raised to 1, so a noise period is never zero.
    return std::max(1, int(std::lround(length / pixels)));
}

// Straight-grained wood: annual rings across the width, warped by low noise, fine fibres along
// the grain, the colour of one board.
double woodGrain(double u, double v, const QSize &size, uint32_t seed, int rings)
{
    // Two low-frequency noises, centred by subtracting 0.5, bend the rings sideways a little.
    const double warp = Noise::fractal(u, v, seed, 2, 1, 3) - 0.5;
    const double wobble = Noise::fractal(u, v, seed + 7, 1, 4, 2) - 0.5;
    // Ring spacing changes from ring to ring; the rings drift slowly along the board.
    const double t = (u + 0.035 * warp + 0.01 * wobble) * rings + 0.5 * Noise::fractal(u, v, seed + 11, 4, 1, 2);
    // ring is the place inside the current ring: 0 at its start and nearly 1 at its end.
    const double ring = fract(t);
    // Early wood is light and wide, late wood a narrow darker band whose strength varies.
    const double strength = 0.6 + 0.4 * Noise::random(int(std::floor(t)) & 1023, 0, seed + 13);
    // The late band rises between 0.70 and 0.88 of the ring and falls back to zero between 0.93
    // and 1.0, so it is strongest from 0.88 to 0.93.
    const double late = smoothstep(0.70, 0.88, ring) * (1.0 - smoothstep(0.93, 1.0, ring)) * strength;
    // Pores are cells about 1.5 pixels across and 24 pixels along, which gives short streaks
    // running with the grain.
    const double pores = Noise::value(u * cells(size.width(), 1.5), v * cells(size.height(), 24), seed + 23,
                                      cells(size.width(), 1.5), cells(size.height(), 24));
    const double figure = Noise::fractal(u, v, seed + 31, 2, 2, 3);
    // Stays near 1: late wood takes off up to 0.24, pores move it by ±0.045 and figure by ±0.06.
    // Example: late = 1 with pores and figure at 0.5 gives 0.76.
    return 1.0 - 0.24 * late - 0.09 * (pores - 0.5) + 0.12 * (figure - 0.5);
}

QImage wood(const Look &look, const QSize &size, bool planks)
{
    const int w = size.width();
    // Boards: floors get four to a picture with end joints; others two veneer leaves. The joints
    // lie inside the picture, half a board from its edges, so the repeat shows no extra seam.
    const int boards = planks ? std::max(2, w / 64) : (w >= 120 ? 2 : 1);
    // Integer division: w = 250 with 3 boards gives 83 pixels per board.
    const int boardWidth = w / boards;
    const int shift = boards > 1 ? boardWidth / 2 : 0;
    // At least 6 rings per board; a 64-pixel board gets max(6, 9) = 9.
    const int rings = std::max(6, boardWidth / 7);
    return paint(size, [&](int x, int y, double u, double v) {
        // Shifting x by half a board puts the seams inside the picture. Example: w = 256, 4 boards
        // of 64, shift 32. x = 0 gives bx = 32 on board 0, x = 32 gives bx = 64 on board 1, and x
        // = 240 wraps to bx = 16 on board 0.
        const int bx = (x + shift) % (boards * boardWidth);
        // The min keeps the board index below `boards`.
        const int board = std::min(boards - 1, bx / boardWidth);
        // Multiplying by 7919 gives each board its own grain seed.
        const uint32_t boardSeed = look.seed + uint32_t(board) * 7919u;
        // Each board: its own tint and, on floors, its end joint somewhere along it.
        const double tint = 0.90 + 0.16 * Noise::random(board, 1, look.seed);
        double bv = v;
        bool joint = false;
        if (planks) {
            // Each plank gets its own random place along v for its end joint. The grain restarts
            // there through bv, and the joint is the one row at round(end × height) wrapped into
            // the picture.
            const double end = Noise::random(board, 2, look.seed);
            bv = fract(v - end);
            joint = y == int(std::lround(end * size.height())) % size.height();
        }
        // Board-local u, sampled at the pixel centre.
        const double bu = (bx - board * boardWidth + 0.5) / boardWidth;
        // The board's own size is passed, so the pore cells are counted across one board, not
        // across the whole picture.
        const double g = woodGrain(bu, bv, QSize(boardWidth, size.height()), boardSeed, rings);
        QRgb rgb = scaled(look.base, tint * g);
        const int inBoard = bx - board * boardWidth;
        // With more than one board, column 0 of each board is a dark seam at 0.55 of the base, as
        // is a plank's joint row. Column 1 is brightened halfway towards 1.15 of the base, a lit
        // edge beside the seam.
        if (boards > 1 && (inBoard == 0 || joint))
            rgb = scaled(look.base, 0.55 * tint);
        else if (boards > 1 && inBoard == 1)
            rgb = blend(rgb, scaled(look.base, 1.15), 0.5);
        return rgb;
    });
}

QImage brick(const Look &look, const QSize &size)
{
    // Example: 256 × 256 gives 8 rows of 32 pixels with 2 bricks of 128 pixels each.
    const int rows = std::max(2, size.height() / 32);
    const int perRow = std::max(1, size.width() / 128);
    const double rowH = double(size.height()) / rows;
    const double brickW = double(size.width()) / perRow;
    const QColor mortar(206, 200, 188);
    // The mortar lies inside the picture (rows and joints shifted off its edges), so the repeat
    // shows no doubled joint.
    const int yShift = int(rowH / 2);
    const double xShift = brickW / 4;
    return paint(size, [&](int x, int y0, double u, double v) {
        // The shifted row wraps back into the picture, so the bottom continues the top.
        const int y = (y0 + yShift) % size.height();
        const int row = int(y / rowH);
        // Odd rows move by a further half brick, giving a running bond.
        const double shift = (row % 2) * brickW / 2 + xShift;
        const double bx = std::fmod(x + shift, double(size.width()));
        const int col = int(bx / brickW);
        const double inX = bx - col * brickW;
        const double inY = y - row * rowH;
        const double grain = Noise::fractal(u, v, look.seed + 3, 16, 16, 3);
        // A mortar band 3 pixels wide runs along the top and left of each brick cell and closes
        // the cell before it.
        if (inX < 3 || inY < 3) {
            const double sand = Noise::random(x, y, look.seed + 5);
            return scaled(mortar, 0.86 + 0.12 * sand + 0.06 * grain);
        }
        // One id per brick draws its tint (0.80 to 1.08) and how far it is mixed towards a dark
        // burnt brown (up to half).
        const uint32_t id = uint32_t(row * 31 + col);
        const double tint = 0.80 + 0.28 * Noise::random(int(id), 3, look.seed);
        const double burnt = Noise::random(int(id), 4, look.seed);
        QColor colour = mix(look.base, QColor(112, 54, 40), burnt * 0.5);
        const double speck = Noise::random(x, y, look.seed + 9);
        // Edges of the brick a little darker, its face mottled.
        const double edge = std::min({inX - 3, brickW - inX, inY - 3, rowH - inY});
        const double rim = edge < 2.5 ? 0.88 : 1.0;
        return scaled(colour, tint * rim * (0.86 + 0.22 * grain + 0.08 * (speck - 0.5)));
    });
}

QImage tiles(const Look &look, const QSize &size)
{
    const int across = std::max(1, size.width() / 128);
    const int down = std::max(1, size.height() / 128);
    const double tw = double(size.width()) / across;
    const double th = double(size.height()) / down;
    const QColor grout(150, 146, 138);
    return paint(size, [&](int x0, int y0, double u, double v) {
        // Tiles of about 128 pixels, shifted by half a tile, so the grout lies inside the picture
        // as the bricks' mortar does.
        const int x = (x0 + int(tw / 2)) % size.width();
        const int y = (y0 + int(th / 2)) % size.height();
        const int col = int(x / tw);
        const int row = int(y / th);
        const double inX = x - col * tw;
        const double inY = y - row * th;
        // Grout is 2 pixels wide at the top and left of each tile.
        if (inX < 2 || inY < 2)
            return scaled(grout, 0.92 + 0.12 * Noise::random(x, y, look.seed));
        // Stone-like veins per tile, and a glaze lighter towards the tile's upper left.
        const uint32_t tileSeed = look.seed + uint32_t(row * 17 + col) * 101u;
        const double cloud = Noise::fractal(u, v, tileSeed, 4, 4, 4);
        // vein is 1 where the noise is within 0.012 of 0.5 and falls off beyond that, which draws
        // thin lines along one contour of the noise.
        const double vein = 1.0 - smoothstep(0.0, 0.012, std::abs(Noise::fractal(u, v, tileSeed + 1, 3, 3, 4) - 0.5));
        // The glaze factor is 1.05 at a tile's upper left corner and falls to 1.0 at its lower
        // right.
        const double glaze = 1.0 + 0.05 * (1.0 - (inX + inY) / (tw + th));
        const double tint = 0.94 + 0.08 * Noise::random(col, row, look.seed + 2);
        QRgb rgb = scaled(look.base, tint * glaze * (0.92 + 0.14 * cloud));
        rgb = blend(rgb, qRgb(176, 170, 160), 0.22 * vein);
        // The 1-pixel row and column next to the grout are brightened a quarter of the way to
        // white, a glazed edge.
        if (inX < 3 || inY < 3)
            rgb = blend(rgb, qRgb(255, 255, 255), 0.25);
        return rgb;
    });
}

QImage stripes(const Look &look, const QSize &size)
{
    // Example: w = 256 gives a period of 32 with p = (x + 9) % 32. p 0..15 is the base and 16..31
    // the darker half. p = 16 and p = 31 are lines, and p = 8 is a slightly lighter line. So x = 0
    // lies at p = 9 and x = 7 on the line at p = 16.
    const int period = std::max(8, size.width() / 8);
    const QColor dark = shade(look.base, 0.90);
    const QColor line = shade(look.base, 0.80);
    return paint(size, [&](int x, int y, double u, double v) {
        const int p = (x + period / 4 + 1) % period;
        QColor colour = p < period / 2 ? look.base : dark;
        if (p == period / 2 || p == period - 1)
            colour = line;
        if (p == period / 4)
            colour = shade(look.base, 1.04);
        // Paper: a faint fibre structure.
        const double paper = Noise::fractal(u, v, look.seed, 32, 32, 2);
        const double fleck = Noise::random(x, y, look.seed + 1);
        return scaled(colour, 0.95 + 0.07 * paper + 0.03 * (fleck - 0.5));
    });
}

QImage carpet(const Look &look, const QSize &size)
{
    return paint(size, [&](int x, int y, double u, double v) {
        const double tuft = Noise::random(x, y, look.seed);
        const double loops = Noise::value(u * cells(size.width(), 2), v * cells(size.height(), 2), look.seed + 1,
                                          cells(size.width(), 2), cells(size.height(), 2));
        const double shade = Noise::fractal(u, v, look.seed + 2, 4, 4, 3);
        // The factor spans 0.78 plus up to 0.132 from tufts, 0.11 from loops and 0.18 from shade.
        const double factor = 0.78 + 0.22 * tuft * 0.6 + 0.22 * loops * 0.5 + 0.18 * shade;
        QRgb rgb = scaled(look.base, factor);
        // A few fibres of another colour.
        if (Noise::random(x, y, look.seed + 3) > 0.985)
            rgb = blend(rgb, qRgb(170, 150, 120), 0.5);
        return rgb;
    });
}

QImage plaster(const Look &look, const QSize &size)
{
    return paint(size, [&](int x, int y, double u, double v) {
        const double cloud = Noise::fractal(u, v, look.seed, 4, 4, 4);
        const double grain = Noise::random(x, y, look.seed + 1);
        return scaled(look.base, 0.955 + 0.06 * cloud + 0.025 * grain);
    });
}

// Lacquer laid on a tiled surface: the colour, a soft sheen that repeats with the picture and
// the faintest orange peel.
QImage lacquer(const Look &look, const QSize &size)
{
    return paint(size, [&](int x, int y, double u, double v) {
        // No sheen along the picture: the side wall stretches it column by column.
        const double peel = Noise::fractal(u, v, look.seed, 8, 20, 2);
        const double grain = Noise::random(x, y, look.seed + 1);
        // Dark lacquers get 1.6 times the variation so it still shows. Anthracite (62, 65, 70) has
        // a lightness of 66 and qualifies.
        const double dark = look.base.lightness() < 100 ? 1.6 : 1.0;
        return scaled(look.base, 0.985 + dark * (0.03 * (peel - 0.5) + 0.012 * (grain - 0.5)));
    });
}

// Mirror: a cool gradient with bands and a highlight running across the picture diagonally,
// repeating with it.
QImage mirror(const Look &look, const QSize &size, bool tile)
{
    const QColor sky = shade(look.base, 1.16);
    const QColor deep = shade(look.base, 0.80);
    return paint(size, [&](int x, int y, double u, double v) {
        if (tile) {
            // Tiled over a door: a calm reflection, soft light and shade down the glass and a
            // broad diagonal sheen that continues from one repeat into the next.
            const double down = 0.5 + 0.5 * std::cos(2 * Pi * (v + 0.15));
            const double cloud = Noise::fractal(u, v, look.seed, 2, 3, 3);
            // fract(u + v) runs the sheen diagonally and wraps at the picture's edges. The sheen
            // is a Gaussian peaking at d = 0.5 with width 0.16.
            const double d = fract(u + v);
            const double sheen = std::exp(-std::pow((d - 0.5) / 0.16, 2));
            QRgb rgb = blend(deep.rgb(), sky.rgb(), clamp01(0.3 + 0.2 * down + 0.4 * (cloud - 0.4) + 0.35 * sheen));
            return blend(rgb, qRgb(255, 255, 255), 0.015 * Noise::random(x, y, look.seed));
        }
        // The swatch is not tiled, so d runs once from corner to corner, from 0 at the top left to
        // almost 1 at the bottom right. The streaks sit at d = 0.32 and d = 0.40.
        const double d = clamp01((u + v) / 2.0);
        const double bands = 0.5 + 0.5 * std::cos(2 * Pi * d) * 0.9 + 0.1 * std::cos(6 * Pi * d);
        QRgb rgb = blend(deep.rgb(), sky.rgb(), clamp01(bands));
        // The highlight: a narrow bright streak and a softer one beside it.
        const double streak =
            std::exp(-std::pow((d - 0.32) / 0.025, 2)) + 0.45 * std::exp(-std::pow((d - 0.40) / 0.012, 2));
        rgb = blend(rgb, qRgb(252, 254, 255), clamp01(streak * 0.85));
        return blend(rgb, qRgb(255, 255, 255), 0.02 * Noise::random(x, y, look.seed));
    });
}

// Glass: a pale translucent pane; frosted glass milky and grainy, clear glass with reflections.
QImage glass(const Look &look, const QSize &size, bool frosted, bool tile)
{
    return paint(size, [&](int x, int y, double u, double v) {
        // A tiled pane uses the wrapping diagonal and a swatch the single corner-to-corner one, as
        // the mirror does.
        const double d = tile ? fract(u + v) : clamp01((u + v) / 2.0);
        const double sheen = 0.5 + 0.5 * std::cos(2 * Pi * d);
        if (frosted) {
            const double grain = Noise::random(x, y, look.seed);
            const double cloud = Noise::fractal(u, v, look.seed + 1, 6, 12, 3);
            return scaled(look.base, 0.95 + 0.05 * sheen + 0.05 * (grain - 0.5) + 0.05 * (cloud - 0.5));
        }
        QRgb rgb = scaled(look.base, 0.90 + 0.10 * sheen);
        const double streak = std::exp(-std::pow((d - 0.3) / 0.03, 2)) + std::exp(-std::pow((d - 0.37) / 0.01, 2));
        return blend(rgb, qRgb(250, 252, 252), clamp01(streak * 0.6));
    });
}

// Light on a surface: brighter towards the top left.
double falloff(double u, double v)
{
    const double dx = u - 0.2;
    const double dy = v - 0.15;
    // 1.06 at (0.2, 0.15). At the lower right corner (1, 1) the distance is about 1.17, giving
    // about 0.87.
    return 1.06 - 0.16 * std::sqrt(dx * dx + dy * dy);
}

// Lightens pixels within `width` of the left or top edge towards white and darkens those near the
// right or bottom towards black, by 0.45 at the edge fading to 0. Where a right or bottom edge
// ties for nearest, as at the top right corner, the pixel is darkened.
void bevel(QImage &image, int width)
{
    const int w = image.width();
    const int h = image.height();
    for (int y = 0; y < h; ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < w; ++x) {
            const int fromLeft = x, fromTop = y, fromRight = w - 1 - x, fromBottom = h - 1 - y;
            const int nearest = std::min({fromLeft, fromTop, fromRight, fromBottom});
            if (nearest >= width)
                continue;
            const bool lit =
                (fromLeft == nearest || fromTop == nearest) && !(fromRight == nearest || fromBottom == nearest);
            const double strength = 0.45 * (1.0 - double(nearest) / width);
            line[x] = blend(line[x], lit ? qRgb(255, 255, 255) : qRgb(0, 0, 0), strength);
        }
    }
}

} // namespace

QColor shade(const QColor &colour, double factor)
{
    // Goes through scaled, so the colour comes back opaque with clamped channels.
    return QColor(scaled(colour, factor));
}

QColor mix(const QColor &a, const QColor &b, double t)
{
    return QColor(blend(a.rgb(), b.rgb(), t));
}

// The table order decides: "fill_grey_mirror" matches "grey_mirror" before either "grey" or
// "mirror" is tried. The seed comes from the whole lowercased name, so the same name always paints
// the same picture.
std::optional<Look> lookOf(const QString &name, bool metal, bool wall)
{
    const QString lower = name.toLower();
    for (const Word &word : Words) {
        if (!lower.contains(QLatin1String(word.word)))
            continue;
        Look look{word.kind, word.colour, Noise::seedOf(lower)};
        // For profiles, colour words and metal words both become brushed metal.
        if (metal && (look.kind == Kind::Lacquer || look.kind == Kind::Metal))
            look.kind = Kind::Metal;
        // For walls, only light lacquer becomes plaster. White (240, 239, 234) has lightness 237
        // and beige (222, 208, 180) has 201, so both become plaster; sand at 187 stays lacquer.
        if (wall && look.kind == Kind::Lacquer && look.base.lightness() > 200)
            look.kind = Kind::Plaster;
        return look;
    }
    return std::nullopt;
}

QImage texture(const Look &look, const QSize &size, bool planks)
{
    // Mirror and glass are painted in their tiling form here. The neutral picture after the switch
    // is reached only for a value outside the listed kinds.
    switch (look.kind) {
    case Kind::Wood: return wood(look, size, planks);
    case Kind::Brick: return brick(look, size);
    case Kind::Tiles: return tiles(look, size);
    case Kind::Stripes: return stripes(look, size);
    case Kind::Carpet: return carpet(look, size);
    case Kind::Plaster: return plaster(look, size);
    case Kind::Lacquer: return lacquer(look, size);
    case Kind::Mirror: return mirror(look, size, true);
    case Kind::Frosted: return glass(look, size, true, true);
    case Kind::Glass: return glass(look, size, false, true);
    case Kind::Metal: return profileBar(look, size);
    }
    return neutral(size);
}

QImage swatch(const Look &look, const QSize &size)
{
    // Metal returns at once with the profile corner and gets no bevel. Lacquer and plaster become
    // a flat lit fill with faint grain, and the remaining patterned kinds take their texture, with
    // no planks, under the same falloff.
    QImage image;
    switch (look.kind) {
    case Kind::Mirror: image = mirror(look, size, false); break;
    case Kind::Frosted: image = glass(look, size, true, false); break;
    case Kind::Glass: image = glass(look, size, false, false); break;
    case Kind::Lacquer:
    case Kind::Plaster:
        image = paint(size, [&](int x, int y, double u, double v) {
            return scaled(look.base, falloff(u, v) + 0.012 * (Noise::random(x, y, look.seed) - 0.5));
        });
        break;
    case Kind::Metal: image = profileCorner(look, size); return image;
    default: {
        // Patterned materials: the texture under the same light.
        image = texture(look, size, false);
        for (int y = 0; y < size.height(); ++y) {
            auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
            for (int x = 0; x < size.width(); ++x)
                line[x] = scaled(QColor(line[x]), falloff(double(x) / size.width(), double(y) / size.height()));
        }
        break;
    }
    }
    // Example: a 128-pixel-wide swatch gets a 4-pixel bevel; narrow ones get at least 2.
    bevel(image, std::max(2, size.width() / 32));
    return image;
}

QImage profileBar(const Look &look, const QSize &size)
{
    // Dark finishes get a grey edge line instead of white and a brightness raised by 1.15.
    const bool dark = look.base.lightness() < 100;
    const QColor edge = dark ? QColor(118, 120, 126) : QColor(255, 255, 255);
    const int w = size.width();
    return paint(size, [&](int x, int y, double u, double v) {
        // The section across the bar: a rounded face lit from the left, a groove at a third, and
        // dark outer lines.
        const double s = (x + 0.5) / w;
        // Brightest at 0.22 of the width, with the cosine halved past 0.9 for the back face.
        double light = 0.86 + 0.22 * std::cos(Pi * (s - 0.22)) * (s < 0.9 ? 1.0 : 0.5);
        // A groove at 0.62 and a ridge just beside it at 0.66, each kept about a pixel wide or
        // more through the 0.5 / w term.
        if (std::abs(s - 0.62) < 0.5 / w + 0.02)
            light *= 0.78;
        if (std::abs(s - 0.66) < 0.5 / w + 0.015)
            light *= 1.10;
        // Brushed along the bar: streaks that change across it and barely along it.
        const double streak = Noise::value(u * w, v * 3, look.seed, w, 3);
        // y / 6 gives fine noise in runs of 6 rows, in keeping with the brushed look.
        const double fine = Noise::random(x, y / 6, look.seed + 1);
        QRgb rgb = scaled(look.base, light * (0.95 + 0.08 * streak + 0.03 * (fine - 0.5)) * (dark ? 1.15 : 1.0));
        // Column 1 (and column 2 on bars wider than 12) is blended towards the edge colour. The
        // outer columns are then set to a dark line at about 0.6 of the base.
        if (x == 1 || (w > 12 && x == 2))
            rgb = blend(rgb, edge.rgb(), x == 1 ? 0.7 : 0.35);
        if (x == 0 || x == w - 1)
            rgb = scaled(look.base, dark ? 0.6 : 0.62);
        return rgb;
    });
}

QImage profileCorner(const Look &look, const QSize &size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    const int w = size.width();
    const int h = size.height();
    // Bars are a sixth of the width, at least 8 pixels.
    const int bar = std::max(8, w / 6);
    const QRect frame(w / 6, h / 6, w, h); // the corner at the upper left, running out of the picture
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // Shadow, filling, then the two bars.
    p.fillRect(frame.translated(3, 3), QColor(0, 0, 0, 40));
    QLinearGradient pane(frame.topLeft(), frame.bottomRight());
    pane.setColorAt(0, QColor(226, 232, 236));
    pane.setColorAt(1, QColor(188, 198, 206));
    p.fillRect(frame, pane);
    const QImage vertical = profileBar(look, QSize(bar, h));
    p.drawImage(frame.topLeft(), vertical);
    // A bar w long is rotated by 90 degrees, so its brushing runs along the top rail.
    const QImage horizontal = profileBar(look, QSize(bar, w)).transformed(QTransform().rotate(90));
    p.drawImage(QPoint(frame.left() + bar / 2, frame.top()), horizontal);
    // Mitre joint.
    p.setPen(QPen(shade(look.base, 0.6), 1));
    // The mitre line crosses the bar's width diagonally from the frame's corner.
    p.drawLine(QPointF(frame.left(), frame.top()), QPointF(frame.left() + bar, frame.top() + bar));
    p.end();
    return image;
}

QImage foldingDoor(const Look &look, const QSize &size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(QColor(246, 246, 244));
    const int w = size.width();
    const int h = size.height();
    // Example: w = 128 gives a margin of 8 and two leaves of 56 pixels.
    const int margin = std::max(4, w / 16);
    const int leafW = (w - 2 * margin) / 2;
    const int leafH = h - 2 * margin;
    // Wood leaves use the plain texture; other materials use the swatch, so they arrive already
    // lit and bevelled. Both leaves draw the same image.
    const QImage face =
        look.kind == Kind::Wood ? texture(look, QSize(leafW, leafH)) : swatch(look, QSize(leafW, leafH));
    QPainter p(&image);
    for (int leaf = 0; leaf < 2; ++leaf) {
        const QRect r(margin + leaf * leafW, margin, leafW, leafH);
        p.drawImage(r.topLeft(), face);
        // The fold: the two leaves face the light at different angles.
        QLinearGradient light(r.topLeft(), r.topRight());
        // The first leaf is lit at its left, the second is shaded towards its right, so the fold
        // reads as an angle.
        light.setColorAt(0, QColor(255, 255, 255, leaf == 0 ? 50 : 0));
        light.setColorAt(1, QColor(0, 0, 0, leaf == 0 ? 0 : 55));
        p.fillRect(r, light);
        p.setPen(shade(look.base, 0.55));
        p.drawRect(r.adjusted(0, 0, -1, -1));
    }
    // Hinges and a knob.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(150, 152, 156));
    // Three hinges, at 12, 50 and 88 percent of the height, on the line between the leaves.
    for (const double at : {0.12, 0.5, 0.88})
        p.drawRect(QRectF(margin + leafW - 1.5, margin + leafH * at - 4, 3, 8));
    p.setBrush(QColor(120, 122, 126));
    // The knob sits 16 percent of a leaf's width in from the second leaf's outer edge, at half
    // height.
    p.drawEllipse(QPointF(margin + 2 * leafW - leafW * 0.16, margin + leafH * 0.5), 2.5, 2.5);
    p.end();
    return image;
}

QImage neutral(const QSize &size)
{
    QImage image(size, QImage::Format_RGB32);
    QPainter p(&image);
    QLinearGradient ground(0, 0, 0, size.height());
    ground.setColorAt(0, QColor(236, 236, 236));
    ground.setColorAt(1, QColor(214, 214, 214));
    p.fillRect(image.rect(), ground);
    p.setRenderHint(QPainter::Antialiasing);
    // The pen is a 64th of the width, at least 1 pixel; the frame is inset 3 pixels on every side.
    p.setPen(QPen(QColor(176, 176, 176), std::max(1.0, size.width() / 64.0)));
    const QRectF r = QRectF(image.rect()).adjusted(3, 3, -3, -3);
    p.drawRect(r);
    p.drawLine(r.topLeft(), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomLeft());
    p.end();
    return image;
}

} // namespace Materials
