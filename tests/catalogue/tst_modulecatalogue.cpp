/*
 * Checks the module part of the catalogue loader against modules.sql: group texts, module values,
 * stored item trees and a reload. init opens the fixture and loads with argument 1 before every
 * slot, so each slot, the inserting one included, starts from its own fresh load. moduleIds turns
 * a group's module list into its ids in list order, so comparing with a vector checks membership
 * and order together. cleanupTestCase empties the lists and the program-wide connection after the
 * last slot.
 */
#include "CatalogueFixture.h"
#include "ModuleCatalogue.h"

namespace {

// Keeps the group's order, so {1, 7} and {7, 1} are told apart.
std::vector<int32_t> moduleIds(const CDBMG &group)
{
    std::vector<int32_t> ids;
    for (const auto &module : group.gModules)
        ids.push_back(module->gId);
    return ids;
}

} // namespace

class ModuleCatalogueTest : public QObject
{
    Q_OBJECT

private slots:
    // Runs before each slot, not once; that is why the last slot may insert a row and reload.
    void init()
    {
        TestSupport::resetHome();
        QVERIFY(CatalogueFixture::open(QStringLiteral("modules"), {QStringLiteral("modules.sql")}));
        modMain::LoadModules(1);
    }

    void cleanupTestCase()
    {
        CatalogueLists::reset();
        resetGCon();
    }

    // When a group has several texts the last one read wins; with none its name is used, while a
    // NULL text stays empty. A group without a parent reads -1.
    void groupsTakeTheirTextInTheLanguage()
    {
        QCOMPARE(gDBModuleGroups()[10]->gDescription, QStringLiteral("Modules of the shop")); // last read
        QCOMPARE(gDBModuleGroups()[11]->gDescription, QStringLiteral("Shelves")); // no text: its name
        QCOMPARE(gDBModuleGroups()[13]->gDescription, QString());                  // a NULL text
        QCOMPARE(gDBModuleGroups()[10]->gParentId, -1);
        QCOMPARE(gDBModuleGroups()[11]->gParentId, 10);
        QCOMPARE(gDBModuleGroups()[10]->gImagePreview, QString());
        QCOMPARE(gDBModuleGroups()[13]->gTypeId, 2);
    }

    // Module 1 takes its values from its mp_values rows: door width keeps the largest of 900 and
    // 700, and a NULL picture becomes the text "-1". Module 2 has no such rows, so every value
    // keeps its empty or zero default.
    void modulesReadTheirValues()
    {
        const auto corner = gDBModules()[1];
        QCOMPARE(corner->gName, QStringLiteral("Corner unit")); // translated
        QCOMPARE(corner->gDescription, QStringLiteral("A corner"));
        QCOMPARE(corner->gArticleId, QStringLiteral("M-1"));
        QCOMPARE(corner->gImagePreview, QStringLiteral("-1")); // NULL picture
        QCOMPARE(corner->gDoorWidth, 900.0);                    // the largest of 900 and 700
        QCOMPARE(corner->gDoorOverlap, 40.0);
        QCOMPARE(corner->gNumDoors, 2.0);
        QCOMPARE(corner->gProjectWidth, 2400.0);
        QCOMPARE(corner->gMProductConcept, 4);
        QCOMPARE(corner->gInteriorModel, 2);
        QCOMPARE(corner->gShrinkMax, 300.5f);

        const auto bare = gDBModules()[2]; // no mp_values
        QCOMPARE(bare->gName, QStringLiteral("Bare"));
        QCOMPARE(bare->gDescription, QString());
        QCOMPARE(bare->gArticleId, QString());
        QCOMPARE(bare->gImagePreview, QStringLiteral("bare.jpg"));
        QCOMPARE(bare->gDoorWidth, 0.0);
        QCOMPARE(bare->gDoorOverlap, 0.0);
        QCOMPARE(bare->gNumDoors, 0.0);
        QCOMPARE(bare->gProjectWidth, 0.0);
        QCOMPARE(bare->gMProductConcept, 0);
        QCOMPARE(bare->gInteriorModel, 0);
        QCOMPARE(bare->gShrinkMax, 0.0f);

        // Each group lists only its own modules; module 3 names the missing group 99 and is listed
        // in none.
        QCOMPARE(moduleIds(*gDBModuleGroups()[10]), std::vector<int32_t>{1});
        QCOMPARE(moduleIds(*gDBModuleGroups()[11]), std::vector<int32_t>{2});
        QVERIFY(gDBModules()[3]); // its group 99 is missing: listed, in no group
    }

    // Items link to their parents by id: root item 1 under module 1, shelf under it, item 3 under
    // the shelf. Item 4, whose module is missing, and item 5, which names itself as parent, stay
    // in the list but join no tree.
    void storedItemsFormTrees()
    {
        const auto corner = gDBModules()[1];
        QCOMPARE(corner->gMItems.size(), size_t(1));
        const auto root = corner->gMItems.front();
        QCOMPARE(root->gId, 1);
        QCOMPARE(root->gMatId, -1);
        QCOMPARE(root->gModType, 0);
        QCOMPARE(root->gCV, AxisVector(1200, 2000, 500));
        QCOMPARE(root->gChilds.size(), size_t(1));
        const auto shelf = root->gChilds.front();
        QCOMPARE(shelf->gName, QStringLiteral("shelf"));
        QCOMPARE(shelf->gDescription, QStringLiteral("a shelf"));
        QCOMPARE(shelf->gV, AxisVector(10.5f, 300, 0));
        QCOMPARE(shelf->gChilds.front(), gDBModuleItems()[3]);

        QVERIFY(gDBModuleItems()[4]); // its module is missing: listed, linked nowhere
        const auto own = gDBModuleItems()[5];
        QVERIFY(own);                 // names itself as its parent: listed, never its own child
        QVERIFY(own->gChilds.empty());
    }

    void aSecondLoadGivesTheSameListsAndNewModules()
    {
        const auto firstCorner = gDBModules()[1];
        // The insert goes through GetRecordset; a valid result is taken as success. Module 7 goes
        // into group 10.
        QVERIFY(gCon().GetRecordset(QStringLiteral(
                    "insert into modules (id, name, description, article_id, mg_id, type_id, image_preview) "
                    "values (7, 'New', '', 'M-7', 10, 1, '')"))
                    .isValid());
        // Reloading must not double earlier rows: group 10 gains only module 7, the item tree
        // keeps one child, and the last item id stays 5.
        modMain::LoadModules(1);

        QCOMPARE(moduleIds(*gDBModuleGroups()[10]), (std::vector<int32_t>{1, 7}));
        QCOMPARE(moduleIds(*gDBModuleGroups()[11]), std::vector<int32_t>{2});
        QCOMPARE(gDBModules()[1]->gMItems.size(), size_t(1));
        QCOMPARE(gDBModules()[1]->gMItems.front()->gChilds.size(), size_t(1));
        QCOMPARE(gDBModuleItems().GetLastIndex(), 5);
        // The reload creates new records, so the shared pointer kept from before still holds the
        // old module and its name.
        QVERIFY(gDBModules()[1] != firstCorner); // new records; the old one lives on where held
        QCOMPARE(firstCorner->gName, QStringLiteral("Corner unit"));
    }
};

SORN_TEST_MAIN(ModuleCatalogueTest)
#include "tst_modulecatalogue.moc"
