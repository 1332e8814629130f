#include "CDoorContainer.h"
#include "ControlHost.h"
#include "DemoProject.h"
#include "DemoRun.h"
#include "DoorProject.h"
#include "MainWindowFixture.h"
#include "MoneyFormat.h"
#include "PicViewerWidget.h"
#include "PictureBox.h"
#include "SornProject.h"
#include "TestSupport.h"
#include "TextTranslator.h"
#include "frmMain.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTreeWidget>

namespace {

using DoorProject::clickEntry;

// An entry of the viewer other than the one selected.
int32_t anotherEntry(const PicViewerWidget *viewer)
{
    for (const PicViewerWidget::EntryInfo &entry : viewer->entries())
        if (entry.id != viewer->SelectedId())
            return entry.id;
    return -1;
}

// Chooses the combo's entry with the item data as a user does: a click opens the list, the mouse
// goes to the entry and Return chooses it (the list ignores a release just after it opened).
void chooseWithMouse(QComboBox *combo, int32_t data)
{
    const int index = combo->findData(QVariant::fromValue(data));
    QVERIFY2(index >= 0, qPrintable(QStringLiteral("%1 has no entry %2").arg(combo->objectName()).arg(data)));
    QTest::mouseClick(combo, Qt::LeftButton);
    QAbstractItemView *list = combo->view();
    QTRY_VERIFY(list->isVisible());
    const QRect entry = list->visualRect(list->model()->index(index, 0));
    QTest::mouseMove(list->viewport(), entry.topLeft() + QPoint(2, 2)); // a move even from where it was
    QTest::mouseMove(list->viewport(), entry.center());
    QTRY_COMPARE(list->currentIndex().row(), index);
    QTest::keyClick(list, Qt::Key_Return);
    QTRY_VERIFY(!list->isVisible());
    QCOMPARE(combo->currentIndex(), index);
}

// The first entry of the combo with data other than the selected one's and other than `not`.
int32_t anotherData(const QComboBox *combo, int32_t not_ = -1)
{
    for (int i = 0; i < combo->count(); ++i) {
        const int32_t data = combo->itemData(i).toInt();
        if (i != combo->currentIndex() && data != not_)
            return data;
    }
    return -1;
}

void clickTab(frmMain &w, int tab)
{
    QTabBar *bar = w.tabViews->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(tab).center());
    QCOMPARE(w.tabViews->currentIndex(), tab);
}

void clickBox(QCheckBox *box) { QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2)); }

} // namespace

// The started program: the figures the window shows follow what the user does. The right panel's
// total after a choice on the door tab, the total without VAT while its box is ticked, and the
// marker in its boxes and in the status bar.
class ScreenFiguresRunTest : public QObject
{
    Q_OBJECT

    // A project with sliding doors on the door tab, as opened; its total shown.
    std::shared_ptr<SornProject> openOnDoorTab()
    {
        frmMain &w = frmMain::instance();
        auto project = DoorProject::open({});
        project->RebuildArticlesList();
        w.SelectSettings();
        DoorProject::showDoorTab(w);
        w.RecalcTotal();
        return project;
    }

    // The wall view of the project, shown as the tab switch shows it.
    static void showWall(frmMain &w)
    {
        w.lblNoProject->hide();
        w.tabViews->setCurrentIndex(1);
        w.tabViews->setCurrentIndex(0);
        QCoreApplication::processEvents();
    }

private slots:
    void cleanup() { DemoRun::end(); }

