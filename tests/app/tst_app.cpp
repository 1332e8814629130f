/*
 * Qt Test cases for the application's support code: the sparse list and keyed collection, the XML
 * error log and how failed log writes are told, error frames and boxes, date parsing, rounding,
 * number checks, the configuration file, preferences and the reseller file. init resets the home
 * folder and the recorded message boxes before each case. Message boxes are captured through
 * TestSupport::messages(), and an answer is given before each box a case expects. Data-driven
 * cases pair a _data function of named rows with a body that fetches them, and cases that install
 * a TextTranslator remove it again with install(nullptr).
 */
#include "CConfiguration.h"
#include "CDSCollection.h"
#include "CDSList.h"
#include "ErrorFrame.h"
#include "SornError.h"
#include "TestSupport.h"
#include "TextTranslator.h"
#include "modConv.h"
#include "modDate.h"
#include "modError.h"
#include "modExtra.h"
#include "modMain.h"
#include "modProject.h"
#include "modSettings.h"

#include <QRegularExpression>
#include <QtTest/QtTest>

#include <csignal>
#include <functional>

#include <sys/resource.h>
#include <unistd.h>

namespace {

// A minimal stored object; its id lets a case check which object sits at an index or key.
struct Thing
{
    int id;
};
using ThingPtr = std::shared_ptr<Thing>;
// Shared pointers are what the containers store; nullptr stands for no object.
ThingPtr thing(int id) { return std::make_shared<Thing>(Thing{id}); }

class FakeTranslator : public TextTranslator
{
public:
    // Prefixes each key with "T:", so a case sees which key a default came from: DEFAULT_PHONE
    // reads back as "T:DEFAULT_PHONE".
    QString TranslateControl(const QString &key) override { return QStringLiteral("T:") + key; }
};

// Cases that put a folder or a link at this path make log writes fail.
QString errorLog() { return TestSupport::programFolder() + QStringLiteral("/error.xml"); }

// The log with its date lines replaced by a fixed text.
QByteArray logWithoutDates()
{
    QByteArray log = TestSupport::readFile(errorLog());
    // Only a date of the form yyyy-MM-dd hh:mm:ss inside DATE tags is replaced; Latin-1 is used
    // both ways, so every other byte passes through unchanged.
    static const QRegularExpression date(QStringLiteral("<DATE>\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d</DATE>"));
    return QString::fromLatin1(log).replace(date, QStringLiteral("<DATE>D</DATE>")).toLatin1();
}

QByteArray record(const char *source, const char *module, const char *function, int line, int number, const char *description)
{
    // One record exactly as the log should hold it: CRLF line ends, two spaces of indent per
    // level, the date already D so it compares with logWithoutDates, and the text unescaped, as
    // the "a < b & c" case expects.
    return QStringLiteral("<ERROR>\r\n  <DATE>D</DATE>\r\n  <SOURCE>\r\n    <ERR_SOURCE>%1</ERR_SOURCE>\r\n"
                          "    <MODULE>%2</MODULE>\r\n    <FUNCTION>%3</FUNCTION>\r\n    <LINE>%4</LINE>\r\n"
                          "  </SOURCE>\r\n  <NUMBER>%5</NUMBER>\r\n  <DESCRIPTION>%6</DESCRIPTION>\r\n</ERROR>\r\n")
        .arg(QString::fromLatin1(source), QString::fromLatin1(module), QString::fromLatin1(function))
        .arg(line)
        .arg(number)
        .arg(QString::fromLatin1(description))
        .toLatin1();
}

} // namespace

// Qt Test runs the private slots as cases in declaration order, calling init before each one.
class TestApp : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        TestSupport::resetHome();
        TestSupport::messages().clear();
    }

    void sparseList_data();
    void sparseList();
    void keyedCollection();
    void errorLogRecords();
    void unwritableLogIsToldOnce_data();
    void unwritableLogIsToldOnce();
    void reportTellsTheLogInItsBox_data();
    void reportTellsTheLogInItsBox();
    void errorFrame();
    void errorBox();
    void parseDate_data();
    void parseDate();
    void exactDate_data();
    void exactDate();
    void roundUp_data();
    void roundUp();
    void divRoundUp_data();
    void divRoundUp();
    void isNumber_data();
    void isNumber();
    void configuration_data();
    void configuration();
    void preferences();
    void refusedPreferenceIsLogged();
    void resellerFile_data();
    void resellerFile();
    void resellerRoundTrip();
};

