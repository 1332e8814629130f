#include "CatalogueLoader.h"
#include "DoorCatalogue.h"
#include "DemoProgram.h"
#include "PagePicture.h"
#include "PrintFixture.h"
#include "PrintOutput.h"
#include "PrinterSurface.h"
#include "ProgramFolder.h"
#include "TestSupport.h"
#include "TextTranslator.h"
#include "cItem.h"

#include <QRegularExpression>
#include <QtTest/QtTest>

using namespace PrintFixture;

namespace {

// One word of `pdftotext -bbox`, in points from the page's top left.
struct Word
{
    QString text;
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
};

// The words of each page.
QList<QList<Word>> wordsOf(const QString &pdf)
{
    const QString html = toolOutput(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    static const QRegularExpression word(QStringLiteral(
        "<word xMin=\"([-\\d.]+)\" yMin=\"([-\\d.]+)\" xMax=\"([-\\d.]+)\" yMax=\"([-\\d.]+)\">([^<]*)</word>"));
    QList<QList<Word>> pages;
    for (const QString &page : html.split(QStringLiteral("<page")).mid(1)) {
        QList<Word> words;
        for (auto m = word.globalMatch(page); m.hasNext();) {
            const auto found = m.next();
            words << Word{found.captured(5), found.captured(1).toDouble(), found.captured(2).toDouble(),
                          found.captured(3).toDouble(), found.captured(4).toDouble()};
        }
        pages << words;
    }
    return pages;
}

// The text of each page by `pdftotext -raw` (content-stream order).
QStringList rawPages(const QString &pdf)
{
    QStringList pages = toolOutput(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), pdf, QStringLiteral("-")}).split(u'\f');
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

// The pixel sizes of the pictures on each page (from 1), by `pdfimages -list`.
QMap<int, QList<QSize>> imagesOf(const QString &pdf)
{
    QMap<int, QList<QSize>> pages;
    const QStringList rows = toolOutput(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf}).split(u'\n');
    for (const QString &row : rows.mid(2)) {
        const QStringList cells = row.simplified().split(u' ');
        if (cells.size() > 4 && cells[2] == QStringLiteral("image"))
            pages[cells[0].toInt()] << QSize(cells[3].toInt(), cells[4].toInt());
    }
    return pages;
}

// The first word with the text (or the one after `skip` others); an empty word when there is none.
Word find(const QList<Word> &words, const QString &text, int skip = 0)
{
    for (const Word &w : words)
        if (w.text == text && skip-- == 0)
            return w;
    return Word();
}

// "a overlaps b" for every two words of the page whose boxes overlap by more than half a point
// both ways.
QStringList overlaps(const QList<Word> &words)
{
    QStringList found;
    for (int a = 0; a < words.size(); ++a)
        for (int b = a + 1; b < words.size(); ++b) {
            const Word &p = words[a], &q = words[b];
            if (std::min(p.xMax, q.xMax) - std::max(p.xMin, q.xMin) > 0.5
                && std::min(p.yMax, q.yMax) - std::max(p.yMin, q.yMin) > 0.5)
                found << p.text + QStringLiteral(" overlaps ") + q.text;
        }
    return found;
}

// A customer's text of at least `length` characters in words that are each printed once and tell
// themselves apart: the prefix, the word's number and 0 to 6 letters; with line breaks, a CR LF
// after every ninth word and an empty line after the 20th.
QString customerText(const QString &prefix, int length, bool lineBreaks)
{
    QString text;
    for (int i = 1; text.size() < length; ++i) {
        text += prefix + QString::number(i) + QString(i % 7, u'k');
        text += lineBreaks && i % 9 == 0 ? QStringLiteral("\r\n") : QStringLiteral(" ");
        if (lineBreaks && i == 20)
            text += QStringLiteral("\r\n");
    }
    return text.trimmed();
}

} // namespace

// Offers printed to PDF (A4 portrait, quarter-inch margins) and read back: page counts, texts and
// coarse positions; and the demo offer written to the build folder for a person to look at.
class PrintPdfTest : public QObject
{
    Q_OBJECT

private:
    PdfOffer pdf_;
    std::shared_ptr<SornProject> project_;
    FakeResellerLogo reseller_;
    static constexpr double Margin = 360; // twips

    QString pdfFile() const { return pdf_.file(); }


