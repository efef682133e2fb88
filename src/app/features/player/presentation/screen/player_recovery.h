#pragma once

// The restarts the screen makes by itself: a live channel or an on-demand item that failed after it had
// played (at most three times in a row each), a catch-up address opened again with the other start
// format and then diagnosed, an Xtream live address tried in its other spellings and then diagnosed.
#include "features/player/domain/player_failure_classifier.h"

#include <QSet>
#include <QString>

#include <QCoro/QCoroTask>

#include <chrono>
#include <memory>
#include <optional>

class ClockTimer;
class EnginePlayerScreenState;

class PlayerRecovery {
public:
    static constexpr int kMaxAttempts = 3;
    static constexpr std::chrono::seconds kLiveResetAfter{45};
    static constexpr std::chrono::seconds kVodResetAfter{90};
    static constexpr std::chrono::seconds kLiveRetryDelay{1};
    static constexpr std::chrono::seconds kVodRetryDelay{2};

    explicit PlayerRecovery(EnginePlayerScreenState &screen);
    ~PlayerRecovery();

    // Called by each attempt: the fallback chains live only as long as their own restarts.
    void beginAttempt(bool isCatchupStartFormatFallbackRetry, bool isXtreamLiveUrlFallbackRetry);

    QCoro::Task<> recoverLiveStreamAfterFailure(bool recreatePlayer, std::optional<QString> statusMessage);
    QCoro::Task<> recoverLiveStreamAfterCompletion();
    QCoro::Task<> recoverVodStreamAfterFailure();
    void armLiveCompletionRecoveryReset();
    void armVodRecoveryReset();
    void cancelTimers();

    bool catchupStartFormatRetried() const { return m_catchupStartFormatRetried; }
    void markCatchupStartFormatRetried() { m_catchupStartFormatRetried = true; }
    bool isRetryingCatchupStartFormat() const { return m_isRetryingCatchupStartFormat; }
    bool isDiagnosingCatchup() const { return m_isDiagnosingCatchup; }
    QCoro::Task<> retryCatchupWithAlternateStartFormat();
    QCoro::Task<> diagnoseCatchupFailure(QString url);

    std::optional<QString> nextXtreamLiveUrlFallback(const QString &url) const;
    QCoro::Task<> retryXtreamLiveWithAlternateUrl(QString url);
    QCoro::Task<> diagnoseXtreamOpenFailure(QString error, QString url);

private:
    struct Counter {
        bool inFlight = false;
        int attempts = 0;
        std::optional<qint64> channelId;
        QString streamUrl;
        std::unique_ptr<ClockTimer> resetTimer;
    };
    void syncTarget(Counter &counter);
    void arm(Counter &counter, std::chrono::seconds after);
    static void clear(Counter &counter);
    QCoro::Task<> openXtreamLiveUrlVariant(QString url);

    EnginePlayerScreenState &m_screen;
    Counter m_live;
    Counter m_vod;
    bool m_catchupStartFormatRetried = false;
    bool m_isRetryingCatchupStartFormat = false;
    bool m_isDiagnosingCatchup = false;
    QSet<QString> m_triedXtreamLiveUrls;
    std::optional<QString> m_openingXtreamLiveUrl;
};
