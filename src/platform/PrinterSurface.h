#pragma once

#include "PainterSurface.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>

#include <memory>

class QPagedPaintDevice;
class QPdfWriter;
class QPrinter;

// A printer, or a PDF file written like a printed document. The first drawing starts the
// document (measuring texts does not); NewPage ends a page, EndDoc ends the document (printed, or
// the PDF file written in one piece), KillDoc abandons it (nothing printed, no file). A surface
// destroyed before EndDoc abandons its document. The twip scale runs from the top-left corner of
// the printable area; Width and Height are the whole page in twips.
class PrinterSurface : public PainterSurface
{
public:
    // Where a page's parts lie: the whole page and its printable area in twips, and the resolution
    // (dots per inch) at which the printer measures texts.
    struct PageGeometry
    {
        QSizeF pageTwips;
        QRectF printableTwips;
        int resolution = 600;
    };

    // Prints on the printer, which outlives the surface.
    explicit PrinterSurface(QPrinter &printer);
    // Writes a PDF file of pages of the size and orientation, at the resolution (dots per inch),
    // with the margins (points) around the printable area.
    explicit PrinterSurface(const QString &pdfFile, const QPageSize &pageSize = QPageSize(QPageSize::A4),
                            QPageLayout::Orientation orientation = QPageLayout::Portrait, int resolution = 600,
                            const QMarginsF &marginsPoints = QMarginsF());
    ~PrinterSurface() override;

    PageGeometry pageGeometry() const;
    // The printer it prints on; none for a PDF file.
    QPrinter *printer() const { return printer_; }
    // Where the document goes, for a person to read: the file written, else the printer's name.
    QString destination() const;

    bool isPrinter() const override { return true; }
    void NewPage() override;
    void EndDoc() override;
    void KillDoc() override;

protected:
    QSizeF outerSizeTwips() const override;

private:
    void startPdf();

    QPrinter *printer_ = nullptr;
    QString pdfFile_;
    QPageSize pageSize_;
    QPageLayout::Orientation orientation_ = QPageLayout::Portrait;
    int resolution_ = 600;
    QMarginsF margins_;
    QBuffer pdfBytes_;
    std::unique_ptr<QPdfWriter> pdf_;
    QPagedPaintDevice *paged_ = nullptr;
};
