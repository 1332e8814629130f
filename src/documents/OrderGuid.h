#pragma once

#include <QString>

// The guid of an archived order names the order's message file and the answer file that comes
// back for it, so only a GUID is taken: hex digits and hyphens in groups of 8-4-4-4-12, or the same
// inside one pair of braces. Anything else (a path, a name with dots or slashes, an empty text) is
// refused by every part of the order exchange.
namespace OrderGuid {

bool isValid(const QString &guid);

} // namespace OrderGuid
