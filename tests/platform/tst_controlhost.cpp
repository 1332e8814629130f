// The control host as the program's windows use it: the built libvantor.so registered in a
// temporary control registry, created by class id, fed the door preview's call sequence by
// dispatch id, and heard through its events.
#include "ControlHost.h"
#include "TestSupport.h"

#include <QLibrary>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest/QtTest>

#include <unistd.h>

#include <functional>

using RegistryChange = std::function<void(const QString &registry)>;
// Registers the std::function alias with Qt's metatype system so it can serve as a data column in
// registryThatDecidesNothing_data and be read back with QFETCH.
Q_DECLARE_METATYPE(RegistryChange)

namespace {

const QString controlId = QStringLiteral("{0AA18988-AE5F-4D16-AC7F-F79D52087289}");
const QColor wallColour(200, 180, 120), floorColour(90, 60, 30), panelColour(60, 160, 60);
const QColor verticalColour(220, 40, 40), horizontalColour(40, 40, 220), doorColour(250, 200, 0);

// Gives each filling of each door its own colour, so a pixel check tells which filling a spot
// shows; e.g. door 0 filling 1 is (30, 120, 150) and door 1 filling 2 is (110, 180, 150).
QColor fillingColour(int door, int filling) { return QColor(30 + 80 * door, 60 + 60 * filling, 150); }

// Formats a pixel as "(r, g, b)" for failure messages; alpha is left out.
QString rgb(QRgb value) { return QStringLiteral("(%1, %2, %3)").arg(qRed(value)).arg(qGreen(value)).arg(qBlue(value)); }

// A method call; the host raises what fails.
QVariant call(ControlHost &host, int32_t dispId, const QVariantList &arguments = {})
{
    // Every call made through this helper is a method call; property get and put go straight to
    // Invoke, as failuresOfCalls does.
    return host.Invoke(dispId, DispatchObject::CallKind::Method, arguments);
}

} // namespace

// Each test registers the library itself, and init deletes the registry file first, so no test
// sees a registration left by another.
class TestControlHost : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void replaysThePreviewPopulation();
    void unregisteredClassLeavesTheHostEmpty();
    void registryThatDecidesNothing_data();
    void registryThatDecidesNothing();
    void failuresOfCalls();
    void messagesGoToTheMessageService();
    void hostEndsItsControl();

private:
    QString picture(const QString &name, const QColor &colour, int width = 160, int height = 160);
    Com::HRESULT registerLibrary();
    Com::HRESULT unregisterLibrary();

    // The control library, loaded once for the whole run; its DllRegisterServer,
    // DllUnregisterServer and DllCanUnloadNow entry points are resolved from it when needed.
    QLibrary library_;
    // Path of the registry file taken from SORN_CONTROLS; init deletes it, and the
    // registryThatDecidesNothing cases edit it after registering.
    QString registry_;
    // Holds the PNGs that picture writes for the whole run; a picture written again under the same
    // name overwrites the old one.
    QTemporaryDir pictures_;
    // Errors that reach ControlHost::failureLog; init clears it so each test counts only its own.
    std::vector<SornError> logged_;
};

void TestControlHost::initTestCase()
{
    library_.setFileName(qEnvironmentVariable("SORN_VANTOR_LIBRARY"));
    QVERIFY2(library_.load(), qPrintable(library_.errorString()));
    registry_ = qEnvironmentVariable("SORN_CONTROLS");
    QVERIFY(!registry_.isEmpty());
    QVERIFY(pictures_.isValid());
    // The lambda captures this, which stays valid because the test object outlives every test
    // function.
    ControlHost::failureLog = [this](const SornError &error) { logged_.push_back(error); };
}

void TestControlHost::init()
{
    // With the registry removed, each test starts with nothing registered and must call
    // registerLibrary itself.
    QFile::remove(registry_);
    logged_.clear();
    TestSupport::messages().clear();
}

void TestControlHost::cleanup()
{
    // Prints the registry only when a test failed, to show what the host read.
    if (QTest::currentTestFailed() && QFileInfo::exists(registry_))
        qInfo("registry:\n%s", TestSupport::readFile(registry_).constData());
}

