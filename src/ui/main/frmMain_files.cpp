// The main window's file commands (New, Open, Save, Save as, Print, Preview, the closing question,
// the toolbar) and the project status with the remaining menu commands.
#include "frmMain.h"

#include "CDBArticle.h"
#include "CDBMaterial.h"
#include "CDoorContainer.h"
#include "CLanguage.h"
#include "CSornDocument.h"
#include "CView.h"
#include "CatalogueGaps.h"
#include "CatalogueLists.h"
#include "CmnDlg.h"
#include "ControlHost.h"
#include "DoorCatalogue.h"
#include "ErrorFrame.h"
#include "FileViewer.h"
#include "MainOrderListHost.h"
#include "MessageService.h"
#include "NewProjectWizard.h"
#include "OpenProject.h"
#include "PictureBox.h"
#include "PrintOutput.h"
#include "PrinterSurface.h"
#include "ProgramFolder.h"
#include "SornError.h"
#include "SornProject.h"
#include "TaxRate.h"
#include "TextTranslator.h"
#include "WaitCursor.h"
#include "frmPreview.h"
#include "modError.h"
#include "modExtra.h"
#include "modLanguage.h"
#include "modMain.h"
#include "modPrint.h"
#include "modSellers.h"
#include "modSettings.h"
#include "modUndo.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolBar>
#include <QTreeWidget>

namespace {

QString translatedText(const QString &key) { return TextTranslator::installed().TranslateControl(key); }

// A failure the user has to know of: logged under the frame, then shown in a box with its reason
// and what it concerns (a file, a printer).
void reportFailure(const ErrorFrame &frame, std::exception_ptr failure, const QString &concerns)
{
    frame.report(failure, QStringLiteral("frmMain"), concerns);
}

// "TITLE" followed by the product concept, translated.
QString titleText() { return translatedText(QStringLiteral("TITLE") + QString::number(gProductConcept())); }

// The filter of the open and save dialogs: project files, then all files.
QString projectFilter()
{
    return CmnDlg::filter({{translatedText(QStringLiteral("DLG_SORN_FILE")), QStringLiteral("*.xml")},
                           {translatedText(QStringLiteral("DLG_ALL_FILES")), QStringLiteral("*.*")}});
}

// The customer's name as a file name: path separators become "-", each run of control characters
// (line breaks) one blank.
QString fileNameOf(const QString &customerName)
{
    QString name;
    bool inControl = false;
    for (const QChar c : customerName) {
        if (c.category() == QChar::Other_Control) {
            if (!inControl)
                name += u' ';
            inControl = true;
            continue;
        }
        inControl = false;
        name += (c == u'/' || c == u'\\') ? QChar(u'-') : c;
    }
    name = name.trimmed();
    if (name == QLatin1String(".") || name == QLatin1String(".."))
        return QString();
    return name;
}

// Sets a box or option from code; its click handler runs when the value changes.
void setValue(QAbstractButton *control, bool checked, const std::function<void()> &click)
{
    if (control->isChecked() == checked)
        return;
    control->setChecked(checked);
    click();
}

// The document of the project, after the project's post-generation.
CSornDocument documentOf(SornProject &project)
{
    CSornDocument document;
    document.CreateDocument(project);
    project.PostOpt();
    return document;
}

} // namespace

void frmMain::connectFiles()
{
    connect(mnuFileSave, &QAction::triggered, this, [this] { MenuSave(); });
    connect(mnuFileSaveas, &QAction::triggered, this, [this] { MenuSaveAs(); });
    connect(mnuFilePrint, &QAction::triggered, this, [this] { MenuPrint(); });
    connect(mnuFilePreview, &QAction::triggered, this, [this] { MenuPreview(); });
    connect(mnuHelpContents, &QAction::triggered, this, [this] { mnuHelpContents_Click(); });
    connect(tlbToolbar, &QToolBar::actionTriggered, this, [this](QAction *button) { tlbToolbar_ButtonClick(button); });
    // The storage menu is never shown; two of its entries would hide the item preview.
    connect(mnuStorDrawer, &QAction::triggered, this, [this] { picPreviewB->hide(); });
    connect(mnuStorAcc, &QAction::triggered, this, [this] { picPreviewB->hide(); });
}

