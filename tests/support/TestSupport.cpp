/*
 * Prepares each test process and supplies scoped changes to its state. setUp checks the CTest
 * environment, empties the program folder and installs scripted message and dialog services. The
 * path helpers read the environment variables that CTest sets. The file-size, lock and capability
 * classes change process or thread state in their constructors and put it back in their
 * destructors. inChild and killedWhileWriting run code in a forked child so that limits and kills
 * stay out of the test process.
 */
#include "TestSupport.h"

#include "AtomicFile.h"
#include "CmnDlg.h"
#include "SornError.h"
#include "WindowLook.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <linux/capability.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace TestSupport {

namespace {
// This pointer does not own the service, which Msg::install owns. setUp sets it, so messages()
// needs setUp to have run first.
Msg::ScriptedMessageService *scripted = nullptr;
}

bool setUp()
{
    // This check runs before resetHome, which deletes whatever folder SORN_HOME names.
    if (qEnvironmentVariableIsEmpty("SORN_PREFS") || qEnvironmentVariableIsEmpty("SORN_HOME")) {
        std::fputs("SORN_PREFS and SORN_HOME are not set: run the tests through ctest, never against the "
                   "user's own files.\n",
                   stderr);
        return false;
    }
    resetHome();
    // The windows look as the program shows them: its font, and captions elided where they do not fit.
    WindowLook::install();
    auto service = std::make_unique<Msg::ScriptedMessageService>();
    // The raw pointer is taken before the unique_ptr moves into Msg::install.
    scripted = service.get();
    scripted->onUnscripted = [](const Msg::ScriptedMessageService::Shown &shown) {
        const QByteArray text = (QStringLiteral("unexpected ") + (shown.isInput ? QStringLiteral("input") : QStringLiteral("message"))
                                 + QStringLiteral(" box \"") + shown.box.title + QStringLiteral("\": ") + shown.box.text)
                                    .toUtf8();
        // The box fails the running test instead of waiting for an answer, and the failure points
        // to this file and line.
        QTest::qFail(text.constData(), __FILE__, __LINE__);
    };
    Msg::install(std::move(service));
    // File and printer dialogs are cancelled unless a test scripts their answers.
    CmnDlg::install(std::make_unique<CmnDlg::ScriptedService>());
    return true;
}

Msg::ScriptedMessageService &messages() { return *scripted; }

QString programFolder() { return qEnvironmentVariable("SORN_HOME"); }
QString prefsFile() { return qEnvironmentVariable("SORN_PREFS"); }

QString dataFile(const QString &name) { return qEnvironmentVariable("SORN_TEST_DATA") + u'/' + name; }

void resetHome()
{
    QDir(programFolder()).removeRecursively();
    QDir().mkpath(programFolder());
    // The preference file is removed, but its folder is kept or created.
    QFile::remove(prefsFile());
    QDir().mkpath(QFileInfo(prefsFile()).absolutePath());
}

