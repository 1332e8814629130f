#include "AtomicFile.h"
#include "Conversions.h"
#include "MessageService.h"
#include "PrivateProfile.h"
#include "ProgramFolder.h"
#include "SornError.h"
#include "TestSupport.h"
#include "TextFile.h"
#include "Twips.h"

#include <QtTest/QtTest>

#include <functional>
#include <memory>
#include <optional>

#include <cerrno>
#include <csignal>
#include <cstring>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>

using FileChange = std::function<void(const QString &path)>;
Q_DECLARE_METATYPE(FileChange)

namespace {

// Writes the file in place, as another program would, and gives it back its old times.
void rewriteKeepingTimes(const QString &path, const QByteArray &bytes)
{
    struct stat before{};
    QVERIFY(::stat(QFile::encodeName(path).constData(), &before) == 0);
    TestSupport::writeFile(path, bytes);
    const timespec times[2] = {before.st_atim, before.st_mtim};
    QVERIFY(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0) == 0);
}

// Waits until a file's stamp tells any further change: past the tick it was written in, or two
// seconds on a file system that keeps whole seconds.
void letSettle(const QString &path)
{
    struct stat st{};
    QVERIFY(::stat(QFile::encodeName(path).constData(), &st) == 0);
    QTest::qSleep(st.st_ctim.tv_nsec == 0 ? 2100 : 30);
}

// What a folder holds, hidden entries too, by name.
QStringList entriesOf(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

} // namespace

class TestPlatform : public QObject
{
    Q_OBJECT

private slots:
    void init() { TestSupport::resetHome(); }

    void wholeNumbers_data();
    void wholeNumbers();
    void valueReading_data();
    void valueReading();
    void strictReading();
    void axisVector();
    void currency();
    void currencyHalves_data();
    void currencyHalves();
    void windows1252();
    void linesAndAtomicWrite();
    void interruptedSaveLeavesNothing_data();
    void interruptedSaveLeavesNothing();
    void replacementKeepsTheFilesWays_data();
    void replacementKeepsTheFilesWays();
    void saveWhereFilesCannotBeLocked_data();
    void saveWhereFilesCannotBeLocked();
    void leftSavesWhereFilesCannotBeLocked_data();
    void leftSavesWhereFilesCannotBeLocked();
    void claimOnAShareWithLocks_data();
    void claimOnAShareWithLocks();
    void appendIsWholeOrNothing_data();
    void appendIsWholeOrNothing();
    void profileReadsAndWrites();
    void profileSeesOtherWriters_data();
    void profileSeesOtherWriters();
    void programFolderPaths_data();
    void programFolderPaths();
    void scriptedBoxes();
    void twips();
};

void TestPlatform::wholeNumbers_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<bool>("integer"); // 16-bit, else 32-bit
    QTest::addColumn<int>("expected");
    QTest::addColumn<int>("error");
    QTest::newRow("long 1200.5 to even") << 1200.5 << false << 1200 << 0;
    QTest::newRow("long 1201.5 to even") << 1201.5 << false << 1202 << 0;
    QTest::newRow("long -2.5") << -2.5 << false << -2 << 0;
    QTest::newRow("long 2.6") << 2.6 << false << 3 << 0;
    QTest::newRow("long overflow") << 2147483648.0 << false << 0 << 6;
    QTest::newRow("integer 32766.5") << 32766.5 << true << 32766 << 0;
    QTest::newRow("integer 32767.5 overflows") << 32767.5 << true << 0 << 6;
    QTest::newRow("integer -32768") << -32768.0 << true << -32768 << 0;
    QTest::newRow("integer -32769") << -32769.0 << true << 0 << 6;
}

void TestPlatform::wholeNumbers()
{
    QFETCH(double, value);
    QFETCH(bool, integer);
    QFETCH(int, expected);
    QFETCH(int, error);
    int result = 0;
    const int32_t raised = TestSupport::errorOf([&] { result = integer ? Conv::toInteger(value) : Conv::toLong(value); });
    QCOMPARE(raised, error);
    if (!error)
        QCOMPARE(result, expected);
}

void TestPlatform::valueReading_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("expected");
    QTest::newRow("leading number") << "12abc" << 12.0;
    QTest::newRow("no number") << "abc" << 0.0;
    QTest::newRow("empty") << "" << 0.0;
    QTest::newRow("blanks skipped") << "  1 2.5x" << 12.5;
    QTest::newRow("point separator") << "3.25" << 3.25;
    QTest::newRow("comma ends") << "3,25" << 3.0;
    QTest::newRow("sign") << "-7mm" << -7.0;
    QTest::newRow("exponent") << "1e3" << 1000.0;
}

void TestPlatform::valueReading()
{
    QFETCH(QString, text);
    QFETCH(double, expected);
    QCOMPARE(Conv::val(text), expected);
}

