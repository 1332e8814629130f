#pragma once

// The main window on the small catalogue of tests/ui/data/totals.sql (concept 1, region 1,
// language 1), with a translator whose texts a test sets, and projects made of bill-of-materials
// lines and accessories given directly.

#include "../catalogue/CatalogueFixture.h"
#include "CArticle.h"
#include "ControlHost.h"
#include "MainWindowFixture.h"
#include "OpenProject.h"
#include "SornProject.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTreeWidget>

#include <memory>

namespace PanelFixture {

inline MainWindowFixture::Translator &translator()
{
    static MainWindowFixture::Translator texts;
    return texts;
}

// The catalogue, the language (for the regional article numbers) and the translator; false after a
// failure.
inline bool open()
{
    ControlHost::failureLog = nullptr; // no control registry here: the door preview stays empty
    TestSupport::resetHome();
    if (!CatalogueFixture::open(QStringLiteral("totals"), {QStringLiteral("totals.sql")}))
        return false;
    gProductConcept() = 1;
    gRegionId() = 1;
    modMain::LoadCatalogue(CatalogueFixture::selection());
    if (!gLanguage().Create(gCon(), 1))
        return false;
    translator().texts = {{QStringLiteral("tax"), QStringLiteral("25")}};
    TextTranslator::install(&translator());
    return true;
}

// A line of the catalogue article at a unit price (factor 1, amount 1 unless given).
inline std::shared_ptr<CArticle> line(int32_t article, double price, float cutLength = 0, int32_t position = 0)
{
    auto l = std::make_shared<CArticle>();
    l->Load(article);
    l->gPrice = price;
    l->gPriceFactor = 1.0;
    l->gAmount = 1;
    l->gCutoffLength = cutLength;
    l->gShowObjectId = position;
    return l;
}

// An open project of one empty view; its lines are the test's.
inline std::shared_ptr<SornProject> project()
{
    auto p = std::make_shared<SornProject>();
    p->TotalViews = 1;
    p->CreateViews();
    p->LetHeight(2400);
    p->LetWidth(3000);
    gProject() = p;
    return p;
}

// The main window shown at its normal size and active; false when it does not become active.
inline bool showActive(frmMain &w)
{
    w.setWindowState(Qt::WindowNoState);
    w.show();
    w.activateWindow();
    return QTest::qWaitForWindowActive(&w);
}

// Each entry of a combo as "text=item data".
inline QStringList entries(QComboBox *combo)
{
    QStringList texts;
    for (int i = 0; i < combo->count(); ++i)
        texts << combo->itemText(i) + u'=' + combo->itemData(i).toString();
    return texts;
}

// The texts of a list's rows, column by column.
inline QList<QStringList> rowsOf(QTreeWidget *list)
{
    QList<QStringList> rows;
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        QStringList row;
        for (int c = 0; c < list->columnCount(); ++c)
            row << list->topLevelItem(i)->text(c);
        rows << row;
    }
    return rows;
}

// The open in-place editor of a list, if any.
inline QLineEdit *editorOf(QTreeWidget *list)
{
    for (QLineEdit *box : list->viewport()->findChildren<QLineEdit *>())
        if (box->isVisible())
            return box;
    return nullptr;
}

} // namespace PanelFixture
