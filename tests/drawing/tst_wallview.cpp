/*
 * Checks how a wall view is drawn, using a fixture wall whose surface records each drawing call.
 * The `describe` helper turns each call into text such as "B x1 y1 x2 y2" for a box or "P x y
 * text" for a print. Each test builds items on the fixture's project, sets selection, edit mode or
 * move offset, draws, and compares the recorded calls. `init` resets the home folder before each
 * test and `cleanup` resets program state after it, so a setting written by one row cannot reach
 * the next. The last test draws the demo catalogue onto a real picture, saves it as a PNG and
 * samples pixels.
 */
#include "../catalogue/CatalogueFixture.h"
#include "DrawingFixture.h"
#include "MeshCatalogue.h"
#include "PictureSurface.h"
#include "ProgramState.h"
#include "TestSupport.h"
#include "modPrices.h"
#include "modRender.h"
#include "modSettings.h"

#include <QCoreApplication>
#include <QDir>
#include <QtTest/QtTest>

using namespace DrawingFixture;
using Kind = RecordingSurface::Kind;

namespace {

// The colour every preview call is expected to carry.
const int32_t Grey = rgbColor(200, 200, 200);
const int32_t Blue = cItem::SelectedColor;

// Keeps only the Print calls, in their drawing order, so number and caption checks ignore boxes
// and other kinds.
std::vector<RecordingSurface::Call> printsOf(const std::vector<RecordingSurface::Call> &calls)
{
    std::vector<RecordingSurface::Call> prints;
    for (const auto &c : calls)
        if (c.kind == Kind::Print)
            prints.push_back(c);
    return prints;
}

// A mesh without placements: it exists, and draws nothing.
void emptyMesh(int32_t id)
{
    // Registering the id lets an item that names this mesh find one, so its drawing depends on the
    // item's own settings rather than on a failed lookup.
    auto mesh = std::make_shared<CDBMesh>();
    mesh->gId = id;
    gDBMeshes().setItems(id, mesh);
}

// True when some pixel of the rectangle has the colour.
bool hasColor(const QImage &image, const QRect &area, QRgb color)
{
    // The rectangle's edges are inclusive, and pixels outside the image are skipped, so a probe
    // near the picture's border needs no clipping.
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.valid(x, y) && image.pixel(x, y) == color)
                return true;
    return false;
}

} // namespace

// A wall view drawn item by item: visibility, captions, numbers, the drag and the module preview,
// and the whole canvas rendered to a picture.
class WallViewTest : public QObject
{
    Q_OBJECT

private slots:
    void init() { TestSupport::resetHome(); }
    void cleanup() { ProgramState::reset(); }

    void emptyViewDrawsOnlyThePreview();
    void hiddenItemsLeaveTheirChildrenDrawn_data();
    void hiddenItemsLeaveTheirChildrenDrawn();
    void moduleCaptionStaysWhileItsItemsFollowTheDrag();
    void moduleCaptionClearOfItsTopAtACoarseScale();
    void favouriteGetsNoCaption();
    void objectNumbers_data();
    void objectNumbers();
    void numbersTakeTheFontSizeLeftOnTheSurface();
    void previewIsGreyDrawnLastAtStoredPositions();
    void selectedItemsFollowOnlyADrag_data();
    void selectedItemsFollowOnlyADrag();
    void demoWallViewPicture();
};

void WallViewTest::emptyViewDrawsOnlyThePreview()
{
    Wall wall;
    // With no items and no preview, nothing at all is drawn.
    QVERIFY(wall.draw().empty());
    wall.project->gModelPreview.push_back(item(7, 100, 200, 300, 400));
    const auto &calls = wall.draw();
    // The item is at 100, 200, width 300 and height 400, so its box runs to 100+300 = 400 and
    // 200+400 = 600.
    QCOMPARE(describe(calls), QStringList{"B 100 200 400 600"});
    QCOMPARE(calls[0].color, Grey);
}

