// The wizard's measurement step on the demo catalogue: the presets and ranges Forward writes when
// it opens the step, the key filter and the live checks while the user types, the tests on leaving
// the step with their messages, and the preparation of the door details with the real door preview
// registered in the test's control registry.
#include "CDoorContainer.h"
#include "ControlHost.h"
#include "DemoProject.h"
#include "DoorCatalogue.h"
#include "DoorChoices.h"
#include "MainWindowFixture.h"
#include "PicViewerWidget.h"
#include "PictureBox.h"
#include "RecordingWizardHost.h"
#include "WizardFixture.h"
#include "frmNew.h"
#include "modExtra.h"
#include "modLanguage.h"
#include "modPrint.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include <functional>

using WizardFixture::T;
using WizardFixture::kindOption;
using WizardFixture::comboData;

namespace {

constexpr int Style3252 = 2; // the style's place on step 1 (3253, 3254, 3252)

void leave(QWidget *box)
{
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(box, &out);
}

bool red(const QLineEdit *box) { return box->palette().color(QPalette::Text) == QColor(255, 0, 0); }

// Sliding doors on the layout with the style at `place`, Forward to the measurements.
void toMeasurements(frmNew &w, int layout = 1, int place = Style3252)
{
    w.picLayout_Click(int16_t(layout));
    w.SelectDoorType(int16_t(place));
    w.Forward();
    QCOMPARE(w.mCurrentStep, int16_t(1));
    w.Forward();
    QCOMPARE(w.mCurrentStep, int16_t(2));
}

// The width and depth typed and left: the door-count list follows.
void typeOpening(frmNew &w, const char *width = "2400", const char *depth = "600")
{
    w.txtWidth[0]->clear();
    QTest::keyClicks(w.txtWidth[0], QString::fromLatin1(width));
    leave(w.txtWidth[0]);
    w.txtDepth[0]->clear();
    QTest::keyClicks(w.txtDepth[0], QString::fromLatin1(depth));
    leave(w.txtDepth[0]);
}

QString R(const QString &text, const char *placeholder, const QString &value)
{
    return modLanguage::ReplaceAll(text, QString::fromLatin1(placeholder), value);
}

// A picture of the window in the build folder, for a person to look at.
void saveShot(QWidget &w, const char *name)
{
    const QString path = QDir(qEnvironmentVariable("SORN_BUILD_DIR")).filePath(QString::fromLatin1(name));
    QVERIFY(w.grab().save(path));
}

QList<int32_t> entryIds(const PicViewerWidget &viewer)
{
    QList<int32_t> ids;
    for (const auto &entry : viewer.entries())
        ids << entry.id;
    return ids;
}

} // namespace

class WizardMeasureWindowTest : public QObject
{
    Q_OBJECT

private:
    RecordingWizardHost host;

private slots:
    void initTestCase() { QVERIFY(WizardFixture::layOutProgram()); }
    void init() { QVERIFY(WizardFixture::freshCase(host, 1)); }
    void cleanup()
    {
        ProgramState::closeProject();
        QCOMPARE(host.calls, QStringList());
    }
    void cleanupTestCase() { ProgramState::reset(); }