void TestPlatform::strictReading()
{
    QCOMPARE(Conv::strictNumber(QStringLiteral(" 42 ")), 42.0);
    QCOMPARE(Conv::strictNumber(QStringLiteral("-1.5")), -1.5);
    QCOMPARE(TestSupport::errorOf([] { Conv::strictNumber(QStringLiteral("12abc")); }), 13);
    QCOMPARE(TestSupport::errorOf([] { Conv::strictNumber(QString()); }), 13);
    QCOMPARE(Conv::toLong(QVariant(QStringLiteral("1201.5"))), 1202);
    QCOMPARE(Conv::toInteger(QVariant(true)), int16_t(-1));
    QCOMPARE(Conv::toLong(QVariant()), 0);
    QCOMPARE(TestSupport::errorOf([] { Conv::toLong(QVariant(QMetaType(QMetaType::Int))); }), 94);
}

void TestPlatform::axisVector()
{
    AxisVector v(100.0f, 200.0f, 300.0f);
    QCOMPARE(v[1], 100.0f);
    QCOMPARE(v[3], 300.0f);
    v[2] = 5.0f;
    QCOMPARE(v.y(), 5.0f);
    QCOMPARE(v[0], 0.0f);
    QCOMPARE(TestSupport::errorOf([&] { v[4] = 1.0f; }), 9);
    QCOMPARE(TestSupport::errorOf([&] { (void)v[-1]; }), 9);
}

void TestPlatform::currency()
{
    const Currency price(19.99);
    QCOMPARE((price * int64_t(3)).count(), int64_t(599700));
    QVERIFY(price * int64_t(3) == Currency(59.97));
    QCOMPARE((price + price + price).toDouble(), 59.97);
    QCOMPARE((Currency::fromCount(1) * 0.5).count(), int64_t(0)); // half a count, to even
    QCOMPARE((Currency::fromCount(3) * 0.5).count(), int64_t(2));
    QCOMPARE((Currency(1.5) * Currency(2.0)).toDouble(), 3.0);
    QCOMPARE((Currency(10.0) * 0.19).toDouble(), 1.9);
    const Currency big = Currency::fromCount(std::numeric_limits<int64_t>::max() - 5);
    QCOMPARE(TestSupport::errorOf([&] { (void)(big + Currency(1.0)); }), 6);
    QCOMPARE(TestSupport::errorOf([&] { (void)(big * int64_t(2)); }), 6);
    QCOMPARE(TestSupport::errorOf([] { Currency c(1e16); Q_UNUSED(c); }), 6);
}

// Decimal halves of a count: the value is scaled by 10 000 in double precision and rounds to the
// even neighbour. The "wide" rows are those that a product kept in extended precision rounds the
// other way (the text gives that wrong count); the "exact" rows are binary fractions, halves in
// any precision, that tell half to even from half away from zero and from truncation.
void TestPlatform::currencyHalves_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<qint64>("count");
    QTest::newRow("wide 0.25 x 0.005 down to 12, not 13") << 0.25 * 0.005 << qint64(12);
    QTest::newRow("wide -0.25 x 0.005 to -12, not -13") << -0.25 * 0.005 << qint64(-12);
    QTest::newRow("wide 1.25 x 0.015 up to 188, not 187") << 1.25 * 0.015 << qint64(188);
    QTest::newRow("wide 3 x 0.25 x 0.005 up to 38, not 37") << 3.0 * 0.25 * 0.005 << qint64(38);
    QTest::newRow("wide 9.99 x 0.365 up to 36464, not 36463") << 9.99 * 0.365 << qint64(36464);
    QTest::newRow("wide 9.99 x 0.755 down to 75424, not 75425") << 9.99 * 0.755 << qint64(75424);
    QTest::newRow("wide 0.00155 up to 16, not 15") << 0.00155 << qint64(16);
    QTest::newRow("wide rebate 1250 counts / 100 down to 12") << Currency::fromCount(1250).toDouble() / 100.0 << qint64(12);
    QTest::newRow("both 0.00135 up to 14") << 0.00135 << qint64(14);
    QTest::newRow("both 0.00145 down to 14") << 0.00145 << qint64(14);
    QTest::newRow("exact 1/32 down to 312") << 0.03125 << qint64(312);
    QTest::newRow("exact 3/32 up to 938") << 0.09375 << qint64(938);
    QTest::newRow("exact -3/32 to -938") << -0.09375 << qint64(-938);
    QTest::newRow("exact 1.25 x 0.125 down to 1562") << 1.25 * 0.125 << qint64(1562);
    QTest::newRow("above a half up") << 0.00125001 << qint64(13);
    QTest::newRow("below a half down") << 0.00124999 << qint64(12);
}

void TestPlatform::currencyHalves()
{
    QFETCH(double, value);
    QFETCH(qint64, count);
    QCOMPARE(Currency(value).count(), count);
}

void TestPlatform::windows1252()
{
    const QString text = QStringLiteral("å ö € „quoted“ ™");
    const QByteArray bytes = TextFile::encode1252(text);
    QCOMPARE(bytes, QByteArray("\xE5 \xF6 \x80 \x84quoted\x93 \x99"));
    QCOMPARE(TextFile::decode1252(bytes), text);
    QCOMPARE(TextFile::encode1252(QStringLiteral("\u4e2d")), QByteArray("?"));
}

