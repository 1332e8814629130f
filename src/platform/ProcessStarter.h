#pragma once

#include <QString>

#include <functional>

// Starts an outside program and leaves it running on its own: no shell, no arguments, the given
// working folder. Tests install a recorder in place of the real start.
namespace ProcessStarter {

// Starts `program` (an absolute path) in `workingFolder` without waiting for it. A relative path
// raises error 5; a program that cannot be started raises error 53 naming it.
void startDetached(const QString &program, const QString &workingFolder);

// Replaces how programs are started: the function returns false when it could not start one. An
// empty function restores the real start.
using Starter = std::function<bool(const QString &program, const QString &workingFolder)>;
void install(Starter starter);

} // namespace ProcessStarter
