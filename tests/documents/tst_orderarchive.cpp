/*
 * Archives CSornDocument orders into the catalogue database through SaveDocument and reads them
 * back through LoadDocument. It checks the rows written to projects, pp_values, project_views,
 * project_items, project_doors and project_fillings, and the documents that come back. init opens
 * a fresh copy of the archive before each test function and each data row, so the damage one case
 * does to the rows never reaches the next. The helpers at the top build documents whose archived
 * values are nonzero and told apart by their ids, so a value that lands in the wrong column or row
 * shows in a comparison. Damage is done by SQL statements run through ArchiveFixture between the
 * save and the load. The refused load is then checked against its one box and its one error-log
 * record, whose texts RefusalTexts makes readable.
 */
#include "ArchiveFixture.h"
#include "ArchiveIds.h"
#include "DemoProgram.h"
#include "DocumentFixture.h"
#include "OrderGuid.h"
#include "ProgramFolder.h"
#include "ProgramState.h"

#include <QRegularExpression>
#include <QtTest/QtTest>

#include <set>

namespace {

using ArchiveFixture::rows;

// Catalogue item ids used as item kinds in the trees below. orderRowsFollowTheDocument checks the
// rules the trailing comments give: a Shelf root and its Feet and Unknown children get rows, while
// a Bracket and everything below it get none.
constexpr int32_t Shelf = 102;   // not stored with its parent, but a root is always archived
constexpr int32_t Feet = 93;     // stored with its parent
constexpr int32_t Bracket = 172; // made again by the catalogue: not archived
constexpr int32_t Unknown = 9001; // not in the catalogue: archived

// Builds an item whose archived numbers are derived from uniqueId, so a row read back can be
// matched to the item it came from. For uniqueId 1, X is 10.5 + 1 = 11.5, the true object id 40 +
// 1 = 41 and the show object id 60 + 1 = 61, the values orderRowsFollowTheDocument expects in the
// shelf's item row. Material, drawing and mesh ids are 2, 3 and -1 on every item. The children are
// moved in as the item's subtree.
CEDItem record(int32_t id, int32_t uniqueId, std::vector<CEDItem> children = {})
{
    CEDItem item;
    item.gId = id;
    item.gMatId = 2;
    item.gDrawingId = 3;
    item.gMeshId = -1;
    item.gUniqueId = uniqueId;
    item.gTrueObjectId = 40 + uniqueId;
    item.gShowObjectId = 60 + uniqueId;
    item.gV = AxisVector(10.5f + uniqueId, 1000.25f, 0.5f);
    item.gCV = AxisVector(600, 20, 400.75f);
    item.gName = QStringLiteral("item %1").arg(uniqueId);
    item.gDescription = QStringLiteral("desc %1").arg(uniqueId);
    item.gChilds = std::move(children);
    return item;
}

// A view of the given width with a fixed depth of 600 and fixed spacings. The spacings 35.5 and
// 12.25 are fractions a binary float holds exactly, so they compare equal after their trip through
// the archive's number columns.
CEDView view(int32_t width, std::vector<CEDItem> items = {})
{
    CEDView v;
    v.gWidth = width;
    v.gDepth = 600;
    v.gSpacingLeft = 35.5f;
    v.gSpacingRight = 12.25f;
    v.gItems = std::move(items);
    return v;
}

// A door in the given slot whose fillings are (slot index, filling id) pairs, kept in the order
// given. ordersComeBackAsArchived passes them out of slot order to check that each filling keeps
// its own index rather than its position.
CEDDoor door(int32_t slot, std::vector<std::pair<int32_t, int32_t>> fillings)
{
    CEDDoor d;
    d.gIndex = slot;
    for (const auto &[index, id] : fillings) {
        CEDFilling filling;
        filling.gIndex = index;
        filling.gId = id;
        d.gFillings.push_back(filling);
    }
    return d;
}

// Every property field its own text (property p holds "p<p>"), property 18 the number 1.
void fillProperties(CSornDocument &d)
{
    // The array lists the fields by property number minus one. The null at index 17 marks property
    // 18, which is a number, so the loop skips it and gDeliveryAddrIsCustomer is set on its own
    // afterwards.
    QString *fields[] = {&d.gCustNo,       &d.gCompany,      &d.gCompPhone,    &d.gCompFax,     &d.gSalesman,
                         &d.gOrderDate,    &d.gDeliveryDate, &d.gCustName,     &d.gCustAddress, &d.gCustPhone,
                         &d.gCustPhoneDay, &d.gGoodsAddress, &d.gGoodsMark,    &d.gOther,       &d.gConditions,
                         &d.gOrderNo,      &d.gBatchOrderNo, nullptr,          &d.gGoodsAddressLine2,
                         &d.gExtraText,    &d.gExtraCost,    &d.gShowTax,      &d.gShowRabatt,  &d.gRebate1,
                         &d.gRebate2,      &d.gRebate3,      &d.gRebate4};
    for (int p = 1; p <= 27; ++p)
        if (fields[p - 1])
            *fields[p - 1] = QStringLiteral("p%1").arg(p);
    d.gDeliveryAddrIsCustomer = 1;
}

// The values the rows after 28 keep, each its own: texts "p<row>", numbers and two accessories.
void fillFurther(CSornDocument &d)
{
    // The texts take rows 29 to 36 in this order, so gResAdress holds "p29", gResCity "p31" and
    // gGoodsAddressAdditional "p36". furtherRows builds the same rows from the same numbering.
    QString *texts[] = {&d.gResAdress,       &d.gResZip,          &d.gResCity,
                        &d.gDtValidity,      &d.gDtDate,          &d.gGoodsAddressZip,
                        &d.gGoodsAddressCity, &d.gGoodsAddressAdditional};
    int row = 29;
    for (QString *text : texts)
        *text = QStringLiteral("p%1").arg(row++);
    // These nine numbers are the values of rows 37 to 45, in the order furtherRows lists them: 80,
    // 1, 3, 12, 738, 21, 4, 2, 9. Row 46, the accessory count, is 2 from the two accessories set
    // below.
    d.gOverlap = 80;
    d.gDoors.gIsFixed = 1;
    d.gSideBars = 3;
    d.gSideBarColor = 12;
    d.gDoors.gLighting = 738;
    d.gDoors.gLightColor = 21;
    d.gDoors.gLightQty = 4;
    d.gDoors.gPositionStopQty = 2;
    d.gDoors.gFoldingDoorMaterial = 9;
    // Each accessory fills four rows from row 100 in furtherRows: id, amount, cut length as text,
    // and article id. The second accessory leaves its cut length and article id at their defaults,
    // which the rows expect as "0" and the empty text in rows 106 and 107.
    CEDArticle cut;
    cut.gId = 6000;
    cut.gArticleId = QStringLiteral("A-6000");
    cut.gAmount = 2;
    cut.gCutoffLength = 1234.56f; // no whole number, no short decimal of a Single
    CEDArticle plain;
    plain.gId = 6001;
    plain.gAmount = 1;
    d.gAccessories = {cut, plain};
}

// The rows after 28 that fillFurther gives, as "pp_id|sval|ival".
QStringList furtherRows()
{
    // Rows 29 to 36 carry the texts of fillFurther, "p<row>", and no number.
    QStringList rows;
    for (int p = 29; p <= 36; ++p)
        rows << QStringLiteral("%1|p%1|NULL").arg(p);
    // Rows 37 to 46, one number each. The last one, 2, is the count of the two accessories.
    const int numbers[] = {80, 1, 3, 12, 738, 21, 4, 2, 9, 2};
    int p = 37;
    for (const int number : numbers)
        rows << QStringLiteral("%1|NULL|%2").arg(p++).arg(number);
    // Accessory rows, four to an accessory from 100. Row 102 keeps the cut length 1234.56f as the
    // text 1234.56, the shortest decimal that gives the same Single back, and not a longer
    // expansion of it.
    rows << QStringLiteral("100|NULL|6000") << QStringLiteral("101|NULL|2") << QStringLiteral("102|1234.56|NULL")
         << QStringLiteral("103|A-6000|NULL") << QStringLiteral("104|NULL|6001") << QStringLiteral("105|NULL|1")
         << QStringLiteral("106|0|NULL") << QStringLiteral("107||NULL");
    return rows;
}

// A document with every archived value of its own.
CSornDocument fullDocument()
{
    // Sets every projects column and door-set value to a nonzero number, so a column that is read
    // or written as 0 shows up in the projects row checks. gDoors holds counts and styles but no
    // doors, so saving this document writes no door rows.
    CSornDocument d;
    d.gName = QStringLiteral("Hall closet");
    d.gInteriorModel = 3;
    d.gWallType = 7;
    d.gColorTheme = 2;
    d.gNumViews = 2;
    d.gHeight = 2400;
    d.gCeilingHeight = 2550;
    d.gTotalWidth = 3100;
    d.gDoors.gProfile = 3301;
    d.gDoors.gWall = 2;
    d.gDoors.gFloor = 3;
    d.gDoors.gNumDoors = 3;
    d.gDoors.gNumFillings = 2;
    d.gDoors.gStyle = 3252;
    d.gDoors.gType = 12;
    fillProperties(d);
    return d;
}

// A tree as text: item id, unique id and children in brackets, depth first.
QString tree(const std::vector<CEDItem> &items)
{
    // Recurses into the children and joins siblings with commas. Two trees therefore give equal
    // texts only when ids, unique ids, nesting and sibling order all match. For example,
    // record(Unknown, 1, {record(Feet, 2)}) reads "9001/1[93/2]".
    QStringList parts;
    for (const CEDItem &item : items)
        parts << QStringLiteral("%1/%2").arg(item.gId).arg(item.gUniqueId)
                     + (item.gChilds.empty() ? QString() : QStringLiteral("[") + tree(item.gChilds) + u']');
    return parts.join(u',');
}

// Returns the text of the last box shown since the messages were last cleared, or the empty text
// when none was shown. save and load clear the messages only on success, so after a failure this
// is the failure's box.
QString lastBox() { return TestSupport::messages().shown().empty() ? QString() : TestSupport::messages().shown().back().box.text; }

// Counts all rows of a table. The table name goes into the statement as text, and only the literal
// names written in this file are passed.
int count(const char *table) { return rows(QStringLiteral("select count(*) from %1").arg(QLatin1String(table))).value(0).toInt(); }

// Every key translates to itself but the refusals of a damaged order, whose texts show each
// value filled in.
class RefusalTexts : public TextTranslator
{
public:
    // Maps each refusal key to a pattern that shows every placeholder it fills. The texts the
    // tests expect therefore read like "order [...]: where = value, whole min..max". Any other key
    // is returned as it is through value(key, key), so the tests can compare the other box texts
    // literally.
    QString TranslateControl(const QString &key) override
    {
        static const QHash<QString, QString> texts{
            {QStringLiteral("ORDER_NAMED"), QStringLiteral("order [%ORDERNO%|%S%|%ID%]")},
            {QStringLiteral("ORDER_NAMED_UNNUMBERED"), QStringLiteral("order [|%S%|%ID%]")},
            {QStringLiteral("ORDER_NAMED_ID"), QStringLiteral("order [%ID%]")},
            {QStringLiteral("ORDER_VALUE_NOT_WHOLE"), QStringLiteral("%ORDER%: %WHERE% = %VALUE%, whole %MIN%..%MAX%")},
            {QStringLiteral("ORDER_VALUE_NOT_NUMBER"), QStringLiteral("%ORDER%: %WHERE% = %VALUE%, number %MIN%..%MAX%")},
            {QStringLiteral("ORDER_VALUE_MISSING"), QStringLiteral("%ORDER%: %WHERE% holds no value")},
            {QStringLiteral("ORDER_VALUE_PROPERTY"), QStringLiteral("property %P%")},
            {QStringLiteral("ORDER_VALUE_BINARY"), QStringLiteral("%COUNT% bytes")},
            {QStringLiteral("ORDER_ROW_MISSING"), QStringLiteral("%ORDER%: %WHERE% has no row")},
            {QStringLiteral("ORDER_ACCESSORY_PAST_COUNT"), QStringLiteral("%ORDER%: %WHERE% of accessory %VALUE% past %MAX%")},
            {QStringLiteral("ORDER_ITEM_TWICE"), QStringLiteral("%ORDER%: item row %VALUE% met twice")},
            {QStringLiteral("ORDER_ITEMS_TOO_DEEP"), QStringLiteral("%ORDER%: deeper than %MAX% at row %VALUE%")},
            {QStringLiteral("ORDER_ITEM_UNREACHED"), QStringLiteral("%ORDER%: item row %VALUE% unreached, parent %P%")},
            {QStringLiteral("ORDER_ITEMS_LOST"), QStringLiteral("%ORDER%: %COUNT% of %MAX% item rows")},
            {QStringLiteral("ORDER_ITEM_OTHER_VIEW"), QStringLiteral("%ORDER%: item row %VALUE% under %P% of view %V%")},
            {QStringLiteral("ORDER_ID_TOO_LARGE"), QStringLiteral("no id left in %T%: next %ID%, at most %MAX%")},
            {QStringLiteral("ORDER_TOO_MANY_ACCESSORIES"), QStringLiteral("%COUNT% accessories, at most %MAX%")},
        };
        return texts.value(key, key);
    }
};

// The range suffixes of the two number refusals as the tests expect them. One is the 32-bit signed
// range; the other is plus or minus the largest finite Single, about 3.40282347e38. The refusal
// texts built below end with one of these.
const QString WholeRange = QStringLiteral(", whole -2147483648..2147483647");
const QString SingleRange = QStringLiteral(", number -3.40282347e+38..3.40282347e+38");

// An order with one of everything the reader converts: a view with an item, a door with a
// filling, its order number and name.
CSornDocument damageableOrder()
{
    // Starts from fullDocument, so every property row is written. One view with one item, and one
    // door with one filling, make each damage statement below hit exactly one row of
    // project_views, project_items, project_doors and project_fillings.
    CSornDocument d = fullDocument();
    d.gOrderNo = QStringLiteral("A-4711");
    d.gNotArchived = CSornDocument::Lighting;
    d.views() = {view(3000, {record(Unknown, 1)})};
    d.gDoors.gDoors = {door(0, {{0, 3310}})};
    return d;
}

// The statements that put `literal` into `column` of `table` for the order `id` (for pp_values,
// `column` is "ival <pp_id>" or "pp_id"). A NULL goes into a copy of the table without its
// constraints.
QStringList damage(const QString &table, const QString &column, const QString &literal, int32_t id)
{
    // The copy, the drop and the rename all come before the update. The update therefore runs
    // against the copy under the table's own name, and the reader meets the NULL in the table it
    // queries.
    QStringList statements;
    if (literal == QLatin1String("NULL"))
        statements << QStringLiteral("create table loose as select * from %1").arg(table)
                   << QStringLiteral("drop table %1").arg(table) << QStringLiteral("alter table loose rename to %1").arg(table);
    const QString order = QString::number(id);
    const QString views = QStringLiteral("(select id from project_views where project_id = %1)").arg(order);
    const QString doors = QStringLiteral("(select id from project_doors where project_id = %1)").arg(order);
    QString where;
    QString set = column;
    // For projects the row is the order's own row. The views and doors tables hold one row each
    // for damageableOrder. Item rows are found through the order's views. In the last branch,
    // filling rows are found through its doors, and any table not named above is treated as one
    // with a door_id column.
    if (table == QLatin1String("projects")) {
        where = QStringLiteral("id = ") + order;
    } else if (table == QLatin1String("pp_values")) {
        // A column given as "ival 28" names property row 28 and sets its ival. The column "pp_id"
        // instead changes the pp_id of property row 5, so that row ends up under another property
        // number, as whole("pp_values", "pp_id") does with 1099511627776.
        const bool property = column.startsWith(QLatin1String("ival"));
        where = QStringLiteral("project_id = %1 and pp_id = %2").arg(order, property ? column.section(u' ', 1) : QStringLiteral("5"));
        set = property ? QStringLiteral("ival") : column;
    } else if (table == QLatin1String("project_views") || table == QLatin1String("project_doors")) {
        where = QStringLiteral("project_id = ") + order;
    } else if (table == QLatin1String("project_items")) {
        where = QStringLiteral("view_id in ") + views;
    } else {
        where = QStringLiteral("door_id in ") + doors;
    }
    // The literal is spliced in as given, so data rows pass SQL literals: quoted texts such as
    // 'deep', blobs such as x'00ff10', NULL, or bare numbers such as 1e39.
    statements << QStringLiteral("update %1 set %2 = %3 where %4").arg(table, set, literal, where);
    return statements;
}

} // namespace

