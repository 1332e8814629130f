// The door preview control's state, its door and filling records, its pictures and its layout.
#include "CVantorCtrl.h"
#include "IntegerPart.h"
#include "InvalidArgumentError.h"
#include "TestSupport.h"

#include <QTemporaryDir>
#include <QtTest/QtTest>

#include <sys/stat.h>

#include <cmath>
#include <functional>
#include <limits>

using RecordCase = std::function<void()>;
// Registering the std::function type lets QTest::addColumn and QFETCH carry a whole check as one
// data column, so each row of recordRules_data is a self-contained lambda.
Q_DECLARE_METATYPE(RecordCase)
Q_DECLARE_METATYPE(PixelRect)

namespace {

// A control of the main window's size with n doors of three fillings each (0.25, 0.25, 0.5).
void setUpDoors(CVantorCtrl &ctrl, int n, int width = 594, int height = 376)
{
    // The size becomes the client rect that ComputeLayout, GetFillingRect and GetDoorOrigin read,
    // so every pixel expectation in the layout rows depends on it.
    ctrl.resize(width, height);
    // The counts are written straight into the fields rather than through the control's dispatch
    // calls, so no events are raised and no host is needed.
    ctrl.DoorCount = n;
    // A default of 3 matches the three records each door gets, so ShownFillingCount gives 3 for
    // these doors, whose own count stays 0.
    ctrl.DefaultFillingCount = 3;
    for (int i = 0; i < n; ++i) {
        auto door = std::make_unique<CDoor>();
        // Records are created first and shares set afterwards, because a newly created record has
        // share 0 (see the row about a filling never given a height).
        door->CreateFillings(3);
        door->Fillings[0]->RelHeight = 0.25;
        door->Fillings[1]->RelHeight = 0.25;
        door->Fillings[2]->RelHeight = 0.5;
        ctrl.Doors.push_back(std::move(door));
    }
}

// Returns an empty string when QImage::save fails, for instance when no writer plugin exists for
// the format, so callers can check isEmpty; the format argument, not the extension, picks the
// encoding.
QString writePicture(const QString &path, const QColor &colour, const char *format = "PNG")
{
    QImage image(20, 20, QImage::Format_RGB32);
    image.fill(colour);
    if (!image.save(path, format))
        return {};
    return path;
}

} // namespace

class TestVantorState : public QObject
{
    Q_OBJECT

private slots:
    void freshControl();
    void recordRules_data();
    void recordRules();
    void pictureFiles_data();
    void pictureFiles();
    void integerParts_data();
    void integerParts();
    void layout_data();
    void layout();
    void fillingRects_data();
    void fillingRects();
    void fillingIndexErrors();
    void unusableLayout_data();
    void unusableLayout();

private:
    // Shared temporary folder for the picture files; each row uses its own file name inside it.
    QTemporaryDir dir_;
};

