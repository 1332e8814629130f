/*
 * Runs side options, post-generation of rule items and colour themes on the demo catalogue
 * database. The database is opened once in initTestCase, with language 1 installed as the
 * translator, so message texts come from the catalogue. Each test gets a fresh single-view project
 * of 3000 × 2400 × 600 with theme Oak and product concept 1. place loads an item through
 * cItem::Load under that theme and adds it, while placeModule builds whole modules. Counting bill
 * lines per article shows which items the rebuild after each step kept.
 */
#include "../catalogue/CatalogueFixture.h"
#include "CLanguage.h"
#include "CModule.h"
#include "COptIntersect.h"
#include "CatalogueLoader.h"
#include "ProgramState.h"
#include "SornProject.h"
#include "cItem.h"
#include "modMain.h"
#include "modUndo.h"

#include <QtTest/QtTest>

namespace {

// Demo catalogue ids.
constexpr int32_t Standard = 101;
constexpr int32_t Shelf = 102;
constexpr int32_t Basket = 110;  // not made in anthracite
constexpr int32_t Rail = 112;    // gets a holder where it meets a standard
constexpr int32_t Holder = 173;
constexpr int32_t HolderArticle = 1973;
constexpr int32_t White = 1, Oak = 2, Anthracite = 3; // themes and their colours alike
constexpr int32_t ShelfUnit = 5;    // side walls 126 (2000 high) around shelves with a width range
constexpr int32_t LowShelfUnit = 6; // side walls 127 (1800 high)
constexpr int32_t LowSideWallArticle = 1270;

// The tests expect the children that PostOpt adds to carry gPostGenerated, so this collects just
// those.
ItemList generatedIn(const cItem &item)
{
    ItemList found;
    for (const auto &child : item.gChilds)
        if (child->gPostGenerated)
            found.push_back(child);
    return found;
}

// Counts bill lines with the given article id, counting each duplicate line separately.
int linesOf(const SornProject &project, int32_t articleId)
{
    int count = 0;
    for (const auto &line : project.gArticles)
        if (line->gId == articleId)
            ++count;
    return count;
}

} // namespace

// Side options, post-generation and colour themes on the demo catalogue, in its own language.
class DemoFittingTest : public QObject
{
    Q_OBJECT

private:
    CLanguage language_;
    std::shared_ptr<SornProject> project_;

    std::shared_ptr<cItem> place(int32_t id, float x, float top, float width, float height, float depth,
                                 int32_t matId = White)
    {
        auto item = std::make_shared<cItem>();
        AxisVector extent;
        int32_t axis = 0;
        item->Load(id, x, top, matId, project_->gColorTheme, width, height, depth, extent, axis, -1, 0, false);
        project_->AddItem(item);
        return item;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(CatalogueFixture::openDemo());
        modMain::LoadCatalogue(CatalogueFixture::selection());
        gRegionId() = 1;
        QVERIFY(language_.Create(gCon(), 1));
        TextTranslator::install(&language_);
    }
    void cleanupTestCase() { ProgramState::reset(); }
    void init()
    {
        TestSupport::messages().clear();
        modUndo::ClearUndo();
        gProductConcept() = 1;
        project_ = std::make_shared<SornProject>();
        project_->TotalViews = 1;
        project_->CreateViews();
        project_->LetHeight(2400);
        project_->LetWidth(3000);
        project_->LetDepth(600);
        project_->gColorTheme = Oak;
        gProject() = project_;
    }
    void cleanup()
    {
        ProgramState::closeProject();
        gProductConcept() = 0;
        ProgramState::clearMessages();
    }

    std::shared_ptr<cItem> placeModule(int32_t moduleId, float x, bool selected)
    {
        CModule module;
        auto root = module.loadModule(moduleId, false);
        // An unknown module id gives null, which the callers check with QVERIFY before using the
        // result.
        if (!root)
            return nullptr;
        root->Move(AxisVector(x, 0, 0));
        // Selection is set before AddItem, so only the second unit is selected when ModSideOpt
        // runs.
        if (selected)
            root->SelectItemTree();
        project_->AddItem(root);
        return root;
    }

