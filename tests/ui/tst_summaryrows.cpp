// The rows of the wizard's summary, a table over the wizard's values, without a window.
#include "SornError.h"
#include "TestSupport.h"
#include "WizardSummary.h"

#include <QtTest>

using namespace WizardSummary;

namespace {

// Look-ups that show what they were asked: "T:" and the key, "A" and the article, and so on.
Lookups markedLookups()
{
    // Each look-up marks its result with a prefix, so a row shows which look-up made it: "T:" for
    // translated keys, "A", "M" and "I" for article, material and item ids.
    Lookups look;
    look.translate = [](const QString &key) { return QStringLiteral("T:") + key; };
    look.articleDesc = [](int32_t id) { return QStringLiteral("A%1").arg(id); };
    look.materialDesc = [](int32_t id) { return QStringLiteral("M%1").arg(id); };
    look.itemText = [](int32_t id) { return QStringLiteral("I%1").arg(id); };
    // The cases in values_data expect one filling to show "T:HELP_NONE" and three fillings to show
    // "2". This none-text is what a count of no dividers shows.
    look.dividerText = [](int16_t n) { return DividerText(n, QStringLiteral("T:HELP_NONE")); };
    return look;
}

// Every box with its own text, so that a row reading the wrong box shows it.
Values typedValues(int16_t layout)
{
    // Numbers that are near each other still differ, so a row reading the wrong box shows it:
    // width[0] is 2401 against a height of 2400, and the setbacks run from 5 to 10.
    Values v;
    v.layout = layout;
    v.overlap = 50;
    // Index 9 makes the environment row show the own-solution text. values shows that 0 to 8 show
    // the caption instead.
    v.environmentIndex = 9;
    v.productConcept = 1;
    v.style = 3253;
    v.numDoors = 3;
    v.profile = 3301;
    v.numFillings = 3;
    v.panel = 31;
    v.lighting = 738;
    v.lightingPriced = true;
    v.lightColour = QStringLiteral("Silver");
    v.positionStop = true;
    v.height = QStringLiteral("2400");
    v.ceiling = QStringLiteral("2500");
    v.width[0] = QStringLiteral("2401");
    v.width[1] = QStringLiteral("1800");
    v.width[2] = QStringLiteral("1200");
    v.totalWidth = QStringLiteral("2461");
    v.depth[0] = QStringLiteral("600");
    v.setbackLeft[0] = QStringLiteral("5");
    v.setbackRight[0] = QStringLiteral("6");
    v.setbackLeft[1] = QStringLiteral("7");
    v.setbackRight[1] = QStringLiteral("8");
    v.setbackLeft[2] = QStringLiteral("9");
    v.setbackRight[2] = QStringLiteral("10");
    v.interiorModel = QStringLiteral("Comfort 550");
    v.wallType = QStringLiteral("Plasterboard");
    // The blanks around the caption let values check that the shown place is trimmed to "Hall".
    v.environmentCaption = QStringLiteral("  Hall  ");
    return v;
}

// Joins header and value with '|', so a whole row is compared as one string. A row with an empty
// header comes out as "|value".
QStringList rows(const Values &v, const Lookups &look = markedLookups())
{
    QStringList out;
    // AppendRows hands out rows one at a time through the callback, in the order they appear, so
    // the list keeps the row order.
    AppendRows(v, look, [&](const Row &row) { out << row.header + u'|' + row.value; });
    return out;
}

// Only the headers, with the "T:" mark removed, so the expected lists in rowsByLayout can name the
// bare keys.
QStringList headers(const Values &v)
{
    QStringList out;
    for (const QString &row : rows(v))
        out << row.section(u'|', 0, 0).remove(QStringLiteral("T:"));
    return out;
}

// The value of the first row with that key (untranslated); a null text when there is none.
QString valueOf(const Values &v, const QString &key)
{
    // Only the first row whose header matches counts. A later row with the same key is never read.
    for (const QString &row : rows(v))
        if (row.section(u'|', 0, 0) == QStringLiteral("T:") + key)
            return row.section(u'|', 1);
    // A null QString, unlike the " mm" an empty height gives, tells a missing row from a blank
    // value.
    return QString();
}

// Door rows come before the heights in this order. They appear only for layouts 1 to 4.
const QStringList doorRows{"WIZ_SUM_DOOR",      "WIZ_DOOR_NO",        "WIZ_SUM_OVERLAP",   "WIZ_DOOR_PROFILE",
                           "WIZ_DOOR_DIVIDERS", "WIZ_DOOR_SIDEPANEL", "WIZ_DOOR_LIGHTING", "WIZ_POSITIONSTOP"};
// The same door rows without WIZ_DOOR_LIGHTING, which is dropped when lightingPriced is false.
const QStringList doorRowsWithoutLight{"WIZ_SUM_DOOR",      "WIZ_DOOR_NO",        "WIZ_SUM_OVERLAP",
                                       "WIZ_DOOR_PROFILE",  "WIZ_DOOR_DIVIDERS",  "WIZ_DOOR_SIDEPANEL",
                                       "WIZ_POSITIONSTOP"};
const QStringList heights{"WIZ_NEW_M_HEIGHT", "WIZ_NEW_M_CEILING"};
const QStringList oneSetback{"WIZ_SETBACK_LEFT", "WIZ_SETBACK_RIGHT"};
// The closing rows. Concept 4 shows WIZ_INTERIOR_MODEL in place of the wall type, and layout -1
// shows only the wall type, with no environment row.
const QStringList ending{"WIZ_WALL_TYPE", "WIZ_SELECTED_ENVIRONMENT"};

} // namespace

