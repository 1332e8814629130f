/*
 * Tests the module and favourite save dialogs, each test on its own numbered copy of the demo
 * catalogue plus a Solutions picture folder holding two jpg files and a subfolder. A fixture
 * translator supplies one real text; untranslated keys come back in brackets, as the title and
 * label checks show. whenShown arms a zero-interval timer that waits until the modal dialog is
 * loaded and visible and then acts on it, so the RunModal or save question called next gets its
 * answer from inside its own event loop. The tests cover how ModuleSaveQuestions reads the fields,
 * which groups and pictures each dialog lists, the missing-folder message, when the lists are read
 * again, the twip geometry and tab order, and how the shrink field holds OK. RunModal gives 1 for
 * OK and 2 for the close box or cancel.
 */
#include "../catalogue/CatalogueFixture.h"
#include "../catalogue/SmallCatalogue.h"
#include "CModule.h"
#include "ModuleCatalogue.h"
#include "ModuleSaveQuestions.h"
#include "OpenProject.h"
#include "ProgramFolder.h"
#include "ProgramStartup.h"
#include "ProgramState.h"
#include "SornProject.h"
#include "Twips.h"
#include "frmSaveFav.h"
#include "frmSaveModule.h"
#include "modMain.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest/QtTest>

#include <functional>

namespace {

// All item texts in list order; text typed into an editable combo is not an item, so after typing
// "Hobby room" the count stays 5.
QStringList entries(const QComboBox *box)
{
    QStringList list;
    for (int i = 0; i < box->count(); ++i)
        list << box->itemText(i);
    return list;
}

// The controls that take the focus one after the other with Tab, from the first.
QStringList tabOrder(QWidget *dialog, int count)
{
    // The walk starts at the widget that has the focus when the dialog is shown.
    QStringList order;
    QWidget *w = dialog->focusWidget();
    for (int i = 0; i < count && w; ++i) {
        // The focus can sit on an unnamed inner child, such as the line edit inside an editable
        // combo, so the walk climbs to the nearest named ancestor; with none it records an empty
        // string.
        QWidget *named = w;
        while (named && named->objectName().isEmpty())
            named = named->parentWidget();
        order << (named ? named->objectName() : QString());
        QWidget *next = w->nextInFocusChain();
        // Widgets that Tab skips are passed over: no Tab focus, a focus proxy, or disabled. The
        // loop stops on wrapping back to w, so a dialog with a single focusable widget repeats
        // that name.
        while (next != w && (!(next->focusPolicy() & Qt::TabFocus) || next->focusProxy() || !next->isEnabled()))
            next = next->nextInFocusChain();
        w = next;
    }
    return order;
}

} // namespace

// The two database save dialogs on a copy of the demo catalogue, shown by the program's save
// questions.
class ModuleSaveDialogsTest : public QObject
{
    Q_OBJECT

    Fixture::Translator translator_;
    // Each init builds a new file name from copies_: dialogs1.db, dialogs2.db and so on.
    QString database_;
    int copies_ = 0;
    // Every timer armed in the current test; cleanup deletes them all, which also stops any that
    // never found its dialog.
    QList<QTimer *> timers_;

    template <typename Dialog>
    void whenShown(std::function<void(Dialog &)> act)
    {
        auto *timer = new QTimer(this);
        timers_ << timer;
        timer->setInterval(0);
        // act is captured by value, and the timer is stopped before act runs, so each arming acts
        // on one showing only.
        connect(timer, &QTimer::timeout, this, [timer, act] {
            if (!Dialog::IsLoaded() || !Dialog::instance().isVisible())
                return;
            timer->stop();
            act(Dialog::instance());
        });
        timer->start();
    }

