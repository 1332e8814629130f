/*
 * Tests how a SornProject turns mouse events into selections and drags, and how it limits the
 * vector a drag may take. Each test builds a fresh one-view project, 3000 wide, 2400 high and 600
 * deep. It installs a fake model host that counts label refreshes and switches snapping on or off.
 * Root trees are then built from plain items. MouseDown selects and captures a rounded start
 * point, and MouseMove only records the offset. MouseUp applies the move, pushes one undo record
 * and fits selected modules. HandleItemMovements is also called directly through setDrag and
 * allowed, which read the limited vector without moving anything.
 */
#include "../catalogue/SmallCatalogue.h"
#include "CDoorContainer.h"
#include "CSnapPoint.h"
#include "FakeHooks.h"
#include "ModelHost.h"
#include "ProgramState.h"
#include "SornProject.h"
#include "TestSupport.h"
#include "cItem.h"
#include "modUndo.h"

#include <QtTest/QtTest>

namespace {

// Builds a childless item at (x, y, 0) with the given width and height and a depth of 300.
std::shared_ptr<cItem> item(float x, float y, float width, float height, const QString &name = QString())
{
    auto node = std::make_shared<cItem>();
    node->gName = name;
    node->gV = AxisVector(x, y, 0);
    node->gCV = AxisVector(width, height, 300);
    return node;
}

// Drawing and mesh ids of -1 make a node invisible, so a click on it alone selects nothing.
void makeInvisible(cItem &node)
{
    node.gDrawingId = -1;
    node.gMeshId = -1;
}

// Point positions are relative to the owning item: in snappingCorrectsTheDrag a point at (0, 0)
// lies at the item's corner. back is true for the point on the dragged item.
std::shared_ptr<CSnapPoint> snapPoint(float x, float y, bool back)
{
    auto point = std::make_shared<CSnapPoint>();
    point->gV = AxisVector(x, y, 0);
    point->gIsBack = back;
    point->gCategory = -1;
    return point;
}

} // namespace

// Selecting trees by a click, dragging them, and the vector a drag may take.
class MouseEditingTest : public QObject
{
    Q_OBJECT

private:
    std::shared_ptr<SornProject> project_;
    // Counts refreshes and holds the snap switch that drags read; init installs a new one each
    // time.
    FakeModelHost host_;

    CView &view() { return project_->currentView(); }
    std::shared_ptr<cItem> add(const std::shared_ptr<cItem> &root)
    {
        view().gItems.push_back(root);
        return root;
    }
    // Index 1 of the offset is x and index 2 is y, matching the 1-based AxisVector components used
    // throughout.
    void setDrag(float dx, float dy)
    {
        project_->moveOffset()[1] = dx;
        project_->moveOffset()[2] = dy;
    }
    // Asks the project what the current offset may become; the answer is written into v, and
    // neither items nor the offset change.
    AxisVector allowed()
    {
        AxisVector v;
        project_->HandleItemMovements(v);
        return v;
    }

private slots:
    void init()
    {
        // The undo stack is global, so it is cleared for each test to start counts at zero.
        modUndo::ClearUndo();
        project_ = std::make_shared<SornProject>();
        project_->TotalViews = 1;
        project_->CreateViews();
        project_->LetWidth(3000);
        project_->LetHeight(2400);
        project_->LetDepth(600);
        gProject() = project_;
        host_ = FakeModelHost();
        ModelHost::install(&host_);
    }
    void cleanup() { ProgramState::reset(); }

    // --- Selection ---------------------------------------------------------------------------

