/*
 * Runs one test of this same program again in a child process with bounded disk space and turns
 * the way the child ended into a Run. The parent prepares the texts and numbers first and passes a
 * set-up step to endWithParent; that step mounts a tmpfs over the folder or lowers the file size
 * limit, and exits with kUnavailableCode when the system refuses. The child finds its folder and
 * limit through environment variables, which folder() and fileLimit() read. On systems other than
 * Linux both ways of running report unavailable.
 */
#include "small_disk.h"

#include "child_ends_with_parent.h"

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>

#ifdef Q_OS_LINUX
#include <csignal>
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <unistd.h>
#endif

namespace small_disk {

namespace {

// The child's code when it could not set its disk up.
constexpr int kUnavailableCode = 77;
constexpr int kRunLimitMs = 240000;

#ifdef Q_OS_LINUX
// Between fork and exec: system calls only, on texts made before the fork.
bool writeWhole(const char *path, const QByteArray &text)
{
    const int fd = ::open(path, O_WRONLY);
    if (fd < 0)
        return false;
    // The kernel accepts an ID map in a single write only, so a short write counts as a failure
    // and is not continued.
    const bool written = ::write(fd, text.constData(), size_t(text.size())) == text.size();
    ::close(fd);
    return written;
}

// Holds its texts ready made, because allocating memory in the forked child of a threaded program
// can hang on a lock that another thread held.
struct Mounting {
    QByteArray folder;
    QByteArray options;
    QByteArray uidMap;
    QByteArray gidMap;

    bool enter() const
    {
        // A process that may mount only needs a namespace of its own; any other becomes root in a user
        // namespace that maps it to itself.
        if (::unshare(CLONE_NEWNS) != 0) {
            // The order matters: without privileges the kernel refuses a group map until setgroups
            // has been denied.
            if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0 || !writeWhole("/proc/self/setgroups", "deny")
                || !writeWhole("/proc/self/uid_map", uidMap) || !writeWhole("/proc/self/gid_map", gidMap))
                return false;
        }
        // Mounts can be shared between namespaces, so propagation is cut first; otherwise the
        // tmpfs could show up outside the child.
        if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            return false;
        return ::mount("tmpfs", folder.constData(), "tmpfs", MS_NOSUID | MS_NODEV, options.constData()) == 0;
    }
};

Run runChild(const QString &testName, const QProcessEnvironment &environment, std::function<void()> setUp)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.setProcessEnvironment(environment);
    endWithParent(child, std::move(setUp));
    // The filter names a single test, which is why a pass is recognised below by a summary of
    // exactly one passed test.
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=") + testName});
    if (!child.waitForFinished(kRunLimitMs)) {
        child.kill();
        // Waits for the killed child to be gone, so that what it wrote until then can go into the
        // report.
        child.waitForFinished();
        return {Run::Outcome::failed, QString::fromLocal8Bit(child.readAll()) + QStringLiteral("\n(the child did not end)")};
    }
    const QString output = QString::fromLocal8Bit(child.readAll());
    if (child.exitStatus() == QProcess::NormalExit && child.exitCode() == kUnavailableCode)
        return {Run::Outcome::unavailable, output};
    // A child that skipped its test (no disk where it looked) did not pass it.
    const bool passed = child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0
                        && output.contains(QStringLiteral("[  PASSED  ] 1 test"));
    return {passed ? Run::Outcome::passed : Run::Outcome::failed, output};
}

QProcessEnvironment childEnvironment(const QString &folder)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(kVariable), folder);
    return environment;
}
#endif

} // namespace

#ifdef Q_OS_LINUX
Run runTest(const QString &testName, const QString &folder, int kibibytes)
{
    // For user 1000 the user map reads "0 1000 1": one ID, 0 inside the namespace and 1000
    // outside. With 256 kibibytes the mount options read "size=256k,mode=0700".
    const Mounting mounting{.folder = folder.toLocal8Bit(),
                            .options = "size=" + QByteArray::number(kibibytes) + "k,mode=0700",
                            .uidMap = "0 " + QByteArray::number(::getuid()) + " 1",
                            .gidMap = "0 " + QByteArray::number(::getgid()) + " 1"};
    return runChild(testName, childEnvironment(folder), [mounting] {
        if (!mounting.enter())
            ::_exit(kUnavailableCode);
    });
}

Run runTestWithFileLimit(const QString &testName, const QString &folder, int kibibytes)
{
    // 256 kibibytes become 262144 bytes, the number the child reads back. The limit holds for each
    // file by itself, not for their sum.
    const rlim_t limit = rlim_t(kibibytes) * 1024;
    QProcessEnvironment environment = childEnvironment(folder);
    environment.insert(QString::fromLatin1(kLimitVariable), QString::number(limit));
    return runChild(testName, environment, [limit] {
        // A write past the limit then fails with its own code instead of ending the program.
        struct rlimit current {};
        if (::signal(SIGXFSZ, SIG_IGN) == SIG_ERR || ::getrlimit(RLIMIT_FSIZE, &current) != 0)
            ::_exit(kUnavailableCode);
        // Only the soft limit drops. The hard limit stays where it was, which lets liftFileLimit()
        // raise the soft one again without privileges. Both the limit and the ignored signal
        // survive the exec.
        current.rlim_cur = limit;
        if (::setrlimit(RLIMIT_FSIZE, &current) != 0)
            ::_exit(kUnavailableCode);
    });
}
#else
Run runTest(const QString &, const QString &, int)
{
    return {Run::Outcome::unavailable, {}};
}

Run runTestWithFileLimit(const QString &, const QString &, int)
{
    return {Run::Outcome::unavailable, {}};
}
#endif

QString folder()
{
    return qEnvironmentVariable(kVariable);
}

std::optional<qint64> fileLimit()
{
    bool isNumber = false;
    // An unset variable reads as an empty text, which is not a number, so the result is none.
    const qint64 limit = qEnvironmentVariable(kLimitVariable).toLongLong(&isNumber);
    return isNumber ? std::optional<qint64>(limit) : std::nullopt;
}

void liftFileLimit()
{
#ifdef Q_OS_LINUX
    struct rlimit current {};
    if (::getrlimit(RLIMIT_FSIZE, &current) == 0) {
        current.rlim_cur = current.rlim_max;
        ::setrlimit(RLIMIT_FSIZE, &current);
    }
#endif
}

} // namespace small_disk
