#pragma once

#include <QMainWindow>

class QAction;
class QLabel;
class QMenu;

// The program's main window. It is created and loaded by the first touch of frmMain::instance()
// (the start-up sizes it then), always shown maximised, and lives until the end of the run: closing
// it writes its placement to the preferences, releasing it releases the program-wide objects.
class frmMain : public QMainWindow
{
    Q_OBJECT

public:
    // The one instance: created and loaded on first use.
    static frmMain &instance();
    static bool exists();
    // The end of the run: the window object is destroyed and its terminate handling runs.
    static void release();

    ~frmMain() override;

    // The size the window takes when restored from maximised, in twips. Set before the window is
    // shown, it is the size the user gets back from maximised.
    float Width() const;
    float Height() const;
    void setWidth(float twips);
    void setHeight(float twips);
    // Maximises the window (it is designed maximised).
    void setMaximized();

    // The File menu's New and Open commands.
    void MenuNew();
    void MenuOpen();

    bool KeyPreview = true;   // the window sees every key before the focused control
    float ZoomFactor = 0;     // extent of the drawing on the canvas, mm

    QWidget *picScreen = nullptr;
    QLabel *lblNoProject = nullptr;
    QMenu *mnuFile = nullptr;
    QAction *mnuFileNew = nullptr;
    QAction *mnuFileOpen = nullptr;
    QAction *mnuFileExit = nullptr;
    // Saving the current wall view as a module or favourite file.
    QAction *mnuModuleSaveDisk = nullptr;
    QAction *mnuFavSaveDisk = nullptr;
    void mnuModuleSaveDisk_Click();
    void mnuFavSaveDisk_Click();
    // Saving it as a module or favourite into the catalogue database, then reloading the module
    // catalogue; enabled by ActivateMenus when the configuration's "ModuleSave" reads TRUE.
    QAction *mnuModuleSaveDB = nullptr;
    QAction *mnuFavSaveDB = nullptr;
    void mnuModuleSaveDB_Click();
    void mnuFavSaveDB_Click();
    void ActivateMenus();
    // Lists the archived orders and opens the chosen one as the open project.
    QAction *mnuOpenOrder = nullptr;
    void mnuOpenOrder_Click();

    static constexpr int DesignWidth = 15240;   // twips
    static constexpr int DesignHeight = 10710;
    static constexpr int MinNormalWidth = 15400;
    static constexpr int MinNormalHeight = 11500;

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    frmMain();
    void Form_Load();
    void Form_Unload();
    void Form_Resize();
    void Form_Terminate();
    bool isNormalState() const;
    QSize frameExtra() const; // the outer size less the inner size, once shown

    float restoredWidth_ = DesignWidth;
    float restoredHeight_ = DesignHeight;
};
