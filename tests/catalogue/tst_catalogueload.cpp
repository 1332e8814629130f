/*
 * Tests catalogue loading, both on its own through modMain::LoadCatalogue and as part of the
 * start-up through modMain::Main. Two tests open a fixture whose catalogue has a query that fails.
 * They check that the load raises a SornError, shows exactly one connection box and leaves every
 * list empty. The start-up version also checks that no window step is reached. A third test loads
 * the demo catalogue and checks that every global list gets filled and that a few known links
 * hold. cleanup resets the lists and the program-wide connection after each test, so no test sees
 * what another one loaded.
 */
#include "CatalogueFixture.h"
#include "CatalogueLoader.h"
#include "CLanguage.h"
#include "SornError.h"
#include "StartupSteps.h"
#include "modMain.h"

#include <algorithm>

namespace {

// The start-up's steps on the program-wide connection, up to the catalogue; the windows are never
// reached in these tests.
class CatalogueStartup : public StartupSteps
{
public:
    // Connect only reports the state of gCon instead of opening a link, because the fixture has
    // already connected it.
    bool Connect() override { return gCon().isConnected(); }
    QVariant QueryValue(const QString &sql, const QString &column) override
    {
        // Only the named column of the first row is returned.
        return gCon().GetRecordset(sql).value(column);
    }
    bool CreateLanguage(int32_t languageId) override { return gLanguage().Create(gCon(), languageId); }
    void LoadCatalogue() override { modMain::LoadCatalogue(); }
    // Left empty and not flagged, so reaching these two steps does not count as reaching a window.
    void ClearProject() override {}
    void LoadResourceWindow() override {}
    // Every window step goes through windowReached, which sets the flag and returns 0 for the
    // steps that must give back a value.
    double MainWindowWidth() override { return windowReached(); }
    double MainWindowHeight() override { return windowReached(); }
    void SetMainWindowWidth(double) override { windowReached(); }
    void SetMainWindowHeight(double) override { windowReached(); }
    void MaximizeMainWindow() override { windowReached(); }
    void ShowMainWindow() override { windowReached(); }
    void UnloadMainWindow() override { windowReached(); }
    void MenuNew() override { windowReached(); }
    void MenuOpen() override { windowReached(); }
    void LoadStartWindow() override { windowReached(); }
    void ShowStartWindowCheckBox() override { windowReached(); }
    // The 0.0 from windowReached becomes the integer 0.
    int32_t StartWindowDoIt() override { return int32_t(windowReached()); }
    void UnloadStartWindow() override { windowReached(); }

    // Public so the test can read it after Main returns.
    bool windowsReached = false;

private:
    double windowReached()
    {
        windowsReached = true;
        return 0;
    }
};

} // namespace

class CatalogueLoadTest : public QObject
{
    Q_OBJECT

private slots:
    // Runs after each test function, so the next one starts with empty lists and no open
    // connection.
    void cleanup()
    {
        CatalogueLists::reset();
        resetGCon();
    }

    void aFailingQueryStopsTheLoadAndLeavesNoCatalogue()
    {
        // A fresh program folder, so the fixture's files are the only ones present.
        TestSupport::resetHome();
        QVERIFY(CatalogueFixture::open(QStringLiteral("failure"),
                                       {QStringLiteral("loader.sql"), QStringLiteral("failure.sql")}));
        TestSupport::messages().clear();
        // Queues one Ok answer for the single box the failing query is expected to show.
        TestSupport::messages().answer(Msg::Ok);
        bool raised = false;
        try {
            modMain::LoadCatalogue(CatalogueFixture::selection());
        } catch (const SornError &e) {
            raised = true;
            // The failure the connection showed, naming the query's cause.
            QVERIFY2(e.description().contains(QStringLiteral("snap_points")), qPrintable(e.description()));
        }
        // The load must end with an exception, not return normally.
        QVERIFY(raised);
        const auto &shown = TestSupport::messages().shown();
        QCOMPARE(shown.size(), size_t(1));
        // The box text names the CDBCon module, so the failure was shown by the connection and not
        // by the loader.
        QVERIFY2(shown.front().box.text.contains(QStringLiteral("CDBCon")), qPrintable(shown.front().box.text));
        // What was read before the failure is gone.
        QCOMPARE(gDBItems().GetLastIndex(), -1);
        // A last index of -1 means the list holds no entries at all.
        QCOMPARE(gDBArticles().GetLastIndex(), -1);
        QCOMPARE(gDBPrices().GetLastIndex(), -1);
        QCOMPARE(gDBSPGroups().size(), 0);
    }