void TestPlatform::linesAndAtomicWrite()
{
    const QString path = TestSupport::programFolder() + QStringLiteral("/lines.txt");
    TextFile::write(path, QStringLiteral("a\r\nb\nc\rd\r\n"));
    QCOMPARE(TextFile::readLines(path), (QStringList{"a", "b", "c", "d"}));
    QCOMPARE(TextFile::splitLines(QStringLiteral("a\r\n\r\nb")), (QStringList{"a", "", "b"}));
    QCOMPARE(TestSupport::errorOf([] { TextFile::read(TestSupport::programFolder() + QStringLiteral("/none")); }), 53);
    QCOMPARE(TestSupport::errorOf([] { TextFile::write(QStringLiteral("/proc/forbidden/x.txt"), QStringLiteral("x")); }), 75);
}

// A save killed while it writes leaves its temporary file beside the file, which keeps its old
// bytes. The next save of that file removes it, and so does the removal over the whole folder (the
// program's start), which takes what any save there left; neither takes anything a save did not
// leave, nor the file a running save holds.
void TestPlatform::interruptedSaveLeavesNothing_data()
{
    QTest::addColumn<QString>("saved");     // the file saved
    QTest::addColumn<QString>("neighbour"); // beside it; empty: nothing
    QTest::addColumn<QString>("kind");      // of the neighbour: file, held (by a running save), link, folder
    QTest::addColumn<bool>("bySave");       // the next save of the file removes the neighbour
    QTest::addColumn<bool>("byFolder");     // the removal over the folder does
    const QString plan = QStringLiteral("Plan.xml");
    const QString left = QStringLiteral(".Plan.xml.4242-00000000deadbeef.saving");
    QTest::newRow("only the interrupted save's") << plan << QString() << "file" << false << false;
    QTest::newRow("a name near the file system's limit")
        << QString(246, u'n') + QStringLiteral(".xml") << QString() << "file" << false << false;
    QTest::newRow("left by another save of the file") << plan << left << "file" << true << true;
    QTest::newRow("held by a running save of the file") << plan << left << "held" << false << false;
    QTest::newRow("left by a save of another file")
        << plan << QStringLiteral(".Plan.xml.bak.4242-00000000deadbeef.saving") << "file" << false << true;
    QTest::newRow("a user's backup") << plan << QStringLiteral("Plan.xml.backup") << "file" << false << false;
    QTest::newRow("another program's temporary name") << plan << QStringLiteral("Plan.xml.GxdqiD") << "file" << false << false;
    QTest::newRow("not hidden") << plan << left.mid(1) << "file" << false << false;
    QTest::newRow("a short random part") << plan << QStringLiteral(".Plan.xml.4242-deadbeef.saving") << "file" << false << false;
    QTest::newRow("capital hex digits") << plan << QStringLiteral(".Plan.xml.4242-00000000DEADBEEF.saving") << "file" << false
                                        << false;
    QTest::newRow("no process") << plan << QStringLiteral(".Plan.xml.-00000000deadbeef.saving") << "file" << false << false;
    QTest::newRow("another ending") << plan << left + u'~' << "file" << false << false;
    QTest::newRow("a link of that name") << plan << left << "link" << false << false;
    QTest::newRow("a folder of that name") << plan << left << "folder" << false << false;
}

void TestPlatform::interruptedSaveLeavesNothing()
{
    QFETCH(QString, saved);
    QFETCH(QString, neighbour);
    QFETCH(QString, kind);
    QFETCH(bool, bySave);
    QFETCH(bool, byFolder);
    const QString folder = TestSupport::programFolder() + QStringLiteral("/saves");
    QVERIFY(QDir().mkpath(folder));
    const QString path = folder + u'/' + saved;
    TestSupport::writeFile(path, "<old/>");

    // Killed once 1 KiB of the 64 KiB is written.
    const QByteArray project(64 * 1024, 'p');
    QVERIFY(TestSupport::killedWhileWriting([&] { AtomicFile::tryWrite(path, project); }, 1024));
    QCOMPARE(TestSupport::readFile(path), QByteArray("<old/>"));
    QStringList leftovers = entriesOf(folder);
    QVERIFY(leftovers.removeOne(saved));
    QCOMPARE(leftovers.size(), 1);
    QVERIFY2(leftovers[0].startsWith(u'.') && leftovers[0].endsWith(QLatin1String(".saving")), qPrintable(leftovers[0]));

    std::unique_ptr<QFile> held;
    const QString other = folder + u'/' + neighbour;
    if (neighbour.isEmpty()) {
    } else if (kind == QLatin1String("folder")) {
        QVERIFY(QDir().mkpath(other));
    } else if (kind == QLatin1String("link")) {
        QVERIFY(QFile::link(path, other));
    } else {
        TestSupport::writeFile(other, "a user's");
        if (kind == QLatin1String("held")) {
            held = std::make_unique<QFile>(other);
            QVERIFY(held->open(QIODevice::ReadWrite));
            QCOMPARE(::flock(held->handle(), LOCK_EX | LOCK_NB), 0);
        }
    }
    QStringList expected = entriesOf(folder);
    expected.removeOne(leftovers[0]);
    if (bySave)
        expected.removeOne(neighbour);

    QString reason;
    QVERIFY2(AtomicFile::tryWrite(path, "<new/>", &reason), qPrintable(reason));
    QCOMPARE(TestSupport::readFile(path), QByteArray("<new/>"));
    QCOMPARE(entriesOf(folder), expected);
    AtomicFile::removeLeftSaves(folder);
    if (byFolder && !bySave)
        expected.removeOne(neighbour);
    QCOMPARE(entriesOf(folder), expected);
    if (expected.contains(neighbour) && kind != QLatin1String("folder"))
        QCOMPARE(TestSupport::readFile(other), kind == QLatin1String("link") ? QByteArray("<new/>") : QByteArray("a user's"));
}

