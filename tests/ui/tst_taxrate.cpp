/*
 * Tests two functions: TaxRate::percentOf, which reads a whole percent from a text in the default
 * locale, and TaxRate::factorOf, which turns that percent into a price multiplier. The cases show
 * that the fraction is floored, that blanks around the number are allowed, and that a word, an
 * empty text or a number followed by other characters raises an error instead of returning a
 * value.
 */
#include "SornError.h"
#include "TaxRate.h"

#include <QLocale>
#include <QtTest/QtTest>

#include <optional>

// The VAT rate read from the language's "tax" text.
class TaxRateTest : public QObject
{
    Q_OBJECT

private slots:
    void percentOf_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("text");
        // An empty optional means the call is expected to raise instead of returning a value.
        QTest::addColumn<std::optional<double>>("percent"); // none: error 13

        QTest::newRow("whole") << "C" << "25" << std::optional<double>(25);
        QTest::newRow("fraction cut, not rounded") << "C" << "25.9" << std::optional<double>(25);
        QTest::newRow("blanks around") << "C" << " 12.9 " << std::optional<double>(12);
        // -0.5 gives -1 rather than 0, so the fraction is floored toward minus infinity, not cut
        // toward zero.
        QTest::newRow("toward minus infinity") << "C" << "-0.5" << std::optional<double>(-1);
        QTest::newRow("zero") << "C" << "0" << std::optional<double>(0);
        QTest::newRow("comma locale") << "de_DE" << "12,9" << std::optional<double>(12);
        QTest::newRow("word") << "C" << "abc" << std::optional<double>();
        QTest::newRow("empty") << "C" << "" << std::optional<double>();
        // Trailing characters are not ignored: "25%" fails as a whole instead of reading 25.
        QTest::newRow("number then word") << "C" << "25%" << std::optional<double>();
    }

    void percentOf()
    {
        QFETCH(QString, locale);
        QFETCH(QString, text);
        QFETCH(std::optional<double>, percent);
        // The default locale is saved before each case and set back before any QCOMPARE, so a
        // failing comparison, which returns early, cannot leave the next case in "de_DE".
        const QLocale before;
        QLocale::setDefault(QLocale(locale));
        std::optional<double> read;
        int error = 0;
        try {
            read = TaxRate::percentOf(text);
        } catch (const SornError &e) {
            error = e.number();
        }
        QLocale::setDefault(before);
        QCOMPARE(read, percent);
        // Exactly one outcome per case: either a value with error 0, or no value with
        // TypeMismatch.
        QCOMPARE(error, percent ? 0 : ErrNo::TypeMismatch);
    }

    // The factor is 1 plus the percent divided by 100: 25 gives 1.25, and 0 leaves prices
    // unchanged at 1.0.
    void factor() { QCOMPARE(TaxRate::factorOf(25), 1.25); QCOMPARE(TaxRate::factorOf(0), 1.0); }
};

QTEST_GUILESS_MAIN(TaxRateTest)
#include "tst_taxrate.moc"
