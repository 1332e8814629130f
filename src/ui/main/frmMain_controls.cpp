// The main window's controls: menus, toolbar, status bar, the placement panel, the canvas, the
// seven tabs and the right panel, each under its own name, at its design place in twips.
#include "ControlHost.h"
#include "SornError.h"
#include "Conversions.h"
#include "MainLayout.h"
#include "PicViewerWidget.h"
#include "PictureBox.h"
#include "frmMain.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QStyle>
#include <QStyleOptionTabWidgetFrame>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>

namespace {

// Twips to pixels: the nearest whole pixel, halves to even.
int pix(double twips) { return Conv::toLong(twips / 15.0); }

// Each value is rounded on its own. For example, twipRect(30, 450, 3390, 315) gives x 2, y 30,
// width 226 and height 21 pixels.
QRect twipRect(double left, double top, double width, double height)
{
    return QRect(pix(left), pix(top), pix(width), pix(height));
}

// The captions passed through here are keys such as "MNU_FILE", set as the control's literal text.
QString name(const char *text) { return QString::fromLatin1(text); }

// Creates the control as a child of parent, so Qt deletes it with its parent. It sets the object
// name, which applyLayout later finds with findChild, and places it from twips in the parent's
// coordinates.
template <typename Control>
Control *make(QWidget *parent, const QString &objectName, double left, double top, double width, double height)
{
    auto *control = new Control(parent);
    control->setObjectName(objectName);
    control->setGeometry(twipRect(left, top, width, height));
    return control;
}

template <typename Control>
Control *make(QWidget *parent, const char *objectName, double left, double top, double width, double height)
{
    return make<Control>(parent, name(objectName), left, top, width, height);
}

// Builds array-style names: indexed("cDim", 2) gives "cDim(2)". A layout plan must use the same
// form to find these controls.
QString indexed(const char *base, int index) { return QStringLiteral("%1(%2)").arg(name(base)).arg(index); }

// Plain text makes a caption show exactly as given, never as rich text. The default height of 255
// twips is 17 pixels.
QLabel *label(QWidget *parent, const QString &objectName, const char *caption, double left, double top, double width,
              double height = 255)
{
    auto *l = make<QLabel>(parent, objectName, left, top, width, height);
    l->setTextFormat(Qt::PlainText);
    l->setText(name(caption));
    return l;
}
QLabel *label(QWidget *parent, const char *objectName, const char *caption, double left, double top, double width,
              double height = 255)
{
    return label(parent, name(objectName), caption, left, top, width, height);
}

QLabel *heading(QWidget *parent, const char *objectName, const char *caption, double left, double top, double width)
{
    QLabel *l = label(parent, objectName, caption, left, top, width);
    QFont bold = l->font();
    bold.setBold(true);
    l->setFont(bold);
    return l;
}

// autoDefault is switched off, so a focused button is not treated as a default button.
QPushButton *button(QWidget *parent, const char *objectName, const char *caption, double left, double top, double width,
                    double height)
{
    auto *b = make<QPushButton>(parent, objectName, left, top, width, height);
    b->setText(name(caption));
    b->setAutoDefault(false);
    return b;
}

QRadioButton *option(QWidget *parent, const QString &objectName, const char *caption, double left, double top, double width)
{
    auto *o = make<QRadioButton>(parent, objectName, left, top, width, 255);
    o->setText(name(caption));
    return o;
}

QCheckBox *checkBox(QWidget *parent, const char *objectName, const char *caption, double left, double top, double width)
{
    auto *c = make<QCheckBox>(parent, objectName, left, top, width, 255);
    c->setText(name(caption));
    return c;
}

QFrame *borderless(QWidget *parent, const char *objectName, double left, double top, double width, double height)
{
    auto *f = make<QFrame>(parent, objectName, left, top, width, height);
    f->setFrameShape(QFrame::NoFrame);
    return f;
}

QGroupBox *frameWithCaption(QWidget *parent, const char *objectName, const char *caption, double left, double top,
                            double width, double height)
{
    auto *g = make<QGroupBox>(parent, objectName, left, top, width, height);
    g->setTitle(name(caption));
    return g;
}

// A report list with its column headers.
QTreeWidget *reportList(QWidget *parent, const char *objectName, const QStringList &columns, double left, double top,
                        double width, double height)
{
    auto *list = make<QTreeWidget>(parent, objectName, left, top, width, height);
    // The rows are flat, so no root decoration is drawn, and a click selects the whole row.
    list->setRootIsDecorated(false);
    list->setHeaderLabels(columns);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    return list;
}

// A picture viewer.
PicViewerWidget *viewerPlace(QWidget *parent, const char *objectName, double left, double top, double width, double height)
{
    auto *viewer = make<PicViewerWidget>(parent, objectName, left, top, width, height);
    // A sunken styled panel frame around the viewer.
    viewer->setFrameShape(QFrame::StyledPanel);
    viewer->setFrameShadow(QFrame::Sunken);
    return viewer;
}

// A thin splitter-like bar (the splitter itself and the panels' disabled copies).
QFrame *bar(QWidget *parent, const char *objectName, double left, double top, double width, double height)
{
    auto *f = make<QFrame>(parent, objectName, left, top, width, height);
    f->setFrameShape(QFrame::VLine);
    f->setFrameShadow(QFrame::Raised);
    f->setCursor(Qt::SizeHorCursor);
    // Created disabled; it still carries the horizontal-resize cursor.
    f->setEnabled(false);
    return f;
}

// A hidden line or shape of a picture box.
QFrame *mark(QWidget *parent, const QString &objectName)
{
    // A hidden 1×1 frame at the origin that exists only to carry its name and be shown or moved
    // elsewhere.
    auto *f = new QFrame(parent);
    f->setObjectName(objectName);
    f->setFrameShape(QFrame::HLine);
    f->setGeometry(0, 0, 1, 1);
    f->hide();
    return f;
}

// A read-only, centred box whose base colour is taken from the button colour. Its height of 285
// twips is 19 pixels.
QLineEdit *lockedBox(QWidget *parent, const char *objectName, double left, double top, double width)
{
    auto *box = make<QLineEdit>(parent, objectName, left, top, width, 285);
    box->setReadOnly(true);
    box->setAlignment(Qt::AlignCenter);
    box->setBackgroundRole(QPalette::Button);
    QPalette face = box->palette();
    face.setColor(QPalette::Base, face.color(QPalette::Button));
    box->setPalette(face);
    return box;
}

// The tab control: it tells where its pages lie before it is shown (tab controls are placed in
// the tab control's own coordinates).
class TabViews : public QTabWidget
{
public:
    using QTabWidget::QTabWidget;

