#pragma once

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

class QPrinter;

// The common dialogs of the main window: choosing a file to open, a file to save under (asking
// before an existing file is replaced) and the printer with its number of copies (the print
// dialog's own entry prints to a PDF file). Qt's dialogs in the program, a scripted answerer in
// tests. A cancelled dialog is a normal outcome: no answer. The dialogs leave the process's
// current folder alone.
namespace CmnDlg {

struct FileRequest
{
    QString title;
    QString filter;   // Qt's form: "Projects (*.xml);;All files (*.*)"
    QString fileName; // the name offered (save)
};

// The filter of one named pattern per entry, in Qt's form: "<text> (<pattern>);;...".
QString filter(const std::vector<std::pair<QString, QString>> &entries);

struct PrinterChoice
{
    int copies = 1;
    // Set by a scripted answer: the run goes to this PDF file instead of the printer.
    QString pdfFile;
};

class Service
{
public:
    virtual ~Service() = default;
    // The chosen file's full path.
    virtual std::optional<QString> openFile(const FileRequest &request) = 0;
    virtual std::optional<QString> saveFile(const FileRequest &request) = 0;
    // Sets up the printer (none: the program prints elsewhere, only the copies are asked).
    virtual std::optional<PrinterChoice> printer(QPrinter *printer) = 0;
};

// Qt's file and print dialogs over the active window; cancelled at once while no user can answer
// (Msg::unattended).
class DialogService : public Service
{
public:
    std::optional<QString> openFile(const FileRequest &request) override;
    std::optional<QString> saveFile(const FileRequest &request) override;
    // The printer keeps a copy count of 1: the caller runs the copies itself.
    std::optional<PrinterChoice> printer(QPrinter *printer) override;
};

// Answers from a script, in order, and records every dialog. A dialog with no answer left is
// recorded as unscripted and cancelled.
class ScriptedService : public Service
{
public:
    enum Kind { Open, Save, Printer };
    struct Shown
    {
        Kind kind = Open;
        FileRequest request;
        bool scripted = true;
    };

    void answerFile(const std::optional<QString> &path) { files_.push_back(path); }
    void answerPrinter(const std::optional<PrinterChoice> &choice) { printers_.push_back(choice); }
    const std::vector<Shown> &shown() const { return shown_; }

    std::optional<QString> openFile(const FileRequest &request) override;
    std::optional<QString> saveFile(const FileRequest &request) override;
    std::optional<PrinterChoice> printer(QPrinter *printer) override;

private:
    std::optional<QString> file(Kind kind, const FileRequest &request);

    std::vector<std::optional<QString>> files_;
    std::vector<std::optional<PrinterChoice>> printers_;
    std::vector<Shown> shown_;
};

// The installed service (Qt's dialogs until another is installed); nullptr restores Qt's.
Service &service();
void install(std::unique_ptr<Service> service);

} // namespace CmnDlg
