/*
 * Checks how cItem::Load builds an item tree from catalogue definitions: sizing, placing and
 * counting linked children, skipping links by flags, asking questions through pickers, and
 * creating snap points. Definitions are registered through Fixture and the helpers below. Sizes of
 * linked items come from a small SQLite catalogue built once in initTestCase. init installs empty
 * scripted pickers and a one-view project 3000 wide and 2400 high. cleanup fails the test if a
 * scripted answer went unused, then resets the catalogue lists and closes the project. In
 * AxisVector indexing as used here, [1] is x, [2] is y and [3] is z.
 */
#include "../catalogue/CatalogueFixture.h"
#include "../catalogue/SmallCatalogue.h"
#include "COptIntersect.h"
#include "CSnapPoint.h"
#include "FakeHooks.h"
#include "ProgramState.h"
#include "SornError.h"
#include "SornProject.h"
#include "TestSupport.h"
#include "cItem.h"

#include <QtTest/QtTest>

using TestSupport::errorOf;

namespace {

// A link of `owner` to item `itemId`, free of any action unless the caller sets one.
std::shared_ptr<CDBLinkedItem> link(const std::shared_ptr<CDBItem> &owner, int32_t itemId)
{
    auto linked = std::make_shared<CDBLinkedItem>();
    linked->gItemId = itemId;
    linked->gBindId = -1;
    linked->gOptIntersect = -1;
    owner->gLinkedItems.push_back(linked);
    return linked;
}

std::shared_ptr<CDBSPGroups> group(const std::shared_ptr<CDBItem> &owner, int32_t type, int32_t category, bool back = false,
                                   int32_t dimId = 0)
{
    // gType 2 is a list of points and 1 a row from a start and a step; type 3 adds no point. A
    // nonzero dimId names a dimension rule that decides whether the group is used.
    auto spGroup = std::make_shared<CDBSPGroups>();
    spGroup->gType = type;
    spGroup->gCatId = category;
    spGroup->gIsBack = back ? 1 : 0;
    spGroup->gDimID = dimId;
    owner->gSPGroups.push_back(spGroup);
    return spGroup;
}

// yOrigin 1 measures y down from the item's top. ignoreAxis names the axis along which the point
// spans the item.
void point(const std::shared_ptr<CDBSPGroups> &spGroup, float x, float y, int32_t type, int32_t yOrigin = 0,
           int32_t ignoreAxis = 0, float z = 0.0f)
{
    auto p = std::make_shared<CDBSnapPoint>();
    p->gX = x;
    p->gY = y;
    p->gZ = z;
    p->gType = type;
    p->gYOrigin = yOrigin;
    p->gIgnoreAxis = ignoreAxis;
    spGroup->gSnapPoints.push_back(p);
}

void dimensionRule(int32_t id, float minX, float maxX)
{
    // Only the x range is set, so the rule judges width alone. Per pointListSnapPoints, a fixed
    // 800 accepts an 800-wide item but the range 800 to 1200 does not.
    auto rule = std::make_shared<CDBDimension>();
    rule->gId = id;
    rule->gCVMin = AxisVector(minX, 0, 0);
    rule->gCVMax = AxisVector(maxX, 0, 0);
    gDBDimensions().setItems(id, rule);
}

std::shared_ptr<CDBMesh> mesh(int32_t id, const QString &name)
{
    // Registered under its id so definitions can refer to it by id.
    auto record = std::make_shared<CDBMesh>();
    record->gId = id;
    record->gName = name;
    gDBMeshes().setItems(id, record);
    return record;
}

// Flattens children to ids so rows can compare a whole tree in one QCOMPARE.
QList<int> ids(const ItemList &items)
{
    QList<int> result;
    for (const auto &item : items)
        result << item->gId;
    return result;
}

} // namespace

// Item trees built from small catalogues put straight into the lists; the sizes of linked items
// come from a small catalogue database.
class ItemLoadTest : public QObject
{
    Q_OBJECT

private:
    // Supplies the texts behind the keys that the person and feet questions show. Other texts pass
    // through as their keys in brackets, as the section rows show.
    Fixture::Translator translator_;
    // Questions about an item's drawing or mesh. Each scripted answer is taken in order, and shown
    // records the rows each question offered.
    ScriptedPicker drawingPicker_;
    // Questions a link raises, such as sections, lids or feet versus wheels.
    ScriptedPicker linkPicker_;
    std::shared_ptr<SornProject> project_;

