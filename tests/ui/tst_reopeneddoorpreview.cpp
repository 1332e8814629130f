// The door tab's preview in the started program shows the open project's doors as they are:
// after the wizard's Finish, File > Open of a saved file and File > Open order of a sent order,
// the door set carries the project's side panel, the side-panel list frames it, the preview tiles
// its side wall with that panel's picture, and the preview's door height and door width are the
// project's, so that its legend gives each filling's true height. Between those, projects of
// another height and door count are opened, so that a preview left with the sizes of the project
// before shows them. The right panel and the door tab's choices read the same before saving as
// after reopening the file or the order.
#include "CDoorContainer.h"
#include "CSornDocument.h"
#include "CmnDlg.h"
#include "ControlHost.h"
#include "DemoRun.h"
#include "DoorProject.h"
#include "KOVAPictureBox.h"
#include "MainWindowFixture.h"
#include "OpenProject.h"
#include "OrderListFixture.h"
#include "PicViewerWidget.h"
#include "PicturePaths.h"
#include "ProgramFolder.h"
#include "SornProject.h"
#include "WizardFixture.h"
#include "frmMain.h"
#include "frmNew.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QTabWidget>
#include <QTemporaryDir>

#include <cstdlib>

namespace {

constexpr int32_t Anthracite = 33; // side-panel material; the list's first is white (31)
constexpr float ControlOverlap = 50.0f; // the preview draws every door set with this overlap

QWidget *preview(frmMain &w) { return w.Vantor->control()->Window(); }

QImage shot(frmMain &w)
{
    QCoreApplication::processEvents();
    return preview(w)->grab().toImage();
}

QVariant call(frmMain &w, int32_t dispId, const QVariantList &arguments)
{
    return w.Vantor->Invoke(dispId, DispatchObject::CallKind::Method, arguments);
}

// The door tab in front, as a click on its tab shows it.
void showDoorTab(frmMain &w)
{
    w.tabViews->setCurrentIndex(frmMain::DoorTab);
    QCoreApplication::processEvents();
    QVERIFY(preview(w)->isVisible());
    QVERIFY(preview(w)->height() > 100);
}

// The door set's side panel is the project's, the list frames it, and the preview's side wall is
// that panel's picture: handing the preview the picture again changes no pixel, while the
// "missing" picture would change some.
void checkSidePanel(frmMain &w, int32_t panel)
{
    SornProject &project = *gProject();
    QCOMPARE(project.SidebarColor, int16_t(panel));
    QCOMPARE(project.gDoors()->gPanel, panel);
    QVERIFY(w.pvSidePanels->isVisible());
    QCOMPARE(w.pvSidePanels->SelectedId(), panel);

    const QString picture = modMain::GetSidePanelImagePath(panel);
    const QString missing = modMain::GetSidePanelImagePath(0);
    QVERIFY(QFile::exists(picture));
    QVERIFY(picture != missing);
    const QImage shown = shot(w);
    call(w, VantorDispId::SetPanelImage, {picture});
    QVERIFY2(shot(w) == shown, "the side wall is not the project's panel");
    call(w, VantorDispId::SetPanelImage, {missing});
    QVERIFY2(shot(w) != shown, "the side wall is not drawn");
    call(w, VantorDispId::SetPanelImage, {picture});
}

// The preview's door height and door width, read back with its first filling selected as a click
// selects it: each filling's height as its legend shows it, and the door width from where the
// second door starts. Both are millimetres of the drawing, one pixel (height / client height)
// apart from the exact figure at most.
void checkDoorSize(frmMain &w, int height, int doorWidth, int fillings)
{
    SornProject &project = *gProject();
    QCOMPARE(int(project.Height()), height);
    QCOMPARE(int(project.DoorWidth()), doorWidth);
    QCOMPARE(project.gDoors()->NumFillings(), fillings);

    call(w, VantorDispId::SetSelection, {0, 0});
    const int clientHeight = preview(w)->height();
    const double pixel = double(height) / clientHeight;
    const double share = double(height) / fillings;
    for (int f = 0; f < fillings; ++f) {
        const int shown = call(w, 25, {0, f}).toInt(); // GetFillingHeightMM: the legend's figure
        QVERIFY2(std::abs(shown - share) <= pixel + 1.0,
                 qPrintable(QStringLiteral("filling %1 shows %2 mm, not %3").arg(f).arg(shown).arg(share)));
    }
    const int step = call(w, 22, {1}).toInt() - call(w, 22, {0}).toInt(); // GetDoorXPoint
    const double width = step * pixel + ControlOverlap;
    QVERIFY2(std::abs(width - doorWidth) <= pixel + 1.0,
             qPrintable(QStringLiteral("doors drawn %1 mm wide, not %2").arg(width).arg(doorWidth)));
}

// What the window shows of the project beside the preview: every text of the right panel (a
// hidden one marked so), the door tab's choices and the door set's selected filling (none after
// the wizard, so none after Open).
using Screen = QMap<QString, QString>;

Screen screen(frmMain &w)
{
    QCoreApplication::processEvents();
    Screen shown;
    for (QLabel *label : w.fraRightHolder->findChildren<QLabel *>())
        shown[label->objectName()] = label->text() + (label->isVisibleTo(&w) ? QString() : QStringLiteral(" (hidden)"));
    for (PicViewerWidget *viewer : {w.pvProfiles, w.pvSidePanels, w.pvWall, w.pvFloor, w.pvFoldingMaterials, w.pvFillings})
        shown[viewer->objectName()] =
            QString::number(viewer->SelectedId()) + (viewer->isVisibleTo(&w) ? QString() : QStringLiteral(" (hidden)"));
    for (QComboBox *combo : {w.cmbDivider, w.cmbLight, w.cmbLightColor})
        shown[combo->objectName()] = combo->currentText() + QStringLiteral(" of %1").arg(combo->count());
    shown[w.txtLightQty->objectName()] = w.txtLightQty->text();
    shown[w.chkPositionStop->objectName()] = w.chkPositionStop->isChecked() ? QStringLiteral("on") : QStringLiteral("off");
    const CDoorContainer &doors = *gProject()->gDoors();
    shown[QStringLiteral("selected filling")] = QStringLiteral("%1, %2").arg(doors.gSelDoor).arg(doors.gSelFilling);
    return shown;
}

void compareScreens(const Screen &before, const Screen &after, const char *when)
{
    QVERIFY(before.contains(QStringLiteral("lblVDoorType")));
    QCOMPARE(after.keys(), before.keys());
    for (auto it = before.begin(); it != before.end(); ++it)
        QVERIFY2(after.value(it.key()) == it.value(),
                 qPrintable(QStringLiteral("%1: %2 reads \"%3\", before \"%4\"")
                                .arg(QLatin1String(when), it.key(), after.value(it.key()), it.value())));
}

// The wizard from File > New to Finish: style 3252 with side panels at both ends, an opening of
// 2400 x 2400 mm closed by two doors of two fillings, the anthracite side panel, no solution.
void walkWizard(frmNew &w, bool &done)
{
    WizardFixture::CancelOnExit closer{w};
    w.picLayout_Click(int16_t(1));
    for (KOVAPictureBox *style : w.picDoorType)
        if (style && style->Tag() == QLatin1String("3252"))
            WizardFixture::click(style);
    w.Forward();
    QCOMPARE(w.mCurrentStep, int16_t(1));
    w.Forward();
    QCOMPARE(w.mCurrentStep, int16_t(2));
    QCOMPARE(w.mDoors().Style(), 3252);
    WizardFixture::type(w.txtHeight, QStringLiteral("2400"));
    WizardFixture::type(w.txtWidth[0], QStringLiteral("2400"));
    WizardFixture::type(w.txtDepth[0], QStringLiteral("600"));
    const int two = w.cmbDoorNo->findData(2);
    QVERIFY(two >= 0);
    w.cmbDoorNo->setCurrentIndex(two);
    w.Forward();
    QCOMPARE(w.mCurrentStep, int16_t(6));
    w.cmbDivider->setCurrentIndex(w.cmbDivider->findData(2));
    DoorProject::clickEntry(w.pvSidePanels, Anthracite);
    QCOMPARE(w.mDoors().gPanel, Anthracite);
    w.Forward();
    QCOMPARE(w.mCurrentStep, int16_t(4));
    w.SelectEThumb(int16_t(9)); // the own solution
    w.Forward();
    QCOMPARE(w.mCurrentStep, int16_t(5));
    w.Forward(); // Finish
    done = true;
}

} // namespace

