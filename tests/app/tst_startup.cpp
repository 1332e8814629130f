/*
 * Tests the start-up run by modMain::Main against a recording StartupSteps that logs each step and
 * answers database queries from a table. The file also tests the helpers Main uses: command-line
 * parsing, window dimensions, door hiding, the order-error file, configuration, release hooks and
 * the progress window, plus modLanguage's text routines. init installs a fresh recorder as the
 * steps and clears the translator and the globals Main writes. CreateLanguage then installs the
 * same recorder as translator. run routes progress values into the recorder's log, so expected
 * lists interleave step names and progress values in the exact order Main produces them.
 */
#include "CConfiguration.h"
#include "DemoProgram.h"
#include "ProgramFolder.h"
#include "SornError.h"
#include "StartupSteps.h"
#include "TestSupport.h"
#include "TextTranslator.h"
#include "frmStartupProgress.h"
#include "modExtra.h"
#include "modLanguage.h"
#include "modMain.h"
#include "modSettings.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <QtTest/QtTest>

namespace {

// Records every upward step of the start-up, with the progress values, in order; answers the
// queries from a table and translates from a small language.
class RecordingSteps : public StartupSteps, public TextTranslator
{
public:
    // Every override appends one entry here, and tests compare whole lists or slices, so each
    // entry's wording must match the expected strings exactly.
    QStringList log;
    // Returned by Connect. False makes Main end right after the connection attempt, with exit
    // status 1.
    bool connects = true;
    // Returned by CreateLanguage. False ends the start-up after "language 2", before progress 10.
    bool languageCreated = true;
    // The start window's answer: 1 blank, 2 new, 3 open, 0 close box. startWindowChoices shows
    // that an unknown value such as 7 takes the same path as 0.
    int32_t choice = 1;
    // 15240 survives WindowDimension unchanged, while the height of 10710 is below the 12000
    // floor, which is why sequenceToSize expects "height 12000".
    double width = 15240;
    double height = 10710;
    // Keyed by the exact SQL text Main sends, with string values so that Main's own conversions
    // are exercised. For example, the region "3" must become the id in the regions query, and the
    // language "2" the argument of CreateLanguage.
    QHash<QString, QVariant> rows{
        {QStringLiteral("select * from settings where setting = 'PRODUCT_CONCEPT'"), QStringLiteral("1")},
        {QStringLiteral("select * from settings where setting = 'REGION'"), QStringLiteral("3")},
        {QStringLiteral("select * from regions where id = 3"), QStringLiteral("2024-02-01")},
        {QStringLiteral("select * from settings where setting = 'LANGUAGE'"), QStringLiteral("2")},
    };
    // TITLE1 and TITLE4 become the default message title for product concepts 1 and 4. SHOW_DOORS
    // "1" is the only value that leaves doors shown.
    QHash<QString, QString> texts{
        {QStringLiteral("TITLE1"), QStringLiteral("Planner 1")},
        {QStringLiteral("TITLE4"), QStringLiteral("Planner 4")},
        {QStringLiteral("SHOW_DOORS"), QStringLiteral("1")},
    };

    bool Connect() override
    {
        log << QStringLiteral("connect");
        return connects;
    }
    void FinishOrderSends() override { log << QStringLiteral("finish order sends"); }
    void RemoveLeftSaves() override { log << QStringLiteral("remove left saves"); }
    QVariant QueryValue(const QString &sql, const QString &column) override
    {
        // The query is logged before the lookup, so the sequence records an attempted read even
        // when the row is missing.
        log << QStringLiteral("query ") + sql + QStringLiteral(" -> ") + column;
        // A missing row raises 3021, "No current record", which fatalStartupErrors uses to model
        // an absent database record.
        if (!rows.contains(sql))
            raiseError(3021, QStringLiteral("No current record"));
        return rows.value(sql);
    }
    bool CreateLanguage(int32_t languageId) override
    {
        log << QStringLiteral("language %1").arg(languageId);
        // From here on, the recorder's texts table is the installed language, since init installs
        // no translator.
        TextTranslator::install(this);
        return languageCreated;
    }
    void LoadCatalogue() override
    {
        log << QStringLiteral("catalogue");
        // Reporting 40 from inside the step puts "progress 40" between "catalogue" and "progress
        // 70", showing that progress set by a step reaches the observer in order.
        modMain::SetStartupProgress(40);
    }
    void ClearProject() override { log << QStringLiteral("no project"); }
    void LoadResourceWindow() override { log << QStringLiteral("resources"); }
    double MainWindowWidth() override
    {
        log << QStringLiteral("width?");
        return width;
    }
    double MainWindowHeight() override
    {
        log << QStringLiteral("height?");
        return height;
    }
    void SetMainWindowWidth(double twips) override { log << QStringLiteral("width %1").arg(twips); }
    void SetMainWindowHeight(double twips) override { log << QStringLiteral("height %1").arg(twips); }
    void MaximizeMainWindow() override { log << QStringLiteral("maximize"); }
    void ShowMainWindow() override { log << QStringLiteral("show main"); }
    void UnloadMainWindow() override { log << QStringLiteral("unload main"); }
    void MenuNew() override { log << QStringLiteral("new"); }
    void MenuOpen() override { log << QStringLiteral("open"); }
    void LoadStartWindow() override { log << QStringLiteral("load start"); }
    void ShowStartWindowCheckBox() override { log << QStringLiteral("start check box"); }
    int32_t StartWindowDoIt() override
    {
        log << QStringLiteral("start window");
        return choice;
    }
    void UnloadStartWindow() override { log << QStringLiteral("unload start"); }

