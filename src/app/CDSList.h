#pragma once

#include "SornError.h"

#include <cstdint>
#include <memory>
#include <vector>

// A sparse array of shared objects indexed directly by a non-negative database id. Storing beyond
// the capacity grows it in one step to 100 slots past the index; `Count` is the capacity, not the
// number of objects, so callers walk every index and skip the empty slots.
template <typename T>
class CDSList
{
public:
    using Ptr = std::shared_ptr<T>;

    // Indices above this bound are refused: the list takes memory in proportion to its highest index.
    static constexpr int32_t MaxIndex = 10'000'000;

    int32_t Count() const { return int32_t(slots_.size()); }

    Ptr items(int32_t index) const
    {
        if (index < 0 || index >= Count())
            return nullptr;
        return slots_[size_t(index)];
    }
    Ptr operator[](int32_t index) const { return items(index); }

    void setItems(int32_t index, Ptr object)
    {
        if (index < 0 || index > MaxIndex)
            raiseError(ErrNo::Subscript);
        if (index >= Count())
            slots_.resize(size_t(index) + 101);
        const bool stored = object != nullptr;
        slots_[size_t(index)] = std::move(object);
        if (stored && index > last_)
            last_ = index;
    }

    void Clear()
    {
        for (auto &slot : slots_)
            slot.reset();
        last_ = -1;
    }

    int32_t GetLastIndex() const { return slots_.empty() ? -1 : last_; }

private:
    std::vector<Ptr> slots_;
    int32_t last_ = 0;
};
