// The control library as a host meets it: the built libvantor.so loaded with QLibrary, its four
// entry points, its registration in a temporary control registry, its class factories, the
// Properties verb and the version block.
#include "ComStandIn.h"
#include "ControlProbe.h"
#include "TestSupport.h"
#include "ToolboxBitmap.h"
#include "VersionBlock.h"

#include <QLabel>
#include <QLibrary>
#include <QProcess>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest/QtTest>

#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString controlId = QStringLiteral("{0AA18988-AE5F-4D16-AC7F-F79D52087289}");
const QString pageId = QStringLiteral("{C9623A24-F9E2-4C04-BD17-0AECEB6C4013}");
const QString typeLibId = QStringLiteral("{8F0C6C34-256D-4CD1-A7DD-E077E36B0129}");

QString classKey(const QString &id, const QString &sub = {})
{
    return Com::Registry::classKey(id) + (sub.isEmpty() ? QString() : QLatin1Char('\\') + sub);
}

QString typeLibKey(const QString &sub = {})
{
    return Com::Registry::rootKey(QStringLiteral("TypeLib\\") + typeLibId) + (sub.isEmpty() ? QString() : QLatin1Char('\\') + sub);
}

Com::Registry readRegistry(const QString &path)
{
    Com::Registry registry;
    QString error;
    if (!registry.load(path, &error))
        qWarning("%s", qPrintable(error));
    return registry;
}

} // namespace

class TestVantorModule : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void exportsExactlyTheEntryPoints();
    void registrationEntries();
    void registeringTwiceLeavesTheSameFile();
    void foreignEntriesSurvive();
    void valuesKeptAsRead_data();
    void valuesKeptAsRead();
    void unreadableRegistryIsNeverRewritten_data();
    void unreadableRegistryIsNeverRewritten();
    void unwritableRegistry();
    void failedWriteKeepsTheRegistry_data();
    void failedWriteKeepsTheRegistry();
    void regcontrolPrintsTheResult();
    void classObjects();
    void unloadOnlyWithoutObjects();
    void declaredNameNeedsTheTypeLibrary();
    void propertiesVerb();
    void versionBlockAndToolboxPicture();

private:
    // Each entry point is looked up by name on every call, and the result is called without
    // checking for null. exportsExactlyTheEntryPoints is the test that proves these names exist.
    Com::HRESULT registerServer() { return reinterpret_cast<Com::DllRegisterServerFn>(library_.resolve("DllRegisterServer"))(); }
    Com::HRESULT unregisterServer()
    {
        return reinterpret_cast<Com::DllUnregisterServerFn>(library_.resolve("DllUnregisterServer"))();
    }
    Com::HRESULT canUnloadNow() { return reinterpret_cast<Com::DllCanUnloadNowFn>(library_.resolve("DllCanUnloadNow"))(); }
    // Returns the class factory that DllGetClassObject gives for `classId`, or null when that call
    // reports failure.
    Com::IClassFactory *factory(const QString &classId);
    // Runs regcontrol, as an unprivileged user when the test runs as root, its files not growing past
    // `maxFileSize` bytes when that is 0 or more.
    int runRegcontrol(const QStringList &arguments, bool unprivileged, QString *output, qint64 maxFileSize = -1);

    // Canonical path of the built library. Registration writes this path into InprocServer32 and
    // the type library key, and the tests compare those values with it as strings.
    QString libraryPath_;
    QLibrary library_;
    // Recreated by init for each test and reset by cleanup, so each test's registry file is
    // removed along with its directory.
    std::unique_ptr<QTemporaryDir> dir_;
    // Path of this test's registry file inside dir_. Nothing creates the file until registration
    // or a test writes it.
    QString registry_;
};

void TestVantorModule::initTestCase()
{
    // canonicalFilePath is empty when the variable is unset or names no existing file, and the
    // next check turns that into a failure. The canonical form matters because registered paths
    // are compared as text.
    libraryPath_ = QFileInfo(qEnvironmentVariable("SORN_VANTOR_LIBRARY")).canonicalFilePath();
    QVERIFY2(!libraryPath_.isEmpty(), "SORN_VANTOR_LIBRARY names the built library");
    library_.setFileName(libraryPath_);
    QVERIFY2(library_.load(), qPrintable(library_.errorString()));
}

