// SendOrder: the stand-in for the outside program that delivers order messages to the maker's
// order system. It plays that program's part in the demo and the tests, so it shares no code with
// the planning program.
//
//   SendOrder [order folder]
//
// The order folder is the folder the program lives in unless one is given. Every regular file
// `Out/<GUID>.xml` (at most 1 MiB) is answered with `In/<GUID>.xml` and then deleted: the order
// is taken when the settings file `SendOrder.ini` maps the message's customer number to the
// SHA-256 of its PIN (section [Customers], hexadecimal); a taken order gets the next running
// number of [General] NextOrderNumber (QSettings keeps keys without a group in [General]). Other names, links and temporary files in `Out` are left
// alone. With [General] Offline=1 nothing is answered: `Error.txt` gets one line instead. A lock
// file in the order folder lets one instance run at a time; a second one ends at once.

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSettings>
#include <QTextStream>

#include <pugixml.hpp>

#include <optional>
#include <string>

namespace {

constexpr qint64 MaxMessageBytes = 1 << 20;
constexpr QFileDevice::Permissions OwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

enum Exit { Done = 0, Failed = 1, Usage = 2, Busy = 3 };

struct Request
{
    QString customerNumber;
    QString pin;
};

struct Answer
{
    bool accepted = false;
    QString orderNumber;
    QString message;
};

void report(const QString &text) { QTextStream(stderr) << "SendOrder: " << text << Qt::endl; }

bool isMessageName(const QString &name)
{
    static const QRegularExpression form(QStringLiteral(
        "\\A\\{?[0-9A-Fa-f]{8}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{12}\\}?\\.xml\\z"));
    const QRegularExpressionMatch match = form.match(name);
    // Braces come in pairs or not at all.
    return match.hasMatch() && name.startsWith(u'{') == name.contains(u'}');
}

bool writeWhole(const QString &path, const QByteArray &bytes, QString &why)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || !file.setPermissions(OwnerOnly) || file.write(bytes) != bytes.size()
        || !file.flush()) {
        why = file.errorString();
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        why = file.errorString();
        return false;
    }
    return true;
}

QString childText(const pugi::xml_node &node) { return QString::fromUtf8(node.child_value()).trimmed(); }

// The customer number and PIN of a message, or nothing with the reason.
std::optional<Request> readRequest(const QString &path, QString &why)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        why = file.errorString();
        return std::nullopt;
    }
    const QByteArray bytes = file.read(MaxMessageBytes + 1);
    if (bytes.size() > MaxMessageBytes) {
        why = QStringLiteral("the message is larger than 1 MiB");
        return std::nullopt;
    }
    pugi::xml_document dom;
    const pugi::xml_parse_result parsed = dom.load_buffer(bytes.constData(), size_t(bytes.size()));
    if (!parsed) {
        why = QStringLiteral("%1 at offset %2").arg(QLatin1String(parsed.description())).arg(parsed.offset);
        return std::nullopt;
    }
    const pugi::xml_node checkPin =
        dom.child("Envelope").child("Body").child("CustomerOrder_Send_1").child("CustomerOrder").child("CheckPIN");
    const pugi::xml_node customer = checkPin.child("CustomerNumber");
    const pugi::xml_node pin = checkPin.child("PINCode");
    if (!customer || !pin) {
        why = QStringLiteral("it holds no CheckPIN with CustomerNumber and PINCode");
        return std::nullopt;
    }
    return Request{childText(customer), childText(pin)};
}

QByteArray answerBytes(const QString &guid, const Answer &answer)
{
    pugi::xml_document dom;
    pugi::xml_node declaration = dom.append_child(pugi::node_declaration);
    declaration.append_attribute("version").set_value("1.0");
    declaration.append_attribute("encoding").set_value("UTF-8");
    pugi::xml_node root = dom.append_child("CustomerOrder_Answer");
    root.append_attribute("identity").set_value(guid.toUtf8().constData());
    root.append_child("CheckPIN").text().set(answer.accepted ? "OK" : "FAILED");
    if (answer.accepted)
        root.append_child("Temporary_OrderNumber").text().set(answer.orderNumber.toUtf8().constData());
    root.append_child("API_Message").text().set(answer.message.toUtf8().constData());
    std::string text;
    struct Writer : pugi::xml_writer
    {
        std::string &out;
        explicit Writer(std::string &o) : out(o) {}
        void write(const void *data, size_t size) override { out.append(static_cast<const char *>(data), size); }
    } writer(text);
    dom.save(writer, "  ", pugi::format_default, pugi::encoding_utf8);
    return QByteArray::fromStdString(text);
}