    // Asks the style where the page contents begin inside the tab widget, using the widget's own
    // style option, so the answer is available before the widget is shown. Twip positions on tabs
    // are measured from the tab widget, so this offset is subtracted to get page coordinates.
    QPoint pageOffset() const
    {
        QStyleOptionTabWidgetFrame option;
        initStyleOption(&option);
        return style()->subElementRect(QStyle::SE_TabWidgetTabContents, &option, this).topLeft();
    }
};

// Where a tab control lies in tab coordinates (twips); kept so that the layout can change a part.
constexpr const char *TabRect = "sornTabRect";

// Only records the twip rectangle in a dynamic property; nothing is moved here. placeTabControls
// or applyLayout later turns the record into geometry.
void onTab(QWidget *control, double left, double top, double width, double height)
{
    control->setProperty(TabRect, QRectF(left, top, width, height));
}

// Row helpers of the customer tab's frames.
constexpr double RowHeight = 290;
constexpr double FirstRow = 270;
// For example, row(3) = 270 + 3 × 290 = 1140 twips, which is 76 pixels.
double row(int index) { return FirstRow + index * RowHeight; }

} // namespace

const char *const frmMain::VantorClassId = "{0AA18988-AE5F-4D16-AC7F-F79D52087289}";

// QTabWidget::widget returns null for an index outside 0 to TabCount − 1.
QWidget *frmMain::tabPage(int index) const { return tabViews->widget(index); }

// The static_cast holds because declareTabs always creates tabViews as a TabViews, so this may
// only be called after declareTabs.
QPoint frmMain::tabPageOffset() const { return static_cast<const TabViews *>(tabViews)->pageOffset(); }

void frmMain::declareMenus()
{
    // Each action belongs to its menu. A call without a shortcut gives an empty key sequence.
    const auto item = [](QMenu *menu, const char *objectName, const char *caption, QKeySequence shortcut = {}) {
        QAction *action = menu->addAction(name(caption));
        action->setObjectName(name(objectName));
        action->setShortcut(shortcut);
        return action;
    };
    // Menus are parented to the window, so they live as long as it does even when not in the menu
    // bar.
    const auto menu = [this](const char *objectName, const char *caption) {
        auto *m = new QMenu(name(caption), this);
        m->setObjectName(name(objectName));
        return m;
    };

    mnuFile = menu("mnuFile", "MNU_FILE");
    mnuFileNew = item(mnuFile, "mnuFileNew", "MNU_FILE_NEW", QKeySequence(Qt::CTRL | Qt::Key_N));
    mnuFileOpen = item(mnuFile, "mnuFileOpen", "MNU_FILE_OPEN", QKeySequence(Qt::CTRL | Qt::Key_O));
    mnuFileSave = item(mnuFile, "mnuFileSave", "MNU_FILE_SAVE", QKeySequence(Qt::CTRL | Qt::Key_S));
    // Save, Save as, page setup, preview and print all start disabled.
    mnuFileSave->setEnabled(false);
    mnuFileSaveas = item(mnuFile, "mnuFileSaveas", "MNU_FILE_SAVEAS");
    mnuFileSaveas->setEnabled(false);
    mnuModuleSaveDB = item(mnuFile, "mnuModuleSaveDB", "MNU_MODULE_SAVE_DB");
    mnuModuleSaveDisk = item(mnuFile, "mnuModuleSaveDisk", "MNU_MODULE_SAVE_DISK");
    mnuFavSaveDB = item(mnuFile, "mnuFavSaveDB", "MNU_FAV_SAVE_DB");
    mnuFavSaveDisk = item(mnuFile, "mnuFavSaveDisk", "MNU_FAV_SAVE_DISK");
    mnuFile->addSeparator();
    mnuOpenOrder = item(mnuFile, "mnuOpenOrder", "MNU_OPEN_ORDER");
    mnuFile->addSeparator();
    mnuFilePageSetup = item(mnuFile, "mnuFilePageSetup", "MNU_FILE_PAGE_SETUP");
    mnuFilePageSetup->setEnabled(false);
    mnuFilePreview = item(mnuFile, "mnuFilePreview", "MNU_FILE_PREVIEW");
    mnuFilePreview->setEnabled(false);
    mnuFilePrint = item(mnuFile, "mnuFilePrint", "MNU_FILE_PRINT", QKeySequence(Qt::CTRL | Qt::Key_P));
    mnuFilePrint->setEnabled(false);
    mnuFile->addSeparator();
    mnuFileExit = item(mnuFile, "mnuFileExit", "MNU_FILE_EXIT");

    mnuStorage = menu("mnuStorage", "MNU_STORAGE");
    mnuStorShelf = item(mnuStorage, "mnuStorShelf", "MNU_STORAGE_SHELF");
    mnuStorDrawer = item(mnuStorage, "mnuStorDrawer", "MNU_STORAGE_DRAWER");
    mnuStorAcc = item(mnuStorage, "mnuStorAcc", "MNU_STORAGE_ACC");

    mnuView = menu("mnuView", "MNU_VIEW");
    mnuViewRulers = item(mnuView, "mnuViewRulers", "MNU_VIEW_RULERS", QKeySequence(Qt::CTRL | Qt::Key_R));
    mnuViewGrid = item(mnuView, "mnuViewGrid", "MNU_VIEW_GRID", QKeySequence(Qt::CTRL | Qt::Key_G));
    mnuViewGuide = item(mnuView, "mnuViewGuide", "MNU_VIEW_GUIDE");
    mnuViewAno = item(mnuView, "mnuViewAno", "MNU_VIEW_ANO");
    mnuSnapArticle = item(mnuView, "mnuSnapArticle", "MNU_SNAP_ARTICLE");
    mnuViewOverlap = item(mnuView, "mnuViewOverlap", "MNU_VIEW_OVERLAP");
    for (QAction *toggle : {mnuViewRulers, mnuViewGrid, mnuViewGuide, mnuViewAno, mnuSnapArticle, mnuViewOverlap})
        toggle->setCheckable(true);
    mnuView->addSeparator();
    mnuViewPreferences = item(mnuView, "mnuViewPreferences", "MNU_VIEW_PREFERENCES");

    mnuHelp = menu("mnuHelp", "MNU_HELP");
    mnuHelpContents = item(mnuHelp, "mnuHelpContents", "MNU_HELP_CONTENTS", QKeySequence(Qt::Key_F1));
    mnuHelp->addSeparator();
    mnuHelpAbout = item(mnuHelp, "mnuHelpAbout", "MNU_HELP_ABOUT");

    menuBar()->addMenu(mnuFile);
    // The storage menu is added to the bar but its menu action is hidden, so the menu and its
    // actions exist without showing.
    menuBar()->addMenu(mnuStorage)->setVisible(false);
    menuBar()->addMenu(mnuView);
    menuBar()->addMenu(mnuHelp);

    // The canvas's pop-ups: the window's own, outside the bar.
    mnuDesignPopup = menu("mnuDesignPopup", "mnuDesignPopup");
    mnuDesignPopupDelete = item(mnuDesignPopup, "mnuDesignPopupDelete", "MNU_DESIGN_POPUP_DELETE");
    mnuDesignPopupSplit = item(mnuDesignPopup, "mnuDesignPopupSplit", "MNU_DESIGN_POPUP_SPLIT");
    // The special pop-up is created as a menu of its own and is not added as a submenu here.
    mnuDesignPopupSpecial = menu("mnuDesignPopupSpecial", "mnuDesignPopupSpecial");
    mnuDesignPopupSpecialSplit = item(mnuDesignPopupSpecial, "mnuDesignPopupSpecialSplit", "MNU_DESIGN_POPUP_SPECIAL_SPLIT");
}

