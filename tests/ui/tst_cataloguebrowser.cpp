#include "../catalogue/CatalogueFixture.h"
#include "CatalogueBrowser.h"
#include "CataloguePanel.h"
#include "ControlHost.h"
#include "DemoProject.h"
#include "MainWindowFixture.h"
#include "PictureBox.h"
#include "RecordingSurface.h"
#include "SornProject.h"
#include "cItem.h"
#include "modUndo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>

using namespace MainWindowFixture;

namespace {

// The demo project (one view 3000 x 2400 mm, theme 2, sliding doors, no interior model) with its
// two hang standards, shelves and rail, and nothing to undo.
std::shared_ptr<SornProject> openDemo()
{
    auto project = DemoProject::build();
    if (!project)
        qFatal("the demo catalogue lacks the shelf unit");
    project->gInteriorModel = -1;
    project->Changed = false;
    modUndo::ClearUndo();
    return project;
}

QStringList texts(const QListWidget *list)
{
    QStringList result;
    for (int i = 0; i < list->count(); ++i)
        result << list->item(i)->text();
    return result;
}

QStringList entries(const QComboBox *combo)
{
    QStringList result;
    for (int i = 0; i < combo->count(); ++i)
        result << combo->itemText(i);
    return result;
}

QStringList keys(const QListWidget *list)
{
    QStringList result;
    for (int i = 0; i < list->count(); ++i)
        result << frmMain::entryKey(list->item(i));
    return result;
}

} // namespace

// The catalogue browser and the item panel of the main window on the demo catalogue.
class CatalogueBrowserTest : public QObject
{
    Q_OBJECT

    RecordingSurface design_{800, 600};
    RecordingSurface screen_{800, 600};
    RecordingSurface doors_{800, 33};

    frmMain &window() { return frmMain::instance(); }

    QTreeWidgetItem *node(int32_t groupId) { return CataloguePanel::groupNode(window(), groupId); }
    void clickGroup(int32_t groupId) { QVERIFY2(CataloguePanel::clickGroup(window(), groupId), qPrintable(QString::number(groupId))); }
    void clickItem(int32_t itemId) { QVERIFY2(CataloguePanel::clickItem(window(), itemId), qPrintable(QString::number(itemId))); }

    // A press on the canvas at a point of the wall (millimetres).
    void pressCanvas(double x, double y)
    {
        frmMain &w = window();
        QTest::mouseClick(w.picScreen, Qt::LeftButton, {}, screen_.toDevice(QPointF(x, y)).toPoint());
    }

    // The demo project open on the first wall view, scaled and drawn, the group tree as loaded.
    std::shared_ptr<SornProject> open()
    {
        auto project = openDemo();
        frmMain &w = window();
        w.tabViews->setCurrentIndex(0);
        w.picScreen->show();
        w.MakeZoom();
        w.AdjustScale();
        w.RedrawDesign();
        w.sidePanelCalls.clear();
        return project;
    }

    int32_t chosenMaterial() { return window().cMaterials->currentData().toInt(); }

private slots:
    void initTestCase()
    {
        ControlHost::failureLog = nullptr;
        TestSupport::resetHome();
        QVERIFY(CatalogueFixture::loadDemo());
        TextTranslator::install(&gLanguage());
        QVERIFY(showOnSurfaces(design_, screen_, doors_));
    }
    void cleanupTestCase()
    {
        frmMain::release();
        ProgramState::reset();
    }
    void init()
    {
        QFile::remove(ProgramFolder::file(QStringLiteral("error.xml")));
        window().lvItems->clearSelection();
    }
    void cleanup()
    {
        gProductConcept() = 1;
        ProgramState::closeProject();
        modUndo::ClearUndo();
        QVERIFY2(loggedProcedures().isEmpty(), qPrintable(loggedProcedures().join(u' ')));
    }

