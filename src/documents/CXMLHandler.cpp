#include "CXMLHandler.h"

#include "AtomicFile.h"
#include "CConfiguration.h"
#include "CDBCon.h"
#include "CLanguage.h"
#include "CSornDocument.h"
#include "Conversions.h"
#include "ErrorFrame.h"
#include "MessageService.h"
#include "OpenProject.h"
#include "OrderGuid.h"
#include "ProgramFolder.h"
#include "ProjectPrinter.h"
#include "SornError.h"
#include "SornProject.h"
#include "TextTranslator.h"
#include "XmlElements.h"
#include "modDate.h"
#include "modError.h"
#include "modLanguage.h"
#include "modMain.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <pugixml.hpp>

#include <exception>
#include <memory>
#include <string>

namespace {

// The order message is owner-only, in owner-only folders: it holds the PIN.
constexpr QFileDevice::Permissions MessagePermissions = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
constexpr QFileDevice::Permissions FolderPermissions =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;

const char *const SchemaFile = "MBM_Envelope_1_MBM_CustomerOrder_Send_1.xsd";

// The number of characters (code points) of a text.
qsizetype characterCount(const QString &text)
{
    qsizetype count = 0;
    for (qsizetype i = 0; i < text.size(); ++i, ++count)
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
    return count;
}

// The first n characters (code points) of a text; a character outside the basic plane stays whole.
QString firstChars(const QString &text, qsizetype n)
{
    qsizetype units = 0;
    for (qsizetype chars = 0; units < text.size() && chars < n; ++chars)
        units += (text[units].isHighSurrogate() && units + 1 < text.size() && text[units + 1].isLowSurrogate()) ? 2 : 1;
    return text.left(units);
}

// The error box of a builder or of WriteXMLFile: the procedure and its step (a blank for a
// procedure without numbered steps), and the failure's description.
void showFailure(const char *procedure, int32_t line, std::exception_ptr failure)
{
    const QString module = QStringLiteral("CXMLHandler:") + QLatin1String(procedure) + QStringLiteral(" at line ")
                           + (line > 0 ? QString::number(line) : QStringLiteral(" "));
    ErrorFrame frame("CXMLHandler", procedure);
    frame.step(line);
    frame.report(failure, module, QString());
}

// Runs a builder: its failure is shown with the builder's step (0: none) and gives false.
template <typename Body>
bool framed(const char *procedure, Body &&body)
{
    int32_t line = 0;
    try {
        body(line);
        return true;
    } catch (...) {
        showFailure(procedure, line, std::current_exception());
        return false;
    }
}

pugi::xml_node attach(pugi::xml_node parent, const char *name)
{
    pugi::xml_node child = parent.append_child(name);
    if (!child)
        raiseError(ErrNo::OutOfMemory, QStringLiteral("The element %1 could not be made.").arg(QLatin1String(name)));
    return child;
}

// The numbered steps of a builder: an element takes one number for being made, one for its text
// or attribute when it has one, and one for being attached, ten apart; `line` is the step under way.
class Steps
{
public:
    Steps(int32_t &line, int32_t first) : line_(line), next_(first) {}

    // An element that holds other elements, or nothing.
    pugi::xml_node node(pugi::xml_node parent, const char *name)
    {
        take();
        take();
        return attach(parent, name);
    }

    // An element with a text, which is worked out at its own step.
    template <typename Value>
    pugi::xml_node text(pugi::xml_node parent, const char *name, Value &&value)
    {
        take();
        take();
        const QByteArray bytes = QString(value()).toUtf8();
        take();
        pugi::xml_node element = attach(parent, name);
        if (!bytes.isEmpty() && !element.text().set(bytes.constData()))
            raiseError(ErrNo::OutOfMemory, QStringLiteral("The text of %1 could not be set.").arg(QLatin1String(name)));
        return element;
    }

    pugi::xml_node fixedText(pugi::xml_node parent, const char *name, const char *value)
    {
        return text(parent, name, [value] { return QString::fromLatin1(value); });
    }

    // An element with one attribute.
    pugi::xml_node attribute(pugi::xml_node parent, const char *name, const char *attributeName, const QString &value)
    {
        take();
        take();
        take();
        pugi::xml_node element = attach(parent, name);
        element.append_attribute(attributeName).set_value(value.toUtf8().constData());
        return element;
    }

private:
    void take()
    {
        line_ = next_;
        next_ += 10;
    }

