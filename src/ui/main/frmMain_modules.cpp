// The modules and favourites frames of the placement panel: the group trees, the lists of
// modules and module files, the grey preview in the design, the width box with its range, and
// the five commands that place a module or a favourite.
#include "CDBCon.h"
#include "CLanguage.h"
#include "CModule.h"
#include "CPlaceLeftRight.h"
#include "ErrorFrame.h"
#include "WaitCursor.h"
#include "MessageService.h"
#include "ModulePanel.h"
#include "modLanguage.h"
#include "OpenProject.h"
#include "PlacingRules.h"
#include "ResultSet.h"
#include "SornError.h"
#include "SornProject.h"
#include "TextTranslator.h"
#include "cItem.h"
#include "frmMain.h"
#include "modMain.h"

#include <QDir>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTreeWidget>

#include <array>
#include <cmath>
#include <functional>
#include <optional>
#include <vector>

using ModulePanel::Command;

// The groups from the tree's root down to the node being filled, and whether a group that is its
// own ancestor has been reported during this fill.
struct frmMain::GroupPath
{
    std::vector<int32_t> ids;
    bool cycleLogged = false;
};

namespace {

constexpr int KeyRole = Qt::UserRole;

// Runs a handler when its object loses the keyboard focus.
class FocusOutFilter : public QObject
{
public:
    FocusOutFilter(QObject *watched, std::function<void()> handler) : QObject(watched), handler_(std::move(handler))
    {
        watched->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::FocusOut)
            handler_();
        return false;
    }

private:
    std::function<void()> handler_;
};

QTreeWidgetItem *selectedNode(const QTreeWidget *tree)
{
    const QList<QTreeWidgetItem *> selected = tree->selectedItems();
    return selected.isEmpty() ? nullptr : selected.first();
}

QListWidgetItem *selectedEntry(const QListWidget *list)
{
    const QList<QListWidgetItem *> selected = list->selectedItems();
    return selected.isEmpty() ? nullptr : selected.first();
}

QString keyOf(const QTreeWidgetItem *node) { return node->data(0, KeyRole).toString(); }
QString keyOf(const QListWidgetItem *entry) { return entry->data(KeyRole).toString(); }

// The id after a key's prefix ("MG12" with prefix length 2 gives 12).
int32_t keyId(const QString &key, qsizetype prefixLength) { return Conv::toLong(QVariant(key.mid(prefixLength))); }

void addEntry(QListWidget *list, const QString &key, const QString &text)
{
    auto *entry = new QListWidgetItem(text, list);
    entry->setData(KeyRole, key);
}

// Locked: read-only on the button colour; unlocked: editable on white.
void lockWidthBox(QLineEdit *box, bool locked)
{
    box->setReadOnly(locked);
    QPalette palette = box->palette();
    palette.setColor(QPalette::Base, locked ? palette.color(QPalette::Button) : QColor(255, 255, 255));
    box->setPalette(palette);
}

float widthOf(const cItem &root)
{
    AxisVector extent;
    root.GetMaxSize(extent);
    return extent[1];
}

// A placing command's box: the text with the exclamation icon under the product concept's title.
void showPlacingBox(const QString &text)
{
    Msg::box(text, Msg::Exclamation, translated(QStringLiteral("TITLE") + QString::number(gProductConcept())));
}

QString filledText(const QString &key, const QList<std::pair<QString, QString>> &fields)
{
    QString text = translated(key);
    for (const auto &[field, value] : fields)
        text = modLanguage::ReplaceAll(text, field, value);
    return text;
}

// The placing commands' message: the translated text, its fields filled in; with `why`, the
// reason the least width differs from the range beside the width box follows it.
void warnOfPlacing(const QString &key, const QList<std::pair<QString, QString>> &fields = {},
                   const QList<std::pair<QString, QString>> &why = {})
{
    QString text = filledText(key, fields);
    if (!why.isEmpty())
        text += u' ' + filledText(QStringLiteral("PLACE_LEAST_WIDTH_WHY"), why);
    showPlacingBox(text);
}

// The open project for the placing commands' closing steps: error 91 when none is open.
SornProject &projectToFinish()
{
    if (!gProject())
        raiseError(ErrNo::ObjectNotSet, QStringLiteral("No project is open."));
    return *gProject();
}

} // namespace

