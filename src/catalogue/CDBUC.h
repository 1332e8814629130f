#pragma once

#include "CDSList.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

// An article row of a user choice.
struct CDBUCRows
{
    int32_t gId = 0;
    int32_t gUCId = 0;
};

// A user choice (an interior model, a wall type, a door kind).
struct CDBUC
{
    int32_t gId = 0;
    QString gName;      // the translation of its GUID, or its name when that is empty
    int32_t gUCGId = 0; // the group
    double gDepth = 0.0;
    CDSList<CDBUCRows> gArticles; // the choice's articles by article id
};

// A group of user choices: 1 interior models, 2 wall types, 3 door kinds.
struct CDBUCG
{
    int32_t gId = 0;
    QString gName;
    std::vector<std::shared_ptr<CDBUC>> gUCItems;
};

// A setting of the region, by setting number.
struct CDBRS
{
    int32_t gId = 0;
    int16_t gIValue = 0;
    QString gSValue;
};

// A wall texture. gGUID is not filled by the loader and stays empty.
struct CDBWall
{
    int32_t gId = 0;
    QString gImage;
    QString gGUID;
};

// A floor texture. gGUID is not filled by the loader and stays empty.
struct CDBFloor
{
    int32_t gId = 0;
    QString gImage;
    QString gImagePreview;
    QString gGUID;
};
