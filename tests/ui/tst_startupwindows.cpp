/*
 * Runs the program's start-up through modMain::Main against a fresh SQLite catalogue that init
 * builds for each test, and checks the windows it opens, what they show, and what they write to
 * the preferences and catalogue. run wraps each start: it records every progress value and can
 * call a hook at 10, so a test can inspect the progress window. answerStartWindow answers the
 * modal start window from a zero-interval timer and records its caption and labels in
 * startWindowSeen_. cleanup ends the run, releases the globals and removes the hosts, so each test
 * starts with no main window, no start window and no installed hooks. Later tests reach the about
 * box and the preferences dialog through startMain.
 */
#include "CDBCon.h"
#include "CLanguage.h"
#include "CatalogueLists.h"
#include "ListPicker.h"
#include "ModuleSaveWindows.h"
#include "OpenProject.h"
#include "PictureBox.h"
#include "ProgramFolder.h"
#include "ProgramStartup.h"
#include "SornError.h"
#include "SqliteScript.h"
#include "TestCatalogue.h"
#include "TestSupport.h"
#include "TextTranslator.h"
#include "WindowPicker.h"
#include "frmAbout.h"
#include "frmMain.h"
#include "frmNew.h"
#include "modExtra.h"
#include "frmSettings.h"
#include "frmRsrc.h"
#include "frmSelectDrawing.h"
#include "frmSelectLink.h"
#include "frmStartup.h"
#include "frmStartupProgress.h"
#include "modLanguage.h"
#include "modMain.h"
#include "modSellers.h"
#include "MainWindowFixture.h"
#include "modSettings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QTabWidget>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>
#include <QtTest/QtTest>

#include <functional>

namespace {

// The SQLite file lives in the test home named by SORN_TEST_HOME, so resetHome in init gives each
// test its own catalogue.
QString databaseFile() { return qEnvironmentVariable("SORN_TEST_HOME") + QStringLiteral("/startup.db"); }

// The fixture catalogue with extra statements, named by the program folder's configuration.
void makeCatalogue(const QByteArray &extraSql = {})
{
    // The extra statements always go through a file, even when empty, so the build always gets the
    // same three scripts: schema, fixture rows, then the test's own changes, which can delete or
    // alter fixture rows.
    const QString extra = qEnvironmentVariable("SORN_TEST_HOME") + QStringLiteral("/extra.sql");
    TestSupport::writeFile(extra, extraSql);
    // SqliteScript::build reports failure as text; an empty string means the database was built.
    const std::string failure = SqliteScript::build(databaseFile().toStdString(),
                                                    {SORN_SOURCE_DIR "/data/catalogue/schema.sql",
                                                     TestSupport::dataFile(QStringLiteral("startup.sql")).toStdString(),
                                                     extra.toStdString()});
    QVERIFY2(failure.empty(), failure.c_str());
    // sorn.ini is what the program reads to find its catalogue; endsWithoutWindows overwrites it
    // afterwards to point at a missing database.
    TestSupport::writeFile(ProgramFolder::file(QStringLiteral("sorn.ini")),
                           "ConnectionString = sqlite:" + databaseFile().toUtf8() + "\r\n");
}

// The path is given with backslashes, as the program names its icon files, and ProgramFolder::file
// maps it into the program folder.
void writeIcon(const QString &backslashPath)
{
    QImage icon(16, 16, QImage::Format_ARGB32);
    icon.fill(Qt::darkGreen);
    const QString path = ProgramFolder::file(backslashPath);
    // The folder may not exist in a fresh home; without mkpath the save would fail and the QVERIFY
    // with it.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QVERIFY(icon.save(path, "ICO"));
}

// The progress window is top-level, so it is found among the application's top-level widgets; a
// hidden one counts as absent, and null means none was shown.
frmStartupProgress *progressWindow()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *window = qobject_cast<frmStartupProgress *>(w); window && window->isVisible())
            return window;
    return nullptr;
}

// Reads with "-" as the default, so a test can tell a key that was never written from one written
// with an empty value.
QString pref(const QString &section, const QString &key) { return modSettings::ReadIniSetting(section, key, QStringLiteral("-")); }

// An object through which the lower layers call up into the program: reaching the installed one
// (error 91 when none is), and whether it is the program's own.
struct Hook
{
    // Used both as the data row's name and to pick the row back out of hookTable.
    const char *name;
    // Fetches the installed object; when none is installed the call raises the error that
    // TestSupport::errorOf turns into ErrNo::ObjectNotSet.
    std::function<void()> reach;
    std::function<bool()> isProgramOwn;
};

// The picker is the program's and sends its calls to the window.
bool drivesWindow(ListPicker &picker, ListPicker &window)
{
    // dynamic_cast gives null for any picker that is not a WindowPicker, so a foreign picker fails
    // here before window() is called.
    const auto *own = dynamic_cast<WindowPicker *>(&picker);
    return own && &own->window() == &window;
}

const std::vector<Hook> &hookTable()
{
    // Built once and kept static because programHooks_data stores only an index and programHooks
    // looks the row up again by that index.
    static const std::vector<Hook> hooks{
        {"translator", [] { TextTranslator::installed(); },
         [] { return dynamic_cast<CLanguage *>(&TextTranslator::installed()) == &gLanguage(); }},
        {"drawing picker", [] { ListPicker::drawing(); },
         [] { return drivesWindow(ListPicker::drawing(), frmSelectDrawing::instance()); }},
        {"link picker", [] { ListPicker::link(); }, [] { return drivesWindow(ListPicker::link(), frmSelectLink::instance()); }},
        {"module-save questions", [] { ModuleSaveQuestions::installed(); },
         [] { return dynamic_cast<ModuleSaveWindows *>(&ModuleSaveQuestions::installed()) != nullptr; }},
    };
    return hooks;
}

} // namespace

// Each test runs a whole start or builds windows after one; the members carry what the start
// reported from callbacks into the checks that follow.
class StartupWindowsTest : public QObject
{
    Q_OBJECT

    ProgramStartup steps_;
    // Every value the progress observer reported during the last run, in order; emptied at the
    // start of each run.
    QList<double> progress_;
    // Called when progress reaches 10, before that value is recorded; null means no hook.
    std::function<void()> atProgress10_;
    QStringList startWindowSeen_; // caption, check box state, label texts

