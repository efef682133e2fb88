#pragma once

// Lets a new-episode notification land on a series that only the server catalogue has: finds the
// series by TMDB id in the profile's catalogue and mirrors it into `series`.
#include "features/series/data/new_episodes/new_episodes_detector.h"

class CatalogSeriesMirror;
class CatalogV2Repository;

class CatalogV2NewEpisodesSeriesHydrator final : public NewEpisodesSeriesHydrator {
public:
    // The services are looked up when used: either may be absent (no catalogue, then nothing is mirrored).
    using CatalogLookup = std::function<CatalogV2Repository *()>;
    using MirrorLookup = std::function<CatalogSeriesMirror *()>;

    CatalogV2NewEpisodesSeriesHydrator(AppDatabase &db, CatalogLookup catalog, MirrorLookup mirror);
    // Looks the services up in the service locator.
    static std::shared_ptr<CatalogV2NewEpisodesSeriesHydrator> lookingUpServices(AppDatabase &db);

    // None for a TMDB id that is no number above 0, a profile without backend id or a series the
    // catalogue does not have. Errors reach the caller.
    QCoro::Task<std::optional<qint64>> hydrate(qint64 profileId, QString tmdbId) override;

private:
    AppDatabase &m_db;
    CatalogLookup m_catalog;
    MirrorLookup m_mirror;
};
