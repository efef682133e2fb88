/*
 * Looks up the artwork of one home card by asking the catalogue repository in steps, from the most
 * exact key to the loosest. Lookups by TMDB id and by provider stream id build a one-item query
 * and share firstItemArtwork, which also writes their log lines. An item read by its stream passes
 * through completedViaTmdb, which asks once more by TMDB id when the artwork is poor and merges
 * both. None means that nothing usable was found, so each step can fall through to the next. The
 * object keeps a reference to the repository, which must outlive every running task.
 */
#include "features/home/data/home_catalog_artwork.h"

#include "core/concurrency/background_task.h"
#include "core/utils/text_spaces.h"
#include "features/catalog_v2/data/catalog_v2_repository.h"
#include "features/catalog_v2/domain/catalog_v2_ids.h"
#include "features/home/domain/continue_watching/episode_history_lookup.h"
#include "features/home/domain/home_catalog_candidates.h"
#include "features/home/domain/home_section_result.h"

namespace {

// Shared start of the event names for the stream, provider id and TMDB id steps of a
// continue-watching film; later code appends endings such as "_done" or "_empty".
const QString kMovieLogPrefix = QStringLiteral("continue_watching_movie_artwork");

// Missing text and text of spaces alone count the same. A caller may dereference the optional once
// this has returned false.
bool isBlank(const std::optional<QString> &text)
{
    return !text || TextSpaces::trimmed(*text).isEmpty();
}

bool hasText(const std::optional<QString> &text)
{
    return !isBlank(text);
}

// A TMDB id of at least 1; none for any other text.
std::optional<qint64> positiveTmdbId(const QString &text)
{
    // The flag tells a real number from text that failed to parse, as both can give 0. " 42 "
    // gives 42; "abc" fails the flag, and "0" and "-5" fail the range check.
    bool isNumber = false;
    const qint64 id = TextSpaces::trimmed(text).toLongLong(&isNumber);
    return isNumber && id > 0 ? std::optional(id) : std::nullopt;
}

// Turns an artwork without any content into none, so that callers can test the optional alone to
// decide on a fallback.
std::optional<HomeCardArtwork> nonEmpty(const HomeCardArtwork &artwork)
{
    return artwork.hasAny() ? std::optional(artwork) : std::nullopt;
}

// Puts the tag in front of the other fields and leaves them unchanged when it is empty. It works
// on its own copy, so the caller's list stays as it was.
HomeDebugFields withTag(HomeDebugFields fields, const QString &tag)
{
    if (!tag.isEmpty())
        fields.insert(fields.begin(), {QStringLiteral("tag"), tag});
    return fields;
}

} // namespace

