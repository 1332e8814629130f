#pragma once

#include <memory>

class PictureSurface;
class QImage;

// An off-screen buffer as large as the desktop's work area.
class CRender
{
public:
    std::unique_ptr<PictureSurface> gBufferDC; // the drawing context, which holds the bitmap
    const QImage *gBufferImage = nullptr;      // the bitmap drawn into
    float gScaleWidth = 0.0f;
    float gScaleHeight = 0.0f;

    CRender();
    ~CRender();

    // Creates the buffer and its bitmap.
    void Init();
    // Releases both.
    void Destroy();
};
