#include "../documents/ArchiveFixture.h"
#include "CConfiguration.h"
#include "CXMLHandler.h"
#include "CompulsoryValues.h"
#include "ControlHost.h"
#include "DemoProject.h"
#include "MainWindowFixture.h"
#include "ProcessStarter.h"
#include "SornProject.h"
#include "modLanguage.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>

#include <cstdio>
#include <iostream>
#include <string>
#include <unistd.h>

using namespace MainWindowFixture;
using ArchiveFixture::rows;

namespace {

frmMain &window() { return frmMain::instance(); }

QString orderFolder() { return ProgramFolder::file(QStringLiteral("Order")); }
QString inFolder() { return orderFolder() + QStringLiteral("/In"); }
QString errorFolder() { return inFolder() + QStringLiteral("/Error"); }
QString inFile(const QString &guid) { return inFolder() + u'/' + guid + QStringLiteral(".xml"); }

QString guidOf(int n) { return QStringLiteral("3F2504E0-4F89-41D3-9A0C-0305E82C%1").arg(n, 4, 10, QLatin1Char('0')); }

// Archives an order waiting for its answer: its `projects` row and, unless null, its order number
// (pp 16) and an empty batch order number (pp 17). Its id.
int32_t archiveOrder(const QString &guid, const QString &orderNo = QStringLiteral("PO-1"), bool batchRow = true)
{
    const ResultSet row = gCon().Insert(
        QStringLiteral("projects"),
        {{QStringLiteral("guid"), guid}, {QStringLiteral("interior_model"), 0}, {QStringLiteral("wall_type"), 6},
         {QStringLiteral("color_theme"), 2}, {QStringLiteral("Height"), 2400}, {QStringLiteral("ceiling_height"), 2500},
         {QStringLiteral("total_width"), 2400}, {QStringLiteral("door_profile"), 3300}, {QStringLiteral("door_wall"), 1},
         {QStringLiteral("door_floor"), 1}, {QStringLiteral("num_doors"), 2}, {QStringLiteral("num_fillings"), 2},
         {QStringLiteral("door_style"), 3252}, {QStringLiteral("door_type"), 12}, {QStringLiteral("num_views"), 1}});
    const int32_t id = row.value(QStringLiteral("id")).toInt();
    if (!orderNo.isNull())
        gCon().Insert(QStringLiteral("pp_values"), {{QStringLiteral("project_id"), id}, {QStringLiteral("pp_id"), 16},
                                                    {QStringLiteral("sval"), orderNo}});
    if (batchRow)
        gCon().Insert(QStringLiteral("pp_values"), {{QStringLiteral("project_id"), id}, {QStringLiteral("pp_id"), 17},
                                                    {QStringLiteral("sval"), QString()}});
    return id;
}

QString confirmed(int32_t id) { return rows(QStringLiteral("select order_confirmed from projects where id = ?"), {id}).value(0); }
QStringList batchRows(int32_t id)
{
    return rows(QStringLiteral("select sval from pp_values where project_id = ? and pp_id = 17"), {id});
}

QByteArray accepted(const QByteArray &batch, const QByteArray &message = "Order received.")
{
    return "<CustomerOrder_Answer><CheckPIN>OK</CheckPIN><Temporary_OrderNumber>" + batch
           + "</Temporary_OrderNumber><API_Message>" + message + "</API_Message></CustomerOrder_Answer>";
}
QByteArray refused(const QByteArray &message)
{
    return "<CustomerOrder_Answer><CheckPIN>FAILED</CheckPIN><API_Message>" + message
           + "</API_Message></CustomerOrder_Answer>";
}

// An answer file written a minute ago (unless `young`).
void writeAnswer(const QString &path, const QByteArray &bytes, bool young = false)
{
    TestSupport::writeFile(path, bytes);
    if (!young) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.setFileTime(QDateTime::currentDateTime().addSecs(-60), QFileDevice::FileModificationTime));
    }
}

QStringList boxesOf(const Msg::ScriptedMessageService &service)
{
    QStringList texts;
    for (const auto &shown : service.shown())
        texts << shown.box.text;
    return texts;
}

QStringList boxes() { return boxesOf(TestSupport::messages()); }

QStringList files(const QString &folder) { return QDir(folder).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name); }

// The open project, unchanged, with the archive id given.
std::shared_ptr<SornProject> openDemo(int32_t archiveId = 0)
{
    auto project = DemoProject::build();
    if (!project)
        qFatal("the demo catalogue lacks the shelf unit");
    project->gProjectId = archiveId;
    project->Changed = false;
    return project;
}

// One run of the order timer: the tick after fifteen.
void run()
{
    window().gSendOrderTimerCounter = 15;
    window().timerSendOrder_Timer();
}

const QByteArray Configuration = "OrderNamespaceHost = http://orders.example.com\n"
                                 "OrderSchemaFolder = http://orders.example.com/schemas\n";

// The texts of the order boxes.
void addOrderTexts(Translator &translator)
{
    translator.texts.insert(QStringLiteral("ORDER_RECIEVED"), QStringLiteral("Order %MW% received."));
    translator.texts.insert(QStringLiteral("ORDER_FAILED"), QStringLiteral("Order %MW% failed."));
    translator.texts.insert(QStringLiteral("ORDER_ANSWER_UNREADABLE"),
                            QStringLiteral("The answer to order %MW% was put in %S%. Ask the maker before sending again."));
    translator.texts.insert(QStringLiteral("ORDER_WAITS_TO_BE_SENT"), QStringLiteral("Order %MW% waits to be sent."));
}

