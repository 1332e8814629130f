#include "../catalogue/CatalogueFixture.h"
#include "CModule.h"
#include "ControlHost.h"
#include "DemoProject.h"
#include "MainWindowFixture.h"
#include "PictureBox.h"
#include "PrivateProfile.h"
#include "RecordingSurface.h"
#include "SornProject.h"
#include "cItem.h"
#include "modSettings.h"
#include "modUndo.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>

using namespace MainWindowFixture;
using Kind = RecordingSurface::Kind;

namespace {

// The demo project with nothing changed and nothing to undo.
std::shared_ptr<SornProject> demoProject(int16_t views = 1)
{
    auto project = DemoProject::build(views);
    if (project)
        project->Changed = false;
    modUndo::ClearUndo();
    return project;
}

Qt::KeyboardModifiers modifiersOf(int shift)
{
    Qt::KeyboardModifiers m;
    if (shift & 1)
        m |= Qt::ShiftModifier;
    if (shift & 2)
        m |= Qt::ControlModifier;
    if (shift & 4)
        m |= Qt::AltModifier;
    return m;
}

int rootCount() { return int(gProject()->currentView().gItems.size()); }

// The middle of the module's first visible part: a point that hits the module.
QPointF onModule()
{
    for (const auto &root : gProject()->currentView().gItems)
        if (root->gModuleType > 0)
            for (const auto &part : root->gChilds)
                if (part->IsVisible())
                    return QPointF(part->gV.x() + part->gCV.x() / 2, part->gV.y() + part->gCV.y() / 2);
    return {};
}

} // namespace

// Editing on the canvas: events sent to picScreen by name, drawn on recording surfaces.
class CanvasEditTest : public QObject
{
    Q_OBJECT

    RecordingSurface design_{800, 600};
    RecordingSurface screen_{800, 600};
    RecordingSurface doors_{800, 33};

    frmMain &window() { return frmMain::instance(); }
    PictureBox *canvas() { return window().findChild<PictureBox *>(QStringLiteral("picScreen")); }

    QPoint pixel(double x, double y) { return screen_.toDevice(QPointF(x, y)).toPoint(); }
    // The user point a pixel maps back to (a click lands on whole pixels).
    QPointF userAt(double x, double y) { return screen_.toUser(QPointF(pixel(x, y))); }
    int redraws() const { return int(design_.callsOf(Kind::Cls).size()); }

    void click(double x, double y, Qt::MouseButton button = Qt::LeftButton, int shift = 0)
    {
        QTest::mouseClick(canvas(), button, modifiersOf(shift), pixel(x, y));
    }

    // Opens the demo project on the first wall view, scaled and drawn.
    std::shared_ptr<SornProject> open(int16_t views = 1)
    {
        auto project = demoProject(views);
        if (!project)
            qFatal("the demo catalogue lacks the shelf unit");
        frmMain &w = window();
        w.tabViews->setCurrentIndex(0);
        w.picScreen->show();
        w.MakeZoom();
        w.AdjustScale();
        w.RedrawDesign();
        w.SetMarker(100, 2400, true);
        design_.clearCalls();
        w.sidePanelCalls.clear();
        return project;
    }

    // Answers the next pop-up menu: the names of its visible items, then the action to trigger
    // (none: the menu is closed).
    QStringList answerPopup(const QString &actionName)
    {
        auto seen = std::make_shared<QStringList>();
        auto shown = std::make_shared<bool>(false);
        QTimer::singleShot(0, this, [=] {
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            if (!menu)
                return;
            *shown = true;
            for (QAction *a : menu->actions())
                if (a->isVisible() && !a->isSeparator())
                    *seen << a->objectName();
            if (QAction *a = actionName.isEmpty() ? nullptr : menu->findChild<QAction *>(actionName); a)
                a->trigger();
            menu->close();
        });
        popupSeen_ = seen;
        popupShown_ = shown;
        return {};
    }
    std::shared_ptr<QStringList> popupSeen_;
    std::shared_ptr<bool> popupShown_;

private slots:
    void initTestCase()
    {
        ControlHost::failureLog = nullptr; // no control registry here: the door preview stays empty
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
        frmMain &w = window();
        w.Opt_SnapArt = false;
        w.Opt_DrawGuide = false;
    }
    void cleanup()
    {
        ProgramState::closeProject();
        modUndo::ClearUndo();
    }

