/*
 * Holds the wait box in a file-local static pointer. Display creates the box on demand and shows
 * it, and Unload deletes it. The constructor sizes the box from twips and centres it on the
 * primary screen's free area. Form_Load then swaps the label's key text for its translation and
 * sets the icon.
 */
#include "frmStandBy.h"

#include "CLanguage.h"
#include "ErrorFrame.h"
#include "ProgramFolder.h"
#include "Twips.h"
#include "WindowIcon.h"
#include "modMain.h"

#include <QFile>
#include <QGuiApplication>
#include <QIcon>
#include <QLabel>
#include <QScreen>

#include <memory>

namespace {

std::unique_ptr<frmStandBy> &standByBox()
{
    static std::unique_ptr<frmStandBy> box;
    return box;
}

} // namespace

frmStandBy::frmStandBy() : QFrame(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("frmStandBy"));
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLineWidth(2);
    // The size is fixed before the label is placed, so rect() already has its final value.
    setFixedSize(Twips::toPixels(5415), Twips::toPixels(570));
    lblmsg = new QLabel(QStringLiteral("GENERIC_PRINTING"), this);
    lblmsg->setObjectName(QStringLiteral("lblmsg"));
    lblmsg->setTextFormat(Qt::PlainText);
    lblmsg->setAlignment(Qt::AlignCenter);
    QFont font(QStringLiteral("Tahoma"));
    font.setPointSizeF(8.25);
    lblmsg->setFont(font);
    // The 4-pixel inset keeps the text off the raised 2-pixel panel border.
    lblmsg->setGeometry(rect().adjusted(4, 4, -4, -4));
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    Form_Load();
}

void frmStandBy::Form_Load()
{
    ErrorFrame frame("frmStandBy", "Form_Load");
    frame.run([&] {
        frame.step(100);
        lblmsg->setText(gLanguage().TranslateControl(lblmsg->text()));
        frame.step(200);
        WindowIcon::apply(*this, gProductConcept());
    });
}

void frmStandBy::Display()
{
    // A second Display reuses the existing box, with no new translation.
    if (!standByBox())
        standByBox().reset(new frmStandBy);
    standByBox()->show();
    standByBox()->repaint();
}

// Deleting the box closes it; loaded() then returns nullptr.
void frmStandBy::Unload() { standByBox().reset(); }

bool frmStandBy::IsLoaded() { return standByBox() != nullptr; }

frmStandBy *frmStandBy::loaded() { return standByBox().get(); }