void frmMain::connectModulePanel()
{
    // Controls that lose their selection or the focus while the window is being released run no
    // handler: the window is no longer the program's (release() lets go of it before deleting it).
    // The handlers read the selection, so they run once a row has been selected (a mouse press
    // makes the clicked row current before it selects it); a selection cleared is no click.
    const auto live = [this] { return frmMain::exists() && &frmMain::instance() == this; };
    connect(tvMG, &QTreeWidget::itemSelectionChanged, this, [this, live] {
        if (live() && selectedNode(tvMG))
            tvMG_NodeClick(selectedNode(tvMG));
    });
    connect(tvFG, &QTreeWidget::itemSelectionChanged, this, [this, live] {
        if (live() && selectedNode(tvFG))
            tvFG_NodeClick(selectedNode(tvFG));
    });
    connect(lvModules, &QListWidget::itemSelectionChanged, this, [this, live] {
        if (live() && selectedEntry(lvModules))
            lvModules_ItemClick(selectedEntry(lvModules));
    });
    connect(lvFav, &QListWidget::itemSelectionChanged, this, [this, live] {
        if (live() && selectedEntry(lvFav))
            lvFav_ItemClick(selectedEntry(lvFav));
    });
    new FocusOutFilter(txtModuleWidth, [this, live] {
        if (live())
            txtModuleWidth_LostFocus();
    });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(cmdPlaceLeft, &QPushButton::clicked, this, [this] { cmdPlaceLeft_Click(); });
    connect(cmdPlaceRight, &QPushButton::clicked, this, [this] { cmdPlaceRight_Click(); });
    connect(cmdModFill, &QPushButton::clicked, this, [this] { cmdModFill_Click(); });
    connect(cmdPlaceFav, &QPushButton::clicked, this, [this] { cmdPlaceFav_Click(); });
    Picture2->setEnabled(false);
    Picture4->setEnabled(false);
}

// --- Trees and lists ----------------------------------------------------------------------------

void frmMain::PopulateMGTreeView(int32_t type)
{
    logPanelCall(type == ModulePanel::Modules ? "PopulateMGTreeView(1)" : "PopulateMGTreeView(2)");
    ErrorFrame frame("frmMain", "PopulateMGTreeView");
    frame.run([&] {
        frame.step(100);
        QTreeWidget *tree = type == ModulePanel::Modules ? tvMG : tvFG;
        // The refilled tree keeps the group the user had chosen, when it is still there.
        const QTreeWidgetItem *previous = selectedNode(tree);
        const QString previousKey = previous ? keyOf(previous) : QString();
        {
            const QSignalBlocker quiet(tree);
            tree->clear();
            frame.step(200);
            // Without a catalogue yet the tree stays empty.
            if (gCon().isConnected())
                PopulateMGTreeViewNode(type, nullptr, QVariant());
            frame.step(300);
            if (!previousKey.isEmpty())
                for (QTreeWidgetItemIterator it(tree); *it; ++it)
                    if (keyOf(*it) == previousKey) {
                        tree->setCurrentItem(*it);
                        break;
                    }
        }
        frame.step(400);
        PopulateModules(type);
    });
}

void frmMain::PopulateMGTreeViewNode(int32_t type, QTreeWidgetItem *parentNode, const QVariant &parentId)
{
    GroupPath path;
    populateMGTreeViewNode(type, parentNode, parentId, path);
}

