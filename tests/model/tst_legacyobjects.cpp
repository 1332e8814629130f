/*
 * Qt Test cases for the SornProject list of placed articles. AddObject, AddSubObject and the
 * templated adders fill Objects under decimal-string keys; LastWithID searches it; DeleteID
 * removes a number with its sub-objects while lowering intHoleCount; modUndo puts deletions back;
 * SnapNear asks the objects for snap points. init installs a Fixture::Translator, empties the undo
 * history and the captured messages, and creates a two-view project that also becomes gProject,
 * which modMain::SubtractHoleCount needs. The helpers made, placed and sub build articles by hand
 * so each case controls index numbers, views and screw counts.
 */
#include "../catalogue/SmallCatalogue.h"
#include "SornError.h"
#include "SornProject.h"
#include "TestSupport.h"
#include "modUndo.h"

#include <QtTest/QtTest>

namespace {

// A drawing object that draws nothing: the object list only keeps it.
class BoxModel : public ArticleModel
{
public:
    // Draw does nothing; the cases only check that the added article keeps this model in its Model
    // field.
    void Draw(DrawSurface &, int16_t, int16_t, int16_t) const override {}
};

// An article made in code, of the project, under its own number.
std::shared_ptr<SornArticle> made(SornProject &project, int16_t indexNo, const QString &type, int16_t screws)
{
    // Parent is set as AddObject sets it for its own articles; the article is in no list until the
    // caller adds it.
    auto object = std::make_shared<SornArticle>();
    object->IndexNo = indexNo;
    object->TypeID = type;
    object->Screws = screws;
    object->Parent = &project;
    return object;
}

// Adds a top-level article made in code.
std::shared_ptr<SornArticle> placed(SornProject &project, int16_t indexNo, const QString &type, int16_t view = 0,
                                    int16_t screws = 0)
{
    auto object = made(project, indexNo, type, screws);
    object->View = view;
    // AddTemplated keeps the given number instead of drawing a new one and makes the article
    // LastPlaced.
    project.AddTemplated(object);
    return object;
}

// Adds a sub-article of `parent` made in code.
std::shared_ptr<SornArticle> sub(SornProject &project, const SornArticle &parent, int16_t indexNo, const QString &type,
                                 int16_t screws = 0)
{
    auto object = made(project, indexNo, type, screws);
    // AddTemplatedChildren sets ParentNo to the parent's number and makes the last child
    // LastPlaced.
    object->SubObject = true;
    project.AddTemplatedChildren(parent, {object});
    return object;
}

QList<int> numbers(const ObjectCollection &objects)
{
    // Follows collection order, which is insertion order, not number order: templated children 9
    // then 7 stay in that order.
    QList<int> result;
    for (const auto &object : objects)
        result << object->IndexNo;
    return result;
}

} // namespace

// The project's list of placed articles of the older model: numbering, keys, searching, deleting
// with the hole count, snapping.
class LegacyObjectsTest : public QObject
{
    Q_OBJECT

private:
    // Supplies the texts that the message box shows; lastWithIdWithoutAMatchWarns fills it with
    // its own keys.
    Fixture::Translator translator_;
    std::shared_ptr<SornProject> project_;

private slots:
    void init()
    {
        TestSupport::messages().clear();
        TextTranslator::install(&translator_);
        modUndo::ClearUndo();
        project_ = std::make_shared<SornProject>();
        // TotalViews must be set before CreateViews so that view 1 exists for cases that switch
        // CurrentView to it.
        project_->TotalViews = 2;
        project_->CreateViews();
        gProject() = project_;
    }
    void cleanup()
    {
        // The translator is uninstalled so no later case reads this test's texts.
        TextTranslator::install(nullptr);
        modUndo::ClearUndo();
        gProject().reset();
        project_.reset();
    }