void TestVantorState::freshControl()
{
    CVantorCtrl ctrl;
    QCOMPARE(ctrl.DoorCount, 0);
    QCOMPARE(ctrl.DefaultFillingCount, 0);
    QCOMPARE(ctrl.SelectedDoor, -1);
    QCOMPARE(ctrl.SelectedFilling, -1);
    QCOMPARE(ctrl.DragBorder, -1);
    QCOMPARE(ctrl.MouseDown, false);
    QCOMPARE(ctrl.HeightsChanged, false);
    // These defaults drive the layout rows: doors 1000 mm wide and 2000 mm high, overlapping by 50
    // mm, so each door adds 950 mm to the set.
    QCOMPARE(ctrl.DoorWidth, 1000.0f);
    QCOMPARE(ctrl.DoorHeight, 2000.0f);
    QCOMPARE(ctrl.Overlap, 50.0f);
    for (float measure : {ctrl.VerticalProfileWidth, ctrl.DividerProfileHeight, ctrl.RoofProfileHeight,
                          ctrl.TopProfileHeight, ctrl.BottomProfileHeight, ctrl.FloorProfileHeight})
        QCOMPARE(measure, 1.0f);
    QCOMPARE(ctrl.PlaceDoorHandle, uint8_t(0));
    QCOMPARE(ctrl.FillingHeightsChanged, false);
    for (const CImageHolder *slot :
         {&ctrl.WallImage, &ctrl.FloorImage, &ctrl.ProfileImage, &ctrl.HorizProfileImage, &ctrl.PanelImage}) {
        QVERIFY(!slot->IsLoaded());
        QVERIFY(slot->FileName.isEmpty());
    }
    QVERIFY(ctrl.Doors.empty());
    QVERIFY(ctrl.testAttribute(Qt::WA_OpaquePaintEvent));
    QCOMPARE(ctrl.Stopwatch.Frequency, int64_t(1'000'000'000));

    // A door starts with an own filling count of 0, which makes ShownFillingCount fall back to the
    // control's default.
    const CDoor door;
    QCOMPARE(door.HandleFlag, uint8_t(1));
    QCOMPARE(door.OwnFillingCount, 0);
    QVERIFY(door.Fillings.empty());
}

void TestVantorState::recordRules_data()
{
    QTest::addColumn<RecordCase>("check");

    // Shrinking the count only lowers CreatedFillingCount; the third record survives, and growing
    // again reuses the same object with its share and picture.
    QTest::newRow("3, 2, 3 keeps the same three records") << RecordCase([] {
        CDoor door;
        door.CreateFillings(3);
        CFilling *third = door.Fillings[2].get();
        third->RelHeight = 0.5;
        third->Image.Picture = QImage(4, 4, QImage::Format_ARGB32_Premultiplied);
        door.CreateFillings(2);
        QCOMPARE(door.CreatedFillingCount, 2);
        QCOMPARE(door.Fillings.size(), size_t(3));
        door.CreateFillings(3);
        QCOMPARE(door.CreatedFillingCount, 3);
        QCOMPARE(door.Fillings.size(), size_t(3));
        QCOMPARE(door.Fillings[2].get(), third);
        QCOMPARE(third->RelHeight, 0.5);
        QVERIFY(third->Image.IsLoaded());
    });
    // An own count above 0 wins (4 over a default of 2); 0 or a negative count falls back to the
    // default without removing the extra records.
    QTest::newRow("own count over the default") << RecordCase([] {
        CVantorCtrl ctrl;
        ctrl.DefaultFillingCount = 2;
        CDoor door;
        door.CreateFillings(2);
        door.CreateOwnFillings(4);
        QCOMPARE(door.Fillings.size(), size_t(4));
        QCOMPARE(ctrl.ShownFillingCount(door), 4);
        door.CreateOwnFillings(0);
        QCOMPARE(door.Fillings.size(), size_t(4));
        QCOMPARE(ctrl.ShownFillingCount(door), 2);
        door.CreateOwnFillings(-3);
        QCOMPARE(ctrl.ShownFillingCount(door), 2);
    });
    // The new door has no records, yet ShownFillingCount reports 3 from the default; index -1
    // yields an empty rect while index 0 throws, and OnDraw must get through with the selection
    // pointing into that door.
    QTest::newRow("door without records") << RecordCase([] {
        CVantorCtrl ctrl;
        setUpDoors(ctrl, 2);
        ctrl.DoorCount = 3; // a door added since the last filling count
        ctrl.Doors.push_back(std::make_unique<CDoor>());
        QCOMPARE(ctrl.ShownFillingCount(*ctrl.Doors[2]), 3);
        QCOMPARE(ctrl.GetFillingRect(2, -1), PixelRect{});
        QVERIFY_THROWS_EXCEPTION(InvalidArgumentError, ctrl.GetFillingRect(2, 0));
        QImage image(594, 376, QImage::Format_ARGB32_Premultiplied);
        QPainter painter(&image);
        ctrl.SelectedDoor = 2;
        ctrl.SelectedFilling = 0;
        ctrl.OnDraw(painter, ctrl.clientRect()); // draws, marks and legend pass the door over
    });
    // A negative count is stored as given but creates nothing, and fillingAt returns nullptr
    // rather than throwing for an index with no record.
    QTest::newRow("counts below 0 grow nothing") << RecordCase([] {
        CDoor door;
        door.CreateFillings(-1);
        QCOMPARE(door.CreatedFillingCount, -1);
        QVERIFY(door.Fillings.empty());
        QCOMPARE(door.fillingAt(0), nullptr);
    });
    // With shares 0.25, 0.25 and 0.5 already filling the door, the added fourth record of share 0
    // starts where filling 2 ends and has 0 pixels and 0 mm.
    QTest::newRow("a filling never given a height has share 0") << RecordCase([] {
        CVantorCtrl ctrl;
        setUpDoors(ctrl, 1);
        ctrl.Doors[0]->CreateFillings(4);
        QCOMPARE(ctrl.Doors[0]->Fillings[3]->RelHeight, 0.0);
        ctrl.DefaultFillingCount = 4;
        const PixelRect last = ctrl.GetFillingRect(0, 3);
        QCOMPARE(last.height(), 0); // starts at the door bottom and occupies no height
        QCOMPARE(last.top, ctrl.GetFillingRect(0, 2).bottom);
        QCOMPARE(ctrl.GetFillingHeightMMAt(0, 3), 0);
    });
}

void TestVantorState::recordRules()
{
    // A failing QCOMPARE inside the lambda records the failure and returns from the lambda, so the
    // slot ends right after check().
    QFETCH(RecordCase, check);
    check();
}

void TestVantorState::pictureFiles_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("loaded");
    QTest::newRow("png") << "png" << true;
    QTest::newRow("bmp") << "bmp" << true;
    QTest::newRow("jpeg") << "jpg" << true;
    QTest::newRow("tiff") << "tif" << true;
    QTest::newRow("gif") << "gif" << true;
    QTest::newRow("png named .jpg") << "png as jpg" << true;
    QTest::newRow("missing file") << "missing" << false;
    QTest::newRow("text file") << "text" << false;
    QTest::newRow("empty file") << "empty" << false;
    QTest::newRow("folder") << "folder" << false;
    QTest::newRow("pipe") << "pipe" << false;
    QTest::newRow("header of a huge picture") << "huge" << false;
}

// Each file is loaded into a holder that holds a picture already: afterwards the holder holds the
// new picture or none, and it keeps the file name its caller gave.
void TestVantorState::pictureFiles()
{
    QFETCH(QString, kind);
    QFETCH(bool, loaded);
    QVERIFY(dir_.isValid());
    const QColor colour(10, 120, 230);
    const QString base = dir_.filePath(QString(kind).replace(u' ', u'_'));
    QString path;
    // QImage::save is given "TIFF" for tif and the upper-cased extension (PNG, BMP, JPG)
    // otherwise.
    if (kind == u"png" || kind == u"bmp" || kind == u"tif" || kind == u"jpg") {
        path = writePicture(base + u'.' + kind, colour, kind == u"tif" ? "TIFF" : kind.toUpper().toLatin1().constData());
        QVERIFY2(!path.isEmpty(), "no writer for this format");
    } else if (kind == u"gif") {
        // Qt reads GIF but writes none: a 1 x 1 GIF by hand.
        path = base + QStringLiteral(".gif");
        TestSupport::writeFile(path, QByteArray::fromHex("47494638396101000100800000ffffff00000021f90401000000002c"
                                                         "00000000010001000002024401003b"));
    } else if (kind == u"png as jpg") {
        // PNG content behind a .jpg name: loading must go by the file's content for this row to
        // load.
        path = writePicture(base + QStringLiteral(".jpg"), colour, "PNG");
    } else if (kind == u"missing") {
        path = base + QStringLiteral(".png");
    } else if (kind == u"text") {
        path = base + QStringLiteral(".png");
        TestSupport::writeFile(path, "this is no picture\n");
    } else if (kind == u"empty") {
        path = base + QStringLiteral(".bmp");
        // A zero-byte file with a .bmp name.
        TestSupport::writeFile(path, {});
    } else if (kind == u"folder") {
        path = base + QStringLiteral(".png");
        // A folder sitting at a .png path.
        QVERIFY(QDir().mkpath(path));
    } else if (kind == u"pipe") {
        path = base + QStringLiteral(".png");
        // A named pipe at a .png path; mkfifo returns 0 on success.
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    } else if (kind == u"huge") {
        // A bitmap header for 40000 x 40000 pixels of 24 bits (4.8 GB) without the pixels.
        path = base + QStringLiteral(".bmp");
        QByteArray header;
        QDataStream out(&header, QIODevice::WriteOnly);
        out.setByteOrder(QDataStream::LittleEndian);
        out.writeRawData("BM", 2);
        // Bitmap file header: stated file size 54, reserved 0, and pixel data at byte 54, straight
        // after the 14-byte file header and the 40-byte info header.
        out << quint32(54) << quint32(0) << quint32(54);
        // Info header: 40 bytes long, 40000 by 40000 pixels, one plane, 24 bits, no compression.
        out << quint32(40) << qint32(40000) << qint32(40000) << quint16(1) << quint16(24) << quint32(0)
            << quint32(0) << qint32(2835) << qint32(2835) << quint32(0) << quint32(0);
        // The file ends after 54 + 64 = 118 bytes, although the header announces 4.8 GB of pixels.
        header.append(QByteArray(64, '\x7f'));
        TestSupport::writeFile(path, header);
    }

    CImageHolder holder;
    holder.FileName = path;
    // The holder already holds an 8 x 8 picture, so a failed load has to clear it for IsLoaded to
    // come out false.
    holder.Picture = QImage(8, 8, QImage::Format_RGB32);
    QVERIFY(holder.IsLoaded());
    holder.LoadFromFile(path);
    QCOMPARE(holder.IsLoaded(), loaded);
    // LoadFromFile leaves FileName as the caller set it, whether or not the load succeeds.
    QCOMPARE(holder.FileName, path);
    if (loaded) {
        // Every loaded picture comes out as premultiplied ARGB, whatever the file's own format.
        QCOMPARE(holder.Picture.format(), QImage::Format_ARGB32_Premultiplied);
        QVERIFY(holder.width() > 0 && holder.height() > 0);
        // Unload drops the picture but keeps the file name.
        holder.Unload();
        QVERIFY(!holder.IsLoaded());
        QCOMPARE(holder.FileName, path);
    } else {
        QCOMPARE(holder.width(), 0);
    }
}

// integerPart truncates toward zero, clamps to the 32-bit limits (infinities included), and maps
// NaN to 0.
void TestVantorState::integerParts_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("expected");
    constexpr int max = std::numeric_limits<int32_t>::max();
    constexpr int min = std::numeric_limits<int32_t>::min();
    QTest::newRow("2.9 drops the fraction") << 2.9 << 2;
    QTest::newRow("-2.9 towards zero") << -2.9 << -2;
    QTest::newRow("beyond the 32-bit range") << 3e9 << max;
    QTest::newRow("below the 32-bit range") << -3e9 << min;
    QTest::newRow("infinity") << std::numeric_limits<double>::infinity() << max;
    QTest::newRow("minus infinity") << -std::numeric_limits<double>::infinity() << min;
    QTest::newRow("no number") << std::numeric_limits<double>::quiet_NaN() << 0;
}

