#pragma once

#include <QVariant>
#include <QVariantList>

#include <cstdint>

// An object called late-bound, by dispatch id: the door preview control as the program hosts it.
// A failing call throws SornError (its number the failure code the object returned).
class DispatchObject
{
public:
    enum class CallKind { Method, PropertyGet, PropertyPut };

    virtual ~DispatchObject() = default;

    // Arguments in declaration order; the result of a method or property get (invalid for none).
    virtual QVariant Invoke(int32_t dispId, CallKind kind, const QVariantList &arguments) = 0;
};
