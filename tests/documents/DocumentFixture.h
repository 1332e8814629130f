#pragma once

// Projects and documents for the document tests: the demo catalogue loaded as the program loads
// it, projects laid out by hand, and the file bytes read back as a DOM.

#include "../catalogue/CatalogueFixture.h"
#include "CArticle.h"
#include "FakeHooks.h"
#include "CSornDocument.h"
#include "CatalogueLoader.h"
#include "SornProject.h"
#include "TextTranslator.h"
#include "modMain.h"

#include <pugixml.hpp>

namespace DocumentFixture {

// Every key translates to itself.
class Translator : public TextTranslator
{
public:
    QString TranslateControl(const QString &key) override { return key; }
};

// Connects to the demo catalogue and loads it into the program-wide lists.
inline bool loadDemo()
{
    if (!CatalogueFixture::openDemo())
        return false;
    gProductConcept() = 1;
    gRegionId() = 1;
    modMain::LoadCatalogue(CatalogueFixture::selection());
    return true;
}

// The demo catalogue with the translator and one picker for drawings and links installed.
inline bool setUp(TextTranslator &translator, ListPicker &picker)
{
    if (!loadDemo())
        return false;
    TextTranslator::install(&translator);
    ListPicker::installDrawing(&picker);
    ListPicker::installLink(&picker);
    return true;
}

inline void tearDown()
{
    ListPicker::installDrawing(nullptr);
    ListPicker::installLink(nullptr);
    TextTranslator::install(nullptr);
    CatalogueLists::reset();
    resetGCon();
}

// A project of `views` views, 2400 high, each view 3000 wide and 600 deep.
inline std::shared_ptr<SornProject> project(int16_t views)
{
    auto p = std::make_shared<SornProject>();
    p->TotalViews = views;
    p->CreateViews();
    p->LetHeight(2400);
    for (int32_t i = 0; i < views; ++i) {
        p->SetWidth(i, 3000);
        p->SetDepth(i, 600);
    }
    return p;
}

// The project's accessories, one text a row: what a file keeps of each (catalogue id, article
// number, name, amount, price, cut length and price factor), numbers in full.
inline QStringList accessoryRows(const SornProject &project)
{
    QStringList rows;
    for (const auto &article : project.gAccessories)
        rows << QStringList{QString::number(article->gId), article->gArticleId, article->gName,
                            QString::number(article->gAmount), QString::number(article->gPrice, 'g', 17),
                            QString::number(double(article->gCutoffLength), 'g', 17),
                            QString::number(article->gPriceFactor, 'g', 17)}
                    .join(u'|');
    return rows;
}

// A node laid out by hand: drawing 3, no mesh.
inline std::shared_ptr<cItem> node(int32_t id, AxisVector position, AxisVector size, int32_t matId = 1)
{
    auto item = std::make_shared<cItem>();
    item->gId = id;
    item->gMatId = matId;
    item->gDrawingId = 3;
    item->gMeshId = -1;
    item->gV = position;
    item->gCV = size;
    return item;
}

// An item made from the catalogue as when the user places it (top edge at `top`).
inline std::shared_ptr<cItem> placed(const SornProject &project, int32_t id, float x, float top, float width,
                                     float height, float depth, int32_t matId = 1)
{
    auto item = std::make_shared<cItem>();
    AxisVector extent;
    int32_t axis = 0;
    item->Load(id, x, top, matId, project.gColorTheme, width, height, depth, extent, axis, project.gWallType, 0, false);
    return item;
}

inline pugi::xml_document dom(const QByteArray &bytes)
{
    pugi::xml_document document;
    document.load_buffer(bytes.constData(), size_t(bytes.size()), pugi::parse_default | pugi::parse_ws_pcdata);
    return document;
}

// The texts of the elements an XPath query finds, in document order.
inline QStringList texts(const QByteArray &bytes, const char *query)
{
    const pugi::xml_document document = dom(bytes);
    QStringList found;
    for (const pugi::xpath_node &hit : document.select_nodes(query))
        found << QString::fromUtf8(hit.node().text().get());
    return found;
}

// The names of the children of the element an XPath query finds first.
inline QStringList childNames(const QByteArray &bytes, const char *query)
{
    const pugi::xml_document document = dom(bytes);
    QStringList names;
    for (const pugi::xml_node &child : document.select_node(query).node().children())
        names << QString::fromUtf8(child.name());
    return names;
}

} // namespace DocumentFixture
