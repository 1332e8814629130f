/*
 * Tests the bill of materials a project builds for its door set and furniture, and the prices it
 * puts on it, against a fixture catalogue loaded once from pricing.sql. init gives each test a
 * fresh one-view project 3000 by 2400, region 1 and product concept 1, and installs a command
 * observer so every database command lands in commands_. Tests then set up doors through doors(),
 * run one Assign step or the whole rebuild, and compare the resulting lines as "id:cut
 * length:amount" texts and the recorded procedure calls. failingQueryEndsTheRebuild must stay last
 * because the procedure it registers outlives the test.
 */
#include "../catalogue/CatalogueFixture.h"
#include "CatalogueLoader.h"
#include "ProgramState.h"
#include "SornError.h"
#include "SornProject.h"
#include "TestSupport.h"
#include "modMain.h"
#include "modUndo.h"

#include <QtTest/QtTest>

#include <functional>

namespace {

// A line as "article id:cut length:amount".
QString lineText(const CArticle &line)
{
    // The float cut length is widened to double before formatting; expected texts built from a
    // float quotient, as in the lighting table, go through the same conversion, so both sides
    // print the same digits.
    return QStringLiteral("%1:%2:%3").arg(line.gId).arg(double(line.gCutoffLength)).arg(line.gAmount);
}

// Keeps list order and one text per line, so a QCOMPARE of two lists checks order, count and
// duplicates together.
QStringList linesOf(const std::vector<std::shared_ptr<CArticle>> &lines)
{
    QStringList texts;
    for (const auto &line : lines)
        texts.push_back(lineText(*line));
    return texts;
}

// `count` copies of a line text.
QStringList times(int count, const QString &text)
{
    QStringList texts;
    for (int i = 0; i < count; ++i)
        texts.push_back(text);
    return texts;
}

// Only the catalogue item id, material and size are set; the position stays at its default, which
// the pricing tests never read.
std::shared_ptr<cItem> placed(int32_t itemId, float width, float height, float depth, int32_t matId)
{
    auto item = std::make_shared<cItem>();
    item->gId = itemId;
    item->gMatId = matId;
    item->gDrawingId = 1;
    item->gCV = AxisVector(width, height, depth);
    return item;
}

// A line of the catalogue article with a price, a factor and an amount.
std::shared_ptr<CArticle> costLine(int32_t id, double price, double factor = 1.0, int32_t amount = 1)
{
    // A bare line that is not looked up in the catalogue, so the cost tests fix price, factor and
    // amount directly; every other field keeps its default.
    auto line = std::make_shared<CArticle>();
    line->gId = id;
    line->gPrice = price;
    line->gPriceFactor = factor;
    line->gAmount = amount;
    return line;
}

// One line of a cost table: the article (0: a loose accessory), price, factor, amount.
struct CostLine
{
    // The factor and amount defaults let a table row such as {4001, 1000} give only article and
    // price; an article of 0 marks an accessory, which costs() stores in gAccessories when the
    // group is 4.
    int32_t article = 0;
    double price = 0.0;
    double factor = 1.0;
    int32_t amount = 1;
};
using CostLines = QList<CostLine>;

} // namespace

// Needed so QTest::addColumn<CostLines> and QFETCH can carry the list type through the data table.
Q_DECLARE_METATYPE(CostLines)

// The door-set lines of the bill of materials, its rebuild, and the price groups and total, on a
// small fixture catalogue in SQLite and in the catalogue lists.
class PricingTest : public QObject
{
    Q_OBJECT

private:
    // Also installed as gProject(), so code reading the global project sees the same object the
    // test inspects.
    std::shared_ptr<SornProject> project_;
    // Filled by the observer lambda set in init, in the order the connection reports its commands;
    // cleared at the start of every test.
    QStringList commands_;

    // A project of one view 3000 wide and 2400 high with a sliding-door set of the style and
    // door articles, without overlap (doors 3000 / number of doors wide).
    SornProject &project(int16_t width = 3000)
    {
        // Each call replaces the project and rebinds gProject(), so a test that asks for another
        // width must call this before doors(), which works on the current project.
        project_ = std::make_shared<SornProject>();
        project_->TotalViews = 1;
        project_->CreateViews();
        project_->LetHeight(2400);
        project_->LetWidth(width);
        gProject() = project_;
        return *project_;
    }

    // The number of doors comes from the article count, and each door is stored at its index in
    // list order; an empty list gives a set of zero doors that still has a style, fillings and
    // lighting. The returned reference lets tests set type, profile or lighting afterwards.
    CDoorContainer &doors(int32_t style, int32_t fillings, std::initializer_list<int32_t> articles)
    {
        CDoorContainer &set = *project_->gDoors();
        set.LetStyle(style);
        set.LetNumFillings(fillings);
        set.LetNumDoors(int32_t(articles.size()));
        int32_t index = 0;
        for (const int32_t article : articles) {
            auto door = std::make_shared<CDoor>();
            door->gArtId = article;
            set.gDoors.setItems(index++, door);
        }
        return set;
    }

