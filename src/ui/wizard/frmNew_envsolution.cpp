// The wizard's environment step (the room pictures and the own solution) and its solution step
// (the tree of solution groups, the row of solution thumbnails and the large preview).

#include "frmNew.h"

#include "CDBCon.h"
#include "CDBModule.h"
#include "CLanguage.h"
#include "CDoorContainer.h"
#include "CatalogueLists.h"
#include "Conversions.h"
#include "ErrorFrame.h"
#include "EventHook.h"
#include "PictureBox.h"
#include "SornError.h"
#include "WizardSteps.h"
#include "modLanguage.h"
#include "modMain.h"
#include "modRender.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTreeWidget>

namespace {

// Fills and runs two wizard steps that share the framed-thumbnail mechanism below.
// PopulateEPreviews draws each environment group's picture into a numbered place and records the
// group for that place. A click frames one place and stores mEnvironmentIndex;
// selectEnvironmentGroup later uses that group to select its node in tvSolGroups, which
// PopulateSGTreeView fills from module_groups one level at a time. A change of tree selection
// refills the solution row through PopulateSThumbs, which frames one thumbnail, and ShowSPreview
// draws whichever thumbnail carries the frame. The frame, read back through markedPlace, is the
// record of which solution is marked, not mSolutionIndex.
constexpr int KeyRole = Qt::UserRole; // a tree node's key: "SG" and the group's id
// Dynamic property holding the style, so borderStyle reads it back without inspecting the frame
// child.
const char *const BorderProperty = "BorderStyle";
// Object name that lets setBorderStyle find its frame again, so repeated calls reuse one frame
// instead of stacking new ones.
const QString BorderName = QStringLiteral("border");
const QString EnvironmentFolder = QStringLiteral("\\img\\Environments");
const QString SolutionFolder = QStringLiteral("\\img\\Solutions");

// A null node gives an empty key, which never equals an "SG…" key, so callers can compare without
// a null check.
QString keyOf(const QTreeWidgetItem *node) { return node ? node->data(0, KeyRole).toString() : QString(); }

// Border style 1 (a fixed single line round the box) marks the chosen place; 0 has none.
void setBorderStyle(PictureBox *box, int style)
{
    box->setProperty(BorderProperty, style);
    // Only direct children are searched, so a widget named "border" deeper inside the box is never
    // taken for this frame.
    auto *border = box->findChild<QFrame *>(BorderName, Qt::FindDirectChildrenOnly);
    if (!border) {
        border = new QFrame(box);
        border->setObjectName(BorderName);
        border->setFrameShape(QFrame::Box);
        border->setFrameShadow(QFrame::Plain);
        border->setLineWidth(1);
        // The frame lies over the picture; letting mouse events pass through keeps the click hook
        // on the box itself working.
        border->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    // The geometry is set on every call, so the frame follows the box even if the box was resized
    // after the frame was made.
    border->setGeometry(box->rect());
    border->setVisible(style == 1);
}

// A box never passed to setBorderStyle has no property, and an invalid QVariant converts to 0, so
// it counts as unframed.
int borderStyle(const PictureBox *box) { return box->property(BorderProperty).toInt(); }

// Empties the box to the colour.
void clearBox(PictureBox *box, const QColor &colour)
{
    DrawSurface &surface = box->surface();
    surface.setBackColor(fromQColor(colour));
    surface.Cls();
    surface.Refresh();
}

// Draws the picture file fitted into the box; false, leaving the box as it was, when the path is
// empty or the file cannot be read.
bool drawFitted(PictureBox *box, const QString &path)
{
    // Checked before loading, so a missing file returns false without touching the surface.
    if (path.isEmpty() || !QFile::exists(path))
        return false;
    const QImage picture(path);
    if (picture.isNull())
        return false;
    modRender::DrawPictureFitted(picture, box->surface());
    return true;
}

// A left click released over the widget runs `click`.
void onClick(QObject *owner, QWidget *widget, std::function<void()> click)
{
    // The hook is parented to owner, so Qt deletes it with the form; one hook is made per call and
    // nothing removes it.
    auto *hook = new EventHook(owner);
    hook->attach(widget, {QEvent::MouseButtonRelease}, [widget, click](QEvent *event) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        // The release must land inside the widget: pressing on a thumbnail and dragging off before
        // releasing does not count as a click.
        if (mouse->button() == Qt::LeftButton && widget->rect().contains(mouse->position().toPoint()))
            click();
        return false;
    });
}

} // namespace

// Returns the first framed place, or -1 when none is. The Select methods unframe every box before
// framing one, so at most one place is found.
int16_t frmNew::markedPlace(PictureBox *const *boxes, int count)
{
    for (int16_t i = 0; i < count; ++i)
        if (borderStyle(boxes[i]) == 1)
            return i;
    return -1;
}

