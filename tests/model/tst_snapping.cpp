/*
 * Checks how a moving point, or a moving span along one axis, is pulled onto the closest snap
 * point of the trees resting in the current view, and how whole moving trees search with their
 * back points shifted by the drag. Before each test, init installs a fresh one-view project as the
 * global project and makes category 7 hang on 3 and 8 on 5, so category checks have parents to
 * find. Items are built with itemAt. SnapToTest, SnapToTestNode and SnapNode report the correction
 * as a vector whose components 1 and 2 are x and y, and whether a snap and a category match were
 * found.
 */
#include "../catalogue/SmallCatalogue.h"
#include "CSnapPoint.h"
#include "ProgramState.h"
#include "SornProject.h"
#include "TestSupport.h"
#include "cItem.h"

#include <QtTest/QtTest>

namespace {

// A snap point of a resting or moving item.
struct Point
{
    // The position is taken from the item's own position, as the resting-span rows show: a point
    // at x 0 on an item at x 200 reaches from 200.
    float x = 0.0f;
    float y = 0.0f;
    int category = 0;
    // Only back points of a moving tree search, and back points of a resting tree are never
    // targets.
    bool back = false;
    // With 1, the point stretches along x over its item's width: over 200 to 260 for a resting
    // item 60 wide, over 700 to 1000 for a moving child 300 wide.
    int ignoreAxis = 0;
};
using Points = QList<Point>;

// The item is 300 deep, and its snap points keep the order of the list; order matters, because of
// two equally long corrections the later one wins.
std::shared_ptr<cItem> itemAt(float x, float y, float width, float height, const Points &points = {})
{
    auto item = std::make_shared<cItem>();
    item->gV = AxisVector(x, y, 0);
    item->gCV = AxisVector(width, height, 300);
    for (const Point &p : points) {
        auto s = std::make_shared<CSnapPoint>();
        s->gV = AxisVector(p.x, p.y, 0);
        s->gCategory = p.category;
        s->gIsBack = p.back;
        s->gIgnoreAxis = p.ignoreAxis;
        item->gSnapPoints.push_back(s);
    }
    return item;
}

} // namespace

// Lets Point, and lists of it, be held in QTest data columns.
Q_DECLARE_METATYPE(Point)

// Snapping moving points, spans and trees to the snap points of resting trees.
class SnappingTest : public QObject
{
    Q_OBJECT

private:
    // This is replaced in each init and installed as the global project, whose current view holds
    // the resting trees of each test.
    std::shared_ptr<SornProject> project_;

    CView &view() { return project_->currentView(); }

private slots:
    void init()
    {
        project_ = std::make_shared<SornProject>();
        project_->TotalViews = 1;
        project_->CreateViews();
        project_->LetWidth(3000);
        project_->LetHeight(2400);
        gProject() = project_;
        // Category 7 hangs on category 3; category 8 on 5.
        Fixture::snapCategory(7, {3});
        Fixture::snapCategory(8, {5});
    }
    void cleanup() { ProgramState::reset(); }

