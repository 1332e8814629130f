/*
 * Qt tests for placed articles of the older model: which model AutoModel attaches by type, how
 * Draw outlines an article and its selection, the AttemptSelect hit box, the snap points from
 * AssignSnaps and SnapNear, and the accessory sub-articles AutoCreateSubObjs adds to the project.
 * Each test runs against a fresh project with one view, which init also installs as the global
 * project, and both undo history and recorded message boxes are cleared around it. The helpers in
 * the anonymous namespace build an article through the project, gather sub-article numbers by
 * parent, read the snap points past the reserved first slot, and expand runs of article numbers.
 * Data-driven slots pair a _data slot that declares columns and rows with a test slot that fetches
 * them.
 */
#include "DrawingFixture.h"
#include "SornArticleDraw.h"
#include "SornError.h"
#include "SornModels.h"
#include "TestSupport.h"
#include "modExtra.h"
#include "modUndo.h"

#include <QtTest/QtTest>

#include <typeindex>

using namespace DrawingFixture;

namespace {

// Maps the model class names used in the data rows to their runtime types, so a row can name its
// expected class as text; the static table is built on the first call only.
const QMap<QString, std::type_index> &modelTypes()
{
    static const QMap<QString, std::type_index> types{
        {"SornModel", typeid(SornModel)},
        {"SornModelTopTrack", typeid(SornModelTopTrack)},
        {"SornModelShelf", typeid(SornModelShelf)},
        {"SornModelTopshelf", typeid(SornModelTopshelf)},
        {"SornModelFrame", typeid(SornModelFrame)},
        {"SornModelHangStandard", typeid(SornModelHangStandard)},
        {"SornModelDrawer", typeid(SornModelDrawer)},
        {"SornModelLattice", typeid(SornModelLattice)},
        {"SornModelShoeStand", typeid(SornModelShoeStand)},
        {"SornModelShoeStandS", typeid(SornModelShoeStandS)},
        {"SornModelClothes", typeid(SornModelClothes)},
        {"SornModelTieRack", typeid(SornModelTieRack)},
        {"SornModelBasket", typeid(SornModelBasket)},
        {"SornModelBasket2", typeid(SornModelBasket2)},
        {"SornModelMagazineRack", typeid(SornModelMagazineRack)},
        {"SornModelShoeRack", typeid(SornModelShoeRack)},
        {"SornModelHooks", typeid(SornModelHooks)},
    };
    return types;
}

// An article of the project with a model of the size chosen by its type.
std::shared_ptr<SornArticle> article(SornProject &project, const QString &type, int16_t width = 0, int16_t height = 0,
                                     const QVariant &modelExtra = {})
{
    // The object is added to the project before AutoModel runs; for a type AutoModel leaves alone
    // the object keeps whatever model it had, and the sizes and extra are set only when a model
    // exists.
    auto object = project.AddObject(nullptr);
    object->TypeID = type;
    ArticleDrawing::AutoModel(*object);
    if (object->Model) {
        object->Model->Width = width;
        object->Model->Height = height;
        object->Model->Extra = modelExtra;
    }
    return object;
}

// Collects the numbers of the sub-articles whose ParentNo equals the parent's IndexNo, in project
// order, so the expected lists check the order of creation as well as the numbers.
QList<int> subNumbers(const SornProject &project, const SornArticle &parent)
{
    QList<int> numbers;
    for (const auto &object : project.Objects) {
        if (object->SubObject && object->ParentNo == parent.IndexNo)
            numbers << object->ArticleNo;
    }
    return numbers;
}

QList<QPoint> points(const SornArticle &object)
{
    QList<QPoint> result;
    // Starts at index 1 because slot 0 is a reserved empty point; an article with no real points
    // gives an empty list.
    for (size_t i = 1; i < object.snapPoints().size(); ++i)
        result << QPoint(object.snapPoints()[i].x, object.snapPoints()[i].y);
    return result;
}

// Expands runs, for example {{451610, 1}, {410410, 3}} gives 451610 followed by three copies of
// 410410.
QList<int> repeat(std::initializer_list<std::pair<int, int>> runs) // (article number, times)
{
    QList<int> numbers;
    for (const auto &[number, times] : runs)
        for (int i = 0; i < times; ++i)
            numbers << number;
    return numbers;
}

} // namespace

