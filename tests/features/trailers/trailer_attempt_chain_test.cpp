/*
 * Runs the attempt chain with scripted attempts on a fake clock, so that budgets of seconds pass
 * instantly. Each script letter decides what one attempt returns, throws or costs in time, and the
 * outcome is then compared with the expected stream, label and number of attempts. The label is
 * the name of the profile that gave the stream, or EXHAUSTED or DEADLINE when none did.
 */
#include "features/trailers/data/trailer_attempt_chain.h"

#include "fake_clock.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using namespace std::chrono_literals;

const TrailerStream kStream{QStringLiteral("http://127.0.0.1/v.mp4"), std::nullopt, std::nullopt, true, std::nullopt};

} // namespace

TEST(TrailerAttemptChain, TriesEachProfileInOrderWithinTheBudget)
{
    const auto &chain = trailerAttemptChain();
    // An assertion that stops the test, because the lines below index into the chain.
    ASSERT_EQ(chain.size(), 3u);
    EXPECT_EQ(chain[0].name, QStringLiteral("FAST_ANDROID"));
    EXPECT_FALSE(chain[0].loadWatchPage);
    EXPECT_EQ(chain[2].clients.front(), TrailerClientProfile::ios);

    const struct {
        const char *name;
        // What each attempt does, in order: 'n' none, 't' throws, 's' a stream, 'h' hangs until the budget ends.
        const char *script;
        std::optional<TrailerStream> stream;
        QString outcome;
        int attempts;
    } cases[] = {
        {"first succeeds", "s", kStream, QStringLiteral("FAST_ANDROID"), 1},
        {"a throw counts as no stream", "ts", kStream, QStringLiteral("FALLBACK_ANDROID_WP"), 2},
        {"every attempt fails", "nnt", std::nullopt, QStringLiteral("EXHAUSTED"), 3},
        {"a hang uses up the budget", "hs", std::nullopt, QStringLiteral("DEADLINE"), 1},
    };
    for (const auto &c : cases) {
        // A new clock for each case, so time used by one script does not eat into the next one's
        // budget.
        FakeClock clock;
        QList<std::chrono::microseconds> remainders;
        int step = 0;
        const TrailerAttemptFunction attempt = [&](const TrailerAttempt &, std::chrono::microseconds remaining) -> std::optional<TrailerStream> {
            remainders.append(remaining);
            // Each attempt costs 100 ms, which makes the budget handed to the next one measurably
            // smaller.
            clock.advance(100ms);
            switch (c.script[step++]) {
            case 's':
                return kStream;
            case 't':
                throw std::runtime_error("manifest refused");
            case 'h':
                // In "hs" the clock moves 100 ms and then the full 15 s remainder, ending at 15.1
                // s. The deadline has passed, so the 's' is not reached and one attempt is
                // counted.
                clock.advance(std::chrono::duration_cast<std::chrono::milliseconds>(remaining));
                return std::nullopt;
            default:
                return std::nullopt;
            }
        };
        const TrailerChainOutcome outcome = runTrailerChain(attempt, 15s, clock);
        EXPECT_EQ(outcome.stream, c.stream) << c.name;
        EXPECT_EQ(outcome.outcome, c.outcome) << c.name;
        EXPECT_EQ(outcome.attempts, c.attempts) << c.name;
        EXPECT_EQ(remainders.front(), 15s) << c.name;
        // 15 s less the 100 ms of the first attempt leaves 14.9 s for the second.
        if (remainders.size() > 1)
            EXPECT_EQ(remainders[1], 14'900ms) << c.name;
    }
}
