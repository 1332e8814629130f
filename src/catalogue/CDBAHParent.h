#pragma once

#include "CDSList.h"

#include <cstdint>
#include <memory>
#include <vector>

// The package hierarchy: a package is a parent article standing for a set of child articles with
// quantities; one parent can have several packages. Parents that are door articles are left out.

// One package membership of a child article.
struct CDBAHPP
{
    int32_t gParentId = 0;  // the package's parent article
    int32_t gPackageId = 0;
};

// A child article. Inside a package only gId and gQuantity are used; the entry of gDBAHChilds
// (by child article id) uses only gPackages and keeps gId and gQuantity 0.
struct CDBAHChild
{
    std::vector<std::shared_ptr<CDBAHPP>> gPackages;
    int32_t gId = 0;
    int32_t gQuantity = 0;
};

// A package of a parent article: its child articles.
struct CDBAHPackage
{
    std::vector<std::shared_ptr<CDBAHChild>> gChilds;
};

// A parent article: its packages by package id.
struct CDBAHParent
{
    CDSList<CDBAHPackage> gPackages;
};
