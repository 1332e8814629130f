/*
 * Checks two queries on a project's current view. FloorWidthString lists the free floor gaps
 * between standing trees inside the setback lines. HitLeftRight finds the free span to the left
 * and right of a point. Each test runs on a one-view project, 3000 by 2400, that init builds and
 * publishes through gProject() and that cleanup drops with ProgramState::reset().
 */
#include "../catalogue/SmallCatalogue.h"
#include "ProgramState.h"
#include "SornProject.h"
#include "TestSupport.h"
#include "cItem.h"

#include <QtTest/QtTest>

namespace {

// Catalogue ids that init registers. Only Standing gets gravity, and trees of Hanging take no
// floor width.
constexpr int32_t Standing = 1; // a catalogue item with gravity
constexpr int32_t Hanging = 2;  // one without

// gV is the lower-left corner and gCV the size, 300 deep, so box(0, 800, 0, 2000) is 800 wide and
// 2000 high.
std::shared_ptr<cItem> box(float left, float right, float bottom, float top, int32_t itemId = Standing)
{
    auto item = std::make_shared<cItem>();
    item->gId = itemId;
    item->gV = AxisVector(left, bottom, 0);
    item->gCV = AxisVector(right - left, top - bottom, 300);
    return item;
}

} // namespace

// The free span at a point and the free floor widths of the current view.
class FreeSpansTest : public QObject
{
    Q_OBJECT

private:
    std::shared_ptr<SornProject> project_;

    CView &view() { return project_->currentView(); }

private slots:
    void init()
    {
        // Both catalogue entries are registered before any item refers to their ids.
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

    // Trees are sorted by left edge before gaps are taken, so in "three gaps" the free parts are
    // 0..500, 1100..1500 and 2000..3000. Zero-width gaps are left out, a tree inside another adds
    // none, and gaps round half to even: 500.5 gives 500 and 501.5 gives 502.
    void floorWidth_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("setbackLeft");
        QTest::addColumn<int>("setbackRight");
        QTest::addColumn<QList<QPointF>>("trees"); // (left, right), in view order
        QTest::addColumn<bool>("hanging");         // the trees hang on the wall
        QTest::addColumn<QString>("text");
        using Trees = QList<QPointF>;
        QTest::newRow("empty view") << 2400 << 100 << 50 << Trees{} << false << QStringLiteral("2250 mm");
        QTest::newRow("setbacks fill the width") << 2400 << 1200 << 1200 << Trees{} << false << QStringLiteral("0 mm");
        // With no trees the width between the lines is reported as it is, even below zero: 2400 -
        // 1300 - 1300 = -200.
        QTest::newRow("setbacks overlap") << 2400 << 1300 << 1300 << Trees{} << false << QStringLiteral("-200 mm");
        QTest::newRow("three gaps") << 3000 << 0 << 0 << Trees{{1500, 2000}, {500, 1100}} << false
                                    << QStringLiteral("500 + 400 + 1000 mm");
        QTest::newRow("wall covered") << 3000 << 0 << 0 << Trees{{0, 3000}} << false << QStringLiteral("0 mm");
        QTest::newRow("one tree at the left") << 3000 << 0 << 0 << Trees{{0, 1000}} << false << QStringLiteral("2000 mm");
        QTest::newRow("one tree to the right end") << 3000 << 0 << 0 << Trees{{500, 3000}} << false
                                                   << QStringLiteral("500 mm");
        QTest::newRow("one tree past the right setback line")
            << 3000 << 0 << 0 << Trees{{500, 3100}} << false << QStringLiteral("500 mm");
        QTest::newRow("narrower tree in front of a wider one")
            << 3000 << 0 << 0 << Trees{{0, 1000}, {200, 500}} << false << QStringLiteral("2000 mm");
        QTest::newRow("gap of 500.5 rounds to 500") << 3000 << 0 << 0 << Trees{{500.5, 3000}} << false
                                                    << QStringLiteral("500 mm");
        QTest::newRow("gap of 501.5 rounds to 502") << 3000 << 0 << 0 << Trees{{501.5, 3000}} << false
                                                    << QStringLiteral("502 mm");
        // The setbacks clip the free part to 100..2800, which leaves the gaps 900..1000 and
        // 2000..2800.
        QTest::newRow("setbacks with trees") << 3000 << 100 << 200 << Trees{{100, 900}, {1000, 2000}} << false
                                             << QStringLiteral("100 + 800 mm");
        QTest::newRow("wall-hung trees only") << 3000 << 100 << 200 << Trees{{500, 900}} << true
                                              << QStringLiteral("2700 mm");
        // Once any tree is present, a negative width shows as 0 mm, even though these trees hang
        // and take no floor.
        QTest::newRow("wall-hung trees, no usable width")
            << 2400 << 1300 << 1300 << Trees{{500, 900}} << true << QStringLiteral("0 mm");
    }
    void floorWidth()
    {
        QFETCH(int, width);
        QFETCH(int, setbackLeft);
        QFETCH(int, setbackRight);
        QFETCH(QList<QPointF>, trees);
        QFETCH(bool, hanging);
        QFETCH(QString, text);
        project_->LetWidth(int16_t(width));
        view().gSetbackLeft = setbackLeft;
        view().gSetbackRight = setbackRight;
        for (const QPointF &t : trees)
            view().gItems.push_back(box(float(t.x()), float(t.y()), 0, 2000, hanging ? Hanging : Standing));
        QCOMPARE(project_->FloorWidthString(), text);
    }

