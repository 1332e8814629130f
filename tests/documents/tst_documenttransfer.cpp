/*
 * Tests CSornDocument::BuildProject, which turns document records into a new SornProject without
 * installing it as the global project. The slots cover empty documents, setback rounding, text
 * fields read as numbers, item trees with the catalogue's children, ids near the 32-bit top,
 * accessories, doors and fillings, a base project's settings, and failures. snapshot renders a
 * project as one string, so comparing two snapshots proves that a base or open project was left
 * unchanged. initTestCase adds the TwoLinks catalogue item after the fixture setup. cleanup checks
 * that every scripted answer was used, then drops the global project.
 */
#include "CArticle.h"
#include "CDoor.h"
#include "CFilling.h"
#include "CView.h"
#include "DocumentFixture.h"
#include "modUndo.h"

#include <QtTest/QtTest>

#include <limits>

namespace {

constexpr int32_t Shelf = 102;    // variable depth; two brackets come with it
constexpr int32_t Bracket = 172;
constexpr int32_t TwoLinks = 9100; // a fixture item: two plain links to brackets

// A minimal item record with fixed material, drawing and mesh ids; callers vary the id, the unique
// id and, where needed, the position.
CEDItem record(int32_t id, int32_t uniqueId, AxisVector position = {0, 1000, 0}, AxisVector size = {600, 20, 400})
{
    CEDItem item;
    item.gId = id;
    item.gMatId = 1;
    item.gDrawingId = 3;
    item.gMeshId = -1;
    item.gUniqueId = uniqueId;
    item.gV = position;
    item.gCV = size;
    return item;
}

// A view record with depth 600; only the width varies between callers.
CEDView viewRecord(int32_t width = 3000)
{
    CEDView view;
    view.gWidth = width;
    view.gDepth = 600;
    return view;
}

// Everything of a project a failed transfer must leave alone, as text.
QString snapshot(const SornProject &project)
{
    // Fields are joined with "|" in a fixed order, so two snapshots are equal only when every
    // listed field matches.
    QStringList parts;
    parts << project.Name << QString::number(project.gProjectId) << QString::number(project.TotalViews)
          << QString::number(project.Rebate(1)) << QString::number(project.c_ExtraCost.count())
          << QString::number(project.t_PrintOverview) << QString::number(project.GetWidth(0))
          << QString::number(project.Height()) << project.c_Cust_Name;
    for (const auto &view : project.gViews) {
        parts << QStringLiteral("view %1 %2").arg(view->gSetbackLeft).arg(view->gSetbackRight);
        ItemList items;
        // GetItemsListNode flattens each tree, so the id, unique id and second coordinate of every
        // item are listed, not just those of the roots.
        for (const auto &root : view->gItems)
            SornProject::GetItemsListNode(items, root);
        for (const auto &item : items)
            parts << QStringLiteral("item %1 %2 %3").arg(item->gId).arg(item->gUniqueId).arg(item->gV[1]);
    }
    for (const auto &accessory : project.gAccessories)
        parts << QStringLiteral("accessory %1 %2").arg(accessory->gId).arg(accessory->gAmount);
    // gDoors() is called on a non-const project, hence the const_cast; the container is only read
    // here.
    const CDoorContainer &doors = *const_cast<SornProject &>(project).gDoors();
    parts << QStringLiteral("doors %1 %2").arg(doors.Style()).arg(doors.NumDoors());
    // Slots are walked up to the last index so that gaps show in the text; each door contributes
    // the last index of its fillings.
    for (int32_t slot = 0; slot <= doors.gDoors.GetLastIndex(); ++slot)
        if (const auto door = doors.gDoors.items(slot))
            parts << QStringLiteral("door %1 %2").arg(slot).arg(door->gFillings.GetLastIndex());
    return parts.join(u'|');
}

} // namespace

// A document made into a project: fields, views and item trees with the catalogue's children,
// accessories and doors, built apart from the open project.
class DocumentTransferTest : public QObject
{
    Q_OBJECT

