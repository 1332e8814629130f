#include "ArchiveFixture.h"
#include "CDBItem.h"
#include "CDBMaterial.h"
#include "CView.h"
#include "CatalogueGaps.h"
#include "DocumentFixture.h"
#include "ProgramState.h"

#include <QtTest/QtTest>

#include <functional>
#include <set>

namespace {

// The texts of the notes with every value they name, so that a note can be compared whole.
class GapTexts : public TextTranslator
{
public:
    QString TranslateControl(const QString &key) override
    {
        static const QHash<QString, QString> texts{
            {QStringLiteral("OPEN_ACCESSORY_NOT_PRICED"), QStringLiteral("accessory %A% amount %AMOUNT% not priced")},
            {QStringLiteral("OPEN_LIGHTING_NOT_PRICED"), QStringLiteral("lighting %L% not for style %S%, not priced")},
            {QStringLiteral("OPEN_LIGHT_COLOR_NOT_PRICED"), QStringLiteral("lighting %L% colour %C% style %S% not priced")},
            {QStringLiteral("OPEN_LIGHT_BARS_NOT_PRICED"), QStringLiteral("lighting %L% bars do not span %W%, not priced")},
            {QStringLiteral("OPEN_MATERIAL_NOT_PRICED"), QStringLiteral("wall %V% material %M% %COUNT% items not priced")},
            {QStringLiteral("OPEN_MODULE_MISSING"), QStringLiteral("wall %V% %I% module %M% missing")},
            {QStringLiteral("OPEN_DRAWING_MISSING"), QStringLiteral("wall %V% %I% drawing %D% missing")},
            {QStringLiteral("OPEN_MESH_MISSING"), QStringLiteral("wall %V% %I% mesh %D% missing")},
            {QStringLiteral("OPEN_SIDE_PANELS_NOT_PRICED"), QStringLiteral("side panels %M% height %H% not priced")},
            {QStringLiteral("OPEN_FOLDING_DOORS_NOT_PRICED"),
             QStringLiteral("folding %M% style %S% %COUNT% doors %W% x %H% not priced")},
            {QStringLiteral("ORDER_NOT_PRICED"), QStringLiteral("not sent:")},
        };
        return texts.value(key, key);
    }
};

enum Kind { Accessory, Lighting, LightColour, Material, Module, Drawing, Mesh, SidePanel, FoldingMaterial, OtherLighting,
            OtherLightColour };

const char *const DemoFile = SORN_SOURCE_DIR "/data/stage/Projects/Demo.xml";
constexpr int32_t NoSuchId = 987654; // no article, item, material, module or mesh of the catalogue
// Demo catalogue: side panels come in white (31) and other colours, folding doors of style 3260
// in white laminate (41) and oak (42), each from 300 to 600 mm wide; material 41 makes no side
// panel and 31 no folding door, so each is the other's near miss.
constexpr int32_t WhitePanel = 31;
constexpr int32_t FoldingStyle = 3260;
constexpr int32_t WhiteFolding = 41;
// The demo style offers the Linea light bar (738) in silver and white, not the square spotlights
// (445) nor black (23), which the catalogue has all the same. The lists word them in the
// language ("Light bar Linea"), the catalogue's own names differ ("light_linea").
constexpr int32_t LineaBar = 738;
constexpr int32_t SquareSpots = 445;
constexpr int32_t BlackAluminium = 23;

// Every item record of the document, depth first in document order.
void forEachRecord(std::vector<CEDItem> &items, const std::function<void(CEDItem &)> &visit)
{
    for (CEDItem &item : items) {
        visit(item);
        forEachRecord(item.gChilds, visit);
    }
}

// The first lighting the demo style offers and one of its priced colours, as the door tab lists them.
std::pair<int32_t, int32_t> pricedLighting(int32_t style)
{
    ResultSet lights = gCon().GetRecordset(QStringLiteral("sp_get_lighting %1, %2").arg(gLanguage().LangId()).arg(style));
    for (; !lights.atEnd(); lights.next()) {
        const int32_t lighting = lights.value(QStringLiteral("item_id")).toInt();
        ResultSet colours = gCon().GetRecordset(
            QStringLiteral("sp_get_light_color %1, %2, %3").arg(style).arg(lighting).arg(gLanguage().LangId()));
        for (; !colours.atEnd(); colours.next()) {
            const int32_t colour = colours.value(QStringLiteral("material_id")).toInt();
            ResultSet priced = gCon().GetRecordset(QStringLiteral("sp_get_light_art %1, %2, %3, %4, %5")
                                                       .arg(style).arg(lighting).arg(colour)
                                                       .arg(gLanguage().LangId()).arg(gRegionId()));
            if (!priced.atEnd())
                return {lighting, colour};
        }
    }
    return {0, 0};
}

// A material the catalogue has, but not for the item (and other than `except`).
int32_t materialNotSold(const CDBItem &item, int32_t except = 0)
{
    std::set<int32_t> sold;
    for (const auto &article : item.gArticles)
        for (const auto &material : article->gMaterials)
            sold.insert(material->gId);
    for (int32_t id = 1; id <= gDBMaterials().GetLastIndex(); ++id)
        if (gDBMaterials().items(id) && !sold.count(id) && id != except)
            return id;
    return 0;
}

// The first item record whose catalogue item is sold in materials (so that its material prices it).
CEDItem *pricedRecord(CSornDocument &document)
{
    CEDItem *found = nullptr;
    forEachRecord(document.views()[0].gItems, [&](CEDItem &item) {
        const auto definition = gDBItems().items(item.gId);
        if (!found && definition && !definition->gArticles.empty() && !definition->gArticles.front()->gMaterials.empty())
            found = &item;
    });
    return found;
}

} // namespace