    // Answers the start window, once it is shown modally, with `act`.
    void answerStartWindow(std::function<void(frmStartup &)> act)
    {
        // The start window runs modally inside modMain::Main, so the test cannot act on it after
        // the call; a zero-interval timer fires inside that modal loop and polls until the window
        // is loaded and visible.
        auto *timer = new QTimer(this);
        timer->setInterval(0);
        connect(timer, &QTimer::timeout, this, [this, timer, act] {
            if (!frmStartup::IsLoaded() || !frmStartup::instance().isVisible())
                return;
            // Stops after the first visible sighting so the action runs once; deleteLater frees
            // the timer once the callback returns.
            timer->stop();
            timer->deleteLater();
            frmStartup &window = frmStartup::instance();
            // Recorded before act, because act closes or answers the window and the texts are gone
            // afterwards; index 0 is the caption, 1 the check box state, 2 to 4 the New, Open and
            // Blank labels.
            startWindowSeen_ = {window.windowTitle(), window.chkAutoStartup->isVisible() ? QStringLiteral("check visible")
                                                                                         : QStringLiteral("check hidden"),
                                window.lblNew->text(), window.lblOpen->text(), window.lblBlank->text()};
            act(window);
        });
        timer->start();
    }

    void click(frmStartup &window, const char *button)
    {
        // The button is found by object name, so a renamed button makes the QVERIFY fail instead
        // of clicking nothing.
        QPushButton *b = window.findChild<QPushButton *>(QString::fromLatin1(button));
        QVERIFY(b);
        b->click();
    }

    modMain::Outcome run(const QStringList &arguments = {})
    {
        progress_.clear();
        // The hook runs before the value is appended, so at the moment it runs progress_ does not
        // yet hold 10.
        modMain::SetProgressObserver([this](double value) {
            if (value == 10 && atProgress10_)
                atProgress10_();
            progress_ << value;
        });
        const modMain::Outcome outcome = modMain::Main(arguments);
        // Cleared after each run so a later observer call cannot reach this test object.
        modMain::SetProgressObserver({});
        return outcome;
    }

    // The start as main() runs it with the start window off: language, price-list date and main window.
    frmMain &startMain()
    {
        // With NewStartup at "No" the start window is skipped and the run goes straight to the
        // main window.
        modSettings::WriteIniSetting(QStringLiteral("General"), QStringLiteral("NewStartup"), QStringLiteral("No"));
        // QVERIFY returns void on failure, which a function returning frmMain& cannot do, so it
        // sits in a lambda and the failure is still recorded.
        [&] { QVERIFY(run().runEventLoop); }();
        return frmMain::instance();
    }


    // The leading backslash is kept because ProgramFolder::file takes the program's own backslash
    // paths.
    static QString sellersFile() { return ProgramFolder::file(QStringLiteral("\\sellers.sor")); }
    static QByteArray sellersBytes(const QStringList &names)
    {
        // The file format: the count on the first line, then one quoted name per line, each ending
        // in CRLF; for {"Bo"} that is "1\r\n\"Bo\"\r\n".
        QByteArray bytes = QByteArray::number(names.size()) + "\r\n";
        for (const QString &name : names)
            bytes += '"' + name.toUtf8() + "\"\r\n";
        return bytes;
    }

private slots:
    // Installed once for the whole class; the hosts and globals are reset per test in init and
    // cleanup.
    void initTestCase() { StartupSteps::install(&steps_); }

    void init()
    {
        // Clears the program-wide concept and order mode too, so conceptFromCommandLine's 4 and 1
        // do not reach the next test.
        TestSupport::resetHome();
        TestSupport::messages().clear();
        Msg::setDefaultTitle(QString());
        atProgress10_ = nullptr;
        startWindowSeen_.clear();
        gProductConcept() = 0;
        gOrderMode() = 0;
        makeCatalogue();
        // Both start pictures are 800 x 580; startWindowLoad rewrites start4 at 590 so its height
        // shows which picture concept 4 loaded.
        for (const char *picture : {"img/Icons/start1.jpg", "img/Icons/start4.jpg"})
            MainWindowFixture::writePicture(QString::fromLatin1(picture), QSize(800, 580), "JPG");
        // The hooks must be installed before a run; programHooks removes them first to see that
        // reaching them then fails.
        ProgramStartup::InstallHosts();
    }

    void cleanup()
    {
        // The order matters: the run ends and the globals are released before the hosts are
        // removed, and no progress window may outlive the test.
        ProgramStartup::EndRun();
        modMain::ReleaseGlobals();
        ProgramStartup::RemoveHosts();
        QVERIFY(!modMain::IsStartupProgressShown());
    }

    // Each hook as the program's start installs it, and none after the end of the run.
    void programHooks_data()
    {
        // One row per hookTable entry, named after the hook, so a failure names the hook that went
        // wrong.
        QTest::addColumn<int>("hook");
        for (size_t i = 0; i < hookTable().size(); ++i)
            QTest::newRow(hookTable()[i].name) << int(i);
    }
    void programHooks()
    {
        QFETCH(int, hook);
        const Hook &tested = hookTable()[size_t(hook)];
        // Removes what init installed, so the first reach shows that none is set yet.
        ProgramStartup::RemoveHosts();
        QCOMPARE(TestSupport::errorOf(tested.reach), int(ErrNo::ObjectNotSet));

        // The start as main() runs it, straight into the main window.
        modSettings::WriteIniSetting(QStringLiteral("General"), QStringLiteral("NewStartup"), QStringLiteral("No"));
        // Installed again right before the run, as main() does, so the start can put the program's
        // own objects in place.
        ProgramStartup::InstallHosts();
        QVERIFY(run().runEventLoop);
        QVERIFY(frmMain::instance().isVisible());
        QVERIFY(tested.isProgramOwn());

        // After the run has ended and the hosts are removed, reaching the hook must fail again,
        // which shows nothing keeps the old object alive.
        ProgramStartup::EndRun();
        ProgramStartup::RemoveHosts();
        QCOMPARE(TestSupport::errorOf(tested.reach), int(ErrNo::ObjectNotSet));
    }