// A replacement of a file keeps what the file was: an old file's permissions (unless others are
// given), a link that names it; a folder is refused; a failure (a full disk) leaves the old file as
// it was. Nothing is left beside the file either way.
void TestPlatform::replacementKeepsTheFilesWays_data()
{
    QTest::addColumn<QString>("kind");  // new, old, given, link, folder
    QTest::addColumn<qint64>("limit");  // bytes a file may grow to; -1: no limit
    QTest::addColumn<bool>("written");
    QTest::newRow("a new file") << "new" << qint64(-1) << true;
    QTest::newRow("an old file") << "old" << qint64(-1) << true;
    QTest::newRow("permissions given") << "given" << qint64(-1) << true;
    QTest::newRow("a link") << "link" << qint64(-1) << true;
    QTest::newRow("a folder") << "folder" << qint64(-1) << false;
    QTest::newRow("a full disk") << "old" << qint64(4) << false;
}

void TestPlatform::replacementKeepsTheFilesWays()
{
    QFETCH(QString, kind);
    QFETCH(qint64, limit);
    QFETCH(bool, written);
    const QString folder = TestSupport::programFolder() + QStringLiteral("/saves");
    QVERIFY(QDir().mkpath(folder));
    const QString real = folder + QStringLiteral("/Plan.xml");
    QString path = real;
    constexpr auto ReadWriteOwner = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    // The usual permissions of a new file, as this process makes one.
    TestSupport::writeFile(folder + QStringLiteral("/usual"), "");
    QFileDevice::Permissions expected = QFileInfo(folder + QStringLiteral("/usual")).permissions();
    QFile::remove(folder + QStringLiteral("/usual"));
    QFileDevice::Permissions given;
    if (kind == QLatin1String("folder")) {
        QVERIFY(QDir().mkpath(real));
    } else if (kind != QLatin1String("new")) {
        TestSupport::writeFile(real, "<old/>");
        expected = ReadWriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadUser | QFileDevice::WriteUser;
        QVERIFY(QFile::setPermissions(real, expected));
        if (kind == QLatin1String("given")) {
            given = ReadWriteOwner;
            expected = ReadWriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser;
        } else if (kind == QLatin1String("link")) {
            path = folder + QStringLiteral("/Link.xml");
            QVERIFY(QFile::link(QStringLiteral("Plan.xml"), path));
        }
    }
    QStringList before = entriesOf(folder);
    if (written && !before.contains(QStringLiteral("Plan.xml"))) {
        before << QStringLiteral("Plan.xml");
        before.sort();
    }
    QString reason;
    bool result = false;
    {
        TestSupport::FileSizeLimit full(limit);
        result = AtomicFile::tryWrite(path, "<new/>", &reason, given);
    }
    QCOMPARE(result, written);
    QCOMPARE(entriesOf(folder), before);
    if (!written) {
        QVERIFY2(reason.startsWith(QStringLiteral("Cannot write %1: ").arg(path)), qPrintable(reason));
        if (kind != QLatin1String("folder"))
            QCOMPARE(TestSupport::readFile(real), QByteArray("<old/>"));
        return;
    }
    QCOMPARE(TestSupport::readFile(real), QByteArray("<new/>"));
    QCOMPARE(QFileInfo(real).permissions(), expected);
    if (kind == QLatin1String("link"))
        QVERIFY(QFileInfo(path).isSymLink());
}

// A file system that keeps no locks (a network share without a lock service answers ENOLCK, others
// EOPNOTSUPP, ENOSYS or EINVAL) is written as any other: the file whole and nothing beside it. Only
// a lock that another holder has (EWOULDBLOCK) means that the file being written was taken; a lock
// call that fails otherwise says why. A refused save leaves the old file and nothing beside it.
void TestPlatform::saveWhereFilesCannotBeLocked_data()
{
    QTest::addColumn<int>("error");
    QTest::addColumn<QString>("refusal"); // empty: written
    const QString taken = QStringLiteral("the file being written was taken by another program before it could be locked.");
    QTest::newRow("no lock service (ENOLCK)") << ENOLCK << QString();
    QTest::newRow("locks not supported (EOPNOTSUPP)") << EOPNOTSUPP << QString();
    QTest::newRow("no lock call (ENOSYS)") << ENOSYS << QString();
    QTest::newRow("locks not for this file (EINVAL)") << EINVAL << QString();
    QTest::newRow("held by another (EWOULDBLOCK)") << EWOULDBLOCK << taken;
    QTest::newRow("another failure (EBADF)") << EBADF
                                             << QStringLiteral("the file being written could not be locked: %1.")
                                                    .arg(QString::fromLocal8Bit(std::strerror(EBADF)));
}

