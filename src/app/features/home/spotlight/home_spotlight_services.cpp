/*
 * Builds the set of services the home hero works with, from the service locator, the provider
 * container and the app's texts. The coroutine readers are handed over as callbacks and run when
 * the hero or its enricher calls them. Each turns a std::exception into an empty result, so a
 * caller sees a failed source and an empty one alike. Language and the TMDB switch are passed as
 * functions too, so a change of either is seen without building the set again.
 */
#include "features/home/spotlight/home_spotlight.h"

#include "core/database/app_database.h"
#include "core/di/service_locator.h"
#include "core/l10n/app_texts.h"
#include "core/providers/provider_container.h"
#include "core/providers/settled_value.h"
#include "features/categories/providers/visible_content_rules.h"
#include "features/home/providers/home_card_artwork_providers.h"
#include "features/home/spotlight/home_spotlight_artwork_warm.h"
#include "features/home/spotlight/home_spotlight_catalog_enricher.h"
#include "features/media_tab/sensitive_titles.h"
#include "features/movies/providers/detailed_movie_provider.h"
#include "features/movies/providers/enriched_movie_metadata_provider.h"
#include "features/playlist/data/playlist_repository.h"
#include "features/tmdb/data/tmdb_details_loader.h"
#include "features/tmdb/data/tmdb_switch.h"
#include "features/tmdb/data/tmdb_text_language.h"
#include "features/trailers/providers/auto_trailer_setting.h"

namespace {

// Services of the locator live as long as the process's graph, which outlives every home page.
template <typename T> std::shared_ptr<T> located(ServiceLocator &locator)
{
    // The shared pointer's deleter does nothing because the locator keeps ownership; deleting here
    // would destroy a service others still use. A service the locator does not have comes out as a
    // null pointer.
    T *service = locator.tryGet<T>();
    return service ? std::shared_ptr<T>(service, [](T *) {}) : nullptr;
}

// The title a card stands for, as the locks judge it.
Channel titleOfCard(const HomeSpotlightCard &card)
{
    Channel title;
    // Film and series cards get fixed type names; other kinds keep their own name in upper case,
    // so that the rules compare one spelling.
    title.itemType = card.isMovie() ? QStringLiteral("MOVIE") : card.isSeries() ? QStringLiteral("SERIES") : card.kind.toUpper();
    // A card without a row id is judged under id 0, which leaves its name, TMDB id and category to
    // tell it apart.
    title.id = (card.isMovie() ? card.movieId() : card.seriesRowId()).value_or(0);
    title.name = card.title;
    title.tmdbId = card.tmdbId;
    title.group = card.category;
    return title;
}

EnrichedMovieMetadataKey metadataKey(qint64 movieId)
{
    // The language is part of the key, so after a change of the app's language the next request
    // goes to another holder instead of getting texts in the former language.
    return {movieId, TmdbTextLanguage::ofTag(AppTexts::instance().table().localeName())};
}

// Through the process's holders, so that their answers are shared with the detail pages and the
// continue-watching card; a failed one counts as none.
QCoro::Task<std::optional<TmdbMetadata>> movieMetadata(qint64 movieId)
{
    try {
        co_return co_await settledValue(providerContainer(), enrichedMovieMetadataProvider, metadataKey(movieId));
    } catch (const std::exception &) {
    }
    co_return std::nullopt;
}

// The row the film's page shows, kept for the next focus and the next page.
QCoro::Task<std::optional<Movie>> detailedMovieRow(qint64 movieId)
{
    try {
        co_return co_await settledValue(providerContainer(), detailedMovieProvider, movieId);
    } catch (const std::exception &) {
    }
    co_return std::nullopt;
}

// The row a page or an earlier focus read is kept, else the stored row is read: the hero tells what
// the film's page tells, whichever card shows it.
QCoro::Task<std::optional<std::chrono::milliseconds>> storedRunningTime(qint64 movieId)
{
    ProviderContainer &container = providerContainer();
    // Existence is asked first, so that read is reached only for a holder that is already there
    // and this look-up stays a peek.
    if (container.exists(detailedMovieProvider, movieId)) {
        const AsyncValue<std::optional<Movie>> *detailed = container.read(detailedMovieProvider, movieId);
        // Two layers of optional: the outer one is empty until the holder has a value, the inner
        // one when that value is "no such film". In both cases the stored row is read below.
        if (const std::optional<Movie> *row = detailed && detailed->value() ? &*detailed->value() : nullptr; row && *row)
            co_return homeMovieRunningTime(**row);
    }
    AppDatabase *db = serviceLocator().tryGet<AppDatabase>();
    if (!db)
        co_return std::nullopt;
    // The id is captured by value, since the closure is moved into the read and must not depend on
    // this frame's variables.
    auto read = [movieId](DbSession &session) { return session.selectOne<MoviesTable>(QStringLiteral("WHERE id = ?"), {movieId}); };
    try {
        const std::optional<Movie> row = co_await db->read(std::move(read));
        co_return row ? homeMovieRunningTime(*row) : std::nullopt;
    } catch (const std::exception &) {
    }
    co_return std::nullopt;
}

// The title is taken by value: a reference parameter could dangle once the coroutine is suspended
// and its caller has gone on.
QCoro::Task<std::optional<HomeCardArtwork>> catalogueMovieArtwork(Channel movie)
{
    const HomeContinueWatchingArtworkKey key = homeContinueWatchingArtworkKey(movie);
    try {
        co_return co_await settledValue(providerContainer(), homeContinueWatchingMovieArtworkProvider, key);
    } catch (const std::exception &) {
    }
    co_return std::nullopt;
}

} // namespace

