#pragma once

#include "picViewer.h"

#include <QAbstractScrollArea>
#include <QImage>
#include <QList>
#include <QPair>
#include <QRect>
#include <QString>

#include <cstdint>
#include <vector>

class QTabBar;

// The picture-list control: entries (a picture scaled into its cell with its aspect, the caption
// below it, elided) laid out `Columns` to a row over the viewport's width, with a vertical scroll
// bar when they do not fit. While ShowGroups is on, a tab per group (caption and tab picture)
// chooses which group's entries show; otherwise every entry shows in the order added. The
// selected entry is framed in the highlight colour.
//
// Pictures are read once, when the entry is added, at the size of a cell then; a file that is
// missing or cannot be read shows an empty frame. A left click on an entry selects it and emits
// ItemClick with its id (also when it was selected already); SelectItem never emits.
class PicViewerWidget : public QAbstractScrollArea, public picViewer
{
    Q_OBJECT

public:
    explicit PicViewerWidget(QWidget *parent = nullptr);
    ~PicViewerWidget() override;

    // Removes the entries, the groups and the selection; Columns and ShowGroups stay.
    void Clear() override;
    // Entries per row; 0 or less lays them out in one column.
    void SetColumns(int32_t columns) override;
    int32_t Columns() const { return columns_; }
    void SetShowGroups(bool show) override;
    bool ShowGroups() const { return showGroups_; }
    // A group opened twice keeps its first caption and picture.
    void AddGroup(int32_t group, const QString &caption, const QString &tabPicture) override;
    // An entry of a group not opened yet opens that group with an empty caption.
    void AddItem(int32_t group, int32_t id, const QString &picturePath, const QString &caption) override;
    // Selects the first entry with the id, showing its group and scrolling it into view; an id no
    // entry carries leaves nothing selected.
    void SelectItem(int32_t id) override;
    // The selected entry's id; -1 when nothing is selected.
    int32_t SelectedId() const override;

    // Every entry in the order added: its group, id, picture file, caption and whether the
    // picture could be read.
    struct EntryInfo
    {
        int32_t group = 0;
        int32_t id = 0;
        QString picturePath;
        QString caption;
        bool pictureRead = false;
    };
    QList<EntryInfo> entries() const;
    // The opened groups in tab order: id and caption.
    QList<QPair<int32_t, QString>> groups() const;

    // What shows: the group whose entries show (-1 when none or while groups are off), the ids of
    // the entries that show in their order, and where the entry at a position of that order lies
    // on the viewport (scrolled).
    int32_t shownGroup() const;
    QList<int32_t> shownIds() const;
    QRect entryRect(int position) const;
    QTabBar *groupTabs() const { return tabs_; }
    // The tool tip at a point of the viewport: the full caption of the entry there when its cell
    // shows the caption elided, else empty.
    QString toolTipAt(QPoint viewportPoint) const;

signals:
    void ItemClick(int32_t id);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void changeEvent(QEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    bool viewportEvent(QEvent *event) override;

private:
    struct Entry
    {
        int32_t group = 0;
        int32_t id = 0;
        QString picturePath;
        QString caption;
        QImage picture; // null when the file could not be read
    };

    struct Cells
    {
        int width = 1;
        int height = 1;
        QSize picture; // the picture's box inside a cell
    };

    int columnCount() const { return columns_ > 0 ? columns_ : 1; }
    bool tabsShown() const;
    Cells cellsFor(int width) const;
    Cells cells() const;
    // Indexes into entries_ of the entries that show, in their order.
    std::vector<int> shownEntries() const;
    int contentHeight(const Cells &c) const;
    QRect cellRect(const Cells &c, int position) const; // in content coordinates
    // Where a cell's caption goes (content coordinates, like the cell).
    QRect captionRect(const Cells &c, const QRect &cell) const;
    // The position in the order of shown entries of the cell at a viewport point, or -1.
    int positionAt(QPoint viewportPoint) const;
    void showGroupOf(const Entry &entry);
    void updateLayout();
    void scrollToPosition(int position);

    std::vector<Entry> entries_;
    std::vector<int32_t> groups_; // opened groups, in tab order
    int selected_ = -1;           // index into entries_
    int32_t columns_ = 1;
    bool showGroups_ = false;
    QTabBar *tabs_ = nullptr;
};