void frmMain::declareBars()
{
    // The toolbar is a child of clientArea placed by geometry at twips (0, 0) across DesignWidth,
    // not a docked QMainWindow toolbar, and it cannot be moved or floated.
    tlbToolbar = new QToolBar(clientArea);
    tlbToolbar->setObjectName(name("tlbToolbar"));
    tlbToolbar->setMovable(false);
    tlbToolbar->setFloatable(false);
    tlbToolbar->setIconSize(QSize(16, 16));
    tlbToolbar->setGeometry(twipRect(0, 0, DesignWidth, ToolbarHeight));
    // The tag serves as both object name and action data. The tooltip starts as its key, and the
    // key is also kept in a "tooltipKey" property.
    const auto tool = [this](const char *tag, const char *tooltipKey, const QIcon &picture) {
        QAction *action = tlbToolbar->addAction(picture, QString());
        action->setObjectName(name(tag));
        action->setData(name(tag));
        action->setToolTip(name(tooltipKey));
        action->setProperty("tooltipKey", name(tooltipKey));
        return action;
    };
    // The desktop's own picture where its theme has one, else the style's.
    const auto standard = [this](QStyle::StandardPixmap picture, const char *theme) {
        // QIcon::fromTheme returns the style's picture when the desktop theme has no icon of that
        // name.
        return QIcon::fromTheme(name(theme), style()->standardIcon(picture));
    };
    tlbNew = tool("tlbNew", "TLB_TOOLTIP_NEW", standard(QStyle::SP_FileIcon, "document-new"));
    tlbOpen = tool("tlbOpen", "TLB_TOOLTIP_OPEN", standard(QStyle::SP_DialogOpenButton, "document-open"));
    tlbSave = tool("tlbSave", "TLB_TOOLTIP_SAVE", standard(QStyle::SP_DialogSaveButton, "document-save"));
    // The style has no printer: without the theme's, the one of the picture library built into the program.
    tlbPrint = tool("tlbPrint", "TLB_TOOLTIP_PRINT",
                    QIcon::fromTheme(name("document-print"), QIcon(QStringLiteral(":/toolbar/tlb_print.png"))));
    tlbPreview = tool("tlbPreview", "TLB_TOOLTIP_PREVIEW", standard(QStyle::SP_FileDialogContentsView, "document-print-preview"));
    tlbUndo = tool("tlbUndo", "TLB_TOOLTIP_UNDO", standard(QStyle::SP_ArrowBack, "edit-undo"));

    sbrStatus = new QStatusBar(clientArea);
    sbrStatus->setObjectName(name("sbrStatus"));
    sbrStatus->setSizeGripEnabled(false);
    // The status bar sits at the bottom of the design area: its top is DesignHeight − StatusHeight
    // twips.
    sbrStatus->setGeometry(twipRect(0, DesignHeight - StatusHeight, DesignWidth, StatusHeight));
    // The first two panels start empty; the last two show "NUM" and "CAPS".
    const char *const panelTexts[4] = {"", "", "NUM", "CAPS"};
    for (int i = 0; i < 4; ++i) {
        auto *panel = new QLabel(name(panelTexts[i]), sbrStatus);
        panel->setObjectName(QStringLiteral("sbrStatus%1").arg(i + 1));
        panel->setTextFormat(Qt::PlainText);
        panel->setFrameShape(QFrame::Panel);
        panel->setFrameShadow(QFrame::Sunken);
        // 2400 twips is 160 pixels for the two text panels. 700 twips is 46.67 pixels, rounded to
        // 47, for NUM and CAPS.
        panel->setMinimumWidth(pix(i < 2 ? 2400 : 700));
        panel->setAlignment(i < 2 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
        sbrStatusPanels[i] = panel;
        // The two text panels share any spare width with stretch 1. Permanent widgets are kept at
        // the right end.
        if (i < 2)
            sbrStatus->addWidget(panel, 1);
        else
            sbrStatus->addPermanentWidget(panel);
    }
}

void frmMain::declarePlacementPanel()
{
    QWidget *area = clientArea;
    // The category combo sits above three frames placed at nearly the same spot (articles,
    // modules, favourites), of which cPlaceCat_Click shows one. The marker box is below them.
    cPlaceCat = make<QComboBox>(area, "cPlaceCat", 30, 450, 3390, 315);

    // The articles frame starts visible; the modules and favourites frames are hidden further
    // down.
    frameArticles = borderless(area, "frameArticles", 30, 810, 3390, 8370);
    tvIG = make<QTreeWidget>(frameArticles, "tvIG", 15, 0, 3255, 2655);
    tvIG->setHeaderHidden(true);
    lvItems = make<QListWidget>(frameArticles, "lvItems", 0, 2685, 3285, 1785);
    cMaterials = make<QComboBox>(frameArticles, "cMaterials", 0, 4530, 3285, 315);
    Label6 = label(frameArticles, "Label6", "GENERIC_DIMENTION", 0, 4905, 3285);
    Label1 = label(frameArticles, "Label1", "GENERIC_SHORT_WIDTH", 0, 5160, 1050);
    Label2 = label(frameArticles, "Label2", "GENERIC_SHORT_HEIGHT", 1115, 5160, 1050);
    Label3 = label(frameArticles, "Label3", "GENERIC_SHORT_DEEP", 2230, 5160, 1050);
    for (int i = 0; i < 3; ++i) {
        // The three size combos are 1115 twips apart: x 0, 1115 and 2230 twips, which is 0, 74 and
        // 149 pixels. They are editable so that a size can be typed in.
        cDim[i] = make<QComboBox>(frameArticles, indexed("cDim", i), i * 1115.0, 5415, 1050, 315);
        cDim[i]->setEditable(true);
    }
    chkOpt = checkBox(frameArticles, "chkOpt", "", 0, 5835, 255);
    Label4 = label(frameArticles, "Label4", "GENERIC_OPTIMIZE", 285, 5835, 1215);
    Label5 = label(frameArticles, "Label5", "GENERIC_SPACING:", 1560, 5835, 900);
    cOpt = make<QComboBox>(frameArticles, "cOpt", 2475, 5790, 810, 315);
    cOpt->setEditable(true);
    Label8 = label(frameArticles, "Label8", "PLACE", 90, 6240, 3195);
    cmdPlaceFill = button(frameArticles, "cmdPlaceFill", "ART_PLACE_FILL", 1125, 6510, 1050, 315);
    cmdArtPlaceLeft = button(frameArticles, "cmdArtPlaceLeft", "ART_PLACE_LEFT", 15, 6885, 1050, 300);
    cmdPlace = button(frameArticles, "cmdPlace", "FREE_PLACE", 1125, 6885, 1050, 300);
    cmdArtPlaceRight = button(frameArticles, "cmdArtPlaceRight", "ART_PLACE_RIGHT", 2250, 6885, 1050, 300);
    // Starts at 15×15 twips, one pixel. ListItemProperties resizes it to its picture.
    picPreviewB = make<QLabel>(frameArticles, "picPreviewB", 0, 7290, 15, 15);
    // A bar along the frame's right edge, over its full height.
    picResizer = bar(frameArticles, "picResizer", 3330, 0, 75, 8370);

    frameModules = borderless(area, "frameModules", 30, 810, 3390, 8700);
    tvMG = make<QTreeWidget>(frameModules, "tvMG", 15, 0, 3255, 2655);
    tvMG->setHeaderHidden(true);
    lvModules = make<QListWidget>(frameModules, "lvModules", 0, 2685, 3285, 2265);
    Label7 = label(frameModules, "Label7", "PLACE", 90, 5040, 3195);
    cmdModFill = button(frameModules, "cmdModFill", "ART_PLACE_FILL", 1125, 5310, 1050, 315);
    cmdPlaceLeft = button(frameModules, "cmdPlaceLeft", "ART_PLACE_LEFT", 15, 5685, 1050, 300);
    Command1 = button(frameModules, "Command1", "FREE_PLACE", 1125, 5685, 1050, 300);
    cmdPlaceRight = button(frameModules, "cmdPlaceRight", "ART_PLACE_RIGHT", 2250, 5685, 1050, 300);
    Label9 = label(frameModules, "Label9", "GENERIC_SHORT_WIDTH", 45, 6165, 225);
    txtModuleWidth = make<QLineEdit>(frameModules, "txtModuleWidth", 285, 6120, 900, 315);
    lblModWidthMinMax = label(frameModules, "lblModWidthMinMax", "ModWidthMinMax", 1290, 6165, 1980, 315);
    // The negative top places the bar 17 pixels above the frame's top edge, where the frame clips
    // it.
    Picture2 = bar(frameModules, "Picture2", 3315, -255, 75, 7695);
    frameModules->hide();

    frameFavourites = borderless(area, "frameFavourites", 45, 825, 3390, 8700);
    tvFG = make<QTreeWidget>(frameFavourites, "tvFG", 15, 0, 3255, 2655);
    tvFG->setHeaderHidden(true);
    lvFav = make<QListWidget>(frameFavourites, "lvFav", 0, 2685, 3285, 2265);
    cmdPlaceFav = button(frameFavourites, "cmdPlaceFav", "ART_PLACE", 2235, 5040, 1050, 300);
    Picture4 = bar(frameFavourites, "Picture4", 3315, -255, 75, 7695);
    frameFavourites->hide();

    fraPosMarker = frameWithCaption(area, "fraPosMarker", "GENERIC_MARKER", 30, 9210, 3330, 600);
    lblMarkerX = label(fraPosMarker, "lblMarkerX", "X:", 120, 285, 255);
    txtX = make<QLineEdit>(fraPosMarker, "txtX", 390, 255, 1150, 285);
    lblMarkerY = label(fraPosMarker, "lblMarkerY", "Y:", 1740, 285, 255);
    txtY = make<QLineEdit>(fraPosMarker, "txtY", 2010, 255, 1150, 285);
}

void frmMain::declareCanvas()
{
    // picScreen and picDesign share width and height. Their tops differ, 885 and 855 twips (59 and
    // 57 pixels), and picDesign starts hidden.
    picScreen = new PictureBox(clientArea);
    picScreen->setObjectName(name("picScreen"));
    picScreen->setGeometry(twipRect(3525, 885, 8800, 7800));
    picScreen->setFocusPolicy(Qt::StrongFocus);
    // The label spans picScreen's full width, centred, 3900 twips (260 pixels) from its top, with
    // a translucent background.
    lblNoProject = label(picScreen, "lblNoProject", "MAIN_NO_PROJECT", 0, 3900, 8800, 255);
    lblNoProject->setAlignment(Qt::AlignCenter);
    lblNoProject->setAttribute(Qt::WA_TranslucentBackground);
    for (int i = 0; i < 2; ++i)
        linMarker[i] = mark(picScreen, indexed("linMarker", i));

    // The design surface's back and fore colours are set before its first Cls.
    picDesign = new PictureBox(clientArea);
    picDesign->setObjectName(name("picDesign"));
    picDesign->setGeometry(twipRect(3525, 855, 8800, 7800));
    picDesign->hide();
    PictureSurface &design = picDesign->surface();
    design.setBackColor(rgbColor(255, 255, 255));
    design.setForeColor(rgbColor(0, 0, 255));
    design.Cls();
    linXMarker = mark(picDesign, name("linXMarker"));
    linYMarker = mark(picDesign, name("linYMarker"));
    shpSnapMarker = mark(picDesign, name("shpSnapMarker"));

    // A hidden strip below the canvas: 495 twips (33 pixels) high, from 8655 twips.
    picDoors = new PictureBox(clientArea);
    picDoors->setObjectName(name("picDoors"));
    picDoors->setGeometry(twipRect(3525, 8655, 8800, 495));
    picDoors->hide();
}

void frmMain::declareTabs()
{
    // A TabViews rather than a plain QTabWidget, so that tabPageOffset can call pageOffset.
    auto *tabs = new TabViews(clientArea);
    tabViews = tabs;
    tabViews->setObjectName(name("tabViews"));
    tabViews->setGeometry(twipRect(3405, MainLayout::TabTop, 9140, 9540));
    // One caption per page, in tab order. DoorTab, AccessoriesTab, TenderTab and CustomerTab index
    // into this order, and the first three pages get no controls here.
    const char *const captions[TabCount] = {"TAB_VIEW_1", "TAB_VIEW_2", "TAB_VIEW_3", "TAB_DOORS", "TAB_ACCESSORIES",
                                            "TAB_TENDER", "TAB_CUSTOMER"};
    for (int i = 0; i < TabCount; ++i) {
        auto *page = new QWidget;
        page->setObjectName(QStringLiteral("tabViewsPage%1").arg(i));
        tabViews->addTab(page, name(captions[i]));
    }
    declareDoorTab(tabPage(DoorTab));
    declareAccessoriesTab(tabPage(AccessoriesTab));
    declareTenderTab(tabPage(TenderTab));
    declareCustomerTab(tabPage(CustomerTab));
}

void frmMain::declareDoorTab(QWidget *page)
{
    const auto viewer = [page](const char *objectName, double left, double top, double width, double height) {
        PicViewerWidget *f = viewerPlace(page, objectName, left, top, width, height);
        onTab(f, left, top, width, height);
        return f;
    };
    const auto head = [page](const char *objectName, const char *caption, double left, double top, double width) {
        QLabel *l = heading(page, objectName, caption, left, top, width);
        onTab(l, left, top, width, 255);
        return l;
    };
    lblFillings = head("lblFillings", "WIZ_SELECT_FILLING", 200, 480, 4740);
    lblWalls = head("lblWalls", "WIZ_WALL", 4970, 480, 2425);
    lblFloors = head("lblFloors", "WIZ_FLOOR", 7425, 480, 1680);
    pvFillings = viewer("pvFillings", 200, 750, 4740, 1500);
    pvWall = viewer("pvWall", 4970, 750, 2425, 1500);
    pvFloor = viewer("pvFloor", 7425, 750, 1680, 1500);
    lblProfiles = head("lblProfiles", "WIZ_SELECT_PROFILE", 200, 2310, 3200);
    lblSidePanels = head("lblSidePanels", "WIZ_SELECT_SIDE_PANEL", 3430, 2310, 3200);
    pvProfiles = viewer("pvProfiles", 200, 2580, 3200, 1500);
    pvSidePanels = viewer("pvSidePanels", 3430, 2580, 3200, 1500);
    fmeSidePanels = borderless(page, "fmeSidePanels", 3430, 2580, 3200, 1500);
    onTab(fmeSidePanels, 3430, 2580, 3200, 1500);
    fmeSidePanels->hide();

    frmDivider = borderless(page, "frmDivider", 6660, 2310, 2500, 1980);
    onTab(frmDivider, 6660, 2310, 2500, 1980);
    // frmDivider's children are placed directly in frmDivider's own coordinates, without onTab.
    // placeTabControls moves only direct children of a page.
    lblDivLight = heading(frmDivider, "lblDivLight", "WIZ_DIV_LIGHT", 0, 0, 2500);
    lblDiv = label(frmDivider, "lblDiv", "WIZ_DIVIDER", 0, 300, 1100);
    cmbDivider = make<QComboBox>(frmDivider, "cmbDivider", 1140, 270, 1320, 315);
    lblLight = label(frmDivider, "lblLight", "WIZ_LIGHT", 0, 630, 1100);
    cmbLight = make<QComboBox>(frmDivider, "cmbLight", 1140, 600, 1320, 315);
    cmbLightColor = make<QComboBox>(frmDivider, "cmbLightColor", 1140, 930, 1320, 315);
    lblLightQty = label(frmDivider, "lblLightQty", "LBL_LIGHT_QTY", 0, 1290, 1680);
    txtLightQty = make<QLineEdit>(frmDivider, "txtLightQty", 1740, 1260, 720, 285);
    chkPositionStop = checkBox(frmDivider, "chkPositionStop", "", 0, 1650, 255);
    lblPositionStop = label(frmDivider, "lblPositionStop", "WIZ_POSITION_STOP", 285, 1650, 2200);

    // Vantor gets no geometry here; only its tab rectangle is recorded.
    Vantor = new ControlHost(page);
    Vantor->setObjectName(name("Vantor"));
    onTab(Vantor, 200, 4380, 8910, 5640);

    // Frame7 covers the picker area, 200, 480, 8910×3630 twips. Being created after the pickers,
    // it is stacked above them when shown.
    Frame7 = make<QFrame>(page, "Frame7", 200, 480, 8910, 3630);
    onTab(Frame7, 200, 480, 8910, 3630);
    Frame7->setFrameShape(QFrame::Box);
    Frame7->setAutoFillBackground(true);
    QPalette white = Frame7->palette();
    white.setColor(QPalette::Window, Qt::white);
    Frame7->setPalette(white);
    Label10 = label(Frame7, "Label10", "WIZ_SELECT_FILLING", 0, 0, 8910, 255);
    QFont verdana(QStringLiteral("Verdana"));
    verdana.setPointSizeF(8.25);
    verdana.setBold(true);
    Label10->setFont(verdana);
    Label10->setAutoFillBackground(true);
    QPalette redGround = Label10->palette();
    redGround.setColor(QPalette::Window, QColor(204, 22, 44));
    redGround.setColor(QPalette::WindowText, Qt::white);
    Label10->setPalette(redGround);
    pvFoldingMaterials = viewerPlace(Frame7, "pvFoldingMaterials", 60, 315, 8790, 3255);
    // Shown in place of the sliding-door pickers for folding doors only.
    Frame7->hide();
    // Runs after every door-tab control exists.
    connectDoorTab();
}

void frmMain::declareAccessoriesTab(QWidget *page)
{
    // Controls on this tab are made at 0, 0, 1, 1. put records their real twip rectangle for
    // placeTabControls.
    const auto put = [](QWidget *control, double left, double top, double width, double height) {
        onTab(control, left, top, width, height);
        return control;
    };
    // Each option is registered with an id equal to its index, 0 for all and 1 for filter.
    auto *filter = new QButtonGroup(page);
    for (int i = 0; i < 2; ++i) {
        optArticleFilter[i] = option(page, indexed("optArticleFilter", i), i == 0 ? "OPT_ALL" : "OPT_FILTER", 0, 0, 1500);
        put(optArticleFilter[i], 120 + i * 1560.0, 495, 1500, 255);
        filter->addButton(optArticleFilter[i], i);
    }
    txtSearch = make<QLineEdit>(page, "txtSearch", 0, 0, 1, 1);
    put(txtSearch, 3300, 465, 2700, 285);
    cmdSearch = button(page, "cmdSearch", "CMD_SEARCH", 0, 0, 1, 1);
    put(cmdSearch, 6090, 435, 1335, 345);
    cmdSearchNext = button(page, "cmdSearchNext", "CMD_SEARCH_NEXT", 0, 0, 1, 1);
    put(cmdSearchNext, 7500, 435, 1335, 345);
    cmdSearchNext->setEnabled(false);
    lvwAllAcc = reportList(page, "lvwAllAcc",
                           {name("TENDER_ART_NO"), name("TENDER_NAME"), name("TENDER_PRICE"), name("HIDDEN_PRICE")}, 0, 0, 1, 1);
    put(lvwAllAcc, 120, 840, 8860, 3300);
    // The fourth column ("HIDDEN_PRICE") is not shown: it has no width.
    lvwAllAcc->header()->setStretchLastSection(false);
    lvwAllAcc->header()->resizeSection(3, 0);
    cmdAddAcc = button(page, "cmdAddAcc", "GENERIC_ADD", 0, 0, 1, 1);
    put(cmdAddAcc, 7285, 4220, 1695, 435);
    lblAccessories = label(page, "lblAccessories", "TENDER_CHOSEN_ACCESSORIES", 0, 0, 1);
    put(lblAccessories, 120, 4340, 4000, 255);
    lvwAccessories = reportList(page, "lvwAccessories",
                                {name("TENDER_NUMBER"), name("TENDER_ART_NO"), name("TENDER_NAME"), name("TENDER_PRICE")}, 0,
                                0, 1, 1);
    put(lvwAccessories, 120, 4735, 8860, 3300);
    cmdDelAcc = button(page, "cmdDelAcc", "GENERIC_DELETE", 0, 0, 1, 1);
    put(cmdDelAcc, 7285, 8115, 1695, 435);
    // Delete and Search next start disabled.
    cmdDelAcc->setEnabled(false);
    lblAllAcc = label(page, "lblAllAcc", "TENDER_ALL_ACCESSORIES", 0, 0, 1);
    put(lblAllAcc, 120, 585, 3000, 255);
    lblAllAcc->hide();
}

void frmMain::declareTenderTab(QWidget *page)
{
    const auto put = [](QWidget *control, double left, double top, double width, double height) {
        onTab(control, left, top, width, height);
        return control;
    };
    lblFurnishing = heading(page, "lblFurnishing", "TENDER_FURNISHING", 0, 0, 1);
    put(lblFurnishing, 120, 495, 3000, 255);
    fraTenderMode = borderless(page, "fraTenderMode", 0, 0, 1, 1);
    put(fraTenderMode, 3300, 465, 4500, 285);
    // The two mode options are placed in fraTenderMode's own coordinates, 2250 twips apart; only
    // the frame itself gets a tab rectangle.
    auto *mode = new QButtonGroup(fraTenderMode);
    for (int i = 0; i < 2; ++i) {
        optTenderMode[i] = option(fraTenderMode, indexed("optTenderMode", i), i == 0 ? "OPT_T_OBJ" : "OPT_T_SUM",
                                  i * 2250.0, 15, 2200);
        mode->addButton(optTenderMode[i], i);
    }
    optTenderMode[0]->setChecked(true);
    lvwItems = reportList(page, "lvwItems",
                          {name("TENDER_OBJ_NO"), name("TENDER_ART_NO"), name("TENDER_NAME"), name("TENDER_LENGTH"),
                           name("TENDER_PRICE")},
                          0, 0, 1, 1);
    put(lvwItems, 120, 780, 8860, 7500);
    cmdDelItem = button(page, "cmdDelItem", "GENERIC_DELETE", 0, 0, 1, 1);
    put(cmdDelItem, 7285, 8360, 1695, 435);
    cmdDelItem->setEnabled(false);
    cmdDelItem->hide();
    lblInteriorColor = label(page, "lblInteriorColor", "INTERIOR_COLOR", 0, 0, 1);
    put(lblInteriorColor, 120, 8420, 1700, 255);
    cCT = make<QComboBox>(page, "cCT", 0, 0, 1, 1);
    put(cCT, 1900, 8360, 3000, 315);
    cmdChangeCT = button(page, "cmdChangeCT", "", 0, 0, 1, 1);
    put(cmdChangeCT, 5000, 8360, 1695, 435);
    cmdChangeCT->hide();
    // The name is written out literally in the same "(0)" form that indexed produces.
    fraStatic[0] = borderless(page, "fraStatic(0)", 0, 0, 1, 1);
    put(fraStatic[0], 8000, 465, 120, 120);
}

void frmMain::declareCustomerTab(QWidget *page)
{
    // Each group box is placed at left 0 in tab twips; its rows are laid out inside it with row().
    const auto frame = [page](const char *objectName, const char *caption, double top, double width, double height) {
        QGroupBox *g = frameWithCaption(page, objectName, caption, 0, top, width, height);
        onTab(g, 0, top, width, height);
        return g;
    };
    // A row of a frame: its label, its box (given its place) and the mark of a required field.
    const auto rowLabel = [](QWidget *parent, const char *objectName, const char *caption, int index, double width = 1500) {
        // Labels sit 30 twips (2 pixels) below the row top so they line up with the 285-twip
        // boxes.
        return label(parent, objectName, caption, 120, row(index) + 30, width);
    };
    const auto lineBox = [](QWidget *parent, const char *objectName, int index, double left = 1680, double width = 3120) {
        return make<QLineEdit>(parent, objectName, left, row(index), width, 285);
    };
    // A caption and its one-line box in a row.
    const auto labelledBox = [&](QWidget *parent, const char *labelName, const char *caption, const char *boxName,
                                 int index) {
        rowLabel(parent, labelName, caption, index);
        return lineBox(parent, boxName, index);
    };
    // The default mark position of 4830 twips is just right of a default box, which ends at 1680 +
    // 3120 = 4800.
    const auto requiredMark = [](QWidget *parent, const char *objectName, int index, double left = 4830) {
        return label(parent, objectName, "*", left, row(index) + 30, 150);
    };

    fraReseller = frame("fraReseller", "FRA_RESELLER", 585, 5175, 3600);
    txtCustNo = labelledBox(fraReseller, "lblCustNo", "RES_CUST_NO", "txtCustNo", 0);
    requiredMark(fraReseller, "lblReqCustNo", 0);
    rowLabel(fraReseller, "lblCompany", "RES_COMPANY", 1);
    // Two rows high: 2 × 290 − 5 = 575 twips, covering rows 1 and 2, so the next field uses row 3.
    txtCompany = make<QPlainTextEdit>(fraReseller, "txtCompany", 1680, row(1), 3120, 2 * RowHeight - 5);
    txtAdress = labelledBox(fraReseller, "lblAdress", "RES_ADRESS", "txtAdress", 3);
    txtZip = labelledBox(fraReseller, "lblZip", "RES_ZIP", "txtZip", 4);
    txtCity = labelledBox(fraReseller, "lblCity", "RES_CITY", "txtCity", 5);
    txtCompanyPhone = labelledBox(fraReseller, "lblCompanyPhone", "RES_PHONE", "txtCompanyPhone", 6);
    txtCompanyFax = labelledBox(fraReseller, "lblCompanyFax", "RES_FAX", "txtCompanyFax", 7);
    rowLabel(fraReseller, "lblSalesMan", "RES_SALESMAN", 8);
    cmbSalesMan = make<QComboBox>(fraReseller, "cmbSalesMan", 1680, row(8), 3120, 285);
    cmbSalesMan->setEditable(true);
    cmbSalesMan->setProperty("Tag", name("CMB_SALESMAN"));
    requiredMark(fraReseller, "lblReqSalesMan", 8);
    rowLabel(fraReseller, "lblOrderDate", "RES_ORDER_DATE", 9);
    // The date box is only 1250 twips wide, leaving room for its mark at 2950 and the format hint
    // at 3150.
    txtOrderDate = lineBox(fraReseller, "txtOrderDate", 9, 1680, 1250);
    requiredMark(fraReseller, "lblReqOrderDate", 9, 2950);
    lblDateFormat = label(fraReseller, "lblDateFormat", "RES_DATE_FORMAT", 3150, row(9) + 30, 1900);
    txtDelivery = labelledBox(fraReseller, "lblDelivery", "RES_DELIVERY", "txtDelivery", 10);
    requiredMark(fraReseller, "lblReqDelivery", 10);

    fraOrder = frame("fraOrder", "FRA_ORDER", 585, 3600, 3600);
    lblOrderNo = rowLabel(fraOrder, "lblOrderNo", "RES_ORDER_NO", 0, 1300);
    txtOrderNo = lineBox(fraOrder, "txtOrderNo", 0, 1440, 1900);
    txtOrderNo->setMaxLength(20);
    requiredMark(fraOrder, "lblReqOrderNo", 0, 3360);
    lblChoseAddress = rowLabel(fraOrder, "lblChoseAddress", "LBL_CHOSE_ADDRESS", 2, 3360);
    auto *address = new QButtonGroup(fraOrder);
    for (int i = 0; i < 2; ++i) {
        // The two address options take rows 3 and 4, each 15 twips below the row top.
        optAddress[i] = option(fraOrder, indexed("optAddress", i), i == 0 ? "OPT_RESELLER_ADDRESS" : "OPT_CUSTOMER_ADDRESS",
                               240, row(3 + i) + 15, 3240);
        address->addButton(optAddress[i], i);
    }
    optAddress[0]->setChecked(true);
    lblBatchOrderNo = rowLabel(fraOrder, "lblBatchOrderNo", "RES_BATCHORDER", 6, 1300);
    txtBatchOrderNo = lineBox(fraOrder, "txtBatchOrderNo", 6, 1440, 1900);
    txtBatchOrderNo->setEnabled(false);
    cmdSendOrder = button(fraOrder, "cmdSendOrder", "CMD_SEND_ORDER", 1440, row(8), 1900, 375);

    fraCustomer = frame("fraCustomer", "FRA_CUSTOMER", 4320, 5175, 4440);
    txtCustName = labelledBox(fraCustomer, "lblCustName", "RES_NAME", "txtCustName", 0);
    requiredMark(fraCustomer, "lblReqCustName", 0);
    txtCustPhone = labelledBox(fraCustomer, "lblCustPhone", "RES_PHONE", "txtCustPhone", 1);
    requiredMark(fraCustomer, "lblReqCustPhone", 1);
    rowLabel(fraCustomer, "lblGoodsAddr", "RES_G_ADDR", 2);
    txtGoodsAddr = make<QPlainTextEdit>(fraCustomer, "txtGoodsAddr", 1680, row(2), 3120, 2 * RowHeight - 5);
    // Label13 and Label20 are required-field marks that start hidden.
    Label13 = requiredMark(fraCustomer, "Label13", 2);
    Label13->hide();
    txtGoodsAddr1 = lineBox(fraCustomer, "txtGoodsAddr1", 4);
    lblZipCode = rowLabel(fraCustomer, "lblZipCode", "LBL_ZIP_CODE", 5);
    txtGoodsAddrZip = lineBox(fraCustomer, "txtGoodsAddrZip", 5, 1680, 900);
    Label20 = requiredMark(fraCustomer, "Label20", 5, 2600);
    Label20->hide();
    // Row 5 holds two boxes: the zip code from 1680 to 2580, its hidden mark at 2600, and
    // txtGoodsAddr2 from 2760 to 4800.
    txtGoodsAddr2 = lineBox(fraCustomer, "txtGoodsAddr2", 5, 2760, 2040);
    txtGoodsAddr3 = labelledBox(fraCustomer, "lblGoodsAddr3", "RES_COUNTRY", "txtGoodsAddr3", 6);
    txtGoodsMark = labelledBox(fraCustomer, "lblGoodsMark", "RES_G_MARK", "txtGoodsMark", 7);
    txtCond = labelledBox(fraCustomer, "lblCond", "RES_CONDITIONS", "txtCond", 8);
    txtValidity = labelledBox(fraCustomer, "lblValidity", "RES_VALIDITY", "txtValidity", 9);
    requiredMark(fraCustomer, "lblReqValidity", 9);
    rowLabel(fraCustomer, "lblOther", "RES_OTHER", 10);
    // Three rows high: 3 × 290 − 5 = 865 twips, covering rows 10 to 12, so lblRequired goes in row
    // 13.
    txtOther = make<QPlainTextEdit>(fraCustomer, "txtOther", 1680, row(10), 3120, 3 * RowHeight - 5);
    txtOther->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    lblRequired = label(fraCustomer, "lblRequired", "RES_REQUIRED", 120, row(13) + 30, 4680);

    fraCalculate = frame("fraCalculate", "FRA_CALCULATE", 4320, 3600, 4440);
    // Each total gets a label at 120, 1440 twips wide, and a read-only box at 1590, 1140 twips
    // wide. The extra amount in row 5 is an ordinary editable box instead.
    const auto calcRow = [this](QLabel *&caption, const char *labelName, const char *key, QLineEdit *&box,
                                const char *boxName, int index) {
        caption = label(fraCalculate, labelName, key, 120, row(index) + 30, 1440);
        box = lockedBox(fraCalculate, boxName, 1590, row(index), 1140);
    };
    calcRow(lblCalcDoors, "lblCalcDoors", "CLC_DOORS", txtCalcDoors, "txtCalcDoors", 1);
    calcRow(lblCalcSidebar, "lblCalcSidebar", "CLC_SIDEBAR", txtCalcSidebar, "txtCalcSidebar", 2);
    calcRow(lblCalcFurn, "lblCalcFurn", "CLC_FURNISHING", txtCalcFurn, "txtCalcFurn", 3);
    calcRow(lblCalcAcc, "lblCalcAcc", "CLC_ACCESSORIES", txtCalcAcc, "txtCalcAcc", 4);
    lblCalcEx = label(fraCalculate, "lblCalcEx", "CLC_EXTRA", 120, row(5) + 30, 1440);
    txtCalcEx = make<QLineEdit>(fraCalculate, "txtCalcEx", 1590, row(5), 1140, 285);
    txtCalcEx->setAlignment(Qt::AlignCenter);
    lblCalcExText = label(fraCalculate, "lblCalcExText", "CLC_EXTRA_TEXT", 120, row(6) + 30, 1440);
    lblExtraOrderText = label(fraCalculate, "lblExtraOrderText", "CLC_EXTRA_ORDER_TEXT", 120, row(7) + 30, 1440);
    // The extra text box spans rows 6 and 7, beside both lblCalcExText and lblExtraOrderText.
    txtCalcExText = make<QPlainTextEdit>(fraCalculate, "txtCalcExText", 1590, row(6), 1860, 2 * RowHeight - 5);
    calcRow(lblCalcTotal, "lblCalcTotal", "CLC_TOTAL", txtCalcTotal, "txtCalcTotal", 8);
    chkCalcNoMoms = checkBox(fraCalculate, "chkCalcNoMoms", "CLC_NO_MOMS", 120, row(10), 3360);
    chkRebates = checkBox(fraCalculate, "chkRebates", "", 120, row(11), 255);

    // fraRebates starts at row(0) = 270 inside fraCalculate, and its boxes sit at i × 290 inside
    // it. Each rebate box therefore lands at row(i): 270 + 290 = 560 for the doors row, up to
    // row(4) for accessories.
    fraRebates = borderless(fraCalculate, "fraRebates", 2790, row(0), 750, 5 * RowHeight);
    fraRebates->hide();
    lblCalcRebates = label(fraRebates, "lblCalcRebates", "CLC_REBATES", 0, 30, 750);
    lblCalcRebates->hide();
    for (int i = 1; i <= 4; ++i) {
        // The rebate boxes are numbered 1 to 4, while the "%" labels are numbered 0 to 3.
        txtRebate[i] = make<QLineEdit>(fraRebates, indexed("txtRebate", i), 0, i * RowHeight, 480, 285);
        lblStatic[i - 1] = label(fraRebates, indexed("lblStatic", i - 1), "%", 510, i * RowHeight + 30, 210);
    }
}

void frmMain::declareRightPanel()
{
    fraRightPanel = frameWithCaption(clientArea, "fraRightPanel", "FRA_RIGHT_PANEL", 12705, MainLayout::TabTop, 2535, 9540);
    fraRightHolder = borderless(fraRightPanel, "fraRightHolder", 60, 270, 2415, 6300);
    fraRightHolder->hide();
    // Each pair describes one heading and its value label: the fields that receive the widgets,
    // their object names, the heading's key and the value's starting text.
    struct Pair
    {
        QLabel **heading;
        const char *headingName;
        const char *key;
        QLabel **value;
        const char *valueName;
        const char *start;
    };
    const Pair pairs[] = {
        {&lblGWidth, "lblGWidth", "LBL_G_WIDTH", &lblVWidth, "lblVWidth", "---"},
        {&lblGHeight, "lblGHeight", "LBL_G_HEIGHT", &lblVHeight, "lblVHeight", "---"},
        {&lblGDepth, "lblGDepth", "LBL_G_DEPTH", &lblVDepth, "lblVDepth", "---"},
        {&lblGDoorWidth, "lblGDoorWidth", "LBL_G_DOOR_WIDTH", &lblVDoorWidth, "lblVDoorWidth", "---"},
        {&lblGDoorType, "lblGDoorType", "LBL_G_DOOR_TYPE", &lblVDoorType, "lblVDoorType", "---"},
        {&lblGDoors, "lblGDoors", "LBL_G_DOORS", &lblVDoors, "lblVDoors", "---"},
        {&lblGOverlap, "lblGOverlap", "LBL_G_OVERLAP", &lblVOverlap, "lblVOverlap", "---"},
        {&lblShelfColor, "lblShelfColor", "FURNISHING_COLOR", &lblVFurnishingStyle, "lblVFurnishingStyle", "---"},
        {&lblHDownbuild, "lblHDownbuild", "LBL_DOWNBUILD", &lblDownbuild, "lblDownbuild", "..."},
        {&lblHFloorWidth, "lblHFloorWidth", "LBL_FLOOR_WIDTH", &lblFloorWidth, "lblFloorWidth", "..."},
        {&lblGCost, "lblGCost", "LBL_G_COST", &lblVCost, "lblVCost", "---"},
    };
    // Pairs are stacked 570 twips apart: a 255-twip heading, a 255-twip value and a 60-twip gap.
    // The eleventh pair's value starts at 5955 and ends at 6210, inside the 6300-twip holder.
    double top = 0;
    for (const Pair &pair : pairs) {
        *pair.heading = heading(fraRightHolder, pair.headingName, pair.key, 0, top, 2415);
        (*pair.heading)->setAlignment(Qt::AlignCenter);
        *pair.value = label(fraRightHolder, pair.valueName, pair.start, 0, top + 255, 2415);
        (*pair.value)->setAlignment(Qt::AlignCenter);
        top += 570;
    }
    // The logo picture is stretched to fill the label.
    imgSornLogo = make<QLabel>(fraRightPanel, "imgSornLogo", 120, 8250, 2295, 1170);
    imgSornLogo->setScaledContents(true);

    picCompanyLogo = make<QLabel>(clientArea, "picCompanyLogo", 0, 0, 15, 15);
    picCompanyLogo->hide();

    // Fires every 1000 ms once started; it is neither started nor connected here.
    timerSendOrder = new QTimer(this);
    timerSendOrder->setObjectName(name("timerSendOrder"));
    timerSendOrder->setInterval(1000);
}

void frmMain::placeTabControls()
{
    // Must run after declareTabs, since the offset comes from the tab widget's style.
    const QPoint offset = tabPageOffset();
    for (int i = 0; i < TabCount; ++i) {
        // Only direct children of each page that carry a tab rectangle are moved. Controls inside
        // frames keep the geometry they were given.
        for (QWidget *control : tabPage(i)->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            const QVariant place = control->property(TabRect);
            if (!place.isValid())
                continue;
            const QRectF twips = place.toRectF();
            // For example, with a page offset of (1, 22) pixels, pvFillings at (200, 750) twips
            // lands at (12, 28) on its page.
            control->setGeometry(QRect(pix(twips.left()) - offset.x(), pix(twips.top()) - offset.y(), pix(twips.width()),
                                       pix(twips.height())));
        }
    }
}

void frmMain::applyLayout(const MainLayout::Plan &plan)
{
    const QPoint offset = tabPageOffset();
    for (const MainLayout::Placement &placement : plan.placements) {
        // findChild searches clientArea's whole subtree, so tab-page controls under tabViews are
        // found by name too.
        auto *control = clientArea->findChild<QWidget *>(placement.name);
        if (!control)
            raiseError(ErrNo::ObjectNotSet, QStringLiteral("No control %1").arg(placement.name));
        const MainLayout::Geometry &g = placement.geometry;
        if (placement.frame == MainLayout::Frame::Tab) {
            // Tab controls get their stored rectangle updated first, so a later placeTabControls
            // keeps the change. A control never given a tab rectangle starts from an empty one, so
            // its unset fields become 0.
            QRectF twips = control->property(TabRect).toRectF();
            twips = QRectF(g.left.value_or(twips.left()), g.top.value_or(twips.top()), g.width.value_or(twips.width()),
                           g.height.value_or(twips.height()));
            control->setProperty(TabRect, twips);
            control->setGeometry(QRect(pix(twips.left()) - offset.x(), pix(twips.top()) - offset.y(), pix(twips.width()),
                                       pix(twips.height())));
            continue;
        }
        const QRect now = control->geometry();
        // Only the fields the placement sets are changed. For example, a placement with only width
        // 3000 keeps the control's position and height and sets its width to 200 pixels.
        control->setGeometry(QRect(g.left ? pix(*g.left) : now.left(), g.top ? pix(*g.top) : now.top(),
                                   g.width ? pix(*g.width) : now.width(), g.height ? pix(*g.height) : now.height()));
    }
    for (const MainLayout::ColumnWidths &columns : plan.columns) {
        auto *list = clientArea->findChild<QTreeWidget *>(columns.list);
        if (!list)
            raiseError(ErrNo::ObjectNotSet, QStringLiteral("No list %1").arg(columns.list));
        // Widths are in twips, one per column from the first. Columns beyond the listed widths
        // keep their size.
        for (std::size_t i = 0; i < columns.widths.size(); ++i)
            list->header()->resizeSection(int(i), pix(columns.widths[i]));
    }
    // The flag can only show the label; a false value leaves its visibility unchanged.
    if (plan.showNoProjectLabel)
        lblNoProject->setVisible(true);
}
