// The catalogue browser of the placement panel: the place-category combo, the item-group tree, the
// item list, and the item panel with the item's materials, sizes, spacing and preview.
#include "CDBCon.h"
#include "CLanguage.h"
#include "CatalogueBrowser.h"
#include "CatalogueLists.h"
#include "CatalogueLookups.h"
#include "Conversions.h"
#include "ErrorFrame.h"
#include "WaitCursor.h"
#include "OpenProject.h"
#include "ProgramFolder.h"
#include "SornError.h"
#include "SornProject.h"
#include "TextTranslator.h"
#include "frmMain.h"
#include "modError.h"
#include "modMain.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTreeWidget>

namespace {

// Item data role under which each tree node and list entry keeps its key string, such as "IG12"
// for a group node or "K34" for an item entry. entryKey, nodeKey and keyId all read keys back
// through this role.
constexpr int KeyRole = Qt::UserRole;
// Value that ListMaterials puts in cMaterials' "Tag" property while it fills the combo.
// cMaterials_Click compares the tag with it and returns, so filling the list does not start a
// width listing for a half-built list.
const QString Listing = QStringLiteral("LISTING");

// The id after the key's prefix, read as a whole number.
int32_t keyId(const QString &key, int prefix) { return Conv::toLong(QVariant(key.mid(prefix))); }

// Fills a size combo with values, nothing selected, without running its handler.
void fillSizes(QComboBox *combo, const QList<double> &values)
{
    // The blocker keeps currentIndexChanged silent through the clear, the adds and the reset.
    // Without it, cDim_Click would run for every intermediate index. Signals come back when quiet
    // leaves scope.
    const QSignalBlocker quiet(combo);
    combo->clear();
    for (const double value : values)
        combo->addItem(Conv::number(value));
    // Leaves nothing chosen even when values is not empty; callers then pick index 0 themselves.
    // With an empty list the combo simply ends up empty.
    combo->setCurrentIndex(-1);
}

} // namespace

// A null entry gives an empty key, so callers can pass currentItem() without testing it first.
QString frmMain::entryKey(const QListWidgetItem *entry) { return entry ? entry->data(KeyRole).toString() : QString(); }

QString frmMain::nodeKey(const QTreeWidgetItem *node) { return node ? node->data(0, KeyRole).toString() : QString(); }

// With exact set, Qt::MatchFixedString compares the whole text case-insensitively; otherwise the
// text only has to begin the entry. The result is -1 when nothing matches.
int frmMain::FindComboItemIndex(const QComboBox *combo, const QString &text, bool exact)
{
    return combo->findText(text, exact ? Qt::MatchFixedString : Qt::MatchStartsWith);
}

// Makes index current and makes sure the combo's handler runs once. If the index changes, the
// currentIndexChanged connection from connectCatalogue runs the handler. If the index is already
// current no signal fires, so the matching handler is called directly. Combos other than these
// five, such as cOpt, get no handler in that case.
void frmMain::chooseEntry(QComboBox *combo, int index)
{
    if (combo->currentIndex() != index) {
        combo->setCurrentIndex(index); // the handler runs through the combo's signal
        return;
    }
    if (combo == cMaterials)
        cMaterials_Click();
    else if (combo == cPlaceCat)
        cPlaceCat_Click();
    // cDim_Click acts only for index 0 and only while isLoad is clear, so for cDim[1] and cDim[2]
    // the call returns at once.
    for (int16_t i = 0; i < 3; ++i)
        if (combo == cDim[size_t(i)])
            cDim_Click(i);
}

