/*
 * Tests how a project turns placed items into bill-of-materials lines. Each test registers a small
 * catalogue through the Fixture helpers, often opens a fresh global project, places sized items
 * and checks the resulting CArticle lines: which article wins, slots left on each line, cut
 * length, price factor and position numbers. Lines are filled in the order items are added, so the
 * expected lists follow that order. init empties the undo history and cleanup resets program
 * state, so no catalogue or project carries over between tests. The data-driven tests pass their
 * rows through Candidates and plain lists.
 */
#include "../catalogue/SmallCatalogue.h"
#include "ProgramState.h"
#include "SornError.h"
#include "SornProject.h"
#include "TestSupport.h"
#include "modUndo.h"

#include <QtTest/QtTest>

using Fixture::ArticleData;
using Fixture::Range;

namespace {

// An article for the best-match table: width and height ranges, one material.
struct Candidate
{
    int id = 0;
    float xMin = 0, xMax = 0, yMin = 0, yMax = 0;
    // Defaults to 5, the same material placed() gives an item, so a candidate matches unless a row
    // sets another material.
    int material = 5;
};
using Candidates = QList<Candidate>;

// Builds an item that no project holds yet, with depth 300 and material 5 unless given; tests add
// it with AddItem or only query it.
std::shared_ptr<cItem> placed(int32_t itemId, float width, float height, int32_t matId = 5)
{
    auto item = std::make_shared<cItem>();
    item->gId = itemId;
    item->gMatId = matId;
    item->gCV = AxisVector(width, height, 300);
    return item;
}

// Installs the project as gProject(), because the item queries in these tests record missing
// articles on that global project rather than on one passed in.
std::shared_ptr<SornProject> openNewProject()
{
    auto project = std::make_shared<SornProject>();
    project->TotalViews = 1;
    project->CreateViews();
    project->LetHeight(2400);
    gProject() = project;
    return project;
}

// Collects each line's position number in line order, so a whole numbering can be compared with
// one vector literal.
std::vector<int32_t> showIds(const std::vector<std::shared_ptr<CArticle>> &lines)
{
    std::vector<int32_t> ids;
    for (const auto &line : lines)
        ids.push_back(line->gShowObjectId);
    return ids;
}

} // namespace

// Registers the list type with Qt's meta-type system; QTest::addColumn<Candidates> and QFETCH need
// this.
Q_DECLARE_METATYPE(Candidates)

// Bill-of-materials lines and their catalogue loading, an item's article, and how items get
// their places and position numbers.
class BillOfMaterialsTest : public QObject
{
    Q_OBJECT

private slots:
    void init() { modUndo::ClearUndo(); }
    void cleanup() { ProgramState::reset(); }

    // --- Lines ---------------------------------------------------------------------------------

    void loadOfAnUnknownArticleLeavesTheLineEmpty()
    {
        CArticle line;
        // 77 is never registered, so loading leaves every field at its default: id 0, no slots,
        // factor 0 and an empty name.
        line.Load(77);
        QCOMPARE(line.gId, 0);
        QCOMPARE(line.gAvailSlots, 0);
        QCOMPARE(line.gPriceFactor, 0.0);
        QVERIFY(line.gName.isEmpty());
    }

    void plainArticleGivesOneSlot()
    {
        Fixture::item(1);
        Fixture::article(10, 1, {{0, 100}, {0, 100}, {0, 100}, {}, 0.1f});
        CArticle line;
        // A non-package article becomes a single line with one slot, factor 1 and no children.
        line.LoadHier(10);
        QCOMPARE(line.gId, 10);
        QCOMPARE(line.gArticleId, QStringLiteral("A-10"));
        QCOMPARE(line.gName, QStringLiteral("Article 10"));
        QCOMPARE(line.gAvailSlots, 1);
        QCOMPARE(line.gPriceFactor, 1.0);
        QCOMPARE(line.gPrice, double(0.1f)); // the single-precision price, widened
        QVERIFY(line.gChilds.empty());
    }

