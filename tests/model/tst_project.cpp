/*
 * Checks SornProject against a small in-memory catalogue. It covers per-view measurements with
 * their rounding and range errors, and the ids and object numbers given to items in view trees. It
 * also covers AddItem with its undo record, selection, catalogue lookups made through the open
 * project, and loose accessories that may ask for a cut length. Each slot builds its own project,
 * standalone or installed as the open one through gProject(), and reads results back through
 * public accessors, with errors observed as numbers through TestSupport::errorOf. init and cleanup
 * reset the shared program state around every slot so that nothing one slot sets reaches the next.
 */
#include "../catalogue/SmallCatalogue.h"
#include "ProgramState.h"
#include "SornError.h"
#include "ProjectLookups.h"
#include "SornProject.h"
#include "TestSupport.h"
#include "modUndo.h"

#include <QtTest/QtTest>

#include <functional>
#include <limits>

using Fixture::ArticleData;

namespace {

// The largest int32_t, the top of the id and object-number range probed below.
constexpr int32_t LastId = std::numeric_limits<int32_t>::max();

// Builds a bare item with a chosen unique id and first coordinate; gV is read from index 1 upward
// as x, y and z, as the minimum-position slot shows.
std::shared_ptr<cItem> node(int32_t uniqueId = 0, float x = 0.0f)
{
    auto item = std::make_shared<cItem>();
    item->gUniqueId = uniqueId;
    item->gV[1] = x;
    return item;
}

// Builds a named item whose child list copies the given shared pointers, so the caller keeps
// handles to the very children placed in the tree.
std::shared_ptr<cItem> named(const QString &name, std::initializer_list<std::shared_ptr<cItem>> children = {})
{
    auto item = std::make_shared<cItem>();
    item->gName = name;
    item->gChilds.assign(children.begin(), children.end());
    return item;
}

// A project with `views` empty views.
std::shared_ptr<SornProject> projectWithViews(int16_t views)
{
    auto project = std::make_shared<SornProject>();
    // TotalViews is set before CreateViews, which appends that many views, as
    // createViewsAppendsEmptyViews checks.
    project->TotalViews = views;
    project->CreateViews();
    return project;
}

} // namespace

// Registers the lambda and optional-string types with Qt's meta-type system so QTest data columns
// can carry them.
Q_DECLARE_METATYPE(std::function<void(SornProject &)>)
Q_DECLARE_METATYPE(std::optional<QString>)

// The project's fields and measurements, its views with their item lists and ids, and the loose
// accessories.
class ProjectTest : public QObject
{
    Q_OBJECT

private:
    // Text source installed in init; its map is emptied per slot, and slots insert only the keys
    // their prompts need, such as SET_LENGTH and MM.
    Fixture::Translator translator_;

private slots:
    // Runs before every slot; the undo stack is global to modUndo, so clearing it here keeps
    // record counts in one slot free of another slot's records.
    void init()
    {
        TestSupport::resetHome();
        TestSupport::messages().clear();
        translator_.texts.clear();
        TextTranslator::install(&translator_);
        modUndo::ClearUndo();
    }
    // Resets ProgramState after every slot, so catalogue rows and other state one slot created do
    // not carry over.
    void cleanup() { ProgramState::reset(); }

    // --- Measurements --------------------------------------------------------------------------

    void freshProjectReadsZeroEverywhere()
    {
        SornProject project;
        QCOMPARE(project.Width(), int16_t(0));
        QCOMPARE(project.Height(), int16_t(0));
        QCOMPARE(project.Depth(), int16_t(0));
        QCOMPARE(project.TotalWidth(), int16_t(0));
        QCOMPARE(project.CeilingHeight(), int16_t(0));
        QCOMPARE(project.TotalViews, int16_t(0));
        QCOMPARE(project.CurrentView, int16_t(0));
        QVERIFY(project.gViews.empty());
        QCOMPARE(project.gCurObjectId, 0);
        QVERIFY(!project.Changed);
        QVERIFY(project.Name.isEmpty());
        QCOMPARE(project.c_ExtraCost, Currency());
        // Rebate groups run from 1 to 4 and views from 0 to 2, the ranges the error slots below
        // confirm.
        for (int32_t index = 1; index <= 4; ++index)
            QCOMPARE(project.Rebate(index), int16_t(0));
        for (int32_t view = 0; view <= 2; ++view) {
            QCOMPARE(project.GetWidth(view), 0.0f);
            QCOMPARE(project.GetDepth(view), 0.0f);
        }
        // The door set comes into being on first use, empty, with the selection at 0 and 0.
        const auto doors = project.gDoors();
        QVERIFY(doors);
        QCOMPARE(doors->gSelDoor, 0);
        QCOMPARE(doors->gDoors.GetLastIndex(), -1);
        // The second call returns the same pointer, so the set made on first use is kept rather
        // than rebuilt.
        QCOMPARE(project.gDoors(), doors);
    }

