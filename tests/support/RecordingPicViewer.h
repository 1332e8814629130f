#pragma once

#include "picViewer.h"

#include <QString>
#include <QRegularExpression>
#include <QStringList>

// A picture list that records every operation as one text, e.g. "AddItem 1 3310 <path> <caption>"
// (texts in double quotes), and answers SelectedId with the last selected id.
class RecordingPicViewer : public picViewer
{
public:
    QStringList calls;
    int32_t selected = -1;

    void Clear() override { calls << QStringLiteral("Clear"); }
    void SetColumns(int32_t columns) override { calls << QStringLiteral("Columns %1").arg(columns); }
    void SetShowGroups(bool show) override { calls << QStringLiteral("ShowGroups %1").arg(show ? "true" : "false"); }
    void AddGroup(int32_t group, const QString &caption, const QString &tabPicture) override
    {
        calls << QStringLiteral("AddGroup %1 \"%2\" \"%3\"").arg(group).arg(caption, tabPicture);
    }
    void AddItem(int32_t group, int32_t id, const QString &picturePath, const QString &caption) override
    {
        calls << QStringLiteral("AddItem %1 %2 \"%3\" \"%4\"").arg(group).arg(id).arg(picturePath, caption);
    }
    void SelectItem(int32_t id) override
    {
        calls << QStringLiteral("SelectItem %1").arg(id);
        selected = id;
    }
    int32_t SelectedId() const override { return selected; }

    // The calls that start with `prefix`.
    QStringList only(const QString &prefix) const { return calls.filter(QRegularExpression(QStringLiteral("^") + QRegularExpression::escape(prefix))); }
};
