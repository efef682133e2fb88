/*
 * Folds bursts of requests into one queued malloc_trim on glibc.
 */
#include "features/player/engine/freed_memory_release.h"

#include <QThreadPool>

#include <atomic>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace FreedMemoryRelease {

void requestSoon()
{
#if defined(__GLIBC__)
    static std::atomic<bool> pending = false;
    if (pending.exchange(true))
        return;
    QThreadPool::globalInstance()->start([] {
        // Cleared before trimming, so a request made meanwhile queues another pass.
        pending = false;
        malloc_trim(0);
    });
#endif
}

} // namespace FreedMemoryRelease
