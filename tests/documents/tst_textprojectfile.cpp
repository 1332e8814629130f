/*
 * Tests the sectioned text project format written by SornProjectTextFile::Save and read by
 * SornProjectTextFile::Load. The format has a fixed 46-line header, then each view from a "VIEW"
 * line to "END VIEW" with item sections nested depth first inside it, and a closing "END". Save
 * and Load work on real files in a temporary folder against a demo catalogue loaded once in
 * initTestCase, with message boxes recorded and answered through TestSupport. Tests cut, corrupt
 * or insert lines in saved files with linesOf and writeLines, then check what Load keeps, skips or
 * refuses and how many boxes it shows. ValueLineReader is also tested on its own for how it splits
 * values and reads numbers.
 */
#include "../catalogue/CatalogueFixture.h"
#include "../catalogue/SmallCatalogue.h"
#include "CatalogueLoader.h"
#include "ItemTreeLimits.h"
#include "SornError.h"
#include "SornProject.h"
#include "SornProjectTextFile.h"
#include "TextFile.h"
#include "ValueLines.h"
#include "modMain.h"
#include "modUndo.h"

#include <QtTest/QtTest>

#include <functional>

namespace {

// Item with fixed material 1, drawing 3, no mesh (-1) and depth 400; only the id, position, size
// and children vary.
std::shared_ptr<cItem> node(int32_t id, float x, float y, float w, float h,
                            std::initializer_list<std::shared_ptr<cItem>> children = {})
{
    auto item = std::make_shared<cItem>();
    item->gId = id;
    item->gMatId = 1;
    item->gDrawingId = 3;
    item->gMeshId = -1;
    item->gV = AxisVector(x, y, 0);
    item->gCV = AxisVector(w, h, 400);
    item->gChilds.assign(children.begin(), children.end());
    return item;
}

// A chain of items `levels` deep.
std::shared_ptr<cItem> chain(int levels)
{
    // Each level sits at a y equal to its level number. chain(3) is root, child and grandchild,
    // and depthOf gives 3 for it.
    auto root = node(102, 0, 0, 600, 20);
    auto last = root;
    for (int level = 2; level <= levels; ++level) {
        auto child = node(102, 0, float(level), 600, 20);
        last->gChilds.push_back(child);
        last = child;
    }
    return root;
}

// Counts levels, with a leaf counting 1, by taking the deepest child and adding one.
int depthOf(const cItem &item)
{
    int deepest = 0;
    for (const auto &child : item.gChilds)
        deepest = std::max(deepest, depthOf(*child));
    return deepest + 1;
}

// Every stored field of the two trees, node by node; the shown object number is given anew when
// the bill of materials is rebuilt.
void compareTrees(const cItem &loaded, const cItem &saved)
{
    QCOMPARE(loaded.gId, saved.gId);
    QCOMPARE(loaded.gMatId, saved.gMatId);
    QCOMPARE(loaded.gDrawingId, saved.gDrawingId);
    QCOMPARE(loaded.gLinked, saved.gLinked);
    QCOMPARE(loaded.gUniqueId, saved.gUniqueId);
    QCOMPARE(loaded.gTrueObjectId, saved.gTrueObjectId);
    QCOMPARE(loaded.gV, saved.gV);
    QCOMPARE(loaded.gCV, saved.gCV);
    QCOMPARE(loaded.gMeshId, saved.gMeshId);
    QCOMPARE(loaded.gName, saved.gName);
    QCOMPARE(loaded.gDescription, saved.gDescription);
    QCOMPARE(loaded.gModuleType, saved.gModuleType);
    QCOMPARE(loaded.gModuleId, saved.gModuleId);
    QCOMPARE(loaded.gChilds.size(), saved.gChilds.size());
    for (size_t i = 0; i < saved.gChilds.size(); ++i)
        compareTrees(*loaded.gChilds[i], *saved.gChilds[i]);
}

// Lines as TextFile reads them. Tests index them from 0, so line k of the file is lines[k-1].
QStringList linesOf(const QString &path)
{
    return TextFile::readLines(path);
}

void writeLines(const QString &path, const QStringList &lines)
{
    // Every line, the last included, ends in CR LF, the same as Save writes (83 of each in the
    // empty two-view file).
    TextFile::write(path, lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
}

} // namespace

// The older sectioned text project file: its layout, a full round trip, what the reader skips,
// refuses and survives, and where a save fails.
class TextProjectFileTest : public QObject
{
    Q_OBJECT

private:
    Fixture::Translator translator_;
    // Holds the saved files; cleanup deletes them after each test, so no test reads another's
    // file.
    QTemporaryDir folder_;

