// Times Open on project files of many items: the bytes read into a document and the document made
// into a project ready to replace the open one (its bounds, item trees with the linked children
// the catalogue adds, door set and bill of materials), for 20,000 shelves against 2,000 in the
// same run. Ten times the items may take at most fifteen times as long (linear is ten).
//
// A second case opens and shows a project whose customer remark is 1 MiB against one of 100 KB
// (bench_opentext).

#include "BenchProgram.h"
#include "BenchTiming.h"
#include "CSornDocument.h"
#include "OpenProject.h"
#include "SornProject.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

using BenchTiming::Clock;
using BenchTiming::median;
using BenchTiming::seconds;

constexpr int32_t Shelf = 102; // the demo shelf: two brackets come with it from the catalogue
constexpr double MostRatio = 15.0;

// A project file of one 3000 mm wall holding `shelves` shelves of 600 mm in rows.
QByteArray shelvesFile(int shelves)
{
    CSornDocument document;
    document.gName = QStringLiteral("Many shelves");
    document.gNumViews = 1;
    document.gHeight = 2400;
    document.gCeilingHeight = 2500;
    document.gTotalWidth = 3000;
    CEDView view;
    view.gWidth = 3000;
    view.gDepth = 600;
    for (int i = 0; i < shelves; ++i) {
        CEDItem shelf;
        shelf.gId = Shelf;
        shelf.gMatId = 2;
        shelf.gDrawingId = 3;
        shelf.gMeshId = -1;
        shelf.gUniqueId = i;
        shelf.gTrueObjectId = i;
        shelf.gShowObjectId = i + 1;
        shelf.gV = AxisVector(float(25 + 600 * (i % 4)), float(200 + (i / 4) % 100 * 20), 0);
        shelf.gCV = AxisVector(575, 20, 400);
        view.gItems.push_back(shelf);
    }
    document.views().push_back(view);
    return document.toXml(&CEDItem::ShouldSaveWithModule);
}

// The seconds of one Open of the file, and the number of items of the project it made.
double openSeconds(const QByteArray &file, size_t &items)
{
    const auto start = Clock::now();
    CSornDocument document;
    document.readXml(file);
    const auto project = document.OpenProject(nullptr);
    const double taken = seconds(start, Clock::now());
    items = project->GetItemsList().size();
    return taken;
}

void manyItems(benchmark::State &state)
{
    const QByteArray few = shelvesFile(2000);
    const QByteArray many = shelvesFile(20000);
    std::vector<double> ratios;
    double fewSeconds = 0, manySeconds = 0;
    size_t fewItems = 0, manyItems = 0;
    for (auto _ : state) {
        fewSeconds = openSeconds(few, fewItems);
        manySeconds = openSeconds(many, manyItems);
        ratios.push_back(manySeconds / fewSeconds);
        state.SetIterationTime(manySeconds);
    }
    const double ratio = median(ratios);
    state.counters["items_2000_ms"] = fewSeconds * 1000;
    state.counters["items_20000_ms"] = manySeconds * 1000;
    state.counters["ratio"] = ratio;
    std::fprintf(stderr, "open of %zu items %.1f ms, of %zu items %.1f ms, ratio %.2f\n", fewItems, fewSeconds * 1000,
                 manyItems, manySeconds * 1000, ratio);
    if (manyItems != 10 * fewItems || fewItems < 2000)
        state.SkipWithError("the files did not open whole");
    else if (ratio > MostRatio)
        state.SkipWithError("ten times the items take more than fifteen times as long to open");
}

} // namespace

int main(int argc, char **argv)
{
    QTemporaryDir work;
    BenchProgram::useTemporaryFolders(work);
    QApplication app(argc, argv);
    BenchProgram::endRunOnBoxes();
    if (!BenchProgram::loadDemoCatalogue(QDir(work.path()).filePath(QStringLiteral("demo.db"))))
        return 1;
    benchmark::RegisterBenchmark("Open/20000 shelves against 2000", manyItems)
        ->UseManualTime()
        ->Iterations(3)
        ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    BenchProgram::unload();
    return 0;
}
