/*
 * Tests CDoorContainer, the door set, against a small door tree, a door-limits catalogue and
 * recording objects. It covers filling selection, validation with repair, catalogue limits and
 * their cache, and door widths. It also covers fitting fixed-width doors into openings, the joints
 * placed objects must avoid, the door information file and the calls that feed the door preview
 * control. loadTree builds the tree into gDoorTypes, the limit and width tests open the doorlimits
 * database, and the info and preview tests register articles through doorArticles and
 * previewCatalogue. init resets the home folder and clears the tree; cleanup clears tree and lists
 * and removes the file viewer, so each test sees only what it builds.
 */
#include "../catalogue/CatalogueFixture.h"
#include "../catalogue/SmallCatalogue.h"
#include "CDoorContainer.h"
#include "ComStandIn.h"
#include "ControlHost.h"
#include "DoorCatalogue.h"
#include "FileViewer.h"
#include "PicturePaths.h"
#include "RecordingDispatch.h"
#include "SornError.h"
#include "SornProject.h"
#include "TextFile.h"
#include "modMain.h"

#include <QLibrary>
#include <QtTest/QtTest>

#include <functional>

namespace {

// Takes profile, count and style in that order and places them in DoorTreeRow's order, with style
// before profile and count last.
DoorTreeRow row(int32_t door, int32_t order, int32_t filling, int32_t profile, int32_t count, int32_t type)
{
    return DoorTreeRow{door, order, filling, type, profile, count};
}

// Style 10: profile 20 with 2 fillings (30 31 = door 100, 30 32 = 101, 31 31 = 102) and 1 filling
// (30 = 103), profile 21 with 2 fillings (32 32 = 104). Style 11: profile 22 with 3 fillings
// (30 30 30 = 105).
void loadTree()
{
    BuildDoorTypes(gDoorTypes(), {row(100, 1, 30, 20, 2, 10), row(100, 2, 31, 20, 2, 10), row(101, 1, 30, 20, 2, 10),
                                  row(101, 2, 32, 20, 2, 10), row(102, 1, 31, 20, 2, 10), row(102, 2, 31, 20, 2, 10),
                                  row(103, 1, 30, 20, 1, 10), row(104, 1, 32, 21, 2, 10), row(104, 2, 32, 21, 2, 10),
                                  row(105, 1, 30, 22, 3, 11), row(105, 2, 30, 22, 3, 11), row(105, 3, 30, 22, 3, 11)});
}

// Puts a new door at `index` with fillings at positions 0, 1, … in list order; an empty list gives
// a door without fillings.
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

// "style/profile doors x fillings" and each door as "[article: fillings]", '-' for a hole.
QString state(const CDoorContainer &set)
{
    // Holes are printed only up to the last index used. For example, doors 0 and 1 missing and
    // door 2 with only position 1 filled reads "10/20 3x2 - - [0: - 32]".
    QString text = QStringLiteral("%1/%2 %3x%4").arg(set.Style()).arg(set.gProfile).arg(set.NumDoors()).arg(set.NumFillings());
    for (int32_t i = 0; i <= set.gDoors.GetLastIndex(); ++i) {
        const auto door = set.gDoors[i];
        if (!door) {
            text += QStringLiteral(" -");
            continue;
        }
        QStringList fillings;
        for (int32_t j = 0; j <= door->gFillings.GetLastIndex(); ++j)
            fillings << (door->gFillings[j] ? QString::number(door->gFillings[j]->gId) : QStringLiteral("-"));
        text += QStringLiteral(" [%1: %2]").arg(door->gArtId).arg(fillings.join(u' '));
    }
    return text;
}

// A project of one wall view, the opening `width` mm wide and the doors overlapping `overlap` mm.
std::unique_ptr<SornProject> openingProject(int width, int overlap)
{
    auto project = std::make_unique<SornProject>();
    project->TotalViews = 1;
    project->CreateViews();
    project->LetWidth(int16_t(width));
    // DoorWidth and the joint tests read this overlap together with the width.
    project->Overlap = int16_t(overlap);
    return project;
}

using Setup = std::function<void(CDoorContainer &)>;

Setup configured(int32_t style, int32_t profile, int32_t doors, int32_t fillings, Setup more = {})
{
    // Captures by value, so the Setup outlives the data function's locals. `more` runs after the
    // counts, so it can add doors and selections on top of them.
    return [=](CDoorContainer &set) {
        set.LetStyle(style);
        set.gProfile = profile;
        set.LetNumDoors(doors);
        set.LetNumFillings(fillings);
        if (more)
            more(set);
    };
}

} // namespace

// Lets Setup, the id vector and the band vector travel as QTest data columns.
Q_DECLARE_METATYPE(Setup)
Q_DECLARE_METATYPE(std::vector<int32_t>)
Q_DECLARE_METATYPE(std::vector<CDoorContainer::OpeningBand>)

// The door set: selection and fillings, validation against the door catalogue tree, limits,
// door width and joints, the door information file and the feeding of the door preview.
class DoorSetTest : public QObject
{
    Q_OBJECT

private slots:
    void cleanupTestCase()
    {
        CatalogueLists::reset();
        resetGCon();
    }
    void init()
    {
        TestSupport::resetHome();
        gDoorTypes().Clear();
    }
    void cleanup()
    {
        gDoorTypes().Clear();
        CatalogueLists::reset();
        FileViewer::install({});
    }

    void fillingsBySelection_data()
    {
        QTest::addColumn<Setup>("setup");
        QTest::addColumn<int>("filling");
        QTest::addColumn<QString>("expected");
        QTest::newRow("a new set has door 0, position 0 selected")
            << configured(10, 20, 2, 2) << 31 << QStringLiteral("10/20 2x2 [0: 31]");
        QTest::newRow("no selection: every position of every door, created")
            << configured(10, 20, 2, 2, [](CDoorContainer &s) { s.SetSelection(-1, -1); }) << 31
            << QStringLiteral("10/20 2x2 [0: 31 31] [0: 31 31]");
        QTest::newRow("a selected position only, the doors before it not created")
            << configured(10, 20, 3, 2, [](CDoorContainer &s) { s.SetSelection(2, 1); }) << 32
            << QStringLiteral("10/20 3x2 - - [0: - 32]");
        QTest::newRow("door -1 with a filling: no selection")
            << configured(10, 20, 1, 1, [](CDoorContainer &s) { s.SetSelection(-1, 0); }) << 30
            << QStringLiteral("10/20 1x1 [0: 30]");
        QTest::newRow("existing fillings are overwritten, others kept")
            << configured(10, 20, 1, 2, [](CDoorContainer &s) { setDoor(s, 0, {30, 31, 33}); s.SetSelection(0, 1); }) << 32
            << QStringLiteral("10/20 1x2 [0: 30 32 33]");
    }
    void fillingsBySelection()
    {
        QFETCH(Setup, setup);
        QFETCH(int, filling);
        QFETCH(QString, expected);
        CDoorContainer set;
        // Checks the default selection before the setup changes it.
        QCOMPARE(set.gSelDoor, 0);
        QCOMPARE(set.gSelFilling, 0);
        setup(set);
        set.SetFilling(filling);
        QCOMPARE(state(set), expected);
    }

    void getFilling_data()
    {
        QTest::addColumn<int>("door");
        QTest::addColumn<int>("filling");
        QTest::addColumn<int>("expected");
        QTest::newRow("present") << 1 << 1 << 32;
        // Door 3 is an empty door, so any position there is a hole; -1 on either side means
        // nothing is selected, and every such case gives -1.
        QTest::newRow("no door there") << 2 << 0 << -1;
        QTest::newRow("no filling there") << 0 << 2 << -1;
        QTest::newRow("a hole between fillings") << 3 << 0 << -1;
        QTest::newRow("no door selected") << -1 << 0 << -1;
        QTest::newRow("no filling selected") << 0 << -1 << -1;
    }
    void getFilling()
    {
        QFETCH(int, door);
        QFETCH(int, filling);
        QFETCH(int, expected);
        CDoorContainer set;
        setDoor(set, 0, {30, 31});
        setDoor(set, 1, {30, 32});
        set.gDoors.setItems(3, std::make_shared<CDoor>());
        set.SetSelection(door, filling);
        QCOMPARE(set.GetFilling(), expected);
    }

