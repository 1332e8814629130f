#include "../catalogue/SmallCatalogue.h"
#include "COptIntersect.h"
#include "ProgramState.h"
#include "SornProject.h"
#include "TestSupport.h"
#include "cItem.h"
#include "modUndo.h"

#include <QtTest/QtTest>

#include <limits>

namespace {

// Catalogue: rails 600 (the owners of the rules), standards 610 (the triggers), holders 620 (what
// is generated, in materials 1 and 2). Colour theme 5 offers 3 and then 2.
constexpr int32_t Rail = 600;
constexpr int32_t Standard = 610;
constexpr int32_t Holder = 620;
constexpr int32_t Theme = 5;
constexpr int32_t HolderArticle = 6200;

void buildCatalogue()
{
    using namespace Fixture;
    item(Rail);
    item(Standard);
    item(Holder);
    article(6000, Rail, {{0, 2400}, {0, 100}, {0, 600}, {1, 2}});
    article(6100, Standard, {{0, 100}, {0, 2500}, {0, 600}, {1, 2}});
    article(HolderArticle, Holder, {{20, 20}, {30, 30}, {30, 30}, {1, 2}});
    colorTheme(Theme, {3, 2});
}

std::shared_ptr<cItem> placed(int32_t id, float x, float y, float width, float height)
{
    auto item = std::make_shared<cItem>();
    item->gId = id;
    item->gMatId = 1;
    item->gDrawingId = 1;
    item->gV = AxisVector(x, y, 0);
    item->gCV = AxisVector(width, height, 30);
    return item;
}

// A rule generating `templateId` where the owner meets items of `triggerId`.
std::shared_ptr<COptIntersect> rule(int32_t type, float yOffset = 15, int32_t triggerId = Standard,
                                    int32_t templateId = Holder)
{
    auto r = std::make_shared<COptIntersect>();
    r->gItemId = templateId;
    r->gIntersectItemId = triggerId;
    r->gType = type;
    r->gYOffset = yOffset;
    r->gItemDef = std::make_shared<cItem>();
    r->gItemDef->gId = templateId;
    r->gItemDef->gMatId = 1;
    r->gItemDef->gDrawingId = 7;
    r->gItemDef->gIsVariableQuantity = true;
    r->gItemDef->gTrueObjectId = -1;
    r->gItemDef->gV = AxisVector(0, 0, 5);
    r->gItemDef->gCV = AxisVector(20, 30, 30);
    return r;
}

// A rail owning a rule, 800 wide at (100, 1800), 30 high.
std::shared_ptr<cItem> owner(int32_t type, float x = 100, float width = 800)
{
    auto rail = placed(Rail, x, 1800, width, 30);
    rail->gOptIntersect.push_back(rule(type));
    return rail;
}

ItemList generatedIn(const cItem &item)
{
    ItemList found;
    for (const auto &child : item.gChilds)
        if (child->gPostGenerated)
            found.push_back(child);
    return found;
}

int linesOf(const SornProject &project, int32_t articleId)
{
    int count = 0;
    for (const auto &line : project.gArticles)
        if (line->gId == articleId)
            ++count;
    return count;
}

// A generated item as the rules make it, for the twin tests.
std::shared_ptr<cItem> generated(int32_t id, float x, float y, int32_t uniqueId)
{
    auto item = placed(id, x, y, 20, 30);
    item->gPostGenerated = true;
    item->gUniqueId = uniqueId;
    return item;
}

} // namespace

// Post-generation: extra items where a rule's owner meets items of the rule's kind, twin removal.
class PostGenerationTest : public QObject
{
    Q_OBJECT

private:
    std::shared_ptr<SornProject> project_;

    CView &view(int index = 0) { return *project_->gViews.at(size_t(index)); }
    void addRoot(const std::shared_ptr<cItem> &item, int viewIndex = 0)
    {
        view(viewIndex).gItems.push_back(item);
    }

private slots:
    void init()
    {
        modUndo::ClearUndo();
        buildCatalogue();
        project_ = std::make_shared<SornProject>();
        project_->TotalViews = 2;
        project_->CreateViews();
        project_->LetWidth(3000);
        project_->LetHeight(2400);
        project_->gColorTheme = Theme;
        gProject() = project_;
    }
    void cleanup() { ProgramState::reset(); }