// Each slot starts from typedValues, changes only the fields its case is about, and compares what
// AppendRows gives through rows, headers or valueOf.
class SummaryRowsTest : public QObject
{
    Q_OBJECT

private slots:
    // Which rows each layout shows, in their order.
    void rowsByLayout_data()
    {
        QTest::addColumn<int>("layout");
        QTest::addColumn<bool>("lightingPriced");
        QTest::addColumn<int>("productConcept");
        QTest::addColumn<QStringList>("expected");
        // Layout -1 ends after the wall type, with no WIZ_SELECTED_ENVIRONMENT row.
        QTest::newRow("folding doors: no door rows, one width, one pair of setbacks, no room")
            << -1 << true << 1
            << heights + QStringList{"WIZ_NEW_M_WIDTH", "LBL_G_DEPTH"} + oneSetback + QStringList{"WIZ_WALL_TYPE"};
        // Layout 0 uses a width key of its own, WIZ_NEW_M_WIDTH_2, and has no door rows.
        QTest::newRow("layout 0: the wall width only")
            << 0 << true << 1 << heights + QStringList{"WIZ_NEW_M_WIDTH_2", "LBL_G_DEPTH"} + oneSetback + ending;
        // Layouts 1 to 3 are the only ones with WIZ_NEW_M_T_WIDTH. Layout 4 has the door rows but
        // not the total width.
        for (int layout : {1, 2, 3})
            QTest::addRow("layout %d: door rows and the total width", layout)
                << layout << true << 1
                << doorRows + heights + QStringList{"WIZ_NEW_M_WIDTH", "WIZ_NEW_M_T_WIDTH", "LBL_G_DEPTH"} + oneSetback + ending;
        QTest::newRow("layout 4: door rows, no total width")
            << 4 << true << 1 << doorRows + heights + QStringList{"WIZ_NEW_M_WIDTH", "LBL_G_DEPTH"} + oneSetback + ending;
        QTest::newRow("layout 4, no priced light: no lighting row")
            << 4 << false << 1 << doorRowsWithoutLight + heights + QStringList{"WIZ_NEW_M_WIDTH", "LBL_G_DEPTH"} + oneSetback + ending;
        // Layout 5 shows one width per wall and a left and right setback per wall, numbered 1 to
        // 3. It still has only one depth row here, because depth[1] and depth[2] are left empty.
        QTest::newRow("layout 5: three widths, six setbacks, no door rows")
            << 5 << true << 1
            << heights
                   + QStringList{"WIZ_NEW_M_WIDTH_V_1", "WIZ_NEW_M_WIDTH_V_2", "WIZ_NEW_M_WIDTH_V_3", "LBL_G_DEPTH",
                                 "WIZ_SETBACK_LEFT_1", "WIZ_SETBACK_RIGHT_1", "WIZ_SETBACK_LEFT_2",
                                 "WIZ_SETBACK_RIGHT_2", "WIZ_SETBACK_LEFT_3", "WIZ_SETBACK_RIGHT_3"}
                   + ending;
        // Concept 4 with layout 2 and no priced light, so this case also shows the lighting row
        // and the wall type both dropped at once.
        QTest::newRow("concept 4: the interior model instead of the wall type")
            << 2 << false << 4
            << doorRowsWithoutLight + heights + QStringList{"WIZ_NEW_M_WIDTH", "WIZ_NEW_M_T_WIDTH", "LBL_G_DEPTH"}
                   + oneSetback + QStringList{"WIZ_INTERIOR_MODEL", "WIZ_SELECTED_ENVIRONMENT"};
        // Concept 5 is listed to show that only concept 4 swaps the wall type for the interior
        // model.
        QTest::newRow("concept 5 shows the wall type")
            << 0 << false << 5 << heights + QStringList{"WIZ_NEW_M_WIDTH_2", "LBL_G_DEPTH"} + oneSetback + ending;
    }
    void rowsByLayout()
    {
        QFETCH(int, layout);
        QFETCH(bool, lightingPriced);
        QFETCH(int, productConcept);
        QFETCH(QStringList, expected);
        // typedValues sets lightingPriced true and concept 1. The case's columns then override
        // both.
        Values v = typedValues(int16_t(layout));
        v.lightingPriced = lightingPriced;
        v.productConcept = int16_t(productConcept);
        QCOMPARE(headers(v), expected);
    }

