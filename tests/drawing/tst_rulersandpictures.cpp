/*
 * Tests the wall decorations drawn by modRender and modPrices, and the picture helpers. The ruler,
 * grid and setback tests build a Wall with a project open, draw into its recording surface and
 * pick calls out by kind, colour and position with the helpers below; expected positions come from
 * steps and labels, which both include their last value. The picture tests fit an image into a
 * recording surface or a real pixel surface, rotate a picture a quarter turn, paint an etched line
 * in a real widget, and set up and tear down the off-screen buffer. The last test checks that the
 * wall drawings fail when no project is open.
 */
#include "DrawingFixture.h"
#include "PainterSurface.h"
#include "PictureSurface.h"
#include "ProgramState.h"
#include "SystemBeep.h"
#include "TestSupport.h"
#include "modPrices.h"
#include "modRender.h"
#include "CRender.h"

#include <QtTest/QtTest>

#include <cmath>

using namespace DrawingFixture;
using Kind = RecordingSurface::Kind;

namespace {

const int32_t Black = rgbColor(0, 0, 0);
const int32_t RulerGrey = rgbColor(180, 180, 180);

// Keeps, in drawing order, the lines of one colour that also pass where; ticks are told apart by
// colour and by their exact ends.
std::vector<RecordingSurface::Call> linesOf(const std::vector<RecordingSurface::Call> &calls, int32_t color,
                                            const std::function<bool(const RecordingSurface::Call &)> &where)
{
    std::vector<RecordingSurface::Call> found;
    for (const auto &c : calls)
        if (c.kind == Kind::Line && c.color == color && where(c))
            found.push_back(c);
    return found;
}

// Only x1 is read, which is enough for vertical lines; ys reads y1 for horizontal ones.
QList<double> xs(const std::vector<RecordingSurface::Call> &lines)
{
    QList<double> values;
    for (const auto &c : lines)
        values << c.x1;
    return values;
}

QList<double> ys(const std::vector<RecordingSurface::Call> &lines)
{
    QList<double> values;
    for (const auto &c : lines)
        values << c.y1;
    return values;
}

// Every value from first that is not past last: steps(1, 2401, 100) gives 1, 101, ..., 2401, which
// is 25 values; with whole-number steps the double sums stay exact.
QList<double> steps(double first, double last, double step)
{
    QList<double> values;
    for (double v = first; v <= last; v += step)
        values << v;
    return values;
}

// labels(0, 2400, 200) gives "0", "200", ..., "2400", which is 13 texts.
QStringList labels(int from, int to, int step)
{
    QStringList texts;
    for (int v = from; v <= to; v += step)
        texts << QString::number(v);
    return texts;
}

} // namespace

// Rulers, grid and setbacks around the wall, and the picture helpers.
class RulersAndPicturesTest : public QObject
{
    Q_OBJECT

private slots:
    // Each test starts from a reset home and closes the project afterwards, so the last test finds
    // no project open.
    void init() { TestSupport::resetHome(); }
    void cleanup() { ProgramState::closeProject(); }

    void horizontalRuler_data();
    void horizontalRuler();
    void verticalRulerLabelsEvery200_data();
    void verticalRulerLabelsEvery200();
    void rulersLeaveWideLinesAndTheirFont();
    void gridOverTheWall();
    void setbacks_data();
    void setbacks();
    void maxKeepsTheFirstOnATie();
    void pictureFittedIntoABox_data();
    void pictureFittedIntoABox();
    void emptyPictureBeepsAndDrawsNothing();
    void boxWithoutSizeDrawsNothing();
    void fittedPictureOnAPicture();
    void rotationTurnsClockwise();
    void rotationNeverWritesOutsideTheTarget();
    void etchedLineInTheWindowColours();
    void offScreenBuffer();
    void drawingWithoutAnOpenProjectFails();
};