    QString path(const QString &name = QStringLiteral("project.txt")) const { return folder_.filePath(name); }

    // A new open project with `views` empty views.
    std::shared_ptr<SornProject> openProject(int16_t views)
    {
        auto project = std::make_shared<SornProject>();
        project->TotalViews = views;
        project->CreateViews();
        gProject() = project;
        return project;
    }

    // A fresh open project loaded from the file.
    std::pair<std::shared_ptr<SornProject>, bool> load(const QString &file)
    {
        // Installed as gProject() before Load, and returned even when Load fails, so the test can
        // check what is left in it.
        auto project = std::make_shared<SornProject>();
        gProject() = project;
        const bool loaded = SornProjectTextFile::Load(*project, file);
        return {project, loaded};
    }

private slots:
    void initTestCase()
    {
        QVERIFY(folder_.isValid());
        QVERIFY(CatalogueFixture::openDemo());
        // The region is set before LoadCatalogue reads the demo catalogue selection.
        gRegionId() = 1;
        modMain::LoadCatalogue(CatalogueFixture::selection());
        TextTranslator::install(&translator_);
    }
    void cleanupTestCase()
    {
        // The translator is uninstalled before the catalogue lists and global state are reset.
        TextTranslator::install(nullptr);
        CatalogueLists::reset();
        resetGCon();
    }
    void init()
    {
        modUndo::ClearUndo();
        // Each test starts under product concept 1 with no door kind text and with no translated
        // texts or recorded boxes; productConcept and roundTrip change these.
        gProductConcept() = 1;
        gDoorKindText().clear();
        TestSupport::messages().clear();
        translator_.texts.clear();
    }
    void cleanup()
    {
        // roundTrip can set a comma locale as the default; it is put back to C here so later tests
        // read numbers the usual way.
        QLocale::setDefault(QLocale::c());
        gProject().reset();
        for (const QString &name : QDir(folder_.path()).entryList(QDir::Files))
            QFile::remove(folder_.filePath(name));
    }

    void twoEmptyViewsMakeEightyThreeLines()
    {
        const auto project = openProject(2);
        SornProjectTextFile::Save(*project, path());
        const QByteArray bytes = TestSupport::readFile(path());
        // 46 header lines, 18 per empty view (2 x 18 = 36) and one "END" give 46 + 36 + 1 = 83.
        // The LF count is the same, so every line ends in CR LF.
        QCOMPARE(bytes.count("\r\n"), 83);
        QCOMPARE(bytes.count('\n'), 83);
        const QStringList lines = linesOf(path());
        QCOMPARE(lines.size(), 83);
        QCOMPARE(lines.mid(0, 2), (QStringList{"1", "2"}));
        // The last two header lines, at indices 44 and 45, are the quoted "Reserved" placeholders.
        QCOMPARE(lines.mid(44, 2), (QStringList{"\"Reserved\"", "\"Reserved\""}));
        // "VIEW" at index 46 is followed by 1, 1, and the second view's by 1, 2, so the third line
        // of a view carries its number; each view spans 18 lines.
        QCOMPARE(lines.mid(46, 3), (QStringList{"\"VIEW\"", "1", "1"}));
        QCOMPARE(lines[63], QStringLiteral("\"END VIEW\""));
        QCOMPARE(lines.mid(64, 3), (QStringList{"\"VIEW\"", "1", "2"}));
        QCOMPARE(lines[81], QStringLiteral("\"END VIEW\""));
        QCOMPARE(lines[82], QStringLiteral("\"END\""));
    }