void frmMain::ReadDateFormat()
{
    gDateFormat() = modSettings::ReadIniSetting(QStringLiteral("General"), QStringLiteral("DateFormat"), QStringLiteral("YYMMDD"));
}

// --- Asking to save ------------------------------------------------------------------------------

bool frmMain::SaveChanges()
{
    bool goOn = true;
    ErrorFrame frame("frmMain", "SaveChanges");
    frame.run([&] {
        frame.step(100);
        if (!gProject() || !gProject()->Changed)
            return;
        const int answer = Msg::box(translatedText(QStringLiteral("ASK_SAVE")), Msg::YesNo + Msg::Question,
                                    translatedText(QStringLiteral("DLG_SAVE")));
        frame.step(200);
        // A save asked for that did not write keeps the project: what would replace it stops.
        if (answer == Msg::Yes)
            goOn = MenuSave() == SaveResult::Saved;
    });
    return goOn;
}

void frmMain::Form_QueryUnload(int16_t &cancel, int16_t)
{
    ErrorFrame frame("frmMain", "Form_QueryUnload");
    frame.run([&] {
        frame.step(100);
        if (!gProject() || !gProject()->Changed)
            return;
        const int answer = Msg::box(translatedText(QStringLiteral("ASK_SAVE_BEFORE_EXIT")), Msg::YesNoCancel + Msg::Question,
                                    translatedText(QStringLiteral("DLG_SAVE_BEFORE_EXIT")));
        frame.step(200);
        if (answer == Msg::Cancel)
            cancel = 1;
        else if (answer == Msg::Yes && MenuSave() != SaveResult::Saved)
            cancel = 1; // the save was cancelled or failed: the window stays with the project
    });
}

// --- Save and Save as ----------------------------------------------------------------------------

frmMain::SaveResult frmMain::MenuSave()
{
    SaveResult result = SaveResult::Failed;
    ErrorFrame frame("frmMain", "MenuSave");
    frame.run([&] {
        frame.step(100);
        if (!gProject()) {
            result = SaveResult::Cancelled;
            return;
        }
        SornProject &project = *gProject();
        // The file last opened or saved as, while the project still bears its name; an untitled
        // project or an archived order goes through Save as.
        const bool titled = project.Name != translatedText(QStringLiteral("GENERIC_UNTITLED"));
        if (!titled || project.filePath.isEmpty() || QFileInfo(project.filePath).fileName() != project.Name) {
            frame.step(200);
            result = MenuSaveAs();
            return;
        }
        frame.step(300);
        CSornDocument document = documentOf(project);
        frame.step(400);
        result = document.ExportDocument(project.filePath) ? SaveResult::Saved : SaveResult::Failed;
        // What is on file is the project: closing now has nothing to ask.
        if (result == SaveResult::Saved)
            project.Changed = false;
    });
    return result;
}

frmMain::SaveResult frmMain::MenuSaveAs()
{
    SaveResult result = SaveResult::Failed;
    ErrorFrame frame("frmMain", "MenuSaveAs");
    frame.run([&] {
        frame.step(100);
        if (!gProject()) {
            result = SaveResult::Cancelled;
            return;
        }
        SornProject &project = *gProject();
        CSornDocument document = documentOf(project);
        frame.step(200);
        CmnDlg::FileRequest request;
        request.title = translatedText(QStringLiteral("DLG_SAVE_AS"));
        request.filter = projectFilter();
        request.fileName = fileNameOf(txtCustName->text());
        const std::optional<QString> path = CmnDlg::service().saveFile(request);
        if (!path || path->isEmpty()) {
            result = SaveResult::Cancelled;
            return;
        }
        frame.step(300);
        // Name, path and caption follow only a file that was written.
        if (!document.ExportDocument(*path))
            return;
        result = SaveResult::Saved;
        project.Changed = false;
        project.Name = QFileInfo(*path).fileName();
        project.filePath = *path;
        setWindowTitle(titleText() + QStringLiteral(" - ") + project.Name);
        frame.step(400);
        RedrawDesign();
    });
    return result;
}

// --- New -----------------------------------------------------------------------------------------