void frmMain::populateMGTreeViewNode(int32_t type, QTreeWidgetItem *parentNode, const QVariant &parentId,
                                     GroupPath &path)
{
    ErrorFrame frame("frmMain", "PopulateMGTreeViewNode");
    frame.run([&] {
        frame.step(100);
        QString sql = QStringLiteral(
            "select module_groups.*, mg_desc.description description from module_groups left outer join mg_desc "
            "on mg_desc.mg_id = module_groups.id and mg_desc.lang_id = ? where dbo.pcvalid(module_groups.guid, ?) > 0 "
            "and type_id = ? and ");
        QVariantList values{gLanguage().LangId(), int32_t(gProductConcept()), type};
        if (parentId.isNull()) {
            sql += QStringLiteral("parent_id is null");
        } else {
            sql += QStringLiteral("parent_id = ?");
            values << Conv::toLong(parentId);
        }
        ResultSet rs = gCon().GetRecordset(sql, values);
        frame.step(200);
        QTreeWidget *tree = type == ModulePanel::Modules ? tvMG : tvFG;
        while (!rs.atEnd()) {
            const int32_t id = Conv::toLong(rs.value(QStringLiteral("Id")));
            QString text = rs.value(QStringLiteral("Name")).toString();
            const QVariant description = rs.value(QStringLiteral("Description"));
            if (!description.isNull() && !description.toString().isEmpty())
                text = description.toString();
            if (std::find(path.ids.begin(), path.ids.end(), id) != path.ids.end()) {
                // A group that is its own ancestor would be entered for ever: it is left out.
                if (!path.cycleLogged) {
                    path.cycleLogged = true;
                    frame.logCurrent(std::make_exception_ptr(SornError(
                        SornError::OwnError, QStringLiteral("The module group %1 is its own ancestor; it is left out of the tree.").arg(id))));
                }
                rs.next();
                continue;
            }
            QTreeWidgetItem *node = parentNode ? new QTreeWidgetItem(parentNode) : new QTreeWidgetItem(tree);
            node->setText(0, text);
            node->setData(0, KeyRole, QStringLiteral("MG") + QString::number(id));
            if (!parentNode)
                node->setExpanded(true);
            path.ids.push_back(id);
            populateMGTreeViewNode(type, node, id, path);
            path.ids.pop_back();
            rs.next();
        }
    });
}

void frmMain::PopulateModules(int32_t type)
{
    ErrorFrame frame("frmMain", "PopulateModules");
    frame.run([&] {
        frame.step(100);
        const WaitCursor hourglass;
        const bool modules = type == ModulePanel::Modules;
        QTreeWidget *tree = modules ? tvMG : tvFG;
        QListWidget *list = modules ? lvModules : lvFav;
        const QSignalBlocker quiet(list);
        list->clear();
        const std::optional<int32_t> projectModel =
            gProject() ? std::optional<int32_t>(gProject()->gInteriorModel) : std::nullopt;
        const auto listed = [&](const CModule &module) {
            return ModulePanel::isListed(module.gMProductConcept, module.gInteriorModel, gProductConcept(), projectModel);
        };

        frame.step(200);
        if (const QTreeWidgetItem *node = selectedNode(tree)) {
            const int32_t groupId = keyId(keyOf(node), 2);
            frame.step(300);
            ResultSet rs = gCon().GetRecordset(
                QStringLiteral("select id, isnull(name,'') name, isnull(description,'') description from modules where mg_id = ?"),
                {groupId});
            while (!rs.atEnd()) {
                const QString key = QStringLiteral("E") + QString::number(Conv::toLong(rs.value(QStringLiteral("id"))));
                // Database modules of both panels are listed as modules.
                const auto module = loadModule(ModulePanel::Modules, key, true);
                const auto root = module ? module->GetRoot() : nullptr;
                if (!root)
                    raiseError(ErrNo::ObjectNotSet, QStringLiteral("The module %1 is not in the module catalogue.").arg(key.mid(1)));
                if (listed(*module))
                    addEntry(list, key, root->gName + QStringLiteral(" - ") + root->gDescription);
                rs.next();
            }

            frame.step(400);
            if (groupId == ModulePanel::ModuleFilesGroup || groupId == ModulePanel::FavouriteFilesGroup) {
                const QString folder = CModule::ModuleFolder(type);
                const QDir dir(folder);
                if (dir.exists()) {
                    frame.step(500);
                    // Every file, by name in plain character order; a file that cannot be read is
                    // left out (loadModule logs it) and the listing goes on.
                    const QStringList files = dir.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
                    for (const QString &file : files) {
                        const QString key = QStringLiteral("U") + file;
                        const auto module = loadModule(type, key, true);
                        if (module && module->GetRoot() && listed(*module))
                            addEntry(list, key, file);
                    }
                } else {
                    frame.step(600);
                    Msg::box(translated(QStringLiteral("ERROR_NO_FOLDER")) + QStringLiteral(" : ")
                                 + QDir::toNativeSeparators(QDir(folder).absolutePath()),
                             Msg::OkOnly);
                }
            }
        }

        frame.step(700);
        if (modules)
            ListModuleProperties();
        else
            LoadFavouritePreview();
    });
}

void frmMain::tvMG_NodeClick(QTreeWidgetItem *)
{
    ErrorFrame frame("frmMain", "tvMG_NodeClick");
    frame.run([&] {
        frame.step(100);
        PopulateModules(ModulePanel::Modules);
    });
}

