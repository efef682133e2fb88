#include "features/home/domain/home_snapshot_cards.h"

#include "features/player/domain/playable_item.h"

namespace {

std::optional<HomeCardArtwork> artworkOf(const QHash<qint64, HomeCardArtwork> &map, qint64 id)
{
    const auto found = map.constFind(id);
    return found == map.cend() ? std::nullopt : std::optional(*found);
}

bool isEpisode(const Channel &channel)
{
    return channel.itemType.toUpper() == QLatin1String("EPISODE");
}

// An episode's id is no movie's: it takes its series' artwork, its own filling the gaps. A movie's own
// artwork wins over the map's, which fills the gaps.
std::optional<HomeCardArtwork> historyArtwork(const HistoryItem &history, const HomeCardContext &context)
{
    if (isEpisode(history.channel)) {
        const qint64 seriesId = history.channel.seriesId.value_or(0);
        const std::optional<HomeCardArtwork> series = seriesId > 0 ? artworkOf(context.seriesArtwork, seriesId) : std::nullopt;
        return series ? mergeHomeCardArtwork(series, history.artwork) : history.artwork;
    }
    const std::optional<HomeCardArtwork> mapped = artworkOf(context.movieArtwork, history.channel.id);
    return history.artwork ? mergeHomeCardArtwork(history.artwork, mapped) : mapped;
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
    const QString url = homeSpotlightBackdropUrl(chosen);
    return url.isEmpty() ? std::nullopt : std::optional(url);
}

} // namespace

bool isWatchedCard(const Channel &channel, const HomeCardContext &context)
{
    if (channel.itemType.toUpper() == QLatin1String("SERIES"))
        return context.watchedSeriesIds.contains(QString::number(channel.id));
    if (playableKindOf(channel) != PlayableItemKind::movie)
        return false;
    return context.watchedMovieIds.contains(channel.streamUrl) || context.watchedMovieIds.contains(QString::number(channel.id));
}

HomeRailItemSnapshot channelItem(const Channel &channel, const HomeCardContext &context)
{
    HomeRailItemSnapshot item;
    item.kind = HomeItemKind::channel;
    item.channel = channel;
    item.presentation = resolveMovieCardPresentation(artworkOf(context.movieArtwork, channel.id), channel, context.movieTitles,
                                                     {.isWatched = isWatchedCard(channel, context), .isFavorite = channel.isFavorite});
    return item;
}

HomeRailItemSnapshot historyItemCard(const HistoryItem &history, const HomeCardContext &context)
{
    const Channel &channel = history.channel;
    HomeRailItemSnapshot item;
    item.kind = HomeItemKind::channel;
    item.channel = channel;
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
    spotlight.rating = artwork && artwork->rating ? artwork->rating : movie.rating;
    return spotlight;
}