// The older model's placed article: its drawing object by type, drawing, hit test, snap points
// and the accessory sub-articles it generates.
class LegacyArticleTest : public QObject
{
    Q_OBJECT

private:
    // Held here and also set as gProject(), so code that reaches the global project sees the same
    // instance as the test.
    std::shared_ptr<SornProject> project_;

private slots:
    // Messages are cleared first so answers queued or boxes shown by an earlier test cannot leak
    // in; one view is created because the generation tests set CurrentView to 0.
    void init()
    {
        TestSupport::messages().clear();
        modUndo::ClearUndo();
        project_ = std::make_shared<SornProject>();
        project_->TotalViews = 1;
        project_->CreateViews();
        gProject() = project_;
    }
    // The global reference is dropped as well as the member, so no project outlives the test.
    void cleanup()
    {
        modUndo::ClearUndo();
        gProject().reset();
        project_.reset();
    }

    // Type names are matched exactly: "shelf" in lower case and the empty type fall into the rows
    // with an empty model, where the earlier model must survive.
    void autoModelByType_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("model"); // empty: the model already there stays
        const QList<std::pair<const char *, const char *>> rows{
            {"TopTrack", "SornModelTopTrack"},     {"Shelf", "SornModelShelf"},
            {"Shelf_F", "SornModelShelf"},         {"TopShelf", "SornModelTopshelf"},
            {"TopBoard", "SornModelTopshelf"},     {"ShelfMel", "SornModelTopshelf"},
            {"DrawerFrame", "SornModelFrame"},     {"HangStandard", "SornModelHangStandard"},
            {"Drawer", "SornModelDrawer"},         {"Lattice", "SornModelLattice"},
            {"ShoeStand", "SornModelShoeStand"},   {"ShoeStandS", "SornModelShoeStandS"},
            {"ClothesR", "SornModelClothes"},      {"ClothesR_F", "SornModelClothes"},
            {"TieRack", "SornModelTieRack"},       {"SideBasket", "SornModelBasket"},
            {"Basket", "SornModelBasket2"},        {"Basket2", "SornModelBasket2"},
            {"MagazineRack", "SornModelMagazineRack"}, {"ShoeRack", "SornModelShoeRack"},
            {"Hooks", "SornModelHooks"},           {"Stopper", ""},
            {"Sparring", ""},                      {"shelf", ""},
            {"", ""},
        };
        for (const auto &[type, model] : rows)
            QTest::newRow(*type ? type : "(no type)") << QString::fromLatin1(type) << QString::fromLatin1(model);
    }
    void autoModelByType()
    {
        QFETCH(QString, type);
        QFETCH(QString, model);
        SornArticle object;
        object.TypeID = type;
        // A plain SornModel is installed first so the test can tell by pointer whether AutoModel
        // replaced it or left it alone.
        const auto before = std::make_shared<SornModel>();
        object.Model = before;
        ArticleDrawing::AutoModel(object);
        if (model.isEmpty()) {
            QCOMPARE(object.Model, std::shared_ptr<ArticleModel>(before));
            return;
        }
        QVERIFY(object.Model != before);
        const ArticleModel &made = *object.Model;
        // typeid of the referenced model gives its runtime class; an unknown name in the row falls
        // back to void, which no model can match.
        QVERIFY(std::type_index(typeid(made)) == modelTypes().value(model, typeid(void)));
        QCOMPARE(object.Model->Width, int16_t(0));
        QCOMPARE(object.Model->Height, int16_t(0));
        QVERIFY(!object.Model->Extra.isValid());
    }

    void drawShowsTheSelectionUnlessHidden_data()
    {
        QTest::addColumn<bool>("selected");
        QTest::addColumn<bool>("hide");
        QTest::addColumn<bool>("framed");
        QTest::newRow("selected") << true << false << true;
        QTest::newRow("selected, selection hidden") << true << true << false;
        QTest::newRow("not selected") << false << false << false;
    }
    // Rows: a selected article gets a second drawing call and a red first rectangle, while a
    // hidden selection or an unselected article gets one blue rectangle.
    void drawShowsTheSelectionUnlessHidden()
    {
        QFETCH(bool, selected);
        QFETCH(bool, hide);
        QFETCH(bool, framed);
        // With X 100, Y 1800, width 600 and height 20 the filled rectangle spans 100..700 by
        // 1800..1820, as the describe string checks.
        const auto object = article(*project_, QStringLiteral("TopShelf"), 600, 20);
        object->X = 100;
        object->Y = 1800;
        object->Selected = selected;
        RecordingSurface surface;
        surface.Scale(0, 2400, 3000, 0);
        ArticleDrawing::Draw(*object, surface, hide);
        const auto &calls = surface.calls();
        QCOMPARE(int(calls.size()), framed ? 2 : 1);
        QCOMPARE(describe(calls.front()), QStringLiteral("F 100 1800 700 1820"));
        QCOMPARE(calls.front().color, framed ? rgbColor(255, 0, 0) : rgbColor(0, 0, 255));
    }

    // Draw returns before any call when the model is missing, even for a selected article.
    void drawWithoutAModelDrawsNothing()
    {
        SornArticle object;
        object.Selected = true;
        RecordingSurface surface;
        ArticleDrawing::Draw(object, surface, false);
        QVERIFY(surface.calls().empty());
    }

    // The hit box runs from X to X + Width and from Y to Y + Height, edges included; a negative
    // size extends it the other way, so width -100 at X 500 covers 400..500, and width 0 accepts
    // only x 500.
    void attemptSelectTakesTheBoxWithItsEdges_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        QTest::addColumn<bool>("hit");
        // The article stands at (500, 300).
        QTest::newRow("inside") << 100 << 50 << 550 << 320 << true;
        QTest::newRow("left edge") << 100 << 50 << 500 << 320 << true;
        QTest::newRow("right edge") << 100 << 50 << 600 << 350 << true;
        QTest::newRow("just right of it") << 100 << 50 << 601 << 320 << false;
        QTest::newRow("just above it") << 100 << 50 << 550 << 351 << false;
        QTest::newRow("negative width: left of X") << -100 << 50 << 400 << 320 << true;
        QTest::newRow("negative width: right of X") << -100 << 50 << 501 << 320 << false;
        QTest::newRow("negative width: past its end") << -100 << 50 << 399 << 320 << false;
        QTest::newRow("negative height: below Y") << 100 << -50 << 550 << 250 << true;
        QTest::newRow("negative height: above Y") << 100 << -50 << 550 << 301 << false;
        QTest::newRow("no width: only X") << 0 << 50 << 500 << 320 << true;
    }
    void attemptSelectTakesTheBoxWithItsEdges()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(int, x);
        QFETCH(int, y);
        QFETCH(bool, hit);
        const auto object = article(*project_, QStringLiteral("TopShelf"), int16_t(width), int16_t(height));
        object->X = 500;
        object->Y = 300;
        QCOMPARE(object->AttemptSelect(int16_t(x), int16_t(y)), hit);
    }

    // Without a model AttemptSelect and AssignSnaps raise ObjectNotSet for a hang standard, while
    // a shelf gets no points and its model is never read, leaving only the reserved slot.
    void aModelIsNeededToSelectAndToPlaceSnapPoints()
    {
        SornArticle object;
        object.TypeID = QStringLiteral("HangStandard");
        QCOMPARE(TestSupport::errorOf([&] { object.AttemptSelect(0, 0); }), ErrNo::ObjectNotSet);
        QCOMPARE(TestSupport::errorOf([&] { object.AssignSnaps(); }), ErrNo::ObjectNotSet);
        object.TypeID = QStringLiteral("Shelf");
        object.AssignSnaps(); // no points for a shelf: its model is not read
        QCOMPARE(object.snapPoints().size(), size_t(1));
    }

    // SnapNear needs both |dx| and |dy| below the threshold; each point is checked in order, a
    // later near point overwrites an earlier one, and the outputs stay untouched when none is
    // near.
    void snapNearTakesTheLastNearPoint_data()
    {
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        QTest::addColumn<int>("threshold");
        QTest::addColumn<QPoint>("expected");
        // Points (100, 100) then (105, 102); the out values start at (-7, -7).
        QTest::newRow("both near: the later") << 103 << 101 << 5 << QPoint(105, 102);
        QTest::newRow("only the first near") << 99 << 100 << 5 << QPoint(100, 100);
        QTest::newRow("a distance equal to the threshold is not near") << 104 << 100 << 4 << QPoint(105, 102);
        QTest::newRow("near on x only") << 100 << 120 << 5 << QPoint(-7, -7);
        QTest::newRow("none near") << 500 << 500 << 5 << QPoint(-7, -7);
    }
    void snapNearTakesTheLastNearPoint()
    {
        QFETCH(int, x);
        QFETCH(int, y);
        QFETCH(int, threshold);
        QFETCH(QPoint, expected);
        SornArticle object;
        object.AddSnapPt(100, 100);
        object.AddSnapPt(105, 102);
        int16_t outX = -7;
        int16_t outY = -7;
        object.SnapNear(int16_t(x), int16_t(y), outX, outY, int16_t(threshold));
        QCOMPARE(QPoint(outX, outY), expected);
    }

    // Model Extra "4+7" gives two groups of drawers; each point sits at X + 9, and each group runs
    // downward from its top, for example 20 + 98 * 4 + 26 = 438 down to 144 for the first group,
    // and 1148 down to 560 for the second.
    void drawerRowsGiveOneSnapPointPerDrawer()
    {
        const auto object = article(*project_, QStringLiteral("DrawerFrame"), 450, 1000, QStringLiteral("4+7"));
        object->ArticleNo = -3;
        object->X = 10;
        object->Y = 20;
        object->AddSnapPt(1, 1); // dropped: the points are made anew
        object->AssignSnaps();
        QList<QPoint> expected;
        for (int i = 0; i < 4; ++i)
            expected << QPoint(19, 20 + 98 * (4 - i) + 26);
        for (int i = 0; i < 7; ++i)
            expected << QPoint(19, 20 + 98 * (11 - i) + 50);
        QCOMPARE(points(*object), expected);
        QCOMPARE(object->snapPoints().front(), ArticleSnapPoint{});
    }

    // Width 27 puts every point at X + 14 = 114; the points run from Y + 20 to Y + 1972 in steps
    // of 32, which makes (1972 - 20) / 32 + 1 = 62, and the second AssignSnaps must replace the
    // points rather than append to them.
    void hangStandardSnapsAtEverySlotPair()
    {
        // Half of 27 is 13.5, to even 14 (not 13).
        const auto object = article(*project_, QStringLiteral("HangStandard"), 27, 2000);
        object->X = 100;
        object->Y = 50;
        object->AssignSnaps();
        object->AssignSnaps();
        const QList<QPoint> snaps = points(*object);
        QCOMPARE(snaps.size(), 62);
        QCOMPARE(snaps.front(), QPoint(114, 70));
        QCOMPARE(snaps.back(), QPoint(114, 50 + 1972));
        for (qsizetype i = 1; i < snaps.size(); ++i)
            QCOMPARE(snaps[i].y() - snaps[i - 1].y(), 32);
    }

    // The modelExtra column goes to the model and extra to the article; a 0 in expected is a
    // sub-article created with number 0 where no frame matched, paired with a warning for that
    // depth and group.
    void autoCreateSubObjs_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("depth");
        QTest::addColumn<int>("articleNo");
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("modelExtra");
        QTest::addColumn<QVariant>("extra");
        QTest::addColumn<QList<int>>("expected");
        QTest::addColumn<QStringList>("warnings");

        QTest::newRow("top track 3000") << "TopTrack" << 400 << 0 << 3000 << "" << QVariant()
            << QList<int>{422010, 420110, 470696, 470696, 471596, 471596, 471596} << QStringList{};
        QTest::newRow("melamine shelf 2000 at 300") << "ShelfMel" << 300 << 0 << 2000 << "" << QVariant()
            << repeat({{431010, 1}, {430210, 1}, {412710, 5}, {471496, 1}}) << QStringList{};
        QTest::newRow("melamine shelf 1000 at 250") << "ShelfMel" << 250 << 0 << 1000 << "" << QVariant()
            << repeat({{430510, 1}, {412210, 3}, {471496, 1}}) << QStringList{};
        QTest::newRow("shelf 1000 at 400") << "Shelf" << 400 << 0 << 1000 << "" << QVariant()
            << repeat({{451610, 1}, {410410, 3}}) << QStringList{};
        QTest::newRow("shelf 1000 at 300") << "Shelf" << 300 << 0 << 1000 << "" << QVariant()
            << repeat({{451210, 1}, {410310, 3}}) << QStringList{};
        QTest::newRow("shelf 3000 at 500") << "Shelf" << 500 << 0 << 3000 << "" << QVariant()
            << repeat({{450810, 2}, {410510, 7}}) << QStringList{};
        QTest::newRow("shelf 2000 at 500") << "Shelf" << 500 << 0 << 2000 << "" << QVariant()
            << repeat({{450810, 1}, {451910, 1}, {410510, 5}}) << QStringList{};
        QTest::newRow("shelf 800 at 300") << "Shelf" << 300 << 0 << 800 << "" << QVariant()
            << repeat({{450410, 1}, {410310, 2}}) << QStringList{};
        QTest::newRow("shelf 500 at 400") << "Shelf" << 400 << 0 << 500 << "" << QVariant()
            << repeat({{450310, 1}, {410410, 2}}) << QStringList{};
        QTest::newRow("flush shelf 1000 at 300") << "Shelf_F" << 300 << 0 << 1000 << "" << QVariant()
            << QList<int>{451210, 230716} << QStringList{};
        QTest::newRow("drawer frame at 440") << "DrawerFrame" << 440 << 0 << 450 << "4+10" << QVariant(3)
            << QList<int>{280413, 281013, 204014, 214014, 214014, 222714} << QStringList{};
        QTest::newRow("drawer frame at 500") << "DrawerFrame" << 500 << 0 << 450 << "4+10" << QVariant(3)
            << QList<int>{0, 0, 204014, 214014, 214014, 222714}
            << QStringList{"Warning: No frame for 500:4", "Warning: No frame for 500:10"};
        QTest::newRow("drawer frame of another width") << "DrawerFrame" << 540 << 0 << 400 << "7" << QVariant(2)
            << QList<int>{200713, 0, 0, 222714} << QStringList{};
        QTest::newRow("clothes rail ending in 4") << "ClothesR_F" << 400 << 0 << 1000 << "" << QVariant("Clip4")
            << QList<int>{621803, 623914, 222610, 624210} << QStringList{};
        QTest::newRow("clothes rail ending in 2") << "ClothesR_F" << 400 << 0 << 1000 << "" << QVariant("Clip2")
            << QList<int>{621803, 623914, 624510} << QStringList{};
        QTest::newRow("white clothes rail 800") << "ClothesR" << 400 << 0 << 800 << "" << QVariant("White")
            << QList<int>{620913, 623914, 470110, 470110} << QStringList{};
        QTest::newRow("clothes rail 2000") << "ClothesR" << 400 << 0 << 2000 << "" << QVariant("white")
            << QList<int>{621803, 620903, 623914, 470110, 470110, 470110, 470110, 470110} << QStringList{};
        QTest::newRow("top shelf 4000") << "TopShelf" << 400 << 0 << 4000 << "" << QVariant()
            << QList<int>{732213, 732013, 730612} << QStringList{};
        QTest::newRow("wire basket") << "Basket2" << 400 << 0 << 0 << "" << QVariant()
            << QList<int>{410310, 410310} << QStringList{};
        QTest::newRow("hang standard of another number") << "HangStandard" << 400 << 400311 << 25 << "" << QVariant()
            << QList<int>{} << QStringList{};
        QTest::newRow("stopper") << "Stopper" << 400 << 0 << 0 << "" << QVariant() << QList<int>{} << QStringList{};
        QTest::newRow("unknown type") << "Spare" << 400 << 0 << 0 << "" << QVariant() << QList<int>{} << QStringList{};
    }
    void autoCreateSubObjs()
    {
        QFETCH(QString, type);
        QFETCH(int, depth);
        QFETCH(int, articleNo);
        QFETCH(int, width);
        QFETCH(QString, modelExtra);
        QFETCH(QVariant, extra);
        QFETCH(QList<int>, expected);
        QFETCH(QStringList, warnings);
        // Every row uses height 400; only depth, number, width and the two extras vary.
        project_->CurrentView = 0;
        const auto object = article(*project_, type, int16_t(width), 400, modelExtra);
        object->Depth = int16_t(depth);
        object->ArticleNo = articleNo;
        object->Extra = extra;
        // One Ok answer is queued per expected warning so each message box returns without waiting
        // for input.
        for (int i = 0; i < warnings.size(); ++i)
            TestSupport::messages().answer(Msg::Ok);

        object->AutoCreateSubObjs();

        QCOMPARE(subNumbers(*project_, *object), expected);
        QStringList shown;
        for (const auto &box : TestSupport::messages().shown()) {
            shown << box.box.text;
            // Each warning must be a plain OK box with the default title.
            QCOMPARE(box.box.style, int(Msg::OkOnly));
            QCOMPARE(box.box.title, Msg::defaultTitle());
        }
        QCOMPARE(shown, warnings);
        // Apart from the parent, every object in the project must be a sub-object without a model,
        // left at X 0.
        for (const auto &sub : project_->Objects) {
            if (sub == object)
                continue;
            QVERIFY(sub->SubObject);
            QVERIFY(!sub->Model);
            QCOMPARE(sub->X, int16_t(0));
        }
        // Generation must leave the parent as the last placed article.
        QCOMPARE(project_->LastPlaced, object);
    }

    // A 3000 top track adds 12 to the hole count (3 becomes 15), and the pieces that follow carry
    // 7, 5 and then 0 screws.
    void trackPiecesCarryTheirScrews()
    {
        project_->intHoleCount = 3;
        const auto track = article(*project_, QStringLiteral("TopTrack"), 3000);
        track->AutoCreateSubObjs();
        QCOMPARE(project_->intHoleCount, int16_t(15));
        QCOMPARE(project_->Objects.Item(2)->Screws, int16_t(7));
        QCOMPARE(project_->Objects.Item(3)->Screws, int16_t(5));
        QCOMPARE(project_->Objects.Item(4)->Screws, int16_t(0));
        // Every call adds a fresh set.
        track->AutoCreateSubObjs();
        QCOMPARE(subNumbers(*project_, *track).size(), 14);
        QCOMPARE(project_->intHoleCount, int16_t(27));
    }

    // With the article itself counted, three drawers and one stopper get a new stopper, two
    // drawers and one stopper get none, and a lone drawer gets one.
    void aStopperForEverySecondDrawer_data()
    {
        QTest::addColumn<int>("drawers"); // besides the article itself
        QTest::addColumn<int>("stoppers");
        QTest::addColumn<bool>("added");
        QTest::newRow("three drawers, one stopper") << 2 << 1 << true;
        QTest::newRow("two drawers, one stopper") << 1 << 1 << false;
        QTest::newRow("one drawer") << 0 << 0 << true;
    }
    void aStopperForEverySecondDrawer()
    {
        QFETCH(int, drawers);
        QFETCH(int, stoppers);
        QFETCH(bool, added);
        for (int i = 0; i < drawers; ++i)
            article(*project_, QStringLiteral("Drawer"));
        for (int i = 0; i < stoppers; ++i)
            article(*project_, QStringLiteral("Stopper"));
        const auto drawer = article(*project_, QStringLiteral("Drawer"));
        drawer->AutoCreateSubObjs();
        QCOMPARE(subNumbers(*project_, *drawer), added ? QList<int>{225912} : QList<int>{});
        // The new stopper is also a project object of type "Stopper", added at the end.
        if (added)
            QCOMPARE(project_->Objects.objects().back()->TypeID, QStringLiteral("Stopper"));
    }

    // Twelve holes are covered by two 470696 packs and three 471596 packs, recorded as 20 and 12
    // packed holes.
    void hangStandardsAddPacksForUncoveredHoles()
    {
        project_->intHoleCount = 12;
        const auto first = article(*project_, QStringLiteral("HangStandard"), 25, 2000);
        first->ArticleNo = 400310;
        first->AutoCreateSubObjs();
        QCOMPARE(subNumbers(*project_, *first), (QList<int>{470696, 470696, 471596, 471596, 471596}));
        QCOMPARE(gPackedHoles10(), int16_t(20));
        QCOMPARE(gPackedHoles4(), int16_t(12));

        // The holes are covered: a second standard adds none until there are more.
        const auto second = article(*project_, QStringLiteral("HangStandard"), 25, 2000);
        second->ArticleNo = 402410;
        second->AutoCreateSubObjs();
        QCOMPARE(subNumbers(*project_, *second), QList<int>{});
        project_->intHoleCount = 13;
        second->AutoCreateSubObjs();
        QCOMPARE(subNumbers(*project_, *second), QList<int>{471596});
    }

    // Both runs start a new project and must give the same packs, so packed counts from the
    // previous project must not carry over.
    void everyProjectCountsItsOwnPacks()
    {
        for (int run = 0; run < 2; ++run) {
            auto project = std::make_shared<SornProject>();
            gProject() = project;
            project->intHoleCount = 8;
            const auto standard = article(*project, QStringLiteral("HangStandard"), 25, 2000);
            standard->ArticleNo = 401210;
            standard->AutoCreateSubObjs();
            QCOMPARE(subNumbers(*project, *standard), (QList<int>{470696, 471596, 471596}));
        }
    }

    // 32767 is the largest int16_t value, so counting the packs raises Overflow instead of
    // wrapping.
    void packsNearTheSixteenBitLimitRaiseOverflow()
    {
        project_->intHoleCount = 32767;
        const auto standard = article(*project_, QStringLiteral("HangStandard"), 25, 2000);
        standard->ArticleNo = 400610;
        QCOMPARE(TestSupport::errorOf([&] { standard->AutoCreateSubObjs(); }), ErrNo::Overflow);
    }

    // An article outside any project and an article in the project without a model both raise
    // ObjectNotSet before any sub-article is made.
    void generationNeedsTheProjectAndTheModel()
    {
        SornArticle loose;
        loose.TypeID = QStringLiteral("Basket2");
        QCOMPARE(TestSupport::errorOf([&] { loose.AutoCreateSubObjs(); }), ErrNo::ObjectNotSet);
        const auto shelf = article(*project_, QStringLiteral("Shelf"), 1000);
        shelf->Model.reset();
        QCOMPARE(TestSupport::errorOf([&] { shelf->AutoCreateSubObjs(); }), ErrNo::ObjectNotSet);
    }
};

// The moc include below is needed because the Q_OBJECT class is declared in this source file.
SORN_TEST_MAIN(LegacyArticleTest)
#include "tst_legacyarticle.moc"