    // Builds a new item `id` 1000 wide and 500 high at (100, 2000) with the given flags.
    std::shared_ptr<cItem> load(int32_t id, AxisVector &extent, int32_t wallType = 0, int32_t placeCount = 0,
                                bool moduleLoad = false, float width = 1000.0f, float height = 500.0f)
    {
        auto item = std::make_shared<cItem>();
        int32_t axis = 0;
        // The extent and axis arguments are outputs: the extent of the whole tree and the cursor
        // axis of the definition.
        item->Load(id, 100.0f, 2000.0f, 1, 0, width, height, 400.0f, extent, axis, wallType, placeCount, moduleLoad);
        return item;
    }

private slots:
    void initTestCase()
    {
        // Sizes of linked items: item 30 has two articles, every other item none.
        QVERIFY(!TestSupport::buildCatalogueFromSql(QStringLiteral(
                     "INSERT INTO dimensions (id, x_min, y_min, z_min, x_max, y_max, z_max) VALUES "
                     "(1, 0, 0, 0, 400, 20, 300), (2, 0, 0, 0, 600, 30, 250);"
                     "INSERT INTO articles (id, article_id, item_id, dim_id) VALUES (1, 'a1', 30, 1), (2, 'a2', 30, 2);"))
                     .isEmpty());
        // Load and LoadDim read sizes through this connection, so it must be open before any test.
        QVERIFY(gCon().Connect(QStringLiteral("sqlite:") + TestSupport::programFolder() + QStringLiteral("/catalogue.db")));
        translator_.texts = {{QStringLiteral("ITEM_PERSON"), QStringLiteral("Adult")},
                             {QStringLiteral("ITEM_CHILD"), QStringLiteral("Child")},
                             {QStringLiteral("ITEM_FEET"), QStringLiteral("Feet")},
                             {QStringLiteral("ITEM_WHEEL"), QStringLiteral("Wheels")}};
        TextTranslator::install(&translator_);
    }
    void cleanupTestCase() { ProgramState::reset(); }
    void init()
    {
        // Fresh pickers per test, so answers and shown rows from one row cannot leak into the
        // next.
        drawingPicker_ = ScriptedPicker();
        linkPicker_ = ScriptedPicker();
        ListPicker::installDrawing(&drawingPicker_);
        ListPicker::installLink(&linkPicker_);
        project_ = std::make_shared<SornProject>();
        project_->TotalViews = 1;
        project_->CreateViews();
        project_->LetWidth(3000);
        project_->LetHeight(2400);
        gProject() = project_;
    }
    void cleanup()
    {
        // An unused answer means the code asked fewer questions than the row expects.
        QVERIFY2(drawingPicker_.answers.isEmpty() && linkPicker_.answers.isEmpty(), "a scripted answer was not asked for");
        ListPicker::installDrawing(nullptr);
        ListPicker::installLink(nullptr);
        // Clears the definitions each test registered through Fixture and the helpers.
        CatalogueLists::reset();
        ProgramState::closeProject();
    }

    void rejectedWidthTakesTheDefault_data()
    {
        QTest::addColumn<float>("width");
        QTest::addColumn<float>("taken");
        QTest::newRow("a width an article has") << 600.0f << 600.0f;
        // Article 100 allows widths 400 to 400 and article 101 600 to 600. A width of 500 fits
        // neither and falls back to 400.
        QTest::newRow("a width no article has") << 500.0f << 400.0f;
    }
    void rejectedWidthTakesTheDefault()
    {
        QFETCH(float, width);
        QFETCH(float, taken);
        auto definition = Fixture::item(10);
        definition->gCursorAddAxis = 2;
        definition->gVariableZDepth = 3;
        definition->gDrawingId = 5;
        Fixture::article(100, 10, {{400, 400}, {300, 300}, {400, 400}, {1}});
        Fixture::article(101, 10, {{600, 600}, {300, 300}, {400, 400}, {1}});

        auto item = std::make_shared<cItem>();
        AxisVector extent;
        int32_t axis = 0;
        // Passed y is the item's top: with height 300 the item stands at 2000 - 300 = 1700.
        item->Load(10, 100.0f, 2000.0f, 1, 0, width, 300.0f, 400.0f, extent, axis, 0, 0, false);
        QCOMPARE(item->gCV, AxisVector(taken, 300, 400));
        QCOMPARE(extent[1], width); // the extent keeps the width asked for
        QCOMPARE(extent[2], 300.0f);
        QCOMPARE(item->gV, AxisVector(100, 1700, 0));
        // Taken from the definition's gCursorAddAxis of 2.
        QCOMPARE(axis, 2);
        QCOMPARE(item->gVariableZDepth, 3);
        QCOMPARE(item->gMatId, 1);
        QCOMPARE(item->gDrawingId, 5);
        // A definition with a drawing leaves the mesh unset.
        QCOMPARE(item->gMeshId, -1);
        QCOMPARE(item->gUniqueId, 0);
        QVERIFY(!item->gLinked);
    }

