// The first two steps: door kind, layout, the style pictures, and the fixed or free door widths.

#include "frmNew.h"

#include "CDBCon.h"
#include "CDoorContainer.h"
#include "CLanguage.h"
#include "CatalogueLists.h"
#include "Conversions.h"
#include "ErrorFrame.h"
#include "KOVAPictureBox.h"
#include "PictureBox.h"
#include "ProgramFolder.h"
#include "ResultSet.h"
#include "SornError.h"
#include "WizardSteps.h"
#include "frmFixedOrCustomDoor.h"
#include "modMain.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace {

constexpr int32_t StyleItem = 699;        // catalogue item of the sliding-door styles
constexpr int32_t FoldingStyleItem = 813; // and of the folding-door styles
constexpr int32_t DoorItem = 814;         // the door articles of a style

// The picture of a style: a plain file name of img/DoorTypes; any other name shows missing.jpg.
QString stylePicturePath(const QString &name)
{
    const QString folder = ProgramFolder::file(QStringLiteral("\\img\\DoorTypes"));
    try {
        return ProgramFolder::inside(folder, name);
    } catch (const SornError &) {
        return ProgramFolder::inside(folder, QStringLiteral("missing.jpg"));
    }
}

} // namespace

void frmNew::optDoorType_Click(int16_t index)
{
    ErrorFrame frame("frmNew", "optDoorType_Click");
    frame.run([&] {
        frame.step(100);
        // The negative check comes first, so the size_t cast only ever sees a non-negative index.
        if (index < 0 || size_t(index) >= optDoorType.size())
            raiseError(ErrNo::Subscript);
        // The kind comes from the clicked option's Tag property, converted to a long.
        chooseDoorKind(Conv::toLong(optDoorType[size_t(index)]->property("Tag")));
    });
}

void frmNew::chooseDoorKind(int32_t kind)
{
    // The model list is emptied on every call and refilled by fillInteriorModels in each of the
    // three branches below.
    cmbInteriorModel->clear();
    // Only a change of kind clears the width, height, depth and ceiling boxes; choosing the same
    // kind again keeps what was typed.
    if (kind != mDoors().gType)
        for (QLineEdit *box : {txtWidth[0], txtHeight, txtDepth[0], txtCeiling})
            box->clear();
    mDoors().gType = kind;
    frmDoorChoices->show();
    // Any layout chosen earlier is unchecked, so a layout from the old kind never stays selected
    // under the new one.
    if (mLayoutType >= 0 && mLayoutType < 6) {
        // Qt cannot uncheck an exclusive option; the group lets go of it for the moment.
        QRadioButton *chosen = optType[mLayoutType];
        chosen->setAutoExclusive(false);
        chosen->setChecked(false);
        chosen->setAutoExclusive(true);
    }
    // With no doors, the set gets zero doors, only the doorless layouts can be chosen, the door
    // choices are hidden again and model 1 is left out of the list.
    if (kind == WizardSteps::KindNone) {
        mDoors().LetNumDoors(0);
        for (int i = 0; i < 6; ++i)
            optType[i]->setEnabled(WizardSteps::isDoorlessLayout(int16_t(i)));
        frmDoorChoices->hide();
        fillInteriorModels(false);
    } else if (kind == WizardSteps::KindFolding) {
        for (QCheckBox *view : chkExView)
            view->setChecked(false);
        gDoorKindText() = QStringLiteral("divider");
        for (QRadioButton *layout : optType)
            layout->setEnabled(false);
        fillInteriorModels(true);
        picDoorChoser->hide();
        picDoorChoser->setEnabled(false);
        mDoors().LetNumDoors(1);
    } else {
        for (QCheckBox *view : chkExView)
            view->setChecked(false);
        gDoorKindText() = QStringLiteral("door");
        for (int i = 0; i < 6; ++i)
            optType[i]->setEnabled(!WizardSteps::isDoorlessLayout(int16_t(i)));
        picDoorChoser->show();
        picDoorChoser->setEnabled(true);
        fillInteriorModels(true);
    }
    // The side panel allowance stays 0 until a layout is picked, because optType_Click sets it for
    // that layout.
    mSidePanelAllowance = 0;
    // The style pictures are refilled for the new kind.
    FillDoorPictures();
}