    // Ctrl+left-click puts the marker on the free wall, snapped with snapping on.
    void markerClicks_data()
    {
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("y");
        QTest::addColumn<double>("setbackLeft");
        QTest::addColumn<double>("setbackRight");
        QTest::addColumn<bool>("snap");
        QTest::addColumn<QPointF>("marker"); // (-1, -1): where the click landed
        QTest::newRow("right of the free wall") << 2950.0 << 1200.0 << 100.0 << 150.0 << false << QPointF(2850, -1);
        QTest::newRow("below the floor") << 1500.0 << -60.0 << 100.0 << 150.0 << false << QPointF(-1, 0);
        QTest::newRow("above the wall") << 1500.0 << 2460.0 << 100.0 << 150.0 << false << QPointF(-1, 2400);
        QTest::newRow("left setback") << 40.0 << 1200.0 << 100.0 << 150.0 << false << QPointF(100, -1);
        QTest::newRow("overlapping setbacks: left wins") << 2000.0 << 1200.0 << 2500.0 << 1000.0 << false
                                                         << QPointF(2500, -1);
    }
    void markerClicks()
    {
        QFETCH(double, x);
        QFETCH(double, y);
        QFETCH(double, setbackLeft);
        QFETCH(double, setbackRight);
        QFETCH(bool, snap);
        QFETCH(QPointF, marker);
        auto project = open();
        project->currentView().gSetbackLeft = int16_t(setbackLeft);
        project->currentView().gSetbackRight = int16_t(setbackRight);
        frmMain &w = window();
        w.Opt_SnapArt = snap;
        const QPointF landed = userAt(x, y);
        const int selectedBefore = project->GetSelCount();
        click(x, y, Qt::LeftButton, 2);
        const double ex = marker.x() >= 0 ? marker.x() : std::nearbyint(landed.x());
        const double ey = marker.y() >= 0 ? marker.y() : std::nearbyint(landed.y());
        QCOMPARE(w.MarkerX, float(ex));
        QCOMPARE(w.MarkerY, float(ey));
        QCOMPARE(w.txtX->text(), QString::number(ex));
        QCOMPARE(w.txtY->text(), QString::number(ey));
        QCOMPARE(w.txtX->palette().color(QPalette::Text), QColor(Qt::black));
        QCOMPARE(w.txtY->palette().color(QPalette::Text), QColor(Qt::black));
        QCOMPARE(project->GetSelCount(), selectedBefore); // no editing
        QVERIFY(!project->Changed);
        QVERIFY(loggedProcedures().isEmpty());
    }

    // Snapping pulls the marker within 40 mm of a snap point on both axes, not beyond; off, never.
    void markerSnaps()
    {
        auto project = open();
        frmMain &w = window();
        // The left standard's snap points along its front: find one and click near it.
        AxisVector target;
        bool found = false;
        bool category = false;
        AxisVector correction;
        const AxisVector probe(280, 1000, 0);
        project->SnapToTest(probe, probe, -1, 0, true, correction, found, category);
        QVERIFY2(found, "the demo wall has a snap point near (280, 1000)");
        target = AxisVector(probe.x() + correction.x(), probe.y() + correction.y(), 0);
        w.Opt_SnapArt = true;
        const QPointF landed = userAt(target.x() + 25, target.y() - 25);
        click(target.x() + 25, target.y() - 25, Qt::LeftButton, 2);
        QCOMPARE(w.MarkerX, float(std::nearbyint(target.x())));
        QCOMPARE(w.MarkerY, float(std::nearbyint(target.y())));
        w.Opt_SnapArt = false;
        click(target.x() + 25, target.y() - 25, Qt::LeftButton, 2);
        QCOMPARE(w.MarkerX, float(std::nearbyint(landed.x())));
        QCOMPARE(w.MarkerY, float(std::nearbyint(landed.y())));
    }