    DocumentFixture::Translator translator_;
    ScriptedPicker picker_;

private slots:
    void initTestCase()
    {
        QVERIFY(DocumentFixture::setUp(translator_, picker_));
        // A fixture item with two plain links: not stored with modules, no rule, every wall.
        auto twoLinks = std::make_shared<CDBItem>();
        // TwoLinks has no variable depth, so its links receive none.
        twoLinks->gId = TwoLinks;
        twoLinks->gVariableZDepth = 0;
        for (int i = 0; i < 2; ++i) {
            auto link = std::make_shared<CDBLinkedItem>();
            link->gItemId = Bracket;
            // With bind id and intersect set to -1 the links are plain; only the x offset, 0 and
            // 100, tells the two apart.
            link->gBindId = -1;
            link->gOptIntersect = -1;
            link->gXOffset = 100 * i;
            twoLinks->gLinkedItems.push_back(link);
        }
        // Registered under its own id, so BuildProject finds it like any other catalogue item.
        gDBItems().setItems(TwoLinks, twoLinks);
    }
    void cleanupTestCase()
    {
        DocumentFixture::tearDown();
    }
    void init() { modUndo::ClearUndo(); }
    void cleanup()
    {
        // Every scripted picker answer must have been taken by the end of the slot; an answer left
        // over means a prompt the test expected never came.
        QVERIFY(picker_.answers.isEmpty());
        gProject().reset();
    }

    void noViewsGiveNoViews()
    {
        CSornDocument document;
        document.gNumViews = 1;
        // A view count with no view records gives a project with no views, though TotalViews keeps
        // the stored count.
        const auto project = document.BuildProject(nullptr);
        QVERIFY(project->gViews.empty());
        QCOMPARE(project->TotalViews, int16_t(1));
        QVERIFY(!gProject()); // built apart: the caller installs it
    }

    // Spacings are rounded half to even: 35.5 and 36.5 both give 36, while 36.6 gives 37.
    void setbacksRoundHalfToEven_data()
    {
        QTest::addColumn<float>("spacing");
        QTest::addColumn<int>("setback");
        QTest::newRow("35.5") << 35.5f << 36;
        QTest::newRow("36.5") << 36.5f << 36;
        QTest::newRow("36.6") << 36.6f << 37;
    }
    void setbacksRoundHalfToEven()
    {
        QFETCH(float, spacing);
        QFETCH(int, setback);
        CSornDocument document;
        document.views().push_back(viewRecord());
        document.views()[0].gSpacingLeft = spacing;
        document.views()[0].gSpacingRight = spacing;
        const auto project = document.BuildProject(nullptr);
        QCOMPARE(project->gViews.at(0)->gSetbackLeft, setback);
        QCOMPARE(project->gViews.at(0)->gSetbackRight, setback);
    }

