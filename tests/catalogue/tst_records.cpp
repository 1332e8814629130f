/*
 * Checks the catalogue record types on their own and as the loader fills them: size vectors with
 * axes at 1 to 3 and the Subscript error outside 0 to 3, the first-material rule, package links of
 * a child, and which lists ReleaseGlobals keeps. cleanup empties the lists after every slot, while
 * the slot that opens a catalogue also drops the connection itself.
 */
#include "CatalogueFixture.h"
#include "CatalogueLoader.h"
#include "CatalogueLists.h"
#include "SornError.h"
#include "modMain.h"
#include "TestSupport.h"

class RecordsTest : public QObject
{
    Q_OBJECT

private slots:
    // Clears the ids one slot filled, such as articles 5 and prices 5, before the next slot.
    void cleanup() { CatalogueLists::reset(); }

    // Writing index 0 must leave axes 1 to 3 as they were.
    void sizeVectorIndexZeroHoldsNoAxis()
    {
        CDBArticle article;
        QCOMPARE(article.gCVMin[0], 0.0f);
        article.gCVMin[1] = 400.0f;
        article.gCVMin[0] = 7.0f;
        QCOMPARE(article.gCVMin[1], 400.0f);
        QCOMPARE(article.gCVMin[2], 0.0f);
        QCOMPARE(article.gCVMin[3], 0.0f);
    }

    void sizeVectorOutsideZeroToThreeFailsWithNine_data()
    {
        QTest::addColumn<int>("index");
        QTest::newRow("4") << 4;
        QTest::newRow("-1") << -1;
    }
    // Both reads and writes out of range must raise the error, on two record types.
    void sizeVectorOutsideZeroToThreeFailsWithNine()
    {
        QFETCH(int, index);
        CDBDimension rule;
        CDBIIA action;
        // True only for a SornError numbered Subscript; no throw or another number gives false,
        // and any other exception escapes the lambda.
        const auto failsWithNine = [](auto &&access) {
            try {
                access();
            } catch (const SornError &e) {
                return e.number() == ErrNo::Subscript;
            }
            return false;
        };
        QVERIFY(failsWithNine([&] { return rule.gCVMax[index]; }));
        QVERIFY(failsWithNine([&] { rule.gCVMin[index] = 1.0f; }));
        QVERIFY(failsWithNine([&] { return action.gV[index]; }));
    }

    // Material 12 comes before material 3, so the first row read counts, not the lowest id; an
    // empty list gives nullptr.
    void firstMaterialIsTheFirstRowRead()
    {
        CDBArticle article;
        QVERIFY(article.GetFirstMaterial() == nullptr);
        auto first = std::make_shared<CDBMaterial>();
        first->gId = 12;
        auto second = std::make_shared<CDBMaterial>();
        second->gId = 3;
        article.gMaterials = {first, second};
        QCOMPARE(article.GetFirstMaterial(), first);
    }

    // As the loader fills them from a small catalogue.
    void loadedRecords()
    {
        QVERIFY(CatalogueFixture::open(QStringLiteral("records"), {QStringLiteral("loader.sql")}));
        modMain::LoadCatalogue(CatalogueFixture::selection());

        const auto article = gDBArticles()[100];
        QCOMPARE(article->GetFirstMaterial(), gDBMaterials()[2]); // the first art_mat row read
        QCOMPARE(article->gMaterials.size(), size_t(2));           // material 99 is not loaded
        QVERIFY(gDBArticles()[101]->GetFirstMaterial() == nullptr);

        QCOMPARE(gDBMaterials()[6]->gGroupId, QStringLiteral("0")); // NULL group

        // Child 104 keeps one package per row, 302 before 300, while its own id and quantity stay
        // 0.
        const auto child = gDBAHChilds()[104]; // a child of two packages
        QCOMPARE(child->gPackages.size(), size_t(2));
        QCOMPARE(child->gPackages[0]->gParentId, 302);
        QCOMPARE(child->gPackages[0]->gPackageId, 2);
        QCOMPARE(child->gPackages[1]->gParentId, 300);
        QCOMPARE(child->gId, 0);
        QCOMPARE(child->gQuantity, 0);
        // cleanup only resets the lists, so the connection this slot opened is dropped here.
        resetGCon();
    }

    // ReleaseGlobals empties the article list, leaving Count 0 and last index -1, but keeps prices
    // and snap groups; only CatalogueLists::reset clears those.
    void releaseGlobalsDropsEveryListButPricesAndSnapGroups()
    {
        auto article = std::make_shared<CDBArticle>();
        gDBArticles().setItems(5, article);
        gDBPrices().setItems(5, std::make_shared<CdbPrice>());
        gDBSPGroups().setItems(9, std::make_shared<CDBSPGroups>());
        QCOMPARE(gDBArticles()[5], article);

        modMain::ReleaseGlobals();
        QCOMPARE(gDBArticles().Count(), 0);
        QCOMPARE(gDBArticles().GetLastIndex(), -1);
        QVERIFY(gDBPrices()[5] != nullptr);
        QVERIFY(gDBSPGroups()[9] != nullptr);
        // A use count of 1 shows that only this test still holds the article.
        QCOMPARE(article.use_count(), 1L); // the list let go of it

        CatalogueLists::reset();
        QVERIFY(gDBPrices()[5] == nullptr);
        QVERIFY(gDBSPGroups()[9] == nullptr);
    }
};

SORN_TEST_MAIN(RecordsTest)
#include "tst_records.moc"
