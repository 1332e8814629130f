// The wizard's door-details step on the demo catalogue with the built door preview: the step set up
// as the way forward from the measurements sets it up, then the user's choices in the viewers, the
// divider and lighting combos, the position stop and the preview, on the wizard's own door set.
#include "CDoorContainer.h"
#include "CatalogueLists.h"
#include "DemoProject.h"
#include "ControlHost.h"
#include "DemoRun.h"
#include "DoorProject.h"
#include "DoorChoices.h"
#include "DoorPickers.h"
#include "MainWindowFixture.h"
#include "PicViewerWidget.h"
#include "RecordingWizardHost.h"
#include "WizardFixture.h"
#include "SornProject.h"
#include "frmMain.h"
#include "frmNew.h"
#include "modExtra.h"
#include "modMain.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>

#include <cmath>

using DoorProject::clickEntry;
using DoorProject::comboEntries;
using DoorProject::fillingIds;

namespace {

// What the measurements step leaves for the door details.
struct Setup
{
    // Kind 12 is the sliding-door case and 14 the folding one, as the tests below treat them;
    // prepare branches on 14 alone.
    int kind = 12;
    int style = 3252;
    int layout = 1;
    // Width and height in millimetres as typed on the measurements step; with these defaults each
    // of the three doors works out 1033 wide in prepare.
    int width = 3000;
    int height = 2400;
    // Three doors, so one position stop a door gives 3 and spotlights one a door give 3.
    int doors = 3;
};

// The overlap between neighbouring doors, typed into txtDoorOverlap and added once for each joint
// when the door width is worked out.
constexpr int Overlap = 50;

// The step prepared as the way forward from the measurements prepares it, then shown.
void prepare(frmNew &w, const Setup &s)
{
    // The wizard's own door set, taken by reference, so every value set here is what the tests
    // later read through w.mDoors().
    CDoorContainer &set = w.mDoors();
    set.gType = s.kind;
    set.LetStyle(s.style);
    set.LetNumDoors(s.doors);
    w.mLayoutType = int16_t(s.layout);
    w.txtHeight->setText(QString::number(s.height));
    w.txtWidth[0]->setText(QString::number(s.width));
    w.txtDoorOverlap->setText(QString::number(Overlap));
    // Called once the type and layout are in place and before any viewer is filled, so the frames
    // match the door kind; foldingDoors shows the same call swapping them back.
    w.EnableDoorControls();
    // Folding doors take only the material viewer: its first selection goes straight into the set
    // and the step is shown without door types, lighting or preview set-up.
    if (s.kind == 14) {
        modMain::PopulateFoldingMaterialsViewer(*w.pvFoldingMaterials, set, float(s.width), float(s.height));
        set.gFoldingDoorMaterial = w.pvFoldingMaterials->SelectedId();
        w.GotoStep(6);
        return;
    }
    // Each door is the total width plus one overlap for each joint, shared out and rounded: 3000
    // wide with three doors gives (3000 + 2 × 50) / 3 = 1033.3, so 1033.
    const int doorWidth = int(std::lround(double(s.width + (s.doors - 1) * Overlap) / s.doors));
    modMain::LoadDoorTypes(s.style, doorWidth, s.height, false);
    // Only layouts 1 to 3 show and fill the side panel viewer; any other layout empties and hides
    // it before gPanel is read from it below.
    if (s.layout >= 1 && s.layout <= 3) {
        w.pvSidePanels->show();
        modMain::PopulateSidePanelsViewer(*w.pvSidePanels, s.height);
    } else {
        w.pvSidePanels->Clear();
        w.pvSidePanels->hide();
    }
    // Filled from the width as typed, not the door width, together with the quantity box.
    modMain::PopulateLightingCombo(*w.cmbLight, *w.txtLightQty, s.width, set, 0);
    // Gives each viewer its first entry selected (walls and floors start on id 1), which the lines
    // below read into the set.
    w.FillPicViewers();
    // The preview control gets the height and the worked-out door width through dispatch calls 2
    // and 19 before the set is pushed to it.
    w.Vantor->Invoke(2, DispatchObject::CallKind::Method, {float(s.height)});
    w.Vantor->Invoke(19, DispatchObject::CallKind::Method, {float(doorWidth)});
    // No door or filling selected: a filling chosen next goes to every filling of every door, as
    // choicesReachTheDoorSetAndThePreview checks.
    set.SetSelection(-1, -1);
    // The set takes its starting values from whatever each viewer selected; Validate then settles
    // them before the set reaches the preview.
    set.SetFilling(w.pvFillings->SelectedId());
    set.gWall = w.pvWall->SelectedId();
    set.gFloor = w.pvFloor->SelectedId();
    set.gProfile = w.pvProfiles->SelectedId();
    set.gPanel = w.pvSidePanels->SelectedId();
    set.Validate();
    // The preview draws the validated set; the profile viewer, divider combo and fillings viewer
    // are filled from it only afterwards, so they list what the set now holds.
    set.PopulateVantor(*w.Vantor);
    modMain::PopulateProfilesViewer(*w.pvProfiles, set);
    modMain::PopulateNumFillingsCombo(*w.cmbDivider, set);
    // Six columns, which enteringTheStep and profileChoice check.
    modMain::PopulateFillingsViewer(*w.pvFillings, set, 6);
    // Picks the divider entry whose data equals the set's number of fillings; with no match the
    // combo keeps the index its filling left, and with duplicates the last match wins.
    for (int i = 0; i < w.cmbDivider->count(); ++i)
        if (w.cmbDivider->itemData(i).toInt() == set.NumFillings())
            w.cmbDivider->setCurrentIndex(i);
    // The refilled viewers are given back the set's choices, so viewers and set agree when the
    // step shows.
    w.pvFillings->SelectItem(set.GetFilling());
    w.pvProfiles->SelectItem(set.gProfile);
    w.pvSidePanels->SelectItem(set.gPanel);
    // Step 6 is the door-details step, the number enteringTheStep expects in mCurrentStep.
    w.GotoStep(6);
}

// findData compares QVariants, so the number is wrapped as int32_t. On a miss QVERIFY2 records the
// failure and returns from this helper only, so the calling test goes on.
void choose(QComboBox *combo, int data)
{
    const int index = combo->findData(QVariant::fromValue(int32_t(data)));
    QVERIFY2(index >= 0, qPrintable(QStringLiteral("%1 has no entry %2").arg(combo->objectName()).arg(data)));
    combo->setCurrentIndex(index);
}

// The ids of a viewer's entries in their listed order, for comparing against expected lists.
QList<int32_t> ids(const PicViewerWidget &viewer)
{
    QList<int32_t> out;
    for (const PicViewerWidget::EntryInfo &e : viewer.entries())
        out << e.id;
    return out;
}

// Everything the step shows and the door set holds, for comparing the step before and after.
QStringList stepState(frmNew &w)
{
    // One line per viewer (name, ids, selected id, visibility), per combo (entries, disabled),
    // then the quantity box, the stop box, the set's values and its selection; two calls match
    // only if none of these moved.
    const CDoorContainer &set = w.mDoors();
    QStringList out;
    for (PicViewerWidget *v : {w.pvFillings, w.pvProfiles, w.pvSidePanels, w.pvWall, w.pvFloor, w.pvFoldingMaterials}) {
        QStringList list;
        for (int32_t id : ids(*v))
            list << QString::number(id);
        out << QStringLiteral("%1 [%2] %3 %4").arg(v->objectName(), list.join(u' ')).arg(v->SelectedId()).arg(v->isVisible());
    }
    for (QComboBox *c : {w.cmbDivider, w.cmbLight, w.cmbLightColor})
        out << c->objectName() + u' ' + comboEntries(*c).join(u' ') + (c->isEnabled() ? QString() : QStringLiteral(" disabled"));
    out << QStringLiteral("txtLightQty %1 %2").arg(w.txtLightQty->text()).arg(w.txtLightQty->isEnabled());
    out << QStringLiteral("chkPositionStop %1").arg(w.chkPositionStop->isChecked());
    out << QStringLiteral("set profile %1 panel %2 wall %3 floor %4 fillings %5 lighting %6 colour %7 qty %8 stops %9")
               .arg(set.gProfile)
               .arg(set.gPanel)
               .arg(set.gWall)
               .arg(set.gFloor)
               .arg(fillingIds(set).join(u'/'))
               .arg(set.gLighting)
               .arg(set.gLightColor)
               .arg(set.gLightQty)
               .arg(set.gPositionStopQty);
    out << QStringLiteral("selection %1 %2 numFillings %3").arg(set.gSelDoor).arg(set.gSelFilling).arg(w.mNumFillings);
    return out;
}

// Everything of the door set and the project's door fields.
QString doorSetState(SornProject &project)
{
    // One string over the set and the project's Divider, SidebarColor and Changed, so a cancelled
    // wizard can be shown to have left all of them, the changed flag included.
    const CDoorContainer &set = *project.gDoors();
    return QStringLiteral("type %1 style %2 profile %3 doors %4 fillings %5 [%6] wall %7 floor %8 panel %9 folding %10 "
                          "stops %11 lighting %12 colour %13 qty %14 selection %15 %16 divider %17 sidebarColor %18 changed %19")
        .arg(set.gType)
        .arg(set.Style())
        .arg(set.gProfile)
        .arg(set.NumDoors())
        .arg(set.NumFillings())
        .arg(fillingIds(set).join(u'/'))
        .arg(set.gWall)
        .arg(set.gFloor)
        .arg(set.gPanel)
        .arg(set.gFoldingDoorMaterial)
        .arg(set.gPositionStopQty)
        .arg(set.gLighting)
        .arg(set.gLightColor)
        .arg(set.gLightQty)
        .arg(set.gSelDoor)
        .arg(set.gSelFilling)
        .arg(project.Divider)
        .arg(project.SidebarColor)
        .arg(project.Changed);
}

// The preview control's window, the widget grabbed for pictures and clicked to select fillings.
QWidget *previewWindow(frmNew &w) { return w.Vantor->control()->Window(); }

QImage previewShot(frmNew &w)
{
    // Pending events run first so the preview has repainted after the last choice before it is
    // grabbed.
    QCoreApplication::processEvents();
    return previewWindow(w)->grab().toImage();
}

// True when a pixel of column x differs between the two pictures.
bool columnChanged(const QImage &before, const QImage &after, int x)
{
    for (int y = 0; y < before.height(); ++y)
        if (before.pixelColor(x, y) != after.pixelColor(x, y))
            return true;
    return false;
}

// Dispatch call 22 with a door index; the tests use its result as an x coordinate in the preview
// window, adding 10 or 30 pixels to land inside that door.
int doorX(frmNew &w, int door) { return w.Vantor->Invoke(22, DispatchObject::CallKind::Method, {door}).toInt(); }

// The frames of the step that show: Frame1 to Frame7, then frmPreview.
QString shownFrames(frmNew &w)
{
    // One character per frame in the listed order: "11111101" is the sliding-door step with Frame7
    // hidden, "00000010" the folding one with only Frame7 shown.
    QString out;
    for (QWidget *f : {w.Frame1, w.Frame2, w.Frame3, w.Frame4, w.Frame5, w.Frame6, w.Frame7, w.frmPreview})
        out += f->isVisible() ? u'1' : u'0';
    return out;
}

} // namespace