    void testAPointOrSpan_data()
    {
        // A resting item at (restX, 0), restWidth wide and 1000 high, with its points; a moving
        // point or span from low to high on each axis.
        QTest::addColumn<float>("restX");
        QTest::addColumn<float>("restWidth");
        QTest::addColumn<Points>("points");
        QTest::addColumn<QPointF>("low");
        QTest::addColumn<QPointF>("high");
        QTest::addColumn<int>("category");
        QTest::addColumn<int>("ignoreAxis");
        QTest::addColumn<bool>("found");
        QTest::addColumn<QPointF>("correction");
        QTest::addColumn<bool>("categoryMatch");

        // The reach ends below 40 mm: 39.9 on x snaps, while 40 on x or on y does not, and a point
        // 20 off on x but 100 off on y is rejected too.
        const QPointF at(100, 500);
        QTest::newRow("39.9 mm snaps") << 0.0f << 1000.0f << Points{{139.9f, 500, 3}} << at << at << 7 << 0 << true
                                       << QPointF(39.9f, 0) << true;
        QTest::newRow("40 mm does not") << 0.0f << 1000.0f << Points{{140, 500, 3}} << at << at << 7 << 0 << false
                                        << QPointF(0, 0) << false;
        QTest::newRow("40 mm below does not") << 0.0f << 1000.0f << Points{{100, 460, 3}} << at << at << 7 << 0 << false
                                              << QPointF(0, 0) << false;
        // With ignoreAxis 1 the moving span runs from x 100 to 500: a point at 530 gives 30, one
        // at 70 gives -30, one at 300 inside the span needs only the y step of 20, and 545 lies 45
        // beyond the end, out of reach.
        QTest::newRow("moving span, point beyond its end") << 0.0f << 1000.0f << Points{{530, 500, 3}} << at
                                                           << QPointF(500, 500) << 7 << 1 << true << QPointF(30, 0) << true;
        QTest::newRow("moving span, point inside") << 0.0f << 1000.0f << Points{{300, 520, 3}} << at << QPointF(500, 500)
                                                   << 7 << 1 << true << QPointF(0, 20) << true;
        QTest::newRow("moving span, point before its start") << 0.0f << 1000.0f << Points{{70, 500, 3}} << at
                                                             << QPointF(500, 500) << 7 << 1 << true << QPointF(-30, 0)
                                                             << true;
        QTest::newRow("moving span, point out of reach") << 0.0f << 1000.0f << Points{{545, 500, 3}} << at
                                                         << QPointF(500, 500) << 7 << 1 << false << QPointF(0, 0) << false;
        // The resting span covers 200 to 260: from 170 the correction is 30, from 280 it is -20
        // back to 260, and 301 is 41 away.
        QTest::newRow("resting span, point before it") << 200.0f << 60.0f << Points{{0, 500, 3, false, 1}}
                                                       << QPointF(170, 500) << QPointF(170, 500) << 7 << 0 << true
                                                       << QPointF(30, 0) << true;
        QTest::newRow("resting span, point beyond it") << 200.0f << 60.0f << Points{{0, 500, 3, false, 1}}
                                                       << QPointF(280, 500) << QPointF(280, 500) << 7 << 0 << true
                                                       << QPointF(-20, 0) << true;
        QTest::newRow("resting span, out of reach") << 200.0f << 60.0f << Points{{0, 500, 3, false, 1}}
                                                    << QPointF(301, 500) << QPointF(301, 500) << 7 << 0 << false
                                                    << QPointF(0, 0) << false;
        QTest::newRow("one axis within reach") << 0.0f << 1000.0f << Points{{120, 600, 3}} << at << at << 7 << 0 << false
                                               << QPointF(0, 0) << false;
        // (30, 0) and (0, 30) are equally long, so the later point sets the result; (10, 10) is
        // about 14.1 long and beats (0, 20) in either order.
        QTest::newRow("equal lengths: the later wins") << 0.0f << 1000.0f << Points{{130, 500, 3}, {100, 530, 3}} << at
                                                       << at << 7 << 0 << true << QPointF(0, 30) << true;
        QTest::newRow("(10, 10) beats (0, 20)") << 0.0f << 1000.0f << Points{{100, 520, 3}, {110, 510, 3}} << at << at << 7
                                                << 0 << true << QPointF(10, 10) << true;
        QTest::newRow("(0, 20) loses to (10, 10) before it") << 0.0f << 1000.0f << Points{{110, 510, 3}, {100, 520, 3}} << at
                                                             << at << 7 << 0 << true << QPointF(10, 10) << true;
        // Category 7 hangs only on 3, so a point of 5 is no target, and category 9 has no
        // relations at all.
        QTest::newRow("not a parent category") << 0.0f << 1000.0f << Points{{110, 500, 5}} << at << at << 7 << 0 << false
                                               << QPointF(0, 0) << false;
        QTest::newRow("category without relations") << 0.0f << 1000.0f << Points{{110, 500, 3}} << at << at << 9 << 0
                                                     << false << QPointF(0, 0) << false;
        // Once a parent point within reach has been met, later points of any category may serve,
        // so the 5 mm point of category 5 replaces the 30 mm one. A parent met later does not
        // count for a point before it, and a parent out of reach lets nothing through.
        QTest::newRow("a parent met first lets the next through")
            << 0.0f << 1000.0f << Points{{130, 500, 3}, {105, 500, 5}} << at << at << 7 << 0 << true << QPointF(5, 0) << true;
        QTest::newRow("a parent met later does not help the one before")
            << 0.0f << 1000.0f << Points{{105, 500, 5}, {130, 500, 3}} << at << at << 7 << 0 << true << QPointF(30, 0) << true;
        QTest::newRow("a parent out of reach sets nothing")
            << 0.0f << 1000.0f << Points{{200, 500, 3}, {105, 500, 5}} << at << at << 7 << 0 << false << QPointF(0, 0) << false;
        // Category -1 accepts any category but reports no category match, and resting back points
        // are skipped even then.
        QTest::newRow("any category") << 0.0f << 1000.0f << Points{{110, 500, 5}} << at << at << -1 << 0 << true
                                      << QPointF(10, 0) << false;
        QTest::newRow("back points never serve") << 0.0f << 1000.0f << Points{{110, 500, 3, true}} << at << at << -1 << 0
                                                 << false << QPointF(0, 0) << false;
    }
    void testAPointOrSpan()
    {
        QFETCH(float, restX);
        QFETCH(float, restWidth);
        QFETCH(Points, points);
        QFETCH(QPointF, low);
        QFETCH(QPointF, high);
        QFETCH(int, category);
        QFETCH(int, ignoreAxis);
        QFETCH(bool, found);
        QFETCH(QPointF, correction);
        QFETCH(bool, categoryMatch);
        view().gItems.push_back(itemAt(restX, 0, restWidth, 1000, points));

        AxisVector st;
        bool snapFound = false;
        bool catMatch = false;
        // The selection flag is false, but nothing is selected here, so every resting point is a
        // candidate.
        project_->SnapToTest(AxisVector(float(low.x()), float(low.y()), 0), AxisVector(float(high.x()), float(high.y()), 0),
                             category, ignoreAxis, false, st, snapFound, catMatch);
        QCOMPARE(snapFound, found);
        // The correction runs from the moving point to the target: 139.9 minus the moving x of 100
        // gives 39.9.
        QCOMPARE(st[1], float(correction.x()));
        QCOMPARE(st[2], float(correction.y()));
        QCOMPARE(catMatch, categoryMatch);
    }

