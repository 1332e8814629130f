/*
 * Drives the main window's file commands through Qt Test: New, Open, Save, Save as, Print and
 * Preview, the question asked on closing, the toolbar and shortcuts, the project status panel, the
 * sellers list, help and the window's hosts. Each test makes or loads a project, queues answers
 * for message boxes and file or printer dialogs, runs a window command, and then reads back the
 * open project, the widgets, the files on disk and the error log. FakeWizard, CountingPrinter,
 * BrokenPrinter and TaxTranslator are installed in place of the wizard, the printer and the
 * translator, so each outcome can be chosen. Per-test state (scripted dialogs, wizard log,
 * messages, the log file, the open project) is reset in init and cleanup. The run-wide state (demo
 * catalogue, window, temporary folder, saved demo file) is set up once in initTestCase.
 */
#include "../catalogue/CatalogueFixture.h"
#include "CDBArticle.h"
#include "AtomicFile.h"
#include "CDoorContainer.h"
#include "CModule.h"
#include "CSornDocument.h"
#include "CView.h"
#include "CatalogueFacts.h"
#include "CatalogueLists.h"
#include "CmnDlg.h"
#include "ControlHost.h"
#include "DemoProgram.h"
#include "DemoProject.h"
#include "FileViewer.h"
#include "MainWindowFixture.h"
#include "MainOrderListHost.h"
#include "MoneyFormat.h"
#include "NewProjectWizard.h"
#include "PictureBox.h"
#include "PrintOutput.h"
#include "PrinterSurface.h"
#include "PrivateProfile.h"
#include "ProgramStartup.h"
#include "WarningCanvas.h"
#include "modExtra.h"
#include "modPrint.h"
#include "modSellers.h"
#include "modUndo.h"
#include "frmPreview.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolBar>
#include <QTreeWidget>

#include <cerrno>
#include <map>

#include <sys/file.h>

using namespace MainWindowFixture;

namespace {

// What the fake wizards did.
struct WizardLog
{
    // Counts showModal calls. Tests compare it to 1 to tell whether a command reached the wizard
    // at all.
    int shown = 0;
    // Counts wizard destructions. newCommand expects it to equal shown, so MenuNew destroys each
    // wizard it creates.
    int released = 0;
};

// A wizard that finishes with the project `finish` makes, or is cancelled when there is none.
class FakeWizard : public NewProjectWizard
{
public:
    // The log is held by reference, so it must outlive the wizard; the test's wizard_ member does.
    // An empty finish function means the wizard reports a cancel.
    FakeWizard(WizardLog &log, std::function<std::shared_ptr<SornProject>()> finish)
        : log_(log), finish_(std::move(finish))
    {
    }
    // This count is how the tests see that MenuNew released the wizard it made.
    ~FakeWizard() override { ++log_.released; }

    // Reports its outcome through globals, not a return value. The cancel flag is cleared, then
    // either the open project becomes finish's result or the flag is set to -1. After MenuNew,
    // newCommand expects the flag back at 0 in both cases.
    void showModal() override
    {
        ++log_.shown;
        // Clearing first keeps a -1 left by an earlier cancel from being read as this run's
        // answer.
        gNewProjectCancelled() = 0;
        if (finish_)
            gProject() = finish_();
        else
            gNewProjectCancelled() = -1;
    }

private:
    // Reference into the test object's WizardLog, shared by every wizard the installed factory
    // makes.
    WizardLog &log_;
    // Empty means cancel; installWizard(nullptr) in init makes that the default for every test.
    std::function<std::shared_ptr<SornProject>()> finish_;
};

// A PDF printer that counts the documents it ends.
class CountingPrinter : public PrinterSurface
{
public:
    // ends refers to a counter that is a local of the test, so the test uninstalls the printer
    // before that local goes out of scope.
    CountingPrinter(const QString &file, int &ends) : PrinterSurface(file), ends_(ends) {}
    // The counter goes up before the base call, so each document the print run ends is counted
    // once. printCopiesAndCancel counts three of these for three copies.
    void EndDoc() override
    {
        ++ends_;
        PrinterSurface::EndDoc();
    }

private:
    // Shared counter; the test compares it with the number of documents it expects printed.
    int &ends_;
};

// A printer that fails at its first page break as a printer does that has gone away.
class BrokenPrinter : public PrinterSurface
{
public:
    using PrinterSurface::PrinterSurface;
    // Fails at the first page break with error 482 and the text "Printer error".
    // printFailureShowsItsReason expects that number in the log and that text in the box, and
    // needs a project with more than one page to reach it.
    void NewPage() override { raiseError(482, QStringLiteral("Printer error")); }
};

// The language's texts, with the "tax" text replaced (none: the language has no such text).
class TaxTranslator : public TextTranslator
{
public:
    // Empty optional: the key comes back unchanged, so the print command reads "tax" as the tax
    // text and cannot use it as a number (printVat's "no text" row).
    std::optional<QString> tax;
    // The key is trimmed before the comparison, so padded forms of "tax" are replaced too. Every
    // other key goes to gLanguage(), so the rest of the print reads the normal texts.
    QString TranslateControl(const QString &key) override
    {
        if (key.trimmed() == QLatin1String("tax"))
            return tax.value_or(key);
        return gLanguage().TranslateControl(key);
    }
};

// Door style id given to every project makeProject builds; statusWithProject also passes it to
// gDBArticles().items to get the description it expects.
constexpr int32_t DoorStyle = 3253;

// A one-view project, 3000 x 2400 x 600 mm, left setback 100, not in any file.
std::shared_ptr<SornProject> makeProject(int32_t doors = 0, int32_t type = 15, int16_t ceiling = 2400)
{
    // Each call builds a fresh project that no other test shares, so tests may change it freely.
    auto project = std::make_shared<SornProject>();
    project->TotalViews = 1;
    // TotalViews must be set before CreateViews, and CreateViews must run before currentView() is
    // used for the setback below.
    project->CreateViews();
    project->LetHeight(2400);
    project->LetWidth(3000);
    project->LetDepth(600);
    // With the default ceiling equal to the 2400 height there is no build-down. statusWithProject
    // passes 2401 or 2600 to get 1 mm or 200 mm.
    project->LetCeilingHeight(ceiling);
    project->currentView().gSetbackLeft = 100;
    // The door count, kind and style go on the door container. In the test rows, kind 12 is called
    // sliding doors, 14 folding doors, and 15 is used for projects with no doors.
    project->gDoors()->LetNumDoors(doors);
    project->gDoors()->gType = type;
    project->gDoors()->LetStyle(DoorStyle);
    // statusWithProject reads this 50 back from the overlap label.
    project->Overlap = 50;
    project->gColorTheme = DemoProject::Oak;
    // The window title ends in this name while the project has no file.
    project->Name = QStringLiteral("Untitled");
    return project;
}

// A project of makeProject with its sliding doors made of the catalogue's door articles, as the
// wizard leaves them (a door without its article is not priced, and Print refuses to print it).
// It becomes the open project.
std::shared_ptr<SornProject> makePricedDoorsProject(int32_t doors)
{
    // Kind 12, the sliding-door kind; type 15 from makeProject's default would not give sliding
    // doors.
    auto project = makeProject(doors, 12);
    CDoorContainer &set = *project->gDoors();
    // The profile and the filling count are set before LoadDoorTypes, which loads the door types
    // from this set.
    set.gProfile = 3300;
    set.LetNumFillings(2);
    set.SetSelection(-1, -1);
    // The project becomes the open one before its doors are loaded and validated, as the header
    // comment promises. Callers still pass it to open() so the window refreshes for it.
    gProject() = project;
    // Loaded for 3000 mm of width, an overlap of 50 and a height of 2400, the values makeProject
    // gave.
    set.LoadDoorTypes(project->Width(), project->Overlap, project->Height());
    set.Validate();
    return project;
}

// Returns the text of every box shown since the message log was last cleared, in the order shown.
// Tests use its size to check that exactly one box appeared.
QStringList shownTexts()
{
    QStringList texts;
    for (const auto &shown : TestSupport::messages().shown())
        texts << shown.box.text;
    return texts;
}

} // namespace

// The main window's file commands, the closing question, the toolbar and the project status, on
// the demo catalogue with the door preview registered; boxes, file and printer dialogs scripted.
class FileCommandsTest : public QObject
{
    Q_OBJECT

    frmMain &window() { return frmMain::instance(); }
    // Not owned: CmnDlg owns the service after install. scriptDialogs replaces it in every init,
    // so this always points at the current test's service.
    CmnDlg::ScriptedService *dialogs_ = nullptr;
    // Reset to zeros in init, so counts are per test.
    WizardLog wizard_;
    // One temporary folder for the whole run. File names such as Kept.xml are reused across tests,
    // so tests remove a file before checking whether a command wrote it.
    std::unique_ptr<QTemporaryDir> dir_;
    QString demoFile_; // the demo project as the program saves it

    // Installs a fresh scripted service and keeps a raw pointer to it, so answers and the record
    // of shown dialogs start empty for each test.
    void scriptDialogs()
    {
        auto service = std::make_unique<CmnDlg::ScriptedService>();
        dialogs_ = service.get();
        CmnDlg::install(std::move(service));
    }
    // Counts the dialogs of one kind shown so far; the bool comparison adds 0 or 1 per record.
    int dialogsShown(CmnDlg::ScriptedService::Kind kind) const
    {
        int count = 0;
        for (const auto &shown : dialogs_->shown())
            count += shown.kind == kind;
        return count;
    }
    // The factory copies finish and captures this. Each MenuNew then gets a new FakeWizard that
    // writes to wizard_. Passing nullptr makes every New a cancelled one.
    void installWizard(std::function<std::shared_ptr<SornProject>()> finish)
    {
        NewProjectWizard::installFactory(
            [this, finish] { return std::make_unique<FakeWizard>(wizard_, finish); });
    }
    // Every file a test writes goes in the temporary folder, for example path("Kept.xml").
    QString path(const QString &name) const { return dir_->filePath(name); }
    // The project becomes the open one, named after the file (untitled when none), and the window
    // shows it.
    void open(const std::shared_ptr<SornProject> &project, const QString &file = QString())
    {
        // The global is set before the status update, so UpdateProjectStatus reads the new
        // project.
        gProject() = project;
        if (!file.isEmpty()) {
            project->filePath = file;
            // Only the file name is kept as Name: a path ending in Kept.xml gives "Kept.xml", the
            // form the window title shows. With no file, the Name and filePath the project already
            // had stay as they are.
            project->Name = QFileInfo(file).fileName();
        }
        window().UpdateProjectStatus();
    }

private slots:
    void initTestCase()
    {
        // Order matters: the home folder is reset, then the demo program is laid out, then the
        // demo catalogue is loaded, before any window is made from them.
        TestSupport::resetHome();
        QVERIFY(DemoProgram::layOut());
        QVERIFY(CatalogueFixture::loadDemo());
        TextTranslator::install(&gLanguage());
        // Tests close the window to check the closing question. Without this, Qt would quit the
        // application when the last window closed.
        QApplication::setQuitOnLastWindowClosed(false);
        frmMain &w = window();
        QVERIFY(w.Vantor->hasControl());
        // Shown in the normal state, and the test waits until it is exposed, so key clicks and
        // painting in later tests reach a visible window.
        w.setWindowState(Qt::WindowNoState);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        dir_ = std::make_unique<QTemporaryDir>();
        QVERIFY(dir_->isValid());

        // The demo project as the program writes it: prices without VAT, a salesman, doors.
        const auto demo = DemoProject::build();
        QVERIFY(demo);
        // Showtax 1 is what openDemo later sees as the ticked no-VAT box after Open.
        demo->Showtax = 1;
        demoFile_ = path(QStringLiteral("Demo.xml"));
        CSornDocument document;
        document.CreateDocument(*demo);
        // The demo file is written once; later tests read it, copy it or write edited copies, and
        // never overwrite it.
        QVERIFY(document.ExportDocument(demoFile_));
        // Building the demo may leave it as the open project; the reset makes every test start
        // with none.
        gProject().reset();
    }
    void cleanupTestCase()
    {
        // The factory's lambda captures the test object. It is cleared, and the dialogs replaced,
        // before the window is released and the program state reset, so nothing still points at
        // this object.
        NewProjectWizard::installFactory({});
        CmnDlg::install(std::make_unique<CmnDlg::ScriptedService>());
        FileViewer::install({});
        frmMain::release();
        ProgramState::reset();
    }
    void init()
    {
        // Tests read this log file, so removing it means it holds only records from the current
        // test.
        QFile::remove(ProgramFolder::file(QStringLiteral("error.xml")));
        TestSupport::messages().clear();
        scriptDialogs();
        wizard_ = WizardLog();
        // By default New meets a wizard that cancels; newCommand installs one that finishes.
        installWizard(nullptr);
        gProject().reset();
        gNewProjectCancelled() = 0;
        window().sidePanelCalls.clear();
        // Tests that close the window leave it hidden, so it is shown again here.
        if (!window().isVisible())
            window().show();
    }
    void cleanup()
    {
        // Closes the project and clears the undo history, so no project or undo step reaches the
        // next test.
        ProgramState::closeProject();
        modUndo::ClearUndo();
    }

