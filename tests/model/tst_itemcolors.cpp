/*
 * Checks the pass that colours the items of the current view: it picks normal, selected or warning
 * and records in gWarning each rule an item breaks. The helpers build bare items and snap points.
 * Each test pushes items into the current view, runs UpdateItemColors or UpdateItemColorsAllViews,
 * and compares colours and reasons. init gives every test a fresh single-view project 3000 wide,
 * 2400 high and 580 deep, so the worked numbers below are measured against that wall. Fixture rows
 * give items 1 and 2 a wall need, and a rail of category 3 is where a category 5 back point can
 * attach.
 */
#include "../catalogue/SmallCatalogue.h"
#include "CSnapPoint.h"
#include "ProgramState.h"
#include "SornProject.h"
#include "TestSupport.h"
#include "cItem.h"

#include <QtTest/QtTest>

namespace {

// Shorthands for the three codes the pass writes into gColor. Tests compare against these rather
// than against literal numbers.
constexpr int32_t Normal = cItem::NormalColor;
constexpr int32_t Selected = cItem::SelectedColor;
constexpr int32_t Warning = cItem::WarningColor;

// Rows with item id 0 have no wall need; init sets gNeedWall 1 and 2 on these two ids.
constexpr int32_t LeftWallItem = 1;  // needs the left wall
constexpr int32_t RightWallItem = 2; // needs the right wall

// Position goes into gV as (x, y, 0) and size into gCV as (width, height, depth). The default
// depth of 300 fits the 580-deep room, so only rows that pass a depth can break the depth rule.
std::shared_ptr<cItem> itemAt(float x, float y, float width, float height, float depth = 300.0f)
{
    auto item = std::make_shared<cItem>();
    item->gV = AxisVector(x, y, 0);
    item->gCV = AxisVector(width, height, depth);
    return item;
}

// The point's position is relative to its item: a rail at y 1000 with a point at (500, 0) offers
// it at x 500, y 1000. back true marks a point that must find a partner; false marks a point
// offered to others.
void addPoint(cItem &item, float x, float y, int32_t category, bool back)
{
    auto point = std::make_shared<CSnapPoint>();
    point->gV = AxisVector(x, y, 0);
    point->gCategory = category;
    point->gIsBack = back;
    item.gSnapPoints.push_back(point);
}

} // namespace

// The warning-colour pass over the current view.
class ItemColorsTest : public QObject
{
    Q_OBJECT

private:
    // Rebuilt in init for every test, so views, setbacks and drag offsets never carry over between
    // rows.
    std::shared_ptr<SornProject> project_;

    // Returned by reference, so items pushed through it land in the project the pass reads.
    CView &view() { return project_->currentView(); }

    // The pass covers the whole view, not only this item. Items pushed earlier, such as a rail,
    // are coloured too and serve as attachment targets.
    int32_t colourOf(const std::shared_ptr<cItem> &item)
    {
        view().gItems.push_back(item);
        project_->UpdateItemColors();
        return item->gColor;
    }

private slots:
    void init()
    {
        Fixture::item(LeftWallItem)->gNeedWall = 1;
        Fixture::item(RightWallItem)->gNeedWall = 2;
        // Lets a category 5 back point attach to a category 3 point, which the rail-and-shelf rows
        // rely on.
        Fixture::snapCategory(5, {3});
        project_ = std::make_shared<SornProject>();
        // One view is enough for most tests; the width, height and depth set next are those of
        // that view's wall.
        project_->TotalViews = 1;
        project_->CreateViews();
        project_->LetWidth(3000);
        project_->LetHeight(2400);
        project_->LetDepth(580);
        // Installs the project as the global one; cleanup resets program state so the next test
        // starts empty.
        gProject() = project_;
    }
    void cleanup() { ProgramState::reset(); }