void RulersAndPicturesTest::horizontalRuler_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("doors");
    QTest::addColumn<QList<double>>("major");
    QTest::addColumn<QStringList>("labelTexts");
    QTest::addColumn<int>("minorCount");
    QTest::addColumn<double>("lastMinor");

    // Majors are black ticks at 1 mm past each hundred. Minors are grey and run every 10 mm from
    // 11, under the majors too: at 2450 mm that is 244 of them, up to 2441. Three doors or none
    // give a label every 200 mm; four doors give one every 400 mm.
    QTest::newRow("2450 mm, 3 doors") << 2450 << 3 << steps(1, 2401, 100) << labels(0, 2400, 200) << 244 << 2441.0;
    QTest::newRow("2450 mm, 4 doors") << 2450 << 4 << steps(1, 2401, 100) << labels(0, 2400, 400) << 244 << 2441.0;
    QTest::newRow("2450 mm, no doors") << 2450 << 0 << steps(1, 2401, 100) << labels(0, 2400, 200) << 244 << 2441.0;
    // At 50 mm there is one major at 1 and minors from 11 to 41.
    QTest::newRow("50 mm") << 50 << 3 << QList<double>{1} << QStringList{"0"} << 4 << 41.0;
    // At 2401 mm the last major falls at the very end and the minors stop there, 240 of them.
    QTest::newRow("2401 mm: the last tick has no minors") << 2401 << 3 << steps(1, 2401, 100) << labels(0, 2400, 200)
                                                          << 240 << 2401.0;
}

void RulersAndPicturesTest::horizontalRuler()
{
    QFETCH(int, width);
    QFETCH(int, doors);
    QFETCH(QList<double>, major);
    QFETCH(QStringList, labelTexts);
    QFETCH(int, minorCount);
    QFETCH(double, lastMinor);

    Wall wall(int16_t(width), 2450);
    // The door count is set on the wall's project and, among these rows, it alone changes the
    // label step.
    wall.project->gDoors()->LetNumDoors(doors);
    modRender::DrawRulers(wall.surface);
    const auto &calls = wall.surface.calls();

    // The horizontal ruler's majors run from y -20 up to the floor; the vertical ruler's black
    // ticks lie at x -20 to 0 and are left out.
    const auto majors = linesOf(calls, Black, [](const auto &c) { return c.y1 == -20 && c.y2 == 0; });
    QCOMPARE(xs(majors), major);
    for (const auto &c : majors)
        QCOMPARE(c.x2, c.x1);
    const auto minors = linesOf(calls, RulerGrey, [](const auto &c) { return c.y1 == -10 && c.y2 == 0; });
    QCOMPARE(int(minors.size()), minorCount);
    QCOMPARE(minors.back().x1, lastMinor);
    QCOMPARE(minors.front().x1, 11.0);

    QStringList texts;
    for (const auto &c : calls) {
        // Horizontal labels are the prints whose top edge is at y -30.
        if (c.kind != Kind::Print || c.y1 != -30)
            continue;
        texts << c.text;
        // Centred on its tick, top edge 30 mm below the floor, black Helvetica 8.
        const double tick = c.text.toDouble() + 1;
        QVERIFY(qFuzzyCompare(c.x1 + wall.surface.TextWidth(c.text) / 2, tick));
        QCOMPARE(c.color, Black);
        QCOMPARE(c.state.fontName, QStringLiteral("Helvetica"));
        QCOMPARE(c.state.fontSize, 8.0);
    }
    QCOMPARE(texts, labelTexts);
}

void RulersAndPicturesTest::verticalRulerLabelsEvery200_data()
{
    QTest::addColumn<int>("doors");
    QTest::newRow("3 doors") << 3;
    QTest::newRow("4 doors") << 4;
}

