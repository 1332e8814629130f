// Times opening and showing a project whose customer remark is 1 MiB against the same project with
// one of 100 KB, in the same run: the main window's Open of the document (the project built and
// installed, every tab filled from it) and the customer tab shown and painted. Ten times the text
// may take at most fifteen times as long (linear is ten).

#include "BenchProgram.h"
#include "BenchTiming.h"
#include "CSornDocument.h"
#include "ControlHost.h"
#include "OpenProject.h"
#include "SornProject.h"
#include "frmMain.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTabWidget>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

using BenchTiming::Clock;
using BenchTiming::median;
using BenchTiming::seconds;

constexpr double MostRatio = 15.0;

// The demo project file with a remark of `length` characters and no line break.
QByteArray remarkFile(qsizetype length)
{
    QFile demo(QStringLiteral(SORN_SOURCE_DIR "/tests/fuzz/seeds/fuzz_project_open/demo.xml"));
    if (!demo.open(QIODevice::ReadOnly))
        return {};
    CSornDocument document;
    document.readXml(demo.readAll());
    QString remark;
    remark.reserve(length);
    const QString words = QStringLiteral("Fitter calls a day ahead; ring twice at the gate. ");
    while (remark.size() < length)
        remark += words;
    remark.truncate(length);
    document.gOther = remark;
    return document.toXml(&CEDItem::ShouldSaveWithModule);
}

// The seconds of one Open of the file in the window and the customer tab shown; false when the
// remark did not arrive whole.
bool openAndShow(frmMain &w, const QByteArray &file, qsizetype length, double &taken)
{
    w.tabViews->setCurrentIndex(0);
    QCoreApplication::processEvents();
    const auto start = Clock::now();
    CSornDocument document;
    document.readXml(file);
    if (!w.OpenDocument(document, nullptr, QString(), QStringLiteral("bench"), "bench"))
        return false;
    w.tabViews->setCurrentIndex(frmMain::CustomerTab);
    w.repaint();
    QCoreApplication::processEvents();
    taken = seconds(start, Clock::now());
    return gProject() && gProject()->c_Other.size() == length;
}

void longRemark(benchmark::State &state)
{
    frmMain &w = frmMain::instance();
    w.show();
    QCoreApplication::processEvents();
    constexpr qsizetype Short = 100 * 1000, Long = 1024 * 1024;
    const QByteArray shortFile = remarkFile(Short), longFile = remarkFile(Long);
    std::vector<double> ratios;
    double shortSeconds = 0, longSeconds = 0;
    for (auto _ : state) {
        if (!openAndShow(w, shortFile, Short, shortSeconds) || !openAndShow(w, longFile, Long, longSeconds)) {
            state.SkipWithError("the project did not open with its whole remark");
            return;
        }
        ratios.push_back(longSeconds / shortSeconds);
        state.SetIterationTime(longSeconds);
    }
    const double ratio = median(ratios);
    state.counters["short_ms"] = shortSeconds * 1000;
    state.counters["long_ms"] = longSeconds * 1000;
    state.counters["ratio"] = ratio;
    std::fprintf(stderr, "open and show with a remark of 100 KB %.1f ms, of 1 MiB %.1f ms, ratio %.2f\n",
                 shortSeconds * 1000, longSeconds * 1000, ratio);
    if (ratio > MostRatio)
        state.SkipWithError("a ten times longer text takes more than fifteen times as long to open and show");
    gProject().reset();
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
    ControlHost::failureLog = nullptr; // no control registry: the door preview stays empty

    benchmark::RegisterBenchmark("OpenAndShow/1 MiB remark against 100 KB", longRemark)
        ->UseManualTime()
        ->Iterations(3)
        ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    frmMain::release();
    BenchProgram::unload();
    return 0;
}
