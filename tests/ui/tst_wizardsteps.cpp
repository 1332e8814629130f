/*
 * Checks the wizard's step rules from WizardSteps without building a window. Table-driven rows
 * give ForwardTarget, BackTarget and BackShowsDoorHelp a step, a door kind id, a layout and an
 * environment index, then compare the step each one picks. OfferedDoorKinds filters a hand-built
 * choice group through two SwitchIsOn readings. SidePanelAllowance and StyleCaption are checked
 * against fixed values. Qt Test pairs each foo_data slot with foo and runs foo once per row.
 */
#include "CDBUC.h"
#include "WizardSteps.h"

#include <QtTest>

using namespace WizardSteps;

Q_DECLARE_METATYPE(std::optional<int16_t>)

namespace {

// Builds one entry of a choice group with only its id and name set. The other fields keep CDBUC's
// defaults.
std::shared_ptr<CDBUC> choice(int32_t id, const QString &name)
{
    auto c = std::make_shared<CDBUC>();
    c->gId = id;
    c->gName = name;
    return c;
}

} // namespace

// The wizard's step table and the rules of its first steps, without a window.
class WizardStepsTest : public QObject
{
    Q_OBJECT

private slots:
    // One row per cell of the step table: kind, layout and the environment place decide.
    void forwardTargets_data()
    {
        // The columns are plain ints, so the rows stream int literals. The test narrows step and
        // layout to int16_t before the call.
        QTest::addColumn<int>("step");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("layout");
        QTest::addColumn<int>("environment");
        QTest::addColumn<int>("target");
        // From step 0, sliding (12) and folding (14) go to step 1, and the doorless kind (15) with
        // layout 0 or 5 skips to step 2. Folding rows use layout -1, meaning no layout chosen.
        QTest::newRow("0 sliding, layout 1") << 0 << 12 << 1 << 0 << 1;
        QTest::newRow("0 sliding, layout 4") << 0 << 12 << 4 << 0 << 1;
        QTest::newRow("0 no doors, layout 0") << 0 << 15 << 0 << 0 << 2;
        QTest::newRow("0 no doors, layout 5") << 0 << 15 << 5 << 0 << 2;
        QTest::newRow("0 folding") << 0 << 14 << -1 << 0 << 1;
        QTest::newRow("1 style") << 1 << 12 << 1 << 0 << 2;
        QTest::newRow("7 door chooser") << 7 << 12 << 3 << 0 << 2;
        // From step 2, doorless layouts go to step 4 and skip the door details on step 6, which
        // sliding and folding reach.
        QTest::newRow("2 door layout") << 2 << 12 << 2 << 0 << 6;
        QTest::newRow("2 doorless layout 0") << 2 << 15 << 0 << 0 << 4;
        QTest::newRow("2 doorless layout 5") << 2 << 15 << 5 << 0 << 4;
        QTest::newRow("2 folding") << 2 << 14 << -1 << 0 << 6;
        // Step 6 goes on to 5 for folding but to 4 for sliding.
        QTest::newRow("6 folding") << 6 << 14 << -1 << 0 << 5;
        QTest::newRow("6 sliding") << 6 << 12 << 1 << 0 << 4;
        // From step 4, environment 9 jumps straight to the summary on 5, while any other place
        // goes through step 3 first.
        QTest::newRow("4 own solution") << 4 << 12 << 1 << 9 << 5;
        QTest::newRow("4 environment 8") << 4 << 12 << 1 << 8 << 3;
        QTest::newRow("3 solution") << 3 << 12 << 1 << 0 << 5;
        // Finish is the WizardSteps end marker, cast to int to fit the int column.
        QTest::newRow("5 summary finishes") << 5 << 12 << 1 << 0 << int(Finish);
    }
    void forwardTargets()
    {
        QFETCH(int, step);
        QFETCH(int, kind);
        QFETCH(int, layout);
        QFETCH(int, environment);
        QFETCH(int, target);
        QCOMPARE(int(ForwardTarget(int16_t(step), kind, int16_t(layout), environment)), target);
    }

    // Mirror table for Back: target -1 means BackTarget returned no value, and doorHelp says
    // whether BackShowsDoorHelp is true.
    void backTargets_data()
    {
        QTest::addColumn<int>("step");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("layout");
        QTest::addColumn<int>("environment");
        QTest::addColumn<int>("target"); // -1: no step
        QTest::addColumn<bool>("doorHelp");
        QTest::newRow("0 stays") << 0 << 12 << 1 << 0 << -1 << false;
        QTest::newRow("1 to 0") << 1 << 12 << 1 << 0 << 0 << false;
        QTest::newRow("2 door layout to 1") << 2 << 12 << 4 << 0 << 1 << false;
        QTest::newRow("2 folding to 1") << 2 << 14 << -1 << 0 << 1 << false;
        QTest::newRow("2 layout 0 to 0") << 2 << 15 << 0 << 0 << 0 << false;
        QTest::newRow("2 layout 5 to 0") << 2 << 15 << 5 << 0 << 0 << false;
        QTest::newRow("3 to 4") << 3 << 12 << 1 << 0 << 4 << false;
        // Only the way back from 4 to 6 shows the door help. The unknown id 99 takes the same
        // route as sliding.
        QTest::newRow("4 sliding to 6 with help") << 4 << 12 << 1 << 0 << 6 << true;
        QTest::newRow("4 unknown kind acts as sliding") << 4 << 99 << 2 << 0 << 6 << true;
        // Folding and doorless routes leave step 4 back to step 2.
        QTest::newRow("4 folding to 2") << 4 << 14 << -1 << 0 << 2 << false;
        QTest::newRow("4 layout 0 to 2") << 4 << 15 << 0 << 0 << 2 << false;
        QTest::newRow("4 layout 5 to 2") << 4 << 15 << 5 << 9 << 2 << false;
        // Environment 9 sends step 5 back to 4 whatever the kind and layout, unless the kind is
        // folding. Any other environment sends it back to 3.
        QTest::newRow("5 folding to 6") << 5 << 14 << -1 << 9 << 6 << false;
        QTest::newRow("5 own solution to 4") << 5 << 12 << 1 << 9 << 4 << false;
        QTest::newRow("5 place 9 with layout 5 to 4") << 5 << 15 << 5 << 9 << 4 << false;
        QTest::newRow("5 solution to 3") << 5 << 12 << 1 << 0 << 3 << false;
        QTest::newRow("6 to 2") << 6 << 12 << 1 << 0 << 2 << false;
        QTest::newRow("7 to 1") << 7 << 12 << 1 << 0 << 1 << false;
    }
    void backTargets()
    {
        QFETCH(int, step);
        QFETCH(int, kind);
        QFETCH(int, layout);
        QFETCH(int, environment);
        QFETCH(int, target);
        QFETCH(bool, doorHelp);
        // An empty result is mapped to the sentinel -1, so the "0 stays" row compares as -1.
        const auto got = BackTarget(int16_t(step), kind, int16_t(layout), environment);
        QCOMPARE(got ? int(*got) : -1, target);
        // BackShowsDoorHelp takes no environment, so the place cannot change the door help.
        QCOMPARE(BackShowsDoorHelp(int16_t(step), kind, int16_t(layout)), doorHelp);
    }