void TestPlatform::saveWhereFilesCannotBeLocked()
{
    QFETCH(int, error);
    QFETCH(QString, refusal);
    const QString folder = TestSupport::programFolder() + QStringLiteral("/share");
    QVERIFY(QDir().mkpath(folder));
    const QString path = folder + QStringLiteral("/Plan.xml");
    TestSupport::writeFile(path, "<old/>");
    const QByteArray project(64 * 1024, 'p');
    QString reason;
    bool written = false;
    {
        TestSupport::LocksFailWith noLocks(error);
        written = AtomicFile::tryWrite(path, project, &reason);
        QVERIFY(noLocks.calls() > 0);
    }
    QCOMPARE(written, refusal.isEmpty());
    QCOMPARE(entriesOf(folder), QStringList{QStringLiteral("Plan.xml")});
    if (written) {
        QVERIFY2(reason.isEmpty(), qPrintable(reason));
        QCOMPARE(TestSupport::readFile(path), project);
    } else {
        QCOMPARE(reason, QStringLiteral("Cannot write %1: %2").arg(path, refusal));
        QCOMPARE(TestSupport::readFile(path), QByteArray("<old/>"));
    }
}

// What a killed save left where no lock tells it from the file of a save still writing: the next
// save of the file and the start's removal over the folder take it only once it has not changed
// for the age after which a writer's file counts as left (ten minutes); a younger one stays, as it
// may be a running save's. Where locks are kept, a leftover no lock holds goes at once, whatever
// its age, and one a running save holds stays.
void TestPlatform::leftSavesWhereFilesCannotBeLocked_data()
{
    QTest::addColumn<int>("error"); // what every lock call fails with; 0: locks are kept
    QTest::addColumn<int>("age");   // seconds since the leftover changed
    QTest::addColumn<bool>("removed");
    const int justYoung = int(AtomicFile::AbandonedAfterSeconds) - 60;
    const int justOld = int(AtomicFile::AbandonedAfterSeconds) + 60;
    QTest::newRow("no lock service, a moment ago") << ENOLCK << 0 << false;
    QTest::newRow("no lock service, just younger than the age") << ENOLCK << justYoung << false;
    QTest::newRow("no lock service, just past the age") << ENOLCK << justOld << true;
    // The age is ten minutes.
    QTest::newRow("no lock service, 9 min 50 s ago") << ENOLCK << 9 * 60 + 50 << false;
    QTest::newRow("no lock service, 10 min 10 s ago") << ENOLCK << 10 * 60 + 10 << true;
    QTest::newRow("locks not supported, a moment ago") << EOPNOTSUPP << 0 << false;
    QTest::newRow("locks not supported, past the age") << EOPNOTSUPP << justOld << true;
    QTest::newRow("no lock call, past the age") << ENOSYS << justOld << true;
    QTest::newRow("held by a running save, past the age") << EWOULDBLOCK << justOld << false;
    QTest::newRow("locks kept, a moment ago") << 0 << 0 << true;
}

void TestPlatform::leftSavesWhereFilesCannotBeLocked()
{
    QFETCH(int, error);
    QFETCH(int, age);
    QFETCH(bool, removed);
    const QString folder = TestSupport::programFolder() + QStringLiteral("/share");
    QVERIFY(QDir().mkpath(folder));
    const QString path = folder + QStringLiteral("/Plan.xml");
    TestSupport::writeFile(path, "<old/>");
    QVERIFY(TestSupport::killedWhileWriting([&] { AtomicFile::tryWrite(path, QByteArray(64 * 1024, 'p')); }, 1024));
    QStringList left = entriesOf(folder);
    QVERIFY(left.removeOne(QStringLiteral("Plan.xml")));
    QCOMPARE(left.size(), 1);
    const QString leftover = folder + u'/' + left[0];
    QFile file(leftover);
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.setFileTime(QDateTime::currentDateTime().addSecs(-age), QFileDevice::FileModificationTime));
    file.close();
    const QStringList expected = removed ? QStringList{QStringLiteral("Plan.xml")} : entriesOf(folder);

    // The next save of the file: written whole (where locks are kept by none but another holder, it
    // is refused as taken), and the leftover taken only as the row says.
    std::optional<TestSupport::LocksFailWith> locks;
    if (error)
        locks.emplace(error);
    QString reason;
    QCOMPARE(AtomicFile::tryWrite(path, "<new/>", &reason), error != EWOULDBLOCK);
    QCOMPARE(TestSupport::readFile(path), error != EWOULDBLOCK ? QByteArray("<new/>") : QByteArray("<old/>"));
    QCOMPARE(entriesOf(folder), expected);
    // The start's removal over the folder decides the same.
    if (!removed) {
        AtomicFile::removeLeftSaves(folder);
        QCOMPARE(entriesOf(folder), expected);
        // Once past the age, with no lock that holds it, it goes.
        if (error != EWOULDBLOCK) {
            QVERIFY(file.open(QIODevice::ReadWrite));
            QVERIFY(file.setFileTime(QDateTime::currentDateTime().addSecs(-int(AtomicFile::AbandonedAfterSeconds) - 60),
                                     QFileDevice::FileModificationTime));
            file.close();
            AtomicFile::removeLeftSaves(folder);
            QCOMPARE(entriesOf(folder), QStringList{QStringLiteral("Plan.xml")});
        }
    }
}