    void itemSectionsNestDepthFirst()
    {
        const auto project = openProject(1);
        project->currentView().gItems.push_back(
            node(102, 0, 0, 600, 20, {node(102, 0, 100, 600, 20, {node(102, 0, 200, 600, 20)}), node(102, 0, 300, 600, 20)}));
        project->currentView().gItems[0]->gShowObjectId = 8;
        SornProjectTextFile::Save(*project, path());
        const QStringList lines = linesOf(path());
        // The 46 header lines, then the view's 17 lines before its items, then 27 lines for each
        // item's tag and values before its children. "END ITEM" makes a leaf 28. Then come the
        // closing tags of the first child and the root, "END VIEW" and "END", which makes 177
        // lines.
        QCOMPARE(lines.size(), 46 + 17 + 27 + 27 + 28 + 1 + 28 + 1 + 1 + 1);
        QList<int> tags; // 1-based lines of the item sections' first and last lines
        for (int i = 0; i < lines.size(); ++i)
            if (lines[i] == QLatin1String("\"ITEM\"") || lines[i] == QLatin1String("\"END ITEM\""))
                tags << i + 1;
        // Depth first: the root opens at 64 and its first child at 91. The grandchild runs from
        // 118 to 145, and the first child closes at 146. The second child runs from 147 to 174,
        // and the root closes at 175.
        QCOMPARE(tags, (QList<int>{64, 91, 118, 145, 146, 147, 174, 175}));
        // lines[64] is the line after the root's "ITEM" at index 63. The shown object number is
        // eight lines after the tag, and x is nine lines after it, written as quoted text.
        QCOMPARE(lines[64], QStringLiteral("14"));
        QCOMPARE(lines[63 + 8], QStringLiteral("8"));
        QCOMPARE(lines[72], QStringLiteral("\"0\""));   // x, a number as text
        // The first child's tag is 27 lines after the root's, so its y is at 73 + 27.
        QCOMPARE(lines[73 + 27], QStringLiteral("\"100\"")); // the first child's y
    }

