// The door tab on the demo catalogue: the main window's tab with the built door preview, and the
// door settings on controls of their own with a preview that records its calls.
#include "../catalogue/CatalogueFixture.h"
#include "CDoorContainer.h"
#include "CatalogueLists.h"
#include "ControlHost.h"
#include "DemoProgram.h"
#include "DemoRun.h"
#include "DoorProject.h"
#include "DoorSettings.h"
#include "MainWindowFixture.h"
#include "PicViewerWidget.h"
#include "SornProject.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QTabBar>

#include <utility>

using namespace MainWindowFixture;

namespace {

// Cuts the program folder's absolute path from the front of a path, so "<folder>/img/a.jpg"
// becomes "img/a.jpg". Any other path comes back unchanged.
QString inProgram(const QString &path)
{
    const QString folder = QDir(ProgramFolder::path()).absolutePath() + u'/';
    return path.startsWith(folder) ? path.mid(folder.size()) : path;
}

// A viewer's entries as "group id picture caption" (the picture relative to the program folder,
// "!" after it when it could not be read).
QStringList entries(const PicViewerWidget &viewer)
{
    QStringList out;
    // For example "2 3310 img/Fillings/fill_mirror_preview.jpg Silver mirror". An entry with no
    // caption still ends with a space.
    for (const PicViewerWidget::EntryInfo &e : viewer.entries())
        out << QStringLiteral("%1 %2 %3%4 %5")
                   .arg(e.group)
                   .arg(e.id)
                   .arg(inProgram(e.picturePath), e.pictureRead ? QString() : QStringLiteral("!"), e.caption);
    return out;
}

QStringList groups(const PicViewerWidget &viewer)
{
    QStringList out;
    // Each group as its number and its title. A viewer without titled groups gives "1 ", as the
    // expected data shows.
    for (const auto &group : viewer.groups())
        out << QStringLiteral("%1 %2").arg(group.first).arg(group.second);
    return out;
}

using DoorProject::fillingIds;

// A door preview that records the calls the door settings make and has no control behind it.
class RecordingHost : public ControlHost
{
public:
    using ControlHost::ControlHost;
    // Each call as "dispId(arg, arg)", in the order the settings made them. Tests clear this list
    // before the step they check.
    QStringList calls;

    // Records the call instead of invoking a control, and gives every argument as text relative to
    // the program folder. Every call returns an int32 0, so any value the settings query from the
    // preview reads as 0.
    QVariant Invoke(int32_t dispId, CallKind, const QVariantList &arguments) override
    {
        QStringList args;
        for (const QVariant &argument : arguments)
            args << inProgram(argument.toString());
        calls << QStringLiteral("%1(%2)").arg(dispId).arg(args.join(QStringLiteral(", ")));
        return QVariant::fromValue(int32_t(0));
    }
};

// The door settings on controls of their own, under one parent widget.
struct Tab
{
    QWidget page;
    DoorSettings::Controls c;
    // Null when the Tab is built without recording. Only then does preview differ from c.Vantor.
    RecordingHost *preview = nullptr;
    // Built last, from the fully set c, so every control the settings use exists and has page as
    // its parent.
    std::unique_ptr<DoorSettings> settings;

    explicit Tab(bool recording = true)
    {
        const auto viewer = [this](const char *name) {
            // Parented to page, so page deletes them; c holds only the pointers.
            auto *v = new PicViewerWidget(&page);
            v->setObjectName(QString::fromLatin1(name));
            // A fixed size, so the viewers can lay out their entries without a shown window.
            v->resize(300, 120);
            return v;
        };
        c.pvFillings = viewer("pvFillings");
        c.pvProfiles = viewer("pvProfiles");
        c.pvSidePanels = viewer("pvSidePanels");
        c.pvWall = viewer("pvWall");
        c.pvFloor = viewer("pvFloor");
        c.pvFoldingMaterials = viewer("pvFoldingMaterials");
        if (recording)
            c.Vantor = preview = new RecordingHost(&page);
        else
            c.Vantor = new ControlHost(&page); // no control: every call fails
        c.cmbDivider = new QComboBox(&page);
        c.cmbLight = new QComboBox(&page);
        c.cmbLightColor = new QComboBox(&page);
        c.txtLightQty = new QLineEdit(&page);
        c.chkPositionStop = new QCheckBox(&page);
        c.lblFillings = new QLabel(&page);
        c.lblProfiles = new QLabel(&page);
        c.lblSidePanels = new QLabel(&page);
        c.lblWalls = new QLabel(&page);
        c.lblFloors = new QLabel(&page);
        c.lblLight = new QLabel(&page);
        c.lblLightQty = new QLabel(&page);
        c.fmeSidePanels = new QFrame(&page);
        c.frmDivider = new QFrame(&page);
        c.Frame7 = new QFrame(&page);
        // Hidden at the start. Folding-door rows expect the settings to show it, and sliding-door
        // rows expect it hidden.
        c.Frame7->hide();
        settings = std::make_unique<DoorSettings>(QStringLiteral("frmMain"), c);
    }

    // Judged against page, which is never shown itself, so this reports whether the settings hid
    // the widget or one of its parents below page.
    bool shown(const QWidget *w) const { return w->isVisibleTo(&page); }
    QStringList previewCalls(int dispId) const
    {
        // The recorded calls with the given dispId. The regular expression anchors the id and its
        // "(", so 7 does not match a call to 17.
        return preview->calls.filter(QRegularExpression(QStringLiteral("^%1\\(").arg(dispId)));
    }
};

// Treats colours as the same when their red, green and blue differences add up to less than 30.
// For example (100,100,100) and (110,110,105) give 10 + 10 + 5 = 25, so they count as the same.
bool sameColour(QColor a, QColor b) { return qAbs(a.red() - b.red()) + qAbs(a.green() - b.green()) + qAbs(a.blue() - b.blue()) < 30; }

} // namespace

class DoorTabTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Resets the home folder first, then lays out the demo program's pictures and preview,
        // then loads the catalogue, then installs the translator for gLanguage(). Later steps use
        // what the earlier ones set up.
        TestSupport::resetHome();
        QVERIFY(DemoProgram::layOut()); // pictures and the registered door preview
        QVERIFY(CatalogueFixture::loadDemo());
        TextTranslator::install(&gLanguage());
    }
    void init()
    {
        // Each test starts with no error log and no recorded messages, so loggedProcedures() and
        // messages() report only that test.
        QFile::remove(ProgramFolder::file(QStringLiteral("error.xml")));
        TestSupport::messages().clear();
    }
    // Drops the project each test opened, so the next test opens its own.
    void cleanup() { gProject().reset(); }
    void cleanupTestCase()
    {
        // Releases the main window, which tests of the first group create through
        // frmMain::instance(), before the program state is reset.
        frmMain::release();
        ProgramState::reset();
    }

    // --- The main window's tab with the door preview -------------------------------------------
    void fillShowsTheDoorSet_data();
    void fillShowsTheDoorSet();
    void fillFillsTheCombosAndThePreview();
    void previewClickListsThatPositionsFillings();
    void wallAndFloorChangeThePreview();

    // --- The door settings' rules ----------------------------------------------------------------
    void sidePanelsAndFoldingDoors_data();
    void sidePanelsAndFoldingDoors();
    void fillingClickWithAndWithoutSelection();
    void previewClickOnAFillingNotHeld();
    void wallAndFloorPictures();
    void positionStops_data();
    void positionStops();
    void lightingShownWhenALightBarIsPriced_data();
    void lightingShownWhenALightBarIsPriced();
    void storedColourAndQuantity_data();
    void storedColourAndQuantity();
    void lightingNoLongerOfferedStays_data();
    void lightingNoLongerOfferedStays();
    void lightingChoice_data();
    void lightingChoice();
    void lightQuantityTyped_data();
    void lightQuantityTyped();
    void profileChangeListsColoursAnew();
    void onlyTheUsersChoicesChangeTheProject();
    void choicesStayWithoutAPreview();
};

// --- The main window's tab --------------------------------------------------------------------------

void DoorTabTest::fillShowsTheDoorSet_data()
{
    QTest::addColumn<QString>("viewer");
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QStringList>("groups");
    QTest::addColumn<bool>("showGroups");
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("selected");

    // Nothing is selected, so the viewer lists the fillings of the top position in two titled
    // groups, with nothing selected (-1).
    QTest::newRow("fillings of the top position")
        << QStringLiteral("pvFillings")
        << QStringList{QStringLiteral("2 3310 img/Fillings/fill_mirror_preview.jpg Silver mirror"),
                       QStringLiteral("2 3311 img/Fillings/fill_grey_mirror_preview.jpg Grey mirror"),
                       QStringLiteral("2 3312 img/Fillings/fill_frosted_preview.jpg Frosted glass"),
                       QStringLiteral("3 3313 img/Fillings/fill_oak_preview.jpg Oak veneer"),
                       QStringLiteral("3 3314 img/Fillings/fill_white_preview.jpg White lacquer")}
        << QStringList{QStringLiteral("2 Mirror and glass"), QStringLiteral("3 Wood and lacquer")} << true << 6 << -1;
    QTest::newRow("profiles")
        << QStringLiteral("pvProfiles")
        << QStringList{QStringLiteral("1 3300 img/Profiles/Previews/profile_silver_preview.jpg Silver aluminium"),
                       QStringLiteral("1 3301 img/Profiles/Previews/profile_white_preview.jpg White aluminium")}
        << QStringList{QStringLiteral("1 ")} << false << 4 << 3300;
    // Expects 33, the SidebarColor the test sets, and not the first panel, 31.
    QTest::newRow("side panels, the project's selected")
        << QStringLiteral("pvSidePanels")
        << QStringList{QStringLiteral("5 31 img/Panels/panel_white.jpg White melamine"),
                       QStringLiteral("8 32 img/Panels/panel_oak.jpg Oak melamine"),
                       QStringLiteral("5 33 img/Panels/panel_anthracite.jpg Anthracite melamine")}
        << QStringList{QStringLiteral("5 Side panels"), QStringLiteral("8 Wood side panels")} << true << 4 << 33;
    QTest::newRow("walls")
        << QStringLiteral("pvWall")
        << QStringList{QStringLiteral("1 1 img/Textures/wall_white.jpg "), QStringLiteral("1 2 img/Textures/wall_brick.jpg "),
                       QStringLiteral("1 3 img/Textures/wall_stripes.jpg ")}
        << QStringList{QStringLiteral("1 ")} << false << 3 << -1;
    // The floor viewer shows preview pictures, while wallAndFloorPictures() expects the full floor
    // picture to go to the preview control.
    QTest::newRow("floors, their previews")
        << QStringLiteral("pvFloor")
        << QStringList{QStringLiteral("1 1 img/Textures/floor_oak_preview.jpg "),
                       QStringLiteral("1 2 img/Textures/floor_tiles_preview.jpg "),
                       QStringLiteral("1 3 img/Textures/floor_carpet_preview.jpg ")}
        << QStringList{QStringLiteral("1 ")} << false << 2 << -1;
    // No entries for the sliding demo set, yet the viewer keeps its column count of 6.
    QTest::newRow("no folding materials for a sliding style")
        << QStringLiteral("pvFoldingMaterials") << QStringList{} << QStringList{QStringLiteral("1 ")} << false << 6 << -1;
}

void DoorTabTest::fillShowsTheDoorSet()
{
    QFETCH(QString, viewer);
    QFETCH(QStringList, entries);
    QFETCH(QStringList, groups);
    QFETCH(bool, showGroups);
    QFETCH(int, columns);
    QFETCH(int, selected);
    // Uses the real main window, whose tab fills these viewers; findChild finds each viewer by the
    // object name in the viewer column.
    frmMain &w = frmMain::instance();
    const auto project = DoorProject::open({});
    // Set before SelectSettings(), which fills the tab from the project.
    project->SidebarColor = 33; // not the first: the refill of the shown side panels selects the first
    w.SelectSettings();
    auto *v = w.findChild<PicViewerWidget *>(viewer);
    QVERIFY(v);
    QCOMPARE(::entries(*v), entries);
    QCOMPARE(::groups(*v), groups);
    QCOMPARE(v->ShowGroups(), showGroups);
    QCOMPARE(v->Columns(), columns);
    QCOMPARE(v->SelectedId(), selected);
    // No handler logged a failure during the fill, and no message was shown.
    QVERIFY(loggedProcedures().isEmpty());
    QVERIFY(TestSupport::messages().shown().empty());
}

