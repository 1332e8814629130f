// The pricing half of the project: the rebuild of the bill of materials, the lines of the door
// set made by fixed rules from the door settings and the catalogue database, and the costs.

#include "SornProject.h"

#include "CDBCon.h"
#include "CLanguage.h"
#include "CatalogueFacts.h"
#include "CatalogueLists.h"
#include "SornError.h"
#include "modExtra.h"
#include "modMain.h"

#include <QStringList>

#include <initializer_list>
#include <optional>
#include <vector>

namespace {

using CatalogueFacts::DoorItem;
using CatalogueFacts::FoldingDoorType;
using CatalogueFacts::RaillessLightBar;
using CatalogueFacts::SecondConcept;
using CatalogueFacts::SeriesLomira;
using CatalogueFacts::SeriesVestra;
using CatalogueFacts::SidePanelItem;
using CatalogueFacts::SingleLightItem;

// The largest number of pieces fitPieces tries for light bars or rails.
constexpr int32_t MostBarsOrRails = 5;
constexpr int16_t LightsPerTransformer = 6;

// "name a, b, c": a stored-procedure call with its arguments as C-locale decimal numbers.
QString procedureCall(const char *name, std::initializer_list<double> args)
{
    // For example, a call with the name sp_x and the arguments 3 and 12.5 gives "sp_x 3, 12.5".
    QStringList texts;
    for (const double arg : args)
        texts.push_back(Conv::number(arg));
    return QString::fromLatin1(name) + QLatin1Char(' ') + texts.join(QStringLiteral(", "));
}

// The columns of a door-set query row that the rules read. Every rule reads the number, text
// and (save the rails) price, although a line takes them from the catalogue record.
struct ArticleRow
{
    int32_t id = 0;
    QString articleNo;
    QString description;
    double price = 0.0;
    double xMin = 0.0;
    double xMax = 0.0;
};

ArticleRow readRow(const ResultSet &rs, bool withPrice, bool withLengths)
{
    // Columns that are not asked for keep their defaults of zero.
    ArticleRow row;
    row.id = Conv::toLong(rs.value(QStringLiteral("id")));
    row.articleNo = rs.value(QStringLiteral("article_id")).toString();
    row.description = rs.value(QStringLiteral("description")).toString();
    if (withPrice)
        row.price = rs.value(QStringLiteral("price")).toDouble();
    if (withLengths) {
        row.xMin = Conv::toDouble(rs.value(QStringLiteral("x_min")));
        row.xMax = Conv::toDouble(rs.value(QStringLiteral("x_max")));
    }
    return row;
}

// Every row of the result, in the order returned.
std::vector<ArticleRow> readRows(ResultSet &rs, bool withPrice)
{
    // Reads the result set to its end. The lengths are always read, because fitPieces needs them.
    std::vector<ArticleRow> rows;
    for (; !rs.atEnd(); rs.next())
        rows.push_back(readRow(rs, withPrice, true));
    return rows;
}

// The fewest pieces (1 to 5) that span the width: for n = 1, 2, ... the first row, in the
// returned order, whose n pieces reach from n × x_min to n × x_max around it.
struct Fit
{
    const ArticleRow *row = nullptr;
    int32_t pieces = 0;
};

// With rows A (800 to 1200) and B (1500 to 3000), a width of 2500 gives B with one piece. Without
// B, two pieces of A cover only 1600 to 2400, so the answer is three pieces of A. If no row fits
// within five pieces, an empty Fit is returned.
Fit fitPieces(const std::vector<ArticleRow> &rows, int32_t width)
{
    for (int32_t n = 1; n <= MostBarsOrRails; ++n)
        for (const ArticleRow &row : rows)
            if (n * row.xMin <= width && width <= n * row.xMax)
                return {&row, n};
    return {};
}

// A door-set line: loaded from the catalogue article, no free place for placed items (an item
// of the same article added later gets a line of its own, not a place on a door or rail line).
std::shared_ptr<CArticle> loadedLine(int32_t id)
{
    auto line = std::make_shared<CArticle>();
    line->Load(id);
    line->gAvailSlots = 0;
    return line;
}

// --- Series names of the door lines -------------------------------------------------------

// The descriptions of door-style records as the catalogue loaded them. The series rule writes
// into the record (door lists and print-outs read the name there), so each rebuild starts from
// the loaded text: a number of fillings that no series names gives the style's own name back.
struct LoadedDescription
{
    std::weak_ptr<CDBArticle> record;
    QString description;
};

std::vector<LoadedDescription> &loadedDescriptions()
{
    // A single list for the whole program, shared by all projects.
    static std::vector<LoadedDescription> list;
    return list;
}

// Drops the entries of records that no longer exist, then returns the stored text. On the first
// call for a record it stores the record's current gDesc. The reference returned stays valid only
// until the list next grows.
const QString &loadedDescription(const std::shared_ptr<CDBArticle> &record)
{
    auto &list = loadedDescriptions();
    std::erase_if(list, [](const LoadedDescription &entry) { return entry.record.expired(); });
    for (const LoadedDescription &entry : list)
        if (entry.record.lock() == record)
            return entry.description;
    list.push_back({record, record->gDesc});
    return list.back().description;
}

// The series name of a style for a number of fillings, or none.
std::optional<QString> seriesName(int32_t style, int32_t fillings)
{
    // For example, Lomira with three fillings is named "Lomira Trio", while Vestra with three
    // fillings has no series name.
    if (style == SeriesLomira) {
        switch (fillings) {
        case 4: return QStringLiteral("Lomira");
        case 1: return QStringLiteral("Lomira Plain");
        case 3: return QStringLiteral("Lomira Trio");
        default: return std::nullopt;
        }
    }
    if (style == SeriesVestra) {
        switch (fillings) {
        case 4: return QStringLiteral("Vestra Modern");
        case 1:
        case 2: return QStringLiteral("Vestra");
        default: return std::nullopt;
        }
    }
    return std::nullopt;
}

// --- Costs ----------------------------------------------------------------------------------

enum class PriceGroup { None, Doors, SidePanels, Furnishing };

// A line whose id is not in gDBArticles belongs to no group, so it counts in none of the costs.
PriceGroup groupOf(const CArticle &line)
{
    const auto article = gDBArticles().items(line.gId);
    if (!article)
        return PriceGroup::None;
    if (article->gItemId == DoorItem)
        return PriceGroup::Doors;
    if (article->gItemId == SidePanelItem)
        return PriceGroup::SidePanels;
    return PriceGroup::Furnishing;
}

// The lines of a group summed, each brought to four decimals first.
Currency lineSum(const std::vector<std::shared_ptr<CArticle>> &lines, PriceGroup group)
{
    Currency sum;
    for (const auto &line : lines) {
        if (groupOf(*line) != group)
            continue;
        // Furnishing lines are multiplied by their price factor, and door and side-panel lines
        // take gPrice alone. gAmount is not read, so each line counts once.
        const double value = group == PriceGroup::Furnishing ? line->gPrice * line->gPriceFactor : line->gPrice;
        sum += Currency(value);
    }
    return sum;
}

// The sum less the rebate percentage: multiplied exactly by (100 - rebate), then divided by 100
// and rounded to four decimals.
Currency rebated(Currency sum, bool noRebate, int16_t rebate)
{
    if (noRebate)
        return sum;
    // For example, a sum of 200.00 with a rebate of 15 is multiplied by 85 to give 17000.00, then
    // divided by 100 to give 170.00.
    return Currency((sum * int64_t(100 - int32_t(rebate))).toDouble() / 100.0);
}

} // namespace

