#pragma once

// One zap: an attempt of the player to get a stream playing (a first start, a channel change or a retry
// of the same item), timed from its start to its outcome and reported once, as a performance trace and
// an analytics event.
#include "core/utils/clock.h"

#include <QString>

#include <optional>

enum class ZapBackend { libmpv };
enum class ZapOutcome { success, failure, aborted, superseded };

// "SUCCESS", "FAIL", "ABORTED", "SUPERSEDED".
QString zapOutcomeWord(ZapOutcome outcome);

// What is being zapped to: "4:CHANNEL:1234", or the stream address for an item without an id.
QString zapTargetKey(qint64 itemId, const QString &itemType, qint64 playlistId, const QString &streamUrl);

struct ZapReport {
    ZapBackend backend = ZapBackend::libmpv;
    QString reason;
    ZapOutcome outcome = ZapOutcome::success;
    std::optional<qint64> backendOpenMs;
    std::optional<qint64> ttffMs;
    std::optional<qint64> playingMs;
    int retries = 0;
    bool fallback = false;
    std::optional<QString> errorFamily;
};

class ZapSession {
public:
    ZapSession(QString reason, QString target, const Clock &clock = Clock::system());

    const QString &target() const { return m_target; }
    bool isClosed() const { return m_report.has_value(); }
    // The report written when the session closed.
    const std::optional<ZapReport> &report() const { return m_report; }

    void markBackendOpen();
    void markFirstFrame();
    void markPlaying();
    void markRetry();
    // Nothing falls back with this engine: the flag stays false.
    void markFallback() {}

    void succeed() { close(ZapOutcome::success); }
    void fail(const QString &errorFamily) { close(ZapOutcome::failure, errorFamily); }
    void abort() { close(ZapOutcome::aborted); }
    void supersede() { close(ZapOutcome::superseded); }

private:
    void close(ZapOutcome outcome, std::optional<QString> errorFamily = std::nullopt);
    qint64 elapsedMs() const { return m_clock.nowMs() - m_startMs; }

    QString m_reason;
    QString m_target;
    const Clock &m_clock;
    qint64 m_startMs;
    int m_retries = 0;
    std::optional<qint64> m_backendOpenMs;
    std::optional<qint64> m_ttffMs;
    std::optional<qint64> m_playingMs;
    std::optional<ZapReport> m_report;
};