class ReopenedDoorPreviewTest : public QObject
{
    Q_OBJECT

    CmnDlg::ScriptedService *dialogs_ = nullptr;
    QTemporaryDir dir_;

    // File > Open of the file.
    void open(const QString &path)
    {
        if (gProject())
            gProject()->Changed = false;
        dialogs_->answerFile(path);
        frmMain::instance().MenuOpen();
        QVERIFY(gProject());
        QCOMPARE(gProject()->filePath, path);
    }

    // The demo's project file, 2200 mm high: three doors of (3000 + 2 x 50) / 3 = 1033 mm with two
    // fillings each, no side panels.
    QString otherProject()
    {
        QFile demo(ProgramFolder::file(QStringLiteral("Projects/Demo.xml")));
        if (!demo.open(QIODevice::ReadOnly))
            return {};
        QByteArray xml = demo.readAll();
        if (!xml.contains("<Height>2400</Height>"))
            return {};
        xml.replace("<Height>2400</Height>", "<Height>2200</Height>");
        const QString path = dir_.filePath(QStringLiteral("Other.xml"));
        QFile out(path);
        if (!out.open(QIODevice::WriteOnly) || out.write(xml) != xml.size())
            return {};
        return path;
    }

    void checkOtherProject(frmMain &w)
    {
        showDoorTab(w);
        QCOMPARE(gProject()->gDoors()->NumDoors(), 3);
        QCOMPARE(gProject()->Sidebars, int16_t(0));
        QCOMPARE(gProject()->gDoors()->gPanel, int32_t(gProject()->SidebarColor));
        checkDoorSize(w, 2200, 1033, 2);
    }

private slots:
    void init()
    {
        QVERIFY(dir_.isValid());
        QVERIFY(DemoRun::start());
        auto service = std::make_unique<CmnDlg::ScriptedService>();
        dialogs_ = service.get();
        CmnDlg::install(std::move(service));
        TestSupport::messages().clear();
    }
    void cleanup()
    {
        if (gProject())
            gProject()->Changed = false; // the window closes without a question
        DemoRun::end();
        CmnDlg::install(std::make_unique<CmnDlg::ScriptedService>());
    }

