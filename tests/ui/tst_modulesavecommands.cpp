/*
 * Tests the main window's File menu database save entries against a fresh copy of the demo
 * catalogue, reached over SQLite. initTestCase copies and connects the catalogue, installs hosts
 * and the language, and loads the module lists once for the whole run; init gives each test a
 * one-view project holding a single item, and cleanup deletes the answering timer and closes the
 * project. Each test writes a sorn.ini line, reloads gConfig and calls ActivateMenus, then runs a
 * save command while a zero-interval timer answers frmSaveModule from inside its modal loop.
 * moduleNames reads group 10 from the in-memory lists, so a row inserted straight into the
 * database shows only after the program reloads those lists.
 */
#include "CConfiguration.h"
#include "CDBCon.h"
#include "CLanguage.h"
#include "CModule.h"
#include "CatalogueLists.h"
#include "CatalogueProcedures.h"
#include "ModuleCatalogue.h"
#include "OpenProject.h"
#include "ProgramFolder.h"
#include "ProgramStartup.h"
#include "ProgramState.h"
#include "SornProject.h"
#include "TestCatalogue.h"
#include "TestSupport.h"
#include "TextTranslator.h"
#include "frmMain.h"
#include "frmSaveModule.h"
#include "modMain.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QtTest/QtTest>

namespace {

// Names of the modules in the in-memory group with this id; an id that items() does not find gives
// an empty list, not a failure.
QStringList moduleNames(int32_t groupId)
{
    QStringList names;
    if (const auto group = gDBModuleGroups().items(groupId))
        for (const auto &module : group->gModules)
            names << module->gName;
    return names;
}

} // namespace

// The File menu's database entries of the main window: the switch that enables them and the two
// commands, on a copy of the demo catalogue.
class ModuleSaveCommandsTest : public QObject
{
    Q_OBJECT

    QString database_;
    // Owned by the test object; cleanup deletes it and sets it back to null, so no answer from one
    // test can fire in the next.
    QTimer *timer_ = nullptr;

    // Answers frmSaveModule once it is shown: OK with the name into group "Modules", or Cancel.
    void answerModuleDialog(const QString &name, bool ok)
    {
        // The dialog runs modally inside the command, so the answer has to come from the event
        // loop: this timer fires on every pass until the dialog is both loaded and visible.
        timer_ = new QTimer(this);
        timer_->setInterval(0);
        connect(timer_, &QTimer::timeout, this, [this, name, ok] {
            if (!frmSaveModule::IsLoaded() || !frmSaveModule::instance().isVisible())
                return;
            // Stopped before the click so the lambda answers only one showing of the dialog.
            timer_->stop();
            frmSaveModule &dialog = frmSaveModule::instance();
            // The text is typed into the group combo's edit field instead of choosing an index, so
            // it is taken whether or not a list entry matches.
            dialog.cGroups->setEditText(QStringLiteral("Modules"));
            dialog.txtName->setText(name);
            (ok ? dialog.cmdOk : dialog.cmdCancel)->click();
        });
        timer_->start();
    }

    // A module row written behind the program's back: it shows once the lists are read again.
    void addModuleDirectly(const QString &name)
    {
        // Writes through the connection with mg_id 10 and type_id 1, bypassing the in-memory
        // lists, so moduleNames(10) lists the row only after a command reloads them.
        QVERIFY(gCon().GetRecordset(QStringLiteral("insert into modules (name, description, mg_id, type_id) values (?, '', 10, 1)"),
                                    {name})
                    .isValid());
    }

    QString errorLog() const
    {
        // Failing commands are logged to error.xml in the program folder; the last test looks
        // there for the handler's name.
        return QString::fromUtf8(TestSupport::readFile(TestSupport::programFolder() + QStringLiteral("/error.xml")));
    }

private slots:
    void initTestCase()
    {
        CatalogueProcedures::install();
        gProductConcept() = 1;
        database_ = QDir(qEnvironmentVariable("SORN_TEST_HOME")).filePath(QStringLiteral("commands.db"));
        // QFile::copy does not overwrite an existing file, so a copy left by an earlier run is
        // removed first.
        QFile::remove(database_);
        QVERIFY(QFile::copy(TestSupport::demoCatalogue(), database_));
        // The copy can keep the source's read-only permissions; the owner needs write access for
        // the inserts and the trigger below.
        QFile(database_).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        QVERIFY(gCon().Connect(QStringLiteral("sqlite:") + database_));
        ProgramStartup::InstallHosts();
        QVERIFY(gLanguage().Create(gCon(), 1));
        modMain::LoadModules();
    }
    void cleanupTestCase()
    {
        // The dialog is unloaded before the main window is released.
        frmSaveModule::Unload();
        frmMain::release();
        ProgramState::reset();
        ProgramStartup::RemoveHosts();
    }
    void init()
    {
        // Unloading the dialog makes each test show a freshly loaded one.
        frmSaveModule::Unload();
        TestSupport::messages().clear();
        // A one-view project 2400 wide with one item (id 101) gives the save commands something to
        // store; a test that needs no project resets gProject itself.
        auto project = std::make_shared<SornProject>();
        project->TotalViews = 1;
        project->CreateViews();
        project->LetWidth(2400);
        auto standard = std::make_shared<cItem>();
        standard->gId = 101;
        standard->gV = AxisVector(100, 0, 0);
        standard->gCV = AxisVector(25, 2000, 30);
        project->currentView().gItems.push_back(standard);
        gProject() = project;
    }
    void cleanup()
    {
        delete timer_;
        timer_ = nullptr;
        ProgramState::closeProject();
    }