    void heightIsSharedAndTheOtherMeasuresArePerView()
    {
        SornProject project;
        // With CurrentView still 0 the Let calls write view 0; only Height is shared by all views,
        // so after switching to view 2 every other measure reads 0.
        project.LetHeight(2400);
        project.LetWidth(3000);
        project.LetDepth(600);
        project.LetTotalWidth(3100);
        project.LetCeilingHeight(2500);
        project.CurrentView = 2;
        QCOMPARE(project.Height(), int16_t(2400));
        QCOMPARE(project.Width(), int16_t(0));
        QCOMPARE(project.Depth(), int16_t(0));
        QCOMPARE(project.TotalWidth(), int16_t(0));
        QCOMPARE(project.CeilingHeight(), int16_t(0));
        project.CurrentView = 1;
        QCOMPARE(project.Width(), int16_t(0));
        // GetWidth and GetDepth take an explicit view index and return float, independent of
        // CurrentView.
        QCOMPARE(project.GetWidth(0), 3000.0f);
        QCOMPARE(project.GetDepth(0), 600.0f);
    }

    void setWidthRoundsHalfToEven_data()
    {
        QTest::addColumn<float>("given");
        QTest::addColumn<float>("stored");
        // Halves go to the even neighbour: 2500.5 and 1200.5 fall to 2500 and 1200 while 1201.5
        // rises to 1202, and -0.5 rounds to 0.
        QTest::newRow("2500.5") << 2500.5f << 2500.0f;
        QTest::newRow("1200.5") << 1200.5f << 1200.0f;
        QTest::newRow("1201.5") << 1201.5f << 1202.0f;
        QTest::newRow("-0.5") << -0.5f << 0.0f;
        QTest::newRow("32767") << 32767.0f << 32767.0f;
    }
    void setWidthRoundsHalfToEven()
    {
        QFETCH(float, given);
        QFETCH(float, stored);
        SornProject project;
        project.SetWidth(1, given);
        project.SetDepth(1, given);
        QCOMPARE(project.GetWidth(1), stored);
        QCOMPARE(project.GetDepth(1), stored);
        // Only view 1 was written; view 0 stays at 0.
        QCOMPARE(project.GetWidth(0), 0.0f);
    }

    void badViewIndexOrValueStoresNothing_data()
    {
        QTest::addColumn<int>("error");
        QTest::addColumn<std::function<void(SornProject &)>>("call");
        using Call = std::function<void(SornProject &)>;
        // Valid view indexes are 0 to 2; 3 and -1 raise error 9, whether passed directly or
        // reached through CurrentView.
        QTest::newRow("SetWidth(3)") << 9 << Call([](SornProject &p) { p.SetWidth(3, 100); });
        QTest::newRow("SetDepth(-1)") << 9 << Call([](SornProject &p) { p.SetDepth(-1, 100); });
        QTest::newRow("GetDepth(-1)") << 9 << Call([](SornProject &p) { p.GetDepth(-1); });
        QTest::newRow("GetWidth(3)") << 9 << Call([](SornProject &p) { p.GetWidth(3); });
        QTest::newRow("Width in view 3") << 9 << Call([](SornProject &p) { p.CurrentView = 3; p.LetWidth(100); });
        QTest::newRow("Height in view -1") << 9 << Call([](SornProject &p) { p.CurrentView = -1; p.Height(); });
        // 32767.5 rounds half to even to 32768, one past the int16 maximum, so error 6 is expected
        // rather than a stored 32767.
        QTest::newRow("width above the 16-bit range") << 6 << Call([](SornProject &p) { p.SetWidth(0, 32767.5f); });
        QTest::newRow("depth below the 16-bit range") << 6 << Call([](SornProject &p) { p.SetDepth(2, -40000.0f); });
    }
    void badViewIndexOrValueStoresNothing()
    {
        QFETCH(int, error);
        QFETCH(std::function<void(SornProject &)>, call);
        SornProject project;
        QCOMPARE(TestSupport::errorOf([&] { call(project); }), error);
        // After any failing call every view still reads 0 width and depth: a failure stores
        // nothing, not even a clamped value.
        for (int32_t view = 0; view <= 2; ++view) {
            QCOMPARE(project.GetWidth(view), 0.0f);
            QCOMPARE(project.GetDepth(view), 0.0f);
        }
    }

