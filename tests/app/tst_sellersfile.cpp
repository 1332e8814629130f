/*
 * Tests modSellers reading and writing the sellers list file in the test home. reading writes each
 * data row's bytes to FilePath, then compares the names Read returns and the completeness flag it
 * sets. badCountAndMissingFile checks the errors Read raises. writing checks Write's exact bytes
 * and that Read gives back the same list.
 */
#include "SornError.h"
#include "TestSupport.h"
#include "modSellers.h"

#include <QtTest/QtTest>

// The sellers list file: fields up to a comma or line end, quoted fields up to their closing
// quote, the count then exactly that many names; written whole in the 8-bit code page.
class SellersFileTest : public QObject
{
    Q_OBJECT

private slots:
    // Resetting the home before each case matters for badCountAndMissingFile, which expects that
    // no sellers file exists yet.
    void init() { TestSupport::resetHome(); }

    void reading_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<bool>("complete");
        QTest::newRow("empty list") << QByteArray("0\r\n") << QStringList() << true;
        // Names beyond the count are ignored, and the list still counts as complete.
        QTest::newRow("count 2, three names: the first two")
            << QByteArray("2\r\n\"Anna Berg\"\r\n\"Erik Lund\"\r\n\"Maria Holm\"\r\n")
            << QStringList{QStringLiteral("Anna Berg"), QStringLiteral("Erik Lund")} << true;
        // With fewer names than the count, the names found are still returned, but the flag
        // reports the list as incomplete.
        QTest::newRow("count 3, two names: short")
            << QByteArray("3\r\n\"Anna Berg\"\r\n\"Erik Lund\"\r\n")
            << QStringList{QStringLiteral("Anna Berg"), QStringLiteral("Erik Lund")} << false;
        QTest::newRow("comma inside quotes, a field after the closing quote passed over")
            << QByteArray("2\r\n\"Berg, Anna\" x\r\n\"Lund\"\r\n")
            << QStringList{QStringLiteral("Berg, Anna"), QStringLiteral("Lund")} << true;
        QTest::newRow("fields separated by commas on one line")
            << QByteArray("3,\"Anna\",Erik , Maria\r\n")
            << QStringList{QStringLiteral("Anna"), QStringLiteral("Erik"), QStringLiteral("Maria")} << true;
        QTest::newRow("doubled quote read as one")
            << QByteArray("1\r\n\"Anna \"\"AB\"\" Berg\"\r\n") << QStringList{QStringLiteral("Anna \"AB\" Berg")} << true;
        QTest::newRow("8-bit code page, LF only") << QByteArray("1\n\"Bor\xe5s\"\n") << QStringList{QStringLiteral("Borås")}
                                                 << true;
        // An empty file gives an empty list, but unlike "0\r\n" it is not complete.
        QTest::newRow("empty file") << QByteArray() << QStringList() << false;
    }
    void reading()
    {
        QFETCH(QByteArray, file);
        QFETCH(QStringList, names);
        QFETCH(bool, complete);
        TestSupport::writeFile(modSellers::FilePath(), file);
        // Starting the flag at the opposite of the expected value proves that Read assigns it,
        // rather than leaving it as it was.
        bool read = !complete;
        QCOMPARE(modSellers::Read(&read), names);
        QCOMPARE(read, complete);
    }

    void badCountAndMissingFile()
    {
        QCOMPARE(TestSupport::errorOf([] { modSellers::Read(); }), ErrNo::FileNotFound);
        TestSupport::writeFile(modSellers::FilePath(), "two\r\n\"Anna\"\r\n");
        QCOMPARE(TestSupport::errorOf([] { modSellers::Read(); }), ErrNo::TypeMismatch);
        // 3000000000 is above 2147483647, the largest 32-bit signed value, so the count overflows.
        TestSupport::writeFile(modSellers::FilePath(), "3000000000\r\n");
        QCOMPARE(TestSupport::errorOf([] { modSellers::Read(); }), ErrNo::Overflow);
    }

    // Written byte for byte as existing files are: the count, then each name quoted, CR LF; a
    // quote inside a name doubled, and read back as one.
    void writing()
    {
        const QStringList names{QStringLiteral("Anna Berg"), QStringLiteral("Bor\u00e5s \"AB\"")};
        modSellers::Write(names);
        // å is written as the single byte 0xE5, and each quote inside the name is doubled, ahead
        // of the name's own closing quote.
        QCOMPARE(TestSupport::readFile(modSellers::FilePath()), QByteArray("2\r\n\"Anna Berg\"\r\n\"Bor\xe5s \"\"AB\"\"\"\r\n"));
        QCOMPARE(modSellers::Read(), names);
        modSellers::Write({});
        QCOMPARE(TestSupport::readFile(modSellers::FilePath()), QByteArray("0\r\n"));
    }
};

SORN_TEST_MAIN(SellersFileTest)
#include "tst_sellersfile.moc"
