#pragma once

#include <functional>
#include <optional>

// Whether Num Lock and Caps Lock are on, as far as the platform tells: on X11 (xcb) from the
// modifier state that key events carry, elsewhere unknown (std::nullopt). Tests install a fake.
class LockKeys
{
public:
    virtual ~LockKeys() = default;
    virtual std::optional<bool> numLock() const = 0;
    virtual std::optional<bool> capsLock() const = 0;

    // The installed states, else the platform's own reading.
    static LockKeys &current();
    // Installs a reading (not owned); nullptr goes back to the platform's own.
    static void install(LockKeys *keys);
    // Called after a key event that may have changed a state (the main window's status panels).
    static std::function<void()> &onChange();
};
