/*
 * Tests the print options window (frmPrintSettings) and the print preview (frmPreview) on a
 * project with three views. RecordingPrintHook stands in for the PrintHook that the options
 * window's Print button calls. It records whether the window was still visible then and the
 * detailed and landscape flags at that moment. TextRecordingPage replaces the preview's page
 * picture, so the texts of the page on show can be compared word for word with pdftotext output of
 * the same page printed to PDF. cleanup uninstalls the hook before ending the PDF offer, so no
 * hook stays pointing at a test's destroyed local.
 */
#include "PrintFixture.h"
#include "PagePicture.h"
#include "PrintHook.h"
#include "TestSupport.h"
#include "frmPreview.h"
#include "frmPrintSettings.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QtTest/QtTest>

using namespace PrintFixture;

namespace {

// Records each print command with the window's state and the project's flags at that moment.
class RecordingPrintHook : public PrintHook
{
public:
    // With no window set, windowVisible is recorded as false.
    QWidget *window = nullptr;
    SornProject *project = nullptr;
    int runs = 0;
    bool windowVisible = true;
    bool detailed = false, landscape = false;

    // Each call counts one run and records the state at that moment, so a later call overwrites
    // the earlier values.
    void MenuPrint() override
    {
        ++runs;
        windowVisible = window && window->isVisible();
        detailed = project->t_Detailed;
        landscape = project->t_Landscape;
    }
};

// A page picture that keeps the texts drawn on it since it was last cleared: after a preview run,
// the texts of the page shown.
class TextRecordingPage : public PagePicture
{
public:
    using PagePicture::PagePicture;
    QStringList texts;

protected:
    // The text is recorded and then still drawn, so the picture looks the same as with a plain
    // PagePicture.
    void drawText(const QString &text) override
    {
        texts << text;
        PagePicture::drawText(text);
    }
    // Emptying on each clear keeps only the texts of the page drawn last.
    void clear() override
    {
        texts.clear();
        PagePicture::clear();
    }
};

// Splits on runs of whitespace and drops empty pieces, so line breaks and spacing that differ
// between the preview and pdftotext do not count.
QStringList wordsOf(const QString &text) { return text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts); }

} // namespace

// The print options window and the print preview.
class PrintWindowsTest : public QObject
{
    Q_OBJECT

private:
    std::shared_ptr<SornProject> project_;
    FakeResellerLogo reseller_;
    PdfOffer pdf_;
    QString pdfFile() const { return pdf_.file(); }

private slots:
    void initTestCase() { QVERIFY(openCatalogue()); }
    void cleanupTestCase() { endTestCase(); }
    void init()
    {
        pdf_.start(reseller_);
        project_ = project(3);
    }
    void cleanup()
    {
        // Uninstalled before the hook goes out of scope in printClosesFirst.
        PrintHook::install(nullptr);
        pdf_.end();
    }

    // --- Print options -----------------------------------------------------------------------

    void optionsMirrorTheFlags()
    {
        frmPrintSettings window(*project_);
        const QList<QCheckBox *> boxes = window.findChildren<QCheckBox *>();
        // A fresh project has all six boxes unticked.
        QCOMPARE(boxes.size(), 6);
        for (const QCheckBox *box : boxes)
            QVERIFY2(!box->isChecked(), qPrintable(box->objectName()));
        QCOMPARE(window.cmdPrint->text(), QStringLiteral("GENERIC_PRINT"));

        // The window reads the flags when it is built, so they are set before construction.
        project_->t_Detailed = project_->t_Discount = true;
        frmPrintSettings ticked(*project_);
        QVERIFY(ticked.chkDetailed->isChecked());
        QVERIFY(ticked.chkDiscount->isChecked());
        QVERIFY(!ticked.chkLandscape->isChecked());
        ticked.show();
        // Clicks alone do not change the project; Close hides the window and writes the boxes
        // back, so detailed goes off, landscape goes on and discount stays on.
        QTest::mouseClick(ticked.chkDetailed, Qt::LeftButton);
        QTest::mouseClick(ticked.chkLandscape, Qt::LeftButton);
        QTest::mouseClick(ticked.cmdClose, Qt::LeftButton);
        QVERIFY(!ticked.isVisible());
        QVERIFY(!project_->t_Detailed);
        QVERIFY(project_->t_Landscape);
        QVERIFY(project_->t_Discount);
    }

    void printClosesFirst()
    {
        RecordingPrintHook hook;
        PrintHook::install(&hook);
        project_->t_Detailed = true;
        frmPrintSettings window(*project_);
        hook.window = &window;
        hook.project = project_.get();
        window.show();
        QTest::mouseClick(window.chkDetailed, Qt::LeftButton);
        QTest::mouseClick(window.chkLandscape, Qt::LeftButton);
        // By the time the hook runs, the window is already hidden and the new ticks are already in
        // the project.
        QTest::mouseClick(window.cmdPrint, Qt::LeftButton);
        QCOMPARE(hook.runs, 1);
        QVERIFY(!hook.windowVisible);
        QVERIFY(!hook.detailed);
        QVERIFY(hook.landscape);
    }

    void etchedLines()
    {
        // Expected heights and lengths for an argument of 4110.
        const auto lines = frmPrintSettings::etchedLines(4110);
        QCOMPARE(lines[0].y, 1527.5);
        QCOMPARE(lines[1].y, 2127.5);
        QCOMPARE(lines[2].y, 2742.5);
        QCOMPARE(lines[3].y, 3275.0);
        for (const auto &line : lines)
            QCOMPARE(line.length, 3750.0);
    }

