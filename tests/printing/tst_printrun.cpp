/*
 * Drives modPrint::PrintProject and modPrint::GetPageCount against a RecordingSurface and checks
 * the calls it records. It covers which titled pages come out for each mix of print switches and
 * door type, page breaks and the closing EndDoc, single-page previews, the wait box, a run that
 * fails partway, and the module state a run leaves set. init gives each test a started PDF offer,
 * a fresh recording surface and an empty project, and cleanup ends the offer. The fake reseller
 * logo's onAsked callback fires once per page drawn, as the counts below rely on, so tests use it
 * to sample the current view, inspect the wait box or raise an error mid-run.
 */
#include "PrintFixture.h"
#include "PrintOutput.h"
#include "PrinterSurface.h"
#include "TestSupport.h"

#include <QLabel>
#include <QtTest/QtTest>

#include <cmath>
#include <limits>

using namespace PrintFixture;

// The print run: which pages come in which order, the page count, the preview's single page, the
// wait box and what a failing run leaves behind.
class PrintRunTest : public QObject
{
    Q_OBJECT

private:
    // Made fresh by init with page(true); previewOfOnePage swaps in page(false) for the
    // single-page preview case.
    std::unique_ptr<RecordingSurface> surface_;
    // project(n) gives n views, and each view becomes one sketch page when the design switch is
    // on.
    std::shared_ptr<SornProject> project_;
    // Its onAsked hook and asked counter are how the tests observe each page being drawn.
    FakeResellerLogo reseller_;
    PdfOffer pdf_;

    QStringList titles() const { return pageTitles(*surface_); }

    // Every print switch on, doors of type 12, three views.
    void sixPages()
    {
        // The front page, the list and the door list, plus three sketches for the three views,
        // make the six pages the tests below count on.
        project_ = project(3);
        addDoors(*project_, 3);
        project_->t_PrintOverview = project_->t_PrintList = project_->t_PrintDesign = true;
    }

    QString pdfFile() const { return pdf_.file(); }


private slots:
    void initTestCase() { QVERIFY(openCatalogue()); }
    void cleanupTestCase() { endTestCase(); }
    void init()
    {
        // Started before the surface and project exist; pdf_.end() in cleanup is the matching
        // call.
        pdf_.start(reseller_);
        surface_ = page(true);
        project_ = project();
    }
    void cleanup() { pdf_.end(); }

    void nothingSwitchedOnAndNoDoors()
    {
        // With no switch on and no doors nothing is printed or drawn, yet GetPageCount still
        // answers 1 and no PDF file appears.
        modPrint::PrintProject(*project_, surface_.get(), false);
        QVERIFY(surface_->callsOf(RecordingSurface::Kind::Print).empty());
        QVERIFY(surface_->callsOf(RecordingSurface::Kind::Line).empty());
        QVERIFY(surface_->callsOf(RecordingSurface::Kind::Picture).empty());
        QCOMPARE(modPrint::GetPageCount(*project_), int16_t(1));
        QVERIFY(!QFile::exists(pdfFile()));
    }

    void pagesAndTheirOrder_data()
    {
        QTest::addColumn<bool>("overview");
        QTest::addColumn<bool>("lists");
        QTest::addColumn<bool>("design");
        QTest::addColumn<int>("doorType");
        QTest::addColumn<QStringList>("pages");
        // Page titles arrive as untranslated keys; the numbers inside the keys are not the print
        // order, since the full row prints 1, 2, 5, 4.
        const QString front = "PRINT_TITLE_1_SORN", list = "PRINT_TITLE_2_SORN", doors = "PRINT_TITLE_5_SORN",
                      sketch = "PRINT_TITLE_4_SORN";
        QTest::newRow("door type 12 alone gets its door list") << false << false << false << 12 << QStringList{doors};
        QTest::newRow("door type 14 too") << false << false << false << 14 << QStringList{doors};
        // Type 15 gets no door list even though doors are present, so only the switched-on pages
        // print.
        QTest::newRow("door type 15: no door list") << true << true << false << 15 << QStringList{front, list};
        // project(2) gives two views here, so the design switch adds two sketch pages at the end.
        QTest::newRow("everything, two views")
            << true << true << true << 12 << QStringList{front, list, doors, sketch, sketch};
        QTest::newRow("sketches without doors") << false << false << true << 15 << QStringList{sketch, sketch};
    }
    void pagesAndTheirOrder()
    {
        QFETCH(bool, overview);
        QFETCH(bool, lists);
        QFETCH(bool, design);
        QFETCH(int, doorType);
        QFETCH(QStringList, pages);
        // The project from init is replaced so that each row has exactly two views.
        project_ = project(2);
        addDoors(*project_, 2, doorType);
        project_->t_PrintOverview = overview;
        project_->t_PrintList = lists;
        project_->t_PrintDesign = design;
        modPrint::PrintProject(*project_, surface_.get(), false);
        QCOMPARE(titles(), pages);
        // One page break between pages, none before the first; one document.
        QCOMPARE(int(surface_->callsOf(RecordingSurface::Kind::NewPage).size()), int(pages.size()) - 1);
        QCOMPARE(describe(surface_->calls()).last(), QStringLiteral("EndDoc"));
        // pageNumber is left on the last page printed, so it equals the number of pages.
        QCOMPARE(int(modPrint::State().pageNumber), int(pages.size()));
    }

