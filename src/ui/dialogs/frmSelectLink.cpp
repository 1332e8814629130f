/*
 * Builds the link picker, a sizable window with a close box. One static QPointer holds the current
 * window, and one release hook deletes it at release. The close box hides the window and schedules
 * its deletion, so the next instance() builds a fresh one.
 */
#include "frmSelectLink.h"

#include "Twips.h"
#include "modMain.h"

#include <QCloseEvent>
#include <QPointer>
#include <QPushButton>

namespace {
QPointer<frmSelectLink> &openWindow()
{
    static QPointer<frmSelectLink> window;
    // The lambda runs only once, so one hook serves every window ever created. It deletes
    // whichever window is current at release.
    static const bool registered = [] {
        modMain::AddReleaseHook([] { delete window.data(); });
        return true;
    }();
    (void)registered;
    return window;
}
} // namespace

frmSelectLink::frmSelectLink()
    : ListPickerWindow(QStringLiteral("frmSelectLink"), QStringLiteral("lstSelect"), Qt::Dialog)
{
    setWindowTitle(QStringLiteral("TITLE_SELECT_LINK"));
    resize(Twips::toPixels(4680), Twips::toPixels(3090));
    lstSelect = list();
    placeList(75, 90, 4530, 2400);
    cmdOk->setText(QStringLiteral("Ok"));
    placeOk(3180, 2640, 1395, 330);
    Form_Load();
}

frmSelectLink &frmSelectLink::instance()
{
    QPointer<frmSelectLink> &window = openWindow();
    if (!window)
        window = new frmSelectLink();
    return *window;
}

void frmSelectLink::closeEvent(QCloseEvent *event)
{
    // The close box unloads the window: whoever asks next gets a fresh one.
    event->accept();
    hide();
    // The pointer is cleared only while it still names this window. Clearing it now, before
    // deleteLater runs, makes instance() build a new window straight away.
    if (openWindow() == this)
        openWindow() = nullptr;
    // Deletion waits for the event loop, so the close event finishes on a live object.
    deleteLater();
}