// A second program on the test's program folder and archive: this test program started again with
// the archive in OtherProgramArchive (the program folder comes with the environment). It loads the
// catalogue over a connection of its own, opens the main window with a project, says "ready", and
// runs the order timer once for each line it reads, then writes "boxes" and the texts of the boxes
// that run showed (a JSON array) on a line.
const char *const OtherProgramArchive = "SORN_TEST_OTHER_PROGRAM_ARCHIVE";

int otherProgram(const QString &archive)
{
    auto service = std::make_unique<Msg::ScriptedMessageService>();
    Msg::ScriptedMessageService &shown = *service;
    Msg::install(std::move(service));
    Translator translator;
    addOrderTexts(translator);
    TextTranslator::install(&translator);
    ControlHost::failureLog = nullptr;
    resetGCon();
    CatalogueProcedures::install();
    if (!gCon().Connect(QStringLiteral("sqlite:") + archive))
        return 3;
    gProductConcept() = 1;
    gRegionId() = 1;
    modMain::LoadCatalogue(CatalogueFixture::selection());
    gOrderMode() = 1;
    gCheckOrderError() = true;
    reload().timerSendOrder->stop();
    ProcessStarter::install([](const QString &, const QString &) { return true; });
    openDemo();
    std::cout << "ready" << std::endl;
    for (std::string line; std::getline(std::cin, line);) {
        shown.clear();
        run();
        std::cout << "boxes " << QJsonDocument(QJsonArray::fromStringList(boxesOf(shown))).toJson(QJsonDocument::Compact).constData()
                  << std::endl;
    }
    // Ends as a killed program would: the shared files are left as the runs left them.
    std::fflush(nullptr);
    ::_exit(0);
}

// The next line the other program writes, without its line end; empty when it writes none within
// a minute.
QByteArray lineOf(QProcess &program)
{
    const QDeadlineTimer deadline(60000);
    while (!program.canReadLine()) {
        if (deadline.hasExpired() || !program.waitForReadyRead(int(qMax<qint64>(1, deadline.remainingTime()))))
            return {};
    }
    return program.readLine().trimmed();
}

} // namespace

// The order timer over a fixture archive and a temporary program folder: a recording process
// starter, scripted boxes, the tick handler called directly; and the whole loop with the built
// order sender stand-in.
class OrderTimerTest : public QObject
{
    Q_OBJECT

    Translator translator_;
    int copies_ = 0;
    struct Start
    {
        QString program;
        QString folder;
    };
    std::vector<Start> starts_;
    bool starterWorks_ = true;

    void installRecorder()
    {
        ProcessStarter::install([this](const QString &program, const QString &folder) {
            starts_.push_back({program, folder});
            return starterWorks_;
        });
    }

private slots:
    void initTestCase()
    {
        ControlHost::failureLog = nullptr;
        TestSupport::resetHome();
        QVERIFY(ArchiveFixture::loadCopy());
        addOrderTexts(translator_);
        TextTranslator::install(&translator_);
        writeConceptPictures(1);
        gOrderMode() = 1;
        frmMain &w = reload();
        w.timerSendOrder->stop(); // the test drives the ticks
    }
    void cleanupTestCase()
    {
        ProcessStarter::install(nullptr);
        frmMain::release();
        ProgramState::reset();
    }
    void init()
    {
        QDir(orderFolder()).removeRecursively();
        QFile::remove(ProgramFolder::file(QStringLiteral("error.xml")));
        QVERIFY(QDir().mkpath(errorFolder()));
        QVERIFY(ArchiveFixture::openCopy(QStringLiteral("timer%1").arg(++copies_)));
        TestSupport::messages().clear();
        TestSupport::messages().onUnscripted = nullptr;
        starts_.clear();
        starterWorks_ = true;
        installRecorder();
        gOrderMode() = 1;
        gCheckOrderError() = true;
        window().gSendOrderTimerCounter = 0;
        window().txtBatchOrderNo->clear();
    }
    void cleanup() { ProgramState::closeProject(); }

    // --- When a run comes --------------------------------------------------------------------------

    void otherOrderModesNeverRun_data()
    {
        QTest::addColumn<int>("orderMode");
        QTest::newRow("0") << 0;
        QTest::newRow("2") << 2;
    }
    void otherOrderModesNeverRun()
    {
        QFETCH(int, orderMode);
        gOrderMode() = orderMode;
        const int32_t id = archiveOrder(guidOf(1));
        writeAnswer(inFile(guidOf(1)), accepted("T1"));
        TestSupport::writeFile(orderFolder() + QStringLiteral("/Error.txt"), "offline\r\n");
        openDemo();
        for (int i = 0; i < 100; ++i)
            window().timerSendOrder_Timer();
        QCOMPARE(window().gSendOrderTimerCounter, 100);
        QVERIFY(starts_.empty());
        QCOMPARE(boxes(), QStringList());
        QCOMPARE(confirmed(id), QStringLiteral("0"));
        QVERIFY(gCheckOrderError());
    }

