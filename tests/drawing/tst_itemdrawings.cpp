/*
 * Tests how an item is drawn on the recording surface: the built-in shapes chosen by its drawing
 * id, the hanging clothes of drawings 50 to 52, and the catalogue meshes its mesh id points to.
 * Each test builds a Wall, adds hand-made items, and for mesh tests first registers mesh records
 * through mesh(), place() and primitive(). It then draws once and checks the recorded calls,
 * either as short texts or by colour extents and counts. init resets the home state before each
 * test, and cleanup calls ProgramState::reset after it.
 */
#include "DrawingFixture.h"
#include "ProgramState.h"
#include "TestSupport.h"

#include <QtTest/QtTest>

using namespace DrawingFixture;
using Kind = RecordingSurface::Kind;

namespace {

// The garment colours let spanOf pick out each garment's lines, since every garment is drawn in
// its own colour.
const int32_t Teal = rgbColor(0, 128, 128);
const int32_t Maroon = rgbColor(128, 0, 0);
const int32_t Purple = rgbColor(128, 0, 128);
// Grey is the rail colour expected for an item drawn from the model preview.
const int32_t Grey = rgbColor(200, 200, 200);
// Blue is put into an item's gColor to check which calls take the item's colour and which keep
// their own.
const int32_t Blue = cItem::SelectedColor;

// The extent and line count of the lines in one colour, gathered by spanOf.
struct Span
{
    // The bounds start inverted, so the first line that counts sets all four of them; a span with
    // no lines keeps these values.
    double left = 1e9, right = -1e9, bottom = 1e9, top = -1e9;
    int lines = 0;
};

// The extent of the lines drawn in one colour.
Span spanOf(const std::vector<RecordingSurface::Call> &calls, int32_t color)
{
    Span span;
    // Only Line calls count, so boxes and circles in the same colour leave the span unchanged.
    for (const auto &c : calls) {
        if (c.kind != Kind::Line || c.color != color)
            continue;
        span.left = std::min({span.left, c.x1, c.x2});
        span.right = std::max({span.right, c.x1, c.x2});
        span.bottom = std::min({span.bottom, c.y1, c.y2});
        span.top = std::max({span.top, c.y1, c.y2});
        ++span.lines;
    }
    return span;
}

// Counts recorded calls of one kind; builtInDrawings uses it to check the exact number of circles.
int countOf(const std::vector<RecordingSurface::Call> &calls, Kind kind)
{
    return int(std::count_if(calls.begin(), calls.end(), [&](const auto &c) { return c.kind == kind; }));
}

// Mesh records made by hand.
std::shared_ptr<CDBMesh> mesh(int32_t id)
{
    // Registering under its own id in gDBMeshes is what lets an item whose gMeshId equals that id
    // find this mesh.
    auto m = std::make_shared<CDBMesh>();
    m->gId = id;
    gDBMeshes().setItems(id, m);
    return m;
}

// Adds a placement of mesh placedMesh to parent, with one transform per (type, x, y) row, kept in
// the given order; by default it has no transforms.
std::shared_ptr<CDBMeshMeshes> place(CDBMesh &parent, int32_t placedMesh,
                                     std::initializer_list<std::tuple<int32_t, float, float>> transforms = {})
{
    auto p = std::make_shared<CDBMeshMeshes>();
    p->gParentMeshId = parent.gId;
    p->gMeshId = placedMesh;
    for (const auto &[type, x, y] : transforms) {
        auto t = std::make_shared<CDBMTrans>();
        t->gTypeId = type;
        t->gV = AxisVector(x, y, 0);
        p->gTransforms.push_back(t);
    }
    parent.gMeshes.push_back(p);
    return p;
}

// A primitive with vertices given as (absolute x, y, relative x, y).
void primitive(CDBMesh &m, int32_t type, std::initializer_list<std::array<float, 4>> vertices)
{
    // The tests use type 1 as a line, 2 as a circle and 3 as a box; the vertices are kept in the
    // given order.
    auto p = std::make_shared<CDBPrim>();
    p->gTypeId = type;
    p->gMeshId = m.gId;
    for (const auto &v : vertices) {
        auto vertex = std::make_shared<CDBPV>();
        vertex->gVA = AxisVector(v[0], v[1], 0);
        vertex->gVR = AxisVector(v[2], v[3], 0);
        p->gVertices.push_back(vertex);
    }
    m.gPrimitives.push_back(p);
}

using Transforms = QList<QList<float>>; // (type, x, y) rows

} // namespace

