// Times the catalogue load against a baseline that runs the same queries through the same
// connection and reads every column the load reads, without building or linking any record.
// Both run on the demo catalogue and on a synthetic one twenty times its size.

#include "CDBCon.h"
#include "CatalogueProcedures.h"
#include "CatalogueLists.h"
#include "CatalogueLoader.h"
#include "CatalogueQueries.h"
#include "CatalogueRows.h"
#include "MessageService.h"
#include "SyntheticCatalogue.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr int SyntheticCopies = 20;
const CatalogueSelection Selection{1, 1, 1};

using Clock = std::chrono::steady_clock;

double seconds(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double>(to - from).count();
}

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
    for (int step = 0; step < CatalogueQueries::StepCount; ++step) {
        const auto id = CatalogueQueries::Step(step);
        const int columns = int(CatalogueQueries::query(id).columns.size());
        for (CatalogueRows rows(id, Selection); !rows.atEnd(); rows.next()) {
            for (int column = 0; column < columns; ++column) {
                QVariant value = rows.value(column);
                benchmark::DoNotOptimize(value);
            }
        }
    }
}

void loadAgainstBaseline(benchmark::State &state, const QString &path)
{
    connectTo(path);
    CatalogueLists::reset();
    modMain::LoadCatalogue(Selection); // warm both once
    runBaseline();

    double load = 0, baseline = 0;
    for (auto _ : state) {
        CatalogueLists::reset();
        const auto start = Clock::now();
        modMain::LoadCatalogue(Selection);
        const auto loaded = Clock::now();
        runBaseline();
        const auto done = Clock::now();
        load += seconds(start, loaded);
        baseline += seconds(loaded, done);
        state.SetIterationTime(seconds(start, loaded));
    }
    const double n = double(state.iterations());
    state.counters["load_ms"] = load / n * 1000;
    state.counters["baseline_ms"] = baseline / n * 1000;
    state.counters["ratio"] = load / baseline;
    state.counters["articles"] = gDBArticles().GetLastIndex();
    CatalogueLists::reset();
    resetGCon();
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir work;
    qputenv("SORN_HOME", QDir(work.path()).filePath(QStringLiteral("program")).toUtf8());
    qputenv("SORN_PREFS", QDir(work.path()).filePath(QStringLiteral("prefs/sorn.ini")).toUtf8());
    QDir().mkpath(QDir(work.path()).filePath(QStringLiteral("program")));
    QApplication app(argc, argv);

    // A box would wait for a click that never comes: any box ends the run.
    auto messages = std::make_unique<Msg::ScriptedMessageService>();
    messages->onUnscripted = [](const Msg::ScriptedMessageService::Shown &shown) {
        std::fprintf(stderr, "unexpected box: %s\n", qPrintable(shown.box.text));
        std::exit(1);
    };
    Msg::install(std::move(messages));

    CatalogueProcedures::install();

    const QString demo = QDir(work.path()).filePath(QStringLiteral("demo.db"));
    const QString synthetic = QDir(work.path()).filePath(QStringLiteral("synthetic.db"));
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
    benchmark::RegisterBenchmark("LoadCatalogue/synthetic", loadAgainstBaseline, synthetic)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
