// The door preview control's picture: rendered offscreen from solid-colour pictures written here,
// then checked pixel by pixel. Each rendering is saved as PNG in the test's temporary folder,
// which is kept when the test fails.
#include "CVantorCtrl.h"
#include "TestSupport.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QtTest/QtTest>

#include <functional>
#include <limits>
#include <memory>

using Configure = std::function<void(CVantorCtrl &)>;
// Registers the std::function alias with Qt's meta-type system, which QTest::addColumn and QFETCH
// need before a Configure can travel through a data table.
Q_DECLARE_METATYPE(Configure)

namespace {

// Every source of colour in the scene gets its own colour, so one sampled pixel shows which part
// of the picture was drawn there; the test rows expect grey on the side wall without a panel
// picture, and black for the selection frame and for a buffer where no wall was drawn.
const QColor white(255, 255, 255);
const QColor black(0, 0, 0);
const QColor grey(140, 140, 140);
const QColor wall(200, 180, 120);
const QColor floorColour(90, 60, 30);
const QColor panel(60, 160, 60);
const QColor vertical(220, 40, 40);
const QColor horizontal(40, 40, 220);
const QColor doorPicture(250, 200, 0);
const QColor handle(255, 0, 255);

// Gives every door and filling a distinct colour: the red part steps 30, 110, 190 over doors 0 to
// 2 and the green part 60, 120, 180 over fillings 0 to 2, so filling(1, 2) is (110, 180, 150) and
// filling(2, 1) is (190, 120, 150).
QColor filling(int door, int f) { return QColor(30 + 80 * door, 60 + 60 * f, 150); }

// The quarters of a patterned filling picture: top left, top right, bottom left, bottom right.
const QColor quarters[] = {QColor(200, 30, 30), QColor(30, 200, 30), QColor(30, 30, 200), QColor(200, 200, 30)};

// Formats only red, green and blue, such as "(110, 180, 150)", so failure messages compare colours
// without alpha, as expectPixels does.
QString colourName(QRgb rgb) { return QStringLiteral("(%1, %2, %3)").arg(qRed(rgb)).arg(qGreen(rgb)).arg(qBlue(rgb)); }

} // namespace

// Each check builds a fresh CVantorCtrl, renders it into an image through OnDraw or grab, and
// samples pixels whose expected colours follow from the fixed scene built by setUpScene.
class TestVantorDraw : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls initTestCase once, then init and cleanup around every test function and around
    // every data row, so each row gets its own rendering folder.
    void initTestCase();
    void init();
    void cleanup();

    // Each slot ending in _data fills the table that the slot of the same name without the suffix
    // reads with QFETCH, one run per row.
    void scene_data();
    void scene();
    void zoomedSelection_data();
    void zoomedSelection();
    void fillingTilesKeepTheirOwnScale_data();
    void fillingTilesKeepTheirOwnScale();
    void legendOfTwoFillings();
    void unreadablePictures_data();
    void unreadablePictures();
    void everyPaintStartsClean();
    void paintEventShowsTheBuffer();
    void extremeStateEndsQuickly_data();
    void extremeStateEndsQuickly();

private:
    // Returns the path of a one-colour PNG in the shared pictures folder, writing it on first use.
    QString picture(const QString &name, const QColor &colour, int width, int height);
    // Loads a file into an image holder and also keeps its name in FileName, which later checks
    // reuse.
    void load(CImageHolder &holder, const QString &path);
    // 594 x 376 (the main window's door tab), 3 doors of fillings 0.25, 0.25 and 0.5 with a wall
    // and a floor picture; features add: "panel", "door picture", "profiles", "handle".
    void setUpScene(CVantorCtrl &ctrl, const QStringList &features, int fillings = 3);
    // Paints the control into a fresh image, saves it as PNG in the per-test folder and returns
    // it.
    QImage render(CVantorCtrl &ctrl, const QString &name = {});
    // Checks each listed pixel's red, green and blue against the expected colour, ignoring alpha.
    void expectPixels(const QImage &image, const QList<std::tuple<int, int, QColor>> &pixels);

    QTemporaryDir pictures_;            // the solid-colour pictures, written once
    std::unique_ptr<QTemporaryDir> dir_; // the renderings of one test
};

