/*
 * Forwards the mouse events of an editable combo box's line edit as signals carrying button,
 * modifier and position codes. Attach installs an EventHook on the line edit for five event types
 * and routes them to WindowProc. Detach removes the hook, and both the destructor and each new
 * Attach call it first, so at most one edit is hooked at a time.
 */
#include "CComboMouseHandler.h"

#include "EventHook.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMouseEvent>

CComboMouseHandler::CComboMouseHandler(QObject *parent) : QObject(parent), hook_(new EventHook(this)) {}

CComboMouseHandler::~CComboMouseHandler() { Detach(); }

void CComboMouseHandler::Detach()
{
    if (editWindow_)
        editWindow_->setMouseTracking(false);
    hook_->detach();
    editWindow_ = nullptr;
}

void CComboMouseHandler::Attach(QComboBox *combo, QSizeF unitsPerPixel)
{
    Detach();
    QLineEdit *edit = combo ? combo->lineEdit() : nullptr;
    if (!edit)
        return;
    editWindow_ = edit;
    scaleX_ = float(unitsPerPixel.width());
    scaleY_ = float(unitsPerPixel.height());
    // Without mouse tracking the edit gets MouseMove only while a button is held; with it, plain
    // hovering is reported too.
    edit->setMouseTracking(true);
    hook_->attach(edit,
                  {QEvent::MouseMove, QEvent::MouseButtonPress, QEvent::MouseButtonRelease,
                   QEvent::MouseButtonDblClick, QEvent::ContextMenu},
                  [this](QEvent *event) { return WindowProc(event); });
}

QLineEdit *CComboMouseHandler::editWindow() const { return editWindow_; }

bool CComboMouseHandler::WindowProc(QEvent *event)
{
    if (event->type() == QEvent::ContextMenu) {
        bool handled = false;
        emit ContextMenu(&handled);
        // Returning true keeps the edit's own menu away; every mouse event below returns false and
        // still reaches the edit.
        return handled;
    }
    auto *mouse = static_cast<QMouseEvent *>(event);
    // Only the left and right buttons have messages of their own; a move has no button.
    if (event->type() != QEvent::MouseMove && mouse->button() != Qt::LeftButton && mouse->button() != Qt::RightButton)
        return false;
    // Built from the buttons held, not from the one that changed: left and right held give 3, and
    // on a release Qt has already dropped the released button from buttons().
    int16_t button = 0;
    if (mouse->buttons() & Qt::LeftButton)
        button += 1;
    if (mouse->buttons() & Qt::RightButton)
        button += 2;
    int16_t shift = 0;
    if (mouse->modifiers() & Qt::ShiftModifier)
        shift += 1;
    if (mouse->modifiers() & Qt::ControlModifier)
        shift += 2;
    if (mouse->modifiers() & Qt::AltModifier)
        shift += 4;
    // Scaled by the factors fixed at Attach: 20 pixels at 15 units per pixel give X = 300.
    const QPointF at = mouse->position();
    const float x = float(at.x()) * scaleX_;
    const float y = float(at.y()) * scaleY_;
    switch (event->type()) {
    case QEvent::MouseMove:
        emit MouseMove(button, shift, x, y);
        break;
    case QEvent::MouseButtonPress:
        emit MouseDown(button, shift, x, y);
        break;
    case QEvent::MouseButtonRelease:
        emit MouseUp(button, shift, x, y);
        break;
    case QEvent::MouseButtonDblClick:
        emit DblClick(button, shift, x, y);
        break;
    default:
        break;
    }
    return false;
}
