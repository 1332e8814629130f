#include "CmnDlg.h"
#include "ControlHost.h"
#include "DemoProject.h"
#include "DemoRun.h"
#include "MainWindowFixture.h"
#include "PagePicture.h"
#include "PictureBox.h"
#include "PrintOutput.h"
#include "PrinterSurface.h"
#include "SornProject.h"
#include "frmPreview.h"
#include "frmPrintSettings.h"
#include "modPrint.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTemporaryDir>

using namespace MainWindowFixture;

namespace {

QString run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return QString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace

// The program's own start-up on a demo program folder, then the staged demo project opened, printed,
// previewed and closed as a user does it; file and printer dialogs scripted, pictures in the build
// folder for a person to look at.
class DemoFilesTest : public QObject
{
    Q_OBJECT

    CmnDlg::ScriptedService *dialogs_ = nullptr;

    // Starts the program and opens Projects/Demo.xml through File > Open.
    frmMain *openDemo()
    {
        if (!DemoRun::start())
            return nullptr;
        auto service = std::make_unique<CmnDlg::ScriptedService>();
        dialogs_ = service.get();
        CmnDlg::install(std::move(service));
        frmMain &w = frmMain::instance();
        if (!QTest::qWaitForWindowExposed(&w))
            return nullptr;
        dialogs_->answerFile(ProgramFolder::file(QStringLiteral("\\Projects\\Demo.xml")));
        w.mnuFileOpen->trigger();
        return gProject() ? &w : nullptr;
    }

private slots:
    void cleanup()
    {
        DemoRun::end();
        CmnDlg::install(std::make_unique<CmnDlg::ScriptedService>());
    }

