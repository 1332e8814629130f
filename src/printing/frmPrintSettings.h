#pragma once

#include <QDialog>

#include <array>

class QCheckBox;
class QPushButton;
class SornProject;

// The print options: which pages the offer holds, detailed or grouped lists, turned sketches and
// discounts. Each box is one print flag of the open project, written at every change; the window
// keeps no state of its own. Print closes the window and then runs the main window's print
// command (PrintHook).
class frmPrintSettings : public QDialog
{
    Q_OBJECT

public:
    // The separators: y in twips between the option groups and the buttons, and their length, for
    // a window of the designed outer width.
    struct EtchedLine
    {
        double y = 0.0;
        double length = 0.0;
    };
    static std::array<EtchedLine, 4> etchedLines(double outerWidthTwips);

    explicit frmPrintSettings(SornProject &project, QWidget *parent = nullptr);

    QCheckBox *chkPrintOverview = nullptr;
    QCheckBox *chkPrintList = nullptr;
    QCheckBox *chkPrintDesign = nullptr;
    QCheckBox *chkDetailed = nullptr;
    QCheckBox *chkLandscape = nullptr;
    QCheckBox *chkDiscount = nullptr;
    QPushButton *cmdPrint = nullptr;
    QPushButton *cmdClose = nullptr;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void Form_Load();
    void cmdPrint_Click();

    SornProject &project_;
};
