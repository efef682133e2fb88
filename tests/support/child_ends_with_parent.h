#pragma once

// A program that a test starts ends with the test program, however that ends: a crash, an abort or a
// kill leaves no orphan behind to hold its port, its files or the machine's cores.
#include <QProcess>

#include <functional>

#ifdef Q_OS_LINUX
#include <csignal>

#include <sys/prctl.h>
#include <unistd.h>
#endif

// Makes the next process that `process` starts receive SIGKILL once the thread starting it ends (the
// whole program, for the main thread). Linux only; elsewhere the process is left as it is. `alsoInChild`
// runs in the child after that, before the program starts; it may only make system calls, and ends the
// child with its own code when it fails.
inline void endWithParent(QProcess &process, std::function<void()> alsoInChild = {})
{
#ifdef Q_OS_LINUX
    const pid_t parent = ::getpid();
    // Runs in the child between fork and exec. A parent that died before the request was made is
    // already gone: the child was handed to another parent and ends at once.
    process.setChildProcessModifier([parent, alsoInChild = std::move(alsoInChild)] {
        if (::prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || ::getppid() != parent)
            ::_exit(127);
        if (alsoInChild)
            alsoInChild();
    });
#else
    Q_UNUSED(process);
    Q_UNUSED(alsoInChild);
#endif
}