    void packageArticleGivesThePackage()
    {
        Fixture::item(1);
        Fixture::article(10, 1, {{0, 100}, {0, 100}, {0, 100}});
        Fixture::article(11, 1, {{0, 100}, {0, 100}, {0, 100}});
        Fixture::article(90, 9, {{0, 0}, {0, 0}, {0, 0}, {}, 250.0f});
        Fixture::package(90, 1, {{11, 1}});
        Fixture::package(90, 2, {{11, 2}, {10, 4}, {12, 3}}); // 12 is not loaded
        CArticle line;
        // Article 10 appears only in package 90's second listing, so the line becomes 90 itself
        // with no slots of its own, holding that listing's loaded members in order: 11 with 2
        // slots, then 10 with 4.
        line.LoadHier(10);
        QCOMPARE(line.gId, 90);
        QCOMPARE(line.gPrice, 250.0);
        QCOMPARE(line.gAvailSlots, 0);
        QCOMPARE(int(line.gChilds.size()), 2);
        QCOMPARE(line.gChilds[0]->gId, 11);
        QCOMPARE(line.gChilds[0]->gAvailSlots, 2);
        QCOMPARE(line.gChilds[1]->gId, 10);
        QCOMPARE(line.gChilds[1]->gAvailSlots, 4);
        QCOMPARE(line.gChilds[1]->gArticleId, QStringLiteral("A-10"));
        QCOMPARE(line.gChilds[1]->gPriceFactor, 1.0);
        QVERIFY(line.gChilds[1]->gChilds.empty());

        line.LoadHier(10); // a second load appends the children again
        QCOMPARE(int(line.gChilds.size()), 4);

        CArticle other; // an article in two packages enters through its first membership
        other.LoadHier(11);
        QCOMPARE(int(other.gChilds.size()), 1);
        QCOMPARE(other.gChilds[0]->gAvailSlots, 1);
    }

    // --- The item's article --------------------------------------------------------------------

    void bestMatch_data()
    {
        // An article qualifies when it has the item's material, the width lies above xMin and at
        // most xMax, and height 400 fits its y range. A later qualifier replaces the current best
        // only if neither its xMax nor its yMax is larger; with none, the result is -1.
        QTest::addColumn<Candidates>("articles");
        QTest::addColumn<float>("width");
        QTest::addColumn<int>("expected");
        QTest::newRow("first candidate with the material") << Candidates{{10, 0, 1000, 0, 1000}, {11, 0, 2000, 0, 2000}} << 500.0f << 10;
        QTest::newRow("a later, smaller one replaces it") << Candidates{{10, 0, 2000, 0, 2000}, {11, 0, 1000, 0, 1000}} << 500.0f << 11;
        QTest::newRow("equal ones: the later") << Candidates{{10, 0, 1000, 0, 1000}, {11, 0, 1000, 0, 1000}} << 500.0f << 11;
        // Candidate 11 is narrower, but its yMax of 1200 exceeds 1000, so 10 is kept.
        QTest::newRow("later one higher") << Candidates{{10, 0, 1000, 0, 1000}, {11, 0, 900, 0, 1200}} << 500.0f << 10;
        QTest::newRow("later one wider") << Candidates{{10, 0, 1000, 0, 1000}, {11, 0, 1200, 0, 900}} << 500.0f << 10;
        QTest::newRow("other material passed over") << Candidates{{10, 0, 1000, 0, 1000, 4}, {11, 0, 2000, 0, 2000}} << 500.0f << 11;
        // At width 600, candidate 10 (300 to 600) takes it on its upper end, and 11 (600 to 900)
        // is excluded at its lower end.
        QTest::newRow("size on the upper end fits") << Candidates{{10, 300, 600, 0, 1000}, {11, 600, 900, 0, 1000}} << 600.0f << 10;
        QTest::newRow("size on the lower end does not") << Candidates{{11, 600, 900, 0, 1000}} << 600.0f << -1;
        QTest::newRow("range of one size") << Candidates{{10, 600, 600, 0, 1000}} << 600.0f << 10;
        QTest::newRow("above every range") << Candidates{{10, 0, 1000, 0, 1000}} << 1000.5f << -1;
        QTest::newRow("no articles") << Candidates{} << 500.0f << -1;
    }
    void bestMatch()
    {
        QFETCH(Candidates, articles);
        QFETCH(float, width);
        QFETCH(int, expected);
        openNewProject();
        Fixture::item(1);
        for (const Candidate &c : articles) {
            // Every candidate belongs to item 1 and allows depths up to 600, so only width, height
            // and material decide.
            const auto article = Fixture::article(c.id, 1, {{c.xMin, c.xMax}, {c.yMin, c.yMax}, {0, 600}});
            article->gMaterials.push_back(Fixture::material(c.material));
        }
        QCOMPARE(placed(1, width, 400)->GetArticleId(), expected);
    }

