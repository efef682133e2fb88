#pragma once

// Where a movie or an episode resumes, and under which item id and profile its progress is stored.
#include "core/models/channel.h"

#include <QCoro/QCoroTask>

#include <functional>
#include <optional>

struct ResumeProgress {
    std::optional<qint64> durationSeconds;
    bool isWatched = false;
    qint64 positionSeconds = 0;
};

using ResumeProgressLoader = std::function<QCoro::Task<std::optional<ResumeProgress>>()>;

// 0 (from the start) for a title watched, barely started or at 95 % or more; else the stored position.
qint64 resumePositionSecondsOf(const ResumeProgress &progress);

// The episode's own progress when `episodeLoader` is given and finds one, else the history's (asked
// only then); 0 without any.
QCoro::Task<qint64> vodResumePositionSeconds(ResumeProgressLoader episodeLoader, ResumeProgressLoader progressLoader);

QString resolvePlaybackProgressItemId(const Channel &channel);

// The screen's profile id when known, else the active one; an id is known when it is not blank and not
// "default".
std::optional<QString> resolveCheckpointProfileId(const std::optional<QString> &screenProfileId,
                                                  const std::function<std::optional<QString>()> &activeProfileId);
