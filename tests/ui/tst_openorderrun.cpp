#include "CArticle.h"
#include "CDBCon.h"
#include "CSornDocument.h"
#include "CatalogueLists.h"
#include "CmnDlg.h"
#include "DemoProject.h"
#include "DemoRun.h"
#include "DoorChoices.h"
#include "DoorProject.h"
#include "MainWindowFixture.h"
#include "OrderListFixture.h"
#include "OpenProject.h"
#include "PicViewerWidget.h"
#include "ProgramFolder.h"
#include "SornProject.h"
#include "TextTranslator.h"
#include "WarningCanvas.h"
#include "frmMain.h"
#include "frmOrderList.h"
#include "modLanguage.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>

#include <functional>
#include <tuple>

using namespace MainWindowFixture;

namespace {

// What the user picks on the door tab of what the catalogue offers.
enum Pick { PickLightColour, PickLighting, PickSidePanel, PickFoldingMaterial };

// The door set and the side panels as a project file writes them.
QString doorPart(const QByteArray &xml)
{
    const QString text = QString::fromUtf8(xml);
    const QRegularExpression doors(QStringLiteral("<Doors>.*</Doors>"));
    const QRegularExpression panels(QStringLiteral("<SideBars>.*</SideBarColor>"));
    return panels.match(text).captured() + doors.match(text).captured();
}

// The lines of the bill of materials that are articles of the catalogue item.
int linesOfItem(const SornProject &project, int32_t item)
{
    int count = 0;
    for (const auto &line : project.gArticles) {
        const auto article = line ? gDBArticles().items(line->gId) : nullptr;
        count += article && article->gItemId == item;
    }
    return count;
}

// The text of the one box shown since the last clear.
QString onlyBox()
{
    const auto &shown = TestSupport::messages().shown();
    if (shown.size() != 1)
        return QStringLiteral("%1 boxes").arg(shown.size());
    return shown.front().box.text;
}

// Statements that take the catalogue's articles out: their rows and their place in the styles.
QStringList articlesTakenOut(const QString &articles)
{
    QStringList statements;
    const std::pair<const char *, const char *> rows[] = {{"style_options", "article_id"}, {"art_mat", "article_id"},
                                                          {"prices", "article_id"},        {"art_desc", "article_id"},
                                                          {"art_hier", "parent_art_id"},   {"articles", "id"}};
    for (const auto &[table, column] : rows)
        statements << QStringLiteral("delete from %1 where %2 in (%3)").arg(QLatin1String(table), QLatin1String(column), articles);
    return statements;
}

} // namespace

// The program started on a demo program folder: a project file opened, archived as an order and
// opened again from the archive through File > Open order, as a user goes about it.
class OpenOrderRunTest : public QObject
{
    Q_OBJECT

    CmnDlg::ScriptedService *dialogs_ = nullptr;
    QTemporaryDir dir_;

    frmMain &window() { return frmMain::instance(); }
    int dialogsShown(CmnDlg::ScriptedService::Kind kind) const
    {
        int count = 0;
        for (const auto &shown : dialogs_->shown())
            count += shown.kind == kind;
        return count;
    }
    // File > Open order..., choosing the order with the archive id given.
    void openOrder(int32_t orderId) { QVERIFY(OrderListFixture::openOrder(this, orderId)); }
    // The order the open project makes, archived as Send archives it; its archive id.
    int32_t archiveOpenProject()
    {
        CSornDocument document;
        document.CreateDocument(*gProject());
        TestSupport::messages().answer(Msg::Ok);
        if (!document.SaveDocument())
            return 0;
        TestSupport::messages().clear();
        return document.gProjectId;
    }

