// The measurement step: the key filter of the number boxes, the live colouring and warnings while
// the user types, the door-count list, the interior models by depth, the setbacks and the boxes of
// views 2 and 3.

#include "frmNew.h"

#include "CDBCon.h"
#include "CDBUC.h"
#include "CDoorContainer.h"
#include "CatalogueLists.h"
#include "Conversions.h"
#include "ErrorFrame.h"
#include "PictureBox.h"
#include "ResultSet.h"
#include "SornError.h"
#include "TextTranslator.h"
#include "WizardMeasures.h"
#include "WizardSteps.h"
#include "frmNew_boxes.h"
#include "modLanguage.h"
#include "modMain.h"
#include "modPrint.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QSet>

#include <cmath>
#include <functional>

using frmNewBoxes::setRed;
using frmNewBoxes::styleLimits;
using frmNewBoxes::switchBox;

namespace {

// The key filter of the number boxes, the focus-out of the boxes that have a lost-focus handler,
// and a click into a disabled box, which leaves the box the user was in: what is typed next goes
// into no box.
class MeasureEvents : public QObject
{
public:
    using QObject::QObject;

    // The boxes whose typed characters are filtered; filled by connectMeasurements for the height,
    // ceiling, width, total width and depth boxes.
    QSet<QObject *> digitsOnly;
    // One handler per watched object, run on its FocusOut; inserting again for the same box
    // replaces the earlier handler.
    QHash<QObject *, std::function<void()>> lostFocus;

protected:
    // Returns true only to swallow a non-digit character in a digits-only box; every other event
    // goes on to the box. The filter watches the digits-only boxes, the boxes with a lost-focus
    // handler, and the setback boxes and door-count list.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // A press on an enabled box passes untouched and Qt moves the focus itself. On a disabled
        // box Qt would not, so the focus is cleared here: the box the user was in gets its
        // FocusOut, and its lost-focus handler runs.
        if (event->type() == QEvent::MouseButtonPress) {
            auto *box = static_cast<QWidget *>(watched);
            if (!box->isEnabled())
                if (QWidget *typingInto = box->window()->focusWidget())
                    typingInto->clearFocus();
        } else if (event->type() == QEvent::KeyPress && digitsOnly.contains(watched)) {
            auto *key = static_cast<QKeyEvent *>(event);
            const QString text = key->text();
            // Only a key that types a character is filtered: digits and Backspace pass.
            const bool shortcut = key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
            // For example "a", "," and a space are swallowed and "7" passes. Backspace, Delete and
            // arrows type no printable character and pass. Ctrl, Alt or Meta combinations pass
            // too, so copy or paste shortcuts reach the box.
            if (!shortcut && text.size() == 1 && text[0].isPrint() && !(text[0] >= u'0' && text[0] <= u'9'))
                return true;
        } else if (event->type() == QEvent::FocusOut) {
            // Watched boxes without a handler, such as the ceiling, setback and door-count boxes,
            // fall through.
            const auto handler = lostFocus.constFind(watched);
            if (handler != lostFocus.constEnd())
                handler.value()();
        }
        // False lets the watched box handle the event as well.
        return false;
    }
};

} // namespace

