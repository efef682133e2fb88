/*
 * Fills the film and series rails of the home from one catalogue page per fetch. Items are
 * filtered first, with a count per rejection reason, and those left are mirrored into local rows,
 * because the cards work with local ids. Building a film card also stores its artwork under the
 * row id in a table shared by all instances, and movieArtwork reads it from there. A fetch has
 * three kinds of outcome: not applicable without a profile or an available catalogue, failed after
 * an error, or a page result.
 */
#include "features/home/data/home_catalog_rails.h"

#include "core/concurrency/background_task.h"
#include "core/utils/text_spaces.h"
#include "features/catalog_v2/data/catalog_mirror_service.h"
#include "features/catalog_v2/data/catalog_series_mirror.h"
#include "features/catalog_v2/data/catalog_v2_repository.h"
#include "features/catalog_v2/domain/catalog_v2_ids.h"
#include "features/catalog_v2/domain/catalog_v2_movie_items.h"
#include "features/catalog_v2/domain/catalog_v2_series_items.h"
#include "shared/utils/image_address_rules.h"

#include <QMap>

namespace {

// Reason → how many items it left out.
using Rejections = QMap<QString, int>;

// Keeps the catalogue item beside the film built from it, since railChannel needs both after the
// mirroring.
struct MovieCandidate {
    CatalogV2Item item;
    MovieItem movie;
};

// Created on first use and kept until the program ends. railChannel writes it, and a later fetch
// of the same row replaces the entry.
QHash<qint64, HomeCardArtwork> &movieArtworkById()
{
    static QHash<qint64, HomeCardArtwork> artwork;
    return artwork;
}

bool hasProfile(const std::optional<QString> &backendProfileId)
{
    return backendProfileId && !TextSpaces::trimmed(*backendProfileId).isEmpty();
}

// QMap iterates in key order, so equal counts always give the same text, for example
// {mirror_failed:1,no_artwork:3}.
QString rejectionsText(const Rejections &rejections)
{
    QStringList parts;
    for (auto it = rejections.cbegin(); it != rejections.cend(); ++it)
        parts.append(it.key() + u':' + QString::number(it.value()));
    return u'{' + parts.join(u',') + u'}';
}

// `count` is what the rail shows and `rawCount` what the page held before filtering; the
// rejections field is left out when there are none.
HomeDebugFields doneFields(const QString &label, const QString &profile, CatalogV2Sort sort, qsizetype count, qsizetype rawCount,
                           const Rejections &rejections)
{
    HomeDebugFields fields{{QStringLiteral("source"), label},
                           {QStringLiteral("backendProfileId"), profile},
                           {QStringLiteral("sort"), wireString(sort)},
                           {QStringLiteral("count"), qint64(count)},
                           {QStringLiteral("rawCount"), qint64(rawCount)}};
    if (!rejections.isEmpty())
        fields.emplace_back(QStringLiteral("rejections"), rejectionsText(rejections));
    return fields;
}

// Call it from within a catch handler only: std::current_exception() is null outside of one.
void logFailure(const QString &event, const QString &label, const QString &profile, CatalogV2Sort sort)
{
    logHomeDebug(event, {{QStringLiteral("source"), label},
                         {QStringLiteral("backendProfileId"), profile},
                         {QStringLiteral("sort"), wireString(sort)},
                         {QStringLiteral("error"), redactedErrorText(std::current_exception())}});
}

// None when no stream of the item can be selected with these hidden groups; the caller then asks
// for the reason.
std::optional<MovieCandidate> mirrorCandidate(const CatalogV2Item &item, const QSet<QString> &hidden, const QString &profile)
{
    const std::optional<CatalogV2StreamSummary> stream = HomeCatalogCandidates::selectMovieStream(item, hidden);
    if (!stream)
        return std::nullopt;
    MovieItem::Changes changes;
    changes.streamUrl = CatalogV2Ids::catalogV2StreamUrl(stream->streamId);
    // The category of the chosen stream goes first, then that of the item, and the name of the
    // source stands in when both are missing.
    changes.group = stream->categoryName.value_or(item.categoryName.value_or(item.source.name));
    changes.catalogV2StreamId = stream->streamId;
    changes.catalogV2SourceId = firstNonEmpty({stream->sourceId, item.source.id}).value_or(item.source.id);
    // The changes replace what the item alone would give, so that address, group and ids all
    // belong to the selected stream.
    return MovieCandidate{item, catalogV2MovieItemFromItem(item, profile).copyWith(changes)};
}

Channel railChannel(const MovieCandidate &candidate, const Movie &row)
{
    const CatalogV2Item &item = candidate.item;
    const HomeCardArtwork artwork = HomeCatalogCandidates::movieArtwork(item);
    // Stored under the local row id, which is why this can run only after the mirroring has
    // returned a row.
    movieArtworkById().insert(row.id, artwork);
    Channel channel;
    channel.id = row.id;
    channel.playlistId = row.playlistId;
    // Only the id and the playlist come from the local row; the rest is taken from the catalogue
    // item and the film built from it.
    channel.name = item.title;
    channel.streamUrl = candidate.movie.streamUrl;
    channel.group = candidate.movie.group;
    channel.logo = resolvePosterImage(artwork.posterPath, std::nullopt, artwork.backdropPath).value_or(QString());
    if (item.metadata.tmdbId)
        channel.tmdbId = QString::number(*item.metadata.tmdbId);
    // The runtime of the metadata is preferred, then the item's own; 0 stands for unknown.
    channel.duration = item.metadata.runtimeSeconds.value_or(item.runtimeSeconds.value_or(0));
    channel.rating = artwork.rating;
    channel.createdAt = item.updatedAt;
    channel.itemType = QStringLiteral("MOVIE");
    return channel;
}

} // namespace

