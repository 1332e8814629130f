#pragma once

#include <QDialog>
#include <QImage>

#include <cstdint>
#include <memory>

class PagePicture;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class SornProject;

// The print preview: the offer one page at a time. Every page shown runs the print run again onto
// a hidden page picture with the printer's geometry and text metrics (so that its pages break as
// the printer's do and agree with the page count), stopping once the wanted page is complete, and
// shows that picture shrunk into picPreview.
class frmPreview : public QDialog
{
    Q_OBJECT

public:
    // Draws on a page picture of the printer's geometry.
    explicit frmPreview(SornProject &project, QWidget *parent = nullptr);
    // `page` is the hidden page the print run draws on; none: as above.
    frmPreview(SornProject &project, QWidget *parent, std::unique_ptr<PagePicture> page);
    ~frmPreview() override;

    QLabel *picPreview = nullptr;
    QFrame *shpShadow = nullptr;
    QPushButton *cmdPrev = nullptr;
    QLineEdit *txtPage = nullptr;
    QPushButton *cmdNext = nullptr;

    // The hidden page the print run draws on.
    PagePicture &picTemp() { return *picTemp_; }

    int16_t currentPage() const { return currentPage_; }

    // Renders the current page and shows it with its page indicator; a failed run is logged and
    // leaves both as they were.
    void RePrint();
    void cmdNext_Click();
    void cmdPrev_Click();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void Form_Load();
    // Sizes the window so that its page fills most of the height of the screen it opens on (its
    // width where the screen is narrow), keeping the page's aspect.
    void openAtReadableSize();
    void showPage();

    SornProject &project_;
    std::unique_ptr<PagePicture> picTemp_;
    int16_t currentPage_ = 1;
    int16_t pageCount_ = 1;
    double aspect_ = 1.0;
    bool loaded_ = false;
};