    void switchEnablesTheDatabaseEntries_data()
    {
        // Only the word true, in any letter case and with or without quotes, enables the entries;
        // 1, yes and a missing key all leave them disabled.
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("TRUE") << QByteArray("ModuleSave = TRUE") << true;
        QTest::newRow("true") << QByteArray("ModuleSave = true") << true;
        QTest::newRow("True") << QByteArray("ModuleSave = \"True\"") << true;
        QTest::newRow("1") << QByteArray("ModuleSave = 1") << false;
        QTest::newRow("yes") << QByteArray("ModuleSave = yes") << false;
        QTest::newRow("missing") << QByteArray("Other = TRUE") << false;
    }
    void switchEnablesTheDatabaseEntries()
    {
        QFETCH(QByteArray, line);
        QFETCH(bool, enabled);
        const QString file = ProgramFolder::file(QStringLiteral("sorn.ini"));
        TestSupport::writeFile(file, line + "\r\n");
        // gConfig is reset before loading, so a value from the previous row cannot survive when
        // the key is missing.
        gConfig() = CConfiguration();
        gConfig().LoadConfiguration(file);
        frmMain &window = frmMain::instance();
        window.ActivateMenus();
        // Only the two database entries follow the switch; the disk entries are enabled in every
        // row.
        QCOMPARE(window.mnuModuleSaveDB->isEnabled(), enabled);
        QCOMPARE(window.mnuFavSaveDB->isEnabled(), enabled);
        QVERIFY(window.mnuModuleSaveDisk->isEnabled());
        QVERIFY(window.mnuFavSaveDisk->isEnabled());
    }

    void savedModuleIsInTheCatalogueAfterwards()
    {
        // Precondition: the catalogue copy has no "Corner" yet, so finding it afterwards shows
        // that the save added it.
        QVERIFY(!moduleNames(10).contains(QStringLiteral("Corner")));
        const QString file = ProgramFolder::file(QStringLiteral("sorn.ini"));
        TestSupport::writeFile(file, "ModuleSave = TRUE\r\n");
        gConfig() = CConfiguration();
        gConfig().LoadConfiguration(file);
        // A disabled QAction ignores trigger(), so the switch must be loaded and the menus
        // activated before the command can run.
        frmMain::instance().ActivateMenus();
        answerModuleDialog(QStringLiteral("Corner"), true);
        frmMain::instance().mnuModuleSaveDB->trigger();
        QVERIFY(moduleNames(10).contains(QStringLiteral("Corner")));
    }

    void cancelledOrWithoutProjectStillReloads()
    {
        addModuleDirectly(QStringLiteral("Behind the back"));
        answerModuleDialog(QStringLiteral("Never"), false);
        // The handler is called directly, whatever state the menu entry is in; after Cancel the
        // lists are still reloaded, so the direct row shows while "Never" was never saved.
        frmMain::instance().mnuModuleSaveDB_Click();
        QVERIFY(moduleNames(10).contains(QStringLiteral("Behind the back")));
        QVERIFY(!moduleNames(10).contains(QStringLiteral("Never")));

        // With the project dropped, the favourite command must still reload the lists for "Second"
        // to show.
        gProject().reset();
        addModuleDirectly(QStringLiteral("Second"));
        frmMain::instance().mnuFavSaveDB_Click();
        QVERIFY(moduleNames(10).contains(QStringLiteral("Second")));
    }

    void failedSaveIsLoggedAndSkipsTheReload()
    {
        // This row is written before the save, so its absence afterwards shows that the failed
        // save skipped the reload.
        addModuleDirectly(QStringLiteral("Not yet"));
        // A module item the database refuses.
        QVERIFY(gCon().GetRecordset(QStringLiteral("create trigger refuse before insert on module_items "
                                                   "begin select raise(abort, 'refused'); end"))
                    .isValid());
        answerModuleDialog(QStringLiteral("Refused"), true);
        frmMain::instance().mnuModuleSaveDB_Click();
        // Dropped straight after the command so the aborting trigger does not remain in the
        // database for the later checks.
        QVERIFY(gCon().GetRecordset(QStringLiteral("drop trigger refuse")).isValid());
        QVERIFY(!moduleNames(10).contains(QStringLiteral("Not yet")));
        // The failure is logged under the name of the handler that ran it.
        QVERIFY(errorLog().contains(QStringLiteral("mnuModuleSaveDB_Click")));
    }
};

SORN_TEST_MAIN(ModuleSaveCommandsTest)
#include "tst_modulesavecommands.moc"
