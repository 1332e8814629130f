/*
 * Tests the customer tab of the main window on a copy of the demo archive. A test translator gives
 * texts for only a few keys, which is why most messages are compared with their key names, the
 * date format following where a date is named. The window is created once in initTestCase and
 * shown on the customer tab. Each test opens the demo project through openDemo or completeOrder,
 * and cleanup closes it and fails on any procedure left in the log. The Bindings table drives the
 * box tests. setBox writes a box as typing would and boxText reads it back, so the tests reach the
 * window's handlers the same way a user does.
 */
#include "../documents/ArchiveFixture.h"
#include "CConfiguration.h"
#include "CDBUC.h"
#include "CompulsoryValues.h"
#include "ControlHost.h"
#include "CustomerRules.h"
#include "DemoProject.h"
#include "LongTextNote.h"
#include "MainWindowFixture.h"
#include "SornProject.h"
#include "WidgetTexts.h"
#include "modLanguage.h"

#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>

using namespace MainWindowFixture;

namespace {

// A box of the customer tab and the project field it shows.
struct Binding
{
    // The box's object name, looked up anywhere under the window with findChild.
    const char *box;
    // Pointer to the QString member of SornProject that the box shows, used as (*project).*field.
    QString SornProject::*field;
    bool stored; // typing writes the field; only a new value marks the project changed
};

// One row per box of the customer tab. bindings_data makes one test row from each entry, and
// refreshWritesTheProjectIntoTheTab walks the table to fill and watch the boxes, so a box without
// a row is covered by neither. The rows marked false only show their field.
const Binding Bindings[] = {
    {"txtCustNo", &SornProject::c_Cust_No, true},
    {"txtCompany", &SornProject::c_Company, true},
    {"txtAdress", &SornProject::c_Res_Adress, false},
    {"txtZip", &SornProject::c_Res_zip, false},
    {"txtCity", &SornProject::c_Res_City, false},
    {"txtCompanyPhone", &SornProject::c_Comp_Phone, true},
    {"txtCompanyFax", &SornProject::c_Comp_Fax, true},
    {"txtOrderDate", &SornProject::c_Order_Date, true},
    {"txtDelivery", &SornProject::c_Delivery_Date, true},
    {"txtCustName", &SornProject::c_Cust_Name, true},
    {"txtCustPhone", &SornProject::c_Cust_Phone, true},
    {"txtGoodsAddr", &SornProject::c_Goods_Address, true},
    {"txtGoodsAddr1", &SornProject::c_Goods_Address_Line2, true},
    {"txtGoodsAddrZip", &SornProject::c_Goods_Address_Zip, true},
    {"txtGoodsAddr2", &SornProject::c_Goods_Address_City, true},
    {"txtGoodsAddr3", &SornProject::c_Goods_Address_Additional, true},
    {"txtGoodsMark", &SornProject::c_Goods_Mark, true},
    {"txtCond", &SornProject::c_Conditions, true},
    {"txtValidity", &SornProject::c_Dt_Validity, true},
    {"txtOther", &SornProject::c_Other, true},
    {"txtOrderNo", &SornProject::c_OrderNo, true},
    {"txtBatchOrderNo", &SornProject::c_BatchOrderNo, false},
};

// The two order settings that yesSendsTheOrder writes to sorn.ini before it sends.
const QByteArray Configuration = "OrderNamespaceHost = http://orders.example.com\n"
                                 "OrderSchemaFolder = http://orders.example.com/schemas\n";

// The main window singleton, which every helper and test works on.
frmMain &window() { return frmMain::instance(); }

// Writes a box as the user's typing would leave it (multi-line boxes take LF line ends).
void setBox(const char *name, const QString &text)
{
    QWidget *box = window().findChild<QWidget *>(QLatin1String(name));
    // setText and setPlainText raise textChanged, which is the signal the bindings are expected to
    // store from.
    if (auto *line = qobject_cast<QLineEdit *>(box))
        line->setText(text);
    else if (auto *lines = qobject_cast<QPlainTextEdit *>(box))
        lines->setPlainText(text);
    else
        QFAIL(name);
}

QString boxText(const char *name)
{
    QWidget *box = window().findChild<QWidget *>(QLatin1String(name));
    if (auto *line = qobject_cast<QLineEdit *>(box))
        return line->text();
    if (auto *lines = qobject_cast<QPlainTextEdit *>(box))
        return lines->toPlainText();
    // A box that is missing or of another kind yields a text that no comparison expects, so the
    // caller's QCOMPARE fails and names the box.
    return QStringLiteral("no box ") + QLatin1String(name);
}

// The demo project, unchanged, as the open project.
std::shared_ptr<SornProject> openDemo()
{
    auto project = DemoProject::build();
    // qFatal stops the whole run, since every test here needs this project.
    if (!project)
        qFatal("the demo catalogue lacks the shelf unit");
    // Cleared so that the changed flag the tests check comes only from their own steps.
    project->Changed = false;
    return project;
}

// A project with every compulsory value, and the boxes the check reads.
std::shared_ptr<SornProject> completeOrder()
{
    auto project = openDemo();
    frmMain &w = window();
    CompulsoryValues::fill(*project, w);
    // The zip and city go into their boxes and not into the project, which is why compulsoryCheck
    // clears these two boxes to leave them out.
    w.txtGoodsAddrZip->setText(QStringLiteral("503 32"));
    w.txtGoodsAddr2->setText(QStringLiteral("Boras"));
    // Cleared last, because writing the boxes above may mark the project.
    project->Changed = false;
    return project;
}

// Sets region setting 1 to the value given, or removes it. regionSettingOffersTheChoice shows what
// ActivateOrderControls does with it: 1 shows the address choice, 2 hides it and no setting keeps
// the last state.
void setRegionSetting1(std::optional<int16_t> value)
{
    if (value) {
        auto setting = std::make_shared<CDBRS>();
        setting->gId = 1;
        setting->gIValue = *value;
        gDBRegionSettings().setItems(1, setting);
    } else {
        gDBRegionSettings().setItems(1, nullptr);
    }
}

// The text colour from the box's own palette, which the focus-loss handling changes.
QColor textColour(QLineEdit *box) { return box->palette().color(QPalette::Text); }

// Sends a bare FocusOut straight to the box without moving the focus, so only the box's focus-loss
// handling runs.
void loseFocus(QWidget *box)
{
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(box, &out);
}

// The control that has the focus in the window (an editable combo for its edit box).
QString focusedControl()
{
    QWidget *focused = window().focusWidget();
    // An editable combo's line edit is what holds the focus, so its combo's name is returned
    // instead. Without a focus widget the result is empty.
    if (focused && qobject_cast<QComboBox *>(focused->parentWidget()))
        focused = focused->parentWidget();
    return focused ? focused->objectName() : QString();
}

// The number of rows in the archive's projects table, read before and after a send to see that one
// order was added.
int orders() { return ArchiveFixture::rows(QStringLiteral("select count(*) from projects")).value(0).toInt(); }

// Counts the font warnings Qt writes while it lives.
class FontWarnings
{
public:
    // Installs the handler for the object's lifetime and puts the previous one back in the
    // destructor. seen is static because the handler is a plain function.
    FontWarnings() { previous_ = qInstallMessageHandler(&FontWarnings::handle); }
    ~FontWarnings() { qInstallMessageHandler(previous_); }
    static inline QStringList seen;

private:
    static void handle(QtMsgType type, const QMessageLogContext &, const QString &message)
    {
        // Only warnings that begin with "QFont" are kept. Every other message is dropped here and
        // not passed on to the previous handler.
        if (type == QtWarningMsg && message.startsWith(QLatin1String("QFont")))
            seen << message;
    }
    QtMessageHandler previous_ = nullptr;
};

// Why a note does not show its text and its button whole, or nothing.
QString noteNotWhole(const QWidget &box, const QFrame &note)
{
    // The note's label and Clear button, found by name. The label must be there, because it is
    // read without a check.
    auto *label = note.findChild<QLabel *>(QStringLiteral("lblNote"));
    auto *clear = note.findChild<QToolButton *>(QStringLiteral("cmdClear"));
    const QString name = box.objectName();
    // The checks run in this order and return the first fault found, and an empty string means the
    // note shows whole.
    if (!note.isVisible())
        return name + QStringLiteral(": no note");
    // The tooltip holds the full note, and the label must show that same text.
    if (label->text() != note.toolTip())
        return name + QStringLiteral(": the note reads \"%1\"").arg(label->text());
    // Measures the text word-wrapped at the label's width with a height of 1 << 20 pixels that
    // never limits it, so the height the text needs can be compared with the height the label has.
    const QRect needed = label->fontMetrics().boundingRect(QRect(0, 0, label->width(), 1 << 20), Qt::TextWordWrap,
                                                            label->text());
    if (needed.width() > label->width() || needed.height() > label->height())
        return name + QStringLiteral(": the text needs %1x%2, has %3x%4")
                          .arg(needed.width()).arg(needed.height()).arg(label->width()).arg(label->height());
    // The button fails when it is narrower than its size hint or when its own text is wider than
    // the button.
    if (clear && (clear->width() < clear->sizeHint().width()
                  || clear->fontMetrics().horizontalAdvance(clear->text()) > clear->width()))
        return name + QStringLiteral(": Clear is %1 wide, needs %2").arg(clear->width()).arg(clear->sizeHint().width());
    // The note must be a sibling of the box and lie wholly inside their common parent, and then it
    // must overlap the box.
    if (note.parentWidget() != box.parentWidget() || !note.parentWidget()->rect().contains(note.geometry()))
        return name + QStringLiteral(": the note reaches out of the box's frame");
    if (!note.geometry().intersects(box.geometry()))
        return name + QStringLiteral(": the note is not on the box");
    return {};
}

} // namespace