    // The category combo: the concept chooses the first frame, each position shows its frame alone.
    void categories()
    {
        frmMain &w = window();
        QCOMPARE(entries(w.cPlaceCat), QStringList({gLanguage().TranslateControl(QStringLiteral("ARTICLES")),
                                                    gLanguage().TranslateControl(QStringLiteral("MODULES")),
                                                    gLanguage().TranslateControl(QStringLiteral("MYFAVOURITES"))}));
        QVERIFY(!w.cPlaceCat->isEditable());
        const auto shown = [&w] {
            QStringList names;
            for (QFrame *f : {w.frameArticles, w.frameModules, w.frameFavourites})
                if (!f->isHidden())
                    names << f->objectName();
            return names;
        };
        QCOMPARE(w.cPlaceCat->currentIndex(), 0);
        QCOMPARE(shown(), QStringList{QStringLiteral("frameArticles")});

        gProductConcept() = 4;
        w.PopulatePlaceCats();
        QCOMPARE(w.cPlaceCat->currentIndex(), 1);
        QCOMPARE(shown(), QStringList{QStringLiteral("frameModules")});
        gProductConcept() = 1;
        w.PopulatePlaceCats();
        QCOMPARE(shown(), QStringList{QStringLiteral("frameArticles")});

        auto project = open();
        project->gModelPreview.push_back(std::make_shared<cItem>());
        w.cPlaceCat->setCurrentIndex(2);
        QCOMPARE(shown(), QStringList{QStringLiteral("frameFavourites")});
        w.cPlaceCat->setCurrentIndex(1);
        QCOMPARE(shown(), QStringList{QStringLiteral("frameModules")});
        w.sidePanelCalls.clear();
        w.cPlaceCat->setCurrentIndex(0);
        QCOMPARE(shown(), QStringList{QStringLiteral("frameArticles")});
        // The module preview goes (the modules panel empties it) and the design is drawn again.
        QVERIFY(w.sidePanelCalls.contains(QStringLiteral("ClearModulePreview")) || project->gModelPreview.empty());
        QVERIFY(w.sidePanelCalls.contains(QStringLiteral("RecalcTotal")));
    }

    // The tree: top groups in sort order and expanded, subgroups of the concept below them.
    void groupTree()
    {
        frmMain &w = window();
        QTreeWidget *tree = w.tvIG;
        QVERIFY(tree->isHeaderHidden());
        QCOMPARE(tree->topLevelItemCount(), 2);
        QStringList tops;
        for (int i = 0; i < 2; ++i) {
            QTreeWidgetItem *top = tree->topLevelItem(i);
            tops << frmMain::nodeKey(top);
            QVERIFY(top->isExpanded());
            QCOMPARE(top->text(0), gLanguage().TranslateItemGroup(int16_t(i + 1)));
        }
        QCOMPARE(tops, QStringList({QStringLiteral("IG1"), QStringLiteral("IG2")}));
        const auto children = [](QTreeWidgetItem *n) {
            QStringList k;
            for (int i = 0; i < n->childCount(); ++i)
                k << frmMain::nodeKey(n->child(i));
            return k;
        };
        QCOMPARE(children(tree->topLevelItem(0)), QStringList({QStringLiteral("IG11"), QStringLiteral("IG12"),
                                                               QStringLiteral("IG13"), QStringLiteral("IG14")}));
        QCOMPARE(children(tree->topLevelItem(1)), QStringList({QStringLiteral("IG21"), QStringLiteral("IG22")}));
        QCOMPARE(node(13)->text(0), QStringLiteral("Drawers and baskets")); // the group's name: no text
        QVERIFY(!node(11)->isExpanded());

        // Under concept 4 group 22 is not in the tree, yet its items are listed under group 2.
        gProductConcept() = 4;
        tree->clear();
        w.PopulateIGTreeView(nullptr, QVariant());
        QCOMPARE(children(tree->topLevelItem(1)), QStringList{QStringLiteral("IG21")});
        open();
        clickGroup(2);
        QVERIFY(keys(w.lvItems).contains(QStringLiteral("K106")));
        tree->clear();
        gProductConcept() = 1;
        w.PopulateIGTreeView(nullptr, QVariant());
    }

