// The measurement step's limits, live checks, door-count list and the tests made on leaving the
// step, as tables without a window.
#include "SornError.h"
#include "TextTranslator.h"
#include "WizardMeasures.h"

#include <QHash>
#include <QtTest>

using namespace WizardMeasures;

// Exercises the wizard's measurement rules as plain functions, without a window: live colouring of
// the width, height and overlap boxes (FixColoring), the down-build and setback warnings, the
// door-count list (FillDoorQty), door width, depth-bounded interior models and the ordered tests
// run on leaving the step (CheckStep). Each test builds an input struct, usually from the
// sliding() base and the style() limits, calls one function and compares its result fields.
// KeyTranslator is installed for the whole run, so every expected message is either a key echoed
// back or one of its texts with the placeholders filled. Rows that must read no style limit pass
// the table from unreadable(). The two metatype declarations let QFETCH carry std::vector<int16_t>
// and StepInput through data rows.
Q_DECLARE_METATYPE(std::vector<int16_t>)
Q_DECLARE_METATYPE(WizardMeasures::StepInput)

namespace {

// Keys come back as themselves, but for a few texts with placeholders.
class KeyTranslator : public TextTranslator
{
public:
    // The code under test fills each placeholder between percent signs. For example,
    // WIZ_M_FAIL_MIN with 300 and 400 becomes "min 300 below 400". A key missing here is echoed
    // back, so expectations such as "WIZ_DOOR_MAX2600" are the bare key with the bound appended.
    QHash<QString, QString> texts{{"WIZ_M_FAIL_MIN", "min %MC% below %MW%"},
                                  {"WIZ_M_FAIL_MAX", "max %MC% above %MW%"},
                                  {"WIZ_M_WARN_MIN", "overlap at least %MW%"},
                                  {"WIZ_M_WARN_MAX", "at most %MW%"},
                                  {"USE_DOWNBUILD", "build down %H% mm"},
                                  {"WIZ_M_FAIL_T_WIDTH", "total %MIN% to %MAX%"},
                                  {"WIZ_M_FAIL_FIXED", "%S% not %MC%: %OPENINGS%"},
                                  {"WIZ_FIXED_CLOSE", "%S% closes %OPENINGS%"},
                                  {"WIZ_FIXED_BAND", "%MIN%..%MAX%"},
                                  {"WIZ_FIXED_ONE", "just %MW%"},
                                  {"WIZ_FIXED_OR", "%LOWER% or %UPPER%"},
                                  {"WIZ_FIXED_NONE", "%S% none from %MIN% to %MAX%"},
                                  {"WIZ_DOOR_NO_DROPPED", "%COUNT% out: overlap %OVERLAP% closes %MIN%..%MAX%, not %WIDTH%"},
                                  {"WIZ_DOOR_NO_DROPPED_FIXED", "%COUNT% out: %S% of %MW% over %WIDTH%"},
                                  {"WIZ_DOOR_NO_OFFERED", "now %COUNTS%"}};
    // The lookup uses the trimmed key but falls back to the key as given, so an unknown key keeps
    // any surrounding spaces.
    QString TranslateControl(const QString &key) override { return texts.value(key.trimmed(), key); }
};

// The style of the free-width tables: doors 600 to 1200 wide, overlap 20 to 100, 1800 to 2600 high.
StyleLimits style(float minDW = 600, float maxDW = 1200, float minOv = 20, float maxOv = 100)
{
    // With the defaults, free doors cover openings from 2 x 600 - 20 = 1180 to 6 x 1200 - 5 x 100
    // = 6700, as widthRanges expects.
    StyleLimits s;
    s.minDoorWidth = minDW;
    s.maxDoorWidth = maxDW;
    s.minOverlap = minOv;
    s.maxOverlap = maxOv;
    // The default overlap is 50 whatever the arguments. doorCounts sets it to 40 to spot where the
    // list falls back to it.
    s.defaultOverlap = 50;
    s.minDoorHeight = 1800;
    s.maxDoorHeight = 2600;
    return s;
}

// Sliding doors on layout 1 that pass every test: 2300 wide, 2400 high, depth 600, overlap 50, two
// doors (for which the width may be 1150 to 2350).
StepInput sliding()
{
    StepInput in;
    // The folding (14) and door-less (15) rows below change this kind and pass unreadable() limits
    // instead.
    in.kind = 12;
    in.layoutType = 1;
    in.limits = limitsOf(style());
    in.height = "2400";
    in.ceiling = "2400";
    // Two doors overlapping 50 close 2 x 600 - 50 = 1150 to 2 x 1200 - 50 = 2350, so 2300 passes
    // both that band and the overall 1180 to 6700.
    in.width = "2300";
    in.depth = "600";
    in.overlap = "50";
    in.numDoors = 2;
    // Every stored box here is at most 32767. Rows that push a larger value expect the "at most
    // 32767" refusal.
    in.storedBoxes = {"2400", "2400", "2400", "2440", "600"};
    return in;
}

// A table that fails the test when a limit is read.
Limits unreadable()
{
    // A Limits can be built from a callable taking a Limit and returning a float. This one reaches
    // raiseError(94) on every call, so a row that passes with it shows that no limit was looked
    // up.
    return [](Limit) -> float {
        raiseError(94);
    };
}

} // namespace

// Each private slot is one test. A slot ending in _data fills the rows that its partner reads back
// with QFETCH.
class WizardMeasuresTest : public QObject
{
    Q_OBJECT

    KeyTranslator translator;

private slots:
    // Installed once, so every function under test formats its messages through the member
    // translator for the whole run.
    void initTestCase() { TextTranslator::install(&translator); }
    // Uninstalled before the test object that owns the translator is destroyed.
    void cleanupTestCase() { TextTranslator::install(nullptr); }

    void numberTexts()
    {
        // numberText is called with float, double and int32_t. It prints whole values without a
        // decimal point, so 400.0f gives "400".
        QCOMPARE(numberText(2055.5f), QStringLiteral("2055.5"));
        QCOMPARE(numberText(0.1f), QStringLiteral("0.1")); // not the double it widens to
        QCOMPARE(numberText(400.0f), QStringLiteral("400"));
        // A large whole double keeps all its digits rather than switching to exponent form.
        QCOMPARE(numberText(100000000.0), QStringLiteral("100000000"));
        QCOMPARE(numberText(int32_t(32767)), QStringLiteral("32767"));
        // Negative zero prints without a minus sign.
        QCOMPARE(numberText(-0.0), QStringLiteral("0"));
    }

    void widthRanges()
    {
        // rangeLabel wraps the two texts as "(low-high)". With the default style these are 2 x 600
        // - 20 = 1180 and 6 x 1200 - 5 x 100 = 6700.
        const Limits limits = limitsOf(style());
        const WidthRange shown = shownWidthRange(limits);
        QCOMPARE(rangeLabel(numberText(shown.low), numberText(shown.high)), QStringLiteral("(1180-6700)"));
        // A narrow style: the label and the colouring start at 400, the overall test at 280.
        const Limits narrow = limitsOf(style(150, 1200, 20, 100));
        QCOMPARE(shownWidthRange(narrow).low, 400.0f);
        // colouringWidthRange yields whole numbers, while shownWidthRange and overallWidthRange
        // yield floats, as the compared literals show. 280 is 2 x 150 - 20.
        QCOMPARE(colouringWidthRange(narrow).low, 400);
        QCOMPARE(overallWidthRange(narrow).low, 280.0f);
        // The colouring takes whole values, halves to even: 2 x 600.25 - 20 = 1180.5 gives 1180.
        QCOMPARE(colouringWidthRange(limitsOf(style(600.25f))).low, 1180);
    }

