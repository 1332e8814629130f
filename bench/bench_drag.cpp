// Times one drag step (a mouse move and the allowed vector that every redraw during a drag asks
// for) with snapping on, one selected tree and a door set of three doors, on a view of 500 placed
// trees against one of 50 in the same run. Each tree is a floor-standing root with two children,
// every node with a back and a front snap point. A step that grows linearly with the trees gives
// a ratio near 10.

#include "BenchTiming.h"
#include "CSnapPoint.h"
#include "CatalogueLists.h"
#include "ModelHost.h"
#include "OpenProject.h"
#include "SornProject.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

using BenchTiming::Clock;
using BenchTiming::median;
using BenchTiming::seconds;

constexpr int32_t Standing = 1;      // catalogue item with gravity
constexpr int32_t FrontCategory = 3; // snap category of the front points
constexpr int32_t BackCategory = 7;  // hangs on category 3
constexpr int32_t StepsPerSample = 200;
constexpr double MostRatio = 12.0;

class SnappingHost : public ModelHost
{
public:
    void refreshFloorWidthLabel() override {}
    bool Opt_SnapArt() const override { return true; }
};

void buildCatalogue()
{
    CatalogueLists::reset();
    auto item = std::make_shared<CDBItem>();
    item->gId = Standing;
    item->gGravity = 1;
    gDBItems().setItems(Standing, item);
    auto relation = std::make_shared<CDBSPCRChild>();
    relation->gCatId = BackCategory;
    auto parent = std::make_shared<CDBSPCRParent>();
    parent->gCatId = FrontCategory;
    relation->gParents.push_back(parent);
    gDBSPCRChilds().setItems(BackCategory, relation);
}

std::shared_ptr<CSnapPoint> snapPoint(float x, float y, bool back)
{
    auto point = std::make_shared<CSnapPoint>();
    point->gV = AxisVector(x, y, 0);
    point->gIsBack = back;
    point->gCategory = back ? BackCategory : FrontCategory;
    return point;
}

std::shared_ptr<cItem> node(float x, float y, float width, float height)
{
    auto item = std::make_shared<cItem>();
    item->gId = Standing;
    item->gDrawingId = 1;
    item->gVariableZDepth = 1;
    item->gV = AxisVector(x, y, 0);
    item->gCV = AxisVector(width, height, 400);
    item->gSnapPoints.push_back(snapPoint(0, 0, true));
    item->gSnapPoints.push_back(snapPoint(width, height, false));
    return item;
}

// A wall of 30 m with `trees` trees, 50 side by side per row and the rows in front of each
// other; the tree at index 25 is selected and a drag on it is under way.
std::shared_ptr<SornProject> projectOf(int32_t trees)
{
    auto project = std::make_shared<SornProject>();
    project->TotalViews = 1;
    project->CreateViews();
    project->LetWidth(30000);
    project->LetHeight(2400);
    project->LetDepth(600);
    project->Overlap = 50;
    project->gDoors()->LetNumDoors(3);
    for (int32_t i = 0; i < trees; ++i) {
        const float x = float(i % 50) * 600.0f + float(i / 50) * 7.0f;
        auto root = node(x, 0, 580, 2000);
        root->gChilds.push_back(node(x + 10, 400, 560, 20));
        root->gChilds.push_back(node(x + 10, 1200, 560, 20));
        project->AddItem(root);
    }
    return project;
}

void startDrag(SornProject &project)
{
    const auto tree = project.currentView().gItems.at(25);
    project.MouseDown(1, 0, tree->gV[1] + 100.0f, 1000.0f);
    // The rows in front were hit too; the drag holds the one tree.
    project.DeselectItems();
    tree->SelectItemTree();
}

// One sample: StepsPerSample drag steps, the mouse wandering over a few hundred millimetres.
double sample(SornProject &project, float &checksum)
{
    const auto start = Clock::now();
    for (int32_t step = 0; step < StepsPerSample; ++step) {
        project.MouseMove(1, 0, project.gMCapX + float(step % 40) * 7.5f - 150.0f, 1000.0f + float(step % 7));
        AxisVector allowed;
        project.HandleItemMovements(allowed);
        checksum += allowed[1];
    }
    return seconds(start, Clock::now()) / StepsPerSample;
}

void dragRatio(benchmark::State &state)
{
    buildCatalogue();
    SnappingHost host;
    ModelHost::install(&host);
    const auto small = projectOf(50);
    const auto large = projectOf(500);
    startDrag(*small);
    startDrag(*large);
    float checksum = 0.0f;
    gProject() = small;
    sample(*small, checksum); // warm both once
    gProject() = large;
    sample(*large, checksum);

    // The medians of the iterations: a busy machine slows single runs of either size.
    std::vector<double> smallTimes, largeTimes;
    for (auto _ : state) {
        gProject() = small;
        const double smallTime = sample(*small, checksum);
        gProject() = large;
        const double largeTime = sample(*large, checksum);
        smallTimes.push_back(smallTime);
        largeTimes.push_back(largeTime);
        state.SetIterationTime(largeTime * StepsPerSample);
    }
    benchmark::DoNotOptimize(checksum);
    const double smallTime = median(smallTimes);
    const double largeTime = median(largeTimes);
    const double ratio = smallTime > 0 ? largeTime / smallTime : 0;
    state.counters["trees50_us"] = smallTime * 1e6;
    state.counters["trees500_us"] = largeTime * 1e6;
    state.counters["ratio"] = ratio;
    std::fprintf(stderr, "drag step: 50 trees %.1f us, 500 trees %.1f us, ratio %.2f\n", smallTime * 1e6, largeTime * 1e6,
                 ratio);
    if (small->GetSelCount() != 3 || large->GetSelCount() != 3)
        state.SkipWithError("the drag does not hold one tree");
    else if (ratio > MostRatio)
        state.SkipWithError("a drag step grows faster than the trees");
    ModelHost::install(nullptr);
    gProject().reset();
    CatalogueLists::reset();
}

} // namespace

int main(int argc, char **argv)
{
    return BenchTiming::runRatioBenchmark(argc, argv, "DragStep/500_vs_50_trees", dragRatio);
}