// A project file or an archived order holding what the catalogue no longer has (an accessory, the
// lighting or its colour, an item's material, module or drawing) opens with the rest of the
// project, names each such line in the one note, and its unpriced lines keep Print and Send from
// claiming a total without them.
class CatalogueGapsTest : public QObject
{
    Q_OBJECT

    GapTexts translator_;
    ScriptedPicker picker_;
    int copies_ = 0;

    // The demo project file with a priced lighting, priced side panels on both sides and a priced
    // accessory, read as File > Open reads it. With `folding`, two folding doors in a priced
    // material close a wall narrowed to 1100 mm (two doors of 575 mm with the overlap of 50),
    // without the items that no longer fit.
    static CSornDocument demoDocument(bool folding = false)
    {
        CSornDocument document;
        document.ImportDocument(QString::fromLatin1(DemoFile));
        document.gSideBars = 3;
        document.gSideBarColor = WhitePanel;
        if (folding) {
            CEDView &view = document.views()[0];
            view.gWidth = 1100;
            std::erase_if(view.gItems, [&](const CEDItem &item) {
                return item.gV[1] + item.gCV[1] > view.gWidth - view.gSpacingRight;
            });
            document.gDoors.gType = CatalogueFacts::FoldingDoorType;
            document.gDoors.gStyle = FoldingStyle;
            document.gDoors.gNumDoors = 2;
            document.gDoors.gDoors.clear();
            document.gDoors.gFoldingDoorMaterial = WhiteFolding;
        }
        const auto [lighting, colour] = pricedLighting(document.gDoors.gStyle);
        document.gDoors.gLighting = lighting;
        document.gDoors.gLightColor = colour;
        document.gDoors.gLightQty = 1;
        CEDArticle known;
        known.gId = 6000;
        known.gArticleId = gDBArticles().items(6000)->gArticleId;
        known.gAmount = 2;
        document.gAccessories.push_back(known);
        return document;
    }

    // The document through its way in: written to a file and read back, or archived as an order
    // and loaded from the archive.
    static bool reopen(CSornDocument &document, bool fromOrder, CSornDocument &read)
    {
        if (!fromOrder) {
            read.readXml(document.toXml(&CEDItem::ShouldSaveWithModule));
            return true;
        }
        TestSupport::messages().answer(Msg::Ok);
        if (!document.SaveDocument())
            return false;
        const bool loaded = read.LoadDocument(document.gProjectId);
        TestSupport::messages().clear();
        return loaded;
    }

