#include "modPrint.h"

#include "DrawSurface.h"
#include "SornProject.h"
#include "modLanguage.h"

#include <QScopeGuard>

#include <algorithm>
#include <functional>
#include <optional>

namespace modPrint {

namespace {

void labelFont() { SetFont(QStringLiteral("Helvetica"), 11, true, false, false); }
void valueFont() { SetFont(QStringLiteral("Times"), 12, false, false, false); }
void smallPrintFont() { SetFont(QStringLiteral("Times"), 8, false, false, false); }

// A black rule from the left column at y, as long as the length.
void rule(int16_t y, double length)
{
    if (!State().dryRun)
        Output().Line(800, y, 800 + length, y, rgbColor(0, 0, 0));
}

// A group's rebate label with the percent filled in, when the rebates are printed and the group
// has one.
std::optional<QString> rebateLabel(const SornProject &project, int32_t group, const QString &rebateKey)
{
    const int16_t rebate = project.Rebate(group);
    if (!project.t_Discount || rebate <= 0)
        return std::nullopt;
    return modLanguage::ReplaceAll(Translated(rebateKey), QStringLiteral("%RE%"), QString::number(rebate));
}

// The label of a price group: its rebate label when a rebate is printed, else the plain label.
QString groupLabel(const SornProject &project, int32_t group, const QString &plainKey, const QString &rebateKey)
{
    return rebateLabel(project, group, rebateKey).value_or(Translated(plainKey));
}

// The caption of the project's layout, as the new-project wizard offers it.
QString productTypeKey(SornProject &project)
{
    const int32_t doors = project.gDoors()->NumDoors();
    if (doors <= 0)
        return project.TotalViews <= 1 ? QStringLiteral("WIZ_NEW_S1_O1") : QStringLiteral("WIZ_NEW_S1_O6");
    const bool left = (project.Sidebars & 1) != 0;
    const bool right = (project.Sidebars & 2) != 0;
    if (left && right)
        return QStringLiteral("WIZ_NEW_S1_O2");
    if (left)
        return QStringLiteral("WIZ_NEW_S1_O4");
    if (right)
        return QStringLiteral("WIZ_NEW_S1_O3");
    return QStringLiteral("WIZ_NEW_S1_O5");
}

// The reseller and customer blocks: rows 2800 + k x L, all labels first, then all values.
void customerBlocks(const SornProject &project, int32_t step)
{
    struct Cell
    {
        int row;
        bool right;
        QString text;
        int32_t maxChars = 9999;
    };
    const QString gap = QStringLiteral("   ");
    const std::vector<Cell> labels = {
        {0, false, QStringLiteral("RES_CUST_NO")},   {0, true, QStringLiteral("RES_NAME")},
        {1, false, QStringLiteral("RES_COMPANY")},   {1, true, QStringLiteral("RES_ADDRESS")},
        {5, false, QStringLiteral("RES_PHONE")},     {5, true, QStringLiteral("RES_PHONE")},
        {6, false, QStringLiteral("RES_FAX")},       {6, true, QStringLiteral("RES_PHONE_DAYTIME")},
        {7, false, QStringLiteral("RES_SALESMAN")},  {7, true, QStringLiteral("RES_G_ADDR")},
        {8, false, QStringLiteral("RES_DATE")},      {9, false, QStringLiteral("RES_DELIVERY_PRINT")},
        {10, false, QStringLiteral("RES_OTHER")},    {11, true, QStringLiteral("RES_G_MARK")},
        {12, true, QStringLiteral("RES_CONDITIONS")},
    };
    const std::vector<Cell> values = {
        {0, false, project.c_Cust_No},
        {1, false, project.c_Company},
        {2, false, project.c_Res_Adress},
        {3, false, project.c_Res_zip + gap + project.c_Res_City},
        {5, false, project.c_Comp_Phone},
        {6, false, project.c_Comp_Fax},
        {7, false, project.c_Salesman},
        {8, false, project.c_Order_Date},
        {9, false, project.c_Delivery_Date},
        {10, false, project.c_Other, 30},
        {0, true, project.c_Cust_Name},
        {5, true, project.c_Cust_Phone},
        {7, true, project.c_Goods_Address},
        {8, true, project.c_Goods_Address_Line2},
        {9, true, project.c_Goods_Address_Zip + gap + project.c_Goods_Address_City},
        {10, true, project.c_Goods_Address_Additional},
        {11, true, project.c_Goods_Mark},
        {12, true, project.c_Conditions, 35},
    };
    const PrintState &state = State();
    const auto rowY = [&](int row) { return Twip(2800.0 + double(row) * step); };
    labelFont();
    for (const Cell &cell : labels)
        PrintText(cell.right ? state.rightColumn : state.leftColumn, rowY(cell.row), Translated(cell.text), cell.maxChars);
    valueFont();
    for (const Cell &cell : values)
        PrintText(cell.right ? state.rightValueColumn : state.leftValueColumn, rowY(cell.row), cell.text, cell.maxChars);
}

// A continued front page goes on below its title, where the other pages start their body.
constexpr int16_t ContinuationTop = 2200;

// Where the side panels' description starts: at x, or further right when their label (in the
// label font, which is current), a rebate label as often as not, would run into it.
int16_t besideLabel(int16_t x, const QString &label)
{
    constexpr double Gap = 200;
    return Twip(std::max(double(x), State().leftColumn + Output().TextWidth(label) + Gap));
}

// One line of a price group: its label, what the group prints besides (`more`, given the line's
// y), and its price at the price column; then the running position moves down by `lines` steps.
void priceLine(const QString &label, Currency amount, int32_t step, int32_t lines,
               const std::function<void(int16_t y)> &more = {})
{
    PrintState &state = State();
    const int16_t y = state.currentY;
    labelFont();
    PrintText(state.leftColumn, y, label, 9999);
    if (more)
        more(y);
    valueFont();
    PrintTextRight(state.priceColumn, y, PriceText(amount));
    state.currentY = Twip(double(y) + double(lines) * step);
}

} // namespace

void PrintOverview(SornProject &project, DrawSurface *target, bool withOrderCondition)
{
    PrintState &state = State();
    if (target)
        state.output = target;
    DrawSurface &output = Output();

    // Page head.
    SetupColumns();
    NewPage(project, Translated(BrandKey(QStringLiteral("PRINT_TITLE_1"))));
    if (state.stop)
        return;
    labelFont();
    const int32_t step = Conv::toLong(double(state.lineHeight));
    if (project.gProjectId > 0) {
        PrintText(state.leftColumn, 1900, Translated(QStringLiteral("RES_ORDER_NO")), 9999);
        PrintText(state.leftValueColumn, 1900, project.c_OrderNo, 9999);
        PrintText(state.rightColumn, 1900, Translated(QStringLiteral("RES_SORN_ORDER_NO")), 9999);
        PrintText(state.rightValueColumn, 1900, project.c_BatchOrderNo, 9999);
    }
    rule(2200, output.Width() - 2000);
    PrintText(state.leftColumn, 2350, Translated(QStringLiteral("FRA_RESELLER")), 9999);
    PrintText(state.rightColumn, 2350, Translated(QStringLiteral("FRA_CUSTOMER")), 9999);
    rule(2700, output.Width() - 2000);

    customerBlocks(project, step);
    rule(7400, output.Width() - 2000);

    // Product type, validity, the sizes of the views, the price lines and the closing texts. Each
    // line that would reach the footer and logo zone continues the page on a new one under the
    // same title, so the total and the signature always print whole.
    const QString title = Translated(BrandKey(QStringLiteral("PRINT_TITLE_1")));
    const auto fits = [&](double height) {
        return !WouldReachFooter(height) || ContinueOnNewPage(project, title, ContinuationTop);
    };
    // The height of a line of the texts in steps of L.
    const auto lineOf = [&](const QString &text) { return double(step) * std::max(PrintedLines(text, 9999), 1); };

    state.currentY = 7700;
    const QString productType = Translated(productTypeKey(project));
    if (!fits(lineOf(productType)))
        return;
    labelFont();
    PrintText(state.leftColumn, state.currentY, Translated(QStringLiteral("PRINT_PTYPE")), 9999);
    valueFont();
    PrintText(state.leftValueColumn, state.currentY, productType, 9999);
    state.currentY = Twip(double(state.currentY) + step);
    if (!project.c_Dt_Validity.isEmpty()) {
        if (!fits(lineOf(project.c_Dt_Validity)))
            return;
        labelFont();
        PrintText(state.leftColumn, state.currentY, Translated(QStringLiteral("RES_VALIDITY")), 9999);
        valueFont();
        PrintText(state.leftValueColumn, state.currentY, project.c_Dt_Validity, 9999);
        state.currentY = Twip(double(state.currentY) + step);
    }
    {
        const int16_t remembered = project.CurrentView;
        const auto restoreView = qScopeGuard([&] { project.CurrentView = remembered; });
        for (int16_t i = 1; i <= project.TotalViews; ++i) {
            if (!fits(step))
                return;
            project.CurrentView = int16_t(i - 1);
            labelFont();
            PrintText(state.leftColumn, state.currentY,
                      QString::number(i) + QStringLiteral(". ") + Translated(QStringLiteral("GENERIC_WIDTH:")), 9999);
            PrintText(state.rightColumn, state.currentY, Translated(QStringLiteral("GENERIC_HEIGHT:")), 9999);
            valueFont();
            PrintText(state.leftValueColumn, state.currentY, QString::number(project.Width()) + QStringLiteral(" mm"), 9999);
            PrintText(state.rightValueColumn, state.currentY, QString::number(project.Height()) + QStringLiteral(" mm"), 9999);
            state.currentY = Twip(double(state.currentY) + step);
        }
    }
    state.currentY = Twip(double(state.currentY) + step);
    state.priceColumn = Twip(output.Width() - 1200 - 100);

    // One line for each price group.
    const CDoorContainer &doors = *project.gDoors();
    if (doors.NumDoors() > 0) {
        if (!fits(step))
            return;
        priceLine(Translated(QStringLiteral("PRINT_DOOR_TYPE")), project.DoorCost(false), step, doors.NumDoors() + 3,
                  [&](int16_t y) {
                      if (const auto rebate = rebateLabel(project, 1, QStringLiteral("PRINT_DT_REB")))
                          PrintText(state.rightColumn, y, *rebate, 9999);
                      valueFont();
                      QString style = GetArticleDesc(doors.Style());
                      if (doors.gType == 14)
                          style += QStringLiteral(", ")
                                   + Translated(doors.NumDoors() == 1 ? QStringLiteral("SINGLE_DOOR")
                                                                      : QStringLiteral("DOUBLE_DOOR"));
                      PrintText(state.leftValueColumn, y, style, 9999);
                  });
    }
    if (project.Sidebars != 0) {
        const QString label = groupLabel(project, 2, QStringLiteral("PRINT_SIDEBARS"), QStringLiteral("PRINT_SIDEBARS_REB"));
        if (!fits(lineOf(label)))
            return;
        priceLine(label, project.SidebarCost(false), step, 2, [&](int16_t y) {
            const int16_t x = besideLabel(Conv::toInteger(state.leftValueColumn + 400), label);
            valueFont();
            PrintText(x, y, GetMaterialDesc(project.SidebarColor), 9999);
        });
    }
    if (!project.gArticles.empty()) {
        const QString label = groupLabel(project, 3, QStringLiteral("PRINT_FURNISHING"), QStringLiteral("PRINT_FURNISHING_REB"));
        if (!fits(lineOf(label)))
            return;
        priceLine(label, project.FurnishingCost(false), step, 2);
    }
    if (!project.gAccessories.empty()) {
        const QString label = groupLabel(project, 4, QStringLiteral("PRINT_ACCESSORIES"), QStringLiteral("PRINT_ACCESSORIES_REB"));
        if (!fits(lineOf(label)))
            return;
        priceLine(label, project.AccessoryCost(false), step, 2);
    }
    if (project.c_ExtraCost != Currency()) {
        if (!fits(lineOf(project.c_ExtraText)))
            return;
        priceLine(project.c_ExtraText, project.c_ExtraCost, step, 2);
    }

    // The total and the closing texts stay together: the block from the total down to the end of
    // the last closing text has to fit above the footer.
    const QString blurb =
        Translated(BrandKey(state.vatDivisor == 1.0 ? QStringLiteral("PRINT_BLURB_1") : QStringLiteral("PRINT_BLURB_NOVAT")));
    const QString signature = Translated(QStringLiteral("PRINT_SIGNATURE"));
    const QString condition = Translated(QStringLiteral("ORDER_CONDITION"));
    smallPrintFont();
    const double small = state.lineHeight;
    double closing = std::max(900 + small * PrintedLines(blurb, 9999), 2000 + small * PrintedLines(signature, 9999));
    if (withOrderCondition)
        closing = std::max(closing, 2400 + small * PrintedLines(condition, 9999));
    if (!fits(closing))
        return;
    const int16_t y = state.currentY;
    labelFont();
    PrintText(state.leftColumn, y,
              Translated(state.vatDivisor == 1.0 ? QStringLiteral("PRINT_GRAND_TOTAL_INCL_VAT")
                                                 : QStringLiteral("PRINT_GRAND_TOTAL_EXCL_VAT")),
              9999);
    valueFont();
    PrintTextRight(state.priceColumn, y, PriceText(project.CalcTotal(false)));
    rule(Twip(double(y) + 800), output.ScaleWidth() - 2000);
    smallPrintFont();
    PrintText(800, Twip(double(y) + 900), blurb, 9999);
    state.currentY = Twip(double(y) + 100);
    if (!state.dryRun)
        output.Line(800, double(y) + 1900, 800 + 3500, double(y) + 1900, rgbColor(0, 0, 0));
    smallPrintFont();
    PrintText(800, Twip(double(y) + 2000), signature, 9999);
    if (withOrderCondition)
        PrintText(800, Twip(double(y) + 2400), condition, 9999);
    PrintPageFooter(project);
}

} // namespace modPrint
