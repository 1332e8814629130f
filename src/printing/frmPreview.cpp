/*
 * Shows the project's printout one page at a time in a modal dialog whose controls are placed in
 * twips. Each page shown sets the global print page, runs the print onto the hidden PagePicture
 * and puts a stretched copy into picPreview. Form_Load must run first: it sets aspect_, which the
 * later sizing uses, counts the pages once and renders page 1. The buttons step currentPage_ and
 * render again, and loaded_ keeps resizeEvent from showing a page before one is drawn.
 */
#include "frmPreview.h"

#include "CLanguage.h"
#include "ErrorFrame.h"
#include "PagePicture.h"
#include "PrintOutput.h"
#include "ProgramFolder.h"
#include "SornProject.h"
#include "Twips.h"
#include "WaitCursor.h"
#include "WindowIcon.h"
#include "modMain.h"
#include "modPrint.h"

#include <QApplication>
#include <QGuiApplication>
#include <QFile>
#include <QFrame>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScopeGuard>

frmPreview::frmPreview(SornProject &project, QWidget *parent) : frmPreview(project, parent, nullptr) {}

frmPreview::frmPreview(SornProject &project, QWidget *parent, std::unique_ptr<PagePicture> page)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint
                          | Qt::WindowMaximizeButtonHint),
      project_(project)
{
    setObjectName(QStringLiteral("frmPreview"));
    setWindowTitle(QStringLiteral("TITLE_PREVIEW"));
    setModal(true);
    // 5805 − 120 = 5685 by 8580 − 405 = 8175 twips, which is 379 by 545 pixels.
    resize(Twips::toPixels(5805 - 120), Twips::toPixels(8580 - 405));

    shpShadow = new QFrame(this);
    shpShadow->setObjectName(QStringLiteral("shpShadow"));
    shpShadow->setStyleSheet(QStringLiteral("background-color: rgb(128, 128, 128); border: none;"));
    // The shadow has the page's size and sits 120 twips right of and below picPreview; made first,
    // it lies under the page.
    shpShadow->setGeometry(Twips::rect(300, 180, 5415, 7455));
    picPreview = new QLabel(this);
    picPreview->setObjectName(QStringLiteral("picPreview"));
    picPreview->setAutoFillBackground(true);
    picPreview->setScaledContents(false);
    picPreview->setGeometry(Twips::rect(180, 60, 5415, 7455));
    cmdPrev = new QPushButton(QStringLiteral("GENERIC_PREV_PAGE"), this);
    cmdPrev->setObjectName(QStringLiteral("cmdPrev"));
    cmdPrev->setGeometry(Twips::rect(420, 7860, 1875, 315));
    cmdPrev->setEnabled(false);
    txtPage = new QLineEdit(this);
    txtPage->setObjectName(QStringLiteral("txtPage"));
    txtPage->setAlignment(Qt::AlignCenter);
    txtPage->setReadOnly(true);
    txtPage->setGeometry(Twips::rect(2280, 7860, 975, 315));
    cmdNext = new QPushButton(QStringLiteral("GENERIC_NEXT_PAGE"), this);
    cmdNext->setObjectName(QStringLiteral("cmdNext"));
    cmdNext->setGeometry(Twips::rect(3240, 7860, 1875, 315));
    connect(cmdNext, &QPushButton::clicked, this, &frmPreview::cmdNext_Click);
    connect(cmdPrev, &QPushButton::clicked, this, &frmPreview::cmdPrev_Click);

    // The hidden page must exist before Form_Load, which takes its aspect and renders into it.
    picTemp_ = page ? std::move(page) : std::make_unique<PagePicture>(gPrinter().pageGeometry());
    Form_Load();
    // Needs aspect_ from Form_Load; its resize also rescales the page already drawn.
    openAtReadableSize();
}

frmPreview::~frmPreview() = default;

void frmPreview::Form_Load()
{
    ErrorFrame frame("frmPreview", "Form_Load");
    frame.run([&] {
        frame.step(100);
        CLanguage &language = gLanguage();
        setWindowTitle(language.TranslateControl(windowTitle()));
        cmdPrev->setText(language.TranslateControl(cmdPrev->text()));
        cmdNext->setText(language.TranslateControl(cmdNext->text()));
        WindowIcon::apply(*this, gProductConcept());
        frame.step(200);
        // Width over height of the hidden page; every later sizing keeps it.
        aspect_ = picTemp_->Width() / picTemp_->Height();
        currentPage_ = 1;
        // The run is the same every time while the window is open: one count serves it.
        pageCount_ = modPrint::GetPageCount(project_);
        frame.step(300);
        {
            const WaitCursor cursor;
            RePrint();
        }
        frame.step(400);
        // With a single page both step buttons stay off.
        if (pageCount_ == 1)
            cmdNext->setEnabled(false);
    });
    loaded_ = true;
}