// Needed so that QTest::addColumn<Transforms> and QFETCH can carry the transform rows of the _data
// slots.
Q_DECLARE_METATYPE(Transforms)

// The built-in drawings, the hanging clothes and the catalogue meshes an item is drawn with.
class ItemDrawingsTest : public QObject
{
    Q_OBJECT

private slots:
    void init() { TestSupport::resetHome(); }
    void cleanup() { ProgramState::reset(); }

    // Each _data slot supplies the rows for the test slot of the same name, which runs once per
    // row.
    void builtInDrawings_data();
    void builtInDrawings();
    void drawingsWithoutShapes();
    void sevenEqualsTwelveAndNineIsOneFilledBox();
    void everyDrawingUsesThinLinesAndFourSetsSolid();
    void clothesCountFollowsTheWidth_data();
    void clothesCountFollowsTheWidth();
    void garmentsSpanTheirSlots();
    void garmentLengths_data();
    void garmentLengths();
    void garmentsKeepTheirColoursInThePreview();
    void meshWithoutPlacementsDrawsNothing();
    void meshRepeats_data();
    void meshRepeats();
    void meshRepeatThatNeverAdvancesIsDrawnOnce_data();
    void meshRepeatThatNeverAdvancesIsDrawnOnce();
    void meshRepeatStopsAfterTenThousandCopies();
    void meshTransformsApplyInOrder();
    void meshBoxesKeepTheirColours();
    void meshCircleRadiusIsTheXDistance();
    void meshSkipsWhatItCannotDraw();
    void unknownMeshFallsBackToTheBuiltInDrawing();
};

