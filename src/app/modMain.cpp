/*
 * Runs the program's start-up and owns the program-wide values it sets. Main works in phases:
 * order error file and folders, left saves, configuration and database. Next come the product
 * concept and order mode, from the command line or the settings table, then the region, price-list
 * date and language. Last come the catalogue, the windows and the start window's choice. The upper
 * layers are reached only through the installed StartupSteps. An early end through failedStart or
 * the catch logs the reason, closes the progress window and returns status 1.
 */
#include "modMain.h"

#include "CConfiguration.h"
#include "Conversions.h"
#include "ErrorFrame.h"
#include "MessageService.h"
#include "ProgramFolder.h"
#include "SornError.h"
#include "StartupSteps.h"
#include "TextTranslator.h"
#include "frmStartupProgress.h"
#include "modError.h"
#include "modSettings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <memory>
#include <vector>

namespace {

std::unique_ptr<CConfiguration> &configuration()
{
    static std::unique_ptr<CConfiguration> instance;
    return instance;
}

// Created by ShowStartupProgress and destroyed by CloseStartupProgress. While it is empty,
// SetStartupProgress only informs the observer.
std::unique_ptr<frmStartupProgress> &progressWindow()
{
    static std::unique_ptr<frmStartupProgress> window;
    return window;
}

// Set or cleared by SetProgressObserver; it is told each value before the window is.
std::function<void(double)> &progressObserver()
{
    static std::function<void(double)> observer;
    return observer;
}

// Filled by AddReleaseHook and emptied by ReleaseGlobals.
std::vector<std::function<void()>> &releaseHooks()
{
    static std::vector<std::function<void()>> hooks;
    return hooks;
}

// A date read from the database: a date value, or ISO text.
QDateTime toDate(const QVariant &value)
{
    // A null column raises invalid use of null, rather than the type mismatch its empty text would
    // give further down.
    if (value.isNull())
        raiseError(ErrNo::InvalidNull);
    // A typed value counts only when it is valid; an invalid one falls through to the text parsing
    // below.
    if (value.typeId() == QMetaType::QDateTime && value.toDateTime().isValid())
        return value.toDateTime();
    if (value.typeId() == QMetaType::QDate && value.toDate().isValid())
        return value.toDate().startOfDay();
    const QString text = value.toString().trimmed();
    QDateTime date = QDateTime::fromString(text, Qt::ISODate);
    if (!date.isValid())
        date = QDate::fromString(text, Qt::ISODate).startOfDay();
    if (!date.isValid())
        raiseError(ErrNo::TypeMismatch);
    return date;
}

// An end of the start-up that the called step has shown to the user already: recorded in the
// error log, so that a start that ended with status 1 leaves its reason behind.
modMain::Outcome failedStart(const QString &description)
{
    modError::LogError(SornError::OwnError, description, QStringLiteral("sorn"), 0, QStringLiteral("modMain"),
                       QStringLiteral("Main"));
    modMain::CloseStartupProgress();
    return modMain::Outcome{false, 1};
}

} // namespace

CConfiguration &gConfig()
{
    // The first touch creates the configuration and registers a hook that resets it. After
    // ReleaseGlobals, the next touch creates a new one and registers a new hook.
    if (!configuration()) {
        configuration() = std::make_unique<CConfiguration>();
        modMain::AddReleaseHook([] { configuration().reset(); });
    }
    return *configuration();
}

// This accessor and the ones below return function-local statics. They have no release hook, so
// ReleaseGlobals leaves their values as they are.
int16_t &gProductConcept()
{
    static int16_t value = 0;
    return value;
}

int32_t &gOrderMode()
{
    static int32_t value = 0;
    return value;
}

int32_t &gRegionId()
{
    static int32_t value = 0;
    return value;
}

QDateTime &gPriceListDate()
{
    static QDateTime value;
    return value;
}

int16_t &gHideDoors()
{
    static int16_t value = 0;
    return value;
}

bool &gCheckOrderError()
{
    static bool value = false;
    return value;
}

QString &gDoorKindText()
{
    static QString value;
    return value;
}

bool &gShowIds()
{
    static bool value = false;
    return value;
}

