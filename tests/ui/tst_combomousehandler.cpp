// The mouse events of an editable combo box's edit part, as the wizard's door-count box uses them.
#include "CComboMouseHandler.h"
#include "TestSupport.h"

#include <QComboBox>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QtTest/QtTest>

namespace {

// One raised event as the recorder saw it: the signal's name and its button, shift and coordinate
// arguments.
struct Raised
{
    QString event;
    int button = 0;
    int shift = 0;
    float x = 0;
    float y = 0;
};

// Records every event the handler raises.
class Recorder : public QObject
{
public:
    explicit Recorder(CComboMouseHandler &handler)
    {
        // record(name) makes a slot that appends one Raised carrying that name, so the four
        // connections differ only in the name they pass.
        const auto record = [this](const char *name) {
            return [this, name](int16_t b, int16_t s, float x, float y) { raised.push_back({QLatin1String(name), b, s, x, y}); };
        };
        connect(&handler, &CComboMouseHandler::MouseMove, this, record("MouseMove"));
        connect(&handler, &CComboMouseHandler::MouseDown, this, record("MouseDown"));
        connect(&handler, &CComboMouseHandler::MouseUp, this, record("MouseUp"));
        connect(&handler, &CComboMouseHandler::DblClick, this, record("DblClick"));
    }
    std::vector<Raised> raised;
};

// Sends a mouse event synchronously to the widget, with its global position mapped from the local
// one, so any event filter on the widget sees the event before this returns.
void send(QWidget *target, QEvent::Type type, QPointF at, Qt::MouseButton button, Qt::MouseButtons held,
          Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QMouseEvent event(type, at, target->mapToGlobal(at), button, held, modifiers);
    QCoreApplication::sendEvent(target, &event);
}

} // namespace