    void clickSelectsWithinThirtyMillimetres_data()
    {
        QTest::addColumn<float>("x");
        QTest::addColumn<float>("y");
        QTest::addColumn<bool>("selected");
        // The box spans x 1000 to 1600 and y 0 to 400; a click within 30 of it on any side selects
        // it.
        QTest::newRow("30 left of the box") << 970.0f << 200.0f << true;
        QTest::newRow("30 right of and above the box") << 1630.0f << 430.0f << true;
        QTest::newRow("31 left of the box") << 969.0f << 200.0f << false;
        QTest::newRow("31 right of the box") << 1631.0f << 200.0f << false;
        QTest::newRow("31 above the box") << 1300.0f << 431.0f << false;
        QTest::newRow("30 below the box") << 1300.0f << -30.0f << true;
        // The click is rounded to whole millimetres half to even: 969.5 becomes 970 (inside the
        // margin), 1631.5 becomes 1632 (outside), and 1630.5 becomes 1630.
        QTest::newRow("969.5 rounds to 970") << 969.5f << 200.0f << true;
        QTest::newRow("1631.5 rounds to 1632") << 1631.5f << 200.0f << false;
        QTest::newRow("1630.5 rounds to 1630") << 1630.5f << 200.0f << true;
    }
    void clickSelectsWithinThirtyMillimetres()
    {
        QFETCH(float, x);
        QFETCH(float, y);
        QFETCH(bool, selected);
        auto tree = add(item(1000, 0, 600, 400));
        project_->MouseDown(1, 0, x, y);
        QCOMPARE(tree->gSelected, selected);
        // The colour follows the selection state.
        QCOMPARE(tree->gColor, selected ? cItem::SelectedColor : cItem::NormalColor);
        QCOMPARE(project_->GetSelCount(), selected ? 1 : 0);
    }

    void clickOnAnyNodeSelectsTheWholeTree()
    {
        // A module: an invisible root, three parts, one of them with a part of its own.
        auto module = add(item(0, 0, 0, 0, QStringLiteral("module")));
        // The root has no size and is invisible, so it can only be reached through a part.
        makeInvisible(*module);
        module->gModuleType = 1;
        for (int i = 0; i < 3; ++i)
            module->gChilds.push_back(item(1000 + 600 * i, 0, 500, 2000));
        module->gChilds[2]->gChilds.push_back(item(2250, 1000, 200, 100));
        auto other = add(item(100, 0, 400, 400, QStringLiteral("other")));
        other->gSelected = true;

        // The click at 2300, 1050 falls only on the nested part, which spans 2250 to 2450.
        project_->MouseDown(1, 0, 2300, 1050); // on the innermost part
        // Five nodes are selected: the root, its three parts and the nested part; the earlier
        // selection of other is cleared.
        QCOMPARE(project_->GetSelCount(), 5);
        QVERIFY(module->gSelected);
        for (const auto &part : module->gChilds)
            QVERIFY(part->gSelected);
        QVERIFY(module->gChilds[2]->gChilds[0]->gSelected);
        QVERIFY(!other->gSelected);
        QVERIFY(project_->SelectedItemsIsModule());

        // A click on other selects only that tree and ends the module selection.
        project_->MouseDown(1, 0, 200, 200);
        QCOMPARE(project_->GetSelCount(), 1);
        QVERIFY(!project_->SelectedItemsIsModule());
        QCOMPARE(project_->GetSelectItems(), ItemList{other});
    }

    void hiddenOrInvisibleNodesAreSelectedOnlyThroughADescendant_data()
    {
        QTest::addColumn<bool>("hiddenBySideOption");
        QTest::newRow("hidden by a side option") << true;
        QTest::newRow("invisible") << false;
    }
    void hiddenOrInvisibleNodesAreSelectedOnlyThroughADescendant()
    {
        QFETCH(bool, hiddenBySideOption);
        // The root spans 0 to 2000, its only child 1500 to 1800.
        auto root = add(item(0, 0, 2000, 1000));
        if (hiddenBySideOption)
            root->gDisabledByModSideOpt = true;
        else
            root->gDrawingId = root->gMeshId = -1;
        auto child = item(1500, 0, 300, 300);
        root->gChilds.push_back(child);

        // A click on the hidden or invisible root alone selects nothing; a click on its child
        // selects the whole tree, root included.
        project_->MouseDown(1, 0, 500, 500); // on the root alone
        QCOMPARE(project_->GetSelCount(), 0);
        project_->MouseDown(1, 0, 1600, 100); // on the child
        QVERIFY(root->gSelected);
        QVERIFY(child->gSelected);
    }

