/*
 * Tests CLanguage, the translation service. Create reads one language's control texts, GUID
 * translations, article numbers and item group names from a SQLite database. That database is
 * rebuilt for each test from the catalogue schema, language.sql and extra SQL written by the test
 * itself. After Create, the Translate methods look up keys. The tests check case and blank
 * handling, the fallback for missing keys, the boxes shown when Create fails, and how
 * ReleaseGlobals drops the program-wide instance. Answers to message boxes are queued beforehand
 * and the shown boxes are inspected afterwards.
 */
#include "CDBCon.h"
#include "CLanguage.h"
#include "CatalogueLists.h"
#include "CatalogueProcedures.h"
#include "SornError.h"
#include "SqliteScript.h"
#include "TestSupport.h"
#include "modMain.h"

#include <QtTest/QtTest>

#include <memory>

namespace {

// Path built from the source-directory macro, so the schema is read from the source tree.
QString schemaFile() { return QStringLiteral(SORN_SOURCE_DIR "/data/catalogue/schema.sql"); }
// Lives in the test home, which init resets, so each open builds it anew.
QString databaseFile() { return qEnvironmentVariable("SORN_TEST_HOME") + QStringLiteral("/language.db"); }

// The box the translation service shows when Create fails.
QString createBox(const QString &errorText)
{
    // The whole text of the Create box, with CR LF pairs between its fields. It is compared as a
    // whole when no connection box is expected.
    return QStringLiteral("Module: \r\nCLanguage::Create\r\n\r\nError: ") + errorText + QStringLiteral("\r\n\r\nInfo: ");
}

} // namespace

class LanguageTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<CDBCon> con_;
    // Created by open; cleanup frees it before the connection.
    std::unique_ptr<CLanguage> language_;

    // The fixture database with the extra statements, connected.
    void open(const QByteArray &extraSql = {})
    {
        // Written even when empty, so the build always runs the same three scripts.
        const QString extra = qEnvironmentVariable("SORN_TEST_HOME") + QStringLiteral("/extra.sql");
        TestSupport::writeFile(extra, extraSql);
        // Returns an empty string on success, otherwise the failure text that QVERIFY2 prints.
        const std::string failure = SqliteScript::build(
            databaseFile().toStdString(),
            {schemaFile().toStdString(), TestSupport::dataFile(QStringLiteral("language.sql")).toStdString(), extra.toStdString()});
        QVERIFY2(failure.empty(), failure.c_str());
        con_ = std::make_unique<CDBCon>();
        QVERIFY(con_->Connect(QStringLiteral("sqlite:") + databaseFile()));
        // A fresh service holds nothing until Create is called on it.
        language_ = std::make_unique<CLanguage>();
    }

    // The fixture in language 1, region 1.
    void openFilled()
    {
        open();
        gRegionId() = 1;
        QVERIFY(language_->Create(*con_, 1));
    }

