// The summary step: one list of what the new project will be made of.

#include "frmNew.h"

#include "CDBCon.h"
#include "CDoorContainer.h"
#include "CLanguage.h"
#include "CatalogueLookups.h"
#include "Conversions.h"
#include "ErrorFrame.h"
#include "ResultSet.h"
#include "SornError.h"
#include "TextTranslator.h"
#include "WizardSummary.h"
#include "modMain.h"
#include "modPrint.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTreeWidget>

namespace {

// The lighting items whose priced articles make the lighting choice worth showing.
constexpr int32_t LightingItems[] = {738, 741, 132};

// Returns true at the first listed item that has a priced article, so later items are not asked
// once one matches.
bool lightingPriced()
{
    for (int32_t item : LightingItems)
        if (modMain::ItemHasPricedArticle(item))
            return true;
    return false;
}

} // namespace

// Rebuilds the summary list. It sets the layout caption, copies the wizard's current choices and
// entries into WizardSummary::Values, and has WizardSummary::AppendRows turn them into rows. Each
// row is added as a two-column tree item. The whole body runs inside the ErrorFrame.
void frmNew::FillSummary()
{
    ErrorFrame frame("frmNew", "FillSummary");
    frame.run([&] {
        frame.step(100);
        // Clearing first makes a repeated call replace the rows instead of adding to them.
        lvSummary->clear();

        frame.step(200);
        const CDoorContainer &doors = mDoors();
        // A negative layout type means folding doors. The loop starts at 1, so optDoorType[0] is
        // never matched. Every button whose Tag equals doors.gType overwrites the label, so the
        // last match wins. With no match, the label keeps its earlier text.
        if (mLayoutType < 0) {
            // Folding doors: the door kind names the layout.
            for (size_t i = 1; i < optDoorType.size(); ++i)
                if (Conv::val(optDoorType[i]->property("Tag").toString()) == double(doors.gType))
                    lblLayoutType->setText(translated(QStringLiteral("WIZ_SUM_TYPE")) + u' ' + optDoorType[i]->text());
        } else {
            // Only indices 0 to 5 reach optType; a larger value raises Subscript before the array
            // is read.
            if (mLayoutType > 5)
                raiseError(ErrNo::Subscript);
            lblLayoutType->setText(translated(QStringLiteral("WIZ_SUM_TYPE")) + u' ' + optType[mLayoutType]->text());
        }

        frame.step(300);
        WizardSummary::Values values;
        values.layout = mLayoutType;
        values.overlap = mOverlap;
        values.environmentIndex = mEnvironmentIndex;
        values.productConcept = gProductConcept();
        values.style = doors.Style();
        values.numDoors = doors.NumDoors();
        values.profile = doors.gProfile;
        values.numFillings = doors.NumFillings();
        values.panel = doors.gPanel;
        values.lighting = doors.gLighting;
        // The && skips the article lookups entirely when the layout has no door rows.
        values.lightingPriced = WizardSummary::hasDoorRows(mLayoutType) && lightingPriced();
        values.lightColour = cmbLightColor->currentText();
        values.positionStop = chkPositionStop->isChecked();
        values.height = txtHeight->text();
        values.ceiling = txtCeiling->text();
        // Each of the three per-view field arrays is read at indices 0 to 2.
        for (int view = 0; view < 3; ++view) {
            values.width[view] = txtWidth[view]->text();
            values.depth[view] = txtDepth[view]->text();
            values.setbackLeft[view] = txtSetbackLeft[view]->text();
            values.setbackRight[view] = txtSetbackRight[view]->text();
        }
        values.totalWidth = txtWidth2->text();
        values.interiorModel = cmbInteriorModel->currentText();
        values.wallType = cmbWallType->currentText();
        // The caption is taken only for indices 0 to 8; outside that range environmentCaption
        // keeps its default in Values.
        if (mEnvironmentIndex >= 0 && mEnvironmentIndex <= 8)
            values.environmentCaption = lblEnv[mEnvironmentIndex]->text();

        frame.step(400);
        // WizardSummary gets its texts through these callbacks instead of reaching into the form.
        // Material and item ids pass through double and Conv::toInteger before the lookup.
        const WizardSummary::Lookups lookups{
            [](const QString &key) { return translated(key); },
            [](int32_t article) { return modPrint::GetArticleDesc(article); },
            [](int32_t material) { return modPrint::GetMaterialDesc(Conv::toInteger(double(material))); },
            [this](int32_t item) { return GetItemText(Conv::toInteger(double(item))); },
            [this](int16_t dividers) { return GetDividerText(dividers); }};
        // Constructing the item with lvSummary as parent appends it to the list, which then owns
        // it.
        WizardSummary::AppendRows(values, lookups, [this](const WizardSummary::Row &row) {
            auto *item = new QTreeWidgetItem(lvSummary);
            item->setText(0, row.header);
            item->setText(1, row.value);
        });
    });
}

// Returns whatever DividerText makes of the count, with the translated HELP_NONE text passed for
// it to use. If the frame's body does not finish, the result is empty.
QString frmNew::GetDividerText(int16_t dividers)
{
    QString text;
    ErrorFrame frame("frmNew", "GetDividerText");
    frame.run([&] { text = WizardSummary::DividerText(dividers, translated(QStringLiteral("HELP_NONE"))); });
    return text;
}

// Looks up the item's description in the current language through a parameterized query. Only the
// first row is read. No row, or a body that does not finish, gives an empty string.
QString frmNew::GetItemText(int16_t itemId)
{
    QString text;
    ErrorFrame frame("frmNew", "GetItemText");
    frame.run([&] {
        frame.step(100);
        ResultSet rs = gCon().GetRecordset(
            QStringLiteral("select description from item_desc where item_id = ? and lang_id = ?"),
            {QVariant(int32_t(itemId)), QVariant(gLanguage().LangId())});
        // A result set that tests false raises ObjectNotSet before any row is read.
        if (!rs)
            raiseError(ErrNo::ObjectNotSet, QStringLiteral("The item's description could not be read."));
        frame.step(200);
        if (!rs.atEnd())
            text = rs.value(0).toString();
    });
    return text;
}