    void runsAfterSixteenTicksWithAProject()
    {
        frmMain &w = window();
        for (int i = 0; i < 60; ++i)
            w.timerSendOrder_Timer();
        QVERIFY(starts_.empty());
        QCOMPARE(w.gSendOrderTimerCounter, 60);
        openDemo();
        w.timerSendOrder_Timer(); // the first tick with a project runs at once
        QCOMPARE(int(starts_.size()), 1);
        QCOMPARE(w.gSendOrderTimerCounter, 0);
        for (int i = 0; i < 15; ++i)
            w.timerSendOrder_Timer();
        QCOMPARE(int(starts_.size()), 1);
        w.timerSendOrder_Timer(); // the 16th
        QCOMPARE(int(starts_.size()), 2);
        QCOMPARE(w.gSendOrderTimerCounter, 0);
        // The sender: program folder + "/Order/SendOrder", no arguments, in the Order folder.
        QCOMPARE(starts_[0].program, ProgramFolder::path() + QStringLiteral("/Order/SendOrder"));
        QCOMPARE(starts_[0].folder, orderFolder());
        QCOMPARE(loggedProcedures(), QStringList());
    }

    // --- Accepted answers ----------------------------------------------------------------------------

    void acceptedAnswer_data()
    {
        QTest::addColumn<bool>("openIsTheOrder");
        QTest::addColumn<QString>("orderNo"); // "-": no pp 16 row
        QTest::addColumn<bool>("batchRow");
        QTest::addColumn<QByteArray>("batch"); // as the answer writes it
        QTest::addColumn<QString>("box");
        QTest::newRow("another order") << false << "PO-1" << true << QByteArray("T500") << "Order PO-1 received.";
        QTest::newRow("the open project") << true << "PO-1" << true << QByteArray("T500") << "Order PO-1 received.";
        QTest::newRow("no order number") << false << "-" << true << QByteArray("T500") << "Order  received.";
        QTest::newRow("no batch number row") << true << "PO-2" << false << QByteArray("T500") << "Order PO-2 received.";
        // The answer's limits are the reader's: an empty number confirms, so do 64 characters.
        QTest::newRow("empty batch number") << true << "PO-3" << true << QByteArray() << "Order PO-3 received.";
        QTest::newRow("batch number of 64") << true << "PO-4" << false << QByteArray(64, '7') << "Order PO-4 received.";
    }
    void acceptedAnswer()
    {
        QFETCH(bool, openIsTheOrder);
        QFETCH(QString, orderNo);
        QFETCH(bool, batchRow);
        QFETCH(QByteArray, batch);
        QFETCH(QString, box);
        const QString stored = QString::fromLatin1(batch);
        const int32_t other = archiveOrder(guidOf(9)); // waits, no answer
        const int32_t id = archiveOrder(guidOf(1), orderNo == QLatin1String("-") ? QString() : orderNo, batchRow);
        writeAnswer(inFile(guidOf(1)), accepted(batch));
        auto project = openDemo(openIsTheOrder ? id : other);
        project->c_BatchOrderNo = QStringLiteral("before");
        run();
        QCOMPARE(confirmed(id), QStringLiteral("1"));
        QCOMPARE(batchRows(id), QStringList{stored});
        QCOMPARE(confirmed(other), QStringLiteral("0"));
        QCOMPARE(boxes(), QStringList{box});
        QCOMPARE(TestSupport::messages().shown()[0].box.style, int(Msg::OkOnly));
        QCOMPARE(project->c_BatchOrderNo, openIsTheOrder ? stored : QStringLiteral("before"));
        QCOMPARE(window().txtBatchOrderNo->text(), openIsTheOrder ? stored : QString());
        QCOMPARE(project->Changed, openIsTheOrder);
        QCOMPARE(project->gProjectId, openIsTheOrder ? id : other);
        // The answer stays; the order is no longer followed.
        QVERIFY(QFile::exists(inFile(guidOf(1))));
        run();
        QCOMPARE(int(TestSupport::messages().shown().size()), 1);
        QCOMPARE(loggedProcedures(), QStringList());
    }

    // The order is confirmed before its box: a second tick while the box is open only counts.
    void tickWhileTheBoxIsOpenOnlyCounts()
    {
        const int32_t id = archiveOrder(guidOf(1));
        writeAnswer(inFile(guidOf(1)), accepted("T7"));
        openDemo();
        QString confirmedAtTheBox;
        TestSupport::messages().onUnscripted = [&](const auto &) {
            confirmedAtTheBox = confirmed(id);
            window().gSendOrderTimerCounter = 40;
            window().timerSendOrder_Timer();
            QCOMPARE(window().gSendOrderTimerCounter, 41);
        };
        run();
        QCOMPARE(confirmedAtTheBox, QStringLiteral("1"));
        QCOMPARE(int(TestSupport::messages().shown().size()), 1);
        QCOMPARE(int(starts_.size()), 1);
        QCOMPARE(window().gSendOrderTimerCounter, 0);
    }

    // --- Refused answers -----------------------------------------------------------------------------

    void refusedAnswer()
    {
        const int32_t id = archiveOrder(guidOf(1), QStringLiteral("PO-3"));
        writeAnswer(inFile(guidOf(1)), refused("Customer number or PIN code is wrong."));
        auto project = openDemo(id);
        run();
        QCOMPARE(boxes(), QStringList{QStringLiteral("Order PO-3 failed.\r\nCustomer number or PIN code is wrong.")});
        QCOMPARE(TestSupport::messages().shown()[0].box.style, Msg::OkOnly + Msg::Exclamation);
        QCOMPARE(files(inFolder()), QStringList{QStringLiteral("Error")});
        QCOMPARE(files(errorFolder()), QStringList{guidOf(1) + QStringLiteral(".xml")});
        QCOMPARE(confirmed(id), QStringLiteral("0"));
        QCOMPARE(project->gProjectId, 0);
        QVERIFY(project->Changed);
        run(); // the answer is gone: nothing more
        QCOMPARE(int(TestSupport::messages().shown().size()), 1);
        QCOMPARE(loggedProcedures(), QStringList());
    }

