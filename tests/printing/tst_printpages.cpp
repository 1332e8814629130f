/*
 * Tests how an offer is paged and laid out on a recording printer surface and on the sketch
 * picture. Each test builds a project, runs modPrint::PrintProject once, and reads the recorded
 * calls back by text, y position or page. Pages are counted by title prints, so the titles, page
 * breaks and footer-zone checks all rest on one call log. init builds a fresh surface and project
 * for every test. cleanup resets the printing state, the product concept and the open project, so
 * no setting leaks into the next test. Several tests print a second time with dryRun set, to check
 * that the page count agrees and nothing is drawn.
 */
#include "PictureSurface.h"
#include "PrintFixture.h"
#include "PrivateProfile.h"
#include "SornProjectDraw.h"
#include "cItem.h"
#include "TestSupport.h"

#include <QtTest/QtTest>

#include <cmath>
#include <tuple>

using namespace PrintFixture;

// The door list, the furnishing and accessory lists and the design sketch on a recording printer
// page of 12000 x 16800 twips with fixed text measures (a line of a font of n points is 24 n twips
// high, and SetFont's line height is 1.1 times that).
class PrintPagesTest : public QObject
{
    Q_OBJECT

private:
    // Recording surface from page(true), rebuilt in init; every assertion reads the calls it
    // logged during runOffer.
    std::unique_ptr<RecordingSurface> surface_;
    // Project under test, replaced in init and closed in cleanup.
    std::shared_ptr<SornProject> project_;
    // Reseller logo handed to startTest; it is kept as a member so it lasts the whole test.
    FakeResellerLogo reseller_;

    // Prints the whole offer onto the recording surface; each test sets up the project before
    // calling it.
    void runOffer() { modPrint::PrintProject(*project_, surface_.get(), false); }

    QStringList titles() const { return pageTitles(*surface_); }
    // Every print of the text, as y positions.
    QList<double> ysOf(const QString &text) const
    {
        // A text printed several times gives several y values, in print order, so tests can
        // compare whole lists.
        QList<double> found;
        for (const auto &call : surface_->callsOf(RecordingSurface::Kind::Print))
            if (call.text == text)
                found << call.y1;
        return found;
    }
    // Page number (from 1) of each print of the text.
    QList<int> pagesOf(const QString &text) const
    {
        // Page 0 stands for calls made before the first page title, so a text printed there would
        // be reported as page 0.
        QList<int> found;
        int page = 0;
        for (const auto &call : surface_->calls()) {
            // Counts the title first, so the title itself and everything after it up to the next
            // title fall on the same page.
            if (isPageTitle(call))
                ++page;
            if (call.kind == RecordingSurface::Kind::Print && call.text == text)
                found << page;
        }
        return found;
    }

    void doors(int32_t count, int32_t doorArticle, const QList<int32_t> &fillings)
    {
        // Thin wrapper that fills the project's doors with the given count, door article and
        // fillings.
        fillDoors(*project_, count, doorArticle, fillings);
    }

    // `count` shelves of the bill of materials, object numbers from 1.
    void shelves(int count)
    {
        // Every shelf has the same article and price, so only its object number (1..count) tells
        // the rows apart in the printed table.
        for (int i = 0; i < count; ++i) {
            auto entry = line(1000, 10);
            entry->gName = QStringLiteral("Shelf");
            entry->gShowObjectId = i + 1;
            project_->gArticles.push_back(entry);
        }
    }

private slots:
    void initTestCase() { QVERIFY(openCatalogue()); }
    void cleanupTestCase() { endTestCase(); }
    void init()
    {
        // Order matters: the fixture is started with the logo before the home folder is reset and
        // the surface and project are created.
        startTest(reseller_);
        TestSupport::resetHome();
        surface_ = page(true);
        project_ = project();
    }
    void cleanup()
    {
        resetPrinting();
        // vatAndBrand switches to concept 4, which brings the _VIRA titles and blurbs; setting 1
        // back keeps the _SORN texts for later tests.
        gProductConcept() = 1;
        ProgramState::closeProject();
    }

    // --- Door list ---------------------------------------------------------------------------