    void addObjectNumbersFromOneUnderDecimalKeys()
    {
        const auto first = std::make_shared<BoxModel>();
        const auto second = std::make_shared<BoxModel>();
        // AddObject takes LastIndex + 1, so numbering starts at 1, and takes its view from
        // CurrentView, 0 here and 1 for the second object.
        const auto a = project_->AddObject(first);
        project_->CurrentView = 1;
        const auto b = project_->AddObject(second);

        QCOMPARE(a->IndexNo, int16_t(1));
        QCOMPARE(b->IndexNo, int16_t(2));
        QCOMPARE(project_->LastIndex, int16_t(2));
        QCOMPARE(ObjectCollection::key(b->IndexNo), QStringLiteral("2"));
        QCOMPARE(project_->Objects.Item(1), a);
        QCOMPARE(project_->Objects.Item(2), b);
        QCOMPARE(numbers(project_->Objects), (QList<int>{1, 2}));
        QCOMPARE(project_->LastPlaced, b);
        QCOMPARE(a->Model, first);
        QCOMPARE(b->Model, second);
        QCOMPARE(a->View, int16_t(0));
        QCOMPARE(b->View, int16_t(1));
        QVERIFY(!b->SubObject);
        QCOMPARE(b->Parent, project_.get());
        QCOMPARE(modUndo::gUndoStack().Count(), 2);
        // Each AddObject pushes one ObjectAdded record; records are numbered from 1 and carry the
        // article's number.
        for (int number = 1; number <= 2; ++number) {
            QCOMPARE(modUndo::gUndoStack().Record(number).mode, UndoRecord::ObjectAdded);
            QCOMPARE(modUndo::gUndoStack().Record(number).indexNo, int16_t(number));
        }
    }

    void subObjectKeepsLastPlaced()
    {
        const auto parent = project_->AddObject(std::make_shared<BoxModel>());
        // A sub-object takes the next number but no model, and leaves LastPlaced and the undo
        // history untouched.
        const auto child = project_->AddSubObject(*parent);
        QCOMPARE(child->IndexNo, int16_t(2));
        QCOMPARE(child->ParentNo, int16_t(1));
        QVERIFY(child->SubObject);
        QVERIFY(!child->Model);
        QCOMPARE(project_->LastPlaced, parent);
        QCOMPARE(project_->Objects.Item(2), child);
        QCOMPARE(modUndo::gUndoStack().Count(), 1);
    }

    void templatedObjectsKeepTheirNumbers()
    {
        const auto parent = placed(*project_, 5, QStringLiteral("Shelf"));
        QCOMPARE(project_->LastPlaced, parent);
        auto x = std::make_shared<SornArticle>();
        x->IndexNo = 9;
        auto y = std::make_shared<SornArticle>();
        y->IndexNo = 7;
        project_->AddTemplatedChildren(*parent, {x, y});
        QCOMPARE(numbers(project_->Objects), (QList<int>{5, 9, 7}));
        QCOMPARE(x->ParentNo, int16_t(5));
        QCOMPARE(y->ParentNo, int16_t(5));
        QCOMPARE(project_->LastPlaced, y);
        QCOMPARE(project_->LastIndex, int16_t(0)); // ready-made objects take no new number
    }

    void aKeyAlreadyPresentAddsNothing()
    {
        const auto first = project_->AddObject(std::make_shared<BoxModel>());
        auto twin = std::make_shared<SornArticle>();
        twin->IndexNo = 1;
        // A second number 1 is refused with KeyAlreadyPresent.
        QCOMPARE(TestSupport::errorOf([&] { project_->AddTemplated(twin); }), ErrNo::KeyAlreadyPresent);
        // Forcing LastIndex back makes AddObject draw 1 again, which fails the same way; the list
        // and LastPlaced stay as they were.
        project_->LastIndex = 0;
        QCOMPARE(TestSupport::errorOf([&] { project_->AddObject(std::make_shared<BoxModel>()); }),
                 ErrNo::KeyAlreadyPresent);
        QCOMPARE(project_->Objects.Count(), 1);
        QCOMPARE(project_->Objects.Item(1), first);
        QCOMPARE(project_->LastPlaced, first);
    }