// Wires the measurement step's boxes to their handlers. It is called once, since each call would
// create another filter. Widths, depths, height and overlap react only when the box is left.
// Setbacks and the ceiling react to each keystroke.
void frmNew::connectMeasurements()
{
    // Parented to the dialog, so the filter and the handlers it holds live as long as the boxes.
    auto *events = new MeasureEvents(this);
    for (QObject *box : std::initializer_list<QObject *>{txtHeight, txtCeiling, txtWidth[0], txtWidth[1], txtWidth[2],
                                                         txtWidth2, txtDepth[0], txtDepth[1], txtDepth[2]}) {
        events->digitsOnly.insert(box);
        box->installEventFilter(events);
    }
    // Registers the handler and installs the filter. A box with a handler is watched for FocusOut
    // even when it is not a digits-only box, as with the overlap box and the interior-model list.
    const auto onLostFocus = [events](QWidget *box, std::function<void()> handler) {
        events->lostFocus.insert(box, std::move(handler));
        box->installEventFilter(events);
    };
    onLostFocus(txtHeight, [this] { txtHeight_LostFocus(); });
    onLostFocus(txtDoorOverlap, [this] { txtDoorOverlap_LostFocus(); });
    // A total width typed by hand keeps its text and shows whether Forward will take it.
    onLostFocus(txtWidth2, [this] { FixColoring(); });
    onLostFocus(cmbInteriorModel, [this] { cmbInteriorModel_LostFocus(); });
    // Boxes that may be disabled and have no handler above: a click into them is watched too.
    for (QWidget *box : std::initializer_list<QWidget *>{txtSetbackLeft[0], txtSetbackLeft[1], txtSetbackLeft[2],
                                                          txtSetbackRight[0], txtSetbackRight[1], txtSetbackRight[2],
                                                          cmbDoorNo})
        box->installEventFilter(events);
    // i is captured by value, so each box's handler gets its own view index, 0 to 2.
    for (int16_t i = 0; i < 3; ++i) {
        onLostFocus(txtWidth[i], [this, i] { txtWidth_LostFocus(i); });
        onLostFocus(txtDepth[i], [this, i] { txtDepth_LostFocus(i); });
        // Each keystroke in any of one side's three boxes rechecks that whole side.
        connect(txtSetbackLeft[i], &QLineEdit::textChanged, this, [this, i] { txtSetbackLeft_Change(i); });
        connect(txtSetbackRight[i], &QLineEdit::textChanged, this, [this, i] { txtSetbackRight_Change(i); });
    }
    // Each change of the ceiling text rechecks the down-build warning.
    connect(txtCeiling, &QLineEdit::textChanged, this, [this] { txtCeiling_Change(); });
    // Check box 0 belongs to view 2 and check box 1 to view 3; see EnableViewControls.
    for (int16_t i = 0; i < 2; ++i)
        connect(chkExView[i], &QCheckBox::toggled, this, [this, i] { chkExView_Click(i); });

    // The door count: typed text is never inserted as an entry.
    cmbDoorNo->setInsertPolicy(QComboBox::NoInsert);
    // The list's index also changes while FillDoorQty clears and refills it. fillingDoorNo_ is set
    // then, so only a change outside a rebuild sets NumDoors.
    connect(cmbDoorNo, &QComboBox::currentIndexChanged, this, [this] {
        if (!fillingDoorNo_)
            cmbDoorNo_Click();
    });
    // Qt emits activated only for a choice made by the user, even when the index does not change.
    // When the index does change, cmbDoorNo_Click has already run once from currentIndexChanged.
    connect(cmbDoorNo, &QComboBox::activated, this, [this] {
        // The user's own choice: rebuilt lists keep it while they offer it.
        if (mDoors().gType == WizardSteps::KindSliding) {
            // FillDoorQty passes this count as chosenCount, so a later rebuild keeps it while it
            // is offered. The user's choice replaces any notice of an earlier rebuild.
            chosenDoorCount_ = selectedDoorCount();
            showDoorNoNotice(QString());
        }
        cmbDoorNo_Click();
    });
    // Typing into or choosing from the editable list updates gFurModel at once.
    connect(cmbInteriorModel, &QComboBox::editTextChanged, this, [this] { cmbInteriorModel_Change(); });

    // The navigation pictures take the focus when clicked: the box left loses it first, so its
    // lost-focus handling has run when Forward tests the step.
    for (QWidget *button : std::initializer_list<QWidget *>{picBack, picForward, picCancel})
        button->setFocusPolicy(Qt::ClickFocus);
}

