#pragma once

#include "DispatchObject.h"
#include "SornError.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <vector>

// A late-bound object that records every call: dispatch id, call kind and arguments. With
// `failAt` set, the call of that number (counting from 1) throws instead and is not recorded.
class RecordingDispatch : public DispatchObject
{
public:
    struct Call
    {
        int32_t dispId = 0;
        CallKind kind = CallKind::Method;
        QVariantList arguments;
    };

    std::vector<Call> calls;
    int failAt = 0;
    int32_t failNumber = 1000;

    QVariant Invoke(int32_t dispId, CallKind kind, const QVariantList &arguments) override
    {
        if (failAt > 0 && int(calls.size()) + 1 == failAt)
            throw SornError(failNumber, QStringLiteral("The control refused call %1").arg(failAt), QStringLiteral("Vantor"));
        calls.push_back(Call{dispId, kind, arguments});
        return QVariant::fromValue(int32_t(0));
    }

    // One text per call: "id(arg, arg)" with each argument as "type:value" (int, float, QString).
    QStringList log() const
    {
        QStringList lines;
        for (const Call &call : calls)
            lines << text(call);
        return lines;
    }

    static QString text(const Call &call)
    {
        QStringList args;
        for (const QVariant &argument : call.arguments)
            args << QString::fromLatin1(argument.typeName()) + u':' + argument.toString();
        const char *kind = call.kind == CallKind::Method ? "" : call.kind == CallKind::PropertyGet ? "get " : "put ";
        return QString::fromLatin1(kind) + QString::number(call.dispId) + u'(' + args.join(QStringLiteral(", ")) + u')';
    }
};