// A leftover on a network share with a lock service, whose locks are record locks that are
// exclusive only on a file open for writing: a claim opens the file for writing too (it neither
// makes the file nor cuts it short) and holds it, unless another program holds it. A file this
// user may only read is claimed as ever where the file system locks it read-only; where the share
// refuses that lock, the claim says why.
void TestPlatform::claimOnAShareWithLocks_data()
{
    QTest::addColumn<bool>("share");     // locks as on the share; else flock()'s
    QTest::addColumn<QString>("file");   // "writable", "read-only", "held" (by another open file), "none"
    QTest::addColumn<bool>("held");
    QTest::addColumn<bool>("failure");
    QTest::newRow("share, a file this user may write") << true << "writable" << true << false;
    QTest::newRow("share, held by another program") << true << "held" << false << false;
    QTest::newRow("share, no file") << true << "none" << false << false;
    QTest::newRow("share, a read-only file") << true << "read-only" << false << true;
    QTest::newRow("flock, a read-only file") << false << "read-only" << true << false;
    QTest::newRow("flock, held by another program") << false << "held" << false << false;
}

void TestPlatform::claimOnAShareWithLocks()
{
    QFETCH(bool, share);
    QFETCH(QString, file);
    QFETCH(bool, held);
    QFETCH(bool, failure);
    const QString folder = TestSupport::programFolder() + QStringLiteral("/share");
    QVERIFY(QDir().mkpath(folder));
    const QString path = folder + QStringLiteral("/.Plan.xml.4242-0123456789abcdef.saving");
    if (file != QLatin1String("none"))
        TestSupport::writeFile(path, "<left/>");
    if (file == QLatin1String("read-only"))
        QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner));
    TestSupport::FileModesBind modes;
    QVERIFY(modes.active());
    QFile holder(path);
    if (file == QLatin1String("held")) {
        QVERIFY(holder.open(QIODevice::ReadWrite));
        QCOMPARE(::flock(holder.handle(), LOCK_EX | LOCK_NB), 0);
    }
    std::optional<TestSupport::LocksAsOnAShare> locks;
    if (share)
        locks.emplace();
    {
        const AtomicFile::Claim claim(path);
        QCOMPARE(claim.held(), held);
        const QString expected =
            QStringLiteral("the file cannot be opened for writing (%1), and read-only it could not be locked: %2.")
                .arg(QString::fromLocal8Bit(std::strerror(EACCES)), QString::fromLocal8Bit(std::strerror(EBADF)));
        QCOMPARE(claim.failure(), failure ? expected : QString());
        if (locks)
            QCOMPARE(locks->calls(), file == QLatin1String("none") ? 0 : 1);
    }
    QCOMPARE(QFileInfo::exists(path), file != QLatin1String("none"));
    if (file != QLatin1String("none"))
        QCOMPARE(TestSupport::readFile(path), QByteArray("<left/>"));
    // The leftover goes as its claim holds it.
    holder.close();
    if (held) {
        AtomicFile::removeLeftSaves(folder);
        QVERIFY(!QFileInfo::exists(path));
    }
}

// An append that fails part way (a full disk, here a file-size limit) says so and leaves the file
// as it was; one that fits exactly goes through.
void TestPlatform::appendIsWholeOrNothing_data()
{
    QTest::addColumn<QString>("device");    // appended to instead of a file; empty: none
    QTest::addColumn<QByteArray>("before"); // "-": no file
    QTest::addColumn<qint64>("limit");      // bytes a file may grow to; -1: no limit
    QTest::addColumn<bool>("written");
    QTest::addColumn<QByteArray>("after");
    QTest::newRow("no limit") << QString() << QByteArray("abc") << qint64(-1) << true << QByteArray("abc\xE5\r\nfg");
    QTest::newRow("fits the limit exactly") << QString() << QByteArray("abc") << qint64(8) << true << QByteArray("abc\xE5\r\nfg");
    QTest::newRow("one byte over: nothing of it kept") << QString() << QByteArray("abc") << qint64(7) << false << QByteArray("abc");
    QTest::newRow("limit below the file") << QString() << QByteArray("abcdefghijkl") << qint64(4) << false << QByteArray("abcdefghijkl");
    QTest::newRow("limit 0, no file: an empty one") << QString() << QByteArray("-") << qint64(0) << false << QByteArray();
    QTest::newRow("limit 0, an empty file") << QString() << QByteArray() << qint64(0) << false << QByteArray();
    QTest::newRow("a device that is always full") << "/dev/full" << QByteArray("-") << qint64(-1) << false << QByteArray();
}