// Each row gives a drawing id, the item's x, width and height, texts that must be recorded, texts
// that must not be, and the exact number of circles.
void ItemDrawingsTest::builtInDrawings_data()
{
    QTest::addColumn<int>("drawing");
    QTest::addColumn<float>("x");
    QTest::addColumn<float>("w");
    QTest::addColumn<float>("h");
    QTest::addColumn<QStringList>("present");
    QTest::addColumn<QStringList>("absent");
    QTest::addColumn<int>("circles");

    QTest::newRow("top track 150 wide has no hole") << 0 << 0.f << 150.f << 40.f
        << QStringList{"B 0 0 150 40", "L 0 11.5 150 11.5"} << QStringList{} << 0;
    // Holes start 100 from the item's left and repeat every 300: a 200 wide track has one at 100,
    // and an 800 wide track has them at 100, 400 and 700.
    QTest::newRow("top track 200 wide has one hole") << 0 << 0.f << 200.f << 40.f
        << QStringList{"C 100 20 3.7"} << QStringList{} << 1;
    QTest::newRow("top track 800 wide has three holes") << 0 << 0.f << 800.f << 40.f
        << QStringList{"C 100 20 3.7", "C 400 20 3.7", "C 700 20 3.7"} << QStringList{} << 3;
    // The slot lines at 7.45 and 17.95 run from 96 down to 76, that is from 4 to 24 below the 100
    // top; another line runs from 0 down to -20, below the item.
    QTest::newRow("hang standard slots start 4 below the top") << 1 << 0.f << 25.f << 100.f
        << QStringList{"L 7.45 96 7.45 76", "L 17.95 96 17.95 76", "L 7.45 0 7.45 -20"} << QStringList{} << 0;
    // Holes of radius 4 sit at 7 and 63, and the dashes run from one hole's edge to the next: 11
    // to 59, then 67 to the 100 edge.
    QTest::newRow("shelf 100 wide: holes at 7 and 63, last dash to the edge") << 3 << 0.f << 100.f << 20.f
        << QStringList{"C 7 10 4", "L 11 10 59 10", "C 63 10 4", "L 67 10 100 10"} << QStringList{} << 2;
    QTest::newRow("drawing 4 draws a pair's second line above the top") << 4 << 0.f << 100.f << 90.f
        << QStringList{"L 0 0 0 90", "L 50 0 50 90", "L 50 86 100 86", "L 50 96 100 96"} << QStringList{} << 0;
    QTest::newRow("drawing 5 mirrors it in the left half") << 5 << 0.f << 100.f << 90.f
        << QStringList{"L 50 0 50 90", "L 100 0 100 90", "L 0 86 50 86", "L 0 96 50 96"} << QStringList{} << 0;
    QTest::newRow("drawer 120 wide: wires at 35, 68 and 85") << 6 << 0.f << 120.f << 100.f
        << QStringList{"L 35 100 35 0", "L 68 100 68 0", "L 85 100 85 0", "L 11 100 29 0", "L 35 84 90 84",
                       "L 35 51 90 51", "L 35 18 90 18"}
        << QStringList{"L 101 100 101 0"} << 0;
    QTest::newRow("basket ring at X + 7 has no link on its left") << 20 << 0.f << 100.f << 100.f
        << QStringList{"C 7 92.5 4", "B 5 85 9 8", "L 11 92.5 31 92.5", "C 91 92.5 4", "B 0 0 100 8",
                       "L 95 92.5 100 92.5"}
        << QStringList{"L -17 92.5 3 92.5"} << 4;
    QTest::newRow("top track follows the item's x") << 0 << 1000.f << 800.f << 40.f
        << QStringList{"C 1100 20 3.7", "C 1700 20 3.7"} << QStringList{} << 3;
    // Whole millimetres are taken halves to even: R(50.5) = 50, R(51.5) = 52, R(100.5) = 100,
    // R(101.5) = 102.
    QTest::newRow("drawing 4, 101 wide: a half of 50.5 gives 50") << 4 << 0.f << 101.f << 90.f
        << QStringList{"L 50 0 50 90", "L 50 86 100 86", "L 50 96 100 96"} << QStringList{"L 51 0 51 90"} << 0;
    QTest::newRow("drawing 4, 103 wide: a half of 51.5 gives 52") << 4 << 0.f << 103.f << 90.f
        << QStringList{"L 52 0 52 90", "L 52 86 104 86"} << QStringList{"L 51 0 51 90"} << 0;
    // 0.5 + 100 = 100.5 is taken to the even 100, so no hole is drawn at 101.
    QTest::newRow("top track at x 0.5: its hole at 100") << 0 << 0.5f << 200.f << 40.f
        << QStringList{"C 100 20 3.7"} << QStringList{"C 101 20 3.7"} << 1;
    // 1.5 + 100 = 101.5 is taken to the even 102.
    QTest::newRow("top track at x 1.5: its hole at 102") << 0 << 1.5f << 200.f << 40.f
        << QStringList{"C 102 20 3.7"} << QStringList{"C 101 20 3.7"} << 1;
    QTest::newRow("shoe stand S is a frame of 6 mm members") << 21 << 0.f << 300.f << 200.f
        << QStringList{"B 0 0 300 6", "B 0 200 300 194", "B 0 6 6 194", "B 300 6 294 194"} << QStringList{} << 0;
}

