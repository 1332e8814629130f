/*
 * Feeds module files through CModule's loaders and checks what is read and what is refused, with
 * each data row pairing an input with the error number expected, 0 meaning it loads. The anonymous
 * helpers build the file text: info gives the information block, item gives one item's fixed
 * lines, nested gives a chain of items each inside the last, and utf16 turns the lines into the
 * bytes the loader reads. initTestCase loads the demo catalogue once for all tests. init gives
 * each test a fresh home, an existing module folder and a one-view project set as the global
 * project, which cleanup drops again.
 */
#include "../catalogue/CatalogueFixture.h"
#include "CModule.h"
#include "CatalogueLoader.h"
#include "ItemTreeLimits.h"
#include "SornError.h"
#include "SornProject.h"
#include "modMain.h"

#include <QStringEncoder>
#include <QtTest/QtTest>

namespace {

// Joins the lines with CR LF and ends the last one with CR LF too, so three lines give three
// terminated lines; the WriteBom flag puts the UTF-16LE byte order mark FF FE in front.
QByteArray utf16(const QStringList &lines)
{
    QStringEncoder encode(QStringConverter::Utf16LE, QStringConverter::Flag::WriteBom);
    return encode(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
}

// The information block: door width, overlap, doors, design width, concept, model, shrink.
QStringList info(const QString &doorWidth = QStringLiteral(" 1225"), const QString &numDoors = QStringLiteral(" 2"),
                 const QString &projectWidth = QStringLiteral(" 2400"))
{
    // Only door width, door count and design width vary across the rows; the overlap of 50,
    // concept 1, model 1 and shrink 0 stay fixed.
    QStringList lines{QStringLiteral("INFO"), doorWidth, QStringLiteral(" 50"), numDoors, projectWidth,
                      QStringLiteral(" 1"), QStringLiteral(" 1"), QStringLiteral(" 0")};
    // Nine Reserved lines plus INFO and END INFO make the block 18 lines long.
    for (int i = 0; i < 9; ++i)
        lines << QStringLiteral("Reserved");
    lines << QStringLiteral("END INFO");
    return lines;
}

// One item's lines without its "END ITEM".
QStringList item(const QString &x = QStringLiteral(" 0"), const QString &width = QStringLiteral(" 25"),
                 const QString &height = QStringLiteral(" 2000"), const QString &id = QStringLiteral(" 101"))
{
    // Sixteen lines: the keyword, the id, two whole-number fields, x, two more position values,
    // width, height, a depth of 30, -1, the name n, an empty line, 0 and two Reserved lines;
    // callers append END ITEM themselves.
    return {QStringLiteral("ITEM"), id, QStringLiteral(" 2"), QStringLiteral(" 1"), x, QStringLiteral(" 0"),
            QStringLiteral(" 0"), width, height, QStringLiteral(" 30"), QStringLiteral("-1"), QStringLiteral("n"),
            QString(), QStringLiteral("0"), QStringLiteral("Reserved"), QStringLiteral("Reserved")};
}

// Items nested `depth` levels deep (1: one root item).
QStringList nested(int depth)
{
    // All the ITEM openings come before all the END ITEM lines, so each item is the only child of
    // the one before; depth 3 gives three item blocks followed by three END ITEM lines.
    QStringList lines = info();
    for (int i = 0; i < depth; ++i)
        lines << item();
    for (int i = 0; i < depth; ++i)
        lines << QStringLiteral("END ITEM");
    return lines;
}

} // namespace

// Module and favourite files from outside: every number must fit its field, nesting and size are
// bounded, typed names follow one rule, and a refused file leaves nothing behind.
class ModuleFileBoundsTest : public QObject
{
    Q_OBJECT

    std::shared_ptr<SornProject> project_;

private slots:
    void initTestCase()
    {
        // The product concept is set before the demo catalogue opens and loads, and every load in
        // this class then runs against that catalogue.
        gProductConcept() = 1;
        QVERIFY(CatalogueFixture::openDemo());
        modMain::LoadCatalogue(CatalogueFixture::selection());
    }
    void cleanupTestCase()
    {
        // Clears the catalogue lists and the global state that initTestCase set up for the whole
        // class.
        CatalogueLists::reset();
        resetGCon();
    }
    void init()
    {
        TestSupport::resetHome();
        // The module folder must exist because LoadModuleDisk reads from CModule::ModuleFolder.
        QDir().mkpath(CModule::ModuleFolder(CModule::ModuleType));
        // project_ keeps the project alive until cleanup while the global gProject points at it.
        project_ = std::make_shared<SornProject>();
        project_->TotalViews = 1;
        project_->CreateViews();
        gProject() = project_;
    }
    void cleanup()
    {
        // The global is reset before the member, so the project is released at the end of each
        // test.
        gProject().reset();
        project_.reset();
    }

