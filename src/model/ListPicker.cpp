/*
 * Keeps the drawing and link pickers in two file-level pointers that it does not own. The
 * accessors raise ObjectNotSet instead of returning null, and installing simply replaces the
 * pointer.
 */
#include "ListPicker.h"

#include "SornError.h"

namespace {
ListPicker *drawingPicker = nullptr;
ListPicker *linkPicker = nullptr;

ListPicker &installedOrRaise(ListPicker *picker, const char *kind)
{
    if (!picker)
        raiseError(ErrNo::ObjectNotSet, QStringLiteral("No %1 picker is installed.").arg(QLatin1String(kind)));
    return *picker;
}
} // namespace

ListPicker &ListPicker::drawing() { return installedOrRaise(drawingPicker, "drawing"); }

ListPicker &ListPicker::link() { return installedOrRaise(linkPicker, "link"); }

void ListPicker::installDrawing(ListPicker *picker) { drawingPicker = picker; }

void ListPicker::installLink(ListPicker *picker) { linkPicker = picker; }