void DoorTabTest::fillFillsTheCombosAndThePreview()
{
    frmMain &w = frmMain::instance();
    // Needs the real preview control; the pixel checks below sample what it draws.
    QVERIFY(w.Vantor->hasControl());
    w.setWindowState(Qt::WindowNoState);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // Resizing can reach the window only after events, so QTRY_COMPARE waits until the size is
    // applied before the preview is captured.
    w.resize(1280, 960);
    QTRY_COMPARE(w.size(), QSize(1280, 960));

    const auto project = DoorProject::open({});
    // A stored lighting of 738 with a quantity of 2. The fill must keep both, as the checks of
    // cmbLight and txtLightQty show.
    project->gDoors()->gLighting = 738;
    project->gDoors()->gLightQty = 2;
    w.SelectSettings();
    DoorProject::showDoorTab(w);
    QCoreApplication::processEvents();
    QVERIFY(loggedProcedures().isEmpty());
    // The fill selects 2 fillings, the entry "1", and stores that 2 in project->Divider.
    QCOMPARE(DoorProject::comboEntries(*w.cmbDivider), (QStringList{QStringLiteral("None=1"), QStringLiteral("*1=2"), QStringLiteral("3=4")}));
    QCOMPARE(project->Divider, 2);
    QCOMPARE(DoorProject::comboEntries(*w.cmbLight),
             (QStringList{QStringLiteral("None=0"), QStringLiteral("*Light bar Linea=738"), QStringLiteral("Spotlight Round=138")}));
    QCOMPARE(DoorProject::comboEntries(*w.cmbLightColor), (QStringList{QStringLiteral("*Silver aluminium=21"), QStringLiteral("White aluminium=22")}));
    QCOMPARE(w.txtLightQty->text(), QStringLiteral("2"));
    // Filling the tab from the project does not mark the project as changed.
    QVERIFY(!project->Changed);

    // The preview: three doors between the wall and the floor, the second at its place.
    QVERIFY(!DemoRun::saveScreenshot(w, QStringLiteral("doortab-demo.png")).isEmpty());
    QWidget *control = w.Vantor->control()->Window();
    const QImage shot = control->grab().toImage();
    // The test uses the returned values as x coordinates: door 2 must lie to the right of door 1,
    // and both must be past the left edge.
    const int x1 = w.Vantor->Invoke(22, DispatchObject::CallKind::Method, {1}).toInt();
    const int x2 = w.Vantor->Invoke(22, DispatchObject::CallKind::Method, {2}).toInt();
    QVERIFY(x1 > 0 && x2 > x1);
    // The wall's colour, sampled 3 pixels from the left at mid height.
    const QColor wall = shot.pixelColor(3, shot.height() / 2);
    // A point 20 pixels into door 2 and 20 pixels above the middle must differ from the wall's
    // colour; sameColour allows for small shading differences.
    QVERIFY2(!sameColour(shot.pixelColor(x1 + 20, shot.height() / 2 - 20), wall), "the second door's upper filling");
}

void DoorTabTest::previewClickListsThatPositionsFillings()
{
    frmMain &w = frmMain::instance();
    const auto project = DoorProject::open({});
    CDoorContainer &set = *project->gDoors();
    w.SelectSettings();
    DoorProject::showDoorTab(w);

    // A left click on door 1, filling 1 (the lower of two).
    QWidget *control = w.Vantor->control()->Window();
    const int x1 = w.Vantor->Invoke(22, DispatchObject::CallKind::Method, {1}).toInt();
    // 10 pixels right of door 1's left edge and 10 below the middle hits the lower of door 1's two
    // fillings, so the set's selection becomes door 1, filling 1.
    QTest::mouseClick(control, Qt::LeftButton, {}, QPoint(x1 + 10, control->height() / 2 + 10));
    QCOMPARE(set.gSelDoor, 1);
    QCOMPARE(set.gSelFilling, 1);
    // A click in the preview only selects; it does not change the project.
    QVERIFY(!project->Changed);
    // The fillings that may follow door 1's upper filling, the one there selected.
    const int32_t above = set.gDoors.items(1)->gFillings.items(0)->gId;
    const int32_t here = set.GetFilling();
    QCOMPARE(above, 3310);
    QList<int32_t> listed;
    for (const auto &e : w.pvFillings->entries())
        listed << e.id;
    // The viewer lists only 3310 and 3313, the fillings allowed after the upper filling 3310,
    // rather than all five.
    QCOMPARE(listed, (QList<int32_t>{3310, 3313}));
    QCOMPARE(w.pvFillings->SelectedId(), here);

    // Another filling there: only that filling's pixels change.
    QCoreApplication::processEvents();
    // Read again after pending events, so the sample points follow where door 1 is drawn now.
    const int zoomedX = w.Vantor->Invoke(22, DispatchObject::CallKind::Method, {1}).toInt();
    // The lower sample lies in the selected filling, and the upper sample lies in the filling
    // above it, which must stay unchanged.
    const QPoint lower(zoomedX + 30, control->height() * 3 / 4);
    const QPoint upper(zoomedX + 30, control->height() / 4);
    const QImage before = control->grab().toImage();
    // Picks the listed filling that is not in place now, so the click below is a real change.
    const int32_t other = here == 3310 ? 3313 : 3310;
    w.pvFillings->SelectItem(other);
    // Clicks the viewer at the centre of the entry for the chosen id, found by its position among
    // the shown ids.
    QTest::mouseClick(w.pvFillings->viewport(), Qt::LeftButton, {},
                      w.pvFillings->entryRect(int(w.pvFillings->shownIds().indexOf(other))).center());
    QCOMPARE(set.GetFilling(), other);
    // Only the selected filling changes; the upper filling of door 1 keeps its id.
    QCOMPARE(set.gDoors.items(1)->gFillings.items(0)->gId, above);
    QVERIFY(project->Changed);
    QCoreApplication::processEvents();
    const QImage after = control->grab().toImage();
    QVERIFY2(before.pixelColor(lower) != after.pixelColor(lower), "the chosen filling");
    QCOMPARE(after.pixelColor(upper), before.pixelColor(upper));
    QVERIFY(!DemoRun::saveScreenshot(w, QStringLiteral("doortab-filling.png")).isEmpty());
    QVERIFY(loggedProcedures().isEmpty());
}

void DoorTabTest::wallAndFloorChangeThePreview()
{
    frmMain &w = frmMain::instance();
    const auto project = DoorProject::open({});
    w.SelectSettings();
    DoorProject::showDoorTab(w);
    QWidget *control = w.Vantor->control()->Window();
    const QPoint onWall(3, control->height() / 2);
    const QPoint onFloor(3, control->height() - 3);
    const QImage before = control->grab().toImage();
    // Entries are counted from 0 and ids from 1, so entry 1 is wall 2, and entry 2 below is floor
    // 3.
    QTest::mouseClick(w.pvWall->viewport(), Qt::LeftButton, {}, w.pvWall->entryRect(1).center());
    QCOMPARE(project->gDoors()->gWall, 2);
    QCoreApplication::processEvents();
    const QImage walled = control->grab().toImage();
    // The wall sample changes while the floor sample does not. After the floor click the reverse
    // holds.
    QVERIFY(walled.pixelColor(onWall) != before.pixelColor(onWall));
    QCOMPARE(walled.pixelColor(onFloor), before.pixelColor(onFloor));
    QTest::mouseClick(w.pvFloor->viewport(), Qt::LeftButton, {}, w.pvFloor->entryRect(2).center());
    QCOMPARE(project->gDoors()->gFloor, 3);
    QCoreApplication::processEvents();
    const QImage floored = control->grab().toImage();
    QVERIFY(floored.pixelColor(onFloor) != walled.pixelColor(onFloor));
    QCOMPARE(floored.pixelColor(onWall), walled.pixelColor(onWall));
    QVERIFY(loggedProcedures().isEmpty());
}

// --- The door settings' rules ------------------------------------------------------------------------

