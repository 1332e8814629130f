#include "DemoProject.h"
#include "DemoRun.h"
#include "PictureBox.h"
#include "SornProject.h"
#include "frmMain.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

namespace {

bool chooseNode(QTreeWidget *tree, const QString &text)
{
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        if ((*it)->text(0) == text) {
            tree->setCurrentItem(*it);
            return true;
        }
    return false;
}

bool chooseEntry(QListWidget *list, const QString &textStart)
{
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->text().startsWith(textStart)) {
            list->setCurrentItem(list->item(i));
            return true;
        }
    return false;
}

QStringList texts(const QListWidget *list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

// The pixels of the back buffer in the colour inside the rectangle of the wall (millimetres).
int pixelsIn(const PictureBox &box, const QRectF &mm, QRgb color)
{
    const QImage &image = box.surface().image();
    const QRect area = QRectF(box.surface().toDevice(mm.topLeft()), box.surface().toDevice(mm.bottomRight()))
                           .normalized()
                           .toAlignedRect()
                           .intersected(image.rect());
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            count += image.pixel(x, y) == color ? 1 : 0;
    return count;
}

} // namespace

// The program started on a demo program folder, with the demo project open: the modules frame
// previews and places a module of the catalogue, and the favourites frame lists the favourite file.
class ModulesDemoRunTest : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { DemoRun::end(); }

    void placeAModuleFromTheModulesFrame()
    {
        QVERIFY(DemoRun::start());
        frmMain &w = frmMain::instance();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.setWindowState(Qt::WindowNoState);
        w.resize(1280, 960);
        // The demo project, opened as the Open command does it: the lists follow its interior model.
        const auto project = DemoProject::build();
        QVERIFY(project);
        w.lblNoProject->hide();
        w.tabViews->setCurrentIndex(1);
        w.tabViews->setCurrentIndex(0);
        w.tvMG_NodeClick(w.tvMG->currentItem());
        w.tvFG_NodeClick(w.tvFG->currentItem());
        w.frameArticles->hide();
        w.frameModules->show();
        w.SetMarker(1150, 0, true);
        w.MakeZoom();
        w.Form_Resize();

        QVERIFY(chooseNode(w.tvMG, QStringLiteral("Wardrobe modules")));
        QVERIFY(chooseEntry(w.lvModules, QStringLiteral("Shelf tower - ")));
        QCOMPARE(int(project->gModelPreview.size()), 1);
        const QRectF tower(1150, 0, 650, 2030);
        QVERIFY(pixelsIn(*w.picDesign, tower, qRgb(200, 200, 200)) > 100);
        QCoreApplication::processEvents();
        QVERIFY(!DemoRun::saveScreenshot(w, QStringLiteral("modules-preview.png")).isEmpty());

        const size_t before = project->currentView().gItems.size();
        const Currency total = project->CalcTotal(false);
        w.sidePanelCalls.clear();
        QTest::mouseClick(w.Command1, Qt::LeftButton);
        QCOMPARE(project->currentView().gItems.size(), before + 1);
        QCOMPARE(project->currentView().gItems.back()->gModuleId, 1);
        QVERIFY(project->gModelPreview.empty());
        QVERIFY(project->CalcTotal(false) > total);
        QVERIFY(w.sidePanelCalls.contains(QStringLiteral("RecalcTotal"))); // what lblVCost shows
        QCOMPARE(pixelsIn(*w.picDesign, tower, qRgb(200, 200, 200)), 0);
        QCOMPARE(w.MarkerX, 1800.0f);
        QCoreApplication::processEvents();
        QVERIFY(!DemoRun::saveScreenshot(w, QStringLiteral("modules-placed.png")).isEmpty());

        w.frameModules->hide();
        w.frameFavourites->show();
        QVERIFY(chooseNode(w.tvFG, QStringLiteral("My favourites")));
        QVERIFY(texts(w.lvFav).contains(QStringLiteral("Wardrobe 2400.sornfav")));
        QCoreApplication::processEvents();
        QVERIFY(!DemoRun::saveScreenshot(w, QStringLiteral("modules-favourites.png")).isEmpty());
        QCOMPARE(DemoProgram::loggedDescriptions(), QStringList());
    }
};

SORN_TEST_MAIN(ModulesDemoRunTest)
#include "tst_modulesdemorun.moc"