    // The demo's project file opened through File > Open (doors of the style's own overlap).
    void openDemoFile()
    {
        const QString kitchen = dir_.filePath(QStringLiteral("Kitchen.xml"));
        QFile::remove(kitchen);
        QVERIFY(QFile::copy(ProgramFolder::file(QStringLiteral("Projects/Demo.xml")), kitchen));
        QFile(kitchen).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        dialogs_->answerFile(kitchen);
        window().MenuOpen();
        QVERIFY(gProject());
        QCOMPARE(gProject()->filePath, kitchen);
    }
    static QString T(const char *key) { return TextTranslator::installed().TranslateControl(QString::fromLatin1(key)); }
    // The catalogue updated by the statements, the program started again on it.
    void restartOnUpdatedCatalogue(const QStringList &statements)
    {
        for (const QString &statement : statements)
            QVERIFY2(gCon().GetRecordset(statement).isValid(), qPrintable(statement));
        gProject()->Changed = false;
        DemoRun::end();
        TestSupport::messages().clear();
        QVERIFY(DemoRun::startAgain());
    }
    // The file of the test's folder through File > Open, or the archived order through File > Open
    // order, its notes answered; the boxes shown since are the open's.
    void reopen(bool fromOrder, const QString &file, int32_t order)
    {
        TestSupport::messages().clear();
        TestSupport::messages().answer(Msg::Ok);
        if (fromOrder) {
            gProject()->Changed = false;
            openOrder(order);
            QCOMPARE(gProject()->gProjectId, order);
        } else {
            dialogs_->answerFile(dir_.filePath(file));
            window().MenuOpen();
        }
    }
    // Save as to a file of the test's folder; the file's door set.
    QString saveAs(const QString &name)
    {
        const QString path = dir_.filePath(name);
        dialogs_->answerFile(path);
        if (window().MenuSaveAs() != frmMain::SaveResult::Saved)
            return QStringLiteral("not saved");
        return doorPart(TestSupport::readFile(path));
    }

private slots:
    void init()
    {
        QVERIFY(dir_.isValid());
        QVERIFY(DemoRun::start());
        auto service = std::make_unique<CmnDlg::ScriptedService>();
        dialogs_ = service.get();
        CmnDlg::install(std::move(service));
        TestSupport::messages().clear();
    }
    void cleanup()
    {
        if (gProject())
            gProject()->Changed = false; // the window closes without a question
        DemoRun::end();
        CmnDlg::install(std::make_unique<CmnDlg::ScriptedService>());
    }

    // The same project costs the same opened from its file and from the archive, and Save after
    // opening the order never writes over the file it came from.
    void orderOpensPricedAndApartFromItsFile()
    {
        frmMain &w = window();
        const QString kitchen = dir_.filePath(QStringLiteral("Kitchen.xml"));
        QFile::remove(kitchen);
        QVERIFY(QFile::copy(ProgramFolder::file(QStringLiteral("Projects/Demo.xml")), kitchen));
        QFile(kitchen).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        dialogs_->answerFile(kitchen);
        w.MenuOpen();
        QVERIFY(gProject());
        QCOMPARE(gProject()->filePath, kitchen);
        QVERIFY(gProject()->gDoors()->NumDoors() > 0);
        const QString fileTotal = w.txtCalcTotal->text();
        const double fileAmount = gProject()->CalcTotal(false).toDouble();
        QVERIFY(fileAmount > 0);
        const QByteArray onFile = TestSupport::readFile(kitchen);

        const int32_t order = archiveOpenProject();
        QVERIFY(order > 0);
        // Another project open meanwhile: the order does not open over the file's project.
        dialogs_->answerFile(kitchen);
        w.MenuOpen();
        openOrder(order);

        SornProject &opened = *gProject();
        QCOMPARE(opened.gProjectId, order);
        QCOMPARE(opened.CalcTotal(false).toDouble(), fileAmount);
        QCOMPARE(w.txtCalcTotal->text(), fileTotal);
        for (int32_t slot = 0; slot < opened.gDoors()->NumDoors(); ++slot)
            QVERIFY(opened.gDoors()->gDoors.items(slot)->gArtId > 0);
        QVERIFY(opened.filePath.isEmpty());
        QVERIFY(!opened.Changed);

        // Save asks where to write; cancelled, the user's file is as it was.
        w.mnuFileSave->trigger();
        QCOMPARE(dialogsShown(CmnDlg::ScriptedService::Save), 1);
        QCOMPARE(TestSupport::readFile(kitchen), onFile);
        QCOMPARE(DemoProgram::loggedDescriptions(), QStringList());
    }

