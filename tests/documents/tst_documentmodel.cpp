/*
 * Tests CSornDocument::CreateDocument, which copies a live SornProject into document records: text
 * fields, views with their sizes and setbacks, item trees, grouped bill lines and door slots. Each
 * slot builds a project through DocumentFixture, creates a document from it and compares record
 * fields with what was set. The grouping function and the DocumentNumber text helpers are also
 * called directly. The fixture setup in initTestCase must succeed before any slot runs. init
 * clears the undo history and cleanup resets the global project, so each slot starts without one.
 */
#include "CArticle.h"
#include "CDoor.h"
#include "CFilling.h"
#include "DocumentFixture.h"
#include "DocumentNumbers.h"
#include "modLanguage.h"
#include "modUndo.h"

#include <QtTest/QtTest>

namespace {

// Catalogue ids used by postGenerationRunsFirst; Holder is the child that post-generation is
// expected to attach to the rail.
constexpr int32_t Standard = 101;
constexpr int32_t Shelf = 102;
constexpr int32_t Rail = 112;   // gets a holder where it meets a standard
constexpr int32_t Holder = 173;

// One bill line, as input or as expected result. As input its amount is ignored because each
// article counts one; as an expected group it is the summed count.
struct Line
{
    int32_t id;
    float cut;
    float height;
    // Defaults to 1 so input rows can leave it out; expected rows give the group's total.
    int32_t amount = 1;
};

std::vector<std::shared_ptr<CArticle>> bill(const QList<Line> &lines)
{
    std::vector<std::shared_ptr<CArticle>> articles;
    for (const Line &line : lines) {
        auto article = std::make_shared<CArticle>();
        article->gId = line.id;
        article->gArticleId = QStringLiteral("N%1-%2").arg(line.id).arg(articles.size());
        article->gName = QStringLiteral("line %1").arg(articles.size());
        article->gCutoffLength = line.cut;
        article->gCutoffHeigth = line.height;
        article->gAmount = 5; // never read: every line counts 1
        articles.push_back(article);
    }
    return articles;
}

} // namespace

// Registers QList<Line> with the meta-type system so it can be a QTest data column and be read
// with QFETCH.
Q_DECLARE_METATYPE(QList<Line>)

// The document made from a live project: fields, views and trees, grouped lines, doors.
class DocumentModelTest : public QObject
{
    Q_OBJECT

    DocumentFixture::Translator translator_;
    // Handed to the fixture setup together with the translator; as a member it lives for the whole
    // run.
    ScriptedPicker picker_;

private slots:
    void initTestCase()
    {
        QVERIFY(DocumentFixture::setUp(translator_, picker_));
    }
    void cleanupTestCase()
    {
        DocumentFixture::tearDown();
    }
    void init() { modUndo::ClearUndo(); }
    void cleanup() { gProject().reset(); }

    void projectWithoutItemsGivesEmptyViewsAndNoLines()
    {
        auto project = DocumentFixture::project(2);
        CSornDocument document;
        document.CreateDocument(*project);
        // Each project view gives one view record, even when the view is empty.
        QCOMPARE(int(document.views().size()), 2);
        QVERIFY(document.views()[0].gItems.empty());
        QVERIFY(document.views()[1].gItems.empty());
        QVERIFY(document.gArticles.empty());
        QVERIFY(document.gDoors.gDoors.empty());
    }

