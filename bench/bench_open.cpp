// Times Open, each case against the same case with a tenth of the input in the same run; ten times
// the input may take at most fifteen times as long (linear is ten):
// - a project file of 20,000 shelves against one of 2,000: the bytes read into a document and the
//   document made into a project ready to replace the open one (its bounds, item trees with the
//   linked children the catalogue adds, door set and bill of materials);
// - the demo project with a customer remark of 30 000 characters against 3 000, and of 1 MiB
//   against 100 KB, opened in the main window (every tab filled from it) and its customer tab
//   shown and painted. A box shows at most 32 767 characters: the shorter pair is shown whole,
//   the longer one cut.

#include "BenchProgram.h"
#include "BenchTiming.h"
#include "CSornDocument.h"
#include "ControlHost.h"
#include "OpenProject.h"
#include "SornProject.h"
#include "frmMain.h"

#include <QApplication>
#include <QFile>
#include <QTabWidget>

#include <benchmark/benchmark.h>

namespace {

using BenchTiming::Clock;
using BenchTiming::seconds;

constexpr double MostRatio = 15.0;
constexpr int32_t Shelf = 102; // the demo shelf: two brackets come with it from the catalogue

// --- Many items ---------------------------------------------------------------------------------

// A project file of one 3000 mm wall holding `shelves` shelves of 575 mm in rows.
QByteArray shelvesFile(int shelves)
{
    CSornDocument document;
    document.gNumViews = 1;
    document.gHeight = 2400;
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

// The seconds of one Open of the file; negative when the project lacks some of its items (each
// shelf comes with two brackets).
double openSeconds(const QByteArray &file, int shelves)
{
    const auto start = Clock::now();
    CSornDocument document;
    document.readXml(file);
    const auto project = document.OpenProject(nullptr);
    const double taken = seconds(start, Clock::now());
    return project->GetItemsList().size() == size_t(3 * shelves) ? taken : -1;
}

void manyItems(benchmark::State &state)
{
    const QByteArray few = shelvesFile(2000), many = shelvesFile(20000);
    BenchTiming::runScaleRatio(state, "Open of 2,000 and 20,000 shelves", MostRatio, [&] { return openSeconds(few, 2000); },
                               [&] { return openSeconds(many, 20000); });
}

// --- A long text ----------------------------------------------------------------------------------

// The demo project file with a remark of `length` characters and no line break.
QByteArray remarkFile(qsizetype length)
{
    QFile demo(QStringLiteral(SORN_SOURCE_DIR "/tests/fuzz/seeds/fuzz_project_open/demo.xml"));
    if (!demo.open(QIODevice::ReadOnly))
        return {};
    CSornDocument document;
    document.readXml(demo.readAll());
    const QString words = QStringLiteral("Fitter calls a day ahead; ring twice at the gate. ");
    document.gOther = words.repeated(length / words.size() + 1).left(length);
    return document.toXml(&CEDItem::ShouldSaveWithModule);
}

// The seconds of one Open of the file in the window with the customer tab shown; negative when
// the project did not open with its whole remark.
double openAndShow(const QByteArray &file, qsizetype length)
{
    frmMain &w = frmMain::instance();
    w.tabViews->setCurrentIndex(0);
    QCoreApplication::processEvents();
    const auto start = Clock::now();
    CSornDocument document;
    document.readXml(file);
    if (!w.OpenDocument(document, nullptr, QString(), QStringLiteral("bench"), "bench"))
        return -1;
    w.tabViews->setCurrentIndex(frmMain::CustomerTab);
    w.repaint();
    QCoreApplication::processEvents();
    const double taken = seconds(start, Clock::now());
    return gProject() && gProject()->c_Other.size() == length ? taken : -1;
}

// A remark of `shortLength` characters against one of `longLength`, ten times as long.
void longRemark(benchmark::State &state, qsizetype shortLength, qsizetype longLength, const char *what)
{
    frmMain::instance().show();
    QCoreApplication::processEvents();
    const QByteArray shortFile = remarkFile(shortLength), longFile = remarkFile(longLength);
    BenchTiming::runScaleRatio(state, what, MostRatio, [&] { return openAndShow(shortFile, shortLength); },
                               [&] { return openAndShow(longFile, longLength); });
    gProject().reset();
}

} // namespace

int main(int argc, char **argv)
{
    BenchProgram::Run program(argc, argv);
    if (!program.loadDemoCatalogue())
        return 1;
    ControlHost::failureLog = nullptr; // no control registry: the door preview stays empty

    benchmark::RegisterBenchmark("Open/20000 shelves against 2000", manyItems)
        ->UseManualTime()
        ->Iterations(3)
        ->Unit(benchmark::kMillisecond);
    // Below a box's cut of 32 767 characters (shown whole), and above it (shown cut).
    benchmark::RegisterBenchmark("Open/30000-character remark against 3000, shown", longRemark, qsizetype(3000),
                                 qsizetype(30000), "Open and show a remark of 3 000 and 30 000 characters")
        ->UseManualTime()
        ->Iterations(3)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Open/1 MiB remark against 100 KB, shown", longRemark, qsizetype(100 * 1000),
                                 qsizetype(1024 * 1024), "Open and show a remark of 100 KB and 1 MiB")
        ->UseManualTime()
        ->Iterations(3)
        ->Unit(benchmark::kMillisecond);
    const int status = BenchTiming::runBenchmarks(argc, argv);
    frmMain::release();
    BenchProgram::unload();
    return status;
}
