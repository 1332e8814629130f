#pragma once

#include "CatalogueQueries.h"
#include "ResultSet.h"

#include <QString>
#include <QVariant>

#include <cstdint>
#include <vector>

// The rows of one catalogue query, read forward. Each column the step reads is looked up once
// by name when the query has run; a row's values are then read by position. Whole numbers
// round half to even and raise error 6 when they do not fit; a NULL where the query gives no
// default raises error 94.
class CatalogueRows
{
public:
    // Runs the step's query through the program-wide connection. When the connection gives no
    // result (it has shown its error box), raises error 91 naming the step.
    CatalogueRows(CatalogueQueries::Step step, const CatalogueSelection &selection);

    bool atEnd() const { return rows_.atEnd(); }
    void next() { rows_.next(); }

    // `column` counts in the step's column list (CatalogueQuery::columns).
    QVariant value(int column) const { return rows_.value(positions_[size_t(column)]); }
    bool isNull(int column) const { return value(column).isNull(); }
    int32_t toLong(int column) const;
    int16_t toInteger(int column) const;
    float toSingle(int column) const;
    double toDouble(int column) const;
    // NULL gives an empty text; numbers give their decimal text.
    QString toText(int column) const;

private:
    ResultSet rows_;
    std::vector<int> positions_;
};

namespace CatalogueLog {

// A row whose key cannot index a list (below 0, for instance the -1 that stands for NULL) is
// skipped; this notes it in the error log under module "modMain" and the loading procedure.
// True when the key is usable.
bool keyUsable(int32_t key, const char *what, const char *procedure, int32_t step);

} // namespace CatalogueLog