    void planSpanLeavesOutTheSetbacks()
    {
        auto project = projectWithViews(2);
        project->CurrentView = 1;
        project->LetWidth(3000);
        project->gViews[1]->gSetbackLeft = 100;
        project->gViews[1]->gSetbackRight = 150;
        // Plan width is the width minus both setbacks, 3000 - 100 - 150 = 2750, and PlanLeft is
        // the left setback.
        QCOMPARE(project->PlanWidth(), int16_t(2750));
        QCOMPARE(project->PlanLeft(), int16_t(100));
        project->gViews[1]->gSetbackLeft = -40000; // a plan beyond the 16-bit range
        // With a left setback of -40000 the span becomes 3000 + 40000 - 150 = 42850, past 32767,
        // and the left edge lies below -32768, so both raise error 6.
        QCOMPARE(TestSupport::errorOf([&] { project->PlanWidth(); }), 6);
        QCOMPARE(TestSupport::errorOf([&] { project->PlanLeft(); }), 6);
        project->CurrentView = 2; // no such view
        QCOMPARE(TestSupport::errorOf([&] { project->PlanWidth(); }), 9);
    }

    void rebatesByPriceGroup()
    {
        SornProject project;
        // Price groups run from 1 to 4; 0 and 5 raise error 9 on read and on write.
        QCOMPARE(TestSupport::errorOf([&] { project.Rebate(0); }), 9);
        QCOMPARE(TestSupport::errorOf([&] { project.Rebate(5); }), 9);
        QCOMPARE(TestSupport::errorOf([&] { project.LetRebate(5, 1); }), 9);
        // Setting group 2 leaves the other three groups at 0.
        project.LetRebate(2, 10);
        QCOMPARE(project.Rebate(1), int16_t(0));
        QCOMPARE(project.Rebate(2), int16_t(10));
        QCOMPARE(project.Rebate(3), int16_t(0));
        QCOMPARE(project.Rebate(4), int16_t(0));
    }

    // --- Views, item lists and ids -------------------------------------------------------------

    void createViewsAppendsEmptyViews()
    {
        auto project = projectWithViews(3);
        // CreateViews appends TotalViews fresh views, each with no items and zero setbacks.
        QCOMPARE(int(project->gViews.size()), 3);
        for (const auto &view : project->gViews) {
            QVERIFY(view->gItems.empty());
            QCOMPARE(view->gSetbackLeft, 0);
            QCOMPARE(view->gSetbackRight, 0);
        }
    }

    void nextUniqueIdCountsEveryNodeInEveryView()
    {
        auto project = projectWithViews(2);
        // With no items at all the next id is 0.
        QCOMPARE(project->GetNextUniqueId(), 0);
        // Ids 0, 1 and 4 nest in one tree of view 0 and id 2 is a root of view 1; the result is
        // one above the largest, 4 + 1 = 5, so the gap at 3 is passed over while the top has room.
        auto deep = node(0);
        deep->gChilds.push_back(node(1));
        deep->gChilds.front()->gChilds.push_back(node(4));
        project->gViews[0]->gItems.push_back(deep);
        project->gViews[1]->gItems.push_back(node(2));
        QCOMPARE(project->GetNextUniqueId(), 5);
    }

    // The largest 32-bit id is legal data but has no next: the lowest id from 0 up that no node
    // carries (any depth, any view; negative ids take nothing away).
    void nextUniqueIdAtTheTopOfTheRange_data()
    {
        QTest::addColumn<QList<int>>("ids");
        QTest::addColumn<int>("next");
        const int last = LastId;
        // Traces: {3, last-1} gives last, one above the largest; {last} has no next, so the lowest
        // free id from 0 is 0; {0, last, 1, 3} leaves 2 as the lowest free; {-1, last, -2, 0}
        // leaves 1.
        QTest::newRow("one below the largest") << QList<int>{3, last - 1} << last;
        QTest::newRow("the largest") << QList<int>{last} << 0;
        QTest::newRow("the largest, a gap below") << QList<int>{0, last, 1, 3} << 2;
        QTest::newRow("the largest, negatives") << QList<int>{-1, last, -2, 0} << 1;
    }
    void nextUniqueIdAtTheTopOfTheRange()
    {
        QFETCH(QList<int>, ids);
        QFETCH(int, next);
        auto project = projectWithViews(2);
        // The first id becomes the root of view 0; takeFirst removes it so the loop places only
        // the rest.
        auto root = node(ids.takeFirst());
        project->gViews[0]->gItems.push_back(root);
        // The others alternately deep in that tree and roots of the second view.
        cItem *deepest = root.get();
        // Even positions extend a single chain downward, each new node a child of the last one
        // placed, and odd positions become roots of view 1. For {0, last, 1, 3}: 0 is the root,
        // last its child, 1 a root of view 1, and 3 a child of the node holding last.
        for (qsizetype i = 0; i < ids.size(); ++i) {
            if (i % 2 == 0) {
                deepest->gChilds.push_back(node(ids[i]));
                deepest = deepest->gChilds.back().get();
            } else {
                project->gViews[1]->gItems.push_back(node(ids[i]));
            }
        }
        QCOMPARE(project->GetNextUniqueId(), next);
    }

