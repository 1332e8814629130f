#pragma once

#include <QString>

#include <functional>

// Shows a file to the user in the desktop's viewer for its kind. Tests install a recorder.
namespace FileViewer {

// Opens the file; raises error 53 (naming the file) when no viewer could be started.
void show(const QString &path);

// Replaces how files are opened: the function returns false when it could not start a viewer.
// An empty function restores the desktop's viewer.
using Opener = std::function<bool(const QString &path)>;
void install(Opener opener);

} // namespace FileViewer