    void missingArticlesAreRecorded()
    {
        const auto project = openNewProject();
        project->FoundArticlesForAllItems = true;
        Fixture::item(1, QStringLiteral("Shelf"));
        Fixture::article(10, 1, {{0, 1000}, {0, 1000}, {0, 600}, {5}});
        Fixture::item(cItem::ModuleRootItemId, QStringLiteral("Module"));

        // The module root item never has an article; asking for it records nothing and keeps the
        // flag set.
        QCOMPARE(placed(cItem::ModuleRootItemId, 0, 0)->GetArticleId(), -1);
        QVERIFY(project->FoundArticlesForAllItems);
        QVERIFY(project->MissingArticles.isEmpty());

        // Each failed lookup appends "name(id)" joined by ", " and clears the flag. The same item
        // failing twice is listed twice, and item 77 has no definition, so its name is empty.
        QCOMPARE(placed(1, 1500, 400)->GetArticleId(), -1);
        QCOMPARE(placed(77, 100, 100)->GetArticleId(), -1); // no definition at all
        // Material 9 is not among the article's materials {5}, so width and height alone do not
        // find it.
        QCOMPARE(placed(1, 500, 400, 9)->GetArticleId(), -1);
        QVERIFY(!project->FoundArticlesForAllItems);
        QCOMPARE(project->MissingArticles, QStringLiteral("Shelf(1), (77), Shelf(1)"));
    }

    void cutLengthAndPriceFactor_data()
    {
        // When the item's height equals some article's largest height, the cut length is the
        // item's width; otherwise it is the height. Price types 1 and 3 make the factor the cut
        // length divided by 1000, e.g. 2300 gives 2.3; type 0 keeps 1.0.
        QTest::addColumn<int>("priceType");
        QTest::addColumn<float>("height");
        QTest::addColumn<float>("cutLength");
        QTest::addColumn<double>("factor");
        // Articles with largest widths 2400 and largest heights 100 (the item's material) and 50;
        // the item is 2300 wide.
        QTest::newRow("length priced, height matches") << 1 << 50.0f << 2300.0f << 2.3;
        QTest::newRow("per piece, height matches") << 0 << 50.0f << 2300.0f << 1.0;
        // No article's largest height is 60, so the cut length falls back to the height, and 60 /
        // 1000 gives 0.06.
        QTest::newRow("height matches no article, type 1") << 1 << 60.0f << 60.0f << 0.06;
        QTest::newRow("height matches no article, type 3") << 3 << 60.0f << 60.0f << 0.06;
        QTest::newRow("height matches no article, per piece") << 0 << 60.0f << 60.0f << 1.0;
    }
    void cutLengthAndPriceFactor()
    {
        QFETCH(int, priceType);
        QFETCH(float, height);
        QFETCH(float, cutLength);
        QFETCH(double, factor);
        const auto project = openNewProject();
        Fixture::item(1);
        // Both articles have the same sizes, so only the material picks article 10; the other
        // never gets a line.
        Fixture::article(10, 1, {{0, 2400}, {0, 100}, {0, 600}, {5}, 30.0f, priceType});
        Fixture::article(11, 1, {{0, 2400}, {0, 50}, {0, 600}, {6}, 30.0f, priceType});
        auto item = placed(1, 2300, height);
        project->AddItem(item);
        QCOMPARE(int(project->gArticles.size()), 1);
        const auto &line = project->gArticles.front();
        QCOMPARE(line->gCutoffLength, cutLength);
        QCOMPARE(line->gPriceFactor, factor);
    }

    void noCutLengthWhenBothSizesMatch()
    {
        const auto project = openNewProject();
        Fixture::item(1);
        Fixture::article(10, 1, {{0, 800}, {0, 50}, {0, 600}, {5}, 30.0f, 2});
        project->AddItem(placed(1, 800, 50));
        const auto &line = project->gArticles.front();
        QCOMPARE(line->gCutoffLength, 0.0f);
        QCOMPARE(line->gPriceFactor, 0.05); // from the height, as the price type says
        // The sentinel shows the call leaves its output untouched when it returns false.
        float length = 123.0f;
        QVERIFY(!placed(1, 800, 50)->GetCutoffLength(length));
        QCOMPARE(length, 123.0f);
        QVERIFY(placed(77, 800, 50)->GetCutoffLength(length)); // no definition: the height
        QCOMPARE(length, 50.0f);
    }

    // --- Places on lines ----------------------------------------------------------------------

