#include "CModule.h"
#include "DocumentFixture.h"
#include "modUndo.h"

#include <QTemporaryDir>
#include <QtTest/QtTest>

namespace {

// The catalogue ids of a tree in pre-order, a child's list in brackets after its parent.
QString idsOf(const cItem &item)
{
    QString ids = QString::number(item.gId);
    if (item.gChilds.empty())
        return ids;
    QStringList children;
    for (const auto &child : item.gChilds)
        children << idsOf(*child);
    return ids + QStringLiteral("[") + children.join(u' ') + QStringLiteral("]");
}

QStringList treesOf(const SornProject &project)
{
    QStringList trees;
    for (const auto &view : project.gViews)
        for (const auto &root : view->gItems)
            trees << idsOf(*root);
    return trees;
}

} // namespace

// Every module of the demo catalogue placed into a project, saved to a file and opened again
// comes back whole: the same items and the same price.
class DemoModulesTest : public QObject
{
    Q_OBJECT

    DocumentFixture::Translator translator_;
    ScriptedPicker picker_;
    QTemporaryDir folder_;

private slots:
    void initTestCase()
    {
        QVERIFY(DocumentFixture::setUp(translator_, picker_));
        QVERIFY(folder_.isValid());
    }
    void cleanupTestCase() { DocumentFixture::tearDown(); }
    void init() { modUndo::ClearUndo(); }
    void cleanup() { gProject().reset(); }

    void moduleComesBackWhole_data()
    {
        QTest::addColumn<int>("moduleId");
        for (int32_t id = 0; id <= gDBModules().GetLastIndex(); ++id)
            if (const auto module = gDBModules().items(id))
                QTest::newRow(qPrintable(module->gName)) << int(id);
    }
    void moduleComesBackWhole()
    {
        QFETCH(int, moduleId);
        const auto before = DocumentFixture::project(1);
        gProject() = before;
        CModule module;
        const auto tree = module.loadModule(moduleId, false);
        QVERIFY(tree);
        before->AddItem(tree);
        CSornDocument saved;
        saved.CreateDocument(*before); // post-generation and the bill of materials, as saving runs them
        const QString path = folder_.filePath(QStringLiteral("module%1.xml").arg(moduleId));
        QVERIFY(saved.ExportDocument(path));

        CSornDocument opened;
        opened.ImportDocument(path);
        const auto after = opened.BuildProject(nullptr);
        QVERIFY(after);
        gProject() = after;
        CSornDocument again;
        again.CreateDocument(*after);

        QCOMPARE(treesOf(*after), treesOf(*before));
        QVERIFY(before->CalcTotal(false) > Currency(0));
        QCOMPARE(after->CalcTotal(false).toDouble(), before->CalcTotal(false).toDouble());
        QCOMPARE(after->gArticles.size(), before->gArticles.size());
    }
};

SORN_TEST_MAIN(DemoModulesTest)
#include "tst_demomodules.moc"
