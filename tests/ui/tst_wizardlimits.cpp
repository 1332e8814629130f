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

// The user's choice of a door count: a click into the box, then the arrow keys to the count (away
// and back where it is selected already), each step chosen as the user goes.
void chooseDoorCount(frmNew &w, int count)
{
    QComboBox *combo = w.cmbDoorNo;
    QTest::mouseClick(combo->lineEdit(), Qt::LeftButton);
    const int target = combo->findData(count);
    QVERIFY2(target >= 0, qPrintable(QString::number(count)));
    if (combo->currentIndex() == target)
        QTest::keyClick(combo, target > 0 ? Qt::Key_Up : Qt::Key_Down);
    while (combo->currentIndex() < target)
        QTest::keyClick(combo, Qt::Key_Down);
    while (combo->currentIndex() > target)
        QTest::keyClick(combo, Qt::Key_Up);
    QCOMPARE(combo->currentText(), QString::number(count));
}

// The colour a box is drawn with in its background, right of its text.
QColor drawnBackground(QWidget *box) { return box->grab().toImage().pixelColor(box->width() - 6, box->height() / 2); }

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

    // A count the user chose stays while the list rebuilt after a new overlap or width still offers
    // it, even where the list would preselect another; a count no longer offered falls back to the
    // list's own and the step says which count was dropped, why and what is offered now. Vestra:
    // doors 500 to 1600 mm, overlap 30 to 80, proposed 50; Solva: doors of 800 or 1000 mm.
    void chosenDoorCountStays_data()
    {
        QTest::addColumn<QString>("style");
        QTest::addColumn<QString>("width");   // typed before the count is chosen ("" none)
        QTest::addColumn<QString>("overlap"); // typed before the count is chosen ("" as proposed)
        QTest::addColumn<int>("chosen");
        QTest::addColumn<QString>("box"); // left with a new text after the choice
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<int>>("offered");
        QTest::addColumn<int>("selected"); // 0 none
        QTest::addColumn<double>("doorWidth");
        QTest::addColumn<QStringList>("rule"); // the notice's first sentence, empty: no notice
        QTest::addColumn<QStringList>("offeredNow");
        using L = QList<int>;
        const QStringList none;
        const auto dropped = [](const char *count, const char *overlap, const char *low, const char *high,
                                const char *width) {
            return QStringList{"WIZ_DOOR_NO_DROPPED", "%COUNT%", count, "%OVERLAP%", overlap, "%MIN%",
                               low,                   "%MAX%",   high,  "%WIDTH%",   width};
        };
        const auto now = [](const char *counts) { return QStringList{"WIZ_DOOR_NO_OFFERED", "%COUNTS%", counts}; };
        QTest::newRow("2400, 3 doors, overlap 80: 3 stay, not the 2 preselected")
            << "3252" << "2400" << "" << 3 << "overlap" << "80" << L{2, 3, 4, 5} << 3 << 2560.0 / 3 << none << none;
        QTest::newRow("2400, 4 doors, overlap 30")
            << "3252" << "2400" << "" << 4 << "overlap" << "30" << L{2, 3, 4, 5} << 4 << 622.5 << none << none;
        QTest::newRow("2400, 3 doors, width 3000")
            << "3252" << "2400" << "" << 3 << "width" << "3000" << L{2, 3, 4, 5, 6} << 3 << 3100.0 / 3 << none << none;
        QTest::newRow("2380, 5 doors, overlap 80 to 30: five close 2380")
            << "3252" << "2380" << "80" << 5 << "overlap" << "30" << L{2, 3, 4, 5} << 5 << 500.0 << none << none;
        QTest::newRow("2379, 5 doors, overlap 80 to 30: five close 2380 at least")
            << "3252" << "2379" << "80" << 5 << "overlap" << "30" << L{2, 3, 4} << 2 << 0.0
            << dropped("5", "30", "2380", "7880", "2379") << now("2–4");
        QTest::newRow("3150, 2 doors, overlap 80: two close 3120 at most")
            << "3252" << "3150" << "" << 2 << "overlap" << "80" << L{3, 4, 5, 6} << 4 << 0.0
            << dropped("2", "80", "920", "3120", "3150") << now("3–6");
        QTest::newRow("2400, 5 doors, width 2000")
            << "3252" << "2400" << "" << 5 << "width" << "2000" << L{2, 3, 4} << 2 << 0.0
            << dropped("5", "50", "2300", "7800", "2000") << now("2–4");
        QTest::newRow("2400, 2 doors, width 800: no count fits")
            << "3252" << "2400" << "" << 2 << "width" << "800" << L{} << 0 << 0.0
            << dropped("2", "50", "950", "3150", "800") << QStringList{"WIZ_DOOR_NO_OFFERED_NONE"};
        QTest::newRow("Solva, 3 doors, width 2320: three of 800 overlap least")
            << "3254" << "" << "" << 3 << "width" << "2320" << L{3} << 3 << 800.0 << none << none;
        QTest::newRow("Solva, 3 doors, width 3000: four of 800 overlap least")
            << "3254" << "" << "" << 3 << "width" << "3000" << L{4} << 4 << 0.0
            << QStringList{"WIZ_DOOR_NO_DROPPED_FIXED", "%COUNT%", "3", "%S%", "Solva", "%WIDTH%", "3000", "%MW%", "800"}
            << now("4");
    }
    void chosenDoorCountStays()
    {
        QFETCH(QString, style);
        QFETCH(QString, width);
        QFETCH(QString, overlap);
        QFETCH(int, chosen);
        QFETCH(QString, box);
        QFETCH(QString, text);
        QFETCH(QList<int>, offered);
        QFETCH(int, selected);
        QFETCH(double, doorWidth);
        QFETCH(QStringList, rule);
        QFETCH(QStringList, offeredNow);
        frmNew &w = *wizard;
        toMeasurements(w, 12, 1, style, NoPrompt);
        if (QTest::currentTestFailed())
            return;
        typeInto(w.txtDepth[0], QStringLiteral("600"));
        if (!width.isEmpty())
            typeInto(w.txtWidth[0], width);
        if (!overlap.isEmpty())
            typeInto(w.txtDoorOverlap, overlap);
        chooseDoorCount(w, chosen);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(w.mDoors().NumDoors(), chosen);
        typeInto(box == QStringLiteral("width") ? w.txtWidth[0] : w.txtDoorOverlap, text);
        QTest::mouseClick(w.txtHeight, Qt::LeftButton); // the box is left

        QCOMPARE(WizardFixture::comboData(w.cmbDoorNo), offered);
        QCOMPARE(w.cmbDoorNo->currentText(), selected ? QString::number(selected) : QString());
        if (selected)
            QCOMPARE(w.mDoors().NumDoors(), selected);
        if (rule.isEmpty()) {
            QVERIFY(!w.lblDoorNoNotice->isVisible());
            QCOMPARE(w.lblDoorNoNotice->text(), QString());
            QCOMPARE(w.GetDoorWidth(), doorWidth);
            click(w.picForward);
            QCOMPARE(TestSupport::messages().shown().size(), size_t(0));
            QCOMPARE(w.mCurrentStep, int16_t(6));
            QCOMPARE(w.mDoors().NumDoors(), chosen);
            return;
        }
        QVERIFY(w.lblDoorNoNotice->isVisible());
        QCOMPARE(w.lblDoorNoNotice->text(), composed(rule) + QLatin1Char(' ') + composed(offeredNow));
        if (style == QStringLiteral("3252") && text == QStringLiteral("80")) {
            // For a person to look at: the notice under the step's warnings.
            const QString picture = QDir(qEnvironmentVariable("SORN_BUILD_DIR")).filePath("wizard-door-count-notice.png");
            QVERIFY(w.grab().save(picture));
        }
        // The user's next choice among several is theirs: the notice has been read.
        if (offered.size() > 1) {
            chooseDoorCount(w, offered.last());
            QVERIFY(!w.lblDoorNoNotice->isVisible());
            QCOMPARE(w.mDoors().NumDoors(), offered.last());
        }
    }

    // Solva's overlap follows its fixed doors: the box is disabled and looks it (the button face
    // behind grey text, as a user sees it), and a click into it followed by typing changes no box,
    // wherever the user was before.
    void disabledOverlapTakesNoTyping_data()
    {
        QTest::addColumn<QString>("before");
        QTest::newRow("after the door count") << "door count";
        QTest::newRow("after the width") << "width";
        QTest::newRow("after the depth") << "depth";
    }
    void disabledOverlapTakesNoTyping()
    {
        QFETCH(QString, before);
        frmNew &w = *wizard;
        toMeasurements(w, 12, 1, QStringLiteral("3254"), NoPrompt);
        if (QTest::currentTestFailed())
            return;
        typeInto(w.txtDepth[0], QStringLiteral("600"));
        typeInto(w.txtWidth[0], QStringLiteral("2320"));
        if (before == QStringLiteral("door count"))
            QTest::mouseClick(w.cmbDoorNo->lineEdit(), Qt::LeftButton);
        else if (before == QStringLiteral("depth"))
            QTest::mouseClick(w.txtDepth[0], Qt::LeftButton);
        QCOMPARE(w.txtDoorOverlap->text(), QStringLiteral("40")); // three doors of 800

        QVERIFY(!w.txtDoorOverlap->isEnabled());
        const QPalette standard = QApplication::palette(w.txtDoorOverlap);
        QCOMPARE(w.txtDoorOverlap->palette().color(QPalette::Disabled, QPalette::Text),
                 standard.color(QPalette::Disabled, QPalette::Text));
        QVERIFY(drawnBackground(w.txtDoorOverlap) != drawnBackground(w.txtHeight));
        QCOMPARE(drawnBackground(w.txtDoorOverlap), standard.color(QPalette::Disabled, QPalette::Button));
        const QString picture = QDir(qEnvironmentVariable("SORN_BUILD_DIR")).filePath("wizard-solva-overlap.png");
        QVERIFY(w.grab().save(picture));

        QTest::mouseClick(w.txtDoorOverlap, Qt::LeftButton);
        QTest::keyClicks(nullptr, QStringLiteral("55")); // to whatever has the keyboard
        QCOMPARE(w.txtDoorOverlap->text(), QStringLiteral("40"));
        QCOMPARE(w.cmbDoorNo->currentText(), QStringLiteral("3"));
        QCOMPARE(w.txtWidth[0]->text(), QStringLiteral("2320"));
        QCOMPARE(w.txtDepth[0]->text(), QStringLiteral("600"));
        QCOMPARE(QApplication::focusWidget(), nullptr); // the box the user was in has been left
        click(w.picForward);
        QCOMPARE(TestSupport::messages().shown().size(), size_t(0));
        QCOMPARE(w.mCurrentStep, int16_t(6));
        QCOMPARE(w.mDoors().NumDoors(), 3);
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
