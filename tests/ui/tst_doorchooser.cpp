// The door chooser's groups and style row on bare controls, with catalogue procedures of the
// test's own: which calls the choices make, how the groups are laid out, which style is chosen.
#include "CDBCon.h"
#include "CDoorContainer.h"
#include "DoorChooser.h"
#include "DoorChooserPanel.h"
#include "MainWindowFixture.h"
#include "PictureBox.h"
#include "WizardFixture.h"
#include "modMain.h"

#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QRadioButton>

using WizardFixture::T;

namespace {

constexpr int Concept = 5;   // distinct from the language (1) and every tag below
constexpr int Language = 1;

// The four procedures of the chooser answered from rows the test sets.
struct FakeCatalogue
{
    struct Row
    {
        QString text;
        int tag = 0;
    };
    struct StyleRow
    {
        QString name;
        QString image;
        int id = 0;
    };
    std::vector<Row> fillings;
    std::vector<Row> profiles;
    QList<int> dividers;
    std::vector<StyleRow> styles;
    QSet<QString> failing;        // procedures that fail
    QList<int> pointers;          // the override pointer's shape at each call (-1: none)
};

FakeCatalogue &fake()
{
    static FakeCatalogue catalogue;
    return catalogue;
}

ResultSet answer(const QString &name, const QStringList &columns, std::vector<ResultSet::Row> rows)
{
    const QCursor *pointer = QGuiApplication::overrideCursor();
    fake().pointers << (pointer ? int(pointer->shape()) : -1);
    if (fake().failing.contains(name))
        throw SornError(SornError::OwnError, name + QStringLiteral(" is gone"));
    return ResultSet(columns, std::move(rows));
}

std::vector<ResultSet::Row> optionRows(const std::vector<FakeCatalogue::Row> &rows)
{
    std::vector<ResultSet::Row> out;
    for (const auto &row : rows)
        out.push_back({row.text, row.tag});
    return out;
}

void registerFakes()
{
    CDBCon::registerProcedure(QStringLiteral("sp_get_filling_types"), [](CDBCon &, const CDBCon::ProcedureArgs &) {
        return answer(QStringLiteral("sp_get_filling_types"), {QStringLiteral("text"), QStringLiteral("id")},
                      optionRows(fake().fillings));
    });
    CDBCon::registerProcedure(QStringLiteral("sp_get_profile_types"), [](CDBCon &, const CDBCon::ProcedureArgs &) {
        return answer(QStringLiteral("sp_get_profile_types"), {QStringLiteral("text"), QStringLiteral("profile_mat_group")},
                      optionRows(fake().profiles));
    });
    CDBCon::registerProcedure(QStringLiteral("sp_get_divider_types"), [](CDBCon &, const CDBCon::ProcedureArgs &) {
        std::vector<ResultSet::Row> rows;
        for (int count : std::as_const(fake().dividers))
            rows.push_back({count});
        return answer(QStringLiteral("sp_get_divider_types"), {QStringLiteral("no_of_fillings")}, std::move(rows));
    });
    CDBCon::registerProcedure(QStringLiteral("sp_get_door_types"), [](CDBCon &, const CDBCon::ProcedureArgs &) {
        std::vector<ResultSet::Row> rows;
        for (const auto &style : fake().styles)
            rows.push_back({style.name, style.image, style.id});
        return answer(QStringLiteral("sp_get_door_types"),
                      {QStringLiteral("name"), QStringLiteral("image"), QStringLiteral("article_id")}, std::move(rows));
    });
}

std::vector<FakeCatalogue::StyleRow> stylesNamed(int count, int firstId = 3001)
{
    std::vector<FakeCatalogue::StyleRow> styles;
    for (int i = 0; i < count; ++i)
        styles.push_back({QStringLiteral("Style %1").arg(i), QStringLiteral("style%1.png").arg(i % 3), firstId + i});
    return styles;
}

// The chooser's controls as the wizard lays them out, in a plain widget.
struct Controls
{
    QWidget owner;
    QFrame *frames[4] = {};
    DoorChooserPanel::Controls c;