// Orders written into the archive tables of the catalogue database and read back.
class OrderArchiveTest : public QObject
{
    Q_OBJECT

    RefusalTexts translator_;
    // Counts the copies opened so far. init can then give each test function and each data row a
    // copy under a new name: archive1, archive2 and so on.
    int copies_ = 0;

    // Archives the document, answering its box should one show; the result of SaveDocument.
    static bool save(CSornDocument &document)
    {
        // The answer is set before the call, so any box SaveDocument shows is answered with OK. On
        // success the shown messages are cleared, so later checks see only later boxes. A failure
        // keeps its box for lastBox and verifyOneRefusal.
        TestSupport::messages().answer(Msg::Ok);
        const bool saved = document.SaveDocument();
        if (saved)
            TestSupport::messages().clear();
        return saved;
    }

    // Follows the same pattern as save, for LoadDocument: boxes are answered with OK, and they are
    // kept only after a failed load.
    static bool load(CSornDocument &document, int32_t id)
    {
        TestSupport::messages().answer(Msg::Ok);
        const bool loaded = document.LoadDocument(id);
        if (loaded)
            TestSupport::messages().clear();
        return loaded;
    }

    // The order of damageableOrder(), its number and name as given, archived with `literal` put
    // into the column; its archive id (0 after a failure).
    static int32_t archiveDamaged(const QString &table, const QString &column, const QString &literal,
                                  const QString &number = QStringLiteral("A-4711"), const QString &name = QStringLiteral("Hall closet"))
    {
        // The damage runs after the save, against the rows the order was just given, and uses the
        // gProjectId the save set. A failed save or a failed statement returns 0, which the
        // callers' id > 0 check catches before any load.
        CSornDocument d = damageableOrder();
        d.gOrderNo = number;
        d.gName = name;
        if (!save(d) || !ArchiveFixture::execute(damage(table, column, literal, d.gProjectId)))
            return 0;
        return d.gProjectId;
    }

    // The refusal of the order damageableOrder() archived as `id`.
    static QString refusalOf(int32_t id, const QString &refusal)
    {
        // Puts the number and the name in double quotes inside the ORDER_NAMED pattern of
        // RefusalTexts, followed by the archive id. This prefix fits only orders archived with the
        // defaults of archiveDamaged.
        return QStringLiteral("order [\"A-4711\"|\"Hall closet\"|%1]: ").arg(id) + refusal;
    }

    // A refused load: its one box, in the program's title with an OK button, and its one record
    // in the error log, both the text expected.
    static void verifyOneRefusal(const QString &expected)
    {
        // Compares both the box list and the log whole. A second box or a second log record for
        // the same failure fails the check just as a wrong text does.
        const auto &shown = TestSupport::messages().shown();
        QCOMPARE(int(shown.size()), 1);
        QCOMPARE(shown[0].box.text, expected);
        QCOMPARE(shown[0].box.title, QStringLiteral("TITLE1"));
        QCOMPARE(shown[0].box.buttons(), int(Msg::OkOnly));
        QCOMPARE(DemoProgram::loggedDescriptions(), QStringList{expected});
    }

private slots:
    void initTestCase()
    {
        // Loads the archive once for the whole run. init opens a new copy of it for every test
        // function, and the translator stays installed for all of them.
        QVERIFY(ArchiveFixture::loadCopy());
        TextTranslator::install(&translator_);
    }
    void cleanupTestCase() { ProgramState::reset(); }
    void init()
    {
        // Clearing the messages and deleting error.xml leaves the shown boxes and the error log
        // holding only what this case causes. verifyOneRefusal and the log checks depend on that.
        TestSupport::messages().clear();
        QFile::remove(ProgramFolder::file(QStringLiteral("error.xml")));
        QVERIFY(ArchiveFixture::openCopy(QStringLiteral("archive%1").arg(++copies_)));
    }

    void orderRowsFollowTheDocument()
    {
        // fillFurther adds the rows after 28 and two accessories. gNotArchived is set to a value
        // of its own, which row 28 must hold: 9 in the rows expected below.
        CSornDocument d = fullDocument();
        d.gOther.clear(); // an empty field is stored as an empty text
        d.gNotArchived = CSornDocument::SidePanels | CSornDocument::Accessories;
        fillFurther(d);
        // The shelf's children: feet and an unknown item are archived; the bracket is not, nor the
        // feet below it.
        d.views() = {view(3000, {record(Shelf, 1, {record(Feet, 2), record(Bracket, 3, {record(Feet, 4)}), record(Unknown, 5)})}),
                     view(2000)};
        // Counted before the save, so the check after it shows exactly one new projects row.
        const int projectsBefore = count("projects");

        QVERIFY(save(d));
        QVERIFY(d.gProjectId > 0);
        QCOMPARE(count("projects"), projectsBefore + 1);
        // Checks that num_views is 2 from gNumViews, that order_confirmed is 0, and that the guid
        // column holds the same text the save put into gGUID.
        QCOMPARE(rows(QStringLiteral("select Name, interior_model, wall_type, color_theme, Height, ceiling_height, total_width, "
                                     "door_profile, door_wall, door_floor, num_doors, num_fillings, door_style, door_type, "
                                     "num_views, order_confirmed, guid from projects where id = ?"),
                      {d.gProjectId}),
                 QStringList{QStringLiteral("Hall closet|3|7|2|2400|2550|3100|3301|2|3|3|2|3252|12|2|0|") + d.gGUID});
        // Requires the guid in upper-case 8-4-4-4-12 hex form without braces. The pattern is
        // anchored with \A and \z, so no leading or trailing character, not even a newline,
        // passes.
        QVERIFY(QRegularExpression(QStringLiteral("\\A[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}\\z"))
                    .match(d.gGUID).hasMatch());

        // 28 properties in the order they are written; 18 and 28 (what the order had that the
        // first 27 keep nothing of) numbers only, the others texts only; then the rows that keep
        // it, each a text or a number.
        QStringList expected;
        // The written order is 1 to 14, then 20 to 27, then 15 to 19, then 28, as the loop lists
        // them. Row 18 holds gDeliveryAddrIsCustomer, 1, as a number, and row 28 holds
        // gNotArchived. Row 14 is gOther, cleared above, and is stored as the empty text rather
        // than NULL. Every other row p holds "p<p>" from fillProperties.
        for (int p : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 20, 21, 22, 23, 24, 25, 26, 27, 15, 16, 17, 18, 19, 28})
            expected << (p == 18   ? QStringLiteral("18|NULL|1")
                         : p == 28 ? QStringLiteral("28|NULL|9")
                         : p == 14 ? QStringLiteral("14||NULL")
                                   : QStringLiteral("%1|p%1|NULL").arg(p));
        // The number of item rows last, once they are written.
        expected << furtherRows() << QStringLiteral("47|NULL|3");
        // Row 47 holds 3, for the three item rows written: the shelf, its feet and the unknown
        // item.
        QCOMPARE(rows(QStringLiteral("select pp_id, sval, ival from pp_values where project_id = ? order by rowid"), {d.gProjectId}),
                 expected);

        // view_index counts the views from 1 in document order. The view ids are read here to join
        // the item rows below.
        const QStringList views = rows(QStringLiteral("select id, Width, Depth, view_index, spacing_left, spacing_right "
                                                      "from project_views where project_id = ? order by rowid"),
                                       {d.gProjectId});
        QCOMPARE(views.size(), 2);
        const QString firstView = views[0].section(u'|', 0, 0);
        QCOMPARE(views[0].section(u'|', 1), QStringLiteral("3000|600|1|35.5|12.25"));
        QCOMPARE(views[1].section(u'|', 1), QStringLiteral("2000|600|2|35.5|12.25"));

