#pragma once

// Decides when the hero plays the spotlighted title's trailer in its backdrop: after a 2.5 s dwell on
// the title it resolves the trailer key and stream, opens a session, and one second after the video
// starts switches the home into its cinematic state until the user does something. Every step checks
// its generation, so a late answer for an earlier selection changes nothing, and a session opened for
// one is released at once. No failure leaves it: each ends idle, with the session released.
#include "core/utils/clock.h"
#include "features/home/spotlight/home_hero_preview_state.h"
#include "features/trailers/domain/trailer_key_resolver.h"
#include "features/trailers/domain/trailer_media_adapter.h"
#include "features/trailers/domain/trailer_stream_resolver.h"

#include <QObject>

#include <chrono>
#include <memory>
#include <optional>

struct HomeHeroPreviewServices {
    std::shared_ptr<TrailerKeyResolver> keys;
    std::shared_ptr<TrailerStreamResolver> streams;
    std::shared_ptr<TrailerMediaAdapter> media;
};

class HomeHeroPreviewController : public QObject {
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds kDwell{2500};
    static constexpr std::chrono::milliseconds kCinematicDelay{1000};
    static constexpr double kInitialVolume = 1.0;

    HomeHeroPreviewController(HomeHeroPreviewServices services, Clock &clock, QObject *parent = nullptr);
    ~HomeHeroPreviewController() override;

    const HomeHeroPreviewState &value() const { return m_value; }
    // Present only while a session is open for the current selection.
    const std::shared_ptr<TrailerMediaSession> &session() const { return m_session; }

    void onSelectionChanged(bool enabled, const std::optional<QString> &itemKey,
                            const std::optional<TrailerTarget> &target);
    void onRouteVisible(bool enabled);
    void onRouteHidden();
    // True when it took the home out of the cinematic state, and the input that caused it is consumed.
    bool onUserInteraction();
    void dispose();

signals:
    // The value or the session changed; never after dispose.
    void changed();

private:
    struct PendingResolution {
        QString key;
        TrailerRequestToken token;
    };

    bool isActive() const { return !m_disposed && m_routeVisible && m_enabled; }
    bool isCurrent(qint64 generation) const { return isActive() && m_generation == generation; }
    QCoro::Task<> dwellExpired(qint64 generation, TrailerTarget target);
    void handleEvent(const TrailerPlaybackEvent &event, qint64 generation);
    void enterCinematic(qint64 generation);
    // Back to idle at the current generation, without video.
    void stopToIdle();
    void publish(const HomeHeroPreviewState &value);
    void notify();
    void cancelTimers();
    void releasePendingResolve(const std::optional<TrailerRequestToken> &expectedToken = std::nullopt);
    void disposeSession(const QString &reason);
    void evictLastKey();

    HomeHeroPreviewServices m_services;
    Clock &m_clock;
    HomeHeroPreviewState m_value;
    std::shared_ptr<TrailerMediaSession> m_session;
    std::unique_ptr<TrailerEventSubscription> m_subscription;
    std::unique_ptr<ClockTimer> m_dwellTimer;
    std::unique_ptr<ClockTimer> m_cinematicTimer;
    qint64 m_generation = 0;
    bool m_disposed = false;
    bool m_userInteracted = false;
    std::optional<PendingResolution> m_pending;
    std::optional<QString> m_lastTrailerKey;
    bool m_routeVisible = true;
    bool m_enabled = false;
    std::optional<std::pair<std::optional<QString>, std::optional<TrailerTarget>>> m_pendingSelection;
};