// The customer tab of the main window on the demo catalogue: the boxes write the open project,
// filter their keys and check their dates; the address choice; the tab filled from the project;
// the compulsory check and the send button.
class CustomerTabTest : public QObject
{
    Q_OBJECT

    Translator translator_;
    // Counts the archive copies that the send tests open, so each copy gets a name of its own
    // ("send1", "send2", and so on).
    int copies_ = 0;

    // The main window as the tests use it: restored, shown, on the customer tab.
    void showWindow()
    {
        frmMain &w = window();
        w.timerSendOrder->stop(); // the order timer has tests of its own
        w.setWindowState(Qt::WindowNoState);
        w.show();
        // Waits until the window is on screen, so that later geometry and visibility checks read
        // laid-out widgets.
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.tabViews->setCurrentIndex(frmMain::CustomerTab);
    }

private slots:
    void initTestCase()
    {
        ControlHost::failureLog = nullptr;
        TestSupport::resetHome();
        // The tests work on a copy of the demo archive.
        QVERIFY(ArchiveFixture::loadCopy());
        // The salesman combo's prompt, which salesmanCombo checks is never stored.
        translator_.texts.insert(QStringLiteral("CMB_SALESMAN"), QStringLiteral("Salesman"));
        translator_.texts.insert(QStringLiteral("tax"), QStringLiteral("25"));
        TextTranslator::install(&translator_);
        writeConceptPictures(1);
        // The order mode and date format are set before the window is created; init sets the date
        // format back before every test, because some tests change it.
        gOrderMode() = 1;
        gDateFormat() = QStringLiteral("YYMMDD");
        {
            // Creating the main window writes no font warning (each note on a box scales the
            // application's font, which is set in pixels).
            FontWarnings warnings;
            FontWarnings::seen.clear();
            reload();
            // No QFont warning may have been caught while reload ran.
            QCOMPARE(FontWarnings::seen, QStringList());
        }
        showWindow();
    }
    void cleanupTestCase()
    {
        frmMain::release();
        ProgramState::reset();
    }
    void init()
    {
        QFile::remove(ProgramFolder::file(QStringLiteral("error.xml")));
        TestSupport::messages().clear();
        gDateFormat() = QStringLiteral("YYMMDD");
        // Every test starts with the reseller's address chosen, option 0.
        window().optAddress[0]->setChecked(true);
    }
    void cleanup()
    {
        ProgramState::closeProject();
        // Fails any test after which a procedure is still logged as failed.
        QCOMPARE(loggedProcedures(), QStringList());
    }

    // --- Bindings ----------------------------------------------------------------------------------

    void bindings_data()
    {
        QTest::addColumn<int>("row");
        // One row per entry of Bindings, named after its box.
        for (int i = 0; i < int(std::size(Bindings)); ++i)
            QTest::newRow(Bindings[i].box) << i;
    }
    void bindings()
    {
        QFETCH(int, row);
        const Binding &b = Bindings[row];
        // Multi-line boxes are QPlainTextEdits, which store CR LF line ends.
        const bool multiLine = qobject_cast<QPlainTextEdit *>(window().findChild<QWidget *>(QLatin1String(b.box)));
        auto project = openDemo();
        // Writes another text first, so that writing "SAME" next is a real change of the box's
        // text that reaches the binding.
        setBox(b.box, QStringLiteral("other"));
        (*project).*b.field = QStringLiteral("SAME");
        project->Changed = false;

        // The field's own value is no edit.
        setBox(b.box, QStringLiteral("SAME"));
        QCOMPARE((*project).*b.field, QStringLiteral("SAME"));
        QVERIFY(!project->Changed);

        // A new value: stored whole, multi-line boxes with CR LF, and marked.
        project->Changed = false;
        const QString typed = multiLine ? QStringLiteral(" line 1\nline 2 ") : QStringLiteral(" NEW 7 ");
        setBox(b.box, typed);
        const QString stored = multiLine ? QStringLiteral(" line 1\r\nline 2 ") : typed;
        // Rows that only show their field keep "SAME". The others store the text with its leading
        // and trailing blanks, as in " NEW 7 ".
        QCOMPARE((*project).*b.field, b.stored ? stored : QStringLiteral("SAME"));
        QCOMPARE(project->Changed, b.stored);

        // Without a project nothing is stored (and nothing fails).
        gProject().reset();
        setBox(b.box, QStringLiteral("no project"));
        QCOMPARE((*project).*b.field, b.stored ? stored : QStringLiteral("SAME"));
    }

    // --- Key filters ---------------------------------------------------------------------------

    void dateBoxKeys()
    {
        auto project = openDemo();
        // Both date boxes follow the same key rules.
        for (QLineEdit *box : {window().txtOrderDate, window().txtDelivery}) {
            box->setText(QStringLiteral("2403"));
            // Letters and blanks are refused.
            QTest::keyClick(box, Qt::Key_A);
            QTest::keyClick(box, Qt::Key_Space);
            QCOMPARE(box->text(), QStringLiteral("2403"));
            // The comma is taken and Backspace removes it, so "2403" becomes "2403," then "2403"
            // then "24031".
            QTest::keyClick(box, Qt::Key_Comma);
            QTest::keyClick(box, Qt::Key_Backspace);
            QTest::keyClick(box, Qt::Key_1);
            QCOMPARE(box->text(), QStringLiteral("24031"));
            QTest::keyClick(box, Qt::Key_5); // the sixth digit
            QCOMPARE(box->text(), QStringLiteral("240315"));
            // Full: every key refused, Backspace included.
            for (Qt::Key key : {Qt::Key_7, Qt::Key_Backspace, Qt::Key_Comma})
                QTest::keyClick(box, key);
            QCOMPARE(box->text(), QStringLiteral("240315"));
            // The first two characters selected: a digit takes their place.
            box->setSelection(0, 2);
            QTest::keyClick(box, Qt::Key_3);
            // Typing 3 over the selected "24" of "240315" leaves "30315", five characters long.
            QCOMPARE(box->text(), QStringLiteral("30315"));
            // Delete works on a full box, then a digit is taken again.
            QTest::keyClick(box, Qt::Key_9);
            QCOMPARE(box->text(), QStringLiteral("390315"));
            box->home(false);
            // Delete at the start of a full box removes the first character, giving "90315", and 2
            // then gives "290315".
            QTest::keyClick(box, Qt::Key_Delete);
            QCOMPARE(box->text(), QStringLiteral("90315"));
            QTest::keyClick(box, Qt::Key_2);
            QCOMPARE(box->text(), QStringLiteral("290315"));
            // A selection that begins past the sixth character opens nothing.
            box->setText(QStringLiteral("2403150"));
            box->setSelection(6, 1);
            QTest::keyClick(box, Qt::Key_4);
            QCOMPARE(box->text(), QStringLiteral("2403150"));
        }
    }

