/*
 * Implements the modal list picker: a single-selection list whose rows carry an integer datum in
 * Qt::UserRole, and an OK button that only hides the window. Hiding ends exec in ShowModal, and
 * the caller then reads ListIndex and ItemData from the still existing window. Subclasses place
 * the controls in twips and call Form_Load, which translates the form and sets the product's
 * window icon. Form_Load raises a numbered error when the icon file is missing or holds no
 * picture.
 */
#include "ListPickerWindow.h"

#include "ErrorFrame.h"
#include "ProgramFolder.h"
#include "SornError.h"
#include "Twips.h"
#include "WindowIcon.h"
#include "modLanguage.h"
#include "modMain.h"

#include <QFile>
#include <QFont>
#include <QIcon>
#include <QListWidget>
#include <QPushButton>

namespace {
// These are the error numbers raised by ItemData and Form_Load.
constexpr int InvalidArrayIndex = 381;
constexpr int InvalidPicture = 481;
} // namespace

ListPickerWindow::ListPickerWindow(const QString &name, const QString &listName, Qt::WindowFlags flags)
    : QDialog(nullptr, flags)
{
    setObjectName(name);
    setModal(true);
    QFont font(QStringLiteral("Tahoma"));
    font.setPointSizeF(8.25);
    setFont(font);

    list_ = new QListWidget(this);
    list_->setObjectName(listName);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    cmdOk = new QPushButton(this);
    cmdOk->setObjectName(QStringLiteral("cmdOk"));
    connect(cmdOk, &QPushButton::clicked, this, [this] { cmdOk_Click(); });
}

void ListPickerWindow::placeList(int left, int top, int width, int height)
{
    list_->setGeometry(Twips::rect(left, top, width, height));
}

void ListPickerWindow::placeOk(int left, int top, int width, int height)
{
    cmdOk->setGeometry(Twips::rect(left, top, width, height));
}

void ListPickerWindow::Form_Load()
{
    ErrorFrame frame(objectName(), QStringLiteral("Form_Load"));
    frame.run([&] {
        // Step numbers mark how far the lambda got, for the error frame's log.
        frame.step(100);
        modLanguage::TranslateForm(this);
        frame.step(200);
        const QString icon = WindowIcon::file(gProductConcept());
        if (!QFile::exists(icon))
            raiseError(ErrNo::FileNotFound, QStringLiteral("File not found: ") + icon);
        const QIcon picture(icon);
        // A file that exists but cannot be read as an image yields no sizes.
        if (picture.availableSizes().isEmpty())
            raiseError(InvalidPicture, QStringLiteral("Invalid picture: ") + icon);
        setWindowIcon(picture);
    });
}

void ListPickerWindow::cmdOk_Click()
{
    ErrorFrame frame(objectName(), QStringLiteral("cmdOk_Click"));
    frame.run([&] {
        frame.step(100);
        // Hiding ends the exec started in ShowModal; the list and its selection stay readable.
        hide();
    });
}

// Because reject does nothing, Esc does not end exec.
void ListPickerWindow::reject()
{
    // No cancel: the window is left through its button.
}

void ListPickerWindow::Clear()
{
    list_->clear();
}

void ListPickerWindow::AddItem(const QString &text, int32_t datum)
{
    auto *row = new QListWidgetItem(text, list_);
    row->setData(Qt::UserRole, datum);
}

void ListPickerWindow::ShowModal()
{
    exec();
}

int32_t ListPickerWindow::ListIndex()
{
    const QModelIndexList rows = list_->selectionModel()->selectedRows();
    // Returns -1 when nothing is selected, for example after Clear.
    return rows.isEmpty() ? -1 : rows.first().row();
}

int32_t ListPickerWindow::ItemData(int32_t index)
{
    // An out-of-range index, such as -1 from ListIndex with no selection, raises error 381 instead
    // of reading a null row.
    const QListWidgetItem *row = index >= 0 && index < list_->count() ? list_->item(index) : nullptr;
    if (!row)
        raiseError(InvalidArrayIndex, QStringLiteral("Invalid property array index"));
    return row->data(Qt::UserRole).toInt();
}
