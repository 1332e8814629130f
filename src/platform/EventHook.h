#pragma once

#include <QEvent>
#include <QObject>
#include <QPointer>
#include <QList>
#include <QWidget>

#include <functional>

// A hook on one widget's events: while attached, each event of the chosen kinds goes to the
// callback before the widget sees it, and reaches the widget afterwards unless the callback
// claims it (returns true). Attaching again moves the hook; destroying it detaches.
class EventHook : public QObject
{
public:
    using Callback = std::function<bool(QEvent *event)>;

    explicit EventHook(QObject *parent = nullptr);
    ~EventHook() override;

    void attach(QWidget *target, const QList<QEvent::Type> &kinds, Callback callback);
    void detach();
    // The widget the hook is attached to; null when detached (or when the widget is gone).
    QWidget *target() const { return target_; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<QWidget> target_;
    QList<QEvent::Type> kinds_;
    Callback callback_;
};