    void sketchesInViewOrderAndTheViewRestored()
    {
        sixPages();
        // Set to a view other than 0, so the check at the end shows the run puts the view back
        // rather than leaving it on the last sketch.
        project_->CurrentView = 1;
        QList<int> views;
        // Records the view that is current as each page is drawn.
        reseller_.onAsked = [&] { views << project_->CurrentView; };
        modPrint::PrintProject(*project_, surface_.get(), false);
        // Front page, list and door list under the current view; then one sketch per view.
        QCOMPARE(views, (QList<int>{1, 1, 1, 0, 1, 2}));
        QCOMPARE(int(project_->CurrentView), 1);
    }

    void previewOfOnePage_data()
    {
        QTest::addColumn<int>("wanted");
        QTest::addColumn<int>("clears");
        QTest::addColumn<int>("view"); // under which the last page was drawn
        QTest::addColumn<bool>("stopped");
        // The pages run front, list and door list under view 2, then sketches under views 0, 1 and
        // 2. Page 1 needs one clear under view 2 and stops; page 5 clears five times and ends on
        // view 1; page 6 is the last page, so stop stays false.
        QTest::newRow("page 1 of six: the front page only") << 1 << 1 << 2 << true;
        QTest::newRow("the second sketch") << 5 << 5 << 1 << true;
        QTest::newRow("page 6 runs to the end") << 6 << 6 << 2 << false;
    }
    void previewOfOnePage()
    {
        QFETCH(int, wanted);
        QFETCH(int, clears);
        QFETCH(int, view);
        QFETCH(bool, stopped);
        sixPages();
        project_->CurrentView = 2;
        QList<int> views;
        reseller_.onAsked = [&] { views << project_->CurrentView; };
        // page(false) makes a preview picture instead of a printer page: it is cleared per page,
        // and the run ends without EndDoc.
        surface_ = page(false);
        // gPrintPage picks which page the preview run stops at.
        gPrintPage() = int16_t(wanted);
        modPrint::PrintProject(*project_, surface_.get(), false);
        QCOMPARE(int(surface_->callsOf(RecordingSurface::Kind::Cls).size()), clears);
        QCOMPARE(views.size(), clears);
        QCOMPARE(views.last(), view);
        QCOMPARE(modPrint::State().stop, stopped);
        QCOMPARE(int(project_->CurrentView), 2);
        QVERIFY(surface_->callsOf(RecordingSurface::Kind::EndDoc).empty());
        QVERIFY(!frmStandBy::IsLoaded()); // no wait box for a picture
        // Output is still the preview surface after the run.
        QCOMPARE(modPrint::State().output, surface_.get());
    }

    void twoRunsAreTwoDocumentsNumberedFromOne()
    {
        sixPages();
        modPrint::PrintProject(*project_, surface_.get(), false);
        // A second run on the same surface must open a new document, not continue the first.
        modPrint::PrintProject(*project_, surface_.get(), false);
        QCOMPARE(surface_->callsOf(RecordingSurface::Kind::EndDoc).size(), size_t(2));
        // Five breaks per six-page run, two runs.
        QCOMPARE(surface_->callsOf(RecordingSurface::Kind::NewPage).size(), size_t(10));
        // Page numbering restarts at 1 in the second document.
        QCOMPARE(texts(*surface_).filter(QRegularExpression(QStringLiteral("^PRINT_PAGE \\d+$"))),
                 (QStringList{"PRINT_PAGE 1", "PRINT_PAGE 2", "PRINT_PAGE 3", "PRINT_PAGE 4", "PRINT_PAGE 5", "PRINT_PAGE 6",
                              "PRINT_PAGE 1", "PRINT_PAGE 2", "PRINT_PAGE 3", "PRINT_PAGE 4", "PRINT_PAGE 5", "PRINT_PAGE 6"}));
    }

    void pageCountIsADryRunOnThePrinter()
    {
        sixPages();
        // Output is set to the surface first to show that counting draws nothing on it and leaves
        // output at nullptr afterwards.
        modPrint::State().output = surface_.get(); // the preview's picture, say
        QCOMPARE(modPrint::GetPageCount(*project_), int16_t(6));
        QVERIFY(surface_->calls().empty());
        QCOMPARE(reseller_.asked, 0);
        QVERIFY(!modPrint::State().dryRun);
        QVERIFY(modPrint::State().output == nullptr); // the printer
        QVERIFY(!frmStandBy::IsLoaded());
        QVERIFY(!QFile::exists(pdfFile()));
        QVERIFY(QDir(pdf_.folder()).entryList(QDir::Files).isEmpty());
    }

