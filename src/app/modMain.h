#pragma once

#include <QStringList>

namespace modMain {

// What the program does after the start-up sequence: run the event loop, or end at once with
// the exit status.
struct Outcome
{
    bool runEventLoop = false;
    int exitStatus = 0;
};

// The start-up sequence, given the program's arguments (without the program's path).
Outcome Main(const QStringList &arguments);

} // namespace modMain
