// regcontrol [-u] <library>: registers (or with -u unregisters) a control library by calling its
// own registration entry point, and prints the result. The library writes the control registry:
// SORN_CONTROLS when set, else controls.reg beside the library.
#include "ComStandIn.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibrary>

#include <cstdio>

namespace {

void print(FILE *stream, const QString &text) { std::fputs(qPrintable(text + QLatin1Char('\n')), stream); }

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QStringList args = QCoreApplication::arguments().mid(1);
    const bool unregister = !args.isEmpty() && args.first() == QLatin1String("-u");
    if (unregister)
        args.removeFirst();
    if (args.size() != 1 || args.first().startsWith(QLatin1Char('-'))) {
        print(stderr, QStringLiteral("usage: regcontrol [-u] <library>"));
        return 2;
    }

    const QString path = QFileInfo(args.first()).absoluteFilePath();
    QLibrary library(path);
    if (!library.load()) {
        print(stderr, QStringLiteral("%1: cannot load: %2").arg(path, library.errorString()));
        return 1;
    }
    const char *entry = unregister ? "DllUnregisterServer" : "DllRegisterServer";
    const auto function = reinterpret_cast<Com::DllRegisterServerFn>(library.resolve(entry));
    if (!function) {
        print(stderr, QStringLiteral("%1: no entry point %2").arg(path, QLatin1String(entry)));
        return 1;
    }

    const Com::HRESULT result = function();
    const QString code = QStringLiteral("0x") + QString::number(uint32_t(result), 16).toUpper().rightJustified(8, QLatin1Char('0'));
    if (Com::failed(result)) {
        print(stderr, QStringLiteral("%1 in %2 failed: %3 (%4)").arg(QLatin1String(entry), path, Com::resultText(result), code));
        return 1;
    }
    print(stdout, QStringLiteral("%1 in %2 succeeded.").arg(QLatin1String(entry), path));
    return 0;
}