void ItemDrawingsTest::builtInDrawings()
{
    QFETCH(int, drawing);
    QFETCH(float, x);
    QFETCH(float, w);
    QFETCH(float, h);
    QFETCH(QStringList, present);
    QFETCH(QStringList, absent);
    QFETCH(int, circles);

    // The default Wall is 3000 × 2400, and the item stands at y 0.
    Wall wall;
    wall.add(item(drawing, x, 0, w, h));
    const auto &calls = wall.draw();
    const QStringList drawn = describe(calls);
    for (const QString &shape : present)
        QVERIFY2(drawn.contains(shape), qPrintable(shape + QStringLiteral(" missing from ") + drawn.join(u'|')));
    for (const QString &shape : absent)
        QVERIFY2(!drawn.contains(shape), qPrintable(shape));
    QCOMPARE(countOf(calls, Kind::Circle), circles);
    // The item's gColor is left as item() made it, so every recorded call is expected in
    // cItem::NormalColor.
    for (const auto &call : calls)
        QCOMPARE(call.color, cItem::NormalColor);
}

void ItemDrawingsTest::drawingsWithoutShapes()
{
    // Ids 13, 53, 100, the negative ids and 24 to 49 are all expected to record nothing at all.
    QList<int> ids{13, -1, -7, 53, 100};
    for (int id = 24; id <= 49; ++id)
        ids << id;
    for (const int id : ids) {
        // A fresh Wall for each id means the record holds only that id's calls.
        Wall wall;
        wall.add(item(id, 0, 0, 500, 500));
        QVERIFY2(wall.draw().empty(), qPrintable(QString::number(id)));
    }
}

// Drawings 7 and 12 record the same outline from (x, y) to (x + w, y + h): 10 + 300 = 310 and 20 +
// 400 = 420. Drawing 9 fills that same rectangle.
void ItemDrawingsTest::sevenEqualsTwelveAndNineIsOneFilledBox()
{
    Wall wall;
    wall.add(item(7, 10, 20, 300, 400));
    const QStringList seven = wall.drawn();
    // Changing the drawing id on the item already in the view is enough, because draw clears the
    // record before each drawing.
    wall.view().gItems.front()->gDrawingId = 12;
    QCOMPARE(wall.drawn(), seven);
    QCOMPARE(seven, QStringList{"B 10 20 310 420"});
    wall.view().gItems.front()->gDrawingId = 9;
    QCOMPARE(wall.drawn(), QStringList{"F 10 20 310 420"});
}

void ItemDrawingsTest::everyDrawingUsesThinLinesAndFourSetsSolid()
{
    QList<int> ids;
    for (int id = 0; id <= 23; ++id)
        ids << id;
    ids << 50 << 51 << 52;
    for (const int id : ids) {
        Wall wall;
        // A width of 3 and a dotted style are set before drawing, so the test shows whether each
        // drawing sets its own state.
        wall.surface.setDrawWidth(3);
        wall.surface.setDrawStyle(DrawSurface::LineStyle::Dot);
        wall.add(item(id, 100, 1500, 950, 400));
        const auto &calls = wall.draw();
        // Drawing 13 is let off because it records nothing, as drawingsWithoutShapes expects.
        QVERIFY(id == 13 || !calls.empty());
        for (const auto &call : calls) {
            // Every call is expected at width 1 with a transparent fill; the dotted style is
            // expected to stay for every drawing except 4, which draws solid.
            QCOMPARE(call.state.drawWidth, 1);
            QCOMPARE(call.state.drawStyle, id == 4 ? DrawSurface::LineStyle::Solid : DrawSurface::LineStyle::Dot);
            QCOMPARE(call.state.fillStyle, DrawSurface::FillStyle::Transparent);
        }
    }
}

void ItemDrawingsTest::clothesCountFollowsTheWidth_data()
{
    QTest::addColumn<float>("width");
    QTest::addColumn<int>("garments");
    // The third garment appears from 900 wide on: 899 gives two garments and 900 gives three; 1800
    // still gives three.
    QTest::newRow("899 mm: two") << 899.f << 2;
    QTest::newRow("900 mm: three") << 900.f << 3;
    QTest::newRow("1800 mm: three") << 1800.f << 3;
    QTest::newRow("300 mm: two") << 300.f << 2;
}

