#pragma once

#include "Conversions.h"

#include <QString>

#include <algorithm>
#include <cstdint>
#include <vector>

class DrawSurface;
class SornProject;
class cItem;
struct CDBMeshMeshes;

// The drawing of a project's current wall view on a surface whose user scale is millimetres
// (x from the wall's left end, y up from the floor): every item tree of the view by catalogue mesh
// or built-in drawing in the item's colour, module captions, object numbers, the selected items
// where the drag would put them, and last the module preview in light grey. It writes nothing
// into the project; an error while drawing ends the pass and reaches the caller.
class SornProjectDraw
{
public:
    explicit SornProjectDraw(const SornProject &project) : project_(project) {}

    // Where module captions go: each with its module, drawn before the module's items (the
    // screen), or after everything, each text on a ground of the surface's back colour so that no
    // line of the drawing runs through it, a caption that would cover an earlier one lifted above
    // it (the printed sketch).
    enum class CaptionPlace { WithModule, OnTop };

    // A module's caption on a surface, in its user units (y up): the name over the description,
    // both starting at the module's left edge; the tops are the texts' top edges, the texts hang
    // down from them.
    struct Caption
    {
        QString name, description;
        double left = 0.0;
        double nameTop = 0.0, descriptionTop = 0.0;
        double nameWidth = 0.0, nameHeight = 0.0;
        double descriptionWidth = 0.0, descriptionHeight = 0.0;

        double right() const { return left + std::max(nameWidth, descriptionWidth); }
        double top() const { return nameTop; }
        double bottom() const { return descriptionTop - descriptionHeight; }
    };

    // Neither switch changes what is drawn: object numbers follow the preference "View"/"DrawObjNo".
    void DrawObjects(DrawSurface &surface, bool ShowNo, bool HideSelection,
                     CaptionPlace captions = CaptionPlace::WithModule) const;
    // The captions of the current view's modules as DrawObjects places them on top, measured in
    // the surface's scale and fonts (its font is left as it was).
    std::vector<Caption> Captions(DrawSurface &surface) const;

private:
    static Caption CaptionOf(DrawSurface &surface, const cItem &module);
    // Later captions that would cover earlier ones are lifted above them.
    static std::vector<Caption> StackCaptions(std::vector<Caption> captions);
    static void PrintCaption(DrawSurface &surface, const Caption &caption);
    void DrawCaptionsOnTop(DrawSurface &surface, std::vector<Caption> captions) const;
    // `later` collects the captions to be drawn on top; none: each is drawn with its module.
    void DrawObjectsNode(DrawSurface &surface, const cItem &item, const AxisVector &allowed, bool showNumbers,
                         std::vector<Caption> *later) const;
    void DrawModelPreviewNode(DrawSurface &surface, const cItem &item) const;
    // The catalogue mesh of `meshId`, else the built-in drawing of `drawingId`.
    void DrawModel(DrawSurface &surface, const AxisVector &pos, const AxisVector &size, int32_t meshId,
                   int32_t drawingId, int32_t color) const;
    void DrawModelDefault(DrawSurface &surface, const AxisVector &pos, const AxisVector &size, int32_t drawingId,
                          int32_t color) const;
    // False when no mesh of that id is loaded.
    bool DrawModelMesh(DrawSurface &surface, const AxisVector &pos, const AxisVector &size, int32_t meshId,
                       int32_t color) const;
    void DrawModelMeshChild(DrawSurface &surface, const AxisVector &pos, const AxisVector &size,
                            const CDBMeshMeshes &placement, int32_t color) const;

    const SornProject &project_;
};
