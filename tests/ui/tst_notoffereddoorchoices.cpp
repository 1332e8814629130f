// Door choices the catalogue no longer offers, in the started program: a project saved and an
// order sent with them, the catalogue updated, the program started again on it. File > Open and
// File > Open order keep each choice as it was saved (Save as writes the door set as the file has
// it, also once the door tab has been shown), the door tab shows a lighting or light colour in its
// list as no longer offered, the bill of materials prices nothing in its place, the open note and
// Print's refusal name the line in the list's words; what the user then picks of what the
// catalogue offers is priced and lets Print through.
#include "CArticle.h"
#include "CDBCon.h"
#include "CSornDocument.h"
#include "CatalogueLists.h"
#include "CmnDlg.h"
#include "DemoRun.h"
#include "DoorProject.h"
#include "MainWindowFixture.h"
#include "OpenProject.h"
#include "OrderListFixture.h"
#include "PicViewerWidget.h"
#include "SornProject.h"
#include "TextTranslator.h"
#include "frmMain.h"
#include "modLanguage.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

// What the user picks on the door tab of what the catalogue offers.
enum Pick { LightColour, Lighting, SidePanel, FoldingMaterial };

QString T(const QString &key) { return TextTranslator::installed().TranslateControl(key); }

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

class NotOfferedDoorChoicesTest : public QObject
{
    Q_OBJECT

    CmnDlg::ScriptedService *dialogs_ = nullptr;
    QTemporaryDir dir_;

    frmMain &window() { return frmMain::instance(); }

