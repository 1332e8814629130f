#pragma once

#include <QDialog>

class QTabWidget;

// The frame a control's Properties verb opens: its property pages as tabs, with OK and Cancel.
// Window-modal over the control; it deletes itself, and with it its pages, when closed.
class PropertyFrame : public QDialog
{
    Q_OBJECT

public:
    PropertyFrame(QWidget *control, const QString &title);

    // Adds a page (which the frame then owns) under its caption.
    void addPage(QWidget *page, const QString &caption);

private:
    QTabWidget *tabs_;
};
