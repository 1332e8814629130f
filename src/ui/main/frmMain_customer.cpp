// The customer tab: reseller, customer and delivery data of the open project, written into the
// project as they are typed; the key filters and date check of its boxes; the delivery-address
// choice; and the filling of the whole tab from the project.
#include "frmMain.h"

#include "CDBUC.h"
#include "CatalogueLists.h"
#include "CustomerRules.h"
#include "ErrorFrame.h"
#include "ListEditing.h"
#include "LongTextNote.h"
#include "OpenProject.h"
#include "SornProject.h"
#include "TextTranslator.h"
#include "WidgetTexts.h"
#include "modLanguage.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include <optional>
#include <vector>

namespace {

// A box of the tab bound to a text field of the project. `changeHandler` is null for a box that
// only shows its field.
struct CustomerBox
{
    QLineEdit *line = nullptr;
    QPlainTextEdit *lines = nullptr; // a box of several lines
    QString SornProject::*field = nullptr;
    const char *changeHandler = nullptr;
};

// The bound boxes in the order the tab is filled from the project.
std::vector<CustomerBox> customerBoxes(frmMain &w)
{
    return {
        {w.txtCustNo, nullptr, &SornProject::c_Cust_No, "txtCustNo_Change"},
        {nullptr, w.txtCompany, &SornProject::c_Company, "txtCompany_Change"},
        {w.txtAdress, nullptr, &SornProject::c_Res_Adress, nullptr},
        {w.txtZip, nullptr, &SornProject::c_Res_zip, nullptr},
        {w.txtCity, nullptr, &SornProject::c_Res_City, nullptr},
        {w.txtCompanyPhone, nullptr, &SornProject::c_Comp_Phone, "txtCompanyPhone_Change"},
        {w.txtCompanyFax, nullptr, &SornProject::c_Comp_Fax, "txtCompanyFax_Change"},
        {w.txtOrderDate, nullptr, &SornProject::c_Order_Date, "txtOrderDate_Change"},
        {w.txtDelivery, nullptr, &SornProject::c_Delivery_Date, "txtDelivery_Change"},
        {w.txtCustName, nullptr, &SornProject::c_Cust_Name, "txtCustName_Change"},
        {w.txtCustPhone, nullptr, &SornProject::c_Cust_Phone, "txtCustPhone_Change"},
        {w.txtGoodsMark, nullptr, &SornProject::c_Goods_Mark, "txtGoodsMark_Change"},
        {w.txtCond, nullptr, &SornProject::c_Conditions, "txtCond_Change"},
        {nullptr, w.txtOther, &SornProject::c_Other, "txtOther_Change"},
        {w.txtOrderNo, nullptr, &SornProject::c_OrderNo, "txtOrderNo_Change"},
        {w.txtBatchOrderNo, nullptr, &SornProject::c_BatchOrderNo, nullptr},
        {w.txtValidity, nullptr, &SornProject::c_Dt_Validity, "txtValidity_Change"},
        {nullptr, w.txtGoodsAddr, &SornProject::c_Goods_Address, "txtGoodsAddr_Change"},
        {w.txtGoodsAddr1, nullptr, &SornProject::c_Goods_Address_Line2, "txtGoodsAddr1_Change"},
        {w.txtGoodsAddrZip, nullptr, &SornProject::c_Goods_Address_Zip, "txtGoodsAddrZip_Change"},
        {w.txtGoodsAddr2, nullptr, &SornProject::c_Goods_Address_City, "txtGoodsAddr2_Change"},
        {w.txtGoodsAddr3, nullptr, &SornProject::c_Goods_Address_Additional, "txtGoodsAddr3_Change"},
    };
}

// Lines end in CR LF in the project (its printing cuts texts there) and in LF in a box.
QString fieldText(const QPlainTextEdit &box)
{
    QString text = box.toPlainText();
    return text.replace(u'\n', QStringLiteral("\r\n"));
}

QString boxText(const QString &field)
{
    QString text = field;
    return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

// The character a key press types, '\b' for Backspace; none for a key that types nothing (Delete,
// the arrows, shortcuts such as pasting).
std::optional<QChar> typedCharacter(const QKeyEvent &key)
{
    if (key.key() == Qt::Key_Backspace)
        return QChar(u'\b');
    if (key.key() == Qt::Key_Delete || (key.modifiers() & (Qt::ControlModifier | Qt::MetaModifier)))
        return std::nullopt;
    const QString text = key.text();
    if (text.isEmpty() || text[0].unicode() < 0x20 || text[0].unicode() == 0x7F)
        return std::nullopt;
    return text[0];
}

// The tab's key filters, the focus losses of the date boxes and the salesman combo, and the
// combo's key releases.
class CustomerEvents : public WindowHook
{
public:
    explicit CustomerEvents(frmMain &window) : WindowHook(&window), w_(window) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress:
            return refused(watched, static_cast<QKeyEvent &>(*event));
        case QEvent::KeyRelease:
            if (isSalesman(watched))
                w_.cmbSalesMan_KeyUp();
            return false;
        case QEvent::FocusOut:
            if (watched == w_.txtOrderDate)
                w_.txtOrderDate_LostFocus();
            else if (watched == w_.txtDelivery)
                w_.txtDelivery_LostFocus();
            else if (isSalesman(watched))
                w_.cmbSalesMan_LostFocus();
            return false;
        default:
            return false;
        }
    }

private:
    bool isSalesman(QObject *watched) const
    {
        return watched == w_.cmbSalesMan || watched == w_.cmbSalesMan->lineEdit();
    }

