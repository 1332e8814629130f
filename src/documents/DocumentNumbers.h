#pragma once

#include "Conversions.h"

#include <QString>

#include <cstdint>
#include <string_view>

// Numbers as project documents hold them in text. Written: plain digits with a leading "-",
// a point as decimal separator, no grouping, the shortest text that reads back to the same
// value. Read strictly, whatever the reader's locale: blanks around, a sign, digits with at most
// one decimal separator ("." or ","), an optional exponent; no grouping, hexadecimal, "nan" or
// "inf". Errors name the element (`what`): 13 when the text is no number, 6 when the value does
// not fit its field.
namespace DocumentNumber {

// Whole numbers round half to even, then must fit a Long.
int32_t toLong(std::string_view utf8, std::string_view what);
int32_t toLong(const QString &text, std::string_view what);
// Must fit a Single; a value too small for it reads as 0.
float toSingle(std::string_view utf8, std::string_view what);
double toDouble(const QString &text, std::string_view what);

// The writer's forms of most numbers, read fast from a text ending at its NUL: an optional "-"
// and digits in the range of a Long, or for a Single also a point, with at most seven digits.
// False for any other text, which the readers above take.
bool plainLong(const char *utf8, int32_t &value);
bool plainSingle(const char *utf8, float &value);

// The writer's forms: into `buffer` (at least BufferSize bytes), returning the text's length.
constexpr int BufferSize = 32;
int writeLong(int32_t value, char *buffer);
int writeSingle(float value, char *buffer);

QString fromLong(int32_t value);
// The writer's form of a Single (writeSingle).
QString fromSingle(float value);

// A value as a refusal shows it: in quotes, its first 40 characters and "..." when it is longer.
QString quoted(const QString &text);
// Up to four decimals, no trailing zeros ("0", "12.5", "-3.0001").
QString fromCurrency(Currency value);

} // namespace DocumentNumber
