#pragma once

#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

// Message and input boxes. Every box the program shows goes through the installed service: Qt
// dialogs in the program, a scripted answerer in tests, so that no headless run waits on a box.
namespace Msg {

// Buttons, icon and default button of a box, combined by addition as the program writes them.
enum Style : int {
    OkOnly = 0,
    OkCancel = 1,
    AbortRetryIgnore = 2,
    YesNoCancel = 3,
    YesNo = 4,
    RetryCancel = 5,
    Critical = 16,
    Question = 32,
    Exclamation = 48,
    Information = 64,
    DefaultButton2 = 256,
    DefaultButton3 = 512,
};

// The answer: the button the user pressed.
enum Answer : int { Ok = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7 };

struct Box
{
    QString text;
    QString title;
    int style = OkOnly;

    int buttons() const { return style & 7; }
};

// The answer a box gives when it is closed without a choice (Escape, or nobody to answer).
int cancelAnswer(int style);

class MessageService
{
public:
    virtual ~MessageService() = default;
    virtual int message(const Box &box) = 0;
    // The typed text, or nothing when the user cancelled.
    virtual std::optional<QString> input(const QString &prompt, const QString &title, const QString &defaultText) = 0;
    // As input, for a secret: the box shows no typed character, starts empty, and the text is
    // never written anywhere by the service.
    virtual std::optional<QString> maskedInput(const QString &prompt, const QString &title) = 0;
};

// Qt dialogs; texts are shown as plain text.
class DialogMessageService : public MessageService
{
public:
    int message(const Box &box) override;
    std::optional<QString> input(const QString &prompt, const QString &title, const QString &defaultText) override;
    std::optional<QString> maskedInput(const QString &prompt, const QString &title) override;
};

// Answers boxes from a script, in order, and records every box. A box with no answer left is
// recorded as unscripted, gets its cancel answer and is reported to `onUnscripted`.
class ScriptedMessageService : public MessageService
{
public:
    struct Shown
    {
        Box box;
        bool isInput = false;
        bool scripted = true;
        bool masked = false; // an input box that hides what is typed
    };

    void answer(int button) { answers_.push_back(button); }
    void answerInput(const std::optional<QString> &text) { inputs_.push_back(text); }

    const std::vector<Shown> &shown() const { return shown_; }
    void clear();

    std::function<void(const Shown &)> onUnscripted;

    int message(const Box &box) override;
    std::optional<QString> input(const QString &prompt, const QString &title, const QString &defaultText) override;
    // Takes its answer from the same script as input.
    std::optional<QString> maskedInput(const QString &prompt, const QString &title) override;

private:
    std::optional<QString> scriptedInput(const Box &box, bool masked);

    std::vector<int> answers_;
    std::vector<std::optional<QString>> inputs_;
    std::vector<Shown> shown_;
};

// Boxes on a screen that shows nothing (the offscreen and minimal platforms): nobody can see or
// answer them, so each is written to standard error and gets the answer of a box closed without a
// choice (cancelAnswer; an input box is cancelled). A run there ends instead of waiting for ever.
class UnattendedMessageService : public MessageService
{
public:
    int message(const Box &box) override;
    std::optional<QString> input(const QString &prompt, const QString &title, const QString &defaultText) override;
    std::optional<QString> maskedInput(const QString &prompt, const QString &title) override;
};

// Installs an UnattendedMessageService when the application's platform shows nothing; true then.
// The program calls it once, after the application object exists.
bool installUnattendedWhereUnseen();

// True while the installed service is an UnattendedMessageService: no user can make a choice.
bool unattended();

// The installed service (a DialogMessageService until another is installed).
MessageService &service();
void install(std::unique_ptr<MessageService> service);

// The title a box gets when the caller gives none (the program's title once it is known).
void setDefaultTitle(const QString &title);
QString defaultTitle();

// Shows a message box and returns the pressed button.
int box(const QString &text, int style = OkOnly, const QString &title = QString());

// Shows an input box; an empty text when cancelled.
QString inputBox(const QString &prompt, const QString &title = QString(), const QString &defaultText = QString());

} // namespace Msg
