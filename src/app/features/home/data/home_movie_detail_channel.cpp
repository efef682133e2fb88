/*
 * Exchanges a card's channel for one that stands on a mirrored movie row. `resolve` first decides
 * from the channel and its local row whether there is anything to do, then gets the catalogue
 * item, directly by stream id or through `lookUp`, and gives it to `mirrored`, which writes the
 * row and rebuilds the channel. The steps that cannot go on return the incoming channel unchanged
 * and leave a debug line with the reason.
 */
#include "features/home/data/home_movie_detail_channel.h"

#include "core/concurrency/background_task.h"
#include "core/database/app_database.h"
#include "core/database/db_session.h"
#include "core/database/tables/movies_table.h"
#include "core/utils/text_spaces.h"
#include "features/catalog_v2/data/catalog_mirror_service.h"
#include "features/catalog_v2/data/catalog_v2_repository.h"
#include "features/catalog_v2/domain/catalog_v2_ids.h"
#include "features/catalog_v2/domain/catalog_v2_movie_items.h"
#include "features/home/domain/home_catalog_candidates.h"
#include "features/home/domain/home_section_result.h"

namespace {

// Absent, empty and whitespace-only text all count as blank.
bool isBlank(const std::optional<QString> &text)
{
    return TextSpaces::trimmed(text.value_or(QString())).isEmpty();
}

// A blank id counts as none, so the item request is never made with a bare "stream:" prefix.
std::optional<QString> catalogueStreamIdOf(const Channel &channel)
{
    const std::optional<QString> id = CatalogV2Ids::catalogV2StreamIdFromUrl(channel.streamUrl);
    if (isBlank(id))
        return std::nullopt;
    return TextSpaces::trimmed(*id);
}

// Returns 0 for no usable id, which lets the caller test the result directly: " 603 " gives 603,
// while "tt603", "-5" and empty text give 0.
qint64 positiveTmdbIdOf(const Channel &channel)
{
    bool isNumber = false;
    const qint64 id = TextSpaces::trimmed(channel.tmdbId).toLongLong(&isNumber);
    return isNumber && id > 0 ? id : 0;
}

} // namespace

HomeMovieDetailChannel::HomeMovieDetailChannel(AppDatabase &db, CatalogV2Repository *catalog, CatalogMirrorService *mirror)
    : m_db(db)
    , m_catalog(catalog)
    , m_mirror(mirror)
{
}

bool HomeMovieDetailChannel::isMovieDetailChannel(const Channel &channel)
{
    // A known item type decides, in any letter case. The duration is asked just for an empty or
    // unknown type, and then everything but the live duration passes as a film.
    const QString type = channel.itemType.toUpper();
    if (type == QLatin1String("MOVIE"))
        return true;
    if (type == QLatin1String("CHANNEL") || type == QLatin1String("SERIES") || type == QLatin1String("EPISODE"))
        return false;
    return channel.duration != Channel::kLiveDuration;
}

bool HomeMovieDetailChannel::lacksLocalRow(const Channel &channel)
{
    if (!isMovieDetailChannel(channel))
        return false;
    // One gap is enough: id 12 with playlist 3 and a blank address still lacks a row, as does id 0
    // with a good address.
    return channel.id <= 0 || channel.playlistId <= 0 || TextSpaces::trimmed(channel.streamUrl).isEmpty();
}

// `key` is a reference, so the caller must keep the channel alive until the task ends; `resolve`
// does so by awaiting it at once.
QCoro::Task<bool> HomeMovieDetailChannel::isTiedRow(const Channel &key, qint64 profileId)
{
    if (key.id <= 0)
        co_return false;
    // The profile is part of the condition, so an id that belongs to another profile's row finds
    // nothing. The id is copied into the job.
    auto job = [id = key.id, profileId](DbSession &s) {
        return s.selectOne<MoviesTable>(QStringLiteral("WHERE id = ? AND profile_id = ?"), {id, profileId});
    };
    const std::optional<Movie> row = co_await m_db.read(std::move(job));
    // One filled catalogue column of the three is enough to count the row as tied.
    co_return row && (!isBlank(row->catalogV2StreamId) || !isBlank(row->catalogV2ItemId) || !isBlank(row->catalogV2ProfileId));
}

