#pragma once

#include <memory>

class PrinterSurface;

// The program's printer: a QPrinter with the default page setup, created on first use and released
// at the end of the run. Installing another printer surface replaces it (tests install a PDF
// printer); installing none goes back to the default printer.
PrinterSurface &gPrinter();
void installPrinter(std::unique_ptr<PrinterSurface> printer);
