#pragma once

#include <QString>

#include <cstdint>

// A modal list of rows from which the user picks one, as item construction asks it: clear the
// list, add the rows in order, show it modally, then read the selected row (-1 for none) and the
// datum of a row. The program answers through its picker windows; tests install scripted pickers,
// so that no modal window appears.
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

    // The picker that chooses a drawing variant or a mesh; error 91 when none is installed. The
    // program installs its window `frmSelectDrawing` at start-up.
    static ListPicker &drawing();
    // The picker that chooses linked accessories; error 91 when none is installed. The program
    // installs its window `frmSelectLink` at start-up.
    static ListPicker &link();

    // Installs the pickers (not owned); nullptr removes one.
    static void installDrawing(ListPicker *picker);
    static void installLink(ListPicker *picker);
};