// Only SornError becomes a number, and any other exception passes through.
int32_t errorOf(const std::function<void()> &call)
{
    try {
        call();
    } catch (const SornError &e) {
        return e.number();
    }
    return 0;
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // On failure QVERIFY2 records the failure and returns, so nothing is written.
    QVERIFY2(file.open(QIODevice::WriteOnly | QIODevice::Truncate), qPrintable(path));
    file.write(bytes);
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    // A missing or unreadable file gives the same empty result as an empty file.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

bool limitFileSize(qint64 maxFileSize)
{
    // With SIGXFSZ ignored, a write past the limit fails instead of killing the process. Only the
    // soft limit changes, and a value above the hard limit makes setrlimit fail.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    if (::getrlimit(RLIMIT_FSIZE, &limit) != 0)
        return false;
    limit.rlim_cur = rlim_t(maxFileSize);
    return ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
}

FileSizeLimit::FileSizeLimit(qint64 bytes)
{
    // A negative value changes nothing, and the destructor then finds nothing to restore.
    if (bytes < 0)
        return;
    rlimit limit{};
    if (::getrlimit(RLIMIT_FSIZE, &limit) != 0)
        return;
    // The handler is restored later only if this swap succeeded.
    oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    handlerSet_ = oldHandler_ != SIG_ERR;
    savedCurrent_ = qint64(limit.rlim_cur);
    limit.rlim_cur = rlim_t(bytes);
    active_ = ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
}

FileSizeLimit::~FileSizeLimit()
{
    rlimit limit{};
    // The current hard limit is read again, and only the saved soft limit is put back.
    if (active_ && ::getrlimit(RLIMIT_FSIZE, &limit) == 0) {
        limit.rlim_cur = rlim_t(savedCurrent_);
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    if (handlerSet_)
        std::signal(SIGXFSZ, oldHandler_);
}

namespace {

int lockError = 0;
int lockCalls = 0;

// This stands in for the lock call: it counts the call and fails with the errno the constructor
// chose.
int failingLock(int, int)
{
    ++lockCalls;
    errno = lockError;
    return -1;
}

} // namespace

LocksFailWith::LocksFailWith(int error)
{
    lockError = error;
    lockCalls = 0;
    AtomicFile::setLockCall(failingLock);
}

LocksFailWith::~LocksFailWith() { AtomicFile::setLockCall(nullptr); }

int LocksFailWith::calls() const { return lockCalls; }

namespace {

int shareLock(int fd, int operation)
{
    ++lockCalls;
    // O_ACCMODE gives the open mode. For example, LOCK_EX on an O_RDONLY descriptor gets EBADF,
    // while shared locks and unlocks go to flock.
    if ((operation & LOCK_EX) && (::fcntl(fd, F_GETFL) & O_ACCMODE) == O_RDONLY) {
        errno = EBADF;
        return -1;
    }
    return ::flock(fd, operation);
}

// The capabilities of this thread: the first word holds CAP_DAC_OVERRIDE.
bool capabilities(bool set, __user_cap_data_struct (&data)[_LINUX_CAPABILITY_U32S_3])
{
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    // The same array is read or written, and pid 0 in the header names the calling thread.
    return ::syscall(set ? SYS_capset : SYS_capget, &header, data) == 0;
}

} // namespace

LocksAsOnAShare::LocksAsOnAShare()
{
    lockCalls = 0;
    AtomicFile::setLockCall(shareLock);
}

LocksAsOnAShare::~LocksAsOnAShare() { AtomicFile::setLockCall(nullptr); }

int LocksAsOnAShare::calls() const { return lockCalls; }

FileModesBind::FileModesBind()
{
    __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3] = {};
    if (!capabilities(false, data))
        return;
    constexpr __u32 Override = 1u << CAP_DAC_OVERRIDE;
    // When the right is not effective, modes already bind, and dropped_ stays false so the
    // destructor changes nothing.
    if (!(data[0].effective & Override)) {
        active_ = true;
        return;
    }
    data[0].effective &= ~Override;
    // Only the effective set is cleared; the permitted set keeps the right so that the destructor
    // can raise it again.
    dropped_ = active_ = capabilities(true, data);
}

FileModesBind::~FileModesBind()
{
    __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3] = {};
    if (dropped_ && capabilities(false, data)) {
        data[0].effective |= 1u << CAP_DAC_OVERRIDE;
        capabilities(true, data);
    }
}

int inChild(const std::function<int()> &body, qint64 maxFileSize)
{
    // Flushing before fork keeps buffered output from being written by both processes.
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child < 0)
        return -1;
    if (child == 0) {
        // The status is 101 when the limit could not be set and 102 when body threw. Only the low
        // 8 bits reach the parent, so a result of 300 reads as 44.
        int status = 101;
        if (maxFileSize < 0 || limitFileSize(maxFileSize)) {
            try {
                status = body();
            } catch (...) {
                status = 102;
            }
        }
        // _exit skips stdio flushing, so the output is flushed here.
        std::fflush(nullptr);
        ::_exit(status);
    }
    int status = 0;
    // A wait that a signal interrupts is retried.
    while (::waitpid(child, &status, 0) < 0) {
        if (errno != EINTR)
            return -1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool killedWhileWriting(const std::function<void()> &body, qint64 maxFileSize)
{
    return inChild(
               [&] {
                   // This replaces the ignore that limitFileSize set, so crossing the limit kills
                   // the child and inChild returns -1.
                   std::signal(SIGXFSZ, [](int) { ::raise(SIGKILL); });
                   body();
                   return 0;
               },
               maxFileSize)
           == -1;
}

} // namespace TestSupport
