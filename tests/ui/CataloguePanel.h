#pragma once

// The catalogue browser of the main window used as a user uses it: group nodes and item entries
// found by their keys and clicked.

#include "frmMain.h"

#include <QListWidget>
#include <QTreeWidget>
#include <QtTest/QtTest>

namespace CataloguePanel {

inline QTreeWidgetItem *groupNode(frmMain &w, int32_t groupId)
{
    const QString key = QStringLiteral("IG") + QString::number(groupId);
    for (QTreeWidgetItemIterator it(w.tvIG); *it; ++it)
        if (frmMain::nodeKey(*it) == key)
            return *it;
    return nullptr;
}

// A click on the group's node; false when the tree lacks it.
inline bool clickGroup(frmMain &w, int32_t groupId)
{
    QTreeWidgetItem *node = groupNode(w, groupId);
    if (!node)
        return false;
    for (QTreeWidgetItem *p = node->parent(); p; p = p->parent())
        p->setExpanded(true);
    w.tvIG->scrollToItem(node);
    QTest::mouseClick(w.tvIG->viewport(), Qt::LeftButton, {}, w.tvIG->visualItemRect(node).center());
    return true;
}

// A click on the item's entry of the list; false when the list lacks it.
inline bool clickItem(frmMain &w, int32_t itemId)
{
    const QString key = QStringLiteral("K") + QString::number(itemId);
    for (int i = 0; i < w.lvItems->count(); ++i) {
        QListWidgetItem *entry = w.lvItems->item(i);
        if (frmMain::entryKey(entry) == key) {
            w.lvItems->scrollToItem(entry);
            QTest::mouseClick(w.lvItems->viewport(), Qt::LeftButton, {}, w.lvItems->visualItemRect(entry).center());
            return true;
        }
    }
    return false;
}

} // namespace CataloguePanel
