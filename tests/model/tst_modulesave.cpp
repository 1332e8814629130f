/*
 * Tests saving the current wall view as a module or favourite into a copy of the demo catalogue,
 * and loading stored modules back into item trees. Each test's init copies the demo database to a
 * new numbered file and connects the global connection to it. It also builds a one-view project
 * with known width, overlap, door count and three furnished root trees. Saves run through
 * CModule::Save, with the dialog's answers queued in a scripted question service. The tests check
 * results by reading the tables directly, often comparing dumps taken before and after. Failure
 * cases add SQLite triggers through a second connection, then check that the tables and the write
 * lock are left as they were.
 */
#include "../catalogue/CatalogueFixture.h"
#include "../catalogue/SmallCatalogue.h"
#include "CModule.h"
#include "CatalogueLoader.h"
#include "CatalogueLookups.h"
#include "ModuleCatalogue.h"
#include "OpenProject.h"
#include "ProgramFolder.h"
#include "SornProject.h"
#include "FakeHooks.h"
#include "ProgramState.h"
#include "modMain.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QtTest/QtTest>

namespace {

using Rows = QList<QVariantList>;

// The tests below check what these comments claim: moduleIntoNewGroup finds no Bracket row, and
// savedTreeLoadsBack finds two feet and brackets rebuilt under the shelf.
constexpr int32_t Standard = 101; // saved with modules
constexpr int32_t Shelf = 102;    // saved; its brackets (172) are made again from the catalogue
constexpr int32_t Frame = 104;    // saved with its feet (93), which are saved too
constexpr int32_t Feet = 93;
constexpr int32_t Bracket = 172;

// Builds a childless item with fixed drawing and mesh ids and a name and description taken from
// the id, so stored rows can be compared field by field; item(101, ...) is named "item 101".
std::shared_ptr<cItem> item(int32_t id, float x, float y, float width, float height, float depth)
{
    auto node = std::make_shared<cItem>();
    node->gId = id;
    node->gMatId = 3; // not what the colour theme gives: loading must not take it
    node->gDrawingId = 7;
    node->gMeshId = -1;
    node->gName = QStringLiteral("item %1").arg(id);
    node->gDescription = QStringLiteral("desc %1").arg(id);
    node->gV = AxisVector(x, y, 0);
    node->gCV = AxisVector(width, height, depth);
    return node;
}

// Runs the query on the global connection and copies each row's column values in order. An invalid
// result set gives an empty list instead of failing, so a comparison with the expected rows shows
// the mismatch.
Rows rowsOf(const QString &sql, const QVariantList &values = {})
{
    Rows rows;
    ResultSet result = gCon().GetRecordset(sql, values);
    if (!result.isValid())
        return rows;
    for (; !result.atEnd(); result.next()) {
        QVariantList row;
        for (int i = 0; i < result.columnCount(); ++i)
            row << result.value(i);
        rows << row;
    }
    return rows;
}

// Every row of the tables a save writes.
QStringList moduleTables()
{
    QStringList dump;
    // Rows come table by table in rowid order, each line prefixed with its table name. Two dumps
    // can therefore be compared whole, or diffed line by line with removeOne.
    for (const char *table : {"module_groups", "pc_rows", "modules", "mp_values", "module_items"})
        for (const QVariantList &row : rowsOf(QStringLiteral("select * from %1 order by rowid").arg(QLatin1String(table)))) {
            QStringList fields;
            for (const QVariant &value : row)
                fields << (value.isNull() ? QStringLiteral("NULL") : value.toString());
            dump << QLatin1String(table) + QLatin1Char(':') + fields.join(QLatin1Char('|'));
        }
    return dump;
}

// Runs statements on a connection of its own (schema changes of the test's copy).
void execute(const QString &path, const QStringList &statements)
{
    {
        // The inner scope destroys this handle before removeDatabase runs, which Qt needs so the
        // named connection is no longer in use when it is removed.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("setup"));
        db.setDatabaseName(path);
        // A failing QVERIFY returns from this helper only, but the test is still marked failed.
        QVERIFY(db.open());
        for (const QString &statement : statements) {
            QSqlQuery query(db);
            QVERIFY2(query.exec(statement), qPrintable(query.lastError().text()));
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("setup"));
}

// True when another connection can take the write lock at once (no transaction holds it).
bool writeLockFree(const QString &path)
{
    bool free = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("probe"));
        db.setDatabaseName(path);
        // A zero busy timeout makes "begin immediate" fail at once, instead of waiting, when
        // another connection holds a write transaction.
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=0"));
        if (db.open()) {
            QSqlQuery query(db);
            // "begin immediate" takes SQLite's reserved lock; success means no other connection
            // has a write transaction open, and the rollback releases the lock straight away.
            free = query.exec(QStringLiteral("begin immediate"));
            if (free)
                query.exec(QStringLiteral("rollback"));
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("probe"));
    return free;
}

} // namespace

