#include "../catalogue/SmallCatalogue.h"
#include "CModule.h"
#include "ProgramState.h"
#include "SornProject.h"
#include "TestSupport.h"
#include "modMain.h"

#include <QtTest/QtTest>

namespace {

constexpr int32_t Upright = 101; // 25 wide, fixed
constexpr int32_t Shelf = 102;   // 301 to 1200 wide
constexpr int32_t Cabinet = 200; // 600 wide, fixed

std::shared_ptr<cItem> placed(int32_t id, float x, float y, float width, float height)
{
    auto item = std::make_shared<cItem>();
    item->gId = id;
    item->gMatId = 1;
    item->gV = AxisVector(x, y, 0);
    item->gCV = AxisVector(width, height, 400);
    return item;
}

// A favourite designed for `designWidth` holding the items.
CModule favourite(double designWidth, std::initializer_list<std::shared_ptr<cItem>> items)
{
    CModule module;
    module.gProjectWidth = designWidth;
    module.gNumDoors = 2;
    module.gDoorWidth = 1225;
    module.gDoorOverlap = 50;
    module.gpItem = std::make_shared<cItem>();
    module.gpItem->gId = cItem::ModuleRootItemId;
    module.gpItem->gModuleType = CModule::FavouriteType;
    module.gpItem->gChilds.assign(items.begin(), items.end());
    return module;
}

using Span = std::pair<float, float>; // left edge and width
Span span(const std::shared_ptr<cItem> &item) { return {item->gV[1], item->gCV[1]}; }

using Rows = QList<QList<float>>; // one row per node

} // namespace

// Fitting a favourite to the open project's wall under both rules.
class ModuleFitTest : public QObject
{
    Q_OBJECT

    // A project whose one wall is `width` wide with the given setbacks.
    void openProject(int16_t width, int32_t setbackLeft, int32_t setbackRight)
    {
        auto project = std::make_shared<SornProject>();
        project->TotalViews = 1;
        project->CreateViews();
        project->LetHeight(2400);
        project->LetWidth(width);
        project->gViews[0]->gSetbackLeft = setbackLeft;
        project->gViews[0]->gSetbackRight = setbackRight;
        gProject() = project;
    }

private slots:
    void init()
    {
        Fixture::item(Upright, QStringLiteral("upright"));
        Fixture::article(1010, Upright, {{25, 25}, {2000, 2000}, {400, 400}, {1}});
        Fixture::item(Shelf, QStringLiteral("shelf"));
        Fixture::article(1023, Shelf, {{301, 1200}, {20, 20}, {400, 400}, {1}});
        Fixture::item(Cabinet, QStringLiteral("cabinet"));
        Fixture::article(2000, Cabinet, {{600, 600}, {2000, 2000}, {400, 400}, {1}});
    }
    void cleanup() { ProgramState::reset(); }

    // Product concept 4: two stretchable columns share an excess of 100 mm.
    void excessSharedByStretchableSections()
    {
        gProductConcept() = 4;
        openProject(1950, 50, 50); // plan 1850 from 50
        auto a = placed(Shelf, 0, 400, 950, 20);
        auto b = placed(Shelf, 0, 800, 950, 20);
        auto u = placed(Upright, 950, 0, 25, 2000);
        auto c = placed(Shelf, 975, 400, 950, 20);
        auto v = placed(Upright, 1925, 0, 25, 2000);
        CModule module = favourite(1950, {a, b, u, c, v});
        module.StretchModule();
        QCOMPARE(span(a), Span(50, 900));
        QCOMPARE(span(b), Span(50, 900));
        QCOMPARE(span(u), Span(950, 25));  // behind the first section: 50 to the left
        QCOMPARE(span(c), Span(975, 900)); // the second section
        QCOMPARE(span(v), Span(1875, 25)); // behind both: 100 to the left
    }