// Must run once, after declarePlacementPanel has created every widget used here, since each
// pointer is dereferenced. A second call would connect every handler twice.
void frmMain::connectCatalogue()
{
    // With NoInsert, text typed into the editable size and spacing combos is not appended to their
    // lists, so their counts stay those the listing code filled in.
    for (QComboBox *combo : {cDim[0], cDim[1], cDim[2], cOpt})
        combo->setInsertPolicy(QComboBox::NoInsert);
    // currentIndexChanged also fires for setCurrentIndex called from code, which is why the
    // listing code wraps its own index changes in QSignalBlocker.
    connect(cPlaceCat, &QComboBox::currentIndexChanged, this, [this] { cPlaceCat_Click(); });
    connect(tvIG, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *node) { tvIG_NodeClick(node); });
    connect(lvItems, &QListWidget::itemClicked, this, [this](QListWidgetItem *entry) { lvItems_ItemClick(entry); });
    connect(cMaterials, &QComboBox::currentIndexChanged, this, [this] { cMaterials_Click(); });
    for (int16_t i = 0; i < 3; ++i)
        connect(cDim[size_t(i)], &QComboBox::currentIndexChanged, this, [this, i] { cDim_Click(i); });
    connect(chkOpt, &QCheckBox::toggled, this, [this] { chkOpt_Click(); });
    connect(cmdPlace, &QPushButton::clicked, this, [this] { cmdPlace_Click(); });
    connect(cmdArtPlaceLeft, &QPushButton::clicked, this, [this] { cmdArtPlaceLeft_Click(); });
    connect(cmdArtPlaceRight, &QPushButton::clicked, this, [this] { cmdArtPlaceRight_Click(); });
    connect(cmdPlaceFill, &QPushButton::clicked, this, [this] { cmdPlaceFill_Click(); });
}

// --- Category combo -------------------------------------------------------------------------------

void frmMain::PopulatePlaceCats()
{
    logPanelCall("PopulatePlaceCats");
    ErrorFrame frame("frmMain", "PopulatePlaceCats");
    frame.run([&] {
        frame.step(100);
        {
            const QSignalBlocker quiet(cPlaceCat);
            cPlaceCat->clear();
            // The order of these three entries is the order cPlaceCat_Click switches on: 0
            // articles, 1 modules, 2 favourites.
            cPlaceCat->addItems({translated("ARTICLES"), translated("MODULES"), translated("MYFAVOURITES")});
            cPlaceCat->setCurrentIndex(-1);
        }
        frame.step(200);
        clearItemList();
        frame.step(300);
        {
            const QSignalBlocker quiet(cPlaceCat); // the handler runs once, below
            // Blocked so that changing the index does not run cPlaceCat_Click here. The handler
            // runs exactly once, at step 400, after the module list may have been filled. When
            // gProductConcept() returns 4, the modules entry (index 1) is chosen instead of the
            // articles.
            cPlaceCat->setCurrentIndex(gProductConcept() == 4 ? 1 : 0);
        }
        if (gProductConcept() == 4)
            tvMG_NodeClick(tvMG->currentItem()); // lists the modules of the chosen group
        frame.step(400);
        cPlaceCat_Click();
    });
}

// Hides all three frames, then shows only the one matching the current index. With index -1 (an
// empty combo) all three stay hidden. Only the articles case also clears the module preview and
// redraws the design.
void frmMain::cPlaceCat_Click()
{
    ErrorFrame frame("frmMain", "cPlaceCat_Click");
    frame.run([&] {
        frame.step(100);
        frameArticles->hide();
        frameModules->hide();
        frameFavourites->hide();
        frame.step(200);
        switch (cPlaceCat->currentIndex()) {
        case 0:
            ClearModulePreview();
            RedrawDesign();
            frameArticles->show();
            break;
        case 1:
            frameModules->show();
            break;
        case 2:
            frameFavourites->show();
            break;
        default:
            break;
        }
    });
}

// --- Item-group tree ------------------------------------------------------------------------------

void frmMain::PopulateIGTreeView(QTreeWidgetItem *parentNode, const QVariant &parentId)
{
    // A call with no parent node builds the whole tree under tvIG. Only such a call logs itself
    // and checks the database connection.
    if (!parentNode) {
        logPanelCall("PopulateIGTreeView");
        if (!gCon().isConnected())
            return; // no catalogue yet: the tree stays empty
    }
    // path holds the group ids from the root down to parentId. It starts with parentId itself when
    // one is given, so a child equal to its own parent is caught at once.
    QList<int32_t> path;
    if (!parentId.isNull())
        path << Conv::toLong(parentId);
    populateIGTree(parentNode, parentId, path);
}

