// The wizard's limits as the user meets them, through the shown window with clicks and keystrokes:
// the measurement step opens on values inside the chosen style's limits, Forward refuses what the
// step's own colouring marks red, folding doors are priced for every opening the step accepts, and
// position stops are offered only where the door set can have them.
#include "CArticle.h"
#include "CDoorContainer.h"
#include "KOVAPictureBox.h"
#include "MainWindowFixture.h"
#include "PicViewerWidget.h"
#include "PictureBox.h"
#include "RecordingWizardHost.h"
#include "SornProject.h"
#include "WizardFixture.h"
#include "frmNew.h"
#include "modLanguage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTreeWidget>

using WizardFixture::click;
using WizardFixture::T;

namespace {

constexpr int Free = 0;  // the answers of the fixed-or-free prompt
constexpr int Fixed = 1;
constexpr int NoPrompt = -1;

bool red(const QLineEdit *box) { return box->palette().color(QPalette::Text) == QColor(255, 0, 0); }

QString R(const QString &text, const char *placeholder, const QString &value)
{
    return modLanguage::ReplaceAll(text, QString::fromLatin1(placeholder), value);
}

// A click into the box, its text selected and replaced by typing; the box is left by the next click
// elsewhere.
void typeInto(QLineEdit *box, const QString &text)
{
    QTest::mouseClick(box, Qt::LeftButton);
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_Delete);
    QTest::keyClicks(box, text);
}

// From the style step to the measurements: the style's picture and, where the style asks, the
// fixed-or-free answer.
void toMeasurementsFromTheStyles(frmNew &w, const QString &style, int widthAnswer)
{
    KOVAPictureBox *picture = nullptr;
    for (KOVAPictureBox *p : w.picDoorType)
        if (p && p->isVisible() && p->Tag() == style)
            picture = p;
    QVERIFY2(picture, qPrintable(style));
    click(picture);
    QCOMPARE(w.mDoors().Style(), style.toInt());
    int prompts = 0;
    if (widthAnswer != NoPrompt)
        WizardFixture::answerWidthPrompt(widthAnswer, false, &prompts);
    click(w.picForward);
    QCOMPARE(prompts, widthAnswer == NoPrompt ? 0 : 1);
    QCOMPARE(w.mCurrentStep, int16_t(2));
    // The wizard is the active window again once the prompt has closed, as on a desktop.
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
}

// From step 0 to the measurements: the door kind, the layout (sliding doors), the style's picture
// and, where the style asks, the fixed-or-free answer; every step left by a click on Forward.
void toMeasurements(frmNew &w, int kind, int layout, const QString &style, int widthAnswer)
{
    QRadioButton *option = WizardFixture::kindOption(w, kind);
    QVERIFY(option);
    QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(5, option->height() / 2));
    QVERIFY(option->isChecked());
    if (kind != 14)
        click(w.picLayout[layout]);
    click(w.picForward);
    QCOMPARE(w.mCurrentStep, int16_t(1));
    if (!QTest::currentTestFailed())
        toMeasurementsFromTheStyles(w, style, widthAnswer);
}

// The boxes of the measurement step that show red, by name.
QStringList redBoxes(frmNew &w)
{
    QStringList out;
    const std::pair<const char *, QLineEdit *> boxes[] = {{"height", w.txtHeight},
                                                          {"width", w.txtWidth[0]},
                                                          {"total width", w.txtWidth2},
                                                          {"overlap", w.txtDoorOverlap}};
    for (const auto &[name, box] : boxes)
        if (red(box))
            out << QString::fromLatin1(name);
    return out;
}

// A message as the wizard composes it, from {key, appended text} or {key, placeholder, value, ...};
// translated when the case runs, with the language of its own catalogue copy.
QString composed(const QStringList &message)
{
    QString text = T(qPrintable(message.value(0)));
    if (message.size() == 2)
        return text + message[1];
    for (qsizetype i = 1; i + 1 < message.size(); i += 2)
        text = R(text, qPrintable(message[i]), message[i + 1]);
    return text;
}

