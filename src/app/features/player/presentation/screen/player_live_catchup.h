#pragma once

// Going back in time on a live channel whose source keeps an archive: the live stream is replaced by
// the channel's catch-up stream for a window (a start minute and an end), a window clock counts how far
// playback got, a finished window is followed by the next, and the screen returns to live when
// playback catches up, when asked, or when the catch-up stream does not work. The live controls'
// timeline reads its values here.
#include "core/models/channel.h"
#include "features/epg/domain/epg_guide_queries_types.h"
#include "features/player/domain/live/live_catchup_session.h"

#include <QDateTime>
#include <QObject>
#include <QSet>
#include <QtQml/qqmlregistration.h>

#include <QCoro/QCoroTask>

#include <chrono>
#include <memory>
#include <optional>

class ClockTimer;
class EnginePlayerScreenState;

class PlayerLiveCatchup : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(bool available READ available NOTIFY changed)
    Q_PROPERTY(bool windowOpen READ windowOpen NOTIFY changed)
    Q_PROPERTY(bool behindLive READ behindLive NOTIFY changed)
    Q_PROPERTY(QString statusText READ statusText NOTIFY changed)
    Q_PROPERTY(QString delayText READ delayText NOTIFY changed)
    Q_PROPERTY(QString barStartText READ barStartText NOTIFY changed)
    Q_PROPERTY(QString nowText READ nowText NOTIFY changed)
    Q_PROPERTY(double sliderMaximum READ sliderMaximum NOTIFY changed)
    Q_PROPERTY(double sliderValue READ sliderValue NOTIFY changed)
    Q_PROPERTY(bool stepForwardVisible READ stepForwardVisible NOTIFY changed)
    Q_PROPERTY(bool restartVisible READ restartVisible NOTIFY changed)
    Q_PROPERTY(bool goLiveVisible READ goLiveVisible NOTIFY changed)

public:
    static constexpr std::chrono::milliseconds kWindowClockPeriod{500};
    static constexpr std::chrono::seconds kMinimumPlayOfWindow{10};
    static constexpr std::chrono::seconds kProgrammeLookupPause{30};
    static constexpr std::chrono::seconds kStep{60};
    static constexpr std::chrono::seconds kBehindThreshold{3};

    explicit PlayerLiveCatchup(EnginePlayerScreenState &screen);
    ~PlayerLiveCatchup() override;

    bool canRewindThroughCatchup() const;
    const std::optional<LiveCatchupSession> &session() const { return m_session; }
    const std::optional<QDateTime> &livePausedAt() const { return m_livePausedAt; }
    Channel liveChannel() const;
    qint64 programmeChannelId() const;
    // The programme at the catch-up position while a window is open.
    const std::optional<NowNextPair> &programme() const { return m_programme; }
    bool replaySeekable() const { return true; }

    QCoro::Task<bool> switchToLiveCatchupWindow(QDateTime target);
    QCoro::Task<> openLiveCatchupAt(QDateTime target);
    void checkLiveCatchupStarted();
    QCoro::Task<> continueLiveCatchupAfterWindow();
    void reanchorLiveCatchup();
    void abandonLiveCatchup();
    QCoro::Task<> returnLiveCatchupToLive();
    QCoro::Task<> seekLiveCatchupTo(QDateTime target);
    bool canRestartLiveProgramme(const QDateTime &now) const;
    QCoro::Task<> restartLiveProgramme();
    void noteLiveCatchupPause();
    void clearLivePause() { m_livePausedAt.reset(); }
    void syncLiveCatchupTarget();
    void stop();

    QDateTime positionAt(const QDateTime &now) const;
    QDateTime shownAt(const QDateTime &now) const;

    bool available() const { return canRewindThroughCatchup(); }
    bool windowOpen() const { return m_session.has_value(); }
    bool behindLive() const { return m_session || m_livePausedAt || m_scrubTarget; }
    QString statusText() const { return m_statusText; }
    QString delayText() const { return m_statusText; }
    QString barStartText() const { return m_barStartText; }
    QString nowText() const { return m_nowText; }
    double sliderMaximum() const { return m_sliderMaximum; }
    double sliderValue() const { return m_sliderValue; }
    bool stepForwardVisible() const { return m_session || m_livePausedAt; }
    bool restartVisible() const { return m_restartVisible; }
    bool goLiveVisible() const { return m_session || m_livePausedAt; }

    // The live controls' clock: recomputes the timeline for now.
    Q_INVOKABLE void refresh();
    Q_INVOKABLE void scrub(double seconds);
    Q_INVOKABLE void endScrub();
    Q_INVOKABLE void stepBack();
    Q_INVOKABLE void stepForward();
    Q_INVOKABLE void restart();
    Q_INVOKABLE void goLive();

signals:
    void changed();

private:
    QCoro::Task<std::optional<NowNextPair>> pairAt(QDateTime instant);
    QCoro::Task<QString> providerTimeZone(Channel live);
    void startWindowClock();
    void stopWatchdog();
    void tick();
    QCoro::Task<> runFallback();
    void finishSwitch();
    // Leaves the window and opens the live stream again in its place.
    QCoro::Task<> reopenLive();
    void leave();
    void syncProgramme(const QDateTime &position);
    QDateTime barStart(const QDateTime &now, const QDateTime &position) const;
    QString delayTextFor(const QDateTime &now, const QDateTime &shown) const;

    EnginePlayerScreenState &m_screen;
    std::optional<LiveCatchupSession> m_session;
    std::chrono::milliseconds m_played{0};
    std::optional<QDateTime> m_reachedAt;
    std::optional<QDateTime> m_lastTickAt;
    std::optional<std::chrono::milliseconds> m_lastEnginePosition;
    std::unique_ptr<ClockTimer> m_watchdog;
    bool m_hasPlayed = false;
    std::optional<QDateTime> m_livePausedAt;
    QSet<QString> m_failedStreams;
    std::optional<NowNextPair> m_programme;
    bool m_programmeLoading = false;
    std::optional<QDateTime> m_programmeMissingAt;
    std::optional<QDateTime> m_scrubTarget;
    bool m_fallbackPending = false;

    QString m_statusText;
    QString m_barStartText;
    QString m_nowText;
    double m_sliderMaximum = 1;
    double m_sliderValue = 0;
    bool m_restartVisible = false;
    QDateTime m_barStart;
};