// Builds the tree depth-first: each child group of parentId, in the order itemGroups returns them,
// becomes a node keyed "IG<id>" and is then filled in turn. path makes a cycle in the group data
// end with a logged error rather than endless recursion. For example, with groups 1 → 2 → 1, path
// is [1, 2] when 1 appears again under 2, so it is skipped.
void frmMain::populateIGTree(QTreeWidgetItem *parentNode, const QVariant &parentId, QList<int32_t> &path)
{
    ErrorFrame frame("frmMain", "PopulateIGTreeView");
    frame.run([&] {
        frame.step(100);
        const std::vector<int32_t> groups = CatalogueBrowser::itemGroups(parentId);
        frame.step(200);
        for (const int32_t id : groups) {
            if (path.contains(id)) {
                // A group that is its own ancestor is not entered again.
                modError::LogError(SornError::OwnError, QStringLiteral("Item group %1 is its own ancestor").arg(id),
                                   QStringLiteral("sorn"), frame.currentStep(), QStringLiteral("frmMain"),
                                   QStringLiteral("PopulateIGTreeView"));
                continue;
            }
            const QString text = gLanguage().TranslateItemGroup(Conv::toInteger(double(id)));
            auto *node = parentNode ? new QTreeWidgetItem(parentNode, QStringList(text))
                                    : new QTreeWidgetItem(tvIG, QStringList(text));
            node->setData(0, KeyRole, QStringLiteral("IG") + QString::number(id));
            if (!parentNode)
                node->setExpanded(true);
            path << id;
            // The id is pushed before recursing and popped after, so path only ever holds the
            // current node's ancestors and siblings do not see each other.
            populateIGTree(node, id, path);
            path.removeLast();
        }
    });
}

// Lists the items of a clicked group, but only for nodes keyed "IG…" while a project is open.
// keyId skips the two-letter prefix, so "IG12" gives 12. The wait cursor stays up for the whole
// listing.
void frmMain::tvIG_NodeClick(QTreeWidgetItem *node)
{
    logPanelCall("tvIG_NodeClick");
    ErrorFrame frame("frmMain", "tvIG_NodeClick");
    frame.run([&] {
        frame.step(100);
        const QString key = nodeKey(node);
        if (!gProject() || !key.startsWith(QLatin1String("IG")))
            return; // no project, or not a group node
        const WaitCursor busy;
        frame.step(200);
        ListItems(keyId(key, 2));
    });
}

// Relists the current group by running the click handler again. Does nothing when no node is
// current.
void frmMain::FilterIGTreeView()
{
    ErrorFrame frame("frmMain", "FilterIGTreeView");
    frame.run([&] {
        frame.step(100);
        if (QTreeWidgetItem *node = tvIG->currentItem())
            tvIG_NodeClick(node);
    });
}

// --- Item list ------------------------------------------------------------------------------------

void frmMain::clearItemList()
{
    // itemEntries_ must be emptied together with the list, because lvItems->clear() deletes the
    // entries the map points to.
    itemEntries_.clear();
    lvItems->clear();
}

// A duplicate key returns null and adds nothing, so an item the group lists twice appears only
// once. ListItemsGroup ignores the result.
QListWidgetItem *frmMain::addItemEntry(const QString &key, const QString &text)
{
    if (itemEntries_.contains(key))
        return nullptr; // one entry per key
    auto *entry = new QListWidgetItem(text, lvItems);
    entry->setData(KeyRole, key);
    itemEntries_.insert(key, entry);
    return entry;
}

bool frmMain::ListItemExists(const QString &key) const { return itemEntries_.contains(key); }