class WizardDoorDetailsTest : public QObject
{
    Q_OBJECT

private:
    // Records each call the wizard makes on its host; cleanup expects the list empty.
    RecordingWizardHost host;
    // Owned here so cleanup can destroy it before checking the host and the project.
    std::unique_ptr<frmNew> wizard;

    // A fresh wizard on the demo catalogue of the product concept, shown, the door details prepared.
    bool open(int16_t productConcept, const Setup &s = {})
    {
        // Returns false rather than failing, so the caller's QVERIFY reports it; the window must
        // be exposed before the step is prepared.
        if (!WizardFixture::loadDemoCopy(productConcept))
            return false;
        wizard = std::make_unique<frmNew>(host);
        wizard->show();
        if (!QTest::qWaitForWindowExposed(wizard.get()))
            return false;
        prepare(*wizard, s);
        return true;
    }

private slots:
    void initTestCase() { QVERIFY(WizardFixture::layOutProgram()); }
    void init()
    {
        // Each case starts from reset settings and messages, no error log and an empty host
        // record, so loggedProcedures and host.calls reflect this case only.
        ProgramState::resetSettings();
        ProgramState::clearMessages();
        QFile::remove(ProgramFolder::file(QStringLiteral("error.xml")));
        host.calls.clear();
    }
    void cleanup()
    {
        // The wizard goes first, so anything its destruction does shows in the checks that follow.
        wizard.reset();
        // Nothing of the main window is asked, and no project is made or opened.
        QCOMPARE(host.calls, QStringList());
        QVERIFY(!gProject());
    }
    void cleanupTestCase() { ProgramState::reset(); }