    // Grouping keys on article id and exact cut length, and a group's count is the number of
    // articles in it, not their gAmount. In the first row the three 1200 cuts make one line of 3
    // and the 1200.5 cut a line of 1.
    void linesGroupByArticleAndExactCutLength_data()
    {
        QTest::addColumn<QList<Line>>("lines");
        QTest::addColumn<QList<Line>>("grouped"); // id, cut, height, amount; values of the first line
        QTest::newRow("a cut half a millimetre longer is a line of its own")
            << QList<Line>{{7, 1200, 0}, {7, 1200, 0}, {7, 1200.5f, 0}, {7, 1200, 0}}
            << QList<Line>{{7, 1200, 0, 3}, {7, 1200.5f, 0, 1}};
        QTest::newRow("lines come in the order of their first article")
            << QList<Line>{{7, 1200.5f, 0}, {7, 1200, 0}, {7, 1200, 0}, {7, 1200, 0}}
            << QList<Line>{{7, 1200.5f, 0, 1}, {7, 1200, 0, 3}};
        // The second article's height of 2100 is folded into the group that keeps 2000.
        QTest::newRow("cut heights are not compared; the first one stays")
            << QList<Line>{{7, 800, 2000}, {7, 800, 2100}} << QList<Line>{{7, 800, 2000, 2}};
        // Article 8 sits between the two 7s without splitting them: the 7s still group to 2, ahead
        // of the 8.
        QTest::newRow("another article with the same cut")
            << QList<Line>{{7, 800, 0}, {8, 800, 0}, {7, 800, 0}} << QList<Line>{{7, 800, 0, 2}, {8, 800, 0, 1}};
    }
    void linesGroupByArticleAndExactCutLength()
    {
        QFETCH(QList<Line>, lines);
        QFETCH(QList<Line>, grouped);
        const auto articles = bill(lines);
        // groupedArticles is static, so it works on the article list alone, without a document.
        const std::vector<CEDArticle> result = CSornDocument::groupedArticles(articles);
        QCOMPARE(int(result.size()), grouped.size());
        for (int i = 0; i < grouped.size(); ++i) {
            QCOMPARE(result[size_t(i)].gId, grouped[i].id);
            QCOMPARE(result[size_t(i)].gCutoffLength, grouped[i].cut);
            QCOMPARE(result[size_t(i)].gCutoffHeight, grouped[i].height);
            QCOMPARE(result[size_t(i)].gAmount, grouped[i].amount);
        }
        // The first article of the first group names the line.
        QCOMPARE(result[0].gArticleId, articles[0]->gArticleId);
        QCOMPARE(result[0].gName, articles[0]->gName);
        // Grouping marks every article it took into a line through gCounted.
        for (const auto &article : articles)
            QVERIFY(article->gCounted);
    }

    // The document is made after post-generation: the holder where the rail meets the standard
    // and the rebuilt bill of materials are in it.
    void postGenerationRunsFirst()
    {
        auto project = DocumentFixture::project(1);
        gProject() = project;
        project->AddItem(DocumentFixture::placed(*project, Standard, 0, 2200, 25, 2000, 30));
        auto rail = DocumentFixture::placed(*project, Rail, 10, 1780, 800, 30, 30);
        project->AddItem(rail);
        project->AddItem(DocumentFixture::placed(*project, Shelf, 1000, 1000, 600, 20, 400));
        project->AddItem(DocumentFixture::placed(*project, Shelf, 1000, 1400, 600, 20, 400));

        CSornDocument document;
        document.CreateDocument(*project);
        // The rail is the second root added, so its record is gItems[1]. Its one child is the
        // holder, which is in the document only because post-generation ran before the copy.
        const CEDItem &railRecord = document.views()[0].gItems[1];
        QCOMPARE(railRecord.gId, Rail);
        QCOMPARE(int(railRecord.gChilds.size()), 1);
        QCOMPARE(railRecord.gChilds[0].gId, Holder);
        // The two shelves appear as one line with an amount of 2, taken from the rebuilt bill of
        // materials.
        const auto shelfLine = std::find_if(document.gArticles.begin(), document.gArticles.end(),
                                            [](const CEDArticle &line) { return line.gId == 1021; });
        QVERIFY(shelfLine != document.gArticles.end());
        QCOMPARE(shelfLine->gAmount, 2);
    }

    void treesAreCopiedWhole()
    {
        auto project = DocumentFixture::project(1);
        gProject() = project;
        // A three-level tree with a fractional position and non-default fields, so any field that
        // is dropped or rounded in the copy would show.
        auto root = DocumentFixture::node(695, {12.5f, 0, 0}, {600, 2000, 400});
        root->gModuleType = 1;
        root->gModuleId = 5;
        root->gName = QStringLiteral("unit");
        root->gDescription = QStringLiteral("a unit");
        auto child = DocumentFixture::node(102, {12.5f, 900, 0}, {600, 20, 400});
        auto grandchild = DocumentFixture::node(172, {20, 880, 0}, {20, 20, 300});
        // Only the grandchild is linked; the record stores a linked item as -1 and an unlinked one
        // as 0.
        grandchild->gLinked = true;
        child->gChilds.push_back(grandchild);
        root->gChilds.push_back(child);
        project->AddItem(root);

        CSornDocument document;
        document.CreateDocument(*project);
        const CEDItem &record = document.views()[0].gItems.at(0);
        QCOMPARE(record.gId, 695);
        QCOMPARE(record.gModuleType, 1);
        QCOMPARE(record.gModuleId, 5);
        QCOMPARE(record.gName, QStringLiteral("unit"));
        QCOMPARE(record.gDescription, QStringLiteral("a unit"));
        QCOMPARE(record.gV, AxisVector(12.5f, 0, 0));
        QCOMPARE(record.gCV, AxisVector(600, 2000, 400));
        QCOMPARE(record.gLinked, 0);
        // Unique and object ids are copied as they are, not renumbered.
        QCOMPARE(record.gUniqueId, root->gUniqueId);
        QCOMPARE(record.gTrueObjectId, root->gTrueObjectId);
        const CEDItem &linked = record.gChilds.at(0).gChilds.at(0);
        QCOMPARE(linked.gId, 172);
        QCOMPARE(linked.gLinked, -1);
        QCOMPARE(linked.gV, AxisVector(20, 880, 0));
        QCOMPARE(linked.gUniqueId, grandchild->gUniqueId);
    }

