#pragma once

#include <QDateTime>
#include <QImage>
#include <QWidget>

#include <array>
#include <memory>

class PictureSurface;
class QLabel;

// The hidden resource window of the print-out ("Resource Box"): two scratch pictures and the print
// logo that printing draws with. It is never shown; the start-up loads it and the main window's
// unload handling unloads it.
class frmRsrc : public QWidget
{
    Q_OBJECT

public:
    // The print logo's size on the page, in twips.
    static constexpr double PrintLogoWidth = 1755;
    static constexpr double PrintLogoHeight = 930;

    explicit frmRsrc(QWidget *parent = nullptr);
    ~frmRsrc() override;

    std::array<QLabel *, 2> picTemp{}; // picTemp(0), picTemp(1): show the scratch pictures
    QLabel *imgPrintLogo = nullptr;

    // The scratch picture behind picTemp(index): white, keeping what is drawn on it. Index 0 or 1,
    // else error 9.
    PictureSurface &picture(int index);

    // The picture imgPrintLogo holds: the built-in one until a logo file is loaded.
    const QImage &printLogo() const { return printLogo_; }
    // Loads the picture file into imgPrintLogo. A file unchanged since it was last loaded (same
    // path, size and modification time) is not read again, so the same picture is kept (a PDF
    // embeds it once). A file that is no picture raises error 481 and leaves the picture as it was.
    void LoadPrintLogo(const QString &path);
    // The built-in print logo: a plain picture of its own, 1755 x 930 twips.
    static QImage builtInPrintLogo();

    // The one instance: loaded on first use, unloaded on demand.
    static frmRsrc &instance();
    static void Load();
    static void Unload();
    static bool IsLoaded();

private:
    void showPrintLogo();

    std::array<std::unique_ptr<PictureSurface>, 2> pictures_;
    QImage printLogo_;
    // What the loaded logo file was when it was read.
    QString logoPath_;
    qint64 logoSize_ = -1;
    QDateTime logoModified_;
};
