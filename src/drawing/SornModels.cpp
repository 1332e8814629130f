#include "SornModels.h"

#include "ClothesFigure.h"
#include "Conversions.h"
#include "DrawSurface.h"

#include <array>

namespace {

constexpr int32_t Blue = rgbColor(0, 0, 255);
constexpr int32_t Red = rgbColor(255, 0, 0);
constexpr int32_t Black = rgbColor(0, 0, 0);

// The selection frame around the box: A two pixels out on every side, B two pixels out at the
// left, right and top and one at the bottom, for articles that stand on something.
enum class Frame { A, B };

// The normal colour of the articles whose colour tells their width: one colour for each of the
// four widths listed, black for any other width.
int32_t widthColor(int32_t width, const std::array<int32_t, 4> &widths)
{
    static constexpr std::array<int32_t, 4> colors{rgbColor(128, 128, 0), rgbColor(0, 0, 128), rgbColor(0, 128, 0),
                                                   rgbColor(128, 0, 0)};
    for (size_t i = 0; i < widths.size(); ++i)
        if (widths[i] == width)
            return colors[i];
    return Black;
}

constexpr std::array<int32_t, 4> FrameWidths{250, 350, 450, 550};
constexpr std::array<int32_t, 4> DrawerWidths{227, 327, 427, 527};

// One drawing on its surface: the box X, Y, W, H in millimetres, the drawing colour and the size
// of a screen pixel in millimetres. Offsets ("by") are added to the start point.
struct Sketch
{
    DrawSurface &s;
    double X, Y, W, H;
    double px, py;
    int32_t color;

    void lineBy(double x, double y, double dx, double dy) const { s.Line(x, y, x + dx, y + dy, color); }
    void lineTo(double x1, double y1, double x2, double y2) const { s.Line(x1, y1, x2, y2, color); }
    void boxBy(double x, double y, double dx, double dy) const { s.Box(x, y, x + dx, y + dy, color); }
    void boxTo(double x1, double y1, double x2, double y2) const { s.Box(x1, y1, x2, y2, color); }
    void filledBy(double x, double y, double dx, double dy) const { s.FilledBox(x, y, x + dx, y + dy, color); }
    void circle(double x, double y, double r) const { s.Circle(x, y, r, color); }
};

// The steps every drawing shares: the pixel size, the colour by Style (`normal` for Style 0),
// the pen width, the article's own shape, the pen back at 1 pixel and, when selected, the frame.
template <typename Shape>
void drawArticle(DrawSurface &s, const ArticleModel &model, int16_t X, int16_t Y, int16_t Style, int32_t normal,
                 Frame frame, Shape shape, int penWidth = 1)
{
    const int32_t color = Style == 0 ? normal : Style == 1 ? Red : Black;
    const Sketch k{s, double(X), double(Y), double(model.Width), double(model.Height),
                   s.pixelWidth(), s.pixelHeight(), color};
    s.setDrawWidth(penWidth);
    shape(k);
    s.setDrawWidth(1);
    if (Style != 1)
        return;
    if (frame == Frame::A)
        k.boxBy(k.X - 2 * k.px, k.Y - 2 * k.py, k.W + 4 * k.px, k.H + 4 * k.py);
    else
        k.boxBy(k.X - 2 * k.px, k.Y - k.py, k.W + 4 * k.px, k.H + 3 * k.py);
}

// The sign of the width: the way a lip, tip or stop points.
double signOf(double w)
{
    return w > 0 ? 1.0 : w < 0 ? -1.0 : 0.0;
}

// Slots in pairs every 32 mm from the top down.
void hangStandard(const Sketch &k)
{
    k.boxBy(k.X, k.Y, k.W, k.H);
    for (int32_t y = int32_t(k.Y + k.H) - 4; y >= int32_t(k.Y); y -= 32) {
        k.lineBy(k.X + 7.45, y, 0, -20);
        k.lineBy(k.X + 17.95, y, 0, -20);
    }
}

// A row of rings at the height yc, `pitch` mm apart from X + 7 on while they fit 7 mm inside the
// right edge, each joined to the one before by a line 4 mm clear of both. Returns the x of the
// last ring, or where the ring before the first would be when none fits.
template <typename Ring>
int32_t ringChain(const Sketch &k, double yc, int32_t pitch, Ring ring)
{
    const int32_t first = int32_t(k.X) + 7;
    int32_t last = first - pitch;
    for (int32_t x = first; x <= int32_t(k.X + k.W) - 7; x += pitch) {
        ring(x);
        if (x != first)
            k.lineBy(x - pitch + 4, yc, pitch - 8, 0);
        last = x;
    }
    return last;
}

// The chain's tail: from the last ring to the right edge.
void chainTail(const Sketch &k, int32_t last, double yc)
{
    k.lineBy(last + 4, yc, k.X + k.W - last - 4, 0);
}

} // namespace