// A folder that cannot be created makes this fail, and Qt Test then runs no test function, since
// every picture is written there.
void TestVantorDraw::initTestCase() { QVERIFY(pictures_.isValid()); }

// A new folder for every test function and data row keeps one row's renderings apart from the
// next.
void TestVantorDraw::init()
{
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
}

// Auto-removal is switched off before the reset, because destroying a QTemporaryDir that still has
// it set deletes the folder and the failing renderings with it.
void TestVantorDraw::cleanup()
{
    if (QTest::currentTestFailed()) {
        dir_->setAutoRemove(false);
        qInfo("renderings kept in %s", qPrintable(dir_->path()));
    }
    dir_.reset();
}

// Files are cached by name alone: a later call with the same name gets the existing file even if
// it asks for another colour or size, so each name must stand for one colour and size.
QString TestVantorDraw::picture(const QString &name, const QColor &colour, int width, int height)
{
    const QString path = pictures_.filePath(name + QStringLiteral(".png"));
    if (QFileInfo::exists(path))
        return path;
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    // A failed write only warns; the picture's holder then fails to load and the pixel checks show
    // the difference.
    if (!image.save(path, "PNG"))
        qWarning("cannot write %s", qPrintable(path));
    return path;
}

void TestVantorDraw::load(CImageHolder &holder, const QString &path)
{
    holder.FileName = path;
    holder.LoadFromFile(path);
}

// Fills the control's public state directly, without any user interaction, so every test starts
// from the same three-door scene before its own changes.
void TestVantorDraw::setUpScene(CVantorCtrl &ctrl, const QStringList &features, int fillings)
{
    ctrl.resize(594, 376);
    ctrl.DoorCount = 3;
    ctrl.DefaultFillingCount = fillings;
    load(ctrl.WallImage, picture(QStringLiteral("wall"), wall, 300, 300));
    load(ctrl.FloorImage, picture(QStringLiteral("floor"), floorColour, 300, 300));
    // Only 3 or 2 fillings have shares here; for 3 they add to 0.25 + 0.25 + 0.5 = 1, for 2 to 0.5
    // + 0.5 = 1, and any other count would index past this list.
    const QList<double> shares = fillings == 3 ? QList<double>{0.25, 0.25, 0.5} : QList<double>{0.5, 0.5};
    for (int i = 0; i < 3; ++i) {
        auto door = std::make_unique<CDoor>();
        // The fillings must exist before the loop below reads Fillings[j].
        door->CreateFillings(fillings);
        for (int j = 0; j < fillings; ++j) {
            door->Fillings[j]->RelHeight = shares[j];
            // Each picture gets a name from its door and filling, such as "filling12" for door 1's
            // filling 2, so the name cache in picture never mixes two colours.
            load(door->Fillings[j]->Image,
                 picture(QStringLiteral("filling%1%2").arg(i).arg(j), filling(i, j), 160, 160));
        }
        // The control takes ownership of each door; after the loop Doors[0] to Doors[2] exist,
        // which the features below and every Configure lambda rely on.
        ctrl.Doors.push_back(std::move(door));
    }
    if (features.contains(QStringLiteral("panel")))
        load(ctrl.PanelImage, picture(QStringLiteral("panel"), panel, 300, 300));
    if (features.contains(QStringLiteral("door picture")))
        load(ctrl.Doors[1]->Image, picture(QStringLiteral("door"), doorPicture, 100, 200));
    if (features.contains(QStringLiteral("profiles"))) {
        load(ctrl.ProfileImage, picture(QStringLiteral("vertical"), vertical, 20, 100));
        load(ctrl.HorizProfileImage, picture(QStringLiteral("horizontal"), horizontal, 100, 20));
    }
    if (features.contains(QStringLiteral("handle"))) {
        // The handle is given as a file name rather than through a CImageHolder, so it is set
        // directly without load; HandleX 50 is the offset the handle rows in scene_data are
        // measured from.
        ctrl.Doors[0]->HandleImageName = picture(QStringLiteral("handle"), handle, 10, 10);
        ctrl.Doors[0]->HandleX = 50;
    }
}

