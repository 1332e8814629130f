// Editing on the design canvas: the mouse and keys routed to the project's own editing, the
// insertion marker and its two boxes, the canvas's pop-up commands, the tab switch and the View
// menu's switches.
#include "Conversions.h"
#include "ErrorFrame.h"
#include "OpenProject.h"
#include "PictureBox.h"
#include "SornProject.h"
#include "TextTranslator.h"
#include "Twips.h"
#include "WaitCursor.h"
#include "frmMain.h"
#include "modMain.h"
#include "modSettings.h"
#include "modUndo.h"

#include <QApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QTabWidget>
#include <QTreeWidget>

#include <tuple>

namespace {

// These are button and modifier masks in the form the converters below produce. CtrlOnly is
// compared with ==, so it means Ctrl with no other modifier. CtrlBit is tested with &, so it
// matches Ctrl together with any other modifiers.
constexpr int16_t LeftButton = 1;
constexpr int16_t RightButton = 2;
constexpr int16_t CtrlOnly = 2;
constexpr int16_t CtrlBit = 2;
constexpr int16_t KeyDelete = 46;
constexpr int16_t KeyZ = 90;
constexpr int16_t KeyBackspace = 8;

// Maps the one button that changed to 1, 2 or 4. Any other button gives 0, which matches neither
// LeftButton nor RightButton.
int16_t buttonOf(Qt::MouseButton button)
{
    switch (button) {
    case Qt::LeftButton:
        return 1;
    case Qt::RightButton:
        return 2;
    case Qt::MiddleButton:
        return 4;
    default:
        return 0;
    }
}

// Combines the buttons held during a move into one mask. Holding left and right, for example,
// gives 3, which still passes picResizer_MouseMove's LeftButton bit test.
int16_t buttonsOf(Qt::MouseButtons buttons)
{
    return int16_t((buttons & Qt::LeftButton ? 1 : 0) | (buttons & Qt::RightButton ? 2 : 0)
                   | (buttons & Qt::MiddleButton ? 4 : 0));
}

// Shift is 1, Ctrl 2 and Alt 4. Ctrl+Shift therefore gives 3, which is not CtrlOnly, so a
// Ctrl+Shift click goes to the project's own mouse handling rather than placing the marker.
int16_t shiftOf(Qt::KeyboardModifiers modifiers)
{
    return int16_t((modifiers & Qt::ShiftModifier ? 1 : 0) | (modifiers & Qt::ControlModifier ? 2 : 0)
                   | (modifiers & Qt::AltModifier ? 4 : 0));
}

// The key code of a key event: letters and digits as their upper-case character, Delete 46.
int16_t keyCodeOf(int key)
{
    if (key == Qt::Key_Delete)
        return KeyDelete;
    // Qt's codes for 0–9 and A–Z equal their upper-case ASCII codes, so they pass through
    // unchanged. Every other key, Backspace included, reaches the handlers as 0.
    if ((key >= Qt::Key_0 && key <= Qt::Key_9) || (key >= Qt::Key_A && key <= Qt::Key_Z))
        return int16_t(key);
    return 0;
}

// A whole millimetre as the status bar's "0" pattern shows it (halves to even); the marker boxes
// show the marker the same way.
QString wholeMm(double value) { return QString::number(Conv::toLong(value)); }

// The number a marker box stands for: while it shows the marker's position (`boxed`) in whole
// millimetres, that position exactly; otherwise the number its text begins with.
double markerInBox(const QLineEdit &box, float boxed)
{
    // If a box's value was boxed as 12.6, the box shows "13" and is read back as 12.6 exactly.
    // Once the user types "14", the box reads as 14.
    return box.text() == wholeMm(boxed) ? double(boxed) : Conv::val(box.text());
}

// A marker box's text is black while its value lies within the wall, red beyond it.
void markWithinWall(QLineEdit *box, bool within)
{
    // Changes only the Text role of a copy of the box's palette and sets the copy back, so the
    // box's other colours stay as they were.
    QPalette palette = box->palette();
    palette.setColor(QPalette::Text, within ? QColor(Qt::black) : QColor(255, 0, 0));
    box->setPalette(palette);
}

} // namespace

