#include "PanelFixture.h"
#include "ProgramFolder.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

using namespace MainWindowFixture;

// The project total in the right panel and the calculation frame of the customer tab.
class TotalsTest : public QObject
{
    Q_OBJECT

    frmMain &window() { return frmMain::instance(); }
    static constexpr int Logged = -999;

    // Doors 10 000, side panels 2 000, furnishing 5 000, accessories 1 500, extra cost 2 500, no
    // rebates, nothing changed.
    std::shared_ptr<SornProject> example()
    {
        auto p = PanelFixture::project();
        p->gArticles = {PanelFixture::line(4001, 6000), PanelFixture::line(4001, 4000), PanelFixture::line(5000, 2000),
                        PanelFixture::line(1000, 5000)};
        p->gAccessories = {PanelFixture::line(6101, 500), PanelFixture::line(6102, 1000)};
        p->c_ExtraCost = Currency(2500.0);
        p->Changed = false;
        return p;
    }

    QStringList boxes()
    {
        frmMain &w = window();
        return {w.txtCalcDoors->text(), w.txtCalcSidebar->text(), w.txtCalcFurn->text(), w.txtCalcAcc->text(),
                w.txtCalcEx->text(), w.txtCalcTotal->text()};
    }

    // Types into the extra-cost box as a user does: the box has the focus.
    void typeExtraCost(const QString &text)
    {
        frmMain &w = window();
        w.txtCalcEx->setFocus();
        QVERIFY(w.txtCalcExChangeEnable);
        w.txtCalcEx->setText(text);
        w.txtRebate[1]->setFocus();
        QVERIFY(!w.txtCalcExChangeEnable);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(PanelFixture::open());
        frmMain &w = window();
        QVERIFY(PanelFixture::showActive(w));
        w.tabViews->setCurrentIndex(frmMain::CustomerTab);
    }
    void cleanupTestCase()
    {
        frmMain::release();
        ProgramState::reset();
    }
    void init()
    {
        QFile::remove(ProgramFolder::file(QStringLiteral("error.xml")));
        PanelFixture::translator().texts[QStringLiteral("tax")] = QStringLiteral("25");
    }
    void cleanup()
    {
        frmMain &w = window();
        w.chkCalcNoMoms->setChecked(false);
        w.chkRebates->setChecked(false);
        ProgramState::closeProject();
        for (int i = 1; i <= 4; ++i)
            w.txtRebate[i]->clear();
        w.txtCalcExText->clear();
        TestSupport::messages().clear();
        QLocale::setDefault(QLocale::c());
    }

