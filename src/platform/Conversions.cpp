/*
 * Implements the number rules. Whole-number conversions round to nearest with halves to even and
 * raise Overflow outside the target range. Variants are read as numbers with strict text parsing,
 * while val reads only a leading number. str builds the plain stored-text form from decimalDigits,
 * which rounds through snprintf's %e output. AxisVector checks its index on each access, and
 * Currency keeps a 64-bit count whose arithmetic raises Overflow instead of wrapping.
 */
#include "Conversions.h"

#include "SornError.h"

#include <QLocale>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <limits>

namespace {

template <typename Int>
Int roundInto(double value)
{
    // NaN has no integer value, so it is treated as overflow.
    if (std::isnan(value))
        raiseError(ErrNo::Overflow);
    const double r = std::nearbyint(value); // the default rounding mode: half to even
    // Range is checked on the rounded value: for int16_t, 32767.4 rounds to 32767 and passes,
    // while 32767.5 rounds to the even 32768 and raises Overflow.
    if (r < double(std::numeric_limits<Int>::min()) || r > double(std::numeric_limits<Int>::max()))
        raiseError(ErrNo::Overflow);
    return static_cast<Int>(r);
}

double variantNumber(const QVariant &value)
{
    // An invalid variant reads as 0, but a valid null one raises InvalidNull.
    if (!value.isValid())
        return 0.0;
    if (value.isNull())
        raiseError(ErrNo::InvalidNull);
    switch (value.typeId()) {
    // True is -1 and false is 0. Texts and byte arrays must be whole numbers per strictNumber, and
    // other types that QVariant cannot convert to double raise TypeMismatch.
    case QMetaType::Bool: return value.toBool() ? -1.0 : 0.0;
    case QMetaType::QString: return Conv::strictNumber(value.toString());
    case QMetaType::QByteArray: return Conv::strictNumber(QString::fromLatin1(value.toByteArray()));
    default: break;
    }
    bool ok = false;
    const double d = value.toDouble(&ok);
    if (!ok)
        raiseError(ErrNo::TypeMismatch);
    return d;
}

// Only these four count as blanks; any other whitespace ends val's number.
bool isBlank(QChar c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r'; }

} // namespace

namespace Conv {

int16_t toInteger(double value) { return roundInto<int16_t>(value); }
int32_t toLong(double value) { return roundInto<int32_t>(value); }
int16_t toInteger(const QVariant &value) { return toInteger(variantNumber(value)); }
int32_t toLong(const QVariant &value) { return toLong(variantNumber(value)); }
double toDouble(const QVariant &value) { return variantNumber(value); }

float toSingle(const QVariant &value)
{
    const double d = variantNumber(value);
    // Finite values beyond float's largest magnitude, such as 1e39, raise Overflow; infinities and
    // NaN are not checked here.
    if (std::isfinite(d) && std::fabs(d) > double(std::numeric_limits<float>::max()))
        raiseError(ErrNo::Overflow);
    return float(d);
}

double val(const QString &text)
{
    QString digits;
    int i = 0;
    const int n = int(text.size());
    auto skipBlanks = [&] { while (i < n && isBlank(text[i])) ++i; };
    skipBlanks();
    if (i < n && (text[i] == u'-' || text[i] == u'+'))
        digits += text[i++];
    bool seenPoint = false, seenDigit = false;
    for (; i < n; ++i) {
        const QChar c = text[i];
        // Blanks inside the number are skipped, so "1 2.5" reads as 12.5. Only the first point
        // counts, so "1.2.3" reads as 1.2.
        if (isBlank(c))
            continue;
        if (c.isDigit() && c.unicode() < 128) {
            digits += c;
            seenDigit = true;
        } else if (c == u'.' && !seenPoint) {
            digits += c;
            seenPoint = true;
        } else {
            break;
        }
    }
    // An exponent letter e, E, d or D after at least one digit adds its signed digits, rewritten
    // with e for the parser. A letter with no digits after it is dropped, so "2e" reads 2 and
    // "1.5D3" reads 1500.
    if (seenDigit && i < n && (text[i] == u'e' || text[i] == u'E' || text[i] == u'd' || text[i] == u'D')) {
        QString exponent = QStringLiteral("e");
        int j = i + 1;
        if (j < n && (text[j] == u'-' || text[j] == u'+'))
            exponent += text[j++];
        const int start = j;
        while (j < n && text[j].isDigit() && text[j].unicode() < 128)
            exponent += text[j++];
        if (j > start)
            digits += exponent;
    }
    // A sign or point alone, such as "-" or ".", gives 0, and so does a parse failure, rather than
    // an error.
    if (!seenDigit)
        return 0.0;
    bool ok = false;
    const double d = QLocale::c().toDouble(digits, &ok);
    return ok ? d : 0.0;
}

double strictNumber(const QString &text)
{
    const QString t = text.trimmed();
    bool ok = false;
    const double d = QLocale::c().toDouble(t, &ok);
    // Empty or blank-only text raises TypeMismatch, just like text the C locale cannot read as a
    // whole number.
    if (!ok || t.isEmpty())
        raiseError(ErrNo::TypeMismatch);
    return d;
}

QString number(double value) { return QString::number(value, 'g', QLocale::FloatingPointShortest); }

namespace {

// `digits` significant digits of the value in the plain number form.
QString plainForm(double value, int digits)
{
    if (std::isnan(value))
        return QStringLiteral("NaN");
    // Zero of either sign returns " 0" before the sign is used.
    const QString sign = std::signbit(value) && value != 0.0 ? QStringLiteral("-") : QStringLiteral(" ");
    if (value == 0.0)
        return QStringLiteral(" 0");
    if (std::isinf(value))
        return sign + QStringLiteral("Inf");
    const DecimalDigits rounded = decimalDigits(value, digits);
    QString mantissa = rounded.digits;
    const int exponent = rounded.exponent;
    // Trailing zeros of the rounded mantissa are dropped, keeping at least one digit: 2.5 to 15
    // digits becomes "25".
    while (mantissa.size() > 1 && mantissa.endsWith(u'0'))
        mantissa.chop(1);

    QString body;
    // 123456789 at 7 digits rounds to "1234568" with exponent 8, giving " 1.234568E+08"; 0.00001
    // has exponent -5 and gives " 1E-05".
    if (exponent >= digits || exponent < -4) {
        body = mantissa.left(1);
        if (mantissa.size() > 1)
            body += u'.' + mantissa.mid(1);
        body += exponent < 0 ? QStringLiteral("E-") : QStringLiteral("E+");
        body += QStringLiteral("%1").arg(std::abs(exponent), 2, 10, QChar(u'0'));
    } else if (exponent >= 0) {
        // 1200 gives mantissa "12" and exponent 3, padded to "1200"; 12.5 gives "125" and exponent
        // 1, split to "12.5".
        if (mantissa.size() <= exponent + 1) {
            body = mantissa + QString(exponent + 1 - mantissa.size(), u'0');
        } else {
            body = mantissa.left(exponent + 1) + u'.' + mantissa.mid(exponent + 1);
        }
    } else {
        // 0.05 has exponent -2, so one zero follows the point: ".05".
        body = u'.' + QString(-exponent - 1, u'0') + mantissa;
    }
    return sign + body;
}

} // namespace

DecimalDigits decimalDigits(double value, int significant)
{
    // d.ddddddde+XX: the rounded mantissa and the decimal exponent.
    char text[64];
    // The count is clamped to 1..40 digits. 1234.5 to 5 digits prints "1.2345e+03".
    std::snprintf(text, sizeof text, "%.*e", std::clamp(significant, 1, 40) - 1, std::fabs(value));
    const QString scientific = QString::fromLatin1(text);
    const qsizetype e = scientific.indexOf(u'e');
    DecimalDigits rounded;
    // Rounding can carry into the exponent: 9.99 to 2 digits prints "1.0e+01", giving "10" and 1.
    rounded.digits = scientific.left(e);
    rounded.digits.remove(u'.');
    rounded.exponent = scientific.mid(e + 1).toInt();
    return rounded;
}

QString str(float value) { return plainForm(double(value), 7); }
QString str(double value) { return plainForm(value, 15); }
// Non-negative values get the same leading blank as the floating-point forms.
QString str(int32_t value) { return value < 0 ? QString::number(value) : QStringLiteral(" ") + QString::number(value); }

QString withoutLoneSurrogates(const QString &text)
{
    QString result = text;
    for (qsizetype i = 0; i < result.size(); ++i) {
        const QChar c = result[i];
        // A valid pair is stepped over as a whole. Any other surrogate unit is replaced in place,
        // so the length never changes.
        if (c.isHighSurrogate() && i + 1 < result.size() && result[i + 1].isLowSurrogate())
            ++i;
        else if (c.isSurrogate())
            result[i] = QChar::ReplacementCharacter;
    }
    return result;
}

} // namespace Conv

float &AxisVector::operator[](int index)
{
    // Index 0 is accepted even though it is unused.
    if (index < 0 || index > 3)
        raiseError(ErrNo::Subscript);
    return v_[size_t(index)];
}

float AxisVector::operator[](int index) const
{
    if (index < 0 || index > 3)
        raiseError(ErrNo::Subscript);
    return v_[size_t(index)];
}

namespace {

// Amounts are scaled in double precision. A wider intermediate would keep the representation
// error of a decimal that double cannot hold exactly, so a decimal half such as 0.25 x 0.005
// (12.5 counts) would round by that error, up or down, instead of to the even neighbour.
static_assert(FLT_EVAL_METHOD == 0, "double arithmetic must not carry extra precision");

int64_t checkedCount(double counts)
{
    // The bounds are compared as doubles, and -2^63 fits int64_t exactly, so it is allowed.
    if (std::isnan(counts))
        raiseError(ErrNo::Overflow);
    const double r = std::nearbyint(counts); // the default rounding mode: half to even
    // 2^63 is exactly representable; anything at or beyond it does not fit.
    if (r >= 9223372036854775808.0 || r < -9223372036854775808.0)
        raiseError(ErrNo::Overflow);
    return static_cast<int64_t>(r);
}

} // namespace

// 1.23456 becomes about 12345.6 counts, which round to 12346.
Currency::Currency(double value) : count_(checkedCount(value * double(Scale))) {}

Currency Currency::operator+(Currency other) const
{
    int64_t r;
    // The builtins report signed overflow instead of wrapping.
    if (__builtin_add_overflow(count_, other.count_, &r))
        raiseError(ErrNo::Overflow);
    return fromCount(r);
}

Currency Currency::operator-(Currency other) const
{
    int64_t r;
    if (__builtin_sub_overflow(count_, other.count_, &r))
        raiseError(ErrNo::Overflow);
    return fromCount(r);
}

// Subtracting from zero makes the minimum count raise Overflow rather than wrap.
Currency Currency::operator-() const { return Currency() - *this; }

Currency Currency::operator*(int64_t factor) const
{
    int64_t r;
    if (__builtin_mul_overflow(count_, factor, &r))
        raiseError(ErrNo::Overflow);
    return fromCount(r);
}

Currency Currency::operator*(double factor) const
{
    return fromCount(checkedCount(double(count_) * factor));
}

Currency Currency::operator*(Currency other) const
{
    // A product of two counts carries Scale twice, so it is divided back in 128-bit arithmetic
    // with halves to even. For 1.5 × 0.0001, 15000 × 1 gives quotient 1, remainder 5000: a tie
    // with an odd quotient, so 2.
    const __int128 product = static_cast<__int128>(count_) * other.count_;
    __int128 q = product / Scale;
    const __int128 rem = product % Scale;
    const __int128 twice = (rem < 0 ? -rem : rem) * 2;
    if (twice > Scale || (twice == Scale && (q % 2) != 0))
        q += product < 0 ? -1 : 1;
    if (q > std::numeric_limits<int64_t>::max() || q < std::numeric_limits<int64_t>::min())
        raiseError(ErrNo::Overflow);
    return fromCount(static_cast<int64_t>(q));
}

Currency Currency::operator/(double divisor) const
{
    // Only an exact zero raises DivisionByZero; a tiny divisor instead overflows in checkedCount.
    if (divisor == 0.0)
        raiseError(ErrNo::DivisionByZero);
    return fromCount(checkedCount(double(count_) / divisor));
}
