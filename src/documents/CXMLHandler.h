#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class CSornDocument;
class SornProject;
namespace pugi {
class xml_document;
class xml_node;
}

// The order sender: archives the open project as a new order and writes the order message
// `Order/Out/<guid>.xml` for the outside sender program, which later leaves the answer
// `Order/In/<guid>.xml` that ReadXMLFileCheckPIN reads.
//
// An order is archived only together with its message. The PIN is asked before anything is
// stored; the message is built whole in memory, then the archive's rows are written and, inside the
// same transaction, the message is staged in `Out` as `<guid>.staged` and synced to the disk; the
// rows are committed and the staged file takes its name `<guid>.xml` (owner-only, in an owner-only
// folder). A program stopped before the commit leaves no archived order; one stopped between the
// commit and the rename leaves the order and its staged message. FinishStaged, at start-up and on
// each run of the order timer, finishes either: both or neither, always. An order that stays
// archived while its message cannot take its name (nor the order be taken back) is sent once it
// can, and the user is told so once, never that it failed. The PIN travels only inside the
// message; no box, log record or error text holds it.
class CXMLHandler
{
public:
    using Clock = std::function<QDateTime()>;
    // The PIN box (prompt, title): the typed text, or nothing when cancelled.
    using PinPrompt = std::function<std::optional<QString>(const QString &prompt, const QString &title)>;

    // The steps of a send, for tests that stop a send there; the program sets no hook.
    enum class SendStep { AskingPin, Archived, MessageWritten, Committed };
    using StepHook = std::function<void(SendStep)>;

    // Local time and the message service's masked input box.
    CXMLHandler();
    CXMLHandler(Clock clock, PinPrompt pinPrompt);

    // Called as a send reaches each step: before the PIN box, once the rows are stored (not yet
    // committed), once the message is on the disk under its temporary name, and after the commit
    // before the message takes its name.
    void setStepHook(StepHook hook);

    // Sends the open project as an order (WriteXMLFile, whose result it drops).
    void SendOrder();
    // The whole sending; the path of the written message, or an empty text when nothing was
    // written. Failures show the error box ("CXMLHandler:<procedure> at line <step>").
    QString WriteXMLFile();

    // The order message of an archived document (gGUID set) with the PIN as typed: the file's
    // bytes, or nothing when a builder failed (it has shown its error box). A failure of the
    // message's own steps raises with `step` at the failing step.
    std::optional<QByteArray> BuildMessage(const CSornDocument &document, const QString &pin, int32_t &step) const;

    // The builders; each shows its own failure in the error box and returns false, keeping what
    // it attached before the failure.
    bool CreateXMLHandler(pugi::xml_node &envelope, const QString &guid) const;
    bool AddCheckPIN(pugi::xml_node &checkPin, const CSornDocument &document, const QString &pin) const;
    bool AddCustomerInfo(pugi::xml_node &send, const CSornDocument &document) const;
    bool AddAddress(pugi::xml_node &send, const CSornDocument &document) const;
    bool AddArticles(pugi::xml_node &send, const CSornDocument &document) const;

    // The delivery date as eight digits: the date read in the format ("YYMMDD", "DDMMYY",
    // "MMDDYY"; modDate::ParseDateByFormat, which raises on a field that is no two digits), written
    // year, month, day with two digits each, behind the first two digits of the clock's year.
    QString FormatOrderDate(const QString &dateText, const QString &dateFormat) const;

    // Line lineNo (from 1) of a text whose lines end in CR LF, without its line end; an empty
    // text when the text has fewer lines.
    static QString GetAddressLine(const QString &text, int32_t lineNo);

    // Prints the open project twice on the printer with the order conditions (ProjectPrinter).
    void PrintOrderCopies();

    // --- A send that ended early ------------------------------------------------------------------

    // The ending of a staged message in `Order/Out`; the outside sender takes only `<guid>.xml`.
    static constexpr const char *StagedSuffix = ".staged";

    // A staged message that could not be finished: its order's guid, the order number its message
    // carries (empty when the message names none or cannot be read), and why.
    struct StagedProblem
    {
        QString guid;
        QString orderNo;
        QString description;
    };
    // Finishes what sends that ended between staging their message and naming it left in
    // `Order/Out`: a staged message whose order is archived takes its name (the folder synced); one
    // whose order is not archived is removed; one that a send or another program holds is left
    // alone (where the file system keeps no locks, one that has changed within
    // AtomicFile::AbandonedAfterSeconds), as is any file not named `<guid>.staged`; one that cannot
    // be locked at all (AtomicFile::Claim::failure()) is left too, a problem; one that another
    // program finishing them at the same time named or removed first is done. What a send that ended
    // while writing its message left under a hidden name is removed (AtomicFile::removeAbandoned).
    // The archive is asked at most once while it does not answer: when it fails (locked by another
    // program), the staged messages not yet finished are left for the next call, each a problem.
    // The problems met, one per staged message that could not be finished; no box, no log.
    static std::vector<StagedProblem> FinishStaged();
    // Called in FinishStaged() once a staged message is claimed and before it is finished, for tests
    // that let another program finish it there; the program sets none.
    static void setClaimedHook(std::function<void()> hook);
    // The descriptions of FinishStaged()'s problems.
    static QStringList FinishStagedMessages();
    // FinishStaged(), with each problem logged (module, procedure, step) once per run of the
    // program, and the user told once per run, in one box, which order waits to be sent and why.
    static void FinishAndReportStaged(const QString &module, const QString &procedure, int32_t step = 0);

    // Tells the user that the project was sent already ("ORDER_ALREADY_SENT"), when it was; true
    // then. A sent project is not sent again.
    static bool TellIfSent(const SornProject &project);

    // --- The answer --------------------------------------------------------------------------------

    // The largest answer read, in bytes.
    static constexpr qsizetype MaxAnswerBytes = 1 << 20;
    // The longest order number and message text taken from an answer, in characters.
    static constexpr qsizetype MaxOrderNoChars = 64;
    static constexpr qsizetype MaxMessageChars = 2000;

    // Reads the answer file: true when the first `CheckPIN` says exactly "OK" (blanks, tabs and
    // line breaks around it aside); orderNo then gets the first `Temporary_OrderNumber`, and in
    // every case message the first `API_Message`. Only a regular file of at most MaxAnswerBytes
    // is read. Every failure raises SornError 1000 naming what was wrong, and leaves orderNo and
    // message as they were.
    static bool ReadXMLFileCheckPIN(const QString &fileName, QString &orderNo, QString &message);
    // The same on the answer's bytes.
    static bool ReadAnswer(const QByteArray &bytes, QString &orderNo, QString &message);

private:
    // The message of BuildMessage as a tree; false when a builder failed.
    bool BuildDom(pugi::xml_document &dom, const CSornDocument &document, const QString &pin, int32_t &step) const;
    void reached(SendStep step) const;

    Clock clock_;
    PinPrompt pinPrompt_;
    StepHook stepHook_;
};
