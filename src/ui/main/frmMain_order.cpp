// Sending the open project as an order, and the order timer that follows the sent orders through
// the exchange folder: it confirms accepted orders with their batch number, reports refused ones
// and sets their answers aside, starts the outside sender and shows its error text once.
#include "frmMain.h"

#include "CDBCon.h"
#include "CSornDocument.h"
#include "CXMLHandler.h"
#include "Conversions.h"
#include "CustomerRules.h"
#include "ErrorFrame.h"
#include "MessageService.h"
#include "OpenProject.h"
#include "OrderGuid.h"
#include "ProcessStarter.h"
#include "ProgramFolder.h"
#include "SornError.h"
#include "SornProject.h"
#include "TextFile.h"
#include "TextTranslator.h"
#include "modError.h"
#include "modLanguage.h"
#include "modMain.h"

#include <QComboBox>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>

#include <limits>
#include <vector>

namespace {

// Ticks of the order timer between two runs: a run comes on the tick after 15.
constexpr int32_t TicksPerRun = 15;
// An answer the sender changed this recently may still be being written: a malformed one waits.
constexpr qint64 YoungAnswerSeconds = 16;
// Texts from outside (an answer's message, the sender's error line) are cut to this many
// characters before they are shown.
constexpr qsizetype MaxOutsideTextChars = 1000;
// The part of the sender's error file that is read: its first line is all that is shown.
constexpr qint64 MaxErrorTextBytes = 64 * 1024;

const char *const Module = "frmMain";
const char *const TimerProcedure = "timerSendOrder_Timer";

// The first characters of a text from outside, a character outside the basic plane kept whole.
QString outsideText(const QString &text)
{
    if (text.size() <= MaxOutsideTextChars)
        return text;
    qsizetype units = 0;
    for (qsizetype chars = 0; units < text.size() && chars < MaxOutsideTextChars; ++chars)
        units += (text[units].isHighSurrogate() && units + 1 < text.size() && text[units + 1].isLowSurrogate()) ? 2 : 1;
    return text.left(units);
}

bool taken(const QString &path)
{
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

// `stem`.xml in the folder, or `stem`-2.xml, -3 ... when that name is taken.
QString freeName(const QString &folder, const QString &stem)
{
    QString path = ProgramFolder::inside(folder, stem + QStringLiteral(".xml"));
    for (int n = 2; taken(path); ++n) {
        if (n > 10000)
            raiseError(ErrNo::PathFileAccess, QStringLiteral("No free name for %1 in %2.").arg(stem, folder));
        path = ProgramFolder::inside(folder, stem + u'-' + QString::number(n) + QStringLiteral(".xml"));
    }
    return path;
}

// Moves an answer to the first free name `stem`.xml, `stem`-2.xml ... in the folder; the path it
// was put at. The move never replaces a file, and it is the answer's claim: when another program
// moved the answer first, the result is empty. Any other failure raises.
QString moveToFreeName(const QString &from, const QString &folder, const QString &stem)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString to = freeName(folder, stem);
        if (QFile::rename(from, to))
            return to;
        if (!taken(from))
            return QString(); // another program took it
        if (!taken(to))
            raiseError(ErrNo::PathFileAccess, QStringLiteral("The order answer %1 could not be moved to %2.").arg(from, to));
        // Another program put a file at that name in the meantime: the next free one.
    }
    raiseError(ErrNo::PathFileAccess, QStringLiteral("No free name for %1 in %2.").arg(stem, folder));
}

// An order that waits for its answer.
struct WaitingOrder
{
    int32_t id = 0;
    QString guid;
};

std::vector<WaitingOrder> waitingOrders()
{
    std::vector<WaitingOrder> orders;
    // NULL is not 0: such a row is not followed. Nor is a row whose id no order of the archive has.
    ResultSet rows = gCon().GetRecordset(QStringLiteral("select id, guid from projects where order_confirmed = 0 and ")
                                         + CSornDocument::KeptIdCondition(QStringLiteral("id")));
    for (; !rows.atEnd(); rows.next())
        orders.push_back({Conv::toLong(rows.value(QStringLiteral("id"))), rows.value(QStringLiteral("guid")).toString()});
    return orders;
}

// The reseller's order number of an archived order (the largest, when there are several); empty
// when it has none.
QString orderNumberOf(int32_t id)
{
    ResultSet row = gCon().GetRecordset(
        QStringLiteral("select max(sval) as order_no from pp_values where project_id = ? and pp_id = 16"), {id});
    return row.atEnd() ? QString() : row.value(QStringLiteral("order_no")).toString();
}

