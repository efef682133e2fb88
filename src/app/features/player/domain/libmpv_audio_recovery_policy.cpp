/*
 * Counts decoding errors for one target and answers each with wait, retry or give up. After a
 * retry answer, onRestartDue must be called, or further errors on that target only wait.
 */
#include "features/player/domain/libmpv_audio_recovery_policy.h"

AudioRecoveryDecision LibmpvAudioRecoveryPolicy::onDecodeError(const QString &streamUrl)
{
    // The separate flag lets even an empty address count as a new target the first time.
    if (!m_hasTarget || streamUrl != m_target)
        onTargetChanged(streamUrl);
    if (m_restartPending)
        return AudioRecoveryWaiting{};
    if (m_exhausted)
        return AudioRecoveryTerminal{};
    if (m_retriesUsed >= kMaxRetries) {
        m_exhausted = true;
        return AudioRecoveryTerminal{};
    }
    // Errors 1 and 2 wait and the third asks for a restart, after 2 s the first time and 5 s the
    // second. The next error counted after both is terminal.
    if (++m_errorsSinceRetry < kErrorsPerRetry)
        return AudioRecoveryWaiting{};
    const std::size_t index = std::min(std::size_t(m_retriesUsed), m_retryDelays.size() - 1);
    ++m_retriesUsed;
    m_errorsSinceRetry = 0;
    m_restartPending = true;
    return AudioRecoveryRetry{m_retriesUsed, m_retryDelays[index]};
}

void LibmpvAudioRecoveryPolicy::onTargetChanged(const QString &target)
{
    m_target = target;
    m_hasTarget = true;
    m_errorsSinceRetry = 0;
    m_retriesUsed = 0;
    m_exhausted = false;
    m_restartPending = false;
}