    void doorListRows()
    {
        // Fillings: 5000 and 1000 have a material, 4001 none.
        doors(3, 4001, {5000, 4001, 1000, 5000});
        // Prices are divided by 1.25, so the 1 000 door article prints as 800.00.
        modPrint::SetVatDivisor(1.25);
        runOffer();
        QCOMPARE(titles(), QStringList{"PRINT_TITLE_5_SORN"});
        // Rows: y0 3200, Times 12 (316.8), three lines down, the header (Helvetica 11: 290.4).
        QCOMPARE(ysOf("PRINT_DOOR 1"), QList<double>{4757});
        // Each door row: four filling lines 0.8 x 211.2 apart, then a gap of 211.2.
        QCOMPARE(ysOf("PRINT_DOOR_FILLING 1:"), (QList<double>{5074, 5961 + 317, 7165 + 317}));
        // The second filling of each door lies 169 (0.8 x 211.2) below the first: 5074 + 169 =
        // 5243.
        QCOMPARE(ysOf("PRINT_DOOR_FILLING 2:"), (QList<double>{5243, 6447, 7651}));
        QCOMPARE(ysOf("PRINT_DOOR 2"), QList<double>{5961});
        QCOMPARE(ysOf("PRINT_DOOR 3"), QList<double>{7165});
        // Fillings 1, 3, 4 name their material; filling 2 (no material) only its label.
        QCOMPARE(ysOf("White melamine").size(), 9);
        // 5243 is door 1's second filling, whose filling 4001 has no material, so no material name
        // may be printed on that line.
        QVERIFY(!ysOf("White melamine").contains(5243));
        // The catalogue price divided by the VAT divisor, as every list of the offer prints it,
        // right-aligned at the price column.
        const auto price = printOf(*surface_, "800.00");
        QCOMPARE(ysOf("800.00").size(), 3);
        QVERIFY(ysOf("1 000.00").isEmpty());
        // Adds the width of "800.00" under the fixed measure (6 characters, 12 points, 12 twips
        // each) to its left edge, so its right edge must fall exactly on the price column.
        QCOMPARE(price.x1 + 6 * 12 * 12, double(modPrint::State().priceColumn));
        QCOMPARE(ysOf(" 3"), QList<double>{3200 + 2 * 317}); // four fillings: three dividers
        // Columns of this run's surface: the right block at (ScaleWidth - 400) / 2.
        QCOMPARE(printOf(*surface_, "PRINT_DOOR_WIDTH").x1, 5800.0);
    }

    // Doors of seven fillings, 1711 apart from 4757: a door whose row and fillings (1542) would
    // reach the footer and logo zone at 15070 goes on the next page, under the title and the
    // column headers.
    void doorListPageBreak_data()
    {
        QTest::addColumn<int>("doors");
        QTest::addColumn<QStringList>("titles");
        // Worked: door 6 starts at 4757 + 5 x 1711 = 13312 and ends at 13312 + 1542 = 14854, which
        // is still above 15070.
        QTest::newRow("six doors: the last ends at 14854") << 6 << QStringList{"PRINT_TITLE_5_SORN"};
        // Door 7 would start at 15023 and end at 16565, past 15070, so it moves whole onto a
        // second page.
        QTest::newRow("seven doors: the seventh would end at 16565")
            << 7 << QStringList{"PRINT_TITLE_5_SORN", "PRINT_TITLE_5_SORN"};
    }
    void doorListPageBreak()
    {
        QFETCH(int, doors);
        QFETCH(QStringList, titles);
        this->doors(doors, 4001, {5000, 4001, 1000, 5000, 1000, 5000, 1000});
        runOffer();
        QCOMPARE(this->titles(), titles);
        QCOMPARE(bodyInFooterZone(*surface_), QStringList());
        // Door 6 always stays on page 1 at the same place, whether or not a seventh door follows.
        QCOMPARE(ysOf("PRINT_DOOR 6"), QList<double>{4757 + 5 * 1711});
        if (doors == 7) {
            // Headers at 2200, the door one line of Helvetica 11 bold below, all its fillings with it.
            QCOMPARE(ysOf("TENDER_NAME"), (QList<double>{4467, 2200}));
            QCOMPARE(ysOf("PRINT_DOOR 7"), QList<double>{2490});
            // Each of the first six doors prints its seventh filling on page 1; only door 7's
            // comes after the break.
            QCOMPARE(pagesOf("PRINT_DOOR_FILLING 7:"), (QList<int>{1, 1, 1, 1, 1, 1, 2}));
            // Door 7's last filling: row 2490, one Times 12 line down, then six 169 steps.
            QCOMPARE(ysOf("PRINT_DOOR_FILLING 7:").last(), 2490 + 317 + 6 * 169.0);
        }
        // The footer's page number on the last page equals the number of pages.
        QVERIFY(texts(*surface_).contains(QStringLiteral("PRINT_PAGE %1").arg(titles.size())));
        // A dry run counts the same pages.
        modPrint::State().dryRun = true;
        runOffer();
        modPrint::State().dryRun = false;
        QCOMPARE(int(modPrint::State().pageNumber), titles.size());
    }

    void doorListGaps_data()
    {
        QTest::addColumn<int>("style");
        QTest::addColumn<int>("doorArticle");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<QStringList>("absent");
        // Style 9999 stands for the missing door type: the label column and the values still
        // print, but no door rows.
        QTest::newRow("door type missing: labels and values, no rows")
            << 9999 << 4001 << QStringList{"PRINT_DOOR_TYPE", "PRINT_DOOR_PROFILE", "PRINT_DOOR_DIVIDERS", "PRINT_DOOR_WIDTH",
                                           "PRINT_DOOR_HEIGHT", "PRINT_DOOR_OVERLAP", "2400", " 0", "PRINT_PAGE 1"}
            << QStringList{"TENDER_NAME", "PRINT_DOOR 1", "Lomira door style"};
        // With the door article missing, the rows print without fillings or prices.
        QTest::newRow("door article missing: the row only")
            << 3253 << 9999 << QStringList{"Lomira door style", "TENDER_NAME", "PRINT_DOOR 1", "PRINT_DOOR 2"}
            << QStringList{"PRINT_DOOR_FILLING 1:", "1 000.00"};
    }
    void doorListGaps()
    {
        QFETCH(int, style);
        QFETCH(int, doorArticle);
        QFETCH(QStringList, expected);
        QFETCH(QStringList, absent);
        // One filling is enough here; the tests check which texts appear, not where.
        doors(2, doorArticle, {5000});
        project_->gDoors()->LetStyle(style);
        runOffer();
        const QStringList printed = texts(*surface_);
        for (const QString &text : expected)
            QVERIFY2(printed.contains(text), qPrintable(text));
        for (const QString &text : absent)
            QVERIFY2(!printed.contains(text), qPrintable(text));
        // With no door article, a row is only its Times 12 line, so door 2 follows door 1 by 317.
        if (doorArticle == 9999) // the row, then only the gap
            QCOMPARE(ysOf("PRINT_DOOR 2").first() - ysOf("PRINT_DOOR 1").first(), 317.0);
    }

