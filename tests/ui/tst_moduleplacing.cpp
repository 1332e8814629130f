#include "ModulesFixture.h"

#include "DemoProject.h"

#include "ModulePanel.h"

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

// The group of a module: the files and the hanging modules in "Modules", the others in "Wardrobe modules".
QString groupOf(const QString &key)
{
    return key.startsWith(u'U') || key == QLatin1String("E4") || key == QLatin1String("E9") ? QStringLiteral("MG10")
                                                                                            : QStringLiteral("MG11");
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
            << Command::Left << "E1" << "" << QPointF(500, 800) << QList<float>{250} << true << QRectF(100, 0, 650, 2030)
            << 750.0f;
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
        QCOMPARE(shown.front().box.text, QStringLiteral("Outside the wall"));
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
