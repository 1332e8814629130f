// Which stored solutions the wizard offers for the choices made, which favourite groups are its
// environments, and how their picture files are named.
#include "CDBModule.h"
#include "TestSupport.h"
#include "WizardSolutions.h"

#include <QtTest/QtTest>

namespace {

// Every solution is designed for a width of 2400 and may shrink by 300, so the widths it can be
// offered for run from 2100 to 2400 inclusive; only its id, concept, door count and interior model
// vary between cases.
std::shared_ptr<CDBModule> solution(int32_t id, int32_t productConcept = 1, double doors = 2, int32_t model = 1)
{
    auto module = std::make_shared<CDBModule>();
    module->gId = id;
    module->gMProductConcept = productConcept;
    module->gNumDoors = doors;
    module->gInteriorModel = model;
    module->gProjectWidth = 2400;
    module->gShrinkMax = 300;
    return module;
}

// The environment test gives group 10 type 1 and every other group type 2.
std::shared_ptr<CDBMG> group(int32_t id, int32_t type)
{
    auto g = std::make_shared<CDBMG>();
    g->gId = id;
    g->gTypeId = type;
    return g;
}

} // namespace

class WizardSolutionFilterTest : public QObject
{
    Q_OBJECT

private slots:
    // A solution designed for 2400 mm that may shrink by 300, for two doors and interior model 1,
    // of product concept 1.
    void offered_data()
    {
        // The module always has two doors and interior model 1; each row varies the wizard's
        // choices against it.
        QTest::addColumn<int>("moduleConcept");
        QTest::addColumn<int>("productConcept");
        QTest::addColumn<int>("layout");
        QTest::addColumn<int>("doors");
        QTest::addColumn<int>("model"); // -1: no interior model to compare
        QTest::addColumn<QString>("width"); // empty: the width box is empty
        QTest::addColumn<bool>("offered");
        // 2400 minus 300 gives 2100, and this lower bound is still offered.
        QTest::newRow("width 2100, the most it shrinks") << 1 << 1 << 1 << 2 << -1 << "2100" << true;
        QTest::newRow("width 2099") << 1 << 1 << 1 << 2 << -1 << "2099" << false;
        QTest::newRow("width 2400, its own") << 1 << 1 << 1 << 2 << -1 << "2400" << true;
        QTest::newRow("width 2401, it cannot grow") << 1 << 1 << 1 << 2 << -1 << "2401" << false;
        // A fractional width just under the bound is refused, so the comparison is not rounded to
        // whole millimetres.
        QTest::newRow("width 2099.5") << 1 << 1 << 1 << 2 << -1 << "2099.5" << false;
        QTest::newRow("empty width box") << 1 << 1 << 1 << 2 << -1 << "" << true;
        QTest::newRow("concept 0") << 0 << 1 << 1 << 2 << -1 << "2400" << false;
        QTest::newRow("another concept") << 4 << 1 << 1 << 2 << -1 << "2400" << false;
        // Layouts 1, 4 and -1 compare the door count, so three doors against the module's two is
        // refused.
        QTest::newRow("three doors on layout 1") << 1 << 1 << 1 << 3 << -1 << "2400" << false;
        QTest::newRow("three doors on layout 4") << 1 << 1 << 4 << 3 << -1 << "2400" << false;
        QTest::newRow("three folding doors") << 1 << 1 << -1 << 3 << -1 << "2400" << false;
        // Layouts 0 and 5 skip the door count, so even three doors on layout 5 is offered.
        QTest::newRow("no doors compared on layout 0") << 1 << 1 << 0 << 0 << -1 << "2400" << true;
        QTest::newRow("no doors compared on layout 5") << 1 << 1 << 5 << 3 << -1 << "2400" << true;
        QTest::newRow("its interior model") << 1 << 1 << 1 << 2 << 1 << "2400" << true;
        QTest::newRow("another interior model") << 1 << 1 << 1 << 2 << 2 << "2400" << false;
        QTest::newRow("interior model 0 is a model too") << 1 << 1 << 1 << 2 << 0 << "2400" << false;
    }
    void offered()
    {
        QFETCH(int, moduleConcept);
        QFETCH(int, productConcept);
        QFETCH(int, layout);
        QFETCH(int, doors);
        QFETCH(int, model);
        QFETCH(QString, width);
        QFETCH(bool, offered);
        WizardSolutions::Criteria criteria;
        criteria.productConcept = productConcept;
        criteria.layout = int16_t(layout);
        criteria.numDoors = doors;
        // Only -1 leaves the interior model unset; 0 is set and so is compared.
        if (model >= 0)
            criteria.interiorModel = model;
        // An empty box leaves the width unset, which skips the width check altogether.
        if (!width.isEmpty())
            criteria.width = width.toDouble();
        QCOMPARE(WizardSolutions::IsOffered(*solution(1, moduleConcept), criteria), offered);
    }