    // An order archived with a shelf above the top of the wall opens through File > Open order
    // with the shelf in the warning colour, drawn so at once, before any click on the canvas; the
    // units inside the wall open as they were.
    void orderDrawsWarningColoursAtOnce()
    {
        frmMain &w = window();
        openDemoFile();
        if (QTest::currentTestFailed())
            return;
        const size_t inside = gProject()->currentView().gItems.size();
        const auto above = DemoProject::place(*gProject(), DemoProject::Shelf, 1100, 2500, 600, 20, 400);
        QVERIFY(above->gV[2] + above->gCV[2] > gProject()->Height());
        const int32_t order = archiveOpenProject();
        QVERIFY(order > 0);
        // The file's project, drawn without the shelf, is open meanwhile.
        gProject()->Changed = false;
        openDemoFile();
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(WarningCanvas::warningPixels(w), 0);
        openOrder(order);

        QCOMPARE(gProject()->gProjectId, order);
        // The canvas as painted by Open order, nothing clicked since.
        QCOMPARE(WarningCanvas::lastUnitNotShownInWarningColour(w, inside), QString());
        QCOMPARE(DemoProgram::loggedDescriptions(), QStringList());
    }

    // An archived order with a value its field cannot hold is refused through File > Open order
    // as File > Open refuses a damaged file: one box in the language's words naming the order,
    // the property and the value, one record in the error log, and the open project as it was.
    void damagedOrderIsRefusedByName()
    {
        frmMain &w = window();
        openDemoFile();
        if (QTest::currentTestFailed())
            return;
        const int32_t order = archiveOpenProject();
        QVERIFY(order > 0);
        const QString id = QString::number(order);
        for (const QString &statement :
             {QStringLiteral("update projects set Name = 'Kitchen' where id = ") + id,
              QStringLiteral("update pp_values set sval = 'A-4711' where pp_id = 16 and project_id = ") + id,
              QStringLiteral("update pp_values set ival = 2147483648 where pp_id = 28 and project_id = ") + id})
            QVERIFY2(gCon().GetRecordset(statement).isValid(), qPrintable(statement));
        const std::shared_ptr<SornProject> open = gProject();
        const QString path = open->filePath;
        const QString total = w.txtCalcTotal->text();
        const int views = open->TotalViews;
        QFile::remove(ProgramFolder::file(QStringLiteral("error.xml")));
        TestSupport::messages().clear();
        TestSupport::messages().answer(Msg::Ok);
        openOrder(order);

        const QString refusal = QStringLiteral("The archived order \"A-4711\", \"Kitchen\" (archive id %1) cannot be opened: "
                                               "property 28 holds 2147483648, which does not read as a whole number from "
                                               "-2147483648 to 2147483647. The open project stays as it was.")
                                    .arg(order);
        QStringList boxes;
        for (const auto &shown : TestSupport::messages().shown())
            boxes << shown.box.text;
        QCOMPARE(boxes, QStringList{refusal});
        QCOMPARE(DemoProgram::loggedDescriptions(), QStringList{refusal});
        QCOMPARE(gProject(), open);
        QCOMPARE(gProject()->filePath, path);
        QCOMPARE(gProject()->TotalViews, views);
        QCOMPARE(gProject()->gProjectId, 0);
        QCOMPARE(w.txtCalcTotal->text(), total);
    }