    void validate_data()
    {
        QTest::addColumn<Setup>("setup");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QString>("repairs"); // what Validate lists as put in
        QTest::newRow("a valid set names its door articles")
            << configured(10, 20, 2, 2, [](CDoorContainer &s) { setDoor(s, 0, {30, 32}); setDoor(s, 1, {31, 31}); }) << true
            << QStringLiteral("10/20 2x2 [101: 30 32] [102: 31 31]") << QString();
        QTest::newRow("an unknown style: the first type, the profile kept when it is one of it")
            << configured(99, 21, 0, 2) << false << QStringLiteral("10/21 0x2") << QString();
        QTest::newRow("an unknown style and a profile of another type: its first profile")
            << configured(99, 22, 0, 2) << false << QStringLiteral("10/20 0x2") << QStringLiteral("profile");
        // Profile 20 is not among style 11's, so its only profile, 22, replaces it.
        QTest::newRow("a profile not of the style") << configured(11, 20, 0, 0) << false << QStringLiteral("11/22 0x0")
                                                    << QStringLiteral("profile");
        QTest::newRow("no doors: style and profile only, the count stays")
            << configured(10, 20, 0, 4) << true << QStringLiteral("10/20 0x4") << QString();
        QTest::newRow("a count not offered becomes the first offered, no fault, and is listed")
            << configured(10, 20, 1, 4, [](CDoorContainer &s) { setDoor(s, 0, {30, 31}); }) << true
            << QStringLiteral("10/20 1x2 [100: 30 31]") << QStringLiteral("fillings 4");
        QTest::newRow("missing doors and fillings follow the first path")
            << configured(10, 20, 2, 2, [](CDoorContainer &s) { setDoor(s, 1, {31}); }) << false
            << QStringLiteral("10/20 2x2 [100: 30 31] [102: 31 31]") << QStringLiteral("door 0, filling 1.1");
        QTest::newRow("a filling off the path becomes the first child there, the path goes on")
            << configured(10, 20, 1, 2, [](CDoorContainer &s) { setDoor(s, 0, {32, 32}); }) << false
            << QStringLiteral("10/20 1x2 [101: 30 32]") << QStringLiteral("filling 0.0");
        QTest::newRow("doors and positions past the counts are left alone")
            << configured(10, 20, 1, 1, [](CDoorContainer &s) { setDoor(s, 0, {30, 99}); setDoor(s, 1, {99}); }) << true
            << QStringLiteral("10/20 1x1 [103: 30 99] [0: 99]") << QString();
        QTest::newRow("three fillings of the other style")
            << configured(11, 22, 1, 3) << false << QStringLiteral("11/22 1x3 [105: 30 30 30]")
            << QStringLiteral("door 0");
    }
    void validate()
    {
        QFETCH(Setup, setup);
        QFETCH(bool, valid);
        QFETCH(QString, expected);
        QFETCH(QString, repairs);
        loadTree();
        CDoorContainer set;
        setup(set);
        std::vector<DoorSetRepair> listed;
        // Validate appends each repair to `listed` in order and returns true only when it changed
        // nothing.
        QCOMPARE(set.Validate(&listed), valid);
        QCOMPARE(state(set), expected);
        QStringList texts;
        // Turns each repair into the short text of the data row, with the replaced count for
        // NumFillings.
        for (const DoorSetRepair &repair : listed) {
            if (repair.kind == DoorSetRepair::Door)
                texts << QStringLiteral("door %1").arg(repair.door);
            else if (repair.kind == DoorSetRepair::Filling)
                texts << QStringLiteral("filling %1.%2").arg(repair.door).arg(repair.filling);
            else if (repair.kind == DoorSetRepair::NumFillings)
                texts << QStringLiteral("fillings %1").arg(repair.replaced);
            else
                texts << QStringLiteral("profile");
        }
        QCOMPARE(texts.join(QStringLiteral(", ")), repairs);
        listed.clear();
        QCOMPARE(set.Validate(&listed), true); // repaired once, valid after
        QVERIFY(listed.empty());
    }

    void validateWithoutDoorTypesChangesNothing()
    {
        CDoorContainer set;
        configured(10, 20, 2, 2, [](CDoorContainer &s) { setDoor(s, 0, {32, 32}); })(set);
        // With gDoorTypes cleared in init there is nothing to check against, so Validate returns
        // false and leaves the set unchanged.
        QCOMPARE(set.Validate(), false);
        QCOMPARE(state(set), QStringLiteral("10/20 2x2 [0: 32 32]"));
    }

    void noMatchingDoorLeavesNothingToValidateAgainst()
    {
        QVERIFY(CatalogueFixture::open(QStringLiteral("doorlimits"), {QStringLiteral("doorlimits.sql")}));
        gRegionId() = 1;
        gProductConcept() = 1;
        loadTree();
        // LoadDoorTypes replaces the tree loaded just before, so the tree ends empty.
        modMain::LoadDoorTypes(10, 900, 2000, false); // no priced door article with fillings
        QCOMPARE(gDoorTypes().size(), 0);
        CDoorContainer set;
        configured(12, 20, 1, 2, [](CDoorContainer &s) { setDoor(s, 0, {32, 32}); })(set);
        QCOMPARE(set.Validate(), false);
        QCOMPARE(state(set), QStringLiteral("12/20 1x2 [0: 32 32]"));
    }

    void doorWidth_data()
    {
        QTest::addColumn<int>("doors");
        QTest::addColumn<int>("expected");
        // Door width = (opening + (doors − 1) × overlap) / doors, floored: (3000 + 50) / 2 = 1525
        // and (3000 + 100) / 3 = 1033. One door needs no joint, and zero or negative counts give
        // 0.
        QTest::newRow("2 doors") << 2 << 1525;
        QTest::newRow("3 doors: 3100 / 3 floored") << 3 << 1033;
        QTest::newRow("1 door") << 1 << 3000;
        QTest::newRow("no doors") << 0 << 0;
        QTest::newRow("a negative count") << -2 << 0;
    }
    void doorWidth()
    {
        QFETCH(int, doors);
        QFETCH(int, expected);
        const auto project = openingProject(3000, 50);
        QCOMPARE(project->DoorWidth(), int16_t(0)); // no door set yet
        project->gDoors()->LetNumDoors(doors);
        QCOMPARE(project->DoorWidth(), int16_t(expected));
    }

