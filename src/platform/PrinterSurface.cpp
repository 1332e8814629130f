/*
 * Sends drawing to a printer the caller owns, or to a PDF writer filling an in-memory buffer;
 * paged_ points at whichever device pages, so geometry and page breaks work the same for both. A
 * PDF reaches its file only at EndDoc, through AtomicFile, after which a fresh writer is ready for
 * the next document. KillDoc aborts the printer job or drops the buffered pages.
 */
#include "PrinterSurface.h"

#include "AtomicFile.h"
#include "SornError.h"

#include <QFile>
#include <QPdfWriter>
#include <QPrinter>

PrinterSurface::PrinterSurface(QPrinter &printer) : PainterSurface(Kind::Printer), printer_(&printer), paged_(&printer)
{
    setDevice(&printer);
}

PrinterSurface::PrinterSurface(const QString &pdfFile, const QPageSize &pageSize, QPageLayout::Orientation orientation,
                               int resolution, const QMarginsF &marginsPoints)
    : PainterSurface(Kind::Printer), pdfFile_(pdfFile), pageSize_(pageSize), orientation_(orientation),
      resolution_(resolution), margins_(marginsPoints)
{
    startPdf();
}

PrinterSurface::~PrinterSurface()
{
    if (printer_)
        KillDoc();
    else
        endPainting(); // the document stays in memory and goes with the surface
}

void PrinterSurface::startPdf()
{
    endPainting();
    // The old writer goes before its buffer is emptied and reopened, since it writes into that
    // buffer.
    pdf_.reset();
    pdfBytes_.close();
    pdfBytes_.setData(QByteArray());
    pdfBytes_.open(QIODevice::WriteOnly);
    pdf_ = std::make_unique<QPdfWriter>(&pdfBytes_);
    pdf_->setResolution(resolution_);
    pdf_->setPageLayout(QPageLayout(pageSize_, orientation_, margins_, QPageLayout::Point));
    paged_ = pdf_.get();
    setDevice(pdf_.get());
}

QSizeF PrinterSurface::outerSizeTwips() const
{
    if (!paged_)
        return PainterSurface::outerSizeTwips();
    const QRectF page = paged_->pageLayout().fullRect(QPageLayout::Point);
    // Twenty twips per point (a point is 1/72 inch, a twip 1/1440): an A4 page about 595 points
    // wide is about 11906 twips.
    return QSizeF(page.width() * 20.0, page.height() * 20.0);
}

PrinterSurface::PageGeometry PrinterSurface::pageGeometry() const
{
    const QPageLayout layout = paged_->pageLayout();
    const QRectF page = layout.fullRect(QPageLayout::Point);
    const QRectF printable = layout.paintRect(QPageLayout::Point);
    PageGeometry geometry;
    geometry.pageTwips = QSizeF(page.width() * 20.0, page.height() * 20.0);
    geometry.printableTwips = QRectF(printable.x() * 20.0, printable.y() * 20.0, printable.width() * 20.0,
                                     printable.height() * 20.0);
    geometry.resolution = printer_ ? printer_->resolution() : resolution_;
    return geometry;
}

QString PrinterSurface::destination() const
{
    if (!printer_)
        return pdfFile_;
    return printer_->outputFileName().isEmpty() ? printer_->printerName() : printer_->outputFileName();
}

void PrinterSurface::NewPage()
{
    painter();
    if (!paged_->newPage())
        raiseError(482, QStringLiteral("Printer error"));
}

void PrinterSurface::EndDoc()
{
    // A document that never began painting has nothing to end or write.
    if (!isPainting())
        return;
    endPainting();
    if (printer_)
        return;
    // The surface is ready for the next document whether or not this one reaches its file.
    const QByteArray document = pdfBytes_.data();
    // The bytes are copied out first because startPdf empties the buffer.
    startPdf();
    AtomicFile::write(pdfFile_, document);
}

void PrinterSurface::KillDoc()
{
    if (!isPainting())
        return;
    if (printer_) {
        printer_->abort();
        endPainting();
        // A printer that writes a file leaves none behind.
        if (!printer_->outputFileName().isEmpty())
            QFile::remove(printer_->outputFileName());
        return;
    }
    endPainting();
    // Starting a new writer over an emptied buffer discards the pages drawn so far.
    startPdf();
}
