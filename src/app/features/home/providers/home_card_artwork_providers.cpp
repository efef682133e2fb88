/*
 * Builds cached artwork lookups for the home's cards: continue-watching films and episodes keyed
 * by the channel's fields, favourites by their TMDB id. The provider families differ only in the
 * key and the catalogue question; a shared helper wraps that question in a value holder. The
 * holder runs it again when the active backend profile or the ingest readiness changes, until the
 * provider is disposed.
 */
#include "features/home/providers/home_card_artwork_providers.h"

#include "core/di/service_locator.h"
#include "core/providers/cache_for.h"
#include "core/providers/provider_container.h"
#include "core/providers/provider_watch.h"
#include "core/providers/value_holder.h"
#include "domain/sources/provider_ingest_readiness_state.h"
#include "features/catalog_v2/data/catalog_v2_repository.h"
#include "features/home/data/home_catalog_artwork.h"
#include "features/home/providers/home_data_reloads.h"
#include "features/profile/providers/profile_providers.h"

using namespace std::chrono_literals;

namespace {

constexpr std::chrono::milliseconds kKeptFor = 300s;

using Lookup = std::function<QCoro::Task<std::optional<HomeCardArtwork>>(HomeCatalogArtwork &, ProviderContainer &)>;

// Empty until emplaced, since the watches need the holder that their callback reloads.
struct CatalogueWatches {
    std::optional<ProviderWatch<ValueHolder>> backendProfile;
    std::optional<ProviderWatch<ProviderIngestReadinessState>> readiness;
};

// Rebuilds just enough of a channel for a lookup. The fields are tied by position, so their order
// must match homeContinueWatchingArtworkKey.
Channel channelOf(const HomeContinueWatchingArtworkKey &key)
{
    Channel channel;
    std::tie(channel.id, channel.name, channel.streamUrl, channel.tmdbId, std::ignore) = key;
    // A key holds 0 for a channel without a series: 0 leaves seriesId unset, while 42 sets it to
    // 42.
    if (const qint64 seriesId = std::get<4>(key); seriesId > 0)
        channel.seriesId = seriesId;
    return channel;
}

std::unique_ptr<HomeCardArtworkValue> lookingUp(ProviderRef &ref, Lookup lookup)
{
    CacheForExtension::cacheFor(ref, kKeptFor);
    ProviderContainer *container = &ref.container();
    // Resolved once, when the provider is built: with no repository then, a reload also ends
    // without artwork.
    CatalogV2Repository *catalog = serviceLocator().tryGet<CatalogV2Repository>();
    auto holder = std::make_unique<HomeCardArtworkValue>([container, catalog, lookup]() -> QCoro::Task<std::optional<HomeCardArtwork>> {
        if (!catalog)
            co_return std::nullopt;
        // Lives in this coroutine's frame, so the reference given to the lookup stays valid until
        // the awaited task ends.
        HomeCatalogArtwork lookups(*catalog);
        co_return co_await lookup(lookups, *container);
    });
    // The raw pointer stays good after the return below, because moving a unique_ptr does not move
    // the holder.
    HomeCardArtworkValue *target = holder.get();
    const auto again = [target] { target->reload(); };
    auto watches = std::make_shared<CatalogueWatches>();
    watches->backendProfile.emplace(*container, activeProfileBackendIdProvider, &ValueHolder::valueChanged, again);
    watches->readiness.emplace(*container, providerIngestReadinessProvider, &ProviderIngestReadinessState::changed, again);
    // The callback owns the watches once this function returns. They call the holder through a
    // plain pointer, so disposal must drop them.
    ref.onDispose([watches]() mutable { watches.reset(); });
    return holder;
}

QCoro::Task<std::optional<HomeCardArtwork>> favoriteArtwork(HomeCatalogArtwork &lookups, ProviderContainer &container, qint64 tmdbId,
                                                            CatalogV2ContentType type)
{
    return lookups.ofMyListItem(tmdbId, type, HomeDataReloads::catalogueProfileId(container));
}

} // namespace

// Channels that agree on these five fields share one cached lookup; a change in one, such as a new
// stream address, starts another.
HomeContinueWatchingArtworkKey homeContinueWatchingArtworkKey(const Channel &channel)
{
    return {channel.id, channel.name, channel.streamUrl, channel.tmdbId, channel.seriesId.value_or(0)};
}

const ProviderFamily<HomeCardArtworkValue, HomeContinueWatchingArtworkKey> homeContinueWatchingMovieArtworkProvider(
    [](ProviderRef &ref, const HomeContinueWatchingArtworkKey &key) {
        // Both profile ids are read when the lookup runs, not when the provider is built, so a
        // reload after a profile switch asks for the new profile.
        return lookingUp(ref, [movie = channelOf(key)](HomeCatalogArtwork &lookups, ProviderContainer &container) {
            return lookups.ofContinueWatchingMovie(movie, container.read(activeProfileBackendIdProvider)->value().toString(),
                                                   HomeDataReloads::catalogueProfileId(container));
        });
    });

const ProviderFamily<HomeCardArtworkValue, HomeContinueWatchingArtworkKey> homeContinueWatchingSeriesArtworkProvider(
    [](ProviderRef &ref, const HomeContinueWatchingArtworkKey &key) {
        return lookingUp(ref, [episode = channelOf(key)](HomeCatalogArtwork &lookups, ProviderContainer &container) {
            return lookups.ofContinueWatchingSeries(episode, HomeDataReloads::catalogueProfileId(container));
        });
    });

// Films and series have separate families because the key is the bare id, which does not tell the
// two types apart.
const ProviderFamily<HomeCardArtworkValue, qint64> homeFavoriteSeriesTmdbArtworkProvider([](ProviderRef &ref, const qint64 &tmdbId) {
    return lookingUp(ref, [tmdbId](HomeCatalogArtwork &lookups, ProviderContainer &container) {
        return favoriteArtwork(lookups, container, tmdbId, CatalogV2ContentType::series);
    });
});

const ProviderFamily<HomeCardArtworkValue, qint64> homeFavoriteMovieTmdbArtworkProvider([](ProviderRef &ref, const qint64 &tmdbId) {
    return lookingUp(ref, [tmdbId](HomeCatalogArtwork &lookups, ProviderContainer &container) {
        return favoriteArtwork(lookups, container, tmdbId, CatalogV2ContentType::movie);
    });
});
