// Times SornProjectDraw::DrawObjects of a view of 500 boxed items with position numbers into a
// 1920 × 1080 picture through the QPainter surface, against a baseline that draws the same 500
// rectangles and numbers with plain QPainter calls (same mapping, cosmetic one-pixel pen, same
// font) on the same image. Both run in every iteration; the ratio is reported.
#include "OpenProject.h"
#include "PictureSurface.h"
#include "SornProject.h"
#include "SornProjectDraw.h"
#include "BenchTiming.h"
#include "modSettings.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

constexpr int ItemCount = 500;
constexpr double Left = -80, Top = 2780, Right = 3030, Bottom = -380; // the canvas scale of a 3000 × 2400 wall

using Clock = std::chrono::steady_clock;

double seconds(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double>(to - from).count();
}

std::shared_ptr<SornProject> makeProject()
{
    auto project = std::make_shared<SornProject>();
    project->TotalViews = 1;
    project->CreateViews();
    project->LetWidth(3000);
    project->LetHeight(2400);
    for (int i = 0; i < ItemCount; ++i) {
        auto item = std::make_shared<cItem>();
        item->gDrawingId = 7;
        item->gMeshId = -1;
        item->gV = AxisVector(float(i % 25) * 120.0f, float(i / 25) * 120.0f, 0);
        item->gCV = AxisVector(100, 90, 400);
        item->gShowObjectId = i + 1;
        project->currentView().gItems.push_back(item);
    }
    return project;
}

// The same rectangles and numbers, mapped by hand.
void baseline(QImage &image, const SornProject &project)
{
    const double fx = image.width() / (Right - Left);
    const double fy = image.height() / (Bottom - Top);
    auto dx = [&](double x) { return (x - Left) * fx; };
    auto dy = [&](double y) { return (y - Top) * fy; };
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, false);
    QPen pen(QColor(0, 0, 0), 1);
    pen.setCosmetic(true);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    QFont font(QStringLiteral("Verdana"));
    font.setPointSizeF(8);
    p.setFont(font);
    const QFontMetricsF metrics(font, &image);
    const double ascent = metrics.ascent();
    for (const auto &item : project.currentView().gItems) {
        const double x = item->gV[1], y = item->gV[2];
        p.drawRect(QRectF(QPointF(dx(x), dy(y)), QPointF(dx(x + item->gCV[1]), dy(y + item->gCV[2]))).normalized());
        p.drawText(QPointF(dx(x), dy(y - 12) + ascent), QStringLiteral(" ") + QString::number(item->gShowObjectId));
    }
}

void drawObjects(benchmark::State &state)
{
    const auto project = makeProject();
    gProject() = project;
    PictureSurface canvas(1920, 1080);
    canvas.Scale(Left, Top, Right, Bottom);
    canvas.setFontName(QStringLiteral("Helvetica"));
    canvas.setFontSize(8);
    const SornProjectDraw drawing(*project);
    drawing.DrawObjects(canvas, true, false); // warm both once
    baseline(canvas.editImage(), *project);

    double drawn = 0, plain = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        drawing.DrawObjects(canvas, true, false);
        QImage &image = canvas.editImage(); // ends the surface's painter, as the baseline ends its own
        const auto middle = Clock::now();
        baseline(image, *project);
        const auto done = Clock::now();
        drawn += seconds(start, middle);
        plain += seconds(middle, done);
        state.SetIterationTime(seconds(start, middle));
    }
    const double n = double(state.iterations());
    state.counters["draw_ms"] = drawn / n * 1000;
    state.counters["baseline_ms"] = plain / n * 1000;
    state.counters["ratio"] = drawn / plain;
    gProject().reset();
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir work;
    qputenv("SORN_HOME", QDir(work.path()).filePath(QStringLiteral("program")).toUtf8());
    qputenv("SORN_PREFS", QDir(work.path()).filePath(QStringLiteral("prefs/sorn.ini")).toUtf8());
    QApplication app(argc, argv);
    modSettings::WriteIniSetting(QStringLiteral("View"), QStringLiteral("DrawObjNo"), QStringLiteral("Yes"));

    benchmark::RegisterBenchmark("DrawObjects/500 boxes", drawObjects)->UseManualTime()->Unit(benchmark::kMillisecond);
    return BenchTiming::runBenchmarks(argc, argv);
}
