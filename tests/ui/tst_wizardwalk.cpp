// The new-project wizard in the started program: a run over the demo program folder with the
// demo project open, walked from step 0 through every step the table reaches up to the summary
// and cancelled at each; the open project and the main window stay as they were.
#include "CDoorContainer.h"
#include "CSornDocument.h"
#include "DemoProject.h"
#include "DemoRun.h"
#include "KOVAPictureBox.h"
#include "MainWindowFixture.h"
#include "PictureBox.h"
#include "RecordingWizardHost.h"
#include "SornProject.h"
#include "WizardFixture.h"
#include "frmMain.h"
#include "frmNew.h"
#include "frmStartup.h"
#include "modExtra.h"

#include <QAction>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using WizardFixture::T;

namespace {

QByteArray projectXml(SornProject &project)
{
    CSornDocument document;
    document.CreateDocument(project);
    return document.toXml(&CEDItem::ShouldSaveWithModule);
}

void click(QWidget *target)
{
    QTest::mouseClick(target, Qt::LeftButton, {}, QPoint(5, 5));
}

} // namespace

// What a walk met: the steps shown, their help texts, and whether it reached its end.
struct Walk
{
    QList<int> visited;
    QStringList helps;
    bool walked = false;
};

// Sliding doors, layout 1, the first style, then Forward step by step until the step `cancelAt`,
// where the wizard is cancelled. A failed check ends the run as well, so that the modal window
// never waits.
void walk(frmNew &w, int cancelAt, Walk &seen)
{
    WizardFixture::CancelOnExit closer{w};
    const auto record = [&] {
        int shown = 0;
        for (QFrame *step : w.frmStep)
            shown += step->isVisible() ? 1 : 0;
        QCOMPARE(shown, 1);
        QVERIFY(w.frmStep[w.mCurrentStep]->isVisible());
        seen.visited << w.mCurrentStep;
        seen.helps << w.lblStepHelp->text();
    };
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    record();
    if (cancelAt == 0)
        QVERIFY(!DemoRun::saveScreenshot(w, QStringLiteral("wizard-step0.png")).isEmpty());
    w.optDoorType[1]->click();
    click(w.picLayout[1]);
    QVERIFY(w.optType[1]->isChecked());
    click(w.picDoorType[0]);
    QCOMPARE(w.mDoors().Style(), 3253);
    for (int guard = 0; guard < 8 && w.mCurrentStep != cancelAt; ++guard) {
        // Leaving the style step asks for fixed or free widths (the first style has both).
        if (w.mCurrentStep == 1)
            WizardFixture::answerWidthPrompt(-1, false);
        // An environment leads to its solutions (the own solution would skip them).
        if (w.mCurrentStep == 4)
            click(w.picEThumb[0]);
        // The measurements leave only with an opening typed.
        if (w.mCurrentStep == 2) {
            w.txtWidth[0]->setText(QStringLiteral("2400"));
            w.txtDepth[0]->setText(QStringLiteral("600"));
        }
        click(w.picForward);
        record();
        // Pictures of the later steps, for a person to look at (the walk to the summary).
        if (w.mCurrentStep == 1 ? cancelAt == 1 : cancelAt == 5)
            QVERIFY(!DemoRun::saveScreenshot(w, QStringLiteral("wizard-step%1.png").arg(w.mCurrentStep)).isEmpty());
    }
    seen.walked = true;
    click(w.picCancel);
}

const QList<int> walkPath{0, 1, 2, 6, 4, 3, 5};

void checkWalk(const Walk &seen, int cancelAt)
{
    QVERIFY(seen.walked);
    QCOMPARE(seen.visited, walkPath.mid(0, walkPath.indexOf(cancelAt) + 1));
    for (int i = 0; i < seen.visited.size(); ++i)
        QCOMPARE(seen.helps[i], T(QStringLiteral("HELP_%1").arg(seen.visited[i]).toLatin1().constData()));
}

class WizardWalkTest : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { DemoRun::end(); }

    // The run is cancelled on the step `cancelAt` (each step of the walk in turn) with the demo
    // project open: the open project and the main window stay as they were.
    void walkAndCancel_data()
    {
        QTest::addColumn<int>("cancelAt");
        for (int step : walkPath)
            QTest::newRow(qPrintable(QStringLiteral("cancel on step %1").arg(step))) << step;
    }
    void walkAndCancel()
    {
        QFETCH(int, cancelAt);
        QVERIFY(DemoRun::start());
        frmMain &main = frmMain::instance();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        QVERIFY(DemoProject::build());
        const std::shared_ptr<SornProject> open = gProject();
        const std::shared_ptr<CDoorContainer> doors = open->gDoors();
        const QByteArray before = projectXml(*open);
        const QString mainTitle = main.windowTitle();
        gDoorKindText() = QStringLiteral("door");

        RecordingWizardHost host;
        Walk seen;
        WizardFixture::whenModal(QStringLiteral("frmNew"), [&](QWidget &w) { walk(static_cast<frmNew &>(w), cancelAt, seen); });
        frmNew::Run(host, &main);

        checkWalk(seen, cancelAt);
        QCOMPARE(gNewProjectCancelled(), int16_t(-1));
        // No project made: the open one is the same object, with the same door set and contents.
        QCOMPARE(gProject(), open);
        QCOMPARE(open->gDoors(), doors);
        QCOMPARE(projectXml(*open), before);
        QCOMPARE(gDoorKindText(), QStringLiteral("door"));
        QCOMPARE(host.calls, QStringList());
        QVERIFY(main.isVisible());
        QCOMPARE(main.windowTitle(), mainTitle);
        QVERIFY(!frmNew::IsFormLoaded(QStringLiteral("frmNew")));
        QCOMPARE(DemoProgram::loggedDescriptions(), QStringList());
    }

    // File > New in the main window shows the wizard at step 0; its Cancel returns to the open
    // project as it was.
    void fileNewShowsWizard()
    {
        QVERIFY(DemoRun::start());
        frmMain &main = frmMain::instance();
        QVERIFY(DemoProject::build());
        const std::shared_ptr<SornProject> open = gProject();
        open->Changed = false;
        const QByteArray before = projectXml(*open);
        QList<int16_t> steps;
        MainWindowFixture::whenShown<frmNew>(this, [&](frmNew &w) {
            steps << w.mCurrentStep;
            click(w.picCancel);
        });
        main.mnuFileNew->trigger();
        QCOMPARE(steps, QList<int16_t>{0});
        QCOMPARE(gProject(), open);
        QCOMPARE(projectXml(*open), before);
        QVERIFY(!frmNew::IsFormLoaded(QStringLiteral("frmNew")));
        QCOMPARE(DemoProgram::loggedDescriptions(), QStringList());
    }

    // The start window's New shows the wizard at step 0; walked to the summary and cancelled, it
    // leaves no project and the main window empty.
    void walkFromStartWindow()
    {
        Walk seen;
        MainWindowFixture::whenShown<frmStartup>(this, [](frmStartup &w) { w.cmdNew->click(); });
        MainWindowFixture::whenShown<frmNew>(this, [&](frmNew &w) { walk(w, 5, seen); });
        QVERIFY(DemoRun::start(QStringLiteral("Yes")));
        checkWalk(seen, 5);
        QVERIFY(!gProject());
        frmMain &main = frmMain::instance();
        QVERIFY(main.isVisible());
        QVERIFY(!frmNew::IsFormLoaded(QStringLiteral("frmNew")));
        QCOMPARE(DemoProgram::loggedDescriptions(), QStringList());
    }
};

SORN_TEST_MAIN(WizardWalkTest)
#include "tst_wizardwalk.moc"
