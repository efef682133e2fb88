/*
 * Decides whether a checkpoint is written locally, remotely or not at all, and gives the reason as
 * text. Triggers other than the periodic one skip the checks; a periodic one must pass the
 * movement test, then the local interval, and only then is the remote interval looked at.
 */
#include "features/player/domain/playback_checkpoint_policy.h"

#include <cstdlib>

QString checkpointTriggerName(CheckpointTrigger trigger)
{
    switch (trigger) {
    case CheckpointTrigger::periodic:
        return QStringLiteral("periodic");
    case CheckpointTrigger::paused:
        return QStringLiteral("paused");
    case CheckpointTrigger::seek:
        return QStringLiteral("seek");
    case CheckpointTrigger::targetChanged:
        return QStringLiteral("targetChanged");
    case CheckpointTrigger::lifecycle:
        return QStringLiteral("lifecycle");
    case CheckpointTrigger::exit:
        break;
    }
    return QStringLiteral("exit");
}

QString CheckpointAction::toString() const
{
    const auto flag = [](bool value) { return value ? QStringLiteral("true") : QStringLiteral("false"); };
    return QStringLiteral("CheckpointAction(local: %1, remote: %2, %3)").arg(flag(local), flag(remote), reason);
}

CheckpointAction PlaybackCheckpointPolicy::decide(const std::optional<QDateTime> &lastLocalAt,
                                                  const std::optional<QDateTime> &lastRemoteAt,
                                                  std::optional<std::chrono::milliseconds> lastPosition,
                                                  const QDateTime &now, std::chrono::milliseconds position,
                                                  CheckpointTrigger trigger)
{
    if (trigger != CheckpointTrigger::periodic)
        return {true, true, QStringLiteral("forced by ") + checkpointTriggerName(trigger)};
    const CheckpointAction unchanged{false, false, QStringLiteral("unchanged")};
    // Movement counts in both directions: from 61.2 s to 60.4 s is 800 ms, so unchanged, while
    // exactly 1000 ms passes. Without a last position the test is skipped.
    if (lastPosition &&
        std::abs((position - *lastPosition).count()) < std::chrono::milliseconds(kMinPositionDelta).count())
        return unchanged;
    const auto since = [&now](const QDateTime &at) { return std::chrono::milliseconds(at.msecsTo(now)); };
    if (lastLocalAt && since(*lastLocalAt) < kLocalInterval)
        return unchanged;
    // Reached only when a local save is due, so no remote write happens without a local one. With
    // the last local save 10 s ago, a remote one 40 s ago gives local only, and 60 s ago gives
    // both.
    const bool remote = !lastRemoteAt || since(*lastRemoteAt) >= kRemoteInterval;
    return {true, remote,
            remote ? QStringLiteral("periodic (local + remote)") : QStringLiteral("periodic (local only)")};
}
