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
#include "modExtra.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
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

class WizardWalkTest : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { DemoRun::end(); }

    // Sliding doors, layout 1, the first style, then Forward step by step to the summary; the run
    // is cancelled on the step `cancelAt` (each step of the walk in turn).
    void walkAndCancel_data()
    {
        QTest::addColumn<int>("cancelAt");
        for (int step : {0, 1, 2, 6, 4, 3, 5})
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
        QList<int> visited;
        QStringList helps;
        bool walked = false;
        WizardFixture::whenModal(QStringLiteral("frmNew"), [&](QWidget &window) {
            auto &w = static_cast<frmNew &>(window);
            // A failed check ends the run as well, so that the modal window never waits.
            struct Closer
            {
                frmNew &w;
                ~Closer()
                {
                    if (w.isVisible())
                        w.reject();
                }
            } closer{w};
            const auto record = [&] {
                int shown = 0;
                for (QFrame *step : w.frmStep)
                    shown += step->isVisible() ? 1 : 0;
                QCOMPARE(shown, 1);
                QVERIFY(w.frmStep[w.mCurrentStep]->isVisible());
                visited << w.mCurrentStep;
                helps << w.lblStepHelp->text();
            };
            QVERIFY(QTest::qWaitForWindowExposed(&w));
            record();
            if (cancelAt == 0) {
                QVERIFY(!DemoRun::saveScreenshot(w, QStringLiteral("wizard-step0.png")).isEmpty());
            }
            w.optDoorType[1]->click();
            click(w.picLayout[1]);
            QVERIFY(w.optType[1]->isChecked());
            click(w.picDoorType[0]);
            QCOMPARE(w.mDoors().Style(), 3253);
            for (int guard = 0; guard < 8 && w.mCurrentStep != cancelAt; ++guard) {
                // Leaving the style step asks for fixed or free widths (the first style has both).
                if (w.mCurrentStep == 1)
                    WizardFixture::answerWidthPrompt(-1, false);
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
            walked = true;
            click(w.picCancel);
        });
        frmNew::Run(host, &main);

        QVERIFY(walked);
        const QList<int> path{0, 1, 2, 6, 4, 3, 5};
        QCOMPARE(visited, path.mid(0, path.indexOf(cancelAt) + 1));
        for (int i = 0; i < visited.size(); ++i)
            QCOMPARE(helps[i], T(QStringLiteral("HELP_%1").arg(visited[i]).toLatin1().constData()));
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
};

SORN_TEST_MAIN(WizardWalkTest)
#include "tst_wizardwalk.moc"
