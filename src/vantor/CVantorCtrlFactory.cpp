// The control's class factory and its registry entries.
#include "CVantorCtrl.h"

#include "CVantorApp.h"

#include <QApplication>
#include <QThread>

#include <new>

// The out pointer is cleared first, so a caller sees null on every failure path. The thread test
// requires a full QApplication, not just a core application, and a call from its own thread. A
// std::bad_alloc from new maps to E_OUTOFMEMORY, and any other exception from the constructor maps
// to E_UNEXPECTED.
Com::HRESULT CVantorCtrl::CVantorCtrlFactory::CreateInstance(QWidget *parent, Com::IControl **object)
{
    if (!object)
        return Com::E_POINTER;
    *object = nullptr;
    // Widgets live on the application's user-interface thread only.
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()) || QThread::currentThread() != qApp->thread())
        return Com::RPC_E_WRONG_THREAD;
    try {
        *object = new CVantorCtrl(parent);
        return Com::S_OK;
    } catch (const std::bad_alloc &) {
        return Com::E_OUTOFMEMORY;
    } catch (...) {
        return Com::E_UNEXPECTED;
    }
}

Com::HRESULT CVantorCtrl::CVantorCtrlFactory::LockServer(bool lock)
{
    // The lock count lives in the application object; this call always reports success.
    CVantorApp::instance().lock(lock);
    return Com::S_OK;
}

bool CVantorCtrl::CVantorCtrlFactory::UpdateRegistry(Com::Registry &registry, bool doRegister,
                                                     const QString &library) const
{
    const QString classId = QString::fromLatin1(ClassIdText);
    const QString key = Com::Registry::classKey(classId);
    const QString progIdKey = Com::Registry::rootKey(QString::fromLatin1(ProgId));
    // Unregistering needs no library path and removes both the class tree and the ProgID tree. It
    // reports true whether or not the keys existed.
    if (!doRegister) {
        registry.removeTree(key);
        registry.removeTree(progIdKey);
        return true;
    }
    // Registering without a library path fails before any key is written.
    if (library.isEmpty())
        return false;
    const QString typeName = QString::fromLatin1(TypeName);
    // Builds a subkey path under the class key, e.g. key + "\ProgID".
    const auto sub = [&](const char *name) { return key + QLatin1Char('\\') + QLatin1String(name); };
    registry.setValue(key, QString(), typeName);
    registry.setValue(sub("ProgID"), QString(), QString::fromLatin1(ProgId));
    registry.setValue(sub("InprocServer32"), QString(), library);
    // The apartment model fits CreateInstance, which refuses calls off the user-interface thread.
    registry.setValue(sub("InprocServer32"), QStringLiteral("ThreadingModel"), QStringLiteral("Apartment"));
    // The value is the library path followed by ", 1", the bitmap resource number inside that
    // library.
    registry.setValue(sub("ToolboxBitmap32"), QString(), library + QStringLiteral(", 1"));
    registry.setValue(sub("MiscStatus"), QString(), QStringLiteral("0"));
    registry.setValue(sub("MiscStatus\\1"), QString(), QString::number(MiscStatusBits));
    // The key is created with no value; its presence alone is what is recorded.
    registry.createKey(sub("Control"));
    registry.setValue(sub("TypeLib"), QString(), QLatin1String(CVantorApp::TypeLibId));
    registry.setValue(sub("Version"), QString(), QLatin1String(CVantorApp::TypeLibVersion));
    // The ProgID root key maps back to the class id, pairing with the ProgID subkey written under
    // the class key.
    registry.setValue(progIdKey, QString(), typeName);
    registry.setValue(progIdKey + QStringLiteral("\\CLSID"), QString(), classId);
    return true;
}
