/*
 * Builds a demo project with markup characters, quotes, line breaks and non-ASCII letters in its
 * texts, plus rebates, setbacks, a module with catalogue-made and stored children, loose items in
 * two views, accessories and a folding door set. It writes the project to an XML file, reads the
 * file back and rebuilds a project from it. The imported document must first serialise to exactly
 * the file's bytes. The rebuilt project is then checked field by field against the original:
 * project and customer fields, each view's sizes, setbacks and item trees, accessory rows, the
 * door slots with their fillings, and the rebuilt bill of materials line by line. Cleanup requires
 * every scripted picker answer to be used and clears gProject().
 */
#include "CArticle.h"
#include "CDoor.h"
#include "CFilling.h"
#include "CView.h"
#include "DocumentFixture.h"
#include "modUndo.h"

#include <QTemporaryDir>
#include <QtTest/QtTest>

namespace {

// What the file holds of a node is compared in full; of a child the catalogue makes again, what
// the catalogue decides.
void compareTrees(const cItem &before, const cItem &after, bool stored, const QString &where)
{
    // Each level adds its id to the path, so a failure in the module's second child reads like
    // "view 0/695/104".
    const QString at = where + QStringLiteral("/%1").arg(before.gId);
    QVERIFY2(before.gId == after.gId, qPrintable(at));
    QVERIFY2(before.gMatId == after.gMatId, qPrintable(at));
    QVERIFY2(before.gV == after.gV, qPrintable(at));
    QVERIFY2(before.gCV == after.gCV, qPrintable(at));
    QVERIFY2(before.gLinked == after.gLinked, qPrintable(at));
    // Ids, names, drawing and module data and the Z depth flag are compared only where the file
    // holds the node; a node the catalogue makes again gets these from the catalogue, not from the
    // file.
    if (stored) {
        QVERIFY2(before.gUniqueId == after.gUniqueId, qPrintable(at));
        QVERIFY2(before.gTrueObjectId == after.gTrueObjectId, qPrintable(at));
        QVERIFY2(before.gDrawingId == after.gDrawingId && before.gMeshId == after.gMeshId, qPrintable(at));
        QVERIFY2(before.gModuleId == after.gModuleId && before.gModuleType == after.gModuleType, qPrintable(at));
        QVERIFY2(before.gName == after.gName && before.gDescription == after.gDescription, qPrintable(at));
        QVERIFY2(before.gVariableZDepth == after.gVariableZDepth, qPrintable(at));
    }
    // Children are compared pairwise by position, so the rebuilt tree must keep the saved order as
    // well as the count. Once a child is not saved with its module, stored stays false for
    // everything beneath it.
    QVERIFY2(before.gChilds.size() == after.gChilds.size(), qPrintable(at));
    for (size_t i = 0; i < before.gChilds.size(); ++i)
        compareTrees(*before.gChilds[i], *after.gChilds[i], stored && before.gChilds[i]->ShouldSaveWithModule(), at);
}

} // namespace

// A project of demo items saved to a file and opened again.
class ProjectXmlRoundTripTest : public QObject
{
    Q_OBJECT

    DocumentFixture::Translator translator_;
    // Answers for the pickers that run while items are placed; cleanup fails if any answer is left
    // unused.
    ScriptedPicker picker_;
    // Holds the saved project file; QTemporaryDir removes it with the test object.
    QTemporaryDir folder_;

