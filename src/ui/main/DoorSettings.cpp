/*
 * Ties the door tab's widgets to the open project's door set. SelectSettings fills the picture
 * viewers and combos from the catalogue and selects the set's current values. Each control handler
 * writes its choice back into the CDoorContainer or the project, validates where needed and pushes
 * the set to the Vantor preview, all inside an ErrorFrame with numbered steps. Handlers open a
 * ChangeScope, so a click whose writes fire further handlers calls the policy's afterDoorSetChange
 * once, when the outermost scope ends, and only if markChanged marked the project. markChanged
 * does nothing while filling_ is set by SelectSettings.
 */
#include "DoorSettings.h"

#include "CDoorContainer.h"
#include "CLanguage.h"
#include "CatalogueFacts.h"
#include "CatalogueLists.h"
#include "CatalogueLookups.h"
#include "ControlHost.h"
#include "Conversions.h"
#include "DoorChoices.h"
#include "DoorPickers.h"
#include "ErrorFrame.h"
#include "OpenProject.h"
#include "PicViewerWidget.h"
#include "PicturePaths.h"
#include "SornError.h"
#include "SornProject.h"

#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>

#include <algorithm>
#include <initializer_list>
#include <utility>

namespace {

// The Tag value that makes cmbDivider_Click ignore an index change.
const QString Updating = QStringLiteral("Updating");
const QString Textures = QStringLiteral("\\img\\Textures\\");

int32_t itemId(const QComboBox &combo, int index) { return Conv::toLong(combo.itemData(index)); }

// Selects every entry whose item data is `id` in turn.
void selectEvery(QComboBox &combo, int32_t id)
{
    // Every match is made current in turn, so the last one wins: with id 5 at indexes 1 and 3, the
    // combo ends on 3. Each change of index fires currentIndexChanged and so the handler wired in
    // connectControls. No match leaves the selection as it was.
    for (int i = 0; i < combo.count(); ++i)
        if (itemId(combo, i) == id)
            combo.setCurrentIndex(i);
}

void setVisible(std::initializer_list<QWidget *> controls, bool visible)
{
    for (QWidget *control : controls)
        control->setVisible(visible);
}

// Every loaded wall or floor in group 1 of the viewer, by id: the picture of the texture folder
// that `picture` names, the translated GUID as caption.
template <typename Texture>
void fillTextures(PicViewerWidget &viewer, int32_t columns, CDSList<Texture> &textures, QString Texture::*picture)
{
    // The viewer is cleared and rebuilt on each call, so refilling never adds an entry twice.
    viewer.Clear();
    viewer.SetColumns(columns);
    viewer.AddGroup(1, QString(), QString());
    // The list is read from 1 to Count, and a null entry is skipped.
    for (int32_t i = 1; i <= textures.Count(); ++i)
        if (const auto texture = textures.items(i))
            viewer.AddItem(1, texture->gId, PicturePaths::inFolder(Textures, (*texture).*picture, QString()),
                           gLanguage().Translate(texture->gGUID));
}

// The quantity box's number: the leading number of its text, rounded half to even.
int32_t lightQuantity(const QLineEdit &box) { return Conv::toLong(Conv::val(box.text())); }

} // namespace

// Only the preferred-colour lightings are set here; every other switch keeps its default member
// value.
DoorSettings::Policy DoorSettings::Policy::doorTab()
{
    Policy policy;
    policy.preferredColourLighting.assign(CatalogueFacts::DoorSettingsLightBars.begin(),
                                          CatalogueFacts::DoorSettingsLightBars.end());
    return policy;
}

DoorSettings::DoorSettings(const QString &windowName, const Controls &controls, QObject *parent)
    : DoorSettings(windowName, controls, Policy::doorTab(), parent)
{
}

DoorSettings::DoorSettings(const QString &windowName, const Controls &controls, Policy policy, QObject *parent)
    : QObject(parent), window_(windowName), c_(controls), policy_(std::move(policy))
{
    connectControls();
}

