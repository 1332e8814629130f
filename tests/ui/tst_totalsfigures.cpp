/*
 * Data-driven tests of the figure helpers, run without a window: MoneyFormat::format's grouping
 * and rounding, how Totals::vatFactor reads a percentage text, Totals::plainAmount,
 * Totals::rebateOf, Totals::extraCostOf and the two line-end conversions. Each `_data` slot
 * supplies rows, which QtTest hands to the slot of the same name through QFETCH. Several cases
 * switch the default locale to German. cleanup puts the C locale back after every function, so a
 * later test does not read or write commas.
 */
#include "MoneyFormat.h"
#include "SornError.h"
#include "TestSupport.h"
#include "Totals.h"

#include <QLocale>
#include <QtTest/QtTest>

#include <cmath>
#include <optional>

// The figures of the project total and the calculation frame, apart from the window: the money
// patterns, the VAT factor of the language's text and the numbers typed into the frame.
class TotalsFiguresTest : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { QLocale::setDefault(QLocale::c()); }

    void money_data()
    {
        QTest::addColumn<double>("amount");
        QTest::addColumn<QString>("shown");
        QTest::newRow("half away from zero") << 0.125 << "0.13";
        QTest::newRow("a blank before the thousands") << 1500.0 << "1 500.00";
        // 1234567.891 gives "1234 567.89": only the last group of three is split off, and the
        // third decimal is rounded away.
        QTest::newRow("one blank only") << 1234567.891 << "1234 567.89";
        QTest::newRow("minus first") << -1500.0 << "-1 500.00";
        QTest::newRow("no blank below a thousand") << 999.994 << "999.99";
    }
    void money()
    {
        QFETCH(double, amount);
        QFETCH(QString, shown);
        const Currency value(amount);
        QCOMPARE(MoneyFormat::format(value), shown);
        // The decimal mark is the locale's.
        QLocale::setDefault(QLocale(QLocale::German));
        // The expected text swaps only the decimal point, so the blank before the thousands must
        // stay the same under German.
        QString comma = shown;
        comma.replace(u'.', u',');
        QCOMPARE(MoneyFormat::format(value), comma);
    }

    void vatFactor_data()
    {
        QTest::addColumn<QString>("text");
        // An empty optional means vatFactor must reject the text.
        QTest::addColumn<std::optional<double>>("factor"); // none: not a number
        QTest::newRow("25") << "25" << std::optional<double>(1.25);
        // The rows expect 12.9 to count as 12 and -99.5 as -100, so the fraction drops to the
        // lower whole number before the factor 1 + 12/100 = 1.12 is built.
        QTest::newRow("fraction cut") << "12.9" << std::optional<double>(1.12);
        QTest::newRow("zero") << "0" << std::optional<double>(1.0);
        QTest::newRow("a word") << "moms" << std::optional<double>();
        QTest::newRow("empty") << "" << std::optional<double>();
        QTest::newRow("-99: still a factor") << "-99" << std::optional<double>(0.01);
        // -99 gives 1 + (-99)/100 = 0.01, which is accepted; -100 would give a factor of 0, and
        // that is refused, as is every lower percentage.
        QTest::newRow("-100: a factor of 0") << "-100" << std::optional<double>();
        QTest::newRow("-99.5 reads -100") << "-99.5" << std::optional<double>();
        QTest::newRow("below -100") << "-250" << std::optional<double>();
    }
    void vatFactor()
    {
        QFETCH(QString, text);
        QFETCH(std::optional<double>, factor);
        const std::optional<double> read = Totals::vatFactor(text);
        // Presence is compared first, so *read is only dereferenced when a factor is expected.
        QCOMPARE(read.has_value(), factor.has_value());
        // The check uses a 1e-12 tolerance instead of exact equality because of floating-point
        // arithmetic. A failure prints the factor that was read, to 17 significant digits.
        if (factor)
            QVERIFY2(std::abs(*read - *factor) < 1e-12, qPrintable(QString::number(*read, 'g', 17)));
    }

    void vatFactorReadsTheLocalesNumbers()
    {
        QLocale::setDefault(QLocale(QLocale::German));
        // Under German the comma is the decimal mark, so "12,9" must give the same 1.12 as "12.9"
        // does under C.
        QCOMPARE(Totals::vatFactor(QStringLiteral("12,9")), std::optional<double>(1.12));
    }

    void plainAmount_data()
    {
        QTest::addColumn<double>("amount");
        QTest::addColumn<QString>("text");
        QTest::newRow("whole, no grouping") << 2500.0 << "2500";
        QTest::newRow("only its decimals") << 12.5 << "12.5";
        QTest::newRow("four decimals") << 0.0001 << "0.0001";
        QTest::newRow("negative") << -1234567.25 << "-1234567.25";
        // Twelve whole digits and a half must still come out in full, without an exponent or
        // grouping.
        QTest::newRow("beyond a double's shortest form") << 123456789012.5 << "123456789012.5";
        QTest::newRow("zero") << 0.0 << "0";
    }
    void plainAmount()
    {
        QFETCH(double, amount);
        QFETCH(QString, text);
        QCOMPARE(Totals::plainAmount(Currency(amount)), text);
        // An explicit locale argument overrides the default; the expected text is the row's text
        // with a comma for the point.
        QCOMPARE(Totals::plainAmount(Currency(amount), QLocale(QLocale::German)), QString(text).replace(u'.', u','));
    }

    void rebate_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("rebate"); // -1: error 6
        QTest::newRow("half up to even") << "7.5" << 8;
        QTest::newRow("half down to even") << "6.5" << 6;
        QTest::newRow("empty") << "" << 0;
        QTest::newRow("letters") << "ten" << 0;
        // Only the leading number counts, so "12 %" gives 12, while text with no leading digits
        // gives 0.
        QTest::newRow("leading number") << "12 %" << 12;
        QTest::newRow("100 stays") << "100" << 100;
        // Values above 100 are cut to 100, but negatives are kept, so rebates have no lower bound.
        QTest::newRow("above 100") << "150" << 100;
        QTest::newRow("a surcharge stays") << "-20" << -20;
        // 40000 exceeds a signed 16-bit value (at most 32767), so it fails with an overflow
        // instead of being cut to 100.
        QTest::newRow("beyond 16 bits") << "40000" << -1;
    }
    void rebate()
    {
        QFETCH(QString, text);
        QFETCH(int, rebate);
        if (rebate == -1) {
            // errorOf runs the call and returns the error it raised; the return skips the value
            // comparison.
            QCOMPARE(TestSupport::errorOf([&] { Totals::rebateOf(text); }), ErrNo::Overflow);
            return;
        }
        QCOMPARE(int(Totals::rebateOf(text)), rebate);
    }

    void extraCost_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("withoutVat");
        QTest::addColumn<double>("cost"); // -1: error 6
        QTest::newRow("blank inside") << "1 500" << false << 1500.0;
        // A blank inside the number is skipped, but under the C locale a comma ends the number, so
        // "12,50" is read as 12.
        QTest::newRow("a comma ends the number") << "12,50" << false << 12.0;
        QTest::newRow("letters") << "abc" << false << 0.0;
        // With withoutVat the typed 80 is multiplied by the factor 1.25 passed below, giving 100.
        QTest::newRow("typed without VAT") << "80" << true << 100.0;
        QTest::newRow("to four decimals") << "0.00005" << false << 0.0; // half to even
        QTest::newRow("beyond the currency") << "1e20" << false << -1.0;
        // 9e14 only goes out of range once the VAT is applied: 9e14 × 1.25 = 1.125e15.
        QTest::newRow("beyond it with VAT") << "9e14" << true << -1.0;
    }
    void extraCost()
    {
        QFETCH(QString, text);
        QFETCH(bool, withoutVat);
        QFETCH(double, cost);
        if (cost < 0) {
            QCOMPARE(TestSupport::errorOf([&] { Totals::extraCostOf(text, withoutVat, 1.25); }), ErrNo::Overflow);
            return;
        }
        QCOMPARE(Totals::extraCostOf(text, withoutVat, 1.25), Currency(cost));
    }

    void extraTextLineEnds()
    {
        // Lone "\n" becomes "\r\n" while an existing "\r\n" is not doubled; toBoxLines turns the
        // stored form back into bare "\n".
        QCOMPARE(Totals::toStoredLines(QStringLiteral("a\nb\r\nc")), QStringLiteral("a\r\nb\r\nc"));
        QCOMPARE(Totals::toBoxLines(QStringLiteral("a\r\nb")), QStringLiteral("a\nb"));
    }
};

SORN_TEST_MAIN(TotalsFiguresTest)
#include "tst_totalsfigures.moc"
