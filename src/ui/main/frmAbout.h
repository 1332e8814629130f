#pragma once

#include <QDialog>

class PictureBox;
class QFrame;
class QLabel;
class QPushButton;

// The about box: the product texts, the version with the price-list date, the requirements and,
// behind a click on the logo, the open project's door set.
class frmAbout : public QDialog
{
    Q_OBJECT

public:
    explicit frmAbout(QWidget *owner = nullptr);

    QLabel *lblAbout = nullptr;
    PictureBox *picLogo = nullptr;
    QFrame *Line1 = nullptr;
    QLabel *lblVersion = nullptr;
    QLabel *lblSysreqs = nullptr;
    QFrame *Line2 = nullptr;
    QLabel *lblAbout2 = nullptr;
    QPushButton *cmdClose = nullptr;

    // The door-set report of a click on the logo.
    void picLogo_Click();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Form_Load();
    void cmdClose_Click();
};
