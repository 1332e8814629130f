#pragma once

#include "UndoRecord.h"
#include "UndoStack.h"

class SornProject;

// Undo on the open project. Every project owns its history (`SornProject::undoStack`), so
// replacing or clearing the open project leaves the new one with its own history, empty when it
// is new, and no step of one project is ever taken back on another.
namespace modUndo {

// The open project's history; error 91 when no project is open.
UndoStack &gUndoStack();

// Empties the open project's history; with no project open there is nothing to empty.
void ClearUndo();

// Pushes a copy of the record onto the open project's history; with no project open nothing is
// recorded. While recording is suspended nothing is pushed.
void AddUndo(const UndoRecord &record);
// The same on the given project's own history: how a project records its own steps, whether it
// is the open one or not.
void AddUndo(SornProject &project, const UndoRecord &record);

// Holds recording back for its lifetime: while Undo reverses a step, and for a step made of
// several operations that records itself once.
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

// Takes the top record off the open project's history and reverses its step on that project: an
// addition is removed (and the project marked changed), a deleted tree comes back into the view
// it was deleted from (with new ids), moved trees move back, a split module replaces its parts
// (coming back into its view with new ids), an article of the older model is taken out of the
// object list again and deleted articles come back into it; other kinds are dropped. Then the
// side options of modules run (nearer side) and the host refreshes its free-floor label.
// Reversing records nothing. An empty history changes nothing. Any failure (also: no open
// project, error 91) is logged under "modUndo"/"Undo" and empties the history; the caller sees
// no error.
void Undo();

} // namespace modUndo
