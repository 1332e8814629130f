// Every text key the demo program shows has a text in the demo language: the start window, the
// main window with its menus and tabs, the preferences, every step of the wizard with the messages
// it gives, and the printed offer. A key the language lacks comes back from the translation as it
// stands, so it shows up among the captions as a word in capitals and underscores. The module and
// favourite save windows with their refusals and questions, and the order checks of the customer
// tab, show only texts of the demo language: there a text the translation gives back unchanged
// fails too, whatever its words.
#include "CDBCon.h"
#include "CLanguage.h"
#include "DemoProject.h"
#include "DemoRun.h"
#include "KOVAPictureBox.h"
#include "MainWindowFixture.h"
#include "PictureBox.h"
#include "PrintOutput.h"
#include "PrinterSurface.h"
#include "SornProject.h"
#include "WizardFixture.h"
#include "frmMain.h"
#include "frmNew.h"
#include "frmSaveFav.h"
#include "frmSaveFavDisk.h"
#include "frmSaveModule.h"
#include "frmSaveModuleDisk.h"
#include "frmSettings.h"
#include "frmStartup.h"
#include "modPrint.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <algorithm>
#include <functional>
#include <vector>

using WizardFixture::click;
using WizardFixture::type;

namespace {

// Words shaped like the windows' keys: capitals and digits joined by underscores, perhaps with a
// colon ("GENERIC_WIDTH:").
const QRegularExpression &keyShape()
{
    static const QRegularExpression shape(QStringLiteral("(?<![A-Za-z0-9_])[A-Z][A-Z0-9]*(?:_[A-Z0-9]+)+:?(?![A-Za-z0-9_])"));
    return shape;
}

// Where each key without a text was seen: "key (where)".
void collectKeys(const QString &text, const QString &where, QStringList &missing)
{
    QRegularExpressionMatchIterator it = keyShape().globalMatch(text);
    while (it.hasNext()) {
        const QString word = it.next().captured();
        if (gLanguage().TranslateControl(word) == word) {
            const QString seen = word + QStringLiteral(" (") + where + QStringLiteral(")");
            if (!missing.contains(seen))
                missing << seen;
        }
    }
}

QStringList modelTexts(const QAbstractItemModel *model, const QModelIndex &parent = {})
{
    QStringList texts;
    if (!model)
        return texts;
    for (int column = 0; column < model->columnCount(parent); ++column)
        texts << model->headerData(column, Qt::Horizontal).toString();
    for (int row = 0; row < model->rowCount(parent); ++row)
        for (int column = 0; column < model->columnCount(parent); ++column) {
            const QModelIndex index = model->index(row, column, parent);
            texts << index.data(Qt::DisplayRole).toString() << index.data(Qt::ToolTipRole).toString();
            if (column == 0 && model->hasChildren(index))
                texts << modelTexts(model, index);
        }
    return texts;
}

// The caption a control shows itself: a label's or a button's text, a frame's title.
QString captionOf(QWidget *w)
{
    if (auto *label = qobject_cast<QLabel *>(w))
        return label->text();
    if (auto *button = qobject_cast<QAbstractButton *>(w))
        return button->text();
    if (auto *group = qobject_cast<QGroupBox *>(w))
        return group->title();
    return QString();
}

// Every caption, entry, header, tool tip and title a window holds, shown or not yet shown.
QStringList textsOf(QWidget &window)
{
    QStringList texts{window.windowTitle(), window.toolTip()};
    const auto children = window.findChildren<QWidget *>();
    for (QWidget *w : children) {
        texts << w->toolTip() << w->windowTitle() << captionOf(w);
        if (auto *tabs = qobject_cast<QTabWidget *>(w))
            for (int i = 0; i < tabs->count(); ++i)
                texts << tabs->tabText(i) << tabs->tabToolTip(i);
        else if (auto *combo = qobject_cast<QComboBox *>(w))
            for (int i = 0; i < combo->count(); ++i)
                texts << combo->itemText(i);
        else if (auto *view = qobject_cast<QAbstractItemView *>(w))
            texts << modelTexts(view->model());
        else if (auto *menu = qobject_cast<QMenu *>(w))
            texts << menu->title();
    }
    for (QAction *action : window.findChildren<QAction *>())
        texts << action->text() << action->toolTip();
    return texts;
}

void collectWindow(QWidget &window, const QString &where, QStringList &missing)
{
    for (const QString &text : textsOf(window))
        collectKeys(text, where, missing);
}

void collectMessages(const QString &where, QStringList &missing)
{
    for (const auto &shown : TestSupport::messages().shown())
        collectKeys(shown.box.title + u'\n' + shown.box.text, where + QStringLiteral(", message"), missing);
}

// Every text of the demo language as the program shows it, without the blanks around it; a
// placeholder such as "%S%" stands for whatever the program puts in its place.
class LanguageTexts
{
public:
    LanguageTexts()
    {
        static const QRegularExpression placeholder(QStringLiteral("%[A-Za-z]+%"));
        ResultSet names = gCon().GetRecordset(QStringLiteral("select name from controls order by id"));
        for (; names.isValid() && !names.atEnd(); names.next()) {
            const QString text = gLanguage().TranslateControl(names.value(0).toString()).trimmed();
            if (!text.contains(placeholder)) {
                exact_.insert(text);
                continue;
            }
            QStringList parts;
            for (const QString &part : text.split(placeholder))
                parts << QRegularExpression::escape(part);
            patterns_ << QRegularExpression(QRegularExpression::anchoredPattern(parts.join(QStringLiteral(".+"))),
                                            QRegularExpression::DotMatchesEverythingOption);
        }
    }

