/*
 * Plans which images around the focus to warm, and runs the warms. The window builder orders the
 * requests, setWindow filters and queues them, and pump starts them while speculative slots are
 * free; the end of each speculative warm pumps again. warmForIntent bypasses both queue and limit,
 * but both paths meet in startWarm, runWarm and finishWarm and share the in-flight table, the
 * warmed list and the counters. Nothing here is locked, so calls and warm completions must happen
 * on one thread.
 */
#include "features/home/spotlight/home_spotlight_prefetcher.h"

#include <QSet>

#include <algorithm>

namespace {

constexpr int kNextCards = 2;
constexpr int kVisibleCards = 3;

HomeWarmLevel neededLevel(HomeWarmPriority priority)
{
    // Warmed and running images are measured against this level, so an image that is only on disk
    // does not satisfy an intent or next request.
    return priority == HomeWarmPriority::visible ? HomeWarmLevel::disk : HomeWarmLevel::decoded;
}

} // namespace

QList<HomeSpotlightPrefetchRequest> buildHomeSpotlightWindow(const HomeRailImageAt &backdropAt, int focusedIndex,
                                                             int itemCount, const HomeRailImageAt &logoAt,
                                                             std::optional<int> previousIndex)
{
    QList<HomeSpotlightPrefetchRequest> requests;
    if (itemCount < 1 || focusedIndex < 0 || focusedIndex >= itemCount)
        return requests;
    // No previous index, or the same one again, counts as moving forward. Going from 5 to 4 gives
    // -1, so the next cards are 3 and 2.
    const int direction = !previousIndex || focusedIndex >= *previousIndex ? 1 : -1;
    QSet<QString> taken;
    // The first request for a URL keeps its priority and later ones are dropped, so the calls
    // below must go from most to least urgent.
    const auto take = [&](const std::optional<QString> &url, HomeWarmPriority priority, bool isBackdrop) {
        const QString trimmed = url.value_or(QString()).trimmed();
        if (trimmed.isEmpty() || taken.contains(trimmed))
            return;
        taken.insert(trimmed);
        requests.append({trimmed, priority, isBackdrop});
    };
    const auto add = [&](int index, HomeWarmPriority priority) {
        if (index >= 0 && index < itemCount)
            take(backdropAt(index), priority, true);
    };
    add(focusedIndex, HomeWarmPriority::intent);
    // The logo callback may be empty, and calling an empty std::function would throw.
    if (logoAt)
        take(logoAt(focusedIndex), HomeWarmPriority::next, false);
    for (int i = 1; i <= kNextCards; ++i)
        add(focusedIndex + direction * i, HomeWarmPriority::next);
    // Alternates ahead and behind, nearest first. With focus 5 moving forward, the next cards were
    // 6 and 7, and these are 8, 4, 9, 3, 10, 2; add skips indexes outside the rail.
    for (int i = 1; i <= kVisibleCards; ++i) {
        add(focusedIndex + direction * (i + kNextCards), HomeWarmPriority::visible);
        add(focusedIndex - direction * i, HomeWarmPriority::visible);
    }
    return requests;
}

std::shared_ptr<HomeSpotlightPrefetcher> HomeSpotlightPrefetcher::create(Warm warm)
{
    // The constructor is private, so std::make_shared cannot reach it. Shared ownership is
    // required, since startWarm relies on weak_from_this.
    return std::shared_ptr<HomeSpotlightPrefetcher>(new HomeSpotlightPrefetcher(std::move(warm)));
}

HomeSpotlightPrefetcher::HomeSpotlightPrefetcher(Warm warm)
    : m_warm(std::move(warm))
{
}

void HomeSpotlightPrefetcher::setWindow(const QList<HomeSpotlightPrefetchRequest> &requests)
{
    m_queue.clear();
    QSet<QString> seen;
    for (const auto &request : requests) {
        const QString url = request.url.trimmed();
        if (url.isEmpty() || seen.contains(url))
            continue;
        seen.insert(url);
        // Counted once per distinct URL, including those that a running warm already covers, which
        // are neither queued nor counted as already warm.
        ++m_stats.requested;
        const HomeWarmLevel needed = neededLevel(request.priority);
        if (isSatisfied(url, needed)) {
            ++m_stats.alreadyWarm;
            continue;
        }
        if (isCovered(url, needed))
            continue;
        m_queue.append({url, request.priority, request.isBackdrop});
    }
    // Relies on the enum order intent, next, visible. The sort must be stable to keep the window's
    // nearest-first order within one priority.
    std::stable_sort(m_queue.begin(), m_queue.end(),
                     [](const auto &a, const auto &b) { return a.priority < b.priority; });
    pump();
}

QCoro::Task<bool> HomeSpotlightPrefetcher::warmForIntent(QString url, bool isBackdrop)
{
    // The URL is taken by value because the coroutine may outlive the caller's string while it is
    // suspended.
    url = url.trimmed();
    if (url.isEmpty())
        co_return false;
    const auto warmed =
        std::find_if(m_warmed.begin(), m_warmed.end(), [&](const auto &entry) { return entry.first == url; });
    // Only a decoded image is hot; one that is merely on disk counts as cold. Moving a hit to the
    // end makes it the newest entry, so it is evicted later.
    if (warmed != m_warmed.end() && warmed->second == HomeWarmLevel::decoded) {
        ++m_stats.prepareHot;
        m_warmed.erase(warmed);
        m_warmed.append({url, HomeWarmLevel::decoded});
        co_return true;
    }
    ++m_stats.prepareCold;
    // A running disk warm is too weak to share, so a decoded one starts beside it. The task is
    // held in a local, because the table entry goes when the warm ends.
    const auto running = m_inFlight.constFind(url);
    const SharedTask<bool> task = running != m_inFlight.cend() && running->level == HomeWarmLevel::decoded
                                      ? running->task
                                      : startWarm(url, HomeWarmLevel::decoded, isBackdrop, false);
    co_return co_await task;
}

