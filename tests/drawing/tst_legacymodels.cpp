/*
 * Checks how each older article model draws itself onto a recording surface. It covers the colour
 * picked by style and, for some kinds, by width; the selection frame added for style 1; and the
 * exact lines, boxes and circles of the frame, clothes, shelf and one-sided kinds. A class table
 * gives each model a factory, the frame shape it gets when selected, and a width at which its
 * style 0 colour is its own; model() builds an instance from it with width, height and extra. Page
 * scales a 1000 by 500 pixel surface to millimetres and clears its record before each draw, so
 * every test reads only one Draw's calls. The helpers pick runner marks, dividers or an order-free
 * set out of those calls, and the last test compares each model with the wall's built-in drawing
 * named in its data row.
 */
#include "ClothesFigure.h"
#include "DrawingFixture.h"
#include "SornError.h"
#include "SornModels.h"
#include "TestSupport.h"

#include <QtTest/QtTest>

#include <functional>

using namespace DrawingFixture;
using Kind = RecordingSurface::Kind;

namespace {

const int32_t Blue = rgbColor(0, 0, 255);
const int32_t Red = rgbColor(255, 0, 0);
const int32_t Black = rgbColor(0, 0, 0);
// Olive, Navy and Maroon appear only as colours that certain frame, drawer, lattice and shoe stand
// widths pick in coloursFollowTheWidth; Green is also the class colour of those four in the table.
const int32_t Olive = rgbColor(128, 128, 0);
const int32_t Navy = rgbColor(0, 0, 128);
const int32_t Green = rgbColor(0, 128, 0);
const int32_t Maroon = rgbColor(128, 0, 0);

// One row of the class table; make must hold a callable, since model() calls it without a check.
struct ModelClass
{
    std::function<std::shared_ptr<ArticleModel>()> make;
    char frame;       // 'A' two pixels out all round, 'B' one pixel at the bottom
    int32_t width;    // a width that shows the class's own Style 0 colour
    int32_t color;    // that colour
};

const QMap<QString, ModelClass> &classes()
{
    // Built once on the first call and shared by every test. The widths are chosen so that a style
    // 0 drawing shows the listed colour: for example 450 for the frame and 427 for drawer, lattice
    // and shoe stand give Green.
    static const QMap<QString, ModelClass> all{
        {"SornModel", {[] { return std::make_shared<SornModel>(); }, 'B', 500, Blue}},
        {"SornModelSparring", {[] { return std::make_shared<SornModelSparring>(); }, 'A', 25, Blue}},
        {"SornModelTopTrack", {[] { return std::make_shared<SornModelTopTrack>(); }, 'A', 800, Blue}},
        {"SornModelShelf", {[] { return std::make_shared<SornModelShelf>(); }, 'A', 500, Blue}},
        {"SornModelFrame", {[] { return std::make_shared<SornModelFrame>(); }, 'A', 450, Green}},
        {"SornModelDrawer", {[] { return std::make_shared<SornModelDrawer>(); }, 'B', 427, Green}},
        {"SornModelLattice", {[] { return std::make_shared<SornModelLattice>(); }, 'B', 427, Green}},
        {"SornModelShoeStand", {[] { return std::make_shared<SornModelShoeStand>(); }, 'B', 427, Green}},
        {"SornModelClothes", {[] { return std::make_shared<SornModelClothes>(); }, 'A', 900, Blue}},
        {"SornModelBasket", {[] { return std::make_shared<SornModelBasket>(); }, 'B', 500, Blue}},
        {"SornModelMagazineRack", {[] { return std::make_shared<SornModelMagazineRack>(); }, 'B', 300, Blue}},
        {"SornModelTopshelf", {[] { return std::make_shared<SornModelTopshelf>(); }, 'A', 500, Blue}},
        {"SornModelTieRack", {[] { return std::make_shared<SornModelTieRack>(); }, 'B', 300, Blue}},
        {"SornModelHooks", {[] { return std::make_shared<SornModelHooks>(); }, 'B', 300, Blue}},
        {"SornModelShoeRack", {[] { return std::make_shared<SornModelShoeRack>(); }, 'B', 300, Blue}},
        {"SornModelShoeStandS", {[] { return std::make_shared<SornModelShoeStandS>(); }, 'B', 300, Blue}},
        {"SornModelBasket2", {[] { return std::make_shared<SornModelBasket2>(); }, 'A', 500, Blue}},
        {"SornModelHangStandard", {[] { return std::make_shared<SornModelHangStandard>(); }, 'A', 25, Blue}},
    };
    return all;
}

std::shared_ptr<ArticleModel> model(const QString &name, int32_t w, int32_t h, const QVariant &extra = {})
{
    // QMap::value returns a default ModelClass for an unknown name, and its empty make throws
    // std::bad_function_call, so name must be a key of classes().
    auto m = classes().value(name).make();
    // Width and Height are 16-bit, so w and h are cut to int16_t; every width used here, including
    // -200, fits.
    m->Width = int16_t(w);
    m->Height = int16_t(h);
    // Extra is stored as given: the frame reads groups from a text such as "2+1", and a non-text
    // value makes Draw fail (see extraWithoutATextFails).
    m->Extra = extra;
    return m;
}

bool isGarment(int32_t color)
{
    // True when the colour is one of the garment colours; the clothes model draws its figures in
    // these instead of the style colour.
    return std::find(ClothesFigure::Colors.begin(), ClothesFigure::Colors.end(), color) != ClothesFigure::Colors.end();
}

// A surface in millimetres with y up, 0 to 4000 across 1000 pixels and 0 to 1000 up 500 pixels:
// a pixel is 4 mm wide and 2 mm high.
struct Page
{
    RecordingSurface surface{1000, 500};
    Page() { surface.Scale(0, 1000, 4000, 0); }

