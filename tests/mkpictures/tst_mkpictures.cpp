#include "../catalogue/CatalogueFixture.h"
#include "CDoorContainer.h"
#include "CatalogueLists.h"
#include "DoorCatalogue.h"
#include "PictureSurface.h"
#include "Previews.h"
#include "ProgramState.h"
#include "Scenes.h"
#include "SornProject.h"
#include "SornProjectDraw.h"
#include "TestSupport.h"
#include "frmStartup.h"

#include <QBitmap>
#include <QBuffer>
#include <QElapsedTimer>
#include <QIcon>
#include <QImageReader>
#include <QImageWriter>
#include <QProcess>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest/QtTest>

#include <algorithm>
#include <cmath>

namespace {

enum Tiling { None = 0, Across = 1, Down = 2, Both = 3 };

struct Run
{
    bool ok = false;
    qint64 milliseconds = 0;
    QString output; // what the generator printed
};

Run generate(const QString &catalogue, const QString &folder)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    QElapsedTimer timer;
    timer.start();
    process.start(QStringLiteral(MKPICTURES_EXE), {catalogue, folder, qEnvironmentVariable("SORN_VANTOR_LIBRARY")});
    const bool finished = process.waitForFinished(120000);
    Run run;
    run.milliseconds = timer.elapsed();
    run.output = QString::fromUtf8(process.readAll());
    run.ok = finished && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    return run;
}

// The spread of brightness between the 5th and the 95th percentile: near 0 for a flat picture,
// whatever border or label it carries.
int spread(const QImage &image)
{
    std::vector<int> values;
    values.reserve(size_t(image.width()) * size_t(image.height()));
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            values.push_back(qGray(image.pixel(x, y)));
    std::sort(values.begin(), values.end());
    return values[values.size() * 95 / 100] - values[values.size() * 5 / 100];
}

double difference(QRgb a, QRgb b)
{
    return (std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b))) / 3.0;
}

// How much the last column differs from the first (where a repeat joins them), and how much
// neighbouring columns differ on average; `down` compares rows instead.
std::pair<double, double> seamAndNeighbours(const QImage &image, bool down)
{
    const int length = down ? image.height() : image.width();
    const int across = down ? image.width() : image.height();
    const auto at = [&](int along, int other) { return down ? image.pixel(other, along) : image.pixel(along, other); };
    double seam = 0, neighbours = 0;
    for (int o = 0; o < across; ++o) {
        seam += difference(at(length - 1, o), at(0, o));
        for (int a = 0; a + 1 < length; ++a)
            neighbours += difference(at(a, o), at(a + 1, o));
    }
    return {seam / across, neighbours / (double(across) * (length - 1))};
}

// The picture as the generator's JPEG writer leaves it.
QImage throughJpeg(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpg");
    writer.setQuality(92);
    writer.write(image);
    return QImage::fromData(bytes, "JPG").convertToFormat(QImage::Format_RGB32);
}

QString buildFile(const QString &name)
{
    return QDir(qEnvironmentVariable("SORN_BUILD_DIR")).filePath(name);
}

} // namespace

// The generated demo picture library: every kind of picture decodes at its size and shows
// something, tiled textures repeat without a seam, item previews are the wall view's drawing,
// and names without a rule get a neutral picture. (That the same catalogue gives the same bytes
// is tst_democatalogue's.)
class MkPicturesTest : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir dir_;
    QString first_;
    QString catalogue_;
    bool demoLoaded_ = false;

    // The demo catalogue in the program-wide lists, read once.
    bool loadDemo()
    {
        if (!demoLoaded_)
            demoLoaded_ = CatalogueFixture::loadDemo();
        return demoLoaded_;
    }

    QImage picture(const QString &relative) const
    {
        return QImage(QDir(first_).filePath(relative)).convertToFormat(QImage::Format_RGB32);
    }

private slots:
    void initTestCase();
    void cleanupTestCase();
    void pictureKinds_data();
    void pictureKinds();
    void horizontalProfileIsTheVerticalTurned();
    void itemPreviewIsTheWallViewDrawing_data();
    void itemPreviewIsTheWallViewDrawing();
    void namesWithoutARuleGetANeutralPictureListedOnce();
    void screenshots();
};

void MkPicturesTest::initTestCase()
{
    QVERIFY(dir_.isValid());
    catalogue_ = TestSupport::demoCatalogue();
    QVERIFY(!catalogue_.isEmpty());
    first_ = dir_.filePath(QStringLiteral("first"));
    QVERIFY(QDir().mkpath(first_));
    const Run run = generate(catalogue_, first_);
    QVERIFY2(run.ok, qPrintable(run.output));
    qInfo("the demo picture library took %lld ms", static_cast<long long>(run.milliseconds));
    // The build runs it on every catalogue change: it stays quick.
    QVERIFY2(run.milliseconds < 20000, qPrintable(QString::number(run.milliseconds)));
}

