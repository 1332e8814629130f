/*
 * Checks what the picture pickers are fed. Each Populate function of modMain clears a
 * RecordingPicViewer, sets its columns and groups, and adds group tabs and items. Items carry a
 * picture path under the program folder and a caption, and a picker may then select entries. The
 * test compares the recorded call texts. Demo tests load the demo catalogue through openDemo; the
 * filling and profile edge cases build a door tree with BuildDoorTypes and register articles,
 * materials and groups in the global lists. init clears queued messages and sets product concept
 * 1, and cleanup resets program state so nothing built here reaches the next test.
 */
#include "../catalogue/CatalogueFixture.h"
#include "../catalogue/SmallCatalogue.h"
#include "CDoorContainer.h"
#include "CLanguage.h"
#include "CatalogueLoader.h"
#include "DoorCatalogue.h"
#include "DoorChoices.h"
#include "ProgramState.h"
#include "RecordingPicViewer.h"
#include "SornError.h"
#include "modMain.h"

#include <QtTest/QtTest>

#include <functional>

namespace {

// Puts a new door at `index` whose fillings sit at positions 0, 1, … in list order; an empty list
// leaves a door with no fillings.
void setDoor(CDoorContainer &set, int32_t index, std::initializer_list<int32_t> fillings)
{
    auto door = std::make_shared<CDoor>();
    int32_t position = 0;
    for (const int32_t id : fillings) {
        auto filling = std::make_shared<CFilling>();
        filling->gId = id;
        door->gFillings.setItems(position++, filling);
    }
    set.gDoors.setItems(index, door);
}

// Registers material `id` through the fixture with its group (as text), colour and type; picker
// captions read colour then type, such as "Silver mirror".
std::shared_ptr<CDBMaterial> material(int32_t id, const QString &group, const QString &colour, const QString &type)
{
    auto record = Fixture::material(id);
    record->gGroupId = group;
    record->gColorDesc = colour;
    record->gMatDesc = type;
    return record;
}

// Registers group `id` whose GUID "GROUP<id>" is the text the fillings picker shows on its tab.
void materialGroup(int32_t id)
{
    auto group = std::make_shared<CDBMatGroup>();
    group->gId = id;
    group->gGUID = QStringLiteral("GROUP%1").arg(id);
    gDBMatGroups().setItems(id, group);
}

} // namespace

// The door pickers: on the demo catalogue with its language, and on small catalogues built in
// the lists for the fillings and profiles pickers' edge cases.
class DoorPickersTest : public QObject
{
    Q_OBJECT

private:
    // Program folder that every expected picture path starts with, read once in initTestCase.
    QString home_;

    void openDemo() { QVERIFY(CatalogueFixture::loadDemo()); }

    // Style 10, profile 20, 2 fillings: 30 31, 30 32, 33 31, 34 31, 35 31, 36 31, 37 31 (doors
    // 100 to 106). Fillings: 30 (mirror, group 2), 31 (no preview), 32 and 36 (wood, group 3; 36's
    // preview climbs out of its folder), 33 no article, 34 no material, 35 a material without
    // group, 37 a material of group 2.
    void fillingsTree()
    {
        std::vector<DoorTreeRow> rows;
        int32_t door = 100;
        for (const auto &[first, second] : std::vector<std::pair<int32_t, int32_t>>{
                 {30, 31}, {30, 32}, {33, 31}, {34, 31}, {35, 31}, {36, 31}, {37, 31}}) {
            // Each door takes two rows, positions 1 and 2, under style 10, profile 20 and a count
            // of two fillings.
            rows.push_back(DoorTreeRow{door, 1, first, 10, 20, 2});
            rows.push_back(DoorTreeRow{door, 2, second, 10, 20, 2});
            ++door;
        }
        BuildDoorTypes(gDoorTypes(), rows);
        materialGroup(2);
        materialGroup(3);
        material(1, QStringLiteral("2"), QStringLiteral("Silver"), QStringLiteral("mirror"));
        material(2, QStringLiteral("3"), QStringLiteral("Oak"), QStringLiteral("veneer"));
        // Group 77 of material 9 is never registered, so filling 35 has a material without a
        // group.
        material(9, QStringLiteral("77"), QStringLiteral("Odd"), QStringLiteral("stuff"));
        // The fourth list holds the article's material id. 34 gets none, 33 is never registered,
        // and 31's empty preview leads to missing.jpg.
        Fixture::article(30, 700, {{}, {}, {}, {1}})->gImagePreview = QStringLiteral("f30.jpg");
        Fixture::article(31, 700, {{}, {}, {}, {1}})->gImagePreview = QString();
        Fixture::article(32, 700, {{}, {}, {}, {2}})->gImagePreview = QStringLiteral("f32.jpg");
        Fixture::article(34, 700, {})->gImagePreview = QStringLiteral("f34.jpg");
        Fixture::article(35, 700, {{}, {}, {}, {9}})->gImagePreview = QStringLiteral("f35.jpg");
        Fixture::article(36, 700, {{}, {}, {}, {2}})->gImagePreview = QStringLiteral("../f36.jpg");
        Fixture::article(37, 700, {{}, {}, {}, {1}})->gImagePreview = QStringLiteral("f37.jpg");
    }