    // True when the box must not take the key.
    bool refused(QObject *watched, const QKeyEvent &key) const
    {
        const std::optional<QChar> typed = typedCharacter(key);
        if (!typed)
            return false;
        if (watched == w_.txtCustPhone)
            return !CustomerRules::phoneBoxTakes(w_.txtCustPhone->text(), *typed);
        if (watched == w_.txtGoodsAddrZip)
            return !CustomerRules::zipBoxTakes(*typed);
        if (watched == w_.txtOrderDate || watched == w_.txtDelivery) {
            const auto *box = static_cast<QLineEdit *>(watched);
            return !CustomerRules::dateBoxTakes(box->text(), box->selectionStart(), int(box->selectedText().size()), *typed);
        }
        if (watched == w_.txtOrderNo && *typed != u'\b' && !w_.txtOrderNo->isReadOnly()) {
            // The box takes the character in upper case in place of the one typed.
            QString upper;
            for (const QChar c : key.text())
                upper += CustomerRules::orderNoTyped(c);
            if (upper == key.text())
                return false;
            w_.txtOrderNo->insert(upper);
            return true;
        }
        return false;
    }

    frmMain &w_;
};

} // namespace

void frmMain::connectCustomerTab()
{
    for (const CustomerBox &bound : customerBoxes(*this)) {
        if (!bound.changeHandler)
            continue;
        if (bound.line) {
            // A box that shows its text cut is no edit of it.
            connect(bound.line, &QLineEdit::textChanged, this, [this, bound](const QString &text) {
                if (WidgetTexts::ShowsWholeText(*bound.line))
                    storeCustomerText(bound.changeHandler, bound.field, text);
            });
        } else {
            connect(bound.lines, &QPlainTextEdit::textChanged, this, [this, bound] {
                if (WidgetTexts::ShowsWholeText(*bound.lines))
                    storeCustomerText(bound.changeHandler, bound.field, fieldText(*bound.lines));
            });
        }
    }
    // A box that shows its text cut says so, and one that writes the project offers to clear it.
    for (const CustomerBox &bound : customerBoxes(*this))
        new LongTextNote(bound.line ? static_cast<QWidget *>(bound.line) : bound.lines, bound.changeHandler != nullptr);
    for (int16_t i = 0; i < int16_t(optAddress.size()); ++i)
        connect(optAddress[size_t(i)], &QRadioButton::toggled, this, [this, i](bool checked) {
            if (checked)
                optAddress_Click(i);
        });
    connect(cmbSalesMan, &QComboBox::activated, this, [this] { cmbSalesMan_Click(); });
    connect(cmdSendOrder, &QPushButton::clicked, this, [this] { cmdSendOrder_Click(); });

    auto *events = new CustomerEvents(*this);
    for (QObject *watched : std::initializer_list<QObject *>{txtCustPhone, txtOrderDate, txtDelivery, txtGoodsAddrZip,
                                                             txtOrderNo, cmbSalesMan, cmbSalesMan->lineEdit()})
        watched->installEventFilter(events);
}

void frmMain::storeCustomerText(const char *handler, QString SornProject::*field, const QString &text)
{
    ErrorFrame frame("frmMain", handler);
    frame.run([&] {
        frame.step(100);
        SornProject *project = gProject().get();
        if (!project)
            return;
        // The tab filled from the project writes each box's own value back: only a new value
        // is an edit.
        if (project->*field == text)
            return;
        project->*field = text;
        project->Changed = true;
    });
}

