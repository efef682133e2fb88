#pragma once

// What the screen does with the engine once a stream is open: the seek to the saved position (with
// its own confirmation for catch-up programmes), digital audio passthrough chosen by the active track's
// codec, the restarts and the end of a flood of audio decoding errors, and the volume boost setting.
#include "features/player/domain/libmpv_audio_recovery_policy.h"

#include <QString>

#include <QCoro/QCoroTask>

#include <chrono>

class EnginePlayerScreenState;

class PlayerAudioPolicies {
public:
    static constexpr int kPassthroughTries = 6;
    static constexpr std::chrono::milliseconds kPassthroughRetry{400};

    explicit PlayerAudioPolicies(EnginePlayerScreenState &screen) : m_screen(screen) {}

    QCoro::Task<bool> applyResumeSeek(std::chrono::milliseconds target);
    // Every attempt starts with passthrough off.
    QCoro::Task<> resetPassthroughForAttempt();
    QCoro::Task<> scheduleAutoAudioPassthrough();
    QCoro::Task<> applyVolumeBoostSetting();
    // An "error decoding audio" of the engine, for the current address.
    QCoro::Task<> onDecodeError(QString providerKind, QString streamKind);
    void onTargetChanged(const QString &target) { m_recovery.onTargetChanged(target); }

    bool passthroughEnabled() const { return m_passthroughEnabled; }
    const QString &passthroughCodec() const { return m_passthroughCodec; }

private:
    QCoro::Task<> applyPassthroughDecision(bool enable, QString codec, int pass);
    QCoro::Task<> restartAfterDecodeFlood(std::chrono::milliseconds delay);
    void handleTerminalDecodeFailure(const QString &providerKind, const QString &streamKind);

    EnginePlayerScreenState &m_screen;
    LibmpvAudioRecoveryPolicy m_recovery;
    int m_passthroughGeneration = 0;
    bool m_passthroughEnabled = false;
    QString m_passthroughCodec = QStringLiteral("unknown");
};