    void previewShowsTheProjectsDoors()
    {
        frmMain &w = frmMain::instance();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QVERIFY(w.Vantor->hasControl());
        const QString other = otherProject();
        QVERIFY(!other.isEmpty());
        // A project of another size first, so that the wizard's cannot pass for one left over.
        open(other);
        checkOtherProject(w);

        // The wizard's Finish: two doors of (2400 + 50) / 2 = 1225 mm, 2400 mm high.
        bool walked = false;
        MainWindowFixture::whenShown<frmNew>(this, [&](frmNew &wizard) { walkWizard(wizard, walked); });
        w.mnuFileNew->trigger();
        QVERIFY(walked);
        QVERIFY(gProject() && gProject()->filePath.isEmpty());
        QCOMPARE(gProject()->gDoors()->NumDoors(), 2);
        QCOMPARE(w.tabViews->currentIndex(), int(frmMain::DoorTab));
        showDoorTab(w);
        checkSidePanel(w, Anthracite);
        checkDoorSize(w, 2400, 1225, 2);
        // The style's series name for two fillings a door.
        const Screen finished = screen(w);
        QCOMPARE(w.lblVDoorType->text(), QStringLiteral("Vestra"));

        // Four fillings on the door tab: a quarter of the door each, and the style's series name
        // for four fillings on the right panel.
        DoorProject::showDoorTab(w);
        w.cmbDivider->setCurrentIndex(w.cmbDivider->findData(4));
        checkDoorSize(w, 2400, 1225, 4);
        const Screen beforeSaving = screen(w);
        QCOMPARE(w.lblVDoorType->text(), QStringLiteral("Vestra Modern"));
        const QString saved = dir_.filePath(QStringLiteral("Anthracite.xml"));
        dialogs_->answerFile(saved);
        QCOMPARE(w.MenuSaveAs(), frmMain::SaveResult::Saved);

        // File > Open of the saved file, after the other project.
        open(other);
        checkOtherProject(w);
        open(saved);
        showDoorTab(w);
        checkSidePanel(w, Anthracite);
        checkDoorSize(w, 2400, 1225, 4);
        compareScreens(beforeSaving, screen(w), "after Open");
        QVERIFY(!DemoRun::saveScreenshot(w, QStringLiteral("reopened-door-tab.png")).isEmpty());
        // The whole preview with its legend, which the window's small offscreen screen cuts off.
        QVERIFY(!DemoRun::saveScreenshot(*preview(w), QStringLiteral("reopened-door-preview.png")).isEmpty());
        // Two fillings again on the tab.
        DoorProject::showDoorTab(w);
        w.cmbDivider->setCurrentIndex(w.cmbDivider->findData(2));
        checkDoorSize(w, 2400, 1225, 2);
        const Screen beforeSending = screen(w);
        QCOMPARE(w.lblVDoorType->text(), QStringLiteral("Vestra"));

        // Sent, then File > Open order after the other project.
        CSornDocument document;
        document.CreateDocument(*gProject());
        TestSupport::messages().answer(Msg::Ok);
        QVERIFY(document.SaveDocument());
        TestSupport::messages().clear();
        QVERIFY(document.gProjectId > 0);
        open(other);
        checkOtherProject(w);
        gProject()->Changed = false;
        QVERIFY(OrderListFixture::openOrder(this, document.gProjectId));
        QCOMPARE(gProject()->gProjectId, document.gProjectId);
        QVERIFY(gProject()->filePath.isEmpty());
        showDoorTab(w);
        checkSidePanel(w, Anthracite);
        checkDoorSize(w, 2400, 1225, 2);
        const Screen reopenedOrder = screen(w);
        compareScreens(beforeSending, reopenedOrder, "after Open order");
        // The same project as the wizard's Finish left it.
        compareScreens(finished, reopenedOrder, "after Open order, against Finish");
        QVERIFY(!DemoRun::saveScreenshot(w, QStringLiteral("reopened-order-door-tab.png")).isEmpty());
        QCOMPARE(TestSupport::messages().shown().size(), size_t(0));
        QCOMPARE(DemoProgram::loggedDescriptions(), QStringList());
    }
};

SORN_TEST_MAIN(ReopenedDoorPreviewTest)
#include "tst_reopeneddoorpreview.moc"