    void generatedItemSitsAtTheTriggersCentreOnTopOfTheOwner()
    {
        auto rail = owner(1);
        rail->gUniqueId = 4;
        auto standard = placed(Standard, 80, 200, 25, 2000); // reaches into the left corner square
        standard->gUniqueId = 9;
        addRoot(standard);
        addRoot(rail);

        project_->PostOpt();

        const ItemList made = generatedIn(*rail);
        QCOMPARE(int(made.size()), 1);
        const cItem &holder = *made[0];
        QCOMPARE(holder.gId, Holder);
        QCOMPARE(holder.gV, AxisVector(92.5f, 1845.0f, 5.0f)); // 80 + 25 / 2; 1800 + 30 + 15
        QCOMPARE(holder.gCV, AxisVector(20, 30, 30));
        QVERIFY(holder.gPostGenerated);
        QVERIFY(holder.gRecursivelyAdded);
        QVERIFY(holder.gIsVariableQuantity);
        QCOMPARE(holder.gUniqueId, 10);
        QCOMPARE(holder.gMatId, 2);      // the theme's first colour the holder comes in
        QVERIFY(holder.gOptIntersect.empty());
        QCOMPARE(linesOf(*project_, HolderArticle), 1);
        QCOMPARE(int(project_->gItemList.size()), 3);
    }

    // Where the trigger stands against a rail at x 100 to 900, y 1800 to 1830.
    // A generated item takes the material the colour theme gives its catalogue item, never its
    // template's (9 here): the theme's colour, else the first material of its articles, else -1.
    void generatedItemTakesTheThemesMaterial_data()
    {
        QTest::addColumn<int>("theme");
        QTest::addColumn<bool>("withMaterials"); // the holder's article comes in 1 and 2
        QTest::addColumn<int>("material");
        QTest::newRow("the theme's colour") << Theme << true << 2;
        QTest::newRow("no such theme: the first material") << 8 << true << 1;
        QTest::newRow("no such theme, no material") << 8 << false << -1;
    }
    void generatedItemTakesTheThemesMaterial()
    {
        QFETCH(int, theme);
        QFETCH(bool, withMaterials);
        QFETCH(int, material);
        if (!withMaterials)
            gDBArticles().items(HolderArticle)->gMaterials.clear();
        project_->gColorTheme = theme;
        auto rail = owner(2);
        rail->gOptIntersect[0]->gItemDef->gMatId = 9;
        addRoot(placed(Standard, 300, 200, 25, 2000));
        addRoot(rail);
        project_->PostOpt();
        const ItemList made = generatedIn(*rail);
        QCOMPARE(int(made.size()), 1);
        QCOMPARE(made[0]->gMatId, material);
    }

