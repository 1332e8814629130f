/*
 * Exercises DeleteSelected, SplitSelectedModules and DeleteItemByObjectId of SornProject on a
 * two-view project, with a FakeModelHost installed as the ModelHost. Each test builds roots with
 * the helpers and adds them through AddItem. It then clears the undo stack so that only the step
 * under test is recorded, and puts a stale line in the bill. verifyBillRebuilt proves a rebuild
 * ran by finding that line gone and one line per node. The undo checks show that restored roots
 * come back at the end of the view's list.
 */
#include "../catalogue/SmallCatalogue.h"
#include "FakeHooks.h"
#include "ModelHost.h"
#include "ProgramState.h"
#include "SornProject.h"
#include "TestSupport.h"
#include "cItem.h"
#include "modUndo.h"

#include <QtTest/QtTest>

namespace {

constexpr int32_t Shelf = 10; // a catalogue item with one article for any size

// Every node is the Shelf item in material 1 with size 400, 300, 300, inside the {0, 5000} ranges
// of article 100, so each node gets one bill line.
std::shared_ptr<cItem> node(float x, const QString &name)
{
    auto item = std::make_shared<cItem>();
    item->gId = Shelf;
    item->gMatId = 1;
    item->gName = name;
    item->gV = AxisVector(x, 0, 0);
    item->gCV = AxisVector(400, 300, 300);
    return item;
}

// A root with `children` children named name.1, name.2, ...
std::shared_ptr<cItem> tree(float x, const QString &name, int children = 1)
{
    // The children share the root's x, so only the root position tells the trees of a view apart.
    auto root = node(x, name);
    for (int i = 1; i <= children; ++i)
        root->gChilds.push_back(node(x, name + QStringLiteral(".%1").arg(i)));
    return root;
}

// A module: an invisible root holding its parts.
std::shared_ptr<cItem> module(float x, const QString &name, int parts)
{
    // The root carries ModuleRootItemId, module type 1, and drawing and mesh ids of -1. Its parts
    // are one-child trees placed 500 apart from x and named M.1, M.2 and so on.
    auto root = std::make_shared<cItem>();
    root->gId = cItem::ModuleRootItemId;
    root->gName = name;
    root->gModuleType = 1;
    root->gDrawingId = root->gMeshId = -1;
    root->gV = AxisVector(x, 0, 0);
    for (int i = 1; i <= parts; ++i)
        root->gChilds.push_back(tree(x + 500 * (i - 1), name + QStringLiteral(".%1").arg(i), 1));
    return root;
}

// Returns the root names in list order, which lets tests check both what was removed and where
// restored roots land.
QStringList names(const CView &view)
{
    QStringList result;
    for (const auto &item : view.gItems)
        result << item->gName;
    return result;
}

// Counts the item and all its descendants: a tree with two children gives 3.
int nodeCount(const cItem &item)
{
    int count = 1;
    for (const auto &child : item.gChilds)
        count += nodeCount(*child);
    return count;
}

} // namespace

// Deleting the selected tree, splitting modules and removing roots by unique id, each with the
// rebuild of the bill of materials and its undo step.
class DeleteSplitTest : public QObject
{
    Q_OBJECT

private:
    std::shared_ptr<SornProject> project_;
    FakeModelHost host_;

    CView &view() { return project_->currentView(); }
    std::shared_ptr<cItem> place(const std::shared_ptr<cItem> &root)
    {
        project_->AddItem(root);
        return root;
    }
    // A line that no rebuild keeps.
    void markBill()
    {
        // No node of these tests produces a line with this name, so if it is still present the
        // bill was not rebuilt.
        auto stale = std::make_shared<CArticle>();
        stale->gName = QStringLiteral("stale");
        project_->gArticles.push_back(stale);
    }
    // The bill holds one line per node of the views (each of the test's nodes has its own
    // article place) and nothing else.
    void verifyBillRebuilt()
    {
        // A module root has no line of its own, so it is subtracted: module(..., 3) counts 1 + 3 ×
        // 2 = 7 nodes but only 6 lines.
        int nodes = 0;
        for (const auto &v : project_->gViews)
            for (const auto &root : v->gItems)
                nodes += nodeCount(*root) - (root->gId == cItem::ModuleRootItemId ? 1 : 0);
        for (const auto &line : project_->gArticles)
            QVERIFY(line->gName != QStringLiteral("stale"));
        QCOMPARE(int(project_->gArticles.size()), nodes);
    }

private slots:
    void init()
    {
        // The item and its article are registered before every test, because cleanup resets the
        // whole program state.
        Fixture::item(Shelf);
        Fixture::article(100, Shelf, {{0, 5000}, {0, 5000}, {0, 5000}, {1}});
        modUndo::ClearUndo();
        project_ = std::make_shared<SornProject>();
        project_->TotalViews = 2;
        project_->CreateViews();
        project_->LetWidth(3000);
        project_->LetHeight(2400);
        gProject() = project_;
        ModelHost::install(&host_);
    }
    void cleanup() { ProgramState::reset(); }

