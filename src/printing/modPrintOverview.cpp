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

// A continued front page goes on below its title, where the other pages start their body.
constexpr int16_t ContinuationTop = 2200;
// The room between a label and the text beside it, and between the two blocks.
constexpr double Gap = 200;

// Where a text beside a label starts: at x, or further right when the label, printed at labelX in
// the font in force, would run into it.
int16_t besideLabel(int16_t x, int16_t labelX, const QString &label)
{
    if (label.isEmpty())
        return x;
    return Twip(std::max(double(x), labelX + Output().TextWidth(label) + Gap));
}

// One printed line of the reseller and customer blocks, y from the blocks' first row.
struct BlockLine
{
    int16_t x = 0;
    double y = 0.0;
    bool label = false;
    QString text;
};

// The reseller block (left) and the customer block (right): row k at k x L, a label at its
// column and the value beside it, broken into the lines that fit into its block. The values of a
// block share one column: the value column, or further right when a label of a row with a value
// would run into it. A row whose value takes several lines pushes the rows below it on its side
// down, so that no text lies on another and every label stays beside its own value. The lines
// come in the order of their y (at one y labels first, then values; left, then right); `end` is
// the y below the last row.
std::vector<BlockLine> customerBlocks(const SornProject &project, int32_t step, double &end)
{
    struct Row
    {
        int row;
        QString label; // a key
        std::optional<QString> value;
    };
    const QString gap = QStringLiteral("   ");
    const std::vector<Row> left = {
        {0, QStringLiteral("RES_CUST_NO"), project.c_Cust_No},
        {1, QStringLiteral("RES_COMPANY"), project.c_Company},
        {2, QString(), project.c_Res_Adress},
        {3, QString(), project.c_Res_zip + gap + project.c_Res_City},
        {5, QStringLiteral("RES_PHONE"), project.c_Comp_Phone},
        {6, QStringLiteral("RES_FAX"), project.c_Comp_Fax},
        {7, QStringLiteral("RES_SALESMAN"), project.c_Salesman},
        {8, QStringLiteral("RES_DATE"), project.c_Order_Date},
        {9, QStringLiteral("RES_DELIVERY_PRINT"), project.c_Delivery_Date},
        {10, QStringLiteral("RES_OTHER"), project.c_Other},
    };
    const std::vector<Row> right = {
        {0, QStringLiteral("RES_NAME"), project.c_Cust_Name},
        {1, QStringLiteral("RES_ADDRESS"), std::nullopt},
        {5, QStringLiteral("RES_PHONE"), project.c_Cust_Phone},
        {6, QStringLiteral("RES_PHONE_DAYTIME"), std::nullopt},
        {7, QStringLiteral("RES_G_ADDR"), project.c_Goods_Address},
        {8, QString(), project.c_Goods_Address_Line2},
        {9, QString(), project.c_Goods_Address_Zip + gap + project.c_Goods_Address_City},
        {10, QString(), project.c_Goods_Address_Additional},
        {11, QStringLiteral("RES_G_MARK"), project.c_Goods_Mark},
        {12, QStringLiteral("RES_CONDITIONS"), project.c_Conditions},
    };
    const PrintState &state = State();
    std::vector<BlockLine> labels, values;
    end = 0.0;
    const auto side = [&](const std::vector<Row> &rows, int16_t labelX, int16_t valueX, double rightEdge) {
        labelFont();
        for (const Row &row : rows)
            if (row.value && !row.label.isEmpty())
                valueX = besideLabel(valueX, labelX, Translated(row.label));
        double below = 0.0; // the y the next row may start at
        for (const Row &row : rows) {
            const QString value = row.value.value_or(QString());
            if (row.label.isEmpty() && value.trimmed().isEmpty())
                continue;
            const double y = std::max(double(row.row) * step, below);
            if (!row.label.isEmpty()) {
                labelFont();
                labels.push_back({labelX, y, true, Translated(row.label)});
            }
            valueFont();
            // The lines step as PrintText steps them: each a line height below the last, to a
            // whole twip.
            int32_t offset = 0, last = 0;
            for (const QString &line : WrapText(value, rightEdge - valueX)) {
                values.push_back({valueX, y + offset, false, line});
                last = offset;
                offset = Conv::toLong(double(offset) + double(state.lineHeight));
            }
            below = y + last + step; // one step below the value's last line
        }
        end = std::max(end, below);
    };
    side(left, state.leftColumn, state.leftValueColumn, state.rightColumn - Gap);
    side(right, state.rightColumn, state.rightValueColumn, RightEdge());
    std::vector<BlockLine> all = std::move(labels);
    all.insert(all.end(), values.begin(), values.end());
    std::stable_sort(all.begin(), all.end(), [](const BlockLine &a, const BlockLine &b) { return a.y < b.y; });
    return all;
}