// --- The rebuild --------------------------------------------------------------------------

void SornProject::RebuildArticlesList()
{
    // The item lines are rebuilt from scratch before the door-set lines are appended after them.
    // The first rebuild that misses an article clears ShowMsgBoxMissingArticles.
    gItemList = GetItemsList();
    FoundArticlesForAllItems = true;
    MissingArticles.clear();
    gArticles = {};
    slotIndex_.clear();
    for (const auto &item : gItemList)
        if (!item->gDisabledByModSideOpt)
            AssignItemToArticle(item);
    AssignVisibleObjectIds();
    AssignDoorArticles();
    if (!FoundArticlesForAllItems && ShowMsgBoxMissingArticles)
        ShowMsgBoxMissingArticles = false;
}

void SornProject::AssignDoorArticles()
{
    // The door-set lines follow in this order: doors, side panels, lighting, rails, then position
    // stops.
    AssignDoor();
    AssignSidePanel();
    AssignLigthing();
    AssignRails();
    AssignPositionStops();
}

void SornProject::InitDoorArticle(CArticle &line, int32_t id, const QString &articleNo, const QString &description,
                                  double price, int16_t amount, float cutLength, float cutHeight)
{
    // The number, text and price are not used: the line takes them from the catalogue article
    // loaded by its id.
    Q_UNUSED(articleNo);
    Q_UNUSED(description);
    Q_UNUSED(price);
    line.Load(id);
    line.gAvailSlots = 0;
    line.gAmount = amount;
    line.gCutoffLength = cutLength;
    line.gCutoffHeigth = cutHeight;
}

