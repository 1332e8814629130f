/*
 * Sounds the beep through a replaceable function kept in one function-local static, falling back
 * to QApplication::beep() while none is installed.
 */
#include "SystemBeep.h"

#include <QApplication>

namespace SystemBeep {

namespace {

std::function<void()> &installedBeep()
{
    static std::function<void()> beep;
    return beep;
}

} // namespace

void sound()
{
    if (installedBeep())
        installedBeep()();
    else
        QApplication::beep();
}

void install(std::function<void()> beep)
{
    installedBeep() = std::move(beep);
}

} // namespace SystemBeep