// Confirms an order with its batch order number in one transaction; false, with nothing
// changed, when the order no longer waits (another program on the same archive confirmed it
// first: the confirmation is the answer's claim). The database's failure is raised once the
// transaction has been rolled back.
bool confirmOrder(int32_t id, const QString &batchOrderNo)
{
    CDBCon &con = gCon();
    CDBCon::ErrorBoxHold hold;
    bool inTransaction = false;
    try {
        const auto refused = [](const QString &what) {
            raiseError(SornError::OwnError, what + QStringLiteral(" ") + CDBCon::LastError());
        };
        if (!con.BeginTransaction())
            refused(QStringLiteral("The order could not be confirmed: no transaction."));
        inTransaction = true;
        const int claimed = con.Update(QStringLiteral("projects"), {{QStringLiteral("order_confirmed"), 1}},
                                       {{QStringLiteral("id"), id}, {QStringLiteral("order_confirmed"), 0}});
        if (claimed < 0)
            refused(QStringLiteral("The order %1 could not be confirmed.").arg(id));
        if (claimed == 0) {
            con.RollbackTransaction();
            inTransaction = false;
            hold.release();
            return false;
        }
        const FieldValues batchRow{{QStringLiteral("project_id"), id}, {QStringLiteral("pp_id"), 17}};
        const int stored = con.Update(QStringLiteral("pp_values"), {{QStringLiteral("sval"), batchOrderNo}}, batchRow);
        if (stored < 0)
            refused(QStringLiteral("The batch order number of order %1 could not be stored.").arg(id));
        if (stored == 0) {
            FieldValues row = batchRow;
            row.push_back({QStringLiteral("sval"), batchOrderNo});
            if (!con.Insert(QStringLiteral("pp_values"), row).isValid())
                refused(QStringLiteral("The batch order number of order %1 could not be stored.").arg(id));
        }
        if (!con.CommitTransaction())
            refused(QStringLiteral("The order could not be confirmed: the commit failed."));
        inTransaction = false;
        hold.release();
        return true;
    } catch (...) {
        if (inTransaction)
            con.RollbackTransaction();
        hold.release();
        throw;
    }
}

void logOrderProblem(int32_t step, const QString &description)
{
    modError::LogError(SornError::OwnError, description, QStringLiteral("sorn"), step, QLatin1String(Module),
                       QLatin1String(TimerProcedure));
}

// Moves an answer into In/Error as `stem`.xml, or `stem`-2.xml ... when that name is taken, making
// the folders when they are missing; the path it was put at. An answer another program set aside
// first is no failure: an empty text, nothing reported. An answer that cannot be set aside stays
// where it is and is tried again on the next run; its failure is reported (log and box) the first
// time only, for each order, until the answer is set aside: `reported` holds the orders reported.
// Then an empty text too.
QString setAside(const ErrorFrame &frame, QSet<QString> &reported, const QString &guid, const QString &answer,
                 const QString &errorFolder, const QString &stem)
{
    try {
        if (!QFileInfo(errorFolder).isDir())
            modMain::MakeOrderFolders();
        const QString aside = moveToFreeName(answer, errorFolder, stem);
        reported.remove(guid);
        return aside;
    } catch (...) {
        if (!reported.contains(guid)) {
            reported.insert(guid);
            frame.report(std::current_exception(), QLatin1String(Module), answer);
        }
        return QString();
    }
}

// Keeps a flag set for as long as it lives.
class Busy
{
public:
    explicit Busy(bool &flag) : flag_(flag) { flag_ = true; }
    ~Busy() { flag_ = false; }
    Busy(const Busy &) = delete;
    Busy &operator=(const Busy &) = delete;

private:
    bool &flag_;
};

} // namespace

// --- Sending ----------------------------------------------------------------------------------------

void frmMain::cmdSendOrder_Click()
{
    ErrorFrame frame(Module, "cmdSendOrder_Click");
    frame.run([&] {
        frame.step(50);
        // A project sent already is not asked about: it is not sent again.
        if (const std::shared_ptr<SornProject> sent = gProject(); sent && CXMLHandler::TellIfSent(*sent))
            return;
        // An order holding lines the catalogue cannot price would reach the maker without them,
        // or with article numbers it no longer has: nothing is archived or sent.
        if (const std::shared_ptr<SornProject> open = gProject(); open && RefuseUnpriced(frame, *open, "ORDER_NOT_PRICED"))
            return;
        frame.step(100);
        if (!CheckCompulsoryValues())
            return;
        frame.step(200);
        if (Msg::box(translated(QStringLiteral("OK_TO_SEND_ORDER")), Msg::YesNoCancel) != Msg::Yes)
            return;
        frame.step(300);
        const std::shared_ptr<SornProject> project = gProject();
        const int32_t archivedBefore = project ? project->gProjectId : 0;
        CXMLHandler().SendOrder();
        frame.step(400);
        // The archive id is saved with the project.
        if (project && project->gProjectId != archivedBefore)
            project->Changed = true;
    });
}

