#pragma once

#include <QDialog>

class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

// The preferences dialog: start-up, placement and date-format preferences, the program language,
// the reseller's own address and the sellers offered in the customer tab. The sellers and the
// language are stored as they change, the rest by OK.
class frmSettings : public QDialog
{
    Q_OBJECT

public:
    explicit frmSettings(QWidget *owner = nullptr);

    // Refills lstSellers from the sellers file, creating the file (count 0) when it is missing.
    void FillSellersList();

    QTabWidget *sstSettings = nullptr;
    QGroupBox *fraView = nullptr;
    QCheckBox *chkAutoStartup = nullptr;
    QGroupBox *fraPlacement = nullptr;
    QCheckBox *chkForceY = nullptr;
    QCheckBox *chkAutoIncrementX = nullptr;
    QCheckBox *chkYDown = nullptr;
    QGroupBox *fmeDateFormat = nullptr;
    QRadioButton *optDateFormat[3] = {};
    QGroupBox *fraStatic = nullptr;
    QLabel *lblCurrentLang = nullptr;
    QLabel *lblAvailableLangs = nullptr;
    QListWidget *lstLangs = nullptr;
    QPushButton *cmdChooseLang = nullptr;
    QGroupBox *fraAddr = nullptr;
    QLineEdit *txtCustNo = nullptr;
    QPlainTextEdit *txtCompany = nullptr;
    QLineEdit *txtAdress = nullptr;
    QLineEdit *txtZip = nullptr;
    QLineEdit *txtCity = nullptr;
    QLineEdit *txtPhone = nullptr;
    QLineEdit *txtFax = nullptr;
    QLabel *lblResCustNo = nullptr;
    QLabel *lblResAddress = nullptr;
    QLabel *Label1 = nullptr;
    QLabel *lblResZip = nullptr;
    QLabel *lblResCity = nullptr;
    QLabel *lblResPhone = nullptr;
    QLabel *lblResFax = nullptr;
    QGroupBox *fraAddSeller = nullptr;
    QLabel *lblSetName = nullptr;
    QLineEdit *txtAddName = nullptr;
    QPushButton *cmdAddSeller = nullptr;
    QGroupBox *fraSellers = nullptr;
    QListWidget *lstSellers = nullptr;
    QLabel *lblModName = nullptr;
    QLineEdit *txtModName = nullptr;
    QPushButton *cmdModName = nullptr;
    QPushButton *cmdDelName = nullptr;
    QPushButton *cmdCancel = nullptr;
    QPushButton *cmdOK = nullptr;

protected:
    void reject() override; // Escape and the window manager's close count as Cancel

private:
    void Form_Load();
    void cmdOK_Click();
    void cmdCancel_Click();
    void cmdChooseLang_Click();
    void lstSellers_Click();
    void cmdAddSeller_Click();
    void cmdModName_Click();
    void cmdDelName_Click();
    void enableModify(bool enabled);
    QStringList listedSellers() const;
    void addSellers(QStringList names);
};