    void itemsOfAPlainArticleNeverShareALine()
    {
        const auto project = openNewProject();
        Fixture::item(1);
        Fixture::article(10, 1, {{0, 1000}, {0, 1000}, {0, 600}, {5}});
        auto first = placed(1, 500, 400);
        auto second = placed(1, 600, 400);
        // A plain article's line has one slot, which the first item uses up, so the second item
        // opens a new line. Being separate top-level objects, they get positions 1 and 2.
        project->AddItem(first);
        project->AddItem(second);
        QCOMPARE(int(project->gArticles.size()), 2);
        QCOMPARE(project->gArticles[0]->gAvailSlots, 0);
        QCOMPARE(project->gArticles[1]->gAvailSlots, 0);
        QCOMPARE(first->gAssignedArticle, project->gArticles[0]);
        QCOMPARE(second->gAssignedArticle, project->gArticles[1]);
        QCOMPARE(showIds(project->gArticles), std::vector<int32_t>({1, 2}));
        QCOMPARE(first->gShowObjectId, 1);
        QCOMPARE(second->gShowObjectId, 2);
        QCOMPARE(project->gItemList.size(), size_t(2));
    }

    void packageLinesFillUpBeforeANewOneOpens()
    {
        const auto project = openNewProject();
        Fixture::item(1);
        Fixture::article(10, 1, {{0, 1000}, {0, 1000}, {0, 600}, {5}});
        Fixture::article(90, 9, {{0, 0}, {0, 0}, {0, 0}});
        Fixture::package(90, 1, {{10, 2}});
        auto root = placed(1, 500, 400); // one object of three items
        root->gChilds = {placed(1, 500, 400), placed(1, 500, 400)};
        project->AddItem(root);
        // Package 90 holds article 10 twice, so the root and its first child fill one package
        // line. The third item opens a second line that keeps one slot, and both lines show
        // position 1 because they belong to one object.
        QCOMPARE(int(project->gArticles.size()), 2);
        QCOMPARE(project->gArticles[0]->gId, 90);
        QCOMPARE(project->gArticles[0]->gChilds[0]->gAvailSlots, 0);
        QCOMPARE(project->gArticles[1]->gChilds[0]->gAvailSlots, 1);
        QCOMPARE(root->gAssignedArticle, project->gArticles[0]);
        QCOMPARE(root->gChilds[0]->gAssignedArticle, project->gArticles[0]);
        QCOMPARE(root->gChilds[1]->gAssignedArticle, project->gArticles[1]);
        QCOMPARE(showIds(project->gArticles), std::vector<int32_t>({1, 1}));
    }

    void packageLineSharedByTwoObjectsHasNoPositionNumber()
    {
        const auto project = openNewProject();
        Fixture::item(1);
        Fixture::article(10, 1, {{0, 1000}, {0, 1000}, {0, 600}, {5}});
        Fixture::article(90, 9, {{0, 0}, {0, 0}, {0, 0}});
        Fixture::package(90, 1, {{10, 2}});
        auto first = placed(1, 500, 400);
        auto second = placed(1, 500, 400);
        // The second object fills the package line's free slot instead of opening a new one, so
        // the line belongs to two objects. It gets object id -1 and no position, and so do both
        // items.
        project->AddItem(first);
        project->AddItem(second);
        QCOMPARE(int(project->gArticles.size()), 1);
        QCOMPARE(project->gArticles[0]->gTrueObjectId, -1);
        QCOMPARE(project->gArticles[0]->gShowObjectId, -1);
        QCOMPARE(first->gShowObjectId, -1);
        QCOMPARE(second->gShowObjectId, -1);
    }

    void positionNumbers_data()
    {
        QTest::addColumn<QList<int>>("objects");
        QTest::addColumn<QList<int>>("positions");
        // Each run of lines of one object shares a number, and a new run increments it even when
        // the object appeared before: 1, 1, 2, 1 gives 1, 1, 2, 3.
        QTest::newRow("runs of one object") << QList<int>{1, 1, 2, 1} << QList<int>{1, 1, 2, 3};
        // A line without an object id shows -1 and does not end the run around it, so the third
        // line still continues at 1.
        QTest::newRow("a line without object id") << QList<int>{1, -1, 1} << QList<int>{1, -1, 1};
        // Object 0 is numbered like any other id, so its two lines form the second run.
        QTest::newRow("door-set lines of object 0") << QList<int>{3, 0, 0} << QList<int>{1, 2, 2};
    }
    void positionNumbers()
    {
        QFETCH(QList<int>, objects);
        QFETCH(QList<int>, positions);
        SornProject project;
        for (const int object : objects) {
            auto line = std::make_shared<CArticle>();
            line->gTrueObjectId = object;
            project.gArticles.push_back(line);
            auto item = std::make_shared<cItem>();
            item->gAssignedArticle = line;
            project.gItemList.push_back(item);
        }
        // An item with no line must keep its preset number; numbering only copies each line's
        // number onto the items assigned to it.
        auto unassigned = std::make_shared<cItem>();
        unassigned->gShowObjectId = 42;
        project.gItemList.push_back(unassigned);
        project.AssignVisibleObjectIds();
        for (int i = 0; i < objects.size(); ++i) {
            QCOMPARE(project.gArticles[size_t(i)]->gShowObjectId, positions[i]);
            QCOMPARE(project.gItemList[size_t(i)]->gShowObjectId, positions[i]);
        }
        QCOMPARE(unassigned->gShowObjectId, 42);
    }