    void frameBreaksTheTotalDown_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::newRow("point") << "C";
        QTest::newRow("comma") << "sv_SE";
    }
    void frameBreaksTheTotalDown()
    {
        QFETCH(QString, locale);
        QLocale::setDefault(QLocale(locale));
        const auto point = [](QString text) { return text.replace(u'.', QLocale().decimalPoint()); };
        const auto points = [&](QStringList texts) {
            for (QString &t : texts)
                t = point(t);
            return texts;
        };
        auto p = example();
        frmMain &w = window();
        w.CalculateVAT();
        QCOMPARE(p->tax, QVariant(1.25));
        QCOMPARE(boxes(), points({"10 000.00", "2 000.00", "5 000.00", "1 500.00", "2500", "21 000.00"}));
        QCOMPARE(w.lblVCost->text(), point("21 000.00"));

        // Without VAT: every box and the total label.
        w.chkCalcNoMoms->setChecked(true);
        QCOMPARE(p->Showtax, 1);
        QCOMPARE(boxes(), points({"8 000.00", "1 600.00", "4 000.00", "1 200.00", "2 000.00", "16 800.00"}));
        QCOMPARE(w.lblVCost->text(), point("16 800.00"));
        // The next redraw's total stays without VAT while the box is ticked.
        w.RecalcTotal();
        QCOMPARE(w.lblVCost->text(), point("16 800.00"));
        QCOMPARE(boxes(), points({"8 000.00", "1 600.00", "4 000.00", "1 200.00", "2 000.00", "16 800.00"}));
        w.chkCalcNoMoms->setChecked(false);
        QCOMPARE(p->Showtax, 0);
        QCOMPARE(w.lblVCost->text(), point("21 000.00"));

        // A door rebate: the door box keeps its amount, the total drops by the rebate.
        w.txtRebate[1]->setText(QStringLiteral("10"));
        QCOMPARE(p->Rebate(1), int16_t(10));
        QCOMPARE(boxes(), points({"10 000.00", "2 000.00", "5 000.00", "1 500.00", "2500", "20 000.00"}));
        QCOMPARE(w.lblVCost->text(), point("20 000.00"));
        // The extra cost takes no rebate.
        for (int i = 1; i <= 4; ++i)
            w.txtRebate[i]->setText(QStringLiteral("100"));
        QCOMPARE(w.txtCalcTotal->text(), point("2 500.00"));
        QVERIFY(p->Changed);
        QVERIFY(loggedProcedures().isEmpty());
    }

    // Without VAT each amount is divided once and then rounded to what is shown: a quotient just
    // below half a cent shows the cent below, one just above it the cent above.
    void withoutVatDividesOnce_data()
    {
        QTest::addColumn<QString>("tax");
        QTest::addColumn<double>("furnishing");
        QTest::addColumn<double>("extra");
        QTest::addColumn<QStringList>("shown"); // furnishing, extra cost, total, total label
        QTest::newRow("19 %, 840.394958") << "19" << 1000.07 << 0.0 << QStringList{"840.39", "0.00", "840.39", "840.39"};
        QTest::newRow("21 %, 827.404959") << "21" << 1001.16 << 0.0 << QStringList{"827.40", "0.00", "827.40", "827.40"};
        QTest::newRow("21 %, 826.455041, just above the half") << "21" << 1000.0106 << 0.0
                                                               << QStringList{"826.46", "0.00", "826.46", "826.46"};
        QTest::newRow("25 %, 800.00496") << "25" << 1000.0062 << 0.0 << QStringList{"800.00", "0.00", "800.00", "800.00"};
        QTest::newRow("25 %, 800.00504, just above the half") << "25" << 1000.0063 << 0.0
                                                              << QStringList{"800.01", "0.00", "800.01", "800.01"};
        QTest::newRow("19 %, the extra cost") << "19" << 0.0 << 1001.26 << QStringList{"0.00", "841.39", "841.39", "841.39"};
    }
    void withoutVatDividesOnce()
    {
        QFETCH(QString, tax);
        QFETCH(double, furnishing);
        QFETCH(double, extra);
        QFETCH(QStringList, shown);
        PanelFixture::translator().texts[QStringLiteral("tax")] = tax;
        auto p = PanelFixture::project();
        p->gArticles = {PanelFixture::line(1000, furnishing)};
        p->c_ExtraCost = Currency(extra);
        frmMain &w = window();
        w.chkCalcNoMoms->setChecked(true);
        QCOMPARE(QStringList({w.txtCalcFurn->text(), w.txtCalcEx->text(), w.txtCalcTotal->text(), w.lblVCost->text()}),
                 shown);
    }

    // A "tax" text that gives no factor: 1.25 and the message, at every calculation.
    void taxTextWithoutAFactor_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("a word") << "moms";
        QTest::newRow("-100 %") << "-100";
    }
    void taxTextWithoutAFactor()
    {
        QFETCH(QString, text);
        PanelFixture::translator().texts[QStringLiteral("tax")] = text;
        auto p = example();
        frmMain &w = window();
        TestSupport::messages().answer(Msg::Ok);
        TestSupport::messages().answer(Msg::Ok);
        w.CalculateVAT();
        w.CalculateVAT();
        QCOMPARE(p->tax, QVariant(1.25));
        const auto &shown = TestSupport::messages().shown();
        QCOMPARE(int(shown.size()), 2);
        for (const auto &box : shown) {
            QCOMPARE(box.box.text, QStringLiteral("Error  - Tax is not translated: ") + text);
            QCOMPARE(box.box.style, int(Msg::OkOnly));
        }
        QCOMPARE(w.txtCalcTotal->text(), QStringLiteral("21 000.00"));
    }

    void typedExtraCost_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("withoutVat");
        QTest::addColumn<double>("stored");
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("panel"); // the right panel's total, as the box says
        QTest::newRow("blank inside") << "1 500" << false << 1500.0 << "20 000.00" << "20 000.00";
        QTest::newRow("a comma ends it") << "12,50" << false << 12.0 << "18 512.00" << "18 512.00";
        QTest::newRow("letters") << "abc" << false << 0.0 << "18 500.00" << "18 500.00";
        QTest::newRow("typed without VAT") << "80" << true << 100.0 << "14 880.00" << "14 880.00";
    }
    void typedExtraCost()
    {
        QFETCH(QString, text);
        QFETCH(bool, withoutVat);
        QFETCH(double, stored);
        QFETCH(QString, total);
        QFETCH(QString, panel);
        auto p = example();
        frmMain &w = window();
        w.chkCalcNoMoms->setChecked(withoutVat);
        p->Changed = false;
        typeExtraCost(text);
        QCOMPARE(p->c_ExtraCost, Currency(stored));
        QVERIFY(p->Changed);
        // The total as every other figure shows it: without VAT while the box is ticked.
        QCOMPARE(w.txtCalcTotal->text(), total);
        QCOMPARE(w.lblVCost->text(), panel);
        QCOMPARE(w.txtCalcEx->text(), text); // the other boxes are not refilled while typing
    }

    // The program's own fill of the box stores nothing; an amount beyond the currency is logged
    // and the old one kept.
    void extraCostNotTyped()
    {
        auto p = example();
        frmMain &w = window();
        QVERIFY(!w.txtCalcEx->hasFocus());
        w.txtCalcEx->setText(QStringLiteral("777"));
        QCOMPARE(p->c_ExtraCost, Currency(2500.0));
        QVERIFY(!p->Changed);

        typeExtraCost(QStringLiteral("1e20"));
        QCOMPARE(p->c_ExtraCost, Currency(2500.0));
        QCOMPARE(loggedProcedures(), QStringList{QStringLiteral("frmMain/txtCalcEx_Change")});
        QCOMPARE(loggedErrors().front().number, int(ErrNo::Overflow));
    }

    void typedRebate_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("rebate"); // Logged: logged, old value kept
        QTest::addColumn<QString>("total");
        QTest::newRow("half up to even") << "7.5" << 8 << "20 200.00";
        QTest::newRow("half down to even") << "6.5" << 6 << "20 400.00";
        QTest::newRow("empty") << "" << 0 << "21 000.00";
        QTest::newRow("above 100: 100") << "150" << 100 << "11 000.00";
        QTest::newRow("a surcharge") << "-10" << -10 << "22 000.00";
        QTest::newRow("beyond 16 bits") << "40000" << Logged << "20 700.00";
    }
    void typedRebate()
    {
        QFETCH(QString, text);
        QFETCH(int, rebate);
        QFETCH(QString, total);
        auto p = example();
        frmMain &w = window();
        w.txtRebate[1]->setText(QStringLiteral("3"));
        QFile::remove(ProgramFolder::file(QStringLiteral("error.xml")));
        p->Changed = false;
        w.txtRebate[1]->setText(text);
        QCOMPARE(int(p->Rebate(1)), rebate == Logged ? 3 : rebate);
        QCOMPARE(w.txtCalcTotal->text(), total);
        QCOMPARE(w.txtCalcDoors->text(), QStringLiteral("10 000.00"));
        QCOMPARE(w.txtRebate[1]->text(), text); // the box keeps what was typed
        QCOMPARE(p->Changed, rebate != Logged);
        QCOMPARE(loggedProcedures(), rebate == Logged ? QStringList{QStringLiteral("frmMain/txtRebate_Change")} : QStringList());
    }

    // The check boxes write 0/1 into the project, show the rebate boxes, and mark the project
    // changed only when its value changes.
    void checkBoxes()
    {
        auto p = example();
        frmMain &w = window();
        w.chkRebates->setChecked(true);
        QCOMPARE(p->Showdiscount, 1);
        QVERIFY(!w.fraRebates->isHidden());
        QVERIFY(p->Changed);
        w.chkRebates->setChecked(false);
        QCOMPARE(p->Showdiscount, 0);
        QVERIFY(w.fraRebates->isHidden());

        // Set from an opened project's own values: nothing changed.
        auto opened = example();
        opened->Showtax = 1;
        opened->Showdiscount = 1;
        w.chkCalcNoMoms->setChecked(true);
        w.chkRebates->setChecked(true);
        QVERIFY(!opened->Changed);
        QVERIFY(!w.fraRebates->isHidden());
        w.chkCalcNoMoms->setChecked(false);
        QCOMPARE(opened->Showtax, 0);
        QVERIFY(opened->Changed);

        // Without a project a click changes nothing.
        ProgramState::closeProject();
        w.lblVCost->setText(QStringLiteral("---"));
        w.chkCalcNoMoms->setChecked(true);
        w.chkRebates->setChecked(false);
        QVERIFY(!w.fraRebates->isHidden());
        QCOMPARE(w.lblVCost->text(), QStringLiteral("---"));
        w.RecalcTotal();
        QCOMPARE(w.lblVCost->text(), QStringLiteral("---"));
        QVERIFY(loggedProcedures().isEmpty());
    }

    // The text of the extra cost: lines end in CR LF in the project and in "\n" in the box; the
    // project's text is written into the box only when it differs.
    void extraText()
    {
        auto p = example();
        p->c_ExtraText = QStringLiteral("Mounting\r\nDelivery");
        frmMain &w = window();
        w.CalculateVAT();
        QCOMPARE(w.txtCalcExText->toPlainText(), QStringLiteral("Mounting\nDelivery"));
        QVERIFY(!p->Changed); // the box held another text, but the project's own is no edit
        w.CalculateVAT();
        QVERIFY(!p->Changed);
        w.txtCalcExText->setPlainText(QStringLiteral("Mounting\nDelivery\nWaste"));
        QCOMPARE(p->c_ExtraText, QStringLiteral("Mounting\r\nDelivery\r\nWaste"));
        QVERIFY(p->Changed);

        ProgramState::closeProject();
        w.txtCalcExText->setPlainText(QStringLiteral("no project"));
        QCOMPARE(p->c_ExtraText, QStringLiteral("Mounting\r\nDelivery\r\nWaste"));
    }
};

SORN_TEST_MAIN(TotalsTest)
#include "tst_totals.moc"