void WallViewTest::hiddenItemsLeaveTheirChildrenDrawn_data()
{
    QTest::addColumn<int>("drawing");
    QTest::addColumn<int>("mesh");
    QTest::addColumn<float>("width");
    QTest::addColumn<bool>("switchedOff");
    // Each row hides the parent by a different route; mesh 4 is the empty mesh registered below.
    QTest::newRow("neither drawing nor mesh") << -1 << -1 << 500.f << false;
    QTest::newRow("no width") << 7 << -1 << 0.f << false;
    QTest::newRow("switched off by a side option") << 7 << -1 << 500.f << true;
    QTest::newRow("mesh item switched off") << -1 << 4 << 500.f << true;
}

void WallViewTest::hiddenItemsLeaveTheirChildrenDrawn()
{
    QFETCH(int, drawing);
    QFETCH(int, mesh);
    QFETCH(float, width);
    QFETCH(bool, switchedOff);
    emptyMesh(4);
    Wall wall;
    auto parent = wall.add(item(drawing, 100, 100, width, 400, mesh));
    parent->gDisabledByModSideOpt = switchedOff;
    parent->gShowObjectId = 3;
    auto child = item(7, 200, 300, 100, 50);
    child->gShowObjectId = 4;
    parent->gChilds.push_back(child);
    auto grandchild = item(7, 210, 310, 10, 10);
    child->gChilds.push_back(grandchild);
    // Neither the hidden parent's box nor its number 3 appears. The child's number sits 12 below
    // its y, at 300-12 = 288. The grandchild, whose number is never set, gets only its box.
    QCOMPARE(wall.drawn(), (QStringList{"B 200 300 300 350", "P 200 288  4", "B 210 310 220 320"}));
}

void WallViewTest::moduleCaptionStaysWhileItsItemsFollowTheDrag()
{
    Wall wall;
    auto module = wall.add(item(-1, 0, 0, 0, 0));
    module->gModuleType = 1;
    module->gName = QStringLiteral("Wardrobe");
    module->gDescription = QStringLiteral("Shelves and a rail");
    auto shelf = item(7, 100, 500, 600, 20);
    auto post = item(1, 80, 0, 25, 900);
    module->gChilds = {shelf, post};
    module->SelectItemTree();
    wall.project->gEditMode = 1;
    // Only selected items move in edit mode 1: the shelf goes from 100, 500 to 250, 540.
    wall.project->moveOffset() = AxisVector(150, 40, 0); // within the wall: the drag is not limited

    const auto &calls = wall.draw();
    // The caption keeps the unmoved layout. It starts at the post's x of 80; the description sits
    // 40 and the name 90 above the module's top of 900, at 940 and 990.
    QCOMPARE(describe(calls).mid(0, 3),
             (QStringList{"P 80 990 Wardrobe", "P 80 940 Shelves and a rail", "B 250 540 850 560"}));
    QCOMPARE(calls[0].state.fontName, QStringLiteral("Verdana"));
    QCOMPARE(calls[0].state.fontSize, 10.0);
    QVERIFY(calls[0].state.fontBold);
    QCOMPARE(calls[1].state.fontName, QStringLiteral("Small Fonts"));
    QCOMPARE(calls[1].state.fontSize, 6.0);
    QVERIFY(!calls[1].state.fontBold);
    // The post moves from 80, 0 to 230, 40, and its top from 900 to 940.
    QCOMPARE(describe(calls[3]), QStringLiteral("B 230 40 255 940")); // the standard, moved too
    // After drawing, the surface keeps the caption's font name but the description's size of 6.
    QCOMPARE(wall.surface.FontName(), QStringLiteral("Verdana"));
    QCOMPARE(wall.surface.FontSize(), 6.0);

    // Unselected items stay where they are.
    shelf->gSelected = false;
    // Index 2 is the shelf, since the two caption lines come first.
    QCOMPARE(describe(wall.draw()[2]), QStringLiteral("B 100 500 700 520"));
}

