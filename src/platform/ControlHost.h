#pragma once

#include "ComStandIn.h"
#include "DispatchObject.h"
#include "SornError.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

// A window's place for a control from a control library (the door preview): it finds the class
// in the control registry, loads the library, creates the control as its child filling the whole
// widget, and calls it by dispatch id. The control's messages go to the program's message-box
// service; its events leave as the signal Event. Visible and Left are this widget's own.
//
// If creation fails the host stays empty: the failure is logged once, through failureLog, and
// every call raises it as a SornError.
class ControlHost : public QWidget, public DispatchObject
{
    Q_OBJECT

public:
    explicit ControlHost(QWidget *parent = nullptr);
    ~ControlHost() override;

    // Creates the control of a class id "{...}" or a ProgID, replacing the one there was. The
    // registry is SORN_CONTROLS, else controls.reg in the program folder; a registry file owned by
    // another user or writable by others, or a library path that is not an absolute path to a
    // regular file, counts as not registered (REGDB_E_CLASSNOTREG). Libraries stay loaded.
    bool create(const QString &classIdOrProgId);
    // Ends the control; calls then raise OLE_E_BLANK.
    void destroyControl();

    bool hasControl() const;
    // S_OK after a creation that worked, else why the host is empty.
    Com::HRESULT creationResult() const { return creationResult_; }
    // The control itself (its verbs, its names), or nullptr.
    Com::IControl *control() const;

    // Calls a member by dispatch id: the member's result (invalid for none), or a SornError whose
    // number is the failure code (or the code of the control's exception information), signed.
    QVariant Invoke(int32_t dispId, CallKind kind, const QVariantList &arguments) override;

    // Where a failed creation is reported. By default a warning on Qt's log; the program installs
    // its error log.
    static std::function<void(const SornError &)> failureLog;

signals:
    // An event of the control, raised while the control's handler runs.
    void Event(int32_t dispId, const QVariantList &arguments);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    class Connection;
    friend class Connection;

    Com::HRESULT load(const QString &classIdOrProgId);
    void fail(Com::HRESULT result);

    std::unique_ptr<Connection> connection_;
    Com::IControl *control_ = nullptr;
    QPointer<QWidget> window_; // the control's window; the control lives as long as it
    uint32_t cookie_ = 0;
    Com::HRESULT creationResult_ = Com::OLE_E_BLANK;
    QString name_;             // the class id or ProgID asked for
};
