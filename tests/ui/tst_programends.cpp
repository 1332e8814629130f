#include "DemoProgram.h"
#include "TestSupport.h"

#include <QDir>

// The built program run as a process on a demo program folder: every end of a run, failed or
// not, comes with its exit status and without a crash while the process ends.
class TestProgramEnds : public QObject
{
    Q_OBJECT

    static QString folder() { return TestSupport::programFolder(); }

private slots:
    void init()
    {
        TestSupport::resetHome();
        QVERIFY(DemoProgram::layOut());
    }

    // A start-up that fails shows its box (answered as closed on the offscreen platform), records
    // the error, and ends with status 1. The program-wide connection is open in the first two
    // cases when the start-up ends: released after Qt's own globals, it crashed the process.
    void failedStartups_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("catalogue"); // the demo catalogue, an empty file, or none
        QTest::addColumn<QString>("box");          // a part of the box the user sees
        QTest::addColumn<QString>("logged");
        QTest::newRow("one argument") << QStringList{QStringLiteral("1")} << QStringLiteral("demo")
                                      << QStringLiteral("Wrong number of arguments!")
                                      << QStringLiteral("Wrong number of arguments!");
        QTest::newRow("empty catalogue file") << QStringList{} << QStringLiteral("empty") << QStringLiteral("no such table: settings")
                                              << QStringLiteral("no such table: settings Unable to execute statement");
        QTest::newRow("no catalogue file") << QStringList{} << QStringLiteral("none")
                                           << QStringLiteral("The database file \"catalogue.db\" does not exist.")
                                           << QStringLiteral("No connection to the catalogue database.");
    }
    void failedStartups()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, catalogue);
        QFETCH(QString, box);
        QFETCH(QString, logged);
        const QString catalogueFile = QDir(folder()).filePath(QStringLiteral("catalogue.db"));
        if (catalogue == QLatin1String("none"))
            QVERIFY(QFile::remove(catalogueFile));
        else if (catalogue == QLatin1String("empty"))
            TestSupport::writeFile(catalogueFile, QByteArray());

        const DemoProgram::Run run = DemoProgram::run(folder(), arguments);
        QVERIFY2(run.finished, qPrintable(run.output));
        QVERIFY2(run.exitStatus == QProcess::NormalExit, qPrintable(run.output));
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.output.contains(box), qPrintable(run.output));
        QCOMPARE(DemoProgram::loggedDescriptions(), QStringList{logged});
        QVERIFY(!QFile::exists(TestSupport::prefsFile()));
    }

    // A good start on the demo catalogue: nobody can choose on the offscreen platform, so the
    // start window counts as closed; the main window that the start-up loaded is unloaded (it
    // writes its placement) and the program ends with status 0, nothing logged.
    void goodStartEndsAtTheStartWindow()
    {
        const DemoProgram::Run run = DemoProgram::run(folder(), {});
        QVERIFY2(run.finished, qPrintable(run.output));
        QVERIFY2(run.exitStatus == QProcess::NormalExit, qPrintable(run.output));
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(DemoProgram::loggedDescriptions(), QStringList());
        QVERIFY(TestSupport::readFile(TestSupport::prefsFile()).contains("WindowState="));
    }

    // Staging again keeps the configuration an administrator wrote: the program still starts on the
    // catalogue it names, although the folder's own catalogue.db is gone (the demo configuration
    // would name that one).
    void stagingAgainKeepsTheConfiguration()
    {
        const QDir program(folder());
        QVERIFY(QFile::copy(program.filePath(QStringLiteral("catalogue.db")), program.filePath(QStringLiteral("spring.db"))));
        const QByteArray configured = "ConnectionString = sqlite:spring.db\r\nModuleSave = FALSE\r\n";
        TestSupport::writeFile(program.filePath(QStringLiteral("sorn.ini")), configured);

        QVERIFY(DemoProgram::layOut());
        QCOMPARE(TestSupport::readFile(program.filePath(QStringLiteral("sorn.ini"))), configured);
        QVERIFY(QFile::remove(program.filePath(QStringLiteral("catalogue.db"))));
        const DemoProgram::Run run = DemoProgram::run(folder(), {});
        QVERIFY2(run.finished, qPrintable(run.output));
        QVERIFY2(run.exitStatus == QProcess::NormalExit, qPrintable(run.output));
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(DemoProgram::loggedDescriptions(), QStringList());
    }
};

SORN_TEST_MAIN(TestProgramEnds)
#include "tst_programends.moc"