    void placementRules_data()
    {
        QTest::addColumn<float>("x");
        QTest::addColumn<float>("y");
        QTest::addColumn<float>("width");
        QTest::addColumn<float>("height");
        QTest::addColumn<float>("depth");
        QTest::addColumn<bool>("selected");
        QTest::addColumn<float>("dragX");
        QTest::addColumn<int>("itemId");
        QTest::addColumn<int>("setbackLeft");
        QTest::addColumn<int>("colour");

        // Warning outranks selection: the third row is selected, yet 2510 + 500 = 3010 passes the
        // 3000 wall.
        QTest::newRow("plain inside") << 100.0f << 100.0f << 500.0f << 100.0f << 300.0f << false << 0.0f << 0 << 0 << Normal;
        QTest::newRow("selected inside") << 100.0f << 100.0f << 500.0f << 100.0f << 300.0f << true << 0.0f << 0 << 0 << Selected;
        QTest::newRow("selected, 10 beyond the right end")
            << 2510.0f << 100.0f << 500.0f << 100.0f << 300.0f << true << 0.0f << 0 << 0 << Warning;
        // Every edge is inclusive: 0 + 3000 = 3000, 0 + 2400 = 2400 and a depth of 580 equal the
        // room and stay normal.
        QTest::newRow("exactly from 0 to the width") << 0.0f << 0.0f << 3000.0f << 2400.0f << 580.0f << false << 0.0f << 0 << 0
                                                     << Normal;
        QTest::newRow("0.5 left of the wall") << -0.5f << 0.0f << 500.0f << 100.0f << 300.0f << false << 0.0f << 0 << 0
                                              << Warning;
        QTest::newRow("0.5 beyond the right end") << 0.5f << 0.0f << 3000.0f << 100.0f << 300.0f << false << 0.0f << 0 << 0
                                                  << Warning;
        QTest::newRow("below the floor") << 100.0f << -0.5f << 500.0f << 100.0f << 300.0f << false << 0.0f << 0 << 0
                                         << Warning;
        // 2300.5 + 100 = 2400.5, half a millimetre above the 2400 height.
        QTest::newRow("above the wall") << 100.0f << 2300.5f << 500.0f << 100.0f << 300.0f << false << 0.0f << 0 << 0
                                        << Warning;
        // The drag counts only for selected items: 2400 + 500 + 110 = 3010 warns. The same item
        // unselected in the next row ends at 2900 and stays normal.
        QTest::newRow("dragged beyond the right end") << 2400.0f << 0.0f << 500.0f << 100.0f << 300.0f << true << 110.0f
                                                      << 0 << 0 << Warning;
        QTest::newRow("the drag moves only the selected") << 2400.0f << 0.0f << 500.0f << 100.0f << 300.0f << false
                                                          << 110.0f << 0 << 0 << Normal;
        QTest::newRow("depth 600 in a room of 580") << 100.0f << 100.0f << 500.0f << 100.0f << 600.0f << false << 0.0f << 0
                                                    << 0 << Warning;
        // A left wall need with setback 50 wants the item's left edge at 50 or nearer the wall. 51
        // warns and 20 is fine.
        QTest::newRow("left wall needed, at the setback") << 50.0f << 0.0f << 500.0f << 100.0f << 300.0f << false << 0.0f
                                                          << LeftWallItem << 50 << Normal;
        QTest::newRow("left wall needed, 1 mm off") << 51.0f << 0.0f << 500.0f << 100.0f << 300.0f << false << 0.0f
                                                    << LeftWallItem << 50 << Warning;
        QTest::newRow("left wall needed, beyond the setback") << 20.0f << 0.0f << 500.0f << 100.0f << 300.0f << false << 0.0f
                                                              << LeftWallItem << 50 << Normal;
        // Dragged by 100 the item would start at 150, yet it stays Selected. The left-wall rule
        // looks at the undragged x of 50.
        QTest::newRow("left wall need judged where it stands") << 50.0f << 0.0f << 500.0f << 100.0f << 300.0f << true
                                                               << 100.0f << LeftWallItem << 50 << Selected;
        // The right wall need asks the right edge to reach the width: 2400 + 600 = 3000 passes,
        // 2400 + 590 = 2990 warns. These rows have no right setback.
        QTest::newRow("right wall needed, reaching the end") << 2400.0f << 0.0f << 600.0f << 100.0f << 300.0f << false
                                                             << 0.0f << RightWallItem << 0 << Normal;
        QTest::newRow("right wall needed, 10 short") << 2400.0f << 0.0f << 590.0f << 100.0f << 300.0f << false << 0.0f
                                                     << RightWallItem << 0 << Warning;
    }
    void placementRules()
    {
        QFETCH(float, x);
        QFETCH(float, y);
        QFETCH(float, width);
        QFETCH(float, height);
        QFETCH(float, depth);
        QFETCH(bool, selected);
        QFETCH(float, dragX);
        QFETCH(int, itemId);
        QFETCH(int, setbackLeft);
        QFETCH(int, colour);
        view().gSetbackLeft = setbackLeft;
        // The drag offset that the pass adds to selected items before judging their placement.
        project_->moveOffset() = AxisVector(dragX, 0, 0);
        auto item = itemAt(x, y, width, height, depth);
        item->gId = itemId;
        item->gSelected = selected;
        // An arbitrary starting colour, so each row proves the pass overwrote it.
        item->gColor = 12345;
        QCOMPARE(colourOf(item), colour);
        // HasWarningColor must agree with the colour: true exactly in the Warning rows.
        QCOMPARE(item->HasWarningColor(), colour == Warning);
    }

