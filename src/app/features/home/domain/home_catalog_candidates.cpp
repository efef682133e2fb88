/*
 * Filters server catalogue items for the home and converts them: it picks a stream that the hidden
 * categories leave visible, names a reason when an item is refused, and builds a HomeCardArtwork
 * from an item. Stream visibility rests on streamCategory, so the hidden set must hold categories
 * as that function gives them, a trimmed name or, without a name, an id. The reason functions do
 * not test visibility themselves and expect an item already found not visible.
 */
#include "features/home/domain/home_catalog_candidates.h"

#include "core/utils/text_spaces.h"
#include "features/home/domain/continue_watching/episode_history_lookup.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace {

bool hasText(const std::optional<QString> &value)
{
    return value && !TextSpaces::trimmed(*value).isEmpty();
}

// Chooses by presence, not by content: a metadata text that is present but blank is kept, and
// mergeFallback later treats it as absent.
template <typename T> std::optional<T> metadataElseItem(const std::optional<T> &metadata, const std::optional<T> &item)
{
    return metadata ? metadata : item;
}

// The stream's category name, else the item's; when neither, the stream's category id, else the
// item's. Empty when there is none.
QString streamCategory(const CatalogV2StreamSummary &stream, const CatalogV2Item &item)
{
    const QString name = TextSpaces::trimmed(stream.categoryName.value_or(item.categoryName.value_or(QString())));
    if (!name.isEmpty())
        return name;
    return TextSpaces::trimmed(stream.categoryId.value_or(item.categoryId.value_or(QString())));
}

bool isStreamVisible(const CatalogV2StreamSummary &stream, const CatalogV2Item &item, const QSet<QString> &hidden)
{
    // With nothing hidden, even a stream without a category is visible. Once something is hidden
    // such a stream is refused, because nothing shows that it lies outside the hidden categories.
    if (hidden.isEmpty())
        return true;
    const QString category = streamCategory(stream, item);
    return !category.isEmpty() && !hidden.contains(category);
}

bool anyStreamHidden(const CatalogV2Item &item, const QSet<QString> &hidden)
{
    return std::any_of(item.streams.begin(), item.streams.end(),
                       [&](const CatalogV2StreamSummary &stream) { return hidden.contains(streamCategory(stream, item)); });
}

bool isMatched(const CatalogV2Item &item)
{
    // One sign of a match is enough, on the item or in its metadata. An id below 1 counts as
    // missing.
    return item.matched || item.tmdbId.value_or(0) >= 1 || item.metadata.matchStatus == QLatin1String("matched")
        || item.metadata.tmdbId.value_or(0) >= 1;
}

} // namespace