    // The root is 500 high, and the child starts 300 above its bottom and is 500 high, so the tree
    // is 800 high. Hanging from y 2000 puts the root at 2000 - 800 = 1200 and the child at 1500.
    // With gravity the root drops to 0 and the child to 300.
    void treeHangsFromTheTopAndGravityDropsIt_data()
    {
        QTest::addColumn<int>("gravity");
        QTest::addColumn<float>("rootY");
        QTest::addColumn<float>("childY");
        QTest::newRow("hanging") << 0 << 1200.0f << 1500.0f;
        QTest::newRow("standing") << 1 << 0.0f << 300.0f;
    }
    void treeHangsFromTheTopAndGravityDropsIt()
    {
        QFETCH(int, gravity);
        QFETCH(float, rootY);
        QFETCH(float, childY);
        auto definition = Fixture::item(10);
        definition->gGravity = gravity;
        Fixture::item(20);
        // A child 300 above the root's bottom and 500 high: the tree's extent ends at 800.
        auto linked = link(definition, 20);
        linked->gYOffset = 300.0;
        linked->gYAScaleAdd = 500.0;

        AxisVector extent;
        auto root = load(10, extent);
        QCOMPARE(extent[2], 800.0f);
        QCOMPARE(root->gV[2], rootY);
        QCOMPARE(int(root->gChilds.size()), 1);
        QCOMPARE(root->gChilds[0]->gV[2], childY);
        // The child has no x offset, so it shares the root's x of 100.
        QCOMPARE(root->gChilds[0]->gV[1], 100.0f);
    }

    void childIsPlacedAndSizedByItsLink()
    {
        Fixture::item(10);
        Fixture::item(30);
        auto linked = link(gDBItems().items(10), 30);
        linked->gXOffset = 10.0;
        linked->gYOffset = -30.0;
        linked->gXRMove = 1.0;    // + the parent's width
        linked->gXAMove = -30.0;
        linked->gYRScale = 0.5;   // half the parent's height
        linked->gXAScaleAdd = 20.0;

        AxisVector extent;
        auto root = load(10, extent);
        const auto &child = root->gChilds.at(0);
        // Size from the database (largest over item 30's articles), then scaled and added to.
        QCOMPARE(child->gCV, AxisVector(620, 250, 300));
        // x offset 10 + 1.0 x parent width 1000 - 30 = 980 from the root's x of 100.
        QCOMPARE(child->gV[1], 100.0f + 980.0f);
        // The extent grows to the child's right edge, 980 + 620 = 1600. Its height stays the
        // root's 500.
        QCOMPARE(extent[1], 980.0f + 620.0f);
        QCOMPARE(extent[2], 500.0f);
        // The root hangs from 2000 down to 1500, and the child sits 30 below that, at 1470.
        QCOMPARE(child->gV[2], 2000.0f - 30.0f - 500.0f);
        QCOMPARE(child->gV[3], 0.0f);
        QVERIFY(child->gLinked);
        QVERIFY(!child->gIsVariableQuantity);
    }

    void sizesFromTheDatabase()
    {
        cItem sized;
        sized.gId = 30;
        sized.LoadDim();
        // Largest per axis over item 30's articles: max(400, 600), max(20, 30), max(300, 250).
        QCOMPARE(sized.gCV, AxisVector(600, 30, 300));
        cItem none;
        none.gId = 31;
        none.gCV = AxisVector(5, 5, 5);
        // Item 31 has no articles, so even a preset size is reset to zero.
        none.LoadDim();
        QCOMPARE(none.gCV, AxisVector(0, 0, 0));
    }