// Writes a PNG of one solid colour at the given size and returns its path, which is what the
// control receives as a picture argument.
QString TestControlHost::picture(const QString &name, const QColor &colour, int width, int height)
{
    const QString path = pictures_.filePath(name + QStringLiteral(".png"));
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    image.save(path, "PNG");
    return path;
}

Com::HRESULT TestControlHost::registerLibrary()
{
    // Calls the library's own registration entry point; the tests expect S_OK from it.
    return reinterpret_cast<Com::DllRegisterServerFn>(library_.resolve("DllRegisterServer"))();
}

Com::HRESULT TestControlHost::unregisterLibrary()
{
    return reinterpret_cast<Com::DllUnregisterServerFn>(library_.resolve("DllUnregisterServer"))();
}

// The calls the program makes to fill the preview from a door set of 2 doors with 3 fillings
// of style 3253, door 1 having its own picture, nothing selected.
void TestControlHost::replaysThePreviewPopulation()
{
    QCOMPARE(registerLibrary(), Com::S_OK);
    ControlHost host;
    host.setObjectName(QStringLiteral("Vantor"));
    host.resize(594, 376);
    // The control is created as a child of the host and takes the host's size, as the next lines
    // check.
    QVERIFY(host.create(controlId));
    QVERIFY(host.hasControl());
    QCOMPARE(host.control()->Window()->size(), QSize(594, 376));
    host.show();
    // The grab later needs a window that is exposed, so the test waits for that here.
    QVERIFY(QTest::qWaitForWindowExposed(&host));

    const int doors = 2, fillings = 3;
    QList<QVariant> results;
    // Every result is kept so that all of them can be compared with 0 after the whole sequence has
    // run.
    const auto send = [&](int32_t id, const QVariantList &arguments) { results << call(host, id, arguments); };
    // The counts of doors and fillings go first, before any call that is indexed by door or
    // filling.
    send(1, {doors});
    send(5, {fillings});
    send(3, {picture(QStringLiteral("wall"), wallColour, 300, 300)});
    send(4, {picture(QStringLiteral("floor"), floorColour, 300, 300)});
    send(7, {picture(QStringLiteral("vertical"), verticalColour, 20, 100)});
    send(11, {picture(QStringLiteral("horizontal"), horizontalColour, 100, 20)});
    send(8, {picture(QStringLiteral("panel"), panelColour, 300, 300)});
    // The profile article's sizes: whole millimetres held as Single.
    send(13, {20.0f});
    send(15, {25.0f});
    send(16, {25.0f});
    send(14, {30.0f});
    send(12, {40.0f});
    // For each door, id 9 selects (door, filling), then id 18 gets a value and id 6 a picture;
    // door 1 also gets its own picture through id 10 before its fillings.
    for (int i = 0; i < doors; ++i) {
        if (i == 1)
            send(10, {i, picture(QStringLiteral("door"), doorColour, 100, 200)});
        for (int j = 0; j < fillings; ++j) {
            send(9, {i, j});
            send(18, {1.0f / float(fillings)});
            send(6, {picture(QStringLiteral("filling%1%2").arg(i).arg(j), fillingColour(i, j))});
        }
        // A second pass replaces the equal thirds with 0.25, 0.25 and 0.5; the id 25 results
        // further down read back in the same 1:1:2 ratio.
        const QList<float> shares{0.25f, 0.25f, 0.5f};
        for (int j = 0; j < 3; ++j) {
            send(9, {i, j});
            send(18, {shares[j]});
        }
    }
    // Selects (-1, -1) as the last call, which leaves nothing selected.
    send(9, {-1, -1});
    for (const QVariant &result : results)
        QCOMPARE(result, QVariant(0));
    // No call in the sequence may have shown a message box.
    QVERIFY(TestSupport::messages().shown().empty());

    // The image is saved under SORN_TEST_HOME for inspection; the checks below read the grabbed
    // image itself.
    const QImage image = host.grab().toImage();
    image.save(qEnvironmentVariable("SORN_TEST_HOME") + QStringLiteral("/preview.png"), "PNG");
    // Down the column at x = 200 the points cross door 0's three fillings, with horizontal profile
    // colour at rows 112 and 187 between them; the points at x = 300 and 380 fall in door 1's own
    // picture.
    const QList<std::tuple<int, int, QColor>> pixels = {
        {200, 100, fillingColour(0, 0)}, {200, 111, fillingColour(0, 0)}, {200, 112, horizontalColour},
        {200, 130, fillingColour(0, 1)}, {200, 186, fillingColour(0, 1)}, {200, 187, horizontalColour},
        {200, 250, fillingColour(0, 2)}, {300, 150, doorColour},          {380, 300, doorColour},
    };
    for (const auto &[x, y, colour] : pixels) {
        // Forcing alpha to 255 makes the comparison ignore the alpha channel of the grabbed image.
        const QRgb actual = image.pixel(x, y) | 0xff000000u;
        QVERIFY2(actual == colour.rgb(), qPrintable(QStringLiteral("(%1, %2) is %3, expected %4")
                                                       .arg(x).arg(y).arg(rgb(actual), rgb(colour.rgb()))));
    }
    // Id 25 gives a number for each (door, filling); 498, 498 and 997 keep the 1:1:2 ratio of the
    // shares sent last.
    QCOMPARE(call(host, 25, {0, 0}).toInt(), 498);
    QCOMPARE(call(host, 25, {0, 1}).toInt(), 498);
    QCOMPARE(call(host, 25, {0, 2}).toInt(), 997);

    // The spy starts only now, so only the events caused by the click are heard.
    QSignalSpy events(&host, &ControlHost::Event);
    QTest::mouseClick(host.control()->Window(), Qt::LeftButton, {}, QPoint(200, 70));
    QList<QVariantList> selections;
    // Events whose first argument is 1 carry a (door, filling) list; the click at (200, 70) lies
    // in door 0 filling 0, the filling the pixel checks find at y = 100.
    for (const QList<QVariant> &event : events) {
        if (event.at(0).toInt() == 1)
            selections << event.at(1).toList();
    }
    QCOMPARE(selections, (QList<QVariantList>{{0, 0}}));

    // Visible and Left are the host's own.
    host.move(40, host.y());
    QCOMPARE(host.x(), 40);
    host.setVisible(false);
    // Hiding the host hides the control's window with it.
    QVERIFY(!host.control()->Window()->isVisible());
    // Nothing in the whole sequence may have reached the failure log.
    QVERIFY(logged_.empty());
}

