/*
 * Checks the XML that the document writer produces for the writer fixture project. The tests
 * compare its bytes with a stored golden file, check the order and count of the elements under
 * Document, read selected values back through path queries and check which children of a module
 * are written. Escaping is compared character for character with pugixml's own output. The failure
 * tests make ExportDocument fail, once through a missing folder and once through a per-item
 * callback that raises, and check the single error box shown, that no file is created or left
 * behind, and that an existing file keeps its contents. init resets the home folder and the
 * recorded message boxes, so each test sees only its own.
 */
#include "WriterFixture.h"
#include "modUndo.h"

#include <QTemporaryDir>
#include <QtTest/QtTest>

#include <sstream>

// The project XML file as written: the golden file, its structure, values, which children are
// stored, escaping, and saving that fails without touching the file on disk.
class ProjectXmlWriterTest : public QObject
{
    Q_OBJECT

    DocumentFixture::Translator translator_;
    ScriptedPicker picker_;
    QTemporaryDir folder_;

    // Every file goes into the temporary folder; a name with a missing subfolder gives the export
    // failure test a target it cannot write.
    QString path(const char *name) const { return folder_.filePath(QString::fromLatin1(name)); }

    // The fixture project's bytes as the file export writes them, with the same child filter
    // (ShouldSaveWithModule), without touching disk.
    static QByteArray fixtureBytes()
    {
        CSornDocument document;
        document.CreateDocument(*WriterFixture::project());
        return document.toXml(&CEDItem::ShouldSaveWithModule);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(DocumentFixture::setUp(translator_, picker_));
        QVERIFY(folder_.isValid());
    }
    void cleanupTestCase()
    {
        DocumentFixture::tearDown();
    }
    void init()
    {
        modUndo::ClearUndo();
        TestSupport::resetHome();
        TestSupport::messages().clear();
    }
    void cleanup() { gProject().reset(); }