    // The object counter counts up to the largest 32-bit number and stays there: a new root then
    // takes that number while no node carries it, else the lowest number none carries.
    void objectNumbersAtTheTopOfTheRange_data()
    {
        QTest::addColumn<int>("counter");
        QTest::addColumn<QList<int>>("placed"); // object numbers of roots already in the view
        QTest::addColumn<QList<int>>("taken");  // by three roots added one after the other
        const int last = LastId;
        // Traces: from last - 2 the three roots take last - 2, last - 1 and last, and the counter
        // stops at last. From last - 1 the third root finds last in use and takes 1, the lowest
        // number outside 0, 2, last - 1 and last. From last with 0 and 1 placed: last, then 2 and
        // 3. With last already placed: 2, 4 and 5.
        QTest::newRow("counted up to the largest") << last - 2 << QList<int>{0, 2} << QList<int>{last - 2, last - 1, last};
        QTest::newRow("then the lowest free") << last - 1 << QList<int>{0, 2} << QList<int>{last - 1, last, 1};
        QTest::newRow("the largest free") << last << QList<int>{0, 1} << QList<int>{last, 2, 3};
        QTest::newRow("the largest taken") << last << QList<int>{last, 1, 0, 3} << QList<int>{2, 4, 5};
    }
    void objectNumbersAtTheTopOfTheRange()
    {
        QFETCH(int, counter);
        QFETCH(QList<int>, placed);
        QFETCH(QList<int>, taken);
        auto project = projectWithViews(1);
        for (const int number : placed) {
            auto root = named(QStringLiteral("placed"), {named(QStringLiteral("child"))});
            // Root and child carry the same number, matching how AddItem numbers a tree, as the
            // loop below checks for each new root.
            root->gTrueObjectId = root->gChilds.front()->gTrueObjectId = number;
            project->gViews[0]->gItems.push_back(root);
        }
        project->gCurObjectId = counter;
        QList<int> numbers;
        for (int i = 0; i < 3; ++i) {
            auto root = named(QStringLiteral("new"), {named(QStringLiteral("child"))});
            project->AddItem(root);
            // A new root's object number is copied down to its child.
            QCOMPARE(root->gChilds.front()->gTrueObjectId, root->gTrueObjectId);
            numbers << root->gTrueObjectId;
        }
        QCOMPARE(numbers, taken);
        // The counter advances once per root but stops at LastId; the int64_t sum keeps last - 1 +
        // 3 from overflowing before min clamps it.
        QCOMPARE(project->gCurObjectId, int32_t(std::min<int64_t>(int64_t(counter) + 3, LastId)));
    }

    void rootsTakeRunningObjectNumbersThatAreNeverHandedBack()
    {
        auto project = projectWithViews(1);
        std::vector<std::shared_ptr<cItem>> items;
        for (int i = 0; i < 3; ++i) {
            items.push_back(node());
            project->AddItem(items.back());
        }
        // Roots take 0, 1 and 2 from the running counter; the third also gets unique id 2, one
        // above the two roots already in the view.
        QCOMPARE(items[0]->gTrueObjectId, 0);
        QCOMPARE(items[1]->gTrueObjectId, 1);
        QCOMPARE(items[2]->gTrueObjectId, 2);
        QCOMPARE(items[2]->gUniqueId, 2);
        auto &roots = project->gViews[0]->gItems;
        // Removing the middle root frees number 1, yet the next root takes 3 and the counter moves
        // to 4: below the top, numbers run on instead of filling gaps.
        roots.erase(roots.begin() + 1);
        auto next = node();
        project->AddItem(next);
        QCOMPARE(next->gTrueObjectId, 3);
        QCOMPARE(project->gCurObjectId, 4);
    }