    // Commands of a given stored procedure (or of any text holding `part`).
    QStringList commandsWith(const QString &part) const
    {
        // The part may match anywhere in the text, ignoring case, so a procedure name with its
        // trailing space matches the calls to it whatever their arguments.
        QStringList found;
        for (const QString &command : commands_)
            if (command.contains(part, Qt::CaseInsensitive))
                found.push_back(command);
        return found;
    }

private slots:
    void initTestCase()
    {
        // The catalogue is loaded once for all tests; article 4001 and item 448 are checked here
        // because the door and spot-light tests depend on both.
        QVERIFY(CatalogueFixture::open(QStringLiteral("pricing"), {QStringLiteral("pricing.sql")}));
        modMain::LoadCatalogue(CatalogueFixture::selection());
        QVERIFY(gDBArticles().items(4001));
        QVERIFY(gDBItems().items(448));
    }
    void cleanupTestCase()
    {
        // The observer lambda captures this test object, so it is removed before the program state
        // is reset.
        gCon().setCommandObserver({});
        ProgramState::reset();
    }
    void init()
    {
        // Region 1 and concept 1 are the defaults the expected prices and lines assume; individual
        // tests change them after init. commands_ is cleared before the observer is installed, so
        // setting up the project records nothing.
        modUndo::ClearUndo();
        gRegionId() = 1;
        gProductConcept() = 1;
        project();
        commands_.clear();
        gCon().setCommandObserver([this](const QString &command) { commands_.push_back(command); });
    }
    void cleanup()
    {
        // The observer goes first, so closing the project records nothing into commands_; the
        // project reference is dropped last.
        gCon().setCommandObserver({});
        ProgramState::closeProject();
        project_.reset();
    }

    // --- Doors ---------------------------------------------------------------------------------

    void slidingDoorsGiveOneLinePerDoorInDoorOrder()
    {
        // Three doors in a width of 3000 give 1000 each, and the lines follow the door positions
        // (4002, 4001, 4003), not article order.
        doors(3253, 3, {4002, 4001, 4003});
        project_->AssignDoor();
        QCOMPARE(linesOf(project_->gArticles), (QStringList{"4002:1000:0", "4001:1000:0", "4003:1000:0"}));
        for (const auto &line : project_->gArticles) {
            QCOMPARE(line->gCutoffHeigth, 2400.0f);
            QCOMPARE(line->gArticleId, QStringLiteral("N-%1").arg(line->gId)); // the door's own article
            QCOMPARE(line->gPriceFactor, 1.0);
            QCOMPARE(line->gTrueObjectId, 0);
            QCOMPARE(line->gAvailSlots, 0);
        }
        // 500 is the price of article 4002, the first door, from the fixture.
        QCOMPARE(project_->gArticles[0]->gPrice, 500.0);
        // Sliding doors come from the catalogue lists; the database gives only the style's door
        // widths for the door width, once for the set.
        QCOMPARE(commands_.size(), 2); // the call and the statement it runs
        // The first recorded command is the call text, with the style as its one argument.
        QCOMPARE(commands_.front(), QStringLiteral("sp_get_fixed_width_door 3253"));
        commands_.clear();
        project_->gArticles.clear();
        // A second assignment on the same project records no command at all, so the door widths
        // are not fetched again.
        project_->AssignDoor();
        QCOMPARE(int(project_->gArticles.size()), 3);
        QVERIFY(commands_.isEmpty());
    }

    void doorLinesAreNamedAfterTheirSeries_data()
    {
        // The name depends on style and fillings together; combinations the series does not list
        // fall back to the style's own description, and a style without a record falls back to the
        // door article's own name.
        QTest::addColumn<int>("style");
        QTest::addColumn<int>("fillings");
        QTest::addColumn<QString>("name");
        QTest::newRow("Lomira, 4") << 3253 << 4 << "Lomira";
        QTest::newRow("Lomira, 1") << 3253 << 1 << "Lomira Plain";
        QTest::newRow("Lomira, 3") << 3253 << 3 << "Lomira Trio";
        QTest::newRow("Lomira, 2: the style's own") << 3253 << 2 << "Lomira door style";
        QTest::newRow("Vestra, 4") << 3252 << 4 << "Vestra Modern";
        QTest::newRow("Vestra, 2") << 3252 << 2 << "Vestra";
        QTest::newRow("Vestra, 1") << 3252 << 1 << "Vestra";
        QTest::newRow("Vestra, 3: the style's own") << 3252 << 3 << "Vestra door style";
        QTest::newRow("another style: its own") << 3260 << 4 << "Folding style";
        QTest::newRow("no style record: the door's own") << 9999 << 4 << "Door one";
    }
    void doorLinesAreNamedAfterTheirSeries()
    {
        QFETCH(int, style);
        QFETCH(int, fillings);
        QFETCH(QString, name);
        // Both doors share one article, so both lines must carry the same name.
        doors(style, fillings, {4001, 4001});
        project_->AssignDoor();
        QCOMPARE(project_->gArticles.size(), size_t(2));
        QCOMPARE(project_->gArticles[0]->gName, name);
        QCOMPARE(project_->gArticles[1]->gName, name);
    }

    void seriesNameFollowsTheFillingsOfEachRebuild()
    {
        // The rebuild writes the series name into the catalogue article of the style as well;
        // changing the fillings from 3 to 2 and rebuilding rewrites both, so neither keeps the
        // first name.
        CDoorContainer &set = doors(3253, 3, {4001, 4002, 4003});
        project_->RebuildArticlesList();
        QCOMPARE(project_->gArticles[0]->gName, QStringLiteral("Lomira Trio"));
        QCOMPARE(gDBArticles().items(3253)->gDesc, QStringLiteral("Lomira Trio")); // door lists read it there

        set.LetNumFillings(2);
        project_->RebuildArticlesList();
        QCOMPARE(project_->gArticles[0]->gName, QStringLiteral("Lomira door style"));
        QCOMPARE(gDBArticles().items(3253)->gDesc, QStringLiteral("Lomira door style"));
    }

