#include "CDBCon.h"
#include "CmnDlg.h"
#include "CompulsoryValues.h"
#include "DemoProject.h"
#include "DemoRun.h"
#include "ProgramFolder.h"
#include "SornProject.h"
#include "RecordingWizardHost.h"
#include "frmMain.h"
#include "frmNew.h"
#include "CLanguage.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include <optional>

#include <sqlite3.h>

#include <fcntl.h>
#include <linux/capability.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

// Another program holding the catalogue: a second connection on the program folder's catalogue
// with a transaction open for as long as it lives. An exclusive one stops every read; a reader's
// lets others read, and stops their writes at the commit.
class CatalogueLock
{
public:
    enum Kind { Exclusive, Reading };
    explicit CatalogueLock(Kind kind = Exclusive)
    {
        const QByteArray path = ProgramFolder::file(QStringLiteral("catalogue.db")).toUtf8();
        held_ = sqlite3_open_v2(path.constData(), &db_, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK
                && sqlite3_exec(db_, kind == Exclusive ? "BEGIN EXCLUSIVE" : "BEGIN; SELECT count(*) FROM projects",
                                nullptr, nullptr, nullptr)
                       == SQLITE_OK;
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

// A folder turned read-only while the program runs, the way a mount turned read-only makes it,
// which root obeys too: a read-only bind mount of the folder on itself. The calling thread sees it
// in a mount namespace of its own, which it leaves again at the end. Making it needs the right to
// mount (root's).
class ReadOnlyMount
{
public:
    explicit ReadOnlyMount(const QString &folder) : path_(QFile::encodeName(folder))
    {
        outer_ = ::open("/proc/thread-self/ns/mnt", O_RDONLY | O_CLOEXEC);
        if (outer_ < 0 || ::unshare(CLONE_NEWNS) != 0)
            return;
        own_ = true;
        // Nothing mounted here reaches the namespace the thread came from.
        if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0
            || ::mount(path_.constData(), path_.constData(), nullptr, MS_BIND, nullptr) != 0)
            return;
        mounted_ = true;
        active_ = ::mount(nullptr, path_.constData(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) == 0;
    }
    ~ReadOnlyMount()
    {
        if (mounted_)
            ::umount2(path_.constData(), MNT_DETACH);
        if (own_)
            ::setns(outer_, CLONE_NEWNS);
        if (outer_ >= 0)
            ::close(outer_);
    }
    ReadOnlyMount(const ReadOnlyMount &) = delete;
    ReadOnlyMount &operator=(const ReadOnlyMount &) = delete;
    bool active() const { return active_; }

private:
    QByteArray path_;
    int outer_ = -1;
    bool own_ = false;
    bool mounted_ = false;
    bool active_ = false;
};

// A catalogue file and its folder made read-only by their modes while the program runs. Root,
// who would write them all the same, gives up overriding modes on the calling thread for as long
// as it lives.
class ReadOnlyModes
{
public:
    ReadOnlyModes(const QString &file, const QString &folder) : file_(QFile::encodeName(file)), folder_(QFile::encodeName(folder))
    {
        struct stat fileStat{}, folderStat{};
        if (::stat(file_.constData(), &fileStat) != 0 || ::stat(folder_.constData(), &folderStat) != 0)
            return;
        fileMode_ = fileStat.st_mode & 07777;
        folderMode_ = folderStat.st_mode & 07777;
        active_ = ::chmod(file_.constData(), 0444) == 0 && ::chmod(folder_.constData(), 0555) == 0;
        if (::syscall(SYS_capget, &header_, saved_) != 0) {
            active_ = false;
            return;
        }
        __user_cap_data_struct lowered[2] = {saved_[0], saved_[1]};
        lowered[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
        lowered_ = ::syscall(SYS_capset, &header_, lowered) == 0;
        active_ = active_ && lowered_;
    }
    ~ReadOnlyModes()
    {
        if (lowered_)
            ::syscall(SYS_capset, &header_, saved_);
        if (folderMode_ != mode_t(-1)) {
            ::chmod(folder_.constData(), folderMode_);
            ::chmod(file_.constData(), fileMode_);
        }
    }
    ReadOnlyModes(const ReadOnlyModes &) = delete;
    ReadOnlyModes &operator=(const ReadOnlyModes &) = delete;
    bool active() const { return active_; }

private:
    QByteArray file_;
    QByteArray folder_;
    mode_t fileMode_ = mode_t(-1);
    mode_t folderMode_ = mode_t(-1);
    __user_cap_header_struct header_{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct saved_[2]{};
    bool lowered_ = false;
    bool active_ = false;
};

enum Command { StartUp, Send, Open, Save, Print, WizardFinish, OrderTimer };

// The folder of the program folder that holds the catalogue in a test that puts it apart.
const QString CatalogueFolder = QStringLiteral("Catalogue");

// The demo project on the customer tab of a program started in order mode, with every value a
// send needs typed in. `catalogueApart`: the catalogue lies in a folder of its own
// (CatalogueFolder), named by the configuration's ConnectionString.
bool prepareSend(bool catalogueApart = false)
{
    TestSupport::resetHome();
    if (!DemoProgram::layOut())
        return false;
    if (catalogueApart) {
        QDir program(ProgramFolder::path());
        const QString moved = CatalogueFolder + QStringLiteral("/catalogue.db");
        if (!program.mkdir(CatalogueFolder) || !program.rename(QStringLiteral("catalogue.db"), moved))
            return false;
        const QString ini = program.filePath(QStringLiteral("sorn.ini"));
        TestSupport::writeFile(ini, TestSupport::readFile(ini) + "\r\nConnectionString = sqlite:" + moved.toUtf8() + "\r\n");
    }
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

// The demo project opened through File > Open in a program started as the user starts it.
bool openDemo()
{
    if (!DemoRun::start())
        return false;
    auto dialogs = std::make_unique<CmnDlg::ScriptedService>();
    dialogs->answerFile(ProgramFolder::file(QStringLiteral("Projects/Demo.xml")));
    CmnDlg::install(std::move(dialogs));
    frmMain::instance().MenuOpen();
    return gProject() != nullptr;
}

QStringList boxTexts()
{
    QStringList texts;
    for (const auto &shown : TestSupport::messages().shown())
        texts << shown.box.text;
    return texts;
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
        if (command == StartUp) {
            // Before the language is loaded: the connection's own box.
            QCOMPARE(shown[0].box.title, QStringLiteral("Error"));
            QVERIFY2(shown[0].box.text.contains(QLatin1String("CDBCon")), qPrintable(shown[0].box.text));
        } else {
            QCOMPARE(shown[0].box.title, Msg::defaultTitle());
            QVERIFY2(shown[0].box.text.startsWith(gLanguage().TranslateControl(QStringLiteral("CATALOGUE_LOCKED"))),
                     qPrintable(shown[0].box.text));
        }
        QVERIFY2(shown[0].box.text.contains(QLatin1String("database is locked")), qPrintable(shown[0].box.text));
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

    // Once the language is loaded, the commands that meet a locked catalogue say so in its words,
    // with the database's own text after them: one box, never the connection's bare message.
    void lockIsToldInTheLanguage_data()
    {
        QTest::addColumn<int>("command");
        QTest::addColumn<bool>("reader"); // another program reads (else it holds the catalogue whole)
        QTest::newRow("File > Open") << int(Open) << false;
        QTest::newRow("File > Save") << int(Save) << false;
        QTest::newRow("File > Print") << int(Print) << false;
        QTest::newRow("wizard Finish") << int(WizardFinish) << false;
        QTest::newRow("order timer") << int(OrderTimer) << false;
        QTest::newRow("Send") << int(Send) << false;
        QTest::newRow("Send, a reader holds it: the archive's write") << int(Send) << true;
    }
    void lockIsToldInTheLanguage()
    {
        QFETCH(int, command);
        QFETCH(bool, reader);
        RecordingWizardHost host;
        std::unique_ptr<frmNew> wizard;
        const QString pdf = ProgramFolder::file(QStringLiteral("offer.pdf"));
        switch (command) {
        case Open:
            QVERIFY(DemoRun::start());
            {
                auto dialogs = std::make_unique<CmnDlg::ScriptedService>();
                dialogs->answerFile(ProgramFolder::file(QStringLiteral("Projects/Demo.xml")));
                CmnDlg::install(std::move(dialogs));
            }
            break;
        case Save: QVERIFY(openDemo()); break;
        case Print: {
            QVERIFY(openDemo());
            auto dialogs = std::make_unique<CmnDlg::ScriptedService>();
            dialogs->answerPrinter(CmnDlg::PrinterChoice{1, pdf});
            CmnDlg::install(std::move(dialogs));
            break;
        }
        case WizardFinish:
            QVERIFY(DemoRun::start());
            wizard = std::make_unique<frmNew>(host);
            wizard->mLayoutType = 1;
            wizard->mDoors().LetNumDoors(2);
            wizard->txtWidth[0]->setText(QStringLiteral("2300"));
            wizard->txtHeight->setText(QStringLiteral("2500"));
            wizard->show();
            wizard->GotoStep(4);
            wizard->SelectEThumb(0);
            wizard->GotoStep(5);
            break;
        case OrderTimer:
        case Send: QVERIFY(prepareSend()); break;
        }
        QFile::remove(ProgramFolder::file(QStringLiteral("error.xml")));
        TestSupport::messages().clear();
        if (command == Send)
            TestSupport::messages().answer(Msg::Yes); // "Do you want to send the order now?"
        if (reader)
            TestSupport::messages().answerInput(QStringLiteral("2468")); // the PIN
        TestSupport::messages().answer(Msg::Ok);

        {
            CatalogueLock lock(reader ? CatalogueLock::Reading : CatalogueLock::Exclusive);
            QVERIFY(lock.held());
            frmMain &w = frmMain::instance();
            switch (command) {
            case Open: w.MenuOpen(); break;
            case Save: w.MenuSave(); break;
            case Print: w.MenuPrint(); break;
            case WizardFinish: wizard->Finish(); break;
            case OrderTimer:
                w.gSendOrderTimerCounter = 15;
                w.timerSendOrder_Timer();
                break;
            case Send: w.cmdSendOrder->click(); break;
            }
        }
        if (wizard)
            wizard->reject();

        QStringList texts = boxTexts();
        if (command == Send)
            texts.removeFirst(); // the question
        if (reader)
            texts.removeFirst(); // the PIN
        const QString words = gLanguage().TranslateControl(QStringLiteral("CATALOGUE_LOCKED"));
        QVERIFY(words != QLatin1String("CATALOGUE_LOCKED"));
        QCOMPARE(texts.size(), 1);
        // The connection's box sets the database's text apart; a writer that names the failure
        // itself puts it in brackets.
        const QString detail = reader ? QStringLiteral(" (database is locked") : QStringLiteral("\r\n\r\ndatabase is locked");
        QVERIFY2(texts[0].startsWith(words + detail), qPrintable(texts[0]));
        QVERIFY2(!texts[0].contains(QLatin1String("Module:")), qPrintable(texts[0]));
        QCOMPARE(TestSupport::messages().shown().back().box.title, Msg::defaultTitle());
        const QStringList logged = DemoProgram::loggedDescriptions();
        QCOMPARE(logged.size(), 1);
        QVERIFY2(logged[0].contains(QLatin1String("database is locked")), qPrintable(logged[0]));
    }

    // A catalogue that has no room to grow, or that cannot be written, stops the archive's write of
    // Send as a lock does: one box in the language's words for the cause, the database's own text
    // in brackets after them, and one record in the error log. A catalogue made read-only while the
    // program runs is told the same, also when SQLite says it cannot open the journal; a journal
    // that cannot be opened in a folder that can be written keeps the database's own words.
    void fullOrReadOnlyCatalogueIsToldInTheLanguage_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("key"); // empty: the database's words alone
        QTest::addColumn<QString>("detail"); // the database's text
        QTest::newRow("no page left for the catalogue") << "pages" << "CATALOGUE_DISK_FULL" << "database or disk is full";
        QTest::newRow("no file may grow (a full disk)") << "file size" << "CATALOGUE_DISK_FULL" << "disk I/O error";
        QTest::newRow("a read-only connection") << "query only" << "CATALOGUE_READ_ONLY"
                                                << "attempt to write a readonly database";
        QTest::newRow("file and folder made read-only while open") << "modes" << "CATALOGUE_READ_ONLY"
                                                                   << "attempt to write a readonly database";
        QTest::newRow("folder's mount made read-only while open: no journal") << "mount" << "CATALOGUE_READ_ONLY"
                                                                              << "unable to open database file";
        QTest::newRow("no journal in a folder that can be written") << "journal link" << ""
                                                                    << "unable to open database file";
    }
    void fullOrReadOnlyCatalogueIsToldInTheLanguage()
    {
        QFETCH(QString, how);
        QFETCH(QString, key);
        QFETCH(QString, detail);
        const bool apart = how == QLatin1String("modes") || how == QLatin1String("mount");
        QVERIFY(prepareSend(apart));
        const QString folder = apart ? ProgramFolder::file(CatalogueFolder) : ProgramFolder::path();
        const QString catalogue = QDir(folder).filePath(QStringLiteral("catalogue.db"));
        QVERIFY(QFileInfo(catalogue).isFile());
        ResultSet files = gCon().GetRecordset(QStringLiteral("pragma database_list"));
        QVERIFY(files.isValid() && !files.atEnd());
        QCOMPARE(QFileInfo(files.value(QStringLiteral("file")).toString()).canonicalFilePath(),
                 QFileInfo(catalogue).canonicalFilePath());
        QFile::remove(ProgramFolder::file(QStringLiteral("error.xml")));
        TestSupport::messages().clear();
        TestSupport::messages().answer(Msg::Yes);                    // "Do you want to send the order now?"
        TestSupport::messages().answerInput(QStringLiteral("2468")); // the PIN
        TestSupport::messages().answer(Msg::Ok);
        const auto pragma = [](const QString &statement) { return gCon().GetRecordset(QStringLiteral("pragma ") + statement); };
        {
            std::optional<TestSupport::FileSizeLimit> full;
            std::optional<ReadOnlyMount> mount;
            std::optional<ReadOnlyModes> modes;
            if (how == QLatin1String("mount")) {
                mount.emplace(folder);
                if (!mount->active())
                    QSKIP("A read-only mount needs the right to mount (root's).");
            } else if (how == QLatin1String("modes")) {
                modes.emplace(catalogue, folder);
                QVERIFY(modes->active());
            } else if (how == QLatin1String("journal link")) {
                // The journal's name taken by a link into a folder that does not exist: SQLite
                // cannot open the journal, and the catalogue and its folder can be written.
                QVERIFY(QFile::link(QStringLiteral("/nonexistent-sorn-folder/journal"), catalogue + QStringLiteral("-journal")));
            } else if (how == QLatin1String("pages")) {
                // The order's rows need pages of their own, and none is left.
                gProject()->c_Other = QString(64 * 1024, u'x');
                ResultSet pages = pragma(QStringLiteral("page_count"));
                QVERIFY(pages.isValid() && !pages.atEnd());
                QVERIFY(pragma(QStringLiteral("max_page_count = %1").arg(pages.value(0).toLongLong())).isValid());
            } else if (how == QLatin1String("query only")) {
                QVERIFY(pragma(QStringLiteral("query_only = 1")).isValid());
            } else {
                full.emplace(0);
                QVERIFY(full->active());
            }
            frmMain::instance().cmdSendOrder->click();
        }
        pragma(QStringLiteral("query_only = 0"));
        pragma(QStringLiteral("max_page_count = 1073741823"));

        QStringList texts = boxTexts();
        QCOMPARE(texts.size(), 3);
        texts = texts.mid(2); // the question and the PIN
        const QString words = key.isEmpty() ? QString() : gLanguage().TranslateControl(key);
        QVERIFY(key.isEmpty() || words != key);
        const QString told = key.isEmpty() ? detail : words + QStringLiteral(" (") + detail;
        QVERIFY2(texts[0].startsWith(told), qPrintable(texts[0]));
        QCOMPARE(TestSupport::messages().shown().back().box.title, Msg::defaultTitle());
        QCOMPARE(gProject()->gProjectId, 0);
        QVERIFY(QDir(ProgramFolder::file(QStringLiteral("Order/Out"))).entryList(QDir::Files).isEmpty());
        if (how == QLatin1String("file size"))
            return; // nor may the error log grow
        const QStringList logged = DemoProgram::loggedDescriptions();
        QCOMPARE(logged.size(), 1);
        QVERIFY2(logged[0].startsWith(told), qPrintable(logged[0]));
    }

    // A lock held over several runs of the order timer is told by the first of them only; a run
    // that finds the catalogue free ends it, and the next lock is told again.
    void timerTellsALockOnceUntilItIsGone()
    {
        QVERIFY(prepareSend());
        frmMain &w = frmMain::instance();
        TestSupport::messages().clear();
        const std::vector<bool> locked{true, true, false, true, true};
        QList<int> boxesAfterRun;
        for (const bool lockedRun : locked) {
            if (lockedRun)
                TestSupport::messages().answer(Msg::Ok);
            std::optional<CatalogueLock> lock;
            if (lockedRun) {
                lock.emplace();
                QVERIFY(lock->held());
            }
            w.gSendOrderTimerCounter = 15;
            w.timerSendOrder_Timer();
            boxesAfterRun << int(TestSupport::messages().shown().size());
        }
        QCOMPARE(boxesAfterRun, (QList<int>{1, 1, 1, 2, 2}));
        for (const auto &shown : TestSupport::messages().shown())
            QVERIFY2(shown.box.text.contains(QLatin1String("database is locked")), qPrintable(shown.box.text));
    }
};

SORN_TEST_MAIN(LockedCatalogueTest)
#include "tst_lockedcatalogue.moc"
