/*
 * These tests fix the rules that decide what happens when playback fails or stops: which other
 * address to try, which recovery an error gets, what kind of refusal the server gave, and when
 * progress counts as watched or is worth writing. The functions under test are called with plain
 * values and no player runs. Many inputs differ from a neighbour in one value, so a failing case
 * points at the condition that changed.
 */
#include "features/player/domain/progress/player_progress_rules.h"
#include "features/player/domain/stream/playback_error_dispatch.h"
#include "features/player/domain/stream/playback_error_rules.h"
#include "features/player/domain/stream/xtream_live_url_variants.h"

#include <gtest/gtest.h>

// The address being played is not among its own variants, and a query such as token=1 is carried
// over to each one. The order matters because the fallback takes the first variant not yet tried.
TEST(XtreamLiveUrlVariants, OffersTheOtherSpellingsInTheirOrder)
{
    struct Case {
        const char *url;
        QStringList variants;
    };
    for (const Case &c : {
             Case{"http://portal:8080/u/p/42",
                  {QStringLiteral("http://portal:8080/live/u/p/42.ts"), QStringLiteral("http://portal:8080/u/p/42.ts")}},
             Case{"http://portal/live/u/p/42.m3u8?token=1",
                  {QStringLiteral("http://portal/u/p/42?token=1"), QStringLiteral("http://portal/u/p/42.m3u8?token=1")}},
             Case{"http://portal/u/p/42.ts",
                  {QStringLiteral("http://portal/u/p/42"), QStringLiteral("http://portal/live/u/p/42.ts")}},
             // Not an Xtream live address: nothing to try.
             Case{"http://portal/hls/index.m3u8", {}},
             Case{"http://portal/u/p/news", {}},
         }) {
        // Names the address in the failure output, since all cases share one expectation.
        SCOPED_TRACE(c.url);
        EXPECT_EQ(buildXtreamLiveUrlVariants(QString::fromUtf8(c.url)), c.variants);
    }
}

// The caller owns the set of tried addresses. The function does not remember its answers, so each
// one must be inserted before asking again, or the same variant would be offered once more. When
// both variants are in the set the result is empty, which ends the search.
TEST(XtreamLiveUrlVariants, NextFallbackSkipsWhatWasTried)
{
    const QString url = QStringLiteral("http://portal/u/p/42");
    QSet<QString> tried;
    std::optional<QString> next = nextXtreamLiveUrlFallback(url, tried);
    ASSERT_TRUE(next);
    EXPECT_EQ(*next, QStringLiteral("http://portal/live/u/p/42.ts"));
    tried.insert(*next);
    next = nextXtreamLiveUrlFallback(url, tried);
    ASSERT_TRUE(next);
    EXPECT_EQ(*next, QStringLiteral("http://portal/u/p/42.ts"));
    tried.insert(*next);
    EXPECT_EQ(nextXtreamLiveUrlFallback(url, tried), std::nullopt);
}

TEST(PlayerProgressRules, WatchedAndPromptThresholds)
{
    // A movie: under 300 s left or 95 % watched, or marked by the prompt.
    EXPECT_TRUE(PlayerProgressRules::movieWatched(std::nullopt, 5701, 6000));
    // 400 s are left and 93.3 % is watched, so neither limit is reached.
    EXPECT_FALSE(PlayerProgressRules::movieWatched(std::nullopt, 5600, 6000));
    // 500 s are left, so the percentage decides alone, and exactly 95 % already counts.
    EXPECT_TRUE(PlayerProgressRules::movieWatched(std::nullopt, 9500, 10000));
    // A yes from the prompt wins over the position, even 10 s into the film.
    EXPECT_TRUE(PlayerProgressRules::movieWatched(true, 10, 6000));
    // An episode: over 90 % or 120 s left at most.
    EXPECT_TRUE(PlayerProgressRules::episodeWatched(2800, 3000));
    // 295 s are left, too many for the time limit, but 2705 of 3000 is 90.2 %.
    EXPECT_TRUE(PlayerProgressRules::episodeWatched(2705, 3000));
    // 86.7 % with 400 s left misses both limits.
    EXPECT_FALSE(PlayerProgressRules::episodeWatched(2600, 3000));
    // Leaving a movie between 80 % and 95 % with at least 5 minutes left asks first.
    EXPECT_TRUE(PlayerProgressRules::asksMarkAsWatched(8500, 10000));
    // 79 % is below the range, so leaving asks nothing.
    EXPECT_FALSE(PlayerProgressRules::asksMarkAsWatched(7900, 10000));
    // At 96 % the film already counts as watched, so there is nothing to ask.
    EXPECT_FALSE(PlayerProgressRules::asksMarkAsWatched(9600, 10000));
    EXPECT_FALSE(PlayerProgressRules::asksMarkAsWatched(4800, 5000));
}

TEST(PlayerProgressRules, PeriodicCheckpointsSkipSmallMovesTheStartAndLive)
{
    // The second and third arguments are the last written and the current position: a move of 3 s
    // is skipped, one of 6 s is written.
    EXPECT_TRUE(PlayerProgressRules::skipsWrite(false, 100, 103, false));
    EXPECT_FALSE(PlayerProgressRules::skipsWrite(false, 100, 106, false));
    // With no earlier write, a position 2 s from the start is not worth storing.
    EXPECT_TRUE(PlayerProgressRules::skipsWrite(false, std::nullopt, 2, false));
    // The first argument forces the write, so a move of 1 s is enough.
    EXPECT_FALSE(PlayerProgressRules::skipsWrite(true, 100, 101, false));
    // Live is skipped even when the write is forced.
    EXPECT_TRUE(PlayerProgressRules::skipsWrite(true, std::nullopt, 500, true));
}