QImage TestVantorDraw::render(CVantorCtrl &ctrl, const QString &name)
{
    // The image takes the widget's size, so a control resized by setUpScene renders at 594 x 376.
    QImage image(ctrl.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor(255, 0, 128)); // shows where the control painted nothing
    {
        // The painter lives in its own block so it ends before the image is saved and returned;
        // saving while a QPainter is still active on the image would not give the finished
        // picture.
        QPainter painter(&image);
        ctrl.OnDraw(painter, ctrl.clientRect());
    }
    // The file name joins function, data tag and optional name, and the replace turns each run of
    // other characters into one underscore: the row "1 mm profiles: no vertical" of scene gives
    // scene_1_mm_profiles_no_vertical.png.
    QString file = QString::fromLatin1(QTest::currentTestFunction());
    if (QTest::currentDataTag())
        file += u'_' + QString::fromLatin1(QTest::currentDataTag());
    if (!name.isEmpty())
        file += u'_' + name;
    file.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9_]+")), QStringLiteral("_"));
    // The result of save is not checked, so a rendering that cannot be written does not fail the
    // test.
    image.save(dir_->filePath(file + QStringLiteral(".png")), "PNG");
    return image;
}

void TestVantorDraw::expectPixels(const QImage &image, const QList<std::tuple<int, int, QColor>> &pixels)
{
    for (const auto &[x, y, colour] : pixels) {
        const QRgb actual = image.pixel(x, y);
        // Rebuilding the colour with qRgb sets alpha to 255, the same alpha QColor::rgb gives an
        // opaque colour, so only red, green and blue decide. QVERIFY2 returns from this helper at
        // the first wrong pixel, marking the test failed.
        QVERIFY2(qRgb(qRed(actual), qGreen(actual), qBlue(actual)) == colour.rgb(),
                 qPrintable(QStringLiteral("(%1, %2) is %3, expected %4")
                                .arg(x)
                                .arg(y)
                                .arg(colourName(actual), colourName(colour.rgb()))));
    }
}