void frmMain::tvFG_NodeClick(QTreeWidgetItem *)
{
    ErrorFrame frame("frmMain", "tvFG_NodeClick");
    frame.run([&] {
        frame.step(100);
        PopulateModules(ModulePanel::Favourites);
    });
}

void frmMain::lvModules_ItemClick(QListWidgetItem *)
{
    ErrorFrame frame("frmMain", "lvModules_ItemClick");
    frame.run([&] {
        frame.step(100);
        ListModuleProperties();
    });
}

void frmMain::lvFav_ItemClick(QListWidgetItem *)
{
    ErrorFrame frame("frmMain", "lvFav_ItemClick");
    frame.run([&] {
        frame.step(100);
        LoadFavouritePreview();
    });
}

std::shared_ptr<CModule> frmMain::loadModule(int32_t pType, const QString &pKey, bool pInfoOnly)
{
    std::shared_ptr<CModule> result;
    ErrorFrame frame("frmMain", "loadModule");
    frame.run([&] {
        frame.step(100);
        auto module = std::make_shared<CModule>();
        if (pKey.startsWith(u'E')) {
            frame.step(200);
            module->loadModule(keyId(pKey, 1), pInfoOnly);
        } else {
            frame.step(300);
            module->LoadModuleDisk(pType, pKey.mid(1), pInfoOnly);
        }
        // Fitting changes nothing of a root without items: an information-only favourite is
        // taken as it is, also while no project is open.
        if (pType == ModulePanel::Favourites && !pInfoOnly && module->GetRoot()) {
            frame.step(400);
            module->StretchModule();
        }
        result = module;
    });
    return result;
}

// --- Preview and width box ----------------------------------------------------------------------

void frmMain::ListModuleProperties()
{
    ErrorFrame frame("frmMain", "ListModuleProperties");
    frame.run([&] {
        frame.step(100);
        const std::shared_ptr<cItem> root = LoadModulePreview();
        frame.step(200);
        lockWidthBox(txtModuleWidth, true);
        lblModWidthMinMax->clear();
        cmdModFill->setEnabled(false);
        frame.step(300);
        if (root && root->CanChangeWidth()) {
            lockWidthBox(txtModuleWidth, false);
            cmdModFill->setEnabled(true);
            std::array<float, 2> range{};
            root->GetModMinMaxWidth(range);
            lblModWidthMinMax->setText(ModulePanel::rangeText(range[0], range[1]));
            FixModuleWidth();
        }
    });
}

std::shared_ptr<cItem> frmMain::LoadModulePreview()
{
    std::shared_ptr<cItem> root;
    ErrorFrame frame("frmMain", "LoadModulePreview");
    frame.run([&] {
        frame.step(100);
        if (gProject()) {
            ClearModulePreview();
            if (const QListWidgetItem *entry = selectedEntry(lvModules)) {
                frame.step(200);
                const auto module = loadModule(ModulePanel::Modules, keyOf(entry), false);
                root = module ? module->GetRoot() : nullptr;
                if (root) {
                    frame.step(300);
                    gProject()->gModelPreview.push_back(root);
                    AxisVector offset(MarkerX, MarkerY, 0.0f);
                    if (root->IsTreeAffectedByGravity())
                        offset[2] = 0.0f;
                    root->Move(offset);
                }
            }
        }
        frame.step(400);
        RedrawDesign();
    });
    return root;
}

void frmMain::LoadFavouritePreview()
{
    ErrorFrame frame("frmMain", "LoadFavouritePreview");
    frame.run([&] {
        frame.step(100);
        if (gProject()) {
            ClearModulePreview();
            if (const QListWidgetItem *entry = selectedEntry(lvFav)) {
                frame.step(200);
                const auto module = loadModule(ModulePanel::Favourites, keyOf(entry), false);
                if (const auto root = module ? module->GetRoot() : nullptr)
                    gProject()->gModelPreview.push_back(root);
            }
        }
        frame.step(300);
        RedrawDesign();
    });
}

void frmMain::ClearModulePreview()
{
    logPanelCall("ClearModulePreview");
    ErrorFrame frame("frmMain", "ClearModulePreview");
    frame.run([&] {
        frame.step(100);
        if (gProject())
            gProject()->gModelPreview.clear();
    });
}

void frmMain::txtModuleWidth_LostFocus()
{
    ErrorFrame frame("frmMain", "txtModuleWidth_LostFocus");
    frame.run([&] {
        frame.step(100);
        FixModuleWidth();
    });
}