void DoorTabTest::sidePanelsAndFoldingDoors_data()
{
    QTest::addColumn<int>("sidebars");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("doors");
    // One character per group, in this order: "1" when all of the group are shown, "0" when none
    // are, "?" when only some are.
    QTest::addColumn<QString>("shown"); // of fillings, profiles, walls, floors, side panels, divider frame, preview, Frame7
    QTest::addColumn<int>("sidePanels"); // entries
    QTest::addColumn<int>("foldingMaterials");
    QTest::addColumn<bool>("pushed");
    QTest::newRow("sliding doors with side panels") << 3 << 12 << 3000 << 3 << QStringLiteral("11111110") << 3 << 0 << true;
    QTest::newRow("sliding doors without side panels") << 0 << 12 << 3000 << 3 << QStringLiteral("11110110") << 0 << 0 << true;
    // The folding-door articles of the demo are 300 to 600 mm wide: materials are looked up by
    // the width of one door, not by the opening.
    QTest::newRow("folding doors") << 3 << 14 << 1000 << 2 << QStringLiteral("00000001") << 3 << 2 << false;
    QTest::newRow("folding doors without side panels") << 0 << 14 << 1000 << 2 << QStringLiteral("00000001") << 0 << 2 << false;
    QTest::newRow("two folding doors of 600") << 0 << 14 << 1200 << 2 << QStringLiteral("00000001") << 0 << 2 << false;
    QTest::newRow("two folding doors of 300") << 3 << 14 << 600 << 2 << QStringLiteral("00000001") << 3 << 2 << false;
    QTest::newRow("one folding door of 500") << 0 << 14 << 500 << 1 << QStringLiteral("00000001") << 0 << 2 << false;
}

void DoorTabTest::sidePanelsAndFoldingDoors()
{
    QFETCH(int, sidebars);
    QFETCH(int, type);
    QFETCH(int, width);
    QFETCH(int, doors);
    QFETCH(QString, shown);
    QFETCH(int, sidePanels);
    QFETCH(int, foldingMaterials);
    QFETCH(bool, pushed);
    Tab tab;
    DoorProject::Doors d;
    d.sidebars = int16_t(sidebars);
    d.type = type;
    d.width = int16_t(width);
    d.doors = doors;
    // Type 14 uses style 3260 with no overlap. The other rows keep the defaults of
    // DoorProject::Doors.
    if (type == 14) {
        d.style = 3260;
        d.overlap = 0;
    }
    DoorProject::open(d);
    // Shown first, so the check below proves that SelectSettings() hides the frame in every row.
    tab.c.fmeSidePanels->show();
    tab.settings->SelectSettings();
    const auto bit = [&tab](std::initializer_list<const QWidget *> controls) {
        bool all = true, none = true;
        for (const QWidget *control : controls) {
            all = all && tab.shown(control);
            none = none && !tab.shown(control);
        }
        // Mixed visibility gives "?", which no expected string contains, so a group only partly
        // shown fails the row.
        return all ? u'1' : none ? u'0' : u'?';
    };
    QString got;
    got += bit({tab.c.lblFillings, tab.c.pvFillings});
    got += bit({tab.c.lblProfiles, tab.c.pvProfiles});
    got += bit({tab.c.lblWalls, tab.c.pvWall});
    got += bit({tab.c.lblFloors, tab.c.pvFloor});
    got += bit({tab.c.lblSidePanels, tab.c.pvSidePanels});
    got += bit({tab.c.frmDivider});
    got += bit({tab.c.Vantor});
    got += bit({tab.c.Frame7});
    QCOMPARE(got, shown);
    QVERIFY(!tab.shown(tab.c.fmeSidePanels));
    QCOMPARE(tab.c.pvSidePanels->entries().size(), sidePanels);
    QCOMPARE(tab.c.pvFoldingMaterials->entries().size(), foldingMaterials);
    // Sliding doors send the door set to the preview; folding doors send nothing.
    QCOMPARE(!tab.preview->calls.isEmpty(), pushed);
    if (type == 14) {
        QCOMPARE(::entries(*tab.c.pvFoldingMaterials),
                 (QStringList{QStringLiteral("1 41 img/FoldingDoors/folding_white.jpg White laminate"),
                              QStringLiteral("1 42 img/FoldingDoors/folding_oak.jpg Oak veneer")}));
        // Choosing a folding material stores it and makes no call to the preview.
        tab.settings->pvFoldingMaterials_ItemClick(42);
        QCOMPARE(gProject()->gDoors()->gFoldingDoorMaterial, 42);
        QVERIFY(tab.preview->calls.isEmpty());
    }
    QVERIFY(loggedProcedures().isEmpty());
}

void DoorTabTest::fillingClickWithAndWithoutSelection()
{
    Tab tab;
    const auto project = DoorProject::open({});
    CDoorContainer &set = *project->gDoors();
    tab.settings->SelectSettings();
    const QStringList before = fillingIds(set);
    // One string per door, listing its fillings' ids: each of the three doors starts with two
    // fillings of 3310.
    QCOMPARE(before, (QStringList{QStringLiteral("3310,3310"), QStringLiteral("3310,3310"), QStringLiteral("3310,3310")}));
    // Nothing selected: the top position's choices, and a click sets every filling of every door.
    QCOMPARE(tab.c.pvFillings->entries().size(), 5);
    tab.preview->calls.clear();
    // With no filling selected, one click sets both fillings of all three doors to 3313.
    tab.settings->pvFillings_ItemClick(3313);
    QCOMPARE(fillingIds(set), (QStringList{QStringLiteral("3313,3313"), QStringLiteral("3313,3313"), QStringLiteral("3313,3313")}));
    // The push ends with the set's selection: none.
    QCOMPARE(tab.preview->calls.last(), QStringLiteral("9(-1, -1)"));

    // One filling selected: that filling only.
    tab.settings->Vantor_OnSelectFilling(2, 0);
    tab.settings->pvFillings_ItemClick(3312);
    // Doors 0 and 1 keep 3313, and only the first filling of door 2 becomes 3312. The last call
    // sends the selection (2, 0).
    QCOMPARE(fillingIds(set).mid(0, 2), (QStringList{QStringLiteral("3313,3313"), QStringLiteral("3313,3313")}));
    QCOMPARE(fillingIds(set).at(2).section(u',', 0, 0), QStringLiteral("3312"));
    QCOMPARE(tab.preview->calls.last(), QStringLiteral("9(2, 0)"));
    QVERIFY(loggedProcedures().isEmpty());
}