    // An unknown key comes back unchanged. With SHOW_DOORS removed, the text is "SHOW_DOORS"
    // itself, which hides the doors.
    QString TranslateControl(const QString &key) override { return texts.value(key, key); }
};

class PrefixTranslator : public TextTranslator
{
public:
    // The "T:" prefix lets a test tell translated text from text left alone, and shows that the
    // progress window's caption never passes through the translator.
    QString TranslateControl(const QString &key) override { return QStringLiteral("T:") + key; }
};

// The sequence up to the main window's size, for a run with an empty command line and no
// preferences.
QStringList sequenceToSize()
{
    // The concept is read before the progress window appears at 0. Region, price-list date and
    // language follow, and each size is read before being set. 15240 is kept, and 10710 is raised
    // to 12000.
    return {
        QStringLiteral("remove left saves"),
        QStringLiteral("connect"),
        QStringLiteral("query select * from settings where setting = 'PRODUCT_CONCEPT' -> value"),
        QStringLiteral("progress 0"),
        QStringLiteral("query select * from settings where setting = 'REGION' -> value"),
        QStringLiteral("query select * from regions where id = 3 -> pricelist_date"),
        QStringLiteral("query select * from settings where setting = 'LANGUAGE' -> value"),
        QStringLiteral("language 2"),
        QStringLiteral("progress 10"),
        QStringLiteral("catalogue"),
        QStringLiteral("progress 40"),
        QStringLiteral("progress 70"),
        QStringLiteral("finish order sends"),
        QStringLiteral("no project"),
        QStringLiteral("resources"),
        QStringLiteral("progress 80"),
        QStringLiteral("width?"),
        QStringLiteral("height?"),
        QStringLiteral("width 15240"),
        QStringLiteral("height 12000"),
        QStringLiteral("progress 100"),
    };
}

// Both Main's fatal errors and the progress bar's refused value are recorded in this file.
QString errorLog() { return TestSupport::programFolder() + QStringLiteral("/error.xml"); }

} // namespace

class TestStartup : public QObject
{
    Q_OBJECT

    RecordingSteps *steps_ = nullptr;

    modMain::Outcome run(const QStringList &arguments = {})
    {
        // QString::arg on a double prints 10 as "10", matching the "progress N" entries. The
        // observer is cleared after Main, so later progress calls never write through a recorder
        // that cleanup has deleted.
        modMain::SetProgressObserver([this](double value) { steps_->log << QStringLiteral("progress %1").arg(value); });
        const modMain::Outcome outcome = modMain::Main(arguments);
        modMain::SetProgressObserver({});
        return outcome;
    }

private slots:
    void init()
    {
        TestSupport::resetHome();
        TestSupport::messages().clear();
        steps_ = new RecordingSteps;
        StartupSteps::install(steps_);
        // No translator at first, so any language Main uses comes only from CreateLanguage.
        TextTranslator::install(nullptr);
        // The title and the globals are cleared or zeroed, so each assertion shows a value Main
        // set in this run rather than one left from the last test.
        Msg::setDefaultTitle(QString());
        gProductConcept() = 0;
        gOrderMode() = 0;
        gHideDoors() = 0;
    }

    void cleanup()
    {
        // Every path through Main, including early ends, must leave the progress window closed.
        QVERIFY(!modMain::IsStartupProgressShown());
        // The services are uninstalled before the recorder is deleted, so neither holds a dangling
        // pointer between tests.
        StartupSteps::install(nullptr);
        TextTranslator::install(nullptr);
        delete steps_;
        steps_ = nullptr;
        modMain::ReleaseGlobals();
    }

    // No preferences: the whole sequence, the start window with its check box, the blank choice.
    void fullSequenceWithoutPreferences()
    {
        const modMain::Outcome outcome = run();
        QStringList expected = sequenceToSize();
        expected << QStringLiteral("load start") << QStringLiteral("start check box") << QStringLiteral("start window")
                 << QStringLiteral("show main") << QStringLiteral("unload start");
        QCOMPARE(steps_->log, expected);
        QVERIFY(outcome.runEventLoop);
        QCOMPARE(outcome.exitStatus, 0);
        QCOMPARE(gProductConcept(), int16_t(1));
        QCOMPARE(gOrderMode(), 0);
        QCOMPARE(gRegionId(), 3);
        QCOMPARE(gPriceListDate().date(), QDate(2024, 2, 1));
        QCOMPARE(Msg::defaultTitle(), QStringLiteral("Planner 1"));
        // Set during start-up even when there is no order error file.
        QVERIFY(gCheckOrderError());
        // Main writes nothing to the preferences when none exist.
        QVERIFY(!QFile::exists(TestSupport::prefsFile()));
    }

