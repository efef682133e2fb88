/*
 * Reads the process's memory figures from the kernel and converts them to bytes. For a phase's own
 * peak, reset the peak first, run the phase, then read the peak since the reset, which falls back
 * to getrusage when the status file gives no figure.
 */
#include "bench_memory.h"

#include "core/utils/freed_memory_release.h"

#include <QFile>

#include <sys/resource.h>
#include <unistd.h>

qint64 residentBytes()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    // The second field counts resident pages: 2500 pages of 4096 bytes give 10,240,000.
    return fields.size() > 1 ? fields[1].toLongLong() * sysconf(_SC_PAGESIZE) : 0;
}

qint64 baselineResidentBytes()
{
    FreedMemoryRelease::releaseNow();
    return residentBytes();
}

qint64 peakResidentBytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // Linux reports ru_maxrss in kilobytes.
    return qint64(usage.ru_maxrss) * 1024;
}

void resetPeakResident()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

qint64 peakResidentSinceReset()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return peakResidentBytes();
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong() * 1024;
    }
    return peakResidentBytes();
}