// Each row gives a feature list, a change applied after setUpScene, and one pixel with the colour
// expected there.
void TestVantorDraw::scene_data()
{
    QTest::addColumn<QStringList>("features");
    QTest::addColumn<Configure>("configure");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<QColor>("colour");

    const Configure none = [](CVantorCtrl &) {};
    const QStringList plain;
    // The helper keeps each row on one line; the Configure is copied into the table, so the local
    // lambdas may go out of scope.
    auto row = [](const char *tag, const QStringList &features, const Configure &configure, int x, int y,
                  const QColor &colour) { QTest::newRow(tag) << features << configure << x << y << colour; };

    row("top band", plain, none, 60, 30, white);
    row("back wall", plain, none, 60, 200, wall);
    row("floor", plain, none, 60, 350, floorColour);
    // Columns 120 to 149 belong to the side wall here: 119 still shows the back wall and 150 is
    // already door 0's lowest filling.
    row("side wall without panel", plain, none, 135, 200, grey);
    row("side wall first column", plain, none, 120, 200, grey);
    row("left of the side wall", plain, none, 119, 200, wall);
    row("side wall last column under door 0", plain, none, 150, 200, filling(0, 2));
    row("side wall with panel", {QStringLiteral("panel")}, none, 135, 200, panel);
    row("door 0 filling 0", plain, none, 200, 70, filling(0, 0));
    row("door 0 filling 1", plain, none, 200, 150, filling(0, 1));
    row("door 0 filling 2", plain, none, 200, 260, filling(0, 2));
    // Door 1 is drawn after door 0, so where they overlap door 1's filling wins; the same holds
    // for door 2 over door 1's picture below.
    row("door 1 over door 0", plain, none, 295, 200, filling(1, 2));
    row("last door's fillings end at 578", plain, none, 578, 200, filling(2, 2));
    row("wall right of the last door's fillings", plain, none, 579, 200, wall);
    row("wall at 585", plain, none, 585, 200, wall);
    row("door picture instead of filling 0", {QStringLiteral("door picture")}, none, 350, 70, doorPicture);
    row("door picture instead of filling 2", {QStringLiteral("door picture")}, none, 350, 260, doorPicture);
    row("door 2 over the door picture", {QStringLiteral("door picture")}, none, 440, 200, filling(2, 2));

    const QStringList profiles{QStringLiteral("profiles")};
    const Configure verticalWidth = [](CVantorCtrl &c) { c.VerticalProfileWidth = 40; };
    // A 40 mm vertical profile is about 6 pixels at 6.649 mm per pixel (40 / 6.649 = 6.02), so
    // rows expect it on columns 150 to 155 and filling from 156.
    row("vertical 40: left edge", profiles, verticalWidth, 150, 200, vertical);
    row("vertical 40: 6th pixel", profiles, verticalWidth, 155, 200, vertical);
    row("vertical 40: after the profile", profiles, verticalWidth, 156, 200, filling(0, 2));
    row("vertical 40: door 1's left profile", profiles, verticalWidth, 294, 200, vertical);
    row("vertical 40: door 0's right one covered", profiles, verticalWidth, 302, 200, filling(1, 2));
    row("vertical 40: last door's right profile", profiles, verticalWidth, 577, 200, vertical);
    row("vertical 40: its last pixel", profiles, verticalWidth, 582, 200, vertical);
    row("vertical 40: before it", profiles, verticalWidth, 576, 200, filling(2, 2));
    row("vertical 40: after it", profiles, verticalWidth, 583, 200, wall);

    const Configure divider = [](CVantorCtrl &c) { c.DividerProfileHeight = 30; };
    // The 30 mm divider band sits at the top of each filling, on rows 37 to 40, 112 to 115 and 187
    // to 190, and the row at 336 checks no band is drawn at the door's bottom.
    row("divider 30: 37", profiles, divider, 200, 37, horizontal);
    row("divider 30: 40", profiles, divider, 200, 40, horizontal);
    row("divider 30: 41", profiles, divider, 200, 41, filling(0, 0));
    row("divider 30: 112", profiles, divider, 200, 112, horizontal);
    row("divider 30: 115", profiles, divider, 200, 115, horizontal);
    row("divider 30: 116", profiles, divider, 200, 116, filling(0, 1));
    row("divider 30: 187", profiles, divider, 200, 187, horizontal);
    row("divider 30: 190", profiles, divider, 200, 190, horizontal);
    row("divider 30: 191", profiles, divider, 200, 191, filling(0, 2));
    row("divider 30: last door's band ends at 576", profiles, divider, 576, 38, horizontal);
    row("divider 30: last door's filling at 577", profiles, divider, 577, 38, filling(2, 0));
    row("divider 30: no bottom band", profiles, divider, 200, 336, filling(0, 2));

    const Configure roof = [](CVantorCtrl &c) { c.RoofProfileHeight = 30; };
    // A roof profile gives a band at the door's top and bottom, from column 150 to 577, with no
    // divider between fillings.
    row("roof 30: top 37", profiles, roof, 200, 37, horizontal);
    row("roof 30: top 40", profiles, roof, 200, 40, horizontal);
    row("roof 30: 41", profiles, roof, 200, 41, filling(0, 0));
    row("roof 30: no divider at 112", profiles, roof, 200, 112, filling(0, 1));
    row("roof 30: 333", profiles, roof, 200, 333, filling(0, 2));
    row("roof 30: bottom 334", profiles, roof, 200, 334, horizontal);
    row("roof 30: bottom 337", profiles, roof, 200, 337, horizontal);
    row("roof 30: from x 150", profiles, roof, 150, 335, horizontal);
    row("roof 30: to x 577", profiles, roof, 577, 335, horizontal);
    row("roof 30: not at 578", profiles, roof, 578, 335, filling(2, 2));

    // With the profile pictures loaded but no size changed, none of the four places shows a
    // profile.
    row("1 mm profiles: no vertical", profiles, none, 150, 200, filling(0, 2));
    row("1 mm profiles: no top band", profiles, none, 200, 37, filling(0, 0));
    row("1 mm profiles: no divider", profiles, none, 200, 112, filling(0, 1));
    row("1 mm profiles: no bottom band", profiles, none, 200, 336, filling(0, 2));

    // Handle 50 pixels from the door's edge in the zoomed view: 40 pixels at the scale of all doors.
    const QStringList handleFeature{QStringLiteral("handle")};
    // Door 0 starts at column 150, so 40 pixels in puts the handle's left edge at 190; rows expect
    // it 10 columns wide, 190 to 199, and running from row 37 to 336.
    row("handle: left", handleFeature, none, 190, 200, handle);
    row("handle: right", handleFeature, none, 199, 200, handle);
    row("handle: door top", handleFeature, none, 195, 37, handle);
    row("handle: door bottom", handleFeature, none, 195, 336, handle);
    row("handle: below the door", handleFeature, none, 195, 337, floorColour);
    row("handle: left of it", handleFeature, none, 189, 200, filling(0, 2));
    row("handle: right of it", handleFeature, none, 200, 200, filling(0, 2));
    // With only a start and a height the handle covers part of the door instead of its full
    // height.
    const Configure shortHandle = [](CVantorCtrl &c) {
        c.Doors[0]->HandleY = 100;
        c.Doors[0]->HandleHeight = 500;
    };
    // From floor(100 / 1.25) + 37.6 = 117.6 to 117.6 + 500 mm / 6.649: rows 117 to 191.
    row("short handle: top", handleFeature, shortHandle, 195, 117, handle);
    // Row 116 is above the handle, and 192 below it, where filling 1 and filling 2 show through.
    row("short handle: above", handleFeature, shortHandle, 195, 116, filling(0, 1));
    row("short handle: bottom", handleFeature, shortHandle, 195, 191, handle);
    row("short handle: below", handleFeature, shortHandle, 195, 192, filling(0, 2));
    // Zoomed to door 1: door 0 starts at x 24, and the handle keeps its pixels.
    const Configure zoomed = [](CVantorCtrl &c) { c.SelectedDoor = 1; };
    row("zoomed handle: left", handleFeature, zoomed, 74, 200, handle);
    row("zoomed handle: right", handleFeature, zoomed, 83, 200, handle);
    row("zoomed handle: after it", handleFeature, zoomed, 84, 200, filling(0, 2));
    row("zoomed handle: top row", handleFeature, zoomed, 78, 0, handle);
    row("zoomed handle: bottom row", handleFeature, zoomed, 78, 375, handle);
    const Configure zoomedShort = [](CVantorCtrl &c) {
        c.SelectedDoor = 1;
        c.Doors[0]->HandleY = 100;
        c.Doors[0]->HandleHeight = 400; // 75.2 pixels at 5.32 mm per pixel
    };
    // Rows 100 to 174 are 75 rows, the whole part of 75.2 pixels; row 175 is filling again.
    row("zoomed short handle: top", handleFeature, zoomedShort, 78, 100, handle);
    row("zoomed short handle: above", handleFeature, zoomedShort, 78, 99, filling(0, 1));
    row("zoomed short handle: bottom", handleFeature, zoomedShort, 78, 174, handle);
    row("zoomed short handle: below", handleFeature, zoomedShort, 78, 175, filling(0, 1));
}

