/*
 * Checks modPrint's page frame against a recording surface: where texts land, how lines wrap and
 * round, how pages are counted, broken or cleared, and what the footer draws. Before each test,
 * init opens a project through the fixture, clears the price list date and points modPrint's
 * output at a fresh printer surface in Times 11. After each test, cleanup resets modPrint's state
 * and closes the project. Each test drives modPrint calls and compares the recorded calls, which
 * describe renders as "P x y text" for texts, with expected positions worked out in twips.
 */
#include "PrintFixture.h"
#include "ProgramFolder.h"
#include "TestSupport.h"
#include "modMain.h"

#include <QScopeGuard>
#include <QtTest/QtTest>

using namespace PrintFixture;

// The page frame: text placement, page breaks and page numbers, the footer.
class PrintFrameTest : public QObject
{
    Q_OBJECT

private:
    // Owned here; modPrint::State().output only holds its raw pointer, so cleanup resets that
    // state before the next init replaces this surface.
    std::unique_ptr<RecordingSurface> surface_;
    std::shared_ptr<SornProject> project_;
    // Handed to startTest on every init; tests read asked to count logo requests and switch
    // hasLogo off to test a footer without a reseller logo.
    FakeResellerLogo reseller_;

    // Times 11 on the recording surface: texts 264 twips high, lines 290.4.
    void useSurface(bool printer)
    {
        // Replacing the surface drops all calls recorded so far, so a test that calls this starts
        // from an empty call list.
        surface_ = page(printer);
        modPrint::State().output = surface_.get();
        modPrint::SetFont(QStringLiteral("Times"), 11, false, false);
    }

private slots:
    // Runs once for the whole case; if the catalogue cannot be opened, every test is skipped.
    void initTestCase() { QVERIFY(openCatalogue()); }
    void cleanupTestCase() { endTestCase(); }
    void init()
    {
        startTest(reseller_);
        project_ = project();
        // An empty price list date keeps the footer's date line without a suffix; only
        // priceListDate sets another one.
        gPriceListDate() = QDateTime();
        // Tests get the printer surface by default; pictureClearsEachPageAndStopsAfterTheWantedOne
        // switches to the picture surface.
        useSurface(true);
    }
    void cleanup()
    {
        modPrint::ResetState(); // no surface left behind
        ProgramState::closeProject();
    }

    // --- Text with line breaks ---------------------------------------------------------------

