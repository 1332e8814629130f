/*
 * Checks field by field what modMain::LoadCatalogue builds from the loader.sql fixture.
 * initTestCase opens the fixture and loads it once, recording every progress percentage through an
 * observer. Every later slot then only reads the same global lists, so they all depend on that
 * single load and none of them changes the lists. cleanupTestCase removes the observer and resets
 * the lists and the connection. The helpers idsOf and linkOf turn an item's articles into their
 * ids and find a linked item by its link id.
 */
#include "CatalogueFixture.h"
#include "CatalogueLoader.h"
#include "SornError.h"
#include "modMain.h"

#include <algorithm>

namespace {

// Keeps the order of the list, so comparing the result also checks the order.
std::vector<int32_t> idsOf(const std::vector<std::shared_ptr<CDBArticle>> &articles)
{
    std::vector<int32_t> ids;
    for (const auto &a : articles)
        ids.push_back(a->gId);
    return ids;
}

// Returns the first link whose gILId matches, or null, so a test can QVERIFY it before
// dereferencing it.
std::shared_ptr<CDBLinkedItem> linkOf(const CDBItem &item, int32_t linkId)
{
    for (const auto &linked : item.gLinkedItems) {
        if (linked->gILId == linkId)
            return linked;
    }
    return nullptr;
}

} // namespace

class CatalogueLoaderTest : public QObject
{
    Q_OBJECT

private:
    // Filled by the observer during the load in initTestCase and read by progressComesInLoadOrder.
    std::vector<double> progress_;

private slots:
    void initTestCase()
    {
        TestSupport::resetHome();
        // Set before LoadCatalogue so every report is caught. The lambda captures this, so
        // cleanupTestCase clears it before the test object goes away.
        modMain::SetProgressObserver([this](double percent) { progress_.push_back(percent); });
        QVERIFY(CatalogueFixture::open(QStringLiteral("loader"), {QStringLiteral("loader.sql")}));
        modMain::LoadCatalogue(CatalogueFixture::selection());
    }

    void cleanupTestCase()
    {
        modMain::SetProgressObserver({});
        CatalogueLists::reset();
        resetGCon();
    }

    void progressComesInLoadOrder()
    {
        std::vector<double> expected;
        // The expected sequence is 11 to 27 in steps of 1 (17 values), then 50 and 60, 19 values
        // in all. It is compared exactly, so a missing, extra or reordered report fails.
        for (int p = 11; p <= 27; ++p)
            expected.push_back(p);
        expected.push_back(50);
        expected.push_back(60);
        QCOMPARE(progress_, expected);
    }

    void articlesAreSelectedByOwnOrParentPrice()
    {
        // Priced directly: price 12.5 and price type 1 come from its own price row.
        const auto own = gDBArticles()[100];
        QVERIFY(own);
        QCOMPARE(own->gPrice, 12.5f);
        QCOMPARE(own->gPriceType, 1);

        // Priced only through its package parent: loaded, with no price of its own.
        const auto viaParent = gDBArticles()[101];
        QVERIFY(viaParent);
        QCOMPARE(viaParent->gPrice, 0.0f);
        QCOMPARE(viaParent->gPriceType, 0);

        // Priced 0 or NULL, parent priced 0: not loaded and in no item.
        QVERIFY(!gDBArticles()[102]);
        for (const auto &article : gDBItems()[10]->gArticles)
            QVERIFY(article->gId != 102);
        QVERIFY(!gDBArticles()[106]); // negative price
        QVERIFY(!gDBArticles()[900]); // another concept

        // Of two price rows of one article the one read last gives its price and price type.
        QCOMPARE(gDBArticles()[103]->gPrice, 35.0f);
        QCOMPARE(gDBArticles()[103]->gPriceType, 2);
        // The price list entry under the same id holds the same last-read price.
        QCOMPARE(gDBPrices()[103]->gPrice, 35.0f);

        // Every price row of the region is kept, zero and negative ones too; NULL rows are not.
        QCOMPARE(gDBPrices()[102]->gPrice, 0.0f);
        QCOMPARE(gDBPrices()[106]->gPrice, -5.0f);
        QVERIFY(!gDBPrices()[900]);
        QVERIFY(!gDBPrices()[0]);
    }