    // Ctrl+Shift+click is a plain editing click; Ctrl+right-click selects without a pop-up.
    void otherCtrlClicks()
    {
        auto project = open();
        frmMain &w = window();
        const float mx = w.MarkerX;
        click(onModule().x(), onModule().y(), Qt::LeftButton, 3);
        QCOMPARE(w.MarkerX, mx);
        QVERIFY(project->GetSelCount() > 0); // the shelf unit is selected
        click(200, 400, Qt::LeftButton, 3);   // empty wall
        QCOMPARE(project->GetSelCount(), 0);

        answerPopup(QString());
        design_.clearCalls();
        click(onModule().x(), onModule().y(), Qt::RightButton, 2);
        QCoreApplication::processEvents();
        QVERIFY(!*popupShown_);
        QVERIFY(project->GetSelCount() > 0);
        QVERIFY(redraws() >= 1);
    }

    // The double-click takes the last move's position; without a project the origin.
    void doubleClick()
    {
        open();
        frmMain &w = window();
        QTest::mouseMove(canvas(), pixel(800, 900));
        const QPointF moved = userAt(800, 900);
        QTest::mouseDClick(canvas(), Qt::LeftButton, {}, pixel(2000, 300));
        QCOMPARE(w.MarkerX, float(std::nearbyint(moved.x())));
        QCOMPARE(w.MarkerY, float(std::nearbyint(moved.y())));

        ProgramState::closeProject();
        w.SetMarker(500, 500, true);
        QTest::mouseDClick(canvas(), Qt::LeftButton, {}, pixel(2000, 300));
        QCOMPARE(w.MarkerX, 0.0f);
        QCOMPARE(w.MarkerY, 0.0f);
        QCOMPARE(w.txtX->text(), QStringLiteral("0"));
        QCOMPARE(w.txtY->text(), QStringLiteral("0"));
    }

    // The right-click's pop-up: none on empty wall, Delete and Split on a module, Delete alone on
    // a plain item.
    void rightClick_data()
    {
        QTest::addColumn<QPointF>("at");
        QTest::addColumn<QStringList>("items");
        QTest::newRow("empty wall") << QPointF(200, 400) << QStringList();
        QTest::newRow("module") << QPointF(-1, -1)
                                << QStringList({QStringLiteral("mnuDesignPopupDelete"), QStringLiteral("mnuDesignPopupSplit")});
        QTest::newRow("plain item") << QPointF(700, 1510) << QStringList({QStringLiteral("mnuDesignPopupDelete")});
    }
    void rightClick()
    {
        QFETCH(QPointF, at);
        QFETCH(QStringList, items);
        auto project = open();
        if (at.x() < 0)
            at = onModule();
        project->SelectItems(int16_t(onModule().x()), int16_t(onModule().y())); // something selected before
        answerPopup(QString());
        click(at.x(), at.y(), Qt::RightButton);
        QCoreApplication::processEvents();
        QCOMPARE(*popupShown_, !items.isEmpty());
        QCOMPARE(*popupSeen_, items);
        QCOMPARE(project->GetSelCount() > 0, !items.isEmpty());
    }

    // Pop-up Delete removes the selected tree and tells the panels; Split turns the module into
    // its parts.
    void popupCommands()
    {
        auto project = open();
        frmMain &w = window();
        const int roots = rootCount();
        auto *groupNode = new QTreeWidgetItem(w.tvIG, QStringList(QStringLiteral("group")));
        w.tvIG->setCurrentItem(groupNode);
        w.lblFloorWidth->setText(QStringLiteral("stale"));
        answerPopup(QStringLiteral("mnuDesignPopupDelete"));
        click(700, 1510, Qt::RightButton);
        QCOMPARE(rootCount(), roots - 1);
        QVERIFY(w.sidePanelCalls.contains(QStringLiteral("RefreshTenderList")));
        QVERIFY(w.sidePanelCalls.contains(QStringLiteral("tvIG_NodeClick")));
        QCOMPARE(w.lblFloorWidth->text(), project->FloorWidthString());
        QVERIFY(project->Changed);

        project->Changed = false;
        auto module = project->currentView().gItems.back();
        const int parts = int(module->gChilds.size());
        QVERIFY(parts > 1);
        answerPopup(QStringLiteral("mnuDesignPopupSplit"));
        click(onModule().x(), onModule().y(), Qt::RightButton);
        QCOMPARE(rootCount(), roots - 1 - 1 + parts);
        QVERIFY(project->Changed);
        delete groupNode;
        QVERIFY(loggedProcedures().isEmpty());
    }