    void colouring_data()
    {
        // width2 is the total width with side panels. It is tested against the width range shifted
        // up by the 40 allowance set below, so 1220 to 6740 with the default style.
        QTest::addColumn<float>("minDW");
        QTest::addColumn<QString>("width");
        QTest::addColumn<QString>("width2");
        QTest::addColumn<bool>("widthRed");
        QTest::addColumn<bool>("width2Red");
        QTest::newRow("1180 lowest") << 600.0f << "1180" << "1220" << false << false;
        QTest::newRow("6700 highest") << 600.0f << "6700" << "6740" << false << false;
        QTest::newRow("1179 below") << 600.0f << "1179" << "1219" << true << true;
        QTest::newRow("6701 above") << 600.0f << "6701" << "6741" << true << true;
        // The same 1180 passes for width but is red for width2, which must reach 1180 + 40 = 1220.
        QTest::newRow("allowance counts") << 600.0f << "1180" << "1180" << false << true;
        // Empty boxes are never red, but a typed width2 is still tested when width is empty.
        QTest::newRow("empty width and total not red") << 600.0f << "" << "" << false << false;
        QTest::newRow("empty width, total typed") << 600.0f << "" << "1219" << false << true;
        // With style min 150 the colouring uses the shown low of 400, not 280: 399 is red, and the
        // total passes from 440 = 400 + 40.
        QTest::newRow("narrow style shows 400") << 150.0f << "399" << "440" << true << false;
        QTest::newRow("narrow style, 400 passes") << 150.0f << "400" << "439" << false << true;
    }
    void colouring()
    {
        QFETCH(float, minDW);
        QFETCH(QString, width);
        QFETCH(QString, width2);
        QFETCH(bool, widthRed);
        QFETCH(bool, width2Red);
        ColouringInput in;
        in.limits = limitsOf(style(minDW));
        in.sidePanelAllowance = 40;
        in.height = "2400";
        in.width = width;
        in.width2 = width2;
        in.overlap = "50";
        // heightRed and overlapRed stay false here because 2400 and 50 lie inside 1800..2600 and
        // 20..100.
        const Colouring out = FixColoring(in);
        QCOMPARE(out.widthRed, widthRed);
        QCOMPARE(out.width2Red, width2Red);
        QVERIFY(!out.heightRed);
        QVERIFY(!out.overlapRed);
        QCOMPARE(out.warning, QString());
    }

    void colouringOfHeightAndOverlap_data()
    {
        QTest::addColumn<QString>("height");
        QTest::addColumn<QString>("overlap");
        QTest::addColumn<int>("styleId");
        QTest::addColumn<bool>("heightRed");
        QTest::addColumn<bool>("overlapRed");
        QTest::addColumn<QString>("warning");
        // Height bounds 1800 and 2600 are inclusive, and an empty height is red, unlike an empty
        // width.
        QTest::newRow("limits pass") << "1800" << "20" << 3253 << false << false << "";
        QTest::newRow("2600 passes, overlap 100") << "2600" << "100" << 3253 << false << false << "";
        QTest::newRow("height 1799") << "1799" << "50" << 3253 << true << false << "";
        QTest::newRow("height 2601") << "2601" << "50" << 3253 << true << false << "";
        QTest::newRow("empty height") << "" << "50" << 3253 << true << false << "";
        // 19.5 and 100.5 are red, so this check compares the overlap without rounding it. The
        // label gets WIZ_M_WARN_MIN or WIZ_M_WARN_MAX with the bound.
        QTest::newRow("overlap 19.5") << "2400" << "19.5" << 3253 << false << true << "overlap at least 20";
        QTest::newRow("overlap 100.5") << "2400" << "100.5" << 3253 << false << true << "at most 100";
        // With style 3252 the label is always the untranslated key VESTRA_30_MM, even at overlap
        // 50. Overlap 5 is still red.
        QTest::newRow("3252 replaces the overlap message") << "2400" << "5" << 3252 << false << true << "VESTRA_30_MM";
        QTest::newRow("3252 always") << "2400" << "50" << 3252 << false << false << "VESTRA_30_MM";
    }
    void colouringOfHeightAndOverlap()
    {
        QFETCH(QString, height);
        QFETCH(QString, overlap);
        QFETCH(int, styleId);
        QFETCH(bool, heightRed);
        QFETCH(bool, overlapRed);
        QFETCH(QString, warning);
        ColouringInput in;
        in.limits = limitsOf(style());
        in.style = styleId;
        in.height = height;
        in.width = "9000"; // red, yet the label holds the overlap's result alone
        in.width2 = "9000";
        in.overlap = overlap;
        const Colouring out = FixColoring(in);
        // Width 9000 is above 6700, yet only the overlap's result reaches the label.
        QVERIFY(out.widthRed);
        QCOMPARE(out.heightRed, heightRed);
        QCOMPARE(out.overlapRed, overlapRed);
        QCOMPARE(out.warning, warning);
    }

    // Folding doors: the width follows the number of doors (doors of 300 to 600 side by side), the
    // height the style's doors; there is no overlap and no style limit is read.
    void foldingColouring_data()
    {
        QTest::addColumn<int>("doors");
        QTest::addColumn<QString>("width");
        QTest::addColumn<QString>("height");
        QTest::addColumn<bool>("widthRed");
        QTest::addColumn<bool>("heightRed");
        // FoldingLimits{300, 600, 1800, 2600} gives doors 300 to 600 wide and 1800 to 2600 high.
        // Two doors side by side need 600 to 1200, so 599 and 1201 are red.
        QTest::newRow("two doors, 600") << 2 << "600" << "2600" << false << false;
        QTest::newRow("two doors, 599") << 2 << "599" << "2600" << true << false;
        QTest::newRow("two doors, 1200") << 2 << "1200" << "1800" << false << false;
        QTest::newRow("two doors, 1201") << 2 << "1201" << "1799" << true << true;
        QTest::newRow("one door, 300") << 1 << "300" << "2601" << false << true;
        QTest::newRow("one door, 601") << 1 << "601" << "2000" << true << false;
    }
    void foldingColouring()
    {
        QFETCH(int, doors);
        QFETCH(QString, width);
        QFETCH(QString, height);
        QFETCH(bool, widthRed);
        QFETCH(bool, heightRed);
        ColouringInput in;
        // Neither the unreadable table nor the overlap "abc" affects the result: no error is
        // raised, and the overlap is not red.
        in.limits = unreadable();
        in.folding = FoldingLimits{300, 600, 1800, 2600};
        in.numDoors = doors;
        in.height = height;
        in.width = width;
        in.width2 = width;
        in.overlap = "abc";
        const Colouring out = FixColoring(in);
        QCOMPARE(out.widthRed, widthRed);
        QCOMPARE(out.width2Red, widthRed);
        QCOMPARE(out.heightRed, heightRed);
        QVERIFY(!out.overlapRed);
        QCOMPARE(out.warning, QString());
    }

