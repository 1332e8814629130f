/*
 * Tests the module and favourite save-to-file dialogs: their captions, layout, tab order,
 * shrink-box checks and modal results, and how ModuleSaveQuestions turns what they return into a
 * name and a shrink value. A local translator gives a few keys English texts so captions can be
 * compared. init makes a fresh one-view project the current one, and cleanup deletes leftover
 * timers and unloads both dialogs so each test meets new dialogs. RunModal and AskFileSave block
 * until the dialog closes, so each test first schedules its actions with whenShown, which polls on
 * a zero-interval timer until the dialog is loaded, visible and active.
 */
#include "CModule.h"
#include "ModuleSaveQuestions.h"
#include "OpenProject.h"
#include "ProgramState.h"
#include "ProgramStartup.h"
#include "SornProject.h"
#include "TestSupport.h"
#include "TextTranslator.h"
#include "frmSaveFavDisk.h"
#include "frmSaveModuleDisk.h"
#include "modMain.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QtTest/QtTest>

#include <functional>

namespace {

// Known keys translate; any other text comes back unchanged.
class Translator : public TextTranslator
{
public:
    // Unknown keys come back as they are, which is why the favourite dialog's title "Spara
    // favorit", which is no key, stays unchanged in dialogLayoutAndCaptions.
    QString TranslateControl(const QString &key) override
    {
        static const QHash<QString, QString> texts{
            {QStringLiteral("MNU_MODULE_SAVE_DISK"), QStringLiteral("Save module to file")},
            {QStringLiteral("GENERIC_NAME"), QStringLiteral("Name")},
            {QStringLiteral("SHRINK_MAX"), QStringLiteral("Can shrink by")},
            {QStringLiteral("GENERIC_OK"), QStringLiteral("OK")},
            {QStringLiteral("GENERIC_CANCEL"), QStringLiteral("Cancel")},
            {QStringLiteral("TITLE1"), QStringLiteral("Planner 1")}};
        return texts.value(key, key);
    }
};

QString errorLog()
{
    // Error text the program writes to error.xml in the test's program folder;
    // missingIconIsLoggedOnly searches it for the form and procedure names.
    return QString::fromUtf8(TestSupport::readFile(TestSupport::programFolder() + QStringLiteral("/error.xml")));
}

} // namespace

// The two file save dialogs of modules and favourites, and the program's save questions that show
// them.
class ModuleFileDialogsTest : public QObject
{
    Q_OBJECT

    Translator translator_;
    std::shared_ptr<SornProject> project_;
    // QPointer lets cleanup delete timers that never fired while skipping those that already
    // deleted themselves, since deleting a null pointer does nothing.
    QList<QPointer<QTimer>> timers_;

    // Acts on the dialog once it is shown modally and active.
    template <typename Dialog>
    void whenShown(std::function<void(Dialog &)> act)
    {
        auto *timer = new QTimer(this);
        timer->setInterval(0);
        // Runs on every event-loop pass, including those of the modal loop, so it can be armed
        // before the blocking call that shows the dialog and simply returns until the dialog is
        // up.
        connect(timer, &QTimer::timeout, this, [timer, act, tries = 0]() mutable {
            if (!Dialog::IsLoaded() || !Dialog::instance().isVisible())
                return;
            // Focus moves as in the program only in the active window.
            if (!Dialog::instance().isActiveWindow() && ++tries < 100) {
                // tries allows at most 99 activation attempts; after that the action runs anyway,
                // so a window manager that refuses activation cannot keep the test polling
                // forever.
                Dialog::instance().activateWindow();
                return;
            }
            // Stopped before acting so the action runs once, even while its clicks spin the event
            // loop.
            timer->stop();
            timer->deleteLater();
            act(Dialog::instance());
        });
        timers_ << timer;
        timer->start();
    }

private slots:
    void initTestCase()
    {
        ProgramStartup::InstallHosts();
        TextTranslator::install(&translator_);
    }
    void cleanupTestCase()
    {
        ProgramState::reset();
        ProgramStartup::RemoveHosts();
    }
    void init()
    {
        TestSupport::resetHome();
        ProgramState::clearMessages();
        gProductConcept() = 1;
        project_ = std::make_shared<SornProject>();
        project_->TotalViews = 1;
        project_->CreateViews();
        project_->LetWidth(2400);
        // Each test starts with this project 2400 wide as the current project, the one
        // SaveModuleDisk is given below.
        gProject() = project_;
    }
    void cleanup()
    {
        // Timers whose dialog never showed are still polling here and would act on the next test's
        // dialog.
        for (const auto &timer : timers_)
            delete timer.data();
        timers_.clear();
        // Unloading makes the next instance() build a new dialog, so typed texts from one test
        // never reach another.
        frmSaveModuleDisk::Unload();
        frmSaveFavDisk::Unload();
        ProgramState::closeProject();
        project_.reset();
    }