void frmMain::MenuNew()
{
    std::unique_ptr<NewProjectWizard> wizard;
    ErrorFrame frame("frmMain", "MenuNew");
    frame.run([&] {
        frame.step(100);
        if (!SaveChanges())
            return;
        frame.step(300);
        const NewProjectWizard::Factory &factory = NewProjectWizard::factory();
        if (factory) {
            wizard = factory();
            wizard->showModal();
        } else {
            static bool told = false;
            if (!told) {
                told = true;
                modError::LogError(ErrNo::ObjectNotSet, QStringLiteral("No new-project wizard is installed."),
                                   QStringLiteral("frmMain"), 300, QStringLiteral("frmMain"), QStringLiteral("MenuNew"));
            }
            gNewProjectCancelled() = -1;
        }
        frame.step(400);
        if (gNewProjectCancelled() != 0) {
            gNewProjectCancelled() = 0;
            return;
        }
        frame.step(500);
        if (!gProject())
            return;
        SornProject &project = *gProject();
        // The four side-panel controls start over for the new project (a cancelled wizard leaves the
        // open project and its controls alone).
        setValue(optArticleFilter[0], true, [this] { optArticleFilter_Click(0); });
        setValue(chkCalcNoMoms, false, [this] { chkCalcNoMoms_Click(); });
        setValue(chkRebates, false, [this] { chkRebates_Click(); });
        setValue(optAddress[0], true, [this] { optAddress_Click(0); });
        frame.step(600);
        project.Changed = true;
        ReadDateFormat();
        modUndo::ClearUndo();
        PopulateCT();
        frame.step(700);
        if (cCT->currentIndex() >= 0) {
            project.gColorTheme = cCT->currentData().toInt();
            const auto theme = gDBColorThemes().items(project.gColorTheme);
            lblVFurnishingStyle->setText(theme ? gLanguage().Translate(theme->gGUID) : QString());
        }
        frame.step(800);
        // The new door set priced, and every figure on the screen the new project's.
        DoorSetChanged();
        MakeZoom();
        UpdateProjectStatus();
        frame.step(900);
        SetMarker(float(project.currentView().gSetbackLeft), float(project.Height()), true);
        RedrawDesign();
        frame.step(1000);
        const CDoorContainer &doors = *project.gDoors();
        int tab = 0;
        if (doors.NumDoors() > 0)
            tab = doors.gType == 14 ? CustomerTab : DoorTab;
        // The door tab of the previous project may be hidden: the tabs follow the new one first.
        EnableViews();
        const bool shownAlready = tabViews->currentIndex() == tab;
        tabViews->setCurrentIndex(tab);
        // A tab that stays chosen shows the new project all the same.
        if (shownAlready)
            tabViews_Click();
        FixDesign();
        frame.step(1100);
        SetSelectedLightingColor(doors.gLightColor);
    });
    // Always, also after a failure above.
    EnableViews();
    wizard.reset();
}

// --- Open ----------------------------------------------------------------------------------------

void frmMain::MenuOpen()
{
    ErrorFrame frame("frmMain", "MenuOpen");
    frame.run([&] {
        frame.step(100);
        if (!SaveChanges())
            return;
        setValue(optArticleFilter[0], true, [this] { optArticleFilter_Click(0); });
        frame.step(200);
        CmnDlg::FileRequest request;
        request.title = translatedText(QStringLiteral("DLG_OPEN"));
        request.filter = projectFilter();
        const std::optional<QString> path = CmnDlg::service().openFile(request);
        if (!path || path->isEmpty())
            return;
        WaitCursor wait;
        frame.step(300);
        CSornDocument document;
        try {
            document.ImportDocument(*path);
        } catch (...) {
            reportFailure(frame, std::current_exception(), QFileInfo(*path).fileName());
            return;
        }
        OpenDocument(document, nullptr, *path, QFileInfo(*path).fileName(), "MenuOpen");
    });
}