    // No preferences: progress, the start window with its check box, the blank choice, the main
    // window maximised with no project; closing it writes its state and ends the run.
    void blankChoiceWithoutPreferences()
    {
        answerStartWindow([this](frmStartup &w) { click(w, "cmdBlank"); });
        const modMain::Outcome outcome = run();
        QVERIFY(outcome.runEventLoop);
        QCOMPARE(outcome.exitStatus, 0);
        // 0 and 10, the catalogue loader's own steps between 10 and 70, then 70, 80, 100.
        QVERIFY(progress_.size() >= 5);
        // With values 0, 10, a, b, 70, 80, 100, the loop checks a and b, each no less than the
        // value before and no more than 70.
        QCOMPARE(progress_.mid(0, 2), (QList<double>{0, 10}));
        QCOMPARE(progress_.mid(progress_.size() - 3), (QList<double>{70, 80, 100}));
        for (qsizetype i = 2; i < progress_.size() - 3; ++i)
            QVERIFY(progress_[i] >= progress_[i - 1] && progress_[i] <= 70);
        QCOMPARE(startWindowSeen_, (QStringList{QStringLiteral("Welcome 1"), QStringLiteral("check visible"),
                                                QStringLiteral("New project"), QStringLiteral("Open project"),
                                                QStringLiteral("Blank")}));
        // The blank choice must also unload the start window, not just hide it.
        QVERIFY(!frmStartup::IsLoaded());

        frmMain &main = frmMain::instance();
        QVERIFY(main.isVisible());
        QVERIFY(main.isMaximized());
        QCOMPARE(main.windowTitle(), QStringLiteral("Planner 1"));
        QCOMPARE(main.lblNoProject->text(), QStringLiteral("No project"));
        QCOMPARE(main.mnuFile->title(), QStringLiteral("&File"));
        QCOMPARE(main.mnuFileExit->text(), QStringLiteral("E&xit"));
        // No window size is stored, so these are the main window's starting Width and Height in
        // the program's own units.
        QCOMPARE(main.Width(), 15240.0f);
        QCOMPARE(main.Height(), 12000.0f);
        QCOMPARE(main.ZoomFactor, 9000.0f);
        QCOMPARE(gDateFormat(), QStringLiteral("YYMMDD"));
        QVERIFY(!gProject());
        QCOMPARE(Msg::defaultTitle(), QStringLiteral("Planner 1"));
        QCOMPARE(int(gHideDoors()), 0);

        // The resource window is loaded but never shown; its named children are what the program
        // draws its pictures from.
        QVERIFY(frmRsrc::IsLoaded());
        frmRsrc &resources = frmRsrc::instance();
        QVERIFY(!resources.isVisible());
        QCOMPARE(resources.windowTitle(), QStringLiteral("Resource Box"));
        QVERIFY(resources.findChild<QLabel *>(QStringLiteral("picTemp(0)")));
        QVERIFY(resources.findChild<QLabel *>(QStringLiteral("picTemp(1)")));
        QVERIFY(resources.findChild<QLabel *>(QStringLiteral("imgPrintLogo")));

        main.mnuFileExit->trigger();
        QVERIFY(!main.isVisible());
        // Exit writes the maximised state but no width, since only the normal state stores its
        // size (see normalStateSizeAndUnload).
        QCOMPARE(pref(QStringLiteral("Window"), QStringLiteral("WindowState")), QStringLiteral("Maximized"));
        QCOMPARE(pref(QStringLiteral("Window"), QStringLiteral("WindowWidth")), QStringLiteral("-"));
        QVERIFY(!frmRsrc::IsLoaded());

        // The end of the run releases the program-wide objects.
        ProgramStartup::EndRun();
        // After EndRun the translator has no texts left, so translating a key gives the key back
        // unchanged.
        QVERIFY(!frmMain::exists());
        QCOMPARE(gLanguage().TranslateControl(QStringLiteral("TITLE1")), QStringLiteral("TITLE1"));
    }

    void startWindowChoices_data()
    {
        // An empty button name means the test closes the window with its close box instead of
        // clicking a button.
        QTest::addColumn<QString>("button"); // empty: the close box
        QTest::addColumn<bool>("mainShown");
        QTest::addColumn<QString>("dateFormat");
        // New (the wizard shown at step 0 and cancelled) and Open (its file dialog cancelled) make
        // no project, so neither reads the date format again.
        QTest::newRow("new") << QStringLiteral("cmdNew") << true << QStringLiteral("YYMMDD");
        QTest::newRow("open") << QStringLiteral("cmdOpen") << true << QStringLiteral("YYMMDD");
        // Closing with the close box ends the program without showing the main window, so the
        // event loop is not run.
        QTest::newRow("close box") << QString() << false << QStringLiteral("YYMMDD");
    }
    void startWindowChoices()
    {
        QFETCH(QString, button);
        QFETCH(bool, mainShown);
        QFETCH(QString, dateFormat);
        QList<int16_t> wizardSteps;
        if (button == QLatin1String("cmdNew"))
            MainWindowFixture::whenShown<frmNew>(this, [&](frmNew &wizard) {
                wizardSteps << wizard.mCurrentStep;
                wizard.close();
            });
        answerStartWindow([&](frmStartup &w) {
            // A date format stored now would be read again only by a New or Open that makes a project.
            modSettings::WriteIniSetting(QStringLiteral("General"), QStringLiteral("DateFormat"), QStringLiteral("MMDDYY"));
            if (button.isEmpty())
                w.close();
            else
                click(w, button.toLatin1().constData());
        });
        const modMain::Outcome outcome = run();
        QCOMPARE(outcome.runEventLoop, mainShown);
        QCOMPARE(outcome.exitStatus, 0);
        QVERIFY(!frmStartup::IsLoaded());
        QCOMPARE(frmMain::instance().isVisible(), mainShown);
        QCOMPARE(gDateFormat(), dateFormat);
        QVERIFY(!gProject());
        // The wizard was shown once, at step 0, only for New; the other choices must not open it.
        QCOMPARE(wizardSteps, button == QLatin1String("cmdNew") ? QList<int16_t>{0} : QList<int16_t>{});
        // Closing the wizard this way leaves the cancelled flag at 0.
        QCOMPARE(gNewProjectCancelled(), int16_t(0));
        // Only the close box unloads the main window; its unload writes the window state and
        // unloads the resource window.
        if (!mainShown) { // unloaded: its unload handling wrote the state
            QCOMPARE(pref(QStringLiteral("Window"), QStringLiteral("WindowState")), QStringLiteral("Maximized"));
            QVERIFY(!frmRsrc::IsLoaded());
        }
    }

    // Enter chooses the blank project, which leaves no project open; Escape does not close.
    void startWindowKeys()
    {
        // The form reads the product concept when it loads; the test sets concept 1 because init
        // leaves it at 0.
        gProductConcept() = 1;
        int dummy = 0;
        // A non-empty project that the blank choice must clear; the deleter does nothing, so
        // resetting it leaves the local int alone.
        gProject() = std::shared_ptr<SornProject>(reinterpret_cast<SornProject *>(&dummy), [](SornProject *) {});
        answerStartWindow([](frmStartup &w) {
            // Escape must leave the window open; only then does Return press the default Blank
            // button.
            QTest::keyClick(&w, Qt::Key_Escape);
            QVERIFY(w.isVisible());
            QTest::keyClick(&w, Qt::Key_Return);
        });
        // DoIt shows the window modally and returns 1 for the blank choice that Return made.
        QCOMPARE(frmStartup::instance().DoIt(), 1);
        QVERIFY(!gProject());
        // The form is unloaded by hand because no run ended around it.
        frmStartup::Unload();
    }

