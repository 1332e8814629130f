/*
 * Qt Test cases for cItem, the node of a placed-item tree. Each slot builds a small tree with the
 * box and invisibleRoot helpers, calls one group of cItem queries or edits, and compares the
 * outcome field by field. init gives each case a fresh project of height 2400, which the
 * bounding-box queries read, and cleanup resets the program state between cases. Data-driven slots
 * pair a _data method that fills rows with the slot that fetches them. Move is run once without
 * and once with an installed FakeModelHost.
 */
#include "../catalogue/SmallCatalogue.h"
#include "CSnapPoint.h"
#include "COptIntersect.h"
#include "FakeHooks.h"
#include "ModelHost.h"
#include "ProgramState.h"
#include "SornError.h"
#include "SornProject.h"
#include "TestSupport.h"
#include "cItem.h"

#include <QtTest/QtTest>

#include <functional>

namespace {

std::shared_ptr<cItem> box(float x, float y, float width, float height, const QString &name = QString())
{
    // AxisVector's three constructor arguments land at indices 1, 2 and 3 (see
    // copyTakesExactlyItsFields), so gV[1] is x, gV[2] is y, gCV[1] is width, gCV[2] is height and
    // gCV[3] a fixed depth of 300. Drawing and mesh ids stay 0, which counts as visible once the
    // width is nonzero.
    auto item = std::make_shared<cItem>();
    item->gV = AxisVector(x, y, 0);
    item->gCV = AxisVector(width, height, 300);
    item->gName = name;
    return item;
}

// A module-like root: invisible, holding the children.
std::shared_ptr<cItem> invisibleRoot(std::initializer_list<std::shared_ptr<cItem>> children)
{
    auto root = std::make_shared<cItem>();
    // Both ids at -1 make the root itself invisible whatever its size, so only its children count
    // in visibility and bounding-box queries; children keep the order given.
    root->gId = cItem::ModuleRootItemId;
    root->gDrawingId = -1;
    root->gMeshId = -1;
    root->gChilds.assign(children.begin(), children.end());
    return root;
}

// Keeps list order, so comparisons also check the order in which a query returns items.
QStringList names(const ItemList &items)
{
    QStringList result;
    for (const auto &item : items)
        result << item->gName;
    return result;
}

} // namespace

