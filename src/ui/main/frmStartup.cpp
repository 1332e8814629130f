/*
 * Shows the start window, whose three picture buttons choose a blank project, a new one or opening
 * one. DoIt runs the window modally and returns that choice. LoadedForm keeps the window as a
 * single instance. Form_Load translates the texts and loads the background picture; if the picture
 * is missing it sets mEndAtOnce, and DoIt then returns StartupSteps::EndAtOnce without showing
 * anything. A button click stores mChoice and hides the window, which ends exec and hands the
 * choice back to DoIt.
 */
#include "frmStartup.h"

#include "CLanguage.h"
#include "ErrorFrame.h"
#include "LoadedForm.h"
#include "MessageService.h"
#include "modMain.h"
#include "modPrint.h"
#include "modSettings.h"
#include "OpenProject.h"
#include "ProgramFolder.h"
#include "StartupSteps.h"
#include "Twips.h"
#include "WindowIcon.h"

#include <QCheckBox>
#include <QFile>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

namespace {

// A button picture embedded in the program, its RGB(0,128,128) made transparent.
QIcon buttonPicture(const char *name)
{
    // Loads from the ":/start/" resources. A picture that fails to load yields an empty icon, and
    // no mask is made for it.
    QPixmap picture(QStringLiteral(":/start/") + QString::fromLatin1(name));
    if (!picture.isNull())
        picture.setMask(picture.createMaskFromColor(QColor(0, 128, 128), Qt::MaskInColor));
    return QIcon(picture);
}

// Makes a bold, plain-text label with a see-through background; its colour goes through the
// WindowText palette role.
QLabel *textLabel(QWidget *parent, const char *name, const QString &family, double points, const QColor &colour)
{
    auto *l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    QFont font(family);
    font.setPointSizeF(points);
    font.setBold(true);
    l->setFont(font);
    QPalette text = l->palette();
    text.setColor(QPalette::WindowText, colour);
    l->setPalette(text);
    l->setAttribute(Qt::WA_TranslucentBackground);
    l->setTextFormat(Qt::PlainText);
    return l;
}

} // namespace

frmStartup &frmStartup::instance() { return LoadedForm<frmStartup>::instance(); }

void frmStartup::Load() { instance(); }

void frmStartup::Unload() { LoadedForm<frmStartup>::unload(); }

bool frmStartup::IsLoaded() { return LoadedForm<frmStartup>::isLoaded(); }

frmStartup::frmStartup()
    : QDialog(nullptr, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                           | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmStartup"));
    setWindowTitle(QStringLiteral("TITLE_STARTUP"));
    // Fixed window size, given in twips.
    setFixedSize(Twips::toPixels(11985), Twips::toPixels(8715));
    // Under the picture (and in place of a picture too small for the window) a dark ground keeps
    // the white labels readable.
    QPalette ground = palette();
    ground.setColor(QPalette::Window, QColor(40, 52, 70));
    setPalette(ground);
    setAutoFillBackground(true);

    // Each button is a flat 615-twip square at x 600 whose icon fills it. The three buttons sit
    // 780 twips apart, at 5520, 6300 and 7080, each beside its label.
    const auto button = [this](const char *name, const char *picture, int top) {
        auto *b = new QPushButton(this);
        b->setObjectName(QString::fromLatin1(name));
        b->setGeometry(Twips::rect(600, top, 615, 615));
        b->setAutoDefault(false);
        b->setFlat(true);
        b->setIcon(buttonPicture(picture));
        b->setIconSize(b->size());
        b->setCursor(Qt::PointingHandCursor);
        return b;
    };
    const auto label = [this](const char *name, const char *key, int top) {
        QLabel *l = textLabel(this, name, QStringLiteral("Arial"), 8.25, Qt::white);
        l->setText(QString::fromLatin1(key));
        l->setGeometry(Twips::rect(1380, top, 5000, 615));
        return l;
    };
    cmdNew = button("cmdNew", "start_new.png", 5520);
    cmdOpen = button("cmdOpen", "start_open.png", 6300);
    cmdBlank = button("cmdBlank", "start_blank.png", 7080);
    // Enter picks a blank project.
    cmdBlank->setDefault(true);
    lblNew = label("lblNew", "ST_PROJ_NEW", 5520);
    lblOpen = label("lblOpen", "ST_PROJ_OPEN", 6300);
    lblBlank = label("lblBlank", "ST_PROJ_BLANK", 7080);

    // The box and its label are created hidden and disabled. The label's event filter only acts
    // while the label is enabled, so label clicks do nothing as long as it stays disabled.
    chkAutoStartup = new QCheckBox(QStringLiteral("CHK_AUTO_NEW_PROJECT"), this);
    chkAutoStartup->setObjectName(QStringLiteral("chkAutoStartup"));
    chkAutoStartup->setGeometry(Twips::rect(11400, 8160, 195, 195));
    chkAutoStartup->setChecked(true);
    chkAutoStartup->setEnabled(false);
    chkAutoStartup->setVisible(false);
    lblAutoStartup = label("lblAutoStartup", "CHK_AUTO_NEW_PROJECT", 8100);
    lblAutoStartup->setGeometry(Twips::rect(6300, 8100, 5000, 300));
    lblAutoStartup->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblAutoStartup->setEnabled(false);
    lblAutoStartup->setVisible(false);
    lblAutoStartup->installEventFilter(this);

    lblStartupVersion = textLabel(this, "lblStartupVersion", QStringLiteral("Verdana"), 12, Qt::white);
    lblStartupVersion->setText(QStringLiteral("STARTUP_VERSION"));
    lblStartupVersion->setGeometry(Twips::rect(4800, 7560, 6600, 420));
    lblStartupVersion->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Uses the dialog palette's HighlightedText colour.
    lblPriceListVersion = textLabel(this, "lblPriceListVersion", QStringLiteral("Verdana"), 8.25,
                                    palette().color(QPalette::HighlightedText));
    lblPriceListVersion->setGeometry(Twips::rect(4800, 7260, 6600, 300));
    lblPriceListVersion->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    connect(cmdBlank, &QPushButton::clicked, this, [this] { cmdBlank_Click(); });
    connect(cmdNew, &QPushButton::clicked, this, [this] { cmdNew_Click(); });
    connect(cmdOpen, &QPushButton::clicked, this, [this] { cmdOpen_Click(); });
    connect(chkAutoStartup, &QCheckBox::clicked, this, [this] { chkAutoStartup_Click(); });
}

