// The new-project wizard's environment and solution steps on the demo catalogue: the environment
// places and their pictures, the tree of solution groups, the row of solution thumbnails, the
// chosen place and the large preview.
#include "CDBModule.h"
#include "CDoorContainer.h"
#include "MainWindowFixture.h"
#include "PictureBox.h"
#include "ProgramFolder.h"
#include "RecordingWizardHost.h"
#include "WizardFixture.h"
#include "frmNew.h"
#include "modExtra.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>

using WizardFixture::T;

namespace {

// How many colours a coarse grid over the box's picture meets: 1 for an empty box.
int colours(const PictureBox *box)
{
    const QImage &image = box->surface().image();
    QSet<QRgb> seen;
    for (int x = 0; x < 12; ++x)
        for (int y = 0; y < 12; ++y)
            seen.insert(image.pixel(image.width() * x / 12, image.height() * y / 12));
    return int(seen.size());
}

bool shown(const PictureBox *box) { return colours(box) > 1; }

QList<int> markedPlaces(PictureBox *const *boxes, int count)
{
    QList<int> marked;
    for (int i = 0; i < count; ++i)
        if (boxes[i]->property("BorderStyle").toInt() == 1)
            marked << i;
    return marked;
}

QList<int> thumbIds(frmNew &w)
{
    QList<int> ids;
    for (int i = 0; i < 8; ++i)
        if (const auto preview = w.mSolutionThumbs.items(i))
            ids << preview->gId;
    return ids;
}

QStringList keys(const QTreeWidgetItem *parent, const QTreeWidget *tree)
{
    QStringList found;
    const int count = parent ? parent->childCount() : tree->topLevelItemCount();
    for (int i = 0; i < count; ++i)
        found << (parent ? parent->child(i) : tree->topLevelItem(i))->data(0, Qt::UserRole).toString();
    return found;
}

void addEnvironmentGroup(int32_t id, const QString &picture)
{
    auto group = std::make_shared<CDBMG>();
    group->gId = id;
    group->gParentId = -1;
    group->gTypeId = 2;
    group->gImagePreview = picture;
    group->gDescription = QStringLiteral("Room %1").arg(id);
    gDBModuleGroups().setItems(id, group);
}

void execSql(const QString &sql) { QVERIFY2(gCon().GetRecordset(sql).isValid(), qPrintable(sql)); }

void click(QWidget *widget) { QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(5, 5)); }

// A wizard on the solution step with two sliding doors, layout 1 and the width typed.
void prepareSolutionStep(frmNew &w, const QString &width)
{
    w.mLayoutType = 1;
    w.mDoors().LetNumDoors(2);
    w.txtWidth[0]->setText(width);
    w.show();
    w.GotoStep(3);
}

void chooseGroup(frmNew &w, int32_t id)
{
    QTreeWidgetItem *node = w.solutionGroupNode(id);
    QVERIFY(node);
    w.tvSolGroups->setCurrentItem(node);
}

} // namespace

class WizardSolutionStepsTest : public QObject
{
    Q_OBJECT

private:
    RecordingWizardHost host;

private slots:
    void initTestCase() { QVERIFY(WizardFixture::layOutProgram()); }
    void init()
    {
        QVERIFY(WizardFixture::freshCase(host, 1));
        QFile::remove(ProgramFolder::file(QStringLiteral("error.xml")));
    }
    void cleanup() { QCOMPARE(host.calls, QStringList()); }
    void cleanupTestCase() { ProgramState::reset(); }

    void environmentPlaces()
    {
        frmNew w(host);
        const QStringList names{"Bedroom", "Hall", "Children's room", "Walk-in closet", "Attic", "Office"};
        for (int i = 0; i < 9; ++i) {
            const auto group = w.mEnvironmentGroups.items(i);
            QCOMPARE(group ? group->gId : 0, i < 6 ? 20 + i : 0);
            QCOMPARE(!w.lblEnv[i]->isHidden(), i < 6);
            QCOMPARE(shown(w.picEThumb[i]), i < 6);
            if (i < 6)
                QCOMPARE(w.lblEnv[i]->text(), QStringLiteral("  ") + names[i]);
        }
        QVERIFY(shown(w.picEThumb[9])); // the own solution
        QCOMPARE(w.mEnvironmentIndex, 0);
        QCOMPARE(markedPlaces(w.picEThumb, 10), QList<int>());
        QCOMPARE(MainWindowFixture::loggedErrors().size(), 0);

        w.show();
        w.GotoStep(4);
        click(w.picEThumb[4]);
        QCOMPARE(w.mEnvironmentIndex, 4);
        click(w.picEThumb[9]);
        QCOMPARE(w.mEnvironmentIndex, 9);
        QCOMPARE(markedPlaces(w.picEThumb, 10), QList<int>{9});
        w.grab().save(QCoreApplication::applicationDirPath() + QStringLiteral("/wizard-environment.png"));
    }