void RulersAndPicturesTest::verticalRulerLabelsEvery200()
{
    QFETCH(int, doors);
    // The vertical ruler follows the height of 2450 and labels every 200 mm whatever the door
    // count, so a width of 1000 is enough.
    Wall wall(1000, 2450);
    wall.project->gDoors()->LetNumDoors(doors);
    modRender::DrawRulers(wall.surface);
    const auto &calls = wall.surface.calls();
    const auto majors = linesOf(calls, Black, [](const auto &c) { return c.x1 == -20 && c.x2 == 0; });
    QCOMPARE(ys(majors), steps(1, 2401, 100));
    const auto minors = linesOf(calls, RulerGrey, [](const auto &c) { return c.x1 == -10 && c.x2 == 0; });
    QCOMPARE(int(minors.size()), 244);
    QCOMPARE(minors.back().y1, 2441.0);

    QStringList texts;
    for (const auto &c : calls) {
        // Prints at y -30 belong to the horizontal ruler and are skipped.
        if (c.kind != Kind::Print || c.y1 == -30)
            continue;
        texts << c.text;
        // Right edge 35 mm left of the wall, centred on the value it names.
        QVERIFY(qFuzzyCompare(c.x1 + wall.surface.TextWidth(c.text), -35.0));
        // Both sides get 1000 added because qFuzzyCompare fails against zero, which label "0"
        // would need; the check says the text's y less half its height equals its value.
        QVERIFY(qFuzzyCompare(c.y1 - wall.surface.TextHeight(c.text) / 2 + 1000, c.text.toDouble() + 1000));
    }
    QCOMPARE(texts, labels(0, 2400, 200));
}

void RulersAndPicturesTest::rulersLeaveWideLinesAndTheirFont()
{
    Wall wall(2000, 1000);
    // A font and size are set first to show that DrawRulers leaves its own Helvetica 8 behind
    // rather than restoring them.
    wall.surface.setFontName(QStringLiteral("Verdana"));
    wall.surface.setFontSize(12);
    modRender::DrawRulers(wall.surface);
    const auto &calls = wall.surface.calls();
    // Ticks one pixel wide, then the two axes two pixels wide.
    QCOMPARE(calls.front().state.drawWidth, 1);
    // The vertical axis runs up the wall's height of 1000; the horizontal one, drawn last, runs
    // along its width of 2000.
    QCOMPARE(describe(calls[calls.size() - 2]), QStringLiteral("L 0 0 0 1000"));
    QCOMPARE(describe(calls.back()), QStringLiteral("L 0 0 2000 0"));
    QCOMPARE(calls.back().state.drawWidth, 2);
    QCOMPARE(calls.back().color, Black);
    // The surface keeps the width of 2, the font, the size and the black pen of the last line
    // drawn.
    QCOMPARE(wall.surface.DrawWidth(), 2);
    QCOMPARE(wall.surface.FontName(), QStringLiteral("Helvetica"));
    QCOMPARE(wall.surface.FontSize(), 8.0);
    QCOMPARE(wall.surface.ForeColor(), Black);
}

void RulersAndPicturesTest::gridOverTheWall()
{
    Wall wall(1000, 2000);
    // A width of 2 set beforehand must not reach the grid lines.
    wall.surface.setDrawWidth(2);
    modPrices::DrawGrid(wall.surface);
    const auto &calls = wall.surface.calls();
    // Light lines run every 100 mm from 51 and grey ones every 100 mm from 1, each spanning the
    // whole wall: on 1000 by 2000 that is 10 vertical and 20 horizontal lines of each kind.
    const int32_t light = rgbColor(240, 240, 240);
    const auto vertical = [](const auto &c) { return c.x1 == c.x2; };
    const auto horizontal = [](const auto &c) { return c.y1 == c.y2; };
    QCOMPARE(xs(linesOf(calls, light, vertical)), steps(51, 951, 100));
    QCOMPARE(ys(linesOf(calls, light, horizontal)), steps(51, 1951, 100));
    QCOMPARE(xs(linesOf(calls, RulerGrey, vertical)), steps(1, 901, 100));
    QCOMPARE(ys(linesOf(calls, RulerGrey, horizontal)), steps(1, 1901, 100));
    QCOMPARE(calls.size(), size_t(10 + 20 + 10 + 20));
    // Light lines first, every line over the whole wall, one pixel wide.
    QCOMPARE(calls[29].color, light);
    QCOMPARE(calls[30].color, RulerGrey);
    QCOMPARE(describe(calls[0]), QStringLiteral("L 51 0 51 2000"));
    QCOMPARE(describe(calls[10]), QStringLiteral("L 0 51 1000 51"));
    for (const auto &c : calls)
        QCOMPARE(c.state.drawWidth, 1);
}

