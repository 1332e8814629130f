// The project total of the right panel and the calculation frame of the customer tab: the VAT
// factor, the price groups before rebates, the total after them, the free extra cost with its text,
// the four rebates, and every amount without VAT on request.
#include "ErrorFrame.h"
#include "ListEditing.h"
#include "LongTextNote.h"
#include "MessageService.h"
#include "MoneyFormat.h"
#include "OpenProject.h"
#include "SornProject.h"
#include "TextTranslator.h"
#include "Totals.h"
#include "WidgetTexts.h"
#include "frmMain.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTreeWidget>

namespace {

// The language's VAT percentage, as its text reads.
QString taxText() { return TextTranslator::installed().TranslateControl(QStringLiteral("tax")); }

} // namespace

void frmMain::connectTotalsPanels()
{
    connect(chkCalcNoMoms, &QCheckBox::toggled, this, [this] { chkCalcNoMoms_Click(); });
    connect(chkRebates, &QCheckBox::toggled, this, [this] { chkRebates_Click(); });
    for (int16_t i = 1; i <= 4; ++i)
        connect(txtRebate[i], &QLineEdit::textChanged, this, [this, i] { txtRebate_Change(i); });
    connect(txtCalcEx, &QLineEdit::textChanged, this, [this] { txtCalcEx_Change(); });
    connect(txtCalcExText, &QPlainTextEdit::textChanged, this, [this] { txtCalcExText_Change(); });
    new LongTextNote(txtCalcExText, true);
    hookEvents(txtCalcEx, [this](QEvent *event) {
        if (event->type() == QEvent::FocusIn)
            txtCalcEx_GotFocus();
        else if (event->type() == QEvent::FocusOut)
            txtCalcEx_LostFocus();
    });

    // The tender tab.
    for (int16_t i = 0; i < 2; ++i)
        connect(optTenderMode[i], &QRadioButton::clicked, this, [this, i] { optTenderMode_Click(i); });
    connect(cCT, &QComboBox::currentIndexChanged, this, [this] { cCT_Click(); });
    connect(lvwItems, &QTreeWidget::itemClicked, this, [this] { lvwItems_ItemClick(); });
    connect(lvwItems, &QTreeWidget::itemDoubleClicked, this, [this] { lvwItems_DblClick(); });
    // The release runs after the list has handled it (its click), as the list's own event does.
    hookEvents(lvwItems->viewport(), [this](QEvent *event) {
        if (event->type() == QEvent::MouseButtonRelease)
            QMetaObject::invokeMethod(this, [this] { lvwItems_MouseUp(); }, Qt::QueuedConnection);
    });
    new LabelEdit(lvwItems, [this](const QString &text) {
        bool cancel = false;
        lvwItems_AfterLabelEdit(cancel, text);
    });

    connectAccessories();
}

void frmMain::RecalcTotal()
{
    logPanelCall("RecalcTotal");
    ErrorFrame frame("frmMain", "RecalcTotal");
    frame.run([&] {
        frame.step(100);
        const auto project = gProject();
        if (!project)
            return;
        // Every figure of the frame and the right panel from the project as it is now, each in the
        // one money form: two decimals, without VAT for as long as the box is ticked. The frame's
        // total and the panel's are one text.
        const bool withoutVat = chkCalcNoMoms->isChecked();
        const double divisor =
            withoutVat ? Totals::vatFactor(taxText()).value_or(Totals::FallbackVatFactor) : 1.0;
        const auto shown = [divisor](Currency amount) { return MoneyFormat::format(amount, divisor); };
        txtCalcDoors->setText(shown(project->DoorCost(true) + project->ProfileCost(true)));
        txtCalcSidebar->setText(shown(project->SidebarCost(true)));
        txtCalcFurn->setText(shown(project->FurnishingCost(true)));
        txtCalcAcc->setText(shown(project->AccessoryCost(true)));
        frame.step(200);
        // What the user is typing stays as typed.
        if (!txtCalcExChangeEnable)
            txtCalcEx->setText(withoutVat ? shown(project->c_ExtraCost) : Totals::plainAmount(project->c_ExtraCost));
        frame.step(300);
        const QString total = shown(project->CalcTotal(false));
        txtCalcTotal->setText(total);
        lblVCost->setText(total);
    });
}

