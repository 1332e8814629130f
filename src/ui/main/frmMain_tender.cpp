// The tender tab: the bill of materials per object or summed by article and cut length, the
// chosen accessories of the accessory tab, and the colour themes.
#include "CDBCon.h"
#include "CLanguage.h"
#include "Conversions.h"
#include "ErrorFrame.h"
#include "ListEditing.h"
#include "MessageService.h"
#include "OpenProject.h"
#include "SornProject.h"
#include "TenderRows.h"
#include "TextFile.h"
#include "TextTranslator.h"
#include "cItem.h"
#include "frmMain.h"
#include "modMain.h"

#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

namespace {

// The price column of the item list is right-aligned; the accessory list right-aligns column 3
// instead.
constexpr int PriceColumn = 4;

// Replaces the list's rows; the last column is right-aligned.
void fill(QTreeWidget *list, const QList<QStringList> &rows, int rightColumn)
{
    // Rows are built first and added in one call; the tree widget takes ownership of the items.
    list->clear();
    QList<QTreeWidgetItem *> items;
    items.reserve(rows.size());
    for (const QStringList &row : rows) {
        auto *item = new QTreeWidgetItem(row);
        item->setTextAlignment(rightColumn, Qt::AlignRight | Qt::AlignVCenter);
        items << item;
    }
    list->addTopLevelItems(items);
}

// Text for the flags in the debug dump written on double click.
QString truth(bool value) { return value ? QStringLiteral("True") : QStringLiteral("False"); }

// The guard of the theme combo's refill, down again on every way out.
class PopulatingCT
{
public:
    // While the flag is set, cCT_Click returns at once, so refilling or selecting in the theme
    // combo does not change the project's theme. The destructor clears the flag however the scope
    // is left.
    explicit PopulatingCT(bool &flag) : flag_(flag) { flag_ = true; }
    ~PopulatingCT() { flag_ = false; }
    PopulatingCT(const PopulatingCT &) = delete;
    PopulatingCT &operator=(const PopulatingCT &) = delete;

private:
    bool &flag_;
};

} // namespace

void frmMain::RefreshTenderList()
{
    logPanelCall("RefreshTenderList");
    ErrorFrame frame("frmMain", "RefreshTenderList");
    frame.run([&] {
        frame.step(100);
        const auto project = gProject();
        // Without a project only the item list is emptied; the accessory list keeps its rows.
        if (!project) {
            lvwItems->clear();
            return;
        }
        // The first mode button lists per object and changes the first column's header to match;
        // any other mode lists rows summed by article.
        const bool perObject = optTenderMode[0]->isChecked();
        frame.step(200);
        lvwItems->clear();
        lvwItems->headerItem()->setText(0, translated(perObject ? "TENDER_OBJ_NO" : "TENDER_NUMBER"));
        fill(lvwItems, perObject ? TenderRows::perObject(project->gArticles) : TenderRows::summed(project->gArticles),
             PriceColumn);
        frame.step(300);
        fill(lvwAccessories, TenderRows::accessories(project->gAccessories), 3);
    });
}

void frmMain::RefreshTab4()
{
    logPanelCall("RefreshTab4");
    ErrorFrame frame("frmMain", "RefreshTab4");
    frame.run([&] {
        frame.step(100);
        const auto project = gProject();
        if (!project)
            return;
        // PostOpt runs before the lists are rebuilt and the total recalculated.
        project->PostOpt();
        frame.step(200);
        RefreshTenderList();
        frame.step(300);
        RecalcTotal();
    });
}

void frmMain::optTenderMode_Click(int16_t)
{
    ErrorFrame frame("frmMain", "optTenderMode_Click");
    frame.run([&] {
        frame.step(100);
        RefreshTenderList();
    });
}

void frmMain::lvwItems_ItemClick()
{
    ErrorFrame frame("frmMain", "lvwItems_ItemClick");
    frame.run([&] {
        frame.step(100);
        cmdDelItem->setEnabled(true);
    });
}

void frmMain::lvwItems_MouseUp()
{
    ErrorFrame frame("frmMain", "lvwItems_MouseUp");
    frame.run([&] {
        frame.step(100);
        // Counts can be edited only in the summed mode.
        if (optTenderMode[1]->isChecked())
            LabelEdit::editFirstColumn(lvwItems);
    });
}

