/*
 * Prints the door list page. The page opens with a heading between two rules and the door set's
 * type, profile, divider count, width, height and overlap. After that comes one row per door with
 * its article number and price, and each row is followed by its fillings' material texts. All
 * steps share the PrintState from State(), which holds the current y, the columns, the line height
 * and the stop flag. NewPage must come first, and a stop it raises ends the page at once. Page
 * breaks go through WouldReachFooter and ContinueOnNewPage, and the column headers are printed
 * again after every break.
 */
#include "modPrint.h"

#include "CArticle.h"
#include "CDBArticle.h"
#include "CDBMaterial.h"
#include "CatalogueLists.h"
#include "SornProject.h"

#include <algorithm>

namespace modPrint {

namespace {

// "colour material-type" of the article's first material; empty without article or material.
QString firstMaterialText(const std::shared_ptr<CDBArticle> &article)
{
    if (!article)
        return QString();
    const auto material = article->GetFirstMaterial();
    // Colour and type are joined with one blank, so the text is never empty once a material
    // exists, even with an empty colour; callers rely on isEmpty only to detect a missing
    // material.
    return material ? material->gColorDesc + u' ' + material->gMatDesc : QString();
}

// A door's printed price: the price of the door's line in the bill of materials (its factor
// applied, divided by the VAT divisor), as the furnishing list prints it, so that a door has one
// price across the offer; the catalogue price as a line of its own when the bill holds none.
QString doorPriceText(const SornProject &project, const CDBArticle &article)
{
    // Lines are matched by article id only; the first matching line of the bill wins, and null
    // entries are skipped.
    const auto line = std::find_if(project.gArticles.begin(), project.gArticles.end(),
                                   [&](const std::shared_ptr<CArticle> &entry) { return entry && entry->gId == article.gId; });
    if (line != project.gArticles.end())
        return ListPriceText(**line);
    // Without a bill line, a CArticle loaded by id supplies the price, with the same factor and
    // VAT divisor that ListPriceText applies.
    CArticle own;
    own.Load(article.gId);
    return ListPriceText(own);
}

} // namespace

void PrintDoorList(SornProject &project)
{
    PrintState &state = State();
    SetupColumns();
    const QString title = Translated(BrandKey(QStringLiteral("PRINT_TITLE_5")));
    NewPage(project, title);
    // A stop raised by NewPage ends the page here, without the footer.
    if (state.stop)
        return;

    const int16_t left = state.leftColumn;
    const int16_t right = state.rightColumn;
    SetFont(QStringLiteral("Helvetica"), 11, true);
    PrintRule(2200);
    PrintText(left, 2350, Translated(QStringLiteral("PRINT_DOOR_LIST")), 9999);
    PrintRule(2700);

    // The three label rows start at 3200 and step by h, the line height of the bold 11-point label
    // font.
    const int16_t y0 = 3200;
    state.currentY = y0;
    const double h = state.lineHeight;
    PrintText(left, Twip(y0), Translated(QStringLiteral("PRINT_DOOR_TYPE")), 9999);
    PrintText(left, Twip(y0 + h), Translated(QStringLiteral("PRINT_DOOR_PROFILE")), 9999);
    PrintText(left, Twip(y0 + 2 * h), Translated(QStringLiteral("PRINT_DOOR_DIVIDERS")), 9999);
    PrintText(right, Twip(y0), Translated(QStringLiteral("PRINT_DOOR_WIDTH")), 9999);
    PrintText(right, Twip(y0 + h), Translated(QStringLiteral("PRINT_DOOR_HEIGHT")), 9999);
    PrintText(right, Twip(y0 + 2 * h), Translated(QStringLiteral("PRINT_DOOR_OVERLAP")), 9999);

    SetFont(QStringLiteral("Times"), 12, false);
    const double t = state.lineHeight;
    // In both columns the values stand 2000 twips right of their labels.
    const int16_t rightValue = Conv::toInteger(right + 2000);
    const int16_t leftValue = Conv::toInteger(left + 2000);
    PrintText(rightValue, Twip(y0), QString::number(project.DoorWidth()), 9999);
    PrintText(rightValue, Twip(y0 + t), QString::number(project.Height()), 9999);
    PrintText(rightValue, Twip(y0 + 2 * t), QString::number(project.Overlap), 9999);
    const CDoorContainer &doors = *project.gDoors();
    // The divider count is the filling count less one; for example, 3 fillings print 2.
    PrintText(leftValue, Twip(y0 + 2 * t), Conv::str(int32_t(doors.NumFillings() - 1)), 9999);

    // Only a door style found in the catalogue prints the type, the profile and the door rows;
    // otherwise the page gets only its header and footer.
    if (const auto type = gDBArticles().items(doors.Style())) {
        PrintText(leftValue, y0, type->gDesc, 9999);
        state.currentY = Twip(y0 + t);
        if (const QString profile = firstMaterialText(gDBArticles().items(doors.gProfile)); !profile.isEmpty())
            PrintText(leftValue, state.currentY, profile, 9999);
        // The table starts three text lines below the profile row, which leaves room past the
        // dividers row.
        state.currentY = Twip(state.currentY + 3 * t);

        // These headers print once here and again after every page break, in the bold header font,
        // and end one line lower.
        const auto columnHeaders = [&] {
            SetFont(QStringLiteral("Helvetica"), 11, true);
            PrintText(left, state.currentY, Translated(QStringLiteral("TENDER_NAME")), 9999);
            PrintText(Conv::toInteger(left + 3000), state.currentY, Translated(QStringLiteral("TENDER_ART_NO")), 9999);
            PrintTextRight(state.priceColumn, state.currentY, Translated(QStringLiteral("TENDER_PRICE")));
            AdvanceLines(1);
        };
        columnHeaders();

        // A door goes on a new page, under the title and the column headers, when it would reach
        // the footer with its fillings; a door too long for any page breaks between its fillings.
        const double fillingLine = std::max(LineHeightOf(QStringLiteral("Helvetica"), 8, true),
                                            LineHeightOf(QStringLiteral("Times"), 8, false));
        const double doorRow = LineHeightOf(QStringLiteral("Times"), 12, false);
        const int32_t fillings = doors.NumFillings();
        // A whole door is its row, then each filling but the last at 0.8 of a filling line, and
        // the last at a full one. For example, 3 fillings with a filling line of 200 and a row of
        // 270 give 270 + 2*0.8*200 + 200 = 790.
        const double doorBlock = doorRow + (fillings > 0 ? (fillings - 1) * 0.8 * fillingLine + fillingLine : 0.0);
        // This is false right after a page break, so the first door on a page only needs room for
        // its row and first filling; a door taller than a page still starts on it.
        bool doorsOnPage = false;
        // Returns true when the height fits or a new page was opened. It returns false when
        // ContinueOnNewPage declines, and the caller then ends the whole list without the footer.
        const auto continued = [&](double height) {
            if (!WouldReachFooter(height))
                return true;
            if (!ContinueOnNewPage(project, title, 2200))
                return false;
            columnHeaders();
            doorsOnPage = false;
            return true;
        };

        for (int32_t i = 0; i < doors.NumDoors(); ++i) {
            if (const auto door = doors.gDoors.items(i)) {
                // The first door on a page is checked with its row and first filling only; every
                // later door needs the whole door block.
                if (!continued(doorsOnPage ? doorBlock : doorRow + (fillings > 0 ? fillingLine : 0.0)))
                    return;
                doorsOnPage = true;
                SetFont(QStringLiteral("Times"), 12, false);
                PrintText(left, state.currentY,
                          Translated(QStringLiteral("PRINT_DOOR")) + u' ' + QString::number(i + 1), 9999);
                // A door whose article is not in the catalogue prints its number only, with no
                // price and no fillings.
                if (const auto article = gDBArticles().items(door->gArtId)) {
                    PrintText(Conv::toInteger(left + 3000), state.currentY, article->gArticleId, 9999);
                    PrintTextRight(state.priceColumn, state.currentY, doorPriceText(project, *article));
                    AdvanceLines(1);
                    // Every door is taken to have the set's filling count. A missing filling still
                    // moves down 0.8 of a line, so later fillings keep their places.
                    for (int32_t j = 0; j < fillings; ++j) {
                        // Each filling checks its own line, so a long door breaks between fillings
                        // and the column headers repeat above the rest.
                        if (!continued(fillingLine))
                            return;
                        if (const auto filling = door->gFillings.items(j)) {
                            SetFont(QStringLiteral("Helvetica"), 8, true);
                            PrintText(Conv::toInteger(left + 500), state.currentY,
                                      Translated(QStringLiteral("PRINT_DOOR_FILLING")) + u' '
                                          + QString::number(j + 1) + u':',
                                      9999);
                            if (const QString text = firstMaterialText(gDBArticles().items(filling->gId));
                                !text.isEmpty()) {
                                SetFont(QStringLiteral("Times"), 8, false);
                                PrintText(leftValue, state.currentY, text, 9999);
                            }
                        }
                        AdvanceLines(0.8);
                    }
                }
            }
            // Runs for every door index, including one with no door, and leaves a blank line after
            // each door.
            AdvanceLines(1);
        }
    }
    PrintPageFooter(project);
}

} // namespace modPrint
