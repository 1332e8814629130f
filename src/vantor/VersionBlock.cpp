#include "VersionBlock.h"

namespace {

const VersionString versionStrings[] = {
    {"CompanyName", "The Sorn developers"},
    {"FileDescription", "libvantor.so"},
    {"FileVersion", "1.0.0.2"},
    {"InternalName", "libvantor.so"},
    {"LegalCopyright", "Copyright (C) The Sorn developers"},
    {"OriginalFilename", "libvantor.so"},
    {"ProductName", "Vantor"},
    {"ProductVersion", "1.0.0.2"},
};

} // namespace

// Kept in the library file even though no code of its own reads it.
[[gnu::used]] const VersionBlock LibraryVersion = {
    {1, 0, 0, 2},
    {1, 0, 0, 2},
    versionStrings,
    int(sizeof(versionStrings) / sizeof(versionStrings[0])),
};