    void lastWithIdFindsTheLastTopLevelObject_data()
    {
        QTest::addColumn<QStringList>("objects"); // "type view" or "type view sub" for a sub-object of the first
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("restrictToView");
        QTest::addColumn<int>("found"); // index number

        QTest::newRow("the last of two") << QStringList{"Shelf 0", "Shelf 0", "Hooks 0"} << "Shelf" << false << 2;
        QTest::newRow("sub-objects passed over") << QStringList{"Shelf 0", "Shelf 0 sub"} << "Shelf" << false << 1;
        QTest::newRow("other views with the switch")
            << QStringList{"Shelf 0", "Shelf 1"} << "Shelf" << true << 1;
        QTest::newRow("other views without it") << QStringList{"Shelf 0", "Shelf 1"} << "Shelf" << false << 2;
        // The type must match whole: Shelf_F is not taken for Shelf.
        QTest::newRow("the whole type") << QStringList{"Shelf 0", "Shelf_F 0"} << "Shelf" << false << 1;
    }
    void lastWithIdFindsTheLastTopLevelObject()
    {
        QFETCH(QStringList, objects);
        QFETCH(QString, type);
        QFETCH(bool, restrictToView);
        QFETCH(int, found);
        std::shared_ptr<SornArticle> first;
        int16_t number = 0;
        // Entries are numbered from 1 in order; an entry with a third word becomes a sub-object of
        // the first top-level one.
        for (const QString &description : objects) {
            const QStringList parts = description.split(u' ');
            ++number;
            if (parts.size() > 2)
                sub(*project_, *first, number, parts[0]);
            else if (!first)
                first = placed(*project_, number, parts[0], int16_t(parts[1].toInt()));
            else
                placed(*project_, number, parts[0], int16_t(parts[1].toInt()));
        }
        const auto object = project_->LastWithID(type, restrictToView);
        QVERIFY(object);
        QCOMPARE(object->IndexNo, int16_t(found));
        // A found match shows no message and leaves HangError at 0.
        QVERIFY(TestSupport::messages().shown().empty());
        QCOMPARE(project_->HangError, int16_t(0));
    }

    void lastWithIdWithoutAMatchWarns()
    {
        translator_.texts.insert(QStringLiteral("ERROR_SELECT_FOR_AUTO"), QStringLiteral("Select a piece first"));
        translator_.texts.insert(QStringLiteral("GENERIC_ERROR"), QStringLiteral("Error"));
        // Run twice: with no objects, and with one Shelf in view 1 while CurrentView is still 0,
        // so the view switch hides it.
        for (const auto &setUp : {std::function<void()>([] {}),
                                  std::function<void()>([&] { placed(*project_, 1, QStringLiteral("Shelf"), 1); })}) {
            setUp();
            project_->HangError = 0;
            TestSupport::messages().clear();
            // The canned Ok answers the warning box that LastWithID raises.
            TestSupport::messages().answer(Msg::Ok);
            QVERIFY(!project_->LastWithID(QStringLiteral("Shelf"), true));
            // A failed search returns null, sets HangError to 1 and shows one OkOnly box with the
            // exclamation icon, with both texts taken from the translator.
            QCOMPARE(project_->HangError, int16_t(1));
            const auto &shown = TestSupport::messages().shown();
            QCOMPARE(int(shown.size()), 1);
            QCOMPARE(shown[0].box.text, QStringLiteral("Select a piece first"));
            QCOMPARE(shown[0].box.title, QStringLiteral("Error"));
            QCOMPARE(shown[0].box.style, int(Msg::OkOnly | Msg::Exclamation));
        }
    }

