/*
 * Reads numbers from text in the system locale's format. All three public checks go through one
 * helper, readNumber. ToNumber raises a type mismatch where the other two return false.
 */
#include "modConv.h"

#include "SornError.h"

#include <QLocale>

namespace {

bool readNumber(const QString &text, double *value)
{
    const QString t = text.trimmed();
    // Empty or all-blank text is not a number, so it fails before the locale is consulted.
    if (t.isEmpty())
        return false;
    bool ok = false;
    const double d = QLocale::system().toDouble(t, &ok);
    if (!ok)
        return false;
    if (value)
        *value = d;
    return true;
}

} // namespace

namespace modConv {

bool IsNumber(const QString &text) { return readNumber(text, nullptr); }

bool IsNonZeroNumber(const QString &text)
{
    double value = 0.0;
    return readNumber(text, &value) && value != 0.0;
}

double ToNumber(const QString &text)
{
    double value = 0.0;
    if (!readNumber(text, &value))
        raiseError(ErrNo::TypeMismatch);
    return value;
}

} // namespace modConv