    // The check box writes the start-up preference; it stays disabled as the window is laid out.
    void startWindowCheckBox()
    {
        gProductConcept() = 1;
        frmStartup &w = frmStartup::instance();
        // The box starts ticked, disabled and hidden, with its label hidden and disabled too.
        QVERIFY(w.chkAutoStartup->isChecked());
        QVERIFY(!w.chkAutoStartup->isEnabled());
        QVERIFY(w.chkAutoStartup->isHidden());
        QVERIFY(w.lblAutoStartup->isHidden());
        QVERIFY(!w.lblAutoStartup->isEnabled());
        // A disabled check box ignores clicks, so it is enabled first; the click then clears it,
        // which writes "No".
        w.chkAutoStartup->setEnabled(true);
        w.chkAutoStartup->click();
        QCOMPARE(pref(QStringLiteral("General"), QStringLiteral("NewStartup")), QStringLiteral("No"));
        // The label must be enabled and the window shown, or the mouse click never reaches it;
        // clicking the label ticks the box again and writes "Yes".
        w.lblAutoStartup->setEnabled(true);
        w.show();
        w.lblAutoStartup->show();
        QTest::mouseClick(w.lblAutoStartup, Qt::LeftButton);
        QVERIFY(w.chkAutoStartup->isChecked());
        QCOMPARE(pref(QStringLiteral("General"), QStringLiteral("NewStartup")), QStringLiteral("Yes"));
        QVERIFY(w.cmdBlank->isDefault());
        frmStartup::Unload();
    }

    void newStartupOff_data()
    {
        QTest::addColumn<QString>("value");
        // Both values lead straight to the main window with no start window and no project.
        QTest::newRow("No") << QStringLiteral("No");
        QTest::newRow("lower case yes") << QStringLiteral("yes");
    }
    void newStartupOff()
    {
        QFETCH(QString, value);
        modSettings::WriteIniSetting(QStringLiteral("General"), QStringLiteral("NewStartup"), value);
        const modMain::Outcome outcome = run();
        QVERIFY(outcome.runEventLoop);
        QVERIFY(!frmStartup::IsLoaded());
        QVERIFY(frmMain::instance().isVisible());
        QVERIFY(frmMain::instance().isMaximized());
        QVERIFY(!gProject());
    }

    // "sorn 4 1" on a catalogue without the PRODUCT_CONCEPT row: concept 4 with its titles and icons.
    void conceptFromCommandLine()
    {
        // Without the PRODUCT_CONCEPT row the concept can only come from the command line.
        makeCatalogue("DELETE FROM settings WHERE setting = 'PRODUCT_CONCEPT';");
        // Concept 4 looks for its icon in two places, one for the progress window and one for the
        // main window, so both files are written.
        writeIcon(QStringLiteral("\\img\\Icons\\sorn4.ico"));
        writeIcon(QStringLiteral("\\img\\sorn4.ico"));
        modSettings::WriteIniSetting(QStringLiteral("General"), QStringLiteral("NewStartup"), QStringLiteral("No"));
        bool progressIcon = false;
        QString progressTitle;
        atProgress10_ = [&] {
            // The progress window is shown during the run; processing events here lets it appear
            // before its icon and title are read.
            QCoreApplication::processEvents();
            if (frmStartupProgress *w = progressWindow()) {
                progressIcon = !w->windowIcon().availableSizes().isEmpty();
                progressTitle = w->windowTitle();
            }
        };
        // Two arguments: the first sets the product concept, the second the order mode.
        const modMain::Outcome outcome = run({QStringLiteral("4"), QStringLiteral("1")});
        QVERIFY(outcome.runEventLoop);
        QCOMPARE(int(gProductConcept()), 4);
        QCOMPARE(gOrderMode(), 1);
        QCOMPARE(frmMain::instance().windowTitle(), QStringLiteral("Planner 4"));
        QVERIFY(!frmMain::instance().windowIcon().availableSizes().isEmpty());
        QVERIFY(progressIcon);
        QCOMPARE(progressTitle, QStringLiteral("Loading Model"));
    }

    // The ends before any window: each with its own box and a failure status, no preference written.
    void endsWithoutWindows_data()
    {
        QTest::addColumn<QByteArray>("extraSql");
        // An empty config keeps the sorn.ini that makeCatalogue wrote.
        QTest::addColumn<QByteArray>("config");     // empty: the fixture's
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("boxModule");     // a text the box holds
        // Whether any progress was reported before the failure; a failure before the catalogue
        // opens reports none.
        QTest::addColumn<bool>("progressShown");
        // The database cannot be opened, so the box comes from the connection class and no
        // progress is reported.
        QTest::newRow("database unreachable") << QByteArray() << QByteArray("ConnectionString = sqlite:/nonexistent/x.db\r\n")
                                              << QStringList{} << QStringLiteral("CDBCon") << false;
        // A single argument is rejected; "sorn 4 1" in conceptFromCommandLine shows that two are
        // accepted.
        QTest::newRow("wrong arguments") << QByteArray() << QByteArray() << QStringList{QStringLiteral("4")}
                                         << QStringLiteral("Wrong number of arguments!") << false;
        // The added control name differs from the fixture's only in letter case, which the
        // language loader refuses.
        QTest::newRow("control names differ in case")
            << QByteArray("INSERT INTO controls VALUES (90, 'title1'); INSERT INTO control_texts VALUES (90, 1, 'x');")
            << QByteArray() << QStringList{} << QStringLiteral("CLanguage::Create") << true;
        QTest::newRow("no languages row") << QByteArray("DELETE FROM languages;") << QByteArray() << QStringList{}
                                          << QStringLiteral("CLanguage::Create") << true;
        QTest::newRow("NULL article number") << QByteArray("INSERT INTO article_translations VALUES (1, 5, NULL);")
                                             << QByteArray() << QStringList{} << QStringLiteral("CLanguage::Create") << true;
        QTest::newRow("no settings row") << QByteArray("DELETE FROM settings WHERE setting = 'REGION';") << QByteArray()
                                         << QStringList{} << QStringLiteral("modMain::Main") << true;
        QTest::newRow("no regions row") << QByteArray("DELETE FROM regions;") << QByteArray() << QStringList{}
                                        << QStringLiteral("modMain::Main") << true;
        QTest::newRow("value not a number") << QByteArray("UPDATE settings SET value = 'one' WHERE setting = 'LANGUAGE';")
                                            << QByteArray() << QStringList{} << QStringLiteral("modMain::Main") << true;
    }
    void endsWithoutWindows()
    {
        QFETCH(QByteArray, extraSql);
        QFETCH(QByteArray, config);
        QFETCH(QStringList, arguments);
        QFETCH(QString, boxModule);
        QFETCH(bool, progressShown);
        // The broken catalogue is built before the run; a config row then replaces the ini that
        // points at it.
        makeCatalogue(extraSql);
        if (!config.isEmpty())
            TestSupport::writeFile(ProgramFolder::file(QStringLiteral("sorn.ini")), config);
        // One OK is queued for the single box each row expects.
        TestSupport::messages().answer(Msg::Ok);
        const modMain::Outcome outcome = run(arguments);
        QVERIFY(!outcome.runEventLoop);
        QCOMPARE(outcome.exitStatus, 1);
        const auto &shown = TestSupport::messages().shown();
        QCOMPARE(shown.size(), size_t(1));
        QVERIFY2(shown[0].box.text.contains(boxModule), qPrintable(shown[0].box.text));
        // The progress window must be gone too, whether it was shown or not.
        QCOMPARE(progress_.isEmpty(), !progressShown);
        QVERIFY(!modMain::IsStartupProgressShown());
        QVERIFY(!frmMain::exists());
        QVERIFY(!frmStartup::IsLoaded());
        // A failed start writes no preferences, so the preferences file is never created.
        QVERIFY(!QFile::exists(TestSupport::prefsFile()));
    }

