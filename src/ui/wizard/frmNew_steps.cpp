// The wizard's set-up, its step machine, the navigation buttons and the painting of the window.

#include "frmNew.h"

#include "CComboMouseHandler.h"
#include "CDoorContainer.h"
#include "CatalogueLists.h"
#include "DoorChoices.h"
#include "ErrorFrame.h"
#include "MessageService.h"
#include "PainterSurface.h"
#include "PictureBox.h"
#include "ProgramFolder.h"
#include "SornError.h"
#include "TextTranslator.h"
#include "Twips.h"
#include "WaitCursor.h"
#include "WizardArt.h"
#include "WizardSteps.h"
#include "modExtra.h"
#include "modLanguage.h"
#include "modMain.h"
#include "modPrices.h"
#include "modPrint.h"
#include "modRender.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFrame>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>

namespace {

// A picture file of the program folder, or error 53 when it cannot be read.
QImage programPicture(const QString &backslashPath)
{
    // The backslash path is resolved against the program folder.
    const QString path = ProgramFolder::file(backslashPath);
    QImage picture(path);
    // QImage is null both for a missing file and for one it cannot decode.
    if (picture.isNull())
        raiseError(ErrNo::FileNotFound, QStringLiteral("Cannot read the picture ") + path);
    return picture;
}

// A line's text centred on a picture box's persistent image, in bold white, moved left and up by
// the twips given.
void printCentred(PictureBox &box, const QString &text, int leftTwips, int upTwips)
{
    const int left = Twips::toPixels(leftTwips);
    const int up = Twips::toPixels(upTwips);
    // Drawing goes into the box's persistent image, so the text survives repaints, and Refresh
    // shows it.
    QImage &image = box.surface().editImage();
    QPainter painter(&image);
    QFont font = box.font();
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::white);
    const QFontMetrics metrics(font);
    // For example, an image 200 pixels wide and a text 80 pixels wide give x = 100 - 40 - left =
    // 60 when left is 0.
    const int x = image.width() / 2 - metrics.horizontalAdvance(text) / 2 - left;
    const int y = image.height() / 2 - metrics.height() / 2 - up;
    painter.drawText(QRect(x, y, metrics.horizontalAdvance(text) + 2, metrics.height()), Qt::AlignLeft | Qt::AlignTop, text);
    painter.end();
    box.surface().Refresh();
}

// Shows the picture over the whole box, replacing what the box showed.
void showPicture(PictureBox &box, const QImage &picture)
{
    QImage &image = box.surface().editImage();
    QPainter painter(&image);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // The picture is scaled to the whole image rectangle, smoothly, whatever its own size.
    painter.drawImage(image.rect(), picture);
    painter.end();
    box.surface().Refresh();
}

} // namespace

