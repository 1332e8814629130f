#pragma once

#include <QDialog>
#include <QPixmap>

#include <cstdint>

class QCheckBox;
class QLabel;
class QPushButton;

template <class Form>
class LoadedForm;

// The start window: begin with a blank main window, a new project or a project file.
class frmStartup : public QDialog
{
    Q_OBJECT

public:
    // The one instance: loaded on first use, unloaded on demand.
    static frmStartup &instance();
    static void Load();
    static void Unload();
    static bool IsLoaded();

    // Shows the window modally; the user's choice once it is hidden or closed: 1 blank, 2 new,
    // 3 open, 0 closed without a choice; StartupSteps::EndAtOnce, without showing anything, when
    // the window's picture is missing (the user has been told).
    int32_t DoIt();

    QPushButton *cmdNew = nullptr;
    QPushButton *cmdOpen = nullptr;
    QPushButton *cmdBlank = nullptr;
    QLabel *lblNew = nullptr;
    QLabel *lblOpen = nullptr;
    QLabel *lblBlank = nullptr;
    QCheckBox *chkAutoStartup = nullptr;
    QLabel *lblAutoStartup = nullptr;
    QLabel *lblStartupVersion = nullptr;
    QLabel *lblPriceListVersion = nullptr;

    // The window's picture, drawn unscaled from the top-left corner; null when none was found.
    const QPixmap &picture() const { return mPicture; }
    // Load found no picture and told the user: the program is to end at once.
    bool EndsAtOnce() const { return mEndAtOnce; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    friend class LoadedForm<frmStartup>;
    frmStartup();
    void Form_Load();
    void cmdBlank_Click();
    void cmdNew_Click();
    void cmdOpen_Click();
    void chkAutoStartup_Click();
    void lblAutoStartup_Click();
    void choose(int32_t choice, const char *procedure);

    int32_t mChoice = 0;
    QPixmap mPicture;
    bool mEndAtOnce = false; // the window could not be laid out: DoIt shows nothing
};