    // Product concept 4: a section holds the nodes that start where its first node starts or stand
    // inside that first node; every node is compared with the first, never with the last that
    // joined. Behind the columns stand an upright, a stretchable shelf and a last upright, so the
    // number of stretchable sections shows in every share.
    void viraSectionsCompareWithTheirFirstNode_data()
    {
        QTest::addColumn<Rows>("columns");  // catalogue item, left edge, width; in gChilds order
        QTest::addColumn<Rows>("expected"); // left edge and width of every node, the trailing three included
        // The plan is 1830 from 50: an excess of 120, 60 for each of two stretchable sections or
        // 40 for each of three.
        QTest::newRow("inside the first node, not inside the last that joined")
            << Rows{{Shelf, 0, 1000}, {Shelf, 0, 400}, {Shelf, 100, 800}}
            << Rows{{50, 940}, {50, 340}, {150, 740}, {990, 25}, {1015, 840}, {1855, 25}};
        QTest::newRow("inside the last that joined, not inside the first node")
            << Rows{{Shelf, 0, 400}, {Shelf, 0, 1000}, {Shelf, 100, 800}}
            << Rows{{50, 360}, {50, 960}, {110, 760}, {970, 25}, {995, 860}, {1855, 25}};
        QTest::newRow("ending where the first node ends opens a section")
            << Rows{{Shelf, 0, 1000}, {Shelf, 100, 900}}
            << Rows{{50, 960}, {110, 860}, {970, 25}, {995, 860}, {1855, 25}};
    }
    void viraSectionsCompareWithTheirFirstNode()
    {
        QFETCH(Rows, columns);
        QFETCH(Rows, expected);
        gProductConcept() = 4;
        openProject(1950, 50, 70);
        std::vector<std::shared_ptr<cItem>> items;
        for (const QList<float> &column : columns)
            items.push_back(placed(int32_t(column[0]), column[1], 400 + 100 * float(items.size()), column[2], 20));
        items.push_back(placed(Upright, 1000, 0, 25, 2000));
        items.push_back(placed(Shelf, 1025, 400, 900, 20));
        items.push_back(placed(Upright, 1925, 0, 25, 2000));
        CModule module = favourite(1950, {});
        module.gpItem->gChilds = items;
        module.StretchModule();
        QCOMPARE(items.size(), size_t(expected.size()));
        for (size_t i = 0; i < items.size(); ++i)
            QCOMPARE(span(items[i]), Span(expected[qsizetype(i)][0], expected[qsizetype(i)][1]));
    }

    // What is only moved right by the left setback.
    void onlyMovedBySetback_data()
    {
        QTest::addColumn<int>("productConcept");
        QTest::addColumn<int>("layout");
        QTest::newRow("concept 4, inside the plan") << 4 << 0;
        QTest::newRow("other concepts, inside the plan") << 1 << 0;
        QTest::newRow("concept 4, every section fixed") << 4 << 1;
        QTest::newRow("concept 4, a single visible node") << 4 << 2;
    }
    void onlyMovedBySetback()
    {
        QFETCH(int, productConcept);
        QFETCH(int, layout);
        gProductConcept() = int16_t(productConcept);
        openProject(2000, 100, 100); // plan 1800 from 100
        std::vector<std::shared_ptr<cItem>> items;
        double design = 1800;
        if (layout == 0) {
            items = {placed(Upright, 0, 0, 25, 2000), placed(Shelf, 25, 400, 1000, 20), placed(Upright, 1775, 0, 25, 2000)};
        } else if (layout == 1) {
            // A stretchable shelf shares its column with a fixed cabinet.
            items = {placed(Cabinet, 0, 0, 600, 2000), placed(Shelf, 0, 1000, 500, 20), placed(Cabinet, 600, 0, 600, 2000),
                     placed(Cabinet, 1800, 0, 600, 2000)};
            design = 2400;
        } else {
            items = {placed(Shelf, 0, 400, 1200, 20)};
            auto hidden = std::make_shared<cItem>(); // an invisible child
            items.front()->gChilds.push_back(hidden);
            design = 1200;
            gProject()->LetWidth(1100); // narrower than the one node
        }
        std::vector<Span> before;
        for (const auto &item : items)
            before.push_back(span(item));
        CModule module = favourite(design, {});
        module.gpItem->gChilds = items;
        module.StretchModule();
        for (size_t i = 0; i < items.size(); ++i)
            QCOMPARE(span(items[i]), Span(before[i].first + 100, before[i].second));
    }

    // Other concepts, 2400 designed on 1800 (r = 0.75), the project's door count differing.
    void classicScalesFixedItemsAndFitsTheGaps()
    {
        gProductConcept() = 1;
        openProject(1800, 0, 0);
        auto leftCabinet = placed(Cabinet, 0, 0, 600, 2000);
        auto shelf = placed(Shelf, 600, 1000, 600, 20);
        auto rightCabinet = placed(Cabinet, 1200, 0, 600, 2000);
        auto loose = placed(Shelf, 1850, 1000, 550, 20); // touches nothing: cut at 0.75 x 2400
        auto high = placed(Shelf, 1500, 2100, 900, 20);   // touches nothing either
        CModule module = favourite(2400, {leftCabinet, shelf, rightCabinet, loose, high});
        module.gNumDoors = 3; // the project has no doors
        module.StretchModule();
        QCOMPARE(span(leftCabinet), Span(0, 600));    // -150, then pushed back to 0
        QCOMPARE(span(rightCabinet), Span(750, 600)); // 0.75 x 1800 - 1800 = -450
        // Follows its left neighbour (which did not move) and loses the 450 mm the gap lost.
        QCOMPARE(span(shelf), Span(600, 150));
        QCOMPARE(span(loose), Span(1850, 0));
        QCOMPARE(span(high), Span(1500, 300));
    }

