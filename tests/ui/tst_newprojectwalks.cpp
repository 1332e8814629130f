// New projects made through the wizard in the started program, as a user makes them: the start
// window's New or File > New, every step driven by clicks and typing, Forward on the summary; then
// the main window holds the new project. A cancel on the summary leaves the open project alone.
#include "CDoorContainer.h"
#include "CSornDocument.h"
#include "ControlHost.h"
#include "DemoProject.h"
#include "DemoRun.h"
#include "ComStandIn.h"
#include "ProgramState.h"
#include "KOVAPictureBox.h"
#include "MainWindowFixture.h"
#include "PicViewerWidget.h"
#include "MoneyFormat.h"
#include "PictureBox.h"
#include "SornProject.h"
#include "WizardFixture.h"
#include "frmMain.h"
#include "frmNew.h"
#include "frmStartup.h"
#include "modExtra.h"
#include "modUndo.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTreeWidget>

using WizardFixture::click;
using WizardFixture::kindOption;
using WizardFixture::type;

namespace {

QByteArray projectXml(SornProject &project)
{
    CSornDocument document;
    document.CreateDocument(project);
    return document.toXml(&CEDItem::ShouldSaveWithModule);
}

// Where a walk goes: the door kind and layout, the boxes it types, whether it chooses lighting,
// an environment and its first solution.
struct Route
{
    int kind = 12;
    int layout = 1;
    QString width = QStringLiteral("2300");
    bool lightBar = true;
    int environment = 0; // 9: the own solution
    bool clickSolution = true; // false: Forward without clicking a thumbnail
    int doors = 0;             // the door count chosen for the width; 0: as the list offers it
    bool solutionOffered = true; // the solution step offers one
    bool tickViews = false;
    bool finish = true; // false: cancelled on the summary
    bool closeBox = false;
};

// What the walk saw on its way.
struct Seen
{
    QList<int> steps;
    int chosenModule = 0;
    bool firstFramed = false; // the first thumbnail framed as soon as the row was filled
    QString lightColour;
    bool summaryHasInteriorModel = false;
    QString refusal;            // the text of the message a too narrow width gave
    QList<int> doorCounts;      // the door-count list for the width
    bool widthRed = true;       // the width box marked out of range
    bool previewChanged = false; // the door preview after a profile and a filling
    QString noSolutionNote;      // what the solution step says over an empty row (empty: nothing)
    QStringList summaryHeaders;
    bool done = false;
};

void walk(frmNew &w, const Route &route, Seen &seen)
{
    WizardFixture::CancelOnExit closer{w};
    const auto forward = [&] {
        click(w.picForward);
        seen.steps << w.mCurrentStep;
    };
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    seen.steps << w.mCurrentStep;
    QRadioButton *kind = kindOption(w, route.kind);
    QVERIFY(kind);
    kind->click();
    if (route.kind != 14) {
        click(w.picLayout[route.layout]);
        QVERIFY(w.optType[route.layout]->isChecked());
    }
    if (route.layout != 0 && route.layout != 5) {
        forward();
        QCOMPARE(w.mCurrentStep, int16_t(1));
        if (route.kind == 12) {
            // A look at the door chooser, and back to the pictures of the styles.
            click(w.picDoorChoser);
            seen.steps << w.mCurrentStep;
            click(w.picBack);
            seen.steps << w.mCurrentStep;
        }
        // The style with free widths only: no question about fixed widths.
        for (KOVAPictureBox *style : w.picDoorType)
            if (style->Tag() == QLatin1String("3252") || (route.kind == 14 && style->isVisible())) {
                click(style);
                break;
            }
    } else {
        // Door-less layouts still ask about the preselected style's fixed widths: free ones.
        WizardFixture::answerWidthPrompt(-1, false);
    }
    forward();
    QCOMPARE(w.mCurrentStep, int16_t(2));
    if (route.kind == 14) {
        type(w.txtHeight, QStringLiteral("2000"));
    } else if (route.layout == 0 || route.layout == 5) {
        type(w.txtHeight, QStringLiteral("2400"));
        type(w.txtCeiling, QStringLiteral("2500"));
    }
    type(w.txtDepth[0], QStringLiteral("600"));
    if (route.kind == 12 && route.layout == 1) {
        // A width no door count of the style reaches is refused, and the step stays.
        type(w.txtWidth[0], QStringLiteral("100"));
        TestSupport::messages().answer(Msg::Ok);
        click(w.picForward);
        QCOMPARE(w.mCurrentStep, int16_t(2));
        QCOMPARE(TestSupport::messages().shown().size(), size_t(1));
        seen.refusal = TestSupport::messages().shown()[0].box.text;
        ProgramState::clearMessages();
    }
    // Folding doors: the two preselected doors of 300 to 600 mm.
    type(w.txtWidth[0], route.kind == 14 ? QStringLiteral("1000") : route.width);
    seen.doorCounts = WizardFixture::comboData(w.cmbDoorNo);
    if (route.doors > 0) {
        const int entry = w.cmbDoorNo->findData(route.doors);
        QVERIFY(entry >= 0);
        w.cmbDoorNo->setCurrentIndex(entry);
        QCOMPARE(w.mDoors().NumDoors(), int16_t(route.doors));
    }
    seen.widthRed = w.txtWidth[0]->palette().color(QPalette::Text) == QColor(255, 0, 0);
    // Under concept 4 the user picks the interior model the depth allows.
    if (!w.cmbInteriorModel->isHidden() && w.cmbInteriorModel->currentIndex() < 0) {
        w.cmbInteriorModel->setCurrentIndex(w.cmbInteriorModel->findData(4));
        w.cmbInteriorModel_Change();
    }
    if (route.tickViews) {
        for (QCheckBox *view : w.chkExView)
            view->click();
        for (int v = 1; v < 3; ++v) {
            type(w.txtWidth[v], QStringLiteral("1800"));
            type(w.txtDepth[v], QStringLiteral("500"));
        }
    }
    forward();
    if (route.kind != 15) {
        QCOMPARE(w.mCurrentStep, int16_t(6));
        if (route.kind == 12 && route.layout == 1) {
            QCoreApplication::processEvents();
            const QImage before = w.Vantor->control()->Window()->grab().toImage();
            const auto profiles = w.pvProfiles->entries();
            const auto fillings = w.pvFillings->entries();
            QVERIFY(profiles.size() > 1 && fillings.size() > 1);
            w.pvProfiles_ItemClick(profiles.last().id);
            w.pvFillings_ItemClick(w.pvFillings->entries().last().id);
            QCoreApplication::processEvents();
            seen.previewChanged = w.Vantor->control()->Window()->grab().toImage() != before;
        }
        if (route.lightBar) {
            const int bar = w.cmbLight->findData(738);
            QVERIFY(bar >= 0);
            w.cmbLight->setCurrentIndex(bar);
            w.cmbLight_Click();
            QVERIFY(w.cmbLightColor->currentIndex() >= 0);
            seen.lightColour = w.cmbLightColor->currentText();
        }
        forward();
    }
    if (route.kind != 14) {
        QCOMPARE(w.mCurrentStep, int16_t(4));
        click(w.picEThumb[route.environment]);
        forward();
        if (route.environment != 9) {
            QCOMPARE(w.mCurrentStep, int16_t(3));
            if (w.lblNoSolution->isVisible())
                seen.noSolutionNote = w.lblNoSolution->text();
            if (route.solutionOffered) {
                QVERIFY(w.mSolutionThumbs.items(0));
                seen.chosenModule = w.mSolutionThumbs.items(0)->gId;
                seen.firstFramed = w.picSThumb[0]->property("BorderStyle").toInt() == 1;
                if (route.clickSolution)
                    click(w.picSThumb[0]);
            } else {
                QVERIFY(!w.mSolutionThumbs.items(0));
                DemoRun::saveScreenshot(w, QStringLiteral("new-project-no-solution.png"));
            }
            forward();
        }
    }
    QCOMPARE(w.mCurrentStep, int16_t(5));
    for (int row = 0; row < w.lvSummary->topLevelItemCount(); ++row) {
        if (w.lvSummary->topLevelItem(row)->text(0) == WizardFixture::T("WIZ_INTERIOR_MODEL"))
            seen.summaryHasInteriorModel = true;
        seen.summaryHeaders << w.lvSummary->topLevelItem(row)->text(0);
    }
    DemoRun::saveScreenshot(w, QStringLiteral("new-project-summary.png"));
    seen.done = true;
    if (!route.finish) {
        if (route.closeBox)
            w.close();
        else
            click(w.picCancel);
        return;
    }
    click(w.picForward); // Finish
    QVERIFY(!w.isVisible());
}

// The total the main window shows after the wizard, then after the tender tab has rebuilt the
// bill of materials: the same when it was right from the first redraw.
QStringList totalsBeforeAndAfterTheTender(frmMain &main)
{
    const QString before = main.lblVCost->text();
    main.tabViews->setCurrentIndex(frmMain::TenderTab);
    return {before, main.lblVCost->text()};
}

} // namespace