void DoorTabTest::previewClickOnAFillingNotHeld()
{
    Tab tab;
    const auto project = DoorProject::open({});
    tab.settings->SelectSettings();
    tab.settings->Vantor_OnSelectFilling(1, 1);
    // Door 1's filling 1 holds 3310, so the viewer selects 3310.
    QCOMPARE(tab.c.pvFillings->SelectedId(), 3310);
    // A door the set does not hold: the top position is listed, nothing selected.
    tab.settings->Vantor_OnSelectFilling(7, 0);
    // The selection is stored even though the set holds only three doors. The viewer then falls
    // back to the top position with nothing selected, as it also does for (-1, -1).
    QCOMPARE(project->gDoors()->gSelDoor, 7);
    QCOMPARE(tab.c.pvFillings->entries().size(), 5);
    QCOMPARE(tab.c.pvFillings->SelectedId(), -1);
    // Outside every door.
    tab.settings->Vantor_OnSelectFilling(-1, -1);
    QCOMPARE(tab.c.pvFillings->entries().size(), 5);
    QCOMPARE(tab.c.pvFillings->SelectedId(), -1);
    QVERIFY(loggedProcedures().isEmpty());
}

void DoorTabTest::wallAndFloorPictures()
{
    Tab tab;
    const auto project = DoorProject::open({});
    tab.settings->SelectSettings();
    tab.preview->calls.clear();
    // Ids 99 are not in the catalogue. The wall sends an empty path and the floor sends
    // "img/Textures/missing.jpg", as the expected calls show; both ids are stored all the same.
    tab.settings->pvWall_ItemClick(2);
    tab.settings->pvWall_ItemClick(99);
    tab.settings->pvFloor_ItemClick(3);
    tab.settings->pvFloor_ItemClick(99);
    // Calls with id 3 carry the wall and calls with id 4 carry the floor. These are the full
    // pictures, not the previews the viewers show.
    QCOMPARE(tab.preview->calls, (QStringList{QStringLiteral("3(img/Textures/wall_brick.jpg)"), QStringLiteral("3()"),
                                              QStringLiteral("4(img/Textures/floor_carpet.jpg)"),
                                              QStringLiteral("4(img/Textures/missing.jpg)")}));
    QCOMPARE(project->gDoors()->gWall, 99);
    QCOMPARE(project->gDoors()->gFloor, 99);
}

void DoorTabTest::positionStops_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("doors");
    QTest::addColumn<int>("stored");
    QTest::addColumn<bool>("tickedBefore"); // the box before SelectSettings
    QTest::addColumn<bool>("reTick");       // untick and tick again after it
    QTest::addColumn<bool>("ticked");
    QTest::addColumn<int>("count");
    // Stored stops with the box unticked: the fill ticks the box and sets one stop per door, so 3
    // doors give 3.
    QTest::newRow("stored stops, box unticked: ticked and recomputed") << 3252 << 3 << 2 << false << false << true << 3;
    QTest::newRow("stored stops, box ticked: the count stays") << 3252 << 3 << 2 << true << false << true << 2;
    QTest::newRow("no stops, box ticked: unticked") << 3252 << 3 << 0 << true << false << false << 0;
    QTest::newRow("ticked again: one per door") << 3252 << 3 << 2 << true << true << true << 3;
    // After ticking again, 8 doors give 6 stops, the most allowed, while 6 doors give 6. Style
    // 3253 gives none, even with the box ticked.
    QTest::newRow("ticked again on 8 doors: 6 at most") << 3252 << 8 << 2 << true << true << true << 6;
    QTest::newRow("ticked again on 6 doors") << 3252 << 6 << 1 << true << true << true << 6;
    QTest::newRow("ticked again on style 3253: none") << 3253 << 3 << 2 << true << true << true << 0;
}

void DoorTabTest::positionStops()
{
    QFETCH(int, style);
    QFETCH(int, doors);
    QFETCH(int, stored);
    QFETCH(bool, tickedBefore);
    QFETCH(bool, reTick);
    QFETCH(bool, ticked);
    QFETCH(int, count);
    Tab tab;
    DoorProject::Doors d;
    d.style = style;
    d.doors = doors;
    // 900 mm per door, for example 8 doors give 7200.
    d.width = int16_t(doors * 900);
    const auto project = DoorProject::open(d);
    {
        // Sets the box without running its handler, so only SelectSettings() acts on the box and
        // the stored count.
        const QSignalBlocker quiet(tab.c.chkPositionStop);
        tab.c.chkPositionStop->setChecked(tickedBefore);
    }
    project->gDoors()->gPositionStopQty = stored;
    tab.settings->SelectSettings();
    if (reTick) {
        // The first click unticks the box, which clears the count to 0. The second click ticks it
        // again, which sets a fresh count.
        tab.c.chkPositionStop->click();
        QCOMPARE(project->gDoors()->gPositionStopQty, 0);
        tab.c.chkPositionStop->click();
    }
    QCOMPARE(tab.c.chkPositionStop->isChecked(), ticked);
    QCOMPARE(project->gDoors()->gPositionStopQty, count);
    QVERIFY(loggedProcedures().isEmpty());
}

void DoorTabTest::lightingShownWhenALightBarIsPriced_data()
{
    QTest::addColumn<QList<int>>("unpriced"); // items whose articles lose their price
    QTest::addColumn<bool>("without741");     // item 741 not in the catalogue
    QTest::addColumn<bool>("shown");
    QTest::newRow("all three priced") << QList<int>{} << false << true;
    // Lighting shows when at least one of 738, 741 and 132 has a priced article: only 132 priced
    // is enough, and none priced hides it.
    QTest::newRow("only 132 priced") << QList<int>{738, 741} << false << true;
    QTest::newRow("none of the three priced") << QList<int>{738, 741, 132} << false << false;
    QTest::newRow("741 missing, the others priced") << QList<int>{} << true << true;
    QTest::newRow("741 missing, the others not priced") << QList<int>{738, 132} << true << false;
}

void DoorTabTest::lightingShownWhenALightBarIsPriced()
{
    QFETCH(QList<int>, unpriced);
    QFETCH(bool, without741);
    QFETCH(bool, shown);
    // The catalogue lists are changed for this case and put back afterwards.
    std::vector<std::pair<std::shared_ptr<CDBArticle>, float>> prices;
    for (const int item : unpriced)
        for (const auto &article : gDBItems().items(item)->gArticles) {
            prices.emplace_back(article, article->gPrice);
            article->gPrice = 0;
        }
    const auto item741 = gDBItems().items(741);
    // Takes 741 out of the catalogue; item741 keeps it for the restore below.
    if (without741)
        gDBItems().setItems(741, nullptr);
    Tab tab;
    DoorProject::open({});
    tab.settings->SelectSettings();
    // Prices and item 741 are put back before any check. A failing QCOMPARE returns from the test
    // at once, and the changed catalogue would otherwise stay for the tests after this one.
    for (const auto &[article, price] : prices)
        article->gPrice = price;
    gDBItems().setItems(741, item741);
    for (const QWidget *control : std::initializer_list<const QWidget *>{tab.c.cmbLight, tab.c.lblLight, tab.c.lblLightQty,
                                                                          tab.c.cmbLightColor, tab.c.txtLightQty})
        QCOMPARE(tab.shown(control), shown);
    // The divider frame and the position stop stay shown in every row, whatever the lighting does.
    QVERIFY(tab.shown(tab.c.frmDivider));
    QVERIFY(tab.shown(tab.c.chkPositionStop));
    // The tab is filled all the same.
    QCOMPARE(tab.c.pvFillings->entries().size(), 5);
    QCOMPARE(tab.c.cmbDivider->currentData().toInt(), 2);
    QVERIFY(loggedProcedures().isEmpty());
}