void SornModel::Draw(DrawSurface &pic, int16_t X, int16_t Y, int16_t Style) const
{
    drawArticle(pic, *this, X, Y, Style, Blue, Frame::B, [](const Sketch &k) { k.boxBy(k.X, k.Y, k.W, k.H); });
}

void SornModelSparring::Draw(DrawSurface &pic, int16_t X, int16_t Y, int16_t Style) const
{
    drawArticle(pic, *this, X, Y, Style, Blue, Frame::A, hangStandard);
}

void SornModelHangStandard::Draw(DrawSurface &pic, int16_t X, int16_t Y, int16_t Style) const
{
    drawArticle(pic, *this, X, Y, Style, Blue, Frame::A, hangStandard);
}

void SornModelTopTrack::Draw(DrawSurface &pic, int16_t X, int16_t Y, int16_t Style) const
{
    drawArticle(pic, *this, X, Y, Style, Blue, Frame::A, [](const Sketch &k) {
        k.boxBy(k.X, k.Y, k.W, k.H);
        k.lineBy(k.X, k.Y + 11.5, k.W, 0);
        for (int32_t x = int32_t(k.X) + 100; x <= int32_t(k.X + k.W) - 100; x += 300)
            k.circle(x, k.Y + k.H / 2, 3.7);
    });
}

void SornModelShelf::Draw(DrawSurface &pic, int16_t X, int16_t Y, int16_t Style) const
{
    drawArticle(pic, *this, X, Y, Style, Blue, Frame::A, [](const Sketch &k) {
        k.boxBy(k.X, k.Y, k.W, k.H);
        const double yc = k.Y + k.H / 2;
        chainTail(k, ringChain(k, yc, 56, [&](int32_t x) { k.circle(x, yc, 4); }), yc);
    });
}

void SornModelBasket2::Draw(DrawSurface &pic, int16_t X, int16_t Y, int16_t Style) const
{
    drawArticle(pic, *this, X, Y, Style, Blue, Frame::A, [](const Sketch &k) {
        k.boxBy(k.X, k.Y + k.H, k.W, -15);
        // Each ring hangs on a bar down to the bottom; the chain's tail comes after the bottom.
        const double yc = k.Y + k.H - 7.5;
        const int32_t last = ringChain(k, yc, 28, [&](int32_t x) {
            k.circle(x, yc, 4);
            k.boxTo(x - 2, k.Y + k.H - 15, x + 2, k.Y + 8);
        });
        k.boxBy(k.X, k.Y, k.W, 8);
        chainTail(k, last, yc);
    });
}

