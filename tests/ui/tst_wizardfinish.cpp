// The end of the new-project wizard on the demo catalogue: the new project built from the
// wizard's values, the chosen solution fitted into the first wall, and failures that leave the
// open project, its undo history and the main window as they were.
#include "CDoorContainer.h"
#include "FakeHooks.h"
#include "MainWindowFixture.h"
#include "NewProject.h"
#include "PictureBox.h"
#include "ProgramFolder.h"
#include "RecordingWizardHost.h"
#include "SornProject.h"
#include "WizardFixture.h"
#include "frmNew.h"
#include "modExtra.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTreeWidget>

using WizardFixture::T;

namespace {

// The wizard's boxes as a user leaves them (the boxes hold at most four or five characters); the
// halves show the rounding to even.
void typeMeasurements(frmNew &w)
{
    // Half values test rounding to even: 999.5 becomes 1000, 6.5 becomes 6, 7.5 becomes 8 and the
    // shared 2410.5 becomes 2410.
    const char *widths[] = {"2400", "1801", "999.5"};
    const char *depths[] = {"600", "450", "350"};
    const char *lefts[] = {"6.5", "7.5", "9"};
    const char *rights[] = {"6", "10", "12"};
    // Three walls each get their own boxes; a case reads only as many as it has views.
    for (int v = 0; v < 3; ++v) {
        w.txtWidth[v]->setText(QString::fromLatin1(widths[v]));
        w.txtDepth[v]->setText(QString::fromLatin1(depths[v]));
        w.txtSetbackLeft[v]->setText(QString::fromLatin1(lefts[v]));
        w.txtSetbackRight[v]->setText(QString::fromLatin1(rights[v]));
    }
    w.txtWidth2->setText(QStringLiteral("2410.5"));
    w.txtHeight->setText(QStringLiteral("2500"));
    w.txtCeiling->setText(QStringLiteral("2600"));
}

// An open project with one step to undo.
std::shared_ptr<SornProject> openProjectWithHistory()
{
    // Made current with one view and one undo record, so a finish or a failure can be checked
    // against it.
    auto open = std::make_shared<SornProject>();
    open->Name = QStringLiteral("Open one");
    open->TotalViews = 1;
    open->CreateViews();
    open->undoStack().Push(UndoRecord{});
    gProject() = open;
    return open;
}

// The wizard on the solution step of a layout with two sliding doors and the environment place 0,
// the group's solutions listed.
void reachSolutions(frmNew &w, int32_t group)
{
    // Layout 1, two doors, 2300 wide and 2500 high.
    w.mLayoutType = 1;
    w.mDoors().LetNumDoors(2);
    w.txtWidth[0]->setText(QStringLiteral("2300"));
    w.txtHeight->setText(QStringLiteral("2500"));
    w.show();
    // Environment thumb 0 is selected on step 4; step 3 is then shown and the group's node made
    // current, which fills picSThumb for the tests to click.
    w.GotoStep(4);
    w.SelectEThumb(0);
    w.GotoStep(3);
    w.tvSolGroups->setCurrentItem(w.solutionGroupNode(group));
}

// A left click 5 pixels in from the widget's top-left corner.
void click(QWidget *widget) { QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(5, 5)); }

// The module id of each root item of the first view, in order; an empty list means nothing was
// inserted.
QList<int> moduleIds(const SornProject &project)
{
    QList<int> ids;
    for (const auto &root : project.gViews.at(0)->gItems)
        ids << root->gModuleId;
    return ids;
}

} // namespace

