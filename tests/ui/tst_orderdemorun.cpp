#include "DemoProject.h"
#include "DemoRun.h"
#include "MainWindowFixture.h"
#include "SornProject.h"
#include "frmMain.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

// The program started in this process on a demo program folder in order mode ("1 1"): the
// customer tab sends the open project, and ticks driven by the test bring the staged order
// sender's confirmation.
class OrderDemoRunTest : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { DemoRun::end(); }

    void orderModeSendsAndConfirms()
    {
        TestSupport::resetHome();
        QVERIFY(DemoProgram::layOut());
        modSettings::WriteIniSetting(QStringLiteral("General"), QStringLiteral("NewStartup"), QStringLiteral("No"));
        StartupSteps::install(&DemoRun::steps());
        ProgramStartup::InstallHosts();
        QVERIFY(modMain::Main({QStringLiteral("1"), QStringLiteral("1")}).runEventLoop);
        frmMain &w = frmMain::instance();
        w.timerSendOrder->stop(); // the test drives the ticks
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCOMPARE(gOrderMode(), 1);
        QVERIFY(w.fraOrder->isEnabled());
        QVERIFY(w.cmdSendOrder->isEnabled());
        QVERIFY(!w.optAddress[1]->isHidden()); // the demo region offers the address choice

        auto project = DemoProject::build();
        QVERIFY(project);
        project->c_Cust_Name = QStringLiteral("Eva Lind");
        project->Changed = false;
        w.lblNoProject->hide();
        w.tabViews->setCurrentIndex(frmMain::CustomerTab);
        QCOMPARE(w.txtCustName->text(), QStringLiteral("Eva Lind"));

        // The compulsory values typed.
        const auto type = [](QWidget *box, const QString &text) { QTest::keyClicks(box, text); };
        type(w.txtCustNo, QStringLiteral("100234"));
        w.cmbSalesMan->setEditText(QString());
        type(w.cmbSalesMan, QStringLiteral("Anna Berg"));
        type(w.txtOrderDate, QStringLiteral("240301"));
        type(w.txtDelivery, QStringLiteral("240315"));
        type(w.txtCustPhone, QStringLiteral("031-123456"));
        type(w.txtValidity, QStringLiteral("30 days"));
        type(w.txtOrderNo, QStringLiteral("po-77"));
        QCOMPARE(project->c_Salesman, QStringLiteral("Anna Berg"));
        QCOMPARE(project->c_OrderNo, QStringLiteral("PO-77"));
        QVERIFY(project->Changed);

        TestSupport::messages().clear();
        TestSupport::messages().answer(Msg::Yes);
        TestSupport::messages().answerInput(QStringLiteral("2468"));
        w.cmdSendOrder->click();
        QVERIFY(project->gProjectId > 0);
        const QStringList out = QDir(ProgramFolder::file(QStringLiteral("Order/Out"))).entryList(QDir::Files);
        QCOMPARE(out.size(), 1);
        const QString answer = ProgramFolder::file(QStringLiteral("Order/In/") + out.first());

        w.gSendOrderTimerCounter = 15;
        w.timerSendOrder_Timer(); // starts the staged sender
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(answer), 30000);
        TestSupport::messages().clear();
        TestSupport::messages().answer(Msg::Ok);
        for (int i = 0; i < 16; ++i)
            w.timerSendOrder_Timer();
        QCOMPARE(TestSupport::messages().shown().size(), size_t(1));
        QCOMPARE(TestSupport::messages().shown()[0].box.text, QStringLiteral("Order PO-77 has been received."));
        QVERIFY2(w.txtBatchOrderNo->text().startsWith(u'T'), qPrintable(w.txtBatchOrderNo->text()));
        QCOMPARE(project->c_BatchOrderNo, w.txtBatchOrderNo->text());
        w.setWindowState(Qt::WindowNoState);
        w.resize(1280, 960);
        QTRY_COMPARE(w.size(), QSize(1280, 960));
        w.Form_Resize();
        QCoreApplication::processEvents();
        QVERIFY(!DemoRun::saveScreenshot(w, QStringLiteral("customer-tab-order.png")).isEmpty());
        w.optAddress[1]->click(); // the stars of the delivery address
        QVERIFY(!DemoRun::saveScreenshot(w, QStringLiteral("customer-tab-customer-address.png")).isEmpty());
        QCOMPARE(DemoProgram::loggedDescriptions(), QStringList());
    }
};

SORN_TEST_MAIN(OrderDemoRunTest)
#include "tst_orderdemorun.moc"