    // The root lies outside (from -100) and is too deep (900), yet stays normal because it has
    // neither a drawing nor a mesh. Its children are still judged: the zero-width child keeps
    // Selected, and the child ending at 2900 + 500 = 3400 turns red.
    void invisibleItemsAreNeverRedButTheirChildrenAreJudged()
    {
        auto root = itemAt(-100, 0, 500, 100, 900);
        root->gDrawingId = -1;
        root->gMeshId = -1;
        auto narrow = itemAt(-100, 0, 0, 100, 900); // width 0
        narrow->gSelected = true;
        auto outside = itemAt(2900, 0, 500, 100);
        root->gChilds = {narrow, outside};
        QCOMPARE(colourOf(root), Normal);
        QCOMPARE(narrow->gColor, Selected);
        QCOMPARE(outside->gColor, Warning);
        // True although the root's own colour is normal, so HasWarningColor also reports a warned
        // child.
        QVERIFY(root->HasWarningColor());
    }

    // Distance between the shelf's back point and the rail's point must be under 40: 39 passes, 40
    // and 41 warn. Category 6 has no attachment to 3, and category -1 is not checked. A mesh-drawn
    // item (drawing -1, mesh 4) is still checked; with drawing -1 and mesh 0 the rule is skipped.
    void backPointsMustBeAttached_data()
    {
        QTest::addColumn<float>("gap");
        QTest::addColumn<int>("category");
        QTest::addColumn<int>("drawing");
        QTest::addColumn<int>("mesh");
        QTest::addColumn<int>("colour");
        QTest::newRow("39 mm beside a parent point") << 39.0f << 5 << 0 << 0 << Normal;
        QTest::newRow("41 mm beside it") << 41.0f << 5 << 0 << 0 << Warning;
        QTest::newRow("exactly 40 mm beside it is out of reach") << 40.0f << 5 << 0 << 0 << Warning;
        QTest::newRow("not a child of the rail's category") << 0.0f << 6 << 0 << 0 << Warning;
        QTest::newRow("category -1 is not tested") << 41.0f << -1 << 0 << 0 << Normal;
        QTest::newRow("drawn by a mesh") << 41.0f << 5 << -1 << 4 << Warning;
        QTest::newRow("no drawing and mesh 0 skips the rule") << 41.0f << 5 << -1 << 0 << Normal;
    }
    void backPointsMustBeAttached()
    {
        QFETCH(float, gap);
        QFETCH(int, category);
        QFETCH(int, drawing);
        QFETCH(int, mesh);
        QFETCH(int, colour);
        // A rail offering category 3 at x 500, y 1000.
        auto rail = itemAt(0, 1000, 1000, 30);
        addPoint(*rail, 500, 0, 3, false);
        // The rail goes into the view before colourOf runs, so the pass can find its point.
        view().gItems.push_back(rail);
        // A shelf whose only back point lies `gap` mm left of it, at the same height.
        auto shelf = itemAt(500 - gap, 1000, 400, 20);
        shelf->gDrawingId = drawing;
        shelf->gMeshId = mesh;
        // The back point sits at the shelf's own origin, 500 - gap along x at y 1000, on the rail
        // point's height.
        addPoint(*shelf, 0, 0, category, true);
        QCOMPARE(colourOf(shelf), colour);
        // The rail offers a point but needs none, so it never warns itself.
        QCOMPARE(rail->gColor, Normal);
    }

