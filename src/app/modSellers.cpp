#include "modSellers.h"

#include "Conversions.h"
#include "ProgramFolder.h"
#include "SornError.h"
#include "TextFile.h"

#include <QFile>

namespace modSellers {

QString FilePath() { return ProgramFolder::file(QStringLiteral("\\sellers.sor")); }

bool Exists() { return QFile::exists(FilePath()); }

namespace {

// The fields of the text in order: each ends at a comma or a line end; one that starts with a
// double quote (after blanks) ends at its closing quote, and what follows up to the next comma or
// line end is passed over.
class Fields
{
public:
    explicit Fields(const QString &text) : text_(text) {}

    bool atEnd() const { return pos_ >= text_.size(); }

    QString next()
    {
        while (!atEnd() && (text_[pos_] == u' ' || text_[pos_] == u'\t'))
            ++pos_;
        QString field;
        if (!atEnd() && text_[pos_] == u'"') {
            ++pos_;
            while (!atEnd()) {
                const QChar c = text_[pos_++];
                if (c != u'"') {
                    field += c;
                } else if (!atEnd() && text_[pos_] == u'"') {
                    field += c;
                    ++pos_;
                } else {
                    break;
                }
            }
            skipToSeparator();
            return field;
        }
        const qsizetype start = pos_;
        while (!atEnd() && text_[pos_] != u',' && text_[pos_] != u'\r' && text_[pos_] != u'\n')
            ++pos_;
        field = text_.mid(start, pos_ - start).trimmed();
        skipToSeparator();
        return field;
    }

private:
    // To just past the next comma or line end (CR LF, LF or CR).
    void skipToSeparator()
    {
        while (!atEnd()) {
            const QChar c = text_[pos_];
            if (c == u',') {
                ++pos_;
                return;
            }
            if (c == u'\r' || c == u'\n') {
                ++pos_;
                if (c == u'\r' && !atEnd() && text_[pos_] == u'\n')
                    ++pos_;
                return;
            }
            ++pos_;
        }
    }

    const QString &text_;
    qsizetype pos_ = 0;
};

} // namespace

QStringList Parse(const QString &text, bool *complete)
{
    if (complete)
        *complete = true;
    Fields fields(text);
    if (fields.atEnd()) {
        if (complete)
            *complete = false;
        return {};
    }
    const int32_t count = Conv::toLong(Conv::strictNumber(fields.next()));
    QStringList names;
    for (int32_t i = 0; i < count; ++i) {
        if (fields.atEnd()) {
            if (complete)
                *complete = false;
            break;
        }
        names << fields.next();
    }
    return names;
}

QStringList Read(bool *complete) { return Parse(TextFile::read(FilePath()), complete); }

void Write(const QStringList &names)
{
    QString text = QString::number(names.size()) + QStringLiteral("\r\n");
    for (QString name : names)
        text += u'"' + name.replace(QStringLiteral("\""), QStringLiteral("\"\"")) + QStringLiteral("\"\r\n");
    TextFile::write(FilePath(), text);
}

} // namespace modSellers
