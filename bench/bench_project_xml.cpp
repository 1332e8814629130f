// Times saving and loading a project document of 1,000 items in memory (the writer into bytes and
// the reader from them) against bare pugixml loading the same bytes and saving them to memory, in
// the same run. The document: three views holding 200 root trees of five nodes, 20 accessories,
// four doors of three fillings, and every text filled. The writer writes the bytes directly and
// the reader parses them into a DOM and reads that; at most twice the bare DOM's time.

#include "BenchTiming.h"
#include "CSornDocument.h"

#include <benchmark/benchmark.h>

#include <pugixml.hpp>

#include <string>

namespace {

using BenchTiming::Clock;
using BenchTiming::median;
using BenchTiming::seconds;

// 200 trees of five nodes make the 1,000 items; trees go to the views in turn, so view 0 gets
// trees 0, 3, ..., 198, that is 67, which the read-back check expects as Trees / 3 + 1.
constexpr int Trees = 200;
constexpr int NodesPerTree = 5; // a root and four children
// Highest allowed ratio of the document's save-and-load median to bare pugixml's load-and-save
// median; above it the run is skipped with an error.
constexpr double MostRatio = 2.0;

// Fields vary with the index so the written texts and numbers are not all alike: gId cycles 100 to
// 139 and gMatId 1 to 3.
CEDItem node(int index)
{
    CEDItem item;
    item.gId = 100 + index % 40;
    item.gMatId = 1 + index % 3;
    item.gDrawingId = 3;
    item.gMeshId = -1;
    // Only the first node of each tree (index 0, 5, 10, ...) gets 0; its four children get -1.
    item.gLinked = index % NodesPerTree ? -1 : 0;
    item.gUniqueId = index;
    // All five nodes of a tree share index / 5: indices 5 to 9 give 1, and gShowObjectId 2.
    item.gTrueObjectId = index / NodesPerTree;
    item.gShowObjectId = index / NodesPerTree + 1;
    item.gV = AxisVector(12.5f + float(index), 1000.25f, 0);
    item.gCV = AxisVector(600, 20.5f, 400);
    item.gName = QStringLiteral("Item %1").arg(index);
    // The ampersand and angle brackets must be escaped on writing and unescaped on reading.
    item.gDescription = QStringLiteral("Shelf & bracket <%1>").arg(index);
    return item;
}

CSornDocument document()
{
    CSornDocument d;
    // Every listed text gets a non-ASCII letter, an ampersand and angle brackets, so each field
    // goes through encoding and escaping.
    for (QString *text : {&d.gName, &d.gCustNo, &d.gCompany, &d.gResCity, &d.gResZip, &d.gResAdress, &d.gCompPhone,
                          &d.gCompFax, &d.gSalesman, &d.gOrderDate, &d.gDeliveryDate, &d.gDtValidity, &d.gCustName,
                          &d.gCustPhone, &d.gCustPhoneDay, &d.gGoodsAddress, &d.gGoodsAddressLine2,
                          &d.gGoodsAddressZip, &d.gGoodsAddressCity, &d.gGoodsAddressAdditional, &d.gGoodsMark,
                          &d.gOther, &d.gExtraText, &d.gConditions, &d.gOrderNo, &d.gBatchOrderNo})
        *text = QStringLiteral("Text of the project, \u00e5 & <more>");
    d.gExtraCost = QStringLiteral("49.95");
    d.gRebate1 = d.gRebate2 = d.gRebate3 = d.gRebate4 = QStringLiteral("10");
    d.gShowTax = d.gShowRabatt = QStringLiteral("1");
    d.gNumViews = 3;
    d.views().resize(3);
    int index = 0;
    for (int tree = 0; tree < Trees; ++tree) {
        CEDItem root = node(index++);
        for (int child = 1; child < NodesPerTree; ++child)
            root.gChilds.push_back(node(index++));
        // Round-robin by tree % 3: views 0 and 1 get 67 trees, view 2 gets 66.
        CEDView &view = d.views()[size_t(tree % 3)];
        view.gWidth = 3000;
        view.gDepth = 600;
        view.gItems.push_back(root);
    }
    for (int i = 0; i < 20; ++i) {
        CEDArticle accessory;
        accessory.gId = 6000 + i;
        accessory.gArticleId = QStringLiteral("ACC-%1").arg(i);
        accessory.gAmount = i + 1;
        accessory.gCutoffLength = 1200.5f;
        d.gAccessories.push_back(accessory);
    }
    d.gDoors.gNumDoors = 4;
    d.gDoors.gNumFillings = 3;
    d.gDoors.gStyle = 3253;
    for (int i = 0; i < 4; ++i) {
        CEDDoor door;
        door.gIndex = i;
        for (int f = 0; f < 3; ++f)
            door.gFillings.push_back(CEDFilling{0, f, 3313});
        d.gDoors.gDoors.push_back(door);
    }
    return d;
}

class StringWriter : public pugi::xml_writer
{
public:
    std::string bytes;
    void write(const void *data, size_t size) override { bytes.append(static_cast<const char *>(data), size); }
};

// Each iteration times the writer alone, the writer plus the reader, and bare pugixml loading and
// saving the same bytes; the medians give the counters and the ratio.
void saveAndLoadRatio(benchmark::State &state)
{
    const CSornDocument source = document();
    const auto keepAll = [](const CEDItem &) { return true; };
    // Written once before the loop so the pugixml part parses bytes like the writer's without
    // paying for the writer.
    const QByteArray sample = source.toXml(keepAll);
    std::vector<double> documentTimes, bareTimes, writerTimes;
    size_t items = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        const QByteArray bytes = source.toXml(keepAll);
        const auto written = Clock::now();
        CSornDocument read;
        read.readXml(bytes);
        const auto between = Clock::now();
        pugi::xml_document dom;
        dom.load_buffer(sample.constData(), size_t(sample.size()));
        StringWriter writer;
        // format_raw with an empty indent saves without indentation or line breaks.
        dom.save(writer, "", pugi::format_raw);
        const auto done = Clock::now();
        benchmark::DoNotOptimize(writer.bytes.data());
        items = read.views()[0].gItems.size();
        documentTimes.push_back(seconds(start, between));
        writerTimes.push_back(seconds(start, written));
        bareTimes.push_back(seconds(between, done));
        // Only the document's save and load is handed to the library as the iteration time; the
        // pugixml part is left out.
        state.SetIterationTime(seconds(start, between));
    }
    const double documentTime = median(documentTimes);
    const double bareTime = median(bareTimes);
    // A zero bare time gives ratio 0, so the ratio check cannot fail then; 3 ms against 2 ms gives
    // 1.5, which passes.
    const double ratio = bareTime > 0 ? documentTime / bareTime : 0;
    state.counters["document_us"] = documentTime * 1e6;
    state.counters["writer_us"] = median(writerTimes) * 1e6;
    state.counters["pugixml_us"] = bareTime * 1e6;
    state.counters["bytes"] = double(sample.size());
    state.counters["ratio"] = ratio;
    // Counts only the roots of view 0 from the last read, 67 when all came back; a failed
    // read-back is reported before the ratio.
    if (items != size_t(Trees / 3 + 1))
        state.SkipWithError("the document did not read back");
    else if (ratio > MostRatio)
        state.SkipWithError(("saving and loading a document costs more than twice the bare DOM: "
                             + std::to_string(documentTime * 1e6) + " us (writer " + std::to_string(median(writerTimes) * 1e6)
                             + " us) against " + std::to_string(bareTime * 1e6)
                             + " us").c_str());
}

} // namespace

int main(int argc, char **argv)
{
    return BenchTiming::runRatioBenchmark(argc, argv, "ProjectXml/SaveAndLoad_vs_pugixml", saveAndLoadRatio);
}
