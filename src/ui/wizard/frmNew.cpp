/*
 * Builds the new-project wizard's window: eight step frames, a help panel with the logo, and the
 * navigation, all placed in twips. The constructor builds the whole design and only then runs
 * Form_Load; the destructor runs Form_Terminate. Each build function fills one step frame and most
 * finish by connecting that step's own handlers. buildDesign then wires navigation and event
 * filters and finally the help texts and measurement connections, all of which need every step's
 * controls to exist. The door set is created on first use and shared through doorSet.
 */
#include "frmNew.h"

#include "CComboMouseHandler.h"
#include "CDoorContainer.h"
#include "ControlHost.h"
#include "KOVAPictureBox.h"
#include "PicViewerWidget.h"
#include "PictureBox.h"
#include "Twips.h"
#include "TwipsLayout.h"
#include "WizardArt.h"
#include "WizardSteps.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

#include <memory>

namespace {

// The window's fixed size and the place and size of each step frame, all in twips.
constexpr int WindowWidth = 15500;
constexpr int WindowHeight = 10300;
constexpr int StepLeft = 120;
constexpr int StepTop = 120;
constexpr int StepWidth = 12525;
constexpr int StepHeight = 9000;
constexpr int TitleHeight = 255;

// Produces control-array names such as "frmStep(3)" from a base name and an index.
QString indexed(const char *name, int index) { return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(index); }

using TwipsLayout::place;

// The same with a Latin-1 name and caption (none when null).
template <typename Control>
Control *place(QWidget *parent, const char *name, int left, int top, int width, int height,
               const char *caption = nullptr)
{
    // Converts the Latin-1 name and caption and forwards them to TwipsLayout::place. A null
    // caption becomes an empty text, not the text "null".
    return place<Control>(parent, QString::fromLatin1(name), left, top, width, height,
                          caption ? QString::fromLatin1(caption) : QString());
}

// A borderless white frame.
QFrame *plainFrame(QWidget *parent, const QString &name, int left, int top, int width, int height)
{
    auto *frame = place<QFrame>(parent, name, left, top, width, height);
    frame->setFrameShape(QFrame::NoFrame);
    // Without auto-fill the white Window colour would not be painted, and the frame would show its
    // parent's background.
    frame->setAutoFillBackground(true);
    QPalette p = frame->palette();
    p.setColor(QPalette::Window, Qt::white);
    frame->setPalette(p);
    return frame;
}

// A title bar: bold white Verdana 8.25 on the wizard's red.
QLabel *titleBar(QWidget *parent, const QString &name, int left, int top, int width, const QString &key,
                 int height = TitleHeight, double points = 8.25)
{
    // The caption is set exactly as given, including the leading blanks of the keys passed in,
    // such as "  WIZ_HELP".
    auto *label = place<QLabel>(parent, name, left, top, width, height, key);
    label->setAutoFillBackground(true);
    QPalette p = label->palette();
    p.setColor(QPalette::Window, WizardArt::red());
    p.setColor(QPalette::WindowText, Qt::white);
    label->setPalette(p);
    QFont font(QStringLiteral("Verdana"));
    font.setPointSizeF(points);
    font.setBold(true);
    label->setFont(font);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return label;
}

// Gives a label red, word-wrapped text and returns that same label, so a call can wrap place()
// directly.
QLabel *redText(QLabel *label)
{
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, Qt::red);
    label->setPalette(p);
    label->setWordWrap(true);
    return label;
}

// A picture box painted in code once: its image is kept, so the face stays as drawn.
PictureBox *paintedBox(QWidget *parent, const QString &name, int left, int top, int width, int height, const QImage &face)
{
    auto *box = place<PictureBox>(parent, name, left, top, width, height);
    // Draws the face over the box's kept image, scaled to fill the image's whole rectangle.
    QImage &image = box->surface().editImage();
    QPainter painter(&image);
    painter.drawImage(image.rect(), face);
    // The painter is ended before Refresh, so the drawing is complete when it is shown.
    painter.end();
    box->surface().Refresh();
    return box;
}

} // namespace

frmNew::frmNew(WizardHost &host, QWidget *owner)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                         | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      host_(host)
{
    setObjectName(QStringLiteral("frmNew"));
    setWindowTitle(QStringLiteral("TITLE_NEW_PROJECT"));
    setModal(true);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
    // The window has a fixed size: 15500 × 10300 twips converted to pixels.
    setFixedSize(Twips::toPixels(WindowWidth), Twips::toPixels(WindowHeight));
    buildDesign();
    // With an owner, the wizard is centred on it. Without one, Qt chooses the position.
    if (owner)
        move(owner->geometry().center() - rect().center());
    // Form_Load runs only after buildDesign, so every control it may touch already exists.
    Form_Load();
}

