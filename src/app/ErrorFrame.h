#pragma once

#include <QString>

#include <cstdint>
#include <exception>

// The error frame most procedures run under. Steps are numbered 100, 200, ... with step(); a
// failure skips the remaining steps, is logged with the number of the failing step and the
// module and procedure names, and is cleared: the procedure returns what it had set so far.
//
//     int32_t result = 0;
//     ErrorFrame frame("frmMain", "ReloadPrefs");
//     frame.run([&] {
//         frame.step(100); ...
//         frame.step(200); result = ...;
//     });
//     return result;
//
// A few procedures go on past a failed step instead; they run each such step with attempt().
class ErrorFrame
{
public:
    ErrorFrame(const char *moduleName, const char *procedureName)
        : module_(QString::fromLatin1(moduleName)), procedure_(QString::fromLatin1(procedureName))
    {
    }
    ErrorFrame(const QString &moduleName, const QString &procedureName) : module_(moduleName), procedure_(procedureName) {}

    void step(int32_t line) { line_ = line; }
    int32_t currentStep() const { return line_; }

    // Runs the body; true when it ended without a failure.
    template <typename Body>
    bool run(Body &&body) noexcept
    {
        try {
            body();
            return true;
        } catch (...) {
            logCurrent(std::current_exception());
            return false;
        }
    }

    // Runs one numbered step; a failure is logged and the caller goes on with the next step.
    template <typename Body>
    bool attempt(int32_t line, Body &&body) noexcept
    {
        line_ = line;
        return run(std::forward<Body>(body));
    }

    // Logs a failure caught elsewhere with this frame's names and current step.
    void logCurrent(std::exception_ptr failure) const noexcept;
    // As logCurrent, for a caller that shows the failure in a box of its own right after: the words
    // that tell a log that cannot be written (empty when there is nothing to tell), for that box.
    QString logBeforeBox(std::exception_ptr failure) const noexcept;

    // The one report of a failure the user has to know of: logged once under this frame, then
    // shown once in the error box (`boxModule` on its module line, the failure's description, and
    // `info`: what it concerns, such as a file or a printer). A log that cannot be written is told
    // in that box, not in one of its own. A failure the user has been shown already (the database
    // connection's box) is logged only.
    void report(std::exception_ptr failure, const QString &boxModule, const QString &info) const noexcept;

private:
    QString module_;
    QString procedure_;
    int32_t line_ = 0;
};

// The number, description and source of any failure: the program's own error type, or the
// generic forms for other exceptions.
struct FailureInfo
{
    int32_t number = 0;
    QString description;
    QString source;
    bool shown = false; // the user has seen it in a box already (SornError::wasShown)
};
FailureInfo describeFailure(std::exception_ptr failure) noexcept;
