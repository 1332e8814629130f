#pragma once

#include <QString>

// The user's preference file, kept the way the private-profile functions keep theirs: "[Section]"
// and "key=value" lines, section and key names matched without regard to letter case, values of
// at most 63 characters on reading, Windows-1252 text. The file is $XDG_CONFIG_HOME/sorn/sorn.ini,
// or the file named by SORN_PREFS. Reads are served from memory while the file stays as it was last
// read (same inode, size, modification and change time), so a change by another program is seen;
// a file changed so recently that a further change could keep its times is read anew each time.
namespace PrivateProfile {

constexpr int MaxValueLength = 63;

QString filePath();

// The value, or the default when the file, section or key is missing; both cut to 63 characters.
QString read(const QString &section, const QString &key, const QString &defaultValue);

// Writes the value, creating the file, the section and the key as needed. The file is replaced
// as a whole (TextFile::write): a failure raises error 75 and leaves the old file as it was.
void write(const QString &section, const QString &key, const QString &value);

} // namespace PrivateProfile