QCoro::Task<std::optional<HomeCardArtwork>> HomeCatalogArtwork::ofCatalogStream(QString streamUrl, QString catalogueProfileId,
                                                                               std::optional<qint64> tmdbId, QString tag)
{
    const std::optional<QString> streamId = CatalogV2Ids::catalogV2StreamIdFromUrl(streamUrl);
    // Both checks come before the first request, and they are what makes the later dereference of
    // streamId valid.
    if (isBlank(streamId) || isBlank(catalogueProfileId))
        co_return std::nullopt;
    std::optional<HomeCardArtwork> artwork;
    // C++ does not allow co_await inside a catch handler, so the handler just sets this flag and
    // the request by TMDB id waits until the try block is over.
    bool gone = false;
    try {
        const CatalogV2Item item = co_await m_catalog.getItem(catalogueProfileId, QStringLiteral("stream:") + *streamId);
        HomeCardArtwork own = HomeCatalogCandidates::movieArtwork(item);
        const HomeCardArtwork found =
            co_await completedViaTmdb(item, std::move(own), catalogueProfileId, QStringLiteral("movie_artwork_map_catalog_stream"), tag);
        HomeDebugFields fields{{QStringLiteral("streamId"), *streamId},
                               {QStringLiteral("hasBackdrop"), hasText(found.backdropPath)},
                               {QStringLiteral("hasPoster"), hasText(found.posterPath)},
                               {QStringLiteral("hasLogo"), hasText(found.logoPath)},
                               {QStringLiteral("hasOverview"), hasText(found.overview)}};
        if (!tag.isEmpty())
            fields.emplace_back(QStringLiteral("tag"), tag);
        logHomeDebug(QStringLiteral("movie_artwork_map_catalog_stream_done"), fields);
        // An item that exists but has no artwork ends as none with `gone` still false, so the TMDB
        // id is not tried for it.
        artwork = nonEmpty(found);
    } catch (const CatalogItemNotFoundException &) {
        gone = true;
    } catch (...) {
        // Any other error is logged and swallowed: `artwork` is still unset and `gone` false, so
        // the answer below is none.
        logHomeDebug(QStringLiteral("movie_artwork_map_catalog_stream_failed"),
                     withTag({{QStringLiteral("streamId"), *streamId}, {QStringLiteral("error"), redactedErrorText(std::current_exception())}}, tag));
    }
    if (!gone)
        co_return artwork;
    logHomeDebug(QStringLiteral("movie_artwork_map_catalog_stream_not_found"),
                 withTag({{QStringLiteral("streamId"), *streamId}, {QStringLiteral("tmdbId"), tmdbId ? QVariant(*tmdbId) : QVariant()}}, tag));
    // Covers a missing id as well as zero and negative ones.
    if (tmdbId.value_or(0) <= 0)
        co_return std::nullopt;
    try {
        // Awaiting here, inside the try, is what lets the handler below catch an error of the
        // request.
        co_return co_await ofTmdbId(*tmdbId, CatalogV2ContentType::movie, catalogueProfileId,
                                    QStringLiteral("movie_artwork_map_catalog_stream_tmdb_fallback"), tag);
    } catch (...) {
        logHomeDebug(QStringLiteral("movie_artwork_map_catalog_stream_tmdb_fallback_failed"),
                     withTag({{QStringLiteral("tmdbId"), *tmdbId}, {QStringLiteral("error"), redactedErrorText(std::current_exception())}}, tag));
    }
    co_return std::nullopt;
}

QCoro::Task<std::optional<HomeCardArtwork>> HomeCatalogArtwork::ofContinueWatchingMovie(Channel movie, QString backendProfileId,
                                                                                       std::optional<QString> catalogueProfileId)
{
    if (isBlank(backendProfileId))
        co_return std::nullopt;
    // A missing catalogue profile becomes empty text, which skips the stream step and makes
    // ofProviderStreamId and ofTmdbId answer none. The title search still runs then, because it
    // uses the backend profile.
    const QString profile = catalogueProfileId.value_or(QString());
    const QString tag = QString::number(movie.id);
    // The first answer that has something but is not rich. It fills up a later find and is
    // returned itself when nothing else turns up.
    std::optional<HomeCardArtwork> fallback;
    const std::optional<QString> streamId = CatalogV2Ids::catalogV2StreamIdFromUrl(movie.streamUrl);
    if (hasText(streamId) && hasText(profile)) {
        std::optional<CatalogV2Item> item;
        try {
            // A gone item leaves `item` unset, so the steps below still get their turn.
            item = co_await m_catalog.getItem(profile, QStringLiteral("stream:") + *streamId);
        } catch (const CatalogItemNotFoundException &) {
            logHomeDebug(QStringLiteral("continue_watching_movie_artwork_stream_not_found"),
                         {{QStringLiteral("tag"), tag}, {QStringLiteral("streamId"), *streamId}});
        }
        if (item) {
            HomeCardArtwork own = HomeCatalogCandidates::movieArtwork(*item);
            const HomeCardArtwork artwork = co_await completedViaTmdb(*item, std::move(own), profile, kMovieLogPrefix, tag);
            if (artworkHasRichMetadata(artwork))
                co_return artwork;
            fallback = nonEmpty(artwork);
        }
    }
    if (const std::optional<QString> providerId = CatalogV2Ids::xtreamProviderStreamIdFromUrl(movie.streamUrl)) {
        const std::optional<HomeCardArtwork> artwork = co_await ofProviderStreamId(*providerId, profile, tag);
        if (artworkHasRichMetadata(artwork))
            co_return artwork;
        // A poor answer from the stream step is kept over a poor one from the provider id; the
        // latter counts only if the former was empty or missing.
        if (!fallback)
            fallback = artwork;
    }
    // Any find by TMDB id ends the search, even a poor one. The title is tried only when the id is
    // missing, invalid or finds nothing.
    if (const std::optional<qint64> tmdbId = positiveTmdbId(movie.tmdbId))
        if (const std::optional<HomeCardArtwork> artwork = co_await ofTmdbId(*tmdbId, CatalogV2ContentType::movie, profile, kMovieLogPrefix, tag))
            co_return mergeHomeCardArtwork(artwork, fallback);
    if (const std::optional<HomeCardArtwork> artwork = co_await movieByName(backendProfileId, movie.name))
        co_return mergeHomeCardArtwork(artwork, fallback);
    co_return fallback;
}