bool frmMain::CheckCompulsoryValues()
{
    bool complete = true;
    ErrorFrame frame(Module, "CheckCompulsoryValues");
    const bool ran = frame.run([&] {
        frame.step(100);
        const std::shared_ptr<SornProject> project = gProject();
        if (!project)
            raiseError(ErrNo::ObjectNotSet, QStringLiteral("No project is open."));
        const SornProject &p = *project;
        CustomerRules::OrderValues values;
        values.custNo = p.c_Cust_No;
        values.salesman = p.c_Salesman;
        values.deliveryDate = txtDelivery->text();
        values.orderDate = txtOrderDate->text();
        values.custName = p.c_Cust_Name;
        values.orderNo = p.c_OrderNo;
        values.validity = p.c_Dt_Validity;
        values.custPhone = p.c_Cust_Phone;
        values.goodsAddress = p.c_Goods_Address;
        values.goodsZip = txtGoodsAddrZip->text();
        values.goodsCity = txtGoodsAddr2->text();
        values.toCustomer = optAddress[1]->isChecked();
        const std::optional<CustomerRules::MissingValue> missing = CustomerRules::firstMissing(values, gDateFormat());
        if (!missing)
            return;
        frame.step(100 + 100 * missing->step);
        QString text = translated(QLatin1String(missing->messageKey));
        if (missing->withDateFormat)
            text = CustomerRules::withDateFormat(text, gDateFormat());
        Msg::box(text, Msg::OkOnly + Msg::Exclamation);
        if (auto *control = findChild<QWidget *>(QLatin1String(missing->control)))
            control->setFocus();
        complete = false;
    });
    // A check that failed on the way lets nothing through.
    return ran && complete;
}

// --- The order timer ----------------------------------------------------------------------------------

void frmMain::timerSendOrder_Timer()
{
    ErrorFrame frame(Module, TimerProcedure);
    frame.run([&] {
        frame.step(100);
        if (gSendOrderTimerCounter < std::numeric_limits<int32_t>::max())
            ++gSendOrderTimerCounter;
        frame.step(200);
        // A tick while a run shows its box only counts.
        if (gOrderMode() != 1 || gSendOrderTimerCounter <= TicksPerRun || !gProject() || followingOrders_)
            return;
        {
            Busy busy(followingOrders_);
            followOrders();
        }
        gSendOrderTimerCounter = 0;
    });
}