    QString fillingItem(int group, int id, const QString &picture, const QString &caption) const
    {
        // Expected AddItem text: group, article id, the quoted path under img/Fillings and the
        // quoted caption.
        return QStringLiteral("AddItem %1 %2 \"%3/img/Fillings/%4\" \"%5\"").arg(group).arg(id).arg(home_, picture, caption);
    }
    QString groupTab(int group) const
    {
        // Expected AddGroup text: the group id, its GUID as caption and the common tab picture.
        return QStringLiteral("AddGroup %1 \"GROUP%1\" \"%2/img/GUI/tab.jpg\"").arg(group).arg(home_);
    }

private slots:
    void initTestCase() { home_ = TestSupport::programFolder(); }
    void init()
    {
        TestSupport::messages().clear();
        gProductConcept() = 1;
    }
    void cleanup() { ProgramState::reset(); }

    void positionStops_data()
    {
        QTest::addColumn<int>("style");
        QTest::addColumn<int>("productConcept");
        QTest::addColumn<int>("doors");
        QTest::addColumn<bool>("ticked");
        QTest::addColumn<int>("expected");
        QTest::newRow("4 doors") << 3252 << 1 << 4 << true << 4;
        // Eight doors are capped at 6 stops; an unticked box, style 3253 and product concept 4
        // each give none.
        QTest::newRow("8 doors: at most 6") << 3252 << 1 << 8 << true << 6;
        QTest::newRow("not ticked") << 3252 << 1 << 4 << false << 0;
        QTest::newRow("style 3253") << 3253 << 1 << 4 << true << 0;
        QTest::newRow("product concept 4") << 3252 << 4 << 4 << true << 0;
    }
    void positionStops()
    {
        QFETCH(int, style);
        QFETCH(int, productConcept);
        QFETCH(int, doors);
        QFETCH(bool, ticked);
        QFETCH(int, expected);
        // The count depends on the global product concept, so it is set before asking.
        gProductConcept() = int16_t(productConcept);
        CDoorContainer set;
        set.LetStyle(style);
        set.LetNumDoors(doors);
        QCOMPARE(modMain::GetPositionStopCount(set, ticked), int16_t(expected));
    }

    void sidePanels()
    {
        openDemo();
        RecordingPicViewer viewer;
        modMain::PopulateSidePanelsViewer(viewer, 2000);
        const QString tab = home_ + QStringLiteral("/img/GUI/tab.jpg");
        const QString panels = home_ + QStringLiteral("/img/Panels/");
        // A group tab appears once, before its first item: panel 33 of group 5 follows group 8
        // without a second tab, and panel 31 is selected at the end.
        QCOMPARE(viewer.calls,
                 (QStringList{QStringLiteral("Clear"), QStringLiteral("ShowGroups true"), QStringLiteral("Columns 4"),
                              QStringLiteral("AddGroup 5 \"Side panels\" \"%1\"").arg(tab),
                              QStringLiteral("AddItem 5 31 \"%1panel_white.jpg\" \"White melamine\"").arg(panels),
                              QStringLiteral("AddGroup 8 \"Wood side panels\" \"%1\"").arg(tab),
                              QStringLiteral("AddItem 8 32 \"%1panel_oak.jpg\" \"Oak melamine\"").arg(panels),
                              QStringLiteral("AddItem 5 33 \"%1panel_anthracite.jpg\" \"Anthracite melamine\"").arg(panels),
                              QStringLiteral("SelectItem 31")}));

        viewer.calls.clear();
        modMain::PopulateSidePanelsViewer(viewer, 2800); // no panel that tall
        QCOMPARE(viewer.calls, (QStringList{QStringLiteral("Clear"), QStringLiteral("ShowGroups true"), QStringLiteral("Columns 4")}));

        // Product concept 4 has the blue tab.
        gProductConcept() = 4;
        viewer.calls.clear();
        modMain::PopulateSidePanelsViewer(viewer, 2000);
        QCOMPARE(viewer.only(QStringLiteral("AddGroup 5")),
                 QStringList{QStringLiteral("AddGroup 5 \"Side panels\" \"%1/img/GUI/tab_blue.jpg\"").arg(home_)});

        // A material the catalogue did not load: an error to the caller after what was added.
        gProductConcept() = 1;
        // Clearing material 32 makes the second panel fail. The 5 calls left are Clear,
        // ShowGroups, Columns, group 5 and panel 31, so the error comes before group 8's tab.
        gDBMaterials().setItems(32, nullptr);
        viewer.calls.clear();
        QCOMPARE(TestSupport::errorOf([&] { modMain::PopulateSidePanelsViewer(viewer, 2000); }), ErrNo::ObjectNotSet);
        QCOMPARE(viewer.calls.size(), 5);
    }

