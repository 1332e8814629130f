#pragma once

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

// A material with its colour and type texts in the language.
struct CDBMaterial
{
    int32_t gId = 0;
    QString gColorDesc; // "color_desc missing" when the language has no colour text
    QString gMatDesc;   // "mat_type_desc missing" when the language has no type text
    QString gGroupId;   // material group as decimal text, "0" when none
};

// A material group; its caption is the translation of its GUID.
struct CDBMatGroup
{
    int32_t gId = 0;
    QString gGUID;
};

// One material of a colour theme.
struct CDBCTColor
{
    int32_t gId = 0;
    int32_t gMatId = 0; // a material of gDBMaterials
    int32_t gCTId = 0;  // the theme
};

// A colour theme: the materials it gives the items, in row order.
struct CDBCT
{
    int32_t gId = 0;
    QString gName;
    std::vector<std::shared_ptr<CDBCTColor>> gColors;
    QString gGUID;
};

// A side-panel material of the product concept (articles of item 815), by material id.
struct CDBSidePanel
{
    int32_t gMatId = 0;
    QString gImage;       // panel picture, "missing.jpg" when none
    QString gDescription; // type text, a blank, colour text
};