// Storing the current wall view as a module or favourite in a copy of the demo catalogue, and
// building item trees from the stored modules.
class ModuleSaveTest : public QObject
{
    Q_OBJECT

    Fixture::Translator translator_;
    std::shared_ptr<SornProject> project_;
    QString database_;
    // Numbers the copies so each test's database gets a file name not used before in this run,
    // such as modules1.db and then modules2.db.
    int copies_ = 0;
    // Hands out the queued answers in order, one per save dialog; init replaces it so no answer
    // carries over between tests.
    ScriptedModuleSaveQuestions questions_;

    // The user's answers to the next database save.
    void answerModule(const QString &group, const QString &name, const QString &description, const QString &article)
    {
        ModuleSaveValues typed;
        typed.group = group;
        typed.name = name;
        typed.description = description;
        typed.article = article;
        // Each Save call takes one answer, so a test that saves twice must queue two.
        questions_.answers << typed;
    }

    // A favourite's answers carry a fixed article, a picture name from the img\Solutions folder
    // that init fills, and the shrink value stored as mp_id 7. They have no description.
    void answerFavourite(const QString &group, const QString &name, const QString &picture, float shrink)
    {
        ModuleSaveValues typed;
        typed.group = group;
        typed.name = name;
        typed.article = QStringLiteral("F-1");
        typed.picture = picture;
        typed.shrink = shrink;
        questions_.answers << typed;
    }

    // Queues module answers and saves the current view as a module, returning the error number the
    // save raised, or 0. The default names are the ones other tests look up.
    int32_t saveModule(const QString &group = QStringLiteral("Children's room"), const QString &name = QStringLiteral("Kid's shelf"))
    {
        answerModule(group, name, QStringLiteral("Low shelf"), QStringLiteral("A-1"));
        const int error = TestSupport::errorOf([&] { CModule().Save(project_, CModule::ModuleType); });
        return error;
    }

    int32_t moduleId(const QString &name)
    {
        const Rows rows = rowsOf(QStringLiteral("select id from modules where name = ?"), {name});
        // Gives -1 unless exactly one module has the name, so a duplicate left behind by an
        // overwrite would show up as -1.
        return rows.size() == 1 ? rows[0][0].toInt() : -1;
    }

