/*
 * Trims the glibc heap, at once or through a pooled task that a flag keeps from being queued
 * twice.
 */
#include "core/utils/freed_memory_release.h"

#include <QThreadPool>

#include <atomic>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace FreedMemoryRelease {

void releaseNow()
{
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

void requestSoon()
{
#if defined(__GLIBC__)
    static std::atomic<bool> pending = false;
    if (pending.exchange(true))
        return;
    QThreadPool::globalInstance()->start([] {
        // Cleared before the trim: a request made while it runs queues another, so memory freed
        // too late for this pass is still handed back.
        pending = false;
        releaseNow();
    });
#endif
}

} // namespace FreedMemoryRelease
