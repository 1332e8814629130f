// Times one print run of an offer of about ten pages (the front page, five list pages, the door
// list, three sketches) to PDF on the PDF printer, against a baseline in the same run: plain
// QPainter calls on a QPdfWriter with the same page layout writing the same pages (the same texts,
// fonts, positions, rules, boxes and pictures), replayed from a recording of the printer's drawing
// made before timing. The pages are counted from the recording and must agree with the offer's
// page count. Pictures go into both documents, so the ratio measures the print code and not
// the image encoding. Both documents are written to files.
//
// A second case prints the offer's front page with a customer remark of 1 MiB and of 100 KB: ten
// times the text may take at most fifteen times as long (laying text out is linear: ten).

#include "BenchProgram.h"
#include "BenchTiming.h"
#include "DoorCatalogue.h"
#include "OpenProject.h"
#include "PrintOutput.h"
#include "PrinterSurface.h"
#include "ResellerLogo.h"
#include "SornProject.h"
#include "cItem.h"
#include "modPrint.h"

#include <QDir>
#include <QPdfWriter>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <variant>

namespace {

using BenchTiming::Clock;
using BenchTiming::median;
using BenchTiming::seconds;

constexpr double MostRatio = 3.0;
const QPageSize Page(QPageSize::A4);
const QMarginsF Margins(18, 18, 18, 18); // points
constexpr int Resolution = 1200;

class BenchResellerLogo : public ResellerLogo
{
public:
    QImage image{150, 60, QImage::Format_RGB32};
    BenchResellerLogo() { image.fill(QColor(0, 128, 128)); }
    std::optional<Picture> logo() override { return Picture{image, QSizeF(2250, 900)}; }
};

// One painter call of the printer, in device pixels, with what the painter held for it.
struct TextCall
{
    QPointF baseline;
    QString text;
    QFont font;
    QPen pen;
};
struct LineCall
{
    QPointF from, to;
    QPen pen;
};
struct RectCall
{
    QRectF rect;
    QPen pen;
    QBrush brush;
};
struct ImageCall
{
    QRectF target;
    QImage image;
};
struct PageCall
{
};
using Call = std::variant<TextCall, LineCall, RectCall, ImageCall, PageCall>;

// The PDF printer, keeping every drawing call it passes to its painter.
class RecordingPrinter : public PrinterSurface
{
public:
    using PrinterSurface::PrinterSurface;
    std::vector<Call> calls;
    bool recording = true;

