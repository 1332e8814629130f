#pragma once

#include <QDialog>

#include <cstdint>
#include <functional>
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;

// What the module and favourite save dialogs share: a fixed window laid out in twips, OK and
// Cancel buttons that are neither default nor cancel (Enter and Esc press nothing), RunModal, and
// an optional shrink box that keeps the focus while its text is no number. The dialogs are loaded
// once and only hidden by OK and Cancel; the close box counts as Cancel and discards the dialog.
class ModuleSaveDialog : public QDialog
{
    Q_OBJECT

public:
    // Shows the dialog modally: 1 after OK, 2 after Cancel or the close box, 0 when showing failed.
    // After the close box the dialog has been discarded when this returns.
    int32_t RunModal();

    void cmdOk_Click();
    void cmdCancel_Click();

    QPushButton *cmdOk = nullptr;
    QPushButton *cmdCancel = nullptr;

protected:
    // `discard` destroys the one instance (called after the close box).
    ModuleSaveDialog(const QString &name, const QString &caption, int clientWidth, int clientHeight,
                     std::function<void()> discard);

    // A text box of 256 characters with its label on the left; positions and sizes in twips.
    QLineEdit *addTextBox(const QString &name, const QString &labelName, const QString &labelKey, int left, int top,
                          int width, int height);
    QPushButton *addButton(const QString &name, const QString &key, int left, int top, int width, int height);
    // The tab order; the first control has the focus when the dialog opens.
    void setTabOrderList(const std::vector<QWidget *> &order);
    // The box whose text must read as a number before the focus may leave it.
    void setShrinkBox(QLineEdit *box);
    // The first steps of every Form_Load: translated captions, the window icon. A failure is
    // logged under the window's name and the load goes on.
    void loadCommon(const char *formName);

    // True when the focus may leave the shrink box (logged failures keep it there).
    bool txtShrinkMax_Validate();

    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool focusNextPrevChild(bool next) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool focusHeldInShrinkBox();

    int32_t mResult = 2;
    bool closedByBox_ = false;
    std::function<void()> discard_;
    QLineEdit *shrinkBox_ = nullptr;
    QWidget *firstFocus_ = nullptr;
};