    // Standard at x = 300 (the lowest root), a frame on two feet, a shelf with a bracket.
    void furnish()
    {
        // The standard at x 300 is the leftmost root, so a module save subtracts (300, 0, 0) from
        // every position. The frame's feet are children at x 400 and 970, and the shelf's bracket
        // sits at 325.
        auto &items = project_->currentView().gItems;
        items.clear();
        items.push_back(item(Standard, 300, 0, 25, 2000, 30));
        auto frame = item(Frame, 400, 30, 600, 600, 400);
        frame->gChilds.push_back(item(Feet, 400, 0, 30, 30, 30));
        frame->gChilds.push_back(item(Feet, 970, 0, 30, 30, 30));
        items.push_back(frame);
        auto shelf = item(Shelf, 325, 800, 600, 20, 400);
        shelf->gChilds.push_back(item(Bracket, 325, 780, 20, 20, 20));
        items.push_back(shelf);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(CatalogueFixture::openDemo());
        // The catalogue is loaded once from the demo; each test then reconnects to its own copy in
        // init.
        modMain::LoadCatalogue(CatalogueFixture::selection());
        TextTranslator::install(&translator_);
        ModuleSaveQuestions::install(&questions_);
        // Product concept 1 is what module saves store as mp_id 5 and as pc_id in the group's
        // pc_rows pair.
        gProductConcept() = 1;
    }
    void cleanupTestCase() { ProgramState::reset(); }
    void init()
    {
        questions_ = ScriptedModuleSaveQuestions();
        TestSupport::messages().clear();
        // Each test works on a copy of its own.
        resetGCon();
        // The copy is removed first because QFile::copy does not overwrite an existing file.
        database_ = QDir(qEnvironmentVariable("SORN_TEST_HOME")).filePath(QStringLiteral("modules%1.db").arg(++copies_));
        QFile::remove(database_);
        QVERIFY(QFile::copy(TestSupport::demoCatalogue(), database_));
        // Owner read and write are set so the connection can write to the copy, whatever
        // permissions the source file had.
        QFile(database_).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        QVERIFY(gCon().Connect(QStringLiteral("sqlite:") + database_));
        // Tests that change module rows call this again before loading, so the loader sees the
        // changes.
        modMain::LoadModules(1);
        QDir().mkpath(ProgramFolder::file(QStringLiteral("\\img\\Solutions")));
        // These picture files exist so a favourite can name one as its preview;
        // favouriteKeepsPositions uses b.jpg.
        TestSupport::writeFile(ProgramFolder::file(QStringLiteral("\\img\\Solutions\\a.jpg")), "a");
        TestSupport::writeFile(ProgramFolder::file(QStringLiteral("\\img\\Solutions\\b.jpg")), "b");

        project_ = std::make_shared<SornProject>();
        project_->TotalViews = 1;
        project_->CreateViews();
        project_->LetHeight(2400);
        // Width 3000, overlap 50, 2 doors and interior model 2 are the values moduleIntoNewGroup
        // expects in mp_values and savedTreeLoadsBack reads back.
        project_->LetWidth(3000);
        project_->LetDepth(600);
        project_->Overlap = 50;
        project_->gDoors()->LetNumDoors(2);
        project_->gInteriorModel = 2;
        // Colour theme 1 decides the materials a load gives each item, instead of the stored
        // material id.
        project_->gColorTheme = 1;
        project_->gWallType = 7;
        // Loading a whole tree needs the global project; missingGroupOrProjectFails resets it to
        // see the failure.
        gProject() = project_;
        furnish();
    }
    void cleanup() { ProgramState::closeProject(); }

