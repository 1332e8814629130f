#include "modMain.h"

namespace modMain {

Outcome Main(const QStringList &arguments)
{
    Q_UNUSED(arguments);
    return Outcome{false, 0};
}

} // namespace modMain