    void clickWhereTreesOverlapSelectsBoth()
    {
        auto a = add(item(0, 0, 1000, 1000));
        auto b = add(item(800, 0, 1000, 1000));
        auto c = add(item(2000, 0, 500, 500));
        // x 900 lies in both a (0 to 1000) and b (800 to 1800), so both trees are selected; c is
        // not.
        project_->MouseDown(1, 0, 900, 500);
        QVERIFY(a->gSelected);
        QVERIFY(b->gSelected);
        QVERIFY(!c->gSelected);
    }

    void clickIntoEmptySpaceDeselectsAndRecordsNothing()
    {
        auto a = add(item(0, 0, 500, 500));
        a->gChilds.push_back(item(100, 100, 100, 100));
        a->SelectItemTree();
        project_->MouseDown(1, 0, 2000, 2000);
        QCOMPARE(project_->GetSelCount(), 0);
        // Edit mode starts even though nothing was hit. MouseUp returns it to 0 and, with nothing
        // selected to move, pushes no undo record.
        QCOMPARE(project_->gEditMode, 1);
        project_->MouseMove(1, 0, 2100, 1900);
        project_->MouseUp(1, 0, 2100, 1900);
        QVERIFY(modUndo::gUndoStack().isEmpty());
        QCOMPARE(project_->gEditMode, 0);
        QCOMPARE(a->gV[1], 0.0f);
    }

    void otherButtonsDoNotSelectOrDrag()
    {
        auto a = add(item(0, 0, 500, 500));
        // Button 2 neither selects nor enters edit mode.
        project_->MouseDown(2, 0, 100, 100);
        QVERIFY(!a->gSelected);
        QCOMPARE(project_->gEditMode, 0);
    }

    void deselectingClearsEveryNode()
    {
        auto a = add(item(0, 0, 500, 500));
        a->gChilds.push_back(item(100, 100, 100, 100));
        auto b = add(item(600, 0, 500, 500));
        a->SelectItemTree();
        b->SelectItemTree();
        // Every node of both trees is cleared, the child included.
        project_->DeselectItems();
        QCOMPARE(project_->GetSelCount(), 0);
    }

    // --- Dragging ----------------------------------------------------------------------------

    void captureIsTheNearestWholeMillimetre_data()
    {
        QTest::addColumn<float>("x");
        QTest::addColumn<float>("y");
        QTest::addColumn<float>("capX");
        QTest::addColumn<float>("capY");
        // Capture rounds half to even: 100.5 goes to 100, 101.5 to 102, 0.5 to 0, 1.5 to 2, and
        // -3.6 to -4.
        QTest::newRow("100.5 to even") << 100.5f << 0.5f << 100.0f << 0.0f;
        QTest::newRow("101.5 to even") << 101.5f << 1.5f << 102.0f << 2.0f;
        QTest::newRow("below the half") << 99.49f << -3.6f << 99.0f << -4.0f;
    }
    void captureIsTheNearestWholeMillimetre()
    {
        QFETCH(float, x);
        QFETCH(float, y);
        QFETCH(float, capX);
        QFETCH(float, capY);
        project_->MouseDown(1, 0, x, y);
        QCOMPARE(project_->gMCapX, capX);
        QCOMPARE(project_->gMCapY, capY);
        QCOMPARE(project_->gEditMode, 1);
        // The move itself is neither rounded nor limited.
        project_->MouseMove(1, 0, x - 5000.25f, y + 10.25f);
        // The offset is the pointer minus the capture: 100.5 - 5000.25 - 100 = -4999.75.
        QCOMPARE(project_->moveOffset()[1], x - 5000.25f - capX);
        QCOMPARE(project_->moveOffset()[2], y + 10.25f - capY);
    }