DoorSettings::~DoorSettings() = default;

void DoorSettings::connectControls()
{
    connect(c_.pvFillings, &PicViewerWidget::ItemClick, this, [this](int32_t id) { pvFillings_ItemClick(id); });
    connect(c_.pvProfiles, &PicViewerWidget::ItemClick, this, [this](int32_t id) { pvProfiles_ItemClick(id); });
    connect(c_.pvSidePanels, &PicViewerWidget::ItemClick, this, [this](int32_t id) { pvSidePanels_ItemClick(id); });
    connect(c_.pvWall, &PicViewerWidget::ItemClick, this, [this](int32_t id) { pvWall_ItemClick(id); });
    connect(c_.pvFloor, &PicViewerWidget::ItemClick, this, [this](int32_t id) { pvFloor_ItemClick(id); });
    connect(c_.pvFoldingMaterials, &PicViewerWidget::ItemClick, this,
            [this](int32_t id) { pvFoldingMaterials_ItemClick(id); });
    // The Vantor control reports a filling chosen on its picture as event 1, with the door and the
    // filling as its first two arguments; other events are ignored.
    connect(c_.Vantor, &ControlHost::Event, this, [this](int32_t dispId, const QVariantList &arguments) {
        if (dispId != 1)
            return;
        ErrorFrame frame(window_, QStringLiteral("Vantor_OnSelectFilling"));
        frame.run([&] {
            // Fewer than two arguments raise inside the frame's run, under the handler's own
            // procedure name.
            if (arguments.size() < 2)
                raiseError(ErrNo::InvalidCall);
            Vantor_OnSelectFilling(Conv::toLong(arguments.at(0)), Conv::toLong(arguments.at(1)));
        });
    });
    // Index -1, which a combo reports when it is cleared or left with no entry, never reaches the
    // handlers.
    const auto onEntry = [this](QComboBox *combo, void (DoorSettings::*handler)()) {
        connect(combo, &QComboBox::currentIndexChanged, this, [this, handler](int index) {
            if (index >= 0)
                (this->*handler)();
        });
    };
    onEntry(c_.cmbDivider, &DoorSettings::cmbDivider_Click);
    onEntry(c_.cmbLight, &DoorSettings::cmbLight_Click);
    onEntry(c_.cmbLightColor, &DoorSettings::cmbLightColor_Click);
    // ShowNotOffered runs on every index change of the two lighting combos, -1 included, so it
    // follows whatever entry becomes current.
    for (QComboBox *combo : {c_.cmbLight, c_.cmbLightColor})
        connect(combo, &QComboBox::currentIndexChanged, this, [combo] { modMain::ShowNotOffered(*combo); });
    connect(c_.chkPositionStop, &QCheckBox::stateChanged, this, [this] { chkPositionStop_Click(); });
    connect(c_.txtLightQty, &QLineEdit::textChanged, this, [this] { txtLightQty_Change(); });
    // The filter hands each key to txtLightQty_KeyPress before the box sees it.
    c_.txtLightQty->installEventFilter(this);
}

bool DoorSettings::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != c_.txtLightQty || event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    // Keys that type a character, and Backspace; keys that type nothing (moving, Delete) pass.
    const auto *key = static_cast<QKeyEvent *>(event);
    int16_t keyAscii = 0;
    // Backspace is passed as 8, the code the key handler accepts.
    if (key->key() == Qt::Key_Backspace)
        keyAscii = 8;
    else if (!key->text().isEmpty())
        keyAscii = int16_t(key->text().at(0).unicode() & 0x7FFF);
    else
        return QObject::eventFilter(watched, event);
    txtLightQty_KeyPress(keyAscii);
    // Returning true consumes the key, which happens when the handler zeroed it, as for a letter.
    // A digit, a comma or Backspace stays non-zero and reaches the box.
    return keyAscii == 0;
}

