#pragma once

#include "SornError.h"

#include <cstdint>
#include <memory>
#include <vector>

// A sparse array of shared objects indexed directly by a non-negative database id. Storing beyond
// the capacity grows it in one step to 100 slots past the index; `Count` is the capacity, not the
// number of objects, so callers walk every index and skip the empty slots.
//
// The slots are kept in pages of 1024 that come into being when an object is first stored in
// them, so a list whose few objects sit at high ids (a user choice's articles, by article id)
// costs memory in proportion to the pages it uses, not to its capacity.
template <typename T>
class CDSList
{
public:
    using Ptr = std::shared_ptr<T>;

    // Indices above this bound are refused: the capacity grows with the highest index.
    static constexpr int32_t MaxIndex = 10'000'000;

    int32_t Count() const { return capacity_; }

    Ptr items(int32_t index) const
    {
        if (index < 0 || index >= capacity_)
            return nullptr;
        const auto &page = pages_[size_t(index) >> PageBits];
        return page.empty() ? nullptr : page[size_t(index) & PageMask];
    }
    Ptr operator[](int32_t index) const { return items(index); }

    void setItems(int32_t index, Ptr object)
    {
        if (index < 0 || index > MaxIndex)
            raiseError(ErrNo::Subscript);
        if (index >= capacity_) {
            capacity_ = index + 101;
            pages_.resize((size_t(capacity_) + PageMask) >> PageBits);
        }
        auto &page = pages_[size_t(index) >> PageBits];
        const bool stored = object != nullptr;
        if (page.empty()) {
            if (!stored)
                return; // the slot holds none already
            page.resize(PageSize);
        }
        page[size_t(index) & PageMask] = std::move(object);
        if (stored && index > last_)
            last_ = index;
    }

    void Clear()
    {
        for (auto &page : pages_)
            std::vector<Ptr>().swap(page);
        last_ = -1;
    }

    int32_t GetLastIndex() const { return capacity_ == 0 ? -1 : last_; }

private:
    static constexpr size_t PageBits = 10;
    static constexpr size_t PageSize = size_t(1) << PageBits;
    static constexpr size_t PageMask = PageSize - 1;

    std::vector<std::vector<Ptr>> pages_; // an empty page holds none in every slot
    int32_t capacity_ = 0;
    int32_t last_ = 0;
};