bool frmMain::OpenDocument(CSornDocument &document, const SornProject *base, const QString &filePath,
                           const QString &source, const char *procedure)
{
    bool opened = false;
    QStringList notes; // what of the doors opens otherwise than the document has it
    ErrorFrame frame("frmMain", procedure);
    frame.run([&] {
        frame.step(300);
        // The project is built apart and made ready, its door set and bill of materials
        // included; the open project, the window and the catalogue's door types stay as they
        // were unless all of that succeeds.
        std::shared_ptr<SornProject> built;
        try {
            built = document.OpenProject(base, &notes);
        } catch (...) {
            // An archived order is refused in the box of its other refusals, which names it.
            if (document.IsArchivedOrder())
                CSornDocument::ReportOrderFailure("OpenProject", std::current_exception());
            else
                reportFailure(frame, std::current_exception(), source);
            return;
        }
        gProject() = built;
        opened = true;
        SornProject &project = *built;
        // A project from the order archive belongs to no file, whatever its name: Save goes
        // through Save as, never over the file it was once saved to.
        project.filePath = filePath;
        if (!filePath.isEmpty())
            project.Name = QFileInfo(filePath).fileName();
        project.Changed = false;
        project.CurrentView = 0; // the first view's tab is selected below
        project.ShowMsgBoxMissingArticles = true;
        frame.step(400);
        PopulateCT();
        SelectProjectCT(); // the combo shows the opened project's own theme
        QCoreApplication::processEvents();
        ReadDateFormat();
        MakeZoom();
        frame.step(600);
        CDoorContainer &doors = *project.gDoors();
        doors.PopulateVantor(*Vantor);
        ShowDoorSize();
        frame.step(700);
        project.FirstTime = 1;
        project.LoadTime = 1;
        UpdateProjectStatus();
        frame.step(800);
        // Items that break a placing rule are drawn in the warning colour from the first picture
        // on, in every view.
        project.UpdateItemColorsAllViews();
        SetMarker(float(project.currentView().gSetbackLeft), float(project.Height()), true);
        RedrawDesign();
        frame.step(900);
        tabViews->setCurrentIndex(0);
        picDoors->setVisible(doors.NumDoors() > 0);
        cmbSalesMan->setEditText(project.c_Salesman);
        modUndo::ClearUndo();
        if (doors.NumDoors() > 0)
            project.doors = true;
        frame.step(1000);
        Form_Resize();
        MakeZoom();
        AdjustScale();
        RedrawDesign();
        FixDesign();
        EnableViews();
        frame.step(1100);
        setValue(chkCalcNoMoms, project.Showtax == 1, [this] { chkCalcNoMoms_Click(); });
        setValue(chkRebates, project.Showdiscount == 1, [this] { chkRebates_Click(); });
        frame.step(1200);
        project.ModSideOpt(0);
        frame.step(1300);
        if (QTreeWidgetItem *node = tvIG->currentItem())
            tvIG_NodeClick(node);
        tvMG_NodeClick(tvMG->currentItem());
        tvFG_NodeClick(tvFG->currentItem());
        frame.step(1400);
        UpdateMainGUI();
    });
    // Over the opened project, in one box: notes on what opened otherwise than saved, no error.
    // They stay in the log with the command's failures.
    if (opened && !notes.isEmpty()) {
        const QString text = notes.join(QStringLiteral("\r\n"));
        frame.logCurrent(std::make_exception_ptr(SornError(SornError::OwnError, text)));
        Msg::box(source + QStringLiteral("\r\n\r\n") + text, Msg::OkOnly + Msg::Information,
                 translatedText(QStringLiteral("OPEN_NOTES_TITLE")));
    }
    return opened;
}

// --- Print and Preview ---------------------------------------------------------------------------

void frmMain::applyVatDivisor(SornProject &project)
{
    double divisor = 1.0;
    if (chkCalcNoMoms->isChecked()) {
        const double tax = TaxRate::factorOf(TaxRate::percent());
        project.tax = tax;
        divisor = tax;
    }
    modPrint::SetVatDivisor(divisor);
}

void frmMain::MenuPrint()
{
    ErrorFrame frame("frmMain", "MenuPrint");
    frame.run([&] {
        frame.step(100);
        if (!gProject())
            return;
        SornProject &project = *gProject();
        project.PostOpt();
        if (RefuseUnpriced(frame, project, "OFFER_NOT_PRICED"))
            return;
        frame.step(200);
        const std::optional<CmnDlg::PrinterChoice> choice = CmnDlg::service().printer(gPrinter().printer());
        if (!choice)
            return; // cancelled: nothing to print, nothing failed
        if (!choice->pdfFile.isEmpty())
            installPrinter(std::make_unique<PrinterSurface>(choice->pdfFile));
        frame.step(300);
        gPrintPage() = 0;
        frame.step(500);
        applyVatDivisor(project);
        frame.step(600);
        try {
            for (int copy = 0; copy < choice->copies; ++copy)
                modPrint::PrintProject(project, nullptr, false);
        } catch (...) {
            // No printer, a printer error, a file that cannot be written: nothing was printed.
            reportFailure(frame, std::current_exception(), gPrinter().destination());
        }
    });
}