void frmNew::Form_Load()
{
    ErrorFrame frame("frmNew", "Form_Load");
    // The door-kind text belongs to the open project until this run finishes.
    doorKindTextAtLoad_ = gDoorKindText();
    frame.run([&] {
        frame.step(100);
        // 0 marks the run as not cancelled; Cancel sets -1.
        gNewProjectCancelled() = 0;
        // Interior model 4 stays until a model is chosen from the list.
        gFurModel = 4;

        frame.step(200);
        // With doors hidden, only layout options 0 and 5 stay, and the layout frame shrinks to
        // their height of 1155 twips.
        if (gHideDoors() == 1) {
            for (int i = 1; i <= 4; ++i) {
                picLayout[i]->hide();
                optType[i]->hide();
            }
            frmLayout->resize(frmLayout->width(), Twips::toPixels(1155));
        }

        // A missing icon leaves the window without one; the set-up goes on.
        frame.attempt(300, [&] {
            // The icon name carries the product concept, for example sorn4.ico for concept 4.
            setWindowIcon(QIcon(QPixmap::fromImage(
                programPicture(QStringLiteral("\\img\\Icons\\sorn") + QString::number(gProductConcept()) + QStringLiteral(".ico")))));
        });

        frame.step(400);
        // The title, like the texts below, holds a translation key that is replaced by its
        // translation.
        setWindowTitle(translated(windowTitle()));

        frame.step(500);
        // Concept 4 has no position-stop box at the start; GotoStep revisits this on every step.
        const bool concept4 = gProductConcept() == 4;
        chkPositionStop->setVisible(!concept4);
        chkPositionStop->setEnabled(!concept4);

        frame.step(600);
        SetColor();

        frame.step(700);
        for (QPushButton *b : {cmdCancel, cmdBack, cmdForward, cmdFinish})
            b->setText(translated(b->text()));
        for (QLabel *l : {lblDoorType, lblDoorNo, lblDesignType, lblMeasures, lblMHeight, lblMCeiling, lblMWidth[0],
                          lblMWidth[1], lblMWidth[2], lblMDepth[0], lblMDepth[1], lblMDepth[2], lblMWidth2, lblHelp,
                          lblWallType, lblInteriorModel})
            l->setText(translated(l->text()));
        for (QCheckBox *c : {chkExView[0], chkExView[1], chkPositionStop})
            c->setText(translated(c->text()));
        // Element 0 stays hidden; it serves only as the template for the geometry of the options
        // created below.
        optDoorType[0]->hide();
        for (QRadioButton *o : {optSeparateFillings[0], optSeparateFillings[1], optDividers[0], optDividers[1]})
            o->setText(translated(o->text()));

        frame.step(800);
        const auto offered = WizardSteps::OfferedDoorKinds(gDBUCGroups().items(3).get(),
                                                           WizardSteps::SwitchIsOn(translated(QStringLiteral("SHOW_DOORS"))),
                                                           WizardSteps::SwitchIsOn(translated(QStringLiteral("SHOW_FOLDING_DOORS"))));
        const QRect templ = optDoorType[0]->geometry();
        for (const WizardSteps::OfferedKind &kind : offered) {
            auto *option = new QRadioButton(kind.name, frmDoors);
            option->setObjectName(QStringLiteral("optDoorType(%1)").arg(kind.element));
            // Each option keeps the template's x, width and height, and is moved down from the
            // template by its kind's offset in twips.
            option->setGeometry(templ.x(), Twips::toPixels(Twips::fromPixels(templ.y()) + kind.topOffsetTwips),
                                templ.width(), templ.height());
            // The Tag property holds the kind's id as text.
            option->setProperty("Tag", QString::number(kind.id));
            option->show();
            const int16_t element = kind.element;
            connect(option, &QRadioButton::clicked, this, [this, element] { optDoorType_Click(element); });
            // Options are appended after the template, so the first offered kind is element 1.
            optDoorType.push_back(option);
        }

        frame.step(900);
        // More than one element means at least one kind was offered. The first is checked and its
        // click handling run, as if the user had chosen it.
        if (optDoorType.size() > 1) {
            optDoorType[1]->setChecked(true);
            optDoorType_Click(1);
        } else {
            // No kind offered: the wizard works as for "no doors".
            chooseDoorKind(WizardSteps::KindNone);
        }

        frame.step(1000);
        for (QRadioButton *o : optType)
            o->setText(translated(o->text()));

        frame.step(1100);
        // Without wall types (group 2) the list and its label are hidden.
        if (const auto wallTypes = gDBUCGroups().items(2)) {
            cmbWallType->setEnabled(true);
            for (const auto &choice : wallTypes->gUCItems)
                if (choice)
                    cmbWallType->addItem(choice->gName, choice->gId);
            if (cmbWallType->count() > 0)
                cmbWallType->setCurrentIndex(0);
        } else {
            cmbWallType->hide();
            lblWallType->hide();
        }

        frame.step(1200);
        if (gDBUCGroups().items(1)) {
            // Only enabled here; txtDepth_LostFocus fills the list once a depth is known.
            cmbInteriorModel->setEnabled(true);
        } else {
            cmbInteriorModel->hide();
            lblInteriorModel->hide();
        }

        // A missing logo leaves its place empty.
        frame.attempt(1300, [&] {
            imgSornLogo->setPixmap(QPixmap::fromImage(
                programPicture(QStringLiteral("\\img\\Icons\\logo") + QString::number(gProductConcept()) + QStringLiteral(".jpg"))));
        });

        frame.step(1400);
        GotoStep(WizardSteps::StepKindAndLayout);

        frame.step(1500);
        // Every other step frame is moved onto step 0's position, so each step shows in the same
        // place.
        for (int i : {5, 1, 2, 3, 4, 6, 7})
            frmStep[i]->move(frmStep[0]->pos());

        frame.step(1600);
        // No layout is chosen yet; 0 is also a layout without total width.
        mLayoutType = 0;

        frame.step(1700);
        PopulateSGTreeView();
        PopulateEPreviews();

        frame.step(1800);
        // Printed after SetColor, which replaces these boxes' images with the blue pictures; text
        // printed before would be painted over.
        printCentred(*picCancel, translated(QStringLiteral("WIZARD_CANCEL")), 0, 0);
        printCentred(*picDoorChoser, translated(QStringLiteral("WIZARD_HELP_CHOSE_DOOR")), 20, 20);

        // A missing measuring sketch leaves its box empty.
        frame.attempt(1900, [&] {
            // The sketch is scaled to fit the measuring box's surface.
            modRender::DrawPictureFitted(programPicture(QStringLiteral("\\img\\GUI\\Measure.jpg")), picMeasure->surface());
        });

        frame.step(2000);
        FillPicViewers();

        frame.step(2100);
        // Runs last, after every list has been filled.
        SetComboForMouseMove();
    });
}