// --- Doors and side panels ----------------------------------------------------------------

void SornProject::AssignDoor()
{
    CDoorContainer &doors = *gDoors();
    const int32_t doorWidth = DoorWidth();
    const int16_t height = Height();

    // A folding door gets one line per door from the first id of the query, which is ordered by
    // id, and no series names.
    if (doors.gType == FoldingDoorType) {
        ResultSet rs = FoldingDoorArticles();
        if (rs.atEnd())
            return;
        // The result set has no rows at this point only if the early return above was skipped, so
        // this read is always of the first row.
        const int32_t id = Conv::toLong(rs.value(QStringLiteral("Id")));
        for (int32_t i = 0; i < doors.NumDoors(); ++i) {
            auto line = loadedLine(id);
            line->gCutoffLength = float(doorWidth);
            line->gCutoffHeigth = float(height);
            gArticles.push_back(line);
        }
        return;
    }

    // The style record's description is replaced before the door lines are made, so each door line
    // takes the series name as its own name.
    const auto style = gDBArticles().items(doors.Style());
    if (style)
        style->gDesc = DoorStyleName(doors);
    for (int32_t i = 0; i < doors.NumDoors(); ++i) {
        const auto door = doors.gDoors.items(i);
        // A door position with no door gets no line.
        if (!door)
            continue;
        auto line = loadedLine(door->gArtId);
        line->gCutoffLength = float(doorWidth);
        line->gCutoffHeigth = float(height);
        if (style)
            line->gName = style->gDesc;
        gArticles.push_back(line);
    }
}

void SornProject::AssignSidePanel()
{
    if (Sidebars == 0)
        return;
    ResultSet rs = SidePanelArticles();
    if (rs.atEnd())
        return;
    const ArticleRow row = readRow(rs, true, false);
    // Sidebars 3 gives two lines and any other non-zero value gives one. Each line's amount is the
    // Sidebars value itself.
    const int lines = Sidebars == 3 ? 2 : 1;
    for (int i = 0; i < lines; ++i) {
        auto line = std::make_shared<CArticle>();
        InitDoorArticle(*line, row.id, row.articleNo, row.description, row.price, Sidebars, 0.0f, 0.0f);
        gArticles.push_back(line);
    }
}

ResultSet SornProject::FoldingDoorArticles()
{
    const CDoorContainer &doors = *gDoors();
    // Only articles whose dimension ranges hold both the project's door width and its height
    // match.
    return gCon().GetRecordset(QStringLiteral("select a.id from articles a"
                                              " inner join art_hier ah on ah.parent_art_id = a.id"
                                              " inner join art_mat am on am.article_id = a.id"
                                              " inner join dimensions d on a.dim_id = d.id"
                                              " where ah.art_id = %1 and am.material_id = %2"
                                              " and d.x_min <= %3 and d.x_max >= %3"
                                              " and d.y_min <= %4 and d.y_max >= %4"
                                              " order by a.id")
                                   .arg(Conv::number(doors.Style()), Conv::number(doors.gFoldingDoorMaterial),
                                        Conv::number(DoorWidth()), Conv::number(Height())));
}

ResultSet SornProject::SidePanelArticles()
{
    return gCon().GetRecordset(procedureCall(
        "sp_get_sidepanel_art", {double(SidebarColor), double(gRegionId()), double(Height()),
                                 double(gLanguage().LangId()), double(gProductConcept())}));
}

ResultSet SornProject::LightArticles()
{
    const CDoorContainer &doors = *gDoors();
    return gCon().GetRecordset(procedureCall(
        "sp_get_light_art", {double(doors.Style()), double(doors.gLighting), double(doors.gLightColor),
                             double(gLanguage().LangId()), double(gRegionId())}));
}

SornProject::LightBarFit SornProject::LightBars()
{
    ResultSet rs = LightArticles();
    const std::vector<ArticleRow> rows = readRows(rs, true);
    const Fit fit = fitPieces(rows, Width());
    // When no row fits within five pieces, the default LightBarFit is returned.
    return fit.row ? LightBarFit{fit.row->id, fit.pieces} : LightBarFit{};
}

