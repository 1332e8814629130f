// The new-project wizard's window on the demo catalogue: its set-up, the door kind, layout and
// style steps, the fixed-or-free width question, the navigation and the pointer help texts.
#include "CComboMouseHandler.h"
#include "CDoorContainer.h"
#include "KOVAPictureBox.h"
#include "MainWindowFixture.h"
#include "PictureBox.h"
#include "Twips.h"
#include "RecordingWizardHost.h"
#include "WizardFixture.h"
#include "frmNew.h"
#include "modExtra.h"
#include "modMain.h"
#include "modPrint.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRadioButton>

using WizardFixture::T;
using WizardFixture::kindOption;
using WizardFixture::comboData;

namespace {

// Collects the tags of the style pictures still shown, in array order. Hidden places drop out, so
// the list holds the offered style ids in the order they are placed.
QStringList styleTags(const frmNew &w)
{
    QStringList tags;
    for (const KOVAPictureBox *box : w.picDoorType)
        if (!box->isHidden())
            tags << box->Tag();
    return tags;
}

// Walks the six layout options and returns the indices of those that are enabled.
QList<int> enabledLayouts(const frmNew &w)
{
    QList<int> enabled;
    for (int i = 0; i < 6; ++i)
        if (w.optType[i]->isEnabled())
            enabled << i;
    return enabled;
}

// The door-kind option whose tag is the kind's id.
void chooseKind(frmNew &w, int kind)
{
    // A kind with no option fails the check and returns from this helper before the click.
    QRadioButton *option = kindOption(w, kind);
    QVERIFY(option);
    option->click();
}

// Sends a button-less mouse move straight to the widget. sendEvent delivers it synchronously, so
// the pointer-help label can be read on the next line without moving the real cursor.
void moveOver(QWidget *target, QPoint at = QPoint(2, 2))
{
    QMouseEvent move(QEvent::MouseMove, at, target->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &move);
}

// Title labels carry their colour in the Window role of their palette.
QColor titleColour(const QLabel *label) { return label->palette().color(QPalette::Window); }

// Changes the demo catalogue directly. An invalid recordset fails the check with the SQL text as
// its message.
void execSql(const QString &sql)
{
    QVERIFY2(gCon().GetRecordset(sql).isValid(), qPrintable(sql));
}

} // namespace

// Each case builds its own frmNew on the shared host. initTestCase lays out the program folder
// once, init calls freshCase(host, 1) before every case, and cleanup requires that no host call
// was recorded.
class WizardWindowTest : public QObject
{
    Q_OBJECT

private:
    RecordingWizardHost host;

private slots:
    void initTestCase() { QVERIFY(WizardFixture::layOutProgram()); }
    void init() { QVERIFY(WizardFixture::freshCase(host, 1)); }
    void cleanup()
    {
        // Nothing of the main window is asked before the wizard finishes.
        QCOMPARE(host.calls, QStringList());
    }
    void cleanupTestCase() { ProgramState::reset(); }

    void loadsOnStepZero()
    {
        // The preset -1 is overwritten, so the 0 read below shows that building the window resets
        // the flag.
        gNewProjectCancelled() = -1;
        frmNew w(host);
        QCOMPARE(w.windowTitle(), T("TITLE_NEW_PROJECT"));
        QCOMPARE(w.size(), QSize(1033, 687));
        int visible = 0;
        // Every step frame sits at frame 0's position, and only one of them is shown.
        for (QFrame *step : w.frmStep) {
            visible += step->isHidden() ? 0 : 1;
            QCOMPARE(step->pos(), w.frmStep[0]->pos());
        }
        QCOMPARE(visible, 1);
        QVERIFY(!w.frmStep[0]->isHidden());
        QCOMPARE(w.mCurrentStep, int16_t(0));
        QCOMPARE(w.lblStepHelp->text(), T("HELP_0"));
        QCOMPARE(gNewProjectCancelled(), int16_t(0));
        QVERIFY(!w.chkPositionStop->isHidden());
        // This is the concept 1 title colour; loadsUnderConceptFour expects a different one.
        QCOMPARE(titleColour(w.lblDesignType), QColor(204, 22, 44));

        // The kinds of the demo in their order, element 1 selected: step 1 holds its styles.
        QCOMPARE(w.optDoorType.size(), size_t(4));
        QVERIFY(w.optDoorType[0]->isHidden());
        QCOMPARE(w.optDoorType[1]->property("Tag").toString(), QStringLiteral("12"));
        QVERIFY(w.optDoorType[1]->isChecked());
        // Element 0 is the template, so a 700-twip gap to element 2 means 350 twips per element.
        QCOMPARE(w.optDoorType[2]->y() - w.optDoorType[0]->y(), Twips::toPixels(700));
        QCOMPARE(w.mDoors().gType, 12);
        // The sliding kind offers 3253, 3254 and 3252 in that order, and the first becomes the
        // door set's style.
        QCOMPARE(styleTags(w), (QStringList{"3253", "3254", "3252"}));
        QCOMPARE(w.mDoors().Style(), 3253);
        QCOMPARE(w.mLayoutType, int16_t(0));

        QCOMPARE(comboData(w.cmbWallType), (QList<int>{6, 7}));
        QCOMPARE(w.cmbWallType->currentIndex(), 0);
        QVERIFY(w.cmbInteriorModel->isHidden()); // concept 1 has no interior models
        QCOMPARE(w.optType[1]->text(), T("WIZ_NEW_S1_O2"));
        QCOMPARE(w.cmdForward->text(), T("WIZARD_FORWARD"));
        QVERIFY(w.cmdForward->isHidden());
        QVERIFY(!w.imgSornLogo->pixmap().isNull());
        // mobjDoorNo is hooked to the edit line of cmbDoorNo, not to the combo itself.
        QVERIFY(w.mobjDoorNo && w.mobjDoorNo->editWindow() == w.cmbDoorNo->lineEdit());
        QCOMPARE(MainWindowFixture::loggedErrors().size(), 0);
    }

