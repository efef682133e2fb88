/*
 * Keeps one cached async value per film id, loaded by DetailedMovieLoad::run. services() gives
 * that run the process's stores as callbacks, and reloads() gives it the invalidations that go
 * with its portal and TMDB steps. A shared flag tells a run still under way that its provider
 * entry was disposed, and a change in the playlist rows invalidates the entry.
 */
#include "features/movies/providers/detailed_movie_provider.h"

#include "core/di/service_locator.h"
#include "core/providers/cache_for.h"
#include "core/providers/provider_container.h"
#include "features/movies/data/detailed_movie_load.h"
#include "features/movies/providers/enriched_movie_metadata_provider.h"
#include "features/playlist/data/playlist_repository.h"
#include "features/playlist/data/playlist_rows_revision.h"
#include "features/tmdb/data/tmdb_details_loader.h"
#include "features/tmdb/data/tmdb_repository.h"
#include "features/tmdb/data/tmdb_switch.h"
#include "features/tmdb/providers/tmdb_lookup_providers.h"

using namespace std::chrono_literals;

namespace {

constexpr std::chrono::milliseconds kKeptFor = 1800s;
const QString kTmdbReason = QStringLiteral("movie_details_page");

// The process's stores; TMDB's steps only while TMDB is on, read at each run.
DetailedMovieLoad::Services services(Clock &clock)
{
    ServiceLocator &locator = serviceLocator();
    DetailedMovieLoad::Services services;
    services.clock = &clock;
    PlaylistRepository *playlists = locator.tryGet<PlaylistRepository>();
    // Set even without a playlist repository, in which case it finds no row; the portal and TMDB
    // callbacks below are left empty instead when their stores are missing.
    services.readRow = [playlists](qint64 movieId) -> QCoro::Task<std::optional<Movie>> {
        if (!playlists)
            co_return std::nullopt;
        co_return co_await playlists->getFullMovieById(movieId);
    };
    if (playlists)
        services.fetchPortalInfo = [playlists](qint64 movieId) { return playlists->xtream().details().ensureMovieInfoLoaded(movieId); };
    TmdbRepository *tmdb = locator.tryGet<TmdbRepository>();
    TmdbDetailsLoader *details = locator.tryGet<TmdbDetailsLoader>();
    // Both callbacks are set together, so a run gets the two TMDB steps or neither.
    if (tmdb && details && tmdbEnabled()) {
        services.ensureValidTmdbId = [tmdb](qint64 movieId) { return tmdb->ensureMovieHasValidTmdbId(movieId); };
        services.ensureTmdbDetails = [details](qint64 movieId) { return details->ensureMovieDetailsLoaded(movieId, kTmdbReason); };
    }
    return services;
}

DetailedMovieLoad::Reloads reloads(ProviderContainer *container, qint64 movieId)
{
    return {.afterPortalInfo =
                [container, movieId] {
                    container->invalidate(detailedMovieProvider, movieId);
                    invalidateEnrichedMovieMetadata(*container, movieId);
                    container->invalidate(movieTitleProvider, movieId);
                },
            .afterTmdb =
                [container, movieId] {
                    // The detailed row is left out here, unlike after the portal step:
                    // invalidating it would start another run for the step that has just been
                    // made.
                    container->invalidate(movieTitleProvider, movieId);
                    invalidateEnrichedMovieMetadata(*container, movieId);
                    container->invalidate(movieTrailerKeyProvider, movieId);
                }};
}

} // namespace

const ProviderFamily<AsyncValue<std::optional<Movie>>, qint64> detailedMovieProvider([](ProviderRef &ref, const qint64 &movieId) {
    CacheForExtension::cacheFor(ref, kKeptFor);
    // Held by shared pointer because a suspended run may outlast this entry and must still be able
    // to read the flag.
    const auto disposed = std::make_shared<bool>(false);
    ref.onDispose([disposed] { *disposed = true; });
    ProviderContainer *container = &ref.container();
    // The services are built inside the loader, not once per entry, so a reload sees the TMDB
    // switch as it is then.
    auto holder = std::make_unique<AsyncValue<std::optional<Movie>>>([container, movieId, disposed] {
        return DetailedMovieLoad::run(movieId, services(container->clock()), reloads(container, movieId), disposed);
    });
    // A refresh or an import rewrote the sources' rows: the kept row may be another version of the film.
    QObject::connect(
        &PlaylistRowsRevision::instance(), &PlaylistRowsRevision::changed, holder.get(),
        [container, movieId] { container->invalidate(detailedMovieProvider, movieId); }, Qt::QueuedConnection);
    return holder;
});
