// Fixed-width doors of the demo's style 3254 (doors 800 and 1000 mm wide) through the wizard and
// back from a file and from the order archive: the door catalogue is read with one door width
// wherever a window reads it, so the project opens with the door articles it was made with. An
// order archived before the archive kept its overlap, side panels, lighting, position stops,
// accessories and fixed-width choice opens with the doors it was sent with and names what it
// comes back without; one archived with them comes back whole.
#include "../documents/DocumentFixture.h"
#include "../printing/PrintFixture.h"
#include "CArticle.h"
#include "CConfiguration.h"
#include "CDBCon.h"
#include "CDoorContainer.h"
#include "CLanguage.h"
#include "CSornDocument.h"
#include "CXMLHandler.h"
#include "CmnDlg.h"
#include "CatalogueFacts.h"
#include "CatalogueLists.h"
#include "DoorCatalogue.h"
#include "DoorChoices.h"
#include "PicViewerWidget.h"
#include "ProgramFolder.h"
#include "RecordingWizardHost.h"
#include "SornProject.h"
#include "WizardFixture.h"
#include "WizardMeasures.h"
#include "frmMain.h"
#include "frmNew.h"
#include "modLanguage.h"
#include "modMain.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>

#include <cmath>

using WizardFixture::comboData;

namespace {

constexpr int32_t FixedStyle = 3254;
constexpr int32_t FreeStyle = 3252;
constexpr int32_t EitherStyle = 3253; // doors of 700 and 900 or made to measure; the wizard asks
// The styles' places on the wizard's style step (3253, 3254, 3252).
constexpr int EitherStylePlace = 0;
constexpr int FixedStylePlace = 1;
constexpr int FreeStylePlace = 2;
// Style 3253 as the user takes it: of fixed widths (as the style comes) or made to measure.
enum Widths { AsStyle, MadeToMeasure, Fixed };

int placeOf(int32_t style)
{
    return style == FixedStyle ? FixedStylePlace : style == FreeStyle ? FreeStylePlace : EitherStylePlace;
}

// The door lines of the bill of materials (article and price) and each door's article: what a
// project's doors are sold as.
struct Doors
{
    QList<int32_t> articles;
    QStringList lines;
    bool operator==(const Doors &) const = default;
};

Doors doorsOf(SornProject &project)
{
    Doors doors;
    const CDoorContainer &set = *project.gDoors();
    for (int32_t i = 0; i < set.NumDoors(); ++i)
        doors.articles << (set.gDoors.items(i) ? set.gDoors.items(i)->gArtId : -1);
    for (const auto &line : project.gArticles) {
        const auto article = gDBArticles().items(line->gId);
        if (article && article->gItemId == CatalogueFacts::DoorItem)
            doors.lines << QStringLiteral("%1 at %2, %3 mm").arg(line->gId).arg(line->gPrice).arg(line->gCutoffLength);
    }
    return doors;
}

// The cut length of each door line of the bill of materials: what the tender lists and the order
// message sends the maker.
QList<float> doorCuts(const SornProject &project)
{
    QList<float> cuts;
    for (const auto &line : project.gArticles) {
        const auto article = gDBArticles().items(line->gId);
        if (article && article->gItemId == CatalogueFacts::DoorItem)
            cuts << line->gCutoffLength;
    }
    return cuts;
}

char *describe(const Doors &doors)
{
    QStringList articles;
    for (const int32_t id : doors.articles)
        articles << QString::number(id);
    return qstrdup(qPrintable(articles.join(u' ') + QStringLiteral(" | ") + doors.lines.join(QStringLiteral(", "))));
}

} // namespace

namespace QTest {
template <>
char *toString(const Doors &doors)
{
    return describe(doors);
}
} // namespace QTest

class DoorWidthRoundTripTest : public QObject
{
    Q_OBJECT

    RecordingWizardHost host;

    // The wizard from its first step to the measurements of sliding doors of the style on the
    // layout, the opening and a depth of 600 typed; style 3253 of its fixed widths unless `widths`
    // says made to measure.
    static void measure(frmNew &w, int layout, const QString &width, int32_t style, Widths widths = AsStyle)
    {
        w.picLayout_Click(int16_t(layout));
        w.SelectDoorType(int16_t(placeOf(style)));
        w.Forward();
        int prompts = 0;
        if (style == EitherStyle)
            WizardFixture::answerWidthPrompt(widths == MadeToMeasure ? 0 : 1, false, &prompts);
        w.Forward();
        QCOMPARE(prompts, int(style == EitherStyle));
        QCOMPARE(w.mCurrentStep, int16_t(2));
        QCOMPARE(w.mDoors().Style(), style);
        QCOMPARE(w.mDoors().IsFixed(), style != FreeStyle && widths != MadeToMeasure);
        WizardFixture::type(w.txtWidth[0], width);
        WizardFixture::type(w.txtDepth[0], QStringLiteral("600"));
    }

    // The wizard from its first step to Finish: sliding doors of the style on the layout, the
    // opening typed, the door count chosen (the only one offered for fixed widths), no solution.
    // The new project is then the open one.
    void finishWizard(int layout, const QString &width, int doors, int32_t style = FixedStyle, Widths widths = AsStyle)
    {
        frmNew w(host);
        measure(w, layout, width, style, widths);
        if (QTest::currentTestFailed())
            return;
        if (w.mDoors().IsFixed())
            QCOMPARE(comboData(w.cmbDoorNo), QList<int>{doors});
        w.cmbDoorNo->setCurrentIndex(w.cmbDoorNo->findData(doors));
        QCOMPARE(w.mDoors().NumDoors(), doors);
        w.Forward();
        QCOMPARE(w.mCurrentStep, int16_t(6));
        w.Forward();
        QCOMPARE(w.mCurrentStep, int16_t(4));
        w.SelectEThumb(int16_t(9)); // the own solution
        w.Forward();
        QCOMPARE(w.mCurrentStep, int16_t(5));
        w.Forward(); // Finish
        QVERIFY(gProject());
        QCOMPARE(gProject()->gDoors()->NumDoors(), doors);
    }