// A fresh control per row means no earlier row's zoom or pictures can change this one's pixel.
void TestVantorDraw::scene()
{
    QFETCH(QStringList, features);
    QFETCH(Configure, configure);
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(QColor, colour);
    CVantorCtrl ctrl;
    setUpScene(ctrl, features);
    // configure runs after setUpScene so it can override the scene's values and reach the doors,
    // which exist only after setup.
    configure(ctrl);
    expectPixels(render(ctrl), {{x, y, colour}});
}

void TestVantorDraw::zoomedSelection_data()
{
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<QColor>("colour");
    // Door 1 fills x 202 to 390; its frame is 178 pixels wide (door width less the overlap).
    QTest::newRow("frame top") << 250 << 0 << black;
    // The frame spans rows 0 to 93 and columns 202 to 379: 379 - 202 + 1 = 178 pixels, with a
    // one-pixel white line just inside it.
    QTest::newRow("frame bottom") << 250 << 93 << black;
    QTest::newRow("frame left") << 202 << 50 << black;
    QTest::newRow("frame right") << 379 << 50 << black;
    QTest::newRow("inner top") << 250 << 1 << white;
    QTest::newRow("inner bottom") << 250 << 92 << white;
    QTest::newRow("inner left") << 203 << 50 << white;
    QTest::newRow("inner right") << 378 << 50 << white;
    QTest::newRow("inside the frame") << 250 << 50 << filling(1, 0);
    QTest::newRow("below the frame") << 250 << 94 << filling(1, 1);
    // Door 1 reaches past the frame's right edge, and door 2 is drawn from column 385 at this
    // height.
    QTest::newRow("door 1 right of the frame") << 380 << 50 << filling(1, 0);
    QTest::newRow("door 2") << 385 << 50 << filling(2, 0);
    // With three fillings the legend is a white box from 534 to 591 and 286 to 373, that is 58 x
    // 88 pixels, with a thumbnail every 30 rows at 300, 330 and 360.
    QTest::newRow("legend top left") << 534 << 286 << white;
    QTest::newRow("legend top right") << 591 << 286 << white;
    QTest::newRow("legend bottom left") << 534 << 373 << white;
    QTest::newRow("legend bottom right") << 591 << 373 << white;
    QTest::newRow("left of the legend") << 533 << 300 << filling(2, 2);
    QTest::newRow("above the legend") << 534 << 285 << filling(2, 2);
    QTest::newRow("thumbnail of filling 0") << 550 << 300 << filling(1, 0);
    QTest::newRow("thumbnail of filling 1") << 550 << 330 << filling(1, 1);
    QTest::newRow("thumbnail of filling 2") << 550 << 360 << filling(1, 2);
    QTest::newRow("wall right of door 2") << 575 << 200 << wall;
    // Right of the legend (below the height texts, whose white background may pass its edge).
    QTest::newRow("floor right of the legend") << 593 << 375 << floorColour;
    QTest::newRow("floor below the legend") << 592 << 373 << floorColour;
}

