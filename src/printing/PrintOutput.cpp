/*
 * Keeps the program's single printer surface in a function-local static. It is built on first use
 * over a high-resolution default QPrinter, or replaced by an installed one, and release is
 * registered with modMain to drop both.
 */
#include "PrintOutput.h"

#include "PrinterSurface.h"
#include "modMain.h"

#include <QPrinter>

namespace {

struct Printer
{
    std::unique_ptr<QPrinter> device; // of the default printer only
    std::unique_ptr<PrinterSurface> surface;
};

Printer &printerInUse()
{
    static Printer printer;
    return printer;
}

void release()
{
    // The surface abandons an unfinished document before its device goes.
    printerInUse().surface.reset();
    printerInUse().device.reset();
}

} // namespace

PrinterSurface &gPrinter()
{
    Printer &printer = printerInUse();
    if (!printer.surface) {
        printer.device = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer.surface = std::make_unique<PrinterSurface>(*printer.device);
        modMain::AddReleaseHook(release);
    }
    return *printer.surface;
}

void installPrinter(std::unique_ptr<PrinterSurface> printer)
{
    // Releasing first frees the old surface before its device; an installed surface comes with no
    // device of its own.
    release();
    if (printer) {
        printerInUse().surface = std::move(printer);
        modMain::AddReleaseHook(release);
    }
}