// Gathers the current layout, limits, style and typed texts into one input. WizardMeasures
// computes the colours and the warning from it, and only then are the boxes and labels written.
// Folding doors with no limits loaded yet use default-constructed limits.
void frmNew::FixColoring()
{
    ErrorFrame frame("frmNew", "FixColoring");
    frame.run([&] {
        frame.step(100);
        WizardMeasures::ColouringInput in;
        in.doorLayout = !WizardSteps::isDoorlessLayout(mLayoutType);
        in.limits = styleLimits(mDoors());
        if (mDoors().gType == WizardSteps::KindFolding)
            in.folding = foldingLimits_.value_or(WizardMeasures::FoldingLimits{});
        in.numDoors = selectedDoorCount();
        in.sidePanelAllowance = mSidePanelAllowance;
        in.style = mDoors().Style();
        in.height = txtHeight->text();
        in.width = txtWidth[0]->text();
        in.width2 = txtWidth2->text();
        in.overlap = txtDoorOverlap->text();
        in.fixedDoors = fixedDoors();
        in.productConcept = gProductConcept();
        // The computation reads no widgets; all the widget changes follow in step 200.
        const WizardMeasures::Colouring out = WizardMeasures::FixColoring(in);

        frame.step(200);
        setRed(txtHeight, out.heightRed);
        setRed(txtWidth[0], out.widthRed);
        setRed(txtWidth2, out.width2Red);
        // When the result does not colour the overlap box, it keeps whatever colour it had.
        if (out.overlapColoured)
            setRed(txtDoorOverlap, out.overlapRed);
        if (out.clearsWarning2)
            lblWarning2->clear();
        // Always written, so an empty warning clears the label.
        lblWarning->setText(out.warning);
    });
}

void frmNew::txtHeight_LostFocus()
{
    ErrorFrame frame("frmNew", "txtHeight_LostFocus");
    frame.run([&] {
        frame.step(100);
        // Only layout options 0 and 5 test the height against DoorlessMaximum; the other layouts
        // leave lblWarn and Forward as they were.
        if (optType[0]->isChecked() || optType[5]->isChecked())
            warnOfDoorlessMaximum(Conv::val(txtHeight->text()) > WizardMeasures::DoorlessMaximum, "WIZ_M_WARN_HEIGHT_MAX");
        frame.step(200);
        // Runs before the ceiling is overwritten, so the down-build check compares the height with
        // the ceiling the user had.
        txtCeiling_Change();
        frame.step(300);
        // The ceiling follows the height each time the height is left.
        txtCeiling->setText(txtHeight->text());
        frame.step(400);
        // Last, so the colouring sees the new height and ceiling.
        FixColoring();
    });
}

// Shows the translated message for key, with %MW% replaced by the maximum's number text. Forward
// is disabled while the value is too large. When it is not too large, lblWarn is cleared, which
// also removes any other warning shown there.
void frmNew::warnOfDoorlessMaximum(bool tooLarge, const char *key)
{
    if (tooLarge)
        lblWarn->setText(modLanguage::ReplaceAll(translated(QString::fromLatin1(key)), QStringLiteral("%MW%"),
                                                 WizardMeasures::numberText(WizardMeasures::DoorlessMaximum)));
    else
        lblWarn->clear();
    cmdForward->setEnabled(!tooLarge);
}

// Writes lblWarn only when there is a down-build warning. With none, the label keeps what an
// earlier check put there.
void frmNew::txtCeiling_Change()
{
    ErrorFrame frame("frmNew", "txtCeiling_Change");
    frame.run([&] {
        frame.step(100);
        if (const auto warning = WizardMeasures::DownBuildWarning(txtHeight->text(), txtCeiling->text()))
            lblWarn->setText(*warning);
    });
}

// The view index is not used; all boxes are read. The door list is rebuilt first, since the width
// changes the counts offered.
void frmNew::txtWidth_LostFocus(int16_t)
{
    ErrorFrame frame("frmNew", "txtWidth_LostFocus");
    frame.run([&] {
        frame.step(100);
        FillDoorQty();
        frame.step(200);
        if (!WizardSteps::isDoorlessLayout(mLayoutType)) {
            // No width, no total width: nothing is added to a width not typed yet.
            if (txtWidth[0]->text().isEmpty())
                txtWidth2->clear();
            else
                txtWidth2->setText(WizardMeasures::numberText(Conv::val(txtWidth[0]->text()) + mSidePanelAllowance));
            FixColoring();
            return;
        }
        frame.step(300);
        // Every one of the three boxes is tested, including those of views switched off. One box
        // over the maximum disables Forward.
        bool tooLarge = false;
        for (QLineEdit *width : txtWidth)
            tooLarge = tooLarge || Conv::val(width->text()) > WizardMeasures::DoorlessMaximum;
        warnOfDoorlessMaximum(tooLarge, "WIZ_M_WARN_MAX");
    });
}