void ItemDrawingsTest::clothesCountFollowsTheWidth()
{
    QFETCH(float, width);
    QFETCH(int, garments);
    Wall wall;
    wall.add(item(50, 0, 2000, width, 40));
    const auto &calls = wall.draw();
    // Each garment is 52 line segments in its own colour, and the purple one appears only when
    // there are three garments.
    QCOMPARE(spanOf(calls, Teal).lines, 52);
    QCOMPARE(spanOf(calls, Maroon).lines, 52);
    QCOMPARE(spanOf(calls, Purple).lines, garments == 3 ? 52 : 0);
    // The rail: a 25 mm band at the top of the item, in the item's colour.
    QCOMPARE(describe(calls.front()), QStringLiteral("B 0 2040 %1 2015").arg(num(width)));
}

void ItemDrawingsTest::garmentsSpanTheirSlots()
{
    Wall wall;
    wall.add(item(50, 0, 2000, 800, 40));
    const auto &calls = wall.draw();
    const Span first = spanOf(calls, Teal);
    const Span second = spanOf(calls, Maroon);
    // With an 800 wide item, the teal garment spans 130 to 340 and the maroon one spans 530 to
    // 740, 400 apart.
    QCOMPARE(first.left, 130.0);
    QCOMPARE(first.right, 340.0);
    QCOMPARE(second.left, 530.0);
    QCOMPARE(second.right, 740.0);
    // The last segment has no length: a point at grid (10, 46).
    const auto &point = calls[52];
    // calls[0] is the rail box and calls[1] to calls[52] are the 52 teal lines, so index 52 is
    // teal's last segment. Its point is x = 130 + 42 = 172 and y = 2000 - 980 + 897 = 1917.
    QCOMPARE(point.x1, point.x2);
    QCOMPARE(point.y1, point.y2);
    QCOMPARE(point.x1, 130 + 42.0);
    QCOMPARE(point.y1, 2000 - 980 + 19.5 * 46);
}

void ItemDrawingsTest::garmentLengths_data()
{
    QTest::addColumn<int>("drawing");
    QTest::addColumn<double>("length");
    QTest::newRow("50: 1000 mm") << 50 << 1000.0;
    QTest::newRow("51: 850 mm") << 51 << 850.0;
    QTest::newRow("52: 500 mm") << 52 << 500.0;
}

void ItemDrawingsTest::garmentLengths()
{
    QFETCH(int, drawing);
    QFETCH(double, length);
    Wall wall;
    wall.add(item(drawing, 100, 2000, 1000, 60));
    const auto &calls = wall.draw();
    for (const int32_t color : {Teal, Maroon, Purple}) {
        const Span span = spanOf(calls, color);
        // The garment tops are 5 below the item's y of 2000, whatever the length.
        QCOMPARE(span.top, 2000 - 5.0);
        // The bottoms are 20 above 2000 minus the length, so drawing 50 ends at 2000 - 1000 + 20 =
        // 1020. qFuzzyCompare allows for float rounding.
        QVERIFY(qFuzzyCompare(span.bottom, 2000 - length + 20));
    }
}

void ItemDrawingsTest::garmentsKeepTheirColoursInThePreview()
{
    Wall wall;
    auto selected = wall.add(item(51, 0, 2000, 600, 40));
    selected->gColor = Blue;
    // The preview item is pushed onto gModelPreview, not the view, and is drawn after the view's
    // items.
    wall.project->gModelPreview.push_back(item(51, 1000, 2000, 600, 40));
    const auto &calls = wall.draw();
    // Each 600 wide item records a rail box plus two garments of 52 lines, 105 calls, so 210 calls
    // in all. calls[105] is the preview item's rail.
    QCOMPARE(calls.size(), size_t(2 * (1 + 2 * 52)));
    QCOMPARE(calls[0].color, Blue);
    QCOMPARE(calls[105].kind, Kind::Box);
    QCOMPARE(calls[105].color, Grey);
    QCOMPARE(spanOf(calls, Teal).lines, 2 * 52);
    QCOMPARE(spanOf(calls, Maroon).lines, 2 * 52);
    // Only the preview rail turns grey: its garments stay teal and maroon, and no grey lines are
    // recorded.
    QCOMPARE(spanOf(calls, Grey).lines, 0);
}

