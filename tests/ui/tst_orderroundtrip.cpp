// Send, then File > Open order, over the door styles of the demo catalogue: styles 3252 (made to
// measure), 3253 made to measure and of its fixed widths, and 3254 (fixed widths only), every door
// count, the narrowest and widest opening of each count, doors made to measure at the smallest and
// largest overlap the style allows, each order with side panels, lighting, position stops, a cut
// and a plain accessory and every customer field filled. The reopened order is the order sent:
// the same door articles, sizes and overlap, bill of materials, accessories, customer boxes and
// total, without a note; Send takes it as it took the order.
#include "CArticle.h"
#include "CDoorContainer.h"
#include "CSornDocument.h"
#include "CatalogueLists.h"
#include "CmnDlg.h"
#include "DoorCatalogue.h"
#include "DoorChoices.h"
#include "MainWindowFixture.h"
#include "OrderListFixture.h"
#include "RecordingWizardHost.h"
#include "SornProject.h"
#include "WizardFixture.h"
#include "WizardMeasures.h"
#include "frmMain.h"
#include "frmNew.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>

#include <cmath>

namespace {

constexpr int32_t FreeStyle = 3252;
constexpr int32_t EitherStyle = 3253; // doors of 700 and 900 or made to measure; the wizard asks
constexpr int32_t FixedStyle = 3254;
// The styles' places on the wizard's style step.
int placeOf(int32_t style) { return style == EitherStyle ? 0 : style == FixedStyle ? 1 : 2; }

// A customer field of the project and the customer tab's box that shows it.
struct CustomerField
{
    QString SornProject::*field;
    const char *box; // none: no box shows it
    const char *value;
};
// Every text field, each its own value; the delivery goes to the customer's address, so its zip
// code and city are compulsory.
const CustomerField CustomerFields[] = {
    {&SornProject::c_Cust_No, "txtCustNo", "100234"},
    {&SornProject::c_Company, "txtCompany", "Closets & More"},
    {&SornProject::c_Res_Adress, "txtAdress", "Industrigatan 4"},
    {&SornProject::c_Res_zip, "txtZip", "411 04"},
    {&SornProject::c_Res_City, "txtCity", "Göteborg"},
    {&SornProject::c_Comp_Phone, "txtCompanyPhone", "031-555 01 00"},
    {&SornProject::c_Comp_Fax, "txtCompanyFax", "031-555 01 01"},
    {&SornProject::c_Order_Date, "txtOrderDate", "240301"},
    {&SornProject::c_Delivery_Date, "txtDelivery", "240315"},
    {&SornProject::c_Cust_Name, "txtCustName", "Eva Lind"},
    {&SornProject::c_Cust_Phone, "txtCustPhone", "031-123456"},
    {&SornProject::c_Goods_Mark, "txtGoodsMark", "Lind, 2nd floor"},
    {&SornProject::c_Conditions, "txtCond", "30 days net"},
    {&SornProject::c_Other, "txtOther", "Call before delivery"},
    {&SornProject::c_OrderNo, "txtOrderNo", "PO-77"},
    {&SornProject::c_BatchOrderNo, "txtBatchOrderNo", "B-12"},
    {&SornProject::c_Dt_Validity, "txtValidity", "30 days"},
    {&SornProject::c_Goods_Address, "txtGoodsAddr", "Storgatan 1"},
    {&SornProject::c_Goods_Address_Line2, "txtGoodsAddr1", "Port 3"},
    {&SornProject::c_Goods_Address_Zip, "txtGoodsAddrZip", "753 20"},
    {&SornProject::c_Goods_Address_City, "txtGoodsAddr2", "Uppsala"},
    {&SornProject::c_Goods_Address_Additional, "txtGoodsAddr3", "Sweden"},
    {&SornProject::c_ExtraText, nullptr, "Mounting"},
    {&SornProject::c_Dt_Date, nullptr, "2024-03-01"},
    {&SornProject::c_Salesman, "cmbSalesMan", "Anna Berg"},
};

// What a project is sold as: the doors and their overlap, every line of the bill of materials
// (article, cut length and height, price), the accessories, the door-set choices and the total.
QStringList soldAs(SornProject &project)
{
    const CDoorContainer &doors = *project.gDoors();
    QStringList sold;
    sold << QStringLiteral("style %1, %2 doors of %3 mm overlapping by %4, fixed %5")
                .arg(doors.Style())
                .arg(doors.NumDoors())
                .arg(project.DoorWidth())
                .arg(project.Overlap)
                .arg(doors.IsFixed());
    QStringList articles;
    for (int32_t i = 0; i < doors.NumDoors(); ++i)
        articles << QString::number(doors.gDoors.items(i) ? doors.gDoors.items(i)->gArtId : -1);
    sold << QStringLiteral("door articles ") + articles.join(u' ');
    sold << QStringLiteral("side panels %1 of %2, lighting %3 colour %4 x%5, stops %6")
                .arg(project.Sidebars)
                .arg(project.SidebarColor)
                .arg(doors.gLighting)
                .arg(doors.gLightColor)
                .arg(doors.gLightQty)
                .arg(doors.gPositionStopQty);
    for (const auto &line : project.gArticles)
        sold << QStringLiteral("line %1 cut %2 x %3 at %4").arg(line->gId).arg(line->gCutoffLength).arg(line->gCutoffHeigth).arg(line->gPrice);
    for (const auto &line : project.gAccessories)
        sold << QStringLiteral("accessory %1 %2 \"%3\" x%4 cut %5 at %6 x %7")
                    .arg(line->gId)
                    .arg(line->gArticleId, line->gName)
                    .arg(line->gAmount)
                    .arg(line->gCutoffLength)
                    .arg(line->gPrice)
                    .arg(line->gPriceFactor);
    sold << QStringLiteral("total %1").arg(project.CalcTotal(false).toDouble(), 0, 'f', 4);
    return sold;
}

} // namespace