    // The project's door width is the width the door catalogue is read with: a fixed catalogue
    // width where the set's doors have one, the exact width rounded down for doors made to
    // measure. Style 10 has free widths and a fixed 900, 11 free widths only, 14 fixed widths of
    // 800 and 1000 only.
    void doorWidthOfAStyle_data()
    {
        QTest::addColumn<int>("style");
        QTest::addColumn<bool>("isFixed");
        QTest::addColumn<int>("doors");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("overlap");
        QTest::addColumn<int>("expected");
        // (3100 + 3 × 33) / 4 = 799.75 and (3203 + 3 × 266) / 4 = 1000.25 become style 14's fixed
        // 800 and 1000.
        QTest::newRow("fixed only: 799.75 is 800") << 14 << false << 4 << 3100 << 33 << 800;
        QTest::newRow("fixed only: 1000.25 is 1000") << 14 << false << 4 << 3203 << 266 << 1000;
        // With the fixed width chosen on style 10, (2599 + 100) / 3 = 899.67 becomes its fixed
        // 900.
        QTest::newRow("fixed chosen: 899.67 is 900") << 10 << true << 3 << 2599 << 50 << 900;
        // Where both are offered, 3599 / 4 = 899.75 takes the fixed 900, but 1801 / 2 = 900.5 is
        // made to measure and floored to 900.
        QTest::newRow("free and fixed: 899.75 is the fixed 900") << 10 << false << 4 << 3599 << 0 << 900;
        QTest::newRow("free and fixed: 900.5 is a free 900") << 10 << false << 2 << 1801 << 0 << 900;
        QTest::newRow("free and fixed: 1033.3 rounded down") << 10 << false << 3 << 3000 << 50 << 1033;
        // Free widths are floored: (2401 + 50) / 2 = 1225.5 gives 1225 and (2401 + 100) / 3 =
        // 833.67 gives 833.
        QTest::newRow("free only: 1225.5 rounded down, not to even") << 11 << false << 2 << 2401 << 50 << 1225;
        QTest::newRow("free only: 833.67 rounded down, not up") << 11 << false << 3 << 2401 << 50 << 833;
    }
    void doorWidthOfAStyle()
    {
        QFETCH(int, style);
        QFETCH(bool, isFixed);
        QFETCH(int, doors);
        QFETCH(int, width);
        QFETCH(int, overlap);
        QFETCH(int, expected);
        QVERIFY(CatalogueFixture::open(QStringLiteral("doorlimits"), {QStringLiteral("doorlimits.sql")}));
        const auto project = openingProject(width, overlap);
        // The set belongs to the project, so DoorWidth sees the style, flag and count set on it.
        CDoorContainer &set = *project->gDoors();
        set.LetStyle(style);
        set.LetIsFixed(isFixed);
        set.LetNumDoors(doors);
        QCOMPARE(project->DoorWidth(), int16_t(expected));
        // The doors are read from the catalogue at that width.
        QCOMPARE(set.DoorTypesSizeFor(width, overlap).width, expected);
    }

    // The one door width the door catalogue is read with. Style 10 has free widths and a fixed
    // 900, 11 free widths only, 14 fixed widths of 800 and 1000 only.
    void doorTypesSize_data()
    {
        QTest::addColumn<int>("style");
        QTest::addColumn<bool>("isFixed");
        QTest::addColumn<int>("doors");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("overlap");
        QTest::addColumn<int>("expected");
        QTest::addColumn<bool>("fixedWidth");
        QTest::newRow("free: 1033.3 rounded down") << 11 << false << 3 << 3000 << 50 << 1033 << false;
        // 2999 / 4 = 749.75 floors to 749.
        QTest::newRow("free: 749.75 rounded down, not up") << 11 << false << 4 << 2999 << 0 << 749 << false;
        QTest::newRow("free and fixed: 899.75 is the fixed 900") << 10 << false << 4 << 3599 << 0 << 900 << true;
        // 1799 / 2 = 899.5 is still taken as the fixed 900, as 899.75 is; 900.5 above it is read
        // as a free width.
        QTest::newRow("free and fixed: 899.5 is the fixed 900") << 10 << false << 2 << 1799 << 0 << 900 << true;
        QTest::newRow("free and fixed: 900.5 is a free 900") << 10 << false << 2 << 1801 << 0 << 900 << false;
        // Two doors over 1400 without overlap are 700 each; with the fixed width chosen, 900 is
        // returned as fixed.
        QTest::newRow("fixed chosen: 700 without overlap, the 900 that closes it") << 10 << true << 2 << 1400 << 0
                                                                                << 900 << true;
        QTest::newRow("fixed only: 799.75 is 800") << 14 << false << 4 << 2401 << 266 << 800 << true;
        QTest::newRow("fixed only: 1000.25 is 1000") << 14 << false << 4 << 3203 << 266 << 1000 << true;
        // 600 per door is below 800, and 800 is returned as fixed.
        QTest::newRow("fixed only, no overlap: 600 a door, 800 close it") << 14 << false << 4 << 2400 << 0 << 800
                                                                          << true;
        // Two doors of 800 fill 1600 exactly without overlapping; that does not count as closing,
        // so 1000 is returned.
        QTest::newRow("fixed only, no overlap: two doors of 800 only touch 1600, 1000")
            << 14 << false << 2 << 1600 << 0 << 1000 << true;
        // 3100 / 3 = 1033.3 matches neither 800 nor 1000; the floored 1033 is returned, still
        // marked fixed.
        QTest::newRow("fixed only: 1033.3 is no width of the style") << 14 << false << 3 << 3000 << 50 << 1033 << true;
        // No doors give width 0, not fixed.
        QTest::newRow("no doors") << 14 << false << 0 << 3000 << 50 << 0 << false;
    }
    void doorTypesSize()
    {
        QFETCH(int, style);
        QFETCH(bool, isFixed);
        QFETCH(int, doors);
        QFETCH(int, width);
        QFETCH(int, overlap);
        QFETCH(int, expected);
        QFETCH(bool, fixedWidth);
        QVERIFY(CatalogueFixture::open(QStringLiteral("doorlimits"), {QStringLiteral("doorlimits.sql")}));
        CDoorContainer set;
        set.LetStyle(style);
        set.LetIsFixed(isFixed);
        set.LetNumDoors(doors);
        const DoorTypesSize size = set.DoorTypesSizeFor(width, overlap);
        QCOMPARE(size.width, expected);
        QCOMPARE(size.fixedWidth, fixedWidth);
    }

    // Fixed-width doors across an opening: among the counts 2 to 6 and the widths in their order,
    // the least overlap that lies in the style's range (both ends included), the overlap in whole
    // millimetres, halves to even. Where no count closes the opening, the least overlap of all,
    // not closing. Doors 800 and 1000 overlapping 20 to 60 unless the row says otherwise.
    void fitFixedDoors_data()
    {
        QTest::addColumn<double>("width");
        QTest::addColumn<std::vector<int32_t>>("widths");
        QTest::addColumn<int>("maxOverlap");
        QTest::addColumn<int>("doors");
        QTest::addColumn<int>("doorWidth");
        QTest::addColumn<int>("overlap");
        QTest::addColumn<bool>("closes");
        // n doors of width w over opening W overlap (n × w − W) / (n − 1). Four of 1000 over 3930
        // give 70 / 3 = 23.3, stored as 23, and five of 1000 over 4780 give 220 / 4 = 55.
        const std::vector<int32_t> solva{800, 1000};
        // Five of 800 would overlap 17.5 (18) and six of 800 4: below the range; four of 1000 23.
        QTest::newRow("3930: four of 1000 over 18") << 3930.0 << solva << 60 << 4 << 1000 << 23 << true;
        // Six of 800 overlap 4; five of 1000 55.
        QTest::newRow("4780: five of 1000 over 4") << 4780.0 << solva << 60 << 5 << 1000 << 55 << true;
        // 202 / 4 = 50.5 rounds half to even, to 50.
        QTest::newRow("4798: five of 1000, 50.5 to even 50") << 4798.0 << solva << 60 << 5 << 1000 << 50 << true;
        // Three of 800 over 2320 overlap 80 / 2 = 40; two of 1000 over 1940 overlap exactly the
        // upper 60.
        QTest::newRow("2320: three of 800") << 2320.0 << solva << 60 << 3 << 800 << 40 << true;
        QTest::newRow("1940: two of 1000 at the largest overlap") << 1940.0 << solva << 60 << 2 << 1000 << 60 << true;
        // At 1939 the least overlap found is 61, above 60, so it is returned with closes false.
        QTest::newRow("1939: 61 is too much, the least of all") << 1939.0 << solva << 60 << 2 << 1000 << 61 << false;
        // 2279 and 2361 are the ends for three of 800: 121 / 2 = 60.5 and 39 / 2 = 19.5 both round
        // to even into the range, while 2362's 19 falls below it.
        QTest::newRow("2279: 60.5 to even 60") << 2279.0 << solva << 60 << 3 << 800 << 60 << true;
        QTest::newRow("2361: 19.5 to even 20") << 2361.0 << solva << 60 << 3 << 800 << 20 << true;
        QTest::newRow("2362: 19 is too little") << 2362.0 << solva << 60 << 3 << 800 << 19 << false;
        // At 2400 no count closes, and four of 800 at 800 / 3 = 266.7, stored as 267, is the least
        // overlap of all.
        QTest::newRow("2400: none closes, four of 800 at 267") << 2400.0 << solva << 60 << 4 << 800 << 267 << false;
        // 6000 is as wide as six of 1000, and the expected result is two doors, width 0, overlap 0
        // and no closing.
        QTest::newRow("6000: nothing wider") << 6000.0 << solva << 60 << 2 << 0 << 0 << false;
        // Two of 900 and three of 700 both overlap 300 over 1500: the first found stays.
        QTest::newRow("equal overlaps: the first count") << 1500.0 << std::vector<int32_t>{700, 900} << 300 << 2 << 900
                                                         << 300 << true;
    }
    void fitFixedDoors()
    {
        QFETCH(double, width);
        QFETCH(std::vector<int32_t>, widths);
        QFETCH(int, maxOverlap);
        QFETCH(int, doors);
        QFETCH(int, doorWidth);
        QFETCH(int, overlap);
        QFETCH(bool, closes);
        // The least overlap is always 20 here; only the upper end comes from the row.
        const CDoorContainer::FixedDoorFit fit = CDoorContainer::FitFixedDoors(width, widths, 20.0f, float(maxOverlap));
        QCOMPARE(fit.doors, doors);
        QCOMPARE(fit.doorWidth, doorWidth);
        QCOMPARE(fit.overlap, overlap);
        QCOMPARE(fit.closes, closes);
    }

