#pragma once

#include "ListPicker.h"

#include <QDialog>

class QListWidget;
class QPushButton;

// The small modal window behind both list pickers: a list and an OK button that hides the
// window, leaving the selection for the caller to read. The window translates its caption and
// button at load and takes the program's window icon; both handlers log a failure under the
// window's name and carry on. Esc does not leave it.
class ListPickerWindow : public QDialog, public ListPicker
{
    Q_OBJECT

public:
    void Clear() override;
    void AddItem(const QString &text, int32_t datum = 0) override;
    void ShowModal() override;
    int32_t ListIndex() override;
    int32_t ItemData(int32_t index) override;

    QListWidget *list() const { return list_; }
    QPushButton *cmdOk = nullptr;

protected:
    // Builds the controls; measures in twips. Call Form_Load once the window is complete.
    ListPickerWindow(const QString &name, const QString &listName, Qt::WindowFlags flags);
    void placeList(int left, int top, int width, int height);
    void placeOk(int left, int top, int width, int height);

    void Form_Load();
    void cmdOk_Click();
    void reject() override;

private:
    QListWidget *list_ = nullptr;
};
