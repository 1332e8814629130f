// Order answers from outside: bytes into a verdict, an order number and a message, or the
// program's own error. A failure leaves both texts as they were; a verdict keeps the bounds of
// the order number and the message.

#include "CXMLHandler.h"
#include "SornError.h"

#include <cstdint>
#include <cstdlib>

namespace {

bool hasControl(const QString &text, bool lineBreaksAllowed)
{
    for (const QChar c : text)
        if (c.category() == QChar::Other_Control && !(lineBreaksAllowed && (c == u'\n' || c == u'\r' || c == u'\t')))
            return true;
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    const QString before = QStringLiteral("before");
    QString orderNo = before;
    QString message = before;
    try {
        const bool accepted = CXMLHandler::ReadAnswer(bytes, orderNo, message);
        if (!accepted && orderNo != before)
            std::abort();
        if (accepted && (orderNo.toUcs4().size() > CXMLHandler::MaxOrderNoChars || hasControl(orderNo, false)))
            std::abort();
        if (message.toUcs4().size() > CXMLHandler::MaxMessageChars || hasControl(message, true))
            std::abort();
    } catch (const SornError &e) {
        if (e.number() != SornError::OwnError || orderNo != before || message != before)
            std::abort();
    }
    return 0;
}
