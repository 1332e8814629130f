/*
 * Reads the language's VAT percentage from its translated "tax" text and turns a percentage into
 * the multiplier for amounts without VAT.
 */
#include "TaxRate.h"

#include "SornError.h"
#include "TextTranslator.h"

#include <QLocale>

#include <cmath>

namespace TaxRate {

double percentOf(const QString &text)
{
    const QString t = text.trimmed();
    bool ok = false;
    const double value = QLocale().toDouble(t, &ok);
    // Blank text, unparsable text, infinity and NaN all raise the type-mismatch error.
    if (!ok || t.isEmpty() || !std::isfinite(value))
        raiseError(ErrNo::TypeMismatch);
    return std::floor(value);
}

double percent() { return percentOf(TextTranslator::installed().TranslateControl(QStringLiteral("tax"))); }

double factorOf(double percent) { return 1 + percent / 100; }

} // namespace TaxRate