bool HomeSpotlightPrefetcher::isWarm(const QString &url) const
{
    return isSatisfied(url.trimmed(), HomeWarmLevel::decoded);
}

bool HomeSpotlightPrefetcher::isSatisfied(const QString &url, HomeWarmLevel needed) const
{
    // Comparing with >= depends on the levels being declared from weakest to strongest: decoded
    // satisfies a need for disk, not the reverse.
    return std::any_of(m_warmed.cbegin(), m_warmed.cend(),
                       [&](const auto &entry) { return entry.first == url && entry.second >= needed; });
}

bool HomeSpotlightPrefetcher::isCovered(const QString &url, HomeWarmLevel needed) const
{
    const auto running = m_inFlight.constFind(url);
    return running != m_inFlight.cend() && running->level >= needed;
}

void HomeSpotlightPrefetcher::pump()
{
    while (m_speculativeInFlight < kMaxConcurrent && !m_queue.isEmpty()) {
        const HomeSpotlightPrefetchRequest request = m_queue.takeFirst();
        const HomeWarmLevel level = neededLevel(request.priority);
        // Checked again because an intent warm may have started or finished the same image since
        // it was queued.
        if (isSatisfied(request.url, level) || isCovered(request.url, level))
            continue;
        // Raised before the start, because finishWarm lowers it and may run, and pump again,
        // before startWarm returns. The loop reads the count and the queue afresh each turn.
        ++m_speculativeInFlight;
        startWarm(request.url, level, request.isBackdrop, true);
    }
}

SharedTask<bool> HomeSpotlightPrefetcher::startWarm(const QString &url, HomeWarmLevel level, bool isBackdrop,
                                                    bool speculative)
{
    if (!speculative)
        ++m_intentInFlight;
    m_stats.peakConcurrent = std::max(m_stats.peakConcurrent, m_speculativeInFlight + m_intentInFlight);
    // Registered before it runs, so that a warm that ends at once finds and clears its own entry.
    const quint64 id = ++m_lastWarmId;
    // Replaces the entry of a weaker warm still running for this URL; the id tells the two apart.
    m_inFlight.insert(url, {{}, level, id});
    const SharedTask<bool> task =
        SharedTask<bool>::start(runWarm(weak_from_this(), m_warm, url, level, isBackdrop, speculative, id));
    // The entry may be gone by now or belong to another warm, so the lookup is repeated and the id
    // compared before the task is stored.
    if (const auto running = m_inFlight.find(url); running != m_inFlight.end() && running->id == id)
        running->task = task;
    return task;
}

// Static, with a weak pointer and its own copy of the warm function, so a running warm neither
// keeps the prefetcher alive nor depends on it.
QCoro::Task<bool> HomeSpotlightPrefetcher::runWarm(std::weak_ptr<HomeSpotlightPrefetcher> self, Warm warm, QString url,
                                                   HomeWarmLevel level, bool isBackdrop, bool speculative, quint64 id)
{
    bool warmed = false;
    try {
        warmed = co_await warm(url, level, isBackdrop);
    } catch (...) {
        // A throwing warm becomes a failed one, so finishWarm still runs and lowers the in-flight
        // count.
        warmed = false;
    }
    if (const auto prefetcher = self.lock())
        prefetcher->finishWarm(url, level, speculative, warmed, id);
    co_return warmed;
}

void HomeSpotlightPrefetcher::finishWarm(const QString &url, HomeWarmLevel level, bool speculative, bool warmed,
                                         quint64 id)
{
    if (warmed)
        remember(url, level);
    if (speculative) {
        ++(warmed ? m_stats.specWarmed : m_stats.specFailed);
        --m_speculativeInFlight;
    } else {
        ++(warmed ? m_stats.intentWarmed : m_stats.intentFailed);
        --m_intentInFlight;
    }
    // If disk warm 4 was replaced by decoded warm 5, the end of 4 must leave the entry of 5 in
    // place.
    if (const auto running = m_inFlight.constFind(url); running != m_inFlight.cend() && running->id == id)
        m_inFlight.erase(running);
    // Runs last, once the slot is free and the entry cleared. An intent warm held no speculative
    // slot, so its end starts nothing.
    if (speculative)
        pump();
}

void HomeSpotlightPrefetcher::remember(const QString &url, HomeWarmLevel level)
{
    HomeWarmLevel kept = level;
    const auto previous =
        std::find_if(m_warmed.begin(), m_warmed.end(), [&](const auto &entry) { return entry.first == url; });
    if (previous != m_warmed.end()) {
        // A disk warm that ends after a decoded one must not lower the remembered level.
        kept = std::max(kept, previous->second);
        m_warmed.erase(previous);
    }
    m_warmed.append({url, kept});
    while (m_warmed.size() > kMaxRemembered)
        m_warmed.removeFirst();
}
