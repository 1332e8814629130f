#pragma once

#include <QImage>
#include <QString>

#include <cstdint>

// One picture of the control. The file is decoded once, when it is loaded, into the pixel format
// of the control's back buffer, so painting only scales and copies it.
class CImageHolder
{
public:
    // Reads the file as a picture (the format is taken from its content). Afterwards the holder
    // is loaded exactly when the file could be read; a failure is not reported. Only regular
    // files are opened, and a picture beyond Qt's allocation limit counts as unreadable.
    // FileName is left alone: the caller keeps the name it gave.
    void LoadFromFile(const QString &fileName);

    // Drops the picture; FileName stays.
    void Unload();

    bool IsLoaded() const { return !Picture.isNull(); }
    int32_t width() const { return Picture.width(); }
    int32_t height() const { return Picture.height(); }

    QImage Picture;   // premultiplied ARGB32, ready to be drawn; null when not loaded
    QString FileName; // the file as the host named it
};
