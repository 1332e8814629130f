// The accessories tab: the accessory catalogue with its filter, search and sorting, and the
// project's chosen accessories with their amounts.
#include "AccessoryQuery.h"
#include "CDBCon.h"
#include "CLanguage.h"
#include "Conversions.h"
#include "ErrorFrame.h"
#include "WaitCursor.h"
#include "ListEditing.h"
#include "MessageService.h"
#include "MoneyFormat.h"
#include "OpenProject.h"
#include "SornError.h"
#include "SornProject.h"
#include "TenderRows.h"
#include "TextFile.h"
#include "TextTranslator.h"
#include "frmMain.h"
#include "modMain.h"

#include <QDir>
#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QTreeWidget>

#include <cmath>

namespace {

// Index of the visible price column; CatalogueRow::operator< sorts this column by the number
// stored under PriceRole rather than by its formatted text.
constexpr int PriceColumn = 2;
// The fourth catalogue column holds the price in whole cents as an eight-digit, zero-padded
// string, built in LoadAllArticles.
constexpr int HiddenPriceColumn = 3;
constexpr int IdRole = Qt::UserRole;      // the row's tag: the article id
constexpr int AccessoryKeyRole = Qt::UserRole + 1; // the row's key: "K" and the id
constexpr int PriceRole = Qt::UserRole + 2;
// Raised by cmdSearchNext_Click when no catalogue row carries the key of the current search hit.
constexpr int32_t ElementNotFound = 35601; // a key the list does not hold
// lvwAllAcc_KeyPress compares the code of the first typed character with this, so only an
// upper-case X writes the dump file.
constexpr int16_t CapitalX = 88;

// For example, id 42 gives "K42". Catalogue rows store this under AccessoryKeyRole, and search
// hits are stored in the same form, which lets cmdSearchNext_Click find a hit by comparing
// strings.
QString keyOf(int32_t id) { return QStringLiteral("K") + QString::number(id); }

// A catalogue row: the price column sorts by the price itself, every other column by its text.
class CatalogueRow : public QTreeWidgetItem
{
public:
    using QTreeWidgetItem::QTreeWidgetItem;

    // Reads the column from the owning tree's current sort column, and uses column 0 for a row not
    // yet in a tree. Text columns compare as plain, case-sensitive strings.
    bool operator<(const QTreeWidgetItem &other) const override
    {
        const int column = treeWidget() ? treeWidget()->sortColumn() : 0;
        if (column == PriceColumn)
            return data(PriceColumn, PriceRole).toDouble() < other.data(PriceColumn, PriceRole).toDouble();
        return text(column) < other.text(column);
    }
};

// Raises ObjectNotSet when the list has no current row or the current row is not selected. A row
// that is merely current does not count.
QTreeWidgetItem *selectedRow(QTreeWidget *list)
{
    QTreeWidgetItem *row = list->currentItem();
    if (!row || !row->isSelected())
        raiseError(ErrNo::ObjectNotSet, QStringLiteral("No row is selected."));
    return row;
}

} // namespace

// Wires the catalogue and chosen-accessory widgets to their handlers. Header sections are passed
// on one-based, because lvwAllAcc_ColumnClick subtracts one.
void frmMain::connectAccessories()
{
    for (int16_t i = 0; i < 2; ++i)
        connect(optArticleFilter[i], &QRadioButton::toggled, this, [this, i](bool on) {
            // Both radio buttons emit toggled on a switch, one off and one on. Reacting only to
            // the one turned on reloads the catalogue once, not twice.
            if (on)
                optArticleFilter_Click(i);
        });
    connect(txtSearch, &QLineEdit::textChanged, this, [this] { txtSearch_Change(); });
    connect(cmdSearch, &QPushButton::clicked, this, [this] { cmdSearch_Click(); });
    connect(cmdSearchNext, &QPushButton::clicked, this, [this] { cmdSearchNext_Click(); });
    lvwAllAcc->header()->setSectionsClickable(true);
    connect(lvwAllAcc->header(), &QHeaderView::sectionClicked, this,
            [this](int section) { lvwAllAcc_ColumnClick(section + 1); });
    connect(lvwAllAcc, &QTreeWidget::itemDoubleClicked, this, [this] { lvwAllAcc_DblClick(); });
    // Only key presses that produce text are forwarded, and only their first character, as a
    // 16-bit code.
    hookEvents(lvwAllAcc, [this](QEvent *event) {
        if (event->type() != QEvent::KeyPress)
            return;
        const QString typed = static_cast<QKeyEvent *>(event)->text();
        if (!typed.isEmpty())
            lvwAllAcc_KeyPress(int16_t(typed.at(0).unicode()));
    });
    connect(cmdAddAcc, &QPushButton::clicked, this, [this] { cmdAddAcc_Click(); });
    connect(cmdDelAcc, &QPushButton::clicked, this, [this] { cmdDelAcc_Click(); });
    connect(lvwAccessories, &QTreeWidget::itemClicked, this, [this] { lvwAccessories_ItemClick(); });
    hookEvents(lvwAccessories->viewport(), [this](QEvent *event) {
        if (event->type() == QEvent::MouseButtonRelease)
            QMetaObject::invokeMethod(this, [this] { lvwAccessories_MouseUp(); }, Qt::QueuedConnection);
    });
    // The callback builds a cancel flag for lvwAccessories_AfterLabelEdit, but that handler leaves
    // its cancel parameter unnamed and unread.
    new LabelEdit(lvwAccessories, [this](const QString &text) {
        bool cancel = false;
        lvwAccessories_AfterLabelEdit(cancel, text);
    });
}