    void deleteIdRemovesTheObjectAndItsSubObjects()
    {
        const auto a = placed(*project_, 1, QStringLiteral("TopTrack"), 0, 1);
        const auto aSub = sub(*project_, *a, 2, QStringLiteral("Screws"), 2);
        const auto b = placed(*project_, 3, QStringLiteral("TopTrack"), 0, 4);
        sub(*project_, *b, 4, QStringLiteral("Screws"), 8);
        sub(*project_, *b, 5, QStringLiteral("Screws"), 16);
        // Makes b the last placed, so its deletion has to pick a new LastPlaced.
        project_->LastPlaced = b;
        b->Selected = true;
        project_->intHoleCount = 100;

        // Deleting 3 also removes its sub-objects 4 and 5 and subtracts all three screw counts,
        // 100 - 28 = 72. The false argument lets the deletion be recorded for undo.
        project_->DeleteID(3, false);

        QCOMPARE(numbers(project_->Objects), (QList<int>{1, 2}));
        QCOMPARE(project_->intHoleCount, int16_t(100 - 4 - 8 - 16));
        // The object before it is a sub-object: the top-level one before that takes its place.
        QCOMPARE(project_->LastPlaced, a);
        QVERIFY(!b->Selected);
        QCOMPARE(project_->Objects.Item(2), aSub);
        QCOMPARE(modUndo::gUndoStack().Count(), 1);
        const UndoRecord &record = modUndo::gUndoStack().Top();
        QCOMPARE(record.mode, UndoRecord::ObjectsDeleted);
        QCOMPARE(record.objects.size(), size_t(3));
        // One ObjectsDeleted record holds the three removed articles, with the deleted top-level
        // one first.
        QCOMPARE(record.objects.front(), b);
    }

    void deleteIdOfAnObjectPlacedEarlierKeepsLastPlaced()
    {
        placed(*project_, 1, QStringLiteral("Shelf"));
        const auto b = placed(*project_, 2, QStringLiteral("Shelf"));
        project_->DeleteID(1, false);
        QCOMPARE(numbers(project_->Objects), QList<int>{2});
        QCOMPARE(project_->LastPlaced, b);
        QCOMPARE(modUndo::gUndoStack().Count(), 1);
        // With true the deletion adds no undo record, so the count stays 1; an empty list leaves
        // LastPlaced null.
        project_->DeleteID(2, true);
        QVERIFY(project_->Objects.isEmpty());
        QVERIFY(!project_->LastPlaced);
        QCOMPARE(modUndo::gUndoStack().Count(), 1);
    }

    void undoingAnAdditionRemovesTheArticleOnly()
    {
        // A root item whose unique id is the article's number: the undo of the article's addition
        // is no removal of an item tree.
        auto item = std::make_shared<cItem>();
        item->gUniqueId = 1;
        project_->currentView().gItems.push_back(item);
        // The new article gets number 1, the same value as the item's gUniqueId.
        const auto a = project_->AddObject(std::make_shared<BoxModel>());
        QCOMPARE(a->IndexNo, int16_t(1));
        // Undoing the addition takes the article out but leaves the item tree, even though the
        // numbers match.
        modUndo::Undo();
        QVERIFY(project_->Objects.isEmpty());
        QCOMPARE(project_->currentView().gItems.size(), size_t(1));
        QVERIFY(modUndo::gUndoStack().isEmpty()); // taking it out is no step of its own
    }

    void undoingADeletionPutsTheArticlesBack()
    {
        const auto a = placed(*project_, 1, QStringLiteral("TopTrack"), 0, 7);
        sub(*project_, *a, 2, QStringLiteral("Screws"), 5);
        sub(*project_, *a, 3, QStringLiteral("Screws"), 3);
        placed(*project_, 4, QStringLiteral("Shelf"));
        project_->intHoleCount = 20;
        // Screws 7 + 5 + 3 leave 20 - 15 = 5 holes.
        project_->DeleteID(1, false);
        QCOMPARE(numbers(project_->Objects), QList<int>{4});
        QCOMPARE(project_->intHoleCount, int16_t(5));

        // Undo appends the articles after the surviving 4 in their old order, keeps the same
        // article objects and adds the 15 holes back.
        modUndo::Undo();
        QCOMPARE(numbers(project_->Objects), (QList<int>{4, 1, 2, 3}));
        QCOMPARE(project_->Objects.Item(1), a);
        QCOMPARE(project_->intHoleCount, int16_t(20));
        QVERIFY(modUndo::gUndoStack().isEmpty());
    }