    void fixtureProjectGivesTheGoldenFile()
    {
        CSornDocument document;
        document.CreateDocument(*WriterFixture::project());
        QVERIFY(document.ExportDocument(path("golden.xml")));
        // A successful export shows no message box.
        QVERIFY(TestSupport::messages().shown().empty());
        const QByteArray written = TestSupport::readFile(path("golden.xml"));
        const QByteArray golden = TestSupport::readFile(TestSupport::dataFile(QStringLiteral("golden_project.xml")));
        // An empty golden file is refused first, so a missing data file cannot pass as an empty
        // export.
        QVERIFY(!golden.isEmpty());
        QCOMPARE(written, golden);
        // The declaration is followed directly by the root and its first elements with no line
        // breaks, since the writer writes raw output.
        QVERIFY(written.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?><Document><Project><ProjectId>"));
    }

    void documentElementsInOrder_data()
    {
        QTest::addColumn<bool>("empty");
        QTest::addColumn<QStringList>("children");
        const QString p = QStringLiteral("Project"), c = QStringLiteral("CustomerInfo"), v = QStringLiteral("View"),
                      a = QStringLiteral("Accessory"), d = QStringLiteral("Doors");
        // A default CSornDocument still writes Project, CustomerInfo and Doors; the fixture adds
        // its two views and two accessories between CustomerInfo and Doors.
        QTest::newRow("an empty document still has its three parts") << true << QStringList{p, c, d};
        QTest::newRow("views and accessories between them") << false << QStringList{p, c, v, v, a, a, d};
    }
    void documentElementsInOrder()
    {
        QFETCH(bool, empty);
        QFETCH(QStringList, children);
        const QByteArray bytes = empty ? CSornDocument().toXml(&CEDItem::ShouldSaveWithModule) : fixtureBytes();
        QCOMPARE(DocumentFixture::childNames(bytes, "/Document"), children);
        // Doors has twelve fixed children plus one Door element per filled slot; the fixture fills
        // two slots, giving 14.
        QCOMPARE(DocumentFixture::childNames(bytes, "/Document/Doors").size(), 12 + (empty ? 0 : 2));
        QCOMPARE(DocumentFixture::childNames(bytes, "/Document/CustomerInfo").size(), 33);
        QCOMPARE(DocumentFixture::childNames(bytes, "/Document/Project").size(), 12);
    }

    void values_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QStringList>("texts");
        // Queries count View elements from 1, so View[1] is the first view. Pos-X shows a fraction
        // written with a point and a whole number written without decimals.
        QTest::newRow("a fraction with a point") << "/Document/View[1]/Item/Pos-X" << QStringList{"12.5"};
        QTest::newRow("a whole number without decimals") << "/Document/View[2]/Item/Pos-X" << QStringList{"600"};
        QTest::newRow("setback") << "/Document/View[1]/Properties/SpacingLeft" << QStringList{"35"};
        QTest::newRow("first rebate") << "//Rabatt1" << QStringList{"10"};
        QTest::newRow("no extra cost") << "//ExtraCost" << QStringList{"0"};
        // A query gives one text per matching element in document order: the first view's module
        // has two written children.
        QTest::newRow("linked child") << "/Document/View[1]/Item/Item/Linked" << QStringList{"-1", "0"};
        QTest::newRow("door slots") << "/Document/Doors/Door/Index" << QStringList{"0", "2"};
        // Filling indices are listed in document order across both doors.
        QTest::newRow("filling slots") << "/Document/Doors/Door/Filling/Index" << QStringList{"0", "1", "2", "1"};
        QTest::newRow("accessory cut length") << "/Document/Accessory/CutoffLength" << QStringList{"0", "1500"};
        QTest::newRow("name with markup characters") << "/Document/Project/Name" << QStringList{"Hall & <Bedroom>"};
        QTest::newRow("quotes and letters beyond ASCII")
            << "//CustName" << QStringList{QStringLiteral("\u00c5sa \"Q\" \u00d6berg")};
        QTest::newRow("line break") << "//Other" << QStringList{"line one\nline two"};
        // A child the catalogue stores with its parent and one it does not hold are written; the
        // bracket is not, nor the feet below it.
        QTest::newRow("stored children") << "/Document/View[1]/Item/Item/Id" << QStringList{"93", "9999"};
        // Nothing below the module's written children is stored, so the query finds no element.
        QTest::newRow("nothing deeper") << "/Document/View[1]/Item/Item/Item" << QStringList{};
    }
    void values()
    {
        QFETCH(QString, query);
        QFETCH(QStringList, texts);
        QCOMPARE(DocumentFixture::texts(fixtureBytes(), query.toUtf8().constData()), texts);
    }

    void markupIsEscapedAndLineEndsAreLf()
    {
        CSornDocument document;
        document.gName = QStringLiteral("a<b&c");
        // CR LF and a lone CR each become one LF.
        document.gOther = QStringLiteral("one\r\ntwo\rthree");
        const QByteArray bytes = document.toXml(&CEDItem::ShouldSaveWithModule);
        QVERIFY(bytes.contains("<Name>a&lt;b&amp;c</Name>"));
        QVERIFY(bytes.contains("<Other>one\ntwo\nthree</Other>"));
        // An empty text is written as an open and close tag pair, not as a self-closing tag.
        QVERIFY(bytes.contains("<Company></Company>"));
    }

