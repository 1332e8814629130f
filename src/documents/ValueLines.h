#pragma once

#include "Conversions.h"

#include <QString>

#include <cstdint>

// Files of one value per line, each line ended by CR LF: texts in double quotes (a quote inside
// doubled), whole and real numbers in the plain form with a point, truth values as #TRUE# and
// #FALSE#.
class ValueLineWriter
{
public:
    void text(const QString &value);
    void whole(int64_t value);
    void real(float value); // the shortest form that reads back as the same value, never an exponent
    void currency(Currency value);
    void truth(bool value);
    // A number as text in quotes, in the form of real().
    void numberText(float value);

    // What has been written so far.
    const QString &contents() const { return contents_; }

    // The form real() writes.
    static QString realText(float value);

private:
    void line(const QString &value);

    QString contents_;
};

// Reads such a file value by value. A value is read from where the last one ended: blanks are
// skipped; a quoted text runs to its closing quote, across line ends too; an unquoted value runs
// to a comma or the end of its line. Reading at the end of the text raises error 62.
class ValueLineReader
{
public:
    explicit ValueLineReader(QString text) : text_(std::move(text)) {}

    // True when nothing is left to read.
    bool atEnd() const { return pos_ >= text_.size(); }

    QString text();
    // The leading number of the value, 0 when it has none, to the nearest whole number (halves
    // to even); error 6 when it does not fit.
    int16_t integer();
    int32_t whole();
    double real();
    Currency currency();
    // #TRUE# or any other value whose leading number is not 0.
    bool truth();
    // A number stored as text: a point as decimal separator, or, in a text without one, a comma.
    float numberText();
    void skip(int32_t count);

private:
    QString text_;
    qsizetype pos_ = 0;
};
