#include "ModulesFixture.h"

#include "ProgramStartup.h"
#include "frmSaveModule.h"

#include <QComboBox>
#include <QStringEncoder>
#include <QTimer>

using namespace ModulesFixture;
using MainWindowFixture::loggedErrors;
using MainWindowFixture::loggedProcedures;

// The modules and favourites frames: group trees, module lists with the module and favourite
// files, the grey preview and the width box with its range.
class ModulesPanelTest : public QObject
{
    Q_OBJECT

    RecordingSurface design_{800, 600};
    RecordingSurface screen_{800, 600};
    RecordingSurface doors_{800, 33};
    MainWindowFixture::Translator translator_;

    QString modulesFolder() const { return TestSupport::programFolder() + QStringLiteral("/Projects/Modules"); }

    // Leaves the box as a user leaving it does.
    void leaveWidthBox()
    {
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(window().txtModuleWidth, &out);
    }

    bool widthBoxLocked() const
    {
        const QLineEdit *box = frmMain::instance().txtModuleWidth;
        return box->isReadOnly() && box->palette().color(QPalette::Base) == box->palette().color(QPalette::Button)
               && box->palette().color(QPalette::Base) != QColor(Qt::white);
    }

private slots:
    void initTestCase()
    {
        translator_.texts.insert(QStringLiteral("ERROR_NO_FOLDER"), QStringLiteral("No such folder"));
        TextTranslator::install(&translator_);
        QVERIFY(start(design_, screen_, doors_));
        // Files of the module folder that are no module, before and after a module by name.
        QStringEncoder utf16(QStringConverter::Utf16LE);
        TestSupport::writeFile(modulesFolder() + QStringLiteral("/A broken.sornmod"), utf16(QStringLiteral("ITEM\r\nno module\r\n")));
        TestSupport::writeFile(modulesFolder() + QStringLiteral("/B.txt"), "INFO\r\n");
        QDir().mkpath(modulesFolder() + QStringLiteral("/Subfolder.sornmod"));
    }
    void cleanupTestCase()
    {
        frmMain::release();
        ProgramState::reset();
    }
    void init()
    {
        QFile::remove(ProgramFolder::file(QStringLiteral("error.xml")));
        gProductConcept() = 1;
        window().txtModuleWidth->clear();
    }
    void cleanup()
    {
        ProgramState::closeProject();
        TestSupport::messages().clear();
    }

