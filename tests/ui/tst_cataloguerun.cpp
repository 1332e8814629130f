/*
 * Drives the started program from start to end through its main window. It starts the demo run,
 * builds the demo project and picks the Shelves group in the catalogue tree and then the Shelf
 * item in the list with real mouse clicks. It then places the item at a set marker and undoes the
 * placement with Ctrl+Z. The checks follow that path: the selection, the preview and the material
 * combo, then the project's item list, the floor width label and the marker, and at the end that
 * no procedure wrote a description to the log.
 */
#include "DemoProject.h"
#include "DemoRun.h"
#include "MainWindowFixture.h"
#include "PictureBox.h"
#include "SornProject.h"
#include "frmMain.h"

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>

// The started program: browsing the catalogue and placing the chosen item in the demo project.
class CatalogueRunTest : public QObject
{
    Q_OBJECT

private slots:
    // Ends the demo run after every test function, whether it passed or failed, so no running
    // program is left behind for the next one.
    void cleanup() { DemoRun::end(); }

    void browseAndPlaceTheShelf()
    {
        QVERIFY(DemoRun::start());
        frmMain &w = frmMain::instance();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QVERIFY(w.frameArticles->isVisible());
        QVERIFY(w.tvIG->topLevelItemCount() > 0);
        auto project = DemoProject::build();
        QVERIFY(project);
        project->gInteriorModel = -1; // as the demo project file has it
        w.lblNoProject->hide();
        w.tabViews->setCurrentIndex(1);
        w.tabViews->setCurrentIndex(0);
        QCoreApplication::processEvents();

        const auto found = w.tvIG->findItems(QStringLiteral("Shelves"), Qt::MatchExactly | Qt::MatchRecursive);
        QCOMPARE(found.size(), 1);
        // Clicks the centre of the group's rectangle inside the viewport, as a user would, so the
        // group must be laid out and visible there.
        QTest::mouseClick(w.tvIG->viewport(), Qt::LeftButton, {}, w.tvIG->visualItemRect(found.front()).center());
        const auto shelf = w.lvItems->findItems(QStringLiteral("Shelf"), Qt::MatchExactly);
        QCOMPARE(shelf.size(), 1);
        QTest::mouseClick(w.lvItems->viewport(), Qt::LeftButton, {}, w.lvItems->visualItemRect(shelf.front()).center());
        QCOMPARE(w.selItemID, DemoProject::Shelf);
        QVERIFY(!w.picPreviewB->pixmap().isNull());
        QVERIFY(w.cMaterials->currentIndex() >= 0);
        QVERIFY(!DemoRun::saveScreenshot(w, QStringLiteral("catalogue-item.png")).isEmpty());

        // The item count of the current view before placing, kept so that both the placement and
        // the undo can be measured against it.
        const size_t before = project->currentView().gItems.size();
        // Puts the marker at (1200, 1200), so the placed shelf has a known spot.
        w.SetMarker(1200, 1200, true);
        QTest::mouseClick(w.cmdPlace, Qt::LeftButton);
        QCOMPARE(project->currentView().gItems.size(), before + 1);
        QCOMPARE(project->currentView().gItems.back()->gId, DemoProject::Shelf);
        QCOMPARE(w.lblFloorWidth->text(), project->FloorWidthString());
        QCOMPARE(w.MarkerY, 1220.0f); // the next shelf goes above this one
        QVERIFY(!DemoRun::saveScreenshot(w, QStringLiteral("catalogue-placed.png")).isEmpty());
        w.tabViews->setCurrentIndex(frmMain::TenderTab); // the tender tab follows the design
        QCOMPARE(w.tabViews->currentIndex(), int(frmMain::TenderTab));
        w.tabViews->setCurrentIndex(0);

        // Ctrl+Z sent to the window undoes the placement and takes the item count back to its
        // value from before.
        QTest::keyClick(&w, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(project->currentView().gItems.size(), before);
        QCOMPARE(DemoProgram::loggedDescriptions(), QStringList());
    }
};

SORN_TEST_MAIN(CatalogueRunTest)
#include "tst_cataloguerun.moc"
