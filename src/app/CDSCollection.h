#pragma once

#include <QHash>
#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

// A keyed store of shared objects in the order of adding, each under "K" followed by its id.
// Adding an id that is present keeps the first object; a missing id reads as no object.
template <typename T>
class CDSCollection
{
public:
    using Ptr = std::shared_ptr<T>;

    static QString key(int32_t id) { return QStringLiteral("K") + QString::number(id); }

    Ptr items(int32_t id) const
    {
        const auto it = index_.constFind(key(id));
        return it == index_.cend() ? nullptr : objects_[size_t(*it)];
    }
    Ptr operator[](int32_t id) const { return items(id); }

    void setItems(int32_t id, Ptr object)
    {
        const QString k = key(id);
        if (index_.contains(k))
            return;
        index_.insert(k, int32_t(objects_.size()));
        objects_.push_back(std::move(object));
    }

    void Clear()
    {
        objects_.clear();
        index_.clear();
    }

    Ptr GetFirstObject() const { return objects_.empty() ? nullptr : objects_.front(); }

    // The objects in the order of adding.
    const std::vector<Ptr> &gCollection() const { return objects_; }
    int32_t size() const { return int32_t(objects_.size()); }

private:
    std::vector<Ptr> objects_;
    QHash<QString, int32_t> index_;
};