void DoorTabTest::storedColourAndQuantity_data()
{
    QTest::addColumn<int>("lighting");
    QTest::addColumn<int>("storedColour");
    QTest::addColumn<int>("storedQuantity");
    QTest::addColumn<int>("colour");
    QTest::addColumn<int>("quantity");
    QTest::addColumn<bool>("quantityEnabled");
    QTest::addColumn<QStringList>("colours"); // the colour list after the fill
    const QString silver = QStringLiteral("Silver aluminium=21");
    const QString white = QStringLiteral("White aluminium=22");
    // Colour 22 is listed for 738, so it stays selected, and the stored quantity 5 stays too, in a
    // disabled box.
    QTest::newRow("a listed colour survives, and the quantity")
        << 738 << 22 << 5 << 22 << 5 << false << QStringList{silver, u'*' + white};
    // A colour the lighting no longer comes in stays the door set's, shown as such.
    QTest::newRow("a colour not listed: kept, shown as no longer offered")
        << 738 << 23 << 5 << 23 << 5 << false
        << QStringList{silver, white, QStringLiteral("*Black aluminium (no longer offered)=23")};
    // The catalogue has no colour 65557, so the kept entry takes the id as its text.
    QTest::newRow("a colour the catalogue has not: kept, named by its id")
        << 738 << 65557 << 5 << 65557 << 5 << false
        << QStringList{silver, white, QStringLiteral("*65557 (no longer offered)=65557")};
    QTest::newRow("lighting 740 restored: enabled, the stored quantity")
        << 740 << 22 << 7 << 22 << 7 << true << QStringList{silver, u'*' + white};
    // No colour is no choice to keep: the refill's colour stands.
    QTest::newRow("lighting 740 without a colour: the first colour")
        << 740 << 0 << 7 << 21 << 7 << true << QStringList{u'*' + silver, white};
    // Without lighting the colour list is empty, and the stored colour 22 is left as it was.
    QTest::newRow("no lighting") << 0 << 22 << 0 << 22 << 0 << false << QStringList{};
}

void DoorTabTest::storedColourAndQuantity()
{
    QFETCH(int, lighting);
    QFETCH(int, storedColour);
    QFETCH(int, storedQuantity);
    QFETCH(int, colour);
    QFETCH(int, quantity);
    QFETCH(bool, quantityEnabled);
    QFETCH(QStringList, colours);
    Tab tab;
    DoorProject::Doors d;
    if (lighting == 740) {
        d.style = 3254;
        d.profile = 3301;
        // 2900 mm with the default number of doors. With 740 the quantity box is enabled and shows
        // the stored 7.
        d.width = 2900; // doors of 1000 mm
    }
    const auto project = DoorProject::open(d);
    CDoorContainer &set = *project->gDoors();
    set.gLighting = lighting;
    set.gLightColor = storedColour;
    set.gLightQty = storedQuantity;
    // What the fill shows before: its last step must run.
    tab.c.Frame7->show();
    tab.c.frmDivider->hide();
    tab.settings->SelectSettings();
    QCOMPARE(set.gLighting, lighting);
    QCOMPARE(set.gLightColor, colour);
    QCOMPARE(set.gLightQty, quantity);
    QCOMPARE(tab.c.txtLightQty->text(), QString::number(quantity));
    QCOMPARE(tab.c.txtLightQty->isEnabled(), quantityEnabled);
    if (lighting != 0)
        QCOMPARE(tab.c.cmbLightColor->currentData().toInt(), colour);
    QCOMPARE(DoorProject::comboEntries(*tab.c.cmbLightColor), colours);
    // The fill's last step hides Frame7 and shows the divider frame again, undoing what was set
    // above.
    QVERIFY(!tab.shown(tab.c.Frame7));
    QVERIFY(tab.shown(tab.c.frmDivider));
    QVERIFY(loggedProcedures().isEmpty());
}

void DoorTabTest::lightingNoLongerOfferedStays_data()
{
    QTest::addColumn<int>("lighting");
    QTest::addColumn<int>("colour");
    QTest::addColumn<QStringList>("lights"); // the lighting list after the fill
    QTest::addColumn<QStringList>("colours");
    const QString none = QStringLiteral("None=0");
    const QString linea = QStringLiteral("Light bar Linea=738");
    const QString round = QStringLiteral("Spotlight Round=138");
    // Style 3252 offers the Linea bar and the round spotlights; the catalogue has the square ones
    // (445) all the same, named as the lists word them.
    QTest::newRow("a lighting the style does not offer")
        << 445 << 21 << QStringList{none, linea, round, QStringLiteral("*Spotlight Square (no longer offered)=445")}
        << QStringList{QStringLiteral("*Silver aluminium (no longer offered)=21")};
    QTest::newRow("a lighting the catalogue has not: named by its id")
        << 987654 << 22 << QStringList{none, linea, round, QStringLiteral("*987654 (no longer offered)=987654")}
        << QStringList{QStringLiteral("*White aluminium (no longer offered)=22")};
    QTest::newRow("an offered lighting")
        << 138 << 22 << QStringList{none, linea, u'*' + round}
        << QStringList{QStringLiteral("Silver aluminium=21"), QStringLiteral("*White aluminium=22")};
}

