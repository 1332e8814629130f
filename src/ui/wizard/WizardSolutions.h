#pragma once

#include "CDSList.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

struct CDBMG;
struct CDBModule;

// The stored module behind a thumbnail of the wizard's solution step.
struct CMPreview
{
    int32_t gId = 0; // the module's id in the catalogue (CDBModule::gId)
};

// The plain rules of the wizard's environment and solution steps, without a window.
namespace WizardSolutions {

// Environment places 0 to 8; place 9 is the own solution.
constexpr int EnvironmentPlaces = 9;
// Thumbnail places 0 to 7 on the solution step.
constexpr int ThumbnailPlaces = 8;
// Favourite groups (type 2) are the environments and the groups of the solution tree, except
// group 3 (in the tree, no environment) and group 13 (in neither).
constexpr int32_t FavouriteGroupType = 2;
constexpr int32_t TreeOnlyGroup = 3;
constexpr int32_t HiddenGroup = 13;

// What the solution filter compares a stored module with: the choices of the earlier steps.
struct Criteria
{
    int32_t productConcept = 0;
    int16_t layout = 0;               // the wizard's layout; the door count counts on door layouts only
    int32_t numDoors = 0;
    std::optional<int32_t> interiorModel; // none: not compared
    std::optional<double> width;          // the first wall's width; none for an empty box
};

// True when the module is offered: of the product concept (never of concept 0 unless that is the
// program's), of the door count on a layout with doors, of the interior model when there is one,
// and no wider than the wall nor narrower than the wall by more than it can shrink.
bool IsOffered(const CDBModule &module, const Criteria &criteria);

// The ids of the group's modules that are offered, in the group's order, at most one per
// thumbnail place.
std::vector<int32_t> OfferedSolutions(const CDBMG &group, const Criteria &criteria);

// The groups behind the environment places: favourite groups other than 3 and 13 in ascending id,
// at most one per place.
std::vector<std::shared_ptr<CDBMG>> EnvironmentGroups(const CDSList<CDBMG> &groups);

// The name of an environment's picture for the product concept: the group's picture name less
// its extension (the last four characters), the concept and ".jpg".
QString EnvironmentPictureName(const QString &imagePreview, int32_t productConcept);

// The path of a picture named in the catalogue inside the program folder's sub-folder (given as
// the program names it, "\img\Solutions"), or an empty text when the name is not a plain file name
// (empty, "." or "..", or holding a folder separator): such a name counts as a missing picture.
QString PictureFile(const QString &backslashFolder, const QString &name);

} // namespace WizardSolutions
