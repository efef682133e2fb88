#pragma once

// The local series an episode of continue watching belongs to: its series id, else the series of the
// episode row with the same stream address, else the series with the same TMDB id, else the one with
// the same name.
#include "core/models/channel.h"

#include <QCoro/QCoroTask>

#include <optional>

class AppDatabase;

QCoro::Task<std::optional<qint64>> findSeriesOfEpisode(AppDatabase &db, Channel episode, qint64 profileId);