    void roundTrip_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::newRow("point locale") << "C";
        QTest::newRow("comma locale") << "de_DE";
    }
    void roundTrip()
    {
        QFETCH(QString, locale);
        // The default locale is set before both saving and loading, so fractional positions, sizes
        // and cut lengths must come back exactly whatever decimal separator the locale uses.
        QLocale::setDefault(QLocale(locale));
        const auto saved = openProject(2);
        SornProject &p = *saved;
        p.SetWidth(0, 3000);
        p.SetWidth(1, 2500);
        p.SetDepth(0, 600);
        p.SetDepth(1, 550);
        p.LetHeight(2400);
        p.LetCeilingHeight(2500);
        p.LetTotalWidth(3100);
        p.c_Cust_No = QStringLiteral("K-1");
        // The texts carry commas, quotes, apostrophes, CR LF and a lone LF, the cases that the
        // file's quoting and line splitting must survive.
        p.c_Company = QStringLiteral("Åsa's \"Garderob\", AB");
        p.c_Comp_Phone = QStringLiteral("+46 8 123");
        p.c_Comp_Fax = QStringLiteral("+46 8 124");
        p.c_Salesman = QStringLiteral("Berit");
        p.c_Order_Date = QStringLiteral("240105");
        p.c_Delivery_Date = QStringLiteral("240201");
        p.c_Dt_Date = QStringLiteral("5 Jan");
        p.c_Dt_Validity = QStringLiteral("30 days");
        p.c_Cust_Name = QStringLiteral("Per Åkesson\r\nc/o Lind");
        p.c_Cust_Phone = QStringLiteral("070-1");
        p.c_Goods_Address = QStringLiteral("Storgatan 1, 2 tr");
        p.c_Goods_Mark = QStringLiteral("\"Hall\"");
        p.c_Other = QStringLiteral("Call first,\nplease");
        p.c_Conditions = QStringLiteral("30 days net");
        p.c_ExtraText = QStringLiteral("Mounting");
        // Four decimal places; the comparison on count() requires the stored amount to come back
        // unchanged.
        p.c_ExtraCost = Currency(123.4567);
        p.Showtax = 0;
        p.Showdiscount = 1;
        for (int i = 1; i <= 4; ++i)
            p.LetRebate(i, int16_t(5 * i));
        p.Sidebars = 3;
        p.SidebarColor = 42;
        p.SidebarWidth = 19;
        p.gInteriorModel = 2;
        p.gWallType = 3;
        p.gDoors()->gType = 12;
        p.gDoors()->LetStyle(3252);
        p.DoorColor = 7;
        p.FrameColor = 8;
        p.CmbiVariant = 9;
        p.LastIndex = 11;
        p.gColorTheme = 5;
        p.c_OrderNo = QStringLiteral("Order, 1");
        p.gProjectId = 77;
        p.gViews[0]->gSetbackLeft = 100;
        p.gViews[0]->gSetbackRight = 50;
        p.gViews[1]->gSetbackRight = 25;
        // A global that the file saves and Load sets again; it is cleared after saving, so the
        // later comparison shows the value came from the file.
        gDoorKindText() = QStringLiteral("divider");

        auto runners = node(170, 110.5f, 1500.75f, 800, 10);
        runners->gLinked = true;
        auto basket = node(110, 100.25f, 1500.5f, 800, 200, {runners});
        basket->gUniqueId = 6;
        basket->gTrueObjectId = 2;
        basket->gShowObjectId = 3;
        // A shelf holds a basket with linked runners and a second shelf at a negative y, all at
        // fractional positions, with a name and a description that contain a comma and quotes.
        auto shelf = node(102, 33.3f, 1200.125f, 600, 20, {basket, node(102, 0.1f, -2.5f, 600, 20)});
        shelf->gName = QStringLiteral("Shelf, oak");
        shelf->gDescription = QStringLiteral("with \"lip\"");
        shelf->gUniqueId = 5;
        p.gViews[0]->gItems.push_back(shelf);
        p.gViews[1]->gItems.push_back(node(669, 0, 2300, 2500, 30));
        // Accessory 6014 appears twice with different cut lengths, one of them fractional.
        // AddAccessory's boxes are cleared, so the check after Load sees only Load's boxes.
        QVERIFY(p.AddAccessory(6014, 1200, 2));
        QVERIFY(p.AddAccessory(6015, 0, 3));
        QVERIFY(p.AddAccessory(6014, 1250.5, 1));
        TestSupport::messages().clear();
        p.Changed = true;

        SornProjectTextFile::Save(p, path());
        // Save clears Changed and copies DoorColor and FrameColor into their Open fields.
        QVERIFY(!p.Changed);
        QCOMPARE(p.DoorColorOpen, int16_t(7));
        QCOMPARE(p.FrameColorOpen, int16_t(8));
        gDoorKindText().clear();

        // Light values set before Load are expected unchanged afterwards, so the file must not
        // overwrite them; the Changed flag set here must end up false.
        auto loadedProject = std::make_shared<SornProject>();
        loadedProject->Light = 4;
        loadedProject->LightCol = 5;
        loadedProject->LightQuantity = 6;
        loadedProject->Changed = true;
        gProject() = loadedProject;
        QVERIFY(SornProjectTextFile::Load(*loadedProject, path()));
        QVERIFY(TestSupport::messages().shown().empty());
        const SornProject &q = *loadedProject;

        for (QString SornProject::*field :
             {&SornProject::c_Cust_No, &SornProject::c_Company, &SornProject::c_Comp_Phone, &SornProject::c_Comp_Fax,
              &SornProject::c_Salesman, &SornProject::c_Order_Date, &SornProject::c_Delivery_Date,
              &SornProject::c_Dt_Date, &SornProject::c_Dt_Validity, &SornProject::c_Cust_Name,
              &SornProject::c_Cust_Phone, &SornProject::c_Goods_Address, &SornProject::c_Goods_Mark,
              &SornProject::c_Other, &SornProject::c_Conditions, &SornProject::c_ExtraText, &SornProject::c_OrderNo})
            QCOMPARE(q.*field, p.*field);
        QCOMPARE(q.c_ExtraCost.count(), p.c_ExtraCost.count());
        QCOMPARE(q.Showtax, 0);
        QCOMPARE(q.Showdiscount, 1);
        for (int i = 1; i <= 4; ++i)
            QCOMPARE(q.Rebate(i), p.Rebate(i));
        QCOMPARE(q.TotalViews, int16_t(2));
        QCOMPARE(int(q.gViews.size()), 2);
        QCOMPARE(q.Height(), int16_t(2400));
        QCOMPARE(q.CeilingHeight(), int16_t(2500));
        QCOMPARE(q.TotalWidth(), int16_t(3100));
        QCOMPARE(q.GetWidth(0), 3000.0f);
        QCOMPARE(q.GetWidth(1), 2500.0f);
        QCOMPARE(q.GetDepth(1), 550.0f);
        QCOMPARE(q.Sidebars, int16_t(3));
        QCOMPARE(q.SidebarColor, int16_t(42));
        QCOMPARE(q.SidebarWidth, int16_t(19));
        QCOMPARE(q.gInteriorModel, 2);
        QCOMPARE(q.gWallType, 3);
        QCOMPARE(loadedProject->gDoors()->gType, 12);
        QCOMPARE(loadedProject->gDoors()->Style(), 3252);
        QCOMPARE(q.DoorColor, int16_t(7));
        QCOMPARE(q.DoorColorOpen, int16_t(7));
        QCOMPARE(q.FrameColor, int16_t(8));
        QCOMPARE(q.FrameColorOpen, int16_t(8));
        QCOMPARE(q.CmbiVariant, int16_t(9));
        QCOMPARE(q.LastIndex, int16_t(11));
        QCOMPARE(q.gColorTheme, 5);
        QCOMPARE(gDoorKindText(), QStringLiteral("divider"));
        QCOMPARE(q.gProjectId, 77);
        QCOMPARE(q.Light, int16_t(4));
        QCOMPARE(q.LightCol, int16_t(5));
        QCOMPARE(q.LightQuantity, int16_t(6));
        QCOMPARE(q.gViews[0]->gSetbackLeft, 100);
        QCOMPARE(q.gViews[0]->gSetbackRight, 50);
        QCOMPARE(q.gViews[1]->gSetbackRight, 25);
        QVERIFY(q.t_PrintOverview && q.t_PrintList && q.t_PrintDesign && q.t_Discount);
        QVERIFY(!q.Changed);
        // Load leaves FirstTime at 1 and all four print flags on.
        QCOMPARE(q.FirstTime, int16_t(1));

        QCOMPARE(q.gViews[0]->gItems.size(), size_t(1));
        compareTrees(*q.gViews[0]->gItems[0], *shelf);
        compareTrees(*q.gViews[1]->gItems.at(0), *p.gViews[1]->gItems[0]);
        QCOMPARE(q.gViews[0]->gItems[0]->gVariableZDepth, 1); // from the catalogue
        QVERIFY(!q.gArticles.empty());                         // the bill of materials is rebuilt

        QCOMPARE(q.gAccessories.size(), size_t(3));
        for (size_t i = 0; i < 3; ++i) {
            QCOMPARE(q.gAccessories[i]->gId, p.gAccessories[i]->gId);
            QCOMPARE(q.gAccessories[i]->gAmount, p.gAccessories[i]->gAmount);
            QCOMPARE(q.gAccessories[i]->gCutoffLength, p.gAccessories[i]->gCutoffLength);
            QCOMPARE(q.gAccessories[i]->gName, p.gAccessories[i]->gName);
        }
        QCOMPARE(q.gAccessories[2]->gCutoffLength, 1250.5f);
    }