// count is Count() afterwards, lastIndex is GetLastIndex(), emptyAt lists indices that must give
// no object, and error is the number the last store raised. Storing at 5 in a new list makes Count
// 5 + 101 = 106, storing at 200 makes it 301, and storing at 50, below 106, leaves it as it is.
void TestApp::sparseList_data()
{
    // Operations: "s<i>" stores an object at i, "n<i>" stores none at i, "c" clears.
    QTest::addColumn<QStringList>("operations");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("lastIndex");
    QTest::addColumn<QList<int>>("emptyAt");
    QTest::addColumn<int>("error");
    QTest::newRow("new list") << QStringList{} << 0 << -1 << QList<int>{0} << 0;
    QTest::newRow("store at 5") << QStringList{"s5"} << 106 << 5 << QList<int>{105, 106, 4} << 0;
    QTest::newRow("then 50: no growth") << QStringList{"s5", "s50"} << 106 << 50 << QList<int>{} << 0;
    QTest::newRow("then 200") << QStringList{"s5", "s50", "s200"} << 301 << 200 << QList<int>{300, 301} << 0;
    // Storing none at 7 still grows the list to 7 + 101 = 108, yet the last index stays 0.
    QTest::newRow("none at 7 in a new list") << QStringList{"n7"} << 108 << 0 << QList<int>{7} << 0;
    QTest::newRow("none never lowers") << QStringList{"s10", "n10"} << 111 << 10 << QList<int>{10} << 0;
    // Clear drops the objects and sets the last index to -1 but keeps the count of 301.
    QTest::newRow("clear keeps capacity") << QStringList{"s200", "c"} << 301 << -1 << QList<int>{200} << 0;
    QTest::newRow("store after clear") << QStringList{"s200", "c", "s0"} << 301 << 0 << QList<int>{200} << 0;
    // A negative index raises error 9; 2000000000 raises it too without growing the list.
    QTest::newRow("negative store fails") << QStringList{"s-1"} << 0 << -1 << QList<int>{-1} << 9;
    QTest::newRow("huge store refused") << QStringList{"s2000000000"} << 0 << -1 << QList<int>{} << 9;
}

void TestApp::sparseList()
{
    QFETCH(QStringList, operations);
    QFETCH(int, count);
    QFETCH(int, lastIndex);
    QFETCH(QList<int>, emptyAt);
    QFETCH(int, error);
    CDSList<Thing> list;
    int32_t raised = 0;
    for (const QString &op : operations) {
        // The index is read from the text after the letter; for "c" it is 0 and unused.
        const int index = op.mid(1).toInt();
        if (op[0] == u'c')
            list.Clear();
        else
            raised = TestSupport::errorOf([&] { list.setItems(index, op[0] == u's' ? thing(index) : nullptr); });
    }
    QCOMPARE(raised, error);
    QCOMPARE(list.Count(), count);
    QCOMPARE(list.GetLastIndex(), lastIndex);
    // Indices such as -1 or 106 lie outside the list, where it must still give no object rather
    // than raise an error.
    for (int i : emptyAt)
        QVERIFY2(!list[i], qPrintable(QString::number(i)));
    // An empty list has last index -1 and no object there, so the id check is skipped.
    if (const auto last = list[lastIndex])
        QCOMPARE(last->id, lastIndex);
}

// Storing under an existing key keeps the first object, key(n) is "K" followed by n,
// GetFirstObject and iteration follow insertion order, and Clear leaves nothing under any key.
void TestApp::keyedCollection()
{
    CDSCollection<Thing> c;
    QVERIFY(!c.GetFirstObject());
    c.setItems(9, thing(9));
    c.setItems(2, thing(2));
    c.setItems(5, thing(5));
    c.setItems(7, thing(7));
    c.setItems(7, thing(70)); // the first object stays
    c.setItems(-3, thing(-3));
    QCOMPARE(c[7]->id, 7);
    QVERIFY(!c[8]);
    QCOMPARE(c.GetFirstObject()->id, 9);
    QCOMPARE(CDSCollection<Thing>::key(-3), QStringLiteral("K-3"));
    QCOMPARE(c[-3]->id, -3);
    QList<int> order;
    for (const auto &t : c.gCollection())
        order << t->id;
    QCOMPARE(order, (QList<int>{9, 2, 5, 7, -3}));
    c.Clear();
    QVERIFY(!c.GetFirstObject());
    QVERIFY(!c[9]);
}

