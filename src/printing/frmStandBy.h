#pragma once

#include <QFrame>

class QLabel;

// The wait box of a print run: a small window without title bar or task-bar entry, centred on the
// screen, saying that the offer is being printed. It exists only while a run prints to the printer.
class frmStandBy : public QFrame
{
    Q_OBJECT

public:
    QLabel *lblmsg = nullptr;

    // Loads the box and shows it at once, painted, without waiting for the event loop.
    static void Display();
    static void Unload();
    static bool IsLoaded();
    // The loaded box, or nullptr.
    static frmStandBy *loaded();

private:
    frmStandBy();
    // Translates the label and sets the window icon; failures are logged.
    void Form_Load();
};
