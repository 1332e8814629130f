/*
 * Finds the icon file for a product concept and sets it on a window; apply reports a missing file
 * as false, and require turns that false into a raised error.
 */
#include "WindowIcon.h"

#include "ProgramFolder.h"
#include "SornError.h"

#include <QFile>
#include <QIcon>
#include <QWidget>

namespace WindowIcon {

QString file(int productConcept)
{
    // Concept 3 gives \img\Icons\sorn3.ico.
    return ProgramFolder::file(QStringLiteral("\\img\\Icons\\sorn") + QString::number(productConcept) + QStringLiteral(".ico"));
}

bool apply(QWidget &window, int productConcept)
{
    const QString icon = file(productConcept);
    if (!QFile::exists(icon))
        return false;
    window.setWindowIcon(QIcon(icon));
    return true;
}

void require(QWidget &window, int productConcept)
{
    if (!apply(window, productConcept))
        raiseError(ErrNo::FileNotFound, QStringLiteral("No window icon ") + file(productConcept));
}

} // namespace WindowIcon
