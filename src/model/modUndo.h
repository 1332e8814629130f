#pragma once

#include "UndoRecord.h"
#include "UndoStack.h"

// The program-wide undo stack of the open project.
namespace modUndo {

// The stack, created empty on first use.
UndoStack &gUndoStack();

// Empties the stack.
void ClearUndo();

// Pushes a copy of the record; while Undo is reversing a step nothing is pushed.
void AddUndo(const UndoRecord &record);

// Takes the top record off and reverses its step on the open project: an addition is removed
// (and the project marked changed), a deleted tree comes back into the view it was deleted from
// (with new ids), moved trees move back; other kinds are dropped. Then the host refreshes its
// free-floor label. Reversing records nothing. An empty stack changes nothing. Any failure
// (also: no open project) is logged under "modUndo"/"Undo" and empties the stack; the caller
// sees no error.
void Undo();

} // namespace modUndo