    void enteringTheStep_data()
    {
        QTest::addColumn<int>("productConcept");
        QTest::addColumn<int>("style");
        QTest::addColumn<bool>("positionStops");
        // Concept 4 drops the position stop whatever the style; style 3253 has none even on
        // concept 1.
        QTest::newRow("concept 1") << 1 << 3252 << true;
        QTest::newRow("concept 4") << 4 << 3252 << false;
        QTest::newRow("concept 1, a style without position stops") << 1 << 3253 << false;
    }
    void enteringTheStep()
    {
        QFETCH(int, productConcept);
        QFETCH(int, style);
        QFETCH(bool, positionStops);
        Setup setup;
        setup.style = style;
        QVERIFY(open(int16_t(productConcept), setup));
        frmNew &w = *wizard;
        QCOMPARE(w.mCurrentStep, int16_t(6));
        QCOMPARE(shownFrames(w), QStringLiteral("11111101"));
        QVERIFY(w.Vantor->hasControl());
        // Walls and floors in three columns, each with its first entry selected: real ids.
        for (PicViewerWidget *v : {w.pvWall, w.pvFloor}) {
            QCOMPARE(v->Columns(), 3);
            QCOMPARE(ids(*v), (QList<int32_t>{1, 2, 3}));
            QCOMPARE(v->SelectedId(), 1);
        }
        QCOMPARE(w.mDoors().gWall, 1);
        QCOMPARE(w.mDoors().gFloor, 1);
        QCOMPARE(w.pvFillings->Columns(), 6);
        QCOMPARE(w.pvProfiles->SelectedId(), w.mDoors().gProfile);
        QVERIFY(w.mDoors().gProfile > 0);
        QVERIFY(!ids(*w.pvFillings).isEmpty());
        QCOMPARE(w.pvSidePanels->SelectedId(), w.mDoors().gPanel);
        QCOMPARE(w.cmbDivider->currentData().toInt(), w.mDoors().NumFillings());
        QCOMPARE(w.mNumFillings, int16_t(w.mDoors().NumFillings()));
        // The position stop belongs to every product concept but 4 and to the styles that have them.
        QCOMPARE(w.chkPositionStop->isVisible(), positionStops);
        QCOMPARE(w.chkPositionStop->isEnabled(), positionStops);
        // The file name carries the concept and, for styles other than 3252, a suffix: concept 1
        // with 3253 gives wizard-doordetails-1-3253.png.
        const QString shot = QStringLiteral("wizard-doordetails-%1%2.png")
                                 .arg(productConcept)
                                 .arg(style == 3252 ? QString() : QStringLiteral("-%1").arg(style));
        QVERIFY(!DemoRun::saveScreenshot(w, shot).isEmpty());
        QCOMPARE(MainWindowFixture::loggedProcedures(), QStringList());
    }