// --- Where the choices go ------------------------------------------------------------------------

CDoorContainer &DoorSettings::doors()
{
    // The door set belongs to the open project. Without one, every handler's frame stops here with
    // ObjectNotSet.
    std::shared_ptr<CDoorContainer> &set = openProject().gDoors();
    if (!set)
        raiseError(ErrNo::ObjectNotSet, QStringLiteral("No door set"));
    return *set;
}

// This is null when no project is open; markChanged and cmbLightColor_Click test for that.
SornProject *DoorSettings::project() { return gProject().get(); }

int32_t DoorSettings::openingWidth() { return openProject().Width(); }

void DoorSettings::markChanged()
{
    // While SelectSettings fills the tab, the handlers its selections fire still write the door
    // set but do not mark the project changed.
    if (filling_)
        return;
    if (SornProject *open = project()) {
        open->Changed = true;
        changeMarked_ = true;
    }
}

DoorSettings::ChangeScope::ChangeScope(DoorSettings &settings) : settings_(settings) { ++settings_.openScopes_; }

DoorSettings::ChangeScope::~ChangeScope()
{
    // Scopes nest when a handler's writes fire other handlers. Example: pvProfiles_ItemClick opens
    // scope 1, and its selectNumFillings fires cmbDivider_Click, which opens scope 2. Ending scope
    // 2 leaves one open, so the callback runs once, when the profile handler returns.
    if (--settings_.openScopes_ > 0 || !settings_.changeMarked_)
        return;
    settings_.changeMarked_ = false;
    if (settings_.policy_.afterDoorSetChange)
        settings_.policy_.afterDoorSetChange();
}

// Sends the whole door set to the Vantor preview. Handlers call this after Validate, so the
// preview gets the validated set.
void DoorSettings::push() { doors().PopulateVantor(*c_.Vantor); }

void DoorSettings::showChosenLightQuantity()
{
    const CDoorContainer &set = doors();
    // The quantity, and whether the box is enabled, come from the lighting, the opening width and
    // the number of doors. Setting the text also fires txtLightQty_Change.
    const modMain::LightingQuantity shown = modMain::GetChosenLightingQuantity(set.gLighting, openingWidth(), set.NumDoors());
    c_.txtLightQty->setEnabled(shown.enabled);
    c_.txtLightQty->setText(QString::number(shown.count));
}

void DoorSettings::selectNumFillings() { selectEvery(*c_.cmbDivider, doors().NumFillings()); }

void DoorSettings::fillNumFillings()
{
    const CDoorContainer &set = doors();
    ErrorFrame("modMain", "PopulateNumFillingsCombo").run([&] { modMain::PopulateNumFillingsCombo(*c_.cmbDivider, set); });
}

void DoorSettings::fillWalls(int32_t columns) { fillTextures(*c_.pvWall, columns, gDBWalls(), &CDBWall::gImage); }

void DoorSettings::fillFloors(int32_t columns) { fillTextures(*c_.pvFloor, columns, gDBFloors(), &CDBFloor::gImagePreview); }

void DoorSettings::storeNumFillings(int16_t numFillings) { openProject().Divider = numFillings; }

void DoorSettings::storeSidePanel(int32_t materialId) { openProject().SidebarColor = Conv::toInteger(double(materialId)); }

// --- Filling the tab -----------------------------------------------------------------------------

