// Module and favourite files from outside: the bytes of a file read as a module and as a
// favourite, whole and information block only, over an empty catalogue. A refusal is the
// program's error, never a crash, a hang or a runaway allocation.

#include "CModule.h"
#include "SornError.h"
#include "SornProject.h"
#include "cItem.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // Reading a module needs an open project (for the ids of linked children).
    static const bool projectOpen = [] {
        gProject() = std::make_shared<SornProject>();
        gProject()->TotalViews = 1;
        gProject()->CreateViews();
        return true;
    }();
    (void)projectOpen;

    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    for (const int32_t type : {CModule::ModuleType, CModule::FavouriteType}) {
        for (const bool infoOnly : {false, true}) {
            CModule module;
            try {
                module.LoadModuleBytes(type, bytes, QStringLiteral("Fuzz.sornmod"), infoOnly);
            } catch (const SornError &) {
            }
        }
    }
    return 0;
}