QString SornProject::DoorStyleName(const CDoorContainer &doors)
{
    const auto style = gDBArticles().items(doors.Style());
    if (!style)
        return {};
    const QString &loaded = loadedDescription(style);
    // The series name wins. Otherwise the description as the catalogue loaded it is used, not
    // whatever an earlier rebuild wrote into the record.
    return seriesName(doors.Style(), doors.NumFillings()).value_or(loaded);
}

double SornProject::getPriceFilling(int32_t fillingId, int32_t count)
{
    ResultSet rs = gCon().GetRecordset(
        QStringLiteral("select Price from price_door_filling where Filling_ID = %1 and Region_id = %2 and Count = %3")
            .arg(Conv::number(fillingId), Conv::number(gRegionId()), Conv::number(count)));
    // A missing price row gives a price of 0.
    return rs.atEnd() ? 0.0 : rs.value(QStringLiteral("Price")).toDouble();
}

double SornProject::getPriceWidth(int32_t doorId, int32_t width)
{
    Q_UNUSED(width); // the door width of the project decides
    const QString doorWidth = Conv::number(DoorWidth());
    ResultSet rs = gCon().GetRecordset(QStringLiteral("select Price from Price_Door_Width where Door_ID = %1"
                                                      " and Region_id = %2 and MinWidth <= %3 and MaxWidth >= %3")
                                           .arg(Conv::number(doorId), Conv::number(gRegionId()), doorWidth));
    return rs.atEnd() ? 0.0 : rs.value(QStringLiteral("Price")).toDouble();
}

double SornProject::getPriceProfile(int32_t profileId)
{
    ResultSet rs = gCon().GetRecordset(QStringLiteral("select Price from Price_profile where Profile_ID = %1 and Region_id = %2")
                                           .arg(Conv::number(profileId), Conv::number(gRegionId())));
    return rs.atEnd() ? 0.0 : rs.value(QStringLiteral("Price")).toDouble();
}

// --- Lighting -----------------------------------------------------------------------------

bool SornProject::IsLightBarLighting()
{
    return CatalogueFacts::isOneOf(gDoors()->gLighting, CatalogueFacts::BilledLightBars);
}

bool SornProject::IsSpotLighting()
{
    return CatalogueFacts::isOneOf(gDoors()->gLighting, CatalogueFacts::SpotLights);
}

void SornProject::AssignLigthing()
{
    const int32_t width = Width();
    CDoorContainer &doors = *gDoors();
    if (doors.gLighting == 0)
        return;

    if (IsLightBarLighting()) {
        const LightBarFit fit = LightBars();
        for (int32_t i = 0; i < fit.bars; ++i) {
            auto line = std::make_shared<CArticle>();
            // The wall width is shared equally among the bars: 3000 with 2 bars gives each a cut
            // length of 1500.
            InitDoorArticle(*line, fit.articleId, QString(), QString(), 0.0, 1, float(width) / float(fit.bars), 0.0f);
            gArticles.push_back(line);
        }
        return;
    }

    ResultSet rs = LightArticles();
    if (rs.atEnd())
        return;

    const ArticleRow first = readRow(rs, true, false);
    const int32_t quantity = doors.gLightQty;
    auto appendLines = [this](const ArticleRow &row, int32_t count) {
        for (int32_t i = 0; i < count; ++i) {
            auto line = std::make_shared<CArticle>();
            InitDoorArticle(*line, row.id, row.articleNo, row.description, row.price, 1, 0.0f, 0.0f);
            gArticles.push_back(line);
        }
    };

    // Lighting that is neither bars nor spots gets one line of the first article per light.
    if (!IsSpotLighting()) {
        appendLines(first, quantity);
        return;
    }

    // One transformer, or in the second concept one light-article line, per six lights.
    const int32_t perSix = Conv::toLong(modExtra::DivRoundUp(Conv::toInteger(double(quantity)), LightsPerTransformer));
    if (gProductConcept() == SecondConcept) {
        for (int32_t i = 0; i < perSix; ++i)
            gArticles.push_back(loadedLine(first.id));
        const auto single = gDBItems().items(SingleLightItem);
        if (!single)
            raiseError(ErrNo::ObjectNotSet);
        std::shared_ptr<CDBArticle> inColour;
        // Takes the first article of the single-light item whose first material is the light
        // colour. If there is none, only the light-article lines are added.
        for (const auto &article : single->gArticles) {
            const auto material = article ? article->GetFirstMaterial() : nullptr;
            if (material && material->gId == doors.gLightColor) {
                inColour = article;
                break;
            }
        }
        if (!inColour)
            return;
        // For example, 6 lights with one light-article line add 4 single-light lines.
        for (int32_t i = 0; i < quantity - 2 * perSix; ++i)
            gArticles.push_back(loadedLine(inColour->gId));
        return;
    }

    // Other spot lighting gets one line per light, then the transformer lines.
    appendLines(first, quantity);
    ResultSet transformer = gCon().GetRecordset(procedureCall(
        "sp_get_light_transformer_art", {double(first.id), double(gLanguage().LangId()), double(gRegionId())}));
    if (transformer.atEnd())
        return;
    appendLines(readRow(transformer, true, false), perSix);
}

