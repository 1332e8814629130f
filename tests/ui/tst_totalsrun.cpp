/*
 * Runs the started program on the demo project and checks, through frmMain's widgets, that the
 * shown total, the tender list in per-object and summed mode, the calculation frame, a colour
 * theme and the accessory tab all agree with project->CalcTotal. Screenshots are saved along the
 * way. The single slot is one ordered scenario: each step relies on the state the earlier ones
 * leave, such as the populated panels and the no-VAT box checked and then cleared again. cleanup
 * ends the demo run afterwards.
 */
#include "CLanguage.h"
#include "DemoProject.h"
#include "DemoRun.h"
#include "MainWindowFixture.h"
#include "MoneyFormat.h"
#include "PictureBox.h"
#include "frmMain.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTreeWidget>

// The started program with the demo project open: the total, the tender lists in both modes, the
// calculation frame, a colour theme, and the accessory tab, each pictured.
class TotalsRunTest : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { DemoRun::end(); }

    void demoProject()
    {
        QVERIFY(DemoRun::start());
        frmMain &w = frmMain::instance();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.setWindowState(Qt::WindowNoState);
        w.resize(1280, 960);
        // QTRY_COMPARE waits until the window system has applied the normal state and the 1280×960
        // size, so every screenshot is taken at that size.
        QTRY_COMPARE(w.size(), QSize(1280, 960));
        auto project = DemoProject::build();
        QVERIFY(project);
        project->gInteriorModel = -1;
        // What opening a project does to the panels.
        w.PopulateCT();
        w.SelectProjectCT();
        w.lblNoProject->hide();
        // Switching away first makes the change to tab 0 take effect; setCurrentIndex to the index
        // already current emits no change.
        w.tabViews->setCurrentIndex(1);
        w.tabViews->setCurrentIndex(0); // shows and draws the wall
        // Lets queued updates reach the labels before lblVCost is read.
        QCoreApplication::processEvents();
        const QString total = MoneyFormat::format(project->CalcTotal(false));
        QCOMPARE(w.lblVCost->text(), total);
        // A positive total keeps the label check from passing on two zero values.
        QVERIFY(project->CalcTotal(false) > Currency());

        // The tender tab, per object and summed.
        w.tabViews->setCurrentIndex(frmMain::TenderTab);
        QCOMPARE(w.lvwItems->topLevelItemCount(), int(project->gArticles.size()));
        QCOMPARE(w.cCT->currentText(), gLanguage().Translate(QStringLiteral("000000C7-0000-4000-8000-000000000002")));
        DemoRun::saveScreenshot(w, QStringLiteral("tender-objects.png"));
        // In summed mode there are fewer rows than articles, but the counts in column 0 add up to
        // the article count, so each article is counted exactly once.
        w.optTenderMode[1]->click();
        QVERIFY(w.lvwItems->topLevelItemCount() > 0);
        QVERIFY(w.lvwItems->topLevelItemCount() < int(project->gArticles.size()));
        int pieces = 0;
        for (int i = 0; i < w.lvwItems->topLevelItemCount(); ++i)
            pieces += w.lvwItems->topLevelItem(i)->text(0).toInt();
        QCOMPARE(pieces, int(project->gArticles.size()));
        QVERIFY(!DemoRun::saveScreenshot(w, QStringLiteral("tender-summed.png")).isEmpty());

        // The calculation frame (the customer tab's refresh fills it).
        w.tabViews->setCurrentIndex(frmMain::CustomerTab);
        w.CalculateVAT();
        QCOMPARE(w.txtCalcTotal->text(), MoneyFormat::format(project->CalcTotal(false)));
        // No accessory has been added yet, so the accessory field reads 0.00.
        QCOMPARE(w.txtCalcAcc->text(), QStringLiteral("0.00"));
        w.chkRebates->setChecked(true);
        QVERIFY(!DemoRun::saveScreenshot(w, QStringLiteral("calculation-frame.png")).isEmpty());
        w.chkCalcNoMoms->setChecked(true);
        // With the no-VAT box checked, the label shows the total formatted with the 1.25 argument,
        // and the calculation field follows the label.
        QCOMPARE(w.lblVCost->text(), MoneyFormat::format(project->CalcTotal(false), 1.25));
        QCOMPARE(w.txtCalcTotal->text(), w.lblVCost->text());
        DemoRun::saveScreenshot(w, QStringLiteral("calculation-frame-novat.png"));
        // The box is cleared again so later totals compare with the plain format.
        w.chkCalcNoMoms->setChecked(false);

        // Another theme recolours the design.
        w.cCT->setCurrentIndex(w.cCT->findData(1)); // white
        QCOMPARE(project->gColorTheme, 1);
        for (const auto &root : project->currentView().gItems)
            if (root->gId == DemoProject::Shelf)
                QCOMPARE(root->gMatId, 1);

        // The accessory tab: a search, an accessory by length, a removal.
        w.tabViews->setCurrentIndex(frmMain::AccessoriesTab);
        const QString withoutLed = MoneyFormat::format(project->CalcTotal(false));
        QVERIFY(w.lvwAllAcc->topLevelItemCount() >= 19);
        w.txtSearch->setText(QStringLiteral("per metre"));
        w.cmdSearch->click();
        QCOMPARE(w.lvwAllAcc->currentItem()->data(0, Qt::UserRole).toInt(), 6014);
        // The answer is queued before the click because adding this accessory asks for a length;
        // with 1200 the row's price in column 3 is 28.80.
        TestSupport::messages().answerInput(QStringLiteral("1200"));
        w.cmdAddAcc->click();
        QCOMPARE(w.lvwAccessories->topLevelItemCount(), 1);
        QCOMPARE(w.lvwAccessories->topLevelItem(0)->text(3), QStringLiteral("28.80"));
        const QString withLed = MoneyFormat::format(project->CalcTotal(false));
        QCOMPARE(w.lblVCost->text(), withLed);
        QVERIFY(withLed != withoutLed);
        QVERIFY(!DemoRun::saveScreenshot(w, QStringLiteral("accessories-tab.png")).isEmpty());
        w.lvwAccessories->setCurrentItem(w.lvwAccessories->topLevelItem(0));
        w.cmdDelAcc->setEnabled(true);
        w.cmdDelAcc->click();
        QCOMPARE(w.lvwAccessories->topLevelItemCount(), 0);
        // After the removal the label must return exactly to the total before the accessory, and
        // nothing may have been logged.
        QCOMPARE(w.lblVCost->text(), withoutLed);
        QCOMPARE(DemoProgram::loggedDescriptions(), QStringList());
    }
};

SORN_TEST_MAIN(TotalsRunTest)
#include "tst_totalsrun.moc"
