/*
 * Opens files through an opener held in a function-local static, falling back to the desktop's URL
 * handling when none is installed. A failed start raises FileNotFound naming the path.
 */
#include "FileViewer.h"

#include "SornError.h"

#include <QDesktopServices>
#include <QUrl>

namespace FileViewer {

namespace {

Opener &installedOpener()
{
    static Opener opener;
    return opener;
}

} // namespace

void show(const QString &path)
{
    const Opener &opener = installedOpener();
    const bool started = opener ? opener(path) : QDesktopServices::openUrl(QUrl::fromLocalFile(path));
    if (!started)
        raiseError(ErrNo::FileNotFound, QStringLiteral("No viewer could be started for ") + path);
}

void install(Opener opener) { installedOpener() = std::move(opener); }

} // namespace FileViewer
