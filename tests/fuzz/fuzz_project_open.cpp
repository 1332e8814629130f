// Project XML files from outside, opened as File > Open and the first redraw open them, over the
// demo catalogue: the document read and made into a project ready to replace the open one (its
// checks, its door set set up against the catalogue's door types and validated, its bill of
// materials rebuilt), then its current view drawn on a picture scaled to the wall. A refusal is
// the program's error; anything else (a crash, a sanitizer report, a leak, a hang) is a fault.
//
// The catalogue is the build's catalogue.db (SORN_FUZZ_CATALOGUE); the error log goes to a
// temporary program folder.

#include "CDBCon.h"
#include "CSornDocument.h"
#include "CatalogueLists.h"
#include "CatalogueLoader.h"
#include "CatalogueQueries.h"
#include "CatalogueProcedures.h"
#include "OpenProject.h"
#include "PictureSurface.h"
#include "SornError.h"
#include "SornProject.h"
#include "SornProjectDraw.h"
#include "modMain.h"

#include <QDir>
#include <QGuiApplication>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

// The application, the program folder and the demo catalogue, made once for the whole run.
bool setUp()
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "fuzz_project_open";
    static char *argv[] = {name, nullptr};
    static QGuiApplication application(argc, argv);
    static const QString home = QDir::temp().filePath(QStringLiteral("fuzz_project_open"));
    QDir().mkpath(home);
    qputenv("SORN_HOME", home.toLocal8Bit());

    CatalogueProcedures::install();
    if (!gCon().Connect(QStringLiteral("sqlite:") + QStringLiteral(SORN_FUZZ_CATALOGUE))) {
        std::fprintf(stderr, "the demo catalogue %s cannot be opened\n", SORN_FUZZ_CATALOGUE);
        std::abort();
    }
    gProductConcept() = 1;
    gRegionId() = 1;
    modMain::LoadCatalogue(CatalogueSelection{1, 1, 1});
    // The font system makes its caches on the first text drawn, once for the run: not per input.
    PictureSurface fonts(8, 8);
    fonts.Print(QStringLiteral("0"));
    // Closed before the database driver's own globals go at exit.
    std::atexit([] {
        CatalogueLists::reset();
        resetGCon();
    });
    return true;
}

// The current view as the canvas draws it: the wall's frame and every item, on a picture whose
// scale spans the wall with a margin.
void draw(const SornProject &project)
{
    static PictureSurface picture(320, 240);
    picture.Cls();
    const double zoom = std::max({double(project.Width()), double(project.Height()), 1.0});
    picture.Scale(-30, zoom + 80, zoom + 30, -80);
    picture.Box(0, 0, project.Width(), project.Height(), 0);
    SornProjectDraw(project).DrawObjects(picture, true, false);
}

bool ready()
{
    static const bool done = setUp();
    return done;
}

} // namespace

// The system's font library keeps what it reads of each font for the whole run, also after an
// input that first asked for that font; that is no leak of ours.
extern "C" const char *__lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

// Before the first input under the fuzzing engine; the seed runner sets up on its first input.
extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    ready();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    ready();
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    CSornDocument document;
    std::shared_ptr<SornProject> project;
    try {
        document.readXml(bytes);
        project = document.OpenProject(nullptr);
    } catch (const SornError &) {
        if (gProject())
            std::abort(); // a refused project must not stay installed
        return 0;
    }
    if (gProject())
        std::abort(); // made apart: only the caller installs it

    // The first redraw, with the project open as the window has it.
    gProject() = project;
    try {
        draw(*project);
    } catch (const SornError &) {
    }
    gProject().reset();
    return 0;
}