    // Sets fields to marked values and puts markup characters, quotes, line breaks and non-ASCII
    // letters into the texts, so both escaping and each field's round trip are exercised.
    std::shared_ptr<SornProject> demoProject()
    {
        auto p = DocumentFixture::project(3);
        // The new project becomes the open project before anything is added to it; cleanup resets
        // it.
        gProject() = p;
        p->Name = QStringLiteral("Hall & <Bedroom>");
        p->c_Cust_Name = QStringLiteral("\u00c5sa \"Q\" \u00d6berg");
        p->c_Other = QStringLiteral("first line\nsecond line & <more>");
        p->c_Company = QStringLiteral("Sorn & Co");
        p->c_Goods_Address_City = QStringLiteral("G\u00e5rda");
        p->c_ExtraText = QStringLiteral("Mounting");
        p->c_ExtraCost = Currency(49.95);
        // Rebates 1, 2 and 4 are set and 3 is left alone, so the later comparison of all four also
        // covers an unset slot.
        p->LetRebate(1, 10);
        p->LetRebate(2, 5);
        p->LetRebate(4, 2);
        p->Showtax = 1;
        p->Showdiscount = 1;
        p->gProjectId = 812; // sent: a file saved afterwards stays sent
        p->Sidebars = 1;
        p->SidebarColor = 41;
        p->gInteriorModel = 1;
        p->gColorTheme = 2;
        p->c_DeliveryAdrIsCustomer = 1;
        p->LetCeilingHeight(2500);
        p->LetTotalWidth(2450);
        p->SetWidth(0, 2400);
        // Setbacks are set on the first and third view only, so each view's own values are checked
        // rather than one shared value.
        p->gViews[0]->gSetbackLeft = 35;
        p->gViews[2]->gSetbackRight = 12;

        // A module: a shelf (its brackets come from the catalogue) and a frame on feet and
        // wheels (stored with it).
        auto module = DocumentFixture::node(695, {200, 0, 0}, {600, 2000, 400});
        module->gDrawingId = -1;
        module->gModuleType = 1;
        module->gModuleId = 5;
        module->gName = QStringLiteral("Shelf unit");
        module->gChilds.push_back(DocumentFixture::placed(*p, 102, 200, 1500, 600, 20, 400));
        // Two scripted answers, used up while the frame on feet and wheels is placed; cleanup
        // requires both to be used.
        picker_.answers = {0, 1};
        module->gChilds.push_back(DocumentFixture::placed(*p, 104, 200, 600, 600, 600, 400));
        p->AddItem(module);

        // CurrentView chooses the view that AddItem fills: two items go into view 1 and two into
        // view 2, after the module in view 0.
        p->CurrentView = 1;
        p->AddItem(DocumentFixture::placed(*p, 110, 100, 800, 800, 200, 400, 2));
        p->AddItem(DocumentFixture::placed(*p, 102, 1000, 1200, 700, 20, 400));
        p->CurrentView = 2;
        p->AddItem(DocumentFixture::placed(*p, 101, 0, 2200, 25, 2000, 30));
        p->AddItem(DocumentFixture::placed(*p, 112, 10, 1780, 800, 30, 30)); // gets a holder
        p->CurrentView = 0;

        // Two accessory lines, compared later as rows of the rebuilt project.
        p->AddAccessory(6000, 0, 2);
        p->AddAccessory(6001, 0, 1);

        CDoorContainer &doors = *p->gDoors();
        doors.LetStyle(3260); // folding doors: their article needs the folding material
        doors.gType = 14;
        doors.gFoldingDoorMaterial = 42;
        doors.LetNumDoors(5);
        doors.LetNumFillings(2);
        doors.gProfile = 3300;
        doors.gWall = 1;
        doors.gFloor = 2;
        doors.gLighting = 132;
        doors.gLightColor = 41;
        doors.gLightQty = 2;
        doors.gPositionStopQty = 2;
        // Doors fill slots 0, 2 and 4 and leave 1 and 3 empty, so the reader must keep the gaps.
        // Slot 2's filling sits at index 1 and the others at 0. Since slot % 2 is 0 for each of
        // these slots, every filling gets id 3313.
        for (const int32_t slot : {0, 2, 4}) {
            auto door = std::make_shared<CDoor>();
            auto filling = std::make_shared<CFilling>();
            filling->gId = 3313 + slot % 2;
            door->gFillings.setItems(slot == 2 ? 1 : 0, filling);
            doors.gDoors.setItems(slot, door);
        }
        return p;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(DocumentFixture::setUp(translator_, picker_));
        QVERIFY(folder_.isValid());
    }
    void cleanupTestCase()
    {
        DocumentFixture::tearDown();
    }
    void init() { modUndo::ClearUndo(); }
    void cleanup()
    {
        QVERIFY(picker_.answers.isEmpty());
        gProject().reset();
    }

