/*
 * Builds the drawing picker: a fixed-size window with a list and an OK button placed in twips. The
 * window is created once through instance() and deleted by a release hook. Each showing centres
 * its frame on the primary screen.
 */
#include "frmSelectDrawing.h"

#include "Twips.h"
#include "modMain.h"

#include <QGuiApplication>
#include <QPointer>
#include <QPushButton>
#include <QScreen>

frmSelectDrawing::frmSelectDrawing()
    : ListPickerWindow(QStringLiteral("frmSelectDrawing"), QStringLiteral("lstDrawings"),
                       Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setWindowTitle(QStringLiteral("TITLE_SELECT_DRAWING"));
    setFixedSize(Twips::toPixels(4680), Twips::toPixels(3030));
    lstDrawings = list();
    placeList(45, 75, 4530, 2400);
    cmdOk->setText(QStringLiteral("GENERIC_OK"));
    placeOk(3210, 2610, 1395, 330);
    Form_Load();
}

frmSelectDrawing &frmSelectDrawing::instance()
{
    // The QPointer turns null if the window is deleted elsewhere; instance() then builds a new one
    // and registers one more hook.
    static QPointer<frmSelectDrawing> window;
    if (!window) {
        window = new frmSelectDrawing();
        // Deleting a null pointer does nothing, so the hook causes no harm when the window is
        // already gone.
        modMain::AddReleaseHook([] { delete window.data(); });
    }
    return *window;
}

void frmSelectDrawing::showEvent(QShowEvent *event)
{
    // Without a primary screen the window keeps its position.
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        QRect frame = frameGeometry();
        // The whole frame, title bar included, is centred, not just the client area.
        frame.moveCenter(screen->geometry().center());
        move(frame.topLeft());
    }
    ListPickerWindow::showEvent(event);
}