void frmMain::connectEditing()
{
    // Mouse tracking makes moves without a button arrive as MouseMove events, which keeps the
    // status bar's coordinates current. ClickFocus lets the canvas receive Delete after it has
    // been clicked.
    picScreen->setMouseTracking(true);
    picScreen->setFocusPolicy(Qt::ClickFocus);
    // While the splitter is disabled, eventFilter ignores its mouse events.
    picResizer->setEnabled(false);
    picResizer->setCursor(Qt::SizeHorCursor);
    // One filter on the application: the window's key preview, and the canvas's, the splitter's
    // and the marker boxes' events (each event reaches it once per receiver).
    qApp->installEventFilter(this);
    // textChanged also fires for text set in code, so SetMarker's writes to the boxes run these
    // handlers, while showMarker blocks them.
    connect(txtX, &QLineEdit::textChanged, this, [this] { txtX_Change(); });
    connect(txtY, &QLineEdit::textChanged, this, [this] { txtY_Change(); });
    connect(mnuDesignPopupDelete, &QAction::triggered, this, [this] { mnuDesignPopupDelete_Click(); });
    connect(mnuDesignPopupSplit, &QAction::triggered, this, [this] { mnuDesignPopupSplit_Click(); });
    connect(mnuDesignPopupSpecialSplit, &QAction::triggered, this, [this] { mnuDesignPopupSpecialSplit_Click(); });
    connect(tabViews, &QTabWidget::currentChanged, this, [this] { tabViews_Click(); });
    connect(mnuViewRulers, &QAction::triggered, this, [this] { mnuViewRulers_Click(); });
    connect(mnuViewGrid, &QAction::triggered, this, [this] { mnuViewGrid_Click(); });
    connect(mnuViewGuide, &QAction::triggered, this, [this] { mnuViewGuide_Click(); });
    connect(mnuViewAno, &QAction::triggered, this, [this] { mnuViewAno_Click(); });
    connect(mnuSnapArticle, &QAction::triggered, this, [this] { mnuSnapArticle_Click(); });
    connect(mnuViewOverlap, &QAction::triggered, this, [this] { mnuViewOverlap_Click(); });
}

