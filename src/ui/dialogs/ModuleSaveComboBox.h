#pragma once

#include <QString>

class QComboBox;
class QDialog;

// The left edge of a save dialog's labels in twips (they stand between 105 and 165 twips in).
constexpr int SaveLabelLeft = 135;

// A combo box of a database save dialog with its label on the left, positions and sizes in
// twips: with an edit field (a value typed or chosen) or choice only.
QComboBox *addSaveComboBox(QDialog *dialog, const QString &name, const QString &labelName, const QString &labelKey,
                           int left, int top, int width, int height, bool editable);