    void moduleRootsTakeTheCatalogueNames()
    {
        const auto project = openProject(1);
        auto root = node(102, 0, 0, 600, 20);
        root->gModuleType = 1;
        root->gModuleId = 14;
        // Load gives a module root the name and description that gDBModules() holds for its
        // gModuleId, whatever name the file stores.
        root->gName = QStringLiteral("Stored name");
        project->currentView().gItems.push_back(root);
        SornProjectTextFile::Save(*project, path());
        const auto [loaded, ok] = load(path());
        QVERIFY(ok);
        const auto &item = loaded->gViews.at(0)->gItems.at(0);
        QCOMPARE(item->gName, gDBModules().items(14)->gName);
        QCOMPARE(item->gDescription, gDBModules().items(14)->gDescription);
    }

    void productConcept_data()
    {
        QTest::addColumn<int>("fileConcept");
        QTest::addColumn<int>("running");
        QTest::addColumn<bool>("loaded");
        // A file from concept 0 loads under concept 4, as does one from the running concept; a
        // file from another concept is refused.
        QTest::newRow("concept 0 under concept 4") << 0 << 4 << true;
        QTest::newRow("the running concept") << 4 << 4 << true;
        QTest::newRow("another concept") << 1 << 4 << false;
    }
    void productConcept()
    {
        QFETCH(int, fileConcept);
        QFETCH(int, running);
        QFETCH(bool, loaded);
        translator_.texts.insert(QStringLiteral("ERROR_LOAD"), QStringLiteral("Cannot load"));
        translator_.texts.insert(QStringLiteral("TITLE4"), QStringLiteral("Closets"));
        // The file is saved under the file's concept and loaded under the running one.
        gProductConcept() = int16_t(fileConcept);
        const auto project = openProject(1);
        project->currentView().gItems.push_back(node(102, 0, 0, 600, 20));
        SornProjectTextFile::Save(*project, path());
        gProductConcept() = int16_t(running);
        if (!loaded)
            TestSupport::messages().answer(Msg::Ok);

        auto target = std::make_shared<SornProject>();
        target->Changed = true;
        gProject() = target;
        // Even a refused load leaves FirstTime at 1 and Changed false, with the view left empty.
        QCOMPARE(SornProjectTextFile::Load(*target, path()), loaded);
        QCOMPARE(target->FirstTime, int16_t(1));
        QVERIFY(!target->Changed);
        QCOMPARE(target->gViews.at(0)->gItems.size(), size_t(loaded ? 1 : 0));
        const auto &shown = TestSupport::messages().shown();
        QCOMPARE(int(shown.size()), loaded ? 0 : 1);
        if (!loaded) {
            QCOMPARE(shown[0].box.text, QStringLiteral("Cannot load"));
            QCOMPARE(shown[0].box.title, QStringLiteral("Closets"));
            // The refusal shows the ERROR_LOAD text, titled with TITLE4's text, as an OK/Cancel
            // box.
            QCOMPARE(shown[0].box.style, int(Msg::OkCancel));
        }
    }

