#include "CDBCon.h"
#include "CLanguage.h"
#include "CatalogueLists.h"
#include "ListPicker.h"
#include "ModuleSaveWindows.h"
#include "OpenProject.h"
#include "ProgramFolder.h"
#include "ProgramStartup.h"
#include "SornError.h"
#include "SqliteScript.h"
#include "TestCatalogue.h"
#include "TestSupport.h"
#include "TextTranslator.h"
#include "WindowPicker.h"
#include "frmMain.h"
#include "frmRsrc.h"
#include "frmSelectDrawing.h"
#include "frmSelectLink.h"
#include "frmStartup.h"
#include "frmStartupProgress.h"
#include "modLanguage.h"
#include "modMain.h"
#include "modSettings.h"

#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>
#include <QtTest/QtTest>

#include <functional>

namespace {

QString databaseFile() { return qEnvironmentVariable("SORN_TEST_HOME") + QStringLiteral("/startup.db"); }

// The fixture catalogue with extra statements, named by the program folder's configuration.
void makeCatalogue(const QByteArray &extraSql = {})
{
    const QString extra = qEnvironmentVariable("SORN_TEST_HOME") + QStringLiteral("/extra.sql");
    TestSupport::writeFile(extra, extraSql);
    const std::string failure = SqliteScript::build(databaseFile().toStdString(),
                                                    {SORN_SOURCE_DIR "/data/catalogue/schema.sql",
                                                     TestSupport::dataFile(QStringLiteral("startup.sql")).toStdString(),
                                                     extra.toStdString()});
    QVERIFY2(failure.empty(), failure.c_str());
    TestSupport::writeFile(ProgramFolder::file(QStringLiteral("sorn.ini")),
                           "ConnectionString = sqlite:" + databaseFile().toUtf8() + "\r\n");
}

void writeIcon(const QString &backslashPath)
{
    QImage icon(16, 16, QImage::Format_ARGB32);
    icon.fill(Qt::darkGreen);
    const QString path = ProgramFolder::file(backslashPath);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QVERIFY(icon.save(path, "ICO"));
}

frmStartupProgress *progressWindow()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *window = qobject_cast<frmStartupProgress *>(w); window && window->isVisible())
            return window;
    return nullptr;
}

QString pref(const QString &section, const QString &key) { return modSettings::ReadIniSetting(section, key, QStringLiteral("-")); }

// An object through which the lower layers call up into the program: reaching the installed one
// (error 91 when none is), and whether it is the program's own.
struct Hook
{
    const char *name;
    std::function<void()> reach;
    std::function<bool()> isProgramOwn;
};

// The picker is the program's and sends its calls to the window.
bool drivesWindow(ListPicker &picker, ListPicker &window)
{
    const auto *own = dynamic_cast<WindowPicker *>(&picker);
    return own && &own->window() == &window;
}

