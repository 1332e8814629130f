/*
 * Keeps a queue of places with free slots for each article id, filled from a bill of materials
 * that only grows. sync adds newly appended lines, or rebuilds after another list, and find skips
 * places used up since.
 */
#include "ArticleSlotIndex.h"

void ArticleSlotIndex::clear()
{
    queues_.clear();
    indexed_ = 0;
    lastLine_.reset();
}

void ArticleSlotIndex::add(size_t index, CArticle &line)
{
    // A line's own place is queued before its children's, so find follows the walk order.
    if (line.gAvailSlots > 0)
        queues_[line.gId].places.push_back({index, &line});
    for (const auto &child : line.gChilds)
        if (child && child->gAvailSlots > 0)
            queues_[child->gId].places.push_back({index, child.get()});
}

void ArticleSlotIndex::sync(const std::vector<std::shared_ptr<CArticle>> &lines)
{
    const bool sameList = lines.size() >= indexed_ && (indexed_ == 0 || lines[indexed_ - 1] == lastLine_);
    if (!sameList)
        clear();
    for (size_t i = indexed_; i < lines.size(); ++i)
        if (lines[i])
            add(i, *lines[i]);
    indexed_ = lines.size();
    lastLine_ = lines.empty() ? nullptr : lines.back();
}

ArticleSlotIndex::Place ArticleSlotIndex::find(int32_t articleId)
{
    const auto found = queues_.find(articleId);
    if (found == queues_.end())
        return {};
    Queue &queue = found->second;
    // The head moves past full places for good, since their slots are never given back.
    while (queue.head < queue.places.size()) {
        const Place &place = queue.places[queue.head];
        if (place.holder->gAvailSlots > 0)
            return place;
        ++queue.head;
    }
    return {};
}