    CmnDlg::ScriptedService *dialogs_ = nullptr;
    PrintFixture::FakeResellerLogo reseller_;
    PrintFixture::PdfOffer pdf_;

    // The length (PROJ) the project's order message gives each door, in order.
    static QStringList orderedDoorLengths(SornProject &project)
    {
        CSornDocument document;
        document.CreateDocument(project);
        int32_t step = 0;
        const QByteArray message = CXMLHandler([] { return QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)); },
                                               [](const QString &, const QString &) { return QStringLiteral("2468"); })
                                       .BuildMessage(document, QStringLiteral("2468"), step)
                                       .value_or(QByteArray());
        const QStringList numbers = DocumentFixture::texts(message, "//Detail/Line/ITNO");
        const QStringList amounts = DocumentFixture::texts(message, "//Detail/Line/ORQT");
        const QStringList lengths = DocumentFixture::texts(message, "//Detail/Line/PROJ");
        QSet<QString> doorNumbers;
        for (int32_t door = 0; door < project.gDoors()->NumDoors(); ++door)
            if (const auto entry = project.gDoors()->gDoors.items(door))
                doorNumbers << gLanguage().TranslateArticleNo(entry->gArtId).left(10);
        // Doors of one article and length go as one line with their number.
        QStringList doorLengths;
        for (qsizetype i = 0; i < numbers.size() && i < amounts.size() && i < lengths.size(); ++i)
            if (doorNumbers.contains(numbers[i]))
                for (int n = 0; n < amounts[i].toInt(); ++n)
                    doorLengths << lengths[i];
        return doorLengths;
    }

    // The door width the printed door list gives (the project printed with its door list only),
    // read from the PDF's text as laid out; empty when there is none.
    QString printedDoorWidth(SornProject &project)
    {
        pdf_.start(reseller_);
        project.t_PrintOverview = project.t_PrintList = project.t_PrintDesign = false;
        modPrint::PrintProject(project, nullptr, false);
        const QString text = PrintFixture::toolOutput(QStringLiteral("pdftotext"),
                                                      {QStringLiteral("-layout"), pdf_.file(), QStringLiteral("-")});
        const QRegularExpression width(QRegularExpression::escape(WizardFixture::T("PRINT_DOOR_WIDTH"))
                                       + QStringLiteral("\\s+(\\d+)"));
        const QRegularExpressionMatch found = width.match(text);
        if (!found.hasMatch())
            qWarning("%s", qPrintable(text));
        return found.captured(1);
    }

    // The open project archived as Send archives it, read back from the archive and opened as
    // File > Open order opens it; the notes of the opening in `notes`. `damage`, statements with
    // the order's id for %1, runs on the archive between the two.
    static std::shared_ptr<SornProject> sendAndReopen(QStringList &notes, const QStringList &damage = {})
    {
        CSornDocument order;
        order.CreateDocument(*gProject());
        TestSupport::messages().answer(Msg::Ok);
        if (!order.SaveDocument())
            return nullptr;
        if (!TestSupport::messages().shown().empty())
            return nullptr;
        for (const QString &statement : damage)
            if (!gCon().GetRecordset(statement.arg(order.gProjectId)).isValid())
                return nullptr;
        CSornDocument archived;
        if (!archived.LoadDocument(order.gProjectId))
            return nullptr;
        return archived.OpenProject(nullptr, &notes);
    }

    // The archive as it was before it kept what its first 28 property rows do not: those rows
    // removed from the order.
    static QStringList archivedBefore() { return {QStringLiteral("delete from pp_values where pp_id > 28 and project_id = %1")}; }

    // The note naming what the reopened order lacks, as the user reads it.
    static QString lacking(const char *note, const QStringList &keys)
    {
        QStringList kinds;
        for (const QString &key : keys)
            kinds << WizardFixture::T(qPrintable(key));
        return modLanguage::ReplaceAll(WizardFixture::T(note), QStringLiteral("%L%"), kinds.join(QStringLiteral(", ")));
    }

