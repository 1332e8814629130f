#pragma once

#include <QFont>

// How every window of the program shows its texts. The windows are laid out in twips for an
// 8-point sans serif, so the application font is that font at its size in pixels (15 twips are
// one pixel), which keeps texts and window measures in proportion whatever the screen's dpi.
namespace WindowLook {

// The design font: a sans serif of 11 pixels (8.25 points at 96 dpi).
QFont designFont();

// Makes the design font the application's font, and has the application's style elide every
// one-line caption that is wider than the room its control gives it (labels, buttons, check boxes,
// option buttons, combo boxes, frame titles): the text ends in "…" and the full text becomes the
// control's tool tip, unless the control has a tool tip of its own. Call once, after the
// application object is made and before the first window.
void install();

} // namespace WindowLook
