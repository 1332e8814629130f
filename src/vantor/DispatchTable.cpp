/*
 * Lists the control's dispatch members in one constant table and converts values between host
 * variants and the members' declared types. find and findName search the table in order, by id or
 * by a name with letter case ignored. coerce first reduces a QVariant to a Source with classify,
 * then hands it to toWhole, toReal, toText or toFlag according to the target type. Each of these
 * switches on the Source kind, and realOf reads the kinds that have no exact whole-number form.
 * resultValue goes the other way and wraps a stored result in a QVariant; the table is the only
 * state and nothing changes it.
 */
#include "DispatchTable.h"

#include <QLocale>
#include <QMetaType>

#include <cfloat>
#include <cmath>
#include <limits>
#include <optional>

namespace {

using T = DispatchType;
// Stands for an unused parameter slot or an absent result; paramCount stops at the first one, so
// no slot after it is read.
constexpr T N = T::None;

// A method with a long result, its parameters and whether it exists.
#define MEMBER_METHOD(name, id, result, ...) DispatchMember{name, id, false, result, {__VA_ARGS__}, true, true, "method " name}
// A property takes no parameters; its type goes into the result field, which is where a property's
// value type is read from.
#define MEMBER_PROPERTY(name, id, type) DispatchMember{name, id, true, type, {N, N, N, N, N}, true, true, "property " name}

// Ids run from 1 to 36 with 31 and 33 unused, so find gives nullptr for those two. SetDoorHandle
// is declared only and fails when called; SetDoorHandler and SetDoorHandler2 run but never deliver
// their declared Long result.
const std::vector<DispatchMember> table = {
    MEMBER_METHOD("SetNumDoors", 1, T::Long, T::Long, N, N, N, N),
    MEMBER_METHOD("SetDoorHeight", 2, T::Long, T::Float, N, N, N, N),
    MEMBER_METHOD("SetWallImage", 3, T::Long, T::String, N, N, N, N),
    MEMBER_METHOD("SetFloorImage", 4, T::Long, T::String, N, N, N, N),
    MEMBER_METHOD("SetNumFillings", 5, T::Long, T::Long, N, N, N, N),
    MEMBER_METHOD("SetFillingImage", 6, T::Long, T::String, N, N, N, N),
    MEMBER_METHOD("SetProfileImage", 7, T::Long, T::String, N, N, N, N),
    MEMBER_METHOD("SetPanelImage", 8, T::Long, T::String, N, N, N, N),
    MEMBER_METHOD("SetSelection", 9, T::Long, T::Long, T::Long, N, N, N),
    MEMBER_METHOD("SetDoorImage", 10, T::Long, T::Long, T::String, N, N, N),
    MEMBER_METHOD("SetHorizProfileImage", 11, T::Long, T::String, N, N, N, N),
    MEMBER_METHOD("SetVerticalProfileWidth", 12, T::Long, T::Float, N, N, N, N),
    MEMBER_METHOD("SetDividerProfileHeight", 13, T::Long, T::Float, N, N, N, N),
    MEMBER_METHOD("SetRoofProfileHeight", 14, T::Long, T::Float, N, N, N, N),
    MEMBER_METHOD("SetTopProfileHeight", 15, T::Long, T::Float, N, N, N, N),
    MEMBER_METHOD("SetBottomProfileHeight", 16, T::Long, T::Float, N, N, N, N),
    MEMBER_METHOD("SetFloorProfileHeight", 17, T::Long, T::Float, N, N, N, N),
    MEMBER_METHOD("SetFillingHeight", 18, T::Long, T::Float, N, N, N, N),
    MEMBER_METHOD("SetDoorWidth", 19, T::Long, T::Float, N, N, N, N),
    DispatchMember{"SetDoorHandle", 20, false, N, {T::Long, T::String, T::Int, T::Int, N}, false, false,
                   "method SetDoorHandle"},
    DispatchMember{"SetDoorHandler", 21, false, T::Long, {T::Long, T::String, T::Long, T::Long, T::Long}, true,
                   false, "method SetDoorHandler"},
    MEMBER_METHOD("GetDoorXPoint", 22, T::Long, T::Long, N, N, N, N),
    MEMBER_METHOD("GetFillingPercent", 23, T::Double, T::String, N, N, N, N),
    MEMBER_METHOD("GetHandleXMM", 24, T::Long, T::Long, N, N, N, N),
    MEMBER_METHOD("GetFillingHeightMM", 25, T::Long, T::Long, T::Long, N, N, N),
    MEMBER_METHOD("GetHandleYMM", 26, T::Long, T::Long, N, N, N, N),
    MEMBER_PROPERTY("PlaceDoorHandle", 27, T::UChar),
    MEMBER_METHOD("SetFillingHeightMM", 28, N, T::Long, T::Long, T::Long, N, N),
    MEMBER_METHOD("ForceRedraw", 29, N, N, N, N, N, N),
    MEMBER_PROPERTY("FillingHeightsChanged", 30, T::Bool),
    MEMBER_METHOD("SetNumFlexFillings", 32, T::Long, T::Long, T::Long, N, N, N),
    MEMBER_METHOD("GetHandleXPos", 34, T::Long, T::Long, N, N, N, N),
    MEMBER_METHOD("GetHandleYPos", 35, T::Long, T::Long, N, N, N, N),
    DispatchMember{"SetDoorHandler2", 36, false, T::Long, {T::Long, T::String, T::Long, T::Long, T::Long}, true,
                   false, "method SetDoorHandler2"},
};

#undef MEMBER_METHOD
#undef MEMBER_PROPERTY

// What a value is before conversion.
struct Source
{
    // Other is the default, so a metatype classify does not list stays Other, and every conversion
    // then ends in DISP_E_TYPEMISMATCH.
    enum Kind { Empty, Integral, Unsigned, Real, Text, Other } kind = Other;
    int64_t integral = 0;
    uint64_t unsignedValue = 0;
    double real = 0.0;
    bool isFloat = false; // a real held in single precision
    QString text;
};

// An invalid variant is Empty, each signed or narrower unsigned integer is Integral, and only
// ULongLong is Unsigned, so a value above the int64 range is not wrapped to a negative number;
// float and double are Real and QString is Text.
Source classify(const QVariant &value)
{
    Source s;
    if (!value.isValid()) {
        s.kind = Source::Empty;
        return s;
    }
    switch (value.metaType().id()) {
    case QMetaType::Bool:
        s.kind = Source::Integral;
        // True counts as -1: coerced to Long it gives -1, to UChar it overflows because -1 is
        // below 0, and toText spells it True instead.
        s.integral = value.toBool() ? -1 : 0;
        break;
    case QMetaType::Int:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UInt:
    case QMetaType::ULong:
    case QMetaType::UShort:
    case QMetaType::UChar:
        s.kind = Source::Integral;
        s.integral = value.toLongLong();
        break;
    case QMetaType::ULongLong:
        s.kind = Source::Unsigned;
        s.unsignedValue = value.toULongLong();
        break;
    case QMetaType::Float:
        s.kind = Source::Real;
        // The float widens exactly; isFloat lets toText print its shortest float form, so 0.1f
        // reads back as 0.1 rather than the longer digits of the widened double.
        s.real = double(value.toFloat());
        s.isFloat = true;
        break;
    case QMetaType::Double:
        s.kind = Source::Real;
        s.real = value.toDouble();
        break;
    case QMetaType::QString:
        s.kind = Source::Text;
        s.text = value.toString();
        break;
    default:
        break;
    }
    return s;
}

// A number text in the C locale, blanks around it allowed.
std::optional<double> readNumber(const QString &text)
{
    bool ok = false;
    // The C locale fixes the decimal point as a dot whatever the user's locale, and trimming lets
    // " 2.5 " read as 2.5.
    const double number = QLocale::c().toDouble(text.trimmed(), &ok);
    // A text that reads as infinity or NaN counts as no number, so a value converted from text is
    // always finite.
    if (!ok || !std::isfinite(number))
        return std::nullopt;
    return number;
}

// The value of a real, a number text or another kind of source (the kinds without an exact
// whole-number form).
Com::HRESULT realOf(const Source &s, double &number)
{
    // Only Real, Text and Other reach here from toWhole and toReal; Other, like any kind not
    // handled, is a type mismatch.
    switch (s.kind) {
    case Source::Real:
        number = s.real;
        return Com::S_OK;
    case Source::Text:
        if (const auto read = readNumber(s.text)) {
            number = *read;
            return Com::S_OK;
        }
        return Com::DISP_E_TYPEMISMATCH;
    default:
        return Com::DISP_E_TYPEMISMATCH;
    }
}

Com::HRESULT toWhole(const Source &s, int64_t low, int64_t high, int32_t &out)
{
    double number = 0.0;
    switch (s.kind) {
    case Source::Empty:
        out = 0;
        return Com::S_OK;
    case Source::Integral:
        if (s.integral < low || s.integral > high)
            return Com::DISP_E_OVERFLOW;
        out = int32_t(s.integral);
        return Com::S_OK;
    case Source::Unsigned:
        if (s.unsignedValue > uint64_t(high))
            return Com::DISP_E_OVERFLOW;
        out = int32_t(s.unsignedValue);
        return Com::S_OK;
    case Source::Real:
    case Source::Text:
    case Source::Other:
        if (const Com::HRESULT hr = realOf(s, number); hr != Com::S_OK)
            return hr;
        break;
    }
    // A Real from a float or double may be infinite or NaN; both count as overflow rather than a
    // type mismatch.
    if (!std::isfinite(number))
        return Com::DISP_E_OVERFLOW;
    // Halves to the even neighbour (the default rounding mode).
    const double rounded = std::nearbyint(number);
    // The bounds are compared as doubles, which hold every int32 exactly, so the cast below stays
    // in range. For Short, 32767.4 rounds to 32767 and passes, while 32767.5 rounds to 32768 and
    // overflows.
    if (rounded < double(low) || rounded > double(high))
        return Com::DISP_E_OVERFLOW;
    out = int32_t(rounded);
    return Com::S_OK;
}

// Empty is 0, integers convert directly (a large ULongLong to the nearest double), and reals and
// number texts come through realOf.
Com::HRESULT toReal(const Source &s, bool single, double &out)
{
    double number = 0.0;
    switch (s.kind) {
    case Source::Empty:
        number = 0.0;
        break;
    case Source::Integral:
        number = double(s.integral);
        break;
    case Source::Unsigned:
        number = double(s.unsignedValue);
        break;
    case Source::Real:
    case Source::Text:
    case Source::Other:
        if (const Com::HRESULT hr = realOf(s, number); hr != Com::S_OK)
            return hr;
        break;
    }
    if (single) {
        // Only a finite value beyond FLT_MAX in size overflows, 1e39 say; an infinite double
        // passes and stays infinite as a float.
        if (std::isfinite(number) && std::fabs(number) > double(FLT_MAX))
            return Com::DISP_E_OVERFLOW;
        // The round trip through float keeps the stored double at what a float parameter can hold,
        // so 0.1 is kept as the float nearest to it.
        number = double(float(number));
    }
    out = number;
    return Com::S_OK;
}

// The original variant is needed only to tell a bool from the other integers, since classify maps
// both to Integral.
Com::HRESULT toText(const Source &s, const QVariant &value, DispatchArgument &out)
{
    switch (s.kind) {
    case Source::Empty:
        out.text = QString();
        // A missing value is the one case that leaves text null, and isNull marks it.
        out.isNull = true;
        return Com::S_OK;
    case Source::Integral:
        if (value.metaType().id() == QMetaType::Bool)
            out.text = value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
        else
            out.text = QString::number(s.integral);
        break;
    case Source::Unsigned:
        out.text = QString::number(s.unsignedValue);
        break;
    case Source::Real:
        // 'g' with FloatingPointShortest gives the fewest digits that read back to the same value,
        // at float or double precision as the source had it.
        out.text = s.isFloat ? QString::number(float(s.real), 'g', QLocale::FloatingPointShortest)
                             : QString::number(s.real, 'g', QLocale::FloatingPointShortest);
        break;
    case Source::Text:
        out.text = s.text;
        break;
    case Source::Other:
        return Com::DISP_E_TYPEMISMATCH;
    }
    // An empty QString from the host may be null; replacing it keeps isNull the only sign of a
    // missing string.
    if (out.text.isNull())
        out.text = QLatin1String(""); // a given string is never the null string
    out.isNull = false;
    return Com::S_OK;
}

// A text is true or false by those words in any letter case, blanks trimmed, and otherwise by its
// number: "TRUE" and " 2 " are true, "0.0" is false and "yes" is a type mismatch.
Com::HRESULT toFlag(const Source &s, bool &out)
{
    switch (s.kind) {
    case Source::Empty:
        out = false;
        return Com::S_OK;
    case Source::Integral:
        out = s.integral != 0;
        return Com::S_OK;
    case Source::Unsigned:
        out = s.unsignedValue != 0;
        return Com::S_OK;
    case Source::Real:
        out = s.real != 0.0;
        return Com::S_OK;
    case Source::Text: {
        const QString text = s.text.trimmed();
        if (text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0) {
            out = true;
            return Com::S_OK;
        }
        if (text.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0) {
            out = false;
            return Com::S_OK;
        }
        const auto number = readNumber(text);
        if (!number)
            return Com::DISP_E_TYPEMISMATCH;
        out = *number != 0.0;
        return Com::S_OK;
    }
    case Source::Other:
        break;
    }
    return Com::DISP_E_TYPEMISMATCH;
}

} // namespace

