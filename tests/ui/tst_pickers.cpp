/*
 * Drives the program's drawing and link list pickers through their real windows, as
 * ProgramStartup::InstallHosts sets them up, with a table translator installed once for all tests.
 * Each test fills a picker with Clear and AddItem, shows it with showAndThen, which queues the
 * user's clicks on a zero-delay timer so they run inside the modal loop, and then reads ListIndex
 * and ItemData. The windows are singletons reached through instance() and windowOf, so state
 * carries from one test function to the next in declaration order: the first test still finds no
 * drawing-window entry in the error log.
 */
#include "ListPicker.h"
#include "ProgramStartup.h"
#include "ProgramState.h"
#include "TestSupport.h"
#include "TextTranslator.h"
#include "WindowPicker.h"
#include "frmSelectDrawing.h"
#include "frmSelectLink.h"

#include <QHash>
#include <QImage>
#include <QKeyEvent>
#include <QListWidget>
#include <QPointer>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QtTest/QtTest>

#include <functional>

namespace {

// Translations from a table; a key without one comes back as it is.
class Translator : public TextTranslator
{
public:
    QHash<QString, QString> texts;
    // QHash::value with a default gives back the key itself for any key missing from the table.
    QString TranslateControl(const QString &key) override { return texts.value(key, key); }
};

// Reads error.xml from the program folder as UTF-8, so tests can look for the entries that loading
// a window writes there.
QString errorLog()
{
    return QString::fromUtf8(TestSupport::readFile(TestSupport::programFolder() + QStringLiteral("/error.xml")));
}

// Runs `whileShown` once the picker is up, then shows it modally; fails when it is left too early.
void showAndThen(ListPicker &picker, QWidget &window, const std::function<void()> &whileShown)
{
    bool ran = false;
    // With zero delay this fires on the first pass of the event loop that ShowModal runs; with the
    // window as context, the call is dropped if the window is gone first.
    QTimer::singleShot(0, &window, [&] {
        // A failing QVERIFY returns only from this lambda; ran then stays false, so the check
        // after ShowModal fails too.
        QVERIFY(window.isVisible());
        ran = true;
        whileShown();
    });
    picker.ShowModal();
    QVERIFY(ran);
}

// The window the program's picker sends its calls to.
ListPickerWindow &windowOf(ListPicker &picker)
{
    // Both casts are on references, so a picker that is not a WindowPicker, or a window that is
    // not a ListPickerWindow, throws std::bad_cast instead of giving null.
    return dynamic_cast<ListPickerWindow &>(dynamic_cast<WindowPicker &>(picker).window());
}

} // namespace

// The two list pickers as the program installs them: windows, offscreen.
class PickersTest : public QObject
{
    Q_OBJECT

private:
    Translator translator_;

private slots:
    void initTestCase()
    {
        translator_.texts = {{QStringLiteral("TITLE_SELECT_DRAWING"), QStringLiteral("Choose a drawing")},
                             {QStringLiteral("TITLE_SELECT_LINK"), QStringLiteral("Choose")},
                             {QStringLiteral("GENERIC_OK"), QStringLiteral("OK")}};
        ProgramStartup::InstallHosts();
        TextTranslator::install(&translator_);
    }
    void cleanupTestCase()
    {
        ProgramState::reset();
        ProgramStartup::RemoveHosts();
    }

    // First use: the program folder has no icon, which is logged; the window works all the same.
    void missingIconIsLoggedAndTheWindowWorks()
    {
        // The log must not name the drawing window before it loads, so the entries found next
        // belong to this load.
        QVERIFY(!errorLog().contains(QStringLiteral("frmSelectDrawing")));
        ListPicker &picker = ListPicker::drawing();
        picker.Clear(); // loads the window
        const QString log = errorLog();
        QVERIFY(log.contains(QStringLiteral("<MODULE>frmSelectDrawing</MODULE>")));
        QVERIFY(log.contains(QStringLiteral("<FUNCTION>Form_Load</FUNCTION>")));
        QVERIFY(log.contains(QStringLiteral("<NUMBER>53</NUMBER>")));

        frmSelectDrawing &window = frmSelectDrawing::instance();
        // windowOf must reach the same singleton that frmSelectDrawing::instance() returns.
        QCOMPARE(&windowOf(picker), static_cast<ListPickerWindow *>(&window));
        picker.AddItem(QStringLiteral("first"), 8);
        picker.AddItem(QStringLiteral("second"), 9);
        showAndThen(picker, window, [&] {
            window.lstDrawings->setCurrentRow(1);
            window.cmdOk->click();
        });
        QVERIFY(!window.isVisible());
        // ListIndex gives the chosen row, and ItemData gives the number added with each row: 9 for
        // row 1 and 8 for row 0.
        QCOMPARE(picker.ListIndex(), 1);
        QCOMPARE(picker.ItemData(1), 9);
        QCOMPARE(picker.ItemData(0), 8);
    }