void TestVantorState::integerParts()
{
    QFETCH(double, value);
    QFETCH(int, expected);
    QCOMPARE(integerPart(value), expected);
}

void TestVantorState::layout_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("doors");
    QTest::addColumn<int>("selected");
    QTest::addColumn<double>("mmPerPixel");
    QTest::addColumn<int>("doorTop");
    QTest::addColumn<QList<int>>("doorXs");
    QTest::addColumn<int>("wallTop");
    QTest::addColumn<int>("wallBottom");
    // setEnd is the exact x at which the set ends: with 3 doors at 2500/376 mm per pixel, 3 × 950
    // + 50 = 2900 mm is 436.16 px, so the set starts at 586.56 − 436.16 = 150.4.
    QTest::addColumn<double>("setEnd"); // x just after the door set

    // The main window's door tab: the height decides the scale.
    QTest::newRow("594 x 376, 3 doors") << 594 << 376 << 3 << -1 << 2500.0 / 376 << 37 << QList<int>{150, 292, 435}
                                        << 67 << 308 << 586.56;
    // Square: the width decides and the set ends at the right edge.
    QTest::newRow("600 x 600, 3 doors") << 600 << 600 << 3 << -1 << 6.5 << 146 << QList<int>{153, 299, 445} << 176
                                        << 423 << 600.0;
    // The selected door fills the height, its centre at x 297.
    QTest::newRow("594 x 376, door 1 of 3 selected")
        << 594 << 376 << 3 << 1 << 2000.0 / 376 << 0 << QList<int>{24, 202, 381} << 30 << 345 << 569.6;
    // Four doors: the width decides, and zooming undoes it.
    QTest::newRow("594 x 376, door 2 of 4 selected")
        << 594 << 376 << 4 << 2 << 2000.0 / 376 << 0 << QList<int>{-154, 24, 203, 381} << 24 << 351 << 569.6;
    // With no doors the set is just one overlap, 50 mm or 7.52 px, and starts at the same 150.4,
    // so it ends at 157.92.
    QTest::newRow("no doors") << 594 << 376 << 0 << -1 << 2500.0 / 376 << 37 << QList<int>{} << 67 << 308 << 157.92;
}