    void pointOutsideTheWholeNumberRangeFails()
    {
        // MouseDown raises error 6 for this point and does not enter edit mode.
        QCOMPARE(TestSupport::errorOf([&] { project_->MouseDown(1, 0, 40000.0f, 0.0f); }), 6);
        QCOMPARE(project_->gEditMode, 0);
    }

    void clickWithoutMovementBringsAnItemInsideTheSetbackLine()
    {
        view().gSetbackLeft = 100;
        auto a = add(item(80, 0, 400, 500));
        project_->MouseDown(1, 0, 200, 200);
        project_->MouseUp(1, 0, 200, 200);
        // The left edge at 80 is brought to the setback at 100, a move of 20, recorded as one
        // Moved undo record with the vector (20, 0, 0).
        QCOMPARE(a->gV[1], 100.0f);
        QCOMPARE(modUndo::gUndoStack().Count(), 1);
        const UndoRecord &record = modUndo::gUndoStack().Top();
        QCOMPARE(record.mode, UndoRecord::Moved);
        QCOMPARE(record.items, ItemList{a});
        QCOMPARE(record.x, 20.0f);
        QCOMPARE(record.y, 0.0f);
        QCOMPARE(record.z, 0.0f);
        // The offset is back to zero after the move is applied.
        QCOMPARE(project_->moveOffset()[1], 0.0f);
    }

    void twoSelectedTreesMoveByOneVectorAndUndoTogether()
    {
        auto a = add(item(500, 0, 600, 800));
        a->gChilds.push_back(item(550, 100, 100, 100));
        auto b = add(item(1000, 200, 600, 800));
        // 1050 lies in both a (500 to 1100) and b (1000 to 1600), so both trees are selected.
        project_->MouseDown(1, 0, 1050, 500); // where both overlap
        project_->MouseMove(1, 0, 1100, 550);
        // While dragging nothing has moved yet.
        QCOMPARE(a->gV[1], 500.0f);
        // With the capture at (1050, 500), the pointer at (1250.5, 560) gives the offset (200.5,
        // 60).
        project_->MouseMove(1, 0, 1250.5, 560);
        const int refreshesBefore = host_.refreshes;
        project_->MouseUp(1, 0, 1250.5, 560);
        QCOMPARE(host_.refreshes, refreshesBefore + 2); // every moved tree refreshes the label

        // 500 + 200.5 = 700.5; the child moves with its parent, 550 + 200.5 = 750.5.
        QCOMPARE(a->gV[1], 700.5f);
        QCOMPARE(a->gV[2], 60.0f);
        QCOMPARE(a->gChilds[0]->gV[1], 750.5f);
        QCOMPARE(b->gV[1], 1200.5f);
        QCOMPARE(b->gV[2], 260.0f);
        const UndoRecord &record = modUndo::gUndoStack().Top();
        QCOMPARE(record.mode, UndoRecord::Moved);
        // One record holds both trees and the single shared vector.
        QCOMPARE(record.items, (ItemList{a, b}));
        QCOMPARE(record.x, 200.5f);
        QCOMPARE(record.y, 60.0f);

        // One Undo moves every tree back, the child included, and empties the stack.
        modUndo::Undo();
        QCOMPARE(a->gV[1], 500.0f);
        QCOMPARE(a->gV[2], 0.0f);
        QCOMPARE(a->gChilds[0]->gV[1], 550.0f);
        QCOMPARE(b->gV[1], 1000.0f);
        QCOMPARE(b->gV[2], 200.0f);
        QVERIFY(modUndo::gUndoStack().isEmpty());
    }

    void rightButtonUpEndsALeftButtonDrag()
    {
        auto a = add(item(500, 0, 600, 800));
        project_->MouseDown(1, 0, 600, 100);
        project_->MouseMove(1, 0, 700, 100);
        project_->MouseUp(2, 0, 700, 100);
        // The 100 dragged so far is applied, though the released button is the right one.
        QCOMPARE(a->gV[1], 600.0f);
        QCOMPARE(project_->gEditMode, 0);
        QCOMPARE(modUndo::gUndoStack().Count(), 1);
    }