void RulersAndPicturesTest::setbacks_data()
{
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("right");
    QTest::addColumn<QStringList>("shapes");
    // Each setback is a light fill, a hatched box and the line of its inner edge, all the full
    // height of 2400; a right setback of 150 on a 3000 wall spans 2850 to 3000, and a setback of
    // zero or less draws nothing.
    QTest::newRow("right only") << 0 << 150 << QStringList{"F 2850 0 3000 2400", "B 2850 0 3000 2400", "L 2850 0 2850 2400"};
    QTest::newRow("left only") << 100 << -5 << QStringList{"F 0 0 100 2400", "B 0 0 100 2400", "L 100 0 100 2400"};
    QTest::newRow("both") << 100 << 150
                          << QStringList{"F 0 0 100 2400", "B 0 0 100 2400", "L 100 0 100 2400", "F 2850 0 3000 2400",
                                         "B 2850 0 3000 2400", "L 2850 0 2850 2400"};
    QTest::newRow("none") << 0 << 0 << QStringList{};
    QTest::newRow("negative") << -10 << -1 << QStringList{};
}

void RulersAndPicturesTest::setbacks()
{
    QFETCH(int, left);
    QFETCH(int, right);
    QFETCH(QStringList, shapes);
    Wall wall(3000, 2400);
    wall.view().gSetbackLeft = left;
    wall.view().gSetbackRight = right;
    // A width of 2 set beforehand must come back as 1 on each fill call.
    wall.surface.setDrawWidth(2);
    modRender::DrawSetbacks(wall.surface);
    const auto &calls = wall.surface.calls();
    QCOMPARE(describe(calls), shapes);
    const int32_t hatch = rgbColor(120, 120, 120);
    // Steps of three rely on every setback drawing exactly three calls.
    for (size_t i = 0; i < calls.size(); i += 3) {
        QCOMPARE(calls[i].color, rgbColor(245, 245, 245));
        QCOMPARE(calls[i + 1].color, hatch);
        QCOMPARE(calls[i + 1].state.fillStyle, DrawSurface::FillStyle::DownwardDiagonal);
        QCOMPARE(calls[i + 1].state.fillColor, hatch);
        QCOMPARE(calls[i + 2].color, hatch);
        QCOMPARE(calls[i + 2].state.fillStyle, DrawSurface::FillStyle::Transparent);
        QCOMPARE(calls[i].state.drawWidth, 1);
    }
    // The fill style is left transparent after the last edge line.
    QCOMPARE(wall.surface.fillStyle(), DrawSurface::FillStyle::Transparent);
}

void RulersAndPicturesTest::maxKeepsTheFirstOnATie()
{
    QCOMPARE(modRender::Max(2, 2), 2.0);
    QCOMPARE(modRender::Max(1, 3), 3.0);
    QCOMPARE(modRender::Max(3, 1), 3.0);
    // Equal values: the first is returned (told apart by the sign of zero).
    QVERIFY(std::signbit(modRender::Max(-0.0, 0.0)));
    QVERIFY(!std::signbit(modRender::Max(0.0, -0.0)));
}

void RulersAndPicturesTest::pictureFittedIntoABox_data()
{
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QSize>("box");
    QTest::addColumn<QRectF>("drawn");
    // The expected rectangles are in the box's pixels: 400 by 300 into 200 by 200 halves to 200 by
    // 150 with 25 above and below, 100 by 50 doubles to 200 by 100, and 50 by 100 keeps its size,
    // centred at 125 in a box 300 wide.
    QTest::newRow("400 x 300 into 200 x 200") << QSize(400, 300) << QSize(200, 200) << QRectF(0, 25, 200, 150);
    QTest::newRow("100 x 50 into 200 x 200") << QSize(100, 50) << QSize(200, 200) << QRectF(0, 50, 200, 100);
    QTest::newRow("tall picture") << QSize(50, 100) << QSize(300, 100) << QRectF(125, 0, 50, 100);
    QTest::newRow("same shape") << QSize(20, 10) << QSize(200, 100) << QRectF(0, 0, 200, 100);
}