void frmPreview::openAtReadableSize()
{
    // The share of the screen's free height (and width) the window takes: the rest is left for its
    // title bar and for the window it was opened from.
    constexpr double ScreenShare = 0.9;
    const QScreen *screen = parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen();
    if (!screen || !(aspect_ > 0))
        return;
    const QRect room = screen->availableGeometry();
    // Around the page as designed: the left margin and the shadow beside it, the button row under it.
    const int besidePage = width() - picPreview->width();
    const int underPage = Twips::toPixels(240) + cmdPrev->height();
    // E.g. a free area of 1920 by 1040 pixels, a 361-pixel page in the 379-pixel window
    // (besidePage 18), 21-pixel buttons (underPage 37) and aspect 0.7: pageHeight = 936 − 37 =
    // 899, and the window becomes 647 by 936.
    int pageHeight = int(room.height() * ScreenShare) - underPage;
    // On a narrow screen the width bounds the page and the height follows from the aspect.
    if (besidePage + pageHeight * aspect_ > room.width() * ScreenShare)
        pageHeight = int((room.width() * ScreenShare - besidePage) / aspect_);
    if (pageHeight <= 0)
        return;
    resize(besidePage + int(pageHeight * aspect_), pageHeight + underPage);
}

void frmPreview::RePrint()
{
    ErrorFrame frame("frmPreview", "RePrint");
    frame.run([&] {
        frame.step(100);
        // The print run reads the wanted page from this global.
        gPrintPage() = currentPage_;
        frame.step(200);
        modPrint::PrintProject(project_, picTemp_.get(), false);
        frame.step(300);
        showPage();
        frame.step(400);
        txtPage->setText(QString::number(currentPage_) + QStringLiteral(" / ") + QString::number(pageCount_));
    });
}

void frmPreview::showPage()
{
    // A plain stretched copy of the page's pixels.
    picPreview->setPixmap(QPixmap::fromImage(
        picTemp_->image().scaled(picPreview->size(), Qt::IgnoreAspectRatio, Qt::FastTransformation)));
}

void frmPreview::cmdNext_Click()
{
    ErrorFrame frame("frmPreview", "cmdNext_Click");
    frame.run([&] {
        currentPage_ = Conv::toInteger(currentPage_ + 1);
        // Reaching the last page, e.g. 5 of 5, turns Next off; after any step forward Prev is on.
        if (currentPage_ >= pageCount_)
            cmdNext->setEnabled(false);
        cmdPrev->setEnabled(true);
        const WaitCursor cursor;
        RePrint();
    });
}

void frmPreview::cmdPrev_Click()
{
    ErrorFrame frame("frmPreview", "cmdPrev_Click");
    frame.run([&] {
        currentPage_ = Conv::toInteger(currentPage_ - 1);
        if (currentPage_ <= 1)
            cmdPrev->setEnabled(false);
        // Next comes back after a step back unless there is a single page.
        if (pageCount_ > 1)
            cmdNext->setEnabled(true);
        const WaitCursor cursor;
        RePrint();
    });
}

void frmPreview::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    if (!picPreview)
        return;
    // Sizing works in twips: a height of 545 pixels is 8175 twips; less 240 and 315 for the
    // buttons gives a page 7620 high and, at aspect 0.7, 5334 wide, shown as 356 by 508 pixels.
    const int innerHeight = Twips::fromPixels(height());
    const int buttonHeight = Twips::fromPixels(cmdPrev->height());
    if (innerHeight > 200) {
        const int pageHeight = innerHeight - 240 - buttonHeight;
        const int pageWidth = int(pageHeight * aspect_);
        if (pageHeight > 0 && pageWidth > 0) {
            picPreview->resize(Twips::toPixels(pageWidth), Twips::toPixels(pageHeight));
            shpShadow->resize(picPreview->size());
        }
    }
    // Centres the page and the button row across the width, keeping the shadow 120 twips (8
    // pixels) right of the page.
    if (picPreview->width() < width()) {
        picPreview->move((width() - picPreview->width()) / 2, picPreview->y());
        shpShadow->move(picPreview->x() + Twips::toPixels(120), shpShadow->y());
        const int row = cmdPrev->width() + txtPage->width() + cmdNext->width();
        cmdPrev->move((width() - row) / 2, cmdPrev->y());
        txtPage->move(cmdPrev->x() + cmdPrev->width(), txtPage->y());
        cmdNext->move(txtPage->x() + txtPage->width(), cmdNext->y());
    }
    // The buttons sit 180 twips (12 pixels) below the page, whatever its new height.
    const int top = picPreview->y() + picPreview->height() + Twips::toPixels(180);
    for (QWidget *control : {static_cast<QWidget *>(cmdPrev), static_cast<QWidget *>(txtPage), static_cast<QWidget *>(cmdNext)})
        control->move(control->x(), top);
    if (loaded_)
        showPage();
}
