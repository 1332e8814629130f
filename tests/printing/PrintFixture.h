#pragma once

// Print tests: the small print catalogue of tests/printing/data (language 1 has no texts for the
// print keys, so each key prints itself), a project made by hand, a fake reseller logo, and the
// recorded calls of a surface as the drawing tests write them ("P x y text", "L x1 y1 x2 y2", ...).

#include "../catalogue/CatalogueFixture.h"
#include "../drawing/DrawingFixture.h"
#include "CArticle.h"
#include "CDoor.h"
#include "CFilling.h"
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

#include <QFile>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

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

// The top of the footer and logo zone on the recording page: 16800 - 800 - 930.
constexpr double FooterTop = 15070;

// The texts of a page's body (every print but the footer's, which alone prints in Times 11) whose
// line reaches the footer and logo zone; a line of a font of n points is 24 n twips high.
inline QStringList bodyInFooterZone(const RecordingSurface &surface)
{
    QStringList found;
    for (const auto &call : surface.callsOf(RecordingSurface::Kind::Print))
        if ((call.state.fontName != QStringLiteral("Times") || call.state.fontSize != 11.0)
            && call.y1 + 24 * call.state.fontSize > FooterTop)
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

// Doors of type 12 in style 3253: `count` doors of article `doorArticle`, each with the filling
// articles given.
inline void fillDoors(SornProject &p, int32_t count, int32_t doorArticle, const QList<int32_t> &fillings)
{
    CDoorContainer &set = *p.gDoors();
    set.gType = 12;
    set.LetStyle(3253);
    set.LetNumDoors(count);
    set.LetNumFillings(int32_t(fillings.size()));
    for (int32_t i = 0; i < count; ++i) {
        auto door = std::make_shared<CDoor>();
        door->gArtId = doorArticle;
        for (int32_t j = 0; j < fillings.size(); ++j) {
            auto filling = std::make_shared<CFilling>();
            filling->gId = fillings[j];
            door->gFillings.setItems(j, filling);
        }
        set.gDoors.setItems(i, door);
    }
}

// The offers of the PDF tests, opened as the project (A4 portrait on the PDF printer):
// 1. everything: the front page, a detailed list of 90 shelves and three doors over three pages
//    with three accessories after it, three doors of four fillings, three views;
// 2. the grouped list and two landscape sketches, under product concept 4;
// 3. a detailed list of `PushingRows` shelves, after which the accessory heading starts a new page.
// List entries of 1 543.125 print 1 234.50 under the VAT divisor 1.25.
constexpr int PushingRows = 37; // 34 to 40 rows do (41 fill the first page)
inline std::shared_ptr<SornProject> offer(int fixture)
{
    auto p = project(fixture == 1 ? 3 : fixture == 2 ? 2 : 1);
    p->t_PrintList = true;
    p->t_PrintOverview = fixture == 1;
    p->t_PrintDesign = fixture != 3;
    p->t_Detailed = fixture != 2;
    p->t_Landscape = fixture == 2;
    if (fixture == 2)
        gProductConcept() = 4;
    const int rows = fixture == 1 ? 90 : fixture == 2 ? 5 : PushingRows;
    for (int i = 0; i < rows; ++i) {
        auto entry = line(1000, i % 10 == 0 ? 1543.125 : 10);
        entry->gName = QStringLiteral("Shelf");
        entry->gShowObjectId = i + 1;
        entry->gCutoffLength = fixture == 2 ? float(i < 2 ? 600 : 800) : 0.0f;
        p->gArticles.push_back(entry);
    }
    for (int i = 0; i < 3; ++i)
        p->gAccessories.push_back(line(6000, 5, i + 1));
    if (fixture == 1) {
        fillDoors(*p, 3, 4001, {5000, 4001, 1000, 5000});
        for (int i = 0; i < 3; ++i)
            p->gArticles.push_back(line(4001, 1000));
        p->Overlap = 50;
    }
    return p;
}

// What the program (a PDF tool) writes to its standard output; empty when it fails.
inline QString toolOutput(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return QString();
    return QString::fromUtf8(process.readAllStandardOutput());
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

// A test's offer PDF: the program's printer writes it into a folder of its own.
class PdfOffer
{
public:
    QString folder() const { return folder_.path(); }
    QString file() const { return folder_.filePath(QStringLiteral("offer.pdf")); }

    // Before a test: printing reset, `reseller` installed, the PDF printer writing file().
    void start(FakeResellerLogo &reseller)
    {
        startTest(reseller);
        installPdfPrinter(file());
    }
    // After a test: printing reset, product concept 1, the default printer, no open project, no
    // file.
    void end()
    {
        resetPrinting();
        gProductConcept() = 1;
        installPrinter(nullptr);
        ProgramState::closeProject();
        QFile::remove(file());
    }

private:
    QTemporaryDir folder_;
};

} // namespace PrintFixture
