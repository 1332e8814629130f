/*
 * Shows a property page as a fixed-size widget holding one wrapped text label, with its geometry
 * given in dialog units and converted by fixed pixel ratios. The page counts itself with the
 * application object from construction to destruction. Its dispatch interface has no members, so
 * name lookup and Invoke always fail. Its factory builds it only on the user-interface thread and
 * registers just the class key with the library path.
 */
#include "CVantorPropPage.h"

#include "CVantorApp.h"

#include <QApplication>
#include <QLabel>
#include <QThread>

#include <new>

namespace {

// Rounded as the system maps dialog units: to the nearest pixel, halves away from zero.
int scale(int units, int numerator, int denominator)
{
    const int64_t scaled = int64_t(units) * numerator;
    // Example: scale(5, 6, 4) = (30 + 2) / 4 = 8, and scale(-5, 6, 4) = (-30 - 2) / 4 = -8.
    return int((scaled + (scaled >= 0 ? denominator / 2 : -denominator / 2)) / denominator);
}

} // namespace

CVantorPropPage::CVantorPropPage(QWidget *parent)
    : QWidget(parent)
{
    // Paired with objectDestroyed in the destructor.
    CVantorApp::instance().objectCreated();
    setObjectName(QStringLiteral("CVantorPropPage"));
    QFont pageFont = font();
    pageFont.setPointSize(8);
    setFont(pageFont);
    // 250 by 62 units gives (1500 + 2) / 4 = 375 by (806 + 4) / 8 = 101 pixels.
    setFixedSize(dialogUnitsX(250), dialogUnitsY(62));

    auto *text = new QLabel(QString::fromLatin1(Text), this);
    text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    text->setWordWrap(true);
    // This gives x 11, y 41, width 344 and height 26 pixels.
    text->setGeometry(dialogUnitsX(7), dialogUnitsY(25), dialogUnitsX(229), dialogUnitsY(16));
}

CVantorPropPage::~CVantorPropPage() { CVantorApp::instance().objectDestroyed(); }

int CVantorPropPage::dialogUnitsX(int units) { return scale(units, 6, 4); }
int CVantorPropPage::dialogUnitsY(int units) { return scale(units, 13, 8); }

Com::HRESULT CVantorPropPage::GetIDsOfNames(const QString &, int32_t *dispId)
{
    // Every name is unknown, and the id is set to -1 when the caller supplied a place for it.
    if (dispId)
        *dispId = -1;
    return Com::DISP_E_UNKNOWNNAME;
}

Com::HRESULT CVantorPropPage::Invoke(int32_t, Com::InvokeKind, const QVariantList &, QVariant *result,
                                     Com::ExcepInfo *)
{
    if (result)
        *result = QVariant();
    return Com::DISP_E_MEMBERNOTFOUND;
}

Com::HRESULT CVantorPropPage::CVantorPropPageFactory::CreateInstance(QWidget *parent, Com::IControl **object)
{
    if (!object)
        return Com::E_POINTER;
    *object = nullptr;
    // Widgets live on the application's user-interface thread only.
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()) || QThread::currentThread() != qApp->thread())
        return Com::RPC_E_WRONG_THREAD;
    try {
        *object = new CVantorPropPage(parent);
        return Com::S_OK;
    } catch (const std::bad_alloc &) {
        return Com::E_OUTOFMEMORY;
    } catch (...) {
        return Com::E_UNEXPECTED;
    }
}

Com::HRESULT CVantorPropPage::CVantorPropPageFactory::LockServer(bool lock)
{
    CVantorApp::instance().lock(lock);
    return Com::S_OK;
}

bool CVantorPropPage::CVantorPropPageFactory::UpdateRegistry(Com::Registry &registry, bool doRegister,
                                                             const QString &library) const
{
    const QString key = Com::Registry::classKey(QString::fromLatin1(ClassIdText));
    // Unregistering removes only the class key; registering needs a library path.
    if (!doRegister) {
        registry.removeTree(key);
        return true;
    }
    if (library.isEmpty())
        return false;
    registry.setValue(key, QString(), QString::fromLatin1(TypeName));
    registry.setValue(key + QStringLiteral("\\InprocServer32"), QString(), library);
    return true;
}