    void refusedAnswerWhoseNameIsTaken()
    {
        const int32_t id = archiveOrder(guidOf(1));
        TestSupport::writeFile(errorFolder() + u'/' + guidOf(1) + QStringLiteral(".xml"), "earlier");
        writeAnswer(inFile(guidOf(1)), refused("no"));
        auto project = openDemo(id);
        run();
        QCOMPARE(boxes(), QStringList());
        QCOMPARE(project->gProjectId, 0);
        writeAnswer(inFile(guidOf(1)), refused("again"));
        run();
        QCOMPARE(boxes(), QStringList());
        QCOMPARE(files(errorFolder()), (QStringList{guidOf(1) + QStringLiteral("-2.xml"), guidOf(1) + QStringLiteral("-3.xml"),
                                                    guidOf(1) + QStringLiteral(".xml")}));
        QCOMPARE(TestSupport::readFile(errorFolder() + u'/' + guidOf(1) + QStringLiteral(".xml")), QByteArray("earlier"));
        QCOMPARE(files(inFolder()), QStringList{QStringLiteral("Error")});
        QCOMPARE(confirmed(id), QStringLiteral("0"));
    }

    // --- Malformed answers ----------------------------------------------------------------------

    // Every kind of malformed answer beside good ones in one run: each set aside on its own and
    // reported once in a box naming its order and where it was put and telling to ask the maker, the
    // good ones handled, the sender started. The open project whose answer was set aside keeps its
    // archive id, so that it is not sent again: that answer may have been an acceptance.
    void malformedAnswersAreSetAside()
    {
        const QList<QPair<QString, QByteArray>> bad = {
            {QStringLiteral("not XML"), "CheckPIN OK"},
            {QStringLiteral("no CheckPIN"), "<a><API_Message>m</API_Message></a>"},
            {QStringLiteral("accepted without a number"), "<a><CheckPIN>OK</CheckPIN><API_Message>m</API_Message></a>"},
            {QStringLiteral("no message"), "<a><CheckPIN>FAILED</CheckPIN></a>"},
            {QStringLiteral("batch number of 65"), accepted(QByteArray(65, '7'))},
            {QStringLiteral("control character"), accepted("T&#9;5")},
            {QStringLiteral("over 1 MiB"), refused("m") + QByteArray(1 << 20, ' ')},
            {QStringLiteral("a folder"), QByteArray()},
        };
        std::vector<int32_t> badIds;
        for (int i = 0; i < bad.size(); ++i) {
            badIds.push_back(archiveOrder(guidOf(10 + i), QStringLiteral("PO-%1").arg(10 + i)));
            if (bad[i].first == QLatin1String("a folder"))
                QVERIFY(QDir().mkpath(inFile(guidOf(10 + i))));
            else
                writeAnswer(inFile(guidOf(10 + i)), bad[i].second);
        }
        // A name taken in In/Error gets a number.
        TestSupport::writeFile(errorFolder() + u'/' + guidOf(10) + QStringLiteral(".malformed.xml"), "taken");
        const int32_t good = archiveOrder(guidOf(30), QStringLiteral("PO-30"));
        writeAnswer(inFile(guidOf(30)), accepted(QByteArray(50, '5')));
        const int32_t refusedOrder = archiveOrder(guidOf(31), QStringLiteral("PO-31"));
        writeAnswer(inFile(guidOf(31)), refused("no"));
        auto project = openDemo(badIds[4]);

        run();
        QStringList heads{QStringLiteral("Order PO-30 received."), QStringLiteral("Order PO-31 failed.")};
        for (int i = 0; i < bad.size(); ++i)
            heads << QStringLiteral("The answer to order PO-%1 was put in %2. Ask the maker before sending again.")
                         .arg(10 + i)
                         .arg(guidOf(10 + i) + (i == 0 ? QStringLiteral(".malformed-2.xml") : QStringLiteral(".malformed.xml")));
        QStringList shownHeads;
        for (const QString &box : boxes()) {
            shownHeads << box.section(QStringLiteral("\r\n"), 0, 0);
            // A set-aside answer's reason follows on the next line.
            if (box.startsWith(QStringLiteral("The answer")))
                QVERIFY2(!box.section(QStringLiteral("\r\n"), 1).isEmpty(), qPrintable(box));
        }
        heads.sort();
        shownHeads.sort();
        QCOMPARE(shownHeads, heads);
        for (const auto &shown : TestSupport::messages().shown())
            if (shown.box.text.startsWith(QStringLiteral("The answer")))
                QCOMPARE(shown.box.style, Msg::OkOnly + Msg::Exclamation);
        QVERIFY(boxes().filter(QStringLiteral("PO-14")).value(0).contains(QStringLiteral("longer than 64 characters")));
        QCOMPARE(project->gProjectId, badIds[4]); // the acceptance with a batch number of 65
        QVERIFY(!project->Changed);
        QCOMPARE(batchRows(good), QStringList{QString(50, u'5')});
        QCOMPARE(confirmed(refusedOrder), QStringLiteral("0"));
        QStringList expected{guidOf(10) + QStringLiteral(".malformed-2.xml"), guidOf(10) + QStringLiteral(".malformed.xml")};
        for (int i = 1; i < bad.size(); ++i)
            expected << guidOf(10 + i) + QStringLiteral(".malformed.xml");
        expected << guidOf(31) + QStringLiteral(".xml");
        expected.sort();
        QCOMPARE(files(errorFolder()), expected);
        QCOMPARE(files(inFolder()), (QStringList{guidOf(30) + QStringLiteral(".xml"), QStringLiteral("Error")}));
        for (int32_t id : badIds)
            QCOMPARE(confirmed(id), QStringLiteral("0"));
        QCOMPARE(loggedProcedures(), QStringList(bad.size(), QStringLiteral("frmMain/timerSendOrder_Timer")));
        QCOMPARE(int(starts_.size()), 1);
        QCOMPARE(window().gSendOrderTimerCounter, 0);

        // Once: the next run finds nothing more to say.
        TestSupport::messages().clear();
        run();
        QCOMPARE(boxes(), QStringList());
    }