HomeCatalogRails::HomeCatalogRails(CatalogV2Repository &catalog, CatalogMirrorService &movieMirror, CatalogSeriesMirror &seriesMirror)
    : m_catalog(catalog)
    , m_movieMirror(movieMirror)
    , m_seriesMirror(seriesMirror)
{
}

// Answers from memory alone, without a request. None means that no film rail has built a card for
// this row since the program started.
std::optional<HomeCardArtwork> HomeCatalogRails::movieArtwork(qint64 movieId)
{
    const auto found = movieArtworkById().constFind(movieId);
    return found == movieArtworkById().cend() ? std::nullopt : std::optional(*found);
}

QCoro::Task<HomeCatalogResult<Channel>> HomeCatalogRails::fetchMovies(HomeCatalogMovieQuery query)
{
    if (!hasProfile(query.backendProfileId))
        co_return HomeCatalogResult<Channel>::notApplicable();
    const QString profile = *query.backendProfileId;
    try {
        // Being inside the try, an error of this check counts as failed, not as not applicable.
        if (!co_await m_catalog.isCatalogAvailable())
            co_return HomeCatalogResult<Channel>::notApplicable();
        CatalogV2ItemsQuery request;
        request.limit = query.pageSize;
        request.profileId = profile;
        request.type = CatalogV2ContentType::movie;
        request.sort = query.sort;
        const CatalogV2ItemsPage page = co_await m_catalog.listItems(request);
        Rejections rejections;
        QList<MovieCandidate> candidates;
        for (const CatalogV2Item &item : page.items) {
            // The checks run in a fixed order and each one skips to the next item, so an item is
            // counted under one reason, the first that applies.
            if (query.requireArtwork && !HomeCatalogCandidates::movieHasArtwork(item)) {
                ++rejections[QStringLiteral("no_artwork")];
                continue;
            }
            if (const std::optional<QString> missing = HomeCatalogCandidates::missingSpotlightNeed(item, query.spotlight)) {
                ++rejections[*missing];
                continue;
            }
            std::optional<MovieCandidate> candidate = mirrorCandidate(item, query.hiddenGroups, profile);
            if (!candidate) {
                ++rejections[HomeCatalogCandidates::movieRejectionReason(item, query.hiddenGroups)];
                continue;
            }
            candidates.append(std::move(*candidate));
            // The limit is the page size, not `wanted`, which leaves spare candidates for rows
            // that fail to mirror.
            if (candidates.size() >= query.pageSize)
                break;
        }
        QList<MovieItem> movies;
        for (const MovieCandidate &candidate : candidates)
            movies.append(candidate.movie);
        // Every candidate is mirrored, so one that fails has its replacement at hand.
        const QList<CatalogMovieMirrorResult> mirrored = co_await m_movieMirror.ensureMovieMirrors(movies);
        QList<Channel> channels;
        // Results are paired with candidates by position. With 5 candidates, 3 wanted and the
        // second failing, positions 0, 2 and 3 become cards; position 4 is not looked at, so a
        // failure there would not be counted.
        for (qsizetype i = 0; i < candidates.size() && i < mirrored.size() && channels.size() < query.wanted; ++i) {
            if (!mirrored.at(i).row) {
                ++rejections[QStringLiteral("mirror_failed")];
                logHomeDebug(QStringLiteral("catalog_home_movie_mirror_failed"), {{QStringLiteral("source"), query.label},
                                                                                  {QStringLiteral("backendProfileId"), profile},
                                                                                  {QStringLiteral("itemId"), candidates.at(i).item.id},
                                                                                  {QStringLiteral("name"), candidates.at(i).item.title},
                                                                                  {QStringLiteral("error"), redactedErrorText(mirrored.at(i).error)}});
                continue;
            }
            channels.append(railChannel(candidates.at(i), *mirrored.at(i).row));
        }
        // Logged before the return, because the list is moved away there and its size would no
        // longer be reliable.
        logHomeDebug(QStringLiteral("catalog_home_movies_done"),
                     doneFields(query.label, profile, query.sort, channels.size(), page.items.size(), rejections));
        co_return HomeCatalogResult<Channel>::fromPage(std::move(channels), page.items.size());
    } catch (...) {
        logFailure(QStringLiteral("catalog_home_movies_failed"), query.label, profile, query.sort);
    }
    co_return HomeCatalogResult<Channel>::failed();
}