    void articleFieldsComeFromPropertiesRulesAndTexts()
    {
        const auto full = gDBArticles()[100];
        QCOMPARE(full->gArticleId, QStringLiteral("S-100"));
        QCOMPARE(full->gDesc, QStringLiteral("Shelf 600"));
        QCOMPARE(full->gItemId, 10);
        // Item 10's article 100 is the fully described one; 101 below has no image, profile or
        // text rows.
        QCOMPARE(full->gImage, QStringLiteral("b100.jpg")); // the largest of two
        QCOMPARE(full->gImagePreview, QStringLiteral("p100.jpg"));
        QCOMPARE(full->gImageHoriz, QStringLiteral("h100.jpg"));
        QCOMPARE(full->gDividerProfileHeight, 12.0f);
        QCOMPARE(full->gTopProfileHeight, 13.0f);
        QCOMPARE(full->gBottomProfileHeight, 14.0f);
        QCOMPARE(full->gRoofProfileHeight, 15.0f);
        QCOMPARE(full->gDimID, 1);
        QCOMPARE(full->gCVMin, AxisVector(300, 20, 400));
        QCOMPARE(full->gCVMax, AxisVector(1200, 25, 600));

        const auto bare = gDBArticles()[101];
        // With no image rows, all three image fields fall back to "missing.jpg" and every profile
        // height stays 0.
        QCOMPARE(bare->gImage, QStringLiteral("missing.jpg"));
        QCOMPARE(bare->gImagePreview, QStringLiteral("missing.jpg"));
        QCOMPARE(bare->gImageHoriz, QStringLiteral("missing.jpg"));
        QCOMPARE(bare->gDividerProfileHeight, 0.0f);
        QCOMPARE(bare->gTopProfileHeight, 0.0f);
        QCOMPARE(bare->gBottomProfileHeight, 0.0f);
        QCOMPARE(bare->gRoofProfileHeight, 0.0f);
        QCOMPARE(bare->gDimID, 0); // its rule 99 is not loaded
        // With its dimension rule not loaded, the upper limit stays a default-constructed
        // AxisVector.
        QCOMPARE(bare->gCVMax, AxisVector());
        QCOMPARE(bare->gDesc, QString());

        QCOMPARE(gDBArticles()[103]->gCVMax, AxisVector(900, 0, 0)); // NULL limits read 0
        QCOMPARE(gDBArticles()[104]->gArticleId, QString());          // NULL number
    }

    void itemsHoldTheirArticlesInAscendingId()
    {
        // Article 102 is absent because it is not loaded (unpriced), so an item lists only loaded
        // articles, ordered by id.
        QCOMPARE(idsOf(gDBItems()[10]->gArticles), (std::vector<int32_t>{100, 101, 103, 104}));
        QCOMPARE(idsOf(gDBItems()[11]->gArticles), (std::vector<int32_t>{105}));
        // Equal shared pointers: the item and the global list hold the same article object.
        QCOMPARE(gDBItems()[10]->gArticles.front(), gDBArticles()[100]); // shared, not copied
    }

    void itemFieldsAndNullDefaults()
    {
        const auto shelf = gDBItems()[10];
        QCOMPARE(shelf->gName, QStringLiteral("shelf"));
        QCOMPARE(shelf->gDrawingId, 3);
        QCOMPARE(shelf->gInsert, 1);
        QCOMPARE(shelf->gPreviewId, 7);
        QCOMPARE(shelf->gPreviewImage, QStringLiteral("shelf.jpg"));
        QCOMPARE(shelf->gCursorAddAxis, -2);
        QCOMPARE(shelf->gVariableZDepth, 1);
        QCOMPARE(shelf->gNeedWall, 2);
        QCOMPARE(shelf->gSelectOnInsert, 1);

        const auto basket = gDBItems()[11];
        // A missing preview id reads -1, while the other missing integers read 0 and a missing
        // preview image reads as an empty string.
        QCOMPARE(basket->gPreviewId, -1);
        QCOMPARE(basket->gPreviewImage, QString());
        QCOMPARE(basket->gCursorAddAxis, 0);
        QCOMPARE(basket->gGravity, 0);
        QCOMPARE(basket->gAllowJoin, 0);
    }

    void linkedItemsSumTheirActions()
    {
        const auto shelf = gDBItems()[10];
        // Shelf 10 has exactly two links: 5 (feet) and 6 (basket).
        QCOMPARE(shelf->gLinkedItems.size(), size_t(2));

        const auto feet = linkOf(*shelf, 5);
        QVERIFY(feet);
        QCOMPARE(feet->gItemId, 12);
        QCOMPARE(feet->gDrawingId, 4);
        QCOMPARE(feet->gSaveWithModule, 1);
        // A link without a binding reads -1 for both the context and the bind id.
        QCOMPARE(feet->gBindContextId, -1);
        QCOMPARE(feet->gBindId, -1);
        QCOMPARE(feet->gXOffset, 15.0); // two action-1 rows add up
        QCOMPARE(feet->gYOffset, 3.0);
        QCOMPARE(feet->gStartOffset, 7.0);
        // No quantity is read for this link, so it stays 0.
        QCOMPARE(feet->gQuantity, 0);
        QCOMPARE(feet->gOptIntersect, -1); // no action 4
        QCOMPARE(feet->gOptIntersect_Type, -1);
        QCOMPARE(feet->gOptIntersect_YOffset, 0.0f);

        // Link 6 carries a binding, a quantity with a step and an intersect option, but no offset.
        const auto basket = linkOf(*shelf, 6);
        QVERIFY(basket);
        QCOMPARE(basket->gBindContextId, 3);
        QCOMPARE(basket->gBindId, 6);
        QCOMPARE(basket->gQuantity, 3);
        QCOMPARE(basket->gXStep, 32.0);
        QCOMPARE(basket->gOptIntersect, 7);
        QCOMPARE(basket->gOptIntersect_Type, 2);
        QCOMPARE(basket->gOptIntersect_YOffset, 1.5f);
        // With no offset row, the X offset stays 0.
        QCOMPARE(basket->gXOffset, 0.0);
    }

