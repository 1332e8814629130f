#include "ModulesFixture.h"

#include "DemoProject.h"

#include "CPlaceLeftRight.h"
#include "ModulePanel.h"

#include <QTabWidget>

using namespace ModulesFixture;
using MainWindowFixture::loggedErrors;
using MainWindowFixture::loggedProcedures;
using ModulePanel::Command;

Q_DECLARE_METATYPE(ModulePanel::Command)

namespace {

const QString FileModule = QStringLiteral("UShelf tower.sornmod"); // 750 wide, from 301 to 1200, hung
const QString Favourite = QStringLiteral("UWardrobe 2400.sornfav");

void run(Command command)
{
    frmMain &w = window();
    switch (command) {
    case Command::AtMarker:
        w.Command1_Click();
        break;
    case Command::Left:
        w.cmdPlaceLeft_Click();
        break;
    case Command::Right:
        w.cmdPlaceRight_Click();
        break;
    case Command::Fill:
        w.cmdModFill_Click();
        break;
    case Command::Favourite:
        w.cmdPlaceFav_Click();
        break;
    }
}

// The group of a module: the files and the hanging modules in "Modules", the wide shelf unit in
// "Shelf units", the others in "Wardrobe modules".
QString groupOf(const QString &key)
{
    if (key == QLatin1String("E7"))
        return QStringLiteral("MG14");
    return key.startsWith(u'U') || key == QLatin1String("E4") || key == QLatin1String("E9") ? QStringLiteral("MG10")
                                                                                            : QStringLiteral("MG11");
}

constexpr int32_t SideWall = 126;        // the side wall of the shelf units, a side option
constexpr int32_t SideWallArticle = 1260;
constexpr int32_t LowSideWall = 127;     // the side wall of the low shelf unit (module 6), 1800 high
constexpr int32_t LowSideWallArticle = 1270;

// The side walls of the item the view shows, left to right and bottom to top, as "left-right" in
// whole millimetres, with " bottom-top" where `heights` asks for it.
QStringList shownSideWalls(int32_t wall = SideWall, bool heights = false)
{
    QList<std::pair<QPointF, QPointF>> walls; // (left, bottom), (right, top)
    for (const auto &item : gProject()->GetItemsList())
        if (item->gId == wall && item->IsVisible() && !item->gDisabledByModSideOpt)
            walls.append({QPointF(item->gV.x(), item->gV.y()),
                          QPointF(item->gV.x() + item->gCV.x(), item->gV.y() + item->gCV.y())});
    std::sort(walls.begin(), walls.end(), [](const auto &a, const auto &b) {
        return std::pair(a.first.x(), a.first.y()) < std::pair(b.first.x(), b.first.y());
    });
    QStringList out;
    for (const auto &[low, high] : walls) {
        QString text = QStringLiteral("%1-%2").arg(qRound(low.x())).arg(qRound(high.x()));
        if (heights)
            text += QStringLiteral(" %1-%2").arg(qRound(low.y())).arg(qRound(high.y()));
        out << text;
    }
    return out;
}

// The lines of the bill of materials for the article.
int linesOf(int32_t articleId)
{
    int count = 0;
    for (const auto &line : gProject()->gArticles)
        if (line->gId == articleId)
            ++count;
    return count;
}

// A real click on Place left ("L") or Place right ("R") of the modules frame.
void clickPlace(const QString &side)
{
    frmMain &w = window();
    QTest::mouseClick(side == QLatin1String("L") ? w.cmdPlaceLeft : w.cmdPlaceRight, Qt::LeftButton);
}

// Whether two boxes share more than an edge (half a millimetre of rounding allowed).
bool overlap(const QRectF &a, const QRectF &b)
{
    return a.left() < b.right() - 0.5 && b.left() < a.right() - 0.5 && a.top() < b.bottom() - 0.5
           && b.top() < a.bottom() - 0.5;
}

// The box around what a unit shows: its visible items less the side pieces hidden because a
// neighbour's piece stands in their place; (left, bottom) to (right, top).
QRectF shownBox(cItem &root)
{
    QRectF box;
    for (const auto &item : root.GetVisibleItemsList())
        if (!item->gDisabledByModSideOpt)
            box = box.united(QRectF(item->gV.x(), item->gV.y(), item->gCV.x(), item->gCV.y()));
    return box;
}

// The first pair of root units of the current view whose shown boxes overlap; empty when none do.
QString overlappingPair()
{
    for (size_t i = 0; i < roots().size(); ++i)
        for (size_t j = i + 1; j < roots().size(); ++j)
            if (overlap(shownBox(*roots()[i]), shownBox(*roots()[j])))
                return QStringLiteral("%1 at %2 over %3 at %4")
                    .arg(roots()[i]->gName)
                    .arg(shownBox(*roots()[i]).left())
                    .arg(roots()[j]->gName)
                    .arg(shownBox(*roots()[j]).left());
    return QString();
}

// The stored width of the modules the sequences place.
float widthOf(const QString &key)
{
    static const QHash<QString, float> widths{{"E1", 650}, {"E2", 1000}, {"E4", 800}, {FileModule, 750}};
    return widths.value(key);
}

// A unit of the wall given as "E<module>@x" (a catalogue module) or "S@x" (a single standard,
// hung from 200 to 2200), its left edge at x.
bool standUnit(const QString &unit)
{
    const QStringList parts = unit.split(u'@');
    const float x = parts.value(1).toFloat();
    if (parts.first() == QLatin1String("S"))
        return DemoProject::place(*gProject(), DemoProject::Standard, x, 2200, 25, 2000, 30) != nullptr;
    return standModule(parts.first().mid(1).toInt(), x) != nullptr;
}

bool onlySelection(const std::shared_ptr<cItem> &root)
{
    for (const auto &other : roots())
        if (other != root && other->GetSelCount() > 0)
            return false;
    return root->gSelected && root->GetSelCount() > 0;
}

} // namespace

