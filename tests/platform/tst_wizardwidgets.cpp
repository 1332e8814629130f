// The picture box of the wizard's style pictures, and the event hook that stands in for window
// subclassing.
#include "EventHook.h"
#include "KOVAPictureBox.h"
#include "SornError.h"
#include "TestSupport.h"

#include <QLineEdit>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest/QtTest>

namespace {

// Builds a mouse event whose local and window positions are both `at`; on a release the button no
// longer counts as held, while a press or move holds the given button (or none, for Qt::NoButton).
QMouseEvent mouse(QEvent::Type type, QPointF at, Qt::MouseButton button = Qt::LeftButton)
{
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    return QMouseEvent(type, at, at, button, held, Qt::NoModifier);
}

} // namespace

// Each slot builds its widgets on the stack, so nothing carries over from one test to the next.
class WizardWidgetsTest : public QObject
{
    Q_OBJECT

private slots:
    void pictureBoxLoadsFitsAndFrames()
    {
        // The temporary folder and the picture saved into it are removed when the test ends.
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("style.png"));
        // The 200 x 100 picture in a 100 x 100 box fitted with its proportions kept becomes 100 x
        // 50, centred at rows 25 to 75, so rows 10 and 90 lie outside it.
        QImage wide(200, 100, QImage::Format_RGB32);
        wide.fill(QColor(0, 0, 255));
        QVERIFY(wide.save(file));

        KOVAPictureBox box;
        box.resize(100, 100);
        // Setting 2 is read back as DisplayFit below.
        box.Invoke(KOVAPictureBox::DispIdDisplaySetting, {2});
        box.Invoke(KOVAPictureBox::DispIdLoadPicture, {file});
        // The frame colour takes three numbers; with two, the call fails (see the test of unknown
        // members).
        box.Invoke(KOVAPictureBox::DispIdFrameColor, {0, 0, 0});
        QCOMPARE(box.picture().size(), QSize(200, 100));
        QCOMPARE(box.displaySetting(), KOVAPictureBox::DisplayFit);
        QCOMPARE(box.frameColor(), QColor(0, 0, 0));

        // Fitted with its proportions kept and centred: blue across the middle, white above and
        // below, the one-pixel frame in the frame colour.
        const QImage shot = box.grab().toImage();
        // Column 0 is the one-pixel frame.
        QCOMPARE(shot.pixelColor(0, 50), QColor(0, 0, 0));
        QCOMPARE(shot.pixelColor(50, 50), QColor(0, 0, 255));
        QVERIFY(shot.pixelColor(50, 10) != QColor(0, 0, 255));
        QVERIFY(shot.pixelColor(50, 90) != QColor(0, 0, 255));

        box.Invoke(KOVAPictureBox::DispIdFrameColor, {200, 200, 200});
        QCOMPARE(box.grab().toImage().pixelColor(0, 50), QColor(200, 200, 200));

        // An unreadable file empties the box without an error.
        box.Invoke(KOVAPictureBox::DispIdLoadPicture, {dir.filePath(QStringLiteral("none.jpg"))});
        // none.jpg was never written into the folder.
        QVERIFY(box.picture().isNull());
    }

    void pictureBoxTagVisibilityAndClick()
    {
        QWidget parent;
        KOVAPictureBox box(&parent);
        box.setGeometry(0, 0, 50, 50);
        box.SetTag(QStringLiteral("3252"));
        QCOMPARE(box.property("Tag").toString(), QStringLiteral("3252"));
        QCOMPARE(box.Tag(), QStringLiteral("3252"));
        box.hide();
        QVERIFY(box.isHidden());
        box.show();
        QVERIFY(!box.isHidden());

        // Counts each Click the box emits; only a left press and release inside the box add one.
        QSignalSpy clicks(&box, &KOVAPictureBox::Click);
        QTest::mouseClick(&box, Qt::LeftButton, {}, QPoint(10, 10));
        QCOMPARE(clicks.count(), 1);
        // A right click, or a release outside the box, is no click.
        QTest::mouseClick(&box, Qt::RightButton, {}, QPoint(10, 10));
        // Pressed at x 10 and released at x 80, outside the 50-wide box.
        auto press = mouse(QEvent::MouseButtonPress, QPointF(10, 10));
        QCoreApplication::sendEvent(&box, &press);
        auto release = mouse(QEvent::MouseButtonRelease, QPointF(80, 10));
        QCoreApplication::sendEvent(&box, &release);
        QCOMPARE(clicks.count(), 1);
    }

    void pictureBoxRefusesUnknownMembers()
    {
        KOVAPictureBox box;
        // Member id 4 and a frame colour of two numbers are invalid calls; a string where the
        // display setting wants a number is a type mismatch.
        QCOMPARE(TestSupport::errorOf([&] { box.Invoke(4, {}); }), ErrNo::InvalidCall);
        QCOMPARE(TestSupport::errorOf([&] { box.Invoke(KOVAPictureBox::DispIdFrameColor, {1, 2}); }), ErrNo::InvalidCall);
        QCOMPARE(TestSupport::errorOf([&] { box.Invoke(KOVAPictureBox::DispIdDisplaySetting, {QStringLiteral("x")}); }),
                 ErrNo::TypeMismatch);
    }

    // The hook sees the chosen kinds first; a claimed event never reaches the widget, others do.
    void hookPassesOrClaims()
    {
        QLineEdit first, second;
        first.setText(QStringLiteral("abc"));
        EventHook hook;
        QList<QEvent::Type> seen;
        // The handler reads `claim` by reference, so changing it alters the hook's answer without
        // attaching again.
        bool claim = false;
        hook.attach(&first, {QEvent::KeyPress}, [&](QEvent *event) {
            seen << event->type();
            return claim;
        });
        QCOMPARE(hook.target(), &first);
        // Not claimed: the key reaches the edit and is typed.
        QTest::keyClick(&first, Qt::Key_X);
        QCOMPARE(first.text(), QStringLiteral("abcx"));
        claim = true;
        // Claimed: the handler still sees the key, but the edit never gets it, so the text stays
        // "abcx".
        QTest::keyClick(&first, Qt::Key_Y);
        QCOMPARE(first.text(), QStringLiteral("abcx"));
        QCOMPARE(seen.size(), 2);
        // Other kinds are not seen.
        auto move = mouse(QEvent::MouseMove, QPointF(1, 1), Qt::NoButton);
        QCoreApplication::sendEvent(&first, &move);
        QCOMPARE(seen.size(), 2);

        // Attaching again moves the hook.
        hook.attach(&second, {QEvent::KeyPress}, [&](QEvent *) { return true; });
        QCOMPARE(hook.target(), &second);
        // The hook has left `first`, so Z is typed there; `second` claims every key press, so it
        // stays empty.
        QTest::keyClick(&first, Qt::Key_Z);
        QCOMPARE(first.text(), QStringLiteral("abcxz"));
        QTest::keyClick(&second, Qt::Key_Z);
        QCOMPARE(second.text(), QString());
        hook.detach();
        QCOMPARE(hook.target(), nullptr);
        // Detached, nothing claims the key any longer.
        QTest::keyClick(&second, Qt::Key_Z);
        QCOMPARE(second.text(), QStringLiteral("z"));
    }
};

SORN_TEST_MAIN(WizardWidgetsTest)
#include "tst_wizardwidgets.moc"