    // Style 3252: doors 500 to 1600 wide and 1800 to 2700 high, overlap 30 to 80 (50 proposed).
    void forwardPresetsTheStep()
    {
        frmNew w(host);
        toMeasurements(w);
        QCOMPARE(w.mOverlap, int16_t(50));
        QCOMPARE(w.txtDoorOverlap->text(), QStringLiteral("50"));
        QCOMPARE(w.txtHeight->text(), QStringLiteral("2700"));
        QCOMPARE(w.txtCeiling->text(), QStringLiteral("2700"));
        QCOMPARE(w.lblWidthMinMax->text(), QStringLiteral("(970-9200)"));
        QCOMPARE(w.lblHeightMinMax->text(), QStringLiteral("(1800-2700)"));
        QCOMPARE(w.lblOverlapMaxMin->text(), QStringLiteral("(30-80)"));
        QVERIFY(w.txtDoorOverlap->isEnabled());
        QCOMPARE(w.lblMWidth[0]->text(), T("WIZ_NEW_M_WIDTH"));
        QVERIFY(w.txtWidth2->isEnabled()); // side panels at both ends
        // The width's lost-focus handling ran: the counts for an empty width, the style's notice.
        QCOMPARE(comboData(w.cmbDoorNo), (QList<int>{2, 3, 4, 5, 6}));
        QCOMPARE(w.cmbDoorNo->currentText(), QStringLiteral("2"));
        QCOMPARE(w.lblWarning->text(), T("VESTRA_30_MM"));
        QVERIFY(w.fraMeasurements[1]->isHidden());
        QVERIFY(w.lblMWidth2->isVisibleTo(&w));

        // A door-less layout hides the ranges; a door layout chosen afterwards shows them again.
        w.Back();
        w.Back();
        kindOption(w, 15)->click();
        w.optType[0]->click();
        WizardFixture::answerWidthPrompt(-1, false);
        w.Forward();
        QCOMPARE(w.mCurrentStep, int16_t(2));
        QVERIFY(w.lblWidthMinMax->isHidden());
        w.Back();
        kindOption(w, 12)->click();
        toMeasurements(w);
        QVERIFY(!w.lblWidthMinMax->isHidden());
        QVERIFY(!w.lblHeightMinMax->isHidden());

        // Fixed widths: the overlap box is the style's business.
        w.Back();
        w.Back();
        w.picLayout_Click(4);
        w.SelectDoorType(0);
        w.Forward();
        WizardFixture::answerWidthPrompt(1, false);
        w.Forward();
        QCOMPARE(w.mCurrentStep, int16_t(2));
        QVERIFY(w.mDoors().IsFixed());
        QVERIFY(!w.txtDoorOverlap->isEnabled());
        QCOMPARE(w.lblOverlapMaxMin->text(), QString());
        QVERIFY(!w.txtWidth2->isEnabled()); // no side panels
        QVERIFY(!w.lblMWidth2->isVisibleTo(&w));
        // With no width typed nothing is fitted yet: the counts of an empty width and the style's
        // proposed overlap, not the six doors of 700 that would overlap 840 over a width of 0.
        QCOMPARE(comboData(w.cmbDoorNo), (QList<int>{2, 3, 4, 5, 6}));
        QCOMPARE(w.txtDoorOverlap->text(), QStringLiteral("50"));
        QCOMPARE(w.mOverlap, int16_t(50));
        QCOMPARE(w.mDoors().NumDoors(), 2);
        QVERIFY(!red(w.txtDoorOverlap));
        QCOMPARE(w.lblWarning->text(), QString());
    }