void frmMain::MenuPreview()
{
    ErrorFrame frame("frmMain", "MenuPreview");
    frame.run([&] {
        frame.step(100);
        if (!gProject())
            return;
        SornProject &project = *gProject();
        project.PostOpt();
        if (RefuseUnpriced(frame, project, "OFFER_NOT_PRICED"))
            return;
        frame.step(200);
        applyVatDivisor(project);
        frame.step(300);
        frmPreview window(project, this);
        window.exec();
    });
}

// --- Toolbar -------------------------------------------------------------------------------------

void frmMain::tlbToolbar_ButtonClick(QAction *button)
{
    ErrorFrame frame("frmMain", "tlbToolbar_ButtonClick");
    frame.run([&] {
        frame.step(100);
        const QString tag = button ? button->data().toString() : QString();
        if (tag == QLatin1String("tlbNew")) {
            MenuNew();
        } else if (tag == QLatin1String("tlbSave")) {
            MenuSave();
        } else if (tag == QLatin1String("tlbOpen")) {
            MenuOpen();
        } else if (tag == QLatin1String("tlbPrint")) {
            MenuPrint();
        } else if (tag == QLatin1String("tlbPreview")) {
            MenuPreview();
        } else if (tag == QLatin1String("tlbUndo")) {
            if (!gProject())
                return;
            WaitCursor wait;
            modUndo::Undo();
            RedrawDesign();
        }
    });
}

// --- Project status ------------------------------------------------------------------------------

void frmMain::setProjectCommands(bool enabled)
{
    for (const char *key : {"tlbSave", "tlbPrint", "tlbUndo", "tlbPreview"})
        for (QAction *button : tlbToolbar->actions())
            if (button->objectName() == QLatin1String(key))
                button->setEnabled(enabled);
    for (QAction *entry : {mnuFileSave, mnuFileSaveas, mnuFilePageSetup, mnuFilePreview, mnuFilePrint})
        entry->setEnabled(enabled);
}

void frmMain::UpdateProjectStatus()
{
    logPanelCall("UpdateProjectStatus");
    ErrorFrame frame("frmMain", "UpdateProjectStatus");
    frame.run([&] {
        frame.step(100);
        const std::shared_ptr<SornProject> open = gProject();
        if (!open) {
            setWindowTitle(titleText());
            setProjectCommands(false);
            lblNoProject->show();
            linXMarker->hide();
            linYMarker->hide();
            fraRightHolder->hide();
            tabViews->setEnabled(false);
        } else {
            SornProject &project = *open;
            const CDoorContainer &doors = *project.gDoors();
            const bool withDoors = doors.NumDoors() > 0;
            const auto mm = [](int value) { return QString::number(value) + QStringLiteral(" mm"); };
            frame.step(200);
            setWindowTitle(titleText() + QStringLiteral(" - ") + project.Name);
            setProjectCommands(true);
            lblNoProject->hide();
            if (Opt_DrawGuide) {
                linXMarker->show();
                linYMarker->show();
            }
            frame.step(300);
            fraRightHolder->show();
            lblVWidth->setText(mm(project.Width()));
            lblVHeight->setText(mm(project.Height()));
            lblVDepth->setText(mm(project.Depth()));
            ShowDoorFigures(project);
            frame.step(400);
            lblFloorWidth->setText(project.FloorWidthString());
            // A colour theme the catalogue lacks shows an empty text.
            const auto theme = gDBColorThemes().items(project.gColorTheme);
            lblVFurnishingStyle->setText(theme ? gLanguage().Translate(theme->gGUID) : QString());
            const int downBuild = project.CeilingHeight() - project.Height();
            lblDownbuild->setText(mm(downBuild));
            frame.step(500);
            tabViews->setEnabled(true);
            // Enabled, yet its entry in the menu bar stays hidden.
            mnuStorage->setEnabled(true);
            mnuStorage->menuAction()->setEnabled(true);
            frame.step(600);
            lblHDownbuild->setVisible(downBuild > 0);
            lblDownbuild->setVisible(downBuild > 0);
            for (QLabel *label : {lblGDoorWidth, lblVDoorWidth, lblGDoorType, lblVDoorType, lblGDoors, lblVDoors,
                                  lblGOverlap, lblVOverlap})
                label->setVisible(withDoors);
            frame.step(700);
            AdjustScale();
        }
        if (open && open->FirstTime == 1) {
            frame.step(800);
            cmbSalesMan->clear();
            // A short sellers file keeps the names it holds, and one that cannot be created
            // shows none; either is logged and the update goes on.
            frame.attempt(900, [&] {
                if (!modSellers::Exists()) {
                    modSellers::Write({});
                    return;
                }
                bool complete = true;
                const QStringList names = modSellers::Read(&complete);
                cmbSalesMan->addItems(names);
                if (!complete)
                    raiseError(ErrNo::PastEndOfFile, QStringLiteral("The sellers file holds fewer names than its count."));
            });
            frame.step(1000);
            cmbSalesMan->setEditText(translatedText(cmbSalesMan->property("Tag").toString()));
            frame.step(1100);
            SelectSettings();
        }
        frame.step(1200);
        Form_Resize();
    });
}

