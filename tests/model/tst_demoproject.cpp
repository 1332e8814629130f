/*
 * Runs the demo catalogue through whole projects. It checks a shelf's article and dimension rules,
 * and how placed items become article lines, including a basket packaged with its runners. It
 * covers tracks and accessories priced by length, and a full door set with side panels, lights,
 * rails and stops, priced group by group with rebates and an extra cost. initTestCase opens the
 * catalogue and installs the translator once for the run. init gives each test a fresh one-view
 * project, 3000 mm wide and 2400 mm high, installed as the global project, and cleanup closes it,
 * so tests share the catalogue but never a project.
 */
#include "../catalogue/CatalogueFixture.h"
#include "../catalogue/SmallCatalogue.h"
#include "CatalogueLoader.h"
#include "ProgramState.h"
#include "SornProject.h"
#include "modMain.h"
#include "modUndo.h"

#include <QtTest/QtTest>

namespace {

// Builds an item of catalogue item `itemId` with a material and with width, height and depth in
// its axis vector; the project and item methods must find the article from these values alone.
std::shared_ptr<cItem> placed(int32_t itemId, float width, float height, float depth, int32_t matId)
{
    auto item = std::make_shared<cItem>();
    item->gId = itemId;
    item->gMatId = matId;
    item->gCV = AxisVector(width, height, depth);
    return item;
}

} // namespace

// Items, lines and accessories of the demo catalogue as the program loads it.
class DemoProjectTest : public QObject
{
    Q_OBJECT

private:
    // Texts looked up by key through TextTranslator; a test inserts the keys it needs, as
    // accessoryPricedByLength does with SET_LENGTH_ON_ARTICLE.
    Fixture::Translator translator_;
    std::shared_ptr<SornProject> project_;

private slots:
    void initTestCase()
    {
        QVERIFY(CatalogueFixture::openDemo());
        modMain::LoadCatalogue(CatalogueFixture::selection());
        // The translator is a member of the test object, so the installed address stays in place
        // for every test of the run.
        TextTranslator::install(&translator_);
    }
    void cleanupTestCase() { ProgramState::reset(); }
    void init()
    {
        // Cleared before the new project exists, so each test starts with no undo steps.
        modUndo::ClearUndo();
        // Region 1 and product concept 1 are the settings every expected article and price below
        // is read under.
        gRegionId() = 1;
        gProductConcept() = 1;
        project_ = std::make_shared<SornProject>();
        project_->TotalViews = 1;
        // TotalViews must be set before CreateViews builds that many views; height and width are
        // set after the views exist.
        project_->CreateViews();
        project_->LetHeight(2400);
        project_->LetWidth(3000);
        // Model code reads the global project, so the test's own pointer is installed there too
        // and dropped again in cleanup.
        gProject() = project_;
    }
    void cleanup()
    {
        ProgramState::closeProject();
        project_.reset();
    }

    void shelfArticleAndDefaultWidth_data()
    {
        QTest::addColumn<float>("width");
        QTest::addColumn<int>("article");
        // Shelves: fixed 400, 600 and 800, and 301 to 1200 to measure.
        QTest::newRow("a fixed width") << 600.0f << 1021;
        // 700 lies between the fixed 600 and 800 shelves, so the expected article is 1023 rather
        // than a fixed-width one.
        QTest::newRow("between the fixed widths") << 700.0f << 1023;
        // The test expects no article (-1) at 301 as well as at 1300.
        QTest::newRow("the range's lower end") << 301.0f << -1;
        QTest::newRow("wider than every article") << 1300.0f << -1;
    }
    void shelfArticleAndDefaultWidth()
    {
        QFETCH(float, width);
        QFETCH(int, article);
        const auto shelf = placed(102, width, 20, 400, 1);
        QCOMPARE(shelf->GetArticleId(), article);
        // Whatever the width row, dimension 1 defaults to 400, and 1200 is the largest value
        // accepted while 1201 is refused.
        QCOMPARE(shelf->GetDefaultDim(1), std::optional<float>(400.0f));
        QVERIFY(shelf->IsValidDim(1, 1200.0f));
        QVERIFY(!shelf->IsValidDim(1, 1201.0f));
    }