// Does nothing except for product concept 4. For that concept it gives the title labels a blue
// background and replaces the navigation and help pictures with their blue versions.
void frmNew::SetColor()
{
    ErrorFrame frame("frmNew", "SetColor");
    frame.run([&] {
        frame.step(100);
        if (gProductConcept() != 4)
            return;
        std::vector<QLabel *> titles{lblOwnSolution, lblHelp,      lblSidePanels,      lblFillings,
                                     lblProfiles,    lblWall,      lblFloor,           lblDesignType,
                                     lblDoorType,    lblMeasures,  lblSummary,         lblFavourites,
                                     lblDivLight,    lblPreview,   lblHelpStep,        lblDividers,
                                     lblSeparateFillings, lblFillingsSelect, lblProfileSelect, lblFoldingMaterials};
        // The label arrays are added whole, whatever their length.
        titles.insert(titles.end(), std::begin(lblEnv), std::end(lblEnv));
        titles.insert(titles.end(), std::begin(lblDoor), std::end(lblDoor));
        titles.insert(titles.end(), std::begin(lblDoorTypeSelect), std::end(lblDoorTypeSelect));
        for (QLabel *title : titles) {
            QPalette p = title->palette();
            p.setColor(QPalette::Window, WizardArt::blue());
            title->setPalette(p);
        }

        frame.step(200);
        const struct
        {
            PictureBox *box;
            const char *file;
        } pictures[] = {{picCancel, "\\img\\GUI\\cancel_blue.jpg"},
                        {picBack, "\\img\\GUI\\arrow_left_blue.jpg"},
                        {picForward, "\\img\\GUI\\arrow_right_blue.jpg"},
                        {picDoorChoser, "\\img\\GUI\\help_blue.jpg"}};
        // Each picture fills its box via showPicture, replacing the box's earlier image.
        for (const auto &picture : pictures)
            showPicture(*picture.box, programPicture(QString::fromLatin1(picture.file)));
    });
}

// Shows and enables the position-stop box only when the current door set has position stops.
void frmNew::offerPositionStops()
{
    // The door set counts position stops only for a style and product concept that have them.
    const bool offered = modMain::GetPositionStopCount(mDoors(), true) > 0;
    chkPositionStop->setVisible(offered);
    chkPositionStop->setEnabled(offered);
    // Unchecking fires the box's own handler; a box already unchecked is left alone.
    if (!offered && chkPositionStop->isChecked())
        chkPositionStop->setChecked(false); // its handler counts none
}

// Hides the current step frame and shows the given one, then shows that step's help. The help key
// is HELP_ plus the step number, with _4 added for concept 4, for example HELP_3_4. The
// position-stop box is set before the range test.
void frmNew::GotoStep(int16_t step)
{
    ErrorFrame frame("frmNew", "GotoStep");
    frame.run([&] {
        frame.step(100);
        const bool concept4 = gProductConcept() == 4;
        const QString suffix = concept4 ? QStringLiteral("_4") : QString();
        // From the door details on the door set is the one the project gets: the box follows it.
        if (step >= WizardSteps::StepSolution && step <= WizardSteps::StepDoorDetails) {
            offerPositionStops();
        } else {
            chkPositionStop->setVisible(!concept4);
            chkPositionStop->setEnabled(!concept4);
        }

        frame.step(200);
        // The range is tested before any frame is hidden, so an invalid step leaves the current
        // step showing.
        if (step < 0 || step >= WizardSteps::StepCount)
            raiseError(ErrNo::Subscript);
        frmStep[mCurrentStep]->hide();
        mCurrentStep = step;
        frmStep[mCurrentStep]->show();

        frame.step(300);
        lblStepHelp->setText(translated(QStringLiteral("HELP_") + QString::number(step) + suffix));
    });
}

