#include "DoorPickers.h"

#include "CDoorContainer.h"
#include "CLanguage.h"
#include "Conversions.h"
#include "DoorChoices.h"
#include "modLanguage.h"

#include <QColor>
#include <QComboBox>
#include <QLineEdit>
#include <QPalette>

namespace modMain {

void PopulateLightingCombo(QComboBox &combo, QLineEdit &quantity, int32_t width, CDoorContainer &doors, int32_t lightingId)
{
    const std::vector<LightingChoice> choices = LightingChoices(doors);

    combo.clear();
    combo.addItem(gLanguage().TranslateControl(QStringLiteral("NONE_SING")), QVariant::fromValue(int32_t(0)));
    combo.setCurrentIndex(0);

    for (const LightingChoice &choice : choices) {
        combo.addItem(choice.description, QVariant::fromValue(choice.itemId));
        if (choice.itemId == lightingId)
            combo.setCurrentIndex(combo.count() - 1);
    }
    // Filling the list never puts another lighting in place of one the style no longer offers.
    if (lightingId != 0 && combo.currentIndex() == 0)
        combo.setCurrentIndex(AddNotOfferedEntry(combo, LightingName(choices, lightingId), lightingId));
    if (!choices.empty())
        doors.gLighting = Conv::toLong(combo.currentData());

    const LightingQuantity shown = GetLightingQuantity(doors.gLighting, width, doors.NumDoors());
    quantity.setEnabled(shown.enabled);
    quantity.setText(QString::number(shown.count));
}

namespace {

// Marks the entry of a saved choice the catalogue no longer offers.
constexpr int NotOfferedRole = Qt::UserRole + 1;

// The colour such an entry is written in, in the list and in the closed combo.
QColor notOfferedColour() { return QColor(176, 0, 32); }

} // namespace

int AddNotOfferedEntry(QComboBox &combo, const QString &name, int32_t id)
{
    combo.addItem(modLanguage::FillPlaceholders(gLanguage().TranslateControl(QStringLiteral("DOOR_CHOICE_NOT_OFFERED")),
                                                {{"%N%", name}}),
                  QVariant::fromValue(id));
    const int index = combo.count() - 1;
    combo.setItemData(index, true, NotOfferedRole);
    combo.setItemData(index, notOfferedColour(), Qt::ForegroundRole);
    // Added to an empty list, the entry became the current one before it was marked.
    ShowNotOffered(combo);
    return index;
}

void ShowNotOffered(QComboBox &combo)
{
    const bool notOffered = combo.currentIndex() >= 0 && combo.currentData(NotOfferedRole).toBool();
    if (notOffered) {
        QPalette palette = combo.palette();
        palette.setColor(QPalette::ButtonText, notOfferedColour());
        palette.setColor(QPalette::Text, notOfferedColour());
        combo.setPalette(palette);
    } else {
        combo.setPalette(QPalette());
    }
    combo.setToolTip(notOffered ? combo.currentText() : QString());
}

void PopulateNumFillingsCombo(QComboBox &combo, const CDoorContainer &doors)
{
    combo.setProperty("Tag", QStringLiteral("Updating"));
    combo.clear();
    for (const NumFillingsChoice &choice : NumFillingsChoices(doors))
        combo.addItem(choice.text, QVariant::fromValue(choice.numFillings));
    // The first entry added became the current one; the fill leaves nothing selected, so that the
    // caller's selection of a count is a change that runs the combo's handler.
    combo.setCurrentIndex(-1);
    combo.setProperty("Tag", QString());
}

} // namespace modMain