    // The marker boxes: red beyond the wall, digits from the start of the text, typed keys
    // filtered after one redraw each.
    void markerBoxes()
    {
        open();
        frmMain &w = window();
        w.SetMarker(500, 700, true);
        w.txtX->setText(QStringLiteral("9999"));
        QCOMPARE(w.txtX->palette().color(QPalette::Text), QColor(255, 0, 0));
        QCOMPARE(w.MarkerX, 500.0f);
        w.txtX->setText(QString());
        QCOMPARE(w.MarkerX, 0.0f);
        QCOMPARE(w.txtX->palette().color(QPalette::Text), QColor(Qt::black));
        w.txtX->setText(QStringLiteral("12ab")); // as a paste reaches the box
        QCOMPARE(w.MarkerX, 12.0f);
        QCOMPARE(w.MarkerY, 700.0f);

        w.txtY->setText(QStringLiteral("7"));
        w.txtY->setFocus();
        w.txtY->end(false);
        design_.clearCalls();
        const QList<QPair<Qt::Key, QString>> typed = {{Qt::Key_A, QStringLiteral("a")}, {Qt::Key_Space, QStringLiteral(" ")},
                                                      {Qt::Key_Return, QStringLiteral("\r")}, {Qt::Key_5, QStringLiteral("5")},
                                                      {Qt::Key_Backspace, QStringLiteral("\b")}, {Qt::Key_3, QStringLiteral("3")}};
        for (const auto &[key, text] : typed)
            QTest::keyClick(w.txtY, key);
        QCOMPARE(w.txtY->text(), QStringLiteral("73"));
        QCOMPARE(redraws(), int(typed.size()));
        QCOMPARE(w.MarkerY, 73.0f);
    }

    // SetMarker passes the marker through (new x, old y) before (x, y), and clears the preview.
    void setMarkerOrder()
    {
        open();
        frmMain &w = window();
        w.SetMarker(500, 700, true);
        QList<QPointF> seen;
        auto watch = connect(w.txtX, &QLineEdit::textChanged, this, [&] { seen << QPointF(w.MarkerX, w.MarkerY); });
        auto watchY = connect(w.txtY, &QLineEdit::textChanged, this, [&] { seen << QPointF(w.MarkerX, w.MarkerY); });
        w.sidePanelCalls.clear();
        w.SetMarker(800, 900.5f, true);
        disconnect(watch);
        disconnect(watchY);
        QCOMPARE(seen, QList<QPointF>({QPointF(800, 700), QPointF(800, 900.5)}));
        // The box shows whole millimetres as the status bar does; the marker keeps its position.
        QCOMPARE(w.txtY->text(), QStringLiteral("900"));
        QCOMPARE(w.MarkerY, 900.5f);
        QVERIFY(w.sidePanelCalls.contains(QStringLiteral("ClearModulePreview")));
    }

