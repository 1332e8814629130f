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
    imgPrintLogo->resize(Twips::toPixels(int(PrintLogoWidth)), Twips::toPixels(int(PrintLogoHeight)));
    printLogo_ = builtInPrintLogo();
    showPrintLogo();
}

frmRsrc::~frmRsrc() = default;

PictureSurface &frmRsrc::picture(int index)
{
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
    const QRectF frame = QRectF(QPointF(0, 0), QSizeF(size)).adjusted(6, 6, -6, -6);
    painter.setPen(QPen(QColor(70, 90, 110), 8));
    painter.drawRoundedRect(frame, 24, 24);
    // Three door panels, the middle one in front.
    const double panelWidth = frame.height() * 0.42;
    const double top = frame.top() + frame.height() * 0.2;
    const double height = frame.height() * 0.6;
    for (int i = 0; i < 3; ++i) {
        const QRectF panel(frame.left() + frame.height() * 0.2 + i * panelWidth * 0.8, top, panelWidth, height);
        painter.fillRect(panel, i == 1 ? QColor(70, 90, 110) : QColor(170, 185, 200));
    }
    QFont font(QStringLiteral("Helvetica"));
    font.setPixelSize(int(frame.height() * 0.38));
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(QColor(70, 90, 110));
    const QRectF words(frame.left() + frame.height() * 0.2 + panelWidth * 2.8, frame.top(), 0, frame.height());
    painter.drawText(words.adjusted(0, 0, frame.right() - words.left() - frame.height() * 0.15, 0),
                     Qt::AlignVCenter | Qt::AlignRight, QStringLiteral("sorn"));
    return logo;
}

void frmRsrc::LoadPrintLogo(const QString &path)
{
    const QFileInfo file(path);
    if (path == logoPath_ && file.size() == logoSize_ && file.lastModified() == logoModified_)
        return;
    QImageReader reader(path);
    QImage picture = reader.read();
    if (picture.isNull())
        raiseError(481, QStringLiteral("Invalid picture: %1").arg(path));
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

void frmRsrc::Unload() { loaded().reset(); }

bool frmRsrc::IsLoaded() { return loaded() != nullptr; }