    Controls()
    {
        for (QFrame *&frame : frames)
            frame = new QFrame(&owner);
        for (auto &o : c.fillings)
            o = new QRadioButton(frames[0]);
        for (auto &o : c.profiles)
            o = new QRadioButton(frames[1]);
        for (auto &o : c.dividers)
            o = new QRadioButton(frames[2]);
        for (auto &o : c.separate)
            o = new QRadioButton(frames[3]);
        c.separate[0]->setProperty("Tag", QStringLiteral("1"));
        c.separate[1]->setProperty("Tag", QStringLiteral("0"));
        c.separate[1]->setChecked(true);
        for (QRadioButton *o : c.separate)
            o->setEnabled(false);
        for (int i = 0; i < DoorChooser::StylePlaces; ++i) {
            c.styleLabels[size_t(i)] = new QLabel(&owner);
            c.stylePictures[size_t(i)] = new PictureBox(&owner);
            c.stylePictures[size_t(i)]->setGeometry(100 * i, 20, 100, 118);
            c.styleLabels[size_t(i)]->hide();
            c.stylePictures[size_t(i)]->hide();
        }
    }
};

// "caption|tag" of each shown option, "*" before the selected one; hidden options must be disabled.
template <size_t N>
QStringList shownOptions(const std::array<QRadioButton *, N> &options)
{
    QStringList shown;
    for (const QRadioButton *o : options) {
        if (o->isHidden()) {
            if (o->isEnabled())
                shown << QStringLiteral("hidden but enabled");
            continue;
        }
        shown << (o->isChecked() ? QStringLiteral("*") : QString()) + o->text() + u'|' + o->property("Tag").toString()
                     + (o->isEnabled() ? QString() : QStringLiteral("|disabled"));
    }
    return shown;
}

// "caption|tag" of each shown style, "*" before the framed one; hidden places must be disabled
// and carry no tag.
QStringList shownStyles(const DoorChooserPanel::Controls &c)
{
    QStringList shown;
    for (int i = 0; i < DoorChooser::StylePlaces; ++i) {
        const PictureBox *picture = c.stylePictures[size_t(i)];
        const bool framed = !DoorChooserPanel::border(picture)->isHidden();
        if (picture->isHidden()) {
            if (picture->isEnabled() || !picture->property("Tag").toString().isEmpty() || !c.styleLabels[size_t(i)]->isHidden())
                shown << QStringLiteral("hidden place %1 left over").arg(i);
            continue;
        }
        shown << (framed ? QStringLiteral("*") : QString()) + c.styleLabels[size_t(i)]->text() + u'|'
                     + picture->property("Tag").toString();
    }
    return shown;
}

// The place's picture holds more than one colour (a picture was drawn).
bool showsPicture(const PictureBox *picture)
{
    const QImage image = picture->surface().image();
    const QRgb first = image.pixel(0, 0);
    for (int y = 0; y < image.height(); y += 3)
        for (int x = 0; x < image.width(); x += 3)
            if (image.pixel(x, y) != first)
                return true;
    return false;
}

QStringList callsOf(const QStringList &calls, const char *procedure)
{
    return calls.filter(QRegularExpression(QStringLiteral("^%1 ").arg(QLatin1String(procedure))));
}

QSet<QString> proceduresIn(const QStringList &calls)
{
    QSet<QString> names;
    for (const QString &call : calls)
        names.insert(call.section(u' ', 0, 0));
    return names;
}

} // namespace

class DoorChooserTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<Controls> ui;
    std::unique_ptr<CDoorContainer> doors;
    DoorChooserPanel *panel = nullptr;
    QStringList calls;

    std::array<QRadioButton *, 7> &fillings() { return ui->c.fillings; }
    std::array<QRadioButton *, 5> &profiles() { return ui->c.profiles; }
    std::array<QRadioButton *, 6> &dividers() { return ui->c.dividers; }
    std::array<QRadioButton *, 2> &separate() { return ui->c.separate; }