    void captionsAreTranslatedAtLoad()
    {
        frmSelectDrawing &drawing = frmSelectDrawing::instance();
        QCOMPARE(drawing.windowTitle(), QStringLiteral("Choose a drawing"));
        QCOMPARE(drawing.cmdOk->text(), QStringLiteral("OK"));
        QCOMPARE(drawing.lstDrawings->objectName(), QStringLiteral("lstDrawings"));
        // 4680 / 15 = 312 by 3030 / 15 = 202 pixels.
        QCOMPARE(drawing.size(), QSize(4680 / 15, 3030 / 15));
        // Equal minimum and maximum sizes keep the drawing window from being resized.
        QCOMPARE(drawing.minimumSize(), drawing.maximumSize());
        frmSelectLink &link = frmSelectLink::instance();
        QCOMPARE(link.windowTitle(), QStringLiteral("Choose"));
        // The link window's button reads "Ok", not the table's "OK" for GENERIC_OK, so this
        // caption does not come from that key.
        QCOMPARE(link.cmdOk->text(), QStringLiteral("Ok"));
        QCOMPARE(link.lstSelect->objectName(), QStringLiteral("lstSelect"));
        QCOMPARE(link.size(), QSize(4680 / 15, 3090 / 15));
        QVERIFY(link.minimumSize() != link.maximumSize()); // sizable
        // Passes when the close button hint is set, or when no CustomizeWindowHint is set and the
        // default title bar applies.
        QVERIFY(link.windowFlags() & Qt::WindowCloseButtonHint || !(link.windowFlags() & Qt::CustomizeWindowHint));
    }

    void okWithoutARowGivesMinusOne_data()
    {
        QTest::addColumn<bool>("drawing");
        QTest::newRow("drawing picker") << true;
        QTest::newRow("link picker") << false;
    }
    void okWithoutARowGivesMinusOne()
    {
        QFETCH(bool, drawing);
        ListPicker &picker = drawing ? ListPicker::drawing() : ListPicker::link();
        ListPickerWindow &window = windowOf(picker);
        picker.Clear();
        picker.AddItem(QStringLiteral("a"));
        picker.AddItem(QStringLiteral("b"));
        showAndThen(picker, window, [&] { window.cmdOk->click(); });
        QCOMPARE(picker.ListIndex(), -1);
        QVERIFY(!window.isVisible());
    }

    void aSecondUseShowsOnlyItsOwnRows()
    {
        ListPicker &picker = ListPicker::link();
        ListPickerWindow &window = windowOf(picker);
        picker.Clear();
        for (const char *row : {"one", "two", "three"})
            picker.AddItem(QString::fromLatin1(row));
        showAndThen(picker, window, [&] {
            window.list()->setCurrentRow(2);
            window.cmdOk->click();
        });
        QCOMPARE(picker.ListIndex(), 2);

        picker.Clear();
        picker.AddItem(QStringLiteral("only"));
        QStringList rows;
        showAndThen(picker, window, [&] {
            for (int i = 0; i < window.list()->count(); ++i)
                rows << window.list()->item(i)->text();
            window.cmdOk->click();
        });
        QCOMPARE(rows, QStringList{QStringLiteral("only")});
        // The row chosen in the first use is not carried over: with no new choice the answer is
        // -1.
        QCOMPARE(picker.ListIndex(), -1);
    }

    void closingTheLinkPickerStartsAfresh()
    {
        // With an icon in place, the fresh window loads without a logged error.
        QImage icon(16, 16, QImage::Format_ARGB32);
        icon.fill(Qt::darkGreen);
        QDir().mkpath(TestSupport::programFolder() + QStringLiteral("/img/Icons"));
        // Saving as "ICO" needs Qt's ICO image plugin; without it, save returns false and the test
        // stops here.
        QVERIFY(icon.save(TestSupport::programFolder() + QStringLiteral("/img/Icons/sorn0.ico"), "ICO"));
        // Taken after the icon exists, so any entry the fresh window's load adds would show up as
        // a difference.
        const QString logBefore = errorLog();

        QPointer<frmSelectLink> first = &frmSelectLink::instance();
        ListPicker::link().Clear();
        ListPicker::link().AddItem(QStringLiteral("Feet"));
        ListPicker::link().AddItem(QStringLiteral("Wheels"));
        showAndThen(ListPicker::link(), *first, [&] {
            first->lstSelect->setCurrentRow(1);
            first->close();
        });
        QCOMPARE(ListPicker::link().ListIndex(), -1); // a fresh window answers
        frmSelectLink &fresh = frmSelectLink::instance();
        QCOMPARE(fresh.lstSelect->count(), 0);
        QCOMPARE(fresh.windowTitle(), QStringLiteral("Choose"));
        QVERIFY(!fresh.windowIcon().availableSizes().isEmpty());
        QCOMPARE(errorLog(), logBefore);
        // The first window may be deleted only once events are processed, so QTRY_VERIFY polls
        // until the QPointer clears.
        QTRY_VERIFY(first.isNull());
    }

    void drawingPickerIsLeftOnlyThroughItsButton()
    {
        frmSelectDrawing &window = frmSelectDrawing::instance();
        QVERIFY(!(window.windowFlags() & Qt::WindowCloseButtonHint));
        QVERIFY(window.windowFlags() & Qt::CustomizeWindowHint);
        ListPicker &picker = ListPicker::drawing();
        picker.Clear();
        picker.AddItem(QStringLiteral("a"));
        showAndThen(picker, window, [&] {
            const QScreen *screen = QGuiApplication::primaryScreen();
            // The shown frame is centred on the primary screen to within 2 pixels, summed over
            // both axes.
            QVERIFY((window.frameGeometry().center() - screen->geometry().center()).manhattanLength() <= 2);
            window.lstDrawings->setCurrentRow(0);
            QTest::keyClick(&window, Qt::Key_Escape);
            QVERIFY(window.isVisible());
            // close() is refused as Escape was; only the OK button hides this window.
            window.close();
            QVERIFY(window.isVisible());
            window.cmdOk->click();
        });
        QCOMPARE(picker.ListIndex(), 0);
        QCOMPARE(&frmSelectDrawing::instance(), &window); // hidden, not destroyed
    }
};

SORN_TEST_MAIN(PickersTest)
#include "tst_pickers.moc"