// The verdict on one request; a taken order uses up the next running number.
std::optional<Answer> judge(const Request &request, QSettings &settings, QString &why)
{
    const QByteArray expected = settings.value(QStringLiteral("Customers/") + request.customerNumber).toByteArray();
    const QByteArray given = QCryptographicHash::hash(request.pin.toUtf8(), QCryptographicHash::Sha256).toHex();
    if (request.customerNumber.isEmpty() || expected.isEmpty() || expected.toLower() != given)
        return Answer{false, QString(), QStringLiteral("Customer number or PIN code is wrong.")};
    bool ok = false;
    qlonglong number = settings.value(QStringLiteral("NextOrderNumber"), 100001).toLongLong(&ok);
    if (!ok || number < 1)
        number = 100001;
    // The number is kept as used before the answer names it, so it is never handed out twice.
    settings.setValue(QStringLiteral("NextOrderNumber"), number + 1);
    settings.sync();
    if (settings.status() != QSettings::NoError) {
        why = QStringLiteral("the running number could not be kept in %1").arg(settings.fileName());
        return std::nullopt;
    }
    return Answer{true, QStringLiteral("T%1").arg(number), QStringLiteral("Order received.")};
}

int run(const QString &orderFolder)
{
    const QDir order(orderFolder);
    if (!order.exists()) {
        report(QStringLiteral("the order folder %1 does not exist").arg(orderFolder));
        return Usage;
    }
    QLockFile lock(order.filePath(QStringLiteral("SendOrder.lock")));
    if (!lock.tryLock(0)) {
        report(QStringLiteral("another SendOrder is running"));
        return Busy;
    }

    QSettings settings(order.filePath(QStringLiteral("SendOrder.ini")), QSettings::IniFormat);
    QString why;
    if (settings.value(QStringLiteral("Offline")).toInt() == 1) {
        const QByteArray line = "The order system cannot be reached: SendOrder is set offline.";
        if (!writeWhole(order.filePath(QStringLiteral("Error.txt")), line, why)) {
            report(why);
            return Failed;
        }
        return Done;
    }

    const QDir out(order.filePath(QStringLiteral("Out")));
    const QDir in(order.filePath(QStringLiteral("In")));
    if (!in.exists() && !QDir().mkdir(in.path(), OwnerOnly | QFileDevice::ExeOwner)) {
        report(QStringLiteral("the folder %1 cannot be made").arg(in.path()));
        return Failed;
    }
    int status = Done;
    const QFileInfoList entries = out.entryInfoList(QDir::Files | QDir::NoSymLinks | QDir::Hidden, QDir::Name);
    for (const QFileInfo &entry : entries) {
        if (!isMessageName(entry.fileName()) || entry.isSymLink() || !entry.isFile())
            continue;
        const QString guid = entry.completeBaseName();
        std::optional<Answer> answer;
        if (entry.size() > MaxMessageBytes) {
            answer = Answer{false, QString(), QStringLiteral("The order message could not be read: it is larger than 1 MiB.")};
        } else if (const std::optional<Request> request = readRequest(entry.filePath(), why)) {
            answer = judge(*request, settings, why);
            if (!answer) {
                report(why);
                status = Failed;
                continue;
            }
        } else {
            answer = Answer{false, QString(), QStringLiteral("The order message could not be read: %1.").arg(why)};
        }
        if (!writeWhole(in.filePath(guid + QStringLiteral(".xml")), answerBytes(guid, *answer), why)) {
            report(why);
            status = Failed;
            continue;
        }
        if (!QFile::remove(entry.filePath())) {
            report(QStringLiteral("%1 was answered but cannot be deleted").arg(entry.filePath()));
            status = Failed;
        }
    }
    return status;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    if (arguments.size() > 2) {
        report(QStringLiteral("usage: SendOrder [order folder]"));
        return Usage;
    }
    return run(arguments.size() == 2 ? arguments[1] : QCoreApplication::applicationDirPath());
}
