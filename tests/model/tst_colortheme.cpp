/*
 * Checks SornProject::ChangeCT against a small catalogue that is built again before each test.
 * Each test places cItem roots in the one view and lists them with RebuildArticlesList. It queues
 * the reply to any message box, calls ChangeCT with theme 8, and then checks the materials, the
 * boxes shown and the rebuilt bill. The rebuild must come before ChangeCT, because ChangeCT walks
 * only the items that rebuild listed. The message text and title come from the Fixture translator,
 * which initTestCase installs once.
 */
#include "../catalogue/SmallCatalogue.h"
#include "COptIntersect.h"
#include "ProgramState.h"
#include "SornProject.h"
#include "TestSupport.h"
#include "cItem.h"
#include "modMain.h"
#include "modUndo.h"

#include <QtTest/QtTest>

namespace {

// Catalogue: theme 8 offers 3, then 2.
// 700 comes in 1 (article 7000) and 2 (7001): it takes the theme's second colour;
// 701 comes in 5 and is locked; 702 comes in 5 and 6 only; 703 has no article;
// 705 comes in 3 only, 706 in 7 only (templates of rules).
constexpr int32_t Theme = 8;
constexpr int32_t TakesSecond = 700;
constexpr int32_t Locked = 701;
constexpr int32_t NoThemeColour = 702;
constexpr int32_t NoArticle = 703;
constexpr int32_t TemplateInTheme = 705;
constexpr int32_t TemplateOutside = 706;

// Registers the six items, their articles and theme 8 in the global catalogue. cleanup resets
// CatalogueLists, so init calls this before every test. The last set of each article lists the
// materials it comes in, so 702 has one article with no colour and one in 5 and 6.
void buildCatalogue()
{
    using namespace Fixture;
    item(TakesSecond);
    item(Locked)->gLockMaterials = 1;
    item(NoThemeColour);
    item(NoArticle);
    item(TemplateInTheme);
    item(TemplateOutside);
    article(7000, TakesSecond, {{0, 1000}, {0, 1000}, {0, 1000}, {1}});
    article(7001, TakesSecond, {{0, 1000}, {0, 1000}, {0, 1000}, {2}});
    article(7010, Locked, {{0, 1000}, {0, 1000}, {0, 1000}, {5}});
    article(7019, NoThemeColour, {{0, 1000}, {0, 1000}, {0, 1000}, {}});
    article(7020, NoThemeColour, {{0, 1000}, {0, 1000}, {0, 1000}, {5, 6}});
    article(7050, TemplateInTheme, {{0, 1000}, {0, 1000}, {0, 1000}, {3}});
    article(7060, TemplateOutside, {{0, 1000}, {0, 1000}, {0, 1000}, {7}});
    colorTheme(Theme, {3, 2});
}

// Builds an unlinked root with drawing 1 and size 500, 20, 400, which lies inside the three {0,
// 1000} pairs of every article above.
std::shared_ptr<cItem> placed(int32_t id, int32_t matId)
{
    auto item = std::make_shared<cItem>();
    item->gId = id;
    item->gMatId = matId;
    item->gDrawingId = 1;
    item->gCV = AxisVector(500, 20, 400);
    return item;
}

// The template is an item of templateId in material 1, so a template that ChangeCT leaves alone
// still reads 1 afterwards.
std::shared_ptr<COptIntersect> ruleFor(int32_t templateId)
{
    auto rule = std::make_shared<COptIntersect>();
    rule->gItemId = templateId;
    rule->gItemDef = placed(templateId, 1);
    return rule;
}

} // namespace

// Recolouring the items of a project with a colour theme.
class ColorThemeTest : public QObject
{
    Q_OBJECT

private:
    std::shared_ptr<SornProject> project_;
    Fixture::Translator translator_;

    void addRoot(const std::shared_ptr<cItem> &item) { project_->gViews.at(0)->gItems.push_back(item); }
    const std::vector<Msg::ScriptedMessageService::Shown> &shown() { return TestSupport::messages().shown(); }

private slots:
    void initTestCase()
    {
        // The title is looked up as TITLE4, which follows gProductConcept() 4 from init, so the
        // plain TITLE text must not appear.
        translator_.texts = {{QStringLiteral("ITEMS_INVALID_FOR_CT"), QStringLiteral("Not in this colour")},
                             {QStringLiteral("TITLE"), QStringLiteral("Planner")},
                             {QStringLiteral("TITLE4"), QStringLiteral("Planner Four")}};
        TextTranslator::install(&translator_);
    }
    void cleanupTestCase() { ProgramState::reset(); }
    void init()
    {
        TestSupport::messages().clear();
        modUndo::ClearUndo();
        buildCatalogue();
        // Chooses the title key of the message box: with 4 the expected title is "Planner Four".
        gProductConcept() = 4;
        project_ = std::make_shared<SornProject>();
        project_->TotalViews = 1;
        project_->CreateViews();
        project_->LetWidth(3000);
        project_->LetHeight(2400);
        gProject() = project_;
    }
    void cleanup()
    {
        ProgramState::resetSettings();
        ProgramState::closeProject();
        CatalogueLists::reset();
        ProgramState::clearMessages();
    }