    // Each row reads its own box or value of the door set.
    void doorLayoutValues()
    {
        // Traced: 3 fillings show "2" dividers; the overlap of 50 gets " mm"; profile 3301 goes
        // through articleDesc to "A3301"; panel 31 goes through materialDesc to "M31"; lighting
        // 738 goes through itemText and has the colour appended; environment index 9 shows the
        // own-solution text.
        QCOMPARE(rows(typedValues(1)),
                 (QStringList{"T:WIZ_SUM_DOOR|A3253", "T:WIZ_DOOR_NO|3", "T:WIZ_SUM_OVERLAP|50 mm",
                              "T:WIZ_DOOR_PROFILE|A3301", "T:WIZ_DOOR_DIVIDERS|2", "T:WIZ_DOOR_SIDEPANEL|M31",
                              "T:WIZ_DOOR_LIGHTING|I738 Silver", "T:WIZ_POSITIONSTOP|T:WIZ_YES",
                              "T:WIZ_NEW_M_HEIGHT|2400 mm", "T:WIZ_NEW_M_CEILING|2500 mm", "T:WIZ_NEW_M_WIDTH|2401 mm",
                              "T:WIZ_NEW_M_T_WIDTH|2461 mm", "T:LBL_G_DEPTH|600 mm", "T:WIZ_SETBACK_LEFT|5 mm",
                              "T:WIZ_SETBACK_RIGHT|6 mm", "T:WIZ_WALL_TYPE|Plasterboard",
                              "T:WIZ_SELECTED_ENVIRONMENT|T:NEW_OWN_SOLUTION"}));
    }
    // The lighting row: a light with its colour; none as the lighting list says it, no colour.
    void lightingValue_data()
    {
        QTest::addColumn<int>("lighting");
        QTest::addColumn<QString>("expected");
        QTest::newRow("light bar") << 738 << "I738 Silver";
        // Lighting 0 shows the translated none-text alone, without the colour "Silver".
        QTest::newRow("none") << 0 << "T:NONE_SING";
    }
    void lightingValue()
    {
        QFETCH(int, lighting);
        QFETCH(QString, expected);
        Values v = typedValues(1);
        v.lighting = lighting;
        QCOMPARE(valueOf(v, QStringLiteral("WIZ_DOOR_LIGHTING")), expected);
    }

    void threeWallValues()
    {
        Values v = typedValues(5);
        v.depth[1] = QStringLiteral("450");
        v.depth[2] = QStringLiteral("500");
        // mid(2, 12) skips the height and ceiling rows and takes 3 widths, 3 depths and 6
        // setbacks.
        const QStringList got = rows(v).mid(2, 12);
        // Once depth[1] and depth[2] are filled they appear as rows with an empty header, after
        // the first depth.
        QCOMPARE(got, (QStringList{"T:WIZ_NEW_M_WIDTH_V_1|2401 mm", "T:WIZ_NEW_M_WIDTH_V_2|1800 mm",
                                   "T:WIZ_NEW_M_WIDTH_V_3|1200 mm", "T:LBL_G_DEPTH|600 mm", "|450 mm", "|500 mm",
                                   "T:WIZ_SETBACK_LEFT_1|5 mm", "T:WIZ_SETBACK_RIGHT_1|6 mm",
                                   "T:WIZ_SETBACK_LEFT_2|7 mm", "T:WIZ_SETBACK_RIGHT_2|8 mm",
                                   "T:WIZ_SETBACK_LEFT_3|9 mm", "T:WIZ_SETBACK_RIGHT_3|10 mm"}));
    }