    void missingDoorIsSkippedAndUnknownArticleGivesAnEmptyLine()
    {
        // The empty door at index 1 gets no line, yet the width is still split four ways (3000 / 4
        // = 750, not 1000); article 77 is unknown and gives a line with id 0, price 0, factor 0
        // and an empty article id.
        CDoorContainer &set = doors(3253, 4, {4001, 4002, 4003, 77});
        set.gDoors.setItems(1, nullptr);
        project_->AssignDoor();
        QCOMPARE(linesOf(project_->gArticles), (QStringList{"4001:750:0", "4003:750:0", "0:750:0"}));
        const CArticle &empty = *project_->gArticles[2];
        QCOMPARE(empty.gPrice, 0.0);
        QCOMPARE(empty.gPriceFactor, 0.0);
        QVERIFY(empty.gArticleId.isEmpty());
    }

    void foldingDoors_data()
    {
        // Three doors in 1500 give doors 500 wide; the trailing 5000:0:1 is the side panel from
        // Sidebars = 1, present in every row because the whole rebuild runs.
        QTest::addColumn<int>("material");
        QTest::addColumn<int>("width");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("found: one line per door") << 41 << 1500 << QStringList{"4400:500:0", "4400:500:0", "4400:500:0", "5000:0:1"};
        QTest::newRow("no article in the material") << 42 << 1500 << QStringList{"5000:0:1"};
        QTest::newRow("doors narrower than every article") << 41 << 600 << QStringList{"5000:0:1"};
    }
    void foldingDoors()
    {
        QFETCH(int, material);
        QFETCH(int, width);
        QFETCH(QStringList, lines);
        SornProject &p = project(int16_t(width));
        CDoorContainer &set = doors(3260, 1, {4001, 4001, 4001});
        // Type 14 together with the folding door material makes the rebuild look up folding door
        // articles by material.
        set.gType = 14;
        set.gFoldingDoorMaterial = material;
        p.Sidebars = 1;
        p.SidebarColor = 31;
        p.RebuildArticlesList(); // the other rules still run
        QCOMPARE(linesOf(p.gArticles), lines);
        if (lines.size() > 1) {
            QCOMPARE(p.gArticles[0]->gName, QStringLiteral("Folding door"));
            QCOMPARE(p.gArticles[0]->gCutoffHeigth, 2400.0f);
        }
        // Exactly one such query runs in every row, even when it returns no article, filtered on
        // style 3260 and the row's material and sorted by article id.
        const QStringList queries = commandsWith(QStringLiteral("inner join art_hier ah"));
        QCOMPARE(queries.size(), 1);
        QVERIFY(queries[0].contains(QStringLiteral("ah.art_id = 3260 and am.material_id = %1").arg(material)));
        QVERIFY(queries[0].endsWith(QStringLiteral("order by a.id")));
    }

    // --- Side panels ---------------------------------------------------------------------------

    void sidePanels_data()
    {
        // The amount of each line equals the sidebars value (3, 1 or 2); 3 gives two lines, 0
        // issues no query, and colour 32 is queried but has no panel.
        QTest::addColumn<int>("sidebars");
        QTest::addColumn<int>("color");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<int>("queries");
        QTest::newRow("both sides: two lines") << 3 << 31 << QStringList{"5000:0:3", "5000:0:3"} << 1;
        QTest::newRow("one side") << 1 << 31 << QStringList{"5000:0:1"} << 1;
        QTest::newRow("the other side") << 2 << 31 << QStringList{"5000:0:2"} << 1;
        QTest::newRow("none: no query") << 0 << 31 << QStringList{} << 0;
        QTest::newRow("no panel in the material") << 3 << 32 << QStringList{} << 1;
    }
    void sidePanels()
    {
        QFETCH(int, sidebars);
        QFETCH(int, color);
        QFETCH(QStringList, lines);
        QFETCH(int, queries);
        project_->Sidebars = int16_t(sidebars);
        project_->SidebarColor = int16_t(color);
        project_->AssignSidePanel();
        QCOMPARE(linesOf(project_->gArticles), lines);
        const QStringList calls = commandsWith(QStringLiteral("sp_get_sidepanel_art "));
        QCOMPARE(calls.size(), queries);
        if (queries)
            QCOMPARE(calls[0], QStringLiteral("sp_get_sidepanel_art %1, 1, 2400, 0, 1").arg(color));
        if (!lines.isEmpty()) {
            // 200 is the fixture price of panel 5000, the same in every row that has lines.
            QCOMPARE(project_->gArticles[0]->gPrice, 200.0);
            QCOMPARE(project_->gArticles[0]->gName, QStringLiteral("Side panel white"));
            QCOMPARE(project_->gArticles[0]->gAvailSlots, 0);
        }
    }

    // --- Lighting ------------------------------------------------------------------------------

