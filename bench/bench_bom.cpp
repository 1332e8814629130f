// Times the rebuild of the bill of materials for 2,000 placed items against the same for 200
// items in the same run. The items use 40 catalogue items whose articles are plain or belong to
// packages (so lines are shared and package places are taken), spread over three views; the door
// set is empty, so no rule asks the database and the item part of the rebuild is what is timed.
// A rebuild that grows linearly with the items gives a ratio near 10.

#include "BenchTiming.h"
#include "CatalogueLists.h"
#include "OpenProject.h"
#include "SornProject.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

namespace {

using BenchTiming::Clock;
using BenchTiming::median;
using BenchTiming::seconds;

constexpr int32_t CatalogueItems = 40;
constexpr int32_t NodesPerTree = 5;   // a root and four children
constexpr int32_t PackageQuantity = 3;
constexpr double MostRatio = 12.0;

// Items 1 to 40, each with one article 100 + id up to 1000 mm on every axis in material 1; the
// articles of the odd items are sold in packages (parent 500 + id) of three.
void buildCatalogue()
{
    CatalogueLists::reset();
    auto material = std::make_shared<CDBMaterial>();
    material->gId = 1;
    gDBMaterials().setItems(1, material);
    for (int32_t id = 1; id <= CatalogueItems; ++id) {
        auto item = std::make_shared<CDBItem>();
        item->gId = id;
        item->gName = QStringLiteral("item%1").arg(id);
        gDBItems().setItems(id, item);

        auto article = std::make_shared<CDBArticle>();
        article->gId = 100 + id;
        article->gItemId = id;
        article->gArticleId = QStringLiteral("A-%1").arg(article->gId);
        article->gDesc = QStringLiteral("Article %1").arg(article->gId);
        article->gPrice = 10.0f + float(id);
        article->gCVMax = AxisVector(1000, 1000, 1000);
        article->gMaterials.push_back(material);
        gDBArticles().setItems(article->gId, article);
        item->gArticles.push_back(article);

        if (id % 2 == 0)
            continue;
        const int32_t parentId = 500 + id;
        auto parentArticle = std::make_shared<CDBArticle>();
        parentArticle->gId = parentId;
        parentArticle->gItemId = 999;
        parentArticle->gArticleId = QStringLiteral("P-%1").arg(parentId);
        parentArticle->gPrice = 25.0f;
        gDBArticles().setItems(parentId, parentArticle);

        auto member = std::make_shared<CDBAHChild>();
        member->gId = article->gId;
        member->gQuantity = PackageQuantity;
        auto package = std::make_shared<CDBAHPackage>();
        package->gChilds.push_back(member);
        auto parent = std::make_shared<CDBAHParent>();
        parent->gPackages.setItems(1, package);
        gDBAHParents().setItems(parentId, parent);

        auto membership = std::make_shared<CDBAHPP>();
        membership->gParentId = parentId;
        membership->gPackageId = 1;
        auto entry = std::make_shared<CDBAHChild>();
        entry->gId = article->gId;
        entry->gPackages.push_back(membership);
        gDBAHChilds().setItems(article->gId, entry);
    }
}

std::shared_ptr<cItem> node(int32_t index)
{
    auto item = std::make_shared<cItem>();
    item->gId = index % CatalogueItems + 1;
    item->gMatId = 1;
    item->gDrawingId = 1;
    item->gCV = AxisVector(500, 500, 300);
    return item;
}

// A project of three views holding `items` placed items in trees of five, spread over the views.
std::shared_ptr<SornProject> projectOf(int32_t items)
{
    auto project = std::make_shared<SornProject>();
    project->TotalViews = 3;
    project->CreateViews();
    project->LetHeight(2400);
    for (int32_t view = 0; view < 3; ++view)
        project->SetWidth(view, 3000);
    int32_t index = 0;
    for (int32_t tree = 0; index < items; ++tree) {
        auto root = node(index++);
        for (int32_t child = 1; child < NodesPerTree && index < items; ++child)
            root->gChilds.push_back(node(index++));
        project->AssignObjectId(nullptr, *root);
        root->gUniqueId = tree;
        project->gViews[size_t(tree % 3)]->gItems.push_back(root);
    }
    return project;
}

void rebuildRatio(benchmark::State &state)
{
    buildCatalogue();
    const auto small = projectOf(200);
    const auto large = projectOf(2000);
    gProject() = small;
    small->RebuildArticlesList(); // warm both once
    large->RebuildArticlesList();

    // The medians of the iterations: a busy machine slows single runs of either size, which
    // would tilt a ratio of sums.
    std::vector<double> smallTimes, largeTimes;
    for (auto _ : state) {
        gProject() = small;
        const auto start = Clock::now();
        small->RebuildArticlesList();
        const auto between = Clock::now();
        gProject() = large;
        large->RebuildArticlesList();
        const auto done = Clock::now();
        smallTimes.push_back(seconds(start, between));
        largeTimes.push_back(seconds(between, done));
        state.SetIterationTime(seconds(between, done));
    }
    const double smallTime = median(smallTimes);
    const double largeTime = median(largeTimes);
    const double ratio = smallTime > 0 ? largeTime / smallTime : 0;
    state.counters["items200_us"] = smallTime * 1e6;
    state.counters["items2000_us"] = largeTime * 1e6;
    state.counters["lines200"] = double(small->gArticles.size());
    state.counters["lines2000"] = double(large->gArticles.size());
    state.counters["ratio"] = ratio;
    if (!small->FoundArticlesForAllItems || !large->FoundArticlesForAllItems)
        state.SkipWithError("an item found no article");
    else if (ratio > MostRatio)
        state.SkipWithError("the rebuild grows faster than the items");
    gProject().reset();
    CatalogueLists::reset();
}

} // namespace

int main(int argc, char **argv)
{
    return BenchTiming::runRatioBenchmark(argc, argv, "RebuildArticlesList/2000_vs_200", rebuildRatio);
}
