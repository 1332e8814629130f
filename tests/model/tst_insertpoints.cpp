/*
 * Checks CPlaceLeftRight, which finds where a tree placed from the left or right wall end would
 * go. That point lies past the row of visible standing trees that starts at the setback line, and
 * gaps of up to 100 between trees are bridged. It reads the project published through gProject().
 * init builds a one-view project 3000 wide, and cleanup resets it.
 */
#include "../catalogue/SmallCatalogue.h"
#include "CPlaceLeftRight.h"
#include "ProgramState.h"
#include "SornProject.h"
#include "TestSupport.h"
#include "cItem.h"

#include <QtTest/QtTest>

namespace {

constexpr int32_t Standing = 1; // a catalogue item with gravity
constexpr int32_t Hanging = 2;  // one without

// A tree standing from `left` to `right`.
std::shared_ptr<cItem> tree(float left, float right, int32_t itemId = Standing, const QString &name = QString())
{
    auto root = std::make_shared<cItem>();
    root->gId = itemId;
    root->gName = name;
    root->gV = AxisVector(left, 0, 0);
    root->gCV = AxisVector(right - left, 500, 300);
    return root;
}

} // namespace

// Where trees placed from the left or the right wall end go.
class InsertPointsTest : public QObject
{
    Q_OBJECT

private:
    std::shared_ptr<SornProject> project_;

    CView &view() { return project_->currentView(); }

private slots:
    void init()
    {
        Fixture::item(Standing)->gGravity = 1;
        Fixture::item(Hanging);
        project_ = std::make_shared<SornProject>();
        project_->TotalViews = 1;
        project_->CreateViews();
        project_->LetWidth(3000);
        project_->LetHeight(2400);
        gProject() = project_;
    }
    void cleanup() { ProgramState::reset(); }

    void insertPoints_data()
    {
        QTest::addColumn<QList<QPointF>>("trees"); // (left, right) of standing trees, in view order
        QTest::addColumn<int>("setbackLeft");
        QTest::addColumn<int>("setbackRight");
        QTest::addColumn<float>("left");
        QTest::addColumn<float>("right");
        using Trees = QList<QPointF>;
        // With no trees the points are the setback lines: 50 and 3000 - 80 = 2920.
        QTest::newRow("empty view") << Trees{} << 50 << 80 << 50.0f << 2920.0f;
        // The setback line counts as the row's start: 151 - 50 = 101 leaves the point at 50. A
        // tree reaching past the line still starts the row, and a tree lying inside another does
        // not end it.
        QTest::newRow("gap of 50 bridged") << Trees{{700, 1100}, {50, 650}} << 50 << 0 << 1100.0f << 3000.0f;
        QTest::newRow("gap of 110 ends the row") << Trees{{50, 650}, {760, 1100}} << 50 << 0 << 650.0f << 3000.0f;
        QTest::newRow("gap of exactly 100 bridged") << Trees{{50, 650}, {750, 1100}} << 50 << 0 << 1100.0f << 3000.0f;
        QTest::newRow("gap of 100.5 ends the row") << Trees{{50, 650}, {750.5, 1100}} << 50 << 0 << 650.0f << 3000.0f;
        QTest::newRow("first tree too far") << Trees{{151, 650}} << 50 << 0 << 50.0f << 3000.0f;
        QTest::newRow("left of the setback line") << Trees{{0, 400}} << 50 << 0 << 400.0f << 3000.0f;
        QTest::newRow("overlapping trees") << Trees{{50, 900}, {300, 600}, {850, 1200}} << 50 << 0 << 1200.0f << 3000.0f;
        // Mirrored at the right line, 2920. The gap from 2450 to 2500 is 50, so the row reaches
        // 1900. With 2399.5 the gap is 100.5, so the row stops at 2500.
        QTest::newRow("row at the right end") << Trees{{2500, 2920}, {1900, 2450}} << 0 << 80 << 0.0f << 1900.0f;
        QTest::newRow("right gap of 100.5") << Trees{{2500, 2920}, {1900, 2399.5}} << 0 << 80 << 0.0f << 2500.0f;
        QTest::newRow("right of the setback line") << Trees{{2600, 3000}} << 0 << 80 << 0.0f << 2600.0f;
    }
    void insertPoints()
    {
        QFETCH(QList<QPointF>, trees);
        QFETCH(int, setbackLeft);
        QFETCH(int, setbackRight);
        QFETCH(float, left);
        QFETCH(float, right);
        view().gSetbackLeft = setbackLeft;
        view().gSetbackRight = setbackRight;
        for (const QPointF &t : trees)
            view().gItems.push_back(tree(float(t.x()), float(t.y())));
        CPlaceLeftRight place;
        QCOMPARE(place.GetLeftInsertPoint(), left);
        QCOMPARE(place.GetRightInsertPoint(), right);
    }

    // A hanging tree and an invisible standing one are both ignored, so the sorted list is empty
    // and its last index is -1.
    void onlyVisibleStandingTreesCount()
    {
        view().gSetbackLeft = 50;
        auto hidden = tree(50, 650);
        hidden->gDrawingId = -1;
        hidden->gMeshId = -1;
        view().gItems = {tree(50, 650, Hanging), hidden};
        CPlaceLeftRight place;
        QCOMPARE(place.GetLeftInsertPoint(), 50.0f);
        QCOMPARE(place.GetRightInsertPoint(), 3000.0f);
        QCOMPARE(place.GetSortedItemsList().GetLastIndex(), -1);

        // An invisible root standing by a visible child with gravity: its x, its tree's width.
        auto module = std::make_shared<cItem>();
        // The same place object is asked again and sees the new root, so results are worked out
        // per call. The invisible root at 60 is 10 from the line, and the row ends at 60 + 600,
        // the child's width, not at the child's right edge of 700.
        module->gId = cItem::ModuleRootItemId;
        module->gDrawingId = -1;
        module->gMeshId = -1;
        module->gV = AxisVector(60, 0, 0);
        module->gChilds.push_back(tree(100, 700));
        view().gItems.push_back(module);
        QCOMPARE(place.GetLeftInsertPoint(), 60.0f + 600.0f);
    }

    void equalLeftEdgesKeepTheirOrder()
    {
        // The sort keeps view order for equal left edges: a and b (both 100) and c and d (both
        // 500). The hanging tree is left out.
        view().gItems = {tree(500, 900, Standing, QStringLiteral("c")), tree(100, 300, Standing, QStringLiteral("a")),
                         tree(500, 600, Standing, QStringLiteral("d")), tree(100, 200, Standing, QStringLiteral("b")),
                         tree(800, 900, Hanging, QStringLiteral("hanging"))};
        const CDSList<cItem> sorted = CPlaceLeftRight().GetSortedItemsList();
        QStringList order;
        for (int32_t i = 0; i <= sorted.GetLastIndex(); ++i)
            order << sorted.items(i)->gName;
        QCOMPARE(order, QStringList({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d")}));
    }

    void withoutAProjectBothAreZero()
    {
        // With no project both points are 0, while asking for the sorted list throws SornError.
        gProject().reset();
        CPlaceLeftRight place;
        QCOMPARE(place.GetLeftInsertPoint(), 0.0f);
        QCOMPARE(place.GetRightInsertPoint(), 0.0f);
        QVERIFY_THROWS_EXCEPTION(SornError, place.GetSortedItemsList());
    }
};

SORN_TEST_MAIN(InsertPointsTest)
#include "tst_insertpoints.moc"