class OrderRoundTripTest : public QObject
{
    Q_OBJECT

    RecordingWizardHost host;
    CmnDlg::ScriptedService *dialogs_ = nullptr;

    // The wizard from its first step to Finish: sliding doors of the style with side panels at
    // both ends, the opening typed, the overlap typed where the doors are made to measure, the
    // door count chosen, no solution. The new project is then the open one.
    void finishWizard(int32_t style, bool fixed, int width, int overlap, int doors)
    {
        frmNew w(host);
        w.picLayout_Click(int16_t(1));
        w.SelectDoorType(int16_t(placeOf(style)));
        w.Forward();
        if (style == EitherStyle)
            WizardFixture::answerWidthPrompt(fixed ? 1 : 0, false);
        w.Forward();
        QCOMPARE(w.mCurrentStep, int16_t(2));
        QCOMPARE(w.mDoors().Style(), style);
        WizardFixture::type(w.txtWidth[0], QString::number(width));
        WizardFixture::type(w.txtDepth[0], QStringLiteral("600"));
        if (overlap > 0)
            WizardFixture::type(w.txtDoorOverlap, QString::number(overlap));
        const int place = w.cmbDoorNo->findData(doors);
        QVERIFY2(place >= 0, qPrintable(QStringLiteral("%1 doors not offered for %2 mm").arg(doors).arg(width)));
        w.cmbDoorNo->setCurrentIndex(place);
        w.Forward();
        QCOMPARE(w.mCurrentStep, int16_t(6));
        w.Forward();
        QCOMPARE(w.mCurrentStep, int16_t(4));
        w.SelectEThumb(int16_t(9)); // the own solution
        w.Forward();
        QCOMPARE(w.mCurrentStep, int16_t(5));
        w.Forward(); // Finish
        QVERIFY(gProject());
        QCOMPARE(gProject()->gDoors()->NumDoors(), doors);
        if (overlap > 0)
            QCOMPARE(gProject()->Overlap, int16_t(overlap));
    }

