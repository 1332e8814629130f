/*
 * Runs one catalogue step's query and finds, once, the position of each column the step reads, so
 * rows are afterwards read by position. It also logs and rejects rows whose key is below zero.
 */
#include "CatalogueRows.h"

#include "CDBCon.h"
#include "Conversions.h"
#include "SornError.h"
#include "modError.h"

CatalogueRows::CatalogueRows(CatalogueQueries::Step step, const CatalogueSelection &selection)
{
    // The step's entry gives both the name used in messages and the column list that positions_
    // follows.
    const CatalogueQuery &query = CatalogueQueries::query(step);
    rows_ = gCon().GetRecordset(CatalogueQueries::text(step, selection));
    if (!rows_.isValid())
        rows_.raiseNone(QStringLiteral("The catalogue query of %1 gave no result").arg(QLatin1String(query.name)));

    const QStringList names = rows_.columns();
    positions_.reserve(query.columns.size());
    for (const char *column : query.columns) {
        int position = -1;
        // Names compare without regard to case, and the first match wins because the loop stops
        // once a position is set. positions_[k] belongs to query.columns[k], which value(k) relies
        // on.
        for (int i = 0; i < names.size() && position < 0; ++i) {
            if (names[i].compare(QLatin1String(column), Qt::CaseInsensitive) == 0)
                position = i;
        }
        // A column the text does not return is reported here, before any row is read.
        if (position < 0)
            raiseError(ResultSet::UnknownField, QStringLiteral("The catalogue query of %1 has no column %2")
                                                    .arg(QLatin1String(query.name), QLatin1String(column)));
        positions_.push_back(position);
    }
}

int32_t CatalogueRows::toLong(int column) const { return Conv::toLong(value(column)); }
int16_t CatalogueRows::toInteger(int column) const { return Conv::toInteger(value(column)); }
float CatalogueRows::toSingle(int column) const { return Conv::toSingle(value(column)); }
double CatalogueRows::toDouble(int column) const { return Conv::toDouble(value(column)); }

QString CatalogueRows::toText(int column) const
{
    const QVariant v = value(column);
    if (v.isNull())
        return QString();
    switch (v.typeId()) {
    // Floating values go through Conv::number rather than QVariant::toString.
    case QMetaType::Double:
    case QMetaType::Float: return Conv::number(v.toDouble());
    default: return v.toString();
    }
}

namespace CatalogueLog {

bool keyUsable(int32_t key, const char *what, const char *procedure, int32_t step)
{
    // Zero is usable; every negative key is logged and rejected.
    if (key >= 0)
        return true;
    modError::LogError(ErrNo::Subscript,
                       QStringLiteral("Row of %1 skipped: its key %2 cannot index a list")
                           .arg(QLatin1String(what))
                           .arg(key),
                       QStringLiteral("sorn"), step, QStringLiteral("modMain"), QLatin1String(procedure));
    return false;
}

} // namespace CatalogueLog
