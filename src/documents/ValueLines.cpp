/*
 * Writes and reads the one-value-per-line text format. The writer appends each value and a CR LF
 * to an in-memory string, which the caller writes out. The reader keeps a position in the whole
 * text, and each read moves past one value and its delimiter. Values must therefore be read back
 * in the order they were written. Real numbers are written with `std::to_chars`, which does not
 * depend on the locale.
 */
#include "ValueLines.h"

#include "SornError.h"

#include <charconv>

namespace {

const QString LineEnd = QStringLiteral("\r\n");
const QString True = QStringLiteral("#TRUE#");
const QString False = QStringLiteral("#FALSE#");

bool isLineEnd(QChar c)
{
    return c == u'\r' || c == u'\n';
}

} // namespace

// --- Writing --------------------------------------------------------------------------------

void ValueLineWriter::line(const QString &value)
{
    contents_ += value;
    contents_ += LineEnd;
}

void ValueLineWriter::text(const QString &value)
{
    QString quoted = value;
    // Example: `He said "hi"` is written as `"He said ""hi"""`, which the reader's doubled-quote
    // rule turns back into the original text.
    quoted.replace(u'"', QStringLiteral("\"\""));
    line(u'"' + quoted + u'"');
}

void ValueLineWriter::whole(int64_t value)
{
    line(QString::number(value));
}

QString ValueLineWriter::realText(float value)
{
    char buffer[64];
    // Fixed format with no precision gives the shortest digits that read back as the same float.
    // Example: 0.1f gives `0.1`, and 1e10f gives `10000000000`.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    if (result.ec != std::errc())
        raiseError(ErrNo::Overflow);
    return QString::fromLatin1(buffer, int(result.ptr - buffer));
}

void ValueLineWriter::real(float value)
{
    line(realText(value));
}

void ValueLineWriter::numberText(float value)
{
    line(u'"' + realText(value) + u'"');
}

void ValueLineWriter::currency(Currency value)
{
    // The exact amount: whole units, and the ten-thousandths without trailing zeros.
    const int64_t count = value.count();
    // The magnitude is taken in unsigned arithmetic, so even the most negative count is negated
    // without overflow.
    const uint64_t magnitude = count < 0 ? 0 - uint64_t(count) : uint64_t(count);
    QString text = QString::number(magnitude / uint64_t(Currency::Scale));
    const uint64_t fraction = magnitude % uint64_t(Currency::Scale);
    if (fraction != 0) {
        // Example: a count of -12500 has magnitude 12500, whole part 1 and fraction 2500. The
        // fraction becomes `2500`, trimmed to `25`, and the line is `-1.25`. A fraction of 5 is
        // padded to `0005`, giving `1.0005`.
        QString digits = QString::number(fraction).rightJustified(4, u'0');
        while (digits.endsWith(u'0'))
            digits.chop(1);
        text += u'.' + digits;
    }
    line(count < 0 ? u'-' + text : text);
}

void ValueLineWriter::truth(bool value)
{
    line(value ? True : False);
}

// --- Reading --------------------------------------------------------------------------------

QString ValueLineReader::text()
{
    const qsizetype n = text_.size();
    // Only spaces and tabs are skipped, not line ends, so an empty line reads as an empty value.
    while (pos_ < n && (text_[pos_] == u' ' || text_[pos_] == u'\t'))
        ++pos_;
    // `Loader` turns this error into the end of the header or of the sections.
    if (pos_ >= n)
        raiseError(ErrNo::PastEndOfFile);

    QString value;
    if (text_[pos_] == u'"') {
        ++pos_;
        while (pos_ < n) {
            const QChar c = text_[pos_++];
            if (c != u'"') {
                value += c;
            } else if (pos_ < n && text_[pos_] == u'"') {
                value += c;
                ++pos_;
            } else {
                // A quote not followed by another closes the text. Without a closing quote, the
                // rest of the text becomes the value.
                break;
            }
        }
        // Whatever follows the closing quote up to the delimiter is not part of the value.
        while (pos_ < n && text_[pos_] != u',' && !isLineEnd(text_[pos_]))
            ++pos_;
    } else {
        const qsizetype start = pos_;
        while (pos_ < n && text_[pos_] != u',' && !isLineEnd(text_[pos_]))
            ++pos_;
        value = text_.mid(start, pos_ - start);
        while (value.endsWith(u' ') || value.endsWith(u'\t'))
            value.chop(1);
    }

    // The delimiter: a comma or one line end.
    if (pos_ < n) {
        // CR LF counts as one delimiter, and so do a lone CR, a lone LF or a comma.
        const QChar c = text_[pos_++];
        if (c == u'\r' && pos_ < n && text_[pos_] == u'\n')
            ++pos_;
    }
    return value;
}

int16_t ValueLineReader::integer()
{
    return Conv::toInteger(Conv::val(text()));
}

int32_t ValueLineReader::whole()
{
    return Conv::toLong(Conv::val(text()));
}

double ValueLineReader::real()
{
    return Conv::val(text());
}

Currency ValueLineReader::currency()
{
    return Currency(real());
}

bool ValueLineReader::truth()
{
    const QString value = text();
    if (value == True)
        return true;
    if (value == False)
        return false;
    // Any other text counts as true when its leading number is not 0, so `1` and `-1` are true.
    return Conv::val(value) != 0.0;
}

float ValueLineReader::numberText()
{
    QString value = text();
    // Example: `1,5` becomes `1.5`. A text that already has a point keeps its commas.
    if (!value.contains(u'.'))
        value.replace(u',', u'.');
    return Conv::toSingle(QVariant(Conv::val(value)));
}

void ValueLineReader::skip(int32_t count)
{
    for (int32_t i = 0; i < count; ++i)
        text();
}