    // A marker moved to a fraction of a millimetre (beside a unit dragged to a fractional place)
    // shows in its boxes as in the status bar: whole millimetres, halves to even. Typing into one
    // box keeps the other box's exact position.
    void markerBoxesShowWholeMillimetres()
    {
        auto project = open();
        frmMain &w = window();
        // A storage box standing on the floor by the left setback line (100), dragged a little to
        // the right: the pixel grid puts it at a fraction of a millimetre, and Place left puts the
        // marker on its right edge.
        DemoProject::place(*project, 161, 150, 150, 400, 150, 400);
        w.RedrawDesign();
        const QPoint from = pixel(350, 75);
        const QPoint to = pixel(390, 75);
        QTest::mousePress(canvas(), Qt::LeftButton, {}, from);
        QTest::mouseMove(canvas(), to);
        QMouseEvent move(QEvent::MouseMove, to, canvas()->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, {});
        QApplication::sendEvent(canvas(), &move);
        QTest::mouseRelease(canvas(), Qt::LeftButton, {}, to);

        w.lvItems->clear(); // nothing chosen to place: the button moves the marker only
        w.cmdArtPlaceLeft_Click();
        const float x = w.MarkerX;
        QVERIFY2(x != std::nearbyint(x), qPrintable(QString::number(x))); // the marker lies between millimetres
        w.picScreen_MouseMove(0, 0, 300, 300);
        const QString whole = QString::number(qRound64(std::nearbyint(double(x))));
        QCOMPARE(w.txtX->text(), whole);
        QVERIFY2(w.sbrStatusPanels[1]->text().endsWith(QStringLiteral(" %1, %2 mm").arg(whole, w.txtY->text())),
                 qPrintable(w.sbrStatusPanels[1]->text()));
        QCOMPARE(w.MarkerX, x);

        // Typing a new y: the x box still stands for the marker's exact x.
        w.txtY->setText(QStringLiteral("700"));
        QCOMPARE(w.MarkerX, x);
        QCOMPARE(w.MarkerY, 700.0f);
        // Typing a new x takes what is typed.
        w.txtX->setText(QStringLiteral("250"));
        QCOMPARE(w.MarkerX, 250.0f);

        // Halves to even, as the status bar.
        w.SetMarker(1198.5f, 700, true);
        QCOMPARE(w.txtX->text(), QStringLiteral("1198"));
        QCOMPARE(w.MarkerX, 1198.5f);
        w.SetMarker(1199.5f, 700, true);
        QCOMPARE(w.txtX->text(), QStringLiteral("1200"));
        QCOMPARE(w.MarkerX, 1199.5f);
        QVERIFY2(loggedProcedures().isEmpty(), qPrintable(loggedProcedures().join(u',')));
    }

    // The status bar follows the cursor in whole millimetres.
    void statusBar()
    {
        open();
        frmMain &w = window();
        w.SetMarker(1500, 1200, true);
        w.picScreen_MouseMove(0, 0, 1250.4f, 730.6f);
        QCOMPARE(w.sbrStatusPanels[0]->text(), QStringLiteral("X/Y: 1250, 731 mm"));
        QCOMPARE(w.sbrStatusPanels[1]->text(),
                 gLanguage().TranslateControl(QStringLiteral("GENERIC_MARKER")) + QStringLiteral(" 1500, 1200 mm"));
        w.picScreen_MouseMove(0, 0, 2.5f, 3.5f); // halves to even
        QCOMPARE(w.sbrStatusPanels[0]->text(), QStringLiteral("X/Y: 2, 4 mm"));
        QCOMPARE(w.CursorX, int16_t(2));
        QCOMPARE(w.CursorY, int16_t(4));

        ProgramState::closeProject();
        w.picScreen_MouseMove(0, 0, 90.6f, 10.2f);
        QCOMPARE(w.sbrStatusPanels[0]->text(), QStringLiteral("X/Y: 2, 4 mm"));
        QCOMPARE(w.CursorX, int16_t(91));
        QCOMPARE(w.CursorY, int16_t(10));
    }