// Moves to the step that WizardSteps::BackTarget gives for the current step, door kind, layout and
// environment. With no target the wizard stays where it is, and the mouse-over help stays cleared.
void frmNew::Back()
{
    ErrorFrame frame("frmNew", "Back");
    frame.run([&] {
        frame.step(100);
        lblMouseOverHelp->clear();

        frame.step(200);
        const int32_t kind = mDoors().gType;
        const auto target = WizardSteps::BackTarget(mCurrentStep, kind, mLayoutType, mEnvironmentIndex);
        if (!target)
            return;
        if (WizardSteps::BackShowsDoorHelp(mCurrentStep, kind, mLayoutType))
            lblMouseOverHelp->setText(translated(QStringLiteral("HELP_SELECTED_DOOR")) + QLatin1Char(' ')
                                      + modPrint::GetArticleDesc(mDoors().Style()));
        GotoStep(*target);
    });
}

// Every Forward first sets the measurement frames. Views 2 and 3 show only for layout 5, and the
// total width is hidden for layouts 0, 4 and 5. Then the current step's leave handling decides
// whether and where to move.
void frmNew::Forward()
{
    ErrorFrame frame("frmNew", "Forward");
    frame.run([&] {
        frame.step(100);
        gNewProjectCancelled() = 0;
        lblMouseOverHelp->clear();
        fraMeasurements[1]->setVisible(mLayoutType == 5);
        fraMeasurements[2]->setVisible(mLayoutType == 5);
        const bool noTotalWidth = mLayoutType == 0 || mLayoutType == 4 || mLayoutType == 5;
        for (QWidget *control : std::initializer_list<QWidget *>{lblMWidth2, txtWidth2, lblStatic[2]})
            control->setVisible(!noTotalWidth);

        frame.step(200);
        const int32_t kind = mDoors().gType;
        // The style and door-chooser steps share one leave handler. The summary step builds the
        // project, and any other step does nothing.
        switch (mCurrentStep) {
        case WizardSteps::StepKindAndLayout:
            leaveKindAndLayout();
            break;
        case WizardSteps::StepStyle:
        case WizardSteps::StepDoorChooser:
            leaveStyle();
            break;
        case WizardSteps::StepMeasurements:
            leaveMeasurements();
            break;
        case WizardSteps::StepSolution:
            FillSummary();
            GotoStep(WizardSteps::StepSummary);
            break;
        case WizardSteps::StepEnvironment:
            leaveEnvironment();
            break;
        case WizardSteps::StepSummary:
            Finish();
            break;
        case WizardSteps::StepDoorDetails:
            lblMouseOverHelp->clear();
            reselectInteriorModel();
            SelectEThumb(WizardSteps::OwnSolution);
            // From the door details the next step depends on the door kind, layout and
            // environment.
            GotoStep(WizardSteps::ForwardTarget(mCurrentStep, kind, mLayoutType, mEnvironmentIndex));
            break;
        default:
            break;
        }
    });
}

// Marks the run as cancelled with -1 and puts back the door-kind text saved by Form_Load before
// the dialog closes.
void frmNew::Cancel()
{
    ErrorFrame frame("frmNew", "Cancel");
    frame.run([&] {
        frame.step(100);
        gNewProjectCancelled() = -1;
        gDoorKindText() = doorKindTextAtLoad_;
        // The open project's door tab lists its door set against its own door tree.
        restoreOpenProjectDoorTypes();
        frame.step(200);
        // QDialog::done does not call reject, so this does not re-enter the reject override.
        QDialog::done(QDialog::Rejected);
    });
}

// QDialog calls reject for Escape and for closing the window. While finishing_ is set nothing
// happens here, and the dialog stays open.
void frmNew::reject()
{
    ErrorFrame frame("frmNew", "Form_QueryUnload");
    frame.run([&] {
        frame.step(100);
        if (!finishing_)
            Cancel();
    });
}