void TestPlatform::appendIsWholeOrNothing()
{
    QFETCH(QString, device);
    QFETCH(QByteArray, before);
    QFETCH(qint64, limit);
    QFETCH(bool, written);
    QFETCH(QByteArray, after);
    const QString path = device.isEmpty() ? TestSupport::programFolder() + QStringLiteral("/log.txt") : device;
    if (before != "-")
        TestSupport::writeFile(path, before);
    rlimit saved{};
    QVERIFY(::getrlimit(RLIMIT_FSIZE, &saved) == 0);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    if (limit >= 0) {
        rlimit small = saved;
        small.rlim_cur = rlim_t(limit);
        QVERIFY(::setrlimit(RLIMIT_FSIZE, &small) == 0);
    }
    const bool result = TextFile::append(path, QStringLiteral("å\r\nfg"));
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);
    QCOMPARE(result, written);
    if (device.isEmpty())
        QCOMPARE(TestSupport::readFile(path), after);
}

void TestPlatform::profileReadsAndWrites()
{
    QCOMPARE(PrivateProfile::filePath(), TestSupport::prefsFile());
    QVERIFY(!QFile::exists(TestSupport::prefsFile()));
    QCOMPARE(PrivateProfile::read("General", "NewStartup", "Yes"), QStringLiteral("Yes"));

    PrivateProfile::write("General", "NewStartup", "No");
    QVERIFY(QFile::exists(TestSupport::prefsFile()));
    PrivateProfile::write("View", "DrawGrid", "yes");
    PrivateProfile::write("General", "DateFormat", "DDMMYY");
    PrivateProfile::write("general", "newstartup", "Yes");
    QCOMPARE(TestSupport::readFile(TestSupport::prefsFile()),
             QByteArray("[General]\r\nnewstartup=Yes\r\nDateFormat=DDMMYY\r\n[View]\r\nDrawGrid=yes\r\n"));
    QCOMPARE(PrivateProfile::read("GENERAL", "NEWSTARTUP", "x"), QStringLiteral("Yes"));
    QCOMPARE(PrivateProfile::read("View", "DrawGrid", "x"), QStringLiteral("yes"));
    QCOMPARE(PrivateProfile::read("View", "DateFormat", "none"), QStringLiteral("none"));

    const QString seventy(70, u'x');
    PrivateProfile::write("Window", "Long", seventy);
    QCOMPARE(PrivateProfile::read("Window", "Long", ""), seventy.left(63));
    QCOMPARE(PrivateProfile::read("Window", "Missing", seventy), seventy.left(63));
}

void TestPlatform::profileSeesOtherWriters_data()
{
    QTest::addColumn<QByteArray>("initial"); // empty: no file
    QTest::addColumn<bool>("settled");       // the file is read long after it was written
    QTest::addColumn<FileChange>("change");
    QTest::addColumn<QString>("expected");   // General/Key afterwards ("none" when missing)

    const QByteArray aaa("[General]\r\nKey=aaa\r\n");
    const QByteArray bbb("[General]\r\nKey=bbb\r\n");
    QTest::newRow("same size, at once") << aaa << false
                                        << FileChange([bbb](const QString &path) { TestSupport::writeFile(path, bbb); })
                                        << "bbb";
    QTest::newRow("same size, times put back") << aaa << true
                                               << FileChange([bbb](const QString &path) { rewriteKeepingTimes(path, bbb); })
                                               << "bbb";
    QTest::newRow("same size and times, renamed into place")
        << aaa << true << FileChange([bbb](const QString &path) {
               const QString other = path + QStringLiteral(".new");
               TestSupport::writeFile(other, bbb);
               struct stat old{};
               QVERIFY(::stat(QFile::encodeName(path).constData(), &old) == 0);
               const timespec times[2] = {old.st_atim, old.st_mtim};
               QVERIFY(::utimensat(AT_FDCWD, QFile::encodeName(other).constData(), times, 0) == 0);
               QVERIFY(::rename(QFile::encodeName(other).constData(), QFile::encodeName(path).constData()) == 0);
           })
        << "bbb";
    QTest::newRow("longer, times put back")
        << aaa << true
        << FileChange([](const QString &path) { rewriteKeepingTimes(path, "[General]\r\nKey=bbbb\r\n"); }) << "bbbb";
    QTest::newRow("removed") << aaa << true << FileChange([](const QString &path) { QVERIFY(QFile::remove(path)); })
                             << "none";
    QTest::newRow("created") << QByteArray() << true
                             << FileChange([bbb](const QString &path) { TestSupport::writeFile(path, bbb); }) << "bbb";
}