    // The item list of a group: its own items by text, then each subgroup's in turn, each item once.
    void itemList_data()
    {
        QTest::addColumn<int>("group");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("shelves") << 12
                                 << QStringList({QStringLiteral("Shelf"), QStringLiteral("Shelf divider"),
                                                 QStringLiteral("Shelf divider, left"), QStringLiteral("Shoe rack on shelf"),
                                                 QStringLiteral("Wire shelf")});
        QTest::newRow("no text: [missing] and the name, sorted by that")
            << 22
            << QStringList({QStringLiteral("Shoe stand"), QStringLiteral("Shoe stand S"), QStringLiteral("Tie rack"),
                            QStringLiteral("Tie rack, left"), QStringLiteral("[missing] shoe_rack_l")});
        QTest::newRow("subgroups in turn, the shelf once at its first place")
            << 1
            << QStringList({QStringLiteral("Hang standard"), QStringLiteral("Top shelf"), QStringLiteral("Wall track"),
                            QStringLiteral("Shelf"), QStringLiteral("Shelf divider"), QStringLiteral("Shelf divider, left"),
                            QStringLiteral("Shoe rack on shelf"), QStringLiteral("Wire shelf"), QStringLiteral("Basket"),
                            QStringLiteral("Drawer"), QStringLiteral("Drawer frame"), QStringLiteral("Jewellery drawer"),
                            QStringLiteral("Storage box"), QStringLiteral("Ironing board"), QStringLiteral("Magazine rack"),
                            QStringLiteral("Magazine rack, left"), QStringLiteral("Valet stand")});
    }
    void itemList()
    {
        QFETCH(int, group);
        QFETCH(QStringList, expected);
        open();
        frmMain &w = window();
        clickGroup(group);
        QCOMPARE(texts(w.lvItems), expected);
        QCOMPARE(w.lvItems->currentRow(), 0);
        QVERIFY(w.lvItems->item(0)->isSelected());
        QCOMPARE(w.ListItemExists(QStringLiteral("K102")), group != 22);
        QVERIFY(!w.ListItemExists(QStringLiteral("K")));
        QVERIFY(!w.ListItemExists(QStringLiteral("IG12")));
    }

    // Nothing is listed for a door type without a user choice, nor without a project.
    void nothingListed()
    {
        frmMain &w = window();
        auto project = open();
        clickGroup(12);
        const QStringList before = texts(w.lvItems);
        QVERIFY(!before.isEmpty());
        ProgramState::closeProject();
        clickGroup(1);
        QCOMPARE(texts(w.lvItems), before); // no project: nothing changes

        project = open();
        project->gDoors()->gType = 999;
        clickGroup(12);
        QCOMPARE(w.lvItems->count(), 0);
    }

    // A press on the canvas re-lists the group for the selection: over a hang standard only what
    // attaches to it and what ignores the filter, on the empty wall everything again.
    void canvasPressFilters()
    {
        frmMain &w = window();
        open();
        clickGroup(2);
        const QStringList all = keys(w.lvItems);
        clickGroup(1);
        const QStringList interior = keys(w.lvItems);
        pressCanvas(262, 700); // the standard at x 250, 2000 high
        QCOMPARE(gProject()->GetSelCount(), 1);
        const QStringList filtered = keys(w.lvItems);
        QVERIFY(filtered.size() < interior.size());
        QVERIFY(filtered.contains(QStringLiteral("K102")));  // the shelf hangs on it
        QVERIFY(!filtered.contains(QStringLiteral("K101"))); // a standard does not
        QVERIFY(!filtered.contains(QStringLiteral("K669")));
        clickGroup(2);
        QVERIFY(keys(w.lvItems).contains(QStringLiteral("K107"))); // hooks ignore the filter
        QVERIFY(keys(w.lvItems).contains(QStringLiteral("K116")));
        QVERIFY(keys(w.lvItems).size() < all.size());
        pressCanvas(2800, 2300); // the empty wall
        QCOMPARE(gProject()->GetSelCount(), 0);
        QCOMPARE(keys(w.lvItems), all);
    }

