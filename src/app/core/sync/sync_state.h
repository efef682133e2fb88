#pragma once

// What the sync manager reports of its runs.
#include <QDateTime>
#include <QString>

#include <optional>

enum class SyncStatus { idle, syncing, success, error };

struct SyncState {
    SyncStatus status = SyncStatus::idle;
    // The error of a failed run, or the notice that a profile without backend id is not synced yet.
    std::optional<QString> message;
    // The end of the last successful run.
    std::optional<QDateTime> lastSyncTime;
    // The label of the step that runs.
    std::optional<QString> progressText;

    // `message` and `progressText` are replaced (none clears them); `lastSyncTime` only when one is given.
    SyncState copyWith(SyncStatus newStatus, std::optional<QString> newMessage = std::nullopt,
                       std::optional<QDateTime> newLastSyncTime = std::nullopt, std::optional<QString> newProgressText = std::nullopt) const
    {
        return SyncState{newStatus, std::move(newMessage), newLastSyncTime ? newLastSyncTime : lastSyncTime, std::move(newProgressText)};
    }
    bool operator==(const SyncState &) const = default;
};