    void variableQuantitySubtreeHasNoObjectNumber()
    {
        auto project = projectWithViews(1);
        project->gCurObjectId = 7;
        auto grandChild = named(QStringLiteral("A11"));
        auto variable = named(QStringLiteral("A1"), {grandChild});
        // The variable-quantity child and everything below it get -1, while its sibling shares the
        // root's number 7, taken from the counter.
        variable->gIsVariableQuantity = true;
        auto sibling = named(QStringLiteral("A2"));
        auto root = named(QStringLiteral("A"), {variable, sibling});
        project->AddItem(root);
        QCOMPARE(root->gTrueObjectId, 7);
        QCOMPARE(variable->gTrueObjectId, -1);
        QCOMPARE(grandChild->gTrueObjectId, -1);
        QCOMPARE(sibling->gTrueObjectId, 7);
    }

    void itemsListIsViewsThenTreesInPreOrder()
    {
        auto project = projectWithViews(2);
        // GetItemsList walks the views in order and each tree in pre-order: a node, then its
        // children depth first.
        project->gViews[0]->gItems.push_back(
            named(QStringLiteral("A"), {named(QStringLiteral("A1"), {named(QStringLiteral("A11"))}), named(QStringLiteral("A2"))}));
        project->gViews[1]->gItems.push_back(named(QStringLiteral("B")));
        QStringList names;
        for (const auto &item : project->GetItemsList())
            names << item->gName;
        QCOMPARE(names, QStringList({"A", "A1", "A11", "A2", "B"}));

        project->CurrentView = 1;
        // GetRootItemsListCurView returns only the top-level items of CurrentView, without their
        // children.
        const ItemList roots = project->GetRootItemsListCurView();
        QCOMPARE(int(roots.size()), 1);
        QCOMPARE(roots.front()->gName, QStringLiteral("B"));
        // Views with no items give an empty list.
        QVERIFY(projectWithViews(3)->GetItemsList().empty());
    }

    void minimumPositionOverRootItems()
    {
        auto project = projectWithViews(2);
        AxisVector v(5, 6, 7);
        // With no items at all GetMinPos leaves the caller's vector as it was.
        project->GetMinPos(v);
        QCOMPARE(v, AxisVector(5, 6, 7)); // no items at all

        auto root = node(0, 300);
        root->gV[2] = 50;
        root->gChilds.push_back(node(0, -200)); // a child left of its root does not count
        project->gViews[1]->gItems.push_back(root);
        AxisVector fresh;
        project->GetMinPos(fresh);
        QCOMPARE(fresh, AxisVector(0, 0, 0)); // the first view is empty: the caller's values stay

        // Once view 0 has a root, the minimum runs over the roots of every view, seeded from that
        // root rather than from the caller's zeros: x = min(500, 300) = 300, y = min(80, 50) = 50,
        // z = min(-10, 0) = -10.
        auto first = node(0, 500);
        first->gV[2] = 80;
        first->gV[3] = -10;
        project->gViews[0]->gItems.push_back(first);
        AxisVector started;
        project->GetMinPos(started);
        QCOMPARE(started, AxisVector(300, 50, -10));
    }

    void doorTypeByIndex()
    {
        SornProject project;
        // Door indexes run from 0 to 6; 7 and -1 raise error 9, and an unset type reads 0.
        QCOMPARE(project.doorType(6), int16_t(0));
        QCOMPARE(project.doorType(0), int16_t(0));
        QCOMPARE(TestSupport::errorOf([&] { project.doorType(7); }), 9);
        QCOMPARE(TestSupport::errorOf([&] { project.doorType(-1); }), 9);
        project.LetDoorType(3, 2);
        QCOMPARE(project.doorType(3), int16_t(2));
    }

    void addItemRecordsTheAdditionWithTheNewUniqueId()
    {
        auto project = projectWithViews(2);
        project->gViews[0]->gItems.push_back(node(3));
        project->CurrentView = 1;
        auto item = node(50); // its own tree is not in a view yet: its old ids do not count
        item->gChilds.push_back(node(60));
        project->AddItem(item);
        // The new unique id is one above the largest already in the views, 3 + 1 = 4, with the
        // item's own 50 and 60 ignored.
        QCOMPARE(item->gUniqueId, 4);
        const UndoStack &stack = project->undoStack(); // its own, although it is not the open project
        QCOMPARE(stack.Count(), 1);
        // AddItem pushes one Added record that holds the new unique id and no item copies.
        QCOMPARE(stack.Top().mode, UndoRecord::Added);
        QCOMPARE(stack.Top().uniqueId, 4);
        QVERIFY(stack.Top().items.empty());
        QCOMPARE(project->gViews[1]->gItems.back(), item);
        QVERIFY(project->Changed); // an addition is a change to save

        auto fresh = projectWithViews(1);
        auto first = node(9);
        fresh->AddItem(first);
        QCOMPARE(first->gUniqueId, 0); // not yet in a view when it is numbered
        QCOMPARE(fresh->undoStack().Top().uniqueId, 0);
        // The first project's stack still holds one record: each project keeps its own stack.
        QCOMPARE(stack.Count(), 1);
    }