void TestVantorState::layout()
{
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, doors);
    QFETCH(int, selected);
    QFETCH(double, mmPerPixel);
    QFETCH(int, doorTop);
    QFETCH(QList<int>, doorXs);
    QFETCH(int, wallTop);
    QFETCH(int, wallBottom);
    QFETCH(double, setEnd);

    CVantorCtrl ctrl;
    setUpDoors(ctrl, doors, width, height);
    ctrl.SelectedDoor = selected;
    // All of the row's numbers come from one layout computed from the client rect, door sizes and
    // selection.
    const DoorLayout l = ctrl.ComputeLayout(ctrl.clientRect());
    QVERIFY(l.usable);
    QVERIFY2(std::abs(l.MMPerPixel - mmPerPixel) < 1e-9, qPrintable(QString::number(l.MMPerPixel, 'g', 17)));
    if (doors == 0)
        QCOMPARE(l.SetWidthMM, 50.0); // one overlap
    QCOMPARE(l.InsetMM, 200.0);
    // The layout's positions are doubles, and integerPart truncates them the same way the pixel
    // rects do: a door top of about 37.6 becomes 37.
    QCOMPARE(integerPart(l.TopMarginPx), doorTop);
    // The wall sits InsetMM inside the door's top edge: 200 mm at 2500/376 mm per pixel is about
    // 30 px, giving 67 from 37.6.
    QCOMPARE(integerPart(l.WallTopPx), wallTop);
    QCOMPARE(integerPart(l.WallBottomPx), wallBottom);
    QVERIFY(std::abs(l.OriginXPx + l.SetWidthPx - setEnd) < 1e-9);
    for (int i = 0; i < doorXs.size(); ++i)
        QCOMPARE(ctrl.GetDoorOrigin(i), QPoint(doorXs[i], doorTop));

    if (selected >= 0) {
        QVERIFY(l.Zoom > 1.0);
        QCOMPARE(l.TopMarginPx, 0.0);
        QVERIFY(std::abs(l.DoorHeightPx - height) < 1e-9);
        // The zoomed door's width is DoorWidthPx; with door 1 of 3 that is 1000 mm at 2000/376 mm
        // per pixel, 188 px, so it spans 202 to 390.
        const PixelRect door = {ctrl.GetDoorOrigin(selected).x(), 0, integerPart(ctrl.GetDoorOrigin(selected).x() + l.DoorWidthPx), height};
        // The centre is checked to within a pixel because the origin is truncated: (202 + 390) / 2
        // = 296 against 297.
        QVERIFY(std::abs((door.left + door.right) / 2.0 - width / 2.0) <= 1.0); // centred
        const PixelRect filling = ctrl.GetFillingRect(selected, 2);
        QCOMPARE(filling.bottom, height); // the fillings keep their shares of the full height
        // Filling 2 has share 0.5, so it starts halfway down the zoomed door: 376 / 2 = 188.
        QCOMPARE(filling.top, height / 2);
    }
    if (doors == 3 && selected == 1) {
        // Zoom is the ratio of the two scales: (2500/376) / (2000/376) = 1.25.
        QVERIFY(std::abs(l.Zoom - 1.25) < 1e-9);
        const QPoint origin = ctrl.GetDoorOrigin(1);
        QCOMPARE(origin, QPoint(202, 0));
        QCOMPARE(integerPart(origin.x() + l.DoorWidthPx), 390);
    }
}

