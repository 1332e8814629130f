#pragma once

#include "ComStandIn.h"

#include <QString>
#include <QVariant>

#include <cstdint>
#include <vector>

// The members of the control's dispatch interface as a host sees them: one static table that
// drives the lookup of names and the conversion of arguments. It is the only type information the
// control has.

// Parameter and result types, as dispatch names them.
enum class DispatchType { None, Long, Int, Short, UChar, Float, Double, String, Bool };

struct DispatchMember
{
    const char *name;
    int32_t dispId;
    bool isProperty;
    DispatchType result;        // a property's type
    DispatchType params[5];     // in declaration order, None after the last
    bool implemented;           // false: declared only, a call fails with DISP_E_MEMBERNOTFOUND
    bool deliversResult;        // false: the result stays empty whatever the declaration says
    const char *helpString;     // "method X" or "property X"

    int paramCount() const
    {
        int n = 0;
        while (n < 5 && params[n] != DispatchType::None)
            ++n;
        return n;
    }
};

// One argument after conversion to its parameter type.
struct DispatchArgument
{
    int32_t integer = 0;  // Long, Int, Short, UChar
    double real = 0.0;    // Float (held at float precision), Double
    QString text;         // String; never null unless isNull
    bool isNull = false;  // String: no string at all was given
    bool flag = false;    // Bool
};

namespace DispatchTable {

// Every declared member, in dispatch id order.
const std::vector<DispatchMember> &members();

// The member with that id, or nullptr.
const DispatchMember *find(int32_t dispId);

// The member with that name (letter case ignored), or nullptr.
const DispatchMember *findName(const QString &name);

// Converts a value to a parameter type as dispatch does: numbers, truth values (true is -1) and
// number texts in the C locale to whole numbers (halves to even), reals and truth values; any
// number to its decimal text. An empty (invalid) value is the null string for a string and 0
// otherwise. Gives DISP_E_OVERFLOW or DISP_E_TYPEMISMATCH when the value does not convert.
Com::HRESULT coerce(const QVariant &value, DispatchType type, DispatchArgument &out);

// A member's result (or a property's value) as the variant a host receives.
QVariant resultValue(DispatchType type, int32_t integer, double real, bool flag);

} // namespace DispatchTable
