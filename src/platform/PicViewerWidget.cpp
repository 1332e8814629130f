/*
 * Shows picture entries with captions in a vertically scrolled grid, optionally split into groups
 * by a tab bar above the viewport. entries_ holds every entry in insertion order. shownEntries
 * picks those of the current tab, or all of them when the tabs are hidden, and a position is an
 * index into that shown list. Cells are sized from the viewport width and the column count, and
 * updateLayout sets the tab bar's room and the scroll bar's policy and range by hand. Painting,
 * clicks and tooltips all map positions to cell rectangles through cellRect, offset by the scroll
 * value. A click selects an entry and emits ItemClick.
 */
#include "PicViewerWidget.h"

#include <QEvent>
#include <QHelpEvent>
#include <QImageReader>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionTab>
#include <QStylePainter>
#include <QTabBar>
#include <QToolTip>

#include <algorithm>

namespace {

constexpr int Padding = 3;      // around the picture and the caption inside a cell
constexpr int SelectionPen = 2; // width of the frame around the selected entry
constexpr int DefaultPicture = 96; // reading size of pictures added before the widget has a size

// A picture file read at a size that fits `box` with its aspect; a null image when the file is
// missing or is no picture.
QImage readPicture(const QString &path, QSize box)
{
    // An empty path gives a null image, which is painted as an empty frame.
    if (path.isEmpty())
        return QImage();
    QImageReader reader(path);
    // Auto-transform applies the orientation stored in the file before scaling.
    reader.setAutoTransform(true);
    const QSize size = reader.size();
    // An invalid box such as QSize() reads the picture at its own size. Otherwise the picture is
    // read at the largest size that fits the box with its aspect, and never below 1 by 1 pixel.
    if (size.isValid() && !size.isEmpty() && box.width() > 0 && box.height() > 0)
        reader.setScaledSize(size.scaled(box, Qt::KeepAspectRatio).expandedTo(QSize(1, 1)));
    return reader.read();
}

// The group tabs: each tab shows its group's picture behind the caption.
class GroupTabBar : public QTabBar
{
public:
    using QTabBar::QTabBar;

    void addGroupTab(int32_t group, const QString &caption, const QImage &picture)
    {
        // pictures_ is appended in step with the tabs, so a tab's index is also its picture's
        // index.
        pictures_.push_back(picture);
        const int index = addTab(caption);
        // The tab data holds the group number; shownGroup and groups() read it back.
        setTabData(index, QVariant::fromValue(group));
    }

    void removeAllTabs()
    {
        // Removing tabs from the last one keeps the remaining indices stable as they go.
        while (count() > 0)
            removeTab(count() - 1);
        pictures_.clear();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QStylePainter painter(this);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        for (int i = 0; i < count(); ++i) {
            QStyleOptionTab option;
            // Each tab is drawn in three layers: the style's shape, the picture inset inside it,
            // then the label over the picture.
            initStyleOption(&option, i);
            painter.drawControl(QStyle::CE_TabBarTabShape, option);
            if (size_t(i) < pictures_.size() && !pictures_[size_t(i)].isNull()) {
                // The other tabs' pictures are faded, so that the current tab stands out.
                painter.setOpacity(i == currentIndex() ? 1.0 : 0.45);
                // The picture is stretched to the tab rectangle, inset 2 pixels on three sides and
                // 1 at the bottom.
                painter.drawImage(option.rect.adjusted(2, 2, -2, -1), pictures_[size_t(i)]);
                painter.setOpacity(1.0);
            }
            painter.drawControl(QStyle::CE_TabBarTabLabel, option);
        }
    }

private:
    std::vector<QImage> pictures_; // by tab index
};

} // namespace

PicViewerWidget::PicViewerWidget(QWidget *parent) : QAbstractScrollArea(parent)
{
    // The widget sets the scroll bar's policy, range and steps itself in updateLayout; both bars
    // start hidden.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    viewport()->setBackgroundRole(QPalette::Base);
    viewport()->setAutoFillBackground(true);

    auto *tabs = new GroupTabBar(this);
    tabs->setObjectName(QStringLiteral("groupTabs"));
    tabs->setDrawBase(false);
    tabs->setExpanding(false);
    tabs->setElideMode(Qt::ElideRight);
    tabs->setUsesScrollButtons(true);
    // The tab bar stays hidden until updateLayout finds groups to show.
    tabs->hide();
    tabs_ = tabs;
    // Changing tabs shows another set of entries, so the view goes back to the top and is laid out
    // again.
    connect(tabs_, &QTabBar::currentChanged, this, [this](int) {
        verticalScrollBar()->setValue(0);
        updateLayout();
    });
}