    // A catalogue without walls: the wall viewer is empty and selects nothing.
    void noWallsSelectNothing()
    {
        // The wall catalogue is emptied before the wizard is built; this wizard lives on the
        // stack, so cleanup has none to reset.
        QVERIFY(WizardFixture::loadDemoCopy(1));
        gDBWalls().Clear();
        frmNew w(host);
        // Only the viewers are filled; the step is neither prepared nor shown.
        w.FillPicViewers();
        QCOMPARE(w.pvWall->entries().size(), 0);
        QCOMPARE(w.pvWall->SelectedId(), -1);
        QCOMPARE(w.pvFloor->SelectedId(), 1);
    }

    void profileChoice()
    {
        QVERIFY(open(1));
        frmNew &w = *wizard;
        CDoorContainer &set = w.mDoors();
        QCOMPARE(set.gProfile, 3300);
        // Light bar 738 first, so the colour combo holds entries the profile click must refill;
        // with profile 3300 it starts on colour 21.
        choose(w.cmbLight, 738);
        QCOMPARE(w.cmbLightColor->currentData().toInt(), 21);
        // The quantity box is left alone by the colour refill (the door tab's sets it to 1 again).
        w.txtLightQty->setText(QStringLiteral("7"));
        choose(w.cmbDivider, 4);
        // Zeroed so the check after the click proves the profile change writes the number of
        // fillings back.
        w.mNumFillings = 0;
        const QImage before = previewShot(w);

        // Profile 3301 refills the colour combo with its colour preselected and stored, and
        // refills the divider combo keeping the chosen 4.
        clickEntry(w.pvProfiles, 3301);
        QCOMPARE(set.gProfile, 3301);
        QCOMPARE(comboEntries(*w.cmbLightColor), (QStringList{QStringLiteral("Silver aluminium=21"), QStringLiteral("*White aluminium=22")}));
        QCOMPARE(set.gLightColor, 22);
        QCOMPARE(w.txtLightQty->text(), QStringLiteral("7"));
        QCOMPARE(set.gLightQty, 7);
        // The profile's numbers of fillings, the set's selected, which stores it.
        QCOMPARE(comboEntries(*w.cmbDivider), (QStringList{QStringLiteral("None=1"), QStringLiteral("1=2"), QStringLiteral("*3=4")}));
        QCOMPARE(w.mNumFillings, int16_t(4));
        QCOMPARE(w.pvFillings->Columns(), 6);
        // The fillings viewer is refilled for the new profile: five entries in the same six
        // columns.
        QCOMPARE(w.pvFillings->entries().size(), 5);
        // Any change of the picture will do; which pixels change is not checked.
        QVERIFY(previewShot(w) != before);
        QCOMPARE(MainWindowFixture::loggedProcedures(), QStringList());
    }

