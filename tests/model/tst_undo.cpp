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

QStringList names(const CView &view)
{
    QStringList result;
    for (const auto &item : view.gItems)
        result << item->gName;
    return result;
}

QString errorLog()
{
    return QString::fromUtf8(TestSupport::readFile(TestSupport::programFolder() + QStringLiteral("/error.xml")));
}

} // namespace

// Taking back additions, deletions and moves; removing root trees by unique id.
class UndoTest : public QObject
{
    Q_OBJECT

private:
    std::shared_ptr<SornProject> project_;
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
        host_.refreshes = 0;
        ModelHost::install(&host_);
        QFile::remove(TestSupport::programFolder() + QStringLiteral("/error.xml"));
    }
    void cleanup() { ProgramState::reset(); }

    void undoingAnAdditionRemovesTheTree()
    {
        project_->AddItem(tree(0, 0, QStringLiteral("A")));
        project_->AddItem(tree(500, 0, QStringLiteral("B")));
        QVERIFY(!project_->Changed);
        modUndo::Undo();
        QCOMPARE(names(view(0)), QStringList{QStringLiteral("A")});
        QVERIFY(project_->Changed);
        QCOMPARE(modUndo::gUndoStack().Count(), 1);
        QCOMPARE(host_.refreshes, 1);
        modUndo::Undo();
        QVERIFY(view(0).gItems.empty());
        QVERIFY(modUndo::gUndoStack().isEmpty());
    }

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
        const int32_t objectBefore = b->gTrueObjectId;
        view(1).gItems.clear();
        UndoRecord deleted;
        deleted.mode = UndoRecord::Deleted;
        deleted.items = {b};
        deleted.view = 1;
        modUndo::AddUndo(deleted);
        QCOMPARE(modUndo::gUndoStack().Count(), 4);

        project_->CurrentView = 0; // the user has gone to another view
        modUndo::Undo();
        QCOMPARE(names(view(1)), QStringList{QStringLiteral("B")});
        QCOMPARE(names(view(0)), QStringList{QStringLiteral("A")});
        QCOMPARE(project_->CurrentView, int16_t(0));
        QCOMPARE(b->gTrueObjectId, objectBefore + 1); // numbered as a new tree
        QCOMPARE(b->gChilds[0]->gTrueObjectId, objectBefore + 1);
        QCOMPARE(modUndo::gUndoStack().Count(), 3);   // restoring is no step of its own
        QCOMPARE(modUndo::gUndoStack().Top().mode, UndoRecord::Added);

        modUndo::Undo(); // the addition of B
        QVERIFY(view(1).gItems.empty());
        modUndo::Undo(); // the move of A
        QCOMPARE(a->gV[1], 0.0f);
        QCOMPARE(names(view(0)), QStringList{QStringLiteral("A")});
    }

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
        QCOMPARE(host_.refreshes, 2);
    }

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
        QVERIFY(!project_->Changed);
    }

    void emptyStackChangesNothing()
    {
        view(0).gItems = {tree(0, 0, QStringLiteral("A"))};
        modUndo::Undo();
        QCOMPARE(names(view(0)), QStringList{QStringLiteral("A")});
        QCOMPARE(host_.refreshes, 0);
        QVERIFY(!project_->Changed);
        QVERIFY(!QFile::exists(TestSupport::programFolder() + QStringLiteral("/error.xml")));
    }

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

    void withoutAProjectTheStackIsEmptied()
    {
        UndoRecord added;
        modUndo::AddUndo(added);
        modUndo::AddUndo(added);
        gProject().reset();
        modUndo::Undo();
        QVERIFY(modUndo::gUndoStack().isEmpty());
        QVERIFY(errorLog().contains(QStringLiteral("<FUNCTION>Undo</FUNCTION>")));
    }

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

        project_->TotalViews = 3; // a view that does not exist
        QVERIFY_THROWS_EXCEPTION(SornError, project_->DeleteItemByObjectId(2));
    }
};

SORN_TEST_MAIN(UndoTest)
#include "tst_undo.moc"
