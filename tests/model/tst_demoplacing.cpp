/*
 * Places demo catalogue items through cItem::Load and checks the children, sizes, rules and snap
 * points it produces. Two ScriptedPickers answer the questions Load asks. The catalogue is opened
 * once, and each test gets a fresh single-view project of 3000 × 2400 × 600. Here place does not
 * add the item to the project, so tests call AddItem only where article lookup or snapping needs
 * it. Answers are used up in order, and cleanup fails a test that leaves any unused.
 */
#include "../catalogue/CatalogueFixture.h"
#include "../catalogue/SmallCatalogue.h"
#include "COptIntersect.h"
#include "CSnapPoint.h"
#include "CatalogueLoader.h"
#include "FakeHooks.h"
#include "ProgramState.h"
#include "SornProject.h"
#include "cItem.h"
#include "modUndo.h"

#include <QtTest/QtTest>

namespace {

QList<int> ids(const ItemList &items)
{
    QList<int> result;
    for (const auto &item : items)
        result << item->gId;
    return result;
}

} // namespace

// Placing items of the demo catalogue as the program loads it: questions, children, snap points.
class DemoPlacingTest : public QObject
{
    Q_OBJECT

private:
    Fixture::Translator translator_;
    ScriptedPicker drawingPicker_;
    ScriptedPicker linkPicker_;
    std::shared_ptr<SornProject> project_;

    std::shared_ptr<cItem> place(int32_t id, float x, float top, float width, float height, float depth, int32_t matId = 1,
                                 int32_t wallType = -1, int32_t placeCount = 0)
    {
        auto item = std::make_shared<cItem>();
        AxisVector extent;
        int32_t axis = 0;
        item->Load(id, x, top, matId, project_->gColorTheme, width, height, depth, extent, axis, wallType, placeCount, false);
        return item;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(CatalogueFixture::openDemo());
        modMain::LoadCatalogue(CatalogueFixture::selection());
        TextTranslator::install(&translator_);
        ListPicker::installDrawing(&drawingPicker_);
        ListPicker::installLink(&linkPicker_);
    }
    void cleanupTestCase() { ProgramState::reset(); }
    void init()
    {
        // Both pickers are reset so that shown lists and answers do not carry over from one test
        // into the next.
        drawingPicker_ = ScriptedPicker();
        linkPicker_ = ScriptedPicker();
        modUndo::ClearUndo();
        project_ = std::make_shared<SornProject>();
        project_->TotalViews = 1;
        project_->CreateViews();
        project_->LetHeight(2400);
        project_->LetWidth(3000);
        project_->LetDepth(600);
        gProject() = project_;
    }
    void cleanup()
    {
        QVERIFY2(drawingPicker_.answers.isEmpty() && linkPicker_.answers.isEmpty(), "a scripted answer was not asked for");
        ProgramState::closeProject();
    }

    void frameStandsOnFeetOrWheels()
    {
        // Two link questions, answered 0 then 1, give the children 93 and 91.
        linkPicker_.answers = {0, 1};
        auto frame = place(104, 100, 2000, 600, 600, 400);
        QCOMPARE(linkPicker_.shown.size(), 2);
        QCOMPARE(ids(frame->gChilds), QList<int>({93, 91}));
        // Placed with top 2000 and height 600, yet the frame is expected to stand at 0.
        QCOMPARE(frame->gV[2], 0.0f); // gravity
        QCOMPARE(frame->gChilds[0]->gV[1], 100.0f);
        // The second child sits 30 in from the frame's far end: 100 + 600 − 30 = 670.
        QCOMPARE(frame->gChilds[1]->gV[1], 100.0f + 600.0f - 30.0f);
        QCOMPARE(frame->gChilds[0]->gV[2], -30.0f);
        QCOMPARE(frame->gChilds[1]->gCV, AxisVector(30, 40, 30)); // the wheels' own sizes
        project_->AddItem(frame);
        // The article is checked only after AddItem puts the frame into the project.
        QCOMPARE(frame->GetArticleId(), 1041);
    }

    void trackGetsBracketsPlugsAndSlots()
    {
        // Wall type 7 gives four variable-quantity 171 brackets plus one fixed 174.
        auto track = place(669, 0, 2200, 2400, 30, 30, 1, 7);
        QCOMPARE(ids(track->gChilds), QList<int>({171, 171, 171, 171, 174}));
        QVERIFY(track->gChilds[0]->gIsVariableQuantity);
        QVERIFY(!track->gChilds[4]->gIsVariableQuantity);
        // One snap point every 25 along the 2400 length, both ends included: 2400 / 25 + 1 = 97.
        // The last point is at 2400 with category 1.
        QCOMPARE(int(track->gSnapPoints.size()), 2400 / 25 + 1);
        QCOMPARE(track->gSnapPoints.back()->gV[1], 2400.0f);
        QCOMPARE(track->gSnapPoints.back()->gCategory, 1);

        // With wall type 6 and place count 1, only two 171 brackets come.
        auto second = place(669, 0, 2200, 1200, 30, 30, 1, 6, 1); // placed together with another
        QCOMPARE(ids(second->gChilds), QList<int>({171, 171}));
    }