void ItemDrawingsTest::meshWithoutPlacementsDrawsNothing()
{
    // Mesh 1 has primitives of its own but places no other mesh.
    auto empty = mesh(1);
    auto part = mesh(2);
    primitive(*part, 1, {{0, 0, 0, 0}, {10, 10, 0, 0}});
    primitive(*empty, 1, {{0, 0, 0, 0}, {10, 10, 0, 0}}); // its own primitives are not drawn
    Wall wall;
    wall.add(item(7, 0, 0, 100, 50, 1));
    // The item names mesh 1, so it draws neither the mesh's own primitives nor the box of drawing
    // 7.
    QVERIFY(wall.draw().empty()); // and no built-in box either
}

void ItemDrawingsTest::meshRepeats_data()
{
    QTest::addColumn<Transforms>("transforms");
    QTest::addColumn<QStringList>("lines");
    // The part is a line from (0, 10) to (10, 10) in an item 100 wide. Type 6 steps by 0.25 × 100
    // = 25, giving copies at 0, 25, 50 and 75 but none at 100.
    QTest::newRow("relative step 0.25 of 100") << Transforms{{6, 0.25f, 0}}
        << QStringList{"L 0 10 10 10", "L 25 10 35 10", "L 50 10 60 10", "L 75 10 85 10"};
    // Type 7 adds 10 to the limit, so the copy at 100 is drawn as well.
    QTest::newRow("limit extended by 10") << Transforms{{6, 0.25f, 0}, {7, 10, 0}}
        << QStringList{"L 0 10 10 10", "L 25 10 35 10", "L 50 10 60 10", "L 75 10 85 10", "L 100 10 110 10"};
    QTest::newRow("two extensions add up") << Transforms{{7, 5, 0}, {6, 0.25f, 0}, {7, 5, 0}}
        << QStringList{"L 0 10 10 10", "L 25 10 35 10", "L 50 10 60 10", "L 75 10 85 10", "L 100 10 110 10"};
    // Type 5 steps 20 in y, and type 8 adds 0.2 × 50 = 10 to the height, giving copies at y
    // offsets 0, 20 and 40.
    QTest::newRow("relative extension of the height") << Transforms{{5, 0, 20}, {8, 0, 0.2f}}
        << QStringList{"L 0 10 10 10", "L 0 30 10 30", "L 0 50 10 50"};
    QTest::newRow("of two moves the later counts") << Transforms{{1, 5, 0}, {1, 20, 0}} << QStringList{"L 20 10 30 10"};
    // A step of 0.1 × 100 + 20 = 30 gives copies at 0, 30, 60 and 90.
    QTest::newRow("relative and absolute steps add") << Transforms{{6, 0.1f, 0}, {5, 20, 0}}
        << QStringList{"L 0 10 10 10", "L 30 10 40 10", "L 60 10 70 10", "L 90 10 100 10"};
    QTest::newRow("a first copy past the limit is still drawn") << Transforms{{1, 200, 0}, {5, 10, 0}}
        << QStringList{"L 200 10 210 10"};
}

