/*
 * Three lookups that read the open project themselves. Each returns false when no project is open;
 * otherwise it passes the project's door type, interior model or selected item ids to the
 * same-named overload that takes them.
 */
#include "ProjectLookups.h"

#include "ErrorFrame.h"
#include "SornProject.h"

namespace modMain {

bool IsItemInDoorTypeChoice(int32_t itemId, int32_t matId)
{
    const auto &project = gProject();
    if (!project)
        return false;
    return IsItemInDoorTypeChoice(itemId, matId, project->gDoors()->gType);
}

bool IsItemInInteriorModel(int32_t itemId, int32_t matId)
{
    const auto &project = gProject();
    if (!project)
        return false;
    return IsItemInInteriorModel(itemId, matId, project->gInteriorModel);
}

bool IsItemAllowedForSelection(int32_t itemId)
{
    const auto &project = gProject();
    if (!project)
        return false;
    std::vector<int32_t> selectedItemIds;
    bool read = false;
    // Reading the selection runs inside an ErrorFrame; if the read fails, the answer is false.
    ErrorFrame frame("modMain", "IsItemAllowedForSelection");
    read = frame.run([&] {
        frame.step(100);
        for (const auto &item : project->GetSelectItems())
            selectedItemIds.push_back(item->gId);
    });
    if (!read)
        return false;
    return IsItemAllowedForSelection(itemId, selectedItemIds);
}

} // namespace modMain
