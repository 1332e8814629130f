// Members of the wizard's later steps that the set-up and the step machine already call. Each
// leaves this file when its step is built.
#include "frmNew.h"

// The project is built by the summary step's Finish.
void frmNew::Finish() {}


// The solution groups' tree of the solution step.
void frmNew::PopulateSGTreeView() {}


// The wall and floor viewers of the door-details step.
void frmNew::FillPicViewers() {}


// The frames of the door-details step for sliding or folding doors.
void frmNew::EnableDoorControls() {}


// The chosen place of the environment step.
void frmNew::SelectEThumb(int16_t) {}


// The solution thumbnails of the tree's selected group.
void frmNew::PopulateSThumbs() {}


// The rows of the summary step.
void frmNew::FillSummary() {}


// The solution tree's node of the module group behind the chosen environment, selected and
// expanded, with its thumbnails (PopulateSThumbs).
void frmNew::selectEnvironmentGroup() {}