namespace modMain {

// Joining and splitting again means an argument that holds a blank counts as two pieces: "1 2" and
// "3" make three pieces, which is WrongCount.
QString CommandLineText(const QStringList &arguments) { return arguments.join(u' '); }

CommandLine ParseCommandLine(const QString &text)
{
    CommandLine line;
    // An empty command line stays Kind::Empty; Main then reads the product concept from the
    // settings table.
    if (text.isEmpty())
        return line;
    // Split keeps empty pieces, so "1  2" with two blanks gives three pieces and WrongCount.
    const QStringList pieces = text.split(u' ');
    if (pieces.size() != 2) {
        line.kind = CommandLine::Kind::WrongCount;
        return line;
    }
    line.kind = CommandLine::Kind::Pair;
    line.productConcept = pieces[0];
    line.orderMode = pieces[1];
    return line;
}

double WindowDimension(const QString &storedText)
{
    const double value = Conv::val(storedText);
    // A stored "9000" comes back as 12000, while "15000" stays 15000.
    return value < MinWindowDimension ? MinWindowDimension : value;
}

int16_t HideDoorsFor(const QString &showDoorsText) { return showDoorsText == QLatin1String("1") ? 0 : 1; }

void ResetOrderErrorFile()
{
    const QString path = ProgramFolder::file(QStringLiteral("\\Order\\Error.txt"));
    // A missing file is not an error. A removal that fails raises before gCheckOrderError is set,
    // which leaves it as it was.
    if (QFile::exists(path) && !QFile::remove(path))
        raiseError(ErrNo::PathFileAccess);
    gCheckOrderError() = true;
}

void MakeOrderFolders()
{
    constexpr QFileDevice::Permissions OwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
    QString folder = ProgramFolder::path();
    for (const QString &name : {QStringLiteral("Order"), QStringLiteral("In"), QStringLiteral("Error")}) {
        // Each name nests inside the previous folder, so Order, Order/In and Order/In/Error are
        // made parent first, as mkdir makes only one level.
        folder = ProgramFolder::inside(folder, name);
        // An existing folder is skipped, and its permissions are left unchanged.
        if (QFileInfo(folder).isDir())
            continue;
        if (!QDir().mkdir(folder, OwnerOnly))
            raiseError(ErrNo::PathNotFound, QStringLiteral("The folder %1 could not be made.").arg(folder));
    }
}

void LoadConfigFile()
{
    try {
        gConfig().LoadConfiguration(ProgramFolder::file(QStringLiteral("sorn.ini")));
    } catch (...) {
        // A missing or unreadable file keeps what was read before the failure.
    }
}

void ShowStartupProgress()
{
    // An existing window is reused; ClearProgress puts its bar back to 0.
    if (!progressWindow())
        progressWindow() = std::make_unique<frmStartupProgress>();
    frmStartupProgress &window = *progressWindow();
    window.ClearProgress();
    // The observer sees the same reset to 0 that the window shows.
    if (progressObserver())
        progressObserver()(0);
    window.show();
    // The repaint and event pass make the window appear before the next blocking database query.
    window.repaint();
    QCoreApplication::processEvents();
}

void SetStartupProgress(double percent)
{
    if (progressObserver())
        progressObserver()(percent);
    if (progressWindow())
        progressWindow()->SetProgress(percent);
}

void CloseStartupProgress()
{
    if (!progressWindow())
        return;
    progressWindow()->hide();
    // Hidden first, then destroyed. A later ShowStartupProgress builds a new window, whose
    // Form_Load runs again.
    progressWindow().reset();
}

bool IsStartupProgressShown() { return progressWindow() && progressWindow()->isVisible(); }

void SetProgressObserver(std::function<void(double)> observer) { progressObserver() = std::move(observer); }

void AddReleaseHook(std::function<void()> hook) { releaseHooks().push_back(std::move(hook)); }

void ReleaseGlobals()
{
    std::vector<std::function<void()>> hooks;
    // Swapping empties the list before any hook runs. A hook registered during this pass, for
    // example by an object touched again, goes to the new list and waits for the next
    // ReleaseGlobals.
    hooks.swap(releaseHooks());
    for (auto it = hooks.rbegin(); it != hooks.rend(); ++it)
        (*it)();
}

Outcome Main(const QStringList &arguments)
{
    const QString WrongArguments = QStringLiteral("Wrong number of arguments!");
    StartupSteps &steps = StartupSteps::installed();
    try {
        // Configuration and database.
        gHideDoors() = 0;
        // A failure here is not wrapped, so it goes to the catch below and ends the start.
        ResetOrderErrorFile();
        // Without the answer folders the order timer cannot set answers aside; the start goes on.
        ErrorFrame("modMain", "MakeOrderFolders").run([] { MakeOrderFolders(); });
        // What saves that ended early left: cleared by every start, also one that ends early.
        steps.RemoveLeftSaves();
        LoadConfigFile();
        // No box here: Connect has shown the problem already, and failedStart only logs it.
        if (!steps.Connect())
            return failedStart(QStringLiteral("No connection to the catalogue database."));

        // Product concept and order mode.
        const CommandLine line = ParseCommandLine(CommandLineText(arguments));
        switch (line.kind) {
        case CommandLine::Kind::WrongCount:
            // The box is shown before the reason is logged and the progress window closes.
            Msg::box(WrongArguments, Msg::OkOnly);
            return failedStart(WrongArguments);
        case CommandLine::Kind::Pair:
            // Both pieces go through Conv's conversions; whatever those raise reaches the catch
            // below.
            gProductConcept() = Conv::toInteger(QVariant(line.productConcept));
            gOrderMode() = Conv::toLong(QVariant(line.orderMode));
            break;
        case CommandLine::Kind::Empty:
            gProductConcept() = Conv::toInteger(
                steps.QueryValue(QStringLiteral("select * from settings where setting = 'PRODUCT_CONCEPT'"), QStringLiteral("value")));
            gOrderMode() = 0;
            break;
        }

        // Region, price list and language.
        ShowStartupProgress();
        gRegionId() = Conv::toLong(
            steps.QueryValue(QStringLiteral("select * from settings where setting = 'REGION'"), QStringLiteral("value")));
        // The price-list query needs the region id read just above, and toDate raises on a null or
        // unreadable date.
        gPriceListDate() = toDate(steps.QueryValue(
            QStringLiteral("select * from regions where id = ") + QString::number(gRegionId()), QStringLiteral("pricelist_date")));
        const int32_t languageId = Conv::toLong(
            steps.QueryValue(QStringLiteral("select * from settings where setting = 'LANGUAGE'"), QStringLiteral("value")));
        if (!steps.CreateLanguage(languageId))
            return failedStart(QStringLiteral("The translation service could not be created."));

        // Catalogue, title, doors, resource window.
        SetStartupProgress(10);
        steps.LoadCatalogue();
        QCoreApplication::processEvents();
        SetStartupProgress(70);
        TextTranslator &language = TextTranslator::installed();
        // The translator was installed by CreateLanguage above. The title key joins "TITLE" and
        // the concept number: concept 3 gives "TITLE3".
        Msg::setDefaultTitle(language.TranslateControl(QStringLiteral("TITLE") + QString::number(gProductConcept())));
        // Once the catalogue has answered: a locked one has ended the start after one wait, and
        // the staged messages wait for the next start.
        steps.FinishOrderSends();
        steps.ClearProject();
        // Any translation other than exactly "1" hides the doors.
        gHideDoors() = HideDoorsFor(language.TranslateControl(QStringLiteral("SHOW_DOORS")));
        steps.LoadResourceWindow();
        SetStartupProgress(80);

        // The main window's size when restored; the first touch loads the main window.
        const double width = WindowDimension(modSettings::ReadIniSetting(
            QStringLiteral("Window"), QStringLiteral("WindowWidth"), Conv::number(steps.MainWindowWidth())));
        const double height = WindowDimension(modSettings::ReadIniSetting(
            QStringLiteral("Window"), QStringLiteral("WindowHeight"), Conv::number(steps.MainWindowHeight())));
        steps.SetMainWindowWidth(width);
        steps.SetMainWindowHeight(height);
        // Only exactly "Maximized" maximizes the window; any other stored state leaves it as it
        // is.
        if (modSettings::ReadIniSetting(QStringLiteral("Window"), QStringLiteral("WindowState"), QStringLiteral("Normal"))
            == QLatin1String("Maximized"))
            steps.MaximizeMainWindow();

        // The progress window shows 100 and closes.
        SetStartupProgress(100);
        // Closed before the start window or the main window appears.
        CloseStartupProgress();

        // The start window, or the main window straight away.
        if (modSettings::ReadIniSetting(QStringLiteral("General"), QStringLiteral("NewStartup"), QStringLiteral("Yes"))
            != QLatin1String("Yes")) {
            steps.ShowMainWindow();
            return Outcome{true, 0};
        }
        steps.LoadStartWindow();
        steps.ShowStartWindowCheckBox();
        const int32_t choice = steps.StartWindowDoIt();
        Outcome outcome{true, 0};
        // Choice 2 runs New before the main window shows, and choice 3 runs Open after it. Any
        // value other than 1, 2, 3 or EndAtOnce unloads the main window and ends with status 0 and
        // no event loop.
        switch (choice) {
        case StartupSteps::EndAtOnce:
            // The start window told the user why; the main window is never shown nor unloaded,
            // so nothing of it is written to the preferences.
            outcome = Outcome{false, 1};
            break;
        case 1:
            steps.ShowMainWindow();
            break;
        case 2:
            steps.MenuNew();
            steps.ShowMainWindow();
            break;
        case 3:
            steps.ShowMainWindow();
            steps.MenuOpen();
            break;
        default:
            steps.UnloadMainWindow();
            outcome = Outcome{false, 0};
            break;
        }
        // The start window is unloaded for every choice, EndAtOnce included, before the outcome is
        // returned.
        steps.UnloadStartWindow();
        return outcome;
    } catch (...) {
        // A fatal start-up error: reported with its text (unless the database connection's box
        // has shown it), then the end.
        const FailureInfo failure = describeFailure(std::current_exception());
        modError::LogError(failure.number, failure.description, failure.source, 0, QStringLiteral("modMain"),
                           QStringLiteral("Main"));
        // The progress window is closed before any error box appears.
        CloseStartupProgress();
        if (!failure.shown)
            modError::ShowErrorBox(QStringLiteral("modMain::Main"), failure.description, QString());
        return Outcome{false, 1};
    }
}

} // namespace modMain
