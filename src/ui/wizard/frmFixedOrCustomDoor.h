#pragma once

#include <QDialog>

class QLabel;
class QPushButton;
class QRadioButton;

// The question whether the chosen door style's fixed widths or free widths are wanted. Shown
// modally; OK, the close box and Escape all end it with the choice selected at that moment.
class frmFixedOrCustomDoor : public QDialog
{
    Q_OBJECT

public:
    explicit frmFixedOrCustomDoor(QWidget *owner = nullptr);

    // True when the fixed widths are selected.
    bool IsFixedDoorsSelected() const { return mFixedSelected; }

    QLabel *Label1 = nullptr;
    QRadioButton *optFixedOrCustom[2] = {};
    QPushButton *Command1 = nullptr;

protected:
    void reject() override; // the close box and Escape end it like OK

private:
    void Form_Load();
    void optFixedOrCustom_Click(int index);
    void Command1_Click();

    bool mFixedSelected = false;
};