// Form_Terminate also runs when Run's pointer deletes the window after exec returns.
frmNew::~frmNew() { Form_Terminate(); }

void frmNew::Run(WizardHost &host, QWidget *owner)
{
    // exec blocks until the wizard ends. The window lives only for that modal run and is deleted
    // on return.
    auto wizard = std::make_unique<frmNew>(host, owner);
    wizard->exec();
}

bool frmNew::IsFormLoaded(const QString &formName)
{
    // Names are compared without regard to case across every top-level widget, including hidden
    // ones.
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName().compare(formName, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// Always refers to the container that doorSet holds, creating it on the first call.
CDoorContainer &frmNew::mDoors() { return *doorSet(); }

std::shared_ptr<CDoorContainer> frmNew::doorSet()
{
    // The first call creates the container, and every later call returns the same shared one.
    if (!doors_)
        doors_ = std::make_shared<CDoorContainer>();
    return doors_;
}

void frmNew::buildDesign()
{
    for (int i = 0; i < WizardSteps::StepCount; ++i) {
        // Design places side by side; the set-up moves them all onto the place of step 0.
        frmStep[i] = plainFrame(this, indexed("frmStep", i), StepLeft + (i == 0 ? 0 : 20 * i), StepTop, StepWidth, StepHeight);
        frmStep[i]->hide();
    }
    buildStepKindAndLayout();
    buildStepStyle();
    buildStepMeasurements();
    buildStepSolution();
    buildStepEnvironment();
    buildStepSummary();
    buildStepDoorDetails();
    buildStepDoorChooser();

    // The help panel at the right, the logo below it.
    frmHelp = plainFrame(this, QStringLiteral("frmHelp"), 12780, StepTop, 2600, 7080);
    lblHelp = titleBar(frmHelp, QStringLiteral("lblHelp"), 0, 0, 2600, QStringLiteral("  WIZ_HELP"));
    lblStepHelp = place<QLabel>(frmHelp, "lblStepHelp", 90, 390, 2420, 2520);
    lblStepHelp->setWordWrap(true);
    lblStepHelp->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    linHelp = place<QFrame>(frmHelp, "linHelp", 90, 3000, 2420, 30);
    linHelp->setFrameShape(QFrame::HLine);
    linHelp->setFrameShadow(QFrame::Sunken);
    lblMouseOverHelp = place<QLabel>(frmHelp, "lblMouseOverHelp", 90, 3120, 2420, 3840);
    lblMouseOverHelp->setWordWrap(true);
    lblMouseOverHelp->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    imgSornLogo = place<QLabel>(this, "imgSornLogo", 12780, 7320, 2600, 870);
    imgSornLogo->setScaledContents(true);

    // Navigation: the visible picture buttons, and the hidden command buttons on the same places.
    const QSize buttonSize(Twips::toPixels(1800), Twips::toPixels(480));
    // The three visible buttons are painted once from WizardArt at 1800 × 480 twips, side by side
    // along the bottom.
    picCancel = paintedBox(this, QStringLiteral("picCancel"), 9420, 9600, 1800, 480,
                           WizardArt::buttonPicture(buttonSize, WizardArt::Button::Plain));
    picBack = paintedBox(this, QStringLiteral("picBack"), 11310, 9600, 1800, 480,
                         WizardArt::buttonPicture(buttonSize, WizardArt::Button::Back));
    picForward = paintedBox(this, QStringLiteral("picForward"), 13200, 9600, 1800, 480,
                            WizardArt::buttonPicture(buttonSize, WizardArt::Button::Forward));
    // The command buttons share the picture boxes' places and start hidden and disabled. Finish
    // sits exactly where Forward is.
    cmdCancel = place<QPushButton>(this, "cmdCancel", 9420, 9600, 1800, 480, "WIZARD_CANCEL");
    cmdBack = place<QPushButton>(this, "cmdBack", 11310, 9600, 1800, 480, "WIZARD_BACK");
    cmdForward = place<QPushButton>(this, "cmdForward", 13200, 9600, 1800, 480, "WIZARD_FORWARD");
    cmdFinish = place<QPushButton>(this, "cmdFinish", 13200, 9600, 1800, 480, "WIZARD_FINISH");
    for (QPushButton *b : {cmdCancel, cmdBack, cmdForward, cmdFinish}) {
        // With auto-default off, a focused button does not become the Enter button, so Forward
        // alone is the default.
        b->setAutoDefault(false);
        b->hide();
        b->setEnabled(false);
    }
    cmdForward->setDefault(true);

    connect(cmdBack, &QPushButton::clicked, this, [this] { cmdBack_Click(); });
    connect(cmdForward, &QPushButton::clicked, this, [this] { cmdForward_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    connect(cmdFinish, &QPushButton::clicked, this, [this] { cmdFinish_Click(); });
    // The window's event filter receives these boxes' events. picDoorChoser must already exist,
    // which holds because buildStepStyle runs earlier.
    for (QWidget *clickable : std::initializer_list<QWidget *>{picBack, picForward, picCancel, picDoorChoser})
        clickable->installEventFilter(this);
    // The six layout sketches also go through the event filter. They are built in
    // buildStepKindAndLayout.
    for (PictureBox *layout : picLayout)
        layout->installEventFilter(this);
    for (QWidget *button : std::initializer_list<QWidget *>{picBack, picForward, picCancel, picDoorChoser})
        button->setCursor(Qt::PointingHandCursor);

    // These come last because they reach into controls across all the steps.
    buildHelpTexts();
    connectMeasurements();
}

void frmNew::buildStepKindAndLayout()
{
    QFrame *step = frmStep[WizardSteps::StepKindAndLayout];
    lblDesignType = titleBar(step, QStringLiteral("lblDesignType"), 0, 0, StepWidth, QStringLiteral("  WIZ_NEW_PROJTYPE"));

    frmDoors = plainFrame(step, QStringLiteral("frmDoors"), 240, 480, 2160, 2400);
    // Starts with a single option without a caption. optDoorType is a growable list, unlike the
    // fixed arrays of the other steps.
    optDoorType.push_back(place<QRadioButton>(frmDoors, "optDoorType(0)", 120, 0, 2040, 300, ""));

    frmLayout = plainFrame(step, QStringLiteral("frmLayout"), 2400, 480, 9885, 3060);
    // A 15-twip grey rule across the top of the layout frame, drawn as a filled frame.
    auto *topLine = place<QFrame>(frmLayout, "linLayout", 0, 0, 9885, 15);
    topLine->setAutoFillBackground(true);
    QPalette grey = topLine->palette();
    grey.setColor(QPalette::Window, QColor(172, 172, 170));
    topLine->setPalette(grey);
    // Layouts 0 (left) and 5 (right) on the first line; under the rule 1 and 2 on the left, 3 and 4
    // on the right.
    struct Spot
    {
        int left;
        int top;
    };
    // Indexed by layout number: layout 0 sits at top left, 5 at top right, 1 and 2 lower left, and
    // 3 and 4 lower right.
    const Spot spots[6] = {{120, 240}, {120, 1320}, {120, 2160}, {5040, 1320}, {5040, 2160}, {5040, 240}};
    fraStatic = place<QFrame>(frmLayout, "fraStatic", 0, 1080, 9885, 75);
    fraStatic->setFrameShape(QFrame::HLine);
    fraStatic->setFrameShadow(QFrame::Sunken);
    const QSize sketch(Twips::toPixels(660), Twips::toPixels(660));
    for (int i = 0; i < 6; ++i) {
        picLayout[i] = paintedBox(frmLayout, indexed("picLayout", i), spots[i].left, spots[i].top, 660, 660,
                                  WizardArt::layoutSketch(i, sketch));
        picLayout[i]->setCursor(Qt::PointingHandCursor);
        // Each option stands 780 twips right of its sketch and 180 twips lower. Its caption key
        // counts from 1: layout 0 gets WIZ_NEW_S1_O1.
        optType[i] = place<QRadioButton>(frmLayout, indexed("optType", i), spots[i].left + 780, spots[i].top + 180, 4080,
                                         300, QStringLiteral("WIZ_NEW_S1_O%1").arg(i + 1));
        // The index is captured by value, so each option reports its own layout number.
        connect(optType[i], &QRadioButton::clicked, this, [this, i] { optType_Click(int16_t(i)); });
    }
}

void frmNew::buildStepStyle()
{
    QFrame *step = frmStep[WizardSteps::StepStyle];
    lblDoorType = titleBar(step, QStringLiteral("lblDoorType"), 0, 0, StepWidth, QStringLiteral("  WIZ_NEW_DOORTYPE"));
    for (int i = 0; i < 8; ++i) {
        // Two rows of four styles, 2940 twips apart. Example: i = 5 lands at left 480 + 2940 =
        // 3420 in the lower row at 4200.
        const int left = 480 + (i % 4) * 2940;
        const int top = i < 4 ? 480 : 4200;
        lblDoor[i] = titleBar(step, indexed("lblDoor", i), left, top, 2430, QString());
        // Each picture starts 255 twips down, directly under its title bar.
        picDoorType[i] = place<KOVAPictureBox>(step, indexed("picDoorType", i), left, top + 255, 2430, 3090);
        picDoorType[i]->setCursor(Qt::PointingHandCursor);
        connect(picDoorType[i], &KOVAPictureBox::Click, this, [this, i] { picDoorType_Click(int16_t(i)); });
    }
    const QSize chooser(Twips::toPixels(2700), Twips::toPixels(480));
    picDoorChoser = paintedBox(step, QStringLiteral("picDoorChoser"), 480, 8040, 2700, 480,
                               WizardArt::buttonPicture(chooser, WizardArt::Button::Plain));
}

void frmNew::buildStepMeasurements()
{
    QFrame *step = frmStep[WizardSteps::StepMeasurements];
    lblMeasures = titleBar(step, QStringLiteral("lblMeasures"), 0, 0, StepWidth, QStringLiteral("  WIZ_NEW_MEASURES"));
    picMeasure = place<PictureBox>(step, "picMeasure", 240, 480, 4800, 4800);

    const auto unit = [this](QWidget *parent, int index, int left, int top) {
        // The "mm" label stands 45 twips lower than its box so the texts line up. It goes into
        // lblStatic at the given index.
        lblStatic[index] = place<QLabel>(parent, indexed("lblStatic", index), left, top + 45, 420, 255, QStringLiteral("mm"));
    };
    const auto box = [](QWidget *parent, const QString &name, int left, int top, int maxLength) {
        auto *edit = place<QLineEdit>(parent, name, left, top, 1020, 300);
        // A maximum of 0 leaves the box's length as Qt sets it.
        if (maxLength > 0)
            edit->setMaxLength(maxLength);
        return edit;
    };

    // View 1: the opening.
    QFrame *view1 = fraMeasurements[0] = plainFrame(step, indexed("fraMeasurements", 0), 5280, 480, 7005, 3060);
    const int labelLeft = 120, boxLeft = 2400, unitLeft = 3480, rangeLeft = 3960;
    // Rows are 390 twips apart, and each label sits 45 twips below its box's top.
    int top = 120;
    lblMHeight = place<QLabel>(view1, "lblMHeight", labelLeft, top + 45, 2220, 255, "WIZ_NEW_M_HEIGHT");
    // The height, ceiling, depth and setbacks take up to 4 characters and the widths up to 5. The
    // total width and the overlap get no limit here.
    txtHeight = box(view1, QStringLiteral("txtHeight"), boxLeft, top, 4);
    unit(view1, 0, unitLeft, top);
    lblHeightMinMax = place<QLabel>(view1, "lblHeightMinMax", rangeLeft, top + 45, 2940, 255, "Max");
    top += 390;
    lblMCeiling = place<QLabel>(view1, "lblMCeiling", labelLeft, top + 45, 2220, 255, "WIZ_NEW_M_CEILING");
    txtCeiling = box(view1, QStringLiteral("txtCeiling"), boxLeft, top, 4);
    unit(view1, 1, unitLeft, top);
    top += 390;
    lblMWidth[0] = place<QLabel>(view1, indexed("lblMWidth", 0), labelLeft, top + 45, 2220, 255, QStringLiteral("WIZ_NEW_M_WIDTH"));
    txtWidth[0] = box(view1, indexed("txtWidth", 0), boxLeft, top, 5);
    // Unit indices do not follow the rows: width uses 3, total width 2, depth 6 and the setbacks 9
    // and 10.
    unit(view1, 3, unitLeft, top);
    lblWidthMinMax = place<QLabel>(view1, "lblWidthMinMax", rangeLeft, top + 45, 2940, 255, "Max");
    top += 390;
    lblMWidth2 = place<QLabel>(view1, "lblMWidth2", labelLeft, top + 45, 2220, 255, "WIZ_NEW_M_T_WIDTH");
    txtWidth2 = box(view1, QStringLiteral("txtWidth2"), boxLeft, top, 0);
    unit(view1, 2, unitLeft, top);
    top += 390;
    lblMDepth[0] = place<QLabel>(view1, indexed("lblMDepth", 0), labelLeft, top + 45, 2220, 255, QStringLiteral("WIZ_NEW_M_DEPTH"));
    txtDepth[0] = box(view1, indexed("txtDepth", 0), boxLeft, top, 4);
    unit(view1, 6, unitLeft, top);
    top += 390;
    lblSetbackLeft[0] = place<QLabel>(view1, indexed("lblSetbackLeft", 0), labelLeft, top + 45, 2220, 255,
                                      QStringLiteral("WIZ_SETBACK_LEFT"));
    txtSetbackLeft[0] = box(view1, indexed("txtSetbackLeft", 0), boxLeft, top, 4);
    unit(view1, 9, unitLeft, top);
    top += 390;
    lblSetbackRight[0] = place<QLabel>(view1, indexed("lblSetbackRight", 0), labelLeft, top + 45, 2220, 255,
                                       QStringLiteral("WIZ_SETBACK_RIGHT"));
    txtSetbackRight[0] = box(view1, indexed("txtSetbackRight", 0), boxLeft, top, 4);
    unit(view1, 10, unitLeft, top);

    // The door settings.
    frmDoorChoices = plainFrame(step, QStringLiteral("frmDoorChoices"), 5280, 3600, 7005, 900);
    lblDoorOverlap = place<QLabel>(frmDoorChoices, "lblDoorOverlap", labelLeft, 165, 2220, 255, "WIZ_DOOR_OVERLAP");
    txtDoorOverlap = box(frmDoorChoices, QStringLiteral("txtDoorOverlap"), boxLeft, 120, 0);
    lblOverlapMaxMin = place<QLabel>(frmDoorChoices, "lblOverlapMaxMin", rangeLeft, 165, 2940, 255, "Max");
    lblDoorNo = place<QLabel>(frmDoorChoices, "lblDoorNo", labelLeft, 555, 2220, 255, "WIZ_DOOR_NO");
    cmbDoorNo = place<QComboBox>(frmDoorChoices, "cmbDoorNo", boxLeft, 510, 1020, 315);
    // The door-count list is editable, so its shown text is not limited to its entries.
    cmbDoorNo->setEditable(true);

    lblViraExplanation = place<QLabel>(step, "lblViraExplanation", 240, 8400, 4800, 255, "DOOR_EXPLANATION");
    lblViraExplanation->hide();
    // lblWarning and lblWarning2 share one place and size, so they overlap on screen.
    lblWarning = redText(place<QLabel>(step, "lblWarning", 5400, 4560, 6885, 255));
    lblWarning2 = redText(place<QLabel>(step, "lblWarning2", 5400, 4560, 6885, 255));
    lblWarn = redText(place<QLabel>(step, "lblWarn", 5400, 4860, 6885, 480));
    // Below the warnings, where only the door-less layout's views 2 and 3 stand (they lie above it).
    lblDoorNoNotice = redText(place<QLabel>(step, "lblDoorNoNotice", 5400, 5400, 6885, 735));
    lblDoorNoNotice->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblDoorNoNotice->hide();

    // Views 2 and 3 of the three-wall layout; their unit labels keep the numbers the view
    // switches name.
    const int viewUnits[2][4] = {{4, 8, 11, 12}, {5, 7, 13, 14}};
    for (int v = 1; v <= 2; ++v) {
        QFrame *view = fraMeasurements[v] =
            plainFrame(step, indexed("fraMeasurements", v), v == 1 ? 240 : 6360, 5520, 5925, 2340);
        // chkExView(0) belongs to view 2 and is captioned TAB_VIEW_2. chkExView(1) belongs to view
        // 3.
        chkExView[v - 1] = place<QCheckBox>(view, indexed("chkExView", v - 1), labelLeft, 120, 3000, 300,
                                            QStringLiteral("TAB_VIEW_%1").arg(v + 1));
        int row = 510;
        lblMWidth[v] = place<QLabel>(view, indexed("lblMWidth", v), labelLeft, row + 45, 2220, 255,
                                     QStringLiteral("WIZ_NEW_M_WIDTH"));
        txtWidth[v] = box(view, indexed("txtWidth", v), boxLeft, row, 5);
        unit(view, viewUnits[v - 1][0], unitLeft, row);
        row += 390;
        lblMDepth[v] = place<QLabel>(view, indexed("lblMDepth", v), labelLeft, row + 45, 2220, 255,
                                     QStringLiteral("WIZ_NEW_M_DEPTH"));
        txtDepth[v] = box(view, indexed("txtDepth", v), boxLeft, row, 4);
        unit(view, viewUnits[v - 1][1], unitLeft, row);
        row += 390;
        lblSetbackLeft[v] = place<QLabel>(view, indexed("lblSetbackLeft", v), labelLeft, row + 45, 2220, 255,
                                          QStringLiteral("WIZ_SETBACK_LEFT"));
        txtSetbackLeft[v] = box(view, indexed("txtSetbackLeft", v), boxLeft, row, 4);
        unit(view, viewUnits[v - 1][2], unitLeft, row);
        row += 390;
        lblSetbackRight[v] = place<QLabel>(view, indexed("lblSetbackRight", v), labelLeft, row + 45, 2220, 255,
                                           QStringLiteral("WIZ_SETBACK_RIGHT"));
        txtSetbackRight[v] = box(view, indexed("txtSetbackRight", v), boxLeft, row, 4);
        unit(view, viewUnits[v - 1][3], unitLeft, row);
        // The boxes of views 2 and 3 start disabled, and their frames start hidden.
        for (QLineEdit *edit : {txtWidth[v], txtDepth[v], txtSetbackLeft[v], txtSetbackRight[v]})
            edit->setEnabled(false);
        view->hide();
    }
    // View 3's switch starts disabled, unlike view 2's.
    chkExView[1]->setEnabled(false);
    for (int v = 0; v < 3; ++v) {
        // The setbacks of all three views start at 5 mm.
        txtSetbackLeft[v]->setText(QStringLiteral("5"));
        txtSetbackRight[v]->setText(QStringLiteral("5"));
    }
}

void frmNew::buildStepSolution()
{
    QFrame *step = frmStep[WizardSteps::StepSolution];
    lblFavourites = titleBar(step, QStringLiteral("lblFavourites"), 285, 0, 11640, QStringLiteral("  WIZ_FAVOURITES"));
    // The tree starts 30 twips under the title's top edge and is 30 twips shorter to match.
    tvSolGroups = place<QTreeWidget>(step, "tvSolGroups", 270, 225 + 30, 1935, 8715 - 30);
    tvSolGroups->setHeaderHidden(true);
    for (int i = 0; i < 8; ++i)
        picSThumb[i] = place<PictureBox>(step, indexed("picSThumb", i), 2310 + 1197 * i, 255 + 30, 1095, 975);
    picSPreview = place<PictureBox>(step, "picSPreview", 2310, 1320, 9495, 7635);
    // The no-solution text lies over the preview and starts hidden.
    lblNoSolution = place<QLabel>(step, "lblNoSolution", 2910, 3900, 8295, 1500, "WIZ_NO_SOLUTION");
    lblNoSolution->setWordWrap(true);
    lblNoSolution->setAlignment(Qt::AlignCenter);
    lblNoSolution->hide();
    connectSolutionStep();
}

void frmNew::buildStepEnvironment()
{
    QFrame *step = frmStep[WizardSteps::StepEnvironment];
    const int columns[3] = {3270, 6300, 9330};
    const int rows[3] = {390, 3060, 5760};
    for (int i = 0; i < 9; ++i) {
        const int row = i / 3;
        // The first column of rows 2 and 3 starts at 3285, 15 twips right of row 1's 3270.
        // Example: i = 3 gives row 1, left 3285.
        const int left = i % 3 == 0 && row > 0 ? 3285 : columns[i % 3];
        picEThumb[i] = place<PictureBox>(step, indexed("picEThumb", i), left, rows[row], 2362, 2340);
        // Each title bar sits a title's height (255 twips) above its thumbnail.
        lblEnv[i] = titleBar(step, indexed("lblEnv", i), left, rows[row] - 255, 2340, QString());
        lblEnv[i]->hide(); // shown by the filler for a place with an environment
    }
    // Place 9, the own solution, is wider and stands at the left beside the nine environments.
    picEThumb[9] = place<PictureBox>(step, "picEThumb(9)", 240, 390, 2865, 2340);
    lblOwnSolution = titleBar(step, QStringLiteral("lblOwnSolution"), 240, 120, 2870, QStringLiteral("  NEW_OWN_SOLUTION"), 285);
    lblWallType = place<QLabel>(step, "lblWallType", 105, 2835, 2865, 255, "WIZ_WALL_TYPE");
    cmbWallType = place<QComboBox>(step, "cmbWallType", 90, 3150, 2865, 315);
    lblInteriorModel = place<QLabel>(step, "lblInteriorModel", 105, 3555, 2865, 255, "WIZ_INTERIOR_MODEL");
    cmbInteriorModel = place<QComboBox>(step, "cmbInteriorModel", 105, 3870, 2865, 315);
    connectEnvironmentStep();
}

void frmNew::buildStepSummary()
{
    QFrame *step = frmStep[WizardSteps::StepSummary];
    lblSummary = titleBar(step, QStringLiteral("lblSummary"), 0, 0, StepWidth, QStringLiteral("  WIZ_NEW_SUMMARY"));
    frmSummary = plainFrame(step, QStringLiteral("frmSummary"), 240, 480, 11910, 7560);
    lblLayoutType = place<QLabel>(frmSummary, "lblLayoutType", 120, 120, 11670, 300, "WIZ_SUM_TYPE");
    lvSummary = place<QTreeWidget>(frmSummary, "lvSummary", 120, 600, 11670, 6630);
    lvSummary->setColumnCount(2);
    lvSummary->setHeaderLabels({QStringLiteral("Header"), QStringLiteral("Value")});
    lvSummary->setRootIsDecorated(false);
    // The header column is 4200 twips wide; the value column takes the rest.
    lvSummary->header()->resizeSection(0, Twips::toPixels(4200));
}

void frmNew::buildStepDoorDetails()
{
    QFrame *step = frmStep[WizardSteps::StepDoorDetails];
    const auto titled = [step](QFrame *&frame, const char *frameName, int left, int top, int width, int height,
                               QLabel *&title, const char *titleName, const char *key) {
        frame = plainFrame(step, QString::fromLatin1(frameName), left, top, width, height);
        title = titleBar(frame, QString::fromLatin1(titleName), 0, 0, width, QString::fromLatin1(key));
    };
    const auto viewer = [](QFrame *frame, const char *name) {
        // The viewer fills its frame below the title. The frame's pixel size is turned back into
        // twips, then the title and a 30-twip gap are taken off.
        return place<PicViewerWidget>(frame, name, 0, TitleHeight + 30, frame->width() * Twips::PerPixel,
                                      frame->height() * Twips::PerPixel - TitleHeight - 30);
    };
    titled(frmPreview, "frmPreview", 120, 120, 4200, 8760, lblPreview, "lblPreview", "  WIZ_PREVIEW");
    // The preview host fills the preview frame below its title, with the same gap as the viewers.
    Vantor = place<ControlHost>(frmPreview, "Vantor", 0, TitleHeight + 30, 4200, 8760 - TitleHeight - 30);
    titled(Frame1, "Frame1", 4440, 120, 3960, 2880, lblFillings, "lblFillings", "  WIZ_SELECT_FILLING");
    pvFillings = viewer(Frame1, "pvFillings");
    titled(Frame2, "Frame2", 8520, 120, 3885, 2880, lblProfiles, "lblProfiles", "  WIZ_SELECT_PROFILE");
    pvProfiles = viewer(Frame2, "pvProfiles");
    titled(Frame3, "Frame3", 4440, 3120, 3960, 2160, lblSidePanels, "lblSidePanels", "  WIZ_SELECT_SIDE_PANEL");
    pvSidePanels = viewer(Frame3, "pvSidePanels");
    titled(Frame4, "Frame4", 8520, 3120, 1890, 2160, lblWall, "lblWall", "  WIZ_WALL");
    pvWall = viewer(Frame4, "pvWall");
    titled(Frame5, "Frame5", 10515, 3120, 1890, 2160, lblFloor, "lblFloor", "  WIZ_FLOOR");
    pvFloor = viewer(Frame5, "pvFloor");
    titled(Frame6, "Frame6", 4440, 5400, 7965, 2400, lblDivLight, "lblDivLight", "  WIZ_DIV_LIGHT");
    lblDivider = place<QLabel>(Frame6, "lblDivider", 120, 465, 2400, 255, "WIZ_DIVIDER");
    cmbDivider = place<QComboBox>(Frame6, "cmbDivider", 2640, 420, 2040, 315);
    lblLight = place<QLabel>(Frame6, "lblLight", 120, 915, 2400, 255, "WIZ_LIGHT");
    cmbLight = place<QComboBox>(Frame6, "cmbLight", 2640, 870, 2040, 315);
    cmbLightColor = place<QComboBox>(Frame6, "cmbLightColor", 4800, 870, 3045, 315);
    lblLightQty = place<QLabel>(Frame6, "lblLightQty", 120, 1365, 2400, 255, "WIZ_LIGHT_QTY");
    txtLightQty = place<QLineEdit>(Frame6, "txtLightQty", 2640, 1320, 1020, 300);
    chkPositionStop = place<QCheckBox>(Frame6, "chkPositionStop", 120, 1800, 4560, 300, "WIZ_POSITION_STOP");
    // Frame7 covers the area of the filling, profile, side-panel, wall and floor frames, and
    // starts hidden.
    titled(Frame7, "Frame7", 4440, 120, 7965, 5160, lblFoldingMaterials, "lblFoldingMaterials", "  WIZ_SELECT_FILLING");
    pvFoldingMaterials = viewer(Frame7, "pvFoldingMaterials");
    Frame7->hide();
    connectDoorDetails();
}

void frmNew::buildStepDoorChooser()
{
    QFrame *step = frmStep[WizardSteps::StepDoorChooser];
    lblHelpStep = titleBar(step, QStringLiteral("lblHelpStep"), 0, 0, StepWidth, QStringLiteral("  WIZ_HELP_STEP"));
    const auto group = [step](QFrame *&frame, const char *frameName, int left, int top, int height, QLabel *&title,
                              const char *titleName, const char *key, QRadioButton **options, int count) {
        frame = plainFrame(step, QString::fromLatin1(frameName), left, top, 5925, height);
        title = titleBar(frame, QString::fromLatin1(titleName), 0, 0, 5925, QString::fromLatin1(key));
        // The frame name without its first three characters gives the option names. Example:
        // "fraFillings" gives "optFillings(0)" and so on.
        const QString base = QString::fromLatin1(frameName).mid(3);
        for (int i = 0; i < count; ++i)
            options[i] = place<QRadioButton>(frame, QStringLiteral("opt%1(%2)").arg(base).arg(i), 240, 375 + 330 * i, 5445,
                                             300, QString());
    };
    group(fraFillings, "fraFillings", 240, 480, 2790, lblFillingsSelect, "lblFillingsSelect", "  WIZ_FILLING_SELECT",
          optFillings, 7);
    group(fraProfiles, "fraProfiles", 6360, 480, 2790, lblProfileSelect, "lblProfileSelect", "  WIZ_PROFILE_SELECT",
          optProfiles, 5);
    group(fraDividers, "fraDividers", 240, 3390, 2460, lblDividers, "lblDividers", "  WIZ_WANT_DIVIDERS", optDividers, 6);
    // This key has one leading blank, not two like the others.
    group(fraSeparateFillings, "fraSeparateFillings", 6360, 3390, 2460, lblSeparateFillings, "lblSeparateFillings",
          " WIZ_SEPARATE_FILLINGS", optSeparateFillings, 2);
    optSeparateFillings[0]->setText(QStringLiteral("WIZ_YES"));
    // The "Tag" property holds "1" for yes and "0" for no.
    optSeparateFillings[0]->setProperty("Tag", QStringLiteral("1"));
    optSeparateFillings[1]->setText(QStringLiteral("WIZ_NO"));
    optSeparateFillings[1]->setProperty("Tag", QStringLiteral("0"));
    // "No" starts selected, and both options start disabled.
    optSeparateFillings[1]->setChecked(true);
    for (QRadioButton *option : optSeparateFillings)
        option->setEnabled(false);
    for (int i = 0; i < 8; ++i) {
        // Eight style places 1530 twips apart under 6.75-point titles. Example: place 7 starts at
        // 240 + 10710 = 10950.
        const int left = 240 + 1530 * i;
        lblDoorTypeSelect[i] = titleBar(step, indexed("lblDoorTypeSelect", i), left, 6120, 1500, QString(), 255, 6.75);
        picDoorTypeSelect[i] = place<PictureBox>(step, indexed("picDoorTypeSelect", i), left, 6375, 1500, 1770);
        // Shown by the filter for a matching style.
        lblDoorTypeSelect[i]->hide();
        picDoorTypeSelect[i]->hide();
    }
    connectDoorChooser();
}
