// Removing root trees from the project's views: by unique id, the selected tree, a split module.

#include "SornProject.h"

#include "SornError.h"
#include "UndoRecord.h"
#include "modUndo.h"

void SornProject::DeleteItemByObjectId(int32_t uniqueId)
{
    for (int32_t index = 0; index < TotalViews; ++index) {
        if (index >= int32_t(gViews.size()) || !gViews[size_t(index)])
            raiseError(ErrNo::Subscript);
        ItemList &roots = gViews[size_t(index)]->gItems;
        // Only roots are compared; erasing keeps the walk on the item after the removed one.
        for (auto it = roots.begin(); it != roots.end();) {
            if (*it && (*it)->gUniqueId == uniqueId) {
                it = roots.erase(it);
                // The rebuild reads the views only; the walk goes on from where it was.
                const auto offset = it - roots.begin();
                RebuildArticlesList();
                it = roots.begin() + offset;
            } else {
                ++it;
            }
        }
    }
}

void SornProject::DeleteSelected()
{
    UndoRecord record;
    record.mode = UndoRecord::Deleted;
    record.view = CurrentView;
    ItemList &roots = currentView().gItems;
    for (auto it = roots.begin(); it != roots.end(); ++it) {
        if (!*it)
            raiseError(ErrNo::ObjectNotSet);
        if ((*it)->gSelected) {
            record.items.push_back(*it);
            roots.erase(it);
            break;
        }
    }
    modUndo::AddUndo(*this, record);
    if (!record.items.empty())
        Changed = true;
    ModSideOpt(0);
    RebuildArticlesList();
}

void SornProject::SplitSelectedModules(bool forceSplit)
{
    const int16_t viewIndex = CurrentView;
    CView &view = currentView();
    std::shared_ptr<cItem> module;
    for (const auto &root : view.gItems) {
        if (!root)
            raiseError(ErrNo::ObjectNotSet);
        if (root->gSelected && (root->gModuleType > 0 || forceSplit)) {
            module = root;
            break;
        }
    }
    if (!module)
        return;

    // One step for the whole split: the parts' own additions are not recorded.
    UndoRecord record;
    record.mode = UndoRecord::Split;
    record.items = {module};
    record.view = viewIndex;
    {
        modUndo::SuspendRecording suspended;
        // Added while the module is still in the view, so their unique ids stay clear of its nodes.
        const ItemList parts = module->gChilds;
        size_t added = 0;
        try {
            for (const auto &part : parts) {
                if (!part)
                    raiseError(ErrNo::ObjectNotSet);
                AddItem(part);
                ++added;
                record.parts.push_back(part->gUniqueId);
            }
        } catch (...) {
            // No part may stay both a root and a node of the module.
            for (size_t i = 0; i < parts.size() && i <= added; ++i)
                std::erase(view.gItems, parts[i]);
            throw;
        }
    }
    modUndo::AddUndo(*this, record);
    DeleteItemByObjectId(module->gUniqueId);
    Changed = true;
}