// The lines of a price group's label: broken where it would reach its price (the label font is
// in force), at least one.
QStringList labelLines(const QString &label, Currency amount)
{
    const PrintState &state = State();
    valueFont();
    const double price = Output().TextWidth(PriceText(amount));
    labelFont();
    QStringList lines = WrapText(label, state.priceColumn - price - Gap - state.leftColumn);
    if (lines.isEmpty())
        lines << QString();
    return lines;
}

// One line of a price group: its label (on as many lines as it takes), what the group prints
// besides (`more`, given the line's y), and its price at the price column; then the running
// position moves down by `lines` steps, or one step below the label's last line.
void priceLine(const QStringList &label, Currency amount, int32_t step, int32_t lines,
               const std::function<void(int16_t y)> &more = {})
{
    PrintState &state = State();
    const int16_t y = state.currentY;
    labelFont();
    for (qsizetype i = 0; i < label.size(); ++i)
        PrintText(state.leftColumn, Twip(double(y) + double(i) * step), label[i], 9999);
    if (more)
        more(y);
    valueFont();
    PrintTextRight(state.priceColumn, y, PriceText(amount));
    state.currentY = Twip(double(y) + double(std::max<qsizetype>(lines, label.size() + 1)) * step);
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
    const QString title = Translated(BrandKey(QStringLiteral("PRINT_TITLE_1")));
    NewPage(project, title);
    if (state.stop)
        return;
    labelFont();
    const int32_t step = Conv::toLong(double(state.lineHeight));
    if (project.gProjectId > 0) {
        const QString orderNo = Translated(QStringLiteral("RES_ORDER_NO"));
        const QString ourOrderNo = Translated(QStringLiteral("RES_SORN_ORDER_NO"));
        const int16_t orderNoX = besideLabel(state.leftValueColumn, state.leftColumn, orderNo);
        // Our order number ends short of the reseller logo beside the title: it and its label
        // move left as far as that needs, though not into the order number.
        int16_t labelX = state.rightColumn;
        int16_t valueX = besideLabel(state.rightValueColumn, labelX, ourOrderNo);
        const double over = valueX + output.TextWidth(project.c_BatchOrderNo) - (ResellerLogoLeft() - Gap);
        if (over > 0) {
            const double leftmost = orderNoX + output.TextWidth(project.c_OrderNo) + 2 * Gap;
            const int16_t moved = Twip(std::max(leftmost, double(labelX) - over));
            valueX = Conv::toInteger(valueX - (labelX - moved));
            labelX = moved;
        }
        PrintText(state.leftColumn, 1900, orderNo, 9999);
        PrintText(orderNoX, 1900, project.c_OrderNo, 9999);
        PrintText(labelX, 1900, ourOrderNo, 9999);
        PrintText(valueX, 1900, project.c_BatchOrderNo, 9999);
    }
    PrintRule(2200);
    PrintText(state.leftColumn, 2350, Translated(QStringLiteral("FRA_RESELLER")), 9999);
    PrintText(state.rightColumn, 2350, Translated(QStringLiteral("FRA_CUSTOMER")), 9999);
    PrintRule(2700);

    // Every line from here that would reach the footer and logo zone continues the page on a new
    // one under the same title, so no text runs into the footer and the total and the signature
    // always print whole.
    const auto fits = [&](double height) {
        return !WouldReachFooter(height) || ContinueOnNewPage(project, title, ContinuationTop);
    };

    // The blocks, line by line from 2800; a long remark or long conditions go on on the pages
    // that follow, and everything below the blocks with them.
    constexpr double BlockTop = 2800;
    double blockEnd = 0.0;
    const std::vector<BlockLine> block = customerBlocks(project, step, blockEnd);
    double top = BlockTop; // where the blocks' first row lies on the current page
    for (const BlockLine &line : block) {
        const auto font = line.label ? labelFont : valueFont;
        font();
        state.currentY = Twip(top + line.y);
        if (WouldReachFooter(state.lineHeight)) {
            if (!ContinueOnNewPage(project, title, ContinuationTop))
                return;
            top = ContinuationTop - line.y;
            state.currentY = ContinuationTop;
            font();
        }
        PrintText(line.x, state.currentY, line.text, 9999);
    }
    // The rule 100 below the blocks' last row, the product type 300 below the rule.
    state.currentY = Twip(top + blockEnd);
    if (!fits(100))
        return;
    PrintRule(Twip(double(state.currentY) + 100));
    state.currentY = Twip(double(state.currentY) + 400);

    // Product type, validity, the sizes of the views, the price lines and the closing texts.
    // The height of a line of the texts in steps of L.
    const auto lineOf = [&](const QString &text) { return double(step) * std::max(PrintedLines(text, 9999), 1); };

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
    state.priceColumn = Conv::toInteger(RightEdge() - 100);

    // One line for each price group, each followed by an empty step.
    const auto group = [&](const QString &label, Currency amount, const std::function<void(int16_t y)> &more = {}) {
        const QStringList lines = labelLines(label, amount);
        if (!fits(double(step) * double(lines.size())))
            return false;
        priceLine(lines, amount, step, 2, more);
        return true;
    };
    const CDoorContainer &doors = *project.gDoors();
    if (doors.NumDoors() > 0
        && !group(Translated(QStringLiteral("PRINT_DOOR_TYPE")), project.DoorCost(false), [&](int16_t y) {
               if (const auto rebate = rebateLabel(project, 1, QStringLiteral("PRINT_DT_REB")))
                   PrintText(state.rightColumn, y, *rebate, 9999);
               valueFont();
               QString style = GetArticleDesc(doors.Style());
               if (doors.gType == 14)
                   style += QStringLiteral(", ")
                            + Translated(doors.NumDoors() == 1 ? QStringLiteral("SINGLE_DOOR") : QStringLiteral("DOUBLE_DOOR"));
               PrintText(state.leftValueColumn, y, style, 9999);
           }))
        return;
    if (project.Sidebars != 0) {
        const QString label = groupLabel(project, 2, QStringLiteral("PRINT_SIDEBARS"), QStringLiteral("PRINT_SIDEBARS_REB"));
        if (!group(label, project.SidebarCost(false), [&](int16_t y) {
                labelFont();
                const int16_t x = besideLabel(Conv::toInteger(state.leftValueColumn + 400), state.leftColumn, label);
                valueFont();
                PrintText(x, y, GetMaterialDesc(project.SidebarColor), 9999);
            }))
            return;
    }
    if (!project.gArticles.empty()
        && !group(groupLabel(project, 3, QStringLiteral("PRINT_FURNISHING"), QStringLiteral("PRINT_FURNISHING_REB")),
                  project.FurnishingCost(false)))
        return;
    if (!project.gAccessories.empty()
        && !group(groupLabel(project, 4, QStringLiteral("PRINT_ACCESSORIES"), QStringLiteral("PRINT_ACCESSORIES_REB")),
                  project.AccessoryCost(false)))
        return;
    // An extra cost the user gave no text of its own stands under the plain label.
    if (project.c_ExtraCost != Currency()
        && !group(project.c_ExtraText.trimmed().isEmpty() ? Translated(QStringLiteral("PRINT_EXTRA_COST")) : project.c_ExtraText,
                  project.c_ExtraCost))
        return;

    // The total and the closing texts stay together: the block from the total down to the end of
    // the last closing text has to fit above the footer. The closing rule lies a step and 200
    // below the total, the VAT text 100 below the rule, the signature line 1000 below that with
    // its label 100 below it, and the order condition 400 below the label.
    const double closingRule = double(step) + 200;
    const QString blurb =
        Translated(BrandKey(state.vatDivisor == 1.0 ? QStringLiteral("PRINT_BLURB_1") : QStringLiteral("PRINT_BLURB_NOVAT")));
    const QString signature = Translated(QStringLiteral("PRINT_SIGNATURE"));
    const QString condition = Translated(QStringLiteral("ORDER_CONDITION"));
    smallPrintFont();
    const double small = state.lineHeight;
    double closing = std::max(closingRule + 100 + small * PrintedLines(blurb, 9999),
                              closingRule + 1200 + small * PrintedLines(signature, 9999));
    if (withOrderCondition)
        closing = std::max(closing, closingRule + 1600 + small * PrintedLines(condition, 9999));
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
    const double rule = double(y) + closingRule;
    PrintRule(Twip(rule));
    smallPrintFont();
    PrintText(800, Twip(rule + 100), blurb, 9999);
    state.currentY = Twip(double(y) + 100);
    if (!state.dryRun)
        output.Line(800, rule + 1100, 800 + 3500, rule + 1100, rgbColor(0, 0, 0));
    smallPrintFont();
    PrintText(800, Twip(rule + 1200), signature, 9999);
    if (withOrderCondition)
        PrintText(800, Twip(rule + 1600), condition, 9999);
    PrintPageFooter(project);
}

} // namespace modPrint