void DoorSettings::SelectSettings()
{
    ErrorFrame frame(window_, QStringLiteral("SelectSettings"));
    // The previous value is restored rather than false, so a call made while already filling keeps
    // the flag set.
    const bool wasFilling = filling_;
    filling_ = true;
    frame.run([&] {
        SornProject &open = openProject();
        CDoorContainer &set = doors();

        frame.step(100);
        // An item missing from the catalogue counts as not priced.
        const bool lighting = modMain::ItemHasPricedArticle(738) || modMain::ItemHasPricedArticle(741)
                              || modMain::ItemHasPricedArticle(132);
        // The lighting controls are shown only when at least one of these three items has a priced
        // article.
        setVisible({c_.cmbLight, c_.lblLight, c_.lblLightQty, c_.cmbLightColor, c_.txtLightQty}, lighting);

        frame.step(200);
        // The refill below overwrites both through the lighting handlers; they are put back after it.
        const int32_t lightColor = set.gLightColor;
        const int32_t lightQty = set.gLightQty;

        frame.step(300);
        FillPicViewers();

        frame.step(400);
        // After the refill, each viewer is set to the door set's or the project's current choice.
        c_.pvFillings->SelectItem(set.GetFilling());
        c_.pvProfiles->SelectItem(set.gProfile);
        c_.pvSidePanels->SelectItem(open.SidebarColor);
        c_.pvFoldingMaterials->SelectItem(set.gFoldingDoorMaterial);

        frame.step(500);
        selectNumFillings();

        frame.step(600);
        // Selecting the lighting fires cmbLight_Click, which refills the colours and overwrites
        // gLightColor and gLightQty. That is why the copies were taken at step 200.
        selectEvery(*c_.cmbLight, set.gLighting);

        frame.step(700);
        // A colour the lighting is no longer offered in stays the door set's, as the lighting
        // does (no colour, 0, is no choice to keep: the refill's selection stands).
        if (set.gLighting != 0 && lightColor != 0 && c_.cmbLightColor->findData(QVariant::fromValue(lightColor)) < 0)
            modMain::AddNotOfferedEntry(*c_.cmbLightColor, modMain::MaterialName(lightColor), lightColor);
        // Selecting the saved colour fires cmbLightColor_Click, which writes it back to
        // gLightColor.
        SetSelectedLightingColor(lightColor);

        frame.step(800);
        c_.chkPositionStop->setChecked(set.gPositionStopQty > 0);

        frame.step(900);
        // Setting the text fires txtLightQty_Change, which stores the saved quantity back into the
        // door set.
        c_.txtLightQty->setText(QString::number(lightQty));

        frame.step(1000);
        ShowDoorControls();
    });
    filling_ = wasFilling;
}

void DoorSettings::FillPicViewers()
{
    ErrorFrame frame(window_, QStringLiteral("FillPicViewers"));
    frame.run([&] {
        SornProject &open = openProject();
        CDoorContainer &set = doors();

        frame.step(100);
        modMain::PopulateFillingsViewer(*c_.pvFillings, set, 6);
        frame.step(200);
        modMain::PopulateProfilesViewer(*c_.pvProfiles, set);
        frame.step(300);
        fillNumFillings();
        frame.step(400);
        modMain::PopulateSidePanelsViewer(*c_.pvSidePanels, open.Height());
        frame.step(500);
        modMain::PopulateLightingCombo(*c_.cmbLight, *c_.txtLightQty, open.Width(), set, set.gLighting);
        frame.step(600);
        // The door articles are looked up by the width of one door, as the project prices them.
        modMain::PopulateFoldingMaterialsViewer(*c_.pvFoldingMaterials, set, open.DoorWidth(), open.Height());

        frame.step(700);
        // Side panels are filled at step 400 and again here when the project has any. With none,
        // the viewer is emptied and hidden.
        if (open.Sidebars < 1) {
            c_.pvSidePanels->Clear();
            c_.pvSidePanels->setVisible(false);
        } else {
            c_.pvSidePanels->setVisible(true);
            modMain::PopulateSidePanelsViewer(*c_.pvSidePanels, open.Height());
        }
        // The side-panel frame is always hidden; the viewer alone carries the visibility.
        c_.fmeSidePanels->setVisible(false);

        frame.step(800);
        // Walls get three columns and floors get two.
        fillWalls(3);

        frame.step(900);
        fillFloors(2);
    });
}