    void moduleIntoNewGroup()
    {
        const QStringList before = moduleTables();
        QCOMPARE(saveModule(), 0);

        // A group of the module kind of its own, although a favourite group has the name.
        const Rows groups = rowsOf(QStringLiteral("select id, type_id, guid, parent_id from module_groups where name = ? order by id"),
                                   {QStringLiteral("Children's room")});
        // Two groups share the name: the demo's favourite group and the new one, which has the
        // higher id.
        QCOMPARE(groups.size(), 2);
        QCOMPARE(groups[1][1].toInt(), 1);
        const QString guid = groups[1][2].toString();
        // 36 characters is the text form of a UUID with hyphens.
        QCOMPARE(guid.size(), 36);
        // The new group is at the top level, with no parent.
        QVERIFY(groups[1][3].isNull());
        const int groupId = groups[1][0].toInt();
        // The pair ties the group's guid to product concept 1.
        QCOMPARE(rowsOf(QStringLiteral("select pc_id from pc_rows where guid = ?"), {guid}), Rows({{1}}));

        // Only the new group's modules are selected, so a demo module elsewhere cannot match.
        const Rows modules = rowsOf(QStringLiteral("select id, name, description, article_id, mg_id, type_id, image_preview from modules "
                                                   "where mg_id = ?"),
                                    {groupId});
        QCOMPARE(modules.size(), 1);
        const int id = modules[0][0].toInt();
        // A module stores an empty string as its preview, not NULL.
        QCOMPARE(modules[0].mid(1), QVariantList({QStringLiteral("Kid's shelf"), QStringLiteral("Low shelf"), QStringLiteral("A-1"),
                                                   groupId, 1, QStringLiteral("")}));
        // Door width (3000 + 50) / 2, overlap, doors, wall width, concept, interior model, shrink.
        QCOMPARE(rowsOf(QStringLiteral("select mp_id, fval from mp_values where module_id = ? order by rowid"), {id}),
                 Rows({{1, 1525.0}, {2, 50.0}, {3, 2.0}, {4, 3000.0}, {5, 1.0}, {6, 2.0}, {7, 0.0}}));

        // Parents first, the top level with NULL, positions less the minimum (300, 0, 0); the
        // bracket is not stored.
        const Rows items = rowsOf(QStringLiteral("select id, parent_id, item_id, mat_id, drawing_id, mesh_id, mod_type, name, "
                                                 "description, x, y, z, sx, sy, sz from module_items where module_id = ? order by id"),
                                  {id});
        // Ordering by id follows the insert order, with parents before children: standard, frame,
        // its two feet, then shelf.
        QCOMPARE(items.size(), 5);
        QList<int> kinds;
        for (const QVariantList &row : items)
            kinds << row[2].toInt();
        QCOMPARE(kinds, QList<int>({Standard, Frame, Feet, Feet, Shelf}));
        // Every root has a NULL parent, and both feet point at the frame's row id.
        QVERIFY(items[0][1].isNull() && items[1][1].isNull() && items[4][1].isNull());
        QCOMPARE(items[2][1].toInt(), items[1][0].toInt());
        QCOMPARE(items[3][1].toInt(), items[1][0].toInt());
        // From mat_id on: the item's own material 3 (stored as is), drawing 7, mesh -1, mod_type
        // 0, the names, the position 300 - 300 = 0, and the size.
        QCOMPARE(items[0].mid(3), QVariantList({3, 7, -1, 0, QStringLiteral("item 101"), QStringLiteral("desc 101"), 0.0, 0.0, 0.0, 25.0,
                                                 2000.0, 30.0}));
        // The second foot: 970 - 300 = 670.
        QCOMPARE(items[3][9].toDouble(), 670.0);
        // The shelf: 325 - 300 = 25 across, and 800 up unchanged because the lowest y is 0.
        QCOMPARE(items[4][9].toDouble(), 25.0);
        QCOMPARE(items[4][10].toDouble(), 800.0);

        // Nothing else changed.
        QStringList after = moduleTables();
        for (const QString &line : before)
            QVERIFY2(after.removeOne(line), qPrintable(line));
        // Only the new rows remain after removing the old ones: one group, one pair, one module,
        // seven values and five items.
        QCOMPARE(after.size(), 1 + 1 + 1 + 7 + 5);
        // A successful save shows no message box.
        QCOMPARE(int(TestSupport::messages().shown().size()), 0);
    }