QCoro::Task<Channel> HomeMovieDetailChannel::resolve(Channel key, qint64 profileId, std::optional<QString> backendProfileId)
{
    if (!isMovieDetailChannel(key))
        co_return key;
    const std::optional<QString> streamId = catalogueStreamIdOf(key);
    // A row the catalogue mirrored is the one the detail page reads; mirroring it again changes nothing.
    bool tied = false;
    // If the read fails it stays unknown whether the row is tied, so the channel goes back as it
    // came and no mirroring is tried.
    try {
        tied = co_await isTiedRow(key, profileId);
    } catch (...) {
        logHomeDebug(QStringLiteral("catalog_home_movie_detail_local_failed"),
                     {{QStringLiteral("movieId"), key.id}, {QStringLiteral("error"), redactedErrorText(std::current_exception())}});
        co_return key;
    }
    // A tied row is never resolved again. An untied one is resolved when its address names a
    // catalogue stream, even if its local row is complete, or when it lacks a row. A complete row
    // with an ordinary address and no tie stays as it is.
    const bool resolves = !tied && (streamId || lacksLocalRow(key));
    logHomeDebug(QStringLiteral("catalog_home_movie_detail_start"),
                 {{QStringLiteral("movieId"), key.id},
                  {QStringLiteral("itemType"), key.itemType},
                  {QStringLiteral("streamUrlEmpty"), TextSpaces::trimmed(key.streamUrl).isEmpty()},
                  {QStringLiteral("hasCatalogStreamId"), streamId.has_value()},
                  {QStringLiteral("hasLocalCatalogIdentity"), tied},
                  {QStringLiteral("shouldResolve"), resolves},
                  {QStringLiteral("tmdbId"), key.tmdbId}});
    if (!resolves)
        co_return key;
    // This check must precede the dereference of the optional below, just as the check of the two
    // services must precede their use.
    if (isBlank(backendProfileId)) {
        logHomeDebug(QStringLiteral("catalog_home_movie_detail_skip"),
                     {{QStringLiteral("movieId"), key.id}, {QStringLiteral("reason"), QStringLiteral("missing_backend_profile")}});
        co_return key;
    }
    if (!m_catalog || !m_mirror) {
        logHomeDebug(QStringLiteral("catalog_home_movie_detail_skip"),
                     {{QStringLiteral("movieId"), key.id},
                      {QStringLiteral("reason"), QStringLiteral("missing_services")},
                      {QStringLiteral("hasCatalogRepository"), m_catalog != nullptr},
                      {QStringLiteral("hasMirrorService"), m_mirror != nullptr}});
        co_return key;
    }
    const QString profile = TextSpaces::trimmed(*backendProfileId);
    try {
        std::optional<CatalogV2Item> item;
        // A stream id names the item, so it is fetched directly. If that finds nothing the channel
        // is returned; `lookUp` is not a second attempt but the way for channels without a stream
        // id.
        if (streamId)
            item = co_await m_catalog->getItem(profile, QStringLiteral("stream:") + *streamId);
        else
            item = co_await lookUp(profile, key);
        if (!item) {
            logHomeDebug(QStringLiteral("catalog_home_movie_detail_no_item"),
                         {{QStringLiteral("movieId"), key.id}, {QStringLiteral("streamId"), streamId.value_or(QString())}});
            co_return key;
        }
        logHomeDebug(QStringLiteral("catalog_home_movie_detail_item_resolved"),
                     {{QStringLiteral("movieId"), key.id}, {QStringLiteral("itemId"), item->id}, {QStringLiteral("matched"), item->matched}});
        // Awaited inside the try block, so that a failed mirror is caught here too and ends with
        // the card's own channel.
        co_return co_await mirrored(std::move(*item), profile, key);
    } catch (...) {
        logHomeDebug(QStringLiteral("catalog_home_movie_detail_mirror_failed"),
                     {{QStringLiteral("backendProfileId"), profile},
                      {QStringLiteral("streamId"), streamId.value_or(QString())},
                      {QStringLiteral("movieId"), key.id},
                      {QStringLiteral("tmdbId"), key.tmdbId},
                      {QStringLiteral("error"), redactedErrorText(std::current_exception())}});
    }
    co_return key;
}