    // --- Furnishing and accessory lists ------------------------------------------------------

    void emptyLists()
    {
        project_->t_PrintList = true;
        project_->t_Detailed = true;
        runOffer();
        // Only the first 14 texts are fixed; mid(14) appends whatever follows, so later texts do
        // not break the check.
        QCOMPARE(texts(*surface_), (QStringList{"PRINT_TITLE_3_SORN", "PRINT_FURNISHING_LIST", "PRINT_BLURB_1_SORN",
                                                "TENDER_OBJ_NO", "TENDER_ART_NO", "TENDER_NAME", "TENDER_PRICE",
                                                "PRINT_ACCESSORY_LIST", "TENDER_NUMBER", "TENDER_ART_NO", "TENDER_NAME",
                                                "TENDER_PRICE", "PRINT_PAGE 1", "Hall closet"})
                                       + texts(*surface_).mid(14));
        // Two tables with nothing in them leave exactly four drawn rules.
        QCOMPARE(surface_->callsOf(RecordingSurface::Kind::Line).size(), size_t(4));
        // Accessory heading: two lines below the header, 2 x 211.2 below the table.
        QCOMPARE(ysOf("PRINT_ACCESSORY_LIST"), QList<double>{3703 + 422 + 150});
    }

    void vatAndBrand_data()
    {
        QTest::addColumn<double>("divisor");
        QTest::addColumn<int>("productConcept");
        QTest::addColumn<QString>("blurb");
        QTest::addColumn<QString>("price");
        // 617.25 x price factor 2 = 1 234.50, printed unchanged with divisor 1.
        QTest::newRow("including VAT") << 1.0 << 1 << "PRINT_BLURB_1_SORN" << "1 234.50";
        // 1 234.50 / 1.25 = 987.60; the blurb switches to the no-VAT text.
        QTest::newRow("without VAT: divided") << 1.25 << 1 << "PRINT_BLURB_NOVAT_SORN" << "987.60";
        QTest::newRow("concept 4") << 1.0 << 4 << "PRINT_BLURB_1_VIRA" << "1 234.50";
    }
    void vatAndBrand()
    {
        QFETCH(double, divisor);
        QFETCH(int, productConcept);
        QFETCH(QString, blurb);
        QFETCH(QString, price);
        gProductConcept() = int16_t(productConcept);
        modPrint::SetVatDivisor(divisor);
        project_->t_PrintList = project_->t_Detailed = true;
        auto entry = line(1000, 617.25);
        entry->gPriceFactor = 2.0;
        project_->gArticles.push_back(entry);
        runOffer();
        QVERIFY(texts(*surface_).contains(blurb));
        const auto printed = printOf(*surface_, price);
        QCOMPARE(printed.text, price);
        // Lists print at 8 points: the width is the length of the text x 8 x 12, so the right edge
        // must meet the price column.
        QCOMPARE(printed.x1 + price.size() * 8 * 12, double(modPrint::State().priceColumn));
    }

    void groupedRows()
    {
        project_->t_PrintList = true;
        // The two Rail articles of 600 merge into one row with a count of 2; 800 stays a row of
        // its own.
        for (const float length : {600.0f, 800.0f, 600.0f}) {
            auto entry = line(1000, 10);
            entry->gName = QStringLiteral("Rail");
            entry->gCutoffLength = length;
            project_->gArticles.push_back(entry);
        }
        // 600.5 rounds to 600, 601.5 to 602 (halves to even).
        for (const float length : {600.5f, 601.5f})
            project_->gArticles.push_back(line(1000, 10)), project_->gArticles.back()->gCutoffLength = length;
        runOffer();
        QCOMPARE(ysOf("2").size(), 1);
        QCOMPARE(ysOf("1").size(), 3);
        // The Rail group's 600 sits on the row counted 2; the unnamed 600.5 sits on the second row
        // counted 1.
        QCOMPARE(ysOf("600"), (QList<double>{ysOf("2").first(), ysOf("1")[1]}));
        QCOMPARE(ysOf("800"), QList<double>{ysOf("1").first()});
        QCOMPARE(ysOf("602").size(), 1);
        // Four rows: Rail 600, Rail 800, unnamed 600 and unnamed 602.
        QCOMPARE(ysOf("10.00").size(), 4); // the unit price on every row
        // Grouping marks every article it has consumed, merged or not.
        for (const auto &entry : project_->gArticles)
            QVERIFY(entry->gCounted);
    }