    void lighting_data()
    {
        // Worked rows: 2500 gives two bars of 1250; 9000 gives five of 1800, while 9001 exceeds
        // five of the longest (5 × 1800) and gives none; 4000 gives three of 4000 / 3. Seven spots
        // come with two transformers and six with one, while concept 4 turns seven spots into two
        // lines of 5140 and three of 5161, all with amount 0.
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("color");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("quantity");
        QTest::addColumn<int>("productConcept");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("bars: two fit, one does not") << 740 << 21 << 2500 << 0 << 1 << times(2, "5130:1250:1");
        QTest::newRow("bars: wider than five of the longest") << 740 << 21 << 9001 << 0 << 1 << QStringList{};
        QTest::newRow("bars: five of the longest") << 740 << 21 << 9000 << 0 << 1 << times(5, "5130:1800:1");
        QTest::newRow("bars: both rows fit one, the first returned wins") << 132 << 21 << 1500 << 0 << 1
                                                                         << QStringList{"5120:1500:1"};
        // The expected length is computed in float and then widened, as lineText does, so the text
        // matches the line exactly rather than a rounded decimal.
        QTest::newRow("bars: a third of an odd width") << 740 << 21 << 4000 << 0 << 1 << times(3, QStringLiteral("5130:%1:1").arg(double(4000.0f / 3.0f)));
        QTest::newRow("bars in a colour without bars") << 740 << 22 << 2500 << 0 << 1 << QStringList{};
        QTest::newRow("spots 7: lights and two transformers") << 138 << 21 << 3000 << 7 << 1
                                                              << times(7, "5140:0:1") + times(2, "5200:0:1");
        QTest::newRow("spots 6: one transformer") << 138 << 21 << 3000 << 6 << 1 << times(6, "5140:0:1") + times(1, "5200:0:1");
        QTest::newRow("spots without a transformer") << 445 << 21 << 3000 << 3 << 1 << times(3, "5150:0:1");
        QTest::newRow("spots 7, concept 4") << 138 << 21 << 3000 << 7 << 4 << times(2, "5140:0:0") + times(3, "5161:0:0");
        QTest::newRow("spots 1, concept 4") << 138 << 21 << 3000 << 1 << 4 << QStringList{"5140:0:0"};
        QTest::newRow("spots 0") << 138 << 21 << 3000 << 0 << 1 << QStringList{};
        QTest::newRow("spots 0, concept 4") << 138 << 21 << 3000 << 0 << 4 << QStringList{};
        QTest::newRow("another kind: one line per light") << 160 << 21 << 3000 << 2 << 1 << times(2, "5170:0:1");
    }
    void lighting()
    {
        QFETCH(int, kind);
        QFETCH(int, color);
        QFETCH(int, width);
        QFETCH(int, quantity);
        QFETCH(int, productConcept);
        QFETCH(QStringList, lines);
        SornProject &p = project(int16_t(width));
        gProductConcept() = int16_t(productConcept);
        // A set with no doors still has a style, which the light query sends as its first
        // argument.
        CDoorContainer &set = doors(3253, 1, {});
        set.gLighting = kind;
        set.gLightColor = color;
        set.gLightQty = quantity;
        p.AssignLigthing();
        QCOMPARE(linesOf(p.gArticles), lines);
        for (const auto &line : p.gArticles) {
            QCOMPARE(line->gCutoffHeigth, 0.0f);
            QCOMPARE(line->gAvailSlots, 0);
        }
        const QStringList calls = commandsWith(QStringLiteral("sp_get_light_art "));
        // One light query per run, with style, kind and colour as its first three arguments, even
        // for rows that give no line.
        QCOMPARE(calls, QStringList{QStringLiteral("sp_get_light_art 3253, %1, %2, 0, 1").arg(kind).arg(color)});
    }

    void lightKinds_data()
    {
        // Kinds 132, 738, 740 and 741 count as bars and 138 and 445 as spots; 0 and 160 count as
        // neither.
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("bar");
        QTest::addColumn<bool>("spot");
        for (const int kind : {132, 738, 740, 741})
            QTest::addRow("bar %d", kind) << kind << true << false;
        for (const int kind : {138, 445})
            QTest::addRow("spot %d", kind) << kind << false << true;
        QTest::newRow("none") << 0 << false << false;
        QTest::newRow("other") << 160 << false << false;
    }
    void lightKinds()
    {
        QFETCH(int, kind);
        QFETCH(bool, bar);
        QFETCH(bool, spot);
        // The kind is set straight on the project's container; the two checks read only the
        // lighting kind.
        project_->gDoors()->gLighting = kind;
        QCOMPARE(project_->IsLightBarLighting(), bar);
        QCOMPARE(project_->IsSpotLighting(), spot);
    }

    void noLightingQueriesNothing()
    {
        // The lighting kind keeps its default, and despite a quantity of 5 no line is made and no
        // command recorded.
        doors(3253, 1, {4001}).gLightQty = 5;
        project_->AssignLigthing();
        QVERIFY(project_->gArticles.empty());
        QVERIFY(commands_.isEmpty());
    }

    void singleLightsNeedTheirCatalogueItem()
    {
        gProductConcept() = 4;
        CDoorContainer &set = doors(3253, 1, {});
        set.gLighting = 138;
        set.gLightColor = 21;
        set.gLightQty = 7;
        const auto item = gDBItems().items(448);
        // Item 448 is taken out of the catalogue list and put back before any comparison, so a
        // failing QCOMPARE cannot leave it missing for later tests.
        gDBItems().setItems(448, nullptr);
        const int32_t error = TestSupport::errorOf([&] { project_->AssignLigthing(); });
        gDBItems().setItems(448, item);
        QCOMPARE(error, 91);
        // The assignment fails with code 91 partway through; the two lines made before the failure
        // remain in the list.
        QCOMPARE(linesOf(project_->gArticles), times(2, "5140:0:0")); // the lines made so far stay
    }

    // --- Rails and position stops --------------------------------------------------------------