QCoro::Task<HomeCatalogResult<SeriesData>> HomeCatalogRails::fetchSeries(std::optional<QString> backendProfileId, QSet<QString> hiddenGroups,
                                                                         CatalogV2Sort sort, QString label)
{
    if (!hasProfile(backendProfileId))
        co_return HomeCatalogResult<SeriesData>::notApplicable();
    const QString profile = *backendProfileId;
    try {
        if (!co_await m_catalog.isCatalogAvailable())
            co_return HomeCatalogResult<SeriesData>::notApplicable();
        CatalogV2ItemsQuery request;
        request.limit = kSeriesPageSize;
        request.profileId = profile;
        request.type = CatalogV2ContentType::series;
        request.sort = sort;
        const CatalogV2ItemsPage page = co_await m_catalog.listItems(request);
        Rejections rejections;
        QList<CatalogV2SeriesView> views;
        for (const CatalogV2Item &item : page.items) {
            // Tested before the visibility check, so items past the wanted number do not show up
            // among the rejections.
            if (views.size() >= kSeriesWanted)
                break;
            if (!HomeCatalogCandidates::isSeriesVisible(item, hiddenGroups)) {
                ++rejections[HomeCatalogCandidates::seriesRejectionReason(item, hiddenGroups)];
                continue;
            }
            views.append(catalogV2SeriesViewFromItem(item, profile));
        }
        QList<SeriesData> series;
        for (const CatalogSeriesMirrorOutcome &outcome : co_await m_seriesMirror.ensureSeriesMirrors(views)) {
            // Unlike with films, one failed mirror fails the whole rail: the error goes to the
            // handler below and the series gathered so far are dropped.
            if (outcome.error)
                std::rethrow_exception(outcome.error);
            // The row is dereferenced without a check, relying on an outcome without an error to
            // carry one.
            series.append(*outcome.row);
        }
        logHomeDebug(QStringLiteral("catalog_home_series_done"), doneFields(label, profile, sort, series.size(), page.items.size(), rejections));
        co_return HomeCatalogResult<SeriesData>::fromPage(std::move(series), page.items.size());
    } catch (...) {
        logFailure(QStringLiteral("catalog_home_series_failed"), label, profile, sort);
    }
    co_return HomeCatalogResult<SeriesData>::failed();
}