    // What the doors tab and the accessories tab add: lighting, position stops as the tab ticks
    // them, a cut accessory and a plain one; the customer tab's fields. The bill is rebuilt.
    static void addExtras(SornProject &project)
    {
        CDoorContainer &doors = *project.gDoors();
        const std::vector<modMain::LightColorChoice> colours = [&] {
            doors.gLighting = 138; // round spotlights, offered by every style
            return modMain::LightColorChoices(doors);
        }();
        QVERIFY(!colours.empty());
        doors.gLightColor = colours.front().materialId;
        doors.gLightQty = 3;
        doors.gPositionStopQty = modMain::GetPositionStopCount(doors, true);
        const auto accessory = [&](int32_t id, int16_t amount, double length) {
            auto line = std::make_shared<CArticle>();
            line->gId = id;
            line->gAmount = amount;
            SornProject::SetAccessoryArticle(*line, *gDBArticles().items(id), length);
            project.gAccessories.push_back(line);
        };
        accessory(6014, 2, 1234.5); // LED strip, per metre
        accessory(6000, 3, 0.0);
        for (const CustomerField &field : CustomerFields)
            project.*field.field = QString::fromUtf8(field.value);
        project.c_DeliveryAdrIsCustomer = 1;
        project.LetRebate(1, 5);
        project.LetRebate(4, 2);
        project.c_ExtraCost = Currency(49.5);
        project.PostOpt();
    }

    // File > Open order..., choosing the order with the archive id given.
    void openOrder(int32_t orderId) { QVERIFY(OrderListFixture::openOrder(this, orderId)); }

    static QString boxText(frmMain &w, const char *name)
    {
        if (auto *line = w.findChild<QLineEdit *>(QLatin1String(name)))
            return line->text();
        if (auto *lines = w.findChild<QPlainTextEdit *>(QLatin1String(name)))
            return lines->toPlainText();
        if (auto *combo = w.findChild<QComboBox *>(QLatin1String(name)))
            return combo->currentText();
        return QStringLiteral("no box ") + QLatin1String(name);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(WizardFixture::layOutProgram());
        QVERIFY(WizardFixture::freshCase(host, 1));
        auto service = std::make_unique<CmnDlg::ScriptedService>();
        dialogs_ = service.get();
        CmnDlg::install(std::move(service));
    }
    void init() { TestSupport::messages().clear(); }
    void cleanup() { ProgramState::closeProject(); }
    void cleanupTestCase()
    {
        CmnDlg::install(std::make_unique<CmnDlg::ScriptedService>());
        frmMain::release();
        ProgramState::reset();
    }