// --- The accessory catalogue -------------------------------------------------------------------

namespace {

// The query for the filter option and the open project; none when the filtered list has no
// project to follow.
std::optional<AccessoryQuery::Statement> catalogueQuery(bool filtered, const std::optional<QString> &search)
{
    AccessoryQuery::Selection selection;
    selection.regionId = gRegionId();
    selection.languageId = gLanguage().LangId();
    selection.productConcept = gProductConcept();
    selection.filtered = filtered;
    // The filtered catalogue depends on the open project's door kind and interior model. Without a
    // project there is no query: LoadAllArticles then leaves the list empty, and cmdSearch_Click
    // reports nothing found.
    if (filtered) {
        const auto project = gProject();
        if (!project)
            return std::nullopt;
        selection.doorKind = project->gDoors()->gType;
        selection.interiorModel = project->gInteriorModel;
    }
    return AccessoryQuery::build(selection, search);
}

} // namespace

// Rebuilds the catalogue from scratch. Rows with no positive price are dropped, only the first
// price row of each article is kept, and every row is added in one call at the end.
void frmMain::LoadAllArticles()
{
    logPanelCall("LoadAllArticles");
    ErrorFrame frame("frmMain", "LoadAllArticles");
    frame.run([&] {
        frame.step(100);
        lvwAllAcc->clear();
        frame.step(200);
        const auto query = catalogueQuery(optArticleFilter[1]->isChecked(), std::nullopt);
        if (!query)
            return;
        ResultSet rs = gCon().GetRecordset(query->sql, query->values);
        frame.step(300);
        QSet<int32_t> listed;
        QList<QTreeWidgetItem *> rows;
        for (; !rs.atEnd(); rs.next()) {
            const double price = Conv::toDouble(rs.value(QStringLiteral("price")));
            // Written as !(price > 0) so that a NaN price is skipped along with zero and negative
            // ones.
            if (!(price > 0))
                continue;
            const int32_t id = Conv::toLong(rs.value(QStringLiteral("id")));
            // A second price row of the same article: the first stays.
            if (listed.contains(id))
                continue;
            listed.insert(id);
            auto *row = new CatalogueRow(QStringList{
                gLanguage().TranslateArticleNo(id), rs.value(QStringLiteral("description")).toString(),
                MoneyFormat::format(price),
                QStringLiteral("%1").arg(qint64(std::llround(price * 100)), 8, 10, QLatin1Char('0'))});
            row->setData(0, IdRole, id);
            row->setData(0, AccessoryKeyRole, keyOf(id));
            row->setData(PriceColumn, PriceRole, price);
            row->setTextAlignment(PriceColumn, Qt::AlignRight | Qt::AlignVCenter);
            rows << row;
        }
        // Adding the collected rows in one batch avoids inserting them one at a time into a
        // possibly sorted view.
        lvwAllAcc->addTopLevelItems(rows);
    });
}

// Changing the filter discards the old search hits, the search text and the Next button, because
// the hits came from the other catalogue. It then reloads the list.
void frmMain::optArticleFilter_Click(int16_t)
{
    logPanelCall("optArticleFilter_Click");
    ErrorFrame frame("frmMain", "optArticleFilter_Click");
    frame.run([&] {
        frame.step(100);
        mSearchHits.clear();
        txtSearch->clear();
        cmdSearchNext->setEnabled(false);
        frame.step(200);
        LoadAllArticles();
    });
}