    bool holds(const QString &shown) const
    {
        const QString text = shown.trimmed();
        return exact_.contains(text)
               || std::any_of(patterns_.begin(), patterns_.end(),
                              [&](const QRegularExpression &pattern) { return pattern.match(text).hasMatch(); });
    }

    bool isEmpty() const { return exact_.isEmpty(); }

    // Each text that holds a word but is no text of the language: "text (where)".
    void collectForeign(const QStringList &texts, const QString &where, QStringList &foreign) const
    {
        static const QRegularExpression word(QStringLiteral("[A-Za-z]"));
        for (const QString &text : texts)
            if (text.contains(word) && !holds(text)) {
                const QString seen = text + QStringLiteral(" (") + where + QStringLiteral(")");
                if (!foreign.contains(seen))
                    foreign << seen;
            }
    }

private:
    QSet<QString> exact_;
    QList<QRegularExpression> patterns_;
};

// The captions a window writes itself: its title, labels, buttons and frames.
QStringList captionsOf(QWidget &window)
{
    QStringList texts{window.windowTitle()};
    for (QWidget *w : window.findChildren<QWidget *>())
        texts << captionOf(w);
    return texts;
}

QString pdfText(const QString &pdf)
{
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), pdf, QStringLiteral("-")});
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return QString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The wizard walked from step 0 to the summary on the sliding doors of style 3252, with every
// Forward the steps refuse on the way; the texts of each step and each message collected.
struct WizardWalk
{
    QStringList missing;
    QStringList limitMessages; // the texts of the height and overlap limits met
    bool done = false;

    void forward(frmNew &w, const QString &where)
    {
        ProgramState::clearMessages();
        TestSupport::messages().answer(Msg::Ok);
        click(w.picForward);
        collectMessages(where, missing);
    }

    void refused(frmNew &w, const QString &where)
    {
        const int16_t step = w.mCurrentStep;
        forward(w, where);
        QCOMPARE(w.mCurrentStep, step);
        QCOMPARE(TestSupport::messages().shown().size(), size_t(1));
        limitMessages << TestSupport::messages().shown()[0].box.text;
    }