    // Fixed widths of 800 and 1000 overlapping 20 to 60: an opening that no count closes is red and
    // the label names the openings nearest it that the doors close; the overlap box, which the
    // user cannot change, is not red.
    void fixedColouring_data()
    {
        QTest::addColumn<QString>("width");
        QTest::addColumn<QString>("overlap"); // as the door-count list leaves it
        QTest::addColumn<bool>("widthRed");
        QTest::addColumn<QString>("warning");
        // Composed from WIZ_FIXED_CLOSE, with the bands below and above the opening joined by
        // WIZ_FIXED_OR. Three of 800 need (2400 - width) / 2, rounded halves to even, within
        // 20..60: 2279 needs 60.5, which rounds to 60, and 2361 needs 19.5, which rounds to 20.
        QTest::newRow("2400") << "2400" << "267" << true << "Solva closes 2279..2361 or 2879..2961";
        QTest::newRow("2361 closes") << "2361" << "20" << false << "";
        QTest::newRow("2362 does not") << "2362" << "19" << true << "Solva closes 2279..2361 or 2879..2961";
        // Two of 800 would close 1540..1580, but the overall low 2 x 800 - 20 = 1580 cuts that
        // band to the single opening, written with WIZ_FIXED_ONE.
        QTest::newRow("1581: one opening below") << "1581" << "19" << true << "Solva closes just 1580 or 1940..1980";
        // Six of 1000 need (6000 - width) / 5 up to 60.5, so from 5698. The overall high 6 x 1000
        // - 5 x 60 = 5700 ends that band, and no band lies above it.
        QTest::newRow("6000: nothing above") << "6000" << "0" << true << "Solva closes 5698..5700";
        QTest::newRow("3930 closes") << "3930" << "23" << false << "";
        // An empty width gives neither red nor a label.
        QTest::newRow("empty width") << "" << "40" << false << "";
    }
    void fixedColouring()
    {
        QFETCH(QString, width);
        QFETCH(QString, overlap);
        QFETCH(bool, widthRed);
        QFETCH(QString, warning);
        ColouringInput in;
        in.limits = limitsOf(style(800, 1000, 20, 60));
        // FixedDoors holds the door widths and the name that fills %S%.
        in.fixedDoors = FixedDoors{{800, 1000}, "Solva"};
        in.style = 3254;
        in.height = "2400";
        in.width = width;
        in.overlap = overlap;
        const Colouring out = FixColoring(in);
        QCOMPARE(out.widthRed, widthRed);
        QVERIFY(!out.overlapRed);
        QCOMPARE(out.warning, warning);
    }

    void doorlessColouringReadsNoLimit()
    {
        ColouringInput in;
        // With doorLayout false no box is red, even width 99999. The overlap box is not coloured
        // at all, and clearsWarning2 is set.
        in.doorLayout = false;
        in.limits = unreadable();
        in.width = "99999";
        const Colouring out = FixColoring(in);
        QVERIFY(!out.heightRed && !out.widthRed && !out.width2Red);
        QVERIFY(!out.overlapColoured);
        QVERIFY(out.clearsWarning2);
        QCOMPARE(out.warning, QString());
    }

    void downBuild()
    {
        // The warning carries the second argument minus the first, here 2600 - 2400 = 200. A
        // second value that is equal or lower gives an empty string, and an empty box on either
        // side gives nullopt.
        QCOMPARE(DownBuildWarning("2400", "2600"), std::optional<QString>("build down 200 mm"));
        QCOMPARE(DownBuildWarning("2400", "2400"), std::optional<QString>(QString()));
        QCOMPARE(DownBuildWarning("2400", "2300"), std::optional<QString>(QString()));
        QCOMPARE(DownBuildWarning("", "2600"), std::nullopt);
        QCOMPARE(DownBuildWarning("2400", ""), std::nullopt);
    }

    void setbacks_data()
    {
        QTest::addColumn<QStringList>("setbacks");
        QTest::addColumn<QStringList>("widths");
        QTest::addColumn<bool>("view2");
        QTest::addColumn<bool>("view3");
        QTest::addColumn<QString>("warning"); // "-" passes
        // A setback above its view's width in a view that is on yields WIZ_M_WARN_MAX with the
        // width as typed. An empty width counts as below 5 and leaves the text after "at most"
        // empty.
        QTest::newRow("5 with an empty width") << QStringList{"5", "5", "5"} << QStringList{"", "", ""} << false << false
                                               << "at most ";
        QTest::newRow("equal to the width") << QStringList{"900", "5", "5"} << QStringList{"900", "", ""} << false
                                            << false << "-";
        QTest::newRow("above the width") << QStringList{"901", "5", "5"} << QStringList{"900", "", ""} << false << false
                                         << "at most 900";
        // A setback above the width of a view that is off is ignored.
        QTest::newRow("view 2 off") << QStringList{"5", "800", "5"} << QStringList{"900", "700", ""} << false << false
                                    << "-";
        // The width text is quoted as typed, so "0700" keeps its leading zero.
        QTest::newRow("view 2 on") << QStringList{"5", "800", "5"} << QStringList{"900", "0700", ""} << true << false
                                   << "at most 0700";
        QTest::newRow("view 3 on") << QStringList{"5", "5", "800"} << QStringList{"900", "700", "600"} << true << true
                                   << "at most 600";
    }
    void setbacks()
    {
        QFETCH(QStringList, setbacks);
        QFETCH(QStringList, widths);
        QFETCH(bool, view2);
        QFETCH(bool, view3);
        QFETCH(QString, warning);
        const QString s[3] = {setbacks[0], setbacks[1], setbacks[2]};
        const QString w[3] = {widths[0], widths[1], widths[2]};
        // View 1 is always on. The data rows switch only views 2 and 3.
        const bool on[3] = {true, view2, view3};
        const std::optional<QString> out = SetbackWarning(s, w, on);
        // nullopt means every active setback passed.
        QCOMPARE(out.has_value(), warning != "-");
        if (out)
            QCOMPARE(*out, warning);
    }