    void printText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("maxChars");
        QTest::addColumn<QStringList>("printed");
        const QString a65 = QString(31, u'a') + QString(31, u'b') + QStringLiteral("ccc");
        const QString a50 = QString(50, u'x');
        QTest::newRow("one character") << "A" << 9999 << QStringList{"P 1000 2000 A"};
        QTest::newRow("empty") << "" << 9999 << QStringList{};
        // The second line lands 290 lower: 2000 plus 290.4, rounded to a whole twip.
        QTest::newRow("an empty line between two words is skipped")
            << "A\r\n\r\nB" << 9999 << QStringList{"P 1000 2000 A", "P 1000 2290 B"};
        // The rows expect lines of maxChars plus one characters: 30 gives 31, 31 and the last 3,
        // at 2000, 2290 and 2580 (2290 + 290.4 rounded).
        QTest::newRow("65 characters, maxChars 30: 31, 31, 3")
            << a65 << 30
            << QStringList{"P 1000 2000 " + QString(31, u'a'), "P 1000 2290 " + QString(31, u'b'), "P 1000 2580 ccc"};
        QTest::newRow("a line before a CR LF is never cut")
            << a50 + "\r\nyz" << 30 << QStringList{"P 1000 2000 " + a50, "P 1000 2290 yz"};
        QTest::newRow("a leading CR LF") << "\r\nA" << 9999 << QStringList{"P 1000 2000 A"};
        QTest::newRow("a trailing CR LF") << "A\r\n" << 9999 << QStringList{"P 1000 2000 A"};
        QTest::newRow("31 characters stay whole with maxChars 30")
            << QString(31, u'q') << 30 << QStringList{"P 1000 2000 " + QString(31, u'q')};
        QTest::newRow("a lone LF is no line break of the walk") << "A\nB" << 9999 << QStringList{"P 1000 2000 A\nB"};
        // Zero and negative maxChars behave alike here, cutting after every single character.
        QTest::newRow("maxChars 0: one character a line") << "ab" << 0 << QStringList{"P 1000 2000 a", "P 1000 2290 b"};
        QTest::newRow("a negative maxChars still ends") << "ab" << -5 << QStringList{"P 1000 2000 a", "P 1000 2290 b"};
    }
    void printText()
    {
        QFETCH(QString, text);
        QFETCH(int, maxChars);
        QFETCH(QStringList, printed);
        modPrint::PrintText(1000, 2000, text, maxChars);
        QCOMPARE(describe(surface_->calls()), printed);
        // With nothing printed, the current position must still be the start point passed in.
        if (printed.isEmpty()) {
            QCOMPARE(surface_->CurrentX(), 1000.0);
            QCOMPARE(surface_->CurrentY(), 2000.0);
        }
    }

    // Each line moves down by the line offset plus the line height, rounded to a whole twip with
    // halves to even at every step.
    void lineOffsetsRoundAtEveryStep_data()
    {
        QTest::addColumn<float>("lineHeight");
        QTest::addColumn<QList<double>>("ys");
        QTest::newRow("100.5: halves go down to even") << 100.5f << QList<double>{2000, 2100, 2200};
        // Rounding each step: 2000 + 101.5 = 2101.5 goes to 2102, then 2102 + 101.5 = 2203.5 goes
        // to 2204; rounding only the sum 2000 + 203 would give 2203.
        QTest::newRow("101.5: halves go up to even") << 101.5f << QList<double>{2000, 2102, 2204};
    }
    void lineOffsetsRoundAtEveryStep()
    {
        QFETCH(float, lineHeight);
        QFETCH(QList<double>, ys);
        // Set after SetFont so this height, not the one the font gives, is used for the walk.
        modPrint::State().lineHeight = lineHeight;
        modPrint::PrintText(1000, 2000, QStringLiteral("a\r\nb\r\nc"), 9999);
        QList<double> printed;
        for (const auto &call : surface_->callsOf(RecordingSurface::Kind::Print))
            printed << call.y1;
        QCOMPARE(printed, ys);
    }

    void lineHeightFollowsTheFont()
    {
        modPrint::SetFont(QStringLiteral("Helvetica"), 20, true);
        // Size 20 gives a text height of 480 twips, and the line height is 1.1 times that.
        QCOMPARE(modPrint::State().lineHeight, float(1.1 * 480.0));
        QCOMPARE(surface_->FontName(), QStringLiteral("Helvetica"));
        QVERIFY(surface_->FontBold());
        // std::nullopt keeps the current font name; bold stays set although only the size is
        // passed.
        modPrint::SetFont(std::nullopt, 10); // only the size changes
        QCOMPARE(surface_->FontName(), QStringLiteral("Helvetica"));
        QVERIFY(surface_->FontBold());
        QCOMPARE(modPrint::State().lineHeight, float(1.1 * 240.0));
    }

    void firstLine_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("first");
        QTest::newRow("two lines") << "Nordic Closets\r\nBranch 2" << "Nordic Closets";
        QTest::newRow("one line") << "Nordic Closets" << "Nordic Closets";
        QTest::newRow("a lone LF is no line break") << "a\nb" << "a\nb";
        // A CR LF at the very start makes the first line empty.
        QTest::newRow("leading CR LF") << "\r\nb" << "";
    }
    void firstLine()
    {
        QFETCH(QString, text);
        QFETCH(QString, first);
        QCOMPARE(modPrint::GetFirstLine(text), first);
    }

    // --- Aligned placement -------------------------------------------------------------------

    // Texts broken into the lines of a column (Times 11: 132 twips a character on the recording
    // surface; the width in characters).
    void wrapText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("width");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("empty") << "" << 10 << QStringList{};
        QTest::newRow("blanks only") << "   " << 10 << QStringList{};
        QTest::newRow("exactly the width") << "one two" << 7 << QStringList{"one two"};
        // A negative width means that many characters less one twip, so "one two" gets 923 twips
        // and no longer fits its 924.
        QTest::newRow("a character less") << "one two" << -7 << QStringList{"one", "two"};
        QTest::newRow("at the last blank that fits") << "aa bb cc dd" << 8 << QStringList{"aa bb cc", "dd"};
        QTest::newRow("blanks between words kept") << "41101   Harbour" << 15 << QStringList{"41101   Harbour"};
        // Three blanks fit inside 15 characters but are dropped when the line breaks at them.
        QTest::newRow("blanks at a break dropped") << "41101   Harbour" << 10 << QStringList{"41101", "Harbour"};
        QTest::newRow("leading blanks dropped") << "  a b" << 10 << QStringList{"a b"};
        QTest::newRow("a word longer than the row is cut, the next follows its last piece")
            << "abcdefghij k" << 4 << QStringList{"abcd", "efgh", "ij k"};
        QTest::newRow("CR LF, LF and CR break; empty lines left out")
            << "a\r\nb\nc\rd\r\n\r\ne" << 10 << QStringList{"a", "b", "c", "d", "e"};
        // With a width of one character (132 twips), the emoji's two UTF-16 units go on one line
        // rather than being split.
        QTest::newRow("a surrogate pair stays whole") << QString::fromUtf8("x\xF0\x9F\x98\x80y") << 1
                                                       << QStringList{"x", QString::fromUtf8("\xF0\x9F\x98\x80"), "y"};
    }
    void wrapText()
    {
        QFETCH(QString, text);
        QFETCH(int, width);
        QFETCH(QStringList, lines);
        // A negative width: that many characters less one twip.
        const double twips = width < 0 ? -width * 132.0 - 1 : width * 132.0;
        // Width in twips: 132 a character in Times 11, so 7 becomes 924 and -7 becomes 923.
        QCOMPARE(modPrint::WrapText(text, twips), lines);
    }

    // A word of hundreds of thousands of letters "i" on the PDF printer (1200 dots an inch, Times
    // 10), whose width in one measure runs past what the font measure counts (from 786 432 letters
    // it measured negative and passed for a word that fits): cut into lines that each fit the
    // column and are full (the next letter would not fit), giving back the whole word.
    void longWordOnThePrinter_data()
    {
        QTest::addColumn<int>("letters");
        QTest::newRow("600 000 letters") << 600000;
        QTest::newRow("786 432 letters") << 786432;
        QTest::newRow("1 048 576 letters") << 1048576;
    }
    void longWordOnThePrinter()
    {
        QFETCH(int, letters);
        const QTemporaryDir folder;
        // The printer writes to a file in a temporary folder that is removed when folder goes out
        // of scope.
        installPdfPrinter(folder.filePath(QStringLiteral("word.pdf")));
        // The guard uninstalls the printer even when a QVERIFY below returns early.
        const auto restore = qScopeGuard([] { installPrinter(nullptr); });
        // A null output makes modPrint measure with the installed printer instead of the recording
        // surface.
        modPrint::State().output = nullptr; // the printer
        modPrint::SetFont(QStringLiteral("Times"), 10, false, false);
        constexpr double Column = 4000; // twips
        const QString word(letters, u'i');
        const QStringList lines = modPrint::WrapText(word, Column);
        const DrawSurface &printer = gPrinter();
        // Over a thousand lines shows the word was really cut, not handed back whole.
        QVERIFY2(lines.size() > 1000, qPrintable(QString::number(lines.size())));
        qsizetype at = 0;
        for (int i = 0; i < lines.size(); ++i) {
            const QString &line = lines[i];
            // Each line must be the next piece of the word, so together the lines give back the
            // word in order with nothing lost.
            QVERIFY(QStringView(word).mid(at, line.size()) == line);
            at += line.size();
            const double width = printer.TextWidth(line);
            QVERIFY2(width <= Column, qPrintable(QStringLiteral("line %1: %2 twips").arg(i).arg(width)));
            // Every line but the last must be full: adding the next letter of the word would
            // overflow the column.
            if (i + 1 < lines.size())
                QVERIFY2(printer.TextWidth(line + word[at]) > Column,
                         qPrintable(QStringLiteral("line %1 is not full").arg(i)));
        }
        // The pieces add up to the whole word.
        QCOMPARE(at, qsizetype(letters));
    }

    void alignedPlacement()
    {
        // Times 11: 132 twips a character, 264 a line.
        modPrint::PrintTextRight(5000, 3000, QStringLiteral("ABC"));
        // PrintTextBottom places the text so its bottom is at y: 5000 - 264 = 4736.
        modPrint::PrintTextBottom(800, 5000, QStringLiteral("AB"));
        modPrint::PrintTextCenteredBottom(7000, QStringLiteral("ABCD"));
        modPrint::PrintTextCentered(9000, QStringLiteral("AB\r\nABCDEF"));
        // Right alignment: 5000 - 3 * 132 = 4604; centred lines all start where the widest, 6 *
        // 132 = 792 twips, would: (12000 - 792) / 2 = 5604.
        QCOMPARE(describe(surface_->calls()), (QStringList{
                                                  "P 4604 3000 ABC",         // ends at 5000
                                                  "P 800 4736 AB",           // ends at 5000
                                                  "P 5736 6736 ABCD",        // (12000 - 528) / 2
                                                  "P 5604 9000 AB",          // both lines from the widest
                                                  "P 5604 9290 ABCDEF",
                                              }));
    }

    // Seven characters of Times 9 are 756 twips wide.
    void centredTextStartsAtAWholeTwip_data()
    {
        QTest::addColumn<int>("widthPixels");
        QTest::addColumn<double>("x");
        // 800 pixels give 12000 twips, 15 a pixel; Times 9 is 108 twips a character, so (12000 -
        // 756) / 2 = 5622.
        QTest::newRow("12000 twips: 5622") << 800 << 5622.0;
        // (12015 - 756) / 2 = 5629.5, which rounds half to even to 5630.
        QTest::newRow("12015 twips: 5629.5 to even") << 801 << 5630.0;
        QTest::newRow("12045 twips: 5644.5 to even") << 803 << 5644.0;
    }
    void centredTextStartsAtAWholeTwip()
    {
        QFETCH(int, widthPixels);
        QFETCH(double, x);
        surface_->resizePixels(widthPixels, 1120);
        modPrint::SetFont(QStringLiteral("Times"), 9);
        modPrint::PrintTextCentered(1000, QStringLiteral("ABCDEFG"));
        // Only the x of the last recorded call, the centred text, is checked.
        QCOMPARE(surface_->calls().back().x1, x);
    }

    void columnsFollowTheWidth_data()
    {
        QTest::addColumn<int>("widthPixels");
        QTest::addColumn<int>("right");
        // The rows match half the page width less 200 for the right column, rounded half to even:
        // 12000 gives 5800, 12015 gives 5807.5 to 5808.
        QTest::newRow("12000 twips") << 800 << 5800;
        QTest::newRow("12015 twips: 5807.5 to even") << 801 << 5808;
        QTest::newRow("12045 twips: 5822.5 to even") << 803 << 5822;
    }
    void columnsFollowTheWidth()
    {
        QFETCH(int, widthPixels);
        QFETCH(int, right);
        surface_->resizePixels(widthPixels, 1120);
        // Columns are derived from the current surface width, so they are set up again after the
        // resize.
        modPrint::SetupColumns();
        const auto &state = modPrint::State();
        // The left columns stay fixed at 800 and 2200 whatever the width.
        QCOMPARE(int(state.leftColumn), 800);
        QCOMPARE(int(state.leftValueColumn), 2200);
        QCOMPARE(int(state.rightColumn), right);
        // The right value column is always 1400 twips right of the right column.
        QCOMPARE(int(state.rightValueColumn), right + 1400);
    }

    // --- Pages -------------------------------------------------------------------------------

    void pagesOnThePrinter()
    {
        // Starts a fresh count so the first NewPage makes page 1.
        modPrint::ResetPages();
        for (int page = 1; page <= 3; ++page) {
            modPrint::NewPage(*project_, QStringLiteral("Title %1").arg(page));
            QCOMPARE(int(modPrint::State().pageNumber), page);
            // A footer closes each page before the next NewPage.
            modPrint::PrintPageFooter(*project_);
        }
        QStringList kinds;
        // Keeps only page breaks and title texts; section(u' ', -2) reduces a title call to its
        // last two words.
        for (const QString &call : describe(surface_->calls()))
            if (call == "NewPage" || call.endsWith("Title 1") || call.endsWith("Title 2") || call.endsWith("Title 3"))
                kinds << call.section(u' ', -2);
        // No page break before the first page.
        QCOMPARE(kinds, (QStringList{"Title 1", "NewPage", "Title 2", "NewPage", "Title 3"}));
        // On the printer, pages are broken, never cleared.
        QCOMPARE(surface_->callsOf(RecordingSurface::Kind::Cls).size(), size_t(0));
        // The title in Helvetica 20 bold at 1200, then Times 11.
        const auto title = printOf(*surface_, QStringLiteral("Title 1"));
        QCOMPARE(title.y1, 1200.0);
        QCOMPARE(title.state.fontName, QStringLiteral("Helvetica"));
        QCOMPARE(title.state.fontSize, 20.0);
        QVERIFY(title.state.fontBold);
    }

    void dryRunCountsLikeARealRunAndDrawsNothing()
    {
        // A dry run lays out pages and counts them without drawing.
        modPrint::State().dryRun = true;
        modPrint::ResetPages();
        for (int page = 1; page <= 3; ++page) {
            modPrint::NewPage(*project_, QStringLiteral("Title"));
            modPrint::PrintText(800, 3000, QStringLiteral("content"), 9999);
            modPrint::PrintTextRight(5000, 3000, QStringLiteral("12.00"));
            modPrint::PrintPageFooter(*project_);
        }
        QCOMPARE(int(modPrint::State().pageNumber), 3);
        // Nothing at all reaches the surface, not even the footer or the page breaks.
        QVERIFY(surface_->calls().empty());
        QCOMPARE(reseller_.asked, 0); // no reseller logo in a dry run
    }

    void pictureClearsEachPageAndStopsAfterTheWantedOne_data()
    {
        QTest::addColumn<int>("wanted");
        QTest::addColumn<int>("clears");
        QTest::addColumn<bool>("stopped");
        // A wanted page of 0 shows every page; 4 is the last of the four pages the loop makes.
        QTest::newRow("all pages") << 0 << 4 << false;
        // After page 1 is shown, the next NewPage sets stop instead of clearing, so only one clear
        // is recorded.
        QTest::newRow("page 1") << 1 << 1 << true;
        QTest::newRow("page 2") << 2 << 2 << true;
        QTest::newRow("the last page") << 4 << 4 << false;
        QTest::newRow("beyond the last page") << 5 << 4 << false;
    }
    void pictureClearsEachPageAndStopsAfterTheWantedOne()
    {
        QFETCH(int, wanted);
        QFETCH(int, clears);
        QFETCH(bool, stopped);
        // The picture surface (not a printer) clears itself for each page instead of breaking
        // pages.
        useSurface(false);
        // gPrintPage selects which page the picture shows.
        gPrintPage() = int16_t(wanted);
        modPrint::ResetPages();
        for (int page = 1; page <= 4 && !modPrint::State().stop; ++page) {
            modPrint::NewPage(*project_, QStringLiteral("Title %1").arg(page));
            // NewPage may set stop itself; the footer is then skipped for that page.
            if (modPrint::State().stop)
                break;
            modPrint::PrintPageFooter(*project_);
        }
        QCOMPARE(int(surface_->callsOf(RecordingSurface::Kind::Cls).size()), clears);
        QCOMPARE(modPrint::State().stop, stopped);
        // The picture surface never gets a page break.
        QVERIFY(surface_->callsOf(RecordingSurface::Kind::NewPage).empty());
        // The picture shows the last page it cleared for: its title and its footer.
        const QStringList calls = describe(surface_->calls());
        // Only the calls after the last clear are still on the picture.
        const QStringList shown = calls.mid(calls.lastIndexOf(QStringLiteral("Cls")));
        QCOMPARE(shown.filter(QStringLiteral(" Title ")).size(), 1);
        QVERIFY(shown.filter(QStringLiteral(" Title ")).first().endsWith(QStringLiteral(" Title %1").arg(clears)));
        QCOMPARE(shown.filter(QStringLiteral(" PRINT_PAGE ")).size(), 1);
        QVERIFY(shown.filter(QStringLiteral(" PRINT_PAGE ")).first().endsWith(QStringLiteral(" PRINT_PAGE %1").arg(clears)));
        // The stop flag stays set until the pages are reset.
        if (stopped) {
            // Once stopped, a further NewPage neither clears nor advances the page number.
            modPrint::NewPage(*project_, QStringLiteral("again"));
            QVERIFY(modPrint::State().stop);
            QCOMPARE(int(modPrint::State().pageNumber), clears);
        }
        // ResetPages is the only call shown here that clears stop, and it puts the count back to
        // page 1.
        modPrint::ResetPages();
        QVERIFY(!modPrint::State().stop);
        QCOMPARE(int(modPrint::State().pageNumber), 1);
    }

    // --- Footer ------------------------------------------------------------------------------

    void footerPositions()
    {
        modPrint::ResetPages();
        modPrint::NewPage(*project_, QStringLiteral("Title"));
        // Drops the title calls so the footer's first three texts come first.
        surface_->clearCalls();
        modPrint::PrintPageFooter(*project_);
        // SH 16800, SW 12000; Times 11: texts 264 high, LH 290.4. Bottoms: 15900 - LH to 15610, 15900.
        const QString date = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
        // Page width 12000 twips; the date is centred at 132 twips a character, rounded to a whole
        // twip.
        const double dateX = std::nearbyint((12000 - 132.0 * date.size()) / 2);
        // Page number and date stand on the bottom line at 15900 - 264 = 15636; the project name
        // sits a line higher, at 15900 - 290.4 = 15609.6 rounded to 15610, less 264 gives 15346,
        // and it is centred: (12000 - 11 * 132) / 2 = 5274.
        QCOMPARE(describe(surface_->calls()).mid(0, 3),
                 (QStringList{"P 800 15636 PRINT_PAGE 1", "P 5274 15346 Hall closet",
                              QStringLiteral("P %1 15636 %2").arg(dateX).arg(date)}));
        // Printing the footer leaves the page open.
        QVERIFY(modPrint::State().pageOpen);
    }

    void alreadySentNote_data()
    {
        QTest::addColumn<int>("projectId");
        QTest::addColumn<bool>("shown");
        QTest::newRow("never sent") << 0 << false;
        QTest::newRow("sent") << 1 << true;
        // Only a positive project id counts as sent; zero and negative ids print no note.
        QTest::newRow("negative id") << -1 << false;
    }
    void alreadySentNote()
    {
        QFETCH(int, projectId);
        QFETCH(bool, shown);
        project_->gProjectId = projectId;
        modPrint::PrintPageFooter(*project_);
        const auto note = printOf(*surface_, QStringLiteral("ORDER_ALREADY_SENT"));
        // An empty text from printOf is taken as no such text printed.
        QCOMPARE(!note.text.isEmpty(), shown);
        // The note's bottom is a line below the footer's last line: 15900 + 290.4 = 16190.4,
        // rounded to 16190, less the 264 of the text.
        if (shown)
            QCOMPARE(note.y1, 16190.0 - 264.0); // bottom at 15900 + LH, to a whole twip
    }

    void priceListDate_data()
    {
        QTest::addColumn<QDateTime>("priceList");
        QTest::addColumn<QString>("suffix");
        QTest::newRow("none") << QDateTime() << QString();
        // Midnight on 2000-01-01 is still treated as no price list; one minute later counts.
        QTest::newRow("2000-01-01 00:00") << QDateTime(QDate(2000, 1, 1), QTime(0, 0)) << QString();
        QTest::newRow("a minute later") << QDateTime(QDate(2000, 1, 1), QTime(0, 1)) << " (PRICELIST: 2000-01-01)";
        QTest::newRow("1999") << QDateTime(QDate(1999, 12, 31), QTime(23, 0)) << QString();
        QTest::newRow("2024-03-01") << QDateTime(QDate(2024, 3, 1), QTime(0, 0)) << " (PRICELIST: 2024-03-01)";
    }
    void priceListDate()
    {
        QFETCH(QDateTime, priceList);
        QFETCH(QString, suffix);
        gPriceListDate() = priceList;
        modPrint::PrintPageFooter(*project_);
        const QString date = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
        // The third text of the footer is the date line, after the page number and the project
        // name.
        QCOMPARE(texts(*surface_).at(2), date + suffix);
    }

    void brandLogo()
    {
        // No logo file: the built-in picture, its lower right corner at (SW - 1200, SH - 800).
        const QString logoFile = ProgramFolder::file(QStringLiteral("\\img\\logo1.jpg"));
        // Without this file the footer falls back to the built-in picture.
        QFile::remove(logoFile);
        modPrint::PrintPageFooter(*project_);
        auto pictures = surface_->callsOf(RecordingSurface::Kind::Picture);
        // Each footer draws two pictures here: the brand logo first, then the reseller logo.
        QCOMPARE(pictures.size(), size_t(2));
        // The right edge 9045 + 1755 = 10800 is SW - 1200; the bottom 15070 + 930 = 16000 is SH -
        // 800.
        QCOMPARE(describe(pictures[0]), QStringLiteral("I 9045 15070 1755 930"));
        QCOMPARE(pictures[0].pictureSize, frmRsrc::builtInPrintLogo().size());

        // A logo file replaces it; read once while it stays the same file.
        QDir().mkpath(QFileInfo(logoFile).path());
        QImage logo(240, 80, QImage::Format_RGB32);
        logo.fill(Qt::red);
        QVERIFY(logo.save(logoFile, "JPG"));
        surface_->clearCalls();
        modPrint::PrintPageFooter(*project_);
        // The same cache key after a second footer shows the unchanged file was not read again.
        const qint64 key = frmRsrc::instance().printLogo().cacheKey();
        modPrint::PrintPageFooter(*project_);
        pictures = surface_->callsOf(RecordingSurface::Kind::Picture);
        QCOMPARE(pictures[0].pictureSize, QSize(240, 80));
        QCOMPARE(frmRsrc::instance().printLogo().cacheKey(), key);

        // A changed file is read again.
        logo = QImage(300, 80, QImage::Format_RGB32);
        logo.fill(Qt::blue);
        QVERIFY(logo.save(logoFile, "JPG"));
        QFile changed(logoFile);
        QVERIFY(changed.open(QIODevice::ReadWrite));
        // Moving the modification time a minute ahead makes the change visible even when both
        // saves fall within one timestamp step.
        QVERIFY(changed.setFileTime(QDateTime::currentDateTime().addSecs(60), QFileDevice::FileModificationTime));
        changed.close();
        modPrint::PrintPageFooter(*project_);
        // Index 4 is the brand logo of the third footer since clearCalls: two pictures for each of
        // the two earlier footers come first.
        QCOMPARE(surface_->callsOf(RecordingSurface::Kind::Picture).at(4).pictureSize, QSize(300, 80));

        // A file that is no picture ends the footer with error 481.
        TestSupport::writeFile(logoFile, "not a picture");
        // A file that cannot be read as a picture raises error 481 instead of falling back to the
        // built-in picture.
        QCOMPARE(TestSupport::errorOf([&] { modPrint::PrintPageFooter(*project_); }), 481);
        QFile::remove(logoFile);
        // Unloading drops the cached logo so later tests start from the built-in picture again.
        frmRsrc::Unload();
    }

    void resellerLogo()
    {
        modPrint::PrintPageFooter(*project_);
        // At its own size, top 1200, right edge at SW - 1200.
        const auto pictures = surface_->callsOf(RecordingSurface::Kind::Picture);
        // Its right edge 8550 + 2250 = 10800 is SW - 1200; the 150 by 60 picture is drawn 2250 by
        // 900 twips, 15 twips a pixel.
        QCOMPARE(describe(pictures.at(1)), QStringLiteral("I 8550 1200 2250 900"));
        QCOMPARE(pictures.at(1).pictureSize, QSize(150, 60));
        // The provider is asked once for each printed footer.
        QCOMPARE(reseller_.asked, 1);

        reseller_.hasLogo = false;
        surface_->clearCalls();
        modPrint::PrintPageFooter(*project_);
        QCOMPARE(surface_->callsOf(RecordingSurface::Kind::Picture).size(), size_t(1)); // the brand logo only

        // A printed footer needs a provider: none installed is error 91.
        ResellerLogo::install(nullptr);
        // Error 91 comes from the printed footer when no reseller logo provider is installed.
        QCOMPARE(TestSupport::errorOf([&] { modPrint::PrintPageFooter(*project_); }), 91);
    }
};

SORN_TEST_MAIN(PrintFrameTest)
#include "tst_printframe.moc"
