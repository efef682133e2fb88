/*
 * Turns rows into the cards a snapshot stores, and a snapshot's cards back into lookup maps. Each
 * builder copies its row into the item and lets the presentation rules combine it with artwork and
 * titles found by row id. Movies and series are numbered separately, so the main decision
 * throughout is which pair of maps an id belongs to: series favourites and series rows use the
 * series maps, episodes go through their series' id, and the rest use the movie maps. Everything
 * is computed from the arguments, with no state kept between calls.
 */
#include "features/home/domain/home_snapshot_cards.h"

#include "features/player/domain/playable_item.h"

namespace {

std::optional<HomeCardArtwork> artworkOf(const HomeArtworkMap &map, qint64 id)
{
    const auto found = map.constFind(id);
    return found == map.cend() ? std::nullopt : std::optional(*found);
}

bool isEpisode(const Channel &channel)
{
    return channel.itemType.toUpper() == QLatin1String("EPISODE");
}

// An episode's row id is no movie's: it reads its series' entry. The maps hold the rail's own artwork
// (withContinueWatchingRailArtwork); an item they lack keeps its own.
std::optional<HomeCardArtwork> historyArtwork(const HistoryItem &history, const HomeCardContext &context)
{
    // An episode with row id 42 and series id 7 reads seriesArtwork[7]; movieArtwork[42] would be
    // an unrelated film. With no series id, or one of 0 or less, nothing is looked up and the
    // history item's own artwork is returned.
    std::optional<HomeCardArtwork> mapped;
    if (!isEpisode(history.channel))
        mapped = artworkOf(context.movieArtwork, history.channel.id);
    else if (const qint64 seriesId = history.channel.seriesId.value_or(0); seriesId > 0)
        mapped = artworkOf(context.seriesArtwork, seriesId);
    return mapped ? mapped : history.artwork;
}

bool isSeriesFavorite(const Channel &favorite)
{
    return favorite.itemType.toUpper() == QLatin1String("SERIES");
}

// The first of the artwork's backdrop and poster and the movie's logo that is present at all (an empty
// text ends the search), at the large backdrop size.
std::optional<QString> spotlightBackdrop(const std::optional<HomeCardArtwork> &artwork, const Channel &movie)
{
    std::optional<QString> chosen;
    if (artwork && artwork->backdropPath)
        chosen = artwork->backdropPath;
    else if (artwork && artwork->posterPath)
        chosen = artwork->posterPath;
    else if (!movie.logo.isNull())
        chosen = movie.logo;
    // An empty address becomes an absent one, so the stored spotlight has either a usable backdrop
    // text or none.
    const QString url = homeSpotlightBackdropUrl(chosen);
    return url.isEmpty() ? std::nullopt : std::optional(url);
}

// Ids of 0 or less are no catalogue rows and are skipped. The artwork map doubles as the record of
// ids already seen, so the title always comes from the same card as the artwork.
void rememberCard(HomeArtworkMap &artwork, HomeTitleMap &titles, qint64 id, const HomeCardPresentation &card)
{
    // The first card of a row wins: another rail may draw it with that rail's own artwork.
    if (id <= 0 || artwork.contains(id))
        return;
    // A card holds only pictures and a logo. The overview, rating, release date and genres stay
    // unset, and a spotlight built from these maps has no overview, release date or genres.
    artwork.insert(id, HomeCardArtwork{.backdropPath = card.immersiveUrl, .posterPath = card.posterUrl, .logoPath = card.titleLogoUrl});
    if (!card.title.trimmed().isEmpty())
        titles.insert(id, card.title);
}

} // namespace

// Walks the rails in their stored order, which settles which card of a repeated row is remembered.
// Only the artwork and title maps are filled: the watched sets and the two FromSnapshot flags keep
// their defaults.
HomeCardContext homeCardContextFromSnapshot(const HomeSnapshot &snapshot)
{
    HomeCardContext context;
    for (const HomeRailSnapshot &rail : snapshot.rails) {
        for (const HomeRailItemSnapshot &item : rail.items) {
            if (item.series)
                rememberCard(context.seriesArtwork, context.seriesTitles, item.series->id, item.presentation);
            else if (item.channel && isSeriesFavorite(*item.channel))
                rememberCard(context.seriesArtwork, context.seriesTitles, item.channel->id, item.presentation);
            else if (item.channel && playableKindOf(*item.channel) == PlayableItemKind::movie)
                rememberCard(context.movieArtwork, context.movieTitles, item.channel->id, item.presentation);
        }
    }
    return context;
}

// The series test comes first because a series favourite's id has to be looked up among the
// watched series, where the same number means something else than among the movies.
bool isWatchedCard(const Channel &channel, const HomeCardContext &context)
{
    if (isSeriesFavorite(channel))
        return context.watchedSeriesIds.contains(QString::number(channel.id));
    if (playableKindOf(channel) != PlayableItemKind::movie)
        return false;
    // The watched set may name a movie by its stream address or by its row id as text, so both are
    // tried: for id 42, the address first and then "42".
    return context.watchedMovieIds.contains(channel.streamUrl) || context.watchedMovieIds.contains(QString::number(channel.id));
}