// On a coarse scale (the printed sketch's: a wall of 30 m over 1000 pixels, so a line of Verdana
// 10 is 390 mm high) the description stands clear above the module's top and the name clear
// above the description, however many millimetres their texts take.
void WallViewTest::moduleCaptionClearOfItsTopAtACoarseScale()
{
    // At this size the texts are hundreds of millimetres high, so fixed offsets alone would put
    // them over the module.
    Wall wall(30000, 24000);
    auto module = wall.add(item(-1, 0, 0, 0, 0));
    module->gModuleType = 1;
    module->gName = QStringLiteral("Wardrobe");
    module->gDescription = QStringLiteral("Shelves and a rail");
    module->gChilds = {item(1, 80, 0, 25, 900)};

    const auto &calls = wall.draw();
    QCOMPARE(calls[0].text, QStringLiteral("Wardrobe"));
    QCOMPARE(calls[1].text, QStringLiteral("Shelves and a rail"));
    wall.surface.setFontName(QStringLiteral("Verdana"));
    wall.surface.setFontSize(10);
    wall.surface.setFontBold(true);
    // The height is taken as a magnitude, whichever sign the flipped scale gives it.
    const double name = std::abs(wall.surface.TextHeight(module->gName));
    wall.surface.setFontName(QStringLiteral("Small Fonts"));
    wall.surface.setFontSize(6);
    wall.surface.setFontBold(false);
    const double description = std::abs(wall.surface.TextHeight(module->gDescription));
    QVERIFY(name > 300 && description > 200); // the texts are far higher than the offsets of 40 and 90
    // y grows upwards: a text printed at y covers y down to y - its height.
    QVERIFY2(calls[1].y1 - description > 900, qPrintable(QString::number(calls[1].y1 - description)));
    // The name's lower edge must lie above where the description starts.
    QVERIFY2(calls[0].y1 - name > calls[1].y1, qPrintable(QStringLiteral("%1 %2").arg(calls[0].y1 - name).arg(calls[1].y1)));
    QCOMPARE(calls[0].x1, 80.0);
    QCOMPARE(calls[1].x1, 80.0);
}

void WallViewTest::favouriteGetsNoCaption()
{
    Wall wall;
    auto favourite = wall.add(item(-1, 0, 0, 0, 0));
    favourite->gModuleType = 2;
    favourite->gName = QStringLiteral("Favourite");
    favourite->gChilds.push_back(item(7, 100, 500, 600, 20));
    // Module type 2 gets no name or description print, only its child's box.
    QCOMPARE(wall.drawn(), QStringList{"B 100 500 700 520"});
}

void WallViewTest::objectNumbers_data()
{
    QTest::addColumn<QString>("preference"); // empty: not set
    QTest::addColumn<int>("mesh");
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("printed"); // empty: none

    // The rows encode these rules. 0 is printed and -1 is not. "Yes", or no setting, shows numbers
    // of items without a mesh, and any other text hides them, even lowercase "yes". An item naming
    // a mesh id, even one never registered such as 9, is always numbered.
    QTest::newRow("0 is printed") << QString() << -1 << 0 << " 0";
    QTest::newRow("-1 is not") << QString() << -1 << -1 << "";
    QTest::newRow("12 with Yes") << "Yes" << -1 << 12 << " 12";
    QTest::newRow("No hides built-in numbers") << "No" << -1 << 12 << "";
    QTest::newRow("yes is not Yes") << "yes" << -1 << 12 << "";
    QTest::newRow("No keeps mesh numbers") << "No" << 8 << 12 << " 12";
    QTest::newRow("yes keeps mesh numbers") << "yes" << 8 << 0 << " 0";
    QTest::newRow("mesh item without number") << "Yes" << 8 << -1 << "";
    QTest::newRow("unknown mesh id counts as a mesh") << "No" << 9 << 5 << " 5";
}