    void firstEightInTheGroupsOrder()
    {
        CDBMG g;
        // The group's order, not the ids' order; every third one is of another concept.
        const int32_t ids[] = {40, 12, 41, 7, 30, 31, 5, 50, 51, 8, 52, 53, 9, 54};
        for (int32_t id : ids)
            g.gModules.push_back(solution(id, id % 10 == 1 && id > 30 ? 4 : 1));
        WizardSolutions::Criteria criteria;
        criteria.productConcept = 1;
        criteria.layout = 1;
        criteria.numDoors = 2;
        // Only the first eight survivors are kept, so 53, 9 and 54 are cut off.
        const std::vector<int32_t> expected{40, 12, 7, 30, 5, 50, 8, 52};
        QCOMPARE(WizardSolutions::OfferedSolutions(g, criteria), expected);
    }

    void environmentsAreTheFirstNineFavouriteGroups()
    {
        CDSList<CDBMG> groups;
        // Groups are stored by id, while the loop adds them in a mixed order.
        for (int32_t id : {30, 3, 13, 10, 22, 20, 21, 23, 24, 25, 26, 27, 28, 29})
            groups.setItems(id, group(id, id == 10 ? 1 : 2));
        std::vector<int32_t> ids;
        for (const auto &g : WizardSolutions::EnvironmentGroups(groups))
            ids.push_back(g->gId);
        // The expected list omits type-1 group 10 and the type-2 groups 3 and 13, then takes the
        // rest in id order up to nine, so 29 and 30 are left out.
        const std::vector<int32_t> expected{20, 21, 22, 23, 24, 25, 26, 27, 28};
        QCOMPARE(ids, expected);
    }

    void pictureNames()
    {
        QCOMPARE(WizardSolutions::EnvironmentPictureName(QStringLiteral("bath.png"), 2), QStringLiteral("bath2.jpg"));
        QCOMPARE(WizardSolutions::EnvironmentPictureName(QStringLiteral("hall.jpeg"), 4), QStringLiteral("hall.4.jpg"));
        // The folder is written with backslashes, yet the result ends in forward slashes.
        const QString folder = QStringLiteral("\\img\\Solutions");
        QVERIFY(WizardSolutions::PictureFile(folder, QStringLiteral("s.jpg")).endsWith(QStringLiteral("/img/Solutions/s.jpg")));
        // Empty, dot and parent names, subfolder paths, backslash paths and absolute paths all
        // give an empty string, so only a plain file name inside the folder resolves.
        for (const char *name : {"", ".", "..", "../Environments/s.jpg", "Sub/s.jpg", "..\\s.jpg", "/tmp/s.jpg"})
            QCOMPARE(WizardSolutions::PictureFile(folder, QString::fromLatin1(name)), QString());
    }
};

SORN_TEST_MAIN(WizardSolutionFilterTest)
#include "tst_wizardsolutionfilter.moc"
