#pragma once

// The sources of one series (its rows that share a TMDB id): how each is labelled, which one to show
// when the opened one has no episodes, and the channel the player gets for an episode.
#include "core/database/tables/episodes_table.h"
#include "core/database/tables/series_table.h"
#include "core/models/channel.h"
#include "shared/widgets/sources/source_option.h"

#include <QHash>

#include <vector>

struct SeriesVariantEpisodeAvailability {
    qint64 seriesId = 0;
    qint64 episodeCount = 0;
};

// Its resolution, else its cleaned category (unless "Uncategorized"), else "Source <position>". Sources
// that share a label are named by their source's name (`sourceNames`, by playlist id) where those tell
// them apart, else numbered ("HD 1", "HD 2").
QHash<qint64, QString> seriesSourceLabels(const std::vector<SeriesData> &sources, const QHash<qint64, QString> &sourceNames = {});

// The version picker's entries, one per source in list order: its label (else "Source <position>"),
// its name, its cleaned category and its resolution, found again by its row id.
std::vector<SourceOption> seriesSourceOptions(const std::vector<SeriesData> &sources, const QHash<qint64, QString> &labels);

// The current source when it has episodes, else the first of those with the most, else the current.
qint64 resolvePlayableSeriesVariantId(qint64 currentSeriesId, const std::vector<SeriesVariantEpisodeAvailability> &sources);

// What the player opens: "<title> - S<season>E<episode>" of the opened row, played from `source`.
Channel seriesEpisodeChannel(const SeriesData &opened, const SeriesData &source, const EpisodesData &episode, qint64 seasonNumber);