    // In its normal state the main window is kept at least 15400 x 11500 twips, and closing it
    // writes "Normal" with its outer size.
    void normalStateSizeAndUnload()
    {
        modSettings::WriteIniSetting(QStringLiteral("General"), QStringLiteral("NewStartup"), QStringLiteral("No"));
        QVERIFY(run().runEventLoop);
        frmMain &main = frmMain::instance();
        main.showNormal();
        main.resize(500, 400);
        // The requested 500 x 400 is raised to the least size: 15400 / 15 rounds up to 1027 and
        // 11500 / 15 to 767.
        QCOMPARE(main.size(), QSize(1027, 767));
        main.resize(1100, 800);
        // Width is the outer frame width in pixels times 15; at a 1100 pixel request that is at
        // least 16500.
        QCOMPARE(main.Width(), float(main.frameGeometry().width() * 15));
        QVERIFY(main.Width() >= 16500.0f);
        // setWidth takes the outer size, so reading Width back gives the same figure.
        main.setWidth(17010); // the outer size, as read
        QCOMPARE(main.Width(), 17010.0f);
        main.close();
        QCOMPARE(pref(QStringLiteral("Window"), QStringLiteral("WindowState")), QStringLiteral("Normal"));
        // The normal state stores the outer frame size in the same units, 15 per pixel.
        QCOMPARE(pref(QStringLiteral("Window"), QStringLiteral("WindowWidth")), QString::number(main.frameGeometry().width() * 15));
        QCOMPARE(pref(QStringLiteral("Window"), QStringLiteral("WindowHeight")), QString::number(main.frameGeometry().height() * 15));
    }

    // The demo catalogue: the whole start-up on it, every text of these windows translated.
    void demoCatalogueStarts()
    {
        const QString demo = TestSupport::demoCatalogue();
        QVERIFY(!demo.isEmpty());
        // The demo catalogue replaces the fixture, so every text comes from its real translations.
        TestSupport::writeFile(ProgramFolder::file(QStringLiteral("sorn.ini")), "ConnectionString = sqlite:" + demo.toUtf8() + "\r\n");
        answerStartWindow([this](frmStartup &w) { click(w, "cmdBlank"); });
        QVERIFY(run().runEventLoop);
        const QStringList keys{QStringLiteral("TITLE_STARTUP1"), QStringLiteral("ST_PROJ_NEW"), QStringLiteral("ST_PROJ_OPEN"),
                               QStringLiteral("ST_PROJ_BLANK")};
        QCOMPARE(startWindowSeen_.size(), 5);
        // Key i maps to the recorded text at 0 for the title and at i + 1 otherwise, which skips
        // the check box entry: ST_PROJ_NEW, at i = 1, is checked against index 2, the New label.
        for (int i = 0; i < keys.size(); ++i)
            QVERIFY2(!startWindowSeen_[i == 0 ? 0 : i + 1].isEmpty() && startWindowSeen_[i == 0 ? 0 : i + 1] != keys[i],
                     qPrintable(keys[i]));
        frmMain &main = frmMain::instance();
        const QList<QPair<QString, QString>> shown{
            {main.windowTitle(), QStringLiteral("TITLE1")},          {main.lblNoProject->text(), QStringLiteral("MAIN_NO_PROJECT")},
            {main.mnuFile->title(), QStringLiteral("MNU_FILE")},     {main.mnuFileNew->text(), QStringLiteral("MNU_FILE_NEW")},
            {main.mnuFileOpen->text(), QStringLiteral("MNU_FILE_OPEN")}, {main.mnuFileExit->text(), QStringLiteral("MNU_FILE_EXIT")},
            {Msg::defaultTitle(), QStringLiteral("TITLE1")}};
        // A text still equal to its key was not translated.
        for (const auto &[text, key] : shown)
            QVERIFY2(!text.isEmpty() && text != key, qPrintable(key));
        QCOMPARE(int(gHideDoors()), 0);
        // The catalogue's article list was loaded, so its last index is above zero.
        QVERIFY(gDBArticles().GetLastIndex() > 0);
    }

    // The labels and picture the start window's load sets: the price-list date counts from the
    // first minute after 1 January 2000; concept 4 takes its own picture and texts.
    void startWindowLoad_data()
    {
        QTest::addColumn<int>("productConcept");
        QTest::addColumn<QDateTime>("priceList");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("version");
        QTest::addColumn<QString>("priceListLabel");
        QTest::addColumn<int>("pictureHeight");
        const QDate first(2000, 1, 1);
        // Exactly midnight on 1 January 2000 gives no price-list label; a minute later gives the
        // date.
        QTest::newRow("1 Jan 2000 00:00") << 1 << QDateTime(first, QTime(0, 0)) << "Welcome 1" << "Edition 1" << "" << 580;
        QTest::newRow("one minute later") << 1 << QDateTime(first, QTime(0, 1)) << "Welcome 1" << "Edition 1"
                                          << "Prices: 01.01.2000" << 580;
        QTest::newRow("2 Jan 2000") << 1 << QDateTime(first.addDays(1), QTime(0, 0)) << "Welcome 1" << "Edition 1"
                                    << "Prices: 02.01.2000" << 580;
        // Concept 4 reads the start4 picture, which this test rewrites at 590 high, so the height
        // tells it from concept 1's 580.
        QTest::newRow("concept 4") << 4 << QDateTime(QDate(2024, 3, 1), QTime(0, 0)) << "Welcome 4" << "Edition 4"
                                   << "Prices: 01.03.2024" << 590;
    }
    void startWindowLoad()
    {
        QFETCH(int, productConcept);
        QFETCH(QDateTime, priceList);
        QFETCH(QString, title);
        QFETCH(QString, version);
        QFETCH(QString, priceListLabel);
        QFETCH(int, pictureHeight);
        MainWindowFixture::writePicture(QStringLiteral("img/Icons/start4.jpg"), QSize(800, 590), "JPG");
        // The run comes first; the concept and the price-list date set after it are what the start
        // window's load reads when instance() loads the form.
        startMain();
        gProductConcept() = int16_t(productConcept);
        gPriceListDate() = priceList;
        frmStartup &w = frmStartup::instance();
        QCOMPARE(w.windowTitle(), title);
        QCOMPARE(w.lblStartupVersion->text(), version);
        QCOMPARE(w.lblPriceListVersion->text(), priceListLabel);
        QCOMPARE(w.picture().height(), pictureHeight);
        // With its picture present the window does not end at once, and no box is shown.
        QVERIFY(!w.EndsAtOnce());
        QVERIFY(TestSupport::messages().shown().empty());
        frmStartup::Unload();
    }

