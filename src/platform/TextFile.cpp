#include "TextFile.h"

#include "AtomicFile.h"
#include "SornError.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>

namespace {

// Windows-1252 differs from Latin-1 only in 0x80..0x9F; five positions there are undefined and
// decode to the control character of the same value, as the system's conversion does.
constexpr char16_t kHigh[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

} // namespace

namespace TextFile {

QString decode1252(const QByteArray &bytes)
{
    QString out;
    out.reserve(bytes.size());
    for (const char ch : bytes) {
        const auto b = static_cast<unsigned char>(ch);
        out += (b >= 0x80 && b < 0xA0) ? QChar(kHigh[b - 0x80]) : QChar(b);
    }
    return out;
}

QByteArray encode1252(const QString &text)
{
    QByteArray out;
    out.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            out += char(u);
            continue;
        }
        char mapped = '?';
        for (int i = 0; i < 32; ++i) {
            if (kHigh[i] == u) {
                mapped = char(0x80 + i);
                break;
            }
        }
        out += mapped;
    }
    return out;
}

QString read(const QString &path)
{
    QFile file(path);
    if (!file.exists())
        raiseError(ErrNo::FileNotFound);
    if (!file.open(QIODevice::ReadOnly))
        raiseError(ErrNo::PathFileAccess);
    return decode1252(file.readAll());
}

QStringList splitLines(const QString &text)
{
    QStringList lines;
    QString current;
    const int n = int(text.size());
    for (int i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (c == u'\r' || c == u'\n') {
            lines << current;
            current.clear();
            if (c == u'\r' && i + 1 < n && text[i + 1] == u'\n')
                ++i;
        } else {
            current += c;
        }
    }
    if (!current.isEmpty())
        lines << current;
    return lines;
}

QStringList readLines(const QString &path) { return splitLines(read(path)); }

void write(const QString &path, const QString &text) { AtomicFile::write(path, encode1252(text)); }

bool append(const QString &path, const QString &text, int *systemError)
{
    int error = 0;
    const auto failed = [&] {
        if (systemError)
            *systemError = error ? error : EIO;
        return false;
    };
    QFile file(path);
    // Unbuffered: a full disk or a file-size limit fails the write itself, not a flush at the close.
    errno = 0;
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered)) {
        error = errno;
        return failed();
    }
    const qint64 before = file.size();
    const QByteArray bytes = encode1252(text);
    errno = 0;
    bool written = file.write(bytes) == bytes.size();
    if (!written)
        error = errno;
    file.close();
    written = written && file.error() == QFileDevice::NoError;
    // A text cut off part way would spoil what follows it: the file goes back to what it held.
    if (!written && QFileInfo(path).size() > before)
        QFile::resize(path, before);
    if (!written)
        return failed();
    if (systemError)
        *systemError = 0;
    return true;
}

} // namespace TextFile