    void phoneZipAndOrderNoKeys()
    {
        auto project = openDemo();
        frmMain &w = window();
        w.txtCustPhone->setText(QStringLiteral("012345678901234")); // 15
        // A sixteenth digit is taken.
        QTest::keyClick(w.txtCustPhone, Qt::Key_5);
        QCOMPARE(w.txtCustPhone->text().size(), 16);
        // With 16 characters the box is full, and both Backspace and a further digit are refused,
        // as in the date boxes.
        QTest::keyClick(w.txtCustPhone, Qt::Key_Backspace);
        QTest::keyClick(w.txtCustPhone, Qt::Key_6);
        QCOMPARE(w.txtCustPhone->text(), QStringLiteral("0123456789012345"));
        w.txtCustPhone->home(false);
        // Delete at the start still works on a full box, and the project receives the 15-character
        // text.
        QTest::keyClick(w.txtCustPhone, Qt::Key_Delete);
        QCOMPARE(w.txtCustPhone->text(), QStringLiteral("123456789012345"));
        QCOMPARE(project->c_Cust_Phone, QStringLiteral("123456789012345"));

        w.txtGoodsAddrZip->clear();
        // The zip box drops the blank, so "503 32" becomes "50332", while the additional-address
        // box keeps its blanks.
        QTest::keyClicks(w.txtGoodsAddrZip, QStringLiteral("503 32"));
        QCOMPARE(w.txtGoodsAddrZip->text(), QStringLiteral("50332"));
        w.txtGoodsAddr3->clear();
        QTest::keyClicks(w.txtGoodsAddr3, QStringLiteral("a b"));
        QCOMPARE(w.txtGoodsAddr3->text(), QStringLiteral("a b"));

        w.txtOrderNo->clear();
        project->Changed = false;
        // The order number is upper-cased as it is typed, stored in the project and marks the
        // project changed.
        QTest::keyClicks(w.txtOrderNo, QStringLiteral("po-7a"));
        QCOMPARE(w.txtOrderNo->text(), QStringLiteral("PO-7A"));
        QCOMPARE(project->c_OrderNo, QStringLiteral("PO-7A"));
        QVERIFY(project->Changed);
        // The box holds at most 20 characters: "PO-7A" and the next 15 letters, with the rest
        // refused.
        QTest::keyClicks(w.txtOrderNo, QStringLiteral("bcdefghijklmnopqrstuvw"));
        QCOMPARE(w.txtOrderNo->text(), QStringLiteral("PO-7ABCDEFGHIJKLMNOP"));
        QCOMPARE(project->c_OrderNo.size(), 20);
    }

    // --- Dates -----------------------------------------------------------------------------------

    void isValidDate_data()
    {
        // Each row gives a format, a text and the validity expected from
        // CustomerRules::IsValidDate and from the window's IsValidDate under the global format.
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::newRow("YYMMDD") << "YYMMDD" << "240315" << true;
        QTest::newRow("YYMMDD month 12, day 31") << "YYMMDD" << "241231" << true;
        QTest::newRow("YYMMDD month 13") << "YYMMDD" << "241301" << false;
        QTest::newRow("YYMMDD day 32") << "YYMMDD" << "240132" << false;
        QTest::newRow("YYMMDD month 00") << "YYMMDD" << "240015" << false;
        QTest::newRow("YYMMDD day 00") << "YYMMDD" << "240300" << false;
        QTest::newRow("YYMMDD letter in the day") << "YYMMDD" << "24031a" << false;
        QTest::newRow("YYMMDD comma") << "YYMMDD" << "2403,5" << false;
        QTest::newRow("YYMMDD blank") << "YYMMDD" << "24 315" << false;
        QTest::newRow("five characters") << "YYMMDD" << "24031" << false;
        QTest::newRow("seven characters") << "YYMMDD" << "2403151" << false;
        QTest::newRow("empty") << "YYMMDD" << "" << false;
        // The last character is U+0665, a digit but not one of 0-9, so the date is refused.
        QTest::newRow("other digits than 0-9") << "YYMMDD" << QStringLiteral("24031\u0665") << false;
        QTest::newRow("DDMMYY") << "DDMMYY" << "311224" << true;
        QTest::newRow("DDMMYY day 32") << "DDMMYY" << "320101" << false;
        QTest::newRow("DDMMYY month 13") << "DDMMYY" << "011324" << false;
        QTest::newRow("MMDDYY") << "MMDDYY" << "012524" << true;
        QTest::newRow("MMDDYY month 13") << "MMDDYY" << "130524" << false;
        QTest::newRow("MMDDYY day 32") << "MMDDYY" << "123224" << false;
        // The same texts read in the default format.
        QTest::newRow("YYMMDD reads 320101") << "YYMMDD" << "320101" << true;
        QTest::newRow("YYMMDD reads 130524") << "YYMMDD" << "130524" << true;
        QTest::newRow("YYMMDD reads 012524") << "YYMMDD" << "012524" << false;
        QTest::newRow("an unknown format reads as YYMMDD") << "YYYYMM" << "240315" << true;
        // The day must be one the month has: the lengths of the months, leap years in every format.
        QTest::newRow("YYMMDD 31 February") << "YYMMDD" << "260231" << false;
        QTest::newRow("YYMMDD 30 February") << "YYMMDD" << "280230" << false;
        QTest::newRow("YYMMDD 29 February 2028, a leap year") << "YYMMDD" << "280229" << true;
        QTest::newRow("YYMMDD 29 February 2027") << "YYMMDD" << "270229" << false;
        QTest::newRow("YYMMDD 28 February 2027") << "YYMMDD" << "270228" << true;
        // A year of 00 and a year of 96 both allow 29 February.
        QTest::newRow("YYMMDD 29 February 2000, a leap year") << "YYMMDD" << "000229" << true;
        QTest::newRow("YYMMDD 29 February 1996") << "YYMMDD" << "960229" << true;
        QTest::newRow("YYMMDD 29 February 1997") << "YYMMDD" << "970229" << false;
        QTest::newRow("YYMMDD 31 April") << "YYMMDD" << "260431" << false;
        QTest::newRow("YYMMDD 30 April") << "YYMMDD" << "260430" << true;
        QTest::newRow("YYMMDD 31 November") << "YYMMDD" << "261131" << false;
        QTest::newRow("YYMMDD 31 December") << "YYMMDD" << "261231" << true;
        QTest::newRow("YYMMDD 31 January") << "YYMMDD" << "260131" << true;
        QTest::newRow("DDMMYY 31 April") << "DDMMYY" << "310426" << false;
        QTest::newRow("DDMMYY 30 April") << "DDMMYY" << "300426" << true;
        QTest::newRow("DDMMYY 29 February 2028") << "DDMMYY" << "290228" << true;
        QTest::newRow("DDMMYY 29 February 2027") << "DDMMYY" << "290227" << false;
        QTest::newRow("DDMMYY 31 December") << "DDMMYY" << "311226" << true;
        QTest::newRow("MMDDYY 31 June") << "MMDDYY" << "063126" << false;
        QTest::newRow("MMDDYY 29 February 2028") << "MMDDYY" << "022928" << true;
        QTest::newRow("MMDDYY 29 February 2027") << "MMDDYY" << "022927" << false;
        QTest::newRow("MMDDYY 31 December") << "MMDDYY" << "123126" << true;
        QTest::newRow("an unknown format reads 31 April as YYMMDD") << "YYYYMM" << "260431" << false;
    }
    void isValidDate()
    {
        QFETCH(QString, format);
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QCOMPARE(CustomerRules::IsValidDate(text, format), valid);
        // Both must agree: the rule with the format passed, and the window with the same format
        // set globally.
        gDateFormat() = format;
        QCOMPARE(window().IsValidDate(text), valid);
    }

