/*
 * Tests the door-set report that the about box shows when its logo is clicked, on the demo project
 * and the demo catalogue. initTestCase loads the catalogue, installs its language as the
 * translator and sets the message title that every box must carry. init then builds the demo
 * project with style 3253, profile 3301 and colour 7, which the expected "Color: 7/Profile white"
 * line relies on. Each case clicks the logo through clickLogo and compares the boxes shown and the
 * logged "picLogo_Click" failure.
 */
#include "../catalogue/CatalogueFixture.h"
#include "ControlHost.h"
#include "DemoProject.h"
#include "MainWindowFixture.h"
#include "PictureBox.h"
#include "frmAbout.h"

#include <QSqlDatabase>
#include <QSqlQuery>

using namespace MainWindowFixture;

// The about box's door-set report (a click on its logo) for the demo project's doors on the demo
// catalogue.
class AboutDiagnosticsTest : public QObject
{
    Q_OBJECT

    std::shared_ptr<SornProject> project_;

    // Clicks the logo of a fresh about box; the texts of the boxes it showed.
    QStringList clickLogo()
    {
        frmAbout w;
        QTest::mouseClick(w.picLogo, Qt::LeftButton);
        QStringList texts;
        for (const auto &shown : TestSupport::messages().shown()) {
            texts << shown.box.text;
            // QCOMPARE returns with no value when it fails, so it needs a void function; the
            // lambda gives it one inside this QStringList-returning method.
            [&] {
                QCOMPARE(shown.box.title, QStringLiteral("Planner"));
                QCOMPARE(shown.box.buttons(), int(Msg::OkOnly));
            }();
        }
        return texts;
    }

private slots:
    void initTestCase()
    {
        ControlHost::failureLog = nullptr;
        TestSupport::resetHome();
        QVERIFY(CatalogueFixture::loadDemo());
        TextTranslator::install(&gLanguage());
        Msg::setDefaultTitle(QStringLiteral("Planner"));
    }
    void cleanupTestCase()
    {
        Msg::setDefaultTitle(QString());
        ProgramState::reset();
    }
    void init()
    {
        QFile::remove(ProgramFolder::file(QStringLiteral("error.xml")));
        TestSupport::messages().clear();
        project_ = DemoProject::build();
        QVERIFY(project_);
        // These values apply to every case; report changes only the style, per row.
        project_->gDoors()->LetStyle(3253);
        project_->gDoors()->gProfile = 3301;
        project_->DoorColor = 7;
    }
    void cleanup() { ProgramState::closeProject(); }

    // Four lines, each ending in CR LF; the widths are the range of the style's door articles
    // (none for a style without them), the door width the project's.
    void report_data()
    {
        QTest::addColumn<int>("style");
        QTest::addColumn<QString>("text");
        QTest::newRow("the demo doors") << 3253
                                        << "Doors: 3x Lomira\r\nDoor Overlap: 50\r\nDoor Widths: 500-1600 (1033)\r\n"
                                           "Color: 7/Profile white\r\n";
        QTest::newRow("the folding style") << 3260
                                           << "Doors: 3x Folding door Fjord\r\nDoor Overlap: 50\r\nDoor Widths: 300-600 (1033)\r\n"
                                              "Color: 7/Profile white\r\n";
        QTest::newRow("a style without door articles, nor a name")
            << 9999 << "Doors: 3x \r\nDoor Overlap: 50\r\nDoor Widths: 0-0 (1033)\r\nColor: 7/Profile white\r\n";
    }
    void report()
    {
        QFETCH(int, style);
        QFETCH(QString, text);
        project_->gDoors()->LetStyle(style);
        // The queued OK answers the report box, so the click does not wait on a modal box.
        TestSupport::messages().answer(Msg::Ok);
        QCOMPARE(clickLogo(), QStringList{text});
        QCOMPARE(loggedProcedures().filter(QStringLiteral("picLogo_Click")), QStringList());
    }

    // A door article whose smallest width is NULL: nothing shown, the click logged.
    void nullWidth()
    {
        const QString copy = QDir(qEnvironmentVariable("SORN_TEST_HOME")).filePath(QStringLiteral("null-width.db"));
        QFile::remove(copy);
        QVERIFY(QFile::copy(TestSupport::demoCatalogue(), copy));
        {
            // A separate connection named "edit" changes the copy without touching the program's
            // gCon connection. The inner block ends db before removeDatabase, which Qt wants
            // closed and unused.
            auto db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("edit"));
            db.setDatabaseName(copy);
            QVERIFY(db.open());
            QSqlQuery update(db);
            QVERIFY(update.exec(QStringLiteral("UPDATE dimensions SET x_min = NULL WHERE id IN (SELECT a.dim_id FROM articles a"
                                               " JOIN art_hier h ON h.parent_art_id = a.id AND h.art_id = 3253"
                                               " WHERE a.item_id = 814)")));
            // Without a changed row, the case would click on an unedited catalogue and test
            // nothing.
            QVERIFY(update.numRowsAffected() > 0);
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("edit"));
        // The program reads the edited copy only from this reconnect on.
        QVERIFY(gCon().Connect(QStringLiteral("sqlite:") + copy));
        QCOMPARE(clickLogo(), QStringList());
        QCOMPARE(loggedProcedures().filter(QStringLiteral("picLogo_Click")), QStringList{QStringLiteral("frmAbout/picLogo_Click")});
        // Reconnects to the unedited demo catalogue so that later cases do not read the NULL
        // width.
        QVERIFY(gCon().Connect(QStringLiteral("sqlite:") + TestSupport::demoCatalogue()));
    }
};

SORN_TEST_MAIN(AboutDiagnosticsTest)
#include "tst_aboutdiagnostics.moc"