void frmNew::connectEnvironmentStep()
{
    // The bound is inclusive: places 0 through EnvironmentPlaces are wired, one more than the
    // caption loop in PopulateEPreviews covers, so the own-solution place is clickable too.
    for (int16_t i = 0; i <= WizardSolutions::EnvironmentPlaces; ++i) {
        setBorderStyle(picEThumb[i], 0);
        picEThumb[i]->setCursor(Qt::PointingHandCursor);
        // i is captured by value, so each box's lambda reports its own place.
        onClick(this, picEThumb[i], [this, i] { picEThumb_Click(i); });
    }
}

void frmNew::connectSolutionStep()
{
    // The bound is exclusive here: every one of the ThumbnailPlaces boxes is wired, and
    // SelectSThumb accepts exactly that range.
    for (int16_t i = 0; i < WizardSolutions::ThumbnailPlaces; ++i) {
        setBorderStyle(picSThumb[i], 0);
        picSThumb[i]->setCursor(Qt::PointingHandCursor);
        onClick(this, picSThumb[i], [this, i] { picSThumb_Click(i); });
    }
    // This fires on any selection change, including the setCurrentItem in selectEnvironmentGroup,
    // so choosing the environment's group also refills the thumbnails.
    connect(tvSolGroups, &QTreeWidget::itemSelectionChanged, this, [this] { tvSolGroups_NodeClick(); });
}

// --- Environment step ---------------------------------------------------------------------------

void frmNew::PopulateEPreviews()
{
    ErrorFrame frame("frmNew", "PopulateEPreviews");
    frame.run([&] {
        frame.step(100);
        // Emptied first, so a group from an earlier fill cannot stay attached to a place this fill
        // leaves empty.
        mEnvironmentGroups.Clear();
        for (PictureBox *box : picEThumb) {
            // Every box is wiped white and unframed, including the own-solution box; its picture
            // is redrawn at step 400.
            clearBox(box, Qt::white);
            setBorderStyle(box, 0);
        }

        frame.step(200);
        // Only nine places take an environment: place 9 is always the own solution.
        const auto environments = WizardSolutions::EnvironmentGroups(gDBModuleGroups());
        int place = 0;
        for (const auto &group : environments) {
            // The group is stored even when its picture fails below, so clicking that place still
            // selects the group.
            mEnvironmentGroups.setItems(place, group);
            const QString picture = WizardSolutions::PictureFile(
                EnvironmentFolder, WizardSolutions::EnvironmentPictureName(group->gImagePreview, gProductConcept()));
            if (drawFitted(picEThumb[place], picture)) {
                lblEnv[place]->setText(QStringLiteral("  ") + group->gDescription);
                lblEnv[place]->show();
            } else {
                // A missing picture leaves the place in the palette's base colour instead of the
                // white used for empty places, and without a caption.
                clearBox(picEThumb[place], QApplication::palette().color(QPalette::Base));
                lblEnv[place]->hide();
            }
            ++place;
        }

        frame.step(300);
        // Captions after the last filled place are hidden. For example, with 6 groups, places 6 up
        // to EnvironmentPlaces − 1 lose their labels.
        for (int i = place; i < WizardSolutions::EnvironmentPlaces; ++i)
            lblEnv[i]->hide();

        frame.step(400);
        // The result is ignored: if the own-drawing file is missing, the box keeps the white from
        // step 100.
        drawFitted(picEThumb[WizardSteps::OwnSolution],
                   WizardSolutions::PictureFile(EnvironmentFolder, QStringLiteral("OwnDrawing.jpg")));

        frame.step(500);
        modLanguage::TranslateForm(this);
    });
}

void frmNew::SelectEThumb(int16_t place)
{
    ErrorFrame frame("frmNew", "SelectEThumb");
    frame.run([&] {
        frame.step(100);
        // A bad place raises a subscript error before any frame changes; valid places run from 0
        // to OwnSolution inclusive.
        if (place < 0 || place > WizardSteps::OwnSolution)
            raiseError(ErrNo::Subscript);
        // Every frame is cleared first, so exactly one place ends up framed, as markedPlace
        // expects.
        for (PictureBox *box : picEThumb)
            setBorderStyle(box, 0);
        setBorderStyle(picEThumb[place], 1);
        mEnvironmentIndex = place;
        // The own solution furnishes nothing: a solution chosen before is no longer the choice.
        if (place == WizardSteps::OwnSolution)
            mChosenSolutionId = 0;
    });
}

void frmNew::picEThumb_Click(int16_t index)
{
    ErrorFrame frame("frmNew", "picEThumb_Click");
    frame.run([&] { SelectEThumb(index); });
}

// --- Solution step ------------------------------------------------------------------------------

