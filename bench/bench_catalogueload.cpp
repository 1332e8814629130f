// Times the catalogue load against a baseline that runs the same queries through the same
// connection and reads every column the load reads, without building or linking any record.
// Both run on the demo catalogue and on a synthetic one twenty times its size. A second benchmark
// runs the whole start-up (from the entry of Main until the main window is shown, no start
// window) and reports the catalogue load's share of it.

#include "BenchProgram.h"
#include "BenchTiming.h"
#include "CDBCon.h"
#include "CatalogueProcedures.h"
#include "CatalogueLists.h"
#include "CatalogueLoader.h"
#include "CatalogueQueries.h"
#include "CatalogueRows.h"
#include "MessageService.h"
#include "ProgramStartup.h"
#include "TextFile.h"
#include "modMain.h"
#include "modSettings.h"
#include "SyntheticCatalogue.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace {

// The synthetic catalogue holds this many copies of the demo rows.
constexpr int SyntheticCopies = 20;
const CatalogueSelection Selection{1, 1, 1};

using Clock = std::chrono::steady_clock;

// Converts the span between two steady_clock readings to seconds as a double.
double seconds(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double>(to - from).count();
}

// Drops the lists and the current connection before opening the new database. A failure exits the
// process, because no benchmark can run without a connection.
void connectTo(const QString &path)
{
    CatalogueLists::reset();
    resetGCon();
    if (!gCon().Connect(QStringLiteral("sqlite:") + path)) {
        std::fprintf(stderr, "cannot open %s\n", qPrintable(path));
        std::exit(1);
    }
}

// The same texts through the same connection and result sets, every column read the same way.
void runBaseline()
{
    // Runs each load step's query in order; the column count comes from the query's definition, so
    // every column the load reads is fetched once per row.
    for (int step = 0; step < CatalogueQueries::StepCount; ++step) {
        const auto id = CatalogueQueries::Step(step);
        const int columns = int(CatalogueQueries::query(id).columns.size());
        for (CatalogueRows rows(id, Selection); !rows.atEnd(); rows.next()) {
            for (int column = 0; column < columns; ++column) {
                QVariant value = rows.value(column);
                // DoNotOptimize keeps the fetched value from being discarded, so the read is
                // actually timed.
                benchmark::DoNotOptimize(value);
            }
        }
    }
}

void loadAgainstBaseline(benchmark::State &state, const QString &path)
{
    connectTo(path);
    CatalogueLists::reset();
    // One load and one baseline run before timing, so the first timed iteration is not the only
    // one paying for cold caches.
    modMain::LoadCatalogue(Selection); // warm both once
    runBaseline();

    double load = 0, baseline = 0;
    for (auto _ : state) {
        // Clearing the lists before each load makes every iteration build the records from empty;
        // the reset stays outside the timed span.
        CatalogueLists::reset();
        const auto start = Clock::now();
        modMain::LoadCatalogue(Selection);
        const auto loaded = Clock::now();
        runBaseline();
        const auto done = Clock::now();
        load += seconds(start, loaded);
        baseline += seconds(loaded, done);
        // Only the load counts as the iteration time; the baseline is reported through the
        // counters.
        state.SetIterationTime(seconds(start, loaded));
    }
    const double n = double(state.iterations());
    state.counters["load_ms"] = load / n * 1000;
    state.counters["baseline_ms"] = baseline / n * 1000;
    // The ratio divides summed times, not medians, over all iterations.
    state.counters["ratio"] = load / baseline;
    // The article count left by the last load shows how large the loaded catalogue was.
    state.counters["articles"] = gDBArticles().GetLastIndex();
    // Clearing the lists and the connection leaves a clean state for the next registered
    // benchmark.
    CatalogueLists::reset();
    resetGCon();
}

// The program's own start-up steps, with the catalogue load and the showing of the main window
// timed.
class TimedStartup : public ProgramStartup
{
public:
    // Set when the main window has been shown; the end of the timed start-up.
    Clock::time_point shown;
    // Seconds spent in the catalogue load during the latest start-up.
    double catalogue = 0;

