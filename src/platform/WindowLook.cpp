#include "WindowLook.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPainter>
#include <QProxyStyle>
#include <QRegularExpression>
#include <QVariant>

namespace WindowLook {

namespace {

// The tool tip this style gave a control, so that it can take it back when the text fits again
// and never touches a tool tip the window set itself.
constexpr char ElidedToolTip[] = "elidedToolTip";

// Controls whose caption is drawn into the room the control has. Others size the room after the
// text (frame titles, tabs), which eliding would only cut short.
bool showsCaptions(const QObject *control)
{
    return qobject_cast<const QLabel *>(control) || qobject_cast<const QAbstractButton *>(control)
           || qobject_cast<const QComboBox *>(control);
}

void keepToolTip(QWidget *control, const QString &fullText, bool elided)
{
    const QString ours = control->property(ElidedToolTip).toString();
    const bool oursShown = !ours.isEmpty() && control->toolTip() == ours;
    if (elided && (control->toolTip().isEmpty() || oursShown)) {
        if (control->toolTip() != fullText)
            control->setToolTip(fullText);
        control->setProperty(ElidedToolTip, fullText);
    } else if (!elided && oursShown) {
        control->setToolTip(QString());
        control->setProperty(ElidedToolTip, QVariant());
    }
}

// The standard styles draw the captions of these controls through drawItemText with the room the
// control gives them, so eliding there fits them all; multi-line and wrapped texts stay as they are.
class ElidingStyle : public QProxyStyle
{
public:
    void drawItemText(QPainter *painter, const QRect &rect, int flags, const QPalette &palette, bool enabled,
                      const QString &text, QPalette::ColorRole textRole) const override
    {
        auto *control = dynamic_cast<QWidget *>(painter->device());
        if (!control || !showsCaptions(control) || text.isEmpty() || rect.width() <= 0
            || (flags & (Qt::TextWordWrap | Qt::TextWrapAnywhere)) || text.contains(u'\n') || text.contains(u'\r')) {
            QProxyStyle::drawItemText(painter, rect, flags, palette, enabled, text, textRole);
            return;
        }
        const QFontMetrics metrics(painter->font());
        const QString shown = metrics.elidedText(text, Qt::ElideRight, rect.width(), flags & Qt::TextShowMnemonic);
        // A mnemonic's "&" is not shown; "&&" shows one.
        static const QRegularExpression mnemonic(QStringLiteral("&(.)"));
        keepToolTip(control, flags & Qt::TextShowMnemonic ? QString(text).replace(mnemonic, QStringLiteral("\\1")) : text,
                    shown != text);
        QProxyStyle::drawItemText(painter, rect, flags, palette, enabled, shown, textRole);
    }
};

} // namespace

QFont designFont()
{
    QFont font;
    font.setFamilies({QStringLiteral("Arial"), QStringLiteral("Liberation Sans"), QStringLiteral("Nimbus Sans"),
                      QStringLiteral("Helvetica")});
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(11);
    return font;
}

void install()
{
    QApplication::setStyle(new ElidingStyle);
    QApplication::setFont(designFont());
}

} // namespace WindowLook
