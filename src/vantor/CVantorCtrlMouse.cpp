// Mouse editing of the fillings: selection by click, dragging the border between two fillings,
// placing door handles, and the measures that share the border arithmetic.
#include "CVantorCtrl.h"

#include "IntegerPart.h"
#include "InvalidArgumentError.h"

#include <QMouseEvent>
#include <QPointer>

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace {

// Saturates instead of wrapping, e.g. 2147483653 becomes 2147483647.
int32_t clampToInt(int64_t value)
{
    return int32_t(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// Builds the flags handed to the On* handlers; Alt is not carried here, while shiftMask does carry
// it.
uint32_t keyFlags(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers)
{
    uint32_t flags = 0;
    if (buttons & Qt::LeftButton)
        flags |= CVantorCtrl::MkLButton;
    if (buttons & Qt::RightButton)
        flags |= CVantorCtrl::MkRButton;
    if (buttons & Qt::MiddleButton)
        flags |= CVantorCtrl::MkMButton;
    if (modifiers & Qt::ShiftModifier)
        flags |= CVantorCtrl::MkShift;
    if (modifiers & Qt::ControlModifier)
        flags |= CVantorCtrl::MkControl;
    return flags;
}

short buttonMask(Qt::MouseButtons buttons)
{
    short mask = 0;
    if (buttons & Qt::LeftButton)
        mask |= Com::LeftButton;
    if (buttons & Qt::RightButton)
        mask |= Com::RightButton;
    if (buttons & Qt::MiddleButton)
        mask |= Com::MiddleButton;
    return mask;
}

short shiftMask(Qt::KeyboardModifiers modifiers)
{
    short mask = 0;
    if (modifiers & Qt::ShiftModifier)
        mask |= Com::ShiftMask;
    if (modifiers & Qt::ControlModifier)
        mask |= Com::CtrlMask;
    if (modifiers & Qt::AltModifier)
        mask |= Com::AltMask;
    return mask;
}

// The argument order is button, shift, x, y, with the two masks held as short variants.
QVariantList stockArguments(short button, short shift, const QPoint &at)
{
    return {QVariant::fromValue<short>(button), QVariant::fromValue<short>(shift), QVariant(at.x()), QVariant(at.y())};
}

} // namespace

// --- hit tests ---------------------------------------------------------------------------------

int32_t CVantorCtrl::HitTestDoor(int32_t x, int32_t y) const
{
    // Each door's rectangle starts at its origin x and the top margin, with the door's pixel size
    // added. The result is the highest index whose rectangle holds the point, or -1 when the
    // layout is unusable or no door is hit.
    const DoorLayout l = ComputeLayout(clientRect());
    if (!l.usable)
        return -1;
    // Where doors overlap, the later one is drawn on top and is the one hit.
    int32_t hit = -1;
    for (int32_t i = 0; i < doorsShown(); ++i) {
        if (!doorAt(i))
            continue;
        PixelRect r;
        r.left = doorOrigin(l, i).x();
        r.top = integerPart(l.TopMarginPx);
        r.right = integerPart(r.left + l.DoorWidthPx);
        r.bottom = integerPart(r.top + l.DoorHeightPx);
        if (r.contains(x, y))
            hit = i;
    }
    return hit;
}

// Searches every shown door but returns only the filling index j, not the door. Capping at
// Fillings.size() keeps GetFillingRect from asking past the last filling.
int32_t CVantorCtrl::HitTestFilling(int32_t x, int32_t y) const
{
    int32_t hit = -1;
    for (int32_t i = 0; i < doorsShown(); ++i) {
        const CDoor *door = doorAt(i);
        if (!door)
            continue;
        const int64_t shown = std::min<int64_t>(ShownFillingCount(*door), int64_t(door->Fillings.size()));
        for (int32_t j = 0; j < shown; ++j) {
            if (GetFillingRect(i, j).contains(x, y))
                hit = j;
        }
    }
    return hit;
}

// Border b lies between filling b and b+1. A point within 10 pixels of the top edge of filling f
// (with f at least 1) grabs border f-1, and BorderRect becomes a 2-pixel strip along that edge.
// Example: filling 2 has its top at 100 and y is 105, so the method returns 1.
int32_t CVantorCtrl::HitTestBorder(int32_t x, int32_t y)
{
    HitRect = PixelRect();
    // The door and the filling both come from the door drawn on top at the point, the one a
    // press there selects.
    const int32_t d = HitTestDoor(x, y);
    int32_t f = -1;
    PixelRect r;
    if (const CDoor *door = doorAt(d)) {
        const int64_t shown = std::min<int64_t>(ShownFillingCount(*door), int64_t(door->Fillings.size()));
        for (int32_t j = 0; j < shown; ++j) {
            if (const PixelRect candidate = GetFillingRect(d, j); candidate.contains(x, y)) {
                f = j;
                r = candidate;
            }
        }
    }
    if (f >= 1 && std::abs(int64_t(r.top) - y) <= 10) {
        BorderRect = r;
        BorderRect.bottom = clampToInt(int64_t(r.top) + 2);
        return f - 1;
    }
    BorderRect = PixelRect();
    return -1;
}

// --- the three handlers ------------------------------------------------------------------------

void CVantorCtrl::OnLButtonDown(uint32_t flags, int32_t x, int32_t y)
{
    // DragBorder is taken while the old selection still stands, so the border test and the click
    // test below share one layout.
    MouseDown = true;
    DragBorder = HitTestBorder(x, y);

    // The layout as on screen: still zoomed to the previous selection.
    const DoorLayout l = ComputeLayout(clientRect());
    const int32_t oldDoor = SelectedDoor;
    const int32_t oldFilling = SelectedFilling;
    SelectedDoor = -1;
    SelectedFilling = -1;

    if (l.usable) {
        // x0 steps by door width minus overlap. Example: an origin of 10, a width of 100 and an
        // overlap of 20 give door left edges of 10, 90 and 170. Each rectangle's bottom becomes
        // the next filling's top, so the fillings stack with no gaps.
        int32_t x0 = integerPart(l.OriginXPx);
        for (int32_t i = 0; i < doorsShown(); ++i) {
            if (const CDoor *door = doorAt(i)) {
                int32_t y0 = integerPart(l.TopMarginPx);
                const int64_t shown = std::min<int64_t>(ShownFillingCount(*door), int64_t(door->Fillings.size()));
                for (int32_t j = 0; j < shown; ++j) {
                    const PixelRect r{x0, y0, integerPart(x0 + l.DoorWidthPx),
                                      integerPart(y0 + door->fillingAt(j)->RelHeight * l.DoorHeightPx)};
                    // A later door lies over an earlier one: its hit replaces the earlier.
                    if (r.contains(x, y)) {
                        SelectedDoor = i;
                        SelectedFilling = j;
                    }
                    y0 = r.bottom;
                }
            }
            x0 = integerPart(x0 + l.DoorWidthPx - l.OverlapPx);
        }
    }

    // A second click on the selected door places its handle; with Shift, every door's handle.
    if (SelectedDoor >= 0 && SelectedDoor == oldDoor && PlaceDoorHandle == 1) {
        // handleX is relative to the door's left edge, while y is passed unchanged. With Shift,
        // every non-null door gets the same x, y and the selected door's handle height, but keeps
        // its own image name.
        const int32_t ox = GetDoorOrigin(SelectedDoor).x();
        const int32_t handleX = clampToInt(int64_t(x) - ox);
        const int32_t handleHeight = doorAt(SelectedDoor)->HandleHeight;
        if (flags & MkShift) {
            for (size_t k = 0; k < Doors.size(); ++k) {
                if (Doors[k])
                    SetDoorHandler(int32_t(k), Doors[k]->HandleImageName, handleX, y, handleHeight);
            }
        } else {
            SetDoorHandler(SelectedDoor, doorAt(SelectedDoor)->HandleImageName, handleX, y, handleHeight);
        }
    }

    redraw();

    // A click on empty space also counts as a change, to -1 and -1, and fires the event.
    if (SelectedDoor != oldDoor || SelectedFilling != oldFilling)
        fire(DispIdOnSelectFilling, {QVariant(SelectedDoor), QVariant(SelectedFilling)});
}

void CVantorCtrl::OnMouseMove(uint32_t flags, int32_t x, int32_t y)
{
    // A drag needs the button held, a border grabbed at the press and a selected door. Each move
    // rewrites the relative heights at once.
    if (MouseDown && DragBorder >= 0 && SelectedDoor >= 0) {
        if (SelectedFilling >= 1) {
            // The border stops at the top of the filling above it.
            const PixelRect above = GetFillingRect(SelectedDoor, SelectedFilling - 1);
            if (y >= above.top)
                MoveBorder(SelectedDoor, DragBorder, y);
        } else {
            MoveBorder(SelectedDoor, DragBorder, y);
        }
        setCursor(Qt::SizeVerCursor);
        // The flag makes OnLButtonUp fire FillingChange once per drag rather than on every move;
        // the return skips the hover cursor logic.
        HeightsChanged = true;
        return;
    }
    // While hovering, HitTestBorder also refreshes BorderRect.
    if (SelectedFilling != -1 && HitTestBorder(x, y) >= 0)
        setCursor(Qt::SizeVerCursor);
    else if (PlaceDoorHandle == 1)
        setCursor(Qt::CrossCursor);
    else
        setCursor(Qt::ArrowCursor);
}

void CVantorCtrl::OnLButtonUp(uint32_t flags, int32_t x, int32_t y)
{
    // The drag state is reset on every release, whether or not a drag took place.
    MouseDown = false;
    DragBorder = -1;
    setCursor(Qt::ArrowCursor);
    if (HeightsChanged) {
        HeightsChanged = false;
        fire(DispIdFillingChange, {QVariant(SelectedDoor), QVariant(SelectedFilling)});
    }
}

// --- border arithmetic -------------------------------------------------------------------------

void CVantorCtrl::MoveBorder(int32_t door, int32_t b, int32_t y)
{
    const DoorLayout l = ComputeLayout(clientRect());
    CDoor *record = doorAt(door);
    // A bad door or a missing filling on either side of the border throws, even before the layout
    // is checked.
    if (!record || b < 0 || !record->fillingAt(b) || !record->fillingAt(b + 1))
        throw InvalidArgumentError();
    // Without a usable scale there is no pixel height to move the border by.
    if (!l.usable || !(l.DoorHeightPx > 0))
        return;

    CFilling &upper = *record->fillingAt(b);
    CFilling &lower = *record->fillingAt(b + 1);
    // Held in single precision, so the pair's sum holds to float precision.
    float above = 0.0f;
    for (int32_t j = 0; j < b; ++j)
        above = float(double(above) + record->fillingAt(j)->RelHeight);
    const float pair = float(lower.RelHeight + upper.RelHeight);
    // The upper filling's share is y minus its pixel top, divided by the door height; the lower
    // one takes the rest, so the pair's sum is kept. Example: a height of 400 px, 0.25 above (top
    // 100), a pair of 0.5 and y = 180 give 0.2 and 0.3. A y of 400 clamps to 0.5 and 0.
    float share = float((double(y) - double(integerPart(above * l.DoorHeightPx))) / l.DoorHeightPx);
    if (pair < share)
        share = pair; // the lower filling never becomes negative
    upper.RelHeight = double(share);
    lower.RelHeight = double(pair - share);

    redraw();
    // This flag is separate from HeightsChanged, which the mouse handlers set and clear.
    FillingHeightsChanged = true;
}

void CVantorCtrl::SetFillingHeightMM(int32_t door, int32_t filling, int32_t height)
{
    const DoorLayout l = ComputeLayout(clientRect());
    // With one filling per door there is no border to move.
    if (DefaultFillingCount == 1)
        return;
    const CDoor *record = doorAt(door);
    if (!record)
        throw InvalidArgumentError();
    if (!l.usable)
        return;

    int64_t wanted = height;
    const int32_t n = ShownFillingCount(*record);
    // Example for the lowest filling: lowest 300 mm, the one above 500 mm, a wanted height of 400.
    // This gives 500 - 100 = 400 for the filling above, so the border rises 100 mm and the lowest
    // becomes 400.
    if (int64_t(filling) == int64_t(n) - 1) {
        // The lowest filling: the one above it is resized so that the lowest ends at the height.
        const int64_t lowest = GetFillingHeightMM(door, filling);
        const int64_t above = GetFillingHeightMM(door, filling - 1);
        wanted = above - (wanted - lowest);
        filling -= 1;
    }
    int64_t top = 0;
    for (int32_t j = 0; j < filling; ++j)
        top += GetFillingRect(door, j).height();
    // The pixel top of the filling is summed from its drawn rectangles, then the height is
    // converted from millimetres to pixels through MMPerPixel.
    MoveBorder(door, filling, clampToInt(top + integerPart(double(wanted) / l.MMPerPixel)));
}

// Returns a fraction from 0 to 1, not a percent. It covers DoorCount doors and DefaultFillingCount
// fillings each, and throws if any of them is missing. Example: two doors, each with two fillings
// of 0.5 and one of them matching, give 0.5 / 2 = 0.25.
double CVantorCtrl::ComputeFillingPercent(const QString &name) const
{
    double total = 0.0;
    double matching = 0.0;
    for (int32_t i = 0; i < DoorCount; ++i) {
        const CDoor *door = doorAt(i);
        if (!door)
            throw InvalidArgumentError();
        for (int32_t j = 0; j < DefaultFillingCount; ++j) {
            const CFilling *filling = door->fillingAt(j);
            if (!filling)
                throw InvalidArgumentError();
            total += filling->RelHeight;
            if (filling->Image.FileName == name)
                matching += filling->RelHeight;
        }
    }
    return total == 0.0 ? 0.0 : matching / total;
}

// --- Qt's mouse events -------------------------------------------------------------------------

template <typename Handler> bool CVantorCtrl::guarded(Handler &&handler)
{
    // The QPointer notices if the handler destroyed the widget. False means an exception occurred
    // or the widget is gone, so callers stop using this. Only InvalidArgumentError shows a
    // message, and no exception leaves for Qt's event loop.
    const QPointer<CVantorCtrl> self(this);
    try {
        handler();
    } catch (const InvalidArgumentError &) {
        try {
            if (self)
                showMessage(QStringLiteral("Invalid argument"));
        } catch (...) {
        }
        return false;
    } catch (...) {
        return false;
    }
    return !self.isNull();
}

void CVantorCtrl::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    const QPoint at = event->position().toPoint();
    // Other buttons are accepted but run no handler.
    if (event->button() == Qt::LeftButton)
        guarded([&] { OnLButtonDown(keyFlags(event->buttons(), event->modifiers()), at.x(), at.y()); });
    // The focus came with the press (click focus).
}

void CVantorCtrl::mouseMoveEvent(QMouseEvent *event)
{
    event->accept();
    const QPoint at = event->position().toPoint();
    // The stock MouseMove event fires only after OnMouseMove succeeded with the widget still
    // alive.
    if (!guarded([&] { OnMouseMove(keyFlags(event->buttons(), event->modifiers()), at.x(), at.y()); }))
        return;
    guarded([&] { fire(Com::DISPID_MOUSEMOVE, stockArguments(buttonMask(event->buttons()), shiftMask(event->modifiers()), at)); });
}

void CVantorCtrl::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    const QPoint at = event->position().toPoint();
    if (event->button() == Qt::LeftButton) {
        if (!guarded([&] { OnLButtonUp(keyFlags(event->buttons(), event->modifiers()), at.x(), at.y()); }))
            return;
    }
    // button() names the released button, which buttons() no longer includes in a release event.
    guarded([&] { fire(Com::DISPID_MOUSEUP, stockArguments(buttonMask(event->button()), shiftMask(event->modifiers()), at)); });
}