PicViewerWidget::~PicViewerWidget() = default;

void PicViewerWidget::Clear()
{
    entries_.clear();
    groups_.clear();
    selected_ = -1;
    {
        // Signals are blocked so that removing tabs does not run the currentChanged handler once
        // for each tab; the layout is updated once below.
        const QSignalBlocker quiet(tabs_);
        static_cast<GroupTabBar *>(tabs_)->removeAllTabs();
    }
    verticalScrollBar()->setValue(0);
    updateLayout();
}

void PicViewerWidget::SetColumns(int32_t columns)
{
    columns_ = columns;
    updateLayout();
}

void PicViewerWidget::SetShowGroups(bool show)
{
    showGroups_ = show;
    updateLayout();
}

void PicViewerWidget::AddGroup(int32_t group, const QString &caption, const QString &tabPicture)
{
    // A group already added is ignored, keeping its first caption and picture.
    if (std::find(groups_.begin(), groups_.end(), group) != groups_.end())
        return;
    groups_.push_back(group);
    // The first tab added becomes the current one, which shows the first group after a fill.
    static_cast<GroupTabBar *>(tabs_)->addGroupTab(group, caption, readPicture(tabPicture, QSize()));
    updateLayout();
}

void PicViewerWidget::AddItem(int32_t group, int32_t id, const QString &picturePath, const QString &caption)
{
    // An item of an unknown group creates that group with an empty caption and no picture.
    if (std::find(groups_.begin(), groups_.end(), group) == groups_.end())
        AddGroup(group, QString(), QString());
    QSize box = cells().picture;
    // Until the widget has been laid out, the cells can be smaller than 16 pixels, so the picture
    // is read at 96 by 96 instead. Pictures are not read again on a resize; painting scales them
    // to the cell.
    if (box.width() < 16 || box.height() < 16)
        box = QSize(DefaultPicture, DefaultPicture);
    entries_.push_back(Entry{group, id, picturePath, caption, readPicture(picturePath, box)});
    updateLayout();
}

void PicViewerWidget::SelectItem(int32_t id)
{
    const auto found = std::find_if(entries_.begin(), entries_.end(), [id](const Entry &e) { return e.id == id; });
    // An unknown id clears the selection.
    if (found == entries_.end()) {
        selected_ = -1;
        viewport()->update();
        return;
    }
    // selected_ is an index into entries_, not a grid position, so it stays valid when the shown
    // group changes.
    selected_ = int(found - entries_.begin());
    // Showing another group fires the tab change, which resets the scroll to the top before the
    // entry is scrolled into view.
    showGroupOf(*found);
    const std::vector<int> shown = shownEntries();
    const auto position = std::find(shown.begin(), shown.end(), selected_);
    if (position != shown.end())
        scrollToPosition(int(position - shown.begin()));
    viewport()->update();
}

int32_t PicViewerWidget::SelectedId() const
{
    // -1 when nothing is selected.
    return selected_ >= 0 && size_t(selected_) < entries_.size() ? entries_[size_t(selected_)].id : -1;
}

QList<PicViewerWidget::EntryInfo> PicViewerWidget::entries() const
{
    QList<EntryInfo> all;
    for (const Entry &entry : entries_)
        all << EntryInfo{entry.group, entry.id, entry.picturePath, entry.caption, !entry.picture.isNull()};
    return all;
}

QList<QPair<int32_t, QString>> PicViewerWidget::groups() const
{
    QList<QPair<int32_t, QString>> all;
    // The groups are listed in tab order, each with its tab caption.
    for (int i = 0; i < tabs_->count(); ++i)
        all << qMakePair(tabs_->tabData(i).value<int32_t>(), tabs_->tabText(i));
    return all;
}

int32_t PicViewerWidget::shownGroup() const
{
    // -1 while the tabs are hidden, and no entry is filtered out then.
    if (!tabsShown() || tabs_->currentIndex() < 0)
        return -1;
    return tabs_->tabData(tabs_->currentIndex()).value<int32_t>();
}

QList<int32_t> PicViewerWidget::shownIds() const
{
    QList<int32_t> ids;
    for (const int index : shownEntries())
        ids << entries_[size_t(index)].id;
    return ids;
}