QCoro::Task<std::optional<HomeCardArtwork>> HomeCatalogArtwork::ofContinueWatchingSeries(Channel episode, std::optional<QString> catalogueProfileId)
{
    const std::optional<qint64> tmdbId = positiveTmdbId(episode.tmdbId);
    if (!tmdbId)
        co_return std::nullopt;
    // The series id serves as log tag only and is 0 when the episode has none; the lookup itself
    // depends on the TMDB id.
    co_return co_await ofTmdbId(*tmdbId, CatalogV2ContentType::series, catalogueProfileId.value_or(QString()),
                                QStringLiteral("continue_watching_series_artwork"), QString::number(episode.seriesId.value_or(0)));
}

QCoro::Task<std::optional<HomeCardArtwork>> HomeCatalogArtwork::ofMyListItem(qint64 tmdbId, CatalogV2ContentType type,
                                                                            std::optional<QString> catalogueProfileId)
{
    const QString prefix = type == CatalogV2ContentType::series ? QStringLiteral("home_my_list_artwork_series") : QStringLiteral("home_my_list_artwork_movie");
    // The id and the profile go on unchecked because ofTmdbId refuses an id below 1 and a blank
    // profile.
    co_return co_await ofTmdbId(tmdbId, type, catalogueProfileId.value_or(QString()), prefix, {});
}

QCoro::Task<std::optional<HomeCardArtwork>> HomeCatalogArtwork::ofTmdbId(qint64 tmdbId, CatalogV2ContentType type, QString profile,
                                                                        QString logPrefix, QString tag)
{
    // The common guard for all callers, several of which pass an empty profile on purpose to mean
    // that there is none.
    if (tmdbId <= 0 || isBlank(profile))
        co_return std::nullopt;
    // One item is enough, as firstItemArtwork reads just the front of the page.
    CatalogV2ItemsQuery query{.limit = 1, .profileId = profile, .type = type, .tmdbId = tmdbId};
    HomeDebugFields keys = withTag({{QStringLiteral("tmdbId"), tmdbId}, {QStringLiteral("type"), wireString(type)}}, tag);
    co_return co_await firstItemArtwork(std::move(query), std::move(logPrefix), std::move(keys));
}

QCoro::Task<std::optional<HomeCardArtwork>> HomeCatalogArtwork::ofProviderStreamId(QString providerStreamId, QString profile, QString tag)
{
    if (isBlank(providerStreamId) || isBlank(profile))
        co_return std::nullopt;
    CatalogV2ItemsQuery query{.limit = 1, .profileId = profile, .type = CatalogV2ContentType::movie, .providerStreamId = providerStreamId};
    HomeDebugFields keys{{QStringLiteral("tag"), tag}, {QStringLiteral("providerStreamId"), providerStreamId}, {QStringLiteral("type"), QStringLiteral("movie")}};
    co_return co_await firstItemArtwork(std::move(query), kMovieLogPrefix, std::move(keys));
}

