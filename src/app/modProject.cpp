/*
 * Reads and writes the reseller's own details, kept as seven text lines in "reseller.nfo" in the
 * program folder: company, address, customer number, zip code, city, phone and fax. Loading fills
 * the caller's seven strings in place, and saving writes them back in that same line order.
 * Without the file, loading puts translated defaults into four of the strings and leaves the other
 * three untouched.
 */
#include "modProject.h"

#include "ProgramFolder.h"
#include "TextFile.h"
#include "TextTranslator.h"

#include <QFile>

namespace {

QString resellerFile() { return ProgramFolder::file(QStringLiteral("reseller.nfo")); }

} // namespace

namespace modProject {

void LoadResellerInfo(QString &customerNo, QString &address, QString &company, QString &city, QString &zipCode,
                      QString &phone, QString &fax)
{
    const QString path = resellerFile();
    if (!QFile::exists(path)) {
        // The default company text goes into `address`, not `company`; city, zip code and company
        // keep whatever the caller passed in.
        TextTranslator &t = TextTranslator::installed();
        customerNo = t.TranslateControl(QStringLiteral("DEFAULT_CUSTNO"));
        address = t.TranslateControl(QStringLiteral("DEFAULT_COMPANY"));
        phone = t.TranslateControl(QStringLiteral("DEFAULT_PHONE"));
        fax = t.TranslateControl(QStringLiteral("DEFAULT_FAX"));
        return;
    }
    QStringList lines;
    try {
        lines = TextFile::readLines(path);
    } catch (...) {
        return; // unreadable: every text keeps what the caller passed
    }
    QString *const targets[] = {&company, &address, &customerNo, &zipCode, &city, &phone, &fax};
    // A file of three lines fills company, address and customer number only, and lines after the
    // seventh are ignored.
    for (qsizetype i = 0; i < 7 && i < lines.size(); ++i)
        *targets[i] = lines[i];
}

void SaveResellerInfo(const QString &customerNo, const QString &company, const QString &address,
                      const QString &zipCode, const QString &city, const QString &phone, const QString &fax)
{
    const QString crlf = QStringLiteral("\r\n");
    TextFile::write(resellerFile(),
                    company + crlf + address + crlf + customerNo + crlf + zipCode + crlf + city + crlf + phone + crlf
                        + fax + crlf);
}

} // namespace modProject
