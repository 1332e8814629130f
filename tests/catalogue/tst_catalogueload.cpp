#include "CatalogueFixture.h"
#include "CatalogueLoader.h"
#include "SornError.h"

class CatalogueLoadTest : public QObject
{
    Q_OBJECT

private slots:
    void cleanup()
    {
        CatalogueLists::reset();
        resetGCon();
    }

    void aFailingQueryStopsTheLoadAndLeavesNoCatalogue()
    {
        TestSupport::resetHome();
        QVERIFY(CatalogueFixture::open(QStringLiteral("failure"),
                                       {QStringLiteral("loader.sql"), QStringLiteral("failure.sql")}));
        TestSupport::messages().clear();
        TestSupport::messages().answer(Msg::Ok);
        bool raised = false;
        try {
            modMain::LoadCatalogue(CatalogueFixture::selection());
        } catch (const SornError &e) {
            raised = true;
            QVERIFY2(e.description().contains(QStringLiteral("snap points")), qPrintable(e.description()));
        }
        QVERIFY(raised);
        const auto &shown = TestSupport::messages().shown();
        QCOMPARE(shown.size(), size_t(1));
        QVERIFY2(shown.front().box.text.contains(QStringLiteral("CDBCon")), qPrintable(shown.front().box.text));
        // What was read before the failure is gone.
        QCOMPARE(gDBItems().GetLastIndex(), -1);
        QCOMPARE(gDBArticles().GetLastIndex(), -1);
        QCOMPARE(gDBPrices().GetLastIndex(), -1);
        QCOMPARE(gDBSPGroups().size(), 0);
    }
};

SORN_TEST_MAIN(CatalogueLoadTest)
#include "tst_catalogueload.moc"
