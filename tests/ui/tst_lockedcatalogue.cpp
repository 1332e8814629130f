#include "CmnDlg.h"
#include "CompulsoryValues.h"
#include "DemoProject.h"
#include "DemoRun.h"
#include "ProgramFolder.h"
#include "SornProject.h"
#include "frmMain.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include <sqlite3.h>

namespace {

// Another program holding the catalogue: a second connection on the program folder's catalogue
// with an exclusive transaction open for as long as it lives.
class CatalogueLock
{
public:
    CatalogueLock()
    {
        const QByteArray path = ProgramFolder::file(QStringLiteral("catalogue.db")).toUtf8();
        held_ = sqlite3_open_v2(path.constData(), &db_, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK
                && sqlite3_exec(db_, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    ~CatalogueLock()
    {
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(db_);
    }
    CatalogueLock(const CatalogueLock &) = delete;
    CatalogueLock &operator=(const CatalogueLock &) = delete;
    bool held() const { return held_; }

private:
    sqlite3 *db_ = nullptr;
    bool held_ = false;
};

enum Command { StartUp, Send, Open };

// The demo project on the customer tab of a program started in order mode, with every value a
// send needs typed in.
bool prepareSend()
{
    TestSupport::resetHome();
    if (!DemoProgram::layOut())
        return false;
    modSettings::WriteIniSetting(QStringLiteral("General"), QStringLiteral("NewStartup"), QStringLiteral("No"));
    if (!DemoRun::startAgain({QStringLiteral("1"), QStringLiteral("1")}))
        return false;
    frmMain &w = frmMain::instance();
    w.timerSendOrder->stop();
    auto project = DemoProject::build();
    if (!project)
        return false;
    project->c_Cust_Name = QStringLiteral("Eva Lind");
    w.lblNoProject->hide();
    w.tabViews->setCurrentIndex(frmMain::CustomerTab);
    CompulsoryValues::type(w);
    return true;
}

} // namespace

// The catalogue locked by another program for the whole of a command (an exclusive transaction
// of a second connection): the start-up, Send (up to the PIN) and File > Open each stop at the
// first look-up that fails, with one box that names the lock and one record in the error log.
class LockedCatalogueTest : public QObject
{
    Q_OBJECT

private slots:
    void cleanup()
    {
        DemoRun::end();
        CmnDlg::install(std::make_unique<CmnDlg::ScriptedService>());
    }

    void oneBoxNamesTheLock_data()
    {
        QTest::addColumn<int>("command");
        QTest::newRow("start-up") << int(StartUp);
        QTest::newRow("send, before the PIN") << int(Send);
        QTest::newRow("File > Open of the demo project") << int(Open);
    }
    void oneBoxNamesTheLock()
    {
        QFETCH(int, command);
        switch (command) {
        case StartUp:
            TestSupport::resetHome();
            QVERIFY(DemoProgram::layOut());
            modSettings::WriteIniSetting(QStringLiteral("General"), QStringLiteral("NewStartup"), QStringLiteral("No"));
            break;
        case Send: QVERIFY(prepareSend()); break;
        case Open: {
            QVERIFY(DemoRun::start());
            auto dialogs = std::make_unique<CmnDlg::ScriptedService>();
            dialogs->answerFile(ProgramFolder::file(QStringLiteral("Projects/Demo.xml")));
            CmnDlg::install(std::move(dialogs));
            break;
        }
        }
        QFile::remove(ProgramFolder::file(QStringLiteral("error.xml")));
        TestSupport::messages().clear();
        if (command == Send)
            TestSupport::messages().answer(Msg::Yes); // "Do you want to send the order now?"
        TestSupport::messages().answer(Msg::Ok);      // the one box; a further box fails the test

        modMain::Outcome outcome{true, 0};
        {
            CatalogueLock lock;
            QVERIFY(lock.held());
            switch (command) {
            case StartUp:
                StartupSteps::install(&DemoRun::steps());
                ProgramStartup::InstallHosts();
                outcome = modMain::Main({});
                break;
            case Send: frmMain::instance().cmdSendOrder->click(); break;
            case Open: frmMain::instance().MenuOpen(); break;
            }
        }

        std::vector<Msg::ScriptedMessageService::Shown> shown = TestSupport::messages().shown();
        if (command == Send) {
            QVERIFY(!shown.empty());
            QVERIFY(!shown.front().isInput);
            shown.erase(shown.begin()); // the question
        }
        QCOMPARE(shown.size(), size_t(1));
        QVERIFY(!shown[0].isInput); // no PIN asked
        QCOMPARE(shown[0].box.title, QStringLiteral("Error"));
        QVERIFY2(shown[0].box.text.contains(QLatin1String("CDBCon")) && shown[0].box.text.contains(QLatin1String("database is locked")),
                 qPrintable(shown[0].box.text));
        const QStringList logged = DemoProgram::loggedDescriptions();
        QCOMPARE(logged.size(), 1);
        QVERIFY2(logged[0].contains(QLatin1String("database is locked")), qPrintable(logged[0]));

        switch (command) {
        case StartUp:
            QVERIFY(!outcome.runEventLoop);
            QCOMPARE(outcome.exitStatus, 1);
            break;
        case Send:
            QCOMPARE(gProject()->gProjectId, 0);
            QVERIFY(QDir(ProgramFolder::file(QStringLiteral("Order/Out"))).entryList(QDir::Files).isEmpty());
            break;
        case Open: QVERIFY(!gProject()); break;
        }
    }
};

SORN_TEST_MAIN(LockedCatalogueTest)
#include "tst_lockedcatalogue.moc"
