/*
 * Builds the cards of the home rails from channel, series and history rows, and answers what a
 * card shows, does and is called. The builders pair a row with the artwork the context holds for
 * it; toCardMap() later flattens that into text keys, leaving out what is unknown. A removal key
 * is made by removalKey(), split by homeFavoriteKeyOf() and matched again by isNamedBy(), so these
 * three must agree on its format.
 */
#include "features/home/presentation/home_rail_card.h"

#include "core/utils/favorite_stable_id.h"
#include "features/home/domain/continue_watching/continue_watching_entry_key.h"
#include "features/player/domain/playable_item.h"

namespace {

QString kindName(HomeCardKind kind)
{
    switch (kind) {
    case HomeCardKind::movie:
        return QStringLiteral("movie");
    case HomeCardKind::series:
        return QStringLiteral("series");
    case HomeCardKind::episode:
        return QStringLiteral("episode");
    case HomeCardKind::channel:
        return QStringLiteral("channel");
    }
    return {};
}

// Blank text counts as unknown: the key stays out of the map, so a reader can test for its
// presence alone.
void putText(QVariantMap &map, const QString &key, const std::optional<QString> &value)
{
    if (value && !value->trimmed().isEmpty())
        map.insert(key, value->trimmed());
}

// Zero or less means no rating; 7.86 is written as "7.9".
void putRating(QVariantMap &map, const std::optional<double> &rating)
{
    if (rating && *rating > 0)
        map.insert(QStringLiteral("rating"), QString::number(*rating, 'f', 1));
}

// Ids travel as text, which keeps all 64 bits where a script number would round large ones.
void putId(QVariantMap &map, const QString &key, std::optional<qint64> id)
{
    if (id && *id > 0)
        map.insert(key, QString::number(*id));
}

void putChannel(QVariantMap &map, const Channel &channel, HomeCardKind kind)
{
    // An episode goes by its episode id when it has one, and by its row id otherwise.
    putId(map, QStringLiteral("id"), kind == HomeCardKind::episode && channel.episodeId ? channel.episodeId : channel.id);
    putId(map, QStringLiteral("sourceId"), channel.playlistId);
    putText(map, QStringLiteral("tmdbId"), channel.tmdbId);
    putRating(map, channel.rating);
    putId(map, QStringLiteral("seriesId"), channel.seriesId);
    putText(map, QStringLiteral("category"), channel.group);
    // Also the marks: -1 for a live channel, -2 for a series shown as a row.
    if (channel.duration != 0)
        map.insert(QStringLiteral("durationSeconds"), channel.duration);
}

void putSeries(QVariantMap &map, const SeriesData &series)
{
    putId(map, QStringLiteral("id"), series.id);
    putId(map, QStringLiteral("sourceId"), series.playlistId);
    putText(map, QStringLiteral("tmdbId"), series.tmdbId);
    putText(map, QStringLiteral("plot"), series.plot);
    putRating(map, series.rating);
    if (series.releaseDate && series.releaseDate->isValid())
        map.insert(QStringLiteral("year"), QString::number(series.releaseDate->date().year()));
    const QStringList genres = parseHomeGenreList(series.genres);
    if (!genres.isEmpty())
        map.insert(QStringLiteral("genres"), genres);
    putText(map, QStringLiteral("backdropUrl"), series.backdropPath);
}

void putFilmFacts(QVariantMap &map, const HomeCardArtwork &artwork)
{
    putText(map, QStringLiteral("plot"), artwork.overview);
    putText(map, QStringLiteral("year"), artwork.releaseDate);
    const QStringList genres = parseHomeGenreList(artwork.genres);
    if (!genres.isEmpty())
        map.insert(QStringLiteral("genres"), genres);
}

} // namespace

