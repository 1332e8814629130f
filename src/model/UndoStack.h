#pragma once

#include "SornError.h"
#include "UndoRecord.h"

#include <cstdint>
#include <optional>
#include <vector>

// The recorded steps, the last one pushed on top. Records are numbered from 1 (the oldest) to
// Count() (the top).
class UndoStack
{
public:
    int32_t Count() const { return int32_t(records_.size()); }
    bool isEmpty() const { return records_.empty(); }

    // The record with number 1 to Count(); another number fails with error 9.
    const UndoRecord &Record(int32_t number) const
    {
        if (number < 1 || number > Count())
            raiseError(ErrNo::Subscript);
        return records_[size_t(number - 1)];
    }
    const UndoRecord &Top() const { return Record(Count()); }

    void Push(const UndoRecord &record) { records_.push_back(record); }

    // Takes the top record off, or nothing when the stack is empty.
    std::optional<UndoRecord> Pop()
    {
        if (records_.empty())
            return std::nullopt;
        UndoRecord top = std::move(records_.back());
        records_.pop_back();
        return top;
    }

    void Clear() { records_.clear(); }

private:
    std::vector<UndoRecord> records_;
};
