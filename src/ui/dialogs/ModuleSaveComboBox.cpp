/*
 * Builds a labelled combo box for a save dialog, with every position in twips. The label runs from
 * SaveLabelLeft to 60 twips short of the box.
 */
#include "ModuleSaveComboBox.h"

#include "Twips.h"

#include <QComboBox>
#include <QDialog>
#include <QLabel>

QComboBox *addSaveComboBox(QDialog *dialog, const QString &name, const QString &labelName, const QString &labelKey,
                           int left, int top, int width, int height, bool editable)
{
    auto *label = new QLabel(labelKey, dialog);
    label->setObjectName(labelName);
    label->setTextFormat(Qt::PlainText);
    // For a box at left 1500, the label starts at 135 and is 1500 − 135 − 60 = 1305 twips wide.
    label->setGeometry(Twips::rect(SaveLabelLeft, top, left - SaveLabelLeft - 60, height));
    auto *box = new QComboBox(dialog);
    box->setObjectName(name);
    box->setEditable(editable);
    box->setGeometry(Twips::rect(left, top, width, height));
    if (editable) {
        // A typed name is read as it stands; Enter adds nothing to the list.
        box->setInsertPolicy(QComboBox::NoInsert);
    }
    return box;
}
