#include "CDBCon.h"
#include "PrintFixture.h"
#include "TestSupport.h"

#include <QtTest/QtTest>

using namespace PrintFixture;

// The offer's front page on a recording printer of 12000 x 16800 twips: the label font's line
// step L is 290 (Helvetica 11: 264 x 1.1 = 290.4), the price column 10700, a Times 12 character 144
// twips wide. And the catalogue look-ups it prints.
class FrontPageTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<RecordingSurface> surface_;
    std::shared_ptr<SornProject> project_;
    FakeResellerLogo reseller_;

    // Two views, three doors of type 12 (3000), both side panels in White melamine (200), a shelf
    // (12 345.50), three hooks (15) and an extra cost of 100: 15 660.50 in all.
    void fullProject()
    {
        project_ = project(2);
        addDoors(*project_, 3);
        project_->Sidebars = 3;
        project_->SidebarColor = 31;
        project_->gArticles.push_back(line(5000, 200));
        project_->gArticles.push_back(line(1000, 12345.5));
        project_->gAccessories.push_back(line(6000, 5, 3));
        project_->c_ExtraText = QStringLiteral("Delivery");
        project_->c_ExtraCost = Currency(100.0);
    }

    void print(bool withOrderCondition = false)
    {
        modPrint::ResetPages();
        modPrint::PrintOverview(*project_, surface_.get(), withOrderCondition);
    }

    // "x text" of every print at the height, in the order printed.
    QStringList at(double y) const
    {
        QStringList found;
        for (const auto &call : surface_->callsOf(RecordingSurface::Kind::Print))
            if (call.y1 == y)
                found << num(call.x1) + u' ' + call.text;
        return found;
    }

    // A price right-aligned at the price column, as printed.
    static QString price(const QString &text) { return num(10700 - 144 * text.size()) + u' ' + text; }

