#pragma once

#include "CArticle.h"

#include <QList>
#include <QStringList>

#include <memory>
#include <vector>

// The rows of the tender list and of the chosen-accessories list, built from the project's lines
// apart from the window. Each row is its column texts in order.
namespace TenderRows {

using Lines = std::vector<std::shared_ptr<CArticle>>;

// A cut length in whole millimetres (halves to even); empty when it is 0 or below.
QString cutLength(float millimetres);

// Per-object mode: one row per line, in order: position number (empty when 0 or below), regional
// article number, name, cut length, unit price.
QList<QStringList> perObject(const Lines &lines);

// Summed mode: one row per article and exact cut length, in the order each first occurs, with
// the count first and the stored article number second; the rest as in per-object mode, from the
// first line of the group. Marks every line counted (gCounted).
QList<QStringList> summed(const Lines &lines);

// One chosen accessory: amount, regional article number (the number kept with it, where the
// catalogue no longer has the article), name, and the price of one piece as the project charges it
// (the unit price times the price factor, so a cut length at its price).
QStringList accessory(const CArticle &line);
// The chosen accessories, one row each as above.
QList<QStringList> accessories(const Lines &lines);

} // namespace TenderRows