void frmMain::FixModuleWidth()
{
    ErrorFrame frame("frmMain", "FixModuleWidth");
    frame.run([&] {
        frame.step(100);
        if (!gProject() || gProject()->gModelPreview.empty())
            return;
        frame.step(200);
        std::array<float, 2> range{};
        gProject()->gModelPreview.front()->GetModMinMaxWidth(range);
        if (const auto width = ModulePanel::clampedWidth(txtModuleWidth->text(), range[0], range[1])) {
            frame.step(300);
            txtModuleWidth->setText(ModulePanel::widthText(*width));
        }
    });
}

// --- Placing ------------------------------------------------------------------------------------

bool frmMain::refusedForMissingView()
{
    const int tab = tabViews->currentIndex();
    if (!gProject() || tab < 0 || tab >= 3 || tab < gProject()->TotalViews)
        return false;
    // Only a project of one or two views lacks a tab's view.
    const int16_t views = gProject()->TotalViews;
    warnOfPlacing(views == 1 ? QStringLiteral("PLACE_NO_SUCH_VIEW_ONE") : QStringLiteral("PLACE_NO_SUCH_VIEW"),
                  {{QStringLiteral("%S%"), tabViews->tabText(tab)}, {QStringLiteral("%MAX%"), QString::number(views)}});
    return true;
}

void frmMain::ApplyGravity(cItem &pItem)
{
    if (!pItem.IsTreeAffectedByGravity())
        return;
    AxisVector corner, extent;
    pItem.GetMaxDim(corner, extent);
    pItem.Move(AxisVector(0.0f, -corner[2], 0.0f));
}

void frmMain::Command1_Click() { placeModule("Command1_Click", Command::AtMarker); }

void frmMain::cmdPlaceLeft_Click() { placeModule("cmdPlaceLeft_Click", Command::Left); }

void frmMain::cmdPlaceRight_Click() { placeModule("cmdPlaceRight_Click", Command::Right); }

void frmMain::cmdModFill_Click() { placeModule("cmdModFill_Click", Command::Fill); }