    // init deletes and rebuilds this folder before each test; the missing-folder message shows the
    // path with native separators.
    QString solutions() const { return ProgramFolder::file(QStringLiteral("\\img\\Solutions")); }

private slots:
    void initTestCase()
    {
        // The only translated text; the missing-folder test expects it followed by " : " and the
        // folder path.
        translator_.texts.insert(QStringLiteral("ERROR_NO_FOLDER"), QStringLiteral("The folder is missing"));
        ProgramStartup::InstallHosts();
        TextTranslator::install(&translator_);
        CatalogueProcedures::install();
        gProductConcept() = 1;
    }
    void cleanupTestCase()
    {
        frmSaveModule::Unload();
        frmSaveFav::Unload();
        ProgramState::reset();
        ProgramStartup::RemoveHosts();
    }
    void init()
    {
        // Both dialogs are unloaded so each test's instance() loads them afresh and reads the
        // groups and pictures from the new copy.
        frmSaveModule::Unload();
        frmSaveFav::Unload();
        TestSupport::messages().clear();
        // The old connection is reset before connecting to this test's copy.
        resetGCon();
        database_ = QDir(qEnvironmentVariable("SORN_TEST_HOME")).filePath(QStringLiteral("dialogs%1.db").arg(++copies_));
        QFile::remove(database_);
        QVERIFY(QFile::copy(TestSupport::demoCatalogue(), database_));
        QFile(database_).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        QVERIFY(gCon().Connect(QStringLiteral("sqlite:") + database_));
        // Two pictures and a subfolder: the favourite dialog lists the files sorted (bedroom.jpg
        // before kids.jpg) and leaves out the folder.
        QDir(solutions()).removeRecursively();
        QDir().mkpath(solutions());
        TestSupport::writeFile(solutions() + QStringLiteral("/kids.jpg"), "k");
        TestSupport::writeFile(solutions() + QStringLiteral("/bedroom.jpg"), "b");
        QDir().mkpath(solutions() + QStringLiteral("/sub"));
    }
    void cleanup()
    {
        qDeleteAll(timers_);
        timers_.clear();
        ProgramState::closeProject();
    }

    // The program's questions read each field from its own control after OK; Cancel is no answer.
    void questionsReadTheDialogs()
    {
        // AskDatabaseSave returns the answer read from the dialog after OK, or null after Cancel.
        ModuleSaveQuestions &questions = ModuleSaveQuestions::installed();
        whenShown<frmSaveModule>([](frmSaveModule &d) {
            d.cGroups->setEditText(QStringLiteral("Hobby room"));
            d.txtName->setText(QStringLiteral("Bench"));
            d.txtDesc->setText(QStringLiteral("Low bench"));
            d.txtArticle->setText(QStringLiteral("A-7"));
            d.cmdOk->click();
        });
        const auto module = questions.AskDatabaseSave(CModule::ModuleType);
        QVERIFY(module);
        // A module answer has no picture, and its shrink is 0.
        QCOMPARE((QStringList{module->group, module->name, module->description, module->article, module->picture}),
                 (QStringList{QStringLiteral("Hobby room"), QStringLiteral("Bench"), QStringLiteral("Low bench"),
                              QStringLiteral("A-7"), QString()}));
        QCOMPARE(module->shrink, 0.0f);

        whenShown<frmSaveFav>([](frmSaveFav &d) {
            // The favourite combo is not editable, so setCurrentText selects the matching entry;
            // "150.5" is read back as the float 150.5.
            d.cGroups->setCurrentText(QStringLiteral("My favourites"));
            d.txtName->setText(QStringLiteral("Wall"));
            d.txtArticle->setText(QStringLiteral("F-2"));
            d.cImages->setCurrentText(QStringLiteral("kids.jpg"));
            d.txtShrinkMax->setText(QStringLiteral("150.5"));
            d.cmdOk->click();
        });
        const auto favourite = questions.AskDatabaseSave(CModule::FavouriteType);
        QVERIFY(favourite);
        QCOMPARE((QStringList{favourite->group, favourite->name, favourite->description, favourite->article, favourite->picture}),
                 (QStringList{QStringLiteral("My favourites"), QStringLiteral("Wall"), QString(), QStringLiteral("F-2"),
                              QStringLiteral("kids.jpg")}));
        QCOMPARE(favourite->shrink, 150.5f);

        whenShown<frmSaveModule>([](frmSaveModule &d) { d.cmdCancel->click(); });
        QVERIFY(!questions.AskDatabaseSave(CModule::ModuleType));
    }