    void loadsUnderConceptFour()
    {
        QVERIFY(WizardFixture::loadDemoCopy(4));
        // Keys ending in _4 are inserted before the window is built, and the window then shows
        // them instead of the plain HELP_0 and HELP_6.
        WizardFixture::translator().texts.insert(QStringLiteral("HELP_0_4"), QStringLiteral("help of concept 4"));
        WizardFixture::translator().texts.insert(QStringLiteral("HELP_6_4"), QStringLiteral("details of concept 4"));
        frmNew w(host);
        QCOMPARE(w.lblStepHelp->text(), QStringLiteral("help of concept 4"));
        // Under concept 4 the position-stop box is both hidden and disabled.
        QVERIFY(w.chkPositionStop->isHidden());
        QVERIFY(!w.chkPositionStop->isEnabled());
        for (QLabel *title : {w.lblDesignType, w.lblDoorType, w.lblHelp, w.lblDoor[7], w.lblEnv[0], w.lblFillingsSelect})
            QCOMPARE(titleColour(title), QColor(46, 74, 149));
        w.GotoStep(6);
        QCOMPARE(w.lblStepHelp->text(), QStringLiteral("details of concept 4"));
        QVERIFY(w.chkPositionStop->isHidden());
        // Interior models of the concept; "no doors" leaves out model 1.
        QVERIFY(!w.cmbInteriorModel->isHidden());
        QCOMPARE(comboData(w.cmbInteriorModel), (QList<int>{1, 2, 3, 4, 5}));
        // Choosing the doorless kind refills the combo without model 1 and selects its first
        // entry. Choosing folding brings model 1 back.
        chooseKind(w, 15);
        QCOMPARE(comboData(w.cmbInteriorModel), (QList<int>{2, 3, 4, 5}));
        QCOMPARE(w.cmbInteriorModel->currentIndex(), 0);
        chooseKind(w, 14);
        QCOMPARE(comboData(w.cmbInteriorModel), (QList<int>{1, 2, 3, 4, 5}));
    }

    void hiddenDoorsLeaveTheDoorlessLayouts()
    {
        // The switch is set before the window is built.
        gHideDoors() = 1;
        frmNew w(host);
        QList<int> shown;
        for (int i = 0; i < 6; ++i)
            if (!w.optType[i]->isHidden() && !w.picLayout[i]->isHidden())
                shown << i;
        QCOMPARE(shown, (QList<int>{0, 5}));
        // The layout frame shrinks to 1155 twips at 15 twips per pixel, which is 77 pixels.
        QCOMPARE(w.frmLayout->height(), 1155 / 15);
    }

    void offeredKindsFollowTheLanguage()
    {
        // The language texts stay in place for the rest of the case. The inner scope destroys the
        // first window before the second is built.
        WizardFixture::translator().texts.insert(QStringLiteral("SHOW_DOORS"), QStringLiteral("0"));
        {
            frmNew w(host);
            QCOMPARE(w.optDoorType.size(), size_t(2));
            QCOMPARE(w.optDoorType[1]->objectName(), QStringLiteral("optDoorType(1)"));
            QCOMPARE(w.optDoorType[1]->property("Tag").toString(), QStringLiteral("15"));
            // With doors off, only the doorless layouts 0 and 5 can be chosen.
            QCOMPARE(enabledLayouts(w), (QList<int>{0, 5}));
        }
        WizardFixture::translator().texts.insert(QStringLiteral("SHOW_DOORS"), QStringLiteral("abc"));
        // "abc" is not a number, so doors stay on while folding goes. This gives the template,
        // sliding and the doorless kind at element 2.
        WizardFixture::translator().texts.insert(QStringLiteral("SHOW_FOLDING_DOORS"), QStringLiteral("0"));
        frmNew w(host);
        QCOMPARE(w.optDoorType.size(), size_t(3));
        QCOMPARE(w.optDoorType[2]->objectName(), QStringLiteral("optDoorType(2)"));
        QCOMPARE(w.optDoorType[2]->property("Tag").toString(), QStringLiteral("15"));
    }