    // The openings doors of 800 and 1000 overlapping 20 to 60 close between 1580 and 5700: the
    // runs, each opening in them closed by a count and none between them.
    void fixedWidthOpenings()
    {
        using Band = CDoorContainer::OpeningBand;
        const std::vector<int32_t> solva{800, 1000};
        // Band ends follow from the rounding: three of 800 overlap (2400 − W) / 2, so every W from
        // 2279 (60.5 → 60) to 2361 (19.5 → 20) closes.
        const std::vector<Band> bands = CDoorContainer::FixedWidthOpenings(solva, 20.0f, 60.0f, 1580, 5700);
        const std::vector<Band> expected{{1580, 1580}, {1940, 1980}, {2279, 2361}, {2879, 2961}, {3019, 3141},
                                         {3758, 3941}, {4498, 4702}, {4758, 4922}, {5698, 5700}};
        QCOMPARE(bands, expected);
        QStringList wrong;
        int closed = 0;
        // Sweeps 1500 to 5800, wider than the range given, so widths outside 1580–5700 must lie in
        // no band even where FitFixedDoors closes them.
        for (int32_t width = 1500; width <= 5800; ++width) {
            const bool inBand = std::any_of(bands.cbegin(), bands.cend(),
                                            [&](const Band &b) { return b.low <= width && width <= b.high; });
            const bool closes = CDoorContainer::FitFixedDoors(width, solva, 20.0f, 60.0f).closes;
            closed += inBand;
            if (inBand != (closes && width >= 1580 && width <= 5700))
                wrong << QString::number(width);
        }
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.mid(0, 20).join(u' ')));
        // 888 is the sum of the band lengths: 1 + 41 + 83 + 83 + 123 + 184 + 205 + 165 + 3.
        QCOMPARE(closed, 888);
        // The runs end where the range given ends.
        QCOMPARE(CDoorContainer::FixedWidthOpenings(solva, 20.0f, 60.0f, 1950, 2300),
                 (std::vector<Band>{{1950, 1980}, {2279, 2300}}));
        // 1981 to 2278 lies wholly between two runs, so no band.
        QCOMPARE(CDoorContainer::FixedWidthOpenings(solva, 20.0f, 60.0f, 1981, 2278), std::vector<Band>{});
    }

    // Other overlap ranges: the runs, and every opening from `low` to `high` listed exactly where
    // FitFixedDoors closes it. Doors only as wide together as the opening do not close it, even
    // where no least overlap is asked; an overlap is whole millimetres, so limits of half a
    // millimetre take the whole ones within them.
    void fixedWidthOpeningsOfOtherRanges_data()
    {
        using Band = CDoorContainer::OpeningBand;
        QTest::addColumn<std::vector<int32_t>>("widths");
        QTest::addColumn<float>("minOverlap");
        QTest::addColumn<float>("maxOverlap");
        QTest::addColumn<int>("low");
        QTest::addColumn<int>("high");
        QTest::addColumn<std::vector<Band>>("expected");
        // Two of 800 overlap 1600 − W, so 1590 to 1599 give 10 down to 1; at 1600 the overlap is 0
        // and the doors only touch.
        QTest::newRow("no least overlap: 1600 is not closed by two of 800")
            << std::vector<int32_t>{800} << 0.0f << 10.0f << 1500 << 1700 << std::vector<Band>{{1590, 1599}};
        // Limits of 19.5 and 40.5 take overlaps 20 to 40. That gives 1560 to 1580 for two doors,
        // and 2320 to 2360 for three, widened to 2319 and 2361 by half-to-even rounding.
        QTest::newRow("19.5 to 40.5: overlaps of 20 to 40")
            << std::vector<int32_t>{800} << 19.5f << 40.5f << 1500 << 2500
            << std::vector<Band>{{1560, 1580}, {2319, 2361}};
        // Only overlap 30 is allowed: two of 700 at 1370 and two of 1000 at 1970. Three of 700
        // give 2100 − 2 × 30 = 2040, and 2039 and 2041 give 30.5 and 29.5, both 30 to even.
        QTest::newRow("one width of two, equal least and most")
            << std::vector<int32_t>{1000, 700} << 30.0f << 30.0f << 1300 << 2100
            << std::vector<Band>{{1370, 1370}, {1970, 1970}, {2039, 2041}};
    }
    void fixedWidthOpeningsOfOtherRanges()
    {
        using Band = CDoorContainer::OpeningBand;
        QFETCH(std::vector<int32_t>, widths);
        QFETCH(float, minOverlap);
        QFETCH(float, maxOverlap);
        QFETCH(int, low);
        QFETCH(int, high);
        QFETCH(std::vector<Band>, expected);
        const std::vector<Band> bands = CDoorContainer::FixedWidthOpenings(widths, minOverlap, maxOverlap, low, high);
        QCOMPARE(bands, expected);
        QStringList wrong;
        for (int32_t width = low; width <= high; ++width) {
            const bool inBand = std::any_of(bands.cbegin(), bands.cend(),
                                            [&](const Band &b) { return b.low <= width && width <= b.high; });
            // Here the sweep stays within low to high, so bands and closes must agree at every
            // width.
            if (inBand != CDoorContainer::FitFixedDoors(width, widths, minOverlap, maxOverlap).closes)
                wrong << QString::number(width);
        }
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.mid(0, 20).join(u' ')));
    }

    // The runs nearest an opening: the last below and the first above.
    void nearestOpenings_data()
    {
        QTest::addColumn<double>("width");
        QTest::addColumn<QList<int>>("expected"); // low, high of each
        // 2400, 2362 and 2878 all lie between the runs 2279–2361 and 2879–2961 and get both; below
        // the first or above the last run only that run is returned.
        QTest::newRow("between two runs") << 2400.0 << QList<int>{2279, 2361, 2879, 2961};
        QTest::newRow("next to the run below") << 2362.0 << QList<int>{2279, 2361, 2879, 2961};
        QTest::newRow("next to the run above") << 2878.0 << QList<int>{2279, 2361, 2879, 2961};
        QTest::newRow("below the first") << 1500.0 << QList<int>{1580, 1580};
        QTest::newRow("above the last") << 5800.0 << QList<int>{5698, 5700};
    }
    void nearestOpenings()
    {
        QFETCH(double, width);
        QFETCH(QList<int>, expected);
        const auto bands = CDoorContainer::FixedWidthOpenings({800, 1000}, 20.0f, 60.0f, 1580, 5700);
        QList<int> nearest;
        for (const auto &band : CDoorContainer::NearestOpenings(bands, width))
            nearest << band.low << band.high;
        QCOMPARE(nearest, expected);
    }

    void doorOverlapCollision_data()
    {
        QTest::addColumn<int>("doors");
        QTest::addColumn<float>("x");
        QTest::addColumn<float>("cx");
        QTest::addColumn<float>("expected");
        // Two doors of 1525 overlapping by 50: the joint runs from 1475 to 1525.
        QTest::newRow("into the joint from the left: out to the left") << 2 << 1400.0f << 100.0f << -25.0f;
        // An object from x to x + cx leaves the joint by the shorter way. For 1400 to 1500 that is
        // 1475 − 1500 = −25, and for 1500 to 1700 it is 1525 − 1500 = +25.
        QTest::newRow("into the joint from the right: out to the right") << 2 << 1500.0f << 200.0f << 25.0f;
        // Edges that only meet the joint, ending at 1475 or starting at 1525, need no move.
        QTest::newRow("touching the joint's left edge") << 2 << 1375.0f << 100.0f << 0.0f;
        QTest::newRow("touching the joint's right edge") << 2 << 1525.0f << 100.0f << 0.0f;
        // 1450 to 1550 covers the whole joint; −75 and +75 are equally long, and the positive move
        // is taken.
        QTest::newRow("equal moves: the positive one") << 2 << 1450.0f << 100.0f << 75.0f;
        QTest::newRow("clear of the joint") << 2 << 100.0f << 500.0f << 0.0f;
        // One door or none has no joint, so the shift is 0.
        QTest::newRow("one door") << 1 << 1400.0f << 100.0f << 0.0f;
        QTest::newRow("no doors") << 0 << 1400.0f << 100.0f << 0.0f;
        // Three doors of 1033: joints 983-1033 and 1966-2016; only the first one reached counts.
        QTest::newRow("the second joint") << 3 << 1990.0f << 10.0f << 26.0f;
        // 1000 to 2000 reaches the first joint, 983–1033, first: 1033 − 1000 = 33.
        QTest::newRow("across both joints: the first") << 3 << 1000.0f << 1000.0f << 33.0f;
    }
    void doorOverlapCollision()
    {
        QFETCH(int, doors);
        QFETCH(float, x);
        QFETCH(float, cx);
        QFETCH(float, expected);
        const auto project = openingProject(3000, 50);
        project->gDoors()->LetNumDoors(doors);
        // Starts at 99, so a row expecting 0 proves the shift is written even when nothing moves.
        float shift = 99.0f;
        project->DoorOverlapCollision(x, cx, shift);
        QCOMPARE(shift, expected);
    }

    void limits_data()
    {
        QTest::addColumn<int>("style");
        QTest::addColumn<bool>("fixed");
        QTest::addColumn<QString>("expected"); // width, height, overlap: min max default
        QTest::newRow("free widths, default overlap only")
            << 10 << false << QStringLiteral("500-1200 1800-2700 0-0 50");
        // With the fixed width chosen, style 10's width range is its fixed 900 and its heights
        // narrow to 2000–2400.
        QTest::newRow("fixed widths") << 10 << true << QStringLiteral("900-900 2000-2400 0-0 50");
        QTest::newRow("all three overlaps") << 11 << false << QStringLiteral("600-1000 1900-2500 20-60 40");
    }
    void limits()
    {
        QFETCH(int, style);
        QFETCH(bool, fixed);
        QFETCH(QString, expected);
        QVERIFY(CatalogueFixture::open(QStringLiteral("doorlimits"), {QStringLiteral("doorlimits.sql")}));
        CDoorContainer set;
        set.LetStyle(style);
        set.LetIsFixed(fixed);
        const QString got = QStringLiteral("%1-%2 %3-%4 %5-%6 %7")
                                .arg(set.MinDoorWidth())
                                .arg(set.MaxDoorWidth())
                                .arg(set.MinDoorHeight())
                                .arg(set.MaxDoorHeight())
                                .arg(set.MinOverlap())
                                .arg(set.MaxOverlap())
                                .arg(set.DefaultOverlap());
        QCOMPARE(got, expected);
    }

    void limitsWithoutValues()
    {
        QVERIFY(CatalogueFixture::open(QStringLiteral("doorlimits"), {QStringLiteral("doorlimits.sql")}));
        CDoorContainer set;
        set.LetStyle(12);
        // Style 12's row has no overlap values: the range reads as 0, the default fails with
        // InvalidNull, and the width still reads 900.
        QCOMPARE(set.MinOverlap(), 0.0f);
        QCOMPARE(set.MaxOverlap(), 0.0f);
        QCOMPARE(TestSupport::errorOf([&] { set.DefaultOverlap(); }), ErrNo::InvalidNull);
        QCOMPARE(set.MaxDoorWidth(), 900.0f);
        // A style without door articles has no row at all: every limit fails.
        set.LetStyle(13);
        QCOMPARE(TestSupport::errorOf([&] { set.MinOverlap(); }), ResultSet::NoCurrentRow);
        QCOMPARE(TestSupport::errorOf([&] { set.MaxDoorWidth(); }), ResultSet::NoCurrentRow);
    }

    void limitsStayCachedUntilTheStyleOrFlagIsSet()
    {
        QVERIFY(CatalogueFixture::open(QStringLiteral("doorlimits"), {QStringLiteral("doorlimits.sql")}));
        // Changes the catalogue under the set to show when the cached limits row is read again.
        const auto setWidth = [](int width) {
            gCon().GetRecordset(QStringLiteral("update dimensions set x_max = %1 where id = 1").arg(width));
        };
        CDoorContainer set;
        set.LetStyle(10);
        QCOMPARE(set.MaxDoorWidth(), 1200.0f);
        setWidth(1400);
        set.LetNumDoors(3);
        set.LetNumFillings(2);
        QCOMPARE(set.MaxDoorWidth(), 1200.0f); // the counts keep the cached row
        set.LetStyle(10);                       // the same style drops it
        QCOMPARE(set.MaxDoorWidth(), 1400.0f);
        setWidth(1500);
        // Setting the fixed flag drops the cache too, even when it is set to false.
        set.LetIsFixed(false);
        QCOMPARE(set.MaxDoorWidth(), 1500.0f);
    }

    // A door set whose widths were read for one style and whose style then changes reads the
    // widths of the new one: its fixed widths and whether it makes doors to measure. Style 10 has
    // free widths and a fixed 900, 11 free widths only, 14 fixed widths of 800 and 1000 only.
    void doorWidthFollowsAChangedStyle_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<int>("doors");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("overlap");
        QTest::addColumn<int>("expected");
        QTest::addColumn<bool>("fixedWidth");
        QTest::addColumn<bool>("fixedOnly");
        QTest::addColumn<bool>("fixedAndFree");
        QTest::newRow("fixed only to made to measure: 799.75 rounded down")
            << 14 << 11 << 4 << 3100 << 33 << 799 << false << false << false;
        QTest::newRow("made to measure to fixed only: 799.75 is 800")
            << 11 << 14 << 4 << 3100 << 33 << 800 << true << true << false;
        QTest::newRow("fixed only to free and fixed: 899.75 is the fixed 900")
            << 14 << 10 << 4 << 3599 << 0 << 900 << true << false << true;
        QTest::newRow("fixed only to free and fixed: 900.5 is a free 900")
            << 14 << 10 << 2 << 1801 << 0 << 900 << false << false << true;
        QTest::newRow("free and fixed to fixed only, no overlap: 800 close 2400")
            << 10 << 14 << 4 << 2400 << 0 << 800 << true << true << false;
        QTest::newRow("free and fixed to made to measure: 899.5 rounded down")
            << 10 << 11 << 2 << 1799 << 0 << 899 << false << false << false;
    }
    void doorWidthFollowsAChangedStyle()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(int, doors);
        QFETCH(int, width);
        QFETCH(int, overlap);
        QFETCH(int, expected);
        QFETCH(bool, fixedWidth);
        QFETCH(bool, fixedOnly);
        QFETCH(bool, fixedAndFree);
        QVERIFY(CatalogueFixture::open(QStringLiteral("doorlimits"), {QStringLiteral("doorlimits.sql")}));
        const auto project = openingProject(width, overlap);
        CDoorContainer &set = *project->gDoors();
        set.LetNumDoors(doors);
        set.LetStyle(from);
        // What the first style gives, read before the change.
        const DoorTypesSize before = set.DoorTypesSizeFor(width, overlap);
        const bool onlyBefore = set.FixedWidthsOnly();
        const bool bothBefore = set.OffersFixedAndFreeWidths();
        // Guards the row: at least one of the four values must differ before the change, or the
        // row would prove nothing.
        QVERIFY(before.width != expected || before.fixedWidth != fixedWidth || onlyBefore != fixedOnly
                || bothBefore != fixedAndFree);

        // The style changes after the widths were read for the old one.
        set.LetStyle(to);

        const DoorTypesSize size = set.DoorTypesSizeFor(width, overlap);
        QCOMPARE(size.width, expected);
        QCOMPARE(size.fixedWidth, fixedWidth);
        QCOMPARE(project->DoorWidth(), int16_t(expected));
        QCOMPARE(set.FixedWidthsOnly(), fixedOnly);
        QCOMPARE(set.OffersFixedAndFreeWidths(), fixedAndFree);
    }

    // --- Door information ----------------------------------------------------------------------

    void showInfoWritesTheSetAndShowsIt()
    {
        loadTree();
        doorArticles();
        QStringList shown;
        // The viewer records each path it is asked to open and reports success.
        FileViewer::install([&](const QString &path) { shown << path; return true; });
        CDoorContainer set;
        configured(10, 20, 2, 2, [](CDoorContainer &s) { setDoor(s, 0, {30, 31}); setDoor(s, 1, {30, 32}); })(set);
        // Validate fills in door articles 100 and 101, whose ids and pictures the file then names.
        QVERIFY(set.Validate());

        set.ShowInfo();
        // The file is always DoorInfo.txt in the program folder, and that path is what the viewer
        // gets.
        const QString path = TestSupport::programFolder() + QStringLiteral("/DoorInfo.txt");
        QCOMPARE(shown, QStringList{path});
        const QStringList lines{
            QStringLiteral("<config>"),
            QStringLiteral("  <style><id>10</id></style>"),
            QStringLiteral("  <profile><id>20</id></profile>"),
            QStringLiteral("  <door>"),
            QStringLiteral("    <article_id>A-100</article_id>"),
            QStringLiteral("    <image>door100.jpg</image>"),
            QStringLiteral("    <filling>"),
            QStringLiteral("      <id>30</id>"),
            QStringLiteral("      <article_id>A-30</article_id>"),
            QStringLiteral("      <image>fill30.jpg</image>"),
            QStringLiteral("    </filling>"),
            QStringLiteral("    <filling>"),
            QStringLiteral("      <id>31</id>"),
            QStringLiteral("      <article_id>A-31</article_id>"),
            QStringLiteral("      <image>fill31.jpg</image>"),
            QStringLiteral("    </filling>"),
            QStringLiteral("  </door>"),
            QStringLiteral("  <door>"),
            QStringLiteral("    <article_id>A-101</article_id>"),
            QStringLiteral("    <image>door101.jpg</image>"),
            QStringLiteral("    <filling>"),
            QStringLiteral("      <id>30</id>"),
            QStringLiteral("      <article_id>A-30</article_id>"),
            QStringLiteral("      <image>fill30.jpg</image>"),
            QStringLiteral("    </filling>"),
            QStringLiteral("    <filling>"),
            QStringLiteral("      <id>32</id>"),
            QStringLiteral("      <article_id>A-32</article_id>"),
            QStringLiteral("      <image>fill\xe9.jpg</image>"),
            QStringLiteral("    </filling>"),
            QStringLiteral("  </door>"),
            QStringLiteral("</config>"),
        };
        // Lines end in CR LF, the last one too, and the text is stored in code page 1252, where
        // filling 32's picture name takes a single byte for its non-ASCII character.
        QByteArray expected = TextFile::encode1252(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
        QVERIFY(expected.contains('\xe9')); // one byte in the 8-bit code page
        QCOMPARE(TestSupport::readFile(path), expected);

        // Overwritten each time; a style outside the tree leaves it empty (and still shown).
        set.LetStyle(99);
        set.ShowInfo();
        // An empty file is still handed to the viewer, so it is asked twice.
        QCOMPARE(TestSupport::readFile(path), QByteArray());
        QCOMPARE(shown.size(), 2);
    }

    void showInfoOmitsAProfileOfAnotherType()
    {
        loadTree();
        doorArticles();
        FileViewer::install([](const QString &) { return true; });
        CDoorContainer set;
        configured(10, 22, 0, 2)(set);
        set.ShowInfo();
        // Profile 22 is not one of style 10's, so no profile element is written, and with no doors
        // there is no door element either.
        QCOMPARE(TestSupport::readFile(TestSupport::programFolder() + QStringLiteral("/DoorInfo.txt")),
                 QByteArray("<config>\r\n  <style><id>10</id></style>\r\n</config>\r\n"));
    }

    void showInfoFailures()
    {
        loadTree();
        doorArticles();
        int asked = 0;
        FileViewer::install([&](const QString &) { ++asked; return true; });
        CDoorContainer set;
        configured(10, 20, 1, 2, [](CDoorContainer &s) { setDoor(s, 0, {30, 33}); })(set);
        // Sets door 0's article by hand because Validate is not run here.
        s_gArtId(set, 100);
        // Filling 33 is no article of the catalogue.
        QCOMPARE(TestSupport::errorOf([&] { set.ShowInfo(); }), ErrNo::ObjectNotSet);
        QCOMPARE(asked, 0);
        const QByteArray written = TestSupport::readFile(TestSupport::programFolder() + QStringLiteral("/DoorInfo.txt"));
        QVERIFY(written.endsWith("      <id>33</id>\r\n")); // as far as it got

        // A missing door fails the same way.
        set.LetNumDoors(2);
        // Door 0's second filling becomes 31, so the missing door 1 is the only problem left.
        set.gDoors[0]->gFillings[1]->gId = 31;
        QCOMPARE(TestSupport::errorOf([&] { set.ShowInfo(); }), ErrNo::ObjectNotSet);
        QCOMPARE(asked, 0);

        // No viewer: an error to the caller, after the file was written.
        set.LetNumDoors(1);
        // A viewer that returns false makes ShowInfo raise FileNotFound, though the whole file is
        // already written.
        FileViewer::install([](const QString &) { return false; });
        QCOMPARE(TestSupport::errorOf([&] { set.ShowInfo(); }), ErrNo::FileNotFound);
        QVERIFY(TestSupport::readFile(TestSupport::programFolder() + QStringLiteral("/DoorInfo.txt")).endsWith("</config>\r\n"));
    }

    // --- Door preview --------------------------------------------------------------------------

    void populateVantorSendsTheWholeSet()
    {
        previewCatalogue();
        CDoorContainer set;
        configured(10, 20, 2, 4, [](CDoorContainer &s) {
            setDoor(s, 0, {30, 31, 32, 30});
            setDoor(s, 1, {31, 31, 31, 31});
            s.gDoors[0]->gArtId = 100;
            s.gDoors[1]->gArtId = 999; // not loaded: no door picture
            s.gWall = 5;
            s.gFloor = 6;
            s.gPanel = 31;
            s.SetSelection(1, 2);
        })(set);
        RecordingDispatch control;
        // RecordingDispatch logs every call as dispatch id and typed arguments.
        set.PopulateVantor(control);

        const QString home = TestSupport::programFolder();
        // Twelve calls set up the control: door and filling counts, wall, floor, both profile
        // pictures and the side panel. Then come the four profile heights and the 35 from the
        // profile article's first dimension. Only door 0 gets a picture (10), because article 999
        // is not registered.
        QStringList expected{
            QStringLiteral("1(int:2)"),
            QStringLiteral("5(int:4)"),
            QStringLiteral("3(QString:%1/img/Textures/wall5.jpg)").arg(home),
            QStringLiteral("4(QString:%1/img/Textures/floor6.jpg)").arg(home),
            QStringLiteral("7(QString:%1/img/Profiles/profile.jpg)").arg(home),
            QStringLiteral("11(QString:%1/img/Profiles/profile_horiz.jpg)").arg(home),
            QStringLiteral("8(QString:%1/img/Panels/panel31.jpg)").arg(home),
            QStringLiteral("13(float:20)"),
            QStringLiteral("15(float:40)"),
            QStringLiteral("16(float:60)"),
            QStringLiteral("14(float:30)"),
            QStringLiteral("12(float:35)"),
            QStringLiteral("10(int:0, QString:%1/img/Fillings/door100.jpg)").arg(home),
        };
        const QList<QList<int>> fillings{{30, 31, 32, 30}, {31, 31, 31, 31}};
        for (int door = 0; door < 2; ++door) {
            for (int j = 0; j < 4; ++j) {
                // Each filling is selected (9), given a quarter of the height for four fillings
                // (18) and then its picture (6).
                expected << QStringLiteral("9(int:%1, int:%2)").arg(door).arg(j) << QStringLiteral("18(float:0.25)")
                         << QStringLiteral("6(QString:%1/img/Fillings/fill%2.jpg)").arg(home).arg(fillings[door][j]);
            }
        }
        // The selection set before feeding, door 1 position 2, is sent again last.
        expected << QStringLiteral("9(int:1, int:2)");
        QCOMPARE(control.log(), expected);
        for (const auto &call : control.calls)
            QCOMPARE(call.kind, DispatchObject::CallKind::Method);
    }

    void populateVantorCases_data()
    {
        QTest::addColumn<Setup>("setup");
        // What a control that applies each height to the selected filling ends with: "sizes" when
        // the profile sizes were sent, each door's filling heights, the final selection.
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("heights"); // number of height calls
        // Two doors of `style` whose fillings are all 30, then `more`.
        const auto twoDoors = [](int style, int fillings, Setup more = {}) {
            return configured(style, 20, 2, fillings, [=](CDoorContainer &s) {
                for (int door = 0; door < 2; ++door) {
                    auto d = std::make_shared<CDoor>();
                    for (int j = 0; j < fillings; ++j) {
                        auto f = std::make_shared<CFilling>();
                        f->gId = 30;
                        d->gFillings.setItems(j, f);
                    }
                    s.gDoors.setItems(door, d);
                }
                if (more)
                    more(s);
            });
        };
        QTest::newRow("folding doors: nothing at all")
            << twoDoors(10, 2, [](CDoorContainer &s) { s.gType = 14; }) << QString() << 0;
        QTest::newRow("3253 with 3 fillings: two quarters above a half")
            << twoDoors(3253, 3) << QStringLiteral("sizes | 0.25 0.25 0.5 | 0.25 0.25 0.5 | select 0 0") << 12;
        QTest::newRow("another style with 3 fillings: thirds")
            << twoDoors(10, 3) << QStringLiteral("sizes | 0.333333 0.333333 0.333333 | 0.333333 0.333333 0.333333 | select 0 0") << 6;
        QTest::newRow("3253 with 2 fillings: equal") << twoDoors(3253, 2) << QStringLiteral("sizes | 0.5 0.5 | 0.5 0.5 | select 0 0") << 4;
        QTest::newRow("3253 with 4 fillings, nothing selected: equal")
            << twoDoors(3253, 4, [](CDoorContainer &s) { s.SetSelection(-1, -1); })
            << QStringLiteral("sizes | 0.25 0.25 0.25 0.25 | 0.25 0.25 0.25 0.25 | select -1 -1") << 8;
        // Profile 21 is not registered, so its missing picture is sent and the sizes are skipped;
        // one filling takes the whole height.
        QTest::newRow("a profile that is no loaded article: pictures but no sizes")
            << twoDoors(10, 1, [](CDoorContainer &s) { s.gProfile = 21; }) << QStringLiteral("1 | 1 | select 0 0") << 2;
        QTest::newRow("no fillings: no heights") << twoDoors(10, 0) << QStringLiteral("sizes |  |  | select 0 0") << 0;
    }
    void populateVantorCases()
    {
        QFETCH(Setup, setup);
        QFETCH(QString, expected);
        QFETCH(int, heights);
        previewCatalogue();
        CDoorContainer set;
        setup(set);
        RecordingDispatch control;
        set.PopulateVantor(control);

        bool sizes = false;
        int heightCalls = 0;
        int32_t door = -1, filling = -1;
        QMap<int32_t, QMap<int32_t, float>> shares;
        // Replays the calls as a control would: each height goes to the door and filling selected
        // last.
        for (const auto &call : control.calls) {
            if (call.dispId == VantorDispId::SetDividerProfileHeight) {
                sizes = true;
            } else if (call.dispId == VantorDispId::SetSelection) {
                door = call.arguments[0].value<int32_t>();
                filling = call.arguments[1].value<int32_t>();
            } else if (call.dispId == VantorDispId::SetFillingHeight) {
                QCOMPARE(call.arguments[0].typeId(), int(QMetaType::Float));
                shares[door][filling] = call.arguments[0].toFloat();
                ++heightCalls;
            }
        }
        QStringList got;
        if (sizes)
            got << QStringLiteral("sizes");
        // With no calls nothing is listed, which gives the empty string of the folding row.
        if (!control.calls.empty()) {
            for (int32_t d = 0; d < set.NumDoors(); ++d) {
                QStringList values;
                for (const float share : shares.value(d))
                    values << QString::number(share);
                got << values.join(u' ');
            }
            got << QStringLiteral("select %1 %2").arg(door).arg(filling);
        }
        QCOMPARE(got.join(QStringLiteral(" | ")), expected);
        QCOMPARE(heightCalls, heights);
        if (!control.calls.empty()) {
            // Call 0 sets the door count and call 4 the profile picture, missing.jpg when the
            // profile is not registered; call 5 is the horizontal picture or an empty string.
            QCOMPARE(control.calls[0].dispId, VantorDispId::SetNumDoors);
            QCOMPARE(control.calls[4].dispId, VantorDispId::SetProfileImage);
            QCOMPARE(control.calls[4].arguments[0].toString(),
                     TestSupport::programFolder()
                         + (set.gProfile == 20 ? QStringLiteral("/img/Profiles/profile.jpg") : QStringLiteral("/img/Profiles/missing.jpg")));
            QCOMPARE(control.calls[5].arguments[0].toString(), set.gProfile == 20
                                                                   ? TestSupport::programFolder() + QStringLiteral("/img/Profiles/profile_horiz.jpg")
                                                                   : QString());
        }
    }

    void populateVantorFailures()
    {
        previewCatalogue();
        CDoorContainer set;
        configured(10, 20, 2, 2, [](CDoorContainer &s) { setDoor(s, 0, {30, 31}); setDoor(s, 1, {30, 31}); })(set);

        // The control refuses call 14 (door 0's first height): the feeding stops there.
        RecordingDispatch refusing;
        // Both doors are at article 0, so there is no door picture: calls 1 to 12 set up the
        // control and door 0's selection is call 13. The refused call 14 is not recorded, and its
        // number 5 is raised.
        refusing.failAt = 14;
        refusing.failNumber = 5;
        QCOMPARE(TestSupport::errorOf([&] { set.PopulateVantor(refusing); }), 5);
        QCOMPARE(int(refusing.calls.size()), 13);
        QCOMPARE(refusing.calls.back().dispId, VantorDispId::SetSelection);

        // A door missing below the count: an error after what was sent before it.
        set.gDoors.setItems(1, nullptr);
        // Door 0's two fillings take 3 calls each before door 1 is found missing: 12 + 6 calls.
        RecordingDispatch control;
        QCOMPARE(TestSupport::errorOf([&] { set.PopulateVantor(control); }), ErrNo::ObjectNotSet);
        QCOMPARE(control.calls.back().dispId, VantorDispId::SetFillingImage);
        QCOMPARE(int(control.calls.size()), 12 + 2 * 3);

        // A filling missing below the count.
        setDoor(set, 1, {30});
        // Door 1 now has one filling of two, so its first three calls are sent before the second
        // position fails: 12 + 9.
        RecordingDispatch again;
        QCOMPARE(TestSupport::errorOf([&] { set.PopulateVantor(again); }), ErrNo::ObjectNotSet);
        QCOMPARE(int(again.calls.size()), 12 + 3 * 3);
    }

    // The real control, hosted as the windows host it, takes every call of the feeding with its
    // argument types, and ends with the heights the set asks for.
    void populateVantorDrivesTheControl()
    {
        // The control's library path comes from SORN_VANTOR_LIBRARY, and the library must register
        // itself through DllRegisterServer before the host can create the control.
        QLibrary library(qEnvironmentVariable("SORN_VANTOR_LIBRARY"));
        QVERIFY2(library.load(), qPrintable(library.errorString()));
        const auto registerServer = reinterpret_cast<Com::DllRegisterServerFn>(library.resolve("DllRegisterServer"));
        QVERIFY(registerServer);
        QCOMPARE(registerServer(), Com::S_OK);
        ControlHost host;
        host.resize(594, 376);
        QVERIFY(host.create(QStringLiteral("{0AA18988-AE5F-4D16-AC7F-F79D52087289}")));

        previewCatalogue();
        CDoorContainer set;
        configured(3253, 20, 2, 3, [](CDoorContainer &s) {
            setDoor(s, 0, {30, 31, 32});
            setDoor(s, 1, {32, 31, 30});
            s.gDoors[0]->gArtId = 100;
            s.SetSelection(-1, -1);
        })(set);
        host.Invoke(2, DispatchObject::CallKind::Method, {QVariant::fromValue(2000.0f)}); // the door height
        set.PopulateVantor(host);
        QVERIFY(TestSupport::messages().shown().empty());

        // Dispatch 25 reads back a filling's height in whole millimetres. For 3253 with three
        // fillings the first two are equal and the third about twice as tall, within 2 mm.
        const auto heightMM = [&](int32_t door, int32_t filling) {
            return host.Invoke(25, DispatchObject::CallKind::Method, {QVariant::fromValue(door), QVariant::fromValue(filling)}).toInt();
        };
        for (int32_t door = 0; door < 2; ++door) {
            QVERIFY(heightMM(door, 0) > 0);
            QCOMPARE(heightMM(door, 1), heightMM(door, 0));
            QVERIFY(qAbs(heightMM(door, 2) - 2 * heightMM(door, 0)) <= 2);
        }
    }

    void picturePathsFallBack()
    {
        previewCatalogue();
        const QString home = TestSupport::programFolder();
        // Walls have no fallback, so an unknown wall gives an empty path. Unknown floors,
        // fillings, profiles and side panels give missing.jpg in their folder, and the horizontal
        // profile picture gives an empty path.
        QCOMPARE(modMain::GetWallImagePath(5), home + QStringLiteral("/img/Textures/wall5.jpg"));
        QCOMPARE(modMain::GetWallImagePath(7), QString());
        QCOMPARE(modMain::GetFloorImagePath(7), home + QStringLiteral("/img/Textures/missing.jpg"));
        QCOMPARE(modMain::GetFillingImagePath(77), home + QStringLiteral("/img/Fillings/missing.jpg"));
        QCOMPARE(modMain::GetProfileImagePath(77), home + QStringLiteral("/img/Profiles/missing.jpg"));
        QCOMPARE(modMain::GetProfileHorizImagePath(77), QString());
        QCOMPARE(modMain::GetSidePanelImagePath(77), home + QStringLiteral("/img/Panels/missing.jpg"));
        // An empty name gives the folder; a name that leaves its folder counts as missing.
        QCOMPARE(modMain::GetFillingImagePath(40), home + QStringLiteral("/img/Fillings/"));
        // 41's name goes up two folders and 42's contains a backslash, and both give missing.jpg.
        // 41's horizontal ".." and wall 8's absolute path each give an empty path.
        QCOMPARE(modMain::GetFillingImagePath(41), home + QStringLiteral("/img/Fillings/missing.jpg"));
        QCOMPARE(modMain::GetProfileHorizImagePath(41), QString());
        QCOMPARE(modMain::GetFillingImagePath(42), home + QStringLiteral("/img/Fillings/missing.jpg"));
        QCOMPARE(modMain::GetWallImagePath(8), QString());
    }

private:
    // Sets door 0's article; door 0 must already exist.
    static void s_gArtId(CDoorContainer &set, int32_t article) { set.gDoors[0]->gArtId = article; }

    // Door articles 100 and 101 and filling articles 30, 31 and 32 with their pictures.
    static void doorArticles()
    {
        // Door articles are item 814 and fillings item 700; 32's picture name holds a non-ASCII
        // character to show the file's code page.
        Fixture::article(100, 814, {})->gImage = QStringLiteral("door100.jpg");
        Fixture::article(101, 814, {})->gImage = QStringLiteral("door101.jpg");
        for (const int id : {30, 31})
            Fixture::article(id, 700, {})->gImage = QStringLiteral("fill%1.jpg").arg(id);
        Fixture::article(32, 700, {})->gImage = QStringLiteral("fill\xe9.jpg");
    }

    // Articles, walls, floors and side panels for the preview.
    static void previewCatalogue()
    {
        // Profile 20 carries the four profile heights and the first dimension whose 35 the preview
        // sends. Articles 40 to 42 hold an empty name, a name leaving its folder and a name with a
        // backslash.
        auto profile = Fixture::article(20, 701, {{0, 35}, {0, 2700}, {0, 20}});
        profile->gImage = QStringLiteral("profile.jpg");
        profile->gImageHoriz = QStringLiteral("profile_horiz.jpg");
        profile->gDividerProfileHeight = 20;
        profile->gTopProfileHeight = 40;
        profile->gBottomProfileHeight = 60;
        profile->gRoofProfileHeight = 30;
        Fixture::article(100, 814, {})->gImage = QStringLiteral("door100.jpg");
        for (const int id : {30, 31, 32})
            Fixture::article(id, 700, {})->gImage = QStringLiteral("fill%1.jpg").arg(id);
        Fixture::article(40, 700, {})->gImage = QString();
        auto climbing = Fixture::article(41, 700, {});
        climbing->gImage = QStringLiteral("../../secret.jpg");
        climbing->gImageHoriz = QStringLiteral("..");
        Fixture::article(42, 700, {})->gImage = QStringLiteral("sub\\x.jpg");
        auto wall = std::make_shared<CDBWall>();
        wall->gId = 5;
        wall->gImage = QStringLiteral("wall5.jpg");
        gDBWalls().setItems(5, wall);
        auto badWall = std::make_shared<CDBWall>();
        badWall->gId = 8;
        // Wall 8 names an absolute path, which the wall lookup turns into an empty path.
        badWall->gImage = QStringLiteral("/etc/passwd");
        gDBWalls().setItems(8, badWall);
        auto floor = std::make_shared<CDBFloor>();
        floor->gId = 6;
        floor->gImage = QStringLiteral("floor6.jpg");
        gDBFloors().setItems(6, floor);
        auto panel = std::make_shared<CDBSidePanel>();
        panel->gMatId = 31;
        panel->gImage = QStringLiteral("panel31.jpg");
        gDBSidePanels().setItems(31, panel);
    }
};

SORN_TEST_MAIN(DoorSetTest)
#include "tst_doorset.moc"