// The placed item: visibility, geometry, tree queries, copying and moving.
class ItemsTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // The project height is where the vertical bounding-box corner starts, as
        // boundingBoxCornerNeverRisesAboveItsStart shows.
        gProject() = std::make_shared<SornProject>();
        gProject()->LetHeight(2400);
    }
    void cleanup() { ProgramState::reset(); }

    void freshItemStartsAtZero()
    {
        cItem item;
        QCOMPARE(item.gDrawingId, 0);
        QCOMPARE(item.gMeshId, 0);
        QCOMPARE(item.gV, AxisVector());
        QCOMPARE(item.gCV, AxisVector());
        QVERIFY(item.gChilds.empty() && item.gSnapPoints.empty() && item.gOptIntersect.empty());
        QVERIFY(!item.gAssignedArticle);
        QVERIFY(!item.gAssignedToArticle);
        QVERIFY(!item.IsVisible()); // width 0
    }

    void visibility_data()
    {
        QTest::addColumn<int>("drawing");
        QTest::addColumn<int>("mesh");
        QTest::addColumn<float>("width");
        QTest::addColumn<bool>("visible");
        // Taken together the rows say an item is visible when its width is nonzero (a negative one
        // counts) and at least one of drawing and mesh id is not -1.
        QTest::newRow("no drawing, no mesh, wide") << -1 << -1 << 800.0f << false;
        QTest::newRow("no drawing, no mesh, narrow") << -1 << -1 << 1.0f << false;
        QTest::newRow("width 0 with a drawing") << 13 << -1 << 0.0f << false;
        QTest::newRow("width 0 with a mesh") << -1 << 4 << 0.0f << false;
        QTest::newRow("fresh ids with a width") << 0 << 0 << 600.0f << true;
        QTest::newRow("mesh only") << -1 << 4 << 600.0f << true;
        QTest::newRow("drawing only") << 2 << -1 << 600.0f << true;
        QTest::newRow("negative width") << 0 << 0 << -5.0f << true;
    }
    void visibility()
    {
        QFETCH(int, drawing);
        QFETCH(int, mesh);
        QFETCH(float, width);
        QFETCH(bool, visible);
        cItem item;
        item.gDrawingId = drawing;
        item.gMeshId = mesh;
        item.gCV[1] = width;
        QCOMPARE(item.IsVisible(), visible);
        // An empty root is never tree-visible; with one child, tree visibility follows that child
        // alone.
        auto root = invisibleRoot({});
        QVERIFY(!root->IsTreeVisible());
        auto child = std::make_shared<cItem>(item);
        root->gChilds.push_back(child);
        QCOMPARE(root->IsTreeVisible(), visible);
    }

    void axisVectorsCheckTheirIndex()
    {
        cItem item;
        item.gV[0] = 5.0f;
        QCOMPARE(item.gV[0], 5.0f);
        QCOMPARE(item.gV[1], 0.0f);
        // Indices 0 to 3 are accepted; 4 and -1 raise error 9 on both writing and reading, for gV
        // and gCV alike.
        QCOMPARE(TestSupport::errorOf([&] { item.gV[4] = 1.0f; }), 9);
        QCOMPARE(TestSupport::errorOf([&] { (void)item.gV[-1]; }), 9);
        QCOMPARE(TestSupport::errorOf([&] { (void)item.gCV[4]; }), 9);
    }

    void boundingBoxOfVisibleNodes()
    {
        // A root without drawing; children at 100..700 x 0..400 and 500..1300 x 1000..1200; an
        // invisible child far to the left.
        auto hidden = box(-500, -500, 0, 50);
        // Corner[1] is the smallest left edge, 100, and extent[1] the largest right edge minus it,
        // 1300 - 100 = 1200; vertically the bottom is 0 and the top 1000 + 200, so extent[2] is
        // also 1200. The width-0 child at -500 is left out.
        auto tree = invisibleRoot({box(100, 0, 600, 400), box(500, 1000, 800, 200), hidden});
        AxisVector corner, extent;
        tree->GetMaxDim(corner, extent);
        QCOMPARE(corner[1], 100.0f);
        QCOMPARE(corner[2], 0.0f);
        QCOMPARE(extent[1], 1200.0f);
        QCOMPARE(extent[2], 1200.0f);
        QCOMPARE(tree->GetLeft(), 100.0f);
        QCOMPARE(tree->GetRight(), 1300.0f);
        QCOMPARE(tree->GetTop(), 1200.0f);
        QCOMPARE(tree->GetWidth(), 1200.0f);
        AxisVector size(9, 9, 9);
        // GetMaxSize overwrites indices 1 and 2 only, so the 9 at index 3 survives.
        tree->GetMaxSize(size);
        QCOMPARE(size, AxisVector(1200, 1200, 9));
    }

    void boundingBoxCornerNeverRisesAboveItsStart()
    {
        auto high = box(100, 2500, 300, 100);
        AxisVector corner, extent;
        high->GetMaxDim(corner, extent);
        // A box at y 2500, height 100: the corner stays at the project height 2400, and the extent
        // reaches the top, 2600 - 2400 = 200.
        QCOMPARE(corner[2], 2400.0f);
        QCOMPARE(extent[2], 200.0f);

        auto none = invisibleRoot({box(0, 0, 0, 400)});
        // With no visible node nothing lowers the start values: corner[1] stays 100000, corner[2]
        // stays 2400, both extents stay 0, and GetLeft and GetRight both report 100000.
        none->GetMaxDim(corner, extent);
        QCOMPARE(corner[1], 100000.0f);
        QCOMPARE(corner[2], 2400.0f);
        QCOMPARE(extent[1], 0.0f);
        QCOMPARE(extent[2], 0.0f);
        QCOMPARE(none->GetLeft(), 100000.0f);
        QCOMPARE(none->GetRight(), 100000.0f);
        QCOMPARE(none->GetWidth(), 0.0f);
    }

    void boundingBoxNeedsAnOpenProject()
    {
        gProject().reset();
        // Without a project the width query raises error 91 instead of reading a height.
        QCOMPARE(TestSupport::errorOf([] { box(0, 0, 100, 100)->GetWidth(); }), 91);
    }

    void sideOptionLists()
    {
        // Only gModOptSide on the catalogue definition makes id 5 a side-option item; id 99 has no
        // definition at all.
        Fixture::item(5)->gModOptSide = 1;  // a side-option item
        Fixture::item(6);                   // an ordinary one
        auto visibleOpt = box(0, 0, 25, 2000, QStringLiteral("opt"));
        visibleOpt->gId = 5;
        auto hiddenOpt = box(0, 0, 0, 2000, QStringLiteral("hidden opt"));
        hiddenOpt->gId = 5;
        auto shelf = box(25, 500, 750, 20, QStringLiteral("shelf"));
        shelf->gId = 6;
        auto unknown = box(25, 900, 750, 20, QStringLiteral("unknown"));
        unknown->gId = 99;
        auto root = invisibleRoot({visibleOpt, shelf, hiddenOpt, unknown});
        root->gName = QStringLiteral("root");

        // With true, side-option children are listed even when invisible; with false, every other
        // child is listed, the unknown id included. The root is in neither list, and the visible
        // list also drops hidden opt.
        QCOMPARE(names(root->GetSideOptItemList(true)), QStringList({"opt", "hidden opt"}));
        QCOMPARE(names(root->GetSideOptItemList(false)), QStringList({"shelf", "unknown"}));
        QCOMPARE(names(root->GetVisibleItemsList()), QStringList({"opt", "shelf", "unknown"}));
        QVERIFY(root->ContainsSideOptItem());
        QVERIFY(!root->IsSideOptItem());
        QVERIFY(!shelf->ContainsSideOptItem());
    }

    void warningColour_data()
    {
        QTest::addColumn<int>("rootColor");
        QTest::addColumn<int>("childColor");
        QTest::addColumn<bool>("warning");
        QTest::newRow("normal") << 0 << 0 << false;
        QTest::newRow("selected") << 16719904 << 16719904 << false;
        QTest::newRow("warning on the root") << 2105599 << 0 << true;
        QTest::newRow("warning on a child") << 0 << 2105599 << true;
        // Only the exact colour value on the root or on a child raises the warning; values one off
        // either side do not.
        QTest::newRow("one off the warning colour") << 2105598 << 2105600 << false;
    }
    void warningColour()
    {
        QFETCH(int, rootColor);
        QFETCH(int, childColor);
        QFETCH(bool, warning);
        auto child = box(0, 0, 10, 10);
        child->gColor = childColor;
        auto root = invisibleRoot({child});
        root->gColor = rootColor;
        QCOMPARE(root->HasWarningColor(), warning);
    }

    void selectionOfATree()
    {
        auto a1 = box(0, 0, 10, 10, QStringLiteral("a1"));
        auto a = invisibleRoot({a1, box(0, 0, 10, 10, QStringLiteral("a2"))});
        a->gName = QStringLiteral("a");
        QCOMPARE(a->GetSelCount(), 0);
        // SelectItemTree marks the root and both children, hence 3.
        a->SelectItemTree();
        QCOMPARE(a->GetSelCount(), 3);
        a1->gSelected = false;
        ItemList selected{box(0, 0, 1, 1, QStringLiteral("earlier"))};
        a->GetSelectedItems(selected);
        // GetSelectedItems appends to the list it is given, keeping earlier, and walks root before
        // children, skipping the deselected a1.
        QCOMPARE(names(selected), QStringList({"earlier", "a", "a2"}));
        a->DeselectItems();
        QCOMPARE(a->GetSelCount(), 0);
    }

    void copyTakesExactlyItsFields()
    {
        auto original = box(120, 340, 560, 780);
        original->gV[3] = 15;
        original->gV[0] = 99; // index 0 is not copied
        original->gId = 44;
        original->gMatId = 7;
        original->gLinked = true;
        original->gDrawingId = 3;
        original->gMeshId = 12;
        original->gIsVariableQuantity = true;
        original->gTrueObjectId = 5;
        original->gVariableZDepth = 1;
        original->gUniqueId = 8;
        original->gModuleId = 2;
        original->gModuleType = 1;
        original->gShowObjectId = 4;
        original->gColor = cItem::SelectedColor;
        original->gSelected = true;
        original->gName = QStringLiteral("name");
        original->gPostGenerated = true;
        original->gChilds.push_back(box(0, 0, 1, 1));
        original->gSnapPoints.push_back(std::make_shared<CSnapPoint>());
        original->gOptIntersect.push_back(std::make_shared<COptIntersect>());

        // Copy returns a new object carrying the identity, material, link, drawing, quantity and
        // depth fields plus gV indices 1 to 3 and all of gCV; mesh, unique, module and show ids,
        // colour, selection, post-generated flag and name come back at their defaults, and no
        // children, snap points or intersections are taken.
        const auto copy = original->Copy();
        QVERIFY(copy != original);
        QCOMPARE(copy->gId, 44);
        QCOMPARE(copy->gMatId, 7);
        QVERIFY(copy->gLinked);
        QCOMPARE(copy->gDrawingId, 3);
        QVERIFY(copy->gIsVariableQuantity);
        QCOMPARE(copy->gTrueObjectId, 5);
        QCOMPARE(copy->gVariableZDepth, 1);
        QCOMPARE(copy->gV, AxisVector(120, 340, 15));
        QCOMPARE(copy->gCV, AxisVector(560, 780, 300));
        QCOMPARE(copy->gMeshId, 0);
        QCOMPARE(copy->gUniqueId, 0);
        QCOMPARE(copy->gModuleId, 0);
        QCOMPARE(copy->gModuleType, 0);
        QCOMPARE(copy->gShowObjectId, 0);
        QCOMPARE(copy->gColor, 0);
        QVERIFY(!copy->gSelected);
        QVERIFY(!copy->gPostGenerated);
        QVERIFY(copy->gName.isEmpty());
        QVERIFY(copy->gChilds.empty());
        QVERIFY(copy->gSnapPoints.empty());
        QVERIFY(copy->gOptIntersect.empty());
    }

    void definitionLookUps()
    {
        cItem item;
        item.gId = 12; // not in the catalogue
        // Without a definition every lookup falls back: any dimension is valid, the item saves
        // with its module, no wall is needed and there is no default dimension.
        QVERIFY(!item.GetDefinition());
        QVERIFY(item.IsValidDim(1, 123456.0f));
        QVERIFY(item.ShouldSaveWithModule());
        QCOMPARE(item.IsWallNeeded(), 0);
        QVERIFY(!item.GetDefaultDim(1).has_value());
        QVERIFY(!item.IsSideOptItem());
        QVERIFY(!item.IsTreeAffectedByGravity());

        const auto definition = Fixture::item(12);
        definition->gNeedWall = 2;
        definition->gSaveWithModule = 0;
        Fixture::article(120, 12, {{300, 900}, {0, 100}, {0, 600}, {4}});
        item.gMatId = 4;
        // The article for gMatId 4 gives dimension 1 the range 300 to 900, so 900 passes, 901
        // fails and the default is 900; with gMatId 5 the default comes back as 0, not empty.
        QCOMPARE(item.GetDefinition(), definition);
        QVERIFY(item.IsValidDim(1, 900.0f));
        QVERIFY(!item.IsValidDim(1, 901.0f));
        QVERIFY(!item.ShouldSaveWithModule());
        QCOMPARE(item.IsWallNeeded(), 2);
        QCOMPARE(item.GetDefaultDim(1), std::optional<float>(900.0f));
        item.gMatId = 5;
        QCOMPARE(item.GetDefaultDim(1), std::optional<float>(0.0f));
    }

    void gravityOfAnyNode()
    {
        Fixture::item(3)->gGravity = 1;
        Fixture::item(4)->gGravity = 2;
        auto child = box(0, 0, 10, 10);
        child->gId = 4;
        auto root = invisibleRoot({child});
        // gGravity 2 does not count as affected; after the child's id points to a definition with
        // gGravity 1, the whole tree reports gravity through that one node.
        QVERIFY(!root->IsTreeAffectedByGravity());
        child->gId = 3;
        QVERIFY(root->IsTreeAffectedByGravity());
    }

    void moveShiftsEveryNodeAndRefreshesTheFloorLabel()
    {
        auto grandChild = box(10, 20, 5, 5);
        auto child = box(100, 200, 50, 50);
        child->gChilds.push_back(grandChild);
        auto root = invisibleRoot({child});
        root->gV = AxisVector(1, 2, 3);
        root->Move(AxisVector(120, -40, 0)); // no host: nothing more happens

        FakeModelHost host;
        ModelHost::install(&host);
        // Offsets add up over both calls and reach every level: root (1, 2, 3) becomes (121, -38,
        // 10), child (100, 200, 0) becomes (220, 160, 7), grandchild (10, 20, 0) becomes (130,
        // -20, 7). Only the call made with a host installed counts a refresh.
        root->Move(AxisVector(0, 0, 7));
        QCOMPARE(host.refreshes, 1);
        QCOMPARE(root->gV, AxisVector(121, -38, 10));
        QCOMPARE(child->gV, AxisVector(220, 160, 7));
        QCOMPARE(grandChild->gV, AxisVector(130, -20, 7));
    }
};

SORN_TEST_MAIN(ItemsTest)
#include "tst_items.moc"