void TestControlHost::unregisteredClassLeavesTheHostEmpty()
{
    QCOMPARE(registerLibrary(), Com::S_OK);
    // Registering and then unregistering leaves the class absent from the registry.
    QCOMPARE(unregisterLibrary(), Com::S_OK);
    ControlHost host;
    QVERIFY(!host.create(controlId));
    QVERIFY(!host.hasControl());
    QCOMPARE(host.control(), nullptr);
    // A failed create adds no child widget to the host.
    QVERIFY(host.findChildren<QWidget *>().isEmpty());
    QCOMPARE(host.creationResult(), Com::REGDB_E_CLASSNOTREG);
    QCOMPARE(logged_.size(), size_t(1));
    // The logged number is REGDB_E_CLASSNOTREG written as a signed 32-bit value.
    QCOMPARE(logged_[0].number(), int32_t(0x80040154));

    // On a host with no control, every call throws the code that creation failed with, whatever
    // the dispatch id.
    for (int32_t id : {1, 9, 25})
        QCOMPARE(TestSupport::errorOf([&] { call(host, id, {0, 0}); }), Com::REGDB_E_CLASSNOTREG);
    QCOMPARE(logged_.size(), size_t(1)); // logged once, when creation failed
    // Lookup by ProgID fails in the same way once the class is unregistered.
    QVERIFY(!host.create(QStringLiteral("VANTOR.VantorCtrl.1")));
    QCOMPARE(host.creationResult(), Com::REGDB_E_CLASSNOTREG);
}

