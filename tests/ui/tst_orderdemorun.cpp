#include "CXMLHandler.h"
#include "CompulsoryValues.h"
#include "DemoProject.h"
#include "DemoRun.h"
#include "MainWindowFixture.h"
#include "ProcessStarter.h"
#include "SornProject.h"
#include "frmMain.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include <utility>

// The program started in this process on a demo program folder in order mode ("1 1"): the
// customer tab sends the open project, and ticks driven by the test bring the staged order
// sender's confirmation.
class OrderDemoRunTest : public QObject
{
    Q_OBJECT

    // The demo folder laid out, started into the main window; `orders` archived in its catalogue
    // as an earlier run left them, with their staged messages (each its order number, as a send
    // writes it) in Order/Out beside `unarchived` ones of orders never archived.
    static void layOutWithStagedMessages(const QStringList &orders, const QStringList &unarchived = {})
    {
        TestSupport::resetHome();
        QVERIFY(DemoProgram::layOut());
        modSettings::WriteIniSetting(QStringLiteral("General"), QStringLiteral("NewStartup"), QStringLiteral("No"));
        {
            QSqlDatabase catalogue = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("earlier run"));
            catalogue.setDatabaseName(ProgramFolder::file(QStringLiteral("catalogue.db")));
            QVERIFY(catalogue.open());
            for (const QString &guid : orders) {
                QSqlQuery insert(catalogue);
                QVERIFY(insert.prepare(QStringLiteral(
                    "insert into projects (guid, interior_model, wall_type, color_theme, Height, ceiling_height, total_width, "
                    "door_profile, door_wall, door_floor, num_doors, num_fillings, door_style, door_type, num_views) "
                    "values (?, 0, 6, 2, 2400, 2500, 2400, 3300, 1, 1, 2, 2, 3252, 12, 1)")));
                insert.addBindValue(guid);
                QVERIFY(insert.exec());
            }
            catalogue.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("earlier run"));
        QVERIFY(QDir().mkpath(outFolder()));
        for (const QString &guid : orders + unarchived)
            TestSupport::writeFile(outFolder() + u'/' + guid + QLatin1String(CXMLHandler::StagedSuffix), messageOf(guid));
    }
    static QString outFolder() { return ProgramFolder::file(QStringLiteral("Order/Out")); }
    static QByteArray messageOf(const QString &guid) { return "<m><CUOR>PO-" + guid.right(2).toLatin1() + "</CUOR></m>"; }
    static QStringList outFiles() { return QDir(outFolder()).entryList(QDir::Files, QDir::Name); }