void TestApp::errorLogRecords()
{
    // LogError takes number, description, source, line, module and function, and each call appends
    // one record.
    modError::LogError(5, QStringLiteral("Invalid procedure call or argument"), QStringLiteral("sorn"), 300,
                       QStringLiteral("frmMain"), QStringLiteral("ReloadPrefs"));
    modError::LogError(-2147217900, QStringLiteral("a < b & c"), QStringLiteral("Provider"), 0,
                       QStringLiteral("CDBCon"), QStringLiteral("GetRecordset"));
    QCOMPARE(logWithoutDates(),
             record("sorn", "frmMain", "ReloadPrefs", 300, 5, "Invalid procedure call or argument")
                 + record("Provider", "CDBCon", "GetRecordset", 0, -2147217900, "a < b & c"));
    const QByteArray log = TestSupport::readFile(errorLog());
    // The raw log must still begin with a real timestamp in that form, which the replacement above
    // would hide.
    QVERIFY(QRegularExpression(QStringLiteral("^<ERROR>\r\n  <DATE>\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d</DATE>\r\n"))
                .match(QString::fromLatin1(log))
                .hasMatch());

    // A log that cannot be written while no language can say so is lost without a word.
    QDir(TestSupport::programFolder()).removeRecursively();
    // With the folder gone the write fails, and with no translator installed no box appears.
    modError::LogError(1, QStringLiteral("x"), QStringLiteral("sorn"), 0, QStringLiteral("m"), QStringLiteral("p"));
    QVERIFY(TestSupport::messages().shown().empty());
}

// The language's texts, loaded or not yet: once loaded, it tells the log that cannot be written,
// and why.
class LogLanguage : public TextTranslator
{
public:
    bool loaded = false;
    // Before loaded, every key comes back unchanged, standing for texts not loaded yet; once
    // loaded, the three log texts carry %S% for the log's path and %R% for the reason.
    QString TranslateControl(const QString &key) override
    {
        static const QHash<QString, QString> texts{
            {QStringLiteral("ERROR_LOG_NOT_WRITTEN"), QStringLiteral("Cannot write %S%.")},
            {QStringLiteral("ERROR_LOG_DISK_FULL"), QStringLiteral("No room for %S%.")},
            {QStringLiteral("ERROR_LOG_NOT_WRITTEN_WHY"), QStringLiteral("Cannot write %S% (%R%).")},
        };
        return loaded ? texts.value(key, key) : key;
    }
};

// A log that cannot be written is told once a run, in the language's words naming the file and
// why: the user may not write the folder, there is no room for it (a full disk, a file-size limit),
// or another reason in the system's words; from the first record lost once the language's texts
// are loaded. A log cut short keeps its earlier records whole.
void TestApp::unwritableLogIsToldOnce_data()
{
    // how is the way the log is made unwritable: folder, full, full after a record, device or
    // read-only.
    QTest::addColumn<QString>("how");
    QTest::addColumn<QByteArray>("kept"); // what the log holds afterwards
    QTest::addColumn<QString>("words");   // the box, %1 the log's path
    // A folder in the log's place stops even the superuser.
    QTest::newRow("a folder in its place") << "folder" << QByteArray() << "Cannot write %1 (Is a directory).";
    // A file-size limit of 0 bytes leaves no room even for the first record.
    QTest::newRow("a full disk, no log yet") << "full" << QByteArray() << "No room for %1.";
    QTest::newRow("a full disk in the middle of a record")
        << "full after a record" << record("sorn", "m", "p", 100, 5, "kept") << "No room for %1.";
    // The log's path becomes a symbolic link to /dev/full, where every write fails for lack of
    // room.
    QTest::newRow("the log on a full device") << "device" << QByteArray() << "No room for %1.";
    QTest::newRow("a program folder the user may not write") << "read-only" << QByteArray() << "Cannot write %1.";
}