// The five placing commands of the modules and favourites frames.
class ModulePlacingTest : public QObject
{
    Q_OBJECT

    RecordingSurface design_{800, 600};
    RecordingSurface screen_{800, 600};
    RecordingSurface doors_{800, 33};
    MainWindowFixture::Translator translator_;

    int redraws() const { return int(design_.callsOf(Kind::Cls).size()); }

private slots:
    void initTestCase()
    {
        translator_.texts.insert(QStringLiteral("ERROR_COMPONENT_OUTSIDE_BOUNDS"), QStringLiteral("Outside the wall"));
        translator_.texts.insert(QStringLiteral("TITLE1"), QStringLiteral("Sorn 1"));
        translator_.texts.insert(QStringLiteral("ERROR_NO_ROOM_FOR_MODULE"), QStringLiteral("No room for %MIN%"));
        translator_.texts.insert(QStringLiteral("PLACE_WIDER_THAN_WALL"), QStringLiteral("Wider: at least %MIN%, wall %MAX%"));
        translator_.texts.insert(QStringLiteral("PLACE_NO_SUCH_VIEW"), QStringLiteral("No %S% in %MAX% views"));
        translator_.texts.insert(QStringLiteral("PLACE_NO_SUCH_VIEW_ONE"), QStringLiteral("No %S% in its one view"));
        translator_.texts.insert(QStringLiteral("PLACE_LEAST_WIDTH_WHY"), QStringLiteral("Range %S%, least %MIN%."));
        translator_.texts.insert(QStringLiteral("PLACE_RULES_BROKEN"), QStringLiteral("In red:%S%"));
        translator_.texts.insert(QStringLiteral("PLACE_RULE_OUTSIDE_WALL"), QStringLiteral("outside %W% x %H%"));
        translator_.texts.insert(QStringLiteral("PLACE_RULE_DOOR_JOINT"), QStringLiteral("joint %K%/%K2% %MIN%-%MAX%"));
        translator_.texts.insert(QStringLiteral("PLACE_NARROWED"), QStringLiteral("Narrowed to %MW% from %MC%"));
        translator_.texts.insert(QStringLiteral("ERROR_NO_MODULE_CHOSEN"), QStringLiteral("No module"));
        TextTranslator::install(&translator_);
        QVERIFY(start(design_, screen_, doors_));
        frmMain &w = window();
        w.frameArticles->hide();
        w.frameModules->show();
    }
    void cleanupTestCase()
    {
        frmMain::release();
        ProgramState::reset();
    }
    void init()
    {
        QFile::remove(ProgramFolder::file(QStringLiteral("error.xml")));
        window().txtModuleWidth->clear();
    }
    void cleanup()
    {
        ProgramState::closeProject();
        TestSupport::messages().clear();
    }

    // What each command does with a module of width 500: the move, the drop onto the floor, the
    // marker afterwards and the side option.
    void commandTable_data()
    {
        QTest::addColumn<Command>("command");
        QTest::addColumn<QPointF>("move");
        QTest::addColumn<bool>("moves");
        QTest::addColumn<bool>("gravity");
        QTest::addColumn<float>("markerX");
        QTest::addColumn<int>("side");
        // Marker (1000, 700), insert points 120 and 2800, gap from 1300.
        QTest::newRow("at the marker") << Command::AtMarker << QPointF(1000, 700) << true << true << 1500.0f << 0;
        QTest::newRow("left") << Command::Left << QPointF(120, 0) << true << false << 620.0f << 1;
        QTest::newRow("right") << Command::Right << QPointF(2300, 0) << true << false << 1000.0f << 2;
        QTest::newRow("fill") << Command::Fill << QPointF(1300, 700) << true << true << 1800.0f << 0;
        QTest::newRow("favourite") << Command::Favourite << QPointF(0, 0) << false << false << 1000.0f << 0;
    }
    void commandTable()
    {
        QFETCH(Command, command);
        QFETCH(QPointF, move);
        QFETCH(bool, moves);
        QFETCH(bool, gravity);
        QFETCH(float, markerX);
        QFETCH(int, side);
        ModulePanel::Situation at;
        at.markerX = 1000;
        at.markerY = 700;
        at.leftInsert = 120;
        at.rightInsert = 2800;
        at.gapLeft = 1300;
        at.width = 500;
        const ModulePanel::Placement p = ModulePanel::placement(command, at);
        QCOMPARE(p.moves, moves);
        if (moves)
            QCOMPARE(p.move, AxisVector(float(move.x()), float(move.y()), 0));
        QCOMPARE(p.gravity, gravity);
        QCOMPARE(p.markerX, markerX);
        QCOMPARE(p.sideOption, side);
        QCOMPARE(ModulePanel::widthSource(command) == ModulePanel::WidthSource::Wanted,
                 command != Command::Fill && command != Command::Favourite);
    }

