#pragma once

#include <QString>

#include <cstdint>
#include <exception>
#include <memory>

// The one error type of the program: a number, a description and the component that raised it.
// Errors the program raises itself use number 1000; the platform's own errors use the classic
// run-time numbers (6 overflow, 9 index out of range, 13 type mismatch, 53 file not found, ...).
class SornError : public std::exception
{
public:
    static constexpr int32_t OwnError = 1000;

    SornError(int32_t number, const QString &description, const QString &source = QStringLiteral("sorn"));
    explicit SornError(int32_t number);

    int32_t number() const { return number_; }
    const QString &description() const { return description_; }
    const QString &source() const { return source_; }
    const char *what() const noexcept override { return what_.constData(); }

    // Whether the user has been shown this failure already, or will be (the database connection
    // shows its own box, or keeps it to show later): whoever catches it later logs it and shows no
    // second box. Copies share the mark, so a mark set or taken back after a copy counts for every
    // copy.
    bool wasShown() const { return *shown_; }
    void markShown(bool shown = true) const { *shown_ = shown; }

private:
    int32_t number_;
    QString description_;
    QString source_;
    QByteArray what_;
    std::shared_ptr<bool> shown_ = std::make_shared<bool>(false);
};

// The platform's standard message for an error number ("Overflow" for 6); a generic text for
// numbers it does not know.
QString standardErrorText(int32_t number);

[[noreturn]] void raiseError(int32_t number);
[[noreturn]] void raiseError(int32_t number, const QString &description);

// The numbers the platform raises.
namespace ErrNo {
constexpr int32_t InvalidCall = 5;
constexpr int32_t Overflow = 6;
constexpr int32_t OutOfMemory = 7;
constexpr int32_t Subscript = 9;
constexpr int32_t DivisionByZero = 11;
constexpr int32_t TypeMismatch = 13;
constexpr int32_t Internal = 51;
constexpr int32_t BadFileName = 52;
constexpr int32_t FileNotFound = 53;
constexpr int32_t PastEndOfFile = 62;
constexpr int32_t PathFileAccess = 75;
constexpr int32_t PathNotFound = 76;
constexpr int32_t ObjectNotSet = 91;
constexpr int32_t InvalidNull = 94;
constexpr int32_t KeyAlreadyPresent = 457;
} // namespace ErrNo
