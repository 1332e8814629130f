#include "LockKeys.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>

namespace {

// X11's modifier bits of the lock keys (Num Lock is the second modifier on every usual keymap).
constexpr quint32 X11LockMask = 0x02;
constexpr quint32 X11Mod2Mask = 0x10;

// Reads the lock states from the native modifiers of the key events the application sees.
class PlatformLockKeys : public LockKeys, public QObject
{
public:
    std::optional<bool> numLock() const override { return known_ ? std::optional<bool>(num_) : std::nullopt; }
    std::optional<bool> capsLock() const override { return known_ ? std::optional<bool>(caps_) : std::nullopt; }

    void watch()
    {
        if (watching_ || !qApp || QGuiApplication::platformName() != QLatin1String("xcb"))
            return;
        qApp->installEventFilter(this);
        watching_ = true;
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
            const auto *key = static_cast<QKeyEvent *>(event);
            // The state before the event; a release of a lock key carries the state it made.
            const quint32 modifiers = key->nativeModifiers();
            const bool num = modifiers & X11Mod2Mask;
            const bool caps = modifiers & X11LockMask;
            if (!known_ || num != num_ || caps != caps_) {
                known_ = true;
                num_ = num;
                caps_ = caps;
                if (LockKeys::onChange())
                    LockKeys::onChange()();
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool watching_ = false;
    bool known_ = false;
    bool num_ = false;
    bool caps_ = false;
};

PlatformLockKeys &platform()
{
    static PlatformLockKeys keys;
    return keys;
}

LockKeys *&installed()
{
    static LockKeys *keys = nullptr;
    return keys;
}

} // namespace

LockKeys &LockKeys::current()
{
    if (installed())
        return *installed();
    platform().watch();
    return platform();
}

void LockKeys::install(LockKeys *keys) { installed() = keys; }

std::function<void()> &LockKeys::onChange()
{
    static std::function<void()> callback;
    return callback;
}