    void pointListSnapPoints()
    {
        auto definition = Fixture::item(10);
        auto list = group(definition, 2, 4);
        point(list, 0.5f, 0.25f, 4);         // fractions of the size
        point(list, 12.5f, 0.0f, 3, 1, 2);   // millimetres, measured from the top
        point(list, 30.0f, 40.0f, 1);
        dimensionRule(7, 800, 800);
        dimensionRule(8, 800, 1200);
        point(group(definition, 2, 5, true, 7), 1.0f, 1.0f, 4);  // used: 800 fits the fixed 800
        point(group(definition, 2, 6, false, 8), 1.0f, 1.0f, 4); // unused: 800 is the range's lower end
        point(group(definition, 3, 6), 1.0f, 1.0f, 1);           // a kind that adds nothing

        auto item = std::make_shared<cItem>();
        item->gId = 10;
        // All point positions below follow from this 800 x 400 size.
        item->gCV = AxisVector(800, 400, 300);
        item->LoadSnapPoints();
        QCOMPARE(int(item->gSnapPoints.size()), 4);
        // 0.5 x 800 = 400 and 0.25 x 400 = 100.
        QCOMPARE(item->gSnapPoints[0]->gV, AxisVector(400, 100, 0));
        // y 0 measured from the top of a 400-high item gives 400.
        QCOMPARE(item->gSnapPoints[1]->gV, AxisVector(12.5f, 400, 0));
        QCOMPARE(item->gSnapPoints[1]->gIgnoreAxis, 2);
        QCOMPARE(item->gSnapPoints[2]->gV, AxisVector(30, 40, 0));
        QCOMPARE(item->gSnapPoints[0]->gCategory, 4);
        QVERIFY(!item->gSnapPoints[0]->gIsBack);
        // The dimension-7 group's point at (1, 1) lands on the item's far corner, 800 x 400, and
        // carries that group's category and back flag.
        QCOMPARE(item->gSnapPoints[3]->gV, AxisVector(800, 400, 0));
        QCOMPARE(item->gSnapPoints[3]->gCategory, 5);
        QVERIFY(item->gSnapPoints[3]->gIsBack);
    }

    void rowSnapPoints_data()
    {
        // Points as (type, x, y, y from the top); the item is 100 wide and 100 high.
        QTest::addColumn<QList<QList<float>>>("points");
        QTest::addColumn<QList<float>>("xs");
        QTest::addColumn<QList<float>>("ys");
        using Row = QList<QList<float>>;
        // Start 0 and step 25 in a 100-wide item give 0, 25, 50, 75 and 100: both bounds are
        // included.
        QTest::newRow("bounds included") << Row{{1, 0, 0, 0}, {2, 25, 0, 0}} << QList<float>{0, 25, 50, 75, 100}
                                         << QList<float>{0, 0, 0, 0, 0};
        // The start, 0 from the top, is at y 100. Steps of -32 give 68, 36 and 4, and the next,
        // -28, falls outside.
        QTest::newRow("down from the top") << Row{{1, 12.5f, 0, 1}, {2, 0, -32, 0}} << QList<float>{12.5f, 12.5f, 12.5f, 12.5f}
                                           << QList<float>{100, 68, 36, 4};
        QTest::newRow("diagonal") << Row{{2, 40, 40, 0}, {1, 10, 10, 0}} << QList<float>{10, 50, 90} << QList<float>{10, 50, 90};
        // With two starts the later one, 60, is used: 60 and 90, then 120 is outside.
        QTest::newRow("the last start counts") << Row{{1, 0, 0, 0}, {1, 60, 0, 0}, {2, 30, 0, 0}} << QList<float>{60, 90}
                                               << QList<float>{0, 0};
        // A start outside the item, no step, no start, or a zero step all yield no points.
        QTest::newRow("start outside") << Row{{1, -1, 0, 0}, {2, 25, 0, 0}} << QList<float>{} << QList<float>{};
        QTest::newRow("no step") << Row{{1, 0, 0, 0}} << QList<float>{} << QList<float>{};
        QTest::newRow("no start") << Row{{2, 25, 0, 0}} << QList<float>{} << QList<float>{};
        QTest::newRow("step without x and y") << Row{{1, 0, 0, 0}, {2, 0, 0, 0}} << QList<float>{} << QList<float>{};
    }
    void rowSnapPoints()
    {
        QFETCH(QList<QList<float>>, points);
        QFETCH(QList<float>, xs);
        QFETCH(QList<float>, ys);
        auto definition = Fixture::item(10);
        auto row = group(definition, 1, 3, true);
        for (const auto &p : points)
            point(row, p[1], p[2], int32_t(p[0]), int32_t(p[3]), p[0] == 1 ? 1 : 0, p[0] == 2 ? 5.0f : 0.0f);

        cItem item;
        item.gId = 10;
        item.gCV = AxisVector(100, 100, 50);
        item.LoadSnapPoints();
        QCOMPARE(int(item.gSnapPoints.size()), int(xs.size()));
        for (int i = 0; i < xs.size(); ++i) {
            const CSnapPoint &s = *item.gSnapPoints[size_t(i)];
            QCOMPARE(s.gV[1], xs[i]);
            QCOMPARE(s.gV[2], ys[i]);
            QCOMPARE(s.gCategory, 3);
            QVERIFY(s.gIsBack);
            // Every created point keeps the start's ignore axis, not the step's 0.
            QCOMPARE(s.gIgnoreAxis, 1); // the start point's
        }
    }