    // Eight environments leave the last place empty; more than nine never take the own solution's.
    void moreEnvironmentGroups_data()
    {
        QTest::addColumn<int>("groups");
        QTest::addColumn<int>("place8");
        QTest::newRow("eight") << 8 << 0;
        QTest::newRow("eleven") << 11 << 28;
    }
    void moreEnvironmentGroups()
    {
        QFETCH(int, groups);
        QFETCH(int, place8);
        for (int32_t id = 26; id < 20 + groups; ++id)
            addEnvironmentGroup(id, QStringLiteral("attic.jpg"));
        frmNew w(host);
        QCOMPARE(w.mEnvironmentGroups.items(7)->gId, 27);
        QCOMPARE(w.lblEnv[7]->text(), QStringLiteral("  Room 27"));
        const auto eighth = w.mEnvironmentGroups.items(8);
        QCOMPARE(eighth ? eighth->gId : 0, place8);
        QCOMPARE(!w.lblEnv[8]->isHidden(), place8 != 0);
        QCOMPARE(shown(w.picEThumb[8]), place8 != 0);
        QVERIFY(!w.mEnvironmentGroups.items(9));
        QVERIFY(shown(w.picEThumb[9]));
        QCOMPARE(w.lblOwnSolution->text(), T("  NEW_OWN_SOLUTION"));

        // The empty place can be chosen; it names no group, so no group is chosen on the next step.
        w.show();
        w.GotoStep(4);
        click(w.picEThumb[8]);
        QCOMPARE(w.mEnvironmentIndex, 8);
        QCOMPARE(markedPlaces(w.picEThumb, 10), QList<int>{8});
        if (place8 == 0) {
            w.Forward();
            QCOMPARE(w.mCurrentStep, int16_t(3));
            QCOMPARE(w.tvSolGroups->selectedItems().size(), 0);
            QCOMPARE(thumbIds(w), QList<int>());
        }
    }

    void environmentPictureOfTheConcept()
    {
        gProductConcept() = 2;
        addEnvironmentGroup(26, QStringLiteral("bath.png"));
        QImage red(40, 30, QImage::Format_RGB32);
        red.fill(Qt::red);
        const QString file = ProgramFolder::file(QStringLiteral("\\img\\Environments\\bath2.jpg"));
        QVERIFY(red.save(file));
        {
            frmNew w(host);
            QCOMPARE(w.mEnvironmentGroups.items(6)->gId, 26);
            const QImage &image = w.picEThumb[6]->surface().image();
            const QRgb centre = image.pixel(image.width() / 2, image.height() / 2);
            QVERIFY(qRed(centre) > 200 && qGreen(centre) < 60 && qBlue(centre) < 60);
            QVERIFY(!w.lblEnv[6]->isHidden());
            QVERIFY(!shown(w.picEThumb[0])); // no bedroom2.jpg
        }
        QFile::remove(file);
    }

    // A picture that cannot be shown leaves its place empty, in the window colour and without a
    // label, but the place still holds its group.
    void missingEnvironmentPicture_data()
    {
        QTest::addColumn<QString>("picture");
        QTest::newRow("no such file") << "nothere.jpg";
        QTest::newRow("a name outside its folder") << "../Environments/bedroom.jpg";
    }
    void missingEnvironmentPicture()
    {
        QFETCH(QString, picture);
        gDBModuleGroups().items(20)->gImagePreview = picture;
        frmNew w(host);
        QCOMPARE(w.mEnvironmentGroups.items(0)->gId, 20);
        QVERIFY(w.lblEnv[0]->isHidden());
        QVERIFY(!shown(w.picEThumb[0]));
        QCOMPARE(QColor(w.picEThumb[0]->surface().image().pixel(3, 3)), QApplication::palette().color(QPalette::Base));
        QVERIFY(shown(w.picEThumb[1]));
        QCOMPARE(MainWindowFixture::loggedErrors().size(), 0);
    }