    // Twips of the printable area as points of the page.
    static double points(double twips) { return (Margin + twips) / 20.0; }

private slots:
    void initTestCase() { QVERIFY(openCatalogue()); }
    void cleanupTestCase() { endTestCase(); }
    void init() { pdf_.start(reseller_); }
    void cleanup() { pdf_.end(); }

    void printedOffers_data()
    {
        QTest::addColumn<int>("fixture");
        QTest::addColumn<QStringList>("titles");
        const QString front = "PRINT_TITLE_1_SORN", list = "PRINT_TITLE_2_SORN", doors = "PRINT_TITLE_5_SORN",
                      sketch = "PRINT_TITLE_4_SORN";
        // The total and its closing texts stand on the front page.
        QTest::newRow("a front page only, door type 15") << 0 << QStringList{front};
        QTest::newRow("three doors of type 12: the door list follows") << 1 << QStringList{front, doors};
        QTest::newRow("everything, three views") << 2 << QStringList{front, list, doors, sketch, sketch, sketch};
    }
    void printedOffers()
    {
        QFETCH(int, fixture);
        QFETCH(QStringList, titles);
        project_ = project(fixture == 2 ? 3 : 1);
        if (fixture > 0)
            addDoors(*project_, 3);
        project_->t_PrintOverview = true;
        project_->t_PrintList = project_->t_PrintDesign = fixture == 2;
        project_->gArticles.push_back(line(1000, 12345.5));
        project_->gAccessories.push_back(line(6000, 5, 3));
        project_->c_ExtraText = QStringLiteral("Delivery");
        project_->c_ExtraCost = Currency(100.0);

        const int16_t count = modPrint::GetPageCount(*project_);
        QVERIFY(!QFile::exists(pdfFile()));
        modPrint::PrintProject(*project_, nullptr, false);
        QVERIFY(QFile::exists(pdfFile()));
        const QString info = toolOutput(QStringLiteral("pdfinfo"), {pdfFile()});
        QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+%1\\n").arg(count))), qPrintable(info));
        QCOMPARE(int(count), int(titles.size()));

        // Each page: its title first, its page number.
        const QStringList pages = rawPages(pdfFile());
        QCOMPARE(pages.size(), titles.size());
        for (int i = 0; i < pages.size(); ++i) {
            QCOMPARE(pages[i].section(u'\n', 0, 0), titles[i]);
            QVERIFY2(pages[i].contains(QStringLiteral("PRINT_PAGE %1\n").arg(i + 1)), qPrintable(pages[i]));
        }

        // The front page's amounts in price-line order.
        const int frontPages = int(titles.count(QStringLiteral("PRINT_TITLE_1_SORN")));
        QStringList amounts;
        static const QRegularExpression money(QStringLiteral("-?\\d[\\d ]*\\.\\d\\d CUR"));
        for (int i = 0; i < frontPages; ++i)
            for (auto m = money.globalMatch(pages[i]); m.hasNext();)
                amounts << m.next().captured(0);
        QStringList expected;
        if (fixture > 0)
            expected << QStringLiteral("3 000.00 CUR");
        expected << QStringLiteral("12 345.50 CUR") << QStringLiteral("15.00 CUR") << QStringLiteral("100.00 CUR")
                 << (fixture > 0 ? QStringLiteral("15 460.50 CUR") : QStringLiteral("12 460.50 CUR"));
        QCOMPARE(amounts, expected);

        // Coarse positions: the title centred, labels at the left column, prices ending at the price
        // column, the page number ending at ScaleHeight - 900.
        const QList<QList<Word>> words = wordsOf(pdfFile());
        QCOMPARE(words.size(), titles.size());
        const PrinterSurface &printer = gPrinter();
        const double pageCentre = printer.Width() / 40.0;
        for (int i = 0; i < words.size(); ++i) {
            const Word title = find(words[i], titles[i]);
            QVERIFY(std::abs((title.xMin + title.xMax) / 2 - pageCentre) < 3);
            // The page number: the number on the line of "PRINT_PAGE".
            Word number;
            for (const Word &w : words[i])
                if (w.text == QString::number(i + 1) && w.yMin == find(words[i], QStringLiteral("PRINT_PAGE")).yMin)
                    number = w;
            QVERIFY2(std::abs(number.yMax - points(printer.ScaleHeight() - 900)) < 6,
                     qPrintable(QStringLiteral("%1 vs %2").arg(number.yMax).arg(points(printer.ScaleHeight() - 900))));
            QVERIFY(std::abs(find(words[i], QStringLiteral("PRINT_PAGE")).xMin - points(800)) < 3);
        }
        for (const QString &label : {QStringLiteral("FRA_RESELLER"), QStringLiteral("RES_CUST_NO"), QStringLiteral("PRINT_PTYPE"),
                                     QStringLiteral("PRINT_FURNISHING")})
            QVERIFY2(std::abs(find(words[0], label).xMin - points(800)) < 3, qPrintable(label));
        QVERIFY(std::abs(find(words[frontPages - 1], QStringLiteral("PRINT_GRAND_TOTAL_INCL_VAT")).xMin - points(800)) < 3);
        const double priceEdge = points(modPrint::State().priceColumn);
        int prices = 0;
        for (int i = 0; i < frontPages; ++i)
            for (const Word &w : words[i])
                if (w.text == QStringLiteral("CUR")) {
                    QVERIFY2(std::abs(w.xMax - priceEdge) < 3, qPrintable(QStringLiteral("%1 vs %2").arg(w.xMax).arg(priceEdge)));
                    ++prices;
                }
        QCOMPARE(prices, int(expected.size()));
    }

