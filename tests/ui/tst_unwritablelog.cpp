// The error log that cannot be written while a command fails in front of the user: the failure is
// shown, and the log's trouble is told in the same box, once a run.
#include "CDBCon.h"
#include "CLanguage.h"
#include "CompulsoryValues.h"
#include "DemoProject.h"
#include "DemoRun.h"
#include "ProgramFolder.h"
#include "SornProject.h"
#include "frmMain.h"
#include "modLanguage.h"

#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

#include <csignal>

#include <sys/resource.h>

namespace {

QString errorLog() { return ProgramFolder::file(QStringLiteral("error.xml")); }

} // namespace

class UnwritableLogTest : public QObject
{
    Q_OBJECT

private slots:
    void cleanup()
    {
        QDir(errorLog()).removeRecursively();
        DemoRun::end();
    }

    // Send fails twice while the log cannot be written: each failure is shown in one box; the
    // first of them also says that the log cannot be written, and nothing else does.
    void sendFailureTellsTheLogInItsBox_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("failure"); // a text the failure's box holds
        QTest::addColumn<QString>("words");   // the key of the words that tell the log
        QTest::newRow("a full disk: the archive cannot be written") << "full" << "" << "ERROR_LOG_DISK_FULL";
        QTest::newRow("a folder in the log's place, Order/Out a file") << "folder" << "Out" << "ERROR_LOG_NOT_WRITTEN_WHY";
    }
    void sendFailureTellsTheLogInItsBox()
    {
        QFETCH(QString, how);
        QFETCH(QString, failure);
        QFETCH(QString, words);
        TestSupport::resetHome();
        QVERIFY(DemoProgram::layOut());
        modSettings::WriteIniSetting(QStringLiteral("General"), QStringLiteral("NewStartup"), QStringLiteral("No"));
        QVERIFY(DemoRun::startAgain({QStringLiteral("1"), QStringLiteral("1")}));
        frmMain &w = frmMain::instance();
        w.timerSendOrder->stop();
        auto project = DemoProject::build();
        QVERIFY(project);
        project->c_Cust_Name = QStringLiteral("Eva Lind");
        w.lblNoProject->hide();
        w.tabViews->setCurrentIndex(frmMain::CustomerTab);
        CompulsoryValues::type(w);
        QFile::remove(errorLog());
        if (how == QLatin1String("folder")) {
            QVERIFY(QDir().mkpath(errorLog()));
            const QString out = ProgramFolder::file(QStringLiteral("Order/Out"));
            QVERIFY(QDir(out).removeRecursively());
            TestSupport::writeFile(out, "not a folder");
        }
        TestSupport::messages().clear();
        for (int send = 0; send < 2; ++send) {
            TestSupport::messages().answer(Msg::Yes);                    // "Do you want to send the order now?"
            TestSupport::messages().answerInput(QStringLiteral("2468")); // the PIN
            TestSupport::messages().answer(Msg::Ok);
        }
        {
            std::optional<TestSupport::FileSizeLimit> full;
            if (how == QLatin1String("full")) {
                full.emplace(0);
                QVERIFY(full->active());
            }
            w.cmdSendOrder->click();
            w.cmdSendOrder->click();
        }

        QStringList boxes; // the boxes of the failures, without the questions and the PINs
        for (const auto &shown : TestSupport::messages().shown())
            if (!shown.isInput && shown.box.buttons() == Msg::OkOnly)
                boxes << shown.box.text;
        const QString notice = modLanguage::ReplaceAll(
            modLanguage::ReplaceAll(gLanguage().TranslateControl(words), QStringLiteral("%R%"), QStringLiteral("Is a directory")),
            QStringLiteral("%S%"), errorLog());
        QCOMPARE(boxes.size(), 2);
        QVERIFY2(boxes[0].endsWith(QStringLiteral("\r\n\r\n") + notice), qPrintable(boxes[0]));
        QCOMPARE(boxes[1], boxes[0].chopped(notice.size() + 4));
        QVERIFY2(boxes[1].contains(failure), qPrintable(boxes[1]));
        QCOMPARE(gProject()->gProjectId, 0);
        if (how == QLatin1String("full"))
            QCOMPARE(QFileInfo(errorLog()).size(), 0);
        else
            QVERIFY(QFileInfo(errorLog()).isDir());
    }
};

SORN_TEST_MAIN(UnwritableLogTest)
#include "tst_unwritablelog.moc"
