#pragma once

#include <QString>

// The reseller's own address and numbers, "reseller.nfo" in the program folder: seven lines,
// company, address, customer number, zip code, city, phone, fax.
namespace modProject {

// Fills the texts from the file. Without a file: the translated default customer number, the
// default company text into the address, the default phone and fax; the rest keep their values.
// A short or unreadable file ends the reading at that line.
void LoadResellerInfo(QString &customerNo, QString &address, QString &company, QString &city, QString &zipCode,
                      QString &phone, QString &fax);

// Writes the file (replaced as a whole, never left half written); failures raise to the caller.
void SaveResellerInfo(const QString &customerNo, const QString &company, const QString &address,
                      const QString &zipCode, const QString &city, const QString &phone, const QString &fax);

} // namespace modProject