void SornModelFrame::Draw(DrawSurface &pic, int16_t X, int16_t Y, int16_t Style) const
{
    drawArticle(
        pic, *this, X, Y, Style, widthColor(Width, FrameWidths), Frame::A,
        [this](const Sketch &k) {
            k.lineBy(k.X + k.px, k.Y, 0, k.H);
            k.lineBy(k.X + k.W - k.px, k.Y, 0, k.H);
            k.lineBy(k.X, k.Y + 24, k.W - 2 * k.px, 0);
            k.lineBy(k.X, k.Y + k.H, k.W - 2 * k.px, 0);
            // Groups of drawers 98 mm apart, each group 24 mm above the divider below it.
            const std::vector<int16_t> counts = ArticleExtra::counts(Extra);
            int16_t total = 0;
            for (size_t g = 0; g < counts.size(); ++g) {
                const int32_t n = counts[g];
                total = Conv::toInteger(double(total) + n);
                const double k24 = 24.0 * double(g + 1);
                if (g + 1 < counts.size())
                    k.boxBy(k.X + k.px, k.Y + 98.0 * total + k24 + 24, k.W - 2 * k.px, 0);
                for (int32_t i = 0; i < n; ++i) {
                    const double v = k.Y + k24 + 98.0 * total - 98.0 * i;
                    k.lineBy(k.X, v, 15, 0);
                    k.lineBy(k.X, v + 15, 15, 0);
                    k.lineBy(k.X + k.W, v, -15, 0);
                    k.lineBy(k.X + k.W, v + 15, -15, 0);
                }
            }
        },
        2);
}

void SornModelDrawer::Draw(DrawSurface &pic, int16_t X, int16_t Y, int16_t Style) const
{
    drawArticle(pic, *this, X, Y, Style, widthColor(Width, DrawerWidths), Frame::B, [](const Sketch &k) {
        k.boxBy(k.X, k.Y + k.H, k.W, 3);
        k.lineBy(k.X + 11, k.Y + k.H, 18, -k.H);
        k.lineBy(k.X + k.W - 11, k.Y + k.H, -18, -k.H);
        k.lineBy(k.X + 29, k.Y, k.W - 58, 0);
        for (int32_t x = int32_t(k.X) + 35; x <= int32_t(k.X + k.W) - 35; x += 33)
            k.lineBy(x, k.Y + k.H, 0, -k.H);
        k.lineBy(k.X + k.W - 35, k.Y + k.H, 0, -k.H);
        for (int32_t y = int32_t(k.Y + k.H) - 16; y >= int32_t(k.Y) + 16; y -= 33)
            k.lineBy(k.X + 35, y, k.W - 65, 0);
    });
}

void SornModelLattice::Draw(DrawSurface &pic, int16_t X, int16_t Y, int16_t Style) const
{
    drawArticle(pic, *this, X, Y, Style, widthColor(Width, DrawerWidths), Frame::B,
                [](const Sketch &k) { k.filledBy(k.X, k.Y, k.W, k.H); });
}

void SornModelTopshelf::Draw(DrawSurface &pic, int16_t X, int16_t Y, int16_t Style) const
{
    drawArticle(pic, *this, X, Y, Style, Blue, Frame::A, [](const Sketch &k) { k.filledBy(k.X, k.Y, k.W, k.H); });
}

void SornModelShoeStand::Draw(DrawSurface &pic, int16_t X, int16_t Y, int16_t Style) const
{
    drawArticle(pic, *this, X, Y, Style, widthColor(Width, DrawerWidths), Frame::B, [](const Sketch &k) {
        k.boxBy(k.X, k.Y + k.H, k.W, -3);
        k.lineBy(k.X + 17, k.Y + 8, k.W - 34, 0);
        for (int32_t x = int32_t(k.X) + 17; x <= int32_t(k.X + k.W) - 17; x += 33)
            k.lineBy(x, k.Y, 0, k.H - 3);
        k.lineBy(k.X + k.W - 17, k.Y, 0, k.H - 3);
    });
}

