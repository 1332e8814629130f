// Members of the wizard's later steps that the set-up and the step machine already call. Each
// leaves this file when its step is built.
#include "frmNew.h"

// The wall and floor viewers of the door-details step.
void frmNew::FillPicViewers() {}


// The frames of the door-details step for sliding or folding doors.
void frmNew::EnableDoorControls() {}