    void deleteWithNothingSelectedRecordsAnEmptyStep()
    {
        place(tree(0, QStringLiteral("A")));
        // Cleared after placing, so the stack holds only what DeleteSelected records.
        modUndo::ClearUndo();
        markBill();
        project_->DeleteSelected();
        QCOMPARE(names(view()), QStringList{QStringLiteral("A")});
        // Even with nothing selected, a Deleted step with no items is pushed and the bill is
        // rebuilt. Undoing that step changes nothing and empties the stack.
        QCOMPARE(modUndo::gUndoStack().Count(), 1);
        QCOMPARE(modUndo::gUndoStack().Top().mode, UndoRecord::Deleted);
        QVERIFY(modUndo::gUndoStack().Top().items.empty());
        verifyBillRebuilt();
        modUndo::Undo();
        QCOMPARE(names(view()), QStringList{QStringLiteral("A")});
        QVERIFY(modUndo::gUndoStack().isEmpty());
    }

    void deleteTakesTheFirstSelectedTreeOnly()
    {
        place(tree(0, QStringLiteral("A")));
        auto b = place(tree(500, QStringLiteral("B"), 2));
        place(tree(1000, QStringLiteral("C")));
        auto d = place(tree(1500, QStringLiteral("D")));
        b->SelectItemTree();
        d->SelectItemTree();
        modUndo::ClearUndo();
        markBill();

        // B and D are both selected, but only B, the first selected root, is removed. Its record
        // keeps B's two children and view 0.
        project_->DeleteSelected();
        QCOMPARE(names(view()), (QStringList{QStringLiteral("A"), QStringLiteral("C"), QStringLiteral("D")}));
        const UndoRecord &record = modUndo::gUndoStack().Top();
        QCOMPARE(record.mode, UndoRecord::Deleted);
        QCOMPARE(record.items, ItemList{b});
        QCOMPARE(record.view, 0);
        QCOMPARE(b->gChilds.size(), size_t(2)); // the tree stays whole in its record
        verifyBillRebuilt();

        project_->DeleteSelected();
        QCOMPARE(names(view()), (QStringList{QStringLiteral("A"), QStringLiteral("C")}));
        QCOMPARE(modUndo::gUndoStack().Top().items, ItemList{d});

        // Each undo appends its root at the end of the list: D comes back first, then B, giving A,
        // C, D, B.
        modUndo::Undo();
        modUndo::Undo();
        QCOMPARE(names(view()), (QStringList{QStringLiteral("A"), QStringLiteral("C"), QStringLiteral("D"),
                                             QStringLiteral("B")}));
    }

    void deleteShowsASidePieceTheDeletedOneHid()
    {
        // Items 20 and 21 take part in side options. tall is 2000 high at the same x as low, so
        // ModSideOpt(0) hides low.
        Fixture::item(20)->gModOptSide = 1;
        Fixture::item(21)->gModOptSide = 1;
        auto tall = node(500, QStringLiteral("tall"));
        tall->gId = 20;
        tall->gCV[2] = 2000;
        auto low = node(500, QStringLiteral("low"));
        low->gId = 21;
        place(tall);
        place(low);
        project_->ModSideOpt(0);
        QVERIFY(low->gDisabledByModSideOpt);
        // tall has no children, so setting gSelected directly selects its whole tree.
        tall->gSelected = true;
        // The test expects deleting tall to rerun the side options, which shows low again.
        project_->DeleteSelected();
        QCOMPARE(names(view()), QStringList{QStringLiteral("low")});
        QVERIFY(!low->gDisabledByModSideOpt);
    }

    void deleteByIdTakesOnlyRoots()
    {
        auto a = place(tree(0, QStringLiteral("A")));
        project_->CurrentView = 1;
        auto b = place(tree(0, QStringLiteral("B")));
        project_->CurrentView = 0;
        // 77 belongs to a child, and the call searches roots only, so nothing is removed.
        a->gChilds[0]->gUniqueId = 77;
        project_->DeleteItemByObjectId(77);
        QCOMPARE(names(view()), QStringList{QStringLiteral("A")});
        QCOMPARE(a->gChilds.size(), size_t(1));

        markBill();
        // The search covers every view, not just the current one, and the removal rebuilds the
        // bill.
        project_->DeleteItemByObjectId(b->gUniqueId); // found in another view
        QVERIFY(project_->gViews[1]->gItems.empty());
        QCOMPARE(names(view()), QStringList{QStringLiteral("A")});
        verifyBillRebuilt();
    }