    void focusLossMarksInvalidDatesRed()
    {
        frmMain &w = window();
        // The default text colour of a line edit, which must differ from the red used for a wrong
        // date.
        const QColor normal = QApplication::palette(w.txtOrderDate).color(QPalette::Text);
        QVERIFY(normal != QColor(255, 0, 0));
        for (QLineEdit *box : {w.txtOrderDate, w.txtDelivery}) {
            box->setText(QStringLiteral("241301"));
            QCOMPARE(textColour(box), normal); // only the focus loss marks
            loseFocus(box);
            QCOMPARE(textColour(box), QColor(255, 0, 0));
            box->setText(QStringLiteral("241201"));
            QCOMPARE(textColour(box), QColor(255, 0, 0)); // until the next focus loss
            loseFocus(box);
            QCOMPARE(textColour(box), normal);
        }
    }

    // --- The address choice ------------------------------------------------------------------------

    void addressChoiceShowsItsStars()
    {
        auto project = openDemo();
        frmMain &w = window();
        QVERIFY(w.Label13->isHidden() && w.Label20->isHidden());
        // Choosing option 1, the customer's address, stores 1 and shows the two labels, and
        // switching back to option 0 hides them again.
        w.optAddress[1]->click();
        QCOMPARE(project->c_DeliveryAdrIsCustomer, 1);
        QVERIFY(!w.Label13->isHidden() && !w.Label20->isHidden());
        QVERIFY(project->Changed);
        project->Changed = false;
        w.optAddress[0]->click();
        QCOMPARE(project->c_DeliveryAdrIsCustomer, 0);
        QVERIFY(w.Label13->isHidden() && w.Label20->isHidden());
        QVERIFY(project->Changed);
        // The same choice again changes nothing.
        project->Changed = false;
        // Calling the click handler for the choice already made marks nothing.
        w.optAddress_Click(0);
        QVERIFY(!project->Changed);
    }

