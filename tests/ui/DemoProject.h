#pragma once

// The tests' demo project, built in code from the demo catalogue: a 3000 x 2400 mm wall with
// setbacks 100 and 150, three sliding doors, two standards with two shelves and a rail between
// them, and the shelf unit module at x 1700. It becomes the open project.

#include "CModule.h"
#include "OpenProject.h"
#include "SornProject.h"
#include "cItem.h"

#include <memory>

namespace DemoProject {

constexpr int32_t Standard = 101;
constexpr int32_t Shelf = 102;
constexpr int32_t Rail = 112;
constexpr int32_t ShelfUnit = 5; // a module of the demo catalogue
constexpr int32_t Oak = 2;

inline std::shared_ptr<cItem> place(SornProject &project, int32_t id, float x, float top, float width, float height,
                                    float depth)
{
    auto item = std::make_shared<cItem>();
    AxisVector extent;
    int32_t axis = 0;
    item->Load(id, x, top, Oak, project.gColorTheme, width, height, depth, extent, axis, -1, 0, false);
    project.AddItem(item);
    return item;
}

// Null when the catalogue lacks the shelf unit.
inline std::shared_ptr<SornProject> build(int16_t views = 1)
{
    auto project = std::make_shared<SornProject>();
    project->TotalViews = views;
    project->CreateViews();
    project->LetHeight(2400);
    project->LetWidth(3000);
    project->LetDepth(600);
    project->gColorTheme = Oak;
    project->gInteriorModel = -1; // no interior model, as in the demo project file
    project->currentView().gSetbackLeft = 100;
    project->currentView().gSetbackRight = 150;
    project->gDoors()->LetNumDoors(3);
    project->gDoors()->gType = 12; // sliding doors: the door tab is shown
    project->Overlap = 50;
    gProject() = project;
    place(*project, Standard, 300, 2200, 25, 2000, 30);
    place(*project, Standard, 1100, 2200, 25, 2000, 30);
    place(*project, Shelf, 325, 1500, 775, 20, 400);
    place(*project, Shelf, 325, 1000, 775, 20, 400);
    place(*project, Rail, 325, 1900, 775, 30, 30);
    CModule module;
    auto unit = module.loadModule(ShelfUnit, false);
    if (!unit)
        return nullptr;
    unit->Move(AxisVector(1700, 0, 0));
    project->AddItem(unit);
    return project;
}

} // namespace DemoProject
