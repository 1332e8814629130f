#pragma once

#include "ComStandIn.h"

#include <QWidget>

// The control's property page: one static text, nothing to change. The Properties verb of the
// control shows it in a property frame under its caption "General".
class CVantorPropPage : public QWidget, public Com::IControl
{
    Q_OBJECT

public:
    static constexpr const char *ClassIdText = "{C9623A24-F9E2-4C04-BD17-0AECEB6C4013}";
    static constexpr const char *ProgId = "VANTOR.VantorPropPage.1";
    static constexpr const char *TypeName = "Vantor Property Page";
    static constexpr const char *Caption = "General";
    static constexpr const char *Text =
        "TODO: Place controls to manipulate properties of Vantor Control on this dialog.";

    class CVantorPropPageFactory : public Com::IClassFactory
    {
    public:
        Com::HRESULT CreateInstance(QWidget *parent, Com::IControl **object) override;
        Com::HRESULT LockServer(bool lock) override;
        bool UpdateRegistry(Com::Registry &registry, bool doRegister, const QString &library) const;
    };

    explicit CVantorPropPage(QWidget *parent = nullptr);
    ~CVantorPropPage() override;

    // Pixels of a length in dialog units at the 8-point base units (6 x 13 pixels per 4 x 8 units).
    static int dialogUnitsX(int units);
    static int dialogUnitsY(int units);

    QWidget *Window() override { return this; }
    Com::HRESULT SetClientSite(Com::IControlSite *) override { return Com::S_OK; }
    Com::HRESULT GetIDsOfNames(const QString &, int32_t *dispId) override;
    Com::HRESULT Invoke(int32_t, Com::InvokeKind, const QVariantList &, QVariant *result, Com::ExcepInfo *) override;
    Com::HRESULT Advise(Com::IEventSink *, uint32_t *) override { return Com::E_NOTIMPL; }
    Com::HRESULT Unadvise(uint32_t) override { return Com::CONNECT_E_NOCONNECTION; }
    Com::HRESULT DoVerb(int32_t) override { return Com::E_NOTIMPL; }
    QString ClassId() const override { return QString::fromLatin1(ClassIdText); }
    uint32_t MiscStatus() const override { return 0; }
};
