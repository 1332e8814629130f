#pragma once

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

// One line of a project's bill of materials or of its loose accessories: a catalogue article
// with its number, text and unit price, the places still free for placed items, and, for an
// article sold as a package, the package's articles as child lines.
class CArticle
{
public:
    std::vector<std::shared_ptr<CArticle>> gChilds; // package children, in package order
    int32_t gId = 0;            // catalogue article id; 0 while nothing is loaded
    int32_t gTrueObjectId = 0;  // object id of the items on the line, -1 when mixed
    int32_t gShowObjectId = 0;  // position number shown, -1 for none
    QString gArticleId;         // article number
    QString gName;              // article text
    double gPrice = 0.0;        // unit price in the region
    int32_t gAvailSlots = 0;    // how many more placed items may be assigned
    int32_t gAmount = 0;        // quantity of an accessory or door-set line
    bool gCounted = false;      // work mark of the list builders
    float gCutoffLength = 0.0f; // cut length (mm), 0 when not cut
    float gCutoffHeigth = 0.0f; // cut height (mm) of door-set lines
    double gPriceFactor = 0.0;  // multiplier of the price: 1, or a length in metres

    // Fills the line from the catalogue article: a plain line with one free place and factor 1.
    // An article that is not loaded leaves the line unchanged.
    void Load(int32_t id);

    // Fills the line with the first package that holds the article (priced by the package's
    // parent, no place of its own, one child per package article with its quantity as places),
    // or with the article itself when it is in no package.
    void LoadHier(int32_t id);

private:
    // Appends the loaded articles of the parent's package as child lines.
    void LoadPackageChilds(int32_t parentId, int32_t packageId);
};