    // The first tree offers (20, 0) and the second tree's child (0, -20). Equal lengths go to the
    // later candidate, so the result (0, -20) shows the child was reached after the first tree.
    void laterTreesAndChildrenAreTestedInOrder()
    {
        // Two trees, each offering a point 20 mm away: the second tree's child is tested last.
        auto first = itemAt(0, 0, 1000, 1000, {{120, 500, 3}});
        auto second = itemAt(0, 0, 1000, 1000);
        second->gChilds.push_back(itemAt(0, 0, 1000, 1000, {{100, 480, 3}}));
        view().gItems = {first, second};
        AxisVector st;
        bool snapFound = false;
        bool catMatch = false;
        project_->SnapToTest(AxisVector(100, 500, 0), AxisVector(100, 500, 0), 7, 0, true, st, snapFound, catMatch);
        QVERIFY(snapFound);
        QCOMPARE(st, AxisVector(0, -20, 0));

        // A correction already found and longer stays the one to beat.
        st = AxisVector(5, 0, 0);
        snapFound = true;
        catMatch = false;
        // Seeded with a 5 mm correction, the 20 mm candidate loses, yet catMatch still turns true
        // because a parent point was met within reach.
        project_->SnapToTestNode(*first, AxisVector(100, 500, 0), AxisVector(100, 500, 0), 7, 0, true, st, snapFound, catMatch);
        QCOMPARE(st, AxisVector(5, 0, 0));
        QVERIFY(catMatch);
    }