// Filling the tab keeps a saved lighting the style no longer offers, with its colour and number
// of lights, in entries of their own; the user's choice of none then goes through as ever.
void DoorTabTest::lightingNoLongerOfferedStays()
{
    QFETCH(int, lighting);
    QFETCH(int, colour);
    QFETCH(QStringList, lights);
    QFETCH(QStringList, colours);
    Tab tab;
    const auto project = DoorProject::open({});
    CDoorContainer &set = *project->gDoors();
    set.gLighting = lighting;
    set.gLightColor = colour;
    set.gLightQty = 4;
    // The fill keeps 445 or 987654 with its colour and its 4 lights, and does not mark the project
    // changed.
    tab.settings->SelectSettings();
    QCOMPARE(DoorProject::comboEntries(*tab.c.cmbLight), lights);
    QCOMPARE(DoorProject::comboEntries(*tab.c.cmbLightColor), colours);
    QCOMPARE(set.gLighting, lighting);
    QCOMPARE(set.gLightColor, colour);
    QCOMPARE(set.gLightQty, 4);
    QCOMPARE(tab.c.txtLightQty->text(), QStringLiteral("4"));
    QVERIFY(!project->Changed);
    // A kept entry stands out in the closed combo too, which cuts its words short: in its own
    // colour, with the whole wording as the tool tip; an offered entry shows as usual.
    const auto showsKept = [](const QComboBox &combo, bool kept) {
        // The combo's own text colour is the one it takes from its frame unless it is kept.
        QCOMPARE(combo.palette().color(QPalette::Active, QPalette::ButtonText)
                     != combo.parentWidget()->palette().color(QPalette::Active, QPalette::ButtonText),
                 kept);
        // The tool tip shows the whole text of a kept entry, and is empty otherwise.
        QCOMPARE(combo.toolTip(), kept ? combo.currentText() : QString());
    };
    for (const auto &[combo, entries] : {std::pair{tab.c.cmbLight, lights}, std::pair{tab.c.cmbLightColor, colours}})
        showsKept(*combo, entries.filter(QStringLiteral("*")).value(0).contains(QStringLiteral("(no longer offered)")));
    // A QCOMPARE inside the lambda returns only from the lambda, so the test checks for a failure
    // here and stops.
    if (QTest::currentTestFailed())
        return;

    // Choosing None, entry 0, clears the lighting and the quantity and marks the project changed.
    tab.c.cmbLight->setCurrentIndex(0);
    QCOMPARE(set.gLighting, 0);
    QCOMPARE(set.gLightQty, 0);
    QVERIFY(project->Changed);
    // Nothing of the kept choice shows once the user has chosen: neither lighting nor colour.
    showsKept(*tab.c.cmbLight, false);
    showsKept(*tab.c.cmbLightColor, false);
    if (QTest::currentTestFailed())
        return;
    QVERIFY(loggedProcedures().isEmpty());
}

void DoorTabTest::lightingChoice_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("profile");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("lighting"); // chosen in the combo
    QTest::addColumn<int>("colourBefore");
    QTest::addColumn<QString>("quantity"); // "-" in front when the box is disabled
    QTest::addColumn<QStringList>("colours");
    QTest::addColumn<int>("colour");
    QTest::newRow("none: 0, disabled, no colours")
        << 3252 << 3300 << 3000 << 0 << 22 << QStringLiteral("-0") << QStringList{} << 22;
    // A light bar on 4480 mm gives 1, in a disabled box, and takes the colour of profile 3300,
    // which is 21.
    QTest::newRow("a light bar on 4480 mm: 1, the profile's colour")
        << 3252 << 3300 << 4480 << 738 << 0 << QStringLiteral("-1")
        << QStringList{QStringLiteral("*Silver aluminium=21"), QStringLiteral("White aluminium=22")} << 21;
    // 4481 mm gives 2, and profile 3301 brings its colour 22.
    QTest::newRow("a light bar on 4481 mm: 2")
        << 3252 << 3301 << 4481 << 738 << 0 << QStringLiteral("-2")
        << QStringList{QStringLiteral("Silver aluminium=21"), QStringLiteral("*White aluminium=22")} << 22;
    QTest::newRow("740 chosen: the width rule and the first colour, not the profile's")
        << 3254 << 3301 << 2900 << 740 << 0 << QStringLiteral("-1")
        << QStringList{QStringLiteral("*Silver aluminium=21"), QStringLiteral("White aluminium=22")} << 21;
    QTest::newRow("spotlights: one per door, the first colour")
        << 3252 << 3301 << 3000 << 138 << 0 << QStringLiteral("3")
        << QStringList{QStringLiteral("*Silver aluminium=21"), QStringLiteral("White aluminium=22")} << 21;
    // The colour 22 stays in the set even though neither listed entry is selected.
    QTest::newRow("a preferred colour not listed: none selected, the colour kept")
        << 3253 << 3302 << 3000 << 741 << 22 << QStringLiteral("-1")
        << QStringList{QStringLiteral("Silver aluminium=21"), QStringLiteral("White aluminium=22")} << 22;
}

void DoorTabTest::lightingChoice()
{
    QFETCH(int, style);
    QFETCH(int, profile);
    QFETCH(int, width);
    QFETCH(int, lighting);
    QFETCH(int, colourBefore);
    QFETCH(QString, quantity);
    QFETCH(QStringList, colours);
    QFETCH(int, colour);
    Tab tab;
    DoorProject::Doors d;
    d.style = style;
    d.profile = profile;
    d.width = int16_t(width);
    const auto project = DoorProject::open(d);
    CDoorContainer &set = *project->gDoors();
    set.gLighting = lighting == 0 ? 138 : 0; // so that choosing the lighting changes the combo
    // The colour is set only after the fill, so it is the colour in place when the user chooses,
    // not the one the fill would put there.
    tab.settings->SelectSettings();
    set.gLightColor = colourBefore;
    // The lighting's entry is found by its data, for example 738, since its position differs with
    // the style.
    const int index = tab.c.cmbLight->findData(QVariant::fromValue(int32_t(lighting)));
    QVERIFY(index >= 0);
    tab.c.cmbLight->setCurrentIndex(index);
    QCOMPARE(set.gLighting, lighting);
    QCOMPARE((tab.c.txtLightQty->isEnabled() ? QString() : QStringLiteral("-")) + tab.c.txtLightQty->text(), quantity);
    // The last character is the count, for example "-2" gives 2 and "3" gives 3. Every expected
    // count has one digit.
    QCOMPARE(set.gLightQty, quantity.right(1).toInt());
    QCOMPARE(DoorProject::comboEntries(*tab.c.cmbLightColor), colours);
    // The colour combo is enabled exactly when it lists colours.
    QCOMPARE(tab.c.cmbLightColor->isEnabled(), !colours.isEmpty());
    QCOMPARE(set.gLightColor, colour);
    QVERIFY(loggedProcedures().isEmpty());
}

void DoorTabTest::lightQuantityTyped_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("quantity");
    // Only what comes before a comma counts, so "12,7" gives 12. A point is read as a decimal, so
    // "12.7" gives 13.
    QTest::newRow("12,7: the comma ends the number") << QStringLiteral("12,7") << 12;
    QTest::newRow("12.7: rounded") << QStringLiteral("12.7") << 13;
    // Halves round to the even neighbour: 12.5 gives 12 and 13.5 gives 14.
    QTest::newRow("12.5: half to even, down") << QStringLiteral("12.5") << 12;
    QTest::newRow("13.5: half to even, up") << QStringLiteral("13.5") << 14;
    QTest::newRow("empty") << QString() << 0;
    // A number too large for 32 bits leaves the previous 4 and logs the handler, which the check
    // of loggedProcedures() below shows.
    QTest::newRow("beyond 32 bits: the former value stays") << QStringLiteral("99999999999") << 4;
}

