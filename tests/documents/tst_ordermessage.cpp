#include "ArchiveFixture.h"
#include "AtomicFile.h"
#include "CConfiguration.h"
#include "CLanguage.h"
#include "CXMLHandler.h"
#include "DocumentFixture.h"
#include "modLanguage.h"
#include "OpenProject.h"
#include "ProgramState.h"
#include "ProjectPrinter.h"
#include "SornError.h"

#include <QCryptographicHash>
#include <QLockFile>
#include <QElapsedTimer>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QtTest/QtTest>

#include <pugixml.hpp>

#include <cerrno>
#include <csignal>
#include <optional>
#include <sys/file.h>
#include <sys/stat.h>

namespace {

using ArchiveFixture::rows;

// The GUID of the golden message and of the staged files in the finishing tests. Other GUIDs in
// this file differ from it only in their last digits.
const QString Guid = QStringLiteral("3F2504E0-4F89-41D3-9A0C-0305E82C3301");
constexpr int32_t TranslatedArticle = 990001; // regional number "ab-1234567890xyz"
constexpr int32_t UnknownArticle = 990002;    // neither a regional nor an own number
constexpr int32_t Accessory = 990003;         // regional number "acc-1"
const QString DemoPin = QStringLiteral("2468");

// Every message is built with this clock, so time-dependent parts match the golden file on each
// run.
QDateTime fixedTime() { return QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)); }

// The PIN prompt goes through Msg::service().maskedInput, so the test message recorder answers it
// and records it as a masked input box.
CXMLHandler handlerAt(const QDateTime &time)
{
    return CXMLHandler([time] { return time; },
                       [](const QString &prompt, const QString &title) { return Msg::service().maskedInput(prompt, title); });
}

// One order line: article id, amount, and the cut length and height that the message rounds.
CEDArticle line(int32_t id, int32_t amount, float length, float height)
{
    CEDArticle a;
    a.gId = id;
    a.gAmount = amount;
    a.gCutoffLength = length;
    a.gCutoffHeight = height;
    return a;
}

// The document of the golden message.
CSornDocument fixedDocument()
{
    // The values behind the golden file. Changing any of them changes the expected message.
    CSornDocument d;
    d.gGUID = Guid;
    d.gCustNo = QStringLiteral("100234");
    d.gDeliveryDate = QStringLiteral("240315");
    d.gDateformat = QStringLiteral("YYMMDD");
    d.gOrderNo = QStringLiteral("PO-77");
    d.gSalesman = QStringLiteral("Anna Berg");
    d.gGoodsMark = QStringLiteral("Hall closet");
    d.gCustName = QStringLiteral("Eva Lind");
    d.gCustPhone = QStringLiteral("031-123456");
    d.gGoodsAddress = QStringLiteral("Storgatan 1");
    d.gGoodsAddressLine2 = QStringLiteral("Floor 2");
    d.gGoodsAddressZip = QStringLiteral("503 32");
    d.gGoodsAddressCity = QStringLiteral("Borås");
    d.gGoodsAddressAdditional = QStringLiteral("Door code 4711");
    d.gHeight = 2400;
    d.gTotalWidth = 3000;
    d.gDeliveryAddrIsCustomer = 1;
    // One translated article with cut sizes, one article without any number, and one accessory, so
    // every kind of line appears in the golden message.
    d.gArticles = {line(TranslatedArticle, 2, 1234.5f, 600), line(UnknownArticle, 1, 0, 0)};
    d.gAccessories = {line(Accessory, 3, 0, 0)};
    return d;
}

// A tree as one canonical text: elements with their attributes in order and their texts, blank
// text between elements dropped.
QByteArray canonical(const QByteArray &bytes)
{
    // The declaration is parsed so that it survives the save. parse_default drops whitespace-only
    // text, and raw output without empty-element tags makes "<x/>" and "<x></x>" compare equal, so
    // only indentation and tag form are ignored.
    pugi::xml_document dom;
    if (!dom.load_buffer(bytes.constData(), size_t(bytes.size()), pugi::parse_default | pugi::parse_declaration))
        return "not XML";
    // Collects pugixml's output in a QByteArray.
    struct Writer : pugi::xml_writer
    {
        QByteArray out;
        void write(const void *data, size_t size) override { out.append(static_cast<const char *>(data), qsizetype(size)); }
    } writer;
    dom.save(writer, "", pugi::format_raw | pugi::format_no_empty_element_tags, pugi::encoding_utf8);
    return writer.out;
}

// The message of a document, built with the fixed clock; empty when a builder failed.
QByteArray messageOf(const CSornDocument &document, const QString &pin = QStringLiteral("AB12"),
                     const QDateTime &time = fixedTime())
{
    // BuildMessage fills `step`; these tests do not read it.
    int32_t step = 0;
    // value_or turns a failed build into an empty array, so it matches no expected text.
    return handlerAt(time).BuildMessage(document, pin, step).value_or(QByteArray());
}

QStringList texts(const QByteArray &bytes, const char *query) { return DocumentFixture::texts(bytes, query); }

QString boxTexts()
{
    QStringList all;
    for (const auto &shown : TestSupport::messages().shown())
        all << shown.box.title + u'|' + shown.box.text;
    return all.join(u'\n');
}

// The permission bits of a file or folder.
int mode(const QString &path)
{
    struct stat status;
    // Masking with 07777 keeps the setuid, setgid and sticky bits along with rwx, so 0600 compares
    // exactly. A failed stat gives -1.
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 ? int(status.st_mode & 07777) : -1;
}

// Layout under the program folder: Order holds Out, where sends leave messages, and In, where
// answers arrive; error.xml sits beside Order.
QString orderFolder() { return TestSupport::programFolder() + QStringLiteral("/Order"); }
QString errorLog() { return TestSupport::programFolder() + QStringLiteral("/error.xml"); }
// Counts the "<ERROR>" tags in the error log, one per logged failure.
int errorRecords() { return int(TestSupport::readFile(errorLog()).count("<ERROR>")); }
QString outFolder() { return orderFolder() + QStringLiteral("/Out"); }
QString inFolder() { return orderFolder() + QStringLiteral("/In"); }

// System and Hidden are included so that hidden ".writing" names and symbolic links count. Sorting
// by name makes the list comparable.
QStringList outFiles() { return QDir(outFolder()).entryList(QDir::Files | QDir::System | QDir::Hidden, QDir::Name); }

// The number of archived orders; a send that goes through raises it by one.
int orders() { return rows(QStringLiteral("select count(*) from projects")).value(0).toInt(); }

void writeConfiguration(const QByteArray &text)
{
    // The file is rewritten and a fresh CConfiguration loaded, so keys left out of `text` are
    // absent rather than kept from an earlier load.
    const QString path = TestSupport::programFolder() + QStringLiteral("/sorn.ini");
    TestSupport::writeFile(path, text);
    gConfig() = CConfiguration();
    gConfig().LoadConfiguration(path);
}

// Both keys that a send needs; failuresAfterArchivingLeaveNothing drops one of them at a time.
const QByteArray Configuration = "OrderNamespaceHost = http://orders.example.com\n"
                                 "OrderSchemaFolder = http://orders.example.com/schemas\n";

struct PrintCall
{
    // One call to the installed printer: the project printed, the draw target, and the flag for
    // printing the order condition.
    SornProject *project;
    DrawSurface *target;
    bool withOrderCondition;
};

QString sendOrderProgram() { return qEnvironmentVariable("SORN_BUILD_DIR") + QStringLiteral("/tools/SendOrder"); }

// Runs the order sender stand-in on the test's order folder; its exit status (-1: it did not end
// within the time).
int runSender(int waitMs = 30000)
{
    QProcess sender;
    sender.start(sendOrderProgram(), {orderFolder()});
    // On timeout the process is killed and waited for again, so none outlives the test. A crash
    // also gives -1.
    if (!sender.waitForFinished(waitMs)) {
        sender.kill();
        sender.waitForFinished();
        return -1;
    }
    return sender.exitStatus() == QProcess::NormalExit ? sender.exitCode() : -1;
}

void writeSenderSettings(const QByteArray &extra = {})
{
    // The settings hold only the PIN's SHA-256 in hex under the customer number.
    // NextOrderNumber=500 is why an accepted order comes back as "T500", and `extra` lands in
    // [General], as Offline=1 does.
    const QByteArray hash = QCryptographicHash::hash(DemoPin.toUtf8(), QCryptographicHash::Sha256).toHex();
    TestSupport::writeFile(orderFolder() + QStringLiteral("/SendOrder.ini"),
                           "[General]\nNextOrderNumber=500\n" + extra + "\n[Customers]\n100234=" + hash + "\n");
}

// The two ways a message is staged, a column `namedOnly` of the tests' tables: made without a name
// (a local disk), and under a hidden name of its own (a file system without unnamed files, such as a
// network share).
constexpr std::pair<const char *, bool> StagingWays[] = {{"unnamed", false}, {"hidden name", true}};

// The column and a row for each way.
void stagingWays()
{
    // Used by the data functions of the tests that run once per staging way.
    QTest::addColumn<bool>("namedOnly");
    for (const auto &[way, namedOnly] : StagingWays)
        QTest::newRow(way) << namedOnly;
}

// Stages messages the way the row says; true when under a hidden name.
bool stageAsTheRowSays()
{
    // QFETCH reads the current row. The helper must therefore be called from a test function whose
    // data function called stagingWays.
    QFETCH(bool, namedOnly);
    // The staging way is global. cleanup sets it back to false, so a failing test cannot pass it
    // on.
    AtomicFile::StagedFile::setNamedOnly(namedOnly);
    return namedOnly;
}

// An archived order of the guid, without rows of its own.
bool archiveOrder(const QString &guid)
{
    // A bare projects row with the given guid and no values or views. This is enough for the
    // finishing to count the staged message's order as archived.
    return ArchiveFixture::execute({QStringLiteral("insert into projects (guid, interior_model, wall_type, color_theme, Height, "
                                                   "ceiling_height, total_width, door_profile, door_wall, door_floor, num_doors, "
                                                   "num_fillings, door_style, door_type, num_views) values ('%1', 0, 6, 2, 2400, "
                                                   "2500, 2400, 3300, 1, 1, 2, 2, 3252, 12, 1)")
                                        .arg(guid)});
}

// The fixture's keys, with the text of the waiting order as the demo words it.
class WaitingTranslator : public DocumentFixture::Translator
{
public:
    // Returns texts that contain their placeholders, so tests can check the substituted box texts:
    // %S% for the log path and %MW% for the order.
    QString TranslateControl(const QString &key) override
    {
        if (key.startsWith(QLatin1String("ERROR_LOG_")))
            return QStringLiteral("The log %S% cannot be written.");
        return key == QLatin1String("ORDER_WAITS_TO_BE_SENT") ? QStringLiteral("Order %MW% waits to be sent.")
                                                               : DocumentFixture::Translator::TranslateControl(key);
    }
};

} // namespace

// Order messages written from the open project, their answers read back, and the order loop with
// the sender stand-in.
class OrderMessageTest : public QObject
{
    Q_OBJECT

    DocumentFixture::Translator translator_;
    // Numbers the archive copies so that each test and row opens one of its own.
    int copies_ = 0;

    // An open project with the compulsory customer and order fields.
    static std::shared_ptr<SornProject> openOrderProject()
    {
        // The project keeps a gProjectId of 0, which a send treats as not yet sent. The tests
        // check it is still 0 after every failed send.
        auto project = DocumentFixture::project(1);
        project->c_Cust_No = QStringLiteral("100234");
        project->c_Delivery_Date = QStringLiteral("240315");
        project->c_OrderNo = QStringLiteral("PO-77");
        project->c_Cust_Name = QStringLiteral("Eva Lind");
        gProject() = project;
        return project;
    }

