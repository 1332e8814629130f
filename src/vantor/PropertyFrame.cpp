/*
 * Builds the Properties dialog: a tab widget above an OK and Cancel box, with addPage adding each
 * page as one more tab.
 */
#include "PropertyFrame.h"

#include <QDialogButtonBox>
#include <QTabWidget>
#include <QVBoxLayout>

PropertyFrame::PropertyFrame(QWidget *control, const QString &title)
    : QDialog(control)
    , tabs_(new QTabWidget(this))
{
    setObjectName(QStringLiteral("PropertyFrame"));
    setWindowTitle(title);
    // Blocks input only to the control's window and its parent windows, not to the whole
    // application.
    setWindowModality(Qt::WindowModal);
    setAttribute(Qt::WA_DeleteOnClose);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(tabs_);
    layout->addWidget(buttons);
    // The dialog takes its layout's size and cannot be resized, so it grows to fit the largest
    // page added.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void PropertyFrame::addPage(QWidget *page, const QString &caption) { tabs_->addTab(page, caption); }