    void addItemWithoutCurrentViewChangesNothing()
    {
        auto project = projectWithViews(1);
        project->CurrentView = 1;
        // View 1 does not exist in a one-view project, so AddItem raises error 9 without touching
        // the counter or recording anything.
        QCOMPARE(TestSupport::errorOf([&] { project->AddItem(node()); }), 9);
        QCOMPARE(project->gCurObjectId, 0);
        QCOMPARE(project->undoStack().Count(), 0);
    }

    void undoStackKeepsRecordsInOrder()
    {
        // An open project is installed before the modUndo calls act on the global stack.
        gProject() = projectWithViews(1);
        UndoRecord moved;
        moved.mode = UndoRecord::Moved;
        moved.items = {node(1), node(2)};
        moved.x = 120;
        moved.y = -40;
        modUndo::AddUndo(moved);
        moved.x = 1; // the stack holds a copy
        QCOMPARE(modUndo::gUndoStack().Count(), 1);
        QCOMPARE(modUndo::gUndoStack().Top().x, 120.0f);
        QCOMPARE(int(modUndo::gUndoStack().Top().items.size()), 2);
        // Record(2) on a one-record stack raises error 9.
        QCOMPARE(TestSupport::errorOf([] { modUndo::gUndoStack().Record(2); }), 9);
        modUndo::ClearUndo();
        QVERIFY(modUndo::gUndoStack().isEmpty());
        // Pop on an empty stack returns an empty optional rather than raising.
        QVERIFY(!modUndo::gUndoStack().Pop().has_value());
    }

    void selectedNodesOfTheCurrentView()
    {
        auto project = projectWithViews(2);
        auto a = named(QStringLiteral("A"), {named(QStringLiteral("A1"))});
        auto b = named(QStringLiteral("B"), {named(QStringLiteral("B1")), named(QStringLiteral("B2"))});
        auto other = named(QStringLiteral("C"));
        project->gViews[0]->gItems = {a, b};
        project->gViews[1]->gItems = {other};
        // With nothing selected the list is empty.
        QVERIFY(project->GetSelectItems().empty());
        a->gChilds[0]->gSelected = true;
        // SelectItemTree marks B and both children, and B1 is then cleared, leaving B and B2; C is
        // selected but lies in view 1, outside CurrentView 0, so the result in pre-order is A1, B,
        // B2.
        b->SelectItemTree();
        b->gChilds[0]->gSelected = false;
        other->gSelected = true;
        QStringList names;
        for (const auto &item : project->GetSelectItems())
            names << item->gName;
        QCOMPARE(names, QStringList({"A1", "B", "B2"}));
    }

    void lookUpsReadTheOpenProject()
    {
        const auto shelf = Fixture::item(1);
        Fixture::article(10, 1, {{0, 1000}, {0, 100}, {0, 600}, {5}});
        Fixture::snapGroup(shelf, 11);
        Fixture::snapCategory(11, {20});
        const auto rail = Fixture::item(2);
        Fixture::snapGroup(rail, 20);
        Fixture::item(3);
        // User choices 14 and 30 both list article 10; the door type and interior model set below
        // refer to them.
        Fixture::userChoice(14, {10});
        Fixture::userChoice(30, {10});

        QVERIFY(!modMain::IsItemInDoorTypeChoice(1, -1)); // no open project
        QVERIFY(!modMain::IsItemInInteriorModel(1, -1));
        QVERIFY(!modMain::IsItemAllowedForSelection(1));

        auto project = projectWithViews(1);
        gProject() = project;
        project->gDoors()->gType = 14;
        project->gInteriorModel = 30;
        // With door type 14 and interior model 30, item 1 passes for 5 and fails for 6.
        QVERIFY(modMain::IsItemInDoorTypeChoice(1, 5));
        QVERIFY(!modMain::IsItemInDoorTypeChoice(1, 6));
        QVERIFY(modMain::IsItemInInteriorModel(1, 5));
        project->gDoors()->gType = 15;
        project->gInteriorModel = -1;
        // No user choice 15 exists, so the door check fails; with an interior model of -1 the
        // interior check is still expected to pass.
        QVERIFY(!modMain::IsItemInDoorTypeChoice(1, 5));
        QVERIFY(modMain::IsItemInInteriorModel(1, 5));

        QVERIFY(modMain::IsItemAllowedForSelection(1)); // nothing selected
        auto selected = node();
        selected->gId = 3;
        selected->gSelected = true;
        project->gViews[0]->gItems.push_back(selected);
        // A selected item 3 bars item 1; switching the selection to item 2 allows it.
        QVERIFY(!modMain::IsItemAllowedForSelection(1));
        selected->gId = 2; // a rail: its category is a parent of the shelf's
        QVERIFY(modMain::IsItemAllowedForSelection(1));
        project->CurrentView = 2; // no such view: logged, not allowed
        QVERIFY(!modMain::IsItemAllowedForSelection(1));
        // The failure is logged to error.xml in the program folder under the function's name.
        QVERIFY(TestSupport::readFile(TestSupport::programFolder() + QStringLiteral("/error.xml"))
                    .contains("<FUNCTION>IsItemAllowedForSelection</FUNCTION>"));
    }