    void NewPage() override
    {
        if (recording)
            calls.emplace_back(PageCall{});
        PrinterSurface::NewPage();
    }

protected:
    void drawLine(double x1, double y1, double x2, double y2, int32_t color) override
    {
        PrinterSurface::drawLine(x1, y1, x2, y2, color);
        if (recording)
            calls.emplace_back(LineCall{QPointF(deviceX(x1), deviceY(y1)), QPointF(deviceX(x2), deviceY(y2)), painter().pen()});
    }
    void drawBox(double x1, double y1, double x2, double y2, int32_t color) override
    {
        PrinterSurface::drawBox(x1, y1, x2, y2, color);
        record(x1, y1, x2, y2);
    }
    void drawFilledBox(double x1, double y1, double x2, double y2, int32_t color) override
    {
        PrinterSurface::drawFilledBox(x1, y1, x2, y2, color);
        record(x1, y1, x2, y2);
    }
    void drawText(const QString &text) override
    {
        PrinterSurface::drawText(text);
        if (!recording)
            return;
        const QFont font = painter().font();
        const double ascent = QFontMetricsF(font, device()).ascent();
        calls.emplace_back(TextCall{QPointF(deviceX(CurrentX()), deviceY(CurrentY()) + ascent), text, font, painter().pen()});
    }
    void drawPicture(const QImage &picture, double x, double y, double w, double h, bool smooth) override
    {
        PrinterSurface::drawPicture(picture, x, y, w, h, smooth);
        if (recording)
            calls.emplace_back(
                ImageCall{QRectF(QPointF(deviceX(x), deviceY(y)), QPointF(deviceX(x + w), deviceY(y + h))).normalized(), picture});
    }

private:
    void record(double x1, double y1, double x2, double y2)
    {
        if (recording)
            calls.emplace_back(RectCall{QRectF(QPointF(deviceX(x1), deviceY(y1)), QPointF(deviceX(x2), deviceY(y2))).normalized(),
                                    painter().pen(), painter().brush()});
    }
};

// The recorded pages written with plain QPainter calls.
void replay(const std::vector<Call> &calls, const QString &file)
{
    QPdfWriter pdf(file);
    pdf.setResolution(Resolution);
    pdf.setPageLayout(QPageLayout(Page, QPageLayout::Portrait, Margins, QPageLayout::Point));
    QPainter p(&pdf);
    for (const Call &call : calls) {
        if (const auto *t = std::get_if<TextCall>(&call)) {
            p.setFont(t->font);
            p.setPen(t->pen);
            p.drawText(t->baseline, t->text);
        } else if (const auto *l = std::get_if<LineCall>(&call)) {
            p.setPen(l->pen);
            p.drawLine(l->from, l->to);
        } else if (const auto *r = std::get_if<RectCall>(&call)) {
            p.setPen(r->pen);
            p.setBrush(r->brush);
            p.drawRect(r->rect);
        } else if (const auto *i = std::get_if<ImageCall>(&call)) {
            p.drawImage(i->target, i->image);
        } else {
            pdf.newPage();
        }
    }
}

// Three views with twenty shelves each, 180 list entries and 12 accessories (five list pages),
// three doors of three fillings in the demo style, the customer's data.
std::shared_ptr<SornProject> offerProject()
{
    auto project = std::make_shared<SornProject>();
    project->Name = QStringLiteral("Bench closet");
    project->TotalViews = 3;
    project->CreateViews();
    for (int16_t v = 0; v < 3; ++v) {
        project->SetWidth(v, int16_t(2400 + 300 * v));
        project->CurrentView = v;
        for (int i = 0; i < 20; ++i) {
            auto item = std::make_shared<cItem>();
            item->gId = 102;
            item->gDrawingId = 3;
            item->gMeshId = -1;
            item->gV = AxisVector(float(100 + (i % 4) * 550), float(300 + (i / 4) * 400), 0);
            item->gCV = AxisVector(500, 20, 400);
            item->gShowObjectId = v * 20 + i + 1;
            project->currentView().gItems.push_back(item);
        }
    }
    project->CurrentView = 0;
    project->LetHeight(2400);
    project->LetCeilingHeight(2600);
    gProject() = project;
    modMain::LoadDoorTypes(3253, 1000, 2400, false);
    CDoorContainer &doors = *project->gDoors();
    doors.gType = 12;
    doors.LetStyle(3253);
    doors.LetNumDoors(3);
    doors.LetNumFillings(3);
    doors.Validate();
    project->Overlap = 50;
    for (int i = 0; i < 180; ++i) {
        auto entry = std::make_shared<CArticle>();
        entry->gId = 1020 + i % 4;
        entry->gName = QStringLiteral("Shelf %1").arg(400 + 200 * (i % 4));
        entry->gPrice = 19.0 + 5 * (i % 4);
        entry->gPriceFactor = 1.0;
        entry->gAmount = 1;
        entry->gShowObjectId = i + 1;
        project->gArticles.push_back(entry);
    }
    for (int i = 0; i < 12; ++i)
        project->AddAccessory(1070, 0, i + 1);
    project->c_Company = QStringLiteral("Nordic Closets");
    project->c_Cust_Name = QStringLiteral("Ann Berg");
    project->c_Goods_Address = QStringLiteral("Elm Road 3");
    project->t_PrintOverview = project->t_PrintList = project->t_PrintDesign = project->t_Detailed = true;
    return project;
}

void printRun(benchmark::State &state)
{
    const QString folder = QString::fromUtf8(qgetenv("SORN_HOME"));
    const QString printed = QDir(folder).filePath(QStringLiteral("offer.pdf"));
    const QString plain = QDir(folder).filePath(QStringLiteral("baseline.pdf"));
    auto owned = std::make_unique<RecordingPrinter>(printed, Page, QPageLayout::Portrait, Resolution, Margins);
    RecordingPrinter &printer = *owned;
    installPrinter(std::move(owned));
    const auto project = offerProject();
    const int16_t counted = modPrint::GetPageCount(*project);
    modPrint::PrintProject(*project, nullptr, false); // the recording, and a warm-up of both
    printer.recording = false;
    const auto pages = 1 + std::count_if(printer.calls.begin(), printer.calls.end(),
                                         [](const Call &call) { return std::holds_alternative<PageCall>(call); });
    if (pages != counted) {
        state.SkipWithError(
            qPrintable(QStringLiteral("the offer prints %1 pages but counts %2").arg(pages).arg(counted)));
        gProject().reset();
        return;
    }
    replay(printer.calls, plain);

    std::vector<double> ours, baseline;
    for (auto _ : state) {
        const auto start = Clock::now();
        modPrint::PrintProject(*project, nullptr, false);
        const auto middle = Clock::now();
        replay(printer.calls, plain);
        const auto done = Clock::now();
        ours.push_back(seconds(start, middle));
        baseline.push_back(seconds(middle, done));
        state.SetIterationTime(seconds(start, middle));
    }
    const double ratio = median(ours) / median(baseline);
    state.counters["print_ms"] = median(ours) * 1000;
    state.counters["baseline_ms"] = median(baseline) * 1000;
    state.counters["ratio"] = ratio;
    state.counters["calls"] = double(printer.calls.size());
    state.counters["pages"] = double(pages);
    std::fprintf(stderr, "print run of %d pages %.1f ms, baseline %.1f ms, ratio %.2f\n", int(pages), median(ours) * 1000,
                 median(baseline) * 1000, ratio);
    if (ratio > MostRatio)
        state.SkipWithError("the print run takes more than three times the baseline");
    gProject().reset();
}

// The offer's front page alone with a remark of `bytes` characters and no line break: the page
// cuts it into lines of 31 characters.
std::shared_ptr<SornProject> remarkProject(qsizetype bytes)
{
    auto project = offerProject();
    project->t_PrintList = project->t_PrintDesign = false;
    QString remark;
    remark.reserve(bytes);
    const QString words = QStringLiteral("Fitter calls a day ahead; ring twice at the gate. ");
    while (remark.size() < bytes)
        remark += words;
    remark.truncate(bytes);
    project->c_Other = remark;
    return project;
}

// The median seconds of a print run to PDF of the project, over `runs` runs.
double printSeconds(SornProject &project, int runs)
{
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        const auto start = Clock::now();
        modPrint::PrintProject(project, nullptr, false);
        times.push_back(seconds(start, Clock::now()));
    }
    return median(times);
}