    void moduleDialogListsTheConceptsModuleGroups()
    {
        // A module group of the other concept only, and a favourite group: neither is offered.
        QVERIFY(gCon().GetRecordset(QStringLiteral("insert into module_groups (name, type_id, guid) values ('Concept 4 only', 1, 'G4')"))
                    .isValid());
        // The group added above is linked through its guid only to concept 4, while
        // gProductConcept is 1, so it must not be offered.
        QVERIFY(gCon().GetRecordset(QStringLiteral("insert into pc_rows (pc_id, guid) values (4, 'G4')")).isValid());
        frmSaveModule &dialog = frmSaveModule::instance();
        QCOMPARE(entries(dialog.cGroups), QStringList({QStringLiteral("Modules"), QStringLiteral("Wardrobe modules"),
                                                       QStringLiteral("Shoe modules"), QStringLiteral("shelf_units"),
                                                       QStringLiteral("Corner modules")}));
        // No group is preselected and the edit text is empty.
        QCOMPARE(dialog.cGroups->currentIndex(), -1);
        QCOMPARE(dialog.cGroups->currentText(), QString());
        QVERIFY(dialog.cGroups->isEditable());
        QCOMPARE(dialog.txtName->text(), QString());
        QCOMPARE(dialog.txtName->maxLength(), 256);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("[MNU_MODULE_SAVE_DB]"));
        QCOMPARE(dialog.findChild<QLabel *>(QStringLiteral("lblGroup"))->text(), QStringLiteral("[GENERIC_GROUP]"));
        // The missing window icon is logged; the lists were filled all the same.
        QVERIFY(CatalogueFixture::errorLog().contains(QStringLiteral("frmSaveModule")));

