// Every text key the demo program shows has a text in the demo language: the start window, the
// main window with its menus and tabs, the preferences, every step of the wizard with the messages
// it gives, and the printed offer. A key the language lacks comes back from the translation as it
// stands, so it shows up among the captions as a word in capitals and underscores.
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
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTreeWidget>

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

// Every caption, entry, header, tool tip and title a window holds, shown or not yet shown.
QStringList textsOf(QWidget &window)
{
    QStringList texts{window.windowTitle(), window.toolTip()};
    const auto children = window.findChildren<QWidget *>();
    for (QWidget *w : children) {
        texts << w->toolTip() << w->windowTitle();
        if (auto *label = qobject_cast<QLabel *>(w))
            texts << label->text();
        else if (auto *button = qobject_cast<QAbstractButton *>(w))
            texts << button->text();
        else if (auto *group = qobject_cast<QGroupBox *>(w))
            texts << group->title();
        else if (auto *tabs = qobject_cast<QTabWidget *>(w))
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
};

SORN_TEST_MAIN(DemoTextsTest)
#include "tst_demotexts.moc"