    void rails_data()
    {
        // A width of 3000 gives two rails of 1500; profile 3300 at 1800 takes one rail of 1800
        // from the first row that fits; style 3252 with bar 738 gets no rails and issues no query.
        QTest::addColumn<int>("style");
        QTest::addColumn<int>("profile");
        QTest::addColumn<int>("lighting");
        QTest::addColumn<int>("width");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("two rails of the one row") << 3253 << 3301 << 0 << 3000 << times(2, "5252:1500:1");
        QTest::newRow("one rail of the first row that fits") << 3253 << 3300 << 0 << 1800 << QStringList{"5251:1800:1"};
        QTest::newRow("too wide for five rails") << 3253 << 3300 << 0 << 12001 << QStringList{};
        QTest::newRow("Vestra with the bar 738: no rails") << 3252 << 3301 << 738 << 3000 << QStringList{};
        QTest::newRow("Vestra with another light") << 3252 << 3301 << 132 << 3000 << times(2, "5252:1500:1");
        QTest::newRow("Lomira with the bar 738") << 3253 << 3301 << 738 << 3000 << times(2, "5252:1500:1");
    }
    void rails()
    {
        QFETCH(int, style);
        QFETCH(int, profile);
        QFETCH(int, lighting);
        QFETCH(int, width);
        QFETCH(QStringList, lines);
        SornProject &p = project(int16_t(width));
        CDoorContainer &set = doors(style, 1, {4001, 4001});
        set.gProfile = profile;
        set.gLighting = lighting;
        p.AssignRails();
        QCOMPARE(linesOf(p.gArticles), lines);
        const QStringList calls = commandsWith(QStringLiteral("sp_get_rail_art "));
        // Mirrors the one case in the table that skips the query; every other row makes one call
        // with style, profile and width, the width last.
        if (style == 3252 && lighting == 738)
            QVERIFY(calls.isEmpty());
        else
            QCOMPARE(calls, QStringList{QStringLiteral("sp_get_rail_art %1, %2, 0, 1, %3").arg(style).arg(profile).arg(width)});
    }

    void noDoorsNoRailQuery()
    {
        // With no doors no rail query runs, even though a profile is set.
        doors(3253, 1, {}).gProfile = 3301;
        project_->AssignRails();
        QVERIFY(project_->gArticles.empty());
        QVERIFY(commands_.isEmpty());
    }

    void positionStopsComeAlsoWithoutRails()
    {
        // At 12001 the rail step gives nothing (the rails table's "too wide" row), yet the two
        // doors, shown as 6000 each, and four position stops are still listed; the stop query
        // carries only the style.
        SornProject &p = project(12001);
        CDoorContainer &set = doors(3253, 1, {4001, 4001});
        set.gProfile = 3300;
        set.gPositionStopQty = 4;
        p.AssignDoorArticles();
        QCOMPARE(linesOf(p.gArticles), (QStringList{"4001:6000:0", "4001:6000:0"} + times(4, "5300:0:1")));
        QCOMPARE(commandsWith(QStringLiteral("sp_get_posstop_art ")), QStringList{QStringLiteral("sp_get_posstop_art 3253")});
    }

    void noPositionStopsNoQuery()
    {
        // A quantity of 0 skips the position stop query entirely.
        doors(3253, 1, {}).gPositionStopQty = 0;
        project_->AssignPositionStops();
        QVERIFY(project_->gArticles.empty());
        QVERIFY(commands_.isEmpty());
    }

    // --- The rebuild ---------------------------------------------------------------------------

    void emptyProjectGivesAnEmptyList()
    {
        // Stale flags, message text and lines are all reset by the rebuild of a project with no
        // items and no doors, which sends no command.
        project_->FoundArticlesForAllItems = false;
        project_->MissingArticles = QStringLiteral("Shelf(10)");
        project_->gArticles.push_back(costLine(1000, 10));
        project_->RebuildArticlesList();
        QVERIFY(project_->gArticles.empty());
        QVERIFY(project_->FoundArticlesForAllItems);
        QVERIFY(project_->MissingArticles.isEmpty());
        QVERIFY(commands_.isEmpty());
    }

    // The rebuild's last step: an item without an article turns the missing-article message off,
    // once; a rebuild that finds every article leaves the switch as it is.
    void missingArticleTurnsTheMessageOff_data()
    {
        QTest::addColumn<float>("width"); // of a shelf whose one article is at most 1000 wide
        QTest::addColumn<bool>("before");
        QTest::addColumn<bool>("after");
        QTest::newRow("an article missing: turned off") << 2000.0f << true << false;
        QTest::newRow("every article found: left on") << 500.0f << true << true;
        QTest::newRow("every article found: left off") << 500.0f << false << false;
        QTest::newRow("an article missing, already off") << 2000.0f << false << false;
    }
    void missingArticleTurnsTheMessageOff()
    {
        QFETCH(float, width);
        QFETCH(bool, before);
        QFETCH(bool, after);
        project_->gViews[0]->gItems.push_back(placed(10, width, 20, 300, 1));
        project_->ShowMsgBoxMissingArticles = before;
        project_->RebuildArticlesList();
        // The found flag follows the width, whatever the starting switch; only the switch's
        // turning off is one-way.
        QCOMPARE(project_->FoundArticlesForAllItems, width <= 1000.0f);
        QCOMPARE(project_->ShowMsgBoxMissingArticles, after);
    }

    void itemLinesComeFirstAndDoorSetLinesKeepPositionZero()
    {
        // The item's line comes first and takes the current object id 1; the door line and
        // position stop line after it keep 0 until an item is added later.
        CDoorContainer &set = doors(3253, 3, {4001});
        set.gPositionStopQty = 1;
        project_->gCurObjectId = 1;
        project_->AddItem(placed(10, 1000, 1000, 300, 1));
        project_->RebuildArticlesList();
        QCOMPARE(linesOf(project_->gArticles), (QStringList{"1000:0:0", "4001:3000:0", "5300:0:1"}));
        QCOMPARE(project_->gArticles[0]->gShowObjectId, 1);
        QCOMPARE(project_->gArticles[1]->gShowObjectId, 0);
        QCOMPARE(project_->gArticles[2]->gShowObjectId, 0);

        // An item added afterwards numbers the door-set lines with the rest.
        project_->AddItem(placed(10, 1000, 1000, 300, 1));
        QCOMPARE(project_->gArticles.size(), size_t(4));
        QCOMPARE(project_->gArticles[1]->gShowObjectId, 2);
        QCOMPARE(project_->gArticles[2]->gShowObjectId, 2);
        QCOMPARE(project_->gArticles[3]->gShowObjectId, 3);
    }

