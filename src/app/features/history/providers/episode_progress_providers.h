#pragma once

// The episode progress as the series screens read it: per series, season or episode of a profile, or of
// a server-catalogue season for the active profile. Each holder reads once per life and is kept a
// minute after its last view left; the player invalidates them after it saved an episode's progress.
#include "core/database/tables/episode_watch_progress_table.h"
#include "core/providers/async_value.h"
#include "core/providers/provider.h"
#include "core/providers/value_holder.h"

#include <QHash>
#include <QSet>

#include <optional>
#include <utility>

class EpisodeWatchRepository;

class EpisodeWatchRepositoryHolder : public QObject {
    Q_OBJECT
public:
    explicit EpisodeWatchRepositoryHolder(EpisodeWatchRepository *repository) : m_repository(repository) {}
    // None while no episode store is registered.
    EpisodeWatchRepository *repository() const { return m_repository; }

private:
    EpisodeWatchRepository *m_repository;
};

// (profile id, series id), (profile id, season id) or (episode id, profile id), as each holder names it.
using EpisodeProgressKey = std::pair<qint64, qint64>;
// (catalogue series item id, season number).
using CatalogSeasonKey = std::pair<QString, qint64>;

extern const Provider<EpisodeWatchRepositoryHolder> episodeWatchRepositoryProvider;
extern const ProviderFamily<AsyncValue<bool>, EpisodeProgressKey> isSeriesFullyWatchedProvider;
extern const ProviderFamily<AsyncValue<qsizetype>, EpisodeProgressKey> watchedEpisodeCountProvider;
extern const ProviderFamily<AsyncValue<QSet<qint64>>, EpisodeProgressKey> watchedEpisodeIdsProvider;
extern const ProviderFamily<AsyncValue<std::optional<EpisodeWatchProgressData>>, EpisodeProgressKey> episodeProgressProvider;
extern const ProviderFamily<AsyncValue<QHash<qint64, EpisodeWatchProgressData>>, EpisodeProgressKey> seasonProgressProvider;
// Read again when the active profile changes.
extern const ProviderFamily<AsyncValue<QSet<QString>>, CatalogSeasonKey> catalogV2SeasonWatchedEpisodeIdsProvider;
// Text or null: the provider episode id of the series' episode played last by the active profile,
// followed live and started again on a profile switch; released with its last view.
extern const ProviderFamily<ValueHolder, QString> catalogV2SeriesLastPlayedVersionProvider;
