// Times one Send into an order archive of 5,000 orders with a row at the top of the id range in
// `project_items` (another program's, or damage) against the same Send without it, in the same
// run. Such a row leaves no room above it, so the Send's item rows take the lowest free ids; that
// may cost at most twice the Send that numbers its rows after the largest id. The archive: each
// order a projects row, 47 property rows, one view of ten item rows (four trees), two doors of two
// fillings. The order sent: two views of 36 item rows, three doors of two fillings. Each Send is
// removed again, so every one meets the same archive.

#include "BenchProgram.h"
#include "BenchTiming.h"
#include "CDBCon.h"
#include "CSornDocument.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

namespace {

using BenchTiming::Clock;
using BenchTiming::median;
using BenchTiming::seconds;

constexpr int Orders = 5000;
constexpr double MostRatio = 2.0;
constexpr qint64 TopOfTheRange = 2147483647;

bool run(const QString &sql)
{
    if (gCon().GetRecordset(sql).isValid())
        return true;
    std::fprintf(stderr, "failed: %s\n", qPrintable(sql));
    return false;
}

// The archive of `Orders` orders, written in one transaction by set-based inserts.
bool fillArchive()
{
    const QString orders = QStringLiteral("with recursive n(k) as (select 1 union all select k + 1 from n where k < %1) ").arg(Orders);
    const QStringList statements{
        QStringLiteral("begin"),
        QStringLiteral("delete from project_fillings"), QStringLiteral("delete from project_doors"),
        QStringLiteral("delete from project_items"), QStringLiteral("delete from project_views"),
        QStringLiteral("delete from pp_values"), QStringLiteral("delete from projects"),
        orders + QStringLiteral("insert into projects (id, Name, interior_model, wall_type, color_theme, Height, ceiling_height, "
                                "total_width, door_profile, door_wall, door_floor, num_doors, num_fillings, door_style, door_type, "
                                "num_views, order_confirmed) select k, 'Order ' || k, 0, 6, 2, 2400, 2500, 2400, 3300, 1, 1, 2, 2, "
                                "3252, 12, 1, 1 from n"),
        orders + QStringLiteral(", p(id) as (select 1 union all select id + 1 from p where id < 47) insert into pp_values "
                                "(project_id, pp_id, sval, ival) select k, id, case when id in (18, 28) or id > 36 then null else "
                                "'text ' || id end, case when id in (18, 28) or id > 36 then 0 end from n, p"),
        orders + QStringLiteral("insert into project_views (id, project_id, Width, Depth, view_index, spacing_left, spacing_right) "
                                "select k, k, 2400, 600, 1, 0, 0 from n"),
        // Rows 1, 4, 7 and 10 of an order are roots; 2 and 3 hang under 1, 5 and 6 under 4, 8 and 9 under 7.
        orders + QStringLiteral(", j(j) as (select 1 union all select j + 1 from j where j < 10) insert into project_items (id, "
                                "view_id, parent_id, item_id, mat_id, X, Y, z, sx, sy, sz, linked, drawing_id, mesh_id, mod_type, "
                                "mod_id, show_object_id, true_object_id, unique_id) select (k - 1) * 10 + j, k, case when j % 3 = 1 "
                                "then -1 else (k - 1) * 10 + j - (j + 2) % 3 end, 102, 2, 100 * j, 200, 0, 600, 20, 400, 0, 3, -1, 0, "
                                "0, j, j, j from n, j"),
        orders + QStringLiteral("insert into project_doors (id, door_index, project_id) select (k - 1) * 2 + d, d - 1, k from n, "
                                "(select 1 as d union all select 2)"),
        QStringLiteral("with recursive n(k) as (select 1 union all select k + 1 from n where k < %1) insert into project_fillings "
                       "(id, door_id, filling_index, filling_id) select (k - 1) * 2 + f, k, f - 1, 3313 from n, (select 1 as f "
                       "union all select 2)")
            .arg(Orders * 2),
        QStringLiteral("commit"),
    };
    for (const QString &statement : statements)
        if (!run(statement))
            return false;
    return true;
}

CEDItem item(int index, std::vector<CEDItem> children = {})
{
    CEDItem item;
    item.gId = 102;
    item.gMatId = 2;
    item.gDrawingId = 3;
    item.gMeshId = -1;
    item.gUniqueId = index;
    item.gTrueObjectId = index;
    item.gShowObjectId = index;
    item.gV = AxisVector(float(10 * index), 200, 0);
    item.gCV = AxisVector(600, 20, 400);
    item.gName = QStringLiteral("Item %1").arg(index);
    item.gChilds = std::move(children);
    return item;
}

// Two views of six trees of three rows each, three doors of two fillings.
CSornDocument order()
{
    CSornDocument d;
    d.gName = QStringLiteral("Hall closet");
    d.gOrderNo = QStringLiteral("A-4711");
    d.gNumViews = 2;
    d.views().resize(2);
    int index = 0;
    for (CEDView &view : d.views()) {
        view.gWidth = 2400;
        view.gDepth = 600;
        for (int tree = 0; tree < 6; ++tree, index += 3)
            view.gItems.push_back(item(index, {item(index + 1), item(index + 2)}));
    }
    d.gDoors.gNumDoors = 3;
    d.gDoors.gNumFillings = 2;
    for (int i = 0; i < 3; ++i) {
        CEDDoor door;
        door.gIndex = i;
        for (int f = 0; f < 2; ++f)
            door.gFillings.push_back(CEDFilling{0, f, 3313});
        d.gDoors.gDoors.push_back(door);
    }
    return d;
}

// One Send of order(), removed again; its seconds, or -1 after a failure.
double timedSend()
{
    CSornDocument d = order();
    const auto start = Clock::now();
    const bool saved = d.SaveDocument();
    const auto done = Clock::now();
    if (!saved || !d.RemoveDocument(false))
        return -1;
    return seconds(start, done);
}

void sendRatio(benchmark::State &state)
{
    if (!fillArchive()) {
        state.SkipWithError("the archive could not be filled");
        return;
    }
    const QString stray = QStringLiteral("insert into project_items (id, view_id, parent_id, item_id, mat_id, X, Y, z, sx, sy, sz, "
                                         "linked, drawing_id, mesh_id, mod_type, mod_id, show_object_id, true_object_id, "
                                         "unique_id) values (%1, -99, -1, 1, 1, 0, 0, 0, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0)")
                              .arg(TopOfTheRange);
    const QString strayGone = QStringLiteral("delete from project_items where id = %1").arg(TopOfTheRange);
    std::vector<double> plainTimes, strayTimes;
    for (auto _ : state) {
        const double plain = timedSend();
        if (!run(stray)) {
            state.SkipWithError("the stray row could not be stored");
            return;
        }
        const double withStray = timedSend();
        if (!run(strayGone) || plain < 0 || withStray < 0) {
            state.SkipWithError("a Send failed");
            return;
        }
        plainTimes.push_back(plain);
        strayTimes.push_back(withStray);
        state.SetIterationTime(withStray);
    }
    const double plain = median(plainTimes);
    const double withStray = median(strayTimes);
    const double ratio = plain > 0 ? withStray / plain : 0;
    state.counters["plain_ms"] = plain * 1000;
    state.counters["stray_ms"] = withStray * 1000;
    state.counters["ratio"] = ratio;
    std::fprintf(stderr, "Send on %d orders: %.2f ms, with a row at %lld: %.2f ms, ratio %.2f\n", Orders, plain * 1000,
                 TopOfTheRange, withStray * 1000, ratio);
    if (ratio > MostRatio)
        state.SkipWithError(("a row at the top of the id range makes a Send take more than twice as long: "
                             + std::to_string(withStray * 1000) + " ms against " + std::to_string(plain * 1000) + " ms")
                                .c_str());
}

} // namespace

int main(int argc, char **argv)
{
    BenchProgram::Run program(argc, argv);
    if (!program.loadDemoCatalogue())
        return 1;
    const int status = BenchTiming::runRatioBenchmark(argc, argv, "OrderSend/StrayTopRow_vs_none", sendRatio);
    BenchProgram::unload();
    return status;
}