    void shelfGetsBracketsAndItsSnapPoints_data()
    {
        QTest::addColumn<float>("width");
        QTest::addColumn<int>("points");
        QTest::newRow("800: ends and middle") << 800.0f << 3;
        QTest::newRow("700: ends only") << 700.0f << 2;
    }
    void shelfGetsBracketsAndItsSnapPoints()
    {
        QFETCH(float, width);
        QFETCH(int, points);
        auto shelf = place(102, 300, 1500, width, 20, 400, 2);
        QCOMPARE(ids(shelf->gChilds), QList<int>({172, 172}));
        QVERIFY(shelf->gChilds[0]->gIsVariableQuantity && shelf->gChilds[1]->gIsVariableQuantity);
        QCOMPARE(shelf->gChilds[0]->gMatId, 2); // the oak theme's material
        QCOMPARE(int(shelf->gSnapPoints.size()), points);
        // In both rows index 1 is the far end at width, so the middle point, when there is one,
        // comes after both ends.
        QCOMPARE(shelf->gSnapPoints[1]->gV, AxisVector(width, 10, 0));
    }

    void railCarriesAHolderRule()
    {
        auto rail = place(112, 0, 1800, 800, 30, 30);
        QVERIFY(rail->gChilds.empty());
        QCOMPARE(int(rail->gOptIntersect.size()), 1);
        const COptIntersect &rule = *rail->gOptIntersect[0];
        QCOMPARE(rule.gItemId, 173);
        QCOMPARE(rule.gIntersectItemId, 101);
        QCOMPARE(rule.gType, 1);
        QCOMPARE(rule.gYOffset, 15.0f);
        QCOMPARE(rule.gItemDef->gCV, AxisVector(20, 30, 30));
    }

    void questionsOfTheDemoItems()
    {
        // Drawing answers 2 then 1: the first picks drawing 52 for item 116, and the second picks
        // mesh 3 for item 119, whose question lists the two valet rows.
        drawingPicker_.answers = {2, 1};
        auto clothes = place(116, 0, 1000, 500, 1000, 500);
        QCOMPARE(clothes->gDrawingId, 52);
        auto valet = place(119, 0, 1100, 450, 1100, 400);
        QCOMPARE(valet->gMeshId, 3);
        QCOMPARE(drawingPicker_.shown[1].rows,
                 QStringList({QStringLiteral("Valet stand"), QStringLiteral("Valet stand with shelf")}));

        // Link answers 3 then 2 give the drawer the parts 843, 844 and two 845, each of which
        // finds its own article.
        linkPicker_.answers = {3, 2};
        auto drawer = place(846, 0, 1000, 600, 150, 400);
        QCOMPARE(ids(drawer->gChilds), QList<int>({843, 844, 845, 845}));
        QCOMPARE(drawer->gChilds[0]->GetArticleId(), 1843);
        QCOMPARE(drawer->gChilds[3]->GetArticleId(), 1845);
    }

    void sizesOfAnItemFromTheDatabase()
    {
        cItem shelf;
        shelf.gId = 102;
        // LoadDim fills gCV from the database for an item that Load never placed.
        shelf.LoadDim();
        QCOMPARE(shelf.gCV, AxisVector(1200, 20, 400));
    }

    void wireShelfSnapsIntoTheStandardsHoles()
    {
        auto standard = place(101, 500, 2000, 25, 1000, 30);
        project_->AddItem(standard);
        // Top 2000 minus height 1000 puts the standard's base at 1000.
        QCOMPARE(standard->gV[2], 1000.0f);
        // Holes from 32 mm up, every 32 mm; the top point spans the standard's height.
        QCOMPARE(int(standard->gSnapPoints.size()), 1 + 31);

        // The wire shelf's back point lies on its top edge.
        auto wire = place(105, 505, 1325, 600, 20, 300);
        QCOMPARE(wire->gSnapPoints.at(0)->gV, AxisVector(0, 20, 0));
        QVERIFY(wire->gSnapPoints.at(0)->gIsBack);
        AxisVector st;
        bool found = false;
        // SnapNode fills st with the move that brings the wire's back point into a hole. The hole
        // is at 1000 + 320 = 1320 and the point at top 1325, so st[2] is −5.
        project_->SnapNode(*wire, st, true, found);
        QVERIFY(found);
        QCOMPARE(st[1], 7.5f);
        QCOMPARE(st[2], 1000.0f + 320.0f - 1325.0f);

        // Hung in the hole it is attached; 50 mm aside it warns.
        wire->Move(st);
        project_->AddItem(wire);
        // An attached wire and its standard keep the normal colour, while a wire moved 50 aside
        // gets the warning colour.
        project_->UpdateItemColors();
        QCOMPARE(wire->gColor, cItem::NormalColor);
        QCOMPARE(standard->gColor, cItem::NormalColor);
        wire->Move(AxisVector(50, 0, 0));
        project_->UpdateItemColors();
        QVERIFY(wire->HasWarningColor());
    }
};

SORN_TEST_MAIN(DemoPlacingTest)
#include "tst_demoplacing.moc"