private slots:
    void initTestCase() { QVERIFY(WizardFixture::layOutProgram()); }
    void init()
    {
        QVERIFY(WizardFixture::freshCase(host, 1));
        gConfig() = CConfiguration();
        gConfig().LoadConfiguration(ProgramFolder::file(QStringLiteral("sorn.ini"))); // the order message's settings
        auto service = std::make_unique<CmnDlg::ScriptedService>();
        dialogs_ = service.get();
        CmnDlg::install(std::move(service));
    }
    void cleanup()
    {
        pdf_.end();
        ProgramState::closeProject();
    }
    void cleanupTestCase()
    {
        CmnDlg::install(std::make_unique<CmnDlg::ScriptedService>());
        frmMain::release();
        ProgramState::reset();
    }

    // Every opening the wizard takes for the style, millimetre by millimetre: the door count and
    // overlap it chooses give a door width that the rule reads as one of the style's fixed
    // widths, the same with the overlap (a file) and without it (the order archive keeps none).
    void everyOpeningGetsAFixedWidth()
    {
        CDoorContainer doors;
        doors.LetStyle(FixedStyle);
        const std::vector<int32_t> fixed = modMain::FixedDoorWidths(FixedStyle);
        QCOMPARE(fixed, (std::vector<int32_t>{800, 1000}));
        WizardMeasures::StyleLimits limits;
        limits.minDoorWidth = doors.MinDoorWidth();
        limits.maxDoorWidth = doors.MaxDoorWidth();
        limits.minOverlap = doors.MinOverlap();
        limits.maxOverlap = doors.MaxOverlap();
        const WizardMeasures::WidthRange range = WizardMeasures::overallWidthRange(WizardMeasures::limitsOf(limits));
        QCOMPARE(range.low, 1580.0f);
        QCOMPARE(range.high, 5700.0f);
        QStringList wrong;
        int readAsBefore = 0; // openings whose exact door width rounded down is the fixed width
        for (int width = int(range.low); width <= int(range.high); ++width) {
            WizardMeasures::DoorQtyInput in;
            in.kind = 12;
            in.isFixed = true;
            in.fixedWidths = fixed;
            in.width = QString::number(width);
            in.overlap = QStringLiteral("40");
            in.limits = WizardMeasures::limitsOf(limits);
            const WizardMeasures::DoorQtyList list = WizardMeasures::FillDoorQty(in);
            QCOMPARE(list.counts.size(), size_t(1));
            const int32_t overlap = list.overlapText->toInt();
            doors.LetNumDoors(list.counts.front());
            const double exact = doors.ExactDoorWidth(width, overlap);
            const DoorTypesSize file = doors.DoorTypesSizeFor(width, overlap);
            const DoorTypesSize archive = doors.DoorTypesSizeFor(width, 0);
            // The doors the wizard takes are the narrowest of which that many close the opening:
            // the archive, which keeps no overlap, finds them again (also where the overlap
            // rounds to 0, as at 4798 and 4799 mm).
            const auto closing = std::find_if(fixed.cbegin(), fixed.cend(),
                                              [&](int32_t w) { return double(w) * doors.NumDoors() > width; });
            const bool narrowestFits = closing != fixed.cend() && *closing == file.width;
            if (!file.fixedWidth || std::find(fixed.cbegin(), fixed.cend(), file.width) == fixed.cend()
                || std::fabs(exact - file.width) >= 0.5 || !narrowestFits || archive.width != file.width
                || !archive.fixedWidth)
                wrong << QStringLiteral("%1 mm, %2 doors, overlap %3: %4 / archived %5")
                             .arg(width)
                             .arg(doors.NumDoors())
                             .arg(overlap)
                             .arg(file.width)
                             .arg(archive.width);
            readAsBefore += int(std::floor(exact)) == file.width;
        }
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.mid(0, 10).join(u'\n')));
        const int openings = int(range.high - range.low) + 1;
        qInfo("%d of %d openings have an exact door width below the fixed width", openings - readAsBefore, openings);
    }

    // Every opening from 1580 to 5700 mm typed into one wizard run: Forward takes exactly the
    // openings the style's doors close within their overlap (888 of them, in runs), and on the
    // door step each takes has doors of a fixed width of the style, each a priced door article;
    // every other opening stays on the step with one refusal.
    void everyOpeningTakenHasPricedDoors()
    {
        frmNew w(host);
        measure(w, 4, QStringLiteral("1580"), FixedStyle);
        if (QTest::currentTestFailed())
            return;
        const CDoorContainer &doors = w.mDoors();
        const std::vector<CDoorContainer::OpeningBand> bands =
            CDoorContainer::FixedWidthOpenings({800, 1000}, doors.MinOverlap(), doors.MaxOverlap(), 1580, 5700);
        QStringList wrong;
        int taken = 0;
        for (int width = 1580; width <= 5700; ++width) {
            WizardFixture::type(w.txtWidth[0], QString::number(width));
            const size_t boxes = TestSupport::messages().shown().size();
            const bool closes = std::any_of(bands.cbegin(), bands.cend(), [width](const auto &b) {
                return b.low <= width && width <= b.high;
            });
            if (!closes)
                TestSupport::messages().answer(Msg::Ok);
            w.Forward();
            if (w.mCurrentStep != (closes ? 6 : 2) || TestSupport::messages().shown().size() != boxes + (closes ? 0 : 1)) {
                wrong << QStringLiteral("%1 mm: step %2").arg(width).arg(w.mCurrentStep);
                continue;
            }
            if (!closes)
                continue;
            ++taken;
            const DoorTypesSize size = doors.DoorTypesSizeFor(width, w.mOverlap);
            bool priced = size.fixedWidth && (size.width == 800 || size.width == 1000);
            for (int32_t i = 0; i < doors.NumDoors(); ++i) {
                const auto door = doors.gDoors.items(i);
                const auto price = door ? gDBPrices().items(door->gArtId) : nullptr;
                priced = priced && price && price->gPrice > 0;
            }
            if (!priced)
                wrong << QStringLiteral("%1 mm: %2 doors of %3 not priced").arg(width).arg(doors.NumDoors()).arg(size.width);
            w.Back();
            QCOMPARE(w.mCurrentStep, int16_t(2));
        }
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.mid(0, 10).join(u'\n')));
        QCOMPARE(taken, 888);
    }

    // Near six doors of 800 (4800 mm): the count, overlap and door width the wizard takes, the
    // same door width read back with that overlap (a file) and without it (the order archive),
    // and whether Forward takes the opening (the style overlaps by 20 to 60 mm). Six doors of 800
    // overlap too little from 4701 on; five of 1000 close 4758 and wider within the range.
    void openingsNearSixDoorsOf800_data()
    {
        QTest::addColumn<QString>("width");
        QTest::addColumn<int>("doors");
        QTest::addColumn<QString>("overlap");
        QTest::addColumn<int>("doorWidth");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("4700, six of 800 overlapping by 20") << "4700" << 6 << "20" << 800 << true;
        QTest::newRow("4701, six of 800 overlapping by 19.8") << "4701" << 6 << "20" << 800 << true;
        QTest::newRow("4757, five of 1000 would overlap 60.75") << "4757" << 6 << "9" << 800 << false;
        QTest::newRow("4758, five of 1000 overlapping by 60.5") << "4758" << 5 << "60" << 1000 << true;
        QTest::newRow("4797, five of 1000 overlapping by 50.75") << "4797" << 5 << "51" << 1000 << true;
        QTest::newRow("4798, five of 1000 overlapping by 50.5") << "4798" << 5 << "50" << 1000 << true;
        QTest::newRow("4799, five of 1000 overlapping by 50.25") << "4799" << 5 << "50" << 1000 << true;
        QTest::newRow("4800, five of 1000 overlapping by 50") << "4800" << 5 << "50" << 1000 << true;
    }
    void openingsNearSixDoorsOf800()
    {
        QFETCH(QString, width);
        QFETCH(int, doors);
        QFETCH(QString, overlap);
        QFETCH(int, doorWidth);
        QFETCH(bool, accepted);
        frmNew w(host);
        measure(w, 4, width, FixedStyle);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(comboData(w.cmbDoorNo), QList<int>{doors});
        QCOMPARE(w.mDoors().NumDoors(), doors);
        QCOMPARE(w.txtDoorOverlap->text(), overlap);
        QCOMPARE(w.mOverlap, int16_t(overlap.toInt()));
        const DoorTypesSize file = w.mDoors().DoorTypesSizeFor(width.toDouble(), overlap.toDouble());
        const DoorTypesSize archive = w.mDoors().DoorTypesSizeFor(width.toDouble(), 0);
        QCOMPARE(file.width, doorWidth);
        QCOMPARE(archive.width, doorWidth);
        QVERIFY(file.fixedWidth && archive.fixedWidth);

        TestSupport::messages().answer(Msg::Ok);
        w.Forward();
        const auto &shown = TestSupport::messages().shown();
        QCOMPARE(shown.size(), size_t(accepted ? 0 : 1));
        QCOMPARE(w.mCurrentStep, int16_t(accepted ? 6 : 2));
    }

    // The openings the style's doors close, as the user meets them: the count and overlap the
    // wizard takes, priced doors at Finish; an opening that no count closes is red, and the
    // label and the refusal name the openings nearest it that the doors close. The table holds
    // the openings the least overlap of all refused although a count closes them (3930, 4780,
    // 4798) and the first and last opening of runs with their neighbours outside.
    void solvaClosesTheOpeningsItNames_data()
    {
        QTest::addColumn<QString>("width");
        QTest::addColumn<int>("doors");
        QTest::addColumn<QString>("overlap");
        QTest::addColumn<QString>("openings"); // the nearest openings closed; empty: accepted
        QTest::newRow("2400") << "2400" << 4 << "267" << "2279–2361 mm or 2879–2961 mm";
        QTest::newRow("3000") << "3000" << 4 << "67" << "2879–2961 mm or 3019–3141 mm";
        QTest::newRow("3930, four of 1000") << "3930" << 4 << "23" << "";
        QTest::newRow("4780, five of 1000") << "4780" << 5 << "55" << "";
        QTest::newRow("4798, five of 1000") << "4798" << 5 << "50" << "";
        QTest::newRow("1580, the one opening of two of 800") << "1580" << 2 << "20" << "";
        QTest::newRow("1581") << "1581" << 2 << "19" << "1580 mm or 1940–1980 mm";
        QTest::newRow("1939") << "1939" << 2 << "61" << "1580 mm or 1940–1980 mm";
        QTest::newRow("1940, first of two of 1000") << "1940" << 2 << "60" << "";
        QTest::newRow("1980, last of two of 1000") << "1980" << 2 << "20" << "";
        QTest::newRow("1981") << "1981" << 2 << "19" << "1940–1980 mm or 2279–2361 mm";
        QTest::newRow("2278") << "2278" << 3 << "61" << "1940–1980 mm or 2279–2361 mm";
        QTest::newRow("2279, first of three of 800") << "2279" << 3 << "60" << "";
        QTest::newRow("2361, last of three of 800") << "2361" << 3 << "20" << "";
        QTest::newRow("2362") << "2362" << 3 << "19" << "2279–2361 mm or 2879–2961 mm";
        QTest::newRow("3941, last of four of 1000") << "3941" << 4 << "20" << "";
        QTest::newRow("3942") << "3942" << 5 << "14" << "3758–3941 mm or 4498–4702 mm";
        QTest::newRow("4757") << "4757" << 6 << "9" << "4498–4702 mm or 4758–4922 mm";
        QTest::newRow("4758, first of five of 1000") << "4758" << 5 << "60" << "";
        QTest::newRow("5697") << "5697" << 6 << "61" << "4758–4922 mm or 5698–5700 mm";
        QTest::newRow("5700, six of 1000") << "5700" << 6 << "60" << "";
    }
    void solvaClosesTheOpeningsItNames()
    {
        QFETCH(QString, width);
        QFETCH(int, doors);
        QFETCH(QString, overlap);
        QFETCH(QString, openings);
        frmNew w(host);
        measure(w, 4, width, FixedStyle);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(comboData(w.cmbDoorNo), QList<int>{doors});
        QCOMPARE(w.txtDoorOverlap->text(), overlap);
        const bool accepted = openings.isEmpty();
        const auto R = [](QString text, const char *placeholder, const QString &value) {
            return modLanguage::ReplaceAll(text, QString::fromLatin1(placeholder), value);
        };
        const QString style = QStringLiteral("Solva");
        QCOMPARE(w.lblWarning->text(),
                 accepted ? QString() : R(R(WizardFixture::T("WIZ_FIXED_CLOSE"), "%S%", style), "%OPENINGS%", openings));
        QCOMPARE(w.txtWidth[0]->palette().color(QPalette::Text) == QColor(255, 0, 0), !accepted);
        QVERIFY(w.txtDoorOverlap->palette().color(QPalette::Text) != QColor(255, 0, 0));

        TestSupport::messages().answer(Msg::Ok);
        w.Forward();
        const auto &shown = TestSupport::messages().shown();
        if (!accepted) {
            QCOMPARE(shown.size(), size_t(1));
            QCOMPARE(shown[0].box.text, R(R(R(WizardFixture::T("WIZ_M_FAIL_FIXED"), "%MC%", width), "%S%", style),
                                          "%OPENINGS%", openings));
            QCOMPARE(w.mCurrentStep, int16_t(2));
            return;
        }
        QCOMPARE(shown.size(), size_t(0));
        QCOMPARE(w.mCurrentStep, int16_t(6));
        w.Forward();
        w.SelectEThumb(int16_t(9));
        w.Forward();
        w.Forward(); // Finish
        QVERIFY(gProject());
        const Doors made = doorsOf(*gProject());
        QCOMPARE(made.articles.size(), doors);
        QVERIFY(!made.articles.contains(0));
        QCOMPARE(made.lines.size(), doors);
        for (const auto &line : gProject()->gArticles)
            if (gDBArticles().items(line->gId) && gDBArticles().items(line->gId)->gItemId == CatalogueFacts::DoorItem)
                QVERIFY2(line->gPrice > 0, qPrintable(QString::number(line->gId)));
    }

    // The door tree is the wizard's while it runs: a run over an open project of fixed-width doors
    // that reaches the door step of another style and is cancelled gives the project its own tree
    // again, read at the width its doors were made with (three of 800 across 2331 mm are 799.67 mm
    // exactly; four across 3099 mm 800.25). The door tab's choices and the doors' articles stand
    // as before the run.
    void cancelGivesTheOpenProjectItsDoorTree_data()
    {
        QTest::addColumn<QString>("width");
        QTest::addColumn<int>("doors");
        QTest::newRow("2331, three doors of 799.67") << "2331" << 3;
        QTest::newRow("3100, four doors of 799.75") << "3100" << 4;
        QTest::newRow("3099, four doors of 800.25") << "3099" << 4;
        QTest::newRow("4699, six doors of 799.83") << "4699" << 6;
    }
    void cancelGivesTheOpenProjectItsDoorTree()
    {
        QFETCH(QString, width);
        QFETCH(int, doors);
        finishWizard(4, width, doors);
        if (QTest::currentTestFailed())
            return;
        const std::shared_ptr<SornProject> open = gProject();
        CDoorContainer &set = *open->gDoors();
        const auto choices = [&set] {
            PicViewerWidget fillings;
            modMain::PopulateFillingsViewer(fillings, set, 6);
            PicViewerWidget profiles;
            modMain::PopulateProfilesViewer(profiles, set);
            QList<int32_t> ids;
            for (const PicViewerWidget *viewer : {&fillings, &profiles})
                for (const auto &entry : viewer->entries())
                    ids << entry.id;
            return ids;
        };
        const QList<int32_t> before = choices();
        const Doors doorsBefore = doorsOf(*open);
        QVERIFY(!before.isEmpty());
        QVERIFY(gDoorTypes().items(FixedStyle));
        {
            frmNew w(host);
            measure(w, 4, QStringLiteral("2400"), FreeStyle);
            if (QTest::currentTestFailed())
                return;
            w.Forward();
            QCOMPARE(w.mCurrentStep, int16_t(6));
            QVERIFY(gDoorTypes().items(FreeStyle));
            QVERIFY(!gDoorTypes().items(FixedStyle));
            w.Cancel();
        }
        QCOMPARE(gProject(), open);
        QVERIFY(gDoorTypes().items(FixedStyle));
        QCOMPARE(choices(), before);
        std::vector<DoorSetRepair> repairs;
        QVERIFY(set.Validate(&repairs));
        QVERIFY(repairs.empty());
        QCOMPARE(doorsOf(*open), doorsBefore);
    }

    // Finish, Save as, Open: the same doors, door lines and total as before saving. A door of a
    // fixed catalogue width is that wide wherever a door size shows or goes to the maker: the
    // door lines' cut length (the tender and the order message), the door width on the main
    // window and on the printed door list; a door made to measure is the exact width rounded down.
    void savedProjectOpensWithItsDoors_data()
    {
        QTest::addColumn<int>("layout"); // 1 side panels at both ends, 2 and 3 at one, 4 none
        QTest::addColumn<QString>("width");
        QTest::addColumn<int>("doors");
        QTest::addColumn<int32_t>("style");
        QTest::addColumn<int>("doorWidth");
        // The style's doors overlap by 20 to 60 mm: the openings are ones the wizard takes.
        QTest::newRow("1580, two doors overlapping by 20") << 4 << "1580" << 2 << FixedStyle << 800;
        QTest::newRow("1961, two doors of 1000 overlapping by 39") << 1 << "1961" << 2 << FixedStyle << 1000;
        QTest::newRow("2331, three doors of 799.67") << 4 << "2331" << 3 << FixedStyle << 800;
        QTest::newRow("2331 with side panels") << 1 << "2331" << 3 << FixedStyle << 800;
        QTest::newRow("3100, four doors of 799.75") << 4 << "3100" << 4 << FixedStyle << 800;
        QTest::newRow("3100 with a side panel") << 2 << "3100" << 4 << FixedStyle << 800;
        QTest::newRow("3099, four doors of 800.25") << 3 << "3099" << 4 << FixedStyle << 800;
        QTest::newRow("3799, five doors of 799.8") << 4 << "3799" << 5 << FixedStyle << 800;
        QTest::newRow("4699, six doors of 799.83") << 1 << "4699" << 6 << FixedStyle << 800;
        QTest::newRow("5700, six doors of 1000") << 4 << "5700" << 6 << FixedStyle << 1000;
        // Style 3253's fixed 900 (overlap 20 to 100): three doors overlapping by 50.
        QTest::newRow("fixed 900, 2599, three doors of 899.67") << 4 << "2599" << 3 << EitherStyle << 900;
        QTest::newRow("fixed 900, 2601, three doors of 900.33") << 4 << "2601" << 3 << EitherStyle << 900;
        // Made to measure (overlap 50): rounded down, also from a half.
        QTest::newRow("made to measure, 2400, three doors of 833.33") << 4 << "2400" << 3 << FreeStyle << 833;
        QTest::newRow("made to measure, 2401, two doors of 1225.5") << 4 << "2401" << 2 << FreeStyle << 1225;
    }
    void savedProjectOpensWithItsDoors()
    {
        QFETCH(int, layout);
        QFETCH(QString, width);
        QFETCH(int, doors);
        QFETCH(int32_t, style);
        QFETCH(int, doorWidth);
        finishWizard(layout, width, doors, style);
        if (QTest::currentTestFailed())
            return;
        SornProject &made = *gProject();
        const Doors before = doorsOf(made);
        QCOMPARE(before.lines.size(), doors);
        QVERIFY(!before.articles.contains(0));
        const double total = made.CalcTotal(false).toDouble();
        QCOMPARE(made.Sidebars != 0, layout != 4);
        const QList<float> cuts(doors, float(doorWidth));
        QCOMPARE(made.DoorWidth(), int16_t(doorWidth));
        QCOMPARE(doorCuts(made), cuts);
        QCOMPARE(orderedDoorLengths(made), QStringList(doors, QString::number(doorWidth)));

        const QString file = QDir(qEnvironmentVariable("SORN_TEST_HOME")).filePath(QStringLiteral("Fixed.xml"));
        CSornDocument saved;
        saved.CreateDocument(made);
        QVERIFY(saved.ExportDocument(file));

        CSornDocument read;
        read.ImportDocument(file);
        QStringList notes;
        const std::shared_ptr<SornProject> opened = read.OpenProject(nullptr, &notes);
        QVERIFY(opened);
        QCOMPARE(notes, QStringList());
        QCOMPARE(doorsOf(*opened), before);
        QCOMPARE(opened->CalcTotal(false).toDouble(), total);

        // File > Open in the main window: its door width and the tender's door lines.
        frmMain &main = frmMain::instance();
        dialogs_->answerFile(file);
        main.MenuOpen();
        QVERIFY(gProject() && gProject().get() != &made);
        SornProject &shown = *gProject();
        QCOMPARE(shown.DoorWidth(), int16_t(doorWidth));
        QCOMPARE(doorCuts(shown), cuts);
        QCOMPARE(main.lblVDoorWidth->text(), QStringLiteral("%1 mm").arg(doorWidth));
        QCOMPARE(printedDoorWidth(shown), QString::number(doorWidth));
    }

    // Send, then Open order of an order archived before the archive kept its overlap: the order
    // still opens with the door articles, door sizes and door prices it was sent with: fixed-width
    // doors get back the overlap their width leaves over, doors made to measure the one the wizard
    // proposed. Near the narrowest doors of a count, the wall's width divided by the count would
    // be narrower than the style's narrowest door (500 mm). A fixed-width choice of a style that
    // also makes doors to measure is lost unless the proposed overlap finds the fixed width again;
    // the note says so. An order archived whole comes back with its own overlap and choice.
    void archivedOrderOpensWithItsDoors_data()
    {
        QTest::addColumn<int32_t>("style");
        QTest::addColumn<int>("widths");
        QTest::addColumn<QString>("width");
        QTest::addColumn<int>("doors");
        QTest::addColumn<bool>("whole"); // archived with the rows that keep the overlap
        QTest::addColumn<bool>("fixedWidthLost");
        QTest::addColumn<int>("overlapBack"); // the reopened doors' overlap, 0: the one sent
        QTest::newRow("3100, four doors") << FixedStyle << int(AsStyle) << "3100" << 4 << false << false << 0;
        QTest::newRow("2331, three doors") << FixedStyle << int(AsStyle) << "2331" << 3 << false << false << 0;
        QTest::newRow("1960, two doors of 1000") << FixedStyle << int(AsStyle) << "1960" << 2 << false << false << 0;
        QTest::newRow("4699, six doors") << FixedStyle << int(AsStyle) << "4699" << 6 << false << false << 0;
        QTest::newRow("4800, five doors of 1000") << FixedStyle << int(AsStyle) << "4800" << 5 << false << false << 0;
        QTest::newRow("made to measure, 2400, three doors of 833.33") << FreeStyle << int(AsStyle) << "2400" << 3 << false << false << 0;
        QTest::newRow("made to measure, 4000, six doors") << FreeStyle << int(AsStyle) << "4000" << 6 << false << false << 0;
        QTest::newRow("made to measure, 980, two doors of 515") << FreeStyle << int(AsStyle) << "980" << 2 << false << false << 0;
        QTest::newRow("made to measure, 1420, three doors of 506.67") << FreeStyle << int(AsStyle) << "1420" << 3 << false << false << 0;
        QTest::newRow("made to measure, 1880, four doors of 507.5") << FreeStyle << int(AsStyle) << "1880" << 4 << false << false << 0;
        QTest::newRow("made to measure, 2330, five doors of 506") << FreeStyle << int(AsStyle) << "2330" << 5 << false << false << 0;
        QTest::newRow("made to measure, 2780, six doors of 505") << FreeStyle << int(AsStyle) << "2780" << 6 << false << false << 0;
        QTest::newRow("3253 made to measure, 980, two doors") << EitherStyle << int(MadeToMeasure) << "980" << 2 << false << false << 0;
        QTest::newRow("3253 made to measure, 2400, three doors") << EitherStyle << int(MadeToMeasure) << "2400" << 3 << false << false << 0;
        QTest::newRow("3253 fixed, 1750, two of 900 overlapping by 50") << EitherStyle << int(Fixed) << "1750" << 2 << false << false << 0;
        QTest::newRow("3253 fixed, 1760, two of 900 overlapping by 40") << EitherStyle << int(Fixed) << "1760" << 2 << false << true << 0;
        // Made to measure at the overlap proposed, the doors of two of 900 overlapping by 49 are
        // the same fixed-width door articles of the same width: nothing is lost, and no note
        // says otherwise.
        QTest::newRow("3253 fixed, 1751, two of 900 sold as before") << EitherStyle << int(Fixed) << "1751" << 2 << false << false << 50;
        QTest::newRow("3253 fixed, 2002, three of 700 sold as before") << EitherStyle << int(Fixed) << "2002" << 3 << false << false << 50;
        QTest::newRow("whole: 3253 fixed, 1760, two of 900") << EitherStyle << int(Fixed) << "1760" << 2 << true << false << 0;
        QTest::newRow("whole: made to measure, 2400, three doors") << FreeStyle << int(AsStyle) << "2400" << 3 << true << false << 0;
        QTest::newRow("whole: 4699, six doors") << FixedStyle << int(AsStyle) << "4699" << 6 << true << false << 0;
    }
    void archivedOrderOpensWithItsDoors()
    {
        QFETCH(int32_t, style);
        QFETCH(int, widths);
        QFETCH(QString, width);
        QFETCH(int, doors);
        QFETCH(bool, whole);
        QFETCH(bool, fixedWidthLost);
        QFETCH(int, overlapBack);
        finishWizard(4, width, doors, style, Widths(widths));
        if (QTest::currentTestFailed())
            return;
        const Doors sent = doorsOf(*gProject());
        QVERIFY(!sent.articles.contains(0));
        const int16_t overlap = gProject()->Overlap;
        const int16_t doorWidth = gProject()->DoorWidth();
        const double total = gProject()->CalcTotal(false).toDouble();
        const bool fixedChoice = gProject()->gDoors()->IsFixed();
        QStringList notes;
        const std::shared_ptr<SornProject> opened = sendAndReopen(notes, whole ? QStringList() : archivedBefore());
        QVERIFY(opened);
        if (fixedWidthLost) {
            QCOMPARE(notes, QStringList{lacking("OPEN_ORDER_LACKS", {QStringLiteral("OPEN_LACKS_FIXED_WIDTHS")})});
            // Made to measure with the proposed overlap: every door priced all the same.
            QCOMPARE(opened->Overlap, int16_t(50));
            QVERIFY(!doorsOf(*opened).articles.contains(0));
            QVERIFY(doorsOf(*opened) != sent);
            return;
        }
        QCOMPARE(notes, QStringList());
        QCOMPARE(doorsOf(*opened), sent);
        QCOMPARE(opened->DoorWidth(), doorWidth);
        QCOMPARE(opened->CalcTotal(false).toDouble(), total);
        QCOMPARE(opened->Overlap, overlapBack == 0 ? overlap : int16_t(overlapBack));
        if (whole)
            QCOMPARE(opened->gDoors()->IsFixed(), fixedChoice);
    }

    // Send, then Open order of an order archived before the archive kept them: what the order had
    // of what the archive did not keep is named in one note, exactly that and nothing else; the
    // doors come back at their price, and the total is the same when nothing was dropped. An
    // order archived whole comes back with all of it, at the total sent, without a note. Style
    // 3252, 2400 mm, three doors.
    void archivedOrderNamesWhatItLacks_data()
    {
        QTest::addColumn<int>("layout"); // 1 side panels at both ends, 2 and 3 at one, 4 none
        QTest::addColumn<bool>("lighting");
        QTest::addColumn<bool>("stops");
        QTest::addColumn<bool>("accessory");
        QTest::addColumn<bool>("whole"); // archived with the rows that keep them
        QTest::addColumn<QStringList>("lacks");
        const QString panels = QStringLiteral("OPEN_LACKS_SIDE_PANELS");
        const QString light = QStringLiteral("OPEN_LACKS_LIGHTING");
        const QString stopKey = QStringLiteral("OPEN_LACKS_POSITION_STOPS");
        const QString accessories = QStringLiteral("OPEN_LACKS_ACCESSORIES");
        QTest::newRow("nothing the archive drops") << 4 << false << false << false << false << QStringList{};
        QTest::newRow("side panels at both ends") << 1 << false << false << false << false << QStringList{panels};
        QTest::newRow("a side panel, a light bar and an accessory")
            << 2 << true << false << true << false << QStringList{panels, light, accessories};
        QTest::newRow("position stops") << 4 << false << true << false << false << QStringList{stopKey};
        QTest::newRow("a light bar") << 4 << true << false << false << false << QStringList{light};
        QTest::newRow("an accessory") << 4 << false << false << true << false << QStringList{accessories};
        QTest::newRow("all four") << 3 << true << true << true << false << QStringList{panels, light, stopKey, accessories};
        QTest::newRow("whole: side panels at both ends") << 1 << false << false << false << true << QStringList{};
        QTest::newRow("whole: all four") << 3 << true << true << true << true << QStringList{};
    }
    void archivedOrderNamesWhatItLacks()
    {
        QFETCH(int, layout);
        QFETCH(bool, lighting);
        QFETCH(bool, stops);
        QFETCH(bool, accessory);
        QFETCH(bool, whole);
        QFETCH(QStringList, lacks);
        finishWizard(layout, QStringLiteral("2400"), 3, FreeStyle);
        if (QTest::currentTestFailed())
            return;
        SornProject &made = *gProject();
        QCOMPARE(made.Sidebars != 0, layout != 4);
        CDoorContainer &set = *made.gDoors();
        if (lighting) {
            set.gLighting = 738; // a light bar cut to the wall, in place of the style's rails
            set.gLightColor = 21;
        }
        if (stops)
            set.gPositionStopQty = 2;
        if (accessory) {
            auto line = std::make_shared<CArticle>();
            line->gId = 6000;
            line->gAmount = 2;
            SornProject::SetAccessoryArticle(*line, *gDBArticles().items(6000), 0.0);
            made.gAccessories.push_back(line);
        }
        made.PostOpt();
        const Doors sent = doorsOf(made);
        const double total = made.CalcTotal(false).toDouble();

        QStringList notes;
        const std::shared_ptr<SornProject> opened = sendAndReopen(notes, whole ? QStringList() : archivedBefore());
        QVERIFY(opened);
        QCOMPARE(doorsOf(*opened), sent);
        if (lacks.isEmpty()) {
            QCOMPARE(notes, QStringList());
            QCOMPARE(opened->CalcTotal(false).toDouble(), total);
        } else {
            QCOMPARE(notes, QStringList{lacking("OPEN_ORDER_LACKS", lacks)});
            // What the note names is what the total lost.
            QVERIFY2(opened->CalcTotal(false).toDouble() < total,
                     qPrintable(QStringLiteral("%1 reopened, %2 sent").arg(opened->CalcTotal(false).toDouble()).arg(total)));
        }
    }

    // An order archived without the record of what the archive does not keep (by an earlier
    // version, or another program on the same database) cannot say what it had: the note names
    // every kind it may have lost, the fixed-width choice only for a style that also makes doors
    // to measure. A record without a value, or without its row while the rows after it are there,
    // is damage: the order is refused naming the row.
    void orderArchivedWithoutItsRecord_data()
    {
        QTest::addColumn<int32_t>("style");
        QTest::addColumn<int>("widths");
        QTest::addColumn<QString>("width");
        QTest::addColumn<int>("doors");
        QTest::addColumn<QStringList>("damage");
        QTest::addColumn<QStringList>("lacks");
        QTest::addColumn<QString>("refusal"); // the order refused with this text
        // Archived before the archive kept anything after 28, and without 28.
        const QStringList removed{QStringLiteral("delete from pp_values where pp_id >= 28 and project_id = %1")};
        const QStringList empty = archivedBefore()
                                  << QStringLiteral("update pp_values set ival = NULL where pp_id = 28 and project_id = %1");
        const QStringList four{QStringLiteral("OPEN_LACKS_SIDE_PANELS"), QStringLiteral("OPEN_LACKS_LIGHTING"),
                               QStringLiteral("OPEN_LACKS_POSITION_STOPS"), QStringLiteral("OPEN_LACKS_ACCESSORIES")};
        QTest::newRow("free widths only") << FreeStyle << int(AsStyle) << "2400" << 3 << removed << four << QString();
        QTest::newRow("fixed widths only") << FixedStyle << int(AsStyle) << "3100" << 4 << removed << four << QString();
        QTest::newRow("both, made to measure")
            << EitherStyle << int(MadeToMeasure) << "2400" << 3 << removed
            << four + QStringList{QStringLiteral("OPEN_LACKS_FIXED_WIDTHS")} << QString();
        QTest::newRow("both, doors that came back at a fixed width")
            << EitherStyle << int(Fixed) << "1750" << 2 << removed << four << QString();
        QTest::newRow("a record without a value") << FreeStyle << int(AsStyle) << "2400" << 3 << empty << QStringList{}
                                                  << QStringLiteral("property 28 holds no value");
        QTest::newRow("without 28, the rows after it kept")
            << EitherStyle << int(MadeToMeasure) << "2400" << 3
            << QStringList{QStringLiteral("delete from pp_values where pp_id = 28 and project_id = %1")} << QStringList{}
            << QStringLiteral("property 28 has no row");
    }
    void orderArchivedWithoutItsRecord()
    {
        QFETCH(int32_t, style);
        QFETCH(int, widths);
        QFETCH(QString, width);
        QFETCH(int, doors);
        QFETCH(QStringList, damage);
        QFETCH(QStringList, lacks);
        QFETCH(QString, refusal);
        finishWizard(4, width, doors, style, Widths(widths));
        if (QTest::currentTestFailed())
            return;
        const Doors sent = doorsOf(*gProject());
        QStringList notes;
        const std::shared_ptr<SornProject> opened = sendAndReopen(notes, damage);
        if (!refusal.isEmpty()) {
            QVERIFY(!opened);
            QCOMPARE(int(TestSupport::messages().shown().size()), 1);
            const QString box = TestSupport::messages().shown().front().box.text;
            QVERIFY2(box.contains(refusal), qPrintable(box));
            return;
        }
        QVERIFY(opened);
        QCOMPARE(notes, lacks.isEmpty() ? QStringList() : QStringList{lacking("OPEN_ORDER_UNRECORDED", lacks)});
        QCOMPARE(doorsOf(*opened), sent);
    }
};

SORN_TEST_MAIN(DoorWidthRoundTripTest)
#include "tst_doorwidthroundtrip.moc"