    // An answer that cannot be set aside (In/Error cannot be made) stays where it is and is
    // reported once, in a box and the log; once the folder can be made, it is set aside.
    void answerThatCannotBeSetAsideIsReportedOnce_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("finalBox");
        QTest::addColumn<QString>("setAsideAs");
        QTest::newRow("refused") << refused("no") << QStringLiteral("Order PO-1 failed.\r\nno") << guidOf(1) + QStringLiteral(".xml");
        QTest::newRow("unreadable") << QByteArray("CheckPIN OK") << QStringLiteral("The answer to order PO-1")
                                    << guidOf(1) + QStringLiteral(".malformed.xml");
    }
    void answerThatCannotBeSetAsideIsReportedOnce()
    {
        QFETCH(QByteArray, answer);
        QFETCH(QString, finalBox);
        QFETCH(QString, setAsideAs);
        const int32_t id = archiveOrder(guidOf(1));
        writeAnswer(inFile(guidOf(1)), answer);
        QVERIFY(QDir(errorFolder()).removeRecursively());
        TestSupport::writeFile(errorFolder(), "a file where the folder belongs");
        auto project = openDemo(id);
        run();
        run();
        QCOMPARE(boxes().size(), 1);
        QCOMPARE(TestSupport::messages().shown()[0].box.title, QStringLiteral("Error"));
        QVERIFY2(boxes()[0].contains(inFile(guidOf(1))), qPrintable(boxes()[0]));
        QCOMPARE(loggedProcedures(), QStringList{QStringLiteral("frmMain/timerSendOrder_Timer")});
        QVERIFY(QFile::exists(inFile(guidOf(1))));
        QCOMPARE(project->gProjectId, id);

        QVERIFY(QFile::remove(errorFolder()));
        TestSupport::messages().clear();
        run();
        QCOMPARE(boxes().size(), 1);
        QVERIFY2(boxes()[0].startsWith(finalBox), qPrintable(boxes()[0]));
        QCOMPARE(files(errorFolder()), QStringList{setAsideAs});
        QVERIFY(!QFile::exists(inFile(guidOf(1))));
    }

    // What a send killed between its commit and its message's name left is finished before the
    // sender is started: the staged message of an archived order takes its name, that of an order
    // never archived goes.
    void stagedMessagesAreFinished()
    {
        archiveOrder(guidOf(1));
        const QString out = orderFolder() + QStringLiteral("/Out");
        QVERIFY(QDir().mkpath(out));
        const QString suffix = QLatin1String(CXMLHandler::StagedSuffix);
        TestSupport::writeFile(out + u'/' + guidOf(1) + suffix, "<archived/>");
        TestSupport::writeFile(out + u'/' + guidOf(2) + suffix, "<never archived/>");
        // The recorder notes what Out holds when the sender is started.
        ProcessStarter::install([this, out](const QString &, const QString &) {
            starts_.push_back({QDir(out).entryList(QDir::Files).join(u' '), QString()});
            return true;
        });
        openDemo();
        run();
        QCOMPARE(QDir(out).entryList(QDir::Files), QStringList{guidOf(1) + QStringLiteral(".xml")});
        QCOMPARE(TestSupport::readFile(out + u'/' + guidOf(1) + QStringLiteral(".xml")), QByteArray("<archived/>"));
        QCOMPARE(int(starts_.size()), 1);
        QCOMPARE(starts_[0].program, guidOf(1) + QStringLiteral(".xml")); // finished before the start
        QCOMPARE(boxes(), QStringList());
        QCOMPARE(loggedProcedures(), QStringList());
    }

    // A staged message that cannot be finished, run after run: the user is told once which order
    // waits to be sent, and why; once the cause is gone, the message takes its name without a word.
    void stagedMessageThatCannotBeFinishedIsToldOnce_data()
    {
        // The user is told once per run of the program and order: each row an order of its own.
        QTest::addColumn<int>("n"); // the order's guid
        QTest::addColumn<bool>("archiveUnreadable"); // else the message's name is taken by a folder
        QTest::addColumn<QByteArray>("message");
        QTest::addColumn<QString>("named"); // how the box names the order
        QTest::newRow("name taken, order number") << 41 << false << QByteArray("<m><CUOR>PO-8</CUOR></m>") << "PO-8";
        QTest::newRow("archive unreadable, order number") << 42 << true << QByteArray("<m><CUOR>PO-8</CUOR></m>") << "PO-8";
        QTest::newRow("no order number: its guid") << 43 << false << QByteArray("<m/>") << guidOf(43);
    }
    void stagedMessageThatCannotBeFinishedIsToldOnce()
    {
        QFETCH(int, n);
        QFETCH(bool, archiveUnreadable);
        QFETCH(QByteArray, message);
        QFETCH(QString, named);
        archiveOrder(guidOf(n));
        const QString out = orderFolder() + QStringLiteral("/Out");
        const QString staged = out + u'/' + guidOf(n) + QLatin1String(CXMLHandler::StagedSuffix);
        const QString name = out + u'/' + guidOf(n) + QStringLiteral(".xml");
        QVERIFY(QDir().mkpath(out));
        TestSupport::writeFile(staged, message);
        if (archiveUnreadable)
            QVERIFY(ArchiveFixture::execute({QStringLiteral("alter table projects rename to projects_gone")}));
        else
            QVERIFY(QDir().mkpath(name));
        openDemo();
        run();
        run();
        // (An unreadable archive also fails the run's look for answers, in the connection's box.)
        QStringList told;
        for (const auto &shown : TestSupport::messages().shown()) {
            if (!shown.box.text.startsWith(QStringLiteral("Order ")))
                continue;
            told << shown.box.text;
            QCOMPARE(shown.box.style, Msg::OkOnly + Msg::Exclamation);
        }
        QCOMPARE(told.size(), 1);
        QVERIFY2(told[0].startsWith(QStringLiteral("Order %1 waits to be sent.\r\nThe staged message ").arg(named)), qPrintable(told[0]));
        QVERIFY2(told[0].contains(guidOf(n)), qPrintable(told[0]));
        QVERIFY(loggedProcedures().contains(QStringLiteral("frmMain/timerSendOrder_Timer")));
        QVERIFY(QFile::exists(staged));

        if (archiveUnreadable)
            QVERIFY(ArchiveFixture::execute({QStringLiteral("alter table projects_gone rename to projects")}));
        else
            QVERIFY(QDir(name).removeRecursively());
        TestSupport::messages().clear();
        run();
        QCOMPARE(boxes(), QStringList());
        QCOMPARE(QDir(out).entryList(QDir::Files), QStringList{guidOf(n) + QStringLiteral(".xml")});
        QCOMPARE(TestSupport::readFile(name), message);
    }

    // Two programs on one program folder and archive follow the same answers at the same time,
    // round after round: each answer is confirmed or set aside by one of them and told once, and an
    // answer the other program took is no failure of either. The other program is a process of its
    // own with its own connection to the archive.
    void twoProgramsFollowOneFolder()
    {
        openDemo();
        QProcess other;
        other.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QLatin1String(OtherProgramArchive),
                           QDir(qEnvironmentVariable("SORN_TEST_HOME")).filePath(QStringLiteral("timer%1.db").arg(copies_)));
        other.setProcessEnvironment(environment);
        other.start(QCoreApplication::applicationFilePath(), {});
        QVERIFY(other.waitForStarted());
        const auto stop = qScopeGuard([&] {
            other.closeWriteChannel();
            if (!other.waitForFinished(30000))
                other.kill();
        });
        QCOMPARE(lineOf(other), QByteArray("ready"));
        // What its window's load logged, as init() does for this program's.
        QFile::remove(ProgramFolder::file(QStringLiteral("error.xml")));
        for (int round = 0; round < 4; ++round) {
            QStringList expected;
            std::vector<int32_t> acceptedIds;
            for (int i = 0; i < 15; ++i) {
                const int n = 100 * (round + 1) + i;
                const QString orderNo = QStringLiteral("PO-%1").arg(n);
                const int32_t id = archiveOrder(guidOf(n), orderNo);
                switch (i % 3) {
                case 0:
                    writeAnswer(inFile(guidOf(n)), accepted("T" + QByteArray::number(n)));
                    expected << QStringLiteral("Order %1 received.").arg(orderNo);
                    acceptedIds.push_back(id);
                    break;
                case 1:
                    writeAnswer(inFile(guidOf(n)), refused("no"));
                    expected << QStringLiteral("Order %1 failed.").arg(orderNo);
                    break;
                default:
                    writeAnswer(inFile(guidOf(n)), "CheckPIN OK");
                    expected << QStringLiteral("The answer to order %1 was put in %2.malformed.xml. Ask the maker before sending again.")
                                    .arg(orderNo, guidOf(n));
                }
            }
            TestSupport::messages().clear();
            // Both programs run at once.
            QCOMPARE(other.write("run\n"), qint64(4));
            QVERIFY(other.waitForBytesWritten());
            run();
            const QByteArray fromOther = lineOf(other);
            QVERIFY2(fromOther.startsWith("boxes "), fromOther.constData());
            QStringList shown = boxes();
            const QJsonDocument otherBoxes = QJsonDocument::fromJson(fromOther.mid(6));
            QVERIFY(otherBoxes.isArray());
            for (const QJsonValue &box : otherBoxes.array())
                shown << box.toString();
            QStringList heads;
            for (const QString &box : shown)
                heads << box.section(QStringLiteral("\r\n"), 0, 0);
            heads.sort();
            expected.sort();
            QCOMPARE(heads, expected);
            for (int32_t id : acceptedIds)
                QCOMPARE(confirmed(id), QStringLiteral("1"));
            QCOMPARE(files(inFolder()).size(), 1 + 5 * (round + 1)); // Error and the accepted answers, which stay
            QCOMPARE(files(errorFolder()).size(), 10 * (round + 1));
            // Each malformed answer logged once where it was set aside; no failure.
            QVERIFY2(loggedProcedures() == QStringList(5 * (round + 1), QStringLiteral("frmMain/timerSendOrder_Timer")),
                     TestSupport::readFile(ProgramFolder::file(QStringLiteral("error.xml"))).constData());
        }
    }

    // A malformed answer changed a moment ago may still be being written: it waits.
    void youngMalformedAnswerWaits()
    {
        archiveOrder(guidOf(1));
        writeAnswer(inFile(guidOf(1)), "<a><CheckPIN>OK", true);
        openDemo();
        run();
        QVERIFY(QFile::exists(inFile(guidOf(1))));
        QCOMPARE(loggedProcedures(), QStringList());
        writeAnswer(inFile(guidOf(1)), "<a><CheckPIN>OK</CheckPIN><Temporary_OrderNumber>T1</Temporary_OrderNumber>"
                                       "<API_Message>m</API_Message></a>",
                    true);
        run(); // complete now: read at once
        QCOMPARE(boxes(), QStringList{QStringLiteral("Order PO-1 received.")});
    }

    // A row whose guid is no GUID builds no path; it is logged once per run of the program.
    void badGuidIsLoggedOnce()
    {
        archiveOrder(QStringLiteral("../../evil"));
        const int32_t good = archiveOrder(guidOf(2));
        writeAnswer(inFile(guidOf(2)), accepted("T2"));
        TestSupport::writeFile(ProgramFolder::file(QStringLiteral("evil.xml")), accepted("T666"));
        openDemo();
        run();
        run();
        QCOMPARE(loggedProcedures(), QStringList{QStringLiteral("frmMain/timerSendOrder_Timer")});
        QCOMPARE(confirmed(good), QStringLiteral("1"));
        QVERIFY(QFile::exists(ProgramFolder::file(QStringLiteral("evil.xml"))));
    }

    // A row whose id no archived order has (another program's, or damage) is not followed, even
    // with an answer waiting for its guid, and costs no log entry run after run; the orders beside
    // it are followed, the largest id an order can have included.
    void rowsOutsideTheArchiveIdsAreNotFollowed_data()
    {
        QTest::addColumn<qint64>("strayId");
        QTest::newRow("past a Long") << qint64(2147483648ll);
        QTest::newRow("0") << qint64(0);
        QTest::newRow("below 0") << qint64(-5);
    }
    void rowsOutsideTheArchiveIdsAreNotFollowed()
    {
        QFETCH(qint64, strayId);
        const int32_t real = archiveOrder(guidOf(1), QStringLiteral("PO-1"));
        const int32_t top = archiveOrder(guidOf(2), QStringLiteral("PO-2"));
        const int32_t stray = archiveOrder(guidOf(3), QStringLiteral("PO-3"));
        const int32_t largest = 2147483647;
        QVERIFY(ArchiveFixture::execute(ArchiveFixture::movedOrder(top, largest) + ArchiveFixture::movedOrder(stray, strayId)));
        writeAnswer(inFile(guidOf(1)), accepted("T1"));
        writeAnswer(inFile(guidOf(2)), accepted("T2"));
        writeAnswer(inFile(guidOf(3)), accepted("T3"));
        openDemo();
        for (int i = 0; i < 3; ++i)
            run();
        QCOMPARE(confirmed(real), QStringLiteral("1"));
        QCOMPARE(batchRows(real), QStringList{QStringLiteral("T1")});
        QCOMPARE(confirmed(largest), QStringLiteral("1"));
        QCOMPARE(batchRows(largest), QStringList{QStringLiteral("T2")});
        QStringList shown = boxes();
        shown.sort();
        QCOMPARE(shown, (QStringList{QStringLiteral("Order PO-1 received."), QStringLiteral("Order PO-2 received.")}));
        QCOMPARE(rows(QStringLiteral("select order_confirmed from projects where id = ?"), {strayId}), QStringList{QStringLiteral("0")});
        QVERIFY(QFile::exists(inFile(guidOf(3))));
        QCOMPARE(loggedProcedures(), QStringList());
        QCOMPARE(int(starts_.size()), 3);
    }

    // --- Failures of a run -------------------------------------------------------------------------

    void failingRunStillResetsTheCounter()
    {
        openDemo();
        starterWorks_ = false;
        TestSupport::writeFile(orderFolder() + QStringLiteral("/Error.txt"), "down\r\n");
        run();
        QCOMPARE(window().gSendOrderTimerCounter, 0);
        QCOMPARE(boxes(), QStringList{QStringLiteral("SEND_ORDER_NETWORK_NOT_AVAILABLE\r\ndown")});
        QCOMPARE(loggedProcedures(), QStringList{QStringLiteral("frmMain/timerSendOrder_Timer")});

        // The archive unreadable: logged, the sender still started.
        QFile::remove(ProgramFolder::file(QStringLiteral("error.xml")));
        starterWorks_ = true;
        QVERIFY(ArchiveFixture::execute({QStringLiteral("alter table projects rename to projects_gone")}));
        TestSupport::messages().clear();
        run();
        QCOMPARE(window().gSendOrderTimerCounter, 0);
        QCOMPARE(int(starts_.size()), 2);
        QCOMPARE(loggedProcedures(), QStringList{QStringLiteral("frmMain/timerSendOrder_Timer")});
    }

    // --- The sender's error text ---------------------------------------------------------------------

    void senderErrorTextIsShownOnce()
    {
        openDemo();
        const QString errorText = orderFolder() + QStringLiteral("/Error.txt");
        run(); // no file
        TestSupport::writeFile(errorText, "   \r\nsecond line\r\n");
        run(); // a first line of blanks: nothing, looked at again
        QCOMPARE(boxes(), QStringList());
        QVERIFY(gCheckOrderError());
        TestSupport::writeFile(errorText, "  No network \x80 " + QByteArray(1200, 'x') + "\r\nsecond line\r\n");
        run();
        QCOMPARE(boxes().size(), 1);
        const QString shown = boxes().first();
        const QString prefix = QStringLiteral("SEND_ORDER_NETWORK_NOT_AVAILABLE\r\n  No network \u20AC ");
        QVERIFY2(shown.startsWith(prefix), qPrintable(shown.left(80)));
        QCOMPARE(shown.size(), prefix.size() - 15 + 1000);
        QCOMPARE(TestSupport::messages().shown()[0].box.style, Msg::OkOnly + Msg::Exclamation);
        TestSupport::writeFile(errorText, "Another\r\n");
        run();
        QCOMPARE(boxes().size(), 1); // once per run of the program
        QCOMPARE(int(starts_.size()), 4);
        QCOMPARE(loggedProcedures(), QStringList());
    }

    // The answer folders are made at start, readable by their owner only.
    void orderFoldersAreMadeAtStart()
    {
        QDir(orderFolder()).removeRecursively();
        modMain::MakeOrderFolders();
        const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
                                                | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
        for (const QString &folder : {orderFolder(), inFolder(), errorFolder()}) {
            const QFileInfo made(folder);
            QVERIFY2(made.isDir(), qPrintable(folder));
            QVERIFY(made.permissions().testFlags(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
            QVERIFY(!(made.permissions() & others));
        }
        modMain::MakeOrderFolders(); // all there: nothing to do
        QVERIFY(QFileInfo(errorFolder()).isDir());
    }

    // --- The whole loop with the order sender stand-in -----------------------------------------------

    void sendAndFollowWithTheStandIn()
    {
        ProcessStarter::install(nullptr);
        TestSupport::writeFile(ProgramFolder::file(QStringLiteral("sorn.ini")), Configuration);
        gConfig() = CConfiguration();
        gConfig().LoadConfiguration(ProgramFolder::file(QStringLiteral("sorn.ini")));
        const QString sender = orderFolder() + QStringLiteral("/SendOrder");
        QVERIFY(QFile::copy(qEnvironmentVariable("SORN_BUILD_DIR") + QStringLiteral("/tools/SendOrder"), sender));
        const QByteArray hash = QCryptographicHash::hash("2468", QCryptographicHash::Sha256).toHex();
        TestSupport::writeFile(orderFolder() + QStringLiteral("/SendOrder.ini"),
                               "[General]\nNextOrderNumber=500\n\n[Customers]\n100234=" + hash + "\n");
        frmMain &w = window();
        w.tabViews->setCurrentIndex(frmMain::CustomerTab);
        const auto send = [&](const QString &pin) {
            TestSupport::messages().clear();
            TestSupport::messages().answer(Msg::Yes);
            TestSupport::messages().answerInput(pin);
            w.cmdSendOrder->click();
            return gProject()->gProjectId;
        };
        const auto answered = [&](int32_t id) {
            const QString guid = rows(QStringLiteral("select guid from projects where id = ?"), {id}).value(0);
            QVERIFY(QFile::exists(orderFolder() + QStringLiteral("/Out/") + guid + QStringLiteral(".xml")));
            run(); // starts the sender
            QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(inFile(guid)), 30000);
            TestSupport::messages().clear();
            run(); // reads its answer
        };

        auto project = openDemo();
        CompulsoryValues::fill(*project, w);
        w.optAddress[0]->setChecked(true);

        // Accepted.
        const int32_t first = send(QStringLiteral("2468"));
        QVERIFY(first > 0);
        answered(first);
        QCOMPARE(confirmed(first), QStringLiteral("1"));
        QCOMPARE(batchRows(first), QStringList{QStringLiteral("T500")});
        QCOMPARE(w.txtBatchOrderNo->text(), QStringLiteral("T500"));
        QCOMPARE(boxes(), QStringList{QStringLiteral("Order PO-77 received.")});

        // Refused, then sent again as a new order.
        project->gProjectId = 0;
        const int32_t second = send(QStringLiteral("1357"));
        QVERIFY(second > first);
        const QString guid = rows(QStringLiteral("select guid from projects where id = ?"), {second}).value(0);
        answered(second);
        QCOMPARE(boxes(), QStringList{QStringLiteral("Order PO-77 failed.\r\nCustomer number or PIN code is wrong.")});
        QVERIFY(QFile::exists(errorFolder() + u'/' + guid + QStringLiteral(".xml")));
        QCOMPARE(project->gProjectId, 0);
        QCOMPARE(confirmed(second), QStringLiteral("0"));
        const int32_t third = send(QStringLiteral("2468"));
        QVERIFY(third > second);

        // The PIN is in no log entry and no box.
        QVERIFY(!TestSupport::readFile(ProgramFolder::file(QStringLiteral("error.xml"))).contains("2468"));
        for (const auto &shown : TestSupport::messages().shown())
            QVERIFY(!shown.box.text.contains(QStringLiteral("2468")) || shown.isInput);
        gConfig() = CConfiguration();
        installRecorder();
    }
};

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    if (const QString archive = qEnvironmentVariable(OtherProgramArchive); !archive.isEmpty())
        return otherProgram(archive);
    if (!TestSupport::setUp())
        return 2;
    OrderTimerTest tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}
#include "tst_ordertimer.moc"
