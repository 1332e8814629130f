/*
 * Turns any caught exception into a number, description and source, then logs it under the frame's
 * module, procedure and current step, and for report also shows it once in the error box.
 */
#include "ErrorFrame.h"

#include "SornError.h"
#include "modError.h"

#include <new>

FailureInfo describeFailure(std::exception_ptr failure) noexcept
{
    FailureInfo info;
    try {
        std::rethrow_exception(failure);
    } catch (const SornError &e) {
        info = {e.number(), e.description(), e.source(), e.wasShown()};
    } catch (const std::bad_alloc &) {
        info = {ErrNo::OutOfMemory, standardErrorText(ErrNo::OutOfMemory), QStringLiteral("sorn")};
    } catch (const std::exception &e) {
        info = {ErrNo::Internal, QString::fromLocal8Bit(e.what()), QStringLiteral("sorn")};
    } catch (...) {
        info = {ErrNo::Internal, standardErrorText(ErrNo::Internal), QStringLiteral("sorn")};
    }
    return info;
}

void ErrorFrame::logCurrent(std::exception_ptr failure) const noexcept
{
    const FailureInfo info = describeFailure(failure);
    modError::LogError(info.number, info.description, info.source, line_, module_, procedure_);
}

QString ErrorFrame::logBeforeBox(std::exception_ptr failure) const noexcept
{
    const FailureInfo info = describeFailure(failure);
    return modError::LogErrorBeforeBox(info.number, info.description, info.source, line_, module_, procedure_);
}

void ErrorFrame::report(std::exception_ptr failure, const QString &boxModule, const QString &info) const noexcept
{
    const FailureInfo described = describeFailure(failure);
    // A failure already shown in a box is only logged, so the user does not see it twice.
    if (described.shown) {
        logCurrent(failure);
        return;
    }
    // A log that cannot be written is told in the failure's own box.
    const QString note = logBeforeBox(failure);
    // Logging comes first so its note about an unwritable log can go into the box.
    try {
        modError::ShowErrorBox(boxModule, described.description, info, note);
    } catch (...) {
        // A box that cannot be shown: the failure is in the log.
    }
}