    // An order sent with position stops and accessories opens with them, without a box, at the
    // total sent, and so does one sent without them. Archived before the archive kept them, it
    // opens without them and says so in one box, logged once; the doors keep their prices.
    void orderSaysWhatTheArchiveDropped_data()
    {
        QTest::addColumn<bool>("extras");
        QTest::addColumn<bool>("archivedBefore");
        QTest::newRow("position stops and an accessory") << true << false;
        QTest::newRow("neither") << false << false;
        QTest::newRow("position stops and an accessory, archived before") << true << true;
    }
    void orderSaysWhatTheArchiveDropped()
    {
        QFETCH(bool, extras);
        QFETCH(bool, archivedBefore);
        openDemoFile();
        if (QTest::currentTestFailed())
            return;
        SornProject &sent = *gProject();
        // As the door tab ticks them: one stop a door.
        const int32_t stops = extras ? modMain::GetPositionStopCount(*sent.gDoors(), true) : 0;
        if (extras) {
            QVERIFY(stops > 0);
            sent.gDoors()->gPositionStopQty = stops;
            auto line = std::make_shared<CArticle>();
            line->gId = 6000;
            line->gAmount = 1;
            SornProject::SetAccessoryArticle(*line, *gDBArticles().items(6000), 0.0);
            sent.gAccessories.push_back(line);
        }
        sent.PostOpt();
        const double sentAmount = sent.CalcTotal(false).toDouble();
        const double sentDoors = sent.DoorCost(true).toDouble();
        const size_t accessories = sent.gAccessories.size();
        const int32_t order = archiveOpenProject();
        QVERIFY(order > 0);
        // The rows after 28 are what the archive keeps of them.
        if (archivedBefore)
            QVERIFY(gCon().GetRecordset(QStringLiteral("delete from pp_values where pp_id > 28 and project_id = ?"), {order}).isValid());
        TestSupport::messages().clear();
        TestSupport::messages().answer(Msg::Ok);
        openOrder(order);

        SornProject &opened = *gProject();
        QCOMPARE(opened.gProjectId, order);
        QCOMPARE(opened.DoorCost(true).toDouble(), sentDoors);
        QStringList boxes;
        for (const auto &shown : TestSupport::messages().shown())
            boxes << shown.box.text;
        if (!archivedBefore) {
            QCOMPARE(boxes, QStringList());
            QCOMPARE(opened.CalcTotal(false).toDouble(), sentAmount);
            QCOMPARE(DemoProgram::loggedDescriptions(), QStringList());
            QCOMPARE(opened.gAccessories.size(), accessories);
            QCOMPARE(opened.gDoors()->gPositionStopQty, stops);
            return;
        }
        const QString note = modLanguage::ReplaceAll(T("OPEN_ORDER_LACKS"), QStringLiteral("%L%"),
                                                     T("OPEN_LACKS_POSITION_STOPS") + QStringLiteral(", ")
                                                         + T("OPEN_LACKS_ACCESSORIES"));
        QCOMPARE(boxes.size(), 1);
        QVERIFY2(boxes[0].contains(note), qPrintable(boxes[0]));
        QCOMPARE(DemoProgram::loggedDescriptions(), QStringList{note});
        QVERIFY(opened.CalcTotal(false).toDouble() < sentAmount);
        QVERIFY(opened.gAccessories.empty());
    }