    void countedChildren_data()
    {
        QTest::addColumn<double>("xStep");
        QTest::addColumn<double>("yStep");
        QTest::addColumn<int>("quantity");
        QTest::addColumn<int>("children");
        QTest::addColumn<bool>("variable");
        // The parent is 1000 wide and 500 high, and the link's x offset is 25. The counts match
        // starts at 25 + n x step that stay inside the parent: step 300 gives 25, 325, 625 and
        // 925. A step of 1000 or 500 leaves 1 or 2.
        QTest::newRow("step 300 in 1000") << 300.0 << 0.0 << 0 << 4 << true;
        QTest::newRow("step 200 up in 500") << 0.0 << 200.0 << 0 << 3 << true;
        QTest::newRow("step wider than the parent") << 1000.0 << 0.0 << 0 << 1 << true;
        // A step wins over a quantity: 5 is asked, but only 2 fit.
        QTest::newRow("step before quantity") << 500.0 << 0.0 << 5 << 2 << true;
        QTest::newRow("quantity 1") << 0.0 << 0.0 << 1 << 1 << true;
        QTest::newRow("quantity 3") << 0.0 << 0.0 << 3 << 3 << true;
        // Only a step or a quantity above 0 marks the children as of variable quantity.
        QTest::newRow("quantity 0, no step") << 0.0 << 0.0 << 0 << 1 << false;
    }
    void countedChildren()
    {
        QFETCH(double, xStep);
        QFETCH(double, yStep);
        QFETCH(int, quantity);
        QFETCH(int, children);
        QFETCH(bool, variable);
        // A tree already in the view: the next unique id is 8.
        auto placed = std::make_shared<cItem>();
        // The highest unique id already in the view. All copies get the next one, 8.
        placed->gUniqueId = 7;
        project_->currentView().gItems.push_back(placed);
        auto definition = Fixture::item(10);
        definition->gVariableZDepth = 2;
        Fixture::item(20);
        auto linked = link(definition, 20);
        linked->gXStep = xStep;
        linked->gYStep = yStep;
        linked->gQuantity = quantity;
        linked->gXOffset = 25.0;
        linked->gYAScaleAdd = 10.0;

        AxisVector extent;
        auto root = load(10, extent);
        QCOMPARE(int(root->gChilds.size()), children);
        for (const auto &child : root->gChilds) {
            QCOMPARE(child->gId, 20);
            QCOMPARE(child->gIsVariableQuantity, variable);
            // 100 + 25.
            QCOMPARE(child->gV[1], 125.0f); // copies stand where the first child stands
            QCOMPARE(child->gV[2], root->gV[2]);
            QCOMPARE(child->gUniqueId, 8);  // nothing of the new tree is in a view yet
            QCOMPARE(child->gVariableZDepth, 2);
            QVERIFY(child->gLinked);
        }
        // The root is not numbered; only its children get the unique id.
        QCOMPARE(root->gUniqueId, 0);
    }

    void postGenerationRuleMakesNoChild()
    {
        auto definition = Fixture::item(10);
        Fixture::item(20);
        auto linked = link(definition, 20);
        // gOptIntersect 0 makes the link a rule that a later step applies. No child is created
        // now.
        linked->gOptIntersect = 0;
        linked->gOptIntersect_Type = 1;
        linked->gOptIntersect_YOffset = 15.0f;
        linked->gXOffset = 40.0;

        AxisVector extent;
        auto root = load(10, extent);
        QVERIFY(root->gChilds.empty());
        QCOMPARE(int(root->gOptIntersect.size()), 1);
        const COptIntersect &rule = *root->gOptIntersect[0];
        QCOMPARE(rule.gItemId, 20);
        QCOMPARE(rule.gIntersectItemId, 0);
        QCOMPARE(rule.gType, 1);
        QCOMPARE(rule.gYOffset, 15.0f);
        QVERIFY(rule.gItemDef);
        QCOMPARE(rule.gItemDef->gId, 20);
        QCOMPARE(rule.gItemDef->gTrueObjectId, -1);
        QVERIFY(rule.gItemDef->gIsVariableQuantity);
        // The rule's definition is placed as the child would have been: 100 + 40 = 140.
        QCOMPARE(rule.gItemDef->gV[1], 140.0f);
    }

