/*
 * Qt Test checks for what the print-out needs from the platform: money and whole-number
 * formatting, date patterns, print fonts, PDF printer geometry, and a page picture that measures
 * like the printer. Each *_data slot defines columns and rows, and the slot of the same name
 * fetches them one row at a time. The tests share the process-wide default QLocale. initTestCase
 * sets it to C, and every test that changes it sets it back to C, because the rows expect a "."
 * decimal mark unless they pass a locale of their own.
 */
#include "DatePattern.h"
#include "MoneyFormat.h"
#include "PagePicture.h"
#include "PrinterSurface.h"
#include "TestSupport.h"

#include <QFontInfo>
#include <QTemporaryDir>
#include <QtTest/QtTest>

#include <limits>

// What the print-out needs of the platform: the money and date formats, the printer's page
// geometry and the page picture that lays out like the printer.
class PrintSupportTest : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before any test, so the expected "." decimal mark holds whatever the machine's own
    // locale is.
    void initTestCase() { QLocale::setDefault(QLocale::c()); }

    void money_data()
    {
        // Chooses the overload: Currency with a divisor, Double, or anything else as Single
        // (float).
        QTest::addColumn<QString>("kind"); // how the amount is held
        QTest::addColumn<double>("amount");
        // The amount is divided before printing, e.g. 12345.5 / 1.25 = 9876.4, which prints as "9
        // 876.40".
        QTest::addColumn<double>("divisor");
        QTest::addColumn<QString>("printed");
        QTest::newRow("thousands") << "Currency" << 1234.5 << 1.0 << "1 234.50";
        QTest::newRow("below a thousand, no leading blank") << "Currency" << 999.5 << 1.0 << "999.50";
        // Only the last group of three digits gets a blank, so 1234567 prints as "1234 567.00",
        // not "1 234 567.00".
        QTest::newRow("one blank only") << "Currency" << 1234567.0 << 1.0 << "1234 567.00";
        QTest::newRow("negative") << "Currency" << -1234.5 << 1.0 << "-1 234.50";
        // Halves round away from zero, in both signs.
        QTest::newRow("Currency half: away from zero") << "Currency" << 2.675 << 1.0 << "2.68";
        QTest::newRow("Currency below half") << "Currency" << 2.6749 << 1.0 << "2.67";
        QTest::newRow("Currency negative half") << "Currency" << -2.665 << 1.0 << "-2.67";
        // -0.004 rounds to zero and prints with no minus sign.
        QTest::newRow("a negative that shows zero") << "Currency" << -0.004 << 1.0 << "0.00";
        QTest::newRow("zero") << "Currency" << 0.0 << 1.0 << "0.00";
        QTest::newRow("divided") << "Currency" << 12345.5 << 1.25 << "9 876.40";
        // 0.0125 / 2.5 = 0.005, exactly a half at the second decimal, so it must round up to 0.01.
        QTest::newRow("divided, a half") << "Currency" << 0.0125 << 1.0 / 0.4 << "0.01"; // 0.005
        QTest::newRow("Double 2.675 at 15 digits") << "Double" << 2.675 << 1.0 << "2.68";
        // A binary double holds 1.005 slightly below 1.005, yet the decimal reading must win and
        // print 1.01.
        QTest::newRow("Double 1.005 at 15 digits") << "Double" << 1.005 << 1.0 << "1.01";
        QTest::newRow("Double below half") << "Double" << 1.00499999 << 1.0 << "1.00";
        QTest::newRow("Double large") << "Double" << 98765432.125 << 1.0 << "98765 432.13";
        QTest::newRow("Double tiny negative") << "Double" << -0.001 << 1.0 << "0.00";
        QTest::newRow("Single 7 digits") << "Single" << 1234.565 << 1.0 << "1 234.57";
        // 0.125 is exact as a float, a true half, so it rounds away to 0.13.
        QTest::newRow("Single 0.125") << "Single" << 0.125 << 1.0 << "0.13";
    }
    void money()
    {
        QFETCH(QString, kind);
        QFETCH(double, amount);
        QFETCH(double, divisor);
        QFETCH(QString, printed);
        // Any kind other than "Currency" or "Double" reaches the float branch.
        if (kind == "Currency")
            QCOMPARE(MoneyFormat::format(Currency(amount), divisor), printed);
        else if (kind == "Double")
            QCOMPARE(MoneyFormat::format(amount), printed);
        else
            QCOMPARE(MoneyFormat::format(float(amount)), printed);
    }

    // Whole millimetres in the messages: the price pattern without decimals, rounded half away
    // from zero, no decimal mark whatever the locale.
    void wholeNumbers_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("shown");
        QTest::newRow("below a thousand") << 950.0 << "950";
        QTest::newRow("a thousand") << 1000.0 << "1 000";
        QTest::newRow("half rounds away from zero") << 1032.5 << "1 033";
        QTest::newRow("just below a half") << 1032.49 << "1 032";
        QTest::newRow("negative") << -2016.5 << "-2 017";
        QTest::newRow("a small negative shows as 0") << -0.4 << "0";
        QTest::newRow("seven digits") << 1234567.0 << "1234 567";
        QTest::newRow("a count of characters") << 32767.0 << "32 767";
        QTest::newRow("zero") << 0.0 << "0";
    }
    void wholeNumbers()
    {
        QFETCH(double, value);
        QFETCH(QString, shown);
        // First checked under the C default locale set by initTestCase.
        QCOMPARE(MoneyFormat::whole(value), shown);
        // Whatever the locale: no comma, no other group separator, no decimal mark.
        for (const QLocale &locale : {QLocale(QLocale::Swedish), QLocale(QLocale::English, QLocale::UnitedStates),
                                      QLocale(QLocale::German)}) {
            // Changes the process-wide default. A failing QCOMPARE returns from the slot early and
            // leaves this locale in place for later tests.
            QLocale::setDefault(locale);
            QCOMPARE(MoneyFormat::whole(value), shown);
        }
        QLocale::setDefault(QLocale::c());
    }

    void moneyUnitAndLocale()
    {
        // A unit is appended after a blank.
        QCOMPARE(MoneyFormat::format(Currency(12345.5), 1.0, QStringLiteral("CUR")), QStringLiteral("12 345.50 CUR"));
        // An explicit locale supplies only the decimal mark; the group separator stays a blank.
        QCOMPARE(MoneyFormat::format(Currency(1234.5), 1.0, QString(), QLocale(QLocale::German)), QStringLiteral("1 234,50"));
        // With no locale argument, the format follows the default locale.
        QLocale::setDefault(QLocale(QLocale::Swedish));
        QCOMPARE(MoneyFormat::format(Currency(1234.5)), QStringLiteral("1 234,50"));
        QCOMPARE(MoneyFormat::format(0.5), QStringLiteral("0,50"));
        QLocale::setDefault(QLocale::c());
    }

    // No "inf", no negated prices: a divisor that is 0, negative or not finite, and a Double that
    // is not finite, are refused.
    void moneyRefusesWhatCannotBePrinted()
    {
        const double inf = std::numeric_limits<double>::infinity();
        for (const double divisor : {0.0, -1.25, inf, std::nan("")})
            QCOMPARE(TestSupport::errorOf([&] { MoneyFormat::format(Currency(10.0), divisor); }), 5);
        for (const double value : {inf, -inf, std::nan("")})
            QCOMPARE(TestSupport::errorOf([&] { MoneyFormat::format(value); }), 6);
        // 1e14 / 1e-300 = 1e314, past the largest double (about 1.8e308), so the quotient is
        // refused like an infinite value.
        QCOMPARE(TestSupport::errorOf([&] { MoneyFormat::format(Currency(1e14), 1e-300); }), 6); // beyond a Double
    }

    void datePattern_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("text");
        // Single-digit day and month show where the two-letter fields pad with a zero.
        const QDate march(2024, 3, 7);
        QTest::newRow("iso") << march << "yyyy-mm-dd" << "2024-03-07";
        QTest::newRow("upper case") << march << "YYYY-MM-DD" << "2024-03-07";
        QTest::newRow("short fields") << march << "d.m.yy" << "7.3.24";
        QTest::newRow("two-digit day and month") << QDate(2009, 11, 23) << "dd/mm/yy" << "23/11/09";
        QTest::newRow("month names") << march << "d mmm yyyy, mmmm" << "7 Mar 2024, March";
        // Field letters match without regard to case, so "Dd" is the two-digit day.
        QTest::newRow("mixed case run") << march << "Dd mM yY" << "07 03 24";
        // A run is cut greedily into the longest known field first: "ddd" becomes "dd" then "d".
        QTest::newRow("three d: dd then d") << march << "ddd" << "077";
        // A lone "y" is no field, so it stays as a literal character.
        QTest::newRow("three y: yy then a y") << march << "yyy" << "24y";
        QTest::newRow("five m: mmmm then m") << march << "mmmmm" << "March3";
        // Characters other than d, m and y pass through unchanged.
        QTest::newRow("other characters stand") << march << "x (q) h:n" << "x (q) h:n";
        QTest::newRow("empty pattern") << march << "" << "";
    }
    void datePattern()
    {
        QFETCH(QDate, date);
        QFETCH(QString, pattern);
        QFETCH(QString, text);
        // The C locale is passed explicitly so month names come out in English.
        QCOMPARE(DatePattern::format(date, pattern, QLocale::c()), text);
    }

    // "Helvetica" and "Times" must reach metric-compatible faces, else the printed layout moves.
    void printFontsAreInstalled()
    {
        for (const QString &name : {QStringLiteral("Helvetica"), QStringLiteral("Times")}) {
            // QFontInfo reports the family the font actually resolved to, not the family
            // requested.
            const QFontInfo info{QFont(name)};
            // Accepts a Nimbus substitute or the named family itself.
            QVERIFY2(info.family().startsWith(QStringLiteral("Nimbus")) || info.family() == name,
                     qPrintable(name + QStringLiteral(" is shown as ") + info.family()
                                + QStringLiteral(": install fonts-urw-base35 (scripts/install-deps)")));
        }
    }

    void pdfPrinterWithMargins()
    {
        QTemporaryDir dir;
        // 18-point margins on every side, at 1200 dpi.
        PrinterSurface printer(dir.filePath(QStringLiteral("m.pdf")), QPageSize(QPageSize::A4), QPageLayout::Portrait, 1200,
                               QMarginsF(18, 18, 18, 18));
        const PrinterSurface::PageGeometry g = printer.pageGeometry();
        const QSizeF a4 = QPageSize(QPageSize::A4).sizePoints();
        // Twips are 20 per point, so A4's 595 points of width become 11900 twips.
        QCOMPARE(g.pageTwips, QSizeF(a4.width() * 20, a4.height() * 20));
        // 18 points * 20 = 360 twips, a quarter of the 1440 twips in an inch.
        QCOMPARE(g.printableTwips.topLeft(), QPointF(360, 360)); // a quarter inch
        QCOMPARE(g.resolution, 1200);
        QCOMPARE(printer.Width(), a4.width() * 20);
        // Scale width leaves out both margins, 2 * 360 = 720 twips, within 2 twips of rounding.
        QVERIFY(std::abs(printer.ScaleWidth() - (a4.width() * 20 - 720)) < 2);
        QVERIFY(std::abs(printer.ScaleHeight() - (a4.height() * 20 - 720)) < 2);
    }

    // The page picture lays out like the printer: same scale sizes, same text measures, drawing
    // offset by the margins; only the pixels differ.
    void pagePictureMeasuresLikeThePrinter()
    {
        QTemporaryDir dir;
        PrinterSurface printer(dir.filePath(QStringLiteral("p.pdf")), QPageSize(QPageSize::A4), QPageLayout::Portrait, 1200,
                               QMarginsF(18, 18, 18, 18));
        // The picture takes its page, margins and measuring basis from the printer's geometry.
        PagePicture picture(printer.pageGeometry());
        QCOMPARE(picture.Width(), printer.Width());
        QCOMPARE(picture.Height(), printer.Height());
        QVERIFY(std::abs(picture.ScaleWidth() - printer.ScaleWidth()) < 2);
        QVERIFY(std::abs(picture.ScaleHeight() - printer.ScaleHeight()) < 2);
        // 11900 / 15 = 793.3 rounds to 793, and 16840 / 15 = 1122.7 rounds to 1123.
        QCOMPARE(picture.image().size(), QSize(793, 1123)); // the whole page (595 x 842 points), 15 twips a pixel
        // A plain surface with no printer geometry, kept as the control.
        PictureSurface plain(793, 1123);
        for (DrawSurface *s : {static_cast<DrawSurface *>(&printer), static_cast<DrawSurface *>(&picture),
                               static_cast<DrawSurface *>(&plain)}) {
            // All three surfaces get the same font before any measuring.
            s->setFontName(QStringLiteral("Times"));
            s->setFontSize(11);
        }
        // The accented capital and the descender make the height cover both ascent and descent.
        const QString text = QStringLiteral("\u00C2q Offer of the hall closet");
        QCOMPARE(picture.TextHeight(text), printer.TextHeight(text));
        QCOMPARE(picture.TextWidth(text), printer.TextWidth(text));
        // The plain surface measures differently, so the picture's equality above comes from the
        // printer geometry rather than chance.
        QVERIFY(plain.TextHeight(text) != printer.TextHeight(text)); // why the picture measures as the printer
        // Measuring alone leaves no PDF file on disk.
        QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("p.pdf"))));

        // Cls whitens the whole page; a line at twip (0, 0) lands at the printable area's corner.
        picture.setBackColor(rgbColor(255, 255, 255));
        // Red fill first, so the white corners prove Cls overwrote the whole image.
        picture.editImage().fill(Qt::red);
        picture.Cls();
        // 1500 twips is 100 pixels, drawn horizontally from the origin.
        picture.Line(0, 0, 1500, 0, rgbColor(0, 0, 0));
        const QImage &image = picture.image();
        QCOMPARE(image.pixelColor(0, 0), QColor(Qt::white));
        QCOMPARE(image.pixelColor(792, 1122), QColor(Qt::white));
        // The origin is offset by the margin: 360 / 15 = 24 pixels.
        QCOMPARE(image.pixelColor(24, 24), QColor(Qt::black));  // 360 twips = 24 pixels
        // The pixel just inside the margin stays white, so nothing was drawn before the printable
        // area starts.
        QCOMPARE(image.pixelColor(23, 23), QColor(Qt::white));
        QVERIFY(!picture.isPrinter());
    }
};

SORN_TEST_MAIN(PrintSupportTest)
#include "tst_printsupport.moc"