void frmStartup::Form_Load()
{
    ErrorFrame frame("frmStartup", "Form_Load");
    frame.run([&] {
        // The product concept number is appended to several keys and to the picture's file name.
        // For example, concept 2 gives "TITLE_STARTUP2" and "start2.jpg".
        const QString productConcept = QString::number(gProductConcept());
        frame.step(100);
        WindowIcon::apply(*this, gProductConcept());
        frame.step(200);
        CLanguage &language = gLanguage();
        setWindowTitle(language.TranslateControl(QStringLiteral("TITLE_STARTUP") + productConcept));
        frame.step(300);
        for (QLabel *l : {lblAutoStartup, lblNew, lblOpen, lblBlank})
            l->setText(language.TranslateControl(l->text()));
        frame.step(400);
        lblStartupVersion->setText(language.TranslateControl(QStringLiteral("STARTUP_VERSION") + productConcept));
        frame.step(500);
        lblPriceListVersion->setText(modPrint::PriceListDateText());
        frame.step(600);
        const QString picture = ProgramFolder::file(QStringLiteral("\\img\\Icons\\start") + productConcept + QStringLiteral(".jpg"));
        if (QFile::exists(picture))
            mPicture.load(picture);
        // The picture stays null both when the file is missing and when it exists but fails to
        // load.
        if (mPicture.isNull()) {
            // Without its picture the window is not shown: the program ends once the user knows why.
            mEndAtOnce = true;
            Msg::box(language.TranslateControl(QStringLiteral("ERROR_LOADING")), Msg::OkOnly,
                     language.TranslateControl(QStringLiteral("TITLE") + productConcept));
        }
    });
}

int32_t frmStartup::DoIt()
{
    int32_t choice = 0;
    ErrorFrame frame("frmStartup", "DoIt");
    frame.run([&] {
        frame.step(100);
        // Returns without exec, so the window is never shown.
        if (mEndAtOnce) {
            choice = StartupSteps::EndAtOnce;
            return;
        }
        exec();
        // Whatever mChoice holds when exec returns, including after the close box, is returned as
        // the choice.
        choice = mChoice;
    });
    return choice;
}

void frmStartup::choose(int32_t choice, const char *procedure)
{
    ErrorFrame frame("frmStartup", procedure);
    frame.run([&] {
        frame.step(100);
        // Only the blank choice (1) clears the current project; new (2) and open (3) leave it in
        // place.
        if (choice == 1)
            gProject().reset();
        frame.step(200);
        mChoice = choice;
        // Hiding a modal dialog ends its exec, which returns control to DoIt.
        hide();
    });
}

void frmStartup::cmdBlank_Click() { choose(1, "cmdBlank_Click"); }
void frmStartup::cmdNew_Click() { choose(2, "cmdNew_Click"); }
void frmStartup::cmdOpen_Click() { choose(3, "cmdOpen_Click"); }

void frmStartup::chkAutoStartup_Click()
{
    ErrorFrame frame("frmStartup", "chkAutoStartup_Click");
    frame.run([&] {
        frame.step(100);
        modSettings::WriteIniSetting(QStringLiteral("General"), QStringLiteral("NewStartup"),
                                     chkAutoStartup->isChecked() ? QStringLiteral("Yes") : QStringLiteral("No"));
    });
}

void frmStartup::lblAutoStartup_Click()
{
    ErrorFrame frame("frmStartup", "lblAutoStartup_Click");
    frame.run([&] {
        frame.step(100);
        // setChecked does not emit clicked, so the stored setting is written by calling
        // chkAutoStartup_Click directly.
        chkAutoStartup->setChecked(!chkAutoStartup->isChecked());
        frame.step(200);
        chkAutoStartup_Click();
    });
}

void frmStartup::paintEvent(QPaintEvent *event)
{
    // The base class paints the dark ground first; the picture is then drawn unscaled at the
    // top-left over it, and the child widgets paint on top.
    QDialog::paintEvent(event);
    if (!mPicture.isNull()) {
        QPainter painter(this);
        painter.drawPixmap(0, 0, mPicture);
    }
}

void frmStartup::keyPressEvent(QKeyEvent *event)
{
    // Escape does not close the start window: only its buttons and its close box do.
    if (event->key() == Qt::Key_Escape) {
        // Accepting the key keeps it from reaching QDialog, which would reject the dialog.
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool frmStartup::eventFilter(QObject *watched, QEvent *event)
{
    // Turns a release on the enabled label into a click of the box, and consumes the event.
    if (watched == lblAutoStartup && event->type() == QEvent::MouseButtonRelease && lblAutoStartup->isEnabled()) {
        lblAutoStartup_Click();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
