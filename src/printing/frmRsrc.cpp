#include "frmRsrc.h"

#include <QLabel>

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
    }
    imgPrintLogo = new QLabel(this);
    imgPrintLogo->setObjectName(QStringLiteral("imgPrintLogo"));
}

frmRsrc &frmRsrc::instance()
{
    if (!loaded())
        loaded() = std::make_unique<frmRsrc>();
    return *loaded();
}

void frmRsrc::Load() { instance(); }

void frmRsrc::Unload() { loaded().reset(); }

bool frmRsrc::IsLoaded() { return loaded() != nullptr; }