// Either branch leaves Next disabled. Typed text empties the hits before the test, and empty text
// fails the first condition, so a new search is needed before Next works again.
void frmMain::txtSearch_Change()
{
    ErrorFrame frame("frmMain", "txtSearch_Change");
    frame.run([&] {
        frame.step(100);
        const bool typed = !txtSearch->text().isEmpty();
        if (typed)
            mSearchHits.clear();
        cmdSearchNext->setEnabled(typed && !mSearchHits.isEmpty());
    });
}

// Searches with the current filter and text. No query or no rows shows the not-found message and
// keeps the old hits. Otherwise the hits are kept in the order the query returns them.
void frmMain::cmdSearch_Click()
{
    ErrorFrame frame("frmMain", "cmdSearch_Click");
    frame.run([&] {
        frame.step(100);
        WaitCursor hourglass;
        frame.step(200);
        const QString text = txtSearch->text();
        const auto query = catalogueQuery(optArticleFilter[1]->isChecked(), text);
        ResultSet rs = query ? gCon().GetRecordset(query->sql, query->values) : ResultSet({}, {});
        frame.step(300);
        if (rs.atEnd()) {
            Msg::box(TextTranslator::installed().TranslateControl(QStringLiteral("SEARCH_NOT_FOUND")), Msg::OkOnly);
            return;
        }
        frame.step(400);
        mSearchHits.clear();
        // Reset to 0 so that the cmdSearchNext_Click call below increments it to 1 and selects the
        // first hit.
        mSearchHitIndex = 0;
        for (; !rs.atEnd(); rs.next())
            mSearchHits << keyOf(Conv::toLong(rs.value(QStringLiteral("id"))));
        cmdSearchNext_Click();
        cmdSearchNext->setEnabled(!text.isEmpty() && !mSearchHits.isEmpty());
    });
}

// Steps through the hits with a one-based index that wraps around. With three hits, successive
// calls select hits 1, 2, 3, 1, and so on. The matching row is selected, scrolled into view and
// focused.
void frmMain::cmdSearchNext_Click()
{
    ErrorFrame frame("frmMain", "cmdSearchNext_Click");
    frame.run([&] {
        frame.step(100);
        if (mSearchHits.isEmpty())
            return;
        ++mSearchHitIndex;
        if (mSearchHitIndex > mSearchHits.size())
            mSearchHitIndex = 1;
        frame.step(200);
        const QString key = mSearchHits.at(mSearchHitIndex - 1);
        for (int i = 0; i < lvwAllAcc->topLevelItemCount(); ++i) {
            QTreeWidgetItem *row = lvwAllAcc->topLevelItem(i);
            if (row->data(0, AccessoryKeyRole).toString() != key)
                continue;
            lvwAllAcc->setCurrentItem(row);
            row->setSelected(true);
            lvwAllAcc->scrollToItem(row);
            lvwAllAcc->setFocus();
            return;
        }
        // Reached when the catalogue holds no row whose key equals the hit, for example when the
        // search query returned an article that LoadAllArticles did not list.
        raiseError(ElementNotFound, QStringLiteral("Element not found: ") + key);
    });
}

// Takes a one-based column and ignores numbers outside the list.
void frmMain::lvwAllAcc_ColumnClick(int column)
{
    ErrorFrame frame("frmMain", "lvwAllAcc_ColumnClick");
    frame.run([&] {
        frame.step(100);
        // The price column sorts by the price kept with each row (the hidden key's digits would
        // put 1 000 000.00 before 200 000.00).
        const int sortColumn = column - 1;
        if (sortColumn < 0 || sortColumn >= lvwAllAcc->columnCount())
            return;
        Qt::SortOrder order = Qt::AscendingOrder;
        // Clicking the column already sorted ascending reverses it. Any other click, including the
        // first on a new column, sorts ascending.
        if (sortColumn == mAllAccSortColumn && lvwAllAcc->header()->sortIndicatorOrder() == Qt::AscendingOrder)
            order = Qt::DescendingOrder;
        mAllAccSortColumn = sortColumn;
        lvwAllAcc->sortItems(sortColumn, order);
    });
}

// Double-clicking a selected catalogue row adds it, just as the add button does.
void frmMain::lvwAllAcc_DblClick()
{
    ErrorFrame frame("frmMain", "lvwAllAcc_DblClick");
    frame.run([&] {
        frame.step(100);
        QTreeWidgetItem *row = lvwAllAcc->currentItem();
        if (row && row->isSelected())
            cmdAddAcc_Click();
    });
}