void frmNew::fillInteriorModels(bool withModelOne)
{
    // Reads the entries of group 1; without a result the combo stays empty, as chooseDoorKind has
    // already cleared it.
    const auto models = gDBUCGroups().items(1);
    if (!models)
        return;
    // Null entries are skipped, and the entry with id 1 is added only when withModelOne is true;
    // each entry's id is stored as its item data.
    for (const auto &choice : models->gUCItems)
        if (choice && (withModelOne || choice->gId != 1))
            cmbInteriorModel->addItem(choice->gName, choice->gId);
    if (cmbInteriorModel->count() > 0)
        cmbInteriorModel->setCurrentIndex(0);
}

void frmNew::optType_Click(int16_t index)
{
    ErrorFrame frame("frmNew", "optType_Click");
    frame.run([&] {
        frame.step(100);
        for (QCheckBox *view : chkExView)
            view->setChecked(false);
        mLayoutType = index;
        // The allowance depends on the layout index alone.
        mSidePanelAllowance = WizardSteps::SidePanelAllowance(index);
    });
}

// A click on a layout's picture acts like a click on its option, but only if that option is
// enabled and visible.
void frmNew::picLayout_Click(int16_t index)
{
    ErrorFrame frame("frmNew", "picLayout_Click");
    frame.run([&] {
        frame.step(100);
        if (index < 0 || index >= 6)
            raiseError(ErrNo::Subscript);
        QRadioButton *option = optType[index];
        // A disabled option cannot take the focus: the picture selects nothing.
        if (!option->isEnabled() || !option->isVisibleTo(this))
            return;
        option->setFocus();
        frame.step(200);
        option->setChecked(true);
        // optType_Click clears the extra views and sets the side panel allowance for this layout.
        optType_Click(index);
        frame.step(300);
        mLayoutType = index;
    });
}

void frmNew::FillDoorPictures()
{
    ErrorFrame frame("frmNew", "FillDoorPictures");
    frame.run([&] {
        frame.step(100);
        // Only the folding kind reads the folding styles; every other kind, KindNone too, reads
        // the sliding-door styles.
        const int32_t item = mDoors().gType == WizardSteps::KindFolding ? FoldingStyleItem : StyleItem;

        frame.step(200);
        // All eight places are reset first: hidden, fitted and with an empty tag, so a place this
        // fill does not reach carries no style.
        for (int i = 0; i < 8; ++i) {
            picDoorType[i]->Invoke(KOVAPictureBox::DispIdDisplaySetting, {KOVAPictureBox::DisplayFit});
            picDoorType[i]->hide();
            lblDoor[i]->hide();
            picDoorType[i]->SetTag(QString());
        }

        frame.step(300);
        // Lists the distinct pictures of the item's articles that have a positive price in the
        // current region and match the product concept. Each row carries the article's description
        // in the current language, or an empty text, and the rows are sorted by that description.
        ResultSet rows = gCon().GetRecordset(
            QStringLiteral("select distinct v.sval, isnull((select max(ad.description) from art_desc ad where ad.article_id "
                           "= a.id and ad.language_id = ?),'') description, a.id from articles a, ap_values v, art_hier ah, "
                           "prices p, pc_rows pc where a.item_id = ? and v.article_id = a.id and v.ap_id = 1 and ah.art_id "
                           "= a.id and p.article_id = ah.parent_art_id and p.price > 0 and p.region_id = ? and pc.guid = "
                           "a.guid and pc.pc_id = ? order by description"),
            {gLanguage().LangId(), item, gRegionId(), int32_t(gProductConcept())});

        frame.step(400);
        // With no rows, the places stay hidden and no style is selected.
        if (rows.atEnd())
            return;

        frame.step(500);
        int place = 0;
        for (; !rows.atEnd(); rows.next()) {
            const QString picture = rows.value(QStringLiteral("sval")).toString();
            // A row without a picture is skipped and does not take a place, so the places fill
            // without gaps.
            if (picture.isEmpty())
                continue;
            // Eight places; further styles are not shown.
            if (place >= 8)
                break;
            picDoorType[place]->show();
            lblDoor[place]->show();
            picDoorType[place]->Invoke(KOVAPictureBox::DispIdLoadPicture, {stylePicturePath(picture)});
            lblDoor[place]->setText(WizardSteps::StyleCaption(rows.value(QStringLiteral("description")).toString()));
            // The tag is the article id as a decimal string, which SelectDoorType converts back
            // into the style.
            picDoorType[place]->SetTag(QString::number(Conv::toLong(rows.value(QStringLiteral("id")))));
            ++place;
        }

        frame.step(600);
        // Selects place 0. If every row had an empty picture, place 0 keeps its empty tag and the
        // set's style is left unchanged.
        picDoorType_Click(0);
    });
}

