/*
 * Holds the program-wide door tree and builds it from ordered door-tree rows. Each row is placed
 * under its door type, profile and filling count, and the fillings of one door article's run hang
 * one below the other. gDoorTypes creates the collection on first use and registers a release hook
 * that empties it again. LoadDoorTypes and BuildDoorTypes both feed rows to DoorTreeBuilder in
 * query order and then call finish, which gives the run's last node its door article. The
 * remaining functions ask the server which widths a door style offers.
 */
#include "DoorCatalogue.h"

#include "CDBCon.h"
#include "CatalogueFacts.h"
#include "Conversions.h"
#include "ErrorFrame.h"
#include "SornError.h"
#include "modMain.h"

namespace {

// A function-local static, so the collection exists only after gDoorTypes first asks for it; the
// release hook resets this same pointer.
std::unique_ptr<CDSCollection<CDBDoorType>> &programDoorTypes()
{
    static std::unique_ptr<CDSCollection<CDBDoorType>> types;
    return types;
}

// The node under `id`, or a new one made by `make` and stored there.
template <typename Node, typename Make>
std::shared_ptr<Node> findOrAdd(CDSCollection<Node> &collection, int32_t id, Make make)
{
    // A node already under id is returned and make is not called, so rows repeating an id share
    // one node.
    if (auto found = collection.items(id))
        return found;
    std::shared_ptr<Node> node = make();
    collection.setItems(id, node);
    return node;
}

} // namespace

CDSCollection<CDBDoorType> &gDoorTypes()
{
    auto &types = programDoorTypes();
    if (!types) {
        types = std::make_unique<CDSCollection<CDBDoorType>>();
        // The hook is added whenever the collection is created, including again after a release
        // has reset it.
        modMain::AddReleaseHook([] { programDoorTypes().reset(); });
    }
    return *types;
}

void DoorTreeBuilder::add(const DoorTreeRow &row)
{
    // A new filling node, also listed flat in the door type (which keeps the first per article).
    const auto newFilling = [&] {
        auto node = std::make_shared<CDBDoorFilling>();
        node->gId = row.af_id;
        type_->gDoorFillings.setItems(row.af_id, node);
        return node;
    };

    // The catalogue numbers the fillings of a door 1 ... n; a door article whose numbering does
    // not start at 1 still starts its own run, so it never continues another door's path.
    const bool startsRun = !current_ || row.porder == 1 || row.ad_id != doorArticle_;
    // Inside a run each row goes one level deeper, under the previous row's filling. For example,
    // door 10 with rows of package order 1, 2, 3 and fillings A, B, C puts A under the count node,
    // B under A and C under B, and C later gets gArtId 10.
    if (!startsRun) {
        current_ = findOrAdd(current_->gDoorFillings, row.af_id, newFilling);
        return;
    }
    // The previous run is closed before type_ and doorArticle_ are switched to this row.
    endRun();
    doorArticle_ = row.ad_id;
    // Type, profile and count nodes are found or added, so door articles with equal ids share them
    // and only the filling paths below differ.
    type_ = findOrAdd(types_, row.dt_id, [&] {
        auto type = std::make_shared<CDBDoorType>();
        type->gId = row.dt_id;
        return type;
    });
    const auto profile = findOrAdd(type_->gDoorProfiles, row.dp_id, [&] {
        auto node = std::make_shared<CDBDoorProfile>();
        node->gId = row.dp_id;
        return node;
    });
    const auto count = findOrAdd(profile->gDoorNumFillings, row.fill_count, [&] {
        auto node = std::make_shared<CDBDoorNumFillings>();
        node->gNumFillings = row.fill_count;
        return node;
    });
    current_ = findOrAdd(count->gDoorFillings, row.af_id, newFilling);
}

void DoorTreeBuilder::finish() { endRun(); }

void DoorTreeBuilder::endRun()
{
    // Only the run's last node names a door article; a later run ending on the same node
    // overwrites it.
    if (current_)
        current_->gArtId = doorArticle_;
    // With current_ empty, the next add always starts a run.
    current_.reset();
    type_.reset();
}

void BuildDoorTypes(CDSCollection<CDBDoorType> &types, const std::vector<DoorTreeRow> &rows)
{
    // Cleared first, so calling it twice does not merge two row sets.
    types.Clear();
    DoorTreeBuilder builder(types);
    for (const DoorTreeRow &row : rows)
        builder.add(row);
    builder.finish();
}