    void run(frmNew &w)
    {
        WizardFixture::CancelOnExit closer{w};
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        collectWindow(w, QStringLiteral("wizard, step 0"), missing);
        // Forward with no layout chosen says what to do first.
        const int16_t first = w.mCurrentStep;
        forward(w, QStringLiteral("wizard, step 0"));
        QCOMPARE(w.mCurrentStep, first);
        QCOMPARE(TestSupport::messages().shown().size(), size_t(1));
        QRadioButton *kind = WizardFixture::kindOption(w, 12);
        QVERIFY(kind);
        kind->click();
        click(w.picLayout[1]);
        forward(w, QStringLiteral("wizard, step 0"));
        QCOMPARE(w.mCurrentStep, int16_t(1));
        collectWindow(w, QStringLiteral("wizard, door styles"), missing);
        click(w.picDoorChoser);
        collectWindow(w, QStringLiteral("wizard, door chooser"), missing);
        click(w.picBack);
        for (KOVAPictureBox *style : w.picDoorType)
            if (style->Tag() == QLatin1String("3252")) {
                click(style);
                break;
            }
        forward(w, QStringLiteral("wizard, door styles"));
        QCOMPARE(w.mCurrentStep, int16_t(2));
        collectWindow(w, QStringLiteral("wizard, measurements"), missing);
        type(w.txtDepth[0], QStringLiteral("600"));
        type(w.txtWidth[0], QStringLiteral("2300"));
        // One millimetre past each limit of the door height and the overlap, as their labels
        // give them: "(smallest-largest)".
        const auto limits = [](const QLabel *label) {
            const QStringList both = label->text().remove(u'(').remove(u')').split(u'-');
            return both.size() == 2 ? std::pair{both[0].toInt(), both[1].toInt()} : std::pair{0, 0};
        };
        const auto [lowest, highest] = limits(w.lblHeightMinMax);
        QVERIFY2(lowest > 1 && highest > lowest, qPrintable(w.lblHeightMinMax->text()));
        const QString height = w.txtHeight->text();
        for (const int past : {highest + 1, lowest - 1}) {
            type(w.txtHeight, QString::number(past));
            refused(w, QStringLiteral("wizard, measurements"));
        }
        type(w.txtHeight, height);
        const auto [least, most] = limits(w.lblOverlapMaxMin);
        QVERIFY2(w.txtDoorOverlap->isEnabled() && least > 0 && most > least, qPrintable(w.lblOverlapMaxMin->text()));
        const QString overlap = w.txtDoorOverlap->text();
        for (const int past : {most + 1, least - 1}) {
            type(w.txtDoorOverlap, QString::number(past));
            refused(w, QStringLiteral("wizard, measurements"));
        }
        type(w.txtDoorOverlap, overlap);
        forward(w, QStringLiteral("wizard, measurements"));
        QCOMPARE(w.mCurrentStep, int16_t(6));
        collectWindow(w, QStringLiteral("wizard, door details"), missing);
        forward(w, QStringLiteral("wizard, door details"));
        QCOMPARE(w.mCurrentStep, int16_t(4));
        collectWindow(w, QStringLiteral("wizard, environment"), missing);
        click(w.picEThumb[0]);
        forward(w, QStringLiteral("wizard, environment"));
        QCOMPARE(w.mCurrentStep, int16_t(3));
        collectWindow(w, QStringLiteral("wizard, solutions"), missing);
        click(w.picSThumb[0]);
        forward(w, QStringLiteral("wizard, solutions"));
        QCOMPARE(w.mCurrentStep, int16_t(5));
        collectWindow(w, QStringLiteral("wizard, summary"), missing);
        done = true;
        click(w.picCancel);
    }
};

} // namespace