namespace {

// A channel's card drawn from the artwork and titles of `artwork` and `titles`.
HomeRailItemSnapshot channelItemFrom(const HomeArtworkMap &artwork, const HomeTitleMap &titles, const Channel &channel,
                                     const HomeCardContext &context)
{
    HomeRailItemSnapshot item;
    item.kind = HomeItemKind::channel;
    item.channel = channel;
    item.presentation = resolveMovieCardPresentation(artworkOf(artwork, channel.id), channel, titles,
                                                     {.isWatched = isWatchedCard(channel, context), .isFavorite = channel.isFavorite});
    return item;
}

} // namespace

std::optional<HomeCardArtwork> homeChannelCardArtwork(const Channel &channel, const HomeCardContext &context)
{
    // Makes the same choice of map as favoriteItem(), so the artwork returned here is the one that
    // card was drawn from. The two have to change together.
    return artworkOf(isSeriesFavorite(channel) ? context.seriesArtwork : context.movieArtwork, channel.id);
}

std::optional<HomeCardArtwork> homeHistoryCardArtwork(const HistoryItem &history, const HomeCardContext &context)
{
    return historyArtwork(history, context);
}

bool homeCardArtworkFromSnapshot(const Channel &channel, const HomeCardContext &context)
{
    // The condition covers both tests before the choice is made. Episodes count as series here
    // because historyArtwork() reads their picture from the series map.
    return isSeriesFavorite(channel) || isEpisode(channel) ? context.seriesArtworkFromSnapshot : context.movieArtworkFromSnapshot;
}

// Reads the movie maps whatever the channel's type is; a row that may be a series favourite goes
// through favoriteItem() instead.
HomeRailItemSnapshot channelItem(const Channel &channel, const HomeCardContext &context)
{
    return channelItemFrom(context.movieArtwork, context.movieTitles, channel, context);
}

HomeRailItemSnapshot favoriteItem(const Channel &favorite, const HomeCardContext &context)
{
    if (isSeriesFavorite(favorite))
        return channelItemFrom(context.seriesArtwork, context.seriesTitles, favorite, context);
    return channelItem(favorite, context);
}

HomeRailItemSnapshot historyItemCard(const HistoryItem &history, const HomeCardContext &context)
{
    const Channel &channel = history.channel;
    HomeRailItemSnapshot item;
    item.kind = HomeItemKind::channel;
    item.channel = channel;
    // An episode gets an empty title map: titles are found by row id, and an episode's id could
    // match a film's and put that film's title on the card.
    item.presentation = resolveMovieCardPresentation(historyArtwork(history, context), channel, isEpisode(channel) ? HomeTitleMap{} : context.movieTitles,
                                                     {.isWatched = isWatchedCard(channel, context), .isFavorite = channel.isFavorite});
    item.progress = history.progress;
    item.lastPlayedAt = history.lastPlayedAt;
    return item;
}

HomeRailItemSnapshot seriesItem(const SeriesData &series, const HomeCardContext &context)
{
    HomeRailItemSnapshot item;
    item.kind = HomeItemKind::series;
    item.series = series;
    item.presentation = resolveSeriesCardPresentation(artworkOf(context.seriesArtwork, series.id), series, context.seriesTitles);
    return item;
}

// Only the first movie of the list is used. The media type keeps its default "MOVIE" and the
// trailer key stays unset. A movie with id 42 gets the key "movie:42" and the local id 42.
std::optional<HomeSpotlightSnapshot> buildHomeSpotlightSnapshot(const HomeCardContext &context, const QList<Channel> &popularMovies)
{
    if (popularMovies.isEmpty())
        return std::nullopt;
    const Channel &movie = popularMovies.front();
    const std::optional<HomeCardArtwork> artwork = artworkOf(context.movieArtwork, movie.id);
    const HomeCardPresentation presentation = resolveMovieCardPresentation(artwork, movie, context.movieTitles);
    HomeSpotlightSnapshot spotlight;
    spotlight.key = QStringLiteral("movie:") + QString::number(movie.id);
    spotlight.title = presentation.title;
    spotlight.titleLogoUrl = presentation.titleLogoUrl;
    spotlight.localId = movie.id;
    spotlight.backdropUrl = spotlightBackdrop(artwork, movie);
    if (artwork) {
        spotlight.overview = artwork->overview;
        spotlight.releaseDate = artwork->releaseDate;
        spotlight.genres = parseHomeGenreList(artwork->genres);
    }
    // The artwork's rating wins; the movie row's own rating serves when there is no artwork or it
    // has no rating.
    spotlight.rating = artwork && artwork->rating ? artwork->rating : movie.rating;
    return spotlight;
}