    // Texts are trimmed and accept a point or a comma as the decimal mark. Rebates and flags round
    // half to even, so 12.5 gives 12 and 13.5 gives 14. The extra cost keeps the fraction as
    // ten-thousandths, so 12.5 gives 125000.
    void textsBecomeNumbers_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("rebate");
        QTest::addColumn<qint64>("extraCount");
        QTest::newRow("empty: 0, and the document reads 0") << QString("") << 0 << qint64(0);
        QTest::newRow("point") << QString("12.5") << 12 << qint64(125000);
        QTest::newRow("comma, from a file saved under a comma locale") << QString("13,5") << 14 << qint64(135000);
        QTest::newRow("blanks around") << QString(" 7 ") << 7 << qint64(70000);
    }
    void textsBecomeNumbers()
    {
        QFETCH(QString, text);
        QFETCH(int, rebate);
        QFETCH(qint64, extraCount);
        CSornDocument document;
        // One text is fed into five fields so that every reader gets the same input.
        document.gRebate1 = document.gRebate4 = document.gShowTax = document.gShowRabatt = document.gExtraCost = text;
        const auto project = document.BuildProject(nullptr);
        QCOMPARE(int(project->Rebate(1)), rebate);
        QCOMPARE(int(project->Rebate(4)), rebate);
        QCOMPARE(project->Showtax, rebate);
        QCOMPARE(project->Showdiscount, rebate);
        QCOMPARE(project->c_ExtraCost.count(), extraCount);
        // BuildProject writes "0" back into a field it found empty; gRebate2 was never set and
        // also reads "0".
        const QString expected = text.isEmpty() ? QStringLiteral("0") : text;
        QCOMPARE(document.gRebate1, expected);
        QCOMPARE(document.gRebate2, QStringLiteral("0"));
        QCOMPARE(document.gShowRabatt, expected);
        QCOMPARE(document.gExtraCost, expected);
    }

    // The catalogue's own children first, then those the document holds; the items keep their
    // unique ids and new children take theirs from what is already in the views.
    void catalogueChildrenFirstThenStoredOnes()
    {
        CSornDocument document;
        document.views().push_back(viewRecord());
        // The first root carries a stored shelf child with unique id 6; the second root has no
        // stored child and unique id 2.
        CEDItem first = record(TwoLinks, 5, {100, 1000, 0});
        first.gChilds.push_back(record(Shelf, 6));
        document.views()[0].gItems.push_back(first);
        document.views()[0].gItems.push_back(record(TwoLinks, 2, {1000, 1000, 0}));

        const auto project = document.BuildProject(nullptr);
        const CView &view = *project->gViews.at(0);
        QCOMPARE(int(view.gItems.size()), 2);
        const cItem &root = *view.gItems[0];
        QCOMPARE(root.gUniqueId, 5);
        // The two brackets from the catalogue's links come first, then the stored shelf: three
        // children.
        QCOMPARE(int(root.gChilds.size()), 3);
        QCOMPARE(root.gChilds[0]->gId, Bracket);
        QCOMPARE(root.gChilds[1]->gId, Bracket);
        QCOMPARE(root.gChilds[2]->gId, Shelf);
        QVERIFY(root.gChilds[0]->gLinked);
        QCOMPARE(root.gChilds[0]->gV[1], 100.0f);
        QCOMPARE(root.gChilds[1]->gV[1], 200.0f);
        // Nothing is in the views while the first root is built.
        QCOMPARE(root.gChilds[0]->gUniqueId, 0);
        QCOMPARE(root.gChilds[1]->gUniqueId, 0);
        QCOMPARE(root.gChilds[2]->gUniqueId, 6);
        // The shelf gets its own brackets, and passes its variable depth to them.
        const cItem &shelf = *root.gChilds[2];
        QCOMPARE(int(shelf.gChilds.size()), 2);
        QCOMPARE(shelf.gVariableZDepth, 1);
        QCOMPARE(shelf.gChilds[0]->gVariableZDepth, 1);
        QCOMPARE(root.gVariableZDepth, 0);
        // The second root's children come after everything of the first.
        const cItem &next = *view.gItems[1];
        QCOMPARE(next.gUniqueId, 2);
        // By then the views hold the unique ids 5, 6, 2 and the first root's 0s, so the second
        // root's new children start at 7, one above the largest.
        QCOMPARE(next.gChilds[0]->gUniqueId, 7);
    }

    // A stored object or unique id may be the largest 32-bit number, which has no next: the
    // catalogue's children of a later root and the roots placed after opening take the lowest
    // ids from 0 up that nothing placed carries, never a negative one or one taken.
    void idsAtTheTopOfTheRange_data()
    {
        QTest::addColumn<int>("firstUnique");
        QTest::addColumn<int>("firstObject");
        QTest::addColumn<int>("secondObject");
        QTest::addColumn<int>("childUnique");   // of the second root's catalogue children
        QTest::addColumn<QList<int>>("added"); // object and unique id of two roots placed later
        const int last = std::numeric_limits<int32_t>::max();
        // After building, the views hold uniques max (first root), 3 (second root) and 0 (the
        // first root's children, built into empty views). The second root's children therefore get
        // 1, the lowest free. The two roots added later get objects 1 and 2, since 0 and max are
        // taken, and uniques 2 and 4, skipping 3.
        QTest::newRow("the largest stored") << last << 0 << last << 1 << QList<int>{1, 2, 2, 4};
        // Here the largest stored unique is one below the top, so the second root's children still
        // get the next one, max. The roots added later get objects max and then 1, and uniques 1
        // and 2, the lowest ones not taken.
        QTest::newRow("one below the largest") << last - 1 << last - 1 << 0 << last << QList<int>{last, 1, 1, 2};
    }
    void idsAtTheTopOfTheRange()
    {
        QFETCH(int, firstUnique);
        QFETCH(int, firstObject);
        QFETCH(int, secondObject);
        QFETCH(int, childUnique);
        QFETCH(QList<int>, added);
        CSornDocument document;
        document.views().push_back(viewRecord());
        CEDItem first = record(TwoLinks, firstUnique, {100, 1000, 0});
        first.gTrueObjectId = firstObject;
        CEDItem second = record(TwoLinks, 3, {1000, 1000, 0});
        second.gTrueObjectId = secondObject;
        document.views()[0].gItems = {first, second};

        const auto project = document.BuildProject(nullptr);
        gProject() = project;
        const CView &view = *project->gViews.at(0);
        QCOMPARE(int(view.gItems.size()), 2);
        const cItem &next = *view.gItems[1];
        QCOMPARE(int(next.gChilds.size()), 2);
        QCOMPARE(next.gChilds[0]->gUniqueId, childUnique);
        QCOMPARE(next.gChilds[1]->gUniqueId, childUnique);
        // Catalogue children carry their root's object id rather than one of their own.
        QCOMPARE(next.gChilds[1]->gTrueObjectId, secondObject);
        QCOMPARE(project->gCurObjectId, std::numeric_limits<int32_t>::max()); // stays at the largest

        QList<int> ids;
        for (int i = 0; i < 2; ++i) {
            // Roots placed through AddItem after the build, as placing items after opening a file
            // would.
            auto root = DocumentFixture::node(Bracket, {2000, 1000, 0}, {20, 20, 20});
            project->AddItem(root);
            ids << root->gTrueObjectId << root->gUniqueId;
        }
        QCOMPARE(ids, added);
    }

    void accessoriesFromTheCatalogue()
    {
        CSornDocument document;
        CEDArticle known;
        known.gId = 6000;
        known.gArticleId = QStringLiteral("old number");
        known.gAmount = 3;
        known.gCutoffLength = 1200;
        CEDArticle gone;
        gone.gId = 5999999;
        gone.gArticleId = QStringLiteral("Z-1");
        gone.gAmount = 2;
        document.gAccessories = {known, gone};
        const auto project = document.BuildProject(nullptr);
        QCOMPARE(int(project->gAccessories.size()), 2);
        const CArticle &first = *project->gAccessories[0];
        const auto catalogue = gDBArticles().items(6000);
        QVERIFY(catalogue);
        // A known id takes its number, name and price from the catalogue, replacing the stored
        // "old number", but keeps the stored amount and cut length.
        QCOMPARE(first.gArticleId, catalogue->gArticleId);
        QCOMPARE(first.gName, catalogue->gDesc);
        QCOMPARE(first.gPrice, double(catalogue->gPrice));
        QCOMPARE(first.gAmount, 3);
        QCOMPARE(first.gCutoffLength, 1200.0f);
        QCOMPARE(first.gPriceFactor, 1.0);
        const CArticle &second = *project->gAccessories[1];
        QCOMPARE(second.gArticleId, QStringLiteral("Z-1"));
        // Kept with its number and amount; its name says it is not priced.
        QCOMPARE(second.gName, QStringLiteral("ACCESSORY_NOT_IN_CATALOGUE"));
        QCOMPARE(second.gPrice, 0.0);
        QCOMPARE(second.gAmount, 2);
    }

    // An accessory cut to length keeps its length, name and price through a file: Save then Open
    // give the same rows and the same total as adding it did.
    void cutAccessoriesKeepTheirLength_data()
    {
        QTest::addColumn<int>("article");
        QTest::addColumn<double>("length"); // as typed when it was added
        QTest::addColumn<QString>("name");
        QTest::addColumn<double>("factor");
        constexpr int Track = 1000;     // wall track 2400 (to measure), 18.00 a metre
        constexpr int CutTrack = 1001;  // wall track 1200, priced whole
        // The price factor is the length in metres, so 2000 mm gives 2.0, and the length appears
        // in the name followed by MM.
        QTest::newRow("2000 mm") << Track << 2000.0 << "Wall track 2400 (to measure) (2000 MM)" << 2.0;
        QTest::newRow("the shortest, 300 mm") << Track << 300.0 << "Wall track 2400 (to measure) (300 MM)" << 0.3;
        QTest::newRow("the longest, 2400 mm") << Track << 2400.0 << "Wall track 2400 (to measure) (2400 MM)" << 2.4;
        QTest::newRow("a fraction, 1234.5 mm") << Track << 1234.5 << "Wall track 2400 (to measure) (1234.5 MM)" << 1.2345;
        // A length of 0 prices the article whole: factor 1 and the plain catalogue name.
        QTest::newRow("priced whole") << CutTrack << 0.0 << "Wall track 1200" << 1.0;
    }
    void cutAccessoriesKeepTheirLength()
    {
        QFETCH(int, article);
        QFETCH(double, length);
        QFETCH(QString, name);
        QFETCH(double, factor);
        auto saved = DocumentFixture::project(1);
        saved->gAccessories.clear();
        QVERIFY(saved->AddAccessory(article, length, 3));
        QVERIFY(saved->AddAccessory(6000, 0, 1)); // an uncut neighbour
        const CArticle &added = *saved->gAccessories[0];
        QCOMPARE(added.gName, name);
        // The expected factor is passed through a float at thousandths, so 1.2345 matches at the
        // precision the stored factor keeps.
        QCOMPARE(added.gPriceFactor, double(float(factor * 1000)) / 1000);

        // The document is created while the saved project is global; the global is then dropped,
        // so the reading side starts with no open project.
        gProject() = saved;
        CSornDocument written;
        written.CreateDocument(*saved);
        gProject().reset();
        CSornDocument read;
        // The XML text goes straight from writer to reader with no file; the filter decides which
        // items are written.
        read.readXml(written.toXml(&CEDItem::ShouldSaveWithModule));
        const auto opened = read.BuildProject(nullptr);

        QCOMPARE(int(opened->gAccessories.size()), 2);
        QCOMPARE(DocumentFixture::accessoryRows(*opened), DocumentFixture::accessoryRows(*saved));
        QCOMPARE(opened->AccessoryCost(true).count(), saved->AccessoryCost(true).count());
    }

    // The archived-orders window passes the open project: its settings stay, its content goes.
    void baseProjectKeepsItsSettings()
    {
        auto base = DocumentFixture::project(3);
        base->CurrentView = 1;
        base->gCurObjectId = 40;
        base->t_Landscape = true;
        base->t_PrintList = false;
        base->c_ExtraCost = Currency(99);
        base->gAccessories.push_back(std::make_shared<CArticle>());
        // Content on the base: extra cost, an accessory, an item, four doors and an undo step.
        // None of it may reach the new project or be taken from the base.
        base->gViews[0]->gItems.push_back(DocumentFixture::node(Shelf, {0, 0, 0}, {600, 20, 400}));
        for (int32_t slot = 0; slot < 4; ++slot)
            base->gDoors()->gDoors.setItems(slot, std::make_shared<CDoor>());
        UndoRecord step;
        step.mode = UndoRecord::Added;
        base->undoStack().Push(step);
        const QString before = snapshot(*base);

        CSornDocument document;
        document.gProjectId = 812;
        document.gHeight = 2300;
        document.gCeilingHeight = 2500;
        document.gTotalWidth = 3300;
        document.gNumViews = 2;
        document.views() = {viewRecord(2000), viewRecord(2100)};
        document.gDoors.gNumDoors = 2;
        document.gDoors.gFoldingDoorMaterial = 42;
        for (const int32_t slot : {0, 1, 4}) {
            CEDDoor door;
            door.gIndex = slot;
            document.gDoors.gDoors.push_back(door);
        }
        const auto project = document.BuildProject(base.get());

        QCOMPARE(snapshot(*base), before);
        // The history stays with the base project.
        QCOMPARE(base->undoStack().Count(), 1);
        QVERIFY(project->undoStack().isEmpty());
        QCOMPARE(project->CurrentView, int16_t(1));
        QCOMPARE(project->gCurObjectId, 40);
        QVERIFY(project->t_Landscape);
        // All print flags come out set, even though t_PrintList was false on the base.
        QVERIFY(project->t_PrintOverview && project->t_PrintList && project->t_PrintDesign && project->t_Discount);
        QCOMPARE(project->gProjectId, 812);
        QCOMPARE(project->c_ExtraCost.count(), qint64(0));
        QVERIFY(project->gAccessories.empty());
        QCOMPARE(int(project->gViews.size()), 2);
        QVERIFY(project->gViews[0]->gItems.empty());
        QCOMPARE(project->GetWidth(0), 2000.0f);
        QCOMPARE(project->GetWidth(1), 2100.0f);
        // Height 2300 holds in all three views. Ceiling height and total width appear only in view
        // 1, the base's current view, which stays current in the new project.
        for (int16_t view = 0; view < 3; ++view) {
            project->CurrentView = view;
            QCOMPARE(project->Height(), int16_t(2300));
            QCOMPARE(project->CeilingHeight(), int16_t(view == 1 ? 2500 : 0));
            QCOMPARE(project->TotalWidth(), int16_t(view == 1 ? 3300 : 0));
        }
        // Only the document's doors: slot 4 past the number of doors too, no stale 2 and 3.
        const CDoorContainer &doors = *project->gDoors();
        QList<int> positions;
        for (int32_t slot = 0; slot <= doors.gDoors.GetLastIndex(); ++slot)
            if (doors.gDoors.items(slot))
                positions << slot;
        QCOMPARE(positions, QList<int>({0, 1, 4}));
        QCOMPARE(doors.gFoldingDoorMaterial, 42);
        QCOMPARE(doors.NumDoors(), 2);
    }

    void fillingsKeepTheirSlots()
    {
        CSornDocument document;
        CEDDoor door;
        // One door, in slot 1, with fillings in slots 0 and 3; the gaps between them must stay
        // empty after building.
        door.gIndex = 1;
        for (const int32_t slot : {0, 3}) {
            CEDFilling filling;
            filling.gIndex = slot;
            filling.gId = 3310 + slot;
            door.gFillings.push_back(filling);
        }
        document.gDoors.gDoors.push_back(door);
        document.gDoors.gStyle = 3253;
        document.gDoors.gLighting = 132;
        document.gDoors.gLightQty = 4;
        const auto project = document.BuildProject(nullptr);
        const CDoorContainer &doors = *project->gDoors();
        QCOMPARE(doors.Style(), 3253);
        QCOMPARE(doors.gLighting, 132);
        QCOMPARE(doors.gLightQty, 4);
        QVERIFY(!doors.gDoors.items(0));
        const auto live = doors.gDoors.items(1);
        QVERIFY(live);
        QCOMPARE(live->gFillings.items(0)->gId, 3310);
        QVERIFY(!live->gFillings.items(1));
        QCOMPARE(live->gFillings.items(3)->gId, 3313);
    }

    // A failing transfer leaves the open project the same object, unchanged; the error reaches
    // the caller.
    void failureLeavesTheOpenProject_data()
    {
        // failure selects what goes wrong; number is the error number that TestSupport::errorOf is
        // expected to report.
        QTest::addColumn<int>("failure");
        QTest::addColumn<int>("number");
        QTest::newRow("rebate x") << 0 << 13;
        QTest::newRow("width 40000 does not fit the view's size") << 1 << 6;
        QTest::newRow("an item the catalogue does not hold") << 2 << 1000; // refused by its place and Id
    }
    void failureLeavesTheOpenProject()
    {
        QFETCH(int, failure);
        QFETCH(int, number);
        auto open = DocumentFixture::project(2);
        open->Name = QStringLiteral("open");
        open->c_Cust_Name = QStringLiteral("customer");
        open->LetRebate(1, 5);
        open->gViews[1]->gSetbackLeft = 20;
        gProject() = open;
        open->AddItem(DocumentFixture::node(Shelf, {0, 1000, 0}, {600, 20, 400}));
        open->gAccessories.push_back(std::make_shared<CArticle>());
        open->gDoors()->gDoors.setItems(1, std::make_shared<CDoor>());
        // Taken after the open project is filled, so any change BuildProject makes to it would
        // show.
        const QString before = snapshot(*open);

        CSornDocument document;
        document.gName = QStringLiteral("from the file");
        document.views() = {viewRecord(), viewRecord()};
        document.views()[0].gItems.push_back(record(Shelf, 1));
        if (failure == 0)
            document.gRebate1 = QStringLiteral("x");
        else if (failure == 1)
            document.views()[1].gWidth = 40000;
        else
            document.views()[1].gItems.push_back(record(9999, 2));
        // The open project is passed as the base; the thrown error's number is read back.
        QCOMPARE(TestSupport::errorOf([&] { document.BuildProject(open.get()); }), number);
        // The global still points to the same open project object.
        QCOMPARE(gProject(), open);
        QCOMPARE(snapshot(*open), before);
    }
};

// Defines main for the test class; the moc include supplies its Q_OBJECT code.
SORN_TEST_MAIN(DocumentTransferTest)
#include "tst_documenttransfer.moc"