    // The item panel of the shelf: theme material, widths by value, heights and depths of the width.
    void shelfPanel()
    {
        frmMain &w = window();
        open();
        clickGroup(12);
        clickItem(DemoProject::Shelf);
        QVERIFY(!w.cMaterials->isEditable());
        QCOMPARE(w.cMaterials->count(), 3);
        QCOMPARE(chosenMaterial(), 2); // the material of theme 2
        const auto material = gDBMaterials().items(2);
        QCOMPARE(w.cMaterials->currentText(), material->gMatDesc + u' ' + material->gColorDesc);
        QCOMPARE(entries(w.cDim[0]), QStringList({QStringLiteral("400"), QStringLiteral("600"), QStringLiteral("800"),
                                                  QStringLiteral("1200")}));
        QCOMPARE(w.cDim[0]->currentText(), QStringLiteral("400"));
        QCOMPARE(entries(w.cDim[1]), QStringList{QStringLiteral("20")});
        QCOMPARE(entries(w.cDim[2]), QStringList{QStringLiteral("400")});
        QVERIFY(w.cDim[0]->isEnabled());
        QVERIFY(!w.cDim[1]->isEnabled()); // a single choice is shown disabled
        QCOMPARE(w.selItemID, DemoProject::Shelf);
        QCOMPARE(entries(w.cOpt), QStringList({QStringLiteral("451"), QStringLiteral("551"), QStringLiteral("607"),
                                               QStringLiteral("902")}));
        QCOMPARE(w.cOpt->currentText(), QString());
        QVERIFY(!w.chkOpt->isChecked());
        QVERIFY(!w.isLoad);

        // Typing into a size combo changes its text, not its entries.
        QTest::keyClicks(w.cDim[0], QStringLiteral("7"));
        QTest::keyClick(w.cDim[0], Qt::Key_Return);
        QCOMPARE(w.cDim[0]->count(), 4);

        // The standard: one width, enabled, and four heights.
        clickGroup(11);
        clickItem(DemoProject::Standard);
        QCOMPARE(entries(w.cDim[0]), QStringList{QStringLiteral("25")});
        QVERIFY(w.cDim[0]->isEnabled());
        QCOMPARE(entries(w.cDim[1]), QStringList({QStringLiteral("1000"), QStringLiteral("1500"), QStringLiteral("2000"),
                                                  QStringLiteral("2500")}));
        QVERIFY(w.cDim[1]->isEnabled());

        // The shoe rack takes the shelf's materials and sizes.
        clickGroup(12);
        clickItem(111);
        QCOMPARE(w.cMaterials->count(), 3);
        QCOMPARE(entries(w.cDim[0]), QStringList({QStringLiteral("400"), QStringLiteral("600"), QStringLiteral("800"),
                                                  QStringLiteral("1200")}));
        QCOMPARE(w.selItemID, DemoProject::Shelf);

        // Concept 2 offers one spacing.
        gProductConcept() = 2;
        clickItem(DemoProject::Shelf);
        QCOMPARE(entries(w.cOpt), QStringList{QStringLiteral("607")});
    }

    // Choosing a width lists the heights and depths of that width only.
    void widthChoice()
    {
        frmMain &w = window();
        open();
        clickGroup(11);
        clickItem(669); // the track: 300-2400, 1200, 1800
        QCOMPARE(entries(w.cDim[0]), QStringList({QStringLiteral("1200"), QStringLiteral("1800"), QStringLiteral("2400")}));
        w.cDim[0]->setCurrentIndex(2);
        QCOMPARE(entries(w.cDim[1]), QStringList{QStringLiteral("30")});
        QCOMPARE(CatalogueBrowser::sizes(101, 2, QStringLiteral("25"), QStringLiteral("1500")), QList<double>{1500});
        QCOMPARE(CatalogueBrowser::sizes(101, 3, QStringLiteral("25"), QStringLiteral("1500")), QList<double>{30});
        QCOMPARE(CatalogueBrowser::sizes(101, 2, QStringLiteral("26"), QString()), QList<double>());
        QCOMPARE(CatalogueBrowser::sizes(101, 2, QString(), QString()), QList<double>());
        QCOMPARE(CatalogueBrowser::sizes(669, 2, QStringLiteral("auto"), QString()), QList<double>{30});
    }

    // Optimize on: "auto" on top and chosen, the wall width as spacing; off: "auto" goes and the
    // smallest width is chosen.
    void optimize()
    {
        frmMain &w = window();
        open();
        clickGroup(12);
        clickItem(DemoProject::Shelf);
        w.cDim[0]->setCurrentIndex(2);
        QTest::mouseClick(w.chkOpt, Qt::LeftButton);
        QVERIFY(w.chkOpt->isChecked());
        QCOMPARE(w.cDim[0]->itemText(0), QStringLiteral("auto"));
        QCOMPARE(w.cDim[0]->currentIndex(), 0);
        QCOMPARE(w.cDim[0]->count(), 5);
        QCOMPARE(w.cOpt->currentText(), QStringLiteral("3000"));
        QCOMPARE(entries(w.cDim[2]), QStringList{QStringLiteral("400")}); // every priced article
        QTest::mouseClick(w.chkOpt, Qt::LeftButton);
        QCOMPARE(entries(w.cDim[0]), QStringList({QStringLiteral("400"), QStringLiteral("600"), QStringLiteral("800"),
                                                  QStringLiteral("1200")}));
        QCOMPARE(w.cDim[0]->currentIndex(), 0);
        QCOMPARE(w.cOpt->currentText(), QString());
    }

