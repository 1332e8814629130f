#pragma once

#include <QFrame>

#include <optional>

class QLabel;
class QToolButton;

// The note on a text box that shows its text cut (a text longer than a box can show): over the
// box's foot, it says why the box takes no typing and how long the kept text is, and
// where the box writes what it shows back into the project it offers Clear, which replaces the
// whole text by an empty one that the user can type anew. It follows what the box is given
// (WidgetTexts::ShowText) by itself. Its text and its button are always shown whole: the text
// wraps within the box where the box has the room, else the note reaches past the box within the
// box's frame. A one-line box that drops what runs past the most it holds (a long paste) says so
// in a box.
class LongTextNote : public QFrame
{
    Q_OBJECT

public:
    // `clearable`: the box's change writes its text into the project. The note lives beside the
    // box in the box's parent, which the box must have.
    LongTextNote(QWidget *box, bool clearable);

    // The note's font: the box's font at 85 % of its size, whether that is set in pixels or points.
    static QFont noteFont(const QFont &boxFont);

    QLabel *lblNote = nullptr;
    QToolButton *cmdClear = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void follow();
    void place();
    // The note's height when it is `width` pixels wide; nothing when its text does not fit whole
    // in that width (a word wider than the room).
    std::optional<int> heightAt(int width) const;

    QWidget *box_;
};
