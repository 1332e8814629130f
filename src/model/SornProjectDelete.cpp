// Removing root trees from the project's views.

#include "SornProject.h"

#include "SornError.h"

void SornProject::DeleteItemByObjectId(int32_t uniqueId)
{
    for (int32_t index = 0; index < TotalViews; ++index) {
        if (index >= int32_t(gViews.size()) || !gViews[size_t(index)])
            raiseError(ErrNo::Subscript);
        ItemList &roots = gViews[size_t(index)]->gItems;
        // Only roots are compared; erasing keeps the walk on the item after the removed one.
        for (auto it = roots.begin(); it != roots.end();) {
            if (*it && (*it)->gUniqueId == uniqueId)
                it = roots.erase(it);
            else
                ++it;
        }
    }
}
