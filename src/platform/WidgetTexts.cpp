#include "WidgetTexts.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMovie>
#include <QPicture>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>

namespace WidgetTexts {

void Translate(QWidget *window, const std::function<QString(const QString &)> &translate)
{
    window->setWindowTitle(translate(window->windowTitle()));
    // Setting a text may delete helper objects of a control: hold the list through guards.
    QList<QPointer<QObject>> controls;
    for (QObject *child : window->findChildren<QObject *>())
        controls.append(child);
    for (const QPointer<QObject> &control : controls) {
        if (!control)
            continue;
        if (auto *button = qobject_cast<QPushButton *>(control.data())) {
            button->setText(translate(button->text()));
        } else if (auto *option = qobject_cast<QRadioButton *>(control.data())) {
            option->setText(translate(option->text()));
        } else if (auto *label = qobject_cast<QLabel *>(control.data())) {
            if (!label->pixmap().isNull() || !label->picture().isNull() || label->movie())
                continue;
            label->setTextFormat(Qt::PlainText);
            label->setText(translate(label->text()));
        } else if (auto *menu = qobject_cast<QMenu *>(control.data())) {
            menu->setTitle(translate(menu->title()));
            const QList<QAction *> entries = menu->actions();
            for (QAction *entry : entries) {
                // Separators have no caption; a submenu's entry is its title, translated with it.
                if (entry->isSeparator() || entry->menu())
                    continue;
                entry->setText(translate(entry->text()));
            }
        }
    }
}

namespace {

// The first MostShownCharacters of the text, or all of it; a pair of surrogates stays whole.
QString shownPart(const QString &text)
{
    if (text.size() <= MostShownCharacters)
        return text;
    qsizetype length = MostShownCharacters;
    if (text[length - 1].isHighSurrogate())
        --length;
    return text.left(length);
}

} // namespace

void ShowText(QLineEdit &box, const QString &text)
{
    const bool cut = text.size() > MostShownCharacters;
    // Set first: the change signal of the new text sees the box as it will be.
    box.setProperty(LengthProperty, text.size());
    box.setProperty(CutProperty, cut);
    box.setReadOnly(cut);
    box.setText(shownPart(text));
}

void ShowText(QPlainTextEdit &box, const QString &text)
{
    const bool cut = text.size() > MostShownCharacters;
    box.setProperty(LengthProperty, text.size());
    box.setProperty(CutProperty, cut);
    box.setReadOnly(cut);
    box.setPlainText(shownPart(text));
}

bool ShowsWholeText(const QLineEdit &box) { return !box.property(CutProperty).toBool(); }

bool ShowsWholeText(const QPlainTextEdit &box) { return !box.property(CutProperty).toBool(); }

qsizetype WholeTextLength(const QWidget &box) { return box.property(LengthProperty).toLongLong(); }

} // namespace WidgetTexts