    // --- Accessories -------------------------------------------------------------------------

    void perPieceAccessoryAsksNothing()
    {
        Fixture::item(1);
        // The fifth field, 12.5, reaches gPrice and the sixth is the price type; type 0 asks for
        // no length and keeps the price factor at 1.
        Fixture::article(10, 1, {{0, 2400}, {0, 100}, {0, 100}, {}, 12.5f, 0});
        SornProject project;
        const auto entry = project.AddAccessory(10, 0, 3);
        QVERIFY(entry);
        QCOMPARE(entry->gId, 10);
        QCOMPARE(entry->gAmount, 3);
        QCOMPARE(entry->gArticleId, QStringLiteral("A-10"));
        QCOMPARE(entry->gName, QStringLiteral("Article 10"));
        QCOMPARE(entry->gPrice, 12.5);
        QCOMPARE(entry->gPriceFactor, 1.0);
        QCOMPARE(entry->gCutoffLength, 0.0f);
        QCOMPARE(entry->gAvailSlots, 0);
        QVERIFY(entry->gChilds.empty());
        // The entry is stored in gAccessories and the same pointer is returned.
        QCOMPARE(int(project.gAccessories.size()), 1);
        QCOMPARE(project.gAccessories.front(), entry);
        QVERIFY(TestSupport::messages().shown().empty());
    }

    void lengthPricedAccessoryAsksForTheLength()
    {
        translator_.texts.insert(QStringLiteral("SET_LENGTH"), QStringLiteral("Length"));
        // The %max% placeholder appears twice, and both are replaced with the article's width
        // maximum, 2400.
        translator_.texts.insert(QStringLiteral("SET_LENGTH_ON_ARTICLE"), QStringLiteral("Cut length (%max% max, %max%)"));
        translator_.texts.insert(QStringLiteral("MM"), QStringLiteral("mm"));
        Fixture::item(1);
        Fixture::article(10, 1, {{0, 2400}, {0, 100}, {0, 100}, {}, 20.0f, 1});
        SornProject project;
        // Queues the reply the recorded message box gives to the next input prompt.
        TestSupport::messages().answerInput(QStringLiteral("1200"));
        const auto entry = project.AddAccessory(10, 0, 1);
        QVERIFY(entry);
        const auto &shown = TestSupport::messages().shown();
        QCOMPARE(int(shown.size()), 1);
        QVERIFY(shown[0].isInput);
        QCOMPARE(shown[0].box.title, QStringLiteral("Length"));
        QCOMPARE(shown[0].box.text, QStringLiteral("Cut length (2400 max, 2400)"));
        QCOMPARE(entry->gCutoffLength, 1200.0f);
        // The price factor is the cut length over 1000, 1200 / 1000 = 1.2, and the name gains the
        // length and the MM text in brackets.
        QCOMPARE(entry->gPriceFactor, 1.2);
        QCOMPARE(entry->gName, QStringLiteral("Article 10 (1200 mm)"));
        QCOMPARE(project.gAccessories.back(), entry);
    }

