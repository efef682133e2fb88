#pragma once

// Loads continue watching for a profile: its unfinished movies and episodes, newest first, one card
// per movie and per series. Every history id is resolved against the local tables in a few batched
// reads; the cards are then built in memory.
#include "features/home/domain/continue_watching/history_item.h"

#include <QCoro/QCoroTask>

#include <QSet>

#include <functional>
#include <memory>

class AppDatabase;
class ContinueWatchingSeriesHydration;
class EpisodeWatchRepository;
class HistoryRepository;

class ContinueWatchingLoader {
public:
    // The home rail's bounds; the continue-watching screen loads without any.
    static constexpr int kHomeHistoryLimit = 72;
    static constexpr int kHomeResultLimit = 24;

    // The backend profile whose published catalogue may be read now; none when it may not be read.
    using CatalogueProfile = std::function<std::optional<QString>()>;

    ContinueWatchingLoader(AppDatabase &db, HistoryRepository &history, EpisodeWatchRepository &episodes);

    // An episode whose series no local row stands for finds it in the server catalogue of the profile
    // that `profile` gives at each load; without it, such an episode goes without its series.
    void hydrateSeriesWith(std::shared_ptr<ContinueWatchingSeriesHydration> hydration, CatalogueProfile profile);

    // `historyLimit` caps each history read; `resultLimit` (above 0) the cards returned. A film's card
    // describes its title as the Movies tab does, which leaves out `hiddenMovieGroups`. Throws the
    // rail's failure (HomeSectionUnavailableException) when a read fails.
    QCoro::Task<QList<HistoryItem>> load(qint64 profileId, std::optional<int> historyLimit = std::nullopt,
                                         std::optional<int> resultLimit = std::nullopt, QSet<QString> hiddenMovieGroups = {});

private:
    QCoro::Task<QList<HistoryItem>> loadUnguarded(qint64 profileId, std::optional<int> historyLimit, std::optional<int> resultLimit,
                                                  QSet<QString> hiddenMovieGroups);

    AppDatabase &m_db;
    HistoryRepository &m_history;
    EpisodeWatchRepository &m_episodes;
    std::shared_ptr<ContinueWatchingSeriesHydration> m_hydration;
    CatalogueProfile m_catalogueProfile;
};