namespace modMain {

QString DoorTypesQuery(int32_t doorTypeId, int32_t doorWidth, int32_t doorHeight, bool fixedWidth)
{
    const QString width = QString::number(doorWidth);
    const QString height = QString::number(doorHeight);
    // With fixedWidth a door must have x_min = x_max = width; otherwise the width must lie in its
    // range. For example, a free width of 800 gives d.x_min <= 800 and d.x_max >= 800, so a door
    // of 600 to 900 fits. Height is always a range.
    const QString widthRule = fixedWidth
                                  ? QStringLiteral("d.x_min = d.x_max and d.x_min = ") + width
                                  : QStringLiteral("d.x_min <= ") + width + QStringLiteral(" and d.x_max >= ") + width;
    // dp_id falls back to 0 when there is no item-701 child, and dt_id takes the largest item-699
    // child. Ordering by door article and then package order is what the builder's runs require.
    return QStringLiteral("select adoor.id ad_id, ah.package_order porder, afill.id af_id,"
                          " (select max(x.id) from art_hier h, articles x where h.parent_art_id = adoor.id"
                          " and x.id = h.art_id and x.item_id = 699) dt_id,"
                          " isnull((select max(x.id) from art_hier h, articles x where h.parent_art_id = adoor.id"
                          " and x.id = h.art_id and x.item_id = 701),0) dp_id,"
                          " (select count(*) from art_hier h, articles x where h.parent_art_id = adoor.id"
                          " and x.id = h.art_id and x.item_id = 700) fill_count"
                          " from articles adoor, articles afill, articles adt, prices p, art_hier ah, art_hier ahdt,"
                          " dimensions d, pc_rows pr"
                          " where adoor.Id = ah.parent_art_id and afill.id = ah.art_id"
                          " and adoor.item_id = 814 and afill.item_id = 700"
                          " and p.article_id = adoor.id and p.region_id = ")
           + QString::number(gRegionId())
           + QStringLiteral(" and p.price > 0"
                            " and adoor.id = ahdt.parent_art_id and adt.id = ahdt.art_id and adt.item_id = 699"
                            " and adt.id = ")
           + QString::number(doorTypeId) + QStringLiteral(" and adoor.dim_id = d.id and ") + widthRule
           + QStringLiteral(" and d.y_min <= ") + height + QStringLiteral(" and d.y_max >= ") + height
           + QStringLiteral(" and adoor.guid = pr.guid and pr.pc_id = ") + QString::number(gProductConcept())
           + QStringLiteral(" Order By adoor.id, ah.package_order");
}

void LoadDoorTypes(int32_t doorTypeId, int32_t doorWidth, int32_t doorHeight, bool fixedWidth)
{
    ErrorFrame frame("modMain", "LoadDoorTypes");
    frame.run([&] {
        frame.step(100);
        CDSCollection<CDBDoorType> &types = gDoorTypes();
        // Cleared before the query runs, so a failure leaves only the rows added up to that point.
        types.Clear();

        frame.step(200);
        ResultSet rows = gCon().GetRecordset(DoorTypesQuery(doorTypeId, doorWidth, doorHeight, fixedWidth));

        frame.step(300);
        DoorTreeBuilder builder(types);
        while (!rows.atEnd()) {
            DoorTreeRow row;
            // Columns are looked up by name on each row, not through CatalogueRows.
            row.ad_id = Conv::toLong(rows.value(QStringLiteral("ad_id")));
            row.porder = Conv::toLong(rows.value(QStringLiteral("porder")));
            row.af_id = Conv::toLong(rows.value(QStringLiteral("af_id")));
            row.dt_id = Conv::toLong(rows.value(QStringLiteral("dt_id")));
            row.dp_id = Conv::toLong(rows.value(QStringLiteral("dp_id")));
            row.fill_count = Conv::toLong(rows.value(QStringLiteral("fill_count")));
            builder.add(row);
            rows.next();
        }
        builder.finish();
    });
}

std::vector<int32_t> FixedDoorWidths(int32_t doorTypeId)
{
    std::vector<int32_t> widths;
    ResultSet rows = gCon().GetRecordset(QStringLiteral("sp_get_fixed_width_door ") + QString::number(doorTypeId));
    for (; !rows.atEnd(); rows.next())
        widths.push_back(Conv::toLong(rows.value(QStringLiteral("Width"))));
    return widths;
}

bool OffersFreeDoorWidths(int32_t doorTypeId)
{
    // The id and the item are bound as parameters. The count covers door articles that hold
    // doorTypeId as a child and whose x_min and x_max differ.
    ResultSet rows = gCon().GetRecordset(
        QStringLiteral("select count(*) x from articles d, art_hier ah, dimensions dm where ah.parent_art_id = d.id"
                       " and ah.art_id = ? and d.item_id = ? and dm.id = d.dim_id and dm.x_min <> dm.x_max"),
        {doorTypeId, CatalogueFacts::DoorItem});
    // An empty result counts as no free widths.
    return !rows.atEnd() && Conv::toLong(rows.value(QStringLiteral("x"))) > 0;
}

} // namespace modMain
