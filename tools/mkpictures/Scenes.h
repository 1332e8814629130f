#pragma once

// Pictures drawn by the door preview control itself: the door pictures, the door-style pictures,
// the wizard's environments and the start pictures. The control is the built libvantor.so,
// loaded and fed as the program feeds it (CDoorContainer::PopulateVantor), with the picture
// paths of the program folder, which must already hold the material pictures.

#include "DispatchObject.h"

#include <QImage>
#include <QList>
#include <QSize>
#include <QString>

#include <cstdint>

class QWidget;

namespace Com {
class IControl;
}

namespace Scenes {

// The door preview control from a control library, without a registry: the library's class
// factory makes it directly. Calls that fail throw SornError.
class DoorControl : public DispatchObject
{
public:
    explicit DoorControl(const QString &libraryPath);
    ~DoorControl() override;
    DoorControl(const DoorControl &) = delete;
    DoorControl &operator=(const DoorControl &) = delete;

    // Empty when the control was made, else why not.
    QString error() const { return error_; }

    QVariant Invoke(int32_t dispId, CallKind kind, const QVariantList &arguments) override;
    QVariant call(int32_t dispId, const QVariantList &arguments);
    // The control's picture at that size.
    QImage render(const QSize &size);

private:
    Com::IControl *control_ = nullptr;
    QWidget *window_ = nullptr;
    QString error_;
};

// One door article of the catalogue: its style, its profile (0 for none) and its fillings from
// the top.
struct Door
{
    int32_t article = 0;
    int32_t style = 0;
    int32_t profile = 0;
    QList<int32_t> fillings;
};

// A set of doors and what stands around them in the preview.
struct DoorSet
{
    QList<Door> doors;
    int32_t wall = 0;  // catalogue wall id
    int32_t floor = 0; // catalogue floor id
    int32_t panel = 0; // side-panel material id
    float doorWidth = 900.0f;
    float doorHeight = 2400.0f;
};

// The door alone, built from its fillings and profile, filling the picture; none for a door
// without fillings.
QImage door(DoorControl &control, const Door &door, const QSize &size);

// A door style: its doors in the preview, zoomed to the first, with the room at its left.
QImage style(DoorControl &control, const DoorSet &set, const QSize &size);

// A folding-door style: the preview's empty room with a folding door of `leaf` leaves across it.
QImage foldingStyle(DoorControl &control, const DoorSet &room, const QImage &leaf, const QSize &size);

// The preview's room with the door set, unzoomed, as a picture of `size`.
QImage room(DoorControl &control, const DoorSet &set, const QSize &size);

// A wizard environment: the room with its door set and the shapes of `kind` ("bedroom", "hall",
// "attic", "office", "kidsroom", "walkin"; others get none), `accent` the concept's colour.
QImage environment(DoorControl &control, const DoorSet &set, const QString &kind, const QColor &accent,
                   const QSize &size);

// The start picture: the room with the door set, the concept's title over it and a darker
// ground at the bottom for the window's white labels.
QImage start(DoorControl &control, const DoorSet &set, const QString &title, const QColor &accent, const QSize &size);

// The wizard's own-drawing choice: a squared sheet with a pencil sketch of a closet.
QImage ownDrawing(const QSize &size);

} // namespace Scenes
