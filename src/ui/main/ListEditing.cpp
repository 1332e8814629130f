/*
 * Event hooks that forward a control's events to a callback without consuming them, their removal
 * by walking a window's children, and a delegate that opens an editor only on request and hands
 * the committed text to a callback once the editor has closed.
 */
#include "ListEditing.h"

#include <QLineEdit>
#include <QMetaObject>
#include <QTreeWidget>

namespace {

class EventHook : public WindowHook
{
public:
    // Parenting the hook to the object destroys it with the object and lets unhookEvents find it
    // among the window's descendants.
    EventHook(QObject *object, std::function<void(QEvent *)> handler) : WindowHook(object), handler_(std::move(handler))
    {
        object->installEventFilter(this);
    }

    bool eventFilter(QObject *, QEvent *event) override
    {
        handler_(event);
        // Returning false lets the event go on to the object as usual.
        return false;
    }

private:
    std::function<void(QEvent *)> handler_;
};

} // namespace

void hookEvents(QObject *object, std::function<void(QEvent *event)> handler) { new EventHook(object, std::move(handler)); }

void unhookEvents(QObject *root)
{
    for (QObject *child : root->findChildren<QObject *>())
        if (auto *hook = dynamic_cast<WindowHook *>(child))
            delete hook;
}

LabelEdit::LabelEdit(QTreeWidget *list, std::function<void(const QString &text)> onCommit)
    : QStyledItemDelegate(list), onCommit_(std::move(onCommit))
{
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setItemDelegateForColumn(0, this);
}

bool LabelEdit::editFirstColumn(QTreeWidget *list)
{
    QTreeWidgetItem *item = list->currentItem();
    if (!item)
        return false;
    item->setFlags(item->flags() | Qt::ItemIsEditable);
    list->editItem(item, 0);
    return true;
}

void LabelEdit::setModelData(QWidget *editor, QAbstractItemModel *, const QModelIndex &) const
{
    // The handler may rebuild the list: it runs after the editor is gone.
    const auto *box = qobject_cast<QLineEdit *>(editor);
    // Nothing is written to the model, so the list keeps its old text until the handler changes
    // it.
    const QString text = box ? box->text() : QString();
    QMetaObject::invokeMethod(parent(), [handler = onCommit_, text] { handler(text); }, Qt::QueuedConnection);
}
