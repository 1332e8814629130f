/*
 * Saves projects as module and favourite files through CModule::SaveModuleDisk and reads files
 * back with LoadModuleDisk. The tests check the exact bytes written, the text form of numbers,
 * rounding and skipping on reading, and how saving refuses bad names, groups and failed writes. A
 * save takes its typed name and shrink from ScriptedModuleSaveQuestions, so each save first queues
 * an answer there. Message boxes are recorded by TestSupport::messages, and the answers they
 * return must be queued before the save that shows them. init builds a 2400 by 2400 project with
 * two doors and makes it the global project; cleanup closes it and restores the module folder's
 * permissions.
 */
#include "../catalogue/CatalogueFixture.h"
#include "CModule.h"
#include "CatalogueLoader.h"
#include "SornError.h"
#include "SornProject.h"
#include "TextTranslator.h"
#include "FakeHooks.h"
#include "ProgramState.h"
#include "modMain.h"
#include "modUndo.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <QtTest/QtTest>

#include <csignal>
#include <sys/resource.h>
#include <unistd.h>

namespace {

constexpr int32_t Standard = 101; // 25 wide, fixed
constexpr int32_t Shelf = 102;    // 301 to 1200 wide; two brackets come with it
constexpr int32_t Bracket = 172;  // made again from the catalogue, never stored

// These two keys are the refusal texts that Translator maps to the English words compared in
// saveAsTypeGuard.
const QString ModuleRefusal = QStringLiteral("Kan inte spara ett projekt som modul om det innehåller moduler/favoriter!");
const QString FavouriteRefusal = QStringLiteral("Kan inte spara ett projekt som favorit om det innehåller favoriter!");

// The program's title and the two refusals translate; any other text comes back unchanged.
class Translator : public TextTranslator
{
public:
    QString TranslateControl(const QString &key) override
    {
        // TITLE1 maps to the same Planner 1 that init sets as the default message title, so every
        // box checked here carries that title.
        if (key == QLatin1String("TITLE1"))
            return QStringLiteral("Planner 1");
        if (key == ModuleRefusal)
            return QStringLiteral("No module of modules");
        if (key == FavouriteRefusal)
            return QStringLiteral("No favourite of favourites");
        return key;
    }
};

// Builds a bare item at x, y with z 0, material 2 and mesh -1; the drawing is 1 for the standard
// and 3 for any other id, matching the drawing lines in moduleFileBytes. AxisVector is read from 1
// in these tests, so gV[1] is x and gV[3] is z.
std::shared_ptr<cItem> placed(int32_t id, float x, float y, float width, float height, float depth)
{
    auto item = std::make_shared<cItem>();
    item->gId = id;
    item->gMatId = 2;
    item->gDrawingId = id == Standard ? 1 : 3;
    item->gMeshId = -1;
    item->gV = AxisVector(x, y, 0);
    item->gCV = AxisVector(width, height, depth);
    return item;
}

QString folder(int32_t type) { return CModule::ModuleFolder(type); }

// Adds no line endings; callers pass text that already has CR LF.
QByteArray utf16(const QString &text)
{
    QStringEncoder encode(QStringConverter::Utf16LE, QStringConverter::Flag::WriteBom);
    return encode(text);
}

// Strips the byte order mark, splits on CR LF and drops the empty piece left after the final CR
// LF, so element i of the list is line i of the file.
QStringList fileLines(const QString &path)
{
    QByteArray bytes = TestSupport::readFile(path);
    if (bytes.startsWith("\xFF\xFE"))
        bytes.remove(0, 2);
    QStringDecoder decode(QStringConverter::Utf16LE);
    QStringList lines = QString(decode(bytes)).split(QStringLiteral("\r\n"));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// A file of the given lines, each ended by CR LF.
void writeLines(const QString &path, const QStringList &lines)
{
    TestSupport::writeFile(path, utf16(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));
}

// The caller passes the seven values; with INFO, nine Reserved lines and END INFO the block is 18
// lines long, which is the 18 used in the mid() offsets and in the truncation rows.
QStringList infoBlock(const QStringList &values)
{
    QStringList lines{QStringLiteral("INFO")};
    lines << values;
    for (int i = 0; i < 9; ++i)
        lines << QStringLiteral("Reserved");
    lines << QStringLiteral("END INFO");
    return lines;
}

// An item block without its "END ITEM": id, material, drawing, position, size, mesh, name,
// description, module type, two reserved lines.
QStringList itemBlock(int32_t id, const QString &x, const QString &width, const QString &name = QStringLiteral("n"))
{
    // Always 16 lines: index 1 is the id, 2 and 3 are the whole-number fields that
    // wholeNumbersTakeTheNearest replaces, 4 is x and 7 is width, with height 2000 and depth 30
    // fixed.
    return {QStringLiteral("ITEM"), QStringLiteral(" %1").arg(id), QStringLiteral(" 2"), QStringLiteral(" 1"), x,
            QStringLiteral(" 0"), QStringLiteral(" 0"), width, QStringLiteral(" 2000"), QStringLiteral(" 30"),
            QStringLiteral("-1"), name, QString(), QStringLiteral("0"), QStringLiteral("Reserved"),
            QStringLiteral("Reserved")};
}

QStringList folderListing(const QString &path)
{
    QStringList entries;
    // Lists every entry below path, hidden entries and those in subfolders included, and sorts
    // them so that two listings compare in a stable order.
    QDirIterator it(path, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        entries << it.next();
    entries.sort();
    return entries;
}

} // namespace

// Module and favourite files: what they hold byte by byte, reading them back, and saving with the
// values the file save questions answer.
class ModuleFilesTest : public QObject
{
    Q_OBJECT

    Translator translator_;
    std::shared_ptr<SornProject> project_;
    // Queued answers are taken one per dialog, and every dialog shown is recorded in asked; init
    // replaces the object with a fresh one for each test.
    ScriptedModuleSaveQuestions questions_;

    // Saves as if the user typed the name (and the shrink value) and pressed OK.
    void save(int32_t type, const QString &name, float shrink = 0.0f)
    {
        // Queues one typed answer, saves with a fresh CModule, and checks that the dialog was
        // asked exactly once, for the given type and with database false.
        ModuleSaveValues typed;
        typed.name = name;
        typed.shrink = shrink;
        questions_.answers << typed;
        questions_.asked.clear();
        CModule().SaveModuleDisk(project_, type);
        QCOMPARE(questions_.asked.size(), 1);
        QVERIFY(!questions_.asked[0].database);
        QCOMPARE(questions_.asked[0].type, type);
    }

    // The first view's items; whatever is assigned here is what a save stores.
    std::vector<std::shared_ptr<cItem>> &viewItems() { return project_->gViews[0]->gItems; }

private slots:
    void initTestCase()
    {
        gProductConcept() = 1;
        QVERIFY(CatalogueFixture::openDemo());
        modMain::LoadCatalogue(CatalogueFixture::selection());
        // The translator and the scripted questions are members of the test object, so they exist
        // for the whole run.
        TextTranslator::install(&translator_);
        ModuleSaveQuestions::install(&questions_);
    }
    void cleanupTestCase() { ProgramState::reset(); }
    void init()
    {
        TestSupport::resetHome();
        QDir().mkpath(folder(CModule::ModuleType));
        QDir().mkpath(folder(CModule::FavouriteType));
        // Recorded boxes and the undo list are cleared so that each test counts its own boxes from
        // zero.
        TestSupport::messages().clear();
        Msg::setDefaultTitle(QStringLiteral("Planner 1"));
        gProductConcept() = 1;
        modUndo::ClearUndo();
        questions_ = ScriptedModuleSaveQuestions();
        project_ = std::make_shared<SornProject>();
        project_->TotalViews = 1;
        project_->CreateViews();
        // These values match the expected information block in moduleFileBytes: door width 1225,
        // overlap 50, 2 doors and width 2400.
        project_->LetHeight(2400);
        project_->LetWidth(2400);
        project_->Overlap = 50;
        project_->gDoors()->LetNumDoors(2); // doors of 1225
        project_->gInteriorModel = 1;
        gProject() = project_;
    }
    void cleanup()
    {
        ProgramState::closeProject();
        project_.reset();
        // Gives the owner read, write and search rights back on the module folder, which
        // failedWriteKeepsTheOldFile makes read-only.
        QFile::setPermissions(folder(CModule::ModuleType), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    // --- The file's lines ---------------------------------------------------------------------

    void moduleFileBytes()
    {
        // The standard at x 300 is the leftmost item, so the file stores it at x 0; the shelf at
        // 325 becomes 25 and the feet at 340 become 40, while y keeps its value because the lowest
        // y is 0.
        auto standard = placed(Standard, 300, 0, 25, 2000, 30);
        standard->gName = QStringLiteral("Hang standard");
        auto shelf = placed(Shelf, 325, 800, 600, 20, 400);
        shelf->gName = QStringLiteral("Shelf");
        // The CR LF inside the description is written as two blanks, which keeps the record on one
        // line, as the expected text Two  lines shows.
        shelf->gDescription = QStringLiteral("Two\r\nlines");
        shelf->gChilds.push_back(placed(Bracket, 325, 780, 20, 20, 300)); // not stored
        auto feet = placed(93, 340, 0, 30, 30, 30);                         // stored with its parent
        shelf->gChilds.push_back(feet);
        viewItems() = {standard, shelf};

        // No box may appear for a new file in an empty folder: no overwrite question and no error.
        save(CModule::ModuleType, QStringLiteral("Small"));
        QVERIFY(TestSupport::messages().shown().empty());

        // The seven values are door width, overlap, doors, width, concept 1, interior model 1 and
        // shrink 0.
        QString text = QStringLiteral("INFO\r\n 1225\r\n 50\r\n 2\r\n 2400\r\n 1\r\n 1\r\n 0\r\n");
        text += QStringLiteral("Reserved\r\n").repeated(9) + QStringLiteral("END INFO\r\n");
        text += QStringLiteral("ITEM\r\n 101\r\n 2\r\n 1\r\n 0\r\n 0\r\n 0\r\n 25\r\n 2000\r\n 30\r\n-1\r\n"
                               "Hang standard\r\n\r\n0\r\nReserved\r\nReserved\r\nEND ITEM\r\n");
        // The shelf's block has no END ITEM of its own here: its stored child, the feet, follows
        // inside it, and the last END ITEM closes the shelf.
        text += QStringLiteral("ITEM\r\n 102\r\n 2\r\n 3\r\n 25\r\n 800\r\n 0\r\n 600\r\n 20\r\n 400\r\n-1\r\n"
                               "Shelf\r\nTwo  lines\r\n0\r\nReserved\r\nReserved\r\n");
        // The feet have no name and no description, so both of those lines are empty.
        text += QStringLiteral("ITEM\r\n 93\r\n 2\r\n 3\r\n 40\r\n 0\r\n 0\r\n 30\r\n 30\r\n 30\r\n-1\r\n"
                               "\r\n\r\n0\r\nReserved\r\nReserved\r\nEND ITEM\r\n");
        text += QStringLiteral("END ITEM\r\n");
        const QByteArray bytes = TestSupport::readFile(folder(CModule::ModuleType) + QStringLiteral("/Small.sornmod"));
        QVERIFY(bytes.startsWith("\xFF\xFE"));
        QCOMPARE(bytes, utf16(text));
        // Only Small.sornmod is in the folder, so the save left no other file beside it.
        QCOMPARE(folderListing(folder(CModule::ModuleType)).size(), 1);
    }

    // Modules are stored relative to the lowest position of the project; favourites as they stand.
    void modulePositionsAndFavouritePositions()
    {
        // The lowest position is x 300, y 100, taken from the standard.
        viewItems() = {placed(Standard, 300, 100, 25, 2000, 30), placed(Shelf, 325, 900, 600, 20, 400)};
        save(CModule::ModuleType, QStringLiteral("m"));
        save(CModule::FavouriteType, QStringLiteral("f"), 150.0f);
        const QStringList module = fileLines(folder(CModule::ModuleType) + QStringLiteral("/m.sornmod"));
        const QStringList favourite = fileLines(folder(CModule::FavouriteType) + QStringLiteral("/f.sornfav"));
        // 18 + 4 skips the information block and the ITEM, id and two number lines, landing on the
        // first item's x and y; 18 + 17 + 4 does the same for the second item after the first
        // item's 16 lines and END ITEM.
        QCOMPARE(module.mid(18 + 4, 2), (QStringList{QStringLiteral(" 0"), QStringLiteral(" 0")}));
        QCOMPARE(favourite.mid(18 + 4, 2), (QStringList{QStringLiteral(" 300"), QStringLiteral(" 100")}));
        // The shelf at 325, 900 moves by the lowest position 300, 100 and is stored at 25, 800.
        QCOMPARE(module.mid(18 + 17 + 4, 2), (QStringList{QStringLiteral(" 25"), QStringLiteral(" 800")}));
        // Index 7 is the shrink line, the seventh value after INFO.
        QCOMPARE(module[7], QStringLiteral(" 0"));      // a module's shrink value
        QCOMPARE(favourite[7], QStringLiteral(" 150")); // as typed
    }

    void extensionFollowsTheProductConcept()
    {
        // With concept 4 the save writes .viramod instead of .sornmod, and reading the file back
        // gives concept 4 and a root named after the file.
        gProductConcept() = 4;
        viewItems() = {placed(Standard, 0, 0, 25, 2000, 30)};
        save(CModule::ModuleType, QStringLiteral("Tower"));
        QVERIFY(QFile::exists(folder(CModule::ModuleType) + QStringLiteral("/Tower.viramod")));
        CModule module;
        const auto root = module.LoadModuleDisk(CModule::ModuleType, QStringLiteral("Tower.viramod"), false);
        QCOMPARE(root->gName, QStringLiteral("Tower"));
        QCOMPARE(module.gMProductConcept, 4);
    }

    // Numbers are written in the plain form and read back equal.
    void numbersRoundTrip()
    {
        // Numbers are written with a leading blank when positive and the minus sign in that place
        // when negative, and without a leading zero, as -12.5 and  .5 show.
        auto item = placed(Shelf, -12.5f, 0.5f, 600, 20, 400);
        item->gV[3] = 123456789.0f; // a position far out: the writer's exponent form
        viewItems() = {item};
        save(CModule::FavouriteType, QStringLiteral("numbers"));
        const QStringList lines = fileLines(folder(CModule::FavouriteType) + QStringLiteral("/numbers.sornfav"));
        // 123456789 is written with seven significant digits as 1.234568E+08.
        QCOMPARE(lines.mid(18 + 4, 6), (QStringList{QStringLiteral("-12.5"), QStringLiteral(" .5"), QStringLiteral(" 1.234568E+08"),
                                                   QStringLiteral(" 600"), QStringLiteral(" 20"), QStringLiteral(" 400")}));
        // So far out no project holds it: reading the file refuses the position.
        QString refusal;
        try {
            CModule far;
            far.LoadModuleDisk(CModule::FavouriteType, QStringLiteral("numbers.sornfav"), false);
        } catch (const SornError &error) {
            // The refusal has error number 6 and names the axis and the value in lower-case
            // exponent form.
            QCOMPARE(error.number(), 6);
            refusal = error.description();
        }
        QVERIFY2(refusal.contains(QStringLiteral("position z: 1.234568e+08")), qPrintable(refusal));

        // 32767 is the top of the accepted range, so this file loads and the item comes back
        // unchanged.
        item->gV[3] = 32767.0f; // the farthest position a project holds
        save(CModule::FavouriteType, QStringLiteral("near"));
        CModule module;
        const auto root = module.LoadModuleDisk(CModule::FavouriteType, QStringLiteral("near.sornfav"), false);
        QCOMPARE(root->gChilds.size(), size_t(1));
        const cItem &back = *root->gChilds.front();
        QCOMPARE(back.gV, AxisVector(-12.5f, 0.5f, 32767.0f));
        // gCV[1] is the width and gCV[3] the depth, read from 1 like gV.
        QCOMPARE(back.gCV[1], 600.0f);
        QCOMPARE(back.gCV[3], 400.0f);
        QCOMPARE(module.gShrinkMax, 0);
    }

    // --- Reading ------------------------------------------------------------------------------

    void readingWholeFileAndInfoOnly()
    {
        // Concept 4, interior model 3 and shrink 150.5 fill the last three values of the
        // information block.
        QStringList lines = infoBlock({QStringLiteral(" 1225"), QStringLiteral(" 50"), QStringLiteral(" 2"),
                                       QStringLiteral(" 2400"), QStringLiteral(" 4"), QStringLiteral(" 3"),
                                       QStringLiteral(" 150.5")});
        lines << itemBlock(Standard, QStringLiteral(" 0"), QStringLiteral(" 25")) << QStringLiteral("END ITEM");
        lines << itemBlock(Shelf, QStringLiteral(" 25"), QStringLiteral(" 600"), QStringLiteral("Shelf"))
              << QStringLiteral("END ITEM");
        writeLines(folder(CModule::FavouriteType) + QStringLiteral("/Bedroom.sornfav"), lines);

        CModule info;
        // true reads only the information block: the fields are set and a root named after the
        // file comes back, but it has no children.
        const auto infoRoot = info.LoadModuleDisk(CModule::FavouriteType, QStringLiteral("Bedroom.sornfav"), true);
        QCOMPARE(info.GetRoot(), infoRoot);
        QCOMPARE(info.gDoorWidth, 1225.0);
        QCOMPARE(info.gDoorOverlap, 50.0);
        QCOMPARE(info.gNumDoors, 2.0);
        QCOMPARE(info.gProjectWidth, 2400.0);
        QCOMPARE(info.gMProductConcept, 4);
        QCOMPARE(info.gInteriorModel, 3);
        QCOMPARE(info.gShrinkMax, 150); // half to even
        QCOMPARE(infoRoot->gName, QStringLiteral("Bedroom"));
        // The root gets ModuleRootItemId, the type passed to the loader and module id 0.
        QCOMPARE(infoRoot->gId, cItem::ModuleRootItemId);
        QCOMPARE(infoRoot->gModuleType, CModule::FavouriteType);
        QCOMPARE(infoRoot->gModuleId, 0);
        QVERIFY(infoRoot->gChilds.empty());

        CModule whole;
        // false reads the items as well; the shelf then gets snap points and its brackets from the
        // catalogue.
        const auto root = whole.LoadModuleDisk(CModule::FavouriteType, QStringLiteral("Bedroom.sornfav"), false);
        QCOMPARE(root->gChilds.size(), size_t(2));
        const cItem &shelf = *root->gChilds[1];
        QCOMPARE(shelf.gId, Shelf);
        QCOMPARE(shelf.gName, QStringLiteral("Shelf"));
        QCOMPARE(shelf.gV[1], 25.0f);
        QVERIFY(!shelf.gSnapPoints.empty());
        // The brackets are not in the file: the catalogue makes them again.
        QCOMPARE(shelf.gChilds.size(), size_t(2));
        for (const auto &child : shelf.gChilds) {
            QCOMPARE(child->gId, Bracket);
            QVERIFY(child->gLinked);
        }
    }

    // Whole-number fields take the nearest whole number, halves to the even neighbour: the fields
    // of the information block and the ids of an item alike.
    void wholeNumbersTakeTheNearest_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("whole");
        QTest::newRow("150.5 to the even 150") << " 150.5" << 150;
        QTest::newRow("151.5 to the even 152") << " 151.5" << 152;
        QTest::newRow("2.5 to the even 2") << " 2.5" << 2;
        QTest::newRow("3.5 to the even 4") << " 3.5" << 4;
        QTest::newRow("-2.5 to the even -2") << "-2.5" << -2;
        QTest::newRow("-3.5 to the even -4") << "-3.5" << -4;
        QTest::newRow("150.4 down") << " 150.4" << 150;
        QTest::newRow("150.6 up") << " 150.6" << 151;
        QTest::newRow("-150.6 away from 0") << "-150.6" << -151;
        // 1.225E+03 is the exponent form the writer uses, and it reads as 1225.
        QTest::newRow("exponent form") << " 1.225E+03" << 1225;
    }
    void wholeNumbersTakeTheNearest()
    {
        QFETCH(QString, line);
        QFETCH(int, whole);
        // Door width, overlap and doors are 0 and the width is 800; the tested line fills concept,
        // interior model and shrink.
        QStringList lines = infoBlock({QStringLiteral(" 0"), QStringLiteral(" 0"), QStringLiteral(" 0"),
                                       QStringLiteral(" 800"), line, line, line});
        QStringList item = itemBlock(Standard, QStringLiteral(" 0"), QStringLiteral(" 25"));
        item[2] = line; // material
        item[3] = line; // drawing
        lines << item << QStringLiteral("END ITEM");
        writeLines(folder(CModule::ModuleType) + QStringLiteral("/Whole.sornmod"), lines);
        CModule module;
        const auto root = module.LoadModuleDisk(CModule::ModuleType, QStringLiteral("Whole.sornmod"), false);
        // All five whole-number fields must round the same way.
        QCOMPARE(module.gMProductConcept, whole);
        QCOMPARE(module.gInteriorModel, whole);
        QCOMPARE(module.gShrinkMax, whole);
        QCOMPARE(root->gChilds.size(), size_t(1));
        QCOMPARE(root->gChilds[0]->gMatId, whole);
        QCOMPARE(root->gChilds[0]->gDrawingId, whole);
    }

    // A module saved and read back; its stored children come back with it, its fittings from the
    // catalogue, and a width of 0 becomes the tree's right edge.
    void savedModuleReadsBack()
    {
        // The frame at x 300 is 1000 wide and the lowest x is 300, so the module spans 0 to 1000,
        // and with the project width 0 the loaded width is that right edge, 1000.
        auto frame = placed(104, 300, 30, 1000, 600, 400);
        frame->gChilds.push_back(placed(93, 300, 0, 30, 30, 30));
        frame->gChilds.push_back(placed(93, 1270, 0, 30, 30, 30));
        viewItems() = {frame, placed(Shelf, 300, 1200, 1000, 20, 400)};
        project_->LetWidth(0);
        save(CModule::ModuleType, QStringLiteral("Drawers"));
        CModule module;
        const auto root = module.LoadModuleDisk(CModule::ModuleType, QStringLiteral("Drawers.sornmod"), false);
        QCOMPARE(module.gProjectWidth, 1000.0);
        QCOMPARE(root->gChilds.size(), size_t(2));
        const cItem &loadedFrame = *root->gChilds[0];
        QCOMPARE(loadedFrame.gChilds.size(), size_t(2)); // the stored feet, none made twice
        // The second foot at 1270 comes back at 970, shifted by the lowest x of 300.
        QCOMPARE(loadedFrame.gChilds[1]->gV[1], 970.0f);
        QCOMPARE(root->gChilds[1]->gChilds.size(), size_t(2)); // brackets
    }

    // Unknown blocks are skipped, at the top level and inside an item block.
    void unknownBlocksAreSkipped()
    {
        // A NOTES block before INFO is skipped up to END NOTES, even though it holds an ITEM line.
        QStringList lines{QStringLiteral("NOTES"), QStringLiteral("ITEM"), QStringLiteral("anything"),
                          QStringLiteral("END NOTES")};
        lines << infoBlock({QStringLiteral(" 0"), QStringLiteral(" 0"), QStringLiteral(" 0"), QStringLiteral(" 800"),
                            QStringLiteral(" 1"), QStringLiteral(" 0"), QStringLiteral(" 0")});
        lines << itemBlock(Standard, QStringLiteral(" 0"), QStringLiteral(" 25"));
        // The EXTRA block inside the first item holds ITEM and END ITEM lines that must not open a
        // child; the item after it is a real child at x 10.
        lines << QStringLiteral("EXTRA") << QStringLiteral("ITEM") << QStringLiteral("END ITEM") << QStringLiteral("END EXTRA");
        lines << itemBlock(Standard, QStringLiteral(" 10"), QStringLiteral(" 25")) << QStringLiteral("END ITEM");
        lines << QStringLiteral("END ITEM");
        lines << itemBlock(Standard, QStringLiteral(" 775"), QStringLiteral(" 25")) << QStringLiteral("END ITEM");
        writeLines(folder(CModule::ModuleType) + QStringLiteral("/Skip.sornmod"), lines);
        CModule module;
        const auto root = module.LoadModuleDisk(CModule::ModuleType, QStringLiteral("Skip.sornmod"), false);
        QCOMPARE(module.gProjectWidth, 800.0);
        // Hence two top-level items: the first with its one child at 10, the second at 775.
        QCOMPARE(root->gChilds.size(), size_t(2));
        QCOMPARE(root->gChilds[0]->gChilds.size(), size_t(1));
        QCOMPARE(root->gChilds[0]->gChilds[0]->gV[1], 10.0f);
        QCOMPARE(root->gChilds[1]->gV[1], 775.0f);
    }

    void truncatedFiles_data()
    {
        QTest::addColumn<int>("keep");  // lines kept of the file below
        QTest::addColumn<int>("error"); // 0: loads
        QTest::addColumn<int>("items"); // top-level items read
        // INFO block (18 lines), a first item (16 lines and END ITEM), a second item (16 lines and
        // a child of 16 lines, no END ITEM).
        QTest::newRow("inside the information block") << 10 << 62 << 0;
        // 18 + 8 stops within the first item's 16 fixed lines.
        QTest::newRow("inside an item's fixed lines") << 18 + 8 << 62 << 0;
        // A file that ends after the second item's fixed lines still loads with two top-level
        // items, although END ITEM is missing.
        QTest::newRow("before END ITEM") << 18 + 17 + 16 << 0 << 2;
        // Stopping five lines into the child's fixed lines fails with error 62, like every cut
        // inside a block's fixed lines.
        QTest::newRow("inside a child's fixed lines") << 18 + 17 + 16 + 5 << 62 << 0;
        // 18 + 17 + 32 keeps every line; neither the child nor the second item is closed, yet the
        // file loads.
        QTest::newRow("complete but no END ITEM") << 18 + 17 + 32 << 0 << 2;
    }
    void truncatedFiles()
    {
        QFETCH(int, keep);
        QFETCH(int, error);
        QFETCH(int, items);
        QStringList lines = infoBlock({QStringLiteral(" 0"), QStringLiteral(" 0"), QStringLiteral(" 0"),
                                       QStringLiteral(" 800"), QStringLiteral(" 1"), QStringLiteral(" 0"),
                                       QStringLiteral(" 0")});
        lines << itemBlock(Standard, QStringLiteral(" 0"), QStringLiteral(" 25")) << QStringLiteral("END ITEM");
        // No END ITEM follows either block, so the second block is the child of the first.
        lines << itemBlock(Standard, QStringLiteral(" 775"), QStringLiteral(" 25"));
        lines << itemBlock(Standard, QStringLiteral(" 775"), QStringLiteral(" 25"));
        // mid(0, keep) writes only the first keep lines, each ended by CR LF.
        writeLines(folder(CModule::ModuleType) + QStringLiteral("/Cut.sornmod"), lines.mid(0, keep));
        CModule module;
        std::shared_ptr<cItem> root;
        QCOMPARE(TestSupport::errorOf([&] { root = module.LoadModuleDisk(CModule::ModuleType, QStringLiteral("Cut.sornmod"), false); }),
                 error);
        if (error == 0)
            QCOMPARE(int(root->gChilds.size()), items);
    }

    void loadFailures_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("error");
        QTest::newRow("missing") << "Nothing.sornmod" << 53;
        QTest::newRow("shorter than its extension") << "short" << 5;
        QTest::newRow("climbing out") << "../Favourites/x.sornfav" << 1000;
        // A backslash counts as a separator just as a slash does.
        QTest::newRow("a separator") << "a\\b.sornmod" << 1000;
        QTest::newRow("empty") << "" << 1000;
        QTest::newRow("parent") << ".." << 1000;
        QTest::newRow("a control character") << "a\tb.sornmod" << 1000;
    }
    void loadFailures()
    {
        QFETCH(QString, name);
        QFETCH(int, error);
        // short exists in the module folder, so its row fails on the name and not on a missing
        // file; x.sornfav exists among the favourites, so a path climbing out to it would reach a
        // real file.
        writeLines(folder(CModule::ModuleType) + QStringLiteral("/short"), {QStringLiteral("END")});
        writeLines(folder(CModule::FavouriteType) + QStringLiteral("/x.sornfav"), {QStringLiteral("END")});
        CModule module;
        QCOMPARE(TestSupport::errorOf([&] { module.LoadModuleDisk(CModule::ModuleType, name, false); }), error);
    }

    // The module and favourite files staged with the demo program folder.
    void demoFilesLoad()
    {
        // The staged files are copied into the program folder's Projects/Modules and
        // Projects/Favourites, where LoadModuleDisk finds them by type.
        for (const QString &name : {QStringLiteral("Modules/Shelf tower.sornmod"), QStringLiteral("Favourites/Wardrobe 2400.sornfav")})
            QVERIFY(QFile::copy(QStringLiteral(SORN_SOURCE_DIR "/data/stage/Projects/") + name,
                                TestSupport::programFolder() + QStringLiteral("/Projects/") + name));
        CModule module;
        const auto tower = module.LoadModuleDisk(CModule::ModuleType, QStringLiteral("Shelf tower.sornmod"), false);
        QCOMPARE(tower->gName, QStringLiteral("Shelf tower"));
        QCOMPARE(module.gProjectWidth, 750.0);
        QCOMPARE(tower->gChilds.size(), size_t(6));
        // The loaded tower must allow a width change, and ChangeWidth(800) must leave it 800 wide.
        QVERIFY(tower->CanChangeWidth());
        QVERIFY(tower->ChangeWidth(800));
        QCOMPARE(tower->GetWidth(), 800.0f);

        CModule favourite;
        const auto wardrobe = favourite.LoadModuleDisk(CModule::FavouriteType, QStringLiteral("Wardrobe 2400.sornfav"), false);
        QCOMPARE(favourite.gProjectWidth, 2400.0);
        QCOMPARE(favourite.gShrinkMax, 300);
        QCOMPARE(favourite.gNumDoors, 2.0);
        QCOMPARE(wardrobe->gChilds.size(), size_t(8));
        // After the project narrows to 2100, StretchModule must bring the wardrobe's right edge
        // within it.
        project_->LetWidth(2100);
        favourite.StretchModule();
        QVERIFY(wardrobe->GetRight() <= 2100.0f);
    }

    // --- Saving -------------------------------------------------------------------------------

    void overwriteQuestion_data()
    {
        QTest::addColumn<int>("answer");
        QTest::newRow("No keeps the old file") << int(Msg::No);
        QTest::newRow("Yes replaces it") << int(Msg::Yes);
    }
    void overwriteQuestion()
    {
        QFETCH(int, answer);
        // An existing Tower.sornmod makes the save ask the yes/no question before writing.
        const QString path = folder(CModule::ModuleType) + QStringLiteral("/Tower.sornmod");
        const QByteArray old("old module");
        TestSupport::writeFile(path, old);
        viewItems() = {placed(Standard, 0, 0, 25, 2000, 30)};
        // The queued answer is what the overwrite question returns.
        TestSupport::messages().answer(answer);
        save(CModule::ModuleType, QStringLiteral("Tower"));
        const auto &shown = TestSupport::messages().shown();
        QCOMPARE(shown.size(), size_t(1));
        QCOMPARE(shown[0].box.text, QStringLiteral("Filen finns redan. Skriv över?"));
        QCOMPARE(shown[0].box.style, int(Msg::YesNo));
        QCOMPARE(shown[0].box.title, QStringLiteral("Planner 1"));
        if (answer == Msg::No)
            QCOMPARE(TestSupport::readFile(path), old);
        else
            QCOMPARE(fileLines(path).first(), QStringLiteral("INFO"));
        // Either way only one file remains in the folder, so replacing leaves no other file
        // behind.
        QCOMPARE(folderListing(folder(CModule::ModuleType)).size(), 1);
    }

    // A write that fails shows the save's error box; the old file stays and no part-file remains.
    void failedWriteKeepsTheOldFile_data()
    {
        QTest::addColumn<bool>("readOnlyFolder"); // else the write itself fails
        QTest::newRow("read-only folder") << true;
        QTest::newRow("write fails midway") << false;
    }
    void failedWriteKeepsTheOldFile()
    {
        QFETCH(bool, readOnlyFolder);
        const QString modules = folder(CModule::ModuleType);
        const QString path = modules + QStringLiteral("/Tower.sornmod");
        const QByteArray old("old module");
        TestSupport::writeFile(path, old);
        viewItems() = {placed(Standard, 0, 0, 25, 2000, 30)};
        // Two answers are queued: Yes for the overwrite question and Ok for the error box that
        // follows.
        TestSupport::messages().answer(Msg::Yes);
        TestSupport::messages().answer(Msg::Ok);

        rlimit saved{};
        if (readOnlyFolder) {
            // The superuser is not stopped by permission bits, so this row could not fail the
            // write and is skipped.
            if (geteuid() == 0)
                QSKIP("a read-only folder does not stop the superuser");
            QVERIFY(QFile::setPermissions(modules, QFile::ReadOwner | QFile::ExeOwner));
            save(CModule::ModuleType, QStringLiteral("Tower"));
        } else {
            // Files may grow to 64 bytes only: the write fails after the first lines.
            getrlimit(RLIMIT_FSIZE, &saved);
            // SIGXFSZ is ignored so that going past RLIMIT_FSIZE makes the write fail with an
            // error instead of ending the process; the limit and the handler are restored right
            // after the save.
            const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
            rlimit small = saved;
            // 64 bytes hold only the byte order mark and the first few lines of the UTF-16 text.
            small.rlim_cur = 64;
            setrlimit(RLIMIT_FSIZE, &small);
            save(CModule::ModuleType, QStringLiteral("Tower"));
            setrlimit(RLIMIT_FSIZE, &saved);
            std::signal(SIGXFSZ, oldHandler);
        }
        const auto &shown = TestSupport::messages().shown();
        QCOMPARE(shown.size(), size_t(2));
        QCOMPARE(shown[1].box.title, QStringLiteral("Planner 1"));
        QCOMPARE(shown[1].box.style, int(Msg::OkOnly));
        // The error box text begins with the error number 75 and a colon.
        QVERIFY2(shown[1].box.text.startsWith(QStringLiteral("75: ")), qPrintable(shown[1].box.text));
        QCOMPARE(TestSupport::readFile(path), old);
        // The listing holding only the old path shows that no partial file remains beside it.
        QCOMPARE(folderListing(modules), QStringList{path});
    }

    void unsafeNamesAreRefused_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("climbing out") << "../x";
        QTest::newRow("slash") << "a/b";
        QTest::newRow("backslash") << "a\\b";
        QTest::newRow("empty") << "";
        QTest::newRow("dot") << ".";
        QTest::newRow("dot dot") << "..";
        QTest::newRow("blanks only") << "   ";
        QTest::newRow("a tab") << "a\tb";
        QTest::newRow("a line break") << "a\nb";
        QTest::newRow("a lone surrogate") << QString(QChar(0xD83D)) + QStringLiteral("x");
    }
    void unsafeNamesAreRefused()
    {
        QFETCH(QString, name);
        // A subfolder named a exists, so a/b could lead into a real folder; the save must still
        // refuse that name.
        QDir().mkpath(folder(CModule::ModuleType) + QStringLiteral("/a"));
        // The whole program folder is listed before the saves so that any new entry would show up
        // in the comparison afterwards.
        QStringList before = folderListing(TestSupport::programFolder());
        viewItems() = {placed(Standard, 0, 0, 25, 2000, 30)};
        for (const int32_t type : {CModule::ModuleType, CModule::FavouriteType}) {
            // Each refused save shows one error box, answered Ok in turn, first for the module and
            // then for the favourite.
            TestSupport::messages().answer(Msg::Ok);
            save(type, name);
        }
        const auto &shown = TestSupport::messages().shown();
        QCOMPARE(shown.size(), size_t(2));
        for (const auto &box : shown) {
            QVERIFY2(box.box.text.startsWith(QStringLiteral("1000: ")), qPrintable(box.box.text));
            QCOMPARE(box.box.title, QStringLiteral("Planner 1"));
        }
        // Nothing written in the program folder (the error log aside).
        QStringList after = folderListing(TestSupport::programFolder());
        after.removeAll(TestSupport::programFolder() + QStringLiteral("/error.xml"));
        before.removeAll(TestSupport::programFolder() + QStringLiteral("/error.xml"));
        QCOMPARE(after, before);
    }

    // Which groups a view may hold to be saved as a module or as a favourite.
    void saveAsTypeGuard_data()
    {
        QTest::addColumn<int>("rootType");   // module type of a root item of the view
        QTest::addColumn<int>("nestedType"); // module type of a nested item
        QTest::addColumn<int>("saveType");
        QTest::addColumn<QString>("refusal"); // empty: the dialog opens
        // Each in the language's words.
        const QString module = QStringLiteral("No module of modules");
        const QString favourite = QStringLiteral("No favourite of favourites");
        // A view holding a module group or a favourite group may not be saved as a module; a
        // favourite may hold a module but not a favourite; the type of a nested item does not
        // count.
        QTest::newRow("module holding a module") << 1 << 0 << 1 << module;
        QTest::newRow("module holding a favourite") << 2 << 0 << 1 << module;
        QTest::newRow("favourite holding a module") << 1 << 0 << 2 << QString();
        QTest::newRow("favourite holding a favourite") << 2 << 0 << 2 << favourite;
        QTest::newRow("nested groups are not looked at") << 0 << 2 << 1 << QString();
    }
    void saveAsTypeGuard()
    {
        QFETCH(int, rootType);
        QFETCH(int, nestedType);
        QFETCH(int, saveType);
        QFETCH(QString, refusal);
        // The group is a root item with ModuleRootItemId and zero size; its single standard child
        // carries nestedType.
        auto group = placed(cItem::ModuleRootItemId, 0, 0, 0, 0, 0);
        group->gModuleType = rootType;
        group->gChilds.push_back(placed(Standard, 0, 0, 25, 2000, 30));
        group->gChilds.front()->gModuleType = nestedType;
        viewItems() = {placed(Standard, 500, 0, 25, 2000, 30), group};
        // A refusal needs only its Ok box answered; otherwise the dialog opens and the queued
        // nullopt cancels it, so no file is written either way.
        if (!refusal.isEmpty())
            TestSupport::messages().answer(Msg::Ok);
        else
            questions_.answers << std::nullopt; // the user cancels
        CModule().SaveModuleDisk(project_, saveType);
        // A refused save never asks for the name.
        QCOMPARE(questions_.asked.size(), refusal.isEmpty() ? 1 : 0);
        const auto &shown = TestSupport::messages().shown();
        QCOMPARE(shown.size(), size_t(refusal.isEmpty() ? 0 : 1));
        if (!refusal.isEmpty()) {
            QCOMPARE(shown[0].box.text, refusal);
            QCOMPARE(shown[0].box.style, int(Msg::OkOnly));
            QCOMPARE(shown[0].box.title, QStringLiteral("Planner 1"));
        }
        // Neither folder may hold a file, whether the save was refused or cancelled.
        QVERIFY(folderListing(folder(CModule::ModuleType)).isEmpty());
        QVERIFY(folderListing(folder(CModule::FavouriteType)).isEmpty());
    }

    void nothingWithoutAProject()
    {
        // A null project makes the save return without asking for a name and without showing any
        // box.
        CModule().SaveModuleDisk(nullptr, CModule::ModuleType);
        QVERIFY(questions_.asked.isEmpty());
        QVERIFY(TestSupport::messages().shown().empty());
    }
};

SORN_TEST_MAIN(ModuleFilesTest)
#include "tst_modulefiles.moc"
