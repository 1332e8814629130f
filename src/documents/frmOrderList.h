#pragma once

#include <QDialog>

class QGroupBox;
class QPushButton;
class QTreeWidget;

// The archived orders: order number, project name, batch order number and confirmation flag of
// every order in the catalogue database, each row tagged with its archive id (a 32-bit integer in
// the first column's user data). OK reopens the chosen order as the open project. Made anew for
// each showing; the list is filled once, when the window is made.
class frmOrderList : public QDialog
{
    Q_OBJECT

public:
    frmOrderList();

    QTreeWidget *lvOrders = nullptr;
    QGroupBox *Frame1 = nullptr;
    QPushButton *cmdCancel = nullptr;
    QPushButton *cmdOK = nullptr;

    // Fills the list from the archive, after translating the column captions.
    void FillOrderList();
    void cmdOK_Click();
    void cmdCancel_Click();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void Form_Load();
    void Form_Resize();
};
