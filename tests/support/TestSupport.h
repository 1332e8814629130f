#pragma once

#include "MessageService.h"

#include <QByteArray>
#include <functional>
#include <QString>
#include <QApplication>
#include <QtTest/QtTest>

// What every test executable shares: a clean temporary program folder and preference file,
// scripted message boxes (a box with no scripted answer fails the running test instead of
// waiting for a click) and scripted file and printer dialogs (cancelled unless answered).
namespace TestSupport {

// Prepares the environment; false (with a message) when the test runs outside CTest's settings.
bool setUp();

// The scripted answerer installed by setUp().
Msg::ScriptedMessageService &messages();

// Empties the program folder and removes the preference file.
void resetHome();

QString programFolder();
QString prefsFile();
QString dataFile(const QString &name); // tests/<area>/data/<name>

// The number of the SornError a call raises, or 0 when it returns.
int32_t errorOf(const std::function<void()> &call);

void writeFile(const QString &path, const QByteArray &bytes);
QByteArray readFile(const QString &path);

// Runs `body` in a forked child process and returns its result as the child's exit status, or -1
// when the child did not exit (a signal). With a `maxFileSize` of 0 or more the child's files may
// not grow past that many bytes (RLIMIT_FSIZE, SIGXFSZ ignored), so a write past it fails as on a
// full disk. `body` reports through its result only, never through QTest macros.
int inChild(const std::function<int()> &body, qint64 maxFileSize = -1);

// Runs `body` in a forked child process that is killed (SIGKILL) at the moment one of its files
// would grow past `maxFileSize` bytes, as a program ends in the middle of writing a file. True when
// it was killed so.
bool killedWhileWriting(const std::function<void()> &body, qint64 maxFileSize);

// In a child process (after fork, before or instead of exec): its files may not grow past
// `maxFileSize` bytes, and a write past that fails instead of raising SIGXFSZ. False on failure.
bool limitFileSize(qint64 maxFileSize);

// Files of this process may grow to `bytes` only while it lives, as on a disk that is full (a
// write past it fails instead of raising SIGXFSZ); a negative `bytes` sets no limit.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(qint64 bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;
    bool active() const { return active_; }

private:
    qint64 savedCurrent_ = -1;
    bool active_ = false;
    bool handlerSet_ = false;
    void (*oldHandler_)(int) = nullptr;
};

// While it lives, every file lock this process asks for (AtomicFile's, also in children it forks)
// fails with `error`: ENOLCK, EOPNOTSUPP, ENOSYS or EINVAL as on a file system that keeps no locks
// (a network share without a lock service), EWOULDBLOCK as where another program holds each file.
// calls() counts the locks asked for.
class LocksFailWith
{
public:
    explicit LocksFailWith(int error);
    ~LocksFailWith();
    LocksFailWith(const LocksFailWith &) = delete;
    LocksFailWith &operator=(const LocksFailWith &) = delete;
    int calls() const;
};

// While it lives, file locks (AtomicFile's, also in children this process forks) are kept as a
// network share with a lock service keeps them, where flock() is done with record locks: an
// exclusive lock on a file open only for reading is refused (EBADF); every other lock is flock()'s.
// calls() counts the locks asked for.
class LocksAsOnAShare
{
public:
    LocksAsOnAShare();
    ~LocksAsOnAShare();
    LocksAsOnAShare(const LocksAsOnAShare &) = delete;
    LocksAsOnAShare &operator=(const LocksAsOnAShare &) = delete;
    int calls() const;
};

// While it lives, this thread is held to the files' modes even when it runs as the superuser (its
// right to pass over them is put aside), so a file without a write bit cannot be opened for
// writing. active() is false when that right could not be put aside.
class FileModesBind
{
public:
    FileModesBind();
    ~FileModesBind();
    FileModesBind(const FileModesBind &) = delete;
    FileModesBind &operator=(const FileModesBind &) = delete;
    bool active() const { return active_; }

private:
    bool active_ = false;
    bool dropped_ = false;
};

} // namespace TestSupport

#define SORN_TEST_MAIN(TestObject)                                                                                     \
    int main(int argc, char *argv[])                                                                                   \
    {                                                                                                                  \
        QApplication app(argc, argv);                                                                                  \
        if (!TestSupport::setUp())                                                                                     \
            return 2;                                                                                                  \
        TestObject tc;                                                                                                 \
        QTEST_SET_MAIN_SOURCE_PATH                                                                                     \
        return QTest::qExec(&tc, argc, argv);                                                                          \
    }
