#pragma once

// Pictures drawn by the wall view's own drawing: the item previews of the catalogue browser and
// the furnished modules of the wizard's solutions. They need the catalogue loaded into the
// program-wide lists and a project to draw in (Previews::Stage).

#include <QImage>
#include <QRectF>
#include <QSize>

#include <cstdint>
#include <memory>

class PictureSurface;
class SornProject;

namespace Previews {

// While alive: an open project with one view, pickers that take the first row, a translator
// that keeps the keys. Drawing happens in its view.
class Stage
{
public:
    Stage();
    ~Stage();
    SornProject &project();

private:
    struct Hooks;
    std::unique_ptr<Hooks> hooks_;
    std::shared_ptr<SornProject> project_;
};

// Millimetres of the wall (x from the left, y up) that the view's drawing reaches: every line,
// box and circle it draws. Empty when it draws nothing.
QRectF drawnBounds(const SornProject &project);

// Scales the surface so that `bounds` sits centred in it with `margin` pixels around, one scale
// for both axes, y up; and clears it to white.
void frame(PictureSurface &surface, const QRectF &bounds, int margin);

// The wall view of the project's current view, framed into a picture of `size`.
QImage drawView(const SornProject &project, const QSize &size, int margin);

// Catalogue item `itemId` as placing it gives it (its drawing or mesh, its linked children, the
// size of its first article in the colour theme's material), alone in the stage's view.
QImage item(Stage &stage, int32_t itemId, const QSize &size);

// Stored module `moduleId` furnished on a wall of its design width, with the wall's outline.
QImage module(Stage &stage, int32_t moduleId, const QSize &size);

// Places catalogue item `itemId` as the only tree of the stage's view.
void placeItem(Stage &stage, int32_t itemId);

} // namespace Previews