    const std::vector<RecordingSurface::Call> &draw(const ArticleModel &m, int16_t x, int16_t y, int16_t style)
    {
        // Clearing first makes the returned list hold only this Draw's calls. The reference stays
        // bound to the surface's list, so a later draw on the same Page replaces what an earlier
        // caller holds.
        surface.clearCalls();
        m.Draw(surface, x, y, style);
        return surface.calls();
    }
};

// The y values of the runner marks on the left upright (lines from X 15 mm to the right).
QList<double> leftMarks(const std::vector<RecordingSurface::Call> &calls, double x)
{
    QList<double> ys;
    // Only lines that start exactly at x and end exactly 15 mm to the right count, so uprights and
    // rails, which start or end elsewhere, are left out; both lines of each mark are collected.
    for (const auto &c : calls)
        if (c.kind == Kind::Line && c.x1 == x && c.x2 == x + 15)
            ys << c.y1;
    // Sorted so the order in which the model draws its marks does not matter.
    std::sort(ys.begin(), ys.end());
    return ys;
}

QList<double> dividers(const std::vector<RecordingSurface::Call> &calls)
{
    // A divider is drawn as a box of no height, so y1 == y2 picks it out from other boxes; the ys
    // keep drawing order and are not sorted.
    QList<double> ys;
    for (const auto &c : calls)
        if (c.kind == Kind::Box && c.y1 == c.y2)
            ys << c.y1;
    return ys;
}

// Calls as texts with every box given by its lower-left and upper-right corner, sorted.
QStringList asSet(const std::vector<RecordingSurface::Call> &calls)
{
    QStringList texts;
    for (auto c : calls) {
        // Corners are put in lower-left, upper-right order because a box given by either pair of
        // opposite corners is the same box; lines keep their direction.
        if (c.kind == Kind::Box || c.kind == Kind::FilledBox) {
            const double x1 = std::min(c.x1, c.x2), x2 = std::max(c.x1, c.x2);
            const double y1 = std::min(c.y1, c.y2), y2 = std::max(c.y1, c.y2);
            c.x1 = x1, c.x2 = x2, c.y1 = y1, c.y2 = y2;
        }
        texts << describe(c);
    }
    // Sorting makes the comparison ignore draw order while duplicates still count.
    texts.sort();
    return texts;
}

} // namespace

// The drawings of the older article model: colours by style and width, selection frames, and
// the shapes of the frame, clothes, shelf and the kinds that point one way.
class LegacyModelsTest : public QObject
{
    Q_OBJECT

private slots:
    // Each test starts from a reset home, and cleanup clears the catalogue lists and the project
    // so state from one row cannot reach the next.
    void init() { TestSupport::resetHome(); }
    void cleanup()
    {
        CatalogueLists::reset();
        gProject().reset();
    }