    void orderComesBackAsSent_data()
    {
        QTest::addColumn<int32_t>("style");
        QTest::addColumn<bool>("fixed");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("overlap"); // 0: the wizard's own, for fixed widths
        QTest::addColumn<int>("doors");
        // The openings the wizard takes for a style.
        const auto openings = [](const CDoorContainer &set) {
            WizardMeasures::StyleLimits limits;
            limits.minDoorWidth = set.MinDoorWidth();
            limits.maxDoorWidth = set.MaxDoorWidth();
            limits.minOverlap = set.MinOverlap();
            limits.maxOverlap = set.MaxOverlap();
            return WizardMeasures::overallWidthRange(WizardMeasures::limitsOf(limits));
        };
        // Doors made to measure: the narrowest and widest doors of each count at the smallest and
        // largest overlap, the openings whole millimetres inside the doors' range and the
        // openings the wizard takes.
        for (const int32_t style : {FreeStyle, EitherStyle}) {
            CDoorContainer set;
            set.LetStyle(style);
            const double narrowest = set.MinDoorWidth();
            const double widest = set.MaxDoorWidth();
            const WizardMeasures::WidthRange range = openings(set);
            for (const int overlap : {int(set.MinOverlap()), int(set.MaxOverlap())})
                for (int doors = 2; doors <= 6; ++doors) {
                    const int low = std::max(int(std::ceil(doors * narrowest - (doors - 1) * overlap)), int(std::ceil(range.low)));
                    const int high = std::min(int(std::floor(doors * widest - (doors - 1) * overlap)), int(range.high));
                    for (const int width : {low, high})
                        QTest::addRow("%d made to measure, %d mm, %d doors overlapping by %d", style, width, doors, overlap)
                            << style << false << width << overlap << doors;
                }
        }
        // Fixed widths: the narrowest and widest opening that each count of doors closes, as the
        // wizard fits them.
        for (const int32_t style : {EitherStyle, FixedStyle}) {
            CDoorContainer set;
            set.LetStyle(style);
            set.LetIsFixed(true); // the limits of its fixed-width doors
            const std::vector<int32_t> widths = modMain::FixedDoorWidths(style);
            const WizardMeasures::WidthRange range = openings(set);
            for (int doors = 2; doors <= 6; ++doors) {
                int low = 0;
                int high = 0;
                for (int width = int(std::ceil(range.low)); width <= int(range.high); ++width) {
                    const CDoorContainer::FixedDoorFit fit =
                        CDoorContainer::FitFixedDoors(width, widths, set.MinOverlap(), set.MaxOverlap());
                    if (!fit.closes || fit.doors != doors)
                        continue;
                    low = low == 0 ? width : low;
                    high = width;
                }
                QVERIFY(low > 0);
                for (const int width : {low, high})
                    QTest::addRow("%d fixed, %d mm, %d doors", style, width, doors) << style << true << width << 0 << doors;
            }
        }
    }
    void orderComesBackAsSent()
    {
        QFETCH(int32_t, style);
        QFETCH(bool, fixed);
        QFETCH(int, width);
        QFETCH(int, overlap);
        QFETCH(int, doors);
        finishWizard(style, fixed, width, overlap, doors);
        if (QTest::currentTestFailed())
            return;
        SornProject &made = *gProject();
        QVERIFY(made.Sidebars != 0);
        QCOMPARE(made.gDoors()->IsFixed(), fixed || style == FixedStyle);
        const double bare = made.CalcTotal(false).toDouble();
        addExtras(made);
        if (QTest::currentTestFailed())
            return;
        // The extras are priced: a reopening without them would cost less.
        QVERIFY2(made.CalcTotal(false).toDouble() > bare + 2 * 24.0 * 1.2345, qPrintable(soldAs(made).join(u'\n')));
        const QStringList sent = soldAs(made);

        CSornDocument order;
        order.CreateDocument(made);
        TestSupport::messages().answer(Msg::Ok);
        QVERIFY(order.SaveDocument());
        QVERIFY(TestSupport::messages().shown().empty());
        made.Changed = false; // the window does not ask to save it
        openOrder(order.gProjectId);

        frmMain &w = frmMain::instance();
        QVERIFY(gProject() && gProject().get() != &made);
        SornProject &opened = *gProject();
        QCOMPARE(opened.gProjectId, order.gProjectId);
        // No box: nothing to tell.
        QStringList boxes;
        for (const auto &shown : TestSupport::messages().shown())
            boxes << shown.box.text;
        QCOMPARE(boxes, QStringList());
        QCOMPARE(soldAs(opened), sent);
        for (const CustomerField &field : CustomerFields) {
            QCOMPARE(opened.*field.field, QString::fromUtf8(field.value));
            if (field.box)
                QCOMPARE(boxText(w, field.box), QString::fromUtf8(field.value));
        }
        QVERIFY(w.optAddress[1]->isChecked());
        QCOMPARE(opened.Rebate(1), int16_t(5));
        QCOMPARE(opened.Rebate(4), int16_t(2));
        // What Send asks for is all there.
        QVERIFY(w.CheckCompulsoryValues());
        QVERIFY(TestSupport::messages().shown().empty());
        opened.Changed = false;
    }
};

SORN_TEST_MAIN(OrderRoundTripTest)
#include "tst_orderroundtrip.moc"
