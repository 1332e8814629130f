/*
 * Tests the File menu entries that save the current wall view as a module or a favourite file:
 * where they stand in the menu, their texts, that they do nothing without a project, and that the
 * files they write load back with the view's item. initTestCase opens the demo catalogue, language
 * and hosts and creates both module folders, so saves have somewhere to write. The dialogs run
 * modally inside trigger(), so nameFileWhenShown is always armed before the entry is triggered.
 */
#include "../catalogue/CatalogueFixture.h"
#include "CLanguage.h"
#include "CModule.h"
#include "CatalogueLoader.h"
#include "OpenProject.h"
#include "ProgramStartup.h"
#include "ProgramState.h"
#include "SornProject.h"
#include "TestSupport.h"
#include "frmMain.h"
#include "frmSaveFavDisk.h"
#include "frmSaveModuleDisk.h"
#include "modMain.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QtTest/QtTest>

// The File menu's commands that save the current wall view as a module or favourite file.
class ModuleMenuTest : public QObject
{
    Q_OBJECT

    // Names the file in the dialog once it is shown, and presses OK.
    template <typename Dialog>
    void nameFileWhenShown(const QString &name)
    {
        auto *timer = new QTimer(this);
        timer->setInterval(0);
        // Polls until the dialog is visible, then acts once; unlike the dialog tests there is no
        // activation wait, since only the name and a click matter. A timer whose dialog never
        // shows keeps polling until the test object goes.
        connect(timer, &QTimer::timeout, this, [timer, name] {
            if (!Dialog::IsLoaded() || !Dialog::instance().isVisible())
                return;
            timer->stop();
            timer->deleteLater();
            Dialog::instance().txtName->setText(name);
            // click() emits the button's signal without a real mouse event.
            Dialog::instance().cmdOk->click();
        });
        timer->start();
    }

private slots:
    void initTestCase()
    {
        gProductConcept() = 1;
        QVERIFY(CatalogueFixture::openDemo());
        ProgramStartup::InstallHosts();
        QVERIFY(gLanguage().Create(gCon(), 1));
        modMain::LoadCatalogue(CatalogueFixture::selection());
        // Without these folders the saves below would have nowhere to write.
        QDir().mkpath(CModule::ModuleFolder(CModule::ModuleType));
        QDir().mkpath(CModule::ModuleFolder(CModule::FavouriteType));
    }
    void cleanupTestCase()
    {
        frmSaveModuleDisk::Unload();
        frmSaveFavDisk::Unload();
        frmMain::release();
        ProgramState::reset();
        ProgramStartup::RemoveHosts();
    }

    void entriesFollowTheSaveEntries()
    {
        frmMain &main = frmMain::instance();
        QStringList names;
        for (QAction *action : main.mnuFile->actions())
            names << (action->isSeparator() ? QStringLiteral("-") : action->objectName());
        const qsizetype module = names.indexOf(QStringLiteral("mnuModuleSaveDisk"));
        QVERIFY(module > names.indexOf(QStringLiteral("mnuFileOpen")));
        // Each database entry stands before its file entry.
        QCOMPARE(names.mid(module - 1, 5), (QStringList{QStringLiteral("mnuModuleSaveDB"), QStringLiteral("mnuModuleSaveDisk"),
                                                        QStringLiteral("mnuFavSaveDB"), QStringLiteral("mnuFavSaveDisk"),
                                                        QStringLiteral("-")}));
        QCOMPARE(main.mnuModuleSaveDisk->text(), QStringLiteral("Save module to file..."));
        QCOMPARE(main.mnuFavSaveDisk->text(), QStringLiteral("Save favourite to file..."));
        QVERIFY(main.mnuModuleSaveDisk->isEnabled() && main.mnuFavSaveDisk->isEnabled());
    }

    void nothingWithoutAProject()
    {
        // With no current project neither entry shows its dialog.
        gProject().reset();
        frmMain::instance().mnuModuleSaveDisk->trigger();
        frmMain::instance().mnuFavSaveDisk->trigger();
        QVERIFY(!frmSaveModuleDisk::IsLoaded());
        QVERIFY(!frmSaveFavDisk::IsLoaded());
    }

    void savesTheCurrentView()
    {
        auto project = std::make_shared<SornProject>();
        project->TotalViews = 1;
        project->CreateViews();
        project->LetHeight(2400);
        project->LetWidth(1000);
        auto standard = std::make_shared<cItem>();
        standard->gId = 101;
        standard->gV = AxisVector(100, 0, 0);
        // One standard at 100, 25 wide and 2000 high, is the only item of the view, so the module
        // file loads with one child.
        standard->gCV = AxisVector(25, 2000, 30);
        project->gViews[0]->gItems.push_back(standard);
        gProject() = project;

        nameFileWhenShown<frmSaveModuleDisk>(QStringLiteral("Menu module"));
        frmMain::instance().mnuModuleSaveDisk->trigger();
        // Opened from the menu, the dialog's caption is the menu entry's text.
        QCOMPARE(frmSaveModuleDisk::instance().windowTitle(), QStringLiteral("Save module to file..."));
        nameFileWhenShown<frmSaveFavDisk>(QStringLiteral("Menu favourite"));
        frmMain::instance().mnuFavSaveDisk->trigger();

        CModule module;
        // The saved file is named from the typed name plus the type's extension.
        QCOMPARE(module.LoadModuleDisk(CModule::ModuleType, QStringLiteral("Menu module.sornmod"), false)->gChilds.size(), size_t(1));
        CModule favourite;
        const auto root = favourite.LoadModuleDisk(CModule::FavouriteType, QStringLiteral("Menu favourite.sornfav"), false);
        QCOMPARE(root->gChilds.front()->gV[1], 100.0f);
        // The favourite also records the width of the project it was saved from, here 1000.
        QCOMPARE(favourite.gProjectWidth, 1000.0);
    }
};

SORN_TEST_MAIN(ModuleMenuTest)
#include "tst_modulemenu.moc"
