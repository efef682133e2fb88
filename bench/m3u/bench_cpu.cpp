/*
 * Reads processor time and the allowed cores from the kernel. The two time functions return
 * running totals, so a caller reads one before and after the work and subtracts. The two core
 * functions share a helper that fetches the affinity mask afresh on each call.
 */
#include "bench_cpu.h"

#include <QStringList>

#include <sched.h>
#include <sys/resource.h>
#include <time.h>

namespace {

cpu_set_t allowedCores()
{
    cpu_set_t cores;
    CPU_ZERO(&cores);
    sched_getaffinity(0, sizeof cores, &cores);
    return cores;
}

} // namespace

double processCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

double endedChildrenCpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    const auto seconds = [](const timeval &time) { return double(time.tv_sec) + double(time.tv_usec) / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

QString allowedCoresText()
{
    const cpu_set_t cores = allowedCores();
    QStringList runs;
    for (int core = 0; core < CPU_SETSIZE; ++core) {
        if (!CPU_ISSET(core, &cores))
            continue;
        // Extends the run to its last allowed core, and the outer loop resumes after it: cores 3,
        // 8, 9 and 10 give "3,8-10".
        int last = core;
        while (last + 1 < CPU_SETSIZE && CPU_ISSET(last + 1, &cores))
            ++last;
        runs.append(last == core ? QString::number(core) : QStringLiteral("%1-%2").arg(core).arg(last));
        core = last;
    }
    return runs.join(u',');
}

int allowedCoreCount()
{
    const cpu_set_t cores = allowedCores();
    return CPU_COUNT(&cores);
}