void DoorSettings::ShowDoorControls()
{
    ErrorFrame frame(window_, QStringLiteral("ShowDoorControls"));
    frame.run([&] {
        SornProject &open = openProject();
        frame.step(100);
        // Any door type other than the folding type counts as sliding.
        const bool sliding = doors().gType != CatalogueFacts::FoldingDoorType;

        frame.step(200);
        setVisible({c_.lblFillings, c_.pvFillings, c_.lblWalls, c_.pvWall, c_.lblFloors, c_.pvFloor, c_.lblProfiles,
                    c_.pvProfiles},
                   sliding);

        frame.step(300);
        if (open.Sidebars <= 0) {
            c_.pvSidePanels->Clear();
            setVisible({c_.pvSidePanels, c_.lblSidePanels}, false);
        } else {
            setVisible({c_.lblSidePanels, c_.pvSidePanels}, sliding);
            modMain::PopulateSidePanelsViewer(*c_.pvSidePanels, open.Height());
            // The refill selects its first panel; the project's is the one to show.
            c_.pvSidePanels->SelectItem(open.SidebarColor);
        }
        c_.fmeSidePanels->setVisible(false);

        frame.step(400);
        setVisible({c_.frmDivider, c_.Vantor}, sliding);
        // Frame7 is shown only for folding doors, in place of the sliding doors' controls.
        c_.Frame7->setVisible(!sliding);
    });
}

// --- Door handlers -------------------------------------------------------------------------------

void DoorSettings::pvFillings_ItemClick(int32_t id)
{
    const ChangeScope scope(*this);
    ErrorFrame frame(window_, QStringLiteral("pvFillings_ItemClick"));
    frame.run([&] {
        CDoorContainer &set = doors();
        frame.step(100);
        // The filling is set, then the set is validated, then it is pushed, so the preview gets
        // the validated set.
        set.SetFilling(id);
        markChanged();
        frame.step(200);
        set.Validate();
        frame.step(300);
        push();
    });
}

void DoorSettings::pvProfiles_ItemClick(int32_t id)
{
    const ChangeScope scope(*this);
    ErrorFrame frame(window_, QStringLiteral("pvProfiles_ItemClick"));
    frame.run([&] {
        CDoorContainer &set = doors();
        frame.step(100);
        set.gProfile = id;
        markChanged();
        frame.step(200);
        set.Validate();
        frame.step(300);
        push();
        frame.step(400);
        // A new profile changes which fillings, colours and numbers of fillings are offered, so
        // those lists are rebuilt after the push.
        modMain::PopulateFillingsViewer(*c_.pvFillings, set, 6);
        frame.step(500);
        FillLightingColor();
        frame.step(600);
        // The numbers of fillings of the new profile, the door set's selected (its handler runs).
        fillNumFillings();
        selectNumFillings();
    });
}

void DoorSettings::pvSidePanels_ItemClick(int32_t id)
{
    const ChangeScope scope(*this);
    ErrorFrame frame(window_, QStringLiteral("pvSidePanels_ItemClick"));
    frame.run([&] {
        frame.step(100);
        // The side panel is kept in two places: the project's SidebarColor and the door set's
        // gPanel.
        storeSidePanel(id);
        doors().gPanel = id;
        markChanged();
        frame.step(200);
        push();
    });
}

void DoorSettings::pvWall_ItemClick(int32_t id)
{
    const ChangeScope scope(*this);
    ErrorFrame frame(window_, QStringLiteral("pvWall_ItemClick"));
    frame.run([&] {
        frame.step(100);
        doors().gWall = id;
        markChanged();
        frame.step(200);
        // Only the wall image is sent to the preview; the door set is not pushed.
        c_.Vantor->Invoke(VantorDispId::SetWallImage, DispatchObject::CallKind::Method, {modMain::GetWallImagePath(id)});
    });
}