    void favouriteKeepsPositions()
    {
        auto module = std::make_shared<cItem>();
        // A module root added beside the furnished roots; the favourite must store it with its own
        // standard at 2000.
        module->gId = cItem::ModuleRootItemId;
        module->gModuleType = CModule::ModuleType;
        module->gChilds.push_back(item(Standard, 2000, 0, 25, 2000, 30));
        project_->currentView().gItems.push_back(module);

        answerFavourite(QStringLiteral("My favourites"), QStringLiteral("Wall 3000"), QStringLiteral("b.jpg"), 150.5f);
        QCOMPARE(TestSupport::errorOf([&] { CModule().Save(project_, CModule::FavouriteType); }), 0);

        const int id = moduleId(QStringLiteral("Wall 3000"));
        QVERIFY(id > 0);
        // A favourite gets type 2, the typed article and picture, and an empty description.
        QCOMPARE(rowsOf(QStringLiteral("select description, article_id, mg_id, type_id, image_preview from modules where id = ?"), {id}),
                 Rows({{QStringLiteral(""), QStringLiteral("F-1"), 13, 2, QStringLiteral("b.jpg")}}));
        // The typed shrink 150.5 is kept with its fraction.
        QCOMPARE(rowsOf(QStringLiteral("select fval from mp_values where module_id = ? and mp_id = 7"), {id}), Rows({{150.5}}));
        const Rows items = rowsOf(QStringLiteral("select item_id, mod_type, x, y from module_items where module_id = ? order by id"), {id});
        // Seven rows: the five of the furnished roots, then the module root with mod_type 1, then
        // its standard.
        QCOMPARE(items.size(), 7);
        // A favourite keeps positions as they are in the view: the standard stays at x 300 instead
        // of 0.
        QCOMPARE(items[0], QVariantList({Standard, 0, 300.0, 0.0}));
        QCOMPARE(items[5], QVariantList({cItem::ModuleRootItemId, 1, 0.0, 0.0}));
        QCOMPARE(items[6], QVariantList({Standard, 0, 2000.0, 0.0}));
        // The group existed and belongs to the concept: no new group, no new pair.
        QCOMPARE(rowsOf(QStringLiteral("select count(*) from module_groups where name = 'My favourites'")), Rows({{1}}));
    }

    void sameNameAsksToOverwrite_data()
    {
        QTest::addColumn<int>("answer");
        QTest::newRow("No keeps the module") << int(Msg::No);
        QTest::newRow("Yes replaces it") << int(Msg::Yes);
    }
    void sameNameAsksToOverwrite()
    {
        QFETCH(int, answer);
        QCOMPARE(saveModule(), 0);
        const int id = moduleId(QStringLiteral("Kid's shelf"));
        const QStringList before = moduleTables();

        // Another wall: the shelf gone, a wider view.
        project_->currentView().gItems.pop_back();
        // The second save differs from the first so a replaced module can be told apart: the shelf
        // is gone and the width is 2400.
        project_->LetWidth(2400);
        // Queued answer to the overwrite box that the second save shows.
        TestSupport::messages().answer(answer);
        QCOMPARE(saveModule(), 0);
        QCOMPARE(int(TestSupport::messages().shown().size()), 1);
        // The question in the language's words (the fixture's translation brackets it).
        QCOMPARE(TestSupport::messages().shown()[0].box.text,
                 QStringLiteral("[En modul med det angivna namnet finns redan! Vill du skriva över?]"));
        // The box offers Yes and No only.
        QCOMPARE(TestSupport::messages().shown()[0].box.buttons(), int(Msg::YesNo));

        // No leaves every table exactly as after the first save.
        if (answer == Msg::No) {
            QCOMPARE(moduleTables(), before);
            return;
        }
        // Yes keeps the module's id but replaces its rows: four items, and door width (2400 + 50)
        // / 2 = 1225.
        QCOMPARE(moduleId(QStringLiteral("Kid's shelf")), id);
        QCOMPARE(rowsOf(QStringLiteral("select item_id from module_items where module_id = ? order by id"), {id}),
                 Rows({{Standard}, {Frame}, {Feet}, {Feet}}));
        QCOMPARE(rowsOf(QStringLiteral("select mp_id, fval from mp_values where module_id = ? order by rowid"), {id}),
                 Rows({{1, 1225.0}, {2, 50.0}, {3, 2.0}, {4, 2400.0}, {5, 1.0}, {6, 2.0}, {7, 0.0}}));
    }

    void failureLeavesDatabaseAsItWas_data()
    {
        QTest::addColumn<bool>("overwriting");
        QTest::newRow("new module in a new group") << false;
        QTest::newRow("overwriting a module") << true;
    }
    void failureLeavesDatabaseAsItWas()
    {
        QFETCH(bool, overwriting);
        // In the overwrite row the module already exists, and the overwrite question is answered
        // Yes in advance.
        if (overwriting) {
            QCOMPARE(saveModule(), 0);
            TestSupport::messages().answer(Msg::Yes);
        }
        const QStringList before = moduleTables();
        // The global connection is closed while the trigger is added on a separate connection,
        // then reconnected.
        resetGCon();
        // The trigger aborts the insert of the shelf row (102), which comes after the standard,
        // frame and feet rows, so the save fails partway through its writes.
        execute(database_, {QStringLiteral("create trigger reject_shelf before insert on module_items when new.item_id = 102 "
                                           "begin select raise(abort, 'no shelves'); end")});
        QVERIFY(gCon().Connect(QStringLiteral("sqlite:") + database_));

        QVERIFY(saveModule() != 0);
        // Rows written before the failure must be gone as well.
        QCOMPARE(moduleTables(), before);
        // The save's transaction must also be ended, not left holding the lock.
        QVERIFY(writeLockFree(database_));
    }