// --- Rails and position stops -------------------------------------------------------------

void SornProject::AssignRails()
{
    const int32_t width = Width();
    CDoorContainer &doors = *gDoors();
    // Vestra with railless light bars gets no rails.
    if (doors.Style() == SeriesVestra && doors.gLighting == RaillessLightBar)
        return;
    if (doors.NumDoors() == 0)
        return;
    ResultSet rs = gCon().GetRecordset(procedureCall(
        "sp_get_rail_art", {double(doors.Style()), double(doors.gProfile), double(gLanguage().LangId()),
                            double(gProductConcept()), double(width)}));
    if (rs.atEnd())
        return;
    const std::vector<ArticleRow> rows = readRows(rs, false);
    const Fit fit = fitPieces(rows, width);
    if (!fit.row)
        return;
    // The rails share the width equally: 3600 in 3 pieces gives each a length of 1200.
    const float length = float(width) / float(fit.pieces);
    for (int32_t i = 0; i < fit.pieces; ++i) {
        auto line = std::make_shared<CArticle>();
        InitDoorArticle(*line, fit.row->id, fit.row->articleNo, fit.row->description, 0.0, 1, length, 0.0f);
        gArticles.push_back(line);
    }
}

void SornProject::AssignPositionStops()
{
    CDoorContainer &doors = *gDoors();
    if (doors.gPositionStopQty == 0)
        return;
    ResultSet rs = gCon().GetRecordset(procedureCall("sp_get_posstop_art", {double(doors.Style())}));
    if (rs.atEnd())
        return;
    const ArticleRow row = readRow(rs, true, false);
    // One line of the first returned article is added per position stop.
    for (int32_t i = 0; i < doors.gPositionStopQty; ++i) {
        auto line = std::make_shared<CArticle>();
        InitDoorArticle(*line, row.id, row.articleNo, row.description, row.price, 1, 0.0f, 0.0f);
        gArticles.push_back(line);
    }
}

// --- Costs ----------------------------------------------------------------------------------

Currency SornProject::DoorCost(bool NoRebate) const
{
    // The Rebate indices run from 1 to 4: doors, side panels, furnishing and accessories, in that
    // order.
    return rebated(lineSum(gArticles, PriceGroup::Doors), NoRebate, Rebate(1));
}

Currency SornProject::SidebarCost(bool NoRebate) const
{
    return rebated(lineSum(gArticles, PriceGroup::SidePanels), NoRebate, Rebate(2));
}

Currency SornProject::FurnishingCost(bool NoRebate) const
{
    return rebated(lineSum(gArticles, PriceGroup::Furnishing), NoRebate, Rebate(3));
}

Currency SornProject::AccessoryCost(bool NoRebate) const
{
    Currency sum;
    // Unlike the article lines, accessories are multiplied by their amount as well as by their
    // price factor.
    for (const auto &accessory : gAccessories)
        sum += Currency(double(accessory->gAmount) * accessory->gPrice * accessory->gPriceFactor);
    return rebated(sum, NoRebate, Rebate(4));
}

Currency SornProject::ProfileCost(bool NoRebate) const
{
    Q_UNUSED(NoRebate);
    // The profile cost is always zero.
    return Currency();
}

Currency SornProject::CalcTotal(bool NoRebate) const
{
    // c_ExtraCost is added as it stands, with no rebate applied.
    return DoorCost(NoRebate) + SidebarCost(NoRebate) + FurnishingCost(NoRebate) + AccessoryCost(NoRebate)
           + ProfileCost(NoRebate) + c_ExtraCost;
}
