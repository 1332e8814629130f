#pragma once

#include <cstdint>
#include <memory>
#include <vector>

class SornArticle;
class cItem;

// One step that undo can take back. The step's kind is `mode`; each kind fills only its own
// members and leaves the others empty. In the stored form of a step the values are numbered:
// value1 is `uniqueId` of an addition or `items` of a move, value2 is `items` of a deletion or
// `x` of a move, value3 `y` and value4 `z`.
struct UndoRecord
{
    static constexpr int32_t Added = 0;   // a root tree was added to a view
    static constexpr int32_t Deleted = 1; // a root tree was deleted
    static constexpr int32_t Moved = 2;   // root trees were moved
    static constexpr int32_t Split = 3;   // a module was split into its parts
    // Steps on the project's list of placed articles of the older model.
    static constexpr int32_t ObjectAdded = 10;    // an article was added
    static constexpr int32_t ObjectsDeleted = 11; // an article was deleted with its sub-articles

    int32_t mode = Added;

    // Added: the unique id the tree got.
    int32_t uniqueId = 0;
    // Deleted: the deleted root item with its whole tree; Moved: the moved root items; Split: the
    // module. The record keeps them alive while it is on the stack.
    std::vector<std::shared_ptr<cItem>> items;
    // Moved: the distance moved along x, y and z (mm).
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    // Deleted: the index of the view the tree was deleted from, where undo puts it back; -1 for
    // the view being shown. Split: the view of the module.
    int32_t view = -1;
    // Split: `items` holds the module with its tree, `parts` the unique ids its children got as
    // root items.
    std::vector<int32_t> parts;
    // ObjectAdded: the number of the article.
    int16_t indexNo = 0;
    // ObjectsDeleted: the article (when it was found), then its sub-articles, as they were.
    std::vector<std::shared_ptr<SornArticle>> objects;
};