// Stores the typed overlap as an integer and then rebuilds the door counts, which depend on the
// overlap.
void frmNew::txtDoorOverlap_LostFocus()
{
    ErrorFrame frame("frmNew", "txtDoorOverlap_LostFocus");
    frame.run([&] {
        frame.step(100);
        // The value is rounded down: 12.7 gives 12, and -0.5 gives -1.
        mOverlap = Conv::toInteger(std::floor(Conv::val(txtDoorOverlap->text())));
        frame.step(200);
        FixColoring();
        frame.step(300);
        FillDoorQty();
    });
}

// Rebuilds the door-count list from the kind, the fixed widths, the width, the overlap and the
// style limits. The selection is read before clearing, the list is filled under the guard, and the
// preselection is set after it, so NumDoors changes at most once. The result may also rewrite the
// overlap and show a notice.
void frmNew::FillDoorQty()
{
    ErrorFrame frame("frmNew", "FillDoorQty");
    frame.run([&] {
        frame.step(100);
        // Read before clearing, because after clear() the count would read as 0.
        const int32_t selectedBefore = selectedDoorCount();
        // A notice of an earlier rebuild names counts offered then.
        showDoorNoNotice(QString());
        {
            // Emptying the list leaves NumDoors as it was.
            const QScopedValueRollback guard(fillingDoorNo_, true);
            cmbDoorNo->clear();
        }

        frame.step(200);
        WizardMeasures::DoorQtyInput in;
        in.kind = mDoors().gType;
        in.isFixed = mDoors().IsFixed();
        in.fixedWidths.assign(mFixedWidths.cbegin(), mFixedWidths.cend());
        in.width = txtWidth[0]->text();
        in.overlap = txtDoorOverlap->text();
        in.limits = styleLimits(mDoors());
        in.selectedCount = selectedBefore;
        // Only sliding doors take the user's remembered count and the fixed style's name.
        if (in.kind == WizardSteps::KindSliding) {
            in.chosenCount = chosenDoorCount_;
            if (const auto fixed = fixedDoors())
                in.styleName = fixed->styleName;
        }
        const WizardMeasures::DoorQtyList list = WizardMeasures::FillDoorQty(in);

        frame.step(300);
        {
            // Qt selects the first entry added; the list's own preselection follows.
            const QScopedValueRollback guard(fillingDoorNo_, true);
            // Each entry shows its count as text and holds the same count as item data, which
            // selectedDoorCount and cmbDoorNo_Click read.
            for (const int16_t count : list.counts)
                cmbDoorNo->addItem(QString::number(count), int(count));
            // With the index at -1, any preselection below is a real change and fires the handler.
            cmbDoorNo->setCurrentIndex(-1);
        }
        // A selected value of -1 leaves the list without a selection and NumDoors as it was.
        if (list.selected >= 0)
            cmbDoorNo->setCurrentIndex(list.selected); // its handler sets NumDoors

        frame.step(400);
        if (list.overlapText) {
            txtDoorOverlap->setText(*list.overlapText);
            // The rewritten text is read back the same way as when the user leaves the overlap
            // box.
            mOverlap = Conv::toInteger(std::floor(Conv::val(txtDoorOverlap->text())));
        }
        if (list.notice) {
            // The user's remembered count is dropped, so later rebuilds preselect by the list's
            // own rule.
            chosenDoorCount_ = 0;
            showDoorNoNotice(*list.notice);
        }
    });
}

void frmNew::showDoorNoNotice(const QString &notice)
{
    // An empty notice hides the label rather than leaving a blank line.
    lblDoorNoNotice->setText(notice);
    lblDoorNoNotice->setVisible(!notice.isEmpty());
}

// Returns the item data of the current entry, or 0 when no entry is current. It also returns 0
// when the typed text no longer matches the entry, as when entry "3" is current but the user has
// typed "4".
int32_t frmNew::selectedDoorCount() const
{
    const int index = cmbDoorNo->currentIndex();
    if (index < 0 || cmbDoorNo->currentText() != cmbDoorNo->itemText(index))
        return 0;
    return cmbDoorNo->itemData(index).toInt();
}