class NewProjectWalksTest : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { DemoRun::end(); }

    // Concept 1, sliding doors, layout 1, from the start window: a light bar, an environment and
    // its first solution. The main window then holds the new project with the solution in view 1.
    void slidingDoorsWithASolution()
    {
        Seen seen;
        MainWindowFixture::whenShown<frmStartup>(this, [](frmStartup &w) { w.cmdNew->click(); });
        MainWindowFixture::whenShown<frmNew>(this, [&](frmNew &w) { walk(w, Route{}, seen); });
        QVERIFY(DemoRun::start(QStringLiteral("Yes")));
        QVERIFY(seen.done);
        QCOMPARE(seen.steps, (QList<int>{0, 1, 7, 1, 2, 6, 4, 3, 5}));
        QCOMPARE(seen.refusal, WizardFixture::T("WIZ_M_FAIL_WIDTH2"));
        QCOMPARE(seen.doorCounts, (QList<int>{2, 3, 4, 5})); // the counts style 3252 fits into 2300 mm
        QVERIFY(!seen.widthRed);
        QVERIFY(seen.previewChanged);
        QVERIFY(seen.chosenModule > 0);

        frmMain &main = frmMain::instance();
        QVERIFY(gProject());
        SornProject &project = *gProject();
        QCOMPARE(project.Sidebars, int16_t(3));
        QCOMPARE(project.Name, WizardFixture::T("GENERIC_UNTITLED"));
        QCOMPARE(project.CurrentView, int16_t(0));
        QCOMPARE(project.gViews.at(0)->gItems.size(), 1);
        QCOMPARE(project.gViews.at(0)->gItems.at(0)->gModuleId, seen.chosenModule);
        QCOMPARE(project.undoStack().Count(), 0);
        QCOMPARE(main.MarkerX, float(project.currentView().gSetbackLeft));
        QCOMPARE(main.MarkerY, float(project.Height()));
        QCOMPARE(main.tabViews->currentIndex(), int(frmMain::DoorTab));
        QCOMPARE(project.gDoors()->NumDoors(), int16_t(2));
        QCOMPARE(main.cmbLightColor->currentText(), seen.lightColour);
        QVERIFY(!seen.lightColour.isEmpty());
        QVERIFY(!DemoRun::saveScreenshot(main, QStringLiteral("new-project-main.png")).isEmpty());
        QCOMPARE(DemoProgram::loggedDescriptions(), QStringList());
    }

    // Other routes from File > New with the demo project open; each makes a new project.
    void otherRoutes_data()
    {
        QTest::addColumn<int>("productConcept");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("layout");
        QTest::addColumn<int>("environment");
        QTest::addColumn<bool>("tickViews");
        QTest::addColumn<int>("views");
        QTest::addColumn<int>("tab");
        QTest::addColumn<bool>("interiorModelRow");
        QTest::addColumn<bool>("priced"); // the doors cost something
        QTest::newRow("folding doors") << 1 << 14 << 1 << 9 << false << 1 << int(frmMain::CustomerTab) << false << true;
        QTest::newRow("three walls, own solution") << 1 << 15 << 5 << 9 << true << 3 << 0 << false << false;
        QTest::newRow("concept 4, sliding doors") << 4 << 12 << 1 << 9 << false << 1 << int(frmMain::DoorTab) << true << true;
    }
    void otherRoutes()
    {
        QFETCH(int, productConcept);
        QFETCH(int, kind);
        QFETCH(int, layout);
        QFETCH(int, environment);
        QFETCH(bool, tickViews);
        QFETCH(int, views);
        QFETCH(int, tab);
        QFETCH(bool, interiorModelRow);
        QFETCH(bool, priced);
        QVERIFY(DemoRun::start(QStringLiteral("No"), {QString::number(productConcept), QStringLiteral("0")}));
        QCOMPARE(gProductConcept(), int16_t(productConcept));
        frmMain &main = frmMain::instance();
        QVERIFY(DemoProject::build());
        const std::shared_ptr<SornProject> open = gProject();
        open->Changed = false;

        Route route;
        route.kind = kind;
        route.layout = layout;
        route.environment = environment;
        route.tickViews = tickViews;
        route.lightBar = false;
        Seen seen;
        MainWindowFixture::whenShown<frmNew>(this, [&](frmNew &w) { walk(w, route, seen); });
        main.mnuFileNew->trigger();
        QVERIFY(seen.done);
        QCOMPARE(seen.summaryHasInteriorModel, interiorModelRow);
        QVERIFY(gProject() && gProject() != open);
        QCOMPARE(int(gProject()->gViews.size()), views);
        QCOMPARE(main.tabViews->currentIndex(), tab);
        QCOMPARE(gProject()->undoStack().Count(), 0);
        const QStringList totals = totalsBeforeAndAfterTheTender(main);
        QCOMPARE(totals[0], totals[1]);
        QCOMPARE(totals[0] != MoneyFormat::format(Currency()), priced);
        QCOMPARE(DemoProgram::loggedDescriptions(), QStringList());
    }

    // Forward on the solution step without a click: the first solution, framed from the start,
    // is the one the new project holds, priced from the first redraw.
    void solutionWithoutAClick()
    {
        QVERIFY(DemoRun::start(QStringLiteral("No")));
        frmMain &main = frmMain::instance();
        Route route;
        route.clickSolution = false;
        route.lightBar = false;
        Seen seen;
        MainWindowFixture::whenShown<frmNew>(this, [&](frmNew &w) { walk(w, route, seen); });
        main.mnuFileNew->trigger();
        QVERIFY(seen.done);
        QVERIFY(seen.firstFramed);
        QVERIFY(seen.chosenModule > 0);
        QVERIFY(gProject());
        QCOMPARE(gProject()->gViews.at(0)->gItems.size(), 1);
        QCOMPARE(gProject()->gViews.at(0)->gItems.at(0)->gModuleId, seen.chosenModule);
        const QStringList totals = totalsBeforeAndAfterTheTender(main);
        QCOMPARE(totals[0], totals[1]);
        QVERIFY(totals[0] != MoneyFormat::format(Currency()));
        QCOMPARE(DemoProgram::loggedDescriptions(), QStringList());
    }

    // Three doors in 2 320 mm: no ready solution fits. The solution step says so and what Forward
    // does; Forward goes on to the summary, and Finish makes the project without furnishing.
    void noReadySolution()
    {
        QVERIFY(DemoRun::start(QStringLiteral("No")));
        frmMain &main = frmMain::instance();
        Route route;
        route.width = QStringLiteral("2320");
        route.doors = 3;
        route.lightBar = false;
        route.solutionOffered = false;
        Seen seen;
        MainWindowFixture::whenShown<frmNew>(this, [&](frmNew &w) { walk(w, route, seen); });
        main.mnuFileNew->trigger();
        QVERIFY(seen.done);
        QCOMPARE(seen.steps.mid(seen.steps.size() - 3), (QList<int>{4, 3, 5}));
        QCOMPARE(seen.noSolutionNote, WizardFixture::T("WIZ_NO_SOLUTION"));
        QVERIFY(seen.noSolutionNote.contains(QStringLiteral("Forward")));
        QVERIFY(gProject());
        QCOMPARE(gProject()->gDoors()->NumDoors(), int16_t(3));
        QVERIFY(gProject()->gViews.at(0)->gItems.empty());
        QCOMPARE(DemoProgram::loggedDescriptions(), QStringList());
    }

    // Folding doors land on the customer tab while it is the tab shown: its calculation frame, its
    // rebates and the right panel show the new project at once, one total in both places.
    void foldingDoorsOverTheCustomerTab()
    {
        QVERIFY(DemoRun::start(QStringLiteral("No")));
        frmMain &main = frmMain::instance();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        const auto open = DemoProject::build();
        QVERIFY(open);
        open->RebuildArticlesList();
        QTabBar *bar = main.tabViews->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(frmMain::CustomerTab).center());
        QCOMPARE(main.tabViews->currentIndex(), int(frmMain::CustomerTab));
        main.txtRebate[1]->setText(QStringLiteral("10")); // the demo project's door rebate
        const QString oldTotal = main.txtCalcTotal->text();
        QCOMPARE(oldTotal, MoneyFormat::format(open->CalcTotal(false)));
        open->Changed = false;

        Route route;
        route.kind = 14;
        route.environment = 9;
        route.lightBar = false;
        Seen seen;
        MainWindowFixture::whenShown<frmNew>(this, [&](frmNew &w) { walk(w, route, seen); });
        main.mnuFileNew->trigger();
        QVERIFY(seen.done);
        // No room step on this route: the summary names no room.
        QVERIFY(!seen.summaryHeaders.isEmpty());
        QVERIFY2(!seen.summaryHeaders.contains(WizardFixture::T("WIZ_SELECTED_ENVIRONMENT")),
                 qPrintable(seen.summaryHeaders.join(u',')));
        QVERIFY(gProject() && gProject() != open);
        SornProject &project = *gProject();
        QCOMPARE(main.tabViews->currentIndex(), int(frmMain::CustomerTab));
        const QString total = MoneyFormat::format(project.CalcTotal(false));
        QVERIFY(total != oldTotal);
        QCOMPARE(main.txtCalcTotal->text(), total);
        QCOMPARE(main.lblVCost->text(), total);
        QCOMPARE(main.txtCalcDoors->text(), MoneyFormat::format(project.DoorCost(true) + project.ProfileCost(true)));
        QCOMPARE(main.txtCalcFurn->text(), MoneyFormat::format(project.FurnishingCost(true)));
        QCOMPARE(main.txtRebate[1]->text(), QStringLiteral("0"));
        QCOMPARE(main.txtCustName->text(), QString()); // not the demo customer's
        DemoRun::saveScreenshot(main, QStringLiteral("new-folding-customer-tab.png"));
        QCOMPARE(DemoProgram::loggedDescriptions(), QStringList());
    }

    // Cancel and the close box on the summary: the open project, its door set, its light colour
    // and the undo history stay as they were.
    void cancelOnTheSummary_data()
    {
        QTest::addColumn<bool>("closeBox");
        QTest::newRow("Cancel") << false;
        QTest::newRow("close box") << true;
    }
    void cancelOnTheSummary()
    {
        QFETCH(bool, closeBox);
        QVERIFY(DemoRun::start());
        frmMain &main = frmMain::instance();
        QVERIFY(DemoProject::build());
        const std::shared_ptr<SornProject> open = gProject();
        const std::shared_ptr<CDoorContainer> doors = open->gDoors();
        open->Changed = false;
        const QByteArray before = projectXml(*open);
        const QString colour = main.cmbLightColor->currentText();
        const int undo = open->undoStack().Count();

        Route route;
        route.finish = false;
        route.closeBox = closeBox;
        Seen seen;
        MainWindowFixture::whenShown<frmNew>(this, [&](frmNew &w) { walk(w, route, seen); });
        main.mnuFileNew->trigger();
        QVERIFY(seen.done);
        QCOMPARE(gProject(), open);
        QCOMPARE(open->gDoors(), doors);
        QCOMPARE(projectXml(*open), before);
        QCOMPARE(main.cmbLightColor->currentText(), colour);
        QCOMPARE(open->undoStack().Count(), undo);
        QCOMPARE(DemoProgram::loggedDescriptions(), QStringList());
    }
};

SORN_TEST_MAIN(NewProjectWalksTest)
#include "tst_newprojectwalks.moc"