void DoorSettings::pvFloor_ItemClick(int32_t id)
{
    const ChangeScope scope(*this);
    ErrorFrame frame(window_, QStringLiteral("pvFloor_ItemClick"));
    frame.run([&] {
        frame.step(100);
        doors().gFloor = id;
        markChanged();
        frame.step(200);
        // Only the floor image is sent to the preview; the door set is not pushed.
        c_.Vantor->Invoke(VantorDispId::SetFloorImage, DispatchObject::CallKind::Method, {modMain::GetFloorImagePath(id)});
    });
}

void DoorSettings::pvFoldingMaterials_ItemClick(int32_t id)
{
    const ChangeScope scope(*this);
    ErrorFrame frame(window_, QStringLiteral("pvFoldingMaterials_ItemClick"));
    frame.run([&] {
        frame.step(100);
        // There is no validation and no push: the folding material only changes the door set.
        doors().gFoldingDoorMaterial = id;
        markChanged();
    });
}

void DoorSettings::Vantor_OnSelectFilling(int32_t door, int32_t filling)
{
    ErrorFrame frame(window_, QStringLiteral("Vantor_OnSelectFilling"));
    frame.run([&] {
        CDoorContainer &set = doors();
        frame.step(100);
        // A selection made in the preview does not change what the door set holds, so this handler
        // has no ChangeScope and no markChanged.
        set.SetSelection(door, filling);
        frame.step(200);
        modMain::PopulateFillingsViewer(*c_.pvFillings, set, 6);
        frame.step(300);
        const int32_t id = set.GetFilling();
        // A negative id means no filling is selected, and the viewer keeps its current selection.
        if (id >= 0)
            c_.pvFillings->SelectItem(id);
    });
}

void DoorSettings::cmbDivider_Click()
{
    const ChangeScope scope(*this);
    ErrorFrame frame(window_, QStringLiteral("cmbDivider_Click"));
    frame.run([&] {
        frame.step(100);
        // While the combo's Tag reads "Updating", its index changes are not treated as choices.
        if (c_.cmbDivider->property("Tag").toString() == Updating)
            return;
        CDoorContainer &set = doors();
        frame.step(200);
        // The entry's data is the number of fillings. It is stored in the project's Divider first,
        // then in the door set.
        const int16_t numFillings = Conv::toInteger(c_.cmbDivider->currentData());
        storeNumFillings(numFillings);
        set.LetNumFillings(numFillings);
        markChanged();
        frame.step(300);
        set.Validate();
        frame.step(400);
        push();
    });
}

void DoorSettings::chkPositionStop_Click()
{
    const ChangeScope scope(*this);
    ErrorFrame frame(window_, QStringLiteral("chkPositionStop_Click"));
    frame.run([&] {
        CDoorContainer &set = doors();
        frame.step(100);
        // When checked, GetPositionStopCount gives the number. When unchecked, 0 is stored, which
        // SelectSettings reads back as an unchecked box.
        set.gPositionStopQty = c_.chkPositionStop->isChecked() ? modMain::GetPositionStopCount(set, true) : 0;
        markChanged();
    });
}

// --- Lighting --------------------------------------------------------------------------------------

void DoorSettings::cmbLight_Click()
{
    const ChangeScope scope(*this);
    ErrorFrame frame(window_, QStringLiteral("cmbLight_Click"));
    frame.run([&] {
        CDoorContainer &set = doors();
        frame.step(100);
        // Reads the selected entry's data as the lighting's item id.
        set.gLighting = itemId(*c_.cmbLight, c_.cmbLight->currentIndex());
        markChanged();
        frame.step(200);
        // Rewrites the quantity box for the new lighting. The box's number is then read back into
        // gLightQty, so the door set holds what the box shows.
        showChosenLightQuantity();
        frame.step(300);
        set.gLightQty = lightQuantity(*c_.txtLightQty);
        frame.step(400);
        FillLightingColor();
    });
}