void frmNew::PopulateSGTreeView()
{
    ErrorFrame frame("frmNew", "PopulateSGTreeView");
    frame.run([&] {
        frame.step(100);
        {
            // Signals are blocked while the tree is emptied and refilled, so itemSelectionChanged
            // cannot refill the thumbnails once per node. The blocker ends at the closing brace,
            // and step 300 then refills them once.
            const QSignalBlocker quiet(tvSolGroups);
            tvSolGroups->clear();
            frame.step(200);
            // A null id asks for the top-level groups; see the "is null" branch below.
            PopulateSGTreeViewNode(nullptr, QVariant());
        }
        frame.step(300);
        PopulateSThumbs();
    });
}

void frmNew::PopulateSGTreeViewNode(QTreeWidgetItem *parentNode, const QVariant &parentId)
{
    ErrorFrame frame("frmNew", "PopulateSGTreeViewNode");
    frame.run([&] {
        frame.step(100);
        // max() collapses several descriptions in the current language into one name. A group with
        // none gets a null name, which is handled at the Name fallback.
        QString sql = QStringLiteral("select m.id, (select max(d.description) from mg_desc d where d.mg_id = m.id and "
                                     "d.lang_id = ?) name from module_groups m where m.type_id = ? and ");
        // The bind order follows the placeholders: language, group type, then the parent id, bound
        // only when there is a parent.
        QVariantList values{gLanguage().LangId(), WizardSolutions::FavouriteGroupType};
        // "= ?" with a NULL value matches no row in SQL, so top-level groups need the separate "is
        // null" test.
        if (parentId.isNull()) {
            sql += QStringLiteral("m.parent_id is null");
        } else {
            sql += QStringLiteral("m.parent_id = ?");
            values << Conv::toLong(parentId);
        }
        ResultSet rs = gCon().GetRecordset(sql, values);

        frame.step(200);
        while (!rs.atEnd()) {
            const int32_t id = Conv::toLong(rs.value(QStringLiteral("Id")));
            const QString key = QStringLiteral("SG") + QString::number(id);
            bool ownAncestor = false; // a group under itself would be entered for ever
            // Walks from the parent up to the root. If a group turned up among its own
            // descendants, its row matches an ancestor's key and is skipped, which stops the
            // recursion.
            for (const QTreeWidgetItem *up = parentNode; up && !ownAncestor; up = up->parent())
                ownAncestor = keyOf(up) == key;
            // A skipped group is not added, so it is never recursed into; the hidden group's whole
            // subtree is left out with it.
            if (id != WizardSolutions::HiddenGroup && !ownAncestor) {
                QString text = rs.value(QStringLiteral("Name")).toString();
                // A null name falls back to the catalogue description; a group missing from the
                // catalogue too keeps the empty text.
                if (rs.value(QStringLiteral("Name")).isNull())
                    if (const auto group = gDBModuleGroups().items(id))
                        text = group->gDescription;
                QTreeWidgetItem *node = parentNode ? new QTreeWidgetItem(parentNode) : new QTreeWidgetItem(tvSolGroups);
                node->setText(0, text);
                node->setData(0, KeyRole, key);
                // Depth first: each node's whole subtree is added before its next sibling, with
                // one query per node.
                PopulateSGTreeViewNode(node, id);
            }
            // Skipped rows advance as well; without this the loop would never end on a hidden or
            // repeated group.
            rs.next();
        }
    });
}

QTreeWidgetItem *frmNew::solutionGroupNode(int32_t groupId) const
{
    const QString key = QStringLiteral("SG") + QString::number(groupId);
    // The iterator visits nodes at every depth in tree order, and the first node with the key
    // wins.
    for (QTreeWidgetItemIterator it(tvSolGroups); *it; ++it)
        if (keyOf(*it) == key)
            return *it;
    return nullptr;
}

void frmNew::selectEnvironmentGroup()
{
    const auto group = mEnvironmentGroups.items(mEnvironmentIndex);
    // A place with no stored group, such as one the last fill left empty, leaves the tree as it
    // is.
    if (!group)
        return;
    // A group that is not in the tree, because it is hidden or not of the favourite type, leaves
    // the current selection unchanged.
    if (QTreeWidgetItem *node = solutionGroupNode(group->gId)) {
        tvSolGroups->setCurrentItem(node);
        node->setExpanded(true);
    }
}

void frmNew::tvSolGroups_NodeClick()
{
    ErrorFrame frame("frmNew", "tvSolGroups_NodeClick");
    frame.run([&] { PopulateSThumbs(); });
}

