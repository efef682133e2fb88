/*
 * Reads name and processor time of the process's threads from /proc and reports how much the
 * chosen ones gained since `start`. `threads` takes the snapshot, `start` keeps one, and
 * `msSinceStart` compares a fresh one with it, thread id by thread id.
 */
#include "thread_cpu_time.h"

#include <QDir>
#include <QFile>

#include <unistd.h>

namespace {

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool isDrawingThread(const QString &name)
{
    // The kernel keeps 15 characters of a thread name, which "QSGRenderThread" just fits.
    return name == QLatin1String("QSGRenderThread") || name.startsWith(QLatin1String("llvmpipe"));
}

} // namespace

QHash<int, ThreadCpuTime::Thread> ThreadCpuTime::threads()
{
    QHash<int, Thread> result;
    const QString tasks = QStringLiteral("/proc/self/task");
    for (const QString &tid : QDir(tasks).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString folder = tasks + QLatin1Char('/') + tid;
        // The first field is the time spent on a processor, in nanoseconds.
        const QByteArray stat = readAll(folder + QStringLiteral("/schedstat"));
        // The file ends in a newline, which would defeat the exact name comparison.
        const QString name = QString::fromUtf8(readAll(folder + QStringLiteral("/comm"))).trimmed();
        // A thread that ended after the listing reads as empty and is skipped.
        if (!stat.isEmpty())
            result.insert(tid.toInt(), {name, stat.split(' ').value(0).toDouble() / 1e6});
    }
    return result;
}

void ThreadCpuTime::start()
{
    m_start = threads();
}

double ThreadCpuTime::msSinceStart(bool drawing) const
{
    // On Linux the main thread's id equals the process id.
    const int gui = static_cast<int>(getpid());
    double total = 0;
    const QHash<int, Thread> now = threads();
    for (auto it = now.cbegin(); it != now.cend(); ++it) {
        const bool counted = drawing ? isDrawingThread(it->name) : it.key() == gui;
        if (counted)
            total += it->ms - m_start.value(it.key()).ms;
    }
    return total;
}

double ThreadCpuTime::guiMs() const
{
    return msSinceStart(false);
}

double ThreadCpuTime::drawingMs() const
{
    return msSinceStart(true);
}
