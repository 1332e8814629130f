/*
 * Reads name = value lines into a list kept in file order and answers look-ups by the first exact
 * name match; LoadConfiguration only appends, so loading twice keeps both sets.
 */
#include "CConfiguration.h"

#include "SornError.h"
#include "TextFile.h"

namespace {

// Leading and trailing blanks (U+0020 only; tabs stay).
QString trimBlanks(const QString &text)
{
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && text[start] == u' ')
        ++start;
    while (end > start && text[end - 1] == u' ')
        --end;
    return text.mid(start, end - start);
}

} // namespace

void CConfiguration::LoadConfiguration(const QString &fileName)
{
    for (const QString &line : TextFile::readLines(fileName)) {
        const qsizetype eq = line.indexOf(u'=');
        // eq is -1 when the line has no '=' and 0 when it starts with one; both lines are skipped.
        if (eq <= 0)
            continue; // no "=", or nothing before it
        CConfigKey key;
        key.gName = trimBlanks(line.left(eq));
        key.gValue = trimBlanks(line.mid(eq + 1));
        if (key.gValue.startsWith(u'"')) {
            if (key.gValue.size() < 2)
                raiseError(ErrNo::InvalidCall);
            // Drops the first and the last character, so "ab" in quotes gives ab.
            key.gValue = key.gValue.mid(1, key.gValue.size() - 2);
        }
        keys_.push_back(key);
    }
}

QString CConfiguration::GetKeyValue(const QString &name) const
{
    for (const CConfigKey &key : keys_) {
        if (key.gName == name)
            return key.gValue;
    }
    return QString();
}
