#include "DemoProject.h"
#include "DemoRun.h"
#include "PictureBox.h"
#include "SornProject.h"
#include "CArticle.h"
#include "CDoorContainer.h"
#include "cItem.h"
#include "frmMain.h"
#include "modMain.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

namespace {

bool chooseNode(QTreeWidget *tree, const QString &text)
{
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        if ((*it)->text(0) == text) {
            tree->setCurrentItem(*it);
            return true;
        }
    return false;
}

bool chooseEntry(QListWidget *list, const QString &textStart)
{
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->text().startsWith(textStart)) {
            list->setCurrentItem(list->item(i));
            return true;
        }
    return false;
}

QStringList texts(const QListWidget *list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

// The pixels of the back buffer in the colour inside the rectangle of the wall (millimetres).
int pixelsIn(const PictureBox &box, const QRectF &mm, QRgb color)
{
    const QImage &image = box.surface().image();
    const QRect area = QRectF(box.surface().toDevice(mm.topLeft()), box.surface().toDevice(mm.bottomRight()))
                           .normalized()
                           .toAlignedRect()
                           .intersected(image.rect());
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            count += image.pixel(x, y) == color ? 1 : 0;
    return count;
}

// A new project as the wizard makes it for an empty wall of 2 900 × 2 400 mm: setbacks 5 and 5,
// three sliding doors of the demo style (1000 wide, overlap 50: joints at 950-1000 and
// 1900-1950). It becomes the open project.
std::shared_ptr<SornProject> emptyWall()
{
    auto project = std::make_shared<SornProject>();
    project->TotalViews = 1;
    project->CreateViews();
    project->LetHeight(2400);
    project->LetWidth(2900);
    project->LetDepth(600);
    project->LetCeilingHeight(2500);
    project->gColorTheme = DemoProject::Oak;
    project->gInteriorModel = -1;
    project->currentView().gSetbackLeft = 5;
    project->currentView().gSetbackRight = 5;
    project->gDoors()->LetNumDoors(3);
    project->gDoors()->gType = 12;
    project->Overlap = 50;
    project->gDoors()->LetStyle(DemoProject::DoorStyle);
    gProject() = project;
    modMain::LoadDoorTypes(DemoProject::DoorStyle, project->DoorWidth(), project->Height(), false);
    project->gDoors()->Validate();
    return project;
}

// The side walls (item 126) the view shows, left to right, as "left-right" in millimetres.
QStringList shownSideWalls(SornProject &project)
{
    QList<std::pair<int, int>> walls;
    for (const auto &item : project.GetItemsList())
        if (item->gId == 126 && item->IsVisible() && !item->gDisabledByModSideOpt)
            walls.append({qRound(item->gV.x()), qRound(item->gV.x() + item->gCV.x())});
    std::sort(walls.begin(), walls.end());
    QStringList out;
    for (const auto &[left, right] : walls)
        out << QStringLiteral("%1-%2").arg(left).arg(right);
    return out;
}

} // namespace

