/*
 * Walks a fixed list of three attempts in order until one yields a stream, the budget is spent or
 * the list ends. The attempt itself is a function from the caller, handed all the time still left.
 * The outcome is the winning entry's name, or a word for why there is no stream.
 */
#include "features/trailers/data/trailer_attempt_chain.h"

#include "core/utils/clock.h"
#include "features/trailers/data/trailer_worker_http.h"

const std::array<TrailerAttempt, 3> &trailerAttemptChain()
{
    static const std::array<TrailerAttempt, 3> chain{{
        {QStringLiteral("FAST_ANDROID"), {TrailerClientProfile::android}, false},
        {QStringLiteral("FALLBACK_ANDROID_WP"), {TrailerClientProfile::android}, true},
        {QStringLiteral("FALLBACK_IOS"), {TrailerClientProfile::ios}, true},
    }};
    return chain;
}

TrailerChainOutcome runTrailerChain(const TrailerAttemptFunction &attempt, std::chrono::milliseconds budget, const Clock &clock)
{
    using namespace std::chrono;
    const qint64 deadlineUs = clock.now().toMSecsSinceEpoch() * 1000 + duration_cast<microseconds>(budget).count();
    int made = 0;
    for (const TrailerAttempt &entry : trailerAttemptChain()) {
        const microseconds remaining{deadlineUs - clock.now().toMSecsSinceEpoch() * 1000};
        // Checked only between attempts, so the attempt must keep to its own limit. When the first
        // attempt uses up the whole budget, this returns DEADLINE with a count of 1.
        if (remaining < 1us)
            return {std::nullopt, TrailerOutcome::deadline, made};
        std::optional<TrailerStream> stream;
        try {
            stream = attempt(entry, remaining);
        } catch (const TrailerHttpKilled &) {
            // Must be caught ahead of std::exception, its base, or a kill would count as a failed
            // attempt and the chain would go on.
            throw;
        } catch (const std::exception &) {
            stream.reset();
        }
        ++made;
        if (stream)
            return {std::move(stream), entry.name, made};
    }
    return {std::nullopt, TrailerOutcome::exhausted, made};
}
