#pragma once

#include "CVantorCtrl.h"
#include "CVantorPropPage.h"
#include "ComStandIn.h"

#include <QString>

#include <atomic>
#include <cstdint>

// The library's module: its name, its two class factories, the count of objects and locks that
// keeps it loaded, and its registration. One static instance lives as long as the library.
class CVantorApp
{
public:
    static CVantorApp &instance();

    // The library's name without its file extension; the control's messages carry it as caption.
    const QString AppName = QStringLiteral("Vantor");

    static constexpr const char *TypeLibId = "{8F0C6C34-256D-4CD1-A7DD-E077E36B0129}";
    static constexpr const char *TypeLibVersion = "1.0";
    static constexpr const char *TypeLibHelpString = "Vantor ActiveX Control module";

    // The factory for a class id "{...}" (letter case ignored), or CLASS_E_CLASSNOTAVAILABLE.
    Com::HRESULT GetClassObject(const char *classId, Com::IClassFactory **factory);
    // S_OK when no object of the library lives and no factory is locked, else S_FALSE.
    Com::HRESULT CanUnloadNow() const;
    // Registers the type library, then both classes, each step one rewrite of the registry file.
    Com::HRESULT RegisterServer();
    // Removes the type library's registration, then both classes'.
    Com::HRESULT UnregisterServer();

    CVantorCtrl::CVantorCtrlFactory &controlFactory() { return controlFactory_; }
    CVantorPropPage::CVantorPropPageFactory &pageFactory() { return pageFactory_; }

    void objectCreated() { ++objects_; }
    void objectDestroyed() { --objects_; }
    void lock(bool locked) { locks_ += locked ? 1 : -1; }

    // The canonical path of the loaded library file; empty when it cannot be found.
    static QString libraryPath();
    // The control registry this library writes: SORN_CONTROLS, else controls.reg beside it.
    static QString registryPath();
    bool isTypeLibraryRegistered() const;

private:
    CVantorApp() = default;

    CVantorCtrl::CVantorCtrlFactory controlFactory_;
    CVantorPropPage::CVantorPropPageFactory pageFactory_;
    std::atomic<int64_t> objects_{0};
    std::atomic<int64_t> locks_{0};
};
