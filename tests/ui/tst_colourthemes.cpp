/*
 * Tests the tender tab's colour-theme combo against the demo catalogue, which is loaded once for
 * the whole case. demo() builds a fresh demo project with its changed flag cleared. Each test then
 * sets the product concept or the interior model before PopulateCT fills the combo. The data rows
 * fix which themes a concept and model offer. The other tests pick an index as a user would and
 * check the recolouring, the changed flag, the order of side-panel calls and the single message
 * shown when a theme cannot colour an item. cleanup puts the global product concept back to 1 and
 * closes the project.
 */
#include "../catalogue/CatalogueFixture.h"
#include "DemoProject.h"
#include "MainWindowFixture.h"
#include "MoneyFormat.h"
#include "PanelFixture.h"
#include "ProgramFolder.h"

#include <QComboBox>
#include <QLabel>
#include <QTreeWidget>

using namespace MainWindowFixture;

using PanelFixture::entries;

// The colour-theme combo of the tender tab on the demo catalogue: the themes of the concept and
// interior model, and a choice that recolours the design.
class ColourThemesTest : public QObject
{
    Q_OBJECT

    frmMain &window() { return frmMain::instance(); }

    // Returns null when the demo project cannot be built, which each caller checks with QVERIFY.
    // The cleared flag means that any later mark comes from the code under test.
    std::shared_ptr<SornProject> demo()
    {
        auto project = DemoProject::build();
        if (project)
            project->Changed = false;
        return project;
    }

private slots:
    // Runs once for all tests: it starts from a fresh home folder, loads the demo catalogue,
    // installs the language's translator and shows the window with its active panel.
    void initTestCase()
    {
        TestSupport::resetHome();
        QVERIFY(CatalogueFixture::loadDemo());
        TextTranslator::install(&gLanguage());
        QVERIFY(PanelFixture::showActive(window()));
    }
    void cleanupTestCase()
    {
        frmMain::release();
        ProgramState::reset();
    }
    // Removes the error file before each test, so each test starts without one.
    void init() { QFile::remove(ProgramFolder::file(QStringLiteral("error.xml"))); }
    void cleanup()
    {
        // Resets the global concept that themesOfTheConceptAndModel changes.
        gProductConcept() = 1;
        ProgramState::closeProject();
        TestSupport::messages().clear();
    }

    void themesOfTheConceptAndModel_data()
    {
        QTest::addColumn<int>("productConcept");
        QTest::addColumn<int>("interiorModel");
        QTest::addColumn<QStringList>("listed");
        // An interior model of -1 lists every theme, while model 7 lists none, which leaves the
        // combo empty.
        QTest::newRow("no interior model: every theme")
            << 1 << -1 << QStringList{"White interior=1", "Oak interior=2", "Anthracite interior=3"};
        QTest::newRow("concept 4, a model: its themes only")
            << 4 << 2 << QStringList{"White interior=1", "Oak interior=2"};
        QTest::newRow("a model with no theme") << 1 << 7 << QStringList{};
    }
    void themesOfTheConceptAndModel()
    {
        QFETCH(int, productConcept);
        QFETCH(int, interiorModel);
        QFETCH(QStringList, listed);
        auto project = demo();
        QVERIFY(project);
        gProductConcept() = int16_t(productConcept);
        project->gInteriorModel = interiorModel;
        frmMain &w = window();
        w.sidePanelCalls.clear();
        w.PopulateCT();
        QCOMPARE(entries(w.cCT), listed);
        // The first entry is selected when there is one, and the index is -1 on an empty list.
        QCOMPARE(w.cCT->currentIndex(), listed.isEmpty() ? -1 : 0);
        QVERIFY(!w.gPopulatingCT);
        // The selection made while filling applies nothing.
        QCOMPARE(project->gColorTheme, DemoProject::Oak);
        QCOMPARE(w.sidePanelCalls, QStringList{QStringLiteral("PopulateCT")});
        QVERIFY(!project->Changed);

        // With no project open, PopulateCT leaves the combo empty and logs no failed procedure.
        ProgramState::closeProject();
        w.PopulateCT();
        QCOMPARE(w.cCT->count(), 0);
        QVERIFY(loggedProcedures().isEmpty());
    }

    // A choice recolours the design, keeps the theme, marks the project changed, and refreshes
    // the status, the list and the total.
    void choiceAppliesTheTheme()
    {
        auto project = demo();
        QVERIFY(project);
        project->gInteriorModel = -1;
        frmMain &w = window();
        w.PopulateCT();
        w.SelectProjectCT();
        QCOMPARE(w.cCT->currentText(), QStringLiteral("Oak interior"));
        QVERIFY(!project->Changed);
        w.lvwItems->clear();

        w.sidePanelCalls.clear();
        // Index 0 is the white theme, whose value the project is then expected to hold: 1.
        w.cCT->setCurrentIndex(0); // white
        QCOMPARE(project->gColorTheme, 1);
        QVERIFY(project->Changed);
        // The status update (which redraws and so totals too), then the tender list and the total.
        QCOMPARE(w.sidePanelCalls.first(), QStringLiteral("UpdateProjectStatus"));
        // Only the last two calls are compared, whatever calls come between the first and them.
        QCOMPARE(w.sidePanelCalls.mid(w.sidePanelCalls.size() - 2), QStringList({"RefreshTenderList", "RecalcTotal"}));
        QCOMPARE(w.lvwItems->topLevelItemCount(), int(project->gArticles.size()));
        QVERIFY(w.lvwItems->topLevelItemCount() > 0);
        // Every shelf of the current view takes material 1, and the demo holds exactly two of
        // them.
        int shelves = 0;
        for (const auto &root : project->currentView().gItems)
            if (root->gId == DemoProject::Shelf) {
                QCOMPARE(root->gMatId, 1);
                ++shelves;
            }
        QCOMPARE(shelves, 2);
        QCOMPARE(w.lblVCost->text(), MoneyFormat::format(project->CalcTotal(false)));
        QVERIFY(loggedProcedures().isEmpty());
    }

    // Anthracite cannot colour the basket: one message, and the theme is kept.
    void themeThatCannotColourAnItem()
    {
        auto project = demo();
        QVERIFY(project);
        project->gInteriorModel = -1;
        // Adds a basket to the current view, so the project holds an item that theme 3 cannot
        // colour.
        DemoProject::place(*project, 110, 325, 600, 775, 200, 400); // a basket
        frmMain &w = window();
        w.PopulateCT();
        // Queues Ok for the one message that is expected, so the message box does not wait for
        // input.
        TestSupport::messages().answer(Msg::Ok);
        w.cCT->setCurrentIndex(2);
        const auto &shown = TestSupport::messages().shown();
        QCOMPARE(int(shown.size()), 1);
        QCOMPARE(shown.front().box.text, gLanguage().TranslateControl(QStringLiteral("ITEMS_INVALID_FOR_CT")));
        // Theme 3 is stored even though the basket cannot take it.
        QCOMPARE(project->gColorTheme, 3);
    }
};

SORN_TEST_MAIN(ColourThemesTest)
#include "tst_colourthemes.moc"
