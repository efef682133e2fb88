#pragma once

// The player of the live TV tab's preview: opens the activated channel on a player of its own, reuses
// that player from one channel to the next, publishes whether the preview loads or failed (a preview
// still loading after 20 s has failed), and hands the running player to the full player so that the
// stream is not opened twice. Callbacks of an older request do nothing once a newer one started.
#include "core/concurrency/shared_task.h"
#include "core/models/aggregated_channel.h"
#include "core/utils/clock.h"
#include "features/player/domain/player_settings.h"
#include "features/player/playback/player.h"
#include "features/player/playback/player_playback_handoff.h"

#include <QObject>

#include <chrono>
#include <functional>
#include <memory>

enum class LivePreviewStatus { idle, loading, failed };

// "LivePreviewStatus." followed by the value's name.
QString livePreviewStatusText(LivePreviewStatus status);

class LivePreviewController : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY changed)
    Q_PROPERTY(bool isFailed READ isFailed NOTIFY changed)
    Q_PROPERTY(bool hasPlayer READ hasPlayer NOTIFY changed)
    // 0 while no channel is previewed.
    Q_PROPERTY(qint64 channelId READ channelIdOrZero NOTIFY changed)
    Q_PROPERTY(VideoController *videoController READ videoController NOTIFY changed)

public:
    static constexpr std::chrono::seconds kLoadingWatchdog{20};
    static inline const QString kPlayerTitle = QStringLiteral("Orvik Player Preview");

    using CreatePlayer = std::function<std::unique_ptr<Player>()>;
    using ReadBuffer = std::function<std::optional<ConfiguredPlayerBuffer>()>;

    // Missing factories take the defaults: a player titled kPlayerTitle, and the buffer of the
    // registered preferences store.
    explicit LivePreviewController(Clock &clock, CreatePlayer createPlayer = {}, ReadBuffer readBuffer = {}, QObject *parent = nullptr);
    ~LivePreviewController() override;

    static Media buildPreviewMedia(const AggregatedChannel &channel, const std::optional<ConfiguredPlayerBuffer> &buffer,
                                   const std::optional<QString> &userAgent);

    // Completes when the open step has ended. Nothing for an empty stream URL, or for the channel already
    // previewed unless its preview failed.
    QCoro::Task<> play(AggregatedChannel channel, std::optional<QString> userAgent);
    void stop();
    void dispose();
    // The running player with its stream URL and open call; none without one. The controller forgets it.
    std::unique_ptr<PlayerPlaybackHandoff> takePlayback();

    LivePreviewStatus status() const { return m_status; }
    bool isLoading() const { return m_status == LivePreviewStatus::loading; }
    bool isFailed() const { return m_status == LivePreviewStatus::failed; }
    bool isDisposed() const { return m_disposed; }
    Player *player() const { return m_player.get(); }
    bool hasPlayer() const { return m_player != nullptr; }
    const std::optional<qint64> &channelId() const { return m_channelId; }
    qint64 channelIdOrZero() const { return m_channelId.value_or(0); }
    VideoController *videoController() const { return m_player ? &m_player->videoController() : nullptr; }

signals:
    void changed();

private:
    bool isCurrent(quint64 generation, const Player *player) const;
    void refresh(quint64 generation, const Player *player);
    void setStatus(LivePreviewStatus status);
    void detachListeners();
    static void disposeDetached(std::unique_ptr<Player> player);

    Clock &m_clock;
    CreatePlayer m_createPlayer;
    ReadBuffer m_readBuffer;
    std::unique_ptr<Player> m_player;
    std::optional<QString> m_streamUrl;
    SharedTask<> m_openFuture;
    std::optional<qint64> m_channelId;
    bool m_disposed = false;
    LivePreviewStatus m_status = LivePreviewStatus::idle;
    std::vector<QMetaObject::Connection> m_subscriptions;
    std::unique_ptr<ClockTimer> m_watchdog;
    quint64 m_requestGeneration = 0;
};
