#pragma once

// When the player writes the viewer's position: locally every 10 s, to the account every 60 s, only
// after a move of at least 1 s, and at once (both) on a pause, a seek, a change of target, a trip to
// the background or the exit.
#include <QDateTime>
#include <QString>

#include <chrono>
#include <optional>

enum class CheckpointTrigger { periodic, paused, seek, targetChanged, lifecycle, exit };

QString checkpointTriggerName(CheckpointTrigger trigger);

struct CheckpointAction {
    bool local = false;
    bool remote = false;
    QString reason;

    // "CheckpointAction(local: true, remote: false, periodic (local only))".
    QString toString() const;
    bool operator==(const CheckpointAction &) const = default;
};

class PlaybackCheckpointPolicy {
public:
    static constexpr std::chrono::seconds kLocalInterval{10};
    static constexpr std::chrono::seconds kRemoteInterval{60};
    static constexpr std::chrono::seconds kMinPositionDelta{1};

    static CheckpointAction decide(const std::optional<QDateTime> &lastLocalAt,
                                   const std::optional<QDateTime> &lastRemoteAt,
                                   std::optional<std::chrono::milliseconds> lastPosition, const QDateTime &now,
                                   std::chrono::milliseconds position, CheckpointTrigger trigger);
};