    void viewsKeepTheirSizesAndSetbacks()
    {
        auto project = DocumentFixture::project(2);
        // The project's integer setbacks become the record's float spacings.
        project->gViews[1]->gSetbackLeft = 35;
        project->gViews[1]->gSetbackRight = 7;
        project->SetWidth(1, 2412);
        project->SetDepth(1, 550);
        CSornDocument document;
        document.CreateDocument(*project);
        const CEDView &view = document.views()[1];
        QCOMPARE(view.gSpacingLeft, 35.0f);
        QCOMPARE(view.gSpacingRight, 7.0f);
        QCOMPARE(view.gWidth, 2412);
        QCOMPARE(view.gDepth, 550);
        // View 0 keeps the fixture's width of 3000, which shows that the width set for view 1 is
        // per view.
        QCOMPARE(document.views()[0].gWidth, 3000);
    }

    void doorsAndFillingsKeepTheirSlots()
    {
        auto project = DocumentFixture::project(1);
        CDoorContainer &doors = *project->gDoors();
        // Two doors and four fillings are declared, but door slot 2 is filled too, past that
        // count.
        doors.LetNumDoors(2);
        doors.LetNumFillings(4);
        doors.gFoldingDoorMaterial = 42;
        doors.gLightQty = 3;
        auto first = std::make_shared<CDoor>();
        // Slot 2 of the first door stays empty, so the record must keep the positions 0, 1 and 3
        // in gIndex rather than packing them.
        for (const int32_t slot : {0, 1, 3}) {
            auto filling = std::make_shared<CFilling>();
            filling->gId = 3310 + slot;
            first->gFillings.setItems(slot, filling);
        }
        doors.gDoors.setItems(0, first);
        doors.gDoors.setItems(2, std::make_shared<CDoor>()); // past the number of doors, kept

        CSornDocument document;
        document.CreateDocument(*project);
        // Empty door slots are skipped: the two records hold slots 0 and 2, each with its slot in
        // gIndex.
        QCOMPARE(int(document.gDoors.gDoors.size()), 2);
        QCOMPARE(document.gDoors.gDoors[0].gIndex, 0);
        QCOMPARE(document.gDoors.gDoors[1].gIndex, 2);
        QList<int> positions, ids;
        for (const CEDFilling &filling : document.gDoors.gDoors[0].gFillings) {
            positions << filling.gIndex;
            ids << filling.gId;
        }
        QCOMPARE(positions, QList<int>({0, 1, 3}));
        QCOMPARE(ids, QList<int>({3310, 3311, 3313}));
        QCOMPARE(document.gDoors.gNumDoors, 2);
        QCOMPARE(document.gDoors.gNumFillings, 4);
        QCOMPARE(document.gDoors.gLightQty, 3);
        QCOMPARE(document.gDoors.gFoldingDoorMaterial, 42);
    }