QCoro::Task<std::optional<HomeCardArtwork>> HomeCatalogArtwork::firstItemArtwork(CatalogV2ItemsQuery query, QString logPrefix, HomeDebugFields keys)
{
    const CatalogV2ItemsPage page = co_await m_catalog.listItems(std::move(query));
    if (page.items.isEmpty()) {
        // The empty page must return here, since front() below needs at least one item.
        logHomeDebug(logPrefix + QStringLiteral("_empty"), keys);
        co_return std::nullopt;
    }
    const HomeCardArtwork artwork = HomeCatalogCandidates::movieArtwork(page.items.front());
    keys.emplace_back(QStringLiteral("hasBackdrop"), hasText(artwork.backdropPath));
    keys.emplace_back(QStringLiteral("hasLogo"), hasText(artwork.logoPath));
    keys.emplace_back(QStringLiteral("hasOverview"), hasText(artwork.overview));
    logHomeDebug(logPrefix + QStringLiteral("_done"), keys);
    // An item without artwork is logged as "_done" with its flags false, yet the caller receives
    // none.
    co_return nonEmpty(artwork);
}

QCoro::Task<std::optional<HomeCardArtwork>> HomeCatalogArtwork::movieByName(QString backendProfileId, QString name)
{
    const QString title = TextSpaces::trimmed(name);
    // A film named "On demand", in whatever case, is not searched by title.
    if (title.isEmpty() || title.compare(QLatin1String("on demand"), Qt::CaseInsensitive) == 0)
        co_return std::nullopt;
    QStringList searches{title};
    // The normalized key is a second attempt, added only when it is not empty and differs from the
    // title, so there are at most two requests and no repeated one.
    if (const QString key = normalizeSeriesMatchKey(title); !key.isEmpty() && key != title)
        searches.append(key);
    for (const QString &search : searches) {
        CatalogV2ItemsQuery query{.limit = kNameSearchSize, .profileId = backendProfileId, .type = CatalogV2ContentType::movie, .query = search};
        const CatalogV2ItemsPage page = co_await m_catalog.listItems(std::move(query));
        // The pick is judged against the full title in both rounds, also when the search text was
        // the normalized key.
        const std::optional<CatalogV2Item> picked = HomeCatalogCandidates::pickItemByName(page.items, title);
        if (!picked)
            continue;
        const HomeCardArtwork artwork = HomeCatalogCandidates::movieArtwork(*picked);
        // A poor match does not end the loop: the next search may find a better one, and after the
        // last the answer is none.
        if (artworkHasRichMetadata(artwork)) {
            logHomeDebug(QStringLiteral("continue_watching_movie_artwork_by_name_done"), {{QStringLiteral("query"), search}, {QStringLiteral("itemId"), picked->id}});
            co_return artwork;
        }
    }
    co_return std::nullopt;
}

QCoro::Task<HomeCardArtwork> HomeCatalogArtwork::completedViaTmdb(CatalogV2Item item, HomeCardArtwork artwork, QString profile, QString logPrefix,
                                                                  QString tag)
{
    if (artworkHasRichMetadata(artwork))
        co_return artwork;
    // The id in the metadata goes before the item's own. If it is present but not positive, the
    // item's own id is not tried and the artwork returns unchanged.
    const std::optional<qint64> tmdbId = item.metadata.tmdbId ? item.metadata.tmdbId : item.tmdbId;
    if (tmdbId.value_or(0) <= 0)
        co_return artwork;
    // ofTmdbId does not come back to this method, so a poor item costs one extra request at most.
    // The events become, for example, "continue_watching_movie_artwork_tmdb_pivot_done".
    const std::optional<HomeCardArtwork> found =
        co_await ofTmdbId(*tmdbId, CatalogV2ContentType::movie, profile, logPrefix + QStringLiteral("_tmdb_pivot"), tag);
    if (!found)
        co_return artwork;
    co_return mergeHomeCardArtwork(found, artwork).value_or(artwork);
}
