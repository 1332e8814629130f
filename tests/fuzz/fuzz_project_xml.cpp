// Project XML files from outside: bytes into a document; a document read must write, read back
// and write again to the same bytes, and build a project (over an empty catalogue) or fail with
// the program's error, never otherwise.

#include "CSornDocument.h"
#include "CatalogueLists.h"
#include "SornError.h"
#include "SornProject.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    CSornDocument document;
    try {
        document.readXml(bytes);
    } catch (const SornError &) {
        return 0;
    }

    const QByteArray written = document.toXml(&CEDItem::ShouldSaveWithModule);
    CSornDocument again;
    again.readXml(written); // a failure here escapes: what the writer wrote must read
    if (again.toXml(&CEDItem::ShouldSaveWithModule) != written)
        std::abort();

    try {
        document.BuildProject(nullptr);
    } catch (const SornError &) {
    }
    if (gProject())
        std::abort(); // the project being built must not stay installed
    return 0;
}