    // Selection is judged per node. The selected root's own 10 mm point is skipped while its
    // unselected child's 30 mm point is found; with both selected nothing is found; ignoring the
    // selection brings back the shorter 10 mm point.
    void selectedTreesAreNoTargetsUnlessSelectionIsIgnored()
    {
        auto resting = itemAt(0, 0, 1000, 1000, {{110, 500, 3}});
        auto child = itemAt(0, 0, 1000, 1000, {{130, 500, 3}});
        resting->gChilds.push_back(child);
        resting->gSelected = true;
        view().gItems = {resting};
        AxisVector st;
        bool snapFound = false;
        bool catMatch = false;
        project_->SnapToTest(AxisVector(100, 500, 0), AxisVector(100, 500, 0), 7, 0, false, st, snapFound, catMatch);
        QCOMPARE(st, AxisVector(30, 0, 0)); // the unselected child still serves
        child->gSelected = true;
        st = AxisVector();
        snapFound = false;
        project_->SnapToTest(AxisVector(100, 500, 0), AxisVector(100, 500, 0), 7, 0, false, st, snapFound, catMatch);
        QVERIFY(!snapFound);
        project_->SnapToTest(AxisVector(100, 500, 0), AxisVector(100, 500, 0), 7, 0, true, st, snapFound, catMatch);
        QCOMPARE(st, AxisVector(10, 0, 0));
    }

    // Each back point is shifted by moveOffset. The shelf's back point sits at 990 - 10 = 980 and
    // moves to 1005, so it is pulled by -5 onto the rail's line at 1000, which ignoreAxis 1
    // stretches over the rail's 2000 mm.
    void movingTreeSnapsItsBackPointsShiftedByTheDrag()
    {
        // A rail at y 1000 offering category 3 along its length.
        view().gItems.push_back(itemAt(0, 1000, 2000, 30, {{0, 0, 3, false, 1}}));
        // A moving shelf whose back point (category 7) is 10 mm below its corner: dragged by
        // (0, 25) it stands 15 mm below the rail's points.
        auto shelf = itemAt(300, 990, 600, 20, {{0, -10, 7, true}, {0, 100, 3, false}});
        shelf->gSelected = true;
        project_->moveOffset() = AxisVector(0, 25, 0);

        AxisVector st;
        bool snapFound = false;
        // With the selection flag false, the shelf searches only while it is selected.
        project_->SnapNode(*shelf, st, false, snapFound);
        QVERIFY(snapFound);
        QCOMPARE(st, AxisVector(0, -5, 0));

        // Not selected: nothing is tested unless the selection is ignored.
        shelf->gSelected = false;
        st = AxisVector();
        snapFound = false;
        project_->SnapNode(*shelf, st, false, snapFound);
        QVERIFY(!snapFound);
        project_->SnapNode(*shelf, st, true, snapFound);
        QCOMPARE(st, AxisVector(0, -5, 0));
    }

    // Selection is checked on each moving node, not taken from the root, so a selected root with
    // an unselected child finds nothing. Once the child is selected, its span ends 30 short of the
    // resting point at 1030.
    void movingSpanAndChildren()
    {
        // A resting point at x 1030; the moving child's back point spans its width (700..1000).
        view().gItems.push_back(itemAt(0, 0, 2000, 1000, {{1030, 500, 3}}));
        auto root = itemAt(0, 0, 0, 0);
        root->gChilds.push_back(itemAt(700, 480, 300, 20, {{0, 20, 7, true, 1}}));
        root->gSelected = true;
        AxisVector st;
        bool snapFound = false;
        project_->SnapNode(*root, st, false, snapFound); // an unselected child tests nothing
        QVERIFY(!snapFound);
        root->gChilds[0]->gSelected = true;
        project_->SnapNode(*root, st, false, snapFound);
        QVERIFY(snapFound);
        QCOMPARE(st, AxisVector(30, 0, 0));
    }

    // The moving point of category 7 lies 10 mm from a target of category 3, and the selection is
    // ignored, yet the point is no back point, so nothing is found.
    void frontPointsOfAMovingTreeNeverSearch()
    {
        view().gItems.push_back(itemAt(0, 0, 2000, 1000, {{110, 500, 3}}));
        auto moving = itemAt(100, 500, 100, 20, {{0, 0, 7, false}});
        AxisVector st;
        bool snapFound = false;
        project_->SnapNode(*moving, st, true, snapFound);
        QVERIFY(!snapFound);
    }
};

SORN_TEST_MAIN(SnappingTest)
#include "tst_snapping.moc"
