#include "DocumentFixture.h"

#include <QtTest/QtTest>

namespace {

QString seedFolder() { return QStringLiteral(SORN_SOURCE_DIR "/tests/fuzz/seeds/fuzz_project_open"); }

struct Refusal
{
    const char *row;
    const char *file;
    const char *message; // a part of the refusal's text
};

const Refusal Refusals[] = {
    {"99 doors", "refused-99-doors.xml", "99"},
    {"item height 3e38", "refused-item-height-3e38.xml", "Size-Y: 3e+38 is not a size"},
    {"item width negative", "refused-item-width-negative.xml", "Size-X: -"},
    {"Latin-1", "refused-latin1.xml", "not UTF-8"},
    {"no views", "refused-no-views.xml", "no wall view"},
    {"wall height negative", "refused-wall-height-negative.xml", "Height: -5 is not a size"},
    {"wall width 0", "refused-wall-width-0.xml", "View 1 Width: the wall is 0 mm wide"},
    {"position 3e9", "refused-position-3e9.xml", "Pos-X: 3e+09 is not a position"},
    {"position -3e38", "refused-position-minus-3e38.xml", "Pos-X: -3e+38 is not a position"},
    {"NumViews 3, one view", "refused-3-views-named-1-held.xml", "NumViews 3 differs"},
    {"NumViews 0, one view", "refused-0-views-named-1-held.xml", "NumViews 0 differs"},
    // Said to be missing, not read as 0.
    {"no NumViews, one view", "refused-no-numviews.xml", "NumViews is missing"},
    // The item by its place and name, and the Id the catalogue lacks (its first sibling is there).
    {"item not in the catalogue", "refused-item-not-in-catalogue.xml",
     "View 1 Item 6.2 Id: the catalogue has no item 99999 (named \"Shelf\" in the file)"},
};

// File > Open's steps: the file read into a document, the document made into a project.
QString refusalOf(const QString &file)
{
    try {
        CSornDocument document;
        document.ImportDocument(seedFolder() + u'/' + file);
        document.OpenProject(nullptr);
    } catch (const SornError &error) {
        return error.description();
    }
    return QString();
}

} // namespace

// The project files of the fuzz seeds named refused-*: File > Open refuses each, naming what is
// wrong, and the open project stays as it was. (The seed run itself only checks that nothing
// crashes.)
class RefusedFilesTest : public QObject
{
    Q_OBJECT

    DocumentFixture::Translator translator_;
    ScriptedPicker picker_;

private slots:
    void initTestCase() { QVERIFY(DocumentFixture::setUp(translator_, picker_)); }
    void cleanupTestCase() { DocumentFixture::tearDown(); }
    void cleanup() { gProject().reset(); }

    void refused_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("message");
        for (const Refusal &refusal : Refusals)
            QTest::newRow(refusal.row) << QString::fromLatin1(refusal.file) << QString::fromLatin1(refusal.message);
    }
    void refused()
    {
        QFETCH(QString, file);
        QFETCH(QString, message);
        auto open = DocumentFixture::project(1);
        gProject() = open;
        const QString refusal = refusalOf(file);
        QVERIFY2(!refusal.isEmpty() && refusal.contains(message), qPrintable(QStringLiteral("refusal: \"%1\"").arg(refusal)));
        QCOMPARE(gProject(), open);
    }

    // Every seed named to be refused is asserted above, and the seed they are made from opens.
    void everyRefusedSeedIsAsserted()
    {
        QStringList asserted;
        for (const Refusal &refusal : Refusals)
            asserted << QString::fromLatin1(refusal.file);
        asserted.sort();
        QCOMPARE(QDir(seedFolder()).entryList({QStringLiteral("refused-*")}, QDir::Files, QDir::Name), asserted);
        QCOMPARE(refusalOf(QStringLiteral("demo.xml")), QString());
    }
};

SORN_TEST_MAIN(RefusedFilesTest)
#include "tst_refusedfiles.moc"
