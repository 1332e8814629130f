#pragma once

#include <QString>

#include <cstdint>

// A modal list of rows from which the user picks one, as item construction asks it: clear the
// list, add the rows in order, show it modally, then read the selected row (-1 for none) and the
// datum of a row. The drawing picker and the link picker are windows that implement it; tests
// install scripted pickers in their place, so that no modal window appears.
class ListPicker
{
public:
    virtual ~ListPicker() = default;

    virtual void Clear() = 0;
    // Appends a row; `datum` is the row's item datum (0 when the caller sets none).
    virtual void AddItem(const QString &text, int32_t datum = 0) = 0;
    // Shows the list modally; returns when the user has left it.
    virtual void ShowModal() = 0;
    // The selected row, 0 up, or -1 when no row is selected.
    virtual int32_t ListIndex() = 0;
    // The datum of a row; error 381 for a row that does not exist.
    virtual int32_t ItemData(int32_t index) = 0;

    // The picker that chooses a drawing variant or a mesh: the installed one, else the window
    // `frmSelectDrawing`.
    static ListPicker &drawing();
    // The picker that chooses linked accessories: the installed one, else the window
    // `frmSelectLink` (a fresh window when the user closed the last one).
    static ListPicker &link();

    // Installs pickers in place of the windows (not owned); nullptr gives the window back.
    static void installDrawing(ListPicker *picker);
    static void installLink(ListPicker *picker);
};