    void foldingMaterials()
    {
        openDemo();
        CDoorContainer set;
        set.LetStyle(3260);
        RecordingPicViewer viewer;
        // At 450.5 mm wide both folding materials are offered; at 600.5 none is, leaving Clear,
        // Columns and the empty group.
        modMain::PopulateFoldingMaterialsViewer(viewer, set, 450.5f, 2000.0f);
        const QString folder = home_ + QStringLiteral("/img/FoldingDoors/");
        QCOMPARE(viewer.calls, (QStringList{QStringLiteral("Clear"), QStringLiteral("Columns 6"), QStringLiteral("AddGroup 1 \"\" \"\""),
                                            QStringLiteral("AddItem 1 41 \"%1folding_white.jpg\" \"White laminate\"").arg(folder),
                                            QStringLiteral("AddItem 1 42 \"%1folding_oak.jpg\" \"Oak veneer\"").arg(folder)}));
        viewer.calls.clear();
        modMain::PopulateFoldingMaterialsViewer(viewer, set, 600.5f, 2000.0f);
        QCOMPARE(viewer.calls.size(), 3);
    }

    void profilesOfTheDemoStyle()
    {
        openDemo();
        // The profiles picker reads gDoorTypes, so the door types of style 3252 at 1000 × 2400 are
        // loaded first.
        modMain::LoadDoorTypes(3252, 1000, 2400, false);
        CDoorContainer set;
        set.LetStyle(3252);
        RecordingPicViewer viewer;
        modMain::PopulateProfilesViewer(viewer, set);
        const QString folder = home_ + QStringLiteral("/img/Profiles/Previews/");
        // The door without profile (node 0) gets no entry.
        QCOMPARE(viewer.calls, (QStringList{QStringLiteral("Clear"), QStringLiteral("Columns 4"), QStringLiteral("AddGroup 1 \"\" \"\""),
                                            QStringLiteral("AddItem 1 3300 \"%1profile_silver_preview.jpg\" \"Silver aluminium\"").arg(folder),
                                            QStringLiteral("AddItem 1 3301 \"%1profile_white_preview.jpg\" \"White aluminium\"").arg(folder)}));
    }

    void profilesWithoutMaterialOrArticle()
    {
        // Three profiles under style 10: 20 has an article with a material, 21 an article without
        // one, and 22 no article at all.
        BuildDoorTypes(gDoorTypes(), {DoorTreeRow{100, 1, 30, 10, 20, 1}, DoorTreeRow{101, 1, 30, 10, 21, 1},
                                      DoorTreeRow{102, 1, 30, 10, 22, 1}});
        material(1, QStringLiteral("4"), QStringLiteral("Silver"), QStringLiteral("aluminium"));
        Fixture::article(20, 701, {{}, {}, {}, {1}})->gImagePreview = QStringLiteral("p20.jpg");
        Fixture::article(21, 701, {})->gImagePreview = QStringLiteral("p21.jpg");
        CDoorContainer set;
        set.LetStyle(10);
        RecordingPicViewer viewer;
        modMain::PopulateProfilesViewer(viewer, set);
        const QString folder = home_ + QStringLiteral("/img/Profiles/Previews/");
        // Profile 22 gets no entry, and 21 is shown with the caption [missing].
        QCOMPARE(viewer.only(QStringLiteral("AddItem")),
                 (QStringList{QStringLiteral("AddItem 1 20 \"%1p20.jpg\" \"Silver aluminium\"").arg(folder),
                              QStringLiteral("AddItem 1 21 \"%1p21.jpg\" \"[missing]\"").arg(folder)}));

        set.LetStyle(11); // not in the tree: the empty group only
        viewer.calls.clear();
        modMain::PopulateProfilesViewer(viewer, set);
        QCOMPARE(viewer.calls, (QStringList{QStringLiteral("Clear"), QStringLiteral("Columns 4"), QStringLiteral("AddGroup 1 \"\" \"\"")}));
    }

