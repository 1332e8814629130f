/*
 * Tests for the reader that turns project XML into a CSornDocument, through ImportDocument for
 * files on disk and readXml for bytes built in memory. Helpers in the anonymous namespace build
 * small documents, print item trees as text, and turn a thrown SornError into its number and
 * description. The slots check what is read and where, which inputs are refused with which error
 * number and text, what checkBounds, BuildProject and checkOpenable reject after a successful
 * read, and where the file size limit falls. init resets CatalogueLists before each test so no
 * catalogue state carries from one test to the next.
 */
#include "DocumentBounds.h"
#include "DocumentFixture.h"

#include <QtTest/QtTest>

namespace {

// A document of the given elements inside `Document`.
QByteArray xml(const QString &inside)
{
    // The declaration names UTF-8 and toUtf8 encodes the text that way, so every document built
    // here is valid UTF-8; the encoding refusals further down use raw byte arrays instead.
    return (QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><Document>") + inside
            + QStringLiteral("</Document>"))
        .toUtf8();
}

// Properties comes first because an Item before Properties is refused, and Width 3000 gives a wall
// that checkBounds accepts and that checkOpenable does not reject for being 0 mm wide.
QString view(const QString &items)
{
    return QStringLiteral("<View><Properties><Width>3000</Width></Properties>%1</View>").arg(items);
}

// An item tree as "id(child,child)".
QString tree(const CEDItem &item)
{
    // Recurses depth first, giving each id and then its children's trees in brackets; an item 102
    // whose children are 172 (holding 93) and 9 prints as "102(172(93),9)".
    QString text = QString::number(item.gId);
    if (item.gChilds.empty())
        return text;
    QStringList children;
    for (const CEDItem &child : item.gChilds)
        children << tree(child);
    return text + u'(' + children.join(u',') + u')';
}

// Joins top-level items with a space, so "102(172(93),9) 110" means two items at the top of the
// view.
QString trees(const std::vector<CEDItem> &items)
{
    QStringList found;
    for (const CEDItem &item : items)
        found << tree(item);
    return found.join(u' ');
}

// `depth` nested elements named `name` around `inner`.
QString nested(const QString &name, int depth, const QString &inner)
{
    // Opening tags come first, then the inner text, then the same number of closing tags;
    // nested("Item", 2, x) gives "<Item><Item>x</Item></Item>".
    return QString(QStringLiteral("<%1>").arg(name)).repeated(depth) + inner
           + QString(QStringLiteral("</%1>").arg(name)).repeated(depth);
}

// Returns 0 when the call ends normally and then leaves message as it was, so callers start with
// an empty string that contains the empty expected text. Only SornError is caught; any other
// exception fails the test.
int errorNumber(const std::function<void()> &call, QString &message)
{
    try {
        call();
    } catch (const SornError &error) {
        message = error.description();
        return error.number();
    }
    return 0;
}

} // namespace

