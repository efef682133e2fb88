#pragma once

// The live preview beside the channel list: a player of its own that plays the activated channel, its
// status (idle, loading, failed), and the hand-over of the running player to the full player so that
// going full screen does not open the stream again. A preview that has not left loading after 20 s has
// failed. Every step of a request checks that no newer request, stop or hand-over came since.
#include "core/models/aggregated_channel.h"
#include "features/playlist/data/shared_task.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <QCoro/QCoroTask>

#include <functional>
#include <memory>

class Clock;
class ClockTimer;
class Player;
class PlayerPlaybackHandoff;
class VideoController;

class LivePreview : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The Live TV screen model makes it")
    Q_PROPERTY(int status READ statusValue NOTIFY changed)
    Q_PROPERTY(double channelId READ channelIdValue NOTIFY changed)
    Q_PROPERTY(QObject *video READ video NOTIFY changed)

public:
    enum class Status { idle, loading, failed };
    Q_ENUM(Status)
    using PlayerFactory = std::function<std::unique_ptr<Player>()>;

    static constexpr std::chrono::seconds kLoadingWatchdog{20};

    LivePreview(Clock &clock, PlayerFactory createPlayer, QObject *parent = nullptr);
    ~LivePreview() override;

    Status status() const { return m_status; }
    // 0 while no channel is previewed.
    qint64 channelId() const { return m_channelId; }
    bool hasPlayer() const { return m_player != nullptr; }
    const QString &streamUrl() const { return m_streamUrl; }
    // The view-side controller of the preview player; null without one.
    QObject *video() const;

    // Starts previewing `channel`; the channel already previewed (and not failed) is left as it runs.
    void play(const AggregatedChannel &channel, const std::optional<QString> &userAgent);
    void stop();
    // The running preview for the full player, or null without one; the preview is left idle.
    std::shared_ptr<PlayerPlaybackHandoff> takePlayback();

    // The player of the app with the preview's title.
    static PlayerFactory defaultPlayerFactory();

signals:
    void changed();

private:
    int statusValue() const { return static_cast<int>(m_status); }
    double channelIdValue() const { return static_cast<double>(m_channelId); }
    bool isCurrent(quint64 generation, const Player *player) const;
    void detachListeners();
    void setStatus(Status status);
    void refresh(quint64 generation, const Player *player);
    void fail(quint64 generation, const Player *player);
    QCoro::Task<> awaitOpen(quint64 generation, const Player *player);
    static QCoro::Task<> disposeLater(std::unique_ptr<Player> player);

    Clock &m_clock;
    PlayerFactory m_createPlayer;
    std::unique_ptr<Player> m_player;
    SharedTask<> m_openFuture;
    QString m_streamUrl;
    qint64 m_channelId = 0;
    Status m_status = Status::idle;
    quint64 m_generation = 0;
    std::unique_ptr<ClockTimer> m_watchdog;
    QList<QMetaObject::Connection> m_subscriptions;
};