        // A typed group is what the caller reads.
        whenShown<frmSaveModule>([](frmSaveModule &d) {
            d.cGroups->setEditText(QStringLiteral("Hobby room"));
            d.cmdOk->click();
        });
        // After OK the typed group stays the current text, but it is not added to the list: there
        // are still 5 entries.
        QCOMPARE(dialog.RunModal(), 1);
        QCOMPARE(dialog.cGroups->currentText(), QStringLiteral("Hobby room"));
        QCOMPARE(entries(dialog.cGroups).size(), 5);
    }

    void favouriteDialogListsEveryFavouriteGroupAndThePictures()
    {
        frmSaveFav &dialog = frmSaveFav::instance();
        const QStringList groups = entries(dialog.cGroups);
        // Every favourite group is listed (8 here), with no module groups; the first is selected,
        // and the combo cannot be edited.
        QCOMPARE(groups.size(), 8);
        QCOMPARE(groups.first(), QStringLiteral("Solutions"));
        QVERIFY(groups.contains(QStringLiteral("My favourites")));
        QVERIFY(!groups.contains(QStringLiteral("Modules")));
        QCOMPARE(dialog.cGroups->currentIndex(), 0);
        QVERIFY(!dialog.cGroups->isEditable());
        // Only the pictures in the Solutions folder, sorted, with the first preselected; shrink
        // starts at "0", and no message is shown.
        QCOMPARE(entries(dialog.cImages), QStringList({QStringLiteral("bedroom.jpg"), QStringLiteral("kids.jpg")}));
        QCOMPARE(dialog.cImages->currentText(), QStringLiteral("bedroom.jpg"));
        QCOMPARE(dialog.txtShrinkMax->text(), QStringLiteral("0"));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("[SAVE_FAVORITE]"));
        QCOMPARE(int(TestSupport::messages().shown().size()), 0);
    }

    void missingSolutionsFolderIsReported()
    {
        // The folder is removed after init built it; the scripted Ok answers the one OK-only box
        // the dialog shows while loading.
        QDir(solutions()).removeRecursively();
        TestSupport::messages().answer(Msg::Ok);
        frmSaveFav &dialog = frmSaveFav::instance();
        QCOMPARE(int(TestSupport::messages().shown().size()), 1);
        const Msg::Box box = TestSupport::messages().shown()[0].box;
        QCOMPARE(box.text, QStringLiteral("The folder is missing : ") + QDir::toNativeSeparators(solutions()));
        QCOMPARE(box.buttons(), int(Msg::OkOnly));
        QCOMPARE(dialog.cImages->count(), 0);
        QCOMPARE(dialog.txtShrinkMax->text(), QStringLiteral("0"));
        QCOMPARE(dialog.cGroups->currentIndex(), 0);

        // Saving still works, with an empty picture name.
        auto project = std::make_shared<SornProject>();
        project->TotalViews = 1;
        project->CreateViews();
        project->LetWidth(2400);
        gProject() = project;
        whenShown<frmSaveFav>([](frmSaveFav &d) {
            d.txtName->setText(QStringLiteral("No picture"));
            d.cmdOk->click();
        });
        // errorOf gives 0 when the save raises no error; the stored picture is an empty string,
        // not NULL.
        QCOMPARE(TestSupport::errorOf([&] { CModule().Save(project, CModule::FavouriteType); }), 0);
        ResultSet row = gCon().GetRecordset(QStringLiteral("select image_preview, mg_id from modules where name = 'No picture'"));
        QVERIFY(!row.atEnd());
        QCOMPARE(row.value(0), QVariant(QStringLiteral("")));
        QCOMPARE(row.value(1).toInt(), 3);
    }

    void newGroupShowsAfterAFreshLoad()
    {
        auto project = std::make_shared<SornProject>();
        project->TotalViews = 1;
        project->CreateViews();
        gProject() = project;
        whenShown<frmSaveModule>([](frmSaveModule &d) {
            d.cGroups->setEditText(QStringLiteral("Attic modules"));
            d.txtName->setText(QStringLiteral("Low"));
            d.cmdOk->click();
        });
        QCOMPARE(TestSupport::errorOf([&] { CModule().Save(project, CModule::ModuleType); }), 0);

        // Still loaded: the list as it was read, the previous entries kept.
        QVERIFY(frmSaveModule::IsLoaded());
        QVERIFY(!entries(frmSaveModule::instance().cGroups).contains(QStringLiteral("Attic modules")));
        QCOMPARE(frmSaveModule::instance().txtName->text(), QStringLiteral("Low"));
        // The close box discards the dialog; the next use reads the groups again.
        whenShown<frmSaveModule>([](frmSaveModule &d) { d.close(); });
        // The close box gives 2 and unloads the dialog; the next instance() reads the groups
        // again, now including the new one, with the name field empty.
        QCOMPARE(frmSaveModule::instance().RunModal(), 2);
        QVERIFY(!frmSaveModule::IsLoaded());
        QVERIFY(entries(frmSaveModule::instance().cGroups).contains(QStringLiteral("Attic modules")));
        QCOMPARE(frmSaveModule::instance().txtName->text(), QString());
    }

    void layoutTabOrderAndPlace()
    {
        frmSaveModule &module = frmSaveModule::instance();
        // Sizes and positions are given in twips and converted with Twips::toPixels.
        QCOMPARE(module.size(), QSize(Twips::toPixels(4710), Twips::toPixels(2880)));
        QCOMPARE(module.findChild<QComboBox *>(QStringLiteral("cGroups"))->geometry(),
                 QRect(Twips::toPixels(1815), Twips::toPixels(1095), Twips::toPixels(2745), Twips::toPixels(315)));
        QPoint place;
        QStringList order;
        whenShown<frmSaveModule>([&](frmSaveModule &d) {
            // The position and focus chain are read while the dialog is shown.
            place = d.geometry().topLeft();
            order = tabOrder(&d, 6);
            d.cmdCancel->click();
        });
        QCOMPARE(module.RunModal(), 2);
        QCOMPARE(place, QPoint(Twips::toPixels(4230), Twips::toPixels(3225)));
        // The module dialog's Tab order starts at txtName and ends at txtDesc; the favourite
        // dialog's starts at cmdCancel.
        QCOMPARE(order, QStringList({QStringLiteral("txtName"), QStringLiteral("cGroups"), QStringLiteral("txtArticle"),
                                     QStringLiteral("cmdOk"), QStringLiteral("cmdCancel"), QStringLiteral("txtDesc")}));

        frmSaveFav &favourite = frmSaveFav::instance();
        QCOMPARE(favourite.size(), QSize(Twips::toPixels(4680), Twips::toPixels(2865)));
        whenShown<frmSaveFav>([&](frmSaveFav &d) {
            order = tabOrder(&d, 7);
            d.cmdOk->click();
        });
        QCOMPARE(favourite.RunModal(), 1);
        QCOMPARE(order, QStringList({QStringLiteral("cmdCancel"), QStringLiteral("cmdOk"), QStringLiteral("txtArticle"),
                                     QStringLiteral("cGroups"), QStringLiteral("txtName"), QStringLiteral("cImages"),
                                     QStringLiteral("txtShrinkMax")}));
    }

    void enterAndEscapePressNothing()
    {
        frmSaveModule &dialog = frmSaveModule::instance();
        bool visible = false;
        whenShown<frmSaveModule>([&](frmSaveModule &d) {
            // Return, Enter and Escape on the name field neither accept nor reject: the dialog is
            // still visible afterwards, and the 1 comes from the OK click.
            for (const int key : {int(Qt::Key_Return), int(Qt::Key_Enter), int(Qt::Key_Escape)})
                QTest::keyClick(d.txtName, Qt::Key(key));
            visible = d.isVisible();
            d.cmdOk->click();
        });
        QCOMPARE(dialog.RunModal(), 1);
        QVERIFY(visible);
    }

    void shrinkBoxHoldsTheFocus_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("leaves");
        // Empty or non-numeric shrink text keeps OK from closing the dialog; "0" and "150" let it
        // close.
        QTest::newRow("empty") << QString() << false;
        QTest::newRow("abc") << QStringLiteral("abc") << false;
        QTest::newRow("0") << QStringLiteral("0") << true;
        QTest::newRow("150") << QStringLiteral("150") << true;
    }
    void shrinkBoxHoldsTheFocus()
    {
        QFETCH(QString, text);
        QFETCH(bool, leaves);
        frmSaveFav &dialog = frmSaveFav::instance();
        bool stayed = false;
        bool stayedAfterCancel = false;
        whenShown<frmSaveFav>([&](frmSaveFav &d) {
            d.txtShrinkMax->setFocus();
            d.txtShrinkMax->setText(text);
            // When OK is refused, Cancel is refused too while the bad text remains, and only
            // close() ends the dialog, with 2, unloading it; when OK is accepted the result is 1
            // and the dialog stays loaded.
            d.cmdOk->click();
            stayed = d.isVisible();
            if (stayed) {
                // Cancel does nothing either; only the close box ends the dialog.
                d.cmdCancel->click();
                stayedAfterCancel = d.isVisible();
                d.close();
            }
        });
        const int result = dialog.RunModal();
        QCOMPARE(stayed, !leaves);
        QCOMPARE(stayedAfterCancel, !leaves);
        QCOMPARE(result, leaves ? 1 : 2);
        QCOMPARE(frmSaveFav::IsLoaded(), leaves);
    }
};

SORN_TEST_MAIN(ModuleSaveDialogsTest)
#include "tst_modulesavedialogs.moc"