void WallViewTest::objectNumbers()
{
    QFETCH(QString, preference);
    QFETCH(int, mesh);
    QFETCH(int, number);
    QFETCH(QString, printed);
    // Only a null preference skips writing, so the unset rows leave the setting absent rather than
    // empty.
    if (!preference.isNull())
        modSettings::WriteIniSetting(QStringLiteral("View"), QStringLiteral("DrawObjNo"), preference);
    emptyMesh(8);
    Wall wall;
    auto placed = wall.add(item(7, 300, 400, 200, 100, mesh));
    placed->gShowObjectId = number;
    // The two switches change nothing.
    for (const bool showNo : {true, false}) {
        // Clearing before each pass keeps one pass's prints from counting in the other.
        wall.surface.clearCalls();
        SornProjectDraw(*wall.project).DrawObjects(wall.surface, showNo, !showNo);
        const auto prints = printsOf(wall.surface.calls());
        if (printed.isEmpty()) {
            QVERIFY(prints.empty());
        } else {
            QCOMPARE(prints.size(), size_t(1));
            // The number goes at the item's x and 12 below its y: 400-12 = 388.
            QCOMPARE(describe(prints[0]), QStringLiteral("P 300 388 ") + printed);
            QCOMPARE(prints[0].state.fontName, QStringLiteral("Verdana"));
        }
    }
}

void WallViewTest::numbersTakeTheFontSizeLeftOnTheSurface()
{
    Wall wall;
    wall.surface.setFontName(QStringLiteral("Helvetica"));
    wall.surface.setFontSize(8);
    wall.surface.setFontBold(true);
    // This item is drawn before any caption, so its number takes the size and boldness set above,
    // though its font name becomes Verdana.
    auto first = wall.add(item(7, 0, 0, 100, 100));
    first->gShowObjectId = 1;
    auto module = wall.add(item(-1, 0, 0, 0, 0));
    module->gModuleType = 1;
    auto inside = item(7, 500, 0, 100, 100);
    inside->gShowObjectId = 2;
    module->gChilds.push_back(inside);
    const auto prints = printsOf(wall.draw());
    // The order is the first number, the module's two caption lines, then the inner item's number.
    QCOMPARE(prints.size(), size_t(4));
    QCOMPARE(prints[0].text, QStringLiteral(" 1"));
    QCOMPARE(prints[0].state.fontName, QStringLiteral("Verdana"));
    QCOMPARE(prints[0].state.fontSize, 8.0);
    QVERIFY(prints[0].state.fontBold);
    QCOMPARE(prints[3].text, QStringLiteral(" 2"));
    QCOMPARE(prints[3].state.fontName, QStringLiteral("Verdana"));
    // The inner number inherits size 6 and no bold from the description line just printed.
    QCOMPARE(prints[3].state.fontSize, 6.0);
    QVERIFY(!prints[3].state.fontBold);
}

void WallViewTest::previewIsGreyDrawnLastAtStoredPositions()
{
    Wall wall;
    auto placed = wall.add(item(7, 0, 0, 100, 100));
    placed->gSelected = true;
    placed->gColor = Blue;
    placed->gShowObjectId = 0;
    wall.project->gEditMode = 1;
    // The selected item moves to 10, 20..110, 120 and its number to 20-12 = 8. The preview, though
    // selected, stays at 1000, 0.
    wall.project->moveOffset() = AxisVector(10, 20, 0);
    auto preview = item(7, 1000, 0, 400, 300);
    preview->gSelected = true;
    preview->gShowObjectId = 7;
    auto hidden = item(9, 1000, 300, 400, 20);
    hidden->gDisabledByModSideOpt = true;
    auto invisible = item(-1, 1000, 400, 0, 20);
    auto noWidth = item(7, 1100, 500, 0, 20);
    preview->gChilds = {hidden, invisible, noWidth};
    wall.project->gModelPreview.push_back(preview);

    const auto &calls = wall.draw();
    QCOMPARE(describe(calls),
             (QStringList{"B 10 20 110 120", "P 10 8  0", "B 1000 0 1400 300", "F 1000 300 1400 320", "B 1100 500 1100 520"}));
    QCOMPARE(calls[0].color, Blue);
    // Every call from the preview on, its own box included, is grey.
    for (size_t i = 2; i < calls.size(); ++i)
        QCOMPARE(calls[i].color, Grey);
}