void frmMain::CalculateVAT()
{
    logPanelCall("CalculateVAT");
    ErrorFrame frame("frmMain", "CalculateVAT");
    frame.run([&] {
        frame.step(100);
        const auto project = gProject();
        if (!project)
            return;
        const QString tax = taxText();
        const std::optional<double> read = Totals::vatFactor(tax);
        const double factor = read.value_or(Totals::FallbackVatFactor);
        project->tax = factor;
        if (!read)
            Msg::box(QStringLiteral("Error  - Tax is not translated: ") + tax, Msg::OkOnly);

        frame.step(200);
        // The amounts before rebates, the extra cost and the total after them, with or without
        // VAT as the box says (each amount divided once, as a double, and rounded only where it is
        // shown).
        RecalcTotal();
        frame.step(500);
        const QString extraText = Totals::toBoxLines(project->c_ExtraText);
        if (!WidgetTexts::ShowsWholeText(*txtCalcExText) || txtCalcExText->toPlainText() != extraText)
            WidgetTexts::ShowText(*txtCalcExText, extraText);
    });
}

void frmMain::chkCalcNoMoms_Click()
{
    logPanelCall("chkCalcNoMoms_Click");
    ErrorFrame frame("frmMain", "chkCalcNoMoms_Click");
    frame.run([&] {
        frame.step(100);
        const auto project = gProject();
        if (!project)
            return;
        const int32_t state = chkCalcNoMoms->isChecked() ? 1 : 0;
        // A change the user makes is kept with the project; the open command's setting is none.
        if (project->Showtax != state)
            project->Changed = true;
        project->Showtax = state;
        frame.step(200);
        CalculateVAT();
    });
}

void frmMain::chkRebates_Click()
{
    logPanelCall("chkRebates_Click");
    ErrorFrame frame("frmMain", "chkRebates_Click");
    frame.run([&] {
        frame.step(100);
        const auto project = gProject();
        if (!project)
            return;
        const int32_t state = chkRebates->isChecked() ? 1 : 0;
        if (project->Showdiscount != state)
            project->Changed = true;
        project->Showdiscount = state;
        fraRebates->setVisible(state == 1);
    });
}

void frmMain::txtRebate_Change(int16_t index)
{
    ErrorFrame frame("frmMain", "txtRebate_Change");
    frame.run([&] {
        frame.step(100);
        const auto project = gProject();
        if (!project)
            return;
        // The box filled from the project writes the project's own rebate back: no edit.
        const int16_t rebate = Totals::rebateOf(txtRebate[size_t(index)]->text());
        const bool changed = project->Rebate(index) != rebate;
        project->LetRebate(index, rebate);
        frame.step(200);
        RecalcTotal();
        frame.step(300);
        if (changed)
            project->Changed = true;
        frame.step(400);
        CalculateVAT();
    });
}

void frmMain::txtCalcEx_GotFocus() { txtCalcExChangeEnable = true; }

void frmMain::txtCalcEx_LostFocus() { txtCalcExChangeEnable = false; }

void frmMain::txtCalcEx_Change()
{
    if (!txtCalcExChangeEnable)
        return;
    ErrorFrame frame("frmMain", "txtCalcEx_Change");
    frame.run([&] {
        frame.step(100);
        const auto project = gProject();
        if (!project)
            return;
        const double factor = project->tax.isValid() ? project->tax.toDouble() : Totals::FallbackVatFactor;
        project->c_ExtraCost = Totals::extraCostOf(txtCalcEx->text(), chkCalcNoMoms->isChecked(), factor);
        frame.step(200);
        project->Changed = true;
        // The total in the form of every other figure (without VAT while the box is ticked); the
        // typed box keeps its text.
        RecalcTotal();
    });
}

void frmMain::txtCalcExText_Change()
{
    ErrorFrame frame("frmMain", "txtCalcExText_Change");
    frame.run([&] {
        frame.step(100);
        const auto project = gProject();
        // A box that shows its text cut is no edit of it.
        if (!project || !WidgetTexts::ShowsWholeText(*txtCalcExText))
            return;
        const QString text = Totals::toStoredLines(txtCalcExText->toPlainText());
        if (project->c_ExtraText == text)
            return;
        project->c_ExtraText = text;
        project->Changed = true;
    });
}