    void aFileWithoutItsEndLoads()
    {
        const auto project = openProject(1);
        project->currentView().gItems.push_back(node(102, 0, 0, 600, 20));
        QVERIFY(project->AddAccessory(6015, 0, 1));
        SornProjectTextFile::Save(*project, path());
        QStringList lines = linesOf(path());
        // The last line must be "END"; with it removed, the load still succeeds with the item and
        // the accessory and shows no box.
        QCOMPARE(lines.takeLast(), QStringLiteral("\"END\""));
        writeLines(path(), lines);
        const auto [loaded, ok] = load(path());
        QVERIFY(ok);
        QCOMPARE(loaded->gViews.at(0)->gItems.size(), size_t(1));
        QCOMPARE(loaded->gAccessories.size(), size_t(1));
        QVERIFY(TestSupport::messages().shown().empty());
    }

    void unknownTagsAndSnapPointsAreSkipped()
    {
        const auto project = openProject(1);
        project->currentView().gItems.push_back(node(102, 0, 0, 600, 20, {node(110, 5, 5, 500, 200)}));
        SornProjectTextFile::Save(*project, path());
        QStringList lines = linesOf(path());
        // Inside the root item, after its own values and before its child: a snap-point section
        // whose values look like tags.
        qsizetype at = 63 + 27;
        for (const char *value : {"\"SNAPPOINT\"", "\"ITEM\"", "\"END ITEM\"", "3", "4", "5", "6", "7"})
            lines.insert(at++, QString::fromLatin1(value));
        // A tag of no section before the view, and one inside it.
        lines.insert(46, QStringLiteral("\"NOTES\""));
        lines.insert(47 + 17, QStringLiteral("\"COMMENT\""));
        writeLines(path(), lines);

        const auto [loaded, ok] = load(path());
        QVERIFY(ok);
        // No box is shown for any skipped line, and the root still has its one child with id 110.
        QVERIFY(TestSupport::messages().shown().empty());
        const auto &roots = loaded->gViews.at(0)->gItems;
        QCOMPARE(roots.size(), size_t(1));
        QCOMPARE(roots[0]->gChilds.size(), size_t(1));
        QCOMPARE(roots[0]->gChilds[0]->gId, 110);
    }

    void aMissingFileShowsOneMessage()
    {
        translator_.texts.insert(QStringLiteral("ERROR_LOAD"), QStringLiteral("Cannot load"));
        TestSupport::messages().answer(Msg::Ok);
        // A missing file shows the ERROR_LOAD text once, and Load returns false before any view is
        // made.
        const auto [loaded, ok] = load(path(QStringLiteral("missing.txt")));
        QVERIFY(!ok);
        QCOMPARE(int(TestSupport::messages().shown().size()), 1);
        QCOMPARE(TestSupport::messages().shown()[0].box.text, QStringLiteral("Cannot load"));
        QVERIFY(loaded->gViews.empty());
    }

    void aFileEndingInItsHeaderShowsOneMessage()
    {
        const auto project = openProject(1);
        SornProjectTextFile::Save(*project, path());
        // Twenty lines stop the file inside its 46-line header.
        writeLines(path(), linesOf(path()).mid(0, 20));
        TestSupport::messages().answer(Msg::Ok);
        const auto [loaded, ok] = load(path());
        QVERIFY(!ok);
        QCOMPARE(int(TestSupport::messages().shown().size()), 1);
    }