void TestVantorState::fillingRects_data()
{
    QTest::addColumn<int>("selected");
    QTest::addColumn<int>("door");
    QTest::addColumn<int>("filling");
    QTest::addColumn<PixelRect>("rect");
    QTest::addColumn<int>("mm");
    // Millimetres come from the truncated pixel rect: filling 0 spans 37 to 112, 75 px × 2500/376
    // ≈ 498.7, truncated to 498 rather than 500; zoomed, 94 px × 2000/376 = 500 exactly.
    QTest::newRow("door 0, filling 0") << -1 << 0 << 0 << PixelRect{150, 37, 300, 112} << 498;
    QTest::newRow("door 0, filling 1") << -1 << 0 << 1 << PixelRect{150, 112, 300, 187} << 498;
    QTest::newRow("door 0, filling 2") << -1 << 0 << 2 << PixelRect{150, 187, 300, 337} << 997;
    QTest::newRow("door 2, filling 2") << -1 << 2 << 2 << PixelRect{435, 187, 585, 337} << 997;
    QTest::newRow("zoomed door 1, filling 0") << 1 << 1 << 0 << PixelRect{202, 0, 390, 94} << 500;
    QTest::newRow("zoomed door 1, filling 2") << 1 << 1 << 2 << PixelRect{202, 188, 390, 376} << 1000;
    // A negative index gives an empty rect from GetFillingRect, but GetFillingHeightMMAt throws;
    // mm -1 marks those rows.
    QTest::newRow("negative door") << -1 << -1 << 0 << PixelRect{} << -1;
    QTest::newRow("negative filling") << -1 << 0 << -1 << PixelRect{} << -1;
}