    // Another material lists its own widths; a re-list keeps it and its sizes; optimize off after
    // a material change keeps every width.
    void materialChoice()
    {
        frmMain &w = window();
        auto project = open();
        // In anthracite (3) the shelf does not come 800 wide.
        auto article = gDBArticles().items(1022);
        auto &materials = article->gMaterials;
        const auto kept = materials;
        materials.erase(std::remove_if(materials.begin(), materials.end(), [](const auto &m) { return m->gId == 3; }),
                        materials.end());
        clickGroup(12);
        clickItem(DemoProject::Shelf);
        QCOMPARE(w.cDim[0]->count(), 4);
        w.cMaterials->setCurrentIndex(w.cMaterials->findData(3));
        QCOMPARE(entries(w.cDim[0]), QStringList({QStringLiteral("400"), QStringLiteral("600"), QStringLiteral("1200")}));
        w.cDim[0]->setCurrentIndex(2);

        // A canvas press on the empty wall re-lists the group: the shelf stays chosen as it was.
        pressCanvas(2800, 2300);
        QCOMPARE(frmMain::entryKey(w.lvItems->currentItem()), QStringLiteral("K102"));
        QCOMPARE(chosenMaterial(), 3);
        QCOMPARE(w.cDim[0]->currentText(), QStringLiteral("1200"));
        QCOMPARE(w.cDim[1]->currentText(), QStringLiteral("20"));
        QCOMPARE(w.cDim[2]->currentText(), QStringLiteral("400"));

        // Optimize on, then oak: "auto" stays on top of oak's widths; off keeps them all.
        QTest::mouseClick(w.chkOpt, Qt::LeftButton);
        w.cMaterials->setCurrentIndex(w.cMaterials->findData(2));
        QCOMPARE(entries(w.cDim[0]), QStringList({QStringLiteral("auto"), QStringLiteral("400"), QStringLiteral("600"),
                                                  QStringLiteral("800"), QStringLiteral("1200")}));
        QCOMPARE(w.cDim[0]->currentIndex(), 0);
        QTest::mouseClick(w.chkOpt, Qt::LeftButton);
        QCOMPARE(entries(w.cDim[0]), QStringList({QStringLiteral("400"), QStringLiteral("600"), QStringLiteral("800"),
                                                  QStringLiteral("1200")}));
        materials = kept;

        // An item no longer listed after the press: the first entry is chosen and shown.
        clickGroup(1);
        clickItem(669);
        pressCanvas(262, 700);
        QVERIFY(!w.ListItemExists(QStringLiteral("K669")));
        QCOMPARE(w.lvItems->currentRow(), 0);
        QCOMPARE(w.selItemID, CatalogueBrowser::sizeSourceItem(frmMain::entryKey(w.lvItems->item(0)).mid(1).toInt()));
        Q_UNUSED(project);
    }

