#include "DocumentNumbers.h"

#include "SornError.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

constexpr qsizetype ShownCharacters = 40;

// What a failing text looks like in a message. No more is decoded than can be shown: a character
// takes at most four bytes, so a text cut after more bytes still shows that it is longer.
QString quoted(std::string_view text)
{
    constexpr size_t Bytes = 4 * (ShownCharacters + 1);
    return DocumentNumber::quoted(QString::fromUtf8(text.data(), qsizetype(std::min(text.size(), Bytes))));
}

QString name(std::string_view what) { return QString::fromUtf8(what.data(), qsizetype(what.size())); }

[[noreturn]] void notANumber(std::string_view text, std::string_view what)
{
    raiseError(ErrNo::TypeMismatch, name(what) + QStringLiteral(": ") + quoted(text) + QStringLiteral(" is not a number"));
}

[[noreturn]] void tooLarge(std::string_view text, std::string_view what)
{
    raiseError(ErrNo::Overflow, name(what) + QStringLiteral(": ") + quoted(text) + QStringLiteral(" does not fit"));
}

// A number in the strict form, made ready for std::from_chars: blanks, a leading "+" and a
// decimal comma are taken out (into `scratch` when the text must change).
struct Number
{
    std::string_view chars; // empty when the text is no number
    int magnitude = 0;      // the power of ten of the first significant digit, roughly
};

Number strictForm(std::string_view text, std::string &scratch)
{
    size_t begin = 0;
    size_t end = text.size();
    while (begin < end && isBlank(text[begin]))
        ++begin;
    while (end > begin && isBlank(text[end - 1]))
        --end;

    size_t i = begin;
    const bool plus = i < end && text[i] == '+';
    if (i < end && (text[i] == '+' || text[i] == '-'))
        ++i;
    size_t digits = 0;
    size_t separator = std::string_view::npos;
    long long firstSignificant = 0; // digits before the separator from the first non-zero one
    bool significant = false;
    long long leadingFractionZeros = 0;
    for (; i < end; ++i) {
        const char c = text[i];
        if (isDigit(c)) {
            ++digits;
            if (c != '0')
                significant = true;
            if (separator == std::string_view::npos) {
                if (significant)
                    ++firstSignificant;
            } else if (!significant) {
                ++leadingFractionZeros;
            }
        } else if ((c == '.' || c == ',') && separator == std::string_view::npos) {
            separator = i;
        } else {
            break;
        }
    }
    if (digits == 0)
        return {};
    long long exponent = 0;
    if (i < end && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        bool negative = false;
        if (i < end && (text[i] == '+' || text[i] == '-'))
            negative = text[i++] == '-';
        const size_t start = i;
        while (i < end && isDigit(text[i])) {
            if (exponent < 1'000'000)
                exponent = exponent * 10 + (text[i] - '0');
            ++i;
        }
        if (i == start)
            return {};
        if (negative)
            exponent = -exponent;
    }
    if (i != end)
        return {};

    Number number;
    number.magnitude = int(std::clamp((firstSignificant > 0 ? firstSignificant - 1 : -1 - leadingFractionZeros) + exponent,
                                      -10'000'000LL, 10'000'000LL));
    const bool comma = separator != std::string_view::npos && text[separator] == ',';
    if (!plus && !comma) {
        number.chars = text.substr(begin, end - begin);
        return number;
    }
    scratch.assign(text.substr(plus ? begin + 1 : begin, end - (plus ? begin + 1 : begin)));
    if (comma)
        scratch[separator - (plus ? begin + 1 : begin)] = '.';
    number.chars = scratch;
    return number;
}

template <typename Real>
Real parse(std::string_view text, std::string_view what, Number &number)
{
    std::string scratch;
    number = strictForm(text, scratch);
    if (number.chars.empty())
        notANumber(text, what);
    Real value = 0;
    const auto result = std::from_chars(number.chars.data(), number.chars.data() + number.chars.size(), value);
    if (result.ec == std::errc::result_out_of_range) {
        if (number.magnitude >= 0)
            tooLarge(text, what);
        return Real(0); // below the smallest value of the type
    }
    if (result.ec != std::errc() || result.ptr != number.chars.data() + number.chars.size())
        notANumber(text, what);
    return value;
}

QByteArray utf8(const QString &text) { return text.toUtf8(); }

// The writer's plain forms, read without the general parse from `text` up to `end`, or up to
// its NUL when `end` is UpToNul. False for any other text, a NUL before `end` included.
struct UpToNulTag
{
};
constexpr UpToNulTag UpToNul;
bool more(const char *p, const char *end) { return p != end; }
bool more(const char *p, UpToNulTag) { return *p != 0; }