    // A back point that spans the item's width (its ignored axis) reaches 40 mm beyond either end
    // of the item, the 40 mm themselves included.
    void backSpanReachesFortyMillimetres_data()
    {
        QTest::addColumn<float>("x"); // the 400 mm shelf's left edge; the rail's point is at 500
        QTest::addColumn<int>("colour");
        // The shelf's span from 60 to 460 ends 40 short of 500 and passes. From 59 it ends at 459,
        // 41 short, and warns. Unlike the point-to-point rows, here exactly 40 still reaches.
        QTest::newRow("ending 40 before the point") << 60.0f << Normal;
        QTest::newRow("ending 41 before the point") << 59.0f << Warning;
        QTest::newRow("starting 40 after the point") << 540.0f << Normal;
        QTest::newRow("starting 41 after the point") << 541.0f << Warning;
        QTest::newRow("across the point") << 300.0f << Normal;
    }
    void backSpanReachesFortyMillimetres()
    {
        QFETCH(float, x);
        QFETCH(int, colour);
        auto rail = itemAt(0, 1000, 1000, 30);
        addPoint(*rail, 500, 0, 3, false);
        view().gItems.push_back(rail);
        auto shelf = itemAt(x, 1000, 400, 20);
        addPoint(*shelf, 200, 0, 5, true);
        // Axis 1 is x, so the point counts along the shelf's whole width instead of at offset 200.
        shelf->gSnapPoints.back()->gIgnoreAxis = 1;
        QCOMPARE(colourOf(shelf), colour);
    }

    void selectedShelfIsJudgedWhereItIsDragged()
    {
        auto rail = itemAt(0, 1000, 1000, 30);
        addPoint(*rail, 500, 0, 3, false);
        // Selected here only to show that a selected rail still serves as a target.
        rail->gSelected = true; // selected targets still count
        view().gItems.push_back(rail);
        auto shelf = itemAt(400, 1000, 400, 20);
        addPoint(*shelf, 0, 0, 5, true);
        shelf->gSelected = true;
        // With the drag of 70, the shelf's back point moves from 400 to 470, within 40 of the rail
        // point at 500.
        project_->moveOffset() = AxisVector(70, 0, 0);
        QCOMPARE(colourOf(shelf), Selected);
        project_->moveOffset() = AxisVector(0, 0, 0);
        // Without the drag the back point is back at 400, 100 from the rail point, so the same
        // shelf warns.
        project_->UpdateItemColors();
        QCOMPARE(shelf->gColor, Warning);
    }