    int32_t &line_;
    int32_t next_;
};

QString decimal(int32_t value) { return QString::number(value); }

// A length rounded to a whole number, halves to even, as the message writes it.
QString roundedLength(float millimetres) { return decimal(Conv::toLong(double(millimetres))); }

QString setting(const char *key)
{
    const QString value = gConfig().GetKeyValue(QLatin1String(key));
    if (value.trimmed().isEmpty())
        raiseError(SornError::OwnError,
                   QStringLiteral("The configuration file sorn.ini sets no %1 for the order messages.").arg(QLatin1String(key)));
    return value;
}

struct StringWriter : pugi::xml_writer
{
    std::string bytes;
    void write(const void *data, size_t size) override { bytes.append(static_cast<const char *>(data), size); }
};

QByteArray serialize(const pugi::xml_document &dom)
{
    StringWriter writer;
    dom.save(writer, "", pugi::format_raw, pugi::encoding_utf8);
    return QByteArray(writer.bytes.data(), qsizetype(writer.bytes.size()));
}

// The order's guid into the envelope header's identity of a message built before it was known.
void setIdentity(pugi::xml_document &dom, const QString &guid)
{
    pugi::xml_node identity =
        dom.child("Envelope").child("Header").child("env:properties").child("env:identity");
    if (!identity || !identity.text().set(guid.toUtf8().constData()))
        raiseError(SornError::OwnError, QStringLiteral("The order message has no identity to give the guid %1.").arg(guid));
}

// --- A send that ended early --------------------------------------------------------------------

// What the user and the log were told of staged messages that could not be finished, in this run
// of the program: the problems logged, and the orders (guids) the user was told wait to be sent.
struct StagedReports
{
    QSet<QString> logged;
    QSet<QString> told;
};

StagedReports &stagedReports()
{
    static std::unique_ptr<StagedReports> reports;
    if (!reports) {
        reports = std::make_unique<StagedReports>();
        modMain::AddReleaseHook([] { reports.reset(); });
    }
    return *reports;
}

std::function<void()> &claimedHook()
{
    static std::function<void()> hook;
    return hook;
}

// The largest staged message read for its order number.
constexpr qint64 MaxStagedBytes = 16 << 20;

// The order number (CUOR) a staged message carries; empty when it names none or cannot be read.
QString orderNumberOfMessage(const QString &stagedPath)
{
    try {
        QFile file(stagedPath);
        if (!file.open(QIODevice::ReadOnly) || file.size() > MaxStagedBytes)
            return QString();
        const QByteArray bytes = file.readAll();
        pugi::xml_document dom;
        if (!dom.load_buffer(bytes.constData(), size_t(bytes.size())))
            return QString();
        const auto [orderNo] = XmlElements::firstNamed<1>(dom, {"CUOR"});
        return QString::fromUtf8(orderNo.text().get()).trimmed();
    } catch (...) {
        return QString();
    }
}

// Tells the user, once per run of the program and order, that the archived order waits to be sent
// and why (`why`, on a line of its own). An order is named by its number, else by its guid. A
// `logNote` (the error log cannot be written) follows after an empty line, in a box of its own
// when the order has been told already.
void tellWaiting(const QString &guid, const QString &orderNo, const QString &why, const QString &logNote = QString())
{
    StagedReports &reports = stagedReports();
    if (reports.told.contains(guid)) {
        if (!logNote.isEmpty())
            Msg::box(logNote, Msg::OkOnly + Msg::Exclamation);
        return;
    }
    const QString text = modLanguage::ReplaceAll(
        TextTranslator::installed().TranslateControl(QStringLiteral("ORDER_WAITS_TO_BE_SENT")), QStringLiteral("%MW%"),
        orderNo.isEmpty() ? guid : orderNo);
    reports.told.insert(guid);
    Msg::box(text + QStringLiteral("\r\n") + why + (logNote.isEmpty() ? QString() : QStringLiteral("\r\n\r\n") + logNote),
             Msg::OkOnly + Msg::Exclamation);
}

// --- The answer ----------------------------------------------------------------------------------

[[noreturn]] void answerError(const QString &text) { raiseError(SornError::OwnError, text); }

// All character data below an element, joined in document order, with blanks, tabs, CR and LF
// trimmed at both ends. The tree's depth is bounded already (XmlElements::firstNamed).
QString characterData(const pugi::xml_node &element)
{
    std::string text;
    XmlElements::walk(element, 0, [&](const pugi::xml_node &node, int) {
        if (node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata)
            text += node.value();
        return true;
    });
    const size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return QString();
    const size_t last = text.find_last_not_of(" \t\r\n");
    return QString::fromUtf8(text.data() + first, qsizetype(last - first + 1));
}

bool isControl(QChar c) { return c.category() == QChar::Other_Control; }

// The message text as it is shown (plain text): control characters other than line breaks and
// tabs dropped, at most MaxMessageChars characters.
QString plainMessage(const QString &text)
{
    QString kept;
    kept.reserve(text.size());
    for (const QChar c : text)
        if (!isControl(c) || c == u'\n' || c == u'\r' || c == u'\t')
            kept += c;
    return firstChars(kept, CXMLHandler::MaxMessageChars);
}

} // namespace