namespace HomeCatalogCandidates {

bool movieHasArtwork(const CatalogV2Item &item)
{
    return hasText(item.metadata.backdropUrl) || hasText(item.metadata.posterUrl) || hasText(item.backdropUrl) || hasText(item.posterUrl)
        || hasText(item.logoUrl);
}

// Reports the first unmet need only, in the order backdrop, logo, overview. Either the metadata or
// the item can meet a need, and none means that nothing asked for is missing.
std::optional<QString> missingSpotlightNeed(const CatalogV2Item &item, HomeCatalogSpotlightNeeds needs)
{
    const CatalogV2ItemMetadata &metadata = item.metadata;
    if (needs.backdrop && !hasText(metadata.backdropUrl) && !hasText(item.backdropUrl))
        return QStringLiteral("no_backdrop");
    if (needs.logo && !hasText(metadata.logoUrl) && !hasText(item.logoUrl))
        return QStringLiteral("no_logo");
    if (needs.overview && !hasText(metadata.overview) && !hasText(item.overview))
        return QStringLiteral("no_overview");
    return std::nullopt;
}

// A playable stream wins wherever it stands: an unplayable one followed by a playable one gives
// the second. Without a playable one the first visible stream is returned, so a result does not
// promise playback. None means that no stream is visible.
std::optional<CatalogV2StreamSummary> selectMovieStream(const CatalogV2Item &item, const QSet<QString> &hidden)
{
    std::optional<CatalogV2StreamSummary> firstVisible;
    for (const CatalogV2StreamSummary &stream : item.streams) {
        if (!isStreamVisible(stream, item, hidden))
            continue;
        if (stream.isPlayable)
            return stream;
        if (!firstVisible)
            firstVisible = stream;
    }
    return firstVisible;
}

// The answer makes sense only after selectMovieStream returned none. If no stream is in a hidden
// category then, the streams were refused for having no category at all.
QString movieRejectionReason(const CatalogV2Item &item, const QSet<QString> &hidden)
{
    if (item.streams.isEmpty())
        return QStringLiteral("no_streams");
    return anyStreamHidden(item, hidden) ? QStringLiteral("hidden_category") : QStringLiteral("uncategorized");
}

bool isSeriesVisible(const CatalogV2Item &item, const QSet<QString> &hidden)
{
    if (hidden.isEmpty())
        return true;
    for (const CatalogV2StreamSummary &stream : item.streams) {
        const QString category = streamCategory(stream, item);
        if (!category.isEmpty() && !hidden.contains(category))
            return true;
    }
    // Reached when no stream has a visible category, which includes an item without streams. The
    // item's own category name can still make the series visible.
    const QString own = TextSpaces::trimmed(item.categoryName.value_or(QString()));
    return !own.isEmpty() && !hidden.contains(own);
}

QString seriesRejectionReason(const CatalogV2Item &item, const QSet<QString> &hidden)
{
    // There is no "no_streams" answer as for movies, because a series without streams can be
    // visible through its own category.
    return anyStreamHidden(item, hidden) ? QStringLiteral("hidden_category") : QStringLiteral("uncategorized");
}

HomeCardArtwork movieArtwork(const CatalogV2Item &item)
{
    const CatalogV2ItemMetadata &metadata = item.metadata;
    HomeCardArtwork artwork;
    artwork.backdropPath = metadataElseItem(metadata.backdropUrl, item.backdropUrl);
    artwork.posterPath = metadataElseItem(metadata.posterUrl, item.posterUrl);
    artwork.logoPath = metadataElseItem(metadata.logoUrl, item.logoUrl);
    artwork.tmdbTitle = tmdbTitle(item);
    artwork.overview = metadataElseItem(metadata.overview, item.overview);
    artwork.releaseDate = metadataElseItem(metadata.releaseDate, item.releaseDate);
    // The metadata's genres replace the item's as a whole; the two lists are not mixed.
    artwork.genres = genresJson(metadata.genres.isEmpty() ? item.genres : metadata.genres);
    artwork.rating = metadataElseItem(metadata.rating, item.rating);
    return artwork;
}

std::optional<QString> tmdbTitle(const CatalogV2Item &item)
{
    // Without this test the titleEn of an unmatched item would be passed on as a TMDB title.
    if (!isMatched(item))
        return std::nullopt;
    return firstNonEmpty({item.metadata.title, item.titleEn});
}

std::optional<QString> genresJson(const QStringList &names)
{
    QJsonArray kept;
    for (const QString &name : names) {
        const QString trimmed = TextSpaces::trimmed(name);
        if (!trimmed.isEmpty())
            kept.append(trimmed);
        // Counts kept names, so blank ones take no place: "", "Drama", "Crime", "War" gives
        // ["Drama","Crime"].
        if (kept.size() == 2)
            break;
    }
    if (kept.isEmpty())
        return std::nullopt;
    // The array text is one of the two forms that parseHomeGenreList reads.
    return QString::fromUtf8(QJsonDocument(kept).toJson(QJsonDocument::Compact));
}

std::optional<CatalogV2Item> pickItemByName(const QList<CatalogV2Item> &items, const QString &name)
{
    const QString wanted = name.trimmed();
    const QString key = normalizeSeriesMatchKey(wanted);
    const auto matches = [&](const std::optional<QString> &title) {
        if (!title)
            return false;
        // Titles are compared by their match keys, so "The Show (2019)" finds "the.show". When the
        // wanted name has an empty key, the trimmed texts are compared instead, ignoring case;
        // otherwise it would equal each title whose key is also empty. A blank name matches
        // nothing.
        return key.isEmpty() ? !wanted.isEmpty() && title->trimmed().compare(wanted, Qt::CaseInsensitive) == 0 : normalizeSeriesMatchKey(*title) == key;
    };
    // The first match in list order wins. Match keys carry no year, so two versions of one title
    // are told apart only by their place in the list.
    for (const CatalogV2Item &item : items)
        if (matches(item.title) || matches(item.titleEn) || matches(item.originalTitle))
            return item;
    return std::nullopt;
}

} // namespace HomeCatalogCandidates