    void splitMakesTheChildrenRootsInOneStep()
    {
        place(tree(0, QStringLiteral("A")));
        auto m = place(module(500, QStringLiteral("M"), 3));
        const ItemList parts = m->gChilds;
        place(tree(2500, QStringLiteral("Z")));
        m->SelectItemTree();
        modUndo::ClearUndo();
        // Each part gets the next true object id, counting up from gCurObjectId, and its child
        // shares that id.
        const int32_t nextObject = project_->gCurObjectId;
        markBill();

        // false is enough here because M is a module root. The parts are appended after A and Z,
        // in place of M.
        project_->SplitSelectedModules(false);
        QCOMPARE(names(view()), (QStringList{QStringLiteral("A"), QStringLiteral("Z"), QStringLiteral("M.1"),
                                             QStringLiteral("M.2"), QStringLiteral("M.3")}));
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(view().gItems[size_t(2 + i)], parts[size_t(i)]);
            QCOMPARE(parts[size_t(i)]->gTrueObjectId, nextObject + i);
            QCOMPARE(parts[size_t(i)]->gChilds[0]->gTrueObjectId, nextObject + i);
        }
        // Unique ids of all roots differ.
        QSet<int32_t> ids;
        for (const auto &root : view().gItems)
            ids.insert(root->gUniqueId);
        // Five roots have five distinct unique ids, so each split part gets its own id.
        QCOMPARE(ids.size(), 5);
        verifyBillRebuilt();
        QCOMPARE(modUndo::gUndoStack().Count(), 1);
        const UndoRecord &record = modUndo::gUndoStack().Top();
        // One Split step records the module and its parts' unique ids, which the undo uses to find
        // them again.
        QCOMPARE(record.mode, UndoRecord::Split);
        QCOMPARE(record.items, ItemList{m});
        QCOMPARE(record.parts,
                 (std::vector<int32_t>{parts[0]->gUniqueId, parts[1]->gUniqueId, parts[2]->gUniqueId}));

        // Undo takes the parts out and puts M back at the end, holding the same part objects in
        // their original order.
        modUndo::Undo();
        QCOMPARE(names(view()), (QStringList{QStringLiteral("A"), QStringLiteral("Z"), QStringLiteral("M")}));
        QCOMPARE(view().gItems[2], m);
        QCOMPARE(m->gChilds, parts);
        QCOMPARE(parts[0]->gChilds.size(), size_t(1));
        QVERIFY(modUndo::gUndoStack().isEmpty());
        verifyBillRebuilt();
    }

    void undoOfASplitAlsoTakesAPartBroughtBackByUndo()
    {
        auto m = place(module(0, QStringLiteral("M"), 3));
        m->SelectItemTree();
        modUndo::ClearUndo();
        project_->SplitSelectedModules(false);
        project_->DeselectItems();
        view().gItems[1]->SelectItemTree(); // M.2
        project_->DeleteSelected();
        // Undoing the delete gives M.2 a unique id that the split record does not list, yet the
        // next undo still gathers all three parts into M.
        modUndo::Undo(); // M.2 comes back with another unique id
        QCOMPARE(names(view()), (QStringList{QStringLiteral("M.1"), QStringLiteral("M.3"), QStringLiteral("M.2")}));
        modUndo::Undo();
        QCOMPARE(names(view()), QStringList{QStringLiteral("M")});
        QCOMPARE(m->gChilds.size(), size_t(3));
        verifyBillRebuilt();
    }

    void splitOfPlainItemsOnlyWhenForced_data()
    {
        QTest::addColumn<bool>("force");
        QTest::addColumn<QStringList>("after");
        QTest::newRow("not forced") << false << QStringList{QStringLiteral("A"), QStringLiteral("P")};
        QTest::newRow("forced") << true
                                << QStringList{QStringLiteral("A"), QStringLiteral("P.1"), QStringLiteral("P.2")};
    }
    void splitOfPlainItemsOnlyWhenForced()
    {
        QFETCH(bool, force);
        QFETCH(QStringList, after);
        place(tree(0, QStringLiteral("A")));
        auto p = place(tree(500, QStringLiteral("P"), 2));
        p->SelectItemTree();
        modUndo::ClearUndo();
        // A plain root with children is split only when force is true. Without it nothing changes
        // and no undo step is pushed.
        project_->SplitSelectedModules(force);
        QCOMPARE(names(view()), after);
        QCOMPARE(modUndo::gUndoStack().Count(), force ? 1 : 0);
    }

    void splitTakesTheFirstSelectedModuleOnly()
    {
        auto p = place(tree(0, QStringLiteral("P"), 1)); // selected, but a plain item
        auto m = place(module(500, QStringLiteral("M"), 2));
        auto n = place(module(1500, QStringLiteral("N"), 2));
        p->SelectItemTree();
        m->SelectItemTree();
        n->SelectItemTree();
        // P is selected but is not a module, so M, the first selected module, is split. N stays
        // whole and still selected.
        project_->SplitSelectedModules(false);
        QCOMPARE(names(view()), (QStringList{QStringLiteral("P"), QStringLiteral("N"), QStringLiteral("M.1"),
                                             QStringLiteral("M.2")}));
        QVERIFY(n->gSelected);
    }
};

SORN_TEST_MAIN(DeleteSplitTest)
#include "tst_deletesplit.moc"
