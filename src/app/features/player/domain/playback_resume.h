#pragma once

// Where a movie or an episode resumes, and under which item id and profile its progress is stored.
#include "core/models/channel.h"

#include <QCoro/QCoroTask>

#include <QDateTime>

#include <functional>
#include <optional>

struct ResumeProgress {
    std::optional<qint64> durationSeconds;
    bool isWatched = false;
    qint64 positionSeconds = 0;
    std::optional<QDateTime> lastPlayedAt;
};

using ResumeProgressLoader = std::function<QCoro::Task<std::optional<ResumeProgress>>()>;

// 0 (from the start) for a title watched, barely started or at 95 % or more; else the stored position.
qint64 resumePositionSecondsOf(const ResumeProgress &progress);

// Of the episode's own progress (when `episodeLoader` is given) and the history's, the one played last:
// one store may be behind the other when only its sync failed. The episode's own wins a tie or when a
// time is missing; 0 without either.
QCoro::Task<qint64> vodResumePositionSeconds(ResumeProgressLoader episodeLoader, ResumeProgressLoader progressLoader);

QString resolvePlaybackProgressItemId(const Channel &channel);

// The screen's profile id when known, else the active one; an id is known when it is not blank and not
// "default".
std::optional<QString> resolveCheckpointProfileId(const std::optional<QString> &screenProfileId,
                                                  const std::function<std::optional<QString>()> &activeProfileId);