void RulersAndPicturesTest::pictureFittedIntoABox()
{
    QFETCH(QSize, picture);
    QFETCH(QSize, box);
    QFETCH(QRectF, drawn);
    RecordingSurface surface(box.width(), box.height());
    // A user scale is set first to show that it is restored, with its height of -100, after the
    // fitting.
    surface.Scale(0, 100, 100, 0);
    QImage image(picture, QImage::Format_RGB32);
    image.fill(Qt::red);
    modRender::DrawPictureFitted(image, surface);
    const auto &calls = surface.calls();
    // Exactly three calls: a clear, the picture, then a refresh.
    QCOMPARE(calls.size(), size_t(3));
    QCOMPARE(calls[0].kind, Kind::Cls);
    QCOMPARE(calls[1].kind, Kind::Picture);
    QCOMPARE(QRectF(QPointF(calls[1].x1, calls[1].y1), QPointF(calls[1].x2, calls[1].y2)), drawn);
    QCOMPARE(calls[1].pictureSize, picture);
    QVERIFY(calls[1].smooth);
    QCOMPARE(calls[2].kind, Kind::Refresh);
    // The scale is back.
    QCOMPARE(surface.scaleMode(), DrawSurface::ScaleMode::User);
    QCOMPARE(surface.ScaleHeight(), -100.0);
}

void RulersAndPicturesTest::emptyPictureBeepsAndDrawsNothing()
{
    int beeps = 0;
    // The hook counts beeps; it is removed before beeps goes out of scope so that no later beep
    // reaches this local.
    SystemBeep::install([&] { ++beeps; });
    RecordingSurface surface(200, 200);
    modRender::DrawPictureFitted(QImage(), surface);
    SystemBeep::install({});
    QCOMPARE(beeps, 1);
    QVERIFY(surface.calls().empty());
}

void RulersAndPicturesTest::boxWithoutSizeDrawsNothing()
{
    int beeps = 0;
    SystemBeep::install([&] { ++beeps; });
    // A box with zero width or height is skipped: no calls, no beep, and the scale mode is left in
    // twips.
    for (const QSize size : {QSize(0, 100), QSize(100, 0)}) {
        RecordingSurface surface(size.width(), size.height());
        QImage image(40, 30, QImage::Format_RGB32);
        modRender::DrawPictureFitted(image, surface);
        QVERIFY(surface.calls().empty());
        QCOMPARE(surface.scaleMode(), DrawSurface::ScaleMode::Twip);
    }
    SystemBeep::install({});
    QCOMPARE(beeps, 0);
}

void RulersAndPicturesTest::fittedPictureOnAPicture()
{
    PictureSurface box(200, 200);
    // The back colour is what the clearing fills, so the bands above and below the fitted picture
    // show blue.
    box.setBackColor(rgbColor(0, 0, 255));
    int refreshed = 0;
    // onRefresh counts the one refresh that ends the fitting.
    box.onRefresh = [&] { ++refreshed; };
    QImage image(400, 300, QImage::Format_RGB32);
    image.fill(Qt::red);
    modRender::DrawPictureFitted(image, box);
    QCOMPARE(refreshed, 1);
    QCOMPARE(box.image().pixel(100, 10), qRgb(0, 0, 255));  // the cleared band above
    QCOMPARE(box.image().pixel(100, 100), qRgb(255, 0, 0)); // the picture
    QCOMPARE(box.image().pixel(100, 190), qRgb(0, 0, 255)); // and below
    // After drawing, the surface is back in twips.
    QCOMPARE(box.scaleMode(), DrawSurface::ScaleMode::Twip);
}

void RulersAndPicturesTest::rotationTurnsClockwise()
{
    // Each source pixel's red and green values encode its column and row, so the target shows
    // where every pixel went.
    PictureSurface source(3, 2);
    QImage &pixels = source.editImage();
    for (int j = 0; j < 2; ++j)
        for (int i = 0; i < 3; ++i)
            pixels.setPixel(i, j, qRgb(10 * i, 10 * j, 7));
    PictureSurface target(2, 3);
    modRender::RotatePicture90(source, target);
    for (int j = 0; j < 2; ++j)
        for (int i = 0; i < 3; ++i)
            QCOMPARE(target.image().pixel(2 - 1 - j, i), qRgb(10 * i, 10 * j, 7));
    // The top row of the source becomes the right column of the target.
    QCOMPARE(target.image().pixel(1, 0), qRgb(0, 0, 7));
    QCOMPARE(target.image().pixel(1, 2), qRgb(20, 0, 7));
}