    void projectFieldsAsText()
    {
        auto project = DocumentFixture::project(3);
        project->CurrentView = 1;
        project->LetCeilingHeight(2500);
        project->LetTotalWidth(3100);
        project->LetRebate(1, 10);
        // Rebates are carried as text; rebate 2 is never set and reads "0".
        project->LetRebate(4, -3);
        project->c_ExtraCost = Currency(1234.5);
        project->Showtax = 1;
        project->gProjectId = 77;
        project->Name = QStringLiteral("Hall");
        gDateFormat() = QStringLiteral("DDMMYY");
        CSornDocument document;
        document.CreateDocument(*project);
        QCOMPARE(document.gName, QStringLiteral("Hall"));
        QCOMPARE(document.gRebate1, QStringLiteral("10"));
        QCOMPARE(document.gRebate2, QStringLiteral("0"));
        QCOMPARE(document.gRebate4, QStringLiteral("-3"));
        QCOMPARE(document.gExtraCost, QStringLiteral("1234.5")); // a point whatever the locale
        QCOMPARE(document.gShowTax, QStringLiteral("1"));
        QCOMPARE(document.gShowRabatt, QStringLiteral("0"));
        QCOMPARE(document.gProjectId, 77);
        QCOMPARE(document.gNumViews, 3);
        // Height 2400 is not set here; it comes from the fixture project.
        QCOMPARE(document.gHeight, 2400);
        QCOMPARE(document.gCeilingHeight, 2500);
        QCOMPARE(document.gTotalWidth, 3100);
        QCOMPARE(document.gDateformat, QStringLiteral("DDMMYY"));
        QVERIFY(document.gCustAddress.isEmpty());
        // No customer address or GUID is made up for a project that has none.
        QVERIFY(document.gGUID.isEmpty());
    }

    // Currency holds a count of ten-thousandths: 12345678 reads 1234.5678, 125000 reads 12.5 once
    // trailing zeros are dropped, and -1 reads -0.0001.
    void currencyText_data()
    {
        QTest::addColumn<qint64>("count");
        QTest::addColumn<QString>("text");
        QTest::newRow("none") << qint64(0) << QStringLiteral("0");
        QTest::newRow("four decimals") << qint64(12345678) << QStringLiteral("1234.5678");
        QTest::newRow("trailing zeros dropped") << qint64(125000) << QStringLiteral("12.5");
        QTest::newRow("below one, negative") << qint64(-1) << QStringLiteral("-0.0001");
    }
    void currencyText()
    {
        QFETCH(qint64, count);
        QFETCH(QString, text);
        QCOMPARE(DocumentNumber::fromCurrency(Currency::fromCount(count)), text);
    }

    // A value a refusal names is shown in quotes, cut after 40 characters, never inside one: the
    // same whether the reader of a file or of the order archive refuses it.
    void refusedValuesShown_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        // One character that takes two UTF-16 units, a surrogate pair.
        const QString pair = QStringLiteral("\U0001F600");
        QTest::newRow("short") << QStringLiteral("12x") << QStringLiteral("\"12x\"");
        // The limit counts UTF-16 units: exactly 40 is shown whole, while 41 is cut to 40 and ends
        // in "...".
        QTest::newRow("40 characters") << QString(40, u'x') << u'"' + QString(40, u'x') + u'"';
        QTest::newRow("41 characters") << QString(41, u'x') << u'"' + QString(40, u'x') + QStringLiteral("...\"");
        // This letter takes two bytes in UTF-8 but one unit here, so the cut still falls after 40.
        QTest::newRow("two-byte letters") << QString(50, QChar(0xE9)) << u'"' + QString(40, QChar(0xE9)) + QStringLiteral("...\"");
        // 39 letters plus the pair would end at unit 41 and split the pair, so the pair is dropped
        // and the cut falls after 39.
        QTest::newRow("a pair across the cut") << QString(39, u'a') + pair + QStringLiteral("b")
                                               << u'"' + QString(39, u'a') + QStringLiteral("...\"");
        // 38 letters plus the pair end exactly at unit 40, so the pair is kept whole.
        QTest::newRow("a pair before the cut") << QString(38, u'a') + pair + QStringLiteral("bc")
                                               << u'"' + QString(38, u'a') + pair + QStringLiteral("...\"");
    }
    void refusedValuesShown()
    {
        QFETCH(QString, text);
        QFETCH(QString, shown);
        QCOMPARE(DocumentNumber::quoted(text), shown);
        // The file reader's refusal of the same text as a number.
        try {
            // Every row's text holds a non-digit, so toLong must throw; its message puts the field
            // name before the same quoted value.
            DocumentNumber::toLong(text, "Height");
            QFAIL("no refusal");
        } catch (const SornError &e) {
            QCOMPARE(e.description(), QStringLiteral("Height: ") + shown + QStringLiteral(" is not a number"));
        }
    }
};

// Defines main for the test class; the moc include below supplies the Q_OBJECT code for a class
// declared in a .cpp file.
SORN_TEST_MAIN(DocumentModelTest)
#include "tst_documentmodel.moc"
