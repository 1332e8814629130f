#include "modPrint.h"

#include "CLanguage.h"
#include "DatePattern.h"
#include "DrawSurface.h"
#include "PrintOutput.h"
#include "PrinterSurface.h"
#include "ProgramFolder.h"
#include "ResellerLogo.h"
#include "SornProject.h"
#include "frmRsrc.h"
#include "modMain.h"

#include <QFileInfo>

#include <algorithm>

int16_t &gPrintPage()
{
    static int16_t page = 0;
    return page;
}

namespace modPrint {

namespace {

const QString CrLf = QStringLiteral("\r\n");

// The first of January 2000: price-list dates up to it are not printed.
QDateTime priceListDatesFrom() { return QDateTime(QDate(2000, 1, 1), QTime(0, 0)); }

// The width of a word on the output, measured in pieces of at most this many characters: the
// font measure counts a text's width in a fixed-point integer that runs over for a few hundred
// thousand characters on a printer page (a long word then measures small or negative and would
// pass for one that fits).
constexpr qsizetype MeasuredPiece = 4096;

// The word's width, or a width above `most` as soon as the pieces measured so far pass it (a word
// wider than its column is cut character by character anyway). A surrogate pair stays in one
// piece.
double widthUpTo(const DrawSurface &output, QStringView word, double most)
{
    double width = 0.0;
    for (qsizetype at = 0; at < word.size() && width <= most;) {
        qsizetype length = std::min(MeasuredPiece, word.size() - at);
        if (at + length < word.size() && word[at + length - 1].isHighSurrogate())
            --length;
        width += output.TextWidth(word.mid(at, length).toString());
        at += length;
    }
    return width;
}

} // namespace

PrintState &State()
{
    static PrintState state;
    return state;
}

void ResetState() { State() = PrintState(); }

DrawSurface &Output()
{
    DrawSurface *output = State().output;
    return output ? *output : gPrinter();
}

QString Translated(const QString &key) { return gLanguage().TranslateControl(key); }

QString BrandKey(const QString &stem)
{
    return stem + (gProductConcept() == 4 ? QStringLiteral("_VIRA") : QStringLiteral("_SORN"));
}

int16_t Twip(double value) { return Conv::toInteger(double(Conv::toLong(value))); }

// --- Fonts and columns ------------------------------------------------------------------------

void SetFont(const std::optional<QString> &name, std::optional<int16_t> size, std::optional<bool> bold,
             std::optional<bool> italic, std::optional<bool> underline)
{
    DrawSurface &output = Output();
    if (name)
        output.setFontName(*name);
    if (size)
        output.setFontSize(*size);
    if (bold)
        output.setFontBold(*bold);
    if (italic)
        output.setFontItalic(*italic);
    if (underline)
        output.setFontUnderline(*underline);
    State().lineHeight = float(1.1 * output.TextHeight(QStringLiteral("\u00C2q")));
}

double LineHeightOf(const QString &name, int16_t size, bool bold)
{
    SetFont(name, size, bold, false, false);
    return State().lineHeight;
}

void SetupColumns()
{
    PrintState &state = State();
    state.leftColumn = 800;
    state.rightColumn = Twip((Output().ScaleWidth() + 800 - 1200) / 2);
    state.leftValueColumn = Conv::toInteger(state.leftColumn + 1400);
    state.rightValueColumn = Conv::toInteger(state.rightColumn + 1400);
}

// --- Pages ------------------------------------------------------------------------------------

void NewPage(const SornProject &project, const QString &title)
{
    Q_UNUSED(project);
    PrintState &state = State();
    DrawSurface &output = Output();
    if (state.pageOpen) {
        if (output.isPrinter() && !state.dryRun)
            output.NewPage();
        if (!output.isPrinter() && gPrintPage() == state.pageNumber) {
            // The picture keeps the page the preview asked for.
            state.stop = true;
            return;
        }
        state.pageNumber = Conv::toInteger(state.pageNumber + 1);
        state.pageOpen = false;
    }
    if (!output.isPrinter() && !state.dryRun)
        output.Cls();
    SetFont(QStringLiteral("Helvetica"), 20, true, false);
    PrintTextCentered(1200, title);
    SetFont(QStringLiteral("Times"), 11, false, false);
}

namespace {

// The reseller logo's left edge: its right edge stands at the right edge of the page's body.
double logoLeft(const ResellerLogo::Picture &reseller) { return Output().ScaleWidth() - 1200 - reseller.sizeTwips.width(); }

} // namespace

void PrintPageFooter(const SornProject &project)
{
    PrintState &state = State();
    DrawSurface &output = Output();
    SetFont(QStringLiteral("Times"), 11, false, false);
    const double height = output.ScaleHeight();
    const double width = output.ScaleWidth();
    const double line = state.lineHeight;
    const double bottom = height - 800 - 100;

    PrintTextBottom(800, Twip(bottom), Translated(QStringLiteral("PRINT_PAGE")) + u' ' + QString::number(state.pageNumber));
    PrintTextCenteredBottom(Twip(bottom - line), project.Name);

    const QString pattern = Translated(QStringLiteral("GENERIC_DATE_FORMAT"));
    QString dateLine = DatePattern::format(QDate::currentDate(), pattern);
    if (const QString priceList = PriceListDateText(); !priceList.isEmpty())
        dateLine += QStringLiteral(" (") + priceList + u')';
    PrintTextCenteredBottom(Twip(bottom), dateLine);

    if (project.gProjectId > 0)
        PrintTextCenteredBottom(Twip(bottom + line), Translated(QStringLiteral("ORDER_ALREADY_SENT")));

    // The brand logo, read again for every page so that a new file shows at once.
    frmRsrc &resources = frmRsrc::instance();
    const QString brandLogo = ProgramFolder::file(QStringLiteral("\\img\\logo") + QString::number(gProductConcept())
                                                  + QStringLiteral(".jpg"));
    if (QFileInfo::exists(brandLogo))
        resources.LoadPrintLogo(brandLogo);
    if (!state.dryRun)
        output.PaintPicture(resources.printLogo(), width - 1200 - frmRsrc::PrintLogoWidth, FooterTop(),
                            frmRsrc::PrintLogoWidth, frmRsrc::PrintLogoHeight);

    if (!state.dryRun) {
        if (const auto reseller = ResellerLogo::installed().logo(); reseller && !reseller->image.isNull()) {
            const QSizeF size = reseller->sizeTwips;
            output.PaintPicture(reseller->image, logoLeft(*reseller), 1200, size.width(), size.height());
        }
    }
    state.pageOpen = true;
}

double ResellerLogoLeft()
{
    const auto reseller = ResellerLogo::installed().logo();
    return reseller && !reseller->image.isNull() ? logoLeft(*reseller) : Output().ScaleWidth() - 1200;
}

// --- Page breaks ------------------------------------------------------------------------------

double FooterTop()
{
    // The brand logo is the footer's tallest part: its box ends 800 above the foot of the page.
    return Output().ScaleHeight() - 800 - frmRsrc::PrintLogoHeight;
}

bool WouldReachFooter(double height) { return double(State().currentY) + height > FooterTop(); }

bool ContinueOnNewPage(const SornProject &project, const QString &title, int16_t top)
{
    PrintState &state = State();
    PrintPageFooter(project);
    NewPage(project, title);
    if (state.stop)
        return false;
    state.currentY = top;
    return true;
}

// --- Texts ------------------------------------------------------------------------------------

namespace {

// Calls `line` with each printed line of the text as PrintText cuts it: at CR LF, and the part
// after the last CR LF also into pieces of maxChars + 1 characters; empty lines are left out. Each
// CR LF is searched for once, so the walk costs time in proportion to the text's length.
template <typename Line>
void forEachLine(const QString &text, int32_t maxChars, Line &&line)
{
    // Pieces of at least one character, so that any maxChars ends the walk.
    const qsizetype piece = std::max<qsizetype>(qsizetype(maxChars) + 1, 1);
    qsizetype at = 0;
    qsizetype lineEnd = text.indexOf(CrLf);
    while (at < text.size()) {
        QStringView next;
        if (lineEnd >= 0) {
            next = QStringView(text).mid(at, lineEnd - at);
            at = lineEnd + CrLf.size();
            lineEnd = text.indexOf(CrLf, at);
        } else {
            next = QStringView(text).mid(at, piece);
            at += next.size();
        }
        if (!next.isEmpty())
            line(next);
    }
}

} // namespace

int32_t PrintedLines(const QString &text, int32_t maxChars)
{
    int32_t lines = 0;
    forEachLine(text, maxChars, [&](QStringView) { ++lines; });
    return lines;
}

void PrintText(int16_t x, int16_t y, const QString &text, int32_t maxChars)
{
    PrintState &state = State();
    DrawSurface &output = Output();
    output.setCurrentX(x);
    output.setCurrentY(y);
    int32_t offset = 0;
    forEachLine(text, maxChars, [&](QStringView line) {
        output.setCurrentX(x);
        output.setCurrentY(double(y) + offset);
        if (!state.dryRun)
            output.Print(line.toString());
        offset = Conv::toLong(double(offset) + double(state.lineHeight));
    });
}

QStringList WrapText(const QString &text, double width)
{
    const DrawSurface &output = Output();
    const double blank = output.TextWidth(QStringLiteral(" "));
    QStringList lines;
    QString line;
    double lineWidth = 0.0;
    const auto endLine = [&] {
        if (!line.isEmpty())
            lines << line;
        line.clear();
        lineWidth = 0.0;
    };
    // A word that fits on no line: cut into pieces as wide as the column, the last piece left
    // open for the words that follow.
    const auto cutWord = [&](QStringView word) {
        for (qsizetype i = 0; i < word.size();) {
            // A surrogate pair stays whole.
            const qsizetype length = word[i].isHighSurrogate() && i + 1 < word.size() ? 2 : 1;
            const QString character = word.mid(i, length).toString();
            const double characterWidth = output.TextWidth(character);
            if (!line.isEmpty() && lineWidth + characterWidth > width)
                endLine();
            line += character;
            lineWidth += characterWidth;
            i += length;
        }
    };
    qsizetype at = 0;
    while (at <= text.size()) {
        qsizetype end = at;
        while (end < text.size() && text[end] != u'\r' && text[end] != u'\n')
            ++end;
        // Words and the blanks before them: the blanks stay as they are between two words of a
        // line and fall away where a line ends.
        for (qsizetype i = at; i < end;) {
            const qsizetype wordStart = [&] {
                qsizetype j = i;
                while (j < end && text[j] == u' ')
                    ++j;
                return j;
            }();
            if (wordStart == end)
                break;
            qsizetype wordEnd = wordStart;
            while (wordEnd < end && text[wordEnd] != u' ')
                ++wordEnd;
            const QStringView word = QStringView(text).mid(wordStart, wordEnd - wordStart);
            // A word after the first of its paragraph keeps at least one blank before it.
            const qsizetype blankCount = std::max<qsizetype>(wordStart - i, 1);
            i = wordEnd;
            const double wordWidth = widthUpTo(output, word, width);
            if (!line.isEmpty() && lineWidth + double(blankCount) * blank + wordWidth <= width) {
                line += QString(blankCount, u' ');
                line += word;
                lineWidth += double(blankCount) * blank + wordWidth;
                continue;
            }
            endLine();
            if (wordWidth <= width) {
                line = word.toString();
                lineWidth = wordWidth;
            } else {
                cutWord(word);
            }
        }
        endLine();
        // CR LF is one line break.
        at = end + (end + 1 < text.size() && text[end] == u'\r' && text[end + 1] == u'\n' ? 2 : 1);
    }
    return lines;
}

void PrintTextBottom(int16_t x, int16_t y, const QString &text)
{
    DrawSurface &output = Output();
    output.setCurrentX(x);
    output.setCurrentY(y - output.TextHeight(text));
    if (!State().dryRun)
        output.Print(text);
}

namespace {

// Moves the text position to (x, y) and, unless in a dry run, prints the text from there.
void printAt(double x, double y, const QString &text)
{
    DrawSurface &output = Output();
    output.setCurrentX(x);
    output.setCurrentY(y);
    if (!State().dryRun)
        PrintText(Twip(output.CurrentX()), Twip(output.CurrentY()), text, 9999);
}

} // namespace

void PrintTextRight(int16_t x, int16_t y, const QString &text)
{
    printAt(x - Output().TextWidth(text), y, text);
}

void PrintTextCenteredBottom(int16_t y, const QString &text)
{
    DrawSurface &output = Output();
    printAt((output.ScaleWidth() - output.TextWidth(text)) / 2, y - output.TextHeight(text), text);
}

void PrintTextCentered(int16_t y, const QString &text)
{
    DrawSurface &output = Output();
    printAt((output.ScaleWidth() - output.TextWidth(text)) / 2, y, text);
}

int16_t RightEdge() { return Twip(Output().ScaleWidth() - 1200); }

void PrintRule(int16_t y)
{
    if (State().dryRun)
        return;
    Output().Line(800, y, RightEdge(), y, rgbColor(0, 0, 0));
}

void AdvanceLines(double lines)
{
    PrintState &state = State();
    state.currentY = Conv::toInteger(double(state.currentY) + lines * double(state.lineHeight));
}

// --- Start and end ----------------------------------------------------------------------------

void ResetPages()
{
    PrintState &state = State();
    state.pageNumber = 1;
    state.pageOpen = false;
    state.stop = false;
}

void EndPrinting()
{
    DrawSurface &output = Output();
    if (output.isPrinter())
        output.EndDoc();
}

void CancelPrinting()
{
    DrawSurface &output = Output();
    if (output.isPrinter())
        output.KillDoc();
}

QString GetFirstLine(const QString &text)
{
    const qsizetype end = text.indexOf(CrLf);
    return end < 0 ? text : text.left(end);
}

QString PriceListDateText()
{
    const QDateTime priceList = gPriceListDate();
    if (!priceList.isValid() || priceList <= priceListDatesFrom())
        return QString();
    return Translated(QStringLiteral("PRICELIST")) + QStringLiteral(": ")
           + DatePattern::format(priceList.date(), Translated(QStringLiteral("GENERIC_DATE_FORMAT")));
}

} // namespace modPrint