void ItemDrawingsTest::meshRepeats()
{
    QFETCH(Transforms, transforms);
    QFETCH(QStringList, lines);
    auto top = mesh(1);
    auto part = mesh(2);
    primitive(*part, 1, {{0, 10, 0, 0}, {10, 10, 0, 0}});
    auto placement = place(*top, 2);
    for (const auto &t : transforms) {
        auto transform = std::make_shared<CDBMTrans>();
        // The transform type travels as a float in the row and is turned back into an integer
        // here.
        transform->gTypeId = int32_t(t[0]);
        transform->gV = AxisVector(t[1], t[2], 0);
        placement->gTransforms.push_back(transform);
    }
    Wall wall;
    // Drawing 7 is used with mesh 1, so the mesh is drawn in place of the built-in box.
    wall.add(item(7, 0, 0, 100, 50, 1));
    QCOMPARE(wall.drawn(), lines);
}

void ItemDrawingsTest::meshRepeatThatNeverAdvancesIsDrawnOnce_data()
{
    QTest::addColumn<Transforms>("transforms");
    QTest::newRow("zero step") << Transforms{{5, 0, 0}};
    QTest::newRow("negative step") << Transforms{{5, -10, -10}};
    QTest::newRow("negative relative step") << Transforms{{6, -0.25f, 0}};
    // 0.1 × 100 - 10 = 0, so these two steps together never advance.
    QTest::newRow("steps that cancel") << Transforms{{6, 0.1f, 0}, {5, -10, 0}};
}

void ItemDrawingsTest::meshRepeatThatNeverAdvancesIsDrawnOnce()
{
    QFETCH(Transforms, transforms);
    auto top = mesh(1);
    auto part = mesh(2);
    primitive(*part, 1, {{0, 10, 0, 0}, {10, 10, 0, 0}});
    auto placement = place(*top, 2);
    for (const auto &t : transforms) {
        auto transform = std::make_shared<CDBMTrans>();
        transform->gTypeId = int32_t(t[0]);
        transform->gV = AxisVector(t[1], t[2], 0);
        placement->gTransforms.push_back(transform);
    }
    Wall wall;
    wall.add(item(7, 0, 0, 100, 50, 1));
    // Each step here is zero or negative, and the part is still expected exactly once rather than
    // never or without end.
    QCOMPARE(wall.drawn(), QStringList{"L 0 10 10 10"});
}

void ItemDrawingsTest::meshRepeatStopsAfterTenThousandCopies()
{
    auto top = mesh(1);
    auto part = mesh(2);
    primitive(*part, 1, {{0, 10, 0, 0}, {0, 20, 0, 0}});
    // A step of 0.001 across a 100 wide item would need 100000 copies; each copy records one
    // vertical line.
    place(*top, 2, {{5, 0.001f, 0}});
    Wall wall;
    wall.add(item(7, 0, 0, 100, 50, 1));
    // One line per copy, so 10000 calls means the repeat stopped at 10000 copies.
    QCOMPARE(wall.draw().size(), size_t(10000));
}

void ItemDrawingsTest::meshTransformsApplyInOrder()
{
    // x: relative 0.5 scaled by 2 × width 100, then × 3, plus absolute 1, moved by 0.1 × 100 and 5.
    // y: relative 1 scaled by 1 × height 50, plus absolute 2; no move.
    auto top = mesh(1);
    // The first vertex is absolute (1, 2) and relative (0.5, 1); the second is all zero.
    auto part = mesh(2);
    primitive(*part, 1, {{1, 2, 0.5f, 1}, {0, 0, 0, 0}});
    place(*top, 2, {{4, 2, 1}, {3, 3, 1}, {2, 0.1f, 0}, {1, 5, 0}});
    Wall wall;
    wall.add(item(7, 1000, 100, 100, 50, 1));
    // x = 0.5 × 2 × 100 × 3 + 1 + 10 + 5 + 1000 = 1316, and y = 1 × 1 × 50 + 2 + 100 = 152. The
    // zero vertex gets only the moves: 1000 + 15 = 1015 and y 100.
    QCOMPARE(wall.drawn(), QStringList{"L 1316 152 1015 100"});
}

