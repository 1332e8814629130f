#include "TenderRows.h"

#include "CLanguage.h"
#include "CatalogueGaps.h"
#include "CatalogueLists.h"
#include "Conversions.h"
#include "MoneyFormat.h"

#include <QHash>

#include <cstring>
#include <utility>

namespace {

QStringList lineRow(const QString &first, const QString &articleNo, const CArticle &line)
{
    return {first, articleNo, line.gName, TenderRows::cutLength(line.gCutoffLength), MoneyFormat::format(line.gPrice)};
}

// The exact bits of a cut length, with 0 and -0 alike.
uint32_t lengthKey(float length)
{
    if (length == 0.0f)
        length = 0.0f;
    uint32_t bits = 0;
    std::memcpy(&bits, &length, sizeof bits);
    return bits;
}

} // namespace

namespace TenderRows {

QString cutLength(float millimetres)
{
    if (!(millimetres > 0.0f))
        return QString();
    return QString::number(Conv::toLong(double(millimetres)));
}

QList<QStringList> perObject(const Lines &lines)
{
    QList<QStringList> rows;
    rows.reserve(qsizetype(lines.size()));
    for (const auto &line : lines) {
        const QString position = line->gShowObjectId > 0 ? QString::number(line->gShowObjectId) : QString();
        rows << lineRow(position, gLanguage().TranslateArticleNo(line->gId), *line);
    }
    return rows;
}

QList<QStringList> summed(const Lines &lines)
{
    // Each group's first line and count, in the order the groups first occur.
    QHash<std::pair<int32_t, uint32_t>, qsizetype> groupOf;
    std::vector<std::pair<const CArticle *, int32_t>> groups;
    for (const auto &line : lines) {
        line->gCounted = true;
        const auto key = std::make_pair(line->gId, lengthKey(line->gCutoffLength));
        const auto found = groupOf.constFind(key);
        if (found != groupOf.constEnd()) {
            ++groups[size_t(*found)].second;
            continue;
        }
        groupOf.insert(key, qsizetype(groups.size()));
        groups.emplace_back(line.get(), 1);
    }
    QList<QStringList> rows;
    rows.reserve(qsizetype(groups.size()));
    for (const auto &[first, count] : groups)
        rows << lineRow(QString::number(count), first->gArticleId, *first);
    return rows;
}

QStringList accessory(const CArticle &line)
{
    // One the catalogue no longer has goes by the number kept with it, as the notes name it.
    const QString number = gDBArticles().items(line.gId) ? gLanguage().TranslateArticleNo(line.gId)
                                                          : CatalogueGaps::keptArticleNumber(line);
    // A piece as the project charges it: an accessory cut to length at its price for that length.
    return {QString::number(line.gAmount), number, line.gName, MoneyFormat::format(line.gPriceFactor * line.gPrice)};
}

QList<QStringList> accessories(const Lines &lines)
{
    QList<QStringList> rows;
    rows.reserve(qsizetype(lines.size()));
    for (const auto &line : lines)
        rows << accessory(*line);
    return rows;
}

} // namespace TenderRows