    void linksSkippedByFlagsAndWallType_data()
    {
        QTest::addColumn<int>("wallType");
        QTest::addColumn<int>("placeCount");
        QTest::addColumn<bool>("moduleLoad");
        QTest::addColumn<QList<int>>("children");
        // Links: 21 plain, 22 stored with modules, 23 once for merged, 24 bound to wall type 7.
        QTest::newRow("first item, wall type 7") << 7 << 0 << false << QList<int>{21, 22, 23, 24};
        QTest::newRow("another wall type") << 6 << 0 << false << QList<int>{21, 22, 23};
        QTest::newRow("second item placed together") << 7 << 1 << false << QList<int>{21, 22, 24};
        QTest::newRow("rebuilding a stored tree") << 7 << 0 << true << QList<int>{21, 23, 24};
    }
    void linksSkippedByFlagsAndWallType()
    {
        QFETCH(int, wallType);
        QFETCH(int, placeCount);
        QFETCH(bool, moduleLoad);
        QFETCH(QList<int>, children);
        auto definition = Fixture::item(10);
        for (int id : {21, 22, 23, 24})
            Fixture::item(id);
        link(definition, 21);
        link(definition, 22)->gSaveWithModule = 1;
        link(definition, 23)->gOnceForMerged = 1;
        link(definition, 24)->gBindId = 7;

        AxisVector extent;
        auto root = load(10, extent, wallType, placeCount, moduleLoad);
        QCOMPARE(ids(root->gChilds), children);
    }

