// The new-project wizard's summary step on the demo catalogue: the layout line, the rows with
// their catalogue texts, a refill, and the failures of the look-ups.
#include "CDoorContainer.h"
#include "DemoRun.h"
#include "MainWindowFixture.h"
#include "ProgramFolder.h"
#include "RecordingWizardHost.h"
#include "WizardFixture.h"
#include "WizardSteps.h"
#include "frmNew.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTreeWidget>

using MainWindowFixture::loggedProcedures;
using WizardFixture::T;
using WizardFixture::kindOption;

namespace {

// The rows of the list as "first column|second column".
QStringList summaryRows(const frmNew &w)
{
    QStringList rows;
    for (int i = 0; i < w.lvSummary->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *item = w.lvSummary->topLevelItem(i);
        rows << item->text(0) + u'|' + item->text(1);
    }
    return rows;
}

// A wizard on its summary with two sliding doors of the demo, 2400 wide, as the earlier steps
// leave it: layout, door set and boxes set directly.
void slidingDoorsOnTheSummary(frmNew &w, int16_t layout)
{
    w.optType[layout]->setChecked(true);
    w.mLayoutType = layout;
    w.mOverlap = 50;
    CDoorContainer &doors = w.mDoors();
    doors.LetNumDoors(2);
    doors.gProfile = 3301;
    doors.LetNumFillings(3);
    doors.gPanel = 31;
    doors.gLighting = 738;
    w.cmbLightColor->addItem(QStringLiteral("Silver"), 21);
    w.cmbLightColor->setCurrentIndex(0);
    w.chkPositionStop->setChecked(true);
    w.txtHeight->setText(QStringLiteral("2400"));
    w.txtCeiling->setText(QStringLiteral("2500"));
    w.txtWidth[0]->setText(QStringLiteral("2400"));
    w.txtWidth2->setText(QStringLiteral("2460"));
    w.txtDepth[0]->setText(QStringLiteral("600"));
    w.txtSetbackLeft[0]->setText(QStringLiteral("5"));
    w.txtSetbackRight[0]->setText(QStringLiteral("6"));
    w.lblEnv[3]->setText(QStringLiteral("  Hall  "));
    w.mEnvironmentIndex = 3;
    w.GotoStep(WizardSteps::StepSummary);
}

void execSql(const QString &sql) { QVERIFY2(gCon().GetRecordset(sql).isValid(), qPrintable(sql)); }

} // namespace

class WizardSummaryTest : public QObject
{
    Q_OBJECT

private:
    RecordingWizardHost host;

private slots:
    void initTestCase() { QVERIFY(WizardFixture::layOutProgram()); }
    void init()
    {
        QVERIFY(WizardFixture::freshCase(host, 1));
        QFile::remove(ProgramFolder::file(QStringLiteral("error.xml")));
    }
    void cleanup() { QCOMPARE(host.calls, QStringList()); }
    void cleanupTestCase() { ProgramState::reset(); }

    // Layout 1 of sliding doors: every row with the demo's catalogue texts, in order. The style,
    // Lomira, has no position stops: the box ticked before is dropped and the row says No.
    void slidingDoorsWithTheirCatalogueTexts()
    {
        frmNew w(host);
        slidingDoorsOnTheSummary(w, 1);
        w.FillSummary();
        QCOMPARE(w.lblLayoutType->text(), T("WIZ_SUM_TYPE") + u' ' + w.optType[1]->text());
        QCOMPARE(summaryRows(w),
                 (QStringList{T("WIZ_SUM_DOOR") + "|Lomira", T("WIZ_DOOR_NO") + "|2", T("WIZ_SUM_OVERLAP") + "|50 mm",
                              T("WIZ_DOOR_PROFILE") + "|Profile white", T("WIZ_DOOR_DIVIDERS") + "|2",
                              T("WIZ_DOOR_SIDEPANEL") + "|White melamine",
                              T("WIZ_DOOR_LIGHTING") + "|Light bar Linea Silver", T("WIZ_POSITIONSTOP") + '|' + T("WIZ_NO"),
                              T("WIZ_NEW_M_HEIGHT") + "|2400 mm", T("WIZ_NEW_M_CEILING") + "|2500 mm",
                              T("WIZ_NEW_M_WIDTH") + "|2400 mm", T("WIZ_NEW_M_T_WIDTH") + "|2460 mm",
                              T("LBL_G_DEPTH") + "|600 mm", T("WIZ_SETBACK_LEFT") + "|5 mm",
                              T("WIZ_SETBACK_RIGHT") + "|6 mm", T("WIZ_WALL_TYPE") + '|' + w.cmbWallType->itemText(0),
                              T("WIZ_SELECTED_ENVIRONMENT") + "|Hall"}));
        QVERIFY(!w.cmbWallType->itemText(0).isEmpty());
        QVERIFY(loggedProcedures().isEmpty());

        // A second visit builds the list anew from the changed values.
        w.mLayoutType = 4;
        w.mDoors().LetNumFillings(1);
        w.mEnvironmentIndex = WizardSteps::OwnSolution;
        w.FillSummary();
        const QStringList again = summaryRows(w);
        QCOMPARE(again.size(), 16);
        QCOMPARE(again.at(4), T("WIZ_DOOR_DIVIDERS") + '|' + T("HELP_NONE"));
        QVERIFY(!again.join(u'\n').contains(T("WIZ_NEW_M_T_WIDTH")));
        QCOMPARE(again.last(), T("WIZ_SELECTED_ENVIRONMENT") + '|' + T("NEW_OWN_SOLUTION"));
        QCOMPARE(w.lblLayoutType->text(), T("WIZ_SUM_TYPE") + u' ' + w.optType[4]->text());

        const QString shot = DemoRun::saveScreenshot(w, QStringLiteral("wizard-summary.png"));
        QVERIFY(!shot.isEmpty());
    }

