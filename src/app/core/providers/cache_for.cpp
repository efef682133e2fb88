#include "core/providers/cache_for.h"

namespace {

struct KeepAlive {
    KeepAliveLink link;
    // Pending while the last listener is gone; dropped when one comes back or the holder goes.
    std::unique_ptr<ClockTimer> expiry;
};

} // namespace

void CacheForExtension::cacheFor(ProviderRef &ref, std::chrono::milliseconds duration)
{
    auto keepAlive = std::make_shared<KeepAlive>();
    keepAlive->link = ref.keepAlive();
    Clock &clock = ref.clock();
    ref.onCancel([weak = std::weak_ptr<KeepAlive>(keepAlive), &clock, duration] {
        if (const auto state = weak.lock())
            state->expiry = clock.startTimer(duration, [weak] {
                if (const auto expired = weak.lock()) {
                    // Closing the link may dispose the holder, which drops this timer: keep it until the end.
                    const std::unique_ptr<ClockTimer> firing = std::move(expired->expiry);
                    expired->link.close();
                }
            });
    });
    ref.onResume([keepAlive] { keepAlive->expiry.reset(); });
    ref.onDispose([keepAlive] { keepAlive->expiry.reset(); });
}