    void placedItemsMakeTheirLines()
    {
        project_->AddItem(placed(102, 600, 20, 400, 1));
        const auto basket = placed(110, 800, 200, 400, 2);
        basket->gChilds.push_back(placed(170, 400, 10, 400, 2)); // runners, sold in a package
        project_->AddItem(basket);
        // MissingArticles collects text for items that found no article; printing it names them if
        // the check fails.
        QVERIFY2(project_->MissingArticles.isEmpty(), qPrintable(project_->MissingArticles));
        // Three lines for three items: the shelf as 1021 at 24, the basket as 1102, and the
        // package 1104 of basket and runners. The runners get no line of their own but point to
        // the package and take its one free slot.
        QCOMPARE(int(project_->gArticles.size()), 3);
        QCOMPARE(project_->gArticles[0]->gId, 1021);
        QCOMPARE(project_->gArticles[0]->gPrice, 24.0);
        QCOMPARE(project_->gArticles[1]->gId, 1102);
        QCOMPARE(project_->gArticles[2]->gId, 1104); // the package of basket and runners
        QCOMPARE(project_->gArticles[2]->gChilds.at(0)->gAvailSlots, 1);
        QCOMPARE(basket->gChilds[0]->gAssignedArticle, project_->gArticles[2]);
        // Basket and runners both end with show object id 2.
        QCOMPARE(basket->gShowObjectId, 2);
        QCOMPARE(basket->gChilds[0]->gShowObjectId, 2);
    }

    void wallTrackIsPricedByLength()
    {
        project_->AddItem(placed(669, 2300, 30, 30, 1));
        const auto &line = project_->gArticles.at(0);
        // A 2300 mm track becomes article 1000 cut to 2300 mm, with price factor 2300 / 1000 = 2.3
        // applied to its price.
        QCOMPARE(line->gId, 1000);
        QCOMPARE(line->gCutoffLength, 2300.0f);
        QCOMPARE(line->gPriceFactor, 2.3);
    }

    void accessoryPricedByLength()
    {
        // The %max% placeholder of this key is filled with the article's longest length, 3000, as
        // the shown box text proves.
        translator_.texts.insert(QStringLiteral("SET_LENGTH_ON_ARTICLE"), QStringLiteral("at most %max%"));
        TestSupport::messages().clear();
        // The queued answer is what the input box returns: 1500 mm gives factor 1500 / 1000 = 1.5
        // and a name carrying the length.
        TestSupport::messages().answerInput(QStringLiteral("1500"));
        const auto entry = project_->AddAccessory(6014, 0, 1);
        QVERIFY(entry);
        QCOMPARE(TestSupport::messages().shown().at(0).box.text, QStringLiteral("at most 3000"));
        QCOMPARE(entry->gPriceFactor, 1.5);
        // The price is held as a float value, hence the comparison with double(24.0f).
        QCOMPARE(entry->gPrice, double(24.0f));
        QVERIFY(entry->gName.startsWith(QStringLiteral("LED strip, per metre (1500 ")));
    }