    void itemOfADoorSetArticleGetsALineOfItsOwn()
    {
        // Two doors of 1500 and two rails of 5252 come from the door set; the loose item 150 of
        // article 5252 then gets a fifth line of its own rather than a place on a rail line.
        CDoorContainer &set = doors(3253, 1, {4001, 4001});
        set.gProfile = 3301;
        project_->RebuildArticlesList();
        QCOMPARE(linesOf(project_->gArticles), (QStringList{"4001:1500:0", "4001:1500:0"} + times(2, "5252:1500:1")));
        const auto rail = placed(150, 1500, 40, 80, 22); // a loose rail of the same article
        project_->AddItem(rail);
        QCOMPARE(project_->gArticles.size(), size_t(5));
        QCOMPARE(rail->gAssignedArticle, project_->gArticles[4]);
        QCOMPARE(project_->gArticles[4]->gId, 5252);
    }

    void hiddenItemGetsNoPlace()
    {
        // Both items get lines when added; after the hidden one is disabled, the rebuild lists
        // only the shown item, and the hidden item's pointer still holds its old line.
        const auto shown = placed(10, 500, 400, 300, 1);
        const auto hidden = placed(10, 600, 400, 300, 1);
        project_->AddItem(shown);
        project_->AddItem(hidden);
        const auto before = hidden->gAssignedArticle;
        hidden->gDisabledByModSideOpt = true;
        project_->RebuildArticlesList();
        QCOMPARE(project_->gArticles.size(), size_t(1));
        QCOMPARE(shown->gAssignedArticle, project_->gArticles[0]);
        QCOMPARE(hidden->gAssignedArticle, before); // kept from the earlier list
    }

    void cutLengthsFollowTheCurrentView()
    {
        // A second view is appended by hand with width 2400. In view 0 (3000) the doors, bars and
        // rails are 1500 each; in view 1 the doors and bars are 1200 each and a single rail 5250
        // of 2400 replaces the two rails 5251.
        project_->TotalViews = 2;
        project_->gViews.push_back(std::make_shared<CView>());
        project_->SetWidth(1, 2400);
        CDoorContainer &set = doors(3253, 1, {4001, 4001});
        set.gProfile = 3300;
        set.gLighting = 740;
        set.gLightColor = 21;
        project_->RebuildArticlesList();
        QCOMPARE(linesOf(project_->gArticles),
                 (QStringList{"4001:1500:0", "4001:1500:0", "5130:1500:1", "5130:1500:1", "5251:1500:1", "5251:1500:1"}));
        project_->CurrentView = 1;
        project_->RebuildArticlesList();
        QCOMPARE(linesOf(project_->gArticles),
                 (QStringList{"4001:1200:0", "4001:1200:0", "5130:1200:1", "5130:1200:1", "5250:2400:1"}));
    }

    // The free places are found as a walk of the list from its start finds them: an earlier line
    // first, a line's own place before its package children; a replaced list is searched anew.
    void placesAreTakenInListOrder()
    {
        // Three places exist: the package has none of its own but its child has one, and plain and
        // its child have one each. The item placed in the package child's place gets the package
        // itself as its line, and plain is assigned twice, its own place and then its child's; the
        // fourth search fails.
        auto package = costLine(5300, 0);
        package->gAvailSlots = 0;
        package->gChilds = {costLine(1000, 0)};
        package->gChilds[0]->gAvailSlots = 1;
        auto plain = costLine(1000, 0);
        plain->gAvailSlots = 1;
        plain->gChilds = {costLine(1000, 0)};
        plain->gChilds[0]->gAvailSlots = 1;
        project_->gArticles = {package, plain};
        std::vector<CArticle *> taken;
        for (int i = 0; i < 4; ++i) {
            const auto item = placed(10, 500, 400, 300, 1);
            const bool found = project_->FindAndAssignArticleSlot(1000, item);
            QCOMPARE(found, i < 3);
            if (found)
                taken.push_back(item->gAssignedArticle.get());
        }
        QCOMPARE(taken, (std::vector<CArticle *>{package.get(), plain.get(), plain.get()}));
        QCOMPARE(plain->gAvailSlots, 0);
        QCOMPARE(plain->gChilds[0]->gAvailSlots, 0);

        // Assigning a new list makes the next search start on it, so an earlier exhausted list has
        // no effect.
        auto fresh = costLine(1000, 0);
        fresh->gAvailSlots = 1;
        project_->gArticles = {fresh};
        const auto item = placed(10, 500, 400, 300, 1);
        QVERIFY(project_->FindAndAssignArticleSlot(1000, item));
        QCOMPARE(item->gAssignedArticle, fresh);
    }

    // --- Price look-ups ------------------------------------------------------------------------

