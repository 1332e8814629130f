/*
 * Checks the drawing surfaces against their pixels and their records. PictureSurface draws into a
 * QImage that is read back pixel by pixel. RecordingSurface keeps each call together with the
 * drawing state at that moment. PrinterSurface writes PDF pages, which are checked with the
 * pdftotext and pdfinfo tools. The helpers count non-white pixels and set a millimetre scale with
 * y up, so an expected device row is 500 minus the user y.
 */
#include "PictureSurface.h"
#include "PrinterSurface.h"
#include "RecordingSurface.h"
#include "SornError.h"
#include "TestSupport.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest/QtTest>

namespace {

const QRgb White = qRgb(255, 255, 255);

// Coordinates outside the image count as not inked, so checks on neighbouring pixels may step past
// the edge.
bool inked(const QImage &image, int x, int y)
{
    return x >= 0 && y >= 0 && x < image.width() && y < image.height() && image.pixel(x, y) != White;
}

// The smallest rectangle around every pixel that is not white.
QRect inkBox(const QImage &image)
{
    // Starts as a null rectangle; uniting a null rectangle with another gives the other, so the
    // first ink pixel sets the box, and an all-white image returns an empty box.
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != White)
                box = box.united(QRect(x, y, 1, 1));
    return box;
}

int inkCount(const QImage &image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += image.pixel(x, y) != White ? 1 : 0;
    return count;
}

// A 1000 × 500 pixel picture in millimetres, one pixel per millimetre, y up from the bottom edge.
void millimetres(DrawSurface &surface)
{
    // Left 0, top 500, right 1000, bottom 0: on a 1000 × 500 picture one unit is one pixel and
    // user y = 500 is device row 0, so y = 100 lands on row 400.
    surface.Scale(0, 500, 1000, 0);
}

QString run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    // Gives up after 30 seconds, or if the program never starts, and returns an empty string,
    // which then fails the contains checks.
    if (!process.waitForFinished(30000))
        return QString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace

// The drawing surface: scale and mapping, the state it keeps, and what the QPainter surface puts
// on pictures and PDF pages.
class DrawSurfaceTest : public QObject
{
    Q_OBJECT

private slots:
    // Each test starts from a freshly reset home folder.
    void init() { TestSupport::resetHome(); }

    void scalesMapAndRestore();
    void refusesAnEmptyScale();
    void lineLandsOnPixels_data();
    void lineLandsOnPixels();
    void zeroLengthLineSetsOnePixel();
    void boxesAndFilledBoxes();
    void circleStaysRoundUnderNonUniformScale();
    void hatchRunsFromUpperLeftToLowerRight();
    void printedTextIsUprightBelowItsPosition();
    void printMovesTheTextPositionDown();
    void textMeasuresCoverEveryLine();
    void paintedPictureIsStretched();
    void clsClearsToTheBackColour();
    void resizedPictureFollowsInTwipsAndPixels();
    void recordingKeepsTheStateOfEachCall();
    void pdfPagesCarryTheirText();
    void abandonedPdfLeavesNoFile();
};

