/*
 * Passes the chosen event types of one widget to a callback through a Qt event filter. attach
 * first drops any earlier hook. The QPointer target turns null once the widget is destroyed, so
 * detach skips removing the filter from it.
 */
#include "EventHook.h"

EventHook::EventHook(QObject *parent) : QObject(parent) {}

EventHook::~EventHook() { detach(); }

void EventHook::attach(QWidget *target, const QList<QEvent::Type> &kinds, Callback callback)
{
    detach();
    if (!target)
        return;
    target_ = target;
    kinds_ = kinds;
    callback_ = std::move(callback);
    target->installEventFilter(this);
}

void EventHook::detach()
{
    if (target_)
        target_->removeEventFilter(this);
    target_ = nullptr;
    kinds_.clear();
    callback_ = nullptr;
}

bool EventHook::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != target_ || !callback_ || !kinds_.contains(event->type()))
        return false;
    // The callback may detach or re-attach the hook; keep it alive for this call.
    const Callback callback = callback_;
    return callback(event);
}
