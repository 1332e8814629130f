#pragma once

// Print tests: the small print catalogue of tests/printing/data (language 1 has no texts for the
// print keys, so each key prints itself), a project made by hand, a fake reseller logo, and the
// recorded calls of a surface as the drawing tests write them ("P x y text", "L x1 y1 x2 y2", ...).

#include "../catalogue/CatalogueFixture.h"
#include "../drawing/DrawingFixture.h"
#include "CArticle.h"
#include "OpenProject.h"
#include "PrintOutput.h"
#include "PrinterSurface.h"
#include "ProgramState.h"
#include "RecordingSurface.h"
#include "ResellerLogo.h"
#include "SornProject.h"
#include "frmRsrc.h"
#include "frmStandBy.h"
#include "modPrint.h"

#include <QStringList>

#include <functional>
#include <memory>

namespace PrintFixture {

using DrawingFixture::describe;
using DrawingFixture::num;

// The printed texts, in order.
inline QStringList texts(const RecordingSurface &surface)
{
    QStringList found;
    for (const auto &call : surface.callsOf(RecordingSurface::Kind::Print))
        found << call.text;
    return found;
}

// Whether the call prints a page's title (the pages print nothing else at y 1200 in size 20).
inline bool isPageTitle(const RecordingSurface::Call &call)
{
    return call.kind == RecordingSurface::Kind::Print && call.y1 == 1200.0 && call.state.fontSize == 20.0;
}

// The titles of the pages, in order.
inline QStringList pageTitles(const RecordingSurface &surface)
{
    QStringList found;
    for (const auto &call : surface.callsOf(RecordingSurface::Kind::Print))
        if (isPageTitle(call))
            found << call.text;
    return found;
}

// The first print of the text, or a call with an empty text when there is none.
inline RecordingSurface::Call printOf(const RecordingSurface &surface, const QString &text)
{
    for (const auto &call : surface.callsOf(RecordingSurface::Kind::Print))
        if (call.text == text)
            return call;
    return RecordingSurface::Call();
}

// A page of 12000 x 16800 twips (800 x 1120 pixels at 96 dpi) with the recording surface's fixed
// text measures: a character is 12 x the font size wide, a line 24 x the font size high (twips).
inline std::unique_ptr<RecordingSurface> page(bool printer)
{
    return std::make_unique<RecordingSurface>(800, 1120, printer);
}

// A reseller logo of 150 x 60 pixels shown 2250 x 900 twips, or none; `onAsked` runs at every
// question (once per printed footer).
class FakeResellerLogo : public ResellerLogo
{
public:
    bool hasLogo = true;
    int asked = 0;
    std::function<void()> onAsked;
    QImage image;
    QSizeF sizeTwips{2250, 900};

    FakeResellerLogo() : image(150, 60, QImage::Format_RGB32) { image.fill(Qt::darkCyan); }

    std::optional<Picture> logo() override
    {
        ++asked;
        if (onAsked)
            onAsked();
        if (!hasLogo)
            return std::nullopt;
        return Picture{image, sizeTwips};
    }
};

// The print catalogue, loaded for concept 1 and region 1, with language `language`.
inline bool openCatalogue(int32_t language = 1)
{
    if (!CatalogueFixture::open(QStringLiteral("print"), {QStringLiteral("print.sql")}))
        return false;
    gProductConcept() = 1;
    gRegionId() = 1;
    modMain::LoadCatalogue(CatalogueSelection{1, 1, language});
    gLanguage() = CLanguage();
    return gLanguage().Create(gCon(), language);
}

// A line of the bill of materials (or an accessory) for the catalogue article.
inline std::shared_ptr<CArticle> line(int32_t articleId, double price, int32_t amount = 1)
{
    auto entry = std::make_shared<CArticle>();
    entry->gId = articleId;
    entry->gPrice = price;
    entry->gPriceFactor = 1.0;
    entry->gAmount = amount;
    entry->gShowObjectId = -1;
    return entry;
}

// The open project: `views` views of 3000 x 2400 mm (view i is 3000 + 100 i wide), no doors
// (door type 15), every print switch off.
inline std::shared_ptr<SornProject> project(int16_t views = 1)
{
    auto p = std::make_shared<SornProject>();
    p->Name = QStringLiteral("Hall closet");
    p->TotalViews = views;
    p->CreateViews();
    for (int16_t i = 0; i < views; ++i) {
        p->CurrentView = i;
        p->LetWidth(int16_t(3000 + 100 * i));
    }
    p->CurrentView = 0;
    p->LetHeight(2400);
    p->gDoors()->gType = 15;
    gProject() = p;
    return p;
}

// Gives the project `count` doors of type `type` in style 3253, each a door line of 1000.
inline void addDoors(SornProject &p, int32_t count, int32_t type = 12)
{
    CDoorContainer &doors = *p.gDoors();
    doors.gType = type;
    doors.LetStyle(3253);
    doors.LetNumDoors(count);
    for (int32_t i = 0; i < count; ++i)
        p.gArticles.push_back(line(4001, 1000));
}

// The module state and the page the preview wants as the program starts with them; the hooks and
// the wait box gone.
inline void resetPrinting()
{
    modPrint::ResetState();
    gPrintPage() = 0;
    ResellerLogo::install(nullptr);
    frmStandBy::Unload();
}

// Before each test: the printing state reset and `reseller` installed as the reseller logo.
inline void startTest(FakeResellerLogo &reseller)
{
    resetPrinting();
    reseller = FakeResellerLogo();
    ResellerLogo::install(&reseller);
}

// After the last test: no printing state and no program-wide state left.
inline void endTestCase()
{
    resetPrinting();
    ProgramState::reset();
}

// The program's printer becomes a PDF printer writing `file`: A4 portrait at 1200 dpi with margins
// of a quarter inch.
inline void installPdfPrinter(const QString &file)
{
    installPrinter(std::make_unique<PrinterSurface>(file, QPageSize(QPageSize::A4), QPageLayout::Portrait, 1200,
                                                    QMarginsF(18, 18, 18, 18)));
}

} // namespace PrintFixture
