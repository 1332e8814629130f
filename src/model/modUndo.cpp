#include "modUndo.h"

#include "CView.h"
#include "ErrorFrame.h"
#include "ModelHost.h"
#include "SornError.h"
#include "SornProject.h"
#include "modMain.h"

namespace modUndo {

namespace {

// True while Undo reverses a step: what the reversal adds is not a step of its own.
bool reversing = false;

class ReversingScope
{
public:
    ReversingScope() : previous_(reversing) { reversing = true; }
    ~ReversingScope() { reversing = previous_; }
    ReversingScope(const ReversingScope &) = delete;
    ReversingScope &operator=(const ReversingScope &) = delete;

private:
    bool previous_;
};

// Shows another view for the length of a scope.
class CurrentViewScope
{
public:
    CurrentViewScope(SornProject &project, int16_t view) : project_(project), previous_(project.CurrentView)
    {
        project_.CurrentView = view;
    }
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
        const int16_t view = record.view >= 0 ? int16_t(record.view) : project.CurrentView;
        CurrentViewScope scope(project, view);
        for (const auto &item : record.items) {
            if (!item)
                raiseError(ErrNo::ObjectNotSet);
            project.AddItem(item);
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
        break;
    }
    case UndoRecord::Split: {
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
        break;
    case UndoRecord::ObjectsDeleted:
        project.RestoreObjects(record.objects);
        break;
    default:
        break;
    }
}

} // namespace

SuspendRecording::SuspendRecording() : previous_(reversing)
{
    reversing = true;
}

SuspendRecording::~SuspendRecording()
{
    reversing = previous_;
}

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
    if (reversing)
        return;
    gUndoStack().Push(record);
}

void Undo()
{
    ErrorFrame frame("modUndo", "Undo");
    const bool done = frame.run([&] {
        frame.step(100);
        std::optional<UndoRecord> record = gUndoStack().Pop();
        if (!record)
            return;
        frame.step(200);
        const auto project = gProject();
        if (project) {
            ReversingScope scope;
            reverse(*project, *record);
        }
        frame.step(300);
        record.reset(); // the records' trees are no longer held by the step
        if (!project)
            raiseError(ErrNo::ObjectNotSet);
        project->ModSideOpt(0);
        if (ModelHost *host = ModelHost::installed())
            host->refreshFloorWidthLabel();
    });
    if (!done)
        ClearUndo();
}

} // namespace modUndo
