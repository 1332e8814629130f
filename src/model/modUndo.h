#pragma once

#include "UndoRecord.h"
#include "UndoStack.h"

// The program-wide undo stack of the open project.
namespace modUndo {

// The stack, created empty on first use.
UndoStack &gUndoStack();

// Empties the stack.
void ClearUndo();

// Pushes a copy of the record.
void AddUndo(const UndoRecord &record);

} // namespace modUndo