    void typingTheOpening()
    {
        frmNew w(host);
        toMeasurements(w);
        // Only digits and Backspace reach the number boxes; the overlap box takes anything.
        w.txtWidth[0]->clear();
        QTest::keyClicks(w.txtWidth[0], QStringLiteral("2x4.0-0"));
        QCOMPARE(w.txtWidth[0]->text(), QStringLiteral("2400"));
        QTest::keyClick(w.txtWidth[0], Qt::Key_Backspace);
        QTest::keyClick(w.txtWidth[0], Qt::Key_0);
        QCOMPARE(w.txtWidth[0]->text(), QStringLiteral("2400"));
        QTest::keyClicks(w.txtDoorOverlap, QStringLiteral("a"));
        QCOMPARE(w.txtDoorOverlap->text(), QStringLiteral("50a"));
        w.txtDoorOverlap->setText(QStringLiteral("50"));
        leave(w.txtWidth[0]);
        // 2400 with overlap 50: two to five doors of 500 to 1600; two selected.
        QCOMPARE(comboData(w.cmbDoorNo), (QList<int>{2, 3, 4, 5}));
        QCOMPARE(w.cmbDoorNo->currentText(), QStringLiteral("2"));
        QCOMPARE(w.mDoors().NumDoors(), 2);
        QCOMPARE(w.txtWidth2->text(), QStringLiteral("2440"));
        QVERIFY(!red(w.txtWidth[0]) && !red(w.txtWidth2) && !red(w.txtHeight));
        QTest::keyClicks(w.txtDepth[0], QStringLiteral("600"));
        leave(w.txtDepth[0]);

        // A choice in the list sets the count; a count typed away selects nothing.
        w.cmbDoorNo->setCurrentIndex(1);
        QCOMPARE(w.mDoors().NumDoors(), 3);
        QCOMPARE(w.selectedDoorCount(), 3);
        w.cmbDoorNo->setEditText(QStringLiteral("7"));
        QCOMPARE(w.selectedDoorCount(), 0);

        // Out of range: the boxes turn red; the overlap's message replaces nothing of 3252's notice.
        w.txtWidth[0]->setText(QStringLiteral("969"));
        w.txtDoorOverlap->setText(QStringLiteral("81"));
        leave(w.txtDoorOverlap);
        QCOMPARE(w.mOverlap, int16_t(81));
        leave(w.txtWidth[0]);
        QVERIFY(red(w.txtWidth[0]));
        QVERIFY(red(w.txtWidth2)); // 1009 is below 970 + 40
        QVERIFY(red(w.txtDoorOverlap));
        QCOMPARE(w.lblWarning->text(), T("VESTRA_30_MM"));
        // The same on another style: the overlap's message alone.
        w.mDoors().LetStyle(3253);
        w.txtDoorOverlap->setText(QStringLiteral("101"));
        w.FixColoring();
        QCOMPARE(w.lblWarning->text(), R(T("WIZ_M_WARN_MAX"), "%MW%", QStringLiteral("100")));
        w.txtDoorOverlap->setText(QStringLiteral("50"));
        w.FixColoring();
        QCOMPARE(w.lblWarning->text(), QString());
        QVERIFY(!red(w.txtDoorOverlap));
        QVERIFY(red(w.txtWidth[0])); // 969 is below 2 x 500 - 20 = 980
    }

