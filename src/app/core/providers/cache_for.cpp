#include "core/providers/cache_for.h"

#include <QCoro/QCoroTask>

namespace {

struct KeepAlive {
    KeepAliveLink link;
    // Raised whenever a pending expiry must no longer fire.
    quint64 expiry = 0;
};

QCoro::Task<> expireAfter(std::weak_ptr<KeepAlive> weak, Clock &clock, std::chrono::milliseconds duration,
                          quint64 expiry)
{
    co_await clock.sleep(duration);
    const auto keepAlive = weak.lock();
    if (keepAlive && keepAlive->expiry == expiry)
        keepAlive->link.close();
}

} // namespace

void CacheForExtension::cacheFor(ProviderRef &ref, std::chrono::milliseconds duration)
{
    auto keepAlive = std::make_shared<KeepAlive>();
    keepAlive->link = ref.keepAlive();
    Clock &clock = ref.clock();
    ref.onCancel([weak = std::weak_ptr<KeepAlive>(keepAlive), &clock, duration] {
        if (const auto state = weak.lock())
            expireAfter(weak, clock, duration, ++state->expiry);
    });
    ref.onResume([keepAlive] { ++keepAlive->expiry; });
    ref.onDispose([keepAlive] { ++keepAlive->expiry; });
}