// By TMDB id, then by the provider's stream id: the first item of each search. Then, for a film without
// address, by its name: only an item that carries that title, since mirroring an unrelated hit would
// write a wrong row and open another film.
QCoro::Task<std::optional<CatalogV2Item>> HomeMovieDetailChannel::lookUp(QString backendProfileId, Channel key)
{
    struct Search {
        QString strategy;
        CatalogV2ItemsQuery query;
        std::optional<QString> title;
    };
    // The searches are collected first, in their order of preference, and a key that lacks the
    // needed value adds none. Each is a copy of `base`, so they share the profile, the movie type
    // and the limit of one item and differ in a single field.
    std::vector<Search> searches;
    const CatalogV2ItemsQuery base{.limit = 1, .profileId = backendProfileId, .type = CatalogV2ContentType::movie};
    if (const qint64 tmdbId = positiveTmdbIdOf(key)) {
        CatalogV2ItemsQuery query = base;
        query.tmdbId = tmdbId;
        searches.push_back({QStringLiteral("tmdb"), std::move(query), std::nullopt});
    }
    if (const std::optional<QString> providerStreamId = CatalogV2Ids::xtreamProviderStreamIdFromUrl(key.streamUrl); !isBlank(providerStreamId)) {
        CatalogV2ItemsQuery query = base;
        query.providerStreamId = *providerStreamId;
        searches.push_back({QStringLiteral("provider_stream"), std::move(query), std::nullopt});
    }
    // `title` is set for this search alone and marks it as one whose hit must be checked against
    // the name.
    if (const QString name = TextSpaces::trimmed(key.name); !name.isEmpty() && TextSpaces::trimmed(key.streamUrl).isEmpty()) {
        CatalogV2ItemsQuery query = base;
        query.query = name;
        searches.push_back({QStringLiteral("query"), std::move(query), name});
    }
    for (const Search &search : searches) {
        logHomeDebug(QStringLiteral("catalog_home_movie_detail_lookup"),
                     {{QStringLiteral("strategy"), search.strategy}, {QStringLiteral("movieId"), key.id}});
        // Searches run one at a time, and a hit spares the rest. With a TMDB id and a provider
        // stream id, the second request is made just when the first page is empty. An exception
        // ends the whole lookup and is caught in `resolve`.
        const CatalogV2ItemsPage page = co_await m_catalog->listItems(search.query);
        if (search.title) {
            if (std::optional<CatalogV2Item> item = HomeCatalogCandidates::pickItemByName(page.items, *search.title))
                co_return item;
        } else if (!page.items.isEmpty()) {
            co_return page.items.first();
        }
    }
    logHomeDebug(QStringLiteral("catalog_home_movie_detail_lookup_empty"),
                 {{QStringLiteral("movieId"), key.id},
                  {QStringLiteral("tmdbId"), key.tmdbId},
                  {QStringLiteral("streamUrlEmpty"), TextSpaces::trimmed(key.streamUrl).isEmpty()}});
    co_return std::nullopt;
}

QCoro::Task<Channel> HomeMovieDetailChannel::mirrored(CatalogV2Item item, QString backendProfileId, Channel key)
{
    const MovieItem movie = catalogV2MovieItemFromItem(item, backendProfileId);
    // The row has to exist before the channel is built, since its id, profile and playlist replace
    // those of the catalogue item below.
    const Movie row = co_await m_mirror->ensureMovieMirror(movie);
    const bool keepsAddress = !TextSpaces::trimmed(key.streamUrl).isEmpty();
    MovieItem::Changes changes;
    changes.id = row.id;
    changes.profileId = row.profileId;
    changes.playlistId = row.playlistId;
    // An address the card already had is kept, so the film still plays from the source it was
    // opened with; the catalogue's address fills in just for a blank one.
    changes.streamUrl = keepsAddress ? key.streamUrl : movie.streamUrl;
    logHomeDebug(QStringLiteral("catalog_home_movie_detail_mirrored"),
                 {{QStringLiteral("inputMovieId"), key.id},
                  {QStringLiteral("mirrorMovieId"), row.id},
                  {QStringLiteral("playlistId"), row.playlistId},
                  {QStringLiteral("streamUrlPreserved"), keepsAddress}});
    // The channel is built anew from the catalogue item, so what belongs to the card, its
    // favourite mark and local playback path, must be carried over by hand or it would be lost.
    Channel channel = movie.copyWith(changes).toLegacyChannel();
    channel.isFavorite = key.isFavorite;
    if (const QString path = key.localPlaybackPath(); !path.isEmpty()) {
        ChannelPlayback playback;
        playback.localPlaybackPath = path;
        channel = channel.withPlayback(playback);
    }
    co_return channel;
}
