// The wizard's door chooser on the demo catalogue of both product concepts: entered from the
// style step, narrowing the styles, choosing one and going on; and the door set's description
// file from the door details' fillings header.
#include "CDoorContainer.h"
#include "DoorCatalogue.h"
#include "DemoRun.h"
#include "DoorChooserPanel.h"
#include "FileViewer.h"
#include "KOVAPictureBox.h"
#include "MainWindowFixture.h"
#include "PictureBox.h"
#include "RecordingWizardHost.h"
#include "WizardFixture.h"
#include "frmNew.h"

#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QRadioButton>

using WizardFixture::T;

namespace {

// What the style step shows: tag and frame colour of each shown picture, and a key of its image.
QStringList styleStep(const frmNew &w)
{
    QStringList shown;
    for (const KOVAPictureBox *box : w.picDoorType)
        if (!box->isHidden())
            shown << box->Tag() + u'|' + box->frameColor().name() + u'|' + QString::number(box->picture().cacheKey());
    return shown;
}

// Tags of the shown styles of the chooser's row, "*" before the framed one.
QStringList chooserRow(const frmNew &w)
{
    QStringList row;
    for (const PictureBox *box : w.picDoorTypeSelect)
        if (!box->isHidden())
            row << (DoorChooserPanel::border(box)->isHidden() ? QString() : QStringLiteral("*"))
                       + box->property("Tag").toString();
    return row;
}

template <size_t N>
QStringList shownTags(QRadioButton *const (&options)[N])
{
    QStringList tags;
    for (const QRadioButton *o : options)
        if (!o->isHidden())
            tags << (o->isChecked() ? QStringLiteral("*") : QString()) + o->property("Tag").toString();
    return tags;
}

// A click on the option's round mark.
void clickOption(QRadioButton *option) { QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(7, option->height() / 2)); }

void clickChooser(frmNew &w) { QTest::mouseClick(w.picDoorChoser, Qt::LeftButton, {}, QPoint(5, 5)); }

// The shown option of a group with that tag.
template <size_t N>
QRadioButton *taggedOption(QRadioButton *const (&options)[N], const QString &tag)
{
    for (QRadioButton *o : options)
        if (!o->isHidden() && o->property("Tag").toString() == tag)
            return o;
    return nullptr;
}

} // namespace

class WizardChooserTest : public QObject
{
    Q_OBJECT

private:
    RecordingWizardHost host;

    // Each concept's demo: its filling types and its row of styles with every group on "don't
    // know"; the black profiles (group 7) and four fillings narrow the row.
    static void conceptRows()
    {
        QTest::addColumn<int>("productConcept");
        QTest::addColumn<QStringList>("fillings");  // the filling types and "don't know", selected
        QTest::addColumn<QStringList>("allStyles");
        QTest::newRow("concept 1") << 1 << QStringList{"2", "3", "*0"} << QStringList{"*3253", "3254", "3252"};
        QTest::newRow("concept 4") << 4 << QStringList{"2", "3", "*0"} << QStringList{"*3253", "3254", "3252"};
    }

private slots:
    void initTestCase() { QVERIFY(WizardFixture::layOutProgram()); }
    void init()
    {
        ProgramState::resetSettings();
        ProgramState::clearMessages();
        host.calls.clear();
    }
    void cleanup()
    {
        QCOMPARE(host.calls, QStringList());
        QCOMPARE(MainWindowFixture::loggedErrors().size(), 0);
        QVERIFY(!QGuiApplication::overrideCursor());
    }
    void cleanupTestCase() { ProgramState::reset(); }

    // The button fills the groups and chooses the row's first style instead of the style step's;
    // the style step's pictures stay as they were.
    void chooserButtonFillsTheGroups_data() { conceptRows(); }
    void chooserButtonFillsTheGroups()
    {
        QFETCH(int, productConcept);
        QFETCH(QStringList, fillings);
        QFETCH(QStringList, allStyles);
        QVERIFY(WizardFixture::loadDemoCopy(int16_t(productConcept)));
        frmNew w(host);
        w.GotoStep(1);
        w.picDoorType_Click(2);
        const int32_t stepOneStyle = w.picDoorType[2]->Tag().toInt();
        QCOMPARE(w.mDoors().Style(), stepOneStyle);
        const QStringList stepOne = styleStep(w);

        clickChooser(w);
        QCOMPARE(w.mCurrentStep, int16_t(7));
        QCOMPARE(shownTags(w.optFillings), fillings);
        QCOMPARE(w.optFillings[fillings.size() - 1]->text(), T("HELP_DONT_KNOW"));
        QCOMPARE(shownTags(w.optProfiles).last(), QStringLiteral("*0"));
        QCOMPARE(shownTags(w.optDividers).first(), QStringLiteral("*0"));
        QVERIFY(shownTags(w.optDividers).size() > 1);
        QCOMPARE(chooserRow(w), allStyles);
        QCOMPARE(w.mDoors().Style(), allStyles.first().mid(1).toInt());
        QVERIFY(w.mDoors().Style() != stepOneStyle);
        QCOMPARE(styleStep(w), stepOne);
        for (int i = 0; i < allStyles.size(); ++i)
            QVERIFY(w.lblDoorTypeSelect[i]->text().startsWith(QStringLiteral("  ")));

        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QVERIFY(!DemoRun::saveScreenshot(w, QStringLiteral("wizard-chooser-concept%1.png").arg(productConcept)).isEmpty());
    }