// Only door 1 and its first filling are selected; the rest of the scene is the plain one.
void TestVantorDraw::zoomedSelection()
{
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(QColor, colour);
    CVantorCtrl ctrl;
    setUpScene(ctrl, {});
    ctrl.SelectedDoor = 1;
    ctrl.SelectedFilling = 0;
    expectPixels(render(ctrl), {{x, y, colour}});
}

void TestVantorDraw::fillingTilesKeepTheirOwnScale_data()
{
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<int>("quarter");
    // Door 0's lowest filling starts at (150, 187). A picture of 160 pixels stands for 300 mm, so
    // at 6.649 mm per pixel its tiles are 45 pixels square; at the wall's scale (300 pixels for
    // 500 mm) they would be 40, and every point below would show another quarter.
    QTest::newRow("first tile, top right") << 150 + 42 << 187 + 10 << 1;
    QTest::newRow("first tile, bottom left") << 150 + 10 << 187 + 42 << 2;
    // +64 is 19 pixels into the second tile, within its first 22.5, so top left; +80 is 35 pixels
    // in, so right, and +40 down stays in the first tile's lower half, giving bottom right.
    QTest::newRow("second tile across and down, top left") << 150 + 64 << 187 + 64 << 0;
    QTest::newRow("second tile across, bottom right") << 150 + 80 << 187 + 40 << 3;
}

// A patterned filling picture shows where each tile begins and how large it is drawn.
void TestVantorDraw::fillingTilesKeepTheirOwnScale()
{
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(int, quarter);
    const QString path = pictures_.filePath(QStringLiteral("quarters.png"));
    if (!QFileInfo::exists(path)) {
        // The image starts uninitialised, but the four 80 x 80 rectangles cover all of it.
        QImage image(160, 160, QImage::Format_RGB32);
        QPainter painter(&image);
        for (int q = 0; q < 4; ++q)
            painter.fillRect(80 * (q % 2), 80 * (q / 2), 80, 80, quarters[q]);
        // The painter must end before the image is saved, so the file holds the finished quarters.
        painter.end();
        QVERIFY(image.save(path, "PNG"));
    }
    CVantorCtrl ctrl;
    setUpScene(ctrl, {});
    // Only door 0's lowest filling is replaced, so the other fillings keep their solid colours.
    load(ctrl.Doors[0]->Fillings[2]->Image, path);
    expectPixels(render(ctrl), {{x, y, quarters[quarter]}});
}