void ItemDrawingsTest::meshBoxesKeepTheirColours()
{
    auto top = mesh(1);
    auto part = mesh(2);
    // The box primitive comes first, so it is calls[0]; the line made from the same two vertices
    // is calls[1].
    primitive(*part, 3, {{0, 0, 0, 0}, {20, 30, 0, 0}});
    primitive(*part, 1, {{0, 0, 0, 0}, {20, 30, 0, 0}});
    place(*top, 2);
    Wall wall;
    auto selected = wall.add(item(7, 100, 100, 100, 50, 1));
    selected->gColor = Blue;
    wall.surface.setDrawWidth(2);
    const auto &calls = wall.draw();
    QCOMPARE(calls.size(), size_t(2));
    QCOMPARE(describe(calls[0]), QStringLiteral("B 100 100 120 130"));
    // The box keeps its own outline and solid fill colours and width 1, even though the item is
    // blue and the surface width was 2.
    QCOMPARE(calls[0].color, rgbColor(96, 64, 84));
    QCOMPARE(calls[0].state.fillStyle, DrawSurface::FillStyle::Solid);
    QCOMPARE(calls[0].state.fillColor, rgbColor(192, 180, 160));
    QCOMPARE(calls[0].state.drawWidth, 1);
    // The line takes the item's Blue and a transparent fill.
    QCOMPARE(calls[1].color, Blue);
    QCOMPARE(calls[1].state.fillStyle, DrawSurface::FillStyle::Transparent);
    // After drawing, the surface's fill style is transparent again, but its fill colour is left at
    // the box's fill.
    QCOMPARE(wall.surface.fillStyle(), DrawSurface::FillStyle::Transparent);
    QCOMPARE(wall.surface.FillColor(), rgbColor(192, 180, 160));
}

void ItemDrawingsTest::meshCircleRadiusIsTheXDistance()
{
    auto top = mesh(1);
    auto part = mesh(2);
    primitive(*part, 2, {{10, 10, 0, 0}, {13, 50, 0, 0}});
    primitive(*part, 2, {{10, 10, 0, 0}, {4, 10, 0, 0}});
    place(*top, 2);
    Wall wall;
    wall.add(item(7, 0, 0, 100, 50, 1));
    // The radius is the x distance from the first vertex: |13 - 10| = 3 and |4 - 10| = 6. The y
    // values play no part, and the circles come in primitive order.
    QCOMPARE(wall.drawn(), (QStringList{"C 10 10 3", "C 10 10 6"}));
}

void ItemDrawingsTest::meshSkipsWhatItCannotDraw()
{
    auto top = mesh(1);
    auto part = mesh(2);
    primitive(*part, 1, {{0, 0, 0, 0}});                         // one vertex
    primitive(*part, 9, {{0, 0, 0, 0}, {5, 5, 0, 0}});           // unknown type
    primitive(*part, 1, {{0, 0, 0, 0}, {5, 5, 0, 0}, {9, 9, 0, 0}}); // only two vertices count
    place(*top, 77);                                             // no such mesh
    place(*top, 2, {{99, 1000, 1000}});                          // unknown transform
    Wall wall;
    wall.add(item(7, 0, 0, 100, 50, 1));
    // Of the five entries, only the three-vertex line draws, from its first two vertices. The 1000
    // offset of transform type 99 is not applied.
    QCOMPARE(wall.drawn(), QStringList{"L 0 0 5 5"});
}

void ItemDrawingsTest::unknownMeshFallsBackToTheBuiltInDrawing()
{
    // Mesh 1 is registered, but neither item names it.
    mesh(1);
    Wall wall;
    wall.add(item(7, 0, 0, 100, 50, 999));
    wall.add(item(7, 200, 0, 100, 50, -1));
    // Mesh id 999 has no record and -1 names no mesh, so both items are expected to draw the
    // built-in box of drawing 7.
    QCOMPARE(wall.drawn(), (QStringList{"B 0 0 100 50", "B 200 0 300 50"}));
}

SORN_TEST_MAIN(ItemDrawingsTest)
#include "tst_itemdrawings.moc"