void MkPicturesTest::cleanupTestCase()
{
    ProgramState::reset();
}

void MkPicturesTest::pictureKinds_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("minSpread");
    QTest::addColumn<int>("tiling");
    QTest::addColumn<bool>("masked");

    const auto row = [](const char *file, QSize size, int minSpread, int tiling = None, bool masked = false) {
        QTest::newRow(file) << QString::fromLatin1(file) << size << minSpread << tiling << masked;
    };
    // Walls and floors, tiled behind and under the doors.
    row("img/Textures/wall_white.jpg", {256, 256}, 3, Both);
    row("img/Textures/wall_brick.jpg", {256, 256}, 40, Both);
    row("img/Textures/wall_stripes.jpg", {256, 256}, 10, Both);
    row("img/Textures/floor_oak.jpg", {256, 256}, 25, Both);
    row("img/Textures/floor_tiles.jpg", {256, 256}, 6, Both);
    row("img/Textures/floor_carpet.jpg", {256, 256}, 12, Both);
    row("img/Textures/floor_tiles_preview.jpg", {96, 96}, 8);
    // Fillings tile over the doors; their previews are swatches.
    row("img/Fillings/fill_oak.jpg", {160, 400}, 20, Both);
    row("img/Fillings/fill_mirror.jpg", {160, 400}, 8, Both);
    row("img/Fillings/fill_frosted.jpg", {160, 400}, 4, Both);
    row("img/Fillings/fill_white.jpg", {160, 400}, 3, Both);
    row("img/Fillings/fill_mirror_preview.jpg", {96, 96}, 40);
    row("img/Fillings/fill_white_preview.jpg", {96, 96}, 8);
    // Whole doors, stretched over a door; side panels and profiles repeat along their length.
    row("img/Fillings/door_3252_4_6.jpg", {160, 400}, 30);
    row("img/Panels/panel_oak.jpg", {120, 400}, 15, Down);
    row("img/Profiles/profile_silver.jpg", {40, 400}, 15, Down);
    row("img/Profiles/profile_black_horiz.jpg", {400, 40}, 8, Across);
    row("img/Profiles/Previews/profile_silver_preview.jpg", {96, 96}, 40);
    row("img/FoldingDoors/folding_white.jpg", {120, 320}, 15);
    // Pictures of the wizard and the catalogue.
    row("img/DoorTypes/style_lomira.jpg", {180, 280}, 30);
    row("img/DoorTypes/style_fjord.jpg", {180, 280}, 20);
    row("img/Environments/bedroom1.jpg", {320, 240}, 30);
    row("img/Environments/office4.jpg", {320, 240}, 30);
    row("img/Environments/OwnDrawing.jpg", {320, 240}, 8);
    row("img/Solutions/solution_bedroom_2400.jpg", {400, 300}, 0);
    row("img/ItemPreviews/item_drawer.jpg", {160, 160}, 0);
    // The windows' pictures.
    row("img/Icons/start1.jpg", {800, 580}, 60);
    row("img/Icons/start4.jpg", {800, 580}, 60);
    // The brand logo in the proportions of the offer's logo box (1755 x 930 twips), the wizard's
    // in those of its box (2600 x 870 twips): neither is stretched.
    row("img/logo1.jpg", {351, 186}, 0);
    row("img/logo4.jpg", {351, 186}, 0);
    row("img/Icons/logo4.jpg", {240, 80}, 0);
    row("img/sorn4.ico", {32, 32}, 20);
    row("img/GUI/tab_blue.jpg", {120, 24}, 20);
    row("img/GUI/arrow_right_blue.jpg", {120, 32}, 20);
    row("img/GUI/Measure.jpg", {320, 320}, 15);
    row("img/GUI/start_new.png", {41, 41}, 40, None, true);
    row("img/GUI/start_open.png", {41, 41}, 40, None, true);
    row("img/GUI/tlb_print.png", {32, 32}, 40);
    row("img/missing.jpg", {64, 64}, 6);
    row("img/Textures/missing.jpg", {64, 64}, 6);
    row("logo.png", {150, 60}, 0);
}