    void aFailedValueKeepsItsValueOrEndsTheLoad_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("loaded");
        // After a bad value, OK lets the load continue and return true; Cancel ends it and Load
        // returns false.
        QTest::newRow("OK goes on") << int(Msg::Ok) << true;
        QTest::newRow("Cancel ends") << int(Msg::Cancel) << false;
    }
    void aFailedValueKeepsItsValueOrEndsTheLoad()
    {
        QFETCH(int, answer);
        QFETCH(bool, loaded);
        const auto project = openProject(1);
        project->Sidebars = 2;
        project->SidebarColor = 42;
        SornProjectTextFile::Save(*project, path());
        QStringList lines = linesOf(path());
        // lines[28] holds Sidebars in the header; 70000 does not fit the int16_t it is read into.
        QCOMPARE(lines[28], QStringLiteral("2"));
        lines[28] = QStringLiteral("70000"); // side panels: beyond 16 bits
        writeLines(path(), lines);
        TestSupport::messages().answer(answer);

        auto target = std::make_shared<SornProject>();
        target->Sidebars = 1;
        gProject() = target;
        QCOMPARE(SornProjectTextFile::Load(*target, path()), loaded);
        QCOMPARE(int(TestSupport::messages().shown().size()), 1);
        // The failed value leaves target's own Sidebars at 1. After OK the load goes on and
        // SidebarColor is read as 42; after Cancel it stops and SidebarColor stays 0.
        QCOMPARE(target->Sidebars, int16_t(1));
        QCOMPARE(target->SidebarColor, int16_t(loaded ? 42 : 0));
    }

    void itemTreesDeeperThanTheLimitFailTheirStep()
    {
        // A chain exactly MaxItemTreeDepth deep loads in full. One more level shows one box,
        // answered OK, and that tree is dropped while the next root is still read and Load returns
        // true.
        for (const int levels : {MaxItemTreeDepth, MaxItemTreeDepth + 1}) {
            TestSupport::messages().clear();
            const auto project = openProject(1);
            project->currentView().gItems.push_back(chain(levels));
            project->currentView().gItems.push_back(node(110, 900, 0, 500, 200));
            SornProjectTextFile::Save(*project, path());
            const bool tooDeep = levels > MaxItemTreeDepth;
            if (tooDeep)
                TestSupport::messages().answer(Msg::Ok);
            const auto [loaded, ok] = load(path());
            QVERIFY(ok);
            QCOMPARE(int(TestSupport::messages().shown().size()), tooDeep ? 1 : 0);
            const auto &roots = loaded->gViews.at(0)->gItems;
            // The tree that is too deep is left out; the rest of the view is read.
            QCOMPARE(int(roots.size()), tooDeep ? 1 : 2);
            if (!tooDeep)
                QCOMPARE(depthOf(*roots[0]), levels);
            // The second root, id 110, is the last one read in both cases.
            QCOMPARE(roots.back()->gId, 110);
        }
    }

    void headerValues()
    {
        const auto project = openProject(2);
        SornProject &p = *project;
        // The 23 text fields in the order GetHeaderValues gives them, after the two leading values
        // 1 and 2.
        const QList<QString *> texts{&p.c_Cust_No, &p.c_Company, &p.c_Res_Adress, &p.c_Res_City, &p.c_Res_zip,
                                     &p.c_Comp_Phone, &p.c_Comp_Fax, &p.c_Salesman, &p.c_Order_Date,
                                     &p.c_Delivery_Date, &p.c_Dt_Date, &p.c_Dt_Validity, &p.c_Cust_Name,
                                     &p.c_Cust_Phone, &p.c_Goods_Address, &p.c_Goods_Address_Additional,
                                     &p.c_Goods_Address_City, &p.c_Goods_Address_Line2, &p.c_Goods_Address_Zip,
                                     &p.c_Goods_Mark, &p.c_Other, &p.c_Conditions, &p.c_ExtraText};
        QVariantList expected{1, 2};
        for (int i = 0; i < texts.size(); ++i) {
            *texts[i] = QStringLiteral("t%1").arg(i);
            expected << *texts[i];
        }
        p.c_ExtraCost = Currency(12.5);
        p.Showtax = 1;
        p.Showdiscount = 0;
        p.LetHeight(2400);
        p.LetCeilingHeight(2450);
        p.LetTotalWidth(2999);
        p.Sidebars = 3;
        p.SidebarColor = 44;
        p.SidebarWidth = 18;
        p.gInteriorModel = 4;
        p.gWallType = 6;
        expected << 12.5 << 1 << 0;
        for (int i = 1; i <= 4; ++i) {
            p.LetRebate(i, int16_t(10 + i));
            expected << 10 + i;
        }
        expected << 2400 << 2450 << 2999 << 3 << 44 << 18 << 4 << 6;
        // Two leading values, 23 texts, the extra cost with the tax and discount flags, four
        // rebates and eight sizes and settings make 40; the door count, type and style make 43
        // even with no doors.
        QCOMPARE(SornProjectTextFile::GetHeaderValues(p).size(), 43);

        p.gDoors()->LetNumDoors(3);
        p.gDoors()->gType = 14;
        p.gDoors()->LetStyle(3253);
        // Each of the three doors adds its door type: 43 + 3 = 46.
        expected << 3 << 14 << 3253;
        for (int i = 0; i < 3; ++i) {
            p.LetDoorType(i, int16_t(20 + i));
            expected << 20 + i;
        }
        const QVariantList values = SornProjectTextFile::GetHeaderValues(p);
        QCOMPARE(values.size(), 46);
        for (qsizetype i = 0; i < values.size(); ++i)
            QVERIFY2(values[i] == expected[i], qPrintable(QStringLiteral("value %1").arg(i)));
    }

    void aFailedSaveRaisesAndChangesNothing()
    {
        const auto project = openProject(1);
        project->Changed = true;
        // A target in a missing folder raises PathFileAccess and leaves Changed set.
        QCOMPARE(TestSupport::errorOf([&] {
                     SornProjectTextFile::Save(*project, folder_.filePath(QStringLiteral("no folder/project.txt")));
                 }),
                 ErrNo::PathFileAccess);
        QVERIFY(project->Changed);

        TestSupport::writeFile(path(), "old");
        QFile::setPermissions(path(), QFile::ReadOwner | QFile::ReadGroup);
        // Where the current user can write the read-only file anyway, the second half cannot fail,
        // so it is skipped.
        if (QFileInfo(path()).isWritable())
            QSKIP("the user may write read-only files");
        QCOMPARE(TestSupport::errorOf([&] { SornProjectTextFile::Save(*project, path()); }), ErrNo::PathFileAccess);
        // The read-only file keeps its old contents, and the project stays marked changed.
        QCOMPARE(TestSupport::readFile(path()), QByteArray("old"));
        QVERIFY(project->Changed);
    }

    void savingKeepsTheFilePermissions()
    {
        const auto project = openProject(1);
        TestSupport::writeFile(path(), "old");
        QVERIFY(QFile::setPermissions(path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
        const auto before = QFile::permissions(path());
        SornProjectTextFile::Save(*project, path());
        // Saving over an existing file keeps its permission bits; the new contents are 46 + 18 + 1
        // = 65 lines for one empty view.
        QCOMPARE(QFile::permissions(path()), before);
        QCOMPARE(linesOf(path()).size(), 46 + 18 + 1);
    }

    void valuesAsTheReaderTakesThem_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("values"); // each value read as text
        // Values come one per line. A quoted value may hold doubled quotes and line ends, and an
        // unquoted one ends at a comma, so "  12,5" gives 12 and 5 with the leading spaces
        // dropped.
        QTest::newRow("quoted, a doubled quote") << "\"say \"\"hi\"\"\"\r\n" << QStringList{"say \"hi\""};
        QTest::newRow("quoted across a line end") << "\"a\r\nb\"\r\n\"c\"\r\n" << QStringList{"a\r\nb", "c"};
        QTest::newRow("unquoted to a comma") << "  12,5\r\n" << QStringList{"12", "5"};
        QTest::newRow("a comma inside quotes") << "\"12,5\"\n7" << QStringList{"12,5", "7"};
        QTest::newRow("an empty line") << "\r\nx\r\n" << QStringList{"", "x"};
    }
    void valuesAsTheReaderTakesThem()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, values);
        // The reader works on a string, without a file.
        ValueLineReader reader(text);
        QStringList read;
        while (!reader.atEnd())
            read << reader.text();
        QCOMPARE(read, values);
        // Reading past the last value raises PastEndOfFile.
        QCOMPARE(TestSupport::errorOf([&] { reader.text(); }), ErrNo::PastEndOfFile);
    }

    void numbersAsTheReaderTakesThem_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<float>("number");
        QTest::newRow("point") << "\"1234.5\"" << 1234.5f;
        // A comma is taken as the decimal separator only when there is no point. With both,
        // reading stops at the comma, so "1.5,25" gives 1.5, and text that is not a number reads
        // as 0.
        QTest::newRow("comma without a point") << "\"1234,5\"" << 1234.5f;
        QTest::newRow("a point before a comma") << "\"1.5,25\"" << 1.5f;
        QTest::newRow("negative") << "\"-2,25\"" << -2.25f;
        QTest::newRow("no number") << "\"abc\"" << 0.0f;
    }
    void numbersAsTheReaderTakesThem()
    {
        QFETCH(QString, text);
        QFETCH(float, number);
        ValueLineReader reader(text);
        QCOMPARE(reader.numberText(), number);
    }
};

SORN_TEST_MAIN(TextProjectFileTest)
#include "tst_textprojectfile.moc"
