#pragma once

// One playback attempt of the screen: the generation that makes it current, the address it really
// opens (a local file, a cached entry, an Xtream address as it is, or what the redirect probe found),
// the request headers, the libmpv properties, the open under its time-out, the wait for playback and
// what follows a start or a failure. Every feature that changes the stream comes back here.
#include "core/concurrency/shared_task.h"
#include "features/player/data/playback_stream_cache_repository.h"
#include "features/player/domain/stream/stream_request_rules.h"
#include "features/player/presentation/screen/start_attempt.h"

#include <QString>

#include <QCoro/QCoroTask>

#include <optional>

class EnginePlayerScreenState;
struct Media;

struct PlayerStartOptions {
    std::optional<qint64> startPositionSeconds;
    bool isCatchupStartFormatFallbackRetry = false;
    bool isXtreamLiveUrlFallbackRetry = false;
    bool bypassPlaybackCache = false;
};

class PlayerStartSequence {
public:
    // The engine identifier the resolved-stream cache keeps.
    static constexpr const char *kBackendIdentifier = "libmpv";

    explicit PlayerStartSequence(EnginePlayerScreenState &screen) : m_screen(screen) {}

    // Completes when the attempt has started, failed or been overtaken.
    QCoro::Task<> initializePlayer(PlayerStartOptions options);
    // A fresh engine in place of the current one, configured like the first.
    QCoro::Task<> recreatePlayer();
    QCoro::Task<> teardownCurrentStream() { return recreatePlayer(); }
    // The engine-wide properties; a failure stops the sequence with a console warning only.
    QCoro::Task<> configureLibmpvOptions();
    // Sets the engine-wide properties of a new engine without waiting; the next attempt's own
    // properties wait for them, so that they are not overwritten.
    void beginConfiguringLibmpvOptions();
    // Completes once the stream really plays (its position moves); false when the attempt is no longer
    // current or an engine error ended it first. Throws the open time-out when nothing played by `deadlineMs`.
    QCoro::Task<bool> waitForPlaybackStart(int generation, qint64 deadlineMs);
    // The time on the screen's clock by which an attempt opened now must play.
    qint64 startDeadlineMs() const;

    // The source's own User-Agent, else the configured one; never fails.
    QCoro::Task<QString> resolveUserAgent();
    // "m3u", "xtream" or "unknown".
    QCoro::Task<QString> resolveProviderKind();
    bool currentAttemptHasPlayed() const;
    bool isCurrent(int generation) const;

private:
    struct CacheContext {
        qint64 profileId = 0;
        QString key;
        CachedPlaybackStreamConfig entry;
    };

    QCoro::Task<> runAttempt(PlayerStartOptions options);
    QCoro::Task<std::optional<CacheContext>> loadPlaybackStreamCache(PlayerStartOptions options, bool localOrOverride);
    QCoro::Task<> applyPerStreamNetworkOptions(StartAttempt attempt, QString url);
    QCoro::Task<> openPlayerMedia(Media media, bool play);
    QCoro::Task<> stopEngine();
    void savePlaybackStreamCache(const std::optional<CacheContext> &context, RequestHeaders headers, QString openedUrl);
    static QCoro::Task<> deletePlaybackStreamCache(PlaybackStreamCacheRepository *repository, CacheContext context);
    std::optional<qint64> cacheProfileId() const;
    QCoro::Task<> handleAttemptFailure(StartAttempt attempt, QString message, PlayerStartOptions options,
                                       std::optional<CacheContext> cacheContext);

    EnginePlayerScreenState &m_screen;
    SharedTask<> m_engineOptions;
};