private slots:
    void initTestCase()
    {
        TestSupport::resetHome();
        for (int i = 0; i < 3; ++i) {
            MainWindowFixture::writePicture(QStringLiteral("img/DoorTypes/style%1.png").arg(i), QSize(40, 60), "PNG");
            QImage picture(ProgramFolder::file(QStringLiteral("\\img\\DoorTypes\\style%1.png").arg(i)));
            QVERIFY(!picture.isNull());
        }
        QVERIFY(WizardFixture::loadDemoCopy(1));
        registerFakes();
    }
    void init()
    {
        ProgramState::clearMessages();
        QFile::remove(ProgramFolder::file(QStringLiteral("error.xml")));
        gProductConcept() = Concept;
        fake() = FakeCatalogue();
        fake().fillings = {{QStringLiteral("Mirror"), 21}, {QStringLiteral("Glass"), 22}, {QStringLiteral("Wood"), 23}};
        fake().profiles = {{QStringLiteral("Aluminium"), 44}, {QStringLiteral("Black"), 45}};
        fake().dividers = {1, 2, 3};
        fake().styles = stylesNamed(3);
        ui = std::make_unique<Controls>();
        doors = std::make_unique<CDoorContainer>();
        doors->LetStyle(999);
        panel = new DoorChooserPanel(ui->c, [this]() -> CDoorContainer & { return *doors; }, &ui->owner);
        calls.clear();
        gCon().setCommandObserver([this](const QString &command) { calls << command; });
    }
    void cleanup()
    {
        gCon().setCommandObserver({});
        ui.reset();
        QVERIFY(!QGuiApplication::overrideCursor());
    }
    void cleanupTestCase() { ProgramState::reset(); }

    // --- Calls, captions and tags without controls -------------------------------------------

    // Distinct values in every place: the divider call takes the filling before the profile, the
    // styles' call the profile before the filling.
    void callTexts_data()
    {
        QTest::addColumn<QString>("call");
        QTest::addColumn<QString>("expected");
        using namespace DoorChooser;
        QTest::newRow("filling types") << FillingTypesCall(Concept, Language) << "sp_get_filling_types 5, 1";
        QTest::newRow("profile types") << ProfileTypesCall(Concept, Language, "23") << "sp_get_profile_types 5, 1, 23";
        QTest::newRow("divider types") << DividerTypesCall(Concept, "23", "45") << "sp_get_divider_types 5, 23, 45";
        QTest::newRow("door types") << DoorTypesCall(Concept, Language, "45", "23", "3", "0")
                                    << "sp_get_door_types 5, 1, 45, 23, 3, 0";
        // The middle two pass a tag as written; the styles' call reads each as a 16-bit number.
        QTest::newRow("middle, written") << DividerTypesCall(Concept, "2.5", "") << "sp_get_divider_types 5, 2.5, ";
        QTest::newRow("styles, halves to even") << DoorTypesCall(Concept, Language, "2.5", "3.5", "", "1")
                                                << "sp_get_door_types 5, 1, 2, 4, 0, 1";
        QTest::newRow("styles, largest 16-bit") << DoorTypesCall(Concept, Language, "32767", "-32768", "0", "0")
                                                << "sp_get_door_types 5, 1, 32767, -32768, 0, 0";
    }
    void callTexts()
    {
        QFETCH(QString, call);
        QFETCH(QString, expected);
        QCOMPARE(call, expected);
    }

    // Tags that are no number never reach a call; one too large for 16 bits fails the styles' call.
    void badTags_data()
    {
        QTest::addColumn<int>("procedure"); // 0 profiles, 1 dividers, 2 styles
        QTest::addColumn<QString>("tag");
        QTest::addColumn<int>("error");
        QTest::newRow("profiles, SQL text") << 0 << "2; delete from settings" << 13;
        QTest::newRow("dividers, a second argument") << 1 << "2, 3" << 13;
        QTest::newRow("styles, overflow") << 2 << "32768" << 6;
        QTest::newRow("styles, text") << 2 << "Mirror" << 13;
    }
    void badTags()
    {
        QFETCH(int, procedure);
        QFETCH(QString, tag);
        QFETCH(int, error);
        using namespace DoorChooser;
        const int got = TestSupport::errorOf([&] {
            if (procedure == 0)
                ProfileTypesCall(Concept, Language, tag);
            else if (procedure == 1)
                DividerTypesCall(Concept, "0", tag);
            else
                DoorTypesCall(Concept, Language, "0", "0", tag, "0");
        });
        QCOMPARE(got, error);
    }

    void captions_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("expected");
        using namespace DoorChooser;
        QTest::newRow("one filling: none") << DividerCaption(1, "none") << "none";
        QTest::newRow("two fillings: 1 divider") << DividerCaption(2, "none") << "1";
        QTest::newRow("three fillings: 2 dividers") << DividerCaption(3, "none") << "2";
        QTest::newRow("style name of 14") << StyleCaption("ABCDEFGHIJKLMN") << "  ABCDEFGHIJKLMN";
        QTest::newRow("style name of 15") << StyleCaption("ABCDEFGHIJKLMNO") << "  ABCDEFGHIJKLMN...";
        QTest::newRow("empty style name") << StyleCaption("") << "  ";
    }
    void captions()
    {
        QFETCH(QString, caption);
        QFETCH(QString, expected);
        QCOMPARE(caption, expected);
    }

    // --- The groups ------------------------------------------------------------------------------

    // A fill shows the rows, then "don't know" selected; the places after it are hidden and
    // disabled, also when an earlier fill had shown them.
    void fillingTypes()
    {
        fake().fillings = {{"A", 11}, {"B", 12}, {"C", 13}, {"D", 14}, {"E", 15}, {"F", 16}};
        panel->FillFillingChoices();
        QCOMPARE(shownOptions(fillings()).size(), 7);

        fake().fillings = {{QStringLiteral("Mirror"), 21}, {QStringLiteral("Glass"), 22}, {QStringLiteral("Wood"), 23}};
        fillings()[1]->setChecked(true);
        panel->FillFillingChoices();
        const QString dontKnow = T("HELP_DONT_KNOW");
        QCOMPARE(shownOptions(fillings()), (QStringList{"Mirror|21", "Glass|22", "Wood|23", "*" + dontKnow + "|0"}));
        QCOMPARE(panel->GetSelectedFillingTag(), QStringLiteral("0"));
        QCOMPARE(callsOf(calls, "sp_get_filling_types").last(), QStringLiteral("sp_get_filling_types 5, 1"));
        // The reaction ran: the profiles were asked for with the new tag and left on "don't know".
        QCOMPARE(callsOf(calls, "sp_get_profile_types").last(), QStringLiteral("sp_get_profile_types 5, 1, 0"));
        QCOMPARE(shownOptions(profiles()), (QStringList{"Aluminium|44", "Black|45", "*" + dontKnow + "|0"}));
    }

    void dividerRows()
    {
        fake().dividers = {1, 3, 4};
        panel->FillDividersChoices();
        const QString dontKnow = T("HELP_DONT_KNOW");
        QCOMPARE(shownOptions(dividers()), (QStringList{"*" + dontKnow + "|0", T("HELP_NONE") + "|1", "2|3", "3|4"}));
        QCOMPARE(callsOf(calls, "sp_get_divider_types").last(), QStringLiteral("sp_get_divider_types 5, , "));
        QCOMPARE(shownOptions(separate()), (QStringList{"|1", "*|0"})); // enabled by "don't know"
    }

    // No dividers force "no" and lock it; any other choice unlocks both and keeps what was chosen.
    void noDividersLockTheSeparateFillings()
    {
        fake().dividers = {1, 3};
        panel->FillDividersChoices();
        separate()[0]->click();
        QCOMPARE(panel->GetSelectedSeparateFillingsTag(), QStringLiteral("1"));

        dividers()[1]->click(); // one filling per door
        QCOMPARE(shownOptions(separate()), (QStringList{"|1|disabled", "*|0|disabled"}));
        QCOMPARE(calls.last(), QStringLiteral("sp_get_door_types 5, 1, 0, 0, 1, 0"));

        dividers()[0]->click(); // don't know
        QCOMPARE(shownOptions(separate()), (QStringList{"|1", "*|0"}));
        separate()[0]->click();
        QCOMPARE(calls.last(), QStringLiteral("sp_get_door_types 5, 1, 0, 0, 0, 1"));
        dividers()[2]->click(); // three fillings
        QCOMPARE(shownOptions(separate()), (QStringList{"*|1", "|0"}));
        QCOMPARE(calls.last(), QStringLiteral("sp_get_door_types 5, 1, 0, 0, 3, 1"));
    }

    // Every group on "don't know": the styles are asked for with 0, 0, 0 and the separate tag.
    void dontKnowEverywhere()
    {
        panel->FillFillingChoices();
        const QStringList styles = callsOf(calls, "sp_get_door_types");
        QVERIFY(!styles.isEmpty());
        QCOMPARE(QSet<QString>(styles.begin(), styles.end()), QSet<QString>{"sp_get_door_types 5, 1, 0, 0, 0, 0"});
        separate()[0]->click();
        QCOMPARE(calls.last(), QStringLiteral("sp_get_door_types 5, 1, 0, 0, 0, 1"));
    }

    // Each choice hands its tag to the calls below it, in their argument orders.
    void choicesNarrowTheCalls()
    {
        fake().dividers = {1, 3};
        panel->FillFillingChoices();
        calls.clear();
        fillings()[2]->click(); // Wood, 23
        QCOMPARE(callsOf(calls, "sp_get_profile_types").last(), QStringLiteral("sp_get_profile_types 5, 1, 23"));
        QCOMPARE(callsOf(calls, "sp_get_divider_types").last(), QStringLiteral("sp_get_divider_types 5, 23, 0"));
        QCOMPARE(calls.last(), QStringLiteral("sp_get_door_types 5, 1, 0, 23, 0, 0"));
        profiles()[1]->click(); // Black, 45
        QCOMPARE(callsOf(calls, "sp_get_divider_types").last(), QStringLiteral("sp_get_divider_types 5, 23, 45"));
        QCOMPARE(calls.last(), QStringLiteral("sp_get_door_types 5, 1, 45, 23, 0, 0"));
        dividers()[2]->click(); // three fillings
        QCOMPARE(calls.last(), QStringLiteral("sp_get_door_types 5, 1, 45, 23, 3, 0"));
    }

    // A filling choice refills the profiles and dividers (both back to "don't know") and refilters;
    // a profile choice refills only the dividers and keeps itself.
    void whatEachChoiceRefills()
    {
        fake().dividers = {2, 3};
        panel->FillFillingChoices();
        profiles()[0]->click();
        dividers()[1]->click();

        calls.clear();
        fillings()[0]->click();
        QCOMPARE(proceduresIn(calls),
                 (QSet<QString>{"sp_get_profile_types", "sp_get_divider_types", "sp_get_door_types"}));
        QCOMPARE(panel->GetSelectedProfileTag(), QStringLiteral("0"));
        QCOMPARE(panel->GetSelectedDividerTag(), QStringLiteral("0"));
        QCOMPARE(calls.last(), QStringLiteral("sp_get_door_types 5, 1, 0, 21, 0, 0"));

        dividers()[1]->click();
        calls.clear();
        profiles()[1]->click();
        QCOMPARE(proceduresIn(calls), (QSet<QString>{"sp_get_divider_types", "sp_get_door_types"}));
        QCOMPARE(panel->GetSelectedProfileTag(), QStringLiteral("45"));
        QCOMPARE(panel->GetSelectedFillingTag(), QStringLiteral("21"));
        QCOMPARE(panel->GetSelectedDividerTag(), QStringLiteral("0"));
    }

    // No option selected: an empty tag.
    void noSelectionIsEmpty()
    {
        QCOMPARE(panel->GetSelectedFillingTag(), QString());
        QCOMPARE(panel->GetSelectedSeparateFillingsTag(), QStringLiteral("0"));
    }

    // --- The styles ------------------------------------------------------------------------------

    // Five styles fill places 0 to 4, after a row of eight: the rest is hidden, disabled and
    // untagged; place 0 is framed and its style becomes the door style.
    void fiveStyles()
    {
        fake().styles = stylesNamed(8, 4001);
        panel->FilterDoorTypes();
        QCOMPARE(shownStyles(ui->c).size(), 8);

        fake().styles = {{"ABCDEFGHIJKLMN", "style0.png", 3101},
                         {"ABCDEFGHIJKLMNO", "style1.png", 3102},
                         {"Vestra", "style2.png", 3103},
                         {"Solva", "style0.png", 3104},
                         {"Lomira", "style1.png", 3105}};
        panel->picDoorTypeSelect_Click(6);
        panel->FilterDoorTypes();
        QCOMPARE(shownStyles(ui->c), (QStringList{"*  ABCDEFGHIJKLMN|3101", "  ABCDEFGHIJKLMN...|3102", "  Vestra|3103",
                                                   "  Solva|3104", "  Lomira|3105"}));
        QCOMPARE(doors->Style(), 3101);
        for (int i = 0; i < 5; ++i)
            QVERIFY2(showsPicture(ui->c.stylePictures[size_t(i)]), qPrintable(QString::number(i)));

        QTest::mouseClick(ui->c.stylePictures[3], Qt::LeftButton, {}, QPoint(10, 10));
        QCOMPARE(shownStyles(ui->c), (QStringList{"  ABCDEFGHIJKLMN|3101", "  ABCDEFGHIJKLMN...|3102", "  Vestra|3103",
                                                   "*  Solva|3104", "  Lomira|3105"}));
        QCOMPARE(doors->Style(), 3104);
    }

    // No style matches: the row is empty and the door set keeps its style.
    void noMatchingStyle()
    {
        panel->FilterDoorTypes();
        QCOMPARE(doors->Style(), 3001);
        doors->LetStyle(777);
        fake().styles.clear();
        panel->FilterDoorTypes();
        QCOMPARE(shownStyles(ui->c), QStringList());
        QCOMPARE(doors->Style(), 777);
    }

    // A picture that cannot be read, or a name that leaves the folder, leaves its box empty; the
    // style keeps its place and the filter goes on.
    void missingStylePictures()
    {
        fake().styles = {{"First", "style0.png", 3201},
                         {"No file", "nothing.png", 3202},
                         {"Climbs out", "../../error.xml", 3203},
                         {"Last", "style2.png", 3204}};
        fake().styles.insert(fake().styles.begin(), {"Zero", "style1.png", 3200});
        doors->LetStyle(1);
        panel->FilterDoorTypes();
        QCOMPARE(shownStyles(ui->c), (QStringList{"*  Zero|3200", "  First|3201", "  No file|3202", "  Climbs out|3203",
                                                   "  Last|3204"}));
        QCOMPARE(doors->Style(), 3200);
        const QList<bool> pictures{true, true, false, false, true};
        for (int i = 0; i < 5; ++i)
            QCOMPARE(showsPicture(ui->c.stylePictures[size_t(i)]), pictures[i]);
        const auto logged = MainWindowFixture::loggedErrors();
        QCOMPARE(logged.size(), 2);
        QCOMPARE(logged[0].procedure, QStringLiteral("FilterDoorTypes"));
        QCOMPARE(logged[0].number, 53);
        QCOMPARE(logged[1].number, 52);
        // A picture shown earlier in that place does not stay.
        fake().styles[2].image = QStringLiteral("style0.png");
        panel->FilterDoorTypes();
        QVERIFY(showsPicture(ui->c.stylePictures[2]));
        fake().styles[2].image = QStringLiteral("nothing.png");
        panel->FilterDoorTypes();
        QVERIFY(!showsPicture(ui->c.stylePictures[2]));
    }

    // At most six filling types, four profile groups, five divider counts and eight styles; each
    // fill that drops rows logs that once, and still ends on "don't know" (or place 0).
    void rowsBeyondThePlaces()
    {
        fake().fillings.clear();
        for (int i = 0; i < 8; ++i)
            fake().fillings.push_back({QStringLiteral("F%1").arg(i), 30 + i});
        fake().profiles.clear();
        for (int i = 0; i < 6; ++i)
            fake().profiles.push_back({QStringLiteral("P%1").arg(i), 50 + i});
        fake().dividers = {1, 2, 3, 4, 5, 6, 7};
        fake().styles = stylesNamed(10);

        panel->FillDividersChoices();
        QCOMPARE(shownOptions(dividers()).size(), 6);
        QCOMPARE(shownOptions(dividers()).last(), QStringLiteral("4|5"));
        QCOMPARE(panel->GetSelectedDividerTag(), QStringLiteral("0"));
        QCOMPARE(shownStyles(ui->c).size(), 8);
        QCOMPARE(shownStyles(ui->c).first(), QStringLiteral("*  Style 0|3001"));
        QCOMPARE(MainWindowFixture::loggedProcedures(),
                 (QStringList{"frmNew/FillDividersChoices", "frmNew/FilterDoorTypes"}));

        panel->FillFillingChoices();
        QCOMPARE(shownOptions(fillings()).size(), 7);
        QCOMPARE(shownOptions(fillings())[5], QStringLiteral("F5|35"));
        QCOMPARE(shownOptions(fillings())[6], "*" + T("HELP_DONT_KNOW") + "|0");
        QCOMPARE(shownOptions(profiles()).size(), 5);
        QCOMPARE(shownOptions(profiles())[4], "*" + T("HELP_DONT_KNOW") + "|0");
        QVERIFY(MainWindowFixture::loggedProcedures().contains(QStringLiteral("frmNew/FillFillingChoices")));
        QCOMPARE(MainWindowFixture::loggedProcedures().count(QStringLiteral("frmNew/FillFillingChoices")), 1);
        QVERIFY(MainWindowFixture::loggedProcedures().contains(QStringLiteral("frmNew/FillProfileChoices")));
    }

    // --- Pointer and failures ----------------------------------------------------------------------

    // Every call of a reaction runs under the busy pointer, which is gone afterwards, also after a
    // failed call; a failed call leaves its group as it showed.
    void busyPointerAndFailures()
    {
        // The filler's own call comes before its reaction; the window's button shows the pointer
        // around it.
        panel->FillFillingChoices();
        QVERIFY(fake().pointers.size() > 1);
        QCOMPARE(fake().pointers.first(), -1);
        const QList<int> inReactions = fake().pointers.mid(1);
        QCOMPARE(QSet<int>(inReactions.begin(), inReactions.end()), QSet<int>{int(Qt::WaitCursor)});
        QVERIFY(!QGuiApplication::overrideCursor());

        const QStringList profilesBefore = shownOptions(profiles());
        fake().failing = {QStringLiteral("sp_get_profile_types")};
        fake().profiles = {{QStringLiteral("Other"), 46}};
        TestSupport::messages().answer(Msg::Ok);
        fake().pointers.clear();
        fillings()[1]->click();
        QCOMPARE(TestSupport::messages().shown().size(), size_t(1)); // the connection's error box
        QCOMPARE(shownOptions(profiles()), profilesBefore);
        QVERIFY(MainWindowFixture::loggedProcedures().contains(QStringLiteral("frmNew/FillProfileChoices")));
        QVERIFY(!QGuiApplication::overrideCursor());
        // The reaction went on with the dividers and the styles.
        QCOMPARE(calls.last(), QStringLiteral("sp_get_door_types 5, 1, 0, 22, 0, 0"));
        QCOMPARE(QSet<int>(fake().pointers.begin(), fake().pointers.end()), QSet<int>{int(Qt::WaitCursor)});

        // A failed styles' call leaves the row and the style as they were.
        const QStringList row = shownStyles(ui->c);
        fake().failing = {QStringLiteral("sp_get_door_types")};
        fake().styles = stylesNamed(1, 5000);
        TestSupport::messages().answer(Msg::Ok);
        separate()[0]->click();
        QCOMPARE(shownStyles(ui->c), row);
        QCOMPARE(doors->Style(), 3001);
        QVERIFY(!QGuiApplication::overrideCursor());
    }
};

SORN_TEST_MAIN(DoorChooserTest)
#include "tst_doorchooser.moc"
