#pragma once

#include "StartupSteps.h"

class frmMain;

// The start-up's steps as the program runs them: the program-wide connection, translation
// service, catalogue and project, the resource window, the main window and the start window.
class ProgramStartup : public StartupSteps
{
public:
    bool Connect() override;
    void FinishOrderSends() override;
    void RemoveLeftSaves() override;
    QVariant QueryValue(const QString &sql, const QString &column) override;
    bool CreateLanguage(int32_t languageId) override;
    void LoadCatalogue() override;
    void ClearProject() override;
    void LoadResourceWindow() override;

    double MainWindowWidth() override;
    double MainWindowHeight() override;
    void SetMainWindowWidth(double twips) override;
    void SetMainWindowHeight(double twips) override;
    void MaximizeMainWindow() override;
    void ShowMainWindow() override;
    void UnloadMainWindow() override;
    void MenuNew() override;
    void MenuOpen() override;

    void LoadStartWindow() override;
    void ShowStartWindowCheckBox() override;
    int32_t StartWindowDoIt() override;
    void UnloadStartWindow() override;

    // Every end of the run, also after a failed start-up: the windows the start-up loaded are
    // released (the main window's terminate handling releases the program-wide objects), then
    // modMain::ReleaseGlobals releases whatever no main window released. Called before the
    // application object goes.
    static void EndRun();

    // Every object through which the lower layers call up into the program, installed before the
    // start-up sequence runs and removed after the end of the run: the translation service (the
    // program's language), the drawing and link pickers, the module and favourite save questions,
    // the main window's host of the archived-orders window.
    static void InstallHosts();
    static void RemoveHosts();
    // The objects the main window owns for the lower layers (the model's host, the archived-orders
    // window's host, the print command, the reseller logo): installed when the window loads,
    // removed when it ends.
    static void InstallWindowHosts(frmMain &window);
    static void RemoveWindowHosts(frmMain &window);
};
