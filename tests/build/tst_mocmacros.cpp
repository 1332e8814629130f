// A test function under a condition on a macro that a header defines (Qt's platform, feature and
// version macros, a macro of a header of ours outside the test's folder) is registered and runs like
// any other. Each such function notes that it ran; the end of the test compares that with the
// functions the compiler compiled under the same conditions, so a function the test build left
// unregistered fails here instead of passing in silence.
#include "TestSupport.h"

#include <QtTest/QtTest>

class tst_mocmacros : public QObject
{
    Q_OBJECT

    QStringList ran;
    void noteRun() { ran << QString::fromLatin1(QTest::currentTestFunction()); }

private slots:
#ifdef Q_OS_UNIX
    void underUnixPlatform() { noteRun(); }
#endif
#if defined(Q_OS_LINUX) && !defined(Q_OS_WIN)
    void underLinuxPlatform() { noteRun(); }
#endif
#if QT_CONFIG(process)
    void underQtFeature() { noteRun(); }
#endif
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
    void underQtVersion() { noteRun(); }
#endif
    // TestSupport.h's main, which this test uses too.
#ifdef SORN_TEST_MAIN
    void underProgramMacro() { noteRun(); }
#endif
    // Compiled only where the compiler sees another platform: registering it here would not build.
#ifdef Q_OS_WIN
    void underOtherPlatform() { noteRun(); }
#endif
    void cleanupTestCase();
};

void tst_mocmacros::cleanupTestCase()
{
    QStringList compiled;
#ifdef Q_OS_UNIX
    compiled << "underUnixPlatform";
#endif
#if defined(Q_OS_LINUX) && !defined(Q_OS_WIN)
    compiled << "underLinuxPlatform";
#endif
#if QT_CONFIG(process)
    compiled << "underQtFeature";
#endif
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
    compiled << "underQtVersion";
#endif
#ifdef SORN_TEST_MAIN
    compiled << "underProgramMacro";
#endif
#ifdef Q_OS_WIN
    compiled << "underOtherPlatform";
#endif
#ifdef Q_OS_LINUX
    // On the build's own platform every condition but the other platform's holds.
    QCOMPARE(compiled.size(), 5);
#endif
    QCOMPARE(ran.join(QLatin1String(", ")), compiled.join(QLatin1String(", ")));
}

SORN_TEST_MAIN(tst_mocmacros)
#include "tst_mocmacros.moc"