constexpr double MostTextRatio = 15.0; // ten times the text: linear is 10

// The same offer with a customer remark of 1 MiB against one of 100 KB: laying text out on the
// page costs time in proportion to its length.
void longRemark(benchmark::State &state)
{
    const QString folder = QString::fromUtf8(qgetenv("SORN_HOME"));
    installPrinter(std::make_unique<PrinterSurface>(QDir(folder).filePath(QStringLiteral("remark.pdf")), Page,
                                                    QPageLayout::Portrait, Resolution, Margins));
    const auto shortText = remarkProject(100 * 1000);
    const auto longText = remarkProject(1024 * 1024);
    BenchTiming::runScaleRatio(state, "Print a remark of 100 KB and 1 MiB", MostTextRatio,
                               [&] { return printSeconds(*shortText, 3); }, [&] { return printSeconds(*longText, 3); });
    gProject().reset();
}

} // namespace

int main(int argc, char **argv)
{
    BenchProgram::Run program(argc, argv);
    if (!program.loadDemoCatalogue())
        return 1;
    BenchResellerLogo reseller;
    ResellerLogo::install(&reseller);

    // Three seconds: a run takes a tenth of a second, and the median wants some dozens of them.
    benchmark::RegisterBenchmark("PrintProject/offer to PDF", printRun)
        ->UseManualTime()
        ->MinTime(3.0)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("PrintProject/1 MiB remark against 100 KB", longRemark)
        ->UseManualTime()
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
    const int status = BenchTiming::runBenchmarks(argc, argv);
    ResellerLogo::install(nullptr);
    installPrinter(nullptr);
    BenchProgram::unload();
    return status;
}