void MkPicturesTest::pictureKinds()
{
    QFETCH(QString, file);
    QFETCH(QSize, size);
    QFETCH(int, minSpread);
    QFETCH(int, tiling);
    QFETCH(bool, masked);

    const QImage image = picture(file);
    QVERIFY2(!image.isNull(), qPrintable(file));
    QCOMPARE(image.size(), size);
    // Not flat: pictures mostly white (line drawings, logos) show at least a few dark pixels.
    if (minSpread > 0) {
        QVERIFY2(spread(image) >= minSpread, qPrintable(QString::number(spread(image))));
    } else {
        int dark = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                dark += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
        QVERIFY2(dark >= image.width(), qPrintable(QString::number(dark)));
    }
    for (const bool down : {false, true}) {
        if (!(tiling & (down ? Down : Across)))
            continue;
        const auto [seam, neighbours] = seamAndNeighbours(image, down);
        QVERIFY2(seam <= 2.5 * neighbours + 3.0, qPrintable(QStringLiteral("%1 seam %2, neighbours %3")
                                                                .arg(down ? "vertical" : "horizontal")
                                                                .arg(seam)
                                                                .arg(neighbours)));
    }
    if (!masked && file.endsWith(QLatin1String(".png")) && file.startsWith(QLatin1String("img/"))) {
        // A button picture on a transparent ground: only the symbol shows on the bar.
        const QImage ground = QImage(QDir(first_).filePath(file)).convertToFormat(QImage::Format_ARGB32);
        for (const QPoint corner : {QPoint(0, 0), QPoint(size.width() - 1, 0), QPoint(0, size.height() - 1)})
            QCOMPARE(qAlpha(ground.pixel(corner)), 0);
        QCOMPARE(qAlpha(ground.pixel(size.width() / 2, size.height() / 2)), 255);
    }
    if (masked) {
        // The window makes RGB(0, 128, 128) transparent: the corners are exactly that, the
        // symbol is not.
        for (const QPoint corner : {QPoint(0, 0), QPoint(size.width() - 1, 0), QPoint(0, size.height() - 1)})
            QCOMPARE(image.pixel(corner), qRgb(0, 128, 128));
        QVERIFY(image.pixel(size.width() / 2, size.height() / 2) != qRgb(0, 128, 128));
    }
}

void MkPicturesTest::horizontalProfileIsTheVerticalTurned()
{
    const QImage vertical = picture(QStringLiteral("img/Profiles/profile_silver.jpg"));
    const QImage horizontal = picture(QStringLiteral("img/Profiles/profile_silver_horiz.jpg"));
    // Turned back, it is the vertical bar, its light edge on the same side.
    const QImage turned = horizontal.transformed(QTransform().rotate(-90)).convertToFormat(QImage::Format_RGB32);
    QCOMPARE(turned.size(), vertical.size());
    double total = 0;
    for (int y = 0; y < vertical.height(); ++y)
        for (int x = 0; x < vertical.width(); ++x)
            total += difference(turned.pixel(x, y), vertical.pixel(x, y));
    const QImage wrong = horizontal.transformed(QTransform().rotate(90)).convertToFormat(QImage::Format_RGB32);
    double other = 0;
    for (int y = 0; y < vertical.height(); ++y)
        for (int x = 0; x < vertical.width(); ++x)
            other += difference(wrong.pixel(x, y), vertical.pixel(x, y));
    // Equal up to the compression of the two files (about 4 levels; turned the other way, about 40).
    QVERIFY2(total / (vertical.width() * vertical.height()) < 10.0, qPrintable(QString::number(total)));
    QVERIFY2(other / (vertical.width() * vertical.height()) > 20.0, qPrintable(QString::number(other)));
}

void MkPicturesTest::itemPreviewIsTheWallViewDrawing_data()
{
    QTest::addColumn<int>("item");
    QTest::addColumn<QString>("file");
    QTest::newRow("shelf, a built-in drawing") << 102 << QStringLiteral("item_shelf.jpg");
    QTest::newRow("drawer") << 103 << QStringLiteral("item_drawer.jpg");
    QTest::newRow("clothes, the drawing a person's height picks") << 116 << QStringLiteral("item_clothes.jpg");
    QTest::newRow("valet stand, a catalogue mesh") << 119 << QStringLiteral("item_valet_stand.jpg");
}

void MkPicturesTest::itemPreviewIsTheWallViewDrawing()
{
    QFETCH(int, item);
    QFETCH(QString, file);
    QVERIFY(loadDemo());
    Previews::Stage stage;
    Previews::placeItem(stage, item);
    QCOMPARE(stage.project().currentView().gItems.size(), size_t(1));

    // The wall view's drawing of the placed item, in 160 pixels with a tenth as margin, on white.
    PictureSurface surface(160, 160);
    Previews::frame(surface, Previews::drawnBounds(stage.project()), 16);
    SornProjectDraw(stage.project()).DrawObjects(surface, false, true);
    const QImage expected = throughJpeg(surface.image().convertToFormat(QImage::Format_RGB32));
    const QImage generated = picture(QStringLiteral("img/ItemPreviews/") + file);
    QCOMPARE(generated.size(), expected.size());
    QVERIFY(generated == expected);
}