    void waitBoxWhilePrinting()
    {
        sixPages();
        int seen = 0;
        reseller_.onAsked = [&] {
            // loaded() can be null when no box exists, hence the check before use.
            frmStandBy *box = frmStandBy::loaded();
            if (box && box->isVisible() && box->lblmsg->text() == QStringLiteral("GENERIC_PRINTING"))
                ++seen;
        };
        modPrint::PrintProject(*project_, surface_.get(), false);
        // The box was visible with the printing text at all six pages, and it is gone once the run
        // ends.
        QCOMPARE(seen, 6);
        QVERIFY(!frmStandBy::IsLoaded());
    }

    void waitBoxLooks()
    {
        sixPages();
        reseller_.onAsked = [&] {
            frmStandBy *box = frmStandBy::loaded();
            QVERIFY(box);
            QVERIFY(box->windowFlags().testFlag(Qt::Tool));
            QVERIFY(box->windowFlags().testFlag(Qt::FramelessWindowHint));
            QCOMPARE(box->size(), QSize(361, 38)); // 5415 x 570 twips
            QCOMPARE(box->lblmsg->font().family(), QStringLiteral("Tahoma"));
            QCOMPARE(box->lblmsg->font().pointSizeF(), 8.25);
            QVERIFY(box->lblmsg->alignment().testFlag(Qt::AlignHCenter));
            // Clearing the hook makes these checks run only on the first page.
            reseller_.onAsked = {};
        };
        modPrint::PrintProject(*project_, surface_.get(), false);
    }

    void failingRunLeavesNothingBehind()
    {
        sixPages();
        project_->CurrentView = 1;
        int footers = 0;
        reseller_.onAsked = [&] {
            if (++footers == 4) // the first sketch
                raiseError(1000, QStringLiteral("logo failed"));
        };
        // The error number 1000 comes back out of PrintProject. The document is killed rather than
        // ended, the box is closed, and view 1 is back although the sketch pass had switched to
        // view 0.
        QCOMPARE(TestSupport::errorOf([&] { modPrint::PrintProject(*project_, surface_.get(), false); }), 1000);
        QCOMPARE(describe(surface_->calls()).last(), QStringLiteral("KillDoc"));
        QVERIFY(surface_->callsOf(RecordingSurface::Kind::EndDoc).empty());
        QVERIFY(!frmStandBy::IsLoaded());
        QCOMPARE(int(project_->CurrentView), 1);
    }

    void unwritablePdfIsAFailureNotAPrint()
    {
        // The file sits in a folder that does not exist, so the PDF cannot be written.
        const QString missing = QDir(pdf_.folder()).filePath(QStringLiteral("no such folder/offer.pdf"));
        installPdfPrinter(missing);
        sixPages();
        // A null surface prints to the installed PDF printer; the write failure surfaces as error
        // 75, and no file is made.
        QCOMPARE(TestSupport::errorOf([&] { modPrint::PrintProject(*project_, nullptr, false); }), 75);
        QVERIFY(!QFile::exists(missing));
        QVERIFY(!frmStandBy::IsLoaded());
        // The printer is ready for the next run.
        installPdfPrinter(pdfFile());
        // A valid file installed after the failure prints normally, so the failure left no state
        // behind.
        modPrint::PrintProject(*project_, nullptr, false);
        QVERIFY(QFile::exists(pdfFile()));
    }

    void vatDivisor_data()
    {
        QTest::addColumn<double>("divisor");
        QTest::addColumn<int>("error");
        // Finite positive divisors are accepted, however small; zero, negative, infinite and NaN
        // raise error 5.
        QTest::newRow("1") << 1.0 << 0;
        QTest::newRow("1.25") << 1.25 << 0;
        QTest::newRow("a small positive") << 1e-9 << 0;
        QTest::newRow("0") << 0.0 << 5;
        QTest::newRow("negative") << -1.25 << 5;
        QTest::newRow("infinite") << std::numeric_limits<double>::infinity() << 5;
        QTest::newRow("not a number") << std::nan("") << 5;
    }
    void vatDivisor()
    {
        QFETCH(double, divisor);
        QFETCH(int, error);
        // A known prior value lets the test show that a rejected divisor leaves the old one in
        // place.
        modPrint::SetVatDivisor(1.5);
        QCOMPARE(TestSupport::errorOf([&] { modPrint::SetVatDivisor(divisor); }), error);
        QCOMPARE(modPrint::State().vatDivisor, error ? 1.5 : divisor);
    }

    // The divisor, the price column and the output object outlive a run.
    void stateOutlivesARun()
    {
        sixPages();
        modPrint::SetVatDivisor(1.25);
        modPrint::PrintProject(*project_, surface_.get(), false);
        QCOMPARE(modPrint::State().vatDivisor, 1.25);
        // The price column keeps the value the run set.
        QCOMPARE(int(modPrint::State().priceColumn), 12000 - 1300);
        QCOMPARE(modPrint::State().output, surface_.get());
    }
};

// SORN_TEST_MAIN supplies main for this test object; the .moc include builds its Q_OBJECT code.
SORN_TEST_MAIN(PrintRunTest)
#include "tst_printrun.moc"