void frmMain::followOrders()
{
    ErrorFrame frame(Module, TimerProcedure);
    // A lock held for minutes would show a box every run: one, until a run finds it gone.
    CDBCon::LockNotice lockNotice(catalogueLockTold_);
    // What a send that ended between its commit and its message's name left is finished first, so
    // that the sender started below takes the message.
    frame.attempt(250, [&] {
        CXMLHandler::FinishAndReportStaged(QLatin1String(Module), QLatin1String(TimerProcedure), 250);
    });
    std::vector<WaitingOrder> orders;
    frame.attempt(300, [&] { orders = waitingOrders(); });

    const QString inFolder = ProgramFolder::file(QStringLiteral("\\Order\\In"));
    const QString errorFolder = ProgramFolder::inside(inFolder, QStringLiteral("Error"));
    // Each order on its own: a failure is logged and the next order follows.
    for (const WaitingOrder &order : orders) {
        ErrorFrame orderFrame(Module, TimerProcedure);
        orderFrame.run([&] {
            orderFrame.step(400);
            if (!OrderGuid::isValid(order.guid)) {
                if (!badGuidsLogged_.contains(order.id)) {
                    badGuidsLogged_.insert(order.id);
                    logOrderProblem(400, QStringLiteral("The archived order %1 has no valid guid: its answers are not read.").arg(order.id));
                }
                return;
            }
            const QString answer = ProgramFolder::inside(inFolder, order.guid + QStringLiteral(".xml"));
            if (!taken(answer))
                return;

            orderFrame.step(500);
            const QString orderNo = orderNumberOf(order.id);

            orderFrame.step(600);
            // The reader keeps the bounds of the batch order number (CXMLHandler::MaxOrderNoChars,
            // no control character); an accepted answer may carry an empty one.
            QString batchOrderNo;
            QString message;
            bool accepted = false;
            QString fault;
            try {
                accepted = CXMLHandler::ReadXMLFileCheckPIN(answer, batchOrderNo, message);
            } catch (...) {
                fault = describeFailure(std::current_exception()).description;
            }

            const std::shared_ptr<SornProject> project = gProject();
            const bool isOpen = project && project->gProjectId == order.id;
            if (!fault.isEmpty()) {
                // Set aside, unless the sender may still be writing it.
                const QFileInfo written(answer);
                if (written.isFile() && !written.isSymLink()
                    && written.lastModified().secsTo(QDateTime::currentDateTime()) < YoungAnswerSeconds)
                    return;
                orderFrame.step(650);
                const QString aside =
                    setAside(orderFrame, setAsideFailed_, order.guid, answer, errorFolder, order.guid + QStringLiteral(".malformed"));
                if (aside.isEmpty())
                    return;
                logOrderProblem(650, QStringLiteral("%1 Moved to %2.").arg(fault, aside));
                // The order keeps waiting for an answer it can read. The answer may have been an
                // acceptance: the project keeps its archive id, so that it is not sent a second time
                // before the maker is asked.
                QString text = modLanguage::ReplaceAll(translated(QStringLiteral("ORDER_ANSWER_UNREADABLE")), QStringLiteral("%S%"),
                                                       QFileInfo(aside).fileName());
                text = modLanguage::ReplaceAll(text, QStringLiteral("%MW%"), orderNo.isEmpty() ? order.guid : orderNo);
                Msg::box(text + QStringLiteral("\r\n") + outsideText(fault), Msg::OkOnly + Msg::Exclamation);
                return;
            }

            if (accepted) {
                orderFrame.step(700);
                if (!confirmOrder(order.id, batchOrderNo))
                    return; // another program on this archive confirmed it and said so
                orderFrame.step(800);
                if (isOpen) {
                    if (project->c_BatchOrderNo != batchOrderNo) {
                        project->c_BatchOrderNo = batchOrderNo;
                        project->Changed = true;
                    }
                    txtBatchOrderNo->setText(batchOrderNo);
                }
                orderFrame.step(900);
                Msg::box(modLanguage::ReplaceAll(translated(QStringLiteral("ORDER_RECIEVED")), QStringLiteral("%MW%"), orderNo),
                         Msg::OkOnly);
                return;
            }

            orderFrame.step(1000);
            const QString firstAside = ProgramFolder::inside(errorFolder, order.guid + QStringLiteral(".xml"));
            const QString aside = setAside(orderFrame, setAsideFailed_, order.guid, answer, errorFolder, order.guid);
            if (aside.isEmpty())
                return;
            orderFrame.step(1100);
            // The project may be sent again as a new order.
            if (isOpen && project->gProjectId != 0) {
                project->gProjectId = 0;
                project->Changed = true;
            }
            orderFrame.step(1200);
            if (aside == firstAside)
                Msg::box(modLanguage::ReplaceAll(translated(QStringLiteral("ORDER_FAILED")), QStringLiteral("%MW%"), orderNo)
                             + QStringLiteral("\r\n") + outsideText(message),
                         Msg::OkOnly + Msg::Exclamation);
        });
    }

    frame.attempt(1300, [&] {
        ProcessStarter::startDetached(ProgramFolder::file(QStringLiteral("\\Order\\SendOrder")),
                                      ProgramFolder::file(QStringLiteral("\\Order")));
    });
    frame.attempt(1400, [&] { ReadSendOrderMessage(); });
}

void frmMain::ReadSendOrderMessage()
{
    if (!gCheckOrderError())
        return;
    const QString path = ProgramFolder::file(QStringLiteral("\\Order\\Error.txt"));
    const QFileInfo info(path);
    if (!info.exists())
        return;
    if (!info.isFile())
        raiseError(ErrNo::PathFileAccess, QStringLiteral("%1 is not a regular file.").arg(path));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        raiseError(ErrNo::PathFileAccess, QStringLiteral("%1 cannot be read: %2").arg(path, file.errorString()));
    const QStringList lines = TextFile::splitLines(TextFile::decode1252(file.read(MaxErrorTextBytes)));
    file.close();
    if (lines.isEmpty())
        return;
    const QString &line = lines.first();
    // An empty line or one of blanks is looked at again in the next run.
    if (line.count(u' ') == line.size())
        return;
    gCheckOrderError() = false;
    Msg::box(translated(QStringLiteral("SEND_ORDER_NETWORK_NOT_AVAILABLE")) + QStringLiteral("\r\n") + outsideText(line),
             Msg::OkOnly + Msg::Exclamation);
}
