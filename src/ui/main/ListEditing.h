#pragma once

#include <QObject>
#include <QStyledItemDelegate>

#include <functional>

class QEvent;
class QTreeWidget;

// An object that hears the events of a window's controls and calls back into the window. The
// window removes them (unhookEvents) as it ends: the closing of a window that goes while shown
// moves the focus among its controls after the window's own part is gone.
class WindowHook : public QObject
{
public:
    using QObject::QObject;
};

// Runs `handler` for every event the object receives, before the object itself; the object then
// sees the event as usual. The hook lives as long as the object, or until unhookEvents.
void hookEvents(QObject *object, std::function<void(QEvent *event)> handler);

// Deletes every WindowHook below `root`.
void unhookEvents(QObject *root);

// In-place editing of a report list's first column that only the program starts (editFirstColumn):
// no key or click opens an editor, and a committed edit reaches `onCommit` with the typed text once
// the editor has closed, the list's text still unchanged. Escape commits nothing.
class LabelEdit : public QStyledItemDelegate
{
public:
    LabelEdit(QTreeWidget *list, std::function<void(const QString &text)> onCommit);

    // Opens the editor on the current row's first column; false when there is no current row.
    static bool editFirstColumn(QTreeWidget *list);

    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;

private:
    std::function<void(const QString &)> onCommit_;
};