void DrawSurfaceTest::scalesMapAndRestore()
{
    PictureSurface picture(200, 100);
    // A new surface is in twips: 15 per pixel.
    QCOMPARE(picture.scaleMode(), DrawSurface::ScaleMode::Twip);
    // 200 pixels at 15 twips each make 3000 across, and 100 pixels make 1500 down.
    QCOMPARE(picture.ScaleWidth(), 3000.0);
    QCOMPARE(picture.ScaleHeight(), 1500.0);
    QCOMPARE(picture.Width(), 3000.0);
    QCOMPARE(picture.pixelWidth(), 15.0);

    picture.Scale(-100, 2000, 300, 0); // y up
    QCOMPARE(picture.ScaleLeft(), -100.0);
    QCOMPARE(picture.ScaleTop(), 2000.0);
    QCOMPARE(picture.ScaleWidth(), 400.0);
    QCOMPARE(picture.ScaleHeight(), -2000.0);
    // The width 300 − (−100) = 400 over 200 pixels gives 2 units a pixel; the height 0 − 2000 =
    // −2000 over 100 pixels gives 20 units a pixel, with the sign dropped.
    QCOMPARE(picture.pixelWidth(), 2.0);
    QCOMPARE(picture.pixelHeight(), 20.0);
    QCOMPARE(picture.toDevice(QPointF(-100, 2000)), QPointF(0, 0));
    // x = (100 + 100) / 2 = 100 and y = (2000 − 1000) / 20 = 50.
    QCOMPARE(picture.toDevice(QPointF(100, 1000)), QPointF(100, 50));
    // Back the other way: −100 + 200 × 2 = 300 and 2000 − 100 × 20 = 0.
    QCOMPARE(picture.toUser(QPointF(200, 100)), QPointF(300, 0));

    // The saved state holds the user scale, so restoring it after a switch to Pixel brings back
    // User mode and the same mapping.
    const DrawSurface::ScaleState saved = picture.scale();
    picture.setScaleMode(DrawSurface::ScaleMode::Pixel);
    QCOMPARE(picture.ScaleWidth(), 200.0);
    // In Pixel mode user and device coordinates are the same.
    QCOMPARE(picture.toDevice(QPointF(7, 9)), QPointF(7, 9));
    picture.setScale(saved);
    QCOMPARE(picture.scaleMode(), DrawSurface::ScaleMode::User);
    QCOMPARE(picture.toDevice(QPointF(100, 1000)), QPointF(100, 50));
}

void DrawSurfaceTest::refusesAnEmptyScale()
{
    RecordingSurface surface;
    surface.Scale(0, 10, 10, 0);
    // A zero width (left equals right) is refused with InvalidCall.
    QCOMPARE(TestSupport::errorOf([&] { surface.Scale(5, 0, 5, 10); }), ErrNo::InvalidCall);
    // A zero height (top equals bottom) is refused in the same way.
    QCOMPARE(TestSupport::errorOf([&] { surface.Scale(0, 3, 10, 3); }), ErrNo::InvalidCall);
    QCOMPARE(surface.ScaleWidth(), 10.0); // the old scale stays
}

void DrawSurfaceTest::lineLandsOnPixels_data()
{
    QTest::addColumn<int>("width");
    QTest::newRow("1 pixel") << 1;
    QTest::newRow("2 pixels") << 2;
    QTest::newRow("5 pixels") << 5;
}

void DrawSurfaceTest::lineLandsOnPixels()
{
    QFETCH(int, width);
    PictureSurface picture(1000, 500);
    millimetres(picture);
    picture.setDrawWidth(width);
    picture.Line(100, 100, 900, 100, rgbColor(255, 0, 0)); // device row 400
    picture.Line(50, 200, 50, 400, rgbColor(0, 0, 255));   // device column 50, rows 100 to 300
    const QImage &image = picture.image();

    // Counts the inked rows across the red line at column 500; a line of width w must cover
    // exactly w rows near row 400, wherever it is centred.
    int rows = 0;
    for (int y = 390; y <= 410; ++y)
        rows += inked(image, 500, y) ? 1 : 0;
    QCOMPARE(rows, width);
    // With an even width the centre may fall on row 399 or on row 400.
    QVERIFY(image.pixel(500, 400) == qRgb(255, 0, 0) || image.pixel(500, 399) == qRgb(255, 0, 0));
    QVERIFY(inked(image, 100, 400) || inked(image, 100, 399));
    // The line may run past its ends by at most its own width.
    QVERIFY(!inked(image, 100 - width - 1, 400));
    QVERIFY(!inked(image, 900 + width + 1, 400));

    int columns = 0;
    for (int x = 40; x <= 60; ++x)
        columns += inked(image, x, 200) ? 1 : 0;
    // The same count across the blue line at row 200 must also equal the width.
    QCOMPARE(columns, width);
    QVERIFY(!inked(image, 50, 100 - width - 1));
    QVERIFY(!inked(image, 50, 300 + width + 1));
}