    void doorJoint()
    {
        // Two doors 1525 wide overlapping by 50: the joint runs from 1475 to 1525.
        project_->Overlap = 50;
        // Each door is (3000 + 50) / 2 = 1525 wide, so the second starts at 1475 and the joint
        // spans 1475 to 1525.
        project_->gDoors()->LetNumDoors(2);
        // 1400 to 1500 enters the joint and warns. The next item spans 1375 to 1475 and only
        // touches it.
        auto inJoint = itemAt(1400, 0, 100, 100);
        inJoint->gVariableZDepth = 1;
        auto besideJoint = itemAt(1375, 0, 100, 100);
        besideJoint->gVariableZDepth = 1;
        // Without gVariableZDepth the joint rule does not apply, even for the same span as
        // inJoint.
        auto fixedDepth = itemAt(1400, 0, 100, 100); // not moved by the doors
        view().gItems = {inJoint, besideJoint, fixedDepth};
        project_->UpdateItemColors();
        QCOMPARE(inJoint->gColor, Warning);
        QCOMPARE(besideJoint->gColor, Normal);
        QCOMPARE(fixedDepth->gColor, Normal);
    }

    // The pass records why it gave the warning colour: every rule the item breaks, and for a door
    // joint the first one from the left that it reaches into and where that joint lies. Three
    // doors of 1 033 mm overlapping by 50 on the 3 000 mm wall: joints 983-1 033 and 1 966-2 016;
    // setbacks 50.
    void reasonsOfTheColour_data()
    {
        using W = ItemWarning;
        QTest::addColumn<float>("x");
        QTest::addColumn<float>("width");
        QTest::addColumn<float>("depth");
        QTest::addColumn<int>("itemId");
        QTest::addColumn<int>("rules");
        QTest::addColumn<int>("joint"); // the joint's left door, 0 for none
        QTest::newRow("between the joints") << 1100.0f << 800.0f << 300.0f << 0 << 0 << 0;
        // 183 + 800 = 983 touches the first joint's start, while 184 reaches 1 mm in. Starting at
        // 1033, the joint's end, is also free.
        QTest::newRow("touching the first joint") << 183.0f << 800.0f << 300.0f << 0 << 0 << 0;
        QTest::newRow("1 mm into the first joint") << 184.0f << 800.0f << 300.0f << 0 << int(W::DoorJoint) << 1;
        QTest::newRow("starting 1 mm before its end") << 1032.0f << 800.0f << 300.0f << 0 << int(W::DoorJoint) << 1;
        QTest::newRow("starting at its end") << 1033.0f << 800.0f << 300.0f << 0 << 0 << 0;
        // 900 to 2100 crosses both joints, and only the first, door 1's, is recorded.
        QTest::newRow("across both joints: the first counts") << 900.0f << 1200.0f << 300.0f << 0 << int(W::DoorJoint) << 1;
        QTest::newRow("in the second joint") << 1700.0f << 600.0f << 300.0f << 0 << int(W::DoorJoint) << 2;
        QTest::newRow("outside only") << 2600.0f << 500.0f << 300.0f << 0 << int(W::OutsideWall) << 0;
        QTest::newRow("too deep only") << 100.0f << 500.0f << 600.0f << 0 << int(W::TooDeep) << 0;
        // 1990 to 3190 passes the wall and is 600 deep. It starts inside the second joint
        // (1966-2016), which is the first one it reaches.
        QTest::newRow("outside, too deep and in a joint")
            << 1990.0f << 1200.0f << 600.0f << 0 << int(W::OutsideWall | W::TooDeep | W::DoorJoint) << 2;
        QTest::newRow("away from the left wall") << 51.0f << 500.0f << 300.0f << LeftWallItem << int(W::LeftWallNeeded) << 0;
        QTest::newRow("at the left setback") << 50.0f << 500.0f << 300.0f << LeftWallItem << 0 << 0;
        // The right edge must reach width minus right setback, 3000 - 50 = 2950: 2400 + 549 = 2949
        // falls short and 2400 + 550 passes.
        QTest::newRow("short of the right wall") << 2400.0f << 549.0f << 300.0f << RightWallItem << int(W::RightWallNeeded)
                                                 << 0;
        QTest::newRow("at the right setback") << 2400.0f << 550.0f << 300.0f << RightWallItem << 0 << 0;
    }
    void reasonsOfTheColour()
    {
        QFETCH(float, x);
        QFETCH(float, width);
        QFETCH(float, depth);
        QFETCH(int, itemId);
        QFETCH(int, rules);
        QFETCH(int, joint);
        project_->Overlap = 50;
        project_->gDoors()->LetNumDoors(3);
        view().gSetbackLeft = 50;
        view().gSetbackRight = 50;
        auto item = itemAt(x, 500, width, 100, depth);
        item->gId = itemId;
        // Needed so the door-joint rule applies to this item.
        item->gVariableZDepth = 1;
        item->gWarning.rules = ItemWarning::BackLoose; // what an earlier pass found is not kept
        QCOMPARE(colourOf(item), rules ? Warning : Normal);
        QCOMPARE(int(item->gWarning.rules), rules);
        QCOMPARE(item->gWarning.jointDoor, joint);
        // Where the joint lies is only checked when a joint is recorded.
        if (joint) {
            QCOMPARE(item->gWarning.jointFrom, joint == 1 ? 983.0f : 1966.0f);
            QCOMPARE(item->gWarning.jointTo, joint == 1 ? 1033.0f : 2016.0f);
        }
    }