void RulersAndPicturesTest::rotationNeverWritesOutsideTheTarget()
{
    PictureSurface source(40, 30);
    source.editImage().fill(Qt::black);
    // Targets smaller or larger than the rotated 30 by 40, and one of a single pixel, keep their
    // own size after rotation.
    for (const QSize size : {QSize(10, 10), QSize(60, 70), QSize(1, 1)}) {
        PictureSurface target(size.width(), size.height());
        modRender::RotatePicture90(source, target);
        QCOMPARE(target.image().size(), size);
        // Column target width − 1 − j holds source row j where both exist.
        QCOMPARE(target.image().pixel(size.width() - 1, 0), qRgb(0, 0, 0));
    }
    PictureSurface small(30, 40);
    modRender::RotatePicture90(source, small); // the right size fills it
    // Target pixel (0, 39) comes from source column 39, row 29, the source's bottom-right corner.
    QCOMPARE(small.image().pixel(0, 39), qRgb(0, 0, 0));
}

void RulersAndPicturesTest::etchedLineInTheWindowColours()
{
    // A window that draws the line in its paint event, in twips (15 a pixel).
    class Window : public QWidget
    {
    public:
        void paintEvent(QPaintEvent *) override
        {
            PainterSurface surface(*this);
            surface.setBackColor(rgbColor(255, 255, 255));
            surface.Cls();
            // 150 and 300 twips are pixels 10 and 20, and 1500 twips is 100 pixels: the dark line
            // runs along row 20 from column 10 to 110, and the light one a pixel lower and to the
            // right.
            modPrices::DrawEtchedLine(surface, 150, 300, 1500);
        }
    };
    Window window;
    window.resize(200, 100);
    QPalette palette = window.palette();
    // Distinct Dark and Light palette colours show which of the two lines takes which.
    palette.setColor(QPalette::Dark, QColor(100, 0, 0));
    palette.setColor(QPalette::Light, QColor(0, 100, 0));
    window.setPalette(palette);
    // grab() renders the widget through its paint event without showing it on screen.
    const QImage image = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(image.pixel(10, 20), qRgb(100, 0, 0));
    QCOMPARE(image.pixel(110, 20), qRgb(100, 0, 0));
    QCOMPARE(image.pixel(11, 21), qRgb(0, 100, 0));
    QCOMPARE(image.pixel(111, 21), qRgb(0, 100, 0));
    // Pixels beside and below the pair keep the cleared white.
    QCOMPARE(image.pixel(10, 21), qRgb(255, 255, 255));
    QCOMPARE(image.pixel(60, 22), qRgb(255, 255, 255));
}

void RulersAndPicturesTest::offScreenBuffer()
{
    CRender render;
    // No buffer exists before Init, and Destroy must reset both the device and the image.
    QVERIFY(!render.gBufferDC);
    render.Init();
    QVERIFY(render.gBufferDC);
    QVERIFY(render.gBufferImage && !render.gBufferImage->isNull());
    render.Destroy();
    QVERIFY(!render.gBufferDC);
    QVERIFY(!render.gBufferImage);
}

void RulersAndPicturesTest::drawingWithoutAnOpenProjectFails()
{
    RecordingSurface surface;
    // No Wall opens a project here, so each drawing raises ObjectNotSet before recording anything.
    QCOMPARE(TestSupport::errorOf([&] { modRender::DrawRulers(surface); }), ErrNo::ObjectNotSet);
    QCOMPARE(TestSupport::errorOf([&] { modPrices::DrawGrid(surface); }), ErrNo::ObjectNotSet);
    QCOMPARE(TestSupport::errorOf([&] { modRender::DrawSetbacks(surface); }), ErrNo::ObjectNotSet);
    QVERIFY(surface.calls().empty());
}

SORN_TEST_MAIN(RulersAndPicturesTest)
#include "tst_rulersandpictures.moc"