    // Other concepts: a stretchable item between two fixed ones moves as far as its left neighbour
    // moved (-300 here, the right one moving -550) and ends where the right one now starts.
    void classicStretchableItemFollowsItsMovedLeftNeighbour()
    {
        gProductConcept() = 1;
        openProject(1800, 0, 0);
        auto leftCabinet = placed(Cabinet, 600, 0, 600, 2000);   // 0.75 x 1200 - 1200 = -300
        auto shelf = placed(Shelf, 1200, 1000, 400, 20);
        auto rightCabinet = placed(Cabinet, 1600, 0, 600, 2000); // 0.75 x 2200 - 2200 = -550
        CModule module = favourite(2400, {leftCabinet, shelf, rightCabinet});
        module.gNumDoors = 3; // the project has no doors
        module.StretchModule();
        QCOMPARE(span(leftCabinet), Span(300, 600));
        QCOMPARE(span(rightCabinet), Span(1050, 600));
        // The gap between the neighbours' left edges shrank from 1000 to 750.
        QCOMPARE(span(shelf), Span(900, 150));
    }

    // Other concepts with the favourite's door count: fixed items keep their side of the nearest
    // door joint (2 doors of 1225 overlapping by 50: the joint at 1225).
    void classicAnchorsAtDoorJoints_data()
    {
        QTest::addColumn<float>("left");
        QTest::addColumn<float>("width");
        QTest::addColumn<float>("movedLeft");
        // At the joint's right: anchored left, 0.75 x 1225 - 1225.
        QTest::newRow("right of the joint") << 1225.0f << 600.0f << 918.75f;
        // 200 from the left wall and 200 from the joint: a tie anchors right, 0.75 x 1025 - 1025,
        // and nothing pushes the item back to the wall.
        QTest::newRow("tie") << 200.0f << 825.0f << -56.25f;
        // Nearer the right wall than any joint: anchored right, 0.75 x 2400 - 2400.
        QTest::newRow("at the right wall") << 1800.0f << 600.0f << 1200.0f;
        // Ending exactly at the joint, 400 from the left wall: anchored right, 0.75 x 1225 - 1225.
        QTest::newRow("ending at the joint") << 400.0f << 825.0f << 93.75f;
    }
    void classicAnchorsAtDoorJoints()
    {
        QFETCH(float, left);
        QFETCH(float, width);
        QFETCH(float, movedLeft);
        gProductConcept() = 1;
        openProject(1800, 0, 0);
        gProject()->gDoors()->LetNumDoors(2);
        auto cabinet = placed(Cabinet, left, 0, width, 2000);
        CModule module = favourite(2400, {cabinet});
        module.StretchModule();
        QCOMPARE(span(cabinet), Span(movedLeft, width));
    }

    void classicKeepsSizesOnAWideEnoughWall()
    {
        gProductConcept() = 1;
        openProject(2500, 50, 0); // plan 2450 from 50
        auto cabinet = placed(Cabinet, 1800, 0, 600, 2000);
        auto shelf = placed(Shelf, 0, 1000, 1200, 20);
        CModule module = favourite(2400, {cabinet, shelf});
        module.StretchModule();
        QCOMPARE(span(cabinet), Span(1850, 600));
        QCOMPARE(span(shelf), Span(50, 1200));
    }

    void emptyRootIsUnchanged_data()
    {
        QTest::addColumn<int>("productConcept");
        QTest::newRow("concept 4") << 4;
        QTest::newRow("other concepts") << 1;
    }
    void emptyRootIsUnchanged()
    {
        QFETCH(int, productConcept);
        gProductConcept() = int16_t(productConcept);
        openProject(1000, 100, 0);
        CModule module = favourite(2400, {});
        module.StretchModule();
        QVERIFY(module.GetRoot()->gChilds.empty());
        QCOMPARE(module.GetRoot()->gV, AxisVector());
    }

    void fittingNeedsAnOpenProjectAndARoot()
    {
        CModule module = favourite(2400, {placed(Shelf, 0, 0, 600, 20)});
        for (const int16_t productConcept : {1, 4}) {
            gProductConcept() = productConcept;
            QCOMPARE(TestSupport::errorOf([&] { module.StretchModule(); }), 91);
        }
        openProject(1000, 0, 0);
        CModule empty;
        QCOMPARE(TestSupport::errorOf([&] { empty.StretchModule(); }), 91);
    }
};

SORN_TEST_MAIN(ModuleFitTest)
#include "tst_modulefit.moc"
