#pragma once

#include <cstdint>

// The library's version block: file and product version and the strings of its one table.
struct VersionString
{
    const char *key;
    const char *value;
};

struct VersionBlock
{
    uint16_t fileVersion[4];
    uint16_t productVersion[4];
    const VersionString *strings;
    int stringCount;
};

extern const VersionBlock LibraryVersion;