// Rebuilds the item list for a group while trying to keep the user's choice. First it saves the
// selected entry's key and the indexes of the material combo and the three size combos. If the
// same key is listed again, that entry is clicked again and the saved indexes are replayed.
// Otherwise the first entry is made current and its properties are listed.
void frmMain::ListItems(int32_t pIGID)
{
    ErrorFrame frame("frmMain", "ListItems");
    frame.run([&] {
        frame.step(100);
        QString savedKey;
        int savedDim[3] = {-1, -1, -1};
        int savedMaterial = -1;
        // Only an entry that is both current and selected counts. A current but unselected entry
        // leaves savedKey empty and every saved index at -1.
        if (QListWidgetItem *chosen = lvItems->currentItem(); chosen && chosen->isSelected()) {
            savedKey = entryKey(chosen);
            for (int i = 0; i < 3; ++i)
                savedDim[i] = cDim[size_t(i)]->currentIndex();
            savedMaterial = cMaterials->currentIndex();
        }
        frame.step(200);
        clearItemList();
        ListItemsGroup(pIGID);
        if (lvItems->count() > 0)
            lvItems->setCurrentRow(0);
        frame.step(300);
        // A saved index is replayed only if it is still in range of the freshly filled combo. For
        // example, a saved width index of 5 is dropped when the new material has three widths.
        if (!savedKey.isEmpty() && ListItemExists(savedKey)) {
            QListWidgetItem *entry = itemEntries_.value(savedKey);
            lvItems->setCurrentItem(entry);
            lvItems_ItemClick(entry);
            lvItems->scrollToItem(entry);
            // The material first (it lists its widths), then the sizes.
            if (savedMaterial >= 0 && savedMaterial < cMaterials->count())
                chooseEntry(cMaterials, savedMaterial);
            // Choosing cDim[0] runs DimChanged, which refills cDim[1] and cDim[2]. The ascending
            // loop therefore restores the width before the other two axes.
            for (size_t i = 0; i < 3; ++i)
                if (savedDim[i] >= 0 && savedDim[i] < cDim[i]->count())
                    chooseEntry(cDim[i], savedDim[i]);
        } else if (QListWidgetItem *entry = lvItems->currentItem()) {
            // setCurrentRow does not emit itemClicked, so the properties of the first entry are
            // listed here explicitly.
            frame.step(400);
            // Prefix length 1 strips the "K" that ListItemsGroup puts before each item id, so
            // "K34" gives 34.
            ListItemProperties(keyId(entryKey(entry), 1));
        }
    });
}

// Keys each entry "K<id>", the form that keyId(…, 1) reads back.
void frmMain::ListItemsGroup(int32_t pIGID)
{
    ErrorFrame frame("frmMain", "ListItemsGroup");
    frame.run([&] {
        frame.step(100);
        for (const CatalogueBrowser::ListedItem &item : CatalogueBrowser::listGroup(pIGID))
            addItemEntry(QStringLiteral("K") + QString::number(item.id), item.text);
    });
}

// --- Item panel -----------------------------------------------------------------------------------

void frmMain::lvItems_ItemClick(QListWidgetItem *entry)
{
    ErrorFrame frame("frmMain", "lvItems_ItemClick");
    frame.run([&] {
        frame.step(100);
        if (entry)
            ListItemProperties(keyId(entryKey(entry), 1));
    });
}