    // Where a module 600 wide and 0 to 2000 high stands from the insert point, with units at
    // 700-1300 (0-600 high) and 1300-1900 (1800-1950 high) between limits 100 and 2900.
    void besideStanding_data()
    {
        QTest::addColumn<Command>("command");
        QTest::addColumn<float>("insert");
        QTest::addColumn<float>("bottom"); // the module's bottom; its top is 2000 above the floor
        QTest::addColumn<float>("expected"); // -1: no room
        QTest::newRow("left: fits before the first unit, touching it") << Command::Left << 100.0f << 0.0f << 100.0f;
        QTest::newRow("left: 1 mm into the first unit, past both") << Command::Left << 101.0f << 0.0f << 1900.0f;
        QTest::newRow("left: rounding within half a millimetre touches") << Command::Left << 100.4f << 0.0f << 100.4f;
        QTest::newRow("left: above the low unit, only the high one in the way") << Command::Left << 800.0f << 600.0f << 1900.0f;
        QTest::newRow("left: ends on the far limit") << Command::Left << 2300.0f << 0.0f << 2300.0f;
        QTest::newRow("left: past the far limit") << Command::Left << 2301.0f << 0.0f << -1.0f;
        QTest::newRow("right: past both units to the near limit") << Command::Right << 1500.0f << 0.0f << 700.0f;
        QTest::newRow("right: past the high unit, above the low one") << Command::Right << 1900.0f << 700.0f << 1300.0f;
        QTest::newRow("right: starts on the near limit") << Command::Right << 700.0f << 0.0f << 700.0f;
        QTest::newRow("right: past the near limit") << Command::Right << 699.0f << 0.0f << -1.0f;
    }
    void besideStanding()
    {
        QFETCH(Command, command);
        QFETCH(float, insert);
        QFETCH(float, bottom);
        QFETCH(float, expected);
        const WallBox module{0, 600, bottom, bottom + 2000};
        const std::vector<WallBox> standing{{700, 1300, 0, 600}, {1300, 1900, 1800, 1950}};
        const auto edge = CPlaceLeftRight::BesideStanding(command == Command::Left, insert, module, standing, 100, 2900);
        QCOMPARE(edge.has_value(), expected >= 0);
        if (edge)
            QCOMPARE(*edge, expected);
    }