// Consuming an event means returning true; only double-clicks on the canvas and discarded
// characters in the marker boxes are consumed. Every other event the filter handles goes on to its
// receiver.
bool frmMain::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        // The window previews each key once, at its first receiver inside the window; the same
        // event passed on to a parent is not previewed again.
        auto *widget = qobject_cast<QWidget *>(watched);
        // Only previews keys when KeyPreview is on and the receiver is a widget inside this
        // window, so keys in other top-level windows are ignored.
        if (KeyPreview && widget && widget->window() == this) {
            // A key that a child does not take is delivered again to the child's parent as the
            // same event. A repeat seen at an ancestor of the widget where it was previewed is
            // skipped, so Form_KeyDown runs once per keystroke.
            const bool passedOn = event == previewedKey_ && previewedAt_ && previewedAt_ != watched
                                  && widget->isAncestorOf(qobject_cast<const QWidget *>(previewedAt_.data()));
            if (!passedOn) {
                previewedKey_ = event;
                previewedAt_ = watched;
                Form_KeyDown(keyCodeOf(key->key()), shiftOf(key->modifiers()));
            }
        }
        // Keys on the canvas still reach the canvas afterwards, so handling here does not swallow
        // them.
        if (watched == picScreen) {
            picScreen_KeyDown(keyCodeOf(key->key()), shiftOf(key->modifiers()));
            return false;
        }
        // Only keys that carry text are filtered. The first character's code becomes the keyAscii
        // that the handlers may zero.
        if ((watched == txtX || watched == txtY) && !key->text().isEmpty()) {
            int16_t keyAscii = int16_t(key->text().at(0).unicode());
            if (watched == txtX)
                txtX_KeyPress(keyAscii);
            else
                txtY_KeyPress(keyAscii);
            return keyAscii == 0; // a discarded character never reaches the box
        }
        return false;
    }
    // The canvas and the splitter hear every kind of event: only a mouse event is read as one.
    const bool mouseEvent = type == QEvent::MouseButtonPress || type == QEvent::MouseMove
                            || type == QEvent::MouseButtonRelease || type == QEvent::MouseButtonDblClick;
    // The canvas and splitter only read mouse events; every other event, such as paint, resize or
    // focus, goes to the base class.
    if (!mouseEvent)
        return QMainWindow::eventFilter(watched, event);
    if (watched == picScreen) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        // Converts widget pixel positions to user coordinates through screenSurface(). This is the
        // space the project and the marker work in.
        const auto at = [&] { return screenSurface().toUser(mouse->position()); };
        switch (type) {
        case QEvent::MouseButtonPress: {
            // Stores the global point before the handler runs, because picScreen_MouseDown opens
            // the pop-up menu at it.
            popupAt_ = mouse->globalPosition().toPoint();
            const QPointF p = at();
            picScreen_MouseDown(buttonOf(mouse->button()), shiftOf(mouse->modifiers()), float(p.x()), float(p.y()));
            return false;
        }
        case QEvent::MouseMove: {
            const QPointF p = at();
            picScreen_MouseMove(buttonsOf(mouse->buttons()), shiftOf(mouse->modifiers()), float(p.x()), float(p.y()));
            return false;
        }
        case QEvent::MouseButtonRelease: {
            const QPointF p = at();
            picScreen_MouseUp(buttonOf(mouse->button()), shiftOf(mouse->modifiers()), float(p.x()), float(p.y()));
            return false;
        }
        case QEvent::MouseButtonDblClick:
            // Consuming the event keeps it from also being delivered to the canvas.
            picScreen_DblClick(); // in place of the second press
            return true;
        default:
            return false;
        }
    }
    if (watched == picResizer && picResizer->isEnabled()) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        // The position is relative to the splitter itself, so x is the drag offset in twips from
        // its left edge. picResizer_MouseMove adds that offset to the splitter's position.
        const auto x = [&] { return float(Twips::fromPixels(int(mouse->position().x()))); };
        switch (type) {
        case QEvent::MouseButtonPress:
            picResizer_MouseDown(buttonOf(mouse->button()), shiftOf(mouse->modifiers()), x(), 0);
            return false;
        case QEvent::MouseMove:
            picResizer_MouseMove(buttonsOf(mouse->buttons()), shiftOf(mouse->modifiers()), x(), 0);
            return false;
        case QEvent::MouseButtonRelease:
            picResizer_MouseUp(buttonOf(mouse->button()), shiftOf(mouse->modifiers()), x(), 0);
            return false;
        default:
            return false;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

// --- Mouse on the canvas ---------------------------------------------------------------------------

void frmMain::picScreen_MouseDown(int16_t button, int16_t shift, float x, float y)
{
    ErrorFrame frame("frmMain", "picScreen_MouseDown");
    frame.run([&] {
        frame.step(100);
        if (gProject()) {
            SornProject &project = *gProject();
            // Ctrl alone skips the project's own mouse handling, so a Ctrl-click only places the
            // marker or selects items.
            if (shift != CtrlOnly)
                project.MouseDown(button, shift, x, y);
            frame.step(200);
            // A Ctrl+left click clamps and snaps the point through GetMarkerPosition, rounds it,
            // and writes it to the marker and both boxes.
            if (button == LeftButton && shift == CtrlOnly) {
                AxisVector marker;
                GetMarkerPosition(x, y, marker);
                SetMarker(Conv::toInteger(double(marker.x())), Conv::toInteger(double(marker.y())), true);
            } else if (button == RightButton) {
                frame.step(300);
                // A right-click selects the items at the rounded point and redraws them in their
                // new colours before the menu opens. The menu opens only if something is selected
                // and the press was not Ctrl alone.
                project.SelectItems(Conv::toInteger(double(x)), Conv::toInteger(double(y)));
                project.UpdateItemColors();
                RedrawDesign();
                if (project.GetSelCount() > 0 && shift != CtrlOnly) {
                    frame.step(400);
                    // Split is shown only when the selection is a module. Special Split stays as
                    // it was.
                    mnuDesignPopupSplit->setVisible(project.SelectedItemsIsModule());
                    // exec does not return until the menu closes, so the step and redraw that
                    // follow run after the chosen command.
                    mnuDesignPopup->exec(popupAt_);
                }
            }
        }
        // Runs for every button, and even without a project, so the tree filter and the canvas are
        // refreshed after each press.
        frame.step(500);
        FilterIGTreeView();
        RedrawDesign();
    });
}

void frmMain::picScreen_MouseMove(int16_t button, int16_t shift, float x, float y)
{
    ErrorFrame frame("frmMain", "picScreen_MouseMove");
    frame.run([&] {
        frame.step(100);
        // Stores the cursor position before the project test. picScreen_DblClick reads it later.
        CursorX = Conv::toInteger(double(x));
        CursorY = Conv::toInteger(double(y));
        if (!gProject())
            return;
        frame.step(200);
        gProject()->MouseMove(button, shift, x, y);
        RedrawDesign();
        frame.step(300);
        // Shows x and y rounded to whole millimetres, as the marker boxes do.
        sbrStatusPanels[0]->setText(QStringLiteral("X/Y: %1, %2 mm").arg(wholeMm(x), wholeMm(y)));
        showMarker();
    });
}

void frmMain::picScreen_MouseUp(int16_t button, int16_t shift, float x, float y)
{
    ErrorFrame frame("frmMain", "picScreen_MouseUp");
    frame.run([&] {
        frame.step(100);
        if (!gProject())
            return;
        gProject()->MouseUp(button, shift, x, y);
        RedrawDesign();
        frame.step(200);
        // Item colours are updated after the redraw, so they appear on the next redraw.
        gProject()->UpdateItemColors();
    });
}

// A double-click places the marker at the last cursor position recorded by picScreen_MouseMove. It
// clamps and snaps that position only when a project is open.
void frmMain::picScreen_DblClick()
{
    ErrorFrame frame("frmMain", "picScreen_DblClick");
    frame.run([&] {
        frame.step(100);
        AxisVector marker;
        if (gProject())
            GetMarkerPosition(CursorX, CursorY, marker);
        frame.step(200);
        SetMarker(Conv::toInteger(double(marker.x())), Conv::toInteger(double(marker.y())), true);
    });
}

// --- Keys ------------------------------------------------------------------------------------------

void frmMain::picScreen_KeyDown(int16_t keyCode, int16_t shift)
{
    // Delete acts with any modifiers. No other key does anything here.
    Q_UNUSED(shift);
    ErrorFrame frame("frmMain", "picScreen_KeyDown");
    frame.run([&] {
        frame.step(100);
        if (!gProject())
            return;
        // The wait cursor covers the whole handler once a project exists, including for keys that
        // do nothing.
        WaitCursor hourglass;
        if (keyCode == KeyDelete) {
            frame.step(200);
            gProject()->DeleteSelected();
            RefreshTenderList();
            RedrawDesign();
        }
    });
}

// Undo runs when Z is pressed with Ctrl set, whatever other modifiers are held. Ctrl+Shift+Z
// (shift 3), for example, also undoes.
void frmMain::Form_KeyDown(int16_t keyCode, int16_t shift)
{
    ErrorFrame frame("frmMain", "Form_KeyDown");
    frame.run([&] {
        frame.step(100);
        // Without a project there is nothing to undo (and no history to ask).
        if (keyCode == KeyZ && (shift & CtrlBit) != 0 && gProject()) {
            modUndo::Undo();
            RedrawDesign();
        }
    });
}

// --- The insertion marker ----------------------------------------------------------------------------

void frmMain::GetMarkerPosition(float x, float y, AxisVector &result)
{
    ErrorFrame frame("frmMain", "GetMarkerPosition");
    frame.run([&] {
        frame.step(100);
        SornProject &project = openProject();
        // Clamps the point to the current view: x from gSetbackLeft to Width minus gSetbackRight,
        // and y from 0 to Height. With width 3000 and right setback 50, for example, x 3100
        // becomes 2950.
        const CView &view = project.currentView();
        const float width = project.Width();
        const float height = project.Height();
        AxisVector p(x, y, 0);
        frame.step(200);
        // Index 1 is the x component and index 2 the y component, as p.x() and p.y() read them
        // back.
        if (x > width - view.gSetbackRight)
            p[1] = width - view.gSetbackRight;
        if (y > height)
            p[2] = height;
        if (x < view.gSetbackLeft) // after the right clamp: the left setback wins an overlap
            p[1] = view.gSetbackLeft;
        if (y < 0)
            p[2] = 0;
        frame.step(300);
        if (Opt_SnapArt) {
            AxisVector correction;
            bool found = false;
            bool categoryMatch = false;
            // Asks the project to snap p against itself. Only the returned correction is used: it
            // is added to x and y, while found and categoryMatch are not read.
            project.SnapToTest(p, p, -1, 0, true, correction, found, categoryMatch);
            p = AxisVector(p.x() + correction.x(), p.y() + correction.y(), p.z());
        }
        // Only x and y are written; result's z stays as the caller passed it.
        result[1] = p.x();
        result[2] = p.y();
    });
}

void frmMain::SetMarker(float x, float y, bool labels)
{
    ErrorFrame frame("frmMain", "SetMarker");
    frame.run([&] {
        frame.step(100);
        MarkerX = x;
        MarkerY = y;
        // Either the boxes are written below, or they are where (x, y) was read from. The boxes
        // show whole millimetres and stand for the exact position while they show it.
        boxedMarkerX_ = x;
        // SetMarker is called with labels false from the box change handlers, so the boxes are not
        // rewritten while the user types in them.
        if (labels) {
            frame.step(200);
            // Each box's change handler runs as its text changes: the marker passes (x, old y).
            txtX->setText(wholeMm(x));
            // boxedMarkerY_ is set only after txtX's handler has run. That handler therefore read
            // txtY, still showing the old y, as exactly the old y. txtY's handler then reads both
            // boxes as (x, y).
            boxedMarkerY_ = y;
            txtY->setText(wholeMm(y));
        } else {
            boxedMarkerY_ = y;
        }
        frame.step(300);
        // Runs after each SetMarker call, including the nested calls the box handlers make.
        ClearModulePreview();
    });
}

// Always rewrites the status panel. The boxes are rewritten only when the marker differs exactly
// from the values they last stood for.
void frmMain::showMarker()
{
    sbrStatusPanels[1]->setText(TextTranslator::installed().TranslateControl(QStringLiteral("GENERIC_MARKER"))
                                + QStringLiteral(" %1, %2 mm").arg(wholeMm(MarkerX), wholeMm(MarkerY)));
    if (MarkerX == boxedMarkerX_ && MarkerY == boxedMarkerY_)
        return;
    boxedMarkerX_ = MarkerX;
    boxedMarkerY_ = MarkerY;
    const SornProject *project = gProject().get();
    for (const auto &[box, value, xBox] : {std::tuple{txtX, MarkerX, true}, std::tuple{txtY, MarkerY, false}}) {
        // Blocking the box's signals keeps this write from running txtMarker_Change and moving the
        // marker again.
        const QSignalBlocker quiet(box);
        box->setText(wholeMm(value));
        // Coloured as the box's own handler colours what is typed.
        if (project)
            markWithinWall(box, value <= (xBox ? project->Width() : project->Height()));
    }
}

// Colours the edited box by its own limit and moves the marker only when that value is within the
// wall. With width 2400, for example, typing 2500 in txtX turns it red and leaves the marker where
// it was.
void frmMain::txtMarker_Change(QLineEdit *box, bool xBox)
{
    if (!gProject())
        return;
    SornProject &project = *gProject();
    const double value = markerInBox(*box, xBox ? boxedMarkerX_ : boxedMarkerY_);
    const double limit = xBox ? project.Width() : project.Height();
    markWithinWall(box, value <= limit);
    if (value <= limit)
        SetMarker(float(markerInBox(*txtX, boxedMarkerX_)), float(markerInBox(*txtY, boxedMarkerY_)), false);
}

void frmMain::txtX_Change()
{
    ErrorFrame frame("frmMain", "txtX_Change");
    frame.run([&] {
        frame.step(100);
        txtMarker_Change(txtX, true);
    });
}

void frmMain::txtY_Change()
{
    ErrorFrame frame("frmMain", "txtY_Change");
    frame.run([&] {
        frame.step(100);
        txtMarker_Change(txtY, false);
    });
}

namespace {

// Digits and Backspace go through; the canvas is redrawn before the character reaches the box.
void markerKeyPress(frmMain &window, int16_t &keyAscii)
{
    // Any character that is not a digit or Backspace is zeroed, and eventFilter then consumes the
    // event.
    const bool digit = keyAscii >= '0' && keyAscii <= '9';
    if (!digit && keyAscii != KeyBackspace)
        keyAscii = 0;
    // Redraws for every key, including discarded ones.
    window.RedrawDesign();
}

} // namespace

void frmMain::txtX_KeyPress(int16_t &keyAscii)
{
    ErrorFrame frame("frmMain", "txtX_KeyPress");
    frame.run([&] {
        frame.step(100);
        markerKeyPress(*this, keyAscii);
    });
}

void frmMain::txtY_KeyPress(int16_t &keyAscii)
{
    ErrorFrame frame("frmMain", "txtY_KeyPress");
    frame.run([&] {
        frame.step(100);
        markerKeyPress(*this, keyAscii);
    });
}

// --- The canvas's pop-up commands --------------------------------------------------------------------

void frmMain::mnuDesignPopupDelete_Click()
{
    ErrorFrame frame("frmMain", "mnuDesignPopupDelete_Click");
    frame.run([&] {
        frame.step(100);
        if (!gProject())
            return;
        WaitCursor hourglass;
        SornProject &project = *gProject();
        frame.step(200);
        project.DeleteSelected();
        RefreshTenderList();
        RedrawDesign();
        frame.step(300);
        // Re-runs the tree's click handler for the current node only when it exists and is still
        // selected after the deletion.
        if (QTreeWidgetItem *node = tvIG->currentItem(); node && node->isSelected())
            tvIG_NodeClick(node);
        frame.step(400);
        lblFloorWidth->setText(project.FloorWidthString());
    });
}

void frmMain::splitSelected(const char *handler, bool anyRoot)
{
    // The frame takes the calling menu handler's name. anyRoot is false for Split and true for
    // Special Split.
    ErrorFrame frame("frmMain", handler);
    frame.run([&] {
        frame.step(100);
        if (!gProject())
            return;
        gProject()->SplitSelectedModules(anyRoot);
        RedrawDesign();
    });
}

void frmMain::mnuDesignPopupSplit_Click() { splitSelected("mnuDesignPopupSplit_Click", false); }

void frmMain::mnuDesignPopupSpecialSplit_Click() { splitSelected("mnuDesignPopupSpecialSplit_Click", true); }

// --- View tabs and the left panel's splitter ---------------------------------------------------------

void frmMain::tabViews_Click()
{
    ErrorFrame frame("frmMain", "tabViews_Click");
    frame.run([&] {
        frame.step(100);
        const int tab = tabViews->currentIndex();
        // FirstTime is cleared only when gHideDoors() returns 0.
        if (gProject() && gHideDoors() == 0)
            gProject()->FirstTime = 0;
        frame.step(200);
        // Resizes before the project test, so the layout follows the tab change even without a
        // project.
        Form_Resize();
        if (!gProject())
            return;
        SornProject &project = *gProject();
        frame.step(300);
        // Only the first TotalViews tabs, and at most three, are design views. Any other tab hides
        // the canvas and the door preview.
        if (tab >= 0 && tab < project.TotalViews && tab < 3) {
            picScreen->show();
            // The door preview is shown only when there are doors, but is not hidden here when
            // there are none.
            if (project.gDoors()->NumDoors() > 0)
                picDoors->show();
            // CurrentView is set before the second resize, zoom and scale, so they work on the
            // newly chosen view.
            project.CurrentView = int16_t(tab);
            frame.step(400);
            Form_Resize();
            MakeZoom();
            AdjustScale();
            RedrawDesign();
            UpdateProjectStatus();
        } else {
            frame.step(500);
            picDesign->hide();
            picScreen->hide();
            picDoors->hide();
        }
        frame.step(600);
        // Runs after either branch, so the accessories, tender and customer tabs are refreshed
        // whenever they are chosen.
        if (tab == AccessoriesTab || tab == TenderTab)
            RefreshTab4();
        else if (tab == CustomerTab)
            RefreshTab6();
    });
}

void frmMain::picResizer_MouseDown(int16_t button, int16_t, float, float)
{
    ErrorFrame frame("frmMain", "picResizer_MouseDown");
    frame.run([&] {
        frame.step(100);
        if (button == LeftButton) {
            // Pressing the left button greys the splitter for the drag. MouseUp clears the grey by
            // setting a default-constructed palette.
            picResizer->setAutoFillBackground(true);
            QPalette palette = picResizer->palette();
            palette.setColor(QPalette::Window, QColor(0x80, 0x80, 0x80));
            picResizer->setPalette(palette);
        }
    });
}

void frmMain::picResizer_MouseMove(int16_t button, int16_t, float x, float)
{
    ErrorFrame frame("frmMain", "picResizer_MouseMove");
    frame.run([&] {
        frame.step(100);
        if (!(button & LeftButton))
            return;
        const double inner = ScaleWidth();
        double left = Twips::fromPixels(picResizer->x());
        // Moves only while there is room in the drag's direction. The result is then kept between
        // 1200 and the inner width minus 1200 twips. With an inner width of 9000, for example,
        // left 7700 plus x 200 is clamped to 7800.
        if (!((x > 0 && left < inner - 1200) || (x < 0 && left > 1200)))
            return;
        frame.step(200);
        left += x;
        if (left < 1200)
            left = 1200;
        if (left > inner - 1200)
            left = inner - 1200;
        // Converts the left edge back to pixels, keeps the splitter's y, and lays the window out
        // again.
        picResizer->move(Twips::toPixels(int(left)), picResizer->y());
        Form_Resize();
    });
}

void frmMain::picResizer_MouseUp(int16_t, int16_t, float, float)
{
    ErrorFrame frame("frmMain", "picResizer_MouseUp");
    frame.run([&] {
        frame.step(100);
        picResizer->setPalette(QPalette());
    });
}

// --- The View menu's switches ------------------------------------------------------------------------

void frmMain::toggleViewSwitch(const char *handler, QAction *item, bool &flag, const char *section, const char *key)
{
    ErrorFrame frame("frmMain", handler);
    frame.run([&] {
        frame.step(100);
        // The item has already flipped its check mark: its state is the new one.
        const bool on = item->isChecked();
        flag = on;
        frame.step(200);
        modSettings::WriteIniSetting(QString::fromLatin1(section), QString::fromLatin1(key),
                                     on ? QStringLiteral("Yes") : QStringLiteral("No"));
        frame.step(300);
        RedrawDesign();
    });
}

// Each View switch is bound to its own option and setting key. Article snapping is the one stored
// under General instead of View.
void frmMain::mnuViewRulers_Click() { toggleViewSwitch("mnuViewRulers_Click", mnuViewRulers, Opt_DrawRulers, "View", "DrawRulers"); }

void frmMain::mnuViewGrid_Click() { toggleViewSwitch("mnuViewGrid_Click", mnuViewGrid, Opt_DrawGrid, "View", "DrawGrid"); }

void frmMain::mnuViewGuide_Click() { toggleViewSwitch("mnuViewGuide_Click", mnuViewGuide, Opt_DrawGuide, "View", "DrawGuides"); }

void frmMain::mnuViewAno_Click() { toggleViewSwitch("mnuViewAno_Click", mnuViewAno, Opt_DrawAno, "View", "DrawObjNo"); }

void frmMain::mnuSnapArticle_Click()
{
    toggleViewSwitch("mnuSnapArticle_Click", mnuSnapArticle, Opt_SnapArt, "General", "SnapArticles");
}

void frmMain::mnuViewOverlap_Click()
{
    toggleViewSwitch("mnuViewOverlap_Click", mnuViewOverlap, Opt_DrawOverlap, "View", "DrawOverlap");
}