TEST(PlaybackErrorDispatch, PicksTheRecoveryInItsOrder)
{
    // The common starting point is a live Xtream-style stream that has already played. Each
    // context below changes only what its case is about.
    const auto live = [](const char *error) {
        PlaybackErrorContext context;
        context.error = QString::fromUtf8(error);
        context.isLive = true;
        context.isXtreamStyleAddress = true;
        context.hasStartedPlayback = true;
        return context;
    };
    struct Case {
        const char *name;
        PlaybackErrorContext context;
        PlaybackErrorAction action;
    };
    PlaybackErrorContext xtreamWithVariant = live("Failed to open http://portal/u/p/42");
    xtreamWithVariant.nextXtreamVariant = QStringLiteral("http://portal/live/u/p/42.ts");
    PlaybackErrorContext catchup = live("Failed to open http://portal/timeshift/u/p/60/2026-01-01:10-00/42.ts");
    catchup.isCatchupAddress = true;
    // Differs from the case above by one flag: the start format is retried once, and after that
    // the failure is diagnosed.
    PlaybackErrorContext catchupRetried = catchup;
    catchupRetried.catchupStartFormatRetried = true;
    PlaybackErrorContext notStarted = live("Connection reset by peer");
    notStarted.hasStartedPlayback = false;
    notStarted.isXtreamStyleAddress = false;
    PlaybackErrorContext vod = live("Connection reset by peer");
    vod.isLive = false;
    PlaybackErrorContext leaving = live("Connection reset by peer");
    leaving.isLeaving = true;
    // Built on the context that shows the error, so the running catch-up alone turns showError
    // into abandonLiveCatchup.
    PlaybackErrorContext duringCatchup = notStarted;
    duringCatchup.liveCatchupRunning = true;

    // Several conditions can hold at once, so the order of the checks matters. The same
    // "Connection reset by peer" leads to five different actions depending on the context, and
    // "Failed to open" leads to a diagnosis only when no variant remains.
    for (const Case &c : {
             Case{"no sound device", live("Could not open/initialize audio device -> no sound."),
                  PlaybackErrorAction::ignore},
             Case{"hardware decoder", live("Could not open codec."), PlaybackErrorAction::ignore},
             Case{"audio decoding", live("Error decoding audio."), PlaybackErrorAction::audioDecodeError},
             Case{"catch-up start format", catchup, PlaybackErrorAction::retryCatchupStartFormat},
             Case{"catch-up diagnosis", catchupRetried, PlaybackErrorAction::diagnoseCatchup},
             Case{"Xtream variant", xtreamWithVariant, PlaybackErrorAction::retryXtreamVariant},
             Case{"Xtream diagnosis", live("Failed to open http://portal/u/p/42"), PlaybackErrorAction::diagnoseXtream},
             Case{"dropped live", live("HTTP error 403 Forbidden"), PlaybackErrorAction::recoverDroppedLive},
             Case{"refused once playing", live("http: HTTP error 403 Forbidden"),
                  PlaybackErrorAction::recoverDroppedLive},
             Case{"missing segment once playing", live("http: HTTP error 404 Not Found"), PlaybackErrorAction::ignore},
             Case{"transient live", live("Connection reset by peer"), PlaybackErrorAction::recoverLiveTransient},
             Case{"transient on demand", vod, PlaybackErrorAction::recoverVodTransient},
             Case{"before playback", notStarted, PlaybackErrorAction::showError},
             Case{"while leaving", leaving, PlaybackErrorAction::showError},
             Case{"during catch-up", duringCatchup, PlaybackErrorAction::abandonLiveCatchup},
         }) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PlaybackErrorDispatch::decide(c.context), c.action);
    }
}

TEST(PlaybackErrorRules, TheServersStatusLineNamesTheRefusal)
{
    // 401 and 403 mean a refusal, 404 and 410 mean missing content, and 503 gets no kind. The
    // number must come from the status line: the address with u403 and 403.ts is still classified
    // as unavailable content.
    const struct {
        const char *error;
        bool hasOpenedStream;
        std::optional<ServerErrorKind> kind;
    } cases[] = {
        {"http: HTTP error 403 Forbidden", false, ServerErrorKind::serverRejected},
        {"http: HTTP error 401 Unauthorized", true, ServerErrorKind::serverRejected},
        {"http: HTTP error 404 Not Found", false, ServerErrorKind::contentUnavailable},
        {"http: HTTP error 410 Gone", false, ServerErrorKind::contentUnavailable},
        {"http: HTTP error 503 Service Unavailable", false, std::nullopt},
        // Digits in the address are no status.
        {"Failed to open http://portal.test/live/u403/p401/403.ts.", false, ServerErrorKind::contentUnavailable},
        {"tcp: Connection to tcp://portal.test:403 failed: Connection refused", false, std::nullopt},
        {"NoHost", true, ServerErrorKind::connectionLimit},
    };
    for (const auto &c : cases)
        EXPECT_EQ(PlaybackErrorRules::classifyServerError(QString::fromUtf8(c.error), c.hasOpenedStream), c.kind)
            << c.error;
}