void TestApp::unwritableLogIsToldOnce()
{
    QFETCH(QString, how);
    QFETCH(QByteArray, kept);
    QFETCH(QString, words);
    modMain::ReleaseGlobals(); // a new run
    LogLanguage language;
    TextTranslator::install(&language);
    if (how == QLatin1String("folder"))
        QVERIFY(QDir().mkpath(errorLog()));
    if (how == QLatin1String("device"))
        QVERIFY(QFile::link(QStringLiteral("/dev/full"), errorLog()));
    const auto log = [](const char *description) {
        modError::LogError(5, QString::fromLatin1(description), QStringLiteral("sorn"), 100, QStringLiteral("m"),
                           QStringLiteral("p"));
    };
    // The records lost, and what was told of them.
    const auto loseRecords = [&] {
        log("lost"); // before the language's texts: nothing to say it with
        const bool silent = TestSupport::messages().shown().empty();
        // From here the texts are loaded, and the next lost record is the first that can be told.
        language.loaded = true;
        // One answer for the one box expected.
        TestSupport::messages().answer(Msg::Ok);
        log("lost");
        // Three records are lost after loading, yet exactly one box must appear: the loss is told
        // once a run.
        log("lost");
        log("lost");
        const auto &shown = TestSupport::messages().shown();
        // words.arg fills %1 with the log's path, as the language's text did with %S%.
        return silent && shown.size() == 1 && shown[0].box.text == words.arg(errorLog());
    };
    if (how == QLatin1String("read-only")) {
        // The superuser writes any folder: the log is written by an unprivileged user.
        const QString folder = TestSupport::programFolder();
        // Write permission on the program folder is removed for everyone.
        QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup
                                                  | QFile::ReadOther | QFile::ExeOther));
        // The lambda runs in a child process whose exit code comes back, so changing users there
        // leaves the test process as it was.
        const int told = TestSupport::inChild([&] {
            // As superuser, drop to group and user 65534, the group first because a process that
            // has given up root can no longer change its group; 98 tells the parent the switch
            // failed.
            if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
                return 98;
            return loseRecords() ? 0 : 1;
        });
        // Owner write is restored so that later cases can use the folder.
        QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        TextTranslator::install(nullptr);
        QCOMPARE(told, 0);
        // The refused write must not have created the log.
        QVERIFY(!QFileInfo::exists(errorLog()));
        return;
    }
    // -1 means no size limit, for the folder and device cases.
    qint64 limit = -1;
    if (how == QLatin1String("full"))
        limit = 0;
    else if (how == QLatin1String("full after a record")) {
        log("kept");
        limit = QFileInfo(errorLog()).size() + 100; // room for part of the next record only
    }
    bool told = false;
    {
        // The limit holds only while records are lost, so the reads below and later cases are not
        // limited.
        TestSupport::FileSizeLimit full(limit);
        told = loseRecords();
    }
    TextTranslator::install(nullptr);
    // On failure the message shows the text of the last box, or "no box".
    QVERIFY2(told, TestSupport::messages().shown().empty() ? "no box"
                                                           : qPrintable(TestSupport::messages().shown().back().box.text));
    // A folder must still be there, the link to the device is removed, and otherwise the log must
    // hold just kept: no trace of a record cut short, while earlier records stay whole.
    if (how == QLatin1String("folder"))
        QVERIFY(QFileInfo(errorLog()).isDir());
    else if (how == QLatin1String("device"))
        QVERIFY(QFile::remove(errorLog()));
    else
        QCOMPARE(logWithoutDates(), kept);
}

// A failure the user is shown in its box, while the log cannot be written: one box says both, the
// first time; later failures show their box alone. A failure the database connection has shown
// already gets the log's words in a box of their own.
void TestApp::reportTellsTheLogInItsBox_data()
{
    // shownAlready marks the failure as shown before it is reported.
    QTest::addColumn<bool>("shownAlready");
    QTest::addColumn<QStringList>("boxes");
    // The log's note follows the failure's own text after one blank line.
    const QString note = QStringLiteral("\r\n\r\nCannot write %1 (Is a directory).").arg(errorLog());
    const QString box = QStringLiteral("Module: \r\nfrmMain\r\n\r\nError: Disk full\r\n\r\nInfo: offer.pdf");
    // The first failure's box carries the note; the second identical failure shows its box alone.
    QTest::newRow("the failure's box") << false << QStringList{box + note, box};
    // When each failure counts as shown already, the log's words get one box of their own and
    // nothing else is shown for either failure.
    QTest::newRow("a failure shown already")
        << true << QStringList{QStringLiteral("Cannot write %1 (Is a directory).").arg(errorLog())};
}

void TestApp::reportTellsTheLogInItsBox()
{
    QFETCH(bool, shownAlready);
    QFETCH(QStringList, boxes);
    modMain::ReleaseGlobals(); // a new run
    LogLanguage language;
    language.loaded = true;
    TextTranslator::install(&language);
    QVERIFY(QDir().mkpath(errorLog()));
    // Two identical failures in one run, so the second shows what a repeat does.
    for (int i = 0; i < 2; ++i) {
        // An answer for a box that one pass may show.
        TestSupport::messages().answer(Msg::Ok);
        const SornError failure(61, QStringLiteral("Disk full"));
        failure.markShown(shownAlready);
        ErrorFrame frame("frmMain", "MenuPrint");
        // The module and info given here are the ones the box text shows.
        frame.report(std::make_exception_ptr(failure), QStringLiteral("frmMain"), QStringLiteral("offer.pdf"));
    }
    TextTranslator::install(nullptr);
    QStringList texts;
    for (const auto &shown : TestSupport::messages().shown())
        texts << shown.box.text;
    QCOMPARE(texts, boxes);
}

