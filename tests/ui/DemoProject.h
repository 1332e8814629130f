#pragma once

// The tests' demo project, built in code from the demo catalogue: a 3000 x 2400 mm wall with
// setbacks 100 and 150 under a ceiling at 2500 mm, three sliding doors of style 3252 (the door set
// made whole from the catalogue), two standards with two shelves and a rail between them behind the
// first door, and the shelf unit module behind the third, printed with every kind of page. It becomes
// the open project. The doors (1033 wide, overlap 50) meet at x 983-1033 and 1966-2016; shelves, like
// every item of variable depth, stay out of those joints (the model moves them out at a click). The
// staged data/stage/Projects/Demo.xml is this project as the program saves it.

#include "CDoorContainer.h"
#include "CModule.h"
#include "DoorCatalogue.h"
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
constexpr int32_t DoorStyle = 3252;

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
    project->LetCeilingHeight(2500);
    project->gColorTheme = Oak;
    project->gInteriorModel = -1; // no interior model, as in the demo project file
    project->currentView().gSetbackLeft = 100;
    project->currentView().gSetbackRight = 150;
    project->gDoors()->LetNumDoors(3);
    project->gDoors()->gType = 12; // sliding doors: the door tab is shown
    project->Overlap = 50;
    project->gDoors()->LetStyle(DoorStyle);
    project->c_Cust_Name = QStringLiteral("Anna Berg");
    project->c_Salesman = QStringLiteral("Erik Lund");
    project->t_PrintOverview = project->t_PrintList = project->t_PrintDesign = true;
    gProject() = project;
    modMain::LoadDoorTypes(DoorStyle, project->DoorWidth(), project->Height(), false);
    project->gDoors()->Validate();
    place(*project, Standard, 250, 2200, 25, 2000, 30);
    place(*project, Standard, 925, 2200, 25, 2000, 30);
    place(*project, Shelf, 275, 1500, 650, 20, 400);
    place(*project, Shelf, 275, 1000, 650, 20, 400);
    place(*project, Rail, 275, 1900, 650, 30, 30);
    CModule module;
    auto unit = module.loadModule(ShelfUnit, false);
    if (!unit)
        return nullptr;
    unit->Move(AxisVector(2080, 0, 0)); // 738 wide: clear of the joint at 1966-2016
    project->AddItem(unit);
    return project;
}

} // namespace DemoProject