void TestVantorModule::init()
{
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
    registry_ = dir_->filePath(QStringLiteral("controls.reg"));
    // Every test reads its registrations back from registry_, so this variable is how each test
    // points the loaded library at its own fresh file.
    qputenv("SORN_CONTROLS", registry_.toLocal8Bit());
}

void TestVantorModule::cleanup()
{
    // unwritableRegistry removes the owner's write bit from the directory. Restoring it first lets
    // QTemporaryDir delete the directory's contents on reset.
    QFile::setPermissions(dir_->path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    dir_.reset();
}

Com::IClassFactory *TestVantorModule::factory(const QString &classId)
{
    const auto get = reinterpret_cast<Com::DllGetClassObjectFn>(library_.resolve("DllGetClassObject"));
    Com::IClassFactory *found = nullptr;
    // `id` must stay alive for the whole call, because only its Latin-1 data pointer is passed.
    const QByteArray id = classId.toLatin1();
    // On failure the out-pointer is not trusted; null is returned instead, so callers can QVERIFY
    // the result.
    if (Com::failed(get(id.constData(), &found)))
        return nullptr;
    return found;
}

int TestVantorModule::runRegcontrol(const QStringList &arguments, bool unprivileged, QString *output, qint64 maxFileSize)
{
    QProcess process;
    // Both channels are merged so the checks for error codes and "succeeded" find the text
    // whichever stream the tool used.
    process.setProcessChannelMode(QProcess::MergedChannels);
    // The modifier runs only in the child, between fork and exec, so the test process keeps its
    // own identity and limits. Exit codes 98 and 97 keep a failed setup apart from the tool's own
    // results 0, 1 and 2.
    process.setChildProcessModifier([unprivileged, maxFileSize] {
        // Privileges are dropped only when running as root. Otherwise the user is already
        // unprivileged and the permission bits apply unchanged.
        if (unprivileged && ::geteuid() == 0) {
            ::setgroups(0, nullptr);
            if (::setgid(65534) != 0 || ::setuid(65534) != 0)
                ::_exit(98);
        }
        if (maxFileSize >= 0 && !TestSupport::limitFileSize(maxFileSize))
            ::_exit(97);
    });
    process.start(qEnvironmentVariable("SORN_REGCONTROL"), arguments);
    // A tool still running after 30 seconds yields -1, as does an abnormal exit below, so neither
    // can match an expected exit code.
    if (!process.waitForFinished(30000))
        return -1;
    if (output)
        *output = QString::fromLocal8Bit(process.readAll());
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

void TestVantorModule::exportsExactlyTheEntryPoints()
{
    QProcess nm;
    // -D with --defined-only lists only dynamic symbols the library defines itself, leaving out
    // the ones it imports.
    nm.start(QStringLiteral("nm"), {QStringLiteral("-D"), QStringLiteral("--defined-only"), libraryPath_});
    // If nm cannot be started, the test treats that as nm being absent and skips.
    if (!nm.waitForStarted())
        QSKIP("nm is not installed");
    QVERIFY(nm.waitForFinished(30000));
    QStringList names;
    // Each nm line ends with the symbol name after its last space, e.g. "… T DllCanUnloadNow", so
    // section(' ', -1) takes the name.
    for (const QString &line : QString::fromLocal8Bit(nm.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        names << line.section(QLatin1Char(' '), -1);
    // Sorting makes the check independent of nm's order. The expected list is already sorted, and
    // any extra export makes the lists differ.
    names.sort();
    QCOMPARE(names, (QStringList{QStringLiteral("DllCanUnloadNow"), QStringLiteral("DllGetClassObject"),
                                 QStringLiteral("DllRegisterServer"), QStringLiteral("DllUnregisterServer")}));
}

void TestVantorModule::registrationEntries()
{
    QCOMPARE(registerServer(), Com::S_OK);
    // 0x0077 covers the group and other bits of QFileDevice::Permissions, so the file must be open
    // to its owner only.
    const QFileDevice::Permissions groupAndOthers(0x0077);
    QCOMPARE(QFileInfo(registry_).permissions() & groupAndOthers, QFileDevice::Permissions());
    const Com::Registry registry = readRegistry(registry_);

    // Each tuple holds a key, a value name (empty for the key's default value) and the expected
    // data.
    const QList<std::tuple<QString, QString, QString>> entries = {
        {classKey(controlId), {}, QStringLiteral("Vantor Control")},
        {classKey(controlId, QStringLiteral("ProgID")), {}, QStringLiteral("VANTOR.VantorCtrl.1")},
        {classKey(controlId, QStringLiteral("InprocServer32")), {}, libraryPath_},
        {classKey(controlId, QStringLiteral("InprocServer32")), QStringLiteral("ThreadingModel"), QStringLiteral("Apartment")},
        {classKey(controlId, QStringLiteral("ToolboxBitmap32")), {}, libraryPath_ + QStringLiteral(", 1")},
        {classKey(controlId, QStringLiteral("MiscStatus")), {}, QStringLiteral("0")},
        {classKey(controlId, QStringLiteral("MiscStatus\\1")), {}, QStringLiteral("131473")},
        {classKey(controlId, QStringLiteral("TypeLib")), {}, typeLibId},
        {classKey(controlId, QStringLiteral("Version")), {}, QStringLiteral("1.0")},
        {Com::Registry::rootKey(QStringLiteral("VANTOR.VantorCtrl.1")), {}, QStringLiteral("Vantor Control")},
        {Com::Registry::rootKey(QStringLiteral("VANTOR.VantorCtrl.1\\CLSID")), {}, controlId},
        {classKey(pageId), {}, QStringLiteral("Vantor Property Page")},
        {classKey(pageId, QStringLiteral("InprocServer32")), {}, libraryPath_},
        {typeLibKey(QStringLiteral("1.0")), {}, QStringLiteral("Vantor ActiveX Control module")},
        {typeLibKey(QStringLiteral("1.0\\0\\linux")), {}, libraryPath_},
        {typeLibKey(QStringLiteral("1.0\\FLAGS")), {}, QStringLiteral("2")},
    };
    for (const auto &[key, name, value] : entries)
        QCOMPARE(registry.value(key, name).value_or(QStringLiteral("<missing>")), value);
    // For the Control key only its presence is checked; it has no values to compare.
    QVERIFY(registry.hasKey(classKey(controlId, QStringLiteral("Control"))));
    // Only the control's server carries a ThreadingModel, and the property page gets no ProgID
    // key.
    QVERIFY(!registry.value(classKey(pageId, QStringLiteral("InprocServer32")), QStringLiteral("ThreadingModel")));
    QVERIFY(!registry.hasKey(Com::Registry::rootKey(QStringLiteral("VANTOR.VantorPropPage.1"))));
    // Key names are found whatever their letter case.
    QVERIFY(registry.hasKey(classKey(controlId.toLower(), QStringLiteral("progid"))));

    QCOMPARE(unregisterServer(), Com::S_OK);
    const Com::Registry after = readRegistry(registry_);
    // Unregistering removes each of these keys whole, together with every subkey and value checked
    // above.
    for (const QString &gone : {classKey(controlId), classKey(pageId), typeLibKey(),
                                Com::Registry::rootKey(QStringLiteral("VANTOR.VantorCtrl.1"))})
        QVERIFY2(!after.hasKey(gone), qPrintable(gone));
    // Removing what is not there is no failure.
    QCOMPARE(unregisterServer(), Com::S_OK);
}

void TestVantorModule::registeringTwiceLeavesTheSameFile()
{
    QCOMPARE(registerServer(), Com::S_OK);
    // The raw bytes are compared, so a second registration must not reorder, duplicate or reformat
    // anything.
    const QByteArray once = TestSupport::readFile(registry_);
    QCOMPARE(registerServer(), Com::S_OK);
    QCOMPARE(TestSupport::readFile(registry_), once);
}

void TestVantorModule::foreignEntriesSurvive()
{
    // The file holds a value on the shared CLSID key with escaped quotes and a backslash, another
    // control's keys including a dword, and a 2.0 version of this library's own type library.
    const QByteArray foreign = "REGEDIT4\n\n"
                               "[HKEY_CLASSES_ROOT\\CLSID]\n"
                               "\"Note\"=\"kept \\\"quoted\\\" \\\\ text\"\n\n"
                               "[HKEY_CLASSES_ROOT\\CLSID\\{11111111-2222-3333-4444-555555555555}]\n"
                               "@=\"Other Control\"\n\n"
                               "[HKEY_CLASSES_ROOT\\CLSID\\{11111111-2222-3333-4444-555555555555}\\InprocServer32]\n"
                               "@=\"/opt/other/libother.so\"\n"
                               "\"Flags\"=dword:00000001\n\n"
                               "[HKEY_CLASSES_ROOT\\TypeLib\\{8F0C6C34-256D-4CD1-A7DD-E077E36B0129}\\2.0]\n"
                               "@=\"A later version\"\n";
    TestSupport::writeFile(registry_, foreign);
    Com::Registry before;
    // Parsed separately, so every foreign key and value can be checked after a register and
    // unregister round trip.
    QVERIFY(before.parse(foreign));

    QCOMPARE(registerServer(), Com::S_OK);
    QCOMPARE(unregisterServer(), Com::S_OK);
    const Com::Registry after = readRegistry(registry_);
    // Only version 1.0 must be gone; the 2.0 key under the same type library id has to survive, so
    // typeLibKey() as a whole is not checked.
    for (const QString &gone : {classKey(controlId), classKey(pageId), typeLibKey(QStringLiteral("1.0"))})
        QVERIFY(!after.hasKey(gone));
    for (const Com::Registry::Key &key : before.keys()) {
        QVERIFY2(after.hasKey(key.path), qPrintable(key.path));
        for (const Com::Registry::Value &value : key.values) {
            // Only string values are compared through value(); the dword is checked below in the
            // file's text.
            if (value.isString)
                QCOMPARE(after.value(key.path, value.name), std::optional<QString>(value.data));
        }
    }
    QVERIFY(TestSupport::readFile(registry_).contains("\"Flags\"=dword:00000001"));
    // Looking the name up as "note" checks that value names, like key names, match regardless of
    // case, and the expected text shows the escapes decoded.
    QCOMPARE(after.value(QStringLiteral("HKEY_CLASSES_ROOT\\CLSID"), QStringLiteral("note")),
             std::optional<QString>(QStringLiteral("kept \"quoted\" \\ text")));
}

// Values of every kind that others wrote, in a key of their own and in one that registration
// changes, are written back exactly as they were read, and read back the same.
void TestVantorModule::valuesKeptAsRead_data()
{
    QTest::addColumn<QByteArray>("entry"); // one value's lines
    QTest::newRow("string") << QByteArray("\"Kept\"=\"plain text\"");
    QTest::newRow("string with escapes") << QByteArray("\"Kept\"=\"a \\\"quoted\\\" \\\\ text\"");
    // A backslash followed by neither a quote nor a backslash is kept as it stands.
    QTest::newRow("string with a lone backslash") << QByteArray("\"Kept\"=\"C:\\Program Files\"");
    QTest::newRow("empty name") << QByteArray("\"\"=\"unnamed\"");
    QTest::newRow("dword") << QByteArray("\"Kept\"=dword:0000002a");
    QTest::newRow("default value as binary") << QByteArray("@=hex:00,ff");
    // A trailing "\" continues a hex list; the indented lines that follow belong to the same
    // value.
    QTest::newRow("binary over lines") << QByteArray("\"Kept\"=hex:01,02,03,\\\n  04,05,\\\n  06");
    QTest::newRow("expandable string over lines, CR LF")
        << QByteArray("\"Kept\"=hex(2):25,00,54,00,\\\r\n  4d,00,50,00,25,00,00,00");
    QTest::newRow("continued past a blank line") << QByteArray("\"Kept\"=hex:01,\\\n\n");
    QTest::newRow("deletion mark") << QByteArray("\"Kept\"=-");
    // This entry ends in a continuation with nothing after it, which is why valuesKeptAsRead
    // places each entry last in the file.
    QTest::newRow("continued at the end of the file") << QByteArray("\"Kept\"=hex(7):41,00,\\");
}

void TestVantorModule::valuesKeptAsRead()
{
    QFETCH(QByteArray, entry);
    // Registration writes the default value and ThreadingModel into `ours`, while `theirs` is a
    // key registration never touches.
    const QString ours = classKey(controlId, QStringLiteral("InprocServer32"));
    const QString theirs = Com::Registry::rootKey(QStringLiteral("Foreign"));
    // Each entry ends the file once, in the key that registration adds values to.
    const QByteArray file = "REGEDIT4\n\n[" + theirs.toUtf8() + "]\n" + entry + "\n\n[" + ours.toUtf8() + "]\n" + entry;
    TestSupport::writeFile(registry_, file);
    Com::Registry before;
    QVERIFY(before.parse(file));

    // Carriage returns are dropped on both sides, so the CR LF row matches whether or not the
    // saved file keeps them.
    const auto lines = [](QByteArray text) { return text.replace('\r', QByteArray()); };
    // Registering and then unregistering run on the same file. After unregistering, `ours`
    // disappears with the whole class key, so only `theirs` is checked.
    for (const bool unregister : {false, true}) {
        QCOMPARE(unregister ? unregisterServer() : registerServer(), Com::S_OK);
        const QByteArray saved = TestSupport::readFile(registry_);
        // The foreign key's section must appear exactly as written, followed by a newline, even
        // when the entry was the file's unterminated last line.
        QVERIFY2(lines(saved).contains("[" + theirs.toUtf8() + "]\n" + lines(entry) + "\n"), saved.constData());
        const Com::Registry after = readRegistry(registry_);
        for (const QString &key : unregister ? QStringList{theirs} : QStringList{theirs, ours}) {
            // before.keys() follows file order, so index 0 is `theirs` and index 1 is `ours`, each
            // with the row's single value.
            const Com::Registry::Value &kept = before.keys()[key == theirs ? 0 : 1].values.front();
            if (key == ours && kept.name.isEmpty())
                continue; // registration sets the default value of its own key
            // Searching the raw keys with equalNames, rather than using value(), lets non-string
            // values such as dword and hex be compared by their stored data and kind.
            const auto found = std::find_if(after.keys().begin(), after.keys().end(),
                                            [&](const Com::Registry::Key &k) { return Com::Registry::equalNames(k.path, key); });
            QVERIFY2(found != after.keys().end(), qPrintable(key));
            const auto value = std::find_if(found->values.begin(), found->values.end(),
                                            [&](const Com::Registry::Value &v) { return Com::Registry::equalNames(v.name, kept.name); });
            QVERIFY2(value != found->values.end(), qPrintable(key));
            QCOMPARE(value->data, kept.data);
            QCOMPARE(value->isString, kept.isString);
        }
        if (!unregister) {
            // Registration's own values beside it are read back too.
            QCOMPARE(after.value(ours).value_or(QStringLiteral("<missing>")), libraryPath_);
            QCOMPARE(after.value(ours, QStringLiteral("ThreadingModel")).value_or(QStringLiteral("<missing>")),
                     QStringLiteral("Apartment"));
        }
    }
}

void TestVantorModule::unreadableRegistryIsNeverRewritten_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("unregister");

    // The section header lacks its closing bracket and the string lacks its closing quote.
    const QByteArray broken = "REGEDIT4\n\n[HKEY_CLASSES_ROOT\\CLSID\\{1}\n@=\"unterminated\n";
    QTest::newRow("register over a broken file") << broken << false;
    QTest::newRow("unregister over a broken file") << broken << true;
    // The value comes before any section, so it has no key to belong to.
    QTest::newRow("a value before any key") << QByteArray("@=\"lost\"\n") << false;
    // Its values could not be written back as they are.
    QTest::newRow("not UTF-8 text") << QByteArray("REGEDIT4\n\n[HKEY_CLASSES_ROOT\\Foreign]\n@=\"Sk\xE5p\"\n") << false;
}

void TestVantorModule::unreadableRegistryIsNeverRewritten()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, unregister);
    TestSupport::writeFile(registry_, content);
    // Every row must fail with SELFREG_E_TYPELIB and leave the file byte for byte unchanged.
    QCOMPARE(unregister ? unregisterServer() : registerServer(), Com::SELFREG_E_TYPELIB);
    QCOMPARE(TestSupport::readFile(registry_), content);
}

// A registry its user may read but not replace: registration fails at its first step and the
// file stays as it was.
void TestVantorModule::unwritableRegistry()
{
    // The check goes through regcontrol so the child can drop root privileges; running as root,
    // the permission bits alone would not stop the write.
    if (qEnvironmentVariableIsEmpty("SORN_REGCONTROL"))
        QSKIP("SORN_REGCONTROL names the registration tool");
    QCOMPARE(registerServer(), Com::S_OK);
    const QByteArray before = TestSupport::readFile(registry_);
    // The file stays writable by its owner. The read bits for group and others let the
    // unprivileged child, which does not own it, still read it.
    QVERIFY(QFile::setPermissions(registry_, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                                                  | QFileDevice::ReadOther));
    // Only the directory loses its write bit. The exec bits for group and others let the
    // unprivileged child reach the file inside.
    QVERIFY(QFile::setPermissions(dir_->path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::ReadGroup
                                                    | QFileDevice::ExeGroup | QFileDevice::ReadOther
                                                    | QFileDevice::ExeOther));
    QString output;
    // Unregistering and registering must both exit with 1 and print the same code.
    QCOMPARE(runRegcontrol({QStringLiteral("-u"), libraryPath_}, true, &output), 1);
    QVERIFY2(output.contains(QStringLiteral("0x80040200")), qPrintable(output));
    QCOMPARE(runRegcontrol({libraryPath_}, true, &output), 1);
    QVERIFY2(output.contains(QStringLiteral("0x80040200")), qPrintable(output));
    QCOMPARE(TestSupport::readFile(registry_), before);
}

// A registry that cannot be replaced completely (here: files may not grow past 16 bytes) stays as
// it was, and every way of registering reports the failure of the first step.
void TestVantorModule::failedWriteKeepsTheRegistry_data()
{
    QTest::addColumn<bool>("unregister");
    QTest::addColumn<bool>("byTool"); // through regcontrol, else through the entry point
    QTest::newRow("register") << false << false;
    QTest::newRow("unregister") << true << false;
    QTest::newRow("regcontrol") << false << true;
    QTest::newRow("regcontrol -u") << true << true;
}

void TestVantorModule::failedWriteKeepsTheRegistry()
{
    QFETCH(bool, unregister);
    QFETCH(bool, byTool);
    if (byTool && qEnvironmentVariableIsEmpty("SORN_REGCONTROL"))
        QSKIP("SORN_REGCONTROL names the registration tool");
    // The foreign key holds a continued hex value, and the file is already longer than the 16-byte
    // limit applied below.
    TestSupport::writeFile(registry_, "REGEDIT4\n\n[HKEY_CLASSES_ROOT\\Foreign]\n\"Kept\"=hex:01,\\\n  02\n");
    // For the unregister rows, registration first runs without a limit so there is something to
    // remove.
    if (unregister)
        QCOMPARE(registerServer(), Com::S_OK);
    const QByteArray before = TestSupport::readFile(registry_);
    // The directory listing is recorded too, so a failed write must leave no extra entry behind,
    // such as a partial file.
    const QStringList folder = QDir(dir_->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);

    if (byTool) {
        QString output;
        QStringList arguments{libraryPath_};
        if (unregister)
            arguments.prepend(QStringLiteral("-u"));
        QCOMPARE(runRegcontrol(arguments, false, &output, 16), 1);
        QVERIFY2(output.contains(QStringLiteral("0x80040200")), qPrintable(output));
    } else {
        // The entry point runs through TestSupport::inChild with the same 16-byte limit. The
        // lambda yields whether the call returned SELFREG_E_TYPELIB, and a result of 1 is
        // expected.
        const int result = TestSupport::inChild([this, unregister] {
            return unregister ? unregisterServer() == Com::SELFREG_E_TYPELIB : registerServer() == Com::SELFREG_E_TYPELIB;
        }, 16);
        QCOMPARE(result, 1);
    }
    QCOMPARE(TestSupport::readFile(registry_), before);
    QCOMPARE(QDir(dir_->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), folder);
}

void TestVantorModule::regcontrolPrintsTheResult()
{
    if (qEnvironmentVariableIsEmpty("SORN_REGCONTROL"))
        QSKIP("SORN_REGCONTROL names the registration tool");
    QString output;
    // The expected exit codes are 0 for success, 2 when no arguments are given and 1 when the
    // named library does not exist.
    QCOMPARE(runRegcontrol({libraryPath_}, false, &output), 0);
    QVERIFY2(output.contains(QStringLiteral("DllRegisterServer")) && output.contains(QStringLiteral("succeeded")),
             qPrintable(output));
    QVERIFY(readRegistry(registry_).hasKey(classKey(controlId)));
    QCOMPARE(runRegcontrol({QStringLiteral("-u"), libraryPath_}, false, &output), 0);
    QVERIFY2(output.contains(QStringLiteral("DllUnregisterServer")), qPrintable(output));
    QVERIFY(!readRegistry(registry_).hasKey(classKey(controlId)));
    QCOMPARE(runRegcontrol({}, false, &output), 2);
    QCOMPARE(runRegcontrol({dir_->filePath(QStringLiteral("missing.so"))}, false, &output), 1);
}

void TestVantorModule::classObjects()
{
    const auto get = reinterpret_cast<Com::DllGetClassObjectFn>(library_.resolve("DllGetClassObject"));
    // `found` starts out non-null, so the check below proves a failed lookup clears the
    // out-pointer.
    Com::IClassFactory *found = reinterpret_cast<Com::IClassFactory *>(this);
    QCOMPARE(get("{00000000-0000-0000-0000-000000000000}", &found), Com::CLASS_E_CLASSNOTAVAILABLE);
    QCOMPARE(found, nullptr);
    QVERIFY(factory(controlId));
    // A class id in lower case is accepted too.
    QVERIFY(factory(controlId.toLower()));
    QVERIFY(factory(pageId));
    // Each class id has its own factory object.
    QVERIFY(factory(controlId) != factory(pageId));

    Com::IControl *first = nullptr, *second = nullptr;
    QCOMPARE(factory(controlId)->CreateInstance(nullptr, &first), Com::S_OK);
    QCOMPARE(factory(controlId)->CreateInstance(nullptr, &second), Com::S_OK);
    QVERIFY(first && second && first != second); // a new object per request
    QCOMPARE(first->ClassId(), controlId);
    QCOMPARE(first->MiscStatus(), 131473u);
    // Objects are disposed of by deleting their window. unloadOnlyWithoutObjects shows
    // DllCanUnloadNow returning to S_OK after that.
    delete first->Window();
    delete second->Window();
}

void TestVantorModule::unloadOnlyWithoutObjects()
{
    // S_FALSE is expected while a created control or page still has its window, or while a
    // LockServer(true) is outstanding. S_OK is expected once neither holds.
    QCOMPARE(canUnloadNow(), Com::S_OK);
    Com::IControl *control = nullptr;
    QCOMPARE(factory(controlId)->CreateInstance(nullptr, &control), Com::S_OK);
    QCOMPARE(canUnloadNow(), Com::S_FALSE);
    delete control->Window();
    QCOMPARE(canUnloadNow(), Com::S_OK);

    QCOMPARE(factory(controlId)->LockServer(true), Com::S_OK);
    QCOMPARE(canUnloadNow(), Com::S_FALSE);
    QCOMPARE(factory(controlId)->LockServer(false), Com::S_OK);
    QCOMPARE(canUnloadNow(), Com::S_OK);

    Com::IControl *page = nullptr;
    QCOMPARE(factory(pageId)->CreateInstance(nullptr, &page), Com::S_OK);
    QCOMPARE(canUnloadNow(), Com::S_FALSE);
    delete page->Window();
    QCOMPARE(canUnloadNow(), Com::S_OK);
}

void TestVantorModule::declaredNameNeedsTheTypeLibrary()
{
    Com::IControl *control = nullptr;
    QCOMPARE(factory(controlId)->CreateInstance(nullptr, &control), Com::S_OK);
    int32_t id = 0;
    // SetDoorHandle resolves only while the type library is registered: it is unknown before
    // registering, id 20 after, and unknown again after unregistering.
    QCOMPARE(control->GetIDsOfNames(QStringLiteral("SetDoorHandle"), &id), Com::DISP_E_UNKNOWNNAME);
    QCOMPARE(registerServer(), Com::S_OK);
    QCOMPARE(control->GetIDsOfNames(QStringLiteral("SetDoorHandle"), &id), Com::S_OK);
    QCOMPARE(id, 20);
    // Even while the name resolves, calling id 20 is expected to report DISP_E_MEMBERNOTFOUND.
    QCOMPARE(invoke(*control, 20, {0, QStringLiteral("h.png"), 1, 2}).result, Com::DISP_E_MEMBERNOTFOUND);
    QCOMPARE(unregisterServer(), Com::S_OK);
    QCOMPARE(control->GetIDsOfNames(QStringLiteral("SetDoorHandle"), &id), Com::DISP_E_UNKNOWNNAME);
    // SetDoorHandler resolves to id 21 even with the type library unregistered.
    QCOMPARE(control->GetIDsOfNames(QStringLiteral("SetDoorHandler"), &id), Com::S_OK);
    QCOMPARE(id, 21);
    delete control->Window();
}

void TestVantorModule::propertiesVerb()
{
    QWidget window;
    window.resize(400, 300);
    Com::IControl *control = nullptr;
    // The control is created with `window` as its parent, and that parent is shown below.
    QCOMPARE(factory(controlId)->CreateInstance(&window, &control), Com::S_OK);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Only verb 1, Properties, is implemented; verbs 0 and 2 answer E_NOTIMPL.
    QCOMPARE(control->DoVerb(0), Com::E_NOTIMPL);
    QCOMPARE(control->DoVerb(2), Com::E_NOTIMPL);

    QCOMPARE(control->DoVerb(1), Com::S_OK);
    // The property frame is looked for among the children of the control's own window.
    auto *frame = control->Window()->findChild<QDialog *>();
    QVERIFY(frame);
    QVERIFY(frame->isVisible());
    QCOMPARE(frame->windowModality(), Qt::WindowModal);
    auto *tabs = frame->findChild<QTabWidget *>();
    QVERIFY(tabs);
    QCOMPARE(tabs->count(), 1);
    QCOMPARE(tabs->tabText(0), QStringLiteral("General"));
    QWidget *page = tabs->widget(0);
    QCOMPARE(page->size(), QSize(375, 101)); // 250 x 62 dialog units
    const auto labels = page->findChildren<QLabel *>();
    QCOMPARE(labels.size(), 1);
    QCOMPARE(labels[0]->text(),
             QStringLiteral("TODO: Place controls to manipulate properties of Vantor Control on this dialog."));
    QCOMPARE(labels[0]->geometry(), QRect(11, 41, 344, 26));
    // The label is the page's only descendant widget.
    QCOMPARE(page->findChildren<QWidget *>().size(), 1); // nothing else on the page
    // An open property page alone keeps the library from unloading.
    QCOMPARE(canUnloadNow(), Com::S_FALSE);

    // Closing the frame ends the page; the control remains.
    frame->reject();
    // QTRY_VERIFY polls, so the dialog may disappear some time after reject returns rather than at
    // once.
    QTRY_VERIFY(!control->Window()->findChild<QDialog *>());
    delete control->Window();
    QCOMPARE(canUnloadNow(), Com::S_OK);
}

void TestVantorModule::versionBlockAndToolboxPicture()
{
    QCOMPARE(LibraryVersion.fileVersion[3], uint16_t(2));
    QStringList strings;
    for (int n = 0; n < LibraryVersion.stringCount; ++n)
        strings << QString::fromLatin1(LibraryVersion.strings[n].key) + QLatin1Char('=')
                       + QString::fromLatin1(LibraryVersion.strings[n].value);
    for (const char *expected : {"FileVersion=1.0.0.2", "ProductVersion=1.0.0.2", "ProductName=Vantor",
                                 "OriginalFilename=libvantor.so", "InternalName=libvantor.so"})
        QVERIFY2(strings.contains(QString::fromLatin1(expected)), expected);
    QFile built(libraryPath_);
    QVERIFY(built.open(QIODevice::ReadOnly));
    // Finding the key name in the library's bytes shows the version block is built into the
    // library itself.
    QVERIFY(built.readAll().contains("OriginalFilename")); // the block is in the library file

    const QImage picture = toolboxBitmap();
    // The size and two pixel samples pin the toolbox picture's content.
    QCOMPARE(picture.size(), QSize(16, 15));
    QCOMPARE(QColor(picture.pixel(0, 0)), QColor(0xC0, 0xC0, 0xC0));
    QCOMPARE(QColor(picture.pixel(1, 5)), QColor(0x80, 0x00, 0x80));
}

SORN_TEST_MAIN(TestVantorModule)
#include "tst_vantormodule.moc"