    void lightingChoice_data()
    {
        QTest::addColumn<int>("style");
        QTest::addColumn<int>("profile");
        QTest::addColumn<int>("width"); // typed on the measurements step
        QTest::addColumn<int>("lighting");
        QTest::addColumn<int>("colourBefore");
        // The last character is the quantity, read with right(1), so every row keeps it to one
        // digit.
        QTest::addColumn<QString>("quantity"); // "-" in front when the box is disabled
        QTest::addColumn<QStringList>("colours");
        QTest::addColumn<int>("colour");
        const QString silver = QStringLiteral("Silver aluminium=21");
        const QString white = QStringLiteral("White aluminium=22");
        // The quantity steps from 1 to 2 between widths 4480 and 4481; the profile of each row
        // decides the preselected colour.
        QTest::newRow("light bar 738 on 4480 mm: 1, the colour of profile 3300")
            << 3252 << 3300 << 4480 << 738 << 0 << QStringLiteral("-1") << QStringList{u'*' + silver, white} << 21;
        QTest::newRow("light bar 738 on 4481 mm: 2, the colour of profile 3301")
            << 3252 << 3301 << 4481 << 738 << 0 << QStringLiteral("-2") << QStringList{silver, u'*' + white} << 22;
        QTest::newRow("light bar 740: the colour of the profile too")
            << 3254 << 3301 << 2900 << 740 << 0 << QStringLiteral("-1") << QStringList{silver, u'*' + white} << 22;
        // colourBefore 22 is the set's colour when the lighting changes; with no entry selected
        // the set keeps it.
        QTest::newRow("light bar 741, a preferred colour not listed: none selected, the colour kept")
            << 3253 << 3302 << 3000 << 741 << 22 << QStringLiteral("-1") << QStringList{silver, white} << 22;
        QTest::newRow("spotlights: one per door, the first colour")
            << 3252 << 3301 << 3000 << 138 << 0 << QStringLiteral("3") << QStringList{u'*' + silver, white} << 21;
        QTest::newRow("none: no colours, the colour combo disabled")
            << 3252 << 3300 << 3000 << 0 << 22 << QStringLiteral("-0") << QStringList{} << 22;
    }
    void lightingChoice()
    {
        QFETCH(int, style);
        QFETCH(int, profile);
        QFETCH(int, width);
        QFETCH(int, lighting);
        QFETCH(int, colourBefore);
        QFETCH(QString, quantity);
        QFETCH(QStringList, colours);
        QFETCH(int, colour);
        Setup s;
        s.style = style;
        s.width = width;
        QVERIFY(open(1, s));
        frmNew &w = *wizard;
        CDoorContainer &set = w.mDoors();
        // Clicked only when prepare left another profile, so each row starts from its own.
        if (set.gProfile != profile)
            clickEntry(w.pvProfiles, profile);
        QCOMPARE(set.gProfile, profile);
        if (lighting == 0)
            choose(w.cmbLight, 138); // so that choosing none changes the combo
        // Set after any preparatory lighting choice and before the one under test, so it is the
        // colour the refill meets.
        set.gLightColor = colourBefore;
        choose(w.cmbLight, lighting);
        QCOMPARE(set.gLighting, lighting);
        // Builds the same form as the quantity column: a disabled box holding 2 gives "-2".
        QCOMPARE((w.txtLightQty->isEnabled() ? QString() : QStringLiteral("-")) + w.txtLightQty->text(), quantity);
        QCOMPARE(set.gLightQty, quantity.right(1).toInt());
        QCOMPARE(comboEntries(*w.cmbLightColor), colours);
        QCOMPARE(w.cmbLightColor->isEnabled(), !colours.isEmpty());
        // Stored with no project open.
        QCOMPARE(set.gLightColor, colour);
        QCOMPARE(MainWindowFixture::loggedProcedures(), QStringList());
    }