bool frmMain::RefuseUnpriced(const ErrorFrame &frame, SornProject &project, const char *refusalKey)
{
    const QString refusal = CatalogueGaps::refusal(project, refusalKey);
    if (refusal.isEmpty())
        return false;
    // Not a failure of the program: the command says why it stops, as it says that an order was
    // sent already. The log keeps the refusal; a log that cannot be written is told in the box.
    const QString note = frame.logBeforeBox(std::make_exception_ptr(SornError(SornError::OwnError, refusal)));
    Msg::box(note.isEmpty() ? refusal : refusal + QStringLiteral("\r\n\r\n") + note, Msg::OkOnly);
    return true;
}

void frmMain::ShowDoorFigures(SornProject &project)
{
    const CDoorContainer &doors = *project.gDoors();
    if (doors.NumDoors() <= 0)
        return;
    lblVDoorWidth->setText(QString::number(project.DoorWidth()) + QStringLiteral(" mm"));
    // The series name for the door set's number of fillings, as the door lines and the notes name
    // the style. A door style the catalogue lacks shows an empty text.
    lblVDoorType->setText(SornProject::DoorStyleName(doors));
    lblVDoors->setText(QString::number(doors.NumDoors()));
    lblVOverlap->setText(QString::number(project.Overlap));
}

void frmMain::UpdateMainGUI()
{
    ErrorFrame frame("frmMain", "UpdateMainGUI");
    frame.run([&] {
        frame.step(100);
        if (!gProject())
            return;
        RefreshTab4();
        RefreshTab6();
    });
}

void frmMain::FixDesign() {}

void frmMain::mnuHelpContents_Click()
{
    ErrorFrame frame("frmMain", "mnuHelpContents_Click");
    frame.run([&] {
        frame.step(100);
        const QString help = ProgramFolder::file(QStringLiteral("\\help.pdf"));
        // The box names the file with its full path: where the help is looked for.
        const QString shownPath = QDir::toNativeSeparators(QFileInfo(help).absoluteFilePath());
        const auto naming = [&](const char *key) {
            return modLanguage::ReplaceAll(translatedText(QString::fromLatin1(key)), QStringLiteral("%S%"), shownPath);
        };
        if (QFile::exists(help)) {
            frame.step(200);
            try {
                FileViewer::show(help);
            } catch (...) {
                // No program opens the file: logged, and the box says so plainly, so the user can
                // open it another way.
                frame.logCurrent(std::current_exception());
                Msg::box(naming("HELP_NO_VIEWER"), Msg::OkOnly + Msg::Information);
            }
        } else {
            frame.step(300);
            Msg::box(naming("ERROR_NO_HELP"), Msg::OkOnly + Msg::Information);
        }
    });
}