void frmMain::lvwItems_AfterLabelEdit(bool &, const QString &newString)
{
    ErrorFrame frame("frmMain", "lvwItems_AfterLabelEdit");
    frame.run([&] {
        frame.step(100);
        if (!gProject())
            return;
        QTreeWidgetItem *row = lvwItems->currentItem();
        // A missing current row raises ObjectNotSet instead of reading a count.
        if (!row)
            raiseError(ErrNo::ObjectNotSet);
        // Both counts go through Conv::val, so the old and new text are compared as numbers.
        const double oldCount = Conv::val(row->text(0));
        const double newCount = Conv::val(newString);
        frame.step(200);
        // A higher count is refused: pieces come from the design. A lower one removes nothing
        // either; the rebuilt list shows what the design holds.
        if (newCount > oldCount)
            Msg::box(translated("ERROR_ADD"), Msg::Exclamation + Msg::OkOnly);
        frame.step(300);
        RefreshTenderList();
        RecalcTotal();
    });
}

void frmMain::lvwItems_DblClick()
{
    ErrorFrame frame("frmMain", "lvwItems_DblClick");
    frame.run([&] {
        frame.step(100);
        const auto project = gProject();
        if (!project)
            return;
        QString text;
        QString ids = QStringLiteral("(");
        // Writes one line per item (id, two flags as True or False, material id and variable
        // depth), then all ids in parentheses with a trailing separator: ids 3 and 7 give "(3, 7,
        // )".
        for (const auto &item : project->gItemList) {
            text += QStringList{QString::number(item->gId), truth(item->gAssignedToArticle),
                                truth(item->gIsVariableQuantity), QString::number(item->gMatId),
                                QString::number(item->gVariableZDepth)}
                        .join(QStringLiteral(", "))
                    + QStringLiteral("\r\n");
            ids += QString::number(item->gId) + QStringLiteral(", ");
        }
        text += ids + QStringLiteral(")\r\n");
        frame.step(200);
        // The dump goes into the current working directory.
        TextFile::write(QDir::current().filePath(QStringLiteral("testfile.txt")), text);
    });
}

void frmMain::PopulateCT()
{
    logPanelCall("PopulateCT");
    ErrorFrame frame("frmMain", "PopulateCT");
    // The guard is built outside frame.run, so the flag covers the clear and the whole refill.
    PopulatingCT guard(gPopulatingCT);
    frame.run([&] {
        frame.step(100);
        cCT->clear();
        const auto project = gProject();
        if (!project)
            return;
        frame.step(200);
        QString sql = QStringLiteral("select ct.id, dbo.get_translation(?, ct.guid, ct.name) text from color_themes ct"
                                     " where exists (select 1 from pc_rows p where p.guid = ct.guid and p.pc_id = ?)");
        // The placeholders take the language and the product concept in order. The interior model
        // filter and its value are appended only when gInteriorModel is not -1, which keeps values
        // in the same order as the question marks.
        QVariantList values{gLanguage().LangId(), int32_t(gProductConcept())};
        if (project->gInteriorModel != -1) {
            sql += QStringLiteral(" and exists (select 1 from uc_rows u where u.guid = ct.guid and u.uc_id = ?)");
            values << project->gInteriorModel;
        }
        sql += QStringLiteral(" order by ct.sort_order");
        ResultSet rs = gCon().GetRecordset(sql, values);
        frame.step(300);
        // Each entry's data holds the theme id, which SelectProjectCT and cCT_Click read back.
        for (; !rs.atEnd(); rs.next())
            cCT->addItem(rs.value(QStringLiteral("text")).toString(), Conv::toLong(rs.value(QStringLiteral("id"))));
        if (cCT->count() > 0)
            cCT->setCurrentIndex(0);
    });
}

void frmMain::SelectProjectCT()
{
    ErrorFrame frame("frmMain", "SelectProjectCT");
    PopulatingCT guard(gPopulatingCT);
    frame.run([&] {
        frame.step(100);
        const auto project = gProject();
        if (!project)
            return;
        // A theme not in the combo leaves the current choice as it is.
        const int index = cCT->findData(project->gColorTheme);
        if (index >= 0)
            cCT->setCurrentIndex(index);
    });
}

void frmMain::cCT_Click()
{
    // Changes made while the combo is being filled are ignored here, before any frame is set up.
    if (gPopulatingCT)
        return;
    ErrorFrame frame("frmMain", "cCT_Click");
    frame.run([&] {
        frame.step(100);
        const auto project = gProject();
        if (!project || cCT->currentIndex() < 0)
            return;
        const int32_t theme = Conv::toLong(cCT->currentData());
        // The theme is applied first; the project is marked changed only when the id differs from
        // the stored one.
        project->ChangeCT(theme);
        frame.step(200);
        // The new theme is kept with the project.
        if (project->gColorTheme != theme)
            project->Changed = true;
        project->gColorTheme = theme;
        frame.step(300);
        UpdateProjectStatus();
        RefreshTenderList();
        RecalcTotal();
    });
}