    // The program's questions: OK gives the typed name (and for a favourite the shrink value as a
    // number), any other end of the dialog is a cancel.
    void questionsReadTheDialogs()
    {
        ModuleSaveQuestions &questions = ModuleSaveQuestions::installed();
        whenShown<frmSaveFavDisk>([](frmSaveFavDisk &d) {
            d.txtName->setText(QStringLiteral("Hall"));
            d.txtShrinkMax->setText(QStringLiteral("150.5"));
            QTest::mouseClick(d.cmdOk, Qt::LeftButton);
        });
        // Blocks until the scheduled action presses OK; the shrink text "150.5" comes back as the
        // float 150.5.
        const auto favourite = questions.AskFileSave(CModule::FavouriteType);
        QVERIFY(favourite);
        QCOMPARE(favourite->name, QStringLiteral("Hall"));
        QCOMPARE(favourite->shrink, 150.5f);

        whenShown<frmSaveModuleDisk>([](frmSaveModuleDisk &d) {
            d.txtName->setText(QStringLiteral("Tower"));
            QTest::mouseClick(d.cmdOk, Qt::LeftButton);
        });
        const auto module = questions.AskFileSave(CModule::ModuleType);
        QVERIFY(module);
        QCOMPARE(module->name, QStringLiteral("Tower"));
        // The module dialog has no shrink box, so its answer carries 0.
        QCOMPARE(module->shrink, 0.0f);

        // Cancel and, below, the close box both give no answer, not an empty name.
        whenShown<frmSaveModuleDisk>([](frmSaveModuleDisk &d) { QTest::mouseClick(d.cmdCancel, Qt::LeftButton); });
        QVERIFY(!questions.AskFileSave(CModule::ModuleType));
        whenShown<frmSaveFavDisk>([](frmSaveFavDisk &d) { d.close(); });
        QVERIFY(!questions.AskFileSave(CModule::FavouriteType));
    }

    void dialogLayoutAndCaptions()
    {
        frmSaveModuleDisk &module = frmSaveModuleDisk::instance();
        QCOMPARE(module.windowTitle(), QStringLiteral("Save module to file"));
        QCOMPARE(module.lblName->text(), QStringLiteral("Name"));
        QCOMPARE(module.cmdOk->text(), QStringLiteral("OK"));
        QCOMPARE(module.cmdCancel->text(), QStringLiteral("Cancel"));
        // Fixed pixel sizes: the favourite dialog is 30 higher for its shrink row.
        QCOMPARE(module.size(), QSize(312, 74));
        QCOMPARE(module.txtName->geometry(), QRect(119, 8, 181, 21));
        QCOMPARE(module.txtName->maxLength(), 256);
        // Neither button is a default, which is why Enter presses nothing in
        // runModalResultsAndReuse.
        QVERIFY(!module.cmdOk->autoDefault() && !module.cmdOk->isDefault());
        QVERIFY(!module.cmdCancel->autoDefault() && !module.cmdCancel->isDefault());
        QCOMPARE(module.cmdOk->font().family(), QStringLiteral("Tahoma"));

        frmSaveFavDisk &favourite = frmSaveFavDisk::instance();
        QCOMPARE(favourite.windowTitle(), QStringLiteral("Spara favorit"));
        QCOMPARE(favourite.lblShrinkMax->text(), QStringLiteral("Can shrink by"));
        QCOMPARE(favourite.txtShrinkMax->text(), QStringLiteral("0"));
        QCOMPARE(favourite.txtName->text(), QString());
        QCOMPARE(favourite.size(), QSize(312, 104));

        // The save translates the caption once more: a caption that is no key stays as it is.
        whenShown<frmSaveFavDisk>([](frmSaveFavDisk &d) {
            QCOMPARE(d.windowTitle(), QStringLiteral("Spara favorit"));
            QTest::mouseClick(d.cmdCancel, Qt::LeftButton);
        });
        // After Cancel the dialog stays loaded; only the close box unloads it.
        CModule().SaveModuleDisk(project_, CModule::FavouriteType);
        QVERIFY(frmSaveFavDisk::IsLoaded());
    }

