/*
 * A small modal dialog that asks whether the chosen style's fixed widths or free widths are
 * wanted. The constructor lays out a description, two options and OK in twips, then runs
 * Form_Load. Form_Load selects the free widths, sets the product concept's icon and translates the
 * keys that stand as captions. Each click on an option updates mFixedSelected, which
 * IsFixedDoorsSelected hands back after the dialog has ended.
 */
#include "frmFixedOrCustomDoor.h"

#include "ProgramFolder.h"
#include "Twips.h"
#include "modLanguage.h"
#include "modMain.h"

#include <QFile>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

frmFixedOrCustomDoor::frmFixedOrCustomDoor(QWidget *owner)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                         | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmFixedOrCustomDoor"));
    setWindowTitle(QStringLiteral("FOC_TITLE"));
    setFixedSize(Twips::toPixels(4680), Twips::toPixels(3090));

    Label1 = new QLabel(QStringLiteral("FOC_DESCRIPTION"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(Twips::rect(240, 180, 4170, 1020));
    Label1->setWordWrap(true);
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Index 0 is the free (custom) widths and index 1 the fixed widths. mFixedSelected follows
    // index 1 only.
    const char *keys[2] = {"FOC_CUSTOM", "FOC_FIXED"};
    for (int i = 0; i < 2; ++i) {
        optFixedOrCustom[i] = new QRadioButton(QString::fromLatin1(keys[i]), this);
        optFixedOrCustom[i]->setObjectName(QStringLiteral("optFixedOrCustom(%1)").arg(i));
        optFixedOrCustom[i]->setGeometry(Twips::rect(240, 1320 + 360 * i, 4170, 300));
        // The index is captured by value, so each option reports its own place in the array.
        connect(optFixedOrCustom[i], &QRadioButton::clicked, this, [this, i] { optFixedOrCustom_Click(i); });
    }
    Command1 = new QPushButton(QStringLiteral("FOC_OK"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setGeometry(Twips::rect(3120, 2400, 1215, 375));
    Command1->setDefault(true);
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });

    Form_Load();
}

void frmFixedOrCustomDoor::Form_Load()
{
    mFixedSelected = false;
    optFixedOrCustom[0]->setChecked(true);
    // setChecked sends no clicked signal, so the handler is called directly to bring
    // mFixedSelected in line with the selection.
    optFixedOrCustom_Click(0);
    const QString icon = ProgramFolder::file(QStringLiteral("\\img\\Icons\\sorn") + QString::number(gProductConcept())
                                             + QStringLiteral(".ico"));
    // Without the concept's icon file, the window keeps its default icon.
    if (QFile::exists(icon))
        setWindowIcon(QIcon(icon));
    modLanguage::TranslateForm(this);
}

void frmFixedOrCustomDoor::optFixedOrCustom_Click(int) { mFixedSelected = optFixedOrCustom[1]->isChecked(); }

void frmFixedOrCustomDoor::Command1_Click() { accept(); }

// Closing the window and pressing Escape accept as well, so the caller always sees Accepted and
// reads the option selected at that moment.
void frmFixedOrCustomDoor::reject() { accept(); }