// The prefetcher is created on the first call and shared by later ones, while the enricher is new
// at each call. The locator's pointers are those found at the time of the call and can be null
// where a service is not registered.
HomeSpotlightServices HomeSpotlightServices::process()
{
    // What was warmed stays known across home pages.
    static const std::shared_ptr<HomeSpotlightPrefetcher> prefetcher =
        HomeSpotlightPrefetcher::create(warmHomeSpotlightArtwork);
    ServiceLocator &locator = serviceLocator();
    // Designated initialisers must follow the order in which the members are declared, here and in
    // the enricher's sources, so a new field has to be put at its declared place.
    return {
        .clock = &Clock::system(),
        .prefetcher = prefetcher,
        .enricher = std::make_shared<HomeSpotlightCatalogEnricher>(HomeSpotlightCatalogEnricher::Sources{
            .playlists = locator.tryGet<PlaylistRepository>(),
            .database = locator.tryGet<AppDatabase>(),
            .tmdb = locator.tryGet<TmdbDetailsLoader>(),
            .metadata = movieMetadata,
            .catalogueArtwork = catalogueMovieArtwork,
            .detailedMovie = detailedMovieRow,
            .languageCode = [] { return AppTexts::instance().table().localeName(); },
            .tmdbEnabled = [] { return ::tmdbEnabled(); },
            .clock = &Clock::system(),
        }),
        .texts = nullptr,
        .preview = {located<TrailerKeyResolver>(locator), located<TrailerStreamResolver>(locator),
                    located<TrailerMediaAdapter>(locator)},
        .artworkMemory = activeProfileSpotlightArtworkMemory,
        .autoTrailer = locator.tryGet<AutoTrailerSettingNotifier>(),
        .tmdbEnabled = [] { return ::tmdbEnabled(); },
        .backdropResident = homeSpotlightBackdropResident,
        .rowRunningTime = storedRunningTime,
        .locked = [](HomeSpotlightCard card) { return titleIsLocked(providerContainer(), titleOfCard(card)); },
        .followRules =
            [](QObject *context, std::function<void()> changed) {
                // The connection is bound to the context object: Qt drops it when that object is
                // destroyed, so the callback is not run for a page that is gone.
                QObject::connect(providerContainer().read(visibleContentRulesProvider), &VisibleContentRules::changed, context,
                                 std::move(changed));
            },
    };
}