    // The tab order, starting from the control that has the focus when the dialog opens.
    void dialogTabOrder()
    {
        QStringList moduleOrder, favouriteOrder;
        // Four steps with a Tab after each, so the fourth entry shows where the order wraps: the
        // module dialog starts on cmdCancel and is back on it after three Tabs.
        const auto walk = [](QDialog &d, QStringList &order) {
            for (int i = 0; i < 4; ++i) {
                order << d.focusWidget()->objectName();
                QTest::keyClick(d.focusWidget(), Qt::Key_Tab);
            }
        };
        whenShown<frmSaveModuleDisk>([&](frmSaveModuleDisk &d) {
            walk(d, moduleOrder);
            d.cmdCancel_Click();
        });
        // 2 is the Cancel result, 1 the OK result.
        QCOMPARE(frmSaveModuleDisk::instance().RunModal(), 2);
        whenShown<frmSaveFavDisk>([&](frmSaveFavDisk &d) {
            walk(d, favouriteOrder);
            d.cmdCancel_Click();
        });
        QCOMPARE(frmSaveFavDisk::instance().RunModal(), 2);
        QCOMPARE(moduleOrder, (QStringList{QStringLiteral("cmdCancel"), QStringLiteral("cmdOk"), QStringLiteral("txtName"),
                                           QStringLiteral("cmdCancel")}));
        QCOMPARE(favouriteOrder, (QStringList{QStringLiteral("txtName"), QStringLiteral("cmdOk"), QStringLiteral("cmdCancel"),
                                              QStringLiteral("txtShrinkMax")}));
    }