void TestControlHost::registryThatDecidesNothing_data()
{
    // Each row pairs a change to the registry file with the name given to create; rows whose tag
    // starts with "works" must create the control, and every other row must fail.
    QTest::addColumn<RegistryChange>("change");
    QTest::addColumn<QString>("name");

    // Loads the registry, points the default value of the class's InprocServer32 key at library,
    // and saves it; a failing QVERIFY here returns only from the lambda.
    const auto rewrite = [](const QString &registry, const QString &library) {
        Com::Registry entries;
        QVERIFY(entries.load(registry));
        entries.setValue(Com::Registry::classKey(controlId) + QStringLiteral("\\InprocServer32"), QString(), library);
        QVERIFY(entries.save(registry));
    };
    QTest::newRow("works by class id") << RegistryChange([](const QString &) {}) << controlId;
    QTest::newRow("works by ProgID") << RegistryChange([](const QString &) {}) << QStringLiteral("VANTOR.VantorCtrl.1");
    QTest::newRow("works in other letter case") << RegistryChange([](const QString &) {}) << controlId.toLower();
    // Needs no change to the file, only a ProgID the registry lacks.
    QTest::newRow("unknown ProgID") << RegistryChange([](const QString &) {}) << QStringLiteral("VANTOR.Other.1");
    // Owner read and write plus group write.
    QTest::newRow("writable by the group") << RegistryChange([](const QString &registry) {
        QVERIFY(QFile::setPermissions(registry, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::WriteGroup));
    }) << controlId;
    QTest::newRow("writable by others") << RegistryChange([](const QString &registry) {
        QVERIFY(QFile::setPermissions(registry, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::WriteOther));
    }) << controlId;
    QTest::newRow("owned by another user") << RegistryChange([](const QString &registry) {
        // Giving the file to another user needs root, so the row is skipped for anyone else.
        if (::geteuid() != 0)
            QSKIP("only root can give the file away");
        QVERIFY(::chown(QFile::encodeName(registry).constData(), 65534, 65534) == 0);
    }) << controlId;
    QTest::newRow("relative library path") << RegistryChange([rewrite](const QString &registry) {
        rewrite(registry, QStringLiteral("libvantor.so"));
    }) << controlId;
    QTest::newRow("library path is a folder") << RegistryChange([rewrite](const QString &registry) {
        // Points the library entry at the folder that holds the registry.
        rewrite(registry, QFileInfo(registry).absolutePath());
    }) << controlId;
    QTest::newRow("library that is no library") << RegistryChange([rewrite](const QString &registry) {
        const QString fake = QFileInfo(registry).absolutePath() + QStringLiteral("/fake.so");
        // A file with a .so name whose content is plain text.
        TestSupport::writeFile(fake, "not a library");
        rewrite(registry, fake);
    }) << controlId;
}

// The registry names the code the host loads: only a file of this user (or root) that no one
// else may write counts, and only an absolute path to a regular file is loaded.
void TestControlHost::registryThatDecidesNothing()
{
    QFETCH(RegistryChange, change);
    QFETCH(QString, name);
    QCOMPARE(registerLibrary(), Com::S_OK);
    // The change runs after registering, so it edits the registry that registerLibrary has just
    // produced.
    change(registry_);
    // The tag prefix alone decides whether creation is expected to work.
    const bool works = QString::fromLatin1(QTest::currentDataTag()).startsWith(QLatin1String("works"));
    ControlHost host;
    QCOMPARE(host.create(name), works);
    if (works) {
        // A created control must also answer a call.
        QCOMPARE(call(host, 1, {2}), QVariant(0));
        return;
    }
    // Only the text file posing as a library gives CO_E_DLLNOTFOUND; every other failing row
    // reports the class as not registered.
    const Com::HRESULT expected = QString::fromLatin1(QTest::currentDataTag()) == QLatin1String("library that is no library")
                                      ? Com::CO_E_DLLNOTFOUND
                                      : Com::REGDB_E_CLASSNOTREG;
    QCOMPARE(host.creationResult(), expected);
    // A call on the failed host throws the same code as the creation.
    QCOMPARE(TestSupport::errorOf([&] { call(host, 1, {2}); }), expected);
}

