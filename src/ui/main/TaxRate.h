#pragma once

#include <QString>

// The VAT rate of the program's language, under the text key "tax". The main window's load, the
// print command and the totals all read it here.
namespace TaxRate {

// The text read as the system locale reads numbers (blanks around it allowed), its whole part
// toward minus infinity ("25.9" -> 25, "-0.5" -> -1); error 13 when the text is no number.
double percentOf(const QString &text);

// percentOf the translated "tax" text.
double percent();

// The factor an amount without VAT is multiplied by: 1 + percent / 100.
double factorOf(double percent);

} // namespace TaxRate