void TestVantorState::fillingRects()
{
    QFETCH(int, selected);
    QFETCH(int, door);
    QFETCH(int, filling);
    QFETCH(PixelRect, rect);
    QFETCH(int, mm);
    CVantorCtrl ctrl;
    setUpDoors(ctrl, 3);
    ctrl.SelectedDoor = selected;
    const PixelRect r = ctrl.GetFillingRect(door, filling);
    QCOMPARE(r.left, rect.left);
    QCOMPARE(r.top, rect.top);
    QCOMPARE(r.right, rect.right);
    QCOMPARE(r.bottom, rect.bottom);
    if (mm >= 0)
        QCOMPARE(ctrl.GetFillingHeightMMAt(door, filling), mm);
    else
        QVERIFY_THROWS_EXCEPTION(InvalidArgumentError, ctrl.GetFillingHeightMMAt(door, filling));
}

void TestVantorState::fillingIndexErrors()
{
    CVantorCtrl ctrl;
    setUpDoors(ctrl, 3);
    // Resetting the pointer leaves door 1 with three slots, one of them null.
    ctrl.Doors[1]->Fillings[1].reset(); // a hole in the records
    QVERIFY_THROWS_EXCEPTION(InvalidArgumentError, ctrl.GetFillingRect(0, 3));
    QVERIFY_THROWS_EXCEPTION(InvalidArgumentError, ctrl.GetFillingRect(3, 0));
    // Filling 2's top depends on the filling above it, so the missing record of filling 1 makes
    // the rect fail, while filling 0 of the same door still works.
    QVERIFY_THROWS_EXCEPTION(InvalidArgumentError, ctrl.GetFillingRect(1, 2)); // filling 1 has no record
    QVERIFY_THROWS_EXCEPTION(InvalidArgumentError, ctrl.GetFillingHeightMMAt(3, 0));
    QVERIFY_THROWS_EXCEPTION(InvalidArgumentError, ctrl.GetFillingHeightMMAt(0, 3));
    QCOMPARE(ctrl.GetFillingRect(1, 0).top, 37);
    // Door origins take any index.
    QCOMPARE(ctrl.GetDoorOrigin(5).y(), 37);
}