    // The buttons' embedded pictures: their RGB(0,128,128) shows as transparent, the rest opaque.
    void startButtonPictures()
    {
        gProductConcept() = 1;
        frmStartup &w = frmStartup::instance();
        for (const char *name : {"start_new.png", "start_open.png", "start_blank.png"}) {
            const QImage raw(QStringLiteral(":/start/") + QString::fromLatin1(name));
            QVERIFY2(!raw.isNull(), name);
            // The character at index 6 tells the files apart: "start_new.png" has 'n',
            // "start_open.png" 'o', "start_blank.png" 'b'.
            QPushButton *button = name[6] == 'n' ? w.cmdNew : name[6] == 'o' ? w.cmdOpen : w.cmdBlank;
            // The icon is drawn at the source picture's size, so each pixel of the two images
            // matches.
            const QImage shown = button->icon().pixmap(raw.size()).toImage();
            int masked = 0;
            int opaque = 0;
            for (int y = 0; y < raw.height(); ++y)
                for (int x = 0; x < raw.width(); ++x) {
                    // Every pixel of that exact colour must come out fully transparent, and every
                    // other pixel fully opaque.
                    const bool mask = raw.pixelColor(x, y) == QColor(0, 128, 128);
                    QCOMPARE(shown.pixelColor(x, y).alpha(), mask ? 0 : 255);
                    (mask ? masked : opaque) += 1;
                }
            // Both counts above zero show that each picture has some of the masked colour and some
            // of the rest, so the check above is not vacuous.
            QVERIFY(masked > 0 && opaque > 0);
        }
        frmStartup::Unload();
    }

    // Without its picture the start window tells the user and the program ends at once: status 1,
    // no main window shown, nothing written to the preferences.
    void startWindowWithoutPicture()
    {
        // Only start1.jpg is removed; concept 1, left by init, needs it.
        QVERIFY(QFile::remove(ProgramFolder::file(QStringLiteral("\\img\\Icons\\start1.jpg"))));
        TestSupport::messages().answer(Msg::Ok);
        const modMain::Outcome outcome = run();
        QVERIFY(!outcome.runEventLoop);
        QCOMPARE(outcome.exitStatus, 1);
        const auto &shown = TestSupport::messages().shown();
        QCOMPARE(shown.size(), size_t(1));
        QCOMPARE(shown[0].box.text, QStringLiteral("Cannot load"));
        QCOMPARE(shown[0].box.title, QStringLiteral("Planner 1"));
        QCOMPARE(shown[0].box.buttons(), int(Msg::OkOnly));
        // The main window may exist without being shown; being shown is what fails the test.
        QVERIFY(!frmMain::exists() || !frmMain::instance().isVisible());
        QVERIFY(!frmStartup::IsLoaded());
        QVERIFY(!QFile::exists(TestSupport::prefsFile()));
    }

    // The about box: version line with or without the price-list date, the build line, the logo.
    void aboutTexts_data()
    {
        QTest::addColumn<QDateTime>("priceList");
        QTest::addColumn<QString>("version");
        QTest::newRow("1 Jan 2000") << QDateTime(QDate(2000, 1, 1), QTime(0, 0)) << "Version one";
        // As in the start window, a date from a minute after midnight on 1 January 2000 adds the
        // prices to the version line.
        QTest::newRow("later") << QDateTime(QDate(2000, 1, 1), QTime(0, 1)) << "Version one (Prices: 01.01.2000)";
    }
    void aboutTexts()
    {
        QFETCH(QDateTime, priceList);
        QFETCH(QString, version);
        frmMain &main = startMain();
        gPriceListDate() = priceList;
        frmAbout w(&main);
        QCOMPARE(w.lblVersion->text(), version);
        // The build text is split on CRLF into three lines; only the first is checked word for
        // word.
        const QStringList lines = w.lblAbout2->text().split(QStringLiteral("\r\n"));
        QCOMPARE(lines.size(), 3);
        QCOMPARE(lines[0], QStringLiteral("Planner 1 1.0 (build 1) "));
        QVERIFY(w.cmdClose->isDefault());
        // No icon file in the folder: logged, and the texts are set all the same.
        QVERIFY(MainWindowFixture::loggedProcedures().contains(QStringLiteral("frmAbout/Form_Load")));
    }

    // Concept 4 draws its own logo into the box; other concepts keep the design logo.
    void aboutLogo()
    {
        frmMain &main = startMain();
        // Written after the start, so only an about box built afterwards can read the logo.
        MainWindowFixture::writePicture(QStringLiteral("img/logo4.jpg"), QSize(60, 30), "JPG");
        // A new about box for each concept; the centre pixel of its logo surface shows which logo
        // was drawn.
        const auto centre = [&](int productConcept) {
            gProductConcept() = int16_t(productConcept);
            frmAbout w(&main);
            const QImage logo = w.picLogo->surface().image();
            return logo.pixelColor(logo.width() / 2, logo.height() / 2);
        };
        const QColor concept1 = centre(1);
        const QColor concept4 = centre(4);
        QVERIFY2(concept4.red() > 150 && concept4.green() < 100, qPrintable(concept4.name()));
        QVERIFY(concept1 != concept4);
    }

    // The diagnostics without a project: nothing shown, the click logged.
    void aboutDiagnosticsWithoutProject()
    {
        frmMain &main = startMain();
        // The project is reset so the logo click finds none and must show no box.
        gProject().reset();
        frmAbout w(&main);
        w.picLogo_Click();
        QVERIFY(TestSupport::messages().shown().empty());
        QVERIFY(MainWindowFixture::loggedProcedures().contains(QStringLiteral("frmAbout/picLogo_Click")));
    }

