/*
 * Keeps one hidden resource window alive in a function-local static pointer, so printing code
 * reaches the same scratch pictures and logo between calls. instance() creates the window on first
 * use and Unload destroys it. The constructor builds two white scratch surfaces with their labels
 * and puts in a drawn logo. LoadPrintLogo later swaps in a file's picture and remembers its path,
 * size and modification time, so repeated page footers skip an unchanged file.
 */
#include "frmRsrc.h"

#include "PictureSurface.h"
#include "SornError.h"
#include "Twips.h"

#include <QFileInfo>
#include <QImageReader>
#include <QLabel>
#include <QPainter>
#include <QPixmap>

#include <memory>

namespace {

// The static sits inside a function so it is built on first use; instance() and IsLoaded() test it
// for null rather than keeping a separate flag.
std::unique_ptr<frmRsrc> &loaded()
{
    static std::unique_ptr<frmRsrc> window;
    return window;
}

} // namespace

frmRsrc::frmRsrc(QWidget *parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("frmRsrc"));
    setWindowTitle(QStringLiteral("Resource Box"));
    setAttribute(Qt::WA_DontShowOnScreen);
    for (int i = 0; i < 2; ++i) {
        picTemp[size_t(i)] = new QLabel(this);
        picTemp[size_t(i)]->setObjectName(QStringLiteral("picTemp(%1)").arg(i));
        pictures_[size_t(i)] = std::make_unique<PictureSurface>();
        pictures_[size_t(i)]->setBackColor(rgbColor(255, 255, 255));
        pictures_[size_t(i)]->Cls();
    }
    imgPrintLogo = new QLabel(this);
    imgPrintLogo->setObjectName(QStringLiteral("imgPrintLogo"));
    imgPrintLogo->setScaledContents(true);
    // The label box is the logo's twip size in pixels; scaled contents stretch any loaded picture
    // to fill it, whatever its own size.
    imgPrintLogo->resize(Twips::toPixels(int(PrintLogoWidth)), Twips::toPixels(int(PrintLogoHeight)));
    printLogo_ = builtInPrintLogo();
    showPrintLogo();
}

frmRsrc::~frmRsrc() = default;

PictureSurface &frmRsrc::picture(int index)
{
    // Only 0 and 1 index the two-element array; any other index raises instead of reading past it.
    if (index < 0 || index > 1)
        raiseError(ErrNo::Subscript);
    return *pictures_[size_t(index)];
}

QImage frmRsrc::builtInPrintLogo()
{
    // Drawn at four times the screen size so that it stays sharp on paper.
    const QSize size(Twips::toPixels(int(PrintLogoWidth)) * 4, Twips::toPixels(int(PrintLogoHeight)) * 4);
    QImage logo(size, QImage::Format_RGB32);
    logo.fill(Qt::white);
    QPainter painter(&logo);
    painter.setRenderHint(QPainter::Antialiasing);
    // The 6-pixel inset keeps the 8-pixel pen stroke, which reaches 4 pixels outside the path,
    // inside the image.
    const QRectF frame = QRectF(QPointF(0, 0), QSizeF(size)).adjusted(6, 6, -6, -6);
    painter.setPen(QPen(QColor(70, 90, 110), 8));
    painter.drawRoundedRect(frame, 24, 24);
    // Three sliding-door panels on the left, the middle one in front, and the name beside them.
    const double h = frame.height();
    const double top = frame.top() + h * 0.22;
    const double height = h * 0.56;
    // Each panel is 0.2h wide and 0.15h from the next, so neighbours overlap by 0.05h; drawing 1
    // last puts the middle panel over both.
    for (const int i : {0, 2, 1}) {
        const QRectF panel(frame.left() + h * 0.16 + i * h * 0.15, top, h * 0.2, height);
        painter.fillRect(panel, i == 1 ? QColor(70, 90, 110) : QColor(170, 185, 200));
    }
    QFont font(QStringLiteral("Helvetica"));
    font.setPixelSize(int(h * 0.42));
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(QColor(70, 90, 110));
    // The text box starts at 0.75h, right of the third panel, which ends at 0.16h + 0.30h + 0.2h =
    // 0.66h.
    painter.drawText(QRectF(frame.left() + h * 0.75, frame.top(), frame.width() - h * 0.85, h), Qt::AlignCenter,
                     QStringLiteral("sorn"));
    return logo;
}

void frmRsrc::LoadPrintLogo(const QString &path)
{
    const QFileInfo file(path);
    // logoSize_ starts at -1, which no file size matches, so the first call always reads the file.
    if (path == logoPath_ && file.size() == logoSize_ && file.lastModified() == logoModified_)
        return;
    QImageReader reader(path);
    QImage picture = reader.read();
    if (picture.isNull())
        raiseError(481, QStringLiteral("Invalid picture: %1").arg(path));
    // Members change only after the null check, so a failed read keeps the remembered file data
    // too.
    printLogo_ = std::move(picture);
    logoPath_ = path;
    logoSize_ = file.size();
    logoModified_ = file.lastModified();
    showPrintLogo();
}

void frmRsrc::showPrintLogo() { imgPrintLogo->setPixmap(QPixmap::fromImage(printLogo_)); }

frmRsrc &frmRsrc::instance()
{
    if (!loaded())
        loaded() = std::make_unique<frmRsrc>();
    return *loaded();
}

void frmRsrc::Load() { instance(); }

// Deleting the window also deletes its labels; the next instance() builds a fresh one with the
// built-in logo and no remembered file.
void frmRsrc::Unload() { loaded().reset(); }

bool frmRsrc::IsLoaded() { return loaded() != nullptr; }
