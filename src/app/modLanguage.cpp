#include "modLanguage.h"

#include "TextTranslator.h"

#include <QAction>
#include <QLabel>
#include <QMovie>
#include <QPicture>
#include <QPointer>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>

QString &gDateFormat()
{
    static QString value;
    return value;
}

namespace modLanguage {

void TranslateForm(QWidget *window)
{
    TextTranslator &language = TextTranslator::installed();
    window->setWindowTitle(language.TranslateControl(window->windowTitle()));
    // Setting a text may delete helper objects of a control: hold the list through guards.
    QList<QPointer<QObject>> controls;
    for (QObject *child : window->findChildren<QObject *>())
        controls.append(child);
    for (const QPointer<QObject> &control : controls) {
        if (!control)
            continue;
        if (auto *button = qobject_cast<QPushButton *>(control.data())) {
            button->setText(language.TranslateControl(button->text()));
        } else if (auto *option = qobject_cast<QRadioButton *>(control.data())) {
            option->setText(language.TranslateControl(option->text()));
        } else if (auto *label = qobject_cast<QLabel *>(control.data())) {
            if (!label->pixmap().isNull() || !label->picture().isNull() || label->movie())
                continue;
            label->setTextFormat(Qt::PlainText);
            label->setText(language.TranslateControl(label->text()));
        } else if (auto *menu = qobject_cast<QMenu *>(control.data())) {
            menu->setTitle(language.TranslateControl(menu->title()));
            const QList<QAction *> entries = menu->actions();
            for (QAction *entry : entries) {
                // Separators have no caption; a submenu's entry is its title, translated with it.
                if (entry->isSeparator() || entry->menu())
                    continue;
                entry->setText(language.TranslateControl(entry->text()));
            }
        }
    }
}

QString ReplaceAll(const QString &text, const QString &searched, const QString &replacement)
{
    if (searched.isEmpty())
        return text;
    QString result;
    result.reserve(text.size());
    qsizetype from = 0;
    for (;;) {
        const qsizetype found = text.indexOf(searched, from, Qt::CaseSensitive);
        if (found < 0)
            break;
        result += QStringView(text).mid(from, found - from);
        result += replacement;
        from = found + searched.size();
    }
    result += QStringView(text).mid(from);
    return result;
}

} // namespace modLanguage