    void fillingsOfTheFirstPosition()
    {
        fillingsTree();
        CDoorContainer set;
        set.LetStyle(10);
        set.gProfile = 20;
        set.LetNumFillings(2);
        // With no selection the first filling position is offered; the three Ok answers close the
        // error boxes raised for 33, 34 and 35.
        set.SetSelection(-1, -1);
        for (int i = 0; i < 3; ++i)
            TestSupport::messages().answer(Msg::Ok);
        RecordingPicViewer viewer;
        modMain::PopulateFillingsViewer(viewer, set, 6);
        // The first fillings in door order are 30, 33, 34, 35, 36 and 37. 33, 34 and 35 are
        // dropped with an error each, and 36's preview leaves its folder and becomes missing.jpg.
        // 37 joins group 2 without a second tab.
        QCOMPARE(viewer.calls, (QStringList{QStringLiteral("Clear"), QStringLiteral("Columns 6"), QStringLiteral("ShowGroups true"),
                                            groupTab(2), fillingItem(2, 30, QStringLiteral("f30.jpg"), QStringLiteral("Silver mirror")),
                                            groupTab(3), fillingItem(3, 36, QStringLiteral("missing.jpg"), QStringLiteral("Oak veneer")),
                                            fillingItem(2, 37, QStringLiteral("f37.jpg"), QStringLiteral("Silver mirror")),
                                            QStringLiteral("SelectItem 0"), QStringLiteral("SelectItem 1"), QStringLiteral("SelectItem 2")}));
        const auto &shown = TestSupport::messages().shown();
        QCOMPARE(int(shown.size()), 3);
        QCOMPARE(shown[0].box.text, QStringLiteral("Error: Missing article for filling"));
        QCOMPARE(shown[1].box.text, QStringLiteral("Error: Missing material for article 34"));
        QCOMPARE(shown[2].box.text, QStringLiteral("Error: Missing material group for material 9"));
        for (const auto &box : shown)
            QCOMPARE(box.box.style, int(Msg::OkOnly));
    }

