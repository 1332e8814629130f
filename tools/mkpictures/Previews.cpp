/*
 * Draws catalogue items and stored modules into pictures through the wall view's own drawing code.
 * A Stage installs first-row pickers and a key-keeping translator, builds a one-view project and
 * makes it the program-wide project, so a Stage must be alive before item, module or placeItem is
 * called. placeItem and module replace the current view's trees with one tree. drawnBounds replays
 * the drawing onto a RecordingSurface to find its extent in wall millimetres, frame scales a
 * PictureSurface to that extent, and the same drawing then runs again onto the real surface.
 */
#include "Previews.h"

#include "CDBArticle.h"
#include "CDBItem.h"
#include "CDBMaterial.h"
#include "CModule.h"
#include "CatalogueLists.h"
#include "CatalogueLookups.h"
#include "ListPicker.h"
#include "OpenProject.h"
#include "PictureSurface.h"
#include "RecordingSurface.h"
#include "SornProject.h"
#include "SornProjectDraw.h"
#include "TextTranslator.h"
#include "cItem.h"

#include <algorithm>

namespace Previews {

namespace {

// Takes the first row of every list it is shown: the catalogue's own first choice.
class FirstRowPicker : public ListPicker
{
public:
    void Clear() override { data_.clear(); }
    void AddItem(const QString &, int32_t datum) override { data_.push_back(datum); }
    void ShowModal() override {}
    // Reports the first row as chosen whenever any row was added and -1 for an empty list;
    // ShowModal does nothing, so code that asks the user to pick goes on at once with the
    // catalogue's first row.
    int32_t ListIndex() override { return data_.empty() ? -1 : 0; }
    int32_t ItemData(int32_t index) override
    {
        // An index outside the stored rows gives 0 instead of reading past the vector.
        return index >= 0 && index < int32_t(data_.size()) ? data_[size_t(index)] : 0;
    }

private:
    // One datum per AddItem since the last Clear, in the order they were added.
    std::vector<int32_t> data_;
};

class KeyTranslator : public TextTranslator
{
public:
    // Hands every key back unchanged, so any text the drawing asks for comes out as its key.
    QString TranslateControl(const QString &key) override { return key; }
};

// A wall large enough for any demo item or module.
constexpr int16_t StageWidth = 6000;
constexpr int16_t StageHeight = 3000;

// Sets gShowObjectId to -1 on the node and, recursively, on every child, depth first; each tree
// gets this before it joins the view.
void hideNumbers(cItem &node)
{
    node.gShowObjectId = -1;
    for (const auto &child : node.gChilds)
        hideNumbers(*child);
}

// Picks the lowest id from 0 through GetLastIndex that has an entry, or 0 when none has one; with
// entries only at 3 and 5 the result is 3.
int32_t firstColourTheme()
{
    const auto &themes = gDBColorThemes();
    for (int32_t id = 0; id <= themes.GetLastIndex(); ++id)
        if (themes.items(id))
            return id;
    return 0;
}

} // namespace

// Held through a unique_ptr, so the pickers and translator keep fixed addresses for as long as the
// Stage lives and the installed pointers stay valid.
struct Stage::Hooks
{
    FirstRowPicker drawing;
    FirstRowPicker link;
    KeyTranslator translator;
};

Stage::Stage()
    : hooks_(std::make_unique<Hooks>())
    , project_(std::make_shared<SornProject>())
{
    // The hooks go in before the project is filled in or published, so any list or text request
    // made while it is set up already finds them.
    ListPicker::installDrawing(&hooks_->drawing);
    ListPicker::installLink(&hooks_->link);
    TextTranslator::install(&hooks_->translator);
    // TotalViews has to be set before CreateViews, which builds that many views; the single view
    // is the one currentView returns.
    project_->TotalViews = 1;
    project_->CreateViews();
    project_->LetWidth(StageWidth);
    project_->LetHeight(StageHeight);
    project_->gColorTheme = firstColourTheme();
    // Published last, once width, height and colour theme are set, so program-wide code never sees
    // a half-built project.
    gProject() = project_;
}

Stage::~Stage()
{
    // Undoes the constructor: the global project reference goes first, then the hooks, so nothing
    // reaches a picker or translator that is about to be destroyed along with hooks_.
    gProject().reset();
    ListPicker::installDrawing(nullptr);
    ListPicker::installLink(nullptr);
    TextTranslator::install(nullptr);
}

SornProject &Stage::project()
{
    return *project_;
}

QRectF drawnBounds(const SornProject &project)
{
    // The recorder's pixel size does not matter here; only the recorded coordinates are used.
    RecordingSurface recorder(1000, 1000);
    // Maps the whole stage, 0 to StageWidth across and StageHeight down to 0, so y grows upwards
    // as on the wall.
    recorder.Scale(0, StageHeight, StageWidth, 0);
    SornProjectDraw(project).DrawObjects(recorder, false, true);
    double left = 0, right = 0, bottom = 0, top = 0;
    bool any = false;
    // The first shape sets the box by itself; later shapes only widen it. Starting from a zero box
    // would instead always pull the origin into the bounds.
    const auto take = [&](double x1, double y1, double x2, double y2) {
        if (!any) {
            left = std::min(x1, x2);
            right = std::max(x1, x2);
            bottom = std::min(y1, y2);
            top = std::max(y1, y2);
            any = true;
            return;
        }
        left = std::min({left, x1, x2});
        right = std::max({right, x1, x2});
        bottom = std::min({bottom, y1, y2});
        top = std::max({top, y1, y2});
    };
    using Kind = RecordingSurface::Kind;
    for (const auto &call : recorder.calls()) {
        // Only lines, boxes, filled boxes and circles count; any other recorded call leaves the
        // bounds alone. A circle adds its enclosing square: a line from (100, 200) to (400, 50)
        // plus a circle at (500, 300) with radius 20 gives left 100, right 520, bottom 50, top
        // 320.
        if (call.kind == Kind::Line || call.kind == Kind::Box || call.kind == Kind::FilledBox)
            take(call.x1, call.y1, call.x2, call.y2);
        else if (call.kind == Kind::Circle)
            take(call.x1 - call.radius, call.y1 - call.radius, call.x1 + call.radius, call.y1 + call.radius);
    }
    return any ? QRectF(QPointF(left, bottom), QPointF(right, top)) : QRectF();
}

void frame(PictureSurface &surface, const QRectF &bounds, int margin)
{
    const QSizeF device = surface.image().size();
    // A floor of 1 mm keeps the division below finite when the bounds are empty or flat; an empty
    // QRectF also centres the view on (0, 0).
    const double spanX = std::max(bounds.width(), 1.0);
    const double spanY = std::max(bounds.height(), 1.0);
    // One scale for both axes, the tighter fit. A 200 by 100 image with a margin of 10 fitting
    // 1000 by 400 mm takes min(180 / 1000, 80 / 400) = 0.18 px per mm; halfX = 200 / 0.36 ≈ 556 mm
    // and halfY ≈ 278 mm around the centre.
    const double pixelsPerMm =
        std::min((device.width() - 2.0 * margin) / spanX, (device.height() - 2.0 * margin) / spanY);
    const QPointF centre = bounds.center();
    const double halfX = device.width() / (2.0 * pixelsPerMm);
    const double halfY = device.height() / (2.0 * pixelsPerMm);
    // Top is passed as the larger y, which turns y upwards on the surface.
    surface.Scale(centre.x() - halfX, centre.y() + halfY, centre.x() + halfX, centre.y() - halfY);
    surface.setBackColor(rgbColor(255, 255, 255));
    surface.Cls();
}

QImage drawView(const SornProject &project, const QSize &size, int margin)
{
    PictureSurface surface(size.width(), size.height());
    // The drawing runs twice: once into the recorder for its bounds, then for real onto the framed
    // surface.
    frame(surface, drawnBounds(project), margin);
    surface.setDrawWidth(1);
    SornProjectDraw(project).DrawObjects(surface, false, true);
    return surface.image().convertToFormat(QImage::Format_RGB32);
}

void placeItem(Stage &stage, int32_t itemId)
{
    SornProject &project = stage.project();
    // The view is emptied before anything else, so an unknown item id leaves an empty view, which
    // drawView frames around an empty rectangle.
    project.currentView().gItems.clear();
    const auto definition = gDBItems().items(itemId);
    if (!definition)
        return;
    bool found = false;
    int32_t material = modMain::GetColorThemeMaterial(itemId, project.gColorTheme, -1, found);
    // With no material from the colour theme, the first material of the first article is used;
    // with no articles either, material keeps the negative value it got.
    if (material < 0 && !definition->gArticles.empty() && !definition->gArticles.front()->gMaterials.empty())
        material = definition->gArticles.front()->gMaterials.front()->gId;
    AxisVector size;
    for (int axis = 1; axis <= 3; ++axis) {
        size[axis] = definition->GetDefaultDim(material, axis);
        // A dimension that comes back zero or negative falls back to the first article's gCVMax on
        // that axis.
        if (size[axis] <= 0.0f && !definition->gArticles.empty())
            size[axis] = definition->gArticles.front()->gCVMax[axis];
    }
    auto tree = std::make_shared<cItem>();
    AxisVector extent;
    int32_t moveAxis = 0;
    tree->Load(itemId, 100.0f, size[2] + 100.0f, material, project.gColorTheme, size[1], size[2], size[3], extent,
               moveAxis, -1, 0, false);
    hideNumbers(*tree);
    project.currentView().gItems.push_back(tree);
}

QImage item(Stage &stage, int32_t itemId, const QSize &size)
{
    placeItem(stage, itemId);
    // The margin is a tenth of the width, but never under 6 px: 120 px wide gives 12, 40 px wide
    // gives 6.
    return drawView(stage.project(), size, std::max(6, size.width() / 10));
}

QImage module(Stage &stage, int32_t moduleId, const QSize &size)
{
    SornProject &project = stage.project();
    project.currentView().gItems.clear();
    CModule stored;
    const auto root = stored.loadModule(moduleId, false);
    // A module that fails to load gives a null image and leaves the view empty, because it was
    // cleared first.
    if (!root)
        return {};
    hideNumbers(*root);
    project.currentView().gItems.push_back(root);
    const QRectF furnished = drawnBounds(project);
    // The wall the module was made for: from the floor to above its top, as wide as its plan.
    const double wallWidth = std::max(stored.gProjectWidth, furnished.right());
    const double wallHeight = std::max(2400.0, furnished.top() + 100.0);
    const QRectF wall(QPointF(0, 0), QPointF(wallWidth, wallHeight));
    PictureSurface surface(size.width(), size.height());
    // The frame spans the wall and the drawing together, so parts that reach past the wall still
    // fit in the picture.
    frame(surface, wall.united(furnished), std::max(8, size.width() / 20));
    surface.setDrawWidth(2);
    // The outline is drawn first, 2 px wide; the module is drawn over it at 1 px.
    surface.Box(0, 0, wallWidth, wallHeight, rgbColor(0, 0, 0));
    surface.setDrawWidth(1);
    SornProjectDraw(project).DrawObjects(surface, false, true);
    return surface.image().convertToFormat(QImage::Format_RGB32);
}

} // namespace Previews