    void solutionTree()
    {
        const QString insert = QStringLiteral(
            "INSERT INTO module_groups (id, parent_id, name, type_id, image_preview, guid) VALUES (%1, %2, 'g%1', %3, '', "
            "'000000E1-0000-4000-8000-0000000000%1')");
        execSql(insert.arg(26).arg(20).arg(2));
        execSql(insert.arg(27).arg(13).arg(2));
        execSql(insert.arg(28).arg(27).arg(2));
        execSql(insert.arg(29).arg(QStringLiteral("NULL")).arg(1));
        execSql(QStringLiteral("INSERT INTO mg_desc (mg_id, lang_id, description) VALUES (28, 1, 'Under 13')"));
        addEnvironmentGroup(26, QString()); // its catalogue text stands in for the missing translation
        frmNew w(host);
        QStringList top = keys(nullptr, w.tvSolGroups);
        top.sort();
        QCOMPARE(top, (QStringList{"SG20", "SG21", "SG22", "SG23", "SG24", "SG25", "SG3"}));
        QTreeWidgetItem *bedroom = w.solutionGroupNode(20);
        QCOMPARE(bedroom->text(0), QStringLiteral("Bedroom"));
        QCOMPARE(w.solutionGroupNode(3)->text(0), QStringLiteral("Basic solutions"));
        QCOMPARE(keys(bedroom, w.tvSolGroups), QStringList{"SG26"});
        QCOMPARE(bedroom->child(0)->text(0), QStringLiteral("Room 26"));
        for (int32_t hidden : {13, 27, 28, 29})
            QVERIFY(!w.solutionGroupNode(hidden));
        QCOMPARE(w.tvSolGroups->selectedItems().size(), 0);
        QCOMPARE(thumbIds(w), QList<int>());
    }

    void thumbnailsAndPreview()
    {
        frmNew w(host);
        prepareSolutionStep(w, QStringLiteral("2400"));
        chooseGroup(w, 20);
        QCOMPARE(thumbIds(w), QList<int>{11}); // 12 has three doors, 16 and 17 are of concept 4
        QVERIFY(shown(w.picSThumb[0]));
        QVERIFY(!shown(w.picSThumb[1]));
        // The first solution is the choice until a click: framed and shown large.
        QCOMPARE(markedPlaces(w.picSThumb, 8), QList<int>{0});
        QVERIFY(shown(w.picSPreview));

        click(w.picSThumb[0]);
        QCOMPARE(markedPlaces(w.picSThumb, 8), QList<int>{0});
        QCOMPARE(w.mSolutionIndex, 0);
        QVERIFY(shown(w.picSPreview));
        w.grab().save(QCoreApplication::applicationDirPath() + QStringLiteral("/wizard-solution.png"));

        // Another group: its own solutions, the first of them framed.
        chooseGroup(w, 21);
        QCOMPARE(thumbIds(w), QList<int>{13});
        QCOMPARE(markedPlaces(w.picSThumb, 8), QList<int>{0});
        QVERIFY(shown(w.picSPreview));

        // A place without a solution can be marked; it shows nothing large.
        click(w.picSThumb[3]);
        QCOMPARE(markedPlaces(w.picSThumb, 8), QList<int>{3});
        QVERIFY(!shown(w.picSPreview));

        // The width box as its value: a width the solution cannot reach leaves the row empty.
        w.txtWidth[0]->setText(QStringLiteral("2099"));
        w.PopulateSThumbs();
        QCOMPARE(thumbIds(w), QList<int>());
        QCOMPARE(markedPlaces(w.picSThumb, 8), QList<int>());
        QVERIFY(!shown(w.picSPreview));
        w.txtWidth[0]->setText(QString());
        w.PopulateSThumbs();
        QCOMPARE(thumbIds(w), QList<int>{13});
        QCOMPARE(markedPlaces(w.picSThumb, 8), QList<int>{0});
        QCOMPARE(MainWindowFixture::loggedErrors().size(), 0);
    }

    // Under concept 4 the selected interior model picks the solutions; with none selected it is
    // not compared.
    void thumbnailsFollowTheInteriorModel_data()
    {
        QTest::addColumn<int>("model"); // -1: the list has entries but none is selected
        QTest::addColumn<int>("doors");
        QTest::addColumn<QString>("width");
        QTest::addColumn<QList<int>>("ids");
        QTest::newRow("model 1") << 1 << 2 << "2400" << QList<int>{16};
        QTest::newRow("model 2, two doors") << 2 << 2 << "2400" << QList<int>();
        QTest::newRow("model 2, three doors") << 2 << 3 << "3000" << QList<int>{17};
        QTest::newRow("model 4, the preselected one") << 4 << 2 << "2400" << QList<int>{20};
        QTest::newRow("none selected") << -1 << 2 << "2400" << (QList<int>{16, 20});
        QTest::newRow("none selected, three doors") << -1 << 3 << "3000" << QList<int>{17};
    }
    void thumbnailsFollowTheInteriorModel()
    {
        QFETCH(int, model);
        QFETCH(int, doors);
        QFETCH(QString, width);
        QFETCH(QList<int>, ids);
        QVERIFY(WizardFixture::loadDemoCopy(4));
        frmNew w(host);
        prepareSolutionStep(w, width);
        w.mDoors().LetNumDoors(doors);
        QVERIFY(w.cmbInteriorModel->count() > 1);
        w.cmbInteriorModel->setCurrentIndex(w.cmbInteriorModel->findData(model));
        chooseGroup(w, 20);
        QCOMPARE(thumbIds(w), ids);
    }

