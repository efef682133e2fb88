/*
 * Lines up pushes per profile: each step first awaits the one that m_last held for its profile,
 * and takes its entry out when it ends.
 */
#include "core/sync/profile_push_queue.h"

namespace {

QCoro::Task<> afterPrevious(std::optional<SharedTask<>> previous, ProfilePushQueue::Push push)
{
    if (previous) {
        try {
            co_await *previous;
        } catch (...) {
        }
    }
    co_await push();
}

QCoro::Task<> nothing()
{
    co_return;
}

} // namespace

SharedTask<> ProfilePushQueue::completed()
{
    return SharedTask<>::start(nothing());
}

SharedTask<> ProfilePushQueue::enqueue(qint64 profileId, Push push)
{
    std::optional<SharedTask<>> previous;
    if (const auto it = m_last.constFind(profileId); it != m_last.cend())
        previous = *it;
    SharedTask<> step = SharedTask<>::start(afterPrevious(previous, push));
    if (step.isDone())
        return step;
    m_last.insert(profileId, step);
    step.whenDone([this, profileId, step] {
        // A later push may have replaced the entry; removing that one would let a third push
        // overlap it.
        if (const auto it = m_last.constFind(profileId); it != m_last.cend() && it->isSame(step))
            m_last.remove(profileId);
    });
    return step;
}

QCoro::Task<> ProfilePushQueue::drain()
{
    while (!m_last.isEmpty()) {
        // Copied, because the entry leaves the map when the step ends.
        const SharedTask<> step = *m_last.cbegin();
        try {
            co_await step;
        } catch (...) {
        }
    }
}
