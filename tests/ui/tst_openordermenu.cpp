/*
 * Tests the File menu's open-order entry against a loaded copy of the archive, with the program's
 * hosts installed and language 1 created before any test. One test checks where the entry sits in
 * the File menu and what its caption says. The other triggers the entry, lets a queued callback
 * act inside the list window that opens, and checks the project that results.
 */
#include "../documents/ArchiveFixture.h"
#include "CLanguage.h"
#include "CatalogueLoader.h"
#include "OpenProject.h"
#include "ProgramStartup.h"
#include "ProgramState.h"
#include "SornProject.h"
#include "frmMain.h"
#include "frmOrderList.h"
#include "modMain.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest/QtTest>

// The File menu's entry that lists the archived orders and opens one, with the program's hosts.
class OpenOrderMenuTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(ArchiveFixture::loadCopy());
        ProgramStartup::InstallHosts();
        QVERIFY(gLanguage().Create(gCon(), 1));
    }
    void cleanupTestCase()
    {
        // Teardown runs in the reverse order of setup, starting with the main window.
        frmMain::release();
        ProgramState::reset();
        ProgramStartup::RemoveHosts();
    }

    void entryFollowsTheSaveEntries()
    {
        frmMain &main = frmMain::instance();
        QStringList names;
        for (QAction *action : main.mnuFile->actions())
            names << (action->isSeparator() ? QStringLiteral("-") : action->objectName());
        const qsizetype favourite = names.indexOf(QStringLiteral("mnuFavSaveDisk"));
        // Requiring more than 0 rejects both -1, meaning not found, and a favourite entry that
        // stands first in the menu.
        QVERIFY(favourite > 0);
        QCOMPARE(names.mid(favourite, 4), (QStringList{QStringLiteral("mnuFavSaveDisk"), QStringLiteral("-"),
                                                       QStringLiteral("mnuOpenOrder"), QStringLiteral("-")}));
        QCOMPARE(main.mnuOpenOrder->text(), QStringLiteral("Open order..."));
    }

    // The entry shows the window modally; choosing the demo's order opens it as the open project.
    void opensTheChosenOrder()
    {
        // Clearing the project first means the checks below can only pass if the order was opened.
        gProject().reset();
        QStringList shown;
        // The zero-delay timer fires inside the modal window's event loop, because trigger()
        // returns only after the window closes; clicking OK is what ends that loop.
        QTimer::singleShot(0, this, [&shown] {
            frmOrderList *window = nullptr;
            for (QWidget *widget : QApplication::topLevelWidgets())
                if (auto *list = qobject_cast<frmOrderList *>(widget); list && list->isVisible())
                    window = list;
            // If no list window is visible, nothing is collected, so the comparison of the shown
            // rows below fails.
            if (!window)
                return;
            QVERIFY(window->isModal());
            QTreeWidget &list = *window->lvOrders;
            for (int i = 0; i < list.topLevelItemCount(); ++i)
                shown << list.topLevelItem(i)->text(0);
            list.topLevelItem(0)->setSelected(true);
            window->cmdOK->click();
        });
        frmMain::instance().mnuOpenOrder->trigger();
        QCOMPARE(shown, QStringList{QStringLiteral("A-10042")});
        QVERIFY(gProject());
        QCOMPARE(gProject()->gProjectId, 1);
        QCOMPARE(gProject()->Name, QStringLiteral("Bedroom closet"));
        // When no modal widget remains, the list window has closed after OK.
        QVERIFY(!QApplication::activeModalWidget());
    }
};

SORN_TEST_MAIN(OpenOrderMenuTest)
#include "tst_openordermenu.moc"