    void numbersMustFitTheirField_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<int>("error"); // 0: read
        // one wraps an item block between the default information block and END ITEM, which gives
        // a file with a single top-level item.
        const auto one = [](const QStringList &block) { return info() + block + QStringList{QStringLiteral("END ITEM")}; };
        QTest::newRow("plain item") << one(item()) << 0;
        QTest::newRow("height 32767 fits") << one(item(QStringLiteral(" 0"), QStringLiteral(" 25"), QStringLiteral(" 32767"))) << 0;
        // 32767.4 rounds to 32767, which is still in range.
        QTest::newRow("height 32767.4 rounds into 16 bits") << one(item(QStringLiteral(" 0"), QStringLiteral(" 25"), QStringLiteral(" 32767.4"))) << 0;
        // 32767.5 rounds half to even to 32768, one past the largest 16-bit value.
        QTest::newRow("height 32767.5 rounds out of 16 bits") << one(item(QStringLiteral(" 0"), QStringLiteral(" 25"), QStringLiteral(" 32767.5"))) << 6;
        QTest::newRow("height 1e300") << one(item(QStringLiteral(" 0"), QStringLiteral(" 25"), QStringLiteral(" 1E+300"))) << 6;
        // -32769 lies one below the smallest 16-bit value.
        QTest::newRow("width -32769") << one(item(QStringLiteral(" 0"), QStringLiteral("-32769"))) << 6;
        // Sizes are never negative; a rounding to 0 still is none.
        QTest::newRow("width -1 is no size") << one(item(QStringLiteral(" 0"), QStringLiteral("-1"))) << 6;
        QTest::newRow("width -0.4 rounds to 0") << one(item(QStringLiteral(" 0"), QStringLiteral("-.4"))) << 0;
        // -32768 would still fit 16 bits, so this row can fail only because the size is negative.
        QTest::newRow("height -32768 is no size") << one(item(QStringLiteral(" 0"), QStringLiteral(" 25"), QStringLiteral("-32768"))) << 6;
        // A position lies within the reach of the model's lengths, -32767 to 32767 mm, rounded half
        // to even as a size is.
        QTest::newRow("position -32767 fits") << one(item(QStringLiteral("-32767"))) << 0;
        QTest::newRow("position 32767 fits") << one(item(QStringLiteral(" 32767"))) << 0;
        // 32767.4 and -32767.4 round to the ends of the range, 32767 and -32767.
        QTest::newRow("position 32767.4 rounds into it") << one(item(QStringLiteral(" 32767.4"))) << 0;
        QTest::newRow("position -32767.4 rounds into it") << one(item(QStringLiteral("-32767.4"))) << 0;
        // 32767.5 rounds half to even to 32768, one past the upper end.
        QTest::newRow("position 32767.5 does not") << one(item(QStringLiteral(" 32767.5"))) << 6;
        // -32767.5 rounds to -32768; a 16-bit integer could hold that value, but it lies below the
        // -32767 lower end.
        QTest::newRow("position -32767.5 rounds out of it") << one(item(QStringLiteral("-32767.5"))) << 6;
        // 1E+38 is still a finite float and 1E+39 exceeds the float range, so both the fitting and
        // the overflowing case must be refused.
        QTest::newRow("position -1e38 does not") << one(item(QStringLiteral("-1E+38"))) << 6;
        QTest::newRow("position 1e38 does not") << one(item(QStringLiteral(" 1E+38"))) << 6;
        QTest::newRow("position 1e39 does not") << one(item(QStringLiteral(" 1E+39"))) << 6;
        // 2147483648 is one more than the largest signed 32-bit value.
        QTest::newRow("id beyond a Long") << one(item(QStringLiteral(" 0"), QStringLiteral(" 25"), QStringLiteral(" 2000"), QStringLiteral(" 2147483648"))) << 6;
        // These rows are an information block alone, so any refusal comes from that block and not
        // from an item.
        QTest::newRow("door count 40000") << info(QStringLiteral(" 1225"), QStringLiteral(" 40000")) << 6;
        QTest::newRow("door width 1e300") << info(QStringLiteral(" 1E+300")) << 6;
        QTest::newRow("design width 32768") << info(QStringLiteral(" 1225"), QStringLiteral(" 2"), QStringLiteral(" 32768")) << 6;
    }
    void numbersMustFitTheirField()
    {
        QFETCH(QStringList, lines);
        QFETCH(int, error);
        CModule module;
        // gDoorWidth is preset to 7 so that the catch branch can prove a refused file left the
        // information fields untouched.
        module.gDoorWidth = 7;
        std::shared_ptr<cItem> root;
        try {
            // The last argument false reads the items as well, not only the information block.
            root = module.LoadModuleBytes(CModule::ModuleType, utf16(lines), QStringLiteral("Bounds.sornmod"), false);
            // Reaching this line on a row that expects an error fails the row, because the load
            // should have thrown.
            QCOMPARE(error, 0);
            QCOMPARE(module.gpItem, root);
        } catch (const SornError &failure) {
            QCOMPARE(failure.number(), error);
            // The refusal's text must name the file given as the third argument.
            QVERIFY2(failure.description().contains(QStringLiteral("Bounds.sornmod")), qPrintable(failure.description()));
            // Nothing of the refused file reached the module.
            QVERIFY(!module.gpItem);
            QCOMPARE(module.gDoorWidth, 7.0);
        }
    }

