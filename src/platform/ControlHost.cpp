/*
 * Hosts a control from a registered library inside a widget. create first clears any previous
 * control, then load resolves the class through a trusted registry file, loads the library once
 * per path, gets the class factory and creates the control. It then sites and advises the control
 * with the host's single Connection object. Connection hands the control's message requests to the
 * message box and sends its events out as the Event signal, swallowing any exception. Invoke
 * forwards calls by dispatch id and turns failure codes into SornError, and destroyControl
 * unadvises and unsites the control before deleting its window.
 */
#include "ControlHost.h"

#include "MessageService.h"
#include "ProgramFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <QResizeEvent>

#include <map>
#include <memory>
#include <new>

// The host's client site and event sink in one.
class ControlHost::Connection final : public Com::IControlSite, public Com::IEventSink
{
public:
    explicit Connection(ControlHost &host)
        : host_(host)
    {
    }

    // Nothing is thrown back into the control's code: the windows' handlers of these run under
    // their own error frames, and what escapes them ends here.
    void ShowMessage(const QString &caption, const QString &text) override
    {
        try {
            Msg::box(text, Msg::OkOnly, caption);
        } catch (...) {
        }
    }

    // Emitting runs directly connected slots at once, while the control's own code is still on the
    // stack.
    void Fire(int32_t dispId, const QVariantList &arguments) override
    {
        try {
            emit host_.Event(dispId, arguments);
        } catch (...) {
        }
    }

private:
    ControlHost &host_;
};

// The default writes description, source and number through qWarning; the program may replace it,
// and fail() ignores anything it throws.
std::function<void(const SornError &)> ControlHost::failureLog = [](const SornError &error) {
    qWarning("%s (%s, %d)", qPrintable(error.description()), qPrintable(error.source()), error.number());
};

namespace {

// Loaded control libraries by path: loaded once, never unloaded, since controls and their code
// may outlive any one host (a QLibrary that goes without unload() leaves its library loaded).
QLibrary *libraryFor(const QString &path)
{
    // A function-local static shared by every host in the process. A failed load is not stored, so
    // a later create tries that path again.
    static std::map<QString, std::unique_ptr<QLibrary>> loaded;
    if (const auto known = loaded.find(path); known != loaded.end())
        return known->second.get();
    auto library = std::make_unique<QLibrary>(path);
    if (!library->load())
        return nullptr;
    // find has just missed this key, so emplace inserts, and first->second is the newly stored
    // library.
    return loaded.emplace(path, std::move(library)).first->second.get();
}

// Any CallKind not named here, like Method itself, falls through to Method.
Com::InvokeKind invokeKind(DispatchObject::CallKind kind)
{
    switch (kind) {
    case DispatchObject::CallKind::PropertyGet:
        return Com::InvokeKind::PropertyGet;
    case DispatchObject::CallKind::PropertyPut:
        return Com::InvokeKind::PropertyPut;
    case DispatchObject::CallKind::Method:
        break;
    }
    return Com::InvokeKind::Method;
}

} // namespace

ControlHost::ControlHost(QWidget *parent)
    : QWidget(parent)
    , connection_(std::make_unique<Connection>(*this))
{
}

ControlHost::~ControlHost() { destroyControl(); }

bool ControlHost::create(const QString &classIdOrProgId)
{
    // Clearing first resets creationResult_ to OLE_E_BLANK, so a failing load leaves the host
    // empty rather than still holding the old control.
    destroyControl();
    name_ = classIdOrProgId;
    const Com::HRESULT result = load(classIdOrProgId);
    if (Com::failed(result)) {
        fail(result);
        return false;
    }
    creationResult_ = Com::S_OK;
    return true;
}