private slots:
    // Installs the catalogue procedures once for the whole run, before any database is opened.
    void initTestCase() { CatalogueProcedures::install(); }

    void init()
    {
        TestSupport::resetHome();
        // Clears shown boxes and queued answers so each test counts only its own.
        TestSupport::messages().clear();
    }

    void cleanup()
    {
        language_.reset();
        con_.reset();
        CatalogueLists::reset();
        modMain::ReleaseGlobals();
    }

    // Control keys are matched without regard to case. Spaces around a key are dropped for the
    // look-up and put back around the text, so "  DLG_OPEN" gives "  Open". A tab is not dropped,
    // so "\tDLG_OPEN" misses and comes back unchanged. A missing key comes back as given.
    void translateControl_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("text");
        QTest::newRow("found") << QStringLiteral("DLG_OPEN") << QStringLiteral("Open");
        QTest::newRow("missing") << QStringLiteral("NO_SUCH_KEY") << QStringLiteral("NO_SUCH_KEY");
        QTest::newRow("missing with blanks") << QStringLiteral("  NO_SUCH_KEY ") << QStringLiteral("  NO_SUCH_KEY ");
        QTest::newRow("two blanks before") << QStringLiteral("  DLG_OPEN") << QStringLiteral("  Open");
        QTest::newRow("blank before and after") << QStringLiteral(" DLG_OPEN ") << QStringLiteral(" Open ");
        QTest::newRow("lower case") << QStringLiteral("dlg_open") << QStringLiteral("Open");
        QTest::newRow("stored in mixed case") << QStringLiteral("MIXED_CASE") << QStringLiteral("Mixed");
        QTest::newRow("all blanks") << QStringLiteral("   ") << QStringLiteral("   ");
        QTest::newRow("empty") << QString() << QString();
        QTest::newRow("tab is not trimmed") << QStringLiteral("\tDLG_OPEN") << QStringLiteral("\tDLG_OPEN");
        // Only control texts turn %n into CR LF; translate shows that GUID texts keep it.
        QTest::newRow("%n becomes CR LF") << QStringLiteral("TWO_LINES") << QStringLiteral("first\r\nsecond");
        QTest::newRow("NULL text") << QStringLiteral("NULL_TEXT") << QString();
        // TITLE1 has a text in another language as well; only language 1's text is loaded.
        QTest::newRow("other language not mixed in") << QStringLiteral("TITLE1") << QStringLiteral("Planner");
    }
    void translateControl()
    {
        QFETCH(QString, key);
        QFETCH(QString, text);
        openFilled();
        QCOMPARE(language_->TranslateControl(key), text);
        // LangId reports the language Create was given.
        QCOMPARE(language_->LangId(), 1);
    }

    // GUIDs are matched without regard to case, a NULL text gives an empty string, and a missing
    // GUID comes back unchanged.
    void translate_data()
    {
        QTest::addColumn<QString>("guid");
        QTest::addColumn<QString>("text");
        QTest::newRow("found") << QStringLiteral("{ABC-1}") << QStringLiteral("Oak");
        QTest::newRow("lower case") << QStringLiteral("{abc-1}") << QStringLiteral("Oak");
        QTest::newRow("NULL text") << QStringLiteral("{ABC-2}") << QString();
        QTest::newRow("%n kept outside control texts") << QStringLiteral("{ABC-3}") << QStringLiteral("a%nb");
        QTest::newRow("missing") << QStringLiteral("{NONE}") << QStringLiteral("{NONE}");
    }
    void translate()
    {
        QFETCH(QString, guid);
        QFETCH(QString, text);
        openFilled();
        QCOMPARE(language_->Translate(guid), text);
    }

    // A regional number is given in upper case. Without one, the loaded article's own number comes
    // back exactly as stored. Without either, the result is "-1".
    void translateArticleNo_data()
    {
        QTest::addColumn<int>("articleId");
        QTest::addColumn<QString>("number");
        QTest::newRow("regional number in upper case") << 1001 << QStringLiteral("AB-1001X");
        QTest::newRow("own number in its own case") << 1002 << QStringLiteral("Ab-1002");
        QTest::newRow("neither") << 9999 << QStringLiteral("-1");
    }
    void translateArticleNo()
    {
        QFETCH(int, articleId);
        QFETCH(QString, number);
        openFilled();
        // The own-number fallback reads the global article list, so both articles are put there
        // with numbers in mixed case.
        for (int id : {1001, 1002}) {
            auto article = std::make_shared<CDBArticle>();
            article->gId = id;
            article->gArticleId = QStringLiteral("Ab-%1").arg(id);
            gDBArticles().setItems(id, article);
        }
        QCOMPARE(language_->TranslateArticleNo(articleId), number);
    }

    // The name comes from the procedure's row if there is one, otherwise from item_groups. A NULL
    // name or an unknown group gives "Error".
    void translateItemGroup_data()
    {
        QTest::addColumn<int>("group");
        QTest::addColumn<QString>("name");
        QTest::newRow("procedure row") << 5 << QStringLiteral("Shelves");
        QTest::newRow("no procedure row: item_groups name") << 6 << QStringLiteral("baskets (internal)");
        QTest::newRow("NULL name") << 7 << QStringLiteral("Error");
        QTest::newRow("no group") << 99 << QStringLiteral("Error");
    }
    void translateItemGroup()
    {
        QFETCH(int, group);
        QFETCH(QString, name);
        openFilled();
        QCOMPARE(language_->TranslateItemGroup(int16_t(group)), name);
    }

    // A failed query: the connection's box, then "Error".
    void translateItemGroupWithFailedQuery()
    {
        openFilled();
        // Dropping the table after Create makes the look-up's query fail.
        con_->GetRecordset(QStringLiteral("drop table item_groups"));
        // Answers the single box the failed query shows.
        TestSupport::messages().answer(Msg::Ok);
        QCOMPARE(language_->TranslateItemGroup(5), QStringLiteral("Error"));
        QCOMPARE(TestSupport::messages().shown().size(), size_t(1));
        QVERIFY(TestSupport::messages().shown()[0].box.text.contains(QStringLiteral("CDBCon")));
    }

    // A service that was never filled gives every key back.
    void emptyService()
    {
        CLanguage empty;
        QCOMPARE(empty.TranslateControl(QStringLiteral(" KEY")), QStringLiteral(" KEY"));
        QCOMPARE(empty.Translate(QStringLiteral("{G}")), QStringLiteral("{G}"));
        QCOMPARE(empty.TranslateArticleNo(5), QStringLiteral("-1"));
        QCOMPARE(empty.TranslateItemGroup(5), QStringLiteral("Error"));
        // No language is set until Create succeeds.
        QCOMPARE(empty.LangId(), 0);
    }

    // Control names and GUIDs that differ only in case collide as keys. Language 7 has no row in
    // languages. A NULL article number fails on reading. A dropped table fails in the connection,
    // which then shows its own box instead of Create's.
    void createFailures_data()
    {
        QTest::addColumn<QByteArray>("extraSql");
        QTest::addColumn<int>("languageId");
        QTest::addColumn<QString>("errorText");
        QTest::addColumn<int>("connectionBoxes");
        QTest::newRow("control names differ only in case")
            << QByteArray("INSERT INTO controls VALUES (90, 'dlg_open'); INSERT INTO control_texts VALUES (90, 1, 'x');") << 1
            << QStringLiteral("This key is already associated with an element of this collection") << 0;
        QTest::newRow("GUID twice in other case") << QByteArray("INSERT INTO translations VALUES (1, '{abc-1}', 'x');") << 1
                                                  << QStringLiteral("This key is already associated with an element of this collection")
                                                  << 0;
        QTest::newRow("no languages row") << QByteArray() << 7 << QStringLiteral("Application-defined or object-defined error") << 0;
        QTest::newRow("NULL article number") << QByteArray("INSERT INTO article_translations VALUES (1, 1003, NULL);") << 1
                                             << QStringLiteral("Invalid use of Null") << 0;
        // One failure, one box: the connection's, naming the cause.
        QTest::newRow("failed query") << QByteArray("DROP TABLE translations;") << 1
                                      << QStringLiteral("no such table: translations") << 1;
    }
    void createFailures()
    {
        QFETCH(QByteArray, extraSql);
        QFETCH(int, languageId);
        QFETCH(QString, errorText);
        QFETCH(int, connectionBoxes);
        open(extraSql);
        gRegionId() = 1;
        // Queues one Ok more than the number of connection boxes, so a case without a connection
        // box still has an answer for Create's box.
        for (int i = 0; i <= connectionBoxes; ++i)
            TestSupport::messages().answer(Msg::Ok);
        QVERIFY(!language_->Create(*con_, languageId));
        const auto &shown = TestSupport::messages().shown();
        // A connection failure shows only the connection's box; every other failure shows exactly
        // one box from Create.
        QCOMPARE(shown.size(), size_t(connectionBoxes > 0 ? connectionBoxes : 1));
        QCOMPARE(shown.back().box.title, QStringLiteral("Error"));
        if (connectionBoxes > 0) {
            QVERIFY2(shown.back().box.text.startsWith(QStringLiteral("Module: \r\nCDBCon\r\n"))
                         && shown.back().box.text.contains(errorText),
                     qPrintable(shown.back().box.text));
        } else {
            QCOMPARE(shown.back().box.text, createBox(errorText));
        }
        // Every failure box has only an OK button.
        QCOMPARE(shown.back().box.buttons(), int(Msg::OkOnly));
        if (languageId == 1) // what was read before the failure stays
            QCOMPARE(language_->TranslateControl(QStringLiteral("DLG_OPEN")), QStringLiteral("Open"));
    }

    // The program-wide service: installed as the translator of the lower layers, released at the end.
    void programWideServiceIsReleased()
    {
        openFilled();
        CLanguage &language = gLanguage();
        // Makes the global service the translator that lower layers call, then fills it
        // independently of language_.
        TextTranslator::install(&language);
        QVERIFY(language.Create(*con_, 1));
        QCOMPARE(TextTranslator::installed().TranslateControl(QStringLiteral("TITLE1")), QStringLiteral("Planner"));
        // Releasing the globals also uninstalls the translator: installed() then throws
        // ObjectNotSet, and the global service is empty again, so it returns keys unchanged.
        modMain::ReleaseGlobals();
        try {
            TextTranslator::installed();
            QFAIL("still installed");
        } catch (const SornError &e) {
            QCOMPARE(e.number(), ErrNo::ObjectNotSet);
        }
        QCOMPARE(gLanguage().TranslateControl(QStringLiteral("TITLE1")), QStringLiteral("TITLE1"));
    }
};

SORN_TEST_MAIN(LanguageTest)
#include "tst_language.moc"
