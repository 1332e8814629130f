#pragma once

// Drawing tests: an open project with one view, a recording surface in millimetres, items made
// by hand, and the recorded calls written as short texts ("L x1 y1 x2 y2", "B …", "F …",
// "C x y r", "P x y text", "I x y w h" for a picture, "Cls", "Refresh", "NewPage", …) that tables can list.

#include "CatalogueLists.h"
#include "OpenProject.h"
#include "RecordingSurface.h"
#include "SornProject.h"
#include "SornProjectDraw.h"

#include <QStringList>

#include <memory>

namespace DrawingFixture {

inline QString num(double v)
{
    return QString::number(v, 'g', 7);
}

inline QString describe(const RecordingSurface::Call &c)
{
    using K = RecordingSurface::Kind;
    switch (c.kind) {
    case K::Line: return QStringLiteral("L %1 %2 %3 %4").arg(num(c.x1), num(c.y1), num(c.x2), num(c.y2));
    case K::Box: return QStringLiteral("B %1 %2 %3 %4").arg(num(c.x1), num(c.y1), num(c.x2), num(c.y2));
    case K::FilledBox: return QStringLiteral("F %1 %2 %3 %4").arg(num(c.x1), num(c.y1), num(c.x2), num(c.y2));
    case K::Circle: return QStringLiteral("C %1 %2 %3").arg(num(c.x1), num(c.y1), num(c.radius));
    case K::Print: return QStringLiteral("P %1 %2 %3").arg(num(c.x1), num(c.y1), c.text);
    case K::Picture:
        return QStringLiteral("I %1 %2 %3 %4").arg(num(c.x1), num(c.y1), num(c.x2 - c.x1), num(c.y2 - c.y1));
    case K::Cls: return QStringLiteral("Cls");
    case K::NewPage: return QStringLiteral("NewPage");
    case K::EndDoc: return QStringLiteral("EndDoc");
    case K::KillDoc: return QStringLiteral("KillDoc");
    case K::Refresh: return QStringLiteral("Refresh");
    default: return QStringLiteral("?");
    }
}

inline QStringList describe(const std::vector<RecordingSurface::Call> &calls)
{
    QStringList texts;
    for (const auto &call : calls)
        texts << describe(call);
    return texts;
}

// A visible item without a number.
inline std::shared_ptr<cItem> item(int32_t drawingId, float x, float y, float w, float h, int32_t meshId = -1)
{
    auto node = std::make_shared<cItem>();
    node->gDrawingId = drawingId;
    node->gMeshId = meshId;
    node->gV = AxisVector(x, y, 0);
    node->gCV = AxisVector(w, h, 400);
    node->gShowObjectId = -1;
    return node;
}

// The open project: one view of the wall size, and a surface of 1000 × 1000 pixels over it.
struct Wall
{
    std::shared_ptr<SornProject> project = std::make_shared<SornProject>();
    RecordingSurface surface{1000, 1000};

    explicit Wall(int16_t width = 3000, int16_t height = 2400)
    {
        project->TotalViews = 1;
        project->CreateViews();
        project->LetWidth(width);
        project->LetHeight(height);
        gProject() = project;
        surface.Scale(-200, height + 200, width + 200, -200);
    }
    ~Wall() { gProject().reset(); }

    CView &view() { return project->currentView(); }
    std::shared_ptr<cItem> add(const std::shared_ptr<cItem> &root)
    {
        view().gItems.push_back(root);
        return root;
    }

    // DrawObjects on a fresh record.
    const std::vector<RecordingSurface::Call> &draw()
    {
        surface.clearCalls();
        SornProjectDraw(*project).DrawObjects(surface, true, false);
        return surface.calls();
    }
    QStringList drawn() { return describe(draw()); }
};

} // namespace DrawingFixture