void DrawSurfaceTest::zeroLengthLineSetsOnePixel()
{
    PictureSurface picture(1000, 500);
    millimetres(picture);
    // User (300, 300) maps to device (300, 200), which must be the only pixel set.
    picture.Line(300, 300, 300, 300, rgbColor(0, 128, 0));
    QCOMPARE(inkCount(picture.image()), 1);
    QCOMPARE(picture.image().pixel(300, 200), qRgb(0, 128, 0));
}

void DrawSurfaceTest::boxesAndFilledBoxes()
{
    PictureSurface picture(1000, 500);
    millimetres(picture);
    // Transparent fill: only the outline.
    picture.Box(100, 100, 200, 200, rgbColor(0, 0, 0));
    // The top edge at y = 200 falls on row 300; row 350 inside the box stays white.
    QVERIFY(inked(picture.image(), 150, 300) || inked(picture.image(), 150, 299));
    QVERIFY(!inked(picture.image(), 150, 350));
    // Solid fill: the fill colour inside, the line colour on the outline.
    picture.setFillStyle(DrawSurface::FillStyle::Solid);
    picture.setFillColor(rgbColor(192, 180, 160));
    picture.Box(300, 100, 400, 200, rgbColor(96, 64, 84));
    // (350, 350) lies inside the box, and (300, 350) lies on its left edge.
    QCOMPARE(picture.image().pixel(350, 350), qRgb(192, 180, 160));
    QCOMPARE(picture.image().pixel(300, 350), qRgb(96, 64, 84));
    // A filled box takes its own colour, border included, whatever the fill style.
    picture.setFillStyle(DrawSurface::FillStyle::Transparent);
    picture.FilledBox(500, 100, 600, 200, rgbColor(10, 20, 30));
    QCOMPARE(picture.image().pixel(550, 350), qRgb(10, 20, 30));
    QCOMPARE(picture.image().pixel(500, 350), qRgb(10, 20, 30));
}

void DrawSurfaceTest::circleStaysRoundUnderNonUniformScale()
{
    PictureSurface picture(1000, 500);
    picture.Scale(0, 100, 1000, 0); // 1 pixel per unit across, 5 per unit up
    // The radius of 100 is taken in horizontal units, so the ink is about 201 pixels both across
    // and down, centred on device (500, 250) because y 50 of 100 at 5 pixels a unit is row 250.
    picture.Circle(500, 50, 100, rgbColor(0, 0, 0));
    const QRect box = inkBox(picture.image());
    QVERIFY2(std::abs(box.width() - 201) <= 2, qPrintable(QString::number(box.width())));
    QVERIFY2(std::abs(box.height() - 201) <= 2, qPrintable(QString::number(box.height())));
    QVERIFY(std::abs(box.center().x() - 500) <= 1);
    QVERIFY(std::abs(box.center().y() - 250) <= 1);
}

void DrawSurfaceTest::hatchRunsFromUpperLeftToLowerRight()
{
    PictureSurface picture(1000, 500);
    millimetres(picture);
    picture.setFillStyle(DrawSurface::FillStyle::DownwardDiagonal);
    picture.setFillColor(rgbColor(120, 120, 120));
    // The box spans device columns 100 to 300 and rows 200 to 400.
    picture.Box(100, 100, 300, 300, rgbColor(120, 120, 120));
    const QImage &image = picture.image();
    int downward = 0;
    int upward = 0;
    // Scans a window inside the border and, for each ink pixel, looks at its down-right and
    // up-right neighbours; a downward hatch links only down-right.
    for (int y = 220; y < 280; ++y)
        for (int x = 120; x < 280; ++x)
            if (inked(image, x, y)) {
                downward += inked(image, x + 1, y + 1) ? 1 : 0;
                upward += inked(image, x + 1, y - 1) ? 1 : 0;
            }
    QVERIFY2(downward > 100, qPrintable(QString::number(downward)));
    // No up-right neighbour is inked, so no stroke runs the other way.
    QCOMPARE(upward, 0);
    // The hatch leaves the ground between its lines alone.
    QVERIFY(inkCount(image) < 200 * 200 / 2);
}