// Resets the spacing choice and the optimise box, then lists the materials before the sizes,
// because ListDim reads the chosen material. It then loads the preview picture and enables the
// placement buttons from the item's flags.
void frmMain::ListItemProperties(int32_t itemId)
{
    ErrorFrame frame("frmMain", "ListItemProperties");
    frame.run([&] {
        frame.step(100);
        cOpt->clear();
        // The spacing choices depend on gProductConcept(): one entry when it returns 2, four
        // otherwise.
        if (gProductConcept() == 2)
            cOpt->addItem(QStringLiteral("607"));
        else
            cOpt->addItems({QStringLiteral("451"), QStringLiteral("551"), QStringLiteral("607"), QStringLiteral("902")});
        cOpt->setCurrentIndex(-1);
        cOpt->setEditText(QString());
        // If the box was checked, unchecking it runs chkOpt_Click through its toggled signal,
        // before the materials and sizes below are listed again.
        chkOpt->setChecked(false);
        frame.step(200);
        ListMaterials(itemId);
        ListDim(itemId);
        frame.step(300);
        const auto item = gDBItems().items(itemId);
        QPixmap preview;
        if (item && !item->gPreviewImage.isEmpty()) {
            try {
                // The picture is looked up under img/ItemPreviews in the program folder. A name
                // with no file behind it leaves preview null.
                const QString path = ProgramFolder::inside(QDir(ProgramFolder::path()).filePath(QStringLiteral("img/ItemPreviews")),
                                                           item->gPreviewImage);
                if (QFileInfo(path).isFile())
                    preview.load(path);
            } catch (const SornError &) {
                // a name that is not a plain file name inside the folder: no picture
            }
        }
        // Sized to its picture; a picture larger than the room left in the frame is shown smaller.
        const QSize room(frameArticles->width() - picPreviewB->x(), frameArticles->height() - picPreviewB->y());
        // Pictures are only ever shrunk, keeping their aspect ratio. For example, a 400×300
        // picture in a 200×500 room becomes 200×150.
        if (!preview.isNull() && room.isValid() && (preview.width() > room.width() || preview.height() > room.height()))
            preview = preview.scaled(room, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        picPreviewB->setPixmap(preview);
        picPreviewB->resize(preview.isNull() ? QSize(1, 1) : preview.size());
        frame.step(400);
        // When the item is not found, every button and box keeps its previous enabled state.
        if (item) {
            cmdPlaceFill->setEnabled(item->gAllowFill == 1);
            cOpt->setEnabled(item->gAllowFreeLength == 1 || item->gAllowAutoSpace == 1);
            chkOpt->setEnabled(item->gAllowFreeLength == 1);
            cmdArtPlaceLeft->setEnabled(item->gIgnoreFilter == 1);
            cmdArtPlaceRight->setEnabled(item->gIgnoreFilter == 1);
        }
    });
}

// Fills cMaterials with the materials of the item that supplies them (materialSourceItem), storing
// each material's id as item data, then selects the colour theme's material. The Listing tag is
// set throughout, so the final setCurrentIndex, which escapes the blockers, reaches
// cMaterials_Click and returns without listing widths. ListItemProperties calls ListDim itself
// right afterwards.
void frmMain::ListMaterials(int32_t itemId)
{
    ErrorFrame frame("frmMain", "ListMaterials");
    frame.run([&] {
        frame.step(100);
        {
            const QSignalBlocker quiet(cMaterials);
            cMaterials->clear();
        }
        cMaterials->setProperty("Tag", Listing);
        frame.step(200);
        const int32_t source = CatalogueBrowser::materialSourceItem(itemId);
        frame.step(300);
        {
            const QSignalBlocker quiet(cMaterials);
            for (const int32_t matId : CatalogueBrowser::materialsOf(source)) {
                const auto material = gDBMaterials().items(matId);
                cMaterials->addItem(material->gMatDesc + u' ' + material->gColorDesc, matId);
            }
            cMaterials->setCurrentIndex(-1);
        }
        frame.step(400);
        bool found = false;
        const auto &project = gProject();
        // theme is -1 when there is no project or the project's colour theme is not in
        // gDBColorThemes.
        const int32_t theme = project && gDBColorThemes().items(project->gColorTheme) ? project->gColorTheme : -1;
        const int32_t chosen = modMain::GetColorThemeMaterial(source, theme, -1, found);
        // findData returns -1 when the chosen material is not in the list. Nothing is then chosen,
        // and ListDim lists no widths.
        cMaterials->setCurrentIndex(cMaterials->findData(chosen));
    });
    // The guard ends with the listing, so a later choice of material lists its widths.
    cMaterials->setProperty("Tag", QString());
}

// Does nothing while ListMaterials is filling or when the item list is empty. Otherwise it lists
// the sizes of the current item again, because its widths depend on the material.
void frmMain::cMaterials_Click()
{
    if (cMaterials->property("Tag").toString() == Listing || lvItems->count() == 0)
        return;
    if (QListWidgetItem *entry = lvItems->currentItem())
        ListDim(keyId(entryKey(entry), 1));
}

// Fills the width combo for the item and the chosen material, adds "auto" at the top when the
// optimise box is checked, selects the first entry and lets DimChanged fill the other two axes
// from it. isLoad is set from here until DimChanged, so cDim_Click ignores the index changes made
// meanwhile.
void frmMain::ListDim(int32_t itemId)
{
    ErrorFrame frame("frmMain", "ListDim");
    frame.run([&] {
        frame.step(100);
        isLoad = true;
        fillSizes(cDim[0], {});
        frame.step(200);
        // itemId becomes the item that supplies the sizes. selItemID keeps that id, so later width
        // changes query the same source.
        itemId = CatalogueBrowser::sizeSourceItem(itemId);
        frame.step(300);
        if (cMaterials->currentIndex() >= 0)
            fillSizes(cDim[0], CatalogueBrowser::widths(itemId, cMaterials->currentData().toInt()));
        if (chkOpt->isChecked()) {
            const QSignalBlocker quiet(cDim[0]);
            cDim[0]->insertItem(0, QStringLiteral("auto"));
        }
        frame.step(400);
        // This setCurrentIndex does emit, but isLoad makes cDim_Click return. DimChanged is called
        // directly below instead.
        if (cDim[0]->count() > 0)
            cDim[0]->setCurrentIndex(0);
        cDim[0]->setEnabled(cDim[0]->count() > 0);
        frame.step(500);
        selItemID = itemId;
        frame.step(600);
        // Passes the chosen width text ("auto", a number, or empty when there are no widths) and
        // an empty height text.
        DimChanged(itemId, 0, cDim[0]->currentText(), QString());
    });
    isLoad = false;
}

// Fills every size combo except changedAxis from CatalogueBrowser::sizes, using axis number i + 1.
// With changedAxis 0, cDim[1] is queried as axis 2 and cDim[2] as axis 3. Each combo gets its
// first value chosen. A combo is enabled only with two or more values, so a single fixed size is
// shown but cannot be changed.
void frmMain::DimChanged(int32_t itemId, int16_t changedAxis, const QString &widthText, const QString &heightText)
{
    ErrorFrame frame("frmMain", "DimChanged");
    frame.run([&] {
        for (int16_t i = 0; i < 3; ++i) {
            if (i == changedAxis)
                continue;
            frame.step(100);
            QComboBox *combo = cDim[size_t(i)];
            fillSizes(combo, {});
            // Covers the setCurrentIndex(0) below, which does emit because fillSizes' blocker has
            // ended by then.
            isLoad = true;
            frame.step(200);
            fillSizes(combo, CatalogueBrowser::sizes(itemId, i + 1, widthText, heightText));
            frame.step(300);
            if (combo->count() > 0)
                combo->setCurrentIndex(0);
            combo->setEnabled(combo->count() > 1);
        }
    });
    isLoad = false;
}

// Only a width change (index 0) outside a listing recomputes the other axes; height and depth
// changes stop here.
void frmMain::cDim_Click(int16_t index)
{
    if (index != 0 || isLoad)
        return;
    DimChanged(selItemID, 0, cDim[0]->currentText(), QString());
}

// Does nothing without a project. Checking the box puts the project width into the spacing text
// and "auto" at the top of the widths. Unchecking clears the text, removes "auto" and chooses the
// first real width. Both paths end in DimChanged through cDim_Click.
void frmMain::chkOpt_Click()
{
    ErrorFrame frame("frmMain", "chkOpt_Click");
    frame.run([&] {
        frame.step(100);
        const auto &project = gProject();
        if (!project)
            return;
        if (chkOpt->isChecked()) {
            frame.step(200);
            cOpt->setEditText(Conv::number(project->Width()));
            {
                const QSignalBlocker quiet(cDim[0]);
                cDim[0]->insertItem(0, QStringLiteral("auto"));
            }
            // chooseEntry makes sure cDim_Click runs whether or not the blocked insert already
            // left index 0 current.
            chooseEntry(cDim[0], 0);
        } else {
            frame.step(300);
            cOpt->setEditText(QString());
            // Removes only an "auto" in first place, so a width list without it is left as it is.
            if (cDim[0]->count() > 0 && cDim[0]->itemText(0) == QLatin1String("auto")) {
                const QSignalBlocker quiet(cDim[0]);
                cDim[0]->removeItem(0);
                // The index is reset to -1 while blocked, so the chooseEntry below changes it from
                // -1 to 0. That emits and runs DimChanged with the first real width.
                cDim[0]->setCurrentIndex(-1);
            }
            if (cDim[0]->count() > 0)
                chooseEntry(cDim[0], 0);
        }
    });
}