    // Each choice that changes the door set shows its price in the right panel at once: the
    // figure the tender tab shows when it has rebuilt the bill of materials.
    void doorChangesArePricedAtOnce_data()
    {
        QTest::addColumn<QString>("change");
        QTest::newRow("filling") << "filling";
        QTest::newRow("profile") << "profile";
        QTest::newRow("dividers") << "dividers";
        QTest::newRow("side panel") << "side panel";
        QTest::newRow("lighting") << "lighting";
        QTest::newRow("number of lights") << "number of lights";
        QTest::newRow("position stops") << "position stops";
    }
    void doorChangesArePricedAtOnce()
    {
        QFETCH(QString, change);
        QVERIFY(DemoRun::start());
        frmMain &w = frmMain::instance();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        const auto project = openOnDoorTab();
        const CDoorContainer &doors = *project->gDoors();
        if (change == QLatin1String("number of lights")) {
            // The spotlights, whose number the user types.
            chooseWithMouse(w.cmbLight, w.cmbLight->itemData(w.cmbLight->count() - 1).toInt());
            QVERIFY2(w.txtLightQty->isEnabled(), qPrintable(DoorProject::comboEntries(*w.cmbLight).join(u' ')));
        }
        const QString before = w.lblVCost->text();
        QCOMPARE(before, MoneyFormat::format(project->CalcTotal(false)));

        if (change == QLatin1String("filling")) {
            // A click on the first door's lower filling, then another filling for it.
            QWidget *preview = w.Vantor->control()->Window();
            const int doorX = w.Vantor->Invoke(22, DispatchObject::CallKind::Method, {0}).toInt();
            QTest::mouseClick(preview, Qt::LeftButton, {}, QPoint(doorX + 10, preview->height() / 2 + 10));
            QCOMPARE(doors.gSelDoor, 0);
            QVERIFY(w.pvFillings->SelectedId() >= 0);
            clickEntry(w.pvFillings, anotherEntry(w.pvFillings));
        } else if (change == QLatin1String("profile")) {
            clickEntry(w.pvProfiles, doors.gProfile == 3300 ? 3301 : 3300);
        } else if (change == QLatin1String("dividers")) {
            chooseWithMouse(w.cmbDivider, anotherData(w.cmbDivider));
        } else if (change == QLatin1String("side panel")) {
            clickEntry(w.pvSidePanels, anotherEntry(w.pvSidePanels));
        } else if (change == QLatin1String("lighting")) {
            chooseWithMouse(w.cmbLight, anotherData(w.cmbLight, 0));
        } else if (change == QLatin1String("number of lights")) {
            w.txtLightQty->setFocus();
            w.txtLightQty->selectAll();
            QTest::keyClicks(w.txtLightQty, QString::number(doors.gLightQty + 2));
        } else if (change == QLatin1String("position stops")) {
            clickBox(w.chkPositionStop);
            QVERIFY(doors.gPositionStopQty > 0);
        }
        const QString shown = w.lblVCost->text();
        QVERIFY2(shown != before, qPrintable(shown));

        // The tender tab rebuilds the bill of materials and shows its total.
        clickTab(w, frmMain::TenderTab);
        QCOMPARE(w.lblVCost->text(), MoneyFormat::format(project->CalcTotal(false)));
        QCOMPARE(shown, w.lblVCost->text());
        QCOMPARE(DemoProgram::loggedDescriptions(), QStringList());
    }

    // With "without VAT" ticked, the right panel shows the total without VAT through every redraw
    // and refresh until the box is cleared; then the total with VAT through every one.
    void totalWithoutVatStaysShown()
    {
        QVERIFY(DemoRun::start());
        frmMain &w = frmMain::instance();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        auto project = DemoProject::build();
        QVERIFY(project);
        project->gInteriorModel = -1;
        project->RebuildArticlesList();
        showWall(w);
        const Currency total = project->CalcTotal(false);
        const QString withVat = MoneyFormat::format(total);
        const QString withoutVat = MoneyFormat::format(total, 1.25);
        QCOMPARE(w.lblVCost->text(), withVat);

        // What redraws the design or refreshes the panel, in turn.
        const auto redrawsAndRefreshes = [&](const QString &expected) {
            clickTab(w, 0);
            QCOMPARE(w.lblVCost->text(), expected);
            QTest::mouseMove(w.picScreen, QPoint(w.picScreen->width() / 2, w.picScreen->height() / 2));
            QTest::mouseMove(w.picScreen, QPoint(w.picScreen->width() / 3, w.picScreen->height() / 2));
            QCOMPARE(w.lblVCost->text(), expected);
            clickTab(w, frmMain::TenderTab);
            QCOMPARE(w.lblVCost->text(), expected);
            clickTab(w, frmMain::CustomerTab);
            QCOMPARE(w.lblVCost->text(), expected);
        };

        clickTab(w, frmMain::CustomerTab);
        clickBox(w.chkCalcNoMoms);
        QVERIFY(w.chkCalcNoMoms->isChecked());
        QCOMPARE(w.lblVCost->text(), withoutVat);
        redrawsAndRefreshes(withoutVat);
        QVERIFY(w.chkCalcNoMoms->isChecked());

        clickBox(w.chkCalcNoMoms);
        QVERIFY(!w.chkCalcNoMoms->isChecked());
        QCOMPARE(w.lblVCost->text(), withVat);
        redrawsAndRefreshes(withVat);
        QCOMPARE(DemoProgram::loggedDescriptions(), QStringList());
    }

