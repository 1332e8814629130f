#pragma once

#include "CDBDoorType.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

// The door catalogue tree of one door style and size, rebuilt whenever a window needs it for
// another style or size. Created empty on first use; ReleaseGlobals releases it.
CDSCollection<CDBDoorType> &gDoorTypes();

// One row of the door-tree query: a filling of a door article.
struct DoorTreeRow
{
    int32_t ad_id = 0;      // door article
    int32_t porder = 0;     // package order of the filling in it, 1 ... n
    int32_t af_id = 0;      // filling article
    int32_t dt_id = 0;      // the door article's door type
    int32_t dp_id = 0;      // its profile, 0 for none
    int32_t fill_count = 0; // its number of fillings
};

// Builds the tree from rows in the query's order. Each door article contributes one run of rows
// from position 0 on; a run ends at a row of package order 1 or of another door article, and
// the node its last row reached names the door article.
class DoorTreeBuilder
{
public:
    explicit DoorTreeBuilder(CDSCollection<CDBDoorType> &types) : types_(types) {}

    void add(const DoorTreeRow &row);
    // Ends the last run. Rows added afterwards start a new one.
    void finish();

private:
    void endRun();

    CDSCollection<CDBDoorType> &types_;
    std::shared_ptr<CDBDoorType> type_;
    std::shared_ptr<CDBDoorFilling> current_;
    int32_t doorArticle_ = 0;
};

// Clears `types` and builds the tree of the rows into it.
void BuildDoorTypes(CDSCollection<CDBDoorType> &types, const std::vector<DoorTreeRow> &rows);

namespace modMain {

// Rebuilds gDoorTypes from the door articles (item 814) of the door type `doorTypeId` that fit
// the door size (with `fixedWidth`, only doors of exactly that fixed width), are priced above 0
// in gRegionId and belong to gProductConcept. Runs under the error frame ("modMain",
// "LoadDoorTypes"): a failure is logged and gDoorTypes keeps what was built before it.
void LoadDoorTypes(int32_t doorTypeId, int32_t doorWidth, int32_t doorHeight, bool fixedWidth);

// The query LoadDoorTypes runs (in the server's dialect).
QString DoorTypesQuery(int32_t doorTypeId, int32_t doorWidth, int32_t doorHeight, bool fixedWidth);

// The widths of the door style's fixed-width door articles (a width range of one width),
// ascending and each once (sp_get_fixed_width_door).
std::vector<int32_t> FixedDoorWidths(int32_t doorTypeId);
// True when the door style has door articles of a free width (a width range).
bool OffersFreeDoorWidths(int32_t doorTypeId);

} // namespace modMain