    void aFailingQueryEndsTheStartUp()
    {
        TestSupport::resetHome();
        QVERIFY(CatalogueFixture::open(QStringLiteral("failure"),
                                       {QStringLiteral("loader.sql"), QStringLiteral("failure.sql")}));
        CatalogueStartup steps;
        // Installed before Main so the start-up runs through these steps. It is uninstalled right
        // after, so no later code calls into this object, which lives on the stack of this test.
        StartupSteps::install(&steps);
        TestSupport::messages().clear();
        TestSupport::messages().answer(Msg::Ok); // the connection's box, the only one

        // Called with an empty argument list.
        const modMain::Outcome outcome = modMain::Main({});
        StartupSteps::install(nullptr);

        // No event loop and exit status 1 mean the start-up stopped at the catalogue.
        QVERIFY(!outcome.runEventLoop);
        QCOMPARE(outcome.exitStatus, 1);
        QVERIFY(!steps.windowsReached);
        // The progress display must have been closed even though the start-up failed.
        QVERIFY(!modMain::IsStartupProgressShown());
        const auto &shown = TestSupport::messages().shown();
        QCOMPARE(shown.size(), size_t(1));
        QVERIFY(shown[0].box.text.contains(QStringLiteral("CDBCon")));
        QCOMPARE(gDBItems().GetLastIndex(), -1);
        QCOMPARE(gDBDimensions().GetLastIndex(), -1);
        // Main ran here, so the globals it set up are released as well, beyond what cleanup
        // resets.
        modMain::ReleaseGlobals();
    }

    void theDemoCatalogueFillsEveryList()
    {
        QVERIFY(CatalogueFixture::openDemo());
        // The same load as in the start-up, but called directly with the fixture's selection.
        modMain::LoadCatalogue(CatalogueFixture::selection());

        // A last index above 0 needs an entry stored past index 0, not merely any entry.
        QVERIFY(gDBDimensions().GetLastIndex() > 0);
        QVERIFY(gDBPrices().GetLastIndex() > 0);
        QVERIFY(gDBArticles().GetLastIndex() > 0);
        QVERIFY(gDBItems().GetLastIndex() > 0);
        QVERIFY(gDBSPGroups().size() > 0);
        QVERIFY(gDBIIAGroups().GetLastIndex() > 0);
        QVERIFY(gDBILGroups().GetLastIndex() > 0);
        QVERIFY(gDBItemLinks().GetLastIndex() > 0);
        QVERIFY(gDBSPCRChilds().GetLastIndex() > 0);
        QVERIFY(gDBColorThemes().GetLastIndex() > 0);
        QVERIFY(gDBMaterials().GetLastIndex() > 0);
        QVERIFY(gDBMatGroups().size() > 0);
        QVERIFY(gDBAHChilds().GetLastIndex() > 0);
        QVERIFY(gDBAHParents().GetLastIndex() > 0);
        // Region settings are checked by a non-null entry at index 1 rather than by last index.
        QVERIFY(gDBRegionSettings()[1]);
        QVERIFY(gDBUCGroups().GetLastIndex() > 0);
        QVERIFY(gDBUserChoices().GetLastIndex() > 0);
        QVERIFY(gDBWalls().GetLastIndex() > 0);
        QVERIFY(gDBFloors().GetLastIndex() > 0);
        QVERIFY(gDBSidePanels().GetLastIndex() > 0);
        QVERIFY(gDBModuleGroups().GetLastIndex() > 0);
        QVERIFY(gDBModules().GetLastIndex() > 0);
        QVERIFY(gDBModuleItems().GetLastIndex() > 0);
        QVERIFY(gDBMeshes().GetLastIndex() > 0);
        QVERIFY(gDBItemMeshes().GetLastIndex() > 0);
        QVERIFY(gDBMeshMeshes().GetLastIndex() > 0);
        QVERIFY(gDBMeshTransforms().GetLastIndex() > 0);
        QVERIFY(gDBPrimitives().GetLastIndex() > 0);
        QVERIFY(gDBPrimVertices().GetLastIndex() > 0);

        // Every loaded article stands in its item's articles.
        for (int32_t id = 0; id <= gDBArticles().GetLastIndex(); ++id) {
            const auto article = gDBArticles()[id];
            if (!article || !gDBItems()[article->gItemId])
                continue;
            const auto &own = gDBItems()[article->gItemId]->gArticles;
            // std::find compares shared pointers, so the very same article object must sit in its
            // item's list, not an equal copy.
            QVERIFY2(std::find(own.begin(), own.end(), article) != own.end(), qPrintable(QString::number(id)));
        }

        // A few known links: the hang rail's shelf with its offset in two rows, the two meshes of
        // the valet stand, the door packages left out, the door kinds with their articles.
        bool linked = false;
        // Searches item 111's linked items for the one pointing to item 102.
        for (const auto &child : gDBItems()[111]->gLinkedItems) {
            if (child->gItemId == 102) {
                linked = true;
                QCOMPARE(child->gYOffset, -20.0);
            }
        }
        QVERIFY(linked);
        QCOMPARE(gDBItems()[119]->gMeshes.size(), size_t(2));
        QCOMPARE(gDBMeshes()[1]->gMeshes.size(), size_t(2));
        // Any id that is both a package parent and a loaded article must not belong to item 814.
        for (int32_t id = 0; id <= gDBAHParents().GetLastIndex(); ++id) {
            if (gDBAHParents()[id] && gDBArticles()[id])
                QVERIFY(gDBArticles()[id]->gItemId != 814);
        }
        // Group 3 lists three user-choice items in this catalogue.
        QCOMPARE(gDBUCGroups()[3]->gUCItems.size(), size_t(3));
        QVERIFY(gDBUserChoices()[12]->gArticles.GetLastIndex() > 0);
        QVERIFY(!gDBModuleGroups()[10]->gModules.empty());
    }
};

SORN_TEST_MAIN(CatalogueLoadTest)
#include "tst_catalogueload.moc"
