#include "modUndo.h"

#include "modMain.h"

namespace modUndo {

UndoStack &gUndoStack()
{
    static UndoStack stack;
    static const bool registered = [] {
        modMain::AddReleaseHook([] { stack.Clear(); });
        return true;
    }();
    (void)registered;
    return stack;
}

void ClearUndo()
{
    gUndoStack().Clear();
}

void AddUndo(const UndoRecord &record)
{
    gUndoStack().Push(record);
}

} // namespace modUndo