// Stores the current entry's count in the door set; with no entry, NumDoors keeps its value.
// Folding doors with loaded limits also update the width range and the colouring, since both
// depend on the count.
void frmNew::cmbDoorNo_Click()
{
    ErrorFrame frame("frmNew", "cmbDoorNo_Click");
    frame.run([&] {
        frame.step(100);
        const int index = cmbDoorNo->currentIndex();
        if (index >= 0)
            mDoors().LetNumDoors(cmbDoorNo->itemData(index).toInt());
        frame.step(200);
        if (mDoors().gType == WizardSteps::KindFolding && foldingLimits_) {
            showFoldingWidthRange();
            FixColoring();
        }
    });
}

// Does nothing until folding limits are loaded. The count comes from selectedDoorCount, so a typed
// text that matches no entry gives a range for 0 doors.
void frmNew::showFoldingWidthRange()
{
    if (!foldingLimits_)
        return;
    const WizardMeasures::WidthRange range = WizardMeasures::foldingWidthRange(*foldingLimits_, selectedDoorCount());
    lblWidthMinMax->setText(WizardMeasures::rangeLabel(WizardMeasures::numberText(range.low),
                                                       WizardMeasures::numberText(range.high)));
}

// Only sliding doors with fixed widths have fixed doors. They carry those widths and the article
// description of the style.
std::optional<WizardMeasures::FixedDoors> frmNew::fixedDoors()
{
    if (mDoors().gType != WizardSteps::KindSliding || !mDoors().IsFixed())
        return std::nullopt;
    return WizardMeasures::FixedDoors{{mFixedWidths.cbegin(), mFixedWidths.cend()},
                                      modPrint::GetArticleDesc(mDoors().Style())};
}

double frmNew::GetDoorWidth()
{
    double width = 0.0;
    ErrorFrame frame("frmNew", "GetDoorWidth");
    frame.run([&] {
        frame.step(100);
        // Passes whether the list has entries and the list's current text, which may be typed,
        // rather than the item data.
        width = WizardMeasures::GetDoorWidth(cmbDoorNo->count() > 0, cmbDoorNo->currentText(), txtDoorOverlap->text(),
                                             txtWidth[0]->text());
    });
    return width;
}

// Reads the widest width and height ranges over the dimension records of the articles that are
// parents of style in art_hier. Each output is written as it is read in the order x_min, x_max,
// y_min, y_max. A null value raises an error before the outputs after it are written.
void frmNew::GetFoldingDoorLimits(int32_t style, float &minWidth, float &maxWidth, float &minHeight, float &maxHeight)
{
    ErrorFrame frame("frmNew", "GetFoldingDoorLimits");
    frame.run([&] {
        frame.step(100);
        ResultSet rows = gCon().GetRecordset(
            QStringLiteral("select max(d.x_max) x_max, min(d.x_min) x_min, max(d.y_max) y_max, min(d.y_min) y_min from "
                           "art_hier ah, articles a, dimensions d where ah.art_id = ? and a.id = ah.parent_art_id and "
                           "d.id = a.dim_id"),
            {style});
        frame.step(200);
        // A style without dimensions gives empty values: the outputs keep theirs.
        const auto read = [&rows](const char *column) {
            // An empty result counts as null. Aggregates over no matching rows also give nulls.
            const QVariant value = rows.atEnd() ? QVariant() : rows.value(QString::fromLatin1(column));
            if (value.isNull())
                raiseError(ErrNo::InvalidNull);
            return Conv::toSingle(value);
        };
        minWidth = read("x_min");
        maxWidth = read("x_max");
        minHeight = read("y_min");
        maxHeight = read("y_max");
    });
}

// Derives a depth bound from the three depth boxes and refills the interior-model list with the
// models of group 1 that the bound allows. The list is cleared even when group 1 is absent, and
// then stays empty. The first offered model is made current.
void frmNew::txtDepth_LostFocus(int16_t)
{
    ErrorFrame frame("frmNew", "txtDepth_LostFocus");
    frame.run([&] {
        frame.step(100);
        const QString depths[3] = {txtDepth[0]->text(), txtDepth[1]->text(), txtDepth[2]->text()};
        const double bound = WizardMeasures::DepthBound(depths);

        frame.step(200);
        cmbInteriorModel->clear();
        if (const auto models = gDBUCGroups().items(1)) {
            for (const auto &model : models->gUCItems)
                if (model && WizardMeasures::ModelOffered(model->gId, model->gDepth, bound))
                    cmbInteriorModel->addItem(model->gName, model->gId);
            if (cmbInteriorModel->count() > 0)
                cmbInteriorModel->setCurrentIndex(0);
        }

        frame.step(300);
        FixColoring();
    });
}

