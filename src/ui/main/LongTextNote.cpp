#include "LongTextNote.h"

#include "MessageService.h"
#include "TextTranslator.h"
#include "WidgetTexts.h"
#include "modLanguage.h"

#include <QEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QToolButton>

#include <algorithm>

namespace {

QString noteText(const char *key) { return TextTranslator::installed().TranslateControl(QString::fromLatin1(key)); }

} // namespace

LongTextNote::LongTextNote(QWidget *box, bool clearable) : QFrame(box), box_(box)
{
    setObjectName(box->objectName() + QStringLiteral("_note"));
    setFrameShape(QFrame::Box);
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, QColor(255, 255, 225)); // the colour of a tool tip
    colours.setColor(QPalette::WindowText, Qt::black);
    setPalette(colours);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(3, 0, 0, 0);
    row->setSpacing(3);
    lblNote = new QLabel(this);
    lblNote->setObjectName(QStringLiteral("lblNote"));
    QFont small = lblNote->font();
    small.setPointSizeF(small.pointSizeF() * 0.85);
    lblNote->setFont(small);
    lblNote->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    row->addWidget(lblNote, 1);
    if (clearable) {
        cmdClear = new QToolButton(this);
        cmdClear->setObjectName(QStringLiteral("cmdClear"));
        cmdClear->setFont(small);
        cmdClear->setAutoRaise(true);
        row->addWidget(cmdClear);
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
            const QString most = QLocale().toString(qlonglong(line->maxLength()));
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
        if (event->type() == QEvent::DynamicPropertyChange)
            follow();
        else if (event->type() == QEvent::Resize && isVisible())
            place();
    }
    return QFrame::eventFilter(watched, event);
}

void LongTextNote::follow()
{
    const bool cut = box_->property(WidgetTexts::CutProperty).toBool();
    if (!cut) {
        hide();
        return;
    }
    const QString length = QLocale().toString(qlonglong(WidgetTexts::WholeTextLength(*box_)));
    const QString note = modLanguage::ReplaceAll(noteText("LONG_TEXT_NOTE"), QStringLiteral("%COUNT%"), length);
    setToolTip(note);
    if (cmdClear)
        cmdClear->setText(noteText("LONG_TEXT_CLEAR"));
    place();
    show();
    raise();
}

// Across the box's foot: a one-line box is covered, a box of several lines keeps its upper lines
// in view. A note wider than the box is cut with an ellipsis; the tool tip holds all of it.
void LongTextNote::place()
{
    const int height = std::min(sizeHint().height(), box_->height());
    setGeometry(0, box_->height() - height, box_->width(), height);
    const int room = box_->width() - (cmdClear ? cmdClear->sizeHint().width() : 0) - 12;
    lblNote->setText(QFontMetrics(lblNote->font()).elidedText(toolTip(), Qt::ElideRight, std::max(room, 0)));
}
