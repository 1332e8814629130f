#pragma once

// The modules and favourites frames in tests: the main window on recording surfaces, a copy of
// the demo catalogue (tests may change it), the program folder's module and favourite folders with
// the staged demo files, an open wall project, and ways to pick groups and entries by key.

#include "../catalogue/CatalogueFixture.h"
#include "CModule.h"
#include "ControlHost.h"
#include "MainWindowFixture.h"
#include "ProgramFolder.h"
#include "ProgramState.h"
#include "RecordingSurface.h"
#include "SornProject.h"
#include "cItem.h"
#include "frmMain.h"
#include "modUndo.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <algorithm>
#include <limits>

namespace ModulesFixture {

using Kind = RecordingSurface::Kind;

const int32_t PreviewGrey = rgbColor(200, 200, 200);

inline frmMain &window() { return frmMain::instance(); }

// The path of the demo catalogue copy the fixture works on.
inline QString catalogueCopy()
{
    return QDir(qEnvironmentVariable("SORN_TEST_HOME")).filePath(QStringLiteral("modules.db"));
}

// Connects the program-wide connection to the copy (made afresh when `fresh`).
inline bool connectCopy(bool fresh)
{
    resetGCon();
    CatalogueProcedures::install();
    if (fresh) {
        QFile::remove(catalogueCopy());
        if (!QFile::copy(TestSupport::demoCatalogue(), catalogueCopy()))
            return false;
        QFile(catalogueCopy()).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    }
    return gCon().Connect(QStringLiteral("sqlite:") + catalogueCopy());
}

// The module and favourite folders of the program folder with the staged demo files.
inline bool layOutModuleFolders()
{
    for (const QString &name :
         {QStringLiteral("Modules/Shelf tower.sornmod"), QStringLiteral("Favourites/Wardrobe 2400.sornfav")}) {
        const QString target = TestSupport::programFolder() + QStringLiteral("/Projects/") + name;
        QDir().mkpath(QFileInfo(target).absolutePath());
        QFile::remove(target);
        if (!QFile::copy(QStringLiteral(SORN_SOURCE_DIR "/data/stage/Projects/") + name, target))
            return false;
    }
    return true;
}

// Reads the catalogue copy for concept 1, region 1, language 1, with the module folders, and shows
// the main window drawing on the given surfaces.
inline bool start(RecordingSurface &design, RecordingSurface &screen, RecordingSurface &doors)
{
    ControlHost::failureLog = nullptr; // no control registry here: the door preview stays empty
    TestSupport::resetHome();
    CatalogueLists::reset();
    if (!connectCopy(true) || !layOutModuleFolders())
        return false;
    gProductConcept() = 1;
    gRegionId() = 1;
    modMain::LoadCatalogue(CatalogueFixture::selection());
    if (!gLanguage().Create(gCon(), 1))
        return false;
    frmMain &w = window();
    w.setCanvasSurfaces(&design, &screen, &doors);
    w.setWindowState(Qt::WindowNoState);
    w.show();
    return QTest::qWaitForWindowExposed(&w);
}

// An open project: one wall view of the width, 2400 high and 600 deep, the setbacks given, oak,
// no doors; scaled and drawn, with the marker at (0, 0).
inline std::shared_ptr<SornProject> openWall(int16_t width = 3000, int32_t setbackLeft = 0, int32_t setbackRight = 0)
{
    auto project = std::make_shared<SornProject>();
    project->TotalViews = 1;
    project->CreateViews();
    project->LetHeight(2400);
    project->LetWidth(width);
    project->LetDepth(600);
    project->gColorTheme = 2;
    project->gInteriorModel = 0;
    project->currentView().gSetbackLeft = setbackLeft;
    project->currentView().gSetbackRight = setbackRight;
    gProject() = project;
    modUndo::ClearUndo();
    frmMain &w = window();
    w.MarkerX = 0;
    w.MarkerY = 0;
    w.MakeZoom();
    w.AdjustScale();
    w.RedrawDesign();
    return project;
}

// A module of the catalogue standing in the current view with its left edge at x.
inline std::shared_ptr<cItem> standModule(int32_t moduleId, float x)
{
    CModule module;
    auto root = module.loadModule(moduleId, false);
    if (!root)
        return nullptr;
    root->Move(AxisVector(x - root->GetLeft(), 0, 0));
    gProject()->AddItem(root);
    return root;
}

inline QString keyOf(const QTreeWidgetItem *node) { return node->data(0, Qt::UserRole).toString(); }
inline QString keyOf(const QListWidgetItem *entry) { return entry->data(Qt::UserRole).toString(); }

// Every node of the tree as "key text", children indented by two blanks per level.
inline QStringList nodes(const QTreeWidget *tree)
{
    QStringList out;
    for (QTreeWidgetItemIterator it(const_cast<QTreeWidget *>(tree)); *it; ++it) {
        int depth = 0;
        for (const QTreeWidgetItem *p = (*it)->parent(); p; p = p->parent())
            ++depth;
        out << QString(depth * 2, u' ') + keyOf(*it) + u' ' + (*it)->text(0);
    }
    return out;
}

// Every entry of the list as "key|text".
inline QStringList entries(const QListWidget *list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << keyOf(list->item(i)) + u'|' + list->item(i)->text();
    return out;
}

// Chooses the group as a user does (its node becomes the current one, also when it was already);
// false when it is not there.
inline bool chooseGroup(QTreeWidget *tree, const QString &key)
{
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        if (keyOf(*it) == key) {
            if (tree->currentItem() == *it)
                tree->setCurrentItem(nullptr);
            tree->setCurrentItem(*it);
            return true;
        }
    return false;
}

inline bool chooseEntry(QListWidget *list, const QString &key)
{
    for (int i = 0; i < list->count(); ++i)
        if (keyOf(list->item(i)) == key) {
            if (list->currentItem() == list->item(i))
                list->setCurrentItem(nullptr);
            list->setCurrentItem(list->item(i));
            return true;
        }
    return false;
}

// A mouse click on the group's node, as a user makes it; false when the tree lacks it.
inline bool clickGroup(QTreeWidget *tree, const QString &key)
{
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        if (keyOf(*it) == key) {
            for (QTreeWidgetItem *p = (*it)->parent(); p; p = p->parent())
                p->setExpanded(true);
            tree->scrollToItem(*it);
            QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(*it).center());
            return true;
        }
    return false;
}