    void shrinkBoxHoldsTheFocus_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("accepted");
        // Empty or letter text is refused: Tab does not leave the box and Cancel does not close
        // the dialog; "0" and "150" are accepted.
        QTest::newRow("empty") << "" << false;
        QTest::newRow("letters") << "abc" << false;
        QTest::newRow("zero") << "0" << true;
        QTest::newRow("a number") << "150" << true;
    }
    void shrinkBoxHoldsTheFocus()
    {
        QFETCH(QString, text);
        QFETCH(bool, accepted);
        QString afterTab;
        bool okPressed = false, cancelPressed = false;
        whenShown<frmSaveFavDisk>([&](frmSaveFavDisk &d) {
            d.txtShrinkMax->setFocus();
            d.txtShrinkMax->setText(text);
            QTest::keyClick(d.txtShrinkMax, Qt::Key_Tab);
            afterTab = d.focusWidget()->objectName();
            d.txtShrinkMax->setFocus();
            QTest::mouseClick(d.cmdCancel, Qt::LeftButton);
            // Cancel left the dialog open only for refused text; then OK must hold it too with the
            // focus kept in the box, and a valid "7" lets Cancel close it so RunModal returns.
            cancelPressed = !d.isVisible();
            if (!cancelPressed) {
                QTest::mouseClick(d.cmdOk, Qt::LeftButton);
                okPressed = !d.isVisible();
                QCOMPARE(d.focusWidget(), d.txtShrinkMax);
                d.txtShrinkMax->setText(QStringLiteral("7"));
                QTest::mouseClick(d.cmdCancel, Qt::LeftButton);
            }
        });
        QCOMPARE(frmSaveFavDisk::instance().RunModal(), 2);
        QCOMPARE(afterTab, accepted ? QStringLiteral("txtName") : QStringLiteral("txtShrinkMax"));
        QCOMPARE(cancelPressed, accepted);
        // OK never closes here: accepted rows close on Cancel first, refused rows hold OK.
        QVERIFY(!okPressed);
    }

    // Enter and Esc press nothing; OK gives 1 and Cancel 2, and the dialog keeps its texts.
    void runModalResultsAndReuse()
    {
        int enterEscLeftItOpen = -1;
        whenShown<frmSaveFavDisk>([&](frmSaveFavDisk &d) {
            d.txtName->setFocus();
            QTest::keyClicks(d.txtName, QStringLiteral("Hall"));
            QTest::keyClick(d.txtName, Qt::Key_Return);
            QTest::keyClick(d.txtName, Qt::Key_Enter);
            QTest::keyClick(d.txtName, Qt::Key_Escape);
            // bool stored in an int, so 1 means all three keys left the dialog shown and -1 that
            // the action never ran.
            enterEscLeftItOpen = d.isVisible();
            d.txtShrinkMax->setText(QStringLiteral("150"));
            QTest::mouseClick(d.cmdOk, Qt::LeftButton);
        });
        QCOMPARE(frmSaveFavDisk::instance().RunModal(), 1);
        QCOMPARE(enterEscLeftItOpen, 1);
        QVERIFY(!frmSaveFavDisk::instance().isVisible());

        QStringList seen;
        whenShown<frmSaveFavDisk>([&](frmSaveFavDisk &d) {
            seen << d.txtName->text() << d.txtShrinkMax->text();
            QTest::mouseClick(d.cmdCancel, Qt::LeftButton);
        });
        QCOMPARE(frmSaveFavDisk::instance().RunModal(), 2);
        // Reopened after OK or Cancel, the same dialog shows the texts of its last use.
        QCOMPARE(seen, (QStringList{QStringLiteral("Hall"), QStringLiteral("150")}));

        // The close box counts as Cancel and discards the dialog; the next use starts afresh.
        whenShown<frmSaveFavDisk>([](frmSaveFavDisk &d) { d.close(); });
        QCOMPARE(frmSaveFavDisk::instance().RunModal(), 2);
        // The close box unloads the dialog, so instance() builds a new one with an empty name and
        // "0".
        QVERIFY(!frmSaveFavDisk::IsLoaded());
        QCOMPARE(frmSaveFavDisk::instance().txtName->text(), QString());
        QCOMPARE(frmSaveFavDisk::instance().txtShrinkMax->text(), QStringLiteral("0"));

        whenShown<frmSaveModuleDisk>([](frmSaveModuleDisk &d) {
            d.txtName->setText(QStringLiteral("x"));
            QTest::mouseClick(d.cmdOk, Qt::LeftButton);
        });
        QCOMPARE(frmSaveModuleDisk::instance().RunModal(), 1);
        whenShown<frmSaveModuleDisk>([](frmSaveModuleDisk &d) { d.close(); });
        QCOMPARE(frmSaveModuleDisk::instance().RunModal(), 2);
        QVERIFY(!frmSaveModuleDisk::IsLoaded());
    }

    // A missing window icon is logged; the load goes on and the shrink box still starts at "0".
    void missingIconIsLoggedOnly()
    {
        // The icon is absent from the test's program folder, so loading the favourite dialog logs
        // a Form_Load failure but still finishes.
        QVERIFY(!QFile::exists(TestSupport::programFolder() + QStringLiteral("/img/Icons/sorn1.ico")));
        QCOMPARE(frmSaveFavDisk::instance().txtShrinkMax->text(), QStringLiteral("0"));
        const QString log = errorLog();
        QVERIFY(log.contains(QStringLiteral("frmSaveFavDisk")));
        QVERIFY(log.contains(QStringLiteral("Form_Load")));
    }
};

SORN_TEST_MAIN(ModuleFileDialogsTest)
#include "tst_modulefiledialogs.moc"
