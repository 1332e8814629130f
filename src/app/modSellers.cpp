#include "modSellers.h"

#include "ProgramFolder.h"
#include "TextFile.h"

#include <QFile>

namespace modSellers {

QString FilePath() { return ProgramFolder::file(QStringLiteral("\\sellers.sor")); }

bool Exists() { return QFile::exists(FilePath()); }

namespace {

// A quoted record: the text between the outer quotes, doubled quotes read as one.
QString unquote(const QString &record)
{
    QString text = record.trimmed();
    if (text.size() >= 2 && text.startsWith(u'"') && text.endsWith(u'"'))
        text = text.mid(1, text.size() - 2);
    return text.replace(QStringLiteral("\"\""), QStringLiteral("\""));
}

} // namespace

QStringList Read()
{
    const QStringList lines = TextFile::readLines(FilePath());
    QStringList names;
    if (lines.isEmpty())
        return names;
    bool ok = false;
    const qsizetype count = lines.first().trimmed().toLongLong(&ok);
    for (qsizetype i = 1; ok && i <= count && i < lines.size(); ++i)
        names << unquote(lines[i]);
    return names;
}

void Write(const QStringList &names)
{
    QString text = QString::number(names.size()) + QStringLiteral("\r\n");
    for (QString name : names)
        text += u'"' + name.replace(QStringLiteral("\""), QStringLiteral("\"\"")) + QStringLiteral("\"\r\n");
    TextFile::write(FilePath(), text);
}

} // namespace modSellers