// A series is told by its item type before playableKindOf() is asked, since none of the kinds
// handled below stands for a series. Live and replay both end as a channel.
HomeCardKind homeCardKindOf(const Channel &channel)
{
    if (channel.itemType.toUpper() == QLatin1String("SERIES"))
        return HomeCardKind::series;
    switch (playableKindOf(channel)) {
    case PlayableItemKind::movie:
        return HomeCardKind::movie;
    case PlayableItemKind::episode:
        return HomeCardKind::episode;
    case PlayableItemKind::live:
    case PlayableItemKind::replay:
        break;
    }
    return HomeCardKind::channel;
}

QVariantMap HomeRailCard::toCardMap() const
{
    QVariantMap map;
    map.insert(QStringLiteral("kind"), kindName(kind));
    map.insert(QStringLiteral("title"), presentation.title);
    // The series row wins when a card has both; a favourite series has only a channel row and so
    // takes the channel's facts.
    if (series)
        putSeries(map, *series);
    else if (channel)
        putChannel(map, *channel, kind);
    if (kind == HomeCardKind::movie && artwork)
        putFilmFacts(map, *artwork);
    putText(map, QStringLiteral("posterUrl"), presentation.posterUrl);
    // putSeries() may have written the series' own backdrop already, and that one is kept.
    if (!map.contains(QStringLiteral("backdropUrl")))
        putText(map, QStringLiteral("backdropUrl"), presentation.immersiveUrl);
    putText(map, QStringLiteral("logoUrl"), presentation.titleLogoUrl);
    if (artworkFromSnapshot)
        map.insert(QStringLiteral("artworkFromSnapshot"), true);
    // Without progress the key is absent, which is different from a progress of 0.
    if (progress)
        map.insert(QStringLiteral("progress"), std::clamp(*progress, 0.0, 1.0));
    return map;
}

QString HomeRailCard::immersiveImageUrl() const
{
    return firstNonEmpty({presentation.immersiveUrl, series ? series->backdropPath : std::optional<QString>(), presentation.posterUrl})
        .value_or(QString());
}

QString HomeRailCard::rowName() const
{
    if (series)
        return series->name;
    return channel ? channel->name : presentation.title;
}

// The history entry comes first, because a continue-watching card also has a channel and would
// otherwise get a favourite's key. A card with neither gives an empty key, which
// HomeScreenModel::remove() turns away.
QString HomeRailCard::removalKey() const
{
    if (history)
        return continueWatchingEntryKey(*history);
    if (!channel)
        return {};
    const QString type = resolveFavoriteItemType(*channel);
    const QString stable = FavoriteStableId::ofRow(type, {.guideId = channel->tvgId, .tmdbId = channel->tmdbId, .streamUrl = channel->streamUrl,
                                                          .name = channel->name});
    // Without a stable id the row id stands in, as in "MOVIE:42"; such a key fits only while the
    // row keeps its id.
    return type + u':' + (stable.isEmpty() ? QString::number(channel->id) : stable);
}

HomeFavoriteKey homeFavoriteKeyOf(const QString &removalKey)
{
    // Only the first colon separates, as the id can hold colons of its own: "MOVIE:tmdb:12" gives
    // "MOVIE" and "tmdb:12". A key without a colon gives two empty parts.
    const qsizetype separator = removalKey.indexOf(u':');
    if (separator < 0)
        return {};
    return {removalKey.left(separator), removalKey.mid(separator + 1)};
}

bool homeFavoriteKeyNamesOneTitle(const QString &removalKey)
{
    const QString id = homeFavoriteKeyOf(removalKey).itemId;
    // Any other id, such as a bare row number, is not accepted as naming a title by itself.
    return id.startsWith(u"tmdb:") || id.startsWith(u"url:") || id.startsWith(u"tvg:");
}

bool HomeRailCard::isNamedBy(const QString &removalKey) const
{
    // A card without history or channel has an empty key too, so without this check an empty key
    // would match it.
    if (removalKey.isEmpty())
        return false;
    return history ? continueWatchingEntryNamed(*history, removalKey) : this->removalKey() == removalKey;
}