void TestControlHost::failuresOfCalls()
{
    QCOMPARE(registerLibrary(), Com::S_OK);
    ControlHost host;
    host.resize(594, 376);
    QVERIFY(host.create(controlId));
    // Two doors and three fillings, so the calls below have counts to be checked against.
    call(host, 1, {2});
    call(host, 5, {3});

    try {
        // A door index of -1 is refused by the control itself, with its own code, text and source.
        call(host, 10, {-1, QStringLiteral("door.png")});
        QFAIL("no error");
    } catch (const SornError &error) {
        QCOMPARE(error.number(), int32_t(0x80070057)); // the control's own code, signed
        QCOMPARE(error.description(), QStringLiteral("Invalid argument"));
        QCOMPARE(error.source(), QStringLiteral("Vantor"));
    }
    // Each row holds an id, its arguments and the expected code; e.g. id 9 with one argument
    // instead of (door, filling) gives DISP_E_BADPARAMCOUNT, and a string where a count belongs
    // gives DISP_E_TYPEMISMATCH.
    for (const auto &[id, arguments, expected] :
         {std::tuple{20, QVariantList{0, QString(), 1, 2}, Com::DISP_E_MEMBERNOTFOUND},
          std::tuple{9, QVariantList{0}, Com::DISP_E_BADPARAMCOUNT},
          std::tuple{1, QVariantList{QStringLiteral("two")}, Com::DISP_E_TYPEMISMATCH},
          std::tuple{6, QVariantList{QVariant()}, Com::E_FAIL}})
        QCOMPARE(TestSupport::errorOf([&, id = id, &arguments = arguments] { call(host, id, arguments); }), expected);
    // Id 21 succeeds but returns an invalid QVariant rather than 0.
    QVERIFY(!call(host, 21, {0, QStringLiteral("h.png"), 1, 2, 3}).isValid()); // no result at all

    // A value put through id 27 as a property is read back by a property get.
    host.Invoke(27, DispatchObject::CallKind::PropertyPut, {1});
    QCOMPARE(host.Invoke(27, DispatchObject::CallKind::PropertyGet, {}).toInt(), 1);
}

void TestControlHost::messagesGoToTheMessageService()
{
    QCOMPARE(registerLibrary(), Com::S_OK);
    ControlHost host;
    host.resize(594, 376);
    QVERIFY(host.create(controlId));
    call(host, 1, {2});
    call(host, 5, {3});
    // Door index 4 is past the two doors; the next call reports that through the message service
    // and does not throw.
    call(host, 9, {4, 0});
    // Queues Ok as the answer the message service gives to the box.
    TestSupport::messages().answer(Msg::Ok);
    // The call still returns 0 after the message has been shown.
    QCOMPARE(call(host, 18, {0.5}), QVariant(0));
    const auto &shown = TestSupport::messages().shown();
    QCOMPARE(shown.size(), size_t(1));
    QCOMPARE(shown[0].box.title, QStringLiteral("Vantor"));
    QCOMPARE(shown[0].box.text, QStringLiteral("Door index is out of bounds"));
    QCOMPARE(shown[0].box.buttons(), int(Msg::OkOnly));
}

void TestControlHost::hostEndsItsControl()
{
    QCOMPARE(registerLibrary(), Com::S_OK);
    // Asked at two points: while the host exists, and after it has been destroyed.
    const auto canUnloadNow = reinterpret_cast<Com::DllCanUnloadNowFn>(library_.resolve("DllCanUnloadNow"));
    {
        ControlHost host;
        QVERIFY(host.create(controlId));
        QVERIFY(host.create(controlId)); // the second replaces the first
        // Exactly one direct child widget remains after the control is replaced.
        QCOMPARE(host.findChildren<QWidget *>(Qt::FindDirectChildrenOnly).size(), 1);
        // While the host holds a control, the library refuses to unload.
        QCOMPARE(canUnloadNow(), Com::S_FALSE);
    }
    // Leaving the block destroys the host and its control, after which unloading is allowed.
    QCOMPARE(canUnloadNow(), Com::S_OK);
}

SORN_TEST_MAIN(TestControlHost)
#include "tst_controlhost.moc"