    void startWindowChoices_data()
    {
        QTest::addColumn<int>("choice");
        QTest::addColumn<QStringList>("tail");
        QTest::addColumn<bool>("runsEventLoop");
        QTest::newRow("blank") << 1 << QStringList{QStringLiteral("show main"), QStringLiteral("unload start")} << true;
        QTest::newRow("new") << 2
                             << QStringList{QStringLiteral("new"), QStringLiteral("show main"), QStringLiteral("unload start")}
                             << true;
        QTest::newRow("open") << 3
                              << QStringList{QStringLiteral("show main"), QStringLiteral("open"), QStringLiteral("unload start")}
                              << true;
        // Closing the start window unloads the main window and skips the event loop, yet the exit
        // status stays 0.
        QTest::newRow("close box") << 0 << QStringList{QStringLiteral("unload main"), QStringLiteral("unload start")} << false;
        QTest::newRow("unknown answer") << 7 << QStringList{QStringLiteral("unload main"), QStringLiteral("unload start")}
                                        << false;
    }
    void startWindowChoices()
    {
        QFETCH(int, choice);
        QFETCH(QStringList, tail);
        QFETCH(bool, runsEventLoop);
        steps_->choice = choice;
        const modMain::Outcome outcome = run();
        // Only the steps after the start window's answer are compared. "new" comes before "show
        // main", while "open" comes after it.
        QCOMPARE(steps_->log.mid(steps_->log.indexOf(QStringLiteral("start window")) + 1), tail);
        QCOMPARE(outcome.runEventLoop, runsEventLoop);
        QCOMPARE(outcome.exitStatus, 0);
    }

