/*
 * Builds the fixed-size "Loading Model" window, measured in twips, and drives its one 0-100 bar.
 * The constructor ends by running Form_Load, which sets the window icon for the current product
 * concept. SetProgress checks the value as a float, sets the bar, then handles pending events and
 * repaints. That lets the bar move while the caller's start-up work keeps the event loop busy.
 * Each method runs its work inside an ErrorFrame named after the form and the method.
 */
#include "frmStartupProgress.h"

#include "Conversions.h"
#include "ErrorFrame.h"
#include "ProgramFolder.h"
#include "SornError.h"
#include "Twips.h"
#include "WindowIcon.h"
#include "modMain.h"

#include <QCoreApplication>
#include <QFile>
#include <QIcon>
#include <QProgressBar>

frmStartupProgress::frmStartupProgress(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("frmStartupProgress"));
    setWindowTitle(QStringLiteral("Loading Model"));
    setFixedSize(Twips::toPixels(5460), Twips::toPixels(930));
    pg = new QProgressBar(this);
    pg->setObjectName(QStringLiteral("pg"));
    pg->setGeometry(Twips::toPixels(240), Twips::toPixels(270), Twips::toPixels(4920), Twips::toPixels(345));
    pg->setRange(0, 100);
    pg->setValue(0);
    pg->setTextVisible(false);
    // Runs last, so the icon follows gProductConcept as it stands when the window is created.
    Form_Load();
}

void frmStartupProgress::Form_Load()
{
    ErrorFrame frame("frmStartupProgress", "Form_Load");
    frame.run([&] {
        frame.step(100);
        WindowIcon::apply(*this, gProductConcept());
    });
}

void frmStartupProgress::ClearProgress() { pg->setValue(0); }

void frmStartupProgress::SetProgress(double percent)
{
    ErrorFrame frame("frmStartupProgress", "SetProgress");
    frame.run([&] {
        frame.step(100);
        const float value = float(percent);
        // The negated test also rejects NaN, which fails both comparisons: 100.5 or NaN raises 380
        // before the bar changes.
        if (!(value >= 0.0f && value <= 100.0f))
            raiseError(380, QStringLiteral("Invalid property value"));
        pg->setValue(Conv::toLong(double(value)));
        frame.step(200);
        // Without this event pass and repaint, the window could keep showing a stale bar until the
        // caller's work returns to the event loop.
        QCoreApplication::processEvents();
        repaint();
    });
}
