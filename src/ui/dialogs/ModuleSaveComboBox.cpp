#include "ModuleSaveComboBox.h"

#include "Twips.h"

#include <QComboBox>
#include <QDialog>
#include <QLabel>

namespace {

QRect twips(int left, int top, int width, int height)
{
    return QRect(Twips::toPixels(left), Twips::toPixels(top), Twips::toPixels(width), Twips::toPixels(height));
}

constexpr int LabelLeft = 135; // labels stand between 105 and 165 twips from the left edge

} // namespace

QComboBox *addSaveComboBox(QDialog *dialog, const QString &name, const QString &labelName, const QString &labelKey,
                           int left, int top, int width, int height, bool editable)
{
    auto *label = new QLabel(labelKey, dialog);
    label->setObjectName(labelName);
    label->setTextFormat(Qt::PlainText);
    label->setGeometry(twips(LabelLeft, top, left - LabelLeft - 60, height));
    auto *box = new QComboBox(dialog);
    box->setObjectName(name);
    box->setEditable(editable);
    box->setGeometry(twips(left, top, width, height));
    if (editable) {
        // A typed name is read as it stands; Enter adds nothing to the list.
        box->setInsertPolicy(QComboBox::NoInsert);
    }
    return box;
}