    // The connection's own box about a failed statement comes after the rollback.
    void boxWaitsForTheRollback()
    {
        QCOMPARE(saveModule(), 0);
        const QStringList before = moduleTables();
        resetGCon();
        // This trigger makes deleting item rows fail, so an overwrite that is answered Yes stops
        // on a failed statement.
        execute(database_, {QStringLiteral("create trigger keep_items before delete on module_items "
                                           "begin select raise(abort, 'items stay'); end")});
        QVERIFY(gCon().Connect(QStringLiteral("sqlite:") + database_));

        TestSupport::messages().answer(Msg::Yes); // overwrite
        auto &messages = TestSupport::messages();
        // The handler in place is kept here and put back after the save.
        const auto failOnUnscripted = messages.onUnscripted;
        QList<bool> lockFree;
        // The connection's error box has no scripted answer, so it reaches this handler, which
        // records whether the write lock is free at the moment the box is shown.
        messages.onUnscripted = [&](const Msg::ScriptedMessageService::Shown &) { lockFree << writeLockFree(database_); };
        const int error = saveModule();
        messages.onUnscripted = failOnUnscripted;

        QVERIFY(error != 0);
        // Exactly one unscripted box appeared, and the lock was already free when it did.
        QCOMPARE(lockFree, QList<bool>({true}));
        QVERIFY(messages.shown().back().box.text.contains(QStringLiteral("items stay")));
        QCOMPARE(moduleTables(), before);
    }

    // No ends the save after the group and its product-concept pair: a group that lacked the pair
    // gets it, and nothing else is written.
    void declinedOverwriteKeepsTheGroupsPair()
    {
        // The apostrophe checks that a name with a quote character is stored and found again.
        const QString group = QStringLiteral("O'Brien's group");
        QCOMPARE(saveModule(group), 0);
        const QVariant guid = rowsOf(QStringLiteral("select guid from module_groups where name = ?"), {group})[0][0];
        // Deleting the pair turns this into a group that lacks one.
        QVERIFY(gCon().GetRecordset(QStringLiteral("delete from pc_rows where guid = ?"), {guid}).isValid());
        const QStringList before = moduleTables();

        TestSupport::messages().answer(Msg::No);
        QCOMPARE(saveModule(group), 0);
        QStringList after = moduleTables();
        for (const QString &line : before)
            QVERIFY2(after.removeOne(line), qPrintable(line));
        // The dump line shows pc_id 1 followed by the group's guid.
        QCOMPARE(after, QStringList({QStringLiteral("pc_rows:1|") + guid.toString()}));
    }

    void refusedOrCancelledSaveWritesNothing()
    {
        const QStringList before = moduleTables();
        // A module cannot hold a favourite.
        auto favourite = std::make_shared<cItem>();
        // A favourite root in the view makes a module save refuse before asking anything.
        favourite->gId = cItem::ModuleRootItemId;
        favourite->gModuleType = CModule::FavouriteType;
        project_->currentView().gItems.push_back(favourite);
        // Ok answers the refusal box.
        TestSupport::messages().answer(Msg::Ok);
        CModule().Save(project_, CModule::ModuleType);
        QCOMPARE(TestSupport::messages().shown().back().box.text,
                 QStringLiteral("[Kan inte spara ett projekt som modul om det innehåller moduler/favoriter!]"));
        // The refusal comes before the save dialog is asked at all.
        QVERIFY(questions_.asked.isEmpty());

        project_->currentView().gItems.pop_back();
        // nullopt in the queue acts as a dialog the user closed without answers.
        questions_.answers << std::nullopt; // the user cancels
        CModule().Save(project_, CModule::ModuleType);
        QCOMPARE(questions_.asked.size(), 1);
        // The dialog is asked for a database save of the module kind.
        QVERIFY(questions_.asked[0].database);
        QCOMPARE(questions_.asked[0].type, CModule::ModuleType);
        // A save without a project also writes nothing.
        CModule().Save(nullptr, CModule::ModuleType);
        QCOMPARE(moduleTables(), before);
    }