HomeRailCard homeMovieCard(const Channel &movie, const HomeCardContext &context)
{
    const HomeRailItemSnapshot item = channelItem(movie, context);
    // The kind is read from the row and not assumed, so a row of another type keeps its own kind
    // in this rail.
    return {.kind = homeCardKindOf(movie),
            .channel = movie,
            .presentation = item.presentation,
            .artwork = homeChannelCardArtwork(movie, context),
            .artworkFromSnapshot = homeCardArtworkFromSnapshot(movie, context)};
}

// No artwork is attached, as only films pass it on to the hero. The snapshot flag is one for all
// series of the context, while channel cards ask for it row by row.
HomeRailCard homeSeriesCard(const SeriesData &series, const HomeCardContext &context)
{
    const HomeRailItemSnapshot item = seriesItem(series, context);
    return {.kind = HomeCardKind::series,
            .series = series,
            .presentation = item.presentation,
            .artworkFromSnapshot = context.seriesArtworkFromSnapshot};
}

HomeRailCard homeHistoryCard(const HistoryItem &history, const HomeCardContext &context)
{
    const HomeRailItemSnapshot item = historyItemCard(history, context);
    return {.kind = homeCardKindOf(history.channel),
            .channel = history.channel,
            .history = history,
            .presentation = item.presentation,
            .artwork = homeHistoryCardArtwork(history, context),
            .artworkFromSnapshot = homeCardArtworkFromSnapshot(history.channel, context),
            .progress = std::clamp(history.progress, 0.0, 1.0)};
}

bool homeRailMarksWatched(HomeRailKey rail, const HomeRailCard &card)
{
    return rail == HomeRailKey::popularMovies && card.presentation.isWatched;
}

// A Popular series card with neither poster nor logo gives an empty text and does not fall back to
// the presentation's poster.
QString homeRailPosterUrl(HomeRailKey rail, const HomeRailCard &card)
{
    const std::optional<QString> poster = rail == HomeRailKey::popularSeries && card.series
        ? firstNonEmpty({card.series->posterPath, card.series->logo})
        : card.presentation.posterUrl;
    return poster.value_or(QString());
}

QString resolveFavoriteItemType(const Channel &favorite)
{
    const QString type = favorite.itemType.toUpper();
    if (type == QLatin1String("CHANNEL") || type == QLatin1String("SERIES"))
        return type;
    return QStringLiteral("MOVIE");
}

// The row always goes into `channel` and `series` stays empty, also for a series.
// HomeScreenModel::openFavorite() relies on this when it looks the series up by the channel's id.
std::optional<HomeRailCard> homeFavoriteCard(const Channel &favorite, const HomeCardContext &context)
{
    const QString type = resolveFavoriteItemType(favorite);
    if (type == QLatin1String("CHANNEL"))
        return std::nullopt;
    const HomeRailItemSnapshot item = favoriteItem(favorite, context);
    return HomeRailCard{.kind = type == QLatin1String("SERIES") ? HomeCardKind::series : HomeCardKind::movie,
                        .channel = favorite,
                        .presentation = item.presentation,
                        .artwork = homeChannelCardArtwork(favorite, context),
                        .artworkFromSnapshot = homeCardArtworkFromSnapshot(favorite, context)};
}

HomeCardAction homeCardActionFor(HomeRailKey rail, const HomeRailCard &card)
{
    switch (rail) {
    case HomeRailKey::newReleases:
    case HomeRailKey::popularSeries:
    case HomeRailKey::recentlyAddedSeries:
        return HomeCardAction::openSeriesDetail;
    case HomeRailKey::popularMovies:
    case HomeRailKey::recentlyAddedMovies:
        return HomeCardAction::openMovieDetail;
    case HomeRailKey::myList:
        return HomeCardAction::openFavorite;
    case HomeRailKey::continueWatching:
        break;
    }
    // Only continue watching gets here: an episode plays over its series page, everything else
    // over a film page.
    return card.kind == HomeCardKind::episode ? HomeCardAction::playEpisodeWithSeriesDetail : HomeCardAction::playMovieWithDetail;
}

bool homeRailRemovesOnHold(HomeRailKey rail)
{
    return rail == HomeRailKey::myList || rail == HomeRailKey::continueWatching;
}