// An optional "-" and up to ten digits, in the range of a Long.
template <typename End>
bool scanLong(const char *text, End end, int32_t &value)
{
    const bool negative = more(text, end) && *text == '-';
    int64_t magnitude = 0;
    int count = 0;
    for (const char *p = negative ? text + 1 : text; more(p, end); ++p) {
        if (!isDigit(*p) || ++count > 10)
            return false;
        magnitude = magnitude * 10 + (*p - '0');
    }
    const int64_t result = negative ? -magnitude : magnitude;
    if (count == 0 || result < std::numeric_limits<int32_t>::min() || result > std::numeric_limits<int32_t>::max())
        return false;
    value = int32_t(result);
    return true;
}

// An optional "-", digits and an optional point, at most seven digits: both the digits as a
// whole number and the power of ten they are divided by are exact in a Single, so one division
// gives the correctly rounded value the general parse gives.
template <typename End>
bool scanSingle(const char *text, End end, float &value)
{
    const bool negative = more(text, end) && *text == '-';
    int32_t digits = 0;
    int count = 0;
    int decimals = 0;
    bool point = false;
    for (const char *p = negative ? text + 1 : text; more(p, end); ++p) {
        if (isDigit(*p)) {
            if (++count > 7)
                return false;
            digits = digits * 10 + (*p - '0');
            decimals += point ? 1 : 0;
        } else if (*p == '.' && !point) {
            point = true;
        } else {
            return false;
        }
    }
    if (count == 0)
        return false;
    static constexpr float PowersOfTen[] = {1e0f, 1e1f, 1e2f, 1e3f, 1e4f, 1e5f, 1e6f, 1e7f};
    const float magnitude = float(digits) / PowersOfTen[decimals];
    value = negative ? -magnitude : magnitude;
    return true;
}

} // namespace

namespace DocumentNumber {

int32_t toLong(std::string_view utf8Text, std::string_view what)
{
    if (int32_t value = 0; scanLong(utf8Text.data(), utf8Text.data() + utf8Text.size(), value))
        return value;
    Number number;
    const double value = parse<double>(utf8Text, what, number);
    try {
        return Conv::toLong(value);
    } catch (const SornError &) {
        tooLarge(utf8Text, what);
    }
}

int32_t toLong(const QString &text, std::string_view what)
{
    const QByteArray bytes = utf8(text);
    return toLong(std::string_view(bytes.constData(), size_t(bytes.size())), what);
}

float toSingle(std::string_view utf8Text, std::string_view what)
{
    if (float value = 0; scanSingle(utf8Text.data(), utf8Text.data() + utf8Text.size(), value))
        return value;
    Number number;
    return parse<float>(utf8Text, what, number);
}

double toDouble(const QString &text, std::string_view what)
{
    const QByteArray bytes = utf8(text);
    Number number;
    return parse<double>(std::string_view(bytes.constData(), size_t(bytes.size())), what, number);
}

bool plainLong(const char *utf8, int32_t &value) { return scanLong(utf8, UpToNul, value); }

bool plainSingle(const char *utf8, float &value) { return scanSingle(utf8, UpToNul, value); }

int writeLong(int32_t value, char *buffer)
{
    return int(std::to_chars(buffer, buffer + BufferSize, value).ptr - buffer);
}

int writeSingle(float value, char *buffer)
{
    return int(std::to_chars(buffer, buffer + BufferSize, value).ptr - buffer);
}

QString fromLong(int32_t value) { return QString::number(value); }

QString fromSingle(float value)
{
    char buffer[BufferSize];
    return QString::fromLatin1(buffer, writeSingle(value, buffer));
}

QString quoted(const QString &text)
{
    if (text.size() <= ShownCharacters)
        return u'"' + text + u'"';
    qsizetype cut = ShownCharacters;
    // A character made of two code units stays whole or goes whole.
    if (text[cut - 1].isHighSurrogate())
        --cut;
    return u'"' + text.left(cut) + QStringLiteral("...\"");
}

QString fromCurrency(Currency value)
{
    const int64_t count = value.count();
    const uint64_t magnitude = count < 0 ? uint64_t(0) - uint64_t(count) : uint64_t(count);
    QString text = QString::number(magnitude / uint64_t(Currency::Scale));
    uint64_t fraction = magnitude % uint64_t(Currency::Scale);
    if (fraction != 0) {
        QString decimals = QStringLiteral("%1").arg(fraction, 4, 10, QChar(u'0'));
        while (decimals.endsWith(u'0'))
            decimals.chop(1);
        text += u'.' + decimals;
    }
    return count < 0 ? u'-' + text : text;
}

} // namespace DocumentNumber