// Writes every catalogue row as number, description and formatted price, separated by tabs and
// ending in CRLF, to dump.txt in the current working directory.
void frmMain::lvwAllAcc_KeyPress(int16_t keyAscii)
{
    if (keyAscii != CapitalX)
        return;
    ErrorFrame frame("frmMain", "lvwAllAcc_KeyPress");
    frame.run([&] {
        frame.step(100);
        QString text;
        for (int i = 0; i < lvwAllAcc->topLevelItemCount(); ++i) {
            const QTreeWidgetItem *row = lvwAllAcc->topLevelItem(i);
            text += row->text(0) + u'\t' + row->text(1) + u'\t' + row->text(2) + QStringLiteral("\r\n");
        }
        frame.step(200);
        TextFile::write(QDir::current().filePath(QStringLiteral("dump.txt")), text);
    });
}

// --- The chosen accessories ---------------------------------------------------------------------

void frmMain::cmdAddAcc_Click()
{
    ErrorFrame frame("frmMain", "cmdAddAcc_Click");
    frame.run([&] {
        frame.step(100);
        // selectedRow raises ObjectNotSet here when no catalogue row is selected.
        const int32_t id = Conv::toLong(selectedRow(lvwAllAcc)->data(0, IdRole));
        frame.step(200);
        const auto project = gProject();
        if (!project)
            raiseError(ErrNo::ObjectNotSet, QStringLiteral("No project is open."));
        // An empty result adds nothing: no row is added, the change flag is not set and the total
        // is not recalculated.
        const auto entry = project->AddAccessory(id, 0, 1);
        if (!entry)
            return;
        frame.step(300);
        auto *row = new QTreeWidgetItem(TenderRows::accessory(*entry));
        row->setData(0, IdRole, entry->gId);
        row->setTextAlignment(3, Qt::AlignRight | Qt::AlignVCenter);
        // cmdDelAcc_Click and lvwAccessories_AfterLabelEdit map a row's position to the same index
        // in gAccessories, so list rows must stay in the project's accessory order.
        lvwAccessories->addTopLevelItem(row);
        project->Changed = true;
        RecalcTotal();
    });
}

// Removes the selected accessory from the project and then its row, at the same position. The
// delete button stays disabled until another row is clicked.
void frmMain::cmdDelAcc_Click()
{
    ErrorFrame frame("frmMain", "cmdDelAcc_Click");
    frame.run([&] {
        frame.step(100);
        QTreeWidgetItem *row = selectedRow(lvwAccessories);
        const int position = lvwAccessories->indexOfTopLevelItem(row);
        const auto project = gProject();
        if (!project)
            raiseError(ErrNo::ObjectNotSet, QStringLiteral("No project is open."));
        // Guards the position-to-index mapping before anything is erased. A mismatch raises
        // Subscript, and both lists are left untouched.
        if (position < 0 || size_t(position) >= project->gAccessories.size())
            raiseError(ErrNo::Subscript);
        frame.step(200);
        project->gAccessories.erase(project->gAccessories.begin() + position);
        delete row;
        frame.step(300);
        cmdDelAcc->setEnabled(false);
        project->Changed = true;
        RecalcTotal();
    });
}

// The delete button is enabled only by clicking a row in the chosen-accessory list.
void frmMain::lvwAccessories_ItemClick()
{
    ErrorFrame frame("frmMain", "lvwAccessories_ItemClick");
    frame.run([&] {
        frame.step(100);
        cmdDelAcc->setEnabled(true);
    });
}

void frmMain::lvwAccessories_MouseUp()
{
    ErrorFrame frame("frmMain", "lvwAccessories_MouseUp");
    frame.run([&] {
        frame.step(100);
        LabelEdit::editFirstColumn(lvwAccessories);
    });
}

// The edited first column is the amount. Its text goes through Conv::val, then Conv::toLong, so
// "3" stores 3. The project is marked changed only when the amount actually differs, and the total
// is recalculated after every edit.
void frmMain::lvwAccessories_AfterLabelEdit(bool &, const QString &newString)
{
    ErrorFrame frame("frmMain", "lvwAccessories_AfterLabelEdit");
    frame.run([&] {
        frame.step(100);
        const auto project = gProject();
        if (!project)
            return;
        QTreeWidgetItem *row = selectedRow(lvwAccessories);
        // The row shows what was typed until the list is rebuilt.
        row->setText(0, newString);
        const int position = lvwAccessories->indexOfTopLevelItem(row);
        if (position < 0 || size_t(position) >= project->gAccessories.size())
            raiseError(ErrNo::Subscript);
        frame.step(200);
        CArticle &entry = *project->gAccessories[size_t(position)];
        const int32_t amount = Conv::toLong(Conv::val(newString));
        // A changed amount is kept with the project.
        if (entry.gAmount != amount)
            project->Changed = true;
        entry.gAmount = amount;
        frame.step(300);
        RecalcTotal();
    });
}
