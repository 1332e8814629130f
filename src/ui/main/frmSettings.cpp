/*
 * Builds the preferences dialog with fixed twip geometry, then fills and translates it in
 * Form_Load from the ini settings, the reseller info, the languages table and the sellers file.
 * The four switch boxes, the date format and the reseller fields are written back only in
 * cmdOK_Click, which then closes the dialog and refills the main window's salesman list. The
 * seller buttons rewrite the sellers file at once and refill lstSellers from it through
 * FillSellersList and addSellers. The language button updates the settings table at once. Cancel,
 * Escape and the close box all end in cmdCancel_Click, which rejects the dialog without writing
 * anything.
 */
#include "frmSettings.h"

#include "CDBCon.h"
#include "CLanguage.h"
#include "ErrorFrame.h"
#include "MessageService.h"
#include "ProgramFolder.h"
#include "SornError.h"
#include "Twips.h"
#include "TwipsLayout.h"
#include "WindowIcon.h"
#include "frmMain.h"
#include "modLanguage.h"
#include "modMain.h"
#include "modProject.h"
#include "modSellers.h"
#include "modSettings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

namespace {

// Window size in twips, used for the fixed size and to pin OK and Cancel to the bottom-right
// corner.
constexpr int WindowWidth = 6480;
constexpr int WindowHeight = 5805;

using TwipsLayout::place;

// One shared "Yes" serves both as the default when a switch is read and as the value it is
// compared with, so a key missing from the ini file reads as ticked.
const QString &yes()
{
    static const QString text = QStringLiteral("Yes");
    return text;
}

// Section name for every ini key this dialog reads or writes.
const QString general() { return QStringLiteral("General"); }

// The four switches and their preference keys.
struct Switch
{
    // Member pointer applied to the dialog with ->*, so one table drives both loading in Form_Load
    // and saving in cmdOK_Click.
    QCheckBox *frmSettings::*box;
    const char *key;
};
// A new box is loaded and saved just by adding an entry here, as long as its member is created in
// the constructor before Form_Load runs.
constexpr Switch switches[] = {{&frmSettings::chkAutoStartup, "NewStartup"},
                               {&frmSettings::chkForceY, "ForceY"},
                               {&frmSettings::chkAutoIncrementX, "AutoIncrementX"},
                               {&frmSettings::chkYDown, "YDown"}};

// The index into this array is also the index of the matching radio button, both when loading and
// when saving; index 0 is the fallback.
constexpr const char *dateFormats[3] = {"YYMMDD", "DDMMYY", "MMDDYY"};

} // namespace

