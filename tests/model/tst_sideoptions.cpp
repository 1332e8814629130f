/*
 * Tests the side-option pass of SornProject, ModSideOpt, together with its helpers
 * GetSideOptItemList and SnapToSideOptItemNode and its run at the end of an undo. init rebuilds
 * the catalogue and creates a fresh project with one view 3000 wide. It also installs a fake host
 * that counts refreshes. Each test builds modules as an invisible root holding a left side piece,
 * a main part and a right side piece, and pushes them into the view. It then runs the pass and
 * checks x positions, main-part widths, the gDisabledByModSideOpt flags and how many article lines
 * each side article gets.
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

// Catalogue: side pieces 500 and 501 (side options, 19 wide, fixed), main parts 510 (width 301 to
// 1200), 511 (only 600) and 512 (301 to 650); a plain shelf 520 with no side option.
constexpr int32_t SideA = 500;
constexpr int32_t SideB = 501;
constexpr int32_t MainStretch = 510;
constexpr int32_t MainFixed = 511;
constexpr int32_t MainNarrow = 512;
constexpr int32_t Shelf = 520;
// Equals the only width the side articles allow, 19 to 19.
constexpr float SideWidth = 19.0f;
constexpr float MainWidth = 600.0f;
// 638. For example, module(1000) puts the left piece at 1000, the main part at 1019 and the right
// piece at 1619, with the right edge at 1638; the expected positions below are derived from these
// figures.
constexpr float ModuleWidth = SideWidth + MainWidth + SideWidth;

// Marks both side items with gModOptSide and registers one article per item. The article ids are
// what linesOf counts: 5000 prices SideA and 5010 prices SideB.
void buildCatalogue()
{
    using namespace Fixture;
    item(SideA)->gModOptSide = 1;
    item(SideB)->gModOptSide = 1;
    item(MainStretch);
    item(MainFixed);
    item(MainNarrow);
    item(Shelf);
    // The first pair is the width range the tests depend on: 19 to 19 for sides, 600 only for
    // MainFixed, and up to 650 for MainNarrow, so a stretch to 680 is refused. Every node uses
    // gMatId 1, which the last list appears to match.
    article(5000, SideA, {{19, 19}, {0, 2500}, {0, 600}, {1}});
    article(5010, SideB, {{19, 19}, {0, 2500}, {0, 600}, {1}});
    article(5100, MainStretch, {{301, 1200}, {0, 100}, {0, 600}, {1}});
    article(5110, MainFixed, {{600, 600}, {0, 100}, {0, 600}, {1}});
    article(5120, MainNarrow, {{301, 650}, {0, 100}, {0, 600}, {1}});
    article(5200, Shelf, {{0, 1200}, {0, 100}, {0, 600}, {1}});
}

// Builds a visible leaf at (x, y, 0) that is `width` by `height` and 400 deep. Component 1 of gV
// and gCV carries x and width, and component 2 carries the vertical position and height, as the
// assertions read them.
std::shared_ptr<cItem> node(int32_t id, float x, float y, float width, float height)
{
    auto item = std::make_shared<cItem>();
    item->gId = id;
    item->gMatId = 1;
    item->gDrawingId = 1;
    item->gMeshId = -1;
    item->gV = AxisVector(x, y, 0);
    item->gCV = AxisVector(width, height, 400);
    return item;
}

// A module at x: an invisible root holding a left side piece, a main part and a right side piece.
struct Module
{
    std::shared_ptr<cItem> root, left, main, right;
};

// The side pieces start at the module's bottom and are given heights. The main part sits 1000 up
// and is 20 high, so only the side pieces' heights vary between cases.
Module module(float x, int32_t mainId = MainFixed, int32_t leftId = SideA, float leftHeight = 2000,
              int32_t rightId = SideA, float rightHeight = 2000)
{
    Module m;
    m.root = std::make_shared<cItem>();
    m.root->gId = cItem::ModuleRootItemId;
    // A drawing id of -1 keeps the root out of GetSideOptItemList(false), which
    // sideOptionListsOfTheView checks.
    m.root->gDrawingId = -1;
    m.root->gMeshId = -1;
    m.root->gModuleType = 1;
    m.root->gV = AxisVector(x, 0, 0);
    m.root->gCV = AxisVector(ModuleWidth, 2000, 400);
    m.left = node(leftId, x, 0, SideWidth, leftHeight);
    m.main = node(mainId, x + SideWidth, 1000, MainWidth, 20);
    m.right = node(rightId, x + SideWidth + MainWidth, 0, SideWidth, rightHeight);
    // Child order left, main, right is the order GetSideOptItemList returns the pieces in.
    m.root->gChilds = {m.left, m.main, m.right};
    return m;
}

// Counts the priced lines for one article id. A side piece hidden by the pass gets no line, so the
// sums show how many pieces were treated as shared.
int linesOf(const SornProject &project, int32_t articleId)
{
    int count = 0;
    for (const auto &line : project.gArticles)
        if (line->gId == articleId)
            ++count;
    return count;
}

} // namespace

// Fitting a selected module to the side pieces of its neighbours and to the setback lines, and
// hiding doubled side pieces.
class SideOptionsTest : public QObject
{
    Q_OBJECT

private:
    std::shared_ptr<SornProject> project_;
    // Its refresh counter is reset in init and read after each pass to tell whether a module was
    // moved.
    FakeModelHost host_;

    // init creates exactly one view, so index 0 always exists during a test.
    CView &view() { return *project_->gViews.at(0); }
    void add(const Module &m, bool selected)
    {
        // Selection is applied to the whole tree before insertion, so the pass can find the
        // selected module from the view's items.
        if (selected)
            m.root->SelectItemTree();
        view().gItems.push_back(m.root);
    }
    // Setbacks that leave `leftGap` before the module's left edge and `rightGap` after its right.
    void gapsAround(const Module &m, float leftGap, float rightGap)
    {
        // The left setback is an absolute x. For module(1000) with a left gap of 30, that gives
        // 970. The int32_t cast truncates fractional gaps.
        view().gSetbackLeft = int32_t(m.left->gV[1] - leftGap);
        // The right setback is measured from the project's right edge. For module(1000) with a
        // right gap of 50, that gives 3000 - 1638 - 50 = 1312.
        view().gSetbackRight = int32_t(float(project_->Width()) - (m.right->gV[1] + SideWidth) - rightGap);
    }

private slots:
    void init()
    {
        // Undo history is cleared first so undoRunsTheSideOptionPass sees only its own step.
        modUndo::ClearUndo();
        buildCatalogue();
        project_ = std::make_shared<SornProject>();
        project_->TotalViews = 1;
        project_->CreateViews();
        project_->LetWidth(3000);
        project_->LetHeight(2400);
        // Set before any test code runs, since the project methods called below may reach the
        // project through this global.
        gProject() = project_;
        host_.refreshes = 0;
        ModelHost::install(&host_);
    }
    // Runs after every test, including each data row, so state from one case never leaks into the
    // next.
    void cleanup() { ProgramState::reset(); }

    void withoutASelectedModuleOnlyHidingAndTheRebuildRun()
    {
        // Two unselected modules whose side pieces meet, and a selected plain shelf close to them.
        const Module a = module(0, MainFixed, SideA, 2000, SideB, 1800);
        // b starts at 619, exactly where a's right piece stands, so b.left and a.right share one
        // x.
        const Module b = module(a.right->gV[1]);
        add(a, false);
        add(b, false);
        // The shelf is selected and near b, but it is not a module, so the pass must not move it.
        auto shelf = node(Shelf, b.right->gV[1] + 60, 500, 300, 20);
        shelf->gSelected = true;
        view().gItems.push_back(shelf);

        // The pass still hides doubled pieces and rebuilds the item list and articles without
        // fitting anything.
        project_->ModSideOpt(0);

        QCOMPARE(a.root->gV[1], 0.0f);
        QCOMPARE(b.left->gV[1], 638.0f - SideWidth);
        QCOMPARE(shelf->gV[1], b.right->gV[1] + 60);
        // No module moved, so the host was not refreshed.
        QCOMPARE(host_.refreshes, 0);
        QVERIFY(a.right->gDisabledByModSideOpt); // 501 at 1800 under 500 at 2000
        QVERIFY(!b.left->gDisabledByModSideOpt);
        // 9 equals two roots, six pieces and the shelf.
        QCOMPARE(int(project_->gItemList.size()), 9);
        QCOMPARE(linesOf(*project_, 5010), 0); // the hidden piece has no line
        // a.left, b.left and b.right, each SideA.
        QCOMPARE(linesOf(*project_, 5000), 3);
    }

    // A selected module 60 mm right of its neighbour's right side piece moves onto it; of the two
    // pieces then at the same x the lower one is hidden, whether or not their catalogue items differ.
    void moduleClosesTheGapToItsNeighbour_data()
    {
        QTest::addColumn<int>("neighbourItem");
        QTest::addColumn<float>("neighbourHeight");
        QTest::addColumn<int>("moduleItem");
        QTest::addColumn<float>("moduleHeight");
        QTest::addColumn<bool>("neighbourHidden");
        QTest::addColumn<bool>("moduleHidden");
        QTest::newRow("different items, neighbour lower") << SideB << 1800.0f << SideA << 2000.0f << true << false;
        QTest::newRow("different items, module lower") << SideB << 2200.0f << SideA << 2000.0f << false << true;
        QTest::newRow("same item, neighbour lower") << SideA << 1800.0f << SideA << 2000.0f << true << false;
        QTest::newRow("same item, module lower") << SideA << 2200.0f << SideA << 2000.0f << false << true;
        QTest::newRow("equal heights: the earlier goes") << SideB << 2000.0f << SideA << 2000.0f << true << false;
        QTest::newRow("same item, equal heights: the earlier goes") << SideA << 2000.0f << SideA << 2000.0f << true << false;
    }
    void moduleClosesTheGapToItsNeighbour()
    {
        QFETCH(int, neighbourItem);
        QFETCH(float, neighbourHeight);
        QFETCH(int, moduleItem);
        QFETCH(float, moduleHeight);
        QFETCH(bool, neighbourHidden);
        QFETCH(bool, moduleHidden);

        const Module neighbour = module(300, MainFixed, SideA, 2000, neighbourItem, neighbourHeight);
        // The neighbour's right piece is at 300 + 619 = 919, so the selected module starts 60
        // further, at 979.
        const float start = neighbour.right->gV[1] + 60;
        const Module selected = module(start, MainFixed, moduleItem, moduleHeight, SideA, 2000);
        add(neighbour, false);
        add(selected, true);

        project_->ModSideOpt(0);

        // The module moves by -60 and keeps its width, because MainFixed allows only 600.
        QCOMPARE(selected.left->gV[1], start - 60);
        QCOMPARE(selected.right->gV[1], start - 60 + SideWidth + MainWidth);
        QCOMPARE(selected.main->gCV[1], MainWidth);
        QCOMPARE(neighbour.root->gV[1], 300.0f);
        QCOMPARE(host_.refreshes, 1); // the move refreshed the floor-width label
        QCOMPARE(neighbour.right->gDisabledByModSideOpt, neighbourHidden);
        QCOMPARE(selected.left->gDisabledByModSideOpt, moduleHidden);
        // Four side pieces, two of them at one place: three are priced.
        QCOMPARE(linesOf(*project_, 5000) + linesOf(*project_, 5010), 3);
    }

    // Two modules at one x, neither selected, their side pieces from the bottom and as high as
    // given: the lower piece shares the other's only where it stands within the other's height
    // (the lower hidden, on equal heights the earlier), to half a millimetre of rounding; pieces
    // that overlap only partly, or stand one on the other, are kept and priced, all four.
    void stackedModulesKeepTheirSidePieces_data()
    {
        QTest::addColumn<float>("firstBottom");
        QTest::addColumn<float>("firstHeight");
        QTest::addColumn<int>("secondItem");
        QTest::addColumn<float>("secondBottom");
        QTest::addColumn<float>("secondHeight");
        QTest::addColumn<bool>("firstHidden");
        QTest::addColumn<bool>("secondHidden");
        QTest::newRow("stacked: the upper starts where the lower ends")
            << 0.0f << 1800.0f << SideA << 1800.0f << 1800.0f << false << false;
        QTest::newRow("stacked, the upper one first in the view")
            << 1800.0f << 1800.0f << SideA << 0.0f << 1800.0f << false << false;
        QTest::newRow("stacked, different items") << 0.0f << 1800.0f << SideB << 1800.0f << 500.0f << false << false;
        QTest::newRow("stacked with a gap") << 0.0f << 1800.0f << SideA << 1900.0f << 500.0f << false << false;
        QTest::newRow("1 mm into the lower: both kept") << 0.0f << 1800.0f << SideA << 1799.0f << 1800.0f << false
                                                        << false;
        QTest::newRow("1 mm into the upper, the upper one first: both kept")
            << 1799.0f << 1800.0f << SideA << 0.0f << 1800.0f << false << false;
        QTest::newRow("partly overlapping, the upper higher: both kept")
            << 0.0f << 1800.0f << SideA << 1000.0f << 2000.0f << false << false;
        QTest::newRow("partly overlapping, the lower higher: both kept")
            << 0.0f << 2000.0f << SideA << 1000.0f << 1800.0f << false << false;
        QTest::newRow("equal ranges: the earlier goes") << 0.0f << 2000.0f << SideA << 0.0f << 2000.0f << true << false;
        QTest::newRow("equal ranges off the floor: the earlier goes")
            << 500.0f << 1500.0f << SideB << 500.0f << 1500.0f << true << false;
        QTest::newRow("equal ranges but 1 mm higher: both kept")
            << 0.0f << 2000.0f << SideA << 1.0f << 2000.0f << false << false;
        QTest::newRow("equal ranges but 0.3 mm higher: rounding, shared")
            << 0.0f << 2000.0f << SideA << 0.3f << 2000.0f << true << false;
        QTest::newRow("both from the floor, the second lower") << 0.0f << 2000.0f << SideB << 0.0f << 1800.0f << false
                                                                << true;
        QTest::newRow("one inside the other") << 0.0f << 2000.0f << SideB << 500.0f << 1000.0f << false << true;
        QTest::newRow("up to the other's top") << 500.0f << 1500.0f << SideB << 0.0f << 2000.0f << true << false;
        QTest::newRow("1 mm above the other's top: both kept")
            << 500.0f << 1501.0f << SideB << 0.0f << 2000.0f << false << false;
        QTest::newRow("1 mm below the other's bottom: both kept")
            << 99.0f << 1000.0f << SideB << 100.0f << 1900.0f << false << false;
    }
    void stackedModulesKeepTheirSidePieces()
    {
        QFETCH(float, firstBottom);
        QFETCH(float, firstHeight);
        QFETCH(int, secondItem);
        QFETCH(float, secondBottom);
        QFETCH(float, secondHeight);
        QFETCH(bool, firstHidden);
        QFETCH(bool, secondHidden);
        // Raises every node of a module by the same amount, so the side pieces span bottom to
        // bottom + height.
        const auto raised = [](const Module &m, float bottom) {
            for (const auto &item : {m.root, m.left, m.main, m.right})
                item->gV[2] += bottom;
        };
        // Both modules sit at x 500, so their left pieces share one x and so do their right
        // pieces.
        const Module first = module(500, MainFixed, SideA, firstHeight, SideA, firstHeight);
        const Module second = module(500, MainFixed, secondItem, secondHeight, secondItem, secondHeight);
        raised(first, firstBottom);
        raised(second, secondBottom);
        add(first, false);
        add(second, false);

        project_->ModSideOpt(0);

        QCOMPARE(first.left->gDisabledByModSideOpt, firstHidden);
        QCOMPARE(first.right->gDisabledByModSideOpt, firstHidden);
        QCOMPARE(second.left->gDisabledByModSideOpt, secondHidden);
        QCOMPARE(second.right->gDisabledByModSideOpt, secondHidden);
        // Hiding one module hides both its side pieces, which removes two lines.
        const int shared = (firstHidden || secondHidden) ? 2 : 0;
        QCOMPARE(linesOf(*project_, 5000) + linesOf(*project_, 5010), 4 - shared);
        QCOMPARE(first.left->gV[1], 500.0f); // nothing moved
    }

    // Gaps to the setback lines (mm) and where the module goes.
    void moduleMovesByTheSideChoice_data()
    {
        QTest::addColumn<float>("leftGap");
        QTest::addColumn<float>("rightGap");
        QTest::addColumn<int>("choice");
        QTest::addColumn<int>("mainItem");
        QTest::addColumn<float>("dx");
        // The boundary: a gap of 100 stays open and 99 is closed, so only gaps under 100 count as
        // near.
        QTest::newRow("100 mm is not closed") << 100.0f << 500.0f << 0 << MainFixed << 0.0f;
        QTest::newRow("99 mm is closed") << 99.0f << 500.0f << 0 << MainFixed << -99.0f;
        QTest::newRow("nothing near") << 400.0f << 500.0f << 0 << MainFixed << 0.0f;
        // Left setback 920, right edge 1638, right gap 20. The nearer side is the right, so the
        // module moves +20.
        QTest::newRow("80/20, nearer side") << 80.0f << 20.0f << 0 << MainFixed << 20.0f;
        QTest::newRow("80/20, prefer left") << 80.0f << 20.0f << 1 << MainFixed << -80.0f;
        QTest::newRow("80/20, prefer right") << 80.0f << 20.0f << 2 << MainFixed << 20.0f;
        // On equal gaps, choice 0 takes the right side.
        QTest::newRow("40/40 tie goes right") << 40.0f << 40.0f << 0 << MainFixed << 40.0f;
        // A preferred side that is not near is passed over for the other side if that one is near.
        QTest::newRow("prefer right, only left near") << 60.0f << 300.0f << 2 << MainFixed << -60.0f;
        QTest::newRow("prefer left, only right near") << 300.0f << 60.0f << 1 << MainFixed << 60.0f;
        // The module already overlaps the left setback by 30, so it is pushed back right by 30.
        QTest::newRow("beyond the left setback") << -30.0f << 500.0f << 0 << MainFixed << 30.0f;
        // Only one gap is under 100, so even a stretchable main part just moves.
        QTest::newRow("stretchable, one gap only") << 30.0f << 100.0f << 0 << MainStretch << -30.0f;
    }
    void moduleMovesByTheSideChoice()
    {
        QFETCH(float, leftGap);
        QFETCH(float, rightGap);
        QFETCH(int, choice);
        QFETCH(int, mainItem);
        QFETCH(float, dx);

        const Module m = module(1000, mainItem);
        add(m, true);
        gapsAround(m, leftGap, rightGap);

        project_->ModSideOpt(choice);

        QCOMPARE(m.left->gV[1], 1000.0f + dx);
        QCOMPARE(m.main->gV[1], 1000.0f + SideWidth + dx);
        QCOMPARE(m.right->gV[1], 1000.0f + SideWidth + MainWidth + dx);
        // A single move never changes the main part's width.
        QCOMPARE(m.main->gCV[1], MainWidth);
        // Fitting works along x only, so the vertical position stays at 0.
        QCOMPARE(m.left->gV[2], 0.0f);
    }

    // Gaps of 30 mm (left) and 50 mm (right) on a module whose main part has a width range.
    void stretchableModuleClosesBothGaps_data()
    {
        QTest::addColumn<int>("mainItem");
        QTest::addColumn<bool>("stretched");
        QTest::newRow("new width allowed") << MainStretch << true;
        QTest::newRow("new width refused: only moves left") << MainNarrow << false;
    }
    void stretchableModuleClosesBothGaps()
    {
        QFETCH(int, mainItem);
        QFETCH(bool, stretched);

        const Module m = module(1000, mainItem);
        add(m, true);
        // Both gaps are near: 30 on the left and 50 on the right.
        gapsAround(m, 30, 50);

        project_->ModSideOpt(0);

        QCOMPARE(m.left->gV[1], 970.0f);
        QCOMPARE(m.main->gV[1], 970.0f + SideWidth);
        if (stretched) {
            // The left edge moves to 970 and the right piece ends 50 further out, at 1669. The
            // main part grows by 80, to 680, which is inside 301 to 1200.
            QCOMPARE(m.right->gV[1], 1000.0f + SideWidth + MainWidth + 50);
            QCOMPARE(m.main->gCV[1], MainWidth + 80);
            AxisVector size;
            m.root->GetMaxSize(size);
            // The root's reported size follows the stretched main part: 638 + 80 = 718.
            QCOMPARE(size[1], ModuleWidth + 80);
        } else {
            // 680 exceeds MainNarrow's maximum of 650, so the pass falls back to a move toward the
            // nearer left gap of 30.
            QCOMPARE(m.right->gV[1], 970.0f + SideWidth + MainWidth);
            QCOMPARE(m.main->gCV[1], MainWidth);
        }
    }

    // A module whose main article cannot be found is not stretchable: it only moves.
    void mainPartWithoutArticleOnlyMoves()
    {
        const Module m = module(1000, MainStretch);
        m.main->gMatId = 7; // no article in this material
        add(m, true);
        gapsAround(m, 40, 40);

        project_->ModSideOpt(0);

        // With no article, the 40/40 tie is handled as a plain move to the right, +40.
        QCOMPARE(m.left->gV[1], 1040.0f);
        QCOMPARE(m.main->gCV[1], MainWidth);
    }

    void theLastSelectedModuleOfTheViewIsFitted()
    {
        const Module first = module(200);
        const Module last = module(1500);
        add(first, true);
        add(last, true);
        // The first module's gap of 50 would be near, so leaving it in place shows that only one
        // module is fitted.
        view().gSetbackLeft = 150; // 50 mm left of the first
        // The last module's right edge is 2138, which leaves a right gap of 70.
        view().gSetbackRight = int32_t(3000 - (last.right->gV[1] + SideWidth) - 70);

        project_->ModSideOpt(0);

        QCOMPARE(first.left->gV[1], 200.0f);
        // The last module moves +70, from 1500 to 1570.
        QCOMPARE(last.left->gV[1], 1570.0f);
    }

    void hiddenPieceShowsAgainOnceThePiecesPartAndHasNoLineUntilThen()
    {
        const Module a = module(0, MainFixed, SideA, 2000, SideB, 1800);
        const Module b = module(a.right->gV[1]);
        add(a, false);
        add(b, false);
        project_->ModSideOpt(0);
        QVERIFY(a.right->gDisabledByModSideOpt);
        QCOMPARE(linesOf(*project_, 5010), 0);

        // Moving the root does not re-evaluate the hidden flag.
        b.root->Move(AxisVector(500, 0, 0));
        QVERIFY(a.right->gDisabledByModSideOpt); // kept until the next pass
        project_->ModSideOpt(0);
        QVERIFY(!a.right->gDisabledByModSideOpt);
        // Once the pass runs again and the pieces no longer share an x, a.right is visible and
        // priced again.
        QCOMPARE(linesOf(*project_, 5010), 1);
    }

    void sideOptionListsOfTheView()
    {
        const Module a = module(0);
        const Module b = module(1000);
        add(a, false);
        add(b, true);
        // true lists the side pieces of the view in view order, from both the unselected and the
        // selected module.
        const ItemList sides = project_->GetSideOptItemList(true);
        QCOMPARE(int(sides.size()), 4);
        QCOMPARE(sides[0], a.left);
        QCOMPARE(sides[3], b.right);
        // false lists the main parts.
        const ItemList mains = project_->GetSideOptItemList(false);
        QCOMPARE(int(mains.size()), 2); // the invisible roots are left out
        QCOMPARE(mains[1], b.main);

        // Only unselected side nodes are obstacles; left edges are compared.
        float left = 1000, right = 1000;
        // b.left at x 1000 is compared with the unselected module a.
        project_->SnapToSideOptItemNode(*b.left, *a.root, left, right);
        // left becomes 381, the distance back to a.right at 619. right keeps 1000 because nothing
        // of a lies to the right.
        QCOMPARE(left, 1000.0f - 619.0f);
        QCOMPARE(right, 1000.0f);
        left = right = 1000;
        // b is selected, so its pieces are no obstacle and both values stay 1000.
        project_->SnapToSideOptItemNode(*a.right, *b.root, left, right);
        QCOMPARE(left, 1000.0f);
        QCOMPARE(right, 1000.0f);
    }

    // Undo ends with the side-option pass; an undo with nothing recorded does not run it.
    void undoRunsTheSideOptionPass_data()
    {
        QTest::addColumn<bool>("recorded");
        QTest::newRow("a step to undo") << true;
        QTest::newRow("empty stack") << false;
    }
    void undoRunsTheSideOptionPass()
    {
        QFETCH(bool, recorded);
        const Module a = module(0, MainFixed, SideA, 2000, SideB, 1800);
        const Module b = module(a.right->gV[1]);
        add(a, false);
        add(b, false);
        // AddItem records an undo step. Undoing it removes the shelf again, which the view size
        // check confirms.
        if (recorded)
            project_->AddItem(node(Shelf, 2000, 500, 300, 20));
        modUndo::Undo();
        // The pass ran only if something was undone. Without it nothing ever set a.right's flag.
        QCOMPARE(a.right->gDisabledByModSideOpt, recorded);
        QCOMPARE(view().gItems.size(), size_t(2));
        // The host is refreshed only on a real undo.
        QCOMPARE(host_.refreshes, recorded ? 1 : 0);
    }
};

SORN_TEST_MAIN(SideOptionsTest)
#include "tst_sideoptions.moc"