void DrawSurfaceTest::printedTextIsUprightBelowItsPosition()
{
    PictureSurface picture(1000, 500);
    millimetres(picture);
    picture.setFontName(QStringLiteral("Helvetica"));
    picture.setFontSize(40);
    picture.setForeColor(rgbColor(0, 0, 0));
    picture.setCurrentX(100);
    picture.setCurrentY(400); // device row 100
    picture.Print(QStringLiteral("L"));
    const QImage &image = picture.image();
    const QRect box = inkBox(image);
    QVERIFY(!box.isEmpty());
    // The top of the ink lies within 40 pixels below row 100, so the text hangs below CurrentY
    // rather than sitting on it.
    QVERIFY2(box.top() >= 100 && box.top() < 100 + 40, qPrintable(QString::number(box.top())));
    QVERIFY(box.left() >= 100 && box.left() < 130);
    // The ink ends within one text height of the position.
    QVERIFY(box.bottom() <= 100 + picture.TextHeight(QStringLiteral("L")));
    // Upright: the foot of the L is its widest row.
    auto rowInk = [&](int y) {
        int n = 0;
        for (int x = box.left(); x <= box.right(); ++x)
            n += inked(image, x, y) ? 1 : 0;
        return n;
    };
    // The bottom row must carry more than twice the ink of the top row, which an L upside down
    // would not.
    QVERIFY(rowInk(box.bottom()) > 2 * rowInk(box.top()));
}

void DrawSurfaceTest::printMovesTheTextPositionDown()
{
    // Runs once with y up and once with y down; both scales start at left −50.
    for (const bool upwards : {true, false}) {
        PictureSurface picture(1000, 500);
        if (upwards)
            picture.Scale(-50, 500, 950, 0);
        else
            picture.Scale(-50, 0, 950, 500);
        picture.setCurrentX(200);
        picture.setCurrentY(300);
        const double line = picture.TextHeight(QStringLiteral("x"));
        QVERIFY(line > 0.0);
        picture.Print(QStringLiteral("x"));
        // Print sends CurrentX back to ScaleLeft, −50, not to where the text began.
        QCOMPARE(picture.CurrentX(), -50.0);
        // CurrentY moves one text height down the page: minus with y up, plus with y down.
        QVERIFY(qFuzzyCompare(picture.CurrentY(), upwards ? 300 - line : 300 + line));
    }
}

void DrawSurfaceTest::textMeasuresCoverEveryLine()
{
    PictureSurface picture(400, 400);
    picture.Scale(0, 400, 400, 0);
    const double one = picture.TextHeight(QStringLiteral("Aq"));
    QVERIFY(one > 0.0);
    // Three lines split by CRLF measure three times one line.
    QVERIFY(qFuzzyCompare(picture.TextHeight(QStringLiteral("Aq\r\nAq\r\nAq")), 3 * one));
    // The width of several lines is the width of the widest of them.
    QVERIFY(qFuzzyCompare(picture.TextWidth(QStringLiteral("ab\r\nabcdef\r\nabc")), picture.TextWidth(QStringLiteral("abcdef"))));
    QVERIFY(picture.TextWidth(QStringLiteral("abcdef")) > picture.TextWidth(QStringLiteral("abc")));

    RecordingSurface recording(1000, 1000);
    recording.setScaleMode(DrawSurface::ScaleMode::Pixel);
    recording.setFontSize(10);
    QVERIFY(qFuzzyCompare(recording.TextWidth(QStringLiteral("12345")), 5 * 0.6 * 10 * 96 / 72.0));
    QVERIFY(qFuzzyCompare(recording.TextHeight(QStringLiteral("1\r\n2")), 2 * 1.2 * 10 * 96 / 72.0));
}