    // The whole chain on the demo catalogue: placed items, then the door set of style 3253 with
    // three doors of three fillings, side panels on both sides, the Classic light bar, rails and
    // two position stops on a 3000 mm wall; every line priced from the catalogue.
    void wholeDesignIsPriced()
    {
        // Picks the lowest-id door article (item 814) that sits under both style 3253 and profile
        // 3300. Its dimension must be a range (x_min < x_max), and it must have exactly three
        // filling articles (item 700) below it.
        ResultSet door = gCon().GetRecordset(QStringLiteral(
            "select d.id from articles d join art_hier h on h.parent_art_id = d.id and h.art_id = 3253"
            " join art_hier p on p.parent_art_id = d.id and p.art_id = 3300"
            " join dimensions m on m.id = d.dim_id and m.x_min < m.x_max"
            " where d.item_id = 814 and (select count(*) from art_hier f join articles fa on fa.id = f.art_id"
            " and fa.item_id = 700 where f.parent_art_id = d.id) = 3 order by d.id"));
        QVERIFY(!door.atEnd());
        const int32_t doorArticle = door.value(0).toInt();

        project_->AddItem(placed(102, 600, 20, 400, 1));
        const auto basket = placed(110, 800, 200, 400, 2);
        basket->gChilds.push_back(placed(170, 400, 10, 400, 2));
        project_->AddItem(basket);

        // The door set belongs to the project; the reference edits it in place.
        CDoorContainer &doors = *project_->gDoors();
        doors.LetStyle(3253);
        doors.gProfile = 3300;
        doors.LetNumDoors(3);
        doors.LetNumFillings(3);
        for (int32_t i = 0; i < 3; ++i) {
            auto entry = std::make_shared<CDoor>();
            entry->gArtId = doorArticle;
            doors.gDoors.setItems(i, entry);
        }
        project_->Sidebars = 3;
        project_->SidebarColor = 31;
        doors.gLighting = 132;
        doors.gLightColor = 21;
        doors.gPositionStopQty = 2;

        // Nothing is priced until this call rebuilds the list from the items and from the doors
        // and extras set above.
        project_->RebuildArticlesList();

        QStringList kinds;
        for (const auto &line : project_->gArticles) {
            const auto record = gDBArticles().items(line->gId);
            // Each line must resolve to a catalogue record, and its item id builds the list of
            // kinds checked next.
            QVERIFY2(record, qPrintable(QString::number(line->gId)));
            kinds.push_back(QString::number(record->gItemId));
            QVERIFY(!line->gArticleId.isEmpty());
            QVERIFY(!line->gName.isEmpty());
            QVERIFY(line->gPrice > 0);
        }
        // The two 110 entries are the basket and its package. Then come three doors, and two each
        // of side panels (815), light bars (132), rails (150) and position stops (137).
        QCOMPARE(kinds, (QStringList{"102", "110", "110", "814", "814", "814", "815", "815", "132", "132", "150", "150",
                                     "137", "137"}));
        for (int i = 3; i < 6; ++i) {
            QCOMPARE(project_->gArticles[size_t(i)]->gName, QStringLiteral("Lomira Trio"));
            // 1000 mm per door: the 3000 mm wall shared by three doors.
            QCOMPARE(project_->gArticles[size_t(i)]->gCutoffLength, 1000.0f);
        }
        QCOMPARE(project_->gArticles[8]->gCutoffLength, 1500.0f); // two bars
        QCOMPARE(project_->gArticles[10]->gCutoffLength, 1500.0f); // two rails

        // The demo catalogue's prices: shelf 600 24, basket 800 35, basket package 49; a door of
        // style 3253 with the silver profile (0) and three mirror fillings (30 each) 250 + 3 x 40
        // + 3 x 30 = 460; the white side panel to 2400 mm 189; the Classic bar 400-1800 99; the
        // silver rail 500-1900 59; the position stop 12.
        QList<double> prices;
        for (const auto &line : project_->gArticles)
            prices.push_back(line->gPrice * line->gPriceFactor);
        QCOMPARE(prices, (QList<double>{24, 35, 49, 460, 460, 460, 189, 189, 99, 99, 59, 59, 12, 12}));

        // The totals below show rebate group 1 taking 10% off doors (1380 × 0.9 = 1242) and group
        // 3 taking 5% off furnishings (448 × 0.95 = 425.6), while side panels keep 378 = 2 × 189.
        project_->LetRebate(1, 10);
        project_->LetRebate(3, 5);
        project_->c_ExtraCost = Currency(75.0);
        // DoorCost(true) is without rebate: 3 × 460 = 1380.
        QCOMPARE(project_->DoorCost(true), Currency(1380.0));
        QCOMPARE(project_->DoorCost(false), Currency(1242.0));
        QCOMPARE(project_->SidebarCost(true), Currency(378.0));
        QCOMPARE(project_->SidebarCost(false), Currency(378.0));
        // 108 of placed items, 198 of bars, 118 of rails, 24 of position stops.
        QCOMPARE(project_->FurnishingCost(true), Currency(448.0));
        QCOMPARE(project_->FurnishingCost(false), Currency(425.6));
        QCOMPARE(project_->AccessoryCost(false), Currency());
        // 2281 = 1380 + 378 + 448 + 75 extra cost; with rebates 1242 + 378 + 425.6 + 75 = 2120.6.
        QCOMPARE(project_->CalcTotal(true), Currency(2281.0));
        QCOMPARE(project_->CalcTotal(false), Currency(2120.6));
        const Currency groups = project_->DoorCost(false) + project_->SidebarCost(false) + project_->FurnishingCost(false)
                                + project_->AccessoryCost(false);
        QVERIFY(project_->DoorCost(true) > project_->DoorCost(false));
        QVERIFY(project_->SidebarCost(false) > Currency());
        // The extra cost belongs to no group and is added once on top of the four group costs.
        QCOMPARE(project_->CalcTotal(false), groups + Currency(75.0));
    }
};

SORN_TEST_MAIN(DemoProjectTest)
#include "tst_demoproject.moc"