private slots:
    void initTestCase() { QVERIFY(openCatalogue()); }
    void cleanupTestCase() { endTestCase(); }
    void init()
    {
        startTest(reseller_);
        surface_ = page(true);
        fullProject();
    }
    void cleanup()
    {
        resetPrinting();
        gProductConcept() = 1;
        ProgramState::closeProject();
    }

    void headAndBlocks()
    {
        project_->c_Cust_No = QStringLiteral("C-17");
        project_->c_Cust_Name = QStringLiteral("Ann Berg\r\nc/o Lind");
        project_->c_Res_zip = QStringLiteral("41101");
        project_->c_Res_City = QStringLiteral("Harbour");
        project_->c_Goods_Mark = QStringLiteral("Gate 4");
        print();
        QCOMPARE(at(1200).size(), 1); // the title; the total stays on the page
        QVERIFY(at(1200).first().endsWith(QStringLiteral(" PRINT_TITLE_1_SORN")));
        QCOMPARE(at(2350), (QStringList{"800 FRA_RESELLER", "5800 FRA_CUSTOMER"}));
        // Row k at 2800 + k x 290: labels first, then values; a value with a line break goes on a
        // line of Times 12 further down, and the row below it on its side moves down beneath it.
        // Each block's values share a column 200 right of its widest label of a row with a value
        // (the keys stand for the labels here: "RES_DELIVERY_PRINT" of 18 characters of Helvetica
        // 11 bold, 2376 wide, and "RES_CONDITIONS", 1848), as they would run into the value
        // columns at 2200 and 7200.
        QCOMPARE(at(2800), (QStringList{"800 RES_CUST_NO", "5800 RES_NAME", "3376 C-17", "7848 Ann Berg"}));
        QCOMPARE(at(3090), (QStringList{"800 RES_COMPANY"}));
        QCOMPARE(at(2800 + 317), (QStringList{"7848 c/o Lind"}));
        QCOMPARE(at(2800 + 317 + 290), (QStringList{"5800 RES_ADDRESS"}));
        QCOMPARE(at(2800 + 3 * 290), (QStringList{"3376 41101   Harbour"}));
        QCOMPARE(at(2800 + 11 * 290), (QStringList{"5800 RES_G_MARK", "7848 Gate 4"}));
        QCOMPARE(printOf(*surface_, QStringLiteral("RES_G_MARK")).state.fontName, QStringLiteral("Helvetica"));
        QVERIFY(printOf(*surface_, QStringLiteral("RES_G_MARK")).state.fontBold);
        QCOMPARE(printOf(*surface_, QStringLiteral("Gate 4")).state.fontName, QStringLiteral("Times"));
        QCOMPARE(printOf(*surface_, QStringLiteral("Gate 4")).state.fontSize, 12.0);
        // Rules at 2200, 2700 and 100 below the blocks' last row (12, at 6280), to the right edge
        // (ScaleWidth - 1200).
        const QStringList lines = describe(surface_->callsOf(RecordingSurface::Kind::Line));
        QCOMPARE(lines.mid(0, 3), (QStringList{"L 800 2200 10800 2200", "L 800 2700 10800 2700", "L 800 6670 10800 6670"}));
    }

    void orderNumbersOnlyOnceSent_data()
    {
        QTest::addColumn<int>("projectId");
        QTest::addColumn<bool>("resellerLogo");
        QTest::addColumn<QStringList>("line");
        QTest::newRow("never sent") << 0 << true << QStringList{};
        // The labels (12 and 17 characters of Helvetica 11 bold, 1584 and 2244 wide) would run
        // into their values at the value columns: each value starts 200 right of its label.
        QTest::newRow("sent, no reseller logo")
            << 412 << false << QStringList{"800 RES_ORDER_NO", "2584 O-99", "5800 RES_SORN_ORDER_NO", "8244 B-7"};
        // The reseller logo (2250 wide) starts at 12000 - 1200 - 2250 = 8550: "B-7" (396 wide)
        // would end at 8640, so our number and its label move 290 left to end 200 short of it.
        QTest::newRow("sent, beside the reseller logo")
            << 412 << true << QStringList{"800 RES_ORDER_NO", "2584 O-99", "5510 RES_SORN_ORDER_NO", "7954 B-7"};
    }
    void orderNumbersOnlyOnceSent()
    {
        QFETCH(int, projectId);
        QFETCH(bool, resellerLogo);
        QFETCH(QStringList, line);
        reseller_.hasLogo = resellerLogo;
        project_->gProjectId = projectId;
        project_->c_OrderNo = QStringLiteral("O-99");
        project_->c_BatchOrderNo = QStringLiteral("B-7");
        print();
        QCOMPARE(at(1900), line);
        QCOMPARE(describe(surface_->callsOf(RecordingSurface::Kind::Line)).first(), QStringLiteral("L 800 2200 10800 2200"));
    }

    // The remark and the conditions break at blanks inside their blocks: the remark from its
    // block's value column (3376) to 200 short of the right column (5600), 15 characters of Times
    // 12; the conditions from theirs (7848) to the right edge (10800), 20 characters. A word
    // longer than the row is cut, the words after it follow on its last piece. The rule under the
    // blocks and the product type move down below the remark's last line.
    void longRemarkAndConditions()
    {
        project_->c_Other = QStringLiteral("The fitter calls a day ahead and brings the long ladder.\r\n")
                            + QString(20, u'x') + QStringLiteral(" ok");
        project_->c_Conditions = QStringLiteral("Net 30 days; 2 % off within ten days");
        print();
        // Row 10 at 5700, its lines 317 apart (Times 12: 288 x 1.1).
        QCOMPARE(at(5700), (QStringList{"800 RES_OTHER", "3376 The fitter"}));
        QCOMPARE(at(6017), (QStringList{"3376 calls a day"}));
        QCOMPARE(at(6334), (QStringList{"3376 ahead and"}));
        QCOMPARE(at(6651), (QStringList{"3376 brings the long"}));
        QCOMPARE(at(6968), (QStringList{"3376 ladder."}));
        QCOMPARE(at(7285), (QStringList{"3376 " + QString(15, u'x')}));
        QCOMPARE(at(7602), (QStringList{"3376 " + QString(5, u'x') + " ok"}));
        // Row 12 at 6280.
        QCOMPARE(at(6280), (QStringList{"5800 RES_CONDITIONS", "7848 Net 30 days; 2 % off"}));
        QCOMPARE(at(6597), (QStringList{"7848 within ten days"}));
        // The blocks end one step below the remark's last line: the rule 100, the product 400
        // below that.
        QCOMPARE(describe(surface_->callsOf(RecordingSurface::Kind::Line)).value(2), QStringLiteral("L 800 7992 10800 7992"));
        QCOMPARE(at(8292).value(0), QStringLiteral("800 PRINT_PTYPE"));
    }

    void productType_data()
    {
        QTest::addColumn<int>("doors");
        QTest::addColumn<int>("views");
        QTest::addColumn<int>("sidebars");
        QTest::addColumn<QString>("key");
        QTest::newRow("no doors, one view") << 0 << 1 << 3 << "WIZ_NEW_S1_O1";
        QTest::newRow("no doors, two views") << 0 << 2 << 0 << "WIZ_NEW_S1_O6";
        QTest::newRow("doors, both panels") << 2 << 1 << 3 << "WIZ_NEW_S1_O2";
        QTest::newRow("doors, panel 1") << 2 << 1 << 1 << "WIZ_NEW_S1_O4";
        QTest::newRow("doors, panel 2") << 1 << 3 << 2 << "WIZ_NEW_S1_O3";
        QTest::newRow("doors, no panels") << 2 << 2 << 0 << "WIZ_NEW_S1_O5";
    }
    void productType()
    {
        QFETCH(int, doors);
        QFETCH(int, views);
        QFETCH(int, sidebars);
        QFETCH(QString, key);
        project_ = project(int16_t(views));
        if (doors > 0)
            addDoors(*project_, doors);
        project_->Sidebars = int16_t(sidebars);
        print();
        QCOMPARE(at(6970), (QStringList{"800 PRINT_PTYPE", "2200 " + key}));
    }

    void validityAndViewSizes()
    {
        project_->c_Dt_Validity = QStringLiteral("30 days");
        project_->CurrentView = 1;
        print();
        // The product type at 6970 (300 below the rule under the blocks at 6670).
        QCOMPARE(at(7260), (QStringList{"800 RES_VALIDITY", "2200 30 days"}));
        QCOMPARE(at(7550), (QStringList{"800 1. GENERIC_WIDTH:", "5800 GENERIC_HEIGHT:", "2200 3000 mm", "7200 2400 mm"}));
        QCOMPARE(at(7840), (QStringList{"800 2. GENERIC_WIDTH:", "5800 GENERIC_HEIGHT:", "2200 3100 mm", "7200 2400 mm"}));
        QCOMPARE(int(project_->CurrentView), 1);
        // One empty step after the views: the door line at 7840 + 2 x 290.
        QVERIFY(at(8420).contains(QStringLiteral("800 PRINT_DOOR_TYPE")));
    }

    // Label, description and price of every group, in order, each followed by an empty step of
    // L = 290 (the doors too, however many). The total and its closing texts (down to the order
    // condition at Y + 2090) fit above the footer and logo zone (from 16800 - 1730 = 15070): the
    // front page is one page.
    void priceLines()
    {
        print(true);
        QCOMPARE(at(8130), (QStringList{"800 PRINT_DOOR_TYPE", "2200 Lomira door style", price("3 000.00 CUR")}));
        // The panels' description 200 right of their label (14 characters of Helvetica 11 bold,
        // 1848 wide), which would run into it at 2600.
        QCOMPARE(at(8130 + 2 * 290), (QStringList{"800 PRINT_SIDEBARS", "2848 White melamine", price("200.00 CUR")}));
        QCOMPARE(at(9290), (QStringList{"800 PRINT_FURNISHING", price("12 345.50 CUR")}));
        QCOMPARE(at(9870), (QStringList{"800 PRINT_ACCESSORIES", price("15.00 CUR")}));
        QCOMPARE(at(10450), (QStringList{"800 Delivery", price("100.00 CUR")}));
        QCOMPARE(pageTitles(*surface_), (QStringList{"PRINT_TITLE_1_SORN"}));
        QCOMPARE(at(11030), (QStringList{"800 PRINT_GRAND_TOTAL_INCL_VAT", price("15 660.50 CUR")}));
        QCOMPARE(printOf(*surface_, QStringLiteral("PRINT_GRAND_TOTAL_INCL_VAT")).state.fontName, QStringLiteral("Helvetica"));
        QCOMPARE(printOf(*surface_, QStringLiteral("15 660.50 CUR")).state.fontName, QStringLiteral("Times"));
        // Closing: rule at Y + L + 200 = Y + 490 (to the right edge), blurb 100 below the rule,
        // signature line 1000 below the blurb, its label 100 below the line, the order condition
        // 400 below the label.
        const QStringList lines = describe(surface_->callsOf(RecordingSurface::Kind::Line));
        QCOMPARE(lines.mid(3), (QStringList{"L 800 11520 10800 11520", "L 800 12620 4300 12620"}));
        QCOMPARE(at(11620), (QStringList{"800 PRINT_BLURB_1_SORN"}));
        QCOMPARE(at(12720), (QStringList{"800 PRINT_SIGNATURE"}));
        QCOMPARE(at(13120), (QStringList{"800 ORDER_CONDITION"}));
        QCOMPARE(printOf(*surface_, QStringLiteral("PRINT_SIGNATURE")).state.fontSize, 8.0);
        QCOMPARE(int(modPrint::State().currentY), 11030 + 100);
        QVERIFY(texts(*surface_).contains(QStringLiteral("PRINT_PAGE 1")));
        QVERIFY(!texts(*surface_).contains(QStringLiteral("PRINT_PAGE 2")));
    }

    // The total stays with its closing texts: on the page when the whole block, from the total
    // down to the last closing text (the signature's line of Times 8 ends at Y + 1901, the order
    // condition's at Y + 2301), fits above the footer and logo zone at 15070; else all of it on a
    // second page under the title. Each line of the extra cost's text beyond its first adds a step
    // of 290 above the total (at 11030 with a text of one line).
    void closingTextsStayTogether_data()
    {
        QTest::addColumn<int>("extraLines");
        QTest::addColumn<bool>("condition");
        QTest::addColumn<int>("pages");
        QTest::addColumn<double>("total");
        QTest::newRow("eight lines: the signature ends at 14961") << 8 << false << 1 << 13060.0;
        QTest::newRow("eight lines and the order condition: it would end at 15361") << 8 << true << 2 << 2200.0;
        QTest::newRow("six lines and the order condition: it ends at 14781") << 6 << true << 1 << 12480.0;
        QTest::newRow("nine lines: the signature would end at 15251") << 9 << false << 2 << 2200.0;
    }
    void closingTextsStayTogether()
    {
        QFETCH(int, extraLines);
        QFETCH(bool, condition);
        QFETCH(int, pages);
        QFETCH(double, total);
        QStringList extra;
        for (int i = 1; i <= extraLines; ++i)
            extra << QStringLiteral("Line %1").arg(i);
        project_->c_ExtraText = extra.join(QStringLiteral("\r\n"));
        print(condition);
        QCOMPARE(pageTitles(*surface_).size(), pages);
        QCOMPARE(printOf(*surface_, QStringLiteral("PRINT_GRAND_TOTAL_INCL_VAT")).y1, total);
        QCOMPARE(printOf(*surface_, QStringLiteral("PRINT_SIGNATURE")).y1, total + 1690);
        QCOMPARE(printOf(*surface_, QStringLiteral("Line %1").arg(extraLines)).y1, 10450.0 + (extraLines - 1) * 290);
        QVERIFY(texts(*surface_).contains(QStringLiteral("PRINT_PAGE %1").arg(pages)));
        QCOMPARE(bodyInFooterZone(*surface_), QStringList());
    }

    // No doors, no panels, no articles, no accessories: the extra cost still prints, a negative
    // one too, under its own text or, without one, under the plain label.
    void groupsWithoutContentAreLeftOut_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("label");
        QTest::newRow("its own text") << "Discount" << "Discount";
        QTest::newRow("no text") << "" << "PRINT_EXTRA_COST";
        QTest::newRow("blanks only") << "   " << "PRINT_EXTRA_COST";
    }
    void groupsWithoutContentAreLeftOut()
    {
        QFETCH(QString, text);
        QFETCH(QString, label);
        project_ = project(1);
        project_->c_ExtraCost = Currency(-50.0);
        project_->c_ExtraText = text;
        print();
        QCOMPARE(at(7840), (QStringList{"800 " + label, price("-50.00 CUR")}));
        QCOMPARE(at(8420), (QStringList{"800 PRINT_GRAND_TOTAL_INCL_VAT", price("-50.00 CUR")}));
        QVERIFY(!texts(*surface_).contains(QStringLiteral("PRINT_DOOR_TYPE")));
        QVERIFY(!texts(*surface_).contains(QStringLiteral("ORDER_CONDITION")));
    }

    void rebatesWithoutTheirLabels()
    {
        for (int group = 1; group <= 4; ++group)
            project_->LetRebate(group, 10);
        project_->t_Discount = false;
        print();
        QCOMPARE(at(8130), (QStringList{"800 PRINT_DOOR_TYPE", "2200 Lomira door style", price("2 700.00 CUR")}));
        QCOMPARE(at(9290), (QStringList{"800 PRINT_FURNISHING", price("11 110.95 CUR")}));
        QCOMPARE(texts(*surface_).filter(QStringLiteral("_REB")), QStringList());
        // 2700 + 180 + 11110.95 + 13.5 + 100
        QCOMPARE(at(11030).last(), price("14 104.45 CUR"));
    }

    void rebateLabels()
    {
        QVERIFY(openCatalogue(2));
        project_->LetRebate(1, 10);
        project_->LetRebate(2, 5);
        project_->LetRebate(3, 0);
        project_->t_Discount = true;
        print();
        QCOMPARE(at(8130), (QStringList{"800 PRINT_DOOR_TYPE", "5800 Rebate 10 % (10)", "2200 Lomira door style",
                                        price("2 700.00 CUR")}));
        QCOMPARE(at(8710).first(), QStringLiteral("800 Panels -5%"));
        QCOMPARE(at(8710).value(1), QStringLiteral("2600 Weiss Melamin")); // clear of its label (1320 wide)
        QCOMPARE(at(9290).first(), QStringLiteral("800 PRINT_FURNISHING")); // rebate 0: the plain label
        QVERIFY(openCatalogue(1));
    }

    void foldingDoors_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("doors");
        QTest::addColumn<QString>("style");
        QTest::newRow("type 14, one door") << 14 << 1 << "Lomira door style, SINGLE_DOOR";
        QTest::newRow("type 14, two doors") << 14 << 2 << "Lomira door style, DOUBLE_DOOR";
        QTest::newRow("type 12, one door") << 12 << 1 << "Lomira door style";
    }
    void foldingDoors()
    {
        QFETCH(int, type);
        QFETCH(int, doors);
        QFETCH(QString, style);
        project_ = project(1);
        addDoors(*project_, doors, type);
        print();
        QCOMPARE(at(7840).value(1), QStringLiteral("2200 ") + style);
    }

    void pricesWithoutVat_data()
    {
        QTest::addColumn<int>("productConcept");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("blurb");
        QTest::newRow("concept 1") << 1 << "PRINT_TITLE_1_SORN" << "PRINT_BLURB_NOVAT_SORN";
        QTest::newRow("concept 4") << 4 << "PRINT_TITLE_1_VIRA" << "PRINT_BLURB_NOVAT_VIRA";
    }
    void pricesWithoutVat()
    {
        QFETCH(int, productConcept);
        QFETCH(QString, title);
        QFETCH(QString, blurb);
        gProductConcept() = int16_t(productConcept);
        modPrint::SetVatDivisor(1.25);
        print();
        QVERIFY(at(1200).first().endsWith(u' ' + title));
        QCOMPARE(at(8130).last(), price("2 400.00 CUR"));
        QCOMPARE(at(8710).last(), price("160.00 CUR"));
        QCOMPARE(at(9290).last(), price("9 876.40 CUR"));
        QCOMPARE(at(9870).last(), price("12.00 CUR"));
        QCOMPARE(at(10450).last(), price("80.00 CUR"));
        QCOMPARE(at(11030), (QStringList{"800 PRINT_GRAND_TOTAL_EXCL_VAT", price("12 528.40 CUR")}));
        QCOMPARE(at(11620), (QStringList{"800 " + blurb}));
    }

    void dryRunDrawsNothing()
    {
        modPrint::State().dryRun = true;
        project_->CurrentView = 1;
        print();
        QVERIFY(surface_->calls().empty());
        QVERIFY(modPrint::State().pageOpen);
        QCOMPARE(int(modPrint::State().pageNumber), 1);
        QCOMPARE(int(project_->CurrentView), 1);
        QCOMPARE(int(modPrint::State().currentY), 11030 + 100); // positions advance all the same
    }

    void stopAfterTheTitle()
    {
        // A preview that wanted page 1 and gets here with page 1 complete: nothing after NewPage.
        surface_ = page(false);
        gPrintPage() = 1;
        modPrint::State().output = surface_.get();
        modPrint::ResetPages();
        modPrint::NewPage(*project_, QStringLiteral("first"));
        modPrint::PrintPageFooter(*project_);
        surface_->clearCalls();
        modPrint::PrintOverview(*project_, nullptr, false);
        QVERIFY(surface_->calls().empty());
        QVERIFY(modPrint::State().stop);
    }

    // --- Catalogue look-ups --------------------------------------------------------------------

    void articleDescriptions_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("text");
        QTest::newRow("loaded") << 3253 << "Lomira door style";
        QTest::newRow("not priced, so never loaded") << 3254 << "";
        QTest::newRow("not in the catalogue") << 3252 << "";
        QTest::newRow("negative") << -1 << "";
        QTest::newRow("beyond the list") << 2000000 << "";
    }
    void articleDescriptions()
    {
        QFETCH(int, id);
        QFETCH(QString, text);
        QCOMPARE(modPrint::GetArticleDesc(id), text);
    }

    void materialDescriptions_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("text");
        QTest::newRow("colour and type") << 31 << "White melamine";
        QTest::newRow("empty colour text") << 34 << "lacquer";
        QTest::newRow("colour without a text in the language") << 35 << "";
        QTest::newRow("type without a text in the language") << 36 << "";
        QTest::newRow("no such material") << 999 << "";
    }
    void materialDescriptions()
    {
        QFETCH(int, id);
        QFETCH(QString, text);
        QCOMPARE(modPrint::GetMaterialDesc(int16_t(id)), text);
    }

    void failingMaterialQuery()
    {
        QVERIFY(gCon().GetRecordset(QStringLiteral("ALTER TABLE mat_type_desc RENAME TO mat_type_gone")));
        TestSupport::messages().answer(Msg::Ok);
        const int error = TestSupport::errorOf([] { modPrint::GetMaterialDesc(31); });
        QVERIFY(gCon().GetRecordset(QStringLiteral("ALTER TABLE mat_type_gone RENAME TO mat_type_desc")));
        QVERIFY(error != 0);
        QCOMPARE(TestSupport::messages().shown().size(), size_t(1));
        QVERIFY(TestSupport::messages().shown().front().box.text.contains(QStringLiteral("CDBCon")));
        QCOMPARE(modPrint::GetMaterialDesc(31), QStringLiteral("White melamine"));
    }
};

SORN_TEST_MAIN(FrontPageTest)
#include "tst_frontpage.moc"
