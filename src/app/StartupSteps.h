#pragma once

#include <QString>
#include <QVariant>

#include <cstdint>

// The steps of the start-up sequence that belong to the layers above: the database, the
// translation service, the catalogue, the project and the windows. The program installs the real
// steps before modMain::Main runs; tests install a recording fake.
class StartupSteps
{
public:
    virtual ~StartupSteps() = default;

    // Connects the program-wide database connection; false after the connection's error box.
    virtual bool Connect() = 0;
    // Finishes, once the catalogue has answered and the language is there, what sends of orders
    // that ended early left in the order folder; what it cannot finish is logged, and the user is
    // told which order waits to be sent. Nothing by default.
    virtual void FinishOrderSends() {}
    // Removes, in the folders the program saves into, what saves of files that ended early (a
    // program killed while saving) left beside those files. Nothing by default.
    virtual void RemoveLeftSaves() {}
    // The named column of the first row of a query on the program-wide connection. A query that
    // fails or gives no row raises.
    virtual QVariant QueryValue(const QString &sql, const QString &column) = 0;
    // Fills the translation service for the language and installs it as the TextTranslator;
    // false after its error box.
    virtual bool CreateLanguage(int32_t languageId) = 0;
    // Reads the whole catalogue into memory; moves the progress between 10 and 70.
    virtual void LoadCatalogue() = 0;
    // No open project.
    virtual void ClearProject() = 0;
    // Loads the hidden resource window of the print-out.
    virtual void LoadResourceWindow() = 0;

    // The main window's size when restored, in twips. The first touch loads the main window.
    virtual double MainWindowWidth() = 0;
    virtual double MainWindowHeight() = 0;
    virtual void SetMainWindowWidth(double twips) = 0;
    virtual void SetMainWindowHeight(double twips) = 0;
    virtual void MaximizeMainWindow() = 0;
    virtual void ShowMainWindow() = 0;
    // Unloads the main window (its unload handling runs).
    virtual void UnloadMainWindow() = 0;
    // The main window's New and Open commands.
    virtual void MenuNew() = 0;
    virtual void MenuOpen() = 0;

    // The start window: loaded, its check box shown, shown modally (the user's choice: 1 blank,
    // 2 new, 3 open, 0 closed, or EndAtOnce when the window could not be laid out), unloaded.
    static constexpr int32_t EndAtOnce = -1;
    virtual void LoadStartWindow() = 0;
    virtual void ShowStartWindowCheckBox() = 0;
    virtual int32_t StartWindowDoIt() = 0;
    virtual void UnloadStartWindow() = 0;

    // The installed steps; none installed raises error 91.
    static void install(StartupSteps *steps);
    static StartupSteps &installed();
};
