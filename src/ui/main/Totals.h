#pragma once

#include "Conversions.h"

#include <QLocale>
#include <QString>

#include <cstdint>
#include <optional>

// What the project total and the calculation frame make of the language's VAT text and of the
// numbers typed into the frame, apart from the window.
namespace Totals {

// The VAT factor of a "tax" text: 1 + the whole percentage / 100 ("25" -> 1.25, "12.9" -> 1.12).
// None when the text is no number, or when the percentage is -100 or less (no amount can be
// divided by a factor of 0 or below).
std::optional<double> vatFactor(const QString &taxText);

// The factor the frame works with when the text gives none.
constexpr double FallbackVatFactor = 1.25;

// An amount as plain decimal text: no grouping, only the decimals it has, the locale's decimal mark
// ("2500", "12,5").
QString plainAmount(Currency amount, const QLocale &locale = QLocale());

// A typed rebate percentage: the leading number, whole (halves to even; error 6 beyond 16 bits),
// at most 100.
int16_t rebateOf(const QString &text);

// A typed extra cost: the leading number, times the VAT factor when it was typed without VAT;
// error 6 beyond the currency's range.
Currency extraCostOf(const QString &text, bool withoutVat, double factor);

// Multi-line text as the box shows it ("\n") and as the project keeps it (CR LF).
QString toStoredLines(const QString &boxText);
QString toBoxLines(const QString &storedText);

} // namespace Totals
