/*
 * Checks how the catalogue loader links the mesh rows of meshes.sql: placements under meshes,
 * transforms under placements, primitives under meshes, vertices under primitives, and meshes
 * under items. initTestCase loads the whole catalogue once, so every slot reads the same lists in
 * declaration order. The last slot reloads only the meshes on top of that load, and
 * cleanupTestCase empties the lists and the program-wide connection.
 */
#include "CatalogueFixture.h"
#include "CatalogueLoader.h"
#include "MeshCatalogue.h"

class MeshCatalogueTest : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before all slots, so no slot before the last may change the lists the others read.
    void initTestCase()
    {
        TestSupport::resetHome();
        QVERIFY(CatalogueFixture::open(QStringLiteral("meshes"), {QStringLiteral("meshes.sql")}));
        modMain::LoadCatalogue(CatalogueFixture::selection());
    }

    void cleanupTestCase()
    {
        CatalogueLists::reset();
        resetGCon();
    }

    // Rows whose owner is absent or NULL are kept by id in their own list but hang under nothing:
    // placement 2 names parent 99, which is not loaded, and placement 4 reads its NULL parent as
    // -1.
    void recordsWithoutTheirOwnerStayInTheirListOnly()
    {
        QCOMPARE(gDBMeshMeshes()[2]->gParentMeshId, 99);
        QCOMPARE(gDBMeshMeshes()[4]->gParentMeshId, -1); // NULL parent
        QVERIFY(gDBMeshTransforms()[3]);
        QVERIFY(gDBPrimitives()[2]);
        QVERIFY(gDBPrimVertices()[12]);

        const auto frame = gDBMeshes()[1];
        // Placements 1 and 3 land under mesh 1 in that order, and 2 and 4 do not.
        QCOMPARE(frame->gMeshes.size(), size_t(2)); // placements 1 and 3
        QCOMPARE(frame->gMeshes[0], gDBMeshMeshes()[1]);
        QCOMPARE(frame->gMeshes[1]->gName, QString());
        QCOMPARE(gDBMeshMeshes()[1]->gTransforms.size(), size_t(2));
        QCOMPARE(gDBMeshes()[2]->gPrimitives.size(), size_t(2)); // primitives 1 and 3
        QCOMPARE(gDBMeshes()[3]->gName, QString());

        // The list is indexed by id with gaps, so each id up to the last is tried and empty slots
        // are skipped.
        int attachedVertices = 0;
        for (int32_t id = 0; id <= gDBPrimitives().GetLastIndex(); ++id) {
            if (const auto primitive = gDBPrimitives()[id])
                attachedVertices += int(primitive->gVertices.size());
        }
        QCOMPARE(attachedVertices, 3); // vertex 12 belongs to no loaded primitive
    }

    // Item 10 holds mesh 1 before mesh 2, its rows' order; item 11 gets nothing for its missing
    // mesh 77.
    void itemsTakeTheirMeshesInRowOrder()
    {
        const auto shelf = gDBItems()[10];
        QCOMPARE(shelf->gMeshes.size(), size_t(2));
        QCOMPARE(shelf->gMeshes[0], gDBMeshes()[1]);
        QCOMPARE(shelf->gMeshes[1], gDBMeshes()[2]);
        QVERIFY(gDBItems()[11]->gMeshes.empty()); // its mesh 77 is missing
        QVERIFY(gDBItemMeshes()[3]);              // the row of a missing item stays listed
        QCOMPARE(gDBItemMeshes()[3]->gItemId, 999);
    }

    // Vertex 11 before 10 shows that vertices follow draw order, not id order.
    void verticesComeInDrawOrder()
    {
        const auto &vertices = gDBPrimitives()[1]->gVertices;
        QCOMPARE(vertices.size(), size_t(2));
        QCOMPARE(vertices[0]->gId, 11);
        QCOMPARE(vertices[1]->gId, 10);
        QCOMPARE(vertices[1]->gVA, AxisVector(5, 6, 0));
        QCOMPARE(vertices[1]->gVR, AxisVector(1, 1, 0));
        QCOMPARE(vertices[1]->gVertexId, 2);
    }

    // Index 0 of a size vector holds no axis, so gV[1] is x; empty values read as 0, and an empty
    // order as -1.
    void emptyValuesReadAsTheirDefaults()
    {
        const auto move = gDBMeshTransforms()[1];
        QCOMPARE(move->gV[1], 0.0f); // an empty x
        QCOMPARE(move->gV[2], 5.0f);
        QCOMPARE(move->gTypeId, 1);
        QCOMPARE(gDBMeshTransforms()[2]->gTransOrder, -1);
        QCOMPARE(gDBMeshTransforms()[2]->gV[2], 0.5f);
        QCOMPARE(gDBPrimVertices()[13]->gVA[1], 0.0f);
    }

    // Loading again without clearing must leave each child list at its first count, two, not four.
    void aSecondLoadRefillsTheListsWithoutDoubles()
    {
        modMain::LoadMeshes();
        QCOMPARE(gDBMeshes()[1]->gMeshes.size(), size_t(2));
        QCOMPARE(gDBPrimitives()[1]->gVertices.size(), size_t(2));
        QCOMPARE(gDBMeshMeshes()[1]->gTransforms.size(), size_t(2));
    }
};

SORN_TEST_MAIN(MeshCatalogueTest)
#include "tst_meshcatalogue.moc"