    int printerDialogs() const
    {
        int count = 0;
        for (const auto &shown : dialogs_->shown())
            count += shown.kind == CmnDlg::ScriptedService::Printer;
        return count;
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
        QTest::addColumn<QString>("key"); // of the line in the note and the refusal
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
            << QStringLiteral("OPEN_LIGHT_COLOR_NOT_PRICED")
            << QStringList{QStringLiteral("%L%=Light bar Slim"), QStringLiteral("%C%=Silver aluminium")} << QString()
            << int(LightColour) << 22;
        QTest::newRow("spotlights, the item taken out: named by its id")
            << 3252 << 12 << 138 << 21 << 4 << 0 << 0
            << (articlesTakenOut(spotsItem)
                << QStringLiteral("delete from item_desc where item_id = 138")
                << QStringLiteral("delete from items where id = 138"))
            << QStringLiteral("138 (no longer offered)") << QStringLiteral("Silver aluminium (no longer offered)") << 138
            << QStringLiteral("OPEN_LIGHTING_NOT_PRICED") << QStringList{QStringLiteral("%L%=138")} << QString()
            << int(Lighting) << 0;
        QTest::newRow("spotlights no longer offered for the style")
            << 3252 << 12 << 138 << 21 << 4 << 0 << 0
            << QStringList{QStringLiteral("delete from style_options where style_id = 3252 and article_id in (5140, 5141)")}
            << QStringLiteral("Spotlight Round (no longer offered)") << QStringLiteral("Silver aluminium (no longer offered)")
            << 138 << QStringLiteral("OPEN_LIGHTING_NOT_PRICED") << QStringList{QStringLiteral("%L%=Spotlight Round")}
            << QString() << int(Lighting) << 0;
        QTest::newRow("spotlights, their colour taken out")
            << 3252 << 12 << 138 << 21 << 4 << 0 << 0 << articlesTakenOut(QStringLiteral("5140"))
            << QStringLiteral("Spotlight Round") << QStringLiteral("Silver aluminium (no longer offered)") << 138
            << QStringLiteral("OPEN_LIGHT_COLOR_NOT_PRICED")
            << QStringList{QStringLiteral("%L%=Spotlight Round"), QStringLiteral("%C%=Silver aluminium")} << QString()
            << int(LightColour) << 22;
        QTest::newRow("side panels, their material taken out")
            << 3252 << 12 << 0 << 0 << 0 << 33 << 0 << articlesTakenOut(QStringLiteral("5004, 5005")) << QString()
            << QString() << 815 << QStringLiteral("OPEN_SIDE_PANELS_NOT_PRICED") << QStringList{}
            << QStringLiteral("Anthracite melamine") << int(SidePanel) << 31;
        QTest::newRow("folding doors, their material taken out")
            << 3260 << 14 << 0 << 0 << 0 << 0 << 41 << articlesTakenOut(QStringLiteral("4400")) << QString() << QString()
            << 814 << QStringLiteral("OPEN_FOLDING_DOORS_NOT_PRICED") << QStringList{}
            << QStringLiteral("White laminate") << int(FoldingMaterial) << 42;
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
        QFETCH(QString, key);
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
        CSornDocument sent;
        sent.CreateDocument(*gProject());
        TestSupport::messages().answer(Msg::Ok);
        QVERIFY(sent.SaveDocument());
        QVERIFY(sent.gProjectId > 0);

        // The catalogue updated, the program started again on it.
        for (const QString &statement : takeOut)
            QVERIFY2(gCon().GetRecordset(statement).isValid(), qPrintable(statement));
        gProject()->Changed = false;
        DemoRun::end();
        TestSupport::messages().clear();
        QVERIFY(DemoRun::startAgain());
        frmMain &w = window();

        // The line as the note and the refusal word it, up to the first value not named here.
        QString line = T(key);
        for (const QString &value : named)
            line = modLanguage::ReplaceAll(line, value.section(u'=', 0, 0), value.section(u'=', 1));
        line.truncate(line.indexOf(QRegularExpression(QStringLiteral("%[A-Z]+%"))));
        QVERIFY(!line.isEmpty());

        for (const bool fromOrder : {false, true}) {
            const char *way = fromOrder ? "Open order" : "Open";
            TestSupport::messages().clear();
            TestSupport::messages().answer(Msg::Ok);
            if (fromOrder) {
                gProject()->Changed = false;
                QVERIFY(OrderListFixture::openOrder(this, sent.gProjectId));
                QCOMPARE(gProject()->gProjectId, sent.gProjectId);
            } else {
                dialogs_->answerFile(dir_.filePath(QStringLiteral("saved.xml")));
                w.MenuOpen();
            }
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
            QVERIFY2(refusal.contains(T(QStringLiteral("OFFER_NOT_PRICED")) + QStringLiteral("\r\n") + line)
                         && refusal.contains(alsoNamed),
                     qPrintable(QStringLiteral("%1: %2").arg(way, refusal)));
        }

        // What the user picks of what the catalogue offers is priced, and Print goes on.
        switch (Pick(pick)) {
        case LightColour:
            w.cmbLightColor->setCurrentIndex(w.cmbLightColor->findData(QVariant::fromValue(int32_t(picked))));
            QCOMPARE(gProject()->gDoors()->gLightColor, picked);
            break;
        case Lighting:
            w.cmbLight->setCurrentIndex(w.cmbLight->findData(QVariant::fromValue(int32_t(picked))));
            QCOMPARE(gProject()->gDoors()->gLighting, picked);
            break;
        case SidePanel:
            DoorProject::clickEntry(w.pvSidePanels, picked);
            QCOMPARE(gProject()->SidebarColor, int16_t(picked));
            break;
        case FoldingMaterial:
            DoorProject::clickEntry(w.pvFoldingMaterials, picked);
            QCOMPARE(gProject()->gDoors()->gFoldingDoorMaterial, picked);
            break;
        }
        QCoreApplication::processEvents();
        QCOMPARE(linesOfItem(*gProject(), item) > 0, Pick(pick) != Lighting);
        TestSupport::messages().clear();
        const int printers = printerDialogs();
        w.MenuPrint();
        QCOMPARE(TestSupport::messages().shown().size(), size_t(0));
        QCOMPARE(printerDialogs(), printers + 1);
    }
};

SORN_TEST_MAIN(NotOfferedDoorChoicesTest)
#include "tst_notoffereddoorchoices.moc"
