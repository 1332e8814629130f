/*
 * Prints the furnishing list: a heading, a VAT blurb, then either a detailed table with one row
 * per bill line or a summary that counts equal lines, and finally the accessory table under its
 * own heading. All tables share PrintState's current y, columns and line height. They break pages
 * through WouldReachFooter and ContinueOnNewPage and repeat their column headers on each new page.
 * ListPriceText is the one price text used here and by the door list. A stop set after a table, or
 * a refused new page, ends the list without the footer.
 */
#include "modPrint.h"

#include "CArticle.h"
#include "CLanguage.h"
#include "DrawSurface.h"
#include "MoneyFormat.h"
#include "SornProject.h"

namespace modPrint {

namespace {

// Names of this length or longer take two lines in the grouped table, split at a blank within
// the first SplitWithin characters.
constexpr qsizetype TwoLineName = 49;
constexpr qsizetype SplitWithin = 45;

QString detailedTitle() { return Translated(BrandKey(QStringLiteral("PRINT_TITLE_3"))); }
QString groupedTitle() { return Translated(BrandKey(QStringLiteral("PRINT_TITLE_2"))); }

// Closes the page and opens the next one under the title; the current y is 2200 plus two lines of
// the new page's text font. False when the preview's page is complete.
bool continueOnNewPage(SornProject &project, const QString &title)
{
    if (!ContinueOnNewPage(project, title, 2200))
        return false;
    AdvanceLines(2);
    return true;
}

// Column headers of the detailed and accessory tables at y, in the font in force. The first column
// stands at the left, the article number 1000 to the right, the name 2200 to the right, and the
// price right-aligned at the price column.
void printTableHeader(int16_t y, const QString &firstColumn)
{
    const PrintState &state = State();
    const int16_t left = state.leftColumn;
    PrintText(left, y, Translated(firstColumn), 9999);
    PrintText(Conv::toInteger(left + 1000), y, Translated(QStringLiteral("TENDER_ART_NO")), 9999);
    PrintText(Conv::toInteger(left + 2200), y, Translated(QStringLiteral("TENDER_NAME")), 9999);
    PrintTextRight(state.priceColumn, y, Translated(QStringLiteral("TENDER_PRICE")));
}

// Summary column headers: the count, the article number at 1000, the name at 2400, the length
// right-aligned at 8000 and the price right-aligned at the price column.
void printSummaryHeader(int16_t y)
{
    const PrintState &state = State();
    const int16_t left = state.leftColumn;
    PrintText(left, y, Translated(QStringLiteral("TENDER_NUMBER")), 9999);
    PrintText(Conv::toInteger(left + 1000), y, Translated(QStringLiteral("TENDER_ART_NO")), 9999);
    PrintText(Conv::toInteger(left + 2400), y, Translated(QStringLiteral("TENDER_NAME")), 9999);
    PrintTextRight(Conv::toInteger(left + 8000), y, Translated(QStringLiteral("TENDER_LENGTH")));
    PrintTextRight(state.priceColumn, y, Translated(QStringLiteral("TENDER_PRICE")));
}

} // namespace

QString ListPriceText(const CArticle &article)
{
    // Factor times price, divided by the VAT divisor; for example, a factor of 2, a price of 100
    // and a divisor of 1.25 give 160.
    return MoneyFormat::format(article.gPriceFactor * article.gPrice / State().vatDivisor);
}

void PrintFurnishingList(SornProject &project, DrawSurface *target)
{
    PrintState &state = State();
    if (target)
        state.output = target;
    SetupColumns();
    // The first page takes its title from the detailed switch; later pages of each table take
    // their own table's title.
    const QString title = project.t_Detailed ? detailedTitle() : groupedTitle();
    NewPage(project, title);
    if (state.stop)
        return;

    SetFont(QStringLiteral("Helvetica"), 11, true);
    PrintRule(2200);
    PrintText(state.leftColumn, 2350, Translated(QStringLiteral("PRINT_FURNISHING_LIST")), 9999);
    PrintRule(2700);

    SetFont(QStringLiteral("Times"), 8, false);
    // A divisor of exactly 1 picks the blurb for prices with VAT; any other divisor picks the
    // blurb without VAT.
    const QString blurb = state.vatDivisor == 1.0 ? QStringLiteral("PRINT_BLURB_1") : QStringLiteral("PRINT_BLURB_NOVAT");
    PrintText(state.leftColumn, 2800, Translated(BrandKey(blurb)), 9999);
    // The y is set back to the lower rule, and the table starts two lines below it, under the
    // blurb at 2800.
    state.currentY = 2700;
    AdvanceLines(2);

    if (project.t_Detailed)
        PrintArticleTable(project, project.gArticles, false);
    else
        PrintArticleSummary(project);
    if (state.stop)
        return;
    AdvanceLines(2);

    // The accessory heading and its column headers move to a new page together with the first
    // row when that row would not fit.
    const double heading = LineHeightOf(QStringLiteral("Helvetica"), 11, true);
    const double row = LineHeightOf(QStringLiteral("Times"), 8, false);
    // The heading between its rules (500), the column headers two lines below, and the first row
    // two header lines below them.
    const double columnHeaders = 500 + 2 * heading;
    // Without accessories, the heading, the column headers and one line after them must fit; with
    // accessories the first row must fit as well. For example, a heading height of 250 and a row
    // of 180 need 500 + 500 + 500 + 180 = 1680.
    const double headed = project.gAccessories.empty() ? columnHeaders + heading : columnHeaders + 2 * heading + row;
    // A refused new page ends the list without the footer.
    if (WouldReachFooter(headed) && !ContinueOnNewPage(project, title, 2200))
        return;
    SetFont(QStringLiteral("Helvetica"), 11, true);
    const int16_t top = state.currentY;
    PrintRule(top);
    PrintText(state.leftColumn, Conv::toInteger(top + 150), Translated(QStringLiteral("PRINT_ACCESSORY_LIST")), 9999);
    PrintRule(Conv::toInteger(top + 500));
    // The y moves to the lower rule, and the table's header goes two lines below it.
    state.currentY = Conv::toInteger(top + 500);
    AdvanceLines(2);

    PrintArticleTable(project, project.gAccessories, true);
    if (state.stop)
        return;
    PrintPageFooter(project);
}

void PrintArticleTable(SornProject &project, const std::vector<std::shared_ptr<CArticle>> &articles,
                       bool accessoryMode)
{
    PrintState &state = State();
    const QString firstColumn = accessoryMode ? QStringLiteral("TENDER_NUMBER") : QStringLiteral("TENDER_OBJ_NO");
    SetFont(QStringLiteral("Helvetica"), 11, true);
    printTableHeader(state.currentY, firstColumn);
    AdvanceLines(2);
    SetFont(QStringLiteral("Times"), 8, false);

    const int16_t left = state.leftColumn;
    for (const auto &article : articles) {
        // Each row checks room for one line of the row font; after a break the header repeats at
        // 2200.
        if (WouldReachFooter(state.lineHeight)) {
            // Every continuation of a detailed table, accessories included, stands under the
            // detailed title.
            if (!continueOnNewPage(project, detailedTitle()))
                return;
            SetFont(QStringLiteral("Helvetica"), 11, true);
            printTableHeader(2200, firstColumn);
            AdvanceLines(2);
            SetFont(QStringLiteral("Times"), 8, false);
        }
        const int16_t y = state.currentY;
        QString first;
        // Accessories show their amount. Bill lines show their object number with a trailing
        // blank, or nothing when the number is negative.
        if (accessoryMode)
            first = Conv::str(article->gAmount);
        else if (article->gShowObjectId >= 0)
            first = QString::number(article->gShowObjectId) + u' ';
        PrintText(left, y, first, 9999);
        PrintText(Conv::toInteger(left + 1000), y, gLanguage().TranslateArticleNo(article->gId), 9999);
        PrintText(Conv::toInteger(left + 2200), y, article->gName, 9999);
        PrintTextRight(state.priceColumn, y, ListPriceText(*article));
        AdvanceLines(1);
    }
}

void PrintArticleSummary(SornProject &project)
{
    PrintState &state = State();
    SetFont(QStringLiteral("Helvetica"), 11, true);
    printSummaryHeader(state.currentY);
    AdvanceLines(2);
    SetFont(QStringLiteral("Times"), 12, false);

    const int16_t left = state.leftColumn;
    // All flags are cleared first so that each group is counted once per print.
    for (const auto &entry : project.gArticles)
        entry->gCounted = false;
    int lines = 0;
    for (const auto &lead : project.gArticles) {
        if (lead->gCounted)
            continue;
        int32_t count = 0;
        for (const auto &member : project.gArticles) {
            // A group is every line with the same id and the same cut-off length, and its first
            // line leads and prints. For example, three lines of one id, two at 600 and one at
            // 800, print as counts 2 and 1.
            if (member->gId == lead->gId && member->gCutoffLength == lead->gCutoffLength) {
                ++count;
                member->gCounted = true;
            }
        }
        const QString &name = lead->gName;
        // A name of 49 or more characters takes two lines, and the page-break check asks for room
        // for both.
        const bool twoLines = name.size() >= TwoLineName;
        if (WouldReachFooter((twoLines ? 2 : 1) * double(state.lineHeight))) {
            if (!continueOnNewPage(project, groupedTitle()))
                return;
            SetFont(QStringLiteral("Helvetica"), 11, true);
            printSummaryHeader(state.currentY);
            AdvanceLines(2);
            SetFont(QStringLiteral("Times"), 12, false);
        }
        const int16_t y = state.currentY;
        PrintTextRight(Conv::toInteger(left + 800), y, QString::number(count));
        PrintText(Conv::toInteger(left + 1000), y, gLanguage().TranslateArticleNo(lead->gId), 9999);

        const int16_t nameX = Conv::toInteger(left + 2400);
        if (twoLines) {
            // The split falls after the last blank at index 44 or earlier. Without such a blank
            // the first line stays empty and the whole name goes on the second.
            const qsizetype blank = name.lastIndexOf(u' ', SplitWithin - 1);
            const qsizetype split = blank < 0 ? 0 : blank + 1;
            PrintText(nameX, y, name.left(split), 9999);
            PrintText(nameX, Twip(y + double(state.lineHeight)), name.mid(split), 9999);
        } else {
            PrintText(nameX, y, name, 9999);
        }
        // A cut-off of zero prints no length; any other cut-off prints as a whole number.
        if (lead->gCutoffLength != 0.0f)
            PrintTextRight(Conv::toInteger(left + 8000), y, QString::number(Conv::toLong(double(lead->gCutoffLength))));
        // The lead line's price prints, not the sum of the group.
        PrintTextRight(state.priceColumn, y, ListPriceText(*lead));

        if (twoLines) {
            AdvanceLines(1);
            ++lines;
        }
        AdvanceLines(1);
        // Once four or more lines have printed, counting a two-line name as two, a half line of
        // space follows and the count restarts.
        if (++lines >= 4) {
            AdvanceLines(0.5);
            lines = 0;
        }
    }
}

} // namespace modPrint