namespace DispatchTable {

// The pointers find and findName return point into this static table and stay valid for the life
// of the program.
const std::vector<DispatchMember> &members() { return table; }

// A linear search; the ids in the table are distinct, so the first match is the only one.
const DispatchMember *find(int32_t dispId)
{
    for (const DispatchMember &member : table) {
        if (member.dispId == dispId)
            return &member;
    }
    return nullptr;
}

// The name is compared with the Latin-1 member name ignoring case, so "setnumdoors" finds
// SetNumDoors.
const DispatchMember *findName(const QString &name)
{
    for (const DispatchMember &member : table) {
        if (name.compare(QLatin1String(member.name), Qt::CaseInsensitive) == 0)
            return &member;
    }
    return nullptr;
}

Com::HRESULT coerce(const QVariant &value, DispatchType type, DispatchArgument &out)
{
    // Reset first so that no field from an earlier use stays beside the one this type fills.
    out = DispatchArgument();
    const Source s = classify(value);
    switch (type) {
    case T::Long:
    case T::Int:
        // Long and Int share the int32 range; Short and UChar convert into the same integer field,
        // each within its own range.
        return toWhole(s, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max(), out.integer);
    case T::Short:
        return toWhole(s, std::numeric_limits<int16_t>::min(), std::numeric_limits<int16_t>::max(), out.integer);
    case T::UChar:
        return toWhole(s, 0, 255, out.integer);
    case T::Float:
        return toReal(s, true, out.real);
    case T::Double:
        return toReal(s, false, out.real);
    case T::String:
        return toText(s, value, out);
    case T::Bool:
        return toFlag(s, out.flag);
    // None is no parameter type, so any value for it is a type mismatch.
    case T::None:
        break;
    }
    return Com::DISP_E_TYPEMISMATCH;
}

// Picks the field that matches the type and wraps it as the host's variant; Short and UChar narrow
// the integer with a cast, and a String or None result gives an invalid variant.
QVariant resultValue(DispatchType type, int32_t integer, double real, bool flag)
{
    switch (type) {
    case T::Long:
    case T::Int:
        return QVariant(int(integer));
    case T::Short:
        return QVariant::fromValue<short>(short(integer));
    case T::UChar:
        return QVariant::fromValue<uchar>(uchar(integer));
    case T::Float:
        return QVariant(float(real));
    case T::Double:
        return QVariant(real);
    case T::Bool:
        return QVariant(flag);
    case T::String:
    case T::None:
        break;
    }
    return QVariant();
}

} // namespace DispatchTable