    void priceLookUps()
    {
        // Filling 3310 has a price for 2 fillings only (55 in region 1, 99 in region 2). The width
        // price is asked first with 0 while the doors are 1500 wide, then with an explicit 1500
        // after the width becomes 1800, and the fixture answers 380 and 320.
        doors(3253, 2, {4001, 4001});
        QCOMPARE(project_->getPriceFilling(3310, 2), 55.0);
        QCOMPARE(project_->getPriceFilling(3310, 3), 0.0);
        QCOMPARE(project_->getPriceWidth(4001, 0), 380.0); // the doors are 1500 wide
        project_->LetWidth(1800);
        QCOMPARE(project_->getPriceWidth(4001, 1500), 320.0);
        QCOMPARE(project_->getPriceWidth(4002, 900), 0.0);
        QCOMPARE(project_->getPriceProfile(3300), 40.0);
        QCOMPARE(project_->getPriceProfile(3301), 0.0);
        gRegionId() = 2;
        QCOMPARE(project_->getPriceFilling(3310, 2), 99.0);
    }

    // --- Costs ---------------------------------------------------------------------------------

    void costs_data()
    {
        // Worked rows: 10 × 0.123456 = 1.23456 rounds per line to 1.2346, twice 2.4692; door and
        // side panel lines ignore their factor (1000 stays 1000, 200 × 3 stays 200) and 400 less
        // 5% is 380; 24 × 1.5 × 2 = 72, halved 36; 0.0007 less 10% is 0.00063, shown 0.0006; 0.25
        // × 0.005 = 0.00125 goes to 0.0012 and 1.25 × 0.015 = 0.01875 to 0.0188.
        QTest::addColumn<int>("group"); // 1 doors, 2 side panels, 3 furnishing, 4 accessories
        QTest::addColumn<CostLines>("lines");
        QTest::addColumn<int>("rebate");
        QTest::addColumn<double>("withoutRebate");
        QTest::addColumn<double>("withRebate");
        QTest::newRow("furnishing to four decimals per line") << 3 << CostLines{{1000, 10, 0.123456}, {1000, 10, 0.123456}}
                                                             << 0 << 2.4692 << 2.4692;
        QTest::newRow("doors with a rebate of 10") << 1 << CostLines{{4001, 1000}, {4002, 500}} << 10 << 1500.0 << 1350.0;
        QTest::newRow("doors at unit price, without factor") << 1 << CostLines{{4001, 1000, 2.5}} << 0 << 1000.0 << 1000.0;
        QTest::newRow("side panels") << 2 << CostLines{{5000, 200, 3.0}, {5000, 200}, {4001, 1000}} << 5 << 400.0 << 380.0;
        QTest::newRow("furnishing by length") << 3 << CostLines{{1000, 100, 2.3}} << 0 << 230.0 << 230.0;
        QTest::newRow("lights and rails are furnishing") << 3 << CostLines{{5130, 79}, {5252, 79}, {5300, 12}} << 0 << 170.0 << 170.0;
        QTest::newRow("accessory") << 4 << CostLines{{0, 19.99, 1.0, 3}} << 0 << 59.97 << 59.97;
        QTest::newRow("accessory by length") << 4 << CostLines{{0, 24, 1.5, 2}} << 50 << 72.0 << 36.0;
        QTest::newRow("rebate 100") << 3 << CostLines{{1000, 100, 2.3}} << 100 << 230.0 << 0.0;
        QTest::newRow("rebate rounded to four decimals") << 3 << CostLines{{1000, 0.0007}} << 10 << 0.0007 << 0.0006;
        QTest::newRow("line at half a count, down to even") << 3 << CostLines{{1000, 0.25, 0.005}} << 0 << 0.0012 << 0.0012;
        QTest::newRow("line at half a count, up to even") << 3 << CostLines{{1000, 1.25, 0.015}} << 0 << 0.0188 << 0.0188;
        QTest::newRow("accessory at half a count, to even") << 4 << CostLines{{0, 0.25, 0.005, 3}} << 0 << 0.0038 << 0.0038;
        QTest::newRow("rebate at half a count, to even") << 3 << CostLines{{1000, 0.0025}} << 50 << 0.0025 << 0.0012;
        QTest::newRow("article not in the catalogue") << 3 << CostLines{{77, 100}, {0, 100}} << 0 << 0.0 << 0.0;
    }
    void costs()
    {
        QFETCH(int, group);
        QFETCH(CostLines, lines);
        QFETCH(int, rebate);
        QFETCH(double, withoutRebate);
        QFETCH(double, withRebate);
        // Lines of group 4 go to the accessories list and all others to the article list, where
        // the group functions pick lines by article.
        for (const CostLine &spec : lines) {
            auto line = costLine(spec.article, spec.price, spec.factor, spec.amount);
            (group == 4 ? project_->gAccessories : project_->gArticles).push_back(line);
        }
        // The same rebate goes on all four groups, so only the chosen group's lines decide the
        // result.
        for (int index = 1; index <= 4; ++index)
            project_->LetRebate(index, int16_t(rebate));
        // Indexed by group number minus one, matching the group column.
        const std::function<Currency(bool)> groups[] = {
            [&](bool noRebate) { return project_->DoorCost(noRebate); },
            [&](bool noRebate) { return project_->SidebarCost(noRebate); },
            [&](bool noRebate) { return project_->FurnishingCost(noRebate); },
            [&](bool noRebate) { return project_->AccessoryCost(noRebate); }};
        QCOMPARE(groups[group - 1](true), Currency(withoutRebate));
        QCOMPARE(groups[group - 1](false), Currency(withRebate));
        // Every other group must cost nothing; the side panel rows skip the door group because
        // they include a door line, 4001, that must land there and not among the side panels.
        for (int other = 1; other <= 4; ++other)
            if (other != group && !(group == 2 && other == 1))
                QCOMPARE(groups[other - 1](true), Currency());
        QCOMPARE(project_->ProfileCost(true), Currency());
        // The total must equal the extra cost plus each group with its rebate, so the extra cost
        // itself is never rebated.
        project_->c_ExtraCost = Currency(12.5);
        Currency sum = project_->c_ExtraCost;
        for (const auto &cost : groups)
            sum += cost(false);
        QCOMPARE(project_->CalcTotal(false), sum);
    }

