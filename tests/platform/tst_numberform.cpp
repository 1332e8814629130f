/*
 * Checks the number text that Conv::str writes and Conv::val reads back. Numbers that are not
 * negative get a leading blank, and there is no zero before the point. Floats keep seven
 * significant digits and switch to exponent form when they are too large or too small for fixed
 * form. Reading takes the leading number of a line. Each data row is run by its slot through
 * QFETCH.
 */
#include "Conversions.h"
#include "TestSupport.h"

#include <QtTest/QtTest>

// The plain number form of stored text files and its reading back.
class NumberFormTest : public QObject
{
    Q_OBJECT

private slots:
    void singles_data()
    {
        QTest::addColumn<float>("value");
        QTest::addColumn<QString>("text");
        // A value that is not negative takes a blank in the place of the minus sign, as the
        // negative rows below show.
        QTest::newRow("zero") << 0.0f << " 0";
        QTest::newRow("whole") << 600.0f << " 600";
        QTest::newRow("negative") << -12.5f << "-12.5";
        QTest::newRow("half") << 0.5f << " .5";
        QTest::newRow("negative half") << -0.5f << "-.5";
        QTest::newRow("a tenth, seven digits") << 0.1f << " .1";
        QTest::newRow("rounded to seven digits") << 1234.56789f << " 1234.568";
        QTest::newRow("seven whole digits") << 1234567.0f << " 1234567";
        // Nine whole digits are more than seven, so the value is rounded to 1.234568 and written
        // with a signed two-digit exponent.
        QTest::newRow("eight digits") << 123456789.0f << " 1.234568E+08";
        QTest::newRow("a power of ten") << 1.0e7f << " 1E+07";
        QTest::newRow("small, fixed") << 0.0001f << " .0001";
        // .0001 still shows in fixed form, while a tenth of it switches to the exponent.
        QTest::newRow("smaller, exponent") << 0.00001f << " 1E-05";
        QTest::newRow("negative exponent form") << -2.5e-6f << "-2.5E-06";
    }
    void singles()
    {
        QFETCH(float, value);
        QFETCH(QString, text);
        QCOMPARE(Conv::str(value), text);
        // What is written reads back as the same Single.
        QCOMPARE(float(Conv::val(text)), float(Conv::val(Conv::str(value))));
        // Exponent rows can lose digits: 123456789 is written 1.234568E+08 and reads back as
        // 123456800. So only fixed rows, and 1E+07, which holds its value whole, must read back as
        // the exact value.
        if (!text.contains(u'E') || value == 1.0e7f)
            QCOMPARE(float(Conv::val(text)), value);
    }

    void doublesAndWholeNumbers()
    {
        QCOMPARE(Conv::str(0.1), QStringLiteral(" .1"));
        // As a double, nine whole digits stay in fixed form, where the float row above switched to
        // an exponent.
        QCOMPARE(Conv::str(123456789.0), QStringLiteral(" 123456789"));
        QCOMPARE(Conv::str(1.0e15), QStringLiteral(" 1E+15"));
        // Whole numbers follow the same sign rule as the floats.
        QCOMPARE(Conv::str(int32_t(1225)), QStringLiteral(" 1225"));
        QCOMPARE(Conv::str(int32_t(-1)), QStringLiteral("-1"));
        QCOMPARE(Conv::str(int32_t(0)), QStringLiteral(" 0"));
    }

    void readingLines_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<double>("value");
        QTest::newRow("blank before") << " 300" << 300.0;
        QTest::newRow("no leading zero") << " .5" << 0.5;
        QTest::newRow("exponent") << " 1.234568E+08" << 123456800.0;
        QTest::newRow("no number") << "Reserved" << 0.0;
        QTest::newRow("empty") << "" << 0.0;
        // Reading stops at the first character that cannot continue a number. Text with no leading
        // number gives 0.
        QTest::newRow("leading number only") << "12 mm" << 12.0;
    }
    void readingLines()
    {
        QFETCH(QString, line);
        QFETCH(double, value);
        QCOMPARE(Conv::val(line), value);
    }
};

SORN_TEST_MAIN(NumberFormTest)
#include "tst_numberform.moc"
