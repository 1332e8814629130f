/*
 * Routes the main window's file and print dialogs through a replaceable service. service() creates
 * a DialogService over Qt's dialogs on first use, unless install() has put another service in
 * place. DialogService gives no answer while Msg::unattended() holds or the user cancels.
 * ScriptedService answers from two queues in order, one for file dialogs and one for printer
 * dialogs. It also records every request and whether an answer was queued for it. filter() builds
 * the filter string Qt's file dialogs take.
 */
#include "CmnDlg.h"

#include "MessageService.h"

#include <QAbstractPrintDialog>
#include <QApplication>
#include <QFileDialog>
#include <QPrintDialog>
#include <QPrinter>

namespace CmnDlg {

// Each pair becomes "text (pattern)", joined by ";;". For example, {{"Projects","*.xml"},{"All
// files","*.*"}} gives "Projects (*.xml);;All files (*.*)". An empty list gives an empty string.
QString filter(const std::vector<std::pair<QString, QString>> &entries)
{
    QStringList parts;
    for (const auto &[text, pattern] : entries)
        parts << QStringLiteral("%1 (%2)").arg(text, pattern);
    return parts.join(QStringLiteral(";;"));
}

// On a screen that shows nothing nobody can choose: each dialog counts as cancelled.
std::optional<QString> DialogService::openFile(const FileRequest &request)
{
    if (Msg::unattended())
        return std::nullopt;
    const QString path = QFileDialog::getOpenFileName(QApplication::activeWindow(), request.title, QString(), request.filter);
    // Qt returns an empty path when the dialog is cancelled, so an empty path means no answer.
    if (path.isEmpty())
        return std::nullopt;
    return path;
}

std::optional<QString> DialogService::saveFile(const FileRequest &request)
{
    if (Msg::unattended())
        return std::nullopt;
    // Qt's save dialog asks before an existing file is replaced and adds no extension.
    const QString path =
        QFileDialog::getSaveFileName(QApplication::activeWindow(), request.title, request.fileName, request.filter);
    if (path.isEmpty())
        return std::nullopt;
    return path;
}

std::optional<PrinterChoice> DialogService::printer(QPrinter *printer)
{
    if (Msg::unattended())
        return std::nullopt;
    // Without a printer no dialog appears, and the default choice is returned: 1 copy and no PDF
    // file.
    if (!printer)
        return PrinterChoice{};
    QPrintDialog dialog(printer, QApplication::activeWindow());
    // The dialog's own "print to file (PDF)" entry stays, so an offer can be made without a printer.
    dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    PrinterChoice choice;
    // The chosen count moves into the choice, at least 1, and the printer goes back to 1 so copies
    // are not multiplied twice. For example, choosing 3 gives copies 3 and a printer count of 1.
    choice.copies = std::max(1, printer->copyCount());
    printer->setCopyCount(1);
    return choice;
}

std::optional<QString> ScriptedService::file(Kind kind, const FileRequest &request)
{
    // The request is recorded before answering, so an unscripted dialog still appears in shown()
    // with scripted false.
    shown_.push_back(Shown{kind, request, !files_.empty()});
    if (files_.empty())
        return std::nullopt;
    // A queued nullopt is a scripted cancel; the record marks it scripted, unlike an empty queue.
    const std::optional<QString> answer = files_.front();
    files_.erase(files_.begin());
    return answer;
}

std::optional<QString> ScriptedService::openFile(const FileRequest &request) { return file(Open, request); }

std::optional<QString> ScriptedService::saveFile(const FileRequest &request) { return file(Save, request); }

std::optional<PrinterChoice> ScriptedService::printer(QPrinter *)
{
    shown_.push_back(Shown{Printer, FileRequest{}, !printers_.empty()});
    if (printers_.empty())
        return std::nullopt;
    const std::optional<PrinterChoice> answer = printers_.front();
    printers_.erase(printers_.begin());
    return answer;
}

namespace {

std::unique_ptr<Service> &installedDialogs()
{
    static std::unique_ptr<Service> current;
    return current;
}

} // namespace

Service &service()
{
    // This also runs after install(nullptr), which brings Qt's dialogs back.
    if (!installedDialogs())
        installedDialogs() = std::make_unique<DialogService>();
    return *installedDialogs();
}

// The previous service is destroyed, so references from earlier service() calls no longer hold.
void install(std::unique_ptr<Service> service) { installedDialogs() = std::move(service); }

} // namespace CmnDlg
