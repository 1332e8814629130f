/*
 * Base of the database save dialogs: a fixed-size modal window laid out in twips. OK and Cancel
 * hide it with mResult 1 or 2, and RunModal returns that value once exec ends. An optional shrink
 * box must hold a number before the focus may leave it; Tab, clicks and both buttons test this
 * through focusHeldInShrinkBox. Esc, Enter and Return are swallowed. The close box hides the
 * dialog with result 2, and RunModal then calls the discard callback.
 */
#include "ModuleSaveDialog.h"

#include "ErrorFrame.h"
#include "ModuleSaveComboBox.h"
#include "ProgramFolder.h"
#include "SornError.h"
#include "Twips.h"
#include "WindowIcon.h"
#include "modConv.h"
#include "modLanguage.h"
#include "modMain.h"

#include <QCloseEvent>
#include <QFile>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Labels stand between 105 and 165 twips from the window's left edge.

} // namespace

ModuleSaveDialog::ModuleSaveDialog(const QString &name, const QString &caption, int clientWidth, int clientHeight,
                                   std::function<void()> discard)
    : QDialog(nullptr, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                           | Qt::WindowCloseButtonHint),
      discard_(std::move(discard))
{
    setObjectName(name);
    setWindowTitle(caption);
    setModal(true);
    // The client size is given in twips and converted once; the user cannot resize the window.
    setFixedSize(Twips::toPixels(clientWidth), Twips::toPixels(clientHeight));
    QFont font(QStringLiteral("Tahoma"));
    font.setPointSizeF(8.25);
    setFont(font);
}

QLineEdit *ModuleSaveDialog::addTextBox(const QString &name, const QString &labelName, const QString &labelKey, int left,
                                        int top, int width, int height)
{
    auto *label = new QLabel(labelKey, this);
    label->setObjectName(labelName);
    label->setTextFormat(Qt::PlainText);
    // For a field at left 1800, the label is 1800 − 135 − 60 = 1605 twips wide.
    label->setGeometry(Twips::rect(SaveLabelLeft, top, left - SaveLabelLeft - 60, height));
    auto *box = new QLineEdit(this);
    box->setObjectName(name);
    box->setMaxLength(256);
    box->setGeometry(Twips::rect(left, top, width, height));
    return box;
}

void ModuleSaveDialog::setShrinkBox(QLineEdit *box)
{
    shrinkBox_ = box;
    // The filter lets the dialog see the box's FocusOut before any clicked button acts.
    box->installEventFilter(this);
}

QPushButton *ModuleSaveDialog::addButton(const QString &name, const QString &key, int left, int top, int width, int height)
{
    auto *button = new QPushButton(key, this);
    button->setObjectName(name);
    button->setGeometry(Twips::rect(left, top, width, height));
    // No button is default, so Enter presses nothing; keyPressEvent swallows it as well.
    button->setAutoDefault(false);
    button->setDefault(false);
    return button;
}

void ModuleSaveDialog::setTabOrderList(const std::vector<QWidget *> &order)
{
    // Each widget tabs to the next, so three widgets give two links.
    for (size_t i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
    firstFocus_ = order.empty() ? nullptr : order.front();
    if (firstFocus_)
        firstFocus_->setFocus(Qt::OtherFocusReason);
}

void ModuleSaveDialog::loadCommon(const char *formName)
{
    ErrorFrame frame(formName, "Form_Load");
    frame.attempt(100, [&] { modLanguage::TranslateForm(this); });
    frame.attempt(200, [&] { WindowIcon::require(*this, gProductConcept()); });
}

int32_t ModuleSaveDialog::RunModal()
{
    int32_t result = 0;
    ErrorFrame frame(objectName(), QStringLiteral("RunModal"));
    frame.run([&] {
        frame.step(100);
        // The result starts as 2, so any way out other than OK reads as cancel.
        mResult = 2;
        closedByBox_ = false;
        frame.step(200);
        exec();
        result = mResult;
    });
    if (closedByBox_) {
        // The close box discards the dialog; nothing of it may be touched afterwards.
        const auto discard = discard_;
        if (discard)
            discard();
    }
    return result;
}

void ModuleSaveDialog::cmdOk_Click()
{
    ErrorFrame frame(objectName(), QStringLiteral("cmdOk_Click"));
    frame.run([&] {
        frame.step(100);
        // While the shrink box holds focus without a number, the click is ignored and the dialog
        // stays open.
        if (focusHeldInShrinkBox())
            return;
        mResult = 1;
        hide();
    });
}

void ModuleSaveDialog::cmdCancel_Click()
{
    ErrorFrame frame(objectName(), QStringLiteral("cmdCancel_Click"));
    frame.run([&] {
        frame.step(100);
        if (focusHeldInShrinkBox())
            return;
        mResult = 2;
        hide();
    });
}

bool ModuleSaveDialog::txtShrinkMax_Validate()
{
    bool valid = false;
    ErrorFrame frame(objectName(), QStringLiteral("txtShrinkMax_Validate"));
    frame.run([&] {
        frame.step(100);
        // If validation throws, the frame logs it and valid stays false.
        valid = modConv::IsNumber(shrinkBox_->text());
    });
    return valid;
}

bool ModuleSaveDialog::focusHeldInShrinkBox()
{
    // True only when a shrink box exists, has the focus and does not hold a number.
    return shrinkBox_ && focusWidget() == shrinkBox_ && !txtShrinkMax_Validate();
}

void ModuleSaveDialog::keyPressEvent(QKeyEvent *event)
{
    // Esc would reach QDialog's reject, and Enter or Return its default-button handling; all three
    // are consumed here.
    switch (event->key()) {
    case Qt::Key_Escape:
    case Qt::Key_Enter:
    case Qt::Key_Return:
        event->accept();
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

void ModuleSaveDialog::closeEvent(QCloseEvent *event)
{
    mResult = 2;
    // This flag tells RunModal to call discard after exec returns.
    closedByBox_ = true;
    hide();
    event->accept();
}

void ModuleSaveDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The first control gets the focus again each time the dialog is shown.
    if (firstFocus_)
        firstFocus_->setFocus(Qt::OtherFocusReason);
}

bool ModuleSaveDialog::focusNextPrevChild(bool next)
{
    // Returning true tells Qt the move was handled, so Tab stays in the shrink box.
    if (focusHeldInShrinkBox())
        return true;
    return QDialog::focusNextPrevChild(next);
}

bool ModuleSaveDialog::eventFilter(QObject *watched, QEvent *event)
{
    // A click elsewhere moves the focus before the clicked control sees the click: while the
    // shrink box holds no number the focus goes straight back, and the clicked button, finding the
    // focus in the shrink box, does nothing.
    if (watched == shrinkBox_ && event->type() == QEvent::FocusOut && isVisible()) {
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        // Switching windows or opening a popup is allowed to take the focus, even from an invalid
        // box.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && !txtShrinkMax_Validate())
            shrinkBox_->setFocus(Qt::OtherFocusReason);
    }
    return QDialog::eventFilter(watched, event);
}