    void fillingsFollowTheChosenPath_data()
    {
        QTest::addColumn<QList<int>>("door"); // the fillings of the selected door 1
        QTest::addColumn<int>("position");
        QTest::addColumn<QStringList>("items");
        // Doors 100 and 101 start with 30, so after 30 the picker offers 31 and 32; only door 105
        // starts with 36, and it goes on with 31.
        QTest::newRow("after 30: its two followers") << QList<int>{30, 32} << 1
                                                     << QStringList{QStringLiteral("2 31 missing.jpg"), QStringLiteral("3 32 f32.jpg")};
        QTest::newRow("after 36: one") << QList<int>{36, 32} << 1 << QStringList{QStringLiteral("2 31 missing.jpg")};
        QTest::newRow("position 0 ignores the door") << QList<int>{99} << 0
                                                     << QStringList{QStringLiteral("2 30 f30.jpg"), QStringLiteral("3 36 missing.jpg"),
                                                                    QStringLiteral("2 37 f37.jpg")};
        // 32 is no first filling, so the path dies at once; past position 1 the layout is still
        // sent but no item.
        QTest::newRow("a dead path offers nothing") << QList<int>{32, 31} << 1 << QStringList{};
        QTest::newRow("past the last position: nothing") << QList<int>{30, 31} << 2 << QStringList{};
    }
    void fillingsFollowTheChosenPath()
    {
        QFETCH(QList<int>, door);
        QFETCH(int, position);
        QFETCH(QStringList, items);
        fillingsTree();
        CDoorContainer set;
        set.LetStyle(10);
        set.gProfile = 20;
        set.LetNumFillings(2);
        // Door 0 holds fillings that lie on no path; only the selected door 1 steers the picker.
        setDoor(set, 0, {33, 33});
        auto selected = std::make_shared<CDoor>();
        for (int j = 0; j < door.size(); ++j) {
            auto filling = std::make_shared<CFilling>();
            filling->gId = door[j];
            selected->gFillings.setItems(j, filling);
        }
        set.gDoors.setItems(1, selected);
        set.SetSelection(1, position);
        // Position 0 meets the same three faulty first fillings as above, so their boxes need
        // answers.
        if (position == 0) {
            for (int i = 0; i < 3; ++i)
                TestSupport::messages().answer(Msg::Ok);
        }
        RecordingPicViewer viewer;
        modMain::PopulateFillingsViewer(viewer, set, 4);
        QStringList got;
        // Reduces each AddItem to group, id and file name, dropping the program folder.
        static const QRegularExpression item(QStringLiteral("^AddItem (\\d+) (\\d+) \"[^\"]*/img/Fillings/([^\"]*)\""));
        for (const QString &call : viewer.only(QStringLiteral("AddItem"))) {
            const auto match = item.match(call);
            QVERIFY2(match.hasMatch(), qPrintable(call));
            got << match.captured(1) + u' ' + match.captured(2) + u' ' + match.captured(3);
        }
        QCOMPARE(got, items);
        // Only the dead path stops right after Clear; every other row sends Columns and ShowGroups
        // next.
        if (QByteArray(QTest::currentDataTag()).startsWith("a dead path"))
            QCOMPARE(viewer.calls, QStringList{QStringLiteral("Clear")});
        else
            QCOMPARE(viewer.calls.mid(1, 2), (QStringList{QStringLiteral("Columns 4"), QStringLiteral("ShowGroups true")}));
    }

    void fillingsWithoutTreeOrDoor()
    {
        fillingsTree();
        CDoorContainer set;
        set.LetStyle(10);
        set.gProfile = 20;
        set.LetNumFillings(3); // no node for 3 fillings
        RecordingPicViewer viewer;
        modMain::PopulateFillingsViewer(viewer, set, 6);
        // Without a tree node for three fillings the picker only clears.
        QCOMPARE(viewer.calls, QStringList{QStringLiteral("Clear")});

        // A selected door without the fillings to walk is an error to the caller.
        set.LetNumFillings(2);
        // Door 4 does not exist, and after that a door 4 with no fillings fails the same way.
        set.SetSelection(4, 1);
        viewer.calls.clear();
        QCOMPARE(TestSupport::errorOf([&] { modMain::PopulateFillingsViewer(viewer, set, 6); }), ErrNo::ObjectNotSet);
        setDoor(set, 4, {});
        QCOMPARE(TestSupport::errorOf([&] { modMain::PopulateFillingsViewer(viewer, set, 6); }), ErrNo::ObjectNotSet);
    }

    void fillingsOfTheDemoCatalogue()
    {
        openDemo();
        modMain::LoadDoorTypes(3252, 1000, 2400, false);
        CDoorContainer set;
        set.LetStyle(3252);
        set.gProfile = 3300;
        set.LetNumDoors(2);
        set.LetNumFillings(4);
        // Validate creates the two doors along the first path and returns false because it changed
        // the set.
        QVERIFY(!set.Validate()); // doors created along the first path
        set.SetSelection(0, 0);
        set.SetFilling(3310);
        set.SetSelection(0, 1);
        set.SetFilling(3313);
        set.SetSelection(0, 2);
        RecordingPicViewer viewer;
        modMain::PopulateFillingsViewer(viewer, set, 6);
        // Mirror then oak: only the alternating sequence goes on, with mirror.
        QCOMPARE(viewer.only(QStringLiteral("AddItem")),
                 QStringList{QStringLiteral("AddItem 2 3310 \"%1/img/Fillings/fill_mirror_preview.jpg\" \"Silver mirror\"").arg(home_)});
        QCOMPARE(viewer.only(QStringLiteral("AddGroup")),
                 QStringList{QStringLiteral("AddGroup 2 \"Mirror and glass\" \"%1/img/GUI/tab.jpg\"").arg(home_)});
    }
};

SORN_TEST_MAIN(DoorPickersTest)
#include "tst_doorpickers.moc"