    // The two language switches, read as strict numbers: only a number equal to 0 switches off.
    void offeredKinds_data()
    {
        // A text that is not a whole number, including the key name itself or "0abc", leaves its
        // switch on. "0.0" parses as a number equal to 0 and switches off, while "2" is non-zero
        // and stays on.
        QTest::addColumn<QString>("showDoors");
        QTest::addColumn<QString>("showFolding");
        QTest::addColumn<QList<int>>("offered");
        QTest::newRow("both 1") << "1" << "1" << QList<int>{12, 14, 15};
        // Doors off also drops folding (14), leaving only the doorless kind whatever the folding
        // switch says.
        QTest::newRow("doors 0") << "0" << "1" << QList<int>{15};
        QTest::newRow("doors 0.0") << "0.0" << "1" << QList<int>{15};
        QTest::newRow("folding 0") << "1" << "0" << QList<int>{12, 15};
        QTest::newRow("both 0") << "0" << "0" << QList<int>{15};
        QTest::newRow("missing keys") << "SHOW_DOORS" << "SHOW_FOLDING_DOORS" << QList<int>{12, 14, 15};
        QTest::newRow("not numbers") << "abc" << "abc" << QList<int>{12, 14, 15};
        QTest::newRow("leading number is no number") << "0abc" << "1" << QList<int>{12, 14, 15};
        QTest::newRow("2 counts as on") << "2" << "2" << QList<int>{12, 14, 15};
    }
    void offeredKinds()
    {
        QFETCH(QString, showDoors);
        QFETCH(QString, showFolding);
        QFETCH(QList<int>, offered);
        CDBUCG kinds;
        kinds.gId = 3;
        kinds.gUCItems = {choice(12, QStringLiteral("Sliding doors")), choice(14, QStringLiteral("Folding doors")),
                          choice(15, QStringLiteral("No doors"))};
        // Each text is turned into a bool before the filter sees it.
        const auto got = OfferedDoorKinds(&kinds, SwitchIsOn(showDoors), SwitchIsOn(showFolding));
        QList<int> ids;
        for (size_t i = 0; i < got.size(); ++i) {
            ids << got[i].id;
            // Numbered from 1 without gaps, stacked 350 twips apart below the template.
            QCOMPARE(int(got[i].element), int(i) + 1);
            // For example, the third offered kind gets element 3 and sits 1050 twips down.
            QCOMPARE(got[i].topOffsetTwips, 350 * (int(i) + 1));
        }
        QCOMPARE(ids, offered);
        // The name is checked only when the doorless kind heads the list, as in the rows "doors
        // 0", "doors 0.0" and "both 0".
        if (!got.empty() && got.front().id == 15)
            QCOMPARE(got.front().name, QStringLiteral("No doors"));
    }
    // A null group pointer gives an empty list, even with both switches on.
    void noKindGroupOffersNothing() { QVERIFY(OfferedDoorKinds(nullptr, true, true).empty()); }

    void allowancesAndCaptions()
    {
        // Allowance per layout index: layout 1 gets 40, layouts 2 and 3 get 20, and layouts 0, 4
        // and 5 get none.
        const int allowances[6] = {0, 40, 20, 20, 0, 0};
        for (int layout = 0; layout < 6; ++layout)
            QCOMPARE(int(SidePanelAllowance(int16_t(layout))), allowances[layout]);
        // Layout -1, used by folding doors, also gets no allowance.
        QCOMPARE(int(SidePanelAllowance(-1)), 0);
        // StyleCaption prefixes two spaces. Twenty characters pass whole, while 21 keep the first
        // 18 and add "...", so the text after the prefix stays at most 21 characters.
        QCOMPARE(StyleCaption(QStringLiteral("12345678901234567890")), QStringLiteral("  12345678901234567890"));
        QCOMPARE(StyleCaption(QStringLiteral("123456789012345678901")), QStringLiteral("  123456789012345678..."));
        // An empty name gives the two-space prefix alone.
        QCOMPARE(StyleCaption(QString()), QStringLiteral("  "));
    }
};

// QTEST_GUILESS_MAIN runs the cases under a QCoreApplication, since no widget is built here.
QTEST_GUILESS_MAIN(WizardStepsTest)
#include "tst_wizardsteps.moc"