    void nestingIsBounded_data()
    {
        QTest::addColumn<int>("depth");
        QTest::addColumn<int>("error");
        // MaxItemTreeDepth is the deepest chain that still loads; one level more is refused with
        // error 1000.
        QTest::newRow("at the limit") << MaxItemTreeDepth << 0;
        QTest::newRow("one deeper") << MaxItemTreeDepth + 1 << 1000;
        // Far deeper than the stack would take if the reader followed it.
        QTest::newRow("100,000 levels") << 100000 << 1000;
    }
    void nestingIsBounded()
    {
        QFETCH(int, depth);
        QFETCH(int, error);
        CModule module;
        // errorOf yields the number of the SornError the lambda throws, and the rows with error 0
        // rely on it yielding 0 when nothing is thrown.
        QCOMPARE(TestSupport::errorOf([&] {
                     module.LoadModuleBytes(CModule::ModuleType, utf16(nested(depth)), QStringLiteral("Deep.sornmod"), false);
                 }),
                 error);
        if (error == 0) {
            int levels = 0;
            // Counts steps down the first children starting at the module's root; the file's items
            // hang below that root, so a chain of depth items gives at least depth steps, hence >=
            // rather than ==.
            for (auto node = module.gpItem; node && !node->gChilds.empty(); node = node->gChilds.front())
                ++levels;
            QVERIFY(levels >= depth);
        }
    }

    void filesOverEightMebibytesAreNotRead()
    {
        const QString folder = CModule::ModuleFolder(CModule::ModuleType);
        QByteArray bytes = utf16(nested(1));
        const qint64 limit = 8 * 1024 * 1024;
        // Pads the one-item module with single blank bytes up to exactly 8 MiB, that is 8388608
        // bytes.
        bytes.append(QByteArray(limit - bytes.size(), ' '));
        TestSupport::writeFile(folder + QStringLiteral("/Exactly.sornmod"), bytes);
        // One more byte puts Over.sornmod just past the limit, so it must be refused with error
        // 1000 and leave gpItem empty.
        bytes.append(' ');
        TestSupport::writeFile(folder + QStringLiteral("/Over.sornmod"), bytes);
        CModule module;
        QCOMPARE(TestSupport::errorOf([&] { module.LoadModuleDisk(CModule::ModuleType, QStringLiteral("Exactly.sornmod"), false); }), 0);
        CModule refused;
        QCOMPARE(TestSupport::errorOf([&] { refused.LoadModuleDisk(CModule::ModuleType, QStringLiteral("Over.sornmod"), false); }), 1000);
        QVERIFY(!refused.gpItem);
    }

    void typedNamesFollowOneRule_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("accepted");
        // Quotes, SQL-like text, non-Latin letters, a valid surrogate pair and blanks around other
        // text must all be accepted.
        QTest::newRow("plain") << QStringLiteral("Kid's shelf") << true;
        QTest::newRow("quotes and SQL") << QStringLiteral("\"x\"'; drop table modules; --") << true;
        QTest::newRow("non-Latin letters") << QStringLiteral("Шкаф å 衣柜") << true;
        // A code point above U+FFFF is stored in a QString as a high surrogate followed by a low
        // one, which is a valid pair.
        QTest::newRow("a pair of surrogates") << QStringLiteral("Box \U0001F4E6") << true;
        QTest::newRow("inner blanks") << QStringLiteral(" a b ") << true;
        // A name that is empty, only blanks, or holds a tab or a line break must be refused.
        QTest::newRow("empty") << QString() << false;
        QTest::newRow("blanks only") << QStringLiteral("   ") << false;
        QTest::newRow("a tab") << QStringLiteral("a\tb") << false;
        QTest::newRow("a line break") << QStringLiteral("a\nb") << false;
        // 0xD83D lies in the high range D800 to DBFF and 0xDCE6 in the low range DC00 to DFFF;
        // each of these rows leaves one of them without a partner in the right order.
        QTest::newRow("a lone high surrogate") << QString(QChar(0xD83D)) + QStringLiteral("x") << false;
        QTest::newRow("a lone low surrogate at the end") << QStringLiteral("x") + QChar(0xDCE6) << false;
        QTest::newRow("surrogates the wrong way round") << QString(QChar(0xDCE6)) + QChar(0xD83D) << false;
    }
    void typedNamesFollowOneRule()
    {
        QFETCH(QString, name);
        QFETCH(bool, accepted);
        // NameRefusal returns an empty string for an accepted name and a non-empty refusal text
        // for any other.
        QCOMPARE(CModule::NameRefusal(name).isEmpty(), accepted);
    }
};

SORN_TEST_MAIN(ModuleFileBoundsTest)
#include "tst_modulefilebounds.moc"
