/*
 * Tests the item rules of catalogue items (dimension ranges, materials, default sizes, marker
 * movements) and the modMain look-ups used by pickers and filters: pricing, membership in the
 * catalogue, in a door type choice and in an interior model, the selection filter and colour
 * themes. Each test builds a small catalogue in the global lists with Fixture helpers, and cleanup
 * resets those lists. A Fixture::Translator is installed for each test so that shown messages take
 * their text from its map. Failures caught inside framed look-ups are checked through error.xml in
 * the program folder.
 */
#include "SmallCatalogue.h"
#include "CatalogueLookups.h"
#include "SornError.h"
#include "TestSupport.h"

#include <QtTest/QtTest>

using Fixture::ArticleData;

// The item rules of catalogue items and the look-ups the pickers and filters use, on small
// catalogues built in the tests.
class LookupsTest : public QObject
{
    Q_OBJECT

private:
    // Its texts map is emptied in init; tests that need a translated message add the key
    // themselves.
    Fixture::Translator translator_;

    static QByteArray errorLog()
    {
        // Failures logged by framed look-ups land in this file.
        return TestSupport::readFile(TestSupport::programFolder() + QStringLiteral("/error.xml"));
    }

private slots:
    void init()
    {
        TestSupport::resetHome();
        TestSupport::messages().clear();
        translator_.texts.clear();
        TextTranslator::install(&translator_);
    }
    void cleanup()
    {
        CatalogueLists::reset();
        // Uninstalls the test translator so no later code reaches the member.
        TextTranslator::install(nullptr);
    }

    // --- Item rules ------------------------------------------------------------------------

    void itemWithoutArticlesAllowsEverySizeAndNoMaterial()
    {
        // Without articles, every size on any axis is valid, even a negative one. No material is
        // valid and every default size is 0.
        const auto item = Fixture::item(1);
        QVERIFY(item->IsValidDim(1, 12345.0f));
        QVERIFY(item->IsValidDim(3, -1.0f));
        QVERIFY(!item->IsValidMaterial(7));
        QCOMPARE(item->GetDefaultDim(7, 1), 0.0f);
    }

    void validDimIncludesBothLimits_data()
    {
        // Fixture::article takes the article id, its item id, the width, height and depth ranges,
        // then the materials and the price.
        QTest::addColumn<int>("axis");
        QTest::addColumn<float>("size");
        QTest::addColumn<bool>("valid");
        // Two articles: widths 300-600 and 800-1000; heights 100-200 and 150-400.
        QTest::newRow("lowest minimum") << 1 << 300.0f << true;
        QTest::newRow("first maximum") << 1 << 600.0f << true;
        QTest::newRow("second minimum") << 1 << 800.0f << true;
        QTest::newRow("highest maximum") << 1 << 1000.0f << true;
        QTest::newRow("below every range") << 1 << 299.0f << false;
        QTest::newRow("in the gap") << 1 << 601.0f << false;
        QTest::newRow("above every range") << 1 << 1001.0f << false;
        QTest::newRow("height in the second range") << 2 << 400.0f << true;
        QTest::newRow("height above") << 2 << 401.0f << false;
    }
    void validDimIncludesBothLimits()
    {
        QFETCH(int, axis);
        QFETCH(float, size);
        QFETCH(bool, valid);
        const auto item = Fixture::item(1);
        Fixture::article(10, 1, {{300, 600}, {100, 200}, {0, 500}});
        Fixture::article(11, 1, {{800, 1000}, {150, 400}, {0, 500}});
        QCOMPARE(item->IsValidDim(axis, size), valid);
    }

    // The size vector has three axes, so asking for axis 4 throws SornError with the Subscript
    // number instead of returning false.
    void axisOutsideTheVectorFailsWithNine()
    {
        const auto item = Fixture::item(1);
        Fixture::article(10, 1, {{300, 600}, {100, 200}, {0, 500}, {4}});
        try {
            item->IsValidDim(4, 300.0f);
            QFAIL("axis 4 accepted");
        } catch (const SornError &e) {
            QCOMPARE(e.number(), ErrNo::Subscript);
        }
    }

