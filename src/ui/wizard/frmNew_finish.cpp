// The end of a successful run: the new project is built whole, the chosen solution included,
// before it replaces the open project; only then is the main window told.

#include "frmNew.h"

#include "CDoorContainer.h"
#include "CModule.h"
#include "ErrorFrame.h"
#include "NewProject.h"
#include "OpenProject.h"
#include "PictureBox.h"
#include "SornError.h"
#include "SornProject.h"
#include "TextTranslator.h"
#include "WizardHost.h"
#include "WizardSteps.h"
#include "modError.h"
#include "modExtra.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

namespace {

// The item data of the selected entry; -1 for an empty list or no selection.
int32_t selectedData(const QComboBox *combo)
{
    if (combo->count() == 0 || combo->currentIndex() < 0)
        return -1;
    return combo->currentData().toInt();
}

NewProjectChoices choicesOf(frmNew &w)
{
    NewProjectChoices c;
    c.doors = w.doorSet();
    c.overlap = w.mOverlap;
    c.numFillings = w.mNumFillings;
    c.layout = w.mLayoutType;
    c.hojdPris = w.bolHojdPris;
    c.wallType = selectedData(w.cmbWallType);
    c.interiorModel = selectedData(w.cmbInteriorModel);
    c.name = TextTranslator::installed().TranslateControl(QStringLiteral("GENERIC_UNTITLED"));
    for (int v = 0; v < 3; ++v) {
        c.width[v] = w.txtWidth[v]->text();
        c.depth[v] = w.txtDepth[v]->text();
        c.setbackLeft[v] = w.txtSetbackLeft[v]->text();
        c.setbackRight[v] = w.txtSetbackRight[v]->text();
    }
    c.totalWidth = w.txtWidth2->text();
    c.height = w.txtHeight->text();
    c.ceiling = w.txtCeiling->text();
    c.view2 = w.chkExView[0]->isChecked();
    c.view3 = w.chkExView[1]->isChecked();
    return c;
}

} // namespace

void frmNew::Finish()
{
    ErrorFrame frame("frmNew", "Finish");
    std::shared_ptr<SornProject> project;
    bool furnished = false;
    try {
        frame.step(100);
        project = BuildNewProject(choicesOf(*this));
        frame.step(200);
        if (mEnvironmentIndex != WizardSteps::OwnSolution)
            furnished = SetFavourite(project);
        if (!furnished) {
            // Fitting a solution prices the project; without one the doors are priced here, so
            // the total is right from the main window's first redraw.
            frame.step(250);
            const ProjectUnderConstruction installed(project);
            project->RebuildArticlesList();
        }
    } catch (...) {
        // Nothing has changed yet: the open project and the main window stay as they were, and so
        // does the wizard.
        frame.report(std::current_exception(), QStringLiteral("frmNew"), QStringLiteral("Finish"));
        return;
    }

    frame.run([&] {
        frame.step(300);
        gProject() = project;
        host_.ShowDoorsInPreview(*project->gDoors());
        host_.SetMarker(0.0f, float(project->Height()));
        frame.step(400);
        if (furnished) {
            host_.SetFloorWidthText(project->FloorWidthString());
            host_.RedrawDesign();
        }
        frame.step(500);
        host_.ClearModulePreview();
        host_.PopulatePlaceCats();
    });
    frame.run([&] {
        frame.step(600);
        finishing_ = true;
        gNewProjectCancelled() = 0;
        QDialog::done(QDialog::Accepted);
    });
}

bool frmNew::SetFavourite(const std::shared_ptr<SornProject> &project)
{
    // Only the solution of a marked thumbnail is inserted.
    const int16_t place = markedPlace(picSThumb, WizardSolutions::ThumbnailPlaces);
    const auto preview = place >= 0 ? mSolutionThumbs.items(place) : nullptr;
    if (!preview)
        return false;

    // Loading and fitting work on the open project: the new one stands in for that time.
    const ProjectUnderConstruction installed(project);
    CModule module;
    const auto root = module.loadModule(preview->gId, false);
    if (!root)
        raiseError(SornError::OwnError,
                   QStringLiteral("The solution %1 is not in the module catalogue.").arg(preview->gId));
    module.StretchModule();
    project->AddItem(root);
    project->ModSideOpt(0);
    return true;
}