    // A profile group and a filling count narrow the row; a filling type opens it again (profiles
    // and dividers back on "don't know"). A click on another style makes it the style, and Back
    // to the style step keeps it.
    void chooseAStyle_data() { conceptRows(); }
    void chooseAStyle()
    {
        QFETCH(int, productConcept);
        QFETCH(QStringList, allStyles);
        QVERIFY(WizardFixture::loadDemoCopy(int16_t(productConcept)));
        frmNew w(host);
        w.GotoStep(1);
        clickChooser(w);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));

        QRadioButton *black = taggedOption(w.optProfiles, QStringLiteral("7"));
        QVERIFY(black);
        clickOption(black);
        QCOMPARE(chooserRow(w), (QStringList{"*3253", "3254"}));
        QRadioButton *four = taggedOption(w.optDividers, QStringLiteral("4"));
        QVERIFY(four);
        QCOMPARE(four->text(), QStringLiteral("3"));
        clickOption(four);
        QCOMPARE(chooserRow(w), (QStringList{"*3253"}));

        QRadioButton *wood = taggedOption(w.optFillings, QStringLiteral("3"));
        QVERIFY(wood);
        clickOption(wood);
        QCOMPARE(w.GetSelectedProfileTag(), QStringLiteral("0"));
        QCOMPARE(w.GetSelectedDividerTag(), QStringLiteral("0"));
        QCOMPARE(chooserRow(w), allStyles);

        QTest::mouseClick(w.picDoorTypeSelect[2], Qt::LeftButton, {}, QPoint(20, 20));
        QStringList chosen = allStyles;
        chosen[0] = chosen[0].mid(1);
        chosen[2] = u'*' + chosen[2];
        QCOMPARE(chooserRow(w), chosen);
        const int32_t style = allStyles[2].toInt();
        QCOMPARE(w.mDoors().Style(), style);

        w.Back();
        QCOMPARE(w.mCurrentStep, int16_t(1));
        QCOMPARE(w.mDoors().Style(), style);
    }

    // Forward from the chooser goes to the measurements after the width check of the style, as
    // from the style step: 3253 has fixed and free widths and asks; 3252 has free widths only.
    void forwardChecksTheWidths_data()
    {
        QTest::addColumn<int>("productConcept");
        QTest::addColumn<int>("style");
        QTest::addColumn<int>("prompts");
        QTest::addColumn<QList<int32_t>>("widths");
        QTest::newRow("concept 1, 3253") << 1 << 3253 << 1 << QList<int32_t>{700, 900};
        QTest::newRow("concept 1, 3252") << 1 << 3252 << 0 << QList<int32_t>{};
        QTest::newRow("concept 4, 3253") << 4 << 3253 << 1 << QList<int32_t>{700, 900};
    }
    void forwardChecksTheWidths()
    {
        QFETCH(int, productConcept);
        QFETCH(int, style);
        QFETCH(int, prompts);
        QFETCH(QList<int32_t>, widths);
        QVERIFY(WizardFixture::loadDemoCopy(int16_t(productConcept)));
        frmNew w(host);
        w.optType[1]->click();
        w.GotoStep(1);
        clickChooser(w);
        int place = -1;
        for (int i = 0; i < 8; ++i)
            if (!w.picDoorTypeSelect[i]->isHidden() && w.picDoorTypeSelect[i]->property("Tag").toInt() == style)
                place = i;
        QVERIFY(place >= 0);
        w.picDoorTypeSelect_Click(int16_t(place));
        w.mFixedWidths = {1};
        int seen = 0;
        WizardFixture::answerWidthPrompt(1, false, &seen);
        w.Forward();
        QCoreApplication::processEvents();
        QCOMPARE(seen, prompts);
        QCOMPARE(w.mCurrentStep, int16_t(2));
        QCOMPARE(w.mDoors().Style(), style);
        QCOMPARE(w.mDoors().IsFixed(), !widths.isEmpty());
        QCOMPARE(w.mFixedWidths, widths);
    }

    // A double click on the fillings header of the door details writes the door set's
    // description and hands it to the file viewer.
    void fillingsHeaderShowsTheDoorInfo()
    {
        QVERIFY(WizardFixture::loadDemoCopy(1));
        QStringList shown;
        FileViewer::install([&](const QString &path) {
            shown << path;
            return true;
        });
        const QString path = ProgramFolder::file(QStringLiteral("\\DoorInfo.txt"));
        QFile::remove(path);
        {
            frmNew w(host);
            // The door set as the door details get it: the style's doors loaded and validated.
            w.mDoors().LetStyle(3252);
            w.mDoors().LetNumDoors(2);
            modMain::LoadDoorTypes(3252, 1000, 2400, false);
            w.mDoors().Validate();
            w.GotoStep(6);
            w.show();
            QVERIFY(QTest::qWaitForWindowExposed(&w));
            QTest::mouseDClick(w.lblFillings, Qt::LeftButton, {}, QPoint(10, 5));
        }
        FileViewer::install({});
        QCOMPARE(shown, QStringList{path});
        const QString text = QString::fromUtf8(TestSupport::readFile(path));
        QVERIFY2(text.startsWith(QStringLiteral("<config>\r\n  <style><id>3252</id></style>\r\n  <profile><id>")),
                 qPrintable(text));
        QCOMPARE(text.count(QStringLiteral("<door>")), 2);
        QVERIFY(text.endsWith(QStringLiteral("</config>\r\n")));
    }
};

SORN_TEST_MAIN(WizardChooserTest)
#include "tst_wizardchooser.moc"