// Every widget is created with a translation key as its text; Form_Load later swaps those keys for
// translated text by walking the children, so all widgets have to exist before it is called.
frmSettings::frmSettings(QWidget *owner)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("frmSettings"));
    setWindowTitle(QStringLiteral("TITLE_SETTINGS"));
    setFixedSize(Twips::toPixels(WindowWidth), Twips::toPixels(WindowHeight));

    sstSettings = place<QTabWidget>(this, "sstSettings", 120, 120, 6240, 4920);
    // The tab's text is its key for now and is translated by the setTabText loop in Form_Load.
    const auto tab = [this](const char *key) {
        auto *page = new QWidget;
        sstSettings->addTab(page, QString::fromLatin1(key));
        return page;
    };

    // General
    QWidget *general = tab("SET_GENERAL");
    fraView = place<QGroupBox>(general, "fraView", 120, 120, 5880, 720, QStringLiteral(" SET_VIEW "));
    chkAutoStartup = place<QCheckBox>(fraView, "chkAutoStartup", 240, 300, 5400, 300, QStringLiteral("CHK_AUTO_NEW_PROJECT"));
    fraPlacement = place<QGroupBox>(general, "fraPlacement", 120, 960, 5880, 1380, QStringLiteral(" SET_PLACEMENT "));
    chkForceY = place<QCheckBox>(fraPlacement, "chkForceY", 240, 300, 5400, 300, QStringLiteral("CHK_FORCE_Y_ZERO"));
    chkAutoIncrementX = place<QCheckBox>(fraPlacement, "chkAutoIncrementX", 240, 640, 5400, 300, QStringLiteral("CHK_AUTO_INCREMENT_X"));
    chkYDown = place<QCheckBox>(fraPlacement, "chkYDown", 240, 980, 5400, 300, QStringLiteral("SET_CHK_YDOWN"));
    fmeDateFormat = place<QGroupBox>(general, "fmeDateFormat", 120, 2460, 5880, 1380, QStringLiteral(" SET_DATE_FORMAT "));
    // The buttons are named "optDateFormat(0)" to "optDateFormat(2)" and stacked 340 twips apart.
    for (int i = 0; i < 3; ++i) {
        const QByteArray name = "optDateFormat(" + QByteArray::number(i) + ')';
        optDateFormat[i] = place<QRadioButton>(fmeDateFormat, name.constData(), 240, 300 + 340 * i, 3000, 300,
                                               QString::fromLatin1(dateFormats[i]));
    }
    // Keeps one button checked until Form_Load picks the stored format.
    optDateFormat[0]->setChecked(true);

    // Language
    QWidget *languagePage = tab("SET_LANGUAGE");
    fraStatic = place<QGroupBox>(languagePage, "fraStatic", 120, 120, 5880, 4140, QString());
    // Placeholder text, replaced at step 600 of Form_Load with the current language's name.
    lblCurrentLang = place<QLabel>(fraStatic, "lblCurrentLang", 240, 240, 5400, 300, QStringLiteral("***"));
    lblAvailableLangs = place<QLabel>(fraStatic, "lblAvailableLangs", 240, 660, 5400, 255, QStringLiteral("SET_AVAILABLE_LANGUAGES"));
    lstLangs = place<QListWidget>(fraStatic, "lstLangs", 240, 960, 3600, 2880);
    cmdChooseLang = place<QPushButton>(fraStatic, "cmdChooseLang", 4080, 960, 1560, 375, QStringLiteral("SET_LANG"));

    // Reseller
    QWidget *resellerPage = tab("SET_R_INFO");
    fraAddr = place<QGroupBox>(resellerPage, "fraAddr", 120, 120, 5880, 4140, QString());
    int top = 240;
    // The box type comes from the member passed by reference, so txtCompany becomes a
    // QPlainTextEdit and the others QLineEdit. Each label sits 30 twips below its box's top, and
    // top advances by the box height plus 90. For example, the first field starts at 240 and the
    // next at 630; the 780-high company box then moves the next one to 1500.
    const auto field = [&](const char *labelName, const char *key, QLabel *&label, auto *&box, const char *boxName, int height) {
        label = place<QLabel>(fraAddr, labelName, 240, top + 30, 1620, 255, QString::fromLatin1(key));
        box = place<std::remove_pointer_t<std::remove_reference_t<decltype(box)>>>(fraAddr, boxName, 1920, top, 3720, height);
        top += height + 90;
    };
    field("lblResCustNo", "RES_CUST_NO", lblResCustNo, txtCustNo, "txtCustNo", 300);
    field("lblResAddress", "RES_COMPANY", lblResAddress, txtCompany, "txtCompany", 780);
    field("Label1", "RES_ADRESS", Label1, txtAdress, "txtAdress", 300);
    field("lblResZip", "RES_ZIP", lblResZip, txtZip, "txtZip", 300);
    field("lblResCity", "RES_CITY", lblResCity, txtCity, "txtCity", 300);
    field("lblResPhone", "RES_PHONE", lblResPhone, txtPhone, "txtPhone", 300);
    field("lblResFax", "RES_FAX", lblResFax, txtFax, "txtFax", 300);

    // Sellers
    QWidget *sellersPage = tab("SET_SELLER");
    fraAddSeller = place<QGroupBox>(sellersPage, "fraAddSeller", 120, 120, 5880, 1020, QStringLiteral("SET_FRAADDSELLER"));
    lblSetName = place<QLabel>(fraAddSeller, "lblSetName", 240, 450, 1200, 255, QStringLiteral("SET_NAME"));
    txtAddName = place<QLineEdit>(fraAddSeller, "txtAddName", 1500, 420, 2460, 300);
    cmdAddSeller = place<QPushButton>(fraAddSeller, "cmdAddSeller", 4080, 390, 1560, 375, QStringLiteral("CMD_ADDSELLER"));
    fraSellers = place<QGroupBox>(sellersPage, "fraSellers", 120, 1260, 5880, 3000, QStringLiteral("FRA_SELLERS"));
    lstSellers = place<QListWidget>(fraSellers, "lstSellers", 240, 300, 2760, 2520);
    lblModName = place<QLabel>(fraSellers, "lblModName", 3120, 300, 2520, 255, QStringLiteral("SET_MODNAME"));
    txtModName = place<QLineEdit>(fraSellers, "txtModName", 3120, 600, 2520, 300);
    cmdModName = place<QPushButton>(fraSellers, "cmdModName", 3120, 1020, 1560, 375, QStringLiteral("SET_CMDMODNAME"));
    cmdDelName = place<QPushButton>(fraSellers, "cmdDelName", 3120, 1500, 1560, 375, QStringLiteral("SET_CMDDELNAME"));
    // Modify and delete stay disabled until a seller is clicked in the list.
    enableModify(false);

    // Cancel x is 6480 − 2430 − 240 = 3810, so it ends at 5025, 120 twips left of OK at 5145; both
    // buttons sit at y 5805 − 375 − 180 = 5250.
    cmdCancel = place<QPushButton>(this, "cmdCancel", WindowWidth - 2 * 1215 - 240, WindowHeight - 375 - 180, 1215, 375,
                                   QStringLiteral("GENERIC_CANCEL"));
    cmdOK = place<QPushButton>(this, "cmdOK", WindowWidth - 1215 - 120, WindowHeight - 375 - 180, 1215, 375,
                               QStringLiteral("GENERIC_OK"));
    // With autoDefault off and no default set, no button becomes the dialog's default and Enter
    // presses none of them.
    for (QPushButton *b : findChildren<QPushButton *>())
        b->setAutoDefault(false);

    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    connect(cmdChooseLang, &QPushButton::clicked, this, [this] { cmdChooseLang_Click(); });
    connect(lstSellers, &QListWidget::itemClicked, this, [this] { lstSellers_Click(); });
    connect(cmdAddSeller, &QPushButton::clicked, this, [this] { cmdAddSeller_Click(); });
    connect(cmdModName, &QPushButton::clicked, this, [this] { cmdModName_Click(); });
    connect(cmdDelName, &QPushButton::clicked, this, [this] { cmdDelName_Click(); });

    // Centres the dialog on its owner; without an owner the window system places it.
    if (owner)
        move(owner->geometry().center() - rect().center());
    // Loading inside the constructor means the dialog is already filled before the caller shows
    // it.
    Form_Load();
}

