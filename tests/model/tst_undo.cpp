/*
 * Checks how modUndo takes back the last recorded step of the open project. Added roots are
 * removed by unique id from whichever view holds them, deleted trees come back into their recorded
 * view, and moved trees shift back with their children. Each project keeps its own undo stack,
 * reached through the global project, so a step never acts on another project, and a project built
 * aside keeps its own history. Tests expect a failed undo to empty the stack and to log error 91
 * to error.xml in the program folder, and they count refreshes on a fake model host.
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

#include <functional>

namespace {

// The root is 400 by 300 by 300 at (x, y), with one 100 mm child at (x + 10, y + 20), so moves can
// be checked on both levels.
std::shared_ptr<cItem> tree(float x, float y, const QString &name)
{
    auto root = std::make_shared<cItem>();
    root->gName = name;
    root->gV = AxisVector(x, y, 0);
    root->gCV = AxisVector(400, 300, 300);
    auto child = std::make_shared<cItem>();
    child->gV = AxisVector(x + 10, y + 20, 0);
    child->gCV = AxisVector(100, 100, 100);
    root->gChilds.push_back(child);
    return root;
}

// A module: an invisible root holding two trees as its parts.
std::shared_ptr<cItem> module(float x, const QString &name)
{
    // The outer root carries ModuleRootItemId, module type 1 and drawing and mesh ids of -1. Its
    // two parts, named name.1 and name.2 at x and x + 500, replace the single child that tree gave
    // it.
    auto root = tree(x, 0, name);
    root->gId = cItem::ModuleRootItemId;
    root->gModuleType = 1;
    root->gDrawingId = root->gMeshId = -1;
    root->gChilds = {tree(x, 0, name + QStringLiteral(".1")), tree(x + 500, 0, name + QStringLiteral(".2"))};
    return root;
}

// A project of one empty view, 3000 mm wide and 2400 mm high.
std::shared_ptr<SornProject> wall()
{
    // Unlike in init, the project is not installed as the global project, so building it leaves
    // the open project alone unless the caller installs it.
    auto project = std::make_shared<SornProject>();
    project->TotalViews = 1;
    project->CreateViews();
    project->LetWidth(3000);
    project->LetHeight(2400);
    return project;
}

// Returns the first root of the current view with that name, or nullptr.
std::shared_ptr<cItem> rootNamed(const SornProject &project, const QString &name)
{
    for (const auto &root : project.currentView().gItems)
        if (root->gName == name)
            return root;
    return nullptr;
}

// A node as "name#unique id@x,y,z" followed by its children in brackets.
QString describe(const cItem &item)
{
    // Components 1 to 3 of gV are x, y and z. The unique id is part of the text, so a renumbered
    // tree shows up as a difference.
    QString text = QStringLiteral("%1#%2@%3,%4,%5")
                       .arg(item.gName)
                       .arg(item.gUniqueId)
                       .arg(item.gV[1])
                       .arg(item.gV[2])
                       .arg(item.gV[3]);
    if (!item.gChilds.empty()) {
        QStringList children;
        for (const auto &child : item.gChilds)
            children << describe(*child);
        text += QStringLiteral("[") + children.join(QStringLiteral(" ")) + QStringLiteral("]");
    }
    return text;
}

// Every root tree of every view, view by view.
QStringList contents(const SornProject &project)
{
    // Each line starts with its view index, so a tree that changes view changes the list.
    QStringList result;
    for (size_t v = 0; v < project.gViews.size(); ++v)
        for (const auto &root : project.gViews[v]->gItems)
            result << QString::number(v) + QStringLiteral(": ") + describe(*root);
    return result;
}

QStringList names(const CView &view)
{
    QStringList result;
    for (const auto &item : view.gItems)
        result << item->gName;
    return result;
}

// This is the log that a failed undo writes; tests search it for tags rather than comparing it
// whole.
QString errorLog()
{
    return QString::fromUtf8(TestSupport::readFile(TestSupport::programFolder() + QStringLiteral("/error.xml")));
}

using ProjectStep = std::function<void(SornProject &)>;

} // namespace

// Lets the step lambdas be held in a QTest data column.
Q_DECLARE_METATYPE(ProjectStep)

// Taking back additions, deletions and moves; removing root trees by unique id.
class UndoTest : public QObject
{
    Q_OBJECT

private:
    std::shared_ptr<SornProject> project_;
    // Installed as the model host in init. Its refreshes counter shows how often undo asked for a
    // refresh.
    FakeModelHost host_;

    CView &view(int index) { return *project_->gViews.at(size_t(index)); }

private slots:
    void init()
    {
        modUndo::ClearUndo();
        project_ = std::make_shared<SornProject>();
        project_->TotalViews = 2;
        project_->CreateViews();
        project_->LetWidth(3000);
        project_->LetHeight(2400);
        gProject() = project_;
        // The count starts from zero in each test, since the host outlives the tests.
        host_.refreshes = 0;
        ModelHost::install(&host_);
        // Removed so that a test can tell whether its own undo wrote an error log.
        QFile::remove(TestSupport::programFolder() + QStringLiteral("/error.xml"));
    }
    void cleanup() { ProgramState::reset(); }

    // Each AddItem records an Added step. Undo takes back the latest, B, marks the project
    // changed, refreshes once and leaves A's step on the stack.
    void undoingAnAdditionRemovesTheTree()
    {
        project_->AddItem(tree(0, 0, QStringLiteral("A")));
        project_->AddItem(tree(500, 0, QStringLiteral("B")));
        project_->Changed = false;
        modUndo::Undo();
        QCOMPARE(names(view(0)), QStringList{QStringLiteral("A")});
        QVERIFY(project_->Changed);
        QCOMPARE(modUndo::gUndoStack().Count(), 1);
        QCOMPARE(host_.refreshes, 1);
        modUndo::Undo();
        QVERIFY(view(0).gItems.empty());
        QVERIFY(modUndo::gUndoStack().isEmpty());
    }

    // B is added on view 1, and undo from view 0 still removes it, because the step names B's
    // unique id, not the shown view.
    void additionOnAnotherViewIsFoundByItsId()
    {
        project_->AddItem(tree(0, 0, QStringLiteral("A")));
        project_->CurrentView = 1;
        project_->AddItem(tree(0, 0, QStringLiteral("B")));
        project_->CurrentView = 0;
        modUndo::Undo();
        QVERIFY(view(1).gItems.empty());
        QCOMPARE(names(view(0)), QStringList{QStringLiteral("A")});
    }

    void deletedTreeComesBackIntoItsOwnViewWithoutANewStep()
    {
        // Steps: add A on view 0, move A, add B on view 1, delete B (while view 1 was shown).
        auto a = tree(0, 0, QStringLiteral("A"));
        project_->AddItem(a);
        UndoRecord moved;
        moved.mode = UndoRecord::Moved;
        moved.items = {a};
        moved.x = 120.0f;
        a->Move(AxisVector(120, 0, 0));
        modUndo::AddUndo(moved);
        project_->CurrentView = 1;
        auto b = tree(0, 0, QStringLiteral("B"));
        project_->AddItem(b);
        // Kept so the test can show that the restored tree takes the next object id.
        const int32_t objectBefore = b->gTrueObjectId;
        // The deletion is staged by emptying view 1 and recording the step by hand, with the view
        // the tree came from.
        view(1).gItems.clear();
        UndoRecord deleted;
        deleted.mode = UndoRecord::Deleted;
        deleted.items = {b};
        deleted.view = 1;
        modUndo::AddUndo(deleted);
        QCOMPARE(modUndo::gUndoStack().Count(), 4);

        project_->CurrentView = 0; // the user has gone to another view
        modUndo::Undo();
        // B goes back to view 1 as recorded, while the shown view stays 0.
        QCOMPARE(names(view(1)), QStringList{QStringLiteral("B")});
        QCOMPARE(names(view(0)), QStringList{QStringLiteral("A")});
        QCOMPARE(project_->CurrentView, int16_t(0));
        QCOMPARE(b->gTrueObjectId, objectBefore + 1); // numbered as a new tree
        // The child takes the same new object id as its root.
        QCOMPARE(b->gChilds[0]->gTrueObjectId, objectBefore + 1);
        QCOMPARE(modUndo::gUndoStack().Count(), 3);   // restoring is no step of its own
        QCOMPARE(modUndo::gUndoStack().Top().mode, UndoRecord::Added);

        modUndo::Undo(); // the addition of B
        QVERIFY(view(1).gItems.empty());
        modUndo::Undo(); // the move of A
        QCOMPARE(a->gV[1], 0.0f);
        QCOMPARE(names(view(0)), QStringList{QStringLiteral("A")});
    }

    // A record left with its default view restores into the view shown when undo runs, here view
    // 1.
    void deletionRecordWithoutAViewRestoresIntoTheShownView()
    {
        auto b = tree(0, 0, QStringLiteral("B"));
        UndoRecord deleted;
        deleted.mode = UndoRecord::Deleted;
        deleted.items = {b};
        modUndo::AddUndo(deleted);
        project_->CurrentView = 1;
        modUndo::Undo();
        QCOMPARE(names(view(1)), QStringList{QStringLiteral("B")});
        QVERIFY(modUndo::gUndoStack().isEmpty());

        UndoRecord nothing; // a delete with nothing selected
        nothing.mode = UndoRecord::Deleted;
        modUndo::AddUndo(nothing);
        modUndo::Undo();
        QCOMPARE(names(view(1)), QStringList{QStringLiteral("B")});
        // Each undo refreshes once, even the one that restored nothing.
        QCOMPARE(host_.refreshes, 2);
    }

    // Undo subtracts the recorded (x, y, z) from each item and its children: A at (100, 200, 0)
    // minus (120, -40, 5) gives (-20, 240, -5), its child at (110, 220, 0) gives (-10, 260, -5),
    // and B at (800, 0, 0) gives (680, 40, -5).
    void movedTreesMoveBack()
    {
        auto a = tree(100, 200, QStringLiteral("A"));
        auto b = tree(800, 0, QStringLiteral("B"));
        view(0).gItems = {a, b};
        UndoRecord moved;
        moved.mode = UndoRecord::Moved;
        moved.items = {a, b};
        moved.x = 120.0f;
        moved.y = -40.0f;
        moved.z = 5.0f;
        modUndo::AddUndo(moved);
        modUndo::Undo();
        QCOMPARE(a->gV, AxisVector(-20, 240, -5));
        QCOMPARE(a->gChilds[0]->gV, AxisVector(-10, 260, -5));
        QCOMPARE(b->gV, AxisVector(680, 40, -5));
        QVERIFY(project_->Changed); // moving back is a change to save
    }

    // With nothing to take back, undo neither refreshes, marks a change nor logs an error.
    void emptyStackChangesNothing()
    {
        view(0).gItems = {tree(0, 0, QStringLiteral("A"))};
        modUndo::Undo();
        QCOMPARE(names(view(0)), QStringList{QStringLiteral("A")});
        QCOMPARE(host_.refreshes, 0);
        QVERIFY(!project_->Changed);
        QVERIFY(!QFile::exists(TestSupport::programFolder() + QStringLiteral("/error.xml")));
    }

    // Mode 7 is no known kind of step: the record is popped and nothing changes, but one refresh
    // still happens.
    void otherKindsAreDropped()
    {
        UndoRecord other;
        other.mode = 7;
        other.uniqueId = 0;
        view(0).gItems = {tree(0, 0, QStringLiteral("A"))};
        modUndo::AddUndo(other);
        modUndo::Undo();
        QCOMPARE(names(view(0)), QStringList{QStringLiteral("A")});
        QVERIFY(modUndo::gUndoStack().isEmpty());
        QCOMPARE(host_.refreshes, 1);
    }

    // A deletion record holding a null item makes undo fail. The whole stack, the two additions
    // included, is emptied, the views stay as they were, no refresh is made, and the failure is
    // logged under module modUndo, function Undo, number 91.
    void failureEmptiesTheStackAndIsLogged()
    {
        project_->AddItem(tree(0, 0, QStringLiteral("A")));
        project_->AddItem(tree(500, 0, QStringLiteral("B")));
        UndoRecord broken;
        broken.mode = UndoRecord::Deleted;
        broken.items = {nullptr};
        modUndo::AddUndo(broken);
        modUndo::Undo(); // must not throw
        QVERIFY(modUndo::gUndoStack().isEmpty());
        QCOMPARE(names(view(0)), QStringList({QStringLiteral("A"), QStringLiteral("B")}));
        const QString log = errorLog();
        QVERIFY(log.contains(QStringLiteral("<MODULE>modUndo</MODULE>")));
        QVERIFY(log.contains(QStringLiteral("<FUNCTION>Undo</FUNCTION>")));
        QVERIFY(log.contains(QStringLiteral("<NUMBER>91</NUMBER>")));
        QCOMPARE(host_.refreshes, 0);
    }

    // With the global project reset, recording and clearing leave the closed project's stack
    // untouched, reading the stack raises error 91, and undo logs that error instead of throwing.
    void withoutAnOpenProjectNothingIsRecordedOrTakenBack()
    {
        project_->AddItem(tree(0, 0, QStringLiteral("A")));
        project_->AddItem(tree(500, 0, QStringLiteral("B")));
        gProject().reset();
        UndoRecord added; // would take back unique id 0, the id of A
        modUndo::AddUndo(added);
        modUndo::ClearUndo();
        QCOMPARE(TestSupport::errorOf([] { modUndo::gUndoStack(); }), 91);
        modUndo::Undo(); // must not throw
        const QString log = errorLog();
        QVERIFY(log.contains(QStringLiteral("<FUNCTION>Undo</FUNCTION>")));
        QVERIFY(log.contains(QStringLiteral("<NUMBER>91</NUMBER>")));
        QCOMPARE(host_.refreshes, 0);
        // The closed project keeps its own history: nothing above landed in it or emptied it.
        QCOMPARE(names(view(0)), QStringList({QStringLiteral("A"), QStringLiteral("B")}));
        QCOMPARE(project_->undoStack().Count(), 2);
        // The top is still the addition of B, the second root added.
        QCOMPARE(project_->undoStack().Top().uniqueId, view(0).gItems.back()->gUniqueId);
    }

    // A step recorded in one project, then another project is opened whose roots carry the
    // unique ids the step names: undo there changes neither project.
    void aStepIsNeverTakenBackInAnotherProject_data()
    {
        // Each row performs one kind of step on the first project and gives the mode it must
        // record: an addition, a deletion of A1, a drag of A1 from 100 to 220, and a split of
        // module M.
        QTest::addColumn<ProjectStep>("step");
        QTest::addColumn<int>("mode");
        QTest::newRow("added") << ProjectStep([](SornProject &p) { p.AddItem(tree(2000, 0, QStringLiteral("A2"))); })
                               << int(UndoRecord::Added);
        QTest::newRow("deleted") << ProjectStep([](SornProject &p) {
            rootNamed(p, QStringLiteral("A1"))->SelectItemTree();
            p.DeleteSelected();
        }) << int(UndoRecord::Deleted);
        QTest::newRow("moved") << ProjectStep([](SornProject &p) {
            p.MouseDown(1, 0, 100, 100); // on A1
            p.MouseMove(1, 0, 220, 100);
            p.MouseUp(1, 0, 220, 100);
        }) << int(UndoRecord::Moved);
        QTest::newRow("split") << ProjectStep([](SornProject &p) {
            rootNamed(p, QStringLiteral("M"))->SelectItemTree();
            p.SplitSelectedModules(false);
        }) << int(UndoRecord::Split);
    }
    void aStepIsNeverTakenBackInAnotherProject()
    {
        QFETCH(ProjectStep, step);
        QFETCH(int, mode);
        project_->AddItem(tree(0, 0, QStringLiteral("A1")));
        project_->AddItem(module(1000, QStringLiteral("M")));
        modUndo::ClearUndo();
        step(*project_);
        QCOMPARE(modUndo::gUndoStack().Count(), 1);
        const UndoRecord &record = modUndo::gUndoStack().Top();
        QCOMPARE(record.mode, mode);
        // A step names its parts, plus its own unique id for an addition. The check below makes
        // sure the opened project holds a root with each of them, so a wrongly applied undo would
        // find something to change.
        std::vector<int32_t> named = record.parts;
        if (mode == UndoRecord::Added)
            named.push_back(record.uniqueId);

        // The project opened next, as read from a file: roots with unique ids 0 to 5.
        auto opened = wall();
        // Roots B0 to B5, 450 mm apart, are given unique ids 0 to 5 by hand.
        for (int32_t id = 0; id <= 5; ++id) {
            auto root = tree(450 * float(id), 1000, QStringLiteral("B%1").arg(id));
            root->gUniqueId = id;
            opened->currentView().gItems.push_back(root);
        }
        for (const int32_t id : named)
            QVERIFY2(id >= 0 && id <= 5, "the opened project holds a root with each id the step names");
        const QStringList stepped = contents(*project_);
        const QStringList openedBefore = contents(*opened);

        // Installing the opened project switches the undo stack as well, so undo there finds an
        // empty stack.
        gProject() = opened;
        QVERIFY(modUndo::gUndoStack().isEmpty());
        host_.refreshes = 0;
        modUndo::Undo();
        // Neither project's contents, nor the change flag, the refresh count or the error log, may
        // move.
        QCOMPARE(contents(*opened), openedBefore);
        QVERIFY(!opened->Changed);
        QCOMPARE(contents(*project_), stepped);
        QCOMPARE(host_.refreshes, 0);
        QVERIFY(!QFile::exists(TestSupport::programFolder() + QStringLiteral("/error.xml")));
    }

    // A project built by another path (an archived order, say), whether installed as the open
    // project while it is built or not: its steps stay its own, and undo in the open project
    // takes back the open project's last step.
    void aProjectUnderConstructionLeavesTheOpenHistoryAlone_data()
    {
        QTest::addColumn<bool>("installedWhileBuilt");
        QTest::newRow("installed while it is built") << true;
        QTest::newRow("never installed") << false;
    }
    void aProjectUnderConstructionLeavesTheOpenHistoryAlone()
    {
        QFETCH(bool, installedWhileBuilt);
        project_->AddItem(tree(0, 0, QStringLiteral("A1")));
        project_->AddItem(tree(500, 0, QStringLiteral("A2")));
        const int32_t idOfA1 = view(0).gItems.front()->gUniqueId;
        const int32_t idOfA2 = view(0).gItems.back()->gUniqueId;

        auto built = wall();
        if (installedWhileBuilt)
            gProject() = built;
        auto c1 = tree(0, 0, QStringLiteral("C1"));
        built->AddItem(c1); // numbered like A1 in the open project
        // Unique ids are numbered per project, so C1 gets the same id as A1 and its step goes only
        // to the built project's stack.
        QCOMPARE(c1->gUniqueId, idOfA1);
        QCOMPARE(built->undoStack().Count(), 1);
        gProject() = project_;

        // Back in the open project, its stack still holds just its two additions with A2 on top,
        // so undo removes A2 and leaves C1 and the built project's record alone.
        QCOMPARE(modUndo::gUndoStack().Count(), 2);
        QCOMPARE(modUndo::gUndoStack().Top().uniqueId, idOfA2);
        modUndo::Undo();
        QCOMPARE(names(view(0)), QStringList{QStringLiteral("A1")});
        QCOMPARE(names(built->currentView()), QStringList{QStringLiteral("C1")});
        QCOMPARE(built->undoStack().Count(), 1);
    }

    // DeleteItemByObjectId removes a root whose gUniqueId matches, in any view: a child's id (4)
    // and an unknown id (9) remove nothing, 3 empties view 1, and 1 removes A from view 0.
    void deleteByUniqueIdTakesRootsOnly()
    {
        auto a = tree(0, 0, QStringLiteral("A"));
        auto b = tree(0, 0, QStringLiteral("B"));
        auto c = tree(0, 0, QStringLiteral("C"));
        a->gUniqueId = 1;
        a->gChilds[0]->gUniqueId = 4;
        b->gUniqueId = 2;
        c->gUniqueId = 3;
        view(0).gItems = {a, b};
        view(1).gItems = {c};
        project_->DeleteItemByObjectId(4); // a child's id
        project_->DeleteItemByObjectId(9); // nobody's
        QCOMPARE(names(view(0)), QStringList({QStringLiteral("A"), QStringLiteral("B")}));
        project_->DeleteItemByObjectId(3);
        QVERIFY(view(1).gItems.empty());
        project_->DeleteItemByObjectId(1);
        QCOMPARE(names(view(0)), QStringList{QStringLiteral("B")});

        // With TotalViews raised above the two views created, the call is expected to throw
        // SornError.
        project_->TotalViews = 3; // a view that does not exist
        QVERIFY_THROWS_EXCEPTION(SornError, project_->DeleteItemByObjectId(2));
    }
};

SORN_TEST_MAIN(UndoTest)
#include "tst_undo.moc"
