/*
 * Turns a TMDB id into the id of a local series row by asking the profile's catalogue for one
 * match and handing it to the mirror. The checks run before the network call: the id, the
 * profile's backend id, then both services. Nothing is caught here.
 */
#include "features/series/data/new_episodes/catalog_v2_new_episodes_series_hydrator.h"

#include "core/database/tables/profiles_table.h"
#include "core/di/service_locator.h"
#include "features/catalog_v2/data/catalog_series_mirror.h"
#include "features/catalog_v2/data/catalog_v2_repository.h"
#include "features/catalog_v2/domain/catalog_v2_series_items.h"

CatalogV2NewEpisodesSeriesHydrator::CatalogV2NewEpisodesSeriesHydrator(AppDatabase &db, CatalogLookup catalog, MirrorLookup mirror)
    : m_db(db)
    , m_catalog(std::move(catalog))
    , m_mirror(std::move(mirror))
{
}

std::shared_ptr<CatalogV2NewEpisodesSeriesHydrator> CatalogV2NewEpisodesSeriesHydrator::lookingUpServices(AppDatabase &db)
{
    // Both lookups run on each hydrate, so a service registered after construction is still found.
    return std::make_shared<CatalogV2NewEpisodesSeriesHydrator>(
        db, [] { return serviceLocator().tryGet<CatalogV2Repository>(); }, [] { return serviceLocator().tryGet<CatalogSeriesMirror>(); });
}

QCoro::Task<std::optional<qint64>> CatalogV2NewEpisodesSeriesHydrator::hydrate(qint64 profileId, QString tmdbId)
{
    bool ok = false;
    // Surrounding blanks are allowed. Empty or non-numeric text leaves ok false, while 0 and -5
    // parse and fail the second test.
    const qint64 id = tmdbId.trimmed().toLongLong(&ok);
    if (!ok || id <= 0)
        co_return std::nullopt;
    auto job = [profileId](DbSession &s) { return s.selectOne<ProfilesTable>(QStringLiteral("WHERE id = ?"), {profileId}); };
    const std::optional<Profile> profile = co_await m_db.read(std::move(job));
    const QString backendId = profile && profile->backendId ? profile->backendId->trimmed() : QString();
    CatalogV2Repository *catalog = m_catalog ? m_catalog() : nullptr;
    CatalogSeriesMirror *mirror = m_mirror ? m_mirror() : nullptr;
    if (backendId.isEmpty() || !catalog || !mirror)
        co_return std::nullopt;

    // One item is enough, since only the first is mirrored.
    CatalogV2ItemsQuery query;
    query.limit = 1;
    query.profileId = backendId;
    query.type = CatalogV2ContentType::series;
    query.tmdbId = id;
    const CatalogV2ItemsPage page = co_await catalog->listItems(std::move(query));
    if (page.items.isEmpty())
        co_return std::nullopt;
    CatalogV2SeriesView view = catalogV2SeriesViewFromItem(page.items.front(), backendId);
    view.tmdbId = tmdbId;
    const SeriesData row = co_await mirror->ensureSeriesMirror(std::move(view));
    // A row that belongs to another profile counts as not found, so the caller does not attach
    // news to a foreign series.
    co_return row.profileId == profileId ? std::optional<qint64>(row.id) : std::nullopt;
}