    void groupedNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        // At 48 characters or fewer the name stays whole on the row's line.
        QTest::newRow("48 characters: one line") << QString(48, u'a') << QString(48, u'a') << QString();
        QTest::newRow("49, blank at 45") << QString(44, u'a') + " bbbb" << QString(44, u'a') + " " << "bbbb";
        QTest::newRow("49, blanks at 10 and 46: the one at or before 45")
            << QString(9, u'a') + " " + QString(35, u'a') + " bbb" << QString(9, u'a') + " "
            << QString(35, u'a') + " bbb";
        // No blank at or before position 45: the first line is left empty and the whole name moves
        // to the second line.
        QTest::newRow("60, no blank in the first 45") << QString(50, u'c') + " " + QString(9, u'd') << QString()
                                                      << QString(50, u'c') + " " + QString(9, u'd');
    }
    void groupedNames()
    {
        QFETCH(QString, name);
        QFETCH(QString, first);
        QFETCH(QString, second);
        project_->t_PrintList = true;
        auto entry = line(1000, 10);
        entry->gName = name;
        project_->gArticles.push_back(entry);
        runOffer();
        // The unit price anchors the row's y, since it prints once for this one article.
        const double row = ysOf("10.00").first();
        if (!first.isEmpty())
            QCOMPARE(ysOf(first), QList<double>{row});
        if (second.isEmpty()) {
            // The regular expression matches only name pieces, so exactly one piece means the name
            // was not split.
            QCOMPARE(texts(*surface_).filter(QRegularExpression("^[abcd ]+$")).size(), 1);
        } else {
            QCOMPARE(ysOf(second), QList<double>{row + 317});
            // With an empty first line only the second piece is printed; otherwise both are.
            QCOMPARE(texts(*surface_).filter(QRegularExpression("^[abcd ]+$")).size(), first.isEmpty() ? 1 : 2);
        }
    }

    void groupedHalfLine()
    {
        project_->t_PrintList = true;
        for (int i = 0; i < 5; ++i) {
            auto entry = line(1000 + 0, 10 + i);
            entry->gName = i == 3 ? QString(44, u'n') + " two2" : QStringLiteral("one");
            project_->gArticles.push_back(entry);
            // A distinct cutoff length for each article keeps all five in separate groups, so the
            // rows can be found by the lengths 1..5.
            entry->gCutoffLength = float(i + 1); // five groups
        }
        runOffer();
        QList<double> rows;
        for (int i = 0; i < 5; ++i)
            rows << ysOf(QString::number(i + 1)).first();
        // One line each, then the two-line row, then the half line after it.
        QCOMPARE(rows[1] - rows[0], 317.0);
        QCOMPARE(rows[3] - rows[2], 317.0);
        // Worked: after the two-line name, the next row lies 2 x 316.8 + 158.4 (half a line) = 792
        // below.
        QCOMPARE(rows[4] - rows[3], 792.0);
    }

    void firstColumns()
    {
        project_->t_PrintList = project_->t_Detailed = true;
        // With no object number set, the row prints no "-1" in the object column.
        project_->gArticles.push_back(line(1000, 10));       // object number -1
        project_->gArticles.push_back(line(1000, 10));
        project_->gArticles.back()->gShowObjectId = 7;
        // The accessory's count 3 prints right-aligned as " 3".
        project_->gAccessories.push_back(line(6000, 5, 3));
        runOffer();
        const QStringList printed = texts(*surface_);
        QVERIFY(printed.contains("7 "));
        QVERIFY(printed.contains(" 3"));
        // Checked both with and without the trailing blank, so the -1 can appear in neither form.
        QVERIFY(!printed.contains("-1 "));
        QVERIFY(!printed.contains("-1"));
    }

    void pageBreaks_data()
    {
        QTest::addColumn<bool>("detailed");
        QTest::addColumn<int>("shelves");
        QTest::addColumn<int>("accessories");
        QTest::addColumn<QStringList>("titles");
        QTest::addColumn<QList<double>>("headers"); // of the detailed furnishing table
        QTest::addColumn<int>("lastRowPage");
        const QString detailed = "PRINT_TITLE_3_SORN", grouped = "PRINT_TITLE_2_SORN";
        // Rows from 3703 at 211 twips each, 211.2 high; a row goes on the next page when it would
        // reach the footer and logo zone at 15070, with the column headers at 2200: no page holds
        // headers without a row. The accessory heading moves on in each case.
        QTest::newRow("49 rows") << true << 49 << 0 << QStringList{detailed, detailed} << QList<double>{3122} << 1;
        // Worked: row 53 starts at 3703 + 52 x 211 = 14675 and ends at 14886, above 15070.
        QTest::newRow("53 rows: the last ends at 14886")
            << true << 53 << 0 << QStringList{detailed, detailed} << QList<double>{3122} << 1;
        // Row 54 would start at 14886 and end at 15097, past 15070, so it opens page 2 under
        // headers at 2200.
        QTest::newRow("54 rows: the 54th would end at 15097")
            << true << 54 << 0 << QStringList{detailed, detailed} << QList<double>{3122, 2200} << 2;
        // The grouped table gets no TENDER_OBJ_NO header, so the headers list is empty.
        QTest::newRow("grouped table runs over") << false << 40 << 0 << QStringList{grouped, grouped} << QList<double>{} << 0;
        // 60 accessories overflow the page; the continuation page has the detailed title.
        QTest::newRow("accessories under the detailed title")
            << false << 1 << 60 << QStringList{grouped, detailed} << QList<double>{} << 0;
    }
    void pageBreaks()
    {
        QFETCH(bool, detailed);
        QFETCH(int, shelves);
        QFETCH(int, accessories);
        QFETCH(QStringList, titles);
        QFETCH(QList<double>, headers);
        QFETCH(int, lastRowPage);
        project_->t_PrintList = true;
        project_->t_Detailed = detailed;
        for (int i = 0; i < shelves; ++i) {
            auto entry = line(1000, 10);
            entry->gShowObjectId = i + 1;
            // Detailed rows get length 0. Grouped rows get distinct lengths, so none merge and the
            // row count stays equal to the shelf count.
            entry->gCutoffLength = detailed ? 0.0f : float(i + 1);
            project_->gArticles.push_back(entry);
        }
        for (int i = 0; i < accessories; ++i)
            project_->gAccessories.push_back(line(6000, 5, i + 1));
        runOffer();
        QCOMPARE(this->titles(), titles);
        QCOMPARE(ysOf("TENDER_OBJ_NO"), headers);
        if (detailed)
            QCOMPARE(pagesOf(QStringLiteral("%1 ").arg(shelves)), QList<int>{lastRowPage});
        QCOMPARE(bodyInFooterZone(*surface_), QStringList());
        // The grouped continuation repeats its headers: 2200 + 2 x 290.4 = 2781.
        if (!detailed && accessories == 0) // grouped continuation: 2200 + 2 x 290.4
            QCOMPARE(ysOf("TENDER_LENGTH").last(), 2781.0);

        // A dry run counts the same pages and draws nothing.
        const auto printed = surface_->callsOf(RecordingSurface::Kind::Print).size();
        modPrint::State().dryRun = true;
        runOffer();
        modPrint::State().dryRun = false;
        QCOMPARE(int(modPrint::State().pageNumber), titles.size());
        // The dry run must leave the Print call count unchanged.
        QCOMPARE(surface_->callsOf(RecordingSurface::Kind::Print).size(), printed);
    }

    void accessoryHeadingMoves_data()
    {
        QTest::addColumn<int>("shelves");
        QTest::addColumn<int>("accessories");
        QTest::addColumn<double>("heading");
        // Below the table: 3703 + 211 n + 422.4. The heading (500 between its rules), the column
        // headers two lines of Helvetica 11 bold (290.4) below it, and the first row (211.2) two
        // such lines further move to a new page together when they would reach 15070.
        QTest::newRow("45 rows, no accessory: the headers end at 14991") << 45 << 0 << 13620.0 + 150;
        // At 46 rows the headers would pass 15070, so the heading opens page 2 at 2200 + 150 =
        // 2350.
        QTest::newRow("46 rows, no accessory: they would end at 15202") << 46 << 0 << 2350.0;
        // One accessory row (211.2) joins the block, so 42 rows is the most that fits: 3703 + 42 x
        // 211 + 422.4 = 12987.
        QTest::newRow("42 rows: the first accessory ends at 14860") << 42 << 1 << 12987.0 + 150;
        QTest::newRow("43 rows: it would end at 15071") << 43 << 1 << 2350.0;
        QTest::newRow("43 rows, no accessory: the headers fit") << 43 << 0 << 13198.0 + 150;
    }
    void accessoryHeadingMoves()
    {
        QFETCH(int, shelves);
        QFETCH(int, accessories);
        QFETCH(double, heading);
        project_->t_PrintList = project_->t_Detailed = true;
        this->shelves(shelves);
        for (int i = 0; i < accessories; ++i)
            project_->gAccessories.push_back(line(6000, 5, i + 1));
        runOffer();
        QCOMPARE(ysOf("PRINT_ACCESSORY_LIST"), QList<double>{heading});
        // A heading above 3000 can only be at the top of a second page, so there are two titles.
        QCOMPARE(titles().size(), heading < 3000 ? 2 : 1);
    }

    // --- Design sketch -----------------------------------------------------------------------

    void sketchSizes_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<bool>("landscape");
        QTest::addColumn<QList<double>>("sizes"); // Dw, Dh, Pw, Ph; empty: no picture
        // Box 10000 x 10200 (portrait), 10200 x 10000 (landscape).
        QTest::newRow("3000 x 2400 by width") << 3000 << 2400 << false << QList<double>{10000, 8000, 10000, 8000};
        // Scaling by width would make the height 20000, so the height decides: 10200, and a width
        // of 5100.
        QTest::newRow("1200 x 2400 by height") << 1200 << 2400 << false << QList<double>{5100, 10200, 5100, 10200};
        QTest::newRow("square by width") << 2400 << 2400 << false << QList<double>{10000, 10000, 10000, 10000};
        // The landscape box is 10200 wide: 3000 x 2400 becomes 10200 x 8160, painted turned so
        // that width and height swap.
        QTest::newRow("landscape: Pw = Dh") << 3000 << 2400 << true << QList<double>{10200, 8160, 8160, 10200};
        QTest::newRow("width 0") << 0 << 2400 << false << QList<double>{};
        QTest::newRow("height 0") << 3000 << 0 << true << QList<double>{};
    }
    void sketchSizes()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(bool, landscape);
        QFETCH(QList<double>, sizes);
        // The arguments are the page size 12000 x 16800, the wall size and the orientation; a zero
        // side gives an invalid size.
        const auto size = modPrint::SketchSizeOf(12000, 16800, width, height, landscape);
        QCOMPARE(size.valid, !sizes.isEmpty());
        if (sizes.isEmpty())
            return;
        QCOMPARE((QList<double>{size.drawWidth, size.drawHeight, double(size.paintWidth), double(size.paintHeight)}), sizes);
        // A page only 1800 wide leaves a box with no width, so no size is valid.
        QVERIFY(!modPrint::SketchSizeOf(1800, 16800, width, height, landscape).valid); // a box without width
    }

    void sketchPage_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("landscape");
        QTest::addColumn<QSize>("pixels");  // painted picture; empty: none
        QTest::addColumn<double>("textTop");
        // 10000 x 8000 twips at 15 twips a pixel is 667 x 533. Texts start at 2200 + 8000 + 400 =
        // 10600.
        QTest::newRow("portrait") << 3000 << false << QSize(667, 533) << 10600.0;
        // Landscape paints 8160 x 10200 (544 x 680 pixels), so the texts start at 2200 + 10200 +
        // 400 = 12800.
        QTest::newRow("landscape: turned") << 3000 << true << QSize(544, 680) << 12800.0;
        // With no picture, the texts start 400 below the title line: 2600.
        QTest::newRow("width 0: texts and footer only") << 0 << false << QSize() << 2600.0;
    }
    void sketchPage()
    {
        QFETCH(int, width);
        QFETCH(bool, landscape);
        QFETCH(QSize, pixels);
        QFETCH(double, textTop);
        project_->LetWidth(int16_t(width));
        project_->LetCeilingHeight(2600);
        project_->t_PrintDesign = true;
        project_->t_Landscape = landscape;
        project_->c_Cust_Name = QStringLiteral("Ann Berg\r\nFlat 3");
        runOffer();
        QList<RecordingSurface::Call> sketches;
        // Only pictures whose top is 2200 count as the sketch; other pictures on the page are left
        // out.
        for (const auto &call : surface_->callsOf(RecordingSurface::Kind::Picture))
            if (call.y1 == 2200.0)
                sketches << call;
        QCOMPARE(sketches.size(), pixels.isEmpty() ? 0 : 1);
        if (!pixels.isEmpty()) {
            QCOMPARE(sketches[0].pictureSize, pixels);
            const double pw = sketches[0].x2 - sketches[0].x1;
            // The painted picture is centred across the 12000-twip page.
            QCOMPARE(sketches[0].x1, (12000 - pw) / 2);
        }
        QCOMPARE(ysOf("GENERIC_WIDTH:"), QList<double>{textTop});
        QCOMPARE(ysOf("200 mm").size(), 1);
        QVERIFY(texts(*surface_).contains("Ann Berg"));
        // Only the customer name's first line, before the CR LF, is printed.
        QVERIFY(!texts(*surface_).filter("Flat").size());
        QCOMPARE(ysOf("PRINT_PAGE 1").size(), 1);
    }

    void sketchGrid_data()
    {
        QTest::addColumn<QString>("setting"); // empty: no key
        QTest::addColumn<bool>("grid");
        QTest::newRow("key missing") << QString() << true;
        QTest::newRow("Yes") << "Yes" << true;
        // Only the exact value "Yes" turns the grid on; "yes" counts as off, while a missing key
        // means on.
        QTest::newRow("yes") << "yes" << false;
        QTest::newRow("No") << "No" << false;
    }
    void sketchGrid()
    {
        QFETCH(QString, setting);
        QFETCH(bool, grid);
        if (!setting.isEmpty())
            PrivateProfile::write("View", "DrawGrid", setting);
        // Rulers are off, so any ink on the sampled line can only be the grid.
        PrivateProfile::write("View", "DrawRulers", "No");
        project_->t_PrintDesign = true;
        runOffer();
        PictureSurface &drawing = frmRsrc::instance().picture(0);
        // Samples one horizontal line of drawing coordinates from 20 to 80 at height 1000; any
        // pixel that is not white counts as grid.
        const QPointF from = drawing.toDevice(QPointF(20, 1000)), to = drawing.toDevice(QPointF(80, 1000));
        bool marked = false;
        for (int x = int(from.x()); x <= int(to.x()); ++x)
            marked = marked || drawing.image().pixel(x, int(from.y())) != qRgb(255, 255, 255);
        QCOMPARE(marked, grid);
    }

    void sketchDoorBars()
    {
        PrivateProfile::write("View", "DrawGrid", "No");
        PrivateProfile::write("View", "DrawRulers", "No");
        project_->LetWidth(2900);
        doors(3, 4001, {5000});
        project_->Overlap = 50;
        // (2900 + 2 x 50 overlap) / 3 doors = 1000.
        QCOMPARE(int(project_->DoorWidth()), 1000);
        project_->t_PrintDesign = true;
        runOffer();
        PictureSurface &drawing = frmRsrc::instance().picture(0);
        // The bars are placed relative to the height of one text line, so probes use h from the
        // drawing's own font.
        const double h = drawing.TextHeight("0");
        const auto black = [&](double x, double y) {
            const QPointF at = drawing.toDevice(QPointF(x, y));
            return drawing.image().pixel(int(at.x()), int(at.y())) == qRgb(0, 0, 0);
        };
        // Door 1 (0..1000) and door 3 (1900..2900) upper, door 2 (950..1950) lower.
        for (const double x : {20.0, 500.0, 2400.0, 2880.0}) {
            // Upper bars are black at h + 55 below the wall but not at h + 65.
            QVERIFY(black(x, -(h + 55)));
            QVERIFY(!black(x, -(h + 65)));
        }
        // These x values lie only on door 2, whose bar sits lower, at h + 65.
        for (const double x : {1100.0, 1425.0, 1850.0}) {
            QVERIFY(black(x, -(h + 65)));
            QVERIFY(!black(x, -(h + 55)));
        }
    }

    // Module captions on the sketch: a module at the wall's right end, one reaching near the
    // wall's top, two narrow neighbours with long names. Each caption lies whole inside the
    // picture, with ink in it and no line of the drawing (grid, rulers, wall) running through it;
    // no caption covers another; the picture, widened where a caption needs room, stays inside the
    // page's box with the texts under it. A module in the middle keeps the picture at its size.
    void sketchKeepsCaptions_data()
    {
        // Each rectangle is a module's place; the loop below builds two side walls 19 wide and a
        // shelf between them at half height.
        QTest::addColumn<QList<QRectF>>("modules"); // x: left to right, y: 0 to the side walls' height (mm)
        QTest::addColumn<bool>("landscape");
        QTest::addColumn<bool>("widened");
        QTest::newRow("at the right end") << QList<QRectF>{{2400, 0, 600, 2000}} << false << true;
        QTest::newRow("reaching near the top") << QList<QRectF>{{1000, 0, 600, 2380}} << false << true;
        QTest::newRow("both, landscape") << QList<QRectF>{{2400, 0, 600, 2000}, {1000, 0, 600, 2380}} << true << true;
        QTest::newRow("neighbours with long names")
            << QList<QRectF>{{1000, 0, 400, 1800}, {1400, 0, 400, 1800}} << false << false;
        QTest::newRow("in the middle: no room needed") << QList<QRectF>{{1000, 0, 600, 1800}} << false << false;
    }
    void sketchKeepsCaptions()
    {
        QFETCH(QList<QRectF>, modules);
        QFETCH(bool, landscape);
        QFETCH(bool, widened);
        for (const QRectF &place : modules) {
            auto module = std::make_shared<cItem>();
            module->gModuleType = 1;
            // Names differ by module width, so captions can be told apart in failure messages.
            module->gName = QStringLiteral("Wide shelf unit %1").arg(place.width());
            module->gDescription = QStringLiteral("Side walls and shelves to measure");
            for (const QRectF &part : {QRectF(place.left(), 0, 19, place.height()),
                                       QRectF(place.left() + 19, place.height() / 2, place.width() - 38, 20),
                                       QRectF(place.right() - 19, 0, 19, place.height())}) {
                auto item = std::make_shared<cItem>();
                // Parts 19 wide are side walls (drawing id 2); the shelf is 3.
                item->gDrawingId = part.width() == 19 ? 2 : 3;
                item->gMeshId = -1;
                item->gV = AxisVector(float(part.left()), float(part.top()), 0.0f);
                item->gCV = AxisVector(float(part.width()), float(part.height()), 400.0f);
                module->gChilds.push_back(item);
            }
            project_->currentView().gItems.push_back(module);
        }
        project_->t_PrintDesign = true;
        project_->t_Landscape = landscape;
        runOffer();

        PictureSurface &drawing = frmRsrc::instance().picture(0);
        const QImage &image = drawing.image();
        // Picture bounds in drawing units; y grows upward, so bottom is below top.
        const double left = drawing.ScaleLeft(), right = left + drawing.ScaleWidth();
        const double top = drawing.ScaleTop(), bottom = top + drawing.ScaleHeight();
        const auto captions = SornProjectDraw(*project_).Captions(drawing);
        // One caption per module.
        QCOMPARE(int(captions.size()), int(modules.size()));
        const auto white = [&](int x, int y) { return image.pixel(x, y) == qRgb(255, 255, 255); };
        for (size_t i = 0; i < captions.size(); ++i) {
            const auto &caption = captions[i];
            const QString where = QStringLiteral("%1: %2..%3 x %4..%5 in %6..%7 x %8..%9")
                                      .arg(caption.name)
                                      .arg(caption.left).arg(caption.right()).arg(caption.bottom()).arg(caption.top())
                                      .arg(left).arg(right).arg(bottom).arg(top);
            // The whole caption must lie inside the picture's scale on all four sides.
            QVERIFY2(caption.left >= left && caption.right() <= right && caption.bottom() >= bottom && caption.top() <= top,
                     qPrintable(where));
            for (size_t j = 0; j < i; ++j) {
                const auto &earlier = captions[j];
                // Two captions pass when they are apart on at least one axis.
                QVERIFY2(caption.right() <= earlier.left || earlier.right() <= caption.left
                             || caption.top() <= earlier.bottom() || earlier.top() <= caption.bottom(),
                         qPrintable(where + QStringLiteral(" covers ") + earlier.name));
            }
            // Each text's rectangle in pixels: ink in it, and no row or column dark from end to end.
            for (const auto &[textTop, width, height] :
                 {std::tuple{caption.nameTop, caption.nameWidth, caption.nameHeight},
                  std::tuple{caption.descriptionTop, caption.descriptionWidth, caption.descriptionHeight}}) {
                // Maps the text's rectangle to pixels, rounds it outward, drops the extra last row
                // and column, and clips it to the image.
                const QRect box = QRectF(drawing.toDevice(QPointF(caption.left, textTop)),
                                         drawing.toDevice(QPointF(caption.left + width, textTop - height)))
                                      .toAlignedRect()
                                      .adjusted(0, 0, -1, -1)
                                      .intersected(image.rect());
                // A box this small would mean the text was squeezed or clipped almost away.
                QVERIFY2(box.width() > 20 && box.height() > 5, qPrintable(where));
                int ink = 0;
                for (int y = box.top(); y <= box.bottom(); ++y) {
                    int dark = 0;
                    for (int x = box.left(); x <= box.right(); ++x)
                        dark += white(x, y) ? 0 : 1;
                    ink += dark;
                    // A row dark all across would be a drawing line through the text, not letters.
                    QVERIFY2(dark < box.width(), qPrintable(where + QStringLiteral(": a line along row %1").arg(y)));
                }
                QVERIFY2(ink > 0, qPrintable(where + QStringLiteral(": no text")));
                for (int x = box.left(); x <= box.right(); ++x) {
                    int dark = 0;
                    for (int y = box.top(); y <= box.bottom(); ++y)
                        dark += white(x, y) ? 0 : 1;
                    // Same check down each column, for vertical lines such as walls or rulers.
                    QVERIFY2(dark < box.height(), qPrintable(where + QStringLiteral(": a line down column %1").arg(x)));
                }
            }
        }

        // The painted sketch: inside the box of 10000 x 10200 twips under the title, the texts
        // 400 under it; its pixels are the drawing's (turned in landscape).
        QList<RecordingSurface::Call> sketches;
        for (const auto &call : surface_->callsOf(RecordingSurface::Kind::Picture))
            if (call.y1 == 2200.0)
                sketches << call;
        QCOMPARE(sketches.size(), 1);
        const auto &sketch = sketches[0];
        // The 10000-wide box centred on the 12000 page spans 1000..11000, and it is 10200 high
        // below 2200; half a twip is allowed for rounding.
        QVERIFY2(sketch.x1 >= 1000 - 0.5 && sketch.x2 <= 11000 + 0.5 && sketch.y2 <= 2200 + 10200 + 0.5,
                 qPrintable(QStringLiteral("%1..%2 x %3..%4").arg(sketch.x1).arg(sketch.x2).arg(sketch.y1).arg(sketch.y2)));
        // In landscape the picture is painted turned, so its pixel size is the image's transposed.
        QCOMPARE(sketch.pictureSize, landscape ? image.size().transposed() : image.size());
        QCOMPARE(ysOf("GENERIC_WIDTH:"), QList<double>{sketch.y2 + 400});
        // 667 x 533 and 680 x 544 are the sizes without widening; any other size means room was
        // added for a caption.
        QCOMPARE(image.size() != (landscape ? QSize(680, 544) : QSize(667, 533)), widened); // the wall's orientation

        // For a person to look at.
        QString name = QStringLiteral("sketch-captions-%1.png").arg(QString::fromLatin1(QTest::currentDataTag()));
        // Turns the data tag into a file name: blanks become dashes, and commas and colons are
        // dropped.
        name.replace(u' ', u'-').remove(u',').remove(u':');
        QVERIFY(image.save(QDir(qEnvironmentVariable("SORN_BUILD_DIR")).filePath(name)));
    }

    void sketchDryRun()
    {
        project_->t_PrintDesign = true;
        PictureSurface &drawing = frmRsrc::instance().picture(0);
        // A small red image serves as a marker: the dry run must not redraw the sketch.
        drawing.resizePixels(5, 5);
        drawing.editImage().fill(Qt::red);
        const QImage before = drawing.image();
        modPrint::State().dryRun = true;
        runOffer();
        modPrint::State().dryRun = false;
        QCOMPARE(drawing.image(), before);
        QVERIFY(surface_->callsOf(RecordingSurface::Kind::Print).empty());
        // Even with nothing drawn, the dry run counts the one sketch page.
        QCOMPARE(int(modPrint::State().pageNumber), 1);
    }
};

SORN_TEST_MAIN(PrintPagesTest)
#include "tst_printpages.moc"
