/*
 * Builds the about dialog at fixed twips positions, with design-time keys as placeholder texts,
 * and then runs Form_Load to replace them with texts translated for the product concept. Concept 4
 * replaces the embedded logo with a file from the program folder. A mouse release on the logo
 * reaches picLogo_Click through the event filter. That handler reads the open project's door set
 * and its style's width limits from the database and shows them in a message box.
 */
#include "frmAbout.h"

#include "CDBCon.h"
#include "CDoorContainer.h"
#include "CLanguage.h"
#include "Conversions.h"
#include "ErrorFrame.h"
#include "MessageService.h"
#include "PictureBox.h"
#include "ProgramFolder.h"
#include "SornError.h"
#include "SornProject.h"
#include "Twips.h"
#include "WindowIcon.h"
#include "modMain.h"
#include "modPrint.h"
#include "modRender.h"

#include <QFile>
#include <QFrame>
#include <QIcon>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

namespace {

// All sizes below are in twips and are converted with Twips::toPixels only when a control is
// placed.
constexpr int WindowWidth = 4755;
constexpr int WindowHeight = 4215;
constexpr int Margin = 120;
constexpr int LogoWidth = 1500;
constexpr int LogoHeight = 600;

} // namespace

frmAbout::frmAbout(QWidget *owner)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                         | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmAbout"));
    // The title and the labels start with their translation keys; Form_Load overwrites them.
    setWindowTitle(QStringLiteral("TITLE_ABOUT"));
    setFixedSize(Twips::toPixels(WindowWidth), Twips::toPixels(WindowHeight));
    // Callers create the dialog on the stack and exec it, so closing it must not delete it.
    setAttribute(Qt::WA_DeleteOnClose, false);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    setAutoFillBackground(true);

    QFont arial(QStringLiteral("Arial"));
    arial.setPointSizeF(8.25);
    // Every label shares the Arial 8.25 font, shows plain text aligned to the top left, wraps, and
    // lets the white dialog show through.
    const auto label = [&](const char *name, const QRect &place) {
        auto *l = new QLabel(QString::fromLatin1(name), this);
        l->setObjectName(QString::fromLatin1(name));
        l->setFont(arial);
        l->setGeometry(place);
        l->setAttribute(Qt::WA_TranslucentBackground);
        l->setTextFormat(Qt::PlainText);
        l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        l->setWordWrap(true);
        return l;
    };
    // A 2-pixel plain rule across the inner width, at the given top.
    const auto line = [&](const char *name, int top) {
        auto *l = new QFrame(this);
        l->setObjectName(QString::fromLatin1(name));
        l->setFrameShape(QFrame::HLine);
        l->setFrameShadow(QFrame::Plain);
        l->setLineWidth(2);
        l->setGeometry(Twips::toPixels(Margin), Twips::toPixels(top), Twips::toPixels(WindowWidth - 2 * Margin), 2);
        return l;
    };

    // The blurb wraps left of the logo, inside the window.
    const int inner = WindowWidth - 2 * Margin;
    // With these constants, inner is 4755 - 240 = 4515, so the blurb is 4515 - 1500 - 120 = 2895
    // twips wide and stops one margin short of the logo.
    lblAbout = label("lblAbout", Twips::rect(Margin, Margin, inner - LogoWidth - Margin, 1935));
    lblAbout->setText(QStringLiteral("ABOUT_BLURB"));

    picLogo = new PictureBox(this);
    picLogo->setObjectName(QStringLiteral("picLogo"));
    // The logo sits in the top-right corner: left = 4755 - 120 - 1500 = 3135 twips.
    picLogo->setGeometry(Twips::rect(WindowWidth - Margin - LogoWidth, Margin, LogoWidth, LogoHeight));
    picLogo->setCursor(Qt::PointingHandCursor);
    // The filter routes mouse releases on the picture to picLogo_Click.
    picLogo->installEventFilter(this);
    // The design logo, embedded in the program.
    const QImage design(QStringLiteral(":/about/logo.png"));
    // The surface is cleared to white first, so a logo resource that fails to load leaves a white
    // box.
    picLogo->surface().setBackColor(0xFFFFFF);
    picLogo->surface().Cls();
    if (!design.isNull())
        modRender::DrawPictureFitted(design, picLogo->surface());

    Line1 = line("Line1", 2100);
    lblVersion = label("lblVersion", Twips::rect(Margin, 2160, inner, 240));
    lblVersion->setText(QStringLiteral("VERSION"));
    lblSysreqs = label("lblSysreqs", Twips::rect(Margin, 2400, inner, 480));
    lblSysreqs->setText(QStringLiteral("ABOUT_SYSREQS"));
    Line2 = line("Line2", 2940);
    lblAbout2 = label("lblAbout2", Twips::rect(Margin, 3000, inner, 700));
    // The line breaks in this label's text come from its CR LF pairs, not from wrapping.
    lblAbout2->setWordWrap(false);

    cmdClose = new QPushButton(QStringLiteral("GENERIC_CLOSE"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    // The button sits in the bottom-right corner: left 4755 - 120 - 1215 = 3420, top 4215 - 120 -
    // 375 = 3720 twips.
    cmdClose->setGeometry(Twips::rect(WindowWidth - Margin - 1215, WindowHeight - Margin - 375, 1215, 375));
    // As the default button, Enter closes the dialog.
    cmdClose->setDefault(true);
    connect(cmdClose, &QPushButton::clicked, this, [this] { cmdClose_Click(); });

    // The dialog is centred over its owner; without an owner, the window system places it.
    if (owner)
        move(owner->geometry().center() - rect().center());
    // This runs last, because Form_Load writes into every control created above.
    Form_Load();
}

void frmAbout::Form_Load()
{
    ErrorFrame frame("frmAbout", "Form_Load");
    // The concept number is appended to the keys, so concept 4 reads "TITLE_ABOUT4",
    // "ABOUT_BLURB4" and so on.
    const QString productConcept = QString::number(gProductConcept());
    CLanguage &language = gLanguage();
    // The title gets its own attempt, so failing to translate it does not stop the other texts.
    frame.attempt(100, [&] { setWindowTitle(language.TranslateControl(QStringLiteral("TITLE_ABOUT") + productConcept)); });
    // A missing icon is logged and the texts are set all the same.
    frame.attempt(200, [&] { WindowIcon::require(*this, gProductConcept()); });
    frame.run([&] {
        frame.step(300);
        lblAbout->setText(language.TranslateControl(QStringLiteral("ABOUT_BLURB") + productConcept));
        frame.step(400);
        QString version = language.TranslateControl(QStringLiteral("VERSION") + productConcept);
        // The price-list date is added in parentheses only when there is one.
        if (const QString priceList = modPrint::PriceListDateText(); !priceList.isEmpty())
            version += QStringLiteral(" (") + priceList + u')';
        lblVersion->setText(version);
        frame.step(500);
        const QString title = language.TranslateControl(QStringLiteral("TITLE") + productConcept);
        lblAbout2->setText(title + u' ' + QString::number(SORN_VERSION_MAJOR) + u'.' + QString::number(SORN_VERSION_MINOR)
                           + QStringLiteral(" (build ") + QString::number(SORN_VERSION_REVISION) + QStringLiteral(") ")
                           + QStringLiteral("\r\nCopyright \u00A9 ") + title + QStringLiteral("\r\nAll rights reserved."));
        frame.step(600);
        // Unlike the texts above, the requirements key carries no concept number.
        lblSysreqs->setText(language.TranslateControl(QStringLiteral("ABOUT_SYSREQS")));
        cmdClose->setText(language.TranslateControl(QStringLiteral("GENERIC_CLOSE")));
        frame.step(700);
        // Only concept 4 swaps in the logo file. A missing or unreadable file raises FileNotFound
        // after all texts are already set.
        if (gProductConcept() == 4) {
            const QImage logo(ProgramFolder::file(QStringLiteral("\\img\\logo") + productConcept + QStringLiteral(".jpg")));
            if (logo.isNull())
                raiseError(ErrNo::FileNotFound, QStringLiteral("No logo ") + productConcept);
            modRender::DrawPictureFitted(logo, picLogo->surface());
        }
    });
}

void frmAbout::cmdClose_Click()
{
    ErrorFrame frame("frmAbout", "cmdClose_Click");
    frame.run([&] {
        frame.step(100);
        // accept ends the exec of whoever opened the dialog.
        accept();
    });
}

void frmAbout::picLogo_Click()
{
    ErrorFrame frame("frmAbout", "picLogo_Click");
    frame.run([&] {
        frame.step(100);
        const std::shared_ptr<SornProject> project = gProject();
        // The report needs both an open project and its door set; without them the handler raises
        // ObjectNotSet.
        if (!project || !project->gDoors())
            raiseError(ErrNo::ObjectNotSet, QStringLiteral("No project with a door set"));
        const CDoorContainer &doors = *project->gDoors();
        // The width limits come from a stored procedure, given the door style number.
        ResultSet rows = gCon().GetRecordset(QStringLiteral("sp_get_door_dim ") + QString::number(doors.Style()));
        if (!rows.isValid())
            raiseError(ErrNo::ObjectNotSet, QStringLiteral("No door limits for style ") + QString::number(doors.Style()));
        int16_t xMin = 0;
        int16_t xMax = 0;
        // An empty result leaves both limits at 0, so the report shows "0-0".
        if (!rows.atEnd()) {
            xMin = Conv::toInteger(rows.value(QStringLiteral("x_min")));
            xMax = Conv::toInteger(rows.value(QStringLiteral("x_max")));
        }
        frame.step(200);
        // One CR LF-separated line each for the doors and style, the overlap, the width limits
        // with the current door width, and the colour with the profile description.
        const QString text = QStringLiteral("Doors: ") + QString::number(doors.NumDoors()) + QStringLiteral("x ")
                             + modPrint::GetArticleDesc(doors.Style()) + QStringLiteral("\r\n")
                             + QStringLiteral("Door Overlap: ") + QString::number(project->Overlap) + QStringLiteral("\r\n")
                             + QStringLiteral("Door Widths: ") + QString::number(xMin) + u'-' + QString::number(xMax)
                             + QStringLiteral(" (") + QString::number(project->DoorWidth()) + QStringLiteral(")\r\n")
                             + QStringLiteral("Color: ") + QString::number(project->DoorColor) + u'/'
                             + modPrint::GetArticleDesc(doors.gProfile) + QStringLiteral("\r\n");
        frame.step(300);
        Msg::box(text, Msg::OkOnly);
    });
}

bool frmAbout::eventFilter(QObject *watched, QEvent *event)
{
    // Only the release on the logo is handled, and it is consumed; all other events go to the base
    // filter.
    if (watched == picLogo && event->type() == QEvent::MouseButtonRelease) {
        picLogo_Click();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