    // No kind offered: the wizard works as for "no doors".
    void noKindOfferedActsAsNoDoors()
    {
        // The kind group's rows and choices are deleted, then the lists are reset and the
        // catalogue is loaded again, so the window is built from the emptied group.
        execSql(QStringLiteral("delete from uc_rows where uc_id in (select id from user_choices where ucg_id = 3)"));
        execSql(QStringLiteral("delete from user_choices where ucg_id = 3"));
        CatalogueLists::reset();
        modMain::LoadCatalogue(CatalogueSelection{1, 1, 1});
        frmNew w(host);
        // Only the template element remains, and the door set takes the doorless kind with no
        // doors.
        QCOMPARE(w.optDoorType.size(), size_t(1));
        QCOMPARE(enabledLayouts(w), (QList<int>{0, 5}));
        QCOMPARE(w.mDoors().NumDoors(), 0);
        QCOMPARE(w.mDoors().gType, 15);
    }

    void kindsLayoutsAndStyles_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QList<int>>("layouts");
        QTest::addColumn<int>("numDoors"); // -1: left as it was (7)
        QTest::addColumn<QString>("kindText");
        QTest::addColumn<bool>("chooser");
        QTest::addColumn<bool>("doorChoices");
        QTest::addColumn<QStringList>("styles");
        // Sliding enables layouts 1 to 4, leaves the door count and sets the text "door". Folding
        // enables no layout, sets one door and the text "divider", and hides the chooser. Doorless
        // enables 0 and 5, sets zero doors, leaves the text and hides the door choices.
        QTest::newRow("sliding") << 12 << QList<int>{1, 2, 3, 4} << -1 << "door" << true << true
                                 << QStringList{"3253", "3254", "3252"};
        QTest::newRow("folding") << 14 << QList<int>{} << 1 << "divider" << false << true << QStringList{"3260"};
        QTest::newRow("no doors") << 15 << QList<int>{0, 5} << 0 << "before" << true << false
                                  << QStringList{"3253", "3254", "3252"};
        QTest::newRow("unknown id acts as sliding") << 99 << QList<int>{1, 2, 3, 4} << -1 << "door" << true << true
                                                    << QStringList{"3253", "3254", "3252"};
    }
    void kindsLayoutsAndStyles()
    {
        QFETCH(int, kind);
        QFETCH(QList<int>, layouts);
        QFETCH(int, numDoors);
        QFETCH(QString, kindText);
        QFETCH(bool, chooser);
        QFETCH(bool, doorChoices);
        QFETCH(QStringList, styles);
        frmNew w(host);
        // Start from folding doors with a chosen layout and marks that a kind choice must clear.
        chooseKind(w, 14);
        // Sliding with layout 2 sets an allowance of 20, which the kind change must reset to 0.
        chooseKind(w, 12);
        w.optType[2]->click();
        QCOMPARE(w.mSidePanelAllowance, int16_t(20));
        w.chkExView[0]->setChecked(true);
        // Seven doors and the text "before" are markers: a kind that does not set them leaves them
        // as they are.
        w.mDoors().LetNumDoors(7);
        gDoorKindText() = QStringLiteral("before");
        // Element 3 is retagged with the row's kind, so one option carries each id under test,
        // including the unknown 99.
        w.optDoorType[3]->setProperty("Tag", QString::number(kind));
        w.optDoorType[3]->click();

        QCOMPARE(w.mDoors().gType, kind);
        QCOMPARE(enabledLayouts(w), layouts);
        for (QRadioButton *layout : w.optType)
            QVERIFY(!layout->isChecked());
        QCOMPARE(w.mSidePanelAllowance, int16_t(0));
        QCOMPARE(w.mDoors().NumDoors(), numDoors < 0 ? 7 : numDoors);
        QCOMPARE(gDoorKindText(), kindText);
        QCOMPARE(!w.picDoorChoser->isHidden(), chooser);
        QCOMPARE(w.picDoorChoser->isEnabled(), chooser);
        QCOMPARE(!w.frmDoorChoices->isHidden(), doorChoices);
        // Only the doorless kind keeps chkExView[0] ticked, and the tick set above is cleared for
        // every other kind.
        QCOMPARE(w.chkExView[0]->isChecked(), kind == 15);
        QCOMPARE(styleTags(w), styles);
        QCOMPARE(w.mDoors().Style(), styles.first().toInt());
    }

    // The same kind again keeps the measurements but deselects the layout and reselects the first
    // style; another kind empties the four boxes.
    void sameKindKeepsTheMeasurements()
    {
        frmNew w(host);
        w.txtWidth[0]->setText(QStringLiteral("2400"));
        w.txtHeight->setText(QStringLiteral("2300"));
        w.txtDepth[0]->setText(QStringLiteral("600"));
        w.txtCeiling->setText(QStringLiteral("2400"));
        w.txtWidth[1]->setText(QStringLiteral("900"));
        // The layout and style handlers are called directly rather than through clicks.
        w.picLayout_Click(3);
        QVERIFY(w.optType[3]->isChecked());
        QCOMPARE(w.mLayoutType, int16_t(3));
        w.picDoorType_Click(2);
        QCOMPARE(w.mDoors().Style(), 3252);

        chooseKind(w, 12);
        QCOMPARE(w.txtWidth[0]->text(), QStringLiteral("2400"));
        QCOMPARE(w.txtCeiling->text(), QStringLiteral("2400"));
        QVERIFY(!w.optType[3]->isChecked());
        QCOMPARE(w.mDoors().Style(), 3253);
        // The chosen style is framed in black, and the others in grey (200).
        QCOMPARE(w.picDoorType[0]->frameColor(), QColor(0, 0, 0));
        QCOMPARE(w.picDoorType[2]->frameColor(), QColor(200, 200, 200));

        // Switching to doorless empties width 0, height, depth 0 and ceiling, but not width 1.
        chooseKind(w, 15);
        for (QLineEdit *box : {w.txtWidth[0], w.txtHeight, w.txtDepth[0], w.txtCeiling})
            QVERIFY(box->text().isEmpty());
        QCOMPARE(w.txtWidth[1]->text(), QStringLiteral("900"));
    }

    void layoutAllowancesAndDisabledPictures()
    {
        frmNew w(host);
        const int allowances[6] = {0, 40, 20, 20, 0, 0};
        // chkExView[0] is ticked before each click to show that every layout click clears it. The
        // allowance follows the same table as the pure test.
        for (int i = 1; i <= 4; ++i) {
            w.chkExView[0]->setChecked(true);
            w.picLayout_Click(int16_t(i));
            QVERIFY(w.optType[i]->isChecked());
            QCOMPARE(w.mLayoutType, int16_t(i));
            QCOMPARE(int(w.mSidePanelAllowance), allowances[i]);
            QVERIFY(!w.chkExView[0]->isChecked());
        }
        // Layout 0 is disabled for sliding doors: its picture selects nothing.
        w.picLayout_Click(0);
        // The click on layout 0 changes nothing, so layout 4 from the loop stays chosen.
        QVERIFY(!w.optType[0]->isChecked());
        QVERIFY(w.optType[4]->isChecked());
        QCOMPARE(w.mLayoutType, int16_t(4));
        // The doorless kind enables layouts 0 and 5, and both give no allowance.
        chooseKind(w, 15);
        w.optType[5]->click();
        QCOMPARE(w.mLayoutType, int16_t(5));
        QCOMPARE(w.mSidePanelAllowance, int16_t(0));
        w.optType[0]->click();
        QCOMPARE(w.mSidePanelAllowance, int16_t(0));
        // A click on the picture itself reaches the same handler.
        chooseKind(w, 12);
        QTest::mouseClick(w.picLayout[1], Qt::LeftButton, {}, QPoint(5, 5));
        QVERIFY(w.optType[1]->isChecked());
        QCOMPARE(w.mSidePanelAllowance, int16_t(40));
    }

    // Captions cut after 20 characters, rows without a picture name take no place, a picture name
    // that is not a plain file name shows missing.jpg, and the chosen box is framed.
    void stylePictures()
    {
        // Set-up: one description of exactly 20 characters and one of 21, an empty picture name
        // for 3252, and a picture name for 3254 that is a relative path.
        execSql(QStringLiteral("update art_desc set description = '12345678901234567890' where article_id = 3253"));
        execSql(QStringLiteral("update art_desc set description = '223456789012345678901' where article_id = 3254"));
        execSql(QStringLiteral("update art_desc set description = '0 without picture' where article_id = 3252"));
        execSql(QStringLiteral("update ap_values set sval = '' where article_id = 3252 and ap_id = 1"));
        execSql(QStringLiteral("update ap_values set sval = '../sorn1.ico' where article_id = 3254 and ap_id = 1"));
        frmNew w(host);
        // 3252 loses its place because its picture name is empty, leaving two tags.
        QCOMPARE(styleTags(w), (QStringList{"3253", "3254"}));
        QCOMPARE(w.lblDoor[0]->text(), QStringLiteral("  12345678901234567890"));
        QCOMPARE(w.lblDoor[1]->text(), QStringLiteral("  223456789012345678..."));
        QVERIFY(w.lblDoor[2]->isHidden());
        // The unused third place has an empty tag.
        QCOMPARE(w.picDoorType[2]->Tag(), QString());
        QCOMPARE(w.mDoors().Style(), 3253);
        // With DisplayFit, the scaled picture is compared by size with the file it came from.
        QCOMPARE(w.picDoorType[0]->displaySetting(), KOVAPictureBox::DisplayFit);
        QCOMPARE(w.picDoorType[0]->picture().size(),
                 QImage(ProgramFolder::file(QStringLiteral("\\img\\DoorTypes\\style_lomira.jpg"))).size());
        QCOMPARE(w.picDoorType[1]->picture(),
                 QImage(ProgramFolder::file(QStringLiteral("\\img\\DoorTypes\\missing.jpg"))));

        // A click on a picture chooses its style; a place left empty changes the frames only.
        QTest::mouseClick(w.picDoorType[1], Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(w.mDoors().Style(), 3254);
        QCOMPARE(w.picDoorType[1]->frameColor(), QColor(0, 0, 0));
        QCOMPARE(w.picDoorType[0]->frameColor(), QColor(200, 200, 200));
        // Selecting the empty place moves the black frame, but the style stays 3254.
        w.SelectDoorType(2);
        QCOMPARE(w.mDoors().Style(), 3254);
        QCOMPARE(w.picDoorType[2]->frameColor(), QColor(0, 0, 0));
    }

    // Only eight places; the first stays selected.
    void moreThanEightStyles()
    {
        // Seven articles, 3270 to 3276, are added under 3254's parent and to pc 1, which makes ten
        // styles. The GUID pads the id to 12 digits. Only the first eight fill places, so 3275 and
        // 3276 are not shown.
        for (int id = 3270; id < 3277; ++id) {
            execSql(QStringLiteral("insert into articles (id, article_id, item_id, guid) select %1, 'X%1', 699, "
                                   "printf('0000000A-0000-4000-8000-%012d', %1)").arg(id));
            execSql(QStringLiteral("insert into art_desc (article_id, language_id, description) values (%1, 1, 'Z%1')").arg(id));
            execSql(QStringLiteral("insert into ap_values (article_id, ap_id, sval) values (%1, 1, 'style_solva.jpg')").arg(id));
            execSql(QStringLiteral("insert into art_hier (art_id, parent_art_id) select %1, parent_art_id from art_hier "
                                   "where art_id = 3254 limit 1").arg(id));
            execSql(QStringLiteral("insert into pc_rows (pc_id, guid) select 1, guid from articles where id = %1").arg(id));
        }
        frmNew w(host);
        QCOMPARE(styleTags(w), (QStringList{"3253", "3254", "3252", "3270", "3271", "3272", "3273", "3274"}));
        QCOMPARE(w.mDoors().Style(), 3253);
    }

    void fixedOrFreeWidths_data()
    {
        // Style 3252 has free widths only, 3254 has fixed widths {800, 1000} only, and 3253 has
        // both, so it prompts. option is 0 for custom or 1 for fixed. closeBox closes the prompt
        // instead of clicking Command1.
        QTest::addColumn<int>("style");
        QTest::addColumn<int>("option");  // -2: no prompt expected; -1: left as it opened
        QTest::addColumn<bool>("closeBox");
        QTest::addColumn<bool>("fixed");
        QTest::addColumn<QList<int32_t>>("widths");
        QTest::newRow("free widths only") << 3252 << -2 << false << false << QList<int32_t>{};
        QTest::newRow("fixed widths only") << 3254 << -2 << false << true << QList<int32_t>{800, 1000};
        QTest::newRow("both, custom kept") << 3253 << -1 << false << false << QList<int32_t>{};
        QTest::newRow("both, fixed chosen") << 3253 << 1 << false << true << QList<int32_t>{700, 900};
        // Closing the box after choosing fixed still applies fixed: the choice is read from the
        // options, not from how the prompt was closed.
        QTest::newRow("both, fixed, close box") << 3253 << 1 << true << true << QList<int32_t>{700, 900};
        QTest::newRow("both, custom, close box") << 3253 << 0 << true << false << QList<int32_t>{};
    }
    void fixedOrFreeWidths()
    {
        QFETCH(int, style);
        QFETCH(int, option);
        QFETCH(bool, closeBox);
        QFETCH(bool, fixed);
        QFETCH(QList<int32_t>, widths);
        frmNew w(host);
        // What an earlier style left must go.
        w.mFixedWidths = {1, 2, 3};
        w.mDoors().LetIsFixed(true);
        w.mDoors().LetStyle(style);
        int prompts = 0;
        bool preselectedCustom = false;
        // whenModal runs the lambda when the prompt opens and counts the prompts into prompts.
        WizardFixture::whenModal(
            QStringLiteral("frmFixedOrCustomDoor"),
            [&](QWidget &window) {
                auto &prompt = static_cast<frmFixedOrCustomDoor &>(window);
                // The prompt opens with the custom option preselected.
                preselectedCustom = prompt.optFixedOrCustom[0]->isChecked() && !prompt.IsFixedDoorsSelected();
                QCOMPARE(prompt.windowTitle(), T("FOC_TITLE"));
                QCOMPARE(prompt.optFixedOrCustom[0]->text(), T("FOC_CUSTOM"));
                if (option >= 0)
                    prompt.optFixedOrCustom[option]->click();
                if (closeBox)
                    prompt.close();
                else
                    prompt.Command1->click();
            },
            &prompts);
        w.CheckForFixedDoorWidth();
        // Pending events are processed before the results are read.
        QCoreApplication::processEvents();
        QCOMPARE(prompts, option == -2 ? 0 : 1);
        if (prompts)
            QVERIFY(preselectedCustom);
        QCOMPARE(w.mDoors().IsFixed(), fixed);
        QCOMPARE(w.mFixedWidths, widths);
    }

    void secondStyleReplacesTheWidths()
    {
        frmNew w(host);
        w.mDoors().LetStyle(3254);
        w.CheckForFixedDoorWidth();
        QCOMPARE(w.mFixedWidths, (QList<int32_t>{800, 1000}));
        w.mDoors().LetStyle(3253);
        // The next prompt is answered with option 1, fixed, which gives 3253's widths.
        WizardFixture::answerWidthPrompt(1, false);
        w.CheckForFixedDoorWidth();
        QCOMPARE(w.mFixedWidths, (QList<int32_t>{700, 900}));
        w.mDoors().LetStyle(3252);
        w.CheckForFixedDoorWidth();
        // 3252 has only free widths, so the list empties and fixed is switched off.
        QVERIFY(w.mFixedWidths.isEmpty());
        QVERIFY(!w.mDoors().IsFixed());
    }

    void forwardOnStepZero()
    {
        // Sliding is chosen on load but no layout is, so Forward shows the NOTHING message and
        // stays on step 0.
        frmNew w(host);
        TestSupport::messages().answer(Msg::Ok);
        w.Forward();
        QCOMPARE(w.mCurrentStep, int16_t(0));
        const auto &shown = TestSupport::messages().shown();
        QCOMPARE(shown.size(), size_t(1));
        QCOMPARE(shown[0].box.text, T("NOTHING"));
        QCOMPARE(shown[0].box.style, 0); // OK only, no icon

        chooseKind(w, 14);
        w.Forward();
        QCOMPARE(w.mCurrentStep, int16_t(1));
        // Folding needs no layout: Forward moves to step 1 with layout -1 and no further message.
        QCOMPARE(w.mLayoutType, int16_t(-1));
        QCOMPARE(gNewProjectCancelled(), int16_t(0));
        QCOMPARE(TestSupport::messages().shown().size(), size_t(1));
    }

    // Layouts without doors leave step 0 for the measurements, after the width check of the style.
    void doorlessLayoutGoesToTheMeasurements()
    {
        frmNew w(host);
        chooseKind(w, 15);
        w.optType[5]->click();
        // The preset {5} is cleared because the check for 3253 is answered with custom (-1) before
        // the step changes.
        w.mFixedWidths = {5};
        int prompts = 0;
        WizardFixture::answerWidthPrompt(-1, false, &prompts);
        w.Forward();
        QCOMPARE(prompts, 1);
        QCOMPARE(w.mCurrentStep, int16_t(2));
        QCOMPARE(w.lblStepHelp->text(), T("HELP_2"));
        QVERIFY(w.mFixedWidths.isEmpty()); // the check ran for the first style (3253, custom kept)
    }

    void backFollowsTheTable_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("layout");
        QTest::addColumn<int>("environment");
        QTest::addColumn<int>("to");
        QTest::newRow("1 to 0") << 1 << 12 << 1 << 0 << 0;
        QTest::newRow("2 to 1") << 2 << 12 << 2 << 0 << 1;
        QTest::newRow("2 folding to 1") << 2 << 14 << -1 << 0 << 1;
        QTest::newRow("2 layout 0 to 0") << 2 << 15 << 0 << 0 << 0;
        QTest::newRow("3 to 4") << 3 << 12 << 1 << 0 << 4;
        QTest::newRow("4 layout 5 to 2") << 4 << 15 << 5 << 0 << 2;
        QTest::newRow("5 folding to 6") << 5 << 14 << -1 << 0 << 6;
        QTest::newRow("5 place 9 to 4") << 5 << 15 << 5 << 9 << 4;
        // Environment 3 is not 9, so step 5 goes back to step 3.
        QTest::newRow("5 to 3") << 5 << 12 << 1 << 3 << 3;
        QTest::newRow("6 to 2") << 6 << 12 << 1 << 0 << 2;
        QTest::newRow("7 to 1") << 7 << 12 << 1 << 0 << 1;
        QTest::newRow("0 stays") << 0 << 12 << 1 << 0 << 0;
    }
    void backFollowsTheTable()
    {
        QFETCH(int, from);
        QFETCH(int, kind);
        QFETCH(int, layout);
        QFETCH(int, environment);
        QFETCH(int, to);
        frmNew w(host);
        // The state is set directly, and GotoStep jumps to the start step without passing through
        // the earlier steps.
        w.mDoors().gType = kind;
        w.mLayoutType = int16_t(layout);
        w.mEnvironmentIndex = environment;
        w.GotoStep(int16_t(from));
        // The pointer help is set first, so Back can be seen to clear it.
        w.lblMouseOverHelp->setText(QStringLiteral("pointer help"));
        w.Back();
        QCOMPARE(w.mCurrentStep, int16_t(to));
        QVERIFY(!w.frmStep[to]->isHidden());
        if (to != from)
            QVERIFY(w.frmStep[from]->isHidden());
        QCOMPARE(w.lblStepHelp->text(), T(QStringLiteral("HELP_%1").arg(to).toLatin1().constData()));
        QCOMPARE(w.lblMouseOverHelp->text(), QString());
    }

    // From step 4 with sliding layout 1, Back goes to step 6. The pointer-help label then shows
    // HELP_SELECTED_DOOR followed by the current style's description.
    void backToTheDoorDetailsShowsTheDoor()
    {
        frmNew w(host);
        w.optType[1]->click();
        w.GotoStep(4);
        w.Back();
        QCOMPARE(w.mCurrentStep, int16_t(6));
        QCOMPARE(w.lblMouseOverHelp->text(), T("HELP_SELECTED_DOOR") + QStringLiteral(" Lomira"));
        QCOMPARE(modPrint::GetArticleDesc(3253), QStringLiteral("Lomira"));
    }

    void doorChooserButton()
    {
        frmNew w(host);
        w.GotoStep(1);
        // The door chooser on step 1 leads to step 7, and Back returns from there to step 1.
        QTest::mouseClick(w.picDoorChoser, Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(w.mCurrentStep, int16_t(7));
        QCOMPARE(w.lblStepHelp->text(), T("HELP_7"));
        w.Back();
        QCOMPARE(w.mCurrentStep, int16_t(1));
    }

    void cancelCloseBoxAndEscape_data()
    {
        // how is 0 for the Cancel picture, 1 for the close box and 2 for Escape.
        QTest::addColumn<int>("how");
        QTest::newRow("Cancel picture") << 0;
        QTest::newRow("close box") << 1;
        QTest::newRow("Escape") << 2;
    }
    void cancelCloseBoxAndEscape()
    {
        QFETCH(int, how);
        // The text is preset to "door". Folding changes it to "divider", and every way of
        // cancelling restores "door".
        gDoorKindText() = QStringLiteral("door");
        frmNew w(host);
        chooseKind(w, 14);
        QCOMPARE(gDoorKindText(), QStringLiteral("divider"));
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCOMPARE(gNewProjectCancelled(), int16_t(0));
        if (how == 0)
            QTest::mouseClick(w.picCancel, Qt::LeftButton, {}, QPoint(5, 5));
        else if (how == 1)
            QVERIFY(w.close());
        else
            QTest::keyClick(&w, Qt::Key_Escape);
        QVERIFY(!w.isVisible());
        QCOMPARE(w.result(), int(QDialog::Rejected));
        // All three ways hide the window, reject the dialog and set the cancelled flag to -1.
        QCOMPARE(gNewProjectCancelled(), int16_t(-1));
        // The door-kind text of the open project is as it was.
        QCOMPARE(gDoorKindText(), QStringLiteral("door"));
    }

    // Every helped control, each element of a control array and the edit part of cmbDoorNo.
    void helpTexts()
    {
        QList<QPair<QString, QString>> rows{{"txtHeight", "IN_HEIGHT_HELP"},
                                            {"txtDoorOverlap", "DOOR_OVERLAP_HELP"},
                                            {"cmbDoorNo", "NO_DOORS_HELP"}};
        // Adds one row per element of a control array, with object names of the form name(i).
        const auto array = [&rows](const char *name, int count, const char *key) {
            for (int i = 0; i < count; ++i)
                rows.append({QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(i), QString::fromLatin1(key)});
        };
        array("txtWidth", 3, "IN_WIDTH_HELP");
        array("txtDepth", 3, "DEPTH_HELP");
        array("txtSetbackLeft", 3, "SET_BACK_HELP");
        array("txtSetbackRight", 3, "SET_BACK_HELP");
        array("optFillings", 7, "HELP_FILLINGS");
        array("optProfiles", 5, "HELP_PROFILES");
        array("optDividers", 6, "HELP_DIVIDERS");
        array("optSeparateFillings", 2, "HELP_SEPARATEFILLINGS");
        frmNew w(host);
        for (const auto &[control, key] : std::as_const(rows)) {
            QWidget *target = w.findChild<QWidget *>(control);
            QVERIFY2(target, qPrintable(control));
            // A combo gets its help on its edit line, so the pointer is moved there.
            if (auto *combo = qobject_cast<QComboBox *>(target))
                target = combo->lineEdit(); // the edit part
            // The label is cleared first, so a stale text from the previous control cannot pass
            // the check.
            w.lblMouseOverHelp->clear();
            moveOver(target);
            QVERIFY2(!w.lblMouseOverHelp->text().isEmpty(), qPrintable(control));
            QCOMPARE(w.lblMouseOverHelp->text(), T(key.toLatin1().constData()));
        }
    }

    void frameBackgroundsClearTheHelp()
    {
        frmNew w(host);
        for (const char *name : {"fraMeasurements(0)", "fraMeasurements(1)", "fraMeasurements(2)", "frmDoorChoices",
                                 "fraFillings", "fraProfiles", "fraDividers", "fraSeparateFillings"}) {
            // Help is set again from txtHeight before each frame, so every frame is shown to clear
            // it on its own.
            moveOver(w.txtHeight);
            QVERIFY(!w.lblMouseOverHelp->text().isEmpty());
            QWidget *frame = w.findChild<QWidget *>(QString::fromLatin1(name));
            QVERIFY2(frame, name);
            // The move lands two pixels inside the frame's bottom-right corner.
            moveOver(frame, QPoint(frame->width() - 2, frame->height() - 2));
            QVERIFY2(w.lblMouseOverHelp->text().isEmpty(), name);
        }
        // Controls without a help text keep the last one.
        moveOver(w.txtHeight);
        // txtCeiling has no help text, so the label keeps txtHeight's.
        moveOver(w.txtCeiling);
        QCOMPARE(w.lblMouseOverHelp->text(), T("IN_HEIGHT_HELP"));
    }

    // A missing icon, logo or measuring sketch is logged and leaves its place empty; the set-up
    // goes on to step 0 and the combo hook.
    void missingPicturesLeaveTheirPlacesEmpty()
    {
        const QString folder = ProgramFolder::path();
        // The three files are renamed with ".away" and restored after the window is destroyed.
        // error.xml is then deleted.
        const QStringList files{"img/Icons/sorn1.ico", "img/Icons/logo1.jpg", "img/GUI/Measure.jpg"};
        for (const QString &file : files)
            QVERIFY(QFile::rename(folder + QLatin1Char('/') + file, folder + QLatin1Char('/') + file + ".away"));
        {
            frmNew w(host);
            QVERIFY(!w.frmStep[0]->isHidden());
            QCOMPARE(w.lblStepHelp->text(), T("HELP_0"));
            QVERIFY(w.imgSornLogo->pixmap().isNull());
            QVERIFY(w.mobjDoorNo && w.mobjDoorNo->editWindow());
            // One error is logged for each missing file.
            QCOMPARE(MainWindowFixture::loggedErrors().size(), 3);
        }
        for (const QString &file : files)
            QVERIFY(QFile::rename(folder + QLatin1Char('/') + file + ".away", folder + QLatin1Char('/') + file));
        QFile::remove(ProgramFolder::file(QStringLiteral("error.xml")));
    }

    void isFormLoaded()
    {
        {
            frmNew w(host);
            // The form name is matched without regard to case, and an unknown name gives false.
            QVERIFY(frmNew::IsFormLoaded(QStringLiteral("FRMNEW")));
            QVERIFY(!frmNew::IsFormLoaded(QStringLiteral("frmNothing")));
        }
        // Once the window is destroyed, the form no longer counts as loaded.
        QVERIFY(!frmNew::IsFormLoaded(QStringLiteral("frmNew")));
    }
};

SORN_TEST_MAIN(WizardWindowTest)
#include "tst_wizardwindow.moc"
