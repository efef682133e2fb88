/*
 * Opens one hardware counter per thread and sums their readings. A counter runs from the moment it
 * is opened, so `instructions` gives the total since then and can be read repeatedly to take
 * differences; the destructor closes the descriptors.
 */
#include "instruction_counter.h"

#include <QDir>

#include <cstdint>

#include <linux/perf_event.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

int openCounter(int thread)
{
    perf_event_attr attributes{};
    attributes.type = PERF_TYPE_HARDWARE;
    attributes.size = sizeof(attributes);
    attributes.config = PERF_COUNT_HW_INSTRUCTIONS;
    attributes.exclude_kernel = 1;
    attributes.exclude_hv = 1;
    // The two -1 arguments mean any processor and no counter group, so the count follows the
    // thread as it migrates.
    return static_cast<int>(syscall(SYS_perf_event_open, &attributes, thread, -1, -1, 0));
}

} // namespace

InstructionCounter::~InstructionCounter()
{
    for (const int counter : m_counters)
        close(counter);
}

bool InstructionCounter::start()
{
    const QStringList threads = QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &thread : threads) {
        const int counter = openCounter(thread.toInt());
        // A thread that cannot be counted, for instance one that ended after the listing, is left
        // out; `start` fails only when no counter is held.
        if (counter >= 0)
            m_counters.push_back(counter);
    }
    return !m_counters.empty();
}

bool InstructionCounter::startOnThisThread()
{
    // Thread 0 is the calling one.
    const int counter = openCounter(0);
    if (counter >= 0)
        m_counters.push_back(counter);
    return counter >= 0;
}

double InstructionCounter::instructions() const
{
    double total = 0;
    for (const int counter : m_counters) {
        std::uint64_t value = 0;
        if (read(counter, &value, sizeof(value)) == sizeof(value))
            total += static_cast<double>(value);
    }
    return total;
}