    // The rows of a test that reads its document from a file and from an archived order.
    static void fileAndOrderRows()
    {
        QTest::addColumn<bool>("fromOrder");
        QTest::newRow("file") << false;
        QTest::newRow("order") << true;
    }

    // What identifies the project's content: views with their items, accessories, door set.
    static QStringList content(const SornProject &project)
    {
        QStringList parts;
        for (const auto &view : project.gViews) {
            ItemList items;
            for (const auto &root : view->gItems)
                SornProject::GetItemsListNode(items, root);
            parts << QStringLiteral("view of %1 items").arg(items.size());
        }
        for (const auto &accessory : project.gAccessories)
            parts << QStringLiteral("accessory %1 x%2").arg(accessory->gId).arg(accessory->gAmount);
        const CDoorContainer &doors = *const_cast<SornProject &>(project).gDoors();
        parts << QStringLiteral("doors %1 x%2, lighting %3/%4").arg(doors.Style()).arg(doors.NumDoors()).arg(doors.gLighting).arg(doors.gLightColor);
        parts << QStringLiteral("folding material %1, side panels %2 in %3")
                     .arg(doors.gFoldingDoorMaterial)
                     .arg(project.Sidebars)
                     .arg(project.SidebarColor);
        return parts;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(ArchiveFixture::loadCopy());
        TextTranslator::install(&translator_);
        ListPicker::installDrawing(&picker_);
        ListPicker::installLink(&picker_);
    }
    void cleanupTestCase()
    {
        ListPicker::installDrawing(nullptr);
        ListPicker::installLink(nullptr);
        ProgramState::reset();
    }
    void init()
    {
        TestSupport::messages().clear();
        QVERIFY(ArchiveFixture::openCopy(QStringLiteral("gaps%1").arg(++copies_)));
        // The program's language on this copy: the lists word the catalogue's lighting and
        // colours in it.
        gLanguage() = CLanguage();
        QVERIFY(gLanguage().Create(gCon(), 1));
    }
    void cleanup() { gProject().reset(); }