    // The invisible root's own 0..100 is not counted. Its children span 300..1200 in absolute x,
    // hanging parts included, which gives the gaps 0..300 and 1200..3000.
    void floorWidthOfATreeIsTheBoxOfItsVisibleNodes()
    {
        // An invisible floor-standing root at 0 holding visible parts from 300 to 900 and a
        // wall-hung part reaching to 1200.
        auto root = box(0, 100, 0, 2000);
        root->gDrawingId = root->gMeshId = -1;
        root->gV[1] = 300;
        root->gChilds.push_back(box(300, 900, 0, 2000, Hanging));
        root->gChilds.push_back(box(800, 1200, 1000, 1500, Hanging));
        view().gItems.push_back(root);
        QCOMPARE(project_->FloorWidthString(), QStringLiteral("300 + 1800 mm"));
    }

    // A box blocks only at heights strictly between its bottom and its top, so at height 500 the
    // lower box is passed, and at 0 both are. A box whose x range holds the point is skipped, so
    // at x 1500 the span runs on to the right wall.
    void freeSpanAtAPoint_data()
    {
        QTest::addColumn<QPointF>("point");
        QTest::addColumn<float>("x1");
        QTest::addColumn<float>("x2");
        QTest::newRow("between both at 300") << QPointF(1000, 300) << 800.0f << 1200.0f;
        QTest::newRow("above the lower tree") << QPointF(1000, 600) << 800.0f << 3000.0f;
        QTest::newRow("at the lower tree's top") << QPointF(1000, 500) << 800.0f << 3000.0f;
        QTest::newRow("at the floor") << QPointF(1000, 0) << 0.0f << 3000.0f;
        QTest::newRow("right of both") << QPointF(2500, 300) << 1800.0f << 3000.0f;
        QTest::newRow("inside a tree") << QPointF(1500, 300) << 800.0f << 3000.0f;
    }
    void freeSpanAtAPoint()
    {
        QFETCH(QPointF, point);
        QFETCH(float, x1);
        QFETCH(float, x2);
        view().gItems.push_back(box(0, 800, 0, 2000));
        view().gItems.push_back(box(1200, 1800, 0, 500));
        float left = -1.0f, right = -1.0f;
        project_->HitLeftRight(AxisVector(float(point.x()), float(point.y()), 0), left, right);
        QCOMPARE(left, x1);
        QCOMPARE(right, x2);
    }

    // The lines sit at 100 and 3000 - 150 = 2850. At height 300 the root's child at 2000..2400
    // stops the right side, and the invisible box at 1500 is ignored. The root's 0..50 lies beyond
    // the left line, which wins. At height 1000 the child is out of reach, so 2850 bounds the
    // span.
    void freeSpanStaysWithinTheSetbackLinesAndSeesChildren()
    {
        view().gSetbackLeft = 100;
        view().gSetbackRight = 150;
        auto root = box(0, 50, 0, 2000); // left of the line: the line is nearer
        root->gChilds.push_back(box(2000, 2400, 200, 400));
        auto invisible = box(1500, 1600, 0, 2000);
        invisible->gDrawingId = invisible->gMeshId = -1;
        view().gItems.push_back(root);
        view().gItems.push_back(invisible);
        float left = 0.0f, right = 0.0f;
        project_->HitLeftRight(AxisVector(1000, 300, 0), left, right);
        QCOMPARE(left, 100.0f);
        QCOMPARE(right, 2000.0f);
        project_->HitLeftRight(AxisVector(1000, 1000, 0), left, right);
        QCOMPARE(right, 2850.0f);
    }
};

SORN_TEST_MAIN(FreeSpansTest)
#include "tst_freespans.moc"
