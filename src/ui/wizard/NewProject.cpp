/*
 * Builds a SornProject from the wizard's choices, and gives a scoped guard that lets that project
 * stand in as the open one. BuildNewProject sets fixed defaults and the chosen fields, then writes
 * one to three views' measurements through setView. After that it creates the views, loads the
 * reseller data and sets each view's setbacks. ProjectUnderConstruction saves the open project and
 * the installed ModelHost, installs the new project with no host, and restores both when it is
 * destroyed.
 */
#include "NewProject.h"

#include "Conversions.h"
#include "ModelHost.h"
#include "OpenProject.h"
#include "SornProject.h"
#include "modProject.h"

namespace {

int16_t millimetres(const QString &text) { return Conv::toInteger(Conv::val(text)); }

// The measurements of the current view.
void setView(SornProject &project, const NewProjectChoices &c, int view)
{
    project.CurrentView = int16_t(view);
    project.LetWidth(millimetres(c.width[view]));
    project.LetDepth(millimetres(c.depth[view]));
    project.LetTotalWidth(millimetres(c.totalWidth));
    project.LetHeight(millimetres(c.height));
    project.LetCeilingHeight(millimetres(c.ceiling));
}

} // namespace

std::shared_ptr<SornProject> BuildNewProject(const NewProjectChoices &c)
{
    auto project = std::make_shared<SornProject>();
    SornProject &p = *project;
    // A null door set is replaced by an empty container, so the panel value read below always has
    // an object to read.
    p.gDoors() = c.doors ? c.doors : std::make_shared<CDoorContainer>();
    p.gColorTheme = 2;
    p.gWallType = c.wallType;
    p.gInteriorModel = c.interiorModel;
    p.FirstTime = 1;
    p.LoadTime = 0;
    p.t_PrintOverview = p.t_PrintList = p.t_PrintDesign = p.t_Discount = true;
    p.Name = c.name;
    p.TotalViews = 1;
    p.Overlap = c.overlap;
    p.SidebarColor = Conv::toInteger(double(p.gDoors()->gPanel));
    p.Divider = c.numFillings;
    // Layout 1 sets both sidebar bits, 2 only the value 2 and 3 only the value 1; layouts 0 and 5
    // leave doors false.
    p.doors = c.layout != 0 && c.layout != 5;
    if (c.layout == 1 || c.layout == 2)
        p.Sidebars |= 2;
    if (c.layout == 1 || c.layout == 3)
        p.Sidebars |= 1;

    setView(p, c, 0);
    if (c.view2) {
        p.TotalViews = 2;
        setView(p, c, 1);
        if (c.view3) {
            p.TotalViews = 3;
            setView(p, c, 2);
        }
    }
    p.HojdPris = c.hojdPris;
    p.CurrentView = 0;
    p.CreateViews();

    modProject::LoadResellerInfo(p.c_Cust_No, p.c_Res_Adress, p.c_Company, p.c_Res_City, p.c_Res_zip, p.c_Comp_Phone,
                                 p.c_Comp_Fax);
    for (size_t v = 0; v < p.gViews.size() && v < 3; ++v) {
        p.gViews[v]->gSetbackLeft = Conv::toLong(Conv::val(c.setbackLeft[v]));
        p.gViews[v]->gSetbackRight = Conv::toLong(Conv::val(c.setbackRight[v]));
    }
    return project;
}

ProjectUnderConstruction::ProjectUnderConstruction(const std::shared_ptr<SornProject> &project)
    : open_(gProject()), host_(ModelHost::installed())
{
    ModelHost::install(nullptr);
    gProject() = project;
}

ProjectUnderConstruction::~ProjectUnderConstruction()
{
    gProject() = open_;
    ModelHost::install(host_);
}
