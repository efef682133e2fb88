#pragma once

// Decides, for a flood of audio decoding errors on one stream, when to wait, when to restart playback
// and when to give up. Its counters belong to one target at a time and start over when it changes. The
// errors that arrive while a restart is scheduled belong to the failure that scheduled it.
#include <QString>

#include <chrono>
#include <variant>
#include <vector>

struct AudioRecoveryWaiting {
    bool operator==(const AudioRecoveryWaiting &) const = default;
};
struct AudioRecoveryRetry {
    int attempt = 1;
    std::chrono::milliseconds delay{0};
    bool operator==(const AudioRecoveryRetry &) const = default;
};
struct AudioRecoveryTerminal {
    bool operator==(const AudioRecoveryTerminal &) const = default;
};
using AudioRecoveryDecision = std::variant<AudioRecoveryWaiting, AudioRecoveryRetry, AudioRecoveryTerminal>;

class LibmpvAudioRecoveryPolicy {
public:
    static constexpr int kMaxRetries = 2;
    static constexpr int kErrorsPerRetry = 3;

    AudioRecoveryDecision onDecodeError(const QString &streamUrl);
    void onTargetChanged(const QString &target);
    // The scheduled restart's delay is over: errors count again.
    void onRestartDue() { m_restartPending = false; }

private:
    const std::vector<std::chrono::milliseconds> m_retryDelays{std::chrono::seconds(2), std::chrono::seconds(5)};
    QString m_target;
    bool m_hasTarget = false;
    int m_errorsSinceRetry = 0;
    int m_retriesUsed = 0;
    bool m_exhausted = false;
    bool m_restartPending = false;
};