void frmMain::placeModule(const char *handler, Command command)
{
    ErrorFrame frame("frmMain", handler);
    const WaitCursor hourglass;
    std::shared_ptr<cItem> placedRoot;
    std::optional<float> typedWidth; // the width typed into the box, when the module took it
    std::optional<float> narrowedTo; // the width the module took instead, where the room was less
    frame.run([&] {
        frame.step(100);
        ModulePanel::Situation at;
        at.markerX = MarkerX;
        at.markerY = MarkerY;
        if (gProject() && !refusedForMissingView()) {
            SornProject &project = *gProject();
            const QListWidgetItem *entry = selectedEntry(lvModules);
            frame.step(200);
            const QString key = entry ? keyOf(entry) : QString();
            auto module = entry ? loadModule(ModulePanel::Modules, key, false) : nullptr;
            std::shared_ptr<cItem> root = module ? module->GetRoot() : nullptr;
            if (!entry) {
                // A click that places nothing says why.
                warnOfPlacing(QStringLiteral("ERROR_NO_MODULE_CHOSEN"));
            } else if (root) {
                frame.step(300);
                bool place = true;
                if (command == Command::Fill) {
                    float x1 = 0.0f, x2 = 0.0f;
                    project.HitLeftRight(AxisVector(MarkerX, MarkerY, 0.0f), x1, x2);
                    // Nothing is placed when the module cannot take the gap's width.
                    place = root->ChangeWidth(x2 - x1);
                    at.gapLeft = x1;
                } else if (const auto wanted = ModulePanel::wantedWidth(txtModuleWidth->text());
                           wanted && root->CanChangeWidth() && !root->ChangeWidth(*wanted)) {
                    // A width change that stopped half-way: the module as stored instead.
                    frame.step(400);
                    module = loadModule(ModulePanel::Modules, key, false);
                    root = module ? module->GetRoot() : nullptr;
                    place = root != nullptr;
                } else if (wanted && root->CanChangeWidth()) {
                    typedWidth = widthOf(*root);
                }
                if (place && (command == Command::Left || command == Command::Right)) {
                    // The module stands beside the units already on the wall, never on top of
                    // them, narrowed to the room there when its width can change.
                    frame.step(450);
                    const EndPlacing where = CPlaceLeftRight().PlaceModule(*root, command == Command::Left);
                    const auto mm = [](float width) { return ModulePanel::widthText(std::round(width)); };
                    // The range beside the width box is that of the parts that stretch: where the
                    // least width of the whole module differs, the refusal says why.
                    QList<std::pair<QString, QString>> why;
                    if (root->CanChangeWidth()) {
                        std::array<float, 2> range{};
                        root->GetModMinMaxWidth(range);
                        if (mm(range[0]) != mm(where.least))
                            why = {{QStringLiteral("%S%"), ModulePanel::rangeText(range[0], range[1])},
                                   {QStringLiteral("%MIN%"), mm(where.least)}};
                    }
                    switch (where.outcome) {
                    case EndPlacing::Outcome::Placed:
                        at.leftInsert = where.left;
                        at.rightInsert = where.left + where.width;
                        if (typedWidth && where.width < *typedWidth - 0.5f)
                            narrowedTo = where.width;
                        break;
                    case EndPlacing::Outcome::WiderThanWall:
                        place = false;
                        warnOfPlacing(QStringLiteral("PLACE_WIDER_THAN_WALL"),
                                      {{QStringLiteral("%MIN%"), mm(where.least)}, {QStringLiteral("%MAX%"), mm(where.wall)}},
                                      why);
                        break;
                    case EndPlacing::Outcome::NoRoom:
                        place = false;
                        warnOfPlacing(QStringLiteral("ERROR_NO_ROOM_FOR_MODULE"), {{QStringLiteral("%MIN%"), mm(where.least)}},
                                      why);
                        break;
                    }
                }
                if (place) {
                    frame.step(500);
                    project.AddItem(root);
                    at.width = widthOf(*root);
                    const ModulePanel::Placement where = ModulePanel::placement(command, at);
                    frame.step(600);
                    root->Move(where.move);
                    if (where.gravity)
                        ApplyGravity(*root);
                    MarkerX = where.markerX;
                    frame.step(700);
                    project.DeselectItems();
                    root->SelectItemTree();
                    placedRoot = root;
                }
            }
        }
        frame.step(900);
        finishPlacing(ModulePanel::placement(command, at).sideOption, false, true);
        if (placedRoot) {
            // Judged where the side options left the module, over a picture that shows it there.
            frame.step(1000);
            if (narrowedTo) {
                const auto mm = [](float width) { return ModulePanel::widthText(std::round(width)); };
                Msg::box(modLanguage::ReplaceAll(modLanguage::ReplaceAll(translated(QStringLiteral("PLACE_NARROWED")),
                                                                         QStringLiteral("%MW%"), mm(*narrowedTo)),
                                                 QStringLiteral("%MC%"), mm(*typedWidth)),
                         Msg::Information, translated(QStringLiteral("TITLE") + QString::number(gProductConcept())));
            }
            if (placedRoot->HasWarningColor())
                showPlacingBox(PlacingRules::warningText({placedRoot}, projectToFinish()));
        }
    });
}

void frmMain::cmdPlaceFav_Click()
{
    ErrorFrame frame("frmMain", "cmdPlaceFav_Click");
    const WaitCursor hourglass;
    frame.run([&] {
        frame.step(100);
        if (gProject() && !refusedForMissingView()) {
            if (const QListWidgetItem *entry = selectedEntry(lvFav)) {
                frame.step(200);
                const auto module = loadModule(ModulePanel::Favourites, keyOf(entry), false);
                if (const auto root = module ? module->GetRoot() : nullptr) {
                    frame.step(300);
                    gProject()->AddItem(root);
                }
            }
        }
        frame.step(400);
        finishPlacing(ModulePanel::placement(Command::Favourite, {}).sideOption, true, false);
    });
}

// The closing steps of every placing command, also when nothing was placed. The post-generation
// of a favourite runs before the redraw, so the drawing and the total include what it makes.
void frmMain::finishPlacing(int32_t sideOption, bool postGeneration, bool colours)
{
    ClearModulePreview();
    SornProject &project = projectToFinish();
    project.ModSideOpt(sideOption);
    if (postGeneration)
        project.PostOpt();
    // The module commands colour the view where the side options left it, before it is drawn.
    if (colours)
        project.UpdateItemColors();
    lblFloorWidth->setText(project.FloorWidthString());
    RefreshTenderList();
    RedrawDesign();
}