    void moduleSnapsToItsNeighbourAndTheLowerSideWallIsHidden()
    {
        auto low = placeModule(LowShelfUnit, 200, false);
        QVERIFY(low);
        const ItemList lowSides = low->GetSideOptItemList(true);
        QCOMPARE(int(lowSides.size()), 2);
        const float neighbourWall = lowSides[1]->gV[1];
        QCOMPARE(neighbourWall, 819.0f);
        // Placed 60 past the neighbour's second wall. ModSideOpt(0) is expected to pull the unit
        // back so that its first wall sits exactly on that wall and its second 719 further on.
        auto unit = placeModule(ShelfUnit, neighbourWall + 60, true);
        QVERIFY(unit);
        const ItemList sides = unit->GetSideOptItemList(true);
        QCOMPARE(int(sides.size()), 2);
        QCOMPARE(linesOf(*project_, LowSideWallArticle), 2);

        project_->ModSideOpt(0);

        QCOMPARE(sides[0]->gV[1], neighbourWall);
        QCOMPARE(sides[1]->gV[1], neighbourWall + 719);
        // The hidden wall is the 1800 one beside a 2000 wall, and the rebuilt bill then holds one
        // line of article 1270 instead of two.
        QVERIFY(lowSides[1]->gDisabledByModSideOpt); // 1800 high beside 2000
        QVERIFY(!sides[0]->gDisabledByModSideOpt);
        QVERIFY(!lowSides[0]->gDisabledByModSideOpt);
        QCOMPARE(linesOf(*project_, LowSideWallArticle), 1);
        QVERIFY(project_->FoundArticlesForAllItems);
    }

    void railMeetingAStandardGetsAHolderAndItsLine()
    {
        place(Standard, 0, 2200, 25, 2000, 30);
        // The rail is in Oak while place defaults to White, so the holder's Oak below comes from
        // the rail rather than from the standard.
        auto rail = place(Rail, 10, 1780, 800, 30, 30, Oak); // its left corner square reaches the standard
        QCOMPARE(int(rail->gOptIntersect.size()), 1);
        QCOMPARE(linesOf(*project_, HolderArticle), 0);

        project_->PostOpt();

        const ItemList made = generatedIn(*rail);
        QCOMPARE(int(made.size()), 1);
        QCOMPARE(made[0]->gId, Holder);
        QCOMPARE(made[0]->gV[1], 12.5f);
        // The holder sits above the rail's base by the rail's height of 30 plus the rule's y
        // offset.
        QCOMPARE(made[0]->gV[2], rail->gV[2] + 30 + rail->gOptIntersect[0]->gYOffset);
        QCOMPARE(made[0]->gMatId, Oak);
        QCOMPARE(linesOf(*project_, HolderArticle), 1);

        // A second PostOpt must not add another holder or another bill line.
        project_->PostOpt(); // again: the same single holder
        QCOMPARE(int(generatedIn(*rail).size()), 1);
        QCOMPARE(linesOf(*project_, HolderArticle), 1);
    }

    void colourThemesRecolourTheDemoItems()
    {
        auto shelf = place(Shelf, 100, 1000, 600, 20, 400);
        auto basket = place(Basket, 100, 600, 600, 200, 400);
        auto rail = place(Rail, 100, 1800, 600, 30, 30);
        project_->RebuildArticlesList();

        project_->ChangeCT(Oak); // every demo item comes in oak
        QVERIFY(TestSupport::messages().shown().empty());
        QCOMPARE(shelf->gMatId, Oak);
        QCOMPARE(basket->gMatId, Oak);
        QCOMPARE(rail->gOptIntersect[0]->gItemDef->gMatId, Oak);

        // Queued before the call, because the anthracite change shows a box that waits for a
        // reply.
        TestSupport::messages().answer(Msg::Ok);
        project_->ChangeCT(Anthracite); // the basket is not made in anthracite
        QCOMPARE(shelf->gMatId, Anthracite);
        QCOMPARE(basket->gMatId, Oak);
        QCOMPARE(int(TestSupport::messages().shown().size()), 1);
        const Msg::Box &box = TestSupport::messages().shown().front().box;
        QCOMPARE(box.text, QStringLiteral("Some items do not come in this colour and keep their own."));
        // The title is the language's TITLE1 text, whose key follows gProductConcept() 1 from
        // init.
        QCOMPARE(box.title, language_.TranslateControl(QStringLiteral("TITLE1")));
        QVERIFY(!box.title.startsWith(u'['));
        QVERIFY(project_->FoundArticlesForAllItems); // rebuilt: every item has its article in its colour
    }
};

SORN_TEST_MAIN(DemoFittingTest)
#include "tst_demofitting.moc"