    void projectComesBackFromItsFile()
    {
        const auto before = demoProject();
        // CreateDocument takes the project into a document and ExportDocument writes it; the
        // file's bytes are kept to compare with the re-serialised import.
        CSornDocument saved;
        saved.CreateDocument(*before);
        const QString path = folder_.filePath(QStringLiteral("project.xml"));
        QVERIFY(saved.ExportDocument(path));
        const QByteArray file = TestSupport::readFile(path);

        CSornDocument opened;
        opened.ImportDocument(path);
        QCOMPARE(opened.toXml(&CEDItem::ShouldSaveWithModule), file); // file -> document -> file
        // The rebuilt project is installed as gProject() before CreateDocument runs on it.
        const auto after = opened.BuildProject(nullptr);
        gProject() = after;
        CSornDocument again;
        again.CreateDocument(*after); // post-generation and the bill of materials, as before saving

        // Project, customer and order fields.
        QCOMPARE(after->Name, before->Name);
        QCOMPARE(after->c_Cust_Name, before->c_Cust_Name);
        QCOMPARE(after->c_Other, before->c_Other);
        QCOMPARE(after->c_Company, before->c_Company);
        QCOMPARE(after->c_Goods_Address_City, before->c_Goods_Address_City);
        QCOMPARE(after->c_ExtraText, before->c_ExtraText);
        QCOMPARE(after->c_ExtraCost, before->c_ExtraCost);
        // All four rebate slots are compared, including slot 3, which demoProject never sets.
        for (int32_t i = 1; i <= 4; ++i)
            QCOMPARE(after->Rebate(i), before->Rebate(i));
        QCOMPARE(after->Showtax, before->Showtax);
        QCOMPARE(after->Showdiscount, before->Showdiscount);
        QCOMPARE(after->gProjectId, 812);
        QCOMPARE(after->Sidebars, before->Sidebars);
        QCOMPARE(after->SidebarColor, before->SidebarColor);
        QCOMPARE(after->gInteriorModel, before->gInteriorModel);
        QCOMPARE(after->gColorTheme, before->gColorTheme);
        QCOMPARE(after->c_DeliveryAdrIsCustomer, before->c_DeliveryAdrIsCustomer);
        QCOMPARE(after->TotalViews, before->TotalViews);
        QCOMPARE(after->Height(), before->Height());
        QCOMPARE(after->CeilingHeight(), before->CeilingHeight());
        QCOMPARE(after->TotalWidth(), before->TotalWidth());

        // Views and their trees.
        QCOMPARE(after->gViews.size(), before->gViews.size());
        // Width and depth come from the project's per-view getters; setbacks and items come from
        // the view objects. Top-level items are compared as stored nodes.
        for (size_t v = 0; v < before->gViews.size(); ++v) {
            QCOMPARE(after->GetWidth(int32_t(v)), before->GetWidth(int32_t(v)));
            QCOMPARE(after->GetDepth(int32_t(v)), before->GetDepth(int32_t(v)));
            const CView &was = *before->gViews[v];
            const CView &is = *after->gViews[v];
            QCOMPARE(is.gSetbackLeft, was.gSetbackLeft);
            QCOMPARE(is.gSetbackRight, was.gSetbackRight);
            QCOMPARE(is.gItems.size(), was.gItems.size());
            for (size_t i = 0; i < was.gItems.size(); ++i)
                compareTrees(*was.gItems[i], *is.gItems[i], true, QStringLiteral("view %1").arg(v));
        }

        // Accessories.
        QCOMPARE(DocumentFixture::accessoryRows(*after), DocumentFixture::accessoryRows(*before));

        // The door set.
        const CDoorContainer &was = *before->gDoors();
        const CDoorContainer &is = *after->gDoors();
        QCOMPARE(is.Style(), was.Style());
        QCOMPARE(is.gType, was.gType);
        QCOMPARE(is.gFoldingDoorMaterial, was.gFoldingDoorMaterial);
        QCOMPARE(is.NumDoors(), was.NumDoors());
        QCOMPARE(is.NumFillings(), was.NumFillings());
        QCOMPARE(is.gProfile, was.gProfile);
        QCOMPARE(is.gWall, was.gWall);
        QCOMPARE(is.gFloor, was.gFloor);
        QCOMPARE(is.gLighting, was.gLighting);
        QCOMPARE(is.gLightColor, was.gLightColor);
        QCOMPARE(is.gLightQty, was.gLightQty);
        QCOMPARE(is.gPositionStopQty, was.gPositionStopQty);
        // GetLastIndex must match, so trailing empty slots are neither added nor lost. Every slot
        // up to it is compared for presence, the empty ones included.
        QCOMPARE(is.gDoors.GetLastIndex(), was.gDoors.GetLastIndex());
        for (int32_t slot = 0; slot <= was.gDoors.GetLastIndex(); ++slot) {
            QCOMPARE(bool(is.gDoors.items(slot)), bool(was.gDoors.items(slot)));
            if (const auto door = was.gDoors.items(slot)) {
                // Fillings are walked by the saved door's indices; the read door must have a
                // filling exactly where the saved one does, with the same id.
                for (int32_t f = 0; f <= door->gFillings.GetLastIndex(); ++f) {
                    const auto filling = door->gFillings.items(f);
                    const auto read = is.gDoors.items(slot)->gFillings.items(f);
                    QCOMPARE(bool(read), bool(filling));
                    if (filling)
                        QCOMPARE(read->gId, filling->gId);
                }
            }
        }

        // The rebuilt bills, line for line, the folding doors among them.
        QVERIFY(std::any_of(before->gArticles.begin(), before->gArticles.end(),
                            [](const auto &line) { return line->gId == 4401; }));
        QCOMPARE(after->gArticles.size(), before->gArticles.size());
        for (size_t i = 0; i < before->gArticles.size(); ++i) {
            const CArticle &line = *before->gArticles[i];
            const CArticle &read = *after->gArticles[i];
            const QString at = QStringLiteral("line %1, article %2").arg(i).arg(line.gId);
            // Lines are matched by position, so the rebuilt bill must come out in the same order;
            // of each line's children only the count is compared.
            QVERIFY2(read.gId == line.gId && read.gArticleId == line.gArticleId && read.gName == line.gName, qPrintable(at));
            QVERIFY2(read.gAmount == line.gAmount && read.gPrice == line.gPrice && read.gPriceFactor == line.gPriceFactor,
                     qPrintable(at));
            QVERIFY2(read.gCutoffLength == line.gCutoffLength && read.gCutoffHeigth == line.gCutoffHeigth, qPrintable(at));
            QVERIFY2(read.gChilds.size() == line.gChilds.size(), qPrintable(at));
        }
        // The document made from the loaded project must give as many bill lines as the document
        // the save was made from.
        QCOMPARE(again.gArticles.size(), saved.gArticles.size());
    }
};

// The moc output included after this line is needed because the Q_OBJECT class is declared in this
// .cpp file.
SORN_TEST_MAIN(ProjectXmlRoundTripTest)
#include "tst_projectxmlroundtrip.moc"
