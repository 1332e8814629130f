#pragma once

// A project with a sliding-door set on the demo catalogue, opened as a file or the wizard leaves
// it: the door set validated against its style's door tree, nothing selected, FirstTime 1 and
// unchanged. It becomes the open project.

#include "CDoorContainer.h"
#include "DoorCatalogue.h"
#include "OpenProject.h"
#include "PicViewerWidget.h"
#include "SornProject.h"
#include "frmMain.h"

#include <QComboBox>
#include <QStringList>
#include <QTabWidget>
#include <QtTest/QtTest>

#include <memory>

namespace DoorProject {

struct Doors
{
    int style = 3252;
    int profile = 3300;
    int fillings = 2;
    int doors = 3;
    int16_t width = 3000;
    int16_t height = 2400;
    int16_t sidebars = 3;
    int type = 12;
    int16_t overlap = 50; // folding doors stand side by side: 0
};

inline std::shared_ptr<SornProject> open(const Doors &d)
{
    auto project = std::make_shared<SornProject>();
    project->TotalViews = 1;
    project->CreateViews();
    project->LetHeight(d.height);
    project->LetWidth(d.width);
    project->LetDepth(600);
    project->Overlap = d.overlap;
    project->Sidebars = d.sidebars;
    CDoorContainer &set = *project->gDoors();
    set.gType = d.type;
    set.LetStyle(d.style);
    set.gProfile = d.profile;
    set.LetNumFillings(d.fillings);
    set.LetNumDoors(d.doors);
    set.SetSelection(-1, -1);
    set.gWall = 1;
    set.gFloor = 1;
    gProject() = project;
    modMain::LoadDoorTypes(d.style, project->DoorWidth(), d.height, false);
    set.Validate();
    project->FirstTime = 1;
    project->Changed = false;
    return project;
}

// The main window shown on the door tab as its tab switch shows it, without the canvas.
inline void showDoorTab(frmMain &w)
{
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.tabViews->setCurrentIndex(frmMain::DoorTab);
    w.tabViews_Click();
    QCoreApplication::processEvents();
}

// A combo's entries as "text=data", the selected one marked "*".
inline QStringList comboEntries(const QComboBox &combo)
{
    QStringList out;
    for (int i = 0; i < combo.count(); ++i)
        out << (i == combo.currentIndex() ? QStringLiteral("*") : QString()) + combo.itemText(i) + u'='
                   + combo.itemData(i).toString();
    return out;
}

// The fillings of each door from the top as "id,id" ("-" for an empty place).
inline QStringList fillingIds(const CDoorContainer &set)
{
    QStringList out;
    for (int32_t i = 0; i < set.NumDoors(); ++i) {
        QStringList door;
        const auto d = set.gDoors.items(i);
        for (int32_t j = 0; d && j < set.NumFillings(); ++j)
            door << (d->gFillings.items(j) ? QString::number(d->gFillings.items(j)->gId) : QStringLiteral("-"));
        out << door.join(u',');
    }
    return out;
}

// A click on the viewer's entry with the id (its group shown first).
inline void clickEntry(PicViewerWidget *viewer, int32_t id)
{
    if (!viewer->shownIds().contains(id))
        viewer->SelectItem(id);
    const int position = int(viewer->shownIds().indexOf(id));
    QVERIFY2(position >= 0, qPrintable(QStringLiteral("%1 has no entry %2").arg(viewer->objectName()).arg(id)));
    QTest::mouseClick(viewer->viewport(), Qt::LeftButton, {}, viewer->entryRect(position).center());
}

} // namespace DoorProject