class WizardFinishTest : public QObject
{
    Q_OBJECT

private:
    RecordingWizardHost host;
    FakeModelHost modelHost;

private slots:
    void initTestCase() { QVERIFY(WizardFixture::layOutProgram()); }
    void init()
    {
        // Each case starts fresh on concept 1 with the model host counting refreshes from zero.
        QVERIFY(WizardFixture::freshCase(host, 1));
        modelHost.refreshes = 0;
        ModelHost::install(&modelHost);
        QFile::remove(ProgramFolder::file(QStringLiteral("error.xml")));
    }
    void cleanup()
    {
        // Nothing reaches the main window through the model while a project is built.
        QCOMPARE(modelHost.refreshes, 0);
        // The model host must still be the installed one before it is removed and the project
        // closed.
        QCOMPARE(ModelHost::installed(), &modelHost);
        ModelHost::install(nullptr);
        ProgramState::closeProject();
    }
    void cleanupTestCase() { ProgramState::reset(); }

    void newProject_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("layout");
        QTest::addColumn<bool>("view2");
        QTest::addColumn<bool>("view3");
        QTest::addColumn<bool>("surcharge");
        QTest::addColumn<int>("sidebars");
        QTest::addColumn<bool>("doors");
        QTest::addColumn<int>("views");
        // Layouts 1 to 4 give 3, 2, 1 and 0 sidebars; kind 15 builds no doors; the third wall adds
        // a view only together with the second.
        QTest::newRow("layout 1") << 12 << 1 << false << false << true << 3 << true << 1;
        QTest::newRow("layout 2") << 12 << 2 << false << false << false << 2 << true << 1;
        QTest::newRow("layout 3") << 12 << 3 << false << false << true << 1 << true << 1;
        QTest::newRow("layout 4") << 12 << 4 << false << false << false << 0 << true << 1;
        QTest::newRow("folding doors") << 14 << -1 << false << false << false << 0 << true << 1;
        QTest::newRow("layout 0") << 15 << 0 << false << false << false << 0 << false << 1;
        QTest::newRow("layout 5") << 15 << 5 << false << false << false << 0 << false << 1;
        QTest::newRow("layout 5, second wall") << 15 << 5 << true << false << false << 0 << false << 2;
        QTest::newRow("layout 5, three walls") << 15 << 5 << true << true << false << 0 << false << 3;
        QTest::newRow("layout 5, third wall alone") << 15 << 5 << false << true << false << 0 << false << 1;
    }
    void newProject()
    {
        QFETCH(int, kind);
        QFETCH(int, layout);
        QFETCH(bool, view2);
        QFETCH(bool, view3);
        QFETCH(bool, surcharge);
        QFETCH(int, sidebars);
        QFETCH(bool, doors);
        QFETCH(int, views);
        const auto open = openProjectWithHistory();
        frmNew w(host);
        QSignalSpy finished(&w, &QDialog::finished);
        // Each value the project copies is made recognisable: panel 4711 returns as SidebarColor,
        // mOverlap as Overlap, mNumFillings as Divider, wall type row 1 as 7.
        w.mDoors().gType = kind;
        w.mDoors().gPanel = 4711;
        w.mLayoutType = int16_t(layout);
        w.mOverlap = 50;
        w.mNumFillings = 3;
        w.bolHojdPris = surcharge;
        w.chkExView[0]->setChecked(view2);
        w.chkExView[1]->setChecked(view3);
        w.cmbWallType->setCurrentIndex(1);
        typeMeasurements(w);
        // Thumb 9 is the own solution, so no module is inserted.
        w.SelectEThumb(9);
        w.GotoStep(5);
        // -1 before Finish, so the 0 checked afterwards is what Finish leaves.
        gNewProjectCancelled() = -1;
        w.Finish();

        QVERIFY(gProject() && gProject() != open);
        const SornProject &p = *gProject();
        QCOMPARE(p.Sidebars, int16_t(sidebars));
        QCOMPARE(p.doors, doors);
        QCOMPARE(p.HojdPris, surcharge);
        QCOMPARE(p.TotalViews, int16_t(views));
        QCOMPARE(int(p.gViews.size()), views);
        QCOMPARE(gProject()->gDoors().get(), w.doorSet().get()); // the wizard's door set itself
        QCOMPARE(p.gColorTheme, 2);
        QCOMPARE(p.gWallType, 7);
        QCOMPARE(p.gInteriorModel, -1); // concept 1 has no interior models
        QCOMPARE(p.FirstTime, int16_t(1));
        QCOMPARE(p.LoadTime, int16_t(0));
        QVERIFY(p.t_PrintOverview && p.t_PrintList && p.t_PrintDesign && p.t_Discount);
        QCOMPARE(p.Name, T("GENERIC_UNTITLED"));
        QCOMPARE(p.Overlap, int16_t(50));
        QCOMPARE(p.Divider, int16_t(3));
        QCOMPARE(p.SidebarColor, int16_t(4711));
        QCOMPARE(p.CurrentView, int16_t(0));
        // The new project starts with an empty history.
        QCOMPARE(p.undoStack().Count(), 0);

        // Each wall its own width, depth and setbacks, rounded half to even; the rest is shared.
        const int widths[] = {2400, 1801, 1000};
        const int depths[] = {600, 450, 350};
        const int lefts[] = {6, 8, 9};
        const int rights[] = {6, 10, 12};
        for (int v = 0; v < views; ++v) {
            QCOMPARE(int(p.GetWidth(v)), widths[v]);
            QCOMPARE(int(p.GetDepth(v)), depths[v]);
            QCOMPARE(p.gViews[v]->gSetbackLeft, lefts[v]);
            QCOMPARE(p.gViews[v]->gSetbackRight, rights[v]);
            // p is a const view of the same project, so setting CurrentView through gProject()
            // changes what p reads; the shared values must match for every view.
            gProject()->CurrentView = int16_t(v);
            QCOMPARE(p.TotalWidth(), int16_t(2410));
            QCOMPARE(p.Height(), int16_t(2500));
            QCOMPARE(p.CeilingHeight(), int16_t(2600));
        }
        gProject()->CurrentView = 0;

        // The main window is told only now; the run ends as finished.
        QCOMPARE(host.calls, (QStringList{"ShowDoorsInPreview", "SetMarker 0 2500", "ClearModulePreview",
                                          "PopulatePlaceCats"}));
        // Finish sets the flag to 0, emits finished once and accepts the dialog.
        QCOMPARE(gNewProjectCancelled(), int16_t(0));
        QCOMPARE(finished.size(), 1);
        QCOMPARE(w.result(), int(QDialog::Accepted));
        QCOMPARE(MainWindowFixture::loggedErrors().size(), 0);
    }

    // The builder reads each text as its value, rounded half to even; a value its field cannot hold
    // builds nothing.
    void builderRounding_data()
    {
        QTest::addColumn<QString>("width");
        QTest::addColumn<QString>("setback");
        QTest::addColumn<int>("error");
        QTest::addColumn<int>("builtWidth");
        QTest::addColumn<int>("builtSetback");
        // 2400.5 rounds down to 2400 and 2401.5 up to 2402, as do the setbacks 6.5 and 7.5.
        QTest::newRow("halves to even, down") << "2400.5" << "6.5" << 0 << 2400 << 6;
        QTest::newRow("halves to even, up") << "2401.5" << "7.5" << 0 << 2402 << 8;
        // Only the leading number of a text counts; a text with none gives 0.
        QTest::newRow("leading number") << " 2300 mm" << "x" << 0 << 2300 << 0;
        // 32767.4 rounds to 32767, the largest width built here; the setback takes the full 32-bit
        // range.
        QTest::newRow("32767") << "32767.4" << "2147483647" << 0 << 32767 << 2147483647;
        // 32767.5 rounds to even, 32768, which the width cannot hold, so error 6 and no project.
        QTest::newRow("32767.5") << "32767.5" << "0" << 6 << 0 << 0;
        QTest::newRow("setback above 32 bits") << "2400" << "2147483648" << 6 << 0 << 0;
    }
    void builderRounding()
    {
        QFETCH(QString, width);
        QFETCH(QString, setback);
        QFETCH(int, error);
        QFETCH(int, builtWidth);
        QFETCH(int, builtSetback);
        NewProjectChoices choices;
        choices.width[0] = width;
        choices.setbackLeft[0] = setback;
        std::shared_ptr<SornProject> built;
        // errorOf runs the builder and returns its error, 0 when none; a project must exist
        // exactly when the error is 0.
        QCOMPARE(TestSupport::errorOf([&] { built = BuildNewProject(choices); }), error);
        QCOMPARE(bool(built), error == 0);
        if (built) {
            QCOMPARE(int(built->GetWidth(0)), builtWidth);
            QCOMPARE(built->gViews[0]->gSetbackLeft, builtSetback);
            QVERIFY(built->gDoors()); // a door set of its own when none is given
        }
    }

    // What the wall-type and interior-model lists give: -1 when nothing is chosen.
    void wallTypeAndInteriorModel_data()
    {
        QTest::addColumn<int>("productConcept");
        QTest::addColumn<int>("row"); // -1: none selected, -2: the list emptied
        QTest::addColumn<int>("wallType");
        QTest::addColumn<int>("interiorModel");
        // In concept 4's lists row 0 gives wall type 6 and model 1, row 1 gives 7 and 2.
        QTest::newRow("first entries, concept 4") << 4 << 0 << 6 << 1;
        QTest::newRow("second entries, concept 4") << 4 << 1 << 7 << 2;
        QTest::newRow("none selected") << 4 << -1 << -1 << -1;
        QTest::newRow("empty lists") << 4 << -2 << -1 << -1;
    }
    void wallTypeAndInteriorModel()
    {
        QFETCH(int, productConcept);
        QFETCH(int, row);
        QFETCH(int, wallType);
        QFETCH(int, interiorModel);
        QVERIFY(WizardFixture::loadDemoCopy(int16_t(productConcept)));
        frmNew w(host);
        for (QComboBox *list : {w.cmbWallType, w.cmbInteriorModel}) {
            // Both lists get the same treatment: emptied, or the row made current, -1 deselecting.
            if (row == -2)
                list->clear();
            else
                list->setCurrentIndex(row);
        }
        // A height and the own solution are all Finish needs here to build a project.
        w.txtHeight->setText(QStringLiteral("2400"));
        w.SelectEThumb(9);
        w.Finish();
        QVERIFY(gProject());
        QCOMPARE(gProject()->gWallType, wallType);
        QCOMPARE(gProject()->gInteriorModel, interiorModel);
        host.calls.clear();
    }

    // The reseller's data from the program folder's file, or the translated defaults without one.
    void resellerData_data()
    {
        QTest::addColumn<bool>("file");
        QTest::newRow("file") << true;
        QTest::newRow("no file") << false;
    }
    void resellerData()
    {
        QFETCH(bool, file);
        const QString path = ProgramFolder::file(QStringLiteral("reseller.nfo"));
        // Removed first so a file left by an earlier run cannot decide the no-file row, and again
        // after Finish.
        QFile::remove(path);
        if (file)
            TestSupport::writeFile(path, "Company AB\r\nMain street 1\r\nC-42\r\n12345\r\nTown\r\n555-1\r\n555-2\r\n");
        frmNew w(host);
        w.txtHeight->setText(QStringLiteral("2400"));
        w.SelectEThumb(9);
        w.Finish();
        QFile::remove(path);
        QVERIFY(gProject());
        const SornProject &p = *gProject();
        const QStringList got{p.c_Company, p.c_Res_Adress, p.c_Cust_No, p.c_Res_zip, p.c_Res_City, p.c_Comp_Phone, p.c_Comp_Fax};
        // Without the file, company, zip and city stay empty; the other four take translated
        // defaults.
        const QStringList expected = file ? QStringList{"Company AB", "Main street 1", "C-42", "12345", "Town", "555-1", "555-2"}
                                          : QStringList{QString(), T("DEFAULT_COMPANY"), T("DEFAULT_CUSTNO"), QString(),
                                                        QString(), T("DEFAULT_PHONE"), T("DEFAULT_FAX")};
        QCOMPARE(got, expected);
        host.calls.clear();
    }

    void solutionFittedIntoTheFirstWall()
    {
        const auto open = openProjectWithHistory();
        frmNew w(host);
        reachSolutions(w, 20);
        // The first solution thumbnail, module 11.
        click(w.picSThumb[0]);
        w.GotoStep(5);
        w.Finish();

        QVERIFY(gProject() != open);
        const SornProject &p = *gProject();
        QCOMPARE(moduleIds(p), QList<int>{11});
        const auto &root = p.gViews[0]->gItems.front();
        QVERIFY(!root->gChilds.empty());
        // 2300 less the setbacks of 5 on each side: narrowed from 2400, moved to the left setback.
        QCOMPARE(root->GetLeft(), 5.0f);
        QVERIFY(root->GetRight() <= 2295.0f && root->GetRight() > 2200.0f);
        QCOMPARE(p.undoStack().Count(), 1); // the insertion, in the new project's own history
        // The open project's single record is untouched.
        QCOMPARE(open->undoStack().Count(), 1);
        // A fitted solution adds the floor width text and a design redraw between the marker and
        // the module preview.
        QCOMPARE(host.calls, (QStringList{"ShowDoorsInPreview", "SetMarker 0 2500",
                                          QStringLiteral("SetFloorWidthText ") + p.FloorWidthString(), "RedrawDesign",
                                          "ClearModulePreview", "PopulatePlaceCats"}));
        QCOMPARE(MainWindowFixture::loggedErrors().size(), 0);
    }

    // The solution of the framed thumbnail is inserted: the clicked one, else the first offered;
    // none for the own solution.
    void onlyAChosenSolutionIsInserted_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("module"); // 0: none
        // path holds words: click clicks the first thumbnail, back goes to step 4, and the last
        // word picks the same environment, another one, or the own solution.
        QTest::newRow("no click: the first offered") << "" << 11;
        QTest::newRow("clicked") << "click" << 11;
        QTest::newRow("back and forward, same environment") << "click back same" << 11;
        QTest::newRow("back and forward, another environment: its first") << "click back other" << 13;
        QTest::newRow("back to the own solution") << "click back own" << 0;
    }
    void onlyAChosenSolutionIsInserted()
    {
        QFETCH(QString, path);
        QFETCH(int, module);
        frmNew w(host);
        reachSolutions(w, 20);
        if (path.contains(QLatin1String("click")))
            click(w.picSThumb[0]);
        if (path.contains(QLatin1String("back"))) {
            w.Back();
            QCOMPARE(w.mCurrentStep, int16_t(4));
            // What Forward does on leaving the environment step: the environment's group chosen,
            // the row refilled.
            const int32_t group = path.endsWith(QLatin1String("same")) ? 20 : 21;
            if (!path.endsWith(QLatin1String("own"))) {
                // Thumb 0 goes with group 20, thumb 1 with group 21; PopulateSThumbs refills the
                // row, whose first entry for group 21 is 13.
                w.SelectEThumb(group == 20 ? 0 : 1);
                w.tvSolGroups->setCurrentItem(w.solutionGroupNode(group));
                w.PopulateSThumbs();
            } else {
                // Thumb 9, the own solution, inserts nothing.
                w.SelectEThumb(9);
            }
        }
        w.GotoStep(5);
        w.Finish();
        QVERIFY(gProject());
        QCOMPARE(moduleIds(*gProject()), module ? QList<int>{module} : QList<int>());
        host.calls.clear();
    }

    // A row of two solutions: without a click the first is inserted, after a click the clicked one.
    void firstOfTwoSolutions_data()
    {
        QTest::addColumn<int>("clicked"); // -1: none
        QTest::addColumn<int>("module");
        QTest::newRow("no click") << -1 << 16;
        QTest::newRow("the second clicked") << 1 << 20;
    }
    void firstOfTwoSolutions()
    {
        QFETCH(int, clicked);
        QFETCH(int, module);
        // Concept 4 with a 2400 wide wall and no interior model offers two solutions, 16 and 20.
        QVERIFY(WizardFixture::freshCase(4));
        frmNew w(host);
        reachSolutions(w, 20);
        w.txtWidth[0]->setText(QStringLiteral("2400"));
        w.cmbInteriorModel->setCurrentIndex(-1);
        w.PopulateSThumbs();
        QCOMPARE(w.mSolutionThumbs.items(0)->gId, 16);
        QCOMPARE(w.mSolutionThumbs.items(1)->gId, 20);
        if (clicked >= 0)
            click(w.picSThumb[clicked]);
        w.GotoStep(5);
        w.Finish();
        QVERIFY(gProject());
        QCOMPARE(moduleIds(*gProject()), QList<int>{module});
        host.calls.clear();
    }

    // A failure leaves the open project, its history and the main window as they were, names
    // itself in an error box and keeps the wizard on the summary.
    void failureChangesNothing_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("named");
        // Each fault follows the click on the first thumbnail: module 11 removed from the
        // catalogue, a wall 32768 wide, or a shared width of 40000.
        QTest::newRow("solution not in the catalogue") << "module" << "The solution 11 is not in the module catalogue.";
        QTest::newRow("width above 32767") << "width" << "Overflow";
        QTest::newRow("total width above 32767") << "total width" << "Overflow";
    }
    void failureChangesNothing()
    {
        QFETCH(QString, fault);
        QFETCH(QString, named);
        const auto open = openProjectWithHistory();
        frmNew w(host);
        QSignalSpy finished(&w, &QDialog::finished);
        reachSolutions(w, 20);
        click(w.picSThumb[0]);
        if (fault == QLatin1String("module"))
            gDBModules().setItems(11, nullptr);
        else if (fault == QLatin1String("width"))
            w.txtWidth[0]->setText(QStringLiteral("32768"));
        else
            w.txtWidth2->setText(QStringLiteral("40000"));
        w.GotoStep(5);
        gNewProjectCancelled() = 0;
        // The error box is answered with Ok in advance, so Finish does not wait on it.
        TestSupport::messages().answer(Msg::Ok);
        w.Finish();

        // The open project stays current with its name, single undo record, one view and no items.
        QCOMPARE(gProject(), open);
        QCOMPARE(open->Name, QStringLiteral("Open one"));
        QCOMPARE(open->undoStack().Count(), 1);
        QCOMPARE(open->gViews.size(), size_t(1));
        QCOMPARE(open->gViews[0]->gItems.size(), size_t(0));
        // No host call and no finished signal: the wizard stays visible on step 5.
        QCOMPARE(host.calls, QStringList());
        QCOMPARE(finished.size(), 0);
        QCOMPARE(w.mCurrentStep, int16_t(5));
        QVERIFY(w.isVisible());
        // Exactly one box, titled Error, whose text names the fault; the failure is logged once
        // under frmNew/Finish.
        const auto &shown = TestSupport::messages().shown();
        QCOMPARE(shown.size(), size_t(1));
        QCOMPARE(shown[0].box.title, QStringLiteral("Error"));
        QVERIFY2(shown[0].box.text.contains(named), qPrintable(shown[0].box.text));
        QCOMPARE(MainWindowFixture::loggedProcedures(), QStringList{"frmNew/Finish"});
    }
};

SORN_TEST_MAIN(WizardFinishTest)
#include "tst_wizardfinish.moc"