// --- Sending -------------------------------------------------------------------------------------

CXMLHandler::CXMLHandler()
    : CXMLHandler([] { return QDateTime::currentDateTime(); },
                  [](const QString &prompt, const QString &title) { return Msg::service().maskedInput(prompt, title); })
{
}

CXMLHandler::CXMLHandler(Clock clock, PinPrompt pinPrompt) : clock_(std::move(clock)), pinPrompt_(std::move(pinPrompt)) {}

void CXMLHandler::SendOrder() { WriteXMLFile(); }

QString CXMLHandler::WriteXMLFile()
{
    int32_t line = 0;
    CSornDocument document;
    try {
        line = 20;
        const std::shared_ptr<SornProject> project = gProject();
        if (!project)
            raiseError(ErrNo::ObjectNotSet, QStringLiteral("No project is open."));
        document.CreateDocument(*project);

        line = 40;
        if (TellIfSent(*project))
            return QString();

        // The PIN comes first: nothing is stored while its box is open, and a cancelled box sends
        // nothing.
        line = 80;
        reached(SendStep::AskingPin);
        TextTranslator &translator = TextTranslator::installed();
        const std::optional<QString> typed = pinPrompt_(translator.TranslateControl(QStringLiteral("WRITE_PIN_CODE")),
                                                        translator.TranslateControl(QStringLiteral("SEND_ORDER")));
        if (!typed)
            return QString();
        const QString pin = typed->trimmed().toUpper();

        line = 110;
        const QString orderFolder = ProgramFolder::file(QStringLiteral("\\Order"));
        const QString folder = ProgramFolder::inside(orderFolder, QStringLiteral("Out"));
        line = 120;
        if (!QFileInfo(folder).isDir()) {
            // One level only: the Order folder must exist.
            line = 140;
            if (!QDir().mkdir(folder, FolderPermissions))
                raiseError(ErrNo::PathNotFound, QStringLiteral("The folder %1 could not be made in %2.").arg(QStringLiteral("Out"), orderFolder));
        }

        // The whole message is built before anything is stored, so that no builder's box waits
        // while the archive's transaction is open; the guid goes in once the database has given it.
        pugi::xml_document dom;
        if (!BuildDom(dom, document, pin, line))
            return QString(); // the builder has shown why

        // The order's rows and its message in one step: the message is on the disk under a
        // temporary name before the rows are committed, and takes its name right after the commit.
        // A program stopped before the commit leaves neither.
        line = 70;
        QString path;
        std::optional<AtomicFile::StagedFile> message;
        const bool archived = document.SaveDocument([&] {
            reached(SendStep::Archived);
            line = 90;
            if (!OrderGuid::isValid(document.gGUID))
                raiseError(SornError::OwnError, QStringLiteral("The archived order has no GUID."));
            line = 100;
            const QString fileName = document.gGUID + QStringLiteral(".xml");
            line = 160;
            path = ProgramFolder::inside(folder, fileName);
            line = 410;
            setIdentity(dom, document.gGUID);
            message.emplace(ProgramFolder::inside(folder, document.gGUID + QLatin1String(StagedSuffix)), path,
                            MessagePermissions);
            message->write(serialize(dom));
            reached(SendStep::MessageWritten);
        });
        if (!archived)
            return QString(); // it has shown why
        reached(SendStep::Committed);
        try {
            message->commit();
        } catch (...) {
            const std::exception_ptr failure = std::current_exception();
            // Nothing stays archived for a message that was not written.
            const int32_t archiveId = document.gProjectId;
            // A log that cannot be written is told in the one box below.
            QString logNote;
            if (document.RemoveDocument(false, &logNote)) {
                showFailure("WriteXMLFile", line, failure);
                return QString();
            }
            // An order that cannot be taken back keeps its staged message, which is given its name
            // at the next start or run of the order timer: the order is sent after all. The user is
            // told so, not that it failed, and the project counts as sent, so that it is not sent a
            // second time.
            ErrorFrame frame("CXMLHandler", "WriteXMLFile");
            frame.step(line);
            logNote += frame.logBeforeBox(failure);
            message->keep();
            project->gProjectId = archiveId;
            tellWaiting(document.gGUID, document.gOrderNo, describeFailure(failure).description, logNote);
            return QString();
        }
        // From now on the project counts as sent.
        project->gProjectId = document.gProjectId;
        line = 420;
        return path;
    } catch (...) {
        showFailure("WriteXMLFile", line, std::current_exception());
        return QString();
    }
}

