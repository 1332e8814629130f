/*
 * Checks an order guid's form with one anchored pattern, built once and shared by every call.
 */
#include "OrderGuid.h"

#include <QRegularExpression>

namespace OrderGuid {

bool isValid(const QString &guid)
{
    // \A and \z cover the whole text, so any extra character, including a trailing line break,
    // fails; braces count only as a matched pair.
    static const QRegularExpression form(QStringLiteral(
        "\\A(?:[0-9A-Fa-f]{8}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{12}"
        "|\\{[0-9A-Fa-f]{8}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{12}\\})\\z"));
    return form.match(guid).hasMatch();
}

} // namespace OrderGuid