// Reading project XML files: what is read where, what is passed over, and what is refused.
class ProjectXmlReaderTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt calls init before every test function and again before each data row, so each row starts
    // with fresh catalogue lists.
    void init() { CatalogueLists::reset(); }

    // The file holds only project and customer values, so views, accessories and doors stay empty
    // and every door counter keeps its default.
    void fileWithOnlyProjectAndCustomer()
    {
        CSornDocument document;
        document.ImportDocument(TestSupport::dataFile(QStringLiteral("reader_bare.xml")));
        QCOMPARE(document.gName, QStringLiteral("bare"));
        QCOMPARE(document.gOrderNo, QStringLiteral("17"));
        QVERIFY(document.views().empty());
        QVERIFY(document.gAccessories.empty());
        const CEDDoorContainer &doors = document.gDoors;
        QVERIFY(doors.gDoors.empty());
        // One QCOMPARE per counter, so a failure shows the value that was read.
        for (const int32_t value : {doors.gNumDoors, doors.gNumFillings, doors.gStyle, doors.gType, doors.gProfile,
                                    doors.gFoldingDoorMaterial, doors.gLightQty})
            QCOMPARE(value, 0);
    }

    // Passed over: other roots, unknown elements, lower-case names, attributes, comments; the
    // last of a repeated value wins; texts are untrimmed and CDATA counts; numbers take a comma.
    void lenientAboutNames()
    {
        CSornDocument document;
        document.ImportDocument(TestSupport::dataFile(QStringLiteral("reader_lenient.xml")));
        QCOMPARE(document.gProjectId, 4);
        QCOMPARE(document.gName, QStringLiteral("Hall & <Bedroom>"));
        QCOMPARE(document.gNumViews, 1);
        QCOMPARE(document.gCompany, QStringLiteral("  "));
        QCOMPARE(document.gCustAddress, QStringLiteral("Road 1"));
        QCOMPARE(document.gExtraCost, QStringLiteral("12,5")); // a text: converted when transferred
        QCOMPARE(document.gDeliveryAddrIsCustomer, 1);
        QCOMPARE(int(document.views().size()), 1);
        const CEDView &first = document.views()[0];
        QCOMPARE(first.gWidth, 2412);  // half to even
        QCOMPARE(first.gDepth, 2414);
        QCOMPARE(first.gSpacingLeft, 12.5f);
        QCOMPARE(first.gSpacingRight, 7.0f);
        const CEDItem &shelf = first.gItems.at(0);
        QCOMPARE(shelf.gV[1], 12.5f);
        QCOMPARE(shelf.gLinked, 1);
        QCOMPARE(shelf.gName, QStringLiteral("Shelf"));
        QCOMPARE(document.gAccessories.at(0).gAmount, 0); // no Amount element
        QCOMPARE(document.gAccessories.at(0).gCutoffLength, 1500.0f);
        // The second Doors sets the values again and adds its doors to the first one's.
        QCOMPARE(document.gDoors.gNumDoors, 3);
        // A style of 3253 can only have come from the second Doors element, since the second one
        // sets the values again.
        QCOMPARE(document.gDoors.gStyle, 3253);
        QCOMPARE(int(document.gDoors.gDoors.size()), 2);
        // The second door comes from the second Doors element and keeps its own Index and
        // fillings.
        QCOMPARE(document.gDoors.gDoors[1].gIndex, 2);
        QCOMPARE(document.gDoors.gDoors[1].gFillings.at(0).gId, 3313);
    }

    // The first Properties starts view 1 with width 3000 and one item. The second starts view 2,
    // where item 102 holds 172, which holds 93, then holds 9, and 110 stands beside 102 at the
    // top.
    void eachPropertiesStartsAViewAndItemsNest()
    {
        CSornDocument document;
        document.ImportDocument(TestSupport::dataFile(QStringLiteral("reader_views.xml")));
        QCOMPARE(int(document.views().size()), 2);
        QCOMPARE(document.views()[0].gWidth, 3000);
        QCOMPARE(trees(document.views()[0].gItems), QStringLiteral("101"));
        QCOMPARE(document.views()[1].gWidth, 2000);
        QCOMPARE(trees(document.views()[1].gItems), QStringLiteral("102(172(93),9) 110"));
    }

    // A text is all character data of its element in document order, however the parser holds it.
    void textIsAllCharacterData_data()
    {
        QTest::addColumn<QString>("inside");
        QTest::addColumn<QString>("text");
        // Entities are decoded; the row's name stands for the case and is not part of the text.
        QTest::newRow("text only") << "a &lt;b&gt;" << "a <b>";
        QTest::newRow("no text") << "" << "";
        QTest::newRow("blanks only") << " \t " << " \t ";
        QTest::newRow("text, then CDATA") << "a<![CDATA[<b>]]>" << "a<b>";
        QTest::newRow("CDATA, then text") << "<![CDATA[&]]>a" << "&a";
        QTest::newRow("around a nested element") << "a<x>b</x>c" << "abc";
        QTest::newRow("nested elements only") << "<x>b<y>c</y></x><z/>d" << "bcd";
        QTest::newRow("deeper, with an empty element between") << "a<x>b<y>c</y>d<z/></x>e" << "abcde";
        QTest::newRow("a comment is no text") << "a<!-- c -->b" << "ab";
    }
    void textIsAllCharacterData()
    {
        QFETCH(QString, inside);
        QFETCH(QString, text);
        CSornDocument document;
        // Name sits under Project, which sits under Document, so gName holds whatever the reader
        // gathers from that element.
        document.readXml(xml(QStringLiteral("<Project><Name>%1</Name></Project>").arg(inside)));
        QCOMPARE(document.gName, text);
    }

    void numbers_data()
    {
        QTest::addColumn<QString>("element");
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("value");
        // Integers round half to even; decimals take a point or a comma; blanks and a sign.
        QTest::newRow("2412.5") << "Width" << "2412.5" << 2412.0;
        // 2413.5 goes up to the even 2414 while 2412.5 goes down to 2412, and -2.5 goes to -2,
        // which shows rounding to even rather than away from zero.
        QTest::newRow("2413.5") << "Width" << "2413.5" << 2414.0;
        QTest::newRow("-2.5") << "Width" << "-2.5" << -2.0;
        QTest::newRow("2412,5") << "Width" << "2412,5" << 2412.0;
        QTest::newRow("exponent") << "Width" << "2.4e3" << 2400.0;
        QTest::newRow("largest Long") << "Width" << "2147483647" << 2147483647.0;
        QTest::newRow("smallest Long") << "Width" << "-2147483648" << -2147483648.0;
        // Leading zeros do not count toward any length limit; only the value must fit a Long.
        QTest::newRow("more than ten digits") << "Width" << "000000000012" << 12.0;
        QTest::newRow("negative zero") << "Width" << "-0" << 0.0;
        QTest::newRow("blanks around") << "Width" << " \n 7\t" << 7.0;
        QTest::newRow("decimal comma") << "SpacingLeft" << "12,5" << 12.5;
        QTest::newRow("decimal point") << "SpacingLeft" << "12.5" << 12.5;
        QTest::newRow("no digits before the point") << "SpacingLeft" << "-.5" << -0.5;
        // The expected value is narrowed to float and then widened again, so it matches what a
        // Single field holds, not the exact decimal.
        QTest::newRow("seven digits") << "SpacingLeft" << "0.1234567" << double(0.1234567f);
        QTest::newRow("seven digits, negative") << "SpacingLeft" << "-999999.9" << double(-999999.9f);
        QTest::newRow("eight digits") << "SpacingLeft" << "1.2345678" << double(1.2345678f);
        // 16777217 is 2^24 + 1, which a float cannot hold, so it is stored as the nearest float,
        // 16777216, and not refused.
        QTest::newRow("more digits than a Single holds") << "SpacingLeft" << "16777217" << 16777216.0;
        QTest::newRow("a point at the end") << "SpacingLeft" << "5." << 5.0;
        // 3e38 is below the largest float and is read. The 1e40 row in refused_data goes over it
        // and gets error 6.
        QTest::newRow("large Single") << "SpacingLeft" << "3e38" << double(3e38f);
        // A value below the smallest float is read as 0 rather than refused.
        QTest::newRow("too small for a Single") << "SpacingLeft" << "1e-50" << 0.0;
    }
    void numbers()
    {
        QFETCH(QString, element);
        QFETCH(QString, text);
        QFETCH(double, value);
        CSornDocument document;
        document.readXml(xml(QStringLiteral("<View><Properties><%1>%2</%1></Properties></View>").arg(element, text)));
        const CEDView &read = document.views().at(0);
        // Width is kept in an integer field and SpacingLeft in a single, so both are widened to
        // double to share one value column.
        QCOMPARE(element == QStringLiteral("Width") ? double(read.gWidth) : double(read.gSpacingLeft), value);
    }

    void refused_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("message"); // a part of the error's text
        // Error 1000 marks a structure or encoding refusal, 13 a text that is not a number, and 6
        // a number that does not fit its field. Each message names the element and quotes its
        // text.
        QTest::newRow("empty") << QByteArray() << 1000 << "No document element found at offset 0";
        QTest::newRow("not well-formed") << QByteArray("<Document><Project></Document>") << 1000
                                         << "Start-end tags mismatch at offset 21";
        // With no Document element anywhere, nothing is read and the file is refused.
        QTest::newRow("no Document") << QByteArray("<Documents><Project/></Documents>") << 1000 << "no Document";
        QTest::newRow("Item before Properties") << xml("<View><Item><Id>1</Id></Item><Properties/></View>") << 1000
                                                << "before the Properties";
        // An integer field refuses letters with error 13 rather than reading them as 0.
        QTest::newRow("text as an integer") << xml(view("<Item><Id>abc</Id></Item>")) << 13 << "Id: \"abc\"";
        QTest::newRow("empty Amount") << xml("<Accessory><Amount></Amount></Accessory>") << 13 << "Amount: \"\"";
        QTest::newRow("grouping") << xml(view("<Item><Id>1 000</Id></Item>")) << 13 << "Id: \"1 000\"";
        QTest::newRow("hexadecimal") << xml(view("<Item><Id>0x10</Id></Item>")) << 13 << "0x10";
        QTest::newRow("two separators") << xml(view("<Item><Pos-X>1.2,5</Pos-X></Item>")) << 13 << "Pos-X";
        QTest::newRow("nan") << xml(view("<Item><Pos-X>nan</Pos-X></Item>")) << 13 << "Pos-X: \"nan\"";
        QTest::newRow("inf") << xml(view("<Item><Size-Y>inf</Size-Y></Item>")) << 13 << "Size-Y: \"inf\"";
        // 1e40 is a valid number but goes over the largest Single, so it gives error 6 and not 13.
        QTest::newRow("1e40 as a decimal") << xml(view("<Item><Pos-X>1e40</Pos-X></Item>")) << 6 << "Pos-X: \"1e40\"";
        // 99999999999 is more than a 32-bit Long holds; the largest Long, 2147483647, is read in
        // numbers_data.
        QTest::newRow("99999999999 as an integer") << xml(view("<Item><UniqueId>99999999999</UniqueId></Item>")) << 6
                                                   << "UniqueId: \"99999999999\"";
        QTest::newRow("one past the largest Long") << xml("<Doors><Style>2147483648</Style></Doors>") << 6 << "Style";
        QTest::newRow("items 33 deep") << xml(view(nested(QStringLiteral("Item"), 33, QString()))) << 1000
                                       << "Item is nested 33 levels";
        // Sixty-four Note levels inside the Document root make 65 element levels, and the message
        // counts the root as a level.
        QTest::newRow("elements 65 deep") << xml(nested(QStringLiteral("Note"), 64, QString())) << 1000
                                          << "Note is nested 65 levels";
        // The writer writes UTF-8 only, whatever a file declares.
        QTest::newRow("a Latin-1 letter") << QByteArray("<Document><Project><Name>Bj\xF6rk</Name></Project></Document>")
                                          << 1000 << "not UTF-8";
        QTest::newRow("declared Latin-1") << QByteArray("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><Document>"
                                                        "<Project><Name>Bj\xF6rk</Name></Project></Document>")
                                          << 1000 << "not UTF-8";
        // The length is given because the bytes hold zeros; without it the QByteArray would end at
        // the first zero byte.
        QTest::newRow("UTF-16 with its mark") << QByteArray("\xFF\xFE<\0D\0/\0>\0", 10) << 1000 << "not UTF-8";
        // "a<" occurs once, in "a</Name>", so the replace puts one byte between the name's text
        // and its closing tag.
        QTest::newRow("a lone continuation byte") << xml("<Project><Name>a</Name></Project>").replace("a<", "a\x80<")
                                                  << 1000 << "not UTF-8";
    }
    void refused()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, number);
        QFETCH(QString, message);
        CSornDocument document;
        QString text;
        // The lambda takes document and bytes by reference, so readXml runs inside errorNumber's
        // try block.
        QCOMPARE(errorNumber([&] { document.readXml(bytes); }, text), number);
        QVERIFY2(text.contains(message), qPrintable(text));
    }

    // The deepest nesting that is still read, one level short of each refusal above.
    void deepestNestingIsRead()
    {
        CSornDocument items;
        // MaxItemTreeDepth nested Items are built with Id 5 in the innermost one. The loop steps
        // down MaxItemTreeDepth - 1 times from the top item to reach it.
        items.readXml(xml(view(nested(QStringLiteral("Item"), MaxItemTreeDepth, QStringLiteral("<Id>5</Id>")))));
        const CEDItem *item = &items.views().at(0).gItems.at(0);
        for (int level = 1; level < MaxItemTreeDepth; ++level)
            item = &item->gChilds.at(0);
        QCOMPARE(item->gId, 5);

        CSornDocument elements;
        // Together with the Document root this makes MaxElementDepth element levels; the row
        // passes when readXml does not throw.
        elements.readXml(xml(nested(QStringLiteral("Note"), DocumentBounds::MaxElementDepth - 1, QString())));
    }

    void bounds_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        // With 0, checkBounds returns normally, text stays empty and the empty message matches.
        QTest::addColumn<int>("number"); // 0: built
        QTest::addColumn<QString>("message");
        // Door and filling indexes, counts and the number of views are refused as structure errors
        // (1000), not as field overflows (6).
        QTest::newRow("door index 100") << xml("<Doors><Door><Index>100</Index></Door></Doors>") << 1000 << "Door Index 100";
        QTest::newRow("door index -1") << xml("<Doors><Door><Index>-1</Index></Door></Doors>") << 1000 << "Door Index -1";
        QTest::newRow("filling index 100") << xml("<Doors><Door><Filling><Index>100</Index></Filling></Door></Doors>")
                                           << 1000 << "Filling Index 100";
        QTest::newRow("1000 doors") << xml("<Doors><NumDoors>1000</NumDoors></Doors>") << 1000 << "NumDoors 1000";
        QTest::newRow("100 fillings") << xml("<Doors><NumFillings>100</NumFillings></Doors>") << 1000 << "NumFillings 100";
        QTest::newRow("a million lights") << xml("<Doors><LightQty>1000000</LightQty></Doors>") << 1000 << "LightQty 1000000";
        QTest::newRow("1000 position stops") << xml("<Doors><PositionStopQty>1000</PositionStopQty></Doors>")
                                             << 1000 << "PositionStopQty 1000";
        QTest::newRow("four NumViews") << xml("<Project><NumViews>4</NumViews></Project>") << 1000 << "NumViews 4";
        // Four View elements are refused by count, even with no NumViews element given.
        QTest::newRow("a fourth view") << xml(view(QString()).repeated(4)) << 1000 << "View count 4";
        // Every size and position must fit the field the model keeps it in (error 6, the element's
        // place and its value).
        const auto item = [](const QString &inside) { return xml(view(QStringLiteral("<Item>%1</Item>").arg(inside))); };
        QTest::newRow("height 32767") << item("<Size-Y>32767</Size-Y>") << 0 << "";
        // 32767.4 rounds to 32767, which fits the field, so the row is accepted.
        QTest::newRow("height 32767.4 rounds into the field") << item("<Size-Y>32767.4</Size-Y>") << 0 << "";
        // 32767.5 rounds to the even 32768, one past the field, so it is refused with the
        // rounded-from value quoted.
        QTest::newRow("height 32767.5 rounds out") << item("<Size-Y>32767.5</Size-Y>")
                                                   << 6 << "View 1 Item 1 Size-Y: 32767.5 is not a size from 0 to 32767 mm";
        QTest::newRow("height 3e38") << item("<Size-Y>3e38</Size-Y>") << 6 << "View 1 Item 1 Size-Y: 3e+38";
        // -0.4 rounds to 0, which is a valid size; -1 on the next row is not.
        QTest::newRow("width -0.4 rounds to 0") << item("<Size-X>-0.4</Size-X>") << 0 << "";
        QTest::newRow("width -1") << item("<Size-X>-1</Size-X>") << 6 << "View 1 Item 1 Size-X: -1";
        // The outer Item wraps a first empty Item and a second Item that holds the offending one,
        // so the path reads first top-level item, its second child, that child's first child.
        QTest::newRow("depth of a nested item") << item("<Item></Item><Item><Item><Size-Z>-2</Size-Z></Item></Item>")
                                                << 6 << "View 1 Item 1.2.1 Size-Z: -2";
        // A position within the reach of the model's lengths either side of the wall.
        QTest::newRow("position -32767") << item("<Pos-X>-32767</Pos-X>") << 0 << "";
        QTest::newRow("position 32767") << item("<Pos-Z>32767</Pos-Z>") << 0 << "";
        // Rounded half to even as a size is: what rounds into the bounds fits.
        QTest::newRow("position 32767.4 rounds into the field") << item("<Pos-Y>32767.4</Pos-Y>") << 0 << "";
        // -32767.4 rounds to -32767, which is the lower bound itself.
        QTest::newRow("position -32767.4 rounds into the field") << item("<Pos-X>-32767.4</Pos-X>") << 0 << "";
        QTest::newRow("position 32767.5") << item("<Pos-Y>32767.5</Pos-Y>")
                                          << 6 << "View 1 Item 1 Pos-Y: 32767.5 is not a position from -32767 to 32767 mm";
        // -32767.5 rounds to the even -32768, just below -32767, so it is refused.
        QTest::newRow("position -32767.5 rounds out") << item("<Pos-Z>-32767.5</Pos-Z>")
                                                      << 6 << "View 1 Item 1 Pos-Z: -32767.5 is not a position";
        QTest::newRow("position 3e9") << item("<Pos-X>3e9</Pos-X>") << 6 << "View 1 Item 1 Pos-X: 3e+09";
        QTest::newRow("position -3e38") << item("<Pos-X>-3e38</Pos-X>") << 6 << "View 1 Item 1 Pos-X: -3e+38";
        QTest::newRow("position of a nested item") << item("<Item><Pos-Z>-40000</Pos-Z></Item>") << 6
                                                   << "View 1 Item 1.1 Pos-Z: -40000";
        // The place in the message counts views from 1, so the second View's width is reported
        // under View 2.
        QTest::newRow("second view's width 40000")
            << xml(view(QString()) + QStringLiteral("<View><Properties><Width>40000</Width></Properties></View>"))
            << 6 << "View 2 Width: 40000";
        QTest::newRow("wall depth -1") << xml("<View><Properties><Width>3000</Width><Depth>-1</Depth></Properties></View>")
                                       << 6 << "View 1 Depth: -1";
        QTest::newRow("setback 3e9") << xml("<View><Properties><SpacingLeft>3e9</SpacingLeft></Properties></View>")
                                     << 6 << "View 1 SpacingLeft";
        // Project-level values carry no view or item place in the message, only the element name.
        QTest::newRow("height -1") << xml("<Project><Height>-1</Height></Project>") << 6 << "Height: -1";
        QTest::newRow("ceiling 32768") << xml("<Project><CeilingHeight>32768</CeilingHeight></Project>")
                                       << 6 << "CeilingHeight: 32768";
        QTest::newRow("total width -10") << xml("<Project><TotalWidth>-10</TotalWidth></Project>") << 6
                                         << "TotalWidth: -10";
    }
    // Refused before anything is built: the open project stays as it was.
    void bounds()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, number);
        QFETCH(QString, message);
        CSornDocument document;
        // Every row here passes readXml, so each refusal comes from checkBounds or BuildProject
        // and not from the reader.
        document.readXml(bytes);
        QString text;
        QCOMPARE(errorNumber([&] { document.checkBounds(); }, text), number);
        QVERIFY2(text.contains(message), qPrintable(text));
        // Rows within the bounds end here; only refused rows go on to check BuildProject.
        if (number == 0)
            return;
        // A fresh project is installed as the open one so that the test can see whether
        // BuildProject replaces or changes it.
        auto open = std::make_shared<SornProject>();
        gProject() = open;
        // BuildProject must fail with the same number as checkBounds, leave the same shared object
        // in gProject() and add no views to it.
        QCOMPARE(errorNumber([&] { document.BuildProject(nullptr); }, text), number);
        QCOMPARE(gProject(), open);
        QVERIFY(open->gViews.empty());
        // The shared project is cleared so that later tests do not find this one open.
        gProject().reset();
    }

    // The largest values inside the bounds are built.
    void boundsThemselvesAreBuilt()
    {
        CSornDocument document;
        // Each value is the largest one accepted: three views matching NumViews 3, 99 doors and
        // fillings, 999 lights and stops, and a door and filling both at index 99.
        document.readXml(xml(QStringLiteral("<Project><NumViews>3</NumViews></Project>")
                             + view(QString()).repeated(3)
                             + QStringLiteral("<Doors><NumDoors>99</NumDoors><NumFillings>99</NumFillings>"
                                              "<LightQty>999</LightQty><PositionStopQty>999</PositionStopQty>"
                                              "<Door><Index>99</Index><Filling><Index>99</Index><Id>1</Id></Filling>"
                                              "</Door></Doors>")));
        const auto project = document.BuildProject(nullptr);
        QCOMPARE(int(project->gViews.size()), 3);
        // items(99) looks the door and filling up by index 99, and the filling's Id 1 shows the
        // deepest value was carried into the project.
        QCOMPARE(project->gDoors()->gDoors.items(99)->gFillings.items(99)->gId, 1);
        QCOMPARE(project->gDoors()->gLightQty, 999);
    }

    // What Open refuses beyond the bounds: a project no window can show.
    void openable_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("message"); // empty: opened
        // A height of 2400 and NumViews 1 make a project that opens once it has one wall view.
        const QString project = QStringLiteral("<Project><Height>2400</Height><NumViews>1</NumViews></Project>");
        QTest::newRow("one wall") << xml(project + view(QString())) << "";
        QTest::newRow("no views") << xml(project) << "no wall view";
        // The tabs show NumViews walls: a count other than the walls the file holds is refused.
        const auto walls = [](int count, int views) {
            return xml(QStringLiteral("<Project><Height>2400</Height><NumViews>%1</NumViews></Project>").arg(count)
                       + view(QString()).repeated(views));
        };
        QTest::newRow("NumViews 3, one wall") << walls(3, 1) << "NumViews 3 differs from the number of wall views in the project, 1";
        QTest::newRow("NumViews 0, one wall") << walls(0, 1) << "NumViews 0 differs";
        QTest::newRow("NumViews 1, two walls") << walls(1, 2) << "NumViews 1 differs";
        QTest::newRow("NumViews 2, two walls") << walls(2, 2) << "";
        QTest::newRow("NumViews 3, three walls") << walls(3, 3) << "";
        QTest::newRow("wall width 0") << xml(project + QStringLiteral("<View><Properties><Width>0</Width></Properties></View>"))
                                      << "View 1 Width: the wall is 0 mm wide";
        QTest::newRow("second wall width 0")
            << xml(project + view(QString()) + QStringLiteral("<View><Properties><Width>0</Width></Properties></View>"))
            << "View 2 Width";
        // With no Project element the height stays 0, and that is refused even though the single
        // wall is valid.
        QTest::newRow("height 0") << xml(view(QString())) << "Height: the walls are 0 mm high";
        QTest::newRow("height 1") << xml(QStringLiteral("<Project><Height>1</Height><NumViews>1</NumViews></Project>") + view(QString()))
                                  << "";
    }
    void openable()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, message);
        CSornDocument document;
        document.readXml(bytes);
        QString text;
        // checkOpenable's refusals all carry number 1000; an empty expected message means it must
        // return without throwing.
        QCOMPARE(errorNumber([&] { document.checkOpenable(); }, text), message.isEmpty() ? 0 : 1000);
        QVERIFY2(text.contains(message), qPrintable(text));
    }

    void files_data()
    {
        QTest::addColumn<qint64>("size"); // -1: no file
        QTest::addColumn<int>("number");
        // A missing file gives error 53, not a reader error.
        QTest::newRow("missing") << qint64(-1) << 53;
        QTest::newRow("empty") << qint64(0) << 1000;
        // The limit is inclusive: a file of exactly MaxFileBytes is read and one byte more is
        // refused.
        QTest::newRow("exactly 32 MiB") << qint64(DocumentBounds::MaxFileBytes) << 0;
        QTest::newRow("one byte more") << qint64(DocumentBounds::MaxFileBytes + 1) << 1000;
    }
    void files()
    {
        QFETCH(qint64, size);
        QFETCH(int, number);
        const QString path = TestSupport::programFolder() + QStringLiteral("/file.xml");
        // Removes any file left by an earlier row so that the missing row really has no file.
        QFile::remove(path);
        if (size >= 0) {
            QByteArray bytes;
            if (size > 0) {
                // A valid document padded with a comment to the size.
                const QByteArray head = xml(QStringLiteral("<Project><Name>big</Name></Project>")) + "<!--";
                // The filler fills the gap between the head and the closing "-->" (3 bytes), so
                // the total is exactly size; with a 100-byte head and a size of 1000, the filler
                // is 897 bytes.
                bytes = head + QByteArray(size - head.size() - 3, 'x') + "-->";
            }
            // Checks the padding arithmetic before the file is written, so a wrong size fails here
            // and not in the reader.
            QCOMPARE(bytes.size(), size);
            TestSupport::writeFile(path, bytes);
        }
        CSornDocument document;
        QString text;
        QCOMPARE(errorNumber([&] { document.ImportDocument(path); }, text), number);
        if (number == 0)
            QCOMPARE(document.gName, QStringLiteral("big"));
        // Only the oversized row checks the message text; the other rows are told apart by number
        // alone.
        if (size > DocumentBounds::MaxFileBytes)
            QVERIFY2(text.contains(QStringLiteral("larger than 32 MiB")), qPrintable(text));
    }
};

SORN_TEST_MAIN(ProjectXmlReaderTest)
#include "tst_projectxmlreader.moc"