    void missingLinesAreNamedAndKept_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("missing");
        QTest::addColumn<bool>("fromOrder");
        const std::pair<const char *, Kind> kinds[] = {{"accessory", Accessory}, {"lighting", Lighting},
                                                       {"light colour", LightColour}, {"material", Material},
                                                       {"module", Module}, {"drawing", Drawing},
                                                       {"mesh", Mesh}, {"side panel", SidePanel},
                                                       {"folding-door material", FoldingMaterial},
                                                       {"lighting of another style", OtherLighting},
                                                       {"light colour of other lights", OtherLightColour}};
        for (const bool fromOrder : {false, true})
            for (const auto &[name, kind] : kinds)
                for (const bool missing : {true, false})
                    QTest::addRow("%s, %s, %s", fromOrder ? "order" : "file", name, missing ? "missing" : "in the catalogue")
                        << int(kind) << missing << fromOrder;
    }
    void missingLinesAreNamedAndKept()
    {
        QFETCH(int, kind);
        QFETCH(bool, missing);
        QFETCH(bool, fromOrder);

        // What the untouched project opens with: its notes, content and total.
        const bool folding = Kind(kind) == FoldingMaterial;
        CSornDocument plain = demoDocument(folding);
        // The folding style offers no lighting; every other row has one, priced.
        QCOMPARE(plain.gDoors.gLighting > 0, !folding);
        CSornDocument plainRead;
        QVERIFY(reopen(plain, fromOrder, plainRead));
        QStringList plainNotes;
        const auto plainProject = plainRead.OpenProject(nullptr, &plainNotes);
        const double plainTotal = plainProject->CalcTotal(true).toDouble();
        QCOMPARE(CatalogueGaps::refusal(*plainProject, "ORDER_NOT_PRICED"), QString());

        CSornDocument document = demoDocument(folding);
        CEDItem *item = pricedRecord(document);
        QVERIFY(item);
        const auto definition = gDBItems().items(item->gId);
        // Named by the words the screen shows, without the catalogue's id, which has a name for it.
        const QString itemName = item->gName.trimmed().isEmpty() ? definition->gName : item->gName.trimmed();
        // The demo's style with two fillings, by the name the right panel shows for it.
        QCOMPARE(document.gDoors.gStyle, folding ? FoldingStyle : CatalogueFacts::SeriesVestra);
        QCOMPARE(document.gDoors.gNumFillings, 2);
        const QString styleName = QStringLiteral("Vestra");
        QString expected;
        bool unpriced = true;
        int32_t savedLighting = 0; // the lighting or light colour the document holds instead
        int32_t savedColour = 0;
        switch (Kind(kind)) {
        case Accessory: {
            CEDArticle gone;
            gone.gId = missing ? NoSuchId : 6001;
            gone.gArticleId = QStringLiteral("Z-17");
            gone.gAmount = 3;
            document.gAccessories.push_back(gone);
            // Named by the article number the file or the archive keeps.
            expected = QStringLiteral("accessory Z-17 amount 3 not priced");
            break;
        }
        case Lighting:
        case OtherLighting:
            // Named by the words its list shows, by its id where the catalogue has no name for it.
            savedLighting = Kind(kind) == Lighting ? NoSuchId : SquareSpots;
            if (missing)
                document.gDoors.gLighting = savedLighting;
            expected = QStringLiteral("lighting %1 not for style %2, not priced")
                           .arg(Kind(kind) == Lighting ? QString::number(NoSuchId) : QStringLiteral("Spotlight Square"), styleName);
            break;
        case LightColour:
        case OtherLightColour:
            QCOMPARE(document.gDoors.gLighting, LineaBar);
            savedColour = Kind(kind) == LightColour ? NoSuchId : BlackAluminium;
            if (missing)
                document.gDoors.gLightColor = savedColour;
            expected = QStringLiteral("lighting Light bar Linea colour %1 style %2 not priced")
                           .arg(Kind(kind) == LightColour ? QString::number(NoSuchId) : QStringLiteral("Black aluminium"), styleName);
            break;
        case Material: {
            const int32_t other = materialNotSold(*definition);
            QVERIFY(other > 0);
            if (missing)
                item->gMatId = other;
            const auto material = gDBMaterials().items(other);
            expected = QStringLiteral("wall 1 material %1 %2 1 items not priced").arg(material->gColorDesc, material->gMatDesc);
            break;
        }
        case Module: {
            int32_t existing = 0;
            for (int32_t id = 1; !existing && id <= gDBModules().GetLastIndex(); ++id)
                if (gDBModules().items(id))
                    existing = id;
            QVERIFY(existing > 0);
            item->gModuleId = missing ? NoSuchId : existing;
            expected = QStringLiteral("wall 1 %1 module %2 missing").arg(itemName).arg(NoSuchId);
            unpriced = false;
            break;
        }
        case Drawing:
            // Near miss: a clothes drawing, which the catalogue's picked clothes drawing becomes.
            item->gDrawingId = missing ? 77 : CatalogueFacts::ShortClothesDrawing;
            expected = QStringLiteral("wall 1 %1 drawing 77 missing").arg(itemName);
            unpriced = false;
            break;
        case Mesh:
            // Near miss: mesh 1 of the catalogue (the item is drawn by its drawing either way).
            item->gMeshId = missing ? NoSuchId : 1;
            expected = QStringLiteral("wall 1 %1 mesh %2 missing").arg(itemName).arg(NoSuchId);
            unpriced = false;
            break;
        case SidePanel: {
            // A material the catalogue has, but makes no side panel of.
            if (missing)
                document.gSideBarColor = WhiteFolding;
            const auto material = gDBMaterials().items(WhiteFolding);
            expected = QStringLiteral("side panels %1 %2 height 2400 not priced").arg(material->gColorDesc, material->gMatDesc);
            break;
        }
        case FoldingMaterial: {
            // A material the catalogue has, but makes no folding door of.
            if (missing)
                document.gDoors.gFoldingDoorMaterial = WhitePanel;
            const auto material = gDBMaterials().items(WhitePanel);
            const auto folding = gDBArticles().items(FoldingStyle);
            expected = QStringLiteral("folding %1 %2 style %3 2 doors 575 x 2400 not priced")
                           .arg(material->gColorDesc, material->gMatDesc, folding->gDesc);
            break;
        }
        }

        CSornDocument read;
        QVERIFY(reopen(document, fromOrder, read));
        QStringList notes;
        std::shared_ptr<SornProject> project;
        try {
            project = read.OpenProject(nullptr, &notes);
        } catch (const SornError &error) {
            QFAIL(qPrintable(error.description()));
        }
        QVERIFY(project);

        // The note names the line, after what the project says anyway; nothing else changes.
        QStringList expectedNotes = plainNotes;
        if (missing)
            expectedNotes << expected;
        QCOMPARE(notes, expectedNotes);

        // The rest of the project is there, and the line itself is kept as the document has it.
        QStringList expectedContent = content(*plainProject);
        if (Kind(kind) == Accessory)
            expectedContent.insert(expectedContent.size() - 2, QStringLiteral("accessory %1 x3").arg(missing ? NoSuchId : 6001));
        if (missing && savedLighting)
            expectedContent[expectedContent.size() - 2].replace(QStringLiteral("lighting %1/").arg(plain.gDoors.gLighting), QStringLiteral("lighting %1/").arg(savedLighting));
        if (missing && savedColour)
            expectedContent[expectedContent.size() - 2].replace(QStringLiteral("/%1").arg(plain.gDoors.gLightColor),
                                                                QStringLiteral("/%1").arg(savedColour));
        if (missing && Kind(kind) == SidePanel)
            expectedContent.last().replace(QStringLiteral(" in %1").arg(WhitePanel), QStringLiteral(" in %1").arg(WhiteFolding));
        if (missing && Kind(kind) == FoldingMaterial)
            expectedContent.last().replace(QStringLiteral("material %1").arg(WhiteFolding),
                                           QStringLiteral("material %1").arg(WhitePanel));
        QCOMPARE(content(*project), expectedContent);

        // Not priced at 0 in silence: a line the catalogue cannot price keeps Send (and Print)
        // from claiming the lower total; an accessory says so where its name shows.
        const QString refusal = CatalogueGaps::refusal(*project, "ORDER_NOT_PRICED");
        const double total = project->CalcTotal(true).toDouble();
        if (missing && unpriced) {
            QCOMPARE(refusal, QStringLiteral("not sent:\r\n") + expected);
            // The total leaves the line out (an added accessory adds nothing, the lighting or
            // the item is no longer in it), which is why Send and Print refuse.
            if (Kind(kind) == Accessory)
                QCOMPARE(total, plainTotal);
            else
                QVERIFY2(total < plainTotal, qPrintable(QStringLiteral("%1 < %2").arg(total).arg(plainTotal)));
        } else {
            QCOMPARE(refusal, QString());
            if (Kind(kind) == Accessory)
                QVERIFY(qAbs(total - (plainTotal + 3 * double(gDBArticles().items(6001)->gPrice))) < 0.005);
            else
                QCOMPARE(total, plainTotal);
        }
        if (Kind(kind) == Accessory)
            QCOMPARE(project->gAccessories.back()->gName,
                     missing ? QStringLiteral("ACCESSORY_NOT_IN_CATALOGUE") : gDBArticles().items(6001)->gDesc);
    }

    // A material the catalogue no longer sells the items in is named once per wall, with the
    // number of its items, in the order the wall first uses it; items in a material it sells are
    // not counted. Send refuses with the same lines.
    void unsoldMaterialIsNamedOncePerWall_data() { fileAndOrderRows(); }
    void unsoldMaterialIsNamedOncePerWall()
    {
        QFETCH(bool, fromOrder);
        CSornDocument document = demoDocument();
        const CEDView original = document.views()[0];
        // Wall 1: forty more shelves, in a material the catalogue does not sell shelves in.
        constexpr int32_t Shelf = 102;
        constexpr int32_t SideWall = 101;
        const int32_t shelfMaterial = materialNotSold(*gDBItems().items(Shelf));
        QVERIFY(shelfMaterial > 0);
        const auto shelf = std::find_if(original.gItems.cbegin(), original.gItems.cend(),
                                        [&](const CEDItem &item) { return item.gId == Shelf; });
        QVERIFY(shelf != original.gItems.cend());
        for (int i = 0; i < 40; ++i) {
            CEDItem added = *shelf;
            added.gMatId = shelfMaterial;
            document.views()[0].gItems.push_back(added);
        }
        // Wall 2: the demo wall again, its two loose shelves in that material and its second side
        // wall in another the catalogue does not sell side walls in.
        const int32_t sideMaterial = materialNotSold(*gDBItems().items(SideWall), shelfMaterial);
        QVERIFY(sideMaterial > 0);
        CEDView second = original;
        int sideWalls = 0;
        int shelves = 0;
        for (CEDItem &item : second.gItems) {
            if (item.gId == SideWall && ++sideWalls == 2)
                item.gMatId = sideMaterial;
            if (item.gId == Shelf) {
                item.gMatId = shelfMaterial;
                ++shelves;
            }
        }
        QCOMPARE(sideWalls, 2);
        QCOMPARE(shelves, 2);
        document.views().push_back(second);
        document.gNumViews = 2;

        CSornDocument read;
        QVERIFY(reopen(document, fromOrder, read));
        QStringList notes;
        const auto project = read.OpenProject(nullptr, &notes);
        QVERIFY(project);
        // By the words the material lists show, without the id the catalogue has a name for.
        const auto named = [](int32_t id) {
            const auto material = gDBMaterials().items(id);
            return QStringLiteral("%1 %2").arg(material->gColorDesc, material->gMatDesc);
        };
        const QStringList expected{
            QStringLiteral("wall 1 material %1 40 items not priced").arg(named(shelfMaterial)),
            QStringLiteral("wall 2 material %1 1 items not priced").arg(named(sideMaterial)),
            QStringLiteral("wall 2 material %1 2 items not priced").arg(named(shelfMaterial)),
        };
        QCOMPARE(notes, expected);
        QCOMPARE(CatalogueGaps::refusal(*project, "ORDER_NOT_PRICED"),
                 QStringLiteral("not sent:\r\n") + expected.join(QStringLiteral("\r\n")));
    }

    // The door style goes by the name the right panel shows for the door set's number of
    // fillings, in the note and in the refusal, whatever number the last priced project had;
    // its id only where the catalogue has no name for it.
    void styleIsNamedAsTheRightPanelShowsIt_data()
    {
        QTest::addColumn<int>("fillings");
        QTest::addColumn<int>("pricedBefore"); // the fillings of a project priced before
        QTest::addColumn<QString>("name");
        QTest::newRow("four fillings") << 4 << 2 << "Vestra Modern";
        QTest::newRow("two fillings, four priced before") << 2 << 4 << "Vestra";
        QTest::newRow("one filling, four priced before") << 1 << 4 << "Vestra";
    }
    void styleIsNamedAsTheRightPanelShowsIt()
    {
        QFETCH(int, fillings);
        QFETCH(int, pricedBefore);
        QFETCH(QString, name);
        // Profile 3300 makes doors of one, two and four fillings (the demo's doors have none).
        constexpr int32_t Profile = 3300;
        CSornDocument before = demoDocument();
        before.gDoors.gProfile = Profile;
        before.gDoors.gNumFillings = pricedBefore;
        CSornDocument beforeRead;
        QVERIFY(reopen(before, false, beforeRead));
        const auto priced = beforeRead.OpenProject(nullptr);
        QCOMPARE(priced->gDoors()->NumFillings(), pricedBefore);
        priced->PostOpt();

        CSornDocument document = demoDocument();
        document.gDoors.gProfile = Profile;
        document.gDoors.gNumFillings = fillings;
        document.gDoors.gLighting = NoSuchId;
        CSornDocument read;
        QVERIFY(reopen(document, false, read));
        QStringList notes;
        const auto project = read.OpenProject(nullptr, &notes);
        QVERIFY(project);
        QCOMPARE(project->gDoors()->NumFillings(), fillings);
        const QString line = QStringLiteral("lighting %1 not for style %2, not priced").arg(NoSuchId).arg(name);
        QVERIFY2(notes.contains(line), qPrintable(notes.join(u'|')));
        project->PostOpt();
        QCOMPARE(SornProject::DoorStyleName(*project->gDoors()), name);
        const QString refusal = CatalogueGaps::refusal(*project, "ORDER_NOT_PRICED");
        QVERIFY2(refusal.split(QStringLiteral("\r\n")).contains(line), qPrintable(refusal));
    }

    // Light bars whose lengths no number of bars (five at most) brings to the wall's width are
    // not priced, and the note and the refusal say so; bars that just span it are priced, with
    // no word. The catalogue's bar lengths are set around the demo wall of 3000 mm.
    void lightBarsThatDoNotSpanTheWallAreNamed_data()
    {
        QTest::addColumn<int>("shortest");
        QTest::addColumn<int>("longest");
        QTest::addColumn<int>("bars"); // priced bars, 0: none fits
        QTest::newRow("five bars reach 3000") << 400 << 600 << 5;
        QTest::newRow("five bars reach 2995") << 400 << 599 << 0;
        QTest::newRow("one bar from 3000") << 3000 << 3200 << 1;
        QTest::newRow("one bar from 3001") << 3001 << 3200 << 0;
    }
    void lightBarsThatDoNotSpanTheWallAreNamed()
    {
        QFETCH(int, shortest);
        QFETCH(int, longest);
        QFETCH(int, bars);
        CSornDocument document = demoDocument();
        const int32_t lighting = document.gDoors.gLighting;
        QVERIFY(CatalogueFacts::isOneOf(lighting, CatalogueFacts::BilledLightBars));
        QCOMPARE(document.views()[0].gWidth, 3000.0f);
        QVERIFY(ArchiveFixture::execute({QStringLiteral("update dimensions set x_min = %1, x_max = %2 where id in"
                                                        " (select dim_id from articles where item_id = %3)")
                                             .arg(shortest)
                                             .arg(longest)
                                             .arg(lighting)}));
        CSornDocument read;
        QVERIFY(reopen(document, false, read));
        QStringList notes;
        const auto project = read.OpenProject(nullptr, &notes);
        QVERIFY(project);
        project->PostOpt();
        QCOMPARE(lighting, LineaBar);
        // Named as the lighting list words it, not by the catalogue's own name.
        const QString line = QStringLiteral("lighting Light bar Linea bars do not span 3000, not priced");
        QCOMPARE(notes, bars ? QStringList() : QStringList{line});
        QCOMPARE(CatalogueGaps::refusal(*project, "ORDER_NOT_PRICED"),
                 bars ? QString() : QStringLiteral("not sent:\r\n") + line);
        // The bill of materials prices what the check lets through, cut to the wall.
        int priced = 0;
        for (const auto &article : project->gArticles) {
            const auto record = gDBArticles().items(article->gId);
            if (record && record->gItemId == lighting) {
                ++priced;
                QCOMPARE(article->gCutoffLength, 3000.0f / float(bars));
            }
        }
        QCOMPARE(priced, bars);
    }

    // An item the catalogue lacks altogether is still refused, from a file and from an order.
    void itemNotInTheCatalogueIsRefused_data() { fileAndOrderRows(); }
    void itemNotInTheCatalogueIsRefused()
    {
        QFETCH(bool, fromOrder);
        CSornDocument document = demoDocument();
        CEDItem *item = pricedRecord(document);
        QVERIFY(item);
        item->gId = NoSuchId;
        CSornDocument read;
        QVERIFY(reopen(document, fromOrder, read));
        QString refusal;
        try {
            read.OpenProject(nullptr);
        } catch (const SornError &error) {
            refusal = error.description();
        }
        TestSupport::messages().clear();
        // An archived order is refused in the damaged-order box's words.
        const QString says = fromOrder ? QStringLiteral("ORDER_ITEM_NOT_IN_CATALOGUE")
                                       : QStringLiteral("the catalogue has no item %1").arg(NoSuchId);
        QVERIFY2(refusal.contains(says), qPrintable(refusal));
        QVERIFY(!gProject());
    }
};

SORN_TEST_MAIN(CatalogueGapsTest)
#include "tst_cataloguegaps.moc"
