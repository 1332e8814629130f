/*
 * Shows a fixed-size modal window of six check boxes, each tied by a pointer to member to one
 * print flag of the project and writing it as soon as it is toggled, so closing needs no saving.
 * Form_Load, run after the connections, translates the texts and ticks the boxes from the project.
 * Print closes the window and then starts the installed print command. paintEvent draws four
 * etched lines between the lower rows, which etchedLines places from the design constants.
 */
#include "frmPrintSettings.h"

#include "CLanguage.h"
#include "PainterSurface.h"
#include "PrintHook.h"
#include "ProgramFolder.h"
#include "SornProject.h"
#include "Twips.h"
#include "WindowIcon.h"
#include "modMain.h"
#include "modPrices.h"

#include <QCheckBox>
#include <QFile>
#include <QIcon>
#include <QPushButton>

namespace {

// Designed geometry, in twips.
constexpr int OuterWidth = 4110;
constexpr int OuterHeight = 4095;
constexpr int BoxWidth = 3855, BoxHeight = 195;
constexpr int ButtonWidth = 1215, ButtonHeight = 495;
constexpr int DesignTop = 1140, DetailedTop = 1740, LandscapeTop = 2340, DiscountTop = 2970, ButtonTop = 3405;

} // namespace

// E.g. the first line lies at (1140 + 195 + 1740) / 2 − 10 = 1527.5 twips and the others at
// 2127.5, 2742.5 and 3275, each 4110 − 360 = 3750 twips long at the designed width.
std::array<frmPrintSettings::EtchedLine, 4> frmPrintSettings::etchedLines(double outerWidthTwips)
{
    // Half-way between the upper control's bottom and the lower control's top, 10 twips up.
    const auto between = [](double upperTop, double upperHeight, double lowerTop) {
        return (upperTop + upperHeight + lowerTop) / 2 - 10;
    };
    const double length = outerWidthTwips - 360;
    return {EtchedLine{between(DesignTop, BoxHeight, DetailedTop), length},
            EtchedLine{between(DetailedTop, BoxHeight, LandscapeTop), length},
            EtchedLine{between(LandscapeTop, BoxHeight, DiscountTop), length},
            EtchedLine{between(DiscountTop, BoxHeight, ButtonTop), length}};
}

frmPrintSettings::frmPrintSettings(SornProject &project, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), project_(project)
{
    setObjectName(QStringLiteral("frmPrintSettings"));
    setWindowTitle(QStringLiteral("TITLE_PRINT"));
    setModal(true);
    // 274 by 273 pixels; the window cannot be resized.
    setFixedSize(Twips::toPixels(OuterWidth), Twips::toPixels(OuterHeight));

    struct Option
    {
        // A reference to the member pointer, so that the loop stores each new box in its field.
        QCheckBox *&box;
        const char *name;
        const char *caption;
        int top;
        bool SornProject::*flag;
    };
    const Option options[] = {
        {chkPrintOverview, "chkPrintOverview", "OPT_PRINT_OVERVIEW", 300, &SornProject::t_PrintOverview},
        {chkPrintList, "chkPrintList", "OPT_PRINT_FURNISHING", 720, &SornProject::t_PrintList},
        {chkPrintDesign, "chkPrintDesign", "OPT_PRINT_DESIGN", DesignTop, &SornProject::t_PrintDesign},
        {chkDetailed, "chkDetailed", "OPT_PRINT_DETAILED_LIST", DetailedTop, &SornProject::t_Detailed},
        {chkLandscape, "chkLandscape", "OPT_PRINT_LANDSCAPE", LandscapeTop, &SornProject::t_Landscape},
        {chkDiscount, "chkDiscount", "OPT_PRINT_DISCOUNT", DiscountTop, &SornProject::t_Discount},
    };
    for (const Option &option : options) {
        option.box = new QCheckBox(QString::fromLatin1(option.caption), this);
        option.box->setObjectName(QString::fromLatin1(option.name));
        // 255 twips high, which is 17 pixels.
        option.box->setGeometry(Twips::rect(180, option.top, BoxWidth, BoxHeight + 60));
        // Every change is the project's at once; closing keeps it.
        bool SornProject::*flag = option.flag;
        connect(option.box, &QCheckBox::toggled, this, [this, flag](bool on) { project_.*flag = on; });
    }
    cmdPrint = new QPushButton(QStringLiteral("GENERIC_PRINT"), this);
    cmdPrint->setObjectName(QStringLiteral("cmdPrint"));
    cmdPrint->setGeometry(Twips::rect(240, ButtonTop, ButtonWidth, ButtonHeight));
    cmdClose = new QPushButton(QStringLiteral("GENERIC_CLOSE"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    cmdClose->setGeometry(Twips::rect(2640, ButtonTop, ButtonWidth, ButtonHeight));
    // Closing only rejects; every change is already in the project.
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdPrint, &QPushButton::clicked, this, &frmPrintSettings::cmdPrint_Click);
    Form_Load();
}

void frmPrintSettings::Form_Load()
{
    CLanguage &language = gLanguage();
    setWindowTitle(language.TranslateControl(windowTitle()));
    for (QAbstractButton *control : std::initializer_list<QAbstractButton *>{
             chkPrintOverview, chkPrintList, chkPrintDesign, chkDetailed, chkLandscape, chkDiscount, cmdPrint, cmdClose})
        control->setText(language.TranslateControl(control->text()));
    // A missing icon file leaves the window's icon as it was.
    WindowIcon::apply(*this, gProductConcept());
    // Ticking writes the same value back to the project.
    const bool overview = project_.t_PrintOverview, list = project_.t_PrintList, design = project_.t_PrintDesign,
               landscape = project_.t_Landscape, discount = project_.t_Discount, detailed = project_.t_Detailed;
    // All flags are read before the first box changes, so each box gets the value the project held
    // when the window opened.
    chkPrintOverview->setChecked(overview);
    chkPrintList->setChecked(list);
    chkPrintDesign->setChecked(design);
    chkLandscape->setChecked(landscape);
    chkDiscount->setChecked(discount);
    chkDetailed->setChecked(detailed);
}

void frmPrintSettings::cmdPrint_Click()
{
    // The window is gone before the print command starts.
    hide();
    done(QDialog::Accepted);
    // With no command installed this raises its error after the window has already closed.
    PrintHook::installed().MenuPrint();
}

void frmPrintSettings::paintEvent(QPaintEvent *event)
{
    QDialog::paintEvent(event);
    PainterSurface surface(*this);
    for (const EtchedLine &line : etchedLines(Twips::fromPixels(width())))
        modPrices::DrawEtchedLine(surface, 120, line.y, line.length);
}