void TestVantorDraw::legendOfTwoFillings()
{
    CVantorCtrl ctrl;
    setUpScene(ctrl, {}, 2);
    ctrl.SelectedDoor = 1;
    ctrl.SelectedFilling = 1;
    // With two fillings the legend holds one thumbnail fewer, so it is 30 rows shorter than the
    // three-filling box: 88 - 58 = 30.
    const QImage image = render(ctrl);
    // A white box of 58 x 58 pixels at the bottom right, with both thumbnails.
    expectPixels(image, {{534, 316, white}, {591, 316, white}, {534, 373, white}, {591, 373, white},
                         {550, 330, filling(1, 0)}, {550, 360, filling(1, 1)}});
    // These three checks show the box ends where expected: above row 316, left of column 534 and
    // right of column 591.
    QVERIFY(image.pixel(534, 315) != white.rgb());
    QVERIFY(image.pixel(533, 316) != white.rgb());
    QVERIFY(image.pixel(592, 373) != white.rgb());
}

// slot names which picture is replaced, and file how it is broken.
void TestVantorDraw::unreadablePictures_data()
{
    QTest::addColumn<QString>("slot");
    QTest::addColumn<QString>("file");
    QTest::newRow("missing wall") << "wall" << "missing";
    QTest::newRow("wall that is text") << "wall" << "text";
    QTest::newRow("wall that is a folder") << "wall" << "folder";
    QTest::newRow("missing filling") << "filling" << "missing";
    QTest::newRow("missing handle") << "handle" << "missing";
}

// An unreadable picture leaves its slot empty, shows no message (an unscripted box fails the
// test) and the rest of the scene is drawn.
void TestVantorDraw::unreadablePictures()
{
    QFETCH(QString, slot);
    QFETCH(QString, file);
    // The broken file lives in this test's own folder; for "missing" nothing is written there.
    QString path = dir_->filePath(QStringLiteral("broken.png"));
    if (file == u"text")
        TestSupport::writeFile(path, "GIF89a? no, just text");
    else if (file == u"folder")
        QVERIFY(QDir().mkpath(path));

    CVantorCtrl ctrl;
    setUpScene(ctrl, {});
    QColor expectedAt_200_70 = filling(0, 0);
    QColor expectedAt_60_200 = wall;
    // The pixel at (60, 200) normally shows the wall, and (200, 70) door 0's first filling; each
    // slot changes only the pixel its picture covers.
    if (slot == u"wall") {
        load(ctrl.WallImage, path);
        QVERIFY(!ctrl.WallImage.IsLoaded());
        // Without a wall picture that pixel stays as the control cleared it, not the render
        // helper's background.
        expectedAt_60_200 = black; // the cleared buffer
    } else if (slot == u"filling") {
        load(ctrl.Doors[0]->Fillings[0]->Image, path);
        expectedAt_200_70 = wall;
    } else {
        // The handle would lie on columns 190 to 199, so (195, 200) checks that door 0's filling
        // shows there instead.
        ctrl.Doors[0]->HandleImageName = path;
        ctrl.Doors[0]->HandleX = 50;
    }
    expectPixels(render(ctrl), {{60, 200, expectedAt_60_200}, {200, 70, expectedAt_200_70}, {60, 30, white},
                                {60, 350, floorColour}, {135, 200, grey}, {195, 200, filling(0, 2)}});
}

// Two paints of the same control show that the second does not keep pixels from the first.
void TestVantorDraw::everyPaintStartsClean()
{
    CVantorCtrl ctrl;
    setUpScene(ctrl, {});
    ctrl.SelectedDoor = 1;
    ctrl.SelectedFilling = 0;
    // In the zoomed view door 0 starts at x 24, so (60, 200) shows its lowest filling, and the
    // legend thumbnail is at (550, 300).
    expectPixels(render(ctrl, QStringLiteral("zoomed")), {{60, 200, filling(0, 2)}, {550, 300, filling(1, 0)}});
    ctrl.SelectedDoor = -1;
    ctrl.SelectedFilling = -1;
    // Unloading the wall after the first paint means a leftover wall or zoomed pixel would show at
    // (60, 200) instead of black.
    ctrl.WallImage.Unload();
    // Nothing of the zoomed picture or of the wall stays.
    expectPixels(render(ctrl, QStringLiteral("plain")), {{60, 200, black}, {200, 70, filling(0, 0)}});
}

void TestVantorDraw::paintEventShowsTheBuffer()
{
    CVantorCtrl ctrl;
    setUpScene(ctrl, {});
    // grab runs the widget's paint event, so this checks what it shows rather than calling OnDraw
    // directly.
    const QImage shown = ctrl.grab().toImage();
    QCOMPARE(shown.size(), QSize(594, 376));
    // The back buffer must match the widget's size, or the grabbed pixels would not line up with
    // the scene's coordinates.
    QVERIFY(ctrl.BackBuffer.size() == QSize(594, 376));
    expectPixels(shown, {{60, 30, white}, {60, 200, wall}, {200, 70, filling(0, 0)}, {135, 200, grey}});
}