    // With no rail in the view, the category 5 back point finds no partner. BackLoose is then the
    // only reason, since the item is placed well inside the wall.
    void looseBackIsItsOwnReason()
    {
        auto shelf = itemAt(500, 1000, 400, 20);
        addPoint(*shelf, 0, 0, 5, true);
        QCOMPARE(colourOf(shelf), Warning);
        QCOMPARE(int(shelf->gWarning.rules), int(ItemWarning::BackLoose));
    }

    // Colouring every view judges each on its own wall and leaves the current view as it was.
    void everyViewIsColoured()
    {
        // The second view is added by hand. The width, height and depth calls act on the current
        // view, so CurrentView is switched to 1 to size that wall and then back to 0.
        project_->TotalViews = 2;
        project_->gViews.push_back(std::make_shared<CView>());
        project_->CurrentView = 1;
        project_->LetWidth(1000); // the second wall is narrower
        project_->LetHeight(2400);
        project_->LetDepth(580);
        project_->CurrentView = 0;
        auto first = itemAt(1500, 0, 500, 100);  // inside the first wall of 3 000
        auto second = itemAt(1500, 0, 500, 100); // beyond the second wall of 1 000
        // A starting colour matching neither code, so both items must be rewritten.
        first->gColor = 77;
        second->gColor = 77;
        view().gItems.push_back(first);
        project_->gViews[1]->gItems.push_back(second);
        project_->UpdateItemColorsAllViews();
        QCOMPARE(first->gColor, Normal);
        QCOMPARE(second->gColor, Warning);
        // The all-views pass must give back the current view it started with.
        QCOMPARE(project_->CurrentView, int16_t(0));
    }

    void otherViewsKeepTheirColours()
    {
        project_->TotalViews = 2;
        project_->gViews.push_back(std::make_shared<CView>());
        auto elsewhere = itemAt(-100, 0, 100, 100);
        elsewhere->gColor = 77;
        project_->gViews[1]->gItems.push_back(elsewhere);
        // Only the current view is judged: the item in view 1 lies outside its wall, yet keeps 77.
        project_->UpdateItemColors();
        QCOMPARE(elsewhere->gColor, 77);
        // Views are numbered 0 and 1, so 2 has no view, and the pass raises error 9.
        project_->CurrentView = 2;
        QCOMPARE(TestSupport::errorOf([&] { project_->UpdateItemColors(); }), 9);
    }
};

SORN_TEST_MAIN(ItemColorsTest)
#include "tst_itemcolors.moc"
