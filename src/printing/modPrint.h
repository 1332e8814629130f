#pragma once

#include "Conversions.h"

#include <QMarginsF>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class CArticle;
class DrawSurface;
class SornProject;

// The offer print-out: one output object (the printer, or a picture for the preview), the page
// frame and text placement every page uses, the print run, and the pages. All positions are whole
// twips of the output object from the top left of its printable area, y growing downwards.
//
// A print run (PrintProject) resets the pages and calls the page routines. Each page routine sets
// up its columns, opens its page with NewPage, returns at once when that set the stop flag, draws
// its content and ends with PrintPageFooter, which leaves the page open for the next NewPage. In a
// dry run (GetPageCount) positions, fonts and page numbers advance as in a printed run, but nothing
// is drawn, no page break is sent and no document ends on the output object.

// The page the preview wants: 0 prints every page; n stops a run on a picture once page n is
// complete. Not consulted on a printer.
int16_t &gPrintPage();

namespace modPrint {

// The module's state, kept between runs. Integers are whole twips unless named otherwise.
struct PrintState
{
    DrawSurface *output = nullptr; // none: the program's printer
    bool pageOpen = false;         // the current page has its footer: NewPage closes it first
    int16_t pageNumber = 1;
    float lineHeight = 0.0f;       // 1.1 x the text height of "Âq" in the font last set
    bool stop = false;             // the wanted page is complete; stays set until ResetPages
    bool dryRun = false;
    int16_t leftColumn = 800;
    int16_t rightColumn = 0;
    int16_t leftValueColumn = 2200;
    int16_t rightValueColumn = 0;
    int16_t currentY = 0;          // running position of the page routines
    int16_t priceColumn = 0;       // right edge of printed prices
    double vatDivisor = 1.0;       // every printed price is divided by it
};

// The one set of module state; Reset gives the state the program starts with.
PrintState &State();
void ResetState();

// The output object: the chosen one, else the program's printer.
DrawSurface &Output();

// The translation of a print key.
QString Translated(const QString &key);
// A print key of the product's brand: the stem followed by "_VIRA" under product concept 4, else
// by "_SORN".
QString BrandKey(const QString &stem);

// --- Page frame -------------------------------------------------------------------------------

// Sets each given font property of the output object, then the line height.
void SetFont(const std::optional<QString> &name = std::nullopt, std::optional<int16_t> size = std::nullopt,
             std::optional<bool> bold = std::nullopt, std::optional<bool> italic = std::nullopt,
             std::optional<bool> underline = std::nullopt);
// Sets the font (upright, not underlined) and gives its line height.
double LineHeightOf(const QString &name, int16_t size, bool bold);
// Left column 800, right column (ScaleWidth - 400) / 2, the value columns 1400 to their right.
void SetupColumns();
// Closes the open page (a page break on the printer; on a picture, when it is the page the preview
// wants, sets the stop flag and returns), clears a picture and draws the title centred at 1200 in
// Helvetica 20 bold; leaves Times 11.
void NewPage(const SornProject &project, const QString &title);
// Page number, project name, date line, the "already sent" note and the two logos; marks the page
// open.
void PrintPageFooter(const SornProject &project);

// The text line by line from (x, y): cut at CR LF, the part after the last CR LF also into pieces
// of maxChars + 1 characters; empty lines are skipped without moving down.
void PrintText(int16_t x, int16_t y, const QString &text, int32_t maxChars);
// The lines the text takes in a column `width` twips wide, in the font in force: a new line at
// every line break (CR LF, LF or CR), and within a paragraph at the last blank that keeps the line
// inside the width; a word wider than the column is cut where the column ends (at least one
// character a line). Empty lines are left out. Each character is measured once, so the cutting
// costs time in proportion to the text's length.
QStringList WrapText(const QString &text, double width);
// The text in one piece with its bottom at y, starting at x.
void PrintTextBottom(int16_t x, int16_t y, const QString &text);
// The number of lines PrintText prints for the text (empty lines are not printed).
int32_t PrintedLines(const QString &text, int32_t maxChars);
// The text with its right edge at x and its top at y; every line starts at the same x.
void PrintTextRight(int16_t x, int16_t y, const QString &text);
// The text centred across the page with its bottom (or top) at y.
void PrintTextCenteredBottom(int16_t y, const QString &text);
void PrintTextCentered(int16_t y, const QString &text);

// The right edge of every page's body, ScaleWidth - 1200: the rules and the logos end there, the
// prices 100 inside it (the price column).
int16_t RightEdge();
// A black rule from (800, y) to the right edge; nothing in a dry run.
void PrintRule(int16_t y);
// Moves the current y down by `lines` line heights of the font in force, to a whole twip (halves
// to even).
void AdvanceLines(double lines);

// The left edge of the reseller logo at the head of every page (from 1200 down, its right edge at
// the right edge of the page's body); the right edge when there is none to print.
double ResellerLogoLeft();
// The top of the footer and logo zone at the foot of every page: no text of a page's body lies
// below it.
double FooterTop();
// The one page-break rule of every page: whether a block `height` twips high, starting at the
// current y, would reach the footer and logo zone. A page routine that gets true continues on a
// new page (ContinueOnNewPage) before it draws the block.
bool WouldReachFooter(double height);
// Ends the page with its footer and opens the next under the title, the current y at `top`. False
// when that completed the page the preview wants (the stop flag is set): the routine returns.
bool ContinueOnNewPage(const SornProject &project, const QString &title, int16_t top);

// Page number 1, no page open, stop flag cleared.
void ResetPages();
// Ends (or abandons) the printer's document; nothing on a picture.
void EndPrinting();
void CancelPrinting();

// The text before its first CR LF; the whole text without one.
QString GetFirstLine(const QString &text);

// A whole number of twips, halves to even; error 6 beyond 16 bits.
int16_t Twip(double value);

// --- Print run --------------------------------------------------------------------------------

// Draws the wanted pages onto the target, or onto the printer when none is given: front page,
// furnishing lists, door list (unless the door type is 15), one sketch per view. The project's
// current view is the same afterwards. On the printer the wait box shows while the run prints. A
// failure abandons the printer's document, closes the wait box and reaches the caller.
void PrintProject(SornProject &project, DrawSurface *target, bool withOrderCondition);
// The number of pages the printer would receive (at least 1), counted in a dry run that reaches
// the printer with nothing. Afterwards the output object is the printer.
int16_t GetPageCount(SornProject &project);
// The divisor of every printed price: 1, or the VAT factor for prices without VAT. A divisor that
// is 0, negative or not finite raises error 5.
void SetVatDivisor(double divisor);
// A front-page amount: divided by the VAT divisor, in the price pattern with the currency.
QString PriceText(Currency amount);

// --- Pages ------------------------------------------------------------------------------------

// The offer's front page. A target replaces the output object.
void PrintOverview(SornProject &project, DrawSurface *target, bool withOrderCondition);
// The furnishing and accessory lists. A target replaces the output object.
void PrintFurnishingList(SornProject &project, DrawSurface *target = nullptr);
// The door list.
void PrintDoorList(SornProject &project);
// The detailed table of the articles from the current y: amounts (accessoryMode) or object
// numbers in the first column; continues on pages under the detailed title.
void PrintArticleTable(SornProject &project, const std::vector<std::shared_ptr<CArticle>> &articles,
                       bool accessoryMode);
// The bill of materials grouped by article and exact cut length, from the current y. Leaves every
// entry's gCounted true.
void PrintArticleSummary(SornProject &project);
// The printed unit price of a list entry: factor x price / VAT divisor, "## ##0.00".
QString ListPriceText(const CArticle &article);
// The sketch's sizes in twips: the drawing (Dw x Dh, the wall's orientation) fitted into the page
// box by one side, and the painted size on the page (Pw x Ph, whole twips, turned in landscape).
// Not valid (all 0) when the wall or the box has no extent. `room` (twips, the wall's orientation)
// widens the drawing at its edges; the painted size then shrinks it evenly where it would outgrow
// the box.
struct SketchSize
{
    bool valid = false;
    double drawWidth = 0.0;
    double drawHeight = 0.0;
    int16_t paintWidth = 0;
    int16_t paintHeight = 0;
};
SketchSize SketchSizeOf(double outputWidth, double outputHeight, double wallWidth, double wallHeight, bool landscape,
                        const QMarginsF &room = QMarginsF());

// The design sketch of the current view. A target replaces the output object.
void PrintDrawing(SornProject &project, DrawSurface *target = nullptr);

// --- Catalogue descriptions -------------------------------------------------------------------

// The description of the catalogue article in memory; empty for an id that holds none.
QString GetArticleDesc(int32_t articleId);

// "<PRICELIST text>: <date in the GENERIC_DATE_FORMAT pattern>" for a price-list date later than
// 1 January 2000 00:00; empty otherwise (no price list dated yet).
QString PriceListDateText();
// "colour material-type" of the material in the current language (the type alone when the colour
// text is empty); empty when the material or a text is missing. A failed query (after the
// connection's box) raises.
QString GetMaterialDesc(int16_t materialId);

} // namespace modPrint