    // Single values that follow a rule of their own: a change to the typed values, the row's key
    // and the value it shows.
    void values_data()
    {
        QTest::addColumn<int>("layout");
        QTest::addColumn<int>("fillings");
        QTest::addColumn<bool>("stop");
        QTest::addColumn<int>("environment");
        QTest::addColumn<QString>("height");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("expected");
        QTest::newRow("one filling: no dividers") << 1 << 1 << true << 9 << "2400" << "WIZ_DOOR_DIVIDERS" << "T:HELP_NONE";
        QTest::newRow("three fillings: two dividers") << 1 << 3 << true << 9 << "2400" << "WIZ_DOOR_DIVIDERS" << "2";
        QTest::newRow("position stop not ticked") << 4 << 1 << false << 9 << "2400" << "WIZ_POSITIONSTOP" << "T:WIZ_NO";
        QTest::newRow("position stop ticked") << 4 << 1 << true << 9 << "2400" << "WIZ_POSITIONSTOP" << "T:WIZ_YES";
        // Index 9, like any index below 0, shows the own-solution text. Indexes 0 to 8 show the
        // trimmed caption.
        QTest::newRow("own solution (place 9)") << 0 << 1 << true << 9 << "2400" << "WIZ_SELECTED_ENVIRONMENT" << "T:NEW_OWN_SOLUTION";
        QTest::newRow("place 3: its caption trimmed") << 0 << 1 << true << 3 << "2400" << "WIZ_SELECTED_ENVIRONMENT" << "Hall";
        QTest::newRow("place 0") << 0 << 1 << true << 0 << "2400" << "WIZ_SELECTED_ENVIRONMENT" << "Hall";
        QTest::newRow("place 8") << 0 << 1 << true << 8 << "2400" << "WIZ_SELECTED_ENVIRONMENT" << "Hall";
        QTest::newRow("below 0: own solution") << 0 << 1 << true << -1 << "2400" << "WIZ_SELECTED_ENVIRONMENT" << "T:NEW_OWN_SOLUTION";
        QTest::newRow("height 2400") << 0 << 1 << true << 9 << "2400" << "WIZ_NEW_M_HEIGHT" << "2400 mm";
        // An empty height still gets " mm", and the height text is never parsed: "2400.50" is
        // shown exactly as typed.
        QTest::newRow("empty height") << 0 << 1 << true << 9 << "" << "WIZ_NEW_M_HEIGHT" << " mm";
        QTest::newRow("height as typed") << 0 << 1 << true << 9 << "2400.50" << "WIZ_NEW_M_HEIGHT" << "2400.50 mm";
    }
    void values()
    {
        QFETCH(int, layout);
        QFETCH(int, fillings);
        QFETCH(bool, stop);
        QFETCH(int, environment);
        QFETCH(QString, height);
        QFETCH(QString, key);
        QFETCH(QString, expected);
        Values v = typedValues(int16_t(layout));
        v.numFillings = fillings;
        v.positionStop = stop;
        v.environmentIndex = environment;
        v.height = height;
        QCOMPARE(valueOf(v, key), expected);
    }

    // A failing look-up ends the rows: those handed out before it stay, none comes after it.
    void failingLookupEndsTheRows()
    {
        Lookups look = markedLookups();
        // materialDesc is first needed by the side-panel row, the sixth row, so five rows come
        // before the error.
        look.materialDesc = [](int32_t) -> QString { raiseError(ErrNo::ObjectNotSet); };
        QStringList got;
        bool raised = false;
        // The exception leaves AppendRows, so the rows already handed to the callback are all that
        // is collected.
        try {
            AppendRows(typedValues(1), look, [&](const Row &row) { got << row.header; });
        } catch (const SornError &) {
            raised = true;
        }
        QVERIFY(raised);
        QCOMPARE(got, (QStringList{"T:WIZ_SUM_DOOR", "T:WIZ_DOOR_NO", "T:WIZ_SUM_OVERLAP", "T:WIZ_DOOR_PROFILE",
                                   "T:WIZ_DOOR_DIVIDERS"}));
    }

    // A filling count beyond a 16-bit divider count overflows instead of wrapping.
    void dividerCountOverflows()
    {
        Values v = typedValues(1);
        // 40000 fillings would need a divider count above the 16-bit maximum of 32767, so
        // AppendRows raises Overflow instead of wrapping.
        v.numFillings = 40000;
        QStringList got;
        try {
            AppendRows(v, markedLookups(), [&](const Row &row) { got << row.header; });
            QFAIL("no overflow");
        } catch (const SornError &e) {
            QCOMPARE(e.number(), ErrNo::Overflow);
        }
        // Four rows, door to profile, come before the divider row, whose count overflows. That row
        // and every later one never reach the callback.
        QCOMPARE(got.size(), 4);
    }
};

SORN_TEST_MAIN(SummaryRowsTest)
#include "tst_summaryrows.moc"