void frmSettings::Form_Load()
{
    ErrorFrame frame("frmSettings", "Form_Load");
    // A missing icon is logged; the dialog is filled and translated all the same, so that OK never
    // stores what the user did not see.
    frame.attempt(100, [&] { WindowIcon::require(*this, gProductConcept()); });
    frame.run([&] {
        frame.step(200);
        CLanguage &language = gLanguage();
        // Tab, button, check box, group box and label texts are all treated as keys. Radio buttons
        // and edit boxes are not touched by these loops.
        for (int i = 0; i < sstSettings->count(); ++i)
            sstSettings->setTabText(i, language.TranslateControl(sstSettings->tabText(i)));
        for (QPushButton *b : findChildren<QPushButton *>())
            b->setText(language.TranslateControl(b->text()));
        for (QCheckBox *c : findChildren<QCheckBox *>())
            c->setText(language.TranslateControl(c->text()));
        for (QGroupBox *g : findChildren<QGroupBox *>())
            g->setTitle(language.TranslateControl(g->title()));
        for (QLabel *l : findChildren<QLabel *>())
            l->setText(language.TranslateControl(l->text()));

        frame.step(300);
        // A box is ticked only when the stored value is exactly "Yes".
        for (const Switch &s : switches)
            (this->*s.box)->setChecked(modSettings::ReadIniSetting(general(), QString::fromLatin1(s.key), yes()) == yes());

        frame.step(400);
        const QString dateFormat = modSettings::ReadIniSetting(general(), QStringLiteral("DateFormat"), QStringLiteral("YYMMDD"));
        // Any stored value other than DDMMYY or MMDDYY, unknown values included, selects YYMMDD.
        // For example, "MMDDYY" selects button 2.
        optDateFormat[dateFormat == QLatin1String(dateFormats[1]) ? 1 : dateFormat == QLatin1String(dateFormats[2]) ? 2 : 0]
            ->setChecked(true);

        frame.step(500);
        QString customerNo, address, company, city, zip, phone, fax;
        // Fills the seven strings through out-parameters; each one goes to its box below.
        modProject::LoadResellerInfo(customerNo, address, company, city, zip, phone, fax);
        txtCustNo->setText(customerNo);
        txtCompany->setPlainText(company);
        txtAdress->setText(address);
        txtZip->setText(zip);
        txtCity->setText(city);
        txtPhone->setText(phone);
        txtFax->setText(fax);

        frame.step(600);
        // Looks up the name of the language that is in use. When no row matches, it raises
        // OwnError naming the id.
        ResultSet current = gCon().GetRecordset(QStringLiteral("SELECT name FROM languages WHERE id = ?"), {language.LangId()});
        if (!current.isValid() || current.atEnd())
            raiseError(SornError::OwnError, QStringLiteral("No language ") + QString::number(language.LangId()));
        // Puts the language name in place of %S% in the translated SET_CURRENT_LANGUAGE text.
        lblCurrentLang->setText(modLanguage::ReplaceAll(language.TranslateControl(QStringLiteral("SET_CURRENT_LANGUAGE")),
                                                        QStringLiteral("%S%"), current.value(QStringLiteral("name")).toString()));

        frame.step(700);
        ResultSet all = gCon().GetRecordset(QStringLiteral("SELECT id, name FROM languages"));
        if (!all.isValid())
            raiseError(SornError::OwnError, QStringLiteral("No languages"));
        // Each language row becomes an item that carries its id in Qt::UserRole;
        // cmdChooseLang_Click reads it back from there.
        for (; !all.atEnd(); all.next()) {
            auto *item = new QListWidgetItem(all.value(QStringLiteral("name")).toString(), lstLangs);
            item->setData(Qt::UserRole, all.value(QStringLiteral("id")));
        }

        frame.step(800);
        FillSellersList();

        frame.step(900);
        modLanguage::TranslateForm(this);
    });
}

