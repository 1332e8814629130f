#include "ListPicker.h"

#include "frmSelectDrawing.h"
#include "frmSelectLink.h"

namespace {
ListPicker *drawingPicker = nullptr;
ListPicker *linkPicker = nullptr;
} // namespace

ListPicker &ListPicker::drawing()
{
    return drawingPicker ? *drawingPicker : frmSelectDrawing::instance();
}

ListPicker &ListPicker::link()
{
    return linkPicker ? *linkPicker : frmSelectLink::instance();
}

void ListPicker::installDrawing(ListPicker *picker)
{
    drawingPicker = picker;
}

void ListPicker::installLink(ListPicker *picker)
{
    linkPicker = picker;
}