void TestApp::errorFrame()
{
    // A procedure that fails at its step 300 returns what it had set so far.
    auto reloadPrefs = [](bool fail) {
        // step(n) sets the line a failure is logged with; run catches what its body throws and
        // logs it, so the call returns with result still 2.
        int32_t result = 0;
        ErrorFrame frame("frmMain", "ReloadPrefs");
        frame.run([&] {
            frame.step(100);
            result = 1;
            frame.step(200);
            result = 2;
            frame.step(300);
            if (fail)
                throw SornError(SornError::OwnError, QStringLiteral("Can't save order twice!"));
            result = 3;
        });
        return result;
    };
    // The failing call returns what it had set; the call that ends normally returns 3.
    QCOMPARE(reloadPrefs(true), 2);
    QCOMPARE(reloadPrefs(false), 3);
    // Only the failing call logged a record: OwnError appears as 1000 and the line as 300, the
    // last step reached.
    QCOMPARE(logWithoutDates(), record("sorn", "frmMain", "ReloadPrefs", 300, 1000, "Can't save order twice!"));

    // The log-and-go-on form runs every step.
    QFile::remove(errorLog());
    QList<int> ran;
    ErrorFrame load("frmMain", "Form_Load");
    // attempt runs its body as that step and logs anything thrown before going on: FileNotFound
    // logs as 53 "File not found", a std::runtime_error as 51 with its what() text, and step 200
    // logs nothing.
    load.attempt(100, [&] { ran << 100; raiseError(ErrNo::FileNotFound); });
    load.attempt(200, [&] { ran << 200; });
    load.attempt(300, [&] { ran << 300; throw std::runtime_error("boom"); });
    QCOMPARE(ran, (QList<int>{100, 200, 300}));
    QCOMPARE(logWithoutDates(), record("sorn", "frmMain", "Form_Load", 100, 53, "File not found")
                                    + record("sorn", "frmMain", "Form_Load", 300, 51, "boom"));
}

void TestApp::errorBox()
{
    TestSupport::messages().answer(Msg::Ok);
    // ShowErrorBox takes module, error text and info; an empty info still leaves "Info: " at the
    // end, under the title Error with an OK button only.
    modError::ShowErrorBox(QStringLiteral("CDBCon"), QStringLiteral("T"), QString());
    const auto &shown = TestSupport::messages().shown();
    QCOMPARE(shown.size(), size_t(1));
    QCOMPARE(shown[0].box.title, QStringLiteral("Error"));
    QCOMPARE(shown[0].box.buttons(), int(Msg::OkOnly));
    QCOMPARE(shown[0].box.text, QStringLiteral("Module: \r\nCDBCon\r\n\r\nError: T\r\n\r\nInfo: "));
}

// Parts beyond their range carry over as in date arithmetic: month 13 of 2024 is January 2025, day
// 32 of January is 1 February, day 0 of March is 29 February 2024, and month 0 is December 2023.
// Non-digits or a short text raise error 13.
void TestApp::parseDate_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QDate>("expected");
    QTest::addColumn<int>("error");
    QTest::newRow("YYMMDD") << "240315" << "YYMMDD" << QDate(2024, 3, 15) << 0;
    QTest::newRow("DDMMYY") << "150324" << "DDMMYY" << QDate(2024, 3, 15) << 0;
    QTest::newRow("MMDDYY") << "031524" << "MMDDYY" << QDate(2024, 3, 15) << 0;
    // Format letters match in upper case only; "yymmdd" gives 30 December 1899 and raises no
    // error.
    QTest::newRow("lower case") << "240315" << "yymmdd" << QDate(1899, 12, 30) << 0;
    QTest::newRow("month 13") << "241301" << "YYMMDD" << QDate(2025, 1, 1) << 0;
    QTest::newRow("day 32") << "240132" << "YYMMDD" << QDate(2024, 2, 1) << 0;
    QTest::newRow("day 0") << "240300" << "YYMMDD" << QDate(2024, 2, 29) << 0;
    QTest::newRow("month 0") << "240015" << "YYMMDD" << QDate(2023, 12, 15) << 0;
    // A two-digit year of 99 is 1999, while 24 is 2024.
    QTest::newRow("old century") << "991231" << "YYMMDD" << QDate(1999, 12, 31) << 0;
    QTest::newRow("non-digits") << "24ab15" << "YYMMDD" << QDate() << 13;
    QTest::newRow("too short") << "2403" << "YYMMDD" << QDate() << 13;
}

void TestApp::parseDate()
{
    QFETCH(QString, value);
    QFETCH(QString, format);
    QFETCH(QDate, expected);
    QFETCH(int, error);
    QDate result;
    QCOMPARE(TestSupport::errorOf([&] { result = modDate::ParseDateByFormat(value, format); }), error);
    if (!error)
        QCOMPARE(result, expected);
}

