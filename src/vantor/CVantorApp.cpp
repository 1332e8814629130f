#include "CVantorApp.h"

#include <QFileInfo>

#include <dlfcn.h>

#include <new>

namespace {

// Any object of this library: its address finds the library file.
const char libraryAnchor = 0;

// The version key is the type-library key followed by a backslash and the version text.
QString typeLibKey() { return Com::Registry::rootKey(QStringLiteral("TypeLib\\") + QLatin1String(CVantorApp::TypeLibId)); }
QString typeLibVersionKey() { return typeLibKey() + QLatin1Char('\\') + QLatin1String(CVantorApp::TypeLibVersion); }

// The type library's entries, as the system's type-library registration makes them.
void registerTypeLibrary(Com::Registry &registry, const QString &library)
{
    // Three values go under the version key: the help string as its default value, the library
    // path under 0\linux, and FLAGS.
    const QString key = typeLibVersionKey();
    registry.setValue(key, QString(), QString::fromLatin1(CVantorApp::TypeLibHelpString));
    registry.setValue(key + QStringLiteral("\\0\\linux"), QString(), library);
    registry.setValue(key + QStringLiteral("\\FLAGS"), QString(), QStringLiteral("2")); // a control's library
}

void unregisterTypeLibrary(Com::Registry &registry)
{
    // Only this version's tree is removed. The parent type-library key goes too, but only when
    // nothing else remains under it.
    registry.removeTree(typeLibVersionKey());
    const QString key = typeLibKey();
    if (registry.hasKey(key) && !registry.hasSubkeys(key))
        registry.removeTree(key);
}

// One step of (un)registration: read the registry, change it, write it back once. A registry that
// cannot be read or understood is never rewritten, so no entry of others is lost.
template <typename Change> bool updateRegistryFile(Change &&change)
{
    // A registry that fails to load returns false before change runs. When change returns false,
    // nothing is saved.
    const QString path = CVantorApp::registryPath();
    Com::Registry registry;
    if (!registry.load(path))
        return false;
    if (!change(registry))
        return false;
    return registry.save(path);
}

} // namespace

CVantorApp &CVantorApp::instance()
{
    // Made on first use, destroyed when the library unloads.
    static CVantorApp app;
    return app;
}

Com::HRESULT CVantorApp::GetClassObject(const char *classId, Com::IClassFactory **factory)
{
    // The output is cleared right after the null check, so every later failure leaves *factory
    // null.
    if (!factory)
        return Com::E_POINTER;
    *factory = nullptr;
    if (!classId)
        return Com::E_INVALIDARG;
    const QString id = QString::fromLatin1(classId);
    // Ids are compared as text ignoring case, so the braces and hyphens must match exactly.
    if (id.compare(QLatin1String(CVantorCtrl::ClassIdText), Qt::CaseInsensitive) == 0)
        *factory = &controlFactory_;
    else if (id.compare(QLatin1String(CVantorPropPage::ClassIdText), Qt::CaseInsensitive) == 0)
        *factory = &pageFactory_;
    else
        return Com::CLASS_E_CLASSNOTAVAILABLE;
    return Com::S_OK;
}

// Using <= 0 lets the library unload even when more unlocks than locks were made.
Com::HRESULT CVantorApp::CanUnloadNow() const { return objects_ == 0 && locks_ <= 0 ? Com::S_OK : Com::S_FALSE; }

Com::HRESULT CVantorApp::RegisterServer()
{
    const QString library = libraryPath();
    // An empty library path fails this first pass without saving, so registration stops with
    // SELFREG_E_TYPELIB and nothing is written.
    const bool typeLibrary = updateRegistryFile([&](Com::Registry &registry) {
        if (library.isEmpty())
            return false;
        registerTypeLibrary(registry, library);
        return true;
    });
    if (!typeLibrary)
        return Com::SELFREG_E_TYPELIB;
    // The && stops at the first factory that fails, and a failed pass saves nothing. The type
    // library written by the first pass stays registered.
    const bool classes = updateRegistryFile([&](Com::Registry &registry) {
        return controlFactory_.UpdateRegistry(registry, true, library)
               && pageFactory_.UpdateRegistry(registry, true, library);
    });
    return classes ? Com::S_OK : Com::SELFREG_E_CLASS;
}

Com::HRESULT CVantorApp::UnregisterServer()
{
    // This pass fails only when the registry file cannot be loaded or saved.
    const bool typeLibrary = updateRegistryFile([](Com::Registry &registry) {
        unregisterTypeLibrary(registry);
        return true;
    });
    if (!typeLibrary)
        return Com::SELFREG_E_TYPELIB;
    const bool classes = updateRegistryFile([&](Com::Registry &registry) {
        return controlFactory_.UpdateRegistry(registry, false, QString())
               && pageFactory_.UpdateRegistry(registry, false, QString());
    });
    return classes ? Com::S_OK : Com::SELFREG_E_CLASS;
}

QString CVantorApp::libraryPath()
{
    Dl_info info{};
    // dladdr finds the shared object that contains libraryAnchor. canonicalFilePath resolves links
    // and yields an empty string for a file that does not exist.
    if (!dladdr(&libraryAnchor, &info) || !info.dli_fname)
        return {};
    return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).canonicalFilePath();
}

QString CVantorApp::registryPath()
{
    const QString library = libraryPath();
    // An empty library path passes an empty directory to Com::Registry::location.
    return Com::Registry::location(library.isEmpty() ? QString() : QFileInfo(library).absolutePath());
}

bool CVantorApp::isTypeLibraryRegistered() const
{
    Com::Registry registry;
    // The type library counts as registered only when the file loads and holds the version key.
    return registry.load(registryPath()) && registry.hasKey(typeLibVersionKey());
}

// The library's entry points: the only symbols it exports. No exception leaves them.
extern "C" {

__attribute__((visibility("default"))) Com::HRESULT DllGetClassObject(const char *classId,
                                                                      Com::IClassFactory **factory)
{
    try {
        return CVantorApp::instance().GetClassObject(classId, factory);
    } catch (...) {
        return Com::E_UNEXPECTED;
    }
}

// This entry point has no try block; CanUnloadNow only reads two atomic counters.
__attribute__((visibility("default"))) Com::HRESULT DllCanUnloadNow()
{
    return CVantorApp::instance().CanUnloadNow();
}

__attribute__((visibility("default"))) Com::HRESULT DllRegisterServer()
{
    try {
        return CVantorApp::instance().RegisterServer();
    } catch (...) {
        // An exception from either pass is reported as SELFREG_E_TYPELIB, even when the class pass
        // threw it.
        return Com::SELFREG_E_TYPELIB;
    }
}

__attribute__((visibility("default"))) Com::HRESULT DllUnregisterServer()
{
    try {
        return CVantorApp::instance().UnregisterServer();
    } catch (...) {
        return Com::SELFREG_E_TYPELIB;
    }
}

} // extern "C"