    void lightQuantityTyped()
    {
        QVERIFY(open(1));
        frmNew &w = *wizard;
        choose(w.cmbLight, 138);
        QVERIFY(w.txtLightQty->isEnabled());
        w.txtLightQty->clear();
        w.txtLightQty->setFocus();
        // Typed key by key into the emptied box: the letter and the full stop are dropped, the
        // comma stays, and the set reads 12 from "12,7".
        QTest::keyClicks(w.txtLightQty, QStringLiteral("1a2,.7"));
        QCOMPARE(w.txtLightQty->text(), QStringLiteral("12,7"));
        QCOMPARE(w.mDoors().gLightQty, 12);
    }

    // Each choice lands in the wizard's door set and, but for the position stop, in the preview.
    void choicesReachTheDoorSetAndThePreview()
    {
        QVERIFY(open(1));
        frmNew &w = *wizard;
        CDoorContainer &set = w.mDoors();
        QWidget *preview = previewWindow(w);
        // x = 3 sits at the preview's left edge; halfway down is taken as wall and 3 pixels above
        // the bottom as floor, so each choice must change its own point and leave the other.
        const QPoint onWall(3, preview->height() / 2);
        const QPoint onFloor(3, preview->height() - 3);

        QImage before = previewShot(w);
        clickEntry(w.pvWall, 2);
        QCOMPARE(set.gWall, 2);
        QImage after = previewShot(w);
        QVERIFY(after.pixelColor(onWall) != before.pixelColor(onWall));
        QCOMPARE(after.pixelColor(onFloor), before.pixelColor(onFloor));

        before = after;
        clickEntry(w.pvFloor, 3);
        QCOMPARE(set.gFloor, 3);
        after = previewShot(w);
        QVERIFY(after.pixelColor(onFloor) != before.pixelColor(onFloor));
        QCOMPARE(after.pixelColor(onWall), before.pixelColor(onWall));

        // A side panel: the door set only (the wizard has no project).
        before = after;
        // 31 is the side panel prepare left selected.
        QCOMPARE(set.gPanel, 31);
        clickEntry(w.pvSidePanels, 33);
        QCOMPARE(set.gPanel, 33);
        after = previewShot(w);
        QVERIFY(after != before);

        // Two fillings a door (the wizard starts with one).
        before = after;
        QCOMPARE(w.mNumFillings, int16_t(1));
        choose(w.cmbDivider, 2);
        QCOMPARE(w.mNumFillings, int16_t(2));
        QCOMPARE(set.NumFillings(), 2);
        after = previewShot(w);
        QVERIFY(after != before);

        // A filling with nothing selected: every filling of every door.
        before = after;
        clickEntry(w.pvFillings, 3313);
        // Three doors with two fillings each, all set to 3313 because prepare left the selection
        // at -1, -1.
        QCOMPARE(fillingIds(set), (QStringList{QStringLiteral("3313,3313"), QStringLiteral("3313,3313"), QStringLiteral("3313,3313")}));
        after = previewShot(w);
        // Thirty pixels into door 0, where its filling shows.
        QVERIFY(columnChanged(before, after, doorX(w, 0) + 30));

        // Position stops: one a door.
        w.chkPositionStop->setChecked(true);
        // Checking gives one stop per door, three here; unchecking sets zero.
        QCOMPARE(set.gPositionStopQty, 3);
        w.chkPositionStop->setChecked(false);
        QCOMPARE(set.gPositionStopQty, 0);
        QCOMPARE(MainWindowFixture::loggedProcedures(), QStringList());
    }

