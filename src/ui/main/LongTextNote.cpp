#include "LongTextNote.h"

#include "MessageService.h"
#include "MoneyFormat.h"
#include "TextTranslator.h"
#include "WidgetTexts.h"
#include "modLanguage.h"

#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>

#include <algorithm>

namespace {

QString noteText(const char *key) { return TextTranslator::installed().TranslateControl(QString::fromLatin1(key)); }

constexpr int NotePadding = 3;     // pixels between the frame, the text and the button
constexpr int WiderStep = 4;       // pixels a note too narrow for its text grows at a time

} // namespace

QFont LongTextNote::noteFont(const QFont &boxFont)
{
    QFont font = boxFont;
    if (font.pixelSize() > 0)
        font.setPixelSize(std::max(1, qRound(font.pixelSize() * 0.85)));
    else if (font.pointSizeF() > 0)
        font.setPointSizeF(font.pointSizeF() * 0.85);
    return font;
}

LongTextNote::LongTextNote(QWidget *box, bool clearable) : QFrame(box->parentWidget()), box_(box)
{
    setObjectName(box->objectName() + QStringLiteral("_note"));
    setFrameShape(QFrame::Box);
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, QColor(255, 255, 225)); // the colour of a tool tip
    colours.setColor(QPalette::WindowText, Qt::black);
    setPalette(colours);
    const QFont small = noteFont(box->font());
    lblNote = new QLabel(this);
    lblNote->setObjectName(QStringLiteral("lblNote"));
    lblNote->setFont(small);
    lblNote->setWordWrap(true);
    lblNote->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    if (clearable) {
        cmdClear = new QToolButton(this);
        cmdClear->setObjectName(QStringLiteral("cmdClear"));
        cmdClear->setFont(small);
        cmdClear->setAutoRaise(true);
        connect(cmdClear, &QToolButton::clicked, this, [this] {
            // The box's own change handling writes the empty text into the project.
            if (auto *line = qobject_cast<QLineEdit *>(box_))
                WidgetTexts::ShowText(*line, QString());
            else if (auto *lines = qobject_cast<QPlainTextEdit *>(box_))
                WidgetTexts::ShowText(*lines, QString());
            box_->setFocus(Qt::OtherFocusReason);
        });
    }
    // What a one-line box cannot hold of a paste (or of typing) it drops: say that it kept less.
    if (auto *line = qobject_cast<QLineEdit *>(box))
        connect(line, &QLineEdit::inputRejected, this, [line] {
            if (line->maxLength() != WidgetTexts::MostShownCharacters || line->text().size() < line->maxLength())
                return;
            const QString most = MoneyFormat::whole(line->maxLength());
            Msg::box(modLanguage::ReplaceAll(noteText("LONG_TEXT_INPUT_CUT"), QStringLiteral("%COUNT%"), most),
                     Msg::Exclamation | Msg::OkOnly);
        });
    box->installEventFilter(this);
    hide();
    follow();
}

bool LongTextNote::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == box_) {
        switch (event->type()) {
        case QEvent::DynamicPropertyChange:
        case QEvent::ShowToParent:
        case QEvent::HideToParent: follow(); break;
        case QEvent::Move:
        case QEvent::Resize:
            if (isVisible())
                place();
            break;
        default: break;
        }
    }
    return QFrame::eventFilter(watched, event);
}

void LongTextNote::follow()
{
    const bool cut = box_->property(WidgetTexts::CutProperty).toBool();
    if (!cut || box_->isHidden()) {
        hide();
        return;
    }
    const QString length = MoneyFormat::whole(WidgetTexts::WholeTextLength(*box_));
    const QString note = modLanguage::ReplaceAll(noteText("LONG_TEXT_NOTE"), QStringLiteral("%COUNT%"), length);
    setToolTip(note);
    lblNote->setText(note);
    if (cmdClear)
        cmdClear->setText(noteText("LONG_TEXT_CLEAR"));
    place();
    show();
    raise();
}

std::optional<int> LongTextNote::heightAt(int width) const
{
    const int frame = frameWidth();
    const int button = cmdClear ? cmdClear->sizeHint().width() + NotePadding : 0;
    const int room = width - 2 * frame - 2 * NotePadding - button;
    if (room <= 0)
        return std::nullopt;
    const QFontMetrics metrics(lblNote->font());
    const QRect text = metrics.boundingRect(QRect(0, 0, room, 1 << 20), Qt::TextWordWrap, lblNote->text());
    if (text.width() > room)
        return std::nullopt;
    return std::max(text.height(), metrics.height() + 2) + 2 * frame;
}

// Over the box's foot as wide as the box, the text wrapped, where that fits in the box: a box of
// several lines keeps its upper lines in view. Else the least width, up to the frame's, at which
// the note is no taller than the box; else the frame's width, reaching below the box.
void LongTextNote::place()
{
    const QRect boxArea = box_->geometry();
    const QRect area = parentWidget()->rect().adjusted(NotePadding, 0, -NotePadding, 0);
    const int widest = std::max(boxArea.width(), area.width());
    int width = boxArea.width();
    std::optional<int> height = heightAt(width);
    while ((!height || *height > boxArea.height()) && width < widest) {
        width = std::min(width + WiderStep, widest);
        height = heightAt(width);
    }
    const int shownHeight = height.value_or(boxArea.height());
    int left = boxArea.left();
    if (left + width > area.right() + 1)
        left = std::max(area.left(), area.right() + 1 - width);
    const int top = shownHeight <= boxArea.height() ? boxArea.bottom() + 1 - shownHeight : boxArea.top();
    setGeometry(left, top, width, shownHeight);

    const int frame = frameWidth();
    const int inner = shownHeight - 2 * frame;
    int textRight = width - frame - NotePadding;
    if (cmdClear) {
        const QSize hint = cmdClear->sizeHint();
        cmdClear->setGeometry(width - frame - hint.width(), frame, hint.width(), std::min(inner, hint.height()));
        textRight -= hint.width() + NotePadding;
    }
    lblNote->setGeometry(frame + NotePadding, frame, std::max(textRight - frame - NotePadding, 0), inner);
}