    // One item of the catalogue item in the material: its material afterwards, and whether the
    // change tells the user.
    void itemTakesTheFirstThemeColourItAccepts_data()
    {
        QTest::addColumn<int>("itemId");
        QTest::addColumn<int>("matId");
        QTest::addColumn<int>("expected");
        QTest::addColumn<bool>("message");
        QTest::newRow("second theme colour") << TakesSecond << 1 << 2 << false;
        QTest::newRow("locked material") << Locked << 5 << 5 << false;
        // 702 offers neither 3 nor 2, so it keeps 6 and the user is told. With -1 it ends on 5,
        // the first colour of article 7020.
        QTest::newRow("no theme colour: keeps its own") << NoThemeColour << 6 << 6 << true;
        QTest::newRow("no theme colour, none of its own") << NoThemeColour << -1 << 5 << true;
        // A locked item, an item without articles and an id missing from the catalogue all keep
        // their material without any box.
        QTest::newRow("no articles") << NoArticle << 4 << 4 << false;
        QTest::newRow("no articles, no material") << NoArticle << -1 << -1 << false;
        QTest::newRow("not in the catalogue") << 999 << 4 << 4 << false;
    }
    void itemTakesTheFirstThemeColourItAccepts()
    {
        QFETCH(int, itemId);
        QFETCH(int, matId);
        QFETCH(int, expected);
        QFETCH(bool, message);
        auto item = placed(itemId, matId);
        addRoot(item);
        project_->RebuildArticlesList();
        // The reply is queued before ChangeCT because the box waits for an answer. Rows that
        // expect no message queue none, and the count check below catches any box that appears
        // anyway.
        if (message)
            TestSupport::messages().answer(Msg::Ok);

        project_->ChangeCT(Theme);

        QCOMPARE(item->gMatId, expected);
        QCOMPARE(int(shown().size()), message ? 1 : 0);
        if (message) {
            const Msg::Box &box = shown().front().box;
            QCOMPARE(box.text, QStringLiteral("Not in this colour"));
            QCOMPARE(box.title, QStringLiteral("Planner Four"));
            QCOMPARE(box.buttons(), int(Msg::OkOnly));
        }
    }

    void severalItemsOutsideTheThemeGiveOneMessage()
    {
        auto a = placed(NoThemeColour, 6);
        auto b = placed(NoThemeColour, 5);
        auto c = placed(TakesSecond, 1);
        // b is a child of a, so items outside the theme are found both nested and at root level,
        // yet a single box covers them all.
        a->gChilds = {b};
        addRoot(a);
        addRoot(c);
        project_->RebuildArticlesList();
        // Only one reply is queued, matching the single box expected.
        TestSupport::messages().answer(Msg::Ok);

        project_->ChangeCT(Theme);

        QCOMPARE(int(shown().size()), 1);
        QCOMPARE(a->gMatId, 6);
        QCOMPARE(b->gMatId, 5);
        QCOMPARE(c->gMatId, 2);
    }

    // The templates take the theme colour they accept, else the owner's new material.
    void templatesOfTheRulesTakeTheThemeColourToo()
    {
        auto owner = placed(TakesSecond, 1);
        owner->gOptIntersect = {ruleFor(TemplateInTheme), ruleFor(TemplateOutside)};
        auto locked = placed(Locked, 5);
        locked->gOptIntersect = {ruleFor(TemplateInTheme)};
        addRoot(owner);
        addRoot(locked);
        project_->RebuildArticlesList();

        project_->ChangeCT(Theme);

        // 705 comes in 3, the theme's first colour, so its template takes 3 rather than following
        // the owner.
        QCOMPARE(owner->gOptIntersect[0]->gItemDef->gMatId, 3);
        QCOMPARE(owner->gOptIntersect[1]->gItemDef->gMatId, 2); // the owner's new colour
        QCOMPARE(locked->gOptIntersect[0]->gItemDef->gMatId, 1); // a locked owner is skipped whole
        QVERIFY(shown().empty()); // templates never cause the message
    }

    // The change works on the items the last rebuild listed and ends with a rebuild.
    void changeWalksTheLastItemListAndRebuildsTheBill()
    {
        auto listed = placed(TakesSecond, 1);
        addRoot(listed);
        project_->RebuildArticlesList();
        QCOMPARE(int(project_->gArticles.size()), 1);
        QCOMPARE(project_->gArticles[0]->gId, 7000);
        // Added after the rebuild, so it is not in gItemList and ChangeCT leaves it on 1.
        auto unlisted = placed(TakesSecond, 1);
        addRoot(unlisted);

        project_->ChangeCT(Theme);

        QCOMPARE(listed->gMatId, 2);
        QCOMPARE(unlisted->gMatId, 1);
        QCOMPARE(int(project_->gItemList.size()), 2);
        QCOMPARE(int(project_->gArticles.size()), 2);
        // The new bill lists roots in view order: the listed item, now on 2, gives 7001, and the
        // unlisted one, still on 1, gives 7000.
        QCOMPARE(project_->gArticles[0]->gId, 7001);
        QCOMPARE(project_->gArticles[1]->gId, 7000);
        QCOMPARE(project_->gColorTheme, 0); // the caller stores the theme
    }
};

SORN_TEST_MAIN(ColorThemeTest)
#include "tst_colortheme.moc"