Com::HRESULT ControlHost::load(const QString &classIdOrProgId)
{
    // The registry decides which code runs here, so only a file of this user that nobody else
    // can write counts.
    Com::Registry registry;
    // A registry file that fails to load counts the same as a class that is missing from it.
    if (!registry.loadTrusted(Com::Registry::location(ProgramFolder::path())))
        return Com::REGDB_E_CLASSNOTREG;

    QString classId = classIdOrProgId;
    // Text starting with '{' is used as a class id as it stands; anything else is treated as a
    // ProgID and looked up through its CLSID value.
    if (!classId.startsWith(QLatin1Char('{'))) {
        const auto fromProgId = registry.value(Com::Registry::rootKey(classIdOrProgId) + QStringLiteral("\\CLSID"));
        if (!fromProgId)
            return Com::REGDB_E_CLASSNOTREG;
        classId = *fromProgId;
    }
    const auto path = registry.value(Com::Registry::classKey(classId) + QStringLiteral("\\InprocServer32"));
    // A relative path, a directory or a missing file is refused before anything is loaded.
    if (!path || !QDir::isAbsolutePath(*path) || !QFileInfo(*path).isFile())
        return Com::REGDB_E_CLASSNOTREG;

    QLibrary *library = libraryFor(*path);
    if (!library)
        return Com::CO_E_DLLNOTFOUND;
    // A library that loads but lacks this export gives CO_E_ERRORINDLL, which is distinct from one
    // that fails to load (CO_E_DLLNOTFOUND).
    const auto getClassObject = reinterpret_cast<Com::DllGetClassObjectFn>(library->resolve("DllGetClassObject"));
    if (!getClassObject)
        return Com::CO_E_ERRORINDLL;

    Com::IClassFactory *factory = nullptr;
    const QByteArray id = classId.toLatin1();
    if (const Com::HRESULT found = getClassObject(id.constData(), &factory); Com::failed(found))
        return found;
    // A success code that comes with no factory, or a control without a window, is reported as
    // E_UNEXPECTED.
    if (!factory)
        return Com::E_UNEXPECTED;
    Com::IControl *control = nullptr;
    if (const Com::HRESULT made = factory->CreateInstance(this, &control); Com::failed(made))
        return made;
    if (!control || !control->Window())
        return Com::E_UNEXPECTED;

    // The site comes first: the control may need it while it sets itself up.
    control_ = control;
    window_ = control->Window();
    if (const Com::HRESULT sited = control->SetClientSite(connection_.get()); Com::failed(sited)) {
        destroyControl();
        return sited;
    }
    if (const Com::HRESULT advised = control->Advise(connection_.get(), &cookie_); Com::failed(advised)) {
        destroyControl();
        return advised;
    }
    // The window fills the host's whole rect now, and resizeEvent keeps it that way afterwards.
    window_->setGeometry(rect());
    window_->show();
    return Com::S_OK;
}

void ControlHost::fail(Com::HRESULT result)
{
    // Stored for creationResult() and for Invoke, which raises this code while the host is empty.
    creationResult_ = result;
    const SornError error(result, QStringLiteral("Cannot create the control %1: %2").arg(name_, Com::resultText(result)),
                          QStringLiteral("ControlHost"));
    try {
        if (failureLog)
            failureLog(error);
    } catch (...) {
        // The log is a courtesy: the failure itself stays with the host.
    }
}

void ControlHost::destroyControl()
{
    // Both are needed: if the window was deleted elsewhere, the QPointer is null and the control
    // is only forgotten, not called.
    if (control_ && window_) {
        if (cookie_ != 0)
            control_->Unadvise(cookie_);
        control_->SetClientSite(nullptr);
        delete window_.data(); // ends the control
    }
    control_ = nullptr;
    window_.clear();
    cookie_ = 0;
    creationResult_ = Com::OLE_E_BLANK;
}

bool ControlHost::hasControl() const { return control_ && window_; }

Com::IControl *ControlHost::control() const { return hasControl() ? control_ : nullptr; }

QVariant ControlHost::Invoke(int32_t dispId, CallKind kind, const QVariantList &arguments)
{
    if (!hasControl()) {
        // After a failed create the error carries that failure's code; a host never created, or
        // destroyed since, reports OLE_E_BLANK.
        const Com::HRESULT why = Com::failed(creationResult_) ? creationResult_ : Com::OLE_E_BLANK;
        throw SornError(why, Com::resultText(why), QStringLiteral("ControlHost"));
    }
    QVariant result;
    Com::ExcepInfo info;
    const Com::HRESULT called = control_->Invoke(dispId, invokeKind(kind), arguments, &result, &info);
    if (Com::failed(called)) {
        // When the control reports DISP_E_EXCEPTION with a code of its own, the error carries that
        // code along with the control's description and source. Each of these falls back to the
        // code's text and the requested name when empty.
        if (called == Com::DISP_E_EXCEPTION && info.code != Com::S_OK)
            throw SornError(info.code, info.description.isEmpty() ? Com::resultText(info.code) : info.description,
                            info.source.isEmpty() ? name_ : info.source);
        throw SornError(called, Com::resultText(called), name_);
    }
    return result;
}

void ControlHost::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // window_ is a QPointer, so a window that was deleted elsewhere is skipped.
    if (window_)
        window_->setGeometry(rect());
}
