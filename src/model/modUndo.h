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

// Holds recording back for its lifetime, like a reversal: for a step made of several operations
// that records itself once.
class SuspendRecording
{
public:
    SuspendRecording();
    ~SuspendRecording();
    SuspendRecording(const SuspendRecording &) = delete;
    SuspendRecording &operator=(const SuspendRecording &) = delete;

private:
    bool previous_;
};

// Takes the top record off and reverses its step on the open project: an addition is removed
// (and the project marked changed), a deleted tree comes back into the view it was deleted from
// (with new ids), moved trees move back, a split module replaces its parts (coming back into its
// view with new ids), an article of the older model is taken out of the object list again and
// deleted articles come back into it; other kinds are dropped. Then the side options of modules run (nearer
// side) and the host refreshes its free-floor label. Reversing records nothing. An empty stack
// changes nothing. Any failure
// (also: no open project) is logged under "modUndo"/"Undo" and empties the stack; the caller
// sees no error.
void Undo();

} // namespace modUndo