    // Without a preview control a wall choice ends at its picture and the door set keeps its wall;
    // a floor is stored before its picture, as on the door tab. Each failure is logged.
    void choicesWithoutAPreview()
    {
        QVERIFY(open(1));
        frmNew &w = *wizard;
        // With the control gone both handlers fail; the log names form and handler in click order.
        w.Vantor->destroyControl();
        clickEntry(w.pvWall, 3);
        QCOMPARE(w.mDoors().gWall, 1);
        clickEntry(w.pvFloor, 2);
        QCOMPARE(w.mDoors().gFloor, 2);
        QCOMPARE(MainWindowFixture::loggedProcedures(),
                 (QStringList{QStringLiteral("frmNew/pvWall_ItemClick"), QStringLiteral("frmNew/pvFloor_ItemClick")}));
    }

    void previewClickSelectsAFilling()
    {
        QVERIFY(open(1));
        frmNew &w = *wizard;
        CDoorContainer &set = w.mDoors();
        // Two fillings a door, so a click can land in one of two places.
        choose(w.cmbDivider, 2);
        QWidget *preview = previewWindow(w);
        // Ten pixels into door 1 and ten below half height, which selects door 1's filling 1.
        QTest::mouseClick(preview, Qt::LeftButton, {}, QPoint(doorX(w, 1) + 10, preview->height() / 2 + 10));
        QCOMPARE(set.gSelDoor, 1);
        QCOMPARE(set.gSelFilling, 1);
        // The fillings that may follow door 1's upper filling, the one there selected.
        QCOMPARE(ids(*w.pvFillings), (QList<int32_t>{3310, 3313}));
        QCOMPARE(w.pvFillings->SelectedId(), set.GetFilling());
        // A filling chosen now goes to that place only.
        clickEntry(w.pvFillings, 3313);
        // Only door 1's second filling changes; doors 0 and 2 keep 3310.
        QCOMPARE(fillingIds(set), (QStringList{QStringLiteral("3310,3310"), QStringLiteral("3310,3313"), QStringLiteral("3310,3310")}));
        QCOMPARE(MainWindowFixture::loggedProcedures(), QStringList());
    }

    void foldingDoors()
    {
        Setup s;
        s.kind = 14;
        s.style = 3260;
        // Layout -1 and a single door 500 wide; kind 14 sends prepare down its folding branch.
        s.layout = -1;
        s.width = 500;
        s.height = 2000;
        s.doors = 1;
        QVERIFY(open(1, s));
        frmNew &w = *wizard;
        QCOMPARE(shownFrames(w), QStringLiteral("00000010"));
        // The material viewer lists 41 and 42; a click stores the material in the set at once.
        QCOMPARE(ids(*w.pvFoldingMaterials), (QList<int32_t>{41, 42}));
        clickEntry(w.pvFoldingMaterials, 42);
        QCOMPARE(w.mDoors().gFoldingDoorMaterial, 42);

        // Sliding doors again: the frames swap back.
        w.mDoors().gType = 12;
        w.EnableDoorControls();
        QCOMPARE(shownFrames(w), QStringLiteral("11111101"));
        QCOMPARE(MainWindowFixture::loggedProcedures(), QStringList());
    }