    void ruleTypeDecidesWhereTheTriggerMustTouch_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<float>("x");
        QTest::addColumn<float>("width");
        QTest::addColumn<int>("made");
        QTest::newRow("type 1, left corner square") << 1 << 150.0f << 25.0f << 1;
        QTest::newRow("type 1, right corner square") << 1 << 860.0f << 25.0f << 1;
        QTest::newRow("type 1, middle only") << 1 << 480.0f << 25.0f << 0;
        QTest::newRow("type 1, 1 mm past the left square") << 1 << 170.0f << 25.0f << 0;
        QTest::newRow("type 2, middle") << 2 << 480.0f << 25.0f << 1;
        QTest::newRow("type 0, middle") << 0 << 480.0f << 25.0f << 1;
        QTest::newRow("type 2, ends at the owner's left edge") << 2 << 75.0f << 25.0f << 0;
        QTest::newRow("type 2, starts at the owner's right edge") << 2 << 900.0f << 25.0f << 0;
        QTest::newRow("type 2, ends at 100.4: rounds onto the edge") << 2 << 75.0f << 25.4f << 0;
        QTest::newRow("type 2, ends at 100.5: halves to even") << 2 << 75.0f << 25.5f << 0;
        QTest::newRow("type 2, ends at 100.6: rounds past the edge") << 2 << 75.0f << 25.6f << 1;
    }
    void ruleTypeDecidesWhereTheTriggerMustTouch()
    {
        QFETCH(int, type);
        QFETCH(float, x);
        QFETCH(float, width);
        QFETCH(int, made);
        auto rail = owner(type);
        addRoot(rail);
        addRoot(placed(Standard, x, 200, width, 2000));

        project_->PostOpt();

        QCOMPARE(int(generatedIn(*rail).size()), made);
    }

    void onlyTriggersOfTheRulesKindInTheOwnersViewCount()
    {
        auto rail = owner(2);
        addRoot(rail);
        addRoot(placed(Rail, 300, 1800, 100, 30));        // another kind
        addRoot(placed(Standard, 480, 200, 25, 2000), 1); // another view
        auto box = placed(Holder, 0, 0, 1000, 100);       // a trigger deep in another tree
        auto inner = placed(Standard, 600, 1700, 25, 200);
        box->gChilds.push_back(placed(Holder, 0, 0, 10, 10));
        box->gChilds.back()->gChilds.push_back(inner);
        addRoot(box);

        project_->PostOpt();

        const ItemList made = generatedIn(*rail);
        QCOMPARE(int(made.size()), 1);
        QCOMPARE(made[0]->gV[1], 612.5f);
    }

    void runningTwiceWithoutChangesGivesTheSameItems()
    {
        auto rail = owner(2);
        rail->gUniqueId = 1;
        addRoot(rail);
        auto standard = placed(Standard, 150, 200, 25, 2000);
        standard->gUniqueId = 2;
        addRoot(standard);
        addRoot(placed(Standard, 700, 200, 25, 2000));

        project_->PostOpt();
        QStringList first;
        for (const auto &item : generatedIn(*rail))
            first << QStringLiteral("%1@%2,%3#%4").arg(item->gId).arg(item->gV[1]).arg(item->gV[2]).arg(item->gUniqueId);
        project_->PostOpt();
        QStringList second;
        for (const auto &item : generatedIn(*rail))
            second << QStringLiteral("%1@%2,%3#%4").arg(item->gId).arg(item->gV[1]).arg(item->gV[2]).arg(item->gUniqueId);

        QCOMPARE(first, QStringList({QStringLiteral("620@162.5,1845#3"), QStringLiteral("620@712.5,1845#4")}));
        QCOMPARE(second, first);
        QCOMPARE(int(rail->gChilds.size()), 2);
        QCOMPARE(linesOf(*project_, HolderArticle), 2);
    }

    // Generated items count on from the largest unique id up to the largest 32-bit number; past
    // it each takes the lowest id from 0 up that no item carries.
    void generatedIdsAtTheTopOfTheRange_data()
    {
        QTest::addColumn<QList<int>>("ids"); // of the rail and the two standards
        QTest::addColumn<QList<int>>("made");
        const int last = std::numeric_limits<int32_t>::max();
        QTest::newRow("one below the largest") << QList<int>{last - 1, 5, 1} << QList<int>{last, 0};
        QTest::newRow("the largest") << QList<int>{last, 0, 2} << QList<int>{1, 3};
    }
    void generatedIdsAtTheTopOfTheRange()
    {
        QFETCH(QList<int>, ids);
        QFETCH(QList<int>, made);
        auto rail = owner(2);
        rail->gUniqueId = ids[0];
        addRoot(rail);
        for (const float x : {150.0f, 700.0f}) {
            auto standard = placed(Standard, x, 200, 25, 2000);
            standard->gUniqueId = ids[x < 500 ? 1 : 2];
            addRoot(standard);
        }

        project_->PostOpt();
        QList<int> generated;
        for (const auto &item : generatedIn(*rail))
            generated << item->gUniqueId;
        QCOMPARE(generated, made);
    }

    void ownersSideBySideMeetingOneTriggerKeepTheFirstItem()
    {
        auto left = owner(1, 100, 400);  // 100 to 500
        auto right = owner(1, 500, 400); // 500 to 900
        addRoot(left);
        addRoot(right);
        addRoot(placed(Standard, 490, 200, 25, 2000)); // in the right square of one, the left of the other

        project_->AddOptIntersectItems();
        QCOMPARE(int(generatedIn(*left).size()), 1);
        QCOMPARE(int(generatedIn(*right).size()), 1);
        QCOMPARE(generatedIn(*left)[0]->gV, generatedIn(*right)[0]->gV);

        project_->OptOverlap();
        QCOMPARE(int(generatedIn(*left).size()), 1);
        QVERIFY(generatedIn(*right).empty());
    }

    // Two generated items on one owner, the second displaced by (dx, dy).
    void twinsLieUnder50mmApartOnBothAxes_data()
    {
        QTest::addColumn<float>("dx");
        QTest::addColumn<float>("dy");
        QTest::addColumn<int>("secondId");
        QTest::addColumn<bool>("secondKept");
        QTest::newRow("49.9 on both axes") << 49.9f << 49.9f << Holder << false;
        QTest::newRow("-49.9 on both axes") << -49.9f << -49.9f << Holder << false;
        QTest::newRow("50 on x") << 50.0f << 0.0f << Holder << true;
        QTest::newRow("50 on y") << 0.0f << 50.0f << Holder << true;
        QTest::newRow("same place, other item") << 0.0f << 0.0f << Standard << true;
    }
    void twinsLieUnder50mmApartOnBothAxes()
    {
        QFETCH(float, dx);
        QFETCH(float, dy);
        QFETCH(int, secondId);
        QFETCH(bool, secondKept);
        auto rail = placed(Rail, 100, 1800, 800, 30);
        auto firstItem = generated(Holder, 400, 1845, 7);
        auto secondItem = generated(secondId, 400 + dx, 1845 + dy, 8);
        auto plain = placed(Holder, 400, 1845, 20, 30); // not generated: never a twin
        rail->gChilds = {firstItem, plain, secondItem};
        addRoot(rail);

        project_->OptOverlap();

        ItemList expected = {firstItem, plain};
        if (secondKept)
            expected.push_back(secondItem);
        QCOMPARE(rail->gChilds, expected);
    }

    // Generated items of different walls are parts each wall needs.
    void twinsAreLookedForOnlyInTheKeptItemsView()
    {
        auto railA = placed(Rail, 100, 1800, 800, 30);
        railA->gChilds = {generated(Holder, 400, 1845, 1)};
        auto railB = placed(Rail, 100, 1800, 800, 30);
        railB->gChilds = {generated(Holder, 410, 1845, 2)};
        addRoot(railA, 0);
        addRoot(railB, 1);
        auto railC = placed(Rail, 1000, 1800, 800, 30);
        railC->gChilds = {generated(Holder, 420, 1850, 3)};
        addRoot(railC, 1); // same view as B

        project_->OptOverlap();

        QCOMPARE(int(railA->gChilds.size()), 1);
        QCOMPARE(int(railB->gChilds.size()), 1);
        QVERIFY(railC->gChilds.empty());
    }

    void removalTakesEveryGeneratedItemAndKeepsRoots()
    {
        auto root = generated(Rail, 0, 0, 1); // a root is never removed
        auto child = placed(Standard, 0, 0, 10, 10);
        child->gChilds = {generated(Holder, 0, 0, 2), generated(Holder, 0, 0, 3), placed(Holder, 0, 0, 1, 1)};
        root->gChilds = {generated(Holder, 0, 0, 4), child, generated(Holder, 0, 0, 5)};
        addRoot(root, 1);

        project_->RemovePostGenItems();

        QCOMPARE(view(1).gItems.size(), size_t(1));
        QCOMPARE(root->gChilds, ItemList({child}));
        QCOMPARE(int(child->gChilds.size()), 1);
        QVERIFY(!child->gChilds[0]->gPostGenerated);
    }

    void projectWithoutRulesOnlyGetsItsBillRebuilt()
    {
        auto rail = placed(Rail, 100, 1800, 800, 30);
        auto standard = placed(Standard, 150, 200, 25, 2000);
        standard->gChilds = {placed(Holder, 150, 200, 20, 30)};
        addRoot(rail);
        addRoot(standard);
        project_->gArticles.push_back(std::make_shared<CArticle>()); // a stale line

        project_->PostOpt();

        QVERIFY(rail->gChilds.empty());
        QCOMPARE(int(standard->gChilds.size()), 1);
        QCOMPARE(rail->gV, AxisVector(100, 1800, 0));
        QCOMPARE(int(project_->gItemList.size()), 3);
        QCOMPARE(int(project_->gArticles.size()), 3);
        QCOMPARE(linesOf(*project_, 0), 0);
    }

    // A rule whose template is of its own trigger's kind, on an owner of that kind: items made
    // during a walk are not walked again, so the run ends.
    void templateOfTheTriggersKindDoesNotGenerateWithoutEnd()
    {
        auto standard = placed(Standard, 100, 200, 100, 2000);
        auto selfRule = rule(2, -20, Standard, Standard);
        selfRule->gItemDef->gCV[1] = 0; // every item made sits where the one before it was
        standard->gOptIntersect.push_back(selfRule);
        addRoot(standard);

        project_->AddOptIntersectItems();
        // The standard meets itself (one item reaching into its top); that item meets the
        // standard again (one more, not walked any more), and there it stops.
        const ItemList made = generatedIn(*standard);
        QCOMPARE(int(made.size()), 2);
        QCOMPARE(made[0]->gV, AxisVector(150, 2180, 5));
        QCOMPARE(made[1]->gV, AxisVector(150, 2180, 5));
        project_->PostOpt();
        QCOMPARE(int(generatedIn(*standard).size()), 1); // twins
    }

    void flatteningPutsEachSubtreeBeforeItsParent()
    {
        auto root = placed(Rail, 0, 0, 1, 1);
        auto item = placed(1, 0, 0, 1, 1);
        auto c1 = placed(2, 0, 0, 1, 1);
        auto d = placed(3, 0, 0, 1, 1);
        auto c2 = placed(4, 0, 0, 1, 1);
        c1->gChilds = {d};
        item->gChilds = {c1, c2};
        QCOMPARE(SornProject::flattenItemTree(*root, *item), int16_t(0));
        QCOMPARE(root->gChilds, ItemList({d, c1, c2, item}));
        QCOMPARE(item->gChilds, ItemList({c1, c2})); // the tree itself stays as it was
    }
};

SORN_TEST_MAIN(PostGenerationTest)
#include "tst_postgeneration.moc"