void DoorTabTest::lightQuantityTyped()
{
    QFETCH(QString, text);
    QFETCH(int, quantity);
    Tab tab;
    const auto project = DoorProject::open({});
    project->gDoors()->gLighting = 138;
    tab.settings->SelectSettings();
    // Sets 4 first, so every row starts from a known previous value.
    tab.c.txtLightQty->setText(QStringLiteral("4"));
    tab.c.txtLightQty->setText(text);
    QCOMPARE(project->gDoors()->gLightQty, quantity);
    // A failure is logged only in the row whose count stays 4, the overflow.
    QCOMPARE(loggedProcedures().isEmpty(), quantity != 4);

    // Typed keys: digits, the comma and Backspace pass, a letter and a point are dropped.
    tab.c.txtLightQty->clear();
    tab.c.txtLightQty->setFocus();
    QTest::keyClicks(tab.c.txtLightQty, QStringLiteral("1a2,.3"));
    // The "a" and the "." are dropped, so "1a2,.3" becomes "12,3".
    QCOMPARE(tab.c.txtLightQty->text(), QStringLiteral("12,3"));
    QTest::keyClick(tab.c.txtLightQty, Qt::Key_Backspace);
    QCOMPARE(tab.c.txtLightQty->text(), QStringLiteral("12,"));
    // The cursor moves before the comma, so "5" goes in there and the number before the comma,
    // 125, is stored.
    QTest::keyClick(tab.c.txtLightQty, Qt::Key_Left);
    QTest::keyClick(tab.c.txtLightQty, '5');
    QCOMPARE(tab.c.txtLightQty->text(), QStringLiteral("125,"));
    QCOMPARE(project->gDoors()->gLightQty, 125);
}

void DoorTabTest::profileChangeListsColoursAnew()
{
    Tab tab;
    const auto project = DoorProject::open({});
    CDoorContainer &set = *project->gDoors();
    set.gLighting = 738;
    set.gLightColor = 21;
    set.gLightQty = 5;
    tab.settings->SelectSettings();
    // The fill keeps the stored quantity 5 and colour 21 of bar 738.
    QCOMPARE(set.gLightQty, 5);
    QCOMPARE(tab.c.cmbLightColor->currentData().toInt(), 21);
    tab.preview->calls.clear();
    // Selects profile 3301 first, then clicks its entry, entry 1, so the viewer reports the
    // choice.
    tab.c.pvProfiles->SelectItem(3301);
    QTest::mouseClick(tab.c.pvProfiles->viewport(), Qt::LeftButton, {}, tab.c.pvProfiles->entryRect(1).center());
    QCOMPARE(set.gProfile, 3301);
    QCOMPARE(DoorProject::comboEntries(*tab.c.cmbLightColor), (QStringList{QStringLiteral("Silver aluminium=21"), QStringLiteral("*White aluminium=22")}));
    // The new profile brings its colour 22, and the bar count is worked out again, to 1, replacing
    // the stored 5.
    QCOMPARE(set.gLightColor, 22);
    QCOMPARE(tab.c.txtLightQty->text(), QStringLiteral("1"));
    QCOMPARE(set.gLightQty, 1);
    // The numbers of fillings of the new profile, the set's selected.
    QCOMPARE(DoorProject::comboEntries(*tab.c.cmbDivider), (QStringList{QStringLiteral("None=1"), QStringLiteral("*1=2"), QStringLiteral("3=4")}));
    QCOMPARE(project->Divider, 2);
    // The last preview call with id 7 names the white profile's picture.
    QVERIFY(tab.previewCalls(7).last().contains(QStringLiteral("profile_white")));
    QCOMPARE(tab.c.pvFillings->entries().size(), 5);
    QVERIFY(loggedProcedures().isEmpty());
}

void DoorTabTest::onlyTheUsersChoicesChangeTheProject()
{
    Tab tab;
    const auto project = DoorProject::open({});
    project->gDoors()->gLighting = 738;
    project->gDoors()->gPositionStopQty = 2;
    tab.settings->SelectSettings();
    QVERIFY(!project->Changed);
    // The fill is over, and a selection in the preview does not mark the project changed.
    QVERIFY(!tab.settings->isFilling());
    tab.settings->Vantor_OnSelectFilling(0, 1);
    QVERIFY(!project->Changed);

    using Act = std::function<void(Tab &)>;
    const std::vector<std::pair<const char *, Act>> choices = {
        {"filling", [](Tab &t) { t.settings->pvFillings_ItemClick(3313); }},
        {"profile", [](Tab &t) { t.settings->pvProfiles_ItemClick(3301); }},
        {"side panel", [](Tab &t) { t.settings->pvSidePanels_ItemClick(32); }},
        {"wall", [](Tab &t) { t.settings->pvWall_ItemClick(2); }},
        {"floor", [](Tab &t) { t.settings->pvFloor_ItemClick(2); }},
        {"folding material", [](Tab &t) { t.settings->pvFoldingMaterials_ItemClick(41); }},
        {"number of fillings", [](Tab &t) { t.c.cmbDivider->setCurrentIndex(2); }},
        {"position stop", [](Tab &t) { t.c.chkPositionStop->click(); }},
        {"light colour", [](Tab &t) { t.c.cmbLightColor->setCurrentIndex(1 - t.c.cmbLightColor->currentIndex()); }},
        {"lighting", [](Tab &t) { t.c.cmbLight->setCurrentIndex(2); }},
        {"number of lights", [](Tab &t) { t.c.txtLightQty->setText(QStringLiteral("9")); }},
    };
    // Changed is cleared before each choice, so every choice must set it again by itself.
    for (const auto &[name, act] : choices) {
        project->Changed = false;
        act(tab);
        QVERIFY2(project->Changed, name);
    }
    // The side panel choice 32 goes into both the project's SidebarColor and the set's gPanel.
    QCOMPARE(project->SidebarColor, 32);
    QCOMPARE(project->gDoors()->gPanel, 32);
    QCOMPARE(project->Divider, 4);
    QCOMPARE(project->gDoors()->NumFillings(), 4);
    QVERIFY(loggedProcedures().isEmpty());
}

void DoorTabTest::choicesStayWithoutAPreview()
{
    // A preview host with no control behind it, so every call to the preview fails.
    Tab tab(false);
    const auto project = DoorProject::open({});
    tab.settings->SelectSettings();
    QCOMPARE(tab.c.pvFillings->entries().size(), 5);
    // Removes the error log written during the fill, so loggedProcedures() lists only the two
    // clicks.
    QFile::remove(ProgramFolder::file(QStringLiteral("error.xml")));
    tab.settings->pvFillings_ItemClick(3313);
    tab.settings->pvWall_ItemClick(3);
    // The choices are stored even though their preview calls failed. Each handler is logged once,
    // as "frmMain/" followed by its name.
    QCOMPARE(fillingIds(*project->gDoors()).first(), QStringLiteral("3313,3313"));
    QCOMPARE(project->gDoors()->gWall, 3);
    QCOMPARE(loggedProcedures(),
             (QStringList{QStringLiteral("frmMain/pvFillings_ItemClick"), QStringLiteral("frmMain/pvWall_ItemClick")}));
}

SORN_TEST_MAIN(DoorTabTest)
#include "tst_doortab.moc"