    // Delete on the focused canvas; Ctrl+Z from any box of the window.
    void keys()
    {
        auto project = open();
        frmMain &w = window();
        const int roots = rootCount();
        click(200, 400); // nothing selected, the canvas focused
        design_.clearCalls();
        QTest::keyClick(canvas(), Qt::Key_Delete);
        QCOMPARE(rootCount(), roots);
        QCOMPARE(redraws(), 1);
        QVERIFY(!project->Changed);

        click(700, 1510); // the shelf
        QTest::keyClick(canvas(), Qt::Key_Delete);
        QCOMPARE(rootCount(), roots - 1);
        QVERIFY(project->Changed);

        project->Changed = false;
        w.tabViews->setCurrentIndex(frmMain::CustomerTab);
        QTest::keyClick(w.txtCustName, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(rootCount(), roots);
        QVERIFY(project->Changed);
        QTest::keyClick(w.txtCustName, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QVERIFY(rootCount() == roots); // the click's move of nothing undone too
        modUndo::ClearUndo();
        project->Changed = false;
        QTest::keyClick(w.txtCustName, Qt::Key_Z, Qt::ControlModifier); // empty history
        QCOMPARE(rootCount(), roots);
        QVERIFY(!project->Changed);

        ProgramState::closeProject();
        QTest::keyClick(w.txtCustName, Qt::Key_Z, Qt::ControlModifier);
        QTest::keyClick(canvas(), Qt::Key_Delete);
        QCOMPARE(loggedProcedures(), QStringList());
        w.tabViews->setCurrentIndex(0);
    }

    // What marks the project changed.
    void changedFlag_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<bool>("changed");
        QTest::newRow("drag") << "drag" << true;
        QTest::newRow("click without movement") << "click" << false;
        QTest::newRow("click on the module without movement") << "click-module" << false;
        QTest::newRow("Delete without selection") << "delete-none" << false;
        QTest::newRow("Ctrl+Z on an empty history") << "undo-empty" << false;
        QTest::newRow("Ctrl+Z after a drag") << "undo-drag" << true;
    }
    void changedFlag()
    {
        QFETCH(QString, action);
        QFETCH(bool, changed);
        auto project = open();
        frmMain &w = window();
        const auto drag = [&] {
            QTest::mousePress(canvas(), Qt::LeftButton, {}, pixel(700, 1510));
            QTest::mouseMove(canvas(), pixel(700, 1210));
            QMouseEvent move(QEvent::MouseMove, pixel(700, 1210), canvas()->mapToGlobal(pixel(700, 1210)), Qt::NoButton,
                             Qt::LeftButton, {});
            QApplication::sendEvent(canvas(), &move);
            QTest::mouseRelease(canvas(), Qt::LeftButton, {}, pixel(700, 1210));
        };
        if (action == "drag") {
            drag();
        } else if (action == "click") {
            click(700, 1510); // the shelf, clear of the door joints
        } else if (action == "click-module") {
            click(onModule().x(), onModule().y());
        } else if (action == "delete-none") {
            click(200, 400);
            QTest::keyClick(canvas(), Qt::Key_Delete);
        } else if (action == "undo-empty") {
            QTest::keyClick(w.txtX, Qt::Key_Z, Qt::ControlModifier);
        } else if (action == "undo-drag") {
            drag();
            project->Changed = false;
            QTest::keyClick(w.txtX, Qt::Key_Z, Qt::ControlModifier);
        }
        QCOMPARE(project->Changed, changed);
    }

    // The tabs: a view tab shows its view, the others hide the canvas and refresh their page.
    void tabs()
    {
        auto project = open(2);
        frmMain &w = window();
        project->FirstTime = -1;
        gHideDoors() = 1;
        w.tabViews->setCurrentIndex(1);
        QCOMPARE(project->FirstTime, int16_t(-1));
        QCOMPARE(project->CurrentView, int16_t(1));
        QVERIFY(!w.picScreen->isHidden());
        QVERIFY(w.sidePanelCalls.contains(QStringLiteral("UpdateProjectStatus")));
        gHideDoors() = 0;
        w.tabViews->setCurrentIndex(2); // beyond the project's two views
        QCOMPARE(project->FirstTime, int16_t(0));
        QVERIFY(w.picScreen->isHidden());
        QVERIFY(w.picDoors->isHidden());
        QCOMPARE(project->CurrentView, int16_t(1));
        QVERIFY(w.tabViews->isTabEnabled(2));

        const QList<QPair<int, QStringList>> pages = {
            {frmMain::DoorTab, {}},
            {frmMain::AccessoriesTab, {QStringLiteral("RefreshTab4")}},
            {frmMain::TenderTab, {QStringLiteral("RefreshTab4")}},
            {frmMain::CustomerTab, {QStringLiteral("RefreshTab6")}},
        };
        for (const auto &[tab, calls] : pages) {
            w.tabViews->setTabVisible(tab, true);
            w.sidePanelCalls.clear();
            w.tabViews->setCurrentIndex(tab);
            QCOMPARE(w.sidePanelCalls.filter(QStringLiteral("RefreshTab")), calls);
            QVERIFY(w.picScreen->isHidden());
        }
        w.tabViews->setCurrentIndex(0);
        QCOMPARE(project->CurrentView, int16_t(0));
        QVERIFY(!w.picScreen->isHidden());

        ProgramState::closeProject();
        w.sidePanelCalls.clear();
        w.tabViews->setCurrentIndex(frmMain::TenderTab);
        QCOMPARE(w.sidePanelCalls, QStringList());
        w.tabViews->setCurrentIndex(0);
        QVERIFY(loggedProcedures().isEmpty());
    }

    // The splitter is disabled: presses and drags change nothing.
    void splitter()
    {
        frmMain &w = window();
        const QPoint before = w.picResizer->pos();
        QTest::mousePress(w.picResizer, Qt::LeftButton, {}, QPoint(2, 20));
        QTest::mouseMove(w.picResizer, QPoint(60, 20));
        QTest::mouseRelease(w.picResizer, Qt::LeftButton, {}, QPoint(60, 20));
        QCOMPARE(w.picResizer->pos(), before);
        QVERIFY(!w.picResizer->isEnabled());
    }

    // Each View switch: two clicks restore flag, check mark and stored value; each click writes
    // at once and redraws once.
    void viewSwitches_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::newRow("rulers") << "mnuViewRulers" << "View" << "DrawRulers";
        QTest::newRow("grid") << "mnuViewGrid" << "View" << "DrawGrid";
        QTest::newRow("guides") << "mnuViewGuide" << "View" << "DrawGuides";
        QTest::newRow("object numbers") << "mnuViewAno" << "View" << "DrawObjNo";
        QTest::newRow("snapping") << "mnuSnapArticle" << "General" << "SnapArticles";
        QTest::newRow("door overlaps") << "mnuViewOverlap" << "View" << "DrawOverlap";
    }
    void viewSwitches()
    {
        QFETCH(QString, item);
        QFETCH(QString, section);
        QFETCH(QString, key);
        open();
        frmMain &w = window();
        auto *action = w.findChild<QAction *>(item);
        QVERIFY(action);
        const std::map<QString, bool *> flags = {
            {QStringLiteral("mnuViewRulers"), &w.Opt_DrawRulers}, {QStringLiteral("mnuViewGrid"), &w.Opt_DrawGrid},
            {QStringLiteral("mnuViewGuide"), &w.Opt_DrawGuide},   {QStringLiteral("mnuViewAno"), &w.Opt_DrawAno},
            {QStringLiteral("mnuSnapArticle"), &w.Opt_SnapArt},   {QStringLiteral("mnuViewOverlap"), &w.Opt_DrawOverlap}};
        bool &flag = *flags.at(item);
        const bool start = action->isChecked();
        flag = start;
        for (int i = 1; i <= 2; ++i) {
            design_.clearCalls();
            action->trigger();
            const bool on = i == 1 ? !start : start;
            QCOMPARE(action->isChecked(), on);
            QCOMPARE(flag, on);
            QCOMPARE(modSettings::ReadIniSetting(section, key, QStringLiteral("-")),
                     on ? QStringLiteral("Yes") : QStringLiteral("No"));
            QCOMPARE(redraws(), 1);
        }
    }