    // The three offers of PrintFixture::offer printed under the VAT divisor 1.25 and read back:
    // pages, titles in run order, prices and their column, the text under each sketch, the sketch
    // pictures.
    void fixtureOffers_data()
    {
        QTest::addColumn<int>("fixture");
        QTest::addColumn<QStringList>("titles");
        const QString front = "PRINT_TITLE_1_SORN", detailed = "PRINT_TITLE_3_SORN", doors = "PRINT_TITLE_5_SORN",
                      sketch = "PRINT_TITLE_4_SORN";
        QTest::newRow("1: the full offer")
            << 1 << QStringList{front, detailed, detailed, detailed, doors, sketch, sketch, sketch};
        QTest::newRow("2: grouped, landscape, concept 4")
            << 2 << QStringList{"PRINT_TITLE_2_VIRA", "PRINT_TITLE_4_VIRA", "PRINT_TITLE_4_VIRA"};
        QTest::newRow("3: the accessory heading on a new page") << 3 << QStringList{detailed, detailed};
    }
    void fixtureOffers()
    {
        QFETCH(int, fixture);
        QFETCH(QStringList, titles);
        project_ = offer(fixture);
        modPrint::SetVatDivisor(1.25);
        const int16_t count = modPrint::GetPageCount(*project_);
        modPrint::PrintProject(*project_, nullptr, false);
        const QString info = toolOutput(QStringLiteral("pdfinfo"), {pdfFile()});
        QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+%1\\n").arg(count))), qPrintable(info));

        const QStringList pages = rawPages(pdfFile());
        QStringList firstLines;
        for (const QString &page : pages)
            firstLines << page.section(u'\n', 0, 0);
        QVERIFY2(firstLines == titles, qPrintable(firstLines.join(QStringLiteral(", "))));
        for (int i = 0; i < pages.size(); ++i)
            QVERIFY2(pages[i].contains(QStringLiteral("PRINT_PAGE %1\n").arg(i + 1)), qPrintable(pages[i]));
        const auto isList = [&](int i) { return titles[i].startsWith("PRINT_TITLE_2") || titles[i].startsWith("PRINT_TITLE_3"); };
        const auto isSketch = [&](int i) { return titles[i].startsWith("PRINT_TITLE_4"); };
        const int doorPage = int(titles.indexOf(QStringLiteral("PRINT_TITLE_5_SORN")));

        // Prices: list prices divided (1 543.125 / 1.25), no currency after them; door prices as
        // stored in the catalogue; every price ends at the price column.
        int firstList = -1;
        for (int i = int(pages.size()) - 1; i >= 0; --i)
            if (isList(i))
                firstList = i;
        QVERIFY(pages[firstList].contains(QStringLiteral("1 234.50\n")));
        for (int i = 0; i < pages.size(); ++i)
            if (isList(i) || i == doorPage)
                QVERIFY2(!pages[i].contains(QStringLiteral("CUR")), qPrintable(pages[i]));
        if (doorPage >= 0) {
            QCOMPARE(pages[doorPage].count(QStringLiteral("PRINT_DOOR_FILLING")), 12);
            // One price per door across the offer: the door page prints the list's price (1 000
            // divided by 1.25), never the catalogue's 1 000.00.
            static const QRegularExpression doorPrice(QStringLiteral("N-4001 ([\\d ]+\\.\\d\\d)\n"));
            QStringList onDoorPage, inList;
            for (int i = 0; i < pages.size(); ++i)
                for (auto m = doorPrice.globalMatch(pages[i]); m.hasNext();)
                    (i == doorPage ? onDoorPage : inList) << m.next().captured(1);
            QCOMPARE(onDoorPage, (QStringList{"800.00", "800.00", "800.00"}));
            QCOMPARE(inList, onDoorPage);
        }
        const QList<QList<Word>> words = wordsOf(pdfFile());
        QCOMPARE(words.size(), titles.size());
        // The price column lies 100 inside the rules' right edge (ScaleWidth - 1200, where the
        // logos end too), whatever the page's margins.
        const double priceEdge = points(modPrint::State().priceColumn);
        QVERIFY(std::abs(modPrint::State().priceColumn - (gPrinter().ScaleWidth() - 1300)) <= 1);
        static const QRegularExpression price(QStringLiteral("^\\d+\\.\\d\\d$"));
        int prices = 0;
        for (int i = 0; i < words.size(); ++i) {
            if (!isList(i) && i != doorPage)
                continue;
            for (const Word &w : words[i])
                if (price.match(w.text).hasMatch()) {
                    QVERIFY2(std::abs(w.xMax - priceEdge) < 3,
                             qPrintable(QStringLiteral("page %1: %2 ends at %3, not %4").arg(i + 1).arg(w.text).arg(w.xMax).arg(priceEdge)));
                    ++prices;
                }
        }
        QVERIFY(prices >= 5);
        if (fixture == 3) { // the heading opens page 2 at 2200 + 150
            QVERIFY2(!pages[0].contains(QStringLiteral("PRINT_ACCESSORY_LIST")), qPrintable(pages[0]));
            const double heading = find(words[1], QStringLiteral("PRINT_ACCESSORY_LIST")).yMin;
            QVERIFY2(std::abs(heading - points(2350)) < 6, qPrintable(QString::number(heading)));
        }

        // Each sketch: "GENERIC_WIDTH:" 400 below the painted picture, and one picture besides the
        // logos (those of a list page) of the sketch's pixel size, turned in landscape.
        const PrinterSurface &printer = gPrinter();
        const QMap<int, QList<QSize>> images = imagesOf(pdfFile());
        const int logos = int(images.value(firstList + 1).size());
        int view = 0;
        for (int i = 0; i < pages.size(); ++i) {
            if (!isSketch(i))
                continue;
            const bool landscape = project_->t_Landscape;
            const auto size = modPrint::SketchSizeOf(printer.Width(), printer.Height(), 3000 + 100 * view, 2400, landscape);
            QVERIFY(size.valid);
            const Word width = find(words[i], QStringLiteral("GENERIC_WIDTH:"));
            QVERIFY2(std::abs(width.yMin - points(size.paintHeight + 2600)) < 6,
                     qPrintable(QStringLiteral("%1 vs %2").arg(width.yMin).arg(points(size.paintHeight + 2600))));
            const QSize drawn(qRound(size.drawWidth / 15), qRound(size.drawHeight / 15));
            const QList<QSize> onPage = images.value(i + 1);
            QCOMPARE(onPage.size(), logos + 1);
            QCOMPARE(onPage.count(landscape ? drawn.transposed() : drawn), 1);
            ++view;
        }
        QCOMPARE(view, project_->t_PrintDesign ? int(project_->TotalViews) : 0);
    }

