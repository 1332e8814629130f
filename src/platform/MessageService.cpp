/*
 * Serves the message and input boxes of Msg::box and Msg::inputBox through one process-wide
 * MessageService, created as the dialog implementation on first use unless another was installed.
 * The dialog service shows Qt dialogs. The scripted one replays queued answers in order and
 * records every request. The unattended one writes to stderr and answers as if cancelled.
 * cancelAnswer reads the button set from the style's low three bits and gives the answer that
 * closing the box stands for.
 */
#include "MessageService.h"

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTextStream>

namespace Msg {

namespace {

std::unique_ptr<MessageService> &installedMessages()
{
    static std::unique_ptr<MessageService> s;
    return s;
}

QString &titleText()
{
    static QString s;
    return s;
}

} // namespace

int cancelAnswer(int style)
{
    // Only the button bits count: YesNo with the Question icon still yields No.
    switch (style & 7) {
    case OkOnly: return Ok;
    case AbortRetryIgnore: return Abort;
    case YesNo: return No;
    default: return Cancel; // OkCancel, YesNoCancel, RetryCancel
    }
}

int DialogMessageService::message(const Box &box)
{
    QMessageBox dialog(QApplication::activeWindow());
    dialog.setTextFormat(Qt::PlainText);
    dialog.setWindowTitle(box.title);
    dialog.setText(box.text);
    // The icon comes from bits 0x70; an unknown value shows no icon.
    switch (box.style & 0x70) {
    case Critical: dialog.setIcon(QMessageBox::Critical); break;
    case Question: dialog.setIcon(QMessageBox::Question); break;
    case Exclamation: dialog.setIcon(QMessageBox::Warning); break;
    case Information: dialog.setIcon(QMessageBox::Information); break;
    default: break;
    }
    std::vector<std::pair<QMessageBox::StandardButton, int>> buttons;
    switch (box.buttons()) {
    case OkCancel: buttons = {{QMessageBox::Ok, Ok}, {QMessageBox::Cancel, Cancel}}; break;
    case AbortRetryIgnore:
        buttons = {{QMessageBox::Abort, Abort}, {QMessageBox::Retry, Retry}, {QMessageBox::Ignore, Ignore}};
        break;
    case YesNoCancel: buttons = {{QMessageBox::Yes, Yes}, {QMessageBox::No, No}, {QMessageBox::Cancel, Cancel}}; break;
    case YesNo: buttons = {{QMessageBox::Yes, Yes}, {QMessageBox::No, No}}; break;
    case RetryCancel: buttons = {{QMessageBox::Retry, Retry}, {QMessageBox::Cancel, Cancel}}; break;
    default: buttons = {{QMessageBox::Ok, Ok}}; break;
    }
    QMessageBox::StandardButtons set;
    for (const auto &b : buttons)
        set |= b.first;
    dialog.setStandardButtons(set);
    // DefaultButton3 is tested first, so it wins when both flags are set. A third default on a
    // two-button box is out of range, so Qt's own default stays.
    const size_t defaultIndex = (box.style & DefaultButton3) ? 2 : (box.style & DefaultButton2) ? 1 : 0;
    if (defaultIndex < buttons.size())
        dialog.setDefaultButton(buttons[defaultIndex].first);
    const int pressed = dialog.exec();
    for (const auto &b : buttons) {
        if (b.first == pressed)
            return b.second;
    }
    // A result matching none of the shown buttons falls back to the cancel answer.
    return cancelAnswer(box.style);
}

std::optional<QString> DialogMessageService::input(const QString &prompt, const QString &title, const QString &defaultText)
{
    bool ok = false;
    const QString text = QInputDialog::getText(QApplication::activeWindow(), title, prompt, QLineEdit::Normal, defaultText, &ok);
    // ok is false only when the dialog is cancelled; accepting an empty field returns an empty
    // string, not nullopt.
    if (!ok)
        return std::nullopt;
    return text;
}

std::optional<QString> DialogMessageService::maskedInput(const QString &prompt, const QString &title)
{
    bool ok = false;
    const QString text = QInputDialog::getText(QApplication::activeWindow(), title, prompt, QLineEdit::Password, QString(), &ok);
    if (!ok)
        return std::nullopt;
    return text;
}

void ScriptedMessageService::clear()
{
    answers_.clear();
    inputs_.clear();
    shown_.clear();
}

int ScriptedMessageService::message(const Box &box)
{
    // Each request is recorded before it is answered, scripted or not; answers are consumed from
    // the front in order.
    Shown entry{box, false, !answers_.empty()};
    shown_.push_back(entry);
    if (!entry.scripted) {
        if (onUnscripted)
            onUnscripted(entry);
        // onUnscripted lets a test notice the missing answer; the box still gets the cancel
        // answer.
        return cancelAnswer(box.style);
    }
    const int answer = answers_.front();
    answers_.erase(answers_.begin());
    return answer;
}

std::optional<QString> ScriptedMessageService::input(const QString &prompt, const QString &title, const QString &defaultText)
{
    Q_UNUSED(defaultText);
    // An input is recorded as an OkCancel box with the prompt as its text; the default text is
    // neither recorded nor returned.
    return scriptedInput(Box{prompt, title, OkCancel}, false);
}

std::optional<QString> ScriptedMessageService::maskedInput(const QString &prompt, const QString &title)
{
    return scriptedInput(Box{prompt, title, OkCancel}, true);
}

std::optional<QString> ScriptedMessageService::scriptedInput(const Box &box, bool masked)
{
    Shown entry{box, true, !inputs_.empty(), masked};
    shown_.push_back(entry);
    if (!entry.scripted) {
        if (onUnscripted)
            onUnscripted(entry);
        return std::nullopt;
    }
    // A queued nullopt replays a cancelled input.
    const std::optional<QString> answer = inputs_.front();
    inputs_.erase(inputs_.begin());
    return answer;
}

int UnattendedMessageService::message(const Box &box)
{
    const int answer = cancelAnswer(box.style);
    QTextStream(stderr) << "Box \"" << box.title << "\" (unattended, answered " << answer << "): " << box.text << Qt::endl;
    return answer;
}

std::optional<QString> UnattendedMessageService::input(const QString &prompt, const QString &title, const QString &defaultText)
{
    Q_UNUSED(defaultText);
    QTextStream(stderr) << "Input box \"" << title << "\" (unattended, cancelled): " << prompt << Qt::endl;
    return std::nullopt;
}

std::optional<QString> UnattendedMessageService::maskedInput(const QString &prompt, const QString &title)
{
    QTextStream(stderr) << "Masked input box \"" << title << "\" (unattended, cancelled): " << prompt << Qt::endl;
    return std::nullopt;
}

bool installUnattendedWhereUnseen()
{
    const QString platform = QGuiApplication::platformName();
    // Only on the offscreen and minimal platforms, where no dialog can be seen, is the unattended
    // service installed; otherwise nothing changes.
    if (platform != QLatin1String("offscreen") && platform != QLatin1String("minimal"))
        return false;
    install(std::make_unique<UnattendedMessageService>());
    return true;
}

// Calling this creates the dialog service if none is installed yet; derived classes of the
// unattended service also count.
bool unattended() { return dynamic_cast<UnattendedMessageService *>(&service()) != nullptr; }

MessageService &service()
{
    if (!installedMessages())
        installedMessages() = std::make_unique<DialogMessageService>();
    return *installedMessages();
}

// Installing a null pointer makes the next service() call create a dialog service again.
void install(std::unique_ptr<MessageService> service) { installedMessages() = std::move(service); }

void setDefaultTitle(const QString &title) { titleText() = title; }
QString defaultTitle() { return titleText(); }

int box(const QString &text, int style, const QString &title)
{
    return service().message(Box{text, title.isEmpty() ? defaultTitle() : title, style});
}

QString inputBox(const QString &prompt, const QString &title, const QString &defaultText)
{
    // A cancelled input gives an empty string, the same as an accepted empty text.
    return service().input(prompt, title.isEmpty() ? defaultTitle() : title, defaultText).value_or(QString());
}

} // namespace Msg