void DrawSurfaceTest::paintedPictureIsStretched()
{
    QImage source(2, 2, QImage::Format_RGB32);
    source.setPixel(0, 0, qRgb(255, 0, 0));
    source.setPixel(1, 0, qRgb(0, 255, 0));
    source.setPixel(0, 1, qRgb(0, 0, 255));
    source.setPixel(1, 1, qRgb(0, 0, 0));
    PictureSurface picture(100, 100);
    picture.setScaleMode(DrawSurface::ScaleMode::Pixel);
    // The 2 × 2 source is stretched over 40 × 60 pixels from (10, 20), so each source pixel
    // becomes a 20 × 30 block; x = 55 and y = 85 lie past the picture's right and bottom edges at
    // 50 and 80.
    picture.PaintPicture(source, 10, 20, 40, 60, false);
    const QImage &image = picture.image();
    QCOMPARE(image.pixel(15, 25), qRgb(255, 0, 0));
    QCOMPARE(image.pixel(45, 25), qRgb(0, 255, 0));
    QCOMPARE(image.pixel(15, 75), qRgb(0, 0, 255));
    QCOMPARE(image.pixel(45, 75), qRgb(0, 0, 0));
    QCOMPARE(image.pixel(55, 25), White);
    QCOMPARE(image.pixel(15, 85), White);
}

void DrawSurfaceTest::clsClearsToTheBackColour()
{
    PictureSurface picture(50, 50);
    picture.setScaleMode(DrawSurface::ScaleMode::Pixel);
    picture.Line(0, 0, 49, 49, rgbColor(0, 0, 0));
    picture.setCurrentX(20);
    picture.setCurrentY(30);
    picture.setBackColor(rgbColor(1, 2, 3));
    // Cls fills with the back colour set just before it and puts the current position back at 0,
    // 0.
    picture.Cls();
    QCOMPARE(picture.image().pixel(10, 10), qRgb(1, 2, 3));
    QCOMPARE(picture.CurrentX(), 0.0);
    QCOMPARE(picture.CurrentY(), 0.0);
}

void DrawSurfaceTest::resizedPictureFollowsInTwipsAndPixels()
{
    PictureSurface picture;
    picture.resizeTwips(3000, 1500);
    // 3000 × 1500 twips at 15 twips a pixel is 200 × 100 pixels.
    QCOMPARE(picture.image().size(), QSize(200, 100));
    QCOMPARE(picture.ScaleWidth(), 3000.0);
    picture.setScaleMode(DrawSurface::ScaleMode::Pixel);
    picture.resizePixels(30, 40);
    // In Pixel mode the scale follows the new pixel size, while Height stays in twips: 40 × 15 =
    // 600.
    QCOMPARE(picture.ScaleWidth(), 30.0);
    QCOMPARE(picture.ScaleHeight(), 40.0);
    QCOMPARE(picture.Height(), 600.0);
    picture.Line(0, 0, 29, 0, rgbColor(0, 0, 0));
    // Column 29 is the last one in the 30-pixel-wide picture.
    QVERIFY(inked(picture.image(), 29, 0));
    int refreshed = 0;
    // Refresh calls onRefresh exactly once.
    picture.onRefresh = [&] { ++refreshed; };
    picture.Refresh();
    QCOMPARE(refreshed, 1);
}