    // Every question before a changed project goes: the answers, and whether the command went on
    // (the window closed, the wizard or the open dialog shown) and the file was written.
    void saveQuestions_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("state"); // none, unchanged, titled, untitled, unwritable
        QTest::addColumn<QList<int>>("answers");
        QTest::addColumn<bool>("goesOn");
        QTest::addColumn<bool>("written");
        using L = QList<int>;
        // Answers are queued in order. The unwritable rows need a second answer, Ok, for the error
        // box the failed write shows.
        const int yes = Msg::Yes, no = Msg::No, cancel = Msg::Cancel, ok = Msg::Ok;
        QTest::newRow("close: Cancel stays") << "close" << "titled" << L{cancel} << false << false;
        QTest::newRow("close: No closes unsaved") << "close" << "titled" << L{no} << true << false;
        QTest::newRow("close: Yes writes and closes") << "close" << "titled" << L{yes} << true << true;
        // Untitled: Yes runs Save as. No file is queued, so the save dialog is cancelled and the
        // command stops.
        QTest::newRow("close: Yes, Save as cancelled") << "close" << "untitled" << L{yes} << false << false;
        QTest::newRow("close: Yes, write fails") << "close" << "unwritable" << L{yes, ok} << false << false;
        QTest::newRow("close: unchanged") << "close" << "unchanged" << L{} << true << false;
        // With no project there is nothing to ask, so no answers are queued and the window closes.
        QTest::newRow("close: no project") << "close" << "none" << L{} << true << false;
        QTest::newRow("new: Yes writes, wizard runs") << "new" << "titled" << L{yes} << true << true;
        QTest::newRow("new: No, wizard runs") << "new" << "titled" << L{no} << true << false;
        QTest::newRow("new: Yes, Save as cancelled") << "new" << "untitled" << L{yes} << false << false;
        QTest::newRow("new: Yes, write fails") << "new" << "unwritable" << L{yes, ok} << false << false;
        QTest::newRow("new: unchanged") << "new" << "unchanged" << L{} << true << false;
        QTest::newRow("new: no project") << "new" << "none" << L{} << true << false;
        QTest::newRow("open: Yes writes, dialog shown") << "open" << "titled" << L{yes} << true << true;
        QTest::newRow("open: Yes, Save as cancelled") << "open" << "untitled" << L{yes} << false << false;
        QTest::newRow("open: Yes, write fails") << "open" << "unwritable" << L{yes, ok} << false << false;
        QTest::newRow("open: unchanged") << "open" << "unchanged" << L{} << true << false;
    }
    void saveQuestions()
    {
        QFETCH(QString, command);
        QFETCH(QString, state);
        QFETCH(QList<int>, answers);
        QFETCH(bool, goesOn);
        QFETCH(bool, written);
        frmMain &w = window();
        // The unwritable file lies in a folder that does not exist, so the save fails.
        const QString file = state == QLatin1String("unwritable") ? path(QStringLiteral("missing/Kept.xml"))
                                                                   : path(QStringLiteral("Kept.xml"));
        // Removed first, so QFile::exists afterwards shows whether this command wrote the file.
        QFile::remove(file);
        if (state != QLatin1String("none")) {
            auto project = makeProject();
            open(project, state == QLatin1String("untitled") ? QString() : file);
            // Set after open(), so the project starts the command with exactly the changed state
            // the row names.
            project->Changed = state != QLatin1String("unchanged");
        }
        for (int answer : answers)
            TestSupport::messages().answer(answer);

        // How going on is judged per command: Close by the window being hidden, New by the wizard
        // being shown once, Open by the Open dialog being shown once.
        bool wentOn = false;
        if (command == QLatin1String("close")) {
            w.close();
            wentOn = !w.isVisible();
        } else if (command == QLatin1String("new")) {
            w.MenuNew();
            wentOn = wizard_.shown == 1;
        } else {
            w.MenuOpen();
            wentOn = dialogsShown(CmnDlg::ScriptedService::Open) == 1;
        }
        QCOMPARE(wentOn, goesOn);
        QCOMPARE(QFile::exists(file), written);
        // The number of boxes shown equals the number of answers queued: one question, plus an
        // error box in the rows where the write fails.
        QCOMPARE(int(TestSupport::messages().shown().size()), int(answers.size()));
        if (!answers.isEmpty()) {
            const auto &question = TestSupport::messages().shown().front().box;
            // The low three bits of the style hold the button set and bits 4 to 6 the icon. Close
            // offers Yes/No/Cancel; New and Open offer only Yes/No.
            QCOMPARE(question.style & 7, command == QLatin1String("close") ? int(Msg::YesNoCancel) : int(Msg::YesNo));
            QCOMPARE(question.style & 0x70, int(Msg::Question));
        }
        // A save that did not write keeps the project, unless the user chose not to save.
        if (!goesOn && state != QLatin1String("none"))
            QVERIFY(gProject());
    }

    void newCommand_data()
    {
        QTest::addColumn<bool>("finish");
        QTest::addColumn<bool>("projectOpen");
        QTest::addColumn<int>("doors");
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("tab");
        QTest::newRow("cancelled, none open") << false << false << 0 << 15 << 0;
        QTest::newRow("cancelled, one open") << false << true << 0 << 12 << 0;
        QTest::newRow("sliding doors: door tab") << true << false << 3 << 12 << int(frmMain::DoorTab);
        QTest::newRow("folding doors: customer tab") << true << false << 2 << 14 << int(frmMain::CustomerTab);
        QTest::newRow("no doors: first view") << true << true << 0 << 15 << 0;
    }
    void newCommand()
    {
        QFETCH(bool, finish);
        QFETCH(bool, projectOpen);
        QFETCH(int, doors);
        QFETCH(int, type);
        QFETCH(int, tab);
        frmMain &w = window();
        std::shared_ptr<SornProject> before;
        if (projectOpen) {
            // For the "cancelled, one open" row this is kind 12. The door tab must then still show
            // after the cancelled New.
            before = makeProject(doors, type);
            before->Showtax = 1;
            open(before);
        }
        // The four side-panel controls away from their reset values.
        w.optArticleFilter[1]->setChecked(true);
        w.chkCalcNoMoms->setChecked(true);
        w.chkRebates->setChecked(true);
        w.optAddress[1]->setChecked(true);
        // The door tab is hidden and tab 1 made current, so afterwards the test can tell whether
        // New set the tabs again.
        w.tabViews->setTabVisible(frmMain::DoorTab, false);
        w.tabViews->setCurrentIndex(1);
        if (before)
            before->Changed = false; // ticking the boxes edits the project; New meets an unchanged one
        std::shared_ptr<SornProject> made;
        if (finish) {
            // made is captured by reference and made the open project before the unit is placed,
            // so that the placing lands an undo step on it. The test then checks that New left its
            // undo stack empty.
            installWizard([&] {
                made = makeProject(doors, type);
                gProject() = made;
                DemoProject::place(*made, DemoProject::Standard, 300, 2200, 25, 2000, 30); // an undo step
                // FirstTime 1 marks a project as fresh from the wizard, as Open does for a loaded
                // one.
                made->FirstTime = 1;
                return made;
            });
        }
        w.MenuNew();

        QCOMPARE(wizard_.shown, 1);
        QCOMPARE(wizard_.released, 1);
        // The cancel flag reads 0 afterwards in every row, whether the wizard cancelled or
        // finished.
        QCOMPARE(gNewProjectCancelled(), int16_t(0));
        QVERIFY(TestSupport::messages().shown().empty());
        if (!finish) {
            QCOMPARE(gProject(), before);
            if (before)
                QCOMPARE(before->Showtax, 1);
            QVERIFY(w.optArticleFilter[1]->isChecked());
            QVERIFY(w.chkCalcNoMoms->isChecked());
            QVERIFY(w.chkRebates->isChecked());
            QVERIFY(w.optAddress[1]->isChecked());
            // The views follow the open project all the same (door kind 12 shows the door tab).
            QCOMPARE(w.tabViews->isTabVisible(frmMain::DoorTab), bool(before));
            return;
        }
        // After a finished wizard, the window shows the new project: still marked changed, with no
        // undo history.
        QCOMPARE(gProject(), made);
        QVERIFY(made->Changed);
        QVERIFY(made->undoStack().isEmpty());
        // The tab shown depends on the door kind: 12 opens the door tab, 14 the customer tab, and
        // 15 the first view.
        QCOMPARE(w.tabViews->currentIndex(), tab);
        QCOMPARE(w.tabViews->isTabVisible(frmMain::DoorTab), type == 12 || type == 14);
        QCOMPARE(w.MarkerX, 100.0f);
        QCOMPARE(w.MarkerY, 2400.0f);
        QCOMPARE(w.txtX->text(), QStringLiteral("100"));
        QCOMPARE(w.txtY->text(), QStringLiteral("2400"));
        // All four side-panel controls are back at their first choice, undoing the changes made
        // before MenuNew.
        QVERIFY(w.optArticleFilter[0]->isChecked());
        QVERIFY(!w.chkCalcNoMoms->isChecked());
        QVERIFY(!w.chkRebates->isChecked());
        QVERIFY(w.optAddress[0]->isChecked());
        QCOMPARE(w.windowTitle(), QStringLiteral("Sorn Closet Planner - Untitled"));
        QVERIFY(loggedProcedures().isEmpty());
    }

    // With no wizard installed New acts as a cancelled wizard and says so in the log once.
    void newWithoutWizard()
    {
        // An empty factory, so MenuNew has no wizard to make.
        NewProjectWizard::installFactory({});
        auto project = makeProject();
        open(project);
        window().MenuNew();
        window().MenuNew();
        QCOMPARE(gProject(), project);
        QCOMPARE(gNewProjectCancelled(), int16_t(0));
        // Told once per run (every earlier test had a wizard installed).
        QCOMPARE(loggedProcedures(), QStringList{QStringLiteral("frmMain/MenuNew")});
        // The logged error number is ObjectNotSet, and it is logged only once across the two
        // calls.
        QCOMPARE(loggedErrors().front().number, int(ErrNo::ObjectNotSet));
    }

    void openCancelled()
    {
        auto project = makeProject();
        open(project);
        // No file is queued, so the Open dialog returns nothing. The project stays, with no box
        // and no log record.
        window().MenuOpen();
        QCOMPARE(dialogsShown(CmnDlg::ScriptedService::Open), 1);
        const auto &request = dialogs_->shown().front().request;
        QCOMPARE(request.title, QStringLiteral("Open project"));
        // The dialog offers project files first and all files second.
        QCOMPARE(request.filter, QStringLiteral("Project files (*.xml);;All files (*.*)"));
        QCOMPARE(gProject(), project);
        QVERIFY(loggedProcedures().isEmpty());
        QVERIFY(TestSupport::messages().shown().empty());
    }

    void openDemo()
    {
        frmMain &w = window();
        auto previous = makeProject();
        open(previous);
        previous->Changed = false;
        // An undo step on the previous project, so the test can check that Open starts the loaded
        // one with an empty stack.
        modUndo::AddUndo(*previous, UndoRecord());
        // The demo was saved with Showtax 1, so this box must come back ticked after Open.
        w.chkCalcNoMoms->setChecked(false);
        w.tabViews->setCurrentIndex(0); // no tab change: FirstTime stays as Open set it
        // The path is queued as the answer to the next file dialog, which MenuOpen shows.
        dialogs_->answerFile(demoFile_);
        w.MenuOpen();

        QVERIFY(gProject() && gProject() != previous);
        SornProject &project = *gProject();
        // Named after its file, with FirstTime and LoadTime at 1, unchanged, and with its doors
        // loaded.
        QCOMPARE(project.Name, QStringLiteral("Demo.xml"));
        QCOMPARE(project.filePath, demoFile_);
        QCOMPARE(project.FirstTime, int16_t(1));
        QCOMPARE(project.LoadTime, int16_t(1));
        QVERIFY(project.doors);
        QVERIFY(!project.Changed);
        QVERIFY(project.undoStack().isEmpty());
        QCOMPARE(w.windowTitle(), QStringLiteral("Sorn Closet Planner - Demo.xml"));
        QCOMPARE(w.tabViews->currentIndex(), 0);
        QVERIFY(!w.picDoors->isHidden());
        QCOMPARE(w.cmbSalesMan->currentText(), QStringLiteral("Erik Lund"));
        QVERIFY(w.chkCalcNoMoms->isChecked());
        // The demo's own figures: 3000 mm wide, 3 doors and a build-down of 100 mm.
        QCOMPARE(w.lblVWidth->text(), QStringLiteral("3000 mm"));
        QCOMPARE(w.lblVDoors->text(), QStringLiteral("3"));
        QCOMPARE(w.lblDownbuild->text(), QStringLiteral("100 mm"));
        QCOMPARE(w.lblVDoorType->text(), gDBArticles().items(DemoProject::DoorStyle)->gDesc);
        QCOMPARE(w.MarkerX, 100.0f);
        QCOMPARE(w.MarkerY, 2400.0f);
        // Save is enabled because a project is open.
        QVERIFY(w.mnuFileSave->isEnabled());
        QVERIFY(loggedProcedures().isEmpty());
    }

    // A shelf saved above the top of the wall opens in the warning colour and is drawn so at once,
    // before any click on the canvas; the units inside the wall open as they were.
    void openDrawsWarningColoursAtOnce()
    {
        frmMain &w = window();
        const auto saved = DemoProject::build();
        QVERIFY(saved);
        // The units already in the view are counted before the extra shelf is added; the canvas
        // check is given this count.
        const size_t inside = saved->currentView().gItems.size();
        const auto above = DemoProject::place(*saved, DemoProject::Shelf, 1100, 2500, 600, 20, 400);
        // Checks that the shelf's top (position plus size on the third axis) is above the wall
        // height, so the file really holds a unit outside the wall.
        QVERIFY(above->gV[2] + above->gCV[2] > saved->Height());
        const QString file = path(QStringLiteral("AboveTheWall.xml"));
        CSornDocument document;
        document.CreateDocument(*saved);
        QVERIFY(document.ExportDocument(file));
        // With no open project, what the canvas shows can only come from what Open painted.
        gProject().reset();
        dialogs_->answerFile(file);
        w.MenuOpen();

        QVERIFY(gProject() && gProject() != saved);
        // The canvas as painted by Open, nothing clicked since.
        QCOMPARE(WarningCanvas::lastUnitNotShownInWarningColour(w, inside), QString());
        QVERIFY(loggedProcedures().isEmpty());
    }

    // A file the program cannot use leaves the open project exactly as it was and says why: the
    // box names the file, and the element and value where one is at fault.
    void openBadFile_data()
    {
        QTest::addColumn<QString>("change"); // what becomes of the demo file, or a pattern whose first match...
        QTest::addColumn<QByteArray>("with"); // ...becomes this
        QTest::addColumn<QString>("says");   // part of the box's text
        // In the "missing" row the file is never written, so Open is given a path that does not
        // exist.
        QTest::newRow("no project document") << "text" << QByteArray() << "not well-formed";
        QTest::newRow("rebate abc") << "rebate" << QByteArray() << "Rabatt1";
        QTest::newRow("fourth view") << "views" << QByteArray() << "View count 4";
        QTest::newRow("missing file") << "missing" << QByteArray() << "does not exist";
        // Sizes and positions beyond the fields the model keeps them in.
        QTest::newRow("item height 3e38") << "<Size-Y>[^<]*</Size-Y>" << QByteArray("<Size-Y>3e38</Size-Y>")
                                          << "View 1 Item 1 Size-Y: 3e+38 is not a size";
        QTest::newRow("item width -1") << "<Size-X>[^<]*</Size-X>" << QByteArray("<Size-X>-1</Size-X>")
                                       << "View 1 Item 1 Size-X: -1 is not a size";
        QTest::newRow("item depth 32767.5") << "<Size-Z>[^<]*</Size-Z>" << QByteArray("<Size-Z>32767.5</Size-Z>")
                                            << "Size-Z: 32767.5";
        QTest::newRow("wall depth -600") << "<Depth>[^<]*</Depth>" << QByteArray("<Depth>-600</Depth>")
                                         << "View 1 Depth: -600";
        QTest::newRow("ceiling 40000") << "<CeilingHeight>[^<]*</CeilingHeight>"
                                       << QByteArray("<CeilingHeight>40000</CeilingHeight>") << "CeilingHeight: 40000";
        // Degenerate projects.
        QTest::newRow("no views") << "<View>.*</View>" << QByteArray() << "no wall view";
        QTest::newRow("wall width 0") << "<Width>[^<]*</Width>" << QByteArray("<Width>0</Width>") << "View 1 Width";
        QTest::newRow("wall height -5") << "<Height>[^<]*</Height>" << QByteArray("<Height>-5</Height>") << "Height: -5";
        QTest::newRow("wall height 0") << "<Height>[^<]*</Height>" << QByteArray("<Height>0</Height>") << "Height";
        // A door count no door style offers: no version of the program writes it.
        QTest::newRow("99 doors") << "<NumDoors>[^<]*</NumDoors>" << QByteArray("<NumDoors>99</NumDoors>")
                                  << "no door style offers 99 doors";
        // Text in another encoding than the writer's.
        QTest::newRow("Latin-1 text") << "<CustName>[^<]*</CustName>" << QByteArray("<CustName>Bj\xF6rk</CustName>")
                                      << "not UTF-8";
    }
    void openBadFile()
    {
        QFETCH(QString, change);
        QFETCH(QByteArray, with);
        QFETCH(QString, says);
        // Each row starts from the demo file as the program wrote it.
        QByteArray xml = TestSupport::readFile(demoFile_);
        if (change == QLatin1String("text")) {
            xml = "just some text\r\n";
        } else if (change == QLatin1String("rebate")) {
            // Checked first, because replace would silently do nothing if the demo no longer held
            // this element.
            QVERIFY(xml.contains("<Rabatt1>0</Rabatt1>"));
            xml.replace("<Rabatt1>0</Rabatt1>", "<Rabatt1>abc</Rabatt1>");
        } else if (change == QLatin1String("views")) {
            // The first View element is cut out and inserted three more times after it, giving
            // four views.
            const qsizetype start = xml.indexOf("<View>");
            // Plus 7, the length of "</View>", so the cut includes the closing tag.
            const qsizetype end = xml.indexOf("</View>") + 7;
            QVERIFY(start > 0 && end > start);
            const QByteArray view = xml.mid(start, end - start);
            xml.insert(end, view + view + view);
        } else if (change != QLatin1String("missing")) {
            const QRegularExpression pattern(change);
            // Latin-1 maps each byte to one character, so the match's offsets are also byte
            // offsets into xml and can splice it directly.
            const QRegularExpressionMatch match = pattern.match(QString::fromLatin1(xml));
            QVERIFY2(match.hasMatch(), qPrintable(change));
            // Only the first match is replaced: the text before it, then the row's bytes, then the
            // text after it.
            xml = xml.left(match.capturedStart()) + with + xml.mid(match.capturedEnd());
        }
        const QString bad = path(QStringLiteral("Bad.xml"));
        QFile::remove(bad);
        if (change != QLatin1String("missing"))
            TestSupport::writeFile(bad, xml);

        // A project with 2 doors, a customer name, a placed unit and a file name, each compared
        // after the failed Open. It is unchanged so Open asks no save question.
        auto project = makeProject(2, 12);
        project->c_Cust_Name = QStringLiteral("Kept");
        open(project, path(QStringLiteral("Kept.xml")));
        DemoProject::place(*project, DemoProject::Standard, 300, 2200, 25, 2000, 30);
        project->Changed = false;
        const size_t items = project->gItemList.size();
        // The Ok answers the single error box the failed Open is expected to show.
        TestSupport::messages().answer(Msg::Ok);
        dialogs_->answerFile(bad);
        window().MenuOpen();

        QCOMPARE(gProject(), project);
        QCOMPARE(project->Name, QStringLiteral("Kept.xml"));
        QCOMPARE(project->c_Cust_Name, QStringLiteral("Kept"));
        QCOMPARE(project->gItemList.size(), items);
        QCOMPARE(project->gDoors()->NumDoors(), 2);
        QCOMPARE(window().windowTitle(), QStringLiteral("Sorn Closet Planner - Kept.xml"));
        QCOMPARE(int(TestSupport::messages().shown().size()), 1);
        const Msg::Box &box = TestSupport::messages().shown().front().box;
        QCOMPARE(box.title, QStringLiteral("Error"));
        // The box names the procedure in its text and ends with the file's name, e.g. "Info:
        // Bad.xml".
        QVERIFY2(box.text.contains(QStringLiteral("frmMain")) && box.text.endsWith(QStringLiteral("Info: Bad.xml")),
                 qPrintable(box.text));
        QVERIFY2(box.text.contains(says), qPrintable(box.text));
        QCOMPARE(loggedProcedures(), QStringList{QStringLiteral("frmMain/MenuOpen")});
        // The log says what the box said.
        const QString log = QString::fromUtf8(TestSupport::readFile(ProgramFolder::file(QStringLiteral("error.xml"))));
        // The log is XML, so the text may appear escaped; either form passes.
        QVERIFY2(log.contains(says.toHtmlEscaped()) || log.contains(says), qPrintable(log));
    }

    // A door set the file leaves with gaps (its door or filling stored at slot 99) is set up
    // before it is shown: the gaps get the catalogue's first choice, the stray slot is kept, and
    // the project opens whole, priced, under its own name; one box, also logged, says what was
    // filled in.
    void openSetsUpTheDoorSet_data()
    {
        QTest::addColumn<QByteArray>("from");
        QTest::addColumn<QByteArray>("to");
        QTest::addColumn<QString>("says");
        QTest::newRow("a door at index 99")
            << QByteArray("<Door><Index>0</Index>") << QByteArray("<Door><Index>99</Index>") << "first choice: door 1.";
        QTest::newRow("a filling at index 99") << QByteArray("<Filling><Index>0</Index>")
                                               << QByteArray("<Filling><Index>99</Index>")
                                               << "first choice: filling 1 of door 1.";
        QTest::newRow("a filling left the catalogue")
            << QByteArray("<Filling><Index>1</Index><Id>3314</Id>")
            << QByteArray("<Filling><Index>1</Index><Id>3399</Id>") << "first choice: filling 2 of door 1.";
        // The style's doors without a profile come with two fillings only.
        QTest::newRow("a number of fillings the profile no longer offers")
            << QByteArray("<NumFillings>2</NumFillings>") << QByteArray("<NumFillings>3</NumFillings>")
            << "first choice: 2 fillings per door, where the project had 3.";
    }
    void openSetsUpTheDoorSet()
    {
        QFETCH(QByteArray, from);
        QFETCH(QByteArray, to);
        QFETCH(QString, says);
        QByteArray xml = TestSupport::readFile(demoFile_);
        // Only the first occurrence is changed, which the demo file holds at the first door or
        // filling.
        const qsizetype at = xml.indexOf(from);
        QVERIFY(at > 0);
        xml.replace(at, from.size(), to);
        const QString gaps = path(QStringLiteral("Gaps.xml"));
        TestSupport::writeFile(gaps, xml);
        // A different project named Kept.xml is open first, so the test can see that Open replaced
        // it.
        open(makeProject(2, 12), path(QStringLiteral("Kept.xml")));
        TestSupport::messages().answer(Msg::Ok);
        dialogs_->answerFile(gaps);
        window().MenuOpen();

        QCOMPARE(gProject()->filePath, gaps);
        QCOMPARE(window().windowTitle(), QStringLiteral("Sorn Closet Planner - Gaps.xml"));
        const CDoorContainer &doors = *gProject()->gDoors();
        // The demo has three doors. After Open, each must have a catalogue article and each of its
        // fillings must be set.
        QCOMPARE(doors.NumDoors(), 3);
        for (int32_t i = 0; i < doors.NumDoors(); ++i) {
            const auto door = doors.gDoors.items(i);
            QVERIFY(door && gDBArticles().items(door->gArtId));
            for (int32_t j = 0; j < doors.NumFillings(); ++j)
                QVERIFY(door->gFillings.items(j));
        }
        // A positive total means the doors and fillings that were filled in are priced.
        QVERIFY(gProject()->CalcTotal(false).toDouble() > 0);
        QVERIFY(!gProject()->Changed);
        QCOMPARE(shownTexts().size(), 1);
        const QString box = shownTexts().front();
        // The note begins with the file's name and a CRLF, and holds the row's text.
        QVERIFY2(box.contains(says) && box.startsWith(QStringLiteral("Gaps.xml\r\n")), qPrintable(box));
        // A note on what opened, not an error.
        QVERIFY2(!box.contains(QStringLiteral("Error")), qPrintable(box));
        QCOMPARE(TestSupport::messages().shown().front().box.title, QStringLiteral("Notes on the opened project"));
        QCOMPARE(TestSupport::messages().shown().front().box.style, int(Msg::OkOnly + Msg::Information));
        // Only what was filled in: the other doors and fillings are named nowhere.
        QVERIFY2(box.count(QStringLiteral("door ")) == says.count(QStringLiteral("door ")), qPrintable(box));
        QCOMPARE(loggedProcedures(), QStringList{QStringLiteral("frmMain/MenuOpen")});
        const QString log = QString::fromUtf8(TestSupport::readFile(ProgramFolder::file(QStringLiteral("error.xml"))));
        QVERIFY2(log.contains(says), qPrintable(log));
    }

    // Doors the catalogue cannot supply (a style it no longer has, a fixed-width style none of
    // whose widths three doors of 1033 mm come to, a height above the style's doors) do not lock
    // the user out: the project opens with its walls, interior and customer, the doors unpriced,
    // and one box, also logged, names them.
    void openWithDoorsTheCatalogueLacks_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QByteArray>("with");
        QTest::addColumn<QString>("says");
        QTest::newRow("style removed") << "<Style>[^<]*</Style>" << QByteArray("<Style>4242</Style>")
                                       << "style 4242 for 3 doors of 1033 x 2400 mm";
        QTest::newRow("fixed widths that do not fit") << "<Style>[^<]*</Style>" << QByteArray("<Style>3254</Style>")
                                                       << "style Solva for 3 doors of 1033 x 2400 mm";
        QTest::newRow("higher than the doors") << "<Height>[^<]*</Height>" << QByteArray("<Height>2800</Height>")
                                               << "for 3 doors of 1033 x 2800 mm";
    }
    void openWithDoorsTheCatalogueLacks()
    {
        QFETCH(QString, change);
        QFETCH(QByteArray, with);
        QFETCH(QString, says);
        QByteArray xml = TestSupport::readFile(demoFile_);
        // As in openBadFile, the Latin-1 decoding keeps character offsets equal to byte offsets
        // for the splice.
        const QRegularExpressionMatch match = QRegularExpression(change).match(QString::fromLatin1(xml));
        QVERIFY(match.hasMatch());
        xml = xml.left(match.capturedStart()) + with + xml.mid(match.capturedEnd());
        const QString lacking = path(QStringLiteral("Lacking.xml"));
        TestSupport::writeFile(lacking, xml);
        open(makeProject(2, 12), path(QStringLiteral("Kept.xml")));
        TestSupport::messages().answer(Msg::Ok);
        dialogs_->answerFile(lacking);
        window().MenuOpen();

        SornProject &project = *gProject();
        QCOMPARE(project.filePath, lacking);
        // The customer, walls and interior load from the demo even though its doors cannot be
        // supplied.
        QCOMPARE(project.c_Cust_Name, QStringLiteral("Anna Berg"));
        QVERIFY(!project.currentView().gItems.empty());
        QCOMPARE(project.gDoors()->NumDoors(), 3);
        // The interior is priced, the doors are not.
        QVERIFY(project.CalcTotal(false).toDouble() > 0);
        // No article line of the project is a door item, so the doors are left out of the price.
        for (const auto &line : project.gArticles) {
            const auto article = gDBArticles().items(line->gId);
            QVERIFY(!article || article->gItemId != CatalogueFacts::DoorItem);
        }
        QCOMPARE(shownTexts().size(), 1);
        const QString box = shownTexts().front();
        QVERIFY2(box.contains(says) && box.contains(QStringLiteral("not priced"))
                     && box.startsWith(QStringLiteral("Lacking.xml\r\n")) && !box.contains(QStringLiteral("Error")),
                 qPrintable(box));
        QCOMPARE(TestSupport::messages().shown().front().box.title, QStringLiteral("Notes on the opened project"));
        QCOMPARE(TestSupport::messages().shown().front().box.style, int(Msg::OkOnly + Msg::Information));
        QCOMPARE(loggedProcedures(), QStringList{QStringLiteral("frmMain/MenuOpen")});
        const QString log = QString::fromUtf8(TestSupport::readFile(ProgramFolder::file(QStringLiteral("error.xml"))));
        QVERIFY2(log.contains(says), qPrintable(log));

        // Print claims no total without the doors: one box names them, the printer is not asked.
        TestSupport::messages().clear();
        TestSupport::messages().answer(Msg::Ok);
        const int printers = dialogsShown(CmnDlg::ScriptedService::Printer);
        window().MenuPrint();
        QCOMPARE(shownTexts().size(), 1);
        const QString refusal = shownTexts().front();
        // The refusal holds the translated OFFER_NOT_PRICED text followed by a CRLF, and names the
        // doors the catalogue lacks.
        QVERIFY2(refusal.contains(gLanguage().TranslateControl(QStringLiteral("OFFER_NOT_PRICED")) + QStringLiteral("\r\n"))
                     && refusal.contains(says),
                 qPrintable(refusal));
        // An unchanged count of printer dialogs shows that Print stopped before asking for a
        // printer.
        QCOMPARE(dialogsShown(CmnDlg::ScriptedService::Printer), printers);
    }

    // The question on closing means what it says: after a save, or a look at the customer tab,
    // nothing is unsaved; after a real edit something is.
    void closingAsksOnlyAfterAnEdit_data()
    {
        QTest::addColumn<QString>("steps"); // after opening the demo file, in order
        QTest::addColumn<bool>("asks");
        QTest::newRow("edited, saved") << "edit save" << false;
        QTest::newRow("edited, saved as") << "edit saveas" << false;
        QTest::newRow("edited, save failed") << "edit savefails" << true;
        QTest::newRow("customer tab seen") << "customer" << false;
        QTest::newRow("saved, then a letter typed") << "edit save customer type" << true;
        QTest::newRow("edited") << "edit" << true;
    }
    void closingAsksOnlyAfterAnEdit()
    {
        QFETCH(QString, steps);
        QFETCH(bool, asks);
        frmMain &w = window();
        const QString file = path(QStringLiteral("Closing.xml"));
        QFile::remove(file);
        QVERIFY(QFile::copy(demoFile_, file));
        // The copy is made writable by its owner, so Save can replace it.
        QFile(file).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        // The customer tab still shows another project's texts.
        w.tabViews->setCurrentIndex(0);
        w.txtCustName->setText(QStringLiteral("Someone else"));
        w.txtOther->setPlainText(QStringLiteral("Other notes"));
        dialogs_->answerFile(file);
        w.MenuOpen();
        QVERIFY(gProject() && gProject()->filePath == file);
        QVERIFY(!gProject()->Changed);
        // The steps run in the row's order, separated by spaces.
        for (const QString &step : steps.split(u' ')) {
            if (step == QLatin1String("edit")) {
                w.txtGoodsMark->setText(QStringLiteral("Marked"));
                QVERIFY(gProject()->Changed);
            } else if (step == QLatin1String("save")) {
                QCOMPARE(w.MenuSave(), frmMain::SaveResult::Saved);
            } else if (step == QLatin1String("saveas")) {
                dialogs_->answerFile(path(QStringLiteral("Closing as.xml")));
                QCOMPARE(w.MenuSaveAs(), frmMain::SaveResult::Saved);
            } else if (step == QLatin1String("savefails")) {
                // A file path in a missing folder makes this save fail while the project keeps its
                // name; the Ok answers the error box.
                gProject()->filePath = path(QStringLiteral("missing/Closing.xml"));
                gProject()->Name = QStringLiteral("Closing.xml");
                TestSupport::messages().answer(Msg::Ok);
                QCOMPARE(w.MenuSave(), frmMain::SaveResult::Failed);
            } else if (step == QLatin1String("customer")) {
                w.tabViews->setCurrentIndex(frmMain::CustomerTab);
                // Showing the customer tab fills its fields from the project, replacing the other
                // project's texts set above, and must not mark the project changed.
                QCOMPARE(w.txtCustName->text(), gProject()->c_Cust_Name);
            } else if (step == QLatin1String("type")) {
                w.txtCustName->setFocus();
                w.txtCustName->end(false);
                // One key typed at the end of the customer name is a real edit, and the question
                // must come back.
                QTest::keyClick(w.txtCustName, Qt::Key_X);
            }
        }
        // Cancel is queued, so if the question is asked the window stays open. The count of boxes
        // then shows whether it was asked.
        TestSupport::messages().answer(Msg::Cancel);
        const size_t before = TestSupport::messages().shown().size();
        w.close();
        QCOMPARE(TestSupport::messages().shown().size() > before, asks);
        QCOMPARE(!w.isVisible(), !asks);
        // Cleared so an unused Cancel left in the queue does not answer a question in the next
        // test or its cleanup.
        TestSupport::messages().clear();
    }

    // Save writes the file last opened or saved as, wherever its folder.
    void saveFollowsTheFile()
    {
        frmMain &w = window();
        QVERIFY(QDir(dir_->path()).mkpath(QStringLiteral("X")) && QDir(dir_->path()).mkpath(QStringLiteral("Y")));
        const QString a = path(QStringLiteral("X/A.xml"));
        const QString b = path(QStringLiteral("Y/B.xml"));
        QFile::remove(a);
        QFile::remove(b);
        QVERIFY(QFile::copy(demoFile_, a));
        dialogs_->answerFile(a);
        w.MenuOpen();
        QCOMPARE(gProject()->Name, QStringLiteral("A.xml"));

        gProject()->c_Cust_Name = QStringLiteral("First save");
        gProject()->Changed = true;
        // Save goes straight to the opened file: its contents change and no save dialog is shown.
        QCOMPARE(w.MenuSave(), frmMain::SaveResult::Saved);
        QVERIFY(TestSupport::readFile(a).contains("First save"));
        QCOMPARE(dialogsShown(CmnDlg::ScriptedService::Save), 0);

        dialogs_->answerFile(b);
        // Save as moves the project to B.xml, and the name and window title follow.
        QCOMPARE(w.MenuSaveAs(), frmMain::SaveResult::Saved);
        QCOMPARE(gProject()->Name, QStringLiteral("B.xml"));
        QCOMPARE(w.windowTitle(), QStringLiteral("Sorn Closet Planner - B.xml"));
        const QByteArray aBefore = TestSupport::readFile(a);
        gProject()->c_Cust_Name = QStringLiteral("Second save");
        QCOMPARE(w.MenuSave(), frmMain::SaveResult::Saved);
        QVERIFY(TestSupport::readFile(b).contains("Second save"));
        // Once the project is saved as B, Save writes to B only, and A keeps the bytes it had.
        QCOMPARE(TestSupport::readFile(a), aBefore);
        // What is on file is the project: nothing is left to ask.
        QVERIFY(!gProject()->Changed);
        QVERIFY(loggedProcedures().isEmpty());
    }

    // A save of the project killed while it wrote left its temporary file beside the project:
    // File > Save removes it and writes the project. A user's file of a like name stays, and so does
    // the file that another program's save, running at this moment, holds.
    void saveRemovesWhatAnInterruptedSaveLeft()
    {
        frmMain &w = window();
        QVERIFY(QDir(dir_->path()).mkpath(QStringLiteral("K")));
        const QString folder = path(QStringLiteral("K"));
        const QString a = path(QStringLiteral("K/A.xml"));
        QVERIFY(QFile::copy(demoFile_, a));
        dialogs_->answerFile(a);
        w.MenuOpen();
        QCOMPARE(gProject()->Name, QStringLiteral("A.xml"));
        const QByteArray before = TestSupport::readFile(a);

        gProject()->c_Cust_Name = QStringLiteral("Saved after the kill");
        CSornDocument document;
        document.CreateDocument(*gProject());
        // The export is cut off while writing. The helper returns true once that happened, and the
        // project file keeps its old bytes.
        QVERIFY(TestSupport::killedWhileWriting([&] { document.ExportDocument(a); }, 1024));
        QCOMPARE(TestSupport::readFile(a), before);
        const QStringList hidden{QStringLiteral("*")};
        // Lists every file in the folder, hidden ones included, sorted by name, so leftovers show
        // up next to the project.
        const auto entries = [&] { return QDir(folder).entryList(hidden, QDir::Files | QDir::Hidden | QDir::System, QDir::Name); };
        QCOMPARE(entries().size(), 2); // the project and what the killed save left

        // Two more files with names of the kind a save leaves: one stands for a user's file, the
        // other is the file of a save still running.
        const QString users = QStringLiteral("A.xml.GxdqiD");
        const QString running = QStringLiteral(".A.xml.77-0123456789abcdef.saving");
        TestSupport::writeFile(folder + u'/' + users, "a user's");
        TestSupport::writeFile(folder + u'/' + running, "<being written/>");
        QFile held(folder + u'/' + running);
        QVERIFY(held.open(QIODevice::ReadWrite));
        // flock returns 0 when the exclusive lock is taken. held stays open until the test ends,
        // so the lock lasts through MenuSave.
        QCOMPARE(::flock(held.handle(), LOCK_EX | LOCK_NB), 0);

        QCOMPARE(w.MenuSave(), frmMain::SaveResult::Saved);
        QVERIFY(TestSupport::readFile(a).contains("Saved after the kill"));
        // After Save, the killed save's file is gone, while the running save's file and the user's
        // file remain. The list is sorted, so the name starting with a dot comes first.
        QCOMPARE(entries(), (QStringList{running, QStringLiteral("A.xml"), users}));
        QCOMPARE(TestSupport::readFile(folder + u'/' + users), QByteArray("a user's"));
        QVERIFY(loggedProcedures().isEmpty());
    }

    // A project folder on a share that keeps no file locks (no lock service: ENOLCK; locks not
    // supported: EOPNOTSUPP, ENOSYS): File > Save and Save as write the project whole and leave
    // nothing beside it. The file of another program's save running there, which no lock can show
    // and which is young, stays; what a killed save left long ago goes. Only a lock another holder
    // has (EWOULDBLOCK) refuses the save, in a box naming the file, the file on the disk as it was.
    void saveWhereFilesCannotBeLocked_data()
    {
        QTest::addColumn<int>("error");
        QTest::addColumn<bool>("saved");
        QTest::newRow("no lock service") << ENOLCK << true;
        QTest::newRow("locks not supported") << EOPNOTSUPP << true;
        QTest::newRow("no lock call") << ENOSYS << true;
        QTest::newRow("held by another") << EWOULDBLOCK << false;
    }
    void saveWhereFilesCannotBeLocked()
    {
        QFETCH(int, error);
        QFETCH(bool, saved);
        frmMain &w = window();
        QVERIFY(QDir(dir_->path()).mkpath(QStringLiteral("Share")));
        const QString folder = path(QStringLiteral("Share"));
        const QString a = path(QStringLiteral("Share/A.xml"));
        const QString b = path(QStringLiteral("Share/B.xml"));
        QFile::remove(a);
        QFile::remove(b);
        QVERIFY(QFile::copy(demoFile_, a));
        dialogs_->answerFile(a);
        w.MenuOpen();
        QCOMPARE(gProject()->Name, QStringLiteral("A.xml"));
        const QByteArray before = TestSupport::readFile(a);
        const QString running = QStringLiteral(".A.xml.77-0123456789abcdef.saving");
        // Two hidden save files: one fresh, and one dated 60 seconds past
        // AtomicFile::AbandonedAfterSeconds, so it counts as left by a killed save.
        const QString killed = QStringLiteral(".A.xml.78-0123456789abcdef.saving");
        TestSupport::writeFile(folder + u'/' + running, "<being written/>");
        TestSupport::writeFile(folder + u'/' + killed, "<left/>");
        QFile left(folder + u'/' + killed);
        QVERIFY(left.open(QIODevice::ReadWrite));
        QVERIFY(left.setFileTime(QDateTime::currentDateTime().addSecs(-AtomicFile::AbandonedAfterSeconds - 60),
                                 QFileDevice::FileModificationTime));
        left.close();
        const QStringList hidden{QStringLiteral("*")};
        const auto entries = [&] { return QDir(folder).entryList(hidden, QDir::Files | QDir::Hidden | QDir::System, QDir::Name); };

        // Makes file lock calls fail with the row's error while noLocks exists, which is until the
        // test ends; calls() counts how often locking was tried.
        TestSupport::LocksFailWith noLocks(error);
        gProject()->c_Cust_Name = QStringLiteral("Saved on the share");
        gProject()->Changed = true;
        // EWOULDBLOCK: the save is refused. The project file, the folder listing and the Changed
        // flag stay as they were, and one box names the full path.
        if (!saved) {
            TestSupport::messages().answer(Msg::Ok);
            QCOMPARE(w.MenuSave(), frmMain::SaveResult::Failed);
            QCOMPARE(TestSupport::readFile(a), before);
            QCOMPARE(entries(), (QStringList{running, killed, QStringLiteral("A.xml")}));
            QCOMPARE(int(TestSupport::messages().shown().size()), 1);
            const QString text = TestSupport::messages().shown().front().box.text;
            QVERIFY2(text.contains(a) && text.contains(QStringLiteral("taken by another program")), qPrintable(text));
            QVERIFY(gProject()->Changed);
            return;
        }
        QCOMPARE(w.MenuSave(), frmMain::SaveResult::Saved);
        QVERIFY(TestSupport::readFile(a).contains("Saved on the share"));
        // A successful save removes the old file a killed save left and keeps the young one, which
        // no lock can show to be in use.
        QCOMPARE(entries(), (QStringList{running, QStringLiteral("A.xml")}));
        QVERIFY(!gProject()->Changed);

        dialogs_->answerFile(b);
        QCOMPARE(w.MenuSaveAs(), frmMain::SaveResult::Saved);
        QVERIFY(TestSupport::readFile(b).contains("Saved on the share"));
        QCOMPARE(entries(), (QStringList{running, QStringLiteral("A.xml"), QStringLiteral("B.xml")}));
        // The running save's file keeps its content through both saves.
        QCOMPARE(TestSupport::readFile(folder + u'/' + running), QByteArray("<being written/>"));
        QVERIFY(noLocks.calls() > 0);
        QVERIFY(TestSupport::messages().shown().empty());
        QVERIFY(loggedProcedures().isEmpty());
    }

    // The start removes what saves killed while they wrote left in the folders the program saves
    // into itself: its own folder, the projects folder, the module and favourite folders, the
    // preferences' folder. A folder it does not save into (a project saved elsewhere, which its next
    // save clears), a user's file of a like name and the file of a running save are left alone.
    void startRemovesWhatInterruptedSavesLeft()
    {
        const QString elsewhere = path(QStringLiteral("Elsewhere"));
        QVERIFY(QDir().mkpath(elsewhere));
        // The folders the start is expected to clear: the program folder, the projects folder, the
        // module and favourite folders, and the preferences' folder.
        const QStringList cleared{ProgramFolder::file(QStringLiteral("sellers.sor")),
                                  ProgramFolder::file(QStringLiteral("\\Projects\\Demo.xml")),
                                  CModule::ModuleFolder(CModule::ModuleType) + QStringLiteral("/Hall.sornmod"),
                                  CModule::ModuleFolder(CModule::FavouriteType) + QStringLiteral("/Shelf.sornfav"),
                                  PrivateProfile::filePath()};
        const QStringList files = cleared + QStringList{elsewhere + QStringLiteral("/B.xml")};
        const auto folderOf = [](const QString &file) { return QFileInfo(file).path(); };
        // Only names starting with a dot are listed, so the comparison sees save leftovers and not
        // the projects themselves.
        const QStringList hidden{QStringLiteral(".*")};
        const auto hiddenIn = [&](const QString &file) {
            return QDir(folderOf(file)).entryList(hidden, QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
        };
        std::map<QString, QStringList> before;
        // For each file: its hidden listing is recorded, then a 64 KiB write to it is cut off,
        // which must add exactly one hidden file next to it.
        for (const QString &file : files) {
            QVERIFY(QDir().mkpath(folderOf(file)));
            before[file] = hiddenIn(file);
            QVERIFY(TestSupport::killedWhileWriting([&] { AtomicFile::tryWrite(file, QByteArray(64 * 1024, 'x')); }, 1024));
            QCOMPARE(hiddenIn(file).size(), before[file].size() + 1);
        }
        const QString modules = CModule::ModuleFolder(CModule::ModuleType);
        const QString running = modules + QStringLiteral("/.Hall.sornmod.77-0123456789abcdef.saving");
        // The user's file has no leading dot, so it is missing from hiddenIn; it is checked with
        // QFile::exists.
        const QString users = ProgramFolder::file(QStringLiteral("\\Projects\\Demo.xml.GxdqiD"));
        TestSupport::writeFile(running, "<being written/>");
        TestSupport::writeFile(users, "a user's");
        QFile held(running);
        QVERIFY(held.open(QIODevice::ReadWrite));
        // The running save's file is locked exclusively, as in the Save test, and stays locked
        // while the start runs.
        QCOMPARE(::flock(held.handle(), LOCK_EX | LOCK_NB), 0);
        const QStringList elsewhereBefore = hiddenIn(elsewhere + QStringLiteral("/B.xml"));

        // Runs the start's cleanup only, without starting the program.
        ProgramStartup().RemoveLeftSaves();
        for (const QString &file : cleared) {
            QStringList expected = before[file];
            // The module folder also holds the locked running save, which must remain; it is added
            // to the expected list and the list sorted, since entryList is sorted by name.
            if (file.startsWith(modules + u'/')) {
                expected << QFileInfo(running).fileName();
                expected.sort();
            }
            QCOMPARE(hiddenIn(file), expected);
        }
        // The folder outside the program's own keeps its leftover.
        QCOMPARE(hiddenIn(elsewhere + QStringLiteral("/B.xml")), elsewhereBefore);
        QVERIFY(QFile::exists(users));
        QVERIFY(QFile::exists(running));
    }

    // Save as offers the customer's name made safe as a file name and keeps a typed name as it is.
    void saveAsName_data()
    {
        QTest::addColumn<QString>("customer");
        QTest::addColumn<QString>("offered");
        QTest::newRow("plain") << "Anna Berg" << "Anna Berg";
        // Slashes and backslashes become "-" and a CRLF becomes one space, e.g.
        // "Berg/Lund\r\nHolm\\AB" gives "Berg-Lund Holm-AB".
        QTest::newRow("slashes and line breaks") << "Berg/Lund\r\nHolm\\AB" << "Berg-Lund Holm-AB";
        // A name of dots only offers an empty file name.
        QTest::newRow("dots only") << ".." << "";
    }
    void saveAsName()
    {
        QFETCH(QString, customer);
        QFETCH(QString, offered);
        frmMain &w = window();
        open(makeProject());
        // The customer name is typed into the window's field, which is where the offered file name
        // comes from.
        w.txtCustName->setText(customer);
        const QString typed = path(QStringLiteral("Kitchen"));
        QFile::remove(typed);
        dialogs_->answerFile(typed);
        QCOMPARE(w.MenuSave(), frmMain::SaveResult::Saved); // untitled: Save runs Save as
        QCOMPARE(dialogsShown(CmnDlg::ScriptedService::Save), 1);
        const CmnDlg::FileRequest &request = dialogs_->shown().front().request;
        // The offered name is in the dialog request; the typed path is saved as given, without an
        // extension added.
        QCOMPARE(request.fileName, offered);
        QCOMPARE(request.title, QStringLiteral("Save project as"));
        QVERIFY(QFile::exists(typed));
        QCOMPARE(gProject()->Name, QStringLiteral("Kitchen"));
        QCOMPARE(w.windowTitle(), QStringLiteral("Sorn Closet Planner - Kitchen"));
    }

    // An accessory cut to length, added on the accessories tab, saved and opened again: its row
    // shows the price of one piece of that length, what the project charges for it (wall track
    // 2400 to measure at 18.00 a metre), after the add, after File > Open and after a refresh.
    void cutAccessoryRowShowsItsCharge_data()
    {
        QTest::addColumn<QString>("length");
        QTest::addColumn<QString>("price");
        // Worked charge at 18.00 a metre: 2000 mm is 2.0 m times 18 = 36.00, 300 mm gives 5.40,
        // and 1234.5 mm gives 22.221, shown as 22.22.
        QTest::newRow("2000 mm") << "2000" << "36.00";
        QTest::newRow("the shortest, 300 mm") << "300" << "5.40";
        QTest::newRow("the longest, 2400 mm") << "2400" << "43.20";
        QTest::newRow("a fraction, 1234.5 mm") << "1234.5" << "22.22";
    }
    void cutAccessoryRowShowsItsCharge()
    {
        QFETCH(QString, length);
        QFETCH(QString, price);
        constexpr int32_t Track = 1000;
        frmMain &w = window();
        open(makeProject());
        w.tabViews->setCurrentIndex(frmMain::AccessoriesTab);
        QTreeWidgetItem *track = nullptr;
        // Finds the accessory whose row carries the Track id in its user data; if more than one
        // row matched, the last would be used.
        for (int i = 0; i < w.lvwAllAcc->topLevelItemCount(); ++i)
            if (w.lvwAllAcc->topLevelItem(i)->data(0, Qt::UserRole).toInt() == Track)
                track = w.lvwAllAcc->topLevelItem(i);
        QVERIFY(track);
        w.lvwAllAcc->setCurrentItem(track);
        // Queues the length as the answer to the input box the Add button asks.
        TestSupport::messages().answerInput(length);
        w.cmdAddAcc->click();
        // The row's price and the one accessory's charge, without rebate.
        const auto shown = [&w] {
            const QString charged = MoneyFormat::format(gProject()->AccessoryCost(true));
            const QTreeWidgetItem *row = w.lvwAccessories->topLevelItem(0);
            return QStringList{row ? row->text(3) : QString(), charged};
        };
        QCOMPARE(shown(), QStringList({price, price}));

        const QString file = path(QStringLiteral("Cut track.xml"));
        dialogs_->answerFile(file);
        QCOMPARE(w.MenuSaveAs(), frmMain::SaveResult::Saved);
        // Kept so the test can check that Open made a new project instead of keeping this one.
        const auto saved = gProject();
        dialogs_->answerFile(file);
        w.MenuOpen();
        QVERIFY(gProject() && gProject() != saved);
        QCOMPARE(int(gProject()->gAccessories.size()), 1);
        QCOMPARE(w.lvwAccessories->topLevelItemCount(), 1);
        // The description column shows the cut length followed by a space inside a parenthesis,
        // e.g. "(2000 ".
        QVERIFY(w.lvwAccessories->topLevelItem(0)->text(2).contains(u'(' + length + u' '));
        QCOMPARE(shown(), QStringList({price, price}));
        w.RefreshTenderList();
        QCOMPARE(shown(), QStringList({price, price}));
        QVERIFY(loggedProcedures().isEmpty());
    }

    void saveAsFailures()
    {
        frmMain &w = window();
        open(makeProject());
        const QString caption = w.windowTitle();
        // No file is queued, so the dialog is cancelled and the project stays untitled.
        QCOMPARE(w.MenuSaveAs(), frmMain::SaveResult::Cancelled); // dialog cancelled
        QCOMPARE(gProject()->Name, QStringLiteral("Untitled"));
        TestSupport::messages().answer(Msg::Ok);
        // A folder that does not exist makes the write fail. The project keeps its empty filePath
        // and its name, and the title does not change.
        dialogs_->answerFile(path(QStringLiteral("missing/B.xml")));
        QCOMPARE(w.MenuSaveAs(), frmMain::SaveResult::Failed);
        QCOMPARE(gProject()->Name, QStringLiteral("Untitled"));
        QVERIFY(gProject()->filePath.isEmpty());
        QCOMPARE(w.windowTitle(), caption);
        QCOMPARE(int(TestSupport::messages().shown().size()), 1); // the document's own error box
        QVERIFY(loggedProcedures().isEmpty());
    }

    void printVat_data()
    {
        // The factor is 1 plus the tax text over 100, e.g. "25" gives 1.25. "25.9" is taken as its
        // whole part, 25, so it gives 1.25 too.
        QTest::addColumn<QString>("tax"); // "-": the language has no text
        QTest::addColumn<bool>("ticked");
        QTest::addColumn<bool>("printed");
        QTest::addColumn<double>("divisor");
        QTest::addColumn<double>("factor"); // the project's tax afterwards
        QTest::newRow("25, no VAT") << "25" << true << true << 1.25 << 1.25;
        QTest::newRow("25.9 taken whole") << "25.9" << true << true << 1.25 << 1.25;
        // With the box clear, the divisor is 1 and the project's tax of 7 is left as it was.
        QTest::newRow("box clear: 1, tax kept") << "25" << false << true << 1.0 << 7.0;
        QTest::newRow("no text") << "-" << true << false << 0.0 << 7.0;
        // Text that is not a number stops the print with TypeMismatch logged against MenuPrint,
        // and the tax stays 7.
        QTest::newRow("abc") << "abc" << true << false << 0.0 << 7.0;
    }
    void printVat()
    {
        QFETCH(QString, tax);
        QFETCH(bool, ticked);
        QFETCH(bool, printed);
        QFETCH(double, divisor);
        QFETCH(double, factor);
        int ends = 0;
        installPrinter(std::make_unique<CountingPrinter>(path(QStringLiteral("vat.pdf")), ends));
        // A divisor of 3, which no row expects, so the checked value can only come from this
        // print.
        modPrint::SetVatDivisor(3.0);
        auto project = makeProject();
        open(project);
        window().chkCalcNoMoms->setChecked(ticked);
        // The language the print command reads; the totals frame has read its own before.
        TaxTranslator translator;
        if (tax != QLatin1String("-"))
            translator.tax = tax;
        TextTranslator::install(&translator);
        // Set after open(), so the rows show whether MenuPrint overwrote it.
        project->tax = 7.0;
        // A default printer choice answers the printer dialog.
        dialogs_->answerPrinter(CmnDlg::PrinterChoice{});
        window().MenuPrint();
        // The normal translator and the printer are restored before any check, so a failed check
        // cannot leave them pointing at this test's locals.
        TextTranslator::install(&gLanguage());
        installPrinter(nullptr);

        QCOMPARE(ends, printed ? 1 : 0);
        QCOMPARE(project->tax.toDouble(), factor);
        if (printed) {
            QCOMPARE(modPrint::State().vatDivisor, divisor);
            QVERIFY(loggedProcedures().isEmpty());
        } else {
            QCOMPARE(loggedErrors().size(), 1);
            QCOMPARE(loggedErrors().front().procedure, QStringLiteral("MenuPrint"));
            QCOMPARE(loggedErrors().front().number, int(ErrNo::TypeMismatch));
        }
    }

    void printCopiesAndCancel()
    {
        int ends = 0;
        installPrinter(std::make_unique<CountingPrinter>(path(QStringLiteral("copies.pdf")), ends));
        auto project = makePricedDoorsProject(3);
        open(project);
        window().chkCalcNoMoms->setChecked(false);
        // A page number left at 2 before printing; after the print it must be back at 0.
        gPrintPage() = 2;
        // Three copies are expected as three ended documents.
        dialogs_->answerPrinter(CmnDlg::PrinterChoice{3, QString()});
        window().MenuPrint();
        QCOMPARE(ends, 3);
        QCOMPARE(gPrintPage(), int16_t(0));
        QVERIFY(loggedProcedures().isEmpty());

        // Cancelled: nothing printed, and no failure: no log record, no box.
        window().MenuPrint();
        installPrinter(nullptr);
        QCOMPARE(ends, 3);
        QVERIFY(loggedProcedures().isEmpty());
        QVERIFY(shownTexts().isEmpty());
    }

    // A print run that fails shows the reason and where the offer was going in a box, and is
    // logged; nothing is printed.
    void printFailureShowsItsReason_data()
    {
        QTest::addColumn<bool>("unwritable");
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("reason");
        // Error 75 for the file that cannot be written; the empty reason means only the file's
        // name must appear in the box.
        QTest::newRow("a file that cannot be written") << true << 75 << "";
        QTest::newRow("a printer error") << false << 482 << "Printer error";
    }
    void printFailureShowsItsReason()
    {
        QFETCH(bool, unwritable);
        QFETCH(int, number);
        QFETCH(QString, reason);
        // A folder that does not exist makes the plain PDF printer fail to write; the other row
        // uses BrokenPrinter's page break.
        const QString file = unwritable ? path(QStringLiteral("no such folder/offer.pdf")) : path(QStringLiteral("broken.pdf"));
        if (unwritable)
            installPrinter(std::make_unique<PrinterSurface>(file));
        else
            installPrinter(std::make_unique<BrokenPrinter>(file));
        auto project = makePricedDoorsProject(3);
        project->t_PrintOverview = true; // a door list after the front page: a page break
        open(project);
        window().chkCalcNoMoms->setChecked(false);
        dialogs_->answerPrinter(CmnDlg::PrinterChoice{});
        // The Ok answers the failure box, which has only an OK button.
        TestSupport::messages().answer(Msg::Ok);
        window().MenuPrint();
        installPrinter(nullptr);

        // Neither failure leaves a file behind.
        QVERIFY(!QFile::exists(file));
        QCOMPARE(loggedErrors().size(), 1);
        QCOMPARE(loggedErrors().front().procedure, QStringLiteral("MenuPrint"));
        QCOMPARE(loggedErrors().front().number, number);
        QCOMPARE(shownTexts().size(), 1);
        QVERIFY2(shownTexts().front().contains(file), qPrintable(shownTexts().front()));
        QVERIFY2(shownTexts().front().contains(reason), qPrintable(shownTexts().front()));
        QCOMPARE(TestSupport::messages().shown().front().box.style, int(Msg::OkOnly));
    }

    void preview()
    {
        const auto project = DemoProject::build();
        QVERIFY(project);
        open(project);
        // The article list is emptied, so the test can see that Preview rebuilt it.
        project->gArticles.clear();
        window().chkCalcNoMoms->setChecked(true);
        // With the box ticked, a divisor of 1 before Preview must read 1.25 afterwards.
        modPrint::SetVatDivisor(1.0);
        bool modal = false;
        // Runs when the preview dialog appears: it records whether the dialog is modal and rejects
        // it, so MenuPreview returns.
        whenShown<frmPreview>(this, [&](frmPreview &preview) {
            modal = preview.isModal();
            preview.reject();
        });
        window().MenuPreview();
        QVERIFY(modal);
        QVERIFY(!project->gArticles.empty()); // post-generation rebuilt the bill of materials
        QCOMPARE(modPrint::State().vatDivisor, 1.25);
        QVERIFY(loggedProcedures().isEmpty());
    }

    // The toolbar runs the command of the button's Tag; with no project Save, Print, Preview and
    // Undo do nothing.
    void toolbar_data()
    {
        QTest::addColumn<QString>("tag");
        QTest::addColumn<bool>("withProject");
        QTest::addColumn<QString>("ran"); // wizard, open, save, printer, preview, undo, nothing
        QTest::newRow("New") << "tlbNew" << false << "wizard";
        QTest::newRow("Open") << "tlbOpen" << false << "open";
        QTest::newRow("Save") << "tlbSave" << true << "save";
        QTest::newRow("Print") << "tlbPrint" << true << "printer";
        QTest::newRow("Preview") << "tlbPreview" << true << "preview";
        QTest::newRow("Undo") << "tlbUndo" << true << "undo";
        QTest::newRow("unknown tag") << "tlbOther" << true << "nothing";
        QTest::newRow("Save, no project") << "tlbSave" << false << "nothing";
        QTest::newRow("Print, no project") << "tlbPrint" << false << "nothing";
        QTest::newRow("Preview, no project") << "tlbPreview" << false << "nothing";
        QTest::newRow("Undo, no project") << "tlbUndo" << false << "nothing";
    }
    void toolbar()
    {
        QFETCH(QString, tag);
        QFETCH(bool, withProject);
        QFETCH(QString, ran);
        frmMain &w = window();
        size_t items = 0;
        if (withProject) {
            auto project = makeProject();
            open(project);
            // A placed unit gives Undo something to remove; the item count recorded next is how
            // the test detects an undo.
            DemoProject::place(*project, DemoProject::Standard, 300, 2200, 25, 2000, 30);
            items = project->gItemList.size();
        }
        bool previewShown = false;
        whenShown<frmPreview>(this, [&](frmPreview &preview) {
            previewShown = true;
            preview.reject();
        });
        // An action outside the toolbar carries the tag, so the unknown-tag row still passes a
        // button. A toolbar action with a matching tag replaces it.
        QAction other(QStringLiteral("other"));
        other.setData(tag);
        QAction *button = &other;
        for (QAction *action : w.tlbToolbar->actions())
            if (action->data().toString() == tag)
                button = action;
        w.tlbToolbar_ButtonClick(button);

        QStringList seen;
        if (wizard_.shown)
            seen << QStringLiteral("wizard");
        if (dialogsShown(CmnDlg::ScriptedService::Open))
            seen << QStringLiteral("open");
        if (dialogsShown(CmnDlg::ScriptedService::Save))
            seen << QStringLiteral("save");
        if (dialogsShown(CmnDlg::ScriptedService::Printer))
            seen << QStringLiteral("printer");
        if (previewShown)
            seen << QStringLiteral("preview");
        // An undo shows as fewer items than just after the placing.
        if (withProject && gProject() && gProject()->gItemList.size() < items)
            seen << QStringLiteral("undo");
        // Exactly one command must have run, or none for the "nothing" rows.
        QCOMPARE(seen, ran == QLatin1String("nothing") ? QStringList() : QStringList{ran});
    }

    // Ctrl+N, O, S and P act only while their File entry is enabled.
    void shortcuts()
    {
        frmMain &w = window();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        window().UpdateProjectStatus(); // no project: Save and Print disabled
        // With Save and Print disabled, these two shortcuts open no dialog of any kind.
        QTest::keyClick(&w, Qt::Key_S, Qt::ControlModifier);
        QTest::keyClick(&w, Qt::Key_P, Qt::ControlModifier);
        QCOMPARE(int(dialogs_->shown().size()), 0);
        QTest::keyClick(&w, Qt::Key_N, Qt::ControlModifier);
        QCOMPARE(wizard_.shown, 1);
        QTest::keyClick(&w, Qt::Key_O, Qt::ControlModifier);
        QCOMPARE(dialogsShown(CmnDlg::ScriptedService::Open), 1);
        // Once a project is open, Save and Print are enabled. The project is untitled, so Ctrl+S
        // shows the Save dialog.
        open(makeProject());
        QTest::keyClick(&w, Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(dialogsShown(CmnDlg::ScriptedService::Save), 1);
        QTest::keyClick(&w, Qt::Key_P, Qt::ControlModifier);
        QCOMPARE(dialogsShown(CmnDlg::ScriptedService::Printer), 1);
    }

    void statusWithoutProject()
    {
        frmMain &w = window();
        open(makeProject());
        // The project is dropped after the window has shown it, so the update must switch the
        // window into its no-project state.
        gProject().reset();
        w.UpdateProjectStatus();
        QCOMPARE(w.windowTitle(), QStringLiteral("Sorn Closet Planner"));
        for (QAction *command : {w.tlbSave, w.tlbPrint, w.tlbUndo, w.tlbPreview, w.mnuFileSave, w.mnuFileSaveas,
                                 w.mnuFilePageSetup, w.mnuFilePreview, w.mnuFilePrint})
            QVERIFY2(!command->isEnabled(), qPrintable(command->objectName()));
        QVERIFY(w.tlbNew->isEnabled() && w.tlbOpen->isEnabled());
        QVERIFY(!w.lblNoProject->isHidden());
        QVERIFY(w.linXMarker->isHidden() && w.linYMarker->isHidden());
        QVERIFY(w.fraRightHolder->isHidden());
        QVERIFY(!w.tabViews->isEnabled());
        QVERIFY(loggedProcedures().isEmpty());
    }

    void statusWithProject_data()
    {
        QTest::addColumn<int>("doors");
        QTest::addColumn<int>("ceiling");
        QTest::addColumn<int>("style");
        QTest::addColumn<int>("theme");
        // The build-down is the ceiling minus the 2400 height: 2401 gives "1 mm", 2600 gives "200
        // mm", and 2400 hides the label.
        QTest::addColumn<QString>("downBuild"); // empty: hidden
        QTest::newRow("doors, ceiling 1 mm higher") << 3 << 2401 << DoorStyle << int(DemoProject::Oak) << "1 mm";
        QTest::newRow("no doors, ceiling at the height") << 0 << 2400 << DoorStyle << int(DemoProject::Oak) << "";
        // A style the catalogue lacks, with no doors, still lets the status update run without
        // logging an error.
        QTest::newRow("no doors, style not in the catalogue") << 0 << 2400 << 999999 << int(DemoProject::Oak) << "";
        QTest::newRow("doors, style and theme not in the catalogue") << 2 << 2600 << 999999 << 9999 << "200 mm";
    }
    void statusWithProject()
    {
        QFETCH(int, doors);
        QFETCH(int, ceiling);
        QFETCH(int, style);
        QFETCH(int, theme);
        QFETCH(QString, downBuild);
        frmMain &w = window();
        auto project = makeProject(doors, 12, int16_t(ceiling));
        project->gDoors()->LetStyle(style);
        project->gColorTheme = theme;
        w.Opt_DrawGuide = true;
        // "old" in the door count label shows whether the update leaves it alone when the project
        // has no doors.
        w.lblVDoors->setText(QStringLiteral("old"));
        open(project);
        w.Opt_DrawGuide = false;

        QCOMPARE(w.windowTitle(), QStringLiteral("Sorn Closet Planner - Untitled"));
        for (QAction *command : {w.tlbSave, w.tlbPrint, w.tlbUndo, w.tlbPreview, w.mnuFileSave, w.mnuFileSaveas,
                                 w.mnuFilePageSetup, w.mnuFilePreview, w.mnuFilePrint})
            QVERIFY2(command->isEnabled(), qPrintable(command->objectName()));
        QVERIFY(w.lblNoProject->isHidden());
        QVERIFY(!w.linXMarker->isHidden());
        QVERIFY(!w.fraRightHolder->isHidden());
        QVERIFY(w.tabViews->isEnabled());
        QVERIFY(w.mnuStorage->isEnabled());
        // The storage menu is enabled but its menu entry is not visible.
        QVERIFY(!w.mnuStorage->menuAction()->isVisible());
        QCOMPARE(w.lblVWidth->text(), QStringLiteral("3000 mm"));
        QCOMPARE(w.lblVHeight->text(), QStringLiteral("2400 mm"));
        QCOMPARE(w.lblVDepth->text(), QStringLiteral("600 mm"));
        QCOMPARE(w.lblFloorWidth->text(), project->FloorWidthString());
        QCOMPARE(!w.lblDownbuild->isHidden(), !downBuild.isEmpty());
        QCOMPARE(!w.lblHDownbuild->isHidden(), !downBuild.isEmpty());
        if (!downBuild.isEmpty())
            QCOMPARE(w.lblDownbuild->text(), downBuild);
        for (QLabel *label : {w.lblGDoorWidth, w.lblVDoorWidth, w.lblGDoorType, w.lblVDoorType, w.lblGDoors,
                              w.lblVDoors, w.lblGOverlap, w.lblVOverlap})
            QCOMPARE(!label->isHidden(), doors > 0);
        if (doors > 0) {
            QCOMPARE(w.lblVDoors->text(), QString::number(doors));
            QCOMPARE(w.lblVOverlap->text(), QStringLiteral("50"));
            // The door width label shows the project's door width in whole mm.
            QCOMPARE(w.lblVDoorWidth->text(), QString::number(project->DoorWidth()) + QStringLiteral(" mm"));
            const auto article = gDBArticles().items(style);
            QCOMPARE(w.lblVDoorType->text(), article ? article->gDesc : QString());
        } else {
            QCOMPARE(w.lblVDoors->text(), QStringLiteral("old"));
        }
        // The furnishing style label is empty only for the theme missing from the catalogue.
        QCOMPARE(w.lblVFurnishingStyle->text().isEmpty(), theme == 9999);
        QVERIFY(loggedProcedures().isEmpty());
    }

    // The first status update after New or Open reads the sellers; what it can show is shown and
    // the rest of the update runs.
    void sellers_data()
    {
        QTest::addColumn<QByteArray>("file"); // "-": none
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<bool>("logged");
        // With no sellers file, one holding "0\r\n" is created and the list stays empty.
        QTest::newRow("missing: created") << QByteArray("-") << QStringList() << false;
        // The count comes first and limits the names read: a count of 2 shows two of the three
        // names.
        QTest::newRow("count 2, three names")
            << QByteArray("2\r\n\"Anna Berg\"\r\n\"Erik Lund\"\r\n\"Maria Holm\"\r\n")
            << QStringList{QStringLiteral("Anna Berg"), QStringLiteral("Erik Lund")} << false;
        // A count of 3 with only two names shows both and logs an error against
        // UpdateProjectStatus, and the rest of the update still runs.
        QTest::newRow("count 3, two names") << QByteArray("3\r\n\"Anna Berg\"\r\n\"Erik Lund\"\r\n")
                                            << QStringList{QStringLiteral("Anna Berg"), QStringLiteral("Erik Lund")} << true;
    }
    void sellers()
    {
        QFETCH(QByteArray, file);
        QFETCH(QStringList, names);
        QFETCH(bool, logged);
        frmMain &w = window();
        QFile::remove(modSellers::FilePath());
        if (file != "-")
            TestSupport::writeFile(modSellers::FilePath(), file);
        // A stale entry, so the test can see that the list is rebuilt instead of added to.
        w.cmbSalesMan->addItem(QStringLiteral("stale"));
        auto project = makeProject();
        project->FirstTime = 1;
        open(project);

        QStringList shown;
        for (int i = 0; i < w.cmbSalesMan->count(); ++i)
            shown << w.cmbSalesMan->itemText(i);
        QCOMPARE(shown, names);
        QCOMPARE(w.cmbSalesMan->currentText(), QStringLiteral("Salesman"));
        if (file == "-")
            QCOMPARE(TestSupport::readFile(modSellers::FilePath()), QByteArray("0\r\n"));
        // The side panel's settings call still runs after a sellers file that cannot be read in
        // full.
        QVERIFY(w.sidePanelCalls.contains(QStringLiteral("SelectSettings")));
        QCOMPARE(loggedProcedures(), logged ? QStringList{QStringLiteral("frmMain/UpdateProjectStatus")} : QStringList());
        // Not read again while FirstTime is 0.
        project->FirstTime = 0;
        w.cmbSalesMan->clear();
        w.UpdateProjectStatus();
        QCOMPARE(w.cmbSalesMan->count(), 0);
    }

    // The database save entries reload the module catalogue and refill their tree, with no project too.
    void databaseSaveRefillsTheTree()
    {
        frmMain &w = window();
        w.mnuModuleSaveDB_Click();
        w.mnuFavSaveDB_Click();
        // Both entries run with no project open, module tree 1 first and favourites tree 2 second.
        QCOMPARE(w.sidePanelCalls, (QStringList{QStringLiteral("PopulateMGTreeView(1)"), QStringLiteral("PopulateMGTreeView(2)")}));
        QVERIFY(loggedProcedures().isEmpty());
    }

    void help()
    {
        frmMain &w = window();
        QStringList opened;
        bool starts = true;
        // The viewer hook records each file asked for and returns starts as whether a program
        // opened it.
        FileViewer::install([&](const QString &file) {
            opened << file;
            return starts;
        });
        const QString help = ProgramFolder::file(QStringLiteral("help.pdf"));
        // Removed, so the first trigger finds no help file and does not call the viewer.
        QFile::remove(help);
        TestSupport::messages().answer(Msg::Ok);
        w.mnuHelpContents->trigger();
        QVERIFY(opened.isEmpty());
        // The box shows the absolute path in the platform's separators.
        const QString shownPath = QDir::toNativeSeparators(QFileInfo(help).absoluteFilePath());
        // Plainly that no help is installed, and where it is looked for.
        QCOMPARE(shownTexts(),
                 QStringList{QStringLiteral("No help is installed: the help file %1 is missing.").arg(shownPath)});
        const Msg::Box &box = TestSupport::messages().shown().front().box;
        QCOMPARE(box.style, int(Msg::OkOnly + Msg::Information));
        QCOMPARE(box.title, Msg::defaultTitle());

        // A file that merely exists is enough for the viewer to be called with it.
        TestSupport::writeFile(help, "%PDF-1.4\n");
        w.mnuHelpContents->trigger();
        QCOMPARE(opened, QStringList{help});
        // No program opens it: logged, and a box names the file's full path.
        starts = false;
        TestSupport::messages().answer(Msg::Ok);
        w.mnuHelpContents->trigger();
        QCOMPARE(int(TestSupport::messages().shown().size()), 2);
        // A plain note naming the file, not an error report.
        QCOMPARE(shownTexts().last(), QStringLiteral("The help file %1 is installed, but no program on this computer "
                                                     "opens it. Open it with a PDF viewer.")
                                          .arg(shownPath));
        QCOMPARE(TestSupport::messages().shown().back().box.style, int(Msg::OkOnly + Msg::Information));
        // Only the failed viewer is logged, as FileNotFound against mnuHelpContents_Click; the
        // missing file gave a box and no log record.
        QCOMPARE(loggedErrors().size(), 1);
        QCOMPARE(loggedErrors().front().procedure, QStringLiteral("mnuHelpContents_Click"));
        QCOMPARE(loggedErrors().front().number, int(ErrNo::FileNotFound));
        // Restored, because the hook captures this test's locals.
        FileViewer::install({});
    }

    // The window's answers to the lower layers: installed while it exists.
    void windowHosts()
    {
        frmMain &w = window();
        // Each host the lower layers reach through installed() is the window's own object.
        QCOMPARE(&OrderListHost::installed(), static_cast<OrderListHost *>(&w.orderListHost()));
        QCOMPARE(&PrintHook::installed(), static_cast<PrintHook *>(&w.printHook()));
        QCOMPARE(&ResellerLogo::installed(), static_cast<ResellerLogo *>(&w.resellerLogo()));
        // The order list's save question is the window's.
        auto project = makeProject();
        open(project);
        project->Changed = true;
        // No: nothing saved and the caller may go on, so SaveChanges returns true.
        TestSupport::messages().answer(Msg::No);
        QVERIFY(OrderListHost::installed().SaveChanges());
        // Yes on an untitled project runs Save as. With no file queued it is cancelled, and
        // SaveChanges returns false.
        TestSupport::messages().answer(Msg::Yes); // untitled: Save as, cancelled
        QVERIFY(!OrderListHost::installed().SaveChanges());
        // The logo: none without a picture, else the picture at its own size in twips.
        w.companyLogo = QImage();
        QVERIFY(!ResellerLogo::installed().logo());
        w.companyLogo = QImage(100, 40, QImage::Format_RGB32);
        const auto logo = ResellerLogo::installed().logo();
        QVERIFY(logo);
        // The logo size is in twips at 15 per pixel: 100 x 40 pixels gives 1500 x 600.
        QCOMPARE(logo->sizeTwips, QSizeF(1500, 600));
        w.companyLogo = QImage();
    }
};

// The moc output is included because the Q_OBJECT class is declared in this .cpp file.
SORN_TEST_MAIN(FileCommandsTest)
#include "tst_filecommands.moc"
