#include "FileViewer.h"

#include "SornError.h"

#include <QDesktopServices>
#include <QUrl>

namespace FileViewer {

namespace {

Opener &installed()
{
    static Opener opener;
    return opener;
}

} // namespace

void show(const QString &path)
{
    const Opener &opener = installed();
    const bool started = opener ? opener(path) : QDesktopServices::openUrl(QUrl::fromLocalFile(path));
    if (!started)
        raiseError(ErrNo::FileNotFound, QStringLiteral("No viewer could be started for ") + path);
}

void install(Opener opener) { installed() = std::move(opener); }

} // namespace FileViewer