    // A refill marks the solution the user chose again while the row still offers it; once it is
    // gone the choice is gone, and the first solution offered is framed instead.
    void refillKeepsTheChosenSolution()
    {
        frmNew w(host);
        prepareSolutionStep(w, QStringLiteral("2400"));
        chooseGroup(w, 3);
        QCOMPARE(thumbIds(w), QList<int>{14});
        QCOMPARE(w.mChosenSolutionId, 0); // framed by default, not clicked
        chooseGroup(w, 20);
        click(w.picSThumb[0]);
        QCOMPARE(w.mChosenSolutionId, 11);
        w.PopulateSThumbs();
        QCOMPARE(markedPlaces(w.picSThumb, 8), QList<int>{0});
        QVERIFY(shown(w.picSPreview));

        chooseGroup(w, 21);
        QCOMPARE(markedPlaces(w.picSThumb, 8), QList<int>{0});
        QCOMPARE(w.mChosenSolutionId, 0);
        chooseGroup(w, 20);
        QCOMPARE(markedPlaces(w.picSThumb, 8), QList<int>{0});
        QCOMPARE(w.mChosenSolutionId, 0);

        // Marking the own solution ends the choice too.
        click(w.picSThumb[0]);
        w.SelectEThumb(9);
        QCOMPARE(w.mChosenSolutionId, 0);
    }

    // Until the user clicks a thumbnail, the first solution offered is the choice, framed and
    // shown large from the moment the row is filled; a click moves the frame, and a refill keeps
    // the clicked solution while the row offers it, wherever it now stands.
    void theFirstSolutionIsChosenUntilAClick()
    {
        QVERIFY(WizardFixture::loadDemoCopy(4));
        frmNew w(host);
        prepareSolutionStep(w, QStringLiteral("2400"));
        w.cmbInteriorModel->setCurrentIndex(-1);
        chooseGroup(w, 20);
        QCOMPARE(thumbIds(w), (QList<int>{16, 20}));
        QCOMPARE(markedPlaces(w.picSThumb, 8), QList<int>{0});
        QCOMPARE(w.mSolutionIndex, 0);
        QVERIFY(shown(w.picSPreview));

        click(w.picSThumb[1]);
        QCOMPARE(markedPlaces(w.picSThumb, 8), QList<int>{1});
        w.PopulateSThumbs();
        QCOMPARE(markedPlaces(w.picSThumb, 8), QList<int>{1});
        QCOMPARE(w.mSolutionIndex, 1);

        // Interior model 4 offers the clicked solution alone: it moves to place 0, still chosen.
        w.cmbInteriorModel->setCurrentIndex(w.cmbInteriorModel->findData(4));
        w.PopulateSThumbs();
        QCOMPARE(thumbIds(w), QList<int>{20});
        QCOMPARE(markedPlaces(w.picSThumb, 8), QList<int>{0});
        QCOMPARE(w.mChosenSolutionId, 20);

        // Model 1 no longer offers it: the first solution offered is framed instead.
        w.cmbInteriorModel->setCurrentIndex(w.cmbInteriorModel->findData(1));
        w.PopulateSThumbs();
        QCOMPARE(thumbIds(w), QList<int>{16});
        QCOMPARE(markedPlaces(w.picSThumb, 8), QList<int>{0});
        QCOMPARE(w.mChosenSolutionId, 0);
        QVERIFY(shown(w.picSPreview));
        QCOMPARE(MainWindowFixture::loggedErrors().size(), 0);
    }

    void backFromTheSolutionsKeepsTheEnvironment()
    {
        frmNew w(host);
        w.mLayoutType = 0;
        w.SelectEThumb(2);
        w.GotoStep(3);
        w.Back();
        QCOMPARE(w.mCurrentStep, int16_t(4));
        QCOMPARE(w.mEnvironmentIndex, 2);
        QCOMPARE(markedPlaces(w.picEThumb, 10), QList<int>{2});
    }
};

SORN_TEST_MAIN(WizardSolutionStepsTest)
#include "tst_wizardsolutionsteps.moc"
