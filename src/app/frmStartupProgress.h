#pragma once

#include <QWidget>

class QProgressBar;

// The small window "Loading Model" that counts from 0 to 100 while the program starts: a fixed
// border, no buttons in its title bar, one progress bar.
class frmStartupProgress : public QWidget
{
    Q_OBJECT

public:
    explicit frmStartupProgress(QWidget *parent = nullptr);

    // Sets the bar (0 to 100), lets pending window events run and repaints the window.
    void SetProgress(double percent);
    // Puts the bar back to 0, without repainting.
    void ClearProgress();

    QProgressBar *pg = nullptr;

private:
    void Form_Load();
};