    // Four groups with four rebates: each group takes its own, and the total adds the groups with
    // their rebates and the extra cost without one.
    void eachGroupTakesItsOwnRebate()
    {
        // With rebates 10 to 40: doors 1500 become 1350, side panels 400 become 320, furnishing
        // 230 + 79 = 309 becomes 216.3, accessories 72 + 59.97 = 131.97 become 79.182; totals
        // 2353.47 and 1977.982 both include the 12.5 extra cost unrebated.
        project_->gArticles = {costLine(4001, 1000), costLine(4002, 500),     // doors: 1500
                               costLine(5000, 200), costLine(5000, 200),      // side panels: 400
                               costLine(1000, 100, 2.3), costLine(5130, 79)}; // furnishing: 309
        project_->gAccessories = {costLine(0, 24, 1.5, 2), costLine(0, 19.99, 1.0, 3)}; // 131.97
        project_->LetRebate(1, 10);
        project_->LetRebate(2, 20);
        project_->LetRebate(3, 30);
        project_->LetRebate(4, 40);
        project_->c_ExtraCost = Currency(12.5);

        QCOMPARE(project_->DoorCost(true), Currency(1500.0));
        QCOMPARE(project_->SidebarCost(true), Currency(400.0));
        QCOMPARE(project_->FurnishingCost(true), Currency(309.0));
        QCOMPARE(project_->AccessoryCost(true), Currency(131.97));
        QCOMPARE(project_->CalcTotal(true), Currency(2353.47));

        QCOMPARE(project_->DoorCost(false), Currency(1350.0));
        QCOMPARE(project_->SidebarCost(false), Currency(320.0));
        QCOMPARE(project_->FurnishingCost(false), Currency(216.3));
        QCOMPARE(project_->AccessoryCost(false), Currency(79.182));
        QCOMPARE(project_->CalcTotal(false), Currency(1977.982));
    }

    void emptyProjectCostsTheExtraCost()
    {
        // With no lines every group is zero in both modes, and the total is just the extra cost,
        // even with a door rebate set.
        project_->c_ExtraCost = Currency(49.9);
        project_->LetRebate(1, 10);
        for (const bool noRebate : {true, false}) {
            QCOMPARE(project_->DoorCost(noRebate), Currency());
            QCOMPARE(project_->SidebarCost(noRebate), Currency());
            QCOMPARE(project_->FurnishingCost(noRebate), Currency());
            QCOMPARE(project_->AccessoryCost(noRebate), Currency());
            QCOMPARE(project_->ProfileCost(noRebate), Currency());
            QCOMPARE(project_->CalcTotal(noRebate), Currency(49.9));
        }
    }

    void sumBeyondTheCurrencyRangeIsAnOverflow()
    {
        // Each case must raise code 6: two lines of 6e14 summed, one line of 1e16, and a total
        // where a door line of 9e14 meets an extra cost of 9e14.
        project_->gArticles = {costLine(1000, 6e14), costLine(1000, 6e14)};
        QCOMPARE(TestSupport::errorOf([&] { project_->FurnishingCost(true); }), 6);
        project_->gArticles = {costLine(1000, 1e16)};
        QCOMPARE(TestSupport::errorOf([&] { project_->FurnishingCost(true); }), 6);
        project_->gArticles = {costLine(4001, 9e14)};
        project_->c_ExtraCost = Currency(9e14);
        QCOMPARE(TestSupport::errorOf([&] { project_->CalcTotal(true); }), 6);
    }

    // --- Failures ------------------------------------------------------------------------------

    // Kept last: it replaces the rail procedure for the rest of the run.
    void failingQueryEndsTheRebuild()
    {
        CDoorContainer &set = doors(3253, 1, {4001});
        set.gProfile = 3300;
        set.gPositionStopQty = 2;
        // The replacement throws its own error on every call; it stays registered after this test,
        // hence its place at the end.
        CDBCon::registerProcedure(QStringLiteral("sp_get_rail_art"), [](CDBCon &, const CDBCon::ProcedureArgs &) -> ResultSet {
            throw SornError(SornError::OwnError, QStringLiteral("The rails are gone."));
        });
        // Previous messages are cleared and the next box answered with Ok, so the box the
        // connection shows does not block the run.
        TestSupport::messages().clear();
        TestSupport::messages().answer(Msg::Ok);
        // The query's own failure ends the rebuild (not a later "object not set").
        QCOMPARE(TestSupport::errorOf([&] { project_->RebuildArticlesList(); }), SornError::OwnError);
        QCOMPARE(TestSupport::messages().shown().size(), size_t(1)); // the connection's error box
        QVERIFY(TestSupport::messages().shown()[0].box.text.contains(QStringLiteral("The rails are gone.")));
        // Only the door line survives: the position stops, quantity 2, come after the rail step
        // and are never added.
        QCOMPARE(linesOf(project_->gArticles), QStringList{"4001:3000:0"}); // no position stops
    }
};

// The moc include that follows is needed because the Q_OBJECT class is defined in this source
// file.
SORN_TEST_MAIN(PricingTest)
#include "tst_pricing.moc"
