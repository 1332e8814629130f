#pragma once

#include "Conversions.h"

#include <cstdint>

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

    // Neither switch changes what is drawn: object numbers follow the preference "View"/"DrawObjNo".
    void DrawObjects(DrawSurface &surface, bool ShowNo, bool HideSelection) const;

private:
    void DrawObjectsNode(DrawSurface &surface, const cItem &item, const AxisVector &allowed, bool showNumbers) const;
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
