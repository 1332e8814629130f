/*
 * Filters catalogue modules and favourite groups for the wizard's environment and solution steps,
 * and builds the picture names and paths those steps show. IsOffered compares one module with the
 * choices of the earlier steps. OfferedSolutions runs IsOffered over a group's modules in the
 * group's order and stops once every thumbnail place holds one. EnvironmentGroups picks the groups
 * for the environment places by ascending id. The functions keep no state between calls.
 */
#include "WizardSolutions.h"

#include "CDBModule.h"
#include "ProgramFolder.h"
#include "SornError.h"

namespace WizardSolutions {

bool IsOffered(const CDBModule &module, const Criteria &criteria)
{
    if (module.gMProductConcept != criteria.productConcept)
        return false;
    // Layouts 0 and 5 have no doors, so a module's door count is compared only on the other
    // layouts.
    const bool doorLayout = criteria.layout != 0 && criteria.layout != 5;
    if (doorLayout && module.gNumDoors != double(criteria.numDoors))
        return false;
    if (criteria.interiorModel && module.gInteriorModel != *criteria.interiorModel)
        return false;
    // With no width, any module width passes. Example: a module 2500 wide that may shrink by 150
    // is offered for walls from 2350 to 2500, so a 2400 wall passes and a 2300 or 2600 wall does
    // not.
    if (criteria.width) {
        const double w = *criteria.width;
        // A solution can shrink by its limit and cannot grow.
        if (w < module.gProjectWidth - double(module.gShrinkMax) || w > module.gProjectWidth)
            return false;
    }
    return true;
}

std::vector<int32_t> OfferedSolutions(const CDBMG &group, const Criteria &criteria)
{
    std::vector<int32_t> offered;
    for (const auto &module : group.gModules) {
        // Null entries in the group are skipped without taking a thumbnail place.
        if (!module || !IsOffered(*module, criteria))
            continue;
        offered.push_back(module->gId);
        // The loop stops at eight ids, so later matching modules are never offered.
        if (int(offered.size()) == ThumbnailPlaces)
            break;
    }
    return offered;
}

std::vector<std::shared_ptr<CDBMG>> EnvironmentGroups(const CDSList<CDBMG> &groups)
{
    std::vector<std::shared_ptr<CDBMG>> environments;
    // Ids run from 0 through the list's last index, and the loop ends early once all nine places
    // are filled; a null item at an id is passed over.
    for (int32_t id = 0; id <= groups.GetLastIndex() && int(environments.size()) < EnvironmentPlaces; ++id) {
        const auto group = groups.items(id);
        if (group && group->gTypeId == FavouriteGroupType && group->gId != TreeOnlyGroup && group->gId != HiddenGroup)
            environments.push_back(group);
    }
    return environments;
}

QString EnvironmentPictureName(const QString &imagePreview, int32_t productConcept)
{
    // Example: "env1.bmp" with concept 4 gives "env14.jpg". A name shorter than four characters is
    // dropped whole, leaving only the concept and ".jpg".
    return imagePreview.left(std::max<qsizetype>(0, imagePreview.size() - 4)) + QString::number(productConcept)
           + QStringLiteral(".jpg");
}

QString PictureFile(const QString &backslashFolder, const QString &name)
{
    // These names are refused before any path is built, so a catalogue name can only name a file
    // directly inside the sub-folder.
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..") || name.contains(QLatin1Char('/'))
        || name.contains(QLatin1Char('\\')))
        return QString();
    try {
        return ProgramFolder::inside(ProgramFolder::file(backslashFolder), name);
    } catch (const SornError &) {
        return QString();
    }
}

} // namespace WizardSolutions