void SornModelClothes::Draw(DrawSurface &pic, int16_t X, int16_t Y, int16_t Style) const
{
    drawArticle(pic, *this, X, Y, Style, Blue, Frame::A, [](const Sketch &k) {
        k.boxBy(k.X, k.Y + k.H, k.W, -25);
        // The garments fill the height under the rail, each in its own colour.
        const int n = k.W >= 900 ? 3 : 2;
        const double stretch = (k.H - 25) / 50;
        for (int i = 1; i <= n; ++i) {
            const double left = k.X + k.W * (i - 1) / n + k.W / (2.0 * n) - 70;
            const int32_t color = ClothesFigure::Colors[size_t(i - 1)];
            for (const auto &segment : ClothesFigure::Segments)
                k.s.Line(left + 4.2 * segment.a1, k.Y + stretch * segment.b1, left + 4.2 * segment.a2,
                         k.Y + stretch * segment.b2, color);
        }
    });
}

void SornModelBasket::Draw(DrawSurface &pic, int16_t X, int16_t Y, int16_t Style) const
{
    drawArticle(pic, *this, X, Y, Style, Blue, Frame::B, [](const Sketch &k) {
        k.lineBy(k.X, k.Y, 5 * k.W / 6, 0);
        k.lineBy(k.X, k.Y, 0, k.H);
        k.boxBy(k.X, k.Y + k.H, k.W, -5);
        k.lineBy(k.X + 5 * k.W / 6, k.Y, k.W / 6, k.H);
        k.lineBy(k.X + k.W / 3, k.Y, 0, k.H);
        k.lineBy(k.X + 2 * k.W / 3, k.Y, 0, k.H);
    });
}

void SornModelMagazineRack::Draw(DrawSurface &pic, int16_t X, int16_t Y, int16_t Style) const
{
    drawArticle(pic, *this, X, Y, Style, Blue, Frame::B, [](const Sketch &k) {
        const double s = signOf(k.W);
        k.lineBy(k.X, k.Y, 0, k.H);
        k.lineBy(k.X, k.Y, k.W - 10 * s, 0);
        k.lineBy(k.X + k.W - 10 * s, k.Y, 10 * s, k.H / 2);
    });
}

void SornModelTieRack::Draw(DrawSurface &pic, int16_t X, int16_t Y, int16_t Style) const
{
    drawArticle(pic, *this, X, Y, Style, Blue, Frame::B, [](const Sketch &k) {
        k.lineBy(k.X, k.Y, 0, k.H);
        k.lineBy(k.X, k.Y, k.W, 0);
        k.lineBy(k.X, k.Y + k.H, k.W, 0);
    });
}

void SornModelHooks::Draw(DrawSurface &pic, int16_t X, int16_t Y, int16_t Style) const
{
    drawArticle(pic, *this, X, Y, Style, Blue, Frame::B, [](const Sketch &k) {
        const double s = signOf(k.W);
        k.lineBy(k.X, k.Y, 0, 2 * k.H / 3);
        k.lineBy(k.X, k.Y, k.W - 10 * s, 0);
        k.lineBy(k.X + k.W - 10 * s, k.Y, 10 * s, k.H / 3);
        k.lineBy(k.X, k.Y + 2 * k.H / 3, k.W, k.H / 3);
    });
}

void SornModelShoeRack::Draw(DrawSurface &pic, int16_t X, int16_t Y, int16_t Style) const
{
    drawArticle(pic, *this, X, Y, Style, Blue, Frame::B, [](const Sketch &k) {
        const double s = signOf(k.W);
        k.lineBy(k.X, k.Y, 0, k.H);
        k.lineBy(k.X, k.Y, k.W, 0);
        k.lineBy(k.X + k.W, k.Y, -19 * s, 16);
        k.lineBy(k.X + k.W - 19 * s, k.Y + 16, 0, 102);
    });
}

void SornModelShoeStandS::Draw(DrawSurface &pic, int16_t X, int16_t Y, int16_t Style) const
{
    drawArticle(pic, *this, X, Y, Style, Blue, Frame::B, [](const Sketch &k) {
        k.boxBy(k.X, k.Y + k.H, k.W, -6);
        k.boxBy(k.X, k.Y + 6, 6, k.H - 12);
        k.boxBy(k.X + k.W - 6, k.Y + 6, 6, k.H - 12);
        k.boxBy(k.X, k.Y, k.W, 6);
    });
}