    void LoadCatalogue() override
    {
        const auto start = Clock::now();
        ProgramStartup::LoadCatalogue();
        catalogue = seconds(start, Clock::now());
    }
    void ShowMainWindow() override
    {
        ProgramStartup::ShowMainWindow();
        shown = Clock::now();
    }
};

// Points the program's settings file at `path` and turns the start window off, so Main runs
// straight to the main window.
void startupShare(benchmark::State &state, const QString &path)
{
    CatalogueLists::reset();
    resetGCon();
    // Writes sorn.ini into the program folder that SORN_HOME names, with a CRLF-ended connection
    // string line.
    TextFile::write(QString::fromUtf8(qgetenv("SORN_HOME")) + QStringLiteral("/sorn.ini"),
                          QStringLiteral("ConnectionString = sqlite:") + path + QStringLiteral("\r\n"));
    modSettings::WriteIniSetting(QStringLiteral("General"), QStringLiteral("NewStartup"), QStringLiteral("No"));

    double startup = 0, catalogue = 0;
    for (auto _ : state) {
        // Fresh steps each iteration; installing them before Main routes its catalogue load and
        // window showing through the timed overrides.
        TimedStartup steps;
        StartupSteps::install(&steps);
        ProgramStartup::InstallHosts();
        const auto start = Clock::now();
        const modMain::Outcome outcome = modMain::Main({});
        // A Main that would not run the event loop ended the start-up early, so no window time
        // exists to measure.
        if (!outcome.runEventLoop) {
            state.SkipWithError("the start-up ended");
            break;
        }
        const double whole = seconds(start, steps.shown);
        startup += whole;
        catalogue += steps.catalogue;
        state.SetIterationTime(whole);
        // The run and its hosts are torn down and the steps uninstalled before the local steps
        // object goes out of scope.
        ProgramStartup::EndRun();
        ProgramStartup::RemoveHosts();
        StartupSteps::install(nullptr);
    }
    // At least 1 keeps the averages finite when the first iteration stopped with an error.
    const double n = double(std::max<int64_t>(1, state.iterations()));
    state.counters["startup_ms"] = startup / n * 1000;
    state.counters["catalogue_ms"] = catalogue / n * 1000;
    state.counters["catalogue_share"] = startup > 0 ? catalogue / startup : 0;
}

} // namespace

int main(int argc, char **argv)
{
    BenchProgram::Run program(argc, argv);

    // The catalogue procedures are installed once, before any connection is opened.
    CatalogueProcedures::install();

    const QString demo = program.file(QStringLiteral("demo.db"));
    const QString synthetic = program.file(QStringLiteral("synthetic.db"));
    // The demo is built first because the synthetic catalogue is copied from it.
    if (const auto error = SyntheticCatalogue::buildDemo(SORN_SOURCE_DIR, demo.toStdString()); !error.empty()) {
        std::fprintf(stderr, "demo catalogue: %s\n", error.c_str());
        return 1;
    }
    if (const auto error = SyntheticCatalogue::build(SORN_SOURCE_DIR, demo.toStdString(), synthetic.toStdString(),
                                                     SyntheticCopies);
        !error.empty()) {
        std::fprintf(stderr, "synthetic catalogue: %s\n", error.c_str());
        return 1;
    }

    benchmark::RegisterBenchmark("LoadCatalogue/demo", loadAgainstBaseline, demo)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    // The synthetic load runs a fixed five iterations instead of the automatic count.
    benchmark::RegisterBenchmark("LoadCatalogue/synthetic", loadAgainstBaseline, synthetic)
        ->UseManualTime()
        ->Iterations(5)
        ->Unit(benchmark::kMillisecond);

    benchmark::RegisterBenchmark("Startup/demo", startupShare, demo)->UseManualTime()->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Startup/synthetic", startupShare, synthetic)
        ->UseManualTime()
        ->Iterations(3)
        ->Unit(benchmark::kMillisecond);

    // The exit status is 1 when any registered case stopped with an error.
    return BenchTiming::runBenchmarks(argc, argv);
}
