#include "SystemBeep.h"

#include <QApplication>

namespace SystemBeep {

namespace {

std::function<void()> &installed()
{
    static std::function<void()> beep;
    return beep;
}

} // namespace

void sound()
{
    if (installed())
        installed()();
    else
        QApplication::beep();
}

void install(std::function<void()> beep)
{
    installed() = std::move(beep);
}

} // namespace SystemBeep