    void personHeightIsAsked_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("drawing");
        // Drawing 13 triggers the person question: answers 0, 1 and 2 pick drawings 50, 51 and 52.
        // No choice falls back to 50.
        QTest::newRow("taller") << 0 << 50;
        QTest::newRow("shorter") << 1 << 51;
        QTest::newRow("child") << 2 << 52;
        QTest::newRow("no row chosen") << -1 << 50;
    }
    void personHeightIsAsked()
    {
        QFETCH(int, answer);
        QFETCH(int, drawing);
        Fixture::item(10)->gDrawingId = 13;
        drawingPicker_.answers = {answer};
        AxisVector extent;
        auto item = load(10, extent);
        QCOMPARE(item->gDrawingId, drawing);
        QCOMPARE(item->gMeshId, -1);
        QCOMPARE(drawingPicker_.shown.size(), 1);
        // The rows are built from the translated ITEM_PERSON and ITEM_CHILD texts.
        QCOMPARE(drawingPicker_.shown[0].rows,
                 QStringList({QStringLiteral("Adult > 175 cm"), QStringLiteral("Adult < 175 cm"), QStringLiteral("Child")}));
    }

    void meshIsAskedAmongSeveral_data()
    {
        QTest::addColumn<int>("meshes");
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("meshId");
        // An answer picks a mesh by its row. No choice takes the first mesh. -2 is not a picker
        // answer: it marks the rows where no question may be shown.
        QTest::newRow("the second of two") << 2 << 1 << 9;
        QTest::newRow("none chosen: the first") << 2 << -1 << 8;
        QTest::newRow("one mesh: not asked") << 1 << -2 << 8;
        QTest::newRow("no mesh: not asked") << 0 << -2 << -1;
    }
    void meshIsAskedAmongSeveral()
    {
        QFETCH(int, meshes);
        QFETCH(int, answer);
        QFETCH(int, meshId);
        auto definition = Fixture::item(10);
        definition->gDrawingId = -1;
        const std::shared_ptr<CDBMesh> all[] = {mesh(8, QStringLiteral("Valet stand")), mesh(9, QStringLiteral("With shelf"))};
        for (int i = 0; i < meshes; ++i)
            definition->gMeshes.push_back(all[i]);
        if (answer != -2)
            drawingPicker_.answers = {answer};

        cItem item;
        // Only AssignDrawing runs here, so no children or sizes are involved.
        cItem::AssignDrawing(item, *definition);
        QCOMPARE(item.gMeshId, meshId);
        QCOMPARE(item.gDrawingId, -1);
        if (answer == -2) {
            QVERIFY(drawingPicker_.shown.isEmpty());
        } else {
            QCOMPARE(drawingPicker_.shown[0].rows, QStringList({QStringLiteral("Valet stand"), QStringLiteral("With shelf")}));
            QCOMPARE(drawingPicker_.shown[0].data, QList<int32_t>({8, 9}));
        }
    }

    void sectionsAndLidsAreAsked_data()
    {
        QTest::addColumn<int>("sections");
        QTest::addColumn<int>("lids");
        QTest::addColumn<QList<int>>("children");
        // Sections 1 to 5 map to 843 once, 843 twice, 843 and 844, 844, and 844 twice. A lids
        // answer of n adds 845 n times. Both 0 and no choice add nothing.
        QTest::newRow("nothing chosen") << -1 << -1 << QList<int>{};
        QTest::newRow("none, none") << 0 << 0 << QList<int>{};
        QTest::newRow("1x8, one lid") << 1 << 1 << QList<int>{843, 845};
        QTest::newRow("2x8, two lids") << 2 << 2 << QList<int>{843, 843, 845, 845};
        QTest::newRow("1x8 and 1x24") << 3 << 0 << QList<int>{843, 844};
        QTest::newRow("1x24") << 4 << -1 << QList<int>{844};
        QTest::newRow("2x24, one lid") << 5 << 1 << QList<int>{844, 844, 845};
    }
    void sectionsAndLidsAreAsked()
    {
        QFETCH(int, sections);
        QFETCH(int, lids);
        QFETCH(QList<int>, children);
        Fixture::item(846);
        Fixture::item(20);
        link(gDBItems().items(846), 20)->gSaveWithModule = 1;
        linkPicker_.answers = {sections, lids};

        AxisVector extent;
        auto drawer = load(846, extent);
        // The stored-with-module link 20 is still built on a first load, after the chosen
        // accessories.
        QCOMPARE(ids(drawer->gChilds), children + QList<int>{20});
        QCOMPARE(linkPicker_.shown.size(), 2);
        QCOMPARE(linkPicker_.shown[0].rows,
                 QStringList({QStringLiteral("[ACC_SEC_NONE]"), QStringLiteral("[ACC_SEC_1X8]"), QStringLiteral("[ACC_SEC_2X8]"),
                              QStringLiteral("[ACC_SEC_1X8_AND_1X24]"), QStringLiteral("[ACC_SEC_1X24]"),
                              QStringLiteral("[ACC_SEC_2X24]")}));
        QCOMPARE(linkPicker_.shown[1].rows, QStringList({QStringLiteral("[ACC_LID_NONE]"), QStringLiteral("[ACC_LID_X1]"),
                                                         QStringLiteral("[ACC_LID_X2]")}));
        // Stops before the last child, link 20, and checks only the accessories the questions
        // added.
        for (size_t i = 0; i + 1 < drawer->gChilds.size(); ++i) {
            const cItem &child = *drawer->gChilds[i];
            QVERIFY(child.gLinked);
            QVERIFY(!child.IsVisible()); // counted only in the bill of materials
            QCOMPARE(child.gUniqueId, 0);
        }
    }

    void rebuildingAStoredDrawerAsksNothing()
    {
        Fixture::item(846);
        Fixture::item(20);
        Fixture::item(21);
        link(gDBItems().items(846), 20)->gSaveWithModule = 1;
        link(gDBItems().items(846), 21);
        AxisVector extent;
        // moduleLoad true skips both questions and link 20, leaving only 21.
        auto drawer = load(846, extent, 0, 0, true);
        QVERIFY(linkPicker_.shown.isEmpty());
        QCOMPARE(ids(drawer->gChilds), QList<int>{21});
    }

    void feetMayBecomeWheels_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("child");
        QTest::newRow("feet") << 0 << 93;
        // Wheels replace item 93 by 91. The child still keeps 93's drawing, 7.
        QTest::newRow("wheels") << 1 << 91;
        QTest::newRow("nothing chosen") << -1 << 93;
    }
    void feetMayBecomeWheels()
    {
        QFETCH(int, answer);
        QFETCH(int, child);
        auto frame = Fixture::item(10);
        Fixture::item(93)->gDrawingId = 7;
        Fixture::item(91)->gDrawingId = 8;
        link(frame, 93);
        linkPicker_.answers = {answer};
        AxisVector extent;
        auto root = load(10, extent);
        QCOMPARE(ids(root->gChilds), QList<int>{child});
        QCOMPARE(root->gChilds[0]->gDrawingId, 7); // drawn as the feet's definition says
        QCOMPARE(linkPicker_.shown[0].rows, QStringList({QStringLiteral("Feet"), QStringLiteral("Wheels")}));
    }

    void childStartingBeyondTheTreeIsDroppedAfterItsQuestion()
    {
        auto frame = Fixture::item(10);
        Fixture::item(93);
        Fixture::item(21);
        auto beyond = link(frame, 93);
        // Each of the two links to 93 asks its feet or wheels question, so both answers are used.
        // The first link starts at 1001, past the tree's 1000 width, and is dropped after its
        // question. The second starts at 1000 and stays, with the answer 0 keeping item 93.
        beyond->gStartOffset = 1.0;
        beyond->gXOffset = 1001.0; // the extent is 1000 wide
        auto inside = link(frame, 93);
        inside->gStartOffset = 1.0;
        inside->gXOffset = 1000.0;
        linkPicker_.answers = {1, 0};
        AxisVector extent;
        auto root = load(10, extent);
        QCOMPARE(linkPicker_.shown.size(), 2);
        QCOMPARE(ids(root->gChilds), QList<int>{93});
        // 100 + 1000.
        QCOMPARE(root->gChilds[0]->gV[1], 1100.0f);
    }

    void childMaterialFollowsTheParentsColourTheme()
    {
        // Theme 5 holds materials 2 and 3; the child item comes in materials 1 and 3.
        Fixture::colorTheme(4, {1});
        // Parent article material 2 belongs to theme 5. Of the child's materials 1 and 3, only 3
        // is in that theme, so 3 is taken. Theme 4 holds 1 and is not the parent's.
        Fixture::colorTheme(5, {2, 3});
        auto parent = Fixture::item(10);
        Fixture::article(100, 10, {{0, 1000}, {0, 1000}, {0, 1000}, {2}});
        Fixture::item(20);
        Fixture::article(200, 20, {{0, 1000}, {0, 1000}, {0, 1000}, {1, 3}});
        link(parent, 20);
        auto item = std::make_shared<cItem>();
        AxisVector extent;
        int32_t axis = 0;
        item->Load(10, 0, 1000, 2, 99, 500, 100, 100, extent, axis, 0, 0, false);
        QCOMPARE(item->gChilds.at(0)->gMatId, 3);
    }

    void missingDefinitionsFail()
    {
        AxisVector extent;
        int32_t axis = 0;
        cItem unknown;
        // Error 91 in each case: an unknown item 99, and an item whose id names no definition.
        QCOMPARE(errorOf([&] { unknown.Load(99, 0, 0, 1, 0, 100, 100, 100, extent, axis, 0, 0, false); }), 91);
        QCOMPARE(errorOf([&] { unknown.LoadSnapPoints(); }), 91);
        QCOMPARE(errorOf([&] { unknown.LoadChilds(extent, 0, 0, 0, false); }), 91);

        link(Fixture::item(10), 98); // a link to an item the catalogue lacks
        cItem parent;
        // Definition 10 is known, but its link points to item 98, which the catalogue lacks.
        QCOMPARE(errorOf([&] { parent.Load(10, 0, 0, 1, 0, 100, 100, 100, extent, axis, 0, 0, false); }), 91);

        auto ruled = Fixture::item(11);
        group(ruled, 2, 1, false, 77); // a dimension rule the catalogue lacks
        cItem sized;
        sized.gId = 11;
        // The group names dimension rule 77, which the catalogue lacks.
        QCOMPARE(errorOf([&] { sized.LoadSnapPoints(); }), 91);

        Fixture::item(12);
        Fixture::item(20);
        link(gDBItems().items(12), 20);
        // With no open project there is nowhere to take unique ids from, so loading a tree with a
        // linked child fails.
        gProject().reset(); // unique ids come from the open project
        cItem orphan;
        QCOMPARE(errorOf([&] { orphan.Load(12, 0, 0, 1, 0, 100, 100, 100, extent, axis, 0, 0, false); }), 91);
    }
};

SORN_TEST_MAIN(ItemLoadTest)
#include "tst_itemload.moc"
