#pragma once

#include <QString>

namespace modConv {

// True when the text is a number in the user's regional format, blanks around it allowed.
bool IsNumber(const QString &text);

// True when the text is a number whose value is not 0.
bool IsNonZeroNumber(const QString &text);

// The text read as a number by the rules of IsNumber; error 13 when it is none.
double ToNumber(const QString &text);

} // namespace modConv