// Nothing carries over and nothing is raised: an impossible day, unreadable text or a format
// without a day gives no date. Years 00 to 29 are 20xx and 30 to 99 are 19xx, so 29 gives 2029 and
// 30 gives 1930; 2000 and 2028 have a 29 February, 2027 has none.
void TestApp::exactDate_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QDate>("expected"); // null: no such day
    QTest::newRow("YYMMDD") << "240315" << "YYMMDD" << QDate(2024, 3, 15);
    QTest::newRow("DDMMYY") << "150324" << "DDMMYY" << QDate(2024, 3, 15);
    QTest::newRow("MMDDYY") << "031524" << "MMDDYY" << QDate(2024, 3, 15);
    QTest::newRow("the same years: 29 is 2029") << "291231" << "YYMMDD" << QDate(2029, 12, 31);
    QTest::newRow("the same years: 30 is 1930") << "300101" << "YYMMDD" << QDate(1930, 1, 1);
    QTest::newRow("31 February, no carry") << "260231" << "YYMMDD" << QDate();
    QTest::newRow("29 February 2028") << "280229" << "YYMMDD" << QDate(2028, 2, 29);
    QTest::newRow("29 February 2027") << "270229" << "YYMMDD" << QDate();
    QTest::newRow("29 February 2000") << "000229" << "YYMMDD" << QDate(2000, 2, 29);
    QTest::newRow("31 April") << "260431" << "YYMMDD" << QDate();
    QTest::newRow("30 April") << "260430" << "YYMMDD" << QDate(2026, 4, 30);
    QTest::newRow("month 13") << "241301" << "YYMMDD" << QDate();
    QTest::newRow("month 0") << "240015" << "YYMMDD" << QDate();
    QTest::newRow("day 0") << "240300" << "YYMMDD" << QDate();
    QTest::newRow("a letter, no error") << "24ab15" << "YYMMDD" << QDate();
    QTest::newRow("too short") << "2403" << "YYMMDD" << QDate();
    QTest::newRow("a format without a day") << "240315" << "YYMM" << QDate();
}

void TestApp::exactDate()
{
    QFETCH(QString, value);
    QFETCH(QString, format);
    QFETCH(QDate, expected);
    std::optional<QDate> result;
    QCOMPARE(TestSupport::errorOf([&] { result = modDate::ExactDateByFormat(value, format); }), 0);
    // value_or turns an empty result into a null QDate, so a null expected date covers either kind
    // of no-date answer.
    QCOMPARE(result.value_or(QDate()), expected);
}

// Rounds up to the next whole number: 2.1 gives 3, 3.0001 gives 4 and -2.5 gives -1, while whole
// values stay.
void TestApp::roundUp_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("expected");
    QTest::newRow("whole") << 3.0 << 3.0;
    QTest::newRow("just above") << 3.0001 << 4.0;
    QTest::newRow("2.1") << 2.1 << 3.0;
    QTest::newRow("-0.5") << -0.5 << 0.0;
    QTest::newRow("-2.5") << -2.5 << -1.0;
    QTest::newRow("-2") << -2.0 << -2.0;
}

void TestApp::roundUp()
{
    QFETCH(double, value);
    QFETCH(double, expected);
    QCOMPARE(modExtra::RoundUp(value), expected);
    // 3e10 raises error 6.
    QCOMPARE(TestSupport::errorOf([] { modExtra::RoundUp(3e10); }), 6);
}

// For a non-negative a the quotient is rounded up: 7 / 6 gives 2 and 12 / 6 gives 2; for -7 / 6 it
// is -1, the whole part only.
void TestApp::divRoundUp_data()
{
    QTest::addColumn<int>("a");
    QTest::addColumn<int>("b");
    QTest::addColumn<double>("expected");
    QTest::newRow("nothing") << 0 << 6 << 0.0;
    QTest::newRow("one") << 1 << 6 << 1.0;
    QTest::newRow("exactly one") << 6 << 6 << 1.0;
    QTest::newRow("a remainder") << 7 << 6 << 2.0;
    QTest::newRow("exactly two") << 12 << 6 << 2.0;
    QTest::newRow("negative: whole part only") << -7 << 6 << -1.0;
}

void TestApp::divRoundUp()
{
    QFETCH(int, a);
    QFETCH(int, b);
    QFETCH(double, expected);
    QCOMPARE(modExtra::DivRoundUp(int16_t(a), int16_t(b)), expected);
    // Dividing by zero raises error 11.
    QCOMPARE(TestSupport::errorOf([] { modExtra::DivRoundUp(5, 0); }), 11);
}