// The program started on a demo program folder, with the demo project open: the modules frame
// previews and places a module of the catalogue, and the favourites frame lists the favourite file.
class ModulesDemoRunTest : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { DemoRun::end(); }

    // Wide shelf unit, Place left twice, on the empty wall of three doors: the second unit stands
    // beside the first and shares its side wall (shown and priced once). Its shelves reach into
    // the first door joint, so the box names that joint and where it lies; the canvas shows the unit where the
    // project has it, at the box and after it (not where a drag would move it out of the joint).
    void twoUnitsFromTheLeftOnTheDemoProgram()
    {
        QVERIFY(DemoRun::start());
        frmMain &w = frmMain::instance();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.setWindowState(Qt::WindowNoState);
        w.resize(1280, 960);
        const auto project = emptyWall();
        w.lblNoProject->hide();
        w.tabViews->setCurrentIndex(1);
        w.tabViews->setCurrentIndex(0);
        w.tvMG_NodeClick(w.tvMG->currentItem());
        w.frameArticles->hide();
        w.frameModules->show();
        w.MakeZoom();
        w.Form_Resize();
        QVERIFY(chooseNode(w.tvMG, QStringLiteral("Shelf units")));
        QVERIFY(chooseEntry(w.lvModules, QStringLiteral("Wide shelf unit - ")));

        QTest::mouseClick(w.cmdPlaceLeft, Qt::LeftButton);
        QVERIFY(TestSupport::messages().shown().empty());
        // The second click's box is looked at while it is up: what does the canvas show then?
        const QRgb blue = toQColor(cItem::SelectedColor).rgb();
        const QRectF stands(1443, 100, 19, 1800); // the new unit's right side wall, as the project has it
        const QRectF shifted(1700, 100, 19, 1800); // where moving its shelves out of the joint would put it
        int atBoxStands = -1, atBoxShifted = -1;
        QString boxText;
        auto &messages = TestSupport::messages();
        const auto failUnscripted = messages.onUnscripted;
        messages.onUnscripted = [&](const Msg::ScriptedMessageService::Shown &shown) {
            boxText = shown.box.text;
            atBoxStands = pixelsIn(*w.picScreen, stands, blue);
            atBoxShifted = pixelsIn(*w.picScreen, shifted, blue);
        };
        QTest::mouseClick(w.cmdPlaceLeft, Qt::LeftButton);
        messages.onUnscripted = failUnscripted;

        QCOMPARE(int(project->currentView().gItems.size()), 2);
        QCOMPARE(shownSideWalls(*project), (QStringList{"5-24", "724-743", "1443-1462"}));
        int sideWallLines = 0;
        for (const auto &line : project->gArticles)
            sideWallLines += line->gId == 1260 ? 1 : 0;
        QCOMPARE(sideWallLines, 3);
        QCOMPARE(int(messages.shown().size()), 1);
        QCOMPARE(boxText, QStringLiteral("The item has been placed, but it is shown in red until it is moved or resized:\r\n"
                                         "- it reaches into the door joint between doors 1 and 2, 950–1 000 mm from the "
                                         "left end of the wall, where the doors overlap"));
        QVERIFY2(atBoxStands > 100 && atBoxShifted == 0, qPrintable(QStringLiteral("%1 %2").arg(atBoxStands).arg(atBoxShifted)));
        QCoreApplication::processEvents();
        QVERIFY(pixelsIn(*w.picScreen, stands, blue) > 100);
        QCOMPARE(pixelsIn(*w.picScreen, shifted, blue), 0);
        QVERIFY(!DemoRun::saveScreenshot(w, QStringLiteral("modules-side-by-side.png")).isEmpty());
        QCOMPARE(DemoProgram::loggedDescriptions(), QStringList());
    }

    // The refusals of Place left/right in the demo's language name what would fit.
    void refusalsInTheDemoLanguage()
    {
        QVERIFY(DemoRun::start());
        frmMain &w = frmMain::instance();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        const auto project = emptyWall();
        project->LetWidth(900);
        w.lblNoProject->hide();
        w.tabViews->setCurrentIndex(1);
        w.tabViews->setCurrentIndex(0);
        w.tvMG_NodeClick(w.tvMG->currentItem());
        w.frameArticles->hide();
        w.frameModules->show();
        QVERIFY(chooseNode(w.tvMG, QStringLiteral("Wardrobe modules")));
        QVERIFY(chooseEntry(w.lvModules, QStringLiteral("Drawer unit - ")));
        auto &messages = TestSupport::messages();
        messages.clear();
        messages.answer(Msg::Ok);
        QTest::mouseClick(w.cmdPlaceRight, Qt::LeftButton);
        w.tabViews->setCurrentIndex(2);
        messages.answer(Msg::Ok);
        QTest::mouseClick(w.cmdPlaceLeft, Qt::LeftButton);
        QVERIFY(project->currentView().gItems.empty());
        QCOMPARE(int(messages.shown().size()), 2);
        QCOMPARE(messages.shown()[0].box.text,
                 QStringLiteral("The module is wider than this wall: it needs at least 1000 mm, and the wall has 890 mm "
                                "between its setback lines. Nothing has been placed; choose a module of at most 890 mm."));
        QCOMPARE(messages.shown()[1].box.text,
                 QStringLiteral("This project has no Wall 3: it has 1 wall view. Nothing has been placed; choose its wall first."));
        QCOMPARE(w.tabViews->currentIndex(), 2);
    }

    void placeAModuleFromTheModulesFrame()
    {
        QVERIFY(DemoRun::start());
        frmMain &w = frmMain::instance();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.setWindowState(Qt::WindowNoState);
        w.resize(1280, 960);
        // The demo project, opened as the Open command does it: the lists follow its interior model.
        const auto project = DemoProject::build();
        QVERIFY(project);
        w.lblNoProject->hide();
        w.tabViews->setCurrentIndex(1);
        w.tabViews->setCurrentIndex(0);
        w.tvMG_NodeClick(w.tvMG->currentItem());
        w.tvFG_NodeClick(w.tvFG->currentItem());
        w.frameArticles->hide();
        w.frameModules->show();
        w.SetMarker(1150, 0, true);
        w.MakeZoom();
        w.Form_Resize();

        QVERIFY(chooseNode(w.tvMG, QStringLiteral("Wardrobe modules")));
        QVERIFY(chooseEntry(w.lvModules, QStringLiteral("Shelf tower - ")));
        QCOMPARE(int(project->gModelPreview.size()), 1);
        const QRectF tower(1150, 0, 650, 2030);
        QVERIFY(pixelsIn(*w.picDesign, tower, qRgb(200, 200, 200)) > 100);
        QCoreApplication::processEvents();
        QVERIFY(!DemoRun::saveScreenshot(w, QStringLiteral("modules-preview.png")).isEmpty());

        const size_t before = project->currentView().gItems.size();
        const Currency total = project->CalcTotal(false);
        w.sidePanelCalls.clear();
        QTest::mouseClick(w.Command1, Qt::LeftButton);
        QCOMPARE(project->currentView().gItems.size(), before + 1);
        QCOMPARE(project->currentView().gItems.back()->gModuleId, 1);
        QVERIFY(project->gModelPreview.empty());
        QVERIFY(project->CalcTotal(false) > total);
        QVERIFY(w.sidePanelCalls.contains(QStringLiteral("RecalcTotal"))); // what lblVCost shows
        QCOMPARE(pixelsIn(*w.picDesign, tower, qRgb(200, 200, 200)), 0);
        QCOMPARE(w.MarkerX, 1800.0f);
        QCoreApplication::processEvents();
        QVERIFY(!DemoRun::saveScreenshot(w, QStringLiteral("modules-placed.png")).isEmpty());

        w.frameModules->hide();
        w.frameFavourites->show();
        QVERIFY(chooseNode(w.tvFG, QStringLiteral("My favourites")));
        QVERIFY(texts(w.lvFav).contains(QStringLiteral("Wardrobe 2400.sornfav")));
        QCoreApplication::processEvents();
        QVERIFY(!DemoRun::saveScreenshot(w, QStringLiteral("modules-favourites.png")).isEmpty());
        QCOMPARE(DemoProgram::loggedDescriptions(), QStringList());
    }
};

SORN_TEST_MAIN(ModulesDemoRunTest)
#include "tst_modulesdemorun.moc"