    // A project holding an accessory the catalogue no longer has is neither printed, previewed
    // nor sent: one box each, the command's own message (not the error box of a failure) with
    // the line it names, logged; the printer is never asked, no window opens and no order is
    // archived. Without that line, Print goes on to ask for the printer.
    void unpricedLineStopsPrintAndSend()
    {
        openDemoFile();
        if (QTest::currentTestFailed())
            return;
        frmMain &w = window();
        auto gone = std::make_shared<CArticle>();
        gone->gId = 987654;
        gone->gArticleId = QStringLiteral("Z-17");
        gone->gAmount = 2;
        gProject()->gAccessories.push_back(gone);
        const QString line = modLanguage::ReplaceAll(
            modLanguage::ReplaceAll(T("OPEN_ACCESSORY_NOT_PRICED"), QStringLiteral("%A%"), QStringLiteral("Z-17")),
            QStringLiteral("%AMOUNT%"), QStringLiteral("2"));
        const int ordersBefore = gCon().GetRecordset(QStringLiteral("select count(*) from projects")).value(0).toInt();

        const std::tuple<const char *, const char *, std::function<void()>> commands[] = {
            {"Print", "OFFER_NOT_PRICED", [&] { w.MenuPrint(); }},
            {"Preview", "OFFER_NOT_PRICED", [&] { w.MenuPreview(); }},
            {"Send", "ORDER_NOT_PRICED", [&] { w.cmdSendOrder_Click(); }},
        };
        for (const auto &[name, key, command] : commands) {
            TestSupport::messages().clear();
            TestSupport::messages().answer(Msg::Ok);
            const auto log = [] {
                return QString::fromUtf8(TestSupport::readFile(ProgramFolder::file(QStringLiteral("error.xml"))));
            };
            const qsizetype logged = log().count(QStringLiteral("<DESCRIPTION>"));
            // A window the command opens in spite of the refusal (the preview stays open until it
            // is closed) is closed at once and named, so that the test fails instead of waiting.
            QString opened;
            QTimer watch;
            watch.setInterval(50);
            connect(&watch, &QTimer::timeout, [&] {
                if (QWidget *window = QApplication::activeModalWidget()) {
                    opened = QString::fromLatin1(window->metaObject()->className());
                    window->close();
                }
            });
            watch.start();
            command();
            watch.stop();
            QVERIFY2(opened.isEmpty(), qPrintable(QStringLiteral("%1 opened %2 although the project has unpriced lines")
                                                      .arg(QString::fromLatin1(name), opened)));
            const auto &shown = TestSupport::messages().shown();
            QCOMPARE(int(shown.size()), 1);
            QCOMPARE(shown[0].box.text, T(key) + QStringLiteral("\r\n") + line);
            QVERIFY2(shown[0].box.title != QStringLiteral("Error"), qPrintable(shown[0].box.title));
            QCOMPARE(shown[0].box.style, int(Msg::OkOnly));
            // Logged once more, the line named in the record.
            const QString records = log();
            QCOMPARE(records.count(QStringLiteral("<DESCRIPTION>")), logged + 1);
            QVERIFY2(records.mid(records.lastIndexOf(QStringLiteral("<DESCRIPTION>"))).contains(line), qPrintable(records));
        }
        QCOMPARE(dialogsShown(CmnDlg::ScriptedService::Printer), 0);
        QCOMPARE(gCon().GetRecordset(QStringLiteral("select count(*) from projects")).value(0).toInt(), ordersBefore);

        // The near miss: the same project without the line prints (the printer dialog is asked).
        gProject()->gAccessories.pop_back();
        TestSupport::messages().clear();
        w.MenuPrint();
        QCOMPARE(dialogsShown(CmnDlg::ScriptedService::Printer), 1);
        QCOMPARE(int(TestSupport::messages().shown().size()), 0);
    }

    // A profile or filling the catalogue no longer offers is filled in with its first choice when
    // the project opens, and the one note says so; the door tab then shows the door set as it
    // opened and writes nothing more into it (Save as after showing it writes what Save as wrote
    // right after opening), through File > Open and File > Open order alike.
    void filledInChoicesStayAsOpened_data()
    {
        QTest::addColumn<int>("profile");
        QTest::addColumn<int>("filling"); // on every door, 0: as the set was filled
        QTest::addColumn<QString>("takeOut");
        QTest::addColumn<QByteArray>("filledKey"); // of what the note names, filling 1 of door 1
        // Style 3252 has the silver (3300) and the white (3301) profile; white lacquer (3314) is
        // one of its fillings, not the first.
        QTest::newRow("the profile taken out") << 3301 << 0 << QStringLiteral("3301") << QByteArray("OPEN_FILLED_PROFILE");
        QTest::newRow("a filling taken out") << 3300 << 3314 << QStringLiteral("3314") << QByteArray("OPEN_FILLED_FILLING");
    }
    void filledInChoicesStayAsOpened()
    {
        QFETCH(int, profile);
        QFETCH(int, filling);
        QFETCH(QString, takeOut);
        QFETCH(QByteArray, filledKey);
        const QString filled = modLanguage::FillPlaceholders(T(filledKey.constData()),
                                                             {{"%F%", QStringLiteral("1")}, {"%D%", QStringLiteral("1")}});

        DoorProject::Doors d;
        d.profile = profile;
        const auto built = DoorProject::open(d);
        CDoorContainer &set = *built->gDoors();
        QCOMPARE(set.gProfile, profile);
        if (filling) {
            set.SetFilling(filling);
            set.Validate();
            QCOMPARE(DoorProject::fillingIds(set).join(u' '), QStringLiteral("%1,%1 %1,%1 %1,%1").arg(filling));
        }
        window().SelectSettings();
        built->RebuildArticlesList();
        const QString saved = saveAs(QStringLiteral("saved.xml"));
        const int32_t order = archiveOpenProject();
        QVERIFY(order > 0);

        restartOnUpdatedCatalogue(articlesTakenOut(takeOut));
        if (QTest::currentTestFailed())
            return;
        frmMain &w = window();

        for (const bool fromOrder : {false, true}) {
            const char *way = fromOrder ? "Open order" : "Open";
            reopen(fromOrder, QStringLiteral("saved.xml"), order);
            if (QTest::currentTestFailed())
                return;
            const QString note = onlyBox();
            QVERIFY2(note.contains(T("OPEN_DOORS_FILLED_IN").section(u'%', 0, 0)) && note.contains(filled),
                     qPrintable(QStringLiteral("%1: %2").arg(way, note)));
            const CDoorContainer &opened = *gProject()->gDoors();
            QVERIFY2(opened.gProfile != profile || !DoorProject::fillingIds(opened).join(u',').contains(QString::number(filling)),
                     way);
            const QString asOpened = saveAs(QStringLiteral("opened.xml"));
            QVERIFY(asOpened != saved);

            DoorProject::showDoorTab(w);
            QCOMPARE(w.pvProfiles->SelectedId(), gProject()->gDoors()->gProfile);
            QCOMPARE(saveAs(QStringLiteral("shown.xml")), asOpened);
        }
    }