void MkPicturesTest::namesWithoutARuleGetANeutralPictureListedOnce()
{
    // A copy of the catalogue with a wall no rule knows, named by two rows, and a floor of a
    // known wood.
    const QString catalogue = dir_.filePath(QStringLiteral("more.db"));
    QVERIFY(QFile::copy(catalogue_, catalogue));
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("more"));
        db.setDatabaseName(catalogue);
        QVERIFY(db.open());
        QSqlQuery query(db);
        QVERIFY(query.exec(QStringLiteral(
            "insert into walls (id, image) values (98, 'wall_concrete.jpg'), (99, 'wall_concrete.jpg')")));
        QVERIFY(query.exec(QStringLiteral("insert into floors (id, image, image_preview) values (98, "
                                          "'floor_walnut.jpg', 'floor_walnut_preview.jpg')")));
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("more"));
    const QString folder = dir_.filePath(QStringLiteral("more"));
    QVERIFY(QDir().mkpath(folder));
    const Run run = generate(catalogue, folder);
    QVERIFY2(run.ok, qPrintable(run.output));
    QCOMPARE(run.output.count(QStringLiteral("wall_concrete.jpg")), 1);
    QVERIFY2(!run.output.contains(QStringLiteral("walnut")), qPrintable(run.output));
    const QImage neutral(QDir(folder).filePath(QStringLiteral("img/Textures/wall_concrete.jpg")));
    QCOMPARE(neutral.size(), QSize(256, 256));
    const QImage walnut(QDir(folder).filePath(QStringLiteral("img/Textures/floor_walnut.jpg")));
    QCOMPARE(walnut.size(), QSize(256, 256));
    // Walnut is dark wood; the neutral picture is pale grey.
    QVERIFY(qGray(walnut.pixel(40, 40)) < 150);
    QVERIFY(qGray(neutral.pixel(40, 20)) > 190);
}

void MkPicturesTest::screenshots()
{
    QVERIFY(loadDemo());
    // The door preview with the demo door set: the control reads the generated pictures from the
    // program folder, as in the program.
    qputenv("SORN_HOME", first_.toLocal8Bit());
    {
        Scenes::DoorControl control(qEnvironmentVariable("SORN_VANTOR_LIBRARY"));
        QVERIFY2(control.error().isEmpty(), qPrintable(control.error()));
        CDoorContainer doors;
        doors.LetStyle(3252);
        doors.gProfile = 3300;
        doors.LetNumDoors(3);
        doors.LetNumFillings(2);
        doors.gWall = 2;
        doors.gFloor = 1;
        doors.gPanel = 31; // the white side panel
        doors.gSelDoor = -1;
        doors.gSelFilling = -1;
        modMain::LoadDoorTypes(3252, 900, 2400, false);
        doors.Validate();
        QCOMPARE(doors.NumDoors(), 3);
        control.call(19, {QVariant::fromValue(900.0f)});
        control.call(2, {QVariant::fromValue(2400.0f)});
        doors.PopulateVantor(control);
        const QImage shot = control.render(QSize(900, 560));
        QVERIFY(shot.save(buildFile(QStringLiteral("doorpreview-demo.png"))));
        qInfo("door preview written to %s", qPrintable(buildFile(QStringLiteral("doorpreview-demo.png"))));
        QVERIFY(spread(shot) >= 30);
    }
    // The start window with its picture behind it and the picture buttons, their mask colour
    // made transparent.
    frmStartup &window = frmStartup::instance();
    const QImage background(QDir(first_).filePath(QStringLiteral("img/Icons/start1.jpg")));
    QPalette palette = window.palette();
    palette.setBrush(QPalette::Window, QBrush(QPixmap::fromImage(background)));
    window.setPalette(palette);
    const std::pair<const char *, const char *> buttons[] = {
        {"cmdNew", "start_new.png"}, {"cmdOpen", "start_open.png"}, {"cmdBlank", "start_blank.png"}};
    for (const auto &[name, file] : buttons) {
        auto *button = window.findChild<QPushButton *>(QString::fromLatin1(name));
        QVERIFY(button);
        QPixmap pixmap =
            QPixmap::fromImage(QImage(QDir(first_).filePath(QStringLiteral("img/GUI/") + QString::fromLatin1(file))));
        pixmap.setMask(QBitmap::fromImage(pixmap.toImage().createMaskFromColor(qRgb(0, 128, 128), Qt::MaskInColor)));
        button->setIcon(QIcon(pixmap));
        button->setIconSize(pixmap.size());
        button->setFlat(true);
    }
    const QImage shot = window.grab().toImage();
    QVERIFY(shot.save(buildFile(QStringLiteral("startwindow-demo.png"))));
    qInfo("start window written to %s", qPrintable(buildFile(QStringLiteral("startwindow-demo.png"))));
    // The picture shows through: the title's corner is the picture's.
    QVERIFY(difference(shot.pixel(400, 20), background.pixel(400, 20)) < 8);
    frmStartup::Unload();
}

SORN_TEST_MAIN(MkPicturesTest)
#include "tst_mkpictures.moc"