    // The writer escapes texts itself; the XML library's DOM writer is the reference for every
    // character, so files keep their bytes whichever wrote them.
    void textsAreEscapedAsTheXmlLibraryWritesThem_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("readBack");
        // Every code unit from 1 to 127 except CR, which the writer turns into LF; 0 has its own
        // rows.
        QString ascii;
        for (char16_t unit = 1; unit < 0x80; ++unit)
            if (unit != u'\r')
                ascii += QChar(unit);
        QTest::newRow("every ASCII character but CR") << ascii << ascii;
        QTest::newRow("markup, entities and quotes")
            << QStringLiteral("a<b>&amp;c\"d'e]]>") << QStringLiteral("a<b>&amp;c\"d'e]]>");
        QTest::newRow("beyond ASCII")
            << QStringLiteral("\u00c5sa \u2603 \U0001F600 & <\u00f6>") << QStringLiteral("\u00c5sa \u2603 \U0001F600 & <\u00f6>");
        QTest::newRow("line ends become LF")
            << QStringLiteral("a\r\nb\rc\n\r\r\nd\r") << QStringLiteral("a\nb\nc\n\n\nd\n");
        QTest::newRow("a NUL ends the text") << QStringLiteral("before") + QChar(0) + QStringLiteral("<after>")
                                             << QStringLiteral("before");
        QTest::newRow("only a NUL") << QString(QChar(0)) << QString();
        QTest::newRow("empty") << QString() << QString();
    }
    void textsAreEscapedAsTheXmlLibraryWritesThem()
    {
        QFETCH(QString, text);
        QFETCH(QString, readBack);
        CSornDocument document;
        document.gCompany = text;
        const QByteArray bytes = document.toXml(&CEDItem::ShouldSaveWithModule);

        pugi::xml_document reference;
        pugi::xml_node company = reference.append_child("Company");
        QString lf = text;
        // Uses the writer's line-end rule, CR LF first and then any CR left, so a CR LF gives a
        // single LF: "c\n\r\r\nd" becomes "c\n\n\nd".
        lf.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
        const QByteArray utf8 = lf.toUtf8();
        // An empty text gets no text node, so the reference is an empty element.
        if (!utf8.isEmpty())
            company.append_child(pugi::node_pcdata).set_value(utf8.constData(), size_t(utf8.size()));
        std::ostringstream expected;
        // Raw output with no declaration and with open and close tags for an empty element, so the
        // reference is just the Company element and can be searched for in the writer's bytes.
        reference.save(expected, "", pugi::format_raw | pugi::format_no_declaration | pugi::format_no_empty_element_tags);
        QVERIFY2(bytes.contains(QByteArray::fromStdString(expected.str())), bytes.constData());

        CSornDocument read;
        // Reading back checks what the reader recovers; for a NUL, that is the text before it.
        read.readXml(bytes);
        QCOMPARE(read.gCompany, readBack);
    }

    void missingFolderShowsTheErrorBoxAndWritesNothing()
    {
        // Queues the OK answer for the one error box that ExportDocument shows.
        TestSupport::messages().answer(Msg::Ok);
        CSornDocument document;
        const QString target = path("no such folder/project.xml");
        // ExportDocument shows the box and then reports the failure by returning false.
        QVERIFY(!document.ExportDocument(target));
        QCOMPARE(int(TestSupport::messages().shown().size()), 1);
        const Msg::Box &box = TestSupport::messages().shown().front().box;
        QCOMPARE(box.title, QStringLiteral("Error"));
        QVERIFY2(box.text.startsWith(QStringLiteral("Module: \r\nCSornDocument:ExportDocument at line 9\r\n\r\nError: ")),
                 qPrintable(box.text));
        QVERIFY(box.text.endsWith(QStringLiteral("\r\n\r\nInfo: ")));
        QVERIFY(!QFile::exists(target));
        // The error is shown but not logged: no error.xml appears in the program folder.
        QVERIFY(!QFile::exists(TestSupport::programFolder() + QStringLiteral("/error.xml"))); // nothing logged
    }

    void failureWhileWritingKeepsTheOldFile()
    {
        QVERIFY(QDir(folder_.path()).mkpath(QStringLiteral("keep")));
        const QString target = path("keep/kept.xml");
        TestSupport::writeFile(target, "old contents");
        TestSupport::messages().answer(Msg::Ok);
        CSornDocument document;
        document.CreateDocument(*WriterFixture::project());
        // The callback runs for each item and raises on the first one, so the export fails while
        // the views are written.
        const bool saved = document.ExportDocument(target, [](const CEDItem &) -> bool {
            raiseError(ErrNo::OutOfMemory);
        });
        QVERIFY(!saved);
        QCOMPARE(TestSupport::readFile(target), QByteArray("old contents"));
        const Msg::Box &box = TestSupport::messages().shown().at(0).box;
        QVERIFY2(box.text.contains(QStringLiteral("ExportDocument at line 6\r\n")), qPrintable(box.text)); // the views
        // Only kept.xml remains, hidden files included, so the failed save left no temporary or
        // partial file beside it.
        QCOMPARE(QDir(path("keep")).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("kept.xml")});
    }
};

SORN_TEST_MAIN(ProjectXmlWriterTest)
#include "tst_projectxmlwriter.moc"