    // Sends the open project answering the PIN box with `pin` (nothing: cancelled).
    static QString send(const std::optional<QString> &pin)
    {
        // nullopt plays a cancelled PIN box. The result is the message's path, or empty when
        // nothing was sent.
        TestSupport::messages().answerInput(pin);
        return handlerAt(fixedTime()).WriteXMLFile();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(ArchiveFixture::loadCopy());
        TextTranslator::install(&translator_);
    }
    void cleanupTestCase()
    {
        ProjectPrinter::install(nullptr);
        ProgramState::reset();
    }
    void init()
    {
        // Each test starts from a reset home and an empty message recorder.
        TestSupport::resetHome();
        TestSupport::messages().clear();
        QVERIFY(ArchiveFixture::openCopy(QStringLiteral("orders%1").arg(++copies_)));
        // Region 1 gets regional numbers for TranslatedArticle and Accessory only, so
        // UnknownArticle has none.
        QVERIFY(ArchiveFixture::execute({QStringLiteral("insert into article_translations values (1, %1, 'ab-1234567890xyz')")
                                             .arg(TranslatedArticle),
                                         QStringLiteral("insert into article_translations values (1, %1, 'acc-1')").arg(Accessory)}));
        // Region, date format and language are global, so each test sets them again after others
        // have changed them.
        gRegionId() = 1;
        gDateFormat() = QStringLiteral("YYMMDD");
        gLanguage() = CLanguage();
        QVERIFY(gLanguage().Create(gCon(), 1));
        writeConfiguration(Configuration);
        // The Order folder exists, but Out does not; a send must create Out.
        QVERIFY(QDir().mkpath(orderFolder()));
    }
    void cleanup()
    {
        // Hooks and staging way are global; resetting them here keeps a failing test from leaving
        // them set for the next one.
        AtomicFile::StagedFile::setCreatedHook(nullptr);
        AtomicFile::StagedFile::setNamedOnly(false);
        CXMLHandler::setClaimedHook(nullptr);
        ProgramState::closeProject();
    }

    // --- The message ---------------------------------------------------------------------------