class DemoTextsTest : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { DemoRun::end(); }

    void everyKeyShownHasADemoText()
    {
        QStringList missing;
        MainWindowFixture::whenShown<frmStartup>(this, [&](frmStartup &w) {
            collectWindow(w, QStringLiteral("start window"), missing);
            QTest::keyClick(&w, Qt::Key_Return);
        });
        QVERIFY(DemoRun::start(QStringLiteral("Yes")));
        frmMain &main = frmMain::instance();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        collectWindow(main, QStringLiteral("main window"), missing);

        MainWindowFixture::whenShown<frmSettings>(this, [&](frmSettings &w) {
            collectWindow(w, QStringLiteral("preferences"), missing);
            w.cmdCancel->click();
        });
        main.mnuViewPreferences->trigger();

        WizardWalk wizard;
        MainWindowFixture::whenShown<frmNew>(this, [&](frmNew &w) { wizard.run(w); });
        main.mnuFileNew->trigger();
        QVERIFY(wizard.done);
        missing << wizard.missing;

        // The demo project with rebates on every price group, printed to a PDF file.
        const auto project = DemoProject::build();
        QVERIFY(project);
        project->Sidebars = 3;
        for (int32_t group = 1; group <= 4; ++group)
            project->LetRebate(group, 5 + group);
        project->t_Discount = true;
        project->AddAccessory(6000, 0, 1);
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("offer.pdf"));
        installPrinter(std::make_unique<PrinterSurface>(pdf, QPageSize(QPageSize::A4), QPageLayout::Portrait, 1200,
                                                        QMarginsF(18, 18, 18, 18)));
        modPrint::PrintProject(*project, nullptr, false);
        installPrinter(nullptr);
        const QString offer = pdfText(pdf);
        QVERIFY(!offer.isEmpty());
        collectKeys(offer, QStringLiteral("offer"), missing);

        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QStringLiteral(", "))));
        // The limit messages end where the number is appended: "…(mm): 2700".
        QCOMPARE(wizard.limitMessages.size(), 4);
        for (const QString &message : std::as_const(wizard.limitMessages))
            QVERIFY2(QRegularExpression(QStringLiteral("[a-z)]: \\d+$")).match(message).hasMatch(), qPrintable(message));
        QCOMPARE(DemoProgram::loggedDescriptions(), QStringList());
    }

    void savesAndOrderChecksSpeakTheDemoLanguage();
};