// A mouse click on the list's entry; false when the list lacks it.
inline bool clickEntry(QListWidget *list, const QString &key)
{
    for (int i = 0; i < list->count(); ++i)
        if (keyOf(list->item(i)) == key) {
            list->scrollToItem(list->item(i));
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(i)).center());
            return true;
        }
    return false;
}

// Chooses a module of the modules frame: its group, then its entry.
inline bool chooseModule(const QString &groupKey, const QString &key)
{
    frmMain &w = window();
    return chooseGroup(w.tvMG, groupKey) && chooseEntry(w.lvModules, key);
}

// The box around what the surface drew in the colour: (left, bottom) to (right, top) in
// millimetres; empty when nothing was drawn in it.
inline QRectF drawnIn(const RecordingSurface &surface, int32_t color)
{
    double left = std::numeric_limits<double>::max(), bottom = left;
    double right = std::numeric_limits<double>::lowest(), top = right;
    for (const auto &call : surface.calls()) {
        if (call.color != color || call.kind == Kind::Print || call.kind == Kind::Cls || call.kind == Kind::Refresh)
            continue;
        if (call.kind == Kind::Circle) {
            left = std::min(left, call.x1 - call.radius);
            right = std::max(right, call.x1 + call.radius);
            bottom = std::min(bottom, call.y1 - call.radius);
            top = std::max(top, call.y1 + call.radius);
            continue;
        }
        left = std::min({left, call.x1, call.x2});
        right = std::max({right, call.x1, call.x2});
        bottom = std::min({bottom, call.y1, call.y2});
        top = std::max({top, call.y1, call.y2});
    }
    if (left > right)
        return {};
    return QRectF(QPointF(left, bottom), QPointF(right, top));
}

// The box around a tree's visible items, as GetMaxDim gives it: (left, bottom) to (right, top).
inline QRectF treeBox(const cItem &root)
{
    AxisVector corner, extent;
    root.GetMaxDim(corner, extent);
    return QRectF(corner.x(), corner.y(), extent.x(), extent.y());
}

// The root trees of the current view.
inline const ItemList &roots() { return gProject()->currentView().gItems; }

} // namespace ModulesFixture