const std::vector<Hook> &hookTable()
{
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

class StartupWindowsTest : public QObject
{
    Q_OBJECT

    ProgramStartup steps_;
    QList<double> progress_;
    std::function<void()> atProgress10_;
    QStringList startWindowSeen_; // caption, check box state, label texts

    // Answers the start window, once it is shown modally, with `act`.
    void answerStartWindow(std::function<void(frmStartup &)> act)
    {
        auto *timer = new QTimer(this);
        timer->setInterval(0);
        connect(timer, &QTimer::timeout, this, [this, timer, act] {
            if (!frmStartup::IsLoaded() || !frmStartup::instance().isVisible())
                return;
            timer->stop();
            timer->deleteLater();
            frmStartup &window = frmStartup::instance();
            startWindowSeen_ = {window.windowTitle(), window.chkAutoStartup->isVisible() ? QStringLiteral("check visible")
                                                                                         : QStringLiteral("check hidden"),
                                window.lblNew->text(), window.lblOpen->text(), window.lblBlank->text()};
            act(window);
        });
        timer->start();
    }

    void click(frmStartup &window, const char *button)
    {
        QPushButton *b = window.findChild<QPushButton *>(QString::fromLatin1(button));
        QVERIFY(b);
        b->click();
    }

    modMain::Outcome run(const QStringList &arguments = {})
    {
        progress_.clear();
        modMain::SetProgressObserver([this](double value) {
            if (value == 10 && atProgress10_)
                atProgress10_();
            progress_ << value;
        });
        const modMain::Outcome outcome = modMain::Main(arguments);
        modMain::SetProgressObserver({});
        return outcome;
    }

private slots:
    void initTestCase() { StartupSteps::install(&steps_); }

    void init()
    {
        TestSupport::resetHome();
        TestSupport::messages().clear();
        Msg::setDefaultTitle(QString());
        atProgress10_ = nullptr;
        startWindowSeen_.clear();
        gProductConcept() = 0;
        gOrderMode() = 0;
        makeCatalogue();
        ProgramStartup::InstallHosts();
    }

    void cleanup()
    {
        ProgramStartup::EndRun();
        modMain::ReleaseGlobals();
        ProgramStartup::RemoveHosts();
        QVERIFY(!modMain::IsStartupProgressShown());
    }

    // Each hook as the program's start installs it, and none after the end of the run.
    void programHooks_data()
    {
        QTest::addColumn<int>("hook");
        for (size_t i = 0; i < hookTable().size(); ++i)
            QTest::newRow(hookTable()[i].name) << int(i);
    }
    void programHooks()
    {
        QFETCH(int, hook);
        const Hook &tested = hookTable()[size_t(hook)];
        ProgramStartup::RemoveHosts();
        QCOMPARE(TestSupport::errorOf(tested.reach), int(ErrNo::ObjectNotSet));

        // The start as main() runs it, straight into the main window.
        modSettings::WriteIniSetting(QStringLiteral("General"), QStringLiteral("NewStartup"), QStringLiteral("No"));
        ProgramStartup::InstallHosts();
        QVERIFY(run().runEventLoop);
        QVERIFY(frmMain::instance().isVisible());
        QVERIFY(tested.isProgramOwn());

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
        QCOMPARE(progress_.mid(0, 2), (QList<double>{0, 10}));
        QCOMPARE(progress_.mid(progress_.size() - 3), (QList<double>{70, 80, 100}));
        for (qsizetype i = 2; i < progress_.size() - 3; ++i)
            QVERIFY(progress_[i] >= progress_[i - 1] && progress_[i] <= 70);
        QCOMPARE(startWindowSeen_, (QStringList{QStringLiteral("Welcome 1"), QStringLiteral("check visible"),
                                                QStringLiteral("New project"), QStringLiteral("Open project"),
                                                QStringLiteral("Blank")}));
        QVERIFY(!frmStartup::IsLoaded());

        frmMain &main = frmMain::instance();
        QVERIFY(main.isVisible());
        QVERIFY(main.isMaximized());
        QCOMPARE(main.windowTitle(), QStringLiteral("Planner 1"));
        QCOMPARE(main.lblNoProject->text(), QStringLiteral("No project"));
        QCOMPARE(main.mnuFile->title(), QStringLiteral("&File"));
        QCOMPARE(main.mnuFileExit->text(), QStringLiteral("E&xit"));
        QCOMPARE(main.Width(), 15240.0f);
        QCOMPARE(main.Height(), 12000.0f);
        QCOMPARE(main.ZoomFactor, 9000.0f);
        QCOMPARE(gDateFormat(), QStringLiteral("YYMMDD"));
        QVERIFY(!gProject());
        QCOMPARE(Msg::defaultTitle(), QStringLiteral("Planner 1"));
        QCOMPARE(int(gHideDoors()), 0);

        QVERIFY(frmRsrc::IsLoaded());
        frmRsrc &resources = frmRsrc::instance();
        QVERIFY(!resources.isVisible());
        QCOMPARE(resources.windowTitle(), QStringLiteral("Resource Box"));
        QVERIFY(resources.findChild<QLabel *>(QStringLiteral("picTemp(0)")));
        QVERIFY(resources.findChild<QLabel *>(QStringLiteral("picTemp(1)")));
        QVERIFY(resources.findChild<QLabel *>(QStringLiteral("imgPrintLogo")));

        main.mnuFileExit->trigger();
        QVERIFY(!main.isVisible());
        QCOMPARE(pref(QStringLiteral("Window"), QStringLiteral("WindowState")), QStringLiteral("Maximized"));
        QCOMPARE(pref(QStringLiteral("Window"), QStringLiteral("WindowWidth")), QStringLiteral("-"));
        QVERIFY(!frmRsrc::IsLoaded());

        // The end of the run releases the program-wide objects.
        ProgramStartup::EndRun();
        QVERIFY(!frmMain::exists());
        QCOMPARE(gLanguage().TranslateControl(QStringLiteral("TITLE1")), QStringLiteral("TITLE1"));
    }

    void startWindowChoices_data()
    {
        QTest::addColumn<QString>("button"); // empty: the close box
        QTest::addColumn<bool>("mainShown");
        QTest::addColumn<QString>("dateFormat");
        QTest::newRow("new") << QStringLiteral("cmdNew") << true << QStringLiteral("MMDDYY");
        QTest::newRow("open") << QStringLiteral("cmdOpen") << true << QStringLiteral("MMDDYY");
        QTest::newRow("close box") << QString() << false << QStringLiteral("YYMMDD");
    }
    void startWindowChoices()
    {
        QFETCH(QString, button);
        QFETCH(bool, mainShown);
        QFETCH(QString, dateFormat);
        answerStartWindow([&](frmStartup &w) {
            // New and Open read the date format again, after the main window's load read it.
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
        if (!mainShown) { // unloaded: its unload handling wrote the state
            QCOMPARE(pref(QStringLiteral("Window"), QStringLiteral("WindowState")), QStringLiteral("Maximized"));
            QVERIFY(!frmRsrc::IsLoaded());
        }
    }

    // Enter chooses the blank project, which leaves no project open; Escape does not close.
    void startWindowKeys()
    {
        gProductConcept() = 1;
        int dummy = 0;
        gProject() = std::shared_ptr<SornProject>(reinterpret_cast<SornProject *>(&dummy), [](SornProject *) {});
        answerStartWindow([](frmStartup &w) {
            QTest::keyClick(&w, Qt::Key_Escape);
            QVERIFY(w.isVisible());
            QTest::keyClick(&w, Qt::Key_Return);
        });
        QCOMPARE(frmStartup::instance().DoIt(), 1);
        QVERIFY(!gProject());
        frmStartup::Unload();
    }

    // The check box writes the start-up preference; it stays disabled as the window is laid out.
    void startWindowCheckBox()
    {
        frmStartup &w = frmStartup::instance();
        QVERIFY(w.chkAutoStartup->isChecked());
        QVERIFY(!w.chkAutoStartup->isEnabled());
        QVERIFY(w.chkAutoStartup->isHidden());
        QVERIFY(w.lblAutoStartup->isHidden());
        QVERIFY(!w.lblAutoStartup->isEnabled());
        w.chkAutoStartup->setEnabled(true);
        w.chkAutoStartup->click();
        QCOMPARE(pref(QStringLiteral("General"), QStringLiteral("NewStartup")), QStringLiteral("No"));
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
        makeCatalogue("DELETE FROM settings WHERE setting = 'PRODUCT_CONCEPT';");
        writeIcon(QStringLiteral("\\img\\Icons\\sorn4.ico"));
        writeIcon(QStringLiteral("\\img\\sorn4.ico"));
        modSettings::WriteIniSetting(QStringLiteral("General"), QStringLiteral("NewStartup"), QStringLiteral("No"));
        bool progressIcon = false;
        QString progressTitle;
        atProgress10_ = [&] {
            QCoreApplication::processEvents();
            if (frmStartupProgress *w = progressWindow()) {
                progressIcon = !w->windowIcon().availableSizes().isEmpty();
                progressTitle = w->windowTitle();
            }
        };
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
        QTest::addColumn<QByteArray>("config");     // empty: the fixture's
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("boxModule");     // a text the box holds
        QTest::addColumn<bool>("progressShown");
        QTest::newRow("database unreachable") << QByteArray() << QByteArray("ConnectionString = sqlite:/nonexistent/x.db\r\n")
                                              << QStringList{} << QStringLiteral("CDBCon") << false;
        QTest::newRow("wrong arguments") << QByteArray() << QByteArray() << QStringList{QStringLiteral("4")}
                                         << QStringLiteral("Wrong number of arguments!") << false;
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
        makeCatalogue(extraSql);
        if (!config.isEmpty())
            TestSupport::writeFile(ProgramFolder::file(QStringLiteral("sorn.ini")), config);
        TestSupport::messages().answer(Msg::Ok);
        const modMain::Outcome outcome = run(arguments);
        QVERIFY(!outcome.runEventLoop);
        QCOMPARE(outcome.exitStatus, 1);
        const auto &shown = TestSupport::messages().shown();
        QCOMPARE(shown.size(), size_t(1));
        QVERIFY2(shown[0].box.text.contains(boxModule), qPrintable(shown[0].box.text));
        QCOMPARE(progress_.isEmpty(), !progressShown);
        QVERIFY(!modMain::IsStartupProgressShown());
        QVERIFY(!frmMain::exists());
        QVERIFY(!frmStartup::IsLoaded());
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
        QCOMPARE(main.size(), QSize(1027, 767));
        main.resize(1100, 800);
        QCOMPARE(main.Width(), float(main.frameGeometry().width() * 15));
        QVERIFY(main.Width() >= 16500.0f);
        main.setWidth(17010); // the outer size, as read
        QCOMPARE(main.Width(), 17010.0f);
        main.close();
        QCOMPARE(pref(QStringLiteral("Window"), QStringLiteral("WindowState")), QStringLiteral("Normal"));
        QCOMPARE(pref(QStringLiteral("Window"), QStringLiteral("WindowWidth")), QString::number(main.frameGeometry().width() * 15));
        QCOMPARE(pref(QStringLiteral("Window"), QStringLiteral("WindowHeight")), QString::number(main.frameGeometry().height() * 15));
    }

    // The demo catalogue: the whole start-up on it, every text of these windows translated.
    void demoCatalogueStarts()
    {
        const QString demo = TestSupport::demoCatalogue();
        QVERIFY(!demo.isEmpty());
        TestSupport::writeFile(ProgramFolder::file(QStringLiteral("sorn.ini")), "ConnectionString = sqlite:" + demo.toUtf8() + "\r\n");
        answerStartWindow([this](frmStartup &w) { click(w, "cmdBlank"); });
        QVERIFY(run().runEventLoop);
        const QStringList keys{QStringLiteral("TITLE_STARTUP1"), QStringLiteral("ST_PROJ_NEW"), QStringLiteral("ST_PROJ_OPEN"),
                               QStringLiteral("ST_PROJ_BLANK")};
        QCOMPARE(startWindowSeen_.size(), 5);
        for (int i = 0; i < keys.size(); ++i)
            QVERIFY2(!startWindowSeen_[i == 0 ? 0 : i + 1].isEmpty() && startWindowSeen_[i == 0 ? 0 : i + 1] != keys[i],
                     qPrintable(keys[i]));
        frmMain &main = frmMain::instance();
        const QList<QPair<QString, QString>> shown{
            {main.windowTitle(), QStringLiteral("TITLE1")},          {main.lblNoProject->text(), QStringLiteral("MAIN_NO_PROJECT")},
            {main.mnuFile->title(), QStringLiteral("MNU_FILE")},     {main.mnuFileNew->text(), QStringLiteral("MNU_FILE_NEW")},
            {main.mnuFileOpen->text(), QStringLiteral("MNU_FILE_OPEN")}, {main.mnuFileExit->text(), QStringLiteral("MNU_FILE_EXIT")},
            {Msg::defaultTitle(), QStringLiteral("TITLE1")}};
        for (const auto &[text, key] : shown)
            QVERIFY2(!text.isEmpty() && text != key, qPrintable(key));
        QCOMPARE(int(gHideDoors()), 0);
        QVERIFY(gDBArticles().GetLastIndex() > 0);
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
        QVERIFY(main.isMaximized());
        QCOMPARE(main.Width(), 12000.0f);
        QCOMPARE(main.Height(), 13500.0f);
        // Restored: the stored size, raised by the resize handling to its least normal size.
        main.showNormal();
        QCOMPARE(main.Height(), 13500.0f);
        QVERIFY(main.Width() >= 15400.0f && main.Width() < 15500.0f);
    }
};

SORN_TEST_MAIN(StartupWindowsTest)
#include "tst_startupwindows.moc"