    // The width box read as a width: only a finite number; clamped halves stay exact.
    void clamp_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<float>("expected"); // -1: the text stays
        QTest::newRow("below") << "449.5" << 450.0f;
        QTest::newRow("the least") << "450" << 450.0f;
        QTest::newRow("above") << "1200.5" << 1200.0f;
        QTest::newRow("blanks around") << " 700 " << 700.0f;
        QTest::newRow("leading number only") << "700mm" << -1.0f;
        QTest::newRow("too large for a width") << "1e60" << -1.0f;
        QTest::newRow("not a number") << "nan" << -1.0f;
        QTest::newRow("empty") << "" << -1.0f;
    }
    void clamp()
    {
        QFETCH(QString, text);
        QFETCH(float, expected);
        const auto width = ModulePanel::clampedWidth(text, 450, 1200);
        QCOMPARE(width.has_value(), expected >= 0);
        if (width)
            QCOMPARE(*width, expected);
    }

    // Each module command on a 4000 mm wall with setbacks 100 and 150, drawer units (1000 wide,
    // standing) at the x given, the marker and the width box as given.
    void commands_data()
    {
        QTest::addColumn<Command>("command");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("wanted");
        QTest::addColumn<QPointF>("marker");
        QTest::addColumn<QList<float>>("standing");
        QTest::addColumn<bool>("placed");
        QTest::addColumn<QRectF>("box"); // left, bottom, width, height of the placed module
        QTest::addColumn<float>("markerX");
        const QList<float> none;
        QTest::newRow("marker: hung, keeps the height")
            << Command::AtMarker << "E9" << "" << QPointF(500, 800) << none << true << QRectF(500, 800, 600, 120) << 1100.0f;
        QTest::newRow("marker: standing, on the floor")
            << Command::AtMarker << "E2" << "" << QPointF(500, 800) << none << true << QRectF(500, 0, 1000, 630) << 1500.0f;
        QTest::newRow("marker: wanted width")
            << Command::AtMarker << FileModule << "900" << QPointF(500, 300) << none << true << QRectF(500, 300, 900, 2000)
            << 1400.0f;
        QTest::newRow("marker: width that cannot change")
            << Command::AtMarker << "E1" << "900" << QPointF(500, 300) << none << true << QRectF(500, 300, 650, 2030) << 1150.0f;
        QTest::newRow("marker: no article for the wanted width, stored width")
            << Command::AtMarker << FileModule << "320" << QPointF(500, 300) << none << true << QRectF(500, 300, 750, 2000)
            << 1250.0f;
        QTest::newRow("left: standing item 150 right of the line")
            << Command::Left << "E4" << "" << QPointF(500, 800) << QList<float>{250} << true << QRectF(100, 1800, 800, 120)
            << 900.0f;
        QTest::newRow("left: standing item in the way, beside it")
            << Command::Left << "E1" << "" << QPointF(500, 800) << QList<float>{250} << true << QRectF(1250, 0, 650, 2030)
            << 1900.0f;
        QTest::newRow("left: past items within 100")
            << Command::Left << "E1" << "" << QPointF(500, 800) << QList<float>{200, 1250} << true
            << QRectF(2250, 0, 650, 2030) << 2900.0f;
        QTest::newRow("left: wanted width")
            << Command::Left << FileModule << "1000" << QPointF(500, 800) << none << true << QRectF(100, 0, 1000, 2000) << 1100.0f;
        QTest::newRow("right: at the line, marker kept")
            << Command::Right << "E1" << "" << QPointF(500, 800) << none << true << QRectF(3200, 0, 650, 2030) << 500.0f;
        QTest::newRow("right: before a standing item")
            << Command::Right << "E1" << "" << QPointF(500, 800) << QList<float>{2850} << true << QRectF(2200, 0, 650, 2030)
            << 500.0f;
        QTest::newRow("fill: stretched into the gap")
            << Command::Fill << FileModule << "500" << QPointF(1500, 300) << QList<float>{100, 1900} << true
            << QRectF(1100, 300, 800, 2000) << 1900.0f;
        QTest::newRow("fill: no article for the gap")
            << Command::Fill << FileModule << "" << QPointF(1250, 300) << QList<float>{100, 1400} << false << QRectF()
            << 1250.0f;
    }
    void commands()
    {
        QFETCH(Command, command);
        QFETCH(QString, key);
        QFETCH(QString, wanted);
        QFETCH(QPointF, marker);
        QFETCH(QList<float>, standing);
        QFETCH(bool, placed);
        QFETCH(QRectF, box);
        QFETCH(float, markerX);
        auto project = openWall(4000, 100, 150);
        for (float x : standing)
            QVERIFY(standModule(2, x));
        frmMain &w = window();
        w.SetMarker(float(marker.x()), float(marker.y()), true);
        QVERIFY(chooseModule(groupOf(key), key));
        QCOMPARE(int(project->gModelPreview.size()), 1);
        w.txtModuleWidth->setText(wanted);
        const size_t before = roots().size();
        design_.clearCalls();
        w.sidePanelCalls.clear();

        run(command);

        QCOMPARE(roots().size(), before + (placed ? 1 : 0));
        QCOMPARE(w.MarkerX, markerX);
        QCOMPARE(w.MarkerY, float(marker.y()));
        // The boxes show the marker where the command left it.
        QCOMPARE(w.txtX->text(), QString::number(markerX));
        QCOMPARE(w.txtY->text(), QString::number(marker.y()));
        QVERIFY(project->gModelPreview.empty());
        QCOMPARE(w.lblFloorWidth->text(), project->FloorWidthString());
        QVERIFY(w.sidePanelCalls.contains(QStringLiteral("RefreshTenderList")));
        QCOMPARE(w.sidePanelCalls.last(), QStringLiteral("RecalcTotal"));
        QCOMPARE(redraws(), 1);
        QVERIFY(drawnIn(design_, PreviewGrey).isEmpty());
        QVERIFY(loggedProcedures().isEmpty());
        QVERIFY(TestSupport::messages().shown().empty());
        if (!placed)
            return;
        const auto root = roots().back();
        QCOMPARE(treeBox(*root), box);
        QVERIFY(onlySelection(root));
        // Every part has an article: no half-stretched module is placed.
        for (const auto &part : root->GetVisibleItemsList())
            QVERIFY2(part->GetArticleId() >= 0, qPrintable(part->gName));
        // The redraw shows the new module in the selection colour where it stands (a drawing may
        // reach a few millimetres past its item).
        const QRectF drawn = drawnIn(design_, cItem::SelectedColor);
        QVERIFY(!drawn.isEmpty());
        QVERIFY2(qAbs(drawn.left() - box.left()) < 1 && qAbs(drawn.top() - box.top()) < 10,
                 qPrintable(QStringLiteral("%1 %2").arg(drawn.left()).arg(drawn.top())));
    }

    // Sequences of Place left and Place right clicked as a user clicks them: the module's entry
    // once, then the button as often as the row says. Each step is "L" or "R", the module's key
    // ("-": no entry chosen) and what it does: "placed", "no room" or "no module".
    void placeLeftRight_data()
    {
        QTest::addColumn<int>("wallWidth");
        QTest::addColumn<QStringList>("standing");
        QTest::addColumn<QString>("wanted");
        QTest::addColumn<QStringList>("steps");
        // Setbacks 100 and 150 on every wall.
        QTest::newRow("right twice: the second beside the first")
            << 4000 << QStringList() << "" << QStringList{"R E1 placed", "R E1 placed"};
        QTest::newRow("right three times on a 4800 wall")
            << 4800 << QStringList() << "" << QStringList{"R E1 placed", "R E1 placed", "R E1 placed"};
        QTest::newRow("left: a drawer unit beside a shelf tower, not over it")
            << 4000 << QStringList{"E1@100"} << "" << QStringList{"L E2 placed"};
        QTest::newRow("right: past a hung shelf tower and a standard")
            << 4000 << QStringList{"E1@3200", "S@3100"} << "" << QStringList{"R E2 placed", "R E4 placed"};
        QTest::newRow("left and right until no room is left")
            << 3000 << QStringList() << ""
            << QStringList{"L E2 placed", "R E2 placed", "L E1 placed", "R E1 no room", "L E2 no room", "L E4 placed"};
        QTest::newRow("left: a gap too narrow is passed")
            << 4000 << QStringList{"E2@800"} << "" << QStringList{"L E2 placed", "L E1 placed"};
        QTest::newRow("hung over a drawer unit at the wall end")
            << 3000 << QStringList{"E2@1850"} << "" << QStringList{"R E4 placed", "R E4 placed"};
        // A module whose width can change (from 301 to 1200 mm) stored 750 wide.
        QTest::newRow("empty width box: stored width")
            << 4000 << QStringList() << "" << QStringList{"R " + FileModule + " placed", "L " + FileModule + " placed",
                                                          "R " + FileModule + " placed"};
        QTest::newRow("width box not a number: stored width")
            << 4000 << QStringList() << "abc" << QStringList{"R " + FileModule + " placed", "R " + FileModule + " placed"};
        QTest::newRow("no module chosen") << 4000 << QStringList() << "" << QStringList{"R - no module", "L - no module"};
    }
    void placeLeftRight()
    {
        QFETCH(int, wallWidth);
        QFETCH(QStringList, standing);
        QFETCH(QString, wanted);
        QFETCH(QStringList, steps);
        auto project = openWall(int16_t(wallWidth), 100, 150);
        const float wallLeft = 100, wallRight = float(wallWidth - 150);
        for (const QString &unit : standing)
            QVERIFY2(standUnit(unit), qPrintable(unit));
        frmMain &w = window();
        w.SetMarker(500, 800, true);
        QString chosen;
        for (const QString &step : steps) {
            // "R <key> <outcome>"; a file module's key holds a blank.
            const bool left = step.startsWith(u'L');
            const qsizetype keyEnd = std::max(step.lastIndexOf(QLatin1String(" placed")), step.lastIndexOf(QLatin1String(" no ")));
            const QString key = step.mid(2, keyEnd - 2);
            const QString outcome = step.mid(keyEnd + 1);
            if (key == QLatin1String("-")) {
                w.lvModules->clearSelection();
            } else if (key != chosen) {
                QVERIFY(clickGroup(w.tvMG, groupOf(key)));
                QVERIFY(clickEntry(w.lvModules, key));
            }
            chosen = key;
            w.txtModuleWidth->setText(wanted);
            const size_t before = roots().size();
            const Currency totalBefore = project->CalcTotal(false);
            TestSupport::messages().clear();
            const bool placed = outcome == QLatin1String("placed");
            if (!placed)
                TestSupport::messages().answer(Msg::Ok);
            QTest::mouseClick(left ? w.cmdPlaceLeft : w.cmdPlaceRight, Qt::LeftButton);

            QCOMPARE(roots().size(), before + (placed ? 1 : 0));
            QVERIFY(project->gModelPreview.empty());
            QVERIFY(loggedProcedures().isEmpty());
            // Every unit priced is a unit seen: none hides another.
            QVERIFY2(overlappingPair().isEmpty(), qPrintable(step + QStringLiteral(": ") + overlappingPair()));
            const auto &shown = TestSupport::messages().shown();
            if (!placed) {
                // Nothing placed, nothing priced, and a box says why.
                QCOMPARE(project->CalcTotal(false), totalBefore);
                QCOMPARE(int(shown.size()), 1);
                QCOMPARE(shown.front().box.text, outcome == QLatin1String("no room") ? QStringLiteral("No room for %1").arg(widthOf(key))
                                                                                      : QStringLiteral("No module"));
                QCOMPARE(shown.front().box.style, int(Msg::Exclamation));
                continue;
            }
            QVERIFY2(shown.empty(), qPrintable(step));
            const auto unit = roots().back();
            if (key.startsWith(u'E'))
                QCOMPARE(unit->gModuleId, key.mid(1).toInt());
            QVERIFY(onlySelection(unit));
            QVERIFY(project->CalcTotal(false) > totalBefore);
            // At the stored width, inside the setback lines, against the wall end or a unit (a
            // side piece it shares with a neighbour counts once).
            QCOMPARE(treeBox(*unit).width(), double(widthOf(key)));
            const QRectF box = shownBox(*unit);
            QVERIFY2(box.left() >= wallLeft - 0.5 && box.right() <= wallRight + 0.5, qPrintable(step));
            bool beside = left ? qAbs(box.left() - wallLeft) < 0.5 : qAbs(box.right() - wallRight) < 0.5;
            for (const auto &other : roots())
                if (other != unit)
                    beside = beside || (left ? qAbs(box.left() - shownBox(*other).right()) < 0.5
                                             : qAbs(box.right() - shownBox(*other).left()) < 0.5);
            QVERIFY2(beside, qPrintable(step + QStringLiteral(" at %1").arg(box.left())));
        }
    }

    // The wide shelf unit (side walls of one catalogue item at 0-19 and 719-738) placed from the
    // wall ends of an empty 2 900 mm wall with setbacks 5 and 5, as the wizard makes it: units
    // placed side by side share one side wall, shown and priced once; no box.
    void sideBySideShareASideWall_data()
    {
        QTest::addColumn<QStringList>("clicks");
        QTest::addColumn<QStringList>("walls"); // the side walls shown, left to right
        QTest::newRow("left twice") << QStringList{"L", "L"} << QStringList{"5-24", "724-743", "1443-1462"};
        QTest::newRow("right twice") << QStringList{"R", "R"} << QStringList{"1438-1457", "2157-2176", "2876-2895"};
        QTest::newRow("left then right: apart")
            << QStringList{"L", "R"} << QStringList{"5-24", "724-743", "2157-2176", "2876-2895"};
        QTest::newRow("left three times")
            << QStringList{"L", "L", "L"} << QStringList{"5-24", "724-743", "1443-1462", "2162-2181"};
    }
    void sideBySideShareASideWall()
    {
        QFETCH(QStringList, clicks);
        QFETCH(QStringList, walls);
        auto project = openWall(2900, 5, 5);
        frmMain &w = window();
        QVERIFY(clickGroup(w.tvMG, QStringLiteral("MG14")));
        QVERIFY(clickEntry(w.lvModules, QStringLiteral("E7")));
        for (const QString &side : clicks) {
            const size_t before = roots().size();
            clickPlace(side);
            QCOMPARE(roots().size(), before + 1);
            QVERIFY2(TestSupport::messages().shown().empty(), qPrintable(TestSupport::messages().shown().front().box.text));
            QVERIFY(onlySelection(roots().back()));
        }
        QCOMPARE(shownSideWalls(), walls);
        QCOMPARE(linesOf(SideWallArticle), int(walls.size()));
        QVERIFY2(overlappingPair().isEmpty(), qPrintable(overlappingPair()));
        // Each unit keeps its stored width: the shared wall stands inside both.
        for (const auto &unit : roots())
            QCOMPARE(treeBox(*unit).width(), 738.0);
    }

    // Two low shelf units (module 6: side walls 19 wide and 1800 high at 0 and 619) placed at the
    // marker on a wall 3 700 mm high: units stacked one on the other, also 1 mm into each other,
    // keep and price all four side walls; units side by side at the same height share one wall.
    void stackedUnitsKeepTheirSideWalls_data()
    {
        QTest::addColumn<QList<QPointF>>("markers"); // where each unit is placed
        QTest::addColumn<QStringList>("walls");      // the side walls shown, "left-right bottom-top"
        QTest::newRow("stacked: the second on the first")
            << QList<QPointF>{{500, 0}, {500, 1800}}
            << QStringList{"500-519 0-1800", "500-519 1800-3600", "1119-1138 0-1800", "1119-1138 1800-3600"};
        QTest::newRow("stacked: the upper placed first")
            << QList<QPointF>{{500, 1800}, {500, 0}}
            << QStringList{"500-519 0-1800", "500-519 1800-3600", "1119-1138 0-1800", "1119-1138 1800-3600"};
        QTest::newRow("one on the other, 1 mm into it: all four shown")
            << QList<QPointF>{{500, 0}, {500, 1799}}
            << QStringList{"500-519 0-1800", "500-519 1799-3599", "1119-1138 0-1800", "1119-1138 1799-3599"};
        QTest::newRow("side by side: one wall between them")
            << QList<QPointF>{{500, 0}, {1119, 0}} << QStringList{"500-519 0-1800", "1119-1138 0-1800", "1738-1757 0-1800"};
        QTest::newRow("side by side, the second 1 mm higher: both walls between them")
            << QList<QPointF>{{500, 0}, {1119, 1}}
            << QStringList{"500-519 0-1800", "1119-1138 0-1800", "1119-1138 1-1801", "1738-1757 1-1801"};
    }
    void stackedUnitsKeepTheirSideWalls()
    {
        QFETCH(QList<QPointF>, markers);
        QFETCH(QStringList, walls);
        auto project = openWall(3000);
        project->LetHeight(3700);
        frmMain &w = window();
        QVERIFY(chooseModule(QStringLiteral("MG11"), QStringLiteral("E6")));
        for (const QPointF &at : markers) {
            w.SetMarker(float(at.x()), float(at.y()), true);
            w.Command1_Click();
        }
        QCOMPARE(int(roots().size()), int(markers.size()));
        QCOMPARE(shownSideWalls(LowSideWall, true), walls);
        QCOMPARE(linesOf(LowSideWallArticle), int(walls.size()));
        QVERIFY(loggedProcedures().isEmpty());
    }

    // Place left and right on a wall without room for the module at its own width: a module
    // whose width can change (the shelf tower file, stored 750 wide, least 352) takes the room
    // there; any other, or one whose least width does not fit, is refused with a box naming what
    // would fit. Each row: wall width (setbacks 0), standing drawer units (1000 wide) at x, the
    // module, the width box, the click, then the placed unit's box ("left-right") or the box's text.
    void roomAtTheWallEnds_data()
    {
        QTest::addColumn<int>("wallWidth");
        QTest::addColumn<QList<float>>("standing");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("wanted");
        QTest::addColumn<QString>("side");
        QTest::addColumn<QString>("placed"); // empty: nothing placed
        QTest::addColumn<QString>("message"); // empty: no box
        const QList<float> none;
        QTest::newRow("1000 unit on a 900 wall, left")
            << 900 << none << "E2" << "" << "L" << "" << "Wider: at least 1000, wall 900";
        QTest::newRow("1000 unit on a 900 wall, right")
            << 900 << none << "E2" << "" << "R" << "" << "Wider: at least 1000, wall 900";
        QTest::newRow("1000 unit on a 1000 wall") << 1000 << none << "E2" << "" << "L" << "0-1000" << "";
        QTest::newRow("variable module in a 700 niche, left")
            << 700 << none << FileModule << "" << "L" << "0-700" << "";
        QTest::newRow("variable module in a 700 niche, right")
            << 700 << none << FileModule << "" << "R" << "0-700" << "";
        QTest::newRow("variable module, wanted width above the niche's")
            << 700 << none << FileModule << "1000" << "L" << "0-700" << "Narrowed to 700 from 1000";
        QTest::newRow("variable module, wanted width fits the niche")
            << 700 << none << FileModule << "600" << "L" << "0-600" << "";
        QTest::newRow("variable module at its least width") << 352 << none << FileModule << "" << "R" << "0-352" << "";
        QTest::newRow("variable module in a 250 niche")
            << 250 << none << FileModule << "" << "L" << "" << "Wider: at least 352, wall 250 Range (301-1200), least 352.";
        QTest::newRow("variable module 1 mm below its least")
            << 351 << none << FileModule << "" << "L" << "" << "Wider: at least 352, wall 351 Range (301-1200), least 352.";
        QTest::newRow("variable module takes the room left beside a unit")
            << 1600 << QList<float>{0} << FileModule << "" << "L" << "1000-1600" << "";
        QTest::newRow("variable module takes the room left from the right")
            << 1600 << QList<float>{600} << FileModule << "" << "R" << "0-600" << "";
        QTest::newRow("variable module, room left below its least")
            << 1300 << QList<float>{0} << FileModule << "" << "L" << "" << "No room for 352 Range (301-1200), least 352.";
        QTest::newRow("fixed module, room left below its width")
            << 1600 << QList<float>{0} << "E1" << "" << "L" << "" << "No room for 650";
        QTest::newRow("variable module fits at its width further on")
            << 3200 << QList<float>{0, 1400} << FileModule << "" << "L" << "2400-3150" << "";
        QTest::newRow("variable module fits nowhere at its width: the first room")
            << 3000 << QList<float>{0, 1400} << FileModule << "" << "L" << "1000-1400" << "";
    }
    void roomAtTheWallEnds()
    {
        QFETCH(int, wallWidth);
        QFETCH(QList<float>, standing);
        QFETCH(QString, key);
        QFETCH(QString, wanted);
        QFETCH(QString, side);
        QFETCH(QString, placed);
        QFETCH(QString, message);
        auto project = openWall(int16_t(wallWidth));
        for (float x : standing)
            QVERIFY(standModule(2, x));
        frmMain &w = window();
        QVERIFY(clickGroup(w.tvMG, groupOf(key)));
        QVERIFY(clickEntry(w.lvModules, key));
        w.txtModuleWidth->setText(wanted);
        const size_t before = roots().size();
        const Currency total = project->CalcTotal(false);
        if (!message.isEmpty())
            TestSupport::messages().answer(Msg::Ok);

        clickPlace(side);

        const auto &shown = TestSupport::messages().shown();
        QCOMPARE(int(shown.size()), message.isEmpty() ? 0 : 1);
        if (!message.isEmpty()) {
            QCOMPARE(shown.front().box.text, message);
            // A refusal warns; a typed width narrowed to the room is a note.
            QCOMPARE(shown.front().box.style, int(placed.isEmpty() ? Msg::Exclamation : Msg::Information));
        }
        QCOMPARE(roots().size(), before + (placed.isEmpty() ? 0 : 1));
        QVERIFY(loggedProcedures().isEmpty());
        if (placed.isEmpty()) {
            QCOMPARE(project->CalcTotal(false), total);
            return;
        }
        const QRectF box = treeBox(*roots().back());
        QCOMPARE(QStringLiteral("%1-%2").arg(qRound(box.left())).arg(qRound(box.right())), placed);
        QVERIFY(onlySelection(roots().back()));
        QVERIFY(project->CalcTotal(false) > total);
        // Every part has an article: the narrowed module is whole.
        for (const auto &part : roots().back()->GetVisibleItemsList())
            QVERIFY2(part->GetArticleId() >= 0, qPrintable(part->gName));
        QVERIFY2(overlappingPair().isEmpty(), qPrintable(overlappingPair()));
    }

    // Wall 2 or Wall 3 chosen in a project of one wall view: every placing command of the frames
    // says that the project has no such view and places nothing; the tab stays chosen.
    void placingOnAViewTheProjectLacks_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<Command>("command");
        QTest::addColumn<int>("views");
        QTest::addColumn<QString>("message");
        const QString one = QStringLiteral("No %1 in its one view");
        QTest::newRow("wall 2, left") << 1 << Command::Left << 1 << one;
        QTest::newRow("wall 3, right") << 2 << Command::Right << 1 << one;
        QTest::newRow("wall 2, at the marker") << 1 << Command::AtMarker << 1 << one;
        QTest::newRow("wall 3, fill") << 2 << Command::Fill << 1 << one;
        QTest::newRow("wall 2, favourite") << 1 << Command::Favourite << 1 << one;
        QTest::newRow("wall 3 of two views, left") << 2 << Command::Left << 2 << QStringLiteral("No %1 in 2 views");
        QTest::newRow("wall 3 of two views, at the marker") << 2 << Command::AtMarker << 2 << QStringLiteral("No %1 in 2 views");
    }
    void placingOnAViewTheProjectLacks()
    {
        QFETCH(int, tab);
        QFETCH(Command, command);
        QFETCH(int, views);
        QFETCH(QString, message);
        auto project = openWall(2900, 5, 5);
        if (views == 2) {
            project->TotalViews = 2;
            project->gViews.push_back(std::make_shared<CView>());
        }
        frmMain &w = window();
        QVERIFY(chooseModule(QStringLiteral("MG10"), FileModule));
        QVERIFY(chooseGroup(w.tvFG, QStringLiteral("MG13")));
        QVERIFY(chooseEntry(w.lvFav, Favourite));
        w.tabViews->setCurrentIndex(tab);
        QCOMPARE(w.tabViews->currentIndex(), tab);
        TestSupport::messages().answer(Msg::Ok);

        if (command == Command::Left || command == Command::Right)
            clickPlace(command == Command::Left ? QStringLiteral("L") : QStringLiteral("R"));
        else
            run(command);

        const auto &shown = TestSupport::messages().shown();
        QCOMPARE(int(shown.size()), 1);
        QCOMPARE(shown.front().box.text, message.arg(w.tabViews->tabText(tab)));
        QVERIFY(roots().empty());
        QVERIFY(project->gModelPreview.empty());
        QCOMPARE(w.tabViews->currentIndex(), tab);
        QCOMPARE(int(project->CurrentView), 0);
        QVERIFY(loggedProcedures().isEmpty());
        w.tabViews->setCurrentIndex(0);
    }

    // Three placements at the marker from 0 stand side by side.
    void threeSideBySide()
    {
        openWall(3000);
        frmMain &w = window();
        QVERIFY(chooseModule(QStringLiteral("MG10"), QStringLiteral("E4")));
        for (int i = 0; i < 3; ++i)
            w.Command1_Click();
        QCOMPARE(int(roots().size()), 3);
        for (int i = 0; i < 3; ++i)
            QCOMPARE(treeBox(*roots()[size_t(i)]).left(), 800.0 * i);
        QCOMPARE(w.MarkerX, 2400.0f);
        QVERIFY(onlySelection(roots().back()));
    }

    // One undo takes a placed module away again.
    void undoRemovesThePlacedModule()
    {
        openWall(3000);
        QVERIFY(standModule(2, 1500));
        modUndo::ClearUndo();
        frmMain &w = window();
        QVERIFY(chooseModule(QStringLiteral("MG11"), QStringLiteral("E1")));
        w.Command1_Click();
        QCOMPARE(int(roots().size()), 2);
        modUndo::Undo();
        QCOMPARE(int(roots().size()), 1);
        QCOMPARE(roots().front()->gModuleId, 2);
        QVERIFY(modUndo::gUndoStack().isEmpty());
    }

    // A module that ends outside the wall is reported once and stays.
    void outsideTheWall()
    {
        openWall(3000);
        frmMain &w = window();
        w.SetMarker(2800, 500, true);
        QVERIFY(chooseModule(QStringLiteral("MG10"), QStringLiteral("E4")));
        TestSupport::messages().answer(Msg::Ok);
        w.Command1_Click();
        QCOMPARE(int(roots().size()), 1);
        QVERIFY(roots().front()->HasWarningColor());
        const auto &shown = TestSupport::messages().shown();
        QCOMPARE(int(shown.size()), 1);
        QCOMPARE(shown.front().box.text, QStringLiteral("In red:\r\n- outside 3 000 x 2 400"));
        QCOMPARE(shown.front().box.title, QStringLiteral("Sorn 1"));
        QCOMPARE(shown.front().box.style, int(Msg::Exclamation));
    }

    // The favourite across the plan width: marker, selection and width box stay; the generated
    // items are in the design, the drawing and the bill before anything else is redrawn.
    void favourite()
    {
        auto project = openWall(2400, 50, 50);
        const auto standing = standModule(2, 100);
        QVERIFY(standing);
        standing->SelectItemTree();
        // A hang standard near the right end of the favourite's clothes rail: the rail gets a holder.
        frmMain &w = window();
        const auto fitted = w.loadModule(2, Favourite, false);
        QVERIFY(fitted && fitted->GetRoot());
        float railEnd = 0;
        for (const auto &item : fitted->GetRoot()->gChilds)
            if (item->gId == DemoProject::Rail)
                railEnd = item->gV.x() + item->gCV.x();
        QVERIFY(railEnd > 0);
        DemoProject::place(*project, DemoProject::Standard, railEnd - 40, 2200, 25, 2000, 30);
        w.SetMarker(700, 900, true);
        QVERIFY(chooseGroup(w.tvFG, QStringLiteral("MG13")));
        QVERIFY(chooseEntry(w.lvFav, Favourite));
        QCOMPARE(int(project->gModelPreview.size()), 1);
        w.txtModuleWidth->setText(QStringLiteral("900"));
        design_.clearCalls();

        w.cmdPlaceFav_Click();

        QCOMPARE(int(roots().size()), 3);
        const auto favourite = roots().back();
        QCOMPARE(favourite->gModuleType, 2);
        const QRectF box = treeBox(*favourite);
        QCOMPARE(box.left(), 50.0);
        QVERIFY(box.right() <= 2350.0);
        QCOMPARE(w.MarkerX, 700.0f);
        QCOMPARE(w.MarkerY, 900.0f);
        QCOMPARE(w.txtModuleWidth->text(), QStringLiteral("900"));
        QVERIFY(standing->gSelected);
        QCOMPARE(favourite->GetSelCount(), 0);
        QVERIFY(project->gModelPreview.empty());
        // The post-generation made its items before the redraw: drawing again draws the same.
        bool generated = false;
        for (const auto &item : project->GetItemsList())
            generated = generated || item->gPostGenerated;
        QVERIFY(generated);
        const auto drawn = design_.calls();
        design_.clearCalls();
        w.RedrawDesign();
        QCOMPARE(design_.calls().size(), drawn.size());
        QVERIFY(loggedProcedures().isEmpty());
    }

    // Every command removes the preview, also when it places nothing.
    void previewGoesWithoutPlacing()
    {
        auto project = openWall(3000);
        frmMain &w = window();
        QVERIFY(chooseModule(QStringLiteral("MG11"), QStringLiteral("E1")));
        w.lvFav->clearSelection();
        QCOMPARE(int(project->gModelPreview.size()), 1);
        w.cmdPlaceFav_Click();
        QVERIFY(project->gModelPreview.empty());
        QVERIFY(roots().empty());
    }

    // Without a project each command logs the missing project under its own name.
    void withoutProject_data()
    {
        QTest::addColumn<Command>("command");
        QTest::addColumn<QString>("handler");
        QTest::newRow("marker") << Command::AtMarker << "Command1_Click";
        QTest::newRow("left") << Command::Left << "cmdPlaceLeft_Click";
        QTest::newRow("right") << Command::Right << "cmdPlaceRight_Click";
        QTest::newRow("fill") << Command::Fill << "cmdModFill_Click";
        QTest::newRow("favourite") << Command::Favourite << "cmdPlaceFav_Click";
    }
    void withoutProject()
    {
        QFETCH(Command, command);
        QFETCH(QString, handler);
        window().MarkerX = 300;
        run(command);
        QCOMPARE(loggedProcedures(), QStringList{QStringLiteral("frmMain/") + handler});
        QCOMPARE(loggedErrors().first().number, 91);
        QCOMPARE(window().MarkerX, 300.0f);
    }

    // Leaving the width box for a command button clamps the width before the command reads it.
    void clampBeforeTheCommand()
    {
        openWall(3000);
        frmMain &w = window();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QVERIFY(chooseModule(QStringLiteral("MG10"), FileModule));
        QCOMPARE(w.lblModWidthMinMax->text(), QStringLiteral("(301-1200)"));
        w.txtModuleWidth->setFocus();
        QTRY_VERIFY(w.txtModuleWidth->hasFocus());
        w.txtModuleWidth->setText(QStringLiteral("1500"));
        QTest::mouseClick(w.Command1, Qt::LeftButton);
        QCOMPARE(w.txtModuleWidth->text(), QStringLiteral("1200"));
        QCOMPARE(int(roots().size()), 1);
        QCOMPARE(treeBox(*roots().front()).width(), 1200.0);
        // The window is released at the end with the focus in the box.
        w.txtModuleWidth->setFocus();
        QTRY_VERIFY(w.txtModuleWidth->hasFocus());
    }
};

SORN_TEST_MAIN(ModulePlacingTest)
#include "tst_moduleplacing.moc"