// Blanks around a number are allowed, but not an empty text or trailing letters; IsNonZeroNumber
// also needs a value other than 0, so "0.0" is a number but not a non-zero one.
void TestApp::isNumber_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("number");
    QTest::addColumn<bool>("nonZero");
    QTest::newRow("integer") << "600" << true << true;
    QTest::newRow("blanks around") << " 600 " << true << true;
    QTest::newRow("decimal") << "12.5" << true << true;
    QTest::newRow("negative") << "-3" << true << true;
    QTest::newRow("zero") << "0" << true << false;
    QTest::newRow("zero decimal") << "0.0" << true << false;
    QTest::newRow("empty") << "" << false << false;
    QTest::newRow("text") << "abc" << false << false;
    QTest::newRow("trailing letters") << "12a" << false << false;
}

void TestApp::isNumber()
{
    QFETCH(QString, text);
    QFETCH(bool, number);
    QFETCH(bool, nonZero);
    QCOMPARE(modConv::IsNumber(text), number);
    QCOMPARE(modConv::IsNonZeroNumber(text), nonZero);
}

// Lines are key = value: spaces around the first = go, tabs stay, and a later = is part of the
// value, so "DSN=x;UID=y" is kept whole. Quotes keep blanks inside; an open quote loses the
// value's last character, so "abc gives ab. Keys are case-sensitive, the first of duplicate keys
// wins, and a section line gives no key. A value of one lone quote raises error 5 and ends
// loading, keeping the keys read before it.
void TestApp::configuration_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("error");
    QTest::newRow("second = kept") << QByteArray("ConnectionString = DSN=x;UID=y\r\n") << "ConnectionString"
                                   << "DSN=x;UID=y" << 0;
    // Looking up the empty key finds no value from a line that starts with =.
    QTest::newRow("line starting with =") << QByteArray("=Orphan\r\nA=1\r\n") << "" << "" << 0;
    QTest::newRow("quotes keep blanks") << QByteArray("Name = \"  two  \"\r\n") << "Name" << "  two  " << 0;
    QTest::newRow("open quote loses last") << QByteArray("Name = \"abc\r\n") << "Name" << "ab" << 0;
    QTest::newRow("first duplicate wins") << QByteArray("A=1\r\nA=2\r\n") << "A" << "1" << 0;
    QTest::newRow("case-sensitive") << QByteArray("ModuleSave=TRUE\r\n") << "modulesave" << "" << 0;
    QTest::newRow("tabs stay") << QByteArray("A =\t1\t\n") << "A" << "\t1\t" << 0;
    QTest::newRow("section lines skipped") << QByteArray("[General]\nB=2\n") << "[General]" << "" << 0;
    QTest::newRow("lone quote ends loading") << QByteArray("A=1\r\nB=\"\r\nC=3\r\n") << "A" << "1" << 5;
    QTest::newRow("nothing after lone quote") << QByteArray("A=1\r\nB=\"\r\nC=3\r\n") << "C" << "" << 5;
}

void TestApp::configuration()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(int, error);
    const QString path = TestSupport::programFolder() + QStringLiteral("/sorn.ini");
    TestSupport::writeFile(path, file);
    CConfiguration config;
    // error is the number LoadConfiguration raised; GetKeyValue gives an empty text for a key it
    // does not hold.
    QCOMPARE(TestSupport::errorOf([&] { config.LoadConfiguration(path); }), error);
    QCOMPARE(config.GetKeyValue(key), value);

    CConfiguration missing;
    // A file that does not exist raises error 53.
    QCOMPARE(TestSupport::errorOf([&] { missing.LoadConfiguration(path + QStringLiteral(".none")); }), 53);
}

void TestApp::preferences()
{
    // Until a value is written, ReadIniSetting returns the default given.
    QCOMPARE(modSettings::ReadIniSetting("General", "NewStartup", "Yes"), QStringLiteral("Yes"));
    QCOMPARE(modSettings::ReadIniSetting("View", "DrawObjNo", "No"), QStringLiteral("No"));
    modSettings::WriteIniSetting("General", "NewStartup", "yes");
    QVERIFY(QFile::exists(TestSupport::prefsFile()));
    QCOMPARE(modSettings::ReadIniSetting("General", "NewStartup", "Yes"), QStringLiteral("yes"));
    // The same key in another section is stored apart, so General keeps "yes".
    modSettings::WriteIniSetting("View", "NewStartup", "No");
    QCOMPARE(modSettings::ReadIniSetting("General", "NewStartup", "Yes"), QStringLiteral("yes"));
    QCOMPARE(modSettings::ReadIniSetting("View", "NewStartup", "Yes"), QStringLiteral("No"));
    // A 70-character value reads back as its first 63.
    modSettings::WriteIniSetting("Window", "WindowWidth", QString(70, u'9'));
    QCOMPARE(modSettings::ReadIniSetting("Window", "WindowWidth", ""), QString(63, u'9'));
}