class ComboMouseHandlerTest : public QObject
{
    Q_OBJECT

private slots:
    // Each row gives the Qt event with its button, held buttons and modifiers, then the signal
    // expected and the button and shift values it should carry. The rows show the mapping: left is
    // 1, right is 2 and both held is 3, while Shift is 1, Ctrl is 2 and Alt is 4, so Shift with
    // Ctrl gives 3. A left release with nothing held gives 0, because the held buttons count and
    // not the button released.
    void buttonsShiftAndPlaces_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("button");
        QTest::addColumn<int>("held");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("event");
        QTest::addColumn<int>("expectedButton");
        QTest::addColumn<int>("expectedShift");
        QTest::newRow("move") << int(QEvent::MouseMove) << int(Qt::NoButton) << int(Qt::NoButton) << 0
                              << "MouseMove" << 0 << 0;
        QTest::newRow("right press") << int(QEvent::MouseButtonPress) << int(Qt::RightButton) << int(Qt::RightButton)
                                     << 0 << "MouseDown" << 2 << 0;
        QTest::newRow("left press with Shift and Ctrl")
            << int(QEvent::MouseButtonPress) << int(Qt::LeftButton) << int(Qt::LeftButton)
            << int(Qt::ShiftModifier | Qt::ControlModifier) << "MouseDown" << 1 << 3;
        QTest::newRow("both buttons, Alt") << int(QEvent::MouseButtonPress) << int(Qt::RightButton)
                                           << int(Qt::LeftButton | Qt::RightButton) << int(Qt::AltModifier)
                                           << "MouseDown" << 3 << 4;
        QTest::newRow("left release") << int(QEvent::MouseButtonRelease) << int(Qt::LeftButton) << int(Qt::NoButton)
                                      << 0 << "MouseUp" << 0 << 0;
        QTest::newRow("right double click") << int(QEvent::MouseButtonDblClick) << int(Qt::RightButton)
                                            << int(Qt::RightButton) << 0 << "DblClick" << 2 << 0;
    }
    void buttonsShiftAndPlaces()
    {
        QFETCH(int, type);
        QFETCH(int, button);
        QFETCH(int, held);
        QFETCH(int, modifiers);
        QFETCH(QString, event);
        QFETCH(int, expectedButton);
        QFETCH(int, expectedShift);
        QComboBox combo;
        // Only an editable combo has a line edit for the handler to hook.
        combo.setEditable(true);
        CComboMouseHandler handler;
        handler.Attach(&combo);
        // Attach hooks the combo's line edit and turns on its mouse tracking, so moves with no
        // button held also arrive.
        QCOMPARE(handler.editWindow(), combo.lineEdit());
        QVERIFY(combo.lineEdit()->hasMouseTracking());
        // Connected after Attach, so only the event sent below is recorded.
        Recorder recorder(handler);
        send(combo.lineEdit(), QEvent::Type(type), QPointF(10, 4), Qt::MouseButton(button), Qt::MouseButtons(held),
             Qt::KeyboardModifiers(modifiers));
        // Each event raises exactly one signal.
        QCOMPARE(recorder.raised.size(), size_t(1));
        QCOMPARE(recorder.raised[0].event, event);
        QCOMPARE(recorder.raised[0].button, expectedButton);
        QCOMPARE(recorder.raised[0].shift, expectedShift);
        // With no scale given to Attach, the position comes out unchanged, in pixels.
        QCOMPARE(recorder.raised[0].x, 10.0f);
        QCOMPARE(recorder.raised[0].y, 4.0f);
    }

    void middleButtonRaisesNothing()
    {
        QComboBox combo;
        combo.setEditable(true);
        CComboMouseHandler handler;
        handler.Attach(&combo);
        Recorder recorder(handler);
        // A press of the middle button raises no signal at all, neither MouseDown nor any other.
        send(combo.lineEdit(), QEvent::MouseButtonPress, QPointF(1, 1), Qt::MiddleButton, Qt::MiddleButton);
        QVERIFY(recorder.raised.empty());
    }

    // The parent's scale, fixed at Attach: 15 units a pixel.
    void scaledParent()
    {
        QComboBox combo;
        combo.setEditable(true);
        CComboMouseHandler handler;
        // With 15 units a pixel, the point (10, 4) comes out as (150, 60).
        handler.Attach(&combo, QSizeF(15, 15));
        Recorder recorder(handler);
        send(combo.lineEdit(), QEvent::MouseMove, QPointF(10, 4), Qt::NoButton, Qt::NoButton);
        QCOMPARE(recorder.raised.at(0).x, 150.0f);
        QCOMPARE(recorder.raised.at(0).y, 60.0f);
    }

    // An unclaimed context menu reaches the edit part, a claimed one is consumed. The edit part's
    // own menu is never opened here (it would wait modally): a filter behind the hook sees what
    // passes and stops it.
    void contextMenuPassesUnlessClaimed()
    {
        QComboBox combo;
        combo.setEditable(true);
        CComboMouseHandler handler;
        handler.Attach(&combo);
        bool claim = false;
        int asked = 0;
        // The handled flag arrives false, and the slot sets it to whatever claim holds at that
        // moment.
        connect(&handler, &CComboMouseHandler::ContextMenu, this, [&](bool *handled) {
            ++asked;
            QCOMPARE(*handled, false);
            *handled = claim;
        });
        // Stands where the line edit's own handling would be: it counts the context-menu events
        // that reach it and consumes them, so no menu opens.
        struct Catcher : QObject
        {
            int reached = 0;
            bool eventFilter(QObject *, QEvent *e) override
            {
                if (e->type() != QEvent::ContextMenu)
                    return false;
                ++reached;
                return true;
            }
        } catcher;
        // Filters run most recent first: install the catcher before attaching again, so the hook
        // comes first and the catcher stands where the edit part would take the event.
        combo.lineEdit()->installEventFilter(&catcher);
        handler.Attach(&combo);
        QContextMenuEvent open(QContextMenuEvent::Mouse, QPoint(2, 2), combo.lineEdit()->mapToGlobal(QPoint(2, 2)));
        QCoreApplication::sendEvent(combo.lineEdit(), &open);
        // Unclaimed: the hook asks once and passes the event on, so the catcher sees it.
        QCOMPARE(asked, 1);
        QCOMPARE(catcher.reached, 1);
        claim = true;
        QCoreApplication::sendEvent(combo.lineEdit(), &open);
        QCOMPARE(asked, 2);
        // Claimed: the hook asks again, and the event stops there, so the catcher's count stays 1.
        QCOMPARE(catcher.reached, 1);
    }

    void plainComboIsNotAttached()
    {
        // A combo that is not editable has no line edit, so Attach hooks nothing and editWindow
        // stays null.
        QComboBox combo;
        CComboMouseHandler handler;
        handler.Attach(&combo);
        QCOMPARE(handler.editWindow(), nullptr);
    }

    // Attaching again moves the hook; the first edit part raises nothing more.
    void attachAgainMovesTheHook()
    {
        QComboBox first, second;
        first.setEditable(true);
        second.setEditable(true);
        CComboMouseHandler handler;
        handler.Attach(&first);
        // The second Attach takes the hook off the first combo.
        handler.Attach(&second);
        QCOMPARE(handler.editWindow(), second.lineEdit());
        Recorder recorder(handler);
        send(first.lineEdit(), QEvent::MouseMove, QPointF(1, 1), Qt::NoButton, Qt::NoButton);
        QVERIFY(recorder.raised.empty());
        send(second.lineEdit(), QEvent::MouseMove, QPointF(1, 1), Qt::NoButton, Qt::NoButton);
        QCOMPARE(recorder.raised.size(), size_t(1));
        // Detach removes the hook: editWindow turns null and later events raise nothing.
        handler.Detach();
        QCOMPARE(handler.editWindow(), nullptr);
        send(second.lineEdit(), QEvent::MouseMove, QPointF(1, 1), Qt::NoButton, Qt::NoButton);
        QCOMPARE(recorder.raised.size(), size_t(1));
    }
};

SORN_TEST_MAIN(ComboMouseHandlerTest)
#include "tst_combomousehandler.moc"
