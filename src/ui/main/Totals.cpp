/*
 * Turns the language's VAT text and the numbers typed into the calculation frame into factors,
 * amounts and texts. Failures surface either as no value (vatFactor) or as errors raised by the
 * conversions.
 */
#include "Totals.h"

#include "SornError.h"
#include "TaxRate.h"

#include <algorithm>

namespace Totals {

std::optional<double> vatFactor(const QString &taxText)
{
    double percent = 0;
    // A parse failure arrives as SornError and becomes no factor instead of reaching the caller.
    try {
        percent = TaxRate::percentOf(taxText);
    } catch (const SornError &) {
        return std::nullopt;
    }
    const double factor = TaxRate::factorOf(percent);
    if (!(factor > 0))
        return std::nullopt;
    return factor;
}

QString plainAmount(Currency amount, const QLocale &locale)
{
    const int64_t count = amount.count();
    // The negation is done in unsigned arithmetic, so even the most negative count gives its
    // magnitude without overflow.
    const uint64_t magnitude = count < 0 ? uint64_t(0) - uint64_t(count) : uint64_t(count);
    QString text = (count < 0 ? QStringLiteral("-") : QString()) + QString::number(magnitude / Currency::Scale);
    // The remainder is padded to four digits, then trailing zeros are dropped: a remainder of 5000
    // gives "5000", then "5".
    QString decimals = QStringLiteral("%1").arg(magnitude % Currency::Scale, 4, 10, QLatin1Char('0'));
    while (decimals.endsWith(u'0'))
        decimals.chop(1);
    if (!decimals.isEmpty())
        text += locale.decimalPoint() + decimals;
    return text;
}

int16_t rebateOf(const QString &text)
{
    return std::min<int16_t>(Conv::toInteger(Conv::val(text)), 100);
}

Currency extraCostOf(const QString &text, bool withoutVat, double factor)
{
    const Currency typed(Conv::val(text));
    return withoutVat ? typed * factor : typed;
}

QString toStoredLines(const QString &boxText)
{
    QString text = boxText;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // Reducing to LF first keeps existing CR LF pairs from becoming CR CR LF.
    text.replace(u'\n', QStringLiteral("\r\n"));
    return text;
}

QString toBoxLines(const QString &storedText)
{
    QString text = storedText;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return text;
}

} // namespace Totals