void frmNew::PopulateSThumbs()
{
    ErrorFrame frame("frmNew", "PopulateSThumbs");
    frame.run([&] {
        frame.step(100);
        // Cleared first, because the row is rebuilt from place 0 and a shorter result must not
        // keep the old tail.
        mSolutionThumbs.Clear();
        for (PictureBox *box : picSThumb) {
            clearBox(box, Qt::white);
            setBorderStyle(box, 0);
        }

        frame.step(200);
        int16_t chosenPlace = -1;
        const QList<QTreeWidgetItem *> selected = tvSolGroups->selectedItems();
        // Only the first selected node is used. For example, the key "SG123" is cut by mid(2) to
        // "123", converted to 123, and looked up among the module groups.
        const auto group =
            selected.isEmpty() ? nullptr : gDBModuleGroups().items(Conv::toLong(Conv::val(keyOf(selected.first()).mid(2))));
        if (group) {
            WizardSolutions::Criteria criteria;
            criteria.productConcept = gProductConcept();
            criteria.layout = mLayoutType;
            criteria.numDoors = mDoors().NumDoors();
            // The model criterion is set only when the combo has a current entry; otherwise the
            // criteria's own default stays.
            if (cmbInteriorModel->count() > 0 && cmbInteriorModel->currentIndex() >= 0)
                criteria.interiorModel = cmbInteriorModel->currentData().toInt();
            if (!txtWidth[0]->text().isEmpty())
                criteria.width = Conv::val(txtWidth[0]->text());

            frame.step(300);
            int16_t place = 0;
            for (const int32_t id : WizardSolutions::OfferedSolutions(*group, criteria)) {
                // The picture is drawn only if the module is in the catalogue, but the place is
                // stored either way, so a blank thumbnail can still be chosen.
                if (const auto module = gDBModules().items(id))
                    drawFitted(picSThumb[place], WizardSolutions::PictureFile(SolutionFolder, module->gImagePreview));
                auto preview = std::make_shared<CMPreview>();
                preview->gId = id;
                mSolutionThumbs.setItems(place, preview);
                // The test chosenPlace < 0 keeps the first place if the same solution is offered
                // twice.
                if (id == mChosenSolutionId && chosenPlace < 0)
                    chosenPlace = place;
                ++place;
            }

            frame.step(400);
            // The solution the user clicked stays chosen while the row still offers it; else the
            // first solution offered is the choice. Either is framed, so the user sees what Finish
            // will insert.
            if (chosenPlace < 0 && place > 0)
                SelectSThumb(0);
            else if (chosenPlace >= 0)
                SelectSThumb(chosenPlace);
        }
        // A clicked solution the row no longer offers is no longer the choice.
        if (chosenPlace < 0)
            mChosenSolutionId = 0;
        // An empty row says why it is empty and what Forward does then.
        lblNoSolution->setVisible(!mSolutionThumbs.items(0));

        frame.step(500);
        // Reads the frame just set; with no frame, the preview is only cleared.
        ShowSPreview();
    });
}

void frmNew::SelectSThumb(int16_t place)
{
    ErrorFrame frame("frmNew", "SelectSThumb");
    frame.run([&] {
        frame.step(100);
        // Valid places run from 0 to ThumbnailPlaces − 1.
        if (place < 0 || place >= WizardSolutions::ThumbnailPlaces)
            raiseError(ErrNo::Subscript);
        for (PictureBox *box : picSThumb)
            setBorderStyle(box, 0);
        setBorderStyle(picSThumb[place], 1);
        // Only the frame and the index change here; mChosenSolutionId is set only by a click, so
        // an automatically framed first solution does not count as chosen by the user.
        mSolutionIndex = place;
    });
}

void frmNew::picSThumb_Click(int16_t index)
{
    ErrorFrame frame("frmNew", "picSThumb_Click");
    frame.run([&] {
        frame.step(100);
        SelectSThumb(index);
        const auto preview = mSolutionThumbs.items(index);
        // The stored id keeps this solution framed across refills for as long as it is offered; an
        // empty place stores 0, meaning no choice.
        mChosenSolutionId = preview ? preview->gId : 0;
        frame.step(200);
        ShowSPreview();
    });
}

void frmNew::ShowSPreview()
{
    ErrorFrame frame("frmNew", "ShowSPreview");
    frame.run([&] {
        frame.step(100);
        // The marked place comes from the frames, not from mSolutionIndex.
        const int16_t place = markedPlace(picSThumb, WizardSolutions::ThumbnailPlaces);
        const auto preview = place >= 0 ? mSolutionThumbs.items(place) : nullptr;
        const auto module = preview ? gDBModules().items(preview->gId) : nullptr;

        frame.step(200);
        // Cleared first, so a module without a readable picture leaves a blank preview instead of
        // the previous solution.
        clearBox(picSPreview, Qt::white);
        if (module)
            drawFitted(picSPreview, WizardSolutions::PictureFile(SolutionFolder, module->gImagePreview));
    });
}