// A preference the system refuses to store reaches the error log; the caller goes on.
void TestApp::refusedPreferenceIsLogged()
{
    QVERIFY(QDir().mkpath(TestSupport::prefsFile())); // a folder where the file belongs
    // The write is refused, yet the call returns normally.
    modSettings::WriteIniSetting("General", "NewStartup", "No");
    QVERIFY(QFileInfo(TestSupport::prefsFile()).isDir());
    // One record, its description naming the file and the system's reason.
    const QList<QByteArray> around = record("sorn", "modSettings", "WriteIniSetting", 100, 75, "@").split('@');
    const QByteArray log = logWithoutDates();
    QVERIFY2(log.startsWith(around[0] + "Cannot write " + TestSupport::prefsFile().toLatin1() + ": ")
                 && log.endsWith(around[1]) && log.count("<ERROR>") == 1,
             log.constData());
    // The folder is removed so later cases can write the file.
    QVERIFY(QDir().rmdir(TestSupport::prefsFile()));
}

// The file's lines are company, address, customer number, zip, city, phone and fax, in another
// order than LoadResellerInfo's parameters. Five lines leave phone and fax as they were. With no
// file, custNo, address, phone and fax take translated defaults, address that of DEFAULT_COMPANY,
// while company, city and zip keep what they held.
void TestApp::resellerFile_data()
{
    QTest::addColumn<QByteArray>("file"); // empty: no file
    QTest::addColumn<QStringList>("expected"); // custNo, address, company, city, zip, phone, fax
    const QStringList before{"c0", "a0", "co0", "ci0", "z0", "p0", "f0"};
    QTest::newRow("no file") << QByteArray() << QStringList{"T:DEFAULT_CUSTNO", "T:DEFAULT_COMPANY", "co0", "ci0", "z0",
                                                            "T:DEFAULT_PHONE", "T:DEFAULT_FAX"};
    QTest::newRow("five lines") << QByteArray("Co\r\nStreet 1\r\n4711\r\n12345\r\nTown\r\n")
                                << QStringList{"4711", "Street 1", "Co", "Town", "12345", "p0", "f0"};
    QTest::newRow("seven lines") << QByteArray("Co\r\nStreet 1\r\n4711\r\n12345\r\nTown\r\n+1\r\n+2\r\n")
                                 << QStringList{"4711", "Street 1", "Co", "Town", "12345", "+1", "+2"};
}

void TestApp::resellerFile()
{
    QFETCH(QByteArray, file);
    QFETCH(QStringList, expected);
    FakeTranslator translator;
    TextTranslator::install(&translator);
    // An empty file column means no file is written at all.
    if (!file.isEmpty())
        TestSupport::writeFile(TestSupport::programFolder() + QStringLiteral("/reseller.nfo"), file);
    QString custNo = "c0", address = "a0", company = "co0", city = "ci0", zip = "z0", phone = "p0", fax = "f0";
    modProject::LoadResellerInfo(custNo, address, company, city, zip, phone, fax);
    QCOMPARE((QStringList{custNo, address, company, city, zip, phone, fax}), expected);
    TextTranslator::install(nullptr);
}

void TestApp::resellerRoundTrip()
{
    // SaveResellerInfo takes customer number, company, address, zip, city, phone and fax; the file
    // stores each character as one byte, the euro sign as 0x80, and loading gives back the same
    // texts.
    modProject::SaveResellerInfo("4711", "Skåp AB", "Storgatan 1 €", "11122", "Göteborg", "+46 1", "+46 2");
    QCOMPARE(TestSupport::readFile(TestSupport::programFolder() + QStringLiteral("/reseller.nfo")),
             QByteArray("Sk\xE5p AB\r\nStorgatan 1 \x80\r\n4711\r\n11122\r\nG\xF6teborg\r\n+46 1\r\n+46 2\r\n"));
    QString custNo, address, company, city, zip, phone, fax;
    modProject::LoadResellerInfo(custNo, address, company, city, zip, phone, fax);
    QCOMPARE((QStringList{custNo, company, address, zip, city, phone, fax}),
             (QStringList{"4711", "Skåp AB", "Storgatan 1 €", "11122", "Göteborg", "+46 1", "+46 2"}));
}

SORN_TEST_MAIN(TestApp)
#include "tst_app.moc"
