#pragma once

#include <QString>

#include <cstdint>

// The picture-list control as the door pickers drive it: pictures with captions in rows,
// optionally under group tabs, each entry carrying a numeric id. Our widget lives in the same
// process, so the operations are plain virtual calls; each keeps the dispatch id under which
// hosts of the control know it.
class picViewer
{
public:
    static constexpr int32_t DispIdSelectedId = 0x68030000; // property get
    static constexpr int32_t DispIdShowGroups = 0x68030001; // property put
    static constexpr int32_t DispIdColumns = 0x68030003;    // property put
    static constexpr int32_t DispIdClear = 0x60030004;
    static constexpr int32_t DispIdAddGroup = 0x60030005;
    static constexpr int32_t DispIdAddItem = 0x60030006;
    static constexpr int32_t DispIdSelectItem = 0x60030008;

    virtual ~picViewer() = default;

    // Removes every entry and group.
    virtual void Clear() = 0;
    // Entries per row.
    virtual void SetColumns(int32_t columns) = 0;
    // Shows the group tabs.
    virtual void SetShowGroups(bool show) = 0;
    // Opens group `group` with its tab caption and tab picture (both may be empty).
    virtual void AddGroup(int32_t group, const QString &caption, const QString &tabPicture) = 0;
    // Adds an entry to the group, showing the picture file and the caption.
    virtual void AddItem(int32_t group, int32_t id, const QString &picturePath, const QString &caption) = 0;
    // Selects the entry with this id (an id no entry carries is the widget's own business); raises
    // no item-click event.
    virtual void SelectItem(int32_t id) = 0;
    // The id of the selected entry.
    virtual int32_t SelectedId() const = 0;
};
