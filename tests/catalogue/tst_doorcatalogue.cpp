/*
 * Tests the door catalogue tree. BuildDoorTypes turns door-tree rows (door article, package order,
 * filling, type, profile, filling count) into a tree of type, profile, filling count and then a
 * chain of filling nodes, and the door article sits on the node that ends each door's path. The
 * tests flatten that tree with dump and compare it against expected strings. They also check which
 * nodes are shared and the type's flat filling list. Finally they run modMain::LoadDoorTypes on a
 * fixture database for a style, width, height and fixed-width flag. Global door types are cleared
 * after each test.
 */
#include "CatalogueFixture.h"
#include "DoorCatalogue.h"
#include "modMain.h"

namespace {

// Builds one query row with type 10, profile 20 and two fillings unless told otherwise, so most
// rows only differ in door, package order and filling.
DoorTreeRow row(int32_t door, int32_t order, int32_t filling, int32_t profile = 20, int32_t count = 2, int32_t type = 10)
{
    // DoorTreeRow takes the type before the profile, the reverse of this helper's argument order,
    // so row(106, 1, 32, 0) is profile 0 under type 10.
    return DoorTreeRow{door, order, filling, type, profile, count};
}

// Walks one filling node depth-first, in collection order, and appends the node's id to the path.
// Under the prefix "10/20/2: ", node 30 (article 0) with child 31 (article 100) writes only
// "10/20/2: 30 31 =100".
void paths(const QString &prefix, const CDBDoorFilling &node, QStringList &out)
{
    const QString path = prefix + QString::number(node.gId);
    // A node without a door article but with children is only a step on a longer path and writes
    // nothing. A leaf writes even with article 0, which shows as "=0" in the failing-row test.
    if (node.gArtId != 0 || node.gDoorFillings.size() == 0)
        out << path + QStringLiteral(" =") + QString::number(node.gArtId);
    for (const auto &child : node.gDoorFillings.gCollection())
        paths(path + u' ', *child, out);
}

// Every node that names a door article (and every leaf), as "type/profile/count: fillings =door",
// in the tree's order.
QStringList dump(const CDSCollection<CDBDoorType> &types)
{
    QStringList out;
    for (const auto &type : types.gCollection()) {
        for (const auto &profile : type->gDoorProfiles.gCollection()) {
            for (const auto &count : profile->gDoorNumFillings.gCollection()) {
                // The prefix shows the node's gNumFillings, not the key it is stored under.
                const QString prefix = QStringLiteral("%1/%2/%3: ").arg(type->gId).arg(profile->gId).arg(count->gNumFillings);
                for (const auto &first : count->gDoorFillings.gCollection())
                    paths(prefix, *first, out);
            }
        }
    }
    return out;
}

} // namespace

// Lets the data-driven tests hold a vector of rows in a QTest column.
Q_DECLARE_METATYPE(std::vector<DoorTreeRow>)

// The door catalogue tree: built from the rows of the door-tree query, and the query itself on a
// small catalogue.
class DoorCatalogueTest : public QObject
{
    Q_OBJECT

private slots:
    void cleanupTestCase()
    {
        CatalogueLists::reset();
        resetGCon();
    }
    void init() { TestSupport::resetHome(); }
    // The query tests fill the global tree, so each test leaves it empty for the next.
    void cleanup() { gDoorTypes().Clear(); }

    // Doors 100 and 101 both start with filling 30, so they share one node 30 that names no door.
    // That node branches to 31 and 32 in row order, and each branch carries its door.
    void sharedFirstFillingsShareTheirNode()
    {
        CDSCollection<CDBDoorType> types;
        BuildDoorTypes(types, {row(100, 1, 30), row(100, 2, 31), row(101, 1, 30), row(101, 2, 32)});
        QCOMPARE(types.size(), 1);
        const auto count = types[10]->gDoorProfiles[20]->gDoorNumFillings[2];
        QCOMPARE(count->gNumFillings, 2);
        QCOMPARE(count->gDoorFillings.size(), 1);
        const auto a = count->gDoorFillings[30];
        QCOMPARE(a->gArtId, 0);
        QCOMPARE(a->gDoorFillings.size(), 2);
        QCOMPARE(a->gDoorFillings.gCollection()[0]->gId, 31);
        QCOMPARE(a->gDoorFillings[31]->gArtId, 100);
        QCOMPARE(a->gDoorFillings.gCollection()[1]->gId, 32);
        QCOMPARE(a->gDoorFillings[32]->gArtId, 101);
        // The type's flat list holds every filling node once.
        QCOMPARE(types[10]->gDoorFillings.size(), 3);
        QCOMPARE(types[10]->gDoorFillings[30], a);
    }