    void backFromTheEnvironmentShowsTheStepAsLeft()
    {
        QVERIFY(open(1));
        frmNew &w = *wizard;
        // A choice on each kind of control plus a preview click on door 2, so the saved state has
        // something to lose.
        clickEntry(w.pvProfiles, 3301);
        clickEntry(w.pvWall, 3);
        choose(w.cmbLight, 738);
        choose(w.cmbLightColor, 21);
        w.chkPositionStop->setChecked(true);
        QWidget *preview = previewWindow(w);
        QTest::mouseClick(preview, Qt::LeftButton, {}, QPoint(doorX(w, 2) + 10, preview->height() / 2 + 10));
        const QStringList left = stepState(w);
        const QImage picture = previewShot(w);

        // Step 4 and Back lead to step 6, not 5; the step must return as left, preview picture
        // included, without being prepared again.
        w.GotoStep(4);
        w.Back();
        QCOMPARE(w.mCurrentStep, int16_t(6));
        QCOMPARE(stepState(w), left);
        QCOMPARE(previewShot(w), picture);
        QCOMPARE(MainWindowFixture::loggedProcedures(), QStringList());
    }

    // The started program with the demo project open: a wizard dressed on every control of the step,
    // then cancelled, leaves the main window's colour list and the open door set as they were.
    void nothingReachesTheOpenProject()
    {
        // Its destructor closes the project and ends the run even when a check returns early, and
        // runs before cleanup, which expects no project.
        struct EndRun
        {
            ~EndRun()
            {
                ProgramState::closeProject();
                DemoRun::end();
            }
        } endRun;
        ProgramState::reset(); // the demo copy's catalogue and language
        QVERIFY(DemoRun::start());
        frmMain &main = frmMain::instance();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        QVERIFY(DemoProject::build());
        const std::shared_ptr<SornProject> project = gProject();
        const std::shared_ptr<CDoorContainer> doors = project->gDoors();
        // The open set gets light bar 738 in colour 21, one piece, so the main window's colour
        // list is filled and any change to it would show.
        doors->gLighting = 738;
        doors->gLightColor = 21;
        doors->gLightQty = 1;
        project->FirstTime = 1;
        // SelectSettings fills the main window from the project; Changed is cleared after it so
        // the flag in doorSetState starts false.
        main.SelectSettings();
        project->Changed = false;
        const QStringList mainColours = comboEntries(*main.cmbLightColor);
        QCOMPARE(mainColours, (QStringList{QStringLiteral("*Silver aluminium=21"), QStringLiteral("White aluminium=22")}));
        const QString before = doorSetState(*project);

        // The wizard is a child of the main window here, unlike the other cases, yet the checks
        // below show it works on its own door set.
        auto w = std::make_unique<frmNew>(host, &main);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        prepare(*w, {});
        clickEntry(w->pvProfiles, 3301);
        clickEntry(w->pvSidePanels, 32);
        clickEntry(w->pvWall, 2);
        clickEntry(w->pvFloor, 2);
        clickEntry(w->pvFillings, 3313);
        choose(w->cmbDivider, 4);
        choose(w->cmbLight, 738);
        // After profile 3301's click light bar 738 preselects 22 in the wizard, while the main
        // window lists 21 as current.
        QCOMPARE(w->cmbLightColor->currentData().toInt(), 22);
        choose(w->cmbLightColor, 21);
        choose(w->cmbLightColor, 22);
        choose(w->cmbLight, 138);
        w->txtLightQty->setText(QStringLiteral("5"));
        w->chkPositionStop->setChecked(true);
        QWidget *preview = previewWindow(*w);
        QTest::mouseClick(preview, Qt::LeftButton, {}, QPoint(doorX(*w, 0) + 10, preview->height() / 2 + 10));
        QCOMPARE(w->mDoors().gSelDoor, 0);
        QVERIFY(!DemoRun::saveScreenshot(*w, QStringLiteral("wizard-doordetails-dressed.png")).isEmpty());
        // The quantity typed into the box reached the wizard's set.
        QCOMPARE(w->mDoors().gLightQty, 5);
        // After Cancel the flag reads -1 and the same project and door set objects stay open,
        // their state string and the main colour list matching those taken before.
        w->Cancel();
        w.reset();

        QCOMPARE(gNewProjectCancelled(), int16_t(-1));
        QCOMPARE(gProject(), project);
        QCOMPARE(project->gDoors(), doors);
        QCOMPARE(doorSetState(*project), before);
        QCOMPARE(comboEntries(*main.cmbLightColor), mainColours);
        QCOMPARE(DemoProgram::loggedDescriptions(), QStringList());
    }
};

SORN_TEST_MAIN(WizardDoorDetailsTest)
#include "tst_wizarddoordetails.moc"
