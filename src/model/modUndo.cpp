/*
 * Reverses the top step of the open project's history. Undo pops the record first, then calls
 * reverse() inside a SuspendRecording scope so that anything its additions and deletions record is
 * dropped. It then runs the modules' side options and the host's label refresh. A file-wide flag,
 * saved and restored by nested SuspendRecording scopes, is what AddUndo checks. CurrentViewScope
 * switches the project's current view so that restored trees land in the view recorded with the
 * step.
 */
#include "modUndo.h"

#include "CView.h"
#include "ErrorFrame.h"
#include "ModelHost.h"
#include "SornError.h"
#include "SornProject.h"

namespace modUndo {

namespace {

// True while recording is suspended: what Undo's reversal adds is not a step of its own.
bool recordingSuspended = false;

// Shows another view for the length of a scope.
class CurrentViewScope
{
public:
    CurrentViewScope(SornProject &project, int16_t view) : project_(project), previous_(project.CurrentView)
    {
        project_.CurrentView = view;
    }
    // Runs on every exit from the scope, including an error raised inside it, so the previous view
    // is always shown again.
    ~CurrentViewScope() { project_.CurrentView = previous_; }
    CurrentViewScope(const CurrentViewScope &) = delete;
    CurrentViewScope &operator=(const CurrentViewScope &) = delete;

private:
    SornProject &project_;
    int16_t previous_;
};

void reverse(SornProject &project, const UndoRecord &record)
{
    switch (record.mode) {
    case UndoRecord::Added:
        project.DeleteItemByObjectId(record.uniqueId);
        project.Changed = true;
        break;
    case UndoRecord::Deleted: {
        // A negative recorded view means the current one.
        const int16_t view = record.view >= 0 ? int16_t(record.view) : project.CurrentView;
        CurrentViewScope scope(project, view);
        for (const auto &item : record.items) {
            if (!item)
                raiseError(ErrNo::ObjectNotSet);
            project.AddItem(item); // marks the project changed
        }
        break;
    }
    case UndoRecord::Moved: {
        const AxisVector back(-record.x, -record.y, -record.z);
        for (const auto &item : record.items) {
            if (!item)
                raiseError(ErrNo::ObjectNotSet);
            item->Move(back);
        }
        // The project is marked changed only when something actually moved.
        if (!record.items.empty() && back != AxisVector())
            project.Changed = true;
        break;
    }
    case UndoRecord::Split: {
        // Exactly one module is expected; its parts are removed by their recorded ids before it
        // comes back.
        if (record.items.size() != 1 || !record.items.front())
            raiseError(ErrNo::ObjectNotSet);
        const auto &module = record.items.front();
        for (const int32_t id : record.parts)
            project.DeleteItemByObjectId(id);
        // A part taken out and brought back since the split carries another unique id.
        for (const auto &view : project.gViews) {
            if (!view)
                continue;
            for (const auto &part : module->gChilds) {
                for (const auto &root : view->gItems) {
                    if (root == part) {
                        project.DeleteItemByObjectId(part->gUniqueId);
                        break;
                    }
                }
            }
        }
        const int16_t view = record.view >= 0 ? int16_t(record.view) : project.CurrentView;
        CurrentViewScope scope(project, view);
        project.AddItem(module);
        // The module's nodes were counted as parts; count them again as the module's.
        project.RebuildArticlesList();
        break;
    }
    case UndoRecord::ObjectAdded:
        project.DeleteID(record.indexNo, true);
        project.Changed = true;
        break;
    case UndoRecord::ObjectsDeleted:
        project.RestoreObjects(record.objects);
        if (!record.objects.empty())
            project.Changed = true;
        break;
    default:
        break;
    }
}

} // namespace

SuspendRecording::SuspendRecording() : previous_(recordingSuspended)
{
    recordingSuspended = true;
}

SuspendRecording::~SuspendRecording()
{
    // Restores the value seen at construction, so an inner scope ending leaves an outer one's
    // suspension in force.
    recordingSuspended = previous_;
}

UndoStack &gUndoStack()
{
    // openProject() raises an error when no project is open, unlike gProject(), which ClearUndo
    // and AddUndo check.
    return openProject().undoStack();
}

void ClearUndo()
{
    if (const auto &project = gProject())
        project->undoStack().Clear();
}

void AddUndo(const UndoRecord &record)
{
    if (const auto &project = gProject())
        AddUndo(*project, record);
}

void AddUndo(SornProject &project, const UndoRecord &record)
{
    if (recordingSuspended)
        return;
    project.undoStack().Push(record);
}

void Undo()
{
    ErrorFrame frame("modUndo", "Undo");
    const bool done = frame.run([&] {
        frame.step(100);
        SornProject &project = openProject();
        std::optional<UndoRecord> record = project.undoStack().Pop();
        // An empty history returns without running the side options or the label refresh.
        if (!record)
            return;
        frame.step(200);
        {
            // Recording is held back only around reverse(); ModSideOpt below runs with recording
            // in its previous state.
            SuspendRecording suspended;
            reverse(project, *record);
        }
        frame.step(300);
        record.reset(); // the records' trees are no longer held by the step
        project.ModSideOpt(0);
        if (ModelHost *host = ModelHost::installed())
            host->refreshFloorWidthLabel();
    });
    // A failure anywhere in the run, with the popped record already gone, empties the whole
    // history.
    if (!done)
        ClearUndo();
}

} // namespace modUndo