    // The demo catalogue and its texts over a laid-out demo program folder, the staged reseller
    // logo, a price list of 1 March 2024.
    // The rows of one test function lay it out once.
    bool useDemoCatalogue()
    {
        static QByteArray laidOutFor;
        if (laidOutFor != QTest::currentTestFunction()) {
            laidOutFor.clear();
            if (!DemoProgram::layOut())
                return false;
            gLanguage() = CLanguage();
            if (!CatalogueFixture::loadDemo())
                return false;
            TextTranslator::install(&gLanguage());
            laidOutFor = QTest::currentTestFunction();
        }
        gPriceListDate() = QDateTime(QDate(2024, 3, 1), QTime(0, 0));
        const QImage resellerLogo(ProgramFolder::file(QStringLiteral("\\logo.png")));
        if (resellerLogo.isNull())
            return false;
        reseller_.image = resellerLogo;
        reseller_.sizeTwips = QSizeF(resellerLogo.width() * 15.0, resellerLogo.height() * 15.0);
        return true;
    }

    // The demo project over the demo catalogue, opened: views of 3000, 1800 (and 2400) mm, 2400
    // high; `doors` doors of three fillings in the demo style; the side panels `sidebars` in White
    // melamine; shelves, a basket and the two articles of long names; two accessories; the
    // customer's data; a rebate of 10 on the doors, printed; every page switched on.
    std::shared_ptr<SornProject> demoProject(int16_t views, int32_t doorCount, int16_t sidebars)
    {
        auto demo = std::make_shared<SornProject>();
        demo->Name = QStringLiteral("Hall closet.xml");
        demo->TotalViews = views;
        demo->CreateViews();
        const int16_t widths[] = {3000, 1800, 2400};
        for (int16_t v = 0; v < views; ++v)
            demo->SetWidth(v, widths[v % 3]);
        demo->LetHeight(2400);
        demo->LetCeilingHeight(2600);
        gProject() = demo;
        modMain::LoadDoorTypes(3253, 1000, 2400, false);
        CDoorContainer &doors = *demo->gDoors();
        doors.gType = 12;
        doors.LetStyle(3253);
        doors.LetNumDoors(doorCount);
        doors.LetNumFillings(3);
        doors.Validate();
        demo->Overlap = 50;
        demo->Sidebars = sidebars;
        demo->SidebarColor = 31;
        // Shelves, a basket, and the two articles of long names (one split at a blank, one without).
        for (const auto &[id, width, height, depth, material] :
             {std::tuple{102, 600.0f, 20.0f, 400.0f, 1}, std::tuple{102, 800.0f, 20.0f, 400.0f, 1},
              std::tuple{110, 800.0f, 200.0f, 400.0f, 2}, std::tuple{118, 400.0f, 900.0f, 500.0f, 1},
              std::tuple{119, 450.0f, 1100.0f, 400.0f, 2}}) {
            auto item = std::make_shared<cItem>();
            item->gId = id;
            item->gMatId = material;
            item->gCV = AxisVector(width, height, depth);
            demo->AddItem(item);
        }
        // A module as the module window saves it: its caption above its two side walls and shelf.
        auto module = std::make_shared<cItem>();
        module->gId = 695;
        module->gModuleType = 1;
        module->gName = QStringLiteral("Shelf unit 738");
        module->gDescription = QStringLiteral("Side walls and shelves to measure");
        for (const auto &[id, x, y, width, height] :
             {std::tuple{126, 1600.0f, 0.0f, 19.0f, 2000.0f}, std::tuple{102, 1619.0f, 800.0f, 681.0f, 20.0f},
              std::tuple{126, 2300.0f, 0.0f, 19.0f, 2000.0f}}) {
            auto part = std::make_shared<cItem>();
            part->gId = id;
            part->gMatId = 1;
            part->gV = AxisVector(x, y, 0.0f);
            part->gCV = AxisVector(width, height, 400.0f);
            part->gDrawingId = id == 126 ? 2 : 3;
            part->gMeshId = -1;
            module->gChilds.push_back(part);
        }
        demo->AddItem(module);
        demo->AddAccessory(6000, 0, 2);
        demo->RebuildArticlesList();
        demo->c_Cust_No = QStringLiteral("10442");
        demo->c_Company = QStringLiteral("Nordic Closets");
        demo->c_Res_Adress = QStringLiteral("Quay Street 12");
        demo->c_Res_zip = QStringLiteral("41101");
        demo->c_Res_City = QStringLiteral("Harbour");
        demo->c_Comp_Phone = QStringLiteral("031-55 10 20");
        demo->c_Salesman = QStringLiteral("Eva Lind");
        demo->c_Order_Date = QStringLiteral("2024-03-04");
        demo->c_Delivery_Date = QStringLiteral("week 14");
        demo->c_Other = QStringLiteral("Fitter calls a day ahead.");
        demo->c_Cust_Name = QStringLiteral("Ann Berg");
        demo->c_Cust_Phone = QStringLiteral("070-123 45 67");
        demo->c_Goods_Address = QStringLiteral("Elm Road 3");
        demo->c_Goods_Address_Zip = QStringLiteral("41120");
        demo->c_Goods_Address_City = QStringLiteral("Harbour");
        demo->c_Goods_Mark = QStringLiteral("Hall, first floor");
        demo->c_Conditions = QStringLiteral("30 days net");
        demo->LetRebate(1, 10);
        demo->t_Discount = true;
        demo->t_PrintOverview = demo->t_PrintList = demo->t_PrintDesign = true;
        return demo;
    }