    // The default size is the upper limit, on the asked axis, of the first added article that
    // offers the material. For material 7 that is article 11, ahead of article 12: width 900 and
    // height 800. Material 5 gives 600 from article 10, and an unknown material gives 0.
    void defaultDimComesFromTheFirstArticleWithTheMaterial()
    {
        const auto item = Fixture::item(1);
        Fixture::article(10, 1, {{300, 600}, {100, 200}, {0, 500}, {5}});
        Fixture::article(11, 1, {{300, 900}, {100, 800}, {0, 500}, {4, 7}});
        Fixture::article(12, 1, {{300, 2400}, {100, 2400}, {0, 500}, {7}});
        QCOMPARE(item->GetDefaultDim(7, 1), 900.0f);
        QCOMPARE(item->GetDefaultDim(7, 2), 800.0f);
        QCOMPARE(item->GetDefaultDim(5, 1), 600.0f);
        QCOMPARE(item->GetDefaultDim(9, 1), 0.0f);
        QVERIFY(item->IsValidMaterial(4));
        QVERIFY(!item->IsValidMaterial(9));
    }

    // Kind 1 moves the marker before placing and kind 5 moves it after; other kinds move nothing.
    // With flag 1, x is a fraction of the size, so 0.5 of width 600 gives 300. With flag 0, the
    // 0.5 is taken as millimetres.
    void markerMovement_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("flag");
        QTest::addColumn<float>("preX");
        QTest::addColumn<float>("postX");
        QTest::newRow("before, fraction of the width") << 1 << 1 << 300.0f << 0.0f;
        // The expected movement is 0, as the data row states.
        QTest::newRow("before, millimetres") << 1 << 0 << 0.5f << 0.0f;
        QTest::newRow("after, fraction") << 5 << 1 << 0.0f << 300.0f;
        QTest::newRow("another kind") << 2 << 1 << 0.0f << 0.0f;
    }
    void markerMovement()
    {
        QFETCH(int, kind);
        QFETCH(int, flag);
        QFETCH(float, preX);
        QFETCH(float, postX);
        const auto item = Fixture::item(1);
        auto group = std::make_shared<CDBIIAG>();
        auto action = std::make_shared<CDBIIA>();
        action->gIAId = kind;
        action->gFlag = flag;
        action->gV = AxisVector(0.5f, 0.0f, 0.0f);
        group->gIIA.push_back(action);
        item->gIIAGroups.push_back(group);

        AxisVector pre, post;
        item->GetMarkerMovement(AxisVector(600, 400, 300), pre, post);
        QCOMPARE(pre, AxisVector(preX, 0, 0));
        QCOMPARE(post, AxisVector(postX, 0, 0));
    }

    // Movements are added to what the outputs already hold. Post starts at (5, 0, 0), and adding
    // (10, 1, 0) and (20, 1, 0) gives (35, 2, 0). Pre is left untouched.
    void markerMovementsAddUp()
    {
        const auto item = Fixture::item(1);
        for (const float x : {10.0f, 20.0f}) {
            auto group = std::make_shared<CDBIIAG>();
            auto action = std::make_shared<CDBIIA>();
            action->gIAId = 5;
            action->gV = AxisVector(x, 1.0f, 0.0f);
            group->gIIA.push_back(action);
            item->gIIAGroups.push_back(group);
        }
        AxisVector pre(1, 1, 1), post(5, 0, 0);
        item->GetMarkerMovement(AxisVector(600, 400, 300), pre, post);
        QCOMPARE(pre, AxisVector(1, 1, 1));
        QCOMPARE(post, AxisVector(35, 2, 0));
    }

    // --- Prices ------------------------------------------------------------------------------

    void pricedArticle_data()
    {
        QTest::addColumn<float>("ownPrice");
        QTest::addColumn<float>("parentPrice");
        QTest::addColumn<bool>("parentLoaded");
        QTest::addColumn<bool>("priced");
        QTest::newRow("own price") << 5.0f << 0.0f << true << true;
        QTest::newRow("priced through the package parent") << 0.0f << 12.0f << true << true;
        QTest::newRow("0 everywhere") << 0.0f << 0.0f << true << false;
        QTest::newRow("parent not loaded") << 0.0f << 12.0f << false << false;
        QTest::newRow("negative price") << -1.0f << 0.0f << true << false;
    }
    void pricedArticle()
    {
        QFETCH(float, ownPrice);
        QFETCH(float, parentPrice);
        QFETCH(bool, parentLoaded);
        QFETCH(bool, priced);
        Fixture::item(1);
        Fixture::article(10, 1, {{0, 100}, {0, 100}, {0, 100}, {}, ownPrice});
        if (parentLoaded)
            Fixture::article(90, 99, {{0, 0}, {0, 0}, {0, 0}, {}, parentPrice});
        Fixture::package(90, 1, {{10, 1}});
        QCOMPARE(modMain::ItemHasPricedArticle(1), priced);
        QCOMPARE(modMain::IsItemPriced(1), priced);
    }

    // Nothing is loaded, so every look-up on an unknown item answers false.
    void unknownItemIsNeitherPricedNorInTheCatalogue()
    {
        QVERIFY(!modMain::ItemHasPricedArticle(42));
        QVERIFY(!modMain::IsItemPriced(42));
        QVERIFY(!modMain::IsItemInCatalogue(42, -1));
        QVERIFY(!modMain::IsItemInDoorTypeChoice(42, -1, 3));
        QVERIFY(!modMain::IsItemInInteriorModel(42, -1, -1));
        QVERIFY(!modMain::IsItemAllowedForSelection(42, {}));
        QVERIFY(!modMain::IsArticleLoaded(10));
    }

    // Item 1 takes its properties from linked items. IsItemPriced then needs every linked item
    // priced, including those in a link group that is not a property group. The item's own price
    // of 50 does not help there, while ItemHasPricedArticle still judges the item's own article.
    void itemWithPropertySourceIsPricedOnlyWhenEveryLinkIs_data()
    {
        QTest::addColumn<float>("secondLinkPrice");
        QTest::addColumn<bool>("priced");
        QTest::newRow("every link priced") << 4.0f << true;
        QTest::newRow("a link in a later group unpriced") << 0.0f << false;
    }
    void itemWithPropertySourceIsPricedOnlyWhenEveryLinkIs()
    {
        QFETCH(float, secondLinkPrice);
        QFETCH(bool, priced);
        const auto item = Fixture::item(1);
        Fixture::article(10, 1, {{0, 100}, {0, 100}, {0, 100}, {}, 50.0f}); // its own price does not count
        Fixture::item(2);
        Fixture::article(20, 2, {{0, 100}, {0, 100}, {0, 100}, {}, 3.0f});
        Fixture::item(3);
        Fixture::article(30, 3, {{0, 100}, {0, 100}, {0, 100}, {}, secondLinkPrice});
        Fixture::linkGroup(item, 1, {2});
        Fixture::linkGroup(item, 0, {3});
        QCOMPARE(modMain::IsItemPriced(1), priced);
        QVERIFY(modMain::ItemHasPricedArticle(1));
    }

    // The first link group (flag 0) is skipped. The first group with flag 1 starts with item 2, so
    // item 2's material 5 decides, and item 3 is ignored even though it is linked later.
    void propertySourceIsTheFirstLinkOfTheFirstPropertyGroup()
    {
        // Item 1: a link group without property source, then one pointing at item 2, then one
        // pointing at item 3; item 2 offers material 5, item 3 material 6.
        const auto item = Fixture::item(1);
        Fixture::item(2);
        Fixture::article(20, 2, {{0, 100}, {0, 100}, {0, 100}, {5}});
        Fixture::item(3);
        Fixture::article(30, 3, {{0, 100}, {0, 100}, {0, 100}, {6}});
        Fixture::linkGroup(item, 0, {3});
        Fixture::linkGroup(item, 1, {2, 3});
        Fixture::linkGroup(item, 1, {3});
        QVERIFY(modMain::IsItemInCatalogue(1, 5));
        QVERIFY(!modMain::IsItemInCatalogue(1, 6));
        // The door type and the interior model judge the same source's articles.
        Fixture::userChoice(7, {20, 30});
        QVERIFY(modMain::IsItemInDoorTypeChoice(1, 5, 7));
        QVERIFY(!modMain::IsItemInDoorTypeChoice(1, 6, 7));
        QVERIFY(modMain::IsItemInInteriorModel(1, 5, 7));
        QVERIFY(!modMain::IsItemInInteriorModel(1, 6, 7));
    }

    // The first property group is empty, so the item stays its own source. Its material 4 counts
    // and item 2's material 5 does not.
    void propertyGroupWithoutLinksLeavesTheItemItsOwnSource()
    {
        const auto item = Fixture::item(1);
        Fixture::article(10, 1, {{0, 100}, {0, 100}, {0, 100}, {4}});
        Fixture::item(2);
        Fixture::article(20, 2, {{0, 100}, {0, 100}, {0, 100}, {5}});
        Fixture::linkGroup(item, 1, {});
        Fixture::linkGroup(item, 1, {2}); // never looked at
        QVERIFY(modMain::IsItemInCatalogue(1, 4));
        QVERIFY(!modMain::IsItemInCatalogue(1, 5));
    }

    // --- Catalogue, door type, interior model -------------------------------------------------

    void materialMatch_data()
    {
        QTest::addColumn<int>("material");
        QTest::addColumn<bool>("found");
        QTest::newRow("any material, article without materials") << -1 << true;
        QTest::newRow("a material the article lacks") << 5 << false;
    }
    void materialMatch()
    {
        QFETCH(int, material);
        QFETCH(bool, found);
        Fixture::item(1);
        Fixture::article(10, 1, {{0, 100}, {0, 100}, {0, 100}});
        QCOMPARE(modMain::IsItemInCatalogue(1, material), found);
        // User choice 3 does not exist yet, so the door type test fails whatever the material.
        QCOMPARE(modMain::IsItemInDoorTypeChoice(1, material, 3), false);
        Fixture::userChoice(3, {10});
        QCOMPARE(modMain::IsItemInDoorTypeChoice(1, material, 3), found);
        // Interior model -1 applies no user choice, while model 3 uses the choice just made.
        QCOMPARE(modMain::IsItemInInteriorModel(1, material, -1), found);
        QCOMPARE(modMain::IsItemInInteriorModel(1, material, 3), found);
    }

    // Article 10 is held by the item but missing from the global list. It counts only once its
    // package parent 90 is loaded, and user choices must then name 90, not 10.
    void articleCountsThroughItsPackageParent()
    {
        const auto item = Fixture::item(1);
        auto unloaded = std::make_shared<CDBArticle>(); // the item holds an article the list lacks
        unloaded->gId = 10;
        item->gArticles.push_back(unloaded);
        QVERIFY(!modMain::IsItemInCatalogue(1, -1));
        Fixture::article(90, 99, {{0, 0}, {0, 0}, {0, 0}});
        Fixture::package(90, 2, {{10, 1}});
        QVERIFY(modMain::IsItemInCatalogue(1, -1));
        Fixture::userChoice(3, {90});
        QVERIFY(modMain::IsItemInDoorTypeChoice(1, -1, 3));
        QVERIFY(modMain::IsItemInInteriorModel(1, -1, 3));
        Fixture::userChoice(4, {11});
        QVERIFY(!modMain::IsItemInDoorTypeChoice(1, -1, 4));
        QVERIFY(!modMain::IsItemInInteriorModel(1, -1, 4));
    }

    // Interior model 8 has no user choice. Each call shows the translated ERROR_LOAD box once,
    // though item 1 has two articles. Item 2 has no articles, so it shows nothing.
    void interiorModelWithoutUserChoiceShowsErrorLoadOncePerCall()
    {
        translator_.texts.insert(QStringLiteral("ERROR_LOAD"), QStringLiteral("Could not load"));
        Fixture::item(1);
        Fixture::article(10, 1, {{0, 100}, {0, 100}, {0, 100}});
        Fixture::article(11, 1, {{0, 200}, {0, 100}, {0, 100}});
        Fixture::item(2);
        TestSupport::messages().answer(Msg::Ok);
        TestSupport::messages().answer(Msg::Ok);
        QVERIFY(!modMain::IsItemInInteriorModel(1, -1, 8));
        QVERIFY(!modMain::IsItemInInteriorModel(1, -1, 8));
        QVERIFY(!modMain::IsItemInInteriorModel(2, -1, 8)); // no matching article: no message
        const auto &shown = TestSupport::messages().shown();
        QCOMPARE(int(shown.size()), 2);
        QCOMPARE(shown[0].box.text, QStringLiteral("Could not load"));
        QCOMPARE(shown[0].box.style, int(Msg::Exclamation));
    }

    // With no translator, the message cannot be built. The framed look-up catches the failure,
    // logs its module, function and number to error.xml, and answers false.
    void failureInsideAFramedLookUpIsLoggedAndAnswersFalse()
    {
        TextTranslator::install(nullptr); // the message cannot be translated
        Fixture::item(1);
        Fixture::article(10, 1, {{0, 100}, {0, 100}, {0, 100}});
        QVERIFY(!modMain::IsItemInInteriorModel(1, -1, 8));
        const QByteArray log = errorLog();
        QVERIFY(log.contains("<MODULE>modMain</MODULE>"));
        QVERIFY(log.contains("<FUNCTION>IsItemInInteriorModel</FUNCTION>"));
        QVERIFY(log.contains("<NUMBER>91</NUMBER>"));
    }

    // --- Selection ---------------------------------------------------------------------------

    void selectionFilter_data()
    {
        QTest::addColumn<QList<int>>("selected");
        QTest::addColumn<int>("ignoreFilter");
        QTest::addColumn<bool>("withSnapGroup");
        QTest::addColumn<bool>("viaSource"); // the rules lie on the candidate's property source
        QTest::addColumn<bool>("allowed");
        // The candidate's category 11 has the parent category 20; item 2 carries category 20,
        // item 3 category 30. With a property source (item 5), the source carries the snap group and
        // the filter switch of the row, and the candidate itself the opposite snap group and none.
        QTest::newRow("empty selection") << QList<int>{} << 0 << true << false << true;
        // One selected item carrying parent category 20 is enough; item 3's category 30 does not
        // block it.
        QTest::newRow("selected parent category") << QList<int>{3, 2} << 0 << true << false << true;
        QTest::newRow("no parent category selected") << QList<int>{3} << 0 << true << false << false;
        // Item 77 is not in the catalogue, so the selection is refused.
        QTest::newRow("selected item not in the catalogue") << QList<int>{77} << 0 << true << false << false;
        // Without snap groups the candidate is refused, unless gIgnoreFilter is set on the item
        // the rules come from.
        QTest::newRow("no snap groups") << QList<int>{2} << 0 << false << false << false;
        QTest::newRow("no snap groups, ignores the filter") << QList<int>{2} << 1 << false << false << true;
        QTest::newRow("the source's category") << QList<int>{2} << 0 << true << true << true;
        QTest::newRow("the source without snap groups") << QList<int>{2} << 0 << false << true << false;
        QTest::newRow("the source ignores the filter") << QList<int>{3} << 1 << false << true << true;
    }
    void selectionFilter()
    {
        QFETCH(QList<int>, selected);
        QFETCH(int, ignoreFilter);
        QFETCH(bool, withSnapGroup);
        QFETCH(bool, viaSource);
        QFETCH(bool, allowed);
        const auto candidate = Fixture::item(1);
        // With a property source, item 5 carries the rules and the candidate is only linked to it.
        const auto rules = viaSource ? Fixture::item(5) : candidate;
        if (viaSource) {
            Fixture::linkGroup(candidate, 1, {5});
            if (!withSnapGroup)
                Fixture::snapGroup(candidate, 11);
        }
        rules->gIgnoreFilter = ignoreFilter;
        if (withSnapGroup)
            Fixture::snapGroup(rules, 11);
        // Category 11 lists 19 and 20; item 2 carries 20, item 3 carries 30.
        Fixture::snapCategory(11, {19, 20});
        Fixture::snapGroup(Fixture::item(2), 20);
        Fixture::snapGroup(Fixture::item(3), 30);
        // The look-up takes the selected ids as a vector of int32_t.
        const std::vector<int32_t> ids(selected.begin(), selected.end());
        QCOMPARE(modMain::IsItemAllowedForSelection(1, ids), allowed);
    }

    // --- Colour themes -----------------------------------------------------------------------

    void colorThemeMaterial_data()
    {
        // The theme's materials are tried in order, and the first one an article of the item
        // offers is returned with the flag set: theme 1 gives 7. Without a fit, a default above 0
        // is returned as given. Otherwise the first material of the item's articles is returned,
        // which is 4, since the article without materials is skipped.
        QTest::addColumn<int>("theme");
        QTest::addColumn<int>("defaultMat");
        QTest::addColumn<int>("material");
        QTest::addColumn<bool>("found");
        // The item's articles: one without materials, then one in 4 and 7. Theme 1 holds 9 and 7,
        // theme 2 only 9.
        QTest::newRow("theme colour that fits") << 1 << 5 << 7 << true;
        QTest::newRow("no fitting colour, default 5") << 2 << 5 << 5 << false;
        QTest::newRow("no fitting colour, default 0") << 2 << 0 << 4 << false;
        QTest::newRow("no fitting colour, default -1") << 2 << -1 << 4 << false;
        // Theme 6 does not exist, so it behaves like a theme with no fitting colour.
        QTest::newRow("theme not in the catalogue") << 6 << -1 << 4 << false;
    }
    void colorThemeMaterial()
    {
        QFETCH(int, theme);
        QFETCH(int, defaultMat);
        QFETCH(int, material);
        QFETCH(bool, found);
        Fixture::item(1);
        Fixture::article(10, 1, {{0, 100}, {0, 100}, {0, 100}});
        Fixture::article(11, 1, {{0, 100}, {0, 100}, {0, 100}, {4, 7}});
        Fixture::colorTheme(1, {9, 7});
        Fixture::colorTheme(2, {9});
        bool flag = false;
        QCOMPARE(modMain::GetColorThemeMaterial(1, theme, defaultMat, flag), material);
        QCOMPARE(flag, found);
        // The flag starts true and no fit is found; it stays true, so the call only ever sets it.
        bool untouched = true; // the flag is only ever set
        modMain::GetColorThemeMaterial(1, 2, 5, untouched);
        QVERIFY(untouched);
    }

    void colorThemeMaterialWithoutMaterials()
    {
        Fixture::item(1);
        Fixture::article(10, 1, {{0, 100}, {0, 100}, {0, 100}});
        bool found = false;
        // The item's article offers no material and the default is 0, so the result is -1.
        QCOMPARE(modMain::GetColorThemeMaterial(1, 2, 0, found), -1);
        // An item not in the list gives -1 even with default 5.
        QCOMPARE(modMain::GetColorThemeMaterial(99, 2, 5, found), -1);
    }

    // The lowest theme id that holds the material wins, whatever order the themes were added in.
    // Theme 3 beats theme 7 for material 4, and a material in no theme gives -1.
    void lowestThemeHoldingTheMaterialWins()
    {
        Fixture::colorTheme(7, {4});
        Fixture::colorTheme(3, {8, 4});
        QCOMPARE(modMain::GetColorThemeOfMaterial(4), 3);
        QCOMPARE(modMain::GetColorThemeOfMaterial(8), 3);
        QCOMPARE(modMain::GetColorThemeOfMaterial(5), -1);
    }
};

SORN_TEST_MAIN(LookupsTest)
#include "tst_lookups.moc"