    void doorCounts_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("fixed");
        QTest::addColumn<QString>("width");
        QTest::addColumn<QString>("overlap");
        QTest::addColumn<std::vector<int16_t>>("counts");
        QTest::addColumn<int>("selected"); // the count selected, 0 for none
        QTest::addColumn<QString>("overlapText"); // "-" for none
        using V = std::vector<int16_t>;
        // With overlap 50, n free doors close n x 600 - (n - 1) x 50 to n x 1200 - (n - 1) x 50.
        // That gives two 1150..2350, three 1700..3500, four 2250..4650, five 2800..5800 and six
        // 3350..6950. 2400 lies in the bands for three and four.
        QTest::newRow("2400 offers 3, 4") << 12 << false << "2400" << "50" << V{3, 4} << 4 << "-";
        QTest::newRow("2300 offers 2 to 4") << 12 << false << "2300" << "50" << V{2, 3, 4} << 2 << "-";
        QTest::newRow("1000 offers nothing") << 12 << false << "1000" << "50" << V{} << 0 << "-";
        // Before a width is typed, all counts from 2 to 6 are offered and the overlap "abc" is not
        // read.
        QTest::newRow("empty width 2 to 6") << 12 << false << "" << "abc" << V{2, 3, 4, 5, 6} << 2 << "-";
        QTest::newRow("3450 offers 3 to 6") << 12 << false << "3450" << "50" << V{3, 4, 5, 6} << 4 << "-";
        // Six doors close at most 6950, and no higher count is tried, so 9000 gets an empty list.
        QTest::newRow("wide opening capped at 6") << 12 << false << "9000" << "50" << V{} << 0 << "-";
        QTest::newRow("5000 offers 5, 6") << 12 << false << "5000" << "50" << V{5, 6} << 6 << "-";
        // Fixed widths 700 and 900 over 2000: 2 x 900 = 1800 is not wider, so three of 700 are
        // offered, with (2100 - 2000) / 2 = 50 as the overlap text.
        QTest::newRow("fixed 700 and 900 over 2000") << 12 << true << "2000" << "" << V{3} << 3 << "50";
        // Over 9000 no count of these doors is wider. The list still offers two, with overlap 0.
        QTest::newRow("fixed, nothing wider") << 12 << true << "9000" << "" << V{2} << 2 << "0";
        // Before a width is typed nothing is fitted: the counts of an empty width, the style's overlap.
        QTest::newRow("fixed, no width yet") << 12 << true << "" << "960" << V{2, 3, 4, 5, 6} << 2 << "40";
        // Folding doors offer 1 and 2 and preselect 2, while door-less layouts offer nothing. Both
        // run without a readable table.
        QTest::newRow("folding") << 14 << false << "2000" << "x" << V{1, 2} << 2 << "-";
        QTest::newRow("no doors") << 15 << false << "2000" << "x" << V{} << 0 << "-";
    }
    void doorCounts()
    {
        QFETCH(int, kind);
        QFETCH(bool, fixed);
        QFETCH(QString, width);
        QFETCH(QString, overlap);
        QFETCH(std::vector<int16_t>, counts);
        QFETCH(int, selected);
        QFETCH(QString, overlapText);
        DoorQtyInput in;
        in.kind = kind;
        in.isFixed = fixed;
        in.fixedWidths = {700, 900};
        in.width = width;
        in.overlap = overlap;
        StyleLimits limits = style();
        // A default of 40, unlike any input overlap, shows where the list takes the style's
        // overlap.
        limits.defaultOverlap = 40;
        in.limits = kind == 12 ? limitsOf(limits) : unreadable();
        const DoorQtyList out = FillDoorQty(in);
        QCOMPARE(out.counts, counts);
        // selected is an index into counts, or -1 when nothing is selected. The row compares the
        // count at that index, with 0 standing for none.
        QCOMPARE(out.selected < 0 ? 0 : int(out.counts[size_t(out.selected)]), selected);
        QCOMPARE(out.overlapText.value_or("-"), overlapText);
    }

    // Folding doors: two preselected, one kept where it was selected before the list was refilled.
    void foldingDoorsKeepTheCountChosen()
    {
        DoorQtyInput in;
        in.kind = 14;
        in.limits = unreadable();
        // selectedCount holds a door count. Counts 1 and 2 are offered and stay selected, while 0
        // and 4 are not offered and fall back to the preselected 2.
        for (const auto &[before, selected] : {std::pair{0, 2}, std::pair{1, 1}, std::pair{2, 2}, std::pair{4, 2}}) {
            in.selectedCount = before;
            const DoorQtyList out = FillDoorQty(in);
            QCOMPARE(out.counts, (std::vector<int16_t>{1, 2}));
            QCOMPARE(int(out.counts[size_t(out.selected)]), selected);
        }
    }

    // The count the user chose stays selected while the rebuilt list offers it, also where the
    // list would preselect another; a count dropped leaves the preselection and a notice naming
    // the count, the openings it closes (or the fixed doors that overlap least) and the counts
    // offered now. Doors of 600 to 1200 overlapping 50: n doors close n x 600 - (n - 1) x 50 to
    // n x 1200 - (n - 1) x 50.
    void chosenDoorCounts_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("fixed");
        QTest::addColumn<float>("minDW");
        QTest::addColumn<QString>("width");
        QTest::addColumn<int>("chosen");
        QTest::addColumn<std::vector<int16_t>>("counts");
        QTest::addColumn<int>("selected"); // the count selected, 0 for none
        QTest::addColumn<QString>("notice"); // "-" for none
        using V = std::vector<int16_t>;
        // The chosen 3 stays selected although the list alone would preselect 4 at 2400.
        QTest::newRow("3 of 3, 4 kept, not the 4 preselected") << 12 << false << 600.0f << "2400" << 3 << V{3, 4} << 3 << "-";
        // 2250 = 4 x 600 - 3 x 50 is the lowest opening that four doors close. At 2249 the chosen
        // 4 drops and the list's own preselection, 2, returns.
        QTest::newRow("4 kept at 2250, the least four close")
            << 12 << false << 600.0f << "2250" << 4 << V{2, 3, 4} << 4 << "-";
        QTest::newRow("4 dropped at 2249")
            << 12 << false << 600.0f << "2249" << 4 << V{2, 3} << 2
            << "4 out: overlap 50 closes 2250..4650, not 2249 now 2–3";
        QTest::newRow("5 dropped at 2300, too narrow")
            << 12 << false << 600.0f << "2300" << 5 << V{2, 3, 4} << 2
            << "5 out: overlap 50 closes 2800..5800, not 2300 now 2–4";
        QTest::newRow("2 dropped at 2400, too wide")
            << 12 << false << 600.0f << "2400" << 2 << V{3, 4} << 4
            << "2 out: overlap 50 closes 1150..2350, not 2400 now 3–4";
        // With style min 1000, two doors close 1950..2350 and three 2900..3500. At 3000 only 3 is
        // offered, and it is not preselected.
        QTest::newRow("dropped, one count offered, none preselected")
            << 12 << false << 1000.0f << "3000" << 2 << V{3} << 0
            << "2 out: overlap 50 closes 1950..2350, not 3000 now 3";
        QTest::newRow("dropped, nothing offered")
            << 12 << false << 600.0f << "1000" << 2 << V{} << 0
            << "2 out: overlap 50 closes 1150..2350, not 1000 WIZ_DOOR_NO_OFFERED_NONE";
        QTest::newRow("no width: 6 kept") << 12 << false << 600.0f << "" << 6 << V{2, 3, 4, 5, 6} << 6 << "-";
        QTest::newRow("fixed: 3 kept where three overlap least") << 12 << true << 600.0f << "2000" << 3 << V{3} << 3 << "-";
        // The fixed notice uses WIZ_DOOR_NO_DROPPED_FIXED with the style name and 700, the width
        // of the three doors that overlap least over 2000.
        QTest::newRow("fixed: 2 dropped where three overlap least")
            << 12 << true << 600.0f << "2000" << 2 << V{3} << 3 << "2 out: Lomira of 700 over 2000 now 3";
        // The sliding count 3 is not a folding count: the list preselects 2 and makes no notice.
        QTest::newRow("folding: a sliding count is not theirs") << 14 << false << 600.0f << "2000" << 3 << V{1, 2} << 2 << "-";
        QTest::newRow("no doors: nothing to keep") << 15 << false << 600.0f << "2000" << 3 << V{} << 0 << "-";
    }
    void chosenDoorCounts()
    {
        QFETCH(int, kind);
        QFETCH(bool, fixed);
        QFETCH(float, minDW);
        QFETCH(QString, width);
        QFETCH(int, chosen);
        QFETCH(std::vector<int16_t>, counts);
        QFETCH(int, selected);
        QFETCH(QString, notice);
        DoorQtyInput in;
        in.kind = kind;
        in.isFixed = fixed;
        in.fixedWidths = {700, 900};
        in.styleName = "Lomira";
        in.width = width;
        in.overlap = "50";
        // Only the sliding kind gets a readable table.
        in.limits = kind == 12 ? limitsOf(style(minDW)) : unreadable();
        in.selectedCount = chosen;
        in.chosenCount = chosen;
        const DoorQtyList out = FillDoorQty(in);
        QCOMPARE(out.counts, counts);
        QCOMPARE(out.selected < 0 ? 0 : int(out.counts[size_t(out.selected)]), selected);
        QCOMPARE(out.notice.value_or("-"), notice);
    }

    // Where no count overlaps within the style's range (20 to 100), the fewest overlap wins, also
    // one that rounds to 0, and among equal overlaps the first found stays.
    void fixedWidthsPickTheLeastOverlap()
    {
        DoorQtyInput in;
        in.kind = 12;
        in.isFixed = true;
        in.limits = limitsOf(style());
        in.width = "1800";
        in.fixedWidths = {900, 700};
        // 2 x 900 = 1800 is not wider; 3 x 700 overlaps (2100 - 1800) / 2 = 150; 3 x 900 450; 4 x 700 333.
        DoorQtyList out = FillDoorQty(in);
        // The only count offered is the one picked, and overlapText gives its overlap as text.
        QCOMPARE(out.counts, (std::vector<int16_t>{3}));
        QCOMPARE(out.overlapText, std::optional<QString>("150"));
        // Over 1802: 2 x 1000 overlaps 198; 3 x 601 overlaps 0.5, which rounds to even 0 and
        // wins: no later candidate (3 x 1000 599, 4 x 601 201) takes its place.
        in.width = "1802";
        in.fixedWidths = {601, 1000};
        out = FillDoorQty(in);
        QCOMPARE(out.counts, (std::vector<int16_t>{3}));
        QCOMPARE(out.overlapText, std::optional<QString>("0"));
    }

    // Doors of 800 and 1000 overlapping 20 to 60: the count whose overlap is least within the
    // range, not the least overlap of all, which lies below it.
    void fixedWidthsPickTheLeastOverlapInTheRange_data()
    {
        QTest::addColumn<QString>("width");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("overlap");
        // At 3930, five of 800 need 70 / 4 = 17.5, which rounds to even 18, below 20. Four of 1000
        // at 70 / 3 = 23.3, shown as 23, win.
        QTest::newRow("3930: four of 1000, not five of 800 at 18") << "3930" << 4 << "23";
        QTest::newRow("4780: five of 1000, not six of 800 at 4") << "4780" << 5 << "55";
        // Five of 1000 need 202 / 4 = 50.5, which rounds to even 50.
        QTest::newRow("4798: five of 1000, not six of 800 at 0") << "4798" << 5 << "50";
        QTest::newRow("2320: three of 800, the least of all") << "2320" << 3 << "40";
        // Three of 1000 make exactly 3000, which is not wider. Outside the range the least overlap
        // is four of 800 at 200 / 3 = 66.7, shown as 67.
        QTest::newRow("3000: none in the range, four of 800 at 67") << "3000" << 4 << "67";
    }
    void fixedWidthsPickTheLeastOverlapInTheRange()
    {
        QFETCH(QString, width);
        QFETCH(int, count);
        QFETCH(QString, overlap);
        DoorQtyInput in;
        in.kind = 12;
        in.isFixed = true;
        in.limits = limitsOf(style(800, 1000, 20, 60));
        in.fixedWidths = {800, 1000};
        in.width = width;
        const DoorQtyList out = FillDoorQty(in);
        QCOMPARE(out.counts, (std::vector<int16_t>{int16_t(count)}));
        // The single count offered is selected at index 0.
        QCOMPARE(out.selected, 0);
        QCOMPARE(out.overlapText, std::optional<QString>(overlap));
    }

    // Only odd counts fit: the even preselection is not among them, nothing is selected.
    void preselectionMissing()
    {
        DoorQtyInput in;
        in.kind = 12;
        in.width = "3000";
        in.overlap = "50";
        // With style min 1000, two doors close 1950..2350 and four 3850..4650, so only three fit
        // 3000.
        in.limits = limitsOf(style(1000));
        const DoorQtyList out = FillDoorQty(in);
        QCOMPARE(out.counts, (std::vector<int16_t>{3}));
        // -1 marks no selection rather than an index into counts.
        QCOMPARE(out.selected, -1);
    }

    void doorCountFailures_data()
    {
        QTest::addColumn<QString>("overlap");
        QTest::addColumn<float>("minDW");
        QTest::addColumn<int>("error");
        // FillDoorQty raises a SornError instead of returning. The rows expect number 11 when the
        // overlap equals 1200 or, with style min 150, 200, and 13 when the overlap is empty or not
        // wholly numeric.
        QTest::newRow("overlap equal to MaxDW") << "1200" << 600.0f << 11;
        QTest::newRow("overlap equal to the raised MinDW") << "200" << 150.0f << 11;
        QTest::newRow("non-numeric overlap") << "5x" << 600.0f << 13;
        QTest::newRow("empty overlap") << "" << 600.0f << 13;
    }
    void doorCountFailures()
    {
        QFETCH(QString, overlap);
        QFETCH(float, minDW);
        QFETCH(int, error);
        DoorQtyInput in;
        in.kind = 12;
        in.width = "2400";
        in.overlap = overlap;
        in.limits = limitsOf(style(minDW));
        try {
            FillDoorQty(in);
            // Reaching this line means FillDoorQty returned normally.
            QFAIL("no error");
        } catch (const SornError &e) {
            QCOMPARE(e.number(), error);
        }
    }

    void doorWidth_data()
    {
        QTest::addColumn<bool>("entries");
        QTest::addColumn<QString>("count");
        QTest::addColumn<QString>("overlap");
        QTest::addColumn<QString>("width");
        QTest::addColumn<double>("doorWidth");
        // GetDoorWidth spreads the width plus the overlaps over the doors: (3000 + 50) / 2 = 1525,
        // and (3000 + 2 x 50) / 3 = 1033.33 for three.
        QTest::newRow("3000, 50, two doors") << true << "2" << "50" << "3000" << 1525.0;
        QTest::newRow("three doors") << true << "3" << "50" << "3000" << 1033.3333333333333;
        // A count of 0 or empty, a non-numeric overlap or width, or entries false gives 0 rather
        // than an error or a division by zero.
        QTest::newRow("count 0") << true << "0" << "50" << "3000" << 0.0;
        QTest::newRow("count typed away") << true << "" << "50" << "3000" << 0.0;
        QTest::newRow("overlap not a number") << true << "2" << "5x" << "3000" << 0.0;
        QTest::newRow("width not a number") << true << "2" << "50" << "" << 0.0;
        QTest::newRow("empty list") << false << "2" << "50" << "3000" << 0.0;
    }
    void doorWidth()
    {
        QFETCH(bool, entries);
        QFETCH(QString, count);
        QFETCH(QString, overlap);
        QFETCH(QString, width);
        QFETCH(double, doorWidth);
        QCOMPARE(GetDoorWidth(entries, count, overlap, width), doorWidth);
    }

    void interiorModelsByDepth()
    {
        const QString depths[3] = {"600", "450", ""};
        const double bound = DepthBound(depths);
        // The bound is one more than the smallest depth typed, 450 + 1 = 451, with empty boxes
        // skipped.
        QCOMPARE(bound, 451.0);
        // Model 2 at depth 450, below 451, is offered, while model 3 at 451 is not.
        QVERIFY(ModelOffered(2, 450, bound));
        QVERIFY(!ModelOffered(3, 451, bound));
        QVERIFY(ModelOffered(1, 600, bound)); // model 1 always
        const QString large[3] = {"9999", "", ""};
        QCOMPARE(DepthBound(large), 10000.0);
        const QString none[3] = {"", "", ""};
        // With no depth typed the bound is 10000, the same as for a single 9999.
        QCOMPARE(DepthBound(none), 10000.0);
        const QString odd[3] = {"12x", "", ""};
        // A depth with letters raises SornError instead of being skipped like an empty box.
        QVERIFY_THROWS_EXCEPTION(SornError, DepthBound(odd));
    }

    // The tests on leaving the step in their order: the first failure wins, with its composed text
    // and icon; "" passes.
    void stepTests_data()
    {
        QTest::addColumn<StepInput>("in");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("text");
        // style is the icon the failure carries. WIZ_DOOR_*, WIZ_OVERLAP_* and interior-model
        // messages use 0, and the other refusals use 48.
        QTest::addColumn<int>("style");

        StepInput in = sliding();
        QTest::newRow("passes") << in << "" << "" << 0;
        in.height = "2600";
        QTest::newRow("largest height passes") << in << "" << "" << 0;
        in.height = "2601";
        // Untranslated keys have the bound appended directly: WIZ_DOOR_MAX and 2600 give
        // "WIZ_DOOR_MAX2600".
        QTest::newRow("one above the largest") << in << "WIZ_DOOR_MAX" << "WIZ_DOOR_MAX2600" << 0;
        in.height = "1799";
        in.width = "0";
        // Height is tested before width, so width 0 never shows here.
        QTest::newRow("height before the width") << in << "WIZ_DOOR_MIN" << "WIZ_DOOR_MIN1800" << 0;
        in = sliding();
        in.height = "";
        // An empty or non-numeric height fails as WIZ_M_FAIL_HEIGHT rather than against the
        // bounds, and stepTests expects it to be logged.
        QTest::newRow("empty height") << in << "WIZ_M_FAIL_HEIGHT" << "WIZ_M_FAIL_HEIGHT" << 48;
        in.height = "24x0";
        QTest::newRow("non-numeric height") << in << "WIZ_M_FAIL_HEIGHT" << "WIZ_M_FAIL_HEIGHT" << 48;
        in = sliding();
        // A bound of 0 switches off its height test, so 9000 passes.
        in.limits = limitsOf([] { StyleLimits s = style(); s.maxDoorHeight = 0; s.minDoorHeight = 0; return s; }());
        in.height = "9000";
        QTest::newRow("a bound of 0 is not tested") << in << "" << "" << 0;

        in = sliding();
        in.depth = "0";
        in.width = "0";
        // Depth 0 fails before width 0 is reached.
        QTest::newRow("depth first") << in << "WIZ_M_FAIL_DEPTH" << "WIZ_M_FAIL_DEPTH" << 48;
        in.depth = "600";
        QTest::newRow("width 0") << in << "WIZ_M_FAIL_WIDTH" << "WIZ_M_FAIL_WIDTH" << 48;
        in.width = "1179";
        // Outside the overall 1180..6700 the refusal is WIZ_M_FAIL_WIDTH2, without figures.
        QTest::newRow("below the overall range") << in << "WIZ_M_FAIL_WIDTH2" << "WIZ_M_FAIL_WIDTH2" << 48;
        in.width = "6701";
        QTest::newRow("above the overall range") << in << "WIZ_M_FAIL_WIDTH2" << "WIZ_M_FAIL_WIDTH2" << 48;
        in.productConcept = 5;
        // Product concept 5 skips the overall range and tests the two-door band 1150..2350
        // instead, so 6701 is refused against 2350.
        QTest::newRow("concept 5: range for the count") << in << "WIZ_M_FAIL_MAX" << "max 6701 above 2350" << 48;
        in.width = "0";
        QTest::newRow("concept 5: width 0") << in << "WIZ_M_FAIL_WIDTH" << "WIZ_M_FAIL_WIDTH" << 48;
        in.width = "2400";
        in.depth = "";
        // Width 2400 is also above 2350, so in concept 5 the depth test comes before the count
        // band.
        QTest::newRow("concept 5: depth 0") << in << "WIZ_M_FAIL_DEPTH" << "WIZ_M_FAIL_DEPTH" << 48;

        in = sliding();
        in.numDoors = 1;
        // Sliding doors need at least two, so one door and no count both fail.
        QTest::newRow("one sliding door") << in << "WIZ_INVALID_DOOR_QTY" << "WIZ_INVALID_DOOR_QTY" << 48;
        in.numDoors = 0;
        QTest::newRow("no door count") << in << "WIZ_INVALID_DOOR_QTY" << "WIZ_INVALID_DOOR_QTY" << 48;

        // Narrow style: the overall test keeps 280, the test for two doors raises 200 to 400.
        in = sliding();
        in.limits = limitsOf(style(150));
        in.width = "300";
        in.overlap = "100";
        // %MC% takes the width and %MW% the raised two-door bound of 400. The overall low stays 2
        // x 150 - 20 = 280.
        QTest::newRow("narrow style") << in << "WIZ_M_FAIL_MIN" << "min 300 below 400" << 48;
        in.width = "279";
        QTest::newRow("narrow style, overall") << in << "WIZ_M_FAIL_WIDTH2" << "WIZ_M_FAIL_WIDTH2" << 48;

        // Three doors, MinDW 500, MinOv 50, overlap 50: overall from 950, for three doors 1400.
        in = sliding();
        in.limits = limitsOf(style(500, 1200, 50, 100));
        in.numDoors = 3;
        in.width = "1399";
        QTest::newRow("three doors 1399") << in << "WIZ_M_FAIL_MIN" << "min 1399 below 1400" << 48;
        in.width = "1400";
        QTest::newRow("three doors 1400") << in << "" << "" << 0;
        in.width = "949";
        QTest::newRow("three doors 949") << in << "WIZ_M_FAIL_WIDTH2" << "WIZ_M_FAIL_WIDTH2" << 48;
        in.width = "3500";
        QTest::newRow("three doors 3500") << in << "" << "" << 0;
        in.width = "3501";
        // Three doors of at most 1200 overlapping 50 close up to 3 x 1200 - 2 x 50 = 3500.
        QTest::newRow("three doors 3501") << in << "WIZ_M_FAIL_MAX" << "max 3501 above 3500" << 48;
        in.width = "1400.5"; // the whole value, halves to even: 1400
        QTest::newRow("three doors 1400.5") << in << "" << "" << 0;

        in = sliding();
        in.width = "2250";
        in.overlap = "19";
        // Overlap refusals use untranslated keys with the bound and icon 0. 2250 lies in the
        // two-door band for both 19 (1181..2381) and 101 (1099..2299).
        QTest::newRow("overlap below") << in << "WIZ_OVERLAP_MIN" << "WIZ_OVERLAP_MIN20" << 0;
        in.overlap = "101";
        QTest::newRow("overlap above") << in << "WIZ_OVERLAP_MAX" << "WIZ_OVERLAP_MAX100" << 0;
        // Fixed widths: no range for the count, but the overlap the doors need must be one of the style.
        in.isFixed = true;
        in.width = "1200"; // too narrow for two free doors
        QTest::newRow("fixed widths, overlap above") << in << "WIZ_OVERLAP_MAX" << "WIZ_OVERLAP_MAX100" << 0;
        in.overlap = "19";
        QTest::newRow("fixed widths, overlap below") << in << "WIZ_OVERLAP_MIN" << "WIZ_OVERLAP_MIN20" << 0;
        in.overlap = "100";
        // Overlap 100 is within the style's range and no count band is tested, so 1200 passes.
        QTest::newRow("fixed widths skip the count range") << in << "" << "" << 0;

        // Fixed widths of 800 and 1000 overlapping 20 to 60 (openings 1580 to 5700): a count that
        // closes the opening goes on; where none does, the openings nearest that they close.
        in = sliding();
        in.isFixed = true;
        in.limits = limitsOf(style(800, 1000, 20, 60));
        in.fixedDoors = FixedDoors{{800, 1000}, "Solva"};
        // Each row gives the width, the overlap and door count as the door-count list sets them,
        // and the refusal, which is empty where the row passes. Touching bands merge: below 3942,
        // five of 800 (3758..3922) and four of 1000 (3819..3941) show as 3758..3941.
        const std::tuple<const char *, const char *, int, const char *> fixedRows[] = {
            {"2400", "267", 4, "Solva not 2400: 2279..2361 or 2879..2961"},
            {"3000", "67", 4, "Solva not 3000: 2879..2961 or 3019..3141"},
            {"3930", "23", 4, ""},
            {"4780", "55", 5, ""},
            {"4798", "50", 5, ""},
            {"1580", "20", 2, ""},
            {"1581", "19", 2, "Solva not 1581: just 1580 or 1940..1980"},
            {"2278", "61", 3, "Solva not 2278: 1940..1980 or 2279..2361"},
            {"2279", "60", 3, ""},
            {"2961", "20", 3, ""},
            {"2962", "19", 3, "Solva not 2962: 2879..2961 or 3019..3141"},
            {"3941", "20", 4, ""},
            {"3942", "14", 5, "Solva not 3942: 3758..3941 or 4498..4702"},
            {"4757", "9", 6, "Solva not 4757: 4498..4702 or 4758..4922"},
            {"4758", "60", 5, ""},
        };
        for (const auto &[width, overlap, doors, text] : fixedRows) {
            in.width = width;
            in.overlap = overlap;
            in.numDoors = doors;
            const QString refusal = QString::fromLatin1(text);
            // The key and icon depend only on whether the row has refusal text.
            QTest::addRow("fixed widths, %s", width)
                << in << (refusal.isEmpty() ? "" : "WIZ_M_FAIL_FIXED") << refusal << (refusal.isEmpty() ? 0 : 48);
        }
        // Below the overall range the range's own refusal comes first; product concept 5 tests no
        // overall range, and the openings named are then not held to it either.
        in.width = "1560";
        in.overlap = "40";
        in.numDoors = 2;
        // 1560 is below the overall low 2 x 800 - 20 = 1580, and that refusal comes before the
        // fixed-width test.
        QTest::newRow("fixed widths, 1560 below the range") << in << "WIZ_M_FAIL_WIDTH2" << "WIZ_M_FAIL_WIDTH2" << 48;
        in.productConcept = 5;
        // With overlap 40, two of 800 close 1560 exactly, and concept 5 tests no overall range.
        QTest::newRow("fixed widths, concept 5, 1560") << in << "" << "" << 0;
        in.width = "1500";
        in.overlap = "100";
        // Nothing closes below 1500, so only the nearest band above, two of 800 at 1540..1580, is
        // named, no longer cut to 1580.
        QTest::newRow("fixed widths, concept 5, 1500") << in << "WIZ_M_FAIL_FIXED" << "Solva not 1500: 1540..1580" << 48;
        // Doors of 5000 close nothing between 1580 and 5700.
        in.productConcept = 1;
        in.fixedDoors = FixedDoors{{5000}, "Solva"};
        in.width = "3000";
        in.overlap = "7000";
        QTest::newRow("fixed widths closing nothing in the range")
            << in << "WIZ_M_FAIL_FIXED" << "Solva none from 1580 to 5700" << 48;

        // The total width with side panels: the range its colouring shows, 1180 to 6700 plus 40.
        in = sliding();
        in.sidePanelAllowance = 40;
        in.totalWidth = "1219";
        // The total width is held to 1180 + 40 to 6700 + 40, and the text names that range.
        QTest::newRow("total width below") << in << "WIZ_M_FAIL_T_WIDTH" << "total 1220 to 6740" << 48;
        in.totalWidth = "1220";
        QTest::newRow("total width lowest") << in << "" << "" << 0;
        in.totalWidth = "6740";
        QTest::newRow("total width highest") << in << "" << "" << 0;
        in.totalWidth = "6741";
        QTest::newRow("total width above") << in << "WIZ_M_FAIL_T_WIDTH" << "total 1220 to 6740" << 48;
        in.productConcept = 5;
        // Concept 5 skips the total-width range as it skips the overall one.
        QTest::newRow("concept 5: any total width") << in << "" << "" << 0;
        in = sliding();
        in.totalWidth = "1"; // no side panels: the box is the width's copy, not the user's
        QTest::newRow("total width without side panels") << in << "" << "" << 0;

        in = sliding();
        in.width = "2300x";
        // A trailing letter is not ignored: the width fails as unreadable and is logged.
        QTest::newRow("width read strictly") << in << "WIZ_M_FAIL_WIDTH" << "WIZ_M_FAIL_WIDTH" << 48;
        in = sliding();
        in.storedBoxes.push_back("32768");
        // A stored box above 32767 fails with WIZ_M_WARN_MAX even though every measure passes.
        QTest::newRow("too large for the project") << in << "WIZ_M_WARN_MAX" << "at most 32767" << 48;
        in.storedBoxes.back() = "32767";
        QTest::newRow("32767 fits") << in << "" << "" << 0;

        // Folding doors: their own limits, one door passes, no overlap test.
        in = sliding();
        in.kind = 14;
        // Folding rows pass with layout -1, depth "" and overlap "abc", so neither depth nor
        // overlap is tested for them.
        in.layoutType = -1;
        in.limits = unreadable();
        in.folding = FoldingLimits{400, 1600, 1800, 2500};
        in.width = "1200";
        in.numDoors = 1;
        in.overlap = "abc";
        in.depth = "";
        QTest::newRow("folding, one door") << in << "" << "" << 0;
        in.numDoors = 0;
        QTest::newRow("folding, no door") << in << "WIZ_INVALID_DOOR_QTY" << "WIZ_INVALID_DOOR_QTY" << 48;
        in.numDoors = 1;
        in.width = "1601";
        // One folding door must be 400 to 1600 wide, the first two FoldingLimits values.
        QTest::newRow("folding, too wide") << in << "WIZ_M_FAIL_MAX" << "max 1601 above 1600" << 48;
        in.width = "399";
        QTest::newRow("folding, too narrow") << in << "WIZ_M_FAIL_MIN" << "min 399 below 400" << 48;
        // Two doors: each door is half the opening, so the range doubles.
        in.numDoors = 2;
        in.width = "799";
        // Two doors double the band to 800..3200.
        QTest::newRow("folding, two doors, 799") << in << "WIZ_M_FAIL_MIN" << "min 799 below 800" << 48;
        in.width = "800";
        QTest::newRow("folding, two doors, 800") << in << "" << "" << 0;
        in.width = "3200";
        QTest::newRow("folding, two doors, 3200") << in << "" << "" << 0;
        in.width = "3201";
        QTest::newRow("folding, two doors, 3201") << in << "WIZ_M_FAIL_MAX" << "max 3201 above 3200" << 48;
        in.numDoors = 1;
        in.width = "1200";
        in.height = "2501";
        // Folding heights use the last two values, 1800 to 2500, and refuse with the WIZ_DOOR_MAX
        // key and icon 0.
        QTest::newRow("folding, too high") << in << "WIZ_DOOR_MAX" << "WIZ_DOOR_MAX2500" << 0;

        // Door-less layouts: no limits, only the zero tests.
        StepInput none;
        none.kind = 15;
        none.doorlessOptionChosen = true;
        // Layout 5 keeps its failures out of the error log, as stepTests checks.
        none.layoutType = 5;
        none.limits = unreadable();
        none.height = "3000";
        none.ceiling = "3000";
        // Door-less widths are held only to 0..100000000, so 99999999 passes.
        none.width = "99999999";
        none.depth = "600";
        QTest::newRow("door-less passes") << none << "" << "" << 0;
        none.height = "";
        QTest::newRow("door-less height 0") << none << "WIZ_M_FAIL_HEIGHT" << "WIZ_M_FAIL_HEIGHT" << 48;
        none.height = "3000";
        none.ceiling = "x";
        // A non-numeric ceiling is treated like 0 and fails WIZ_M_FAIL_CEILING.
        QTest::newRow("door-less ceiling 0") << none << "WIZ_M_FAIL_CEILING" << "WIZ_M_FAIL_CEILING" << 48;
        none.ceiling = "3000";
        none.width = "100000001";
        QTest::newRow("door-less range 0 to 100000000") << none << "WIZ_M_FAIL_WIDTH2" << "WIZ_M_FAIL_WIDTH2" << 48;
        none.width = "3000";
        none.storedBoxes = {"3000", "40000"};
        // 40000 in a stored box is above 32767.
        QTest::newRow("door-less too large") << none << "WIZ_M_WARN_MAX" << "at most 32767" << 48;
    }
    void stepTests()
    {
        QFETCH(StepInput, in);
        QFETCH(QString, key);
        QFETCH(QString, text);
        QFETCH(int, style);
        // CheckStep stops at the first failure. Warnings are gathered apart from it, and a silent
        // stop has no failure.
        const StepResult out = CheckStep(in);
        QVERIFY(!out.silentStop);
        // A failure is expected exactly when the row names a key.
        QCOMPARE(out.failure.has_value(), !key.isEmpty());
        if (out.failure) {
            QCOMPARE(out.failure->key, key);
            QCOMPARE(out.failure->text, text);
            QCOMPARE(out.failure->style, style);
            // Only the boxes that must hold a number and do not go to the error log.
            const bool unreadable = in.height.isEmpty() || in.height.contains('x') || in.width.contains('x');
            QCOMPARE(out.failure->logError, in.layoutType != 5 && unreadable);
        }
        // No row here yields a warning. Warnings come from the concept 4 interior models below.
        QVERIFY(out.warnings.empty());
    }

    void heightSurcharge_data()
    {
        QTest::addColumn<QString>("height");
        QTest::addColumn<bool>("surcharge");
        // The surcharge flag is set once the height is above 2485, even by a half.
        QTest::newRow("2485") << "2485" << false;
        QTest::newRow("2485.5") << "2485.5" << true;
        QTest::newRow("2486") << "2486" << true;
    }
    void heightSurcharge()
    {
        QFETCH(QString, height);
        QFETCH(bool, surcharge);
        StepInput in = sliding();
        in.height = height;
        in.width = "2300.5";
        const StepResult out = CheckStep(in);
        QVERIFY(out.passed());
        QCOMPARE(out.bolHojdPris, surcharge);
        // w is the width as a whole number: 2300.5 rounds halves to even, giving 2300.
        QCOMPARE(out.w, 2300); // halves to even
    }

    // Concept 4: the interior model's height is a warning, Forward goes on; no model selected stops
    // without a message; model 1 skips the overall width range.
    void interiorModelHeights_data()
    {
        QTest::addColumn<int>("model"); // 0: none selected
        QTest::addColumn<QString>("height");
        QTest::addColumn<QString>("warning");
        // Models 2 and 3 warn below 2055, and model 5 warns at 2097 while model 4 passes at 2098.
        // The text is the untranslated key with the bound appended, and the icon is 0.
        QTest::newRow("model 2, 2054") << 2 << "2054" << "WIZ_WARDROBE_MAX2055";
        // 2054.9 still warns, so the height is not rounded to a whole value first.
        QTest::newRow("model 3, 2054.9") << 3 << "2054.9" << "WIZ_WARDROBE_MAX2055";
        QTest::newRow("model 2, 2055") << 2 << "2055" << "";
        QTest::newRow("model 5, 2097") << 5 << "2097" << "WIZ_WARDROBE_MAX2098";
        QTest::newRow("model 4, 2098") << 4 << "2098" << "";
        // Model 1 has no height warning.
        QTest::newRow("model 1, 1900") << 1 << "1900" << "";
    }
    void interiorModelHeights()
    {
        QFETCH(int, model);
        QFETCH(QString, height);
        QFETCH(QString, warning);
        StepInput in = sliding();
        in.productConcept = 4;
        in.interiorModel = model;
        in.height = height;
        const StepResult out = CheckStep(in);
        // passed() is expected with or without the warning.
        QVERIFY(out.passed());
        QCOMPARE(out.warnings.size(), size_t(warning.isEmpty() ? 0 : 1));
        if (!warning.isEmpty()) {
            QCOMPARE(out.warnings[0].text, warning);
            QCOMPARE(out.warnings[0].style, 0);
        }
    }
    void interiorModelWarningThenFailure()
    {
        StepInput in = sliding();
        in.productConcept = 4;
        in.interiorModel = 2;
        in.height = "2000";
        in.numDoors = 1;
        StepResult out = CheckStep(in);
        // The warning is kept alongside the later door-count failure.
        QCOMPARE(out.warnings.size(), size_t(1));
        QCOMPARE(out.failure->key, QStringLiteral("WIZ_INVALID_DOOR_QTY"));
        // Model 1: the width is not tested against the overall range (nor for 0).
        in.interiorModel = 1;
        in.numDoors = 2;
        in.width = "0";
        in.depth = "0";
        out = CheckStep(in);
        // With model 1, neither the zero width nor the zero depth fails first; the refusal comes
        // from the count band's minimum.
        QCOMPARE(out.failure->key, QStringLiteral("WIZ_M_FAIL_MIN"));
        in.interiorModel.reset();
        out = CheckStep(in);
        // Without a model CheckStep stops silently, giving no failure text to show.
        QVERIFY(out.silentStop);
        QVERIFY(!out.failure);
    }
};

// Creates a non-GUI application, since the tests open no window.
QTEST_GUILESS_MAIN(WizardMeasuresTest)
#include "tst_wizardmeasures.moc"
