#pragma once

#include <QWidget>

#include <array>

class QLabel;

// The hidden resource window of the print-out ("Resource Box"): two scratch pictures and the print
// logo that printing draws with. It is never shown; the start-up loads it and the main window's
// unload handling unloads it.
class frmRsrc : public QWidget
{
    Q_OBJECT

public:
    explicit frmRsrc(QWidget *parent = nullptr);

    std::array<QLabel *, 2> picTemp{}; // picTemp(0), picTemp(1)
    QLabel *imgPrintLogo = nullptr;

    // The one instance: loaded on first use, unloaded on demand.
    static frmRsrc &instance();
    static void Load();
    static void Unload();
    static bool IsLoaded();
};
