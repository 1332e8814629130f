#include "AccessoryQuery.h"
#include "PanelFixture.h"
#include "ProgramFolder.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

using namespace MainWindowFixture;

namespace {

QStringList column(QTreeWidget *list, int c)
{
    QStringList texts;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        texts << list->topLevelItem(i)->text(c);
    return texts;
}

QList<int> ids(ResultSet rs)
{
    QList<int> found;
    for (; !rs.atEnd(); rs.next())
        found << rs.value(QStringLiteral("id")).toInt();
    return found;
}

} // namespace

// The accessory catalogue's query and list on a small catalogue: articles linked to some door
// kinds or interior models only, a repeated price row, prices of a million and more.
class AccessoryCatalogueTest : public QObject
{
    Q_OBJECT

    frmMain &window() { return frmMain::instance(); }

private slots:
    void initTestCase()
    {
        QVERIFY(PanelFixture::open());
        frmMain &w = window();
        QVERIFY(PanelFixture::showActive(w));
        w.tabViews->setCurrentIndex(frmMain::AccessoriesTab);
    }
    void cleanupTestCase()
    {
        frmMain::release();
        ProgramState::reset();
    }
    void init() { QFile::remove(ProgramFolder::file(QStringLiteral("error.xml"))); }
    void cleanup()
    {
        window().optArticleFilter[0]->setChecked(true);
        ProgramState::closeProject();
        TestSupport::messages().clear();
    }

    // The statement on SQLite: the filter's links, the interior model left out for -1, the list's
    // price condition; a repeated price row comes twice.
    void query_data()
    {
        QTest::addColumn<bool>("filtered");
        QTest::addColumn<int>("doorKind");
        QTest::addColumn<int>("interiorModel");
        QTest::addColumn<QList<int>>("found");
        QTest::newRow("everything priced above 0.01")
            << false << 0 << 0 << QList<int>{1000, 4001, 5000, 6101, 6102, 6103, 6104, 6105, 6105, 6106, 6108, 6109};
        QTest::newRow("door kind 12, model 30")
            << true << 12 << 30 << QList<int>{6101, 6102, 6103, 6104, 6105, 6105, 6108};
        QTest::newRow("door kind 12, model 31")
            << true << 12 << 31 << QList<int>{6101, 6102, 6103, 6104, 6105, 6105, 6108, 6109};
        QTest::newRow("door kind 12, no model")
            << true << 12 << -1 << QList<int>{6101, 6102, 6103, 6104, 6105, 6105, 6108, 6109};
        QTest::newRow("door kind 14, no model")
            << true << 14 << -1 << QList<int>{6101, 6102, 6103, 6104, 6105, 6105, 6106, 6108};
        QTest::newRow("door kind 15") << true << 15 << -1 << QList<int>{};
    }
    void query()
    {
        QFETCH(bool, filtered);
        QFETCH(int, doorKind);
        QFETCH(int, interiorModel);
        QFETCH(QList<int>, found);
        AccessoryQuery::Selection selection{1, 1, 1, filtered, doorKind, interiorModel};
        const auto statement = AccessoryQuery::build(selection);
        QCOMPARE(ids(gCon().GetRecordset(statement.sql, statement.values)), found);
    }

    // The list: regional number (the article's own, "-1" when the catalogue did not load it),
    // description (empty when null), price, the hidden key; a repeated article keeps its first
    // row and the rows after it come too.
    void listRows()
    {
        frmMain &w = window();
        // An article priced after the catalogue was read.
        QVERIFY(gCon().Insert(QStringLiteral("articles"), {{QStringLiteral("id"), 6110}, {QStringLiteral("article_id"), QStringLiteral("N-6110")},
                                                            {QStringLiteral("item_id"), 20}, {QStringLiteral("guid"), QStringLiteral("G6110")}}));
        QVERIFY(gCon().Insert(QStringLiteral("art_desc"), {{QStringLiteral("article_id"), 6110}, {QStringLiteral("language_id"), 1},
                                                            {QStringLiteral("description"), QStringLiteral("New hook")}}));
        QVERIFY(gCon().Insert(QStringLiteral("prices"), {{QStringLiteral("region_id"), 1}, {QStringLiteral("article_id"), 6110},
                                                          {QStringLiteral("price"), 12.5}, {QStringLiteral("type_id"), 0}}));
        QVERIFY(gCon().Insert(QStringLiteral("pc_rows"), {{QStringLiteral("pc_id"), 1}, {QStringLiteral("guid"), QStringLiteral("G6110")}}));
        w.LoadAllArticles();
        QCOMPARE(column(w.lvwAllAcc, 0), QStringList({"R-1000", "N-4001", "N-5000", "R-6101", "R-6102", "N-6103", "N-6104",
                                                      "N-6105", "N-6106", "N-6108", "N-6109", "-1"}));
        const int beltRail = 7;
        QCOMPARE(column(w.lvwAllAcc, 1).at(beltRail), QStringLiteral("Belt rail"));
        QCOMPARE(column(w.lvwAllAcc, 2).at(beltRail), QStringLiteral("50.00"));
        QCOMPARE(column(w.lvwAllAcc, 1).at(9), QString()); // no description
        QCOMPARE(column(w.lvwAllAcc, 2).at(3), QStringLiteral("95.00"));
        QCOMPARE(column(w.lvwAllAcc, 3).at(3), QStringLiteral("00009500"));
        QCOMPARE(column(w.lvwAllAcc, 3).at(6), QStringLiteral("100000000"));
        QTreeWidgetItem *hook = w.lvwAllAcc->topLevelItem(3);
        QCOMPARE(hook->data(0, Qt::UserRole).toInt(), 6101);
        QCOMPARE(hook->data(0, Qt::UserRole + 1).toString(), QStringLiteral("K6101"));
        QCOMPARE(w.lvwAllAcc->header()->sectionSize(3), 0);
        QVERIFY(loggedProcedures().isEmpty());
        QVERIFY(gCon().Update(QStringLiteral("prices"), {{QStringLiteral("price"), 0.0}}, {{QStringLiteral("article_id"), 6110}}) == 1);
    }