    void messageMatchesTheGoldenFile()
    {
        const QByteArray message = messageOf(fixedDocument());
        // The raw prefix pins the exact declaration and the root element, which canonical would
        // not distinguish.
        QVERIFY(message.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?><Envelope xmlns=\""));
        QCOMPARE(canonical(message), canonical(TestSupport::readFile(TestSupport::dataFile(QStringLiteral("order-message.xml")))));
        // Building a message shows no box.
        QVERIFY(TestSupport::messages().shown().empty());
    }

    void referenceFollowsTheRegion_data()
    {
        QTest::addColumn<int>("region");
        QTest::addColumn<QString>("uri");
        // Region 4 gets a reference of its own; regions 1 and 5 share the default.
        QTest::newRow("region 4") << 4 << QStringLiteral("#QZOrder_Visma_In@1");
        QTest::newRow("region 1") << 1 << QStringLiteral("#QZOrder_In@1");
        QTest::newRow("region 5") << 5 << QStringLiteral("#QZOrder_In@1");
    }
    void referenceFollowsTheRegion()
    {
        QFETCH(int, region);
        QFETCH(QString, uri);
        gRegionId() = region;
        const pugi::xml_document dom = DocumentFixture::dom(messageOf(fixedDocument()));
        // The element is found by its qualified name env:reference, prefix included.
        QCOMPARE(QString::fromUtf8(dom.select_node("//*[name()='env:reference']").node().attribute("uri").value()), uri);
    }

    void valuesAreCutAndRounded_data()
    {
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("query");
        QTest::addColumn<QStringList>("expected");
        // Indexes into the fields array of the test, which must keep the same order.
        enum { CustNo, OrderNo, Salesman, GoodsMark, CustName, Phone };
        // Nine digits, one character outside the Basic Multilingual Plane (two UTF-16 units) and
        // "x": 12 units, 11 characters. Cutting to 10 characters gives 9 digits plus the whole
        // pair, which is left(11) in units, so the pair is never split.
        const QString astral = QStringLiteral("123456789") + QString::fromUcs4(U"\U0001F600") + QStringLiteral("x");
        // Twelve digits are cut to 10, in both CustomerNumber and CUNO.
        QTest::newRow("customer number") << int(CustNo) << QStringLiteral("123456789012")
                                         << QStringLiteral("//CustomerNumber|//CUNO")
                                         << QStringList{QStringLiteral("1234567890"), QStringLiteral("1234567890")};
        QTest::newRow("whole character") << int(CustNo) << astral << QStringLiteral("//CUNO") << QStringList{astral.left(11)};
        // Each value is one character over its limit: 19 "A" plus "BC" is 21 characters, cut to
        // 20, so the "C" goes. The salesman, goods mark, name and phone rows follow the same
        // pattern for 30, 36, 36 and 16.
        QTest::newRow("order number 20") << int(OrderNo) << QStringLiteral("A").repeated(19) + QStringLiteral("BC")
                                         << QStringLiteral("//CUOR") << QStringList{QStringLiteral("A").repeated(19) + u'B'};
        QTest::newRow("salesman 30") << int(Salesman) << QStringLiteral("s").repeated(29) + QStringLiteral("tu")
                                     << QStringLiteral("//YREF") << QStringList{QStringLiteral("s").repeated(29) + u't'};
        QTest::newRow("goods mark 36") << int(GoodsMark) << QStringLiteral("g").repeated(35) + QStringLiteral("hi")
                                       << QStringLiteral("//DSTX") << QStringList{QStringLiteral("g").repeated(35) + u'h'};
        QTest::newRow("customer name 36") << int(CustName) << QStringLiteral("n").repeated(35) + QStringLiteral("op")
                                          << QStringLiteral("//CUNM") << QStringList{QStringLiteral("n").repeated(35) + u'o'};
        QTest::newRow("phone 16") << int(Phone) << QStringLiteral("0").repeated(15) + QStringLiteral("12")
                                  << QStringLiteral("//PHNO") << QStringList{QStringLiteral("0").repeated(15) + u'1'};
    }
    void valuesAreCutAndRounded()
    {
        QFETCH(int, field);
        QFETCH(QString, value);
        QFETCH(QString, query);
        QFETCH(QStringList, expected);
        CSornDocument d = fixedDocument();
        // The QString pointers follow the enum order, so `field` selects the document member to
        // overwrite.
        QString *fields[] = {&d.gCustNo, &d.gOrderNo, &d.gSalesman, &d.gGoodsMark, &d.gCustName, &d.gCustPhone};
        *fields[field] = value;
        QCOMPARE(texts(messageOf(d), query.toUtf8().constData()), expected);
    }

    void articleLines_data()
    {
        QTest::addColumn<int>("article");
        QTest::addColumn<float>("length");
        QTest::addColumn<float>("height");
        QTest::addColumn<QString>("itno");
        QTest::addColumn<QString>("proj");
        QTest::addColumn<QString>("eln6");
        QTest::addColumn<QStringList>("parm"); // empty: no TextBlock
        // The regional number is upper-cased and cut to 10, so "ab-1234567890xyz" becomes
        // "AB-1234567". An article without a number gets "-1".
        QTest::newRow("regional number cut to 10") << TranslatedArticle << 0.0f << 0.0f << QStringLiteral("AB-1234567")
                                                   << QStringLiteral("0") << QStringLiteral("0") << QStringList{};
        QTest::newRow("unknown article") << UnknownArticle << 0.0f << 0.0f << QStringLiteral("-1") << QStringLiteral("0")
                                         << QStringLiteral("0") << QStringList{};
        // PROJ and ELN6 round half to even: 1234.5 gives 1234, 1235.5 gives 1236, 2.5 gives 2 and
        // 3.5 gives 4. A value of 0.4 gives 0. In these rows a TextBlock appears only where the
        // length is not zero, holding the rounded length.
        QTest::newRow("0.4 is cut") << Accessory << 0.4f << 0.4f << QStringLiteral("ACC-1") << QStringLiteral("0")
                                    << QStringLiteral("0") << QStringList{QStringLiteral("0")};
        QTest::newRow("half to even down") << Accessory << 1234.5f << 2.5f << QStringLiteral("ACC-1") << QStringLiteral("1234")
                                           << QStringLiteral("2") << QStringList{QStringLiteral("1234")};
        QTest::newRow("half to even up") << Accessory << 1235.5f << 3.5f << QStringLiteral("ACC-1") << QStringLiteral("1236")
                                         << QStringLiteral("4") << QStringList{QStringLiteral("1236")};
        // 1234.51 as a float lies just above the half, so it rounds up to 1235.
        QTest::newRow("just above half") << Accessory << 1234.51f << 0.0f << QStringLiteral("ACC-1") << QStringLiteral("1235")
                                         << QStringLiteral("0") << QStringList{QStringLiteral("1235")};
    }
    void articleLines()
    {
        QFETCH(int, article);
        QFETCH(float, length);
        QFETCH(float, height);
        QFETCH(QString, itno);
        QFETCH(QString, proj);
        QFETCH(QString, eln6);
        QFETCH(QStringList, parm);
        CSornDocument d = fixedDocument();
        d.gArticles = {line(article, 7, length, height)};
        d.gAccessories.clear();
        const QByteArray message = messageOf(d);
        // Line children come in a fixed order: number, amount (7), length, height, and ELN2, which
        // is "1" in every row.
        QCOMPARE(texts(message, "//Detail/Line/*"), (QStringList{itno, QStringLiteral("7"), proj, eln6, QStringLiteral("1")}));
        QCOMPARE(DocumentFixture::childNames(message, "//Detail/Line"),
                 (QStringList{"ITNO", "ORQT", "PROJ", "ELN6", "ELN2"}));
        QCOMPARE(texts(message, "//Detail/TextBlock/PARM"), parm);
        QCOMPARE(texts(message, "//Detail/TextBlock").size(), parm.size());
        // The header counts one door for the fixed document.
        QCOMPARE(texts(message, "//Send/Header/Doors"), QStringList{QStringLiteral("1")});
    }

    void detailsFollowTheLists_data()
    {
        QTest::addColumn<int>("articles");
        QTest::addColumn<int>("accessories");
        QTest::addColumn<int>("addressSwitch");
        QTest::addColumn<QStringList>("sendChildren");
        // In these rows an Address element follows the header only when the address switch is 1.
        // Each line gets a Detail, articles first and then accessories, which the amounts show:
        // articles count up from 10 and accessories from 20.
        QTest::newRow("articles, then accessories") << 2 << 1 << 1
                                                    << QStringList{"Header", "Address", "Detail", "Detail", "Detail"};
        QTest::newRow("empty lists") << 0 << 0 << 1 << QStringList{"Header", "Address"};
        QTest::newRow("empty lists, no address") << 0 << 0 << 0 << QStringList{"Header"};
        QTest::newRow("accessories only") << 0 << 2 << 2 << QStringList{"Header", "Detail", "Detail"};
    }
    void detailsFollowTheLists()
    {
        QFETCH(int, articles);
        QFETCH(int, accessories);
        QFETCH(int, addressSwitch);
        QFETCH(QStringList, sendChildren);
        CSornDocument d = fixedDocument();
        d.gDeliveryAddrIsCustomer = addressSwitch;
        d.gArticles.clear();
        d.gAccessories.clear();
        QStringList amounts;
        for (int i = 0; i < articles; ++i) {
            d.gArticles.push_back(line(UnknownArticle, 10 + i, 0, 0));
            amounts << QString::number(10 + i);
        }
        for (int i = 0; i < accessories; ++i) {
            d.gAccessories.push_back(line(Accessory, 20 + i, 0, 0));
            amounts << QString::number(20 + i);
        }
        const QByteArray message = messageOf(d);
        QCOMPARE(DocumentFixture::childNames(message, "//Send"), sendChildren);
        QCOMPARE(texts(message, "//Detail/Line/ORQT"), amounts);
    }

    void address_data()
    {
        QTest::addColumn<QString>("goodsAddress");
        QTest::addColumn<QStringList>("children");
        QTest::addColumn<QStringList>("values");
        // Without a goods address only the name, the empty postcode and the phone remain.
        QTest::newRow("no goods address") << QString() << QStringList{"CUNM", "PONO", "PHNO"}
                                          << QStringList{"Eva Lind", "", "031-123456"};
        // Two blanks count as an address. CUA1 keeps them, CUA2 holds the second line, CUA3 the
        // postcode and city joined by a blank, CUA4 the additional text, and PONO the postcode
        // alone.
        QTest::newRow("blanks are an address")
            << QStringLiteral("  ") << QStringList{"CUNM", "CUA1", "CUA2", "CUA3", "CUA4", "PONO", "PHNO"}
            << QStringList{"Eva Lind", "  ", "Floor 2", "503 32 Borås", "Door code 4711", "503 32", "031-123456"};
    }
    void address()
    {
        QFETCH(QString, goodsAddress);
        QFETCH(QStringList, children);
        QFETCH(QStringList, values);
        CSornDocument d = fixedDocument();
        d.gGoodsAddress = goodsAddress;
        if (goodsAddress.isEmpty())
            d.gGoodsAddressZip.clear();
        const QByteArray message = messageOf(d);
        QCOMPARE(DocumentFixture::childNames(message, "//Send/Address"), children);
        // Blank texts must be kept to be compared.
        pugi::xml_document dom;
        // parse_ws_pcdata keeps whitespace-only text, without which the two blanks of CUA1 would
        // read as empty.
        dom.load_buffer(message.constData(), size_t(message.size()), pugi::parse_default | pugi::parse_ws_pcdata);
        QStringList found;
        for (const pugi::xml_node &child : dom.select_node("//Send/Address").node().children())
            found << QString::fromUtf8(child.text().get());
        QCOMPARE(found, values);
    }

    void deliveryDate_data()
    {
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("format");
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<QString>("rldt");
        const QDateTime now = fixedTime();
        const QDateTime nextCentury(QDate(2124, 1, 2), QTime(8, 0));
        // RLDT is eight digits with a four-digit year. DDMMYY input is reordered to the same
        // result as YYMMDD.
        QTest::newRow("YYMMDD") << QStringLiteral("240315") << QStringLiteral("YYMMDD") << now << QStringLiteral("20240315");
        QTest::newRow("DDMMYY") << QStringLiteral("150324") << QStringLiteral("DDMMYY") << now << QStringLiteral("20240315");
        // A two-digit year takes the century of the handler's clock, not a fixed one.
        QTest::newRow("century of the clock") << QStringLiteral("240315") << QStringLiteral("YYMMDD") << nextCentury
                                              << QStringLiteral("21240315");
        // A day past the end of its month rolls over into the next month.
        QTest::newRow("31st of April") << QStringLiteral("240431") << QStringLiteral("YYMMDD") << now << QStringLiteral("20240501");
    }
    void deliveryDate()
    {
        QFETCH(QString, date);
        QFETCH(QString, format);
        QFETCH(QDateTime, now);
        QFETCH(QString, rldt);
        // FormatOrderDate is checked on its own and then through the message's RLDT.
        QCOMPARE(handlerAt(now).FormatOrderDate(date, format), rldt);
        CSornDocument d = fixedDocument();
        d.gDeliveryDate = date;
        d.gDateformat = format;
        QCOMPARE(texts(messageOf(d, QStringLiteral("AB12"), now), "//RLDT"), QStringList{rldt});
    }

    void addressLines_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("lineNo");
        QTest::addColumn<QString>("expected");
        // Lines end only at CRLF and are numbered from 1. The empty piece after the last CRLF, any
        // number past it, and 0 all give an empty text.
        const QString text = QStringLiteral("a\r\nb\r\n");
        QTest::newRow("first") << text << 1 << QStringLiteral("a");
        QTest::newRow("second") << text << 2 << QStringLiteral("b");
        QTest::newRow("after the last line end") << text << 3 << QString();
        QTest::newRow("past the end") << text << 4 << QString();
        QTest::newRow("a lone LF ends no line") << QStringLiteral("a\nb") << 2 << QString();
        QTest::newRow("line 0") << text << 0 << QString();
    }
    void addressLines()
    {
        QFETCH(QString, text);
        QFETCH(int, lineNo);
        QFETCH(QString, expected);
        QCOMPARE(CXMLHandler::GetAddressLine(text, lineNo), expected);
    }

    void orderCopiesArePrintedTwice()
    {
        auto project = openOrderProject();
        CXMLHandler handler;
        // With no printer installed, PrintOrderCopies raises ObjectNotSet.
        QCOMPARE(TestSupport::errorOf([&] { handler.PrintOrderCopies(); }), ErrNo::ObjectNotSet);
        std::vector<PrintCall> calls;
        // The recording printer stands in for the real one. Exactly two calls are expected, each
        // with the open project, no target and the order condition on.
        ProjectPrinter::install([&](SornProject &p, DrawSurface *target, bool withOrderCondition) {
            calls.push_back({&p, target, withOrderCondition});
        });
        handler.PrintOrderCopies();
        ProjectPrinter::install(nullptr);
        QCOMPARE(int(calls.size()), 2);
        for (const PrintCall &call : calls) {
            QCOMPARE(call.project, project.get());
            QCOMPARE(call.target, nullptr);
            QVERIFY(call.withOrderCondition);
        }
    }

    // --- Sending -------------------------------------------------------------------------------

    void alreadySentIsRefused()
    {
        auto project = openOrderProject();
        // A nonzero gProjectId marks the project as sent. The send is refused with a single plain
        // box, before any PIN box, and the archive, the id and the Out folder stay untouched.
        project->gProjectId = 5;
        const int before = orders();
        TestSupport::messages().answer(Msg::Ok);
        QCOMPARE(handlerAt(fixedTime()).WriteXMLFile(), QString());
        QCOMPARE(TestSupport::messages().shown().size(), size_t(1));
        QCOMPARE(TestSupport::messages().shown()[0].box.text, QStringLiteral("ORDER_ALREADY_SENT"));
        QVERIFY(!TestSupport::messages().shown()[0].isInput);
        QCOMPARE(orders(), before);
        QCOMPARE(project->gProjectId, 5);
        QVERIFY(!QDir(outFolder()).exists() || outFiles().isEmpty());
    }

    // One failure, one box: the first cause, shown once and logged once. A rollback that finds the
    // transaction already ended by the engine (as after a disk I/O error) is no second error.
    void failedArchivingStopsTheSending_data()
    {
        QTest::addColumn<QString>("trigger");
        QTest::addColumn<QString>("cause");
        // Aborts the insert of the order row, so the statement fails while the transaction is
        // still open.
        QTest::newRow("statement refused") << QStringLiteral(
            "create trigger refuse before insert on projects begin select raise(abort, 'orders refused'); end")
                                           << QStringLiteral("orders refused");
        // Raises a rollback on inserting property 20. The engine ends the transaction itself, so
        // the handler's own rollback finds none.
        QTest::newRow("transaction ended by the engine")
            << QStringLiteral("create trigger refuse before insert on pp_values when new.pp_id = 20 begin "
                              "select raise(rollback, 'disk I/O error'); end")
            << QStringLiteral("disk I/O error");
    }
    void failedArchivingStopsTheSending()
    {
        QFETCH(QString, trigger);
        QFETCH(QString, cause);
        auto project = openOrderProject();
        const int before = orders();
        QFile::remove(errorLog());
        QVERIFY(ArchiveFixture::execute({trigger}));
        TestSupport::messages().answer(Msg::Ok);
        // Sends with a lower-case PIN; the failure box needs the queued Ok.
        QCOMPARE(send(QStringLiteral("ab12")), QString());
        const auto &shown = TestSupport::messages().shown();
        QCOMPARE(shown.size(), size_t(2)); // the PIN box, then the one box of the failure
        QVERIFY(shown[0].isInput);
        QVERIFY(!shown[1].isInput);
        QVERIFY2(shown[1].box.text.contains(cause), qPrintable(shown[1].box.text));
        // Exactly one log record, and it carries the trigger's cause.
        QCOMPARE(errorRecords(), 1);
        QVERIFY(TestSupport::readFile(errorLog()).contains(cause.toUtf8()));
        // No order row is left, the project still counts as unsent, and Out holds no file.
        QCOMPARE(orders(), before);
        QCOMPARE(project->gProjectId, 0);
        QVERIFY(!QDir(outFolder()).exists() || outFiles().isEmpty());

        // It can be sent again.
        QVERIFY(ArchiveFixture::execute({QStringLiteral("drop trigger refuse")}));
        // With the trigger dropped, the same project sends: nothing from the failed attempt marked
        // it as sent.
        TestSupport::messages().clear();
        QVERIFY(!send(QStringLiteral("ab12")).isEmpty());
        QVERIFY(project->gProjectId > 0);
    }

    // A message that cannot be written (the disk of Order/Out full) stops the send: nothing is
    // archived, and the failure is shown once and logged once; nothing is left in the folder.
    void fullOutFolderIsShownAndLogged_data() { stagingWays(); }
    void fullOutFolderIsShownAndLogged()
    {
        stageAsTheRowSays();
        openOrderProject();
        const int before = orders();
        QFile::remove(errorLog());
        // The send runs in a child, so the file-size limit holds only there. The child returns the
        // number of boxes, while 90 means the limit could not be set and 91 means the send went
        // through; these codes cannot be mistaken for a count of one.
        const int boxes = TestSupport::inChild([] {
            CXMLHandler handler([] { return fixedTime(); },
                                [](const QString &, const QString &) -> std::optional<QString> { return QStringLiteral("ab12"); });
            // The rows are stored; from now on no file may grow past 1 KiB, as on a full disk.
            handler.setStepHook([](CXMLHandler::SendStep step) {
                // At Archived the rows are stored but the message is not yet written, so only the
                // write meets the 1 KiB limit.
                if (step == CXMLHandler::SendStep::Archived && !TestSupport::limitFileSize(1024))
                    ::_exit(90);
            });
            TestSupport::messages().clear();
            TestSupport::messages().answer(Msg::Ok);
            if (!handler.WriteXMLFile().isEmpty())
                return 91;
            return int(TestSupport::messages().shown().size());
        });
        // One box and one log record from module CXMLHandler with "Cannot write". The rows were
        // taken back, and the staged file left no trace in Out.
        QCOMPARE(boxes, 1);
        QCOMPARE(errorRecords(), 1);
        const QByteArray log = TestSupport::readFile(errorLog());
        QVERIFY2(log.contains("<MODULE>CXMLHandler</MODULE>") && log.contains("Cannot write"), log.constData());
        QCOMPARE(orders(), before);
        QCOMPARE(outFiles(), QStringList());
    }

    void sentOrderIsArchivedAndWritten_data() { stagingWays(); }
    void sentOrderIsArchivedAndWritten()
    {
        stageAsTheRowSays();
        auto project = openOrderProject();
        const int before = orders();
        // Out does not exist yet, so the send creates it.
        QVERIFY(!QDir(outFolder()).exists());
        // Blanks around the PIN are trimmed and the letters upper-cased, so " ab12 " is sent as
        // "AB12".
        const QString path = send(QStringLiteral(" ab12 "));

        QCOMPARE(orders(), before + 1);
        // The newest order row as "id|guid"; its guid names the message file.
        const QStringList row = rows(QStringLiteral("select id, guid from projects order by id desc limit 1"));
        QCOMPARE(row.size(), 1);
        const QString id = row[0].section(u'|', 0, 0);
        const QString guid = row[0].section(u'|', 1);
        QCOMPARE(project->gProjectId, id.toInt());
        // The message takes the guid given at archiving as its name, and it is the only file in
        // Out.
        QCOMPARE(path, outFolder() + u'/' + guid + QStringLiteral(".xml"));
        QCOMPARE(outFiles(), QStringList{guid + QStringLiteral(".xml")});
        // The file is readable by its owner only, and the folder Out is open to its owner only.
        QCOMPARE(mode(path), 0600);
        QCOMPARE(mode(outFolder()), 0700);

        const QByteArray message = TestSupport::readFile(path);
        QCOMPARE(texts(message, "//PINCode"), QStringList{QStringLiteral("AB12")});
        // The envelope's identity is the order's guid.
        QCOMPARE(texts(message, "//*[name()='env:identity']"), QStringList{guid});
        QCOMPARE(texts(message, "//CUNO"), QStringList{QStringLiteral("100234")});

        // The one box was the masked PIN box.
        QCOMPARE(TestSupport::messages().shown().size(), size_t(1));
        const auto &box = TestSupport::messages().shown()[0];
        // The PIN box is masked and titled by translation keys, which the fixture's translator
        // returns as they are.
        QVERIFY(box.isInput && box.masked);
        QCOMPARE(box.box.text, QStringLiteral("WRITE_PIN_CODE"));
        QCOMPARE(box.box.title, QStringLiteral("SEND_ORDER"));
    }

    void pinIsTrimmedUpperCasedAndCut_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("sent");
        // Twelve letters are upper-cased and cut to ten.
        QTest::newRow("twelve characters") << QStringLiteral("abcdefghijkl") << QStringLiteral("ABCDEFGHIJ");
        // An empty PIN is still sent, as an empty PINCode.
        QTest::newRow("empty still sends") << QString() << QString();
    }
    void pinIsTrimmedUpperCasedAndCut()
    {
        QFETCH(QString, typed);
        QFETCH(QString, sent);
        openOrderProject();
        const QString path = send(typed);
        QVERIFY(!path.isEmpty());
        QCOMPARE(texts(TestSupport::readFile(path), "//PINCode"), QStringList{sent});
    }

    void cancelledPinLeavesNothing()
    {
        auto project = openOrderProject();
        const int before = orders();
        // A cancelled PIN box ends the send before archiving: no order row, an unchanged id, and
        // no message.
        QCOMPARE(send(std::nullopt), QString());
        QCOMPARE(orders(), before);
        QCOMPARE(project->gProjectId, 0);
        QVERIFY(!QDir(outFolder()).exists() || outFiles().isEmpty());
        QCOMPARE(TestSupport::messages().shown().size(), size_t(1)); // the PIN box alone
    }

    // A surrogate code unit without its partner, pasted into a customer box, reaches the archive,
    // the order message and the project file as U+FFFD, its neighbours untouched.
    void loneSurrogatesBecomeReplacementCharacters_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        // 0xD83D and 0xDE00 form a pair only in this order, high unit first.
        const QChar high(0xD83D), low(0xDE00), fffd(QChar::ReplacementCharacter);
        QTest::newRow("high before letters") << QString(u'a') + high + QStringLiteral("bc") << QString(u'a') + fffd + QStringLiteral("bc");
        QTest::newRow("low alone") << QString(u'x') + low + u'y' << QString(u'x') + fffd + u'y';
        QTest::newRow("high at the end") << QString(u'q') + high << QString(u'q') + fffd;
        // Three high units followed by a low one: the first two have no partner and are replaced,
        // and the third pairs with the low unit and stays.
        QTest::newRow("two highs, then a pair")
            << QString(high) + high + high + low + u'w' << QString(fffd) + fffd + high + low + u'w';
        // A low unit before a high one is no pair, so both are replaced.
        QTest::newRow("low before high") << QString(u'r') + low + high + u's' << QString(u'r') + fffd + fffd + u's';
        QTest::newRow("a pair stays") << QString(u'z') + high + low + u'w' << QString(u'z') + high + low + u'w';
    }
    void loneSurrogatesBecomeReplacementCharacters()
    {
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        auto project = openOrderProject();
        // The name and the other text are set, and the delivery address is the customer's.
        // Properties 8 and 14 then hold the two texts in the archive.
        project->c_Cust_Name = typed;
        project->c_Other = typed;
        project->c_DeliveryAdrIsCustomer = 1;

        const QString path = send(QStringLiteral("ab12"));
        QVERIFY(!path.isEmpty());
        const QString id = QString::number(project->gProjectId);
        // Both archived values are the cleaned text.
        QCOMPARE(rows(QStringLiteral("select sval from pp_values where project_id = %1 and pp_id in (8, 14) order by pp_id").arg(id)),
                 (QStringList{kept, kept}));
        QCOMPARE(texts(TestSupport::readFile(path), "//CUNM"), QStringList{kept});

        // Round trip through the project file: a document made from the project, written with the
        // ShouldSaveWithModule filter, and read into a fresh document.
        CSornDocument written;
        written.CreateDocument(*project);
        CSornDocument read;
        read.readXml(written.toXml(&CEDItem::ShouldSaveWithModule));
        QCOMPARE(read.gCustName, kept);
        QCOMPARE(read.gOther, kept);
    }

    // A send killed at each of its steps, in a child process that shares the archive and the
    // program folder. A kill leaves at most the order's staged message beside the order (after the
    // commit) or without it (before); what is finished at the next start or timer run leaves both
    // or neither, always.
    void killedSendLeavesBothOrNeither_data()
    {
        QTest::addColumn<int>("killAt"); // a SendStep; -1: not killed
        QTest::addColumn<int>("ordersLeft");
        QTest::addColumn<bool>("stagedLeft"); // the staged message, before it is finished
        QTest::addColumn<bool>("namedOnly");
        using Step = CXMLHandler::SendStep;
        for (const auto &[way, namedOnly] : StagingWays) {
            // Killed with the PIN box open or after archiving, nothing survives: the uncommitted
            // rows are rolled back and no staged file exists yet.
            QTest::addRow("%s, while the PIN box is open", way) << int(Step::AskingPin) << 0 << false << namedOnly;
            QTest::addRow("%s, after archiving", way) << int(Step::Archived) << 0 << false << namedOnly;
            // Killed during the write, the staged file survives, but its order was never
            // committed.
            QTest::addRow("%s, during the write", way) << int(Step::MessageWritten) << 0 << true << namedOnly;
            // Killed after the commit, both the order and its staged message remain.
            QTest::addRow("%s, after the commit", way) << int(Step::Committed) << 1 << true << namedOnly;
            QTest::addRow("%s, not killed", way) << -1 << 1 << false << namedOnly;
        }
    }
    void killedSendLeavesBothOrNeither()
    {
        stageAsTheRowSays();
        QFETCH(int, killAt);
        QFETCH(int, ordersLeft);
        QFETCH(bool, stagedLeft);
        openOrderProject();
        const int before = orders();
        const int status = TestSupport::inChild([killAt] {
            // SIGKILL cannot be caught, so the child ends with no cleanup of any kind, as in a
            // crash.
            const auto dieAt = [killAt](CXMLHandler::SendStep step) {
                if (int(step) == killAt)
                    ::raise(SIGKILL);
            };
            CXMLHandler handler([] { return fixedTime(); },
                                [&](const QString &, const QString &) -> std::optional<QString> {
                                    // The AskingPin kill happens inside the prompt, so the child
                                    // dies while the box is open.
                                    dieAt(CXMLHandler::SendStep::AskingPin);
                                    return QStringLiteral("ab12");
                                });
            // The step hook skips AskingPin, so that step is killed only from the prompt.
            handler.setStepHook([&](CXMLHandler::SendStep step) {
                if (step != CXMLHandler::SendStep::AskingPin)
                    dieAt(step);
            });
            return handler.WriteXMLFile().isEmpty() ? 1 : 0;
        });
        // A killed child gives -1, and a completed send gives 0.
        QCOMPARE(status, killAt < 0 ? 0 : -1);

        // The parent's connection rolls back what the killed child left unfinished.
        QCOMPARE(orders(), before + ordersLeft);
        // No values or views remain without their order: the child's open transaction left nothing
        // behind.
        QCOMPARE(rows(QStringLiteral("select count(*) from pp_values where project_id not in (select id from projects)")),
                 QStringList{QStringLiteral("0")});
        QCOMPARE(rows(QStringLiteral("select count(*) from project_views where project_id not in (select id from projects)")),
                 QStringList{QStringLiteral("0")});
        // A kill leaves no unnamed file: the staged message is there under its own name, which the
        // sender does not take.
        const QStringList left = outFiles();
        // One file is left when a staged message remains, or when the send completed and named its
        // message.
        QCOMPARE(left.size(), stagedLeft || killAt < 0 ? 1 : 0);
        if (stagedLeft)
            QVERIFY2(left[0].endsWith(QLatin1String(CXMLHandler::StagedSuffix)), qPrintable(left.join(u' ')));

        // After the kill, the finishing names the staged message of a committed order and removes
        // one whose order is gone, reporting no problems.
        QCOMPARE(CXMLHandler::FinishStagedMessages(), QStringList());
        QStringList expected;
        if (ordersLeft > 0)
            expected << rows(QStringLiteral("select guid from projects order by id desc limit 1")).value(0) + QStringLiteral(".xml");
        QCOMPARE(outFiles(), expected);
        if (ordersLeft > 0)
            QCOMPARE(texts(TestSupport::readFile(outFolder() + u'/' + expected[0]), "//PINCode"), QStringList{QStringLiteral("AB12")});
        // The Order folder itself holds no file afterwards.
        QCOMPARE(QDir(orderFolder()).entryList(QDir::Files | QDir::System | QDir::Hidden), QStringList());
    }

    // Only staged messages of orders are finished, and only once no send holds them: a send at
    // work, a file of another name and a staged file whose name is no GUID are left as they are.
    void finishingLeavesOthersAlone_data() { stagingWays(); }
    void finishingLeavesOthersAlone()
    {
        stageAsTheRowSays();
        QVERIFY(QDir().mkpath(outFolder()));
        // The staged name of an order that is not archived, a staged file whose name is no GUID,
        // and a finished message of another order.
        const QString held = outFolder() + u'/' + Guid + QLatin1String(CXMLHandler::StagedSuffix);
        const QString foreign = outFolder() + QStringLiteral("/notes.staged");
        const QString message = outFolder() + QStringLiteral("/3F2504E0-4F89-41D3-9A0C-0305E82C3302.xml");
        TestSupport::writeFile(foreign, "x");
        TestSupport::writeFile(message, "<m/>");
        {
            // While the StagedFile object lives it holds its staged file, so the finishing must
            // pass it by.
            AtomicFile::StagedFile atWork(held, outFolder() + u'/' + Guid + QStringLiteral(".xml"));
            atWork.write("<m/>");
            QCOMPARE(CXMLHandler::FinishStagedMessages(), QStringList());
            QVERIFY(QFile::exists(held)); // its order is not archived, yet its send still holds it
            // keep() lets the staged file outlive the object, so it can be finished once no send
            // holds it.
            atWork.keep();
        }
        QVERIFY(QFile::exists(held));
        QCOMPARE(CXMLHandler::FinishStagedMessages(), QStringList());
        QVERIFY(!QFile::exists(held)); // no send holds it now, and its order is not archived
        // Only the staged message of an order was touched; the other two files stay.
        QCOMPARE(outFiles(), (QStringList{QStringLiteral("3F2504E0-4F89-41D3-9A0C-0305E82C3302.xml"), QStringLiteral("notes.staged")}));
    }

    // Another program on the same folder finishing staged messages (its start-up, its order timer)
    // at the moment a send makes its staged message: it finds nothing to take (no file, or only the
    // hidden name of the file being written, which it leaves), so the send goes through with its
    // message at the first try.
    void anotherProgramNeverTakesAMessageAtWork_data() { stagingWays(); }
    void anotherProgramNeverTakesAMessageAtWork()
    {
        const bool namedOnly = stageAsTheRowSays();
        auto project = openOrderProject();
        int otherProblems = -1;
        int made = 0;
        QStringList seenByTheOther;
        QStringList leftByTheOther;
        // The hook fires once the staged file is made. At that moment the test lists Out, runs a
        // finishing in a child as the other program, and lists Out again.
        AtomicFile::StagedFile::setCreatedHook([&] {
            ++made;
            seenByTheOther = outFiles();
            // The child returns how many problems its finishing reported.
            otherProblems = TestSupport::inChild([] { return int(CXMLHandler::FinishStagedMessages().size()); });
            leftByTheOther = outFiles();
        });
        const QString path = send(QStringLiteral("ab12"));
        AtomicFile::StagedFile::setCreatedHook(nullptr);
        QCOMPARE(otherProblems, 0);
        QCOMPARE(made, 1);
        // Under a hidden name the other program sees one ".writing" file; an unnamed file shows no
        // name at all.
        QCOMPARE(seenByTheOther.size(), namedOnly ? 1 : 0);
        if (namedOnly)
            QVERIFY2(seenByTheOther[0].startsWith(u'.') && seenByTheOther[0].endsWith(QLatin1String(".writing")),
                     qPrintable(seenByTheOther[0]));
        // The other program removed nothing.
        QCOMPARE(leftByTheOther, seenByTheOther);
        QVERIFY(!path.isEmpty());
        QVERIFY(project->gProjectId > 0);
        // A single file, the named message, remains: `made` shows that no second attempt was
        // needed.
        QCOMPARE(outFiles(), QStringList{QFileInfo(path).fileName()});
        QCOMPARE(texts(TestSupport::readFile(path), "//PINCode"), QStringList{QStringLiteral("AB12")});
        QCOMPARE(TestSupport::messages().shown().size(), size_t(1)); // the PIN box alone
    }

    // An Order folder on a share that keeps no file locks (no lock service: ENOLCK; locks not
    // supported: EOPNOTSUPP, ENOSYS, EINVAL), the message made without a name or, where the file
    // system has no unnamed files, under its hidden name: the Send goes through with the message
    // whole and nothing beside it. Another program finishing staged messages at the moment the
    // message is made (its start, its order timer, on the same share without locks) finds nothing
    // (the unnamed file) or the young hidden name, which it leaves. Only a lock another holder has
    // (EWOULDBLOCK) refuses the Send: nothing archived, nothing in the folder.
    void sendWhereFilesCannotBeLocked_data()
    {
        QTest::addColumn<bool>("namedOnly");
        QTest::addColumn<int>("error");
        QTest::addColumn<bool>("sent");
        const std::pair<const char *, int> answers[] = {{"ENOLCK", ENOLCK},
                                                        {"EOPNOTSUPP", EOPNOTSUPP},
                                                        {"ENOSYS", ENOSYS},
                                                        {"EINVAL", EINVAL},
                                                        {"EWOULDBLOCK", EWOULDBLOCK}};
        for (const auto &[way, namedOnly] : StagingWays)
            for (const auto &[name, error] : answers)
                QTest::addRow("%s, %s", way, name) << namedOnly << error << (error != EWOULDBLOCK);
    }
    void sendWhereFilesCannotBeLocked()
    {
        const bool namedOnly = stageAsTheRowSays();
        QFETCH(int, error);
        QFETCH(bool, sent);
        auto project = openOrderProject();
        const int before = orders();
        // Every lock call fails with `error` while noLocks lives. calls() shows that locking was
        // tried at all.
        TestSupport::LocksFailWith noLocks(error);
        int otherProblems = -1;
        QStringList seenByTheOther;
        QStringList leftByTheOther;
        AtomicFile::StagedFile::setCreatedHook([&] {
            seenByTheOther = outFiles();
            otherProblems = TestSupport::inChild([] { return int(CXMLHandler::FinishStagedMessages().size()); });
            leftByTheOther = outFiles();
        });
        // Only the refused case shows a failure box, which needs an answer.
        if (!sent)
            TestSupport::messages().answer(Msg::Ok);
        const QString path = send(QStringLiteral("ab12"));
        AtomicFile::StagedFile::setCreatedHook(nullptr);
        QVERIFY(noLocks.calls() > 0);
        QCOMPARE(otherProblems, 0);
        QCOMPARE(leftByTheOther, seenByTheOther);
        if (!sent) {
            QVERIFY(path.isEmpty());
            QCOMPARE(project->gProjectId, 0);
            QCOMPARE(orders(), before);
            QCOMPARE(outFiles(), QStringList());
            QCOMPARE(TestSupport::messages().shown().size(), size_t(2)); // the PIN box and the failure's
            // The refusal's text depends on the staging way: a hidden name reports a file taken by
            // another program, and an unnamed file reports a lock that could not be taken.
            QVERIFY2(boxTexts().contains(namedOnly ? QStringLiteral("taken by another program")
                                                   : QStringLiteral("the staged file could not be locked")),
                     qPrintable(boxTexts()));
            return;
        }
        QCOMPARE(seenByTheOther.size(), namedOnly ? 1 : 0);
        QVERIFY2(path.endsWith(QStringLiteral(".xml")), qPrintable(boxTexts()));
        QVERIFY(project->gProjectId > 0);
        QCOMPARE(orders(), before + 1);
        QCOMPARE(outFiles(), QStringList{QFileInfo(path).fileName()});
        QCOMPARE(texts(TestSupport::readFile(path), "//PINCode"), QStringList{QStringLiteral("AB12")});
        QCOMPARE(TestSupport::messages().shown().size(), size_t(1)); // the PIN box alone
    }

    // Staged messages where the file system keeps no locks: no lock tells the staged message of a
    // send still at work (its order not yet committed) from one a killed send left, so the
    // finishing takes one only once it has not changed for the age after which a writer's file
    // counts as left; a young one stays for its send. What a writer left under a hidden name goes
    // by the same age. Where locks are kept, a staged message no send holds is finished at once.
    void stagedMessagesWhereFilesCannotBeLocked_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("error"); // what every lock call fails with; 0: locks are kept
        QTest::addColumn<int>("age");   // seconds since it changed
        QTest::addColumn<bool>("removed");
        const QString staged = Guid + QLatin1String(CXMLHandler::StagedSuffix);
        // A writer's hidden name: a dot, the staged name, and a suffix ending in ".writing".
        const QString writing = u'.' + Guid + QStringLiteral(".staged.4242-1f2e.writing");
        // One minute on either side of AbandonedAfterSeconds, so the rows fall clearly on each
        // side of the age limit.
        const int young = int(AtomicFile::AbandonedAfterSeconds) - 60;
        const int old = int(AtomicFile::AbandonedAfterSeconds) + 60;
        QTest::newRow("staged, no lock service, a moment ago") << staged << ENOLCK << 0 << false;
        QTest::newRow("staged, no lock service, just younger than the age") << staged << ENOLCK << young << false;
        QTest::newRow("staged, no lock service, past the age") << staged << ENOLCK << old << true;
        QTest::newRow("staged, locks not supported, past the age") << staged << EOPNOTSUPP << old << true;
        // The lock is held elsewhere, so even an old file stays.
        QTest::newRow("staged, held by its send, past the age") << staged << EWOULDBLOCK << old << false;
        // With working locks, a file no send holds is finished whatever its age.
        QTest::newRow("staged, locks kept, a moment ago") << staged << 0 << 0 << true;
        QTest::newRow("hidden name, no lock service, just younger than the age") << writing << ENOLCK << young << false;
        QTest::newRow("hidden name, no lock service, past the age") << writing << ENOLCK << old << true;
        QTest::newRow("hidden name, no lock call, past the age") << writing << ENOSYS << old << true;
    }
    void stagedMessagesWhereFilesCannotBeLocked()
    {
        QFETCH(QString, name);
        QFETCH(int, error);
        QFETCH(int, age);
        QFETCH(bool, removed);
        QVERIFY(QDir().mkpath(outFolder()));
        const int before = orders();
        TestSupport::writeFile(outFolder() + u'/' + name, "<m/>");
        QFile file(outFolder() + u'/' + name);
        QVERIFY(file.open(QIODevice::ReadWrite));
        // Sets the file's modification time back by `age` seconds, since the age limit is measured
        // from the last change.
        QVERIFY(file.setFileTime(QDateTime::currentDateTime().addSecs(-age), QFileDevice::FileModificationTime));
        file.close();
        std::optional<TestSupport::LocksFailWith> locks;
        // Without an error code the real locks are used.
        if (error)
            locks.emplace(error);
        // Its order is not archived: a staged message finished is removed.
        QCOMPARE(CXMLHandler::FinishStagedMessages(), QStringList());
        QCOMPARE(outFiles(), removed ? QStringList() : QStringList{name});
        QCOMPARE(orders(), before);
    }

    // Staged messages on a network share with a lock service, whose locks are exclusive only on a
    // file open for writing: a staged message no send holds is finished at once, as where flock()
    // is kept (its order archived: it takes its name; not archived: it is removed); one its send
    // holds stays. One this user may only read, which the share does not lock, stays and is told
    // as a problem, not left in silence.
    void stagedMessagesOnAShareWithLocks_data()
    {
        QTest::addColumn<bool>("archived");
        QTest::addColumn<QString>("file"); // "free", "held" by its send, "read-only"
        QTest::addColumn<QString>("left"); // the ending of what is left in Out; empty: nothing
        QTest::addColumn<bool>("problem");
        const QString staged = QLatin1String(CXMLHandler::StagedSuffix);
        QTest::newRow("its order archived") << true << "free" << ".xml" << false;
        QTest::newRow("its order not archived") << false << "free" << QString() << false;
        QTest::newRow("held by its send") << false << "held" << staged << false;
        QTest::newRow("read-only, its order archived") << true << "read-only" << staged << true;
    }
    void stagedMessagesOnAShareWithLocks()
    {
        QFETCH(bool, archived);
        QFETCH(QString, file);
        QFETCH(QString, left);
        QFETCH(bool, problem);
        QVERIFY(QDir().mkpath(outFolder()));
        if (archived)
            QVERIFY(archiveOrder(Guid));
        const QString stagedPath = outFolder() + u'/' + Guid + QLatin1String(CXMLHandler::StagedSuffix);
        // Locks behave as on such a share for the lifetime of `locks`.
        TestSupport::LocksAsOnAShare locks;
        std::optional<AtomicFile::StagedFile> atWork;
        // The held row keeps a StagedFile open over the staged path for the whole call.
        if (file == QLatin1String("held")) {
            atWork.emplace(stagedPath, outFolder() + u'/' + Guid + QStringLiteral(".xml"));
            atWork->write("<m/>");
        } else {
            TestSupport::writeFile(stagedPath, "<m/>");
        }
        // The owner may only read the file, so the share's lock on it is refused.
        if (file == QLatin1String("read-only"))
            QVERIFY(QFile::setPermissions(stagedPath, QFileDevice::ReadOwner));
        TestSupport::FileModesBind modes;
        QVERIFY(modes.active());
        // The problems are returned as texts, one for each staged message not finished.
        const QStringList problems = CXMLHandler::FinishStagedMessages();
        QVERIFY(locks.calls() > 0);
        QCOMPARE(outFiles(), left.isEmpty() ? QStringList() : QStringList{Guid + left});
        if (problem) {
            // The refusal the share gives a file not open for writing, as the platform words it.
            const QString refused = QString::fromLocal8Bit(std::strerror(EBADF));
            QCOMPARE(problems.size(), 1);
            QVERIFY2(problems[0].startsWith(QStringLiteral("The staged message %1 could not be finished: ").arg(stagedPath))
                         && problems[0].endsWith(QStringLiteral(" could not be locked: %1.").arg(refused)),
                     qPrintable(problems[0]));
        } else {
            QCOMPARE(problems, QStringList());
        }
    }

    // Two programs started together after a crash on a folder without locks both claim the same
    // old staged message: the other one finishes it first (names it, or removes it when its order
    // was not archived), so that this one's rename or removal finds no file. The message is
    // finished: no box, no log record. A hand-over that fails while the message is still there is
    // told as ever.
    void stagedMessageFinishedByAnotherProgram_data()
    {
        QTest::addColumn<QString>("guid");
        QTest::addColumn<bool>("archived");
        QTest::addColumn<bool>("other");     // another program finishes it once this one has claimed it
        QTest::addColumn<bool>("nameTaken"); // a folder has the message's name
        QTest::addColumn<QString>("left");   // the ending of what is left in Out; empty: nothing
        QTest::newRow("its order archived, named by the other")
            << QStringLiteral("3F2504E0-4F89-41D3-9A0C-0305E82C3331") << true << true << false << ".xml";
        QTest::newRow("its order not archived, removed by the other")
            << QStringLiteral("3F2504E0-4F89-41D3-9A0C-0305E82C3332") << false << true << false << QString();
        QTest::newRow("its order archived, its name taken, no other")
            << QStringLiteral("3F2504E0-4F89-41D3-9A0C-0305E82C3333") << true << false << true
            << QString(QLatin1String(CXMLHandler::StagedSuffix));
    }
    void stagedMessageFinishedByAnotherProgram()
    {
        QFETCH(QString, guid);
        QFETCH(bool, archived);
        QFETCH(bool, other);
        QFETCH(bool, nameTaken);
        QFETCH(QString, left);
        QVERIFY(QDir().mkpath(outFolder()));
        if (archived)
            QVERIFY(archiveOrder(guid));
        // A folder with the message's final name makes the rename fail.
        if (nameTaken)
            QVERIFY(QDir().mkpath(outFolder() + u'/' + guid + QStringLiteral(".xml")));
        QFile staged(outFolder() + u'/' + guid + QLatin1String(CXMLHandler::StagedSuffix));
        TestSupport::writeFile(staged.fileName(), "<m/>");
        QVERIFY(staged.open(QIODevice::ReadWrite));
        // The file is older than AbandonedAfterSeconds, so a finishing without locks claims it.
        QVERIFY(staged.setFileTime(QDateTime::currentDateTime().addSecs(-AtomicFile::AbandonedAfterSeconds - 60),
                                   QFileDevice::FileModificationTime));
        staged.close();
        TestSupport::LocksFailWith noLocks(ENOLCK);
        int claimed = 0;
        int otherProblems = -1;
        // When this process claims the file, a child first finishes it as the other program would.
        // Renaming or removing it then finds nothing to act on.
        CXMLHandler::setClaimedHook([&] {
            ++claimed;
            if (other)
                otherProblems = TestSupport::inChild([] {
                    // The child clears the hook, so its own claim starts no further child.
                    CXMLHandler::setClaimedHook(nullptr);
                    return int(CXMLHandler::FinishStagedMessages().size());
                });
        });
        QFile::remove(errorLog());
        WaitingTranslator translator;
        TextTranslator::install(&translator);
        if (!other)
            TestSupport::messages().answer(Msg::Ok);
        // Runs the finishing as the order timer would and reports its problems in a box and in the
        // log.
        CXMLHandler::FinishAndReportStaged(QStringLiteral("frmMain"), QStringLiteral("timerSendOrder_Timer"), 250);
        TextTranslator::install(&translator_);

        QCOMPARE(claimed, 1);
        if (other)
            QCOMPARE(otherProblems, 0);
        QCOMPARE(outFiles(), left.isEmpty() ? QStringList() : QStringList{guid + left});
        // If another program finished the message, nothing is reported. If the name is taken, one
        // box names the order by its guid and one record is logged.
        QCOMPARE(TestSupport::messages().shown().size(), size_t(other ? 0 : 1));
        QCOMPARE(errorRecords(), other ? 0 : 1);
        if (!other)
            QVERIFY2(TestSupport::messages().shown()[0].box.text.startsWith(QStringLiteral("Order %1 waits to be sent.\r\n").arg(guid)),
                     qPrintable(boxTexts()));
    }

    // A file being written under its hidden name that another program takes for abandoned before
    // the send locks it (that program's clock ahead, the share slow): the send finds that the name
    // no longer names its file, makes another and goes through; nothing of the first is sent.
    void writerMakesAnotherFileWhenItsOwnIsTaken()
    {
        AtomicFile::StagedFile::setNamedOnly(true);
        auto project = openOrderProject();
        int made = 0;
        int otherProblems = -1;
        QStringList leftByTheOther{QStringLiteral("not run")};
        AtomicFile::StagedFile::setCreatedHook([&] {
            // Only the first file is aged and handed to the other program; the second is left
            // alone.
            if (++made > 1)
                return;
            const QStringList writing = outFiles();
            QCOMPARE(writing.size(), 1);
            QFile file(outFolder() + u'/' + writing[0]);
            QVERIFY(file.open(QIODevice::ReadWrite));
            // Setting the time back makes the file count as abandoned, so the child's finishing
            // removes it.
            QVERIFY(file.setFileTime(QDateTime::currentDateTime().addSecs(-AtomicFile::AbandonedAfterSeconds - 60),
                                     QFileDevice::FileModificationTime));
            file.close();
            otherProblems = TestSupport::inChild([] { return int(CXMLHandler::FinishStagedMessages().size()); });
            leftByTheOther = outFiles();
        });
        const QString path = send(QStringLiteral("ab12"));
        AtomicFile::StagedFile::setCreatedHook(nullptr);
        QCOMPARE(otherProblems, 0);
        // The first file is gone, and the send made a second (`made` is 2) that carries the
        // message.
        QCOMPARE(leftByTheOther, QStringList()); // the other program took the first file
        QCOMPARE(made, 2);
        QVERIFY2(!path.isEmpty(), qPrintable(boxTexts()));
        QVERIFY(project->gProjectId > 0);
        QCOMPARE(outFiles(), QStringList{QFileInfo(path).fileName()});
        QCOMPARE(texts(TestSupport::readFile(path), "//PINCode"), QStringList{QStringLiteral("AB12")});
        QCOMPARE(TestSupport::messages().shown().size(), size_t(1)); // the PIN box alone
    }

    // What a writer left under a hidden name is removed by the finishing once no writer holds it
    // and it has been left alone for a while; anything else stays.
    void leftoversOfWritersAreRemoved_data()
    {
        QTest::addColumn<QString>("name"); // empty: left by a send killed while making its file
        QTest::addColumn<int>("age");      // seconds since it changed
        QTest::addColumn<bool>("held");    // locked by a writer
        QTest::addColumn<bool>("removed");
        const QString writing = u'.' + Guid + QStringLiteral(".staged.4242-1f2e.writing");
        const int old = int(AtomicFile::AbandonedAfterSeconds) + 60;
        const int young = int(AtomicFile::AbandonedAfterSeconds) - 60;
        // The empty name stands for a file left by a killed writer. Old enough, it is removed;
        // young, it stays.
        QTest::newRow("left by a killed send") << QString() << old << false << true;
        QTest::newRow("left by a killed send, a moment ago") << QString() << young << false << false;
        QTest::newRow("abandoned") << writing << old << false << true;
        QTest::newRow("changed a moment ago") << writing << young << false << false;
        QTest::newRow("held by its writer") << writing << old << true << false;
        // A hidden file with another suffix, or a writer's name without the dot, does not count as
        // a writer's leftover.
        QTest::newRow("another hidden file") << u'.' + Guid + QStringLiteral(".staged.4242-1f2e.part") << old << false << false;
        QTest::newRow("not hidden") << writing.mid(1) << old << false << false;
    }
    void leftoversOfWritersAreRemoved()
    {
        QFETCH(QString, name);
        QFETCH(int, age);
        QFETCH(bool, held);
        QFETCH(bool, removed);
        QVERIFY(QDir().mkpath(outFolder()));
        if (name.isEmpty()) {
            // The child is killed as soon as its hidden file exists, and the file's name is read
            // from Out afterwards.
            const int status = TestSupport::inChild([] {
                AtomicFile::StagedFile::setNamedOnly(true);
                // SIGKILL in the created hook ends the child before it writes anything.
                AtomicFile::StagedFile::setCreatedHook([] { ::raise(SIGKILL); });
                AtomicFile::StagedFile message(outFolder() + u'/' + Guid + QLatin1String(CXMLHandler::StagedSuffix),
                                               outFolder() + u'/' + Guid + QStringLiteral(".xml"));
                message.write("<m/>");
                return 0;
            });
            QCOMPARE(status, -1);
            QCOMPARE(outFiles().size(), 1);
            name = outFiles()[0];
        } else {
            TestSupport::writeFile(outFolder() + u'/' + name, "<m/>");
        }
        QFile file(outFolder() + u'/' + name);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.setFileTime(QDateTime::currentDateTime().addSecs(-age), QFileDevice::FileModificationTime));
        // An exclusive flock on the still open file. It is released when `file` is closed at the
        // end of the test.
        if (held)
            QCOMPARE(::flock(file.handle(), LOCK_EX | LOCK_NB), 0);
        else
            file.close();
        QCOMPARE(CXMLHandler::FinishStagedMessages(), QStringList());
        QCOMPARE(outFiles(), removed ? QStringList() : QStringList{name});
    }

    // A message that cannot take its name after the commit, of an order the archive will not give
    // back: the order stays archived with its staged message and is sent once the name is free. The
    // user is told so once, in one box naming the order, never that it failed; the project counts
    // as sent, so a second Send makes no second order; the finishing later names it without a word.
    void orderThatCannotBeTakenBackIsSentAfterAll_data() { stagingWays(); }
    void orderThatCannotBeTakenBackIsSentAfterAll()
    {
        stageAsTheRowSays();
        WaitingTranslator translator;
        TextTranslator::install(&translator);
        auto project = openOrderProject();
        const int before = orders();
        QString guid;
        CXMLHandler handler([] { return fixedTime(); },
                            [](const QString &, const QString &) -> std::optional<QString> { return QStringLiteral("ab12"); });
        // At Committed the order is archived but its message is still staged. A folder then takes
        // the final name, and a trigger keeps the order row from being deleted.
        handler.setStepHook([&](CXMLHandler::SendStep step) {
            if (step != CXMLHandler::SendStep::Committed)
                return;
            // The newest row is the order that was just committed.
            guid = rows(QStringLiteral("select guid from projects order by id desc limit 1")).value(0);
            // The message's name is taken by a folder, and the archive keeps its orders.
            QVERIFY(QDir().mkpath(outFolder() + u'/' + guid + QStringLiteral(".xml")));
            QVERIFY(ArchiveFixture::execute({QStringLiteral(
                "create trigger keep before delete on projects begin select raise(abort, 'orders are kept'); end")}));
        });
        QFile::remove(errorLog());
        TestSupport::messages().answer(Msg::Ok);
        QCOMPARE(handler.WriteXMLFile(), QString());

        QCOMPARE(orders(), before + 1);
        // The order is looked up by its guid and must be the one the project now carries, which
        // marks it as sent.
        const int32_t archived = rows(QStringLiteral("select id from projects where guid = ?"), {guid}).value(0).toInt();
        QVERIFY(archived > 0);
        QCOMPARE(project->gProjectId, archived);
        const auto &shown = TestSupport::messages().shown();
        QCOMPARE(shown.size(), size_t(1));
        // The box names the order by its order number and gives the cause of the failed write.
        QVERIFY2(shown[0].box.text.startsWith(QStringLiteral("Order PO-77 waits to be sent.\r\nCannot write ")), qPrintable(shown[0].box.text));
        // The box's style: an OK button and a warning icon.
        QCOMPARE(shown[0].box.style, Msg::OkOnly + Msg::Exclamation);
        QCOMPARE(errorRecords(), 2); // the name refused, the order kept
        // The staged message stays under its staged name, waiting for the name to become free.
        QCOMPARE(outFiles(), QStringList{guid + QLatin1String(CXMLHandler::StagedSuffix)});

        // Send again: refused as sent.
        TestSupport::messages().clear();
        TestSupport::messages().answer(Msg::Ok);
        QCOMPARE(handlerAt(fixedTime()).WriteXMLFile(), QString());
        QCOMPARE(TestSupport::messages().shown().size(), size_t(1));
        QCOMPARE(TestSupport::messages().shown()[0].box.text, QStringLiteral("ORDER_ALREADY_SENT"));
        QCOMPARE(orders(), before + 1);

        // The order timer while the name is still taken: logged, not told again.
        TestSupport::messages().clear();
        // While the name is still taken, the timer run logs a third record and shows no box.
        CXMLHandler::FinishAndReportStaged(QStringLiteral("frmMain"), QStringLiteral("timerSendOrder_Timer"), 250);
        QCOMPARE(boxTexts(), QString());
        QCOMPARE(errorRecords(), 3);
        // The name free: the message takes it, without a word.
        QVERIFY(QDir(outFolder() + u'/' + guid + QStringLiteral(".xml")).removeRecursively());
        // With the folder gone, the next timer run gives the staged message its final name without
        // a box.
        CXMLHandler::FinishAndReportStaged(QStringLiteral("frmMain"), QStringLiteral("timerSendOrder_Timer"), 250);
        QCOMPARE(boxTexts(), QString());
        QCOMPARE(outFiles(), QStringList{guid + QStringLiteral(".xml")});
        // The named file is the message of this order.
        QCOMPARE(texts(TestSupport::readFile(outFolder() + u'/' + guid + QStringLiteral(".xml")), "//CUOR"),
                 QStringList{QStringLiteral("PO-77")});
        TextTranslator::install(&translator_);
    }

    // The same while the error log cannot be written: one box, the order's, says both; the log's
    // trouble has no box of its own before it.
    void orderSentAfterAllTellsTheLogInItsBox()
    {
        WaitingTranslator translator;
        TextTranslator::install(&translator);
        auto project = openOrderProject();
        CXMLHandler handler([] { return fixedTime(); },
                            [](const QString &, const QString &) -> std::optional<QString> { return QStringLiteral("ab12"); });
        handler.setStepHook([&](CXMLHandler::SendStep step) {
            if (step != CXMLHandler::SendStep::Committed)
                return;
            const QString guid = rows(QStringLiteral("select guid from projects order by id desc limit 1")).value(0);
            QVERIFY(QDir().mkpath(outFolder() + u'/' + guid + QStringLiteral(".xml")));
            QVERIFY(ArchiveFixture::execute({QStringLiteral(
                "create trigger keep before delete on projects begin select raise(abort, 'orders are kept'); end")}));
        });
        QFile::remove(errorLog());
        // A folder at the log's path makes the log impossible to write.
        QVERIFY(QDir().mkpath(errorLog()));
        TestSupport::messages().answer(Msg::Ok);
        // A second Ok is queued so that a separate log box, if one were shown, would not block.
        TestSupport::messages().answer(Msg::Ok);
        QCOMPARE(handler.WriteXMLFile(), QString());
        TextTranslator::install(&translator_);

        QVERIFY(project->gProjectId > 0);
        const auto &shown = TestSupport::messages().shown();
        QCOMPARE(shown.size(), size_t(1));
        QVERIFY2(shown[0].box.text.startsWith(QStringLiteral("Order PO-77 waits to be sent.\r\nCannot write ")),
                 qPrintable(shown[0].box.text));
        // The log text from WaitingTranslator ends the order's box, with the log path in place of
        // %S%.
        QVERIFY2(shown[0].box.text.endsWith(QStringLiteral("\r\n\r\nThe log %1 cannot be written.").arg(errorLog())),
                 qPrintable(shown[0].box.text));
        QVERIFY(QDir(errorLog()).removeRecursively());
    }

    // A staged message of an archived order that cannot take its name, found by the order timer or
    // the start while the error log cannot be written: one box, the order's, says both.
    void stagedOrderTellsTheLogInItsBox()
    {
        // A log is told unwritable once a run: a program folder of its own, whose log has not been.
        struct HomeBack
        {
            // HomeBack restores SORN_HOME when the test ends, whether the test passes or fails.
            QByteArray home = qgetenv("SORN_HOME");
            ~HomeBack() { qputenv("SORN_HOME", home); }
        } back;
        // A home of its own, whose log has not yet been reported as unwritable in this run.
        qputenv("SORN_HOME", QFile::encodeName(TestSupport::programFolder() + QStringLiteral("-staged")));
        // The program folder starts empty, and Out is then made afresh.
        QVERIFY(QDir(TestSupport::programFolder()).removeRecursively());
        QVERIFY(QDir().mkpath(outFolder()));
        WaitingTranslator translator;
        TextTranslator::install(&translator);
        const QString guid = QStringLiteral("3F2504E0-4F89-41D3-9A0C-0305E82C3321");
        QVERIFY(ArchiveFixture::execute({QStringLiteral("insert into projects (guid, interior_model, wall_type, color_theme, Height, "
                                                        "ceiling_height, total_width, door_profile, door_wall, door_floor, num_doors, "
                                                        "num_fillings, door_style, door_type, num_views) values ('%1', 0, 6, 2, 2400, "
                                                        "2500, 2400, 3300, 1, 1, 2, 2, 3252, 12, 1)")
                                             .arg(guid)}));
        // A folder already holds the message's final name, so the staged message cannot take it.
        QVERIFY(QDir().mkpath(outFolder() + u'/' + guid + QStringLiteral(".xml"))); // the name taken
        TestSupport::writeFile(outFolder() + u'/' + guid + QLatin1String(CXMLHandler::StagedSuffix), "<m/>");
        QFile::remove(errorLog());
        QVERIFY(QDir().mkpath(errorLog()));
        TestSupport::messages().answer(Msg::Ok);
        TestSupport::messages().answer(Msg::Ok);
        CXMLHandler::FinishAndReportStaged(QStringLiteral("frmMain"), QStringLiteral("timerSendOrder_Timer"), 250);
        TextTranslator::install(&translator_);

        const auto &shown = TestSupport::messages().shown();
        QCOMPARE(shown.size(), size_t(1));
        QVERIFY2(shown[0].box.text.startsWith(QStringLiteral("Order %1 waits to be sent.\r\n").arg(guid)), qPrintable(shown[0].box.text));
        QVERIFY2(shown[0].box.text.endsWith(QStringLiteral("\r\n\r\nThe log %1 cannot be written.").arg(errorLog())),
                 qPrintable(shown[0].box.text));
        QVERIFY(QDir(TestSupport::programFolder()).removeRecursively());
    }

    // A catalogue locked by another program: the archive is asked once, not once per staged
    // message, and every staged message waits for the next call.
    void lockedArchiveIsAskedOnce()
    {
        QVERIFY(QDir().mkpath(outFolder()));
        const QStringList guids{QStringLiteral("3F2504E0-4F89-41D3-9A0C-0305E82C3311"), QStringLiteral("3F2504E0-4F89-41D3-9A0C-0305E82C3312"),
                                QStringLiteral("3F2504E0-4F89-41D3-9A0C-0305E82C3313")};
        QStringList staged;
        for (const QString &guid : guids) {
            QVERIFY(ArchiveFixture::execute({QStringLiteral("insert into projects (guid, interior_model, wall_type, color_theme, Height, "
                                                            "ceiling_height, total_width, door_profile, door_wall, door_floor, num_doors, "
                                                            "num_fillings, door_style, door_type, num_views) values ('%1', 0, 6, 2, 2400, "
                                                            "2500, 2400, 3300, 1, 1, 2, 2, 3252, 12, 1)")
                                                 .arg(guid)}));
            staged << guid + QLatin1String(CXMLHandler::StagedSuffix);
            TestSupport::writeFile(outFolder() + u'/' + staged.last(), "<m/>");
        }
        {
            // A second connection to this test's database file plays the other program.
            QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("other program"));
            other.setDatabaseName(QDir(qEnvironmentVariable("SORN_TEST_HOME")).filePath(QStringLiteral("orders%1.db").arg(copies_)));
            QVERIFY(other.open());
            QSqlQuery lock(other);
            // "begin exclusive" keeps the finishing from reading the archive until the rollback.
            QVERIFY(lock.exec(QStringLiteral("begin exclusive")));
            QElapsedTimer clock;
            clock.start();
            // The finishing is timed to show that it waited once for the locked archive.
            const QStringList problems = CXMLHandler::FinishStagedMessages();
            const qint64 waited = clock.elapsed();
            // The lock is released before the results are checked, so a failed check cannot leave
            // the file locked.
            QVERIFY(lock.exec(QStringLiteral("rollback")));
            lock.finish();
            other.close();
            // One problem per staged message, each naming its guid, in the order the files were
            // listed.
            QCOMPARE(problems.size(), guids.size());
            for (int i = 0; i < guids.size(); ++i)
                QVERIFY2(problems[i].contains(guids[i]), qPrintable(problems[i]));
            // One wait of the connection (5 s), not three.
            QVERIFY2(waited < 9000, qPrintable(QString::number(waited)));
            QCOMPARE(outFiles(), staged);
        }
        // removeDatabase comes after the block, so no QSqlDatabase object still uses the
        // connection.
        QSqlDatabase::removeDatabase(QStringLiteral("other program"));
        // With the lock gone, the same call names all three messages and reports no problems.
        QCOMPARE(CXMLHandler::FinishStagedMessages(), QStringList());
        QStringList named;
        for (const QString &guid : guids)
            named << guid + QStringLiteral(".xml");
        QCOMPARE(outFiles(), named);
    }

    void failuresAfterArchivingLeaveNothing_data()
    {
        QTest::addColumn<int>("failure");
        QTest::addColumn<QString>("module");
        // Matches the case numbers 0 to 3 of the switch in the test.
        enum { NoOrderFolder, BadDate, NoHost, NoSchemaFolder };
        QTest::newRow("no Order folder") << int(NoOrderFolder) << QStringLiteral("CXMLHandler:WriteXMLFile at line 140");
        QTest::newRow("unreadable delivery date") << int(BadDate) << QStringLiteral("CXMLHandler:AddCustomerInfo at line 90");
        QTest::newRow("no namespace host") << int(NoHost) << QStringLiteral("CXMLHandler:WriteXMLFile at line 220");
        QTest::newRow("no schema folder") << int(NoSchemaFolder) << QStringLiteral("CXMLHandler:WriteXMLFile at line 250");
    }
    void failuresAfterArchivingLeaveNothing()
    {
        QFETCH(int, failure);
        QFETCH(QString, module);
        auto project = openOrderProject();
        switch (failure) {
        // The four causes are: no Order folder, a delivery date with letters where the year
        // belongs, a configuration without the namespace host, and one without the schema folder.
        case 0: QVERIFY(QDir(orderFolder()).removeRecursively()); break;
        case 1: project->c_Delivery_Date = QStringLiteral("xx0315"); break;
        case 2: writeConfiguration("OrderSchemaFolder = http://orders.example.com/schemas\n"); break;
        case 3: writeConfiguration("OrderNamespaceHost = http://orders.example.com\n"); break;
        }
        const int before = orders();
        TestSupport::messages().answer(Msg::Ok);
        // This PIN must appear in no box and in no log record. It is compared case-insensitively
        // in boxes and upper-cased in the log, as the send upper-cases it.
        const QString secret = QStringLiteral("zq7731");
        QCOMPARE(send(secret), QString());

        QCOMPARE(orders(), before);
        // The rollback left no values without their order.
        QCOMPARE(rows(QStringLiteral("select count(*) from pp_values where project_id not in (select id from projects)")),
                 QStringList{QStringLiteral("0")});
        QCOMPARE(project->gProjectId, 0);
        QVERIFY(!QDir(outFolder()).exists() || outFiles().isEmpty());
        const auto &shown = TestSupport::messages().shown();
        QCOMPARE(shown.size(), size_t(2)); // the PIN box, then the error box
        QCOMPARE(shown[1].box.title, QStringLiteral("Error"));
        // The box names the failing place after "Module: " and a CRLF.
        QVERIFY2(shown[1].box.text.contains(QStringLiteral("Module: \r\n") + module + QStringLiteral("\r\n")),
                 qPrintable(shown[1].box.text));
        // The PIN is in no box and no record of the error log.
        QVERIFY(!boxTexts().contains(secret, Qt::CaseInsensitive));
        QVERIFY(!TestSupport::readFile(TestSupport::programFolder() + QStringLiteral("/error.xml"))
                     .contains(secret.toUpper().toUtf8()));
    }

    // --- The answer ----------------------------------------------------------------------------

    void answers_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<int>("verdict"); // 1 true, 0 false, -1 an error
        QTest::addColumn<QString>("orderNo");
        QTest::addColumn<QString>("message"); // the message, or a part of the error's description
        // Supplies the order number and the message after the CheckPIN under test.
        const QByteArray tail = "<Temporary_OrderNumber>T77</Temporary_OrderNumber><API_Message>fine</API_Message></a>";
        // An OK verdict gives true and fills both out parameters.
        QTest::newRow("OK") << "<a><CheckPIN>OK</CheckPIN>" + tail << 1 << "T77" << "fine";
        // Blanks and line breaks around OK are trimmed.
        QTest::newRow("OK with blanks and a line break") << "<a><CheckPIN> OK\r\n\t</CheckPIN>" + tail << 1 << "T77" << "fine";
        // The match is case-sensitive, and any extra character makes it a refusal. A refusal
        // leaves the number as it was but still sets the message.
        QTest::newRow("lower case") << "<a><CheckPIN>ok</CheckPIN>" + tail << 0 << "before" << "fine";
        QTest::newRow("a character after OK") << "<a><CheckPIN>OK.</CheckPIN>" + tail << 0 << "before" << "fine";
        // The first CheckPIN in document order decides, however deep it is nested.
        QTest::newRow("first in document order, the deeper one")
            << "<a><b><c><CheckPIN>OK</CheckPIN></c></b><CheckPIN>FAILED</CheckPIN>" + tail << 1 << "T77" << "fine";
        QTest::newRow("first in document order, the shallower one")
            << "<a><CheckPIN>FAILED</CheckPIN><b><CheckPIN>OK</CheckPIN></b>" + tail << 0 << "before" << "fine";
        // Likewise, the first order number and the first message are taken.
        QTest::newRow("first order number and message")
            << QByteArray("<a><CheckPIN>OK</CheckPIN><Temporary_OrderNumber>T1</Temporary_OrderNumber><API_Message>one"
                          "</API_Message><x><Temporary_OrderNumber>T2</Temporary_OrderNumber><API_Message>two</API_Message></x></a>")
            << 1 << "T1" << "one";
        // Text is gathered across child elements and CDATA and then trimmed: " Order <b>well</b>
        // <![CDATA[received]]>\n" reads as "Order well received".
        QTest::newRow("text split by an element and CDATA")
            << QByteArray("<a><CheckPIN>O<i/>K</CheckPIN><Temporary_OrderNumber>T<![CDATA[7]]>7</Temporary_OrderNumber>"
                          "<API_Message> Order <b>well</b> <![CDATA[received]]>\n</API_Message></a>")
            << 1 << "T77" << "Order well received";
        QTest::newRow("refusal without an order number")
            << QByteArray("<a><CheckPIN>FAILED</CheckPIN><API_Message>wrong PIN</API_Message></a>") << 0 << "before"
            << "wrong PIN";
        // Control characters other than tab, CR and LF are dropped: "a&#1;b\tc&#13;\nd&#x1b;"
        // becomes "ab\tc\r\nd".
        QTest::newRow("message loses control characters")
            << QByteArray("<a><CheckPIN>FAILED</CheckPIN><API_Message>a&#1;b\tc&#13;\nd&#x1b;</API_Message></a>") << 0
            << "before" << "ab\tc\r\nd";
        // The message is cut to 2000 characters: 1999 "m" plus "xy" keeps the "x".
        QTest::newRow("message cut to 2000") << "<a><CheckPIN>FAILED</CheckPIN><API_Message>" + QByteArray(1999, 'm') + "xy"
                                                    + "</API_Message></a>"
                                             << 0 << "before" << QString(1999, u'm') + u'x';
        // An order number of 64 characters is still accepted.
        QTest::newRow("order number of 64")
            << "<a><CheckPIN>OK</CheckPIN><Temporary_OrderNumber>" + QByteArray(64, '7')
                   + "</Temporary_OrderNumber><API_Message>m</API_Message></a>"
            << 1 << QString(64, u'7') << "m";
        // The entity is not expanded, so CheckPIN has no OK and the answer is a refusal.
        QTest::newRow("entities of a DOCTYPE are not expanded")
            << QByteArray("<!DOCTYPE a [<!ENTITY ok \"OK\">]><a><CheckPIN>&ok;</CheckPIN><API_Message>m</API_Message></a>")
            << 0 << "before" << "m";

        // From here on each answer raises an error whose description contains the last column.
        QTest::newRow("acceptance without an order number")
            << QByteArray("<a><CheckPIN>OK</CheckPIN><API_Message>m</API_Message></a>") << -1 << "" << "Temporary_OrderNumber";
        QTest::newRow("no message") << QByteArray("<a><CheckPIN>FAILED</CheckPIN></a>") << -1 << "" << "API_Message";
        // A CheckPIN with a namespace prefix does not count, so the answer has none.
        QTest::newRow("only a prefixed CheckPIN") << "<a xmlns:x='u'><x:CheckPIN>OK</x:CheckPIN>" + tail << -1 << "" << "CheckPIN";
        QTest::newRow("empty") << QByteArray() << -1 << "" << "not well-formed";
        QTest::newRow("not XML") << QByteArray("CheckPIN OK") << -1 << "" << "not well-formed";
        QTest::newRow("order number of 65")
            << "<a><CheckPIN>OK</CheckPIN><Temporary_OrderNumber>" + QByteArray(65, '7')
                   + "</Temporary_OrderNumber><API_Message>m</API_Message></a>"
            << -1 << "" << "64";
        QTest::newRow("control character in the order number")
            << QByteArray("<a><CheckPIN>OK</CheckPIN><Temporary_OrderNumber>T&#10;7</Temporary_OrderNumber>"
                          "<API_Message>m</API_Message></a>")
            << -1 << "" << "control";
        // Nesting 65 levels deep is rejected.
        QTest::newRow("nested too deep") << QByteArray("<a>").repeated(65) + QByteArray("</a>").repeated(65) << -1 << ""
                                         << "nested";
        // One MiB of blanks pushes the answer over the size limit.
        QTest::newRow("over 1 MiB") << "<a><CheckPIN>FAILED</CheckPIN><API_Message>m</API_Message>"
                                           + QByteArray(1 << 20, ' ') + "</a>"
                                    << -1 << "" << "larger";
    }
    void answers()
    {
        QFETCH(QByteArray, answer);
        QFETCH(int, verdict);
        QFETCH(QString, orderNo);
        QFETCH(QString, message);
        // These "before" values show whether ReadAnswer wrote the out parameters.
        QString number = QStringLiteral("before");
        QString text = QStringLiteral("before");
        // An error leaves both out parameters untouched.
        if (verdict < 0) {
            try {
                CXMLHandler::ReadAnswer(answer, number, text);
                QFAIL("the answer was read");
            } catch (const SornError &e) {
                QCOMPARE(e.number(), SornError::OwnError);
                QVERIFY2(e.description().contains(message), qPrintable(e.description()));
            }
            QCOMPARE(number, QStringLiteral("before"));
            QCOMPARE(text, QStringLiteral("before"));
            return;
        }
        // The result is true for OK and false for a refusal.
        QCOMPARE(CXMLHandler::ReadAnswer(answer, number, text), verdict == 1);
        QCOMPARE(number, orderNo);
        QCOMPARE(text, message);
    }

    void answerFiles_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("error"); // empty: read
        enum { Regular, Missing, Large, Link, Folder };
        QTest::newRow("regular file") << int(Regular) << QString();
        QTest::newRow("missing") << int(Missing) << QStringLiteral("does not exist");
        QTest::newRow("over 1 MiB") << int(Large) << QStringLiteral("larger");
        QTest::newRow("symbolic link") << int(Link) << QStringLiteral("symbolic link");
        QTest::newRow("folder") << int(Folder) << QStringLiteral("not a regular file");
    }
    void answerFiles()
    {
        QFETCH(int, kind);
        QFETCH(QString, error);
        const QByteArray answer = "<a><CheckPIN>OK</CheckPIN><Temporary_OrderNumber>T9</Temporary_OrderNumber>"
                                  "<API_Message>m</API_Message></a>";
        const QString path = TestSupport::programFolder() + QStringLiteral("/answer.xml");
        const QString target = TestSupport::programFolder() + QStringLiteral("/target.xml");
        // Missing falls to default, where nothing is written.
        switch (kind) {
        case 0: TestSupport::writeFile(path, answer); break;
        case 2: TestSupport::writeFile(path, answer + QByteArray(1 << 20, ' ')); break;
        // A symbolic link to a valid answer is still refused.
        case 3:
            TestSupport::writeFile(target, answer);
            QVERIFY(QFile::link(target, path));
            break;
        // A folder under the answer's name is not a regular file.
        case 4: QVERIFY(QDir().mkpath(path)); break;
        default: break;
        }
        QString number = QStringLiteral("before");
        QString text = QStringLiteral("before");
        try {
            const bool accepted = CXMLHandler::ReadXMLFileCheckPIN(path, number, text);
            QVERIFY2(error.isEmpty(), "the answer was read");
            QVERIFY(accepted);
            QCOMPARE(number, QStringLiteral("T9"));
        } catch (const SornError &e) {
            QVERIFY2(!error.isEmpty() && e.description().contains(error), qPrintable(e.description()));
            // A refused file leaves the number as it was.
            QCOMPARE(number, QStringLiteral("before"));
        }
    }

    // --- The order loop with the sender stand-in -------------------------------------------------

    void senderAnswersAndTheAnswerReads_data()
    {
        QTest::addColumn<QString>("pin");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("orderNo");
        QTest::addColumn<QString>("message");
        QTest::newRow("right PIN") << DemoPin << true << QStringLiteral("T500") << QStringLiteral("Order received.");
        QTest::newRow("wrong PIN") << QStringLiteral("1357") << false << QStringLiteral("before")
                                   << QStringLiteral("Customer number or PIN code is wrong.");
    }
    void senderAnswersAndTheAnswerReads()
    {
        QFETCH(QString, pin);
        QFETCH(bool, accepted);
        QFETCH(QString, orderNo);
        QFETCH(QString, message);
        writeSenderSettings();
        openOrderProject();
        const QString path = send(pin);
        QVERIFY(!path.isEmpty());
        const QString guid = QFileInfo(path).completeBaseName();
        // What the sender must leave alone.
        QVERIFY(QDir().mkpath(outFolder()));
        TestSupport::writeFile(outFolder() + QStringLiteral("/note.xml"), "<note/>");
        // The message's name with an extra suffix stands for a message still being written.
        TestSupport::writeFile(outFolder() + u'/' + guid + QStringLiteral(".xml.aB3xYz"), "<half");
        // A link with a GUID name that points outside Out; it must not be taken or copied to In.
        const QString linked = QStringLiteral("0F2504E0-4F89-41D3-9A0C-0305E82C3302.xml");
        TestSupport::writeFile(TestSupport::programFolder() + QStringLiteral("/elsewhere.xml"), "<x/>");
        QVERIFY(QFile::link(TestSupport::programFolder() + QStringLiteral("/elsewhere.xml"), outFolder() + u'/' + linked));

        QCOMPARE(runSender(), 0);
        // The message's guid is random: compare the names in one order.
        QStringList left = outFiles();
        // Only the sent message is gone; the three files it must leave stay.
        QStringList expected{linked, guid + QStringLiteral(".xml.aB3xYz"), QStringLiteral("note.xml")};
        left.sort();
        expected.sort();
        QCOMPARE(left, expected);
        // The linked file was not copied to In.
        QVERIFY(!QFile::exists(inFolder() + u'/' + linked));
        QString number = QStringLiteral("before");
        QString text;
        // The right PIN gives the next order number, T500; a wrong one leaves the number and gives
        // the refusal text.
        QCOMPARE(CXMLHandler::ReadXMLFileCheckPIN(inFolder() + u'/' + guid + QStringLiteral(".xml"), number, text), accepted);
        QCOMPARE(number, orderNo);
        QCOMPARE(text, message);
    }

    void senderRefusesWhatItCannotRead()
    {
        writeSenderSettings();
        QVERIFY(QDir().mkpath(outFolder()));
        const QString guid = QStringLiteral("0F2504E0-4F89-41D3-9A0C-0305E82C3303");
        TestSupport::writeFile(outFolder() + u'/' + guid + QStringLiteral(".xml"), "<Envelope><Body>");
        QCOMPARE(runSender(), 0);
        QVERIFY(outFiles().isEmpty());
        QString number = QStringLiteral("before");
        QString text;
        // Its answer reads as a refusal whose text says that the message could not be read.
        QVERIFY(!CXMLHandler::ReadXMLFileCheckPIN(inFolder() + u'/' + guid + QStringLiteral(".xml"), number, text));
        QCOMPARE(number, QStringLiteral("before"));
        QVERIFY2(text.startsWith(QStringLiteral("The order message could not be read")), qPrintable(text));
    }

    void senderWaitsForTheLockAndOffline()
    {
        writeSenderSettings();
        openOrderProject();
        const QString path = send(DemoPin);
        QVERIFY(!path.isEmpty());

        {
            QLockFile lock(orderFolder() + QStringLiteral("/SendOrder.lock"));
            QVERIFY(lock.tryLock(0));
            QElapsedTimer timer;
            timer.start();
            QCOMPARE(runSender(10000), 3);
            QVERIFY(timer.elapsed() < 5000);
            QVERIFY(QFile::exists(path));
        }

        writeSenderSettings("Offline=1\n");
        QCOMPARE(runSender(), 0);
        QVERIFY(QFile::exists(path));
        QVERIFY(QDir(inFolder()).entryList(QDir::Files).isEmpty());
        const QByteArray error = TestSupport::readFile(orderFolder() + QStringLiteral("/Error.txt"));
        QVERIFY(!error.isEmpty());
        // Error.txt holds a single line with no newline.
        QCOMPARE(error.count('\n'), 0);
    }
};

SORN_TEST_MAIN(OrderMessageTest)
#include "tst_ordermessage.moc"