// A selected shelf (of variable depth) where a drop would move it: into a door joint (three doors
// of 1033, overlap 50: the first joint from 983 to 1033) or past the left setback line (100).
// Only while a drag is under way is it drawn where the drop would put it; otherwise where it stands.
void WallViewTest::selectedItemsFollowOnlyADrag_data()
{
    QTest::addColumn<float>("x");
    QTest::addColumn<bool>("dragging");
    QTest::addColumn<float>("drawnX");
    QTest::newRow("in a door joint, no drag") << 900.0f << false << 900.0f;
    // The shelf spans 900..1100, over the joint at 983. Dragged, its right edge stops at the
    // joint's start: 983-200 = 783.
    QTest::newRow("in a door joint, dragged") << 900.0f << true << 783.0f;
    QTest::newRow("past the setback, no drag") << 50.0f << false << 50.0f;
    // Dragged, a shelf at 50 is pushed to the setback line at 100.
    QTest::newRow("past the setback, dragged") << 50.0f << true << 100.0f;
}

void WallViewTest::selectedItemsFollowOnlyADrag()
{
    QFETCH(float, x);
    QFETCH(bool, dragging);
    QFETCH(float, drawnX);
    Wall wall;
    wall.view().gSetbackLeft = 100;
    // Three doors with an overlap of 50 give the joints the data rows count on.
    wall.project->gDoors()->LetNumDoors(3);
    wall.project->Overlap = 50;
    auto shelf = wall.add(item(3, x, 1000, 200, 20));
    shelf->gVariableZDepth = 1;
    shelf->gSelected = true;
    wall.project->gEditMode = dragging ? 1 : 0;

    const QStringList drawn = wall.drawn();
    QVERIFY(!drawn.isEmpty());
    // The first two words of the first call are its kind and left x.
    QCOMPARE(drawn.front().section(u' ', 0, 1), QStringLiteral("B ") + QString::number(drawnX));
}