    void trees_data()
    {
        QTest::addColumn<std::vector<DoorTreeRow>>("rows");
        QTest::addColumn<QStringList>("expected");

        QTest::newRow("a door without profile under profile 0")
            << std::vector<DoorTreeRow>{row(100, 1, 30), row(100, 2, 31), row(106, 1, 32, 0), row(106, 2, 30, 0)}
            << QStringList{QStringLiteral("10/20/2: 30 31 =100"), QStringLiteral("10/0/2: 32 30 =106")};
        // Both doors end on the same node, so the later row's article overwrites the earlier one.
        QTest::newRow("the same fillings in the same order: the later door stays")
            << std::vector<DoorTreeRow>{row(100, 1, 30), row(100, 2, 31), row(101, 1, 30), row(101, 2, 31)}
            << QStringList{QStringLiteral("10/20/2: 30 31 =101")};
        // Door 100 has count 1, door 101 has count 2 and door 102 has type 11, so each gets its
        // own branch even though all start with filling 30.
        QTest::newRow("counts and types apart")
            << std::vector<DoorTreeRow>{row(100, 1, 30, 20, 1), row(101, 1, 30), row(101, 2, 30), row(102, 1, 30, 20, 1, 11)}
            << QStringList{QStringLiteral("10/20/1: 30 =100"), QStringLiteral("10/20/2: 30 30 =101"),
                           QStringLiteral("11/20/1: 30 =102")};
        // Package orders that do not start at 1 still start the door's own path.
        QTest::newRow("a door numbered from 2 is a door of its own")
            << std::vector<DoorTreeRow>{row(100, 1, 30), row(100, 2, 31), row(101, 2, 32), row(101, 3, 30)}
            << QStringList{QStringLiteral("10/20/2: 30 31 =100"), QStringLiteral("10/20/2: 32 30 =101")};
        QTest::newRow("no rows") << std::vector<DoorTreeRow>{} << QStringList{};
    }
    void trees()
    {
        QFETCH(std::vector<DoorTreeRow>, rows);
        QFETCH(QStringList, expected);
        CDSCollection<CDBDoorType> types;
        types.setItems(99, std::make_shared<CDBDoorType>()); // cleared first
        BuildDoorTypes(types, rows);
        QCOMPARE(dump(types), expected);
    }

    // Filling 31 followed by filling 31 gives a child node 31 under node 31, not a loop back to
    // the same node.
    void theSameFillingTwiceMakesTwoNodes()
    {
        CDSCollection<CDBDoorType> types;
        BuildDoorTypes(types, {row(100, 1, 31), row(100, 2, 31)});
        const auto first = types[10]->gDoorProfiles[20]->gDoorNumFillings[2]->gDoorFillings[31];
        const auto second = first->gDoorFillings[31];
        QVERIFY(second && second != first);
        QCOMPARE(second->gArtId, 100);
        QCOMPARE(first->gArtId, 0);
        // The flat list holds one entry per filling id, and here that entry is the outer node.
        QCOMPARE(types[10]->gDoorFillings.size(), 1);
        QCOMPARE(types[10]->gDoorFillings[31], first);
    }

    void theQueryPicksPricedFittingDoorsOfTheConcept_data()
    {
        QTest::addColumn<int>("style");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<bool>("fixed");
        QTest::addColumn<QStringList>("expected");
        // With a free width, doors 100, 101 and 102 and door 106 (profile 0) all fit 900 by 2000.
        QTest::newRow("free width 900") << 10 << 900 << 2000 << false
                                        << QStringList{QStringLiteral("10/20/2: 30 31 =100"), QStringLiteral("10/20/2: 30 32 =101"),
                                                       QStringLiteral("10/20/2: 31 31 =102"), QStringLiteral("10/0/2: 32 30 =106")};
        QTest::newRow("fixed width 900: only the door of exactly 900")
            << 10 << 900 << 2000 << true << QStringList{QStringLiteral("10/20/2: 30 32 =101")};
        QTest::newRow("free width 550: below the 600 of door 102")
            << 10 << 550 << 2000 << false
            << QStringList{QStringLiteral("10/20/2: 30 31 =100"), QStringLiteral("10/0/2: 32 30 =106")};
        QTest::newRow("another style") << 11 << 900 << 2000 << false << QStringList{QStringLiteral("11/20/1: 30 =105")};
        QTest::newRow("too tall") << 10 << 900 << 2701 << false << QStringList{};
    }
    void theQueryPicksPricedFittingDoorsOfTheConcept()
    {
        QFETCH(int, style);
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(bool, fixed);
        QFETCH(QStringList, expected);
        // Builds the "doortree" database from doortree.sql; region and concept 1 are set before
        // the load.
        QVERIFY(CatalogueFixture::open(QStringLiteral("doortree"), {QStringLiteral("doortree.sql")}));
        gRegionId() = 1;
        gProductConcept() = 1;
        gDoorTypes().setItems(99, std::make_shared<CDBDoorType>()); // the last load's tree goes

        modMain::LoadDoorTypes(style, width, height, fixed);
        QCOMPARE(dump(gDoorTypes()), expected);
        // A successful load writes nothing to the error log.
        QCOMPARE(CatalogueFixture::errorLog(), QString());
    }

    void aFailingRowKeepsWhatWasBuiltAndIsLogged()
    {
        QVERIFY(CatalogueFixture::open(QStringLiteral("doortree-null"), {QStringLiteral("doortree.sql")}));
        // Clears the package order of door 106's filling 30 so that reading that row fails during
        // the load.
        gCon().GetRecordset(QStringLiteral("update art_hier set package_order = null where parent_art_id = 106 and art_id = 30"));
        gRegionId() = 1;
        gProductConcept() = 1;

        modMain::LoadDoorTypes(10, 900, 2000, false);
        // The null package order of door 106 stops the build at its first row: the doors before it
        // stay, and the run that was open (door 102's) names no door article.
        QCOMPARE(dump(gDoorTypes()), (QStringList{QStringLiteral("10/20/2: 30 31 =100"), QStringLiteral("10/20/2: 30 32 =101"),
                                                  QStringLiteral("10/20/2: 31 31 =0")}));
        const QString log = CatalogueFixture::errorLog();
        // The log entry must name both the function and its module.
        QVERIFY2(log.contains(QStringLiteral("LoadDoorTypes")) && log.contains(QStringLiteral("modMain")), qPrintable(log));
    }

    void releaseGlobalsDropsTheTree()
    {
        // Puts a type into the global tree so the test can see that ReleaseGlobals empties it.
        gDoorTypes().setItems(10, std::make_shared<CDBDoorType>());
        modMain::ReleaseGlobals();
        QCOMPARE(gDoorTypes().size(), 0);
    }
};

SORN_TEST_MAIN(DoorCatalogueTest)
#include "tst_doorcatalogue.moc"