std::vector<CXMLHandler::StagedProblem> CXMLHandler::FinishStaged()
{
    std::vector<StagedProblem> problems;
    const QString folder = ProgramFolder::inside(ProgramFolder::file(QStringLiteral("\\Order")), QStringLiteral("Out"));
    if (!QFileInfo(folder).isDir())
        return problems;
    AtomicFile::removeAbandoned(folder);
    const QString suffix = QLatin1String(StagedSuffix);
    const QFileInfoList staged =
        QDir(folder).entryInfoList({QStringLiteral("*") + suffix}, QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    // Why the archive did not answer, once it did not: it is not asked again in this call, so that a
    // locked archive costs one wait, not one per message.
    bool archiveFailed = false;
    QString unanswered;
    for (const QFileInfo &file : staged) {
        const QString name = file.fileName();
        const QString guid = name.left(name.size() - suffix.size());
        if (file.isSymLink() || !OrderGuid::isValid(guid))
            continue;
        const QString stagedPath = file.filePath();
        const AtomicFile::Claim claim(stagedPath);
        try {
            if (!claim.held() && claim.failure().isEmpty())
                continue; // a send or another program is at work on it
            if (!claim.held())
                raiseError(ErrNo::PathFileAccess, claim.failure());
            if (claimedHook())
                claimedHook()();
            if (!archiveFailed) {
                // The query's failure is this recovery's to report, not the connection's box.
                CDBCon::ErrorBoxHold hold;
                const ResultSet order =
                    gCon().GetRecordset(QStringLiteral("select count(*) from projects where guid = ?"), {guid});
                const bool known = order.isValid() && !order.atEnd();
                const bool archived = known && Conv::toLong(order.value(0)) > 0;
                hold.discard();
                if (!known) {
                    archiveFailed = true;
                    unanswered = CDBCon::LastError();
                } else if (archived)
                    AtomicFile::place(stagedPath, ProgramFolder::inside(folder, guid + QStringLiteral(".xml")));
                else if (!QFile::remove(stagedPath))
                    raiseError(ErrNo::PathFileAccess, QStringLiteral("The staged message %1 of an order that was not archived "
                                                                     "could not be removed.")
                                                          .arg(stagedPath));
            }
            if (archiveFailed)
                raiseError(SornError::OwnError,
                           QStringLiteral("The archive could not be asked for the order %1: %2").arg(guid, unanswered));
        } catch (...) {
            // Where no lock keeps two programs from claiming one staged message, the other may have
            // named or removed it first: it is finished.
            if (claim.gone())
                continue;
            problems.push_back({guid, orderNumberOfMessage(stagedPath),
                                QStringLiteral("The staged message %1 could not be finished: %2")
                                    .arg(stagedPath, describeFailure(std::current_exception()).description)});
        }
    }
    return problems;
}

void CXMLHandler::setClaimedHook(std::function<void()> hook) { claimedHook() = std::move(hook); }

QStringList CXMLHandler::FinishStagedMessages()
{
    QStringList descriptions;
    for (const StagedProblem &problem : FinishStaged())
        descriptions << problem.description;
    return descriptions;
}

void CXMLHandler::FinishAndReportStaged(const QString &module, const QString &procedure, int32_t step)
{
    for (const StagedProblem &problem : FinishStaged()) {
        StagedReports &reports = stagedReports();
        // A log that cannot be written is told in the order's box.
        QString logNote;
        if (!reports.logged.contains(problem.description)) {
            reports.logged.insert(problem.description);
            logNote = modError::LogErrorBeforeBox(SornError::OwnError, problem.description, QStringLiteral("sorn"), step,
                                                  module, procedure);
        }
        tellWaiting(problem.guid, problem.orderNo, problem.description, logNote);
    }
}

bool CXMLHandler::TellIfSent(const SornProject &project)
{
    if (project.gProjectId <= 0)
        return false;
    Msg::box(TextTranslator::installed().TranslateControl(QStringLiteral("ORDER_ALREADY_SENT")), Msg::OkOnly);
    return true;
}

void CXMLHandler::setStepHook(StepHook hook) { stepHook_ = std::move(hook); }

void CXMLHandler::reached(SendStep step) const
{
    if (stepHook_)
        stepHook_(step);
}

std::optional<QByteArray> CXMLHandler::BuildMessage(const CSornDocument &document, const QString &pin, int32_t &line) const
{
    pugi::xml_document dom;
    if (!BuildDom(dom, document, pin, line))
        return std::nullopt;
    return serialize(dom);
}

bool CXMLHandler::BuildDom(pugi::xml_document &dom, const CSornDocument &document, const QString &pin, int32_t &line) const
{
    line = 170;
    dom.reset();
    line = 180;
    pugi::xml_node declaration = dom.append_child(pugi::node_declaration);
    line = 190;
    declaration.append_attribute("version").set_value("1.0");
    declaration.append_attribute("encoding").set_value("UTF-8");
    line = 200;

    line = 210;
    pugi::xml_node envelope = attach(dom, "Envelope");
    line = 220;
    const QString host = setting("OrderNamespaceHost");
    const QString messageUri = host + QStringLiteral("/MBM");
    envelope.append_attribute("xmlns").set_value(messageUri.toUtf8().constData());
    line = 230;
    envelope.append_attribute("xmlns:env").set_value((host + QStringLiteral("/MBM_Envelope")).toUtf8().constData());
    line = 240;
    envelope.append_attribute("xmlns:xsi").set_value("http://www.w3.org/2001/XMLSchema-instance");
    line = 250;
    const QString schemaLocation = messageUri + u' ' + setting("OrderSchemaFolder") + u'/' + QLatin1String(SchemaFile);
    envelope.append_attribute("xsi:schemaLocation").set_value(schemaLocation.toUtf8().constData());
    line = 260;

    line = 270;
    if (!CreateXMLHandler(envelope, document.gGUID))
        return false;

    Steps bodySteps(line, 280);
    pugi::xml_node body = bodySteps.node(envelope, "Body");
    pugi::xml_node sendOrder = bodySteps.node(body, "CustomerOrder_Send_1");
    pugi::xml_node customerOrder = bodySteps.node(sendOrder, "CustomerOrder");
    pugi::xml_node checkPin = bodySteps.node(customerOrder, "CheckPIN");
    line = 360;
    if (!AddCheckPIN(checkPin, document, pin))
        return false;
    Steps sendSteps(line, 370);
    pugi::xml_node send = sendSteps.node(customerOrder, "Send");
    line = 390;
    if (!AddCustomerInfo(send, document))
        return false;
    line = 400;
    if (!AddArticles(send, document))
        return false;

    return true;
}

bool CXMLHandler::CreateXMLHandler(pugi::xml_node &envelope, const QString &guid) const
{
    return framed("CreateXMLHandler", [&](int32_t &line) {
        line = 20;
        QString reference;
        if (gRegionId() == 4) {
            line = 30;
            reference = QStringLiteral("#QZOrder_Visma_In@1");
        } else {
            line = 50;
            reference = QStringLiteral("#QZOrder_In@1");
        }
        Steps steps(line, 70);
        pugi::xml_node header = steps.node(envelope, "Header");
        pugi::xml_node delivery = steps.node(header, "env:delivery");
        pugi::xml_node to = steps.node(delivery, "env:to");
        steps.fixedText(to, "env:address", "SORN");
        pugi::xml_node from = steps.node(delivery, "env:from");
        steps.fixedText(from, "env:address", "QZ");
        pugi::xml_node reliability = steps.node(delivery, "env:reliability");
        steps.node(reliability, "env:sendReceiptTo");
        steps.node(reliability, "env:receiptRequiredBy");
        pugi::xml_node properties = steps.node(header, "env:properties");
        steps.text(properties, "env:identity", [&] { return guid; });
        steps.text(properties, "env:sentAt", [&] { return clock_().toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss")); });
        steps.node(properties, "env:expiresAt");
        steps.node(properties, "env:topic");
        pugi::xml_node manifest = steps.node(header, "env:manifest");
        pugi::xml_node referenceNode = steps.attribute(manifest, "env:reference", "uri", reference);
        steps.node(referenceNode, "env:description");
        pugi::xml_node process = steps.node(header, "env:process");
        steps.node(process, "env:type");
        steps.node(process, "env:instance");
        steps.node(process, "env:handle");
        pugi::xml_node signature = steps.node(header, "env:signature");
        steps.node(signature, "env:signatureID");
        steps.node(signature, "env:signatureValue");
    });
}

bool CXMLHandler::AddCheckPIN(pugi::xml_node &checkPin, const CSornDocument &document, const QString &pin) const
{
    return framed("AddCheckPIN", [&](int32_t &line) {
        Steps steps(line, 20);
        steps.text(checkPin, "CustomerNumber", [&] { return firstChars(document.gCustNo, 10); });
        steps.text(checkPin, "PINCode", [&] { return firstChars(pin, 10); });
    });
}

bool CXMLHandler::AddCustomerInfo(pugi::xml_node &send, const CSornDocument &document) const
{
    bool addressAdded = true;
    const bool headerAdded = framed("AddCustomerInfo", [&](int32_t &line) {
        Steps steps(line, 30);
        pugi::xml_node header = steps.node(send, "Header");
        steps.text(header, "CUNO", [&] { return firstChars(document.gCustNo, 10); });
        steps.text(header, "RLDT", [&] { return FormatOrderDate(document.gDeliveryDate, document.gDateformat); });
        steps.text(header, "CUOR", [&] { return firstChars(document.gOrderNo, 20); });
        steps.text(header, "YREF", [&] { return firstChars(document.gSalesman, 30); });
        steps.text(header, "DSTX", [&] { return firstChars(document.gGoodsMark, 36); });
        steps.text(header, "Height", [&] { return decimal(document.gHeight); });
        steps.text(header, "Width", [&] { return decimal(document.gTotalWidth); });
        steps.fixedText(header, "Doors", "1");
        line = 290;
        if (document.gDeliveryAddrIsCustomer == 1) {
            line = 300;
            addressAdded = AddAddress(send, document);
        }
    });
    return headerAdded && addressAdded;
}

bool CXMLHandler::AddAddress(pugi::xml_node &send, const CSornDocument &document) const
{
    return framed("AddAddress", [&](int32_t &) {
        int32_t unnumbered = 0; // the procedure numbers no steps
        Steps steps(unnumbered, 10);
        pugi::xml_node address = steps.node(send, "Address");
        steps.text(address, "CUNM", [&] { return firstChars(document.gCustName, 36); });
        // Compared with the empty text exactly: an address of blanks is an address.
        if (!document.gGoodsAddress.isEmpty()) {
            steps.text(address, "CUA1", [&] { return document.gGoodsAddress; });
            steps.text(address, "CUA2", [&] { return document.gGoodsAddressLine2; });
            steps.text(address, "CUA3", [&] { return document.gGoodsAddressZip + u' ' + document.gGoodsAddressCity; });
            steps.text(address, "CUA4", [&] { return document.gGoodsAddressAdditional; });
        }
        steps.text(address, "PONO", [&] { return document.gGoodsAddressZip; });
        steps.text(address, "PHNO", [&] { return firstChars(document.gCustPhone, 16); });
    });
}

bool CXMLHandler::AddArticles(pugi::xml_node &send, const CSornDocument &document) const
{
    return framed("AddArticles", [&](int32_t &) {
        int32_t unnumbered = 0; // the procedure numbers no steps
        Steps steps(unnumbered, 10);
        for (const std::vector<CEDArticle> *list : {&document.gArticles, &document.gAccessories}) {
            for (const CEDArticle &entry : *list) {
                pugi::xml_node detail = steps.node(send, "Detail");
                pugi::xml_node lineNode = steps.node(detail, "Line");
                steps.text(lineNode, "ITNO", [&] { return firstChars(gLanguage().TranslateArticleNo(entry.gId), 10); });
                steps.text(lineNode, "ORQT", [&] { return firstChars(decimal(entry.gAmount), 16); });
                const QString length = roundedLength(entry.gCutoffLength);
                steps.text(lineNode, "PROJ", [&] { return length; });
                steps.text(lineNode, "ELN6", [&] { return roundedLength(entry.gCutoffHeight); });
                steps.fixedText(lineNode, "ELN2", "1");
                // Tested before rounding: 0.4 mm gives a text block with "0".
                if (entry.gCutoffLength > 0) {
                    pugi::xml_node textBlock = steps.node(detail, "TextBlock");
                    steps.text(textBlock, "PARM", [&] { return firstChars(length, 240); });
                }
            }
        }
    });
}

QString CXMLHandler::FormatOrderDate(const QString &dateText, const QString &dateFormat) const
{
    const QDate date = modDate::ParseDateByFormat(dateText, dateFormat);
    const QString century = QString::number(clock_().date().year()).left(2);
    return century + date.toString(QStringLiteral("yyMMdd"));
}

QString CXMLHandler::GetAddressLine(const QString &text, int32_t lineNo)
{
    if (lineNo < 1)
        return QString();
    const QStringList lines = text.split(QStringLiteral("\r\n"));
    return lineNo <= lines.size() ? lines[lineNo - 1] : QString();
}

void CXMLHandler::PrintOrderCopies()
{
    SornProject &project = openProject();
    for (int copy = 0; copy < 2; ++copy)
        ProjectPrinter::installed()(project, nullptr, true);
}

// --- The answer ----------------------------------------------------------------------------------

bool CXMLHandler::ReadXMLFileCheckPIN(const QString &fileName, QString &orderNo, QString &message)
{
    const QFileInfo info(fileName);
    if (info.isSymLink())
        answerError(QStringLiteral("The order answer %1 is a symbolic link, not a file.").arg(fileName));
    if (!info.exists())
        answerError(QStringLiteral("The order answer %1 does not exist.").arg(fileName));
    if (!info.isFile())
        answerError(QStringLiteral("The order answer %1 is not a regular file.").arg(fileName));
    if (info.size() > MaxAnswerBytes)
        answerError(QStringLiteral("The order answer %1 is larger than %2 bytes.").arg(fileName).arg(MaxAnswerBytes));
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        answerError(QStringLiteral("The order answer %1 cannot be read: %2").arg(fileName, file.errorString()));
    const QByteArray bytes = file.read(MaxAnswerBytes + 1);
    if (file.error() != QFileDevice::NoError)
        answerError(QStringLiteral("The order answer %1 cannot be read: %2").arg(fileName, file.errorString()));
    return ReadAnswer(bytes, orderNo, message);
}

bool CXMLHandler::ReadAnswer(const QByteArray &bytes, QString &orderNo, QString &message)
{
    if (bytes.size() > MaxAnswerBytes)
        answerError(QStringLiteral("The order answer is larger than %1 bytes.").arg(MaxAnswerBytes));
    pugi::xml_document dom;
    // Default parsing: no DOCTYPE, no entities but the five of XML and character references.
    // Blank character data stays, so that text split by an element joins as written.
    const pugi::xml_parse_result parsed =
        dom.load_buffer(bytes.constData(), size_t(bytes.size()), pugi::parse_default | pugi::parse_ws_pcdata);
    if (!parsed)
        answerError(QStringLiteral("The order answer is not well-formed XML: %1 at offset %2.")
                        .arg(QLatin1String(parsed.description()))
                        .arg(parsed.offset));
    const auto [verdict, number, apiMessage] =
        XmlElements::firstNamed<3>(dom, {"CheckPIN", "Temporary_OrderNumber", "API_Message"});
    if (!verdict)
        answerError(QStringLiteral("The order answer holds no CheckPIN element."));
    const bool accepted = characterData(verdict) == QLatin1String("OK");
    QString newOrderNo = orderNo;
    if (accepted) {
        if (!number)
            answerError(QStringLiteral("The order answer accepts the order but holds no Temporary_OrderNumber element."));
        newOrderNo = characterData(number);
        if (characterCount(newOrderNo) > MaxOrderNoChars)
            answerError(QStringLiteral("The order number of the answer is longer than %1 characters.").arg(MaxOrderNoChars));
        for (const QChar c : newOrderNo)
            if (isControl(c))
                answerError(QStringLiteral("The order number of the answer holds a control character."));
    }
    if (!apiMessage)
        answerError(QStringLiteral("The order answer holds no API_Message element."));
    message = plainMessage(characterData(apiMessage));
    orderNo = newOrderNo;
    return accepted;
}