    void stylesColoursAndFrames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("style");
        // One row per class for each of styles 0, 1 and 2: 18 classes give 54 rows.
        for (auto it = classes().begin(); it != classes().end(); ++it)
            for (const int style : {0, 1, 2})
                QTest::addRow("%s style %d", qPrintable(it.key()), style) << it.key() << style;
    }
    void stylesColoursAndFrames()
    {
        QFETCH(QString, name);
        QFETCH(int, style);
        const ModelClass &kind = classes()[name];
        // The table width makes style 0 show kind.color; the extra "2+1" is given to every class
        // so the frame has groups to draw.
        const auto m = model(name, kind.width, 400, QStringLiteral("2+1"));
        Page page;
        // A style 0 draw is the reference: other styles must repeat these calls in the same order,
        // only recoloured.
        const QStringList plain = describe(page.draw(*m, 100, 200, 0));
        QVERIFY(!plain.isEmpty());

        // A draw width of 3 set beforehand must not show in the drawing, and Draw must leave the
        // width at 1 afterwards.
        page.surface.setDrawWidth(3);
        const std::vector<RecordingSurface::Call> calls = page.draw(*m, 100, 200, int16_t(style));
        QCOMPARE(page.surface.DrawWidth(), 1);
        // Style 0 keeps the class colour, style 1 draws red and adds a frame, and style 2 draws
        // black.
        const int32_t expected = style == 0 ? kind.color : style == 1 ? Red : Black;
        const size_t own = plain.size();
        // Style 1 adds exactly one call, the selection frame, after the model's own calls.
        QCOMPARE(calls.size(), own + (style == 1 ? 1 : 0));
        QCOMPARE(QStringList(describe(calls).mid(0, qsizetype(own))), plain);
        int garmentLines = 0;
        for (size_t i = 0; i < own; ++i) {
            // The clothes model's first call is its box and takes the style colour; later calls in
            // garment colours are counted, not checked against the style.
            if (name == QLatin1String("SornModelClothes") && i > 0 && isGarment(calls[i].color)) {
                ++garmentLines;
                continue;
            }
            QCOMPARE(calls[i].color, expected);
            // The frame model draws two pixels wide, every other class one pixel.
            QCOMPARE(calls[i].state.drawWidth, name == QLatin1String("SornModelFrame") ? 2 : 1);
        }
        if (name == QLatin1String("SornModelClothes"))
            QCOMPARE(garmentLines, 3 * 52);
        if (style != 1)
            return;

        // The frame: 4 mm is two pixels across, 4 mm two pixels down (2 mm one pixel).
        const auto &frame = calls.back();
        QCOMPARE(frame.color, Red);
        QCOMPARE(frame.state.drawWidth, 1);
        const double w = kind.width;
        // For SornModel, with width 500 and frame 'B', this gives "B 92 198 608 604": 8 mm out
        // left of 100 and right of 600, 2 mm below Y 200, and 4 mm above the top at 600.
        const QString box = kind.frame == 'A' ? QStringLiteral("B 92 196 %1 604").arg(num(92 + w + 16))
                                              : QStringLiteral("B 92 198 %1 604").arg(num(92 + w + 16));
        QCOMPARE(describe(frame), box);
    }

    void coloursFollowTheWidth_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("style");
        QTest::addColumn<int>("color");
        // Frames take a colour from their width and are black otherwise; style 1's red wins over
        // it, and a width that colours a drawer does not colour a frame, nor the reverse.
        QTest::newRow("frame 250") << "SornModelFrame" << 250 << 0 << Olive;
        QTest::newRow("frame 350") << "SornModelFrame" << 350 << 0 << Navy;
        QTest::newRow("frame 550") << "SornModelFrame" << 550 << 0 << Maroon;
        QTest::newRow("frame 300") << "SornModelFrame" << 300 << 0 << Black;
        QTest::newRow("frame 300 selected") << "SornModelFrame" << 300 << 1 << Red;
        QTest::newRow("frame 227: a drawer's width") << "SornModelFrame" << 227 << 0 << Black;
        QTest::newRow("drawer 227") << "SornModelDrawer" << 227 << 0 << Olive;
        QTest::newRow("drawer 250: a frame's width") << "SornModelDrawer" << 250 << 0 << Black;
        QTest::newRow("lattice 327") << "SornModelLattice" << 327 << 0 << Navy;
        QTest::newRow("shoe stand 527") << "SornModelShoeStand" << 527 << 0 << Maroon;
        // 527 gives Maroon but 528 gives black, so one millimetre more loses the colour.
        QTest::newRow("shoe stand 528") << "SornModelShoeStand" << 528 << 0 << Black;
        // The top shelf keeps its own blue even at a drawer's width.
        QTest::newRow("top shelf 227 stays blue") << "SornModelTopshelf" << 227 << 0 << Blue;
    }
    void coloursFollowTheWidth()
    {
        QFETCH(QString, name);
        QFETCH(int, width);
        QFETCH(int, style);
        QFETCH(int, color);
        Page page;
        const auto &calls = page.draw(*model(name, width, 300), 0, 0, int16_t(style));
        QVERIFY(!calls.empty());
        // Only the first call is checked, as the colour chosen for the drawing.
        QCOMPARE(calls.front().color, color);
    }

    void drawerFrameGroups_data()
    {
        QTest::addColumn<QString>("extra");
        QTest::addColumn<QList<double>>("marks");    // lower marks, Y + ...
        QTest::addColumn<QList<double>>("dividers"); // Y + ...

        // In these rows the marks lie 98 mm apart, the first 98 mm above the lower rail at Y + 24,
        // and each divider sits 24 mm above the last mark of its group. "3+2" gives marks at 122,
        // 220 and 318, a divider at 342, then marks at 440 and 538; the last group has no divider
        // after it.
        QTest::newRow("3+2") << "3+2" << QList<double>{122, 220, 318, 440, 538} << QList<double>{342};
        QTest::newRow("empty: uprights and rails only") << "" << QList<double>{} << QList<double>{};
        QTest::newRow("3+: a divider and an empty group") << "3+" << QList<double>{122, 220, 318} << QList<double>{342};
        // 2.5 and 1.5 both round to 2: truncation would give a group of one.
        QTest::newRow("counts round half to even") << "2.5+1.5" << QList<double>{122, 220, 342, 440}
                                                    << QList<double>{244};
        // A piece that is not a number counts as an empty group, so the divider comes 24 mm above
        // the rail, at 48, and the one mark at 146.
        QTest::newRow("a piece without a number") << "x+1" << QList<double>{146} << QList<double>{48};
    }
    void drawerFrameGroups()
    {
        QFETCH(QString, extra);
        QFETCH(QList<double>, marks);
        QFETCH(QList<double>, dividers);
        Page page;
        const int16_t x = 100;
        const int16_t y = 200;
        const auto &calls = page.draw(*model(QStringLiteral("SornModelFrame"), 450, 700, extra), x, y, 0);

        // Uprights one pixel (4 mm) inside the box, rails from X to W less two pixels.
        const QStringList drawn = describe(calls);
        // With X 100 and W 450 the uprights stand at 104 and 546 and the rails end at 542; the
        // uprights and the upper rail reach Y + 700, which is 900.
        QCOMPARE(drawn.mid(0, 4), (QStringList{"L 104 200 104 900", "L 546 200 546 900", "L 100 224 542 224",
                                               "L 100 900 542 900"}));
        QList<double> expectedMarks;
        // Each mark is two lines on the left upright, one at its height and one 15 mm above.
        for (const double m : marks)
            expectedMarks << y + m << y + m + 15;
        std::sort(expectedMarks.begin(), expectedMarks.end());
        QCOMPARE(leftMarks(calls, x), expectedMarks);
        QList<double> expectedDividers;
        for (const double d : dividers)
            expectedDividers << y + d;
        QCOMPARE(::dividers(calls), expectedDividers);
        for (const auto &c : calls)
            if (c.kind == Kind::Box)
                QCOMPARE(describe(c).section(u' ', 1, 1), QStringLiteral("104"));
        // Four calls for the uprights and rails, one box per divider, and four lines per mark, two
        // of which leftMarks finds on the left.
        QCOMPARE(int(calls.size()), 4 + int(dividers.size()) + 4 * int(marks.size()));
    }

    void clothesHangTwoOrThreeGarmentsInTheBox_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("garments");
        // At 899 mm the box takes two garments; from 900 mm it takes three.
        QTest::newRow("899") << 899 << 2;
        QTest::newRow("900") << 900 << 3;
    }
    void clothesHangTwoOrThreeGarmentsInTheBox()
    {
        QFETCH(int, width);
        QFETCH(int, garments);
        Page page;
        const auto &calls = page.draw(*model(QStringLiteral("SornModelClothes"), width, 1025), 100, 200, 0);
        // The box is drawn from the top, Y + H = 1225, down to the rail at 1200.
        QCOMPARE(describe(calls.front()), QStringLiteral("B 100 1225 %1 1200").arg(100 + width));
        for (int i = 0; i < 3; ++i) {
            double left = 1e9, right = -1e9, bottom = 1e9, top = -1e9;
            int lines = 0;
            for (const auto &c : calls) {
                // Garment i is drawn only in the i-th garment colour, so the bounding box of those
                // lines is that garment's outline.
                if (c.kind != Kind::Line || c.color != ClothesFigure::Colors[size_t(i)])
                    continue;
                left = std::min({left, c.x1, c.x2});
                right = std::max({right, c.x1, c.x2});
                bottom = std::min({bottom, c.y1, c.y2});
                top = std::max({top, c.y1, c.y2});
                ++lines;
            }
            if (i >= garments) {
                QCOMPARE(lines, 0);
                continue;
            }
            QCOMPARE(lines, 52);
            // The figure is 210 mm wide from 70 mm left of its slot's centre, from Y to the rail.
            const double centre = 100 + double(width) * i / garments + double(width) / (2 * garments);
            QCOMPARE(left, centre - 70);
            QCOMPARE(right, centre + 140);
            QCOMPARE(bottom, 200.0);
            QCOMPARE(top, 1200.0);
        }
    }

    void shelfRings_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<QStringList>("expected"); // after the box
        // The box always comes first. In these rows, rings of radius 4 sit on the middle line Y +
        // 10, the first 7 mm in and the rest 56 mm apart, each joined to the one before by a line
        // between their edges, with a last line from the last ring's edge to X + W.
        QTest::newRow("13 mm: no ring, a tail from X - 45")
            << 13 << QStringList{"L 55 210 113 210"};
        QTest::newRow("14 mm: one ring") << 14 << QStringList{"C 107 210 4", "L 111 210 114 210"};
        QTest::newRow("130 mm: three rings joined") << 130
            << QStringList{"C 107 210 4", "C 163 210 4", "L 111 210 159 210", "C 219 210 4", "L 167 210 215 210",
                           "L 223 210 230 210"};
    }
    void shelfRings()
    {
        QFETCH(int, width);
        QFETCH(QStringList, expected);
        Page page;
        const QStringList drawn = describe(page.draw(*model(QStringLiteral("SornModelShelf"), width, 20), 100, 200, 0));
        QCOMPARE(drawn.front(), QStringLiteral("B 100 200 %1 220").arg(100 + width));
        QCOMPARE(drawn.mid(1), expected);
    }

    void theSignOfTheWidthTurnsLipTipAndStop_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("width");
        QTest::addColumn<QStringList>("expected");
        // A negative width mirrors every point about X, so the base runs left and the lip, tip or
        // stop turns the other way; width 0 still draws every line, some of zero length.
        QTest::newRow("magazine rack +") << "SornModelMagazineRack" << 200
            << QStringList{"L 100 200 100 320", "L 100 200 290 200", "L 290 200 300 260"};
        QTest::newRow("magazine rack -") << "SornModelMagazineRack" << -200
            << QStringList{"L 100 200 100 320", "L 100 200 -90 200", "L -90 200 -100 260"};
        QTest::newRow("magazine rack 0") << "SornModelMagazineRack" << 0
            << QStringList{"L 100 200 100 320", "L 100 200 100 200", "L 100 200 100 260"};
        QTest::newRow("hooks +") << "SornModelHooks" << 200
            << QStringList{"L 100 200 100 280", "L 100 200 290 200", "L 290 200 300 240", "L 100 280 300 320"};
        QTest::newRow("hooks -") << "SornModelHooks" << -200
            << QStringList{"L 100 200 100 280", "L 100 200 -90 200", "L -90 200 -100 240", "L 100 280 -100 320"};
        QTest::newRow("shoe rack +") << "SornModelShoeRack" << 200
            << QStringList{"L 100 200 100 320", "L 100 200 300 200", "L 300 200 281 216", "L 281 216 281 318"};
        QTest::newRow("shoe rack -") << "SornModelShoeRack" << -200
            << QStringList{"L 100 200 100 320", "L 100 200 -100 200", "L -100 200 -81 216", "L -81 216 -81 318"};
        QTest::newRow("shoe rack 0") << "SornModelShoeRack" << 0
            << QStringList{"L 100 200 100 320", "L 100 200 100 200", "L 100 200 100 216", "L 100 216 100 318"};
    }
    void theSignOfTheWidthTurnsLipTipAndStop()
    {
        QFETCH(QString, name);
        QFETCH(int, width);
        QFETCH(QStringList, expected);
        Page page;
        QCOMPARE(describe(page.draw(*model(name, width, 120), 100, 200, 0)), expected);
    }

    void loopsNearTheSixteenBitLimitEnd()
    {
        // A 16-bit position would wrap past 32767 (or below -32768) and never end the loop.
        Page page;
        // 32200 + 567 ends the track exactly at 32767, the largest int16_t value; the draw must
        // return with two circles. The track is read before the next draw, since both refer to the
        // same surface list.
        const auto &track = page.draw(*model(QStringLiteral("SornModelTopTrack"), 567, 30), 32200, 0, 0);
        QCOMPARE(int(std::count_if(track.begin(), track.end(), [](const auto &c) { return c.kind == Kind::Circle; })), 2);
        // Starting at -32768, the smallest int16_t value, the hang standard must still end, after
        // five calls.
        const auto &standard = page.draw(*model(QStringLiteral("SornModelHangStandard"), 25, 40), 0, -32768, 0);
        QCOMPARE(int(standard.size()), 1 + 2 * 2);
    }

    void extraWithoutATextFails()
    {
        Page page;
        // A QPointF extra is not text, so drawing the frame raises TypeMismatch, which the error
        // helper catches.
        const auto frame = model(QStringLiteral("SornModelFrame"), 450, 700, QVariant::fromValue(QPointF(1, 2)));
        QCOMPARE(TestSupport::errorOf([&] { page.draw(*frame, 0, 0, 0); }), ErrNo::TypeMismatch);
    }

    void sameShapesAsTheBuiltInDrawings_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("drawing");
        QTest::addColumn<QString>("compare"); // "order", "set", or "drawer" (all but the top)
        // "order" compares call for call, "set" ignores both draw order and box corner order, and
        // "drawer" lets only the first call differ.
        QTest::newRow("top track / 0") << "SornModelTopTrack" << 0 << "order";
        QTest::newRow("sparring / 1") << "SornModelSparring" << 1 << "order";
        QTest::newRow("hang standard / 1") << "SornModelHangStandard" << 1 << "order";
        QTest::newRow("box / 7") << "SornModel" << 7 << "order";
        QTest::newRow("lattice / 9") << "SornModelLattice" << 9 << "order";
        QTest::newRow("top shelf / 9") << "SornModelTopshelf" << 9 << "order";
        QTest::newRow("shoe stand / 10") << "SornModelShoeStand" << 10 << "order";
        QTest::newRow("basket / 20") << "SornModelBasket2" << 20 << "order";
        QTest::newRow("shoe rack / 22") << "SornModelShoeRack" << 22 << "order";
        QTest::newRow("tie rack / 16") << "SornModelTieRack" << 16 << "set";
        QTest::newRow("shoe stand S / 21") << "SornModelShoeStandS" << 21 << "set";
        QTest::newRow("drawer / 6") << "SornModelDrawer" << 6 << "drawer";
    }
    void sameShapesAsTheBuiltInDrawings()
    {
        QFETCH(QString, name);
        QFETCH(int, drawing);
        QFETCH(QString, compare);
        // Two boxes, the second with a position and size that are not multiples of 100, so a match
        // is not tied to round numbers.
        const std::array<std::array<int16_t, 4>, 2> boxes{{{100, 200, 700, 400}, {37, 11, 613, 167}}};
        for (const auto &[x, y, w, h] : boxes) {
            Wall wall;
            // The wall's surface is cleared so that own holds only the model's calls.
            wall.surface.clearCalls();
            model(name, w, h)->Draw(wall.surface, x, y, 0);
            // own is a copy, so it keeps the model's calls whatever the wall's drawing later
            // records on the same surface.
            const std::vector<RecordingSurface::Call> own = wall.surface.calls();
            // The built-in drawing with the row's number gets the same box.
            wall.add(item(drawing, x, y, w, h));
            const std::vector<RecordingSurface::Call> builtIn = wall.draw();
            if (compare == QLatin1String("order")) {
                QCOMPARE(describe(own), describe(builtIn));
            } else if (compare == QLatin1String("set")) {
                QCOMPARE(asSet(own), asSet(builtIn));
            } else {
                // The drawer's top is a 3 mm box above the box in place of a line along its top.
                QCOMPARE(describe(own.front()), QStringLiteral("B %1 %2 %3 %4").arg(x).arg(y + h).arg(x + w).arg(y + h + 3));
                QCOMPARE(describe(builtIn.front()), QStringLiteral("L %1 %2 %3 %2").arg(x).arg(y + h).arg(x + w));
                // After that first call, the drawer and the built-in drawing match call for call.
                QCOMPARE(describe(own).mid(1), describe(builtIn).mid(1));
            }
        }
    }
};

SORN_TEST_MAIN(LegacyModelsTest)
#include "tst_legacymodels.moc"
