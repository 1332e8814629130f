#pragma once

#include <QString>
#include <QVariantList>

#include <cstdint>
#include <optional>

// The accessory catalogue's query: every priced article of the product concept in the region and
// language, optionally only those linked to a door kind and an interior model (-1: any model),
// and either the list's price condition or the search condition. Every value is bound; the rows
// come in article id order.
namespace AccessoryQuery {

struct Selection
{
    int32_t regionId = 0;
    int32_t languageId = 0;
    int32_t productConcept = 0;
    bool filtered = false;     // only the articles of the door kind and the interior model
    int32_t doorKind = 0;
    int32_t interiorModel = -1; // -1: no interior-model condition
};

struct Statement
{
    QString sql;
    QVariantList values; // for the `?` in order
};

// The list (price above 0.01) when `search` is none, else the search: the article number or the
// description contains the text, taken literally.
Statement build(const Selection &selection, const std::optional<QString> &search = std::nullopt);

// "%" + the text with `\`, `%`, `_` and `[` escaped by `\` + "%".
QString containsPattern(const QString &text);

} // namespace AccessoryQuery