    void newStartupPreference_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("startWindow");
        QTest::newRow("Yes") << QStringLiteral("Yes") << true;
        QTest::newRow("No") << QStringLiteral("No") << false;
        // Only the exact text "Yes" shows the start window, so the match is case-sensitive.
        QTest::newRow("lower case") << QStringLiteral("yes") << false;
        QTest::newRow("empty") << QString() << false;
    }
    void newStartupPreference()
    {
        QFETCH(QString, value);
        QFETCH(bool, startWindow);
        modSettings::WriteIniSetting(QStringLiteral("General"), QStringLiteral("NewStartup"), value);
        const modMain::Outcome outcome = run();
        QCOMPARE(steps_->log.contains(QStringLiteral("load start")), startWindow);
        QCOMPARE(steps_->log.contains(QStringLiteral("start check box")), startWindow);
        QCOMPARE(steps_->log.contains(QStringLiteral("show main")), true);
        QVERIFY(outcome.runEventLoop);
        // Without the start window, showing the main window is the last step.
        if (!startWindow)
            QCOMPARE(steps_->log.last(), QStringLiteral("show main"));
    }

    void parseCommandLine_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("productConcept");
        QTest::addColumn<QString>("orderMode");
        using Kind = modMain::CommandLine::Kind;
        QTest::newRow("empty") << QString() << int(Kind::Empty) << QString() << QString();
        QTest::newRow("two numbers") << QStringLiteral("4 1") << int(Kind::Pair) << QStringLiteral("4") << QStringLiteral("1");
        QTest::newRow("one number") << QStringLiteral("4") << int(Kind::WrongCount) << QString() << QString();
        // The text must be exactly two fields with one blank between them. "4  1" holds an empty
        // middle field, so the count is wrong.
        QTest::newRow("two blanks") << QStringLiteral("4  1") << int(Kind::WrongCount) << QString() << QString();
        QTest::newRow("leading blank") << QStringLiteral(" 4 1") << int(Kind::WrongCount) << QString() << QString();
        QTest::newRow("trailing blank") << QStringLiteral("4 1 ") << int(Kind::WrongCount) << QString() << QString();
        QTest::newRow("three numbers") << QStringLiteral("4 1 2") << int(Kind::WrongCount) << QString() << QString();
        // A lone blank splits into two empty fields, so it counts as a pair whose concept and
        // order mode are both empty strings.
        QTest::newRow("a lone blank") << QStringLiteral(" ") << int(Kind::Pair) << QString() << QString();
    }
    void parseCommandLine()
    {
        QFETCH(QString, text);
        QFETCH(int, kind);
        QFETCH(QString, productConcept);
        QFETCH(QString, orderMode);
        const modMain::CommandLine line = modMain::ParseCommandLine(text);
        QCOMPARE(int(line.kind), kind);
        QCOMPARE(line.productConcept, productConcept);
        QCOMPARE(line.orderMode, orderMode);
        // Arguments are joined with single blanks. That is how wrongNumberOfArguments turns {" 4",
        // "1"} into " 4 1" and gets a leading blank.
        QCOMPARE(modMain::CommandLineText({QStringLiteral("4"), QStringLiteral("1")}), QStringLiteral("4 1"));
    }

    // The command line decides the concept and the order mode; the settings row is then not read.
    void commandLineInMain_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("productConcept");
        QTest::addColumn<int>("orderMode");
        QTest::addColumn<QString>("title");
        QTest::newRow("4 1") << QStringList{QStringLiteral("4"), QStringLiteral("1")} << 4 << 1 << QStringLiteral("Planner 4");
        // Halves round to even: 4.5 gives 4 and 2.5 gives 2.
        QTest::newRow("half to even") << QStringList{QStringLiteral("4.5"), QStringLiteral("2.5")} << 4 << 2
                                      << QStringLiteral("Planner 4");
        // Without arguments, the concept 1 comes from the settings row, and the order mode becomes
        // 0 despite the preset 9.
        QTest::newRow("empty") << QStringList{} << 1 << 0 << QStringLiteral("Planner 1");
    }
    void commandLineInMain()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, productConcept);
        QFETCH(int, orderMode);
        QFETCH(QString, title);
        // Removing the row would make any read of it raise 3021, so a passing run shows Main does
        // not query it when arguments are given.
        if (!arguments.isEmpty())
            steps_->rows.remove(QStringLiteral("select * from settings where setting = 'PRODUCT_CONCEPT'"));
        // A preset that no case expects proves Main overwrites the order mode, including with 0.
        gOrderMode() = 9;
        const modMain::Outcome outcome = run(arguments);
        QVERIFY(outcome.runEventLoop);
        QCOMPARE(int(gProductConcept()), productConcept);
        QCOMPARE(gOrderMode(), orderMode);
        QCOMPARE(Msg::defaultTitle(), title);
        QCOMPARE(steps_->log.filter(QStringLiteral("PRODUCT_CONCEPT")).isEmpty(), !arguments.isEmpty());
    }

    // A wrong count: the box with OK only, then the end; no progress window, no other window.
    void wrongNumberOfArguments_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("one") << QStringList{QStringLiteral("4")};
        QTest::newRow("two blanks in one argument") << QStringList{QStringLiteral("4  1")};
        QTest::newRow("leading blank") << QStringList{QStringLiteral(" 4"), QStringLiteral("1")};
        QTest::newRow("trailing blank") << QStringList{QStringLiteral("4"), QStringLiteral("1 ")};
        QTest::newRow("three") << QStringList{QStringLiteral("4"), QStringLiteral("1"), QStringLiteral("0")};
    }
    void wrongNumberOfArguments()
    {
        QFETCH(QStringList, arguments);
        // Queues the OK answer for the one box this end shows.
        TestSupport::messages().answer(Msg::Ok);
        const modMain::Outcome outcome = run(arguments);
        QVERIFY(!outcome.runEventLoop);
        QCOMPARE(outcome.exitStatus, 1);
        // The argument check comes after Connect, and nothing after it runs.
        QCOMPARE(steps_->log, (QStringList{QStringLiteral("remove left saves"), QStringLiteral("connect")}));
        const auto &shown = TestSupport::messages().shown();
        QCOMPARE(shown.size(), size_t(1));
        QCOMPARE(shown[0].box.text, QStringLiteral("Wrong number of arguments!"));
        QCOMPARE(shown[0].box.buttons(), int(Msg::OkOnly));
        // The same text that Main shows in the box is also recorded as the logged description.
        QCOMPARE(DemoProgram::loggedDescriptions(), QStringList{QStringLiteral("Wrong number of arguments!")});
    }

    // The ends at the connection and the translation service: no box of Main's own, no window,
    // nothing written to the preferences; each end leaves one record in the error log.
    void connectionAndLanguageEnds()
    {
        steps_->connects = false;
        modMain::Outcome outcome = run();
        QCOMPARE(outcome.exitStatus, 1);
        QVERIFY(!outcome.runEventLoop);
        // The start-up stops right after the failed connection, before any query.
        QCOMPARE(steps_->log, (QStringList{QStringLiteral("remove left saves"), QStringLiteral("connect")}));
        QCOMPARE(DemoProgram::loggedDescriptions(), QStringList{QStringLiteral("No connection to the catalogue database.")});

        steps_->log.clear();
        steps_->connects = true;
        steps_->languageCreated = false;
        outcome = run();
        QCOMPARE(outcome.exitStatus, 1);
        QVERIFY(!outcome.runEventLoop);
        // Nothing runs after the failed CreateLanguage call.
        QCOMPARE(steps_->log.last(), QStringLiteral("language 2"));
        QVERIFY(!steps_->log.contains(QStringLiteral("progress 10")));
        QVERIFY(TestSupport::messages().shown().empty());
        QVERIFY(!QFile::exists(TestSupport::prefsFile()));
        // Descriptions accumulate across both runs in this test, so the list now holds both
        // entries, in order.
        QCOMPARE(DemoProgram::loggedDescriptions(), (QStringList{QStringLiteral("No connection to the catalogue database."),
                                                                 QStringLiteral("The translation service could not be created.")}));
    }

    // A missing row, a value that does not convert: the fatal start-up error with its text, logged,
    // then the end without any window step.
    void fatalStartupErrors_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("query");
        QTest::addColumn<QVariant>("value"); // invalid: the row is missing
        QTest::addColumn<QString>("description");
        QTest::newRow("no REGION row") << QStringList{} << QStringLiteral("select * from settings where setting = 'REGION'")
                                       << QVariant() << QStringLiteral("No current record");
        QTest::newRow("no regions row") << QStringList{} << QStringLiteral("select * from regions where id = 3") << QVariant()
                                        << QStringLiteral("No current record");
        QTest::newRow("region not a number") << QStringList{} << QStringLiteral("select * from settings where setting = 'REGION'")
                                             << QVariant(QStringLiteral("abc")) << QStringLiteral("Type mismatch");
        // A null string value models a NULL column, which Main reports as "Invalid use of Null".
        QTest::newRow("language NULL") << QStringList{} << QStringLiteral("select * from settings where setting = 'LANGUAGE'")
                                       << QVariant(QMetaType(QMetaType::QString)) << QStringLiteral("Invalid use of Null");
        QTest::newRow("date not a date") << QStringList{} << QStringLiteral("select * from regions where id = 3")
                                         << QVariant(QStringLiteral("soon")) << QStringLiteral("Type mismatch");
        // 40000 is above 32767, the largest value of the 16-bit gProductConcept, so the conversion
        // overflows.
        QTest::newRow("concept too large") << QStringList{} << QStringLiteral("select * from settings where setting = 'PRODUCT_CONCEPT'")
                                           << QVariant(QStringLiteral("40000")) << QStringLiteral("Overflow");
        QTest::newRow("command line not a number") << QStringList{QStringLiteral("x"), QStringLiteral("1")} << QString()
                                                   << QVariant() << QStringLiteral("Type mismatch");
        // 3000000000 is above the largest 32-bit signed value, so the order mode overflows.
        QTest::newRow("order mode too large") << QStringList{QStringLiteral("4"), QStringLiteral("3000000000")} << QString()
                                              << QVariant() << QStringLiteral("Overflow");
    }
    void fatalStartupErrors()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, query);
        QFETCH(QVariant, value);
        QFETCH(QString, description);
        // Command-line cases leave the table as it is. Otherwise, a valid value replaces the row's
        // value and an invalid one removes the row.
        if (!query.isEmpty()) {
            if (value.isValid())
                steps_->rows.insert(query, value);
            else
                steps_->rows.remove(query);
        }
        TestSupport::messages().answer(Msg::Ok);
        const modMain::Outcome outcome = run(arguments);
        QVERIFY(!outcome.runEventLoop);
        QCOMPARE(outcome.exitStatus, 1);
        const auto &shown = TestSupport::messages().shown();
        QCOMPARE(shown.size(), size_t(1));
        QCOMPARE(shown[0].box.title, QStringLiteral("Error"));
        // The box names the module and function, the error's description, and an empty Info part,
        // with CR LF line breaks.
        QCOMPARE(shown[0].box.text, QStringLiteral("Module: \r\nmodMain::Main\r\n\r\nError: ") + description
                                        + QStringLiteral("\r\n\r\nInfo: "));
        const QByteArray log = TestSupport::readFile(errorLog());
        QVERIFY(log.contains("<MODULE>modMain</MODULE>"));
        QVERIFY(log.contains("<FUNCTION>Main</FUNCTION>"));
        QVERIFY(log.contains("<DESCRIPTION>" + description.toUtf8() + "</DESCRIPTION>"));
        // No size query is logged, so the fatal error ends Main before any window step.
        QVERIFY(!steps_->log.contains(QStringLiteral("width?")));
        QVERIFY(!steps_->log.contains(QStringLiteral("show main")));
        QVERIFY(!QFile::exists(TestSupport::prefsFile()));
    }

    void windowDimension_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("twips");
        QTest::newRow("design width") << QStringLiteral("15240") << 15240.0;
        // Values below 12000 are raised to it, so the stored design height of 10710 gives 12000,
        // as does 9000.
        QTest::newRow("design height") << QStringLiteral("10710") << 12000.0;
        QTest::newRow("9000") << QStringLiteral("9000") << 12000.0;
        // Text with no leading number also gives the 12000 floor.
        QTest::newRow("not a number") << QStringLiteral("abc") << 12000.0;
        // The leading number is taken and the rest is ignored, and a fraction is kept as it is.
        QTest::newRow("leading number") << QStringLiteral("14000px") << 14000.0;
        QTest::newRow("fraction") << QStringLiteral("13000.5") << 13000.5;
        QTest::newRow("exactly the floor") << QStringLiteral("12000") << 12000.0;
    }
    void windowDimension()
    {
        QFETCH(QString, text);
        QFETCH(double, twips);
        QCOMPARE(modMain::WindowDimension(text), twips);
    }

    // Stored sizes and state as Main applies them.
    void storedWindowPlacement_data()
    {
        QTest::addColumn<QString>("width");
        QTest::addColumn<QString>("height");
        QTest::addColumn<QString>("state");
        QTest::addColumn<QStringList>("applied");
        QTest::newRow("stored") << QStringLiteral("16000") << QStringLiteral("13000") << QStringLiteral("Normal")
                                << QStringList{QStringLiteral("width 16000"), QStringLiteral("height 13000")};
        // 9000 is raised to 12000, and "abc" also falls to the floor.
        QTest::newRow("too small") << QStringLiteral("9000") << QStringLiteral("abc") << QStringLiteral("Normal")
                                   << QStringList{QStringLiteral("width 12000"), QStringLiteral("height 12000")};
        QTest::newRow("maximized") << QStringLiteral("16000") << QStringLiteral("13000") << QStringLiteral("Maximized")
                                   << QStringList{QStringLiteral("width 16000"), QStringLiteral("height 13000"),
                                                  QStringLiteral("maximize")};
        // The state is matched case-sensitively, so "maximized" does not maximize.
        QTest::newRow("maximized, other case") << QStringLiteral("16000") << QStringLiteral("13000") << QStringLiteral("maximized")
                                               << QStringList{QStringLiteral("width 16000"), QStringLiteral("height 13000")};
    }
    void storedWindowPlacement()
    {
        QFETCH(QString, width);
        QFETCH(QString, height);
        QFETCH(QString, state);
        QFETCH(QStringList, applied);
        modSettings::WriteIniSetting(QStringLiteral("Window"), QStringLiteral("WindowWidth"), width);
        modSettings::WriteIniSetting(QStringLiteral("Window"), QStringLiteral("WindowHeight"), height);
        modSettings::WriteIniSetting(QStringLiteral("Window"), QStringLiteral("WindowState"), state);
        run();
        // The slice between the height query and progress 100 holds exactly the size and state
        // steps Main applied.
        const qsizetype from = steps_->log.indexOf(QStringLiteral("height?")) + 1;
        const qsizetype to = steps_->log.indexOf(QStringLiteral("progress 100"));
        QCOMPARE(steps_->log.mid(from, to - from), applied);
    }

    void hideDoors_data()
    {
        QTest::addColumn<QVariant>("showDoors"); // invalid: the key is missing
        QTest::addColumn<int>("hideDoors");
        // A missing key translates to "SHOW_DOORS" itself, so the doors are hidden.
        QTest::newRow("missing key") << QVariant() << 1;
        QTest::newRow("1") << QVariant(QStringLiteral("1")) << 0;
        // Doors are shown only when the translated text is exactly "1". " 1", "01" and "0" all
        // hide them.
        QTest::newRow("blank before") << QVariant(QStringLiteral(" 1")) << 1;
        QTest::newRow("01") << QVariant(QStringLiteral("01")) << 1;
        QTest::newRow("0") << QVariant(QStringLiteral("0")) << 1;
    }
    void hideDoors()
    {
        QFETCH(QVariant, showDoors);
        QFETCH(int, hideDoors);
        if (showDoors.isValid())
            steps_->texts.insert(QStringLiteral("SHOW_DOORS"), showDoors.toString());
        else
            steps_->texts.remove(QStringLiteral("SHOW_DOORS"));
        run();
        QCOMPARE(int(gHideDoors()), hideDoors);
        // HideDoorsFor, given the same translated text, matches the value Main stored in
        // gHideDoors.
        QCOMPARE(int(modMain::HideDoorsFor(steps_->TranslateControl(QStringLiteral("SHOW_DOORS")))), hideDoors);
    }

    void resetOrderErrorFile()
    {
        const QString file = ProgramFolder::file(QStringLiteral("\\Order\\Error.txt"));
        TestSupport::writeFile(file, "network down\r\n");
        // Cleared first, so the call is shown to set it again.
        gCheckOrderError() = false;
        modMain::ResetOrderErrorFile();
        QVERIFY(!QFile::exists(file));
        QVERIFY(gCheckOrderError());
        gCheckOrderError() = false;
        // Without a file, the flag is still set, and no error reaches the caller.
        modMain::ResetOrderErrorFile(); // no file: nothing to delete
        QVERIFY(gCheckOrderError());
    }

    // The configuration is read into gConfig; a missing file leaves it empty without a report.
    void loadConfigFile()
    {
        // After resetHome there is no sorn.ini, so the key reads as empty.
        modMain::LoadConfigFile();
        QCOMPARE(gConfig().GetKeyValue(QStringLiteral("ModuleSave")), QString());
        // The blanks around "=" are not part of the value, which reads back as "TRUE".
        TestSupport::writeFile(ProgramFolder::file(QStringLiteral("sorn.ini")), "ModuleSave = TRUE\r\n");
        modMain::LoadConfigFile();
        QCOMPARE(gConfig().GetKeyValue(QStringLiteral("ModuleSave")), QStringLiteral("TRUE"));
    }

    // Released objects are created anew, empty; the hooks run once, the most recent first.
    void releaseGlobals()
    {
        TestSupport::writeFile(ProgramFolder::file(QStringLiteral("sorn.ini")), "ModuleSave = TRUE\r\n");
        modMain::LoadConfigFile();
        QStringList order;
        modMain::AddReleaseHook([&] { order << QStringLiteral("first"); });
        modMain::AddReleaseHook([&] { order << QStringLiteral("second"); });
        modMain::ReleaseGlobals();
        // Hooks run in reverse order of adding.
        QCOMPARE(order, (QStringList{QStringLiteral("second"), QStringLiteral("first")}));
        // gConfig is created anew and empty, so the value loaded above is gone.
        QCOMPARE(gConfig().GetKeyValue(QStringLiteral("ModuleSave")), QString());
        modMain::ReleaseGlobals();
        // The second release runs no hook, so each hook runs only once.
        QCOMPARE(order.size(), 2);
    }

    // The progress window: a fixed caption, its bar, values seen in order, its icon by concept.
    void progressWindow()
    {
        QList<double> seen;
        modMain::SetProgressObserver([&](double value) { seen << value; });
        // With no window shown, the observer still sees the value.
        modMain::SetStartupProgress(5); // no window: nothing visible, the value is still seen
        QVERIFY(!modMain::IsStartupProgressShown());

        // Concept 4 makes the window look for sorn4.ico under img\Icons in the program folder.
        gProductConcept() = 4;
        QImage icon(16, 16, QImage::Format_ARGB32);
        icon.fill(Qt::red);
        QDir().mkpath(ProgramFolder::file(QStringLiteral("\\img\\Icons")));
        QVERIFY(icon.save(ProgramFolder::file(QStringLiteral("\\img\\Icons\\sorn4.ico")), "ICO"));
        // If the caption went through the translator it would start with "T:", so "Loading Model"
        // shows that it is fixed text.
        TextTranslator::install(new PrefixTranslator); // the caption is not a language key
        modMain::ShowStartupProgress();
        QVERIFY(modMain::IsStartupProgressShown());
        frmStartupProgress *window = nullptr;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *candidate = qobject_cast<frmStartupProgress *>(w))
                window = candidate;
        QVERIFY(window);
        QCOMPARE(window->windowTitle(), QStringLiteral("Loading Model"));
        QCOMPARE(window->size(), QSize(364, 62));
        QCOMPARE(window->pg->geometry(), QRect(16, 18, 328, 23));
        QCOMPARE(window->pg->minimum(), 0);
        QCOMPARE(window->pg->maximum(), 100);
        QVERIFY(!window->windowIcon().availableSizes().isEmpty());
        // The window offers no close, minimize or maximize button, so the user cannot dismiss it
        // during start-up.
        QVERIFY(!(window->windowFlags() & (Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
        modMain::SetStartupProgress(35);
        QCOMPARE(window->pg->value(), 35);
        // 150 is outside the bar's 0 to 100 range. The bar keeps 35, the error is logged under
        // frmStartupProgress, and no error reaches the caller.
        modMain::SetStartupProgress(150); // refused by the bar: logged, the start-up goes on
        QCOMPARE(window->pg->value(), 35);
        QVERIFY(TestSupport::readFile(errorLog()).contains("<MODULE>frmStartupProgress</MODULE>"));
        modMain::CloseStartupProgress();
        QVERIFY(!modMain::IsStartupProgressShown());
        // The observer saw the 0 from ShowStartupProgress itself, and it also saw the refused 150.
        QCOMPARE(seen, (QList<double>{5, 0, 35, 150}));
        modMain::SetProgressObserver({});
        // The translator was created with new, so it is deleted through installed() before being
        // uninstalled.
        delete &TextTranslator::installed();
        TextTranslator::install(nullptr);

        gProductConcept() = 1; // no sorn1.ico: the built-in icon stays
        frmStartupProgress plain;
        // With no sorn1.ico present, the window keeps an icon that has no sizes.
        QVERIFY(plain.windowIcon().availableSizes().isEmpty());
    }

    void replaceAll_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("searched");
        QTest::addColumn<QString>("replacement");
        QTest::addColumn<QString>("result");
        QTest::newRow("twice") << QStringLiteral("Width %MW% of %MW% mm") << QStringLiteral("%MW%") << QStringLiteral("600")
                               << QStringLiteral("Width 600 of 600 mm");
        QTest::newRow("absent") << QStringLiteral("no placeholder") << QStringLiteral("%MW%") << QStringLiteral("600")
                                << QStringLiteral("no placeholder");
        QTest::newRow("case counts") << QStringLiteral("%mw%") << QStringLiteral("%MW%") << QStringLiteral("600")
                                     << QStringLiteral("%mw%");
        QTest::newRow("line break") << QStringLiteral("one%ntwo") << QStringLiteral("%n") << QStringLiteral("\r\n")
                                    << QStringLiteral("one\r\ntwo");
        // The replacement is not searched again. A replacement holding the searched text stays as
        // it is, and "aa" for "a" gives "aaaa" rather than growing without end.
        QTest::newRow("replacement holds it") << QStringLiteral("a%X%b") << QStringLiteral("%X%") << QStringLiteral("<%X%>")
                                              << QStringLiteral("a<%X%>b");
        QTest::newRow("replacement grows it") << QStringLiteral("aa") << QStringLiteral("a") << QStringLiteral("aa")
                                              << QStringLiteral("aaaa");
        // An empty searched text leaves the text unchanged.
        QTest::newRow("empty searched") << QStringLiteral("text") << QString() << QStringLiteral("x") << QStringLiteral("text");
        QTest::newRow("empty text") << QString() << QStringLiteral("%S%") << QStringLiteral("x") << QString();
    }
    void replaceAll()
    {
        QFETCH(QString, text);
        QFETCH(QString, searched);
        QFETCH(QString, replacement);
        QFETCH(QString, result);
        QCOMPARE(modLanguage::ReplaceAll(text, searched, replacement), result);
    }

    // Every placeholder is filled in one pass: a value that holds another placeholder (a name
    // the user typed) is left as it is, a % that begins no placeholder (a percentage) stays as
    // text without hiding the placeholder after it, and text around them is kept.
    void fillPlaceholders_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<QString>("result");
        QTest::newRow("both, twice") << QStringLiteral("%A% x %AMOUNT%, %A%") << QStringLiteral("Z-17")
                                     << QStringLiteral("3") << QStringLiteral("Z-17 x 3, Z-17");
        QTest::newRow("value holds the other") << QStringLiteral("%A% (%AMOUNT%)") << QStringLiteral("50%AMOUNT%")
                                               << QStringLiteral("2") << QStringLiteral("50%AMOUNT% (2)");
        // "100%%AMOUNT%" gives "100%3": the lone percent sign stays as text, and the placeholder
        // right after it is still filled.
        QTest::newRow("a percent sign before each") << QStringLiteral("25% %A% of 100%%AMOUNT%") << QStringLiteral("Z-17")
                                                    << QStringLiteral("3") << QStringLiteral("25% Z-17 of 100%3");
        // Unknown placeholders and placeholders in another case are left as they are.
        QTest::newRow("unknown and case") << QStringLiteral("%B% %a%") << QStringLiteral("x") << QStringLiteral("y")
                                          << QStringLiteral("%B% %a%");
        QTest::newRow("empty text") << QString() << QStringLiteral("x") << QStringLiteral("y") << QString();
    }
    void fillPlaceholders()
    {
        QFETCH(QString, text);
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(QString, result);
        // The placeholder names include both percent signs.
        QCOMPARE(modLanguage::FillPlaceholders(text, {{"%A%", first}, {"%AMOUNT%", second}}), result);
    }

    // Caption, buttons, labels, option buttons and menus are translated; the rest is left alone.
    void translateForm()
    {
        PrefixTranslator language;
        TextTranslator::install(&language);
        QWidget window;
        window.setWindowTitle(QStringLiteral("TITLE_W"));
        auto *layout = new QVBoxLayout(&window);
        auto *bar = new QMenuBar(&window);
        QMenu *file = bar->addMenu(QStringLiteral("MNU_FILE"));
        QAction *open = file->addAction(QStringLiteral("MNU_FILE_OPEN"));
        QAction *separator = file->addSeparator();
        QMenu *recent = file->addMenu(QStringLiteral("MNU_RECENT"));
        QAction *first = recent->addAction(QStringLiteral("MNU_FIRST"));
        auto *button = new QPushButton(QStringLiteral("CMD_OK"), &window);
        auto *label = new QLabel(QStringLiteral("LBL_<b>X</b>"), &window);
        auto *picture = new QLabel(&window);
        QPixmap pixmap(8, 8);
        pixmap.fill(Qt::blue);
        picture->setPixmap(pixmap);
        auto *option = new QRadioButton(QStringLiteral("OPT_A"), &window);
        auto *check = new QCheckBox(QStringLiteral("CHK_A"), &window);
        // The check box and the group box keep their own text, but the button inside the group box
        // is still translated.
        auto *group = new QGroupBox(QStringLiteral("FRA_A"), &window);
        auto *inner = new QPushButton(QStringLiteral("CMD_INNER"), group);
        for (QWidget *w : {static_cast<QWidget *>(button), static_cast<QWidget *>(label), static_cast<QWidget *>(picture),
                           static_cast<QWidget *>(option), static_cast<QWidget *>(check), static_cast<QWidget *>(group)})
            layout->addWidget(w);

        modLanguage::TranslateForm(&window);

        QCOMPARE(window.windowTitle(), QStringLiteral("T:TITLE_W"));
        QCOMPARE(file->title(), QStringLiteral("T:MNU_FILE"));
        QCOMPARE(open->text(), QStringLiteral("T:MNU_FILE_OPEN"));
        QVERIFY(separator->text().isEmpty());
        QCOMPARE(recent->title(), QStringLiteral("T:MNU_RECENT"));
        QCOMPARE(first->text(), QStringLiteral("T:MNU_FIRST"));
        QCOMPARE(button->text(), QStringLiteral("T:CMD_OK"));
        QCOMPARE(inner->text(), QStringLiteral("T:CMD_INNER"));
        QCOMPARE(label->text(), QStringLiteral("T:LBL_<b>X</b>"));
        // The translated label is switched to plain text, so "<b>X</b>" shows as written rather
        // than as markup.
        QCOMPARE(label->textFormat(), Qt::PlainText);
        // A label that shows a picture keeps its pixmap.
        QVERIFY(!picture->pixmap().isNull());
        QCOMPARE(option->text(), QStringLiteral("T:OPT_A"));
        QCOMPARE(check->text(), QStringLiteral("CHK_A"));
        QCOMPARE(group->title(), QStringLiteral("FRA_A"));
        TextTranslator::install(nullptr);
    }

    // Without an installed translation service the failure reaches the caller.
    void translateFormWithoutLanguage()
    {
        QWidget window;
        window.setWindowTitle(QStringLiteral("TITLE_W"));
        try {
            modLanguage::TranslateForm(&window);
            QFAIL("no failure");
        } catch (const SornError &e) {
            // Translating without a language fails with ObjectNotSet.
            QCOMPARE(e.number(), ErrNo::ObjectNotSet);
        }
        // The failure happens before anything is changed, so the caption is still the untranslated
        // key.
        QCOMPARE(window.windowTitle(), QStringLiteral("TITLE_W"));
    }
};

SORN_TEST_MAIN(TestStartup)
#include "tst_startup.moc"
