#pragma once

#include <QString>
#include <QVariant>

#include <array>
#include <cstdint>

// Number conversions with the rules the stored files and the database rely on: whole numbers
// round half to even, values that do not fit raise error 6, indices out of range error 9.
namespace Conv {

int16_t toInteger(double value);          // 16-bit, half to even, overflow -> 6
int32_t toLong(double value);             // 32-bit, half to even, overflow -> 6
int16_t toInteger(const QVariant &value); // numbers and number texts; else 13
int32_t toLong(const QVariant &value);
double toDouble(const QVariant &value);   // strict: the whole text must be a number, else 13
float toSingle(const QVariant &value);

// The leading number of a text: blanks skipped, a point as decimal separator, 0 when the text
// does not start with a number ("12abc" -> 12, "abc" -> 0).
double val(const QString &text);

// The whole text as a number (blanks around it allowed), else error 13.
double strictNumber(const QString &text);

// A number in the C locale's shortest form, for SQL text and files ("12", "-3.5").
QString number(double value);

// The plain number form of stored text files: a blank before zero and positive values, a minus
// sign before negative ones, a point as decimal separator, no 0 before the point (" .5"), at most
// 7 significant digits for a Single and 15 for a Double, and the exponent form with a signed
// two-digit exponent (" 1.234568E+08") for magnitudes that need more digits or are below 0.0001.
QString str(float value);
QString str(double value);
QString str(int32_t value);

// A finite magnitude (its sign is ignored) rounded to `significant` decimal digits: the digits,
// without a decimal point, and the decimal exponent of the first one (1234.5 to 5 digits:
// "12345", 3).
struct DecimalDigits
{
    QString digits;
    int exponent = 0;
};
DecimalDigits decimalDigits(double value, int significant);

// The text with every surrogate code unit that has no partner (a lone high one, a lone low one)
// replaced by U+FFFD; pairs and every other character stay. UTF-8 and the stores that convert to
// it cannot hold a lone unit: converted as it is, it would be joined with its neighbour or dropped.
QString withoutLoneSurrogates(const QString &text);

} // namespace Conv

// Position or size along the three axes. Element 0 is unused; 1, 2 and 3 are x (width),
// y (height) and z (depth) in millimetres.
class AxisVector
{
public:
    AxisVector() = default;
    AxisVector(float x, float y, float z) : v_{0.0f, x, y, z} {}

    float &operator[](int index);
    float operator[](int index) const;

    float x() const { return v_[1]; }
    float y() const { return v_[2]; }
    float z() const { return v_[3]; }

    bool operator==(const AxisVector &other) const = default;

private:
    std::array<float, 4> v_{};
};

// Money as a 64-bit count of ten-thousandths: sums are exact; overflow raises error 6.
class Currency
{
public:
    static constexpr int64_t Scale = 10000;

    constexpr Currency() = default;
    // value x 10 000 in double precision, then the nearest count, halves to even; out of range -> 6
    Currency(double value);
    static constexpr Currency fromCount(int64_t count) { Currency c; c.count_ = count; return c; }

    int64_t count() const { return count_; }
    double toDouble() const { return double(count_) / Scale; }

    Currency operator+(Currency other) const;
    Currency operator-(Currency other) const;
    Currency operator-() const;
    Currency operator*(int64_t factor) const;
    // count x factor (or / divisor) in double precision, then the nearest count, halves to even
    Currency operator*(double factor) const;
    Currency operator/(double divisor) const;
    Currency operator*(Currency other) const;
    Currency &operator+=(Currency other) { return *this = *this + other; }
    Currency &operator-=(Currency other) { return *this = *this - other; }

    auto operator<=>(const Currency &) const = default;

private:
    int64_t count_ = 0;
};