    // --- Preview -----------------------------------------------------------------------------

    void previewButtons()
    {
        // offer(1) yields eight pages.
        project_ = offer(1);
        const int count = modPrint::GetPageCount(*project_);
        QCOMPARE(count, 8); // the front page holds its total
        frmPreview window(*project_);
        QCOMPARE(window.txtPage->text(), QStringLiteral("1 / 8"));
        QVERIFY(!window.cmdPrev->isEnabled());
        QVERIFY(window.cmdNext->isEnabled());
        const QImage first = window.picTemp().image();
        // Steps forward to the last page; Next is disabled only there, and Prev is enabled on
        // every page after the first.
        for (int page = 2; page <= count; ++page) {
            window.cmdNext->click();
            QCOMPARE(window.txtPage->text(), QStringLiteral("%1 / 8").arg(page));
            QCOMPARE(window.cmdNext->isEnabled(), page < count);
            QVERIFY(window.cmdPrev->isEnabled());
        }
        // The last page looks different from the first, and stepping back to page 1 redraws the
        // same image.
        QVERIFY(window.picTemp().image() != first);
        while (window.currentPage() > 1)
            window.cmdPrev->click();
        QCOMPARE(window.txtPage->text(), QStringLiteral("1 / 8"));
        QVERIFY(!window.cmdPrev->isEnabled());
        QVERIFY(window.cmdNext->isEnabled());
        QCOMPARE(window.picTemp().image(), first);
        // Paging through the preview writes no PDF.
        QVERIFY(!QFile::exists(pdfFile()));
    }

    // Each preview page shows the texts of the printed page, in the same order.
    void previewTexts()
    {
        project_ = offer(1);
        // Prints to the PDF first and renames the file, so the final check proves that the preview
        // itself printed nothing.
        modPrint::PrintProject(*project_, nullptr, false);
        const QString printed = QDir(pdf_.folder()).filePath(QStringLiteral("printed.pdf"));
        QVERIFY(QFile::rename(pdfFile(), printed));
        // The page takes the printer's page geometry, so the preview lays out text as the print
        // does.
        auto page = std::make_unique<TextRecordingPage>(gPrinter().pageGeometry());
        // The reference is taken before the window takes ownership of the page.
        const TextRecordingPage &shown = *page;
        frmPreview window(*project_, nullptr, std::move(page));
        const int count = modPrint::GetPageCount(*project_);
        for (int k = 1; k <= count; ++k) {
            if (k > 1)
                window.cmdNext->click();
            QCOMPARE(int(window.currentPage()), k);
            // Extracts page k alone in raw order, written to standard output.
            const QString text = toolOutput(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), QStringLiteral("-f"), QString::number(k),
                                                                           QStringLiteral("-l"), QString::number(k), printed,
                                                                           QStringLiteral("-")});
            QVERIFY(!wordsOf(text).isEmpty());
            // The same words in the same order on each page.
            QCOMPARE(wordsOf(shown.texts.join(u' ')), wordsOf(text));
        }
        QVERIFY(!QFile::exists(pdfFile()));
    }

    void previewOnePage()
    {
        // Front page only: one page, so both buttons are disabled.
        project_->t_PrintOverview = true;
        frmPreview window(*project_);
        QCOMPARE(window.txtPage->text(), QStringLiteral("1 / 1"));
        QVERIFY(!window.cmdPrev->isEnabled());
        QVERIFY(!window.cmdNext->isEnabled());
    }

    void previewResize()
    {
        project_->t_PrintOverview = true;
        frmPreview window(*project_);
        window.show();
        window.resize(600, 900);
        // The buttons sit 12 pixels under the page.
        QCOMPARE(window.cmdPrev->y(), window.picPreview->y() + window.picPreview->height() + 12);
        const QSize page = window.picPreview->size();
        // 200 twips or less inside: the page keeps its size, the buttons move under it.
        window.resize(600, 13);
        QCOMPARE(window.picPreview->size(), page);
        QCOMPARE(window.cmdPrev->y(), window.picPreview->y() + page.height() + 12);
        // Narrower than the page: the horizontal positions stay.
        window.resize(600, 900);
        const int left = window.picPreview->x(), buttons = window.cmdPrev->x();
        // Narrowing to just under the page width keeps both x positions.
        window.resize(page.width() - 50, 900);
        QCOMPARE(window.picPreview->x(), left);
        QCOMPARE(window.cmdPrev->x(), buttons);
    }

    // The print options window and preview page 2, in the build folder for a person to look at.
    void pictures()
    {
        addDoors(*project_, 3);
        project_->t_PrintOverview = project_->t_PrintList = project_->t_PrintDesign = project_->t_Detailed = true;
        // The images go into the build folder named by SORN_BUILD_DIR.
        const QDir build(qEnvironmentVariable("SORN_BUILD_DIR"));
        frmPrintSettings options(*project_);
        options.show();
        QVERIFY(options.grab().save(build.filePath(QStringLiteral("printoptions-demo.png"))));
        frmPreview preview(*project_);
        preview.show();
        preview.cmdNext->click();
        QVERIFY(preview.grab().save(build.filePath(QStringLiteral("preview-page2.png"))));
        qInfo("Print options: %s, preview page 2: %s", qPrintable(build.filePath(QStringLiteral("printoptions-demo.png"))),
              qPrintable(build.filePath(QStringLiteral("preview-page2.png"))));
    }
};

SORN_TEST_MAIN(PrintWindowsTest)
#include "tst_printwindows.moc"
