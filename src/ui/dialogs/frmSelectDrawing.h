#pragma once

#include "ListPickerWindow.h"

// Picks the drawing variant or the mesh of an item being built: list `lstDrawings` (rows of
// mesh choices carry the mesh id as datum) and `cmdOk`. Fixed size, centred on the screen, no
// close button: the window is left through its button. Created on first use and hidden, not
// destroyed, between uses.
class frmSelectDrawing : public ListPickerWindow
{
    Q_OBJECT

public:
    // The window, created (and loaded) on first use.
    static frmSelectDrawing &instance();

    QListWidget *lstDrawings = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    frmSelectDrawing();
};