    // Typed names follow the rule of the file names: refused with a message, nothing written.
    void refusedNamesWriteNothing_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("empty") << QString();
        QTest::newRow("blanks only") << QStringLiteral("  ");
        QTest::newRow("a tab") << QStringLiteral("Kid's\tshelf");
        QTest::newRow("a line break") << QStringLiteral("Kid's\nshelf");
        // 0xDC00 is a low surrogate with no high surrogate before it.
        QTest::newRow("a lone surrogate") << QStringLiteral("Kid") + QChar(0xDC00);
    }
    void refusedNamesWriteNothing()
    {
        QFETCH(QString, name);
        const QStringList before = moduleTables();
        TestSupport::messages().answer(Msg::Ok);
        // A refused name is not an error: the save returns 0 after one box whose text is
        // NameRefusal's for the same name.
        QCOMPARE(saveModule(QStringLiteral("Children's room"), name), 0);
        QCOMPARE(TestSupport::messages().shown().size(), size_t(1));
        QCOMPARE(TestSupport::messages().shown().back().box.text, CModule::NameRefusal(name));
        QCOMPARE(moduleTables(), before);
    }

    // --- Loading ------------------------------------------------------------------------------

    void unknownModuleGivesNone()
    {
        CModule module;
        module.gpItem = std::make_shared<cItem>();
        // An id with no module gives null and also clears the tree the object held before.
        QVERIFY(!module.loadModule(9999, false));
        QVERIFY(!module.gpItem);
    }

    void savedTreeLoadsBack()
    {
        QCOMPARE(saveModule(), 0);
        const int id = moduleId(QStringLiteral("Kid's shelf"));
        // Reloading the list makes the new module known to the loader.
        modMain::LoadModules(1);

        CModule info;
        // With true only the head is built: a module root with no children, while the object's
        // fields take the stored values.
        const auto head = info.loadModule(id, true);
        QVERIFY(head);
        QVERIFY(head->gChilds.empty());
        QCOMPARE(head->gId, cItem::ModuleRootItemId);
        QCOMPARE(head->gModuleType, 1);
        QCOMPARE(head->gModuleId, id);
        QCOMPARE(head->gName, QStringLiteral("Kid's shelf"));
        QCOMPARE(head->gDescription, QStringLiteral("Low shelf"));
        QCOMPARE(info.gDoorWidth, 1525.0);
        QCOMPARE(info.gDoorOverlap, 50.0);
        QCOMPARE(info.gNumDoors, 2.0);
        QCOMPARE(info.gProjectWidth, 3000.0);
        QCOMPARE(info.gMProductConcept, 1);
        QCOMPARE(info.gInteriorModel, 2);

        CModule module;
        // With false the whole tree is built under a root that GetRoot also returns.
        const auto root = module.loadModule(id, false);
        QCOMPARE(module.GetRoot(), root);
        QCOMPARE(int(root->gChilds.size()), 3);
        const auto &standard = root->gChilds[0];
        const auto &frame = root->gChilds[1];
        const auto &shelf = root->gChilds[2];
        QCOMPARE(standard->gV, AxisVector(0, 0, 0));
        QCOMPARE(standard->gCV, AxisVector(25, 2000, 30));
        // Positions are read as stored, already less the minimum: the frame is at 400 - 300 = 100.
        QCOMPARE(frame->gV, AxisVector(100, 30, 0));
        QCOMPARE(shelf->gV, AxisVector(25, 800, 0));
        QCOMPARE(shelf->gName, QStringLiteral("item 102"));
        // Materials from the project's colour theme, not the stored 3.
        bool found = false;
        QCOMPARE(standard->gMatId, modMain::GetColorThemeMaterial(Standard, 1, -1, found));
        QVERIFY(standard->gMatId != 3);
        // The item gets snap points on loading, though the saved item had none.
        QVERIFY(!standard->gSnapPoints.empty());
        // The stored feet come back once; the brackets are made again from the catalogue.
        QCOMPARE(int(frame->gChilds.size()), 2);
        // The second foot is at its stored 670.
        QCOMPARE(frame->gChilds[1]->gV, AxisVector(670, 0, 0));
        QVERIFY(!shelf->gChilds.empty());
        for (const auto &child : shelf->gChilds)
            QCOMPARE(child->gId, Bracket);
    }

    void favouriteLoadsItsModules()
    {
        // Demo favourite 14 holds a module root with its own items.
        CModule favourite;
        const auto root = favourite.loadModule(14, false);
        QVERIFY(root);
        // The favourite's root has type 2, and its first child is a module root of type 1 with
        // four items.
        QCOMPARE(root->gModuleType, 2);
        QCOMPARE(root->gChilds[0]->gId, cItem::ModuleRootItemId);
        QCOMPARE(root->gChilds[0]->gModuleType, 1);
        QCOMPARE(int(root->gChilds[0]->gChilds.size()), 4);
        // The favourite's stored shrink is read into gShrinkMax.
        QCOMPARE(favourite.gShrinkMax, 300);
    }

    void storedValuesAreRead_data()
    {
        QTest::addColumn<QString>("statement");
        QTest::addColumn<double>("width");
        QTest::addColumn<int>("shrink");
        // Each row changes demo module 1 with one statement; the tree's right edge is 650 in every
        // row.
        QTest::newRow("no design width: the tree's right edge") << QStringLiteral("delete from mp_values where module_id = 1 and mp_id = 4")
                                                                << 650.0 << 0;
        // Shrink values are rounded half to even: 2.5 gives 2 and 3.5 gives 4.
        QTest::newRow("shrink 2.5 rounds to 2") << QStringLiteral("update mp_values set fval = 2.5 where module_id = 1 and mp_id = 7")
                                                << 650.0 << 2;
        QTest::newRow("shrink 3.5 rounds to 4") << QStringLiteral("update mp_values set fval = 3.5 where module_id = 1 and mp_id = 7")
                                                << 650.0 << 4;
    }
    void storedValuesAreRead()
    {
        QFETCH(QString, statement);
        QFETCH(double, width);
        QFETCH(int, shrink);
        // The values are changed directly in the database, and the module list is reloaded before
        // loading.
        QVERIFY(gCon().GetRecordset(statement).isValid());
        modMain::LoadModules(1);
        CModule module;
        const auto root = module.loadModule(1, false);
        QVERIFY(root);
        // Without a stored design width (mp_id 4), the width is taken from the tree's right edge,
        // 650.
        QCOMPARE(module.gProjectWidth, width);
        QCOMPARE(double(root->GetRight()), 650.0);
        QCOMPARE(module.gShrinkMax, shrink);
    }

    void missingGroupOrProjectFails()
    {
        // Module 2 now points at a group that does not exist.
        QVERIFY(gCon().GetRecordset(QStringLiteral("update modules set mg_id = 999 where id = 2")).isValid());
        modMain::LoadModules(1);
        QCOMPARE(TestSupport::errorOf([] { CModule().loadModule(2, false); }), int(ErrNo::ObjectNotSet));

        // Without a global project only the full tree fails to load; the head alone still loads.
        gProject().reset();
        QCOMPARE(TestSupport::errorOf([] { CModule().loadModule(1, false); }), int(ErrNo::ObjectNotSet));
        QCOMPARE(TestSupport::errorOf([] { CModule().loadModule(1, true); }), 0);
    }
};

SORN_TEST_MAIN(ModuleSaveTest)
#include "tst_modulesave.moc"