    // Object numbers: the first click writes "Yes" and the numbers stay, the second "No" and
    // they disappear.
    void objectNumbers()
    {
        open();
        frmMain &w = window();
        QFile::remove(PrivateProfile::filePath());
        w.mnuViewAno->setChecked(false);
        w.Opt_DrawAno = false;
        w.Opt_DrawRulers = false;
        design_.clearCalls();
        w.RedrawDesign();
        const size_t numbersBefore = design_.callsOf(Kind::Print).size();
        QVERIFY(numbersBefore > 0);
        design_.clearCalls();
        w.mnuViewAno->trigger();
        QCOMPARE(modSettings::ReadIniSetting(QStringLiteral("View"), QStringLiteral("DrawObjNo"), QString()), QStringLiteral("Yes"));
        QCOMPARE(design_.callsOf(Kind::Print).size(), numbersBefore);
        design_.clearCalls();
        w.mnuViewAno->trigger();
        QCOMPARE(modSettings::ReadIniSetting(QStringLiteral("View"), QStringLiteral("DrawObjNo"), QString()), QStringLiteral("No"));
        QVERIFY(design_.callsOf(Kind::Print).size() < numbersBefore);
    }
};

SORN_TEST_MAIN(CanvasEditTest)
#include "tst_canvasedit.moc"