void frmNew::picDoorType_Click(int16_t index)
{
    ErrorFrame frame("frmNew", "picDoorType_Click");
    frame.run([&] { SelectDoorType(index); });
}

void frmNew::SelectDoorType(int16_t place)
{
    ErrorFrame frame("frmNew", "SelectDoorType");
    frame.run([&] {
        frame.step(100);
        if (place < 0 || place >= 8)
            raiseError(ErrNo::Subscript);
        // Every frame turns grey and the chosen one black, even when the chosen place turns out to
        // be empty below.
        for (KOVAPictureBox *box : picDoorType)
            box->Invoke(KOVAPictureBox::DispIdFrameColor, {200, 200, 200});
        picDoorType[place]->Invoke(KOVAPictureBox::DispIdFrameColor, {0, 0, 0});

        frame.step(200);
        // A place the last fill left empty carries no style.
        const QString tag = picDoorType[place]->Tag();
        if (tag.isEmpty())
            return;
        mDoors().LetStyle(Conv::toLong(QVariant(tag)));
    });
}

void frmNew::CheckForFixedDoorWidth()
{
    ErrorFrame frame("frmNew", "CheckForFixedDoorWidth");
    frame.run([&] {
        frame.step(100);
        // Starts from "not fixed, no widths", so every early return below leaves the set with free
        // widths.
        mFixedWidths.clear();
        mDoors().LetIsFixed(false);
        const int32_t style = mDoors().Style();

        frame.step(200);
        // Counts the door articles under the style whose dimension has differing x_min and x_max.
        // A count above 0 means the style also offers free widths.
        ResultSet count = gCon().GetRecordset(
            QStringLiteral("select count(*) x from articles d, art_hier ah, dimensions dm where ah.parent_art_id = d.id "
                           "and ah.art_id = ? and d.item_id = ? and dm.id = d.dim_id and dm.x_min <> dm.x_max"),
            {style, DoorItem});
        const bool freeWidths = Conv::toLong(count.value(QStringLiteral("x"))) > 0;

        frame.step(300);
        // The stored procedure lists the style's fixed widths; a single row is enough for fixed
        // widths to exist.
        ResultSet widths = gCon().GetRecordset(QStringLiteral("sp_get_fixed_width_door ") + Conv::number(style));
        const bool fixedWidths = !widths.atEnd();

        frame.step(400);
        // Only when both are possible is the user asked. Declining keeps the free widths set at
        // the start.
        if (fixedWidths && freeWidths) {
            frmFixedOrCustomDoor prompt(this);
            prompt.exec();
            if (!prompt.IsFixedDoorsSelected())
                return;
        }

        frame.step(500);
        if (!fixedWidths)
            return;
        // The widths are read into a local list first, so a failure while reading leaves the set
        // not fixed with no widths. For example, rows 600 and 800 give mFixedWidths {600, 800} and
        // a fixed set.
        QList<int32_t> read;
        for (; !widths.atEnd(); widths.next())
            read.append(Conv::toLong(widths.value(QStringLiteral("Width"))));
        mDoors().LetIsFixed(true);
        mFixedWidths = read;
    });
}