    // Every box the order check always asks for has its star in its own row, right of the box and
    // clear of the next control; the boxes it does not ask for have none.
    void compulsoryBoxesCarryTheirStars_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<bool>("star");
        // The boxes that must carry a star, then those that must not.
        for (const char *box : {"txtCustNo", "cmbSalesMan", "txtDelivery", "txtOrderDate", "txtCustName", "txtOrderNo",
                                "txtValidity", "txtCustPhone"})
            QTest::newRow(box) << box << true;
        for (const char *box : {"txtCompany", "txtCompanyPhone", "txtCompanyFax", "txtGoodsMark", "txtCond"})
            QTest::newRow(box) << box << false;
    }
    void compulsoryBoxesCarryTheirStars()
    {
        QFETCH(QString, box);
        QFETCH(bool, star);
        frmMain &w = window();
        QWidget *control = w.findChild<QWidget *>(box);
        QVERIFY(control);
        QWidget *frame = control->parentWidget();
        QList<QLabel *> stars;
        // A star is a shown "*" label among the frame's direct children. Its centre must lie
        // within the box's vertical span and its left edge must stand at or right of the box's
        // right edge.
        for (QLabel *label : frame->findChildren<QLabel *>(Qt::FindDirectChildrenOnly)) {
            const QRect r = label->geometry();
            if (label->text() == QLatin1String("*") && !label->isHidden() && r.center().y() > control->geometry().top()
                && r.center().y() < control->geometry().bottom() && r.left() >= control->geometry().right())
                stars << label;
        }
        // A compulsory box has exactly one star and any other box has none.
        QCOMPARE(stars.size(), star ? 1 : 0);
        if (!star)
            return;
        // Nothing else of the row stands between the box and its star or over the star.
        for (QWidget *other : frame->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            if (other != control && other != stars[0] && !other->isHidden())
                QVERIFY2(!other->geometry().intersects(stars[0]->geometry()), qPrintable(other->objectName()));
    }

    void regionSettingOffersTheChoice()
    {
        frmMain &w = window();
        // The three controls of the choice, rendered as one string so a single comparison covers
        // all of them.
        const QList<QWidget *> choice{w.lblChoseAddress, w.optAddress[0], w.optAddress[1]};
        const auto shown = [&] {
            QStringList states;
            for (QWidget *c : choice)
                states << (c->isHidden() ? QStringLiteral("hidden") : QStringLiteral("shown"));
            return states.join(u' ');
        };
        const QString allShown = QStringLiteral("shown shown shown");
        const QString allHidden = QStringLiteral("hidden hidden hidden");
        w.optAddress[1]->setChecked(true);
        // Setting 2 hides the choice, and removing the setting keeps it hidden. Setting 1 shows
        // the choice, and removing the setting again keeps it shown. Option 1 stays chosen
        // throughout.
        setRegionSetting1(2);
        w.ActivateOrderControls();
        QCOMPARE(shown(), allHidden);
        QVERIFY(w.optAddress[1]->isChecked()); // the selection stays
        setRegionSetting1(std::nullopt);
        w.ActivateOrderControls();
        QCOMPARE(shown(), allHidden);
        setRegionSetting1(1);
        w.ActivateOrderControls();
        QCOMPARE(shown(), allShown);
        setRegionSetting1(std::nullopt);
        w.ActivateOrderControls();
        QCOMPARE(shown(), allShown);
        QVERIFY(w.optAddress[1]->isChecked());
    }

    // --- The salesman --------------------------------------------------------------------------

    void salesmanCombo()
    {
        auto project = openDemo();
        project->c_Salesman = QStringLiteral("Old");
        frmMain &w = window();
        // Filling the list and the prompt from code stores nothing.
        w.cmbSalesMan->clear();
        w.cmbSalesMan->addItems({QStringLiteral("Anna Berg"), QStringLiteral("Erik Lund")});
        w.cmbSalesMan->setEditText(QStringLiteral("Salesman"));
        QCOMPARE(project->c_Salesman, QStringLiteral("Old"));
        // The prompt is never stored, not even on focus loss or a key release.
        loseFocus(w.cmbSalesMan);
        // A Shift press and release is a key release that types nothing.
        QTest::keyClick(w.cmbSalesMan, Qt::Key_Shift);
        QCOMPARE(project->c_Salesman, QStringLiteral("Old"));
        QVERIFY(!project->Changed);

        // Typing stores at each key release.
        w.cmbSalesMan->setEditText(QString());
        // Each key release stores the text so far, "J" and then "Jo".
        QTest::keyClicks(w.cmbSalesMan, QStringLiteral("Jo"));
        QCOMPARE(project->c_Salesman, QStringLiteral("Jo"));
        QVERIFY(project->Changed);
        // A chosen entry.
        project->Changed = false;
        // setCurrentIndex alone stores nothing. Only the activated signal, which a user's pick
        // raises, stores the text of the entry chosen.
        w.cmbSalesMan->setCurrentIndex(1);
        QCOMPARE(project->c_Salesman, QStringLiteral("Jo"));
        emit w.cmbSalesMan->activated(1);
        QCOMPARE(project->c_Salesman, QStringLiteral("Erik Lund"));
        QVERIFY(project->Changed);
        // Focus loss with the same text marks nothing.
        project->Changed = false;
        // The focus loss finds the text already stored, so nothing is marked.
        loseFocus(w.cmbSalesMan);
        QCOMPARE(project->c_Salesman, QStringLiteral("Erik Lund"));
        QVERIFY(!project->Changed);
    }

    // --- The tab filled from the project --------------------------------------------------------

    void refreshWritesTheProjectIntoTheTab()
    {
        frmMain &w = window();
        for (const Binding &b : Bindings)
            setBox(b.box, QString());
        auto project = openDemo();
        for (const Binding &b : Bindings)
            (*project).*b.field = QLatin1String(b.box) + QStringLiteral(" value");
        // CR LF in the project, expected as LF in the box and left as it is in the project.
        project->c_Company = QStringLiteral("Closets\r\nand More");
        project->c_DeliveryAdrIsCustomer = 1;
        // Rebates 1 and 4, expected to appear in txtRebate[1] and txtRebate[4].
        project->LetRebate(1, 10);
        project->LetRebate(4, 7);
        // The articles are emptied, so a non-zero count at the first write shows that
        // post-generation refilled them before any box was written.
        project->gArticles.clear();
        project->Changed = false;

        // The order the boxes are written in, and whether post-generation ran before the first.
        QStringList written;
        size_t articlesAtFirstWrite = 0;
        QList<QMetaObject::Connection> watches;
        for (const Binding &b : Bindings) {
            QWidget *box = w.findChild<QWidget *>(QLatin1String(b.box));
            const QString name = QLatin1String(b.box);
            // Captures name by value and the rest by reference. This is sound only because every
            // connection is undone below, before those locals end.
            const auto record = [&, name] {
                if (written.isEmpty())
                    articlesAtFirstWrite = gProject()->gArticles.size();
                written << name;
            };
            if (auto *line = qobject_cast<QLineEdit *>(box))
                watches << connect(line, &QLineEdit::textChanged, this, record);
            else
                watches << connect(static_cast<QPlainTextEdit *>(box), &QPlainTextEdit::textChanged, this, record);
        }
        // Leaving the tab and showing it again makes the window fill it from the project.
        w.tabViews->setCurrentIndex(0);
        w.sidePanelCalls.clear();
        w.tabViews->setCurrentIndex(frmMain::CustomerTab);
        // Disconnects here, so later edits do not reach lambdas whose references have ended.
        for (const auto &c : watches)
            disconnect(c);

        // The order the boxes are written in, which differs from the order of Bindings.
        QCOMPARE(written, (QStringList{"txtCustNo", "txtCompany", "txtAdress", "txtZip", "txtCity", "txtCompanyPhone",
                                       "txtCompanyFax", "txtOrderDate", "txtDelivery", "txtCustName", "txtCustPhone",
                                       "txtGoodsMark", "txtCond", "txtOther", "txtOrderNo", "txtBatchOrderNo",
                                       "txtValidity", "txtGoodsAddr", "txtGoodsAddr1", "txtGoodsAddrZip",
                                       "txtGoodsAddr2", "txtGoodsAddr3"}));
        QVERIFY(articlesAtFirstWrite > 0);
        QCOMPARE(w.sidePanelCalls.first(), QStringLiteral("RefreshTab6"));
        // The calculation frame is filled (the rebate boxes' own changes fill it again).
        QVERIFY(w.sidePanelCalls.contains(QStringLiteral("CalculateVAT")));
        QCOMPARE(w.sidePanelCalls.last(), QStringLiteral("RecalcTotal"));
        for (const Binding &b : Bindings)
            if (qstrcmp(b.box, "txtCompany") != 0)
                QCOMPARE(boxText(b.box), QLatin1String(b.box) + QStringLiteral(" value"));
        QCOMPARE(w.txtCompany->toPlainText(), QStringLiteral("Closets\nand More"));
        QCOMPARE(project->c_Company, QStringLiteral("Closets\r\nand More"));
        QCOMPARE(w.txtRebate[1]->text(), QStringLiteral("10"));
        QCOMPARE(w.txtRebate[4]->text(), QStringLiteral("7"));
        // The address choice follows the project.
        QVERIFY(w.optAddress[1]->isChecked());
        QVERIFY(!w.Label13->isHidden() && !w.Label20->isHidden());
        QCOMPARE(project->c_DeliveryAdrIsCustomer, 1);
        // The boxes held other texts, yet no value of the project changed: nothing to save.
        QVERIFY(!project->Changed);

        // Shown again with nothing different: nothing marked.
        project->Changed = false;
        w.tabViews->setCurrentIndex(0);
        w.tabViews->setCurrentIndex(frmMain::CustomerTab);
        QVERIFY(!project->Changed);

        // A project delivered to the reseller resets the pair.
        project->c_DeliveryAdrIsCustomer = 0;
        // The test calls RefreshTab6 directly to refill the tab.
        w.RefreshTab6();
        QVERIFY(w.optAddress[0]->isChecked());
        QVERIFY(w.Label13->isHidden() && w.Label20->isHidden());
    }

    // A text longer than a box shows is shown cut in a read-only box and stays whole in the
    // project; a shorter one opened next is shown whole, and the box takes typing again.
    void longTextsStayWholeInTheProject_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("length");
        // Two lengths: one past the most a box shows, and 1 << 20, which is 1 048 576.
        for (const int length : {int(WidgetTexts::MostShownCharacters) + 1, 1 << 20})
            for (const char *box : {"txtCustName", "txtOther"})
                for (int i = 0; i < int(std::size(Bindings)); ++i)
                    if (qstrcmp(Bindings[i].box, box) == 0)
                        QTest::addRow("%s %d", box, length) << i << length;
    }
    void longTextsStayWholeInTheProject()
    {
        QFETCH(int, row);
        QFETCH(int, length);
        const Binding &b = Bindings[row];
        frmMain &w = window();
        auto project = openDemo();
        // A character outside the basic plane across the cut.
        QString text = QString(int(WidgetTexts::MostShownCharacters) - 1, u'x') + QString::fromUcs4(U"😀");
        text += QString(length - text.size(), u'y');
        (*project).*b.field = text;
        // The extra cost's text gets the same long text, so its box must be read-only as well.
        project->c_ExtraText = text;
        project->Changed = false;
        w.tabViews->setCurrentIndex(0);
        w.tabViews->setCurrentIndex(frmMain::CustomerTab);
        // Showing the text cut changes neither the size nor the content of the project's field,
        // and leaves the project unchanged.
        QCOMPARE(((*project).*b.field).size(), text.size());
        QCOMPARE((*project).*b.field, text);
        QCOMPARE(project->c_ExtraText, text);
        QVERIFY(!project->Changed);
        QWidget *box = w.findChild<QWidget *>(QLatin1String(b.box));
        const auto readOnly = [&] {
            if (auto *line = qobject_cast<QLineEdit *>(box))
                return line->isReadOnly();
            return static_cast<QPlainTextEdit *>(box)->isReadOnly();
        };
        QVERIFY(readOnly());
        QCOMPARE(boxText(b.box), text.left(WidgetTexts::MostShownCharacters - 1));
        QVERIFY(w.txtCalcExText->isReadOnly());

        (*project).*b.field = QStringLiteral("short");
        w.tabViews->setCurrentIndex(0);
        w.tabViews->setCurrentIndex(frmMain::CustomerTab);
        QVERIFY(!readOnly());
        QCOMPARE(boxText(b.box), QStringLiteral("short"));
        setBox(b.box, QStringLiteral("typed"));
        QCOMPARE((*project).*b.field, QStringLiteral("typed"));
        QVERIFY(project->Changed);
    }

    // A box that shows its text cut says why beside the text (how long the kept text is) and offers
    // Clear where it writes the project: the whole text goes, the box takes typing again. A box
    // that shows its whole text shows no note.
    void longTextSaysWhyAndClears_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<int>("length");
        QTest::addColumn<bool>("clearable");
        QTest::newRow("one line") << "txtCustName" << 40000 << true;
        QTest::newRow("several lines") << "txtOther" << 40000 << true;
        QTest::newRow("the extra cost's text") << "txtCalcExText" << 40000 << true;
        QTest::newRow("shown only") << "txtAdress" << 40000 << false;
        // A text exactly MostShownCharacters long is shown whole, with its note hidden.
        QTest::newRow("as long as a box shows") << "txtOther" << int(WidgetTexts::MostShownCharacters) << true;
    }
    void longTextSaysWhyAndClears()
    {
        QFETCH(QString, box);
        QFETCH(int, length);
        QFETCH(bool, clearable);
        frmMain &w = window();
        auto project = openDemo();
        // %COUNT% is the place where the note puts the length of the kept text.
        translator_.texts.insert(QStringLiteral("LONG_TEXT_NOTE"), QStringLiteral("Too long to edit: %COUNT% characters"));
        translator_.texts.insert(QStringLiteral("LONG_TEXT_CLEAR"), QStringLiteral("Clear"));
        const QHash<QString, QString SornProject::*> fields{
            {"txtCustName", &SornProject::c_Cust_Name}, {"txtOther", &SornProject::c_Other},
            {"txtCalcExText", &SornProject::c_ExtraText}, {"txtAdress", &SornProject::c_Res_Adress}};
        QString SornProject::*field = fields.value(box);
        (*project).*field = QString(length, u'x');
        project->Changed = false;
        w.tabViews->setCurrentIndex(0);
        w.tabViews->setCurrentIndex(frmMain::CustomerTab);
        QWidget *shown = w.findChild<QWidget *>(box);
        QVERIFY(shown);
        auto *note = w.findChild<QFrame *>(box + QStringLiteral("_note"));
        QVERIFY2(note, "no note on the box");
        // The row of exactly MostShownCharacters characters ends here, at the check that its note
        // stays hidden.
        if (length <= WidgetTexts::MostShownCharacters) {
            QVERIFY(!note->isVisible());
            return;
        }
        QVERIFY(note->isVisible());
        // The count written as prices are: one blank before the last three digits.
        QCOMPARE(length, 40000);
        QCOMPARE(note->toolTip(), QStringLiteral("Too long to edit: 40 000 characters"));
        QVERIFY(note->geometry().intersects(shown->geometry()));
        // Saves a screenshot into the build folder to look at, and nothing compares it.
        w.grab().save(QDir(qEnvironmentVariable("SORN_BUILD_DIR")).filePath(QStringLiteral("long-text-%1.png").arg(box)));
        auto *clear = note->findChild<QToolButton *>(QStringLiteral("cmdClear"));
        // Only a box that writes the project offers Clear, and txtAdress only shows its field.
        QCOMPARE(clear != nullptr, clearable);
        if (!clearable)
            return;
        QCOMPARE(clear->text(), QStringLiteral("Clear"));

        // Clear empties the field and the box, marks the project changed and hides the note, and
        // the box then stores typing again.
        QTest::mouseClick(clear, Qt::LeftButton);
        QCOMPARE((*project).*field, QString());
        QVERIFY(project->Changed);
        QVERIFY(!note->isVisible());
        QCOMPARE(boxText(box.toLatin1().constData()), QString());
        QTest::keyClicks(shown, QStringLiteral("New text"));
        QCOMPARE((*project).*field, QStringLiteral("New text"));
    }

    // Every note shows its text and its Clear whole in the demo's language, at the sizes the
    // window is used at (its design size, the least screen, a larger one): wrapped in the box
    // where the box has the room, reaching past it in its frame where not.
    void longTextNotesShowWhole_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("design size") << QSize(1016, 714);
        QTest::newRow("1024 x 768") << QSize(1024, 768);
        QTest::newRow("1600 x 1000") << QSize(1600, 1000);
    }
    void longTextNotesShowWhole()
    {
        QFETCH(QSize, size);
        frmMain &w = window();
        auto project = openDemo();
        // The demo's own texts, in the language the program starts in.
        for (const char *key : {"LONG_TEXT_NOTE", "LONG_TEXT_CLEAR"}) {
            // The first text of the key by language id in the archive, so the notes are measured
            // with the demo's own wording.
            const QStringList texts = ArchiveFixture::rows(
                QStringLiteral("select t.text from control_texts t join controls c on c.id = t.control_id "
                               "where c.name = ? order by t.language_id"),
                {QString::fromLatin1(key)});
            QVERIFY(!texts.isEmpty());
            translator_.texts.insert(QLatin1String(key), texts.value(0));
        }
        // The window's size is kept here and put back at the end.
        const QSize before = w.size();
        w.resize(size);
        w.tabViews->setCurrentIndex(frmMain::CustomerTab);
        QStringList notWhole;
        const QString text(40000, u'x');
        for (QFrame *note : w.findChildren<QFrame *>(QRegularExpression(QStringLiteral("_note$")))) {
            // The box is the widget whose name is the note's name without its last five
            // characters.
            QWidget *box = w.findChild<QWidget *>(note->objectName().chopped(5));
            QVERIFY(box);
            const auto show = [&](const QString &shown) {
                if (auto *line = qobject_cast<QLineEdit *>(box))
                    WidgetTexts::ShowText(*line, shown);
                else
                    WidgetTexts::ShowText(*qobject_cast<QPlainTextEdit *>(box), shown);
            };
            show(text);
            QCOMPARE(note->toolTip(), QStringLiteral("Too long to edit: 40 000 characters, kept whole."));
            // Faults are collected rather than failing at the first one, so a single run names
            // every note that does not fit.
            if (const QString fault = noteNotWhole(*box, *note); !fault.isEmpty())
                notWhole << fault;
            if (size == QSize(1024, 768) && (box == w.txtOther || box == w.txtCustName || box == w.txtCalcExText))
                w.grab().save(QDir(qEnvironmentVariable("SORN_BUILD_DIR"))
                                  .filePath(QStringLiteral("long-text-whole-%1.png").arg(box->objectName())));
            // An empty text hides the note again before the next box is tried.
            show(QString());
            QVERIFY(!note->isVisible());
        }
        translator_.texts.remove(QStringLiteral("LONG_TEXT_NOTE"));
        translator_.texts.remove(QStringLiteral("LONG_TEXT_CLEAR"));
        w.resize(before);
        QVERIFY2(notWhole.isEmpty(), qPrintable(notWhole.join(QStringLiteral("; "))));
    }

    // The note's font is the box's at 85 %, set in pixels or in points, and never warns.
    void noteFont_data()
    {
        QTest::addColumn<QFont>("boxFont");
        QTest::addColumn<int>("pixels");    // -1: set in points
        QTest::addColumn<double>("points"); // -1: set in pixels
        QFont pixels;
        pixels.setPixelSize(11);
        QFont points;
        points.setPointSizeF(10);
        QFont tiny;
        tiny.setPixelSize(1);
        // 11 pixels at 85 % is 9.35, giving 9, and 10 points gives 8.5. 1 pixel gives 0.85, which
        // stays 1, since QFont takes no pixel size below 1.
        QTest::newRow("11 pixels") << pixels << 9 << -1.0;
        QTest::newRow("10 points") << points << -1 << 8.5;
        QTest::newRow("1 pixel stays 1") << tiny << 1 << -1.0;
    }
    void noteFont()
    {
        QFETCH(QFont, boxFont);
        QFETCH(int, pixels);
        QFETCH(double, points);
        FontWarnings warnings;
        FontWarnings::seen.clear();
        const QFont font = LongTextNote::noteFont(boxFont);
        QCOMPARE(FontWarnings::seen, QStringList());
        QCOMPARE(font.pixelSize(), pixels);
        // QFont reports -1 for the unit the font was not set in.
        QCOMPARE(font.pointSizeF(), points);
    }

    // A paste longer than a one-line box holds is cut by the box, and the user is told so once;
    // a paste that fits is taken whole and told nothing.
    void pasteLongerThanTheBoxIsTold_data()
    {
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("kept");
        QTest::newRow("one past") << int(WidgetTexts::MostShownCharacters) + 1 << int(WidgetTexts::MostShownCharacters);
        QTest::newRow("40 000") << 40000 << int(WidgetTexts::MostShownCharacters);
        QTest::newRow("as much as it holds") << int(WidgetTexts::MostShownCharacters)
                                             << int(WidgetTexts::MostShownCharacters);
    }
    void pasteLongerThanTheBoxIsTold()
    {
        QFETCH(int, length);
        QFETCH(int, kept);
        frmMain &w = window();
        auto project = openDemo();
        w.tabViews->setCurrentIndex(0);
        w.tabViews->setCurrentIndex(frmMain::CustomerTab);
        translator_.texts.insert(QStringLiteral("LONG_TEXT_INPUT_CUT"),
                                 QStringLiteral("This box holds at most %COUNT% characters."));
        TestSupport::messages().clear();
        // The clipboard holds the given number of x's, a click gives the box the focus, and the
        // paste arrives as the platform's Paste key sequence.
        QApplication::clipboard()->setText(QString(length, u'x'));
        w.txtCustName->clear();
        QTest::mouseClick(w.txtCustName, Qt::LeftButton);
        // Ok is queued for the message that a cut paste shows.
        TestSupport::messages().answer(Msg::Ok);
        QTest::keySequence(w.txtCustName, QKeySequence::Paste);
        translator_.texts.remove(QStringLiteral("LONG_TEXT_INPUT_CUT"));
        // The project receives only what the box kept, at most MostShownCharacters characters.
        QCOMPARE(project->c_Cust_Name.size(), kept);
        const auto &shown = TestSupport::messages().shown();
        if (length == kept) {
            QCOMPARE(shown.size(), size_t(0));
            return;
        }
        QCOMPARE(shown.size(), size_t(1));
        QCOMPARE(WidgetTexts::MostShownCharacters, 32767);
        // The count in the message is written with a blank before its last three digits, so 32767
        // reads "32 767".
        QCOMPARE(shown[0].box.text, QStringLiteral("This box holds at most 32 767 characters."));
    }

    // --- The compulsory check --------------------------------------------------------------------

    void compulsoryCheck_data()
    {
        QTest::addColumn<QString>("emptied");  // a field, box or "both dates"
        QTest::addColumn<bool>("toCustomer");
        QTest::addColumn<QString>("message");  // empty: the check passes
        QTest::addColumn<QString>("focus");
        QTest::newRow("1 customer number") << "c_Cust_No" << false << "COMPULSORY_CUSTNO_MISSING" << "txtCustNo";
        QTest::newRow("2 salesman") << "c_Salesman" << false << "COMPULSORY_SALESMAN_MISSING" << "cmbSalesMan";
        // A date that is not there is missing; six digits naming no day say that the date does not
        // exist; any other text names the six-digit form. Each names the format.
        QTest::newRow("3 delivery date, month 13") << "txtDelivery" << false << "WRONG_DATE_NO_SUCH_DATEYYMMDD"
                                                   << "txtDelivery";
        QTest::newRow("3 delivery date, day 00") << "delivery day 00" << false << "WRONG_DATE_NO_SUCH_DATEYYMMDD"
                                                 << "txtDelivery";
        QTest::newRow("3 delivery date, 31 February") << "delivery 31 February" << false
                                                      << "WRONG_DATE_NO_SUCH_DATEYYMMDD" << "txtDelivery";
        QTest::newRow("4 order date, 31 February") << "order 31 February" << false
                                                   << "WRONG_DATE_NO_SUCH_DATE_ORDERYYMMDD" << "txtOrderDate";
        QTest::newRow("3 delivery date, six characters, not digits") << "delivery letters" << false
                                                                     << "WRONG_DATE_FORMATYYMMDD" << "txtDelivery";
        QTest::newRow("3 delivery date, none") << "no delivery date" << false << "COMPULSORY_DELIVERY_DATE_MISSING"
                                               << "txtDelivery";
        QTest::newRow("4 order date, none") << "txtOrderDate" << false << "COMPULSORY_ORDER_DATE_MISSING" << "txtOrderDate";
        QTest::newRow("4 order date, month 13") << "wrong order date" << false << "WRONG_DATE_NO_SUCH_DATE_ORDERYYMMDD"
                                                << "txtOrderDate";
        QTest::newRow("4 order date, one digit") << "one-digit order date" << false << "WRONG_DATE_FORMAT_ORDERYYMMDD"
                                                 << "txtOrderDate";
        // With both dates five characters long, the delivery date is checked first, and the same
        // holds when both are missing.
        QTest::newRow("two five-character dates") << "both dates" << false << "WRONG_DATE_FORMATYYMMDD" << "txtDelivery";
        QTest::newRow("no dates: the delivery date") << "no dates" << false << "COMPULSORY_DELIVERY_DATE_MISSING"
                                                     << "txtDelivery";
        QTest::newRow("5 customer name") << "c_Cust_Name" << false << "COMPULSORY_CUSTOMER_MISSING" << "txtCustName";
        QTest::newRow("6 order number") << "c_OrderNo" << false << "COMPULSORY_ORDERNO_MISSING" << "txtOrderNo";
        QTest::newRow("7 validity") << "c_Dt_Validity" << false << "COMPULSORY_VALIDITY_MISSING" << "txtValidity";
        QTest::newRow("8 customer phone") << "c_Cust_Phone" << false << "COMPULSORY_CUSTPHONE_MISSING" << "txtCustPhone";
        QTest::newRow("9 address") << "address" << true << "COMPULSORY_ADDRESS_MISSING" << "txtGoodsAddr";
        QTest::newRow("10 zip") << "zip" << true << "COMPULSORY_ZIP_MISSING" << "txtGoodsAddrZip";
        QTest::newRow("11 city") << "city" << true << "COMPULSORY_CITY_MISSING" << "txtGoodsAddr2";
        QTest::newRow("address, zip and city: the address") << "address zip city" << true
                                                             << "COMPULSORY_ADDRESS_MISSING" << "txtGoodsAddr";
        QTest::newRow("zip and city: the zip") << "zip city" << true << "COMPULSORY_ZIP_MISSING" << "txtGoodsAddrZip";
        // With the reseller's address chosen, the delivery address, zip and city are not checked.
        QTest::newRow("reseller's address skips 9-11") << "address zip city" << false << "" << "";
        QTest::newRow("everything there") << "" << true << "" << "";
        // A salesman of a single blank counts as filled in.
        QTest::newRow("blanks are not empty") << "blank salesman" << false << "" << "";
    }
    void compulsoryCheck()
    {
        QFETCH(QString, emptied);
        QFETCH(bool, toCustomer);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        frmMain &w = window();
        auto project = completeOrder();
        w.optAddress[toCustomer ? 1 : 0]->setChecked(true);
        const QHash<QString, QString SornProject::*> fields{
            {"c_Cust_No", &SornProject::c_Cust_No},         {"c_Salesman", &SornProject::c_Salesman},
            {"c_Cust_Name", &SornProject::c_Cust_Name},     {"c_OrderNo", &SornProject::c_OrderNo},
            {"c_Dt_Validity", &SornProject::c_Dt_Validity}, {"c_Cust_Phone", &SornProject::c_Cust_Phone},
        };
        // The first six rows empty a project field. The date, zip and city rows write or clear
        // boxes instead, since the check reads those values from the boxes.
        if (fields.contains(emptied))
            (*project).*fields[emptied] = QString();
        if (emptied == QLatin1String("txtDelivery"))
            w.txtDelivery->setText(QStringLiteral("241301"));
        if (emptied == QLatin1String("txtOrderDate") || emptied == QLatin1String("no dates"))
            w.txtOrderDate->clear();
        if (emptied == QLatin1String("no delivery date") || emptied == QLatin1String("no dates"))
            w.txtDelivery->clear();
        if (emptied == QLatin1String("delivery day 00"))
            w.txtDelivery->setText(QStringLiteral("240300"));
        if (emptied == QLatin1String("delivery 31 February"))
            w.txtDelivery->setText(QStringLiteral("260231"));
        if (emptied == QLatin1String("order 31 February"))
            w.txtOrderDate->setText(QStringLiteral("260231"));
        if (emptied == QLatin1String("delivery letters"))
            w.txtDelivery->setText(QStringLiteral("24O3O1")); // capital O for zero
        if (emptied == QLatin1String("wrong order date"))
            w.txtOrderDate->setText(QStringLiteral("241301"));
        if (emptied == QLatin1String("one-digit order date"))
            w.txtOrderDate->setText(QStringLiteral("2"));
        if (emptied == QLatin1String("both dates")) {
            w.txtDelivery->setText(QStringLiteral("24031"));
            w.txtOrderDate->setText(QStringLiteral("24030"));
        }
        // contains is used so that one row can empty several values: "address zip city" empties
        // all three.
        if (emptied.contains(QLatin1String("address")))
            project->c_Goods_Address.clear();
        if (emptied.contains(QLatin1String("zip")))
            w.txtGoodsAddrZip->clear();
        if (emptied.contains(QLatin1String("city")))
            w.txtGoodsAddr2->clear();
        if (emptied == QLatin1String("blank salesman"))
            project->c_Salesman = QStringLiteral(" ");
        w.txtAdress->setFocus(); // somewhere else than every box of the check

        // Ok is queued only when a message is expected.
        if (!message.isEmpty())
            TestSupport::messages().answer(Msg::Ok);
        QCOMPARE(w.CheckCompulsoryValues(), message.isEmpty());
        const auto &shown = TestSupport::messages().shown();
        if (message.isEmpty()) {
            QCOMPARE(shown.size(), size_t(0));
            return;
        }
        QCOMPARE(shown.size(), size_t(1));
        QCOMPARE(shown[0].box.text, message);
        // The message has an Ok button and the exclamation icon.
        QCOMPARE(shown[0].box.style, Msg::OkOnly + Msg::Exclamation);
        // The focus moves to the box whose value the message names.
        QCOMPARE(focusedControl(), focus);
    }

    // An impossible date typed key by key and sent: the box says that the date does not exist, not
    // that it must be six digits.
    void impossibleDateTypedAndSent()
    {
        frmMain &w = window();
        completeOrder();
        TestSupport::messages().clear();
        w.txtDelivery->clear();
        QTest::mouseClick(w.txtDelivery, Qt::LeftButton);
        // Typed key by key through the date filter: six digits with month 13 and day 41.
        QTest::keyClicks(w.txtDelivery, QStringLiteral("261341"));
        QCOMPARE(w.txtDelivery->text(), QStringLiteral("261341"));
        // %S% is where the message puts the date format.
        translator_.texts.insert(QStringLiteral("WRONG_DATE_NO_SUCH_DATE"),
                                 QStringLiteral("The delivery date does not exist: in the date format %S% the month is "
                                                "01 to 12 and the day 01 to 31."));
        TestSupport::messages().answer(Msg::Ok);
        // The send button runs the check first and shows only its message.
        QTest::mouseClick(w.cmdSendOrder, Qt::LeftButton);
        translator_.texts.remove(QStringLiteral("WRONG_DATE_NO_SUCH_DATE"));
        QCOMPARE(TestSupport::messages().shown().size(), size_t(1));
        QCOMPARE(TestSupport::messages().shown().at(0).box.text,
                 QStringLiteral("The delivery date does not exist: in the date format YYMMDD the month is 01 to 12 "
                                "and the day 01 to 31."));
        QCOMPARE(focusedControl(), QStringLiteral("txtDelivery"));
    }

    // A date message names the format in force where its text says so, else after the text.
    void dateMessageNamesTheFormat_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        QTest::newRow("in the sentence") << "The order date must be six digits in the date format %S%."
                                         << "The order date must be six digits in the date format DDMMYY.";
        // Every %S% is replaced, and when the text has none, the format goes after it.
        QTest::newRow("twice") << "%S%: write it as %S%" << "DDMMYY: write it as DDMMYY";
        QTest::newRow("no place for it: after the text") << "Wrong order date: " << "Wrong order date: DDMMYY";
    }
    void dateMessageNamesTheFormat()
    {
        QFETCH(QString, text);
        QFETCH(QString, message);
        frmMain &w = window();
        completeOrder();
        gDateFormat() = QStringLiteral("DDMMYY");
        w.txtDelivery->setText(QStringLiteral("150324"));
        // Five digits, so the order date draws the format message.
        w.txtOrderDate->setText(QStringLiteral("32012")); // five digits
        translator_.texts.insert(QStringLiteral("WRONG_DATE_FORMAT_ORDER"), text);
        TestSupport::messages().answer(Msg::Ok);
        const bool passed = w.CheckCompulsoryValues();
        translator_.texts.remove(QStringLiteral("WRONG_DATE_FORMAT_ORDER"));
        QVERIFY(!passed);
        QCOMPARE(TestSupport::messages().shown().at(0).box.text, message);
        QCOMPARE(focusedControl(), QStringLiteral("txtOrderDate"));
    }

    // A project delivered to the customer sets the choice when the tab is shown, so the check asks
    // for the delivery address.
    void addressOfAnOpenedProjectIsChecked()
    {
        frmMain &w = window();
        auto project = completeOrder();
        project->c_DeliveryAdrIsCustomer = 1;
        project->c_Goods_Address.clear();
        // Option 0 is ticked by hand, and RefreshTab6 sets the choice from the project's 1, so the
        // check asks for the delivery address.
        w.optAddress[0]->setChecked(true);
        w.RefreshTab6();
        TestSupport::messages().answer(Msg::Ok);
        QVERIFY(!w.CheckCompulsoryValues());
        QCOMPARE(TestSupport::messages().shown().at(0).box.text, QStringLiteral("COMPULSORY_ADDRESS_MISSING"));
    }

    // A failure inside the check lets nothing through.
    void checkWithoutProjectFails()
    {
        // No project is open here, so the check fails and logs its procedure. The error file is
        // then removed before cleanup, which expects no procedure logged.
        QVERIFY(!window().CheckCompulsoryValues());
        QCOMPARE(loggedProcedures(), QStringList{QStringLiteral("frmMain/CheckCompulsoryValues")});
        QFile::remove(ProgramFolder::file(QStringLiteral("error.xml")));
    }

    // --- Sending -------------------------------------------------------------------------------

    void noOrCancelSendsNothing_data()
    {
        QTest::addColumn<int>("answer");
        QTest::newRow("No") << int(Msg::No);
        QTest::newRow("Cancel") << int(Msg::Cancel);
    }
    void noOrCancelSendsNothing()
    {
        QFETCH(int, answer);
        // A fresh copy of the archive for each send test.
        QVERIFY(ArchiveFixture::openCopy(QStringLiteral("send%1").arg(++copies_)));
        auto project = completeOrder();
        // A snapshot of the archive, which must be the same after the question is refused.
        const QStringList archive = ArchiveFixture::archive();
        TestSupport::messages().answer(answer);
        window().cmdSendOrder->click();
        QCOMPARE(TestSupport::messages().shown().size(), size_t(1));
        QCOMPARE(TestSupport::messages().shown()[0].box.text, QStringLiteral("OK_TO_SEND_ORDER"));
        // The question offers Yes, No and Cancel.
        QCOMPARE(TestSupport::messages().shown()[0].box.buttons(), int(Msg::YesNoCancel));
        QCOMPARE(ArchiveFixture::archive(), archive);
        // After No or Cancel the project gets no archive id, stays unchanged, and no Order/Out
        // folder is made.
        QCOMPARE(project->gProjectId, 0);
        QVERIFY(!project->Changed);
        QVERIFY(!QDir(ProgramFolder::file(QStringLiteral("Order/Out"))).exists());
    }

    void yesSendsTheOrder()
    {
        QVERIFY(ArchiveFixture::openCopy(QStringLiteral("send%1").arg(++copies_)));
        TestSupport::writeFile(ProgramFolder::file(QStringLiteral("sorn.ini")), Configuration);
        // The configuration is cleared and loaded from the file written above.
        gConfig() = CConfiguration();
        gConfig().LoadConfiguration(ProgramFolder::file(QStringLiteral("sorn.ini")));
        // The Order folder the send writes into. The order lands in Order/Out as the archive row's
        // guid with ".xml".
        QVERIFY(QDir().mkpath(ProgramFolder::file(QStringLiteral("Order"))));
        auto project = completeOrder();
        const int before = orders();
        TestSupport::messages().answer(Msg::Yes);
        // The input asked for during the send is answered with 2468.
        TestSupport::messages().answerInput(QStringLiteral("2468"));
        window().cmdSendOrder->click();
        QCOMPARE(orders(), before + 1);
        QVERIFY(project->gProjectId > 0);
        QVERIFY(project->Changed); // the archive id is saved with the project
        const QStringList guid = ArchiveFixture::rows(QStringLiteral("select guid from projects where id = ?"), {project->gProjectId});
        QCOMPARE(QDir(ProgramFolder::file(QStringLiteral("Order/Out"))).entryList(QDir::Files),
                 QStringList{guid.value(0) + QStringLiteral(".xml")});
        // Clears the configuration again, so later tests do not run with the order settings.
        gConfig() = CConfiguration();
    }
};

SORN_TEST_MAIN(CustomerTabTest)
#include "tst_customertab.moc"