    void variableQuantityItemsOpenLinesWithoutObjectId()
    {
        const auto project = openNewProject();
        Fixture::item(1);
        Fixture::article(10, 1, {{0, 1000}, {0, 1000}, {0, 600}, {5}});
        auto variable = placed(1, 500, 400);
        // A variable-quantity item opens its own line that belongs to no object.
        variable->gIsVariableQuantity = true;
        auto root = placed(1, 500, 400);
        root->gChilds = {variable};
        project->AddItem(root);
        // The root's line carries object id 0, the variable child's line -1, so only the root's
        // line gets a position.
        QCOMPARE(project->gArticles[0]->gTrueObjectId, 0);
        QCOMPARE(project->gArticles[1]->gTrueObjectId, -1);
        QCOMPARE(showIds(project->gArticles), std::vector<int32_t>({1, -1}));
    }

    void moduleRootAndUnfittingItemsGetNoLine()
    {
        const auto project = openNewProject();
        project->FoundArticlesForAllItems = true;
        Fixture::item(1, QStringLiteral("Shelf"));
        Fixture::article(10, 1, {{0, 1000}, {0, 1000}, {0, 600}, {5}});
        auto root = placed(cItem::ModuleRootItemId, 0, 0);
        root->gChilds = {placed(1, 500, 400), placed(1, 1500, 400), placed(2, 10, 10)};
        // The root is marked as handled without getting a line. The 1500-wide child fits no
        // article, and item 2 has no definition, so both are recorded as missing and also get no
        // line.
        project->AddItem(root);
        QCOMPARE(int(project->gArticles.size()), 1);
        QVERIFY(!root->gAssignedArticle);
        QVERIFY(root->gAssignedToArticle);
        QVERIFY(root->gChilds[1]->gAssignedToArticle);
        QVERIFY(!root->gChilds[1]->gAssignedArticle);
        QCOMPARE(project->MissingArticles, QStringLiteral("Shelf(1), (2)"));
        QVERIFY(!project->FoundArticlesForAllItems);

        // Assignment happens once: a later addition does not ask the earlier items again.
        project->AddItem(placed(1, 400, 400));
        // The list is unchanged, which shows the earlier items were not looked up again.
        QCOMPARE(project->MissingArticles, QStringLiteral("Shelf(1), (2)"));
        QCOMPARE(int(project->gArticles.size()), 2);
    }

    void articleWhosePackageParentIsNotLoadedGetsNoLine()
    {
        const auto project = openNewProject();
        Fixture::item(1);
        Fixture::article(10, 1, {{0, 1000}, {0, 1000}, {0, 600}, {5}});
        Fixture::package(90, 1, {{10, 1}}); // parent 90 is not in the catalogue
        auto item = placed(1, 500, 400);
        // Article 10 resolves to package 90, which is not loaded, so no line is made, though the
        // item still counts as handled.
        project->AddItem(item);
        QVERIFY(project->gArticles.empty());
        QVERIFY(item->gAssignedToArticle);
        QVERIFY(!item->gAssignedArticle);
    }

    void hiddenItemIsStillAssignedWhenAdded()
    {
        const auto project = openNewProject();
        Fixture::item(1);
        Fixture::article(10, 1, {{0, 1000}, {0, 1000}, {0, 600}, {5}});
        auto hidden = placed(1, 500, 400);
        hidden->gDisabledByModSideOpt = true;
        // Putting the item straight into the view's list bypasses AddItem, so AssignUnassigned is
        // what gives it a line, even though it is disabled.
        project->gViews[0]->gItems.push_back(hidden);
        project->AssignUnassigned();
        QCOMPARE(int(project->gArticles.size()), 1);
        QCOMPARE(hidden->gAssignedArticle, project->gArticles[0]);
    }
};

// The moc output is included below because the Q_OBJECT test class is declared in this source file
// and not in a header.
SORN_TEST_MAIN(BillOfMaterialsTest)
#include "tst_billofmaterials.moc"