// The windows and messages of the module and favourite saves and the order checks of the
// customer tab, on the demo project.
void DemoTextsTest::savesAndOrderChecksSpeakTheDemoLanguage()
{
    QVERIFY(DemoRun::start());
    frmMain &main = frmMain::instance();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    const LanguageTexts language;
    QVERIFY(!language.isEmpty());
    QStringList missing; // key-shaped words without a text
    QStringList foreign; // texts that are no text of the language
    const auto window = [&](QWidget &w, const QString &where) {
        collectWindow(w, where, missing);
        language.collectForeign(captionsOf(w), where, foreign);
    };
    // Runs a command that shows exactly the boxes answered, and collects them.
    const auto boxes = [&](std::initializer_list<int> answers, const QString &where, const std::function<void()> &command) {
        ProgramState::clearMessages();
        for (const int answer : answers)
            TestSupport::messages().answer(answer);
        command();
        const auto &shown = TestSupport::messages().shown();
        QVERIFY2(shown.size() == answers.size(), qPrintable(where));
        collectMessages(where, missing);
        for (const auto &box : shown)
            language.collectForeign({box.box.text, box.box.title}, where + QStringLiteral(", message"), foreign);
    };

    // The demo project holds the shelf unit module: it can be saved neither as a module nor, while
    // the unit counts as a favourite, as a favourite.
    const auto project = DemoProject::build();
    QVERIFY(project);
    auto &items = project->currentView().gItems;
    const auto unit = std::find_if(items.begin(), items.end(), [](const auto &item) { return item->gModuleType > 0; });
    QVERIFY(unit != items.end());
    boxes({Msg::Ok}, QStringLiteral("module to file, refused"), [&] { main.mnuModuleSaveDisk_Click(); });
    boxes({Msg::Ok}, QStringLiteral("module to the database, refused"), [&] { main.mnuModuleSaveDB_Click(); });
    const int32_t kind = (*unit)->gModuleType;
    (*unit)->gModuleType = 2;
    boxes({Msg::Ok}, QStringLiteral("favourite to file, refused"), [&] { main.mnuFavSaveDisk_Click(); });
    boxes({Msg::Ok}, QStringLiteral("favourite to the database, refused"), [&] { main.mnuFavSaveDB_Click(); });
    (*unit)->gModuleType = kind;

    // Without it the four save windows open; each save asks before it replaces a module or a file
    // of the demo.
    items.erase(unit);
    MainWindowFixture::whenShown<frmSaveModuleDisk>(this, [&](frmSaveModuleDisk &w) {
        window(w, QStringLiteral("module to file"));
        w.txtName->setText(QStringLiteral("Shelf tower"));
        w.cmdOk->click();
    });
    boxes({Msg::No}, QStringLiteral("module to file"), [&] { main.mnuModuleSaveDisk_Click(); });
    MainWindowFixture::whenShown<frmSaveFavDisk>(this, [&](frmSaveFavDisk &w) {
        window(w, QStringLiteral("favourite to file"));
        w.txtName->setText(QStringLiteral("Wardrobe 2400"));
        w.cmdOk->click();
    });
    boxes({Msg::No}, QStringLiteral("favourite to file"), [&] { main.mnuFavSaveDisk_Click(); });
    ResultSet stored = gCon().GetRecordset(
        QStringLiteral("select m.name, m.description, g.name from modules m join module_groups g on g.id = m.mg_id "
                       "where m.id = ?"),
        {DemoProject::ShelfUnit});
    QVERIFY(stored.isValid() && !stored.atEnd());
    const QStringList module{stored.value(0).toString(), stored.value(1).toString(), stored.value(2).toString()};
    MainWindowFixture::whenShown<frmSaveModule>(this, [&](frmSaveModule &w) {
        window(w, QStringLiteral("module to the database"));
        w.txtName->setText(module[0]);
        w.txtDesc->setText(module[1]);
        w.cGroups->setEditText(module[2]);
        w.cmdOk->click();
    });
    boxes({Msg::No}, QStringLiteral("module to the database"), [&] { main.mnuModuleSaveDB_Click(); });
    MainWindowFixture::whenShown<frmSaveFav>(this, [&](frmSaveFav &w) {
        window(w, QStringLiteral("favourite to the database"));
        w.cmdCancel->click();
    });
    boxes({}, QStringLiteral("favourite to the database"), [&] { main.mnuFavSaveDB_Click(); });

    // The order checks, each in its turn: from nothing at all to an order that may be sent to the
    // customer's address. A date is first missing, then no date in the format, then right.
    main.tabViews->setCurrentIndex(frmMain::CustomerTab);
    main.optAddress[1]->setChecked(true);
    for (QString *field : {&project->c_Cust_No, &project->c_Salesman, &project->c_Cust_Name, &project->c_OrderNo,
                           &project->c_Dt_Validity, &project->c_Cust_Phone, &project->c_Goods_Address})
        field->clear();
    for (QLineEdit *box : {main.txtDelivery, main.txtOrderDate, main.txtGoodsAddrZip, main.txtGoodsAddr2})
        box->clear();
    const std::vector<std::function<void()>> corrections{
        [&] { project->c_Cust_No = QStringLiteral("100234"); },
        [&] { project->c_Salesman = QStringLiteral("Erik Lund"); },
        [&] { main.txtDelivery->setText(QStringLiteral("241301")); },
        [&] { main.txtDelivery->setText(QStringLiteral("240315")); },
        [&] { main.txtOrderDate->setText(QStringLiteral("241301")); },
        [&] { main.txtOrderDate->setText(QStringLiteral("240301")); },
        [&] { project->c_Cust_Name = QStringLiteral("Anna Berg"); },
        [&] { project->c_OrderNo = QStringLiteral("PO-77"); },
        [&] { project->c_Dt_Validity = QStringLiteral("30 days"); },
        [&] { project->c_Cust_Phone = QStringLiteral("031-123456"); },
        [&] { project->c_Goods_Address = QStringLiteral("Storgatan 1"); },
        [&] { main.txtGoodsAddrZip->setText(QStringLiteral("50332")); },
        [&] { main.txtGoodsAddr2->setText(QStringLiteral("Boras")); },
    };
    QSet<QString> checks;
    for (const auto &correct : corrections) {
        boxes({Msg::Ok}, QStringLiteral("order check"), [&] { QVERIFY(!main.CheckCompulsoryValues()); });
        for (const auto &box : TestSupport::messages().shown())
            checks.insert(box.box.text);
        correct();
    }
    QVERIFY(main.CheckCompulsoryValues());
    // Each check says in its own words what is wrong.
    QCOMPARE(checks.size(), qsizetype(corrections.size()));

    QVERIFY2(missing.isEmpty() && foreign.isEmpty(), qPrintable((missing + foreign).join(QStringLiteral(", "))));
    QCOMPARE(DemoProgram::loggedDescriptions(), QStringList());
}

SORN_TEST_MAIN(DemoTextsTest)
#include "tst_demotexts.moc"