    // The trees hold the groups of their panel's type that belong to the product concept, each
    // under its parent, with the group's text in the language or else its name.
    void trees_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("productConcept");
        QTest::addColumn<QStringList>("nodes");
        QTest::newRow("modules, concept 1")
            << 1 << 1
            << QStringList{QStringLiteral("MG10 Modules"), QStringLiteral("  MG12 Shoe modules"),
                           QStringLiteral("MG11 Wardrobe modules"), QStringLiteral("MG14 Shelf units"),
                           QStringLiteral("MG15 Corner modules")};
        QTest::newRow("modules, concept 4: the group of concept 1 is left out")
            << 1 << 4
            << QStringList{QStringLiteral("MG10 Modules"), QStringLiteral("  MG12 Shoe modules"),
                           QStringLiteral("MG11 Wardrobe modules"), QStringLiteral("MG15 Corner modules")};
        QTest::newRow("favourites")
            << 2 << 1
            << QStringList{QStringLiteral("MG3 Basic solutions"), QStringLiteral("MG13 My favourites"),
                           QStringLiteral("MG20 Bedroom"), QStringLiteral("MG21 Hall"), QStringLiteral("MG22 Children's room"),
                           QStringLiteral("MG23 Walk-in closet"), QStringLiteral("MG24 Attic"), QStringLiteral("MG25 Office")};
    }
    void trees()
    {
        QFETCH(int, type);
        QFETCH(int, productConcept);
        QFETCH(QStringList, nodes);
        gProductConcept() = int16_t(productConcept);
        frmMain &w = window();
        w.PopulateMGTreeView(type);
        const QTreeWidget *tree = type == 1 ? w.tvMG : w.tvFG;
        QCOMPARE(ModulesFixture::nodes(tree), nodes);
        QVERIFY(tree->topLevelItem(0)->isExpanded());
        QVERIFY(tree->isHeaderHidden());
        QVERIFY(loggedProcedures().isEmpty());
    }

    // A group that is its own ancestor (possible where group ids are not unique) is left out
    // where it comes back, and the fill is logged once instead of never ending.
    void groupCycle()
    {
        const QString sql[] = {
            QStringLiteral("create table mg_copy as select * from module_groups"),
            QStringLiteral("drop table module_groups"),
            QStringLiteral("alter table mg_copy rename to module_groups"),
            QStringLiteral("insert into module_groups (id, parent_id, name, type_id, guid) values (90, null, 'Loop', 1, 'L90'), "
                           "(91, 90, 'Loop child', 1, 'L91'), (90, 91, 'Loop back', 1, 'L90')"),
            QStringLiteral("insert into pc_rows (pc_id, guid) values (1, 'L90'), (1, 'L91')"),
        };
        for (const QString &statement : sql)
            QVERIFY2(gCon().GetRecordset(statement).isValid(), qPrintable(statement));
        frmMain &w = window();
        w.PopulateMGTreeView(1);
        const QStringList shown = ModulesFixture::nodes(w.tvMG);
        QVERIFY(connectCopy(true)); // the demo groups again for the other tests
        QVERIFY2(shown.contains(QStringLiteral("MG90 Loop")), qPrintable(shown.join(u',')));
        QVERIFY(shown.contains(QStringLiteral("  MG91 Loop child")));
        QCOMPARE(shown.filter(QStringLiteral("MG90")).size(), 1);
        QCOMPARE(loggedProcedures(), QStringList{QStringLiteral("frmMain/PopulateMGTreeViewNode")});
        QCOMPARE(loggedErrors().first().number, 1000);
        w.PopulateMGTreeView(1);
    }

    // The list of the chosen group: database modules as "E" entries, then for groups 10 and 13
    // every module file of the panel's folder as a "U" entry, each listed when it belongs to the
    // product concept and to the project's interior model.
    void lists_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("group");
        QTest::addColumn<int>("productConcept");
        QTest::addColumn<int>("interiorModel"); // -2: no project open
        QTest::addColumn<QStringList>("entries");
        const QString tower = QStringLiteral("U") + QStringLiteral("Shelf tower.sornmod|Shelf tower.sornmod");
        const QString hanging = QStringLiteral("E4|Hanging 800 - Top shelf and clothes rail");
        const QString concept1 = QStringLiteral("E9|Hanging 600 - Top shelf and rail");
        const QString concept4 = QStringLiteral("E10|Hanging 600, second brand - Top shelf and rail");
        const QString model2 = QStringLiteral("E19|Hanging 600, walk-in - Top shelf and rail");
        QTest::newRow("modules of a group")
            << 1 << "MG11" << 1 << 0
            << QStringList{QStringLiteral("E1|Shelf tower - Track, two standards and four shelves"),
                           QStringLiteral("E2|Drawer unit - Frame on feet with drawers and a basket"),
                           QStringLiteral("E5|Shelf unit 738 - Side walls and shelves to measure"),
                           QStringLiteral("E6|Low shelf unit 638 - Low side walls and shelves")};
        QTest::newRow("empty description keeps the dash") << 1 << "MG15" << 1 << 0 << QStringList{QStringLiteral("E8|Side walls - ")};
        QTest::newRow("group 10 adds the module files, concept 1") << 1 << "MG10" << 1 << 0 << QStringList{hanging, concept1, tower};
        QTest::newRow("concept 4: modules of concept 1 left out") << 1 << "MG10" << 4 << 0 << QStringList{hanging, concept4};
        QTest::newRow("interior model 2") << 1 << "MG10" << 1 << 2 << QStringList{hanging, concept1, model2, tower};
        QTest::newRow("interior model 3: model 2 left out") << 1 << "MG10" << 1 << 3 << QStringList{hanging, concept1, tower};
        QTest::newRow("no project: bound modules left out") << 1 << "MG10" << 1 << -2 << QStringList{hanging, concept1, tower};
        QTest::newRow("a group without files") << 1 << "MG12" << 1 << 0
                                               << QStringList{QStringLiteral("E3|Shoe corner - Shoe stands and a shoe rack")};
        QTest::newRow("favourite files of group 13")
            << 2 << "MG13" << 1 << 0 << QStringList{QStringLiteral("UWardrobe 2400.sornfav|Wardrobe 2400.sornfav")};
        QTest::newRow("database favourites") << 2 << "MG3" << 1 << 0
                                             << QStringList{QStringLiteral("E14|Basic 2400 - A shelf module and a rail")};
        QTest::newRow("favourites of the other concept") << 2 << "MG20" << 4 << 1
                                                         << QStringList{QStringLiteral("E16|Bedroom 2400, own design - Shelves, hanging and drawers")};
    }
    void lists()
    {
        QFETCH(int, type);
        QFETCH(QString, group);
        QFETCH(int, productConcept);
        QFETCH(int, interiorModel);
        QFETCH(QStringList, entries);
        gProductConcept() = int16_t(productConcept);
        if (interiorModel != -2)
            openWall()->gInteriorModel = interiorModel;
        frmMain &w = window();
        w.PopulateMGTreeView(type);
        QFile::remove(ProgramFolder::file(QStringLiteral("error.xml"))); // the group chosen before, listed again
        QVERIFY(chooseGroup(type == 1 ? w.tvMG : w.tvFG, group));
        QCOMPARE(ModulesFixture::entries(type == 1 ? w.lvModules : w.lvFav), entries);
        // The files that are no module are logged, and the listing went on past them.
        const QStringList logged = loggedProcedures();
        QVERIFY(logged.isEmpty() || logged == QStringList(2, QStringLiteral("frmMain/loadModule")));
        QCOMPARE(logged.size(), group == QLatin1String("MG10") ? 2 : 0);
    }

    // Groups and entries clicked with the mouse, one after another: each click lists that group's
    // modules, or previews that entry, at once (not the one clicked before).
    void clicksFollowTheMouse_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QStringList>("groups");
        QTest::addColumn<QStringList>("firstKeys"); // the first entry listed after each click
        QTest::newRow("module groups") << 1 << QStringList{QStringLiteral("MG11"), QStringLiteral("MG15"), QStringLiteral("MG12")}
                                       << QStringList{QStringLiteral("E1"), QStringLiteral("E8"), QStringLiteral("E3")};
        QTest::newRow("favourite groups") << 2 << QStringList{QStringLiteral("MG3"), QStringLiteral("MG13"), QStringLiteral("MG3")}
                                          << QStringList{QStringLiteral("E14"), QStringLiteral("UWardrobe 2400.sornfav"),
                                                         QStringLiteral("E14")};
    }
    void clicksFollowTheMouse()
    {
        QFETCH(int, type);
        QFETCH(QStringList, groups);
        QFETCH(QStringList, firstKeys);
        openWall();
        frmMain &w = window();
        w.cPlaceCat->setCurrentIndex(type);
        QTreeWidget *tree = type == 1 ? w.tvMG : w.tvFG;
        QListWidget *list = type == 1 ? w.lvModules : w.lvFav;
        w.PopulateMGTreeView(type);
        QFile::remove(ProgramFolder::file(QStringLiteral("error.xml"))); // the files that are no module
        for (qsizetype i = 0; i < groups.size(); ++i) {
            QVERIFY(clickGroup(tree, groups[i]));
            QVERIFY2(!ModulesFixture::entries(list).isEmpty(), qPrintable(groups[i]));
            QCOMPARE(keyOf(list->item(0)), firstKeys[i]);
        }
    }
    void clickedModuleIsPreviewed()
    {
        auto project = openWall();
        frmMain &w = window();
        w.cPlaceCat->setCurrentIndex(1);
        QVERIFY(clickGroup(w.tvMG, QStringLiteral("MG11")));
        for (const QString &key : {QStringLiteral("E5"), QStringLiteral("E2"), QStringLiteral("E6")}) {
            QVERIFY(clickEntry(w.lvModules, key));
            QCOMPARE(int(project->gModelPreview.size()), 1);
            const auto expected = w.loadModule(1, key, true)->GetRoot();
            QCOMPARE(project->gModelPreview.front()->gName, expected->gName);
        }
    }

    // Without a chosen group the list is empty and the width box locked and grey.
    void noGroupChosen()
    {
        openWall();
        frmMain &w = window();
        QVERIFY(chooseModule(QStringLiteral("MG14"), QStringLiteral("E7")));
        QVERIFY(!widthBoxLocked());
        w.PopulateMGTreeView(1);
        w.tvMG->setCurrentItem(nullptr);
        w.tvMG->clearSelection();
        w.PopulateModules(1);
        QCOMPARE(w.lvModules->count(), 0);
        QVERIFY(widthBoxLocked());
        QVERIFY(!w.cmdModFill->isEnabled());
        QCOMPARE(w.lblModWidthMinMax->text(), QString());
        QVERIFY(gProject()->gModelPreview.empty());
    }

    // Group 10 without its folder: a box names the folder, and the database modules stay.
    void missingFolder()
    {
        openWall();
        const QString moved = modulesFolder() + QStringLiteral(".away");
        QVERIFY(QDir().rename(modulesFolder(), moved));
        TestSupport::messages().answer(Msg::Ok);
        frmMain &w = window();
        const bool chosen = chooseGroup(w.tvMG, QStringLiteral("MG10"));
        const QStringList listed = ModulesFixture::entries(w.lvModules);
        QVERIFY(QDir().rename(moved, modulesFolder()));
        QVERIFY(chosen);
        QCOMPARE(listed.size(), 2);
        QVERIFY(listed.first().startsWith(QStringLiteral("E4|")));
        const auto &shown = TestSupport::messages().shown();
        QCOMPARE(int(shown.size()), 1);
        QCOMPARE(shown.front().box.text,
                 QStringLiteral("No such folder : ") + QDir::toNativeSeparators(QDir(modulesFolder()).absolutePath()));
        QCOMPARE(shown.front().box.style, int(Msg::OkOnly));
        QCOMPARE(shown.front().box.title, QString());
    }

    // The chosen module in grey: at the marker, a floor-standing one at its stored height.
    void preview_data()
    {
        QTest::addColumn<QString>("group");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QPointF>("shift"); // from the stored place with the marker at (1000, 500)
        QTest::newRow("hung on the wall") << "MG11" << "E5" << QPointF(1000, 500);
        QTest::newRow("standing on the floor") << "MG11" << "E2" << QPointF(1000, 0);
        QTest::newRow("module file") << "MG10" << "UShelf tower.sornmod" << QPointF(1000, 500);
    }
    void preview()
    {
        QFETCH(QString, group);
        QFETCH(QString, key);
        QFETCH(QPointF, shift);
        auto project = openWall();
        frmMain &w = window();
        const size_t linesBefore = project->gArticles.size();
        const Currency totalBefore = project->CalcTotal(false);
        // At the marker's origin the preview stands at the stored place.
        QVERIFY(chooseGroup(w.tvMG, group));
        QFile::remove(ProgramFolder::file(QStringLiteral("error.xml"))); // the files that are no module
        design_.clearCalls();
        QVERIFY(chooseEntry(w.lvModules, key));
        QCOMPARE(int(project->gModelPreview.size()), 1);
        const QRectF stored = drawnIn(design_, PreviewGrey);
        QVERIFY(!stored.isEmpty());

        w.SetMarker(1000, 500, true);
        QVERIFY(project->gModelPreview.empty()); // moving the marker removes it
        design_.clearCalls();
        w.RedrawDesign();
        QVERIFY(drawnIn(design_, PreviewGrey).isEmpty());

        design_.clearCalls();
        QVERIFY(chooseEntry(w.lvModules, key));
        QCOMPARE(int(project->gModelPreview.size()), 1);
        QCOMPARE(drawnIn(design_, PreviewGrey), stored.translated(shift));
        // Neither in the design nor priced.
        QVERIFY(roots().empty());
        QCOMPARE(project->gArticles.size(), linesBefore);
        QCOMPARE(project->CalcTotal(false), totalBefore);
        QVERIFY(loggedProcedures().isEmpty());
    }

    // A favourite's preview stands where the favourite will stand, wherever the marker is.
    void favouritePreview()
    {
        auto project = openWall(2100, 50, 50);
        frmMain &w = window();
        w.SetMarker(1000, 500, true);
        QVERIFY(chooseGroup(w.tvFG, QStringLiteral("MG13")));
        QVERIFY(chooseEntry(w.lvFav, QStringLiteral("UWardrobe 2400.sornfav")));
        QCOMPARE(int(project->gModelPreview.size()), 1);
        const auto placed = w.loadModule(2, QStringLiteral("UWardrobe 2400.sornfav"), false);
        QVERIFY(placed && placed->GetRoot());
        const QRectF expected = treeBox(*placed->GetRoot());
        QCOMPARE(treeBox(*project->gModelPreview.front()), expected);
        QVERIFY(expected.left() >= 50 && expected.right() <= 2050);
        QVERIFY(roots().empty());
    }

    // The width box takes the chosen module's range when its width can change, and is locked
    // otherwise; leaving it clamps a number into the range and leaves any other text.
    void widthBox_data()
    {
        QTest::addColumn<QString>("group");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("range"); // empty: the box is locked
        QTest::addColumn<QString>("left");  // the text after leaving the box
        QTest::newRow("below the range") << "MG14" << "E7" << "300" << "(450-1200)" << "450";
        QTest::newRow("above the range") << "MG14" << "E7" << "1500" << "(450-1200)" << "1200";
        QTest::newRow("inside") << "MG14" << "E7" << "800" << "(450-1200)" << "800";
        QTest::newRow("the least") << "MG14" << "E7" << "450" << "(450-1200)" << "450";
        QTest::newRow("a fraction") << "MG14" << "E7" << "737.5" << "(450-1200)" << "737.5";
        QTest::newRow("no number") << "MG14" << "E7" << "abc" << "(450-1200)" << "abc";
        QTest::newRow("empty") << "MG14" << "E7" << "" << "(450-1200)" << "";
        QTest::newRow("no stretchable item") << "MG15" << "E8" << "12000" << "(0-10000)" << "10000";
        QTest::newRow("width cannot change") << "MG11" << "E1" << "" << "" << "";
    }
    void widthBox()
    {
        QFETCH(QString, group);
        QFETCH(QString, key);
        QFETCH(QString, typed);
        QFETCH(QString, range);
        QFETCH(QString, left);
        openWall();
        frmMain &w = window();
        QVERIFY(chooseModule(group, key));
        QCOMPARE(w.lblModWidthMinMax->text(), range);
        QCOMPARE(widthBoxLocked(), range.isEmpty());
        QCOMPARE(w.cmdModFill->isEnabled(), !range.isEmpty());
        if (!range.isEmpty())
            QCOMPARE(w.txtModuleWidth->palette().color(QPalette::Base), QColor(Qt::white));
        if (range.isEmpty())
            return;
        w.txtModuleWidth->setText(typed);
        leaveWidthBox();
        QCOMPARE(w.txtModuleWidth->text(), left);
        // Choosing the module again clamps the kept text to its range.
        if (left == typed) {
            w.txtModuleWidth->setText(QStringLiteral("5"));
            QVERIFY(chooseEntry(w.lvModules, key));
            QCOMPARE(w.txtModuleWidth->text(), range.mid(1, range.indexOf(u'-') - 1));
        }
    }

    // A module saved to the database is listed in its group afterwards.
    void savedModuleIsListed()
    {
        ProgramStartup::InstallHosts();
        auto project = openWall();
        auto shelf = std::make_shared<cItem>();
        shelf->gId = 101;
        shelf->gV = AxisVector(100, 0, 0);
        shelf->gCV = AxisVector(25, 2000, 30);
        project->currentView().gItems.push_back(shelf);
        frmMain &w = window();
        QVERIFY(chooseGroup(w.tvMG, QStringLiteral("MG10")));
        QVERIFY(!ModulesFixture::entries(w.lvModules).join(u',').contains(QStringLiteral("Corner piece")));
        auto *timer = new QTimer(this);
        timer->setInterval(0);
        connect(timer, &QTimer::timeout, this, [timer] {
            if (!frmSaveModule::IsLoaded() || !frmSaveModule::instance().isVisible())
                return;
            timer->stop();
            frmSaveModule &dialog = frmSaveModule::instance();
            dialog.cGroups->setEditText(QStringLiteral("Modules"));
            dialog.txtName->setText(QStringLiteral("Corner piece"));
            dialog.cmdOk->click();
        });
        timer->start();
        w.mnuModuleSaveDB_Click();
        delete timer;
        frmSaveModule::Unload();
        ProgramStartup::RemoveHosts();
        TextTranslator::install(&translator_);
        const QStringList listed = ModulesFixture::entries(w.lvModules);
        QVERIFY2(listed.filter(QStringLiteral("|Corner piece - ")).size() == 1, qPrintable(listed.join(u',')));
        QCOMPARE(ModulesFixture::nodes(w.tvMG).first(), QStringLiteral("MG10 Modules"));
    }
};

SORN_TEST_MAIN(ModulesPanelTest)
#include "tst_modulespanel.moc"
