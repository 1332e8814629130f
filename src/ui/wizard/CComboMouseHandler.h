#pragma once

#include <QObject>
#include <QPointer>
#include <QSizeF>

#include <cstdint>

class EventHook;
class QComboBox;
class QEvent;
class QLineEdit;

// Mouse events of an editable combo box's edit part, which the combo box itself does not pass
// on: moves, presses, releases and double clicks of the left and right buttons, and the context
// menu. Button is 1 for the left button held, plus 2 for the right one; Shift is 1 for Shift, plus
// 2 for Ctrl and 4 for Alt; X and Y are the position in the edit part in the parent's units.
// Every event reaches the edit part afterwards, except a context menu that a handler claims.
class CComboMouseHandler : public QObject
{
    Q_OBJECT

public:
    explicit CComboMouseHandler(QObject *parent = nullptr);
    ~CComboMouseHandler() override;

    // Ends the hook when attached.
    void Detach();
    // Hooks the edit part of the combo box, after ending any earlier hook. A combo box without an
    // edit part is not attached. `unitsPerPixel` is the parent's scale, fixed here (1 for a
    // parent in pixels).
    void Attach(QComboBox *combo, QSizeF unitsPerPixel = QSizeF(1.0, 1.0));

    // The hooked edit part; null when not attached.
    QLineEdit *editWindow() const;

signals:
    void MouseMove(int16_t Button, int16_t Shift, float X, float Y);
    void MouseDown(int16_t Button, int16_t Shift, float X, float Y);
    void MouseUp(int16_t Button, int16_t Shift, float X, float Y);
    void DblClick(int16_t Button, int16_t Shift, float X, float Y);
    // *Handled starts false; a handler that sets it keeps the edit part's own menu away.
    void ContextMenu(bool *Handled);

private:
    bool WindowProc(QEvent *event);

    EventHook *hook_ = nullptr;
    QPointer<QLineEdit> editWindow_;
    float scaleX_ = 1.0f;
    float scaleY_ = 1.0f;
};