    // The filter option: the project's door kind and interior model at the moment of the click;
    // without a project the list is empty; the search is cleared.
    void filterOption()
    {
        frmMain &w = window();
        w.txtSearch->setText(QStringLiteral("hook"));
        w.cmdSearch->click();
        QVERIFY(w.cmdSearchNext->isEnabled());
        w.optArticleFilter[1]->setChecked(true);
        QCOMPARE(w.lvwAllAcc->topLevelItemCount(), 0);
        QCOMPARE(w.txtSearch->text(), QString());
        QVERIFY(!w.cmdSearchNext->isEnabled());

        auto p = PanelFixture::project();
        p->gDoors()->gType = 12;
        p->gInteriorModel = -1;
        w.optArticleFilter[0]->setChecked(true);
        w.optArticleFilter[1]->setChecked(true);
        QCOMPARE(column(w.lvwAllAcc, 1), QStringList({"Hook small", "Hook large", "Tie rack gold", "Safe platinum",
                                                      "Belt rail", "", "Model hook"}));
        p->gInteriorModel = 30; // the list does not follow the project
        QCOMPARE(w.lvwAllAcc->topLevelItemCount(), 7);
        QVERIFY(loggedProcedures().isEmpty());
    }

    // Sorting by a header: a new column starts ascending, the same one flips; the price sorts by
    // its value, also from a million on.
    void sorting()
    {
        frmMain &w = window();
        w.LoadAllArticles();
        const auto prices = [&] { return column(w.lvwAllAcc, 2); };
        w.lvwAllAcc_ColumnClick(3);
        QCOMPARE(prices().mid(0, 3), QStringList({"30.00", "50.00", "70.00"}));
        QCOMPARE(prices().mid(prices().size() - 3), QStringList({"10 000.00", "200 000.00", "1000 000.00"}));
        w.lvwAllAcc_ColumnClick(3);
        QCOMPARE(prices().front(), QStringLiteral("1000 000.00"));
        QCOMPARE(prices().at(1), QStringLiteral("200 000.00"));
        // Another column, then the price again: ascending.
        w.lvwAllAcc_ColumnClick(1);
        QCOMPARE(column(w.lvwAllAcc, 0).front(), QStringLiteral("N-4001"));
        w.lvwAllAcc_ColumnClick(3);
        QCOMPARE(prices().front(), QStringLiteral("30.00"));
        const int hook = int(prices().indexOf(QStringLiteral("95.00")));
        QVERIFY(hook >= 0 && hook < prices().indexOf(QStringLiteral("1 250.00")));
        // A click on the header does the same.
        const QPoint onName(w.lvwAllAcc->header()->sectionViewportPosition(1) + 5, 5);
        QTest::mouseClick(w.lvwAllAcc->header()->viewport(), Qt::LeftButton, {}, onName);
        QCOMPARE(column(w.lvwAllAcc, 1).front(), QString());
        QCOMPARE(column(w.lvwAllAcc, 1).at(1), QStringLiteral("Belt rail"));
    }

    // A search whose query fails: the connection's box, the failure logged, the normal pointer.
    void busyPointerBackAfterAFailingSearch()
    {
        frmMain &w = window();
        gCon().GetRecordset(QStringLiteral("alter table art_desc rename to art_desc_gone"));
        TestSupport::messages().answer(Msg::Ok);
        w.txtSearch->setText(QStringLiteral("hook"));
        w.cmdSearch->click();
        gCon().GetRecordset(QStringLiteral("alter table art_desc_gone rename to art_desc"));
        QCOMPARE(int(TestSupport::messages().shown().size()), 1);
        QCOMPARE(loggedProcedures(), QStringList{QStringLiteral("frmMain/cmdSearch_Click")});
        QVERIFY(!QApplication::overrideCursor());
        w.cmdSearch->click();
        QVERIFY(w.cmdSearchNext->isEnabled());
    }
};

SORN_TEST_MAIN(AccessoryCatalogueTest)
#include "tst_accessorycatalogue.moc"
