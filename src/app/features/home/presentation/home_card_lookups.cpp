/*
 * Keeps a watch for the favourites that can be looked up and one for the focused continue-watching
 * entry, and merges their answers into copies of a card context. The follow methods decide which
 * watches live: dropping an entry destroys the watch it owns. The with methods read what the
 * watches hold at the time of the call and leave the given context as it is, so a caller has to
 * ask again after m_onChanged has run.
 */
#include "features/home/presentation/home_card_lookups.h"

#include "core/utils/text_spaces.h"

namespace {

bool isEpisode(const Channel &channel)
{
    return channel.itemType.toUpper() == QLatin1String("EPISODE");
}

bool isSeries(const Channel &channel)
{
    return channel.itemType.toUpper() == QLatin1String("SERIES");
}

// None when the text is no number above 0.
std::optional<qint64> tmdbIdOf(const Channel &channel)
{
    bool isNumber = false;
    const qint64 id = TextSpaces::trimmed(channel.tmdbId).toLongLong(&isNumber);
    return isNumber && id > 0 ? std::optional(id) : std::nullopt;
}

// A failed look-up counts as no artwork.
std::optional<HomeCardArtwork> answerOf(const ProviderWatch<HomeCardArtworkValue> *watch)
{
    // The watch is null for a favourite without a usable TMDB id. That case, a missing holder and
    // a value not there yet all end as no answer, just like a failure.
    const HomeCardArtworkValue *value = watch ? watch->holder() : nullptr;
    if (!value || value->hasFailed() || !value->value())
        return std::nullopt;
    return *value->value();
}

void fillGaps(HomeArtworkMap &map, qint64 id, const std::optional<HomeCardArtwork> &answer)
{
    if (!answer)
        return;
    const auto found = map.constFind(id);
    // The map's own entry goes in first and the answer second. An id without an entry starts from
    // none, so an answer can also add an entry the map did not have.
    const std::optional<HomeCardArtwork> filled =
        mergeHomeCardArtwork(found == map.cend() ? std::nullopt : std::optional(*found), answer);
    if (filled)
        map.insert(id, *filled);
}

} // namespace

HomeCardLookups::HomeCardLookups(ProviderContainer &container, std::function<void()> onChanged)
    : m_container(container)
    , m_onChanged(std::move(onChanged))
{
}

std::unique_ptr<HomeCardLookups::Watch> HomeCardLookups::favoriteWatch(const Channel &favorite)
{
    const std::optional<qint64> tmdbId = tmdbIdOf(favorite);
    // followFavorites still stores the favourite, with a null watch, so it is kept like the others
    // until its TMDB id text changes.
    if (!tmdbId)
        return nullptr;
    const auto &family = isSeries(favorite) ? homeFavoriteSeriesTmdbArtworkProvider : homeFavoriteMovieTmdbArtworkProvider;
    return std::make_unique<Watch>(m_container, family, *tmdbId, &AsyncValueBase::changed, m_onChanged);
}

std::unique_ptr<HomeCardLookups::Watch> HomeCardLookups::continueWatchingWatch(const Channel &channel)
{
    const auto &family = isEpisode(channel) ? homeContinueWatchingSeriesArtworkProvider : homeContinueWatchingMovieArtworkProvider;
    return std::make_unique<Watch>(m_container, family, homeContinueWatchingArtworkKey(channel), &AsyncValueBase::changed, m_onChanged);
}

void HomeCardLookups::followFavorites(const QList<Channel> &favorites)
{
    // The new set is built beside the old one and replaces it at the end. Watches that are still
    // wanted have been moved over by then, and those left behind are destroyed with the old map.
    std::map<FavoriteKey, Followed> followed;
    for (const Channel &favorite : favorites) {
        const FavoriteKey key{isSeries(favorite), favorite.id};
        if (followed.contains(key))
            continue;
        const auto kept = m_favorites.find(key);
        // The TMDB id is what the look-up asks by, so a changed id needs a new watch. With the
        // same id the entry is moved, which keeps a pending look-up or its answer instead of
        // asking again.
        if (kept != m_favorites.end() && kept->second.channel.tmdbId == favorite.tmdbId) {
            followed.emplace(key, std::move(kept->second));
            continue;
        }
        followed.emplace(key, Followed{favorite, favoriteWatch(favorite)});
    }
    m_favorites = std::move(followed);
}

void HomeCardLookups::followContinueWatching(const std::optional<Channel> &channel)
{
    if (!channel) {
        m_continueWatching.reset();
        return;
    }
    // The kind is compared as well as the key because it chooses the provider family: the same key
    // for an episode and for a film would ask different providers. When both match, the present
    // watch stays.
    if (m_continueWatching && homeContinueWatchingArtworkKey(m_continueWatching->channel) == homeContinueWatchingArtworkKey(*channel)
        && isEpisode(m_continueWatching->channel) == isEpisode(*channel))
        return;
    m_continueWatching = Followed{*channel, continueWatchingWatch(*channel)};
}

HomeCardContext HomeCardLookups::withFavoriteArtwork(const HomeCardContext &context) const
{
    HomeCardContext filled = context;
    // The first part of the key is true for a series and picks the map, the second is the row id
    // under which that map is filled.
    for (const auto &[key, followed] : m_favorites)
        fillGaps(key.first ? filled.seriesArtwork : filled.movieArtwork, key.second, answerOf(followed.watch.get()));
    return filled;
}

HomeCardContext HomeCardLookups::withContinueWatchingArtwork(const HomeCardContext &context) const
{
    HomeCardContext filled = context;
    if (!m_continueWatching)
        return filled;
    const Channel &channel = m_continueWatching->channel;
    const std::optional<HomeCardArtwork> answer = answerOf(m_continueWatching->watch.get());
    // An episode's answer is its series' artwork, so it goes under the series id. An episode
    // without a series id above 0 has no entry to fill, and the copy is returned unchanged.
    if (!isEpisode(channel))
        fillGaps(filled.movieArtwork, channel.id, answer);
    else if (channel.seriesId.value_or(0) > 0)
        fillGaps(filled.seriesArtwork, *channel.seriesId, answer);
    return filled;
}