    void openPrintAndPreview()
    {
        frmMain *window = openDemo();
        QVERIFY(window);
        frmMain &w = *window;
        SornProject &project = *gProject();
        QCOMPARE(w.windowTitle(), translated(QStringLiteral("TITLE1")) + QStringLiteral(" - Demo.xml"));
        QCOMPARE(w.tabViews->currentIndex(), 0);
        QVERIFY(w.picScreen->isVisible());
        QVERIFY(w.picDoors->isVisible());
        QCOMPARE(w.lblVWidth->text(), QStringLiteral("3000 mm"));
        QCOMPARE(w.lblVDoors->text(), QStringLiteral("3"));
        QCOMPARE(w.cCT->currentData().toInt(), project.gColorTheme);
        QCOMPARE(project.gColorTheme, 2); // oak, not the combo's first theme
        QCOMPARE(w.MarkerX, float(project.currentView().gSetbackLeft));
        QCOMPARE(w.MarkerY, float(project.Height()));
        QCoreApplication::processEvents();
        QVERIFY(!DemoRun::saveScreenshot(w, QStringLiteral("open-demo.png")).isEmpty());

        // Printed into a PDF file chosen in the printer dialog: every page, titles in run order.
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("demo.pdf"));
        const int16_t pages = modPrint::GetPageCount(project);
        dialogs_->answerPrinter(CmnDlg::PrinterChoice{1, pdf});
        w.mnuFilePrint->trigger();
        installPrinter(nullptr);
        const QString info = run(QStringLiteral("pdfinfo"), {pdf});
        QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+%1\\n").arg(pages))), qPrintable(info));
        QStringList titles;
        for (const QString &page : run(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), pdf, QStringLiteral("-")}).split(u'\f'))
            if (!page.trimmed().isEmpty())
                titles << page.section(u'\n', 0, 0);
        QStringList expected;
        if (project.t_PrintOverview)
            expected << translated(QStringLiteral("PRINT_TITLE_1_SORN"));
        if (project.t_PrintList)
            expected << translated(QStringLiteral("PRINT_TITLE_2_SORN"));
        if (project.gDoors()->gType != 15)
            expected << translated(QStringLiteral("PRINT_TITLE_5_SORN"));
        for (int view = 0; project.t_PrintDesign && view < project.TotalViews; ++view)
            expected << translated(QStringLiteral("PRINT_TITLE_4_SORN"));
        QCOMPARE(expected.size(), 4); // the demo prints every kind of page
        QCOMPARE(titles, expected);
        QCOMPARE(int(pages), int(titles.size()));

        // The preview shows page 1.
        int shownPage = 0;
        QString shot;
        whenShown<frmPreview>(this, [&](frmPreview &preview) {
            shownPage = preview.currentPage();
            shot = DemoRun::saveScreenshot(preview, QStringLiteral("preview-demo.png"));
            preview.reject();
        });
        w.mnuFilePreview->trigger();
        QCOMPARE(shownPage, 1);
        QVERIFY(!shot.isEmpty());

        // Page setup opens the print options.
        bool options = false;
        whenShown<frmPrintSettings>(this, [&](frmPrintSettings &settings) {
            options = settings.isModal();
            settings.reject();
        });
        w.mnuFilePageSetup->trigger();
        QVERIFY(options);
        QCOMPARE(DemoProgram::loggedDescriptions(), QStringList());
    }

    // Object numbers stay as they were saved: the demo project placed item by item, saved through
    // File > Save as and opened through File > Open shows every object under its number, in the
    // design and in the bill of materials; an object placed next takes a number of its own.
    void objectNumbersStayAsSaved()
    {
        QVERIFY(DemoRun::start());
        auto service = std::make_unique<CmnDlg::ScriptedService>();
        dialogs_ = service.get();
        CmnDlg::install(std::move(service));
        frmMain &w = frmMain::instance();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        const auto placed = DemoProject::build();
        QVERIFY(placed);
        placed->RebuildArticlesList();
        w.UpdateProjectStatus(); // the project's commands enabled, as after New
        const auto numbers = [] {
            QList<int> shown;
            for (const auto &view : gProject()->gViews)
                for (const auto &root : view->gItems)
                    shown << root->gShowObjectId;
            shown << -2; // then the bill of materials
            for (const auto &line : gProject()->gArticles)
                shown << line->gShowObjectId;
            return shown;
        };
        const QList<int> before = numbers();
        QVERIFY(before.contains(1) && before.contains(2));

        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("Numbers.xml"));
        dialogs_->answerFile(file);
        w.mnuFileSaveas->trigger();
        QVERIFY(QFile::exists(file));
        dialogs_->answerFile(file);
        w.mnuFileOpen->trigger();
        QVERIFY(gProject() && gProject() != placed);
        QCOMPARE(numbers(), before);

        QList<int> objects;
        for (const auto &root : gProject()->currentView().gItems)
            objects << root->gTrueObjectId;
        const auto next = DemoProject::place(*gProject(), DemoProject::Shelf, 275, 600, 650, 20, 400);
        QVERIFY2(!objects.contains(next->gTrueObjectId), qPrintable(QString::number(next->gTrueObjectId)));
        QCOMPARE(DemoProgram::loggedDescriptions(), QStringList());
    }

    // The print commands on a screen of 1920 x 1080 (tests/CMakeLists.txt gives this test one):
    // the preview opens whole on the screen with its page, in the page's proportions, filling most
    // of the screen's height; a cancelled printer dialog prints nothing and is no failure (no box,
    // no log record); Page set-up is titled as its menu entry, and its print button reads as
    // File > Print, which it runs.
    void printCommandsOnTheScreen()
    {
        frmMain *window = openDemo();
        QVERIFY(window);
        frmMain &w = *window;
        const QRect room = w.screen()->availableGeometry();
        QCOMPARE(room.size(), QSize(1920, 1080));

        QRect frame;
        QSize page;
        double aspect = 0;
        whenShown<frmPreview>(this, [&](frmPreview &preview) {
            frame = preview.frameGeometry();
            page = preview.picPreview->size();
            aspect = preview.picTemp().Width() / preview.picTemp().Height();
            DemoRun::saveScreenshot(preview, QStringLiteral("preview-opened-demo.png"));
            preview.reject();
        });
        w.mnuFilePreview->trigger();
        QVERIFY2(room.contains(frame), qPrintable(QStringLiteral("%1,%2 %3 x %4")
                                                      .arg(frame.x())
                                                      .arg(frame.y())
                                                      .arg(frame.width())
                                                      .arg(frame.height())));
        QVERIFY2(page.height() >= 0.8 * room.height(), qPrintable(QString::number(page.height())));
        QVERIFY2(std::abs(page.width() - page.height() * aspect) <= 2, qPrintable(QString::number(page.width())));

        TestSupport::messages().clear();
        w.mnuFilePrint->trigger(); // no printer chosen: the dialog is cancelled
        QCOMPARE(int(dialogs_->shown().size()), 2); // the open dialog, then the printer's
        QCOMPARE(dialogs_->shown().back().kind, CmnDlg::ScriptedService::Printer);
        QCOMPARE(DemoProgram::loggedDescriptions(), QStringList());
        QCOMPARE(int(TestSupport::messages().shown().size()), 0);

        QString title, button;
        whenShown<frmPrintSettings>(this, [&](frmPrintSettings &settings) {
            title = settings.windowTitle();
            button = settings.cmdPrint->text();
            DemoRun::saveScreenshot(settings, QStringLiteral("pagesetup-demo.png"));
            settings.reject();
        });
        w.mnuFilePageSetup->trigger();
        const auto entry = [](const QAction *action) { return action->text().section(u'\t', 0, 0).remove(u'&'); };
        QCOMPARE(title, entry(w.mnuFilePageSetup).remove(QStringLiteral("...")));
        QCOMPARE(button, entry(w.mnuFilePrint));
        QVERIFY(title != button);
    }

    // After a deletion the window asks before it closes: Cancel keeps it, No closes it.
    void closingAfterADeletion()
    {
        frmMain *window = openDemo();
        QVERIFY(window);
        frmMain &w = *window;
        SornProject &project = *gProject();
        QVERIFY(!project.Changed);
        const size_t items = project.gItemList.size();
        project.SelectItems(262, 1200); // the first standard
        QVERIFY(project.GetSelCount() > 0);
        w.mnuDesignPopupDelete_Click();
        QVERIFY(project.gItemList.size() < items);
        QVERIFY(project.Changed);

        TestSupport::messages().clear();
        TestSupport::messages().answer(Msg::Cancel);
        QVERIFY(!w.close());
        QVERIFY(w.isVisible());
        TestSupport::messages().answer(Msg::No);
        QVERIFY(w.close());
        QStringList asked;
        for (const auto &shown : TestSupport::messages().shown())
            asked << shown.box.text;
        const QString question = translated(QStringLiteral("ASK_SAVE_BEFORE_EXIT"));
        QCOMPARE(asked, (QStringList{question, question}));
    }
};

SORN_TEST_MAIN(DemoFilesTest)
#include "tst_demofiles.moc"