// Reads come from memory while the file is unchanged, yet every change by another program is seen,
// however little it changes and however soon it follows.
void TestPlatform::profileSeesOtherWriters()
{
    QFETCH(QByteArray, initial);
    QFETCH(bool, settled);
    QFETCH(FileChange, change);
    QFETCH(QString, expected);
    const QString path = TestSupport::prefsFile();
    const QString before = initial.isEmpty() ? QStringLiteral("none") : QStringLiteral("aaa");
    // Where the kernel stamps files by its coarse clock, a change within the tick of the last read
    // keeps every time of the file: try that often.
    const int rounds = settled ? 1 : 200;
    for (int round = 0; round < rounds; ++round) {
        QFile::remove(path);
        if (!initial.isEmpty())
            TestSupport::writeFile(path, initial);
        if (settled && !initial.isEmpty())
            letSettle(path);
        QCOMPARE(PrivateProfile::read("General", "Key", "none"), before);
        QCOMPARE(PrivateProfile::read("general", "key", "none"), before);
        change(path);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(PrivateProfile::read("General", "Key", "none"), expected);
    }
}

void TestPlatform::programFolderPaths_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("relative"); // empty: refused
    QTest::newRow("plain") << "missing.jpg" << "missing.jpg";
    QTest::newRow("sub folder") << "Fillings\\oak.jpg" << "Fillings/oak.jpg";
    QTest::newRow("climbs out") << "..\\..\\etc\\passwd" << "";
    QTest::newRow("climbs inside") << "a/../../b" << "";
    QTest::newRow("absolute") << "/etc/passwd" << "";
    QTest::newRow("drive") << "C:\\x.jpg" << "";
    QTest::newRow("empty") << "" << "";
}

void TestPlatform::programFolderPaths()
{
    QFETCH(QString, name);
    QFETCH(QString, relative);
    const QString folder = TestSupport::programFolder() + QStringLiteral("/img");
    QString result;
    const int32_t raised = TestSupport::errorOf([&] { result = ProgramFolder::inside(folder, name); });
    if (relative.isEmpty()) {
        QCOMPARE(raised, 52);
    } else {
        QCOMPARE(raised, 0);
        QCOMPARE(result, folder + u'/' + relative);
    }
}

void TestPlatform::scriptedBoxes()
{
    QCOMPARE(ProgramFolder::file(QStringLiteral("\\img\\Icons\\sorn4.ico")),
             TestSupport::programFolder() + QStringLiteral("/img/Icons/sorn4.ico"));

    // A scripted answerer of its own, so that the unscripted boxes below do not fail this test.
    Msg::ScriptedMessageService local;
    std::vector<QString> unscripted;
    local.onUnscripted = [&](const Msg::ScriptedMessageService::Shown &s) { unscripted.push_back(s.box.text); };
    local.answer(Msg::Yes);
    QCOMPARE(local.message({"Save?", "T", Msg::YesNoCancel}), int(Msg::Yes));
    QCOMPARE(local.message({"Again?", "T", Msg::YesNoCancel}), int(Msg::Cancel));
    QCOMPARE(local.message({"Sure?", "T", Msg::YesNo | Msg::Question}), int(Msg::No));
    QCOMPARE(local.message({"Note", "T", Msg::OkOnly}), int(Msg::Ok));
    QCOMPARE(local.input("Length?", "T", "10"), std::optional<QString>());
    QCOMPARE(unscripted, (std::vector<QString>{"Again?", "Sure?", "Note", "Length?"}));
    QCOMPARE(local.shown().size(), size_t(5));

    TestSupport::messages().answerInput(QStringLiteral("250"));
    Msg::setDefaultTitle(QStringLiteral("Planner"));
    QCOMPARE(Msg::inputBox(QStringLiteral("Length?")), QStringLiteral("250"));
    QCOMPARE(TestSupport::messages().shown().back().box.title, QStringLiteral("Planner"));
    Msg::setDefaultTitle(QString());

    // Nobody answers on a screen that shows nothing: every box gets the answer of a box closed
    // without a choice, never the first button, and an input box is cancelled. The tests' own
    // scripted answerer is not unattended, so no step of the program takes the unattended way here.
    Msg::UnattendedMessageService unattended;
    QCOMPARE(unattended.message({"Delete?", "T", Msg::YesNo | Msg::DefaultButton2}), int(Msg::No));
    QCOMPARE(unattended.message({"Save?", "T", Msg::YesNoCancel}), int(Msg::Cancel));
    QCOMPARE(unattended.message({"Failed", "T", Msg::AbortRetryIgnore}), int(Msg::Abort));
    QCOMPARE(unattended.message({"Note", "T", Msg::OkOnly}), int(Msg::Ok));
    QCOMPARE(unattended.input("Name?", "T", "Shelf"), std::optional<QString>());
    QVERIFY(!Msg::unattended());
}

void TestPlatform::twips()
{
    QCOMPARE(Twips::toPixels(15240), 1016);
    QCOMPARE(Twips::toPixels(7), 0);
    QCOMPARE(Twips::toPixels(8), 1);
    QCOMPARE(Twips::fromPixels(100), 1500);
}

SORN_TEST_MAIN(TestPlatform)
#include "tst_platform.moc"