    // The demo project (demo catalogue items, demo texts, the staged pictures) printed to
    // offer-demo.pdf and its front page rendered on the page picture to offer-front-demo.png,
    // both in the build folder, for a person to look at.
    void demoOffer()
    {
        QVERIFY(useDemoCatalogue());
        auto demo = demoProject(2, 2, 1);
        demo->c_ExtraCost = Currency(50.0); // without a text of its own

        const QString build = qEnvironmentVariable("SORN_BUILD_DIR");
        const QString pdf = QDir(build).filePath(QStringLiteral("offer-demo.pdf"));
        const QString png = QDir(build).filePath(QStringLiteral("offer-front-demo.png"));
        QFile::remove(pdf);
        installPdfPrinter(pdf);
        const int16_t count = modPrint::GetPageCount(*demo);
        modPrint::PrintProject(*demo, nullptr, false);
        QVERIFY(QFile::exists(pdf));
        QCOMPARE(int(count), 5); // the front page with its total, list, door list, two sketches

        PagePicture picture(gPrinter().pageGeometry());
        gPrintPage() = 1;
        modPrint::PrintProject(*demo, &picture, false);
        QVERIFY(modPrint::State().stop);
        QVERIFY(picture.image().save(png, "PNG"));
        qInfo("The demo offer: %s and its front page: %s", qPrintable(pdf), qPrintable(png));

        // The picture made the printer's layout decisions: the same texts at the same twips.
        const QString text = toolOutput(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), QStringLiteral("-l"), QStringLiteral("1"), pdf,
                                                                QStringLiteral("-")});
        QVERIFY2(text.contains(QStringLiteral("Rebate 10 %")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("White melamine")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("(Price list: 2024-03-01)")), qPrintable(text));
        // The front page holds the total, the VAT text and the signature, and the extra cost under
        // its label; no text of it overlaps another or reaches into the footer and logo zone.
        for (const char *expected : {"\nExtra cost 50.00 EUR\n", "\nTotal incl. VAT 1 603.80 EUR\n",
                                     "\nAll prices include VAT.\n", "\nSignature\n"})
            QVERIFY2(text.contains(QString::fromUtf8(expected)), qPrintable(text));
        const QList<Word> front = wordsOf(pdf)[0];
        QCOMPARE(overlaps(front), QStringList());
        const Word signature = find(front, QStringLiteral("Signature"));
        QVERIFY2(signature.yMax < points(modPrint::FooterTop()), qPrintable(QString::number(signature.yMax)));
        // The grouped list: long names split at their last blank within 45 characters, or whole on
        // the second line; the regional article number clear of the name column.
        const QString list = toolOutput(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), QStringLiteral("-f"), QStringLiteral("2"),
                                                                      QStringLiteral("-l"), QStringLiteral("2"), pdf, QStringLiteral("-")});
        for (const char *expected : {"\n1 SR-S600 Shelf 600 24.00\n",
                                     "\n1 SR1180 Ironing board 400, pull-out and folding,\nwith heat-resistant cover\n",
                                     "\n1 SR1190\nValet-stand/trouser-bar/tie-hooks/shoe-shelf/450 oak\n"})
            QVERIFY2(list.contains(QString::fromUtf8(expected)), qPrintable(list));
        const QList<Word> words = wordsOf(pdf)[1];
        QVERIFY(find(words, QStringLiteral("SR-S600")).xMax < find(words, QStringLiteral("Shelf")).xMin - 3);
        gPriceListDate() = QDateTime();
    }

    // A busy offer over the demo catalogue and its texts: three views, six doors, both side
    // panels, every price group, ten accessories, a remark of 3 000 characters, a sent order with
    // its numbers, the order condition. The remark goes on over the front page's pages, and the
    // total, the VAT text, the signature and the condition stand together on the last of them; on
    // every page each text lies above the footer's top (the brand logo's, the footer's tallest
    // part) or is the footer's own, and no two texts of a front page overlap. The page count
    // agrees with the pages printed. Written to offer-busy.pdf in the build folder for a person
    // to look at.
    void busyOffer()
    {
        QVERIFY(useDemoCatalogue());
        project_ = demoProject(3, 6, 3);
        project_->c_ExtraText = QStringLiteral("Delivery and fitting");
        project_->c_ExtraCost = Currency(450.0);
        project_->c_Dt_Validity = QStringLiteral("30 days");
        project_->gProjectId = 412;
        project_->c_OrderNo = QStringLiteral("O-99");
        project_->c_BatchOrderNo = QStringLiteral("T100003");
        project_->c_Other = customerText(QStringLiteral("r"), 3000, true);
        for (int32_t accessory = 6001; accessory <= 6009; ++accessory)
            project_->AddAccessory(accessory, 0, 1);
        QCOMPARE(project_->gAccessories.size(), size_t(10));
        for (int group = 2; group <= 4; ++group)
            project_->LetRebate(group, 5);
        project_->t_PrintDesign = false;
        modPrint::SetVatDivisor(1.25);

        const int16_t count = modPrint::GetPageCount(*project_);
        modPrint::PrintProject(*project_, nullptr, true);
        const QString info = toolOutput(QStringLiteral("pdfinfo"), {pdfFile()});
        QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+%1\\n").arg(count))), qPrintable(info));
        const QString build = qEnvironmentVariable("SORN_BUILD_DIR");
        QFile::remove(QDir(build).filePath(QStringLiteral("offer-busy.pdf")));
        QFile::copy(pdfFile(), QDir(build).filePath(QStringLiteral("offer-busy.pdf")));

        const QStringList pages = rawPages(pdfFile());
        QCOMPARE(pages.size(), int(count));
        const QString title = pages[0].section(u'\n', 0, 0);
        int frontPages = 0;
        while (frontPages < pages.size() && pages[frontPages].section(u'\n', 0, 0) == title)
            ++frontPages;
        QVERIFY2(frontPages >= 3, qPrintable(QString::number(frontPages)));
        for (const char *key : {"PRINT_GRAND_TOTAL_EXCL_VAT", "PRINT_BLURB_NOVAT_SORN", "PRINT_SIGNATURE", "ORDER_CONDITION"}) {
            const QString closing = gLanguage().TranslateControl(QString::fromLatin1(key));
            for (int i = 0; i < frontPages; ++i)
                QCOMPARE(pages[i].contains(closing), i == frontPages - 1);
        }

        const QList<QList<Word>> words = wordsOf(pdfFile());
        QCOMPARE(words.size(), pages.size());
        // "Our order no." and its value stand apart on one line.
        const Word ourNo = find(words[0], QStringLiteral("no."), 1);
        const Word batch = find(words[0], QStringLiteral("T100003"));
        QVERIFY2(batch.xMin - ourNo.xMax >= 5, qPrintable(QStringLiteral("%1 to %2").arg(ourNo.xMax).arg(batch.xMin)));
        QCOMPARE(batch.yMin, ourNo.yMin);
        QVERIFY2(batch.xMax <= points(modPrint::ResellerLogoLeft()), qPrintable(QString::number(batch.xMax)));
        const double footerTop = points(modPrint::FooterTop());
        QStringList footerOfFirst;
        for (int i = 0; i < words.size(); ++i) {
            QStringList footer;
            for (const Word &w : words[i]) {
                if (w.yMin >= footerTop)
                    footer << (w.text == QString::number(i + 1) ? QStringLiteral("#") : w.text);
                else
                    QVERIFY2(w.yMax <= footerTop, qPrintable(QStringLiteral("page %1: %2 reaches %3 below the footer's top %4")
                                                                 .arg(i + 1).arg(w.text).arg(w.yMax).arg(footerTop)));
            }
            // Below the footer's top: the footer alone, the same on every page.
            if (i == 0)
                footerOfFirst = footer;
            QVERIFY2(footer == footerOfFirst, qPrintable(QStringLiteral("page %1: %2").arg(i + 1).arg(footer.join(u' '))));
            // No text of the front page overlaps another (the door list sets its fillings' lines
            // 0.8 line heights apart on purpose).
            if (i < frontPages)
                QVERIFY2(overlaps(words[i]).isEmpty(),
                         qPrintable(QStringLiteral("page %1: %2").arg(i + 1).arg(overlaps(words[i]).join(u'\n'))));
        }
        QVERIFY(footerOfFirst.size() > 4);
        gPriceListDate() = QDateTime();
    }

    // Long remarks and conditions over the demo catalogue: they break at blanks inside their
    // blocks and go on on the next page where the page is full, never over another text. On
    // every front page no two texts overlap, the remark's words stay left of the customer block
    // and the conditions' words inside theirs, above the footer's top; every word is printed
    // once; the page count agrees with the pages printed.
    void longCustomerTexts_data()
    {
        QTest::addColumn<bool>("conditions");
        QTest::addColumn<int>("length");
        QTest::addColumn<bool>("lineBreaks");
        for (const bool conditions : {false, true})
            for (const int length : {90, 160, 250, 3000})
                for (const bool lineBreaks : {false, true})
                    QTest::addRow("%s of %d characters%s", conditions ? "conditions" : "remark", length,
                                  lineBreaks ? ", with line breaks" : "")
                        << conditions << length << lineBreaks;
    }
    void longCustomerTexts()
    {
        QFETCH(bool, conditions);
        QFETCH(int, length);
        QFETCH(bool, lineBreaks);
        QVERIFY(useDemoCatalogue());
        project_ = demoProject(1, 2, 1);
        project_->t_PrintList = project_->t_PrintDesign = false;
        const QString prefix = conditions ? QStringLiteral("c") : QStringLiteral("r");
        const QString text = customerText(prefix, length, lineBreaks);
        (conditions ? project_->c_Conditions : project_->c_Other) = text;

        const int16_t count = modPrint::GetPageCount(*project_);
        modPrint::PrintProject(*project_, nullptr, false);
        const QString info = toolOutput(QStringLiteral("pdfinfo"), {pdfFile()});
        QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+%1\\n").arg(count))), qPrintable(info));
        const QStringList pages = rawPages(pdfFile());
        QCOMPARE(pages.size(), int(count));
        QCOMPARE(pages.last().section(u'\n', 0, 0), QStringLiteral("Sliding doors"));
        // The total once, on the front page's last page (the door list's page comes after it).
        const QString total = gLanguage().TranslateControl(QStringLiteral("PRINT_GRAND_TOTAL_INCL_VAT"));
        for (int i = 0; i < pages.size(); ++i)
            QCOMPARE(pages[i].count(total), i == pages.size() - 2 ? 1 : 0);

        const QList<QList<Word>> words = wordsOf(pdfFile());
        const double footerTop = points(modPrint::FooterTop());
        const modPrint::PrintState &state = modPrint::State();
        const double blockLeft = conditions ? points(state.rightColumn) : points(state.leftValueColumn);
        const double blockRight = conditions ? points(modPrint::RightEdge()) : points(state.rightColumn - 200);
        const QRegularExpression ownWord(QStringLiteral("^%1\\d+k*$").arg(prefix));
        QMap<QString, int> printed;
        for (int i = 0; i + 1 < words.size(); ++i) {
            QVERIFY2(overlaps(words[i]).isEmpty(),
                     qPrintable(QStringLiteral("page %1: %2").arg(i + 1).arg(overlaps(words[i]).join(u'\n'))));
            for (const Word &w : words[i]) {
                if (!ownWord.match(w.text).hasMatch())
                    continue;
                ++printed[w.text];
                QVERIFY2(w.xMin >= blockLeft - 0.5 && w.xMax <= blockRight + 0.5 && w.yMax <= footerTop,
                         qPrintable(QStringLiteral("page %1: %2 at %3..%4, %5").arg(i + 1).arg(w.text).arg(w.xMin).arg(w.xMax).arg(w.yMax)));
            }
        }
        const QStringList expected = text.simplified().split(u' ');
        QCOMPARE(printed.size(), int(expected.size()));
        for (const QString &word : expected)
            QVERIFY2(printed.value(word) == 1, qPrintable(QStringLiteral("%1 printed %2 times").arg(word).arg(printed.value(word))));
        gPriceListDate() = QDateTime();
    }
};

SORN_TEST_MAIN(PrintPdfTest)
#include "tst_printpdf.moc"