        // Expects three item rows: the shelf as a root with parent -1, then its feet and its
        // unknown child, each with the shelf's row id as parent_id. The bracket (unique id 3) and
        // the feet below it (4) have no row, and the unknown child keeps unique id 5.
        const QStringList items = rows(QStringLiteral("select i.id, i.view_id, i.parent_id, i.item_id, i.unique_id from project_items i, "
                                                      "project_views v where i.view_id = v.id and v.project_id = ? order by i.rowid"),
                                       {d.gProjectId});
        QCOMPARE(items.size(), 3);
        // shelfRow also picks the row for the full-column check below. For unique id 1, X is 11.5,
        // show_object_id 61 and true_object_id 41. The sizes come from gCV. linked, mod_type and
        // mod_id, which record leaves unset, are expected as 0.
        const QString shelfRow = items[0].section(u'|', 0, 0);
        QCOMPARE(items[0].section(u'|', 1), firstView + QStringLiteral("|-1|102|1"));
        QCOMPARE(items[1].section(u'|', 1), firstView + u'|' + shelfRow + QStringLiteral("|93|2"));
        QCOMPARE(items[2].section(u'|', 1), firstView + u'|' + shelfRow + QStringLiteral("|9001|5"));
        // Every column of an item row.
        QCOMPARE(rows(QStringLiteral("select item_id, mat_id, X, Y, z, sx, sy, sz, linked, drawing_id, mesh_id, mod_type, mod_id, "
                                     "Name, Description, show_object_id, true_object_id, unique_id from project_items where id = ?"),
                      {shelfRow.toInt()}),
                 QStringList{QStringLiteral("102|2|11.5|1000.25|0.5|600|20|400.75|0|3|-1|0|0|item 1|desc 1|61|41|1")});
        // Without doors: no door rows.
        QCOMPARE(rows(QStringLiteral("select count(*) from project_doors where project_id = ?"), {d.gProjectId}),
                 QStringList{QStringLiteral("0")});
        QVERIFY(TestSupport::messages().shown().empty());
    }

    // Slots used as door indexes: three in a row, slots 0 and 2 with slot 1 left out, and no door
    // at all.
    void doorsKeepTheirSlots_data()
    {
        QTest::addColumn<QList<int>>("doorSlots");
        QTest::newRow("three doors") << QList<int>{0, 1, 2};
        QTest::newRow("a gap") << QList<int>{0, 2};
        QTest::newRow("none") << QList<int>{};
    }
    void doorsKeepTheirSlots()
    {
        QFETCH(QList<int>, doorSlots);
        CSornDocument d;
        // Each door gets fillings 0 and 1 with ids derived from its slot, 3310 + slot and 3320 +
        // slot, so the rows read back show which door each filling hangs under. The gap row
        // expects "2|0|3312" and "2|1|3322" for the door in slot 2.
        for (int slot : doorSlots)
            d.gDoors.gDoors.push_back(door(slot, {{0, 3310 + slot}, {1, 3320 + slot}}));
        QVERIFY(save(d));

        QStringList expected;
        for (int slot : doorSlots)
            expected << QStringLiteral("%1|0|%2").arg(slot).arg(3310 + slot) << QStringLiteral("%1|1|%2").arg(slot).arg(3320 + slot);
        // Ordering by the filling rowid follows the order the fillings were inserted: door by
        // door, filling 0 before filling 1.
        QCOMPARE(rows(QStringLiteral("select d.door_index, f.filling_index, f.filling_id from project_doors d, project_fillings f "
                                     "where f.door_id = d.id and d.project_id = ? order by f.rowid"),
                      {d.gProjectId}),
                 expected);
        QCOMPARE(rows(QStringLiteral("select count(*) from project_doors where project_id = ?"), {d.gProjectId}),
                 QStringList{QString::number(doorSlots.size())});
        // An empty door set: its seven columns hold 0.
        QCOMPARE(rows(QStringLiteral("select door_profile, door_wall, door_floor, num_doors, num_fillings, door_style, door_type "
                                     "from projects where id = ?"),
                      {d.gProjectId}),
                 QStringList{QStringLiteral("0|0|0|0|0|0|0")});
    }

    void archivedOrdersAreNotArchivedAgain()
    {
        // A nonzero gProjectId marks an order as already archived. The save is refused with a box
        // in the program's title, the archive tables compare equal to their contents before, and
        // the id stays 7.
        CSornDocument archived;
        archived.gProjectId = 7;
        const QStringList before = ArchiveFixture::archive();
        QVERIFY(!save(archived));
        QCOMPARE(lastBox(), QStringLiteral("Can't save order twice!"));
        QCOMPARE(TestSupport::messages().shown().back().box.title, QStringLiteral("TITLE1"));
        QCOMPARE(archived.gProjectId, 7);
        QCOMPARE(ArchiveFixture::archive(), before);

        // The same refusal applies to an order archived in this run. The second SaveDocument
        // leaves the rows, the id and the guid of the first save untouched.
        CSornDocument d;
        d.views() = {view(3000, {record(Unknown, 1)})};
        QVERIFY(save(d));
        const int32_t id = d.gProjectId;
        const QString guid = d.gGUID;
        const QStringList once = ArchiveFixture::archive();
        QVERIFY(!save(d));
        QCOMPARE(lastBox(), QStringLiteral("Can't save order twice!"));
        QCOMPARE(ArchiveFixture::archive(), once);
        QCOMPARE(d.gProjectId, id);
        QCOMPARE(d.gGUID, guid);
    }

    // Texts come back as they were stored, but for the archive's own conversion of a text that
    // reaches it without the live project's clean-up: a surrogate code unit without its partner
    // is stored as U+FFFD, its neighbours untouched.
    void textsTravelVerbatim_data()
    {
        // Texts that must come back unchanged: apostrophes, a text that would end an SQL statement
        // if it were spliced into one, non-ASCII letters, and 5000 characters followed by é. Each
        // row is named by its first 20 characters.
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("stored");
        for (const QString &text : {QStringLiteral("O'Brien's closet"), QStringLiteral("'; drop table projects; --"),
                                    QStringLiteral("Skåp på vinden"), QString(5000, u'x') + QStringLiteral("é")})
            QTest::newRow(qPrintable(text.left(20))) << text << text;
        // high is a high surrogate code unit and low a low one. A lone unit is replaced, and a
        // matched pair is kept. A high unit followed by a pair loses only the first unit. A low
        // unit before a high one is replaced along with it, since neither forms a pair in that
        // order.
        const QChar high(0xD83D), low(0xDE00), fffd(QChar::ReplacementCharacter);
        QTest::newRow("high before a letter") << QString(u'a') + high + QStringLiteral("bc") << QString(u'a') + fffd + QStringLiteral("bc");
        QTest::newRow("high before a pair") << QString(high) + high + low << QString(fffd) + high + low;
        QTest::newRow("low alone") << QString(u'x') + low + u'y' << QString(u'x') + fffd + u'y';
        QTest::newRow("high at the end") << QString(u'q') + high << QString(u'q') + fffd;
        QTest::newRow("low before high") << QString(u'r') + low + high + u's' << QString(u'r') + fffd + fffd + u's';
        QTest::newRow("a pair stays") << QString(u'z') + high + low + u'w' << QString(u'z') + high + low + u'w';
    }
    void textsTravelVerbatim()
    {
        QFETCH(QString, value);
        QFETCH(QString, stored);
        // Puts the same text into a projects column (the name), a property row (customer name, row
        // 8) and both text columns of an item row, so each table's path is checked.
        CSornDocument d;
        d.gName = value;
        d.gCustName = value;
        CEDItem item = record(Unknown, 1);
        item.gName = value;
        item.gDescription = value;
        d.views() = {view(3000, {item})};
        QVERIFY(save(d));

        CSornDocument back;
        QVERIFY(load(back, d.gProjectId));
        QCOMPARE(back.gName, stored);
        QCOMPARE(back.gCustName, stored);
        QCOMPARE(back.views().at(0).gItems.at(0).gName, stored);
        QCOMPARE(back.views().at(0).gItems.at(0).gDescription, stored);
        // The projects row is still present, once, after texts that look like SQL have been
        // stored.
        QCOMPARE(rows(QStringLiteral("select count(*) from projects where id = ?"), {d.gProjectId}), QStringList{QStringLiteral("1")});
    }

    void failedOrdersLeaveNoRow_data()
    {
        // Each trigger aborts one insert of the save. The first counts the item rows already under
        // the view and aborts the second one; the other aborts any filling. The reason is the
        // abort message, which the box must contain.
        QTest::addColumn<QString>("trigger");
        QTest::addColumn<QString>("reason");
        QTest::newRow("second item") << QStringLiteral(
            "create trigger refuse before insert on project_items when (select count(*) from project_items where view_id = "
            "new.view_id) >= 1 begin select raise(abort, 'second item refused'); end")
                                     << QStringLiteral("second item refused");
        QTest::newRow("a filling") << QStringLiteral("create trigger refuse before insert on project_fillings begin "
                                                     "select raise(abort, 'filling refused'); end")
                                   << QStringLiteral("filling refused");
    }
    void failedOrdersLeaveNoRow()
    {
        QFETCH(QString, trigger);
        QFETCH(QString, reason);
        QVERIFY(ArchiveFixture::execute({trigger}));
        // Two items in one view and one door with one filling, so each trigger meets the row it
        // aborts after some rows of the order have already been inserted.
        CSornDocument d = fullDocument();
        d.views() = {view(3000, {record(Unknown, 1), record(Unknown, 2)})};
        d.gDoors.gDoors = {door(0, {{0, 3310}})};
        const QStringList before = ArchiveFixture::archive();

        // The whole archive compares equal to its state before the save, so every row inserted
        // before the abort was rolled back.
        QVERIFY(!save(d));
        QCOMPARE(ArchiveFixture::archive(), before);
        // One failure, one box (the connection's own box of the statement is not shown besides).
        const auto &shown = TestSupport::messages().shown();
        QCOMPARE(int(shown.size()), 1);
        QVERIFY2(shown[0].box.text.contains(reason), qPrintable(shown[0].box.text));
        QCOMPARE(shown[0].box.title, QStringLiteral("TITLE1"));
        QCOMPARE(shown[0].box.buttons(), int(Msg::OkOnly));
        // The failed save leaves the document unarchived: no id and no guid.
        QCOMPARE(d.gProjectId, 0);
        QVERIFY(d.gGUID.isEmpty());

        // The connection is usable again: nothing of the transaction stays open.
        QVERIFY(ArchiveFixture::execute({QStringLiteral("drop trigger refuse")}));
        QVERIFY(save(d));
    }

    // The decoys take new.id + 1000, so reading the highest id of the table after an insert would
    // yield the decoy. Each trigger's when clause keeps it from firing on its own decoy: the decoy
    // project is named 'decoy', and the decoy view has project_id -5.
    void idsAreThoseOfTheRowsJustStored()
    {
        // After each insert a decoy with a higher id appears in the same table.
        QVERIFY(ArchiveFixture::execute(
            {QStringLiteral("create trigger decoy_project after insert on projects when new.Name <> 'decoy' begin "
                            "insert into projects (id, Name, interior_model, wall_type, color_theme, Height, ceiling_height, "
                            "total_width, door_profile, door_wall, door_floor, num_doors, num_fillings, door_style, door_type, "
                            "num_views) values (new.id + 1000, 'decoy', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0); end"),
             QStringLiteral("create trigger decoy_view after insert on project_views when new.project_id > 0 begin "
                            "insert into project_views (id, project_id, Width, Depth, view_index, spacing_left, spacing_right) "
                            "values (new.id + 1000, -5, 1, 1, 1, 0, 0); end")}));
        CSornDocument d;
        d.gName = QStringLiteral("real");
        d.views() = {view(2900, {record(Unknown, 1)})};
        QVERIFY(save(d));
        // The row under gProjectId carries the order's name and guid, so the id is that of the
        // order's own row and not the decoy's.
        QCOMPARE(rows(QStringLiteral("select Name, guid from projects where id = ?"), {d.gProjectId}),
                 QStringList{QStringLiteral("real|") + d.gGUID});
        // 28, the 19 rows after it and no accessory's; one item row.
        QCOMPARE(rows(QStringLiteral("select count(*) from pp_values where project_id = ?"), {d.gProjectId}),
                 QStringList{QStringLiteral("47")});
        QCOMPARE(rows(QStringLiteral("select ival from pp_values where project_id = ? and pp_id = 47"), {d.gProjectId}),
                 QStringList{QStringLiteral("1")});
        // The item joins to a view of width 2900, the order's view. A decoy view has width 1.
        QCOMPARE(rows(QStringLiteral("select v.Width from project_items i, project_views v where i.view_id = v.id and "
                                     "v.project_id = ?"),
                      {d.gProjectId}),
                 QStringList{QStringLiteral("2900")});
    }

    void unknownOrdersAreNotFound()
    {
        // An id far above those the archived orders here take. The load fails with the not-found
        // box in the program's title.
        CSornDocument d;
        QVERIFY(!load(d, 987654));
        QCOMPARE(lastBox(), QStringLiteral("Project Id not found!"));
        QCOMPARE(TestSupport::messages().shown().back().box.title, QStringLiteral("TITLE1"));
    }

    void ordersComeBackAsArchived()
    {
        CSornDocument d = fullDocument();
        fillFurther(d);
        // The bill of materials gets one entry that must not come back after the load.
        d.gArticles.push_back(CEDArticle());
        // Sets flags of its own, so the loaded gNotArchived can be checked against a known value
        // below.
        d.gNotArchived = CSornDocument::Lighting | CSornDocument::PositionStops | CSornDocument::FixedDoorWidths;
        // Three levels, items of a level in the order written.
        d.views() = {view(3000, {record(Unknown, 3, {record(Unknown + 1, 9, {record(Unknown + 2, 4), record(Unknown + 3, 2)}),
                                                     record(Unknown + 4, 1)}),
                                 record(Unknown + 5, 7)}),
                     view(2000)};
        // Fillings written out of their slot order come back with their own doorSlots.
        d.gDoors.gDoors = {door(2, {{1, 3311}, {0, 3312}}), door(0, {{0, 3313}})};
        // Unique ids within a level are out of order (3 and 7 at the root, 9 and 1 below, 4 and 2
        // below that). tree() therefore compares equal only when siblings come back in the order
        // written, not sorted.
        QVERIFY(save(d));

        CSornDocument back;
        QVERIFY(load(back, d.gProjectId));
        // The load sets the archive id but leaves the guid empty.
        QCOMPARE(back.gProjectId, d.gProjectId);
        QVERIFY(back.gGUID.isEmpty());
        QCOMPARE(back.gName, d.gName);
        // gNumViews comes back as 2 from the projects row, and gDeliveryAddrIsCustomer as 1 from
        // row 18.
        QCOMPARE((QList<int32_t>{back.gInteriorModel, back.gWallType, back.gColorTheme, back.gHeight, back.gCeilingHeight,
                                 back.gTotalWidth, back.gNumViews, back.gDeliveryAddrIsCustomer}),
                 (QList<int32_t>{3, 7, 2, 2400, 2550, 3100, 2, 1}));
        const CEDDoorContainer &doors = back.gDoors;
        QCOMPARE((QList<int32_t>{doors.gProfile, doors.gWall, doors.gFloor, doors.gNumDoors, doors.gNumFillings, doors.gStyle, doors.gType}),
                 (QList<int32_t>{3301, 2, 3, 3, 2, 3252, 12}));
        // expected holds exactly what fillProperties wrote, so the 26 text fields compare against
        // their "p<p>" values. gOther here is "p14", not cleared as it is in
        // orderRowsFollowTheDocument.
        CSornDocument expected;
        fillProperties(expected);
        for (QString CSornDocument::*field :
             {&CSornDocument::gCustNo, &CSornDocument::gCompany, &CSornDocument::gCompPhone, &CSornDocument::gCompFax,
              &CSornDocument::gSalesman, &CSornDocument::gOrderDate, &CSornDocument::gDeliveryDate, &CSornDocument::gCustName,
              &CSornDocument::gCustAddress, &CSornDocument::gCustPhone, &CSornDocument::gCustPhoneDay,
              &CSornDocument::gGoodsAddress, &CSornDocument::gGoodsMark, &CSornDocument::gOther, &CSornDocument::gConditions,
              &CSornDocument::gOrderNo, &CSornDocument::gBatchOrderNo, &CSornDocument::gGoodsAddressLine2,
              &CSornDocument::gExtraText, &CSornDocument::gExtraCost, &CSornDocument::gShowTax, &CSornDocument::gShowRabatt,
              &CSornDocument::gRebate1, &CSornDocument::gRebate2, &CSornDocument::gRebate3, &CSornDocument::gRebate4})
            QCOMPARE(back.*field, expected.*field);
        // What the rows after 28 keep, accessories in their order.
        CSornDocument further;
        fillFurther(further);
        for (QString CSornDocument::*field :
             {&CSornDocument::gResAdress, &CSornDocument::gResZip, &CSornDocument::gResCity, &CSornDocument::gDtValidity,
              &CSornDocument::gDtDate, &CSornDocument::gGoodsAddressZip, &CSornDocument::gGoodsAddressCity,
              &CSornDocument::gGoodsAddressAdditional})
            QCOMPARE(back.*field, further.*field);
        QCOMPARE((QList<int32_t>{back.gOverlap, back.gDoors.gIsFixed, back.gSideBars, back.gSideBarColor, back.gDoors.gLighting,
                                 back.gDoors.gLightColor, back.gDoors.gLightQty, back.gDoors.gPositionStopQty,
                                 back.gDoors.gFoldingDoorMaterial}),
                 (QList<int32_t>{80, 1, 3, 12, 738, 21, 4, 2, 9}));
        // Both accessories come back in their order with id, article id, amount and cut length.
        // The cut length 1234.56f compares equal as a float after its trip through the text row.
        QCOMPARE(back.gAccessories.size(), size_t(2));
        for (size_t i = 0; i < 2; ++i) {
            QCOMPARE(back.gAccessories[i].gId, further.gAccessories[i].gId);
            QCOMPARE(back.gAccessories[i].gArticleId, further.gAccessories[i].gArticleId);
            QCOMPARE(back.gAccessories[i].gAmount, further.gAccessories[i].gAmount);
            QCOMPARE(back.gAccessories[i].gCutoffLength, further.gAccessories[i].gCutoffLength);
        }
        // The grouped lines of the bill of materials the archive does not hold: the catalogue
        // makes them again.
        QVERIFY(back.gArticles.empty());
        // Only the record of what it had.
        QCOMPARE(back.gNotArchived, 22);

        QCOMPARE(back.views().size(), size_t(2));
        QCOMPARE(tree(back.views()[0].gItems), tree(d.views()[0].gItems));
        QVERIFY(back.views()[1].gItems.empty());
        const CEDView &first = back.views()[0];
        // Row ids are set on the loaded views, items, doors and fillings.
        QVERIFY(first.gRowId > 0);
        QCOMPARE(first.gWidth, 3000);
        QCOMPARE(first.gSpacingLeft, 35.5f);
        QCOMPARE(first.gSpacingRight, 12.25f);
        const CEDItem &root = first.gItems[0];
        QVERIFY(root.gRowId > 0);
        // The root's first child has the row id after the root's, as item rows are written parent
        // before children in this fresh copy.
        QCOMPARE(root.gChilds[0].gRowId, root.gRowId + 1);
        const CEDItem &source = d.views()[0].gItems[0];
        QCOMPARE(root.gName, source.gName);
        QCOMPARE(root.gDescription, source.gDescription);
        // For the root, unique id 3: show_object_id 60 + 3 = 63 and true_object_id 40 + 3 = 43.
        // Linked, module type and module id are 0.
        QCOMPARE((QList<int32_t>{root.gMatId, root.gDrawingId, root.gMeshId, root.gLinked, root.gModuleType, root.gModuleId,
                                 root.gShowObjectId, root.gTrueObjectId}),
                 (QList<int32_t>{2, 3, -1, 0, 0, 0, 63, 43}));
        // Axes are indexed 1 to 3 here, as gV and gCV are read in this code.
        for (int axis = 1; axis <= 3; ++axis) {
            QCOMPARE(root.gV[axis], source.gV[axis]);
            QCOMPARE(root.gCV[axis], source.gCV[axis]);
        }

        // Doors in slot order, each filling with its own slot.
        QCOMPARE(doors.gDoors.size(), size_t(2));
        QCOMPARE(doors.gDoors[0].gIndex, 0);
        QCOMPARE(doors.gDoors[1].gIndex, 2);
        QVERIFY(doors.gDoors[0].gRowId > 0);
        QCOMPARE(doors.gDoors[0].gFillings.size(), size_t(1));
        // The fillings of slot 2 were written index 1, then index 0, and come back in that order,
        // each with its own index and id.
        const std::vector<CEDFilling> &fillings = doors.gDoors[1].gFillings;
        QCOMPARE(fillings.size(), size_t(2));
        QCOMPARE((QList<int32_t>{fillings[0].gIndex, fillings[0].gId, fillings[1].gIndex, fillings[1].gId}),
                 (QList<int32_t>{1, 3311, 0, 3312}));
        QVERIFY(fillings[0].gRowId > 0);
    }

    // Rows 1 to 27 holding no text read as the empty text (databases of the first programs may
    // keep an empty text so); a property number the program does not know changes nothing; an
    // order archived before row 28 was written has no record of what it had.
    void missingPropertyValuesReadAsEmpty()
    {
        // Row 8 (customer name) gets a NULL text, an unknown property 99 is added, and every row
        // from 28 up except 99 is removed.
        CSornDocument d = fullDocument();
        QVERIFY(save(d));
        const QString id = QString::number(d.gProjectId);
        QVERIFY(ArchiveFixture::execute({QStringLiteral("update pp_values set sval = NULL where pp_id = 8 and project_id = ") + id,
                                         QStringLiteral("insert into pp_values (project_id, pp_id, sval, ival) values (%1, 99, 'x', 5)").arg(id),
                                         QStringLiteral("delete from pp_values where pp_id >= 28 and pp_id <> 99 and project_id = ") + id}));
        CSornDocument back;
        QVERIFY(load(back, d.gProjectId));
        // The NULL text reads as the empty text, while the rows around it keep their values.
        QCOMPARE(back.gCustName, QString(""));
        QCOMPARE(back.gDeliveryAddrIsCustomer, 1);
        QCOMPARE(back.gCompany, QStringLiteral("p2"));
        QCOMPARE(back.gCustNo, QStringLiteral("p1"));
        QCOMPARE(back.gGoodsAddressLine2, QStringLiteral("p19"));
        // No record of what the archive does not keep: the order cannot say what it had.
        QCOMPARE(back.gNotArchived, CSornDocument::NotArchivedUnknown);
        // The door list stays empty because fullDocument writes no doors. gNumDoors 3 still comes
        // from the projects row.
        QVERIFY(back.gDoors.gDoors.empty());
        QCOMPARE(back.gDoors.gNumDoors, 3);
    }

    // A row the send always writes that holds no value or is missing, an item row that the item
    // trees of the order do not reach, and an item row met twice refuse the order naming it, the
    // row and what it holds: one box, logged once. Their near misses open whole.
    void damagedRowsAreRefusedByName_data()
    {
        QTest::addColumn<QStringList>("damage"); // %1 the order's id, %2 its child item's row, %3 its leaf's row
        QTest::addColumn<QString>("refusal");    // %2, %3 as in damage, %4 the child's parent, %5 the second view; empty: the order opens
        // Each data row holds damage statements with placeholders the test fills in. of ends a
        // where clause that picks one property row of the order.
        const QString of = QStringLiteral(" where project_id = %1 and pp_id = ");
        // Sets one property row's column to NULL, ival for number rows and sval for text rows, and
        // expects the refusal "property N holds no value".
        const auto nullIn = [&](int property, const char *column) {
            QTest::newRow(qPrintable(QStringLiteral("property %1: NULL").arg(property)))
                << QStringList{QStringLiteral("update pp_values set %1 = NULL").arg(QLatin1String(column)) + of + QString::number(property)}
                << QStringLiteral("property %1 holds no value").arg(property);
        };
        const auto missing = [&](int property) {
            QTest::newRow(qPrintable(QStringLiteral("property %1: no row").arg(property)))
                << QStringList{QStringLiteral("delete from pp_values") + of + QString::number(property)}
                << QStringLiteral("property %1 has no row").arg(property);
        };
        // Number rows: 18 and 28, 37 to 47, and the first accessory's id and amount in rows 100
        // and 101. Text rows: the first and last of 29 to 36, and the first accessory's cut length
        // and article id in rows 102 and 103.
        for (int property : {18, 28, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47, 100, 101})
            nullIn(property, "ival");
        for (int property : {29, 36, 102, 103})
            nullIn(property, "sval");
        // The removed rows cover the first 27, row 28, the rows after it through 47, and both
        // accessories. Row 107 is the last row of the second accessory.
        for (int property : {1, 2, 17, 18, 27, 28, 29, 36, 37, 45, 46, 100, 107})
            missing(property);
        // Sets the count in row 46 to 1 while rows 104 to 107 of the second accessory remain. The
        // refusal names row 104 as lying past the count.
        QTest::newRow("accessory rows past the count")
            << QStringList{QStringLiteral("update pp_values set ival = 1") + of + QStringLiteral("46")}
            << QStringLiteral("property 104 of accessory 2 past 1");
        // items changes one item row, chosen by id. %2 is filled with the second child of the
        // root, %3 with the leaf root.
        const QString items = QStringLiteral("update project_items set %1 where id = %2");
        // A parent_id that names no row of the order, the row itself, or -2 leaves the row outside
        // every tree grown from the roots (parent -1). It is refused as unreached, with the parent
        // it names.
        QTest::newRow("a parent_id naming no row") << QStringList{items.arg(QStringLiteral("parent_id = 987654"), QStringLiteral("%2"))}
                                                   << QStringLiteral("item row %2 unreached, parent 987654");
        QTest::newRow("a parent_id naming its own row") << QStringList{items.arg(QStringLiteral("parent_id = id"), QStringLiteral("%2"))}
                                                        << QStringLiteral("item row %2 unreached, parent %2");
        QTest::newRow("a parent_id of -2") << QStringList{items.arg(QStringLiteral("parent_id = -2"), QStringLiteral("%2"))}
                                           << QStringLiteral("item row %2 unreached, parent -2");
        // Moving both view ids by 500000 leaves all four item rows naming ids that no view holds.
        // None of the 4 rows that row 47 counts are read.
        QTest::newRow("a view id no item row names") << QStringList{QStringLiteral("update project_views set id = id + 500000 where project_id = %1")}
                                                     << QStringLiteral("0 of 4 item rows");
        // The leaf root moved to a view of no order leaves 3 of 4 rows read. The root's second
        // child moved to that view keeps its parent inside the order, and is refused as lying
        // under the root of view 424242. Moved to the order's second view, it is refused as lying
        // under the root of that view.
        QTest::newRow("an item row of another order")
            << QStringList{QStringLiteral("update project_items set view_id = 424242 where id = %3")} << QStringLiteral("3 of 4 item rows");
        QTest::newRow("an item row of another order under one of its items")
            << QStringList{QStringLiteral("update project_items set view_id = 424242 where id = %2")}
            << QStringLiteral("item row %2 under %4 of view 424242");
        QTest::newRow("an item row of its other view under one of its items")
            << QStringList{QStringLiteral("update project_items set view_id = (select max(id) from project_views where project_id = %1) "
                                          "where id = %2")}
            << QStringLiteral("item row %2 under %4 of view %5");
        // Sets the leaf root's id to the least 32-bit value. The expected refusal names it as met
        // twice.
        QTest::newRow("an item row id of -2^31") << QStringList{items.arg(QStringLiteral("id = -2147483648"), QStringLiteral("%3"))}
                                                 << QStringLiteral("item row -2147483648 met twice");
        // Near misses: an order archived before the rows after 28, or before row 28 too; before the
        // number of item rows; with no item rows at all; an empty text in a row after 28.
        QTest::newRow("archived before the rows after 28") << QStringList{QStringLiteral("delete from pp_values where project_id = %1 and pp_id > 28")}
                                                           << QString();
        QTest::newRow("archived before row 28") << QStringList{QStringLiteral("delete from pp_values where project_id = %1 and pp_id >= 28")}
                                                << QString();
        QTest::newRow("archived before the number of item rows") << QStringList{QStringLiteral("delete from pp_values") + of + QStringLiteral("47")}
                                                                 << QString();
        // Row 47 is set to 0 along with the deletion, so the count of item rows read matches the
        // count stored and the order opens with its door only.
        QTest::newRow("doors only") << QStringList{QStringLiteral("delete from project_items where view_id in (select id from project_views where project_id = %1)"),
                                                   QStringLiteral("update pp_values set ival = 0") + of + QStringLiteral("47")}
                                    << QString();
        QTest::newRow("an empty text after 28") << QStringList{QStringLiteral("update pp_values set sval = ''") + of + QStringLiteral("31")}
                                                << QString();
    }
    void damagedRowsAreRefusedByName()
    {
        QFETCH(QStringList, damage);
        QFETCH(QString, refusal);
        CSornDocument d = fullDocument();
        fillFurther(d);
        d.gOrderNo = QStringLiteral("A-4711");
        // A root with two children, and a leaf root.
        d.views() = {view(3000, {record(Unknown, 1, {record(Unknown, 2), record(Unknown, 3)}), record(Unknown, 4)}), view(2000)};
        d.gDoors.gDoors = {door(0, {{0, 3310}})};
        QVERIFY(save(d));
        // Ordered by id, the four rows are the root, its two children and the leaf root, with ids
        // rising in the order written. child is the root's second child and leaf the second root.
        const QStringList items = rows(QStringLiteral("select i.id from project_items i, project_views v where i.view_id = v.id and "
                                                      "v.project_id = ? order by i.id"),
                                       {d.gProjectId});
        QCOMPARE(items.size(), 4);
        const QString root = items[0];
        const QString child = items[2];
        const QString leaf = items[3];
        // The second view's id fills %5 in the refusals that move an item row into it.
        const QString secondView = rows(QStringLiteral("select id from project_views where project_id = ? and view_index = 2"),
                                        {d.gProjectId})
                                       .value(0);
        QStringList statements;
        // Copies each statement before calling replace, which changes a QString in place, so the
        // fetched list itself stays as it was.
        for (const QString &statement : damage)
            statements << QString(statement).replace(QStringLiteral("%1"), QString::number(d.gProjectId))
                              .replace(QStringLiteral("%2"), child)
                              .replace(QStringLiteral("%3"), leaf);
        QVERIFY(ArchiveFixture::execute(statements));
        CSornDocument back;
        const bool loaded = load(back, d.gProjectId);
        // A near miss must open whole: properties, both views and the door, with nothing logged.
        if (refusal.isEmpty()) {
            QVERIFY2(loaded, qPrintable(lastBox()));
            QCOMPARE(back.gCustNo, QStringLiteral("p1"));
            QCOMPARE(back.views().size(), size_t(2));
            QCOMPARE(back.gDoors.gDoors.size(), size_t(1));
            QVERIFY(DemoProgram::loggedDescriptions().isEmpty());
            return;
        }
        QVERIFY(!loaded);
        // The expected text gets the same row ids the damage used, plus the root for %4 and the
        // second view for %5.
        verifyOneRefusal(QStringLiteral("order [\"A-4711\"|\"Hall closet\"|%1]: ").arg(d.gProjectId)
                         + QString(refusal)
                               .replace(QStringLiteral("%2"), child)
                               .replace(QStringLiteral("%3"), leaf)
                               .replace(QStringLiteral("%4"), root)
                               .replace(QStringLiteral("%5"), secondView));
    }

    // An order whose rows after 28 are missing (archived before the archive wrote them) comes
    // back as its first 28 rows have it; one that has them comes back with all of them or not at
    // all: a row missing, a count of accessories out of range, an accessory without one of its
    // rows or rows of an accessory past the count end the load with a box naming the order and
    // the row.
    void furtherRowsComeBackAsTheyAre_data()
    {
        QTest::addColumn<QStringList>("damage"); // %1 the order's id
        QTest::addColumn<QString>("refusal");    // empty: the order loads
        QTest::addColumn<int>("overlap");
        QTest::addColumn<int>("lighting");
        QTest::addColumn<int>("accessories");
        QTest::addColumn<QString>("resCity");
        const QString del = QStringLiteral("delete from pp_values where project_id = %1 and ");
        // When the order is whole, the values come from fillFulther: overlap 80, lighting 738, two
        // accessories and "p31" from row 31. When every row after 28 is gone, all four are at
        // their defaults.
        QTest::newRow("whole") << QStringList{} << QString() << 80 << 738 << 2 << "p31";
        QTest::newRow("archived before") << QStringList{del + QStringLiteral("pp_id > 28")} << QString() << 0 << 0 << 0 << "";
        // One row missing of those the send writes: the order would open without what it keeps.
        QTest::newRow("without the overlap") << QStringList{del + QStringLiteral("pp_id = 37")}
                                             << QStringLiteral("property 37 has no row") << 0 << 0 << 0 << "";
        QTest::newRow("without the count of accessories") << QStringList{del + QStringLiteral("pp_id = 46")}
                                                           << QStringLiteral("property 46 has no row") << 0 << 0 << 0 << "";
        // A count of 1 with both accessories' rows present is refused at row 104. A count of 2
        // with the rows from 104 on removed is refused as a missing row. Counts of -1 and 8168
        // fall just outside 0..8167.
        QTest::newRow("a count of one") << QStringList{QStringLiteral("update pp_values set ival = 1 where pp_id = 46 and project_id = %1")}
                                        << QStringLiteral("property 104 of accessory 2 past 1") << 0 << 0 << 0 << "";
        QTest::newRow("a count of two, the rows of the second gone")
            << QStringList{del + QStringLiteral("pp_id >= 104")} << QStringLiteral("property 104 has no row") << 0 << 0 << 0 << "";
        QTest::newRow("a count below 0")
            << QStringList{QStringLiteral("update pp_values set ival = -1 where pp_id = 46 and project_id = %1")}
            << QStringLiteral("property 46 = -1, whole 0..8167") << 0 << 0 << 0 << "";
        QTest::newRow("a count past the most")
            << QStringList{QStringLiteral("update pp_values set ival = 8168 where pp_id = 46 and project_id = %1")}
            << QStringLiteral("property 46 = 8168, whole 0..8167") << 0 << 0 << 0 << "";
        // Removing row 106 leaves the second accessory without its cut length. '12x' in row 102 is
        // a text that does not read as a number.
        QTest::newRow("an accessory without its cut length") << QStringList{del + QStringLiteral("pp_id = 106")}
                                                            << QStringLiteral("property 106 has no row") << 0 << 0 << 0
                                                            << "";
        QTest::newRow("a cut length that is no number")
            << QStringList{QStringLiteral("update pp_values set sval = '12x' where pp_id = 102 and project_id = %1")}
            << QStringLiteral("property 102 = \"12x\", number") << 0 << 0 << 0 << "";
    }
    void furtherRowsComeBackAsTheyAre()
    {
        QFETCH(QStringList, damage);
        QFETCH(QString, refusal);
        QFETCH(int, overlap);
        QFETCH(int, lighting);
        QFETCH(int, accessories);
        QFETCH(QString, resCity);
        CSornDocument d = fullDocument();
        fillFurther(d);
        QVERIFY(save(d));
        QStringList statements;
        // arg fills %1, the only placeholder these statements carry.
        for (const QString &statement : damage)
            statements << statement.arg(d.gProjectId);
        QVERIFY(ArchiveFixture::execute(statements));
        CSornDocument back;
        // The load must succeed exactly when the row expects no refusal. A refusal is matched as
        // part of the last box's text, without its range suffix.
        QCOMPARE(load(back, d.gProjectId), refusal.isEmpty());
        if (!refusal.isEmpty()) {
            QVERIFY2(lastBox().contains(refusal), qPrintable(lastBox()));
            return;
        }
        QCOMPARE(back.gOverlap, overlap);
        QCOMPARE(back.gDoors.gLighting, lighting);
        QCOMPARE(int(back.gAccessories.size()), accessories);
        QCOMPARE(back.gResCity, resCity);
        // Row 1 reads back in every case that opens, so the first 28 rows load whatever happens to
        // the rows after them.
        QCOMPARE(back.gCustNo, QStringLiteral("p1"));
    }

    // The archive keeps as many accessories as its 16-bit property numbers hold; an order with
    // more is refused whole, before a row is written, in the language's words.
    void ordersWithTooManyAccessoriesAreRefused()
    {
        CSornDocument d;
        // Makes 8168 accessories, one past MostArchivedAccessories. At four rows an accessory from
        // row 100, as furtherRows lays them out, 8167 accessories end at row 100 + 4 × 8167 − 1 =
        // 32767, the largest 16-bit signed number.
        d.gAccessories.resize(size_t(CSornDocument::MostArchivedAccessories) + 1);
        const QStringList before = ArchiveFixture::archive();
        QVERIFY(!save(d));
        // The refusal shows count and limit through ORDER_TOO_MANY_ACCESSORIES, the archive stays
        // as it was, and the order gets no id.
        QCOMPARE(lastBox(), QStringLiteral("8168 accessories, at most 8167"));
        QCOMPARE(ArchiveFixture::archive(), before);
        QCOMPARE(d.gProjectId, 0);
    }

    // A row with an id past the largest Long (another program's, or damage) in a table the order
    // is written to makes SQLite number every new row after it. The order is archived under the ids
    // after the largest that fits instead, its rows joined by them, and reopens whole; so does the
    // next. A row at an id below 1 alone in its table does not give the order an id of none. A row
    // at the top of the range sends the order's rows to the lowest free ids.
    void strayRowIdsLeaveTheArchiveWorking_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<qlonglong>("stray");
        QTest::addColumn<int>("archived"); // orders of the two sent that are archived
        QTest::addColumn<QString>("refusal");
        // 2^31 is one past the largest 32-bit id and is tried in each of the five tables. The
        // items table also gets 9223372036854775806, one below the largest 64-bit integer.
        const qlonglong past = 2147483648LL;
        for (const char *table : {"projects", "project_views", "project_items", "project_doors", "project_fillings"})
            QTest::addRow("%s, id 2147483648", table) << QString::fromLatin1(table) << past << 2 << QString();
        QTest::newRow("project_items, id 9223372036854775806")
            << QStringLiteral("project_items") << 9223372036854775806LL << 2 << QString();
        // -5 in an emptied projects table, where it is the only row and lies below 1.
        QTest::newRow("projects alone, id -5") << QStringLiteral("projects") << -5LL << 2 << QString();
        // A row at the top of the range leaves every id below it free: the orders take free ids
        // that fit, their rows of one table still in the order written.
        for (const char *table : {"projects", "project_views", "project_items", "project_doors", "project_fillings"})
            for (const qlonglong top : {2147483646LL, 2147483647LL})
                QTest::addRow("%s, id %lld", table, top) << QString::fromLatin1(table) << top << 2 << QString();
    }
    void strayRowIdsLeaveTheArchiveWorking()
    {
        QFETCH(QString, table);
        QFETCH(qlonglong, stray);
        QFETCH(int, archived);
        QFETCH(QString, refusal);
        // One insert per table. Each stray row hangs off project, view or door id -99, or is a
        // project with order_confirmed 1, so it belongs to no order the sends write.
        const QHash<QString, QString> strayRow{
            {QStringLiteral("projects"),
             QStringLiteral("insert into projects (id, interior_model, wall_type, color_theme, Height, ceiling_height, total_width, "
                            "door_profile, door_wall, door_floor, num_doors, num_fillings, door_style, door_type, num_views, "
                            "order_confirmed) values (%1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1)")},
            {QStringLiteral("project_views"), QStringLiteral("insert into project_views (id, project_id, Width, Depth, view_index, "
                                                             "spacing_left, spacing_right) values (%1, -99, 1, 1, 1, 0, 0)")},
            {QStringLiteral("project_items"),
             QStringLiteral("insert into project_items (id, view_id, parent_id, item_id, mat_id, X, Y, z, sx, sy, sz, linked, "
                            "drawing_id, mesh_id, mod_type, mod_id, show_object_id, true_object_id, unique_id) values "
                            "(%1, -99, -1, 1, 1, 0, 0, 0, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0)")},
            {QStringLiteral("project_doors"), QStringLiteral("insert into project_doors (id, door_index, project_id) values (%1, 0, -99)")},
            {QStringLiteral("project_fillings"),
             QStringLiteral("insert into project_fillings (id, door_id, filling_index, filling_id) values (%1, -99, 0, 1)")},
        };
        // A stray id below 1 is checked alone in its table, so the archive is emptied first.
        if (stray < 1)
            QVERIFY(ArchiveFixture::execute(ArchiveFixture::emptied()));
        // The stray row goes in before either send, so both sends meet it.
        QVERIFY(ArchiveFixture::execute({strayRow.value(table).arg(stray)}));

        // Three items, the second the child of the first, the third a root after it; two doors, two
        // fillings on the first.
        const auto order = [] {
            // The lambda builds a new document for each send, so the second send is not refused as
            // an order already archived.
            CSornDocument d = damageableOrder();
            d.views() = {view(3000, {record(Unknown, 1, {record(Feet, 2)}), record(Unknown, 3)})};
            d.gDoors.gDoors = {door(0, {{0, 3310}, {1, 3311}}), door(1, {})};
            return d;
        };
        for (int send = 0; send < 2; ++send) {
            // Boxes and the log are reset per send, so verifyOneRefusal sees only this send's.
            TestSupport::messages().clear();
            QFile::remove(ProgramFolder::file(QStringLiteral("error.xml")));
            CSornDocument d = order();
            const QStringList before = ArchiveFixture::archive();
            if (send >= archived) {
                QVERIFY(!save(d));
                verifyOneRefusal(refusal);
                QCOMPARE(ArchiveFixture::archive(), before);
                QCOMPARE(d.gProjectId, 0);
                continue;
            }
            QVERIFY2(save(d), qPrintable(lastBox()));
            // Every row of the order must land between 1 and 2^31 − 1 and still join to its
            // parent.
            QVERIFY(d.gProjectId >= 1);
            const QVariantList id{d.gProjectId};
            // Every row of the order under an id that fits, joined to its parent by it.
            for (const QString &ids :
                 {QStringLiteral("select id from project_views where project_id = ?"),
                  QStringLiteral("select id from project_items where view_id in (select id from project_views where project_id = ?)"),
                  QStringLiteral("select id from project_doors where project_id = ?"),
                  QStringLiteral("select id from project_fillings where door_id in (select id from project_doors where project_id = ?)")})
                for (const QString &rowId : rows(ids, id))
                    QVERIFY2(rowId.toLongLong() >= 1 && rowId.toLongLong() <= 2147483647LL, qPrintable(ids + u' ' + rowId));
            // Three item rows, each with parent -1 or a parent id that an existing item row holds.
            QCOMPARE(rows(QStringLiteral("select count(*) from project_items where view_id in (select id from project_views where "
                                         "project_id = ?) and (parent_id = -1 or parent_id in (select id from project_items))"),
                          id),
                     QStringList{QStringLiteral("3")});
            QCOMPARE(rows(QStringLiteral("select count(*) from project_fillings where door_id in (select id from project_doors "
                                         "where project_id = ?)"),
                          id),
                     QStringList{QStringLiteral("2")});
            // The other program's row stays as it was.
            QCOMPARE(rows(QStringLiteral("select count(*) from %1 where id = ?").arg(table), {stray}), QStringList{QStringLiteral("1")});

            CSornDocument back;
            // Loading back compares the item tree, both doors, the second filling's id 3311 and
            // the order number, so the rows were joined by the ids they were given.
            QVERIFY2(load(back, d.gProjectId), qPrintable(lastBox()));
            QCOMPARE(tree(back.views().at(0).gItems), tree(d.views().at(0).gItems));
            QCOMPARE(int(back.gDoors.gDoors.size()), 2);
            QCOMPARE(int(back.gDoors.gDoors[0].gFillings.size()), 2);
            QCOMPARE(back.gDoors.gDoors[0].gFillings[1].gId, 3311);
            QCOMPARE(back.gOrderNo, QStringLiteral("A-4711"));
        }
    }

    // The row with the largest id of a table removed (by another program, or damage) and the rows
    // that name it left: SQLite gives its id to the next new row, which must not take them over.
    // The next order reopens with its own rows only, and its row 47 counts the item rows it wrote.
    void ordersNeverTakeOverRowsLeftBehind_data()
    {
        QTest::addColumn<QStringList>("damage"); // %1 the first order's id, %2 the row of its first item
        QTest::addColumn<QString>("leftBehind"); // the rows left behind, still as they were after the next order
        // Deleting the project row leaves its property, view and door rows behind. The query shows
        // their counts as "a/b/c".
        QTest::newRow("projects: the order's row")
            << QStringList{QStringLiteral("delete from projects where id = %1")}
            << QStringLiteral("select (select count(*) from pp_values where project_id = %1) || '/' || (select count(*) from "
                              "project_views where project_id = %1) || '/' || (select count(*) from project_doors where project_id = %1)");
        // Deleting the view leaves its seven item rows naming a view id that no row holds.
        QTest::newRow("project_views: the view with 7 items")
            << QStringList{QStringLiteral("delete from project_views where project_id = %1")}
            << QStringLiteral("select count(*) from project_items where view_id not in (select id from project_views)");
        // The first item, with its two children, moved to the top of the table, then removed.
        QTest::newRow("project_items: an item with 2 children")
            << QStringList{QStringLiteral("update project_items set parent_id = (select max(id) + 1 from project_items) where parent_id = %2"),
                           QStringLiteral("update project_items set id = (select max(id) + 1 from project_items) where id = %2"),
                           QStringLiteral("delete from project_items where id = (select max(id) from project_items)")}
            << QStringLiteral("select count(*) from project_items where parent_id > 0 and parent_id not in (select id from project_items)");
        // Deleting the door leaves its two fillings naming its id.
        QTest::newRow("project_doors: the door with 2 fillings")
            << QStringList{QStringLiteral("delete from project_doors where project_id = %1")}
            << QStringLiteral("select count(*) from project_fillings where door_id not in (select id from project_doors)");
    }
    void ordersNeverTakeOverRowsLeftBehind()
    {
        QFETCH(QStringList, damage);
        QFETCH(QString, leftBehind);
        // The first order, with 7 item rows and 2 fillings, is the one the damage leaves rows
        // behind from.
        CSornDocument first = damageableOrder();
        // 7 item rows, 2 fillings.
        first.views() = {view(2000, {record(Unknown, 1, {record(Unknown, 2), record(Unknown, 3)}), record(Unknown, 4, {record(Unknown, 5)}),
                                     record(Unknown, 6), record(Unknown, 7)})};
        first.gDoors.gDoors = {door(0, {{0, 3310}, {1, 3311}})};
        QVERIFY(save(first));
        // firstItem is the lowest item id of the first order. The items damage points its children
        // at the next top id, moves firstItem to that id and deletes it, so the two children name
        // exactly the id SQLite hands the next new item.
        const QString firstItem = rows(QStringLiteral("select min(i.id) from project_items i, project_views v where i.view_id = v.id "
                                                      "and v.project_id = ?"),
                                       {first.gProjectId})
                                      .value(0);
        QStringList statements;
        for (const QString &statement : damage)
            statements << QString(statement).replace(QStringLiteral("%1"), QString::number(first.gProjectId))
                              .replace(QStringLiteral("%2"), firstItem);
        QVERIFY(ArchiveFixture::execute(statements));
        // leftQuery is run before and after the next send. The check below it makes sure the
        // damage did leave rows behind.
        const QString leftQuery = QString(leftBehind).replace(QStringLiteral("%1"), QString::number(first.gProjectId));
        const QStringList left = rows(leftQuery);
        QVERIFY(left.value(0) != QLatin1String("0") && left.value(0) != QLatin1String("0/0/0"));

        // 10 item rows over two levels below a root, 2 doors with a filling each.
        CSornDocument next = damageableOrder();
        // A new order number, so the loaded order is seen to be the next one.
        next.gOrderNo = QStringLiteral("B-4712");
        next.views() = {view(3000, {record(Unknown, 11, {record(Unknown, 12), record(Unknown, 13), record(Unknown, 14)}),
                                    record(Unknown, 15, {record(Unknown, 16, {record(Unknown, 17)})}), record(Unknown, 18),
                                    record(Unknown, 19), record(Unknown, 20)})};
        next.gDoors.gDoors = {door(0, {{0, 3312}}), door(1, {{0, 3313}})};
        QVERIFY2(save(next), qPrintable(lastBox()));
        // Row 47 counts the ten item rows this send wrote and nothing it could have picked up.
        QCOMPARE(rows(QStringLiteral("select ival from pp_values where project_id = ? and pp_id = 47"), {next.gProjectId}),
                 QStringList{QStringLiteral("10")});
        // The rows left behind are neither changed nor taken over.
        QCOMPARE(rows(leftQuery), left);

        CSornDocument back;
        QVERIFY2(load(back, next.gProjectId), qPrintable(lastBox()));
        QCOMPARE(back.gOrderNo, QStringLiteral("B-4712"));
        QCOMPARE(int(back.views().size()), 1);
        QCOMPARE(tree(back.views()[0].gItems), tree(next.views()[0].gItems));
        QCOMPARE(int(back.gDoors.gDoors.size()), 2);
        // Fillings 3312 and 3313 come back one per door, in door order.
        for (int k = 0; k < 2; ++k) {
            QCOMPARE(int(back.gDoors.gDoors[size_t(k)].gFillings.size()), 1);
            QCOMPARE(back.gDoors.gDoors[size_t(k)].gFillings[0].gId, 3312 + k);
        }
    }

    // Row 47 holds the number of item rows the Send stored, not the rows that name its views: an
    // item row another program adds under the order's view while the order is stored makes the
    // view hold one row more than the Send stored, and the order is refused when it opens rather
    // than opened with that row. A row added under another view changes neither.
    void itemRowCountIsTheRowsTheSendStored_data()
    {
        QTest::addColumn<QString>("added"); // view_id and parent_id of the row added after the order's first item
        QTest::addColumn<QString>("byView"); // the item rows that name the order's views
        QTest::addColumn<QString>("refusal");
        // Added under the order's view, the extra row makes four rows there against three counted,
        // and the load is refused. Under view -5 the order keeps three rows and opens.
        QTest::newRow("under the order's view") << QStringLiteral("new.view_id, -1") << QStringLiteral("4")
                                                << QStringLiteral("4 of 3 item rows");
        QTest::newRow("under another view") << QStringLiteral("-5, -1") << QStringLiteral("3") << QString();
    }
    void itemRowCountIsTheRowsTheSendStored()
    {
        QFETCH(QString, added);
        QFETCH(QString, byView);
        QFETCH(QString, refusal);
        // Fires only on the insert with unique_id 1, the order's first item. The row it adds has
        // unique_id 99, so it does not fire on its own insert. Its view_id and parent_id come from
        // the data row.
        QVERIFY(ArchiveFixture::execute(
            {QStringLiteral("create trigger another after insert on project_items when new.unique_id = 1 begin insert into "
                            "project_items (view_id, parent_id, item_id, mat_id, X, Y, z, sx, sy, sz, linked, drawing_id, mesh_id, "
                            "mod_type, mod_id, show_object_id, true_object_id, unique_id) values (%1, 9001, 2, 0, 0, 0, 1, 1, 1, "
                            "0, 0, 0, 0, 0, 0, 0, 99); end")
                 .arg(added)}));
        CSornDocument d = damageableOrder();
        d.views() = {view(3000, {record(Unknown, 1, {record(Feet, 2)}), record(Unknown, 3)})};
        QVERIFY2(save(d), qPrintable(lastBox()));
        // Row 47 counts the three items the send wrote, whatever the trigger added.
        QCOMPARE(rows(QStringLiteral("select ival from pp_values where project_id = ? and pp_id = 47"), {d.gProjectId}),
                 QStringList{QStringLiteral("3")});
        QCOMPARE(rows(QStringLiteral("select count(*) from project_items where view_id in (select id from project_views where "
                                     "project_id = ?)"),
                      {d.gProjectId}),
                 QStringList{byView});
        // The trigger is dropped and error.xml removed before loading, so the log holds only the
        // load's refusal.
        QVERIFY(ArchiveFixture::execute({QStringLiteral("drop trigger another")}));
        QFile::remove(ProgramFolder::file(QStringLiteral("error.xml")));
        CSornDocument back;
        if (refusal.isEmpty()) {
            QVERIFY2(load(back, d.gProjectId), qPrintable(lastBox()));
            QCOMPARE(tree(back.views().at(0).gItems), tree(d.views().at(0).gItems));
        } else {
            QVERIFY(!load(back, d.gProjectId));
            verifyOneRefusal(refusalOf(d.gProjectId, refusal));
        }
    }

    // Which ids a table of the archive has taken: its rows' ids and the ids rows of other tables
    // name as its rows, within the range given; the lowest free one is found in one query, and
    // none when every id of the range is taken.
    void takenIdsAreTheRowsAndTheIdsNamed_data()
    {
        // largestTaken gives the largest id up to limit that is held or named. lowestFree asked
        // for one id gives the lowest free one, checked as 0 when none is free. except is the row
        // just stored, counted as free unless it is named.
        QTest::addColumn<QString>("table");
        QTest::addColumn<QStringList>("fixture");
        QTest::addColumn<qlonglong>("except");
        QTest::addColumn<qlonglong>("limit");
        QTest::addColumn<qlonglong>("largest");
        QTest::addColumn<qlonglong>("lowest");
        const QString doorRow = QStringLiteral("insert into project_doors (id, door_index, project_id) values (%1, 0, -7)");
        const QString fillingOf = QStringLiteral("insert into project_fillings (id, door_id, filling_index, filling_id) values (%1, %2, 0, 1)");
        const QStringList doors{doorRow.arg(1), doorRow.arg(2), doorRow.arg(4), fillingOf.arg(900).arg(3), fillingOf.arg(901).arg(7)};
        // Doors 1, 2 and 4 are held, and 3 and 7 are named by fillings. Up to 6, the largest taken
        // is 4 and the lowest free 5. Up to 7, the named 7 is the largest. With 2 as except, 2 is
        // free again, but 4 is still the largest.
        QTest::newRow("doors: rows 1 2 4, fillings naming 3 and 7, up to 6") << QStringLiteral("project_doors") << doors << 0LL << 6LL << 4LL << 5LL;
        QTest::newRow("doors: up to 7 takes the named 7") << QStringLiteral("project_doors") << doors << 0LL << 7LL << 7LL << 5LL;
        QTest::newRow("doors: the row just stored is free") << QStringLiteral("project_doors") << doors << 2LL << 6LL << 4LL << 2LL;
        // Adding door 5 takes every id from 1 to 5, so none is free up to 5.
        QTest::newRow("doors: every id up to 5 taken") << QStringLiteral("project_doors") << (QStringList(doors) << doorRow.arg(5))
                                                        << 0LL << 5LL << 5LL << 0LL;
        // Rows at -3 and 0 with limit 4: 1, 2 and 4 are held and 3 is named, and the search does
        // not go below 1, so no id is free.
        QTest::newRow("doors: rows below 1 give no free id below 1") << QStringLiteral("project_doors") << (QStringList(doors) << doorRow.arg(-3) << doorRow.arg(0))
                                                                   << 0LL << 4LL << 4LL << 0LL;
        const QString project = QStringLiteral("insert into projects (id, interior_model, wall_type, color_theme, Height, ceiling_height, "
                                               "total_width, door_profile, door_wall, door_floor, num_doors, num_fillings, door_style, "
                                               "door_type, num_views) values (%1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0)");
        // Project 2 is held; 1 is named by a property row, 3 by a view and 5 by a door (doorRow
        // with -7 replaced by 5). The largest taken is 5 and the lowest free 4. With project 4
        // added and limit 4, none is left.
        const QStringList projects{project.arg(2), QStringLiteral("insert into pp_values (project_id, pp_id, ival) values (1, 18, 0)"),
                                   QStringLiteral("insert into project_views (id, project_id, Width, Depth, view_index, spacing_left, "
                                                  "spacing_right) values (50, 3, 1, 1, 1, 0, 0)"),
                                   doorRow.arg(60).replace(QStringLiteral("-7"), QStringLiteral("5"))};
        QTest::newRow("projects: named by a property, a view and a door") << QStringLiteral("projects") << projects << 0LL << 100LL << 5LL << 4LL;
        QTest::newRow("projects: up to 4, none left") << QStringLiteral("projects") << (QStringList(projects) << project.arg(4)) << 0LL << 4LL << 4LL << 0LL;
        const QString item = QStringLiteral("insert into project_items (id, view_id, parent_id, item_id, mat_id, X, Y, z, sx, sy, sz, linked, "
                                            "drawing_id, mesh_id, mod_type, mod_id, show_object_id, true_object_id, unique_id) values "
                                            "(%1, %2, %3, 1, 1, 0, 0, 0, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0)");
        // Two item rows in view 3, the second under parent 4. For views, view_id 3 is taken and 1
        // is the lowest free. For items, parent 4 and rows 1 and 2 are taken, but view_id 3 is
        // not, so 3 is the lowest free.
        const QStringList items{item.arg(1).arg(3).arg(-1), item.arg(2).arg(3).arg(4)};
        QTest::newRow("views: named by an item's view_id") << QStringLiteral("project_views") << items << 0LL << 10LL << 3LL << 1LL;
        QTest::newRow("items: named by a parent_id, not by a view_id") << QStringLiteral("project_items") << items << 0LL << 10LL << 4LL << 3LL;
    }
    void takenIdsAreTheRowsAndTheIdsNamed()
    {
        QFETCH(QString, table);
        QFETCH(QStringList, fixture);
        QFETCH(qlonglong, except);
        QFETCH(qlonglong, limit);
        QFETCH(qlonglong, largest);
        QFETCH(qlonglong, lowest);
        // emptied() clears the archive first, so only the fixture rows count.
        QVERIFY(ArchiveFixture::execute(ArchiveFixture::emptied() + fixture));
        QCOMPARE(ArchiveIds::largestTaken(table, except, limit), largest);
        const std::vector<qint64> free = ArchiveIds::lowestFree(table, except, 1, limit);
        // An empty result is compared as 0, which no free id can be.
        QCOMPARE(free.empty() ? 0LL : free.front(), lowest);
    }

    // A new row's id that a row of the archive names is not free for it.
    void namedIdsAreTheIdsOtherRowsName()
    {
        // A filling row names door 777002 and a property row names project 777003. The filling
        // row's own id names nothing.
        QVERIFY(ArchiveFixture::execute(
            {QStringLiteral("insert into project_fillings (id, door_id, filling_index, filling_id) values (777001, 777002, 0, 1)"),
             QStringLiteral("insert into pp_values (project_id, pp_id, ival) values (777003, 18, 0)")}));
        QVERIFY(ArchiveIds::isNamed(QStringLiteral("project_doors"), 777002));
        QVERIFY(!ArchiveIds::isNamed(QStringLiteral("project_doors"), 777001));
        QVERIFY(!ArchiveIds::isNamed(QStringLiteral("project_fillings"), 777001));
        QVERIFY(ArchiveIds::isNamed(QStringLiteral("projects"), 777003));
        QVERIFY(!ArchiveIds::isNamed(QStringLiteral("project_views"), 777003));
    }

    // The lowest free ids of a table, rising: neither held by one of its rows (but the row just
    // stored) nor named by another row, from 1 to the limit; fewer when fewer are free. Runs of rows
    // at the bottom, in the middle and at the top, and runs of named ids longer than the ids asked.
    void lowestFreeIdsSkipHeldAndNamedIds_data()
    {
        QTest::addColumn<QList<qlonglong>>("doors");    // ids of project_doors rows
        QTest::addColumn<QList<qlonglong>>("named");    // door_id of project_fillings rows
        QTest::addColumn<qlonglong>("except");
        QTest::addColumn<qlonglong>("count");
        QTest::addColumn<qlonglong>("limit");
        QTest::addColumn<QList<qlonglong>>("free");
        // Lists all ids from `from` to `to`, both included.
        const auto run = [](qlonglong from, qlonglong to) {
            QList<qlonglong> ids;
            for (qlonglong id = from; id <= to; ++id)
                ids << id;
            return ids;
        };
        // Held 1 to 20 and 30 to 40: the five lowest free ids are 21 to 25.
        QTest::newRow("after a run at the bottom, below one at the top")
            << run(1, 20) + run(30, 40) << QList<qlonglong>{} << 0LL << 5LL << 40LL << QList<qlonglong>{21, 22, 23, 24, 25};
        // Held 1 to 20, 23 to 38 and 40: only 21, 22 and 39 are free up to 40, so three come back
        // of the four asked.
        QTest::newRow("across runs") << run(1, 20) + run(23, 38) + QList<qlonglong>{40} << QList<qlonglong>{} << 0LL << 4LL << 40LL
                                     << QList<qlonglong>{21, 22, 39};
        // 500 and 1001 are the two lowest free ids, found with the limit at 2^31 − 1.
        QTest::newRow("one free id in a long run") << run(1, 499) + run(501, 1000) << QList<qlonglong>{} << 0LL << 2LL << 2147483647LL
                                                   << QList<qlonglong>{500, 1001};
        // Named 6, 8 and 9 (twice) take those ids though no door holds them, leaving 7, 10 and 11.
        QTest::newRow("named ids among the free") << run(1, 5) << QList<qlonglong>{6, 8, 9, 9} << 0LL << 3LL << 100LL
                                                  << QList<qlonglong>{7, 10, 11};
        // Eight named ids in a row, more than the two asked, are passed over to reach 10 and 11.
        QTest::newRow("named ids past the ids asked") << QList<qlonglong>{1} << run(2, 9) << 0LL << 2LL << 20LL
                                                      << QList<qlonglong>{10, 11};
        // 22 named twice counts once, and 23 is also named, so 24, 25 and 26 are free.
        QTest::newRow("an id named twice") << run(1, 21) << QList<qlonglong>{22, 22, 23} << 0LL << 3LL << 100LL
                                           << QList<qlonglong>{24, 25, 26};
        // Ids that are both held and named count once, so 6 and 7 are the lowest free.
        QTest::newRow("named ids of held rows") << run(1, 5) << run(1, 5) << 0LL << 2LL << 20LL << QList<qlonglong>{6, 7};
        // except 3 frees held 3, so it comes first, before 6. When 3 is also named, it stays
        // taken.
        QTest::newRow("the row just stored is free") << run(1, 5) << QList<qlonglong>{} << 3LL << 2LL << 20LL
                                                     << QList<qlonglong>{3, 6};
        QTest::newRow("the row just stored, named, is not") << run(1, 5) << QList<qlonglong>{3} << 3LL << 2LL << 20LL
                                                            << QList<qlonglong>{6, 7};
        // Ids below 1 or above 10 change nothing, and named 11 lies past the limit, so 3, 4 and 5
        // are free.
        QTest::newRow("rows outside the range") << QList<qlonglong>{-3, 0, 1, 2, 50, 2147483648LL} << QList<qlonglong>{-1, 0, 11}
                                                << 0LL << 3LL << 10LL << QList<qlonglong>{3, 4, 5};
        // Up to 10, with 10 named, only 9 is free: one id of the five asked. With 1 to 4 held and
        // 5 named, none is free.
        QTest::newRow("fewer free than asked") << run(1, 8) << QList<qlonglong>{10} << 0LL << 5LL << 10LL << QList<qlonglong>{9};
        QTest::newRow("none free") << run(1, 4) << QList<qlonglong>{5} << 0LL << 1LL << 5LL << QList<qlonglong>{};
        // Rows and names near 2^31 do not stop the search at the bottom, which finds 7, 8 and 9.
        QTest::newRow("the top of the range") << run(1, 3) + QList<qlonglong>{2147483646LL} << run(4, 6) + QList<qlonglong>{2147483645LL}
                                              << 0LL << 3LL << 2147483647LL << QList<qlonglong>{7, 8, 9};
    }
    void lowestFreeIdsSkipHeldAndNamedIds()
    {
        QFETCH(QList<qlonglong>, doors);
        QFETCH(QList<qlonglong>, named);
        QFETCH(qlonglong, except);
        QFETCH(qlonglong, count);
        QFETCH(qlonglong, limit);
        QFETCH(QList<qlonglong>, free);
        // Both tables are cleared so that only the row's doors and names count. The fillings get
        // ids of SQLite's choosing; only their door_id matters.
        QStringList statements{QStringLiteral("delete from project_fillings"), QStringLiteral("delete from project_doors")};
        for (const qlonglong id : doors)
            statements << QStringLiteral("insert into project_doors (id, door_index, project_id) values (%1, 0, -7)").arg(id);
        // Each named id becomes one filling row's door_id, so an id listed twice is named by two
        // rows.
        for (const qlonglong id : named)
            statements << QStringLiteral("insert into project_fillings (door_id, filling_index, filling_id) values (%1, 0, 1)").arg(id);
        QVERIFY(ArchiveFixture::execute(statements));
        const std::vector<qint64> found = ArchiveIds::lowestFree(QStringLiteral("project_doors"), except, count, limit);
        QCOMPARE(QList<qlonglong>(found.begin(), found.end()), free);
    }

    // The same against every id tried in turn, on archives drawn at random: rows of a table and
    // the rows that name its ids, held ids in runs and alone, the row just stored anywhere.
    void lowestFreeIdsAreThoseTriedInTurn()
    {
        // A fixed seed makes the 300 archives the same on every run.
        QRandomGenerator random(78);
        constexpr qlonglong Limit = 40;
        // All 300 archives are built inside one transaction that is rolled back at the end, so the
        // copy is left as it was.
        QVERIFY(gCon().BeginTransaction());
        for (int archive = 0; archive < 300; ++archive) {
            const bool items = archive % 2;
            const QString table = items ? QStringLiteral("project_items") : QStringLiteral("project_doors");
            QVERIFY(ArchiveFixture::execute({QStringLiteral("delete from project_fillings"), QStringLiteral("delete from project_doors"),
                                             QStringLiteral("delete from project_items")}));
            // Rows more likely the lower their id, so that runs form; a few past the limit.
            std::set<qlonglong> held;
            std::set<qlonglong> named;
            const int density = random.bounded(30, 101);
            for (qlonglong id = -1; id <= Limit + 2; ++id) {
                // An id from -1 to 42 gets a row with a chance of density × (Limit + 3 − id) /
                // (Limit + 3) percent, by integer division. With density 60, id 1 is kept when the
                // draw is below 58, and id 42 only when it is below 1.
                if (random.bounded(100) >= density * (Limit + 3 - id) / (Limit + 3))
                    continue;
                // Three item rows in four have no parent. The others name a parent from -1 to 42,
                // held or not.
                const qlonglong parent = random.bounded(4) ? -1 : random.bounded(-1, int(Limit) + 3);
                QVERIFY(ArchiveFixture::execute(
                    {items ? QStringLiteral("insert into project_items (id, view_id, parent_id, item_id, mat_id, X, Y, z, sx, sy, sz, "
                                            "linked, drawing_id, mesh_id, mod_type, mod_id, show_object_id, true_object_id, "
                                            "unique_id) values (%1, -7, %2, 1, 1, 0, 0, 0, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0)")
                                 .arg(id)
                                 .arg(parent)
                           : QStringLiteral("insert into project_doors (id, door_index, project_id) values (%1, 0, -7)").arg(id)}));
                held.insert(id);
                if (items)
                    named.insert(parent);
            }
            // Doors get up to five fillings, each naming a door id from -1 to 42, which then
            // counts as named.
            for (int filling = items ? 0 : random.bounded(6); filling > 0; --filling) {
                const qlonglong door = random.bounded(-1, int(Limit) + 3);
                QVERIFY(ArchiveFixture::execute(
                    {QStringLiteral("insert into project_fillings (door_id, filling_index, filling_id) values (%1, 0, 1)").arg(door)}));
                named.insert(door);
            }
            // except may be a held id, a free one, 0, or 41 and 42, past the limit.
            const qlonglong except = random.bounded(Limit + 3);
            const qlonglong count = random.bounded(1, 12);
            QList<qlonglong> expected;
            // The expected ids are found one by one from 1 up to Limit. An id is free when it is
            // not held, or is held only as except, and is not named.
            for (qlonglong id = 1; id <= Limit && expected.size() < count; ++id)
                if ((!held.count(id) || id == except) && !named.count(id))
                    expected << id;
            const std::vector<qint64> found = ArchiveIds::lowestFree(table, except, count, Limit);
            const auto listed = [](const auto &ids) {
                QStringList texts;
                for (const qlonglong id : ids)
                    texts << QString::number(id);
                return texts.join(u',');
            };
            // On a mismatch, the message lists the table, the held and named ids, except, the
            // count asked, and both lists.
            QVERIFY2(QList<qlonglong>(found.begin(), found.end()) == expected,
                     qPrintable(QStringLiteral("%1 held %2, named %3, except %4, %5 asked: %6 found, %7 free")
                                    .arg(table, listed(held), listed(named))
                                    .arg(except)
                                    .arg(count)
                                    .arg(listed(found), listed(expected))));
        }
        QVERIFY(gCon().RollbackTransaction());
    }

    // A row at the top of the id range of a table: the Send's rows of that table take its lowest
    // free ids in the order written, past ids that rows hold or name, and reopen as sent.
    void sendsTakeTheLowestFreeIdsInTurn_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QStringList>("fixture");
        QTest::addColumn<QString>("ids"); // of the order's rows of the table, in the order written
        const QString item = QStringLiteral("insert into project_items (id, view_id, parent_id, item_id, mat_id, X, Y, z, sx, sy, sz, linked, "
                                            "drawing_id, mesh_id, mod_type, mod_id, show_object_id, true_object_id, unique_id) values "
                                            "(%1, %2, %3, 1, 1, 0, 0, 0, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0)");
        const QString view = QStringLiteral("insert into project_views (id, project_id, Width, Depth, view_index, spacing_left, "
                                            "spacing_right) values (%1, %2, 1, 1, 1, 0, 0)");
        const QString door = QStringLiteral("insert into project_doors (id, door_index, project_id) values (%1, 0, %2)");
        const QString filling = QStringLiteral("insert into project_fillings (id, door_id, filling_index, filling_id) values (%1, %2, 0, 1)");
        const QString project = QStringLiteral("insert into projects (id, interior_model, wall_type, color_theme, Height, ceiling_height, "
                                               "total_width, door_profile, door_wall, door_floor, num_doors, num_fillings, door_style, "
                                               "door_type, num_views, order_confirmed) values (%1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1)");
        // Rows 1 and 2 name the removed parents 4 and 12.
        QStringList items{item.arg(1).arg(-98).arg(4), item.arg(2).arg(-98).arg(12)};
        for (const int id : {3, 5, 8, 9, 10})
            items << item.arg(id).arg(-98).arg(-1);
        // Held 1, 2, 3, 5, 8, 9 and 10, with 4 and 12 named: the order's seven item rows take 6,
        // 7, 11, 13, 14, 15 and 16. The next row uses a top row of 2147483646 and expects the same
        // ids, though the id after that row would still fit in 32 bits.
        QTest::newRow("project_items") << QStringLiteral("project_items") << (QStringList(items) << item.arg(2147483647LL).arg(-99).arg(-1))
                                       << QStringLiteral("6,7,11,13,14,15,16");
        QTest::newRow("project_items, the id the database gives fits")
            << QStringLiteral("project_items") << (QStringList(items) << item.arg(2147483646LL).arg(-99).arg(-1))
            << QStringLiteral("6,7,11,13,14,15,16");
        // Views 2 and 3 are held, and 1 and 5 are named by items, so the order's two views take 4
        // and 6.
        QTest::newRow("project_views") << QStringLiteral("project_views")
                                       << QStringList{view.arg(2).arg(-98), view.arg(3).arg(-98), item.arg(901).arg(1).arg(-1),
                                                      item.arg(902).arg(5).arg(-1), view.arg(2147483647LL).arg(-99)}
                                       << QStringLiteral("4,6");
        // Doors 1 and 3 are held, and 2 and 5 are named by fillings, so three doors take 4, 6 and
        // 7.
        QTest::newRow("project_doors") << QStringLiteral("project_doors")
                                       << QStringList{door.arg(1).arg(-98), door.arg(3).arg(-98), filling.arg(901).arg(2),
                                                      filling.arg(902).arg(5), door.arg(2147483647LL).arg(-99)}
                                       << QStringLiteral("4,6,7");
        // Fillings 2 and 4 are held, so the three fillings take 1, 3 and 5.
        QTest::newRow("project_fillings") << QStringLiteral("project_fillings")
                                          << QStringList{filling.arg(2).arg(-98), filling.arg(4).arg(-98), filling.arg(2147483647LL).arg(-99)}
                                          << QStringLiteral("1,3,5");
        // Project 1 is held, and 2, 3 and 5 are named by a property, a view and a door, so the
        // order takes 4.
        QTest::newRow("projects") << QStringLiteral("projects")
                                  << QStringList{project.arg(1), QStringLiteral("insert into pp_values (project_id, pp_id, ival) values (2, 18, 0)"),
                                                 view.arg(901).arg(3), door.arg(901).arg(5), project.arg(2147483647LL)}
                                  << QStringLiteral("4");
    }
    void sendsTakeTheLowestFreeIdsInTurn()
    {
        QFETCH(QString, table);
        QFETCH(QStringList, fixture);
        QFETCH(QString, ids);
        QVERIFY(ArchiveFixture::execute(ArchiveFixture::emptied() + fixture));
        // Seven item rows over three levels in two views; three doors, three fillings.
        CSornDocument d = damageableOrder();
        d.views() = {view(3000, {record(Unknown, 1, {record(Unknown, 2), record(Unknown, 3)}),
                                 record(Unknown, 4, {record(Unknown, 5, {record(Unknown, 6)})})}),
                     view(2000, {record(Unknown, 7)})};
        d.gDoors.gDoors = {door(0, {{0, 3310}, {1, 3311}}), door(1, {{0, 3312}}), door(2, {})};
        QVERIFY2(save(d), qPrintable(lastBox()));
        // Each query lists the order's rows of one table in the order written. Views go by index,
        // items by view and unique id (1 to 7 follow the writing order), doors by slot, and
        // fillings by door and index.
        const QHash<QString, QString> written{
            {QStringLiteral("projects"), QStringLiteral("select id from projects where id = ?")},
            {QStringLiteral("project_views"), QStringLiteral("select id from project_views where project_id = ? order by view_index")},
            {QStringLiteral("project_items"), QStringLiteral("select i.id from project_items i join project_views v on i.view_id = v.id "
                                                             "where v.project_id = ? order by v.view_index, i.unique_id")},
            {QStringLiteral("project_doors"), QStringLiteral("select id from project_doors where project_id = ? order by door_index")},
            {QStringLiteral("project_fillings"), QStringLiteral("select f.id from project_fillings f join project_doors d on f.door_id = d.id "
                                                                "where d.project_id = ? order by d.door_index, f.filling_index")},
        };
        // Compares the ids, joined by commas, against the ids the data row expects.
        QCOMPARE(rows(written.value(table), {d.gProjectId}).join(u','), ids);
        CSornDocument back;
        QVERIFY2(load(back, d.gProjectId), qPrintable(lastBox()));
        QCOMPARE(int(back.views().size()), 2);
        for (size_t v = 0; v < 2; ++v)
            QCOMPARE(tree(back.views()[v].gItems), tree(d.views()[v].gItems));
        QCOMPARE(int(back.gDoors.gDoors.size()), 3);
        QCOMPARE(int(back.gDoors.gDoors[0].gFillings.size()), 2);
        QCOMPARE(back.gDoors.gDoors[1].gFillings.at(0).gId, 3312);
    }

    // A Send whose rows of a table take its lowest free ids reads them once: as many queries for
    // 40 rows as for 2.
    void freeIdsAreReadOnceASend_data()
    {
        QTest::addColumn<QString>("stray");
        QTest::addColumn<bool>("doors"); // the rows are doors, else item rows
        QTest::newRow("project_items")
            << QStringLiteral("insert into project_items (id, view_id, parent_id, item_id, mat_id, X, Y, z, sx, sy, sz, linked, drawing_id, "
                              "mesh_id, mod_type, mod_id, show_object_id, true_object_id, unique_id) values "
                              "(2147483647, -99, -1, 1, 1, 0, 0, 0, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0)")
            << false;
        QTest::newRow("project_doors") << QStringLiteral("insert into project_doors (id, door_index, project_id) values (2147483647, 0, -99)")
                                       << true;
    }
    void freeIdsAreReadOnceASend()
    {
        QFETCH(QString, stray);
        QFETCH(bool, doors);
        QVERIFY(ArchiveFixture::execute({stray}));
        QStringList commands;
        // The observer collects every command the connection runs. It is reset after the loop, so
        // no later case calls into this lambda.
        gCon().setCommandObserver([&commands](const QString &command) { commands << command; });
        QList<int> counts;
        for (const int rowCount : {2, 40}) {
            CSornDocument d = damageableOrder();
            d.views() = {view(3000, {record(Unknown, 1)})};
            d.gDoors.gDoors.clear();
            // Adds either 2 or 40 doors without fillings, or 2 or 40 more items in the single
            // view.
            for (int k = 0; k < rowCount; ++k) {
                if (doors)
                    d.gDoors.gDoors.push_back(door(k, {}));
                else
                    d.views()[0].gItems.push_back(record(Unknown, 100 + k));
            }
            commands.clear();
            const bool saved = save(d);
            // The count is recorded before the check, so the list has an entry even when a save
            // fails.
            counts << int(commands.size());
            QVERIFY2(saved, qPrintable(lastBox()));
            // The archive as it was for the next Send.
            QVERIFY(d.RemoveDocument(false));
        }
        gCon().setCommandObserver({});
        QCOMPARE(counts.at(1), counts.at(0));
    }

    // A damaged archive ends the load with the box; nothing hangs or overflows.
    void damagedOrdersAreRefused_data()
    {
        QTest::addColumn<QString>("damage");
        QTest::addColumn<bool>("loads");
        QTest::addColumn<QString>("reason");
        // Rows -1 (a root of the view whose own id is -1, so it is its own parent) and a chain
        // of 32 or 33 levels below a root.
        QTest::newRow("own parent") << QStringLiteral("own parent") << false << QStringLiteral("met twice");
        QTest::newRow("32 levels") << QStringLiteral("chain 32") << true << QString();
        // Width 3000000000 lies past 2^31 − 1.
        QTest::newRow("33 levels") << QStringLiteral("chain 33") << false << QStringLiteral("deeper than 32");
        QTest::newRow("a width past 32 bits") << QStringLiteral("wide") << false
                                              << QStringLiteral("project_views.Width = 3000000000") + WholeRange;
    }
    void damagedOrdersAreRefused()
    {
        QFETCH(QString, damage);
        QFETCH(bool, loads);
        QFETCH(QString, reason);
        CSornDocument d;
        d.views() = {view(3000)};
        QVERIFY(save(d));
        const QString viewId = rows(QStringLiteral("select id from project_views where project_id = ?"), {d.gProjectId}).value(0);
        // Inserts an item row into the saved view; %1 is its id and %2 its parent.
        const QString columns = QStringLiteral("insert into project_items (id, view_id, parent_id, item_id, mat_id, X, Y, z, sx, sy, sz, "
                                               "linked, drawing_id, mesh_id, mod_type, mod_id, Name, Description, show_object_id, "
                                               "true_object_id, unique_id) values (%1, ") + viewId
                                + QStringLiteral(", %2, 1, 1, 0, 0, 0, 1, 1, 1, 0, 1, -1, 0, 0, '', '', 0, 0, 0)");
        QStringList statements;
        if (damage == QLatin1String("own parent")) {
            // Id -1 with parent -1: a root by its parent id whose id also names itself.
            statements << columns.arg(-1).arg(-1);
        } else if (damage.startsWith(QLatin1String("chain"))) {
            const int levels = damage.section(u' ', 1).toInt();
            // Ids from 50001 up, each under the one before; level 1 is the root.
            for (int level = 1; level <= levels; ++level)
                statements << columns.arg(50000 + level).arg(level == 1 ? -1 : 50000 + level - 1);
        } else {
            statements << QStringLiteral("update project_views set Width = 3000000000 where id = ") + viewId;
        }
        // The rows put in are the order's.
        statements << QStringLiteral("update pp_values set ival = (select count(*) from project_items where view_id = %1) where "
                                     "pp_id = 47 and project_id = %2")
                          .arg(viewId)
                          .arg(d.gProjectId);
        // With row 47 set to the rows now in the view, the count check passes, and the damage
        // itself decides whether the order opens.
        QVERIFY(ArchiveFixture::execute(statements));

        CSornDocument back;
        QCOMPARE(load(back, d.gProjectId), loads);
        if (loads) {
            int depth = 0;
            // Follows first children down from the first root; 32 levels load whole.
            for (const CEDItem *item = &back.views()[0].gItems.at(0); item; item = item->gChilds.empty() ? nullptr : &item->gChilds[0])
                ++depth;
            QCOMPARE(depth, 32);
        } else {
            QVERIFY2(lastBox().contains(reason), qPrintable(lastBox()));
        }
    }

    // Every number the reader converts, each column of the five tables and both number
    // properties: a value its field cannot hold refuses the order with one box that names the
    // order, where the value lies and what it holds, logged once.
    void everyConvertedValueIsRefusedByName_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("literal");
        QTest::addColumn<QString>("refusal");
        // 2^40, past every 32-bit number.
        const QString wide = QStringLiteral("1099511627776");
        const auto whole = [&](const char *table, const char *column) {
            const QString where = QStringLiteral("%1.%2").arg(QLatin1String(table), QLatin1String(column));
            QTest::newRow(qPrintable(where)) << QString::fromLatin1(table) << QString::fromLatin1(column) << wide
                                             << where + QStringLiteral(" = ") + wide + WholeRange;
        };
        // 1e39 lies past the largest Single; the refusal shows it as 1e+39.
        const auto single = [&](const char *table, const char *column) {
            const QString where = QStringLiteral("%1.%2").arg(QLatin1String(table), QLatin1String(column));
            QTest::newRow(qPrintable(where)) << QString::fromLatin1(table) << QString::fromLatin1(column)
                                             << QStringLiteral("1e39") << where + QStringLiteral(" = 1e+39") + SingleRange;
        };
        for (const char *column : {"interior_model", "wall_type", "color_theme", "Height", "ceiling_height", "total_width",
                                   "door_profile", "door_wall", "door_floor", "num_doors", "num_fillings", "door_style",
                                   "door_type", "num_views"})
            whole("projects", column);
        // The pp_id of property row 5, changed through damage()'s pp_id branch.
        whole("pp_values", "pp_id");
        // The number properties 18 and 28, changed through their ival.
        for (int property : {18, 28})
            QTest::newRow(qPrintable(QStringLiteral("property %1").arg(property)))
                << QStringLiteral("pp_values") << QStringLiteral("ival %1").arg(property) << wide
                << QStringLiteral("property %1 = ").arg(property) + wide + WholeRange;
        for (const char *column : {"id", "Width", "Depth"})
            whole("project_views", column);
        for (const char *column : {"spacing_left", "spacing_right"})
            single("project_views", column);
        for (const char *column : {"id", "item_id", "mat_id", "linked", "drawing_id", "mesh_id", "mod_type", "mod_id",
                                   "show_object_id", "true_object_id", "unique_id"})
            whole("project_items", column);
        for (const char *column : {"X", "Y", "z", "sx", "sy", "sz"})
            single("project_items", column);
        for (const char *column : {"id", "door_index"})
            whole("project_doors", column);
        for (const char *column : {"id", "filling_id", "filling_index"})
            whole("project_fillings", column);
    }
    void everyConvertedValueIsRefusedByName()
    {
        QFETCH(QString, table);
        QFETCH(QString, column);
        QFETCH(QString, literal);
        QFETCH(QString, refusal);
        const int32_t id = archiveDamaged(table, column, literal);
        QVERIFY(id > 0);
        CSornDocument back;
        QVERIFY(!load(back, id));
        verifyOneRefusal(refusalOf(id, refusal));
    }

    // The values the issue of a damaged archive brings, and their near misses that must still
    // open: whole numbers round half to even into 32 bits, singles take what a Single holds.
    void damagedValuesAndTheirNearMisses_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("literal");
        QTest::addColumn<QString>("refusal"); // empty: the order opens
        QTest::addColumn<int>("error");
        QTest::addColumn<double>("read"); // the value read, when the order opens
        // The rows of one place: the value stored, how the refusal shows it (none: the order opens)
        // and the error number, or the value read.
        struct Place
        {
            const char *name;
            const char *table;
            const char *column;
            const char *where;
            QString range;
        };
        // Returns a lambda bound to one place that adds a data row. An empty shown text means no
        // refusal is expected, and read is then the value the order must hold.
        const auto rowsAt = [](const Place &place) {
            return [place](const char *what, const QString &literal, const QString &shown, int error, double read = 0) {
                QTest::newRow(qPrintable(QStringLiteral("%1: %2").arg(QLatin1String(place.name), QLatin1String(what))))
                    << QString::fromLatin1(place.table) << QString::fromLatin1(place.column) << literal
                    << (shown.isEmpty() ? QString() : QLatin1String(place.where) + QStringLiteral(" = ") + shown + place.range)
                    << error << read;
            };
        };
        // The same cases run for a number property, a projects column and a fillings column.
        const Place wholes[] = {{"property 28", "pp_values", "ival 28", "property 28", WholeRange},
                                {"height", "projects", "Height", "projects.Height", WholeRange},
                                {"filling", "project_fillings", "filling_id", "project_fillings.filling_id", WholeRange}};
        for (const Place &place : wholes) {
            const auto row = rowsAt(place);
            // 2^31, ±2^40 and 1e308 all lie past 32 bits. 2147483647.5 rounds half to even to
            // 2147483648, which is past them too.
            row("2^31", QStringLiteral("2147483648"), QStringLiteral("2147483648"), ErrNo::Overflow);
            row("2^40", QStringLiteral("1099511627776"), QStringLiteral("1099511627776"), ErrNo::Overflow);
            row("-2^40", QStringLiteral("-1099511627776"), QStringLiteral("-1099511627776"), ErrNo::Overflow);
            row("1e308", QStringLiteral("1e308"), QStringLiteral("1e+308"), ErrNo::Overflow);
            row("a half rounding up past 2^31 - 1", QStringLiteral("2147483647.5"), QStringLiteral("2147483647.5"), ErrNo::Overflow);
            // Texts are refused as texts even when they start with digits. A long text shows its
            // first 40 characters followed by "...".
            row("a text", QStringLiteral("'abc'"), QStringLiteral("\"abc\""), ErrNo::TypeMismatch);
            row("a text starting with digits", QStringLiteral("'12abc'"), QStringLiteral("\"12abc\""), ErrNo::TypeMismatch);
            row("a long text, cut", QStringLiteral("'%1'").arg(QString(60, u'7') + u'x'),
                u'"' + QString(40, u'7') + QStringLiteral("...\""), ErrNo::TypeMismatch);
            // A blob shows its length in bytes, even when its bytes spell digits.
            row("a blob", QStringLiteral("x'00ff10'"), QStringLiteral("3 bytes"), ErrNo::TypeMismatch);
            row("a blob spelling digits", QStringLiteral("x'3132'"), QStringLiteral("2 bytes"), ErrNo::TypeMismatch);
            // The ends of the range open. -2147483648.5 rounds half to even to -2147483648, 2400.5
            // to 2400, and 2401.5 to 2402.
            row("2^31 - 1", QStringLiteral("2147483647"), QString(), 0, 2147483647.0);
            row("-2^31", QStringLiteral("-2147483648"), QString(), 0, -2147483648.0);
            row("-2^31 - 1/2, half to even", QStringLiteral("-2147483648.5"), QString(), 0, -2147483648.0);
            row("2400.5, half to even", QStringLiteral("2400.5"), QString(), 0, 2400);
            row("2401.5, half to even", QStringLiteral("2401.5"), QString(), 0, 2402);
        }
        // A NULL: every number must hold a value, the number properties too.
        QTest::newRow("property 28: NULL") << QStringLiteral("pp_values") << QStringLiteral("ival 28") << QStringLiteral("NULL")
                                           << QStringLiteral("property 28 holds no value") << int(ErrNo::InvalidNull) << 0.0;
        QTest::newRow("height: NULL") << QStringLiteral("projects") << QStringLiteral("Height") << QStringLiteral("NULL")
                                      << QStringLiteral("projects.Height holds no value") << int(ErrNo::InvalidNull) << 0.0;
        QTest::newRow("filling: NULL") << QStringLiteral("project_fillings") << QStringLiteral("filling_id")
                                       << QStringLiteral("NULL") << QStringLiteral("project_fillings.filling_id holds no value")
                                       << int(ErrNo::InvalidNull) << 0.0;

        // The item's X column, read as a Single.
        const auto single = rowsAt({"item X", "project_items", "X", "project_items.X", SingleRange});
        single("1e308", QStringLiteral("1e308"), QStringLiteral("1e+308"), ErrNo::Overflow);
        // 3.5e38 lies past the largest Single, about 3.40282347e38. 9e999 is read as infinity and
        // shown as inf. The text 'inf' reads as infinity and is refused as an overflow, not as a
        // text.
        single("just past the greatest Single", QStringLiteral("3.5e38"), QStringLiteral("3.5e+38"), ErrNo::Overflow);
        single("infinity", QStringLiteral("9e999"), QStringLiteral("inf"), ErrNo::Overflow);
        single("minus infinity", QStringLiteral("-9e999"), QStringLiteral("-inf"), ErrNo::Overflow);
        single("a text", QStringLiteral("'abc'"), QStringLiteral("\"abc\""), ErrNo::TypeMismatch);
        single("a text reading as infinity", QStringLiteral("'inf'"), QStringLiteral("\"inf\""), ErrNo::Overflow);
        single("a blob", QStringLiteral("x'00'"), QStringLiteral("1 bytes"), ErrNo::TypeMismatch);
        QTest::newRow("item X: NULL") << QStringLiteral("project_items") << QStringLiteral("X") << QStringLiteral("NULL")
                                      << QStringLiteral("project_items.X holds no value") << int(ErrNo::InvalidNull) << 0.0;
        // The largest Single opens. 2^40 fits a Single though not a 32-bit number, and 1e-50 reads
        // as 0.
        single("the greatest Single", QStringLiteral("3.4028234663852886e38"), QString(), 0, 3.4028234663852886e38);
        single("2^40, past a Long but a Single", QStringLiteral("1099511627776"), QString(), 0, 1099511627776.0);
        single("a fraction", QStringLiteral("-12.25"), QString(), 0, -12.25);
        single("below the least Single", QStringLiteral("1e-50"), QString(), 0, 0.0);
    }
    void damagedValuesAndTheirNearMisses()
    {
        QFETCH(QString, table);
        QFETCH(QString, column);
        QFETCH(QString, literal);
        QFETCH(QString, refusal);
        QFETCH(int, error);
        QFETCH(double, read);
        const int32_t id = archiveDamaged(table, column, literal);
        QVERIFY(id > 0);
        CSornDocument back;
        const bool loaded = load(back, id);
        if (refusal.isEmpty()) {
            QVERIFY2(loaded, qPrintable(lastBox()));
            double value = 0;
            // Each place reads back into its own field: row 28 into gNotArchived, Height into
            // gHeight, the filling id into the first filling, and X into the first item's gV[1].
            if (table == QLatin1String("pp_values"))
                value = back.gNotArchived;
            else if (table == QLatin1String("projects"))
                value = back.gHeight;
            else if (table == QLatin1String("project_fillings"))
                value = back.gDoors.gDoors.at(0).gFillings.at(0).gId;
            else
                value = back.views().at(0).gItems.at(0).gV[1];
            // Item values are compared as the Single they become.
            QCOMPARE(value, table == QLatin1String("project_items") ? double(float(read)) : read);
            QVERIFY(DemoProgram::loggedDescriptions().isEmpty());
            return;
        }
        QVERIFY(!loaded);
        verifyOneRefusal(refusalOf(id, refusal));
        // The log is read only when the box checks have passed.
        if (QTest::currentTestFailed())
            return;
        const QString log = QString::fromUtf8(TestSupport::readFile(ProgramFolder::file(QStringLiteral("error.xml"))));
        // The error log record carries the row's error number and the function name LoadDocument.
        QVERIFY2(log.contains(QStringLiteral("<NUMBER>%1</NUMBER>").arg(error)), qPrintable(log));
        QVERIFY2(log.contains(QStringLiteral("<FUNCTION>LoadDocument</FUNCTION>")), qPrintable(log));
    }

    // The refusal names the order by what the list of archived orders shows of it, as far as
    // the archive holds it, and always by its archive id.
    void refusalsNameTheOrder_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("named"); // %1: the archive id
        QTest::newRow("number and name") << QStringLiteral("A-4711") << QStringLiteral("Hall closet")
                                         << QStringLiteral("order [\"A-4711\"|\"Hall closet\"|%1]");
        // Without a number, the number part stays empty and unquoted. Without a name, the name
        // shows as empty quotes. With neither, only the id remains, through ORDER_NAMED_ID.
        QTest::newRow("a name only") << QString() << QStringLiteral("Hall closet") << QStringLiteral("order [|\"Hall closet\"|%1]");
        QTest::newRow("a number only") << QStringLiteral("17") << QString() << QStringLiteral("order [\"17\"|\"\"|%1]");
        QTest::newRow("neither") << QString() << QString() << QStringLiteral("order [%1]");
        // A number and name that spell placeholders show as they are, so the pattern is filled
        // only once.
        QTest::newRow("a name spelling placeholders") << QStringLiteral("%ID%") << QStringLiteral("%VALUE% %WHERE%")
                                                      << QStringLiteral("order [\"%ID%\"|\"%VALUE% %WHERE%\"|%1]");
        // A name of 45 characters is cut to its first 40, followed by "...".
        QTest::newRow("a long name, cut") << QStringLiteral("A-1") << QString(45, u'n')
                                          << QStringLiteral("order [\"A-1\"|\"") + QString(40, u'n') + QStringLiteral("...\"|%1]");
    }
    void refusalsNameTheOrder()
    {
        QFETCH(QString, number);
        QFETCH(QString, name);
        QFETCH(QString, named);
        // 'deep' in a view's Depth refuses the load, so the refusal text carries the order's
        // number and name.
        const int32_t id = archiveDamaged(QStringLiteral("project_views"), QStringLiteral("Depth"), QStringLiteral("'deep'"), number, name);
        QVERIFY(id > 0);
        CSornDocument back;
        QVERIFY(!load(back, id));
        verifyOneRefusal(named.arg(id) + QStringLiteral(": project_views.Depth = \"deep\"") + WholeRange);
    }

    void guidForm_data()
    {
        QTest::addColumn<QString>("guid");
        QTest::addColumn<bool>("valid");
        // Upper- or lower-case hex passes, with a matching pair of braces or with none. A lone
        // brace, a short group, no hyphens, a non-hex digit, a path prefix, a trailing newline and
        // the empty text all fail.
        QTest::newRow("upper") << QStringLiteral("6B29FC40-CA47-4D2B-9C5A-1B8E0D7A4F21") << true;
        QTest::newRow("lower, braces") << QStringLiteral("{6b29fc40-ca47-4d2b-9c5a-1b8e0d7a4f21}") << true;
        QTest::newRow("one brace") << QStringLiteral("{6B29FC40-CA47-4D2B-9C5A-1B8E0D7A4F21") << false;
        QTest::newRow("short group") << QStringLiteral("6B29FC40-CA47-4D2B-9C5A-1B8E0D7A4F2") << false;
        QTest::newRow("no hyphens") << QStringLiteral("6B29FC40CA474D2B9C5A1B8E0D7A4F21") << false;
        QTest::newRow("not hex") << QStringLiteral("6B29FC40-CA47-4D2B-9C5A-1B8E0D7A4F2G") << false;
        QTest::newRow("a path") << QStringLiteral("../6B29FC40-CA47-4D2B-9C5A-1B8E0D7A4F21") << false;
        QTest::newRow("line end") << QStringLiteral("6B29FC40-CA47-4D2B-9C5A-1B8E0D7A4F21\n") << false;
        QTest::newRow("empty") << QString() << false;
    }
    void guidForm()
    {
        QFETCH(QString, guid);
        QFETCH(bool, valid);
        QCOMPARE(OrderGuid::isValid(guid), valid);
    }

    // A guid the database gives that could not name a file ends the archiving.
    void ordersWithoutAGuidAreRolledBack()
    {
        // The trigger replaces the guid of every new projects row with '../x', a text of the kind
        // the "a path" row of guidForm rejects.
        QVERIFY(ArchiveFixture::execute({QStringLiteral(
            "create trigger bad_guid after insert on projects begin update projects set guid = '../x' where id = new.id; end")}));
        const QStringList before = ArchiveFixture::archive();
        CSornDocument d;
        QVERIFY(!save(d));
        // The box names the guid, and the archive and the document are as they were before the
        // save.
        QVERIFY2(lastBox().contains(QStringLiteral("../x")), qPrintable(lastBox()));
        QCOMPARE(ArchiveFixture::archive(), before);
        QCOMPARE(d.gProjectId, 0);
        QVERIFY(d.gGUID.isEmpty());
    }
};

SORN_TEST_MAIN(OrderArchiveTest)
#include "tst_orderarchive.moc"