    void linkGroupsAndInsertActionsJoinTheirOwners()
    {
        const auto shelf = gDBItems()[10];
        QCOMPARE(shelf->gILGroups.size(), size_t(1));
        // Shelf 10 has one link group; its prop_from reads 0 and it holds both of the shelf's
        // links.
        QCOMPARE(shelf->gILGroups.front()->gPropFrom, 0);
        QCOMPARE(shelf->gILGroups.front()->gItemLinks.size(), size_t(2));
        QVERIFY(gDBILGroups()[2]);                                  // its item is missing: kept in the list
        // Group 2 holds the same link object that the global link list holds under 7.
        QCOMPARE(gDBILGroups()[2]->gItemLinks.front(), gDBItemLinks()[7]);

        QCOMPARE(shelf->gIIAGroups.size(), size_t(1));
        const auto &actions = shelf->gIIAGroups.front()->gIIA;
        QCOMPARE(actions.size(), size_t(1)); // the action of group 7 is dropped
        // Only the values at indexes 1 and 3 of gV are checked, together with the flag.
        QCOMPARE(actions.front()->gV[1], 0.5f);
        QCOMPARE(actions.front()->gV[3], 3.0f);
        QCOMPARE(actions.front()->gFlag, 1);
    }

    void snapGroupsNeedACategoryAndALoadedItem()
    {
        const auto shelf = gDBItems()[10];
        // Of the snap point groups read, only group 1 ends up on the shelf.
        QCOMPARE(shelf->gSPGroups.size(), size_t(1));
        const auto group = shelf->gSPGroups.front();
        QCOMPARE(group->gId, 1);
        QCOMPARE(group->gCatId, 5);
        QCOMPARE(group->gDimID, 0);
        QCOMPARE(group->gIsBack, 1);
        QCOMPARE(group->gSnapPoints.size(), size_t(2));
        // The first snap point has its ignore axis, Y origin and Y value set; the second reads
        // ignore axis 0.
        QCOMPARE(group->gSnapPoints[0]->gIgnoreAxis, 2);
        QCOMPARE(group->gSnapPoints[0]->gYOrigin, 1);
        QCOMPARE(group->gSnapPoints[0]->gY, 10.0f);
        QCOMPARE(group->gSnapPoints[1]->gIgnoreAxis, 0);
        QCOMPARE(gDBSPGroups().size(), 1); // categories 0, -1, NULL and an unloaded item dropped

        // The child entry for category 5 holds both of its parent groups; the second one has
        // category 3.
        const auto child = gDBSPCRChilds()[5];
        QVERIFY(child);
        QCOMPARE(child->gParents.size(), size_t(2));
        QCOMPARE(child->gParents[1]->gCatId, 3);
    }

    void materialsThemesAndSidePanels()
    {
        QCOMPARE(gDBMaterials()[3]->gColorDesc, QStringLiteral("White"));
        QCOMPARE(gDBMaterials()[3]->gMatDesc, QStringLiteral("Wood"));
        // A missing translation reads as the name of its description table followed by "missing".
        QCOMPARE(gDBMaterials()[4]->gColorDesc, QStringLiteral("color_desc missing"));
        QCOMPARE(gDBMaterials()[5]->gMatDesc, QStringLiteral("mat_type_desc missing"));
        // The group id is kept as text, "7", not as a number.
        QCOMPARE(gDBMaterials()[1]->gGroupId, QStringLiteral("7"));
        QCOMPARE(gDBMatGroups()[5]->gGUID, QStringLiteral("MG5"));

        // The description is the type text, a space, then the colour text. An absent part leaves
        // the space in place, which gives "Wood " and " White".
        QCOMPARE(gDBSidePanels()[3]->gDescription, QStringLiteral("Wood White"));
        QCOMPARE(gDBSidePanels()[4]->gDescription, QStringLiteral("Wood "));  // no colour text
        QCOMPARE(gDBSidePanels()[5]->gDescription, QStringLiteral(" White")); // no type text
        QCOMPARE(gDBSidePanels()[3]->gImage, QStringLiteral("panel500.jpg"));
        // A side panel with no image falls back to "missing.jpg".
        QCOMPARE(gDBSidePanels()[5]->gImage, QStringLiteral("missing.jpg"));

        const auto theme = gDBColorThemes()[1];
        QCOMPARE(theme->gName, QStringLiteral("White"));
        QCOMPARE(theme->gColors.size(), size_t(2)); // the colour of theme 9 is dropped
        // The theme's colours keep their read order; the second one points to material 2.
        QCOMPARE(theme->gColors[1]->gMatId, 2);
    }

