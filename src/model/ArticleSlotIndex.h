#pragma once

#include "CArticle.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

// The free places of a bill of materials by catalogue article id, in the order a walk of the
// list from its start meets them: an earlier line before a later one, a line's own place before
// its package children, children in package order. A place is added when its line is appended
// and dropped once it is used up (places are only ever taken, never given back), so finding a
// place costs no walk over the lines already full.
class ArticleSlotIndex
{
public:
    // A place: the line (its index in the list) and the line or package child that holds it.
    struct Place
    {
        size_t line = 0;
        CArticle *holder = nullptr;
    };

    // Brings the index up to the list: lines appended since the last call are added; a list it
    // has not indexed (replaced, shortened) is indexed anew.
    void sync(const std::vector<std::shared_ptr<CArticle>> &lines);

    // The first place for the article that still has a free slot; holder none when there is none.
    Place find(int32_t articleId);

    void clear();

private:
    struct Queue
    {
        std::vector<Place> places;
        size_t head = 0; // places before it are used up
    };

    void add(size_t index, CArticle &line);

    std::unordered_map<int32_t, Queue> queues_;
    size_t indexed_ = 0;                  // lines of the list indexed so far
    std::shared_ptr<CArticle> lastLine_;  // the last of them: tells the same list from another
};