void DoorSettings::FillLightingColor()
{
    // The frame's procedure name comes from the policy.
    ErrorFrame frame(window_, policy_.colourListProcedure);
    frame.run([&] {
        CDoorContainer &set = doors();
        frame.step(100);
        {
            // Clearing with signals held keeps the colour handlers from seeing the emptied list.
            const QSignalBlocker quiet(c_.cmbLightColor);
            c_.cmbLightColor->clear();
        }
        frame.step(200);
        const std::vector<modMain::LightColorChoice> colors = modMain::LightColorChoices(set);
        frame.step(300);
        if (colors.empty()) {
            // With no colours, the combo stays empty and disabled, and gLightColor is left as it
            // was.
            c_.cmbLightColor->setEnabled(false);
        } else {
            c_.cmbLightColor->setEnabled(true);
            {
                // Adding to an empty combo makes its first entry current: not a choice.
                const QSignalBlocker quiet(c_.cmbLightColor);
                for (const modMain::LightColorChoice &color : colors)
                    c_.cmbLightColor->addItem(color.text, QVariant::fromValue(color.materialId));
                // Setting index -1 makes SelectLightColor's choice a change, so
                // cmbLightColor_Click runs and stores the colour.
                c_.cmbLightColor->setCurrentIndex(-1);
            }
            SelectLightColor();
        }
        // The list was emptied with its signals held: a colour shown as no longer offered before
        // is shown as it is now.
        modMain::ShowNotOffered(*c_.cmbLightColor);
        frame.step(400);
        if (policy_.colourListSetsQuantity)
            showChosenLightQuantity();
    });
}

void DoorSettings::SelectLightColor()
{
    ErrorFrame frame(window_, QStringLiteral("SelectLightColor"));
    frame.run([&] {
        CDoorContainer &set = doors();
        frame.step(100);
        const std::vector<int32_t> &preferred = policy_.preferredColourLighting;
        // A lighting in the policy's preferred list gets the colour PreferredLightColor picks for
        // the set, and any other lighting gets the first colour. If the preferred colour is not
        // listed, the combo stays at -1 and no colour is stored.
        if (std::find(preferred.begin(), preferred.end(), set.gLighting) != preferred.end()) {
            frame.step(200);
            selectEvery(*c_.cmbLightColor, modMain::PreferredLightColor(set));
        } else {
            frame.step(300);
            c_.cmbLightColor->setCurrentIndex(0);
        }
    });
}

void DoorSettings::cmbLightColor_Click()
{
    const ChangeScope scope(*this);
    ErrorFrame frame(window_, QStringLiteral("cmbLightColor_Click"));
    frame.run([&] {
        frame.step(100);
        // When colourNeedsOpenProject is set and no project is open, the choice is dropped.
        if (policy_.colourNeedsOpenProject && !project())
            return;
        doors().gLightColor = itemId(*c_.cmbLightColor, c_.cmbLightColor->currentIndex());
        markChanged();
    });
}

void DoorSettings::SetSelectedLightingColor(int32_t colorId)
{
    ErrorFrame frame(window_, QStringLiteral("SetSelectedLightingColor"));
    frame.run([&] {
        frame.step(100);
        // This fires cmbLightColor_Click when the index changes. An id not in the list leaves the
        // selection as it was.
        selectEvery(*c_.cmbLightColor, colorId);
    });
}

void DoorSettings::txtLightQty_Change()
{
    const ChangeScope scope(*this);
    ErrorFrame frame(window_, QStringLiteral("txtLightQty_Change"));
    frame.run([&] {
        frame.step(100);
        // Each change of the text, whether typed or set by code, stores the box's number in the
        // door set.
        doors().gLightQty = lightQuantity(*c_.txtLightQty);
        markChanged();
    });
}

void DoorSettings::txtLightQty_KeyPress(int16_t &keyAscii)
{
    const bool digit = keyAscii >= '0' && keyAscii <= '9';
    // 44 is the comma and 8 is Backspace. Any other key is set to 0, which eventFilter then
    // consumes.
    if (!digit && keyAscii != 44 && keyAscii != 8)
        keyAscii = 0;
}