    void mouseMovesOutsideADragChangeNothing()
    {
        auto a = add(item(500, 0, 600, 800));
        a->gSelected = true;
        // Without a preceding MouseDown, the move records no offset, and the release moves
        // nothing, pushes nothing and refreshes nothing.
        project_->MouseMove(1, 0, 900, 900);
        QCOMPARE(project_->moveOffset()[1], 0.0f);
        QCOMPARE(project_->moveOffset()[2], 0.0f);
        project_->MouseUp(1, 0, 900, 900);
        QCOMPARE(a->gV[1], 500.0f);
        QVERIFY(modUndo::gUndoStack().isEmpty());
        QCOMPARE(host_.refreshes, 0);
    }

    void everyMouseUpFitsTheSelectedModuleToTheNearerSide_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<bool>("dragging");
        QTest::newRow("left button after a drag") << 1 << true;
        QTest::newRow("right button, no drag") << 2 << false;
    }
    void everyMouseUpFitsTheSelectedModuleToTheNearerSide()
    {
        QFETCH(int, button);
        QFETCH(bool, dragging);
        // Catalogue entries 20 and 21 get gModOptSide 1; the items below use them through gId.
        Fixture::item(20)->gModOptSide = 1;
        Fixture::item(21)->gModOptSide = 1;
        // The selected module's side piece at 1000 has a side piece 80 to its left and one 20 to
        // its right: side choice 0 closes the smaller gap.
        auto module = add(item(0, 0, 0, 0, QStringLiteral("module")));
        makeInvisible(*module);
        auto side = item(1000, 0, 20, 2000);
        side->gId = 20;
        module->gChilds.push_back(side);
        auto left = add(item(920, 0, 20, 2000));
        left->gId = 20;
        auto right = add(item(1020, 0, 20, 1000));
        right->gId = 21;
        // In the left-button row a drag starts on empty space, so MouseUp ends a drag; the
        // right-button row has no drag at all.
        if (dragging)
            project_->MouseDown(1, 0, 2500, 2000); // selects nothing
        module->SelectItemTree();
        project_->MouseUp(int16_t(button), 0, 2500, 2000);
        // The module's side piece moves 20 to the right, onto the right piece's place at x 1020.
        QCOMPARE(side->gV[1], 1020.0f);
        QVERIFY(right->gDisabledByModSideOpt); // the lower of two side pieces at one place
        QVERIFY(!side->gDisabledByModSideOpt);
    }

    // --- Movement limits ---------------------------------------------------------------------

    void dragIsHeldInsideTheWall_data()
    {
        QTest::addColumn<int>("setbackLeft");
        QTest::addColumn<int>("setbackRight");
        QTest::addColumn<int>("width");
        QTest::addColumn<QRectF>("box"); // x, y, width, height of the selected item
        QTest::addColumn<QPointF>("drag");
        QTest::addColumn<QPointF>("expected");
        const int w = 3000;
        QTest::newRow("inside") << 0 << 0 << w << QRectF(500, 100, 400, 500) << QPointF(-200, 300) << QPointF(-200, 300);
        // The left edge at 300 moved by -500 would reach -200; it is held at the setback 100, a
        // move of -200.
        QTest::newRow("left setback") << 100 << 0 << w << QRectF(300, 0, 400, 500) << QPointF(-500, 0) << QPointF(-200, 0);
        // The right edge at 2900 may reach 3000 - 50 = 2950, a move of 50.
        QTest::newRow("right setback") << 0 << 50 << w << QRectF(2500, 0, 400, 500) << QPointF(200, 0) << QPointF(50, 0);
        // On a span of 1800 a 2000-wide item at -50 fails both sides; the right edge at 1950 needs
        // -150, and that wins.
        QTest::newRow("wider than the span: right edge wins")
            << 0 << 0 << 1800 << QRectF(-50, 0, 2000, 500) << QPointF(0, 0) << QPointF(-150, 0);
        // The bottom at 100 moved down 300 stops at the floor, a move of -100.
        QTest::newRow("floor") << 0 << 0 << w << QRectF(500, 100, 400, 500) << QPointF(0, -300) << QPointF(0, -100);
        // The top at 100 + 500 + 1800 = 2400 equals the height and is allowed.
        QTest::newRow("top exactly at the height")
            << 0 << 0 << w << QRectF(500, 100, 400, 500) << QPointF(0, 1800) << QPointF(0, 1800);
        // A top at 2500 is held at 2400, so 1900 becomes 1800.
        QTest::newRow("top above the height")
            << 0 << 0 << w << QRectF(500, 100, 400, 500) << QPointF(0, 1900) << QPointF(0, 1800);
        // Fractional moves under the limit are kept as they are.
        QTest::newRow("top just under the height")
            << 0 << 0 << w << QRectF(500, 100, 400, 500) << QPointF(0, 1799.5) << QPointF(0, 1799.5);
        // The right edge is tested where the drag put the item, not where the left correction put
        // it: 950 wide on a span from 100 to 1000, dragged to -50, it ends at 900 and stays on the
        // left line.
        QTest::newRow("left correction is not tested again on the right")
            << 100 << 0 << 1000 << QRectF(0, 0, 950, 500) << QPointF(-50, 0) << QPointF(100, 0);
        // Likewise the top is tested where the drag put the item: 2410 high, dragged to -20, its top
        // stays under the height.
        QTest::newRow("floor correction is not tested again at the top")
            << 0 << 0 << w << QRectF(500, 0, 400, 2410) << QPointF(0, -20) << QPointF(0, 0);
    }
    void dragIsHeldInsideTheWall()
    {
        QFETCH(int, setbackLeft);
        QFETCH(int, setbackRight);
        QFETCH(int, width);
        QFETCH(QRectF, box);
        QFETCH(QPointF, drag);
        QFETCH(QPointF, expected);
        view().gSetbackLeft = setbackLeft;
        view().gSetbackRight = setbackRight;
        project_->LetWidth(int16_t(width));
        auto a = add(item(float(box.x()), float(box.y()), float(box.width()), float(box.height())));
        a->gSelected = true;
        setDrag(float(drag.x()), float(drag.y()));
        // Both settings must give the same vector.
        for (const bool snap : {false, true}) { // nothing within reach of a snap point
            host_.snap = snap;
            const AxisVector v = allowed();
            QCOMPARE(v[1], float(expected.x()));
            QCOMPARE(v[2], float(expected.y()));
            QCOMPARE(v[3], 0.0f);
        }
        // The question changes nothing.
        QCOMPARE(a->gV[1], float(box.x()));
        QCOMPARE(project_->moveOffset()[1], float(drag.x()));
    }

    void onlySelectedVisibleNodesLimit()
    {
        view().gSetbackLeft = 100;
        auto unselected = add(item(0, 0, 50, 50)); // left of the line, not selected
        auto invisible = add(item(10, 0, 50, 50));
        makeInvisible(*invisible);
        invisible->gSelected = true;
        auto parent = add(item(-500, 0, 300, 300)); // unselected
        auto child = item(400, 0, 100, 100);
        child->gSelected = true;
        parent->gChilds.push_back(child);
        setDrag(-250, 0);
        // The unselected item and the invisible selected item, both left of the line, do not
        // limit; the selected child at 400 may move left at most 400 - 100 = 300.
        QCOMPARE(allowed()[1], -250.0f);
        setDrag(-350, 0);
        QCOMPARE(allowed()[1], -300.0f); // the selected child's left edge on the line
        child->gSelected = false;
        // Once the child is deselected, nothing visible and selected remains, so the drag is
        // unlimited.
        QCOMPARE(allowed()[1], -350.0f);
    }

    void snappingCorrectsTheDrag()
    {
        // A resting item with a point at (1000, 0); the dragged item's back point at its corner.
        auto resting = add(item(1000, 0, 500, 500));
        resting->gSnapPoints.push_back(snapPoint(0, 0, false));
        auto moving = add(item(300, 0, 400, 400));
        moving->gSnapPoints.push_back(snapPoint(0, 0, true));
        moving->gSelected = true;
        setDrag(680, 10);
        // With snapping off, the drag is unchanged.
        QCOMPARE(allowed()[1], 680.0f); // snapping off
        QCOMPARE(allowed()[2], 10.0f);
        host_.snap = true;
        // The dragged corner at (980, 10) is within reach of the resting point at (1000, 0), so
        // the drag becomes (700, 0).
        QCOMPARE(allowed()[1], 700.0f);
        QCOMPARE(allowed()[2], 0.0f);
        ModelHost::install(nullptr); // no host: off
        QCOMPARE(allowed()[1], 680.0f);
    }

    void dragLeavesTheDoorJoints_data()
    {
        QTest::addColumn<int>("doors");
        QTest::addColumn<int>("drawingId");
        QTest::addColumn<int>("variableDepth");
        QTest::addColumn<int>("setbackLeft");
        QTest::addColumn<float>("expected");
        // The item 400 wide at 600, dragged by 100 to span 700 to 1100; the joint runs from 983
        // to 1033 (three doors of 1033 on 3000 with overlap 50).
        QTest::newRow("3 doors: 117 to the left") << 3 << 0 << 1 << 0 << -17.0f;
        // With three doors the item, spanning 700 to 1100, covers the joint from 983 to 1033;
        // moving 117 left puts its right edge on 983, giving 100 - 117 = -17. Two doors have one
        // joint at 1475, outside the item.
        QTest::newRow("2 doors: the one joint is at 1475") << 2 << 0 << 1 << 0 << 100.0f;
        QTest::newRow("4 doors: no shift") << 4 << 0 << 1 << 0 << 100.0f;
        // A drawing id of -1 or a fixed depth leaves the drag unshifted.
        QTest::newRow("no built-in drawing") << 3 << -1 << 1 << 0 << 100.0f;
        QTest::newRow("fixed depth") << 3 << 0 << 0 << 0 << 100.0f;
        // Shifted by 117 the left edge would be at 583, left of the setback 600, so the shift is
        // dropped.
        QTest::newRow("shift would cross the setback line") << 3 << 0 << 1 << 600 << 100.0f;
        // A left edge at exactly 583 lies on the line and is allowed.
        QTest::newRow("shift ends on the setback line") << 3 << 0 << 1 << 583 << -17.0f;
    }
    void dragLeavesTheDoorJoints()
    {
        QFETCH(int, doors);
        QFETCH(int, drawingId);
        QFETCH(int, variableDepth);
        QFETCH(int, setbackLeft);
        QFETCH(float, expected);
        project_->Overlap = 50;
        project_->gDoors()->LetNumDoors(doors);
        view().gSetbackLeft = setbackLeft;
        auto a = add(item(600, 0, 400, 500));
        a->gDrawingId = drawingId;
        a->gVariableZDepth = variableDepth;
        a->gSelected = true;
        setDrag(100, 0);
        QCOMPARE(allowed()[1], expected);
    }

    void largestDoorShiftOfTheSelectionWins()
    {
        project_->Overlap = 50;
        project_->gDoors()->LetNumDoors(3);
        // Both reach into a joint: the first is 13 from leaving it to the right, the second 40
        // to the left.
        auto a = add(item(1020, 0, 300, 500));
        a->gVariableZDepth = 1;
        auto b = add(item(1600, 0, 406, 500));
        b->gVariableZDepth = 1;
        a->gSelected = b->gSelected = true;
        setDrag(0, 0);
        // a (1020 to 1320) needs 1033 - 1020 = 13 to the right, and b (1600 to 2006) needs 40 to
        // the left of the joint at 1966; the larger shift, -40, is taken.
        QCOMPARE(allowed()[1], -40.0f);
    }
};

SORN_TEST_MAIN(MouseEditingTest)
#include "tst_mouseediting.moc"
