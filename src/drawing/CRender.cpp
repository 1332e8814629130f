/*
 * Builds the off-screen buffer at the primary screen's work-area size, or 1 × 1 when there is no
 * screen.
 */
#include "CRender.h"

#include "PictureSurface.h"

#include <QGuiApplication>
#include <QScreen>

CRender::CRender() = default;
CRender::~CRender() = default;

void CRender::Init()
{
    QSize size(1, 1);
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        size = screen->availableGeometry().size();
    gBufferDC = std::make_unique<PictureSurface>(size.width(), size.height());
    gBufferImage = &gBufferDC->image();
}

void CRender::Destroy()
{
    // Cleared first, because it points into the surface freed next.
    gBufferImage = nullptr;
    gBufferDC.reset();
}