    // Door choices the catalogue no longer offers: a project saved and an order sent with them,
    // the catalogue updated, the program started again on it. File > Open and File > Open order
    // keep each choice as it was saved (Save as writes the door set as the file has it, also once
    // the door tab has been shown), the door tab shows a lighting or light colour in its list as
    // no longer offered, the bill of materials prices nothing in its place, the open note and
    // Print's refusal name the line in the list's words; what the user then picks of what the
    // catalogue offers is priced and lets Print through.
    void savedChoiceStaysUntilTheUserPicks_data()
    {
        QTest::addColumn<int>("style");
        QTest::addColumn<int>("kind"); // of doors: 12 sliding, 14 folding
        QTest::addColumn<int>("lighting");
        QTest::addColumn<int>("colour");
        QTest::addColumn<int>("quantity");
        QTest::addColumn<int>("panel"); // side panels at both ends in it, 0 none
        QTest::addColumn<int>("folding"); // folding-door material
        QTest::addColumn<QStringList>("takeOut");
        QTest::addColumn<QString>("lightShown"); // the door tab's lighting and colour, "" when not looked at
        QTest::addColumn<QString>("colourShown");
        QTest::addColumn<int>("item"); // whose lines the bill holds once the pick is priced
        QTest::addColumn<QByteArray>("key"); // of the line in the note and the refusal
        QTest::addColumn<QStringList>("named"); // placeholder=words the line names, up to the first unnamed
        QTest::addColumn<QString>("alsoNamed");
        QTest::addColumn<int>("pick");
        QTest::addColumn<int>("picked");

        // Style 3254 offers the Slim light bar (740) in silver (5130) and white; style 3252 the
        // round spotlights (138) in silver (5140) and white, with transformers, and side panels in
        // anthracite (33: 5004, 5005) and white (31); folding doors of style 3260 come in white
        // laminate (41: 4400) and oak (42).
        const QString spotsItem = QStringLiteral("(select id from articles where item_id = 138)");
        QTest::newRow("light bar, its colour taken out")
            << 3254 << 12 << 740 << 21 << 1 << 0 << 0 << articlesTakenOut(QStringLiteral("5130"))
            << QStringLiteral("Light bar Slim") << QStringLiteral("Silver aluminium (no longer offered)") << 740
            << QByteArray("OPEN_LIGHT_COLOR_NOT_PRICED")
            << QStringList{QStringLiteral("%L%=Light bar Slim"), QStringLiteral("%C%=Silver aluminium")} << QString()
            << int(PickLightColour) << 22;
        QTest::newRow("spotlights, the item taken out: named by its id")
            << 3252 << 12 << 138 << 21 << 4 << 0 << 0
            << (articlesTakenOut(spotsItem)
                << QStringLiteral("delete from item_desc where item_id = 138")
                << QStringLiteral("delete from items where id = 138"))
            << QStringLiteral("138 (no longer offered)") << QStringLiteral("Silver aluminium (no longer offered)") << 138
            << QByteArray("OPEN_LIGHTING_NOT_PRICED") << QStringList{QStringLiteral("%L%=138")} << QString()
            << int(PickLighting) << 0;
        QTest::newRow("spotlights no longer offered for the style")
            << 3252 << 12 << 138 << 21 << 4 << 0 << 0
            << QStringList{QStringLiteral("delete from style_options where style_id = 3252 and article_id in (5140, 5141)")}
            << QStringLiteral("Spotlight Round (no longer offered)") << QStringLiteral("Silver aluminium (no longer offered)")
            << 138 << QByteArray("OPEN_LIGHTING_NOT_PRICED") << QStringList{QStringLiteral("%L%=Spotlight Round")}
            << QString() << int(PickLighting) << 0;
        QTest::newRow("spotlights, their colour taken out")
            << 3252 << 12 << 138 << 21 << 4 << 0 << 0 << articlesTakenOut(QStringLiteral("5140"))
            << QStringLiteral("Spotlight Round") << QStringLiteral("Silver aluminium (no longer offered)") << 138
            << QByteArray("OPEN_LIGHT_COLOR_NOT_PRICED")
            << QStringList{QStringLiteral("%L%=Spotlight Round"), QStringLiteral("%C%=Silver aluminium")} << QString()
            << int(PickLightColour) << 22;
        QTest::newRow("side panels, their material taken out")
            << 3252 << 12 << 0 << 0 << 0 << 33 << 0 << articlesTakenOut(QStringLiteral("5004, 5005")) << QString()
            << QString() << 815 << QByteArray("OPEN_SIDE_PANELS_NOT_PRICED") << QStringList{}
            << QStringLiteral("Anthracite melamine") << int(PickSidePanel) << 31;
        QTest::newRow("folding doors, their material taken out")
            << 3260 << 14 << 0 << 0 << 0 << 0 << 41 << articlesTakenOut(QStringLiteral("4400")) << QString() << QString()
            << 814 << QByteArray("OPEN_FOLDING_DOORS_NOT_PRICED") << QStringList{}
            << QStringLiteral("White laminate") << int(PickFoldingMaterial) << 42;
    }
    void savedChoiceStaysUntilTheUserPicks()
    {
        QFETCH(int, style);
        QFETCH(int, kind);
        QFETCH(int, lighting);
        QFETCH(int, colour);
        QFETCH(int, quantity);
        QFETCH(int, panel);
        QFETCH(int, folding);
        QFETCH(QStringList, takeOut);
        QFETCH(QString, lightShown);
        QFETCH(QString, colourShown);
        QFETCH(int, item);
        QFETCH(QByteArray, key);
        QFETCH(QStringList, named);
        QFETCH(QString, alsoNamed);
        QFETCH(int, pick);
        QFETCH(int, picked);

        // The project as the user left it, priced: saved to a file and sent as an order.
        DoorProject::Doors d;
        d.style = style;
        d.type = kind;
        d.sidebars = int16_t(panel > 0 ? 3 : 0);
        if (kind == 14) {
            d.doors = 2;
            d.width = 1100;
            d.overlap = 0;
        } else if (style == 3254) {
            d.profile = 3301;
            d.width = 2900;
        }
        const auto built = DoorProject::open(d);
        CDoorContainer &set = *built->gDoors();
        set.gLighting = lighting;
        set.gLightColor = colour;
        set.gLightQty = quantity;
        set.gFoldingDoorMaterial = folding;
        built->SidebarColor = int16_t(panel);
        set.gPanel = panel;
        window().SelectSettings();
        built->RebuildArticlesList();
        QVERIFY(linesOfItem(*built, item) > 0);
        const QString saved = saveAs(QStringLiteral("saved.xml"));
        QVERIFY(saved.contains(QStringLiteral("<Lighting>%1</Lighting>").arg(lighting)));
        const int32_t order = archiveOpenProject();
        QVERIFY(order > 0);

        // The catalogue updated, the program started again on it.
        restartOnUpdatedCatalogue(takeOut);
        if (QTest::currentTestFailed())
            return;
        frmMain &w = window();

        // The line as the note and the refusal word it, up to the first value not named here.
        QString line = T(key.constData());
        for (const QString &value : named)
            line = modLanguage::ReplaceAll(line, value.section(u'=', 0, 0), value.section(u'=', 1));
        line.truncate(line.indexOf(QRegularExpression(QStringLiteral("%[A-Z]+%"))));
        QVERIFY(!line.isEmpty());

        for (const bool fromOrder : {false, true}) {
            const char *way = fromOrder ? "Open order" : "Open";
            reopen(fromOrder, QStringLiteral("saved.xml"), order);
            if (QTest::currentTestFailed())
                return;
            // Nothing is priced in place of the choice, which the project keeps; the note names it.
            const QString note = onlyBox();
            QCOMPARE(linesOfItem(*gProject(), item), 0);
            QCOMPARE(saveAs(QStringLiteral("opened.xml")), saved);
            QVERIFY2(note.contains(line) && note.contains(alsoNamed), qPrintable(QStringLiteral("%1: %2").arg(way, note)));

            // The door tab shows the choice as saved, and showing it changes nothing.
            DoorProject::showDoorTab(w);
            if (!lightShown.isEmpty()) {
                QCOMPARE(w.cmbLight->currentText(), lightShown);
                QCOMPARE(w.cmbLightColor->currentText(), colourShown);
                QCOMPARE(w.txtLightQty->text(), QString::number(quantity));
            }
            QCOMPARE(saveAs(QStringLiteral("shown.xml")), saved);
            QCOMPARE(linesOfItem(*gProject(), item), 0);

            // Print refuses, naming the line.
            TestSupport::messages().clear();
            TestSupport::messages().answer(Msg::Ok);
            w.MenuPrint();
            const QString refusal = onlyBox();
            QVERIFY2(refusal.contains(T("OFFER_NOT_PRICED") + QStringLiteral("\r\n") + line)
                         && refusal.contains(alsoNamed),
                     qPrintable(QStringLiteral("%1: %2").arg(way, refusal)));
        }

        // What the user picks of what the catalogue offers is priced, and Print goes on.
        switch (Pick(pick)) {
        case PickLightColour:
            w.cmbLightColor->setCurrentIndex(w.cmbLightColor->findData(QVariant::fromValue(int32_t(picked))));
            QCOMPARE(gProject()->gDoors()->gLightColor, picked);
            break;
        case PickLighting:
            w.cmbLight->setCurrentIndex(w.cmbLight->findData(QVariant::fromValue(int32_t(picked))));
            QCOMPARE(gProject()->gDoors()->gLighting, picked);
            break;
        case PickSidePanel:
            DoorProject::clickEntry(w.pvSidePanels, picked);
            QCOMPARE(gProject()->SidebarColor, int16_t(picked));
            break;
        case PickFoldingMaterial:
            DoorProject::clickEntry(w.pvFoldingMaterials, picked);
            QCOMPARE(gProject()->gDoors()->gFoldingDoorMaterial, picked);
            break;
        }
        QCoreApplication::processEvents();
        QCOMPARE(linesOfItem(*gProject(), item) > 0, Pick(pick) != PickLighting);
        TestSupport::messages().clear();
        const int printers = dialogsShown(CmnDlg::ScriptedService::Printer);
        w.MenuPrint();
        QCOMPARE(TestSupport::messages().shown().size(), size_t(0));
        QCOMPARE(dialogsShown(CmnDlg::ScriptedService::Printer), printers + 1);
    }
};

SORN_TEST_MAIN(OpenOrderRunTest)
#include "tst_openorderrun.moc"