// Each button and its picture run the same step handler; the pictures are reached through
// eventFilter's mouse-release handling.
void frmNew::cmdBack_Click()
{
    ErrorFrame frame("frmNew", "cmdBack_Click");
    frame.run([&] { Back(); });
}

void frmNew::picBack_Click()
{
    ErrorFrame frame("frmNew", "picBack_Click");
    frame.run([&] { Back(); });
}

void frmNew::cmdForward_Click()
{
    ErrorFrame frame("frmNew", "cmdForward_Click");
    frame.run([&] { Forward(); });
}

void frmNew::picForward_Click()
{
    ErrorFrame frame("frmNew", "picForward_Click");
    frame.run([&] { Forward(); });
}

void frmNew::cmdCancel_Click()
{
    ErrorFrame frame("frmNew", "cmdCancel_Click");
    frame.run([&] { Cancel(); });
}

void frmNew::picCancel_Click()
{
    ErrorFrame frame("frmNew", "picCancel_Click");
    frame.run([&] { Cancel(); });
}

void frmNew::cmdFinish_Click()
{
    ErrorFrame frame("frmNew", "cmdFinish_Click");
    frame.run([&] { Finish(); });
}

void frmNew::picDoorChoser_Click()
{
    ErrorFrame frame("frmNew", "picDoorChoser_Click");
    // The wait cursor is made outside the guarded run, so it covers the whole filling of the three
    // choice lists.
    WaitCursor hourglass;
    frame.run([&] {
        frame.step(100);
        FillFillingChoices();
        FillProfileChoices();
        FillDividersChoices();

        frame.step(200);
        // The chooser step is shown only after all three lists are filled.
        GotoStep(WizardSteps::StepDoorChooser);
    });
}

void frmNew::paintEvent(QPaintEvent *event)
{
    // The base class paints first, so the etched line is drawn on top of the dialog's background.
    QDialog::paintEvent(event);
    Form_Paint();
}

void frmNew::Form_Paint()
{
    ErrorFrame frame("frmNew", "Form_Paint");
    frame.run([&] {
        frame.step(100);
        PainterSurface surface(*this);
        surface.setScaleMode(DrawSurface::ScaleMode::Pixel);
        const QRect cancel = cmdCancel->geometry();
        modPrices::DrawEtchedLine(surface, cancel.left(), cancel.top() - 6, 366);
    });
}

// Mouse moves over a control with a help key show that key's translation in lblMouseOverHelp. A
// left-button release inside a watched picture acts as its click. Every event handled here still
// returns false, so the widgets also receive it.
bool frmNew::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseMove) {
        const auto help = helpKeys_.constFind(watched);
        if (help != helpKeys_.constEnd()) {
            // The handler of a control array is named without the element's index.
            const QString name = watched->objectName().section(QLatin1Char('('), 0, 0);
            ErrorFrame frame(QStringLiteral("frmNew"), name + QStringLiteral("_MouseMove"));
            frame.run([&] { lblMouseOverHelp->setText(translated(help.value())); });
        } else if (helpClearingFrames_.contains(watched)) {
            // A move the frame hears from a child it passed on is not over the frame's background.
            auto *frame = static_cast<QWidget *>(watched);
            // childAt returns null only over the frame's own background.
            if (!frame->childAt(static_cast<QMouseEvent *>(event)->position().toPoint()))
                lblMouseOverHelp->clear();
        }
        return false;
    }
    if (event->type() == QEvent::MouseButtonRelease) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        auto *widget = qobject_cast<QWidget *>(watched);
        // A release outside the widget, such as after dragging off it, clicks nothing.
        if (!widget || mouse->button() != Qt::LeftButton || !widget->rect().contains(mouse->position().toPoint()))
            return false;
        if (watched == picBack)
            picBack_Click();
        else if (watched == picForward)
            picForward_Click();
        else if (watched == picCancel)
            picCancel_Click();
        else if (watched == picDoorChoser)
            picDoorChoser_Click();
        else
            for (int16_t i = 0; i < 6; ++i)
                if (watched == picLayout[i])
                    picLayout_Click(i);
        return false;
    }
    // Events other than moves and releases go to the base class.
    return QDialog::eventFilter(watched, event);
}
