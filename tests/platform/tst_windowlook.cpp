// The windows' font and captions that do not fit their control: elided while painted, with the
// full text as the control's tool tip. (TestSupport installs the look as the program does.)
#include "TestSupport.h"
#include "WindowLook.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest/QtTest>

#include <memory>

namespace {

const QString LongText = QStringLiteral("Doors with a side panel on the left and the right");

std::unique_ptr<QWidget> control(const QString &kind, const QString &text)
{
    if (kind == QLatin1String("label"))
        return std::make_unique<QLabel>(text);
    if (kind == QLatin1String("push button"))
        return std::make_unique<QPushButton>(text);
    if (kind == QLatin1String("check box"))
        return std::make_unique<QCheckBox>(text);
    if (kind == QLatin1String("option button"))
        return std::make_unique<QRadioButton>(text);
    auto combo = std::make_unique<QComboBox>();
    combo->addItems({QStringLiteral("None"), text});
    combo->setCurrentIndex(1);
    return combo;
}

// The columns of the control that hold painted text (not the background): the rightmost one.
int lastInkColumn(QWidget &widget)
{
    const QImage image = widget.grab().toImage();
    const QRgb background = image.pixel(image.width() - 1, image.height() - 1);
    int last = -1;
    for (int x = 0; x < image.width(); ++x)
        for (int y = 0; y < image.height(); ++y)
            if (qGray(image.pixel(x, y)) < qGray(background) - 120)
                last = std::max(last, x);
    return last;
}

} // namespace

class WindowLookTest : public QObject
{
    Q_OBJECT

private slots:
    // The design's 8-point sans serif, sized in pixels as the window measures are.
    void designFontIsTheApplicationFont()
    {
        const QFont font = QApplication::font();
        QCOMPARE(font.pixelSize(), 11);
        QCOMPARE(font, WindowLook::designFont());
        const QFontInfo shown(font);
        QCOMPARE(shown.pixelSize(), 11);
        QVERIFY2(!shown.fixedPitch(), qPrintable(shown.family()));
        // A sans serif: narrower than the serif of the same size on a run of capitals and serifed letters.
        QFont serif(QStringLiteral("Serif"));
        serif.setStyleHint(QFont::Serif);
        serif.setPixelSize(11);
        const QString sample = QStringLiteral("Number of lights");
        QVERIFY(QFontMetrics(font).horizontalAdvance(sample) <= QFontMetrics(serif).horizontalAdvance(sample));
    }

    void captionThatDoesNotFit_data()
    {
        QTest::addColumn<QString>("kind");
        for (const char *kind : {"label", "push button", "check box", "option button", "combo box"})
            QTest::newRow(kind) << QString::fromLatin1(kind);
    }
    // Too narrow: elided, the full text as tool tip, the text itself unchanged. Wide enough
    // again: shown whole, the tool tip gone. A tool tip of the window's own is never replaced.
    void captionThatDoesNotFit()
    {
        QFETCH(QString, kind);
        const auto widget = control(kind, LongText);
        widget->resize(widget->sizeHint().width() + 40, widget->sizeHint().height());
        widget->show();
        QVERIFY(QTest::qWaitForWindowExposed(widget.get()));
        const int wholeInk = lastInkColumn(*widget);
        QCOMPARE(widget->toolTip(), QString());

        widget->resize(widget->sizeHint().width() / 2, widget->height());
        const int elidedInk = lastInkColumn(*widget);
        QCOMPARE(widget->toolTip(), LongText);
        QVERIFY2(elidedInk < widget->width() && elidedInk < wholeInk, qPrintable(QStringLiteral("%1 %2").arg(elidedInk).arg(wholeInk)));
        if (auto *label = qobject_cast<QLabel *>(widget.get()))
            QCOMPARE(label->text(), LongText);

        widget->resize(widget->sizeHint().width() + 40, widget->height());
        widget->grab();
        QCOMPARE(widget->toolTip(), QString());

        widget->setToolTip(QStringLiteral("Its own tip"));
        widget->resize(widget->sizeHint().width() / 2, widget->height());
        widget->grab();
        QCOMPARE(widget->toolTip(), QStringLiteral("Its own tip"));
    }

    // A label exactly as wide as its text shows it whole; one pixel less elides it.
    void labelThatJustFits()
    {
        QLabel label(LongText);
        const int advance = QFontMetrics(label.font()).horizontalAdvance(LongText);
        label.resize(advance, label.sizeHint().height());
        label.grab();
        QCOMPARE(label.toolTip(), QString());
        label.resize(advance - 1, label.height());
        label.grab();
        QCOMPARE(label.toolTip(), LongText);
    }

    // Texts that wrap or run over lines keep their lines; the mnemonic sign is not in the tip.
    void wrappedTextsAndMnemonics()
    {
        QLabel wrapped(LongText);
        wrapped.setWordWrap(true);
        wrapped.resize(80, 120);
        wrapped.grab();
        QCOMPARE(wrapped.toolTip(), QString());

        QPushButton button(QStringLiteral("Save &as and close"));
        button.resize(40, button.sizeHint().height());
        button.grab();
        QCOMPARE(button.toolTip(), QStringLiteral("Save as and close"));
    }
};

SORN_TEST_MAIN(WindowLookTest)
#include "tst_windowlook.moc"
