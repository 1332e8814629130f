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

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest/QtTest>

using namespace PrintFixture;

namespace {

QString run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return QString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

// One word of `pdftotext -bbox`, in points from the page's top left.
struct Word
{
    QString text;
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
};

// The words of each page.
QList<QList<Word>> wordsOf(const QString &pdf)
{
    const QString html = run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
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

// The first word with the text; an empty word when there is none.
Word find(const QList<Word> &words, const QString &text)
{
    for (const Word &w : words)
        if (w.text == text)
            return w;
    return Word();
}

} // namespace

// Offers printed to PDF (A4 portrait, quarter-inch margins) and read back: page counts, texts and
// coarse positions; and the demo offer written to the build folder for a person to look at.
class PrintPdfTest : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir folder_;
    std::shared_ptr<SornProject> project_;
    FakeResellerLogo reseller_;
    static constexpr double Margin = 360; // twips

    QString pdfFile() const { return folder_.filePath(QStringLiteral("offer.pdf")); }


    // Twips of the printable area as points of the page.
    static double points(double twips) { return (Margin + twips) / 20.0; }

private slots:
    void initTestCase() { QVERIFY(openCatalogue()); }
    void cleanupTestCase() { endTestCase(); }
    void init()
    {
        startTest(reseller_);
        installPdfPrinter(pdfFile());
    }
    void cleanup()
    {
        resetPrinting();
        installPrinter(nullptr);
        ProgramState::closeProject();
        QFile::remove(pdfFile());
    }

    void printedOffers_data()
    {
        QTest::addColumn<int>("fixture");
        QTest::addColumn<QStringList>("titles");
        const QString front = "PRINT_TITLE_1_SORN", list = "PRINT_TITLE_2_SORN", doors = "PRINT_TITLE_5_SORN",
                      sketch = "PRINT_TITLE_4_SORN";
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
        const QString info = run(QStringLiteral("pdfinfo"), {pdfFile()});
        QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+%1\\n").arg(count))), qPrintable(info));
        QCOMPARE(int(count), int(titles.size()));

        // Each page: its title first, its page number.
        QStringList pages = run(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), pdfFile(), QStringLiteral("-")})
                                .split(u'\f');
        if (pages.last().trimmed().isEmpty())
            pages.removeLast();
        QCOMPARE(pages.size(), titles.size());
        for (int i = 0; i < pages.size(); ++i) {
            QCOMPARE(pages[i].section(u'\n', 0, 0), titles[i]);
            QVERIFY2(pages[i].contains(QStringLiteral("PRINT_PAGE %1\n").arg(i + 1)), qPrintable(pages[i]));
        }

        // The front page's amounts in price-line order.
        QStringList amounts;
        static const QRegularExpression money(QStringLiteral("-?\\d[\\d ]*\\.\\d\\d CUR"));
        for (auto m = money.globalMatch(pages[0]); m.hasNext();)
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
            const Word number = find(words[i], QString::number(i + 1));
            QVERIFY2(std::abs(number.yMax - points(printer.ScaleHeight() - 900)) < 6,
                     qPrintable(QStringLiteral("%1 vs %2").arg(number.yMax).arg(points(printer.ScaleHeight() - 900))));
            QVERIFY(std::abs(find(words[i], QStringLiteral("PRINT_PAGE")).xMin - points(800)) < 3);
        }
        for (const QString &label : {QStringLiteral("FRA_RESELLER"), QStringLiteral("RES_CUST_NO"), QStringLiteral("PRINT_PTYPE"),
                                     QStringLiteral("PRINT_FURNISHING"), QStringLiteral("PRINT_GRAND_TOTAL_INCL_VAT")})
            QVERIFY2(std::abs(find(words[0], label).xMin - points(800)) < 3, qPrintable(label));
        const double priceEdge = points(modPrint::State().priceColumn);
        int prices = 0;
        for (const Word &w : words[0])
            if (w.text == QStringLiteral("CUR")) {
                QVERIFY2(std::abs(w.xMax - priceEdge) < 3, qPrintable(QStringLiteral("%1 vs %2").arg(w.xMax).arg(priceEdge)));
                ++prices;
            }
        QCOMPARE(prices, int(expected.size()));
    }

    // The demo project (demo catalogue items, demo texts, the staged pictures) printed to
    // offer-front-demo.pdf and its front page rendered on the page picture to offer-front-demo.png,
    // both in the build folder, for a person to look at.
    void demoOffer()
    {
        QVERIFY(DemoProgram::layOut());
        gLanguage() = CLanguage();
        QVERIFY(CatalogueFixture::loadDemo());
        TextTranslator::install(&gLanguage());
        gPriceListDate() = QDateTime(QDate(2024, 3, 1), QTime(0, 0));
        const QImage resellerLogo(ProgramFolder::file(QStringLiteral("\\logo.png")));
        QVERIFY(!resellerLogo.isNull());
        reseller_.image = resellerLogo;
        reseller_.sizeTwips = QSizeF(resellerLogo.width() * 15.0, resellerLogo.height() * 15.0);

        auto demo = std::make_shared<SornProject>();
        demo->Name = QStringLiteral("Hall closet.xml");
        demo->TotalViews = 2;
        demo->CreateViews();
        demo->SetWidth(0, 3000);
        demo->SetWidth(1, 1800);
        demo->LetHeight(2400);
        demo->LetCeilingHeight(2600);
        gProject() = demo;
        modMain::LoadDoorTypes(3253, 1000, 2400, false);
        CDoorContainer &doors = *demo->gDoors();
        doors.gType = 12;
        doors.LetStyle(3253);
        doors.LetNumDoors(2);
        doors.LetNumFillings(3);
        doors.Validate();
        demo->Overlap = 50;
        demo->Sidebars = 1;
        demo->SidebarColor = 31;
        for (const auto &[id, width, height, material] : {std::tuple{102, 600.0f, 20.0f, 1}, std::tuple{102, 800.0f, 20.0f, 1},
                                                          std::tuple{110, 800.0f, 200.0f, 2}}) {
            auto item = std::make_shared<cItem>();
            item->gId = id;
            item->gMatId = material;
            item->gCV = AxisVector(width, height, 400);
            demo->AddItem(item);
        }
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

        const QString build = qEnvironmentVariable("SORN_BUILD_DIR");
        const QString pdf = QDir(build).filePath(QStringLiteral("offer-front-demo.pdf"));
        const QString png = QDir(build).filePath(QStringLiteral("offer-front-demo.png"));
        QFile::remove(pdf);
        installPdfPrinter(pdf);
        const int16_t count = modPrint::GetPageCount(*demo);
        modPrint::PrintProject(*demo, nullptr, false);
        QVERIFY(QFile::exists(pdf));
        QCOMPARE(int(count), 5); // front page, list, door list, two sketches

        PagePicture picture(gPrinter().pageGeometry());
        gPrintPage() = 1;
        modPrint::PrintProject(*demo, &picture, false);
        QVERIFY(modPrint::State().stop);
        QVERIFY(picture.image().save(png, "PNG"));
        qInfo("The demo offer: %s and its front page: %s", qPrintable(pdf), qPrintable(png));

        // The picture made the printer's layout decisions: the same texts at the same twips.
        const QString text = run(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), QStringLiteral("-l"), QStringLiteral("1"), pdf,
                                                                QStringLiteral("-")});
        QVERIFY2(text.contains(QStringLiteral("Rebate 10 %")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("White melamine")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("(Price list: 2024-03-01)")), qPrintable(text));
        gPriceListDate() = QDateTime();
    }
};

SORN_TEST_MAIN(PrintPdfTest)
#include "tst_printpdf.moc"