    void aNumberTakenSinceTheDeletionKeepsTheArticlesOut()
    {
        const auto a = placed(*project_, 1, QStringLiteral("TopTrack"), 0, 7);
        sub(*project_, *a, 2, QStringLiteral("Screws"), 5);
        project_->intHoleCount = 12;
        project_->DeleteID(1, false);
        // Number 2 is taken again by a new Shelf, so the deleted sub-object's key is no longer
        // free.
        placed(*project_, 2, QStringLiteral("Shelf"));
        modUndo::Undo(); // fails: nothing is put back, the history is emptied
        QCOMPARE(numbers(project_->Objects), QList<int>{2});
        // The count went from 12 to 0 at the deletion (screws 7 + 5), and the failed undo gives
        // nothing back.
        QCOMPARE(project_->intHoleCount, int16_t(0));
        QVERIFY(modUndo::gUndoStack().isEmpty());
    }

    void deleteIdOfAMissingNumberRemovesOnlyItsSubObjects()
    {
        const auto a = placed(*project_, 1, QStringLiteral("Shelf"), 0, 3);
        auto orphan = std::make_shared<SornArticle>();
        orphan->IndexNo = 8;
        orphan->SubObject = true;
        orphan->ParentNo = 7;
        orphan->Screws = 5;
        project_->AddTemplated(orphan);
        project_->LastPlaced = a;
        project_->intHoleCount = 10;
        // No object has number 7, yet the orphan whose ParentNo is 7 goes, and its 5 screws are
        // subtracted: 10 - 5 = 5.
        project_->DeleteID(7, false);
        QCOMPARE(numbers(project_->Objects), QList<int>{1});
        QCOMPARE(project_->intHoleCount, int16_t(5));
        QCOMPARE(project_->LastPlaced, a);
    }

    void subtractHoleCountTakesTheScrewsOfTheNumber()
    {
        placed(*project_, 1, QStringLiteral("TopTrack"), 0, 7);
        placed(*project_, 2, QStringLiteral("TopTrack"), 0, 5);
        project_->intHoleCount = 20;
        // Subtracts the screws of the object numbered 2: 20 - 5 = 15. A number with no object
        // leaves the count unchanged.
        modMain::SubtractHoleCount(2);
        QCOMPARE(project_->intHoleCount, int16_t(15));
        modMain::SubtractHoleCount(3);
        QCOMPARE(project_->intHoleCount, int16_t(15));
        gProject().reset();
        // Without a project the call raises ObjectNotSet.
        QCOMPARE(TestSupport::errorOf([] { modMain::SubtractHoleCount(1); }), ErrNo::ObjectNotSet);
    }

    void projectSnapTakesTheFirstObjectThatAnswers_data()
    {
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        QTest::addColumn<QPoint>("expected");
        // Points: first object (110, 100); a sub-object (101, 100); second object (105, 100) and
        // (300, 300).
        QTest::newRow("both near: the first object") << 104 << 100 << QPoint(110, 100);
        // The first object's point is 9 away, out of range, and the sub-object's point at the
        // probe itself is passed over, so the second object answers with its point 4 away.
        QTest::newRow("only the second near") << 101 << 100 << QPoint(105, 100);
        // The second object also answers with its later point when that one is near: 4 and 2 away.
        QTest::newRow("a point of a later object") << 296 << 298 << QPoint(300, 300);
        QTest::newRow("none near: the point itself") << 500 << 500 << QPoint(500, 500);
    }
    void projectSnapTakesTheFirstObjectThatAnswers()
    {
        QFETCH(int, x);
        QFETCH(int, y);
        QFETCH(QPoint, expected);
        const auto a = placed(*project_, 1, QStringLiteral("Shelf"));
        a->AddSnapPt(110, 100);
        sub(*project_, *a, 2, QStringLiteral("Bracket"))->AddSnapPt(101, 100);
        const auto b = placed(*project_, 3, QStringLiteral("Shelf"));
        b->AddSnapPt(105, 100);
        b->AddSnapPt(300, 300);
        int16_t outX = 0;
        int16_t outY = 0;
        // Objects are asked in list order with range 8, and the first that answers wins even when
        // a later point lies closer; when none answers, the probe point is returned unchanged.
        project_->SnapNear(int16_t(x), int16_t(y), outX, outY, 8);
        QCOMPARE(QPoint(outX, outY), expected);
    }
};

SORN_TEST_MAIN(LegacyObjectsTest)
#include "tst_legacyobjects.moc"