// Neither handler has an error frame: with no entry selected gFurModel stays.
void frmNew::cmbInteriorModel_Change()
{
    // With no entry current, for example after the list was emptied, gFurModel keeps its value.
    const int index = cmbInteriorModel->currentIndex();
    if (index >= 0)
        gFurModel = int16_t(cmbInteriorModel->itemData(index).toInt());
}

// Leaving the list applies the same rule as a change of its text.
void frmNew::cmbInteriorModel_LostFocus() { cmbInteriorModel_Change(); }

namespace {

// The setback check of one side's three boxes: lblWarn and the hidden Forward button follow it.
void checkSetbacks(QLineEdit *const setbacks[3], QLineEdit *const widths[3], QCheckBox *const views[2], QLabel &warn,
                   QPushButton &forward)
{
    // The first view is always included; views 2 and 3 count only while their check boxes are
    // checked.
    const QString s[3] = {setbacks[0]->text(), setbacks[1]->text(), setbacks[2]->text()};
    const QString w[3] = {widths[0]->text(), widths[1]->text(), widths[2]->text()};
    const bool on[3] = {true, views[0]->isChecked(), views[1]->isChecked()};
    const std::optional<QString> warning = WizardMeasures::SetbackWarning(s, w, on);
    warn.setText(warning.value_or(QString()));
    // lblWarn and Forward are shared with the height, width and down-build checks, so whichever
    // check ran last decides both. A change on one side checks only that side, so it can clear a
    // warning the other side raised.
    forward.setEnabled(!warning);
}

} // namespace

// The index is not used; all three boxes of the left side are checked.
void frmNew::txtSetbackLeft_Change(int16_t)
{
    ErrorFrame frame("frmNew", "txtSetbackLeft_Change");
    frame.run([&] { checkSetbacks(txtSetbackLeft, txtWidth, chkExView, *lblWarn, *cmdForward); });
}

// The index is not used; all three boxes of the right side are checked.
void frmNew::txtSetbackRight_Change(int16_t)
{
    ErrorFrame frame("frmNew", "txtSetbackRight_Change");
    frame.run([&] { checkSetbacks(txtSetbackRight, txtWidth, chkExView, *lblWarn, *cmdForward); });
}

// Enables view 2's boxes and labels from its check box, and view 3's from its own check box. View
// 3 also needs view 2's check box checked.
void frmNew::EnableViewControls()
{
    ErrorFrame frame("frmNew", "EnableViewControls");
    frame.run([&] {
        frame.step(100);
        const bool view2 = chkExView[0]->isChecked();
        chkExView[1]->setEnabled(view2);
        for (QLineEdit *box : {txtWidth[1], txtDepth[1], txtSetbackLeft[1], txtSetbackRight[1]})
            switchBox(box, view2);
        for (QLabel *label : {lblMWidth[1], lblMDepth[1], lblSetbackLeft[1], lblSetbackRight[1], lblStatic[4], lblStatic[8],
                              lblStatic[11], lblStatic[12]})
            label->setEnabled(view2);

        frame.step(200);
        // View 3 needs its check box to be enabled too. Unchecking view 2 disables view 3's boxes
        // even while view 3's check box stays checked.
        const bool view3 = chkExView[1]->isEnabled() && chkExView[1]->isChecked();
        for (QLineEdit *box : {txtWidth[2], txtDepth[2], txtSetbackLeft[2], txtSetbackRight[2]})
            switchBox(box, view3);
        for (QLabel *label : {lblMWidth[2], lblMDepth[2], lblSetbackLeft[2], lblSetbackRight[2], lblStatic[5], lblStatic[7],
                              lblStatic[13], lblStatic[14]})
            label->setEnabled(view3);
    });
}

// Either check box refreshes both views, since view 3 depends on view 2.
void frmNew::chkExView_Click(int16_t)
{
    ErrorFrame frame("frmNew", "chkExView_Click");
    frame.run([&] { EnableViewControls(); });
}