    // The preview picture, and the place buttons the item's switches enable.
    void previewAndButtons_data()
    {
        QTest::addColumn<int>("group");
        QTest::addColumn<int>("item");
        QTest::addColumn<QString>("enabled"); // fill, spacing, optimize, left, right as 0/1
        QTest::newRow("shelf: fill, spacing, optimize") << 12 << 102 << QStringLiteral("11100");
        QTest::newRow("standard: spacing only") << 11 << 101 << QStringLiteral("01000");
        QTest::newRow("hooks: left and right") << 21 << 107 << QStringLiteral("00011");
    }
    void previewAndButtons()
    {
        QFETCH(int, group);
        QFETCH(int, item);
        QFETCH(QString, enabled);
        frmMain &w = window();
        open();
        const auto record = gDBItems().items(item);
        writePicture(QStringLiteral("img/ItemPreviews/") + record->gPreviewImage, QSize(60, 45), "JPG");
        clickGroup(group);
        clickItem(item);
        QString seen;
        for (QWidget *c : std::initializer_list<QWidget *>{w.cmdPlaceFill, w.cOpt, w.chkOpt, w.cmdArtPlaceLeft, w.cmdArtPlaceRight})
            seen += c->isEnabled() ? u'1' : u'0';
        QCOMPARE(seen, enabled);
        QCOMPARE(w.picPreviewB->pixmap().size(), QSize(60, 45));
        QCOMPARE(w.picPreviewB->size(), QSize(60, 45));

        // A picture taller than the room left in the frame is shown smaller, in its proportions.
        writePicture(QStringLiteral("img/ItemPreviews/") + record->gPreviewImage, QSize(400, 300), "JPG");
        clickItem(item);
        const QSize shown = w.picPreviewB->pixmap().size();
        QVERIFY(w.picPreviewB->geometry().bottom() < w.frameArticles->height());
        QVERIFY(shown.height() < 300 && shown.height() > 0);
        QCOMPARE(shown.width() * 3 / 4, shown.height());

        // No picture: the file removed, no name, or a name that leaves the folder.
        QFile::remove(ProgramFolder::inside(QDir(ProgramFolder::path()).filePath(QStringLiteral("img/ItemPreviews")),
                                            record->gPreviewImage));
        clickItem(item);
        QVERIFY(w.picPreviewB->pixmap().isNull());
        const QString name = record->gPreviewImage;
        writePicture(QStringLiteral("img/") + name, QSize(120, 90), "JPG");
        for (const QString &other : {QString(), QStringLiteral("../") + name}) {
            record->gPreviewImage = other;
            clickItem(item);
            QVERIFY(w.picPreviewB->pixmap().isNull());
        }
        record->gPreviewImage = name;
    }

    // A group that is its own ancestor: the tree and the list are built and the calls return.
    void groupLoop()
    {
        const QString path = QDir(qEnvironmentVariable("SORN_TEST_HOME")).filePath(QStringLiteral("loop.db"));
        QFile::remove(path);
        QVERIFY(QFile::copy(TestSupport::demoCatalogue(), path));
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        // The same connection object on another file: the language keeps reading through it.
        const auto connectTo = [](const QString &file) {
            CatalogueLists::reset();
            QVERIFY(gCon().Connect(QStringLiteral("sqlite:") + file));
        };
        connectTo(path);
        // 30 under the top group 1 and under 31, 31 under 30; the feet (not placed from the
        // browser) and the module root (no price) in 30 beside the shelf.
        for (const char *sql : {"insert into item_groups (id, name, parent_id, type_id, guid, sort_order) values "
                                "(30, 'a', 1, 1, 'loop-a', 9), (31, 'b', 30, 1, 'loop-b', 1), (30, 'a', 31, 1, 'loop-a', 1)",
                                "insert into pc_rows (pc_id, guid) values (1, 'loop-a'), (1, 'loop-b')",
                                "update items set [insert] = 1 where id = 695",
                                "insert into ig_items (ig_id, item_id) values (30, 102), (30, 93), (30, 695), (31, 101)"})
            gCon().GetRecordset(QString::fromLatin1(sql));
        modMain::LoadCatalogue(CatalogueFixture::selection());

        frmMain &w = window();
        w.tvIG->clear();
        w.PopulateIGTreeView(nullptr, QVariant());
        QVERIFY(node(30));
        QVERIFY(node(31));
        open();
        clickGroup(30);
        QCOMPARE(keys(w.lvItems), QStringList({QStringLiteral("K102"), QStringLiteral("K101")}));
        QCOMPARE(CatalogueBrowser::listGroup(31).size(), size_t(2));
        QVERIFY(loggedProcedures().contains(QStringLiteral("frmMain/PopulateIGTreeView")));
        QVERIFY(loggedProcedures().contains(QStringLiteral("frmMain/ListItemsGroup")));
        QFile::remove(ProgramFolder::file(QStringLiteral("error.xml")));

        connectTo(TestSupport::demoCatalogue());
        modMain::LoadCatalogue(CatalogueFixture::selection());
        w.tvIG->clear();
        w.PopulateIGTreeView(nullptr, QVariant());
    }
};

SORN_TEST_MAIN(CatalogueBrowserTest)
#include "tst_cataloguebrowser.moc"
