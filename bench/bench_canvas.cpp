// Times one drag frame on the main window's canvas: picScreen_MouseMove with the left button down
// on a selected item, that is the model's drag step, RedrawDesign into the 1600 x 1000 back buffer
// and the copy onto the screen picture, for a project of 500 hooks placed from the demo catalogue.
// The baseline, in the same run: plain QPainter calls drawing the same 500 rectangles, the wall
// outline and the door bars into an image of that size, plus one drawImage copy.

#include "BenchProgram.h"
#include "BenchTiming.h"
#include "ControlHost.h"
#include "OpenProject.h"
#include "PictureBox.h"
#include "PictureSurface.h"
#include "SornProject.h"
#include "cItem.h"
#include "frmMain.h"

#include <QApplication>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

using BenchTiming::Clock;
using BenchTiming::median;
using BenchTiming::seconds;

constexpr int Columns = 50, Rows = 10;        // 500 hooks of 200 x 100 mm
constexpr int16_t WallWidth = 11400, WallHeight = 2400;
constexpr int CanvasWidth = 1600, CanvasHeight = 1000;
constexpr int32_t Hooks = 107;
constexpr double MostRatio = 3.0;

std::shared_ptr<SornProject> hooksProject()
{
    auto project = std::make_shared<SornProject>();
    project->TotalViews = 1;
    project->CreateViews();
    project->LetHeight(WallHeight);
    project->LetWidth(WallWidth);
    project->LetDepth(600);
    project->gDoors()->LetNumDoors(3);
    project->gDoors()->gType = 12;
    project->Overlap = 50;
    gProject() = project;
    for (int r = 0; r < Rows; ++r)
        for (int c = 0; c < Columns; ++c) {
            auto item = std::make_shared<cItem>();
            AxisVector extent;
            int32_t axis = 0;
            item->Load(Hooks, float(100 + 225 * c), float(2300 - 230 * r), 1, project->gColorTheme, 200, 100, 50, extent,
                       axis, -1, 0, false);
            project->AddItem(item);
        }
    return project;
}

// The same drawing with plain QPainter calls in the canvas's mapping: each hook's four lines (at
// the dragged place for the caught one) and its number, the wall outline and the door bars; then
// the copy onto the screen image.
void baseline(QImage &buffer, QImage &screen, SornProject &project, const DrawSurface &mapping, const QPointF &drag)
{
    QPainter p(&buffer);
    p.fillRect(buffer.rect(), Qt::white);
    QPen pen(Qt::black, 1);
    pen.setCosmetic(true);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    QFont font(QStringLiteral("Verdana"));
    font.setPointSizeF(8);
    p.setFont(font);
    const double ascent = QFontMetricsF(font, &buffer).ascent();
    const auto at = [&](double x, double y) { return mapping.toDevice(QPointF(x, y)); };
    for (const auto &item : project.currentView().gItems) {
        const double x = item->gV[1] + (item->gSelected ? drag.x() : 0), y = item->gV[2] + (item->gSelected ? drag.y() : 0);
        const double w = item->gCV[1], h = item->gCV[2];
        p.drawLine(at(x, y), at(x, y + 2 * h / 3));
        p.drawLine(at(x, y + 2 * h / 3), at(x + w, y + h));
        p.drawLine(at(x, y), at(x + 2 * w / 3, y));
        p.drawLine(at(x + 2 * w / 3, y), at(x + w, y + h / 3));
        p.drawText(at(x, y - 12) + QPointF(0, ascent), QStringLiteral(" ") + QString::number(item->gShowObjectId));
    }
    pen.setWidth(2);
    p.setPen(pen);
    p.drawRect(QRectF(at(0, 0), at(project.Width(), project.Height())).normalized());
    const double doorWidth = project.DoorWidth();
    for (int t = 0; t < project.gDoors()->NumDoors(); ++t) {
        const double u = t * (doorWidth - project.Overlap);
        p.fillRect(QRectF(at(u, -40), at(u + doorWidth, -30)).normalized(), Qt::black);
    }
    p.end();
    QPainter copy(&screen);
    copy.setCompositionMode(QPainter::CompositionMode_Source);
    copy.drawImage(QPoint(0, 0), buffer);
}

void dragFrame(benchmark::State &state)
{
    PictureSurface design(CanvasWidth, CanvasHeight), screen(CanvasWidth, CanvasHeight), doors(CanvasWidth, 33);
    frmMain &w = frmMain::instance();
    w.setCanvasSurfaces(&design, &screen, &doors);
    w.show();
    QCoreApplication::processEvents();
    w.picScreen->resize(CanvasWidth, CanvasHeight);
    const auto project = hooksProject();
    if (project->currentView().gItems.size() != size_t(Columns * Rows)) {
        state.SkipWithError("the hooks were not placed");
        return;
    }
    w.MakeZoom();
    w.AdjustScale();
    w.RedrawDesign();
    // A hook in the middle of the wall, caught at its centre.
    const auto &caught = project->currentView().gItems[size_t(Rows / 2 * Columns + Columns / 2)];
    const float x0 = caught->gV[1] + 100, y0 = caught->gV[2] + 50;
    w.picScreen_MouseDown(1, 0, x0, y0);
    if (project->GetSelCount() == 0) {
        state.SkipWithError("the click selected nothing");
        return;
    }
    QImage buffer(CanvasWidth, CanvasHeight, QImage::Format_RGB32), shown(CanvasWidth, CanvasHeight, QImage::Format_RGB32);
    baseline(buffer, shown, *project, design, QPointF());

    std::vector<double> frames, plain;
    int step = 0;
    for (auto _ : state) {
        const float dx = float(++step % 40) * 5.0f;
        const auto start = Clock::now();
        w.picScreen_MouseMove(1, 0, x0 + dx, y0 - dx / 2);
        const auto middle = Clock::now();
        baseline(buffer, shown, *project, design, QPointF(dx, -dx / 2));
        const auto done = Clock::now();
        frames.push_back(seconds(start, middle));
        plain.push_back(seconds(middle, done));
        state.SetIterationTime(seconds(start, middle));
    }
    w.picScreen_MouseUp(1, 0, x0, y0);
    const double ratio = median(frames) / median(plain);
    state.counters["frame_us"] = median(frames) * 1e6;
    state.counters["baseline_us"] = median(plain) * 1e6;
    state.counters["ratio"] = ratio;
    std::fprintf(stderr, "drag frame %.0f us, baseline %.0f us, ratio %.2f\n", median(frames) * 1e6, median(plain) * 1e6, ratio);
    if (ratio > MostRatio)
        state.SkipWithError("a drag frame takes more than three times the baseline");
    w.setCanvasSurfaces(nullptr, nullptr, nullptr);
    gProject().reset();
}

} // namespace

int main(int argc, char **argv)
{
    BenchProgram::Run program(argc, argv);
    if (!program.loadDemoCatalogue())
        return 1;
    ControlHost::failureLog = nullptr; // no control registry: the door preview stays empty

    const int status = BenchTiming::runRatioBenchmark(argc, argv, "DragFrame/500 hooks", dragFrame);
    frmMain::release();
    BenchProgram::unload();
    return status;
}