    // A click on the Forward picture takes the focus from the box being typed in: its lost-focus
    // handling runs before the step is tested.
    void clickingForwardLeavesTheBoxFirst()
    {
        frmNew w(host);
        w.show();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        toMeasurements(w);
        w.txtDepth[0]->setText(QStringLiteral("600"));
        w.txtWidth[0]->setFocus();
        QTest::keyClicks(w.txtWidth[0], QStringLiteral("5000"));
        QCOMPARE(comboData(w.cmbDoorNo), (QList<int>{2, 3, 4, 5, 6})); // not left yet
        QTest::mouseClick(w.picForward, Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(w.txtWidth2->text(), QStringLiteral("5040"));
        QCOMPARE(comboData(w.cmbDoorNo), (QList<int>{4, 5, 6}));
        QCOMPARE(w.mDoors().NumDoors(), 4);
        QCOMPARE(TestSupport::messages().shown().size(), size_t(0));
        QCOMPARE(w.mCurrentStep, int16_t(6));
        w.reject();
    }

    // The door-count list stays empty when the overlap cannot be read or divides by zero; the
    // failure is logged and the count chosen before stays.
    void doorCountsThatCannotBeMade()
    {
        QFile::remove(ProgramFolder::file(QStringLiteral("error.xml")));
        frmNew w(host);
        toMeasurements(w);
        typeOpening(w);
        QCOMPARE(w.mDoors().NumDoors(), 2);
        w.cmbDoorNo->setCurrentIndex(2);
        QCOMPARE(w.mDoors().NumDoors(), 4);
        for (const char *overlap : {"5a", "1600"}) { // 1600 is MaxDoorWidth
            w.txtDoorOverlap->setText(QString::fromLatin1(overlap));
            leave(w.txtWidth[0]);
            QCOMPARE(w.cmbDoorNo->count(), 0);
            QCOMPARE(w.mDoors().NumDoors(), 4);
        }
        QCOMPARE(MainWindowFixture::loggedProcedures(),
                 (QStringList{"frmNew/FillDoorQty", "frmNew/FillDoorQty"}));
        QFile::remove(ProgramFolder::file(QStringLiteral("error.xml")));
    }

    // A folding style without sizes: the four limits keep their values, the failure is logged.
    void foldingLimitsOfAStyleWithoutSizes()
    {
        QFile::remove(ProgramFolder::file(QStringLiteral("error.xml")));
        frmNew w(host);
        float minWidth = 1, maxWidth = 2, minHeight = 3, maxHeight = 4;
        w.GetFoldingDoorLimits(3260, minWidth, maxWidth, minHeight, maxHeight);
        QCOMPARE((QList<float>{minWidth, maxWidth, minHeight, maxHeight}), (QList<float>{300, 600, 1800, 2600}));
        minWidth = 1, maxWidth = 2, minHeight = 3, maxHeight = 4;
        w.GetFoldingDoorLimits(99999, minWidth, maxWidth, minHeight, maxHeight);
        QCOMPARE((QList<float>{minWidth, maxWidth, minHeight, maxHeight}), (QList<float>{1, 2, 3, 4}));
        QCOMPARE(MainWindowFixture::loggedProcedures(), QStringList{"frmNew/GetFoldingDoorLimits"});
        QFile::remove(ProgramFolder::file(QStringLiteral("error.xml")));
    }

    // Without the door preview's library the preparation ends at the preview: logged, the step
    // stays, the pointer is the normal one again.
    void missingPreviewEndsForward()
    {
        QFile::remove(ProgramFolder::file(QStringLiteral("error.xml")));
        const QByteArray registry = qgetenv("SORN_CONTROLS");
        qputenv("SORN_CONTROLS", QDir(qEnvironmentVariable("SORN_TEST_HOME")).filePath("none.reg").toLocal8Bit());
        {
            frmNew w(host);
            toMeasurements(w);
            typeOpening(w);
            w.Forward();
            QCOMPARE(w.mCurrentStep, int16_t(2));
            QVERIFY(!w.Vantor->hasControl());
            QVERIFY(!QGuiApplication::overrideCursor());
            QVERIFY(MainWindowFixture::loggedProcedures().contains(QStringLiteral("frmNew/Forward")));
            QCOMPARE(TestSupport::messages().shown().size(), size_t(0));
        }
        qputenv("SORN_CONTROLS", registry);
        QFile::remove(ProgramFolder::file(QStringLiteral("error.xml")));
    }

    // Leaving the height copies it into the ceiling (also over a ceiling typed first); a ceiling
    // above the height asks to build down.
    void heightAndCeiling()
    {
        frmNew w(host);
        toMeasurements(w);
        w.txtCeiling->setText(QStringLiteral("2600"));
        w.txtHeight->setText(QStringLiteral("2400"));
        QCOMPARE(w.lblWarn->text(), QString()); // the height's own change does nothing
        w.txtCeiling->setText(QStringLiteral("2601"));
        QCOMPARE(w.lblWarn->text(), R(T("USE_DOWNBUILD"), "%H%", QStringLiteral("201")));
        leave(w.txtHeight);
        QCOMPARE(w.txtCeiling->text(), QStringLiteral("2400"));
        QCOMPARE(w.lblWarn->text(), QString());
        w.txtHeight->setText(QStringLiteral("2701"));
        leave(w.txtHeight);
        QVERIFY(red(w.txtHeight));
    }

    void setbacksAndViews()
    {
        frmNew w(host);
        QRadioButton *none = kindOption(w, 15);
        QVERIFY(none);
        none->click();
        w.optType[5]->click();
        WizardFixture::answerWidthPrompt(-1, false); // the first style has fixed and free widths
        w.Forward();
        QCOMPARE(w.mCurrentStep, int16_t(2));
        QVERIFY(!w.fraMeasurements[1]->isHidden());
        QVERIFY(!w.fraMeasurements[2]->isHidden());
        QVERIFY(w.frmDoorChoices->isHidden());
        QVERIFY(!w.lblMWidth2->isVisibleTo(&w));
        QCOMPARE(w.lblMWidth[0]->text(), T("WIZ_NEW_M_WIDTH_2"));
        // A setback above an empty width: the warning with an empty width.
        w.txtSetbackLeft[0]->setText(QStringLiteral("6"));
        QCOMPARE(w.lblWarn->text(), R(T("WIZ_M_WARN_MAX"), "%MW%", QString()));
        QVERIFY(!w.cmdForward->isEnabled());
        w.txtWidth[0]->setText(QStringLiteral("900"));
        w.txtSetbackLeft[0]->setText(QStringLiteral("900"));
        QCOMPARE(w.lblWarn->text(), QString());
        QVERIFY(w.cmdForward->isEnabled());
        QVERIFY(w.cmdForward->isHidden());

        // View 2 switched on: its boxes open, view 3 may be switched on; its setbacks count.
        QVERIFY(!w.txtWidth[1]->isEnabled());
        QVERIFY(!w.chkExView[1]->isEnabled());
        w.chkExView[0]->click();
        QVERIFY(w.txtWidth[1]->isEnabled());
        QVERIFY(w.lblStatic[4]->isEnabled());
        QVERIFY(w.chkExView[1]->isEnabled());
        QVERIFY(!w.txtDepth[2]->isEnabled());
        w.txtSetbackRight[1]->setText(QStringLiteral("6"));
        QCOMPARE(w.lblWarn->text(), R(T("WIZ_M_WARN_MAX"), "%MW%", QString()));
        QVERIFY(!w.cmdForward->isEnabled());
        w.chkExView[1]->click();
        QVERIFY(w.txtDepth[2]->isEnabled());
        w.chkExView[0]->click();
        QVERIFY(!w.txtWidth[1]->isEnabled());
        QVERIFY(!w.chkExView[1]->isEnabled());
        QVERIFY(w.chkExView[1]->isChecked()); // keeps its value
        QVERIFY(!w.txtDepth[2]->isEnabled());

        // Door-less widths above 9999 warn and close the hidden Forward button.
        w.txtWidth[0]->setText(QStringLiteral("10000"));
        leave(w.txtWidth[0]);
        QCOMPARE(w.lblWarn->text(), R(T("WIZ_M_WARN_MAX"), "%MW%", QStringLiteral("9999")));
        QVERIFY(!w.cmdForward->isEnabled());
        w.txtWidth[0]->setText(QStringLiteral("9999"));
        leave(w.txtWidth[0]);
        QCOMPARE(w.lblWarn->text(), QString());
        QVERIFY(w.cmdForward->isEnabled());

        // Measurements typed: on to the environment with the own solution.
        w.txtHeight->setText(QStringLiteral("2400"));
        w.txtCeiling->setText(QStringLiteral("2500"));
        w.txtDepth[0]->setText(QStringLiteral("600"));
        w.Forward();
        QCOMPARE(TestSupport::messages().shown().size(), size_t(0));
        QCOMPARE(w.mCurrentStep, int16_t(4));
    }

    // Every message of the step, once, through the window; the step stays.
    void messagesOnLeaving()
    {
        struct Case
        {
            const char *name;
            std::function<void(frmNew &)> change;
            QString text;
            int style;
        };
        const std::vector<Case> cases{
            {"WIZ_DOOR_MAX", [](frmNew &w) { w.txtHeight->setText("2701"); }, T("WIZ_DOOR_MAX") + "2700", 0},
            {"WIZ_DOOR_MIN", [](frmNew &w) { w.txtHeight->setText("1799"); }, T("WIZ_DOOR_MIN") + "1800", 0},
            {"WIZ_M_FAIL_HEIGHT", [](frmNew &w) { w.txtHeight->clear(); }, T("WIZ_M_FAIL_HEIGHT"), 48},
            {"WIZ_M_FAIL_DEPTH", [](frmNew &w) { w.txtDepth[0]->clear(); }, T("WIZ_M_FAIL_DEPTH"), 48},
            {"WIZ_M_FAIL_WIDTH", [](frmNew &w) { w.txtWidth[0]->setText("0"); }, T("WIZ_M_FAIL_WIDTH"), 48},
            {"WIZ_M_FAIL_WIDTH2", [](frmNew &w) { w.txtWidth[0]->setText("9201"); }, T("WIZ_M_FAIL_WIDTH2"), 48},
            {"WIZ_INVALID_DOOR_QTY", [](frmNew &w) { w.cmbDoorNo->setEditText("1"); }, T("WIZ_INVALID_DOOR_QTY"), 48},
            {"WIZ_M_FAIL_MIN",
             [](frmNew &w) {
                 w.cmbDoorNo->setCurrentIndex(1);
                 w.txtWidth[0]->setText("1000");
             },
             R(R(T("WIZ_M_FAIL_MIN"), "%MC%", "1000"), "%MW%", "1400"), 48},
            {"WIZ_M_FAIL_MAX", [](frmNew &w) { w.txtWidth[0]->setText("3151"); },
             R(R(T("WIZ_M_FAIL_MAX"), "%MC%", "3151"), "%MW%", "3150"), 48},
            {"WIZ_OVERLAP_MIN", [](frmNew &w) { w.txtDoorOverlap->setText("29"); }, T("WIZ_OVERLAP_MIN") + "30", 0},
            {"WIZ_OVERLAP_MAX", [](frmNew &w) { w.txtDoorOverlap->setText("81"); }, T("WIZ_OVERLAP_MAX") + "80", 0},
            {"WIZ_M_WARN_MAX", [](frmNew &w) { w.txtWidth2->setText("40000"); },
             R(T("WIZ_M_WARN_MAX"), "%MW%", "32767"), 48},
        };
        QFile::remove(ProgramFolder::file(QStringLiteral("error.xml")));
        for (const Case &c : cases) {
            ProgramState::clearMessages();
            frmNew w(host);
            toMeasurements(w);
            typeOpening(w);
            c.change(w);
            TestSupport::messages().answer(Msg::Ok);
            w.Forward();
            QVERIFY2(w.mCurrentStep == 2, c.name);
            const auto &shown = TestSupport::messages().shown();
            QVERIFY2(shown.size() == 1, c.name);
            QCOMPARE(shown[0].box.text, c.text);
            QVERIFY2(shown[0].box.style == c.style, c.name);
        }
        // The door-less layouts' own tests.
        const std::vector<Case> doorless{
            {"WIZ_M_FAIL_HEIGHT", [](frmNew &w) { w.txtHeight->setText("0"); }, T("WIZ_M_FAIL_HEIGHT"), 48},
            {"WIZ_M_FAIL_CEILING", [](frmNew &w) { w.txtCeiling->clear(); }, T("WIZ_M_FAIL_CEILING"), 48},
            {"WIZ_M_FAIL_WIDTH", [](frmNew &w) { w.txtWidth[0]->setText("x"); }, T("WIZ_M_FAIL_WIDTH"), 48},
        };
        for (const Case &c : doorless) {
            ProgramState::clearMessages();
            frmNew w(host);
            kindOption(w, 15)->click();
            w.optType[0]->click();
            WizardFixture::answerWidthPrompt(-1, false);
            w.Forward();
            w.txtHeight->setText("2400");
            w.txtCeiling->setText("2400");
            w.txtWidth[0]->setText("3000");
            w.txtDepth[0]->setText("600");
            c.change(w);
            TestSupport::messages().answer(Msg::Ok);
            w.Forward();
            QVERIFY2(w.mCurrentStep == 2, c.name);
            const auto &shown = TestSupport::messages().shown();
            QVERIFY2(shown.size() == 1, c.name);
            QCOMPARE(shown[0].box.text, c.text);
        }
        QCOMPARE(MainWindowFixture::loggedErrors().size(), 1); // the empty height of the door layout
        QFile::remove(ProgramFolder::file(QStringLiteral("error.xml")));
    }

    void forwardToTheDoorDetails()
    {
        frmNew w(host);
        toMeasurements(w);
        typeOpening(w);
        saveShot(w, "wizard-measurements.png");
        gDoorTypes().Clear();
        w.Forward();
        QCOMPARE(TestSupport::messages().shown().size(), size_t(0));
        QCOMPARE(w.mCurrentStep, int16_t(6));
        QVERIFY(w.bolHojdPris); // 2700 high
        CDoorContainer &doors = w.mDoors();
        // The door tree of the style for doors (2400 + 50) / 2 = 1225 wide and 2700 high.
        QVERIFY(gDoorTypes().items(3252));
        QCOMPARE(doors.NumDoors(), 2);
        QVERIFY(w.pvSidePanels->isVisibleTo(&w));
        QVERIFY(!w.pvSidePanels->entries().isEmpty());
        QCOMPARE(w.pvSidePanels->SelectedId(), doors.gPanel);
        QVERIFY(!w.cmbLight->isHidden()); // the demo prices its light bars
        QCOMPARE(w.cmbLight->currentData().toInt(), 0);
        QVERIFY(!w.pvProfiles->entries().isEmpty());
        QCOMPARE(w.pvProfiles->SelectedId(), doors.gProfile);
        QVERIFY(doors.gProfile > 0);
        QVERIFY(w.cmbDivider->count() > 0);
        QCOMPARE(w.cmbDivider->currentData().toInt(), doors.NumFillings());
        QVERIFY(!w.pvFillings->entries().isEmpty());
        // No filling position is selected: the list selects none; every door holds a filling.
        QCOMPARE(doors.GetFilling(), -1);
        QCOMPARE(w.pvFillings->SelectedId(), -1);
        for (int door = 0; door < 2; ++door) {
            doors.SetSelection(door, 0);
            QVERIFY(w.pvFillings->entries().size() > 0);
            QVERIFY(doors.GetFilling() > 0);
        }
        doors.SetSelection(-1, -1);
        QCOMPARE(w.lblMouseOverHelp->text(),
                 T("HELP_SELECTED_DOOR") + QLatin1Char(' ') + modPrint::GetArticleDesc(3252));
        // The preview shows two doors of that size.
        QVERIFY(w.Vantor->hasControl());
        const int second = w.Vantor->Invoke(22, DispatchObject::CallKind::Method, {1}).toInt();
        QVERIFY(second > 0);
        // The filling of a door measures the door's height less its profiles (millimetres from the
        // preview's scale, which the door height sets).
        const int filling = w.Vantor->Invoke(25, DispatchObject::CallKind::Method, {0, 0}).toInt();
        QVERIFY2(filling > 2500 && filling < 2700, qPrintable(QString::number(filling)));
        QCOMPARE(MainWindowFixture::loggedErrors().size(), 0);
        saveShot(w, "wizard-door-details.png");

        // On: the environment with the own solution.
        w.Forward();
        QCOMPARE(w.mCurrentStep, int16_t(4));
    }

    void foldingDoors()
    {
        frmNew w(host);
        kindOption(w, 14)->click();
        w.Forward();
        QCOMPARE(w.mCurrentStep, int16_t(1));
        w.Forward();
        QCOMPARE(w.mCurrentStep, int16_t(2));
        // Doors of 300 to 600: the opening range is that of the two doors preselected.
        QCOMPARE(w.lblWidthMinMax->text(), QStringLiteral("(600-1200)"));
        QCOMPARE(w.lblHeightMinMax->text(), QStringLiteral("(1800-2600)"));
        QCOMPARE(w.txtHeight->text(), QStringLiteral("2600"));
        QCOMPARE(comboData(w.cmbDoorNo), (QList<int>{1, 2}));
        QCOMPARE(w.cmbDoorNo->currentText(), QStringLiteral("2"));
        w.txtWidth[0]->setText(QStringLiteral("500"));
        w.txtHeight->setText(QStringLiteral("2000"));
        w.cmbDoorNo->setCurrentIndex(0);
        QCOMPARE(w.lblWidthMinMax->text(), QStringLiteral("(300-600)"));
        w.Forward();
        QCOMPARE(TestSupport::messages().shown().size(), size_t(0));
        QCOMPARE(w.mCurrentStep, int16_t(6));
        QVERIFY(!w.pvFoldingMaterials->entries().isEmpty());
        QCOMPARE(w.mDoors().gFoldingDoorMaterial, w.pvFoldingMaterials->SelectedId());
        QCOMPARE(w.lblMouseOverHelp->text(),
                 T("HELP_SELECTED_DOOR") + QLatin1Char(' ') + modPrint::GetArticleDesc(3260));
        w.Forward();
        QCOMPARE(w.mCurrentStep, int16_t(5));
    }

    // Concept 4: the interior models follow the depth; a model too high for the height warns and
    // Forward goes on; the model of the run (gFurModel) is selected again.
    void interiorModelsUnderConceptFour()
    {
        QVERIFY(WizardFixture::loadDemoCopy(4));
        frmNew w(host);
        QCOMPARE(w.gFurModel, int16_t(4));
        toMeasurements(w);
        QVERIFY(!w.cmbInteriorModel->isHidden());
        typeOpening(w, "2400", "499");
        QCOMPARE(comboData(w.cmbInteriorModel), (QList<int>{1, 2}));
        w.txtDepth[1]->setText(QStringLiteral("9999"));
        typeOpening(w, "2400", "600");
        QCOMPARE(comboData(w.cmbInteriorModel), (QList<int>{1, 2, 3, 4, 5}));
        QCOMPARE(w.gFurModel, int16_t(4)); // a selection by code keeps it
        w.cmbInteriorModel->setCurrentIndex(-1);
        w.cmbInteriorModel_LostFocus();
        QCOMPARE(w.gFurModel, int16_t(4));
        w.cmbInteriorModel->setCurrentIndex(1);
        w.txtHeight->setText(QStringLiteral("2054"));
        TestSupport::messages().answer(Msg::Ok);
        w.Forward();
        const auto &shown = TestSupport::messages().shown();
        QCOMPARE(shown.size(), size_t(1));
        QCOMPARE(shown[0].box.text, T("WIZ_WARDROBE_MAX") + QStringLiteral("2055"));
        QCOMPARE(w.mCurrentStep, int16_t(6));
        w.Forward();
        QCOMPARE(w.mCurrentStep, int16_t(4));
        QCOMPARE(w.cmbInteriorModel->currentData().toInt(), 4);
    }

    // The door tree is the wizard's while it runs; a cancel gives the open project its own again.
    void cancelRestoresTheOpenProjectsDoorTree()
    {
        const std::shared_ptr<SornProject> open = DemoProject::build();
        QVERIFY(open);
        PicViewerWidget before;
        modMain::PopulateFillingsViewer(before, *open->gDoors(), 6);
        QVERIFY(gDoorTypes().items(3252));
        {
            frmNew w(host);
            toMeasurements(w, 2, 1); // style 3254: fixed widths only
            typeOpening(w, "2320", "600"); // three doors of 800 overlapping 40
            w.Forward();
            QCOMPARE(w.mCurrentStep, int16_t(6));
            QVERIFY(gDoorTypes().items(3254));
            QVERIFY(!gDoorTypes().items(3252));
            w.Cancel();
        }
        QVERIFY(gDoorTypes().items(3252));
        PicViewerWidget after;
        modMain::PopulateFillingsViewer(after, *open->gDoors(), 6);
        QCOMPARE(entryIds(after), entryIds(before));
        QVERIFY(!entryIds(after).isEmpty());
    }
};

SORN_TEST_MAIN(WizardMeasureWindowTest)
#include "tst_wizardmeasurewindow.moc"