// The list is cleared first, so the merge done in addSellers adds nothing beyond the file's own
// names. A missing file is created empty.
void frmSettings::FillSellersList()
{
    ErrorFrame frame("frmSettings", "FillSellersList");
    frame.run([&] {
        frame.step(100);
        lstSellers->clear();
        frame.step(200);
        if (modSellers::Exists())
            addSellers(modSellers::Read());
        else
            modSellers::Write({});
    });
}

// Merges the given names with the ones already listed, sorts them case-insensitively and relists
// them. The sort is stable, so names that differ only in case keep their order: given names first,
// then listed ones. Duplicates are kept. For example, given ["bob","Anna"] and an empty list, the
// result is ["Anna","bob"].
void frmSettings::addSellers(QStringList names)
{
    // The list keeps itself sorted without regard to letter case.
    names << listedSellers();
    std::stable_sort(names.begin(), names.end(),
                     [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    lstSellers->clear();
    lstSellers->addItems(names);
}

// Returns the names in the widget's current order.
QStringList frmSettings::listedSellers() const
{
    QStringList names;
    for (int i = 0; i < lstSellers->count(); ++i)
        names << lstSellers->item(i)->text();
    return names;
}

// Switches the rename box and its two buttons together.
void frmSettings::enableModify(bool enabled)
{
    txtModName->setEnabled(enabled);
    cmdModName->setEnabled(enabled);
    cmdDelName->setEnabled(enabled);
}

void frmSettings::lstSellers_Click()
{
    ErrorFrame frame("frmSettings", "lstSellers_Click");
    frame.run([&] {
        frame.step(100);
        if (QListWidgetItem *selected = lstSellers->currentItem())
            txtModName->setText(selected->text());
        enableModify(true);
    });
}

// The typed name is appended to the listed names and written; FillSellersList reads the file back
// sorted. An empty box writes nothing, but the box is cleared either way.
void frmSettings::cmdAddSeller_Click()
{
    ErrorFrame frame("frmSettings", "cmdAddSeller_Click");
    frame.run([&] {
        frame.step(100);
        if (!txtAddName->text().isEmpty()) {
            modSellers::Write(listedSellers() << txtAddName->text());
            FillSellersList();
        }
        frame.step(200);
        txtAddName->clear();
    });
}

void frmSettings::cmdModName_Click()
{
    ErrorFrame frame("frmSettings", "cmdModName_Click");
    frame.run([&] {
        frame.step(100);
        if (!txtModName->text().isEmpty()) {
            // With no current item, old is empty and only empty names could be removed.
            const QString old = lstSellers->currentItem() ? lstSellers->currentItem()->text() : QString();
            lstSellers->clear();
            QStringList kept;
            // Every file entry that exactly equals the old name is dropped, taken from the file
            // and not from the list, which was just cleared. The new name is then appended and the
            // whole list is written and refilled.
            for (const QString &name : modSellers::Read())
                if (name != old)
                    kept << name;
            addSellers(kept);
            modSellers::Write(listedSellers() << txtModName->text());
            FillSellersList();
        }
        frame.step(200);
        enableModify(false);
    });
}

// Removes every file entry that exactly (case-sensitive) equals the rename box's text, which may
// have been edited since the click. It then writes the remaining names back and clears the box.
void frmSettings::cmdDelName_Click()
{
    ErrorFrame frame("frmSettings", "cmdDelName_Click");
    frame.run([&] {
        frame.step(100);
        lstSellers->clear();
        QStringList kept;
        for (const QString &name : modSellers::Read())
            if (name != txtModName->text())
                kept << name;
        addSellers(kept);
        txtModName->clear();
        frame.step(200);
        modSellers::Write(listedSellers());
        frame.step(300);
        enableModify(false);
    });
}

void frmSettings::cmdChooseLang_Click()
{
    ErrorFrame frame("frmSettings", "cmdChooseLang_Click");
    frame.run([&] {
        frame.step(100);
        CLanguage &language = gLanguage();
        QListWidgetItem *chosen = lstLangs->currentItem();
        // Both a current item and a selection are required; otherwise the user is told to choose
        // one and nothing is stored.
        if (!chosen || !chosen->isSelected()) {
            Msg::box(language.TranslateControl(QStringLiteral("ERROR_SET_LANG")), Msg::Exclamation | Msg::OkOnly);
            return;
        }
        frame.step(200);
        // The id kept in UserRole is written as text into the LANGUAGE row of the settings table.
        const QString id = QString::number(chosen->data(Qt::UserRole).toLongLong());
        const int changed = gCon().Update(QStringLiteral("settings"), {{QStringLiteral("value"), id}},
                                          {{QStringLiteral("setting"), QStringLiteral("LANGUAGE")}});
        // A failed update has shown the connection's box; the notice tells only of a change made.
        if (changed <= 0)
            raiseError(SornError::OwnError, QStringLiteral("The language setting was not changed"));
        frame.step(300);
        Msg::box(modLanguage::ReplaceAll(language.TranslateControl(QStringLiteral("NOTIFY_LANG_CHANGED")),
                                         QStringLiteral("%S%"), chosen->text()),
                 Msg::Information | Msg::OkOnly);
    });
}

void frmSettings::cmdOK_Click()
{
    ErrorFrame frame("frmSettings", "cmdOK_Click");
    frame.run([&] {
        frame.step(100);
        // Each switch is stored as "Yes" or "No", the same values Form_Load compares against.
        for (const Switch &s : switches)
            modSettings::WriteIniSetting(general(), QString::fromLatin1(s.key),
                                         (this->*s.box)->isChecked() ? yes() : QStringLiteral("No"));
        frame.step(200);
        const QString dateFormat = QString::fromLatin1(optDateFormat[1]->isChecked()   ? dateFormats[1]
                                                       : optDateFormat[2]->isChecked() ? dateFormats[2]
                                                                                       : dateFormats[0]);
        modSettings::WriteIniSetting(general(), QStringLiteral("DateFormat"), dateFormat);
        // Also updates the program's date format in memory, so it takes effect without a reload.
        gDateFormat() = dateFormat;
        frame.step(300);
        modProject::SaveResellerInfo(txtCustNo->text(), txtCompany->toPlainText(), txtAdress->text(), txtZip->text(),
                                     txtCity->text(), txtPhone->text(), txtFax->text());
        frame.step(400);
        // Closes the dialog first; the rest of the lambda still runs after done returns.
        done(QDialog::Accepted);
        frame.step(500);
        // When the main window exists, its salesman list is rebuilt from the sellers file, and the
        // translated CMB_SALESMAN text is put in the edit part as a prompt.
        if (frmMain::exists()) {
            QComboBox *salesMan = frmMain::instance().cmbSalesMan;
            salesMan->clear();
            salesMan->addItems(modSellers::Read());
            salesMan->setEditText(gLanguage().TranslateControl(QStringLiteral("CMB_SALESMAN")));
        }
    });
}

void frmSettings::cmdCancel_Click()
{
    ErrorFrame frame("frmSettings", "cmdCancel_Click");
    frame.run([&] {
        frame.step(100);
        // Closes with Rejected and writes nothing; seller and language changes have already been
        // stored by their own buttons.
        done(QDialog::Rejected);
    });
}

void frmSettings::reject() { cmdCancel_Click(); }
