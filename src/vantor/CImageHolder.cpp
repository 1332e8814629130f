#include "CImageHolder.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>

namespace {

constexpr QImage::Format drawingFormat = QImage::Format_ARGB32_Premultiplied;

// Bytes the converted picture would take, against the limit the reader applies to decoding.
bool fitsAllocationLimit(const QSize &size)
{
    const int limitMB = QImageReader::allocationLimit();
    if (limitMB <= 0 || !size.isValid())
        return true;
    const qint64 bytes = qint64(size.width()) * size.height() * 4;
    return bytes <= qint64(limitMB) * 1024 * 1024;
}

} // namespace

void CImageHolder::LoadFromFile(const QString &fileName)
{
    if (IsLoaded())
        Unload();
    if (fileName.isEmpty())
        return;
    // A pipe or device would block the user-interface thread on open or read.
    if (!QFileInfo(fileName).isFile())
        return;
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return;
    QImageReader reader(&file);
    reader.setDecideFormatFromContent(true);
    reader.setAutoTransform(false);
    if (!fitsAllocationLimit(reader.size()))
        return;
    QImage decoded = reader.read();
    if (decoded.isNull() || !fitsAllocationLimit(decoded.size()))
        return;
    Picture = decoded.convertToFormat(drawingFormat);
}

void CImageHolder::Unload() { Picture = QImage(); }