void TestVantorState::unusableLayout_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<float>("doorWidth");
    QTest::addColumn<float>("doorHeight");
    QTest::addColumn<int>("selected");
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    QTest::newRow("zero width") << 0 << 376 << 1000.0f << 2000.0f << -1;
    QTest::newRow("zero height") << 594 << 0 << 1000.0f << 2000.0f << -1;
    QTest::newRow("zero height, door selected") << 594 << 0 << 1000.0f << 2000.0f << 1;
    QTest::newRow("door height 0, door selected") << 594 << 376 << 1000.0f << 0.0f << 1;
    QTest::newRow("negative door height, door selected") << 594 << 376 << 1000.0f << -2000.0f << 1;
    QTest::newRow("door width no number") << 594 << 376 << nan << 2000.0f << -1;
    QTest::newRow("infinite door width") << 594 << 376 << inf << 2000.0f << -1;
    QTest::newRow("infinite door height") << 594 << 376 << 1000.0f << inf << -1;
}

// Sizes that give no finite scale: no rectangle, no millimetres, and a paint of the cleared buffer.
void TestVantorState::unusableLayout()
{
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(float, doorWidth);
    QFETCH(float, doorHeight);
    QFETCH(int, selected);
    CVantorCtrl ctrl;
    setUpDoors(ctrl, 3, width, height);
    ctrl.DoorWidth = doorWidth;
    ctrl.DoorHeight = doorHeight;
    ctrl.SelectedDoor = selected;
    ctrl.SelectedFilling = 0;
    // A green panel picture that would show up wherever a filling is painted.
    ctrl.PanelImage.Picture = QImage(30, 30, QImage::Format_ARGB32_Premultiplied);
    ctrl.PanelImage.Picture.fill(Qt::green);

    // Each of these rows gives no finite scale: a zero size, a zero or negative door height with a
    // door zoomed, a NaN or an infinite door measure.
    QVERIFY(!ctrl.ComputeLayout(ctrl.clientRect()).usable);
    // Without a usable layout the lookups return zeros instead of throwing, even for valid
    // indices.
    QCOMPARE(ctrl.GetFillingRect(0, 1), PixelRect{});
    QCOMPARE(ctrl.GetFillingHeightMMAt(0, 1), 0);
    QCOMPARE(ctrl.GetDoorOrigin(1), QPoint(0, 0));

    // QImage cannot have a zero side, so the target is at least 1 x 1 for the zero-size rows.
    QImage image(std::max(width, 1), std::max(height, 1), QImage::Format_ARGB32_Premultiplied);
    // Red first, so the black pixels checked below prove that OnDraw cleared the area and painted
    // neither doors nor the green panel.
    image.fill(Qt::red);
    QPainter painter(&image);
    ctrl.OnDraw(painter, ctrl.clientRect());
    painter.end();
    if (width > 0 && height > 0) {
        // Only checked when the control has an area; the centre would fall inside a door and (5,
        // 5) lies outside the doors.
        QCOMPARE(image.pixel(width / 2, height / 2), qRgb(0, 0, 0));
        QCOMPARE(image.pixel(5, 5), qRgb(0, 0, 0));
    }
}

SORN_TEST_MAIN(TestVantorState)
#include "tst_vantorstate.moc"