void WallViewTest::demoWallViewPicture()
{
    QVERIFY(CatalogueFixture::openDemo());
    modMain::LoadMeshes();
    // The valet stand below names mesh 3, so the demo meshes must hold it.
    QVERIFY(gDBMeshes().items(3));

    Wall wall(3000, 2400);
    wall.view().gSetbackLeft = 100;
    wall.view().gSetbackRight = 150;
    wall.project->gDoors()->LetNumDoors(3);

    auto module = wall.add(item(-1, 0, 0, 0, 0));
    module->gModuleType = 1;
    module->gName = QStringLiteral("Wardrobe 3000");
    module->gDescription = QStringLiteral("Top track, shelves, drawer, baskets, shoe stands, a clothes rail");
    struct Part
    {
        int drawing;
        float x, y, w, h;
    };
    const Part parts[] = {
        {0, 100, 2360, 2750, 40},  // top track
        {1, 300, 650, 25, 1650},   // hang standard
        {1, 835, 650, 25, 1650},   // hang standard
        {3, 325, 1800, 510, 20},   // shelf
        {9, 325, 2100, 510, 20},   // top shelf
        {6, 325, 1300, 510, 200},  // drawer
        {20, 325, 700, 510, 250},  // basket
        {10, 950, 0, 600, 250},    // shoe stand
        {21, 1650, 0, 500, 300},   // shoe stand S
        {50, 950, 2000, 900, 40},  // clothes rail with three garments
    };
    // The parts are numbered 1 to 10, the valet 11 and the dragged drawer 12.
    int32_t number = 1;
    for (const Part &part : parts) {
        auto node = item(part.drawing, part.x, part.y, part.w, part.h);
        node->gShowObjectId = number++;
        module->gChilds.push_back(node);
    }
    auto valet = wall.add(item(-1, 2250, 300, 450, 1100, 3)); // the demo catalogue's valet stand with shelf
    valet->gShowObjectId = number++;
    auto dragged = wall.add(item(6, 1950, 1500, 500, 200));
    dragged->gShowObjectId = number++;
    dragged->gSelected = true;
    dragged->gColor = Blue;
    wall.project->gEditMode = 1;
    wall.project->moveOffset() = AxisVector(120, 60, 0);
    auto preview = item(7, 1950, 400, 600, 500);
    preview->gChilds.push_back(item(3, 1950, 650, 600, 20));
    wall.project->gModelPreview.push_back(preview);

    // The canvas: scaled as the main window scales it (the second time the label room is in mm).
    PictureSurface canvas(1600, 1300);
    canvas.setForeColor(rgbColor(0, 0, 255));
    const double z = 3000, w = 3000, h = 2400;
    // The first pass sets a scale so the second can measure the label room in that scale's units.
    // Here (z-h)/2 = 300, so the range runs from y 2780 down to -380, which centres the 2400 wall
    // in a 3000 span with 80 to spare.
    for (int pass = 0; pass < 2; ++pass) {
        canvas.setFontName(QStringLiteral("Helvetica"));
        canvas.setFontSize(8);
        const double tw = canvas.TextWidth(QStringLiteral("00000"));
        canvas.Scale(-30 - tw, z - (z - h) / 2 + 80, z + 30, -80 - (z - h) / 2);
    }
    canvas.Cls();
    modRender::DrawRulers(canvas);
    modPrices::DrawGrid(canvas);
    modRender::DrawSetbacks(canvas);
    canvas.setDrawWidth(2);
    // The wall's frame, drawn twice as wide as the items after it.
    canvas.Box(0, 0, w, h, rgbColor(0, 0, 0));
    canvas.setDrawWidth(1);
    SornProjectDraw(*wall.project).DrawObjects(canvas, true, false);

    const QString file = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("wallview-demo.png"));
    QVERIFY(canvas.image().save(file));
    qInfo("wall view drawn to %s", qPrintable(file));

    const QImage &image = canvas.image();
    const QPoint corner = canvas.toDevice(QPointF(0, 0)).toPoint();
    // A black pixel must sit where the wall's 0, 0 corner lands on the picture.
    QVERIFY(hasColor(image, QRect(corner - QPoint(1, 1), QSize(3, 3)), qRgb(0, 0, 0)));
    // This point lies inside the left setback of 100, and both shades are expected within a few
    // pixels of it.
    const QPoint band = canvas.toDevice(QPointF(50, 1200)).toPoint();
    QVERIFY(hasColor(image, QRect(band - QPoint(3, 3), QSize(7, 7)), qRgb(245, 245, 245)));
    QVERIFY(hasColor(image, QRect(band - QPoint(3, 3), QSize(7, 7)), qRgb(120, 120, 120)));
    // The first garment hangs under the rail's left third.
    const QPoint garment = canvas.toDevice(QPointF(1100, 1500)).toPoint();
    QVERIFY(hasColor(image, QRect(garment - QPoint(60, 60), QSize(120, 120)), qRgb(0, 128, 128)));
    // The dragged drawer is drawn blue where the drop puts it, the preview grey.
    const QPoint drawer = canvas.toDevice(QPointF(1950 + 120 + 250, 1500 + 60 + 200)).toPoint();
    QVERIFY(hasColor(image, QRect(drawer - QPoint(2, 2), QSize(5, 5)), toQColor(Blue).rgb()));
    // The preview's bottom edge at its horizontal middle, at its stored, unmoved position.
    const QPoint greyBox = canvas.toDevice(QPointF(1950 + 300, 400)).toPoint();
    QVERIFY(hasColor(image, QRect(greyBox - QPoint(2, 2), QSize(5, 5)), qRgb(200, 200, 200)));
}

SORN_TEST_MAIN(WallViewTest)
#include "tst_wallview.moc"
