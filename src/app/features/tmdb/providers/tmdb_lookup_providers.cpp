/*
 * Defines three provider families that differ only in the TmdbRepository method they pass to
 * lookupValue(). That function sets how long the value is kept and wraps the method in a task,
 * which runs when the value is read.
 */
#include "features/tmdb/providers/tmdb_lookup_providers.h"

#include "core/di/service_locator.h"
#include "core/providers/cache_for.h"
#include "features/tmdb/data/tmdb_repository.h"
#include "features/tmdb/data/tmdb_switch.h"

namespace {

constexpr std::chrono::seconds kKeptFor{900};

using Lookup = QCoro::Task<std::optional<QString>> (TmdbRepository::*)(qint64);

// The switch is read at each read: a value kept from before it changed stands until read again.
std::unique_ptr<TmdbLookupValue> lookupValue(ProviderRef &ref, qint64 rowId, Lookup lookup)
{
    // Applies to the provider entry of this one row id, since each family builds a value per id.
    CacheForExtension::cacheFor(ref, kKeptFor);
    return std::make_unique<TmdbLookupValue>([rowId, lookup]() -> QCoro::Task<std::optional<QString>> {
        TmdbRepository *tmdb = serviceLocator().tryGet<TmdbRepository>();
        // These cases end as a normal empty value, not as a failure, and the repository is not
        // asked.
        if (!tmdb || rowId < 1 || !tmdbEnabled())
            co_return std::nullopt;
        // `lookup` is a pointer to a member function, so one coroutine body serves titles and
        // trailer keys alike.
        co_return co_await (tmdb->*lookup)(rowId);
    });
}

} // namespace

const ProviderFamily<TmdbLookupValue, qint64> movieTitleProvider(
    [](ProviderRef &ref, const qint64 &movieId) { return lookupValue(ref, movieId, &TmdbRepository::getMovieTitle); });

const ProviderFamily<TmdbLookupValue, qint64> seriesTitleProvider(
    [](ProviderRef &ref, const qint64 &seriesId) { return lookupValue(ref, seriesId, &TmdbRepository::getSeriesTitle); });

const ProviderFamily<TmdbLookupValue, qint64> movieTrailerKeyProvider(
    [](ProviderRef &ref, const qint64 &movieId) { return lookupValue(ref, movieId, &TmdbRepository::getMovieTrailerKey); });
