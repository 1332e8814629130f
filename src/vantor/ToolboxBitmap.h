#pragma once

#include <QImage>

// The control's toolbox picture: 16 x 15 pixels, the letters OCX in dark magenta on light grey.
// A host's toolbox finds it through the class's ToolboxBitmap32 entry (the library, picture 1).
QImage toolboxBitmap();