    // The sellers tab: each action rewrites the whole file as the list then stands.
    void sellers_data()
    {
        // A null array means no file is written, which differs from an empty but present one.
        QTest::addColumn<QByteArray>("initial"); // null: no file
        QTest::addColumn<QStringList>("actions"); // add:<name>, select:<name>, edit:<text>, modify, delete
        QTest::addColumn<QByteArray>("expected");
        QTest::addColumn<QStringList>("listed");
        // With no file, opening the dialog writes one with the count 0.
        QTest::newRow("missing file") << QByteArray() << QStringList{} << sellersBytes({}) << QStringList{};
        QTest::newRow("add with an empty box") << sellersBytes({"Bo"}) << QStringList{"add:"} << sellersBytes({"Bo"})
                                               << QStringList{"Bo"};
        // The list shows the names sorted without regard to case, while the file keeps the earlier
        // names sorted and the new one last.
        QTest::newRow("add, list sorted without case") << sellersBytes({"cy", "Al", "bo"}) << QStringList{"add:Bo"}
                                                       << sellersBytes({"Al", "bo", "cy", "Bo"})
                                                       << QStringList{"Al", "bo", "Bo", "cy"};
        // A name already listed is added again and not merged.
        QTest::newRow("add a listed name") << sellersBytes({"Bo"}) << QStringList{"add:Bo"} << sellersBytes({"Bo", "Bo"})
                                           << QStringList{"Bo", "Bo"};
        // Delete removes the first entry matching the edited text, Al, not the selected Bo.
        QTest::newRow("delete the edited text") << sellersBytes({"Al", "Bo", "Bo"})
                                                << QStringList{"select:Bo", "edit:Al", "delete"} << sellersBytes({"Bo", "Bo"})
                                                << QStringList{"Bo", "Bo"};
        QTest::newRow("delete a text not listed") << sellersBytes({"Al", "Bo"}) << QStringList{"select:Al", "edit:Zed", "delete"}
                                                  << sellersBytes({"Al", "Bo"}) << QStringList{"Al", "Bo"};
        // Both Bo entries are replaced by one Cy, so the count drops from three names to two.
        QTest::newRow("modify a name listed twice") << sellersBytes({"Bo", "Al", "Bo"})
                                                    << QStringList{"select:Bo", "edit:Cy", "modify"} << sellersBytes({"Al", "Cy"})
                                                    << QStringList{"Al", "Cy"};
        // The count line says 3 but only one name follows; deleting it writes the count 0.
        QTest::newRow("a count beyond the names") << QByteArray("3\r\n\"Al\"\r\n") << QStringList{"select:Al", "delete"}
                                                  << sellersBytes({}) << QStringList{};
    }
    void sellers()
    {
        QFETCH(QByteArray, initial);
        QFETCH(QStringList, actions);
        QFETCH(QByteArray, expected);
        QFETCH(QStringList, listed);
        frmMain &main = startMain();
        if (!initial.isNull())
            TestSupport::writeFile(sellersFile(), initial);
        frmSettings w(&main);
        for (const QString &action : actions) {
            // The text after the first colon; "add:" gives an empty name, which adds nothing.
            const QString argument = action.section(u':', 1);
            if (action.startsWith(QStringLiteral("add:"))) {
                w.txtAddName->setText(argument);
                w.cmdAddSeller->click();
                // A successful add clears the box for the next name.
                QVERIFY(w.txtAddName->text().isEmpty());
            } else if (action.startsWith(QStringLiteral("select:"))) {
                const auto items = w.lstSellers->findItems(argument, Qt::MatchExactly);
                QVERIFY(!items.isEmpty());
                QTest::mouseClick(w.lstSellers->viewport(), Qt::LeftButton, {},
                                  w.lstSellers->visualItemRect(items.first()).center());
                // A click on a name copies it into the edit box and enables Delete.
                QCOMPARE(w.txtModName->text(), argument);
                QVERIFY(w.cmdDelName->isEnabled());
            } else if (action.startsWith(QStringLiteral("edit:"))) {
                w.txtModName->setText(argument);
            } else {
                (action == QStringLiteral("modify") ? w.cmdModName : w.cmdDelName)->click();
                // After Modify or Delete, both the Modify button and the edit box are disabled
                // until another name is selected.
                QVERIFY(!w.cmdModName->isEnabled() && !w.txtModName->isEnabled());
            }
        }
        QCOMPARE(TestSupport::readFile(sellersFile()), expected);
        QStringList shown;
        for (int i = 0; i < w.lstSellers->count(); ++i)
            shown << w.lstSellers->item(i)->text();
        QCOMPARE(shown, listed);
    }

    // View > Preferences without a sellers file: the file is made with the count 0, the list is
    // empty.
    void preferencesWithoutSellersFile()
    {
        frmMain &main = startMain();
        // The sellers file is removed after the start, so the dialog has to make it itself.
        QFile::remove(sellersFile());
        int listed = -1;
        MainWindowFixture::whenShown<frmSettings>(this, [&listed](frmSettings &w) {
            listed = w.lstSellers->count();
            // Cancel closes the dialog; the file was already written when the dialog opened.
            w.cmdCancel->click();
        });
        main.mnuViewPreferences->trigger();
        QCOMPARE(listed, 0);
        QCOMPARE(TestSupport::readFile(sellersFile()), sellersBytes({}));
    }

    // Cancel keeps a seller added but refills the salesman box only through OK; either way the
    // main window reloads its switches, and a switch turned off stays on there.
    void preferencesCancelAndOk()
    {
        frmMain &main = startMain();
        // Opt_ForceY starts on, and both dialog runs below must leave it on.
        QVERIFY(main.Opt_ForceY);
        MainWindowFixture::whenShown<frmSettings>(this, [](frmSettings &w) {
            w.chkForceY->setChecked(false);
            w.txtAddName->setText(QStringLiteral("Dan"));
            w.cmdAddSeller->click();
            // Escape cancels the dialog, but the added seller was written to the file at once.
            QTest::keyClick(&w, Qt::Key_Escape);
        });
        main.mnuViewPreferences->trigger();
        QCOMPARE(TestSupport::readFile(sellersFile()), sellersBytes({"Dan"}));
        // Cancel leaves the main window's salesman box without Dan, and ForceY unwritten.
        QCOMPARE(main.cmbSalesMan->findText(QStringLiteral("Dan")), -1);
        QCOMPARE(pref(QStringLiteral("General"), QStringLiteral("ForceY")), QStringLiteral("-"));

        MainWindowFixture::whenShown<frmSettings>(this, [](frmSettings &w) {
            w.chkForceY->setChecked(false);
            w.cmdOK->click();
        });
        main.mnuViewPreferences->trigger();
        // OK refills the salesman box with Dan at index 0 but keeps the current text "Seller".
        QCOMPARE(main.cmbSalesMan->findText(QStringLiteral("Dan")), 0);
        QCOMPARE(main.cmbSalesMan->currentText(), QStringLiteral("Seller"));
        QCOMPARE(pref(QStringLiteral("General"), QStringLiteral("ForceY")), QStringLiteral("No"));
        // ForceY is stored as "No", yet the main window's switch stays on after reloading.
        QVERIFY(main.Opt_ForceY);
    }