    // An extra cost typed key by key into its box: the frame's total and the right panel's show the
    // same text at once, without VAT while the box is ticked (80 typed without VAT is 100 with it).
    void typedExtraCostShowsOneTotal_data()
    {
        QTest::addColumn<bool>("withoutVat");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("stored");
        QTest::newRow("with VAT") << false << "1 500" << 1500.0;
        QTest::newRow("without VAT") << true << "80" << 100.0;
    }
    void typedExtraCostShowsOneTotal()
    {
        QFETCH(bool, withoutVat);
        QFETCH(QString, typed);
        QFETCH(double, stored);
        QVERIFY(DemoRun::start());
        frmMain &w = frmMain::instance();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        auto project = DemoProject::build();
        QVERIFY(project);
        project->RebuildArticlesList();
        showWall(w);
        clickTab(w, frmMain::CustomerTab);
        if (withoutVat)
            clickBox(w.chkCalcNoMoms);
        QCOMPARE(w.chkCalcNoMoms->isChecked(), withoutVat);
        const Currency before = project->CalcTotal(false);

        QTest::mouseClick(w.txtCalcEx, Qt::LeftButton);
        QVERIFY(w.txtCalcEx->hasFocus());
        w.txtCalcEx->selectAll();
        QTest::keyClicks(w.txtCalcEx, typed);
        QCOMPARE(project->c_ExtraCost, Currency(stored));
        const Currency total = project->CalcTotal(false);
        QCOMPARE(total, before + Currency(stored));
        const QString shown = MoneyFormat::format(total, withoutVat ? 1.25 : 1.0);
        QCOMPARE(w.txtCalcTotal->text(), shown);
        QCOMPARE(w.lblVCost->text(), shown);
        QCOMPARE(w.txtCalcEx->text(), typed); // what is typed stays as typed
        DemoRun::saveScreenshot(w, QStringLiteral("typed-extra-cost.png"));

        // Leaving the box and redrawing keeps the one total.
        clickTab(w, 0);
        QCOMPARE(w.lblVCost->text(), shown);
        clickTab(w, frmMain::CustomerTab);
        QCOMPARE(w.txtCalcTotal->text(), shown);
        QCOMPARE(w.lblVCost->text(), shown);
        QCOMPARE(DemoProgram::loggedDescriptions(), QStringList());
    }

    // The marker's boxes and the status bar show where the marker is as soon as it moves: after a
    // Ctrl+click on the wall of a 4 800 mm view, and after placing a shelf, which moves it on to
    // where the next shelf goes (above the wall here: the box turns red as typing it would).
    void markerShownWhereItIs()
    {
        QVERIFY(DemoRun::start());
        frmMain &w = frmMain::instance();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        const auto project = DoorProject::open({.doors = 4, .width = 4800});
        project->gInteriorModel = -1; // no interior model: every item group is offered
        project->gColorTheme = DemoProject::Oak;
        project->currentView().gSetbackLeft = 5;
        showWall(w);
        const QString marker = TextTranslator::installed().TranslateControl(QStringLiteral("GENERIC_MARKER"));
        const auto shows = [&](int x, int y) {
            QCOMPARE(w.MarkerX, float(x));
            QCOMPARE(w.MarkerY, float(y));
            QCOMPARE(w.txtX->text(), QString::number(x));
            QCOMPARE(w.txtY->text(), QString::number(y));
            QCOMPARE(w.sbrStatusPanels[1]->text(), marker + QStringLiteral(" %1, %2 mm").arg(x).arg(y));
        };

        // Above the wall's left end: the marker goes to its top at the left setback line.
        const QPointF aboveLeftEnd = w.picScreen->surface().toDevice(QPointF(-20, 2450));
        QTest::mouseClick(w.picScreen, Qt::LeftButton, Qt::ControlModifier, aboveLeftEnd.toPoint());
        shows(5, 2400);
        QCOMPARE(w.txtY->palette().color(QPalette::Text), QColor(Qt::black));

        const auto group = w.tvIG->findItems(QStringLiteral("Shelves"), Qt::MatchExactly | Qt::MatchRecursive);
        QCOMPARE(group.size(), 1);
        QTest::mouseClick(w.tvIG->viewport(), Qt::LeftButton, {}, w.tvIG->visualItemRect(group.front()).center());
        const auto shelf = w.lvItems->findItems(QStringLiteral("Shelf"), Qt::MatchExactly);
        QCOMPARE(shelf.size(), 1);
        QTest::mouseClick(w.lvItems->viewport(), Qt::LeftButton, {}, w.lvItems->visualItemRect(shelf.front()).center());
        TestSupport::messages().answer(Msg::Ok); // the shelf reaches above the wall
        QTest::mouseClick(w.cmdPlace, Qt::LeftButton);
        QCOMPARE(project->currentView().gItems.back()->gId, DemoProject::Shelf);
        shows(5, 2420);
        QCOMPARE(w.txtX->palette().color(QPalette::Text), QColor(Qt::black));
        QCOMPARE(w.txtY->palette().color(QPalette::Text), QColor(255, 0, 0));
        QVERIFY(!DemoRun::saveScreenshot(w, QStringLiteral("marker-4800.png")).isEmpty());
        QCOMPARE(DemoProgram::loggedDescriptions(), QStringList());
    }
};

SORN_TEST_MAIN(ScreenFiguresRunTest)
#include "tst_screenfiguresrun.moc"
