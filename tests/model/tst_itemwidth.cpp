#include "../catalogue/SmallCatalogue.h"
#include "ProgramState.h"
#include "SornProject.h"
#include "TestSupport.h"
#include "cItem.h"

#include <QtTest/QtTest>

namespace {

constexpr int32_t Upright = 101;
constexpr int32_t Shelf = 102;
constexpr int32_t Rail = 112;
constexpr int32_t Unknown = 999;

std::shared_ptr<cItem> placed(int32_t id, float x, float y, float width, float height, float depth = 400)
{
    auto item = std::make_shared<cItem>();
    item->gId = id;
    item->gMatId = 1;
    item->gV = AxisVector(x, y, 0);
    item->gCV = AxisVector(width, height, depth);
    return item;
}

std::shared_ptr<cItem> moduleRoot(std::initializer_list<std::shared_ptr<cItem>> children)
{
    auto root = std::make_shared<cItem>();
    root->gId = cItem::ModuleRootItemId;
    root->gDrawingId = -1;
    root->gMeshId = -1;
    root->gChilds.assign(children.begin(), children.end());
    return root;
}

} // namespace

// Width changes of item trees and the stretch queries behind them.
class ItemWidthTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        gProject() = std::make_shared<SornProject>();
        gProject()->LetHeight(2400);
        // Uprights come in one width; shelves 800 fixed or 301 to 1200; rails 200 to 1000.
        Fixture::item(Upright, QStringLiteral("upright"));
        Fixture::article(1010, Upright, {{25, 25}, {2000, 2000}, {400, 400}, {1}});
        Fixture::item(Shelf, QStringLiteral("shelf"));
        Fixture::article(1022, Shelf, {{800, 800}, {20, 20}, {400, 400}, {1}});
        Fixture::article(1023, Shelf, {{301, 1200}, {20, 20}, {400, 400}, {1}});
        Fixture::item(Rail, QStringLiteral("rail"));
        Fixture::article(1120, Rail, {{200, 1000}, {30, 30}, {400, 400}, {1}});
    }
    void cleanup() { ProgramState::reset(); }

    void stretchQueries()
    {
        QVERIFY(placed(Shelf, 0, 0, 600, 20)->CanStretch());
        QVERIFY(!placed(Shelf, 0, 0, 800, 20)->CanStretch()); // the fixed article fits better
        QVERIFY(!placed(Upright, 0, 0, 25, 2000)->CanStretch());
        auto hidden = placed(Shelf, 0, 0, 600, 20);
        hidden->gDrawingId = -1;
        hidden->gMeshId = -1;
        QVERIFY(!hidden->CanStretch());
        // No article for the size: not stretchable, and the project learns of the missing article.
        QVERIFY(!placed(Shelf, 0, 0, 1300, 20)->CanStretch());
        QVERIFY(!gProject()->FoundArticlesForAllItems);
        QCOMPARE(gProject()->MissingArticles, QStringLiteral("shelf(102)"));

        QVERIFY(!moduleRoot({placed(Upright, 0, 0, 25, 2000)})->TreeCanStretch());
        QVERIFY(moduleRoot({placed(Upright, 0, 0, 25, 2000), placed(Shelf, 25, 400, 600, 20)})->TreeCanStretch());
    }

    // The invisible root with uprights at both ends and a shelf between them.
    void widerModuleStretchesTheInterior()
    {
        auto left = placed(Upright, 0, 0, 25, 2000);
        auto shelf = placed(Shelf, 25, 1000, 750, 20);
        auto right = placed(Upright, 775, 0, 25, 2000);
        auto root = moduleRoot({left, shelf, right});
        QVERIFY(root->CanChangeWidth());
        QVERIFY(root->ChangeWidth(1000));
        QCOMPARE(shelf->gCV[1], 950.0f);
        QCOMPARE(shelf->gV[1], 25.0f);
        QCOMPARE(right->gV[1], 975.0f);
        QCOMPARE(right->gCV[1], 25.0f);
        QCOMPARE(left->gV[1], 0.0f);
        QCOMPARE(root->GetWidth(), 1000.0f);
    }

    // Each node is judged by its own visible subtree as it stands when the walk reaches it.
    void edgesAreTakenAsTheNodeNowStands()
    {
        // A shelf that reaches the right edge only once it is widened also moves.
        auto left = placed(Upright, 0, 0, 25, 2000);
        auto shelf = placed(Shelf, 25, 1000, 775, 20); // 25 to 800
        auto right = placed(Upright, 975, 0, 25, 2000);
        QVERIFY(moduleRoot({left, shelf, right})->ChangeWidth(1200));
        QCOMPARE(shelf->gCV[1], 975.0f);
        QCOMPARE(shelf->gV[1], 225.0f);
        QCOMPARE(right->gV[1], 1175.0f);
        QCOMPARE(left->gV[1], 0.0f);

        // A frame whose own rectangle lies inside the tree but whose child reaches the right edge
        // is at the right edge: it moves with its child and keeps its width.
        auto frame = placed(Shelf, 25, 400, 475, 20); // 25 to 500
        auto post = placed(Upright, 975, 0, 25, 2000);
        frame->gChilds.push_back(post);
        QVERIFY(moduleRoot({placed(Upright, 0, 0, 25, 2000), frame})->ChangeWidth(1200));
        QCOMPARE(frame->gCV[1], 475.0f);
        QCOMPARE(frame->gV[1], 225.0f);
        QCOMPARE(post->gV[1], 1175.0f);
    }

    void singleItemMovesByTheDifference()
    {
        auto shelf = placed(Shelf, 100, 1000, 600, 20);
        QVERIFY(shelf->ChangeWidth(800));
        QCOMPARE(shelf->gV[1], 300.0f);
        QCOMPARE(shelf->gCV[1], 600.0f);
    }

    // An interior node whose new width has no article ends the change there.
    void changeStopsAtTheFirstNodeWithoutArticle()
    {
        auto left = placed(Upright, 0, 0, 25, 2000);
        auto unknown = placed(Unknown, 25, 500, 750, 20);
        auto shelf = placed(Shelf, 25, 1000, 750, 20);
        auto right = placed(Upright, 775, 0, 25, 2000);
        auto root = moduleRoot({left, unknown, shelf, right});
        QVERIFY(!root->CanChangeWidth());
        QVERIFY(!root->ChangeWidth(1000));
        QCOMPARE(unknown->gCV[1], 950.0f); // keeps its new width
        QCOMPARE(shelf->gCV[1], 750.0f);   // not visited
        QCOMPARE(right->gV[1], 775.0f);
        QVERIFY(gProject()->MissingArticles.contains(QStringLiteral("(999)")));
    }

    void minMaxWidth()
    {
        std::array<float, 2> pair{-1, -1};
        moduleRoot({placed(Upright, 0, 0, 25, 2000), placed(Unknown, 25, 0, 100, 100)})->GetModMinMaxWidth(pair);
        QCOMPARE(pair, (std::array<float, 2>{0, 10000}));

        auto hiddenRail = placed(Rail, 25, 1800, 700, 30);
        hiddenRail->gCV[1] = 0; // invisible: does not narrow the range
        moduleRoot({placed(Upright, 0, 0, 25, 2000), placed(Shelf, 25, 400, 600, 20), hiddenRail})->GetModMinMaxWidth(pair);
        QCOMPARE(pair, (std::array<float, 2>{301, 1200}));
        moduleRoot({placed(Shelf, 25, 400, 600, 20), placed(Rail, 25, 1800, 600, 30)})->GetModMinMaxWidth(pair);
        QCOMPARE(pair, (std::array<float, 2>{301, 1000}));
    }

    void touching_data()
    {
        QTest::addColumn<float>("probeX");
        QTest::addColumn<float>("probeY");
        QTest::addColumn<bool>("touches");
        // The other shelf stands at 0 to 600, y 1000 to 1020.
        QTest::newRow("9 mm to the right") << 609.0f << 1000.0f << true;
        QTest::newRow("10 mm to the right") << 610.0f << 1000.0f << false;
        QTest::newRow("9 mm to the left") << -609.0f << 1000.0f << true;
        QTest::newRow("10 mm to the left") << -610.0f << 1000.0f << false;
        QTest::newRow("overlapping") << 300.0f << 1000.0f << true;
        QTest::newRow("side by side, another height") << 605.0f << 1020.0f << false;
    }
    void touching()
    {
        QFETCH(float, probeX);
        QFETCH(float, probeY);
        QFETCH(bool, touches);
        auto other = placed(Shelf, 0, 1000, 600, 20);
        auto otherTree = moduleRoot({placed(Upright, 2000, 0, 25, 2000), other});
        auto tree = moduleRoot({placed(Shelf, probeX, probeY, 600, 20)});
        std::shared_ptr<cItem> connected;
        QCOMPARE(tree->IsTreeConnectedToTree(*otherTree, connected), touches);
        QCOMPARE(connected, touches ? other : nullptr);
    }

    void cutAtALine()
    {
        auto beyond = placed(Rail, 600, 1000, 300, 30); // 600 to 900
        auto across = placed(Shelf, 400, 1200, 400, 20);
        auto fixed = placed(Upright, 480, 0, 25, 2000);
        auto root = moduleRoot({beyond, across, fixed});
        root->CutItems(500);
        QCOMPARE(beyond->gCV[1], 0.0f);
        QCOMPARE(beyond->gV[1], 600.0f);
        QCOMPARE(across->gCV[1], 100.0f);
        QCOMPARE(fixed->gCV[1], 25.0f);
    }
};

SORN_TEST_MAIN(ItemWidthTest)
#include "tst_itemwidth.moc"