    void lengthReply_data()
    {
        QTest::addColumn<int>("priceType");
        QTest::addColumn<std::optional<QString>>("reply");
        QTest::addColumn<float>("length");
        QTest::addColumn<QString>("prompt");
        // Widths up to 2400, heights up to 600.
        QTest::newRow("empty reply") << 1 << std::optional<QString>(QString()) << 0.0f << "2400";
        QTest::newRow("cancel") << 1 << std::optional<QString>() << 0.0f << "2400";
        QTest::newRow("zero") << 1 << std::optional<QString>(QStringLiteral("0")) << 0.0f << "2400";
        QTest::newRow("negative") << 1 << std::optional<QString>(QStringLiteral("-300")) << 0.0f << "2400";
        QTest::newRow("above the maximum") << 1 << std::optional<QString>(QStringLiteral("5000")) << 5000.0f << "2400";
        QTest::newRow("blanks and a fraction") << 1 << std::optional<QString>(QStringLiteral(" 850.5 ")) << 850.5f << "2400";
        QTest::newRow("priced by height") << 2 << std::optional<QString>(QStringLiteral("500")) << 500.0f << "600";
        QTest::newRow("price type without an axis") << 4 << std::optional<QString>(QStringLiteral("500")) << 500.0f << "0";
    }
    void lengthReply()
    {
        QFETCH(int, priceType);
        QFETCH(std::optional<QString>, reply);
        QFETCH(float, length);
        QFETCH(QString, prompt);
        translator_.texts.insert(QStringLiteral("SET_LENGTH_ON_ARTICLE"), QStringLiteral("%max%"));
        Fixture::item(1);
        Fixture::article(10, 1, {{0, 2400}, {0, 600}, {0, 100}, {}, 20.0f, priceType});
        SornProject project;
        TestSupport::messages().answerInput(reply);
        const auto entry = project.AddAccessory(10, 0, 1);
        QCOMPARE(TestSupport::messages().shown().at(0).box.text, prompt);
        // A length of 0 in the table marks rows where no accessory may be added.
        if (length == 0.0f) {
            QVERIFY(!entry);
            QVERIFY(project.gAccessories.empty());
            return;
        }
        QVERIFY(entry);
        QCOMPARE(entry->gCutoffLength, length);
        // factor = length / 1000, so 850.5 gives 0.8505.
        QCOMPARE(entry->gPriceFactor, double(length) / 1000.0);
        QCOMPARE(int(project.gAccessories.size()), 1);
    }

    void lengthInTheNameIsWrittenAsASingle()
    {
        translator_.texts.insert(QStringLiteral("MM"), QStringLiteral("mm"));
        translator_.texts.insert(QStringLiteral("SET_LENGTH_ON_ARTICLE"), QStringLiteral("%max%"));
        Fixture::item(1);
        Fixture::article(10, 1, {{0, 2400.5f}, {0, 100}, {0, 100}, {}, 20.0f, 1});
        SornProject project;
        TestSupport::messages().answerInput(QStringLiteral("1200.3"));
        const auto accessory = project.AddAccessory(10, 0, 1);
        // Length and maximum print as their float values, 1200.3 and 2400.5, without padding
        // digits.
        QCOMPARE(accessory->gName, QStringLiteral("Article 10 (1200.3 mm)"));
        QCOMPARE(TestSupport::messages().shown().at(0).box.text, QStringLiteral("2400.5"));
    }

    void replyThatIsNotANumberReachesTheCaller()
    {
        Fixture::item(1);
        Fixture::article(10, 1, {{0, 2400}, {0, 100}, {0, 100}, {}, 20.0f, 1});
        SornProject project;
        // A first add with a given length of 1000 asks nothing and stores one entry, so the
        // failing call must leave a non-empty list unchanged.
        project.AddAccessory(10, 1000, 1);
        TestSupport::messages().answerInput(QStringLiteral("abc"));
        const size_t before = project.gAccessories.size();
        // A reply that is not a number raises error 13 out of AddAccessory and stores nothing.
        QCOMPARE(TestSupport::errorOf([&] { project.AddAccessory(10, 0, 1); }), 13);
        QCOMPARE(project.gAccessories.size(), before);
    }

    void givenLengthAsksNothing()
    {
        Fixture::item(1);
        Fixture::article(10, 1, {{0, 2400}, {0, 100}, {0, 100}, {}, 20.0f, 1});
        SornProject project;
        // A non-zero length argument skips the prompt; 2400 gives a factor of 2.4.
        const auto entry = project.AddAccessory(10, 2400, 1);
        QVERIFY(entry);
        QCOMPARE(entry->gCutoffLength, 2400.0f);
        QCOMPARE(entry->gPriceFactor, 2.4);
        QVERIFY(TestSupport::messages().shown().empty());
    }

    void unknownArticleAddsNothing()
    {
        SornProject project;
        // Article 77 is not in the catalogue: error 91 and no entry.
        QCOMPARE(TestSupport::errorOf([&] { project.AddAccessory(77, 100, 1); }), 91);
        QVERIFY(project.gAccessories.empty());
    }
};

SORN_TEST_MAIN(ProjectTest)
#include "tst_project.moc"
