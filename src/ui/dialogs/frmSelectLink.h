#pragma once

#include "ListPickerWindow.h"

// Picks how many linked accessories of a kind an item gets: list `lstSelect` and `cmdOk`.
// Sizable, with a close box. Created on first use and hidden between uses; closing it with the
// close box destroys it, so the caller then reads a fresh, empty list (-1) and the next use
// starts afresh.
class frmSelectLink : public ListPickerWindow
{
    Q_OBJECT

public:
    // The window, created (and loaded) when there is none.
    static frmSelectLink &instance();

    QListWidget *lstSelect = nullptr;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    frmSelectLink();
};