private slots:
    void cleanup()
    {
        ProcessStarter::install(nullptr);
        DemoRun::end();
    }

    // The start-up finishes what sends that ended early left in Order/Out, before the order
    // sender can run: the staged message of an archived order takes its name, that of an order
    // never archived goes; nothing is shown or logged.
    void startupFinishesStagedMessages()
    {
        const QString archived = QStringLiteral("3F2504E0-4F89-41D3-9A0C-0305E82C0041");
        const QString never = QStringLiteral("3F2504E0-4F89-41D3-9A0C-0305E82C0042");
        layOutWithStagedMessages({archived}, {never});
        TestSupport::messages().clear();
        QVERIFY(DemoRun::startAgain());
        QCOMPARE(outFiles(), QStringList{archived + QStringLiteral(".xml")});
        QCOMPARE(TestSupport::readFile(outFolder() + u'/' + archived + QStringLiteral(".xml")), messageOf(archived));
        QCOMPARE(TestSupport::messages().shown().size(), size_t(0));
        QCOMPARE(DemoProgram::loggedDescriptions(), QStringList());
    }

    // A staged message the start-up cannot finish (its name is taken by a folder): the user is told
    // once, in the program's language, which order waits to be sent; the order timer, meeting the
    // same, logs it and does not tell again.
    void startupTellsWhichOrderWaits()
    {
        const QString guid = QStringLiteral("3F2504E0-4F89-41D3-9A0C-0305E82C0061");
        layOutWithStagedMessages({guid});
        QVERIFY(QDir().mkpath(outFolder() + u'/' + guid + QStringLiteral(".xml")));
        TestSupport::messages().clear();
        TestSupport::messages().answer(Msg::Ok);
        QVERIFY(DemoRun::startAgain({QStringLiteral("1"), QStringLiteral("1")}));
        frmMain &w = frmMain::instance();
        w.timerSendOrder->stop(); // the test drives the ticks
        ProcessStarter::install([](const QString &, const QString &) { return true; });
        const auto &shown = TestSupport::messages().shown();
        QCOMPARE(shown.size(), size_t(1));
        QVERIFY2(shown[0].box.text.startsWith(QStringLiteral("Order PO-61 is stored, but its message could not yet be handed to "
                                                             "the order sender.")),
                 qPrintable(shown[0].box.text));
        QVERIFY2(shown[0].box.text.contains(guid + QLatin1String(CXMLHandler::StagedSuffix)), qPrintable(shown[0].box.text));
        QCOMPARE(DemoProgram::loggedDescriptions().size(), 1);

        auto project = DemoProject::build();
        QVERIFY(project);
        w.gSendOrderTimerCounter = 15;
        w.timerSendOrder_Timer();
        QCOMPARE(shown.size(), size_t(1));
        QVERIFY(QFile::exists(outFolder() + u'/' + guid + QLatin1String(CXMLHandler::StagedSuffix)));
    }

    // Another program holds the catalogue locked for the whole start: the start ends after one wait
    // of the connection (5 s), not one more per staged message; the staged messages stay, and the
    // next start finishes them.
    void lockedCatalogueStartWaitsOnce()
    {
        const QStringList orders{QStringLiteral("3F2504E0-4F89-41D3-9A0C-0305E82C0051"),
                                 QStringLiteral("3F2504E0-4F89-41D3-9A0C-0305E82C0052")};
        layOutWithStagedMessages(orders);
        const QStringList staged{orders[0] + QLatin1String(CXMLHandler::StagedSuffix), orders[1] + QLatin1String(CXMLHandler::StagedSuffix)};
        {
            QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("other program"));
            other.setDatabaseName(ProgramFolder::file(QStringLiteral("catalogue.db")));
            QVERIFY(other.open());
            QSqlQuery lock(other);
            QVERIFY(lock.exec(QStringLiteral("begin exclusive")));
            TestSupport::messages().clear();
            // What the failed start shows is not this test's matter: its boxes are answered.
            const auto unscripted = std::exchange(TestSupport::messages().onUnscripted, nullptr);
            QElapsedTimer clock;
            clock.start();
            const bool runs = DemoRun::startAgain();
            const qint64 waited = clock.elapsed();
            TestSupport::messages().onUnscripted = unscripted;
            QVERIFY(lock.exec(QStringLiteral("rollback")));
            lock.finish();
            other.close();
            QVERIFY(!runs);
            QVERIFY2(waited < 9000, qPrintable(QString::number(waited)));
            QCOMPARE(outFiles(), staged);
        }
        QSqlDatabase::removeDatabase(QStringLiteral("other program"));
        DemoRun::end();
        TestSupport::messages().clear();
        QVERIFY(DemoRun::startAgain());
        QCOMPARE(outFiles(), (QStringList{orders[0] + QStringLiteral(".xml"), orders[1] + QStringLiteral(".xml")}));
        QCOMPARE(TestSupport::readFile(outFolder() + u'/' + orders[1] + QStringLiteral(".xml")), messageOf(orders[1]));
    }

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
        CompulsoryValues::type(w);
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

        // A second Send says at once that the order was sent, and asks nothing.
        const int32_t sent = project->gProjectId;
        TestSupport::messages().clear();
        TestSupport::messages().answer(Msg::Ok);
        w.cmdSendOrder->click();
        QCOMPARE(TestSupport::messages().shown().size(), size_t(1));
        QCOMPARE(TestSupport::messages().shown()[0].box.text, QStringLiteral("This order has already been sent."));
        QCOMPARE(project->gProjectId, sent);
        QCOMPARE(QDir(ProgramFolder::file(QStringLiteral("Order/Out"))).entryList(QDir::Files), out);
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