    void packagesLeaveOutDoorParents()
    {
        QVERIFY(!gDBAHChilds()[105]); // a child only of the door article 400
        QVERIFY(!gDBAHParents()[400]);
        // Packages are indexed by package id. Package 1 of parent 300 lists its children in order,
        // the first being 101 with quantity 2.
        const auto package = gDBAHParents()[300]->gPackages[1];
        QVERIFY(package);
        QCOMPARE(package->gChilds.size(), size_t(2));
        QCOMPARE(package->gChilds[0]->gId, 101);
        QCOMPARE(package->gChilds[0]->gQuantity, 2);
        QCOMPARE(gDBAHParents()[300]->gPackages[1]->gChilds[1]->gId, 104);
        QVERIFY(gDBAHParents()[301]); // built whether or not the articles are loaded
    }

    void pricedViaParent_data()
    {
        // Rows include the ids 5555 and -1, which no article has; they must give false rather than
        // fail.
        QTest::addColumn<int>("article");
        QTest::addColumn<bool>("priced");
        QTest::newRow("parent priced above 0") << 101 << true;
        QTest::newRow("first parent with a price row priced 0") << 104 << false;
        QTest::newRow("parent priced 0 only") << 102 << false;
        QTest::newRow("no memberships") << 103 << false;
        QTest::newRow("unknown article") << 5555 << false;
        QTest::newRow("negative id") << -1 << false;
    }
    void pricedViaParent()
    {
        QFETCH(int, article);
        QFETCH(bool, priced);
        // One call for each data row.
        QCOMPARE(modMain::IsPricedViaParent(article), priced);
    }

    void userChoicesSettingsWallsAndFloors()
    {
        const auto sliding = gDBUserChoices()[12];
        QCOMPARE(sliding->gName, QStringLiteral("Sliding door"));
        QCOMPARE(sliding->gDepth, 600.0);
        // User-choice articles are indexed by article id; the entry under 100 has its own gId of
        // 1.
        QVERIFY(sliding->gArticles[100]);
        QVERIFY(sliding->gArticles[104]);
        QCOMPARE(sliding->gArticles[100]->gId, 1);
        QCOMPARE(gDBUserChoices()[15]->gName, QStringLiteral("none")); // empty translation
        // A choice with no depth value reads 0.
        QCOMPARE(gDBUserChoices()[15]->gDepth, 0.0);

        const auto group = gDBUCGroups()[3];
        QCOMPARE(group->gName, QStringLiteral("door kinds"));
        // Two items in this fixture, while the demo catalogue's group 3 has three.
        QCOMPARE(group->gUCItems.size(), size_t(2));
        QVERIFY(!gDBUCGroups()[9]); // another concept

        // The value is compared as int16_t, so the field's exact type matters.
        QCOMPARE(gDBRegionSettings()[1]->gIValue, int16_t(1));
        QCOMPARE(gDBRegionSettings()[1]->gSValue, QString());

        QCOMPARE(gDBWalls()[1]->gImage, QStringLiteral("wall1.jpg"));
        QCOMPARE(gDBWalls()[2]->gImage, QString());
        // A missing GUID reads as an empty string.
        QCOMPARE(gDBWalls()[1]->gGUID, QString());
        QCOMPARE(gDBFloors()[1]->gImagePreview, QStringLiteral("floor1p.jpg"));
    }

    void rowsWithoutAUsableKeyAreSkippedAndLogged()
    {
        QCOMPARE(gDBItems().GetLastIndex(), 815); // the item without id is not stored
        // The load writes its skipped rows to the fixture's error log, under the name
        // LoadCatalogue, with one "Row of <table> skipped" line for each table.
        const QString log = CatalogueFixture::errorLog();
        QVERIFY2(log.contains(QStringLiteral("LoadCatalogue")), qPrintable(log));
        QVERIFY(log.contains(QStringLiteral("Row of items skipped")));
        QVERIFY(log.contains(QStringLiteral("Row of uc_rows skipped")));
    }
};

SORN_TEST_MAIN(CatalogueLoaderTest)
#include "tst_catalogueloader.moc"