    // Folding doors: the door kind names the layout, and no door row is listed.
    void foldingDoorsNameTheKind()
    {
        frmNew w(host);
        QRadioButton *folding = kindOption(w, WizardSteps::KindFolding);
        QVERIFY(folding);
        folding->click();
        slidingDoorsOnTheSummary(w, 1);
        w.mLayoutType = -1;
        w.FillSummary();
        QCOMPARE(w.lblLayoutType->text(), T("WIZ_SUM_TYPE") + u' ' + folding->text());
        const QStringList rows = summaryRows(w);
        QCOMPARE(rows.first(), T("WIZ_NEW_M_HEIGHT") + "|2400 mm");
        QCOMPARE(rows.at(2), T("WIZ_NEW_M_WIDTH") + "|2400 mm");
        // No room step on this route: the wall type ends the list.
        QCOMPARE(rows.size(), 7);
        QVERIFY(rows.last().startsWith(T("WIZ_WALL_TYPE") + u'|'));

        // A door kind that no option carries leaves the line as it was.
        w.mDoors().gType = 99;
        w.lblLayoutType->setText(QStringLiteral("before"));
        w.FillSummary();
        QCOMPARE(w.lblLayoutType->text(), QStringLiteral("before"));
        QCOMPARE(summaryRows(w), rows);
    }

    // Product concept 4: the hidden position-stop box reads no, and the interior model is listed.
    void conceptFourShowsTheInteriorModel()
    {
        QVERIFY(WizardFixture::loadDemoCopy(4));
        frmNew w(host);
        slidingDoorsOnTheSummary(w, 4);
        w.chkPositionStop->setChecked(false); // as the set-up leaves the hidden box
        const int model = w.cmbInteriorModel->findData(4);
        QVERIFY(model >= 0);
        w.cmbInteriorModel->setCurrentIndex(model);
        w.FillSummary();
        const QStringList rows = summaryRows(w);
        QVERIFY(w.chkPositionStop->isHidden());
        QVERIFY(rows.contains(T("WIZ_POSITIONSTOP") + '|' + T("WIZ_NO")));
        QCOMPARE(rows.at(rows.size() - 2), T("WIZ_INTERIOR_MODEL") + "|Comfort 550");
        QVERIFY(!rows.join(u'\n').contains(T("WIZ_WALL_TYPE")));
    }

    // A failed description query: the lighting row loses its description, the list goes on.
    void failedItemTextLeavesItEmpty()
    {
        frmNew w(host);
        slidingDoorsOnTheSummary(w, 2);
        execSql(QStringLiteral("alter table item_desc rename to item_desc_gone"));
        TestSupport::messages().answer(Msg::Ok);
        w.FillSummary();
        execSql(QStringLiteral("alter table item_desc_gone rename to item_desc"));
        QCOMPARE(int(TestSupport::messages().shown().size()), 1);
        QCOMPARE(loggedProcedures(), QStringList{QStringLiteral("frmNew/GetItemText")});
        const QStringList rows = summaryRows(w);
        QCOMPARE(rows.at(6), T("WIZ_DOOR_LIGHTING") + "| Silver");
        QCOMPARE(rows.size(), 17);
    }

    // A failed material query ends the list: the rows before the side panel stay, none after it.
    void failedMaterialQueryEndsTheList()
    {
        frmNew w(host);
        slidingDoorsOnTheSummary(w, 3);
        w.FillSummary();
        QCOMPARE(summaryRows(w).size(), 17);
        execSql(QStringLiteral("alter table color_desc rename to color_desc_gone"));
        TestSupport::messages().answer(Msg::Ok);
        w.mDoors().LetNumDoors(3);
        w.FillSummary();
        execSql(QStringLiteral("alter table color_desc_gone rename to color_desc"));
        QCOMPARE(loggedProcedures(), QStringList{QStringLiteral("frmNew/FillSummary")});
        const QStringList rows = summaryRows(w);
        QCOMPARE(rows.size(), 5);
        QCOMPARE(rows.at(1), T("WIZ_DOOR_NO") + "|3"); // the new rows, not the earlier ones
        QCOMPARE(rows.last(), T("WIZ_DOOR_DIVIDERS") + "|2");
    }
};

SORN_TEST_MAIN(WizardSummaryTest)
#include "tst_wizardsummary.moc"
