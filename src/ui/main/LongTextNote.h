#pragma once

#include <QFrame>

class QLabel;
class QToolButton;

// The note on a text box that shows its text cut (a text longer than a box can show): across the
// box's foot, it says why the box takes no typing and how long the kept text is, and
// where the box writes what it shows back into the project it offers Clear, which replaces the
// whole text by an empty one that the user can type anew. It follows what the box is given
// (WidgetTexts::ShowText) by itself. A one-line box that drops what runs past the most it holds (a
// long paste) says so in a box.
class LongTextNote : public QFrame
{
    Q_OBJECT

public:
    // `clearable`: the box's change writes its text into the project.
    LongTextNote(QWidget *box, bool clearable);

    QLabel *lblNote = nullptr;
    QToolButton *cmdClear = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void follow();
    void place();

    QWidget *box_;
};