QRect PicViewerWidget::entryRect(int position) const
{
    // The rectangle is in viewport coordinates, so it can lie above or below the visible area.
    return cellRect(cells(), position).translated(0, -verticalScrollBar()->value());
}

// Tabs need both the SetShowGroups switch and at least one group.
bool PicViewerWidget::tabsShown() const { return showGroups_ && !groups_.empty(); }

PicViewerWidget::Cells PicViewerWidget::cellsFor(int width) const
{
    Cells c;
    // With a viewport 400 pixels wide and 4 columns, each cell is 100 wide, the picture square is
    // 94, and the cell is 94 plus one text line plus 9 pixels high.
    c.width = std::max(1, width / columnCount());
    const int side = std::max(1, c.width - 2 * Padding);
    c.picture = QSize(side, side);
    c.height = side + fontMetrics().height() + 3 * Padding;
    return c;
}

PicViewerWidget::Cells PicViewerWidget::cells() const { return cellsFor(viewport()->width()); }

std::vector<int> PicViewerWidget::shownEntries() const
{
    const int32_t group = shownGroup();
    const bool all = !tabsShown();
    std::vector<int> shown;
    for (size_t i = 0; i < entries_.size(); ++i)
        if (all || entries_[i].group == group)
            shown.push_back(int(i));
    return shown;
}

int PicViewerWidget::contentHeight(const Cells &c) const
{
    const int count = int(shownEntries().size());
    // The row count rounds up: 10 entries in 4 columns take 3 rows.
    const int rows = (count + columnCount() - 1) / columnCount();
    return rows * c.height;
}

QRect PicViewerWidget::cellRect(const Cells &c, int position) const
{
    // Positions run row by row: with 4 columns, position 5 is column 1 of row 1.
    return QRect((position % columnCount()) * c.width, (position / columnCount()) * c.height, c.width, c.height);
}

void PicViewerWidget::showGroupOf(const Entry &entry)
{
    // Nothing changes while the tabs are hidden, since every group is shown then.
    if (!tabsShown() || shownGroup() == entry.group)
        return;
    for (int i = 0; i < tabs_->count(); ++i)
        if (tabs_->tabData(i).value<int32_t>() == entry.group)
            tabs_->setCurrentIndex(i);
}

void PicViewerWidget::updateLayout()
{
    const bool tabs = tabsShown();
    tabs_->setVisible(tabs);
    const int tabHeight = tabs ? tabs_->sizeHint().height() : 0;
    // The top viewport margin leaves room for the tab bar, which is placed in that strip of the
    // contents rectangle.
    setViewportMargins(0, tabHeight, 0, 0);
    const QRect inner = contentsRect();
    tabs_->setGeometry(inner.left(), inner.top(), inner.width(), tabHeight);

    // Whether the bar is needed is decided at the full width, so that it does not come and go as
    // the cells narrow for it.
    const int fullWidth = inner.width();
    const int height = std::max(0, inner.height() - tabHeight);
    const bool needBar = contentHeight(cellsFor(fullWidth)) > height;
    // Switching the bar on narrows the viewport, so the cells below are measured after the policy
    // is set.
    setVerticalScrollBarPolicy(needBar ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);

    const Cells c = cells();
    QScrollBar *bar = verticalScrollBar();
    // The range is the content height beyond one viewport, and 0 when everything fits.
    bar->setRange(0, std::max(0, contentHeight(c) - viewport()->height()));
    bar->setPageStep(std::max(1, viewport()->height()));
    // One arrow step scrolls a quarter of a cell.
    bar->setSingleStep(std::max(1, c.height / 4));
    viewport()->update();
}

void PicViewerWidget::scrollToPosition(int position)
{
    // The layout is updated first, so the cell sizes and the scroll range match the current group
    // and scroll bar.
    updateLayout();
    const QRect cell = cellRect(cells(), position);
    QScrollBar *bar = verticalScrollBar();
    // The view scrolls only as far as needed: a cell above the view is aligned to the top and a
    // cell below it to the bottom. QRect's bottom is the last row inside the cell, hence the +1.
    if (cell.top() < bar->value())
        bar->setValue(cell.top());
    else if (cell.bottom() >= bar->value() + viewport()->height())
        bar->setValue(cell.bottom() + 1 - viewport()->height());
}

void PicViewerWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(viewport());
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const Cells c = cells();
    const int scroll = verticalScrollBar()->value();
    const std::vector<int> shown = shownEntries();
    const QFontMetrics metrics = fontMetrics();
    for (size_t position = 0; position < shown.size(); ++position) {
        const QRect cell = cellRect(c, int(position)).translated(0, -scroll);
        // Cells wholly outside the viewport are skipped.
        if (cell.bottom() < 0 || cell.top() > viewport()->height())
            continue;
        const Entry &entry = entries_[size_t(shown[position])];
        const QRect box(cell.left() + Padding, cell.top() + Padding, c.picture.width(), c.picture.height());
        // An entry without a picture gets a frame in the palette's Mid colour.
        if (entry.picture.isNull()) {
            painter.setPen(palette().color(QPalette::Mid));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(box.adjusted(0, 0, -1, -1));
        } else {
            // The picture may have been read at another cell size, so it is scaled to fit the box
            // with its aspect and centred in it.
            QRect target(QPoint(), entry.picture.size().scaled(box.size(), Qt::KeepAspectRatio));
            target.moveCenter(box.center());
            painter.drawImage(target, entry.picture);
        }
        const QRect text = captionRect(c, cell);
        painter.setPen(palette().color(QPalette::Text));
        // Captions that are too wide are cut with an ellipsis; toolTipAt then shows the full text.
        painter.drawText(text, Qt::AlignHCenter | Qt::AlignVCenter,
                         metrics.elidedText(entry.caption, Qt::ElideRight, text.width()));
        if (shown[position] == selected_) {
            QPen pen(palette().color(QPalette::Highlight), SelectionPen);
            pen.setJoinStyle(Qt::MiterJoin);
            painter.setPen(pen);
            painter.setBrush(Qt::NoBrush);
            // The frame is inset by one pixel so the 2-pixel pen stays inside the cell.
            painter.drawRect(cell.adjusted(1, 1, -1, -1));
        }
    }
}

void PicViewerWidget::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    // The cell width follows the viewport width, so a resize changes the whole layout.
    updateLayout();
}

void PicViewerWidget::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QAbstractScrollArea::mousePressEvent(event);
        return;
    }
    const int position = positionAt(event->position().toPoint());
    // A click outside every cell keeps the current selection.
    if (position < 0)
        return;
    // The grid position is turned back into an index into entries_.
    selected_ = shownEntries()[size_t(position)];
    viewport()->update();
    emit ItemClick(entries_[size_t(selected_)].id);
}

QRect PicViewerWidget::captionRect(const Cells &c, const QRect &cell) const
{
    // The caption takes one text line below the picture, between the side paddings.
    return QRect(cell.left() + Padding, cell.top() + 2 * Padding + c.picture.height(), cell.width() - 2 * Padding,
                 fontMetrics().height());
}

int PicViewerWidget::positionAt(QPoint viewportPoint) const
{
    const Cells c = cells();
    // Adding the scroll value turns the viewport point into content coordinates, the same space
    // cellRect uses.
    const QPoint at = viewportPoint + QPoint(0, verticalScrollBar()->value());
    const int count = int(shownEntries().size());
    for (int position = 0; position < count; ++position)
        if (cellRect(c, position).contains(at))
            return position;
    return -1;
}

QString PicViewerWidget::toolTipAt(QPoint viewportPoint) const
{
    const int position = positionAt(viewportPoint);
    if (position < 0)
        return QString();
    const Cells c = cells();
    const QString &caption = entries_[size_t(shownEntries()[size_t(position)])].caption;
    const int room = captionRect(c, cellRect(c, position)).width();
    // A tooltip is offered only when the caption is wider than its rectangle, that is, when it is
    // shown cut.
    return fontMetrics().horizontalAdvance(caption) > room ? caption : QString();
}

bool PicViewerWidget::viewportEvent(QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        const auto *help = static_cast<QHelpEvent *>(event);
        const QString tip = toolTipAt(help->pos());
        if (tip.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), tip, viewport());
        // The event is always taken as handled: with no caption to show, any open tooltip is
        // hidden.
        return true;
    }
    return QAbstractScrollArea::viewportEvent(event);
}

void PicViewerWidget::changeEvent(QEvent *event)
{
    QAbstractScrollArea::changeEvent(event);
    // Cell heights depend on the font's line height, so font and style changes lay the grid out
    // again.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        updateLayout();
}

// Nothing is scrolled pixel by pixel; painting reads the scroll value, so a repaint is enough.
void PicViewerWidget::scrollContentsBy(int, int) { viewport()->update(); }