    // OK right after opening stores what was there (no icon file in the folder); the date format
    // is matched exactly, so another letter case means the first option.
    void preferencesRoundTrip_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("option");
        QTest::addColumn<QString>("written");
        QTest::newRow("DDMMYY") << "DDMMYY" << 1 << "DDMMYY";
        QTest::newRow("MMDDYY") << "MMDDYY" << 2 << "MMDDYY";
        // The stored value is matched exactly, so "ddmmyy" selects option 0, and OK writes that
        // option's YYMMDD.
        QTest::newRow("ddmmyy") << "ddmmyy" << 0 << "YYMMDD";
    }
    void preferencesRoundTrip()
    {
        QFETCH(QString, stored);
        QFETCH(int, option);
        QFETCH(QString, written);
        frmMain &main = startMain();
        // Only the value "yes" in lower case is not read as on, so its box starts clear and OK
        // writes "No"; the other switches come back as written.
        const QList<QPair<QString, QString>> switches{{QStringLiteral("NewStartup"), QStringLiteral("No")},
                                                      {QStringLiteral("ForceY"), QStringLiteral("Yes")},
                                                      {QStringLiteral("AutoIncrementX"), QStringLiteral("yes")},
                                                      {QStringLiteral("YDown"), QStringLiteral("Yes")}};
        for (const auto &[key, value] : switches)
            modSettings::WriteIniSetting(QStringLiteral("General"), key, value);
        modSettings::WriteIniSetting(QStringLiteral("General"), QStringLiteral("DateFormat"), stored);
        // Seven CRLF lines of reseller details, which OK must leave byte for byte unchanged.
        const QByteArray reseller("C-17\r\nSmith & Co\r\nHigh Street 1\r\n12345\r\nTown\r\n555-1\r\n555-2\r\n");
        TestSupport::writeFile(ProgramFolder::file(QStringLiteral("\\reseller.nfo")), reseller);
        frmSettings w(&main);
        QCOMPARE(w.sstSettings->tabText(0), QStringLiteral("General"));
        QCOMPARE(w.fraView->title(), QStringLiteral(" View "));
        QCOMPARE(w.lblCurrentLang->text(), QStringLiteral("Now: English"));
        QCOMPARE(w.lstLangs->count(), 2);
        // Each language row carries its id as item data; the second row is id 2.
        QCOMPARE(w.lstLangs->item(1)->data(Qt::UserRole).toInt(), 2);
        QVERIFY(w.optDateFormat[option]->isChecked());
        QVERIFY(!w.chkAutoIncrementX->isChecked());
        w.cmdOK->click();
        for (const auto &[key, value] : switches)
            QCOMPARE(pref(QStringLiteral("General"), key), value == QStringLiteral("yes") ? QStringLiteral("No") : value);
        QCOMPARE(pref(QStringLiteral("General"), QStringLiteral("DateFormat")), written);
        // OK also updates the program's date format, not just the preferences file.
        QCOMPARE(gDateFormat(), written);
        QCOMPARE(TestSupport::readFile(ProgramFolder::file(QStringLiteral("\\reseller.nfo"))), reseller);
    }

    // Choosing a language: none selected warns and changes nothing; a choice is stored as the
    // decimal id and announced; a rejected update shows only the connection's box.
    void chooseLanguage_data()
    {
        QTest::addColumn<QByteArray>("extraSql");
        QTest::addColumn<int>("row"); // -1: none selected
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("lastBox");
        QTest::addColumn<int>("style");
        // With no row selected the button warns and the stored language stays "1".
        QTest::newRow("none selected") << QByteArray() << -1 << "1" << "Choose a language" << int(Msg::Exclamation);
        QTest::newRow("Deutsch") << QByteArray() << 1 << "2" << "Deutsch from the next start" << int(Msg::Information);
        // The trigger aborts every update of settings with the message "read only", so the stored
        // language stays 1 and only the connection's box shows.
        QTest::newRow("settings read-only")
            << QByteArray("CREATE TRIGGER frozen BEFORE UPDATE ON settings BEGIN SELECT RAISE(ABORT, 'read only'); END;")
            << 1 << "1" << "" << 0;
    }
    void chooseLanguage()
    {
        QFETCH(QByteArray, extraSql);
        QFETCH(int, row);
        QFETCH(QString, stored);
        QFETCH(QString, lastBox);
        QFETCH(int, style);
        // Built before startMain so the trigger is in place when the dialog writes.
        makeCatalogue(extraSql);
        frmMain &main = startMain();
        frmSettings w(&main);
        if (row >= 0)
            w.lstLangs->setCurrentRow(row);
        TestSupport::messages().answer(Msg::Ok);
        w.cmdChooseLang->click();
        const auto &shown = TestSupport::messages().shown();
        QCOMPARE(shown.size(), size_t(1));
        if (lastBox.isEmpty()) {
            QVERIFY2(shown[0].box.text.contains(QStringLiteral("read only")), qPrintable(shown[0].box.text));
        } else {
            QCOMPARE(shown[0].box.text, lastBox);
            // The mask keeps only the box's style bits that the Msg constants in the data rows are
            // compared with.
            QCOMPARE(shown[0].box.style & 0x70, style);
        }
        ResultSet setting = gCon().GetRecordset(QStringLiteral("SELECT value FROM settings WHERE setting = 'LANGUAGE'"));
        // The stored value is the language's id as decimal text.
        QCOMPARE(setting.value(0).toString(), stored);
        // In every row the running language stays id 1; a choice takes effect only from the next
        // start.
        QCOMPARE(gLanguage().LangId(), 1);
    }

    // Stored placement: the size is taken as set (floors applied), the window still shows maximised.
    void storedPlacement()
    {
        modSettings::WriteIniSetting(QStringLiteral("General"), QStringLiteral("NewStartup"), QStringLiteral("No"));
        modSettings::WriteIniSetting(QStringLiteral("Window"), QStringLiteral("WindowWidth"), QStringLiteral("9000"));
        modSettings::WriteIniSetting(QStringLiteral("Window"), QStringLiteral("WindowHeight"), QStringLiteral("13500"));
        modSettings::WriteIniSetting(QStringLiteral("Window"), QStringLiteral("WindowState"), QStringLiteral("Normal"));
        QVERIFY(run().runEventLoop);
        frmMain &main = frmMain::instance();
        // A stored "Normal" state still shows maximised.
        QVERIFY(main.isMaximized());
        // While maximised, the stored width of 9000 reads back as the floor of 12000, and the
        // stored height of 13500 as stored.
        QCOMPARE(main.Width(), 12000.0f);
        QCOMPARE(main.Height(), 13500.0f);
        // Restored: the stored size, raised by the resize handling to its least normal size.
        main.showNormal();
        QCOMPARE(main.Height(), 13500.0f);
        // Restored, the width is raised to the least normal width: 1027 pixels at 15 each is
        // 15405, inside the checked range.
        QVERIFY(main.Width() >= 15400.0f && main.Width() < 15500.0f);
    }
};

SORN_TEST_MAIN(StartupWindowsTest)
#include "tst_startupwindows.moc"
