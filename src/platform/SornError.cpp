/*
 * Builds error objects and maps error numbers to standard texts. raiseError throws a SornError
 * whose description is the caller's text or, in the one-argument form, the standard text for the
 * number.
 */
#include "SornError.h"

SornError::SornError(int32_t number, const QString &description, const QString &source)
    : number_(number), description_(description), source_(source), what_(description.toUtf8())
{
}

// Takes the default source, so an error raised by number alone reports "sorn".
SornError::SornError(int32_t number) : SornError(number, standardErrorText(number)) {}

QString standardErrorText(int32_t number)
{
    // Each ErrNo number has a text of its own. Any other number, the program's own 1000 included,
    // gets the generic text.
    switch (number) {
    case ErrNo::InvalidCall: return QStringLiteral("Invalid procedure call or argument");
    case ErrNo::Overflow: return QStringLiteral("Overflow");
    case ErrNo::OutOfMemory: return QStringLiteral("Out of memory");
    case ErrNo::Subscript: return QStringLiteral("Subscript out of range");
    case ErrNo::DivisionByZero: return QStringLiteral("Division by zero");
    case ErrNo::TypeMismatch: return QStringLiteral("Type mismatch");
    case ErrNo::Internal: return QStringLiteral("Internal error");
    case ErrNo::BadFileName: return QStringLiteral("Bad file name or number");
    case ErrNo::FileNotFound: return QStringLiteral("File not found");
    case ErrNo::PastEndOfFile: return QStringLiteral("Input past end of file");
    case ErrNo::PathFileAccess: return QStringLiteral("Path/File access error");
    case ErrNo::PathNotFound: return QStringLiteral("Path not found");
    case ErrNo::ObjectNotSet: return QStringLiteral("Object variable or With block variable not set");
    case ErrNo::InvalidNull: return QStringLiteral("Invalid use of Null");
    case ErrNo::KeyAlreadyPresent:
        return QStringLiteral("This key is already associated with an element of this collection");
    default: return QStringLiteral("Application-defined or object-defined error");
    }
}

void raiseError(int32_t number) { throw SornError(number); }

// The caller's description replaces the standard text; the source is still the default.
void raiseError(int32_t number, const QString &description) { throw SornError(number, description); }