QString summaryValue(frmNew &w, const QString &header)
{
    for (int row = 0; row < w.lvSummary->topLevelItemCount(); ++row)
        if (w.lvSummary->topLevelItem(row)->text(0) == header)
            return w.lvSummary->topLevelItem(row)->text(1);
    return QStringLiteral("(no row)");
}

} // namespace

class WizardLimitsTest : public QObject
{
    Q_OBJECT

private:
    RecordingWizardHost host;
    // Each case's wizard, shown and active, so that clicks move the focus as they do for a user.
    std::unique_ptr<frmNew> wizard;

private slots:
    void initTestCase() { QVERIFY(WizardFixture::layOutProgram()); }
    void init()
    {
        QVERIFY(WizardFixture::freshCase(host, 1));
        QFile::remove(ProgramFolder::file(QStringLiteral("error.xml")));
        wizard = std::make_unique<frmNew>(host);
        wizard->show();
        wizard->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(wizard.get()));
    }
    void cleanup()
    {
        if (wizard && wizard->isVisible())
            wizard->reject();
        wizard.reset();
        ProgramState::closeProject();
        QCOMPARE(MainWindowFixture::loggedProcedures(), QStringList());
    }
    void cleanupTestCase() { ProgramState::reset(); }

    // Before the first keystroke nothing is red and no warning stands: the style's highest door,
    // its proposed overlap (fixed widths too: no width, nothing fitted yet), no total width.
    void theStepOpensInsideTheLimits_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("layout");
        QTest::addColumn<QString>("style");
        QTest::addColumn<int>("widthAnswer");
        QTest::addColumn<QString>("height");
        QTest::addColumn<QString>("overlap");
        QTest::addColumn<QString>("warning"); // a key
        const QString vestra = QStringLiteral("VESTRA_30_MM"); // the style's notice, not a value out of range
        QTest::newRow("free widths, side panels") << 12 << 1 << "3252" << NoPrompt << "2700" << "50" << vestra;
        QTest::newRow("free widths, no side panels") << 12 << 4 << "3252" << NoPrompt << "2700" << "50" << vestra;
        QTest::newRow("fixed or free: free") << 12 << 1 << "3253" << Free << "2700" << "50" << "";
        QTest::newRow("fixed or free: fixed") << 12 << 1 << "3253" << Fixed << "2700" << "50" << "";
        QTest::newRow("fixed widths only, side panels") << 12 << 1 << "3254" << NoPrompt << "2700" << "40" << "";
        QTest::newRow("fixed widths only, one side panel") << 12 << 2 << "3254" << NoPrompt << "2700" << "40" << "";
        QTest::newRow("folding doors") << 14 << -1 << "3260" << NoPrompt << "2600" << "0" << "";
    }
    void theStepOpensInsideTheLimits()
    {
        QFETCH(int, kind);
        QFETCH(int, layout);
        QFETCH(QString, style);
        QFETCH(int, widthAnswer);
        QFETCH(QString, height);
        QFETCH(QString, overlap);
        QFETCH(QString, warning);
        frmNew &w = *wizard;
        toMeasurements(w, kind, layout, style, widthAnswer);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(redBoxes(w), QStringList());
        QCOMPARE(w.lblWarning->text(), warning.isEmpty() ? QString() : T(qPrintable(warning)));
        QCOMPARE(w.lblWarn->text(), QString());
        QCOMPARE(w.txtHeight->text(), height);
        QCOMPARE(w.txtWidth[0]->text(), QString());
        QCOMPARE(w.txtWidth2->text(), QString());
        QCOMPARE(w.txtDoorOverlap->text(), overlap);
        QCOMPARE(w.mOverlap, int16_t(overlap.toInt()));
        QCOMPARE(w.cmbDoorNo->currentText(), QStringLiteral("2"));
        QCOMPARE(w.mDoors().NumDoors(), 2);
    }

    // What the colouring marks red, Forward refuses with the box's message, and the step stays;
    // a value inside the limits then goes on.
    void forwardRefusesARedValue_data()
    {
        QTest::addColumn<QString>("style");
        QTest::addColumn<int>("widthAnswer");
        QTest::addColumn<QString>("width");
        QTest::addColumn<QString>("total"); // typed after the width; empty: as the width makes it
        QTest::addColumn<QString>("redBox");
        QTest::addColumn<QStringList>("message");
        QTest::addColumn<QString>("goodWidth");
        QTest::addColumn<int>("goodDoors");
        // 3254 (doors 800 or 1000, overlap 20 to 60): no count closes 2400 (4 x 800 would overlap
        // 267); 3 x 800 over 2320 overlap 40.
        QTest::newRow("fixed widths, overlap too large")
            << "3254" << NoPrompt << "2400" << "" << "width"
            << QStringList{"WIZ_M_FAIL_FIXED", "%MC%", "2400", "%S%", "Solva", "%OPENINGS%", "2279–2361 mm or 2879–2961 mm"}
            << "2320" << 3;
        // 3253 fixed (700 or 900, overlap 20 to 100): no count closes 2090 (3 x 700 would overlap 5),
        // three of 700 close up to 2061, four of 700 or three of 900 from 2499.
        QTest::newRow("fixed widths, overlap too small")
            << "3253" << Fixed << "2090" << "" << "width"
            << QStringList{"WIZ_M_FAIL_FIXED", "%MC%", "2090", "%S%", "Lomira", "%OPENINGS%", "1899–2061 mm or 2499–2741 mm"}
            << "2060" << 3;
        // 3252 (free widths, the colouring's range 970 to 9200) with side panels on both sides.
        QTest::newRow("total width too large")
            << "3252" << NoPrompt << "2400" << "9241" << "total width"
            << QStringList{"WIZ_M_FAIL_T_WIDTH", "%MIN%", "1010", "%MAX%", "9240"} << "2400" << 2;
    }
    void forwardRefusesARedValue()
    {
        QFETCH(QString, style);
        QFETCH(int, widthAnswer);
        QFETCH(QString, width);
        QFETCH(QString, total);
        QFETCH(QString, redBox);
        QFETCH(QStringList, message);
        QFETCH(QString, goodWidth);
        QFETCH(int, goodDoors);
        frmNew &w = *wizard;
        toMeasurements(w, 12, 1, style, widthAnswer);
        if (QTest::currentTestFailed())
            return;
        typeInto(w.txtDepth[0], QStringLiteral("600"));
        typeInto(w.txtWidth[0], width);
        if (!total.isEmpty())
            typeInto(w.txtWidth2, total);
        TestSupport::messages().answer(Msg::Ok);
        click(w.picForward);
        QCOMPARE(redBoxes(w), QStringList{redBox});
        QCOMPARE(w.mCurrentStep, int16_t(2));
        const auto &shown = TestSupport::messages().shown();
        QCOMPARE(shown.size(), size_t(1));
        QCOMPARE(shown[0].box.text, composed(message));
        if (style == QStringLiteral("3254")) {
            // For a person to look at: the red width and the openings named under the boxes.
            const QString picture = QDir(qEnvironmentVariable("SORN_BUILD_DIR")).filePath("wizard-fixed-openings.png");
            QVERIFY(w.grab().save(picture));
        }

        typeInto(w.txtWidth[0], goodWidth);
        click(w.picForward);
        QCOMPARE(TestSupport::messages().shown().size(), size_t(1));
        QCOMPARE(w.mCurrentStep, int16_t(6));
        QCOMPARE(w.mDoors().NumDoors(), goodDoors);
        QCOMPARE(redBoxes(w), QStringList());
    }

    // Folding doors of 300 to 600 mm: the step accepts for n doors n x 300 to n x 600, shows that
    // range, chooses the first material it offers, and Finish prices every door. Openings outside
    // that range are refused with the range for the number of doors.
    void foldingDoorsArePriced_data()
    {
        QTest::addColumn<int>("doors");
        QTest::addColumn<QString>("width");
        QTest::addColumn<QStringList>("refusal"); // empty: accepted
        const auto tooNarrow = [](const char *width, const char *least) {
            return QStringList{"WIZ_M_FAIL_MIN", "%MC%", width, "%MW%", least};
        };
        const auto tooWide = [](const char *width, const char *most) {
            return QStringList{"WIZ_M_FAIL_MAX", "%MC%", width, "%MW%", most};
        };
        QTest::newRow("one door, 300") << 1 << "300" << QStringList{};
        QTest::newRow("one door, 450") << 1 << "450" << QStringList{};
        QTest::newRow("one door, 600") << 1 << "600" << QStringList{};
        QTest::newRow("one door, 601") << 1 << "601" << tooWide("601", "600");
        QTest::newRow("two doors, 600") << 2 << "600" << QStringList{};
        QTest::newRow("two doors, 601") << 2 << "601" << QStringList{};
        QTest::newRow("two doors, 999") << 2 << "999" << QStringList{};
        QTest::newRow("two doors, 1200") << 2 << "1200" << QStringList{};
        QTest::newRow("two doors, 599") << 2 << "599" << tooNarrow("599", "600");
        QTest::newRow("two doors, 500") << 2 << "500" << tooNarrow("500", "600");
        QTest::newRow("two doors, 1201") << 2 << "1201" << tooWide("1201", "1200");
    }
    void foldingDoorsArePriced()
    {
        QFETCH(int, doors);
        QFETCH(QString, width);
        QFETCH(QStringList, refusal);
        frmNew &w = *wizard;
        toMeasurements(w, 14, -1, QStringLiteral("3260"), NoPrompt);
        if (QTest::currentTestFailed())
            return;
        w.cmbDoorNo->setCurrentIndex(w.cmbDoorNo->findData(doors));
        QCOMPARE(w.lblWidthMinMax->text(), QStringLiteral("(%1-%2)").arg(300 * doors).arg(600 * doors));
        typeInto(w.txtWidth[0], width);
        TestSupport::messages().answer(Msg::Ok);
        click(w.picForward);
        // The count chosen before the width stays; the box is red exactly where Forward refuses.
        QCOMPARE(w.mDoors().NumDoors(), doors);
        QCOMPARE(red(w.txtWidth[0]), !refusal.isEmpty());
        if (!refusal.isEmpty()) {
            QCOMPARE(w.mCurrentStep, int16_t(2));
            QCOMPARE(TestSupport::messages().shown().size(), size_t(1));
            QCOMPARE(TestSupport::messages().shown()[0].box.text, composed(refusal));
            return;
        }
        QCOMPARE(TestSupport::messages().shown().size(), size_t(0));
        QCOMPARE(w.mCurrentStep, int16_t(6));
        // The first material offered is chosen and framed without a click.
        const QList<PicViewerWidget::EntryInfo> materials = w.pvFoldingMaterials->entries();
        QVERIFY(!materials.isEmpty());
        QCOMPARE(w.pvFoldingMaterials->SelectedId(), materials.first().id);
        QCOMPARE(w.mDoors().gFoldingDoorMaterial, materials.first().id);
        click(w.picForward);
        QCOMPARE(w.mCurrentStep, int16_t(5));
        click(w.picForward); // Finish
        QVERIFY(!w.isVisible());

        QVERIFY(gProject());
        SornProject &project = *gProject();
        QCOMPARE(int(project.gDoors()->NumDoors()), doors);
        int doorLines = 0;
        for (const auto &line : project.gArticles)
            if (line && line->gId == 4400) { // white, 189.00 a door
                ++doorLines;
                QCOMPARE(line->gPrice, 189.0);
                QCOMPARE(line->gCutoffLength, float(project.DoorWidth()));
            }
        QCOMPARE(doorLines, doors);
        QVERIFY(project.CalcTotal(false).toDouble() >= 189.0 * doors);
    }

    // A material clicked on the door details stays when the user goes back and changes the opening
    // while the material is still offered.
    void foldingMaterialChosenStays()
    {
        frmNew &w = *wizard;
        toMeasurements(w, 14, -1, QStringLiteral("3260"), NoPrompt);
        if (QTest::currentTestFailed())
            return;
        typeInto(w.txtWidth[0], QStringLiteral("1000"));
        click(w.picForward);
        QCOMPARE(w.mCurrentStep, int16_t(6));
        QCOMPARE(w.mDoors().gFoldingDoorMaterial, 41); // the first, white
        const int position = int(w.pvFoldingMaterials->shownIds().indexOf(42));
        QVERIFY(position >= 0);
        QTest::mouseClick(w.pvFoldingMaterials->viewport(), Qt::LeftButton, {},
                          w.pvFoldingMaterials->entryRect(position).center());
        QCOMPARE(w.mDoors().gFoldingDoorMaterial, 42);

        click(w.picBack);
        QCOMPARE(w.mCurrentStep, int16_t(2));
        typeInto(w.txtWidth[0], QStringLiteral("1100"));
        click(w.picForward);
        QCOMPARE(w.mCurrentStep, int16_t(6));
        QCOMPARE(w.pvFoldingMaterials->SelectedId(), 42);
        QCOMPARE(w.mDoors().gFoldingDoorMaterial, 42);
    }

    // Position stops: offered for a style that has them, ticked and counted; after a change to a
    // style without them (Lomira) the box is neither offered nor ticked, the door set counts none
    // and the summary says so.
    void positionStopsOnlyWhereTheStyleHasThem()
    {
        frmNew &w = *wizard;
        toMeasurements(w, 12, 1, QStringLiteral("3252"), NoPrompt);
        if (QTest::currentTestFailed())
            return;
        typeInto(w.txtDepth[0], QStringLiteral("600"));
        typeInto(w.txtWidth[0], QStringLiteral("2400"));
        click(w.picForward);
        QCOMPARE(w.mCurrentStep, int16_t(6));
        QVERIFY(w.chkPositionStop->isVisible());
        QVERIFY(w.chkPositionStop->isEnabled());
        QTest::mouseClick(w.chkPositionStop, Qt::LeftButton, {}, QPoint(5, w.chkPositionStop->height() / 2));
        QVERIFY(w.chkPositionStop->isChecked());
        QCOMPARE(w.mDoors().gPositionStopQty, 2);

        click(w.picBack);
        QCOMPARE(w.mCurrentStep, int16_t(2));
        click(w.picBack);
        QCOMPARE(w.mCurrentStep, int16_t(1));
        toMeasurementsFromTheStyles(w, QStringLiteral("3253"), Free);
        if (QTest::currentTestFailed())
            return;
        typeInto(w.txtWidth[0], QStringLiteral("2400"));
        click(w.picForward);
        QCOMPARE(w.mCurrentStep, int16_t(6));
        QVERIFY(!w.chkPositionStop->isVisible());
        QVERIFY(!w.chkPositionStop->isEnabled());
        QVERIFY(!w.chkPositionStop->isChecked());
        QCOMPARE(w.mDoors().gPositionStopQty, 0);

        click(w.picForward);
        QCOMPARE(w.mCurrentStep, int16_t(4));
        click(w.picEThumb[9]); // the own solution
        click(w.picForward);
        QCOMPARE(w.mCurrentStep, int16_t(5));
        QCOMPARE(summaryValue(w, T("WIZ_POSITIONSTOP")), T("WIZ_NO"));
    }
};

SORN_TEST_MAIN(WizardLimitsTest)
#include "tst_wizardlimits.moc"