void DrawSurfaceTest::recordingKeepsTheStateOfEachCall()
{
    RecordingSurface surface(1000, 500);
    millimetres(surface);
    surface.setDrawWidth(2);
    surface.setDrawStyle(DrawSurface::LineStyle::Dot);
    surface.Line(1, 2, 3, 4, rgbColor(9, 8, 7));
    surface.setDrawWidth(0); // at least one pixel
    surface.setFontName(QStringLiteral("Verdana"));
    surface.setFontSize(6);
    surface.setCurrentX(10);
    surface.setCurrentY(20);
    surface.Print(QStringLiteral("text"));
    surface.setForeColor(rgbColor(0, 0, 255));
    surface.Line(5, 6, 7, 8);

    // The setters record nothing, so two Lines and one Print make three calls.
    QCOMPARE(surface.calls().size(), size_t(3));
    const auto &line = surface.calls()[0];
    QCOMPARE(line.kind, RecordingSurface::Kind::Line);
    QCOMPARE(line.state.drawWidth, 2);
    QCOMPARE(line.state.drawStyle, DrawSurface::LineStyle::Dot);
    QCOMPARE(line.color, rgbColor(9, 8, 7));
    // Comparing the endpoints as one QRectF checks all four coordinates at once, in the user units
    // they were given in.
    QCOMPARE(QRectF(QPointF(line.x1, line.y1), QPointF(line.x2, line.y2)), QRectF(QPointF(1, 2), QPointF(3, 4)));
    const auto &print = surface.calls()[1];
    QCOMPARE(print.text, QStringLiteral("text"));
    QCOMPARE(print.x1, 10.0);
    QCOMPARE(print.y1, 20.0);
    QCOMPARE(print.state.fontName, QStringLiteral("Verdana"));
    // A width of 0 is recorded as 1.
    QCOMPARE(print.state.drawWidth, 1);
    QCOMPARE(surface.calls()[2].color, rgbColor(0, 0, 255)); // the fore colour
    QCOMPARE(toQColor(rgbColor(1, 2, 3)), QColor(1, 2, 3));
    // Red sits in the lowest byte: 200 + 100 × 256 + 50 × 65536 = 3302600.
    QCOMPARE(fromQColor(QColor(200, 100, 50)), 200 + 100 * 256 + 50 * 65536);
}

void DrawSurfaceTest::pdfPagesCarryTheirText()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("pages.pdf"));
    {
        PrinterSurface printer(file);
        QVERIFY(printer.isPrinter());
        QCOMPARE(printer.scaleMode(), DrawSurface::ScaleMode::Twip);
        // The whole A4 page, 20 twips a point.
        const QSizeF a4 = QPageSize(QPageSize::A4).sizePoints();
        QCOMPARE(printer.Width(), a4.width() * 20);
        QCOMPARE(printer.Height(), a4.height() * 20);
        // The scale width may be smaller than the width of the whole page.
        QVERIFY(printer.ScaleWidth() <= printer.Width());
        printer.setFontName(QStringLiteral("Helvetica"));
        printer.setFontSize(12);
        // 1440 twips is one inch from the left and top.
        printer.setCurrentX(1440);
        printer.setCurrentY(1440);
        printer.Print(QStringLiteral("First page of the order"));
        printer.Line(1440, 3000, 8000, 3000, rgbColor(0, 0, 0));
        printer.NewPage();
        printer.setCurrentX(1440);
        printer.setCurrentY(1440);
        printer.Print(QStringLiteral("Second page"));
        QVERIFY(!QFile::exists(file)); // nothing until the document ends
        printer.EndDoc();
    }
    QVERIFY(QFile::exists(file));
    // With "-" as its output, pdftotext writes the text to standard output, which run reads.
    const QString text = run(QStringLiteral("pdftotext"), {file, QStringLiteral("-")});
    QVERIFY2(text.contains(QStringLiteral("First page of the order")), qPrintable(text));
    QVERIFY(text.contains(QStringLiteral("Second page")));
    const QString info = run(QStringLiteral("pdfinfo"), {file});
    // pdfinfo must report two pages, the second begun by NewPage.
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+2\\b"))), qPrintable(info));
}

void DrawSurfaceTest::abandonedPdfLeavesNoFile()
{
    QTemporaryDir dir;
    const QString killed = dir.filePath(QStringLiteral("killed.pdf"));
    const QString dropped = dir.filePath(QStringLiteral("dropped.pdf"));
    {
        PrinterSurface printer(killed);
        printer.setCurrentX(1000);
        printer.setCurrentY(1000);
        printer.Print(QStringLiteral("never printed"));
        printer.NewPage();
        // KillDoc abandons the document even after a page break.
        printer.KillDoc();
    }
    {
        PrinterSurface printer(dropped);
        // This printer is dropped without EndDoc.
        printer.Print(QStringLiteral("never ended"));
    }
    QVERIFY(!QFile::exists(killed));
    QVERIFY(!QFile::exists(dropped));
    // The folder is left with no other file either.
    QVERIFY(QDir(dir.path()).entryList(QDir::Files).isEmpty());
}

SORN_TEST_MAIN(DrawSurfaceTest)
#include "tst_drawsurface.moc"