void TestVantorDraw::extremeStateEndsQuickly_data()
{
    QTest::addColumn<Configure>("configure");
    // The extreme values of a 32-bit int test handle positions and counts far beyond any screen.
    constexpr int32_t max = std::numeric_limits<int32_t>::max();
    constexpr int32_t min = std::numeric_limits<int32_t>::min();
    QTest::newRow("handle of every extreme, zoomed") << Configure([](CVantorCtrl &c) {
        for (auto &door : c.Doors) {
            // The wall's file is a picture known to load, so the handle is drawn at these extreme
            // positions.
            door->HandleImageName = c.WallImage.FileName;
            door->HandleX = min;
            door->HandleY = min;
            door->HandleHeight = max;
        }
        c.SelectedDoor = 1;
    });
    QTest::newRow("handle of every extreme") << Configure([](CVantorCtrl &c) {
        for (auto &door : c.Doors) {
            door->HandleImageName = c.WallImage.FileName;
            door->HandleX = max;
            door->HandleY = min;
            door->HandleHeight = min;
        }
    });
    QTest::newRow("tiny door width, deep door height") << Configure([](CVantorCtrl &c) {
        c.DoorWidth = 1e-6f;
        c.DoorHeight = -1e6f;
        c.Overlap = 0;
    });
    QTest::newRow("tiny door height, zoomed") << Configure([](CVantorCtrl &c) {
        c.DoorHeight = 1e-30f;
        c.SelectedDoor = 0;
        c.SelectedFilling = 0;
    });
    QTest::newRow("huge profiles") << Configure([](CVantorCtrl &c) {
        c.VerticalProfileWidth = 3e38f;
        c.DividerProfileHeight = -3e38f;
        c.RoofProfileHeight = 3e38f;
    });
    QTest::newRow("counts of 2^31 - 1 over three records") << Configure([](CVantorCtrl &c) {
        // The counts claim 2^31 - 1 doors and fillings while the control holds only three doors of
        // three fillings.
        c.DoorCount = max;
        c.DefaultFillingCount = max;
        c.SelectedDoor = 2;
        c.SelectedFilling = 2;
    });
    QTest::newRow("shares that are no number") << Configure([](CVantorCtrl &c) {
        // A share that is not a number or infinite must not stop the paint of the selected door's
        // legend.
        c.Doors[0]->Fillings[0]->RelHeight = std::numeric_limits<double>::quiet_NaN();
        c.Doors[0]->Fillings[1]->RelHeight = std::numeric_limits<double>::infinity();
        c.SelectedDoor = 0;
        c.SelectedFilling = 1;
    });
    QTest::newRow("one-pixel wall tiles") << Configure([](CVantorCtrl &c) {
        // A 4 x 4 picture replaces the wall directly, without load, so its FileName stays that of
        // the 300 x 300 wall.
        c.WallImage.Picture = QImage(4, 4, QImage::Format_ARGB32_Premultiplied);
        c.WallImage.Picture.fill(Qt::darkCyan);
    });
}

// Sizes and positions far beyond the screen cost no more than a full buffer: the paint ends.
void TestVantorDraw::extremeStateEndsQuickly()
{
    QFETCH(Configure, configure);
    CVantorCtrl ctrl;
    // Panel and profiles are loaded here so every extreme state also reaches those drawing paths.
    setUpScene(ctrl, {QStringLiteral("panel"), QStringLiteral("profiles")});
    configure(ctrl);
    QElapsedTimer timer;
    timer.start();
    render(ctrl);
    // The render has five seconds; elapsed is read again for the message, so it may show a
    // slightly later time.
    QVERIFY2(timer.elapsed() < 5000, qPrintable(QStringLiteral("%1 ms").arg(timer.elapsed())));
}

// The moc output included after this line is needed because the Q_OBJECT class is declared in this
// .cpp file.
SORN_TEST_MAIN(TestVantorDraw)
#include "tst_vantordraw.moc"