bool frmMain::IsValidDate(const QString &text) const { return CustomerRules::IsValidDate(text, gDateFormat()); }

void frmMain::SetGoodsAddress() {}

void frmMain::storeSalesman(const char *handler)
{
    ErrorFrame frame("frmMain", handler);
    frame.run([&] {
        frame.step(100);
        SornProject *project = gProject().get();
        if (!project)
            return;
        const QString text = cmbSalesMan->currentText();
        // The prompt the combo shows after a project was opened is no salesman.
        if (text == translated(cmbSalesMan->property("Tag").toString()))
            return;
        if (project->c_Salesman != text) {
            project->c_Salesman = text;
            project->Changed = true;
        }
    });
}

void frmMain::cmbSalesMan_Click() { storeSalesman("cmbSalesMan_Click"); }

void frmMain::cmbSalesMan_KeyUp() { storeSalesman("cmbSalesMan_KeyUp"); }

void frmMain::cmbSalesMan_LostFocus() { storeSalesman("cmbSalesMan_LostFocus"); }

void frmMain::markDate(const char *handler, QLineEdit *box)
{
    ErrorFrame frame("frmMain", handler);
    frame.run([&] {
        frame.step(100);
        QPalette colours = box->palette();
        colours.setColor(QPalette::Text, IsValidDate(box->text()) ? QApplication::palette(box).color(QPalette::Text)
                                                                  : QColor(255, 0, 0));
        box->setPalette(colours);
    });
}

void frmMain::txtOrderDate_LostFocus() { markDate("txtOrderDate_LostFocus", txtOrderDate); }

void frmMain::txtDelivery_LostFocus() { markDate("txtDelivery_LostFocus", txtDelivery); }

void frmMain::optAddress_Click(int16_t)
{
    ErrorFrame frame("frmMain", "optAddress_Click");
    frame.run([&] {
        frame.step(100);
        const bool toCustomer = optAddress[1]->isChecked();
        if (SornProject *project = gProject().get()) {
            const int32_t value = toCustomer ? 1 : 0;
            if (project->c_DeliveryAdrIsCustomer != value) {
                project->c_DeliveryAdrIsCustomer = value;
                project->Changed = true;
            }
        }
        frame.step(200);
        Label13->setVisible(toCustomer);
        Label20->setVisible(toCustomer);
    });
}

void frmMain::ActivateOrderControls()
{
    logPanelCall("ActivateOrderControls");
    ErrorFrame frame("frmMain", "ActivateOrderControls");
    frame.run([&] {
        frame.step(100);
        const std::shared_ptr<CDBRS> setting = gDBRegionSettings().items(1);
        if (!setting)
            return; // the choice stays as the window was made
        const bool offered = setting->gIValue == 1;
        for (QWidget *control : std::initializer_list<QWidget *>{lblChoseAddress, optAddress[0], optAddress[1]})
            control->setVisible(offered);
    });
}

void frmMain::RefreshTab6()
{
    logPanelCall("RefreshTab6");
    ErrorFrame frame("frmMain", "RefreshTab6");
    frame.run([&] {
        frame.step(100);
        if (!gProject())
            return;
        gProject()->PostOpt();

        frame.step(200);
        // Writing a box runs its change handling: a text that differs goes back into the project.
        for (const CustomerBox &bound : customerBoxes(*this)) {
            SornProject *project = gProject().get();
            if (!project)
                return;
            const QString &value = project->*bound.field;
            if (bound.line) {
                WidgetTexts::ShowText(*bound.line, value);
            } else if (!WidgetTexts::ShowsWholeText(*bound.lines) || bound.lines->toPlainText() != boxText(value)) {
                WidgetTexts::ShowText(*bound.lines, boxText(value));
            }
        }
        SetGoodsAddress();

        frame.step(300);
        // The address choice and its stars follow the project.
        const int16_t address = gProject()->c_DeliveryAdrIsCustomer == 1 ? 1 : 0;
        optAddress[size_t(address)]->setChecked(true);
        optAddress_Click(address);

        frame.step(400);
        // Also writes the extra cost and its text, and the amounts without VAT when chkCalcNoMoms
        // is ticked.
        CalculateVAT();

        frame.step(500);
        for (int32_t i = 1; i <= 4; ++i) {
            if (!gProject())
                return;
            txtRebate[size_t(i)]->setText(QString::number(gProject()->Rebate(i)));
        }

        frame.step(600);
        RecalcTotal();
    });
}
